// The hand log viewer on a log written by a short engine run of three
// counters: it pages through the whole log, every record on exactly one
// page, filters by seat, and exports to the spreadsheet file. The bankroll
// log window charts the same log. Set ZB_SCREENSHOT_DIR to keep pictures.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <set>

#include "app/context/app_context.h"
#include "app/context/tests/fake_reports.h"
#include "app/results/widgets/frmbiglog.h"
#include "app/results/widgets/frmklog.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "engine/tests/fixtures/fixtures.h"

namespace log_viewer_cases {

using namespace zb;
using namespace zb::results;

// Does nothing unless the variable is set and not empty, so a normal run writes no pictures. The
// result of save is not looked at, so a picture that can't be written does not fail the test.
void keepPicture(QWidget& widget, const char* name) {
    const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    widget.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

// The engine runs once for the suite and the tests read the same KLog.ZB, so a test must leave
// that log as it found it. Platform, desktop and context are built anew for each test, so recorded
// messages and boxes don't carry over.
class LogViewer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        zb::test::testApplication();
        folder = new zbfix::FixtureFolder("log_viewer");
        zb::SetupPair pair = zbfix::countingGame(3);
        pair.sim.HandLogOn = -1;
        pair.sim.HandLogLength = 3;  // 3,000 rounds logged
        // The setup must be on disk before startRun asks for it by the same name.
        folder->writeSetup("Logged", pair);
        auto engine = folder->startRun("Logged", 7);
        engine->DoSimM();
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override {
        // Windows that are given only the context, such as frmKLog, find the log through this
        // folder.
        ctx.folders.data = folder->path();
        ctx.settings.useSettingsFile(folder->path() / "zuvuzira.dat");
    }

    static zbfix::FixtureFolder* folder;
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    // Declared after platform and desktop because members are built in order of declaration and
    // the context takes both.
    AppContext ctx{platform, desktop};
};
zbfix::FixtureFolder* LogViewer::folder = nullptr;

TEST_F(LogViewer, PagesThroughTheWholeLogOnce) {
    HandLogFile log(folder->path() / "KLog.ZB");
    ASSERT_GT(log.records(), 1000);
    frmbiglog viewer(ctx, log);
    viewer.resize(1200, 700);
    viewer.show();
    QApplication::processEvents();
    keepPicture(viewer, "hand_log_viewer.png");
    ASSERT_FALSE(viewer.refused());
    EXPECT_EQ(viewer.pnlSelect->text().left(20), "Current Log  (hands ");
    EXPECT_FALSE(viewer.tool("Back")->isEnabled());

    std::int64_t rows = 0;
    // A multiset keeps repeats, so a hand shown on two pages is counted twice and fails the check
    // below; a set would hide it.
    std::multiset<long> hands;
    // The limit ends the loop even if Next never becomes disabled.
    for (int page = 0; page < 100; ++page) {
        const grid::GridDescription& g = viewer.GSH->description();
        // Row 0 holds the headings, so a grid of 501 rows shows 500 records.
        rows += g.rows() - 1;
        for (int r = 1; r < g.rows(); ++r)
            if (!g.text(r, 0).empty()) hands.insert(std::stol(g.text(r, 0)));
        // Leaving before the size check lets the last page be short; a page with another after it
        // must hold exactly 500 rows.
        if (!viewer.tool("Next")->isEnabled()) break;
        EXPECT_EQ(g.rows() - 1, 500);
        viewer.ToolClick("Next");
        EXPECT_TRUE(viewer.tool("Back")->isEnabled());
    }
    // Every record is one row: hands, split hands, and the shoe events
    // (a second shoe exit in a row is left out).
    std::int64_t expected = 0;
    int previousKind = 0;
    long handRecords = 0;
    for (std::int64_t i = 1; i <= log.records(); ++i) {
        // Records are numbered from 1, and the loop stays within records(), so the result is
        // dereferenced directly.
        const HandLogRecord r = *log.record(i);
        // Exit, exit, hand, exit counts as three rows: only the second exit follows another exit
        // directly.
        if (r.LogKind == kHandLogShoeExited && previousKind == kHandLogShoeExited) continue;
        previousKind = r.LogKind;
        ++expected;
        if (r.isHand()) ++handRecords;
    }
    EXPECT_EQ(rows, expected);
    // Equal size plus one hit for each number from 1 up rules out gaps and repeats. With three
    // hands, 1, 2, 2 has the right size but fails at 2.
    ASSERT_EQ(static_cast<long>(hands.size()), handRecords);
    for (long n = 1; n <= handRecords; ++n)
        ASSERT_EQ(hands.count(n), 1u) << n;

    // Back returns to the page before.
    const std::string last = viewer.pnlSelect->text().toStdString();
    // The loop above stopped on the last page, so Back and then Next must end on the same caption.
    viewer.ToolClick("Back");
    viewer.ToolClick("Next");
    EXPECT_EQ(viewer.pnlSelect->text().toStdString(), last);
}

TEST_F(LogViewer, TheSeatFilterAndTheExport) {
    HandLogFile log(folder->path() / "KLog.ZB");
    frmbiglog viewer(ctx, log);
    viewer.seatChoice->setCurrentText("2");
    viewer.ComboChange();
    const grid::GridDescription& g = viewer.GSH->description();
    // Without a listed row the loop below would check nothing and still pass.
    ASSERT_GT(g.rows(), 1);
    for (int r = 1; r < g.rows(); ++r)
        if (!g.text(r, 0).empty()) {
            EXPECT_EQ(g.text(r, 1), "2") << r;
        }

    // The seat filter is lifted first so that the export covers the whole log.
    viewer.seatChoice->setCurrentText("All");
    viewer.ComboChange();
    std::filesystem::path opened;
    // Stands in for launching a program: it notes the path and reports failure, which leads to the
    // message box checked below. The file must be written all the same.
    viewer.openExport = [&](const std::filesystem::path& file) {
        opened = file;
        return false;  // no spreadsheet program
    };
    viewer.ExcelOut();
    const auto file = folder->path() / "excel.csv";
    EXPECT_EQ(opened, file);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0],
              std::make_pair(std::string("EXCEL Not Found"), std::string("Could not find EXCEL")));
    EXPECT_EQ(platform.shown.back(), "Output to " + file.string());
    const Bytes bytes = readWholeFile(file);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.substr(0, 8), "\"Hand\",\"");
    std::int64_t lines = std::count(text.begin(), text.end(), '\n');
    EXPECT_GT(lines, 1000);
    // One heading line and 100,000 rows make 100,001 line ends.
    EXPECT_LE(lines, 100'001);
}

TEST_F(LogViewer, PrintShowsTheListingInThePrintPreview) {
    HandLogFile log(folder->path() / "KLog.ZB");
    frmbiglog viewer(ctx, log);
    const grid::GridDescription& listing = viewer.GSH->description();
    ASSERT_GT(listing.rows(), 1);
    test::RecordingReports reports;
    ctx.setReports(&reports);
    viewer.cmdPrint_Click();
    // The recorder is a local that dies before the fixture's context, so the pointer is cleared as
    // soon as the click is done.
    ctx.setReports(nullptr);
    ASSERT_EQ(reports.requests.size(), 1u);
    const test::RecordedReport& printed = reports.requests[0];
    EXPECT_EQ(printed.kind, report::kHandLogReport);
    EXPECT_TRUE(printed.preview);
    ASSERT_TRUE(printed.document.printable()) << printed.document.failure().value_or("");
    EXPECT_TRUE(printed.prints(viewer.pnlSelect->text().toStdString()));
    // The listing's first hand, as the viewer shows it, is on the page.
    for (int c = 0; c < listing.cols(); ++c) {
        // Columns of zero width are not visible in the viewer and empty cells give no text to look
        // for, so both are skipped.
        if (listing.colWidth(c) > 0 && !listing.text(1, c).empty()) {
            EXPECT_TRUE(printed.prints(listing.text(1, c))) << "column " << c;
        }
    }
}

TEST_F(LogViewer, TheBankrollWindowChartsTheLog) {
    frmKLog window(ctx);
    window.Text1->setText("10");
    ASSERT_TRUE(window.DrawBankrollChart());
    EXPECT_FALSE(window.bars().empty());
    EXPECT_LE(window.bars().size(), 100u);
    for (const BankrollBar& b : window.bars())
        EXPECT_LE(b.low, b.high);
    window.resize(900, 500);
    window.show();
    QApplication::processEvents();
    keepPicture(window, "bankroll_log.png");
    // Text that is not a number must make the call return false and show a message.
    window.Text1->setText("abc");
    EXPECT_FALSE(window.DrawBankrollChart());
    EXPECT_EQ(platform.shown.back(), "Nonnumeric character");
}

TEST_F(LogViewer, NoLogMeansNoViewerAndNoFileIsMade) {
    zbfix::FixtureFolder empty("log_viewer_none");
    // Replaces the folder chosen in SetUp with one where no engine run has written a log.
    ctx.folders.data = empty.path();
    showHandLogViewer(ctx, nullptr, true);
    EXPECT_EQ(platform.shown.back(), "No valid log file found.");
    // Looking for a log must not create an empty one as a side effect.
    EXPECT_FALSE(std::filesystem::exists(empty.path() / "KLog.ZB"));
}

}  // namespace log_viewer_cases
