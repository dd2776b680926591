// Laying out and painting a report; see report_printing.h.
#include "common/report/qt/report_printing.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/report/qt/report_logo.h"
#include "common/report/report_layout.h"

namespace zb::report {

namespace {

constexpr double kCellPadX = 45;  // twips inside a cell's left and right edges
constexpr double kCellPadY = 25;  // and above and below its text
constexpr double kUnboundedHeight = 1e7;
constexpr double kHeaderTop = 250;
constexpr double kFooterInset = 100;
// A table's heading (up to this many paragraphs straight before it) is kept
// on one page with this many of the table's first rows.
constexpr int kHeadingParagraphs = 3;
constexpr int kRowsKeptWithHeading = 3;
// A table of at most this many rows straight before a table of as many
// columns is that table's heading (its column titles).
constexpr int kHeadingTableRows = 2;
// A table too wide for the page at its type size is set smaller at most this
// many times.
constexpr int kTypeSizeAttempts = 6;
// Twips a cell gives its widest word beyond its measured width, against the
// rounding of the devices' glyph positions.
constexpr double kTextRoundingRoom = 10;
// Pages shown side by side stand this many twips apart, on this colour.
constexpr double kSideBySideGap = 360;
constexpr QRgb kGapColour = 0xFF969696;

QColor qColour(Colour c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

int paragraphFlags(int align) {
    return (align == kAlignDateLine ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap;
}

int cellFlags(const ReportTable& table, int row, int col) {
    int horizontal = Qt::AlignLeft;
    if (table.cellAlignment == kCellAlignRightCentre) {
        // A group heading stands centred over the columns it spans.
        horizontal = table.cell(row, col).span > 1 ? Qt::AlignHCenter : Qt::AlignRight;
    } else {
        switch (table.columns()[static_cast<std::size_t>(col - 1)].align) {
            case ColumnAlign::Right:
                horizontal = Qt::AlignRight;
                break;
            case ColumnAlign::Centre:
                horizontal = Qt::AlignHCenter;
                break;
            case ColumnAlign::Left:
                horizontal = Qt::AlignLeft;
                break;
        }
    }
    return horizontal | Qt::AlignVCenter | Qt::TextWordWrap;
}

double textHeight(const QFont& font, double width, int flags, const QString& text) {
    const QFontMetricsF metrics(font);
    if (text.isEmpty()) return metrics.lineSpacing();
    return std::max(
        metrics.boundingRect(QRectF(0, 0, std::max(width, 1.0), kUnboundedHeight), flags, text).height(),
        metrics.lineSpacing());
}

// Lays the items out page by page.
class PageLayout {
public:
    PageLayout(const ReportDocument& doc, const QImage& logo, LaidOutReport& out)
        : doc_(doc), logo_(logo), out_(out) {
        left_ = kLeftMargin;
        right_ = doc.pageWidth() - doc.rightMargin();
        top_ = kTopMargin;
        bottom_ = doc.pageHeight() - doc.bottomMargin();
        y_ = top_;
        out_.pages.emplace_back();
    }

    // Item `index` of the items; false when the layout failed (the message
    // is in the report).
    bool add(const std::vector<ReportItem>& items, std::size_t index) {
        if (std::holds_alternative<ParagraphItem>(items[index])) keepHeadingWithTable(items, index);
        if (const auto* t = std::get_if<TableItem>(&items[index])) {
            // A heading table goes over with the first rows of the table it
            // heads; the table repeats it at the top of each page it runs on to.
            if (const TableItem* body = tableHeadedBy(items, index)) {
                makeRoom(tableHeight(*t, t->table.rows()) + tableHeight(*body, kRowsKeptWithHeading));
                return place(*t);
            }
            if (index > 0 && tableHeadedBy(items, index - 1) == t)
                return place(*t, &std::get<TableItem>(items[index - 1]));
        }
        return std::visit([this](const auto& it) { return place(it); }, items[index]);
    }

    void finishPages() {
        const int count = static_cast<int>(out_.pages.size());
        for (int p = 0; p < count; ++p) {
            addHeaderOrFooter(p, doc_.header(), kHeaderTop, top_ - kHeaderTop);
            addHeaderOrFooter(p, doc_.footer(), bottom_, doc_.pageHeight() - bottom_ - kFooterInset);
        }
    }

private:
    LaidOutPage& page() { return out_.pages.back(); }
    void newPage() {
        out_.pages.emplace_back();
        y_ = top_;
    }
    // A block of `height` twips goes on this page unless it would reach past
    // the bottom margin of a page that already holds something.
    void makeRoom(double height) {
        if (y_ + height > bottom_ && y_ > top_) newPage();
    }

    // The table that the table at `index` heads: a table of a few rows (the
    // column titles) straight before a table of as many columns that holds
    // rows; nothing for any other item.
    static const TableItem* tableHeadedBy(const std::vector<ReportItem>& items, std::size_t index) {
        if (index + 1 >= items.size()) return nullptr;
        const auto* heading = std::get_if<TableItem>(&items[index]);
        const auto* body = std::get_if<TableItem>(&items[index + 1]);
        if (!heading || !body) return nullptr;
        const int cols = heading->table.cols();
        if (cols == 0 || cols != body->table.cols() || body->table.rows() == 0) return nullptr;
        if (heading->table.rows() == 0 || heading->table.rows() > kHeadingTableRows) return nullptr;
        return body;
    }

    // The height of a table's first `rows` rows.
    double tableHeight(const TableItem& item, int rows) const {
        if (item.table.cols() == 0) return 0;
        const TableLayout laid = tableLayout(item);
        double height = 0;
        for (int r = 1; r <= std::min(rows, item.table.rows()); ++r)
            height += rowHeight(item.table, laid.font, laid.colLeft, r);
        return height;
    }

    double paragraphHeight(const ParagraphItem& p) const {
        return textHeight(reportFont(p.font), right_ - left_, paragraphFlags(p.align),
                          QString::fromStdString(p.text));
    }

    // A heading stays with its table: the few paragraphs that lead straight
    // into a table go to a new page unless the first rows of the table fit
    // under them on this one. A table without rows holds nothing to keep
    // its heading company: that heading goes with the heading and the first
    // rows of the table after it.
    void keepHeadingWithTable(const std::vector<ReportItem>& items, std::size_t index) {
        double height = 0;
        int paragraphs = 0, allowed = kHeadingParagraphs;
        for (std::size_t i = index; i < items.size(); ++i) {
            if (const auto* p = std::get_if<ParagraphItem>(&items[i])) {
                if (paragraphs >= allowed) return;
                ++paragraphs;
                height += paragraphHeight(*p);
                continue;
            }
            const auto* t = std::get_if<TableItem>(&items[i]);
            if (t && t->table.cols() > 0 && t->table.rows() == 0) {
                allowed = paragraphs + kHeadingParagraphs + 1;  // a blank line after it, then a heading
                continue;
            }
            if (!t || t->table.cols() == 0 || t->table.rows() == 0) return;
            if (const TableItem* body = tableHeadedBy(items, i))
                height += tableHeight(*t, t->table.rows()) + tableHeight(*body, kRowsKeptWithHeading);
            else
                height += tableHeight(*t, kRowsKeptWithHeading);
            makeRoom(height);
            return;
        }
    }

    bool place(const ParagraphItem& p) {
        const QFont font = reportFont(p.font);
        const QString text = QString::fromStdString(p.text);
        const int flags = paragraphFlags(p.align);
        const double width = right_ - left_;
        const double height = paragraphHeight(p);
        makeRoom(height);
        if (!text.isEmpty())
            page().marks.emplace_back(
                PageText{QRectF(left_, y_, width, height), text, font, flags, Qt::black});
        y_ += height;
        return true;
    }

    // A table as it is drawn: the left edges of its columns and the right
    // edge of the last, and the font of its cells.
    struct TableLayout {
        std::vector<double> colLeft;
        QFont font;
    };

    // No column is narrower than the widest word of its cells (a text that
    // spans columns widens the last of them), so that a figure is never cut
    // at a cell's edge; a column keeps its own width where the page has room
    // for it. A table wider than the page gives up first the room its
    // columns have beyond their words, then its type size, until it fits.
    TableLayout tableLayout(const TableItem& item) const {
        const ReportTable& table = item.table;
        const auto count = static_cast<std::size_t>(table.cols());
        const double room = right_ - left_;
        double declared = 0;
        for (const TableColumn& c : table.columns())
            declared += c.width;
        const double scale = declared > room && declared > 0 ? room / declared : 1.0;
        std::vector<double> own(count);
        for (std::size_t c = 0; c < count; ++c)
            own[c] = table.columns()[c].width * scale;

        QFont font = reportFont(item.font);
        std::vector<double> needed = neededWidths(table, font);
        for (int attempt = 0; attempt < kTypeSizeAttempts; ++attempt) {
            const double total = std::accumulate(needed.begin(), needed.end(), 0.0);
            if (total <= room || font.pixelSize() <= 1) break;
            font.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * room / total))));
            needed = neededWidths(table, font);
        }

        std::vector<double> width(count);
        double total = 0, slack = 0;
        for (std::size_t c = 0; c < count; ++c) {
            width[c] = std::max(own[c], needed[c]);
            total += width[c];
            slack += width[c] - needed[c];
        }
        if (total > room && slack > 0) {
            const double given = std::min(1.0, (total - room) / slack);
            for (std::size_t c = 0; c < count; ++c)
                width[c] -= (width[c] - needed[c]) * given;
        }
        TableLayout out{std::vector<double>(count + 1, left_), font};
        for (std::size_t c = 1; c <= count; ++c)
            out.colLeft[c] = out.colLeft[c - 1] + width[c - 1];
        return out;
    }

    // The width each column needs for the widest word of its cells, and of
    // the cells that span it and the columns after it.
    static std::vector<double> neededWidths(const ReportTable& table, const QFont& font) {
        const QFontMetricsF metrics(font);
        const auto widestWord = [&](const std::string& text) {
            double widest = 0;
            for (const QString& word : QString::fromStdString(text).split(QRegularExpression("\\s+")))
                widest = std::max(widest, metrics.horizontalAdvance(word));
            return widest > 0 ? widest + 2 * kCellPadX + kTextRoundingRoom : 0.0;
        };
        std::vector<double> needed(static_cast<std::size_t>(table.cols()), 0.0);
        for (int r = 1; r <= table.rows(); ++r)
            for (int c = 1; c <= table.cols(); ++c) {
                const TableCell& cell = table.cell(r, c);
                if (!cell.covered && cell.span <= 1)
                    needed[static_cast<std::size_t>(c - 1)] =
                        std::max(needed[static_cast<std::size_t>(c - 1)], widestWord(cell.text));
            }
        for (int r = 1; r <= table.rows(); ++r)
            for (int c = 1; c <= table.cols(); ++c) {
                const TableCell& cell = table.cell(r, c);
                if (cell.covered || cell.span <= 1) continue;
                const auto first = static_cast<std::size_t>(c - 1);
                const auto last = std::min(first + static_cast<std::size_t>(cell.span), needed.size()) - 1;
                double spanned = 0;
                for (std::size_t k = first; k <= last; ++k)
                    spanned += needed[k];
                needed[last] += std::max(0.0, widestWord(cell.text) - spanned);
            }
        return needed;
    }

    // A row is as tall as its tallest cell.
    double rowHeight(const ReportTable& table, const QFont& font, const std::vector<double>& colLeft,
                     int r) const {
        double height = QFontMetricsF(font).lineSpacing() + 2 * kCellPadY;
        for (int c = 1; c <= table.cols(); ++c) {
            const TableCell& cell = table.cell(r, c);
            if (cell.covered) continue;
            const double width = colLeft[static_cast<std::size_t>(c - 1 + cell.span)] -
                                 colLeft[static_cast<std::size_t>(c - 1)];
            height = std::max(height, textHeight(font, width - 2 * kCellPadX, cellFlags(table, r, c),
                                                 QString::fromStdString(cell.text)) +
                                          2 * kCellPadY);
        }
        return height;
    }

    // A table, row by row; where it runs on to a new page, the rows of its
    // heading table (if it has one) stand again at the top.
    bool place(const TableItem& item, const TableItem* heading = nullptr) {
        const ReportTable& table = item.table;
        if (table.cols() == 0) return true;
        const TableLayout laid = tableLayout(item);
        const QFont& font = laid.font;
        const std::vector<double>& colLeft = laid.colLeft;
        for (int r = 1; r <= table.rows(); ++r) {
            const double height = rowHeight(table, font, colLeft, r);
            const std::size_t pagesBefore = out_.pages.size();
            makeRoom(height);
            if (heading && out_.pages.size() != pagesBefore) {
                place(*heading);
                makeRoom(height);
            }
            for (int c = 1; c <= table.cols(); ++c) {
                const TableCell& cell = table.cell(r, c);
                if (cell.covered) continue;
                const QRectF rect(colLeft[static_cast<std::size_t>(c - 1)], y_,
                                  colLeft[static_cast<std::size_t>(c - 1 + cell.span)] -
                                      colLeft[static_cast<std::size_t>(c - 1)],
                                  height);
                if (cell.back != kNoColour) page().marks.emplace_back(PageFill{rect, qColour(cell.back)});
                if (!cell.text.empty())
                    page().marks.emplace_back(
                        PageText{rect.adjusted(kCellPadX, kCellPadY, -kCellPadX, -kCellPadY),
                                 QString::fromStdString(cell.text), font, cellFlags(table, r, c),
                                 cell.fore != kNoColour ? qColour(cell.fore) : QColor(Qt::black)});
                if (table.border == kBorderAll) page().marks.emplace_back(PageFrame{rect});
            }
            y_ += height;
        }
        return true;
    }

    bool place(const PictureItem& p) {
        QImage image;
        if (!p.picture.png.empty())
            image = QImage::fromData(p.picture.png.data(), static_cast<int>(p.picture.png.size()), "PNG");
        if (image.isNull()) {
            fail("a picture could not be read");
            return false;
        }
        const TwipRect& r = p.rect;
        page().marks.emplace_back(PageImage{QRectF(r.left, r.top, r.width(), r.height()), image});
        return true;
    }

    bool place(const PageBreakItem&) {
        newPage();
        return true;
    }

    bool place(const PositionItem& p) {
        y_ = p.y;
        return true;
    }

    bool place(const BlockStartItem&) {
        if (const auto next = blockStartPosition(static_cast<int>(std::lround(y_)), doc_.pageHeight()))
            y_ = *next;
        else
            newPage();
        return true;
    }

    bool place(const LogoItem& l) {
        if (logo_.isNull()) {
            fail("the logo could not be read");
            return false;
        }
        const TwipRect r = logoRect(doc_.pageWidth(), doc_.pageHeight(), doc_.rightMargin(),
                                    doc_.bottomMargin(), logo_.width(), logo_.height(), kLogoTwipsPerPixel);
        if (logoDrawn(l.rule, static_cast<int>(std::lround(y_)), r))
            page().marks.emplace_back(PageImage{QRectF(r.left, r.top, r.width(), r.height()), logo_});
        return true;
    }

    void fail(const std::string& cause) {
        out_.failure =
            "The " + doc_.reportName() + " could not be drawn: " + cause + ". Nothing was printed.";
    }

    void addHeaderOrFooter(int pageIndex, const std::string& text, double top, double height) {
        if (text.empty()) return;
        FontState type;
        type.size = doc_.headerFooterSize();
        QFont font = reportFont(type);
        const ThreeParts parts = splitThreeParts(text);
        // A line wider than the page between its margins (a long
        // configuration name in the header) is set smaller until it fits,
        // never cut at its ends.
        const double room = right_ - left_;
        double widest = 0;
        for (const std::string* part : {&parts.left, &parts.centre, &parts.right})
            widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(QString::fromStdString(
                                          withPageNumber(*part, pageIndex + 1))));
        if (widest > room && font.pixelSize() > 0)
            font.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * room / widest))));
        const QRectF band(left_, top, room, std::max(height, QFontMetricsF(font).lineSpacing()));
        auto& marks = out_.pages[static_cast<std::size_t>(pageIndex)].marks;
        const std::pair<const std::string*, int> placed[] = {
            {&parts.left, Qt::AlignLeft}, {&parts.centre, Qt::AlignHCenter}, {&parts.right, Qt::AlignRight}};
        for (const auto& [part, align] : placed) {
            if (part->empty()) continue;
            marks.emplace_back(PageText{band, QString::fromStdString(withPageNumber(*part, pageIndex + 1)),
                                        font, align | Qt::AlignVCenter, Qt::black});
        }
    }

    const ReportDocument& doc_;
    const QImage& logo_;
    LaidOutReport& out_;
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
    double y_ = 0;
};

// What a print without a printer says, pointing to the printer set-up's
// own way out: the entry of its printer list that prints into a PDF file.
constexpr const char* kNoPrinterReason =
    "no printer is set up on this computer; choose \"Print to File (PDF)\" in Printer Setup to print into a "
    "file";

// Why a device would not start a job: a file it was to write (a PDF) named
// with the system's reason, or the printer named.
std::string whyTheJobFailed(QPagedPaintDevice& device) {
    const auto* printer = dynamic_cast<const QPrinter*>(&device);
    if (!printer) return "the device refused the job";
    const QString file = printer->outputFileName();
    if (file.isEmpty()) {
        const QString name = printer->printerName();
        if (!name.isEmpty()) return "the printer \"" + name.toStdString() + "\" refused the job";
        // A desktop without printers hands the program a PDF printer with
        // neither a file nor a name: there is no printer to refuse anything.
        if (printer->outputFormat() == QPrinter::PdfFormat || QPrinterInfo::availablePrinterNames().isEmpty())
            return kNoPrinterReason;
        return "the printer refused the job";
    }
    // The file opened as the job would open it, without emptying one that
    // is there, for the system's reason.
    QFile probe(file);
    const bool existed = probe.exists();
    std::string reason = "it could not be opened for writing";
    if (!probe.open(QIODevice::ReadWrite)) {
        reason = probe.errorString().toStdString();
    } else {
        probe.close();
        if (!existed) probe.remove();
    }
    return "the file " + QDir::toNativeSeparators(file).toStdString() + " could not be written (" + reason + ")";
}

}  // namespace

QFont reportFont(const FontState& type) {
    QFont font(QString::fromStdString(type.name));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(type.size * kTwipsPerPoint))));
    font.setBold(type.bold);
    font.setItalic(type.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

LaidOutReport layOutReport(const ReportDocument& doc, const QImage& logo) {
    LaidOutReport out;
    out.reportName = doc.reportName();
    out.pageWidth = doc.pageWidth();
    out.pageHeight = doc.pageHeight();
    out.orientation = doc.orientation();
    out.paper = doc.paper();
    if (doc.failure()) {
        out.failure = doc.failure();
        return out;
    }
    if (!doc.printable()) return out;
    PageLayout layout(doc, logo, out);
    for (std::size_t i = 0; i < doc.items().size(); ++i) {
        if (!layout.add(doc.items(), i)) {
            out.pages.clear();
            return out;
        }
    }
    layout.finishPages();
    return out;
}

void paintLaidOutPage(QPainter& painter, const LaidOutReport& report, int page) {
    if (page < 0 || page >= static_cast<int>(report.pages.size())) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageMark& mark : report.pages[static_cast<std::size_t>(page)].marks) {
        if (const auto* fill = std::get_if<PageFill>(&mark)) {
            painter.fillRect(fill->rect, fill->colour);
        } else if (const auto* frame = std::get_if<PageFrame>(&mark)) {
            painter.setPen(QPen(Qt::black, 10));  // half a point
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(frame->rect);
        } else if (const auto* text = std::get_if<PageText>(&mark)) {
            painter.setFont(text->font);
            painter.setPen(text->colour);
            painter.drawText(text->rect, text->flags, text->text);
        } else if (const auto* image = std::get_if<PageImage>(&mark)) {
            painter.drawImage(image->rect, image->image);
        }
    }
    painter.restore();
}

namespace {

// Paints sheet after sheet: sheet n shows the pages n to n + pagesPerSheet - 1
// side by side, each at its own size, a gap between them.
PrintOutcome paintSheets(const LaidOutReport& report, QPagedPaintDevice& device, int pagesPerSheet) {
    PrintOutcome outcome;
    if (report.failure) {
        outcome.failure = report.failure;
        return outcome;
    }
    if (report.pages.empty()) {
        outcome.failure = "The " + report.reportName + " has no pages to print. Nothing was printed.";
        return outcome;
    }
    const int pageCount = static_cast<int>(report.pages.size());
    const int shownTogether = std::max(1, std::min(pagesPerSheet, pageCount));
    const double gap = shownTogether > 1 ? kSideBySideGap : 0;
    // The paper of the report, the whole sheet painted from its corner; pages
    // side by side make a sheet as wide as they are together.
    const bool landscape = report.orientation == Orientation::Landscape;
    QSizeF paperPoints(report.paper.width / double(kTwipsPerPoint),
                       report.paper.height / double(kTwipsPerPoint));
    if (shownTogether > 1)
        paperPoints = QSizeF((report.pageWidth * shownTogether + gap * (shownTogether - 1)) / kTwipsPerPoint,
                             report.pageHeight / kTwipsPerPoint);
    const QPageSize size(paperPoints, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    QPageLayout layout(size, landscape && shownTogether == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point, QMarginsF(0, 0, 0, 0));
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device)) {
        outcome.failure = "The " + report.reportName + " could not be printed: " + whyTheJobFailed(device) +
                          ". Nothing was printed.";
        return outcome;
    }
    const double scaleX = device.logicalDpiX() / double(kTwipsPerInch);
    const double scaleY = device.logicalDpiY() / double(kTwipsPerInch);
    for (int p = 0; p < pageCount; ++p) {
        if (p > 0 && !device.newPage()) {
            painter.end();
            outcome.failure = "The " + report.reportName +
                              " could not be printed: the printer refused page " + std::to_string(p + 1) +
                              ".";
            return outcome;
        }
        painter.save();
        painter.scale(scaleX, scaleY);
        for (int k = 0; k < shownTogether && p + k < pageCount; ++k) {
            if (k > 0) {
                painter.fillRect(QRectF(report.pageWidth, 0, gap, report.pageHeight), QColor(kGapColour));
                painter.translate(report.pageWidth + gap, 0);
            }
            paintLaidOutPage(painter, report, p + k);
        }
        painter.restore();
    }
    painter.end();
    outcome.pages = pageCount;
    return outcome;
}

}  // namespace

PrintOutcome printLaidOutReport(const LaidOutReport& report, QPagedPaintDevice& device) {
    return paintSheets(report, device, 1);
}

PrintOutcome printPagesSideBySide(const LaidOutReport& report, QPagedPaintDevice& device) {
    return paintSheets(report, device, 2);
}

PrintOutcome printReport(const ReportDocument& doc, QPagedPaintDevice& device) {
    return printLaidOutReport(layOutReport(doc, reportLogo()), device);
}

}  // namespace zb::report
