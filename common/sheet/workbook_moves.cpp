// Moving cells in a workbook: inserting and deleting, copying down and right,
// sorting, and the clipboard; see workbook.h.
#include <algorithm>
#include <cctype>
#include <numeric>

#include "common/sheet/cell_text.h"
#include "common/sheet/formula_rewrite.h"
#include "common/sheet/workbook.h"

namespace zb::sheet {
namespace {

// A cell moved by (rows, cols): its formula's relative references move with it.
Cell movedCell(const Cell& source, int rows, int cols) {
    Cell c = source;
    // A move by (0, 0) skips this block, so the copy keeps its parsed form and its file result.
    // Otherwise the distance goes to each reference in turn: a cell copied two rows down has its
    // relative rows raised by 2.
    if (c.isFormula() && (rows != 0 || cols != 0)) {
        std::string moved = rewriteReferences(
            c.formula, [&](const FormulaRef& ref) { return offsetReference(ref, rows, cols); });
        // A formula that now reads other cells no longer has the file's result.
        if (moved != c.formula) c.resultFromFile = false;
        c.formula = std::move(moved);
        // The parsed form belongs to the old text, so it is dropped even when the rewritten text
        // turns out the same.
        c.compiled.reset();
    }
    return c;
}

// Sort order of one key cell: numbers, texts (any case), logicals, errors;
// empty cells after everything in either direction.
int rankOf(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Number:
            return 0;
        case Value::Kind::Text:
            return 1;
        case Value::Kind::Logical:
            return 2;
        case Value::Kind::Error:
            return 3;
        case Value::Kind::Empty:
            return 4;
    }
    // Reached only by a kind outside the enumerators; it then sorts with the empty cells.
    return 4;
}

// Returns -1, 0 or 1 for ascending order. The rank decides first, so 5 against "abc" compares 0
// with 1 and gives -1 without looking at the contents; only values of the same kind are compared
// further.
int compareForSort(const Value& a, const Value& b) {
    const int ra = rankOf(a), rb = rankOf(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    // Both texts are folded first, so "Apple" and "apple" tie and the next key, or the rows' old
    // order, decides.
    if (a.isText()) {
        const std::string x = foldCase(a.text), y = foldCase(b.text);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.isError()) return a.error < b.error ? -1 : a.error > b.error ? 1 : 0;
    // Numbers and logicals both come down to this comparison; texts and errors have returned by
    // now.
    return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
}

// A clipboard field: tabs and line ends inside a text would split it.
std::string clipField(std::string text) {
    // Each character is replaced one for one, so a CR LF pair inside a text becomes two spaces and
    // the length stays the same.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

// Carries out every insertion and deletion. A positive count opens a gap at shift.at, a negative
// one removes cells from there. The refusals all come before shiftCells, so a failure leaves the
// sheet as it was; the steps after it bring along whatever names the cells by position.
Status Workbook::moveCells(int s, const CellShift& shift) {
    if (Status st = checkSheet(s); !st) return st;
    Sheet& sh = sheet(s);
    if (sh.protectedSheet) return Status::failure("The sheet is protected; nothing was changed.");
    const int limit = shift.rows ? kSheetRows : kSheetColumns;
    // A band2 of 0 stands for the last column or row. Only this local copy is resolved; shift
    // itself keeps the 0, which the later steps test to recognise whole rows or columns.
    const int band2 = shift.band2 == 0 ? (shift.rows ? kSheetColumns : kSheetRows) : shift.band2;
    // The band runs across the direction of movement: columns when rows shift, rows when columns
    // shift.
    auto inBand = [&](const CellPos& p) {
        const int across = shift.rows ? p.col : p.row;
        return across >= shift.band1 && across <= band2;
    };
    auto alongOf = [&](const CellPos& p) { return shift.rows ? p.row : p.col; };

    // 1. Inserting: no stored cell of the band may be pushed off the sheet.
    if (shift.count > 0) {
        bool pushedOff = false;
        // The callers pass a block inside the sheet, so shift.at is at most limit - count + 1. A
        // cell beyond limit - count therefore lies at or after the insertion point and would
        // really move. With a count of 2, a stored cell in either of the last two positions of the
        // band refuses the insertion.
        sh.forEachCell([&](int row, int col, const Cell&) {
            const CellPos p{row, col};
            if (inBand(p) && alongOf(p) > limit - shift.count) pushedOff = true;
        });
        if (pushedOff)
            return Status::failure("Cells would be pushed off the end of the sheet; nothing was changed.");
    }

    // 2. The cells of the band move where they are kept; deleted ones go.
    sh.shiftCells(shift.rows, shift.at, shift.count, shift.band1, band2);

    // 3. Whole rows or columns take their layout with them.
    if (shift.band1 == 1 && shift.band2 == 0) {
        // A shift of part of a row or column leaves heights and widths alone, since those belong
        // to the whole line and the cells outside the band stay put.
        if (shift.rows)
            sh.shiftRowLayout(shift.at, shift.count);
        else
            sh.shiftColumnLayout(shift.at, shift.count);
    }

    // 4. References to the moved cells follow them, in every sheet and name.
    const std::string name = upperCase(sh.name());
    // Formulas on all sheets are visited because a reference that names no sheet means the
    // formula's own. When Sheet1 shifts, A5 is adjusted in a formula on Sheet1 but not on Sheet2,
    // while Sheet1!A5 is adjusted in both. Sheet names are compared in upper case, so their
    // spelling in the formula does not matter.
    rewriteAll([&](const FormulaRef& ref, int formulaSheet) -> std::optional<FormulaRef> {
        const bool here = ref.hasSheet ? upperCase(ref.sheet) == name : formulaSheet == s;
        return here ? shiftReference(ref, shift) : std::optional<FormulaRef>(ref);
    });
    // When nothing of the print area is left, the empty result clears it.
    if (sh.print.area) sh.print.area = shiftRange(*sh.print.area, shift);
    std::vector<CellRange> merged;
    // A merged block survives only if its moved range has the same size. One that comes back as 3
    // by 2 after being 2 by 2 loses its merge, and so does one that was deleted.
    for (const CellRange& block : sh.mergedCells)
        if (const auto moved = shiftRange(block, shift);
            moved && moved->rows() == block.rows() && moved->cols() == block.cols())
            merged.push_back(*moved);
    sh.mergedCells = std::move(merged);
    // Serves both lists below: the predicate moves an item to its new cell and, in the same pass,
    // asks for its removal when that cell was deleted.
    const auto follow = [&](auto& list) {
        std::erase_if(list, [&](auto& item) {
            const auto moved = shiftRange(CellRange::single(item.cell.row, item.cell.col), shift);
            if (moved) item.cell = CellPos{moved->row1, moved->col1};
            return !moved;
        });
    };
    follow(sh.comments);
    follow(sh.hyperlinks);
    if (shift.band1 == 1 && shift.band2 == 0) {
        // Only the titles along the direction of the shift can change: inserting rows leaves the
        // title columns as they are.
        auto& titles = shift.rows ? sh.print.titleRows : sh.print.titleColumns;
        if (titles) {
            // The pair of first and last lines is dressed as a range so that shiftRange can move
            // it. The other coordinate is 1, which lies in the band because band1 is 1 here.
            const CellRange span = shift.rows ? CellRange{titles->first, 1, titles->second, 1}
                                              : CellRange{1, titles->first, 1, titles->second};
            const auto moved = shiftRange(span, shift);
            if (!moved)
                titles.reset();
            else
                titles =
                    shift.rows ? std::pair{moved->row1, moved->row2} : std::pair{moved->col1, moved->col2};
        }
    }
    changed_ = true;
    return {};
}

Status Workbook::insertCells(int s, const CellRange& range, ShiftKind kind) {
    if (Status st = checkSheet(s); !st) return st;
    const CellRange r = range.normalised();
    if (!insideSheet(r)) return Status::failure("The cells lie outside the sheet.");
    // The fields are rows, at, count, band1 and band2. For B3:C4, Vertical gives {true, 3, 2, 2,
    // 3}: two rows from row 3, in columns 2 to 3 only. Rows gives {true, 3, 2, 1, 0}, the whole
    // width.
    switch (kind) {
        case ShiftKind::Rows:
            return moveCells(s, {true, r.row1, r.rows(), 1, 0});
        case ShiftKind::Columns:
            return moveCells(s, {false, r.col1, r.cols(), 1, 0});
        case ShiftKind::Vertical:
            return moveCells(s, {true, r.row1, r.rows(), r.col1, r.col2});
        case ShiftKind::Horizontal:
            return moveCells(s, {false, r.col1, r.cols(), r.row1, r.row2});
    }
    // Reached when the kind holds a number that is none of the enumerators.
    return Status::failure("Unknown way of inserting cells.");
}

Status Workbook::deleteCells(int s, const CellRange& range, ShiftKind kind) {
    if (Status st = checkSheet(s); !st) return st;
    const CellRange r = range.normalised();
    if (!insideSheet(r)) return Status::failure("The cells lie outside the sheet.");
    // The same shifts as in insertCells with the count negated, which also makes moveCells skip
    // its test for cells pushed off the sheet. Protection is checked there, not here.
    switch (kind) {
        case ShiftKind::Rows:
            return moveCells(s, {true, r.row1, -r.rows(), 1, 0});
        case ShiftKind::Columns:
            return moveCells(s, {false, r.col1, -r.cols(), 1, 0});
        case ShiftKind::Vertical:
            return moveCells(s, {true, r.row1, -r.rows(), r.col1, r.col2});
        case ShiftKind::Horizontal:
            return moveCells(s, {false, r.col1, -r.cols(), r.row1, r.row2});
    }
    return Status::failure("Unknown way of deleting cells.");
}

Status Workbook::copyDown(int s, const CellRange& range) {
    if (Status st = checkEditable(s, range); !st) return st;
    const CellRange r = range.normalised();
    Sheet& sh = sheet(s);
    for (int col = r.col1; col <= r.col2; ++col) {
        const CellView source = sh.cell(r.row1, col);
        // Taken as a copy, so the writes below cannot disturb it. An empty source gives a blank
        // cell, which then overwrites the rest of the column.
        const Cell first = source ? *source : Cell{};
        // The distance is counted from the block's first row, not from the copy before: the third
        // row gets an offset of 2. A block of one row copies nothing.
        for (int row = r.row1 + 1; row <= r.row2; ++row)
            sh.putCell(row, col, movedCell(first, row - r.row1, 0));
    }
    changed_ = true;
    return {};
}

Status Workbook::copyRight(int s, const CellRange& range) {
    if (Status st = checkEditable(s, range); !st) return st;
    const CellRange r = range.normalised();
    Sheet& sh = sheet(s);
    for (int row = r.row1; row <= r.row2; ++row) {
        const CellView source = sh.cell(row, r.col1);
        const Cell first = source ? *source : Cell{};
        // As in copyDown, with the distance in columns: from column B, the cell in column D is
        // moved by 2.
        for (int col = r.col1 + 1; col <= r.col2; ++col)
            sh.putCell(row, col, movedCell(first, 0, col - r.col1));
    }
    changed_ = true;
    return {};
}

Status Workbook::sortRows(int s, const CellRange& range, int key1, int key2, int key3) {
    if (Status st = checkEditable(s, range); !st) return st;
    const CellRange r = range.normalised();
    std::vector<int> keys;
    for (int key : {key1, key2, key3}) {
        // Zeros are skipped wherever they stand, so keys 0, 2, 0 sort on the second column alone.
        // With no key left, all rows tie and keep their order.
        if (key == 0) continue;
        if (std::abs(key) > r.cols()) return Status::failure("A sort key lies outside the block.");
        keys.push_back(key);
    }
    Sheet& sh = sheet(s);
    // The block's rows, cell by cell.
    const int width = r.cols();
    // The whole block is copied before anything is written, so a row written early cannot destroy
    // one still to be placed. Positions without a stored cell stay blank here.
    std::vector<std::vector<Cell>> rows(static_cast<std::size_t>(r.rows()),
                                        std::vector<Cell>(static_cast<std::size_t>(width)));
    sh.forEachCellIn(r, [&](int row, int col, const Cell& c) {
        rows[static_cast<std::size_t>(row - r.row1)][static_cast<std::size_t>(col - r.col1)] = c;
    });
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts row numbers rather than rows: afterwards order[to] is the old position of the row that
    // belongs at `to`. The sort has to be stable for tied rows to keep their order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int key : keys) {
            const std::size_t col = static_cast<std::size_t>(std::abs(key) - 1);
            const Value& va = rows[static_cast<std::size_t>(a)][col].value;
            const Value& vb = rows[static_cast<std::size_t>(b)][col].value;
            // Decided before the key's sign is looked at, which keeps empty cells last in a
            // descending sort too.
            if (va.isEmpty() != vb.isEmpty()) return vb.isEmpty();
            const int c = compareForSort(va, vb);
            // A key of -2 takes the second column and puts the greater value first. A tie goes on
            // to the next key.
            if (c != 0) return key > 0 ? c < 0 : c > 0;
        }
        return false;
    });
    // If order begins with 2, the third row moves to the top by 0 - 2 = -2, and its formulas'
    // relative references go up two rows with it. Blank cells are written as well, to clear what
    // the row held before.
    for (std::size_t to = 0; to < order.size(); ++to) {
        const int from = order[to];
        for (int col = 0; col < width; ++col)
            sh.putCell(r.row1 + static_cast<int>(to), r.col1 + col,
                       movedCell(rows[static_cast<std::size_t>(from)][static_cast<std::size_t>(col)],
                                 static_cast<int>(to) - from, 0));
    }
    changed_ = true;
    return {};
}

std::string Workbook::clipText(int s, const CellRange& range) const {
    if (!checkSheet(s).ok()) return {};
    const CellRange r = range.normalised();
    if (!insideSheet(r)) return {};
    std::string out;
    for (int row = r.row1; row <= r.row2; ++row) {
        for (int col = r.col1; col <= r.col2; ++col) {
            if (col > r.col1) out.push_back('\t');
            out += clipField(cellText(s, row, col));
        }
        // The last row gets a line end too, so a 2 by 2 block reads "1\t2\n3\t4\n". pasteText does
        // not take that final line end for another row.
        out.push_back('\n');
    }
    return out;
}

CopiedCells Workbook::copyCells(int s, const CellRange& range) const {
    CopiedCells copied;
    // On failure the result keeps rows and cols at 0, which pasteCells refuses as nothing to
    // paste.
    if (!checkSheet(s).ok()) return copied;
    const CellRange r = range.normalised();
    if (!insideSheet(r)) return copied;
    copied.rows = r.rows();
    copied.cols = r.cols();
    copied.origin = {r.row1, r.col1};
    copied.cells.resize(static_cast<std::size_t>(copied.rows) * static_cast<std::size_t>(copied.cols));
    sheet(s).forEachCellIn(r, [&](int row, int col, const Cell& c) {
        // Row by row: in a block 3 columns wide, the cell one row down and two columns across goes
        // to index 1 * 3 + 2 = 5.
        copied.cells[static_cast<std::size_t>(row - r.row1) * static_cast<std::size_t>(copied.cols) +
                     static_cast<std::size_t>(col - r.col1)] = c;
    });
    copied.text = clipText(s, r);
    return copied;
}

Status Workbook::pasteCells(int s, CellPos at, const CopiedCells& copied) {
    if (copied.rows == 0 || copied.cols == 0) return Status::failure("There is nothing to paste.");
    const CellRange target{at.row, at.col, at.row + copied.rows - 1, at.col + copied.cols - 1};
    if (!insideSheet(target)) return Status::failure("The paste area lies outside the sheet.");
    if (Status st = checkEditable(s, target); !st) return st;
    // A block copied from B2 and pasted at D5 has dr = 3 and dc = 2, the same for each of its
    // cells.
    const int dr = at.row - copied.origin.row, dc = at.col - copied.origin.col;
    for (int row = 0; row < copied.rows; ++row)
        for (int col = 0; col < copied.cols; ++col) {
            const Cell& c =
                copied.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(copied.cols) +
                             static_cast<std::size_t>(col)];
            // Blank cells of the copy overwrite the target as well. The source is the copy, not
            // the sheet, so a paste may overlap the block it came from.
            sheet(s).putCell(at.row + row, at.col + col, movedCell(c, dr, dc));
        }
    changed_ = true;
    return {};
}

Status Workbook::pasteText(int s, CellPos at, std::string_view text, PasteAs as) {
    if (Status st = checkSheet(s); !st) return st;
    // 1. The block the text fills, measured without taking the text apart,
    //    and refused as soon as it passes the sheet's last row or column (a
    //    clipboard of megabytes of tabs is refused at its 257th field), or a
    //    field past the longest text a cell holds.
    const auto lineEnd = [&](std::size_t from) { return std::min(text.find('\n', from), text.size()); };
    const auto trimmedLine = [&](std::size_t from, std::size_t end) {
        std::string_view line = text.substr(from, end - from);
        // Lines split at LF, so text with CR LF ends leaves one CR here that is not part of the
        // last field.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    };
    const auto cellName = [&](int row, int col) {
        return sheetPrefix(sheet(s).name()) + FormatRCNr(row, col, false);
    };
    const Status outside = Status::failure("The paste area lies outside the sheet.");
    if (text.empty()) return Status::failure("There is nothing to paste.");
    if (!insideSheet(at.row, at.col)) return outside;
    int lines = 0, width = 0;
    // Since pos moves past each line end, a final one starts no further line: "a\tb\nc\n" measures
    // 2 lines and a width of 2.
    for (std::size_t pos = 0; pos < text.size(); ++lines) {
        const std::size_t end = lineEnd(pos);
        const std::string_view line = trimmedLine(pos, end);
        if (at.row + lines > kSheetRows) return outside;
        int fields = 0;
        for (std::size_t f = 0;; ++fields) {
            if (at.col + fields > kSheetColumns) return outside;
            // With no tab left, find gives npos and min turns it into the line's length, which
            // ends the loop. A line ending in a tab still yields one more, empty field, and an
            // empty line counts as one field.
            const std::size_t tab = std::min(line.find('\t', f), line.size());
            if (const auto fault =
                    textLengthFault(line.substr(f, tab - f), cellName(at.row + lines, at.col + fields)))
                return Status::failure(*fault);
            if (tab == line.size()) break;
            f = tab + 1;
        }
        width = std::max(width, fields + 1);
        pos = end + 1;
    }
    // The rectangle takes the widest line's width, and all of it must be editable, even cells that
    // shorter lines never reach.
    const CellRange target{at.row, at.col, at.row + lines - 1, at.col + width - 1};
    if (Status st = checkEditable(s, target); !st) return st;
    // 2. Each field as a typed entry (a field that looks like a formula but
    //    is none stays a text), or as the cell that shows it as written.
    int row = at.row;
    // Walks the text exactly as the measuring pass did, so each field lands inside the checked
    // block. Cells beyond the end of a shorter line are left untouched.
    for (std::size_t pos = 0; pos < text.size(); ++row) {
        const std::size_t end = lineEnd(pos);
        const std::string_view line = trimmedLine(pos, end);
        int col = at.col;
        for (std::size_t f = 0;; ++col) {
            const std::size_t tab = std::min(line.find('\t', f), line.size());
            const std::string_view field = line.substr(f, tab - f);
            const Status entered =
                as == PasteAs::Shown ? enterShown(s, row, col, field) : enterText(s, row, col, field);
            // A refused entry does not stop the paste: the field is stored as plain text and the
            // loop goes on.
            if (!entered.ok()) putValue(s, row, col, Value::str(std::string(field)));
            if (tab == line.size()) break;
            f = tab + 1;
        }
        pos = end + 1;
    }
    changed_ = true;
    return {};
}

}  // namespace zb::sheet
