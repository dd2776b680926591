// The fixed vocabulary the set-up window gets at start-up: the entries of its
// drop-down lists, the captions of its small grids and the tools of its
// archive sort menu. The pages' controls, the Indexes page and the tool
// bars take them from here. (The descriptions of the complex-play codes are
// the decision tables' special-play texts, app/strategy/logic/table_display.h.)
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zb::setup {

// The entries of a drop-down list of the set-up window by the list's name
// ("cmbOther", "cmbTCR", "cmbHDD", "cmbSDD", "cmbSim", "cmbPen"); empty for
// any other name. "cmbOther" shows its first entry.
const std::vector<std::string>& startupListEntries(const std::string& list);

// Row 1 of the shoe-contents grid: "As" to "10s"; row 0 is one caption.
inline constexpr const char* kShoeContentsCaption = "Shoe Contents";
const std::array<std::string, 10>& shoeContentsHeaders();
// The column headers of the index grid by dealer card: 2 to 9, "X", "A".
std::vector<std::string> indexGridHeaders(int columns);
// The list of column 2 of the composition-dependent grid, as item number and
// text.
struct ListItem {
    int number;
    std::string text;
};
const std::vector<ListItem>& compositionPlayKinds();

// The sort menu of the archive view: the three "ZbQm by" tools first, then
// the three "ZbData by" tools with their identifiers 1060 to 1062; each
// family sorts by date descending, date ascending and name, in that order.
struct SortTool {
    int id;            // 0 for the three tools the menu already has
    std::string name;  // what the tool-bar dispatcher compares
    std::string caption;
};
const std::vector<SortTool>& archiveSortTools();

}  // namespace zb::setup
