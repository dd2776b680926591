// The archive's index report as the program wires it: the report file the
// archive copied, drawn as the index report in the print preview with its
// Chart command, and a damaged copy told by name.
#include "app/index/widgets/index_windows.h"

#include <gtest/gtest.h>

#include "app/context/app_context.h"
#include "app/context/tests/fake_reports.h"
#include "common/records/file_io.h"
#include "common/records/index_report_record.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace zb {
namespace {

class IndexWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::testApplication();
        context.folders.data = folder.path();
        context.setReports(&reports);
    }
    void TearDown() override { context.setReports(nullptr); }

    testing::TempFolder folder;
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    AppContext context{platform, desktop};
    test::RecordingReports reports;
    index::IndexWindows preview{context};
};

TEST_F(IndexWindowsTest, TheCopiedReportIsPreviewedAndMayBeCharted) {
    IndexReportRecord record;
    record.Title = "Decimal 16 vs 10: stand or hit";
    record.EndMark = "^";
    record.FirstLabel = "Stand";
    record.SecondLabel = "Hit";
    record.CountValues.fill(IndexReportRecord::kEmptySlot);
    record.CountValues[0] = 15;  // 1.5 in tenths
    record.CountValues[1] = -5;  // -0.5
    record.FirstResults[0] = 0.0123f;
    writeIndexReportFile(folder.path() / "temp.rep", {record});

    preview.showIndexReport(nullptr, folder.path() / "temp.rep");
    ASSERT_EQ(reports.requests.size(), 1u);
    const test::RecordedReport& printed = reports.requests[0];
    EXPECT_EQ(printed.kind, report::kIndexReport);
    EXPECT_TRUE(printed.preview);
    EXPECT_TRUE(printed.indexChartFlag);
    ASSERT_TRUE(printed.document.printable()) << printed.document.failure().value_or("");
    EXPECT_TRUE(printed.prints("1.5"));
    EXPECT_TRUE(printed.prints("-0.5"));
    EXPECT_TRUE(printed.prints("0.012300"));
    ASSERT_TRUE(printed.document.indexChartRecord);
    EXPECT_EQ(printed.document.indexChartRecord->FirstLabel.substr(0, 5), "Stand");
}

TEST_F(IndexWindowsTest, AReportThatIsNotWholeRecordsIsToldByName) {
    writeFileAtomic(folder.path() / "temp.rep", Bytes(404 + 10, 0));
    preview.showIndexReport(nullptr, folder.path() / "temp.rep");
    ASSERT_EQ(reports.requests.size(), 1u);
    const report::ReportDocument& doc = reports.requests[0].document;
    EXPECT_FALSE(doc.printable());
    ASSERT_TRUE(doc.failure());
    EXPECT_NE(doc.failure()->find("temp.rep"), std::string::npos) << *doc.failure();
}

}  // namespace
}  // namespace zb
