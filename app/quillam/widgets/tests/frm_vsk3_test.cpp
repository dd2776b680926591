// The comparison window from the viewer on a short batch: the series fills
// the table and shows it, the bankroll the user had comes back, Ctrl+C puts
// the table on the clipboard, Print draws a landscape page, Exit closes;
// two hands give the message and no window.
#include "app/quillam/widgets/frm_vsk3.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>

#include "app/context/app_context.h"
#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "app/quillam/viewer/comparison_table.h"
#include "app/quillam/widgets/frm_quillamb.h"
#include "app/quillam/widgets/viewer_cells_access.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"

namespace zb::quillam {
namespace frm_vsk3_cases {

using zb::test::keepPicture;

// Members are built in declaration order, so platform and desktop come before ctx, which is
// constructed from them. Each test's window is a local of the test body, so it is gone before the
// fixture members it works with.
struct ComparisonWindow : ::testing::Test {
    QApplication& app = zb::test::testApplication();
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
    zb::test::RecordingAskUser ask;
    zb::testing::TempFolder folder;

    ComparisonWindow() {
        ctx.setAsk(&ask);
        ctx.folders.data = folder.path();
        testing::writeTableFile(folder.path(),
                                {{testing::recordFor(1, 0), testing::ShortBatch(20000, 5).set}});
        ViewerSettings cells(ViewerCellsAccess::record(ctx.settings));
        // The defaults go in first and the two cells after them, so that the defaults cannot
        // overwrite the minimum bet of 10 set by hand.
        applyFirstOpeningDefaults(cells);
        cells.ViewerCells(6) = 10;
        cells.ViewerOptionCells(6) = -1;
    }
};

TEST_F(ComparisonWindow, TheSeriesFillsAndShowsTheTable) {
    frmQuillamb window(ctx, {"Short batch", "six decks"});
    window.show();
    // Called directly, so the figures are there without waiting for the timer to fire.
    window.controller().Timer2_Timer();
    window.refresh();
    // The user's game: back-counting off, spread 1-12, minimum bet 10.
    const ViewerControls before = window.state().lib;
    window.showComparison();
    frmVSK3* vsk = window.comparisonWindow();
    ASSERT_NE(vsk, nullptr);
    ASSERT_TRUE(vsk->isVisible());
    // Modal, yet showComparison() has already returned with the window on screen; the test could
    // not go on if the call waited for it to close.
    EXPECT_TRUE(vsk->isModal());
    EXPECT_EQ(vsk->windowTitle(), "Quillam");
    const grid::GridDescription& table = vsk->GA->description();
    ASSERT_EQ(table.cols(), 22);
    ASSERT_EQ(table.rows(), comparison::kTableRows);
    // Row numbers are shifted by one: row 3 here carries the label of row 2 in the viewer's own
    // table.
    EXPECT_EQ(table.text(3, 0), window.state().lib.GA.text(2, 0));
    EXPECT_EQ(table.text(4, 12), "Optimal");
    EXPECT_FALSE(table.text(3, 5).empty());
    // rfind with start 0 can match only at the very beginning, so 0 means the heading starts with
    // this text.
    EXPECT_EQ(table.text(1, 7).rfind("Back-Count ", 0), 0U);
    // The viewer is left as the user had it, figures and all.
    const ViewerControls& after = window.state().lib;
    // `before` is a copy taken ahead of the series and `after` refers to the live state, so a
    // setting the series changed and did not put back shows up as a difference.
    EXPECT_EQ(after.txtBankroll, before.txtBankroll);
    EXPECT_EQ(after.optBC.checked, before.optBC.checked);
    EXPECT_EQ(after.OptSimp, before.OptSimp);
    EXPECT_EQ(after.XP[kSpread].value, 12);
    EXPECT_EQ(after.XP[kMinimumBet].value, 10);
    EXPECT_EQ(after.XP[kEntryCount].value, before.XP[kEntryCount].value);
    for (int row : {kGbOptimalRow, kGbCustomRow})
        for (int col = 1; col < kGbColumns; ++col)
            EXPECT_EQ(after.GB.text(row, col), before.GB.text(row, col)) << row << "," << col;
    // The loop above reads the state; this reads the grid on screen, which could lag behind it.
    EXPECT_EQ(window.GB->text(kGbOptimalRow, 9), before.GB.text(kGbOptimalRow, 9));
    EXPECT_FALSE(window.comparisonState().ComparisonRunning);
    keepPicture(*vsk, "frmVSK3.png");

    QTest::keyClick(vsk, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), comparison::clipboardText(table));

    const QString pdf = QString::fromStdString((folder.path() / "comparison.pdf").string());
    {
        // The inner block destroys the writer before the file's size is read below.
        QPdfWriter writer(pdf);
        writer.setPageOrientation(QPageLayout::Landscape);
        vsk->printTo(writer);
    }
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    vsk->SSCommand1->click();
    // vsk is still used after Exit, so closing has to hide the window, not delete it.
    EXPECT_FALSE(vsk->isVisible());
}

TEST_F(ComparisonWindow, TwoHandsGiveTheMessageAndNoWindow) {
    frmQuillamb window(ctx, {"Short batch", "six decks"});
    window.controller().Timer2_Timer();
    window.state().lib.Opt2.checked = true;
    window.showComparison();
    // Fatal on purpose: back() on an empty list is undefined.
    ASSERT_FALSE(ask.messages.empty());
    EXPECT_EQ(ask.messages.back(), comparison::kTwoHandsRefused);
    // The refusal still leaves a window object; what must not happen is that it is shown.
    ASSERT_NE(window.comparisonWindow(), nullptr);
    EXPECT_FALSE(window.comparisonWindow()->isVisible());
}

}  // namespace frm_vsk3_cases
}  // namespace zb::quillam
