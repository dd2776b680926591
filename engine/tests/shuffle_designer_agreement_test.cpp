// The engine's real shuffle and the shuffle designer's machine
// (common/shuffle) play the same script alike: under "Exact", with riffles
// of unequal halves (no toss), both leave every pile with the same cards in
// the same order. Where the engine keeps rules of its own, the same machine
// under the engine's rules and under the designer's plays a script each its
// own way (cases worked by hand).
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/records/shuffle_script_record.h"
#include "common/shuffle/shuffle_executor.h"
#include "engine/class/zbg.h"
#include "engine/features/real_shuffle_rules.h"
#include "newsim_test_support.h"

namespace shuffle_designer_agreement_cases {
namespace {

struct Step {
    char code;
    std::int16_t from, to, unit, size, spread, hold, size2;
};

struct NoRandom {
    double operator()() { return 0.0; }
};

TEST(ShuffleDesignerAgreement, ExactScriptsLeaveTheSamePiles) {
    const std::vector<std::vector<Step>> scripts = {
        // Discards on the stub, a grab riffled back, a strip, a plug.
        {{'T', 1, 2, 0, 0, 0, 0, 0},
         {'G', 2, 3, 1, 15, 0, 0, 0},
         {'R', 3, 2, 0, 0, 0, 0, 0},
         {'S', 2, 0, 0, 7, 0, 0, 0},
         {'G', 2, 4, 0, 30, 0, 0, 0},
         {'P', 4, 2, 1, 10, 0, 0, 0}},
        // A held grab put under a pile, a strip from both ends, a percentage plug.
        {{'G', 2, 9, 1, 6, 0, -1, 0},
         {'B', 7, 1, 0, 0, 0, 0, 0},
         {'S', 1, 0, 1, 4, 0, 0, 3},
         {'G', 1, 5, 0, 40, 0, 0, 0},
         {'P', 5, 2, 0, 25, 0, 0, 0},
         {'T', 1, 2, 0, 0, 0, 0, 0}},
    };
    for (std::size_t n = 0; n < scripts.size(); ++n) {
        auto z = std::make_unique<zbg::ZbG>();
        z->setup.SimSetup.ShufflePrecision = 2;
        z->rng.runtimeGenerator.seed(3);
        zb::ShuffleScriptRecord designer = zb::blankShuffle("agreement");
        auto piles = std::make_unique<zb::shuffle::PileTable>();
        // Pile 2 holds cards 1..40, pile 1 cards 41..52.
        for (int c = 1; c <= 52; ++c) {
            const int pile = c <= 40 ? 2 : 1;
            const int position = c <= 40 ? c : c - 40;
            z->realShuffle.ShufflePiles[pile + 1][position] = c;
            piles->card(pile, position) = static_cast<std::int16_t>(c);
        }
        z->realShuffle.PileSizes[3] = piles->count(2) = 40;
        z->realShuffle.PileSizes[2] = piles->count(1) = 12;
        std::size_t k = 2;
        for (const Step& st : scripts[n]) {
            auto& e = z->run.ShuffleScript;
            e.StepCode[k] = designer.StepCode[k] = st.code;
            e.FromPile[k] = designer.FromPile[k] = st.from;
            e.ToPile[k] = designer.ToPile[k] = st.to;
            e.SizeUnit[k] = designer.SizeUnit[k] = st.unit;
            e.Size[k] = designer.Size[k] = st.size;
            e.Spread[k] = designer.Spread[k] = st.spread;
            e.HoldGrab[k] = designer.HoldGrab[k] = st.hold;
            e.Size2[k] = designer.Size2[k] = st.size2;
            ++k;
        }
        z->run.ShuffleScript.StepCode[k] = designer.StepCode[k] = ' ';
        ASSERT_NE(z->StShuf(), 0) << n;
        NoRandom random;
        zb::shuffle::ShuffleExecutor<zb::shuffle::PileTable, NoRandom> executor(
            *piles, random, zb::shuffle::ShuffleOptions{2, false, {}});
        ASSERT_TRUE(executor.runSteps(designer)) << n;
        EXPECT_EQ(executor.finalPile(), z->realShuffle.ResultPile) << n;
        for (int p = 1; p <= 12; ++p) {
            std::vector<int> engineCards, designerCards;
            for (int i = 1; i <= z->realShuffle.PileSizes[p + 1]; ++i)
                engineCards.push_back(z->realShuffle.ShufflePiles[p + 1][i]);
            for (int i = 1; i <= piles->count(p); ++i)
                designerCards.push_back(piles->card(p, i));
            EXPECT_EQ(designerCards, engineCards) << "script " << n << " pile " << p;
        }
    }
}

// Numbers handed out in order, then 0.
template <class Real>
struct QueuedRandom {
    std::deque<Real> values;
    Real operator()() {
        if (values.empty()) return 0;
        const Real v = values.front();
        values.pop_front();
        return v;
    }
};

using Cards = std::vector<int>;

struct RuleStep {
    char code;
    std::int16_t from, to, unit, size, spread;
    std::int16_t grabs = 0;
    std::int16_t drops[4] = {0, 0, 0, 0};
};

struct RulesCase {
    const char* what;
    std::int16_t precision;
    std::vector<double> random;
    std::vector<RuleStep> steps;
    bool engineOk;
    std::vector<std::pair<int, Cards>> enginePiles;  // piles 1..10 not named are empty
    bool designerOk;
    std::vector<std::pair<int, Cards>> designerPiles;
};

// Pile 1 holds cards 1..6 and pile 2 cards 7..12 before each script.
const Cards kPile1 = {1, 2, 3, 4, 5, 6};
const Cards kPile2 = {7, 8, 9, 10, 11, 12};

const RulesCase kRulesCases[] = {
    {"the engine's script ends at its first blank step; the designer passes over it", 2, {},
     {{' ', 0, 0, 0, 0, 0}, {'T', 1, 2, 0, 0, 0}},
     true, {{1, kPile1}, {2, kPile2}},
     true, {{2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}}},
    {"a grab onto a pile that holds cards replaces them in the engine; the designer refuses it", 2, {},
     {{'G', 1, 2, 1, 2, 0}},
     true, {{1, {3, 4, 5, 6}}, {2, {1, 2}}},
     false, {{1, kPile1}, {2, kPile2}}},
    {"a grab of a pile onto itself keeps its top cards in the engine; the designer refuses it", 2, {},
     {{'G', 1, 1, 1, 2, 0}},
     true, {{1, {1, 2}}, {2, kPile2}},
     false, {{1, kPile1}, {2, kPile2}}},
    {"a plug from an empty pile puts nothing in in the engine; the designer refuses it", 2, {},
     {{'P', 5, 2, 1, 2, 0}},
     true, {{1, kPile1}, {2, kPile2}},
     false, {{1, kPile1}, {2, kPile2}}},
    // Grabs of 3 +/- 1 as defined. The engine spreads by the sum of two
    // numbers: 1 x (0 + 0.9) rounds to 1, so 3; then 0 + 0, so 2. The
    // designer by one: 2 x 0 rounds to 0, so 2; then 2 x 0.9 to 2, so 4.
    {"an as-defined size draw takes two random numbers in the engine, one in the designer", 0,
     {0.0, 0.9, 0.0, 0.0},
     {{'G', 1, 3, 1, 3, 1}, {'G', 2, 4, 1, 3, 1}},
     true, {{1, {4, 5, 6}}, {2, {9, 10, 11, 12}}, {3, {1, 2, 3}}, {4, {7, 8}}},
     true, {{1, {3, 4, 5, 6}}, {2, {11, 12}}, {3, {1, 2}}, {4, {7, 8, 9, 10}}}},
    // One grab: half of pile 1 (1, 2, 3) to pile 9, riffled back into the
    // rest (4, 5, 6) with every number 0: pile 9's side first. The step's
    // chances drop two cards at a time; the work step has none, so the
    // engine drops by 80, 17 and 3, one card at a time.
    {"a restack's riffles take the work step's chances in the engine, its own in the designer", 0, {},
     {{'&', 1, 10, 0, 0, 0, 1, {0, 100, 0, 0}}},
     true, {{1, {1, 4, 2, 5, 3, 6}}, {2, kPile2}},
     true, {{1, {1, 2, 4, 5, 3, 6}}, {2, kPile2}}},
};

template <class Store>
Cards cardsOf(Store& piles, int pile) {
    Cards cards;
    for (int i = 1; i <= piles.count(pile); ++i)
        cards.push_back(static_cast<int>(piles.card(pile, i)));
    return cards;
}

template <class Store>
void layOut(Store& piles) {
    for (int p = -1; p <= 149; ++p)
        piles.count(p) = 0;
    for (std::size_t i = 0; i < kPile1.size(); ++i) {
        piles.card(1, static_cast<int>(i + 1)) = static_cast<std::remove_cvref_t<decltype(piles.card(1, 1))>>(kPile1[i]);
        piles.card(2, static_cast<int>(i + 1)) = static_cast<std::remove_cvref_t<decltype(piles.card(1, 1))>>(kPile2[i]);
    }
    piles.count(1) = static_cast<std::remove_cvref_t<decltype(piles.count(1))>>(kPile1.size());
    piles.count(2) = static_cast<std::remove_cvref_t<decltype(piles.count(2))>>(kPile2.size());
}

template <class Store>
void expectPiles(Store& piles, const std::vector<std::pair<int, Cards>>& expected, const char* who) {
    for (int p = 1; p <= 10; ++p) {
        Cards want;
        for (const auto& [pile, cards] : expected)
            if (pile == p) want = cards;
        EXPECT_EQ(cardsOf(piles, p), want) << who << ", pile " << p;
    }
}

TEST(ShuffleDesignerAgreement, TheEnginesOwnRulesPlayAScriptTheirWay) {
    for (const RulesCase& c : kRulesCases) {
        SCOPED_TRACE(c.what);
        auto engineScript = std::make_unique<zb::ShuffleScriptRecord>();
        zb::ShuffleScriptRecord designerScript = zb::blankShuffle("rules");
        std::size_t k = 2;
        for (const RuleStep& st : c.steps) {
            engineScript->StepCode[k] = designerScript.StepCode[k] = st.code;
            engineScript->FromPile[k] = designerScript.FromPile[k] = st.from;
            engineScript->ToPile[k] = designerScript.ToPile[k] = st.to;
            engineScript->SizeUnit[k] = designerScript.SizeUnit[k] = st.unit;
            engineScript->Size[k] = designerScript.Size[k] = st.size;
            engineScript->Spread[k] = designerScript.Spread[k] = st.spread;
            engineScript->PlaceYOrGrabs[k] = designerScript.PlaceYOrGrabs[k] = st.grabs;
            for (std::size_t d = 0; d < 4; ++d)
                engineScript->RiffleDrop[k][d + 1] = designerScript.RiffleDrop[k][d + 1] = st.drops[d];
            ++k;
        }
        engineScript->StepCode[k] = designerScript.StepCode[k] = ' ';
        const zb::shuffle::ShuffleOptions options{c.precision, false, {}};

        auto enginePiles = std::make_unique<zbg::RealShuffleState>();
        zbg::EnginePiles engineStore{*enginePiles};
        layOut(engineStore);
        QueuedRandom<float> engineRandom{{c.random.begin(), c.random.end()}};
        zb::shuffle::ShuffleExecutor<zbg::EnginePiles, QueuedRandom<float>, zbg::EngineRules> engine(
            engineStore, engineRandom, options);
        EXPECT_EQ(engine.runSteps(*engineScript), c.engineOk);
        expectPiles(engineStore, c.enginePiles, "engine");

        auto designerPiles = std::make_unique<zb::shuffle::PileTable>();
        layOut(*designerPiles);
        QueuedRandom<double> designerRandom{{c.random.begin(), c.random.end()}};
        zb::shuffle::ShuffleExecutor<zb::shuffle::PileTable, QueuedRandom<double>> designer(*designerPiles,
                                                                                           designerRandom, options);
        EXPECT_EQ(designer.runSteps(designerScript), c.designerOk);
        expectPiles(*designerPiles, c.designerPiles, "designer");
    }
}

// One script file, read once by the run set-up and once by the shuffle
// designer's loader, is one record and plays as one shuffle: every field the
// steps read (the held grab, the strip from both ends, the percentage and
// card sizes) reaches both players alike.
class OneScriptFile : public newsim_test::DataFolder {};

TEST_F(OneScriptFile, TheRunSetUpAndTheDesignerReadAndPlayTheSameShuffle) {
    zb::ShuffleScriptRecord written = zb::blankShuffle("one file");
    const std::vector<Step> steps = {{'G', 2, 9, 1, 6, 0, -1, 0}, {'B', 7, 1, 0, 0, 0, 0, 0},
                                     {'S', 1, 0, 1, 4, 0, 0, 3},  {'G', 1, 5, 0, 40, 0, 0, 0},
                                     {'R', 5, 2, 0, 0, 0, 0, 0},  {'P', 1, 2, 1, 3, 0, 0, 0}};
    std::size_t k = 2;
    for (const Step& st : steps) {
        written.StepCode[k] = st.code;
        written.FromPile[k] = st.from;
        written.ToPile[k] = st.to;
        written.SizeUnit[k] = st.unit;
        written.Size[k] = st.size;
        written.Spread[k] = st.spread;
        written.HoldGrab[k] = st.hold;
        written.Size2[k] = st.size2;
        ++k;
    }
    written.StepCode[k] = ' ';
    zb::saveShuffle(dir, 2001, written);

    pair.sim.SimulatorType = 4;
    pair.sim.ShuffleScriptNumber = 2001;
    pair.sim.ShufflePrecision = 2;
    run();
    const zb::ShuffleScriptRecord designer = zb::loadShuffle(dir, 2001);
    ASSERT_EQ(z->run.ShuffleScript.toBytes(), written.toBytes());
    ASSERT_EQ(designer.toBytes(), written.toBytes());

    // Pile 2 holds cards 1..40, pile 1 cards 41..52.
    auto piles = std::make_unique<zb::shuffle::PileTable>();
    for (int c = 1; c <= 52; ++c) {
        const int pile = c <= 40 ? 2 : 1;
        const int position = c <= 40 ? c : c - 40;
        z->realShuffle.ShufflePiles[pile + 1][position] = c;
        piles->card(pile, position) = static_cast<std::int16_t>(c);
    }
    z->realShuffle.PileSizes[3] = piles->count(2) = 40;
    z->realShuffle.PileSizes[2] = piles->count(1) = 12;
    ASSERT_NE(z->StShuf(), 0);
    NoRandom random;
    zb::shuffle::ShuffleExecutor<zb::shuffle::PileTable, NoRandom> executor(
        *piles, random, zb::shuffle::ShuffleOptions{2, false, {}});
    zb::ShuffleScriptRecord played = designer;
    ASSERT_TRUE(executor.runSteps(played));
    EXPECT_EQ(executor.finalPile(), z->realShuffle.ResultPile);
    EXPECT_EQ(z->realShuffle.PileSizes[z->realShuffle.ResultPile + 1], 52);
    for (int p = 1; p <= 12; ++p) {
        std::vector<int> engineCards, designerCards;
        for (int i = 1; i <= z->realShuffle.PileSizes[p + 1]; ++i)
            engineCards.push_back(z->realShuffle.ShufflePiles[p + 1][i]);
        for (int i = 1; i <= piles->count(p); ++i)
            designerCards.push_back(piles->card(p, i));
        EXPECT_EQ(designerCards, engineCards) << "pile " << p;
    }
}

}  // namespace
}  // namespace shuffle_designer_agreement_cases
