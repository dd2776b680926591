// A workbook: its sheets, their formats and defined names, recalculation, and
// every change a window or a live link makes to cells. It is the one door
// through which cells change: each change checks the bounds and the sheet's
// protection, marks the workbook changed, and is either done whole or
// refused with a Status that says why (then nothing changed).
//
// Values of formulas are brought up to date by recalc(), which the callers
// run after their changes (a window after each edit, a link refresh after all
// of its links): formulas are evaluated in the order of their dependencies;
// the formulas of a cycle give #REF!. Only the formulas that read a changed
// cell, directly or through other formulas, are evaluated again (and those
// that call NOW, TODAY or RAND); after larger changes, every formula. The
// graph of what each formula reads is kept between recalculations and
// updated with the cells an entry changed, so that an entry costs what its
// readers cost, not what the workbook holds.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/sheet/cell_format.h"
#include "common/sheet/dependency_graph.h"
#include "common/sheet/formula_eval.h"
#include "common/sheet/formula_rewrite.h"
#include "common/sheet/sheet.h"
#include "common/sheet/status.h"

namespace zb::sheet {

// What EditClear clears: 1 everything, 2 formats, 3 contents.
enum class ClearKind : int { All = 1, Formats = 2, Contents = 3 };
// How inserted or deleted cells move the others: 1 shifting cells right
// (or left), 2 down (or up), 3 whole rows, 4 whole columns.
enum class ShiftKind : int { Horizontal = 1, Vertical = 2, Rows = 3, Columns = 4 };

// Cells copied out of a sheet, with where they came from (so that a paste
// moves the relative references of their formulas).
struct CopiedCells {
    int rows = 0;
    int cols = 0;
    CellPos origin;
    std::vector<Cell> cells;  // row by row
    std::string text;         // the clipboard text of the same cells
};

struct DefinedName {
    std::string name;      // as written
    std::string refersTo;  // a formula without "=", e.g. "Sheet1!$A$1:$B$3"
    int sheet = -1;        // the sheet the name belongs to alone; -1 for the workbook's names
};

class Workbook : public FormulaContext {
public:
    // A workbook of one empty sheet "Sheet1".
    Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    Workbook(Workbook&&) = default;
    Workbook& operator=(Workbook&&) = default;

    // --- sheets
    int NumSheets() const { return static_cast<int>(sheets_.size()); }
    Sheet& sheet(int index) { return *sheets_.at(static_cast<std::size_t>(index)); }
    const Sheet& sheet(int index) const { return *sheets_.at(static_cast<std::size_t>(index)); }
    int activeSheetIndex() const { return active_; }
    Sheet& activeSheet() { return sheet(active_); }
    const Sheet& activeSheet() const { return sheet(active_); }
    void setActiveSheet(int index);
    // Inserts `count` empty sheets before sheet `at` (NumSheets() appends),
    // named "Sheet<n>" with the first numbers not in use.
    Status insertSheets(int at, int count);
    // Deletes sheets first .. first + count - 1; refused when none would remain.
    // References to them become #REF!.
    Status deleteSheets(int first, int count);
    // Names must be 1 to 31 characters, none of : \ / ? * [ ] or a control character, and not
    // another sheet's name (in any case). References follow the new name.
    Status renameSheet(int index, const std::string& name);
    // Appends a sheet of that name (readers of files); a clashing or empty
    // name gets the next free "Sheet<n>". Returns its index.
    int appendSheet(const std::string& name);

    // --- formats
    FormatTable& formats() { return formats_; }
    const FormatTable& formats() const { return formats_; }
    const CellFormat& cellFormat(int sheet, int row, int col) const;
    // The font of cells without one of their own (size in twentieths of a
    // point); setting it changes those cells' font and marks the workbook
    // changed.
    const std::string& defaultFontName() const { return formats_.at(0).fontName; }
    int defaultFontSize() const { return formats_.at(0).fontSize; }
    void setDefaultFont(const std::string& name, int size) {
        formats_.setDefaultFont(name, size);
        changed_ = true;
    }
    std::string cellText(int sheet, int row, int col) const;  // the text shown

    // --- defined names
    // Names are letters, digits, "_" and "." starting with a letter or "_",
    // and not a cell address; the same name in any case is one name. A name
    // of the workbook, or with `sheet` one that belongs to that sheet alone
    // (its formulas read it before the workbook's of the same name).
    Status defineName(const std::string& name, const std::string& refersTo, int sheet = -1);
    void removeName(const std::string& name);
    // The workbook's names; the sheets' own names are sheetNames().
    std::vector<DefinedName> names() const;
    std::vector<DefinedName> sheetNames() const;

    // --- cell changes
    // A typed entry: "" clears the contents, "=..." a formula (refused when
    // it cannot be read), a number ("1,234.5"; "12%" takes the percent style),
    // TRUE or FALSE, an error text, or else a text.
    Status enterText(int sheet, int row, int col, std::string_view text);
    // An entry the cell shows as it is written, for text copied from a table
    // that is to read the same: the typed entry where the cell then shows the
    // text (spaces around it aside); a number written with thousands
    // separators or decimals that General drops ("1,000", "2.50") in the
    // number format of its form; anything else, a "+20" or a "=..." among
    // them, the text it is. A number format an earlier entry left goes.
    Status enterShown(int sheet, int row, int col, std::string_view text);
    Status setNumber(int sheet, int row, int col, double value);
    Status setText(int sheet, int row, int col, std::string text);
    Status setFormula(int sheet, int row, int col, std::string_view formula);  // without "="
    // Stores a formula read from a file with its cached result, unchecked.
    void putFormula(int sheet, int row, int col, std::string formula, Value cached);
    // Makes the formula read from a file at the block's first cell an array
    // formula over the block (Cell::arrayRows); nothing when that cell holds
    // no formula.
    void markArrayFormula(int sheet, const CellRange& block);
    void putValue(int sheet, int row, int col, Value value);
    void putFormat(int sheet, int row, int col, std::uint32_t format);
    // EditClear over a block.
    Status clear(int sheet, const CellRange& range, ClearKind kind);
    // Changes the format of every cell of a block (style tools, font box...).
    Status applyFormat(int sheet, const CellRange& range, const std::function<void(CellFormat&)>& change);

    // --- moving cells
    // EditInsert and delete over a block: whole rows or columns of the block,
    // or the block's cells shifted; references follow the cells that move.
    // Refused when stored cells would be pushed off the sheet.
    Status insertCells(int sheet, const CellRange& range, ShiftKind shift);
    Status deleteCells(int sheet, const CellRange& range, ShiftKind shift);
    // EditCopyDown and EditCopyRight: the block's first row (column) copied
    // over the rest of the block, relative references moved.
    Status copyDown(int sheet, const CellRange& range);
    Status copyRight(int sheet, const CellRange& range);
    // Sorts the rows of a block on up to three keys: key k is the k-th column
    // of the block, its sign the direction (positive ascending), 0 none.
    // Numbers come before texts (any case), then logicals and errors; empty
    // cells come last either way. Rows that compare equal keep their order.
    Status sortRows(int sheet, const CellRange& range, int key1, int key2, int key3);

    // --- clipboard
    // The block as tab-separated text, one line per row, as shown.
    std::string clipText(int sheet, const CellRange& range) const;
    CopiedCells copyCells(int sheet, const CellRange& range) const;
    // Pastes cells copied here at `at` (formulas moved by the distance).
    Status pasteCells(int sheet, CellPos at, const CopiedCells& cells);
    // Pastes text from elsewhere: tab-separated fields and lines as typed
    // entries, or with PasteAs::Shown as cells that show each field as it is
    // written (see enterShown).
    enum class PasteAs { Typed, Shown };
    Status pasteText(int sheet, CellPos at, std::string_view text, PasteAs as = PasteAs::Typed);

    // --- recalculation and state
    void recalc();
    // A cell of a circle of formulas that read each other, found by the last
    // recalculation ("Sheet1!A20"; the first such cell by sheet, row and
    // column); empty when there is none. The circle's cells show #REF!.
    const std::string& circularReference() const { return circularReference_; }
    bool changed() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }
    int ViewScale = 100;  // percent
    // How the workbook's window shows its sheets (Tools > Options).
    bool ShowGridlines = true;
    bool ShowHeadings = true;  // the row numbers and column letters
    // The workbook counts its day numbers in the 1904 date system (day 0 is
    // 1904-01-01), as its file said; formulas compute and saves write dates
    // in it.
    bool dates1904 = false;
    // Formulas compare texts with regard to case ("a" = "A" is FALSE), as an
    // OpenDocument file says unless it says otherwise; an .xlsx never does.
    bool textsCaseSensitive = false;
    // What the file the workbook was read from holds that a save does not
    // write ("charts", "external links", ...), for the window to
    // say before a save would drop it; empty when nothing would be lost.
    std::vector<std::string> partsNotWritten;

    // --- FormulaContext
    int sheetIndex(std::string_view name) const override;
    Value cellValue(int sheet, int row, int col) const override;
    void visitRange(int sheet, const CellRange& range,
                    const std::function<void(int row, int col, const Value&)>& visit) const override;
    NameDefinition definedName(std::string_view upperName, int homeSheet) const override;
    std::optional<Value> columnSum(int sheet, int col, int row1, int row2) const override;
    bool date1904() const override { return dates1904; }
    bool caseSensitive() const override { return textsCaseSensitive; }
    std::pair<int, int> usedExtent() const override;

private:
    Status checkEditable(int sheet, const CellRange& range) const;
    Status checkSheet(int sheet) const;
    // Rewrites the references of every formula and name by `map`; with
    // `namedSheetsOnly`, a map that changes only references naming a sheet
    // (those of formulas on the sheets it deletes aside), so that formulas
    // naming none are passed over.
    void rewriteAll(const std::function<std::optional<FormulaRef>(const FormulaRef&, int formulaSheet)>& map,
                    bool namedSheetsOnly = false);
    void compile(Cell& cell) const;
    void rebuildGraph(const std::vector<char>& sheetChanged);
    Status moveCells(int sheet, const CellShift& shift);
    std::string freeSheetName() const;
    void forgetRunningSums(int sheet, int row, int col);

    std::vector<std::unique_ptr<Sheet>> sheets_;
    int active_ = 0;
    FormatTable formats_;
    struct NameEntry {
        DefinedName name;
        std::shared_ptr<const Expr> compiled;
    };
    std::map<std::string, NameEntry> names_;  // by upper-case name
    bool changed_ = false;
    std::string circularReference_;
    // Recalculation by dependencies: a change the sheets do not list (sheets
    // inserted or deleted, names, references rewritten) makes the next
    // recalculation evaluate every formula.
    bool everythingChanged_ = true;
    // Every formula and what it reads, kept between recalculations.
    DependencyGraph graph_;
    // Running sums of a column from a row down, (sheet, column, first row),
    // kept while a recalculation evaluates formulas.
    struct RunningSum {
        int lastRow = 0;             // summed down to here
        std::vector<double> totals;  // from the first row to each row
        int errorRow = 0;            // the first row holding an error, 0 none
        ErrorCode error = ErrorCode::Value;
    };
    bool recalculating_ = false;
    mutable std::map<std::tuple<int, int, int>, RunningSum> runningSums_;
};

// What a cell whose result was kept from its file (Cell::resultKept) tells
// the user, in its tip and in the Options.
constexpr std::string_view kKeptResultNote =
    "Cells in brown show the result stored in their file: their formula is an array formula, or calls a "
    "function or holds a reference (across a range of sheets, an intersection or a union) this "
    "spreadsheet does not compute, and a save writes the formula and that result back unchanged.";

// The most characters a sheet's name has, as in .xlsx files.
inline constexpr std::size_t kLongestSheetName = 31;

// Whether `name` may name a sheet (1..31 characters, none of : \ / ? * [ ] or a control
// character).
bool validSheetName(const std::string& name);

}  // namespace zb::sheet
