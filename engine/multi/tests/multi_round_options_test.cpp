// Options of the Multi-Tracking round from given cards: the last-hand rule
// of the next bet, a fixed bonus, the loss rebate on lost bets and burned
// cards the dealer shows (black ones with their colour values). Results
// worked out by hand from the cards (order as in multi_round_rules_test.cpp).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/class/zbg.h"
#include "engine/tests/fixtures/fixtures.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace multi_round_options_cases {


namespace {

using Rules = std::function<void(zb::SetupPair&)>;

int cellOf(int seat, int up, int slot) {
    return seat * 1800 + (up - 1) * 30 + slot;
}

void betOf(zbg::ZbG& z, int seat, int16_t bet) {
    for (auto& row : z.setup.BetTable1[seat])
        for (auto& cell : row)
            cell = bet;
    for (auto& row : z.setup.BetTable2[seat])
        for (auto& cell : row)
            cell = bet;
}

int64_t unitsBet(zbg::ZbG& z, int seat) {
    int64_t units = 0;
    for (int tc = 0; tc <= 80; ++tc)
        units += z.zxsttccnttubI(tc + 81 * seat);
    return units;
}

class MultiOptions : public ::testing::Test {
protected:
    zbfix::FixtureFolder folder{"multi_options"};

    std::unique_ptr<zbg::ZbG> start(int seats, const std::string& cards, const Rules& rules = {}) {
        zb::SetupPair pair = zbfix::gameR1Seats(seats);
        if (rules) rules(pair);
        pair = zbfix::withDebugCards(std::move(pair), cards);
        folder.writeSetup("options", pair);
        return folder.startRun("options", 7);
    }
};

// The bet after a double follows the seat's rule for a double: repeat the
// last bet. Each call plays one round of the cards; the second call goes on
// in the same shoe.
TEST_F(MultiOptions, TheBetAfterADoubleRepeatsTheLastBet) {
    for (const bool repeat : {true, false}) {
        auto z = start(1, "5,6,6,10,10,10,10,10,7,7");
        betOf(*z, 0, 3);
        z->DoSimM();
        ASSERT_EQ(zbfix::seatTotals(*z, 0).doubles, 1) << "11 against a 6 doubles";
        betOf(*z, 0, 5);
        if (repeat) {
            z->setup.ProgressionOn[0] = -1;
            z->setup.ProgressionRules[0][2] = z->setup.ProgressionRules[0][3] = 2;  // a double: repeat the last bet
        }
        z->props.Abort = 0;
        z->DoSimM();
        EXPECT_EQ(unitsBet(*z, 0), repeat ? 3 : 5) << repeat;
    }
}

// A 777 bonus of three bets on top of a winning 21.
TEST_F(MultiOptions, AFixedBonusIsPaidOnTheFirstHand) {
    auto z = start(1, "7,8,7,10,7", [](zb::SetupPair& p) {
        p.sim.BonusFlags[10] = -1;
        p.sim.BonusPayoffs[10] = 30;
        p.sim.BonusPayoffsScaled = -1;
    });
    z->DoSimM();
    EXPECT_EQ(zbfix::seatTotals(*z, 0).moneyTenths, 10 + 30);
    EXPECT_EQ(z->zxBonusN3(0), 1);
}

// A dealer natural found after play ends the round as the peek would have
// ended it at the seat's two cards: 7,7 v 10 (an ace in the hole) hits a 7,
// a 777 that the bonus would pay, and loses one bet with no bonus, under an
// ace-only peek, no peek, and without a hole card under Original Bets Only.
TEST_F(MultiOptions, NoFixedBonusOnAHandPlayedAgainstANaturalFoundAfterPlay) {
    const struct {
        const char* name;
        int peek;
        bool noHoleCard;
    } settings[] = {{"peeks under an ace only", 2, false}, {"never peeks", 0, false}, {"no hole card", 0, true}};
    for (const auto& c : settings) {
        SCOPED_TRACE(c.name);
        auto z = start(1, c.noHoleCard ? "7,10,7,7,1" : "7,10,7,1,7", [&](zb::SetupPair& p) {
            p.sim.BonusFlags[10] = -1;
            p.sim.BonusPayoffs[10] = 30;
            p.sim.BonusPayoffsScaled = -1;
            p.sim.PeekChar = static_cast<uint8_t>(c.peek);
            if (c.noHoleCard) {
                p.sim.NoHoleCardChar = 1;
                p.sim.NoHoleCardLoss = 2;
            }
        });
        z->DoSimM();
        EXPECT_EQ(zbfix::seatTotals(*z, 0).moneyTenths, -10);
        EXPECT_EQ(z->zxBonusN3(0), 0);
    }
}

// A tenth of every lost bet comes back: the getters of the bet and result
// totals take it off the units bet and add it to the result.
TEST_F(MultiOptions, TheRebateOnLostBets) {
    auto z = start(1, "10,10,7,8", [](zb::SetupPair& p) {
        p.sim.RebateOptions[0] = -1;
        p.sim.RebateOptions[1] = 2;  // on lost bets
        p.sim.RebatePercent = 10;
    });
    z->DoSimM();
    EXPECT_EQ(z->setup.RebatePerHand, -1);
    EXPECT_EQ(z->zxsttccnttwl(40), -9);
    EXPECT_EQ(z->zxsttccnttubI(40), 1);
    // A push takes nothing back.
    z = start(1, "10,10,7,7", [](zb::SetupPair& p) {
        p.sim.RebateOptions[0] = -1;
        p.sim.RebateOptions[1] = 2;
        p.sim.RebatePercent = 10;
    });
    z->DoSimM();
    EXPECT_EQ(z->zxsttccnttwl(40), 0);
}

// Three burned fives the dealer shows are in every seat's running count
// from the shuffle on: seat 2 (Hi-Lo) sees +3 from them, the up card -1,
// seat 1's 10,7 -1 and its own 10,6 0, and stands on 16 at a running count
// of +1 or more; without the burned cards shown it hits.
TEST_F(MultiOptions, BurnedCardsShownAreCounted) {
    for (const bool shown : {true, false}) {
        auto z = start(2, shown ? "10,10,10,7,6,7" : "10,10,10,7,6,7,5", [&](zb::SetupPair& p) {
            p.sim.BonusFlags[23] = -1;
            p.sim.ShoeContents = {0, 0, 0, 0, 312, 0, 0, 0, 0, 0};
            p.sim.BurnCards = 3;
            p.sim.BurnSeenChar = shown ? 1 : 0;
        });
        for (int v = 2; v <= 6; ++v)
            z->run.CountValues[1][v] = 1;
        z->run.CountValues[1][1] = z->run.CountValues[1][10] = -1;
        z->run.HardStandCells[cellOf(1, 10, 16)] = 25041;
        z->DoSimM();
        EXPECT_EQ(zbfix::seatTotals(*z, 1).moneyTenths, shown ? -10 : 10) << shown;
    }
}

// Burned cards the dealer shows are counted with the colour values of the
// black ones (identities above 26): seat 1 counts a black five 1 and a red
// one 0, so its running count at the shoe's first round is the number of
// black fives among the twenty burned.
TEST_F(MultiOptions, BurnedBlackCardsCountTheirColourValues) {
    auto z = start(2, "10,10,10,7,6,7", [](zb::SetupPair& p) {
        p.sim.ShoeContents = {0, 0, 0, 0, 312, 0, 0, 0, 0, 0};
        p.sim.BurnCards = 20;
        p.sim.BurnSeenChar = 1;
    });
    for (auto& values : {&z->run.CountValues[1], &z->run.ColourValues[1]})
        for (auto& v : *values)
            v = 0;
    z->run.ColourValues[1][5] = 1;
    z->DoSimM();
    ASSERT_EQ(z->props.Rounds, 1);
    int32_t black = 0;
    for (int p = 1; p <= 20; ++p) {
        ASSERT_EQ(z->setup.ShoeValues[p], 5);
        black += z->setup.ShoeCards[p] > 26;
    }
    ASSERT_GT(black, 0);
    EXPECT_EQ(z->play.RoundStartCount[1] - 70, black);
}

}  // namespace

}  // namespace multi_round_options_cases
