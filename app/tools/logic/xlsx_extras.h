// What an .xlsx file holds that the import interfaces of liborcus do not
// pass on, read from the file's parts by us: underlined fonts, cell formats
// centred across the selection, sheet protection, page breaks, zoom and the
// sheets' default row height and column width.
//
// Reading never fails: parts that are missing or cannot be parsed give
// nothing, and the workbook is then read without what they held.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace zb::tools {

struct XlsxExtras {
    std::set<std::size_t> underlinedFonts;  // by place in the file's font list
    std::set<std::size_t> acrossFormats;    // by place in the file's cell formats
    struct SheetExtras {
        bool protectedSheet = false;
        std::set<int> rowBreaks;     // rows (from 1) at which a page starts
        std::set<int> columnBreaks;  // columns (from 1) at which a page starts
        int zoom = 0;                // percent; 0 when the file gives none
        bool gridlines = true;       // shown on the screen
        std::optional<double> defaultRowHeight;  // points
        // In the file's units of column widths (with the cell margins): the
        // sheet's default width, or the width of the columns that run to the
        // sheet's last column, which come to the same.
        std::optional<double> defaultColumnWidth;
    };
    std::vector<SheetExtras> sheets;  // in the workbook's order of sheets
};

// The fonts and cell formats of a styles part ("xl/styles.xml") added to
// `extras`. Throws when the part is no well-formed XML; what was read before
// the fault stays.
void readXlsxStyles(std::string_view stylesPart, XlsxExtras& extras);

// The extras of an .xlsx file held in memory.
XlsxExtras readXlsxExtras(std::string_view file);

}  // namespace zb::tools
