// The viewer's exports: the betting-strategy record from the custom bets,
// field by field at its offsets, and the results file's lines.
#include "app/quillam/viewer/viewer_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/records/byte_io.h"
#include "common/testing/temp_folder.h"

namespace zb::quillam {
namespace viewer_export_cases {

// Builds the grids the viewer would show, exports them and checks the bytes and text that come
// out. One path turns the custom bets and the lowest count label into a fixed 410-byte
// QmExportRecord, which is written to disk and read back; the other joins three grids into
// comma-separated text. Rows 0 and 1 of a grid are headings, so the two helpers put their data
// from row 2 on, and the export keeps those row numbers as its array indexes.
grid::GridDescription customBets(std::initializer_list<const char*> ramp) {
    grid::GridDescription g(2 + static_cast<int>(ramp.size()), 1);
    int row = 2;
    for (const char* text : ramp)
        g.setText(row++, 0, text);
    return g;
}

// Row 2, column 0 carries the lowest count label, the cell from which the export takes its low
// count.
grid::GridDescription countGrid(const std::string& lowest, int rows) {
    grid::GridDescription g(rows, 7);
    g.setText(2, 0, lowest);
    return g;
}

// Three 16-bit fields come first (low count at 0, half-count flag at 2, last row at 4), then 101
// hands from byte 6 and 101 bets from 6 + 202 = 208, which ends at 208 + 202 = 410. The last row
// is 4 because the grid has 5 rows, counted from 0.
TEST(ViewerExport, RampRowsGoToTheirOffsets) {
    const grid::GridDescription GCB = customBets({"10", "2x25", "3x40"});
    const QmExportRecord r = buildExportRecord(countGrid("-4<=", 5), GCB, false, true, 0);
    const Bytes bytes = r.toBytes();
    ASSERT_EQ(bytes.size(), 410u);
    ByteImage image(bytes);
    EXPECT_EQ(image.i16(0), -4);
    EXPECT_EQ(image.i16(2), 0);
    EXPECT_EQ(image.i16(4), 4);
    const int hands[] = {0, 0, 1, 2, 3};
    const int bets[] = {0, 0, 10, 25, 40};
    // Entry k belongs to grid row k, so the heading rows 0 and 1 stay zero and "2x25" in row 3
    // gives hands[3] = 2 and bets[3] = 25. Entries past the last row must be zero too.
    for (int k = 0; k <= 100; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(image.i16(6 + 2 * static_cast<std::size_t>(k)), k < 5 ? hands[k] : 0);
        EXPECT_EQ(image.i16(208 + 2 * static_cast<std::size_t>(k)), k < 5 ? bets[k] : 0);
    }
}

// A plain number is a bet on one hand; "NxB" is N hands of B each, with N from 2 to 7. "8x5" and
// "1x5" therefore fall back to one hand and no bet, while "5x" keeps its 5 hands with a bet of 0.
// A bet must fit 16 signed bits: 32767 passes and 40000 becomes 0.
TEST(ViewerExport, BetTexts) {
    struct Case {
        const char* text;
        int hands, bet;
    };
    const Case cases[] = {
        {"10", 1, 10}, {"2x5", 2, 5},   {"7x100", 7, 100}, {"2x25", 2, 25}, {"", 1, 0},   {"-", 1, 0},
        {"abc", 1, 0}, {"40000", 1, 0}, {"8x5", 1, 0},     {"1x5", 1, 0},   {"5x", 5, 0}, {"32767", 1, 32767},
    };
    for (const Case& c : cases) {
        const ExportBet got = exportBetOfText(c.text);
        EXPECT_EQ(got.hands, c.hands) << c.text;
        EXPECT_EQ(got.bet, c.bet) << c.text;
    }
}

// A label with a half is exported as a count of halves: -4½ becomes -9 and 2½ becomes 5. A whole
// label keeps its own number, so "-4<=" is -4 and not -8.
TEST(ViewerExport, LowestCountLabels) {
    struct Case {
        const char* label;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"-4<=", true, -4},     {"<=-4", true, -4},       {"0<=", true, 0},
        {"3<=", true, 3},       {"-4\u00bd<=", true, -9}, {"-\u00bd<=", true, -1},
        {"2\u00bd<=", true, 5}, {"0B", false, 0},         {"", false, 0},
    };
    for (const Case& c : cases) {
        // 77 is none of the expected values, so finding it afterwards shows that a refused label
        // left the caller's variable untouched.
        std::int16_t value = 77;
        EXPECT_EQ(exportLowCount(c.label, value), c.ok) << c.label;
        EXPECT_EQ(value, c.ok ? c.value : 77) << c.label;
    }
    // A label that is not a count keeps the earlier export's value.
    EXPECT_EQ(buildExportRecord(countGrid("0B", 5), customBets({"1"}), false, false, -6).ExportLowCount, -6);
}

// Both flags have to be true for the field to become -1; either one alone leaves 0.
TEST(ViewerExport, HalfCountsOnlyWhenTheBoxIsTickedAndShown) {
    const grid::GridDescription GA = countGrid("-4<=", 5);
    const grid::GridDescription GCB = customBets({"1"});
    EXPECT_EQ(buildExportRecord(GA, GCB, true, true, 0).ExportHalfCounts, -1);
    EXPECT_EQ(buildExportRecord(GA, GCB, true, false, 0).ExportHalfCounts, 0);
    EXPECT_EQ(buildExportRecord(GA, GCB, false, true, 0).ExportHalfCounts, 0);
}

// The bet grid has 120 rows but the arrays end at index 100. Rows 101 to 119 must not be written
// past the end, although the last row is still reported as 119. Here the count grid has just 5
// rows, so that figure follows the bet grid.
TEST(ViewerExport, RowsBeyondTheRecordAreLeftOut) {
    grid::GridDescription GCB(120, 1);
    for (int row = 2; row < 120; ++row)
        GCB.setText(row, 0, std::to_string(row));
    const QmExportRecord r = buildExportRecord(countGrid("-4<=", 5), GCB, false, false, 0);
    EXPECT_EQ(r.ExportLastRow, 119);
    EXPECT_EQ(r.ExportBets[100], 100);
    EXPECT_EQ(QmExportRecord::fromBytes(r.toBytes()).ExportBets[100], 100);
}

// The second write replaces the first instead of adding to it: bet 2 reads back as 9 rather than
// 5, and row 3 still holds the 2 hands of "2x5".
TEST(ViewerExport, FileIsWrittenWholeAndOverwritten) {
    zb::testing::TempFolder folder;
    const auto file = folder.path() / QmExportRecord::kFileName;
    QmExportRecord r =
        buildExportRecord(countGrid("-2<=", 5), customBets({"5", "2x5", "3x10"}), false, false, 0);
    writeQmExportFile(file, r);
    EXPECT_EQ(std::filesystem::file_size(file), 410u);
    r.ExportBets[2] = 9;
    writeQmExportFile(file, r);
    std::ifstream in(file, std::ios::binary);
    const Bytes back{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(QmExportRecord::fromBytes(back).ExportBets[2], 9);
    EXPECT_EQ(QmExportRecord::fromBytes(back).ExportHands[3], 2);
    // One directory entry after two writes means that no helper file stays behind in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// Texts are quoted; numbers are written bare, without the blanks a red cell
// pads them with, so that a spreadsheet reads them as numbers.
TEST(ViewerExport, CsvHoldsBothGridsTextsQuotedNumbersBare) {
    grid::GridDescription GA(4, 7);
    GA.setText(0, 0, "Count");
    GA.setText(0, 6, "Chips");
    GA.setText(2, 0, "-4<=");
    GA.setText(3, 2, "say \"hi\"");
    GA.setText(3, 3, " 1.162 ");  // a red cell
    GA.setText(3, 4, "-0.25");
    grid::GridDescription GCB(4, 1);
    GCB.setText(0, 0, "Custom");
    GCB.setText(2, 0, "10");
    grid::GridDescription GB(4, 16);
    GB.setText(2, 0, "Optimal");
    GB.setText(2, 15, "0.5");  // a column the user may hide is written all the same
    const std::string csv = resultsCsv(GA, GCB, GB);
    std::vector<std::string> lines;
    // Each line, the last included, must end in CR LF. The assertion also keeps the loop finite:
    // with npos, end + 2 would wrap round to 1 and the scan would begin again near the start.
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], R"("Count","","","","","","Chips","Custom")");
    EXPECT_EQ(lines[2], R"("-4<=","","","","","","",10)");
    // A quote inside a text is doubled, and an empty cell is written as a quoted empty text so
    // that the columns stay aligned.
    EXPECT_EQ(lines[3], R"("","","say ""hi""",1.162,-0.25,"","","")");
    EXPECT_EQ(lines[6], R"("Optimal","","","","","","","","","","","","","","",0.5)");
}

// A percentage is written as its number, which a spreadsheet reads as a
// number, and its column's heading says the figures are percentages.
TEST(ViewerExport, CsvWritesPercentagesAsNumbersUnderAPercentHeading) {
    // The percent sign moves from the cells to the heading in row 1. Column 3 has a percentage but
    // no heading text, so its heading becomes "(%)" alone.
    grid::GridDescription GA(3, 7);
    GA.setText(1, 2, "Loss");
    GA.setText(2, 2, "36.41%");
    GA.setText(2, 3, "-0.5%");
    grid::GridDescription GCB(3, 1);
    grid::GridDescription GB(3, 16);
    GB.setText(1, 7, "Ruin");
    GB.setText(2, 7, " 13.5% ");  // a red cell
    GB.setText(2, 8, "%");        // not a number
    const std::string csv = resultsCsv(GA, GCB, GB);
    EXPECT_NE(csv.find(R"csv("","","Loss (%)","(%)","","","","")csv"), std::string::npos) << csv;
    EXPECT_NE(csv.find(R"csv("","",36.41,-0.5,"","","","")csv"), std::string::npos) << csv;
    EXPECT_NE(csv.find(R"csv("","","","","","","","Ruin (%)","",)csv"), std::string::npos) << csv;
    // A lone "%" has no number in front of it, so it stays a quoted text and its column's heading
    // gets no percent mark.
    EXPECT_NE(csv.find(R"csv(13.5,"%",)csv"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("36.41%"), std::string::npos) << csv;
}

// The folder "missing" is never created, so the write fails. The failure comes back as a message
// that names the file and does not contain kOutputTo; success is an empty string.
TEST(ViewerExport, UnwritableFileIsNamed) {
    zb::testing::TempFolder folder;
    const auto file = folder.path() / "missing" / kResultsCsvName;
    const std::string message = writeTextFile(file, "x");
    EXPECT_NE(message.find("excel2.csv"), std::string::npos) << message;
    EXPECT_EQ(message.find(kOutputTo), std::string::npos);
    EXPECT_EQ(writeTextFile(folder.path() / kResultsCsvName, "x"), "");
}

}  // namespace viewer_export_cases
}  // namespace zb::quillam
