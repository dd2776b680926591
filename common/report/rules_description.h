// The rules part of a printed report: the heading "Rules" and a table of
// three columns that lists every rule option of the set-up, each marked when
// it is set, sorted by text.
//
// The entries come in their order of collection (the set-up logic collects
// them from its controls); here they are sorted by binary comparison, code
// unit by code unit (digits before capitals, capitals before small letters,
// a text before a longer one it starts), equal texts in their collection
// order, and written as cells "X   <text>" (marked) or "      <text>" (not
// marked), three to a row. Texts are used as they are, trailing blanks kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/report/report_document.h"

namespace zb::report {

struct RuleEntry {
    bool marked = false;
    std::string text;
    bool operator==(const RuleEntry&) const = default;
};

// The text a report (and any table) shows for a control's caption: a
// doubled "&" (how a caption shows one ampersand) becomes one, a lone "&"
// (the caption's mnemonic) is left out. "Original Bets && Busted (OBBO)"
// gives "Original Bets & Busted (OBBO)", "&Help" gives "Help". Every caption
// that reaches a report's text passes through here.
std::string captionText(std::string_view caption);

// The rule list holds at most this many entries; further ones are left out.
inline constexpr std::size_t kMostRuleEntries = 80;

// The entries in the order they are printed.
std::vector<RuleEntry> sortedRuleEntries(std::vector<RuleEntry> entries);

// The rules table's text: "<3500|<3500|<3500;" then the cells; a count that
// is not a multiple of three leaves the text ending in "|".
std::string rulesTableText(const std::vector<RuleEntry>& entries);

// Prints an empty paragraph and "Rules" in the caller's type, then the table
// at `reportFontSize` points (8 when it is 0), not bold, without borders.
// Returns the size used, which the caller keeps as its report font size.
int describeRules(ReportDocument& doc, const std::vector<RuleEntry>& entries, int reportFontSize);

}  // namespace zb::report
