// The batch tables by hand (count slots at their edges and the rows kept
// with the lowest slot, the shoe geometry of every shoe size, what each
// replay pass adds), and the one-player batch build's calls: rounds by
// QLMTop and by the block an abort stops after, tables that add up to the
// rounds played, a replay under rules that resplit aces already (its two
// passes cancel), a game without ace splits (the adjustments stay empty), a
// back-counter's rounds played and sat out, and the same game on the
// Standard build.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/testing/optimised_tree_only.h"
#include "engine/quillam/batch_state.h"
#include "engine/quillam/batch_tables.h"
#include "engine/quillam/tests/batch_support.h"
#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"

namespace batch_tables_cases {

namespace q = zbg::quillam;
using batch_support::GameOptions;
using batch_support::kLowestCountCode;
using batch_support::sumTables;
using batch_support::writeBatchGame;

// ---- By hand ----

TEST(CountSlot, EdgesOfTheTrackedRange) {
    // QLMLow 37: slots 1..35 hold count indexes 37..71, QLMHigh = 72 and
    // above go to slot 36, below 37 to slot 0.
    struct Case {
        int32_t countIndex, slot;
    };
    const Case cases[] = {{0, 0}, {36, 0}, {37, 1}, {38, 2}, {71, 35}, {72, 36}, {73, 36}, {80, 36}};
    for (const Case& c : cases) EXPECT_EQ(q::countSlot(c.countIndex, 37), c.slot) << c.countIndex;
    // The top slot's first cell is QLMTopSlotOffset.
    EXPECT_EQ(q::kDepths * q::countSlot(80, 37), 3780);
    EXPECT_EQ(q::kTopSlotOffset, 3780);
}

TEST(CountSlot, RowsFollowTheLowestSlotSet) {
    // The row a round is recorded in is read from rows kept with the lowest
    // slot: each set-up's rows, not the first one's, and the same as the
    // slot's row worked out for every count index.
    q::BatchState b;
    for (const int32_t low : {37, 0, 20, 45, 37}) {
        b.setLowestSlot(low);
        for (int32_t c = 0; c <= 80; ++c)
            ASSERT_EQ(b.rowOf(c, 100), q::kDepths * q::countSlot(c, low))
                << "lowest " << low << ", count " << c;
    }
}

TEST(ShoeGeometry, StartDepthAndCutByShoeSize) {
    struct Case {
        int32_t cards, hands, startDepth, cut;
    };
    const Case cases[] = {
        {52, 1, 26, 47},  {52, 2, 26, 44},   {52, 4, 26, 40},   {52, 7, 26, 40},   {104, 1, 52, 79},
        {156, 3, 104, 131}, {208, 1, 130, 183}, {260, 1, 182, 235}, {312, 5, 182, 287}, {364, 1, 234, 339},
        {416, 1, 260, 365},
    };
    for (const Case& c : cases) {
        const q::ShoeGeometry g = q::shoeGeometry(c.cards, c.hands);
        EXPECT_EQ(g.startDepth, c.startDepth) << c.cards << " cards, " << c.hands << " hands";
        EXPECT_EQ(g.cut, c.cut) << c.cards << " cards, " << c.hands << " hands";
    }
}

TEST(ShoeGeometry, AShoeWithCardsTakenOutOrAddedIsMeasuredFromItsOwnEnd) {
    // The start depth and the cut lie as many cards before the shoe's last
    // card as in the full shoe of as many decks: one deck of 48 or 50 cards
    // (start 26 cards from the end, cut 5 with one hand and 11 with three),
    // six Spanish decks of 288 cards or 300 (start 130, cut 25), two decks
    // and 16 cards (52 and 25), eight decks less 16 cards (156 and 51). The
    // last two are too small for the single deck's distances: the start
    // depth at the first card, the cut at the fifth.
    struct Case {
        int32_t cards, hands, startDepth, cut;
    };
    const Case cases[] = {
        {48, 1, 22, 43},  {50, 1, 24, 45},    {48, 3, 22, 37}, {288, 1, 158, 263}, {300, 2, 170, 275},
        {120, 1, 68, 95}, {400, 1, 244, 349}, {12, 1, 0, 7},   {6, 4, 0, 5},
    };
    for (const Case& c : cases) {
        const q::ShoeGeometry g = q::shoeGeometry(c.cards, c.hands);
        EXPECT_EQ(g.startDepth, c.startDepth) << c.cards << " cards, " << c.hands << " hands";
        EXPECT_EQ(g.cut, c.cut) << c.cards << " cards, " << c.hands << " hands";
    }
}

TEST(ShoeGeometry, EveryShoeSizeStaysWithinTheTables) {
    // The deepest round starts at card cut - 1: its depth index must be a
    // column of the tables, and a single deck's card depths must stay below
    // its round depths. A shoe that can hold the cut is cut within it.
    for (int32_t cards = 1; cards <= zbg::kMaxShoeCards; ++cards)
        for (int32_t hands = 1; hands <= zbg::kMaxSeats; ++hands) {
            const q::ShoeGeometry g = q::shoeGeometry(cards, hands);
            ASSERT_GE(g.startDepth, 0) << cards << " cards, " << hands << " hands";
            ASSERT_GE(g.cut, 5) << cards << " cards, " << hands << " hands";
            ASSERT_LE(g.cut - 1 - g.startDepth, q::kLastDepth) << cards << " cards, " << hands << " hands";
            if (zbg::decksOfShoe(cards) == 1) {
                ASSERT_LT(g.cut - 1 - g.startDepth, q::kRoundDepthBase)
                    << cards << " cards, " << hands << " hands";
            }
            if (cards >= 17) {
                ASSERT_LE(g.cut, cards) << cards << " cards, " << hands << " hands";
            }
        }
}

TEST(DepthIndex, FromTheStartDepthAndWithinTheTable) {
    // Eight decks: the last round before the cut (position 364) is depth 104.
    const q::ShoeGeometry eight = q::shoeGeometry(416, 1);
    EXPECT_EQ(q::depthIndex(1, eight.startDepth), 0);
    EXPECT_EQ(q::depthIndex(260, eight.startDepth), 0);
    EXPECT_EQ(q::depthIndex(261, eight.startDepth), 1);
    EXPECT_EQ(q::depthIndex(eight.cut - 1, eight.startDepth), 104);
    // A round that starts past the cut stays in the last column.
    EXPECT_EQ(q::depthIndex(eight.cut + 20, eight.startDepth), 104);
    // One deck by rounds: 30 + round, the round held to 74 (the table's
    // last column).
    EXPECT_EQ(q::roundDepthIndex(0), 30);
    EXPECT_EQ(q::roundDepthIndex(5), 35);
    EXPECT_EQ(q::roundDepthIndex(73), 103);
    EXPECT_EQ(q::roundDepthIndex(74), 104);
    EXPECT_EQ(q::roundDepthIndex(79), 104);
}

TEST(BatchTables, EachPassAddsWhereItBelongs) {
    q::BatchTables t;
    // An ordinary round, a first pass and a second pass at one cell.
    t.record(7, 15, q::Replay::None);
    t.record(7, -20, q::Replay::FirstPass);
    t.record(7, 10, q::Replay::SecondPass);
    EXPECT_EQ(t.QLMwl()[7], 15 - 20);
    EXPECT_EQ(t.QLMwlsq()[7], 225 + 400);
    EXPECT_EQ(t.QLMocc()[7], 2);
    // The game with aces resplit: the ordinary round and the second pass.
    EXPECT_EQ(t.QLMwl()[7] + t.QLMwlRSAdj()[7], 15 + 10);
    EXPECT_EQ(t.QLMwlsq()[7] + t.QLMwlsqRSAdj()[7], 225 + 100);
    EXPECT_EQ(t.QLMocc()[7] + t.QLMoccRSAdj()[7], 2);
    EXPECT_EQ(t.QLMwl()[8], 0);
    t.clear();
    EXPECT_EQ(t.QLMocc()[7], 0);
    EXPECT_EQ(t.QLMwlRSAdj()[7], 0);
}

// ---- Calls of the build ----

class OneFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new zbfix::FixtureFolder("batch_tables");
        writeBatchGame(*folder, "Batch R1", GameOptions{});
        writeBatchGame(*folder, "Batch R1 Resplit", GameOptions{6, 1000, true, true});
        writeBatchGame(*folder, "Batch R1 No Ace Splits", GameOptions{6, 1000, false, false});
        writeBatchGame(*folder, "Batch One Deck", GameOptions{1, 1000, false, true});
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static zbfix::FixtureFolder* folder;
};
zbfix::FixtureFolder* OneFolder::folder = nullptr;

TEST_F(OneFolder, QLMTopMillionsOfRoundsAndTheyAllEnterTheTables) {
    ZB_OPTIMISED_TREE_ONLY();
    auto z = folder->startRun("Batch R1", 11);
    EXPECT_EQ(z->batch.QLMLow, kLowestCountCode);
    EXPECT_EQ(z->batch.QLMHigh, kLowestCountCode + 35);
    EXPECT_EQ(z->batch.QLMBase, kLowestCountCode - 1);
    z->props.QLMTop = 1;
    z->DoSim();
    EXPECT_EQ(z->props.Rounds, 1'000'000);
    // One round a shoe: a replayed round counts once in the block, its
    // first pass in the game as set, its second in the game with resplits.
    const auto s = sumTables(*z);
    EXPECT_EQ(s.occ, 1'000'000);
    EXPECT_EQ(s.occRsa, 1'000'000);
    EXPECT_EQ(s.skipped, 0);
    // Some shoes split aces, so the two games differ.
    EXPECT_NE(s.wl, s.wlRsa);
    // A full shoe's count is 0 (index 40, slot 4) and its depth index 0.
    EXPECT_EQ(z->zQLMocc(4 * q::kDepths), 1'000'000);
    z->props.QLMTop = 2;
    z->DoSim();
    EXPECT_EQ(z->props.Rounds, 2'000'000);
    EXPECT_EQ(sumTables(*z).occ, 2'000'000) << "each call clears the tables first";
}

struct AbortCase {
    int32_t abortAtBlock;  // the yield after which Abort is set (1..16 per million)
    int32_t rounds;
};

class AbortAfterBlock : public OneFolder, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortAfterBlock, RoundsAreTheBlocksPlayed) {
    struct Yields {
        zbg::ZbG* engine;
        int32_t calls = 0, abortAt = 0;
    };
    auto z = folder->startRun("Batch R1", 12);
    Yields y{z.get(), 0, GetParam().abortAtBlock};
    z->setYieldFunction(
        [](void* context) {
            auto* y = static_cast<Yields*>(context);
            if (++y->calls == y->abortAt) y->engine->props.Abort = -1;
        },
        &y);
    z->props.QLMTop = 1;
    z->DoSim();
    EXPECT_EQ(z->props.Rounds, GetParam().rounds);
    EXPECT_EQ(y.calls, GetParam().abortAtBlock);
    EXPECT_EQ(sumTables(*z).occRsa, GetParam().rounds) << "the tables hold the rounds up to the stop";
}

// After block 3 of the first half; in block 3 of the second half.
INSTANTIATE_TEST_SUITE_P(BatchCalls, AbortAfterBlock,
                         ::testing::Values(AbortCase{3, 187'500}, AbortCase{11, 687'500}, AbortCase{1, 62'500}));

TEST_F(OneFolder, RulesThatResplitAcesReplayAlikeAndTheAdjustmentsCancel) {
    // Shoes of many rounds to the batch cut: after an ace split the rest of
    // the shoe is dealt again from the same card with the same count; with
    // the rules resplitting aces already, every replayed round plays as it
    // did, so both games are the same cell by cell.
    auto z = folder->startRun("Batch R1 Resplit", 13);
    z->props.QLMTop = 1;
    z->DoSim();
    int64_t differing = 0;
    for (int32_t i = 0; i < q::kCells; ++i)
        differing += z->zQLMwl(i) != z->zQLMwlRSA(i) || z->zQLMwlsq(i) != z->zQLMwlsqRSA(i) ||
                     z->zQLMocc(i) != z->zQLMoccRSA(i);
    EXPECT_EQ(differing, 0);
    const auto s = sumTables(*z);
    EXPECT_GE(s.occ, 1'000'000);
    // Six decks cut at 287: depth indexes 0..104 are all in use.
    for (int32_t depth : {0, 50, 104}) {
        int64_t rounds = 0;
        for (int32_t slot = 0; slot < q::kSlots; ++slot) rounds += z->zQLMocc(depth + q::kDepths * slot);
        EXPECT_GT(rounds, 0) << depth;
    }
}

TEST_F(OneFolder, WithoutAceSplitsTheAdjustmentsStayEmpty) {
    auto z = folder->startRun("Batch R1 No Ace Splits", 14);
    z->props.QLMTop = 1;
    z->DoSim();
    for (int32_t i = 0; i < q::kCells; ++i) {
        ASSERT_EQ(z->batch.tables.QLMoccRSAdj()[i], 0) << i;
        ASSERT_EQ(z->batch.tables.QLMwlRSAdj()[i], 0) << i;
        ASSERT_EQ(z->batch.tables.QLMwlsqRSAdj()[i], 0) << i;
    }
    // Every round is counted once: the blocks end on the round.
    EXPECT_EQ(sumTables(*z).occ, 1'000'000);
}

TEST_F(OneFolder, OneDeckRecordsEachRoundByCardsAndByRounds) {
    auto z = folder->startRun("Batch One Deck", 15);
    z->props.QLMTop = 1;
    z->DoSim();
    const auto s = sumTables(*z);
    EXPECT_EQ(s.occCards, s.occRounds);
    EXPECT_GE(s.occCards, 1'000'000);
    // Cut at 47 with one hand: a round starts at most at card 46, depth 20.
    for (int32_t depth = 21; depth < q::kRoundDepthBase; ++depth)
        for (int32_t slot = 0; slot < q::kSlots; ++slot)
            ASSERT_EQ(z->zQLMocc(depth + q::kDepths * slot), 0) << depth;
    // The first round of every shoe is at depth 30; the shoes are many.
    EXPECT_GT(s.occRounds0, s.occCards / 12);
    EXPECT_LT(s.occRounds0, s.occCards / 4);
}

TEST_F(OneFolder, TheGettersHoldToTheirRanges) {
    auto z = folder->startRun("Batch R1", 16);
    EXPECT_THROW(z->zQLMwl(q::kCells), std::out_of_range);
    EXPECT_THROW(z->zQLMoccRSA(-1), std::out_of_range);
    EXPECT_THROW(z->zQLMSkip(q::kSkipDepths), std::out_of_range);
    EXPECT_EQ(z->zQLMspl(5), 0);
}

// A back-counter's rounds are played or sat out, once each in the game as
// set: a shoe replayed after an ace split counts the rounds sat out in its
// first pass only, as it counts the rounds played. With the rules resplitting
// aces already the two passes are the same rounds, so the tables hold the
// block's rounds exactly, but for the shoe that ends the block (the block
// ends between replays).
TEST(BackCounting, RoundsPlayedAndSatOutAddUpToTheBlock) {
    // Six decks cut at 287 deal at most 143 rounds a shoe (a round sat out
    // deals the dealer's two cards at least).
    constexpr double kLastShoe = 143;
    // Under rules that split aces once, a second pass holds a round more or
    // fewer now and then (a resplit takes cards).
    constexpr double kPassesApart = 50;
    zbfix::FixtureFolder folder("batch_back_counting");
    for (const bool resplitAces : {true, false}) {
        SCOPED_TRACE(resplitAces ? "aces resplit" : "aces split once");
        batch_support::writeBackCountingGame(folder, "Back Counter", 1, resplitAces);
        auto z = folder.startRun("Back Counter", 17);
        struct Stop {
            zbg::ZbG* engine;
        } stop{z.get()};
        z->setYieldFunction([](void* c) { static_cast<Stop*>(c)->engine->props.Abort = -1; }, &stop);
        z->props.QLMTop = 1;
        z->DoSim();
        ASSERT_EQ(z->props.Rounds, 62'500);
        const auto s = sumTables(*z);
        ASSERT_GT(s.skipped, 10'000) << "the player sits most rounds out";
        ASSERT_GT(s.occ, 1'000);
        const double apart = resplitAces ? 0 : kPassesApart;
        EXPECT_GE(s.occ + s.skipped, 62'500 - apart);
        EXPECT_LE(s.occ + s.skipped, 62'500 + kLastShoe + apart);
    }
}

// The same game, seed and flat bet on the Standard build, cut where the
// batch cuts (one round a shoe) and without ace splits, plays the same
// rounds: its totals are the batch tables' sums.
TEST_F(OneFolder, TheStandardBuildPlaysTheSameRounds) {
    ZB_OPTIMISED_TREE_ONLY();
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.NoSplitAcesChar = 1;
    pair.sim.QmLowestCountCode = kLowestCountCode;
    pair.seat.SetupName = pair.seat.SetupTitle = "Both Builds";
    ASSERT_EQ(zb::prepareSetupForSave(pair), "");
    folder->writeSetup("Both Builds", pair);

    struct Totals {
        double money = 0, squares = 0, rounds = 0;
    };
    auto play = [&](const std::string& build) {
        zb::EngineObject& object = zb::platform::engineByName(build);
        zb::IZbG& e = *object.engine;
        object.testSeam->seedForTest(99);
        e.put_Path(folder->enginePath());
        e.Init();
        e.put_SDOn(-1);
        e.put_QLMTop(1);
        std::string name = "Both Builds";
        e.NewSim(name);
        e.DoSim();
        Totals t;
        if (build == "zbgo1a") {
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
    const Totals standard = play("zbgo1a");
    const Totals batch = play("zbgo2a");
    EXPECT_EQ(standard.rounds, 1'000'000);
    EXPECT_EQ(batch.rounds, standard.rounds);
    EXPECT_EQ(batch.money, standard.money);
    EXPECT_EQ(batch.squares, standard.squares);
}

// The second build of the one-player batch library, from the same sources,
// plays the same game and seed into the same tables.
TEST_F(OneFolder, TheSecondBuildPlaysAlike) {
    auto tables = [&](const std::string& build) {
        zb::EngineObject& object = zb::platform::engineByName(build);
        zb::IZbG& e = *object.engine;
        object.testSeam->seedForTest(97);
        e.put_Path(folder->enginePath());
        e.Init();
        e.put_QLMTop(1);
        std::string name = "Batch R1";
        e.NewSim(name);
        e.put_Abort(0);
        struct Stop {
            zb::IZbG* e;
        } stop{&e};
        object.host->setYieldFunction([](void* c) { static_cast<Stop*>(c)->e->put_Abort(-1); }, &stop);
        e.DoSim();  // one block
        object.host->setYieldFunction(nullptr, nullptr);
        std::vector<int32_t> cells;
        for (int32_t i = 0; i < q::kCells; ++i) {
            cells.push_back(e.zQLMwl(i));
            cells.push_back(e.zQLMwlRSA(i));
            cells.push_back(e.zQLMoccRSA(i));
        }
        return cells;
    };
    const auto first = tables("zbgo2a");
    EXPECT_EQ(tables("zbgo6a"), first);
    int64_t rounds = 0;
    for (std::size_t i = 2; i < first.size(); i += 3) rounds += first[i];
    EXPECT_EQ(rounds, 62'500);
}

// ---- Shoes with cards taken out ----

// A batch game of one hand (game R1, aces never split so that no shoe is
// replayed) from a shoe of `contents` (Ace to ten-value), dealt to the
// batch's cut.
void writeShoeGame(const zbfix::FixtureFolder& folder, const std::string& name,
                   const std::array<int16_t, 10>& contents) {
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.ShoeContents = contents;
    pair.sim.BonusFlags[23] = -1;  // "Use modified shoe"
    pair.sim.RoundsPerShoe = 1000;
    pair.sim.NoSplitAcesChar = 1;
    pair.sim.QmLowestCountCode = kLowestCountCode;
    pair.seat.SetupName = pair.seat.SetupTitle = name;
    ASSERT_EQ(zb::prepareSetupForSave(pair), "");
    folder.writeSetup(name, pair);
}

int32_t shoeCards(const std::array<int16_t, 10>& contents) {
    int32_t cards = 0;
    for (int16_t count : contents)
        cards += count;
    return cards;
}

struct ShoeCase {
    const char* name;
    std::array<int16_t, 10> contents;
};

// One block (62,500 rounds) of `build` on the set-up; the engine is left
// as the block ended.
zb::IZbG& playOneBlock(const zbfix::FixtureFolder& folder, const std::string& build, const std::string& setup,
                       uint64_t seed) {
    zb::EngineObject& object = zb::platform::engineByName(build);
    zb::IZbG& e = *object.engine;
    object.testSeam->seedForTest(seed);
    e.put_Path(folder.enginePath());
    e.Init();
    e.put_QLMTop(1);
    std::string name = setup;
    e.NewSim(name);
    e.put_Abort(0);
    struct Stop {
        zb::IZbG* e;
    } stop{&e};
    object.host->setYieldFunction([](void* c) { static_cast<Stop*>(c)->e->put_Abort(-1); }, &stop);
    e.DoSim();
    object.host->setYieldFunction(nullptr, nullptr);
    return e;
}

// One deck with tens taken out: the batch cuts it 5 cards from its end (one
// hand), so a shoe lasts as many rounds as on the Standard build with the
// set-up's cut card at that place, some eight.
TEST(ShoesWithCardsTakenOut, OneDeckDealsAsManyRoundsAShoeAsTheSimulationBuild) {
    zbfix::FixtureFolder folder("batch_one_deck_taken_out");
    const ShoeCase cases[] = {
        {"Spanish deck, 48 cards", {4, 4, 4, 4, 4, 4, 4, 4, 4, 12}},
        {"two tens out, 50 cards", {4, 4, 4, 4, 4, 4, 4, 4, 4, 14}},
    };
    for (const ShoeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t cards = shoeCards(c.contents);
        const int32_t cut = cards - 5;
        writeShoeGame(folder, "Batch Deck", c.contents);
        zb::IZbG& batch = playOneBlock(folder, "zbgo2a", "Batch Deck", 41);
        ASSERT_EQ(batch.get_Rounds(), 62'500);
        const double batchRoundsAShoe = 62'500.0 / batch.get_xnumshuffle();

        zb::SetupPair pair = zbfix::gameR1();
        pair.sim.ShoeContents = c.contents;
        pair.sim.BonusFlags[23] = -1;
        pair.sim.PenetrationMode = 0;  // the cut card alone
        pair.sim.ShufflePointCards = static_cast<int16_t>(cards - cut + 1);
        pair.sim.NoSplitAcesChar = 1;
        pair.seat.SetupName = pair.seat.SetupTitle = "Simulation Deck";
        ASSERT_EQ(zb::prepareSetupForSave(pair), "");
        folder.writeSetup("Simulation Deck", pair);
        zb::IZbG& simulation = playOneBlock(folder, "zbgo1a", "Simulation Deck", 42);
        ASSERT_EQ(simulation.get_Rounds(), 62'500);
        const double simulationRoundsAShoe = 62'500.0 / simulation.get_xnumshuffle();

        EXPECT_GT(simulationRoundsAShoe, 6);
        EXPECT_NEAR(batchRoundsAShoe, simulationRoundsAShoe, 0.02 * simulationRoundsAShoe);
    }
}

// Six decks, standard and Spanish: round starts lie evenly over the cards
// dealt before the cut, so the rounds beyond the start depth S (depth
// columns 1 to 104) are (cut - 1 - S) / (cut - 1) of all, 104 / 286 of a
// standard shoe (S 182, cut 287) and 104 / 262 of a Spanish one (S 158,
// cut 263), and every one of those columns holds rounds.
TEST(ShoesWithCardsTakenOut, SixDecksSpreadOverTheDepthColumnsAsAStandardShoe) {
    zbfix::FixtureFolder folder("batch_six_decks_taken_out");
    struct SpreadCase {
        ShoeCase shoe;
        double beyondStartDepth;
    };
    const SpreadCase cases[] = {
        {{"six standard decks, 312 cards", {24, 24, 24, 24, 24, 24, 24, 24, 24, 96}}, 104.0 / 286.0},
        {{"six Spanish decks, 288 cards", {24, 24, 24, 24, 24, 24, 24, 24, 24, 72}}, 104.0 / 262.0},
    };
    for (const SpreadCase& c : cases) {
        SCOPED_TRACE(c.shoe.name);
        writeShoeGame(folder, "Batch Shoe", c.shoe.contents);
        auto z = folder.startRun("Batch Shoe", 43);
        z->props.QLMTop = 1;
        z->DoSim();
        const std::vector<int64_t> rounds = batch_support::roundsByDepth(*z);
        double all = 0, beyond = 0;
        for (int32_t depth = 0; depth < q::kDepths; ++depth) {
            const auto atDepth = static_cast<double>(rounds[static_cast<std::size_t>(depth)]);
            all += atDepth;
            if (depth > 0) {
                beyond += atDepth;
                EXPECT_GT(atDepth, 0) << "depth " << depth;
            }
        }
        EXPECT_EQ(all, 1'000'000);
        EXPECT_NEAR(beyond / all, c.beyondStartDepth, 0.01);
    }
}

}  // namespace batch_tables_cases
