// The graphs window's print: the chart in print colours (black text on a
// clear backdrop, the title with four more blanks), and the page that holds
// it, landscape: the title on top, the value axes' titles over the plot's
// two sides, the plot's picture as large as the room between allows with its
// shape kept, the category axis's title under it and the legend under that.
// The texts are printed as text, so that they read whatever drew the picture
// (a 3-D graph draws the plot alone).
#pragma once

#include <string>
#include <vector>

#include "app/results/logic/graph_chart.h"
#include "common/report/report_document.h"

namespace zb::results {

// The chart as printed: no gradient, white backdrops, black title, axis and
// legend texts, the title box white with a thick frame and no picture, the
// title with four more blanks before it.
chart::ChartDescription PreparePrintLook(chart::ChartDescription chart);

// The texts the printed page shows around the plot, as the window shows
// them: the title, the axis titles (the secondary axis's where it is shown),
// and where the chart has a legend, or where its 3-D graph names its series
// under it (seriesNamedUnderGraph), each series' name and colour. A chart
// printed as its 3-D graph (`threeD`) that is a surface, coloured by its
// heights and naming its series along its floor, has no legend of colours.
struct GraphPageTexts {
    struct LegendEntry {
        std::string name;
        chart::Rgb colour;
        bool operator==(const LegendEntry&) const = default;
    };
    std::string title;
    std::string valueTitle;
    std::string secondaryTitle;
    std::string categoryTitle;
    std::vector<LegendEntry> legend;
};
GraphPageTexts graphPageTextsOf(const chart::ChartDescription& printed, bool threeD = false);

// The description the printed picture is drawn from: the chart without the
// texts the page prints around it (title, axis titles, legend).
chart::ChartDescription printedPlotOf(chart::ChartDescription printed);

// The description a printed 3-D graph is drawn from: the printed plot
// (printedPlotOf) on a white ground, without the flat look's tinted one.
chart::ChartDescription printedGraph3DOf(const chart::ChartDescription& printed);

// Draws the graph page: opens the document landscape with the graphs footer,
// the texts around the picture and the picture in the middle between them.
void PrintGraph(report::ReportDocument& doc, const GraphPageTexts& texts,
                const report::ReportPicture& picture);

// Where a picture of w x h pixels stands on a page of the given size and
// margins: as large as fits, shape kept, centred.
report::TwipRect graphPlace(int widthPx, int heightPx, int pageWidth, int pageHeight, int margin);

}  // namespace zb::results
