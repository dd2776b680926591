// The numbered results tables: each number's title (the name of the tool
// that chooses it), the tool-bar menu that holds it, and which steps of a
// drawing produce it (a layout step, a statistics step, the first or the
// second cell filler). The numbers are the only ones a drawing is ever asked
// for.
#pragma once

#include <span>
#include <string_view>

namespace zb::results {

struct TableInfo {
    int number;
    std::string_view title;        // "" for table 17, which has no tool
    std::string_view menuCaption;  // the caption where it differs from the title, else ""
    std::string_view menu;         // the tool-bar band; "" for none
    bool layout;                   // laid out by a layout step of the drawing
    bool statistics;               // figures written by a statistics step
    bool fillerA;                  // cells written by the first cell filler
    bool fillerB;                  // cells (and, without a layout step, the layout) by the second
};

std::span<const TableInfo> resultsTables();
// The table of a number, or nullptr for a number that is not a table.
const TableInfo* findResultsTable(int number);

// The tool of table 0 carries 100; choosing it shows table 0.
int tableOfTool(int toolNumber);

}  // namespace zb::results
