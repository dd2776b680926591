// Rounds played from given cards: each debug call plays exactly one round,
// whose result is worked out by hand and checked in the statistics tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/class/zbg.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

using Totals = zbfix::SeatTotals;
Totals totalsOf(zbg::ZbG& z, int seat) { return zbfix::seatTotals(z, seat); }

class RoundFromCards : public ::testing::Test {
protected:
    zbfix::FixtureFolder folder{"round_hand"};

    // Plays one debug round of `pair` with `cards` and returns the engine.
    std::unique_ptr<zbg::ZbG> play(zb::SetupPair pair, const std::string& cards) {
        folder.writeSetup("debug", zbfix::withDebugCards(std::move(pair), cards));
        auto z = folder.startRun("debug", 5);
        z->DoSimM();
        return z;
    }
};

// Card order: seat's first card, up card, seat's second card, hole card,
// then the cards drawn in order. One seat, one unit, 3 to 2, dealer stands
// on soft 17 and peeks, doubling on any two cards and after splits.
struct HandCase {
    const char* name;
    const char* cards;
    int64_t money;   // tenths of a unit
    int64_t units;   // half-units bet
    int64_t wins, pushes, splits, doubles, naturals;
};

const HandCase kCases[] = {
    {"natural against a 9 pays 3 to 2", "1,9,10,7", 15, 2, 1, 0, 0, 0, 1},
    {"17 against a 6 that draws to 21 loses", "10,6,7,10,5", -10, 2, 0, 0, 0, 0, 0},
    {"doubled 11 wins two bets", "6,6,5,10,10,10", 20, 4, 1, 0, 0, 1, 0},
    {"split 8s both win", "8,6,8,10,10,10,10", 20, 4, 2, 0, 1, 0, 0},
    {"peeked dealer natural takes one bet", "10,1,9,10", -10, 2, 0, 0, 0, 0, 0},
    {"16 against a ten hits and busts", "10,10,6,7,10", -10, 2, 0, 0, 0, 0, 0},
    {"18 against 18 pushes", "10,10,8,8", 0, 2, 0, 1, 0, 0, 0},
    {"soft 17 doubled against a 5 wins", "1,5,6,10,10,10", 20, 4, 1, 0, 0, 1, 0},
    {"split aces take one card each", "1,6,1,10,10,9,10", 20, 4, 2, 0, 1, 0, 0},
    {"A,A + A counts 12 and loses; A,9 pushes a 20", "1,10,1,10,1,9", -10, 4, 0, 1, 1, 0, 0},
};

TEST_F(RoundFromCards, HandWorkedRounds) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto z = play(zbfix::gameR1(), c.cards);
        EXPECT_EQ(z->props.Rounds, 1);
        EXPECT_EQ(z->props.Abort, -1);
        const Totals t = totalsOf(*z, 0);
        EXPECT_EQ(t.moneyTenths, c.money);
        EXPECT_EQ(t.units, c.units);
        EXPECT_EQ(t.wins, c.wins);
        EXPECT_EQ(t.pushes, c.pushes);
        EXPECT_EQ(t.splits, c.splits);
        EXPECT_EQ(t.doubles, c.doubles);
        EXPECT_EQ(t.naturals, c.naturals);
        EXPECT_EQ(t.handsPlayed, 1);
        EXPECT_EQ(t.rounds, 1);
    }
}

TEST_F(RoundFromCards, EveryDebugCallPlaysOneRound) {
    folder.writeSetup("debug", zbfix::withDebugCards(zbfix::gameR1(), "1,9,10,7"));
    auto z = folder.startRun("debug", 5);
    for (int call = 0; call < 3; ++call) {
        z->props.Abort = 0;
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, 1);
        EXPECT_EQ(z->props.Abort, -1);
        EXPECT_EQ(totalsOf(*z, 0).moneyTenths, 15);
    }
}

// The true count of a round is read at the table's card index of the
// round's next card less one: index 0 for the first card of a shoe (whose
// entry is worked out for the whole shoe), index c for the card at position
// c + 1, and the copies beyond the shoe for cards dealt past its end. Here
// the first round of a shoe finds +5 at index 0 and -5 at index 1, and bets
// the ramp's 8 units for +5.
TEST_F(RoundFromCards, TheTrueCountIsReadAtTheIndexOfTheNextCardLessOne) {
    folder.writeSetup("debug", zbfix::withDebugCards(zbfix::countingGame(1), "10,10,8,8"));
    auto z = folder.startRun("debug", 5);
    ASSERT_EQ(z->setup.BurnCards, 0);
    for (auto& byCount : z->setup.TrueCountTable[0]) {
        byCount[0] = 45;
        byCount[1] = 35;
    }
    z->DoSimM();
    ASSERT_EQ(z->props.Rounds, 1);
    EXPECT_EQ(z->play.RoundCount[0], 45);
    EXPECT_EQ(z->zxsttccntRounds(45), 1);
    EXPECT_EQ(z->play.SeatBet[0], zbfix::rampBetUnits(5));
}

// Cards a seat that counts the cards it has seen has not seen at decision
// time: 1 (the hole card), or with the first cards dealt face down two for
// every seat before it, less the one of its own; one fewer without a hole
// card. The first seat sees no fewer than none.
struct UnseenCase {
    const char* name;
    uint8_t faceDown, noHole;
    int32_t unseen[3];
};

const UnseenCase kUnseen[] = {
    {"cards face up", 0, 0, {1, 1, 1}},
    {"no hole card", 0, 1, {0, 0, 0}},
    {"first cards face down", 1, 0, {0, 1, 3}},
    {"face down, no hole card", 1, 1, {0, 0, 2}},
};

TEST_F(RoundFromCards, UnseenCardsOfEachSeatAtDecisionTime) {
    for (const auto& c : kUnseen) {
        SCOPED_TRACE(c.name);
        zb::SetupPair pair = zbfix::countingGame(3);
        pair.sim.FaceDownChar = c.faceDown;
        pair.sim.NoHoleCardChar = c.noHole;
        auto z = play(pair, "10,10,10,7,8,8,8,9");
        ASSERT_EQ(z->props.Rounds, 1);
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(z->play.UnseenCards[s], c.unseen[s]) << "seat " << s;
    }
}

}  // namespace
