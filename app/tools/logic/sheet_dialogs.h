// What the spreadsheet window's dialogs decide, as plain functions on the
// workbook: finding and replacing cell texts, the Go To target, the sort
// keys of the Sort dialog, the sizes of the row-height and column-width
// dialogs, the shift of the Insert and Delete cells dialogs, and the
// changes the Format Cells dialog makes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/sheet/cell_address.h"
#include "common/sheet/cell_format.h"
#include "common/sheet/status.h"
#include "common/sheet/workbook.h"

namespace zb::tools {

using namespace zb::sheet;  // the workbooks the spreadsheet window works on

// ---------------------------------------------------------------- Find and Replace

struct FindOptions {
    std::string what;
    bool matchCase = false;
    bool wholeCell = false;   // the whole text must match, else a part of it
    bool byColumns = false;   // the search goes down each column, else along each row
    bool inFormulas = false;  // the entered formulas ("=A1+1"), else the shown texts
};

// The text Find reads of a cell: its formula with "=", or its shown text.
std::string findText(const Workbook& book, int sheet, int row, int col, bool inFormulas);

// The next cell after `after` whose text matches, going round the searched
// block (the selection when it is more than one cell, else the sheet's used
// cells); `after` itself is looked at last. Nothing when no cell matches or
// `what` is empty.
std::optional<CellPos> findNext(const Workbook& book, int sheet, CellPos after, const FindOptions& options,
                                std::optional<CellRange> within = std::nullopt);

// A text with the matches of `options.what` replaced by `with`: every
// match, or the whole text under wholeCell. Nothing when nothing matched.
std::optional<std::string> replacedText(std::string_view text, const FindOptions& options, std::string_view with);

// Replace on one cell: its text replaced and entered again as typed (a
// formula stays a formula; looking in the shown texts a formula's cell is
// left alone). False, and the cell unchanged, when it holds no
// match; a refusal of the entry (a locked cell, a formula that no longer
// reads) is returned.
Status replaceInCell(Workbook& book, int sheet, CellPos at, const FindOptions& options, std::string_view with,
                     bool* replaced = nullptr);

// Replace All over the searched block; the count of cells changed. A cell
// whose new text is refused stays as it was, and the first refusal is kept
// in `refused`.
int replaceAll(Workbook& book, int sheet, const FindOptions& options, std::string_view with,
               std::optional<CellRange> within = std::nullopt, std::string* refused = nullptr);

// ---------------------------------------------------------------- Paste Special

// What Paste Special pastes of cells copied here: everything, the contents
// (formulas moved as Paste moves them) under the target's formats, the
// values only (formulas' results as constants) under the target's formats,
// or the formats only under the target's contents.
enum class PasteWhat : int { All = 0, Formulas = 1, Values = 2, Formats = 3 };
// The cells to paste at `at` (with the workbook's pasteCells) for that choice.
CopiedCells pasteSpecialCells(const Workbook& book, int sheet, CellPos at, const CopiedCells& from, PasteWhat what);

// ---------------------------------------------------------------- Go To

struct GoToTarget {
    int sheet = 0;
    CellRange range;
};
inline constexpr const char* kReferenceNotValid = "Reference is not valid.";
// "B4", "A1:C3", "Sheet2!B4" or a defined name; nothing for anything else.
std::optional<GoToTarget> goToTarget(const Workbook& book, int activeSheet, std::string_view text);

// ---------------------------------------------------------------- Sort

// A key of the Sort dialog: a column of the sorted block by its letters
// ("" no key), ascending or descending. The key sortRows takes: the
// column's place in the block, signed by the direction; 0 for no key;
// nothing when the column lies outside the block.
std::optional<int> sortKey(const CellRange& block, std::string_view columnLetters, bool ascending);

// ---------------------------------------------------------------- heights, widths, shifts

// A column width in characters (0 to 255) or a row height in points (0 to
// 409) as typed; nothing when it is no number in range.
inline constexpr double kMaxColumnWidth = 255;
inline constexpr double kMaxRowHeight = 409;
std::optional<double> measureFromText(std::string_view text, double maximum);
std::string measureMessage(double maximum);  // "Enter a number from 0 to 255."

// The Insert and Delete dialogs' choice (0 shift cells right/left, 1 down/up,
// 2 entire rows, 3 entire columns) as the workbook's shift.
ShiftKind shiftOfChoice(int choice);

// ---------------------------------------------------------------- Options

// Tools > Options: the settings the workbook's window has (gridlines, row and
// column headings, zoom), as the dialog shows them and as it gives them back.
struct ViewOptions {
    bool gridlines = true;
    bool headings = true;
    std::string zoom = "100";  // percent, as typed
};
ViewOptions viewOptionsOf(const Workbook& book);
// Takes the dialog's answer; a zoom the zoom box would refuse gives the
// zoom box's message and 100, the other settings being taken all the same.
std::string applyViewOptions(Workbook& book, const ViewOptions& options);

// ---------------------------------------------------------------- Format Cells

// What the Format Cells dialog changes: only the parts the user touched, so
// that a block of differently formatted cells keeps the rest of each cell's
// format.
struct FormatChange {
    std::optional<std::string> numberFormat;
    std::optional<HAlign> hAlign;
    std::optional<std::string> fontName;
    std::optional<int> fontSize;  // twentieths of a point
    std::optional<bool> bold, italic, underline;
    std::optional<BorderStyle> borders[4];  // left, top, right, bottom
    bool outline = false;                   // the block's outline only, not every cell's own sides
    std::optional<std::optional<std::uint32_t>> fill;  // a colour, or no fill
    std::optional<bool> locked;
    bool empty() const;
};
// Every part the change holds, applied to one format (outline or not).
void applyChange(CellFormat& format, const FormatChange& change);
// The change over a block as blocks and their changes, in order: the whole
// block, then under an outline each edge row or column with its side.
std::vector<std::pair<CellRange, FormatChange>> formatSteps(const FormatChange& change, const CellRange& block);

}  // namespace zb::tools
