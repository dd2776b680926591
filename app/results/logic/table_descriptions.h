// The descriptions of the results tables: one text per table number 0 to
// 270, shown by the balloon help over the results grid and printed before a
// table in the reports. A number without a description has the empty text;
// several tables share the text of the table they accumulate or repeat.
#pragma once

#include <string>
#include <vector>

namespace zb::results {

inline constexpr int kTableDescriptionCount = 271;  // table numbers 0..270

// The 271 descriptions, index = table number; built once.
const std::vector<std::string>& TableDescriptions();

// The description of a table number; the empty text for a number outside
// 0..270 (never an index outside the list).
const std::string& tableDescription(int tableNumber);

}  // namespace zb::results
