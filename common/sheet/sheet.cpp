// One worksheet; see sheet.h.
#include "common/sheet/sheet.h"

#include <algorithm>
#include <utility>

namespace zb::sheet {
namespace {

template <class Map>
void shiftKeys(Map& map, int at, int count, int limit) {
    Map moved;
    for (auto& entry : map) {
        int k = entry.first;
        if (count < 0 && k >= at && k < at - count) continue;
        if (k >= at) k += count;
        if (k >= 1 && k <= limit) moved.emplace(k, std::move(entry.second));
    }
    map = std::move(moved);
}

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

void Sheet::RowIndex::add(int row, int col, Cell* cell) {
    if (!valid) return;
    if (rows.size() < static_cast<std::size_t>(row)) rows.resize(static_cast<std::size_t>(row));
    auto& cells = rows[static_cast<std::size_t>(row - 1)];
    const auto at = cells.empty() || cells.back().col < col
                        ? cells.end()
                        : std::lower_bound(cells.begin(), cells.end(), col,
                                           [](const RowCell& c, int wanted) { return c.col < wanted; });
    if (at != cells.end() && at->col == col)
        at->cell = cell;
    else
        cells.insert(at, {col, cell});
}

void Sheet::RowIndex::remove(int row, int col) {
    if (!valid || rows.size() < static_cast<std::size_t>(row)) return;
    auto& cells = rows[static_cast<std::size_t>(row - 1)];
    const auto at = std::lower_bound(cells.begin(), cells.end(), col,
                                     [](const RowCell& c, int wanted) { return c.col < wanted; });
    if (at != cells.end() && at->col == col) cells.erase(at);
}

Cell* Sheet::RowIndex::find(int row, int col) const {
    if (rows.size() < static_cast<std::size_t>(row)) return nullptr;
    const auto& cells = rows[static_cast<std::size_t>(row - 1)];
    const auto at = std::lower_bound(cells.begin(), cells.end(), col,
                                     [](const RowCell& c, int wanted) { return c.col < wanted; });
    return at != cells.end() && at->col == col ? at->cell : nullptr;
}

const Cell* Sheet::cell(int row, int col) const {
    if (!insideSheet(row, col)) return nullptr;
    if (rowIndex_.valid) return rowIndex_.find(row, col);
    const auto it = cells_.find(key(row, col));
    return it == cells_.end() ? nullptr : &it->second;
}

Value Sheet::value(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->value : Value{};
}

int Sheet::typeCode(int row, int col) const {
    const Cell* c = cell(row, col);
    if (!c) return kTypeEmpty;
    int code = kTypeEmpty;
    switch (c->value.kind) {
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
    return c->isFormula() ? -code : code;
}

std::uint32_t Sheet::formatIndex(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->format : 0;
}

void Sheet::noteChange(std::uint32_t key) {
    if (changes_.all) return;
    if (changes_.cells.size() >= kMostChangesListed) {
        changes_.all = true;
        changes_.cells.clear();
        return;
    }
    changes_.cells.push_back(position(key));
}

Sheet::Changes Sheet::takeChanges() {
    return std::exchange(changes_, Changes{});
}

void Sheet::putCell(int row, int col, Cell cell) {
    if (!insideSheet(row, col)) return;
    const std::uint32_t k = key(row, col);
    noteChange(k);
    if (cell.isBlank()) {
        if (cells_.erase(k) != 0) rowIndex_.remove(row, col);
        return;
    }
    // Cells arriving in order, as readers bring them, are appended.
    if (cells_.empty() || std::prev(cells_.end())->first < k) {
        const auto it = cells_.emplace_hint(cells_.end(), k, std::move(cell));
        rowIndex_.add(row, col, &it->second);
        return;
    }
    const auto [it, inserted] = cells_.insert_or_assign(k, std::move(cell));
    if (inserted) rowIndex_.add(row, col, &it->second);
}

void Sheet::putValue(int row, int col, Value value) {
    if (!insideSheet(row, col)) return;
    const std::uint32_t k = key(row, col);
    noteChange(k);
    auto it = cells_.empty() || std::prev(cells_.end())->first < k ? cells_.end() : cells_.lower_bound(k);
    if (it == cells_.end() || it->first != k) {
        if (value.isEmpty()) return;
        it = cells_.emplace_hint(it, k, Cell{});
        rowIndex_.add(row, col, &it->second);
    }
    Cell& c = it->second;
    c.value = std::move(value);
    c.formula.clear();
    c.compiled.reset();
    if (c.isBlank()) {
        cells_.erase(it);
        rowIndex_.remove(row, col);
    }
}

void Sheet::eraseCell(int row, int col) {
    if (!insideSheet(row, col)) return;
    noteChange(key(row, col));
    if (cells_.erase(key(row, col)) != 0) rowIndex_.remove(row, col);
}

void Sheet::forEachCell(const std::function<void(int, int, const Cell&)>& visit) const {
    for (const auto& [k, c] : cells_) {
        const CellPos p = position(k);
        visit(p.row, p.col, c);
    }
}

void Sheet::forEachCellIn(const CellRange& range,
                          const std::function<void(int, int, const Cell&)>& visit) const {
    const CellRange r = range.normalised();
    if (!insideSheet(r)) return;
    // Walk the stored cells between the block's corners and keep those within
    // its columns: a tall, narrow block over a sparse sheet costs what it holds.
    auto it = cells_.lower_bound(key(r.row1, r.col1));
    const auto end = cells_.upper_bound(key(r.row2, r.col2));
    for (; it != end; ++it) {
        const CellPos p = position(it->first);
        if (p.col < r.col1) {
            it = std::prev(cells_.lower_bound(key(p.row, r.col1)));
            continue;
        }
        if (p.col > r.col2) {
            if (p.row < r.row2) it = std::prev(cells_.lower_bound(key(p.row + 1, r.col1)));
            continue;
        }
        visit(p.row, p.col, it->second);
    }
}

void Sheet::forEachFormulaCell(const std::function<void(int, int, Cell&)>& visit) {
    for (auto& [k, c] : cells_) {
        if (!c.isFormula()) continue;
        const CellPos p = position(k);
        visit(p.row, p.col, c);
    }
}

std::optional<CellRange> Sheet::usedRange() const {
    if (cells_.empty()) return std::nullopt;
    CellRange r{kSheetRows, kSheetColumns, 1, 1};
    for (const auto& entry : cells_) {
        const CellPos p = position(entry.first);
        r.row1 = std::min(r.row1, p.row);
        r.row2 = std::max(r.row2, p.row);
        r.col1 = std::min(r.col1, p.col);
        r.col2 = std::max(r.col2, p.col);
    }
    return r;
}

std::vector<std::pair<CellPos, Cell>> Sheet::takeCells() {
    std::vector<std::pair<CellPos, Cell>> out;
    out.reserve(cells_.size());
    for (auto& [k, c] : cells_)
        out.emplace_back(position(k), std::move(c));
    cells_.clear();
    rowIndex_ = RowIndex{};
    changes_ = {true, {}, false};
    return out;
}

double Sheet::columnWidth(int col) const {
    const auto it = columnWidths_.find(col);
    return it == columnWidths_.end() ? defaultColumnWidth_ : it->second;
}

void Sheet::setColumnWidth(int col, double characters) {
    if (col < 1 || col > kSheetColumns) return;
    columnWidths_[col] = std::clamp(characters, 0.0, 255.0);
}

void Sheet::setDefaultColumnWidth(double characters) {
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
