// The formulas of a workbook and what each reads; see dependency_graph.h.
#include "common/sheet/dependency_graph.h"

namespace zb::sheet {

namespace {

// Whether a formula reads its own sheet only: no reference names a sheet and
// no name is used.
bool localFormula(const Expr& e) {
    if (e.kind == Expr::Kind::Cell || e.kind == Expr::Kind::Range) return !e.hasSheet;
    if (e.kind == Expr::Kind::Name) return false;
    return std::all_of(e.args.begin(), e.args.end(), [](const Expr& arg) { return localFormula(arg); });
}

}  // namespace

void DependencyGraph::startRebuild(const std::vector<const Sheet*>& sheets) {
    // The graph before, aside.
    oldNodes_.swap(nodes_);
    nodes_.clear();
    oldReads_.swap(reads_);
    reads_.clear();
    oldFormulas_.resize(sheets_.size());
    for (std::size_t s = 0; s < sheets_.size(); ++s)
        oldFormulas_[s].swap(sheets_[s].formulas);
    oldSheetOf_.assign(sheets.size(), -1);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const auto old = std::find(sheetIds_.begin(), sheetIds_.end(), sheets[s]);
        if (old != sheetIds_.end() && static_cast<std::size_t>(old - sheetIds_.begin()) < oldFormulas_.size())
            oldSheetOf_[s] = static_cast<int>(old - sheetIds_.begin());
    }
    sheetIds_ = sheets;
    freeNodes_.clear();
    sheets_.resize(sheets.size());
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
    oldNodes_.clear();  // lets go of the formulas no node took over
    oldReads_.clear();
    const auto byKey = [](const CellEntry& a, const CellEntry& b) { return a.key < b.key; };
    for (SheetIndex& index : sheets_) {
        sortByColumn(index.formulas);
        // Placed row by row, single cells are mostly read in order already.
        if (!std::is_sorted(index.cellReaders.begin(), index.cellReaders.end(), byKey))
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
    node.expr.reset();
    node.readsCount = 0;
    node.cyclic = false;
    ++node.generation;
    freeNodes_.push_back(id);
}

int DependencyGraph::newNode() {
    if (freeNodes_.empty()) {
        nodes_.emplace_back();
        return static_cast<int>(nodes_.size() - 1);
    }
    const int id = freeNodes_.back();
    freeNodes_.pop_back();
    return id;
}

void DependencyGraph::place(int sheet, int row, int col, Cell* cell, const FormulaContext& context) {
    if (sheet < 0 || sheet >= sheetCount() || !insideSheet(row, col)) return;
    if (!rebuilding_)
        if (const int old = nodeAt(sheet, row, col); old >= 0) remove(old);
    if (!cell || !cell->isFormula()) return;
    const int id = newNode();
    Node& node = nodes_[static_cast<std::size_t>(id)];
    node.sheet = sheet;
    node.row = row;
    node.col = col;
    node.cell = cell;
    node.cyclic = false;
    node.readsFrom = static_cast<std::uint32_t>(reads_.size());
    if (Node* before = takenOver(sheet, row, col, cell)) {
        // The same formula, reading its own sheet: what it reads is known.
        node.computable = before->computable;
        node.always = before->always;
        node.local = true;
        node.expr = std::move(before->expr);
        for (std::uint32_t i = 0; i < before->readsCount; ++i)
            reads_.emplace_back(sheet, oldReads_[before->readsFrom + i].second);
    } else {
        node.expr = cell->compiled;
        node.computable = cell->compiled && formulaComputable(*cell->compiled, cell->isArrayFormula());
        node.always = !cell->compiled || formulaVolatile(*cell->compiled);
        node.local = cell->compiled && localFormula(*cell->compiled);
        if (cell->compiled) collectReferences(*cell->compiled, sheet, context, reads_);
    }
    finishPlace(id);
}

void DependencyGraph::placeUnchanged(int sheet, const FormulaPlace& formula, const FormulaContext& context) {
    if (!rebuilding_ || sheet < 0 || sheet >= sheetCount()) return;
    Node& before = oldNodes_[static_cast<std::size_t>(formula.before)];
    const int id = newNode();
    Node& node = nodes_[static_cast<std::size_t>(id)];
    node.sheet = sheet;
    node.row = formula.row;
    node.col = formula.col;
    node.cell = formula.cell;
    node.cyclic = false;
    node.readsFrom = static_cast<std::uint32_t>(reads_.size());
    node.computable = before.computable;
    node.always = before.always;
    node.local = before.local;
    node.expr = std::move(before.expr);
    if (node.local) {
        for (std::uint32_t i = 0; i < before.readsCount; ++i)
            reads_.emplace_back(sheet, oldReads_[before.readsFrom + i].second);
    } else if (node.expr) {
        // Sheets or names it reads may have moved or changed.
        collectReferences(*node.expr, sheet, context, reads_);
    }
    finishPlace(id);
}

void DependencyGraph::finishPlace(int id) {
    Node& node = nodes_[static_cast<std::size_t>(id)];
    node.readsCount = static_cast<std::uint32_t>(reads_.size() - node.readsFrom);
    auto& formulas = sheets_[static_cast<std::size_t>(node.sheet)].formulas;
    const std::pair<std::uint32_t, int> entry{columnKey(node.row, node.col), id};
    if (rebuilding_)
        formulas.push_back(entry);
    else
        formulas.insert(std::lower_bound(formulas.begin(), formulas.end(), entry), entry);
    indexReads(id, !rebuilding_);
    // Entries of taken-out nodes are cleared away once they outnumber the living.
    if (!rebuilding_ && deadEntries_ > liveEntries_ + 1024) reindex();
}

bool DependencyGraph::formulasBefore(int sheet, std::vector<FormulaPlace>& out) {
    out.clear();
    const int old = rebuilding_ && sheet >= 0 && sheet < static_cast<int>(oldSheetOf_.size())
                        ? oldSheetOf_[static_cast<std::size_t>(sheet)]
                        : -1;
    if (old < 0) return false;
    // Kept column by column: a stable sort by row, one count per row.
    const auto& formulas = oldFormulas_[static_cast<std::size_t>(old)];
    std::vector<std::size_t> starts(kSheetRows + 1, 0);
    for (const auto& f : formulas)
        ++starts[f.first % kSheetRows + 1];
    for (std::size_t r = 1; r < starts.size(); ++r)
        starts[r] += starts[r - 1];
    out.resize(formulas.size());
    for (const auto& [key, id] : formulas) {
        const Node& node = oldNodes_[static_cast<std::size_t>(id)];
        out[starts[key % kSheetRows]++] = {node.row, node.col, node.cell, id};
    }
    return true;
}

DependencyGraph::Node* DependencyGraph::takenOver(int sheet, int row, int col, const Cell* cell) {
    if (!rebuilding_ || !cell->compiled) return nullptr;
    const int oldSheet = oldSheetOf_[static_cast<std::size_t>(sheet)];
    if (oldSheet < 0) return nullptr;
    const auto& formulas = oldFormulas_[static_cast<std::size_t>(oldSheet)];
    const std::uint32_t key = columnKey(row, col);
    const auto it =
        std::lower_bound(formulas.begin(), formulas.end(), std::pair<std::uint32_t, int>{key, -1});
    if (it == formulas.end() || it->first != key) return nullptr;
    Node& before = oldNodes_[static_cast<std::size_t>(it->second)];
    // The node's own formula, still held by it, so that no other formula
    // can have taken its address.
    if (before.cell != cell || !before.local || before.expr != cell->compiled) return nullptr;
    return &before;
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
