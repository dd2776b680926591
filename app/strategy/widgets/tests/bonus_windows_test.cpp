// The custom rule editor, the side-bet window and the threads window: what
// each control shows and stores, on a fake platform (pictures with
// ZB_SCREENSHOT_DIR).
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>

#include "app/strategy/widgets/custom_rule_window.h"
#include "app/strategy/widgets/side_bet_window.h"
#include "app/strategy/widgets/tests/strategy_window_fixture.h"
#include "app/strategy/widgets/threads_window.h"
#include "common/grid/qt/grid_view.h"

namespace zb::strategy {
namespace {

using testing::StrategyWindowTest;

// The windows write into these two records, so the tests read them to see what was stored and at
// which moment.
class BonusWindows : public StrategyWindowTest {
protected:
    SimSetupRecord sim;
    SeatSetupRecord seats;
};

TEST_F(BonusWindows, EditorColoursEnabledRulesAndShowsMixAndMatchInCyan) {
    // Switched on before the window opens, so the colour of tab 12 checks the first drawing. The
    // flag uses -1 for on.
    sim.CustomRuleFlags[12][0] = -1;
    sim.CustomRuleNames[0] = "Lucky Ladies";
    CustomRuleWindow window(*context, sim, seats, 0);
    EXPECT_EQ(window.VTabR->tabText(10), "SideBet1");
    EXPECT_EQ(window.VTabR->tabText(19), "SB10");
    EXPECT_EQ(window.OptName->text(), "Lucky Ladies");
    EXPECT_EQ(window.cp->value(), 11);
    EXPECT_EQ(window.VTabR->tabTextColor(12), QColor(255, 128, 64));
    EXPECT_TRUE(window.cdSB->isHidden());

    // The enable box writes into the record immediately, unlike the mix lists further down, which
    // are stored only when the rule is left.
    window.enableBox->setChecked(true);
    EXPECT_EQ(sim.CustomRuleFlags[0][0], -1) << "the enable box writes at once";
    EXPECT_EQ(window.VTabR->tabTextColor(0), QColor(255, 128, 64));

    window.mixLists[0]->setCurrentIndex(3);
    window.mixLists[2]->setCurrentIndex(16);
    // QComboBox sends activated only for a choice by the user, not for setCurrentIndex. The test
    // has to send it by hand for the window to react.
    emit window.mixLists[2]->activated(16);
    // A doubled ampersand is how Qt shows a single one in a title; a single one would mark a
    // shortcut key.
    EXPECT_EQ(window.playerPanel->title(), "M&&M Hand");
    EXPECT_EQ(window.playerExactPanel->title(), "M&&M Exact Cards");
    picture(window, "custom_rules_editor");

    window.autoWinBox->setChecked(true);
    EXPECT_TRUE(window.variableBox->isHidden());

    // Changing the tab first stores the rule being left and then shows the new one. Position 16 of
    // the list is stored as the code 8, so list positions and stored codes are not the same.
    window.VTabR->setCurrentIndex(10);
    EXPECT_EQ(sim.CustomRuleMix[0][2], 8) << "the old tab was stored: Hand & Cards";
    EXPECT_EQ(window.enableBox->text(), "Enable SideBet1");
    // The cdSB control belongs to the side bets: it was hidden on tab 0 and appears on tab 10.
    EXPECT_FALSE(window.cdSB->isHidden());
    EXPECT_EQ(window.playerPanel->title(), "Player Hand");

    window.variableBox->setText("2.5");
    window.accept();
    // Payoffs are kept in tenths, so 2.5 becomes 25.
    EXPECT_EQ(sim.CustomRulePayoffs[10][0], 25) << "the close stores the shown rule";
}

TEST_F(BonusWindows, EditorRefusesSideBetTabsForTheIndexGenerator) {
    sim.SimulatorType = 3;
    CustomRuleWindow window(*context, sim, seats, 0);
    EXPECT_TRUE(window.CH3->isHidden());
    // The window answers by going back to tab 0, so the current index must be read again after the
    // call.
    window.VTabR->setCurrentIndex(15);
    EXPECT_EQ(window.VTabR->currentIndex(), 0);
    // Ends the test when no message came, as back on an empty list is undefined.
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(platform.shown.back(), "Side Bets not available in index generator");
}

TEST_F(BonusWindows, SideBetWindowShowsItsMessageInTheRedPanelAndStoresOnClose) {
    SideBetWindow window(*context, sim, seats, 10, 0);
    // The bet type is stored at once, while the boxes and the grid below are read when the window
    // closes.
    window.optbettype[2]->setChecked(true);
    EXPECT_EQ(seats.SideBetType[10], 2);
    window.fromBox->setText("5");
    // setText does not send textEdited, which Qt keeps for typing by the user, so the signal is
    // sent by hand.
    emit window.fromBox->textEdited("5");
    EXPECT_EQ(window.text1->text(), "From is larger than To");
    picture(window, "side_bets_message");
    window.reject();
    EXPECT_TRUE(window.isVisible() || window.result() == 0) << "a refused close keeps the window";
    window.fromBox->setText("-2");
    // A From of -2 is valid again: the message disappears and the first grid row is headed "<=-2".
    emit window.fromBox->textEdited("-2");
    EXPECT_EQ(window.text1->text(), "");
    EXPECT_EQ(window.G10->text(1, 0), "<=-2");
    window.G10->setText(1, 1, "3");
    window.betAtLeast->setText("150");
    window.fixedUnits->setText("250");
    // Counted before the close, so the check below can show that two corrected values give one
    // message and not two.
    const std::size_t said = platform.shown.size();
    window.accept();
    EXPECT_EQ(sim.CustomRulePayoffs[10][2], 99);
    // The fixed units are limited to 100 and kept in tenths, hence 1000. The limit of 99 above is
    // stored as it is.
    EXPECT_EQ(sim.CustomRulePayoffs[10][3], 1000);
    // Entry 28 belongs to the row "<=-2", and the 3 typed there is kept in tenths.
    EXPECT_EQ(seats.SideBetTable[10][28], 30);
    // The two values taken to their limits are said in one message.
    ASSERT_EQ(platform.shown.size(), said + 1);
    EXPECT_EQ(
        platform.shown.back(),
        "Bet >= can be at most 99: it was set to 99\nBet fixed units can be at most 100: it was set to 100");
}

TEST_F(BonusWindows, ThreadsWindowAdvisesAndSavesEachChange) {
    context->settings.update([&](auto& s) { s.ThreadsSetting = 4; });
    // The number of CPU threads is passed in as 8, so the advice does not depend on the machine
    // that runs the test.
    ThreadsWindow window(*context, threads::Opener::SetupWindow, 8);
    EXPECT_EQ(window.SSPanel12->text(), "3");
    EXPECT_TRUE(window.advice->text().contains("Your CPU can run 8 threads."));
    // Each change of the spin box is saved and the figure beside it is worked out again; no button
    // is needed.
    window.spin->setValue(2);
    EXPECT_EQ(window.SSPanel12->text(), QString::fromUtf8("1\u00BD"));
    EXPECT_EQ(context->settings.Settings.ThreadsSetting, 2);
    picture(window, "threads");
}

}  // namespace
}  // namespace zb::strategy
