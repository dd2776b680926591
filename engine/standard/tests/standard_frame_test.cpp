// The frame of a Standard chunk: the call's blocks and its end, the abort,
// the cut card and the shuffle test, the players cycling block by block, the
// unseen cards, and the shuffle itself. Nothing here depends on the results
// of the rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/standard/round/count.h"
#include "engine/standard/round/frame.h"
#include "engine/standard/round/variant.h"
#include "engine/standard/standard.h"
#include "engine/standard/table/table.h"
#include "engine/standard/tests/support/frame_support.h"

namespace {

namespace st = zbg::standard;
using General = st::RoundVersion<true, false, false>;

class StandardFrame : public ::testing::Test {
protected:
    std::unique_ptr<zbg::ZbG> engine = zbstd::makeEngine(5);
    zbg::ZbG& g = *engine;

    void SetUp() override {
        g.setup.PenetrationMode = 0;
        g.setup.CutBase = 260;
        g.setup.MaxShoeRounds = 1000;
    }

    // Calls `visit(block number 1..16)` at every yield of the next call.
    template <class Visit>
    void onYield(Visit& visit) {
        g.setYieldFunction([](void* context) { (*static_cast<Visit*>(context))(); }, &visit);
    }
};

TEST_F(StandardFrame, AFreshRunShufflesFirstWithoutCountingAnOverrun) {
    st::CallFrame call;
    st::TableFrame table;
    st::beginCall(g, call);
    ASSERT_EQ(g.run.NextCard, 10000);
    st::playRound<General>(g, call, table);
    EXPECT_EQ(g.props.xnumshuffle, 1);
    EXPECT_EQ(g.stats.zMiscPots_[10], 0);
    EXPECT_EQ(g.play.ShoeRound, 0);
    EXPECT_EQ(g.play.CutCard, 260);
}

TEST_F(StandardFrame, ADealPastTheShoesEndCountsAsAnOverrun) {
    const struct {
        int32_t nextCard;
        int32_t overruns;
    } cases[] = {{zbstd::kSixDecks + 2, 1}, {zbstd::kSixDecks + 1, 0}, {10000, 0}, {100, 0}};
    for (const auto& c : cases) {
        st::CallFrame call;
        g.stats.zMiscPots_[10] = 0;
        g.run.NextCard = c.nextCard;
        st::shuffle(g, call);
        EXPECT_EQ(g.stats.zMiscPots_[10], c.overruns) << c.nextCard;
    }
}

TEST_F(StandardFrame, SixteenBlocksMakeAChunk) {
    int yields = 0;
    auto count = [&] { ++yields; };
    onYield(count);
    g.props.DoCC = 0;
    g.DoSim();
    EXPECT_EQ(yields, 16);
    EXPECT_EQ(g.props.Rounds, 1'000'000);
    EXPECT_EQ(g.props.DoCC, -1);
    EXPECT_EQ(g.play.ChunkCount, 1);
    g.DoSim();
    EXPECT_EQ(g.play.ChunkCount, 2);
}

// An abort during block 5 of the second half: 13 blocks played, and the
// chunk's session figures are not closed (a closed chunk would add its
// sessions into the running counts).
TEST_F(StandardFrame, AnAbortEndsTheCallAfterItsBlock) {
    g.setup.SimSetup.SessionDataOn = -1;
    g.setup.SimSetup.SessionMinLength = 1'000'000'000;
    g.setup.SimSetup.SessionMaxLength = 1'000'000'000;
    g.run.SessionTarget = 1'000'000'000;
    g.run.Bankroll[0] = g.run.SessionBankroll = 1000;
    int yields = 0;
    auto abortAt13 = [&] {
        g.stats.zSessWon_[0] = 1;
        if (++yields == 13) g.props.Abort = -1;
    };
    onYield(abortAt13);
    g.DoSim();
    EXPECT_EQ(g.props.Rounds, 812'500);
    EXPECT_EQ(g.sessions.SessionCounts[0], 0);
    // The same call without the abort closes its sessions.
    g.props.Abort = 0;
    yields = -100;
    g.DoSim();
    EXPECT_EQ(g.props.Rounds, 1'000'000);
    EXPECT_EQ(g.sessions.SessionCounts[0], 1);
}

TEST_F(StandardFrame, FixedRoundsShuffleEveryFewRounds) {
    g.setup.PenetrationMode = 1;
    g.setup.CutBase = zbstd::kSixDecks + 1;
    g.setup.MaxShoeRounds = 5;
    g.DoSim();
    EXPECT_EQ(g.props.xnumshuffle, 200'000);
    g.DoSim();
    EXPECT_EQ(g.props.xnumshuffle, 200'000) << "per call";
}

// Three to five players, the set-up's seat 5: the count cycles block by
// block and goes on from where the last call left it.
TEST_F(StandardFrame, ThePlayersCycleBlockByBlock) {
    zbstd::seatPlayers(g, 5, 5);
    g.standard.PlayersMin = 3;
    g.setup.SimSetup.YourSeat = 5;
    struct Table {
        int32_t players, seat, hole, size;
    };
    std::vector<Table> seen;
    auto record = [&] {
        const auto& s = g.standard;
        seen.push_back({s.Players, s.TrackedSeat, s.DealOffsetHole, s.DealSize});
    };
    onYield(record);
    g.DoSim();
    g.DoSim();
    ASSERT_EQ(seen.size(), 32u);
    const Table expected[] = {{3, 3, 7, 8}, {4, 4, 9, 10}, {5, 5, 11, 12}, {3, 3, 7, 8}};
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(seen[b].players, expected[b].players) << "block " << b + 1;
        EXPECT_EQ(seen[b].seat, expected[b].seat) << "block " << b + 1;
        EXPECT_EQ(seen[b].hole, expected[b].hole) << "block " << b + 1;
        EXPECT_EQ(seen[b].size, expected[b].size) << "block " << b + 1;
    }
    EXPECT_EQ(seen[15].players, 3) << "the first call ends on 3";
    EXPECT_EQ(seen[16].players, 4) << "the second goes on with 4";
    EXPECT_EQ(seen[16].seat, 4);
}

TEST_F(StandardFrame, RoundsAndPlayersGiveTheRoundsOfAShoe) {
    g.setup.PenetrationMode = 1;
    g.setup.SeatSetup.PlayersPlusRoundsOn = -1;
    zbstd::seatPlayers(g, 4, 1);
    st::CallFrame call;
    const struct {
        int16_t value;
        int32_t rounds;
    } cases[] = {{6, 2}, {3, 1}, {10, 6}};
    for (const auto& c : cases) {
        g.setup.SeatSetup.PlayersPlusRounds = c.value;
        st::startBlock(g, call, 1, 2);
        EXPECT_EQ(g.setup.MaxShoeRounds, c.rounds) << c.value;
    }
}

// 312 cards, 78 behind the cut card, varied by 10 cards: 235 +- 10, drawn
// once per block, and every shoe of the block is cut there.
TEST_F(StandardFrame, TheVariableCutCardMovesOncePerBlock) {
    g.setup.PenetrationMode = 2;
    g.setup.SimSetup.ShufflePointCards = 78;
    g.setup.SimSetup.PenetrationVariation = 10;
    st::CallFrame call;
    std::array<int, 21> seen{};
    for (int block = 0; block < 1000; ++block) {
        st::startBlock(g, call, 1, 2 + block % 2);
        const int32_t cut = g.setup.CutBase;
        ASSERT_GE(cut, 225);
        ASSERT_LE(cut, 245);
        ++seen[static_cast<std::size_t>(cut - 225)];
        for (int shoe = 0; shoe < 3; ++shoe) {
            g.run.NextCard = 300;
            st::shuffle(g, call);
            ASSERT_EQ(g.play.CutCard, cut);
        }
    }
    // Every value of the range comes up (each has a chance of about 1 in 20).
    for (int k = 0; k <= 20; ++k)
        EXPECT_GT(seen[static_cast<std::size_t>(k)], 0) << 225 + k;
}

TEST_F(StandardFrame, TheVariableCutCardStaysInsideTheShoe) {
    g.setup.PenetrationMode = 2;
    g.setup.SimSetup.ShufflePointCards = 2;
    g.setup.SimSetup.PenetrationVariation = 1000;
    st::CallFrame call;
    for (int block = 0; block < 200; ++block) {
        st::startBlock(g, call, 1, 2);
        ASSERT_GE(g.setup.CutBase, 5);
        ASSERT_LE(g.setup.CutBase, zbstd::kSixDecks - 1);
    }
}

TEST_F(StandardFrame, TheCardsUnseenWhenThePlayerDecides) {
    zbstd::seatPlayers(g, 5, 3);
    st::CallFrame call;
    const struct {
        int32_t seenBasis, faceDown, noHole, unseen;
    } cases[] = {{-1, -1, 0, 5}, {-1, -1, -1, 4}, {-1, 0, 0, 1}, {-1, 0, -1, 0}, {0, -1, 0, 0}};
    for (const auto& c : cases) {
        g.setup.SeenBasisCards[0] = c.seenBasis;
        g.setup.CardsFaceDown = c.faceDown;
        g.run.NoHoleCard = c.noHole;
        st::startBlock(g, call, 1, 2);
        EXPECT_EQ(g.play.UnseenCards[0], c.unseen) << c.seenBasis << " " << c.faceDown << " " << c.noHole;
    }
}

// The random positions are drawn again in blocks 1 and 4 of each half only.
TEST_F(StandardFrame, TheRandomPositionsAreRefilledInBlocksOneAndFour) {
    st::CallFrame call;
    for (int block = 1; block <= 8; ++block) {
        g.rng.RandomTable[1] = -7;
        st::startBlock(g, call, 2, block);
        EXPECT_EQ(g.rng.RandomTable[1] != -7, block == 1 || block == 4) << block;
    }
}

TEST_F(StandardFrame, AShuffleMixesTheShoeAndStartsTheCountsAgain) {
    g.setup.BurnCards = 3;
    g.setup.BurnSeen = -1;
    g.run.InitialCount[0] = -2;
    g.play.RunCount[0] = 99;
    g.play.ShoeRound = 7;
    g.play.ForceShuffle = -1;
    g.run.NextCard = 200;
    st::CallFrame call;
    st::shuffle(g, call);
    std::array<int, 11> count{};
    for (int p = 1; p <= zbstd::kSixDecks; ++p)
        ++count[static_cast<std::size_t>(g.setup.ShoeValues[p])];
    for (int v = 1; v <= 9; ++v)
        EXPECT_EQ(count[static_cast<std::size_t>(v)], 24) << v;
    EXPECT_EQ(count[10], 96);
    bool moved = false;
    for (int p = 2; p <= zbstd::kSixDecks; ++p)
        moved = moved || g.setup.ShoeValues[p] < g.setup.ShoeValues[p - 1];
    EXPECT_TRUE(moved) << "the shoe is no longer in value order";
    // Positions behind the shoe repeat its front, to the end of the arrays.
    for (int p = zbstd::kSixDecks + 1; p <= 470; ++p) {
        ASSERT_EQ(g.setup.ShoeValues[p], g.setup.ShoeValues[p - zbstd::kSixDecks]) << p;
        ASSERT_EQ(g.setup.ShoeCards[p], g.setup.ShoeCards[p - zbstd::kSixDecks]) << p;
    }
    EXPECT_EQ(g.run.NextCard, 4);
    EXPECT_EQ(g.play.ShoeRound, -1);
    EXPECT_EQ(g.play.ForceShuffle, 0);
    EXPECT_TRUE(call.firstBetOfShoe);
    int32_t burned = 68;
    for (int p = 1; p <= 3; ++p)
        burned += g.run.CountValues[0][g.setup.ShoeValues[p]];
    EXPECT_EQ(g.play.RunCount[0], burned);
}

// Every order of a small shoe comes up about equally often.
TEST_F(StandardFrame, EveryOrderOfTheShoeIsEquallyLikely) {
    g.setup.ShoeSize = 4;
    zbstd::stackShoe(g, 1, {1, 2, 3, 4});
    std::array<int, 256> orders{};
    constexpr int kShuffles = 24000;
    st::CallFrame call;
    for (int i = 0; i < kShuffles; ++i) {
        g.run.NextCard = 3;
        st::shuffle(g, call);
        int key = 0;
        for (int p = 1; p <= 4; ++p)
            key = key * 4 + g.setup.ShoeValues[p] - 1;
        ++orders[static_cast<std::size_t>(key)];
    }
    int distinct = 0;
    for (int n : orders)
        if (n > 0) {
            ++distinct;
            // 1000 expected; 5 standard deviations (about 31 each).
            EXPECT_NEAR(n, 1000, 160);
        }
    EXPECT_EQ(distinct, 24);
}

// The shoe-level markers go into the pots at the next shuffle.
TEST_F(StandardFrame, TheShoesMarkersAreCountedAtTheShuffle) {
    st::CallFrame call;
    call.playedInShoe = call.leftOnCountExit = call.leftOnLeave = true;
    g.run.NextCard = 100;
    st::shuffle(g, call);
    EXPECT_EQ(g.stats.zMiscPots_[11], 1);
    EXPECT_EQ(g.stats.zMiscPots_[12], 1);
    EXPECT_EQ(g.stats.zMiscPots_[13], 1);
    EXPECT_FALSE(call.playedInShoe || call.leftOnCountExit || call.leftOnLeave);
    st::shuffle(g, call);
    EXPECT_EQ(g.stats.zMiscPots_[11], 1);
}

// The per-round subtractions come after the bet (before the count's reset
// after the bet, which then wipes them) or at the end of the round (after
// it). No card is worth a point here, so only the simple counts move the
// count.
TEST_F(StandardFrame, TheSimpleCountsSubtractionsComeAtTheirMoment) {
    zbstd::seatPlayers(g, 3, 2);
    for (int v = 0; v <= 10; ++v)
        g.run.CountValues[0][v] = g.standard.SavedCardValues[v] = 0;
    g.standard.EasyCountOn = -1;
    auto& sim = g.setup.SimSetup;
    sim.SimpleCountOptions[st::kEasyResetAfterBet] = -1;
    sim.SimpleCountOptions[st::kEasySubtractPlayers] = -1;
    st::CallFrame call;
    st::TableFrame table;
    st::beginCall(g, call);
    g.run.NextCard = 100;
    g.play.CutCard = 260;
    g.play.ShoeRound = 0;
    g.play.RunCount[0] = 75;
    st::playRound<General>(g, call, table);
    EXPECT_EQ(g.play.RunCount[0], 70) << "after the bet: subtracted, then reset";
    sim.SimpleCountWhen = 1;
    g.play.RunCount[0] = 75;
    st::playRound<General>(g, call, table);
    EXPECT_EQ(g.play.RunCount[0], 67) << "at the end of the round: reset, then subtracted";
}

TEST(StandardShuffleDue, ByModeRoundsCutAndForce) {
    auto engine = zbstd::makeEngine();
    zbg::ZbG& g = *engine;
    const struct {
        int32_t mode, roundNext, roundsPerShoe, nextCard, cut, force;
        bool due;
    } cases[] = {
        {0, 5, 1000, 100, 260, 0, false}, {0, 5, 1000, 260, 260, 0, true},  {1, 8, 8, 100, 313, 0, true},
        {3, 8, 8, 100, 260, 0, false},    {3, 5, 8, 270, 260, 0, false},    {3, 8, 8, 270, 260, 0, true},
        {3, 5, 8, 100, 260, -1, true},    {3, 5, 8, 313, 260, 0, true},     {4, 8, 8, 100, 260, 0, true},
        {4, 5, 8, 270, 260, 0, true},     {2, 5, 1000, 259, 260, 0, false}, {0, 5, 1000, 100, 260, -1, true},
        {1, 4, 8, 312, 313, 0, false},    {1, 4, 8, 313, 313, 0, true},
    };
    for (const auto& c : cases) {
        g.setup.PenetrationMode = c.mode;
        g.play.ShoeRound = c.roundNext - 1;
        g.setup.MaxShoeRounds = c.roundsPerShoe;
        g.run.NextCard = c.nextCard;
        g.play.CutCard = c.cut;
        g.play.ForceShuffle = c.force;
        EXPECT_EQ(st::shuffleDue(g), c.due) << "mode " << c.mode << ", round " << c.roundNext << "/"
                                            << c.roundsPerShoe << ", card " << c.nextCard << "/" << c.cut;
    }
}

}  // namespace
