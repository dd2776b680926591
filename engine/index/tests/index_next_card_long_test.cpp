// The hit/stand and doubling searches with the next card known: the
// player's first hit card, or the doubled hand's card, is the known one, the
// cells written are those of the next-card copy of the tables, and the
// results agree with exact expectations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/index/tests/index_test_support.h"
#include "tools/exact_calc/dealer.h"
#include "tools/exact_calc/hand_values.h"
#include "tools/exact_calc/known_cards.h"

namespace {

using zbfix::Play;

// Six decks, no count, the quickest run length that still runs passes with
// the next card known; only fives are ticked as the next card.
zb::SetupPair nextCardGame() {
    zb::SetupPair pair = ixtest::indexGame(6, false, 0, ixtest::kNoCount);
    pair.sim.NextCardingOn = -1;
    pair.sim.NcCardChecks[5] = -1;
    return pair;
}

bool chartStandsOn(int total, bool soft, int up) {
    if (total > 21) return true;
    const Play play = soft ? zbfix::chartSoft(total, up) : zbfix::chartHard(total, up);
    return play == Play::Stand || play == Play::DoubleOrStand;
}

struct NextCardEstimate {
    double mean = 0, se = 0;
};
NextCardEstimate estimateOf(const std::vector<double>& xs) {
    const double n = static_cast<double>(xs.size());
    NextCardEstimate e;
    e.mean = std::accumulate(xs.begin(), xs.end(), 0.0) / n;
    double ss = 0;
    for (double x : xs) ss += (x - e.mean) * (x - e.mean);
    e.se = std::sqrt(ss / (n - 1) / n);
    return e;
}

// 10,6 against a ten and A,7 against a nine, the next card a five: hitting
// is standing on 21, and playing 13 on against the nine. The hard search's
// shoe lacks one card of the rank the player drew last (a five, from the
// second pass on: every pass plays as many shoes, so the first pass is one
// part in as many as there were passes); the soft one's keeps every card,
// the five being known.
TEST(IndexNextCard, HitLinesTakeTheKnownCardFirst) {
    zbfix::FixtureFolder folder("index_next_card");
    folder.writeSetup("next", nextCardGame());
    struct Case {
        const char* name;
        std::vector<int> cards;
        int up;
        bool soft;
    };
    const Case cases[] = {{"10,6 v 10", {10, 6}, 10, false}, {"A,7 v 9", {1, 7}, 9, true}};
    for (const auto& c : cases) {
        constexpr int kSeeds = 8;
        std::vector<double> stand, hit;
        zb::calc::Shoe shoe;
        int passes = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            auto z = ixtest::indexEngine(folder, "next", 300 + static_cast<std::uint64_t>(seed));
            ASSERT_NE(z->index.RunReady, 0) << z->lastMessage();
            z->props.CDOn = -1;
            z->props.CD1 = c.cards[0];
            z->props.CD2 = c.cards[1];
            z->props.iDealer = c.up;
            const int cell = zbg::index::cellOf(c.up, c.soft ? 8 : 16);
            const int16_t* table = c.soft ? z->run.SoftStandCells : z->run.HardStandCells;
            const int16_t firstPlane = table[cell];
            if (c.soft) z->DoIndexHitStandSoft();
            else z->DoIndexHitStand();
            ASSERT_GT(z->props.Loops, 0) << z->lastMessage();
            EXPECT_EQ(z->index.KnownNextCard, 5);
            const double scale = c.soft ? 2.0 : 0.2;
            const double weight = z->GetReport3(40);
            ASSERT_GT(weight, 0);
            stand.push_back(scale * z->GetReport1(40) / weight);
            hit.push_back(scale * z->GetReport2(40) / weight);
            for (int v = 1; v <= 10; ++v) shoe.count[static_cast<std::size_t>(v)] = z->index.ShoeComposition[v];
            shoe.total = z->index.ShoeCards;
            passes = std::min(z->props.Loops, z->index.MaxPasses);
            // No count: the cell of the next-card copy is written, the first plane's is not.
            EXPECT_TRUE(table[300 + cell] == 9999 || table[300 + cell] == -9999) << c.name;
            EXPECT_EQ(table[cell], firstPlane) << c.name;
        }
        auto stands = [&](int total, bool soft) { return chartStandsOn(total, soft, c.up); };
        std::vector<int> hitHand = c.cards;
        hitHand.push_back(5);
        double exactStand = 0, exactHit = 0;
        if (c.soft) {
            zb::calc::Shoe hitShoe = shoe;
            hitShoe.count[5] += 1;  // the known five comes from outside the shoe
            hitShoe.total += 1;
            exactStand = zb::calc::standOrHit(shoe, c.cards, c.up, false, stands).stand;
            exactHit = zb::calc::playedOn(hitShoe, hitHand, c.up, false, stands);
        } else {
            ASSERT_GT(passes, 1);
            zb::calc::Shoe lessFive = shoe;
            lessFive.remove(5);
            zb::calc::Shoe withFive = shoe;  // the first pass: the five comes from outside
            withFive.count[5] += 1;
            withFive.total += 1;
            const double first = 1.0 / passes, later = 1.0 - first;
            exactStand = first * zb::calc::standOrHit(shoe, c.cards, c.up, false, stands).stand +
                         later * zb::calc::standOrHit(lessFive, c.cards, c.up, false, stands).stand;
            exactHit = first * zb::calc::playedOn(withFive, hitHand, c.up, false, stands) +
                       later * zb::calc::playedOn(shoe, hitHand, c.up, false, stands);
        }
        const NextCardEstimate s = estimateOf(stand), h = estimateOf(hit);
        EXPECT_NEAR(s.mean, exactStand, 4 * s.se) << c.name << " stand, se " << s.se;
        EXPECT_NEAR(h.mean, exactHit, 4 * h.se) << c.name << " hit, se " << h.se;
        RecordProperty(std::string(c.name) + " hit", std::to_string(h.mean) + " exact " + std::to_string(exactHit));
    }
}

// 6,5 against a six and A,4 against a five, the next card a five: the
// doubled hand stands on 16 and on soft 20 for two bets. The hard hand
// played on takes the same five and stands on 16; the soft one starts again
// from its two cards and draws the shoe's card in the known one's place.
// The known five is not out of the shoe, whose rank comes in turn.
TEST(IndexNextCard, TheDoubledHandTakesTheKnownCard) {
    zbfix::FixtureFolder folder("index_next_card_double");
    folder.writeSetup("next", nextCardGame());
    struct Case {
        const char* name;
        std::vector<int> cards;
        int up;
        bool soft;
    };
    const Case cases[] = {{"6,5 v 6", {6, 5}, 6, false}, {"A,4 v 5", {1, 4}, 5, true}};
    for (const auto& c : cases) {
        constexpr int kSeeds = 8;
        std::vector<double> doubled, played;
        zb::calc::Shoe shoe;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            auto z = ixtest::indexEngine(folder, "next", 400 + static_cast<std::uint64_t>(seed));
            ASSERT_NE(z->index.RunReady, 0) << z->lastMessage();
            z->props.CDOn = -1;
            z->props.CD1 = c.cards[0];
            z->props.CD2 = c.cards[1];
            z->props.iPlayer = c.cards[0] + c.cards[1];
            z->props.iDealer = c.up;
            z->props.TableSet = c.soft ? "SD" : "HD";
            const int cell = zbg::index::cellOf(c.up, c.cards[0] + c.cards[1]);
            const int16_t* table = c.soft ? z->run.SoftDoubleCells : z->run.HardDoubleCells;
            const int16_t firstPlane = table[cell];
            z->DoIndexDouble();
            ASSERT_GT(z->props.Loops, 0) << z->lastMessage();
            EXPECT_EQ(z->index.KnownNextCard, 5);
            const double weight = z->GetReport3(40);
            ASSERT_GT(weight, 0);
            // Each sum is half its line's mean result, in bets.
            doubled.push_back(2 * z->GetReport1(40) / weight);
            played.push_back(2 * z->GetReport2(40) / weight);
            for (int v = 1; v <= 10; ++v) shoe.count[static_cast<std::size_t>(v)] = z->index.ShoeComposition[v];
            shoe.total = z->index.ShoeCards;
            // No count: the cell of the next-card copy is written, the first plane's is not.
            EXPECT_TRUE(table[300 + cell] == 9999 || table[300 + cell] == -9999) << c.name;
            EXPECT_EQ(table[cell], firstPlane) << c.name;
        }
        auto stands = [&](int total, bool soft) { return chartStandsOn(total, soft, c.up); };
        zb::calc::Shoe withFive = shoe;  // the known five comes from outside the shoe
        withFive.count[5] += 1;
        withFive.total += 1;
        std::vector<int> doubledHand = c.cards;
        doubledHand.push_back(5);
        const double exactDoubled = 2 * zb::calc::standOrHit(withFive, doubledHand, c.up, false, stands).stand;
        const double exactPlayed = c.soft ? zb::calc::playedOn(shoe, c.cards, c.up, false, stands)
                                          : exactDoubled / 2;
        const NextCardEstimate d = estimateOf(doubled), p = estimateOf(played);
        EXPECT_NEAR(d.mean, exactDoubled, 4 * d.se) << c.name << " doubled, se " << d.se;
        EXPECT_NEAR(p.mean, exactPlayed, 4 * p.se) << c.name << " played on, se " << p.se;
        RecordProperty(std::string(c.name) + " doubled", std::to_string(d.mean) + " exact " + std::to_string(exactDoubled));
    }
}

// The surrender search's hand played on, the next card a five: 10,6 against a
// ten hits and stands on 21, the dealer drawing from the shoe behind; from
// the last seat 10,7 stands and leaves the five to the dealer, who draws it
// first. The surrender side is fixed at half a bet.
TEST(IndexNextCard, TheSurrenderSearchesHandTakesTheKnownCard) {
    zbfix::FixtureFolder folder("index_next_card_surrender");
    folder.writeSetup("first", nextCardGame());
    zb::SetupPair last = nextCardGame();
    last.sim.NcLastSeat = -1;
    folder.writeSetup("last", last);
    struct Case {
        const char* setup;
        std::vector<int> cards;
        bool lastSeat;
    };
    const Case cases[] = {{"first", {10, 6}, false}, {"last", {10, 7}, true}};
    for (const auto& c : cases) {
        constexpr int kSeeds = 6;
        std::vector<double> played;
        zb::calc::Shoe shoe;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            auto z = ixtest::indexEngine(folder, c.setup, 600 + static_cast<std::uint64_t>(seed));
            ASSERT_NE(z->index.RunReady, 0) << z->lastMessage();
            EXPECT_EQ(z->index.NextCardToDealer != 0, c.lastSeat);
            z->props.CDOn = -1;
            z->props.CD1 = c.cards[0];
            z->props.CD2 = c.cards[1];
            z->props.iPlayer = c.cards[0] + c.cards[1];
            z->props.iDealer = 10;
            z->DoIndexSurr();
            ASSERT_GT(z->props.Loops, 0) << z->lastMessage();
            EXPECT_EQ(z->index.KnownNextCard, 5);
            const double weight = z->GetReport3(40);
            ASSERT_GT(weight, 0);
            EXPECT_NEAR(z->GetReport1(40) / weight, -0.25, 1e-12) << c.setup;
            played.push_back(2 * z->GetReport2(40) / weight);
            for (int v = 1; v <= 10; ++v) shoe.count[static_cast<std::size_t>(v)] = z->index.ShoeComposition[v];
            shoe.total = z->index.ShoeCards;
        }
        double exact;
        if (c.lastSeat) {
            exact = zb::calc::standNextCardToDealer(shoe, c.cards, 10, 5, false);
        } else {
            zb::calc::Shoe withFive = shoe;  // the known five comes from outside the shoe
            withFive.count[5] += 1;
            withFive.total += 1;
            exact = zb::calc::standOrHit(withFive, {10, 6, 5}, 10, false, [](int, bool) { return true; }).stand;
        }
        const NextCardEstimate e = estimateOf(played);
        EXPECT_NEAR(e.mean, exact, 4 * e.se) << c.setup << " played on, se " << e.se;
    }
}

// The splitting search with a ten known to come: 10,10 against a six. Split,
// the first hand takes the known ten and stands on 20, the second (a single
// stake too) takes the card after the dealer's hand and plays on by the
// chart; played as one hand the pair stands on 20. The known ten is not out
// of the shoe.
TEST(IndexNextCard, SplitHandsAreTwoAndTheFirstTakesTheKnownCard) {
    zbfix::FixtureFolder folder("index_next_card_split");
    zb::SetupPair pair = nextCardGame();
    pair.sim.NcCardChecks[5] = 0;
    pair.sim.NcCardChecks[10] = -1;
    folder.writeSetup("next", pair);
    constexpr int kSeeds = 6;
    std::vector<double> split, oneHand;
    zb::calc::Shoe shoe;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        auto z = ixtest::indexEngine(folder, "next", 700 + static_cast<std::uint64_t>(seed));
        ASSERT_NE(z->index.RunReady, 0) << z->lastMessage();
        z->props.iPlayer = 10;
        z->props.iDealer = 6;
        z->props.TableSet = "";
        const int cell = zbg::index::cellOf(6, 10);
        const int16_t firstPlane = z->run.SplitCells[cell];
        z->DoIndexSplitxxx();
        ASSERT_GT(z->props.Loops, 0) << z->lastMessage();
        EXPECT_EQ(z->index.KnownNextCard, 10);
        const double weight = z->GetReport3(40);
        ASSERT_GT(weight, 0);
        split.push_back(2 * z->GetReport1(40) / weight);
        oneHand.push_back(2 * z->GetReport2(40) / weight);
        for (int v = 1; v <= 10; ++v) shoe.count[static_cast<std::size_t>(v)] = z->index.ShoeComposition[v];
        shoe.total = z->index.ShoeCards;
        EXPECT_TRUE(z->run.SplitCells[300 + cell] == 9999 || z->run.SplitCells[300 + cell] == -9999);
        EXPECT_EQ(z->run.SplitCells[cell], firstPlane);
    }
    auto stands = [](int total, bool soft) { return chartStandsOn(total, soft, 6); };
    const double twenty = zb::calc::standOrHit(shoe, {10, 10}, 6, false, stands).stand;
    zb::calc::Shoe lessTen = shoe;  // the second hand's ten is out, its other card to come
    lessTen.remove(10);
    const double secondHand = zb::calc::playedOn(lessTen, {10}, 6, false, stands);
    const NextCardEstimate sp = estimateOf(split), one = estimateOf(oneHand);
    EXPECT_NEAR(sp.mean, twenty + secondHand, 4 * sp.se) << "split, se " << sp.se;
    EXPECT_NEAR(one.mean, twenty, 4 * one.se) << "one hand, se " << one.se;
}

// The custom rule by which a player's 21 beats the dealer's 21, in a shoe of
// 48-card decks (the tens out, the face cards in): 6,5 against a six doubled
// takes one card and the hand played on stands on the same card, so both
// win what they win without the rule and, besides, every 21 (a ten drawn)
// against the dealer's 21.
TEST(IndexPlayer21, DoubledAndPlayedOnTwentyOnesBeatTheDealers) {
    zbfix::FixtureFolder folder("index_player21_double");
    zb::SetupPair pair = ixtest::indexGame(6, false, 0, ixtest::kNoCount);
    pair.sim.BonusFlags[23] = -1;  // a modified shoe
    pair.sim.ShoeContents[9] = static_cast<std::int16_t>(12 * 6);
    const std::string problem = zb::prepareSetupForSave(pair);
    ASSERT_TRUE(problem.empty()) << problem;
    folder.writeSetup("spanish", pair);
    constexpr int kSeeds = 6;
    for (bool rule : {false, true}) {
        std::vector<double> doubled, played;
        zb::calc::Shoe shoe;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            auto z = ixtest::indexEngine(folder, "spanish", 500 + static_cast<std::uint64_t>(seed));
            ASSERT_NE(z->index.RunReady, 0) << z->lastMessage();
            ASSERT_EQ(z->index.ShoeCards, 6 * 48);
            z->index.CustomRulesOn = rule ? -1 : 0;
            z->index.Player21Wins = rule ? -1 : 0;
            z->props.CDOn = -1;
            z->props.CD1 = 6;
            z->props.CD2 = 5;
            z->props.iPlayer = 11;
            z->props.iDealer = 6;
            z->props.TableSet = "HD";
            z->DoIndexDouble();
            ASSERT_GT(z->props.Loops, 0) << z->lastMessage();
            const double weight = z->GetReport3(40);
            ASSERT_GT(weight, 0);
            doubled.push_back(2 * z->GetReport1(40) / weight);
            played.push_back(2 * z->GetReport2(40) / weight);
            for (int v = 1; v <= 10; ++v) shoe.count[static_cast<std::size_t>(v)] = z->index.ShoeComposition[v];
            shoe.total = z->index.ShoeCards;
        }
        // A ten drawn makes 21; the dealer's 21 is then pushed (no rule) or
        // beaten (the rule), a bet for each stake.
        zb::calc::Shoe rest = shoe;  // less the hand and the up card
        for (int card : {6, 5, 6}) rest.remove(card);
        const double ten = static_cast<double>(rest.count[10]) / rest.total;
        rest.remove(10);
        const double twentyOnes = ten * zb::calc::DealerDraws(6, false).outcomes(rest)[zb::calc::kDealer21];
        const double exactDoubled = zb::calc::doubledHand(shoe, {6, 5}, 6, false) + (rule ? 2 * twentyOnes : 0.0);
        const NextCardEstimate d = estimateOf(doubled), p = estimateOf(played);
        EXPECT_NEAR(d.mean, exactDoubled, 4 * d.se) << (rule ? "rule" : "no rule") << " doubled, se " << d.se;
        EXPECT_NEAR(p.mean, exactDoubled / 2, 4 * p.se) << (rule ? "rule" : "no rule") << " played on, se " << p.se;
    }
}

}  // namespace
