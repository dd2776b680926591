// The formulas of a workbook and what each reads; see dependency_graph.h.
#include "common/sheet/dependency_graph.h"

namespace zb::sheet {

void DependencyGraph::startRebuild(int sheets) {
    nodes_.clear();
    freeNodes_.clear();
    reads_.clear();
    sheets_.resize(static_cast<std::size_t>(std::max(sheets, 0)));
    for (SheetIndex& index : sheets_) {
        index.formulas.clear();
        index.cellReaders.clear();
        for (auto& column : index.columnReaders)
            column.clear();
        index.wideReaders.clear();
    }
    liveEntries_ = deadEntries_ = 0;
    rebuilding_ = true;
}

void DependencyGraph::finishRebuild() {
    rebuilding_ = false;
    const auto byKey = [](const CellEntry& a, const CellEntry& b) { return a.key < b.key; };
    for (SheetIndex& index : sheets_) {
        sortByColumn(index.formulas);
        std::stable_sort(index.cellReaders.begin(), index.cellReaders.end(), byKey);
    }
}

void DependencyGraph::sortByColumn(std::vector<std::pair<std::uint32_t, int>>& formulas) {
    // Placed row by row, as a sheet walks its cells: a stable sort by
    // column, one count per column, puts them in order.
    std::vector<std::size_t> starts(kSheetColumns + 1, 0);
    for (const auto& f : formulas)
        ++starts[f.first / kSheetRows + 1];
    for (std::size_t c = 1; c < starts.size(); ++c)
        starts[c] += starts[c - 1];
    sortScratch_.resize(formulas.size());
    for (const auto& f : formulas)
        sortScratch_[starts[f.first / kSheetRows]++] = f;
    formulas.swap(sortScratch_);
    if (!std::is_sorted(formulas.begin(), formulas.end())) std::sort(formulas.begin(), formulas.end());
}

int DependencyGraph::nodeAt(int sheet, int row, int col) const {
    if (sheet < 0 || sheet >= sheetCount() || !insideSheet(row, col)) return -1;
    const auto& formulas = sheets_[static_cast<std::size_t>(sheet)].formulas;
    const std::uint32_t key = columnKey(row, col);
    const auto it =
        std::lower_bound(formulas.begin(), formulas.end(), std::pair<std::uint32_t, int>{key, -1});
    return it != formulas.end() && it->first == key ? it->second : -1;
}

void DependencyGraph::remove(int id) {
    Node& node = nodes_[static_cast<std::size_t>(id)];
    auto& formulas = sheets_[static_cast<std::size_t>(node.sheet)].formulas;
    const auto it = std::lower_bound(formulas.begin(), formulas.end(),
                                     std::pair<std::uint32_t, int>{columnKey(node.row, node.col), -1});
    if (it != formulas.end() && it->second == id) formulas.erase(it);
    // Its index entries stay, dead: the generation tells them apart.
    liveEntries_ -= node.readsCount;
    deadEntries_ += node.readsCount;
    node.cell = nullptr;
    node.readsCount = 0;
    node.cyclic = false;
    ++node.generation;
    freeNodes_.push_back(id);
}

void DependencyGraph::place(int sheet, int row, int col, Cell* cell, const FormulaContext& context) {
    if (sheet < 0 || sheet >= sheetCount() || !insideSheet(row, col)) return;
    if (!rebuilding_)
        if (const int old = nodeAt(sheet, row, col); old >= 0) remove(old);
    if (!cell || !cell->isFormula()) return;
    int id = 0;
    if (freeNodes_.empty()) {
        id = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
    } else {
        id = freeNodes_.back();
        freeNodes_.pop_back();
    }
    Node& node = nodes_[static_cast<std::size_t>(id)];
    node.sheet = sheet;
    node.row = row;
    node.col = col;
    node.cell = cell;
    node.cyclic = false;
    node.computable = cell->compiled && formulaComputable(*cell->compiled);
    node.always = !cell->compiled || formulaVolatile(*cell->compiled);
    node.readsFrom = static_cast<std::uint32_t>(reads_.size());
    if (cell->compiled) collectReferences(*cell->compiled, sheet, context, reads_);
    node.readsCount = static_cast<std::uint32_t>(reads_.size() - node.readsFrom);
    auto& formulas = sheets_[static_cast<std::size_t>(sheet)].formulas;
    const std::pair<std::uint32_t, int> entry{columnKey(row, col), id};
    if (rebuilding_)
        formulas.push_back(entry);
    else
        formulas.insert(std::lower_bound(formulas.begin(), formulas.end(), entry), entry);
    indexReads(id, !rebuilding_);
    // Entries of taken-out nodes are cleared away once they outnumber the living.
    if (!rebuilding_ && deadEntries_ > liveEntries_ + 4096) reindex();
}

void DependencyGraph::indexReads(int id, bool sorted) {
    const Node& node = nodes_[static_cast<std::size_t>(id)];
    const Entry entry{id, node.generation};
    for (const auto& [sheet, range] : reads(node)) {
        ++liveEntries_;
        if (sheet < 0 || sheet >= sheetCount() || !insideSheet(range)) continue;
        SheetIndex& index = sheets_[static_cast<std::size_t>(sheet)];
        if (range.row1 == range.row2 && range.col1 == range.col2) {
            const CellEntry cell{cellKey(range.row1, range.col1), entry};
            if (sorted)
                index.cellReaders.insert(
                    std::upper_bound(index.cellReaders.begin(), index.cellReaders.end(), cell.key,
                                     [](std::uint32_t k, const CellEntry& e) { return k < e.key; }),
                    cell);
            else
                index.cellReaders.push_back(cell);
        } else if (range.col2 - range.col1 < kNarrowBlock) {
            if (index.columnReaders.size() < static_cast<std::size_t>(range.col2))
                index.columnReaders.resize(static_cast<std::size_t>(range.col2));
            for (int c = range.col1; c <= range.col2; ++c)
                index.columnReaders[static_cast<std::size_t>(c - 1)].push_back({range, entry});
        } else {
            index.wideReaders.push_back({range, entry});
        }
    }
}

void DependencyGraph::reindex() {
    // The living runs of blocks, moved together.
    std::vector<std::pair<int, CellRange>> kept;
    for (Node& node : nodes_) {
        if (!node.cell) continue;
        const auto from = reads_.begin() + node.readsFrom;
        node.readsFrom = static_cast<std::uint32_t>(kept.size());
        kept.insert(kept.end(), from, from + node.readsCount);
    }
    reads_ = std::move(kept);
    for (SheetIndex& index : sheets_) {
        index.cellReaders.clear();
        index.columnReaders.clear();
        index.wideReaders.clear();
    }
    liveEntries_ = deadEntries_ = 0;
    for (std::size_t id = 0; id < nodes_.size(); ++id)
        if (nodes_[id].cell) indexReads(static_cast<int>(id), false);
    const auto byKey = [](const CellEntry& a, const CellEntry& b) { return a.key < b.key; };
    for (SheetIndex& index : sheets_)
        std::stable_sort(index.cellReaders.begin(), index.cellReaders.end(), byKey);
}

}  // namespace zb::sheet
