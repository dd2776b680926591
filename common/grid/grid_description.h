// A grid as the tables describe it: cells with texts and colours, fixed
// header rows and columns, column widths in twips, merging of equal
// neighbours, hidden rows, an in-cell bar. Plain C++: every results table,
// the multi-sim grid and the later grids build one of these, tests read it
// cell by cell, and the Qt layer (common/grid/qt) shows, prints and exports
// it as it stands.
//
// Addressing: rows and columns count from 0; a cell is also reached by its
// flat index cols() x row + col, the index the tables use for their text
// arrays. A cell or range outside the grid is a programming error and throws
// std::out_of_range.
//
// Colours are Windows colour values (red in the low byte, then green, then
// blue). A back or text colour of 0 is "the grid's own": fixed cells then show
// light grey with black text, the other cells white with black text.
//
// The edit path: a cell marked editable takes what the user types (or
// chooses from the cell's list, or ticks) as an entry; the grid's checker,
// which the window points into its logic, accepts the entry (with the text
// the cell then shows) or refuses it with a message, and a refused entry
// leaves the cell as it was. Fixed cells are never editable.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zb::grid {

using Colour = std::uint32_t;

namespace colours {
inline constexpr Colour kNone = 0;  // the grid's own colour (black as a text colour)
inline constexpr Colour kBlack = 0;
inline constexpr Colour kRed = 255;
inline constexpr Colour kGreen = 65280;
inline constexpr Colour kYellow = 65535;
inline constexpr Colour kBlue = 16711680;
inline constexpr Colour kWhite = 16777215;
inline constexpr Colour kLightGrey = 12632256;  // red, green and blue 192
}  // namespace colours

// Column alignment codes as the tables give them.
enum class Alignment : std::uint8_t {
    LeftTop = 0,
    LeftCentre = 1,
    LeftBottom = 2,
    CentreTop = 3,
    CentreCentre = 4,
    CentreBottom = 5,
    RightTop = 6,
    RightCentre = 7,
    RightBottom = 8,
    General = 9,  // numbers to the right, other text to the left
};

// How a cell's text is drawn.
enum class TextStyle : std::uint8_t { Flat = 0, Raised = 1, Inset = 2, RaisedLight = 3, InsetLight = 4 };

// A cell that shows a tick box, and its mark.
enum class Tick : std::uint8_t { None = 0, Clear = 1, Ticked = 2 };

struct Cell {
    std::string text;
    Colour back = colours::kNone;
    Colour fore = colours::kNone;
    TextStyle style = TextStyle::Flat;
    bool italic = false;
    bool bold = false;
    int barPercent = -1;  // 0..100: an in-cell bar filled that far; -1 none
    std::string tip;      // the cell's tooltip; "" gives its text
    // --- editing
    bool editable = false;             // the user may type here (or tick, or choose)
    Tick tick = Tick::None;            // a tick box instead of typing
    std::vector<std::string> choices;  // the texts to choose from instead of typing; none: typed

    bool operator==(const Cell&) const = default;
};

// What the user entered in an editable cell: the text typed or chosen, or,
// in a tick cell, the mark set.
struct CellEntry {
    int row = 0;
    int col = 0;
    std::string text;
    bool ticked = false;
};

// The logic's answer to an entry.
struct EntryCheck {
    bool accepted = true;
    std::string text;     // accepted: what the cell shows (the entry as the logic keeps it)
    std::string message;  // refused: what the user is told; "" nothing
    bool reopen = true;   // refused: the cell is edited again

    static EntryCheck accept(std::string text) { return {true, std::move(text), {}, true}; }
    static EntryCheck refuse(std::string message, bool reopen = true) {
        return {false, {}, std::move(message), reopen};
    }
};

// The path an entry takes into the window's logic. Two grids compare equal
// whatever their checkers: a checker is not part of what a grid shows.
struct EntryChecker {
    std::function<EntryCheck(const CellEntry&)> check;
    explicit operator bool() const { return static_cast<bool>(check); }
    bool operator==(const EntryChecker&) const { return true; }
};

// A block of cells, corners included, in either order.
struct CellRange {
    int row1 = 0;
    int col1 = 0;
    int row2 = 0;
    int col2 = 0;
};

// One rectangle of merged cells.
struct Span {
    int row = 0;
    int col = 0;
    int rows = 1;
    int cols = 1;

    bool operator==(const Span&) const = default;
};

enum class SortOrder : std::uint8_t { Ascending, Descending };

class GridDescription {
public:
    static constexpr int kFitToContents = -1;  // a column width: as wide as its texts
    static constexpr int kDefaultHeight = -1;  // a row height: the grid's own

    GridDescription(int rows = 1, int cols = 1);

    // --- shape
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Changing the row or column count keeps every cell that stays inside the
    // grid; new cells are empty, new rows and columns have default settings.
    void setRows(int rows);
    void setCols(int cols);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);
    bool isFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }

    // --- cells
    const Cell& cell(int row, int col) const;
    Cell& cell(int row, int col);
    const std::string& text(int row, int col) const { return cell(row, col).text; }
    void setText(int row, int col, std::string text);
    // The flat index of a cell and the text array the tables address by it.
    int cellIndex(int row, int col) const { return cols_ * row + col; }
    const std::string& textAt(int index) const;
    void setTextAt(int index, std::string text);

    // Colours and styles of a block of cells (the tables' selections).
    void setBack(const CellRange& range, Colour colour);
    void setFore(const CellRange& range, Colour colour);
    void setStyle(const CellRange& range, TextStyle style);
    void setItalic(const CellRange& range, bool italic);
    void setBold(const CellRange& range, bool bold);
    // Back and text colour together, the commonest paint of a table.
    void paint(const CellRange& range, Colour back, Colour fore);
    // Every text emptied; colours, styles and settings stay.
    void clearTexts();

    // --- columns and rows
    int colWidth(int col) const;  // twips; kFitToContents; 0 hides the column
    void setColWidth(int col, int twips);
    Alignment colAlignment(int col) const;
    void setColAlignment(int col, Alignment alignment);
    int rowHeight(int row) const;  // twips; kDefaultHeight; 0 hides the row
    void setRowHeight(int row, int twips);

    // --- merging of equal neighbours
    bool mergingOn() const { return mergingOn_; }
    void setMergingOn(bool on) { mergingOn_ = on; }
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool on);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool on);
    // Rectangles merged whatever their texts (a heading over its columns),
    // hidden rows and columns inside them included; merging need not be on.
    const std::vector<Span>& spans() const { return spans_; }
    void addSpan(const Span& span) { spans_.push_back(span); }

    // --- how the grid is shown
    // Twips per pixel of the screen the widths were worked out for.
    int twipsPerPixel() const { return twipsPerPixel_; }
    void setTwipsPerPixel(int t) { twipsPerPixel_ = t > 0 ? t : 15; }
    // The first scrolling row to bring into view when the grid is shown; -1
    // leaves the view where it is.
    int topRow() const { return topRow_; }
    void setTopRow(int row) { topRow_ = row; }
    // Cells are picked a column at a time (the grid unlocked for copying).
    bool selectByColumn() const { return selectByColumn_; }
    void setSelectByColumn(bool on) { selectByColumn_ = on; }

    // The columns without a width of their own (kFitToContents) share the
    // view's width that the others leave, instead of fitting their texts;
    // so do the rows without a height of their own with its height.
    bool fillWidth() const { return fillWidth_; }
    void setFillWidth(bool on) { fillWidth_ = on; }
    bool fillHeight() const { return fillHeight_; }
    void setFillHeight(bool on) { fillHeight_ = on; }

    // Cells without a back colour of their own show the view's background
    // (its palette's base) instead of white, as the set-up pages' grids do.
    bool viewBackground() const { return viewBackground_; }
    void setViewBackground(bool on) { viewBackground_ = on; }

    // --- headings beside the grid, as the editing windows show them (their
    //     view draws them as header sections; printing and copying leave
    //     them out). None: no header on that side.
    const std::vector<std::string>& colHeadings() const { return colHeadings_; }
    void setColHeadings(std::vector<std::string> headings) { colHeadings_ = std::move(headings); }
    const std::vector<std::string>& rowHeadings() const { return rowHeadings_; }
    void setRowHeadings(std::vector<std::string> headings) { rowHeadings_ = std::move(headings); }
    // The row headings "1", "2", ... for every row.
    void numberRows();

    // --- the edit path
    // Marks a block of cells editable or not (fixed cells never are).
    void setEditable(const CellRange& range, bool editable);
    bool isEditable(int row, int col) const { return !isFixed(row, col) && cell(row, col).editable; }
    bool anyEditable() const;
    // Where entries go; without a checker an entry is taken as typed.
    void setChecker(std::function<EntryCheck(const CellEntry&)> check) { checker_.check = std::move(check); }
    bool hasChecker() const { return static_cast<bool>(checker_); }
    const std::function<EntryCheck(const CellEntry&)>& checker() const { return checker_.check; }
    // The checker's answer to an entry, nothing changed: a cell that is not
    // editable (or outside the grid) refuses with no message and is not
    // edited again.
    EntryCheck checkEntry(const CellEntry& entry) const;
    // Stores an accepted entry: the checked text, or the tick.
    void storeEntry(const CellEntry& entry, const EntryCheck& check);
    // Both: the answer, and the entry stored when accepted.
    EntryCheck enter(const CellEntry& entry);

    // Moves whole rows first..last (texts, colours and styles) so that the
    // numbers in `column` run in the order asked. A text that does not read as
    // a number ("", "High") sorts after every number in either order; equal
    // keys keep their order.
    void sortRows(int firstRow, int lastRow, int column, SortOrder order);

    bool operator==(const GridDescription&) const = default;

private:
    struct Column {
        int width = kFitToContents;
        Alignment alignment = Alignment::General;
        bool merge = false;
        bool operator==(const Column&) const = default;
    };
    struct Row {
        int height = kDefaultHeight;
        bool merge = false;
        bool operator==(const Row&) const = default;
    };

    void checkRow(int row) const;
    void checkCol(int col) const;
    void checkCell(int row, int col) const;
    template <typename F>
    void forRange(const CellRange& range, F&& f);

    int rows_;
    int cols_;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    std::vector<Cell> cells_;  // row by row
    std::vector<Column> columns_;
    std::vector<Row> rowSettings_;
    bool mergingOn_ = false;
    int twipsPerPixel_ = 15;
    int topRow_ = -1;
    bool selectByColumn_ = false;
    bool fillWidth_ = false;
    bool fillHeight_ = false;
    bool viewBackground_ = false;
    std::vector<Span> spans_;
    std::vector<std::string> colHeadings_;
    std::vector<std::string> rowHeadings_;
    EntryChecker checker_;
};

// The key a cell's text sorts by: the number it shows, read through
// thousands separators, a leading currency sign and a trailing percent sign
// ("$1,234.50" 1234.5, "-12.5%" -12.5, "1.0000e9"); nothing for other texts.
bool sortKeyOf(const std::string& text, double& key);

// The merged rectangles of a grid: its own spans (those that lie inside the
// grid); then, with merging on, in each row marked for merging, runs of two
// or more neighbouring cells with equal texts; then, in each column marked
// for merging, runs of equal texts among the cells no span or row run has
// taken. Runs never cross from the fixed rows into the scrolling ones or from
// the fixed columns into the scrolling ones, and never take in a hidden row
// or column.
std::vector<Span> mergedSpans(const GridDescription& grid);

// The texts of a block as a spreadsheet takes them from the clipboard: the
// cells of a row separated by tabs, rows ended by a line break; tabs and line
// breaks inside a text become blanks.
std::string clipText(const GridDescription& grid, const CellRange& range);
std::string clipText(const GridDescription& grid);  // the whole grid

}  // namespace zb::grid
