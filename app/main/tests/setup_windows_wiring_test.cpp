// The windows the set-up pages open, as the program wires them: what the
// strategy loader tells of a strategy, the question which strategy a seat
// keeps, and the betting editor working beside the open set-up.
#include "app/main/setup_windows_wiring.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>

#include "app/context/app_context.h"
#include "app/setup/widgets/frmwhich.h"
#include "app/strategy/logic/strategy_session.h"
#include "app/strategy/widgets/strategy_windows.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/shuffle_script_record.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace zb {
namespace {

// Each test gets its own set of these objects. Two fakes record what the user would be told:
// platform.shown takes messages and desktop.boxes takes message boxes, so a test can check which
// route a message took as well as its text.
class SetupWindowsWiring : public ::testing::Test {
protected:
    // The members are already built when this runs, so the windows have to find the data folder
    // through the context when they are called, not when they are constructed.
    void SetUp() override {
        test::testApplication();
        context.folders.data = folder.path();
    }

    testing::TempFolder folder;
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    AppContext context{platform, desktop};
    strategy::StrategySession session;
    strategy::StrategyWindows strategyWindows{context, session};
    // Stays last: it is built from the context, the session and the strategy windows, and members
    // are constructed in declaration order and destroyed in reverse.
    ProgramSetupWindows windows{context, session, strategyWindows, [] { return nullptr; }};
};

TEST_F(SetupWindowsWiring, TheLoadedStrategyTellsItsNameAndCountingFlags) {
    PlayStrategyRecord record;
    record.StrategyName = "Halves";
    // The record keeps its flags as numbers, with -1 for set; the loaded result gives them back as
    // booleans.
    record.HalfPoints = -1;
    record.EarlySurrender = -1;
    SavePlayerRecord(folder.path(), 115, record, PlayStrategyExtension());
    const setup::SetupWindows::LoadedStrategy loaded = windows.loadStrategyTables(115);
    EXPECT_EQ(loaded.name, "Halves");
    EXPECT_TRUE(loaded.halfPoints);
    EXPECT_TRUE(loaded.earlySurrender);
    // Loading does more than return the flags: it also makes 115 the current strategy in the
    // settings.
    EXPECT_EQ(context.settings.Settings.CurrentPlayStrategy, 115);
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(SetupWindowsWiring, TheManualsOpenFromTheProgramFolder) {
    // The program folder is split from the data folder, so a manual looked for in the data folder
    // would not be found.
    context.folders.program = folder.path() / "program";
    std::filesystem::create_directories(context.folders.program);
    std::ofstream(context.folders.program / "ZbDataUsersGuideV6.pdf") << "guide";
    windows.openManual("ZbDataUsersGuideV6.pdf");
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], (context.folders.program / "ZbDataUsersGuideV6.pdf").string());
    windows.openManual("ZBDATAReferenceManualV6.pdf");  // not installed
    const std::string told = "PDF not Opened: ZBDATAReferenceManualV6.pdf is not in the program folder " +
                             context.folders.program.string() + ".";
    // Comparing the whole list also shows that the first manual, which did open, raised no box.
    EXPECT_EQ(desktop.boxes, (std::vector<std::pair<std::string, std::string>>{{"PDF Failed", told}}));
    EXPECT_TRUE(platform.shown.empty()) << "not the unwired window's message";
}

TEST_F(SetupWindowsWiring, AStrategyWithoutItsFileIsReportedAndNotCreated) {
    windows.loadStrategyTables(116);
    EXPECT_EQ(platform.shown.size(), 1u);
    // Asking for a missing strategy must not leave a blank file 116 behind.
    EXPECT_FALSE(std::filesystem::exists(playStrategyPath(folder.path(), 116)));
}

TEST_F(SetupWindowsWiring, TheShuffleEditorRefusesADamagedShuffleFileNamingIt) {
    context.settings.update([&](auto& s) { s.CurrentShuffle = 2001; });
    // Five bytes stand in for a damaged script; the 2001 in the name matches the current shuffle
    // set above.
    std::ofstream(folder.path() / "USH2001.dat", std::ios::binary) << "short";
    // A copy, so the check at the end compares the steps in memory with those from before the
    // failed read.
    const ShuffleScriptRecord before = context.shuffles.ShuffleScript;
    windows.shuffleEditor();  // no window opens: the message is all
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_NE(platform.shown[0].find("USH2001.dat"), std::string::npos) << platform.shown[0];
    EXPECT_EQ(context.shuffles.ShuffleScript.StepCode, before.StepCode);
}

TEST_F(SetupWindowsWiring, TheSeatKeepsTheStrategyTheUserSelects) {
    struct Case {
        int option;
        bool takesNew;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        // Set up before the call, because takeNewStrategy returns only once its modal window has
        // been answered.
        test::answerModalWhenShown([&](QWidget* modal) {
            auto* which = qobject_cast<frmWhich*>(modal);
            ASSERT_NE(which, nullptr);
            which->optFrom[static_cast<std::size_t>(c.option)]->click();
            which->cmdSelect->click();
        });
        EXPECT_EQ(windows.takeNewStrategy("Basic", "Hi-Lo"), c.takesNew) << c.option;
    }
}

TEST_F(SetupWindowsWiring, TheBettingEditorLeavesTheOpenSetUpToThePages) {
    BetStrategyRecord record;
    record.BetName = "Steady";
    writeBetStrategy(folder.path(), 5, record);
    // Seat 0 holds strategy 3 while the editor is asked for 5, so an editor that wrote to the open
    // set-up itself would turn the 3 into a 5.
    context.setup.edit([&](auto&, auto& seats) { seats.SeatBetNumber[0] = 3; });
    setup::SetupWindows::BetRequest request;
    request.seat = 0;
    request.strategy = 5;
    request.openDirect = true;
    request.displayOnly = true;
    test::answerModalWhenShown([](QWidget* modal) { modal->close(); });  // the window's close box
    const setup::SetupWindows::BetResult result = windows.betStrategyEditor(request);
    // Closing the window without choosing still returns the strategy asked for, 5, with its name
    // read from the file, but not attached to the seat.
    EXPECT_EQ(result.strategy, 5);
    EXPECT_EQ(result.name, "Steady");
    EXPECT_FALSE(result.attached);
    EXPECT_EQ(context.CurSeatSetup.SeatBetNumber[0], 3);
}

}  // namespace
}  // namespace zb
