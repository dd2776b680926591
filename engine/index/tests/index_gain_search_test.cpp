// The searches that compare two lines by their gain (insurance, doubling,
// surrender): their run lengths and lists of hands as tables, and their
// sums at count 0 against exact figures of the calculator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "engine/index/gain_pass.h"
#include "engine/index/tests/index_test_support.h"
#include "tools/exact_calc/hand_values.h"

namespace gain_cases {

using zbg::index::RunLength;

// The mean of a figure over seeds and its standard error from their spread
// (positions of one shoe overlap, so no formula for independent positions).
struct SeedMean {
    double mean = 0;
    double se = 0;
};
SeedMean overSeeds(const std::vector<double>& xs) {
    SeedMean m;
    const auto n = static_cast<double>(xs.size());
    m.mean = std::accumulate(xs.begin(), xs.end(), 0.0) / n;
    double ss = 0;
    for (double x : xs) ss += (x - m.mean) * (x - m.mean);
    m.se = std::sqrt(ss / (n - 1) / n);
    return m;
}

// Every report weight outside bucket 40 is 0: the count that values every
// card 0 puts every position there.
void expectOnlyBucketForty(const zbg::ZbG& z) {
    for (int b = 0; b < zbg::kReportSlots; ++b)
        if (b != 40) {
            ASSERT_EQ(z.index.WeightSum[b], 0) << "bucket " << b;
        }
    ASSERT_GT(z.index.WeightSum[40], 0);
}

// ---------------------------------------------------------------------------
// Run lengths.

TEST(IndexRunLengths, InsuranceByOptionAndShoe) {
    using zbg::index::InsuranceModes;
    struct Case {
        const char* name;
        bool decimal;
        int option;
        InsuranceModes modes;
        RunLength expected;
    };
    const Case cases[] = {
        {"whole, option 10", false, 10, {-1, false, 312}, {1200, 500.0}},
        {"whole, option 5", false, 5, {-1, false, 312}, {150, 100.0}},
        {"whole, option 3, tens 0", false, 3, {0, false, 312}, {2, 0.025}},     // 6 x 0.25 = 1.5 -> 2
        {"whole, option 1, composition", false, 1, {-1, true, 312}, {43, 1.1 * 1.8}},
        {"whole, option 0, tens -2", false, 0, {-2, false, 312}, {25, 0.25 * 1.2}},
        {"decimal, option 10", true, 10, {-1, false, 312}, {61, 12.0}},          // 51 x 1.2 = 61.2
        {"decimal, option 1", true, 1, {-1, false, 312}, {47, 1.1 * 0.9 * 1.2}},  // 43 x 0.9 = 38.7 -> 39; x 1.2 = 46.8
        {"decimal, option 1, 416 cards", true, 1, {-1, false, 416}, {188, 4 * 1.1 * 0.9 * 1.2}},
        {"decimal, option 5", true, 5, {-1, false, 312}, {470, 100 * 0.9 * 1.2 * 2.9}},  // 135, 162, 469.8
        {"decimal, option 0", true, 0, {-1, false, 312}, {35, 0.35 * 0.9 * 1.2}},       // 28.8 -> 29, 34.8
    };
    for (const auto& c : cases) {
        const RunLength r = c.decimal ? zbg::index::decimalInsuranceRunLength(c.option, c.modes)
                                      : zbg::index::insuranceRunLength(c.option, c.modes);
        EXPECT_EQ(r.passes, c.expected.passes) << c.name;
        EXPECT_NEAR(r.factor, c.expected.factor, 1e-9) << c.name;
    }
}

// ---------------------------------------------------------------------------
// The shuffle of the laid-out positions keeps the cards before them.

TEST(IndexGainFrame, TheShuffleStaysAmongTheLaidOutPositions) {
    zbfix::FixtureFolder folder("index_gain_shuffle");
    folder.writeSetup("six decks", ixtest::indexGame(6, false, 3, ixtest::kNoCount));
    auto z = ixtest::indexEngine(folder, "six decks", 9);
    auto& ix = z->index;
    struct Case {
        int first, offset;
        double scale;
    };
    // Offsets that would reach the fixed positions before the layout, or
    // positions after the last card.
    const Case cases[] = {{4, 1, 309}, {4, 3, 309}, {2, 1, 311}, {4, 1, 313}};
    for (const auto& c : cases) {
        for (int p = 1; p < c.first; ++p) ix.Shoe[p] = 99;
        zbg::index::layOutShoe(ix, ix.ShoeComposition, c.first);
        zbg::index::refillPositions(*z, c.scale);
        std::vector<int16_t> before(ix.Shoe + c.first, ix.Shoe + ix.ShoeCards + 1);
        for (int n = 0; n < 5; ++n) zbg::index::shuffleLaidOut(*z, c.first, c.offset);
        for (int p = 1; p < c.first; ++p) EXPECT_EQ(ix.Shoe[p], 99) << c.first << "/" << c.offset;
        std::vector<int16_t> after(ix.Shoe + c.first, ix.Shoe + ix.ShoeCards + 1);
        EXPECT_NE(before, after);
        std::sort(after.begin(), after.end());
        EXPECT_EQ(before, after) << c.first << "/" << c.offset;  // the layout was in rank order
    }
}

// ---------------------------------------------------------------------------
// Insurance at count 0: the mean result per unit is (2T - O) / (T + O) for
// the shoe less the dealer's ace.

TEST(IndexInsuranceExact, CountZeroIsTheShoesInsuranceValue) {
    zbfix::FixtureFolder folder("index_insurance_exact");
    folder.writeSetup("six decks", ixtest::indexGame(6, false, 3, ixtest::kNoCount));
    constexpr int kSeeds = 8;
    std::vector<double> means;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        auto z = ixtest::indexEngine(folder, "six decks", 300 + static_cast<std::uint64_t>(seed));
        z->DoIndexIns();
        ASSERT_GT(z->props.Loops, 0);
        expectOnlyBucketForty(*z);
        means.push_back(z->GetReport1(40) / z->GetReport3(40));
    }
    // Six decks less an ace: 96 tens and 215 others.
    const double exact = -23.0 / 311.0;
    const SeedMean m = overSeeds(means);
    EXPECT_GT(m.se, 0);
    EXPECT_NEAR(m.mean, exact, 4 * m.se) << "standard error " << m.se;
    RecordProperty("insurance at count 0", std::to_string(m.mean) + " se " + std::to_string(m.se));
}

// A count that weighs a ten -2 and any other card +1, kept as a running
// count, tells exactly whether insurance wins: with T tens and O other cards
// left, insurance wins when 2T > O. One deck less the dealer's ace and the
// player's two tens leaves 14 tens and 35 others; the count starts at
// +1 - 2 - 2 = -3 for the cards seen, and after o others and t tens more it is
// -3 + o - 2t. 2(14 - t) > 35 - o when o - 2t > 7: insurance wins at a count
// of +5 and above, breaks even at +4 and loses below.
//
// Only the position after 20 more cards is weighed (the cut leaves 31 cards,
// the first decision is at card 21), so the count there is -3 + 20 - 3t:
// ... +2, +5, +8 ... and never +3, +4, +6 or +7. The count above the crossing
// (+6) has no evaluations at all. The index is +5: there 10 tens and 19
// others are left, insurance wins (2 x 10 - 19) / 29 = +1/29 a unit; at +2,
// 9 tens and 20 others, it loses 2/29.
zb::PlayStrategyRecord tensAgainstTheRest() {
    zb::PlayStrategyRecord r = zbfix::hiLoStrategy();
    r.StrategyName = "Tens against the rest";
    for (int v = 1; v <= 9; ++v)
        r.CardValues[static_cast<std::size_t>(v)] = 10;  // tenths of a point
    r.CardValues[10] = -20;
    r.TrueCountDivisor = 2;  // the running count itself
    r.StartingCountsSet = 1;
    r.StartingCounts.fill(0);
    return r;
}

TEST(IndexInsuranceCrossing, ACrossingWithNoDataAboveItIsTheIndex) {
    zbfix::FixtureFolder folder("index_insurance_crossing");
    constexpr int kStrategy = 51;
    zb::SavePlayerRecord(folder.path(), kStrategy, tensAgainstTheRest(), zb::PlayStrategyExtension());
    zb::SetupPair pair = ixtest::indexGame(1, false, 3, kStrategy);
    pair.sim.ShufflePointCards = 31;
    pair.sim.IndexStartCard = 21;
    folder.writeSetup("one deck", pair);
    for (std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        auto z = ixtest::indexEngine(folder, "one deck", seed);
        ASSERT_NE(z->index.IndexByRunningCount, 0);
        z->props.CDOn = -1;
        z->props.CD1 = 10;
        z->props.CD2 = 10;
        z->DoIndexIns();
        ASSERT_GT(z->props.Loops, 0) << z->lastMessage();
        // The fixture: data at +2 and +5, none at +3, +4 or +6.
        for (int count : {3, 4, 6})
            EXPECT_EQ(z->GetReport3(40 + count), 0) << count;
        ASSERT_GT(z->GetReport3(45), 20'000);
        EXPECT_NEAR(z->GetReport1(45) / z->GetReport3(45), 1.0 / 29.0, 0.01);
        EXPECT_NEAR(z->GetReport1(42) / z->GetReport3(42), -2.0 / 29.0, 0.01);
        EXPECT_EQ(z->get_iIndex(), 5);
    }
}

}  // namespace gain_cases

namespace gain_cases {

bool chartStands(int total, bool soft, int up) {
    if (total > 21) return true;
    if (!soft && total < 4) return false;  // a lone split card draws
    const zbfix::Play play = soft ? zbfix::chartSoft(total, up) : zbfix::chartHard(total, up);
    return play == zbfix::Play::Stand || play == zbfix::Play::DoubleOrStand;
}

zb::calc::Shoe shoeOf(const zbg::ZbG& z) {
    zb::calc::Shoe shoe;
    for (int v = 1; v <= 10; ++v) shoe.count[static_cast<std::size_t>(v)] = z.index.ShoeComposition[v];
    shoe.total = z.index.ShoeCards;
    return shoe;
}

// ---------------------------------------------------------------------------
// Doubling at count 0: the doubled hand and the hand played on by the
// strategy, each against its exact value.

struct DoubleCase {
    const char* name;
    int first, second, up;
};

class IndexDoublingExact : public ::testing::TestWithParam<DoubleCase> {
protected:
    static void SetUpTestSuite() {
        folder = new zbfix::FixtureFolder("index_doubling_exact");
        zb::SetupPair pair = ixtest::indexGame(6, false, 3, ixtest::kNoCount);
        pair.sim.DoubleMaxCards = 2;
        folder->writeSetup("six decks", pair);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static zbfix::FixtureFolder* folder;
};
zbfix::FixtureFolder* IndexDoublingExact::folder = nullptr;

TEST_P(IndexDoublingExact, BothLinesAreTheirExactValues) {
    const DoubleCase& c = GetParam();
    const bool soft = c.first == 1;
    constexpr int kSeeds = 8;
    std::vector<double> doubled, played;
    zb::calc::Shoe shoe;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        auto z = ixtest::indexEngine(*folder, "six decks", 700 + static_cast<std::uint64_t>(seed));
        ASSERT_EQ(z->index.MaxDoubleCards, 2);
        z->props.CDOn = -1;
        z->props.CD1 = c.first;
        z->props.CD2 = c.second;
        z->props.iPlayer = c.first + c.second;
        z->props.iDealer = c.up;
        z->props.TableSet = soft ? "SD" : "HD";
        z->DoIndexDouble();
        ASSERT_GT(z->props.Loops, 0) << z->lastMessage();
        expectOnlyBucketForty(*z);
        // StandSum / WeightSum is half the doubled hand's mean, HitSum /
        // WeightSum half the played-on hand's, in bets of the first stake.
        doubled.push_back(2 * z->GetReport1(40) / z->GetReport3(40));
        played.push_back(2 * z->GetReport2(40) / z->GetReport3(40));
        shoe = shoeOf(*z);
    }
    const std::vector<int> hand{c.first, c.second};
    auto stands = [&](int total, bool isSoft) { return chartStands(total, isSoft, c.up); };
    const double exactDoubled = zb::calc::doubledHand(shoe, hand, c.up, false);
    const double exactPlayed = soft ? zb::calc::standOrHit(shoe, hand, c.up, false, stands).hit
                                    : zb::calc::hardHitAceHigh(shoe, hand, c.up, false, stands);
    for (const auto& [xs, exact, what] : {std::tuple{&doubled, exactDoubled, "doubled"},
                                          std::tuple{&played, exactPlayed, "played on"}}) {
        const SeedMean m = overSeeds(*xs);
        EXPECT_GT(m.se, 0);
        EXPECT_NEAR(m.mean, exact, 4 * m.se) << c.name << " " << what << " (standard error " << m.se << ")";
        RecordProperty(std::string(c.name) + " " + what,
                       std::to_string(m.mean) + " exact " + std::to_string(exact) + " se " + std::to_string(m.se));
    }
}

std::string doubleCaseName(const ::testing::TestParamInfo<DoubleCase>& info) {
    static const char* const names[] = {"Hard10v6", "Hard11v10", "SoftA6v4"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Cells, IndexDoublingExact,
                         ::testing::Values(DoubleCase{"6,4 v 6", 6, 4, 6}, DoubleCase{"6,5 v 10", 6, 5, 10},
                                           DoubleCase{"A,6 v 4", 1, 6, 4}),
                         doubleCaseName);

}  // namespace gain_cases

namespace gain_cases {

// ---------------------------------------------------------------------------
// Surrender: the hands of a total, and 10,6 v 10 at count 0.

TEST(IndexSurrenderHands, CompositionsOfATotal) {
    struct Case {
        const char* name;
        int player;
        bool on88, on77;
        std::vector<std::pair<int, int>> hands;
    };
    const Case cases[] = {
        {"16", 16, false, false, {{10, 6}, {9, 7}, {8, 8}, {7, 9}, {6, 10}}},
        {"16, eights split", 16, true, false, {{10, 6}, {9, 7}, {7, 9}, {6, 10}}},
        {"14, sevens split", 14, false, true, {{10, 4}, {9, 5}, {8, 6}, {6, 8}, {5, 9}, {4, 10}}},
        {"17", 17, false, false, {{10, 7}, {9, 8}, {8, 9}, {7, 10}}},
        {"8", 8, false, false, {{6, 2}, {5, 3}, {4, 4}, {3, 5}, {2, 6}}},
        {"the pair of eights", 11, false, false, {{8, 8}}},
        {"20", 20, false, false, {{10, 10}}},
        {"4", 4, false, false, {{2, 2}}},
        // Totals no two cards 2..10 make end without hands.
        {"21", 21, false, false, {}},
        {"3", 3, false, false, {}},
        {"25", 25, false, false, {}},
    };
    for (const auto& c : cases) {
        const zbg::index::SurrenderHands h = zbg::index::surrenderHands(c.player, c.on88, c.on77);
        std::vector<std::pair<int, int>> got;
        for (int i = 0; i < h.count; ++i) got.emplace_back(h.first[i], h.second[i]);
        EXPECT_EQ(got, c.hands) << c.name;
    }
}

TEST(IndexRunLengths, DoublingAndSurrender) {
    zbg::index::RunLengthModes plain;
    zbg::index::RunLengthModes tensZero;
    tensZero.tensValue = 0;
    zbg::index::RunLengthModes tensMinusTwo;
    tensMinusTwo.tensValue = -2;
    struct Case {
        const char* name;
        bool surrender;
        int option;
        zbg::index::RunLengthModes modes;
        RunLength expected;
    };
    const Case cases[] = {
        {"doubling, option 5", false, 5, plain, {132, 60 * 1.1 * 1.2}},  // 100 x 1.1 = 110, x 1.2 = 132
        {"doubling, option 1", false, 1, plain, {47, 1.1 * 1.1}},        // 47.3
        {"doubling, option 3, tens 0", false, 3, tensZero, {2, 0.1 * 1.1 / 4}},  // 6.6 -> 7, 1.75 -> 2
        {"doubling, option 0, tens -2", false, 0, tensMinusTwo, {28, 0.25 * 1.1 * 1.4}},  // 27.5 -> 28
        {"surrender, option 5", true, 5, plain, {132, 60 * 1.1 * 1.2}},
        {"surrender, option 3, tens 0", true, 3, tensZero, {2, 0.1 * 0.25 * 1.1}},  // 1.5 -> 2, 2.2 -> 2
        {"surrender, option 2, tens -2", true, 2, tensMinusTwo, {56, 10 * 1.3 * 1.1}},  // 56.1
    };
    for (const auto& c : cases) {
        const RunLength r = c.surrender ? zbg::index::surrenderRunLength(c.option, c.modes)
                                        : zbg::index::doublingRunLength(c.option, c.modes);
        EXPECT_EQ(r.passes, c.expected.passes) << c.name;
        EXPECT_NEAR(r.factor, c.expected.factor, 1e-9) << c.name;
    }
}

TEST(IndexSurrenderExact, TenSixAgainstTenAtCountZero) {
    zbfix::FixtureFolder folder("index_surrender_exact");
    folder.writeSetup("six decks", ixtest::indexGame(6, false, 3, ixtest::kNoCount));
    constexpr int kSeeds = 8;
    std::vector<double> given, played;
    zb::calc::Shoe shoe;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        auto z = ixtest::indexEngine(folder, "six decks", 800 + static_cast<std::uint64_t>(seed));
        z->props.CDOn = -1;
        z->props.CD1 = 10;
        z->props.CD2 = 6;
        z->props.iPlayer = 16;
        z->props.iDealer = 10;
        z->DoIndexSurr();
        ASSERT_GT(z->props.Loops, 0) << z->lastMessage();
        expectOnlyBucketForty(*z);
        given.push_back(2 * z->GetReport1(40) / z->GetReport3(40));
        played.push_back(2 * z->GetReport2(40) / z->GetReport3(40));
        shoe = shoeOf(*z);
    }
    // The surrender side is the same for every position.
    for (double g : given) EXPECT_NEAR(g, -0.5, 1e-12);
    const double exact =
        zb::calc::standOrHit(shoe, {10, 6}, 10, false, [](int total, bool soft) { return chartStands(total, soft, 10); }).hit;
    const SeedMean m = overSeeds(played);
    EXPECT_GT(m.se, 0);
    EXPECT_NEAR(m.mean, exact, 4 * m.se) << "standard error " << m.se;
    RecordProperty("10,6 v 10 played on", std::to_string(m.mean) + " exact " + std::to_string(exact) + " se " +
                                              std::to_string(m.se));
}

}  // namespace gain_cases

namespace gain_cases {

// ---------------------------------------------------------------------------
// Pair splitting: the reversed cells, the run length, and two pairs at
// count 0 without doubling after a split or resplits.

TEST(IndexSplitCells, ReversedCellsAndRunLength) {
    std::vector<std::pair<int, int>> reversedNoDas, reversedDas;
    for (int pair = 1; pair <= 10; ++pair)
        for (int up = 1; up <= 10; ++up) {
            if (zbg::index::reversedSplitCell(pair, up, false)) reversedNoDas.emplace_back(pair, up);
            if (zbg::index::reversedSplitCell(pair, up, true)) reversedDas.emplace_back(pair, up);
        }
    const std::vector<std::pair<int, int>> das{{3, 7}, {4, 7}, {4, 8}, {4, 9}, {4, 10}, {5, 1}, {5, 2},
                                               {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9},
                                               {5, 10}, {6, 7}, {6, 8}, {6, 9}, {6, 10}, {7, 8}, {8, 9}, {8, 10}};
    EXPECT_EQ(reversedDas, das);
    std::vector<std::pair<int, int>> noDas = das;
    noDas.insert(noDas.begin() + 1, {3, 8});
    EXPECT_EQ(reversedNoDas, noDas);

    zbg::index::SplitRunModes plain;
    plain.pair = 8;
    plain.up = 10;
    zbg::index::SplitRunModes threesOnTwo = plain;
    threesOnTwo.pair = 3;
    threesOnTwo.up = 2;
    zbg::index::SplitRunModes riskAverse = plain;
    riskAverse.riskAverse = true;
    riskAverse.tensValue = -3;
    struct Case {
        const char* name;
        int option;
        zbg::index::SplitRunModes modes;
        RunLength expected;
    };
    const Case cases[] = {
        {"option 3", 3, plain, {9, 0.15}},
        {"option 3, 3,3 v 2", 3, threesOnTwo, {9, 0.1 * 3.5 * 1.5}},
        {"option 5", 5, plain, {240, 20 * 1.5 * 2}},
        {"option 10", 10, plain, {240, 40 * 1.5}},
        {"option 1, risk-averse, tens -3", 1, riskAverse, {76, 1.2 * 1.4 * 1.1 * 1.5 * 1.5}},  // 76.5 -> 76
    };
    for (const auto& c : cases) {
        const RunLength r = zbg::index::splittingRunLength(c.option, c.modes);
        EXPECT_EQ(r.passes, c.expected.passes) << c.name;
        EXPECT_NEAR(r.factor, c.expected.factor, 1e-9) << c.name;
    }
}

struct SplitCase {
    const char* name;
    int pair, up;
};

class IndexSplittingExact : public ::testing::TestWithParam<SplitCase> {
protected:
    static void SetUpTestSuite() {
        folder = new zbfix::FixtureFolder("index_splitting_exact");
        zb::SetupPair pair = ixtest::indexGame(6, false, 3, ixtest::kNoCount);
        pair.sim.MaxSplitHands = 2;  // no resplit
        folder->writeSetup("six decks", pair);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static zbfix::FixtureFolder* folder;
};
zbfix::FixtureFolder* IndexSplittingExact::folder = nullptr;

TEST_P(IndexSplittingExact, BothLinesAreTheirExactValues) {
    const SplitCase& c = GetParam();
    constexpr int kSeeds = 8;
    std::vector<double> split, oneHand;
    zb::calc::Shoe shoe;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        auto z = ixtest::indexEngine(*folder, "six decks", 900 + static_cast<std::uint64_t>(seed));
        ASSERT_LT(z->index.SplitLimit, 2);
        z->props.iPlayer = c.pair;
        z->props.iDealer = c.up;
        z->props.TableSet = "nDAS";
        z->DoIndexSplitxxx();
        ASSERT_GT(z->props.Loops, 0) << z->lastMessage();
        expectOnlyBucketForty(*z);
        split.push_back(2 * z->GetReport1(40) / z->GetReport3(40));
        oneHand.push_back(2 * z->GetReport2(40) / z->GetReport3(40));
        shoe = shoeOf(*z);
    }
    auto stands = [&](int total, bool soft) { return chartStands(total, soft, c.up); };
    // One split hand: the pair card and a drawn card, from the shoe less
    // both pair cards; the split line is two of them.
    zb::calc::Shoe lessOne = shoe;
    lessOne.remove(c.pair);
    const double exactSplit = 2 * zb::calc::playedOn(lessOne, {c.pair}, c.up, false, stands);
    const double exactOneHand = zb::calc::playedOn(shoe, {c.pair, c.pair}, c.up, false, stands);
    for (const auto& [xs, exact, what] :
         {std::tuple{&split, exactSplit, "split"}, std::tuple{&oneHand, exactOneHand, "one hand"}}) {
        const SeedMean m = overSeeds(*xs);
        EXPECT_GT(m.se, 0);
        EXPECT_NEAR(m.mean, exact, 4 * m.se) << c.name << " " << what << " (standard error " << m.se << ")";
        RecordProperty(std::string(c.name) + " " + what,
                       std::to_string(m.mean) + " exact " + std::to_string(exact) + " se " + std::to_string(m.se));
    }
}

std::string splitCaseName(const ::testing::TestParamInfo<SplitCase>& info) {
    static const char* const names[] = {"Eights10", "Twos4"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Cells, IndexSplittingExact,
                         ::testing::Values(SplitCase{"8,8 v 10", 8, 10}, SplitCase{"2,2 v 4", 2, 4}), splitCaseName);

}  // namespace gain_cases
