// One worksheet: sparse cells on 16,384 rows by 256 columns, and how the sheet
// is laid out, printed and selected.
//
// A sheet stores only cells that hold something or have a format of their
// own; everything else reads as empty with the default format. Rows and
// columns count from 1. A cell that holds a plain value (a number, a
// logical, an error, or nothing but a format) is kept in 16 bytes in its
// row; a cell with a text or a formula is kept whole, at an address that
// stays while it is kept so (formulas put over a formula keep it). Reading
// a cell gives a `CellView`, which reads like a pointer to the cell and is
// not kept. The sheet itself checks nothing but the bounds: protection,
// formulas and recalculation are the workbook's (workbook.h), which is the
// one door through which windows change cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/sheet/cell_address.h"
#include "common/sheet/cell_value.h"
#include "common/sheet/formula.h"

namespace zb::sheet {

// The cell type codes the window's tools read: 0 empty, 1 number, 2 text,
// 3 logical, 4 error; a formula cell gives the negative code of its result.
enum TypeCode : int { kTypeEmpty = 0, kTypeNumber = 1, kTypeText = 2, kTypeLogical = 3, kTypeError = 4 };

struct Cell {
    Value value;          // a constant, or a formula's last result
    std::string formula;  // without its "="; empty for a constant
    std::uint32_t format = 0;
    std::shared_ptr<const Expr> compiled;  // the parsed formula; null until parsed or when unreadable
    // The value is the result a file stored with the formula (set by the
    // readers, cleared by any edit of the cell)...
    bool resultFromFile = false;
    // ...and recalculation kept it, because the formula calls a function
    // the evaluator does not compute or cannot be read: the window marks
    // such a cell, and a save writes the formula and that value unchanged.
    bool resultKept = false;
    // An array formula ({=...}) read from a file: the rows and columns of
    // the block its results fill from this cell, 0 for an ordinary formula.
    // The other cells of the block hold those results as values. Such a
    // formula keeps the result its file stored, and a save writes it back
    // as an array formula over the same block.
    std::uint16_t arrayRows = 0;
    std::uint16_t arrayCols = 0;

    bool isFormula() const { return !formula.empty(); }
    bool isArrayFormula() const { return isFormula() && arrayRows > 0 && arrayCols > 0; }
    // Holds nothing and has the default format: not worth storing.
    bool isBlank() const { return !isFormula() && value.isEmpty() && format == 0; }
};

// A stored cell as read from a sheet, for the statement or block that reads
// it: the cell the sheet keeps whole (a text or a formula cell: the sheet's
// own, which the sheet hands to another cell once this one is erased), or a
// copy of a plain one. Reads like a pointer to a cell; false when there is
// no cell. It can be neither copied nor moved, so it cannot be kept in a
// member or a list; a caller that keeps a cell keeps a copy (`Cell kept =
// *view`), which does not follow later changes of the sheet.
class CellView {
public:
    CellView() = default;
    explicit CellView(const Cell* whole) : cell_(whole) {}
    explicit CellView(Cell plain) : plain_(std::move(plain)), cell_(&plain_) {}
    CellView(const CellView&) = delete;
    CellView& operator=(const CellView&) = delete;

    explicit operator bool() const { return cell_ != nullptr; }
    bool operator==(std::nullptr_t) const { return cell_ == nullptr; }
    const Cell* operator->() const { return cell_; }
    const Cell& operator*() const { return *cell_; }

private:
    Cell plain_;
    const Cell* cell_ = nullptr;
};

// The cells selected: the active cell and one or more blocks, the first
// holding the active cell.
struct Selection {
    CellPos active;
    std::vector<CellRange> ranges{CellRange::single(1, 1)};
};

// A note attached to a cell, and a link a cell leads to (a web or mail
// address, a file, or "internal:Sheet!A1" for a place in the workbook).
struct CellComment {
    CellPos cell;
    std::string text;
    std::string author;
    bool operator==(const CellComment&) const = default;
};
struct CellLink {
    CellPos cell;
    std::string url;
    std::string tooltip;
    bool operator==(const CellLink&) const = default;
};

struct PrintSettings {
    std::optional<CellRange> area;
    std::optional<std::pair<int, int>> titleRows;     // first and last row repeated on each page
    std::optional<std::pair<int, int>> titleColumns;  // first and last column
    std::set<int> rowBreaks;                          // a page starts at each of these rows
    std::set<int> columnBreaks;                       // and at each of these columns
    bool operator==(const PrintSettings&) const = default;
};

// A name that belongs to one sheet alone (a file's name scoped to a sheet):
// the formulas of that sheet read it before a workbook's name of the same
// name.
struct LocalName {
    std::string name;      // as written
    std::string refersTo;  // a formula without "="
    std::shared_ptr<const Expr> compiled;
};

class Sheet {
public:
    // The sizes of rows and columns without a size of their own, until the
    // sheet is given others (Format > Row/Column > Default...).
    static constexpr double kDefaultColumnWidth = 8.43;  // characters of the default font
    static constexpr double kDefaultRowHeight = 15;      // points

    explicit Sheet(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- cells
    CellView cell(int row, int col) const;
    Value value(int row, int col) const;
    int typeCode(int row, int col) const;
    std::uint32_t formatIndex(int row, int col) const;
    // Replaces a cell; a blank cell is removed. Outside the sheet: ignored.
    void putCell(int row, int col, Cell cell);
    // Gives a cell a new value and no formula, keeping its format, in one
    // look-up (cells arriving in order, as readers bring them, are appended).
    void putValue(int row, int col, Value value);
    void eraseCell(int row, int col);
    std::size_t cellCount() const { return cellCount_; }
    // Every stored cell, row by row, left to right.
    void forEachCell(const std::function<void(int row, int col, const Cell&)>& visit) const;
    void forEachCellIn(const CellRange& range,
                       const std::function<void(int row, int col, const Cell&)>& visit) const;
    // Mutable access for recalculation and reference rewrites.
    void forEachFormulaCell(const std::function<void(int row, int col, Cell&)>& visit);
    // The smallest block holding every stored cell; nothing for an empty sheet.
    std::optional<CellRange> usedRange() const;
    // Moves the stored cells of rows (`alongRows`) or columns from `at` on by
    // `count` (negative: those of at .. at - count - 1 go first), within the
    // columns (rows) band1..band2, one row's cells at a time; the cells kept
    // whole keep their addresses. The caller sees that none is pushed off
    // the sheet.
    void shiftCells(bool alongRows, int at, int count, int band1, int band2);

    // --- changes, for recalculation by dependencies
    // The cells put or erased since the last takeChanges(); `all` when they
    // are too many to list or were moved (and for a new sheet).
    // `formulasRewritten`: formulas were changed in place (their references
    // rewritten) since, without their cells being put again.
    struct Changes {
        bool all = false;
        std::vector<CellPos> cells;
        bool formulasRewritten = false;
    };
    static constexpr std::size_t kMostChangesListed = 64;
    Changes takeChanges();
    void noteFormulasRewritten() { changes_.formulasRewritten = true; }

    // --- layout
    double columnWidth(int col) const;
    void setColumnWidth(int col, double characters);
    bool hasColumnWidth(int col) const { return columnWidths_.count(col) != 0; }
    double rowHeight(int row) const;
    void setRowHeight(int row, double points);
    bool hasRowHeight(int row) const { return rowHeights_.count(row) != 0; }
    // The size of every row (column) without a size of its own; clamped to
    // 0..409 points (0..255 characters) like the rows' and columns' own.
    double defaultColumnWidth() const { return defaultColumnWidth_; }
    void setDefaultColumnWidth(double characters);
    double defaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(double points);
    // Takes a column's (row's) own size away: it then has the default.
    void clearColumnWidth(int col) { columnWidths_.erase(col); }
    void clearRowHeight(int row) { rowHeights_.erase(row); }
    bool columnHidden(int col) const { return hiddenColumns_.count(col) != 0; }
    void setColumnHidden(int col, bool hidden);
    bool rowHidden(int row) const { return hiddenRows_.count(row) != 0; }
    void setRowHidden(int row, bool hidden);
    const std::map<int, double>& columnWidths() const { return columnWidths_; }
    const std::map<int, double>& rowHeights() const { return rowHeights_; }
    const std::set<int>& hiddenColumns() const { return hiddenColumns_; }
    const std::set<int>& hiddenRows() const { return hiddenRows_; }
    // Moves the layout of rows (or columns) from `at` on by `count` (negative:
    // removes rows at .. at - count - 1 first).
    void shiftRowLayout(int at, int count);
    void shiftColumnLayout(int at, int count);

    // Blocks of cells merged into one, as read from a file and written back
    // (they follow moved cells; one that would be cut is dropped).
    std::vector<CellRange> mergedCells;
    // Cells' notes and links, as read from a file and written back (they
    // follow moved cells and go with a deleted cell).
    std::vector<CellComment> comments;
    std::vector<CellLink> hyperlinks;
    int frozenRows = 0;     // rows 1..frozenRows stay in view
    int frozenColumns = 0;  // columns 1..frozenColumns stay in view
    PrintSettings print;
    bool protectedSheet = false;
    Selection selection;

    // The sheet's own names, by upper-case name; changed through the
    // workbook (Workbook::defineName), and gone with the sheet.
    const std::map<std::string, LocalName>& localNames() const { return localNames_; }

private:
    friend class Workbook;

    static std::uint32_t key(int row, int col) {
        return static_cast<std::uint32_t>(row - 1) * kSheetColumns + static_cast<std::uint32_t>(col - 1);
    }
    static CellPos position(std::uint32_t key) {
        return {static_cast<int>(key / kSheetColumns) + 1, static_cast<int>(key % kSheetColumns) + 1};
    }

    void noteChange(std::uint32_t key);

    // A stored cell in its row: a plain value with its format, or the place
    // of a cell kept whole.
    static constexpr std::uint8_t kWhole = 0xFF;
    struct Slot {
        std::uint16_t col = 0;
        std::uint8_t kind = 0;  // the value's Value::Kind, or kWhole
        ErrorCode error = ErrorCode::Value;
        std::uint32_t formatOrWhole = 0;  // the format; for a cell kept whole its place in wholeCells_
        double number = 0;

        bool whole() const { return kind == kWhole; }
    };
    static_assert(sizeof(Slot) == 16);

    // The cells kept whole, each at an address of its own; a place let go
    // is taken again by the next. A copy copies the cells.
    struct WholeCells {
        std::vector<std::unique_ptr<Cell>> cells;
        std::vector<std::uint32_t> free;

        WholeCells() = default;
        WholeCells(const WholeCells& other);
        WholeCells& operator=(const WholeCells& other);
        WholeCells(WholeCells&&) = default;
        WholeCells& operator=(WholeCells&&) = default;
        std::uint32_t add(Cell cell);
        void release(std::uint32_t at);
    };

    // Whether a cell is held as a plain value without losing anything.
    static bool plainCell(const Cell& cell);
    static Cell cellOf(const Slot& slot);
    void setSlot(Slot& slot, Cell&& cell);
    void setPlain(Slot& slot, const Value& value, std::uint32_t format);
    const Slot* slotAt(int row, int col) const;
    // The place of a column in a row's slots (the end when it comes after all).
    static std::vector<Slot>::iterator placeOf(std::vector<Slot>& slots, int col);
    std::vector<Slot>& rowSlots(int row);
    void eraseSlot(std::vector<Slot>& slots, std::vector<Slot>::iterator at);
    // The cell kept whole at a place, for recalculation; null for a plain one.
    Cell* wholeCell(int row, int col);

    std::string name_;
    std::vector<std::vector<Slot>> rows_;  // rows_[row - 1]: the row's stored cells by column
    WholeCells wholeCells_;
    std::size_t cellCount_ = 0;
    Changes changes_{true, {}, false};
    std::map<int, double> columnWidths_;
    std::map<int, double> rowHeights_;
    double defaultColumnWidth_ = kDefaultColumnWidth;
    double defaultRowHeight_ = kDefaultRowHeight;
    std::set<int> hiddenColumns_;
    std::set<int> hiddenRows_;
    std::map<std::string, LocalName> localNames_;
};

}  // namespace zb::sheet
