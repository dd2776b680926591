// Bets of the Multi-Tracking engine: the row of the bet table by count, the
// largest bet, several hands of one player, the first bet of a shoe, the
// last round before the shuffle, betting errors, back-counting and the Big
// Player.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/class/zbg.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

using Rules = std::function<void(zb::SetupPair&)>;
using Pokes = std::function<void(zbg::ZbG&)>;

// Units a seat bet in the chunk (its initial bets).
int64_t unitsBet(zbg::ZbG& z, int seat) {
    int64_t units = 0;
    for (int tc = 0; tc <= 80; ++tc)
        units += z.zxsttccnttubI(tc + 81 * seat);
    return units;
}

// Every cell of seat `seat`'s bet tables at a previous bet gives row + 1 units.
void betByRow(zbg::ZbG& z, int seat) {
    for (int last = 0; last < zbg::kBetRows; ++last)
        for (int row = 0; row < zbg::kBetColumns; ++row) {
            z.setup.BetTable1[seat][last][row] = static_cast<int16_t>(row % 22 + 1);
            z.setup.BetTable2[seat][last][row] = static_cast<int16_t>(row % 22 + 1);
        }
}

void betOf(zbg::ZbG& z, int seat, int16_t bet) {
    for (auto& row : z.setup.BetTable1[seat])
        for (auto& cell : row)
            cell = bet;
    for (auto& row : z.setup.BetTable2[seat])
        for (auto& cell : row)
            cell = bet;
}

class MultiBets : public ::testing::Test {
protected:
    zbfix::FixtureFolder folder{"multi_bets"};

    // One round from the given cards; `hands` of the first player.
    std::unique_ptr<zbg::ZbG> play(const std::string& cards, const Pokes& pokes, int startCount = 0,
                                   int players = 1, int hands = 1, const Rules& rules = {}) {
        zb::SetupPair pair = zbfix::gameR1Seats(players);
        pair.seat.SeatHands[0] = static_cast<int16_t>(hands);
        if (rules) rules(pair);
        pair = zbfix::withDebugCards(std::move(pair), cards);
        pair.sim.DebugStartCount = static_cast<int16_t>(startCount);
        folder.writeSetup("bets", pair);
        auto z = folder.startRun("bets", 7);
        if (pokes) pokes(*z);
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, 1);
        return z;
    }

    // A whole chunk of a set-up changed by `rules` and `pokes`.
    std::unique_ptr<zbg::ZbG> chunk(zb::SetupPair pair, const Pokes& pokes, std::uint64_t seed = 21) {
        folder.writeSetup("chunk", pair);
        auto z = folder.startRun("chunk", seed);
        if (pokes) pokes(*z);
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, 1'000'000);
        return z;
    }
};

// The chart counts nothing: a seat's true count is its debug running count
// over the six decks of a fresh shoe. Row 0 holds every count below the
// pivot (0), row 1 the pivot, row 21 every count from 20 above it.
TEST_F(MultiBets, TheRowFollowsTheCount) {
    const struct {
        int startCount;
        int bet;
    } cases[] = {{-6, 1}, {0, 2}, {6, 3}, {114, 21}, {120, 22}};
    for (const auto& c : cases) {
        auto z = play(
            "10,10,7,7", [](zbg::ZbG& g) { betByRow(g, 0); }, c.startCount);
        EXPECT_EQ(unitsBet(*z, 0), c.bet) << "true count " << c.startCount / 6;
    }
}

TEST_F(MultiBets, ALargerBetIsPlayedAsTheLargest) {
    auto z = play("10,10,7,7", [](zbg::ZbG& g) { betOf(g, 0, 250); });
    EXPECT_EQ(unitsBet(*z, 0), 200);
    EXPECT_EQ(z->run.BetRow[0], 200);
}

// 2005: three hands of a player with three seats, 5 units on the first and
// 5 + k x 2 on the k-th further seat; the next bet is read at the total, 15.
TEST_F(MultiBets, AMultiHandBetPlaysThePlayersFurtherSeats) {
    auto z = play(
        "10,10,10,10,7,7,7,7",
        [](zbg::ZbG& g) {
            betOf(g, 0, 2005);
            g.setup.MultiHandIncrement[0][0] = 2;
        },
        0, 1, 3);
    ASSERT_EQ(z->setup.SeatCount, 3);
    EXPECT_EQ(unitsBet(*z, 0), 5);
    EXPECT_EQ(unitsBet(*z, 1), 7);
    EXPECT_EQ(unitsBet(*z, 2), 9);
    EXPECT_EQ(z->run.BetRow[0], 15);
    // Every seat's 17 pushes the dealer's 17; each seat holds one hand, and
    // only the player's first seat counts the round.
    for (int s = 0; s < 3; ++s) {
        const auto t = zbfix::seatTotals(*z, s);
        EXPECT_EQ(t.handsPlayed, 1) << s;
        EXPECT_EQ(t.rounds, s == 0 ? 1 : 0) << s;
    }
}

// Extra hands go only to the player's own seats: a player with one seat
// betting three hands plays one, and the next player's seat its own bet.
TEST_F(MultiBets, ExtraHandsNeverReachAnotherPlayer) {
    auto z = play(
        "10,10,10,7,7,7", [](zbg::ZbG& g) { betOf(g, 0, 2005); }, 0, 2, 1);
    EXPECT_EQ(unitsBet(*z, 0), 5);
    EXPECT_EQ(unitsBet(*z, 1), 1);
}

TEST_F(MultiBets, TheFirstBetOfAShoe) {
    auto z = play(
        "10,10,10,7,7,7",
        [](zbg::ZbG& g) {
            g.setup.EntryBet[0] = 1005;
            betOf(g, 0, 3);
        },
        0, 1, 2);
    EXPECT_EQ(unitsBet(*z, 0), 5);
    EXPECT_EQ(unitsBet(*z, 1), 5);
}

TEST_F(MultiBets, TheLastRoundBeforeTheShuffleReadsItsOwnRow) {
    auto z = play("10,10,7,7", [](zbg::ZbG& g) {
        betOf(g, 0, 3);
        for (auto& cell : g.setup.BetTable2[0][199])
            cell = 7;
        g.setup.LastRoundOn[0] = -1;
        g.setup.LastRoundCards[0] = 400;
    });
    EXPECT_EQ(unitsBet(*z, 0), 7);
}

// 100 rounds an hour and 10 betting errors an hour: every tenth round the
// one-unit bet becomes two.
TEST_F(MultiBets, EveryTenthBetIsAnError) {
    zb::SetupPair pair = zbfix::gameR1Seats(1);
    pair.sim.RoundsPerHour = 100;
    pair.sim.SeatBetErrors[1] = 10;
    auto z = chunk(pair, {});
    EXPECT_EQ(z->run.BetErrorEvery[0], 10);
    EXPECT_EQ(unitsBet(*z, 0), 1'100'000);
}

// A Hi-Lo seat that enters at a true count of +2 and leaves, to wait again,
// at +1 or below: it holds a hand only at +2 or more and sits out every
// other round.
TEST_F(MultiBets, ABackCounterPlaysOnlyAtItsCount) {
    auto z = chunk(zbfix::countingGame(1), [](zbg::ZbG& g) {
        g.setup.WongStart[0] = -1;
        g.setup.AfterExitState[0] = -1;
        // The rows of every depth level (one per 52 cards) of seat 0.
        for (int level = 0; level < zbg::kBetBlocks; ++level) {
            const int row = zbg::kWongRowStride * level;
            g.setup.WongEntryRule[row] = 4;
            g.setup.WongEntryLevel[row] = 2;
            g.setup.WongExitRule[row] = 4;
            g.setup.WongExitLevel[row] = 1;
        }
    });
    int64_t played = 0, below = 0, rounds = 0;
    for (int tc = 0; tc <= 80; ++tc) {
        played += z->zxsttccntocc(tc);
        rounds += z->zxsttccntRounds(tc);
        if (tc < 42) below += z->zxsttccntocc(tc);
    }
    EXPECT_EQ(below, 0);
    EXPECT_GT(played, 10'000);
    EXPECT_EQ(rounds, 1'000'000);
    EXPECT_EQ(played + z->zxhndskptot1(0), rounds);
    EXPECT_GT(z->zMiscPots(11), 0) << "shoes in which the back-counter entered";
}

// A waiting seat leaves the shoe at -2 or below: the table starts a new
// shoe, and the rounds it spends away count as played.
TEST_F(MultiBets, ABackCounterLeavesTheShoe) {
    auto z = chunk(zbfix::countingGame(1), [](zbg::ZbG& g) {
        g.setup.WongStart[0] = -1;
        g.setup.WongEntryRule[0] = 4;
        g.setup.WongEntryLevel[0] = 2;
        g.setup.WongLeaveLevel[0] = -2;
        g.setup.TableSearchRounds[0] = 5;
    });
    int64_t dealt = 0;
    for (int tc = 0; tc <= 80; ++tc)
        dealt += z->zxsttccntRounds(tc);
    const int64_t left = z->zMiscPots(13);
    EXPECT_GT(left, 1000);
    // Every shoe left costs 5 rounds of the block; a block's last round may
    // take it past its 62,500 rounds by up to 4.
    EXPECT_GE(dealt + 5 * left, 1'000'000);
    EXPECT_LE(dealt + 5 * left, 1'000'000 + 16 * 4);
    EXPECT_EQ(z->zxhndskptot1(0) - 5 * left + zbfix::seatTotals(*z, 0).handsPlayed, dealt);
}

// A seat that leaves every fresh shoe at once, with no rounds away, no
// longer holds the chunk up.
TEST_F(MultiBets, ASeatLeavingEveryShoeLetsTheChunkEnd) {
    auto z = chunk(zbfix::countingGame(1), [](zbg::ZbG& g) {
        g.setup.WongStart[0] = -1;
        g.setup.WongEntryRule[0] = 4;
        g.setup.WongEntryLevel[0] = 2;
        g.setup.WongLeaveLevel[0] = 90;
        g.setup.TableSearchRounds[0] = 0;
    });
    int64_t played = 0;
    for (int tc = 0; tc <= 80; ++tc)
        played += z->zxsttccntocc(tc);
    EXPECT_EQ(played, 0);
}

// A seat without a bet is dealt no cards: the up card is the card after
// the first cards of the seats that bet.
TEST_F(MultiBets, ASeatWithoutABetTakesNoCards) {
    auto z = play(
        "10,7,9,10",
        [](zbg::ZbG& g) {
            g.setup.WongStart[0] = -1;
            g.run.WongState[0] = -1;
            g.setup.WongEntryRule[0] = 0;
        },
        0, 2);
    EXPECT_EQ(zbfix::seatTotals(*z, 0).handsPlayed, 0);
    EXPECT_EQ(z->zxhndskptot1(0), 1);
    EXPECT_EQ(zbfix::seatTotals(*z, 1).moneyTenths, 10) << "19 against 17";
}

// The Big Player (the last player) with a table over the whole shoe: called
// in and arriving at once when its count is always reached, never when it
// is never reached.
TEST_F(MultiBets, TheBigPlayerComesAtItsCount) {
    for (const bool always : {true, false}) {
        zb::SetupPair pair = zbfix::countingGame(2);
        pair.sim.SimulatorType = 1;
        pair.sim.TeamPlayOn = -1;
        pair.sim.BpRows = 1;
        pair.sim.BpTableValues[0] = 8.0f;  // eight decks remaining: the whole shoe
        pair.sim.BpTableCounts[0] = static_cast<int16_t>(always ? -40 : 40);
        pair.sim.BpTableCodes[0] = -40;
        pair.sim.BpEntryRounds = {100, 0, 0, 0, 0};
        auto z = chunk(pair, {});
        int64_t bigPlayer = 0, other = 0;
        for (int tc = 0; tc <= 80; ++tc) {
            bigPlayer += z->zxsttccntocc(tc + 81);
            other += z->zxsttccntocc(tc);
        }
        EXPECT_EQ(other, 1'000'000) << always;
        if (always) {
            EXPECT_GT(bigPlayer, 900'000);
        } else {
            EXPECT_EQ(bigPlayer, 0);
        }
    }
}

// Positions the Big Player table does not cover never call him in.
TEST_F(MultiBets, TheBigPlayerTableLeavesUncoveredPositionsNever) {
    zb::SetupPair pair = zbfix::countingGame(2);
    pair.sim.SimulatorType = 1;
    pair.sim.TeamPlayOn = -1;
    pair.sim.BpRows = 1;
    pair.sim.BpTableValues[0] = 2.0f;  // from two decks remaining
    pair.sim.BpTableCounts[0] = 3;
    pair.sim.BpTableCodes[0] = 1;
    folder.writeSetup("bp", pair);
    auto z = folder.startRun("bp", 3);
    // 104 cards left at position 209 of a 312-card shoe: the row begins.
    EXPECT_EQ(z->run.BpCountByPosition[209], 43);
    EXPECT_EQ(z->run.BpCodeByPosition[312], 41);
    EXPECT_GT(z->run.BpCountByPosition[208], 80);
    EXPECT_GT(z->run.BpCountByPosition[1], 80);
}

}  // namespace
