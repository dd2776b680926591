// The formulas of a workbook and what each reads, kept between
// recalculations: a node for each formula cell, with the blocks its formula
// reads, and two indexes over them, so that an entry changes only the nodes
// of the cells it changed and a recalculation finds at once the formulas
// that read a cell (the readers) and the formula cells inside a block.
//
// The graph knows cells by position and holds a pointer to each formula
// cell, which stays valid while the cell is neither erased nor moved: the
// workbook places every cell its sheets list as changed before it reads the
// graph again, and rebuilds the whole graph after larger changes (moves,
// sheets inserted, deleted or renamed, names). Readers are found by the
// reader's blocks: a single cell by a sorted index of cells, a block of a few
// columns by an index per column, a wider block by a short list per sheet.
// A node taken out leaves its index entries behind, told apart by the node's
// generation, until they outnumber the living ones and the indexes are made
// again.
//
// A graph made again (after larger changes) reuses the memory of the one
// before, so that recalculating everything costs few allocations.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "common/sheet/cell_address.h"
#include "common/sheet/formula_eval.h"
#include "common/sheet/sheet.h"

namespace zb::sheet {

class DependencyGraph {
public:
    struct Node {
        int sheet = 0;
        int row = 0;
        int col = 0;
        Cell* cell = nullptr;         // null: the node is free
        std::uint32_t readsFrom = 0;  // its blocks in reads(): (sheet, block), names followed
        std::uint32_t readsCount = 0;
        bool always = false;      // evaluated at every recalculation (NOW, RAND; an unreadable formula)
        bool computable = false;  // every function it calls is one the evaluator computes
        bool cyclic = false;      // part of a circle, as the last recalculation that evaluated it found
        bool local = false;       // reads cells of its own sheet only, naming no sheet and no name
        std::uint32_t generation = 0;
        // The formula the node was made from, held so that a graph made
        // again knows it unchanged by its address alone.
        std::shared_ptr<const Expr> expr;
    };

    // Forgets every node: the graph of the workbook whose sheets these are,
    // in their order, filled by place() and completed by finishRebuild().
    // A node of the graph before it whose cell still holds the same formula
    // and reads its own sheet only is taken over without walking its
    // formula again.
    void startRebuild(const std::vector<const Sheet*>& sheets);
    void finishRebuild();
    // While the graph is made again: the formula cells the graph before held
    // on the sheet, row by row (the order in which a sheet walks its cells,
    // and in which their formulas read the cells beside them); false (and
    // nothing) when the graph before did not hold the sheet. Valid only for a
    // sheet none of whose cells changed since the graph before was last
    // brought up to date, so that its cells are the ones it points to.
    struct FormulaPlace {
        int row;
        int col;
        Cell* cell;
        int before;  // its node in the graph before
    };
    bool formulasBefore(int sheet, std::vector<FormulaPlace>& out);
    // One of them put in the graph as place() would, for a sheet whose
    // formulas are known unchanged since (none put, erased, moved or
    // rewritten): what the node before held of its formula is taken without
    // reading the cell.
    void placeUnchanged(int sheet, const FormulaPlace& formula, const FormulaContext& context);
    int sheetCount() const { return static_cast<int>(sheets_.size()); }

    // The formula of the cell at (sheet, row, col) put in the graph, taking
    // the place of any node there; a null cell or one without a formula
    // takes the node away. The formula must be compiled already.
    void place(int sheet, int row, int col, Cell* cell, const FormulaContext& context);

    std::vector<Node>& nodes() { return nodes_; }
    // The blocks a node reads.
    std::span<const std::pair<int, CellRange>> reads(const Node& node) const {
        return {reads_.data() + node.readsFrom, node.readsCount};
    }
    const std::vector<Node>& nodes() const { return nodes_; }
    // The node of the formula at a place, or -1.
    int nodeAt(int sheet, int row, int col) const;

    // Calls visit(node) for every formula that reads the cell (once per
    // block of it that holds the cell).
    template <class Visit>
    void forEachReader(int sheet, int row, int col, Visit visit) const;
    // Calls visit(node) for every formula cell inside the block.
    template <class Visit>
    void forEachFormulaIn(int sheet, const CellRange& range, Visit visit) const;

private:
    // Blocks that span this many columns or fewer are indexed by column.
    static constexpr int kNarrowBlock = 8;

    struct Entry {
        int node;
        std::uint32_t generation;
    };
    struct CellEntry {
        std::uint32_t key;  // row-major place of the cell read
        Entry entry;
    };
    struct BlockEntry {
        CellRange range;
        Entry entry;
    };
    struct SheetIndex {
        std::vector<std::pair<std::uint32_t, int>> formulas;  // (column-major place, node), sorted
        std::vector<CellEntry> cellReaders;                   // sorted by key
        std::vector<std::vector<BlockEntry>> columnReaders;   // by column - 1
        std::vector<BlockEntry> wideReaders;
    };

    static std::uint32_t cellKey(int row, int col) {
        return static_cast<std::uint32_t>(row - 1) * kSheetColumns + static_cast<std::uint32_t>(col - 1);
    }
    static std::uint32_t columnKey(int row, int col) {
        return static_cast<std::uint32_t>(col - 1) * kSheetRows + static_cast<std::uint32_t>(row - 1);
    }
    bool live(const Entry& e) const {
        return nodes_[static_cast<std::size_t>(e.node)].cell &&
               nodes_[static_cast<std::size_t>(e.node)].generation == e.generation;
    }
    void remove(int node);
    void indexReads(int node, bool sorted);
    void reindex();
    void sortByColumn(std::vector<std::pair<std::uint32_t, int>>& formulas);
    Node* takenOver(int sheet, int row, int col, const Cell* cell);
    int newNode();
    void finishPlace(int id);

    std::vector<Node> nodes_;
    std::vector<int> freeNodes_;
    // The blocks every node reads, one run per node, so that a graph of
    // many formulas takes few allocations; runs of nodes taken out are
    // cleared away with the dead index entries.
    std::vector<std::pair<int, CellRange>> reads_;
    std::vector<std::pair<std::uint32_t, int>> sortScratch_;
    // Which sheet each index stands for, and, while a graph is made again,
    // the graph before it: its nodes, blocks and formula index by its sheet
    // numbers, and the old number of each sheet (-1 for a new sheet).
    std::vector<const Sheet*> sheetIds_;
    std::vector<Node> oldNodes_;
    std::vector<std::pair<int, CellRange>> oldReads_;
    std::vector<std::vector<std::pair<std::uint32_t, int>>> oldFormulas_;
    std::vector<int> oldSheetOf_;
    std::vector<SheetIndex> sheets_;
    bool rebuilding_ = false;
    std::size_t liveEntries_ = 0;
    std::size_t deadEntries_ = 0;
};

template <class Visit>
void DependencyGraph::forEachReader(int sheet, int row, int col, Visit visit) const {
    if (sheet < 0 || sheet >= sheetCount() || !insideSheet(row, col)) return;
    const SheetIndex& index = sheets_[static_cast<std::size_t>(sheet)];
    const std::uint32_t key = cellKey(row, col);
    auto it = std::lower_bound(index.cellReaders.begin(), index.cellReaders.end(), key,
                               [](const CellEntry& e, std::uint32_t k) { return e.key < k; });
    for (; it != index.cellReaders.end() && it->key == key; ++it)
        if (live(it->entry)) visit(it->entry.node);
    if (static_cast<std::size_t>(col - 1) < index.columnReaders.size())
        for (const BlockEntry& b : index.columnReaders[static_cast<std::size_t>(col - 1)])
            if (b.range.contains(row, col) && live(b.entry)) visit(b.entry.node);
    for (const BlockEntry& b : index.wideReaders)
        if (b.range.contains(row, col) && live(b.entry)) visit(b.entry.node);
}

template <class Visit>
void DependencyGraph::forEachFormulaIn(int sheet, const CellRange& range, Visit visit) const {
    if (sheet < 0 || sheet >= sheetCount() || !insideSheet(range)) return;
    const auto& formulas = sheets_[static_cast<std::size_t>(sheet)].formulas;
    const auto before = [](const std::pair<std::uint32_t, int>& f, std::uint32_t k) { return f.first < k; };
    // Column by column, each a run of the index.
    auto col = std::lower_bound(formulas.begin(), formulas.end(), columnKey(1, range.col1), before);
    while (col != formulas.end()) {
        const int at = static_cast<int>(col->first / kSheetRows) + 1;
        if (at > range.col2) break;
        auto it = std::lower_bound(col, formulas.end(), columnKey(range.row1, at), before);
        for (; it != formulas.end() && it->first <= columnKey(range.row2, at); ++it)
            visit(it->second);
        if (at == kSheetColumns) break;
        col = std::lower_bound(it, formulas.end(), columnKey(1, at + 1), before);
    }
}

}  // namespace zb::sheet
