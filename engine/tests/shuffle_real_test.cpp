// The real shuffle: the script machine's steps, grab sizes, failures, and
// the whole pick-up / script / cut / checksum path of DoZbSHuf.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/class/zbg.h"
#include "engine/features/real_shuffle.h"
#include "engine/play/shoe_mix.h"
#include "engine/setup/table_setup_script.h"
#include "newsim_test_support.h"

namespace {

using Cards = std::vector<int32_t>;

// Aggregate initialisation fills the fields in this order, and the defaults let a short step such
// as {'R', 1, 2} stop after its piles. Moving a field would silently change what the braced
// scripts below mean.
struct Step {
    char code;
    int16_t from;
    int16_t to;
    int16_t unit = 0;
    int16_t size = 0;
    int16_t spread = 0;
    int16_t hold = 0;
    int16_t size2 = 0;
    int16_t grabs = 0;
    int16_t roundSpread = 0;
};

// Gives each test a new engine at precision 2 with a fixed seed, so the random draws repeat from
// run to run. Piles and script are then written straight into the engine's arrays, and StShuf
// plays them; it returns -1 for success and 0 for failure.
class ScriptMachine : public ::testing::Test {
protected:
    void SetUp() override {
        z = std::make_unique<zbg::ZbG>();
        z->setup.SimSetup.ShufflePrecision = 2;
        z->rng.runtimeGenerator.seed(7);
    }
    // Pile p lives at index p + 1, because pile numbers start at -1, the hand; cards fill slots
    // from 1, the top. Slots beyond the new size keep their old cards, so the size alone says what
    // the pile holds.
    void setPile(int p, const Cards& cards) {
        for (std::size_t i = 0; i < cards.size(); ++i) z->realShuffle.ShufflePiles[p + 1][i + 1] = cards[i];
        z->realShuffle.PileSizes[p + 1] = static_cast<int32_t>(cards.size());
    }
    Cards pile(int p) const {
        return Cards(z->realShuffle.ShufflePiles[p + 1] + 1, z->realShuffle.ShufflePiles[p + 1] + 1 + z->realShuffle.PileSizes[p + 1]);
    }
    // Steps begin at entry 2; entry 1 is left as it is. The script stays in place after a run, so
    // a test may refill the piles and call StShuf again without rewriting it. Drop chances are not
    // set here.
    void script(const std::vector<Step>& steps) {
        auto& s = z->run.ShuffleScript;
        std::size_t k = 2;
        for (const Step& st : steps) {
            s.StepCode[k] = st.code;
            s.FromPile[k] = st.from;
            s.ToPile[k] = st.to;
            s.SizeUnit[k] = st.unit;
            s.Size[k] = st.size;
            s.Spread[k] = st.spread;
            s.HoldGrab[k] = st.hold;
            s.Size2[k] = st.size2;
            s.PlaceYOrGrabs[k] = st.grabs;
            s.PlaceXOrGrabSpread[k] = st.roundSpread;
            ++k;
        }
        // The blank step stops the run. Without it, a script shorter than the one before it would
        // carry on into the older script's remaining steps.
        s.StepCode[k] = ' ';
    }
    static Cards range(int32_t first, int32_t last) {
        Cards c;
        for (int32_t i = first; i <= last; ++i) c.push_back(i);
        return c;
    }
    std::unique_ptr<zbg::ZbG> z;
};

// At precision 2 the second argument, the spread, has no effect: 5 with a spread of 3 is still 5.
// Halves round to the even number, so 4.5 gives 4 and 5.5 gives 6, and a size of 0 is raised to 1.
TEST_F(ScriptMachine, ExactGrabSizesByPrecisionTwo) {
    struct Case {
        float ii, jj;
        int32_t expected;
    } cases[] = {{5, 0, 5}, {5, 3, 5}, {0, 2, 1}, {4.5f, 0, 4}, {5.5f, 9, 6}};
    for (const auto& c : cases) EXPECT_EQ(z->PMIt(c.ii, c.jj), c.expected) << c.ii << " " << c.jj;
    // Precision 3 yields no size at all, not even the minimum of 1.
    z->setup.SimSetup.ShufflePrecision = 3;
    EXPECT_EQ(z->PMIt(5, 1), 0);
}

// Precision 0 spreads evenly to both sides, 10 +/- 3 giving 7 to 13, while precision 1 reaches
// further up, to 19, and still varies from 10 to 12 with no spread. For 1 +/- 3 the low end would
// be -2 and is held at 1.
TEST_F(ScriptMachine, SpreadRangesOfTheOtherPrecisions) {
    struct Case {
        int16_t precision;
        float ii, jj;
        int32_t low, high;
    } cases[] = {{0, 10, 3, 7, 13}, {1, 10, 3, 7, 19}, {1, 10, 0, 10, 12}, {0, 1, 3, 1, 4}};
    for (const auto& c : cases) {
        z->setup.SimSetup.ShufflePrecision = c.precision;
        // Both start values lie outside the possible sizes, so the first draw replaces them. The
        // test wants the exact ends of the range, which are rare draws; hence the 20000 tries.
        int32_t low = 1000, high = -1000;
        for (int i = 0; i < 20000; ++i) {
            const int32_t v = z->PMIt(c.ii, c.jj);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        EXPECT_EQ(low, c.low) << c.precision << " " << c.ii << " " << c.jj;
        EXPECT_EQ(high, c.high) << c.precision << " " << c.ii << " " << c.jj;
    }
}

TEST_F(ScriptMachine, GrabTakesTheTopCardsInCardsOrPercent) {
    struct Case {
        int16_t unit, size;
        int pileSize;
        Cards taken;
    } cases[] = {
        {1, 4, 10, {1, 2, 3, 4}},
        {0, 50, 10, {1, 2, 3, 4, 5}},
        {0, 25, 10, {1, 2}},  // 2.5 rounds to the even 2
        // Larger than the pile: the pile's size less 4, and at least 1.
        {1, 10, 6, {1, 2}},
        {1, 10, 3, {1}},
    };
    for (const auto& c : cases) {
        setPile(1, range(1, c.pileSize));
        // The two cards already on pile 3 show that a grab replaces its target: neither 99 nor 98
        // is in the expected pile.
        setPile(3, {99, 98});
        script({{'G', 1, 3, c.unit, c.size}});
        ASSERT_EQ(z->StShuf(), -1);
        EXPECT_EQ(pile(3), c.taken) << c.unit << " " << c.size << " of " << c.pileSize;
        // The rest of pile 1 moves up to slot 1 in its old order: after a grab of 4 from 10, it
        // reads 5 to 10.
        EXPECT_EQ(pile(1), range(static_cast<int32_t>(c.taken.size()) + 1, c.pileSize));
        EXPECT_EQ(z->realShuffle.ResultPile, 3);
    }
}

TEST_F(ScriptMachine, PrecisionTwoRiffleIsAPerfectInterleave) {
    // The larger side starts; with equal sides either may.
    setPile(1, {1, 2, 3, 4, 5});
    setPile(2, {6, 7, 8, 9});
    script({{'R', 1, 2}});
    ASSERT_EQ(z->StShuf(), -1);
    EXPECT_EQ(pile(2), (Cards{1, 6, 2, 7, 3, 8, 4, 9, 5}));
    EXPECT_TRUE(pile(1).empty());

    // The script from above is still loaded. Now the target pile is the larger side, so it starts
    // instead of the from pile.
    setPile(1, {1, 2, 3});
    setPile(2, {4, 5, 6, 7});
    ASSERT_EQ(z->StShuf(), -1);
    EXPECT_EQ(pile(2), (Cards{4, 1, 5, 2, 6, 3, 7}));

    // The starting side is drawn when the halves are equal, so several rounds are played. Both
    // piles must be laid out again each time, since a riffle empties pile 1 and leaves six cards
    // on pile 2.
    for (int i = 0; i < 20; ++i) {
        setPile(1, {1, 2, 3});
        setPile(2, {4, 5, 6});
        ASSERT_EQ(z->StShuf(), -1);
        const Cards got = pile(2);
        EXPECT_TRUE(got == (Cards{1, 4, 2, 5, 3, 6}) || got == (Cards{4, 1, 5, 2, 6, 3}));
    }
}

// The drop sizes are random here, so no fixed order can be expected. What must hold is that the
// two sides interleave without losing, doubling or reordering a card.
TEST_F(ScriptMachine, SloppyRiffleKeepsEveryCardAndEachSidesOrder) {
    z->setup.SimSetup.ShufflePrecision = 1;
    z->setup.SimSetup.ShuffleDefaultMatch = -1;
    for (int i = 0; i < 200; ++i) {
        setPile(1, range(1, 20));
        setPile(2, range(21, 52));
        script({{'R', 1, 2}});
        ASSERT_EQ(z->StShuf(), -1);
        const Cards got = pile(2);
        ASSERT_EQ(got.size(), 52u);
        Cards a, b;
        // Cards 1 to 20 came from one side and 21 to 52 from the other, so splitting by number
        // recovers each side in the order it was dropped. Comparing with the full ranges checks
        // content and order at once.
        for (int32_t c : got) (c <= 20 ? a : b).push_back(c);
        EXPECT_EQ(a, range(1, 20));
        EXPECT_EQ(b, range(21, 52));
    }
}

TEST_F(ScriptMachine, HeldGrabIsWhatTheNextStepWorksOn) {
    // Pile 5 is the next step's own from pile; the held cards go instead.
    struct Case {
        // For the plug, the size is the depth at which the packet goes in: two cards of pile 2
        // stay above it, giving 4, 5, then the held 1, 2, then 6, 7. The other three codes need no
        // size.
        char code;
        int16_t size;
        Cards pile2;
    } cases[] = {
        {'R', 0, {4, 1, 5, 2, 6, 7}},
        {'T', 0, {1, 2, 4, 5, 6, 7}},
        {'B', 0, {4, 5, 6, 7, 1, 2}},
        {'P', 2, {4, 5, 1, 2, 6, 7}},
    };
    for (const auto& c : cases) {
        setPile(-1, {});
        setPile(1, {1, 2, 3});
        setPile(2, {4, 5, 6, 7});
        setPile(5, {8, 9});
        setPile(9, {});
        // The first step grabs cards 1 and 2 with the hold set, so they stay in the hand, pile -1,
        // and its target, pile 9, gets nothing. The second step names pile 5 but takes the hand,
        // which must be empty afterwards.
        script({{'G', 1, 9, 1, 2, 0, 1}, {c.code, 5, 2, 1, c.size}});
        ASSERT_EQ(z->StShuf(), -1) << c.code;
        EXPECT_EQ(pile(2), c.pile2) << c.code;
        EXPECT_EQ(pile(5), (Cards{8, 9})) << c.code;
        EXPECT_EQ(pile(1), (Cards{3})) << c.code;
        EXPECT_TRUE(pile(-1).empty()) << c.code;
        EXPECT_TRUE(pile(9).empty()) << c.code;
    }
}

// For a strip, the unit picks the ends to take from and not cards or percent: size 3 means three
// cards in both cases. Each packet lands on top of those before it, so 1-3, 4-6, 7-9 and 10 become
// 10, 7-9, 4-6, 1-3.
TEST_F(ScriptMachine, StripReversesThePacketsAndKeepsEachPacketsOrder) {
    struct Case {
        int16_t unit, size2;
        Cards result;
    } cases[] = {
        {0, 0, {10, 7, 8, 9, 4, 5, 6, 1, 2, 3}},
        // From both ends: 1-3 top, 9-10 bottom, 4-6 top, 7-8 bottom.
        {1, 2, {7, 8, 4, 5, 6, 9, 10, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        setPile(1, range(1, 10));
        Step s{'S', 1, 0, c.unit, 3};
        // Set by name, because a positional value would also have to spell out the spread and the
        // hold that come before it.
        s.size2 = c.size2;
        script({s});
        ASSERT_EQ(z->StShuf(), -1);
        EXPECT_EQ(pile(1), c.result) << c.unit;
    }
}

TEST_F(ScriptMachine, StepsOutsideThePilesFailTheScript) {
    Step badAmpersand{'&', 1, 10};  // no rounds
    // Pile 148 is itself within the range, which ends at 149; it is the three grabs starting there
    // that make the step fail.
    Step ladderPastTheEnd{'L', 1, 148, 0, 0};
    ladderPastTheEnd.grabs = 3;
    const std::vector<std::vector<Step>> scripts = {
        {{'G', 150, 3, 1, 2}},
        {{'G', 1, -2, 1, 2}},
        {{'R', 1, 200}},
        {{'T', 1, 1}},
        {{'B', -5, 2}},
        {{'P', 1, 4, 1, 2}},                      // a plug into an empty pile
        {{'G', 4, 3, 1, 1}},                      // a grab from an empty pile
        {badAmpersand},
        {ladderPastTheEnd},
    };
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        // Laid out anew for each script, as a failing one need not leave the piles as it found
        // them. Pile 4 has to be empty for the plug into it and the grab from it to fail.
        setPile(1, range(1, 10));
        setPile(2, range(11, 20));
        setPile(4, {});
        script(scripts[i]);
        EXPECT_EQ(z->StShuf(), 0) << "script " << i;
    }
}

TEST_F(ScriptMachine, BlankCodeEndsTheScriptAndTheResultPileIsTheLastNamed) {
    setPile(1, {1, 2});
    setPile(2, {3, 4});
    z->realShuffle.ResultPile = 0;
    // The M step moves no cards but names pile 7, which makes it the result pile. The blank step
    // also carries pile numbers; they must not count, and the T behind it must not run, or pile 2
    // would gain cards 1 and 2 and become the result.
    script({{'M', 0, 7}, {' ', 1, 2}, {'T', 1, 2}});
    ASSERT_EQ(z->StShuf(), -1);
    EXPECT_EQ(z->realShuffle.ResultPile, 7);
    EXPECT_EQ(pile(2), (Cards{3, 4}));
}

TEST_F(ScriptMachine, RiffleAndRestackWithOneRound) {
    // A 50 % split of 9 cards takes 4 into pile 9; they are riffled back
    // into the rest, the smaller side second.
    setPile(1, range(1, 9));
    // Half of 9 is 4.5, which rounds to the even 4. The remaining 5 to 9 are the larger side and
    // drop first. The result is on pile 1, the from pile, although the step names pile 10 as its
    // target.
    Step s{'&', 1, 10};
    s.grabs = 1;
    script({s});
    ASSERT_EQ(z->StShuf(), -1);
    EXPECT_EQ(z->realShuffle.ResultPile, 1);
    EXPECT_EQ(pile(1), (Cards{5, 1, 6, 2, 7, 3, 8, 4, 9}));
}

// Covers both signs of the grab count and all three precisions. The order differs with the draws,
// so the cards are sorted and compared as a set with 1 to 312, which shows a lost or doubled card.
TEST_F(ScriptMachine, RestacksAndStepladdersKeepEveryCard) {
    for (char code : {'&', 'L'})
        for (int16_t grabs : {2, 3, 5, -3, -4})
            for (int16_t precision : {0, 1, 2}) {
                z->setup.SimSetup.ShufflePrecision = precision;
                // An earlier combination may have left cards on other piles; with those still
                // counted, the total would no longer be the 312 cards laid out next.
                std::fill(std::begin(z->realShuffle.PileSizes), std::end(z->realShuffle.PileSizes), 0);
                setPile(1, range(1, 312));
                Step s{code, 1, 20, 0, 0, 0, 0, 10};
                s.grabs = grabs;
                s.roundSpread = 3;
                script({s});
                ASSERT_EQ(z->StShuf(), -1) << code << grabs;
                // The pile the cards end on depends on the step and its number of grabs, so it is
                // asked for and not assumed.
                Cards got = pile(z->realShuffle.ResultPile);
                std::sort(got.begin(), got.end());
                EXPECT_EQ(got, range(1, 312)) << code << " " << grabs << " " << precision;
            }
}

// The whole real shuffle on a one-deck shoe.
class RealShuffle : public ScriptMachine {
protected:
    // The order matters: the base SetUp creates the engine, the contents and sizes must be set
    // before the shoe is laid out, and the checksum needs the finished layout. One deck has
    // identities 1 to 52, so the checksum is 1378.
    void SetUp() override {
        ScriptMachine::SetUp();
        z->seedRanmar(1234, 5678);
        for (int v = 0; v < 9; ++v) z->setup.SimSetup.ShoeContents[static_cast<std::size_t>(v)] = 4;
        z->setup.SimSetup.ShoeContents[9] = 16;
        z->setup.ShoeSize = z->setup.ShuffleSize = 52;
        zbg::layOutFreshShoe(*z);
        z->run.ShoeChecksum = static_cast<int16_t>(std::accumulate(z->setup.ShoeCards + 1, z->setup.ShoeCards + 53, 0));
        z->run.RealShuffleOn = -1;
        z->setup.SimSetup.ShufflesPerDecks = 50;
        z->setup.SimSetup.CutKind = 1;
        z->realShuffle.ShuffleCounter = 0;
        // 20 cards were dealt: the tray holds shoe positions 1..20.
        for (int i = 1; i <= 20; ++i) z->play.DiscardTray[i] = z->setup.ShoeCards[i];
        z->play.DiscardTrayCount = 20;
        // Kept before any shuffle, so that tests can state the expected order in terms of the
        // dealt shoe. It counts from 0, where the shoe counts from 1.
        before.assign(z->setup.ShoeCards + 1, z->setup.ShoeCards + 53);
    }
    std::vector<int16_t> shoe() const { return {z->setup.ShoeCards + 1, z->setup.ShoeCards + 53}; }
    // The shoe holds the full deck's identities.
    bool wholeDeck() const {
        // Sorted copies are compared, so the order is ignored but a missing or doubled identity
        // shows.
        auto a = shoe(), b = before;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return a == b;
    }
    std::vector<int16_t> before;
};

// The pick-up turns the tray over: the last card dealt, at position 20, becomes the top of pile 1.
// The undealt positions 21 to 52 are pile 2, the stub, and T puts the tray on it.
TEST_F(RealShuffle, TrayOnTopOfTheStubInPickUpOrder) {
    script({{'T', 1, 2}});
    ASSERT_EQ(z->DoZbSHuf(), -1);
    std::vector<int16_t> expected;
    for (int i = 20; i >= 1; --i) expected.push_back(before[static_cast<std::size_t>(i - 1)]);
    for (int i = 21; i <= 52; ++i) expected.push_back(before[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(shoe(), expected);
    // The values must follow the identities through the shuffle. Identity 24 gives 23 % 13 + 1 =
    // 11, a face card, which is capped at 10.
    for (int i = 1; i <= 52; ++i) EXPECT_EQ(z->setup.ShoeValues[i], std::min((z->setup.ShoeCards[i] - 1) % 13 + 1, 10));
    // Entry 8 counts shuffles that succeeded by the script and entry 9 those that failed.
    EXPECT_EQ(z->stats.zMiscPots_[8], 1);
    EXPECT_EQ(z->stats.zMiscPots_[9], 0);
    EXPECT_EQ(z->play.DiscardTrayCount, 0);
    EXPECT_EQ(z->realShuffle.ShuffleCounter, 1);
}

TEST_F(RealShuffle, CutMovesCardsFromTheBottomToTheTop) {
    z->setup.SimSetup.CutKind = 2;
    z->setup.CutCards = 3;
    script({{'T', 1, 2}});
    ASSERT_EQ(z->DoZbSHuf(), -1);
    // The last three cards of the stub come first.
    EXPECT_EQ(z->setup.ShoeCards[1], before[49]);
    EXPECT_EQ(z->setup.ShoeCards[3], before[51]);
    // The three cut cards were positions 50 to 52; right after them comes the old top of the pile,
    // the last card dealt.
    EXPECT_EQ(z->setup.ShoeCards[4], before[19]);
}

// The first script leaves 5 cards on the result pile, and the third leaves the 20 tray cards
// there, where 52 are needed. In the last case the script itself works, but the identities add up
// to 1378 against an expected 1379.
TEST_F(RealShuffle, FailedShufflesFallBackToFreshDecks) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int16_t checksumError;
    } cases[] = {
        {"a grab replaces the stub and loses it", {{'G', 1, 2, 1, 5}}, 0},
        {"a pile outside the arrays", {{'T', 1, 151}}, 0},
        {"the result pile is not the whole shoe", {{'M', 0, 1}}, 0},
        {"identities that do not add up", {{'T', 1, 2}}, 1},
    };
    for (const auto& c : cases) {
        // Builds a new engine for each case, which brings the counters back to zero; otherwise the
        // counts of 1 below would add up over the cases.
        SetUp();
        z->run.ShoeChecksum = static_cast<int16_t>(z->run.ShoeChecksum + c.checksumError);
        script(c.steps);
        EXPECT_EQ(z->DoZbSHuf(), 0) << c.what;
        EXPECT_EQ(z->stats.zMiscPots_[9], 1) << c.what;
        EXPECT_EQ(z->stats.zMiscPots_[8], 0) << c.what;
        EXPECT_TRUE(wholeDeck()) << c.what;
        EXPECT_EQ(z->play.DiscardTrayCount, 0) << c.what;
    }
}

// A tray count of 53 cannot come from a shoe of 52. Besides the failure in entry 9 it is counted
// in entry 10, and NextCard is set to the shoe's size.
TEST_F(RealShuffle, MoreCardsInTheTrayThanInTheShoe) {
    z->play.DiscardTrayCount = 53;
    script({{'T', 1, 2}});
    EXPECT_EQ(z->DoZbSHuf(), 0);
    EXPECT_EQ(z->run.NextCard, 52);
    EXPECT_EQ(z->stats.zMiscPots_[9], 1);
    EXPECT_EQ(z->stats.zMiscPots_[10], 1);
    EXPECT_TRUE(wholeDeck());
}

TEST_F(RealShuffle, FreshDecksAfterTheSetNumberOfShuffles) {
    script({{'T', 1, 2}});
    z->setup.SimSetup.ShufflesPerDecks = 1;
    // Fresh decks are due once the counter exceeds ShufflesPerDecks: 2 > 1 here, which resets it
    // to 0. Two real shuffles take it through 1 to 2, and the next call gives fresh decks again.
    // That is no failure, so entry 9 stays at 0.
    z->realShuffle.ShuffleCounter = 2;  // as the round loop sets it at a chunk's start
    EXPECT_EQ(z->DoZbSHuf(), 0);
    EXPECT_EQ(z->realShuffle.ShuffleCounter, 0);
    for (int i = 0; i < 2; ++i) {
        // With no tray, pile 1 is empty and the whole shoe is the stub; the T step still succeeds.
        z->play.DiscardTrayCount = 0;
        EXPECT_EQ(z->DoZbSHuf(), -1);
    }
    EXPECT_EQ(z->DoZbSHuf(), 0);
    EXPECT_TRUE(wholeDeck());
    EXPECT_EQ(z->stats.zMiscPots_[9], 0);
}

// Shuffles per fresh decks anywhere in the set-up's range: each chunk's
// first shuffle takes fresh decks, then n + 1 real shuffles follow between
// fresh decks (none for n below 0). F fresh decks, R a real shuffle.
TEST_F(RealShuffle, ShufflesPerFreshDecksOverTheWholeRange) {
    struct Case {
        int32_t perDecks;
        const char* shuffles;
    };
    // For 0 the counter starts at 1: 1 > 0 gives F and resets it, 0 > 0 is false and gives R,
    // which makes it 1 again. For -5 even the reset value 0 is above the limit, so no real shuffle
    // comes up.
    const Case cases[] = {{INT32_MAX, "FRRRR"}, {50, "FRRRR"}, {1, "FRRFR"},
                          {0, "FRFRF"},         {-5, "FFFFF"}, {INT32_MIN, "FFFFF"}};
    script({{'T', 1, 2}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perDecks);
        z->setup.SimSetup.ShufflesPerDecks = c.perDecks;
        z->DoSimMInit();
        // The sum is formed in 64 bits, since INT32_MAX + 1 does not fit in 32.
        EXPECT_EQ(z->realShuffle.ShuffleCounter, int64_t{c.perDecks} + 1);
        std::string seen;
        for (int i = 0; i < 5; ++i) {
            z->play.DiscardTrayCount = 0;
            seen += z->DoZbSHuf() == -1 ? 'R' : 'F';
        }
        EXPECT_EQ(seen, c.shuffles);
    }
}

// The script is a valid one, so it is the switch alone that keeps it from running. Such a shuffle
// counts neither as a success nor as a failure.
TEST_F(RealShuffle, WithoutTheRealShuffleEveryShuffleIsFreshDecks) {
    z->run.RealShuffleOn = 0;
    script({{'T', 1, 2}});
    EXPECT_EQ(z->DoZbSHuf(), 0);
    EXPECT_TRUE(wholeDeck());
    EXPECT_EQ(z->stats.zMiscPots_[8] + z->stats.zMiscPots_[9], 0);
}

// A hand shuffle as a run sets it up: the script is read from its file by
// the run set-up and the shoe's checksum taken there, and the shuffle then
// runs that script on the played cards of the set-up's shoe.
class ScriptFromTheSetup : public newsim_test::DataFolder {};

TEST_F(ScriptFromTheSetup, RiffleOfTheTrayIntoTheStubFromTheScriptFile) {
    zb::ShuffleScriptRecord script;
    script.StepCode[1] = 'Z';
    script.Size[1] = 6;
    script.StepCode[2] = 'R';  // the tray (pile 1) riffled into the stub (pile 2)
    script.FromPile[2] = 1;
    script.ToPile[2] = 2;
    script.StepCode[3] = ' ';
    const zb::Bytes bytes = script.toBytes();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before run() reads it.
    std::ofstream(dir / "USH2001.dat", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 6080);
    pair.sim.SimulatorType = 4;
    pair.sim.ShuffleScriptNumber = 2001;
    pair.sim.ShufflePrecision = 2;  // one card per riffle packet
    pair.sim.ShufflesPerDecks = 3;
    pair.sim.CutKind = 1;  // no cut
    run();
    ASSERT_EQ(z->run.RealShuffleOn, -1);
    ASSERT_EQ(z->setup.ShoeSize, 312);

    // 20 cards were dealt and picked up in the order they were dealt.
    const std::vector<int16_t> before(z->setup.ShoeCards + 1, z->setup.ShoeCards + 313);
    for (int i = 1; i <= 20; ++i) z->play.DiscardTray[i] = z->setup.ShoeCards[i];
    z->play.DiscardTrayCount = 20;
    // At ShufflesPerDecks + 1, the value of a chunk's start, the first shuffle would take fresh
    // decks and not run the script.
    z->realShuffle.ShuffleCounter = 0;
    ASSERT_EQ(z->DoZbSHuf(), -1);
    EXPECT_EQ(z->stats.zMiscPots_[8], 1);
    EXPECT_EQ(z->stats.zMiscPots_[9], 0);

    // The larger stub drops first; the tray's top card is the last one
    // picked up.
    std::vector<int16_t> expected;
    // The first pair is position 21, the stub's top, then position 20, the tray's top; the
    // twentieth is positions 40 and 1. The tray is then used up, and the stub's other 272 cards,
    // positions 41 to 312, follow in order.
    for (int i = 1; i <= 20; ++i) {
        expected.push_back(before[static_cast<std::size_t>(20 + i - 1)]);
        expected.push_back(before[static_cast<std::size_t>(20 - i)]);
    }
    for (int j = 21; j <= 292; ++j) expected.push_back(before[static_cast<std::size_t>(20 + j - 1)]);
    EXPECT_EQ(std::vector<int16_t>(z->setup.ShoeCards + 1, z->setup.ShoeCards + 313), expected);
    for (int i = 1; i <= 312; ++i) EXPECT_EQ(z->setup.ShoeValues[i], std::min((z->setup.ShoeCards[i] - 1) % 13 + 1, 10)) << i;
}

// A six-deck script that uses every field the real shuffle reads: a grab of
// half the stub, a riffle with drop chances, a strip, a plug of the tray, a
// pile put on top and a riffle-and-restack in grabs.
zb::ShuffleScriptRecord everyFieldScript() {
    // Whatever is taken off must return to pile 2 before the end: pile 3 is riffled back, the tray
    // on pile 1 is plugged in and pile 5 goes on top. A pile left behind would make the result
    // smaller than the shoe, and the shuffle would fail.
    zb::ShuffleScriptRecord s = zb::blankShuffle("every field");
    const auto step = [&s](int k, char code, int16_t from, int16_t to, int16_t unit, int16_t size,
                           int16_t spread) {
        const auto i = static_cast<std::size_t>(k);
        s.StepCode[i] = code;
        s.FromPile[i] = from;
        s.ToPile[i] = to;
        s.SizeUnit[i] = unit;
        s.Size[i] = size;
        s.Spread[i] = spread;
    };
    step(2, 'G', 2, 3, 0, 50, 5);
    step(3, 'R', 3, 2, 0, 0, 0);
    // Entry 1 is the percentage chance of dropping one card, entry 2 of two and entry 3 of three;
    // these add up to 100. Entry 0 is not used for a drop size.
    s.RiffleDrop[3] = {0, 60, 30, 10, 0};
    step(4, 'S', 2, 0, 1, 10, 3);
    s.Size2[4] = 8;
    step(5, 'G', 2, 4, 1, 100, 10);
    // With the hold set, the cards stay in the hand and pile 4 gets none; the next step's from
    // pile 0 is likewise passed over.
    s.HoldGrab[5] = -1;
    step(6, 'T', 0, 5, 0, 0, 0);  // the held grab onto pile 5
    step(7, 'P', 1, 2, 1, 20, 2);
    step(8, 'T', 5, 2, 0, 0, 0);
    step(9, '&', 2, 6, 0, 0, 0);
    s.PlaceYOrGrabs[9] = 4;
    s.PlaceXOrGrabSpread[9] = 1;
    s.RiffleDrop[9] = {0, 70, 20, 10, 0};
    s.StepCode[10] = ' ';
    return s;
}

// One field of the script set to a value no designer writes, at the step
// that reads it.
using Script = zb::ShuffleScriptRecord;
// Either is for values with which the script may or may not work out; the test then checks only
// what must hold in both cases.
enum class Outcome { Shuffled, Failed, Either };
struct OddField {
    const char* what;
    void (*set)(Script&);
    Outcome outcome;
};

// The indices are those of the steps in everyFieldScript, for example 4 for the strip and 9 for
// the restack, so the two must be changed together. The first row alters nothing and shows that
// the script itself succeeds.
const OddField kOddFields[] = {
    {"the script as written", [](Script&) {}, Outcome::Shuffled},
    {"a pile above the last", [](Script& s) { s.FromPile[2] = 150; }, Outcome::Failed},
    {"the lowest pile number", [](Script& s) { s.FromPile[2] = INT16_MIN; }, Outcome::Failed},
    {"the highest target", [](Script& s) { s.ToPile[3] = INT16_MAX; }, Outcome::Failed},
    {"a target below the hand", [](Script& s) { s.ToPile[8] = -2; }, Outcome::Failed},
    {"a unit of neither kind", [](Script& s) { s.SizeUnit[2] = INT16_MIN; }, Outcome::Either},
    {"the largest grab", [](Script& s) { s.Size[5] = INT16_MAX; }, Outcome::Either},
    {"the most negative percentage", [](Script& s) { s.Size[2] = INT16_MIN; }, Outcome::Either},
    {"the largest spread", [](Script& s) { s.Spread[7] = INT16_MAX; }, Outcome::Either},
    {"the most negative bottom strip", [](Script& s) { s.Size2[4] = INT16_MIN; }, Outcome::Either},
    {"the most grabs", [](Script& s) { s.PlaceYOrGrabs[9] = INT16_MAX; }, Outcome::Either},
    {"the most grabs top first", [](Script& s) { s.PlaceYOrGrabs[9] = INT16_MIN; }, Outcome::Either},
    {"the largest spread of grabs", [](Script& s) { s.PlaceXOrGrabSpread[9] = INT16_MAX; }, Outcome::Either},
    {"an unknown step code", [](Script& s) { s.StepCode[3] = '\xFF'; }, Outcome::Failed},
    {"a hold that is not -1", [](Script& s) { s.HoldGrab[2] = INT16_MIN; }, Outcome::Either},
    {"negative drop chances", [](Script& s) { s.RiffleDrop[3][1] = INT16_MIN; }, Outcome::Either},
    {"drop chances far above 100", [](Script& s) { s.RiffleDrop[9].fill(INT16_MAX); }, Outcome::Either},
};

std::vector<int16_t> sortedShoe(const zbg::ZbG& z) {
    std::vector<int16_t> cards(z.setup.ShoeCards + 1, z.setup.ShoeCards + 1 + z.setup.ShoeSize);
    std::sort(cards.begin(), cards.end());
    return cards;
}

// Whatever a field holds, the run set-up reads it as the file stores it, and
// a shuffle by the script either succeeds or leaves fresh decks: the shoe
// always holds the same cards.
TEST_F(ScriptFromTheSetup, AnyValueOfAnyFieldIsReadAsStoredAndShufflesSafely) {
    pair.sim.SimulatorType = 4;
    pair.sim.ShuffleScriptNumber = 2001;
    pair.sim.ShufflePrecision = 0;  // as defined: every spread and drop chance is drawn
    pair.sim.ShufflesPerDecks = 3;
    pair.sim.CutKind = 1;
    for (const OddField& c : kOddFields) {
        SCOPED_TRACE(c.what);
        zb::ShuffleScriptRecord script = everyFieldScript();
        c.set(script);
        zb::saveShuffle(dir, 2001, script);
        // A new engine for each row starts the counters at zero, which the sum checked below
        // relies on.
        z = freshEngine();
        run();
        ASSERT_EQ(z->run.RealShuffleOn, -1);
        EXPECT_EQ(z->run.ShuffleScript.toBytes(), script.toBytes());

        // Taken after the set-up has filled the shoe and before the shuffle, so it is the set of
        // cards that either outcome must keep.
        const std::vector<int16_t> before = sortedShoe(*z);
        for (int i = 1; i <= 20; ++i)
            z->play.DiscardTray[i] = z->setup.ShoeCards[i];
        z->play.DiscardTrayCount = 20;
        z->realShuffle.ShuffleCounter = 0;
        const int32_t shuffled = z->DoZbSHuf();
        // Just one of the two counters may have moved, by one: the shuffle was tried, and it ended
        // either as a success or as a failure.
        EXPECT_EQ(z->stats.zMiscPots_[8] + z->stats.zMiscPots_[9], 1);
        if (c.outcome != Outcome::Either) {
            EXPECT_EQ(shuffled, c.outcome == Outcome::Shuffled ? -1 : 0);
        }
        EXPECT_EQ(sortedShoe(*z), before);
    }
}

}  // namespace
