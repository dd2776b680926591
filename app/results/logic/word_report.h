// What the word-processor document of a results report holds, as plain
// blocks: headings and lines (bold and blue, in a size, centred or not),
// plain paragraphs and tables of texts. A document writer (widgets) lays
// them out; nothing here knows the document format.
//
// - The title: "Orvanta <product> V6.0" (24), the set-up's name (18), the
//   date and time (16), all centred.
// - The configuration: "Configuration" (14), a table of nine rows by two
//   columns (the eight values and an empty row), "Rules" (14), one bold blue
//   line per rule that is set (in their order of collection, the four
//   doubling and splitting lines always), an empty line, "Player Options"
//   (14).
// - A table: its heading (the seat box's caption and ": " before the title,
//   except for the summary and tables 16 and 17) (14), the description (10)
//   on request, then the grid: rows without content left out, hidden
//   columns dropped. The summary: its grid whole, then "Strategies" (14)
//   and the strategies grid whole. Then what the table says of its units,
//   when it says something (10, not centred).
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "app/results/logic/html_report.h"

namespace zb::results {

struct WordHeading {
    std::string text;
    int points = 14;
    bool centred = true;
    bool operator==(const WordHeading&) const = default;
};

struct WordTable {
    std::vector<std::vector<std::string>> rows;
    bool operator==(const WordTable&) const = default;
};

using WordBlock = std::variant<WordHeading, WordTable>;

inline constexpr int kWordTitlePoints = 24;
inline constexpr int kWordNamePoints = 18;
inline constexpr int kWordDatePoints = 16;
inline constexpr int kWordHeadingPoints = 14;
inline constexpr int kWordTextPoints = 10;

std::vector<WordBlock> wordTitleBlocks(const std::string& productWord, const std::string& setupName,
                                       const std::string& dateAndTime);

std::vector<WordBlock> wordConfigurationBlocks(const std::array<std::string, 8>& configurationValues,
                                               const std::vector<report::RuleEntry>& rules);

// `in` as for the HTML piece (its texts taken as they are).
std::vector<WordBlock> wordTableBlocks(const HtmlTableInputs& in, bool includeDescriptions);

}  // namespace zb::results
