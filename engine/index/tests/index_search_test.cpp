// The hit/stand searches against independent figures: the dealer's drawing
// and the stand and hit expectations of single hands from the exact
// calculator, the hand drawing against an enumeration of its rule, and the
// searches' own contract (write-back, abort, unreachable cells).
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "engine/class/rounding.h"
#include "engine/index/cell_entry.h"
#include "engine/index/search_frame.h"
#include "engine/index/tests/index_test_support.h"
#include "tools/exact_calc/dealer.h"
#include "tools/exact_calc/hand_values.h"

namespace {

using zbfix::Play;

// ---------------------------------------------------------------------------
// The dealer's drawing on a fixed composition.

TEST(IndexDealer, DrawsAsTheExactDealer) {
    // Six decks less the up card and a few cards of a hand.
    zb::calc::Shoe shoe = zb::calc::Shoe::standard(6);
    for (int c : {10, 6, 5}) shoe.remove(c);
    std::mt19937_64 random(17);
    for (bool h17 : {false, true})
        for (int up : {1, 6, 10}) {
            zb::calc::Shoe rest = shoe;
            rest.remove(up);
            const zb::calc::DealerProbabilities exact = zb::calc::DealerDraws(up, h17).outcomes(rest);
            std::vector<int16_t> cards;
            for (int v = 1; v <= 10; ++v)
                for (int i = 0; i < rest.count[static_cast<std::size_t>(v)]; ++i) cards.push_back(static_cast<int16_t>(v));
            std::vector<int16_t> layout(cards.size() + 1);
            const zbg::index::DealerRules rules{h17 ? 8 : 7, 17};
            constexpr int kHands = 400000;
            int counts[zb::calc::kOutcomes] = {};
            for (int n = 0; n < kHands; ++n) {
                // The first 12 cards of a fresh shuffle are all the dealer can use.
                for (int i = 0; i < 12; ++i) {
                    std::uniform_int_distribution<std::size_t> pick(static_cast<std::size_t>(i), cards.size() - 1);
                    std::swap(cards[static_cast<std::size_t>(i)], cards[pick(random)]);
                }
                std::copy(cards.begin(), cards.end(), layout.begin() + 1);
                const int hole = layout[1];
                if (up + hole == 11 && (up == 1 || hole == 1)) {
                    ++counts[zb::calc::kDealerNatural];
                    continue;
                }
                int32_t pos = 2;
                const int d = zbg::index::playDealer(layout.data(), pos, static_cast<int32_t>(cards.size()), up, hole, rules);
                ++counts[d > 21 ? zb::calc::kDealerBust : zb::calc::kDealer17 + d - 17];
            }
            for (int o = 0; o < zb::calc::kOutcomes; ++o) {
                const double p = exact[o];
                const double se = std::sqrt(p * (1 - p) / kHands);
                EXPECT_NEAR(static_cast<double>(counts[o]) / kHands, p, 4.5 * se + 1e-9)
                    << "up " << up << (h17 ? " H17" : " S17") << " outcome " << o;
            }
        }
}

// Draws that would pass the last card give no result; a hand made before
// the end stands as drawn. Shoe positions 1.. hold the cards listed.
TEST(IndexDealer, DrawsStopAtTheLastCard) {
    struct Case {
        std::vector<int16_t> cards;  // positions 1..n
        int up, hole;
        int32_t last;
        int expected;
        int32_t nextPos;  // where the next draw would come from
    };
    const zbg::index::DealerRules s17{7, 17};
    const Case cases[] = {
        {{2, 2}, 10, 2, 2, 0, 0},         // 12, 14, 16 and the shoe is out
        {{2, 2, 3}, 10, 2, 3, 19, 4},     // 12, 14, 16, 19 on the last card
        {{5, 9}, 1, 5, 2, 21, 2},         // soft 16 + 5 = soft 21
        {{6}, 1, 6, 1, 17, 1},            // soft 17 stands without a card
        {{}, 10, 7, 0, 17, 1},
    };
    for (const auto& c : cases) {
        std::vector<int16_t> shoe(c.cards.size() + 2, 0);
        std::copy(c.cards.begin(), c.cards.end(), shoe.begin() + 1);
        int32_t pos = 1;
        const int d = zbg::index::playDealer(shoe.data(), pos, c.last, c.up, c.hole, s17);
        EXPECT_EQ(d, c.expected) << c.up << "," << c.hole;
        if (d != 0) {
            EXPECT_EQ(pos, c.nextPos) << c.up << "," << c.hole;
        }
    }
}

// The table of a hand's ends settles as the comparisons do, to the last bit
// of a running sum, under each house rule that changes an end; and the ends
// the rules give, worked by hand.
TEST(IndexSettle, TheTableOfEndsSettlesAsTheComparisons) {
    using zbg::index::SettleRules;
    struct Rules {
        const char* name;
        SettleRules rules;
    };
    const Rules sets[] = {
        {"plain", {}},
        {"a dealer 22 pushes", {21, 22, 1001, 1001, 0}},
        {"a dealer 22 pushes unless 21", {21, 1001, 22, 1001, 0}},
        {"a bust wins against a dealer 24 or more", {21, 1001, 1001, 24, 0}},
        {"ties lose", {21, 1001, 1001, 1001, 1}},
    };
    for (const auto& set : sets)
        for (int32_t up = 1; up <= 10; ++up) {
            zbg::index::SettleTable table;
            table.fill(set.rules, up);
            for (int32_t t = 4; t <= 31; ++t)
                for (int32_t d = 17; d <= 26; ++d) {
                    double net = 12345.5, pushes = 3000, tableNet = net, tablePushes = pushes;
                    zbg::index::settlePlayed(set.rules, t, d, false, up, 2000, 1500, 1000, net, pushes);
                    table.settle(t, d, 2000, 1500, 1000, tableNet, tablePushes);
                    ASSERT_EQ(tableNet, net) << set.name << " up " << up << " total " << t << " dealer " << d;
                    ASSERT_EQ(tablePushes, pushes) << set.name << " up " << up << " total " << t << " dealer " << d;
                }
        }
    struct Case {
        const char* name;
        SettleRules rules;
        int32_t t, d, up;
        double net, pushes;
    };
    const Case cases[] = {
        {"20 beats 19", {}, 20, 19, 10, 2000, 0},
        {"18 loses to 19", {}, 18, 19, 10, -1500, 0},
        {"19 pushes 19", {}, 19, 19, 10, 0, 1000},
        {"a tie loses", {21, 1001, 1001, 1001, 1}, 19, 19, 10, -1500, 0},
        {"a bust loses to a bust", {}, 22, 23, 10, -1500, 0},
        {"a dealer bust pays", {}, 12, 22, 6, 2000, 0},
        {"a dealer 22 pushes", {21, 22, 1001, 1001, 0}, 20, 22, 6, 0, 1000},
        {"a 21 wins against his 22", {21, 1001, 22, 1001, 0}, 21, 22, 6, 2000, 0},
        {"a 20 pushes his 22", {21, 1001, 22, 1001, 0}, 20, 22, 6, 0, 1000},
        {"a bust wins against his 24 behind a 7", {21, 1001, 1001, 24, 0}, 25, 24, 7, 2000, 0},
        {"a bust loses to his 24 behind a 6", {21, 1001, 1001, 24, 0}, 25, 24, 6, -1500, 0},
    };
    for (const auto& c : cases) {
        zbg::index::SettleTable table;
        table.fill(c.rules, c.up);
        double net = 0, pushes = 0;
        table.settle(c.t, c.d, 2000, 1500, 1000, net, pushes);
        EXPECT_EQ(net, c.net) << c.name;
        EXPECT_EQ(pushes, c.pushes) << c.name;
    }
}

// The shuffle behind a hand swaps each position with the partner its random
// position names, trying the next offset while the partner lies past the
// shoe's end: the same shoes as that rule taken one position at a time, for
// offsets that wrap round the table's end and shoes that end early.
TEST(IndexFrame, ShuffleBehindTheHandFollowsItsRule) {
    zbfix::FixtureFolder folder("index_shuffle_rule");
    folder.writeSetup("six decks", ixtest::indexGame(6, false, 3, ixtest::kNoCount));
    auto z = ixtest::indexEngine(folder, "six decks", 11);
    auto& ix = z->index;
    zbg::index::layOutShoe(ix, ix.ShoeComposition, 1);
    constexpr int32_t kTable = zbg::index::kRandomPositions;
    auto byRule = [&](int32_t hand, int32_t end) {
        int32_t k = static_cast<int32_t>(zbg::roundHalfEven(z->rnd() * 15420.0 + 1.0));
        for (int32_t p = hand + 1; p <= end; ++p) {
            auto at = [&](int32_t i) {
                while (i > kTable) i -= kTable;
                return z->rng.RandomTable[i];
            };
            int32_t j = at(k + p) + hand;
            while (j > end) {
                k = k + 1 > kTable ? k + 1 - kTable : k + 1;
                j = at(k + p) + hand;
            }
            std::swap(ix.Shoe[p], ix.Shoe[j]);
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        z->InitRNG();
        // Pass 0 as drawn; in the others every random position up to a late
        // one names a partner past the shoe's end, so that the offset k
        // climbs until k + p runs past the table's end and wraps.
        if (pass > 0)
            for (int i = 1; i <= kTable; ++i)
                z->rng.RandomTable[i] = static_cast<int16_t>(i <= kTable - 200 * pass ? 400 : 1 + i % 300);
        for (const int32_t end : {ix.ShoeCards, ix.ShoeCards - 1, ix.ShoeCards - 9}) {
            for (int n = 0; n < 100; ++n) {
                const int32_t hand = 3 + n % 6;
                const auto random = z->rng;
                const std::vector<int16_t> before(ix.Shoe, ix.Shoe + zbg::kIndexShoeSlots);
                zbg::index::shuffleBehindHand(*z, hand, end);
                const std::vector<int16_t> shuffled(ix.Shoe, ix.Shoe + zbg::kIndexShoeSlots);
                z->rng = random;
                std::copy(before.begin(), before.end(), ix.Shoe);
                byRule(hand, end);
                ASSERT_TRUE(std::equal(shuffled.begin(), shuffled.end(), ix.Shoe)) << "end " << end << " hand " << hand;
            }
        }
    }
}

// The shuffle behind a hand moves only the cards after it and keeps them.
TEST(IndexFrame, ShuffleBehindTheHandKeepsItsCards) {
    zbfix::FixtureFolder folder("index_shuffle");
    folder.writeSetup("six decks", ixtest::indexGame(6, false, 3, ixtest::kNoCount));
    auto z = ixtest::indexEngine(folder, "six decks", 9);
    auto& ix = z->index;
    zbg::index::layOutShoe(ix, ix.ShoeComposition, 1);
    z->InitRNG();
    const std::vector<int16_t> before(ix.Shoe + 1, ix.Shoe + ix.ShoeCards + 1);
    const int hand = 5;
    for (int n = 0; n < 20; ++n) zbg::index::shuffleBehindHand(*z, hand);
    std::vector<int16_t> after(ix.Shoe + 1, ix.Shoe + ix.ShoeCards + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + hand, after.begin()));
    EXPECT_NE(before, after);
    std::sort(after.begin() + hand, after.end());
    EXPECT_EQ(before, after);  // the layout was in rank order
}

// ---------------------------------------------------------------------------
// Hand drawing: hard 13 from one deck, a strategy that never doubles, splits
// or surrenders, against an enumeration of the drawing rule.

// Probabilities of the accepted card sequences of the drawing rule: the
// first card at a random position, the second at another, every later card
// at a random position of the whole shoe.
void enumerate(const int* comp, int n, int up, std::vector<int>& hand, int t, bool soft, double p,
               std::map<std::vector<int>, double>& out, double& accepted) {
    // Hand drawn to its first two cards; now the rule's steps.
    auto drawMore = [&](auto&& self, std::vector<int>& h, int total, double q, bool softPhase) -> void {
        if (softPhase) {
            if (total <= 11) {
                const Play play = zbfix::chartSoft(total + 10, up);
                if (play == Play::Stand || play == Play::DoubleOrStand || h.size() >= 8) return;
                for (int c = 1; c <= 10; ++c) {
                    h.push_back(c);
                    self(self, h, total + c, q * comp[c] / n, true);
                    h.pop_back();
                }
                return;
            }
        }
        if (total > 13) return;
        if (total == 13) {
            out[h] += q;
            accepted += q;
            return;
        }
        if (h.size() >= 8) return;
        for (int c = 1; c <= 10; ++c) {
            h.push_back(c);
            self(self, h, total + c, q * comp[c] / n, false);
            h.pop_back();
        }
    };
    (void)t;
    (void)soft;
    for (int c1 = 1; c1 <= 10; ++c1)
        for (int c2 = 1; c2 <= 10; ++c2) {
            const double q = p * comp[c1] / n * (comp[c2] - (c1 == c2 ? 1 : 0)) / (n - 1);
            if (q == 0 || c1 + c2 > 17) continue;
            hand = {c1, c2};
            drawMore(drawMore, hand, c1 + c2, q, c1 == 1 || c2 == 1);
        }
}

TEST(IndexHands, HardThirteenFromOneDeckAsTheRuleEnumerates) {
    zbfix::FixtureFolder folder("index_hands");
    folder.writeSetup("one deck", ixtest::indexGame(1, false, 3, zbfix::kChartStrategy));
    auto z = ixtest::indexEngine(folder, "one deck", 21);
    ASSERT_NE(z->index.RunReady, 0);
    for (int i = 1; i <= 300; ++i) {
        z->run.HardDoubleCells[i] = z->run.SoftDoubleCells[i] = 9999;
        z->run.SplitCells[i] = z->run.SurrenderCells[i] = 9999;
    }
    const int up = 10;
    std::map<std::vector<int>, double> expected;
    double accepted = 0;
    std::vector<int> hand;
    enumerate(z->index.ShoeComposition, z->index.ShoeCards, up, hand, 0, false, 1.0, expected, accepted);
    ASSERT_GT(accepted, 0);

    constexpr int kHands = 300000;
    std::map<std::vector<int>, int> seen;
    zbg::index::layOutShoe(z->index, z->index.ShoeComposition, 1);
    for (int n = 0; n < kHands; ++n) {
        if (n % 50 == 0) z->InitRNG();
        const double w = zbg::index::drawHardHand(*z, up, 13, zbg::index::kHandAttempts);
        ASSERT_EQ(w, 0.02);
        std::vector<int> cards(z->index.Hand, z->index.Hand + z->index.HandLast + 1);
        ++seen[cards];
    }
    double covered = 0;
    for (const auto& [cards, q] : expected) {
        const double p = q / accepted;
        covered += p;
        if (p < 0.002) continue;
        const double se = std::sqrt(p * (1 - p) / kHands);
        EXPECT_NEAR(static_cast<double>(seen[cards]) / kHands, p, 5 * se) << "hand of " << cards.size() << " cards, first "
                                                                          << cards[0] << "," << cards[1];
    }
    EXPECT_NEAR(covered, 1.0, 1e-9);
    for (const auto& [cards, count] : seen) EXPECT_TRUE(expected.count(cards)) << "a hand the rule never accepts";
}

// ---------------------------------------------------------------------------
// Exact agreement at count 0: a strategy without a count puts every position
// in bucket 40, whose sums, scaled as the report scales them, are the
// expectations of standing and of hitting for the shoe less the hand and
// the up card, given no dealer natural.

struct ExactCase {
    const char* name;
    std::vector<int> cards;
    int up;
    bool soft;
    bool legacy = false;  // the legacy search, results of ten per hand
};

class IndexExact : public ::testing::TestWithParam<ExactCase> {
protected:
    static void SetUpTestSuite() {
        folder = new zbfix::FixtureFolder("index_exact");
        folder->writeSetup("six decks", ixtest::indexGame(6, false, 3, ixtest::kNoCount));
        folder->writeSetup("six decks rich", ixtest::richGame(ixtest::indexGame(6, false, 3, ixtest::kNoCount)));
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static zbfix::FixtureFolder* folder;
};
zbfix::FixtureFolder* IndexExact::folder = nullptr;

bool chartStands(int total, bool soft, int up) {
    if (total > 21) return true;
    const Play play = soft ? zbfix::chartSoft(total, up) : zbfix::chartHard(total, up);
    return play == Play::Stand || play == Play::DoubleOrStand;
}

TEST_P(IndexExact, BucketFortyIsTheExactExpectation) {
    const ExactCase& c = GetParam();
    for (const char* setup : {"six decks", "six decks rich"}) {
        constexpr int kSeeds = 10;
        std::vector<double> stand, hit;
        zb::calc::Shoe shoe;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            auto z = ixtest::indexEngine(*folder, setup, 1000 + static_cast<std::uint64_t>(seed));
            ASSERT_NE(z->index.RunReady, 0);
            z->props.CDOn = -1;
            int* cd[5] = {&z->props.CD1, &z->props.CD2, &z->props.CD3, &z->props.CD4, &z->props.CD5};
            for (std::size_t i = 0; i < c.cards.size(); ++i) *cd[i] = c.cards[i];
            z->props.iDealer = c.up;
            if (c.soft) z->DoIndexHitStandSoft();
            else if (c.legacy) z->DoIndexHitStandOld();
            else z->DoIndexHitStand();
            ASSERT_GT(z->props.Loops, 0);
            const double scale = (c.soft || c.legacy) ? 2.0 : 0.2;  // bets per unit of StandSum / WeightSum
            const double weight = z->GetReport3(40);
            ASSERT_GT(weight, 0);
            for (int b = 0; b <= 160; ++b) {
                if (b != 40) {
                    ASSERT_EQ(z->GetReport3(b), 0) << "bucket " << b;
                }
            }
            stand.push_back(scale * z->GetReport1(40) / weight);
            hit.push_back(scale * z->GetReport2(40) / weight);
            for (int v = 1; v <= 10; ++v) shoe.count[static_cast<std::size_t>(v)] = z->index.ShoeComposition[v];
            shoe.total = z->index.ShoeCards;
        }
        const auto exact = zb::calc::standOrHit(shoe, c.cards, c.up, false,
                                                [&](int total, bool soft) { return chartStands(total, soft, c.up); });
        auto check = [&](const std::vector<double>& xs, double value, const char* what) {
            const double mean = std::accumulate(xs.begin(), xs.end(), 0.0) / kSeeds;
            double ss = 0;
            for (double x : xs) ss += (x - mean) * (x - mean);
            const double se = std::sqrt(ss / (kSeeds - 1) / kSeeds);
            EXPECT_GT(se, 0);
            EXPECT_NEAR(mean, value, 4 * se) << c.name << " " << setup << " " << what << " (standard error " << se << ")";
            RecordProperty(std::string(c.name) + " " + setup + " " + what,
                           std::to_string(mean) + " exact " + std::to_string(value) + " se " + std::to_string(se));
        };
        check(stand, exact.stand, "stand");
        check(hit, exact.hit, "hit");
    }
}

std::string exactCaseName(const ::testing::TestParamInfo<ExactCase>& info) {
    static const char* const names[] = {"Hard16v10", "Hard12v4", "SoftA7v9", "Legacy16v10"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Cells, IndexExact,
                         ::testing::Values(ExactCase{"10,6 v 10", {10, 6}, 10, false},
                                           ExactCase{"10,2 v 4", {10, 2}, 4, false},
                                           ExactCase{"A,7 v 9", {1, 7}, 9, true},
                                           ExactCase{"legacy 10,6 v 10", {10, 6}, 10, false, true}),
                         exactCaseName);

// ---------------------------------------------------------------------------
// The searches' contract.

class IndexContract : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeSetup("hilo", ixtest::indexGame(6, false, 3, zbfix::kHiLoStrategy));
        folder.writeSetup("no count", ixtest::indexGame(6, false, 3, ixtest::kNoCount));
    }
    zbfix::FixtureFolder folder{"index_contract"};
};

TEST_F(IndexContract, ASearchWritesItsCellAndNewSimRestoresIt) {
    auto z = ixtest::indexEngine(folder, "no count", 3);
    const int cell = zbg::index::cellOf(10, 16);
    const int16_t before = z->run.HardStandCells[cell];
    z->props.iPlayer = 16;
    z->props.iDealer = 10;
    z->DoIndexHitStand();
    ASSERT_GT(z->props.Loops, 0);
    // No count: the cell is always (-9999) or never (9999) by the sign of
    // the advantage at count 0; hitting 16 against a ten is better.
    EXPECT_LT(z->props.AdVan, 0);
    EXPECT_EQ(z->run.HardStandCells[cell], 9999);
    EXPECT_NE(before, 9999);
    std::string name = "no count";
    z->NewSim(name);
    EXPECT_EQ(z->run.HardStandCells[cell], before);
}

TEST_F(IndexContract, AnAbortInTheFirstPassKeepsLoopsAndAdvantage) {
    auto z = ixtest::indexEngine(folder, "hilo", 4);
    z->props.Loops = 4321;
    z->props.AdVan = 0.125f;
    z->props.iIndex = 55;
    z->props.iPlayer = 15;
    z->props.iDealer = 10;
    const int cell = zbg::index::cellOf(10, 15);
    const int16_t before = z->run.HardStandCells[cell];
    int yields = 0;
    struct Ctx {
        zbg::ZbG* z;
        int* yields;
    } ctx{z.get(), &yields};
    z->setYieldFunction(
        [](void* p) {
            auto* c = static_cast<Ctx*>(p);
            ++*c->yields;
            c->z->props.Abort = -1;
        },
        &ctx);
    z->DoIndexHitStand();
    EXPECT_EQ(yields, 1);
    EXPECT_EQ(z->props.Loops, 4321);
    EXPECT_EQ(z->props.AdVan, 0.125f);
    EXPECT_EQ(z->props.iIndex, 55);
    EXPECT_EQ(z->run.HardStandCells[cell], before);
    // The sums are those of the last completed pass: none.
    for (int b = 0; b <= 160; ++b) ASSERT_EQ(z->GetReport3(b), 0) << b;
}

// The next card known with no rank ticked: the searches do not start.
TEST(IndexNextCard, NoRankTickedStartsNoSearch) {
    zbfix::FixtureFolder folder("index_next_card_none");
    zb::SetupPair pair = ixtest::indexGame(6, false, 0, ixtest::kNoCount);
    pair.sim.NextCardingOn = -1;
    folder.writeSetup("next", pair);
    struct Case {
        const char* name;
        int player;
        void (zbg::ZbG::*search)();
    };
    const Case cases[] = {{"hit/stand", 16, &zbg::ZbG::DoIndexHitStand},
                          {"doubling", 10, &zbg::ZbG::DoIndexDouble},
                          {"surrender", 16, &zbg::ZbG::DoIndexSurr},
                          {"splitting", 8, &zbg::ZbG::DoIndexSplitxxx}};
    for (const Case& c : cases) {
        auto z = ixtest::indexEngine(folder, "next", 5);
        ASSERT_NE(z->index.RunReady, 0);
        z->props.iPlayer = c.player;
        z->props.iDealer = 10;
        z->props.TableSet = "HD";
        z->props.Loops = 77;
        ((*z).*c.search)();
        EXPECT_EQ(z->props.Loops, 77) << c.name;
        EXPECT_NE(z->lastMessage().find("none is ticked"), std::string::npos) << c.name << ": " << z->lastMessage();
    }
}

TEST_F(IndexContract, AnUnreachableCellEndsWithoutAResult) {
    auto z = ixtest::indexEngine(folder, "hilo", 5);
    struct Case {
        bool soft;
        int player, up;
    };
    // Soft 22 does not exist; a hard 2 is a pair of aces, which is soft.
    const Case cases[] = {{true, 22, 9}, {false, 2, 10}};
    for (const auto& c : cases) {
        z->props.iPlayer = c.player;
        z->props.iDealer = c.up;
        z->props.iIndex = 77;
        z->props.Loops = 9;
        int16_t* table = c.soft ? z->run.SoftStandCells : z->run.HardStandCells;
        const int cell = zbg::index::cellOf(c.up, c.soft ? c.player - 10 : c.player);
        const int16_t before = table[cell];
        if (c.soft) z->DoIndexHitStandSoft();
        else z->DoIndexHitStand();
        EXPECT_EQ(z->props.Loops, 0) << c.player;
        EXPECT_EQ(z->props.iIndex, 77) << c.player;
        EXPECT_EQ(table[cell], before) << c.player;
        EXPECT_NE(z->lastMessage().find(std::to_string(c.player)), std::string::npos) << z->lastMessage();
    }
}

TEST(IndexFrame, RandomPositionReadsWrap) {
    auto owner = std::make_unique<zbg::ZbG>();
    zbg::ZbG& z = *owner;
    for (int i = 1; i <= 16000; ++i) z.rng.RandomTable[i] = static_cast<int16_t>(i % 300 + 1);
    EXPECT_EQ(zbg::index::randomPosition(z, 16001), z.rng.RandomTable[1]);
    EXPECT_EQ(zbg::index::randomPosition(z, 15421 + 600), z.rng.RandomTable[21]);
    EXPECT_EQ(zbg::index::randomPosition(z, 16000), z.rng.RandomTable[16000]);
}

}  // namespace
