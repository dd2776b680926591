// The recorded report; see report_document.h.
#include "common/report/report_document.h"

#include "common/report/table_text.h"

namespace zb::report {

ReportDocument::ReportDocument(std::string reportName, PageSize paper, Orientation orientation)
    : reportName_(std::move(reportName)), paper_(paper), orientation_(orientation) {}

// Resets only the type, alignment, border style and margins. The header and footer, their size,
// the orientation, the state and the items already recorded stay as they are.
void ReportDocument::setUpPage() {
    font_ = FontState{};
    align_ = kAlignSetUp;
    tableBorder_ = kBorderAll;
    bottomMargin_ = 770;
    rightMargin_ = 770;
}

// Ignored without notice once the document has started, so the page size can't change beneath
// items already recorded.
void ReportDocument::setOrientation(Orientation orientation) {
    if (state_ == DocumentState::SetUp) orientation_ = orientation;
}

// Landscape swaps the sheet's sides: US Letter, 12240 by 15840, becomes 15840 wide and 12240 high.
int ReportDocument::pageWidth() const {
    return orientation_ == Orientation::Portrait ? paper_.width : paper_.height;
}

int ReportDocument::pageHeight() const {
    return orientation_ == Orientation::Portrait ? paper_.height : paper_.width;
}

// Has no effect from any state but SetUp, so a caller that needs to know must look at state()
// afterwards, as openReport does.
void ReportDocument::start() {
    if (state_ == DocumentState::SetUp) state_ = DocumentState::Started;
}

void ReportDocument::newPage() {
    if (drawing()) items_.emplace_back(PageBreakItem{});
}

// A document ended without a start is printable too, with no items.
void ReportDocument::end() {
    if (state_ == DocumentState::Started || state_ == DocumentState::SetUp) state_ = DocumentState::Ended;
}

// A failure outranks an abort, so its message survives. An ended document can still be aborted and
// then loses its items.
void ReportDocument::abort() {
    if (state_ == DocumentState::Failed) return;
    state_ = DocumentState::Aborted;
    items_.clear();
}

// `cause` comes without a final stop, because the message adds one.
void ReportDocument::fail(const std::string& cause) {
    if (state_ == DocumentState::Failed) return;
    state_ = DocumentState::Failed;
    items_.clear();
    failure_ = "The " + reportName_ + " could not be drawn: " + cause + ". Nothing was printed.";
}

// The font and alignment are copied into the item, so later setting changes affect only what is
// drawn after them.
void ReportDocument::paragraph(std::string text) {
    if (drawing()) items_.emplace_back(ParagraphItem{std::move(text), font_, align_});
}

void ReportDocument::tableText(std::string_view text) {
    if (!drawing()) return;
    auto parsed = parseTableText(text);
    // The parser returns either a table or a string describing the fault.
    if (auto* fault = std::get_if<std::string>(&parsed)) {
        fail("its table text is malformed (" + *fault + ")");
        return;
    }
    ReportTable table = std::move(std::get<ReportTable>(parsed));
    // The style in force replaces the border the parser left, whereas table() keeps its own.
    table.border = tableBorder_;
    items_.emplace_back(TableItem{std::move(table), font_});
}

void ReportDocument::table(ReportTable table) {
    if (drawing()) items_.emplace_back(TableItem{std::move(table), font_});
}

void ReportDocument::picture(ReportPicture picture, TwipRect rect) {
    if (drawing()) items_.emplace_back(PictureItem{std::move(picture), rect});
}

void ReportDocument::setCurrentY(int twips) {
    if (drawing()) items_.emplace_back(PositionItem{twips});
}

void ReportDocument::blockStart() {
    if (drawing()) items_.emplace_back(BlockStartItem{});
}

void ReportDocument::logo(LogoRule rule) {
    if (drawing()) items_.emplace_back(LogoItem{rule});
}

// "a|b|c|d" gives "a", "b" and "c"; "|Title" gives an empty left part and "Title" in the centre.
ThreeParts splitThreeParts(std::string_view text) {
    ThreeParts parts;
    std::string* targets[3] = {&parts.left, &parts.centre, &parts.right};
    std::size_t part = 0;
    for (char ch : text) {
        if (ch == '|') {
            // Stops at the third bar, before `part` could index past the three targets.
            if (++part == 3) break;
            continue;
        }
        *targets[part] += ch;
    }
    return parts;
}

// Replaces each "%d", so "Page %d" on page 3 becomes "Page 3". A '%' at the end or before another
// character is copied as it stands.
std::string withPageNumber(std::string_view part, int page) {
    std::string out;
    const std::string number = std::to_string(page);
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '%' && i + 1 < part.size() && part[i + 1] == 'd') {
            out += number;
            ++i;
        } else {
            out += part[i];
        }
    }
    return out;
}

}  // namespace zb::report
