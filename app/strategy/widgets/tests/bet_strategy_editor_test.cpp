// Tests of bet_strategy_editor.h: the betting-strategy editor `FRMSIMBET` ("Betting Strategy").
#include "app/strategy/widgets/bet_strategy_editor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeView>

#include "app/strategy/logic/bet_catalogue.h"
#include "app/strategy/models/strategy_tree_model.h"
#include "app/strategy/widgets/tests/strategy_window_fixture.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/bet_strategy_record.h"

namespace {

using namespace zb::strategy;

// A text typed into a cell as the user types it: the text the cell keeps, or
// nothing when the grid refused it.
std::optional<std::string> entered(zb::grid::GridView* grid, int row, int column, const std::string& text) {
    // The grid may keep a text other than the one typed, so the kept text is returned. An accepted
    // empty text stays distinct from a refusal, which has no value at all.
    const zb::grid::EntryCheck check = grid->enter(row, column, text);
    if (!check.accepted) return std::nullopt;
    return check.text;
}
using zb::BetStrategyRecord;
using zb::strategy::testing::StrategyWindowTest;

// Builds a basic strategy with one bet for each count from -1 to 2. Entry k belongs to count k -
// 1, so the units 1, 1, 2, 4 put 4 units on count 2. Only these four entries of the arrays are
// set.
BetStrategyRecord ramp(const std::string& name) {
    BetStrategyRecord r;
    r.BetName = name;
    r.BasicStrategy = -1;
    r.CountRangeBase = 0;
    r.CountRangeStart = -1;
    r.CountRangeEnd = 2;
    const int units[4] = {1, 1, 2, 4};
    for (int k = 0; k < 4; ++k) {
        r.StandardBets[k] = static_cast<std::int16_t>(units[k]);
        r.StandardHands[k] = 1;
    }
    r.ShuffleBet = r.ShuffleHands = 1;
    r.TablesWidened = -1;
    return r;
}

// The set-up and seats are handed to the editor by address, so they live in the fixture and
// outlast the windows the tests create.
class BetEditorWindow : public StrategyWindowTest {
protected:
    zb::SimSetupRecord setup;
    zb::SeatSetupRecord seats;

    // Makes the node current as a click in the tree would. A failed ASSERT ends only this helper,
    // not the test that called it, and it needs a function returning void.
    void selectKey(BetStrategyEditor& window, const std::string& key) {
        auto* model = static_cast<StrategyTreeModel*>(window.SST->model());
        QModelIndex index = model->indexOfKey(key);
        ASSERT_TRUE(index.isValid()) << key;
        window.SST->setCurrentIndex(index);
    }
};

TEST_F(BetEditorWindow, DefineOpensTheStartPage) {
    BetStrategyEditor window(*context, {}, {&setup, &seats});
    EXPECT_EQ(window.shownPage(), kBetStartPage);
    EXPECT_EQ(window.windowTitle(), "Define Betting Strategy");
    // isVisibleTo tells whether the label would be visible if the window were shown, so the window
    // itself can stay unshown.
    EXPECT_FALSE(window.warning->isVisibleTo(&window));
    picture(window, "bet_editor_start");
}

TEST_F(BetEditorWindow, CreatesAStrategyAndEditsItsBasicTable) {
    // Written before the window is created so that the tree holds a node for it. It serves as the
    // source for the new strategy.
    zb::writeBetStrategy(dir.path(), 30000, ramp("1-4 Spread"));
    BetStrategyEditor window(*context, {}, {&setup, &seats});
    window.tool("new")->trigger();
    EXPECT_EQ(window.shownPage(), kNewOpenPage);
    picture(window, "bet_editor_new_page");
    // The selected node decides what the new strategy starts from: its 4 units for count 2 appear
    // in the last row of the grid below.
    selectKey(window, "30000");
    window.optname->setText("My ramp");
    window.cmdInit->click();
    EXPECT_EQ(window.shownPage(), kBasicPage);
    EXPECT_EQ(window.result().betStrategyNumber, 100);
    // One heading row and four count rows. The lowest count is shown as "<=-1" because its row
    // also covers all counts below it.
    EXPECT_EQ(window.GB->description().rows(), 5);
    EXPECT_EQ(window.GB->text(1, 0), "<=-1");
    EXPECT_EQ(window.GB->text(4, 1), "4");
    picture(window, "bet_editor_basic_page");
    // Column 2 holds the hands, and 8 is over the limit of seven. The events are processed before
    // the message is checked, so that one queued by the refusal has been shown by then.
    EXPECT_FALSE(entered(window.GB, 1, 2, "8").has_value());
    QApplication::processEvents();
    EXPECT_EQ(platform.shown.back(), "Cannot play more than seven hands");
    // This value is followed through the rest of the test: row 4 of the basic table, column 5 of
    // the bet table, then StandardBets[3] in the saved file.
    EXPECT_EQ(entered(window.GB, 4, 1, "6"), std::optional<std::string>("6"));
    // Turns the basic table into a bet table, one column per count from column 2 on. The saved
    // record shows the change as BasicStrategy going from -1 to 0.
    window.tool("Advanced")->trigger();
    EXPECT_EQ(window.shownPage(), kBetTablePage);
    EXPECT_TRUE(window.tool("Advanced")->isChecked());
    EXPECT_EQ(window.G1->text(1, 2), "<=-1");
    EXPECT_EQ(window.G1->text(2, 5), "6");
    picture(window, "bet_editor_bet_table");
    window.tool("Wonging")->trigger();
    picture(window, "bet_editor_wonging");
    window.tool("Last Hand")->trigger();
    EXPECT_EQ(window.G2->text(5, 1), "Lost");
    picture(window, "bet_editor_last_hand");
    window.tool("Exit")->trigger();
    // The editor has a result of its own that hides the one of QDialog, so the dialog code needs
    // the qualified name.
    EXPECT_EQ(window.QDialog::result(), QDialog::Accepted);
    BetStrategyRecord saved = zb::readBetStrategy(dir.path(), 100);
    EXPECT_EQ(saved.BasicStrategy, 0);
    EXPECT_EQ(saved.StandardBets[3], 6);
    EXPECT_EQ(zb::trimRight(saved.BetName), "My ramp");
}

TEST_F(BetEditorWindow, AttachModeShowsTheTreeWithTheSeatsStrategy) {
    // Set before the construction, because attach mode opens with the seat's present strategy
    // selected in the tree.
    seats.SeatBetNumber[0] = 30002;
    BetEditorRequest request;
    request.attachMode = true;
    BetStrategyEditor window(*context, request, {&setup, &seats});
    EXPECT_EQ(window.windowTitle(), "Attach Betting Strategy");
    EXPECT_FALSE(window.BetBar->isVisibleTo(&window));
    EXPECT_TRUE(window.cmdAttach->isVisibleTo(&window));
    auto* model = static_cast<StrategyTreeModel*>(window.SST->model());
    EXPECT_EQ(model->keyOf(window.SST->currentIndex()), "30002");
    picture(window, "bet_editor_attach");
    selectKey(window, "30008");
    // The button writes the number of the selected node into the seat record and reports its
    // caption to the caller through result.
    window.cmdAttach->click();
    EXPECT_EQ(seats.SeatBetNumber[0], 30008);
    EXPECT_EQ(window.result().attachedCaption, "1-15 Spread");
}

TEST_F(BetEditorWindow, ABetTableEntryIsCheckedAtTheGrid) {
    BetStrategyRecord r = ramp("Adv");
    r.BasicStrategy = 0;
    // Fills all 201 rows and 22 columns of both tables with 1, so the only previous bet that can
    // occur at first is 1. The rows counted below depend on that.
    for (int b = 0; b <= 200; ++b)
        for (int k = 0; k < 22; ++k) r.advancedTable(k, b) = r.advancedTable2(k, b) = 1;
    zb::writeBetStrategy(dir.path(), 120, r);
    BetEditorRequest request;
    // Together with the flags below this opens strategy 120 directly. As its BasicStrategy is 0,
    // the bet table page comes up and not the start page.
    request.editRequest = 120;
    request.givenNumber = true;
    request.editorCalled = true;
    BetStrategyEditor window(*context, request, {&setup, &seats});
    window.show();
    EXPECT_EQ(window.shownPage(), kBetTablePage);
    EXPECT_FALSE(entered(window.G1, 2, 2, "2x0").has_value());
    QApplication::processEvents();
    EXPECT_EQ(platform.shown.back(), "Invalid input");
    // Two hands of 25 make a bet of 50, which can now be the previous bet of the next round. The
    // grid therefore grows by a second group of two rows, from 4 to 6.
    EXPECT_TRUE(entered(window.G1, 2, 2, "2x25").has_value());
    QApplication::processEvents();
    EXPECT_EQ(window.G1->description().rows(), 2 + 2 * 2);  // previous bets 1 and 50
    EXPECT_EQ(window.G1->text(2, 2), "2x25");
    window.tool("Exit")->trigger();
    // Grid column 2 is table column 0, and the row edited belongs to previous bet 1. The text
    // "2x25" is stored as the single number 1025.
    EXPECT_EQ(zb::readBetStrategy(dir.path(), 120).advancedTable(0, 1), 1025);
}

}  // namespace
