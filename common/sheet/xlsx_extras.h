// What an .xlsx file holds that the import interfaces of liborcus do not
// pass on, read from the file's parts by us: underlined fonts, cell formats
// centred across the selection, sheet protection, page breaks, zoom and the
// sheets' default row height and column width, texts written inline in
// cells, ISO dates, the shared strings whole, the 1904 date system, the
// cells' notes and links; and the file with its relationships' targets made relative, which
// the cell import needs to find the sheets of files that name them from the
// package's root ("/xl/worksheets/sheet1.xml").
//
// The repeated rows of .ods files, and the values, texts and array formulas
// of their cells the cell import leaves out, are read here too.
//
// Reading never fails: parts that are missing or cannot be parsed give
// nothing, and the workbook is then read without what they held.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/sheet/cell_address.h"
#include "common/sheet/cell_value.h"
#include "common/sheet/ods_number_styles.h"

namespace zb::sheet {

// Parts of a file a save does not write, as the question before a save
// names them, where both file types hold them.
inline constexpr const char* kRichText =
    "rich text (parts of a cell's text in a font or colour of their own)";
inline constexpr const char* kSparklines = "sparklines";
inline constexpr const char* kHiddenSheets = "hidden sheets (a save shows them)";

struct XlsxExtras {
    std::set<std::size_t> underlinedFonts;  // by place in the file's font list
    std::set<std::size_t> acrossFormats;    // by place in the file's cell formats
    struct SheetExtras {
        std::string name;          // as the workbook names the sheet
        std::string part;          // the sheet's part, "xl/worksheets/sheet1.xml"
        bool partMissing = false;  // the file holds no such part
        bool hidden = false;       // the workbook hides the sheet (state="hidden", "veryHidden")
        // What the sheet holds that a save does not write, as a user names
        // it ("conditional formats", "data validations", "tables",
        // "autofilters").
        std::set<std::string> notWritten;
        // Rows (from 1) and blocks of columns (first, last) marked hidden,
        // "1" or "true" (as LibreOffice writes it, which the import leaves out).
        std::vector<int> hiddenRows;
        std::vector<std::pair<int, int>> hiddenColumns;
        bool rowsPastLast = false;     // cells in rows past the last row a sheet holds here
        bool columnsPastLast = false;  // cells in columns past the last column
        bool protectedSheet = false;
        std::set<int> rowBreaks;                 // rows (from 1) at which a page starts
        std::set<int> columnBreaks;              // columns (from 1) at which a page starts
        int zoom = 0;                            // percent; 0 when the file gives none
        bool gridlines = true;                   // shown on the screen
        std::optional<double> defaultRowHeight;  // points
        // In the file's units of column widths (with the cell margins): the
        // sheet's default width, or the width of the columns that run to the
        // sheet's last column, which come to the same.
        std::optional<double> defaultColumnWidth;
        // Texts written in the cells themselves (t="inlineStr"), which the
        // cell import does not bring: (row, column) from 1, and the text.
        std::vector<std::tuple<int, int, std::string>> inlineTexts;
        // The stored results of formulas that are logicals (t="b": "1" or
        // "0") or errors (t="e": "#N/A"), which the cell import does not
        // bring either: (row, column), the type letter and the text.
        std::vector<std::tuple<int, int, char, std::string>> formulaResults;
        // Error constants (t="e" without a formula), likewise left out.
        std::vector<std::tuple<int, int, std::string>> errorValues;
        // Dates written as ISO 8601 texts (t="d": "2024-02-29T12:00:00"),
        // which the cell import leaves out too.
        std::vector<std::tuple<int, int, std::string>> isoDates;
        // Every number a cell stores, constant or a formula's result, read
        // from its text correctly rounded (the cell import may be a unit off
        // in the last digit, and loses the smallest and largest numbers):
        // (row, column) and the number; an infinity for one past the
        // largest a number holds (1e999), 0 for one nearer 0 than the
        // smallest. A constant the cell import reads right is left out.
        std::vector<std::tuple<int, int, double>> numbers;
        // The cells' notes, from the sheet's comments part: (row, column),
        // the text and its author.
        std::vector<std::tuple<int, int, std::string, std::string>> comments;
        // The cells' links: (row, column), the address ("internal:" and the
        // place for one within the workbook) and its tip.
        std::vector<std::tuple<int, int, std::string, std::string>> hyperlinks;
        // The charts drawn over the sheet: where their box lies (a column or
        // row from 0 and an offset into it in EMU, 9,525 a pixel) and the
        // block of the sheet's cells their series read, when they read only
        // this sheet's.
        struct Chart {
            int fromCol = 0, fromRow = 0, toCol = 0, toRow = 0;
            double fromColOffset = 0, fromRowOffset = 0, toColOffset = 0, toRowOffset = 0;
            std::optional<CellRange> cells;
        };
        std::vector<Chart> charts;
    };
    std::vector<SheetExtras> sheets;  // in the workbook's order of sheets
    // The shared strings, each as its text whole (the runs' texts one after
    // another, a phonetic reading, <rPh>, left out), with the file's escapes
    // undone: the cell import reads an empty one as the one before it, and
    // a reading in place of the text.
    std::optional<std::vector<std::string>> sharedStrings;
    // A shared string is written in runs of their own font (<r><rPr>), which
    // the cell keeps as its plain text.
    bool richText = false;
    // The workbook counts its dates in the 1904 date system
    // (<workbookPr date1904="1"/>).
    bool date1904 = false;
    // The number of charts the file says this program wrote ("ZbSpread
    // charts" among its custom properties); nothing when it says none.
    std::optional<int> ownCharts;
};

// What an OpenDocument spreadsheet's repeated rows hold, which the cell
// import reads once (and then skips the repeats): a row holding values or
// formulas, marked as repeated (table:number-rows-repeated), is read into
// its first row, and its cells are copied into the rows of its repeats.
// Rows and cells that reach past the sheet's last row or column with
// contents are noted, for the workbook to be refused (empty ones reaching
// there are what writers fill a sheet out with); so is a cell repeated
// past the widest sheet any writer has, which the import would otherwise
// count out cell by cell.
struct OdsRepeats {
    struct Rows {
        int sheet = 0;  // by place in the file
        int row = 0;    // the first row, from 1
        int count = 0;  // rows in all, the first among them
    };
    std::vector<Rows> rows;
    // The print ranges of the sheets as written (table:print-ranges,
    // "Data.A1:Data.B4"), which the import leaves out: (sheet by place in
    // the file, the ranges).
    std::vector<std::pair<int, std::string>> printRanges;
    // Blocks of merged cells (table:number-columns-spanned, -rows-spanned):
    // (sheet by place in the file, the block).
    std::vector<std::pair<int, CellRange>> merged;
    // Whether cells hold notes (office:annotation) or links (text:a), which
    // the import leaves out.
    bool notes = false;
    bool links = false;
    // Rows and columns marked hidden (table:visibility "collapse", or
    // "filter" for rows a filter hides), which the import leaves out:
    // (sheet by place in the file, first, last), from 1.
    std::vector<std::tuple<int, int, int>> hiddenRows;
    std::vector<std::tuple<int, int, int>> hiddenColumns;
    // Sheets hidden by their table style (table:display="false").
    bool hiddenSheets = false;
    // What else the file holds that a save does not write, as a user names
    // it ("charts", "conditional formats", "data validations",
    // "autofilters", "rich text...", "sparklines"...).
    std::set<std::string> notWritten;
    std::optional<std::string> rowsPastLast;     // the sheet's name
    std::optional<std::string> columnsPastLast;  // the sheet's name
};

// An .ods file held in memory with the cells merged cells cover
// (table:covered-table-cell) written as the cells they are, which the cell
// import would skip, moving the cells after them to the left; the file as it
// is when none is covered or it cannot be rewritten.
std::string withCoveredCellsAsCells(std::string file);

// What the cell import of an OpenDocument spreadsheet leaves out of its
// cells, by sheet (by place in the file), row and column (from 1): values
// of the types it does not read (percentage, currency, time, boolean), the
// results of formulas of any type but a plain number, texts whole (every
// paragraph a line, <text:s/> spaces, tabs and line breaks), and the blocks
// of array formulas (table:number-matrix-columns-spanned). A row repeated
// gives its first row only (OdsRepeats copies it).
struct OdsCells {
    struct Typed {
        int sheet = 0, row = 0, col = 0;
        Value value;
        bool formula = false;  // a formula's result
        // 'p' percentage, 'c' currency, 't' time, 'b' boolean, 's' text,
        // 'e' error, 'd' a date (its text as the file writes it, for the
        // reader to count from the file's day 0)
        char type = 0;
    };
    std::vector<Typed> values;
    struct Block {
        int sheet = 0;
        CellRange block;
    };
    std::vector<Block> arrayFormulas;
    // The cells holding something, by the cell style that gives them their
    // number format (their own, their row's or their column's), and the
    // empty cells of a style of their own (`blank`): the first cell, how
    // many cells of the row from it, and the style's name.
    struct Styled {
        int sheet = 0, row = 0, col = 0, count = 1;
        std::string style;
        bool blank = false;
    };
    std::vector<Styled> styled;
};

// The repeats and the cells the cell import leaves out of the content part
// ("content.xml") of an .ods file held in memory, read in one pass over the
// part: none when it cannot be read, what was read before a fault when it
// cannot be read whole.
struct OdsContentExtras {
    OdsRepeats repeats;
    OdsCells cells;
    OdsNumberStyles numberStyles;  // of the styles part and the content part
    // Whether formulas compare texts with regard to case: the format's
    // default, unless table:calculation-settings says case-sensitive "false".
    bool caseSensitive = true;
};
OdsContentExtras readOdsContentExtras(std::string_view file);

// The fonts and cell formats of a styles part ("xl/styles.xml") added to
// `extras`. Throws when the part is no well-formed XML; what was read before
// the fault stays.
void readXlsxStyles(std::string_view stylesPart, XlsxExtras& extras);

// The file with every relationship target of the workbook that starts at the
// package's root ("/xl/...") made relative to the workbook's folder; the
// file as it is when none does or it cannot be rewritten.
std::string withRelativeTargets(std::string file);

// Whether the zipped file held in memory is a macro-enabled workbook (its
// workbook part of the type "...sheet.macroEnabled.main+xml"); when it is,
// the file is given the type of a plain workbook's part, which the import
// reads, and is otherwise unchanged (its macros stay, unread).
bool asPlainWorkbook(std::string& file);

// The extras of an .xlsx file held in memory.
XlsxExtras readXlsxExtras(std::string_view file);

// The first XML part (".xml", ".rels") of a zipped workbook held in memory
// that the readers' parser refuses: not well-formed XML, or XML that
// declares entities (<!ENTITY ...>), which the parser does not read;
// nothing when every one is read, or the zip cannot be read.
struct RefusedPart {
    std::string name;
    bool declaresEntities = false;
};
std::optional<RefusedPart> firstMalformedPart(std::string_view file);

}  // namespace zb::sheet
