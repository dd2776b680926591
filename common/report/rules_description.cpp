// The rules table of the printed reports; see rules_description.h.
#include "common/report/rules_description.h"

#include <algorithm>

namespace zb::report {

// Builds the printed list of rules. describeRules writes the heading, sets the type and hands the
// document the text from rulesTableText, which orders the entries through sortedRuleEntries and
// joins them into cells. captionText stands apart: the others do not call it, so entry texts are
// printed as they arrive.
std::string captionText(std::string_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            text += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            text += '&';
            // Steps past the second "&" so that it is not read again: "&&&" gives one "&", its
            // third being a lone one.
            ++i;
        }
    }
    return text;
}

namespace {
constexpr const char* kRulesFormat = "<3500|<3500|<3500;";
constexpr const char* kMarkedCell = "X   ";
constexpr const char* kUnmarkedCell = "      ";
constexpr int kCellsPerRow = 3;
constexpr int kDefaultRulesSize = 8;

// Code unit by code unit, as unsigned bytes.
bool binaryLess(const std::string& a, const std::string& b) {
    // Plain char may be signed, which would put bytes above 127 before the digits.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}
}  // namespace

std::vector<RuleEntry> sortedRuleEntries(std::vector<RuleEntry> entries) {
    // The cut comes before the sort, so the first 80 collected stay, not the first 80 by text.
    if (entries.size() > kMostRuleEntries) entries.resize(kMostRuleEntries);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RuleEntry& a, const RuleEntry& b) { return binaryLess(a.text, b.text); });
    return entries;
}

std::string rulesTableText(const std::vector<RuleEntry>& entries) {
    std::string text = kRulesFormat;
    int cell = 0;
    for (const RuleEntry& entry : sortedRuleEntries(entries)) {
        text += entry.marked ? kMarkedCell : kUnmarkedCell;
        text += entry.text;
        // Four entries give a row of three ended by ";" and a fourth cell followed by "|".
        if (++cell == kCellsPerRow) {
            text += ';';
            cell = 0;
        } else {
            text += '|';
        }
    }
    return text;
}

int describeRules(ReportDocument& doc, const std::vector<RuleEntry>& entries, int reportFontSize) {
    // 1. The heading in the caller's type.
    doc.paragraph("");
    doc.paragraph("Rules");
    // 2. The table's type.
    const int size = reportFontSize == 0 ? kDefaultRulesSize : reportFontSize;
    // A table takes the type and border in force when it is added, so these settings must come
    // before tableText.
    doc.setFontSize(size);
    doc.paragraph("");
    doc.setBold(false);
    // 3-6. The sorted cells, without borders.
    doc.setTableBorder(kBorderNone);
    doc.tableText(rulesTableText(entries));
    return size;
}

}  // namespace zb::report
