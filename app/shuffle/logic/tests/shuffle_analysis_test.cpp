// Tests of shuffle_analysis.h: what the shuffle analysis decides, without a window.
#include "app/shuffle/logic/shuffle_analysis.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/shuffle/logic/shuffle_settings.h"

namespace shuffle_analysis_cases {
namespace {

using namespace zb;
using namespace zb::shuffle;

// Follows the analysis from colour numbers and the choice of a stretch of cards through to the
// lines, number lists, grid and copied text, and ends with a whole run on the pile table. The
// follow test is one chain: followCards yields lines, numberLists sorts them and numberGrid paints
// one of the lists. Cards, piles and positions count from 1. Random draws come from a Sequence, so
// each result is fixed.
TEST(AnalysisColours, TableTakenModuloThirtyTwo) {
    EXPECT_EQ(xQBColor(33), (Rgb{255, 0, 255}));
    EXPECT_EQ(xQBColor(15), (Rgb{255, 255, 255}));
    EXPECT_EQ(xQBColor(2), (Rgb{255, 0, 0}));
    EXPECT_EQ(bandTextColour(2), (Rgb{255, 255, 0}));
    // 34 leaves 2 when divided by 32, hence the same text colour as in the line above.
    EXPECT_EQ(bandTextColour(34), (Rgb{255, 255, 0}));
    EXPECT_EQ(bandTextColour(0), (Rgb{0, 0, 0}));
    // 25 and 17 are both below 32, so this is no wrap-around: two entries of the table hold the
    // same colour.
    EXPECT_EQ(xQBColor(25), xQBColor(17));
}

TEST(AnalysisStretch, SegmentsAndFromToCardsBothNumberings) {
    // A short last segment counts: 52 cards in 20s give 20, 20 and 12. An exact division adds no
    // empty one.
    EXPECT_EQ(segmentCount(52, 20), 3);
    EXPECT_EQ(segmentCount(52, 26), 2);
    EXPECT_EQ(segmentCount(52, 52), 1);
    struct Case {
        StretchChoice choice;
        int first, last;
    };
    // With the last flag false the stretch is mirrored, card k becoming 53 - k. Segment 3 of size
    // 20 covers 41 to 60, which mirrors to -7 to 12, and the start is raised to 1. From 1 to 10
    // becomes 43 to 52 in the same way. A from above the to is swapped, and All ignores the other
    // fields.
    const Case cases[] = {
        {{SegmentMode::SizeAndNumber, 26, 2, 0, 0, true}, 27, 52},
        {{SegmentMode::SizeAndNumber, 20, 3, 0, 0, true}, 41, 60},  // the loop stops at 52
        {{SegmentMode::SizeAndNumber, 20, 3, 0, 0, false}, 1, 12},
        {{SegmentMode::FromAndTo, 0, 0, 1, 10, false}, 43, 52},
        {{SegmentMode::FromAndTo, 0, 0, 30, 10, true}, 10, 30},
        {{SegmentMode::All, 20, 9, 5, 6, true}, 1, 52},
    };
    for (const auto& c : cases) {
        const Stretch s = followedStretch(52, c.choice);
        EXPECT_EQ(s.first, c.first) << static_cast<int>(c.choice.mode);
        EXPECT_EQ(s.last, c.last) << static_cast<int>(c.choice.mode);
    }
}

TEST(AnalysisColours, NumbersByColouring) {
    struct Case {
        Colouring colouring;
        int x, band;
        bool topDown;
        int colour;
    };
    // Blocks are numbered from 0, so cards 14, 52 and 53 lie in block 1 of the quarter, half and
    // whole decks. By bands of 6, card 416 gives (416 - 1) / 6 = 69 in whole numbers; counted from
    // the other end, card 1 takes that place and gets 69 too.
    const Case cases[] = {
        {Colouring::AllRed, 300, 6, true, 2},   {Colouring::ByCard, 1, 6, true, 0},
        {Colouring::ByCard, 40, 6, true, 0},    {Colouring::QuarterDecks, 14, 6, true, 1},
        {Colouring::HalfDecks, 52, 6, true, 1}, {Colouring::OneDecks, 53, 6, true, 1},
        {Colouring::ByBand, 416, 6, true, 69},  {Colouring::ByBand, 1, 6, false, 69},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colourNumber(c.colouring, c.x, 416, c.band, c.topDown), c.colour) << c.x;
}

// A five-card "shoe" (not 52, but the rules do not care) reversed by the
// shuffle: position 1 holds card 5, ..., position 5 card 1; card 3 is missing
// from a second pile.
TEST(AnalysisFollow, FromAndToStackFollowDifferentCards) {
    auto piles = std::make_unique<PileTable>();
    const int order[] = {5, 4, 3, 2, 1};
    for (int i = 0; i < 5; ++i)
        piles->card(7, i + 1) = static_cast<std::int16_t>(order[i]);
    piles->count(7) = 5;
    const auto from = followCards(*piles, 7, 5, LineOrigin::FromStack, {1, 2}, Colouring::AllRed, 6, true);
    ASSERT_EQ(from.size(), 2u);
    EXPECT_EQ(from[0].after, 5);  // card 1 ended at position 5
    EXPECT_EQ(from[1].after, 4);
    piles->card(7, 2) = 9;  // card 4 lost
    // To-stack lines start from positions: 2, 3 and 4 now hold cards 9, 3 and 2, and before names
    // the card found there.
    const auto to = followCards(*piles, 7, 5, LineOrigin::ToStack, {2, 4}, Colouring::AllRed, 6, true);
    ASSERT_EQ(to.size(), 3u);
    EXPECT_EQ(to[0].before, 9);  // card 9 lies at position 2
    EXPECT_EQ(to[1].before, 3);
    // Only cards 4 and 5 of the stretch 4 to 9 exist. Card 4 was overwritten above, so its line
    // stays in the result with kNotFound instead of being dropped.
    const auto lost = followCards(*piles, 7, 5, LineOrigin::FromStack, {4, 9}, Colouring::AllRed, 6, true);
    ASSERT_EQ(lost.size(), 2u);  // the loop stops past the cards
    EXPECT_EQ(lost[0].after, kNotFound);
    // Both lists hold the same triples of before, after and colour number. The first is ordered by
    // before; the second by after, so card 2 at position 4 comes ahead of card 1 at position 5.
    const auto lists = numberLists(from, 5, LineOrigin::FromStack, true);
    EXPECT_EQ(lists[0], (NumberList{{1, 5, 2}, {2, 4, 2}}));
    EXPECT_EQ(lists[1], (NumberList{{2, 4, 2}, {1, 5, 2}}));
    const grid::GridDescription g = numberGrid(lists[1]);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.text(0, 1), "4");
    EXPECT_EQ(g.cell(1, 0).back, grid::colours::kRed);
    EXPECT_EQ(g.cell(1, 0).fore, grid::colours::kYellow);
}

TEST(AnalysisCopy, EachCellATabEachRowACarriageReturn) {
    EXPECT_EQ(copyText({{1, 40, 0}, {2, 7, 0}, {3, 19, 0}}), "1\t40\t\r2\t7\t\r3\t19\t\r");
    EXPECT_EQ(copyText({}), "");
}

TEST(AnalysisLayout, PictureHeights) {
    EXPECT_EQ(pictureHeight(590, 6), 340);
    EXPECT_EQ(pictureHeight(700, 8), 456);
    EXPECT_EQ(pictureHeight(720, 8), 498);
    EXPECT_EQ(pictureHeight(500, 1), 134);
}

TEST(AnalysisOptionsTest, FirstUseValuesAndHalfTheCards) {
    SettingsRecord settings;
    AnalysisOptions o = analysisOptions(settings, 52);
    EXPECT_EQ(o.segmentSize, 26);
    EXPECT_EQ(o.segmentNumber, 1);
    EXPECT_EQ(o.fromCard, 1);
    EXPECT_EQ(o.toCard, 26);
    EXPECT_EQ(o.colourMode, 1);
    EXPECT_TRUE(o.extendLines);
    EXPECT_EQ(o.bandSize, 20);
    AnalysisSegSize(settings) = 300;
    // A stored size of 300 is more than the 52 cards, so half the cards is used again.
    EXPECT_EQ(analysisOptions(settings, 52).segmentSize, 26);
    o.segmentNumber = 2;
    o.showNumbers = true;
    keepAnalysisOptions(settings, o);
    EXPECT_EQ(settings.ShuffleAnalysisOptions[3], 2);   // 1300
    EXPECT_EQ(settings.ShuffleAnalysisOptions[8], -1);  // 1310
}

// Hands out its values in turn and starts over at the end. The list must hold at least one value,
// since next is taken modulo its size.
struct Sequence {
    std::vector<double> values;
    std::size_t next = 0;
    double operator()() { return values[next++ % values.size()]; }
};

TEST(AnalysisRun, DiscardsDrawnWithinTheStartSpread) {
    ShuffleScriptRecord script = blankShuffle("t");
    script.Size[1] = 1;
    script.Size2[1] = 50;
    script.Spread[1] = 10;
    // One deck at 50 percent gives 26 first discards. The spread of 10 plays no part there, but
    // lets a reshuffle draw of 0.0 go down to 40 percent.
    EXPECT_EQ(firstDiscards(script), 26);
    Sequence low{{0.0}};
    EXPECT_EQ(reshuffleDiscards(script, 0, low), 21);  // 40 % of 52 = 20.8
    script.Size2[1] = 250;
    script.Spread[1] = 0;
    // 250 percent of 52 is 130, more than the shoe holds, so the result stops ten cards short of
    // 52.
    Sequence any{{0.5}};
    EXPECT_EQ(reshuffleDiscards(script, 2, any), 42);  // 130 cards: 52 - 10
    // The run: START and a TOP of the discards on the stub.
    script.Size2[1] = 50;
    script.StepCode[2] = 'T';
    script.FromPile[2] = 1;
    script.ToPile[2] = 2;
    auto piles = std::make_unique<PileTable>();
    int finalPile = 0;
    EXPECT_TRUE(analysisRun(*piles, finalPile, script, 10, ShuffleOptions{2, false, {}}, any));
    EXPECT_EQ(piles->card(2, 1), 43);  // the ten discards 43..52 on top
    EXPECT_EQ(piles->card(2, 11), 1);
}

}  // namespace
}  // namespace shuffle_analysis_cases
