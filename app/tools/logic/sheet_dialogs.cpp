// What the spreadsheet window's dialogs decide, as plain functions on the workbook; see sheet_dialogs.h.
#include "app/tools/logic/sheet_dialogs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <tuple>
#include <vector>

#include "app/tools/logic/sheet_commands.h"

namespace zb::tools {

namespace {

// Each byte is mapped to one byte, so the length does not change and a position found in the
// lowered copy is valid in the original text. findIn and replacedText depend on that.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Where `what` occurs in `text` from `from`, by the options' case rule.
std::size_t findIn(std::string_view text, std::string_view what, bool matchCase, std::size_t from) {
    if (matchCase) return text.find(what, from);
    return lower(text).find(lower(what), from);
}

bool matches(std::string_view text, const FindOptions& o) {
    // An empty search text would be found at every position. Refusing it here also protects the
    // loop in replacedText, which moves on by the length of the search text and would not advance.
    if (o.what.empty()) return false;
    if (o.wholeCell) return o.matchCase ? text == o.what : lower(text) == lower(o.what);
    return findIn(text, o.what, o.matchCase, 0) != std::string_view::npos;
}

CellRange searchedBlock(const Workbook& book, int sheet, std::optional<CellRange> within) {
    // A range of one cell counts as no restriction, so the search then covers the used range; a
    // sheet with nothing in it gives A1.
    if (within && (within->rows() > 1 || within->cols() > 1)) return within->normalised();
    return book.sheet(sheet).usedRange().value_or(CellRange::single(1, 1));
}

// The block's stored cells in the search order.
std::vector<CellPos> searchOrder(const Workbook& book, int sheet, const CellRange& block, bool byColumns) {
    std::vector<CellPos> cells;
    book.sheet(sheet).forEachCellIn(block, [&](int row, int col, const Cell&) { cells.push_back({row, col}); });
    // Sorting here fixes the order whatever order the sheet visits its cells in. By columns, A2
    // comes before B1; by rows, B1 comes before A2.
    std::sort(cells.begin(), cells.end(), [byColumns](const CellPos& a, const CellPos& b) {
        return byColumns ? std::tie(a.col, a.row) < std::tie(b.col, b.row)
                         : std::tie(a.row, a.col) < std::tie(b.row, b.col);
    });
    return cells;
}

}  // namespace

std::string findText(const Workbook& book, int sheet, int row, int col, bool inFormulas) {
    // A formula gets its "=" back, so the search sees it as it would be typed and a replaced text
    // can be entered again as a formula. Other cells give their cell text in either mode.
    if (inFormulas)
        if (const CellView cell = book.sheet(sheet).cell(row, col); cell && cell->isFormula())
            return "=" + cell->formula;
    return book.cellText(sheet, row, col);
}

std::optional<CellPos> findNext(const Workbook& book, int sheet, CellPos after, const FindOptions& o,
                                std::optional<CellRange> within) {
    if (o.what.empty()) return std::nullopt;
    const std::vector<CellPos> cells = searchOrder(book, sheet, searchedBlock(book, sheet, within), o.byColumns);
    const auto isAfter = [&](const CellPos& p) {
        return o.byColumns ? std::tie(p.col, p.row) > std::tie(after.col, after.row)
                           : std::tie(p.row, p.col) > std::tie(after.row, after.col);
    };
    // The list is sorted by the same keys that isAfter compares, so this point splits it cleanly:
    // everything from start on lies after the given cell, and everything before start is that cell
    // or earlier.
    const auto start = std::find_if(cells.begin(), cells.end(), isAfter);
    const auto hit = [&](const CellPos& p) { return matches(findText(book, sheet, p.row, p.col, o.inFormulas), o); };
    // The cells after the given one are tried first and then the search wraps round. With hits in
    // A1 and A3 and the search starting after A3, it returns A1; if A3 is the only hit, it returns
    // A3 again.
    if (auto it = std::find_if(start, cells.end(), hit); it != cells.end()) return *it;
    // This search ends at start, so start and not cells.end() means that nothing was found.
    if (auto it = std::find_if(cells.begin(), start, hit); it != start) return *it;
    return std::nullopt;
}

std::optional<std::string> replacedText(std::string_view text, const FindOptions& o, std::string_view with) {
    // Nothing, as opposed to an unchanged text, tells replaceInCell to leave the cell alone.
    if (!matches(text, o)) return std::nullopt;
    if (o.wholeCell) return std::string(with);
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t found = findIn(text, o.what, o.matchCase, at);
        if (found == std::string_view::npos) break;
        out.append(text.substr(at, found - at));
        out.append(with);
        // The search goes on behind the match in the source text, so inserted text is not searched
        // again: replacing "a" by "aa" in "aa" gives "aaaa" and ends.
        at = found + o.what.size();
    }
    // The rest after the last match is copied unchanged.
    out.append(text.substr(at));
    return out;
}

Status replaceInCell(Workbook& book, int sheet, CellPos at, const FindOptions& o, std::string_view with,
                     bool* replaced) {
    // The flag is cleared before the early returns, so an OK status with the flag false means the
    // cell was left as it was.
    if (replaced) *replaced = false;
    // A formula's result is never overwritten by a constant: formulas are
    // replaced in their own text only.
    const CellView cell = book.sheet(sheet).cell(at.row, at.col);
    if (cell && cell->isFormula() && !o.inFormulas) return {};
    const std::optional<std::string> next =
        replacedText(findText(book, sheet, at.row, at.col, o.inFormulas), o, with);
    if (!next) return {};
    // A text that reads as a number or a formula stays a text unless it was
    // entered as a formula.
    const bool wasText = cell && !cell->isFormula() && cell->value.isText();
    // A text "1a" whose "a" is replaced by nothing goes through setText and stays the text "1". A
    // number or a formula goes through enterText, so its new text is read as if it were typed.
    Status st = wasText ? book.setText(sheet, at.row, at.col, *next) : book.enterText(sheet, at.row, at.col, *next);
    if (st.ok() && replaced) *replaced = true;
    return st;
}

int replaceAll(Workbook& book, int sheet, const FindOptions& o, std::string_view with, std::optional<CellRange> within,
               std::string* refused) {
    if (o.what.empty()) return 0;
    int count = 0;
    // The positions are collected before the first replacement, so changes to the cells do not
    // disturb the walk.
    for (const CellPos& p : searchOrder(book, sheet, searchedBlock(book, sheet, within), o.byColumns)) {
        bool done = false;
        const Status st = replaceInCell(book, sheet, p, o, with, &done);
        // Only the first refusal is kept, and the remaining cells are still tried. A string that
        // is not empty on entry is left as it is, so the caller should pass an empty one.
        if (!st.ok() && refused && refused->empty()) *refused = st.message();
        if (done) ++count;
    }
    // One recalculation after the last replacement serves all the changed cells; replaceInCell
    // does not ask for one itself, so a caller using it alone has to see to that.
    if (count > 0) book.recalc();
    return count;
}

CopiedCells pasteSpecialCells(const Workbook& book, int sheet, CellPos at, const CopiedCells& from, PasteWhat what) {
    CopiedCells out = from;
    if (what == PasteWhat::All) return out;
    const Sheet& target = book.sheet(sheet);
    for (int r = 0; r < from.rows; ++r)
        for (int c = 0; c < from.cols; ++c) {
            // The copied cells lie row by row: in a block three columns wide, row 1 and column 2,
            // counted from 0, is index 5. Casting before multiplying keeps the product out of int
            // range trouble.
            Cell& cell = out.cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(from.cols) +
                                   static_cast<std::size_t>(c)];
            const CellView there = target.cell(at.row + r, at.col + c);
            // A target position without a stored cell counts as format 0.
            const std::uint32_t targetFormat = there ? there->format : 0;
            switch (what) {
                case PasteWhat::Formulas: cell.format = targetFormat; break;
                case PasteWhat::Values:
                    // Dropping both the formula and its compiled form leaves the copied result as
                    // a constant.
                    cell.formula.clear();
                    cell.compiled.reset();
                    cell.format = targetFormat;
                    break;
                case PasteWhat::Formats: {
                    // The copied format is saved first, because the next line overwrites the whole
                    // cell with the target's contents. An empty target becomes an empty cell
                    // carrying only the format.
                    const std::uint32_t format = cell.format;
                    cell = there ? *there : Cell{};
                    cell.format = format;
                    break;
                }
                case PasteWhat::All: break;
            }
        }
    // Values and formats move nothing: they are pasted where they stand.
    if (what == PasteWhat::Values || what == PasteWhat::Formats) out.origin = at;
    return out;
}

std::optional<GoToTarget> goToTarget(const Workbook& book, int activeSheet, std::string_view text) {
    std::string t(text);
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    // One leading "=" is dropped, so "=B5" leads to the same place as "B5".
    if (!t.empty() && t.front() == '=') t.erase(t.begin());
    if (t.empty()) return std::nullopt;
    // Names are tried before addresses, without regard to case, and the first match wins. The
    // replacement is made once: a name that refers to another name is not followed further.
    for (const DefinedName& name : book.names())
        if (lower(name.name) == lower(t)) {
            t = name.refersTo;
            break;
        }
    int sheet = activeSheet;
    // The last "!" is the separator, so one inside a quoted sheet name stays part of it: 'A!B'!C3
    // splits into the sheet A!B and the cell C3.
    if (const std::size_t bang = t.rfind('!'); bang != std::string::npos) {
        std::string sheetName = t.substr(0, bang);
        if (sheetName.size() >= 2 && sheetName.front() == '\'' && sheetName.back() == '\'')
            sheetName = sheetName.substr(1, sheetName.size() - 2);
        sheet = book.sheetIndex(sheetName);
        if (sheet < 0) return std::nullopt;
        t = t.substr(bang + 1);
    }
    const std::optional<CellRange> range = parseRangeAddress(t);
    // A text that is no address and an address beyond the edge of the sheet are both refused.
    if (!range || !insideSheet(*range)) return std::nullopt;
    return GoToTarget{sheet, *range};
}

std::optional<int> sortKey(const CellRange& block, std::string_view letters, bool ascending) {
    std::string_view t = letters;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // A blank box is a valid answer, 0 for no key, and must be told apart from nothing, which
    // means the letters were refused.
    if (t.empty()) return 0;
    const std::optional<int> col = columnFromLetters(t);
    const CellRange b = block.normalised();
    if (!col || *col < b.col1 || *col > b.col2) return std::nullopt;
    // Places count from 1 so that the sign can carry the direction. In a block from C to F, the
    // letter D gives 2 ascending and -2 descending.
    const int place = *col - b.col1 + 1;
    return ascending ? place : -place;
}

std::optional<double> measureFromText(std::string_view text, double maximum) {
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be the number, so "12pt" is refused because the reading stops at the
    // "p".
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    // from_chars accepts "nan", for which every comparison is false. Testing for the range and
    // negating it refuses that too, where testing v < 0 or v > maximum would let it through.
    if (!(v >= 0 && v <= maximum)) return std::nullopt;
    return v;
}

std::string measureMessage(double maximum) {
    return "Enter a number from 0 to " + std::to_string(static_cast<int>(maximum)) + ".";
}

ShiftKind shiftOfChoice(int choice) {
    switch (choice) {
        case 1: return ShiftKind::Vertical;
        case 2: return ShiftKind::Rows;
        case 3: return ShiftKind::Columns;
        // Choice 0 and any number outside 1 to 3 mean a horizontal shift.
        default: return ShiftKind::Horizontal;
    }
}

// The outline flag is not looked at: by itself, without a border set, it changes nothing.
bool FormatChange::empty() const {
    for (const auto& b : borders)
        if (b) return false;
    return !numberFormat && !hAlign && !fontName && !fontSize && !bold && !italic && !underline && !fill && !locked;
}

// An unset field leaves the format as it was, so several changes can be applied in turn. The
// outline flag is not read here; formatSteps must have turned an outline into edge ranges first.
void applyChange(CellFormat& f, const FormatChange& c) {
    if (c.numberFormat) f.numberFormat = *c.numberFormat;
    if (c.hAlign) f.hAlign = *c.hAlign;
    if (c.fontName) f.fontName = *c.fontName;
    if (c.fontSize) f.fontSize = *c.fontSize;
    if (c.bold) f.bold = *c.bold;
    if (c.italic) f.italic = *c.italic;
    if (c.underline) f.underline = *c.underline;
    if (c.fill) f.fill = *c.fill;
    if (c.locked) f.locked = *c.locked;
    for (std::size_t side = 0; side < 4; ++side)
        if (c.borders[side]) f.borders[side] = *c.borders[side];
}

std::vector<std::pair<CellRange, FormatChange>> formatSteps(const FormatChange& change, const CellRange& block) {
    const CellRange b = block.normalised();
    std::vector<std::pair<CellRange, FormatChange>> steps;
    // Without an outline the borders go to every cell of the block, so a single step is enough.
    if (!change.outline) {
        if (!change.empty()) steps.emplace_back(b, change);
        return steps;
    }
    // Everything but the borders still applies to the whole block. They are taken out here so that
    // inner cells get none.
    FormatChange whole = change;
    whole.outline = false;
    for (auto& side : whole.borders) side.reset();
    if (!whole.empty()) steps.emplace_back(b, whole);
    const CellRange edges[4] = {{b.row1, b.col1, b.row2, b.col1},   // left column
                                {b.row1, b.col1, b.row1, b.col2},   // top row
                                {b.row1, b.col2, b.row2, b.col2},   // right column
                                {b.row2, b.col1, b.row2, b.col2}};  // bottom row
    // The side index is shared by the borders and the edges: 0 left, 1 top, 2 right, 3 bottom. For
    // B2:D4 a left border becomes a step on B2:B4 with that side alone, so a corner cell, reached
    // by two steps, keeps both of its borders.
    for (std::size_t side = 0; side < 4; ++side) {
        if (!change.borders[side]) continue;
        FormatChange one;
        one.borders[side] = change.borders[side];
        steps.emplace_back(edges[side], one);
    }
    return steps;
}

ViewOptions viewOptionsOf(const Workbook& book) {
    return {book.ShowGridlines, book.ShowHeadings, std::to_string(book.ViewScale)};
}

std::string applyViewOptions(Workbook& book, const ViewOptions& options) {
    // Gridlines and headings are taken even when the zoom text is refused.
    book.ShowGridlines = options.gridlines;
    book.ShowHeadings = options.headings;
    const ZoomChoice zoom = zoomFromText(options.zoom);
    // A refused text comes back with scale 100, so it resets the zoom rather than keeping the old
    // one, and the returned message says why.
    book.ViewScale = zoom.scale;
    return zoom.message;
}

}  // namespace zb::tools
