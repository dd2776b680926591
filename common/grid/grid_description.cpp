// The grid description; see grid_description.h.
#include "common/grid/grid_description.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/format/number_format.h"

namespace zb::grid {

// Keeps a table of cells in one flat vector, row after row, so cell (row, col) sits at row x cols_
// + col: with 4 columns, (2, 1) is element 9. The two counts and the cell, column and row vectors
// have to agree, so resizing changes them together; a negative count becomes 0. Block edits run
// through forRange and single cells through cell(), and both throw for places outside the grid.
// What a user enters passes checkEntry, which asks the checker if one is set, then storeEntry,
// which writes an accepted answer. mergedSpans and clipText only read the description.
GridDescription::GridDescription(int rows, int cols)
    : rows_(std::max(rows, 0)),
      cols_(std::max(cols, 0)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_)),
      columns_(static_cast<std::size_t>(cols_)),
      rowSettings_(static_cast<std::size_t>(rows_)) {}

// The column count stays the same, so a kept cell keeps its flat index, and a plain resize drops
// or adds whole rows at the end.
void GridDescription::setRows(int rows) {
    rows = std::max(rows, 0);
    cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols_));
    rowSettings_.resize(static_cast<std::size_t>(rows));
    rows_ = rows;
}

void GridDescription::setCols(int cols) {
    cols = std::max(cols, 0);
    if (cols == cols_) return;
    // A new column count shifts the flat index of the cells below the first row, so a resize in
    // place would scramble them. Going from 3 to 4 columns, cell (1, 0) moves from index 3 to
    // index 4.
    std::vector<Cell> cells(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols));
    const int keep = std::min(cols, cols_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < keep; ++c)
            cells[static_cast<std::size_t>(r * cols + c)] =
                std::move(cells_[static_cast<std::size_t>(r * cols_ + c)]);
    cells_ = std::move(cells);
    columns_.resize(static_cast<std::size_t>(cols));
    // Changed last, because the loop above still needs the old count to find the source cells.
    cols_ = cols;
}

// The limit is the row count at the time of the call, so the grid needs its size first: asking for
// 3 fixed rows in a grid of 2 gives 2.
void GridDescription::setFixedRows(int n) {
    fixedRows_ = std::clamp(n, 0, rows_);
}
void GridDescription::setFixedCols(int n) {
    fixedCols_ = std::clamp(n, 0, cols_);
}

void GridDescription::checkRow(int row) const {
    if (row < 0 || row >= rows_)
        throw std::out_of_range("row " + std::to_string(row) + " is outside the grid");
}

void GridDescription::checkCol(int col) const {
    if (col < 0 || col >= cols_)
        throw std::out_of_range("column " + std::to_string(col) + " is outside the grid");
}

// The column needs its own test, since the flat index alone would hide a mistake: with 3 columns,
// (0, 3) gives index 3, which is the valid cell (1, 0).
void GridDescription::checkCell(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        throw std::out_of_range("cell (" + std::to_string(row) + ", " + std::to_string(col) +
                                ") is outside a grid of " + std::to_string(rows_) + " x " +
                                std::to_string(cols_));
}

const Cell& GridDescription::cell(int row, int col) const {
    checkCell(row, col);
    return cells_[static_cast<std::size_t>(row * cols_ + col)];
}

Cell& GridDescription::cell(int row, int col) {
    checkCell(row, col);
    return cells_[static_cast<std::size_t>(row * cols_ + col)];
}

void GridDescription::setText(int row, int col, std::string text) {
    cell(row, col).text = std::move(text);
}

// Takes the index that cellIndex gives: with 3 columns, index 5 is cell (1, 2).
const std::string& GridDescription::textAt(int index) const {
    if (index < 0 || cols_ == 0 || index >= rows_ * cols_)
        throw std::out_of_range("cell index " + std::to_string(index) + " is outside the grid");
    return cells_[static_cast<std::size_t>(index)].text;
}

void GridDescription::setTextAt(int index, std::string text) {
    if (index < 0 || cols_ == 0 || index >= rows_ * cols_)
        throw std::out_of_range("cell index " + std::to_string(index) + " is outside the grid");
    cells_[static_cast<std::size_t>(index)].text = std::move(text);
}

// Calls f on each cell of the block, row by row. The corners are sorted first, so {3, 2, 1, 0}
// covers rows 1 to 3 and columns 0 to 2.
template <typename F>
void GridDescription::forRange(const CellRange& range, F&& f) {
    const int r1 = std::min(range.row1, range.row2), r2 = std::max(range.row1, range.row2);
    const int c1 = std::min(range.col1, range.col2), c2 = std::max(range.col1, range.col2);
    // With the corners sorted, these two tests cover the whole block. They come before the loop so
    // that a block reaching outside throws with no cell changed.
    checkCell(r1, c1);
    checkCell(r2, c2);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            f(cells_[static_cast<std::size_t>(r * cols_ + c)]);
}

void GridDescription::setBack(const CellRange& range, Colour colour) {
    forRange(range, [&](Cell& c) { c.back = colour; });
}
void GridDescription::setFore(const CellRange& range, Colour colour) {
    forRange(range, [&](Cell& c) { c.fore = colour; });
}
void GridDescription::setStyle(const CellRange& range, TextStyle style) {
    forRange(range, [&](Cell& c) { c.style = style; });
}
void GridDescription::setItalic(const CellRange& range, bool italic) {
    forRange(range, [&](Cell& c) { c.italic = italic; });
}

void GridDescription::setBold(const CellRange& range, bool bold) {
    forRange(range, [&](Cell& c) { c.bold = bold; });
}
void GridDescription::paint(const CellRange& range, Colour back, Colour fore) {
    forRange(range, [&](Cell& c) {
        c.back = back;
        c.fore = fore;
    });
}

// Numbers the rows present now, starting from 1 although rows are addressed from 0. A later
// setRows leaves the headings alone, so call this again after it.
void GridDescription::numberRows() {
    rowHeadings_.clear();
    for (int r = 1; r <= rows_; ++r)
        rowHeadings_.push_back(std::to_string(r));
}

// The flag is also stored on fixed cells in the block, but isEditable ignores it there.
void GridDescription::setEditable(const CellRange& range, bool editable) {
    forRange(range, [&](Cell& c) { c.editable = editable; });
}

bool GridDescription::anyEditable() const {
    // Starts past the fixed rows and columns to agree with isEditable, which rules those cells out
    // whatever their flag.
    for (int r = fixedRows_; r < rows_; ++r)
        for (int c = fixedCols_; c < cols_; ++c)
            if (cells_[static_cast<std::size_t>(r * cols_ + c)].editable) return true;
    return false;
}

EntryCheck GridDescription::checkEntry(const CellEntry& entry) const {
    // The bounds are tested before isEditable, which reads through cell() and could throw; this
    // way an entry outside the grid is refused like one in a locked cell.
    if (entry.row < 0 || entry.row >= rows_ || entry.col < 0 || entry.col >= cols_ ||
        !isEditable(entry.row, entry.col))
        return EntryCheck::refuse("", false);
    if (!checker_) return EntryCheck::accept(entry.text);
    // The checker may redraw its grid, handing over a description that takes
    // this one's place, checker included: the call runs on a copy, so that
    // what the checker holds lives until it returns.
    const auto check = checker_.check;
    return check(entry);
}

void GridDescription::storeEntry(const CellEntry& entry, const EntryCheck& check) {
    if (!check.accepted) return;
    Cell& c = cell(entry.row, entry.col);
    // The cell decides what is stored, not the answer: a tick cell takes the mark from the entry
    // and ignores check.text, while other cells take the checker's text, which may differ from
    // what was typed.
    if (c.tick != Tick::None)
        c.tick = entry.ticked ? Tick::Ticked : Tick::Clear;
    else
        c.text = check.text;
}

EntryCheck GridDescription::enter(const CellEntry& entry) {
    EntryCheck check = checkEntry(entry);
    storeEntry(entry, check);
    return check;
}

void GridDescription::clearTexts() {
    for (Cell& c : cells_)
        c.text.clear();
}

int GridDescription::colWidth(int col) const {
    checkCol(col);
    return columns_[static_cast<std::size_t>(col)].width;
}

void GridDescription::setColWidth(int col, int twips) {
    checkCol(col);
    // Negative widths are all stored as kFitToContents, so -5 reads back as -1; 0 is kept, as it
    // hides the column.
    columns_[static_cast<std::size_t>(col)].width = twips < 0 ? kFitToContents : twips;
}

Alignment GridDescription::colAlignment(int col) const {
    checkCol(col);
    return columns_[static_cast<std::size_t>(col)].alignment;
}

void GridDescription::setColAlignment(int col, Alignment alignment) {
    checkCol(col);
    columns_[static_cast<std::size_t>(col)].alignment = alignment;
}

int GridDescription::rowHeight(int row) const {
    checkRow(row);
    return rowSettings_[static_cast<std::size_t>(row)].height;
}

void GridDescription::setRowHeight(int row, int twips) {
    checkRow(row);
    rowSettings_[static_cast<std::size_t>(row)].height = twips < 0 ? kDefaultHeight : twips;
}

bool GridDescription::mergeRow(int row) const {
    checkRow(row);
    return rowSettings_[static_cast<std::size_t>(row)].merge;
}

void GridDescription::setMergeRow(int row, bool on) {
    checkRow(row);
    rowSettings_[static_cast<std::size_t>(row)].merge = on;
}

bool GridDescription::mergeCol(int col) const {
    checkCol(col);
    return columns_[static_cast<std::size_t>(col)].merge;
}

void GridDescription::setMergeCol(int col, bool on) {
    checkCol(col);
    columns_[static_cast<std::size_t>(col)].merge = on;
}

// Strips the decoration step by step and leaves the rest to readShownNumber. "($1,234.50)" loses
// its parentheses and is noted as negative, then loses the dollar sign, and "1,234.50" gives
// -1234.5. When the text is not a number, key is left untouched.
bool sortKeyOf(const std::string& text, double& key) {
    std::string plain = text;
    bool negative = false;
    if (plain.size() >= 2 && plain.front() == '(' && plain.back() == ')') {
        plain = plain.substr(1, plain.size() - 2);
        negative = true;
    }
    // Comes after the parentheses are removed, so that "(5%)" is left as "5".
    if (!plain.empty() && plain.back() == '%') plain.pop_back();
    std::size_t dollar = plain.find('$');
    // The dollar sign is removed only if nothing but signs and blanks stand before it: "-$5"
    // becomes "-5", while "5$" stays as it is.
    if (dollar != std::string::npos && plain.find_first_not_of("-+ ") == dollar) plain.erase(dollar, 1);
    std::optional<double> value = fmt::readShownNumber(plain);
    if (!value) return false;
    key = negative ? -*value : *value;
    return true;
}

// Sorts a list of row offsets by keys read once beforehand, then moves the rows to match. An empty
// range (first after last) does nothing. Row heights and merge flags travel with their rows; spans
// and row headings stay where they are.
void GridDescription::sortRows(int firstRow, int lastRow, int column, SortOrder order) {
    if (firstRow > lastRow) return;
    checkCell(firstRow, column);
    checkCell(lastRow, column);
    const int n = lastRow - firstRow + 1;
    struct Key {
        bool numeric;
        double value;
    };
    std::vector<Key> keys(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Key& k = keys[static_cast<std::size_t>(i)];
        k.numeric = sortKeyOf(text(firstRow + i, column), k.value);
    }
    std::vector<int> order_(static_cast<std::size_t>(n));
    // After the sort, order_[i] is the old offset of the row that ends up at place i. The texts
    // "3", "", "1", "2" give 2, 3, 0, 1 when ascending and 0, 3, 2, 1 when descending.
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const Key& ka = keys[static_cast<std::size_t>(a)];
        const Key& kb = keys[static_cast<std::size_t>(b)];
        if (ka.numeric != kb.numeric) return ka.numeric;
        // Two texts without a number count as equal, so the stable sort leaves them in their old
        // order.
        if (!ka.numeric) return false;
        // Descending swaps the comparison instead of reversing the result, which would also turn
        // round rows with equal keys.
        return order == SortOrder::Ascending ? ka.value < kb.value : ka.value > kb.value;
    });
    // The rows pass through a buffer, because writing them straight into place would overwrite
    // rows still waiting to be moved.
    std::vector<Cell> moved(static_cast<std::size_t>(n) * static_cast<std::size_t>(cols_));
    std::vector<Row> movedRows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int from = firstRow + order_[static_cast<std::size_t>(i)];
        for (int c = 0; c < cols_; ++c)
            moved[static_cast<std::size_t>(i * cols_ + c)] =
                std::move(cells_[static_cast<std::size_t>(from * cols_ + c)]);
        movedRows[static_cast<std::size_t>(i)] = rowSettings_[static_cast<std::size_t>(from)];
    }
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < cols_; ++c)
            cells_[static_cast<std::size_t>((firstRow + i) * cols_ + c)] =
                std::move(moved[static_cast<std::size_t>(i * cols_ + c)]);
        rowSettings_[static_cast<std::size_t>(firstRow + i)] = movedRows[static_cast<std::size_t>(i)];
    }
}

std::vector<Span> mergedSpans(const GridDescription& grid) {
    std::vector<Span> spans;
    const int rows = grid.rows(), cols = grid.cols();
    // One mark per cell, set by the grid's own spans and by the row runs, so that later runs keep
    // off those cells.
    std::vector<char> taken(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0);
    for (const Span& s : grid.spans()) {
        if (s.row < 0 || s.col < 0 || s.rows < 1 || s.cols < 1 || s.row + s.rows > rows ||
            s.col + s.cols > cols)
            continue;
        spans.push_back(s);
        for (int r = s.row; r < s.row + s.rows; ++r)
            for (int c = s.col; c < s.col + s.cols; ++c)
                taken[static_cast<std::size_t>(r * cols + c)] = 1;
    }
    if (!grid.mergingOn()) return spans;
    auto visibleCol = [&](int c) { return grid.colWidth(c) != 0; };
    auto visibleRow = [&](int r) { return grid.rowHeight(r) != 0; };
    // Same side of the fixed boundary.
    auto sameColBlock = [&](int a, int b) { return (a < grid.fixedCols()) == (b < grid.fixedCols()); };
    auto sameRowBlock = [&](int a, int b) { return (a < grid.fixedRows()) == (b < grid.fixedRows()); };

    for (int r = 0; r < rows; ++r) {
        if (!grid.mergeRow(r) || !visibleRow(r)) continue;
        auto free = [&](int c) { return !taken[static_cast<std::size_t>(r * cols + c)]; };
        int c = 0;
        while (c < cols) {
            // Extends the run while the next cell matches the first. A taken or hidden start cell
            // stops it at length 1, which is not recorded. The texts "A", "A", "B" give one span
            // over columns 0 and 1, then go on at column 2. Empty texts are equal too and merge.
            int end = c + 1;
            while (end < cols && free(c) && free(end) && visibleCol(c) && visibleCol(end) &&
                   sameColBlock(c, end) && grid.text(r, end) == grid.text(r, c))
                ++end;
            if (end - c >= 2) {
                spans.push_back({r, c, 1, end - c});
                for (int k = c; k < end; ++k)
                    taken[static_cast<std::size_t>(r * cols + k)] = 1;
            }
            c = end;
        }
    }
    // Runs after the rows, so where both could merge a cell, the row run wins.
    for (int c = 0; c < cols; ++c) {
        if (!grid.mergeCol(c) || !visibleCol(c)) continue;
        int r = 0;
        while (r < rows) {
            if (taken[static_cast<std::size_t>(r * cols + c)] || !visibleRow(r)) {
                ++r;
                continue;
            }
            int end = r + 1;
            while (end < rows && !taken[static_cast<std::size_t>(end * cols + c)] && visibleRow(end) &&
                   sameRowBlock(r, end) && grid.text(end, c) == grid.text(r, c))
                ++end;
            // No marks are needed here: r moves on past the run, and the other columns never look
            // at these cells.
            if (end - r >= 2) spans.push_back({r, c, end - r, 1});
            r = end;
        }
    }
    return spans;
}

namespace {
// Each character is replaced singly, so a "\r\n" pair becomes two blanks.
std::string clipCell(const std::string& text) {
    std::string s = text;
    std::replace_if(
        s.begin(), s.end(), [](char ch) { return ch == '\t' || ch == '\n' || ch == '\r'; }, ' ');
    return s;
}
}  // namespace

// Hidden rows and columns are copied as well, and each cell of a merged block gives its own text.
// A 2 x 2 block of a, b, c, d gives "a\tb\nc\td\n", the last row ended like the others. A range
// outside the grid throws from text().
std::string clipText(const GridDescription& grid, const CellRange& range) {
    const int r1 = std::min(range.row1, range.row2), r2 = std::max(range.row1, range.row2);
    const int c1 = std::min(range.col1, range.col2), c2 = std::max(range.col1, range.col2);
    std::string out;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            if (c > c1) out.push_back('\t');
            out += clipCell(grid.text(r, c));
        }
        out.push_back('\n');
    }
    return out;
}

std::string clipText(const GridDescription& grid) {
    // Without this test an empty grid would ask for a corner at -1, and reading that cell would
    // throw.
    if (grid.rows() == 0 || grid.cols() == 0) return {};
    return clipText(grid, {0, 0, grid.rows() - 1, grid.cols() - 1});
}

}  // namespace zb::grid
