// Tests of two_hands.h: the two-hand option of the Quillam batches ("Two Hands" window).
#include "app/strategy/logic/two_hands.h"

#include <gtest/gtest.h>

#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

namespace two_hands_cases {
namespace {

using namespace zb::strategy::two_hands;
using zb::BetStrategyRecord;
using zb::SimSetupRecord;

// Follows a two-hand choice from the window's values into the strategy and set-up records, back
// out through the range check, and through the strategy file. The first test looks at the tables
// applyChoice fills, the second at how choiceOf treats stored values, and the third at reading and
// writing in a temporary folder. Each test builds its own records, so nothing carries over between
// them.
TEST(TwoHands, EachModeFillsBothTablesAndTheSetupCopies) {
    struct Case {
        int mode;
        int switchCount;
        int maxHands;
        std::int16_t columnOne, otherColumns;
    };
    // A cell of 1001 is (2 - 1) x 1000 + 1, two hands of one unit. The count of -4 in mode 1 must
    // be stored although that mode's tables do not depend on it.
    const Case cases[] = {{0, 5, 1, 1, 1}, {1, -4, 2, 1001, 1001}, {2, 3, 2, 1001, 1}};
    for (const auto& c : cases) {
        BetStrategyRecord strategy;
        strategy.advancedTable(7, 40) = 555;  // whatever the tables held before
        // This cell is among those compared below, so a leftover 3 would fail the test.
        strategy.advancedTable2(1, 0) = 3;
        SimSetupRecord sim;
        applyChoice({c.mode, c.switchCount}, strategy, sim);
        EXPECT_EQ(strategy.SeatsRequired, c.maxHands) << c.mode;
        EXPECT_EQ(strategy.BetTwoHandsMode, c.mode);
        EXPECT_EQ(strategy.BetTwoHandsCount, c.switchCount);
        EXPECT_EQ(sim.TwoHandsMode, c.mode);
        EXPECT_EQ(sim.TwoHandsCount, c.switchCount);
        for (int bet : {0, 100, 200}) {
            EXPECT_EQ(strategy.advancedTable(1, bet), c.columnOne) << c.mode;
            EXPECT_EQ(strategy.advancedTable2(1, bet), c.columnOne) << c.mode;
            // Row 1 is compared apart from these rows because mode 2 gives it two hands and leaves
            // the others at one.
            for (int row : {0, 2, 21}) {
                EXPECT_EQ(strategy.advancedTable(row, bet), c.otherColumns) << c.mode << " row " << row;
                EXPECT_EQ(strategy.advancedTable2(row, bet), c.otherColumns) << c.mode << " row " << row;
            }
        }
    }
}

TEST(TwoHands, StoredChoiceIsReadBackWithinItsRanges) {
    BetStrategyRecord strategy;
    strategy.BetTwoHandsMode = 2;
    strategy.BetTwoHandsCount = 3;
    EXPECT_EQ(choiceOf(strategy).mode, 2);
    EXPECT_EQ(choiceOf(strategy).switchCount, 3);
    // The two fields recover differently: mode 7 falls back to 0, while count 99 stops at the
    // upper end, 36.
    strategy.BetTwoHandsMode = 7;
    strategy.BetTwoHandsCount = 99;
    EXPECT_EQ(choiceOf(strategy).mode, 0);
    EXPECT_EQ(choiceOf(strategy).switchCount, 36);
}

TEST(TwoHands, MissingStrategyOpensAtOneHandShortOneIsRefused) {
    zb::testing::TempFolder dir;
    const BetStrategyRecord missing = readStrategy(dir.path());
    EXPECT_EQ(choiceOf(missing).mode, 0);
    EXPECT_EQ(dir.fileCount(), 0) << "the read creates nothing";
    dir.write("sambet29998.zb", std::string(100, '\0'));
    EXPECT_THROW(readStrategy(dir.path()), zb::FileError);
    // The write replaces the short file, so the same read that has just thrown now succeeds.
    BetStrategyRecord strategy;
    SimSetupRecord sim;
    applyChoice({1, 0}, strategy, sim);
    writeStrategy(dir.path(), strategy);
    EXPECT_EQ(readStrategy(dir.path()).advancedTable(5, 5), 1001);
}

}  // namespace
}  // namespace two_hands_cases
