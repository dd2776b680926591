// The fixed vocabulary the set-up window gets at start-up: the descriptions
// of the complex-play codes, the entries of its drop-down lists, the captions
// of its small grids and the entries of its archive sort menu.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zb::setup {

// Descriptions of the complex-play codes 1001 to 1049, by slot (code - 1001),
// each at most 53 characters (longer texts are cut to 53).
inline constexpr int kComplexPlaySlots = 49;
inline constexpr int kFirstComplexPlayCode = 1001;
inline constexpr std::size_t kComplexPlayTextLength = 53;
const std::array<std::string, kComplexPlaySlots>& ComplexPlayTexts();
// The description of complex-play code `code`; empty outside 1001..1049.
std::string complexPlayText(int code);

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

// The sort menu of the archive view: the three "ZbQm by" entries first, then
// the three "ZbData by" entries with their tool identifiers 1060 to 1062.
struct SortTool {
    int id;  // 0 for the three tools the menu already has
    std::string caption;
};
const std::vector<SortTool>& archiveSortTools();

}  // namespace zb::setup
