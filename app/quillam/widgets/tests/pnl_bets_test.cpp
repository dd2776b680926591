// The bet report panel in the viewer on a short batch: it opens over the
// viewer with the viewer's choices, one row per shuffle point, Print asks for
// report kind 20 with the report's table, a rule set picked on the panel
// rebuilds it, Back gives the viewer its own figures back, and the viewer
// of the simulation in memory refuses it.
#include "app/quillam/widgets/pnl_bets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include "app/context/app_context.h"
#include "app/context/tests/fake_reports.h"
#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "app/quillam/widgets/frm_quillamb.h"
#include "app/quillam/widgets/viewer_cells_access.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"

namespace zb::quillam {
namespace pnl_bets_cases {

using zb::test::keepPicture;

struct BetReportWindow : ::testing::Test {
    QApplication& app = zb::test::testApplication();
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
    zb::test::RecordingAskUser ask;
    zb::test::RecordingReports reports;
    zb::testing::TempFolder folder;

    BetReportWindow() {
        ctx.setAsk(&ask);
        ctx.setReports(&reports);
        ctx.folders.data = folder.path();
        testing::writeTableFile(folder.path(),
                                {{testing::recordFor(1, 0), testing::ShortBatch(20000, 5).set},
                                 {testing::recordFor(1, 2), testing::ShortBatch(20000, 9).set}});
        ViewerSettings cells(ViewerCellsAccess::record(ctx.settings));
        applyFirstOpeningDefaults(cells);
        cells.ViewerCells(6) = 10;
        cells.ViewerOptionCells(6) = -1;
    }
    ~BetReportWindow() override { ctx.setReports(nullptr); }
};

TEST_F(BetReportWindow, OpensBuildsPrintsAndGoesBack) {
    frmQuillamb window(ctx, {"Short batch", "six decks"});
    window.resize(1400, 800);
    window.show();
    window.controller().Timer2_Timer();
    window.refresh();
    const ViewerControls& c = window.state().lib;
    ASSERT_FALSE(c.GB.text(kGbOptimalRow, 9).empty());
    const grid::GridDescription resultsBefore = c.GB;
    const double cutOffBefore = c.XP[kCutOff].value;

    window.showBetReport();
    pnlBets* panel = window.betPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), window.rect());
    EXPECT_EQ(panel->OptDecks3->currentText(), "Six");
    EXPECT_EQ(panel->OptRules3->currentText().toStdString(), c.Combo1.text());
    const grid::GridDescription& report = window.betReport();
    EXPECT_EQ(report.rows(), static_cast<int>(c.XP[kCutOff].maximum - c.XP[kCutOff].minimum) + 2);
    EXPECT_EQ(report.cols(), c.GA.rows() + 3);
    EXPECT_EQ(panel->GOP->text(0, 1), "W/R");
    EXPECT_EQ(c.XP[kCutOff].value, cutOffBefore);
    keepPicture(window, "pnlBets.png");

    panel->cmdPrint->click();
    ASSERT_EQ(reports.requests.size(), 1U);
    EXPECT_EQ(reports.requests[0].kind, 20);
    EXPECT_TRUE(reports.requests[0].preview);
    EXPECT_TRUE(reports.requests[0].prints("Six Deck " + c.Combo1.text()));
    EXPECT_TRUE(reports.requests[0].prints(report.text(1, 1)));

    // Another rule set on the panel: the viewer follows and the report is
    // built again for it.
    const std::string rowBefore = report.text(10, 1);
    panel->OptRules3->setCurrentIndex(2);
    EXPECT_EQ(c.Combo1.index, 2);
    EXPECT_NE(window.betReport().text(10, 1), rowBefore);

    panel->cmdBack->click();
    EXPECT_FALSE(panel->isVisible());
    panel->OptRules3->setCurrentIndex(0);  // hidden: nothing is built
    window.controller().setListIndex(window.state().lib.Combo1, 0);
    for (int col = 1; col < kGbColumns; ++col)
        EXPECT_EQ(c.GB.text(kGbOptimalRow, col), resultsBefore.text(kGbOptimalRow, col)) << col;
}

TEST_F(BetReportWindow, TheViewerOfTheSimulationInMemoryRefusesIt) {
    frmQuillamb window(ctx, {"Short batch", "six decks"});
    window.state().ViewerFromResults = true;
    window.showBetReport();
    EXPECT_FALSE(window.betPanel()->isVisible());
    ASSERT_FALSE(ask.messages.empty());
    EXPECT_EQ(ask.messages.back(), "Not available from ZbData");
}

}  // namespace pnl_bets_cases
}  // namespace zb::quillam
