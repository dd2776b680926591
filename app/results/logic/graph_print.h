// The graphs window's print: the chart in print colours (black text on a
// clear backdrop, the title with four more blanks), and the page that holds
// its picture, landscape, as large as the margins allow with its shape kept.
#pragma once

#include "app/results/logic/graph_chart.h"
#include "common/report/report_document.h"

namespace zb::results {

// The chart as printed: no gradient, white backdrops, black title, axis and
// legend texts, the title box white with a thick frame and no picture, the
// title with four more blanks before it.
chart::ChartDescription PreparePrintLook(chart::ChartDescription chart);

// Draws the graph page: opens the document landscape with the graphs footer
// and puts the picture in the middle of the page inside its margins.
void PrintGraph(report::ReportDocument& doc, const report::ReportPicture& picture);

// Where a picture of w x h pixels stands on a page of the given size and
// margins: as large as fits, shape kept, centred.
report::TwipRect graphPlace(int widthPx, int heightPx, int pageWidth, int pageHeight, int margin);

}  // namespace zb::results
