// A shipped set-up of a fixture folder played on the Standard build for a few
// chunks of a million rounds, with a fixed seed: its win per round in bets
// and that figure's standard error, from the true-count tables (each chunk's
// statistics start from nothing, so the chunks add up).
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"

namespace zbshipped {

struct Played {
    double rounds = 0, mean = 0, error = 0;  // per round, in bets
};

inline Played playOnStandardBuild(const zbfix::FixtureFolder& folder, const std::string& name, std::uint64_t seed,
                                  int chunks) {
    zb::EngineObject& object = zb::platform::engineByName("zbgo1a");
    zb::IZbG& engine = *object.engine;
    object.testSeam->seedForTest(seed);
    engine.put_CBI(0);
    engine.put_Path(folder.enginePath());
    engine.put_Mass(0);
    engine.Init();
    engine.put_Abort(0);
    std::string setupName = name;
    engine.NewSim(setupName);
    if (engine.get_Abort() != 0) throw std::runtime_error(name + ": " + object.host->lastMessage());
    engine.put_SDOn(-1);  // keep the squares for the standard error
    double rounds = 0, tenths = 0, squares = 0;
    for (int chunk = 0; chunk < chunks; ++chunk) {
        engine.DoSim();
        for (int tc = 0; tc <= 80; ++tc) {
            rounds += engine.zxsttccntRounds(tc);
            tenths += engine.zxsttccnttwl(tc);
            squares += engine.zxsttccntsqn(tc);
        }
    }
    Played p;
    p.rounds = rounds;
    p.mean = tenths / 10.0 / rounds;
    p.error = std::sqrt((squares / 100.0 / rounds - p.mean * p.mean) / rounds);
    return p;
}

}  // namespace zbshipped
