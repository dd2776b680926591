// Reading an .xlsx workbook: the import of liborcus, then what the file
// holds that the import does not pass on (xlsx_extras.h).
#include <algorithm>
#include <bit>
#include <cmath>
#include <orcus/orcus_xlsx.hpp>
#include <set>

#include "common/sheet/workbook_reading.h"
#include "common/sheet/xlsx_extras.h"

namespace zb::sheet::reading {
namespace {

// The sheet's default row height and column width from the file. Rows and
// columns the file sized at the default (as files must, for a default width
// they have no place for) are left without a size of their own, so that they
// follow a later change of the default.
void applyDefaultSizes(Sheet& sheet, const XlsxExtras::SheetExtras& extras) {
    if (extras.defaultRowHeight) {
        sheet.setDefaultRowHeight(*extras.defaultRowHeight);
        std::vector<int> rows;
        for (const auto& [row, height] : sheet.rowHeights())
            if (height == sheet.defaultRowHeight()) rows.push_back(row);
        for (int row : rows)
            sheet.clearRowHeight(row);
    }
    if (extras.defaultColumnWidth) {
        sheet.setDefaultColumnWidth(
            columnCharacters(*extras.defaultColumnWidth, orcus::length_unit_t::xlsx_column_digit));
        std::vector<int> columns;
        for (const auto& [col, width] : sheet.columnWidths())
            if (width == sheet.defaultColumnWidth()) columns.push_back(col);
        for (int col : columns)
            sheet.clearColumnWidth(col);
    }
}

// The pixels of a column and a row as workbook files measure them (7 a
// character and 5 of margin; 4/3 a point), which place a chart's box.
double columnPixels(const Sheet& sheet, int col) {
    const double width = sheet.columnWidth(col);
    if (width <= 0) return 0;
    return width < 1 ? std::floor(width * 12 + 0.5) : std::floor(width * 7 + 0.5) + 5;
}

double rowPixels(const Sheet& sheet, int row) {
    return std::floor(4.0 / 3.0 * sheet.rowHeight(row));
}

// The charts this program drew, as the file places them: a box in pixels
// from the sheet's corner. Nothing unless every chart of the file is one
// this program wrote, read whole.
std::vector<SheetChart> ownCharts(const XlsxExtras& extras, const std::vector<std::string>& parts,
                                  const Workbook& book) {
    const auto chartParts = std::count_if(parts.begin(), parts.end(), [](const std::string& name) {
        return name.rfind("xl/charts/chart", 0) == 0;
    });
    std::vector<SheetChart> charts;
    for (std::size_t s = 0; s < extras.sheets.size() && s < static_cast<std::size_t>(book.NumSheets()); ++s) {
        const Sheet& sheet = book.sheet(static_cast<int>(s));
        const auto x = [&](int col, double offset) {
            double pixels = offset / 9525;
            for (int c = 1; c <= col && c <= kSheetColumns; ++c)
                pixels += columnPixels(sheet, c);
            return pixels;
        };
        const auto y = [&](int row, double offset) {
            double pixels = offset / 9525;
            for (int r = 1; r <= row && r <= kSheetRows; ++r)
                pixels += rowPixels(sheet, r);
            return pixels;
        };
        for (const auto& chart : extras.sheets[s].charts) {
            if (!chart.cells || !insideSheet(*chart.cells)) return {};
            const double left = x(chart.fromCol, chart.fromColOffset),
                         top = y(chart.fromRow, chart.fromRowOffset);
            charts.push_back({static_cast<int>(s), *chart.cells, left, top,
                              x(chart.toCol, chart.toColOffset) - left,
                              y(chart.toRow, chart.toRowOffset) - top});
        }
    }
    if (!extras.ownCharts || *extras.ownCharts != chartParts ||
        static_cast<std::ptrdiff_t>(charts.size()) != chartParts)
        return {};
    return charts;
}

// What an .xlsx file holds that a save does not write, as a user names it
// (its charts are written when they are this program's own, read back).
std::vector<std::string> partsNotWritten(const std::vector<std::string>& names, bool ownCharts) {
    const auto holds = [&](std::string_view prefix) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& name) { return name.rfind(prefix, 0) == 0; });
    };
    std::vector<std::string> out;
    if ((holds("xl/charts/") && !ownCharts) || holds("xl/chartsheets/")) out.emplace_back("charts");
    if (holds("xl/media/")) out.emplace_back("pictures");
    // A cell's note is written back; the replies of a comment thread are not.
    if (holds("xl/threadedComments/")) out.emplace_back("comment threads");
    if (holds("xl/externalLinks/")) out.emplace_back("external links");
    if (holds("xl/pivotTables/")) out.emplace_back("pivot tables");
    return out;
}

// An ISO 8601 date of an .xlsx cell ("2024-02-29", "2024-02-29T12:30:00")
// as a day number of the 1900 date system (1900-03-01 is day 61: the system
// counts a 29 February 1900) or of the 1904 system (1904-01-01 is day 0).
std::optional<double> isoDate(const std::string& text, bool date1904) {
    const auto day =
        odsDate(text, SheetImport::civilDay(date1904 ? 1904 : 1899, date1904 ? 1 : 12, date1904 ? 1 : 30));
    if (!day || *day < 0) return std::nullopt;
    if (!date1904 && *day < 61) return *day - 1 >= 1 ? std::optional(*day - 1) : std::nullopt;
    return day;
}

}  // namespace

void readXlsx(std::string data, const std::vector<std::string>& parts, Workbook& book,
              LoadedWorkbook& loaded) {
    data = withRelativeTargets(std::move(data));
    const XlsxExtras extras = readXlsxExtras(data);
    for (const XlsxExtras::SheetExtras& sheet : extras.sheets) {
        if (sheet.partMissing)
            throw std::runtime_error("the file is damaged: it holds no part \"" + sheet.part +
                                     "\" for its sheet \"" + sheet.name + "\"");
        if (sheet.rowsPastLast) throw std::runtime_error(rowsPastLastMessage(sheet.name));
        if (sheet.columnsPastLast) throw std::runtime_error(columnsPastLastMessage(sheet.name));
    }
    Factory factory(book, ss::formula_grammar_t::xlsx, true);
    factory.styles().setExtras(&extras);
    if (extras.sharedStrings) factory.strings().setFileStrings(&*extras.sharedStrings);
    orcus::orcus_xlsx filter(&factory);
    readParts(filter, data, factory);
    addNotice(loaded, factory.shortenLongSheetNames());
    addNotice(loaded, factory.lostFormulasNotice());
    for (std::size_t s = 0; s < extras.sheets.size() && s < static_cast<std::size_t>(book.NumSheets()); ++s) {
        Sheet& sheet = book.sheet(static_cast<int>(s));
        // Texts written inline, which the cell import leaves out.
        for (const auto& [row, col, text] : extras.sheets[s].inlineTexts) {
            if (text.empty()) continue;  // an empty cell, as an empty shared string
            if (insideSheet(row, col)) checkReadText(text, book, static_cast<int>(s), row - 1, col - 1);
            const CellView cell = sheet.cell(row, col);
            if (insideSheet(row, col) && (!cell || (!cell->isFormula() && cell->value.isEmpty())))
                book.putValue(static_cast<int>(s), row, col, Value::str(text));
        }
        // Dates written as ISO texts, as day numbers of the
        // workbook's date system.
        for (const auto& [row, col, text] : extras.sheets[s].isoDates) {
            const CellView cell = sheet.cell(row, col);
            const auto day = isoDate(text, extras.date1904);
            if (day && insideSheet(row, col) && (!cell || (!cell->isFormula() && cell->value.isEmpty())))
                book.putValue(static_cast<int>(s), row, col, Value::num(*day));
        }
        // Error constants, likewise.
        for (const auto& [row, col, text] : extras.sheets[s].errorValues) {
            const CellView cell = sheet.cell(row, col);
            const auto error = errorFromText(text);
            if (error && insideSheet(row, col) && (!cell || (!cell->isFormula() && cell->value.isEmpty())))
                book.putValue(static_cast<int>(s), row, col, Value::err(*error));
        }
        // Logical and error results of formulas, likewise.
        for (const auto& [row, col, type, text] : extras.sheets[s].formulaResults) {
            const CellView cell = sheet.cell(row, col);
            if (!cell || !cell->isFormula() || !cell->value.isEmpty()) continue;
            Value result;
            if (type == 'b')
                result = Value::logical(text == "1" || upperCase(text) == "TRUE");
            else if (const auto error = errorFromText(text))
                result = Value::err(*error);
            else
                continue;
            book.putFormula(static_cast<int>(s), row, col, cell->formula, result);
        }
        // Numbers as written, correctly rounded; one past the largest
        // a number holds is #NUM!, as a formula's result past it is.
        for (const auto& [row, col, number] : extras.sheets[s].numbers) {
            const Value value = std::isfinite(number) ? Value::num(number) : Value::err(ErrorCode::Num);
            // Most numbers were read right: their cells are left as they are.
            const Value read = sheet.value(row, col);
            const bool same =
                read.isNumber() && value.isNumber() &&
                std::bit_cast<std::uint64_t>(read.number) == std::bit_cast<std::uint64_t>(number);
            if (same) continue;
            const CellView cell = sheet.cell(row, col);
            if (!cell) continue;
            if (!cell->isFormula() && (cell->value.isNumber() || cell->value.isEmpty()))
                book.putValue(static_cast<int>(s), row, col, value);
            else if (cell->isFormula() && cell->resultFromFile &&
                     (cell->value.isNumber() || cell->value.isEmpty()))
                book.putFormula(static_cast<int>(s), row, col, cell->formula, value);
        }
        for (const auto& [row, col, text, author] : extras.sheets[s].comments)
            if (insideSheet(row, col)) sheet.comments.push_back({{row, col}, text, author});
        for (const auto& [row, col, url, tooltip] : extras.sheets[s].hyperlinks)
            if (insideSheet(row, col)) sheet.hyperlinks.push_back({{row, col}, url, tooltip});
        for (const int row : extras.sheets[s].hiddenRows)
            sheet.setRowHidden(row, true);
        // A hidden column written without its width (a width of 0) has the
        // sheet's default width once it is shown again.
        for (const auto& [first, last] : extras.sheets[s].hiddenColumns)
            for (int col = first; col <= last; ++col) {
                sheet.setColumnHidden(col, true);
                if (sheet.hasColumnWidth(col) && sheet.columnWidth(col) == 0) sheet.clearColumnWidth(col);
            }
        sheet.protectedSheet = extras.sheets[s].protectedSheet;
        sheet.print.rowBreaks = extras.sheets[s].rowBreaks;
        sheet.print.columnBreaks = extras.sheets[s].columnBreaks;
        applyDefaultSizes(sheet, extras.sheets[s]);
    }
    factory.markArrayFormulas();
    book.dates1904 = extras.date1904;
    const auto active = static_cast<std::size_t>(book.activeSheetIndex());
    if (active < extras.sheets.size() && extras.sheets[active].zoom >= 10 &&
        extras.sheets[active].zoom <= 400)
        book.ViewScale = extras.sheets[active].zoom;
    if (active < extras.sheets.size()) book.ShowGridlines = extras.sheets[active].gridlines;
    loaded.charts = ownCharts(extras, parts, book);
    book.partsNotWritten = partsNotWritten(parts, !loaded.charts.empty());
    std::set<std::string> ofSheets;
    bool hiddenSheets = false;
    for (const XlsxExtras::SheetExtras& sheet : extras.sheets) {
        ofSheets.insert(sheet.notWritten.begin(), sheet.notWritten.end());
        hiddenSheets = hiddenSheets || sheet.hidden;
    }
    book.partsNotWritten.insert(book.partsNotWritten.end(), ofSheets.begin(), ofSheets.end());
    if (extras.richText && ofSheets.count(kRichText) == 0) book.partsNotWritten.emplace_back(kRichText);
    if (hiddenSheets) book.partsNotWritten.emplace_back(kHiddenSheets);
    addUnreadNames(book, factory);
    loaded.fileType = kFileTypeXlsx;
}

}  // namespace zb::sheet::reading
