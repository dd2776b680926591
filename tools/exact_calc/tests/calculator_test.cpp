// The calculator against figures known apart from it: the exact expectation
// of game R1 played with the chart the round loop is checked against, the
// dealer's chances by a plain recursion, and plays every published basic
// strategy for the rules agrees on.
#include "tools/exact_calc/calculator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/tests/fixtures/fixtures.h"
#include "tools/exact_calc/strategy_cells.h"
#include "tools/exact_calc/tests/plain_dealer.h"

using namespace zb::calc;

namespace {

// Game R1: six decks, the dealer stands on soft 17 and peeks, doubles on any
// two cards and after splits, splits to four hands, one card to each split
// ace, Blackjack pays 3 to 2.
Rules gameR1() {
    return Rules{};
}

// -0.406466351905 % of a bet, from an exact analysis of game R1 with the chart.
constexpr double kGameR1ChartExpectation = -0.00406466351905;

// A shoe made rich or poor keeps its size and carries, per deck, the Hi-Lo
// running count asked for (counted here card by card against a full shoe).
TEST(Shoe, MadeToAHiLoTrueCount) {
    const std::pair<int, int> cases[] = {{6, 0}, {6, 4}, {6, -6}, {6, 8}, {1, 2}, {1, -4}, {2, 5}};
    for (const auto& [decks, t] : cases) {
        const Shoe full = Shoe::standard(decks);
        const Shoe shoe = Shoe::atHiLoCount(decks, t);
        int size = 0, running = 0;
        for (int v = 1; v <= 10; ++v) {
            const int out = full.count[static_cast<std::size_t>(v)] - shoe.count[static_cast<std::size_t>(v)];
            const int tag = v >= 2 && v <= 6 ? 1 : (v == 1 || v == 10 ? -1 : 0);
            running += tag * out;  // the count of the cards taken out, less those put in
            size += shoe.count[static_cast<std::size_t>(v)];
        }
        EXPECT_EQ(size, full.total) << decks << " decks at " << t;
        EXPECT_EQ(shoe.total, full.total);
        EXPECT_EQ(running, decks * t / 2 * 2) << decks << " decks at " << t;  // whole swaps of two points
    }
    EXPECT_THROW(Shoe::atHiLoCount(1, 50), std::invalid_argument);  // more low cards than a deck holds
}

TEST(Dealer, OutcomesOfAFullSixDeckShoeSumToOne) {
    for (bool h17 : {false, true}) {
        Rules r;
        r.hitsSoft17 = h17;
        Calculator calc(r);
        for (int up = 1; up <= 10; ++up)
            EXPECT_NEAR(calc.dealerOutcomes(up).sum(), 1.0, 1e-13) << up << " " << h17;
    }
}

TEST(Dealer, NaturalsAreTheHoleCardsChance) {
    // Six decks less the up card: 96 tens of 311 cards under an ace, 24
    // aces under a ten.
    Calculator calc(gameR1());
    EXPECT_NEAR(calc.dealerOutcomes(kAce).natural(), 96.0 / 311.0, 1e-15);
    EXPECT_NEAR(calc.dealerOutcomes(kTen).natural(), 24.0 / 311.0, 1e-15);
    EXPECT_EQ(calc.dealerOutcomes(6).natural(), 0.0);
}

TEST(Dealer, OutcomesAgreeWithAPlainRecursion) {
    // One deck less a few cards, so that every value is depleted differently.
    Shoe shoe = Shoe::standard(1);
    for (int v : {10, 10, 5, 1, 9, 7})
        shoe.remove(v);
    for (bool h17 : {false, true})
        for (int up = 1; up <= 10; ++up) {
            Shoe left = shoe;
            left.remove(up);
            DealerDraws draws(up, h17);
            const DealerProbabilities d = draws.outcomes(left);
            std::array<int, 11> counts = left.count;
            std::array<double, 23> plain{};
            reference::dealerFinals(counts, up, up == kAce, 1, h17, up, 1.0, plain);
            for (int t = 17; t <= 21; ++t)
                EXPECT_NEAR(d[kDealer17 + t - 17], plain[static_cast<std::size_t>(t)], 1e-14);
            EXPECT_NEAR(d[kDealerBust], plain[22], 1e-14) << up;
            EXPECT_NEAR(d.natural(), plain[0], 1e-14) << up;
        }
}

TEST(Expectation, GameR1WithTheChartIsTheExactFigure) {
    Calculator calc(gameR1());
    const double ev = calc.expectation(tablesFor(zbfix::chartStrategy(), gameR1()));
    // Far inside the 0.0005 % the figure is to be met by.
    EXPECT_NEAR(ev, kGameR1ChartExpectation, 1e-10);
}

// Early surrender is worth half a bet more than late surrender on every hand
// surrendered where the hole card makes a natural. Game R1 with the chart,
// surrendering hard 16 (10,6 and 9,7; not 8,8) against a ten and against an
// ace: the rounds dealt 10,6 or 9,7 against a ten with an ace in the hole, or
// against an ace with a ten in the hole, counted here from six decks' cards
// (player, up card, player, hole card).
TEST(Expectation, EarlySurrenderGainsHalfABetWhereTheHoleCardMakesANatural) {
    PlayTables tables = tablesFor(zbfix::chartStrategy(), gameR1());
    for (const int up : {1, 10}) tables[up].surrender[16] = true;
    constexpr double kCards = 312.0 * 311 * 310 * 309;
    // Against a ten: 10,6 (the up card a second ten), 9,7; then the ace.
    const double underTen = 2 * (96.0 * 24 * 95 * 24 + 24.0 * 24 * 96 * 24) / kCards;
    // Against an ace: 10,6 with a second ten in the hole, 9,7 with any ten.
    const double underAce = 2 * (96.0 * 24 * 24 * 95 + 24.0 * 24 * 24 * 96) / kCards;
    Rules late = gameR1();
    late.surrender = true;
    Calculator calc(late);
    const double lateValue = calc.expectation(tables);
    const struct {
        bool ten, ace;
        double gain;
    } cases[] = {{true, false, 0.5 * underTen}, {false, true, 0.5 * underAce}, {true, true, 0.5 * (underTen + underAce)}};
    for (const auto& c : cases) {
        Rules early = late;
        early.earlySurrenderTen = c.ten;
        early.earlySurrenderAce = c.ace;
        calc.changePlayerRules(early);
        EXPECT_NEAR(calc.expectation(tables) - lateValue, c.gain, 1e-15) << c.ten << c.ace;
    }
    // Without a hole card the hand surrenders before the dealer's second card
    // comes: the same half bet.
    late.peek = false;
    calc.changePlayerRules(late);
    const double lateNoHole = calc.expectation(tables);
    Rules early = late;
    early.earlySurrenderTen = early.earlySurrenderAce = true;
    calc.changePlayerRules(early);
    EXPECT_NEAR(calc.expectation(tables) - lateNoHole, 0.5 * (underTen + underAce), 1e-15);
}

TEST(Expectation, AShoeOfTensOnlyPushesEveryRound) {
    Shoe tens;
    tens.count[kTen] = 40;
    tens.total = 40;
    Calculator calc(gameR1(), tens);
    EXPECT_EQ(calc.expectation(tablesFor(zbfix::chartStrategy(), gameR1())), 0.0);
}

TEST(Choice, SixDeckTablesAreTheChartWhereverTheChartIsBest) {
    Calculator calc(gameR1());
    const Choice choice = calc.choose();
    const PlayTables chart = tablesFor(zbfix::chartStrategy(), gameR1());
    // The chart hits A,2 against a 5 and A,4 against a 4; over the two-card
    // hands that make those totals doubling is worth more.
    PlayTables expected = chart;
    expected[5].softDouble[13] = true;
    expected[4].softDouble[15] = true;
    for (int up = 1; up <= 10; ++up) {
        UpCardPlays mine = choice.tables[up];
        UpCardPlays theirs = expected[up];
        // The chart holds no surrender.
        mine.surrender = theirs.surrender = {};
        mine.surrenderEights = mine.surrenderSevens = theirs.surrenderEights = theirs.surrenderSevens = false;
        EXPECT_TRUE(mine == theirs) << "up card " << up;
    }
    EXPECT_GT(choice.gains[5].softDouble[13], 0);
    EXPECT_GT(choice.gains[4].softDouble[15], 0);
    // Worth at least what the two cells gain over the hands dealt (split
    // hands of 2s and 4s that make those totals double too).
    EXPECT_GT(choice.expectation - kGameR1ChartExpectation,
              choice.gains[5].softDouble[13] + choice.gains[4].softDouble[15]);
}

// Plays the published basic strategies for these rules agree on.
enum class Cell { HardStand, SoftStand, HardDouble, SoftDouble, Split, Surrender, SurrenderEights };

struct KnownPlay {
    const char* rules;
    Cell cell;
    int total;  // the total, or the pair's card
    int up;
    bool act;
};

Rules rulesNamed(const std::string& name) {
    Rules r;
    if (name == "6D S17 DAS") return r;
    if (name == "6D S17") {
        r.doubleAfterSplit = false;
        return r;
    }
    if (name == "6D H17 DAS") {
        r.hitsSoft17 = true;
        return r;
    }
    if (name == "1D S17") {
        r.decks = 1;
        r.doubleAfterSplit = false;
        return r;
    }
    if (name == "6D S17 DAS no hole card") {
        r.peek = false;
        return r;
    }
    throw std::invalid_argument(name);
}

bool playOf(const UpCardPlays& p, Cell cell, int total) {
    const auto t = static_cast<std::size_t>(total);
    switch (cell) {
        case Cell::HardStand:
            return p.hardStand[t];
        case Cell::SoftStand:
            return p.softStand[t];
        case Cell::HardDouble:
            return p.hardDouble[t];
        case Cell::SoftDouble:
            return p.softDouble[t];
        case Cell::Split:
            return p.split[t];
        case Cell::Surrender:
            return p.surrender[t];
        case Cell::SurrenderEights:
            return p.surrenderEights;
    }
    return false;
}

TEST(Choice, PlaysThePublishedBasicStrategiesAgreeOn) {
    const KnownPlay plays[] = {
        // Six decks, soft 17 stands: the close calls.
        {"6D S17 DAS", Cell::HardStand, 16, 10, false},
        {"6D S17 DAS", Cell::HardStand, 12, 4, true},
        {"6D S17 DAS", Cell::HardStand, 12, 3, false},
        {"6D S17 DAS", Cell::HardStand, 13, 2, true},
        {"6D S17 DAS", Cell::SoftStand, 18, 9, false},
        {"6D S17 DAS", Cell::SoftStand, 18, 2, true},
        {"6D S17 DAS", Cell::HardDouble, 11, kAce, false},
        {"6D S17 DAS", Cell::HardDouble, 9, 2, false},
        {"6D S17 DAS", Cell::SoftDouble, 19, 6, false},
        {"6D S17 DAS", Cell::Split, 9, 7, false},
        {"6D S17 DAS", Cell::Split, 9, kAce, false},
        {"6D S17 DAS", Cell::Split, 10, 6, false},
        {"6D S17 DAS", Cell::Split, 5, 6, false},
        {"6D S17 DAS", Cell::Surrender, 16, 9, true},
        {"6D S17 DAS", Cell::Surrender, 15, 10, true},
        {"6D S17 DAS", Cell::Surrender, 15, kAce, false},
        {"6D S17 DAS", Cell::Surrender, 17, kAce, false},
        // Without doubles after splits the small pairs split less.
        {"6D S17", Cell::Split, 2, 3, false},
        {"6D S17", Cell::Split, 2, 4, true},
        {"6D S17", Cell::Split, 4, 5, false},
        {"6D S17", Cell::Split, 6, 2, false},
        {"6D S17", Cell::Split, 6, 3, true},
        // When the dealer hits soft 17.
        {"6D H17 DAS", Cell::HardDouble, 11, kAce, true},
        {"6D H17 DAS", Cell::SoftDouble, 18, 2, true},
        {"6D H17 DAS", Cell::SoftDouble, 19, 6, true},
        {"6D H17 DAS", Cell::Surrender, 15, kAce, true},
        {"6D H17 DAS", Cell::Surrender, 17, kAce, true},
        {"6D H17 DAS", Cell::SurrenderEights, 8, kAce, true},
        // One deck.
        {"1D S17", Cell::HardDouble, 8, 5, true},
        {"1D S17", Cell::HardDouble, 8, 6, true},
        {"1D S17", Cell::HardDouble, 9, 2, true},
        {"1D S17", Cell::HardDouble, 11, kAce, true},
        {"1D S17", Cell::SoftDouble, 17, 2, true},
        {"1D S17", Cell::SoftDouble, 19, 6, true},
        {"1D S17", Cell::SoftStand, 18, kAce, true},
        {"1D S17", Cell::Split, 6, 2, true},
        {"1D S17", Cell::Split, 2, 3, true},
        // No hole card, every bet lost to the dealer's natural.
        {"6D S17 DAS no hole card", Cell::HardDouble, 11, 10, false},
        {"6D S17 DAS no hole card", Cell::Split, kAce, kAce, false},
        {"6D S17 DAS no hole card", Cell::Split, 8, 10, false},
        {"6D S17 DAS no hole card", Cell::Split, 8, kAce, false},
        {"6D S17 DAS no hole card", Cell::Split, kAce, 10, true},
    };
    std::map<std::string, Choice> choices;
    for (const KnownPlay& k : plays) {
        auto it = choices.find(k.rules);
        if (it == choices.end()) {
            Calculator calc(rulesNamed(k.rules));
            it = choices.emplace(k.rules, calc.choose()).first;
        }
        EXPECT_EQ(playOf(it->second.tables[k.up], k.cell, k.total), k.act)
            << k.rules << ": cell " << static_cast<int>(k.cell) << " total " << k.total << " against "
            << k.up;
    }
}

TEST(Choice, SharedPlaysFollowTheSummedGains) {
    Rules s17;
    Rules h17;
    h17.hitsSoft17 = true;
    Calculator standing(s17), hitting(h17);
    const Choice a = standing.choose();
    const Choice b = hitting.choose();
    // One rule set shares its own plays.
    EXPECT_TRUE(sharedPlays({&a}) == a.tables);
    const PlayTables both = sharedPlays({&a, &b});
    // Where both agree the shared play is theirs; 11 against an ace, which
    // only the dealer who hits soft 17 makes worth doubling, goes the way
    // the two gains add up.
    EXPECT_EQ(both[6].hardStand, a.tables[6].hardStand);
    EXPECT_EQ(both[kAce].hardDouble[11], a.gains[kAce].hardDouble[11] + b.gains[kAce].hardDouble[11] > 0);
    EXPECT_THROW(sharedPlays({}), std::invalid_argument);
}

TEST(Choice, OtherPlayerRulesKeepTheDealersOutcomes) {
    Rules das;
    Rules noDas = das;
    noDas.doubleAfterSplit = false;
    Calculator calc(das);
    calc.choose();
    calc.changePlayerRules(noDas);
    Calculator fresh(noDas);
    EXPECT_TRUE(calc.choose().tables == fresh.choose().tables);
    Rules otherDecks = das;
    otherDecks.decks = 2;
    EXPECT_THROW(calc.changePlayerRules(otherDecks), std::invalid_argument);
}

}  // namespace
