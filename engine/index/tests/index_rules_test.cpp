// The rules of the doubling, surrender and splitting searches on hands
// worked out by hand: fixed cards from the hole card on, the chart with no
// count (every position in bucket 40), and the house rules of the set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/index/splitting.h"
#include "engine/index/tests/index_test_support.h"
#include "tools/exact_calc/hand_values.h"

namespace rules_cases {

struct Rules {
    int maxSplitHands = 2;
    bool resplitAces = false;
    bool hitSplitAces = false;
    bool noHoleCard = false;
};

zb::SetupPair gameWith(const Rules& r) {
    zb::SetupPair pair = ixtest::indexGame(6, false, 3, ixtest::kNoCount);
    pair.sim.MaxSplitHands = static_cast<std::int16_t>(r.maxSplitHands);
    pair.sim.ResplitAcesChar = r.resplitAces ? 1 : 0;
    pair.sim.DrawSplitAcesChar = r.hitSplitAces ? 1 : 0;
    pair.sim.NoHoleCardChar = r.noHoleCard ? 1 : 0;
    if (r.noHoleCard) pair.sim.PeekChar = 0;
    const std::string problem = zb::prepareSetupForSave(pair);
    if (problem.empty()) return pair;
    throw std::logic_error(problem);
}

// ---------------------------------------------------------------------------
// Splitting: the dealer's hand first, then the split line and the one-hand
// line from the same first card. Amounts in thousandths of the bet.

struct SplitRound {
    const char* name;
    const Rules* rulesSet;
    bool das;
    int pair, up;
    std::vector<int16_t> cards;  // the hole card, the dealer's draws, then the players' cards
    bool counted;
    double splitNet, splitStake, splitPush, oneHandNet;
    int known = 0;          // the next card known: its rank
    bool toDealer = false;  // from the last seat
    bool player21 = false;  // a player's 21 beats the dealer's 21
};

TEST(IndexSplitRules, HandWorkedRounds) {
    Rules plain;
    Rules resplits;
    resplits.maxSplitHands = 4;
    Rules resplitAces = resplits;
    resplitAces.resplitAces = true;
    Rules hitAces;
    hitAces.hitSplitAces = true;
    Rules noHole;
    noHole.noHoleCard = true;
    const SplitRound rounds[] = {
        // 8,8 v 6: the dealer 10, 10 busts. The split hand 8,3 doubles only
        // after a split is allowed (its double card 9 after the unplayed 5);
        // otherwise it hits the 9. The pair as one hand stands on 16.
        {"8,8 v 6, doubling after a split", &plain, true, 8, 6, {10, 10, 3, 5, 9}, true, 4000, 4000, 0, 1000},
        {"8,8 v 6, no doubling after a split", &plain, false, 8, 6, {10, 10, 3, 5, 9}, true, 2000, 2000, 0, 1000},
        // A,A v 6: dealer 10, 7 busts; the first split card is an ace. Not
        // resplit: one ace hand (A,A = 12, one card) for both; resplit: A,10
        // alone and A,5 for the two of the resplit. As one hand: A,A,A,10 = 13.
        {"aces, resplits of other pairs only", &resplits, false, 1, 6, {10, 7, 1, 10, 5}, true, 2000, 2000, 0, 1000},
        {"aces resplit", &resplitAces, false, 1, 6, {10, 7, 1, 10, 5}, true, 3000, 3000, 0, 1000},
        // A,A v 10 against a dealer 20: a split ace and a ten is 21, not a
        // natural; a split ace takes one card unless split aces may be hit
        // (A,5 then takes the 4 after the unplayed 9: soft 20 pushes). As
        // one hand A,A hits soft 17 and 16 to 20, a push.
        {"ace and ten after a split", &plain, false, 1, 10, {10, 10, 9, 10}, true, 2000, 2000, 0, 1000},
        {"split ace takes one card", &plain, false, 1, 10, {10, 5, 9, 4}, true, -2000, 2000, 0, 0},
        {"split aces hit", &hitAces, false, 1, 10, {10, 5, 9, 4}, true, 0, 2000, 1000, 0},
        // 8,8 against an ace with a ten in the hole: left out where the
        // dealer peeks, both lines lost without a hole card.
        {"dealer natural, peek", &plain, false, 8, 1, {10, 3, 10, 10}, false, 0, 0, 0, 0},
        {"dealer natural, no hole card", &noHole, false, 8, 1, {10, 3, 10, 10}, true, -2000, 2000, 0, -1000},
        // 10,10 v 6 against a dealer 21 (10, 5): the split ace makes 21, a
        // push for the one hand at a double stake, or a win under the rule
        // by which a player's 21 beats the dealer's; as one hand 20 loses.
        {"21 against 21", &plain, false, 10, 6, {10, 5, 1, 4}, true, 0, 2000, 1000, -1000},
        {"21 beats 21", &plain, false, 10, 6, {10, 5, 1, 4}, true, 2000, 2000, 0, -1000, 0, false, true},
        // The same dealer 21, a three known to come (the shoe's 9 in its
        // place is passed over): split, 10,3 stands and 10,10 stands, two
        // hands at single stakes, both lost. As one hand 20 loses; from the
        // last seat it leaves the three to the dealer, whose hand dealt again
        // is 10, 3: 19, and 20 wins.
        {"next card known", &plain, false, 10, 6, {10, 5, 9, 10}, true, -2000, 2000, 0, -1000, 3},
        {"next card known, last seat", &plain, false, 10, 6, {10, 5, 9, 10}, true, -2000, 2000, 0, 1000, 3, true},
    };
    // One engine for each set of rules.
    zbfix::FixtureFolder folder("index_split_rules");
    std::vector<std::pair<const Rules*, std::unique_ptr<zbg::ZbG>>> engines;
    auto engineFor = [&](const Rules& rules) -> zbg::ZbG& {
        for (auto& [key, engine] : engines)
            if (key == &rules) return *engine;
        const std::string name = "game" + std::to_string(engines.size());
        folder.writeSetup(name, gameWith(rules));
        engines.emplace_back(&rules, ixtest::indexEngine(folder, name, 1));
        return *engines.back().second;
    };
    for (const auto& r : rounds) {
        const zbg::ZbG& z = engineFor(*r.rulesSet);
        ASSERT_NE(z.index.RunReady, 0) << r.name;
        zbg::index::SplitCell cell = zbg::index::splitCellOf(z, r.pair, r.up, r.das);
        cell.nextCardKnown = r.known != 0;
        cell.toDealer = r.toDealer;
        cell.player21 = r.player21;
        std::vector<int16_t> shoe(1, 0);
        shoe.insert(shoe.end(), r.cards.begin(), r.cards.end());
        const auto lines =
            zbg::index::playSplitPosition(cell, shoe.data(), static_cast<int32_t>(r.cards.size()), 1, 40, r.known);
        EXPECT_EQ(lines.counted, r.counted) << r.name;
        if (!r.counted) continue;
        EXPECT_EQ(lines.splitNet, r.splitNet) << r.name;
        EXPECT_EQ(lines.splitStake, r.splitStake) << r.name;
        EXPECT_EQ(lines.splitPush, r.splitPush) << r.name;
        EXPECT_EQ(lines.oneHandNet, r.oneHandNet) << r.name;
    }
}

// The code of a reversed split index: choice b is reported as b + 1 - 40
// and stored as b + 1 - 31499, which the split test reads as value + 31500:
// split while the bucket is below b + 2.
TEST(IndexSplitRules, ReversedCodeRoundTrip) {
    for (int b = 3; b <= 77; ++b) {
        const int x = b + 1;
        const int stored = x - 31499;
        ASSERT_GE(stored, -31899);
        ASSERT_LE(stored, -31001);
        for (int bucket = 0; bucket <= 80; ++bucket)
            EXPECT_EQ(zbg::index::splitsAt(bucket, stored), bucket <= b + 1) << b << " " << bucket;
    }
    // An ordinary cell splits at and above its value.
    EXPECT_TRUE(zbg::index::splitsAt(43, 43));
    EXPECT_FALSE(zbg::index::splitsAt(42, 43));
}

// ---------------------------------------------------------------------------
// Early surrender against a ten: dealer naturals are no longer left out, and
// the played side loses them.

TEST(IndexSurrenderRules, EarlySurrenderCountsTheDealersNaturals) {
    zbfix::FixtureFolder folder("index_surrender_early");
    zb::SetupPair pair = ixtest::indexGame(6, false, 3, ixtest::kNoCount);
    pair.sim.SurrenderChar = 3;
    const std::string problem = zb::prepareSetupForSave(pair);
    ASSERT_TRUE(problem.empty()) << problem;
    folder.writeSetup("early", pair);
    constexpr int kSeeds = 8;
    std::vector<double> played;
    zb::calc::Shoe shoe;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        auto z = ixtest::indexEngine(folder, "early", 40 + static_cast<std::uint64_t>(seed));
        ASSERT_NE(z->index.EarlySurrenderTen, 0);
        z->props.CDOn = -1;
        z->props.CD1 = 10;
        z->props.CD2 = 6;
        z->props.iPlayer = 16;
        z->props.iDealer = 10;
        z->DoIndexSurr();
        ASSERT_GT(z->props.Loops, 0);
        played.push_back(2 * z->GetReport2(40) / z->GetReport3(40));
        EXPECT_NEAR(2 * z->GetReport1(40) / z->GetReport3(40), -0.5, 1e-12);
        for (int v = 1; v <= 10; ++v) shoe.count[static_cast<std::size_t>(v)] = z->index.ShoeComposition[v];
        shoe.total = z->index.ShoeCards;
    }
    const double hit = zb::calc::standOrHit(shoe, {10, 6}, 10, false, [](int total, bool soft) {
                           if (total > 21) return true;
                           const auto play = soft ? zbfix::chartSoft(total, 10) : zbfix::chartHard(total, 10);
                           return play == zbfix::Play::Stand || play == zbfix::Play::DoubleOrStand;
                       }).hit;
    // The hole card is an ace with the chance of an ace in the shoe less
    // the hand and the up card.
    const double aceInHole = (shoe.count[1]) / static_cast<double>(shoe.total - 3);
    const double exact = (1 - aceInHole) * hit - aceInHole;
    double mean = 0;
    for (double x : played) mean += x / kSeeds;
    double ss = 0;
    for (double x : played) ss += (x - mean) * (x - mean);
    const double se = std::sqrt(ss / (kSeeds - 1) / kSeeds);
    EXPECT_NEAR(mean, exact, 4 * se) << "standard error " << se;
}

}  // namespace rules_cases

namespace rules_cases {

// ---------------------------------------------------------------------------
// The searches' contract: the cell written back (with no count, always or
// never by the sign of the advantage at count 0), an abort at the first
// yield, and cells no two-card hand reaches.

enum class Method { Double, SoftDouble, Surrender, Split };

struct Search {
    const char* name;
    Method method;
    int player, up;
};

void run(zbg::ZbG& z, const Search& s) {
    z.props.iPlayer = s.player;
    z.props.iDealer = s.up;
    z.props.CDOn = 0;
    switch (s.method) {
        case Method::Double: z.props.TableSet = "HD"; z.DoIndexDouble(); break;
        case Method::SoftDouble: z.props.TableSet = "SD"; z.DoIndexDouble(); break;
        case Method::Surrender: z.props.TableSet = "nDAS"; z.DoIndexSurr(); break;
        case Method::Split: z.props.TableSet = "nDAS"; z.DoIndexSplitxxx(); break;
    }
}

int16_t& cellOf(zbg::ZbG& z, const Search& s) {
    const int cell = zbg::index::cellOf(s.up, s.player);
    switch (s.method) {
        case Method::Double: return z.run.HardDoubleCells[cell];
        case Method::SoftDouble: return z.run.SoftDoubleCells[cell];
        case Method::Surrender: return z.run.SurrenderCells[cell];
        case Method::Split: break;
    }
    return z.run.SplitCells[cell];
}

class IndexGainContract : public ::testing::Test {
protected:
    void SetUp() override { folder.writeSetup("no count", ixtest::indexGame(6, false, 3, ixtest::kNoCount)); }
    zbfix::FixtureFolder folder{"index_gain_contract"};
};

TEST_F(IndexGainContract, TheCellIsWrittenAndNewSimRestoresIt) {
    // Each decision is the better one at count 0 (doubling 11 against a 6,
    // surrendering 16 against a ten, splitting eights against a ten), so
    // the cell becomes "always".
    const Search searches[] = {{"double 11 v 6", Method::Double, 11, 6},
                               {"surrender 16 v 10", Method::Surrender, 16, 10},
                               {"split 8,8 v 10", Method::Split, 8, 10}};
    auto z = ixtest::indexEngine(folder, "no count", 3);
    for (const auto& s : searches) {
        const int16_t before = cellOf(*z, s);
        run(*z, s);
        ASSERT_GT(z->props.Loops, 0) << s.name << ": " << z->lastMessage();
        EXPECT_GT(z->props.AdVan, 0) << s.name;
        EXPECT_EQ(cellOf(*z, s), -9999) << s.name;
        std::string name = "no count";
        z->NewSim(name);
        EXPECT_EQ(cellOf(*z, s), before) << s.name;
    }
}

TEST_F(IndexGainContract, AnAbortAtTheFirstYieldChangesNoResult) {
    const Search searches[] = {{"double", Method::Double, 10, 10},
                               {"surrender", Method::Surrender, 15, 10},
                               {"split", Method::Split, 8, 10}};
    auto z = ixtest::indexEngine(folder, "no count", 4);
    struct Ctx {
        zbg::ZbG* z;
        int yields;
    } ctx{z.get(), 0};
    z->setYieldFunction(
        [](void* p) {
            auto* c = static_cast<Ctx*>(p);
            ++c->yields;
            c->z->props.Abort = -1;
        },
        &ctx);
    for (const auto& s : searches) {
        ctx.yields = 0;
        z->props.Abort = 0;
        z->props.iIndex = 55;
        z->props.Loops = 4321;
        const int16_t before = cellOf(*z, s);
        run(*z, s);
        EXPECT_EQ(ctx.yields, 1) << s.name;
        EXPECT_EQ(z->props.iIndex, 55) << s.name;
        EXPECT_EQ(z->props.Loops, 4321) << s.name;
        EXPECT_EQ(cellOf(*z, s), before) << s.name;
    }
    ctx.yields = 0;
    z->props.Abort = 0;
    z->props.iIndex = 55;
    z->DoIndexIns();
    EXPECT_EQ(ctx.yields, 1);
    EXPECT_EQ(z->props.iIndex, 55);
}

TEST_F(IndexGainContract, CellsNoTwoCardHandReachesEndWithoutAResult) {
    const Search searches[] = {{"hard double 13", Method::Double, 13, 6},
                               {"hard double 3", Method::Double, 3, 6},
                               {"soft double 12", Method::SoftDouble, 12, 6},
                               {"surrender 21", Method::Surrender, 21, 10},
                               {"surrender 3", Method::Surrender, 3, 10},
                               {"split 11", Method::Split, 11, 10}};
    auto z = ixtest::indexEngine(folder, "no count", 5);
    for (const auto& s : searches) {
        z->props.iIndex = 77;
        z->props.Loops = 9;
        const int16_t before = s.player <= 29 ? cellOf(*z, s) : 0;
        run(*z, s);
        EXPECT_EQ(z->props.Loops, 0) << s.name;
        EXPECT_EQ(z->props.iIndex, 77) << s.name;
        EXPECT_EQ(cellOf(*z, s), before) << s.name;
        EXPECT_NE(z->lastMessage().find(std::to_string(s.player)), std::string::npos) << z->lastMessage();
    }
}

}  // namespace rules_cases
