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
    void commit() override;

private:
    // The sheet a part of a print name names before its last "!" (quoted
    // or bare: "'It''s'!$A$1:$B$2", "2024!$1:$2"), else the sheet the name
    // belongs to; `span` gets what follows the "!", without "$" signs.
    int sheetOfPart(const std::string& part, std::string& span) const;

    // A block or a cell ("Sheet1!$A$1:$D$9", "Sheet1!$A$1").
    void printArea(const std::string& expression);

    // Rows ("Sheet1!$1:$2") and columns ("Sheet1!$A:$B"), either or both,
    // separated by a comma.
    void printTitles(const std::string& expression);

    void titlePart(const std::string& part);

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
    void set_merge_cell_range(const ss::range_t& range) override;

private:
    Sheet& sheet_;
};

class SheetView : public iface::import_sheet_view {
public:
    SheetView(Workbook& book, int sheet) : book_(book), sheet_(sheet) {}
    void set_sheet_active() override { book_.setActiveSheet(sheet_); }
    void set_split_pane(double, double, const ss::address_t&, ss::sheet_pane_t) override {}
    void set_frozen_pane(ss::col_t visibleColumns, ss::row_t visibleRows, const ss::address_t&,
                         ss::sheet_pane_t) override;
    void set_selected_range(ss::sheet_pane_t, ss::range_t range) override;

private:
    Workbook& book_;
    int sheet_;
};

class FormulaImport : public iface::import_formula {
public:
    FormulaImport(Workbook& book, int sheet, bool escaped) : book_(book), sheet_(sheet), escaped_(escaped) {}

    void set_position(ss::row_t row, ss::col_t col) override;
    void set_formula(ss::formula_grammar_t grammar, std::string_view formula) override;
    void set_shared_formula_index(std::size_t index) override { shared_ = index; }
    void set_result_string(std::string_view value) override;
    // A result that is no finite number (a formula stored without one, which
    // the import gives as NaN) is no result.
    void set_result_value(double value) override {
        result_ = std::isfinite(value) ? Value::num(value) : Value{};
    }
    void set_result_bool(bool value) override { result_ = Value::logical(value); }
    void set_result_empty() override { result_ = Value{}; }
    void commit() override;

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

    void set_range(const ss::range_t& range) override;
    void set_formula(ss::formula_grammar_t grammar, std::string_view formula) override {
        formula_ = grammar == ss::formula_grammar_t::ods ? odsFormulaToA1(formula) : std::string(formula);
        if (!formula_.empty() && formula_.front() == '=') formula_.erase(formula_.begin());
    }
    void set_result_string(ss::row_t row, ss::col_t col, std::string_view value) override;
    void set_result_value(ss::row_t row, ss::col_t col, double value) override {
        result(row, col) = std::isfinite(value) ? Value::num(value) : Value{};
    }
    void set_result_bool(ss::row_t row, ss::col_t col, bool value) override {
        result(row, col) = Value::logical(value);
    }
    void set_result_empty(ss::row_t row, ss::col_t col) override { result(row, col) = Value{}; }
    void commit() override;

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

    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override;
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t index) override;
    void set_value(ss::row_t row, ss::col_t col, double value) override;
    void set_bool(ss::row_t row, ss::col_t col, bool value) override;
    // Dates become day numbers counted from the file's day 0.
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override;
    // Formats are noted and given to the cells once the file is read (a
    // file's styles may come after its cells).
    void set_format(ss::row_t row, ss::col_t col, std::size_t xf) override {
        if (inside(row, col)) formats_.push_back({CellRange::single(row + 1, col + 1), xf});
    }
    void set_format(ss::row_t row1, ss::col_t col1, ss::row_t row2, ss::col_t col2, std::size_t xf) override;
    ArrayFormulaImport& arrayFormulas() { return arrayFormula_; }
    void applyFormats();
    // A block's format is given to the cells the block holds; a block larger
    // than a column's worth of cells gives it only to the stored ones.
    void applyFormat(const CellRange& r, std::uint32_t format);
    void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t count) override;
    // One row and one column more than a sheet holds, so that the readers
    // bring a cell past the last row or column (which refuses the workbook)
    // instead of dropping it.
    ss::range_size_t get_sheet_size() const override { return {kSheetRows + 1, kSheetColumns + 1}; }

    static double civilDay(int year, int month, int day);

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
