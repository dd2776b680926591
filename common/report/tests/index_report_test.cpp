// The index report from hand-made report files: counts in tenths, results to
// six places, empty slots skipped, a record whose first slot is empty, an
// empty file, a missing file and a damaged one; and the chart request.
#include "common/report/index_report.h"

#include "common/records/file_io.h"
#include "common/report/report_kinds.h"
#include "common/testing/temp_folder.h"

namespace zb::report {
namespace index_report_cases {

// Writes hand-made records to an index report file, prints it into a ReportDocument and checks the
// paragraphs and tables that come out. record fills one record, draw runs PrintIndexReport and
// sorts the items by kind, and column reads a table column back as text. The fixture's file() only
// names a path in its temporary folder; nothing stands there until a test writes it, which the
// missing-file test relies on. The IndexChart tests need no file and pass records straight to
// indexChartRequest.
IndexReportRecord record(const std::string& title, std::vector<std::pair<int, std::int16_t>> counts) {
    IndexReportRecord r;
    r.Title = title;
    r.EndMark = "^";
    r.FirstLabel = "Stand";
    r.SecondLabel = "Hit";
    // Every slot starts out empty, so a test lists just the slots it wants filled.
    r.CountValues.fill(IndexReportRecord::kEmptySlot);
    for (const auto& [slot, count] : counts) {
        const auto s = static_cast<std::size_t>(slot);
        r.CountValues[s] = count;
        r.FirstResults[s] = 0.0123f;
        r.SecondResults[s] = -0.25f;
        // The difference fits the two results above: 0.0123 - (-0.25) = 0.2623.
        r.Differences[s] = 0.2623f;
    }
    return r;
}

// The pointers lead into the items of `doc`, so they hold only while that document lives and its
// items stay unchanged. A copy of this struct would still point into the first one's document,
// which is why draw fills it by reference.
struct Drawn {
    ReportDocument doc{"index report"};
    std::vector<const ParagraphItem*> paragraphs;
    std::vector<const TableItem*> tables;
};

void draw(Drawn& d, const std::filesystem::path& file) {
    d.doc.setUpPage();
    PrintIndexReport(d.doc, {file, "ZbData", "Monday, 1 June 2026, 10:00:00"});
    for (const auto& item : d.doc.items()) {
        // get_if gives null for another kind of item, so positions, logos and the like fall into
        // neither list.
        if (const auto* p = std::get_if<ParagraphItem>(&item)) d.paragraphs.push_back(p);
        if (const auto* t = std::get_if<TableItem>(&item)) d.tables.push_back(t);
    }
}

std::vector<std::string> column(const ReportTable& t, int col) {
    std::vector<std::string> out;
    // Starts at row 1, so the heading "Index" comes first in the result.
    for (int r = 1; r <= t.rows(); ++r)
        out.push_back(t.cell(r, col).text);
    return out;
}

class IndexReport : public ::testing::Test {
protected:
    zb::testing::TempFolder folder;
    std::filesystem::path file() const { return folder / "temp.rep"; }
};

TEST_F(IndexReport, CountsInTenthsAndResultsToSixPlaces) {
    // Both records hold 15 and -5, but only the first title starts with "Decimal": its counts
    // print as tenths, 1.5 and -0.5, the second's as whole numbers. The 0 in slot 2 is a real
    // count and must get its row.
    writeIndexReportFile(file(), {record("Decimal hard 16 vs 10", {{0, 15}, {1, -5}, {2, 0}, {3, 10}}),
                                  record("Hard 12 vs 3", {{0, 15}, {1, -5}})});
    Drawn d;
    draw(d, file());
    ASSERT_TRUE(d.doc.printable());
    // Asserted, not just expected, because the lines below index into `tables`.
    ASSERT_EQ(d.tables.size(), 2u);
    EXPECT_EQ(column(d.tables[0]->table, 1), (std::vector<std::string>{"Index", "1.5", "-0.5", "0", "1"}));
    EXPECT_EQ(column(d.tables[1]->table, 1), (std::vector<std::string>{"Index", "15", "-5"}));
    const ReportTable& t = d.tables[0]->table;
    EXPECT_EQ(t.cell(1, 2).text, "Stand");
    EXPECT_EQ(t.cell(1, 3).text, "Hit");
    EXPECT_EQ(t.cell(1, 4).text, "Diff");
    EXPECT_EQ(t.cell(2, 2).text, "0.012300");
    EXPECT_EQ(t.cell(2, 3).text, "-0.250000");
    EXPECT_EQ(t.cell(2, 4).text, "0.262300");
    // columns() is a plain vector counted from 0, so [1] is the table's second column, the one
    // cell() calls 2.
    EXPECT_EQ(t.columns()[1].width, 2000);
    EXPECT_EQ(d.tables[0]->font.size, 8);
    // The report charts its first record.
    ASSERT_TRUE(d.doc.indexChartRecord);
    EXPECT_EQ(d.doc.indexChartRecord->Title.substr(0, 7), "Decimal");
}

TEST_F(IndexReport, EmptySlotsAreSkippedWhereverTheyStand) {
    // The gaps between slots 0, 4 and 20 must neither end the table nor leave blank rows.
    writeIndexReportFile(file(), {record("Soft 18 vs A", {{0, 3}, {4, 5}, {20, 7}})});
    Drawn d;
    draw(d, file());
    ASSERT_EQ(d.tables.size(), 1u);
    EXPECT_EQ(column(d.tables[0]->table, 1), (std::vector<std::string>{"Index", "3", "5", "7"}));
}

TEST_F(IndexReport, AnEmptyFirstSlotPrintsTheTitleAlone) {
    // Slots 3 and 4 of the first record hold counts, yet its empty slot 0 alone keeps its table
    // from being printed.
    writeIndexReportFile(file(),
                         {record("Pair of 9s vs 7", {{3, 2}, {4, 5}}), record("Hard 9 vs 2", {{0, 1}})});
    Drawn d;
    draw(d, file());
    ASSERT_EQ(d.tables.size(), 1u);  // only the second record's
    EXPECT_EQ(column(d.tables[0]->table, 1), (std::vector<std::string>{"Index", "1"}));
    // rfind from position 0 can match only at the start, so this asks whether a paragraph begins
    // with the title.
    bool titled = false;
    for (const auto* p : d.paragraphs)
        titled = titled || p->text.rfind("Pair of 9s vs 7", 0) == 0;
    EXPECT_TRUE(titled);
}

TEST_F(IndexReport, TheTitleIsPrintedWithAllItsCharacters) {
    writeIndexReportFile(file(), {record("Hard 16 vs 10", {{0, 1}})});
    Drawn d;
    draw(d, file());
    bool found = false;
    for (const auto* p : d.paragraphs)
        if (p->text.rfind("Hard 16 vs 10", 0) == 0) {
            found = true;
            // The title given has 13 characters, while its paragraph has 79. The search above
            // therefore goes by the beginning, and the full length is checked here.
            EXPECT_EQ(p->text.size(), 79u);
            EXPECT_EQ(p->font.size, 10);
            EXPECT_TRUE(p->font.bold);
        }
    EXPECT_TRUE(found);
}

TEST_F(IndexReport, AnEmptyFileGivesTheDateLineAndTheLogoOnly) {
    // The file exists with no bytes in it. That counts as a report without records, not as a
    // failure, so the document stays printable.
    writeFileAtomic(file(), {});
    Drawn d;
    draw(d, file());
    ASSERT_TRUE(d.doc.printable());
    EXPECT_TRUE(d.tables.empty());
    EXPECT_FALSE(d.doc.indexChartRecord);
    bool dated = false;
    for (const auto* p : d.paragraphs)
        dated = dated || p->text == "Monday, 1 June 2026, 10:00:00";
    EXPECT_TRUE(dated);
    // The logo must be the last item, after the date line.
    EXPECT_TRUE(std::holds_alternative<LogoItem>(d.doc.items().back()));
}

TEST_F(IndexReport, AMissingOrDamagedFileIsNamedAndNothingPrinted) {
    {
        // The block gives the missing file a document of its own. A failed document keeps its
        // first failure, so the damaged file needs a fresh one.
        Drawn d;
        draw(d, file());
        EXPECT_EQ(d.doc.state(), DocumentState::Failed);
        ASSERT_TRUE(d.doc.failure());
        EXPECT_NE(d.doc.failure()->find("index report"), std::string::npos);
        EXPECT_NE(d.doc.failure()->find("temp.rep"), std::string::npos);
        EXPECT_TRUE(d.doc.items().empty());
        EXPECT_FALSE(std::filesystem::exists(file()));  // never created by the read
    }
    // 414 bytes are no multiple of 404, and the failure must mention that number as well as the
    // file.
    writeFileAtomic(file(), Bytes(404 + 10, 0));
    Drawn d;
    draw(d, file());
    ASSERT_TRUE(d.doc.failure());
    EXPECT_NE(d.doc.failure()->find("temp.rep"), std::string::npos);
    EXPECT_NE(d.doc.failure()->find("404"), std::string::npos);
}

TEST(IndexChart, HandsOverTheNonEmptySlotsInOrder) {
    IndexReportRecord r = record("Decimal Hard 16 vs 10", {{0, 15}, {2, -5}, {7, 30}});
    // The blanks at the end must be gone from the request's `style` below.
    r.Title = "Decimal Hard 16 vs 10      ";
    r.FirstResults[7] = 1.5f;
    // Slots 2 and 7 remain, so -5 and 30 tenths become -0.5 and 3.0, and the results keep the same
    // order: 0.0123 from slot 2, then the 1.5 set for slot 7.
    r.CountValues[0] = IndexReportRecord::kEmptySlot;  // slot 0 empty too
    auto result = indexChartRequest(r);
    ASSERT_TRUE(std::holds_alternative<IndexChartRequest>(result));
    const auto& request = std::get<IndexChartRequest>(result);
    EXPECT_EQ(request.pointCount(), 2);
    EXPECT_EQ(request.x, (std::vector<float>{-0.5f, 3.0f}));
    EXPECT_EQ(request.values[0], (std::vector<float>{0.0123f, 1.5f}));
    EXPECT_EQ(request.values[2].size(), 2u);
    EXPECT_EQ(request.source, "ZQQ");
    EXPECT_EQ(request.mode, 0);
    EXPECT_EQ(request.style, "Decimal Hard 16 vs 10");
    EXPECT_EQ(request.seriesName1, "Stand");
    EXPECT_EQ(request.seriesName2, "Hit");
    EXPECT_EQ(request.xTitle, "Count");
    EXPECT_EQ(request.yTitle, "Advantage");
    EXPECT_EQ(request.compareArchives, (std::array<int, 4>{-1, -1, -1, -1}));
}

TEST(IndexChart, AllSlotsEmptyHandsOverNoPoint) {
    // No counts are given, so all slots stay empty. The answer is still a request, not a refusal;
    // std::get would throw on the string.
    const auto result = indexChartRequest(record("Hard 12 vs 2", {}));
    EXPECT_EQ(std::get<IndexChartRequest>(result).pointCount(), 0);
}

TEST(IndexChart, ARecordThatIsNotAFullReportIsRefused) {
    IndexReportRecord r = record("Hard 12 vs 2", {{0, 1}});
    // record sets "^" here; with a blank in its place the same record is answered with a message
    // instead of a request.
    r.EndMark = " ";
    const auto result = indexChartRequest(r);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result), "Full Report must be set in the sim for charts to be created.");
}

}  // namespace index_report_cases
}  // namespace zb::report
