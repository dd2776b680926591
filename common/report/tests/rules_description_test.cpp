// The rules table: a binary sort of the entries (a sort that ignores case,
// or one by the locale, puts these pairs the other way round), the marks,
// the cells three to a row, and the type it is printed in.
#include "common/report/rules_description.h"

#include "common/report/report_kinds.h"

namespace zb::report {
namespace rules_description_cases {

std::vector<std::string> texts(const std::vector<RuleEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries)
        out.push_back(e.text);
    return out;
}

// A caption reaches the report as it reads on the screen: one ampersand for
// a doubled one, no mnemonic.
TEST(CaptionText, ReadsAsTheCaptionShows) {
    struct Case {
        const char* caption;
        const char* text;
    } cases[] = {
        {"Original Bets && Busted (OBBO)", "Original Bets & Busted (OBBO)"},
        {"S17 && H17", "S17 & H17"},
        {"&Help", "Help"},
        {"Quick && &Dirty", "Quick & Dirty"},
        {"&&&&", "&&"},
        {"Ends with &", "Ends with "},
        {"Late Surrender ", "Late Surrender "},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(captionText(c.caption), c.text) << c.caption;
}

TEST(RulesSort, ComparesCodeUnitByCodeUnit) {
    struct Case {
        const char* first;
        const char* second;
    } cases[] = {
        {"Blackjack Wins All", "Blackjack pays 15:10"},     // "W" before "p"
        {"Double Down Rescue", "Double down after split"},  // "D" before "d"
        {"678", "777"},                                     // digits first
        {"777", "AJ Black"},                                // digits before capitals
        {"AJ Black", "AJ Blackjack"},                       // a start before the longer text
        {"AJ Blackjack", "AJ Spades"},
        {"Zombie", "a rule in small letters"},          // capitals before small letters
        {"Late Surrender ", "Late Surrender vs. Ace"},  // a blank before a letter
    };
    for (const Case& c : cases) {
        const auto sorted = sortedRuleEntries({{false, c.second}, {false, c.first}});
        EXPECT_EQ(texts(sorted), (std::vector<std::string>{c.first, c.second}));
    }
}

TEST(RulesSort, EqualTextsKeepTheirOrderOfCollection) {
    const auto sorted = sortedRuleEntries({{true, "Same"}, {false, "A"}, {false, "Same"}});
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_TRUE(sorted[1].marked);
    EXPECT_FALSE(sorted[2].marked);
}

TEST(RulesTable, MarksAndRowsOfThree) {
    const std::string text = rulesTableText(
        {{true, "Push 22"}, {false, "Insurance"}, {false, "Late Surrender "}, {true, "DD on 9,10,11"}});
    EXPECT_EQ(text,
              "<3500|<3500|<3500;"
              "X   DD on 9,10,11|      Insurance|      Late Surrender ;"
              "X   Push 22|");
}

TEST(RulesTable, AMultipleOfThreeEndsWithASemicolon) {
    EXPECT_EQ(rulesTableText({{false, "a"}, {false, "b"}, {false, "c"}}),
              "<3500|<3500|<3500;      a|      b|      c;");
    EXPECT_EQ(rulesTableText({}), "<3500|<3500|<3500;");
}

TEST(RulesTable, AtMostEightyEntries) {
    std::vector<RuleEntry> many(90, RuleEntry{false, "x"});
    EXPECT_EQ(sortedRuleEntries(many).size(), kMostRuleEntries);
}

TEST(DescribeRules, HeadingInTheCallersTypeTableInTheReportSize) {
    ReportDocument doc("results report");
    doc.setUpPage();
    doc.start();
    doc.setFontSize(16);
    doc.setBold(true);
    struct Case {
        int reportFontSize;
        int used;
    } cases[] = {{10, 10}, {8, 8}, {0, 8}};
    for (const Case& c : cases) {
        const std::size_t before = doc.items().size();
        doc.setFontSize(16);
        doc.setBold(true);
        EXPECT_EQ(describeRules(doc, {{true, "Insurance"}}, c.reportFontSize), c.used);
        const auto& items = doc.items();
        ASSERT_EQ(items.size(), before + 4);
        const auto& heading = std::get<ParagraphItem>(items[before + 1]);
        EXPECT_EQ(heading.text, "Rules");
        EXPECT_EQ(heading.font.size, 16);
        EXPECT_TRUE(heading.font.bold);
        const auto& table = std::get<TableItem>(items[before + 3]);
        EXPECT_EQ(table.font.size, c.used);
        EXPECT_FALSE(table.font.bold);
        EXPECT_EQ(table.table.border, kBorderNone);
        EXPECT_EQ(table.table.cell(1, 1).text, "X   Insurance");
    }
}

}  // namespace rules_description_cases
}  // namespace zb::report
