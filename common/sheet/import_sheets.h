// A workbook file's sheets as liborcus passes them on: their cells, formulas
// and array formulas, names, column and row properties and view.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/spreadsheet/import_interface_view.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/sheet/formula_lexer.h"
#include "common/sheet/import_limits.h"
#include "common/sheet/import_references.h"
#include "common/sheet/import_strings.h"
#include "common/sheet/import_styles.h"
#include "common/sheet/workbook.h"
#include "common/sheet/workbook_file.h"
#include "common/sheet/xlsx_text.h"

namespace zb::sheet::reading {

namespace iface = orcus::spreadsheet::iface;
namespace ss = orcus::spreadsheet;

class SheetImport;

// Names of the workbook or of one sheet, and the names printing keeps for a
// sheet.
class NamedExpressions : public iface::import_named_expression {
public:
    // The names of sheet `localSheet` alone when `sheetScope`, else the
    // workbook's (read as from that sheet). `ods`: the file writes addresses
    // and expressions in the .ods form.
    // The names that cannot be read (over cells past the sheet) go to `unread`.
    NamedExpressions(Workbook& book, int localSheet, bool sheetScope, bool ods,
                     std::vector<std::string>& unread)
        : book_(book), localSheet_(localSheet), sheetScope_(sheetScope), ods_(ods), unread_(&unread) {}

    void set_base_position(const ss::src_address_t&) override {}
    void set_named_expression(std::string_view name, std::string_view expression) override {
        name_ = std::string(name);
        expression_ = ods_ ? odsFormulaToA1(expression) : std::string(expression);
    }
    void set_named_range(std::string_view name, std::string_view range) override {
        name_ = std::string(name);
        expression_ = ods_ ? odsRangeToA1(range) : std::string(range);
    }
    void commit() override {
        std::string expression = expression_;
        if (!expression.empty() && expression.front() == '=') expression.erase(expression.begin());
        const std::string key = upperCase(name_);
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

private:
    // The sheet a reference names, else the sheet the name belongs to.
    int sheetOf(const Token& t) const {
        if (t.hasSheet) return book_.sheetIndex(t.text);
        return localSheet_;
    }

    void printArea(const std::string& expression) {
        const std::vector<Token> t = lexFormula(expression);
        if (t.size() < 4 || t[0].kind != Token::Kind::Ref || t[1].kind != Token::Kind::Colon ||
            t[2].kind != Token::Kind::Ref)
            return;
        const int sheet = sheetOf(t[0]);
        if (sheet < 0) return;
        book_.sheet(sheet).print.area =
            CellRange{t[0].ref.row, t[0].ref.col, t[2].ref.row, t[2].ref.col}.normalised();
    }

    // Rows ("Sheet1!$1:$2") and columns ("Sheet1!$A:$B"), either or both,
    // separated by a comma.
    void printTitles(const std::string& expression) {
        std::size_t start = 0;
        while (start < expression.size()) {
            std::size_t comma = expression.find(',', start);
            if (comma == std::string::npos) comma = expression.size();
            titlePart(expression.substr(start, comma - start));
            start = comma + 1;
        }
    }

    void titlePart(const std::string& part) {
        const std::size_t bang = part.rfind('!');
        std::string sheetName = bang == std::string::npos ? std::string() : part.substr(0, bang);
        if (sheetName.size() >= 2 && sheetName.front() == '\'' && sheetName.back() == '\'') {
            std::string unquoted;
            for (std::size_t i = 1; i + 1 < sheetName.size(); ++i) {
                if (sheetName[i] == '\'' && sheetName[i + 1] == '\'') ++i;
                unquoted.push_back(sheetName[i]);
            }
            sheetName = unquoted;
        }
        const int sheet = sheetName.empty() ? localSheet_ : book_.sheetIndex(sheetName);
        if (sheet < 0) return;
        std::string span = bang == std::string::npos ? part : part.substr(bang + 1);
        span.erase(std::remove(span.begin(), span.end(), '$'), span.end());
        const std::size_t colon = span.find(':');
        if (colon == std::string::npos) return;
        const std::string a = span.substr(0, colon), b = span.substr(colon + 1);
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

    Workbook& book_;
    int localSheet_;
    bool sheetScope_;
    bool ods_;
    std::vector<std::string>* unread_;
    std::string name_;
    std::string expression_;
};

class SheetProperties : public iface::import_sheet_properties {
public:
    explicit SheetProperties(Sheet& sheet) : sheet_(sheet) {}
    void set_column_width(ss::col_t col, double width, orcus::length_unit_t unit) override {
        sheet_.setColumnWidth(col + 1, columnCharacters(width, unit));
    }
    void set_column_hidden(ss::col_t col, bool hidden) override { sheet_.setColumnHidden(col + 1, hidden); }
    void set_row_height(ss::row_t row, double height, orcus::length_unit_t unit) override {
        sheet_.setRowHeight(row + 1, rowPoints(height, unit));
    }
    void set_row_hidden(ss::row_t row, bool hidden) override { sheet_.setRowHidden(row + 1, hidden); }
    void set_merge_cell_range(const ss::range_t& range) override {
        const CellRange block =
            CellRange{range.first.row + 1, range.first.column + 1, range.last.row + 1, range.last.column + 1}
                .normalised();
        if (insideSheet(block) && (block.rows() > 1 || block.cols() > 1)) sheet_.mergedCells.push_back(block);
    }

private:
    Sheet& sheet_;
};

class SheetView : public iface::import_sheet_view {
public:
    SheetView(Workbook& book, int sheet) : book_(book), sheet_(sheet) {}
    void set_sheet_active() override { book_.setActiveSheet(sheet_); }
    void set_split_pane(double, double, const ss::address_t&, ss::sheet_pane_t) override {}
    void set_frozen_pane(ss::col_t visibleColumns, ss::row_t visibleRows, const ss::address_t&,
                         ss::sheet_pane_t) override {
        Sheet& s = book_.sheet(sheet_);
        s.frozenColumns = std::clamp<int>(visibleColumns, 0, kSheetColumns);
        s.frozenRows = std::clamp<int>(visibleRows, 0, kSheetRows);
    }
    void set_selected_range(ss::sheet_pane_t, ss::range_t range) override {
        const CellRange r =
            CellRange{range.first.row + 1, range.first.column + 1, range.last.row + 1, range.last.column + 1}
                .normalised();
        if (!insideSheet(r)) return;
        book_.sheet(sheet_).selection = {{r.row1, r.col1}, {r}};
    }

private:
    Workbook& book_;
    int sheet_;
};

class FormulaImport : public iface::import_formula {
public:
    FormulaImport(Workbook& book, int sheet, bool escaped) : book_(book), sheet_(sheet), escaped_(escaped) {}

    void set_position(ss::row_t row, ss::col_t col) override {
        if (pastLastRow(row)) throw std::runtime_error(rowsPastLastMessage(book_.sheet(sheet_).name()));
        if (pastLastColumn(col)) throw std::runtime_error(columnsPastLastMessage(book_.sheet(sheet_).name()));
        row_ = row + 1;
        col_ = col + 1;
    }
    void set_formula(ss::formula_grammar_t grammar, std::string_view formula) override {
        formula_ = grammar == ss::formula_grammar_t::ods ? odsFormulaToA1(formula) : std::string(formula);
        if (!formula_.empty() && formula_.front() == '=') formula_.erase(formula_.begin());
        hasText_ = true;
    }
    void set_shared_formula_index(std::size_t index) override { shared_ = index; }
    void set_result_string(std::string_view value) override {
        const auto error = errorFromText(value);
        result_ =
            error ? Value::err(*error) : Value::str(escaped_ ? decodeXlsxText(value) : std::string(value));
    }
    // A result that is no finite number (a formula stored without one, which
    // the import gives as NaN) is no result.
    void set_result_value(double value) override {
        result_ = std::isfinite(value) ? Value::num(value) : Value{};
    }
    void set_result_bool(bool value) override { result_ = Value::logical(value); }
    void set_result_empty() override { result_ = Value{}; }
    void commit() override {
        // A shared formula is written once, with its first cell; the other
        // cells name it and take it moved by their distance.
        if (shared_) {
            if (hasText_) {
                sharedFormulas_[*shared_] = {formula_, row_, col_};
            } else if (const auto found = sharedFormulas_.find(*shared_); found != sharedFormulas_.end()) {
                const auto& [text, row, col] = found->second;
                formula_ = rewriteReferences(text, [&, r = row, c = col](const FormulaRef& ref) {
                    return offsetReference(ref, row_ - r, col_ - c);
                });
            } else if (insideSheet(row_, col_)) {
                // The cell that writes the shared formula is not in the
                // file: the cell keeps the value stored with it.
                book_.putValue(sheet_, row_, col_, result_);
                if (!formulaLost)
                    formulaLost = sheetPrefix(book_.sheet(sheet_).name()) + FormatRCNr(row_, col_, false);
            }
        }
        if (!formula_.empty() && insideSheet(row_, col_)) {
            book_.putFormula(sheet_, row_, col_, formula_, result_);
        }
        formula_.clear();
        hasText_ = false;
        shared_.reset();
        result_ = Value{};
    }

    // The first cell of a shared formula the file does not write, read as
    // its value ("Sheet1!B2").
    std::optional<std::string> formulaLost;

private:
    Workbook& book_;
    int sheet_;
    bool escaped_;
    int row_ = 1;
    int col_ = 1;
    std::string formula_;
    bool hasText_ = false;
    std::optional<std::size_t> shared_;
    Value result_;
    std::map<std::size_t, std::tuple<std::string, int, int>> sharedFormulas_;
};

// Array formulas ({=...}): the formula goes to the block's first cell with
// its stored result, the block's other cells take their stored results as
// values; the blocks are marked once every part of the file is read (the
// passes over an .xlsx's cells put their formulas again).
class ArrayFormulaImport : public iface::import_array_formula {
public:
    ArrayFormulaImport(Workbook& book, int sheet, bool escaped)
        : book_(book), sheet_(sheet), escaped_(escaped) {}

    void set_range(const ss::range_t& range) override {
        if (pastLastRow(range.last.row))
            throw std::runtime_error(rowsPastLastMessage(book_.sheet(sheet_).name()));
        if (pastLastColumn(range.last.column))
            throw std::runtime_error(columnsPastLastMessage(book_.sheet(sheet_).name()));
        block_ =
            CellRange{range.first.row + 1, range.first.column + 1, range.last.row + 1, range.last.column + 1}
                .normalised();
    }
    void set_formula(ss::formula_grammar_t grammar, std::string_view formula) override {
        formula_ = grammar == ss::formula_grammar_t::ods ? odsFormulaToA1(formula) : std::string(formula);
        if (!formula_.empty() && formula_.front() == '=') formula_.erase(formula_.begin());
    }
    void set_result_string(ss::row_t row, ss::col_t col, std::string_view value) override {
        const auto error = errorFromText(value);
        result(row, col) =
            error ? Value::err(*error) : Value::str(escaped_ ? decodeXlsxText(value) : std::string(value));
    }
    void set_result_value(ss::row_t row, ss::col_t col, double value) override {
        result(row, col) = std::isfinite(value) ? Value::num(value) : Value{};
    }
    void set_result_bool(ss::row_t row, ss::col_t col, bool value) override {
        result(row, col) = Value::logical(value);
    }
    void set_result_empty(ss::row_t row, ss::col_t col) override { result(row, col) = Value{}; }
    void commit() override {
        if (!formula_.empty() && insideSheet(block_)) {
            book_.putFormula(sheet_, block_.row1, block_.col1, formula_, results_[{0, 0}]);
            for (const auto& [at, value] : results_) {
                const int row = block_.row1 + at.first, col = block_.col1 + at.second;
                if ((at.first != 0 || at.second != 0) && row <= block_.row2 && col <= block_.col2 &&
                    !value.isEmpty())
                    book_.putValue(sheet_, row, col, value);
            }
            blocks_.push_back(block_);
        }
        formula_.clear();
        results_.clear();
    }

    // Makes each block read an array formula.
    void markBlocks() {
        for (const CellRange& block : blocks_)
            book_.markArrayFormula(sheet_, block);
    }

private:
    Value& result(ss::row_t row, ss::col_t col) {
        return results_[{static_cast<int>(row), static_cast<int>(col)}];
    }

    Workbook& book_;
    int sheet_;
    bool escaped_;
    CellRange block_;
    std::string formula_;
    std::map<std::pair<int, int>, Value> results_;  // by row and column within the block
    std::vector<CellRange> blocks_;
};

class SheetImport : public iface::import_sheet {
public:
    SheetImport(Workbook& book, int sheet, const SharedStrings& strings, Styles& styles, double originDay,
                bool escapedTexts, bool ods, std::vector<std::string>& unreadNames)
        : book_(book),
          sheet_(sheet),
          strings_(strings),
          styles_(styles),
          originDay_(originDay),
          properties_(book.sheet(sheet)),
          view_(book, sheet),
          formula_(book, sheet, escapedTexts),
          arrayFormula_(book, sheet, escapedTexts),
          names_(book, sheet, true, ods, unreadNames) {}

    iface::import_sheet_view* get_sheet_view() override { return &view_; }
    iface::import_sheet_properties* get_sheet_properties() override { return &properties_; }
    iface::import_formula* get_formula() override { return &formula_; }
    iface::import_array_formula* get_array_formula() override { return &arrayFormula_; }
    const std::optional<std::string>& formulaLost() const { return formula_.formulaLost; }
    iface::import_named_expression* get_named_expression() override { return &names_; }
    // liborcus asks a sheet for its other interfaces too (data tables,
    // filters, tables, conditional formats) and passes over those left null;
    // the array formulas' it calls unchecked, so a sheet gives it.

    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override {
        checkRow(row);
        if (s.empty()) return;  // an empty field leaves its cell empty
        checkColumn(col);
        if (!inside(row, col)) return;
        checkReadText(s, book_, sheet_, row, col);
        // Comma-separated text: each field as if typed, a formula that cannot
        // be read kept as its text.
        if (!book_.enterText(sheet_, row + 1, col + 1, s).ok())
            book_.putValue(sheet_, row + 1, col + 1, Value::str(std::string(s)));
    }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t index) override {
        checkRow(row);
        checkColumn(col);
        if (!inside(row, col)) return;
        // An empty text (a shared string of none, or one past the table) is
        // an empty cell: no file holds it otherwise.
        if (strings_.at(index).empty()) return;
        checkReadText(strings_.at(index), book_, sheet_, row, col);
        book_.putValue(sheet_, row + 1, col + 1, Value::str(strings_.at(index)));
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override {
        checkRow(row);
        checkColumn(col);
        if (inside(row, col)) book_.putValue(sheet_, row + 1, col + 1, Value::num(value));
    }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override {
        checkRow(row);
        checkColumn(col);
        if (inside(row, col)) book_.putValue(sheet_, row + 1, col + 1, Value::logical(value));
    }
    // Dates become day numbers counted from the file's day 0.
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override {
        checkRow(row);
        checkColumn(col);
        if (!inside(row, col)) return;
        const double days = civilDay(year, month, day) - originDay_;
        book_.putValue(sheet_, row + 1, col + 1,
                       Value::num(days + (hour * 3600 + minute * 60 + second) / 86400.0));
    }
    // Formats are noted and given to the cells once the file is read (a
    // file's styles may come after its cells).
    void set_format(ss::row_t row, ss::col_t col, std::size_t xf) override {
        if (inside(row, col)) formats_.push_back({CellRange::single(row + 1, col + 1), xf});
    }
    void set_format(ss::row_t row1, ss::col_t col1, ss::row_t row2, ss::col_t col2, std::size_t xf) override {
        const CellRange r = CellRange{row1 + 1, col1 + 1, std::min<int>(row2 + 1, kSheetRows),
                                      std::min<int>(col2 + 1, kSheetColumns)}
                                .normalised();
        if (insideSheet(r)) formats_.push_back({r, xf});
    }
    ArrayFormulaImport& arrayFormulas() { return arrayFormula_; }
    void applyFormats() {
        for (const auto& [range, xf] : formats_)
            applyFormat(range, styles_.formatOf(xf));
        formats_.clear();
    }
    // A block's format is given to the cells the block holds; a block larger
    // than a column's worth of cells gives it only to the stored ones.
    void applyFormat(const CellRange& r, std::uint32_t format) {
        if (static_cast<long>(r.rows()) * r.cols() <= kSheetRows) {
            for (int row = r.row1; row <= r.row2; ++row)
                for (int col = r.col1; col <= r.col2; ++col)
                    book_.putFormat(sheet_, row, col, format);
            return;
        }
        std::vector<CellPos> stored;
        book_.sheet(sheet_).forEachCellIn(r, [&](int row, int col, const Cell&) {
            stored.push_back({row, col});
        });
        for (const CellPos& p : stored)
            book_.putFormat(sheet_, p.row, p.col, format);
    }
    void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t count) override {
        if (!inside(row, col)) return;
        const CellView source = book_.sheet(sheet_).cell(row + 1, col + 1);
        if (!source) return;
        const Cell copy = *source;
        for (ss::row_t k = 1; k <= count && row + 1 + k <= kSheetRows; ++k)
            book_.sheet(sheet_).putCell(row + 1 + k, col + 1, copy);
    }
    // One row and one column more than a sheet holds, so that the readers
    // bring a cell past the last row or column (which refuses the workbook)
    // instead of dropping it.
    ss::range_size_t get_sheet_size() const override { return {kSheetRows + 1, kSheetColumns + 1}; }

    static double civilDay(int year, int month, int day) {
        // Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
        year -= month <= 2 ? 1 : 0;
        const int era = (year >= 0 ? year : year - 399) / 400;
        const int yearOfEra = year - era * 400;
        const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
        return era * 146097.0 + dayOfEra - 719468;
    }

private:
    static bool inside(ss::row_t row, ss::col_t col) { return insideSheet(row + 1, col + 1); }
    void checkRow(ss::row_t row) const {
        if (pastLastRow(row)) throw std::runtime_error(rowsPastLastMessage(book_.sheet(sheet_).name()));
    }
    void checkColumn(ss::col_t col) const {
        if (pastLastColumn(col)) throw std::runtime_error(columnsPastLastMessage(book_.sheet(sheet_).name()));
    }

    Workbook& book_;
    int sheet_;
    const SharedStrings& strings_;
    Styles& styles_;
    double originDay_;
    SheetProperties properties_;
    SheetView view_;
    FormulaImport formula_;
    ArrayFormulaImport arrayFormula_;
    NamedExpressions names_;
    std::vector<std::pair<CellRange, std::size_t>> formats_;
};

}  // namespace zb::sheet::reading
