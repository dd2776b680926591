// Reading an .ods workbook: the import of liborcus, then the cells, repeats
// and ranges it leaves out (xlsx_extras.h).
#include <cstdio>
#include <orcus/orcus_ods.hpp>

#include "common/sheet/workbook_reading.h"
#include "common/sheet/xlsx_extras.h"

namespace zb::sheet::reading {
namespace {

// A row of an .ods file marked as repeated, read once, copied into the
// rows of its repeats: its cells as they are (a formula names the same
// cells in each, as its text does) and its height.
void repeatRow(Workbook& book, const OdsRepeats::Rows& rows) {
    if (rows.sheet < 0 || rows.sheet >= book.NumSheets()) return;
    Sheet& sheet = book.sheet(rows.sheet);
    std::vector<std::pair<int, Cell>> cells;
    sheet.forEachCellIn(CellRange{rows.row, 1, rows.row, kSheetColumns},
                        [&](int, int col, const Cell& cell) { cells.emplace_back(col, cell); });
    const std::optional<double> height =
        sheet.hasRowHeight(rows.row) ? std::optional(sheet.rowHeights().at(rows.row)) : std::nullopt;
    for (int row = rows.row + 1; row < rows.row + rows.count && row <= kSheetRows; ++row) {
        for (const auto& [col, cell] : cells)
            sheet.putCell(row, col, cell);
        if (height) sheet.setRowHeight(row, *height);
    }
}

// The cells of an .ods file the cell import leaves out or reads short: the
// values of percentage, currency, time and boolean cells and of dates (with
// a format of their type when their style gives them none), texts whole,
// and the results of formulas of those types and of texts and errors.
void putOdsCells(Workbook& book, const OdsCells& cells, double originDay) {
    for (const OdsCells::Typed& typed : cells.values) {
        if (typed.sheet < 0 || typed.sheet >= book.NumSheets() || !insideSheet(typed.row, typed.col))
            continue;
        Value value = typed.value;
        if (typed.type == 'd') {
            const auto day = odsDate(typed.value.text, originDay);
            if (!day) continue;
            value = Value::num(*day);
        }
        if (value.isText() && value.text.empty() && !typed.formula) continue;  // an empty cell
        if (value.isText()) checkReadText(value.text, book, typed.sheet, typed.row - 1, typed.col - 1);
        const CellView cell = book.sheet(typed.sheet).cell(typed.row, typed.col);
        if (typed.formula) {
            if (!cell || !cell->isFormula()) continue;
            book.putFormula(typed.sheet, typed.row, typed.col, cell->formula, value);
        } else {
            book.putValue(typed.sheet, typed.row, typed.col, value);
        }
        const bool timeOfDay = typed.type == 'd' && typed.value.text.find('T') != std::string::npos;
        const char* typeFormat = typed.type == 'p'   ? "0.00%"
                                 : typed.type == 'c' ? "#,##0.00"
                                 : typed.type == 't' ? "[HH]:MM:SS"
                                 : timeOfDay         ? "YYYY-MM-DD HH:MM:SS"
                                 : typed.type == 'd' ? "YYYY-MM-DD"
                                                     : nullptr;
        if (typeFormat && book.cellFormat(typed.sheet, typed.row, typed.col).numberFormat == kGeneralFormat) {
            CellFormat format = book.cellFormat(typed.sheet, typed.row, typed.col);
            format.numberFormat = typeFormat;
            book.putFormat(typed.sheet, typed.row, typed.col, book.formats().intern(format));
        }
    }
}

}  // namespace

std::optional<double> odsDate(const std::string& text, double originDay) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    const int fields =
        std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lf", &year, &month, &day, &hour, &minute, &second);
    if (fields < 3 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    return SheetImport::civilDay(year, month, day) - originDay +
           (hour * 3600 + minute * 60 + second) / 86400.0;
}

void readOds(std::string data, Workbook& book, LoadedWorkbook& loaded) {
    data = withCoveredCellsAsCells(std::move(data));
    const OdsContentExtras content = readOdsContentExtras(data);
    if (const auto& refusal = content.numberStyles.refusal()) throw std::runtime_error(*refusal);
    const OdsRepeats& repeats = content.repeats;
    if (repeats.rowsPastLast) throw std::runtime_error(rowsPastLastMessage(*repeats.rowsPastLast));
    if (repeats.columnsPastLast) throw std::runtime_error(columnsPastLastMessage(*repeats.columnsPastLast));
    Factory factory(book, ss::formula_grammar_t::ods, false);
    orcus::orcus_ods filter(&factory);
    readParts(filter, data, factory);
    // A null date of 1904-01-01 is the 1904 date system; the
    // dates of any other count from it as they do from 1899-12-30.
    book.dates1904 = factory.originDay() == SheetImport::civilDay(1904, 1, 1);
    book.textsCaseSensitive = content.caseSensitive;
    const OdsCells& cells = content.cells;
    // Number formats from the cells' number styles, before the formats a
    // cell's type gives where its style gives none.
    // An empty cell gets it where the import made it a cell of its format
    // (its font, fill or borders), so that a number typed in later shows in
    // its style's format; the import makes none of the empty cells whose
    // style is the default one.
    for (const OdsCells::Styled& styled : cells.styled) {
        const auto code = content.numberStyles.codeOfCellStyle(styled.style);
        if (!code || styled.sheet >= book.NumSheets()) continue;
        for (int col = styled.col; col < styled.col + styled.count && col <= kSheetColumns; ++col) {
            if (styled.blank && !book.sheet(styled.sheet).cell(styled.row, col)) continue;
            CellFormat format = book.cellFormat(styled.sheet, styled.row, col);
            format.numberFormat = *code;
            book.putFormat(styled.sheet, styled.row, col, book.formats().intern(format));
        }
    }
    putOdsCells(book, cells, factory.originDay());
    for (const OdsCells::Block& block : cells.arrayFormulas)
        if (block.sheet < book.NumSheets()) book.markArrayFormula(block.sheet, block.block);
    addNotice(loaded, factory.shortenLongSheetNames());
    for (const OdsRepeats::Rows& rows : repeats.rows)
        repeatRow(book, rows);
    for (const auto& [sheet, ranges] : repeats.printRanges)
        if (sheet < book.NumSheets() && !book.sheet(sheet).print.area)
            book.sheet(sheet).print.area = odsPrintArea(ranges);
    for (const auto& [sheet, block] : repeats.merged)
        if (sheet < book.NumSheets()) book.sheet(sheet).mergedCells.push_back(block);
    for (const auto& [sheet, first, last] : repeats.hiddenRows)
        for (int row = first; sheet < book.NumSheets() && row <= last; ++row)
            book.sheet(sheet).setRowHidden(row, true);
    for (const auto& [sheet, first, last] : repeats.hiddenColumns)
        for (int col = first; sheet < book.NumSheets() && col <= last; ++col)
            book.sheet(sheet).setColumnHidden(col, true);
    if (repeats.notes) book.partsNotWritten.emplace_back("cells' notes");
    if (repeats.links) book.partsNotWritten.emplace_back("links");
    book.partsNotWritten.insert(book.partsNotWritten.end(), repeats.notWritten.begin(),
                                repeats.notWritten.end());
    if (repeats.hiddenSheets) book.partsNotWritten.emplace_back(kHiddenSheets);
    addUnreadNames(book, factory);
    loaded.fileType = kFileTypeOds;
}

}  // namespace zb::sheet::reading
