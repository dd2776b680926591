// The several-seat batch build's calls: rounds by QLMTop, the early stop
// after a half whose rounds from the start depth pass half the call, the
// block an abort stops after, the seats of players with several hands, the
// player's second hand (recorded once a round, at seat 1 with both hands'
// results when it plays), a replay under rules that resplit aces already
// (its two passes cancel, every seat's counts restored), a back-counter's
// rounds played and sat out, and the same game and seed on the
// Multi-Tracking build.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "common/records/play_strategy_record.h"

#include "common/testing/optimised_tree_only.h"
#include "engine/quillam/batch_tables.h"
#include "engine/quillam/several_seat/tests/seat_support.h"
#include "engine/quillam/tests/batch_support.h"
#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"

namespace several_seat_cases {

namespace q = zbg::quillam;
using batch_support::sumTables;
using seat_support::SeatGame;
using seat_support::writeSeatGame;

class SeatFolder : public ::testing::Test {
protected:
    void SetUp() override { folder = std::make_unique<zbfix::FixtureFolder>("several_seat_batch"); }
    std::unique_ptr<zbg::ZbG> start(const SeatGame& game, std::uint64_t seed) {
        writeSeatGame(*folder, "Seats", game);
        return folder->startRun("Seats", seed);
    }
    std::unique_ptr<zbfix::FixtureFolder> folder;
};

TEST_F(SeatFolder, QLMTopMillionsOfRoundsAndTheyAllEnterTheTables) {
    ZB_OPTIMISED_TREE_ONLY();
    auto z = start(SeatGame{1}, 21);
    EXPECT_EQ(z->batch.QLMLow, batch_support::kLowestCountCode);
    z->props.QLMTop = 1;
    z->DoSimM();
    EXPECT_EQ(z->props.Rounds, 1'000'000);
    // One round a shoe: each round is recorded once for the player, a
    // replayed round in the game as set by its first pass and in the
    // game with resplits by its second; a full shoe's count (index 40, slot
    // 4) at depth index 0.
    const auto s = sumTables(*z);
    EXPECT_EQ(s.occ, 1'000'000);
    EXPECT_EQ(s.occRsa, 1'000'000);
    EXPECT_EQ(z->zQLMocc(4 * q::kDepths), 1'000'000);
    EXPECT_NE(s.wl, s.wlRsa) << "some shoes split aces";
    EXPECT_EQ(z->batch.geometry.cut, 287) << "six decks are cut at the batch's cut";
}

TEST_F(SeatFolder, ACallStopsAfterTheHalfWhoseStartDepthRoundsPassHalfTheCall) {
    // Every round starts a fresh shoe (depth index 0): with QLMTop 2, after
    // half 1 500,000 such rounds, after half 2 1,000,000 (not more than
    // half of 2,000,000), after half 3 1,500,000: the call stops there.
    auto z = start(SeatGame{1}, 22);
    z->props.QLMTop = 2;
    // The search for the lowest count worth playing runs after the early
    // stop: every round is at count index 40, where the player loses over
    // 1,500,000 rounds (the game's edge, -0.41 %, is some 4 standard errors);
    // no row wins, so it finds none.
    z->props.FindBot = 1;
    z->DoSimM();
    EXPECT_EQ(z->props.Rounds, 1'500'000);
    EXPECT_EQ(sumTables(*z).occRsa, 1'500'000);
    EXPECT_GE(z->stats.zxsttccntRounds_[40], 1'500'000);
    EXPECT_LT(z->batch.startDepthWin[40], 0);
    EXPECT_EQ(z->props.FindBot, -23);
}

struct AbortCase {
    int32_t abortAtBlock;  // the yield after which Abort is set
    int32_t rounds;
};

class SeatAbort : public SeatFolder, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(SeatAbort, RoundsAreTheBlocksPlayed) {
    struct Yields {
        zbg::ZbG* engine;
        int32_t calls = 0, abortAt = 0;
    };
    auto z = start(SeatGame{2}, 23);
    Yields y{z.get(), 0, GetParam().abortAtBlock};
    z->setYieldFunction(
        [](void* context) {
            auto* y = static_cast<Yields*>(context);
            if (++y->calls == y->abortAt) y->engine->props.Abort = -1;
        },
        &y);
    z->props.QLMTop = 1;
    z->DoSimM();
    EXPECT_EQ(z->props.Rounds, GetParam().rounds);
    EXPECT_EQ(sumTables(*z).occRsa, GetParam().rounds) << "the tables hold the rounds up to the stop";
}

// After block 3 of the first half; in block 3 of the second half.
INSTANTIATE_TEST_SUITE_P(BatchCalls, SeatAbort, ::testing::Values(AbortCase{3, 187'500}, AbortCase{11, 687'500}));

TEST_F(SeatFolder, PlayersOfTwoOneAndThreeHandsSitAtSixSeats) {
    zb::SetupPair pair = zbfix::gameR1Seats(3);
    pair.seat.SeatHands[0] = 2;
    pair.seat.SeatHands[1] = 1;
    pair.seat.SeatHands[2] = 3;
    pair.sim.QmLowestCountCode = batch_support::kLowestCountCode;
    pair.seat.SetupName = pair.seat.SetupTitle = "Six Seats";
    ASSERT_EQ(zb::prepareSetupForSave(pair), "");
    folder->writeSetup("Six Seats", pair);
    auto z = folder->startRun("Six Seats", 24);
    ASSERT_EQ(z->setup.SeatCount, 6);
    const int32_t player[] = {0, 0, 1, 2, 2, 2};
    const bool further[] = {false, true, false, false, true, true};
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(z->setup.SeatPlayer[s], player[s]) << s;
        EXPECT_EQ(z->setup.SecondBox[s] != 0, further[s]) << s;
    }
    // One deck: the cut moves with the hands at the table (six: 40).
    EXPECT_EQ(q::shoeGeometry(52, z->setup.SeatCount).cut, 40);
}

// Insurance by the tens count is taken against three times the shoe's own
// tens, also in a shoe of another composition.
TEST_F(SeatFolder, TheTensCountInsuresAgainstThreeTimesTheShoesTens) {
    for (const int16_t tens : {int16_t{96}, int16_t{120}}) {
        zb::SetupPair pair = zbfix::gameR1Seats(1);
        pair.sim.ShoeContents[9] = tens;
        pair.sim.BonusFlags[23] = -1;  // the shoe is not the standard one
        pair.sim.QmLowestCountCode = batch_support::kLowestCountCode;
        pair.seat.SetupName = pair.seat.SetupTitle = "Tens";
        ASSERT_EQ(zb::prepareSetupForSave(pair), "");
        folder->writeSetup("Tens", pair);
        auto z = folder->startRun("Tens", 29);
        EXPECT_EQ(z->setup.NonAceCards, 3 * tens);
    }
}

// The player's second hand by the batch's betting strategy. Without ace
// splits no shoe is replayed, so the recorded results are the seats'
// results as the round statistics count them.
struct SecondHandCase {
    int16_t mode, count;
    int32_t threshold;  // as the set-up reads it
    bool twoHands;      // the chart counts nothing: every round is at count index 40
};

class SecondHand : public SeatFolder, public ::testing::WithParamInterface<SecondHandCase> {};

TEST_P(SecondHand, RecordedOnceARoundWithBothHandsWhenTheSecondPlays) {
    const SecondHandCase& c = GetParam();
    SeatGame game{1};
    game.playerHands = 2;
    game.splitAces = false;
    game.twoHandsMode = c.mode;
    game.twoHandsCount = c.count;
    auto z = start(game, 25);
    EXPECT_EQ(z->batch.secondHand.mode, c.mode);
    EXPECT_EQ(z->batch.secondHand.threshold, c.threshold);
    EXPECT_EQ(z->batch.secondHand.count, c.count);
    z->props.QLMTop = 1;
    auto y = [](void* context) { static_cast<zbg::ZbG*>(context)->props.Abort = -1; };
    z->setYieldFunction(y, z.get());  // one block is enough
    z->DoSimM();
    ASSERT_EQ(z->props.Rounds, 62'500);
    const auto s = sumTables(*z);
    const zbfix::SeatTotals first = zbfix::seatTotals(*z, 0), second = zbfix::seatTotals(*z, 1);
    EXPECT_EQ(s.occ, 62'500) << "one record a round";
    EXPECT_EQ(first.rounds, 62'500);
    EXPECT_EQ(second.handsPlayed > 0, c.twoHands);
    EXPECT_EQ(s.wl, static_cast<double>(first.moneyTenths + (c.twoHands ? second.moneyTenths : 0)));
    EXPECT_EQ(s.wl, s.wlRsa);
}

INSTANTIATE_TEST_SUITE_P(BatchBet, SecondHand,
                         ::testing::Values(SecondHandCase{0, 3, 99, false}, SecondHandCase{1, 3, -99, true},
                                           SecondHandCase{2, 0, 0, true}, SecondHandCase{2, 1, 1, false}));

TEST_F(SeatFolder, RulesThatResplitAcesReplayAlikeAndTheAdjustmentsCancel) {
    // Shoes dealt to the batch cut: after the first ace split the rest of
    // the shoe is dealt again from the same card with every seat's counts as
    // they were; with the rules resplitting aces already, every replayed
    // round plays as it did, so both games are the same cell by cell.
    SeatGame game{3, 1000, true, true};
    auto z = start(game, 26);
    z->props.QLMTop = 1;
    z->DoSimM();
    int64_t differing = 0;
    for (int32_t i = 0; i < q::kCells; ++i)
        differing += z->zQLMwl(i) != z->zQLMwlRSA(i) || z->zQLMwlsq(i) != z->zQLMwlsqRSA(i) ||
                     z->zQLMocc(i) != z->zQLMoccRSA(i);
    EXPECT_EQ(differing, 0);
    EXPECT_GE(sumTables(*z).occ, 1'000'000);
}

// A back-counter's rounds are played or sat out, once each in the game as
// set: a shoe replayed after an ace split counts the rounds sat out in its
// first pass only, as it counts the rounds played (see the one-player
// build's test). One seat, rules that resplit aces: the tables hold the
// block's rounds, but for the shoe that ends the block.
TEST_F(SeatFolder, ABackCountersRoundsPlayedAndSatOutAddUpToTheBlock) {
    constexpr double kLastShoe = 143;
    batch_support::writeBackCountingGame(*folder, "Back Counter", 1, true);
    auto z = folder->startRun("Back Counter", 27);
    struct Stop {
        zbg::ZbG* engine;
    } stop{z.get()};
    z->setYieldFunction([](void* c) { static_cast<Stop*>(c)->engine->props.Abort = -1; }, &stop);
    z->props.QLMTop = 1;
    z->DoSimM();
    ASSERT_EQ(z->props.Rounds, 62'500);
    const auto s = sumTables(*z);
    ASSERT_GT(s.skipped, 10'000) << "the player sits most rounds out";
    ASSERT_GT(s.occ, 1'000);
    EXPECT_GE(s.occ + s.skipped, 62'500);
    EXPECT_LE(s.occ + s.skipped, 62'500 + kLastShoe);
}

// The same game, seed and flat bet on the Multi-Tracking build, one round a
// shoe and without ace splits, plays the same rounds (two blocks of each):
// its seat 0's totals are the batch tables' sums.
TEST_F(SeatFolder, TheMultiTrackingBuildPlaysTheSameRounds) {
    SeatGame game{3};
    game.splitAces = false;
    writeSeatGame(*folder, "Both Builds", game);
    struct Totals {
        double money = 0, squares = 0, rounds = 0;
    };
    auto play = [&](const std::string& build) {
        zb::EngineObject& object = zb::platform::engineByName(build);
        zb::IZbG& e = *object.engine;
        object.testSeam->seedForTest(98);
        e.put_Path(folder->enginePath());
        e.Init();
        e.put_SDOn(-1);
        e.put_QLMTop(1);
        std::string name = "Both Builds";
        e.NewSim(name);
        struct Stop {
            zb::IZbG* e;
            int yields = 0;
        } stop{&e};
        object.host->setYieldFunction(
            [](void* c) {
                auto* s = static_cast<Stop*>(c);
                if (++s->yields == 2) s->e->put_Abort(-1);
            },
            &stop);
        e.DoSimM();
        object.host->setYieldFunction(nullptr, nullptr);
        Totals t;
        if (build == "zbgo3a") {
            for (int tc = 0; tc <= 80; ++tc) {
                t.money += e.zxsttccnttwl(tc);
                t.squares += e.zxsttccntsqn(tc);
                t.rounds += e.zxsttccntRounds(tc);
            }
        } else {
            for (int32_t i = 0; i < q::kCells; ++i) {
                t.money += e.zQLMwl(i);
                t.squares += e.zQLMwlsq(i);
                t.rounds += e.zQLMocc(i);
            }
        }
        return t;
    };
    const Totals multi = play("zbgo3a");
    const Totals batch = play("zbgo7a");
    EXPECT_EQ(multi.rounds, 125'000);
    EXPECT_EQ(batch.rounds, multi.rounds);
    EXPECT_EQ(batch.money, multi.money);
    EXPECT_EQ(batch.squares, multi.squares);
}

// Half counts on the several-seat build: a running-count strategy kept in
// half points moves the count slots half way towards count index 39; a
// player counting Hi-Lo in half points spreads to a second hand at twice
// the record's count.
TEST_F(SeatFolder, ARunningCountStrategyInHalfPointsMovesTheSlots) {
    constexpr int kHalvesStrategy = 42;
    zb::PlayStrategyRecord halves = zbfix::hiLoStrategy();
    halves.TrueCountDivisor = 2;
    halves.HalfPoints = -1;
    zb::SavePlayerRecord(folder->path(), kHalvesStrategy, halves, zb::PlayStrategyExtension());
    for (const auto& [lowest, slot] : {std::pair{35, 38}, std::pair{36, 38}}) {
        zb::SetupPair pair = zbfix::gameR1Seats(2);
        pair.seat.SeatPlayNumber[0] = kHalvesStrategy;
        pair.sim.QmLowestCountCode = static_cast<int16_t>(lowest);
        pair.seat.SetupName = pair.seat.SetupTitle = "Halves";
        ASSERT_EQ(zb::prepareSetupForSave(pair), "");
        folder->writeSetup("Halves", pair);
        auto z = folder->startRun("Halves", 27);
        EXPECT_EQ(z->props.HalfCounts, "Z");
        EXPECT_EQ(z->batch.QLMLow, slot) << lowest;
        EXPECT_EQ(z->batch.QLMHigh, slot + 35) << lowest;
        EXPECT_EQ(z->batch.QLMBase, slot - 1) << lowest;
    }
}

TEST_F(SeatFolder, InHalfCountsTheSecondHandComesAtTwiceTheCount) {
    for (const auto& [mode, threshold] : {std::pair{int16_t{2}, 6}, std::pair{int16_t{1}, -99}}) {
        zb::SetupPair pair = zbfix::countingGame(1);
        pair.sim.SimulatorType = 1;
        pair.sim.MassiveData = 0;
        pair.sim.QmLowestCountCode = batch_support::kLowestCountCode;
        pair.seat.SeatHands[0] = 2;
        pair.seat.SeatBetNumber[0] = seat_support::kBatchBet;
        pair.seat.SetupName = pair.seat.SetupTitle = "Counting";
        ASSERT_EQ(zb::prepareSetupForSave(pair), "");
        folder->writeSetup("Counting", pair);
        zb::BetStrategyRecord bet = zbfix::flatBet();
        bet.BetTwoHandsMode = mode;
        bet.BetTwoHandsCount = 3;
        zb::writeBetStrategy(folder->path(), seat_support::kBatchBet, bet);
        auto z = folder->startRun("Counting", 28);
        // Hi-Lo, floored, starting at 0: half counts, the lowest count 37
        // becomes 33.
        EXPECT_EQ(z->props.HalfCounts, "Y");
        EXPECT_EQ(z->batch.QLMLow, 33);
        z->props.QLMTop = 1;
        z->setYieldFunction([](void* c) { static_cast<zbg::ZbG*>(c)->props.Abort = -1; }, z.get());
        z->DoSimM();
        EXPECT_EQ(z->batch.secondHand.threshold, threshold) << mode;
        z->DoSimM();
        EXPECT_EQ(z->batch.secondHand.threshold, threshold) << "the next call keeps it";
    }
}

}  // namespace several_seat_cases
