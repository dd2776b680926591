// The parameters view as a window: over the viewer (modal input, no seat
// panel) and beside the results window (the set-up window's controls, the
// seat panel whose Playing and Betting read the run's archive).
#include "app/tools/widgets/frm_parm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <fstream>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "common/archive/run_archive.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_view.h"
#include "common/run/tests/stand_in_job.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace zb::tools {
namespace frm_parm_cases {

using setup::Ctl;

using zb::test::keepPicture;

struct ParametersWindow : ::testing::Test {
    QApplication& app = zb::test::testApplication();
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
    zb::test::RecordingAskUser ask;
    zb::testing::TempFolder folder;
    setup::FormControls controls;

    ParametersWindow() {
        ctx.setAsk(&ask);
        ctx.folders.data = folder.path();
        controls.setValue({Ctl::sp, 0}, 6);
        controls.setValue({Ctl::sp, 9}, 3);
        controls.setValue({Ctl::sp, 82}, 3);
        controls.setValue({Ctl::sp, 10}, 78);
        controls.setChecked({Ctl::optx, 6}, true);
        controls.setChecked({Ctl::optx, 0}, true);
    }
    ~ParametersWindow() override { ctx.setAsk(nullptr); }
};

TEST_F(ParametersWindow, OverTheViewerListsTheBatchWithoutTheSeatPanel) {
    ParametersSource source;
    source.controls = &controls;
    source.sim.BonusPayoffs[2] = 15;
    frmParm window(ctx, &source);
    window.show();
    window.rebuild();
    keepPicture(window, "frmParm.png");
    EXPECT_EQ(window.windowTitle().toStdString(), kParametersCaption);
    EXPECT_FALSE(window.pnlh->isVisible());
    EXPECT_EQ(window.G8->description().text(4, 1), "6");
    EXPECT_EQ(window.G8->description().text(8, 1), "3");
    EXPECT_EQ(window.G9->description().rows(), kRuleRows + 1);
}

TEST_F(ParametersWindow, BesideTheResultsShowsTheSeatsOfTheRunsArchive) {
    zb::test::FakeSetupPort setupWindow;
    setupWindow.controls = &controls;
    auto setupRegistration = ctx.windows.add(setupWindow);
    zb::test::FakeStrategyPort strategies;
    auto strategyRegistration = ctx.windows.add(strategies);
    ctx.setup.edit([&](auto& sim, auto&) {
        sim.SimulatorType = 1;
        sim.PlayersChar = 3;
    });
    ArchiveContents contents;
    for (int k = 0; k < 3; ++k) {
        BetStrategyRecord bet;
        bet.BetName = "Bets " + std::to_string(k + 1);
        bet.MultiBetOn = static_cast<std::int16_t>(k == 1 ? -1 : 0);
        PlayStrategyRecord play;
        play.StrategyName = "Play " + std::to_string(k + 1);
        contents.betRecords[static_cast<std::size_t>(k)] = bet.toBytes();
        contents.playRecords[static_cast<std::size_t>(k)] = play.toBytes();
    }
    const Bytes payload = buildArchivePayload(contents);
    std::ofstream(folder.path() / "temp.SZZ", std::ios::binary)
        .write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));

    frmParm window(ctx, nullptr);
    window.show();
    window.rebuild();
    EXPECT_TRUE(window.pnlh->isVisible());
    EXPECT_EQ(window.seat->maximum(), 3);
    EXPECT_EQ(window.G8->description().text(3, 1), "78");
    window.seat->setValue(3);
    window.CmdPlay[0]->click();
    window.CmdPlay[1]->click();
    ASSERT_EQ(strategies.archivedShown.size(), 2u);
    EXPECT_EQ(strategies.archivedShown[0].substr(0, 6), "Play 3");
    EXPECT_EQ(strategies.archivedShown[1].substr(0, 6), "Bets 3");
    // A multi-bet strategy is not shown.
    window.seat->setValue(2);
    window.CmdPlay[1]->click();
    EXPECT_EQ(ask.messages.back(), kMultiBetNotShown);
    EXPECT_EQ(strategies.archivedShown.size(), 2u);
    // While the job owner holds a simulation, only the message; once it
    // has ended, the strategy again.
    const test::StandIn simulation = test::adoptStandIn(ctx.jobs(), run::JobKind::Simulation);
    window.seat->setValue(3);
    window.CmdPlay[0]->click();
    EXPECT_EQ(ask.messages.back(), kCannotDisplayWhileRunning);
    EXPECT_EQ(strategies.archivedShown.size(), 2u);
    simulation.job->finish();
    window.CmdPlay[0]->click();
    EXPECT_EQ(strategies.archivedShown.size(), 3u);
}

}  // namespace frm_parm_cases
}  // namespace zb::tools
