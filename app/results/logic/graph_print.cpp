// The graphs window's print; see graph_print.h.
#include "app/results/logic/graph_print.h"

#include <algorithm>

#include "common/chart/chart_layers.h"
#include "common/report/report_kinds.h"
#include "common/report/report_layout.h"
#include "common/report/report_table.h"

namespace zb::results {

namespace {

constexpr int kPageMargin = 1000;    // twips around the page's contents
constexpr int kTitleRoom = 480;      // twips of the title's line (14 points)
constexpr int kAxisTitleRoom = 320;  // twips of a line of axis titles or legend (10 points)
constexpr int kSwatchWidth = 240;    // twips of a legend entry's colour square
constexpr int kLegendPerRow = 6;     // legend entries side by side

report::Colour windowsColour(const chart::Rgb& c) {
    return static_cast<report::Colour>(c.red) | (static_cast<report::Colour>(c.green) << 8) |
           (static_cast<report::Colour>(c.blue) << 16);
}

// One line of text across the page's width: its cells side by side, each
// aligned as given, no border.
report::ReportTable textLine(int width,
                             const std::vector<std::pair<std::string, report::ColumnAlign>>& cells) {
    report::ReportTable line(1, static_cast<int>(cells.size()));
    line.border = report::kBorderNone;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int col = static_cast<int>(i) + 1;
        line.column(col).width = static_cast<double>(width) / static_cast<double>(cells.size());
        line.column(col).align = cells[i].second;
        line.setText(1, col, cells[i].first);
    }
    return line;
}

// The legend: rows of entries, each a square in its series' colour and
// the series' name.
report::ReportTable legendTable(int width, const std::vector<GraphPageTexts::LegendEntry>& legend) {
    const int perRow = std::min<int>(kLegendPerRow, static_cast<int>(legend.size()));
    const int rows = (static_cast<int>(legend.size()) + perRow - 1) / perRow;
    report::ReportTable table(rows, 2 * perRow);
    table.border = report::kBorderNone;
    const double nameWidth = std::max(1.0, static_cast<double>(width) / perRow - kSwatchWidth);
    for (int k = 0; k < perRow; ++k) {
        table.column(2 * k + 1).width = kSwatchWidth;
        table.column(2 * k + 2).width = nameWidth;
    }
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const int row = static_cast<int>(i) / perRow + 1;
        const int col = 2 * (static_cast<int>(i) % perRow) + 1;
        table.setBack(row, col, row, col, windowsColour(legend[i].colour));
        table.setText(row, col + 1, legend[i].name);
    }
    return table;
}

}  // namespace

chart::ChartDescription PreparePrintLook(chart::ChartDescription chart) {
    chart::Look& look = chart.look;
    look.gradient = false;
    look.backdrop = {255, 255, 255};
    look.titleText = {0, 0, 0};
    look.axisText = {0, 0, 0};
    look.legendText = {0, 0, 0};
    look.flat = true;
    // The title box: white, a thick frame, no picture.
    look.titleFill = {255, 255, 255};
    look.thickTitleFrame = true;
    look.titlePicture.clear();
    chart.title = "    " + chart.title;
    return chart;
}

GraphPageTexts graphPageTextsOf(const chart::ChartDescription& printed, bool threeD) {
    GraphPageTexts texts;
    texts.title = printed.title;
    if (printed.valueAxis.visible) texts.valueTitle = printed.valueAxis.title;
    if (printed.secondaryAxis.visible) texts.secondaryTitle = printed.secondaryAxis.title;
    if (printed.categoryAxis.visible) texts.categoryTitle = printed.categoryAxis.title;
    const bool heightColoured = threeD && chart::threeDFormOf(printed) == chart::ThreeDForm::Surface;
    if ((printed.legend || chart::seriesNamedUnderGraph(printed)) && !heightColoured)
        for (int s = 0; s < printed.columns(); ++s)
            texts.legend.push_back(
                {printed.series[static_cast<std::size_t>(s)].name, seriesColourOf(printed, s)});
    return texts;
}

chart::ChartDescription printedPlotOf(chart::ChartDescription printed) {
    printed.title.clear();
    printed.look.titleBox = false;
    printed.legend = false;
    printed.valueAxis.title.clear();
    printed.secondaryAxis.title.clear();
    printed.categoryAxis.title.clear();
    return printed;
}

chart::ChartDescription printedGraph3DOf(const chart::ChartDescription& printed) {
    chart::ChartDescription plot = printedPlotOf(printed);
    plot.look.flat = false;
    plot.look.gradient = false;
    return plot;
}

report::TwipRect graphPlace(int widthPx, int heightPx, int pageWidth, int pageHeight, int margin) {
    report::TwipRect rect;
    const int room = std::max(pageWidth - 2 * margin, 1);
    const int tall = std::max(pageHeight - 2 * margin, 1);
    if (widthPx <= 0 || heightPx <= 0) return rect;
    // The larger size that keeps the picture's shape.
    int w = room;
    int h = static_cast<int>(static_cast<long long>(room) * heightPx / widthPx);
    if (h > tall) {
        h = tall;
        w = static_cast<int>(static_cast<long long>(tall) * widthPx / heightPx);
    }
    rect.left = (pageWidth - w) / 2;
    rect.top = (pageHeight - h) / 2;
    rect.right = rect.left + w;
    rect.bottom = rect.top + h;
    return rect;
}

void PrintGraph(report::ReportDocument& doc, const GraphPageTexts& texts,
                const report::ReportPicture& picture) {
    report::Opening opening;
    opening.headerCentre = "ZbData Charts";
    opening.footer = report::plainFooter("ZbData");
    opening.orientation = report::Orientation::Landscape;
    if (!report::openReport(doc, opening)) return;
    const int width = doc.pageWidth() - report::kLeftMargin - doc.rightMargin();
    const bool axisTitles = !texts.valueTitle.empty() || !texts.secondaryTitle.empty();
    const int legendRows = texts.legend.empty()
                               ? 0
                               : (static_cast<int>(texts.legend.size()) + kLegendPerRow - 1) / kLegendPerRow;
    // The room above and below the picture that the texts take.
    const int above = kPageMargin + kTitleRoom + (axisTitles ? kAxisTitleRoom : 0);
    const int below =
        kPageMargin + (texts.categoryTitle.empty() ? 0 : kAxisTitleRoom) + legendRows * kAxisTitleRoom;
    // 1. The title, bold, in the middle above the plot.
    doc.setCurrentY(kPageMargin);
    doc.setFontSize(14);
    doc.setBold(true);
    doc.table(textLine(width, {{texts.title, report::ColumnAlign::Centre}}));
    // 2. The value axes' titles over the plot's left and right sides.
    doc.setFontSize(10);
    doc.setBold(false);
    if (axisTitles) {
        doc.setCurrentY(kPageMargin + kTitleRoom);
        doc.table(textLine(width, {{texts.valueTitle, report::ColumnAlign::Left},
                                   {texts.secondaryTitle, report::ColumnAlign::Right}}));
    }
    // 3. The plot, as large as the room between the texts allows.
    const int pageHeight = doc.pageHeight();
    const int tall = std::max(pageHeight - above - below, 1);
    report::TwipRect place =
        graphPlace(picture.widthPx, picture.heightPx, doc.pageWidth(), tall + 2 * kPageMargin, kPageMargin);
    place.top += above - kPageMargin;
    place.bottom += above - kPageMargin;
    doc.picture(picture, place);
    // 4. The category axis's title under the plot, then the legend.
    doc.setCurrentY(std::max(place.bottom, above) + 60);
    if (!texts.categoryTitle.empty())
        doc.table(textLine(width, {{texts.categoryTitle, report::ColumnAlign::Centre}}));
    if (!texts.legend.empty()) doc.table(legendTable(width, texts.legend));
}

}  // namespace zb::results
