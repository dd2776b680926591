// Rounds from given cards for the features a seat or the table can switch on
// beyond the basic game: back-counting entry and exit, leaving the table, the
// Big Player, the shuffle-tracking slug, the composition-dependent stand,
// side-count play, multi-hand bets, progressions, betting and playing errors.
// Every expected figure is worked out by hand from the cards and the rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/records/bet_strategy_record.h"
#include "engine/class/zbg.h"
#include "engine/tests/fixtures/fixtures.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace round_features_cases {


namespace {

using Rules = std::function<void(zb::SetupPair&)>;

constexpr int16_t kAlways = -32000;
constexpr int16_t kNever = 32000;

// Decision cells of seat 0, plane 0, against an up card (1 = ace).
int cellOf(int up, int slot) { return (up - 1) * 30 + slot; }

// Betting-strategy numbers the tests store.
constexpr int kBackCountBet = 50;
constexpr int kProgressionBet = 51;
constexpr int kMultiHandBet = 52;

// Card identities: denomination 1 (ace) .. 13 (king) plus 13 per suit in the
// order spades, clubs, hearts, diamonds.
constexpr int spade(int d) { return d; }
constexpr int heart(int d) { return d + 26; }

// A game played round by round from given cards. Each call of round() deals
// one round in debug mode; seat 0's running count at the round start is set
// to the count asked for (the engine sets seat 0's count before it adds the
// cards of the previous round, so those are taken off first).
class Features : public ::testing::Test {
protected:
    zbfix::FixtureFolder folder{"round_features"};
    bool fresh_ = true;        // the next round starts a shoe: nothing is recounted
    int previousPoints_ = 0;   // seat 0's points of the previous round's cards

    std::unique_ptr<zbg::ZbG> start(zb::SetupPair pair, const Rules& rules = {}) {
        if (rules) rules(pair);
        pair = zbfix::withDebugCards(std::move(pair), "10");
        folder.writeSetup("features", pair);
        fresh_ = true;
        previousPoints_ = 0;
        return folder.startRun("features", 11);
    }

    void round(zbg::ZbG& z, const std::vector<int>& ids, int count = 0) {
        auto& sim = z.setup.SimSetup;
        int k = 0;
        for (int id : ids) sim.DebugCardValues[static_cast<std::size_t>(k++)] = static_cast<int16_t>(id);
        sim.DebugCardCount = static_cast<int16_t>(k);
        sim.DebugStartCount = static_cast<int16_t>(fresh_ ? count : count - previousPoints_);
        z.props.Abort = 0;
        z.DoSimM();
        ASSERT_EQ(z.props.Rounds, 1);
        fresh_ = false;
        previousPoints_ = 0;
        for (int p = z.play.CountedFrom; p < z.run.NextCard; ++p) {
            const int v = z.setup.ShoeValues[p];
            previousPoints_ += z.run.CountValues[0][v] + (z.setup.ShoeCards[p] > 26 ? z.run.ColourValues[0][v] : 0);
        }
    }
};

// The counting game with betting strategy `number` stored and played by seat 0.
zb::SetupPair countingWith(const zbfix::FixtureFolder& folder, int number, const zb::BetStrategyRecord& bet,
                           int seats = 1) {
    zb::writeBetStrategy(folder.path(), number, bet);
    zb::SetupPair pair = zbfix::countingGame(seats);
    pair.seat.SeatBetNumber[0] = static_cast<int16_t>(number);
    return pair;
}

// ---------------------------------------------------------------------------
// Back-counting: the seat watches, enters at a true count of +2 or more and
// leaves at a true count of 0 or less, as its exit limit allows. Counts are
// multiples of six, so that the true count over the 5.5 to 6 decks left is
// the same either way.

TEST_F(Features, ABackCounterWatchesUntilTheCountReachesItsEntry) {
    auto z = start(countingWith(folder, kBackCountBet, zbfix::backCountingRamp(0)));
    EXPECT_EQ(z->setup.WongStart[0], -1);
    // A count of 0: the seat watches; only the dealer is dealt.
    round(*z, {10, 7}, 0);
    EXPECT_EQ(z->play.SeatBet[0], 0);
    EXPECT_EQ(z->run.WongState[0], -1);
    EXPECT_EQ(z->stats.zxhndskptot1_[0], 1);
    EXPECT_EQ(zbfix::seatTotals(*z, 0).rounds, 0) << "a watching seat does not count a round";
    // +12 over six decks is +2: the seat enters and bets the ramp's 2 units.
    // 10,10 against 10,8 wins.
    round(*z, {10, 10, 10, 8}, 12);
    EXPECT_EQ(z->run.WongState[0], 0);
    EXPECT_EQ(z->play.SeatBet[0], 2);
    const auto t = zbfix::seatTotals(*z, 0);
    EXPECT_EQ(t.rounds, 1);
    EXPECT_EQ(t.moneyTenths, 2 * 10);
}

struct ExitCase {
    const char* name;
    int16_t limit;
    std::vector<int> cards;  // seat 0's round after entering
    int64_t money;                     // its result, to show which kind it was
    bool leaves;
};

// 10,10 v 10,8 wins; 10,10 v 10,10 pushes; 10,8 v 10,10 loses.
const ExitCase kExits[] = {
    {"any time, after a win", 0, {10, 10, 10, 8}, 20, true},
    {"after a loss only, after a win", 1, {10, 10, 10, 8}, 20, false},
    {"after a loss only, after a loss", 1, {10, 10, 8, 10}, -20, true},
    {"after a win only, after a win", 2, {10, 10, 10, 8}, 20, true},
    {"after a win only, after a loss", 2, {10, 10, 8, 10}, -20, false},
    {"not after a push, after a push", 3, {10, 10, 10, 10}, 0, false},
    {"not after a push, after a loss", 3, {10, 10, 8, 10}, -20, true},
    {"any time, after a push", 0, {10, 10, 10, 10}, 0, true},
};

TEST_F(Features, TheExitLimitLooksAtTheSeatsLastResult) {
    for (const auto& c : kExits) {
        SCOPED_TRACE(c.name);
        auto z = start(countingWith(folder, kBackCountBet, zbfix::backCountingRamp(c.limit)));
        round(*z, {10, 7}, 0);
        round(*z, c.cards, 12);
        ASSERT_EQ(z->play.SeatBet[0], 2);
        EXPECT_EQ(zbfix::seatTotals(*z, 0).moneyTenths, c.money);
        // A true count of 0 calls for the exit.
        round(*z, {10, 10, 10, 8}, 0);
        if (c.leaves) {
            EXPECT_EQ(z->play.SeatBet[0], 0);
            EXPECT_EQ(z->run.WongState[0], 1) << "out until the shuffle";
        } else {
            EXPECT_EQ(z->play.SeatBet[0], 1) << "plays on with the ramp's bet at 0";
            EXPECT_EQ(z->run.WongState[0], 0);
        }
    }
}

TEST_F(Features, TheExitLimitIsNotTakenFromAnotherSeat) {
    // Seat 0 back-counts and leaves only after a loss; seat 1 plays every
    // round and is settled after seat 0.
    auto z = start(countingWith(folder, kBackCountBet, zbfix::backCountingRamp(1), 2));
    round(*z, {10, 7}, 0);
    // Seat 0: A,10 a natural; seat 1: 10,8 against the dealer's 10,10 loses.
    round(*z, {1, 10, 10, 10, 8, 10}, 12);
    ASSERT_EQ(z->play.SeatBet[0], 2);
    EXPECT_GT(z->play.LastResult[0], 0);
    EXPECT_LT(z->play.LastResult[1], 0);
    round(*z, {10, 10, 10, 10, 8, 8}, 0);
    EXPECT_EQ(z->run.WongState[0], 0) << "seat 0 won its last round: it may not leave";
    EXPECT_EQ(z->play.SeatBet[0], 1);
}

TEST_F(Features, AnExitWithReentryWatchesAgainAfterTheDelay) {
    zb::BetStrategyRecord bet = zbfix::backCountingRamp(0);
    bet.EnterShoeMultiple = -1;
    bet.ReentryDelay = 1;
    auto z = start(countingWith(folder, kBackCountBet, bet));
    EXPECT_EQ(z->setup.AfterExitState[0], -2);
    round(*z, {10, 10, 10, 8}, 12);
    ASSERT_EQ(z->play.SeatBet[0], 2);
    round(*z, {10, 7}, 0);  // leaves: state -2
    EXPECT_EQ(z->run.WongState[0], -2);
    round(*z, {10, 7}, 12);  // -2 becomes -1, and a watching seat may enter at once
    EXPECT_EQ(z->run.WongState[0], 0);
    EXPECT_EQ(z->play.SeatBet[0], 2);
}

// ---------------------------------------------------------------------------
// Leaving the table.

TEST_F(Features, AnExitThatLeavesTheTableShufflesAndCountsTheSearch) {
    zb::BetStrategyRecord bet = zbfix::backCountingRamp(0);
    bet.ForceShuffleOnExit = -1;
    bet.FindTableDelay = 5;
    auto z = start(countingWith(folder, kBackCountBet, bet));
    round(*z, {10, 10, 10, 8}, 12);
    ASSERT_EQ(z->play.SeatBet[0], 2);
    EXPECT_EQ(z->props.xnumshuffle, 1);
    // The exit at 0 leaves the table: a new shoe, and at the new table the
    // seat watches this round (a skipped hand). The five rounds of the
    // search are sat out in the rounds that follow (a debug call plays one
    // round only).
    round(*z, {10, 7}, 0);
    EXPECT_EQ(z->props.xnumshuffle, 1) << "the shuffle of the new table";
    EXPECT_EQ(z->stats.zMiscPots_[13], 1) << "one table change";
    EXPECT_EQ(z->stats.zMiscPots_[11], 1) << "the old shoe had an entry";
    EXPECT_EQ(z->stats.zMiscPots_[12], 1) << "and an exit by the count";
    EXPECT_EQ(z->stats.zxhndskptot1_[0], 1);
    EXPECT_EQ(z->run.WongState[0], -1);
    EXPECT_EQ(z->play.SeatBet[0], 0);
    EXPECT_EQ(z->play.ShoeRound, 0) << "the round was dealt from the new shoe";
}

zb::BetStrategyRecord leavesWhenLow(int16_t stopAt) {
    zb::BetStrategyRecord r = zbfix::rampBet();
    r.BetName = "Watch And Leave";
    r.WongInCondition = 3;  // enter by the running count, leave the table when it is low
    r.WongValuesSet = 1;
    for (auto& v : r.WongInValues) v = 12;
    for (auto& v : r.WongOutValues) v = -99;
    for (auto& v : r.ObserveStopValues) v = stopAt;
    r.FindTableDelay = 3;
    return r;
}

TEST_F(Features, AWatcherLeavesWhenTheRunningCountFallsToItsStop) {
    auto z = start(countingWith(folder, kBackCountBet, leavesWhenLow(-6)));
    round(*z, {10, 7}, 0);
    EXPECT_EQ(z->stats.zMiscPots_[13], 0);
    EXPECT_EQ(z->stats.zxhndskptot1_[0], 1);
    // -5 stays; -6 leaves.
    round(*z, {10, 7}, -5);
    EXPECT_EQ(z->stats.zMiscPots_[13], 0);
    round(*z, {10, 7}, -6);
    EXPECT_EQ(z->stats.zMiscPots_[13], 1);
    EXPECT_EQ(z->props.xnumshuffle, 1);
}

// A watcher whose stop is at or above the count after a shuffle meets it at
// every new table: each chunk must still end, every round of it played or
// sat out. Searching 3 rounds, it leaves every new table at once and never
// plays; finding the new table at once, it watches the table's first round
// before it may leave.
TEST_F(Features, AWatcherWhoLeavesEveryNewTableStillEndsTheBlock) {
    for (const int16_t delay : {3, 0}) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        zb::BetStrategyRecord bet = leavesWhenLow(0);
        bet.FindTableDelay = delay;
        zb::SetupPair pair = countingWith(folder, kBackCountBet, bet);
        pair.sim.DebugOn = 0;
        folder.writeSetup("leaves always", pair);
        auto z = folder.startRun("leaves always", 3);
        struct Stop {
            zbg::ZbG* z;
            static void call(void* self) { static_cast<Stop*>(self)->z->props.Abort = -1; }
        } stop{z.get()};
        z->setYieldFunction(&Stop::call, &stop);
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, 62500);
        const zbfix::SeatTotals seat = zbfix::seatTotals(*z, 0);
        if (delay > 0) {
            EXPECT_EQ(seat.rounds, 0) << "the seat never plays";
        }
        EXPECT_EQ(seat.handsPlayed + z->stats.zxhndskptot1_[0], 62500);
        EXPECT_GT(z->stats.zMiscPots_[13], 0);
    }
}

// ---------------------------------------------------------------------------
// The Big Player: the last player, called in at a true count of +3 and
// cancelled when the count has fallen below +2 when it arrives.

zb::SetupPair bigPlayerGame(std::initializer_list<int16_t> entryRounds) {
    zb::SetupPair pair = zbfix::countingGame(1);
    pair.sim.SimulatorType = 1;
    pair.sim.TeamPlayOn = -1;
    pair.sim.BpRows = 1;
    pair.sim.BpTableValues[0] = 6;  // the whole shoe
    pair.sim.BpTableCounts[0] = 3;
    pair.sim.BpTableCodes[0] = 2;
    std::size_t i = 0;
    for (int16_t e : entryRounds) pair.sim.BpEntryRounds[i++] = e;
    return pair;
}

TEST_F(Features, TheBigPlayerIsCalledInAtItsCount) {
    auto z = start(bigPlayerGame({100, 0, 0, 0, 0}));
    ASSERT_NE(z->run.BigPlayerOn, 0);
    EXPECT_EQ(z->setup.WongStart[0], -1);
    EXPECT_EQ(z->run.BpCountByPosition[1], 43);
    EXPECT_EQ(z->run.BpCountByPosition[312], 43);
    // +12 is +2: not called.
    round(*z, {10, 7}, 12);
    EXPECT_EQ(z->play.SeatBet[0], 0);
    EXPECT_EQ(z->play.BpCountDown, -1000);
    // +18 is +3: called, and every entry takes one round: it plays now.
    round(*z, {10, 10, 10, 8}, 18);
    EXPECT_EQ(z->play.SeatBet[0], 4);
    EXPECT_EQ(z->run.WongState[0], 0);
    // It stays in at a count of 0 (no exit rule) until the shuffle.
    round(*z, {10, 10, 10, 8}, 0);
    EXPECT_EQ(z->play.SeatBet[0], 1);
}

TEST_F(Features, TheBigPlayerArrivesAfterItsEntryRoundsOrIsCancelled) {
    struct Case {
        const char* name;
        int secondCount;
        int secondBet;
        int countDownAfter;
    };
    // Every entry takes two rounds: called at +3, it arrives in the next
    // round when the count is still +2 or more, else the call is cancelled.
    const Case cases[] = {
        {"arrives at +2", 12, 2, 0},
        {"arrives at +5", 30, 8, 0},
        {"cancelled at +1", 6, 0, -1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto z = start(bigPlayerGame({0, 100, 0, 0, 0}));
        round(*z, {10, 7}, 18);
        EXPECT_EQ(z->play.SeatBet[0], 0) << "called, not yet there";
        EXPECT_EQ(z->play.BpCountDown, 1);
        round(*z, {10, 10, 10, 8}, c.secondCount);
        EXPECT_EQ(z->play.SeatBet[0], c.secondBet);
        EXPECT_EQ(z->play.BpCountDown, c.countDownAfter);
    }
}

TEST_F(Features, TheBigPlayerWhoNeverComesSitsOutTheShoe) {
    // No entry in 1 to 4 rounds: the count-down becomes 1000.
    auto z = start(bigPlayerGame({0, 0, 0, 0, 0}));
    round(*z, {10, 7}, 18);
    EXPECT_EQ(z->play.SeatBet[0], 0);
    EXPECT_EQ(z->play.BpCountDown, 999);
    round(*z, {10, 7}, 30);
    EXPECT_EQ(z->play.SeatBet[0], 0);
}

// ---------------------------------------------------------------------------
// The shuffle-tracking slug, placed by hand after the first round (seat 0
// tracks). Bets in block 1 (columns 22..43, the poor slug's strategy) are
// 10 + the count column, so the bet shows the column the slug used.

void slugBets(zbg::ZbG& z) {
    for (int row = 0; row < zbg::kBetRows; ++row)
        for (int c = 0; c < 22; ++c) {
            z.setup.BetTable1[0][row][22 + c] = static_cast<int16_t>(10 + c);
            z.setup.BetTable2[0][row][22 + c] = static_cast<int16_t>(10 + c);
        }
}

void placeSlug(zbg::ZbG& z, int fixedBet, int zoneCount, int cards) {
    z.run.TrackerSeat = 0;
    z.cut.ZoneState = 1;
    z.cut.ZoneFixedBet = fixedBet;
    z.cut.ZoneCount = zoneCount;
    z.cut.ZoneBetA = z.cut.ZoneBetB = z.cut.ZoneFactor = 0;
    z.setup.TrackStart = z.run.NextCard;
    z.setup.TrackEnd = z.run.NextCard + cards - 1;
}

TEST_F(Features, ACountedSlugReplacesTheTrackersCountAndMovesItsBetColumn) {
    auto z = start(zbfix::countingGame(1));
    round(*z, {10, 7}, 0);
    slugBets(*z);
    // The slug lies in the next four cards: the next round deals them.
    placeSlug(*z, 0, 30, 4);
    // The running count before the slug is +48.
    round(*z, {10, 10, 10, 8}, 48);
    EXPECT_EQ(z->play.SlugInPlay, 2);
    EXPECT_EQ(z->setup.TrackStart, 9999);
    EXPECT_EQ(z->play.BetCount[0], 70 + 30) << "the slug's count in place of the tracker's";
    // +30 is a true count of +5: column 6 of block 1.
    EXPECT_EQ(z->play.SeatBet[0], 10 + 6);
    // The next round is past the slug: the tracker's own count comes back,
    // +48 plus what it counted since less the slug's count: with +0 counted
    // now, +18 (a true count of +3, the ramp's 4 units).
    round(*z, {10, 10, 10, 8}, 0);
    EXPECT_EQ(z->play.SlugInPlay, 0);
    EXPECT_EQ(z->setup.TrackEnd, 9999);
    EXPECT_EQ(z->play.BetCount[0], 70 + 18);
    EXPECT_EQ(z->play.SeatBet[0], 4);
}

TEST_F(Features, ACountedSlugWithItsEstimateWorksTheCountOut) {
    auto z = start(zbfix::countingGame(1));
    round(*z, {10, 7}, 0);
    slugBets(*z);
    placeSlug(*z, 0, 10, 4);
    z->cut.ZoneBetA = -1;
    z->cut.ZoneFactor = 0.5f;
    z->cut.ZoneBetB = -3.5f;
    // -1 x 10 - 0.5 x 20 - 3.5 = -23.5, cut to -23: the count becomes +23.
    round(*z, {10, 10, 10, 8}, 20);
    EXPECT_EQ(z->cut.ZoneCount, 23);
    EXPECT_EQ(z->play.BetCount[0], 70 + 23);
}

TEST_F(Features, AFixedBetSlugBetsItsBetAndThenTheBaseBet) {
    auto z = start(zbfix::countingGame(1));
    round(*z, {10, 7}, 0);
    placeSlug(*z, 9, 0, 4);
    // +30 would bet the ramp's 8; inside the slug the bet is 9.
    round(*z, {10, 10, 10, 8}, 30);
    EXPECT_EQ(z->play.SlugInPlay, 1);
    EXPECT_EQ(z->play.SeatBet[0], 9);
    // Past the slug: the bet of row 1, column 0 (1 unit), whatever the count.
    round(*z, {10, 10, 10, 8}, 30);
    EXPECT_EQ(z->play.SlugInPlay, 0);
    EXPECT_EQ(z->cut.ZoneFixedBet, 0);
    EXPECT_EQ(z->setup.TrackStart, 9999);
    EXPECT_EQ(z->setup.TrackEnd, 9999);
    EXPECT_EQ(z->play.SeatBet[0], 1);
    // And the ramp again after that.
    round(*z, {10, 10, 10, 8}, 30);
    EXPECT_EQ(z->play.SeatBet[0], 8);
}

// ---------------------------------------------------------------------------
// The shuffle-tracking statistics mode: with the Rodo Zozired simulator a
// mode keeps the depth statistics of the rounds it asks for (1 a poor slug
// is dealt, 2 a rich slug, 3 any slug, 4 no slug) and gathers every other
// round's in the last depth cell, 79. The second round of a shoe is at
// depth 1; a poor slug is placed in its cards or not.

struct TrackingModeCase {
    const char* name;
    int16_t simulator, mode;
    bool poorSlug;
    bool keepsDepth;
};

const TrackingModeCase kTrackingModes[] = {
    {"poor slug, mode 1", 4, 1, true, true},
    {"no slug, mode 1", 4, 1, false, false},
    {"poor slug, mode 2", 4, 2, true, false},
    {"no slug, mode 2", 4, 2, false, false},
    {"poor slug, mode 3", 4, 3, true, true},
    {"no slug, mode 3", 4, 3, false, false},
    {"poor slug, mode 4", 4, 4, true, false},
    {"no slug, mode 4", 4, 4, false, true},
    {"no mode", 4, 0, false, true},
    {"another simulator", 1, 1, false, true},
    {"a mode beyond the list", 4, 5, false, true},
};

TEST_F(Features, TheTrackingModeKeepsItsRoundsDepthAndMovesTheOthersToTheLast) {
    for (const auto& c : kTrackingModes) {
        SCOPED_TRACE(c.name);
        auto z = start(zbfix::countingGame(1), [&](zb::SetupPair& p) {
            p.sim.SimulatorType = c.simulator;
            p.sim.StMode = c.mode;
        });
        round(*z, {10, 7}, 0);
        if (c.poorSlug) {
            slugBets(*z);
            placeSlug(*z, 0, 0, 4);
        }
        const int32_t dealtBefore = z->run.NextCard - 1;
        round(*z, {10, 10, 10, 8}, 0);
        ASSERT_EQ(z->play.SlugInPlay, c.poorSlug ? 2 : 0);
        ASSERT_GT(z->play.SeatBet[0], 0);
        const int depth = c.keepsDepth ? 1 : 79, other = c.keepsDepth ? 79 : 1;
        EXPECT_EQ(z->stats.zxstathndocc_[depth], 1);
        EXPECT_EQ(z->stats.zxstathndocc2_[depth], 1);
        EXPECT_EQ(z->stats.zxstatcrddep_[depth], dealtBefore);
        EXPECT_EQ(z->stats.zxstatbethnd_[depth], 2 * z->play.SeatBet[0]);
        for (const auto* table : {z->stats.zxstathndocc_, z->stats.zxstathndocc2_, z->stats.zxstatcrddep_, z->stats.zxstatbethnd_})
            EXPECT_EQ(table[other], 0);
    }
}

// With mode 1 and no tracking cut no slug is ever dealt: every hand of a
// chunk lands in the last depth cell. With mode 4 none is moved.
TEST_F(Features, WithoutSlugsTheTrackingModesGatherAllOrNothingInTheLastCell) {
    for (const int16_t mode : {1, 4}) {
        SCOPED_TRACE(mode);
        zb::SetupPair pair = zbfix::countingGame(1);
        pair.sim.SimulatorType = 4;
        pair.sim.StMode = mode;
        folder.writeSetup("tracking", pair);
        auto z = folder.startRun("tracking", 21);
        z->DoSimM();
        ASSERT_EQ(z->props.Rounds, 1000000);
        int64_t hands = 0, elsewhere = 0, rounds = 0;
        for (int d = 0; d < 80; ++d) {
            hands += z->stats.zxstathndocc_[d];
            rounds += z->stats.zxstathndocc2_[d];
            if (d != 79) elsewhere += z->stats.zxstathndocc_[d];
        }
        EXPECT_EQ(rounds, 1000000);
        EXPECT_EQ(hands, zbfix::seatTotals(*z, 0).handsPlayed);
        if (mode == 1) {
            EXPECT_EQ(elsewhere, 0);
            EXPECT_EQ(z->stats.zxstathndocc2_[79], 1000000);
        } else {
            // About 60 rounds to a shoe dealt to 5/6 of six decks.
            EXPECT_GT(elsewhere, hands * 9 / 10);
        }
    }
}

// ---------------------------------------------------------------------------
// The composition-dependent stand: 16 against a ten. The chart hits it; the
// count is 0 (stored 40), so a byte of 100 stands and 101 hits.

struct CdCase {
    const char* name;
    bool twoCardSet, threeCardSet;
    int16_t hardCell;     // the hard hit/stand cell of 16 v 10
    int16_t splitCell;    // the split hands' cell of 16 v 10
    uint8_t byte;         // the composition byte of the hand
    uint8_t flag;         // the suit condition of the two cards
    int first, second;    // identities of the first two cards
    int hit;              // the card drawn if the seat hits
    int cards;            // cards the hand ends with
};

const CdCase kCd[] = {
    {"byte reached stands", true, false, 9876, kNever, 100, 0, spade(10), spade(6), 5, 2},
    {"byte not reached hits", true, false, 9876, kNever, 101, 0, spade(10), spade(6), 5, 3},
    {"any suit, not suited, stands", true, false, 9876, kNever, 101, 5, spade(10), heart(6), 5, 2},
    {"any suit, suited, goes by the byte", true, false, 9876, kNever, 101, 5, heart(10), heart(6), 5, 3},
    {"spades, suited in hearts, stands", true, false, 9876, kNever, 101, 1, heart(10), heart(6), 5, 2},
    {"spades, suited in spades, goes by the byte", true, false, 9876, kNever, 101, 1, spade(10), spade(6), 5, 3},
    {"hearts, suited in hearts, goes by the byte", true, false, 9876, kNever, 101, 3, heart(10), heart(6), 5, 3},
    {"a plain cell gets no second test", true, false, kNever, kAlways, 100, 0, spade(10), spade(6), 5, 3},
    {"no set: the split hands' cell decides", false, false, kNever, kAlways, 101, 0, spade(10), spade(6), 5, 2},
    {"no set: the split hands' cell hits too", false, false, kNever, kNever, 100, 0, spade(10), spade(6), 5, 3},
};

TEST_F(Features, CompositionStandOfTwoCards) {
    for (const auto& c : kCd) {
        SCOPED_TRACE(c.name);
        auto z = start(zbfix::gameR1());
        z->run.CdStandOn = -1;
        z->run.CdPresent2 = c.twoCardSet ? -1 : 0;
        z->run.CdPresent3 = c.threeCardSet ? -1 : 0;
        z->run.HardStandCells[cellOf(10, 16)] = c.hardCell;
        z->run.SplitStandCells[cellOf(10, 16)] = c.splitCell;
        z->run.CdHardStand2[0][0][10][10][6] = c.byte;
        z->run.CdHardStandFlags[0][0][10][10][6] = c.flag;
        // The dealer's 10,7 stands.
        round(*z, {c.first, spade(10), c.second, spade(7), c.hit});
        EXPECT_EQ(z->play.HandCardCounts[0][0], c.cards);
    }
}

TEST_F(Features, CompositionStandOfThreeCards) {
    struct Case {
        const char* name;
        bool threeCardSet;
        int16_t cell;
        uint8_t byte;
        int cards;
    };
    // 10,2 against a ten hits (the chart), then 10,2,4 = 16 meets the cell.
    const Case cases[] = {
        {"byte reached stands", true, 9876, 100, 3},
        {"byte not reached hits", true, 9876, 101, 4},
        {"a plain cell gets no second test", true, kNever, 100, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto z = start(zbfix::gameR1());
        z->run.CdStandOn = -1;
        z->run.CdPresent3 = c.threeCardSet ? -1 : 0;
        z->run.HardStandCells[cellOf(10, 16)] = c.cell;
        z->run.SplitStandCells[cellOf(10, 16)] = kAlways;  // not to be used for a three-card hand of the set
        z->run.CdHardStand3[0][0][10][10][2][4] = c.byte;
        round(*z, {10, 10, 2, 7, 4, 3});
        EXPECT_EQ(z->play.HandCardCounts[0][0], c.cards);
    }
}

// ---------------------------------------------------------------------------
// Side-count play: aces kept as a side count; the hard stand of 15 against a
// ten stands from a true count of 0. The seat's play running count is +0 -
// 1 (up 10) - 1 (10) + 1 (5) = -1, a true count of -1 by itself.

struct SideCase {
    const char* name;
    int side;      // side count at the round start
    int expected;  // side count expected at the depth
    int factor;    // the hard-stand factor of 15 v 10
    bool stands;
};

const SideCase kSide[] = {
    // -1 + 0: a true count of -1, below the cell.
    {"no excess", 0, 0, 10, false},
    // -1 + 3 x 10 = +29: a true count of +4 or more.
    {"three aces rich", 3, 0, 10, true},
    {"three aces rich at the expected count", 5, 2, 10, true},
    {"a factor of 0", 3, 0, 0, false},
    // -1 + 60 = +59: the sum leaves 20..120 (stored 129); the round count
    // of 0 stands.
    {"out of range above", 6, 0, 10, true},
    // -1 - 30: a true count of -6.
    {"three aces poor", -3, 0, 10, false},
    // -1 - 60, stored 9: below the range, the round count stands.
    {"out of range below", -6, 0, 10, true},
};

TEST_F(Features, SideCountAdjustsTheHardStand) {
    for (const auto& c : kSide) {
        SCOPED_TRACE(c.name);
        auto z = start(zbfix::countingGame(1));
        round(*z, {10, 7}, 0);
        const int idx = cellOf(10, 15);
        z->run.HardStandCells[idx] = 40;
        z->run.SideCountPlayOn[0] = -1;
        for (auto& v : z->setup.SideCountValues[0]) v = 0;
        z->setup.SideCountValues[0][1] = 1;
        for (auto& q : z->run.QuarterDecksDealt[0]) q = static_cast<int16_t>(c.expected);
        z->run.SideCountFactors[zbg::kFactorHardStand][idx] = static_cast<int16_t>(c.factor);
        z->play.RoundStartSide[0] = c.side;
        // 10,5 against 10,8; a hit draws a 2.
        round(*z, {10, 10, 5, 8, 2});
        EXPECT_EQ(z->play.HandCardCounts[0][0], c.stands ? 2 : 3);
    }
}

// ---------------------------------------------------------------------------
// Multi-hand bets: one player with four boxes, every cell of its strategy
// 3005 (three extra hands of 5 units), an increment of 2 units per hand.

zb::BetStrategyRecord multiHand(int16_t cell, int16_t increment) {
    zb::BetStrategyRecord r = zbfix::flatBet();
    r.BetName = "Multi-Hand";
    r.MultiHandIncrement = increment;
    for (int col = 0; col < zb::BetStrategyRecord::kCountRows; ++col)
        for (int prev = 0; prev < zb::BetStrategyRecord::kAdvancedBets; ++prev) {
            r.advancedTable(col, prev) = cell;
            r.advancedTable2(col, prev) = cell;
        }
    return r;
}

struct MultiCase {
    const char* name;
    int16_t cell, increment, boxes;
    int bets[4];
    int row;
};

const MultiCase kMulti[] = {
    {"three extra hands", 3005, 2, 4, {5, 7, 9, 11}, 20},
    {"one extra hand", 1005, 2, 2, {5, 7, 0, 0}, 10},
    {"more extra hands than boxes", 3005, 2, 2, {5, 7, 0, 0}, 20},
    {"an extra hand capped at the largest bet", 1099, 150, 2, {99, 200, 0, 0}, 198},
};

TEST_F(Features, AMultiHandBetGivesTheFurtherBoxesTheirHands) {
    for (const auto& c : kMulti) {
        SCOPED_TRACE(c.name);
        zb::writeBetStrategy(folder.path(), kMultiHandBet, multiHand(c.cell, c.increment));
        zb::SetupPair pair = zbfix::tensOnlyGame();
        pair.seat.SeatBetNumber[0] = kMultiHandBet;
        pair.seat.SeatHands[0] = c.boxes;
        auto z = start(pair);
        ASSERT_EQ(z->setup.SeatCount, c.boxes);
        round(*z, {10});
        for (int s = 0; s < c.boxes; ++s) EXPECT_EQ(z->play.SeatBet[s], c.bets[s]) << "box " << s;
        EXPECT_EQ(z->run.BetRow[0], c.row);
        EXPECT_EQ(z->play.LastBet[0], c.cell);
        // Only the player's first box counts the round.
        EXPECT_EQ(zbfix::seatTotals(*z, 0).rounds, 1);
        for (int s = 1; s < c.boxes; ++s) EXPECT_EQ(zbfix::seatTotals(*z, s).rounds, 0);
        // Every box with a bet plays a hand.
        for (int s = 1; s < c.boxes; ++s) EXPECT_EQ(zbfix::seatTotals(*z, s).handsPlayed, c.bets[s] > 0 ? 1 : 0);
    }
}

// No big bet with a low bankroll (with the extended statistics): a player
// whose session bankroll cannot cover the whole bet about to be placed,
// every hand of a multi-hand bet included, ends that session bankrupt and
// plays the round on the next session's bankroll. Every round pushes.

struct LowBankrollCase {
    const char* name;
    int16_t cell, boxes;
    int32_t bankrollUnits;
    bool ends;
};

const LowBankrollCase kLowBankroll[] = {
    {"one hand of 4 units, 3 left", 4, 1, 3, true},
    {"one hand of 4 units, 4 left", 4, 1, 4, false},
    {"two hands of 2 units, 3 left", 1002, 2, 3, true},
    {"two hands of 2 units, 4 left", 1002, 2, 4, false},
};

TEST_F(Features, ALowBankrollEndsTheSessionBeforeABetItCannotCover) {
    for (const auto& c : kLowBankroll) {
        SCOPED_TRACE(c.name);
        zb::writeBetStrategy(folder.path(), kMultiHandBet, multiHand(c.cell, 0));
        zb::SetupPair pair = zbfix::tensOnlyGame();
        pair.seat.SeatBetNumber[0] = kMultiHandBet;
        pair.seat.SeatHands[0] = c.boxes;
        pair.sim.MassiveData = -1;
        pair.sim.SessionDataOn = -1;
        pair.sim.SessionBankrollSetting = 100;
        pair.sim.SessionTargetSetting = 1000;
        pair.sim.SessionOptions[6] = -1;
        auto z = start(pair);
        round(*z, {10});
        ASSERT_EQ(z->run.Bankroll[0], 1000);
        z->run.Bankroll[0] = c.bankrollUnits * 10;
        round(*z, {10});
        EXPECT_EQ(z->zSessBankrupt(0), c.ends ? 1 : 0);
        EXPECT_EQ(z->run.Bankroll[0], c.ends ? 1000 : c.bankrollUnits * 10);
    }
}

// ---------------------------------------------------------------------------
// Progressions. Bets of 5 units after a won round, 2 after a lost one; after
// the first round the tables change to 7 and 3, so that a repeated bet (5)
// shows apart from a new one. The side is "below" at a true count under +2.

struct ProgressionCase {
    const char* name;
    std::vector<int> cards;  // round 1
    int16_t below, above;              // file codes of the double cells: 0 won, 1 lost, 2 last bet, 3 own result
    int count;                         // the running count of round 2
    int bet;
};

// 6,5 against a 6 doubles: a 10 makes 21 against the dealer's 16 + 10
// (won); a 2 makes 13 against 16 + 5 (lost).
const std::vector<int> kDoubleWon = {6, 6, 5, 10, 10, 10};
const std::vector<int> kDoubleLost = {6, 6, 5, 10, 2, 5};

const ProgressionCase kProgression[] = {
    {"won double, own result", kDoubleWon, 3, 3, 0, 7},
    {"won double taken as lost", kDoubleWon, 1, 1, 0, 3},
    {"lost double taken as won", kDoubleLost, 0, 0, 0, 7},
    {"lost double, own result", kDoubleLost, 3, 3, 0, 3},
    {"won double repeats the bet", kDoubleWon, 2, 2, 0, 5},
    {"lost double repeats the bet", kDoubleLost, 2, 2, 0, 5},
    {"the side below the count", kDoubleWon, 2, 1, 6, 5},
    {"the side at the count", kDoubleWon, 2, 1, 12, 3},
};

TEST_F(Features, AProgressionRuleAfterADouble) {
    for (const auto& c : kProgression) {
        SCOPED_TRACE(c.name);
        zb::BetStrategyRecord bet = zbfix::flatBet();
        for (int col = 0; col < zb::BetStrategyRecord::kCountRows; ++col)
            for (int prev = 0; prev < zb::BetStrategyRecord::kAdvancedBets; ++prev) {
                bet.advancedTable(col, prev) = 5;
                bet.advancedTable2(col, prev) = 2;
            }
        bet.LastHandStatus = {3, 3, c.below, c.above, 3, 3, 3, 3, 0, 0, 0, 0};
        auto z = start(countingWith(folder, kProgressionBet, bet));
        z->run.DeckTotalTc[0] = 40 + 2;
        round(*z, c.cards, 0);
        ASSERT_EQ(z->play.SeatBet[0], 5);
        for (int row = 0; row < zbg::kBetRows; ++row)
            for (int col = 0; col < zbg::kBetColumns; ++col) {
                z->setup.BetTable1[0][row][col] = 7;
                z->setup.BetTable2[0][row][col] = 3;
            }
        round(*z, {10, 10, 10, 8}, c.count);
        EXPECT_EQ(z->play.SeatBet[0], c.bet);
    }
}

TEST_F(Features, APushFollowsThePushCells) {
    struct Case {
        const char* name;
        int16_t pushCode;
        int bet;
    };
    // Round 1 pushes (10,10 against 10,10); the push cell decides round 2.
    const Case cases[] = {{"as won", 0, 7}, {"as lost", 1, 3}, {"repeat", 2, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zb::BetStrategyRecord bet = zbfix::flatBet();
        for (int col = 0; col < zb::BetStrategyRecord::kCountRows; ++col)
            for (int prev = 0; prev < zb::BetStrategyRecord::kAdvancedBets; ++prev) {
                bet.advancedTable(col, prev) = 5;
                bet.advancedTable2(col, prev) = 2;
            }
        // No rule after specials; the first round (no result yet) is taken as won.
        bet.LastHandStatus = {3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0};
        auto z = start(countingWith(folder, kProgressionBet, bet));
        round(*z, {10, 10, 10, 10}, 0);
        ASSERT_EQ(z->play.SeatBet[0], 5);
        z->setup.ProgressionRules[0][6] = z->setup.ProgressionRules[0][7] = c.pushCode == 0 ? 1 : (c.pushCode == 1 ? -1 : 2);
        for (int row = 0; row < zbg::kBetRows; ++row)
            for (int col = 0; col < zbg::kBetColumns; ++col) {
                z->setup.BetTable1[0][row][col] = 7;
                z->setup.BetTable2[0][row][col] = 3;
            }
        round(*z, {10, 10, 10, 10}, 0);
        EXPECT_EQ(z->play.SeatBet[0], c.bet);
    }
}

// ---------------------------------------------------------------------------
// Betting and playing errors at a rate: 100 rounds an hour.

TEST_F(Features, EveryFourthRoundBetsInError) {
    // 25 errors an hour: every fourth round. A flat 1 unit becomes 2.
    auto z = start(zbfix::gameR1(), [](zb::SetupPair& p) { p.sim.SeatBetErrors[1] = 25; });
    EXPECT_EQ(z->run.BetErrorEvery[0], 4);
    const int expected[8] = {1, 1, 1, 2, 1, 1, 1, 2};
    for (int k = 0; k < 8; ++k) {
        round(*z, {10, 10, 10, 8});
        EXPECT_EQ(z->play.SeatBet[0], expected[k]) << "round " << k + 1;
    }
}

TEST_F(Features, ABetOtherThanOneIsMadeOneInError) {
    auto z = start(zbfix::countingGame(1), [](zb::SetupPair& p) { p.sim.SeatBetErrors[1] = 50; });
    EXPECT_EQ(z->run.BetErrorEvery[0], 2);
    round(*z, {10, 10, 10, 8}, 30);
    EXPECT_EQ(z->play.SeatBet[0], 8);
    round(*z, {10, 10, 10, 8}, 30);
    EXPECT_EQ(z->play.SeatBet[0], 1) << "the ramp's 8 units bet as 1";
}

TEST_F(Features, EverySecondDecisionIsNotMade) {
    // 50 errors an hour: every second decision to hit a hard hand, double,
    // split or surrender is not made.
    auto z = start(zbfix::gameR1(), [](zb::SetupPair& p) { p.sim.SeatPlayErrors[1] = 50; });
    EXPECT_EQ(z->run.PlayErrorEvery[0], 2);
    // 10,2 against a ten: the first hit is made (14), the second is not.
    round(*z, {10, 10, 2, 7, 2, 10});
    EXPECT_EQ(z->play.HandCardCounts[0][0], 3);
    EXPECT_EQ(z->play.HandTotals[0][0], 14);
    // 6,5 against a 6: the double is the next decision, made; then the
    // split of 8,8 against a 6 is the one after, and is not made.
    round(*z, {6, 6, 5, 10, 10, 10});
    EXPECT_EQ(z->play.HandDoubled[0][0], -1);
    round(*z, {8, 6, 8, 10, 10});
    EXPECT_EQ(z->play.HandCardCounts[1][0], 0) << "no split";
    EXPECT_EQ(zbfix::seatTotals(*z, 0).splits, 0);
}

TEST_F(Features, WithoutPlayingErrorsTheSameHandsArePlayedByTheChart) {
    auto z = start(zbfix::gameR1());
    round(*z, {10, 10, 2, 7, 2, 10});
    EXPECT_EQ(z->play.HandCardCounts[0][0], 4);
    round(*z, {8, 6, 8, 10, 10, 10, 10});
    EXPECT_EQ(zbfix::seatTotals(*z, 0).splits, 1);
}

}  // namespace

}  // namespace round_features_cases
