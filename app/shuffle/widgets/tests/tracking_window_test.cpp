// The shuffle-tracking window and its calculator on a set-up in memory: the
// controls follow the state, a tab switch and closing store the edits, and
// the strategy slots take what the strategy windows hand back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <cstdlib>
#include <filesystem>

#include "app/context/app_context.h"
#include "app/shuffle/widgets/tracking_window.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb::shuffle;

// Drives the two tracking dialogs through their real controls, with a stub standing in for the
// strategy windows. The stub records the strategy number it was asked with and hands back a fixed
// playing choice or a preset betting one. The fixture owns the context, the set-up record and the
// stub, and the tests build a dialog on them, work it and then read labels or the record. Dialog
// and test share that record, so edits can be checked once a tab switch or closing has stored
// them.
struct FakeStrategies : TrackingStrategyWindows {
    Picked choosePlayingStrategy(int current) override {
        askedPlaying = current;
        return {true, 12, "Hi-Lo Illustrious 18"};
    }
    Picked attachBettingStrategy(int current) override {
        askedBetting = current;
        return attach;
    }
    int askedPlaying = -1;
    int askedBetting = -1;
    Picked attach;  // nothing attached
};

// Qt needs its application object before any widget is made, so the constructor asks for it first.
// Members are destroyed in reverse order, so the context goes before the platform and desktop it
// was built on.
class TrackingWindowTest : public ::testing::Test {
protected:
    TrackingWindowTest() {
        zb::test::testApplication();
        context = std::make_unique<zb::AppContext>(platform, desktop);
        context->folders.data = dir.path();
        context->folders.work = dir.path();
        context->settings.OpenSettingsRecord(dir.path(), false);
        context->assistant.AssistantOff = true;
    }
    // Returns at once when the environment variable is unset or empty. Otherwise events are
    // processed before the grab, so that layout and painting have caught up.
    static void picture(QWidget& window, const std::string& name) {
        const char* folder = std::getenv("ZB_SCREENSHOT_DIR");
        if (!folder || !*folder) return;
        window.show();
        QApplication::processEvents();
        window.grab().save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
    }
    zb::testing::TempFolder dir;
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    std::unique_ptr<zb::AppContext> context;
    zb::SimSetupRecord setup;
    FakeStrategies strategies;
};

TEST_F(TrackingWindowTest, OpensWithTheFirstUseDefaultsAndStoresEveryWayOut) {
    TrackingWindow window(*context, setup, strategies);
    picture(window, "shuffle_tracking");
    EXPECT_EQ(window.GTZ->text(2, 1), "39");
    EXPECT_EQ(window.GPZ[kPoorSlug]->text(1, 1), "234");
    // The window has not necessarily been shown yet, so isVisibleTo() asks whether the table would
    // appear once its ancestors do.
    EXPECT_TRUE(window.GPRC[kPoorSlug]->isVisibleTo(&window));
    EXPECT_EQ(window.panels[kPoorSlug]->title(), "If Tracking Zone RC >= 0 (Poor slug)");
    window.GTZ->enter(1, 2, "12");
    window.vtab2->setCurrentIndex(1);
    // Row 1, column 2 of the zone grid is zone index 0 in column B, and the last index is the zone
    // set, 0 for the tab being left.
    EXPECT_EQ(setup.StZoneB[0][0], 12) << "the tab switch stored set A";
    EXPECT_EQ(window.GTZ->text(1, 2), "0");
    window.GTZ->enter(2, 1, "20");
    // click() acts like the user and emits idClicked; setChecked() would tick the button without
    // telling the window.
    window.modes[kRichSlug]->button(2)->click();
    EXPECT_TRUE(window.GPBet[kRichSlug]->isVisibleTo(&window));
    EXPECT_FALSE(window.GPRC[kRichSlug]->isVisibleTo(&window));
    window.STNeutral->setValue(2);
    window.STSkip[kPoorSlug]->setValue(1);
    // The title's threshold is the neutral count plus the skip: 2 + 1 = 3.
    EXPECT_EQ(window.panels[kPoorSlug]->title(), "If Tracking Zone RC >= 3 (Poor slug)");
    EXPECT_EQ(window.GPRC[kPoorSlug]->text(1, 0), ">=2");
    // QDialog routes a close through reject(), and so done(), just when it is visible; without
    // show() nothing would be stored.
    window.show();
    window.close();  // the close box stores as OK does
    EXPECT_EQ(setup.StZoneA[1][1], 20);
    EXPECT_EQ(setup.StEnable[kRichSlug][1], 2);
    EXPECT_EQ(setup.StSkip[kPoorSlug][1], 1);
    EXPECT_EQ(setup.StNeutral, 2);
}

TEST_F(TrackingWindowTest, StrategySlotsShowWhatWasChosen) {
    setup.StCountStart[0][0] = 1;
    setup.StStrategyNumbers = {3, 4, 5, 6};
    setup.StStrategyNames[3] = "Kept";
    TrackingWindow window(*context, setup, strategies);
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        // Both panels have buttons with these captions, so the parent panel tells them apart.
        if (b->text() == "Playing" && b->parentWidget() == window.panels[kRichSlug]) b->click();
        if (b->text() == "Betting" && b->parentWidget() == window.panels[kRichSlug]) b->click();
    }
    // The rich slug is index 1: its playing strategy is slot 1, holding 4, and its betting
    // strategy is slot 1 + 2 = 3, holding 6.
    EXPECT_EQ(strategies.askedPlaying, 4);
    EXPECT_EQ(strategies.askedBetting, 6);
    EXPECT_EQ(setup.StStrategyNumbers[1], 12);
    EXPECT_EQ(window.SSPanel10[1]->text(), "Hi-Lo Illustrious 18");
    EXPECT_EQ(setup.StStrategyNumbers[3], 6) << "nothing attached: the slot keeps its strategy";
    EXPECT_EQ(window.SSPanel11[1]->text(), "Kept");
}

TEST_F(TrackingWindowTest, TheCalculatorShowsItsResults) {
    TrackingCalculatorWindow calculator(*context);
    calculator.optP->button(1)->click();  // "Cut rich slug to middle"
    calculator.NRSText[2]->setText("312");
    calculator.NRSText[0]->setText("52");
    calculator.NRSText[1]->setText("156");
    calculator.NRSText[3]->setText("26");
    picture(calculator, "nrs_calculate");
    for (QPushButton* b : calculator.findChildren<QPushButton*>())
        if (b->text() == "&Calculate") b->click();
    EXPECT_EQ(calculator.SSPanel1[0]->text(), "247.765");
    EXPECT_EQ(calculator.SSPanel1[1]->text(), "-0.882");
    EXPECT_EQ(calculator.SSPanel1[2]->text(), "0.800");
    calculator.optP->button(2)->click();  // "Cut rich slug to top" hides b and f
    EXPECT_FALSE(calculator.NRSText[3]->isVisibleTo(&calculator));
    EXPECT_FALSE(calculator.SSPanel1[2]->isVisibleTo(&calculator));
    EXPECT_EQ(calculator.NRSText[3]->text(), "26") << "a hidden box keeps its text";
}

}  // namespace
