// The set-up window at its default size with the real set-up pages: every
// page fits its width (a page scrolls down where it is taller than the
// window, never sideways), with the Playing page's "Other Players" tab shown
// too, and the assistant's balloon stands beside the window on the screen.
// Pictures of each page (and of the screen with the balloon) are kept when
// ZB_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <filesystem>
#include <string>

#include "app/context/app_context.h"
#include "app/setup/logic/control_catalogue.h"
#include "app/setup/logic/tests/setup_fixture.h"
#include "app/setup/widgets/editor_pages.h"
#include "app/setup/widgets/frmsim.h"
#include "common/records/setup_pair.h"
#include "common/services/qt/speech_balloon.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"

namespace fs = std::filesystem;
using namespace zb;

namespace {

class SetupPagesLayout : public ::testing::Test {
protected:
    void SetUp() override {
        test::testApplication();
        ctx.folders.data = ctx.folders.work = ctx.folders.program = folder.path();
        ctx.settings.OpenSettingsRecord(folder.path(), false);
        ctx.theme.TransitionTime = 0;
        saveSetupPair(folder.path(), setup::testing::kSetupName, setup::testing::consistentSetup());
        auto owned = std::make_unique<setup::SetupPages>(ctx);
        pages = owned.get();
        window = std::make_unique<frmsim>(ctx, std::move(owned));
        window->Load();
        ctx.theme.TransitionTime = 0;
        ctx.settings.update([&](auto& s) { s.CurrentSetupName = setup::testing::kSetupName; });
        window->OpenSetupFiles();
        window->ConfigurationOpen = true;
        pages->setConfigurationOpen(true);
        window->show();
        QApplication::processEvents();
    }

    // Shows a page as its tool does, and checks that it fits the window's width.
    void showPage(const std::string& tool, int page, const std::string& picture) {
        ctx.theme.TransitionTime = 0;
        window->ToolClick(tool);
        QApplication::processEvents();
        checkFits(tool, page, picture);
    }
    void checkFits(const std::string& what, int page, const std::string& picture) {
        QApplication::processEvents();
        auto* scroll = qobject_cast<QScrollArea*>(pages->pageWidget(page));
        ASSERT_NE(scroll, nullptr) << what;
        EXPECT_TRUE(scroll->isVisible()) << what;
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0)
            << what << ": the page is " << scroll->widget()->minimumSizeHint().width() << " pixels wide in a "
            << scroll->viewport()->width() << "-pixel window";
        if (const char* shots = std::getenv("ZB_SCREENSHOT_DIR"))
            window->grab().save(QString::fromStdString((fs::path(shots) / picture).string()));
    }

    zb::testing::TempFolder folder;
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
    setup::SetupPages* pages = nullptr;
    std::unique_ptr<frmsim> window;
};

TEST_F(SetupPagesLayout, EveryPageFitsTheDefaultWindowWidth) {
    const struct {
        const char* tool;
        int page;
        const char* picture;
    } shown[] = {{"Setup", setup::kSetupPage, "setup_page_setup.png"},
                 {"Rules", setup::kRulesPage, "setup_page_rules.png"},
                 {"Payoffs", setup::kPayoffsPage, "setup_page_payoffs.png"},
                 {"Playing", setup::kPlayingPage, "setup_page_playing.png"},
                 {"Betting", setup::kBettingPage, "setup_page_betting.png"},
                 {"TC Calc.", setup::kTcCalcPage, "setup_page_tc_calc.png"},
                 {"Indexes", setup::kIndexesPage, "setup_page_indexes.png"},
                 {"Complex", setup::kComplexPage, "setup_page_complex.png"}};
    for (const auto& s : shown)
        showPage(s.tool, s.page, s.picture);
    // Every tab of the Complex page.
    setup::FormControls& controls = pages->form().controls();
    for (int tab = 1; tab < controls.tabCount({setup::Ctl::VTABD}); ++tab) {
        controls.setValue({setup::Ctl::VTABD}, tab);
        checkFits("Complex tab " + std::to_string(tab), setup::kComplexPage,
                  "setup_page_complex_tab" + std::to_string(tab) + ".png");
    }
}

// Under a one-player simulator the Playing page's second tab stands for all
// the other players, with a long note and their general strategy.
TEST_F(SetupPagesLayout, ThePlayingPagesOtherPlayersTabFitsToo) {
    pages->form().controls().setValue({setup::Ctl::cmbSim}, setup::kStandard);
    showPage("Playing", setup::kPlayingPage, "setup_page_playing_sim_player.png");
    pages->form().controls().setValue({setup::Ctl::vtab3}, 1);
    EXPECT_TRUE(pages->control({setup::Ctl::pnlres})->isVisibleTo(window.get()));
    checkFits("Other Players", setup::kPlayingPage, "setup_page_playing_other_players.png");
}

// With Comp-Dependent ticked the Indexes page shows the composition-dependent
// list with the lines that say its formats, and still fits.
TEST_F(SetupPagesLayout, TheCompositionListWithItsFormatLinesFits) {
    setup::FormControls& controls = pages->form().controls();
    controls.setChecked({setup::Ctl::optIndOpt, 1}, true);
    showPage("Indexes", setup::kIndexesPage, "setup_page_indexes_composition_list.png");
    EXPECT_TRUE(pages->control({setup::Ctl::GCD})->isVisibleTo(window.get()));
}

// Called back, the assistant stands against the window's right edge where
// the screen leaves room for it, and within the screen in any case.
TEST_F(SetupPagesLayout, TheAssistantStandsBesideTheWindowOnTheScreen) {
    SpeechBalloon balloon;
    ctx.assistant.AssistantCharacter = &balloon;
    ctx.assistant.AssistantOff = false;
    ctx.assistant.saveSettings = [] {};
    window->move(0, 0);
    QApplication::processEvents();
    window->Activate();
    window->ToolClick("Setup");
    window->ToolClick("Wizard");
    QApplication::processEvents();
    ASSERT_TRUE(balloon.isVisible());
    const QRect desk = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(desk.contains(balloon.frameGeometry()));
    if (frame.right() + 1 + balloon.width() <= desk.right() + 1) {
        EXPECT_EQ(balloon.x(), frame.right() + 1) << "against the window's right edge";
    } else {
        EXPECT_EQ(balloon.frameGeometry().right(), desk.right()) << "against the screen's right edge";
    }
    if (const char* shots = std::getenv("ZB_SCREENSHOT_DIR"))
        window->screen()->grabWindow(0).save(
            QString::fromStdString((fs::path(shots) / "setup_window_with_assistant.png").string()));
    ctx.assistant.AssistantCharacter = nullptr;
}

}  // namespace
