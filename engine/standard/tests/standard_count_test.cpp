// Count keeping of the Standard round: which cards change which count, the
// betting, insurance, playing and statistics lookups, and the simple counts.
// The true-count and insurance tables hold a pattern that tells every cell
// apart, so each lookup is checked against the row and column it must read.
#include <gtest/gtest.h>

#include "engine/standard/round/count.h"
#include "engine/standard/tests/support/frame_support.h"

namespace {

using zbstd::patternInsurance;
using zbstd::patternTrueCount;
namespace st = zbg::standard;

// The table's index at stored running count `row` and shoe position `position`.
int32_t table(int32_t row, int32_t position) {
    // Shoe positions start at 1 while the pattern's columns start at 0, hence the shift: table(71,
    // 102) is column 101 of row 71.
    return patternTrueCount(row, position - 1);
}

// Each test gets a fresh engine, so switches and counts set in one test can't leak into the next.
// Counts are stored with 70 added (70 is a running count of zero), and switches are on at -1 and
// off at 0.
class StandardCount : public ::testing::Test {
protected:
    // The engine must stay declared above the reference: members are initialised in declaration
    // order, and `g` binds to what `engine` points at.
    std::unique_ptr<zbg::ZbG> engine = zbstd::makeEngine();
    zbg::ZbG& g = *engine;
};

// ---------------------------------------------------------------------------
// Cards seen.

TEST_F(StandardCount, ASeenCardMovesTheRunningCountAndTheTalliesKept) {
    g.run.SideCountOn[0] = -1;
    g.run.SideCountPlayOn[0] = -1;
    // The two value tables are indexed in opposite orders: side count values by player and then
    // card, per-card values by card and then player.
    g.setup.SideCountValues[0][7] = 2;
    g.run.PerCardValuesOn[0] = -1;
    g.run.CardCountValues[7][0] = 5;
    st::see(g, 7);
    st::see(g, 1);
    st::see(g, 10);
    st::see(g, 3);
    // The terms follow the cards as dealt: 7 is worth 0, the ace -1, the ten -1 and the 3 +1, so
    // the stored count ends at 69.
    EXPECT_EQ(g.play.RunCount[0], 70 + 0 - 1 - 1 + 1);
    EXPECT_EQ(g.play.SideCount[0], 2);
    EXPECT_EQ(g.play.CardCount[0], 5);
    // `see` keeps the ace and ten tallies on the strength of the side count switch alone;
    // `seeStrict`, tested below, does not.
    EXPECT_EQ(g.play.AcesSeen[0], 1);
    EXPECT_EQ(g.play.TensSeen[0], 1);
}

TEST_F(StandardCount, WithoutAnyTallyOnlyThePointsMove) {
    g.run.SideCountPlayOn[0] = -1;  // a side count, but no tally kept at all
    g.setup.SideCountValues[0][1] = 3;
    st::see(g, 1);
    EXPECT_EQ(g.play.RunCount[0], 69);
    // The ace is worth 3 in the side count, so a total of 0 shows that the play switch by itself
    // doesn't start the tally.
    EXPECT_EQ(g.play.SideCount[0], 0);
    EXPECT_EQ(g.play.AcesSeen[0], 0);
}

TEST_F(StandardCount, TheStrictTalliesNeedTheirOwnSwitches) {
    // This switch is enough for `see` but must have no effect on the strict tallies.
    g.run.SideCountOn[0] = -1;
    st::seeStrict(g, 1);
    st::seeStrict(g, 10);
    EXPECT_EQ(g.play.AcesSeen[0], 0);
    EXPECT_EQ(g.play.TensSeen[0], 0);
    g.run.AceAdjustOn[0] = -1;
    g.run.TenSideCountOn[0] = -1;
    st::seeStrict(g, 1);
    st::seeStrict(g, 10);
    EXPECT_EQ(g.play.AcesSeen[0], 1);
    EXPECT_EQ(g.play.TensSeen[0], 1);
    // All four strict cards are worth -1 and move the points, including the two seen before the
    // tally switches were on.
    EXPECT_EQ(g.play.RunCount[0], 70 - 4);
}

// A face-down card waits in the pending counts; a bust turns it over (points
// and tallies), a double only its points; the hole card takes in the rest and
// gives the inference correction back.
TEST_F(StandardCount, FaceDownCardsWaitForTheirReveal) {
    g.run.SideCountOn[0] = -1;
    g.run.SideCountPlayOn[0] = -1;
    g.setup.SideCountValues[0][10] = 1;
    g.run.TenSideCountOn[0] = -1;
    st::seePending(g, 10);
    st::seePending(g, 5);
    EXPECT_EQ(g.play.RunCount[0], 70);
    // The ten's -1 and the five's +1 cancel, so a pending count of 0 here doesn't mean that
    // nothing is waiting; the side and ten tallies show that it is.
    EXPECT_EQ(g.standard.PendingCount, 0);
    EXPECT_EQ(g.standard.PendingSide, 1);
    EXPECT_EQ(g.standard.PendingTens, 1);

    st::revealPending(g, 10);  // the seat busts: its ten is seen
    EXPECT_EQ(g.play.RunCount[0], 69);
    EXPECT_EQ(g.play.SideCount[0], 1);
    EXPECT_EQ(g.play.TensSeen[0], 1);
    // Taking the ten's -1 out of a pending 0 leaves +1, which is the five still face down.
    EXPECT_EQ(g.standard.PendingCount, 1);
    EXPECT_EQ(g.standard.PendingSide, 0);
    EXPECT_EQ(g.standard.PendingTens, 0);

    st::seePending(g, 10);
    st::revealPendingPoints(g, 10);  // a double shows its points only
    EXPECT_EQ(g.play.RunCount[0], 68);
    // The second ten brought the pending count from 1 to 0, and revealing its points brings it
    // back to 1. Its ten tally stays pending until the hole card is seen.
    EXPECT_EQ(g.standard.PendingCount, 1);
    EXPECT_EQ(g.standard.PendingTens, 1);
    EXPECT_EQ(g.play.TensSeen[0], 1);

    // Hole card 4 (+1), pending +1, the inference correction of +2 taken out.
    st::seeHoleCard(g, 4, 2);
    EXPECT_EQ(g.play.RunCount[0], 68 + 1 + 1 - 2);
    // The ten left pending by the double is added here: one already tallied plus one pending makes
    // 2, and the side count goes from 1 to 2 in the same way.
    EXPECT_EQ(g.play.TensSeen[0], 2);
    EXPECT_EQ(g.play.SideCount[0], 2);
    // All three pending values must end at zero, or the next round would count these cards again.
    EXPECT_EQ(g.standard.PendingCount, 0);
    EXPECT_EQ(g.standard.PendingTens, 0);
    EXPECT_EQ(g.standard.PendingSide, 0);
}

TEST_F(StandardCount, AShuffleResetsTheCountsAndCountsTheBurnedCardsSeen) {
    g.run.InitialCount[0] = -4;
    g.run.SideCountOn[0] = -1;
    g.run.PerCardValuesOn[0] = -1;
    // Slot 53 lies beyond the card values and holds the third count's starting value, which the
    // reset copies into CardCount.
    g.run.CardCountValues[53][0] = 6;
    g.play.SideCount[0] = 9;
    g.play.AcesSeen[0] = 3;
    g.play.TensSeen[0] = 8;
    g.play.CardCount[0] = -3;
    g.setup.BurnCards = 3;
    // The three burned cards lie at the front of the shoe. The first reset must ignore them
    // because BurnSeen is still off; the second counts them.
    zbstd::stackShoe(g, 1, {2, 10, 1});
    st::resetAtShuffle(g);
    EXPECT_EQ(g.play.RunCount[0], 66);
    EXPECT_EQ(g.play.CardCount[0], 6);
    EXPECT_EQ(g.play.AcesSeen[0], 0);
    EXPECT_EQ(g.play.TensSeen[0], 0);
    g.setup.BurnSeen = -1;
    st::resetAtShuffle(g);
    // Start 70 - 4 = 66, then the burned 2 gives +1, the ten -1 and the ace -1, leaving 65.
    EXPECT_EQ(g.play.RunCount[0], 66 + 1 - 1 - 1);
    EXPECT_EQ(g.play.AcesSeen[0], 1);
    EXPECT_EQ(g.play.TensSeen[0], 1);
}

// ---------------------------------------------------------------------------
// The betting count.

TEST_F(StandardCount, TheBettingCountByRunningCountStaysWithinTheRows) {
    g.setup.BetsByRunningCount[0] = -1;
    g.run.NextCard = 100;
    const struct {
        int32_t rc;
        int32_t index;
    } cases[] = {{200, 190}, {-60, -50}, {75, 75}};
    for (const auto& c : cases) {
        g.play.RunCount[0] = c.rc;
        EXPECT_EQ(st::bettingIndex(g), c.index) << c.rc;
        // When betting by running count, the clamp changes the running count itself: 200 becomes
        // 190 for everything that reads it later.
        EXPECT_EQ(g.play.RunCount[0], c.index) << "stored back";
        EXPECT_EQ(g.play.BetCount[0], c.index);
        EXPECT_EQ(g.play.RoundCount[0], c.index);
    }
}

TEST_F(StandardCount, TheThirdCountAddsToTheBettingRunningCount) {
    g.setup.BetsByRunningCount[0] = -1;
    g.run.PerCardValuesOn[0] = -1;
    g.play.RunCount[0] = 75;
    g.play.CardCount[0] = 3;
    EXPECT_EQ(st::bettingIndex(g), 78);
    // The third count goes into the index and BetCount, 75 + 3 = 78, but must not be written into
    // RunCount, or it would be added again at the next bet.
    EXPECT_EQ(g.play.RunCount[0], 75);
    EXPECT_EQ(g.play.BetCount[0], 78);
}

TEST_F(StandardCount, TheTrueCountIndexIsTheTablesCellAtTheNextCard) {
    g.run.NextCard = 100;
    const struct {
        int32_t rc;
        int32_t row;
    } cases[] = {{200, 190}, {-70, -50}, {73, 73}};
    for (const auto& c : cases) {
        g.play.RunCount[0] = c.rc;
        // Here only the row used for the lookup is clamped, to -50..190; RunCount and BetCount
        // keep the raw value, unlike betting by running count.
        EXPECT_EQ(st::bettingIndex(g), table(c.row, 100)) << c.rc;
        EXPECT_EQ(g.play.RunCount[0], c.rc) << "the running count itself is kept";
        EXPECT_EQ(g.play.BetCount[0], c.rc);
    }
}

// 26 cards dealt, no ace seen: two aces expected, factor 2.
TEST_F(StandardCount, TheAceAdjustmentMovesTheRow) {
    g.run.AceAdjust[0] = 2;
    g.run.NextCard = 27;
    g.play.RunCount[0] = 72;
    // The row moves by factor times aces missing: 72 + 2 * (2 - 0) = 76. With three aces seen, one
    // too many, it becomes 72 + 2 * (2 - 3) = 70.
    EXPECT_EQ(st::bettingIndex(g), table(76, 27));
    g.play.AcesSeen[0] = 3;
    EXPECT_EQ(st::bettingIndex(g), table(70, 27));
}

TEST_F(StandardCount, ATrueCountPlayerBettingByRunningCountPlaysByTheTable) {
    g.setup.BetsByRunningCount[0] = -1;
    g.run.NextCard = 40;
    g.play.RunCount[0] = 75;
    // The order matters: `bettingIndex` leaves the running count 75 as the round's index, and
    // `afterBet` then replaces it with a true count for the playing decisions.
    st::bettingIndex(g);
    st::afterBet(g);
    EXPECT_EQ(g.play.RoundCount[0], table(75, 40));
    g.run.AceAdjust[0] = 1;  // four aces expected at 52, none seen
    g.run.NextCard = 52;
    st::afterBet(g);
    // The ace adjustment also applies after the bet: 75 + 1 * 4 = row 79.
    EXPECT_EQ(g.play.RoundCount[0], table(79, 52));
    g.setup.RunningCountOnly[0] = -1;
    g.play.RoundCount[0] = 75;
    st::afterBet(g);
    EXPECT_EQ(g.play.RoundCount[0], 75) << "a running-count player keeps the betting index";
}

TEST_F(StandardCount, StatisticsIndexes) {
    g.run.NextCard = 60;
    g.play.RunCount[0] = 76;
    g.play.RoundCount[0] = 44;
    int32_t ti = 0, ri = 0;
    st::statisticsIndexes(g, ti, ri);
    // By default the first index is the round's stored index and the second the running count, so
    // 44 and 76 are chosen to tell them apart.
    EXPECT_EQ(ti, 44);
    EXPECT_EQ(ri, 76);
    g.standard.StatsPlainTC = -1;  // the plain table, whatever the ace adjustment made of g
    st::statisticsIndexes(g, ti, ri);
    EXPECT_EQ(ti, table(76, 60));
    g.setup.RunningCountOnly[0] = -1;
    st::statisticsIndexes(g, ti, ri);
    // For a running-count player the index is the stored count less 30, 76 - 30 = 46. This takes
    // precedence over the plain table, whose switch is still on.
    EXPECT_EQ(ti, 46);
    g.play.RunCount[0] = 150;
    g.run.PerCardValuesOn[0] = -1;
    g.play.CardCount[0] = -20;
    st::statisticsIndexes(g, ti, ri);
    // The third count is added first: 150 - 20 = 130. Less 30 that is 100, which is capped at 80,
    // while the second index keeps 130.
    EXPECT_EQ(ti, 80);
    EXPECT_EQ(ri, 130);
    g.play.RunCount[0] = 5;
    st::statisticsIndexes(g, ti, ri);
    // At the low end 5 - 20 = -15, and both indexes stop at 0 instead of going negative.
    EXPECT_EQ(ti, 0);
    EXPECT_EQ(ri, 0);
}

// ---------------------------------------------------------------------------
// Insurance.

class StandardInsurance : public StandardCount {
protected:
    void SetUp() override {
        g.setup.TcBeforeInsurance[0] = -1;
        g.standard.RoundStartPos = 101;
        g.run.NextCard = 101;
        g.play.RunCount[0] = 72;
        // The index 43 matches no recount, so a test can tell a kept index from a newly looked-up
        // one.
        g.play.RoundCount[0] = 43;
    }
};

// One player: 10 and 5 against an ace. Hi-Lo: ace -1, ten -1, five +1.
TEST_F(StandardInsurance, TheRecountTakesInTheAceAndThePlayersCards) {
    zbstd::stackShoe(g, 101, {10, 1, 5, 7});
    // The cards lie as player's ten, ace up, player's five, hole card. The first three sum to -1 -
    // 1 + 1 = -1, which moves the row from 72 to 71.
    const int32_t s = st::insuranceDealSum(g);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(st::insuranceCount(g, s, 1), table(71, 101 + 2 - 1));
    EXPECT_EQ(g.play.RoundCount[0], table(71, 102)) << "g follows the insurance count";
}

TEST_F(StandardInsurance, TheTweakLeavesTheAcesOut) {
    g.run.InsuranceTweakOn[0] = -1;
    zbstd::stackShoe(g, 101, {10, 1, 5, 7});
    // Without the ace, the ten and the five cancel to 0. In the second deal the player's own ace
    // is left out as well as the up card, leaving only the five's +1.
    EXPECT_EQ(st::insuranceDealSum(g), 0);
    zbstd::stackShoe(g, 101, {1, 1, 5, 7});
    EXPECT_EQ(st::insuranceDealSum(g), 1);
}

TEST_F(StandardInsurance, WithoutTheRecountTheIndexIsKept) {
    g.setup.TcBeforeInsurance[0] = 0;
    // The deal sum of -3 is ignored when the recount is off.
    EXPECT_EQ(st::insuranceCount(g, -3, 1), 43);
    EXPECT_EQ(g.play.RoundCount[0], 43);
}

TEST_F(StandardInsurance, ACountBeyondTheTableIsItsEnd) {
    g.play.RunCount[0] = 200;
    // Outside the rows the limit itself is returned, without a table lookup; `bettingIndex`
    // instead reads the table at its edge row.
    EXPECT_EQ(st::insuranceCount(g, -1, 1), 190);
    g.play.RunCount[0] = -60;
    EXPECT_EQ(st::insuranceCount(g, -1, 1), -50);
}

TEST_F(StandardInsurance, ADealSumLeavingTheCountsRangeIsDropped) {
    g.play.RunCount[0] = 139;
    // 139 + 2 = 141 leaves the range, so the lookup uses row 139 without the sum. At the low end 1
    // - 2 = -1 is dropped, but 1 - 1 = 0 is still accepted.
    EXPECT_EQ(st::insuranceCount(g, 2, 0), table(139, 103));
    g.play.RunCount[0] = 1;
    EXPECT_EQ(st::insuranceCount(g, -2, 0), table(1, 103));
    EXPECT_EQ(st::insuranceCount(g, -1, 0), table(0, 103));
}

TEST_F(StandardInsurance, ARunningCountPlayerAddsTheSum) {
    g.setup.RunningCountOnly[0] = -1;
    // The result is the count itself, 72 - 3 = 69, with no table involved.
    EXPECT_EQ(st::insuranceCount(g, -3, 1), 69);
}

TEST_F(StandardInsurance, DecidingOnTheRoundStartReadsItsColumn) {
    g.setup.SeenBasisTray[0] = -1;
    EXPECT_EQ(st::insuranceCount(g, 1, 1), table(73, 101));
}

TEST_F(StandardInsurance, InTenthsTheInsuranceTableIsRead) {
    g.run.InsuranceTenths[0] = -1;
    g.setup.TcBeforeInsurance[0] = 0;
    g.play.RunCount[0] = 75;
    // Rows are in tenths of a count above zero: (75 - 70) * 10 = 50.
    EXPECT_EQ(st::insuranceCount(g, 0, 1), patternInsurance(50, 101));
    // With the recount the sum enters the row; with the side count its excess
    // over the cards seen (position 100: 8 expected) too.
    g.setup.TcBeforeInsurance[0] = -1;
    EXPECT_EQ(st::insuranceCount(g, 2, 1), patternInsurance(70, 101));
    g.run.SideCountPlayOn[0] = -1;
    g.play.SideCount[0] = 10;
    // Ten side cards seen against 8 expected is an excess of 2, so the row is (5 + 2 + 2) * 10 =
    // 90.
    EXPECT_EQ(st::insuranceCount(g, 2, 1), patternInsurance(90, 101));
    g.play.RunCount[0] = 60;
    g.run.SideCountPlayOn[0] = 0;
    EXPECT_EQ(st::insuranceCount(g, 2, 1), patternInsurance(0, 101)) << "negative counts read row 0";
}

// Three players face down, the tracked player in seat 2: the seat before is
// seen with the option for it, the seat after with its own; face up every
// seat is seen.
TEST_F(StandardInsurance, NeighboursAreSeenInAFaceDownGameWhereAllowed) {
    zbstd::seatPlayers(g, 3, 2);
    g.setup.CardsFaceDown = -1;
    // Seats 1..3 first cards at 101..103, up card 104, second cards 105..107.
    zbstd::stackShoe(g, 101, {2, 10, 5, 1, 3, 10, 6, 9});
    // The ace -1, the tracked player's 10, 10 -2; seat 1 holds 2, 3 (+2),
    // seat 3 holds 5, 6 (+2).
    EXPECT_EQ(st::insuranceDealSum(g), -3);
    EXPECT_EQ(st::insuranceDealTens(g), 2);
    g.setup.PeekRight[0] = -1;  // the seat before
    EXPECT_EQ(st::insuranceDealSum(g), -1);
    g.setup.PeekLeft[0] = -1;  // the seat after
    EXPECT_EQ(st::insuranceDealSum(g), 1);
    EXPECT_EQ(st::insuranceDealTens(g), 2);
    // With the cards face up both peek options are off, yet the sum equals that of peeking at both
    // neighbours.
    g.setup.CardsFaceDown = 0;
    g.setup.PeekRight[0] = g.setup.PeekLeft[0] = 0;
    EXPECT_EQ(st::insuranceDealSum(g), 1);
    EXPECT_EQ(st::insuranceDealTens(g), 2);
    // With the tracked player in the last seat of a shorter table there is no
    // seat after it.
    g.setup.CardsFaceDown = -1;
    g.setup.PeekLeft[0] = -1;
    zbstd::seatPlayers(g, 2, 2);
    zbstd::stackShoe(g, 101, {2, 10, 1, 3, 10, 6});
    EXPECT_EQ(st::insuranceDealSum(g), -3);
}

// ---------------------------------------------------------------------------
// The playing count.

TEST_F(StandardCount, ThePlayingCountAtTheHandsStart) {
    g.run.NextCard = 120;
    g.play.RoundCount[0] = 44;
    g.play.RunCount[0] = 200;
    // A count outside the rows is answered with the limit before the round's index of 44 is
    // considered.
    EXPECT_EQ(st::playingCountAtHandStart(g, 1), 190);
    g.play.RunCount[0] = -60;
    EXPECT_EQ(st::playingCountAtHandStart(g, 1), -50);
    g.play.RunCount[0] = 80;
    EXPECT_EQ(st::playingCountAtHandStart(g, 1), 44) << "the round's index";
    g.setup.RunningCountOnly[0] = -1;
    EXPECT_EQ(st::playingCountAtHandStart(g, 1), 80);
    g.setup.RunningCountOnly[0] = 0;
    g.setup.TcBeforeFirstDecision[0] = -1;
    // Deciding on a fresh true count, the column is the next card less the argument, 120 - 3 =
    // 117, and the result also replaces the round's index.
    EXPECT_EQ(st::playingCountAtHandStart(g, 3), table(80, 117));
    EXPECT_EQ(g.play.RoundCount[0], table(80, 117));
    g.setup.SeenBasisTray[0] = -1;
    g.standard.RoundStartPos = 111;
    EXPECT_EQ(st::playingCountAtHandStart(g, 3), table(80, 111));
}

// Side count 5 where the cards seen (position 26) let expect 2.
TEST_F(StandardCount, TheSideCountAdjustsTheRowWithTheCellsWeight) {
    g.run.SideCountPlayOn[0] = -1;
    g.play.SideCount[0] = 5;
    g.run.NextCard = 27;
    g.play.RunCount[0] = 75;
    // The excess is 5 - 2 = 3, so weight 2 gives row 75 + 2 * 3 = 81. The second argument, 44, is
    // what comes back when the row can't be used.
    EXPECT_EQ(st::sideAdjustedCount(g, 44, 2, 1), table(81, 26));
    EXPECT_EQ(st::sideAdjustedCount(g, 44, 30, 1), 44) << "row 165 is out of range";
    // Rows strictly between 20 and 120 only.
    const struct {
        int32_t rc, weight, row;
        // With an excess of 3, a weight of 18 moves the row by 54: 75 - 54 = 21 is used and 74 -
        // 54 = 20 is not; 65 + 54 = 119 is used and 66 + 54 = 120 is not.
        bool used;
    } bounds[] = {{75, -18, 21, true}, {74, -18, 20, false}, {65, 18, 119, true}, {66, 18, 120, false}};
    for (const auto& b : bounds) {
        g.play.RunCount[0] = b.rc;
        EXPECT_EQ(st::sideAdjustedCount(g, 44, b.weight, 1), b.used ? table(b.row, 26) : 44) << b.row;
    }
    g.play.RunCount[0] = 75;
    EXPECT_EQ(st::sideAdjustedCount(g, 44, 0, 1), table(75, 26));
}

TEST_F(StandardCount, ThePlayingCountAfterACard) {
    g.run.NextCard = 130;
    g.play.RunCount[0] = 77;
    EXPECT_EQ(st::playingCountAfterCard(g, 40, 0, 2), table(77, 128));
    g.setup.SeenBasisTray[0] = -1;
    g.standard.RoundStartPos = 120;
    EXPECT_EQ(st::playingCountAfterCard(g, 40, 0, 2), table(77, 120));
    // The side-adjusted row reads the cards seen whatever the decision mode.
    g.run.SideCountPlayOn[0] = -1;
    g.play.SideCount[0] = 12;  // 10 expected at 128
    EXPECT_EQ(st::playingCountAfterCard(g, 40, 3, 2), table(83, 128));
    // 77 + 30 * 2 = 137 is past the side-adjusted rows, so the index passed in, 40, is returned.
    EXPECT_EQ(st::playingCountAfterCard(g, 40, 30, 2), 40);
    g.setup.RunningCountOnly[0] = -1;
    // For a running-count player the side adjustment is skipped and the count is returned, limited
    // to 190.
    EXPECT_EQ(st::playingCountAfterCard(g, 40, 3, 2), 77);
    g.play.RunCount[0] = 191;
    EXPECT_EQ(st::playingCountAfterCard(g, 40, 3, 2), 190);
}

TEST_F(StandardCount, DecisionColumns) {
    zbstd::seatPlayers(g, 4, 2);
    g.run.NextCard = 150;
    g.standard.RoundStartPos = 140;
    // The playing column is 150 - 3 = 147, and the insurance column at this table lies two lower.
    // Once the round's start is the basis, both become 140.
    EXPECT_EQ(st::decisionColumn(g, 3), 147);
    EXPECT_EQ(st::insuranceColumn(g, 3), 145);
    g.setup.SeenBasisTray[0] = -1;
    EXPECT_EQ(st::decisionColumn(g, 3), 140);
    EXPECT_EQ(st::insuranceColumn(g, 3), 140);
}

TEST_F(StandardCount, LookupsStayInsideTheTables) {
    // Both coordinates are clamped separately: rows to -50..190 and positions to 1..364. The
    // insurance table has its own limits, rows 0..640 and columns 0..311.
    EXPECT_EQ(st::trueCountAt(g, 500, 1000), table(190, 312 + 52));
    EXPECT_EQ(st::trueCountAt(g, -500, -5), table(-50, 1));
    EXPECT_EQ(st::insuranceCountAt(g, 900, 400), patternInsurance(640, 311));
    EXPECT_EQ(st::insuranceCountAt(g, -9, 0), patternInsurance(0, 0));
}

// ---------------------------------------------------------------------------
// Simple counts.

void setEasy(zbg::ZbG& g, int option, std::initializer_list<std::pair<int, int>> values) {
    // Options add up: a call leaves switches from earlier calls on, and an empty list turns on an
    // option that needs no value.
    g.setup.SimSetup.SimpleCountOptions[static_cast<std::size_t>(option)] = -1;
    for (const auto& [which, v] : values)
        g.setup.SimSetup.SimpleCountValues[static_cast<std::size_t>(which)] = static_cast<int16_t>(v);
}

TEST_F(StandardCount, TheCountingCutOffStopsTheCountUntilTheNextShoe) {
    setEasy(g, st::kEasyStopAtCard, {{st::kEasyStopCard, 200}});
    g.run.NextCard = 199;
    st::easyCountBeforeRound(g);
    st::see(g, 5);
    EXPECT_EQ(g.play.RunCount[0], 71) << "counted before the cut-off";
    // Reaching the cut-off card exactly is enough. The stop works by zeroing the count values, so
    // `see` needs no check of its own.
    g.run.NextCard = 200;
    st::easyCountBeforeRound(g);
    for (int v = 1; v <= 10; ++v)
        EXPECT_EQ(g.run.CountValues[0][v], 0) << v;
    st::see(g, 5);
    st::see(g, 10);
    EXPECT_EQ(g.play.RunCount[0], 71) << "nothing counted from the cut-off on";
    g.setup.BurnCards = 1;
    g.setup.BurnSeen = -1;
    zbstd::stackShoe(g, 1, {4});
    // The reset must restore the count values before it counts the burned 4, giving 70 + 1 = 71;
    // with the zeroed values it would stay at 70.
    st::resetAtShuffle(g);
    EXPECT_EQ(g.play.RunCount[0], 71) << "a new shoe counts its burned card";
    g.run.NextCard = 2;
    st::easyCountBeforeRound(g);
    EXPECT_EQ(g.run.CountValues[0][5], 1);
    EXPECT_EQ(g.run.CountValues[0][10], -1);
}

TEST_F(StandardCount, TheAdditionsComeOncePerShoe) {
    setEasy(g, st::kEasyAddFirst, {{st::kEasyFirstCard, 52}, {st::kEasyFirstAmount, 3}});
    setEasy(g, st::kEasyAddSecond, {{st::kEasySecondCard, 104}, {st::kEasySecondAmount, -2}});
    g.run.NextCard = 51;
    st::easyCountBeforeRound(g);
    EXPECT_EQ(g.play.RunCount[0], 70);
    g.run.NextCard = 52;
    st::easyCountBeforeRound(g);
    EXPECT_EQ(g.play.RunCount[0], 73);
    g.run.NextCard = 60;
    st::easyCountBeforeRound(g);
    EXPECT_EQ(g.play.RunCount[0], 73);
    // No round starts exactly at card 104; the addition is made at the first round start at or
    // past it, 73 - 2 = 71.
    g.run.NextCard = 110;
    st::easyCountBeforeRound(g);
    EXPECT_EQ(g.play.RunCount[0], 71);
    // The reset also clears the record that the additions were made, so the first can apply again
    // from 70.
    st::resetAtShuffle(g);
    g.run.NextCard = 52;
    st::easyCountBeforeRound(g);
    EXPECT_EQ(g.play.RunCount[0], 73) << "again after a shuffle";
}

TEST_F(StandardCount, TheSubtractionsOfARound) {
    zbstd::seatPlayers(g, 3, 1);
    EXPECT_TRUE(st::easySubtractAfterBet(g));
    setEasy(g, st::kEasySubtractPlayers, {});
    st::easyCountSubtract(g, 2);
    EXPECT_EQ(g.play.RunCount[0], 67);
    setEasy(g, st::kEasySubtractSplits, {});
    setEasy(g, st::kEasySubtractValue, {{st::kEasySubtractAmount, 4}});
    st::easyCountSubtract(g, 2);
    // The players option from above is still on, so this call takes off 3 players, 2 for the
    // splits passed in and the fixed 4, ending at 58.
    EXPECT_EQ(g.play.RunCount[0], 67 - 3 - 2 - 4);
    g.setup.SimSetup.SimpleCountWhen = 1;
    EXPECT_FALSE(st::easySubtractAfterBet(g));
}

TEST_F(StandardCount, TheCountResetAfterTheBet) {
    g.run.InitialCount[0] = -2;
    g.run.CardCountValues[53][0] = 4;
    g.play.RunCount[0] = 90;
    g.play.SideCount[0] = 3;
    g.play.AcesSeen[0] = 2;
    g.play.TensSeen[0] = 7;
    g.play.CardCount[0] = 11;
    g.play.RoundCount[0] = 50;
    st::resetCountAfterBet(g);
    EXPECT_EQ(g.play.RunCount[0], 90) << "only with the option";
    setEasy(g, st::kEasyResetAfterBet, {});
    g.setup.RunningCountOnly[0] = -1;
    st::resetCountAfterBet(g);
    EXPECT_EQ(g.play.RunCount[0], 68);
    // For a running-count player the round's index must follow the reset count, 70 - 2 = 68, or
    // play would go on with the old 50.
    EXPECT_EQ(g.play.RoundCount[0], 68);
    EXPECT_EQ(g.play.SideCount[0], 0);
    EXPECT_EQ(g.play.AcesSeen[0], 0);
    EXPECT_EQ(g.play.TensSeen[0], 0);
    EXPECT_EQ(g.play.CardCount[0], 4);
    // A true-count player's index is the true count of the fresh count.
    g.setup.RunningCountOnly[0] = 0;
    g.run.NextCard = 80;
    st::resetCountAfterBet(g);
    EXPECT_EQ(g.play.RoundCount[0], table(68, 80));
}

}  // namespace
