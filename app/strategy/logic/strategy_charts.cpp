// Next-card and hole-card charts; see strategy_charts.h.
#include "app/strategy/logic/strategy_charts.h"

#include "app/strategy/logic/numeric_text.h"

namespace zb::strategy {

namespace {

namespace cc = cell_colours;

struct Series {
    const char* title;
    int firstStrategy;
};

// The five set-ups of the next-card charts, in picture order.
constexpr Series kNextCardSeries[] = {{"First Seat, Six Decks", 256},
                                      {"First Seat, Single Deck", 277},
                                      {"Last Seat, Six Decks", 266},
                                      {"Last Seat, Single Deck", 287},
                                      {"No Hole Card, ES10, Six Decks", 117}};
constexpr int kFirstNextCardPicture = 7001;
constexpr int kHoleCardPicture = 7401;
constexpr int kHoleCardStrategy = 121;

// Grid columns of the chart, in twips, and the grid's extra width in pixels.
constexpr int kLabelColumnTwips = 360;
constexpr int kCardColumnTwips = 250;
constexpr int kGridTwips = 2815;  // the grid, besides its 10 extra pixels
constexpr int kGridExtraPixels = 10;

std::string cardName(int card) {
    if (card == 1) return "Ace";
    if (card == 10) return "Ten";
    return std::to_string(card);
}

// One pass of a block: the tables loaded for the pass's rules, and the table of the block drawn.
std::optional<TableView> drawPass(const LoaderInputs& base, int strategy, int tab, int decks, bool das,
                                  bool h17, std::string& error) {
    LoaderInputs in = base;
    in.strategy = strategy;
    in.tableDecks = decks;
    in.doubleAfterSplit = das;
    in.hitsSoft17 = h17;
    in.record = nullptr;
    in.extension = nullptr;
    const LoaderResult loaded = loadDecisionTables(in);
    if (loaded.error) {
        error = *loaded.error;
        return std::nullopt;
    }
    DisplayInputs display;
    display.kind = tableKindOfTab(tab);
    display.strategyName = loaded.strategyName;
    display.lastColumn = 9;
    return refreshTable(loaded.tables, loaded.record, display);
}

int pixels(double twips, int twipsPerPixel) {
    return static_cast<int>(roundHalfEven(twips / twipsPerPixel));
}

}  // namespace

std::vector<ChartJob> nextCardCharts() {
    std::vector<ChartJob> jobs;
    int picture = kFirstNextCardPicture;
    for (const Series& s : kNextCardSeries)
        for (int card = 1; card <= 10; ++card)
            jobs.push_back({s.title, "Next Card = " + cardName(card), s.firstStrategy + card - 1, picture++});
    return jobs;
}

std::vector<ChartJob> holeCardCharts() {
    // The strategy this chart draws is the next-card strategy of the
    // no-hole-card series for a five: it is titled as that strategy, as its
    // chart of that series is.
    return {{"No Hole Card, ES10, Six Decks", "Next Card = 5", kHoleCardStrategy, kHoleCardPicture}};
}

const std::array<ChartBlockPlan, 7>& chartBlocks() {
    static const std::array<ChartBlockPlan, 7> blocks = {{
        {"", 5, 11, false},
        {"No DAS", 4, 11, false},
        {"DAS", 4, 11, false},
        {"", 3, 9, true},
        {"", 2, 7, true},
        {"", 1, 9, true},
        {"", 0, 7, true},
    }};
    return blocks;
}

ChartCell chartCell(const ShownCell& s17, const ShownCell& h17) {
    ChartCell cell{h17.text, h17.back, h17.fore, std::nullopt};
    const bool redToGreen = s17.back == cc::kRed && h17.back == cc::kGreen;
    const bool greenToRed = s17.back == cc::kGreen && h17.back == cc::kRed;
    if (redToGreen || greenToRed) cell.leftHalf = s17.back;
    return cell;
}

ChartResult buildChart(const ChartJob& job, const LoaderInputs& base) {
    ChartResult result;
    Chart chart;
    chart.job = job;
    const std::vector<std::string> tabs = tableTabs(false);
    for (std::size_t b = 0; b < chartBlocks().size(); ++b) {
        const ChartBlockPlan& plan = chartBlocks()[b];
        const bool das = plan.label == "DAS";
        const auto s17 = drawPass(base, job.strategy, plan.tab, 1, das, false, result.error);
        if (!s17) return result;
        const auto h17 = drawPass(base, job.strategy, plan.tab, das ? 6 : 1, das, true, result.error);
        if (!h17) return result;
        ChartBlock& block = chart.blocks[b];
        block.heading = tabs[static_cast<std::size_t>(plan.tab)] + " " + plan.label;
        block.rowLabels = h17->rowLabels;
        for (int hand = 0; hand < plan.rows - 1; ++hand) {
            std::array<ChartCell, 10> row;
            for (std::size_t c = 0; c < row.size(); ++c)
                row[c] = chartCell(s17->cells[static_cast<std::size_t>(hand)][c],
                                   h17->cells[static_cast<std::size_t>(hand)][c]);
            block.cells.push_back(row);
        }
    }
    result.chart = std::move(chart);
    return result;
}

ChartGeometry chartGeometry(int twipsPerPixel, int rowHeightTwips) {
    ChartGeometry g;
    const int t = twipsPerPixel;
    const double h = rowHeightTwips;
    const double gridTwips = kGridTwips + kGridExtraPixels * t;
    g.gridWidth = pixels(gridTwips, t);
    g.wideWidth = pixels(2 * gridTwips + 4, t);
    g.rowHeight = pixels(h, t);
    g.labelColumn = pixels(kLabelColumnTwips, t);
    g.cardColumn = pixels(kCardColumnTwips, t);
    // Each column starts two rows down (the title lines) and 7 twips; a block
    // starts its rows above, its heading and the column's gap (5 pixels on
    // the left, 3 on the right and before the legend) below the one above.
    double leftTop = 2 * h + 7, rightTop = 2 * h + 7;
    int leftRowsAbove = 0, rightRowsAbove = 0;
    for (std::size_t b = 0; b < chartBlocks().size(); ++b) {
        const ChartBlockPlan& plan = chartBlocks()[b];
        double& top = plan.rightColumn ? rightTop : leftTop;
        int& rowsAbove = plan.rightColumn ? rightRowsAbove : leftRowsAbove;
        if (rowsAbove > 0) top += (rowsAbove + 1) * h + (plan.rightColumn ? 3 : 5) * t;
        g.blockLeft[b] = plan.rightColumn ? g.gridWidth + 4 : 0;
        g.blockTop[b] = pixels(top, t);
        g.blockHeight[b] = pixels((plan.rows + 1) * h, t) + 5;
        rowsAbove = plan.rows;
    }
    const double legendTop = rightTop + (rightRowsAbove + 1) * h + 3 * t;
    g.legendTop = pixels(legendTop, t);
    g.width = g.wideWidth + 7;
    g.height = pixels(legendTop + h, t) + 7;
    return g;
}

std::string chartPictureName(int pictureNumber) {
    return "z" + std::to_string(pictureNumber) + "chart.bmp";
}

std::string chartPageHead() {
    return "<html><head><title>Untitled Document</title><meta http-equiv='Content-Type' content='text/html; "
           "charset=iso-8859-1'></head><body bgcolor='#FFFFFF' text='#000000'>";
}

std::string chartPageEntry(int pictureNumber) {
    // The picture beside the page, by its name: the page opens where the
    // pictures are, on any machine.
    const std::string picture = chartPictureName(pictureNumber);
    return "<img src=\"" + picture + "\">" + "<p>\n\r" + picture + "</P>\n\r";
}

std::string chartPageTail() {
    return "</body></html>";
}

}  // namespace zb::strategy
