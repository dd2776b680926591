// The engine's real shuffle and the shuffle designer's machine
// (common/shuffle) play the same script alike: under "Exact", with riffles
// of unequal halves (no toss), both leave every pile with the same cards in
// the same order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/records/shuffle_script_record.h"
#include "common/shuffle/shuffle_executor.h"
#include "engine/class/zbg.h"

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
            e.Unit[k] = designer.SizeUnit[k] = st.unit;
            e.Size[k] = designer.Size[k] = st.size;
            e.Spread[k] = designer.Spread[k] = st.spread;
            e.Hold[k] = designer.HoldGrab[k] = st.hold;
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

}  // namespace
}  // namespace shuffle_designer_agreement_cases
