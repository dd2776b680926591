// Live links: pasting, refreshing and unlinking against a fake results window,
// link-file names, and link files beside workbooks.
#include "app/tools/logic/live_links.h"

#include <gtest/gtest.h>

#include <string>

#include "app/tools/logic/tests/fake_results_window.h"
#include "common/sheet/tests/sheet_printers.h"
#include "common/testing/temp_folder.h"

namespace live_links_cases {
namespace {

using zb::LinkTableRecord;
using zb::sheet::CellRange;
using zb::sheet::Value;
using zb::sheet::Workbook;
using zb::tools::LinkTable;
using zb::tools::ResultsGrid;
using zb::tools::testing::FakeResultsWindow;

void activate(Workbook& book, int row, int col) {
    book.activeSheet().selection = {{row, col}, {CellRange::single(row, col)}};
}

// Table 3 seat 1 shows 10.5 in G1 (2, 4); table 0 seat 0 shows "Win rate:
// 1.23" in G4 (1, 1) and 7 in G2 (0, 2). The window shows table 3, seat 1.
struct LinkFixture : ::testing::Test {
    LinkFixture() {
        results.put(3, 1, ResultsGrid::G1, 2, 4, "10.5");
        results.put(3, 1, ResultsGrid::G1, 5, 1, "-2,000");
        results.put(0, 0, ResultsGrid::G4, 1, 1, "Win rate: 1.23");
        results.put(0, 0, ResultsGrid::G4, 2, 1, "Rounds");
        results.put(0, 0, ResultsGrid::G2, 0, 2, "7");
        results.put(0, 2, ResultsGrid::G2b, 3, 3, "Seat 3");
        results.table = 3;
        results.seat = 1;
        results.current[ResultsGrid::G1] = {2, 4};
        results.showNow();
    }

    // Links the active cell to a grid cell of a table and seat.
    void link(int row, int col, int table, int seat, int lastGrid, ResultsGrid grid, int gridRow,
              int gridCol) {
        results.table = table;
        results.seat = seat;
        results.lastGrid = lastGrid;
        results.current[grid] = {gridRow, gridCol};
        results.showNow();
        activate(book, row, col);
        ASSERT_TRUE(links.PasteLinkFromResults(book, &results).ok());
    }

    FakeResultsWindow results;
    Workbook book;
    LinkTable links;
};

TEST_F(LinkFixture, APasteCopiesTheValueAndRecordsWhereItCameFrom) {
    activate(book, 4, 2);
    ASSERT_TRUE(links.PasteLinkFromResults(book, &results).ok());
    EXPECT_EQ(book.sheet(0).value(4, 2), Value::num(10.5));
    const LinkTableRecord& r = links.record();
    ASSERT_EQ(r.LinkCount, 1);
    EXPECT_EQ(r.SheetRow[1], 4);
    EXPECT_EQ(r.SheetColumn[1], 2);
    EXPECT_EQ(r.TableNumber[1], 3);
    EXPECT_EQ(r.SeatIndex[1], 1);
    EXPECT_EQ(r.GridRow[1], 2);
    EXPECT_EQ(r.GridColumn[1], 4);
}

TEST_F(LinkFixture, PastingTwiceIntoACellLeavesOneLiveLinkInTwoSlots) {
    link(4, 2, 3, 1, 0, ResultsGrid::G1, 2, 4);
    link(4, 2, 0, 0, 0, ResultsGrid::G2, 0, 2);
    EXPECT_EQ(links.LinkCount(), 2);
    EXPECT_EQ(links.liveLinks(), 1);
    EXPECT_EQ(links.record().SheetRow[1], LinkTableRecord::kDeletedRow);
    EXPECT_EQ(book.sheet(0).value(4, 2), Value::num(7));
}

TEST_F(LinkFixture, G4TextsGiveTheirValuePart) {
    link(1, 1, 0, 0, 2, ResultsGrid::G4, 1, 1);
    link(2, 1, 0, 0, 2, ResultsGrid::G4, 2, 1);
    EXPECT_EQ(book.sheet(0).value(1, 1), Value::num(1.23));
    EXPECT_EQ(book.sheet(0).value(2, 1), Value::str("Rounds"));
    const std::pair<const char*, const char*> cases[] = {
        {"Label: 1.23", "1.23"}, {"No colon", "No colon"}, {"a:b", ""},
        {"Ends:", ""},           {":  x", " x"},           {"", ""}};
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(zb::tools::trimmedG4Text(text), trimmed) << text;
}

// Three links from three tables and seats; the window then shows table 0,
// seat 2 with another active cell. A refresh brings every linked cell's new
// text, from its own table and seat, and puts the window and the active cell
// back as they were.
TEST_F(LinkFixture, RecalcRefreshesEveryLinkAndPutsBackTableSeatAndActiveCell) {
    link(1, 1, 3, 1, 0, ResultsGrid::G1, 2, 4);
    link(2, 1, 0, 0, 2, ResultsGrid::G4, 1, 1);
    link(3, 1, 0, 2, 1, ResultsGrid::G2b, 3, 3);
    results.put(3, 1, ResultsGrid::G1, 2, 4, "11.25");
    results.put(0, 0, ResultsGrid::G4, 1, 1, "Win rate: 1.5");
    results.put(0, 2, ResultsGrid::G2b, 3, 3, "Seat three");
    results.table = 0;
    results.seat = 2;
    results.showNow();
    activate(book, 9, 9);
    const int before = results.showings;
    links.UpdateSS(book, &results);
    EXPECT_EQ(book.sheet(0).value(1, 1), Value::num(11.25));
    EXPECT_EQ(book.sheet(0).value(2, 1), Value::num(1.5));
    EXPECT_EQ(book.sheet(0).value(3, 1), Value::str("Seat three"));
    EXPECT_EQ(results.table, 0);
    EXPECT_EQ(results.seat, 2);
    EXPECT_EQ(results.showings - before, 4);  // one per link and one to show the table again
    EXPECT_EQ(book.activeSheet().selection.active, (zb::sheet::CellPos{9, 9}));
}

TEST_F(LinkFixture, AnUnlinkedCellIsLeftAloneByRecalc) {
    link(1, 1, 3, 1, 0, ResultsGrid::G1, 2, 4);
    link(2, 1, 3, 1, 0, ResultsGrid::G1, 5, 1);
    EXPECT_EQ(book.sheet(0).value(2, 1), Value::num(-2000));
    links.Unlink(1, 1);
    links.Unlink(7, 7);  // a cell without a link: nothing changes
    EXPECT_EQ(links.liveLinks(), 1);
    ASSERT_TRUE(book.setText(0, 1, 1, "mine").ok());
    results.put(3, 1, ResultsGrid::G1, 5, 1, "3");
    links.UpdateSS(book, &results);
    EXPECT_EQ(book.sheet(0).value(1, 1), Value::str("mine"));
    EXPECT_EQ(book.sheet(0).value(2, 1), Value::num(3));
}

TEST_F(LinkFixture, WithoutAnOpenResultsWindowNothingChanges) {
    link(1, 1, 3, 1, 0, ResultsGrid::G1, 2, 4);
    results.put(3, 1, ResultsGrid::G1, 2, 4, "99");
    results.open = false;
    const int shown = results.showings;
    links.UpdateSS(book, &results);
    links.UpdateSS(book, nullptr);
    activate(book, 5, 5);
    ASSERT_TRUE(links.PasteLinkFromResults(book, &results).ok());
    ASSERT_TRUE(links.PasteLinkFromResults(book, nullptr).ok());
    EXPECT_EQ(book.sheet(0).value(1, 1), Value::num(10.5));
    EXPECT_TRUE(book.sheet(0).value(5, 5).isEmpty());
    EXPECT_EQ(links.LinkCount(), 1);
    EXPECT_EQ(results.showings, shown);
}

TEST_F(LinkFixture, RefreshingOneWorkbookNeverWritesAnother) {
    Workbook other;
    LinkTable otherLinks;
    link(1, 1, 3, 1, 0, ResultsGrid::G1, 2, 4);  // into `book`
    activate(other, 1, 1);
    ASSERT_TRUE(other.setText(0, 1, 1, "other's own").ok());
    results.put(3, 1, ResultsGrid::G1, 2, 4, "42");
    links.UpdateSS(book, &results);
    otherLinks.UpdateSS(other, &results);
    EXPECT_EQ(book.sheet(0).value(1, 1), Value::num(42));
    EXPECT_EQ(other.sheet(0).value(1, 1), Value::str("other's own"));
}

// Positions beyond a byte: the value is copied, nothing is recorded and
// the link already in the table stays.
TEST_F(LinkFixture, CellsBeyondAByteGetTheValueButNoLink) {
    link(1, 1, 3, 1, 0, ResultsGrid::G1, 2, 4);
    const LinkTableRecord before = links.record();
    const std::pair<int, int> cells[] = {{255, 1}, {300, 2}, {1, 256}, {16384, 256}};
    for (const auto& [row, col] : cells) {
        activate(book, row, col);
        ASSERT_TRUE(links.PasteLinkFromResults(book, &results).ok());
        EXPECT_EQ(book.sheet(0).value(row, col), Value::num(10.5)) << row << "," << col;
    }
    results.current[ResultsGrid::G1] = {256, 0};  // a grid row beyond a byte
    activate(book, 1, 1);
    ASSERT_TRUE(links.PasteLinkFromResults(book, &results).ok());
    EXPECT_EQ(links.record().toBytes(), before.toBytes());
    activate(book, 254, 255);  // the last position that fits
    results.current[ResultsGrid::G1] = {255, 255};
    ASSERT_TRUE(links.PasteLinkFromResults(book, &results).ok());
    EXPECT_EQ(links.LinkCount(), 2);
}

TEST_F(LinkFixture, TheThousandthLinkIsTheLast) {
    for (int i = 0; i < 1000; ++i) {
        activate(book, 1 + i % 200, 1 + i / 200);
        ASSERT_TRUE(links.PasteLinkFromResults(book, &results).ok());
    }
    EXPECT_EQ(links.LinkCount(), 1000);
    activate(book, 250, 250);
    ASSERT_TRUE(links.PasteLinkFromResults(book, &results).ok());
    EXPECT_EQ(links.LinkCount(), 1000);
    EXPECT_EQ(book.sheet(0).value(250, 250), Value::num(10.5));
}

TEST(LinkFiles, NamesReplaceTheExtensionInAnyCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"/data/book.xls", "/data/book.lt"},
        {"/data/book.xlsx", "/data/book.lt"},
        {"/data/BOOK.XLS", "/data/BOOK.lt"},
        {"/data/book", "/data/book.lt"},
        {"/data/F1Book3", "/data/F1Book3.lt"},
        {"/data/book.lt", "/data/book.lt.lt"},
        {"/data/my.xls.files/book", "/data/my.xls.files/book.lt"},
        {"/data/a.b.ods", "/data/a.b.lt"},
        {"book.csv", "book.lt"},
    };
    for (const auto& [workbook, links] : cases)
        EXPECT_EQ(zb::tools::linkFilePath(workbook).string(), links) << workbook;
}

TEST(LinkFiles, SavedLinksComeBackAndDamagedFilesChangeNothing) {
    zb::testing::TempFolder dir;
    FakeResultsWindow results;
    results.table = 5;
    results.current[ResultsGrid::G1] = {1, 2};
    results.put(5, 0, ResultsGrid::G1, 1, 2, "8");
    results.showNow();
    Workbook book;
    LinkTable links;
    activate(book, 3, 3);
    ASSERT_TRUE(links.PasteLinkFromResults(book, &results).ok());
    ASSERT_TRUE(links.save(dir / "book.xlsx").ok());
    EXPECT_TRUE(std::filesystem::exists(dir / "book.lt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "book.xlsx"));

    LinkTable loaded;
    ASSERT_TRUE(loaded.load(dir / "book.xlsx").ok());
    EXPECT_EQ(loaded.record().toBytes(), links.record().toBytes());

    // A short file and a count of 1001: a message naming the file, links kept.
    dir.write("short.lt", std::string(100, '\0'));
    std::string tooMany(8010, '\0');
    tooMany[0] = static_cast<char>(0xE9);
    tooMany[1] = 0x03;
    dir.write("many.lt", tooMany);
    for (const char* workbook : {"short.xlsx", "many.xls"}) {
        LinkTable kept = loaded;
        const auto st = kept.load(dir / workbook);
        EXPECT_FALSE(st.ok()) << workbook;
        EXPECT_NE(st.message().find((dir / workbook).replace_extension(".lt").string()), std::string::npos);
        EXPECT_EQ(kept.record().toBytes(), loaded.record().toBytes());
    }
    // No link file: no links, and no file made.
    LinkTable none = loaded;
    ASSERT_TRUE(none.load(dir / "fresh.xlsx").ok());
    EXPECT_EQ(none.LinkCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "fresh.lt"));
}

}  // namespace
}  // namespace live_links_cases
