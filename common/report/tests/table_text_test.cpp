// The table text: columns from the format part, rows and their cells, the
// rows the report routines compose (a leading "|", a trailing "|"), and the
// faults of malformed texts.
#include "common/report/table_text.h"

namespace zb::report {
namespace table_text_cases {

// Unwraps the variant that parseTableText returns, a table or a fault message. ADD_FAILURE is not
// fatal, so after a fault the caller goes on with an empty table and its own checks fail as well.
ReportTable parsed(const std::string& text) {
    auto result = parseTableText(text);
    if (auto* fault = std::get_if<std::string>(&result)) ADD_FAILURE() << text << ": " << *fault;
    return std::get_if<ReportTable>(&result) ? std::get<ReportTable>(result) : ReportTable{};
}

// Collects a row's cells from left to right. Rows and cells count from 1 here, while the columns()
// list counts from 0.
std::vector<std::string> rowTexts(const ReportTable& t, int row) {
    std::vector<std::string> texts;
    for (int c = 1; c <= t.cols(); ++c)
        texts.push_back(t.cell(row, c).text);
    return texts;
}

TEST(TableText, TheConfigurationFormatGivesALeftAndARightColumn) {
    // The first semicolon ends the format part; each later one ends a row, and the last one does
    // not open a third.
    const ReportTable t = parsed("<3200|>500;Rounds per shoe|0;Burn cards|1;");
    ASSERT_EQ(t.cols(), 2);
    EXPECT_EQ(t.columns()[0], (TableColumn{3200, ColumnAlign::Left}));
    EXPECT_EQ(t.columns()[1], (TableColumn{500, ColumnAlign::Right}));
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(rowTexts(t, 1), (std::vector<std::string>{"Rounds per shoe", "0"}));
    EXPECT_EQ(rowTexts(t, 2), (std::vector<std::string>{"Burn cards", "1"}));
}

TEST(TableText, CaretCentresAColumn) {
    const ReportTable t = parsed("^600|^2000;Index|Diff;");
    EXPECT_EQ(t.columns()[0], (TableColumn{600, ColumnAlign::Centre}));
    EXPECT_EQ(t.columns()[1].align, ColumnAlign::Centre);
}

TEST(TableText, ARowStartingWithABarHasAnEmptyFirstCell) {
    // The strategy report's heading row of dealer cards.
    const ReportTable t =
        parsed("<800|^800|^800|^800|^800|^800|^800|^800|^800|^800|^800;|2|3|4|5|6|7|8|9|X|A;");
    ASSERT_EQ(t.rows(), 1);
    // The bar at the start closes an empty cell, so the ten dealer cards fall in columns 2 to 11.
    ASSERT_EQ(t.cols(), 11);
    EXPECT_EQ(t.cell(1, 1).text, "");
    EXPECT_EQ(t.cell(1, 2).text, "2");
    EXPECT_EQ(t.cell(1, 11).text, "A");
}

TEST(TableText, ATrailingBarEndsAShortLastRow) {
    // Four rules entries: a full row of three, then one cell and a bar.
    const ReportTable t = parsed("<3500|<3500|<3500;a|b|c;d|");
    ASSERT_EQ(t.rows(), 2);
    // The bar after "d" does not add a column, and cells the text leaves out read as empty
    // strings.
    EXPECT_EQ(rowTexts(t, 2), (std::vector<std::string>{"d", "", ""}));
}

TEST(TableText, AFormatAloneIsATableWithoutRows) {
    const ReportTable t = parsed("^670|^670;");
    EXPECT_EQ(t.rows(), 0);
    EXPECT_EQ(t.cols(), 2);
}

TEST(TableText, ARowLongerThanTheFormatGetsColumnsLikeTheLast) {
    // Two columns are declared and four cells given, so columns 3 and 4 take over the width 200
    // and the right alignment of column 2.
    const ReportTable t = parsed("<100|>200;a|b|c|d;");
    ASSERT_EQ(t.cols(), 4);
    EXPECT_EQ(t.columns()[3], (TableColumn{200, ColumnAlign::Right}));
    EXPECT_EQ(t.cell(1, 4).text, "d");
}

// Columns are numbered from 1 in the messages. The long width is above 2,147,483,647, the top of a
// 32-bit integer, and is reported like a missing one.
TEST(TableText, MalformedTextsNameTheirFault) {
    struct Case {
        const char* text;
        const char* fault;  // a part of the message
    } cases[] = {
        {"", "empty"},
        {"<3200|>500", "no format part"},
        {"3200|>500;", "column 1 of the format does not start"},
        {"<3200|500;", "column 2 of the format does not start"},
        {"<3200||>500;", "column 2 of the format has no entry"},
        {"^;", "column 1 of the format has no width"},
        {"<abc;", "no width"},
        {"<12x;", "no width"},
        {"<0;", "no width"},
        {"<-5;", "no width"},
        {"<999999999999;", "no width"},
        {";a|b;", "column 1 of the format has no entry"},
    };
    for (const Case& c : cases) {
        auto result = parseTableText(c.text);
        const auto* fault = std::get_if<std::string>(&result);
        // Ends the test at the first text that parses, because the next line dereferences the
        // pointer.
        ASSERT_NE(fault, nullptr) << c.text;
        EXPECT_NE(fault->find(c.fault), std::string::npos) << c.text << ": " << *fault;
    }
}

}  // namespace table_text_cases
}  // namespace zb::report
