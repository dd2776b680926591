// Helpers for tests of the Standard build that start from a run set-up: a
// data folder holding the fixtures' strategies and set-ups plus whatever a
// test writes, an engine object on it, and the cells of the compiled planes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "common/records/bet_strategy_record.h"
#include "common/records/count_inference_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/setup_pair.h"
#include "engine/class/zbg.h"
#include "engine/tests/fixtures/fixtures.h"

namespace standard_test {

// A fresh data folder with the fixtures' files (the chart 40, the Hi-Lo
// strategy 41, the flat bet 40, the ramp 41 and the fixtures' set-ups),
// removed again with the object.
class SetupFolder {
public:
    explicit SetupFolder(const std::string& tag) : folder_(tag) {}

    const std::filesystem::path& path() const { return folder_.path(); }
    std::string enginePath() const { return folder_.enginePath(); }

    void writeSetup(const std::string& name, const zb::SetupPair& pair) const { folder_.writeSetup(name, pair); }
    void writePlay(int number, const zb::PlayStrategyRecord& r,
                   const zb::PlayStrategyExtension& extension = zb::PlayStrategyExtension()) const {
        zb::SavePlayerRecord(path(), number, r, extension);
    }
    void writeBet(int number, const zb::BetStrategyRecord& r) const { zb::writeBetStrategy(path(), number, r); }
    void writeInference(int number, const zb::CountInferenceRecord& r) const {
        zb::writeCountInference(path(), number, r);
    }

    // An engine object on this folder, seeded and initialised.
    std::unique_ptr<zbg::ZbG> engine(std::uint64_t seed = 11) const;

private:
    zbfix::FixtureFolder folder_;
};

// A strategy as the editor stores it: the fixtures' chart with the Hi-Lo
// count and its indexes, renamed.
zb::PlayStrategyRecord hiLo(const std::string& name);
// Sets the cell (kind, hand row, up-card row) of table set 0; kinds 0 split,
// 1 hard stand, 2 soft double, 3 hard double, 4 soft stand, 5 surrender;
// up-card rows 0..8 are twos to tens, 9 aces.
void setCell(zb::PlayStrategyRecord& r, int kind, int row, int upRow, std::int16_t v);
// A multi-strategy record naming sub-strategies `numbers` with start cards
// `starts` (six each) and switch kind `kind`.
zb::PlayStrategyRecord multiStrategy(const std::int16_t (&numbers)[6], const std::int16_t (&starts)[6], int kind);

// Test fixture: a folder, an engine object, and Game R1 as the pair the
// test changes before it runs the set-up.
class StandardSetupTest : public ::testing::Test {
protected:
    StandardSetupTest();

    // Writes `pair` as `name` and runs NewSim of it on `g` (the test's
    // engine by default).
    void run(zbg::ZbG& g, std::string name = "cfg");
    void run(std::string name = "cfg") { run(*z, std::move(name)); }

    // The compiled cell of plane `plane`, up card `up` (1 ace .. 10), slot t.
    int cell(int plane, int up, int slot) const { return z->standard.PlaneWidth * plane + 30 * (up - 1) + slot; }

    SetupFolder folder;
    std::unique_ptr<zbg::ZbG> z;
    zb::SetupPair pair;
};

}  // namespace standard_test
