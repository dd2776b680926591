// A report document laid out on pages and painted on any paged device (a
// printer, a PDF file, the print preview's own printer).
//
// The layout works in twips, apart from any device: text is measured in
// fonts sized in twips (a point is 20 twips), so the preview and every
// printer break the pages at the same places. Paragraphs wrap between the
// left margin and the right margin; a paragraph or table row that does not
// fit above the bottom margin starts a new page, and so does a table's
// heading (the paragraphs straight before it) where the table's first rows
// would not fit under it; no table column is narrower than the widest word of
// its cells, and a table wider than the space between the margins is
// narrowed to fit (first the room its columns have beyond their words, then
// its type size), so a printed figure is never cut; pictures and the logo stand
// where their rectangles say and move nothing; every page carries the header
// above its body and the footer in its bottom margin, "%d" the page number.
//
// Nothing half-drawn is printed: the whole document is laid out (every
// picture decoded) before the device is touched, and a failure then, or a
// device that refuses the job, gives a message naming the report and the
// cause and prints nothing.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/report/report_document.h"

class QPainter;
class QPagedPaintDevice;

namespace zb::report {

// What a page shows, in twips from the paper's top-left corner.
struct PageFill {
    QRectF rect;
    QColor colour;
};
struct PageFrame {
    QRectF rect;
};
struct PageText {
    QRectF rect;
    QString text;
    QFont font;  // sized in twips
    int flags = 0;
    QColor colour;
};
struct PageImage {
    QRectF rect;
    QImage image;
};
using PageMark = std::variant<PageFill, PageFrame, PageText, PageImage>;

struct LaidOutPage {
    std::vector<PageMark> marks;
};

struct LaidOutReport {
    std::string reportName;
    double pageWidth = 0;  // twips, as oriented
    double pageHeight = 0;
    Orientation orientation = Orientation::Portrait;
    PageSize paper;
    std::vector<LaidOutPage> pages;  // none when the document holds no printable pages
    std::optional<std::string> failure;
};

// The font of a type setting, sized in twips.
QFont reportFont(const FontState& font);

// Lays the document out; a document that was aborted or failed, or is not
// ended, has no pages. `logo` is drawn where the document draws the logo.
LaidOutReport layOutReport(const ReportDocument& doc, const QImage& logo);

// Paints one laid-out page with the painter's origin at the paper's corner
// and its unit a twip.
void paintLaidOutPage(QPainter& painter, const LaidOutReport& report, int page);

// Paints every page on the device, its page size and orientation set from
// the report, margins none. Returns the pages printed; on failure 0 and the
// message naming the report and the cause.
struct PrintOutcome {
    int pages = 0;
    std::optional<std::string> failure;
};
PrintOutcome printLaidOutReport(const LaidOutReport& report, QPagedPaintDevice& device);

// The two-page view: sheet n shows page n with page n + 1 on its right (the
// last sheet its page alone), so that whatever page is shown, it stands
// beside the one after it. Returns as printLaidOutReport.
PrintOutcome printPagesSideBySide(const LaidOutReport& report, QPagedPaintDevice& device);

// Lays the document out with the program's logo and prints it.
PrintOutcome printReport(const ReportDocument& doc, QPagedPaintDevice& device);

}  // namespace zb::report
