// One worksheet; see sheet.h.
#include "common/sheet/sheet.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace zb::sheet {
namespace {

// Keeps one worksheet's cells in sparse rows and answers reads, edits, moves and layout questions
// about them. Each row is a list of slots sorted by column; a slot carries a plain value itself,
// or the index of a cell held in wholeCells_. Edits by position note the change, search the row
// for the slot, and keep the slot, its whole cell and cellCount_ in step. Moving cells and moving
// row or column layout are separate calls, so inserting or deleting rows completely takes both.
template <class Map>
void shiftKeys(Map& map, int at, int count, int limit) {
    // Built afresh, since a key shifted in place could meet a neighbour that has not moved yet.
    Map moved;
    for (auto& entry : map) {
        int k = entry.first;
        // A negative count drops the removed keys first: with at 5 and count -2, keys 5 and 6 go
        // and 7 becomes 5.
        if (count < 0 && k >= at && k < at - count) continue;
        if (k >= at) k += count;
        if (k >= 1 && k <= limit) moved.emplace(k, std::move(entry.second));
    }
    map = std::move(moved);
}

// The same rule as shiftKeys, for bare numbers. Inserting 3 at 5 turns 6 into 9, and a number
// pushed past the limit is dropped.
void shiftSet(std::set<int>& set, int at, int count, int limit) {
    std::set<int> moved;
    for (int k : set) {
        if (count < 0 && k >= at && k < at - count) continue;
        if (k >= at) k += count;
        if (k >= 1 && k <= limit) moved.insert(k);
    }
    set = std::move(moved);
}

}  // namespace

// Empty places are copied as null, so that the indexes held in slots and in the free list mean the
// same in the copy.
Sheet::WholeCells::WholeCells(const WholeCells& other) : free(other.free) {
    cells.reserve(other.cells.size());
    for (const auto& c : other.cells)
        cells.push_back(c ? std::make_unique<Cell>(*c) : nullptr);
}

Sheet::WholeCells& Sheet::WholeCells::operator=(const WholeCells& other) {
    // The temporary is a full copy that is then moved in, so a failed allocation leaves the target
    // as it was.
    if (this != &other) *this = WholeCells(other);
    return *this;
}

// Takes the place freed last, or a new one at the end. The returned index is what the slot must
// store in formatOrWhole.
std::uint32_t Sheet::WholeCells::add(Cell cell) {
    if (!free.empty()) {
        const std::uint32_t at = free.back();
        free.pop_back();
        cells[at] = std::make_unique<Cell>(std::move(cell));
        return at;
    }
    cells.push_back(std::make_unique<Cell>(std::move(cell)));
    return static_cast<std::uint32_t>(cells.size() - 1);
}

// The place stays in the list as null, because removing it would shift the indexes held by other
// slots. The slot that named it must be erased or overwritten by the caller.
void Sheet::WholeCells::release(std::uint32_t at) {
    cells[at].reset();
    free.push_back(at);
}

// A slot has no room for text, a formula or the file and array marks, so any of these makes the
// cell whole. A text of length zero counts too, through isText().
bool Sheet::plainCell(const Cell& cell) {
    return cell.formula.empty() && !cell.compiled && !cell.resultFromFile && !cell.resultKept &&
           cell.arrayRows == 0 && cell.arrayCols == 0 && cell.value.text.empty() && !cell.value.isText();
}

// For plain slots: in a whole one formatOrWhole is an index, not a format.
Cell Sheet::cellOf(const Slot& slot) {
    Cell c;
    c.value.kind = static_cast<Value::Kind>(slot.kind);
    c.value.error = slot.error;
    c.value.number = slot.number;
    c.format = slot.formatOrWhole;
    return c;
}

// Overwrites formatOrWhole, so a slot that was whole loses its index here; the caller must have
// released it or saved it.
void Sheet::setPlain(Slot& slot, const Value& value, std::uint32_t format) {
    slot.kind = static_cast<std::uint8_t>(value.kind);
    slot.error = value.error;
    slot.number = value.number;
    slot.formatOrWhole = format;
}

// Handles the four moves between plain and whole. The cell passed in must not be the one stored
// for this slot, since that one may be destroyed before its value is read.
void Sheet::setSlot(Slot& slot, Cell&& cell) {
    if (slot.whole()) {
        if (!plainCell(cell)) {
            // The cell keeps its address, as the graph of formulas knows it.
            *wholeCells_.cells[slot.formatOrWhole] = std::move(cell);
            return;
        }
        wholeCells_.release(slot.formatOrWhole);
    } else if (!plainCell(cell)) {
        slot.kind = kWhole;
        slot.formatOrWhole = wholeCells_.add(std::move(cell));
        return;
    }
    setPlain(slot, cell.value, cell.format);
}

std::vector<Sheet::Slot>::iterator Sheet::placeOf(std::vector<Slot>& slots, int col) {
    // Cells arriving in order, as readers bring them, are appended.
    if (slots.empty() || slots.back().col < col) return slots.end();
    // Gives the first slot at or after the column, so callers must still compare col. With columns
    // 2, 5 and 9, asking for 6 gives the slot of 9, which is also where 6 would be inserted.
    return std::lower_bound(slots.begin(), slots.end(), col,
                            [](const Slot& s, int wanted) { return s.col < wanted; });
}

// Null when the position is off the sheet, the row was never reached, or the column has no slot.
// The pointer leads into the row's list and does not outlast an insertion or erasure there.
const Sheet::Slot* Sheet::slotAt(int row, int col) const {
    if (!insideSheet(row, col) || rows_.size() < static_cast<std::size_t>(row)) return nullptr;
    const auto& slots = rows_[static_cast<std::size_t>(row - 1)];
    const auto at = std::lower_bound(slots.begin(), slots.end(), col,
                                     [](const Slot& s, int wanted) { return s.col < wanted; });
    return at != slots.end() && at->col == col ? &*at : nullptr;
}

// Growing rows_ can reallocate it, so a reference to another row's list must not be used after
// this call. The row must be at least 1.
std::vector<Sheet::Slot>& Sheet::rowSlots(int row) {
    if (rows_.size() < static_cast<std::size_t>(row)) rows_.resize(static_cast<std::size_t>(row));
    return rows_[static_cast<std::size_t>(row - 1)];
}

// Releases the whole cell before the slot that knows its index disappears. Iterators from this
// place on become invalid.
void Sheet::eraseSlot(std::vector<Slot>& slots, std::vector<Slot>::iterator at) {
    if (at->whole()) wholeCells_.release(at->formatOrWhole);
    slots.erase(at);
    --cellCount_;
}

// Edits made through this pointer are not recorded in changes_.
Cell* Sheet::wholeCell(int row, int col) {
    const Slot* slot = slotAt(row, col);
    return slot && slot->whole() ? wholeCells_.cells[slot->formatOrWhole].get() : nullptr;
}

CellView Sheet::cell(int row, int col) const {
    const Slot* slot = slotAt(row, col);
    if (!slot) return {};
    // The view points at the stored cell itself, while a plain slot below is expanded into a copy
    // inside the view.
    if (slot->whole()) return CellView(wholeCells_.cells[slot->formatOrWhole].get());
    return CellView(cellOf(*slot));
}

Value Sheet::value(int row, int col) const {
    const Slot* slot = slotAt(row, col);
    if (!slot) return {};
    if (slot->whole()) return wholeCells_.cells[slot->formatOrWhole]->value;
    // The text is left empty because a cell with text is kept whole.
    return {static_cast<Value::Kind>(slot->kind), slot->error, slot->number, {}};
}

int Sheet::typeCode(int row, int col) const {
    const Slot* slot = slotAt(row, col);
    if (!slot) return kTypeEmpty;
    const Cell* whole = slot->whole() ? wholeCells_.cells[slot->formatOrWhole].get() : nullptr;
    int code = kTypeEmpty;
    // A whole slot's kind is the kWhole mark, so the real kind has to come from the cell.
    switch (whole ? whole->value.kind : static_cast<Value::Kind>(slot->kind)) {
        case Value::Kind::Empty:
            code = kTypeEmpty;
            break;
        case Value::Kind::Number:
            code = kTypeNumber;
            break;
        case Value::Kind::Text:
            code = kTypeText;
            break;
        case Value::Kind::Logical:
            code = kTypeLogical;
            break;
        case Value::Kind::Error:
            code = kTypeError;
            break;
    }
    // A formula resulting in text gives -2. One with an empty result gives 0, the same code as an
    // empty cell.
    return whole && whole->isFormula() ? -code : code;
}

std::uint32_t Sheet::formatIndex(int row, int col) const {
    const Slot* slot = slotAt(row, col);
    if (!slot) return 0;
    return slot->whole() ? wholeCells_.cells[slot->formatOrWhole]->format : slot->formatOrWhole;
}

void Sheet::noteChange(std::uint32_t key) {
    if (changes_.all) return;
    // The list holds 64 entries, and a cell changed twice takes two. The next change after that
    // gives up the list and sets all.
    if (changes_.cells.size() >= kMostChangesListed) {
        changes_.all = true;
        changes_.cells.clear();
        return;
    }
    changes_.cells.push_back(position(key));
}

Sheet::Changes Sheet::takeChanges() {
    // Leaves an empty record with all false, so changes are counted from this call on.
    return std::exchange(changes_, Changes{});
}

void Sheet::putCell(int row, int col, Cell cell) {
    if (!insideSheet(row, col)) return;
    // Noted before looking at what is stored, so even a put that alters nothing is reported.
    noteChange(key(row, col));
    if (cell.isBlank()) {
        // Removing from a row beyond the stored ones needs no work, and must not make rows_ grow.
        if (rows_.size() < static_cast<std::size_t>(row)) return;
        auto& slots = rows_[static_cast<std::size_t>(row - 1)];
        const auto at = placeOf(slots, col);
        if (at != slots.end() && at->col == col) eraseSlot(slots, at);
        return;
    }
    auto& slots = rowSlots(row);
    auto at = placeOf(slots, col);
    if (at == slots.end() || at->col != col) {
        // Inserting at the place found keeps the row sorted, which the binary searches rely on.
        // The new slot starts plain with format 0, so setSlot has nothing to release.
        at = slots.insert(at, Slot{static_cast<std::uint16_t>(col)});
        ++cellCount_;
    }
    setSlot(*at, std::move(cell));
}

void Sheet::putValue(int row, int col, Value value) {
    if (!insideSheet(row, col)) return;
    noteChange(key(row, col));
    // Returns before rowSlots would lengthen rows_ for nothing.
    if (rows_.size() < static_cast<std::size_t>(row) && value.isEmpty()) return;
    auto& slots = rowSlots(row);
    auto at = placeOf(slots, col);
    if (at == slots.end() || at->col != col) {
        if (value.isEmpty()) return;
        at = slots.insert(at, Slot{static_cast<std::uint16_t>(col)});
        ++cellCount_;
    }
    if (at->whole()) {
        // Edited in place, so the format stays, and so does the address while the cell remains
        // whole.
        Cell& c = *wholeCells_.cells[at->formatOrWhole];
        c.value = std::move(value);
        c.formula.clear();
        c.compiled.reset();
        if (c.isBlank()) {
            eraseSlot(slots, at);
        } else if (plainCell(c)) {
            // The index is saved because setPlain overwrites it, and the release comes last
            // because c lives in the cell being released.
            const std::uint32_t whole = at->formatOrWhole;
            setPlain(*at, c.value, c.format);
            wholeCells_.release(whole);
        }
        return;
    }
    // An emptied cell with a format of its own keeps its slot; with format 0 nothing is left to
    // store.
    if (value.isEmpty() && at->formatOrWhole == 0) {
        eraseSlot(slots, at);
        return;
    }
    // Goes through setSlot because the new value may be a text, which turns the slot whole.
    Cell c;
    c.value = std::move(value);
    c.format = at->formatOrWhole;
    setSlot(*at, std::move(c));
}

// Takes the format away as well, unlike putValue with an empty value.
void Sheet::eraseCell(int row, int col) {
    if (!insideSheet(row, col)) return;
    noteChange(key(row, col));
    if (rows_.size() < static_cast<std::size_t>(row)) return;
    auto& slots = rows_[static_cast<std::size_t>(row - 1)];
    const auto at = placeOf(slots, col);
    if (at != slots.end() && at->col == col) eraseSlot(slots, at);
}

void Sheet::forEachCell(const std::function<void(int, int, const Cell&)>& visit) const {
    // One cell is reused for all plain slots, so the reference given to visit holds just for that
    // call. The visitor must not add or erase cells, as the loops walk the live lists.
    Cell plain;
    for (std::size_t r = 0; r < rows_.size(); ++r)
        for (const Slot& slot : rows_[r]) {
            if (slot.whole()) {
                visit(static_cast<int>(r) + 1, slot.col, *wholeCells_.cells[slot.formatOrWhole]);
                continue;
            }
            plain.value.kind = static_cast<Value::Kind>(slot.kind);
            plain.value.error = slot.error;
            plain.value.number = slot.number;
            plain.format = slot.formatOrWhole;
            visit(static_cast<int>(r) + 1, slot.col, plain);
        }
}

void Sheet::forEachCellIn(const CellRange& range,
                          const std::function<void(int, int, const Cell&)>& visit) const {
    const CellRange r = range.normalised();
    // A block that fails the bounds check is not clipped: nothing is visited.
    if (!insideSheet(r)) return;
    // Each row's cells within the block's columns: a tall, narrow block over
    // a sparse sheet costs its rows and what it holds.
    Cell plain;
    // Rows past the stored ones hold nothing, so a block of rows 1 to 16,384 over 20 stored rows
    // stops at 20.
    const int lastRow = std::min(r.row2, static_cast<int>(rows_.size()));
    for (int row = r.row1; row <= lastRow; ++row) {
        const auto& slots = rows_[static_cast<std::size_t>(row - 1)];
        // The search is skipped when the row's first slot already lies at or right of the block's
        // left edge.
        auto it = slots.empty() || slots.front().col >= r.col1
                      ? slots.begin()
                      : std::lower_bound(slots.begin(), slots.end(), r.col1,
                                         [](const Slot& s, int wanted) { return s.col < wanted; });
        for (; it != slots.end() && it->col <= r.col2; ++it) {
            if (it->whole()) {
                visit(row, it->col, *wholeCells_.cells[it->formatOrWhole]);
                continue;
            }
            plain.value.kind = static_cast<Value::Kind>(it->kind);
            plain.value.error = it->error;
            plain.value.number = it->number;
            plain.format = it->formatOrWhole;
            visit(row, it->col, plain);
        }
    }
}

void Sheet::forEachFormulaCell(const std::function<void(int, int, Cell&)>& visit) {
    for (std::size_t r = 0; r < rows_.size(); ++r)
        for (const Slot& slot : rows_[r]) {
            // A formula forces a cell to be whole, so plain slots can be passed over. What visit
            // changes is not noted here; noteFormulasRewritten() is there for that.
            if (!slot.whole()) continue;
            Cell& c = *wholeCells_.cells[slot.formatOrWhole];
            if (c.isFormula()) visit(static_cast<int>(r) + 1, slot.col, c);
        }
}

std::optional<CellRange> Sheet::usedRange() const {
    if (cellCount_ == 0) return std::nullopt;
    // Starts inside out, so the first filled row replaces all four edges. Cells with just a format
    // count as used.
    CellRange r{kSheetRows, kSheetColumns, 1, 1};
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto& slots = rows_[i];
        if (slots.empty()) continue;
        const int row = static_cast<int>(i) + 1;
        r.row1 = std::min(r.row1, row);
        r.row2 = std::max(r.row2, row);
        // Slots are sorted, so the first and last give the row's extent without a scan.
        r.col1 = std::min(r.col1, static_cast<int>(slots.front().col));
        r.col2 = std::max(r.col2, static_cast<int>(slots.back().col));
    }
    return r;
}

void Sheet::shiftCells(bool alongRows, int at, int count, int band1, int band2) {
    // Listed positions would be stale after a move, so everything counts as changed. This also
    // resets formulasRewritten.
    changes_ = {true, {}, false};
    // Asked anew each time, because rows_ can grow or shrink during the move.
    const auto lastRow = [&] { return static_cast<int>(rows_.size()); };
    // The slots of a row whose columns lie in band1..band2.
    const auto bandOf = [&](std::vector<Slot>& slots) {
        const auto first = std::lower_bound(slots.begin(), slots.end(), band1,
                                            [](const Slot& s, int col) { return s.col < col; });
        const auto last = std::lower_bound(first, slots.end(), band2 + 1,
                                           [](const Slot& s, int col) { return s.col < col; });
        return std::pair{first, last};
    };
    // For cells that are deleted. Moved slots do not pass through here, as they carry their whole
    // cells' indexes with them.
    const auto eraseBand = [&](std::vector<Slot>& slots, std::vector<Slot>::iterator first,
                               std::vector<Slot>::iterator last) {
        for (auto it = first; it != last; ++it)
            if (it->whole()) wholeCells_.release(it->formatOrWhole);
        cellCount_ -= static_cast<std::size_t>(last - first);
        slots.erase(first, last);
    };
    if (!alongRows) {
        // Columns move within each row of the band.
        for (int row = band1; row <= std::min(band2, lastRow()); ++row) {
            auto& slots = rows_[static_cast<std::size_t>(row - 1)];
            // The removed columns go first: with at 4 and count -2, columns 4 and 5 are erased and
            // 6 becomes 4. Shifting the rest by one amount keeps the row sorted.
            if (count < 0) {
                const auto first = std::lower_bound(slots.begin(), slots.end(), at,
                                                    [](const Slot& s, int col) { return s.col < col; });
                const auto last = std::lower_bound(first, slots.end(), at - count,
                                                   [](const Slot& s, int col) { return s.col < col; });
                eraseBand(slots, first, last);
            }
            for (Slot& slot : slots)
                if (slot.col >= at) slot.col = static_cast<std::uint16_t>(slot.col + count);
        }
        return;
    }
    if (band1 == 1 && band2 == kSheetColumns) {
        // Whole rows: the rows' lists move, the cells stay where they are kept.
        if (at > lastRow()) return;
        if (count > 0) {
            rows_.insert(rows_.begin() + (at - 1), static_cast<std::size_t>(count), std::vector<Slot>{});
            // This cut neither releases whole cells nor lowers cellCount_, so it relies on the
            // rows pushed past the end being empty.
            if (lastRow() > kSheetRows) rows_.resize(kSheetRows);
        } else {
            // One past the last row to delete. With at 3, count -4 and 5 stored rows it is 6, so
            // rows 3 to 5 go.
            const int end = std::min(at - count, lastRow() + 1);
            for (int row = at; row < end; ++row) {
                auto& slots = rows_[static_cast<std::size_t>(row - 1)];
                eraseBand(slots, slots.begin(), slots.end());
            }
            rows_.erase(rows_.begin() + (at - 1), rows_.begin() + (end - 1));
        }
        return;
    }
    // Cells of some columns move between rows, a row's part at a time: from
    // the bottom up when inserting, from the top down when deleting, so that
    // the part they move into has already moved away.
    const auto moveBand = [&](int from, int to) {
        if (from > lastRow()) return;
        auto& source = rows_[static_cast<std::size_t>(from - 1)];
        const auto [first, last] = bandOf(source);
        if (first == last) return;
        // Copied out and erased before rowSlots(to), which may reallocate rows_ and leave source
        // dangling.
        std::vector<Slot> moving(first, last);
        source.erase(first, last);
        auto& target = rowSlots(to);
        // The target's band is empty by now, so its start is the gap between the columns left and
        // right of the band, and the order holds.
        target.insert(bandOf(target).first, moving.begin(), moving.end());
    };
    if (count > 0) {
        // With at 3, count 2 and 5 rows, 5 goes to 7, 4 to 6, then 3 to 5, which is already
        // vacated.
        for (int row = std::min(lastRow(), kSheetRows - count); row >= at; --row)
            moveBand(row, row + count);
    } else {
        // With at 3 and count -2, rows 3 and 4 lose their band here, then 5 moves to 3 and 6 to 4.
        for (int row = at; row < std::min(at - count, lastRow() + 1); ++row) {
            auto& slots = rows_[static_cast<std::size_t>(row - 1)];
            const auto [first, last] = bandOf(slots);
            eraseBand(slots, first, last);
        }
        for (int row = at - count; row <= lastRow(); ++row)
            moveBand(row, row + count);
    }
}

// A hidden column still reports its width; ask columnHidden() separately.
double Sheet::columnWidth(int col) const {
    const auto it = columnWidths_.find(col);
    return it == columnWidths_.end() ? defaultColumnWidth_ : it->second;
}

void Sheet::setColumnWidth(int col, double characters) {
    if (col < 1 || col > kSheetColumns) return;
    // Out-of-range sizes are clamped, not refused: 300 is stored as 255. A width equal to the
    // default still counts as the column's own.
    columnWidths_[col] = std::clamp(characters, 0.0, 255.0);
}

void Sheet::setDefaultColumnWidth(double characters) {
    // Columns without a width of their own follow at once, since columnWidth() reads the default
    // on each call.
    defaultColumnWidth_ = std::clamp(characters, 0.0, 255.0);
}

double Sheet::rowHeight(int row) const {
    const auto it = rowHeights_.find(row);
    return it == rowHeights_.end() ? defaultRowHeight_ : it->second;
}

void Sheet::setRowHeight(int row, double points) {
    if (row < 1 || row > kSheetRows) return;
    rowHeights_[row] = std::clamp(points, 0.0, 409.0);
}

void Sheet::setDefaultRowHeight(double points) {
    defaultRowHeight_ = std::clamp(points, 0.0, 409.0);
}

// Hiding leaves the stored width alone, so showing the column again brings it back.
void Sheet::setColumnHidden(int col, bool hidden) {
    if (col < 1 || col > kSheetColumns) return;
    if (hidden)
        hiddenColumns_.insert(col);
    else
        hiddenColumns_.erase(col);
}

void Sheet::setRowHidden(int row, bool hidden) {
    if (row < 1 || row > kSheetRows) return;
    if (hidden)
        hiddenRows_.insert(row);
    else
        hiddenRows_.erase(row);
}

// Moves heights, hidden marks and page breaks together, so they stay with their rows. Inserting 2
// rows at 5 takes a height set on row 10 to row 12. The print area, title rows and frozen rows are
// not adjusted here.
void Sheet::shiftRowLayout(int at, int count) {
    shiftKeys(rowHeights_, at, count, kSheetRows);
    shiftSet(hiddenRows_, at, count, kSheetRows);
    shiftSet(print.rowBreaks, at, count, kSheetRows);
}

void Sheet::shiftColumnLayout(int at, int count) {
    shiftKeys(columnWidths_, at, count, kSheetColumns);
    shiftSet(hiddenColumns_, at, count, kSheetColumns);
    shiftSet(print.columnBreaks, at, count, kSheetColumns);
}

}  // namespace zb::sheet
