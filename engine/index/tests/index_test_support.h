// Set-ups and engine objects for the index build's tests: the engine's
// fixture folder (the chart, the Hi-Lo chart, game R1) with set-ups for
// index generation added.
#pragma once

#include <memory>
#include <string>

#include "common/records/setup_pair.h"
#include "engine/index/index_search.h"
#include "engine/tests/fixtures/fixtures.h"

namespace ixtest {

// Game R1 as an index-generation set-up: `decks` decks, dealer hits soft 17
// or not, speed option `speed`, 78 cards behind the cut, the seat playing
// strategy `strategy`.
inline zb::SetupPair indexGame(int decks, bool h17, int speed, int strategy) {
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.DecksChar = static_cast<std::uint8_t>(decks);
    zb::setStandardShoe(pair.sim, decks);
    pair.sim.H17Char = h17 ? 1 : 0;
    pair.sim.SimulatorType = 3;
    pair.sim.IndexSpeed = static_cast<std::int16_t>(speed);
    pair.sim.IndexStartCard = 0;
    pair.sim.ShufflePointCards = static_cast<std::int16_t>(decks >= 2 ? 78 : 13);
    for (std::size_t slot = 0; slot < 7; ++slot) pair.seat.SeatPlayNumber[slot] = static_cast<std::int16_t>(strategy);
    const std::string problem = zb::prepareSetupForSave(pair);
    if (!problem.empty()) throw std::logic_error(problem);
    return pair;
}

// The same shoe less `less` cards of each rank 2..6 spread evenly: 24 cards
// of ranks 2 to 6 out, as a high count would leave the shoe.
inline zb::SetupPair richGame(zb::SetupPair pair) {
    pair.sim.BonusFlags[23] = -1;  // a modified shoe
    const int less[5] = {5, 5, 5, 5, 4};
    for (int r = 2; r <= 6; ++r) pair.sim.ShoeContents[static_cast<std::size_t>(r - 1)] -= static_cast<std::int16_t>(less[r - 2]);
    const std::string problem = zb::prepareSetupForSave(pair);
    if (!problem.empty()) throw std::logic_error(problem);
    return pair;
}

// An index engine on `folder`, seeded, initialised and set up for `setup`.
inline std::unique_ptr<zbg::ZbG> indexEngine(const zbfix::FixtureFolder& folder, const std::string& setup,
                                             std::uint64_t seed, int32_t ircAdjust = 0) {
    auto z = std::make_unique<zbg::ZbG>();
    z->props.Path = folder.enginePath();
    z->props.IRCAdjust = ircAdjust;
    z->seedForTest(seed);
    z->Init();
    std::string name = setup;
    z->NewSim(name);
    return z;
}

// Every position falls in bucket 40: the chart with no count.
inline constexpr int kNoCount = zbfix::kChartStrategy;

}  // namespace ixtest
