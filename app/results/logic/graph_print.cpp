// The graphs window's print; see graph_print.h.
#include "app/results/logic/graph_print.h"

#include <algorithm>

#include "common/report/report_kinds.h"

namespace zb::results {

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

void PrintGraph(report::ReportDocument& doc, const report::ReportPicture& picture) {
    report::Opening opening;
    opening.headerCentre = "ZbData Charts";
    opening.footer = report::plainFooter("ZbData");
    opening.orientation = report::Orientation::Landscape;
    if (!report::openReport(doc, opening)) return;
    doc.picture(picture,
                graphPlace(picture.widthPx, picture.heightPx, doc.pageWidth(), doc.pageHeight(), 1000));
}

}  // namespace zb::results
