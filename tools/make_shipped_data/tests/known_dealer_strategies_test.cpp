// The shipped strategies of the games in which both dealer cards are
// known, read back through the strategy loader as a run reads them: plays
// whose rightness is plain by hand land in the cells of the dealer's
// two-card hand; and the templates of those games use them.
#include "tools/make_shipped_data/known_dealer_strategies.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/strategy/logic/decision_tables.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "tools/exact_calc/strategy_cells.h"
#include "tools/make_shipped_data/shipped_setups.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::shipped;
using namespace zb::strategy;

namespace {

fs::path knownDealerShipped() {
    return runningProgramFolder() / kShippedFolderName;
}

// Rows of the layout: hard and soft hit/stand from 21 and A10 down, hard
// doubles from 11 down, splits aces then tens down.
int layoutHardStandRow(int total) {
    return 21 - total;
}
int layoutSoftRow(int softTotal) {
    return 21 - softTotal;
}
int layoutHardDoubleRow(int total) {
    return 11 - total;
}
int layoutSplitRow(int card) {
    return card == 1 ? 0 : 11 - card;
}

TEST(KnownDealerStrategies, PlainPlaysAreInTheirDealerHandsCells) {
    struct Case {
        int strategy;
        int kind, row;
        int dealerA, dealerB;
        bool acts;
        const char* why;
    };
    const int hc = kHoleCardingStrategy, de = kDoubleExposureStrategy;
    const Case cases[] = {
        {hc, kHardStandKind, layoutHardStandRow(16), 10, 7, false, "16 v 17: standing always loses"},
        {hc, kHardStandKind, layoutHardStandRow(17), 10, 7, true,
         "17 v 17: standing pushes, a hit busts often"},
        {hc, kHardStandKind, layoutHardStandRow(12), 4, 2, true,
         "12 v 4+2: the dealer busts often, a hit may bust"},
        {hc, kHardStandKind, layoutHardStandRow(12), 10, 6, true,
         "12 v 16: the dealer busts more than half the time"},
        {hc, kHardDoubleKind, layoutHardDoubleRow(11), 10, 6, true, "11 v 16: doubled, two bets on his bust"},
        {hc, kHardStandKind, layoutHardStandRow(19), 10, 10, false, "19 v 20: standing always loses"},
        {hc, kSoftStandKind, layoutSoftRow(18), 10, 9, false,
         "A7 v 19: standing always loses, soft 18 cannot bust"},
        {hc, kSplitKind, layoutSplitRow(1), 2, 4, true, "aces v 6: two hands of an ace"},
        {hc, kSplitKind, layoutSplitRow(10), 10, 10, false, "tens v 20: 20 pushes"},
        {de, kHardStandKind, layoutHardStandRow(17), 10, 7, false, "17 v 17: ties lose"},
        {de, kHardStandKind, layoutHardStandRow(18), 10, 8, false, "18 v 18: ties lose"},
        {de, kHardStandKind, layoutHardStandRow(20), 10, 10, false, "20 v 20: ties lose, an ace wins"},
        {de, kHardStandKind, layoutHardStandRow(20), 10, 9, true, "20 v 19: standing always wins"},
        {de, kSoftStandKind, layoutSoftRow(20), 10, 10, false, "A9 v 20: ties lose, a hit cannot bust"},
        {de, kHardDoubleKind, layoutHardDoubleRow(11), 10, 6, true, "11 v 16: doubled, two bets on his bust"},
        {de, kHardStandKind, layoutHardStandRow(12), 10, 6, true,
         "12 v 16: the dealer busts more than half the time"},
    };
    for (int strategy : {hc, de}) {
        LoaderInputs in;
        in.dataFolder = knownDealerShipped();
        in.strategy = strategy;
        in.tableDecks = 6;
        in.doubleAfterSplit = true;
        const LoaderResult loaded = loadDecisionTables(in);
        ASSERT_FALSE(loaded.error) << *loaded.error;
        EXPECT_TRUE(loaded.tables.doubleExposure) << strategy;
        EXPECT_EQ(loaded.tables.lastColumn, 22) << strategy;
        for (const Case& c : cases) {
            if (c.strategy != strategy) continue;
            SCOPED_TRACE(c.why);
            const int column = calc::knownDealerColumn(c.dealerA, c.dealerB);
            EXPECT_EQ(loaded.tables.cell(c.kind, c.row, column), c.acts ? kAlways : kNever);
        }
    }
}

// The Down Under strategies are ordinary strategies by up card, each for
// the hole cards of its group, the dealer's 22 pushing.
TEST(KnownDealerStrategies, DownUnderGroupsPlayTheirHoleCards) {
    struct Case {
        int strategy;
        int kind, row, up;
        bool acts;
        const char* why;
    };
    // Ordinary rows: hard hit/stand 17 down to 11, soft hit/stand from A9
    // in row 1 down.
    const Case cases[] = {
        {kDownUnderGoldStrategy, kHardStandKind, 0, 10, false,
         "17 v T with a ten under it: standing always loses"},
        {kDownUnderGoldStrategy, kSoftStandKind, 2, 10, false, "A7 v a dealer 20: standing always loses"},
        {kDownUnderGoldStrategy, kHardDoubleKind, 1, 10, false, "10 v a dealer 20: no double"},
        {kDownUnderBlueStrategy, kHardStandKind, 5, 6, false, "12 v a dealer 8 to 11: he rarely busts"},
        {kDownUnderRedStrategy, kHardDoubleKind, 0, 6, true, "11 v a dealer 12 to 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LoaderInputs in;
        in.dataFolder = knownDealerShipped();
        in.strategy = c.strategy;
        in.tableDecks = 6;
        in.doubleAfterSplit = true;
        const LoaderResult loaded = loadDecisionTables(in);
        ASSERT_FALSE(loaded.error) << *loaded.error;
        EXPECT_FALSE(loaded.tables.doubleExposure);
        EXPECT_EQ(loaded.tables.cell(c.kind, c.row, calc::upColumn(c.up)), c.acts ? kAlways : kNever);
    }
}

// The templates see the hole card every round, read it right, and play
// their game's strategy against both high and low up cards; Down Under
// classes it every round.
TEST(KnownDealerStrategies, TheirTemplatesPlayThemOnEverySeenHoleCard) {
    for (const auto& [name, strategy] : {std::pair{"Hole-Carding", kHoleCardingStrategy},
                                         std::pair{"Double Exposure", kDoubleExposureStrategy}}) {
        SCOPED_TRACE(name);
        const SetupPair pair = loadSetupPair(knownDealerShipped(), name);
        EXPECT_NE(pair.sim.HoleCardingOn, 0);
        EXPECT_EQ(pair.sim.HcSeenPercent, 100);
        EXPECT_EQ(pair.sim.HcWinInsurancePercent, 100);
        EXPECT_EQ(pair.sim.HcErrorRate, 0);
        EXPECT_EQ(pair.sim.HcStrategyNumbers[0], strategy);
        EXPECT_EQ(pair.sim.HcStrategyNumbers[1], strategy);
    }
    const SetupPair downUnder = loadSetupPair(knownDealerShipped(), "Down Under Blackjack");
    EXPECT_EQ(downUnder.sim.HcSeenPercent, 100);
    EXPECT_EQ(downUnder.sim.HcStrategyNumbers[3], kDownUnderBlueStrategy);
    EXPECT_EQ(downUnder.sim.HcStrategyNumbers[4], kDownUnderRedStrategy);
    EXPECT_EQ(downUnder.sim.HcStrategyNumbers[5], kDownUnderGoldStrategy);
}

}  // namespace
