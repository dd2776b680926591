// Charts drawn over the sheets travel through an .xlsx file: each is written
// as an area chart of its block at its box and comes back the same, on its
// sheet; a file whose charts another program made keeps them among what a
// save does not write, and brings none back as this program's.
#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/sheet/tests/sheet_printers.h"
#include "common/sheet/workbook_file.h"
#include "common/testing/temp_folder.h"

namespace sheet_charts_cases {
namespace {

using namespace zb::sheet;
namespace fs = std::filesystem;

TEST(SheetCharts, DrawnChartsComeBackAtTheirBoxesOverTheirBlocks) {
    zb::testing::TempFolder dir;
    Workbook book;
    ASSERT_TRUE(book.pasteText(0, {1, 1}, "\tA\tB\n1\t2\t3\n2\t4\t1\n").ok());
    ASSERT_TRUE(book.insertSheets(1, 1).ok());
    ASSERT_TRUE(book.renameSheet(1, "Other data").ok());
    ASSERT_TRUE(book.pasteText(1, {2, 2}, "5\n6\n7").ok());
    book.sheet(0).setColumnWidth(2, 20);
    book.sheet(0).setRowHeight(2, 30);
    const std::vector<SheetChart> charts = {
        {0, CellRange{1, 1, 3, 3}, 300, 20, 200, 140},
        {0, CellRange{1, 1, 3, 2}, 10, 150, 480, 288},
        {1, CellRange{2, 2, 4, 2}, 64, 20, 100, 80},
    };
    ASSERT_TRUE(writeWorkbookFile(book, dir / "charts.xlsx", kFileTypeXlsx, charts).ok());
    const LoadedWorkbook loaded = readWorkbookFile(dir / "charts.xlsx");
    ASSERT_TRUE(loaded.book) << loaded.error;
    EXPECT_TRUE(loaded.book->partsNotWritten.empty());
    ASSERT_EQ(loaded.charts.size(), charts.size());
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const SheetChart& back = loaded.charts[i];
        EXPECT_EQ(back.sheet, charts[i].sheet) << i;
        EXPECT_EQ(back.range, charts[i].range) << i;
        EXPECT_NEAR(back.left, charts[i].left, 1) << i;
        EXPECT_NEAR(back.top, charts[i].top, 1) << i;
        EXPECT_NEAR(back.width, charts[i].width, 1) << i;
        EXPECT_NEAR(back.height, charts[i].height, 1) << i;
    }
    // Saved again with them, they are still there.
    ASSERT_TRUE(writeWorkbookFile(*loaded.book, dir / "again.xlsx", kFileTypeXlsx, loaded.charts).ok());
    EXPECT_EQ(readWorkbookFile(dir / "again.xlsx").charts.size(), charts.size());
}

// A chart another program added to a file this program wrote is not this
// program's: none comes back, and the save names the charts it would drop.
TEST(SheetCharts, ChartsOfAnotherProgramAreNotTakenForOurs) {
    zb::testing::TempFolder dir;
    Workbook book;
    ASSERT_TRUE(book.pasteText(0, {1, 1}, "1\n2\n").ok());
    ASSERT_TRUE(
        writeWorkbookFile(book, dir / "ours.xlsx", kFileTypeXlsx, {{0, CellRange{1, 1, 2, 1}, 0, 0, 96, 96}})
            .ok());
    int error = 0;
    zip_t* archive = zip_open((dir / "ours.xlsx").c_str(), 0, &error);
    ASSERT_TRUE(archive);
    const std::string chart = "<chartSpace/>";
    zip_source_t* source = zip_source_buffer(archive, chart.data(), chart.size(), 0);
    ASSERT_GE(zip_file_add(archive, "xl/charts/chart9.xml", source, ZIP_FL_OVERWRITE), 0);
    ASSERT_EQ(zip_close(archive), 0);
    const LoadedWorkbook loaded = readWorkbookFile(dir / "ours.xlsx");
    ASSERT_TRUE(loaded.book) << loaded.error;
    EXPECT_TRUE(loaded.charts.empty());
    EXPECT_EQ(loaded.book->partsNotWritten, (std::vector<std::string>{"charts"}));
}

}  // namespace
}  // namespace sheet_charts_cases
