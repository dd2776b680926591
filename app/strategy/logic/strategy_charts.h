// Next-card and hole-card charts: one picture per playing strategy of a fixed
// series (next-card strategies, played when the next card to be dealt is
// known, one per value of that card; a hole-card strategy, played when the
// dealer's hole card is known), holding seven of its decision tables side by
// side in two columns under two title lines, with a legend below.
//
// Every table is built twice, for a dealer who stands on soft 17 (S17) and
// one who hits soft 17 (H17); the chart shows the H17 table, and a cell that
// is plain red in one pass and plain green in the other is drawn split, its
// left half in the S17 colour. This file decides what each chart holds and
// where each block stands; drawing the picture and writing the files is the
// window's. The charts are built from the strategy files alone: the settings
// and the tables on show are left as they are.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/strategy/logic/decision_tables.h"
#include "app/strategy/logic/table_display.h"

namespace zb::strategy {

// One chart of a series: its two title lines, the strategy it shows and the
// number of its picture (the bitmap "z<number>chart.bmp").
struct ChartJob {
    std::string title;       // first title line (the set-up)
    std::string secondLine;  // "Next Card = Ace", ...
    int strategy = 0;
    int pictureNumber = 0;
};

// The fifty next-card charts (five set-ups, cards Ace, 2, ..., 9, Ten,
// pictures 7001 to 7050) and the one hole-card chart (picture 7401). Every
// chart is titled as the strategy it draws.
std::vector<ChartJob> nextCardCharts();
std::vector<ChartJob> holeCardCharts();

// One of the seven table blocks of a chart.
struct ChartBlockPlan {
    std::string
        label;     // put after the tab caption in the block's heading; "DAS" switches double after split on
    int tab = 0;   // the tab of the table: 0 "Hard Hit/Stand" ... 5 "Surrender"
    int rows = 0;  // grid rows shown, the header row included
    bool rightColumn = false;
};
const std::array<ChartBlockPlan, 7>& chartBlocks();

// A cell as the chart shows it: the H17 pass's text and colours, and for a
// split cell the S17 colour over its left half.
struct ChartCell {
    std::string text;
    std::uint32_t back = cell_colours::kCyan;
    std::uint32_t fore = cell_colours::kBlack;
    std::optional<std::uint32_t> leftHalf;
};
// The split rule: a cell pure red under S17 and pure green under H17 (or the
// other way round) is split; any other pair shows as the H17 pass drew it.
ChartCell chartCell(const ShownCell& s17, const ShownCell& h17);

struct ChartBlock {
    std::string heading;  // the tab caption, a blank and the label
    std::array<std::string, 10> rowLabels{};
    // The hands shown (rows - 1), ten up-card columns each: 2 .. 9, X, A.
    std::vector<std::array<ChartCell, 10>> cells;
};

struct Chart {
    ChartJob job;
    std::array<ChartBlock, 7> blocks;
    std::string legend = "Split cells indicate S17|H17";
};

struct ChartResult {
    std::optional<Chart> chart;
    std::string error;  // the strategy could not be read
};
// Builds the chart of `job`. `base` holds what every pass starts from: the
// data folder and what the settings give (index range, no-hole-card option
// and rule, index set); each pass sets its own strategy, decks, double after
// split and soft-17 rule. Each block is built with one deck and double after
// split off, on for "DAS"; its S17 pass stands on soft 17, its H17 pass
// hits it, and the H17 pass of the "DAS" block alone uses six decks.
ChartResult buildChart(const ChartJob& job, const LoaderInputs& base);

// Where the blocks stand, in pixels, for a row height of `rowHeightTwips`
// (the grid's row height) at `twipsPerPixel`: grid columns of 360 twips
// (the row labels) and ten of 250, the grid 10 pixels wider than their sum.
struct ChartGeometry {
    int gridWidth = 0;  // one table block's width
    int wideWidth = 0;  // the title lines and the legend: two blocks and 4 twips
    int rowHeight = 0;
    int labelColumn = 0;  // the width of grid column 0
    int cardColumn = 0;   // the width of grid columns 1 to 10
    std::array<int, 7> blockLeft{}, blockTop{};
    std::array<int, 7> blockHeight{};  // the heading, the rows shown and 5 pixels
    int legendTop = 0;
    int width = 0, height = 0;  // the whole picture
};
ChartGeometry chartGeometry(int twipsPerPixel, int rowHeightTwips);

// The files: "z7001chart.bmp"; the page's head, its two pieces for one chart
// (an image of the picture, linked by its name, as the page stands beside
// the pictures, and a paragraph with that name) and its tail.
std::string chartPictureName(int pictureNumber);
std::string chartPageHead();
std::string chartPageEntry(int pictureNumber);
std::string chartPageTail();

}  // namespace zb::strategy
