// The batch window under the offscreen platform: its start in companion
// mode and from the main window, Go's refusals as the user meets them, the
// Rules page's boxes holding each other in check, and the set-up the main
// window gets back when the window closes, and the window coloured by the
// program's theme as its other windows are.
#include "app/quillam/widgets/frm_quillam.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <filesystem>
#include <fstream>

#include "app/context/app_context.h"
#include "common/run/tests/stand_in_job.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/services/colour_theme.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::quillam;

namespace {

class BatchWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::testApplication();
        dir = fs::temp_directory_path() / ("zb_batch_window_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ctx.folders.data = ctx.folders.work = ctx.folders.program = dir;
        ctx.settings.OpenSettingsRecord(dir, false);
    }
    void TearDown() override { fs::remove_all(dir); }
    void screenshot(QWidget& window, const std::string& name) {
        if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"))
            window.grab().save(QString::fromStdString((fs::path(folder) / name).string()));
    }
    fs::path dir;
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
};

TEST_F(BatchWindow, CompanionStartsOnItsStartPageAndGoNeedsAStrategy) {
    ctx.QmMode = true;
    frmQuillam window(ctx);
    ASSERT_TRUE(window.Load());
    EXPECT_EQ(window.vtabx->currentIndex(), 4);  // the start page
    EXPECT_EQ(window.QuillamSetupName, "Qmd2");
    EXPECT_EQ(window.cmdExit->text().toStdString(), "&Back");
    // The files of every load: the empty Wonging strategy once, and no copy
    // of the set-up that nothing would read or remove.
    EXPECT_FALSE(setupPairExists(dir, "zzzztemp"));
    EXPECT_FALSE(fs::exists(dir / "zzzztemp.zba"));
    EXPECT_TRUE(fs::exists(betStrategyPath(dir, 29998)));
    EXPECT_FALSE(setupPairExists(dir, "Qmd2"));  // reading made nothing
    EXPECT_EQ(ctx.CurSimSetup.CustomTcRows[0], 10);

    window.Text3->setText("Name");
    window.OptDecks[4]->setChecked(true);
    window.OptRules[0]->setChecked(true);
    window.cmdGo_Click();
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(platform.shown.back(), "You must select a strategy on the Rules page.");
    EXPECT_FALSE(fs::exists(dir / "temp.SZZ"));
}

TEST_F(BatchWindow, GoRefusesWithTheMessageOfTheFirstFault) {
    ctx.setup.edit([&](auto&, auto& seats) { seats.SeatPlayNumber[0] = 7; });  // no "USP7.dat" in the folder
    frmQuillam window(ctx);
    ASSERT_TRUE(window.Load());
    EXPECT_EQ(window.vtabx->currentIndex(), 2);  // the Sim page
    window.cmdGo_Click();
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_NE(platform.shown.back().find("USP7.dat"), std::string::npos) << platform.shown.back();
    EXPECT_FALSE(fs::exists(dir / "USP7.dat"));
    EXPECT_FALSE(fs::exists(dir / "temp.SZZ"));
    screenshot(window, "batch_sim_page.png");
}

// A batch started while a simulation plays on the workers is refused with a
// word naming what holds them, before Go touches anything: the workers'
// files stay, the set-up in memory and the simulation are as they were.
TEST_F(BatchWindow, GoIsRefusedWhileASimulationHoldsTheWorkers) {
    auto simulation = std::make_shared<test::StandInJob>();
    run::JobTerms terms;
    terms.kind = run::JobKind::Simulation;
    terms.holds = run::kRunHolds;
    terms.title = "the simulation of \"a one\"";
    const run::Launched sim = ctx.jobs().launch(simulation, terms, {});
    ASSERT_TRUE(sim);
    frmQuillam window(ctx);
    ASSERT_TRUE(window.Load());
    std::ofstream(dir / "xxx1.SZZ") << "the simulation's worker 1";
    const auto simBefore = ctx.CurSimSetup.toBytes();
    window.cmdGo_Click();
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(platform.shown.back(),
              "The batch of \"" + window.QuillamSetupName +
                  "\" was not started: the simulation of \"a one\" is running. Start it "
                  "again once that has ended.");
    EXPECT_TRUE(fs::exists(dir / "xxx1.SZZ"));
    EXPECT_EQ(ctx.CurSimSetup.toBytes(), simBefore);
    EXPECT_TRUE(ctx.jobs().running(sim.id));
    EXPECT_FALSE(window.cmdGo->isHidden()) << "the window does not show a batch running";
    simulation->finish();
}

TEST_F(BatchWindow, RuleBoxesHoldEachOtherInCheck) {
    frmQuillam window(ctx);
    ASSERT_TRUE(window.Load());
    window.optx[batch::kNoHoleCard]->setChecked(true);
    window.optx[batch::kEarlySurrenderTen]->setChecked(true);
    window.optx[batch::kPeekOnTen]->setChecked(true);
    EXPECT_TRUE(window.optx[batch::kPeekOnAce]->isChecked());
    EXPECT_FALSE(window.optx[batch::kNoHoleCard]->isChecked());
    EXPECT_FALSE(window.optx[batch::kEarlySurrenderTen]->isChecked());
    EXPECT_FALSE(window.OptNH[0]->isEnabled());
    window.optx[batch::kPeekOnAce]->setChecked(false);
    EXPECT_FALSE(window.optx[batch::kPeekOnTen]->isChecked());
    window.optx[batch::kNoHoleCard]->setChecked(true);
    EXPECT_TRUE(window.OptNH[0]->isEnabled());
}

TEST_F(BatchWindow, FollowsTheColourSchemeFromTheStart) {
    ctx.theme.colours = {rgbColour(10, 20, 30), rgbColour(40, 50, 60), rgbColour(70, 80, 90)};
    frmQuillam window(ctx);
    ASSERT_TRUE(window.Load());
    EXPECT_EQ(window.palette().color(QPalette::Window), toQColor(rgbColour(10, 20, 30)));
    EXPECT_EQ(window.cmdGo->palette().color(QPalette::Button), toQColor(rgbColour(10, 20, 30)));
    EXPECT_EQ(window.OptDecks[0]->palette().color(QPalette::Window), toQColor(rgbColour(40, 50, 60)));
}

// The Rules page is stored through the doors of the settings and the set-up:
// the no-hole-card option is saved at once, and those who listen are told.
TEST_F(BatchWindow, StoringTheRulesPageGoesThroughTheSettingsAndSetUpDoors) {
    frmQuillam window(ctx);
    ASSERT_TRUE(window.Load());
    int settingsTold = 0;
    int setupTold = 0;
    const auto settingsListening = ctx.settings.onChanged([&] { ++settingsTold; });
    const auto setupListening = ctx.setup.onChanged([&](SetupChange) { ++setupTold; });
    window.optx[batch::kNoHoleCard]->setChecked(true);
    window.StoreRulesPage();
    EXPECT_EQ(ctx.settings.GetOptionFlag(OptionFlag::NoHoleCard), -1);
    EXPECT_EQ(readSettingsFile(ctx.settings.SettingsFile()).GetOptionFlag(OptionFlag::NoHoleCard), -1)
        << "saved at once";
    EXPECT_GT(settingsTold, 0);
    EXPECT_GT(setupTold, 0);
}

TEST_F(BatchWindow, ClosingGivesTheMainWindowItsSetUpBackWithTheBatchSettings) {
    SetupPair saved;
    saved.sim.DecksChar = 2;
    saveSetupPair(dir, "QmdSave", saved);
    ctx.setup.edit([&](auto& sim, auto&) {
        sim.DecksChar = 6;
        sim.DepthBettingOn = -1;
    });
    frmQuillam window(ctx);
    ASSERT_TRUE(window.Load());
    window.Text3->setText("Kept");
    window.OptDecks[1]->setChecked(true);
    window.close();
    EXPECT_EQ(ctx.CurSimSetup.DecksChar, 2);        // the main window's set-up again
    EXPECT_EQ(ctx.CurSimSetup.DepthBettingOn, -1);  // the depth-betting choice kept
    EXPECT_EQ(ctx.CurSimSetup.QmFieldsSaved, -1);   // with the batch settings in it
    EXPECT_EQ(ctx.CurSimSetup.QmOptions[1], -1);
    EXPECT_EQ(trimRight(ctx.CurSimSetup.QmTitle), "Kept");
}

// Opening and closing the window with nothing played keeps seat 1's
// strategy name in the configuration's file when the batch's own strategy
// cell is empty.
TEST_F(BatchWindow, OpeningAndClosingKeepsSeatOnesStrategyName) {
    SetupPair user;
    user.sim.DecksChar = 6;
    user.seat.SeatPlayNumber[0] = 12;
    user.seat.SeatPlayName[0] = "Hi-Lo Full";
    saveSetupPair(dir, "User", user);
    saveSetupPair(dir, "QmdSave", user);
    ctx.settings.update([](SettingsRecord& s) { s.CurrentSetupName = "User"; });
    ctx.setup.replace(user.sim, user.seat);
    {
        frmQuillam window(ctx);
        ASSERT_TRUE(window.Load());
        window.close();
    }
    EXPECT_EQ(trimRight(loadSetupPair(dir, "User").seat.SeatPlayName[0]), "Hi-Lo Full");
    EXPECT_EQ(loadSetupPair(dir, "User").seat.SeatPlayNumber[0], 12);
}

}  // namespace
