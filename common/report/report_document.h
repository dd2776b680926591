// A printed report as the report routines draw it: the printer-control
// operations recorded in order (type settings, paragraphs, tables from a
// table text or built cell by cell, pictures in twip rectangles, page breaks,
// the vertical position and the block start, the logo), with the document's
// name, three-part header and footer, page orientation, and its state (set
// up, started, ended, aborted, failed). Plain C++: the report kinds fill one
// of these, tests read it item by item, and the Qt side (qt/) lays it out on
// pages, paints it on any paged device and writes its HTML rendering.
//
// Units: positions, sizes and margins in twips (1/1440 inch); font sizes in
// points. Colours are Windows colour values (red in the low byte).
//
// Promises: content drawn before the start, after the end, or into an
// aborted or failed document is dropped, so nothing half-drawn survives a
// failure. A failure keeps the first cause only and names the report in its
// message. Ending an ended document has no further effect. No member throws
// except where noted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/records/index_report_record.h"
#include "common/report/report_table.h"

namespace zb::report {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPoint = 20;

// A sheet of paper, portrait, in twips: US Letter by default.
struct PageSize {
    int width = 12240;
    int height = 15840;
    bool operator==(const PageSize&) const = default;
};

enum class Orientation : std::uint8_t { Portrait = 0, Landscape = 1 };

enum class DocumentState : std::uint8_t { SetUp, Started, Ended, Aborted, Failed };

// The type in force when an item was drawn.
struct FontState {
    std::string name = "Arial";
    double size = 40;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontState&) const = default;
};

// Text alignment settings: 0 the page set-up's, 1 titles and body text, 2 the
// date line. Which edge each means is the layout's (qt/report_layout.h): 0
// and 1 the left edge, 2 the right edge.
inline constexpr int kAlignSetUp = 0;
inline constexpr int kAlignBody = 1;
inline constexpr int kAlignDateLine = 2;

struct TwipRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const TwipRect&) const = default;
};

// A picture the report draws: its size in pixels and its image as PNG bytes
// (a window capture, say). The image is decoded only when the report is laid
// out; an image that cannot be decoded fails the report then.
struct ReportPicture {
    int widthPx = 0;
    int heightPx = 0;
    std::vector<std::uint8_t> png;
};

// --- the recorded items
struct ParagraphItem {
    std::string text;  // "" prints an empty line
    FontState font;
    int align = kAlignSetUp;
};
struct TableItem {
    ReportTable table;
    FontState font;
};
struct PictureItem {
    ReportPicture picture;
    TwipRect rect;
};
struct PageBreakItem {};
struct PositionItem {
    int y = 0;  // the current vertical position, twips from the top of the page
};
// Block start: a new page when the vertical position lies below the page
// height less 800 twips, otherwise 140 twips down (report_layout.h,
// blockStartPosition).
struct BlockStartItem {};
// The product logo, 100 twips inside the corner of the right and bottom
// margins of the page current at that point.
enum class LogoRule : std::uint8_t {
    Always,          // drawn whatever the vertical position
    OnlyWhereClear,  // left out when the text has reached the logo's top edge
};
struct LogoItem {
    LogoRule rule = LogoRule::Always;
};

using ReportItem = std::variant<ParagraphItem, TableItem, PictureItem, PageBreakItem, PositionItem,
                                BlockStartItem, LogoItem>;

class ReportDocument {
public:
    // `reportName` names the report in messages ("results report");
    // `paper` is the sheet of the printer the report is drawn for (its
    // portrait size) and `orientation` the printer's, which a report may
    // change before it starts.
    explicit ReportDocument(std::string reportName, PageSize paper = {},
                            Orientation orientation = Orientation::Portrait);

    // --- the page set-up every report starts from: Arial 40 points, not
    //     bold or italic, alignment 0, bordered tables, right and bottom
    //     margins of 770 twips.
    void setUpPage();

    // --- the document
    void setDocumentName(std::string name) { documentName_ = std::move(name); }
    // Three parts "left|centre|right"; "%d" stands for the page number.
    void setHeader(std::string text) { header_ = std::move(text); }
    void setFooter(std::string text) { footer_ = std::move(text); }
    void setHeaderFooterSize(double points) { headerFooterSize_ = points; }
    // Changes the page only while the document is set up (not yet started).
    void setOrientation(Orientation orientation);
    // Action 3: starts the document (the header and footer, their size and
    // the orientation in force now hold for all its pages).
    void start();
    void newPage();  // action 4
    void end();      // action 6
    void abort();    // action 7
    // A drawing failure: the document ends with nothing printed, and the
    // message names the report and the cause. Only the first cause is kept.
    void fail(const std::string& cause);

    // --- the type
    void setFontName(std::string name) { font_.name = std::move(name); }
    void setFontSize(double points) { font_.size = points; }
    void setBold(bool on) { font_.bold = on; }
    void setItalic(bool on) { font_.italic = on; }
    void setTextAlign(int setting) { align_ = setting; }
    void setTableBorder(int style) { tableBorder_ = style; }  // 7 every cell bordered, 0 none
    const FontState& font() const { return font_; }
    int textAlign() const { return align_; }
    int tableBorder() const { return tableBorder_; }

    // --- what is drawn
    void paragraph(std::string text);
    // A whole table in the table text syntax (table_text.h), in the type and
    // border style in force; a malformed text fails the document.
    void tableText(std::string_view text);
    // A table built cell by cell; it takes the type in force, and keeps the
    // border style it was given.
    void table(ReportTable table);
    void picture(ReportPicture picture, TwipRect rect);
    void setCurrentY(int twips);
    void blockStart();
    void logo(LogoRule rule);

    // --- reading
    const std::string& reportName() const { return reportName_; }
    const std::string& documentName() const { return documentName_; }
    const std::string& header() const { return header_; }
    const std::string& footer() const { return footer_; }
    double headerFooterSize() const { return headerFooterSize_; }
    Orientation orientation() const { return orientation_; }
    // The page as oriented, and its margins.
    int pageWidth() const;
    int pageHeight() const;
    const PageSize& paper() const { return paper_; }
    int rightMargin() const { return rightMargin_; }
    int bottomMargin() const { return bottomMargin_; }
    DocumentState state() const { return state_; }
    // Ended with its pages (not aborted, not failed).
    bool printable() const { return state_ == DocumentState::Ended; }
    const std::vector<ReportItem>& items() const { return items_; }
    // The message of a failure: the report named, then the cause.
    const std::optional<std::string>& failure() const { return failure_; }

    // The index report record the preview's Chart command charts (the first
    // record of an index report); none for other reports.
    std::optional<IndexReportRecord> indexChartRecord;

private:
    bool drawing() const { return state_ == DocumentState::Started; }

    std::string reportName_;
    PageSize paper_;
    std::string documentName_;
    std::string header_;
    std::string footer_;
    double headerFooterSize_ = 20;
    Orientation orientation_ = Orientation::Portrait;
    int rightMargin_ = 770;
    int bottomMargin_ = 770;
    FontState font_;
    int align_ = kAlignSetUp;
    int tableBorder_ = kBorderAll;
    DocumentState state_ = DocumentState::SetUp;
    std::vector<ReportItem> items_;
    std::optional<std::string> failure_;
};

// The three parts of a header or footer text: left, centre and right. Parts
// beyond the third are left out; missing parts are empty.
struct ThreeParts {
    std::string left, centre, right;
};
ThreeParts splitThreeParts(std::string_view text);
// A part with "%d" replaced by the page number.
std::string withPageNumber(std::string_view part, int page);

}  // namespace zb::report
