// Index cells: the value made of the engine's answer, and the colour, texts,
// count window, database row and report record made of the value. Expected
// values are worked by hand from the rules of the index report.
#include <gtest/gtest.h>

#include <map>

#include "worker/index_cells.h"

namespace index_cells_cases {

using namespace zb::indexjob;

// Kind 7 comes back as the table number of an insurance row (tn and tnus), so renumbering here
// breaks the expected values below.
enum Kind { HD = 1, SD = 2, SP = 3, SS = 4, SU = 5, HS = 6, IN = 7 };

// One row of the value table. Leaving modes as {} keeps every CellModes flag at its default; the
// helpers below turn flags on, so a changed result can be put down to them.
struct ValueCase {
    const char* what;
    int kind;
    EngineAnswer answer;
    CellModes modes;
    int expected;
};

CellModes noCount() { CellModes m; m.noCount = true; return m; }
CellModes hole() { CellModes m; m.holeCarding = true; return m; }
CellModes next() { CellModes m; m.nextCarding = true; return m; }
CellModes partial() { CellModes m; m.partialHoleCarding = true; return m; }
CellModes decimal() { CellModes m; m.decimalInsurance = true; return m; }
// Builds on decimal() so that both flags are set: an answer of 24 must then become the low end,
// -32000, instead of staying 24 as it does with decimal insurance alone.
CellModes decimalNoCount() { CellModes m = decimal(); m.noCount = true; return m; }

// answer: index, advantage, IRCAdjust, dealer, player, TableSet "DAS"
TEST(IndexCellValue, FromTheEnginesAnswer) {
    // An ordinary answer loses the adjustment: 10 with 5 gives 5, and -36 with 5 gives -41, not
    // cut off at -38. The ends are told before that subtraction; otherwise 38 with 5 would be
    // stored as the plain index 33. Splits that read the other way are moved down by 31500, so 2
    // becomes -31498, while the reversed surrender cells come out two higher: 0 becomes -31498 and
    // 1 becomes -31497.
    const ValueCase cases[] = {
        {"no count, hit/stand: advantage > 0 first end", HS, {5, 0.1f, 0, 10, 16, false}, noCount(), -32000},
        {"no count, hit/stand: advantage 0 other end", HS, {5, 0.0f, 0, 10, 16, false}, noCount(), 32000},
        {"no count, surrender: advantage 0 other end", SU, {5, 0.0f, 0, 10, 16, false}, noCount(), 32000},
        {"no count, doubling: advantage 0 first end", HD, {5, 0.0f, 0, 10, 11, false}, noCount(), -32000},
        {"no count, splitting: advantage 0 first end", SP, {5, 0.0f, 0, 2, 2, false}, noCount(), -32000},
        {"no count, doubling: advantage < 0", SD, {5, -0.1f, 0, 5, 8, false}, noCount(), 32000},
        {"no count, insurance always the low end", IN, {3, 1.0f, 0, 1, 0, false}, noCount(), -32000},
        {"no count ignores decimal insurance", IN, {24, 1.0f, 0, 1, 0, false}, decimalNoCount(), -32000},
        {"38 with adjustment 5", HS, {38, 0, 5, 10, 16, false}, {}, 32000},
        {"10 with adjustment 5", HS, {10, 0, 5, 10, 16, false}, {}, 5},
        {"-38 whatever the adjustment", HS, {-38, 0, 5, 10, 16, false}, {}, -32000},
        {"-38 whatever the adjustment, doubling", HD, {-38, 0, -7, 10, 10, false}, {}, -32000},
        {"below -38 after the adjustment stays", HS, {-36, 0, 5, 10, 16, false}, {}, -41},
        {"7,7 v 8 answer 2: reverse", SP, {2, 0, 0, 8, 7, false}, {}, -31498},
        // The ends of cells that read the other way keep the table's sense:
        // 38 never split, -38 always.
        {"7,7 v 8 answer 38: never", SP, {38, 0, 0, 8, 7, false}, {}, 32000},
        {"7,7 v 8 answer -38: always", SP, {-38, 0, 0, 8, 7, false}, {}, -32000},
        {"8,8 v X answer 38: never", SP, {38, 0, 0, 10, 8, false}, {}, 32000},
        {"6,6 v 7 answer -38: always", SP, {-38, 0, 0, 7, 6, false}, {}, -32000},
        {"5,5 v X answer 38: never", SP, {38, 0, 0, 10, 5, false}, {}, 32000},
        {"3,3 v 7 answer 38: never", SP, {38, 0, 0, 7, 3, false}, {}, 32000},
        {"5,5 v 8: rule 6, not rule 9 again", SP, {3, 0, 0, 8, 5, false}, {}, 3 - 31500},
        {"5,5 v X: rule 9 where rule 6 does not match", SP, {3, 0, 0, 10, 5, false}, {}, 3 - 31500},
        {"3,3 v 8 without DAS", SP, {1, 0, 0, 8, 3, false}, {}, 1 - 31500},
        {"3,3 v 8 with DAS", SP, {1, 0, 0, 8, 3, true}, {}, 1},
        {"9,9 v 8 is ordinary", SP, {4, 0, 0, 8, 9, false}, {}, 4},
        {"reverse needs an index within 100", SP, {-38, 0, 0, 9, 8, false}, {}, -32000},
        {"hole-carding: no correction", SP, {2, 0, 0, 8, 7, false}, hole(), 2},
        {"next-carding: no correction", SP, {38, 0, 0, 8, 7, false}, next(), 32000},
        {"partial hole-carding: no correction", SP, {2, 0, 0, 8, 7, false}, partial(), 2},
        {"hard 17 v ace surrender 0", SU, {0, 0, 0, 1, 17, false}, {}, -31498},
        {"hard 17 v 9 surrender 0", SU, {0, 0, 0, 9, 17, false}, {}, 0},
        {"8,8 v ace surrender 1", SU, {1, 0, 0, 1, 10, false}, {}, -31497},
        {"hard 16 v ace surrender 1", SU, {1, 0, 0, 1, 16, false}, {}, 1},
        {"hole-carding hit/stand: 38 with advantage", HS, {38, 0.2f, 0, 10, 16, false}, hole(), -32000},
        {"up-card hit/stand: 38 with advantage", HS, {38, 0.2f, 0, 10, 16, false}, {}, 32000},
        {"decimal insurance 24 stays", IN, {24, 0, 3, 1, 0, false}, decimal(), 24},
        {"insurance 3 with adjustment 1", IN, {3, 0, 1, 1, 0, false}, {}, 2},
        {"insurance 38 with adjustment -2", IN, {38, 0, -2, 1, 0, false}, {}, 32000},
    };
    for (const ValueCase& c : cases) EXPECT_EQ(cellValue(c.kind, c.answer, c.modes), c.expected) << c.what;
}

// Makes a cell for the writer tests. The table name and labels stay those of a hit/stand cell for
// every kind, so titles are checked only for hit/stand and for insurance, whose title does not
// take them up. The deck number and the soft 17 rule are left at the defaults of CellToWrite,
// which the expected titles show as 6D and S17.
CellToWrite cell(int kind, int value, int row = 2, int column = 9) {
    CellToWrite c;
    c.kind = kind;
    c.gridBlock = kind == HS ? 1 : (kind == IN ? 7 : 0);
    c.value = static_cast<std::int16_t>(value);
    c.row = row;
    c.column = column;
    c.tableName = "Hard Hit/Stand Table";
    c.rowLabel = "16";
    c.columnLabel = "X";
    c.das = true;
    return c;
}

TEST(IndexCellWriter, ColoursAndResultTextsByTable) {
    struct Case {
        int kind, value;
        std::int32_t colour;
        const char* text;
    };
    // A value strictly between -32000 and -31000 is a reverse index, read by adding 31500: -31498
    // gives 2 and -31001 gives 499, while -31000 already reads as an ordinary index. The two ends
    // change meaning with the table: 32000 is a red refusal for doubling and splitting but a green
    // action for hitting and surrendering.
    const Case cases[] = {
        {HS, 32000, kGreen, "Hit"},           {HS, -32000, kRed, "Stand"},
        {HD, 32000, kRed, "No Double Down"},  {HD, -32000, kGreen, "Double Down"},
        {SP, 32000, kRed, "No Split"},        {SP, -32000, kGreen, "Split"},
        {SU, 32000, kGreen, "Surrender"},     {SU, -32000, kRed, "Play"},
        // Insurance's top edge is a search that found no crossing below it:
        // not insured there, and said so.
        {IN, 32000, kRed, "above +37"},       {IN, -32000, kRed, "Don't Insure"},
        {HS, 3, kCyan, "Hit < 3"},            {SD, -2, kCyan, "DD >= -2"},
        {SP, -31498, kBlue, "Split < 2"},     {SU, -31498, kBlue, "Surrender < 2"},
        {SP, -31001, kBlue, "Split < 499"}, {SP, -31000, kCyan, "Split >= -31000"},  // the edges of the reverse range
    };
    for (const Case& c : cases) {
        const CellToWrite w = cell(c.kind, c.value);
        EXPECT_EQ(colourOf(c.kind, w.value).colour, c.colour) << c.kind << " " << c.value;
        EXPECT_EQ(resultText(w), c.text) << c.kind << " " << c.value;
        EXPECT_EQ(databaseRow(w).color, c.colour);
    }
}

TEST(IndexCellWriter, CountWindows) {
    struct Case {
        const char* what;
        int kind, value;
        bool full, noCount;
        int low, high;
    };
    // The window is one count either side of the index, or ten with the full report: 3 gives 2 to
    // 4, or -7 to 13. An end value has no index, so the full report centres on 0. A reverse value
    // is decoded first, -31498 giving 1 to 3, and 35 would reach 45 but stops at 38. No count
    // overrides the full report.
    const Case cases[] = {
        {"index 3", HS, 3, false, false, 2, 4},
        {"index 3, full report", HS, 3, true, false, -7, 13},
        {"end, full report", HS, 32000, true, false, -10, 10},
        {"low end, full report", HD, -32000, true, false, -10, 10},
        {"reverse 2", SP, -31498, false, false, 1, 3},
        {"index 35, full report, held to 38", HS, 35, true, false, 25, 38},
        {"no count", HS, 32000, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        CellToWrite w = cell(c.kind, c.value);
        w.fullReport = c.full;
        w.noCount = c.noCount;
        EXPECT_EQ(countWindow(w), std::make_pair(c.low, c.high)) << c.what;
    }
    // A low bound above the high one stands for an empty window, so a loop from low to high takes
    // no step.
    for (int end : {32000, -32000}) {
        const auto [low, high] = countWindow(cell(HS, end));
        EXPECT_GT(low, high) << "an end value without the full report lists no count";
    }
}

// Report tables with a known weight at some counts (bucket = count + 40).
ReportTables tables(std::map<int, double> weights) {
    ReportTables t;
    // The map is captured by copy because the returned tables outlive the parameter. A bucket not
    // named weighs 0 and so stays out of the report lists.
    t.weight = [weights](int i) {
        const auto it = weights.find(i);
        return it == weights.end() ? 0.0 : it->second;
    };
    t.first = [](int i) { return 1000.0 * i; };
    t.second = [](int i) { return 500.0 * i; };
    return t;
}

TEST(IndexCellWriter, ReportRecordOfAHitStandCell) {
    CellToWrite w = cell(HS, 0);
    zb::IndexReportRecord record;
    // Counts -1 and 1 observed often enough, count 0 just not.
    fillReportRecord(w, tables({{39, 40000}, {40, 30000}, {41, 50000}}), record);
    EXPECT_EQ(record.Title, "(DAS/S17) Hard Hit/Stand Table - 16 vs. X: Hit < 0");
    EXPECT_EQ(record.EndMark, " ");
    EXPECT_EQ(record.FirstLabel, "Stand");
    EXPECT_EQ(record.SecondLabel, "Hit");
    // Listed counts are packed without gaps: count 0, with a weight of 30,000, is skipped, so
    // count 1 takes slot 1 and -999 closes the list in slot 2.
    EXPECT_EQ(record.CountValues[0], -1);
    EXPECT_EQ(record.CountValues[1], 1);
    EXPECT_EQ(record.CountValues[2], -999);
    // A result is the table's sum over the weight, times 0.2: 39,000 / 40,000 gives 0.195 for
    // count -1. At count 1 the two results are 0.164 and 0.082, and the difference is the first
    // less the second, 0.082.
    EXPECT_FLOAT_EQ(record.FirstResults[0], static_cast<float>(0.2 * 39000 / 40000));
    EXPECT_FLOAT_EQ(record.SecondResults[1], static_cast<float>(0.2 * 20500 / 50000));
    EXPECT_FLOAT_EQ(record.Differences[1], static_cast<float>(0.2 * 41000 / 50000 - 0.2 * 20500 / 50000));

    // The buffer is reused: a cell that fills fewer slots leaves the lists.
    w.value = 32000;
    w.fullReport = true;
    w.ircAdjust = 2;
    fillReportRecord(w, tables({{37, 40000}}), record);  // count -3 after the adjustment of 2
    EXPECT_EQ(record.EndMark, "^");
    // The engine's -3 less the adjustment is -5. The new -999 in slot 1 ends the list, so the old
    // numbers that stay behind it are not part of this cell.
    EXPECT_EQ(record.CountValues[0], -5);
    EXPECT_EQ(record.CountValues[1], -999);
    EXPECT_FLOAT_EQ(record.FirstResults[1], static_cast<float>(0.2 * 41000 / 50000)) << "left from the last cell";
}

TEST(IndexCellWriter, InsuranceLinesAndValues) {
    CellToWrite whole = cell(IN, 3, 1, 6);
    zb::IndexReportRecord record;
    fillReportRecord(whole, tables({{43, 40000}}), record);
    EXPECT_EQ(record.Title, "6D Insurance >=3");
    EXPECT_EQ(record.FirstLabel, "Insure");
    // Insurance takes no factor of 0.2 and counts the second result twice: 1.075 less 2 times
    // 0.5375, which is 0 with these tables.
    EXPECT_FLOAT_EQ(record.Differences[0], static_cast<float>(43000.0 / 40000 - 2 * 21500.0 / 40000));
    EXPECT_EQ(databaseRow(whole).val, "3");

    CellToWrite tenths = cell(IN, 24, 1, 6);
    tenths.decimalInsurance = true;
    fillReportRecord(tenths, tables({{24, 40000}}), record);  // decimal buckets are the tenths themselves
    EXPECT_EQ(record.Title, "Decimal 6D Insurance >=2.4");
    EXPECT_EQ(record.CountValues[0], 24);
    const auto row = databaseRow(tenths);
    // The cell's value stays in tenths, 24; only the row's text has the decimal point put in.
    EXPECT_EQ(row.val, "2.4");
    EXPECT_EQ(row.tn, 7);
    EXPECT_EQ(row.tnus, 7);
    EXPECT_EQ(row.col, 6);
}

// An insurance search whose range cannot reach the crossing answers the top
// of its range, 38: the cell is the top edge, red, and its cell, database
// row and report say where the crossing lies, never "Insure" or ">=32000".
TEST(IndexCellWriter, AnInsuranceSearchThatRanOffItsRangeSaysSo) {
    const std::int16_t value = cellValue(IN, {38, 0.0f, 0, 1, 0, false}, {});
    ASSERT_EQ(value, 32000);
    const CellToWrite top = cell(IN, value, 1, 6);
    EXPECT_EQ(resultText(top), "above +37");
    EXPECT_EQ(databaseRow(top).color, kRed);
    EXPECT_EQ(databaseRow(top).val, "32000") << "the stored code stays";
    zb::IndexReportRecord record;
    fillReportRecord(top, tables({{43, 40000}}), record);
    EXPECT_EQ(record.Title, "6D Insurance above +37");
}

// An insurance search whose data ends below the top of its range: counts up
// to +18 weighed (more than 20,000 evaluations each) and losing, +19 and
// +20 too thin to weigh. Its cell says "above +18", not "above +37"; every
// other cell keeps its value.
TEST(IndexCellWriter, AnInsuranceSearchThatRanOffItsDataSaysWhereItEnded) {
    ReportTables data;
    // Bucket 58 is count 18, the last with enough weight; bucket 59 is count 19, and from bucket
    // 60 on the weight is 0.
    data.weight = [](int bucket) { return bucket <= 58 ? 50'000.0 : bucket == 59 ? 15'000.0 : 0.0; };
    data.first = [](int bucket) { return bucket <= 58 ? -2'500.0 : 300.0; };  // -0.05 a unit, then +0.02
    data.second = [](int) { return 0.0; };
    const CellToWrite top = cell(IN, 32000, 1, 6);
    // The code is 32000 less the distance from 37 to the last weighed count: 37 - 18 is 19, giving
    // 31981. With the adjustment of 2 that count is 16, the distance 21 and the code 31979.
    EXPECT_EQ(valueOnItsData(top, data), 31981);
    CellToWrite adjusted = top;
    adjusted.ircAdjust = 2;  // the engine's +18 is the player's +16
    EXPECT_EQ(valueOnItsData(adjusted, data), 31979);
    CellToWrite tenths = top;
    tenths.decimalInsurance = true;
    CellToWrite uncounted = cell(IN, -32000, 1, 6);
    uncounted.noCount = true;
    // Four cells that must pass through unchanged: an insurance index that was found, the top end
    // of another table, decimal insurance, and insurance without a count.
    for (const CellToWrite& kept : {cell(IN, 19, 1, 6), cell(HS, 32000), tenths, uncounted})
        EXPECT_EQ(valueOnItsData(kept, data), kept.value) << kept.kind << " " << kept.value;

    // Read back, 31981 less 31963 is 18. A code a little below 32000 must still be taken as a red
    // edge, not as an ordinary index of 31981.
    const CellToWrite aboveEighteen = cell(IN, 31981, 1, 6);
    EXPECT_EQ(resultText(aboveEighteen), "above +18");
    EXPECT_EQ(databaseRow(aboveEighteen).color, kRed);
    EXPECT_EQ(databaseRow(aboveEighteen).val, "31981");
    zb::IndexReportRecord record;
    fillReportRecord(aboveEighteen, data, record);
    EXPECT_EQ(record.Title, "6D Insurance above +18");
}

TEST(IndexCellWriter, NoCountListsOnlyCountZero) {
    CellToWrite w = cell(HS, -32000);
    w.noCount = true;
    w.fullReport = true;
    zb::IndexReportRecord record;
    // Counts -1 and 1 weigh as much as count 0, so their absence shows that the window of 0 to 0
    // wins over the full report.
    fillReportRecord(w, tables({{39, 40000}, {40, 40000}, {41, 40000}}), record);
    EXPECT_EQ(record.CountValues[0], 0);
    EXPECT_EQ(record.CountValues[1], -999);
}

}  // namespace index_cells_cases
