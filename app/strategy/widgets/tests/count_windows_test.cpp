// Tests of app/strategy/widgets: CountWindows.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "app/strategy/logic/count_tables.h"
#include "app/strategy/widgets/bet_side_count_window.h"
#include "app/strategy/widgets/count_table_window.h"
#include "app/strategy/widgets/efficiency_calculator.h"
#include "app/strategy/widgets/tests/strategy_window_fixture.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/count_table_record.h"

namespace {

using namespace zb::strategy;
using zb::strategy::testing::StrategyWindowTest;

class CountWindows : public StrategyWindowTest {
protected:
    zb::SimSetupRecord setup;
    std::string chosen;  // the file the dialog "chooses"; empty for Cancel
    // Stands in for the file dialog. The lambda reads chosen when it is called, so a test can
    // change the answer after the window has been created. It keeps a pointer to the fixture,
    // which must outlive the window.
    CountTableWindow::FileChooser chooser() {
        return [this](QWidget*, bool, const std::string&, const std::string&) { return chosen; };
    }
};

TEST_F(CountWindows, BigPlayerTableOpensWithItsDefaultsAndRanges) {
    CountTableWindow window(*context, CountTableWindow::Kind::BigPlayer, setup, 0, nullptr, chooser());
    EXPECT_EQ(setup.BpRows, 6);  // written into the set-up at once
    EXPECT_EQ(window.G10->description().rows(), 6);
    EXPECT_EQ(window.G10->text(0, 1), "6.02-8.");
    EXPECT_EQ(window.G10->text(5, 2), "0-103");
    picture(window, "big_player_table");
    // The new row has no decks yet, and a row's lower end comes from the row after it, so the
    // range of row 5 goes blank.
    window.rows->setValue(7);
    EXPECT_EQ(window.G10->description().rows(), 7);
    EXPECT_EQ(window.G10->text(5, 2), "");  // row 7 holds no number yet
    window.G10->enter(6, 0, "1");
    // The lower end is the 1 deck of the next row, 1 * 52 = 52 cards. The upper end, 103, is one
    // card below two decks.
    EXPECT_EQ(window.G10->text(5, 2), "52-103");
    // ChkSave is both check and commit: it returns false with a message while a cell is empty, and
    // writes the table into the set-up only when everything is filled in.
    EXPECT_FALSE(window.ChkSave());
    EXPECT_EQ(platform.shown.back(), "Empty Cell");
    window.G10->enter(6, 3, "8");
    window.G10->enter(6, 4, "2.5");
    EXPECT_TRUE(window.ChkSave());
    EXPECT_EQ(setup.BpRows, 7);
    EXPECT_EQ(setup.BpTableCodes[6], 2);
    // The last column holds whole codes: the 2.5 typed is 2 in the set-up, and the grid shows the
    // stored value after the commit.
    EXPECT_EQ(window.G10->text(6, 4), "2");
}

// "1e20" typed as a row's decks: its ranges and the row before show "-".
TEST_F(CountWindows, DecksBeyondAnyShoeShowNoRange) {
    CountTableWindow window(*context, CountTableWindow::Kind::BigPlayer, setup, 0, nullptr, chooser());
    window.G10->enter(2, 0, "1e20");
    for (int row : {1, 2})
        for (int column : {1, 2})
            EXPECT_EQ(window.G10->text(row, column), "-") << row << "," << column;
    // A row's decks set its own upper end and the lower end of the row before, so row 3 is not
    // touched by the entry in row 2.
    EXPECT_EQ(window.G10->text(3, 2), "156-207");
    picture(window, "big_player_table_huge_decks");
}

TEST_F(CountWindows, SaveWritesTheFileAndReportsOnlyASafeWrite) {
    CountTableWindow window(*context, CountTableWindow::Kind::BigPlayer, setup, 0, nullptr, chooser());
    chosen = "";
    window.save();
    EXPECT_EQ(platform.shown.back(), "Canceled");
    chosen = (dir / "team.cbp").string();
    window.save();
    EXPECT_EQ(platform.shown.back(), "Saved");
    // The number of rows is read back from the file, so the "Saved" message is backed by what is
    // on disk.
    EXPECT_EQ(zb::readCountTableFile(dir / "team.cbp").TableRows[0], 6);
    // The folder does not exist, so the write fails. The user must then see a failure message and
    // not "Saved".
    chosen = (dir / "no such folder" / "team.cbp").string();
    window.save();
    EXPECT_NE(platform.shown.back().find("could not be saved"), std::string::npos);
}

TEST_F(CountWindows, LoadingAnUnusableFileLeavesTheSetupUnchanged) {
    zb::CountTableRecord file;
    // A well-formed file with a row count the window refuses. The second file is a single byte,
    // too short for a record.
    file.TableRows[0] = 30;
    zb::writeCountTableFile(dir / "bad.cbp", file);
    dir.write("short.cbp", "x");
    CountTableWindow window(*context, CountTableWindow::Kind::BigPlayer, setup, 0, nullptr, chooser());
    for (const char* name : {"bad.cbp", "short.cbp"}) {
        chosen = (dir / name).string();
        window.load();
        // Six is the default the constructor put into the set-up, so neither file may have changed
        // it.
        EXPECT_EQ(setup.BpRows, 6) << name;
        EXPECT_NE(platform.shown.back().find("set-up was left as it was"), std::string::npos) << name;
    }
}

TEST_F(CountWindows, CustomTrueCountTableForOneSeat) {
    // The table belongs to seat 2 alone: the defaults are written for that seat, and seat 1 keeps
    // 0 rows.
    CountTableWindow window(*context, CountTableWindow::Kind::CustomTrueCount, setup, 2, nullptr, chooser());
    EXPECT_EQ(setup.CustomTcRows[2], 10);
    EXPECT_EQ(setup.CustomTcRows[1], 0);
    EXPECT_EQ(window.G10->model()->headerData(3, Qt::Horizontal).toString(), "Divisor");
    EXPECT_EQ(window.G10->text(0, 2), "260-312");
    picture(window, "custom_tc_table");
    // The choice renames the last column at once, but reaches the set-up only through ChkSave.
    window.opttde->button(kMultiply)->click();
    EXPECT_EQ(window.G10->model()->headerData(3, Qt::Horizontal).toString(), "Multiplier");
    EXPECT_EQ(setup.CustomTcEstimate[2], kDivide);  // only a commit changes the set-up
    // Zero is refused here although the column is a multiplier by now, so the rule holds for more
    // than the divisor.
    window.G10->enter(3, 3, "0");
    EXPECT_FALSE(window.ChkSave());
    EXPECT_EQ(platform.shown.back(), "Value in the last column cannot be zero.");
    window.G10->enter(3, 3, "0.5");
    EXPECT_TRUE(window.ChkSave());
    EXPECT_EQ(setup.CustomTcEstimate[2], kMultiply);
    EXPECT_FLOAT_EQ(setup.CustomTcDivisor[2][3], 0.5f);
}

TEST_F(CountWindows, SideCountIsStoredWhenTheWindowCloses) {
    zb::SeatSetupRecord seats;
    seats.BetCountsConverted = -1;
    // Card values are kept in tenths: the 10 stored here is shown as 1.
    seats.SeatBetCardValues[2][1] = 10;
    BetSideCountWindow window(*context, seats, 2);
    EXPECT_EQ(window.G10->text(2, 1), "1");
    EXPECT_TRUE(window.G10->isRowHidden(3));  // "Suits and Faces" off: the spades row only
    picture(window, "bet_side_count");
    // In tenths this would be 800, but 670 is what gets stored: the value is held to a limit.
    window.G10->setText(2, 5, "80");
    window.Text1->setText("-4");
    window.optFace->setChecked(true);
    EXPECT_FALSE(window.G10->isRowHidden(3));
    // Closing this window stores the values even through reject, so there is no way here to leave
    // and discard them.
    window.reject();
    EXPECT_EQ(seats.SeatBetCardValues[2][5], 670);
    EXPECT_EQ(seats.SeatSideCountIrc[2], -4);
    EXPECT_EQ(seats.SeatSuitsAndFaces[2], -1);
}

TEST_F(CountWindows, EfficiencyCalculatorShowsTheThreeMeasures) {
    // The Hi-Lo count in tenths, indexed by card value with the ace at 1 and the tens at 10. Entry
    // 0 belongs to no card.
    std::array<std::int16_t, 11> hiLo{0, -10, 10, 10, 10, 10, 10, 0, 0, 0, -10};
    EfficiencyCalculator window(*context, hiLo);
    EXPECT_EQ(window.BoxCC[0]->text(), "-1");
    window.cmdCalculate->click();
    // For Hi-Lo these are the well-known betting correlation, playing efficiency and insurance
    // correlation.
    EXPECT_EQ(window.a1->text(), ".970");
    EXPECT_EQ(window.a2->text(), ".511");
    EXPECT_EQ(window.a3->text(), ".760");
    picture(window, "efficiency_calculator");
    window.cmdClear->click();
    EXPECT_TRUE(window.BoxCC[4]->text().isEmpty());
    EXPECT_TRUE(window.a1->text().isEmpty());
}

}  // namespace
