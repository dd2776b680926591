// The option windows of the Quillam batches: two hands, fixed bonuses and
// the depth-based betting table, on a fake platform (pictures with
// ZB_SCREENSHOT_DIR).
#include "app/strategy/widgets/quillam_option_windows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>

#include "app/strategy/widgets/tests/strategy_window_fixture.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"

namespace zb::strategy {
namespace {

using testing::StrategyWindowTest;

// The setup record is passed to each window by reference, so a test reads back from sim what the
// window stored there.
class QuillamOptionWindows : public StrategyWindowTest {
protected:
    SimSetupRecord sim;
};

// Two copies are checked after exitWindow: the strategy is read back from the data folder, which
// proves that it reached the file, and the mode and count are read from sim in memory.
TEST_F(QuillamOptionWindows, TwoHandsExitWritesTheStrategyAndTheSetupCopies) {
    TwoHandsWindow window(*context, sim);
    EXPECT_TRUE(window.OptTH[0]->isChecked()) << "a missing strategy opens at one hand";
    window.OptTH[2]->setChecked(true);
    window.spnTH->setValue(3);
    picture(window, "two_hands");
    window.exitWindow();
    const BetStrategyRecord written = two_hands::readStrategy(dir.path());
    EXPECT_EQ(written.BetTwoHandsMode, 2);
    EXPECT_EQ(written.advancedTable(1, 200), 1001);
    EXPECT_EQ(written.advancedTable(2, 200), 1);
    EXPECT_EQ(sim.TwoHandsMode, 2);
    EXPECT_EQ(sim.TwoHandsCount, 3);
}

// A bad amount stops the first accept, which also puts the boxes right: "x" becomes "0" and 40000
// comes down to 32000. Only the second accept finds every amount usable, so sim is checked after
// it. The flag of -1 set beforehand is what enables box 0, while box 1 with no flag stays
// disabled.
TEST_F(QuillamOptionWindows, FixedBonusesRefuseANonNumericAmountByName) {
    sim.BonusFlags[0] = -1;
    FixedBonusWindow window(*context, sim);
    EXPECT_TRUE(window.BonusP[0]->isEnabled());
    EXPECT_FALSE(window.BonusP[1]->isEnabled());
    window.BonusP[0]->setText("40000");
    window.BonusP[2]->setText("x");
    picture(window, "fixed_bonuses");
    window.accept();
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(platform.shown.back(), "Non-Numeric Bonus amount for AJ Black");
    EXPECT_EQ(window.BonusP[2]->text(), "0");
    EXPECT_EQ(window.BonusP[0]->text(), "32000");
    window.accept();
    EXPECT_EQ(sim.BonusPayoffs[0], 32000);
    EXPECT_EQ(sim.BonusFlags[0], -1);
}

// Columns follow the lowest count, here -2, so column 1 is count -2 and column 3 is count 0. The
// typed 45 is stored as 30 and 2.5 as 2.
TEST_F(QuillamOptionWindows, DepthTableStoresOnTabSwitchAndCloseAndSetsTheSwitch) {
    DepthBetWindow window(*context, sim);
    EXPECT_EQ(window.sp[0]->value(), -2);
    EXPECT_EQ(window.sp[1]->value(), 10);
    EXPECT_EQ(window.GD->text(1, 0), "1");
    EXPECT_EQ(window.GD->text(4, 0), "\u00BC");
    window.GD->setText(4, 3, "45");  // band 1, count 0
    window.vtab2->setCurrentIndex(5);
    EXPECT_EQ(window.GD->text(1, 0), "6");
    // Nothing has closed the window yet, so this file can only come from the tab switch, which
    // must store the old tab before showing the new one.
    DepthBetRecord written = readDepthBetFile(dir.path() / "Temp.df");
    EXPECT_EQ(written.bet(1, 1, 0), 30);
    EXPECT_EQ(written.bet(1, 1, 40), 0);
    window.GD->setText(6, 1, "2.5");  // six decks, band 1, count -2
    window.OptDR->setChecked(true);
    picture(window, "depth_betting");
    window.accept();
    written = readDepthBetFile(dir.path() / "Temp.df");
    EXPECT_EQ(written.bet(6, 1, -2), 2);
    // A count below the lowest column takes that column's bet: -40 reads the 2 entered for -2.
    EXPECT_EQ(written.bet(6, 1, -40), 2);
    EXPECT_EQ(sim.DepthBettingOn, -1);
}

}  // namespace
}  // namespace zb::strategy
