// A sheet's cells, formulas, names, properties and view as liborcus reads them; see import_sheets.h.
#include "common/sheet/import_sheets.h"

namespace zb::sheet::reading {

// Takes the calls liborcus makes while reading a sheet and turns them into changes of the
// workbook. Names, formulas and array formulas are gathered by setters and written by commit,
// which then clears what it gathered for the next one. Incoming positions count from 0 and the
// workbook's from 1, hence the many "+ 1". Formats wait in a list until applyFormats, which the
// factory calls from finalize. Formulas past the sheet throw, so that the file is refused, while
// merged blocks and selections that do not fit are skipped.
void NamedExpressions::commit() {
    std::string expression = expression_;
    if (!expression.empty() && expression.front() == '=') expression.erase(expression.begin());
    const std::string key = upperCase(name_);
    // The two print names become settings of their sheet. Other names starting with "_XLNM." are
    // dropped without notice, and the rest are defined in the workbook, one it refuses being
    // listed in unread_.
    if (key == "_XLNM.PRINT_AREA")
        printArea(expression);
    else if (key == "_XLNM.PRINT_TITLES")
        printTitles(expression);
    else if (key.rfind("_XLNM.", 0) != 0 &&
             !book_.defineName(name_, expression, sheetScope_ ? localSheet_ : -1).ok())
        unread_->push_back(name_);
    name_.clear();
    expression_.clear();
}

namespace {

// The parts of a print name's expression, split at the commas outside
// quoted sheet names ("'1,2'!$1:$2,'1,2'!$A:$B").
std::vector<std::string> printParts(const std::string& expression) {
    // Starts with one part, so even an empty expression gives a list whose front printArea can
    // take.
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (const char ch : expression) {
        if (ch == '\'') quoted = !quoted;  // a doubled quote inside turns it off and on again
        if (ch == ',' && !quoted)
            parts.emplace_back();
        else
            parts.back().push_back(ch);
    }
    return parts;
}

}  // namespace

// Returns the sheet's index, negative if the part cannot be used, and puts the cells in `span`
// without sheet or dollar signs: "'It''s'!$A$1:$B$2" gives the sheet It's and "A1:B2".
int NamedExpressions::sheetOfPart(const std::string& part, std::string& span) const {
    std::string sheetName;
    std::size_t at = 0;
    if (!part.empty() && part.front() == '\'') {
        // Quoted, its apostrophes doubled.
        for (at = 1; at < part.size(); ++at) {
            if (part[at] != '\'') {
                sheetName.push_back(part[at]);
            } else if (at + 1 < part.size() && part[at + 1] == '\'') {
                sheetName.push_back('\'');
                ++at;
            } else {
                break;
            }
        }
        // The closing quote must be followed by "!". A quote never closed leaves `at` at the end
        // of the text, where the comparison fails too.
        at = part.compare(at, 2, "'!") == 0 ? at + 2 : std::string::npos;
    } else if (const std::size_t bang = part.find('!'); bang != std::string::npos) {
        sheetName = part.substr(0, bang);
        at = bang + 1;
    }
    if (at == std::string::npos) return -1;
    span = part.substr(at);
    // The end of a block may name its sheet again ("Sheet1!$A$1:Sheet1!$D$9").
    if (const std::size_t colon = span.find(':'), bang = span.rfind('!');
        colon != std::string::npos && bang != std::string::npos && bang > colon)
        span.erase(colon + 1, bang - colon);
    span.erase(std::remove(span.begin(), span.end(), '$'), span.end());
    // A part that names no sheet belongs to the sheet the name was given for.
    return sheetName.empty() ? localSheet_ : book_.sheetIndex(sheetName);
}

void NamedExpressions::printArea(const std::string& expression) {
    // A sheet here prints one area: the first of several.
    std::string span;
    const int sheet = sheetOfPart(printParts(expression).front(), span);
    if (sheet < 0) return;
    const std::size_t colon = span.find(':');
    const auto first = parseCellAddress(span.substr(0, colon));
    // A lone cell is an area of one cell. If either corner cannot be read, the print area stays as
    // it was.
    const auto last = colon == std::string::npos ? first : parseCellAddress(span.substr(colon + 1));
    if (!first || !last) return;
    book_.sheet(sheet).print.area = CellRange{first->row, first->col, last->row, last->col}.normalised();
}

void NamedExpressions::printTitles(const std::string& expression) {
    for (const std::string& part : printParts(expression))
        titlePart(part);
}

// Each part sets rows or columns: "$1:$2" sets the title rows 1 to 2 and "$A:$B" the title columns
// 1 to 2. An expression holding both gets here twice, and neither call disturbs the other's
// setting.
void NamedExpressions::titlePart(const std::string& part) {
    std::string span;
    const int sheet = sheetOfPart(part, span);
    if (sheet < 0) return;
    const std::size_t colon = span.find(':');
    if (colon == std::string::npos) return;
    const std::string a = span.substr(0, colon), b = span.substr(colon + 1);
    // Takes digits alone, so that column letters fall through to columnFromLetters, and only rows
    // 1 to 16,384.
    auto number = [](const std::string& s) -> std::optional<int> {
        if (s.empty() || !std::all_of(s.begin(), s.end(),
                                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return std::nullopt;
        const long v = std::stol(s);
        if (v < 1 || v > kSheetRows) return std::nullopt;
        return static_cast<int>(v);
    };
    if (const auto r1 = number(a), r2 = number(b); r1 && r2) {
        book_.sheet(sheet).print.titleRows = std::pair{*r1, *r2};
    } else if (const auto c1 = columnFromLetters(a), c2 = columnFromLetters(b); c1 && c2) {
        book_.sheet(sheet).print.titleColumns = std::pair{*c1, *c2};
    }
}

void SheetProperties::set_merge_cell_range(const ss::range_t& range) {
    const CellRange block =
        CellRange{range.first.row + 1, range.first.column + 1, range.last.row + 1, range.last.column + 1}
            .normalised();
    // A merge of one cell joins nothing, so it is dropped, as is a block reaching off the sheet.
    if (insideSheet(block) && (block.rows() > 1 || block.cols() > 1)) sheet_.mergedCells.push_back(block);
}

void SheetView::set_frozen_pane(ss::col_t visibleColumns, ss::row_t visibleRows, const ss::address_t&,
                                ss::sheet_pane_t) {
    Sheet& s = book_.sheet(sheet_);
    // These are counts of frozen columns and rows, not positions, so they take no "+ 1"; 0 means
    // none are frozen.
    s.frozenColumns = std::clamp<int>(visibleColumns, 0, kSheetColumns);
    s.frozenRows = std::clamp<int>(visibleRows, 0, kSheetRows);
}

void SheetView::set_selected_range(ss::sheet_pane_t, ss::range_t range) {
    const CellRange r =
        CellRange{range.first.row + 1, range.first.column + 1, range.last.row + 1, range.last.column + 1}
            .normalised();
    if (!insideSheet(r)) return;
    // The position is the block's top left cell, and the block is the selection's one range.
    book_.sheet(sheet_).selection = {{r.row1, r.col1}, {r}};
}

// Checked before the position is stored, so a formula off the sheet stops the reading with a
// message naming the sheet.
void FormulaImport::set_position(ss::row_t row, ss::col_t col) {
    if (pastLastRow(row)) throw std::runtime_error(rowsPastLastMessage(book_.sheet(sheet_).name()));
    if (pastLastColumn(col)) throw std::runtime_error(columnsPastLastMessage(book_.sheet(sheet_).name()));
    row_ = row + 1;
    col_ = col + 1;
}

void FormulaImport::set_formula(ss::formula_grammar_t grammar, std::string_view formula) {
    formula_ = grammar == ss::formula_grammar_t::ods ? odsFormulaToA1(formula) : std::string(formula);
    if (!formula_.empty() && formula_.front() == '=') formula_.erase(formula_.begin());
    // Kept apart from the text so that commit can tell a cell that writes a shared formula from
    // one that merely names it.
    hasText_ = true;
}

void FormulaImport::set_result_string(std::string_view value) {
    // A stored result that spells an error becomes an error value, not a text. Other texts have
    // their .xlsx escapes decoded where the file uses them.
    const auto error = errorFromText(value);
    result_ = error ? Value::err(*error) : Value::str(escaped_ ? decodeXlsxText(value) : std::string(value));
}

void FormulaImport::commit() {
    // A shared formula is written once, with its first cell; the other
    // cells name it and take it moved by their distance.
    if (shared_) {
        // A cell with text records the formula and its own position under the shared index. It
        // must come before the cells that name it, or they are treated as having lost their
        // formula.
        if (hasText_) {
            sharedFormulas_[*shared_] = {formula_, row_, col_};
        } else if (const auto found = sharedFormulas_.find(*shared_); found != sharedFormulas_.end()) {
            const auto& [text, row, col] = found->second;
            // With "A1*2" written in C1, the cell C3 is two rows down and no columns across, so a
            // relative A1 becomes A3. The captures r and c are named anew because C++17 lambdas
            // cannot capture structured bindings.
            formula_ = rewriteReferences(text, [&, r = row, c = col](const FormulaRef& ref) {
                return offsetReference(ref, row_ - r, col_ - c);
            });
        } else if (insideSheet(row_, col_)) {
            // The cell that writes the shared formula is not in the
            // file: the cell keeps the value stored with it.
            book_.putValue(sheet_, row_, col_, result_);
            // Keeps the first such cell alone, which the factory's notice gives as the example.
            if (!formulaLost)
                formulaLost = sheetPrefix(book_.sheet(sheet_).name()) + FormatRCNr(row_, col_, false);
        }
    }
    // A cell whose shared formula was lost still has an empty formula here, so the value just
    // stored is not overwritten.
    if (!formula_.empty() && insideSheet(row_, col_)) {
        book_.putFormula(sheet_, row_, col_, formula_, result_);
    }
    // Without this reset, a following cell with no result or shared index would take over this
    // one's. The table of shared formulas is kept, as later cells need it.
    formula_.clear();
    hasText_ = false;
    shared_.reset();
    result_ = Value{};
}

// The block's end is tested before anything is stored, so an array formula reaching past the sheet
// refuses the file and is never cut short.
void ArrayFormulaImport::set_range(const ss::range_t& range) {
    if (pastLastRow(range.last.row))
        throw std::runtime_error(rowsPastLastMessage(book_.sheet(sheet_).name()));
    if (pastLastColumn(range.last.column))
        throw std::runtime_error(columnsPastLastMessage(book_.sheet(sheet_).name()));
    block_ = CellRange{range.first.row + 1, range.first.column + 1, range.last.row + 1, range.last.column + 1}
                 .normalised();
}

void ArrayFormulaImport::set_result_string(ss::row_t row, ss::col_t col, std::string_view value) {
    const auto error = errorFromText(value);
    result(row, col) =
        error ? Value::err(*error) : Value::str(escaped_ ? decodeXlsxText(value) : std::string(value));
}

void ArrayFormulaImport::commit() {
    if (!formula_.empty() && insideSheet(block_)) {
        // The top left cell holds the formula. Results are keyed by their distance from it, and
        // the lookup of {0, 0} adds an empty value when the file gave none.
        book_.putFormula(sheet_, block_.row1, block_.col1, formula_, results_[{0, 0}]);
        for (const auto& [at, value] : results_) {
            const int row = block_.row1 + at.first, col = block_.col1 + at.second;
            // The other cells get plain values: in the block B2:C3 the result at {1, 1} goes to
            // C3. The corner is skipped, or its value would replace the formula, and so are
            // results outside the block.
            if ((at.first != 0 || at.second != 0) && row <= block_.row2 && col <= block_.col2 &&
                !value.isEmpty())
                book_.putValue(sheet_, row, col, value);
        }
        // Remembered for later: the factory has the blocks marked once every part of the file is
        // read.
        blocks_.push_back(block_);
    }
    formula_.clear();
    results_.clear();
}

void SheetImport::set_auto(ss::row_t row, ss::col_t col, std::string_view s) {
    checkRow(row);
    if (s.empty()) return;  // an empty field leaves its cell empty
    // Comes after the test for an empty field, so empty fields trailing past the last column do
    // not reach this check.
    checkColumn(col);
    if (!inside(row, col)) return;
    checkReadText(s, book_, sheet_, row, col);
    // Comma-separated text: each field as if typed, a formula that cannot
    // be read kept as its text.
    if (!book_.enterText(sheet_, row + 1, col + 1, s).ok())
        book_.putValue(sheet_, row + 1, col + 1, Value::str(std::string(s)));
}

void SheetImport::set_string(ss::row_t row, ss::col_t col, ss::string_id_t index) {
    checkRow(row);
    checkColumn(col);
    if (!inside(row, col)) return;
    // An empty text (a shared string of none, or one past the table) is
    // an empty cell: no file holds it otherwise.
    if (strings_.at(index).empty()) return;
    // Tested before it is stored, so a text no cell can hold stops the reading with the cell's
    // address.
    checkReadText(strings_.at(index), book_, sheet_, row, col);
    book_.putValue(sheet_, row + 1, col + 1, Value::str(strings_.at(index)));
}

void SheetImport::set_value(ss::row_t row, ss::col_t col, double value) {
    checkRow(row);
    checkColumn(col);
    if (inside(row, col)) book_.putValue(sheet_, row + 1, col + 1, Value::num(value));
}

void SheetImport::set_bool(ss::row_t row, ss::col_t col, bool value) {
    checkRow(row);
    checkColumn(col);
    if (inside(row, col)) book_.putValue(sheet_, row + 1, col + 1, Value::logical(value));
}

void SheetImport::set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour,
                                int minute, double second) {
    checkRow(row);
    checkColumn(col);
    if (!inside(row, col)) return;
    // A date is stored as days since the file's origin with the time as a fraction: with the
    // origin 1899-12-30, 1970-01-01 at 18:00 is 25569.75.
    const double days = civilDay(year, month, day) - originDay_;
    book_.putValue(sheet_, row + 1, col + 1,
                   Value::num(days + (hour * 3600 + minute * 60 + second) / 86400.0));
}

void SheetImport::set_format(ss::row_t row1, ss::col_t col1, ss::row_t row2, ss::col_t col2, std::size_t xf) {
    // The far corner is pulled back to the sheet's edge, because a format may cover more rows or
    // columns than a sheet has here. A range that starts past the edge still fails insideSheet and
    // is dropped.
    const CellRange r = CellRange{row1 + 1, col1 + 1, std::min<int>(row2 + 1, kSheetRows),
                                  std::min<int>(col2 + 1, kSheetColumns)}
                            .normalised();
    if (insideSheet(r)) formats_.push_back({r, xf});
}

void SheetImport::applyFormats() {
    // Applied in the order read, so where ranges overlap the later format is put last.
    for (const auto& [range, xf] : formats_)
        applyFormat(range, styles_.formatOf(xf));
    formats_.clear();
}

void SheetImport::applyFormat(const CellRange& r, std::uint32_t format) {
    // Up to 16,384 cells, such as one whole column, are formatted one by one, empty ones included.
    // For a larger range, such as two whole columns, only the cells already stored get the format,
    // which keeps the sheet from filling with empty cells.
    if (static_cast<long>(r.rows()) * r.cols() <= kSheetRows) {
        for (int row = r.row1; row <= r.row2; ++row)
            for (int col = r.col1; col <= r.col2; ++col)
                book_.putFormat(sheet_, row, col, format);
        return;
    }
    // The positions are collected first so that putFormat does not change the sheet while it is
    // being walked.
    std::vector<CellPos> stored;
    book_.sheet(sheet_).forEachCellIn(r, [&](int row, int col, const Cell&) {
        stored.push_back({row, col});
    });
    for (const CellPos& p : stored)
        book_.putFormat(sheet_, p.row, p.col, format);
}

void SheetImport::fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t count) {
    if (!inside(row, col)) return;
    const CellView source = book_.sheet(sheet_).cell(row + 1, col + 1);
    if (!source) return;
    // A copy, as the writes below change the sheet the view was taken from.
    const Cell copy = *source;
    // Fills the `count` cells below the source and stops at the last row without an error.
    for (ss::row_t k = 1; k <= count && row + 1 + k <= kSheetRows; ++k)
        book_.sheet(sheet_).putCell(row + 1 + k, col + 1, copy);
}

double SheetImport::civilDay(int year, int month, int day) {
    // Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
    year -= month <= 2 ? 1 : 0;
    // Calendars repeat every 400 years, or 146,097 days. The "- 399" makes the division round down
    // for years before 0.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // Counts from March, so that a leap day falls at the year's end: 1 March is day 0 and 1
    // January day 306.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1970-01-01 counts as year 1969: era 4, year 369, day 135,080 of the era; 584,388 + 135,080 -
    // 719,468 is 0.
    return era * 146097.0 + dayOfEra - 719468;
}
}  // namespace zb::sheet::reading
