// Next-card and hole-card charts: the series of charts, the split of a cell
// red under one soft-17 rule and green under the other, the passes each block
// is built from (a strategy whose table sets tell the passes apart), where
// the blocks stand (worked out by hand) and the page.
#include "app/strategy/logic/strategy_charts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/testing/temp_folder.h"

namespace zb::strategy {
namespace strategy_charts_cases {
namespace {

namespace cc = cell_colours;

TEST(StrategyCharts, TheSeriesNumberTheirPicturesAndStrategiesInOrder) {
    const std::vector<ChartJob> next = nextCardCharts();
    ASSERT_EQ(next.size(), 50u);
    struct Case {
        std::size_t index;
        const char* title;
        const char* second;
        int strategy, picture;
    };
    for (const Case& c : {Case{0, "First Seat, Six Decks", "Next Card = Ace", 256, 7001},
                          Case{1, "First Seat, Six Decks", "Next Card = 2", 257, 7002},
                          Case{9, "First Seat, Six Decks", "Next Card = Ten", 265, 7010},
                          Case{10, "First Seat, Single Deck", "Next Card = Ace", 277, 7011},
                          Case{25, "Last Seat, Six Decks", "Next Card = 6", 271, 7026},
                          Case{39, "Last Seat, Single Deck", "Next Card = Ten", 296, 7040},
                          Case{49, "No Hole Card, ES10, Six Decks", "Next Card = Ten", 126, 7050}}) {
        const ChartJob& job = next[c.index];
        EXPECT_EQ(job.title, c.title) << c.index;
        EXPECT_EQ(job.secondLine, c.second) << c.index;
        EXPECT_EQ(job.strategy, c.strategy) << c.index;
        EXPECT_EQ(job.pictureNumber, c.picture) << c.index;
    }
    const std::vector<ChartJob> hole = holeCardCharts();
    ASSERT_EQ(hole.size(), 1u);
    EXPECT_EQ(hole[0].strategy, 121);
    // The hole-card chart draws a next-card strategy: it carries the titles
    // of that strategy's next-card chart.
    const auto same = std::find_if(next.begin(), next.end(),
                                   [&](const ChartJob& job) { return job.strategy == hole[0].strategy; });
    ASSERT_NE(same, next.end());
    EXPECT_EQ(hole[0].title, same->title);
    EXPECT_EQ(hole[0].secondLine, same->secondLine);
    EXPECT_EQ(hole[0].pictureNumber, 7401);
}

TEST(StrategyCharts, OnlyAPlainRedAndGreenPairSplitsACell) {
    struct Case {
        std::uint32_t s17, h17;
        bool split;
    };
    for (const Case& c : {Case{cc::kRed, cc::kGreen, true}, Case{cc::kGreen, cc::kRed, true},
                          Case{cc::kRed, cc::kRed, false}, Case{cc::kGreen, cc::kCyan, false},
                          Case{cc::kOrange, cc::kGreen, false}, Case{cc::kRed, cc::kGrey, false}}) {
        ShownCell s17, h17;
        s17.back = c.s17;
        h17.back = c.h17;
        h17.text = "H";
        const ChartCell cell = chartCell(s17, h17);
        EXPECT_EQ(cell.back, c.h17);
        EXPECT_EQ(cell.text, "H");
        EXPECT_EQ(cell.leftHalf.has_value(), c.split) << c.s17 << " " << c.h17;
        if (c.split) {
            EXPECT_EQ(*cell.leftHalf, c.s17);
        }
    }
}

// Set 0 (one deck, stands on soft 17) always acts, set 2 (one deck, hits
// soft 17) never does, set 3 (several decks, hits soft 17) holds index 7; the
// first surrender cell is index 3 in both one-deck sets.
class ChartOfAStrategy : public ::testing::Test {
protected:
    void SetUp() override {
        PlayStrategyRecord r;
        r.StrategyName = "Next Ace";
        r.AffectingOptions = {0, -1, -1, 0, 0};
        for (int k = 0; k < 7; ++k)
            for (int h = 0; h < 11; ++h)
                for (int d = 0; d < 11; ++d) {
                    r.indexCell(0, k, h, d) = kAlways;
                    r.indexCell(1, k, h, d) = kAlways;
                    r.indexCell(2, k, h, d) = kNever;
                    r.indexCell(3, k, h, d) = 7;
                }
        r.indexCell(0, storeKindOf(kSurrenderKind), 0, 0) = 3;
        r.indexCell(2, storeKindOf(kSurrenderKind), 0, 0) = 3;
        SavePlayerRecord(folder.path(), 256, r, PlayStrategyExtension());
        base.dataFolder = folder.path();
    }
    zb::testing::TempFolder folder;
    LoaderInputs base;
};

TEST_F(ChartOfAStrategy, ShowsTheSevenBlocksWithTheirSplitCells) {
    const ChartResult result = buildChart(nextCardCharts()[0], base);
    ASSERT_TRUE(result.chart) << result.error;
    const Chart& chart = *result.chart;
    const char* headings[7] = {"Surrender ",        "Split No DAS",    "Split DAS",      "Soft Double Down ",
                               "Hard Double Down ", "Soft Hit/Stand ", "Hard Hit/Stand "};
    const std::size_t hands[7] = {10, 10, 10, 8, 6, 8, 6};
    for (std::size_t b = 0; b < 7; ++b) {
        const ChartBlock& block = chart.blocks[b];
        EXPECT_EQ(block.heading, headings[b]);
        ASSERT_EQ(block.cells.size(), hands[b]) << headings[b];
        for (std::size_t h = 0; h < block.cells.size(); ++h)
            for (std::size_t c = 0; c < 10; ++c) {
                const ChartCell& cell = block.cells[h][c];
                if (block.rowLabels[h].empty() || (b == 0 && h == 0 && c == 0)) {
                    EXPECT_FALSE(cell.leftHalf) << headings[b] << " " << h << ", " << c;
                } else if (b == 2) {
                    // The "DAS" block's H17 pass alone plays six decks: set 3.
                    EXPECT_EQ(cell.text, "7") << h << ", " << c;
                    EXPECT_EQ(cell.back, cc::kCyan);
                    EXPECT_FALSE(cell.leftHalf);
                } else {
                    // Always under S17, never under H17: red and green, split.
                    ASSERT_TRUE(cell.leftHalf) << headings[b] << " " << h << ", " << c;
                    EXPECT_NE(*cell.leftHalf, cell.back);
                    EXPECT_TRUE(cell.back == cc::kRed || cell.back == cc::kGreen);
                    EXPECT_TRUE(*cell.leftHalf == cc::kRed || *cell.leftHalf == cc::kGreen);
                }
            }
    }
    const ChartCell& index = chart.blocks[0].cells[0][0];
    EXPECT_EQ(index.text, "3");
    EXPECT_EQ(index.back, cc::kCyan);
    EXPECT_EQ(chart.legend, "Split cells indicate S17|H17");
}

TEST_F(ChartOfAStrategy, AStrategyThatCannotBeReadMakesNoChart) {
    ChartJob job = nextCardCharts()[1];  // strategy 257: no file
    const ChartResult result = buildChart(job, base);
    EXPECT_FALSE(result.chart);
    EXPECT_NE(result.error.find("could not be read"), std::string::npos) << result.error;
}

// 15 twips a pixel, rows of 255 twips: the grid is 2,815 twips and 10
// pixels (2,965 twips, 198 pixels); tops in twips 2h + 7 = 517, then the
// rows above, the heading and 5 pixels (left) or 3 pixels (right) further.
TEST(StrategyCharts, BlocksStandWhereTheirTopsInTwipsFall) {
    const ChartGeometry g = chartGeometry(15, 255);
    EXPECT_EQ(g.gridWidth, 198);
    EXPECT_EQ(g.wideWidth, 396);  // 5,934 twips
    EXPECT_EQ(g.rowHeight, 17);
    EXPECT_EQ(g.labelColumn, 24);
    EXPECT_EQ(g.cardColumn, 17);
    EXPECT_EQ(g.blockLeft, (std::array<int, 7>{0, 0, 0, 202, 202, 202, 202}));
    // 517, 3,652, 6,787 on the left; 517, 3,112, 5,197, 7,792 on the right.
    EXPECT_EQ(g.blockTop, (std::array<int, 7>{34, 243, 452, 34, 207, 346, 519}));
    EXPECT_EQ(g.blockHeight, (std::array<int, 7>{209, 209, 209, 175, 141, 175, 141}));
    EXPECT_EQ(g.legendTop, 658);  // 9,877 twips
    EXPECT_EQ(g.width, 403);
    EXPECT_EQ(g.height, 682);  // 10,132 twips and 7 pixels
}

TEST(StrategyCharts, ThePageNamesEachPictureTwice) {
    EXPECT_EQ(chartPictureName(7001), "z7001chart.bmp");
    EXPECT_EQ(
        chartPageEntry(7001), "<img src=\"z7001chart.bmp\"><p>\n\rz7001chart.bmp</P>\n\r");
    EXPECT_EQ(chartPageHead().substr(0, 36), "<html><head><title>Untitled Document");
    EXPECT_EQ(chartPageTail(), "</body></html>");
}

}  // namespace
}  // namespace strategy_charts_cases
}  // namespace zb::strategy
