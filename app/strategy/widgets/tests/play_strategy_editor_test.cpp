// Tests of play_strategy_editor.h: the playing-strategy editor `frmdefine` ("Define Playing Strategy").
#include "app/strategy/widgets/play_strategy_editor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include "app/strategy/logic/play_catalogue.h"
#include "app/strategy/logic/tests/strategy_files.h"
#include "app/strategy/models/strategy_tree_model.h"
#include "app/strategy/widgets/tests/strategy_window_fixture.h"
#include "common/grid/qt/grid_view.h"

namespace play_strategy_editor_cases {

using namespace zb::strategy;

// A text typed into a cell as the user types it: the text the cell keeps, or
// nothing when the grid refused it.
std::optional<std::string> entered(zb::grid::GridView* grid, int row, int column, const std::string& text) {
    // `enter` can change the text as well as refuse it, so the grid's own text is returned: "1.5"
    // comes back as "1" while half points are off.
    const zb::grid::EntryCheck check = grid->enter(row, column, text);
    if (!check.accepted) return std::nullopt;
    return check.text;
}
using zb::strategy::testing::StrategyWindowTest;
using zb::strategy::testing::writePlay;

class PlayEditorWindow : public StrategyWindowTest {
protected:
    // Sets both the current index and the selected row, since a tree view keeps the two apart. On
    // an unknown key the ASSERT leaves just this helper; the calling test runs on with the failure
    // recorded.
    void selectKey(PlayStrategyEditor& window, const std::string& key) {
        auto* model = static_cast<StrategyTreeModel*>(window.SST->model());
        QModelIndex index = model->indexOfKey(key);
        ASSERT_TRUE(index.isValid()) << key;
        window.SST->setCurrentIndex(index);
        window.SST->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

TEST_F(PlayEditorWindow, OpensOnTheStartPageWithTheToolBar) {
    writePlay(dir.path(), 0, "Composite Basic Strategy");
    PlayStrategyEditor window(*context, {});
    EXPECT_EQ(window.windowTitle(), "Define Playing Strategy");
    EXPECT_EQ(window.shownPage(), kEditorStartPage);
    EXPECT_FALSE(window.tool("Import")->isVisible());
    EXPECT_TRUE(window.tool("Import2")->isVisible());
    picture(window, "play_editor_start");
}

// Walks through the whole life of a new strategy: choose a source in the tree, name it, press
// "Init", then edit page by page. The last user number 114 makes the new strategy 115.
TEST_F(PlayEditorWindow, CreatesAStrategyFromTheCatalogueAndSavesItOnTheNextTool) {
    writePlay(dir.path(), 5, "Complete Basic Strategy");
    context->settings.update([&](auto& s) { s.LastUserStrategy = 114; });
    PlayStrategyEditor window(*context, {});
    window.tool("new")->trigger();
    EXPECT_EQ(window.shownPage(), kOpenCreatePage);
    EXPECT_EQ(window.heading->text(), "    Open/Create a playing strategy");
    EXPECT_EQ(window.cmdinit->text(), "Init");
    EXPECT_TRUE(window.tool("new")->isChecked());
    picture(window, "play_editor_new_page");
    selectKey(window, "5");
    window.optname->setText("My count");
    window.cmdinit->click();
    EXPECT_EQ(window.shownPage(), kTypePage);
    EXPECT_TRUE(window.tool("Rules")->isChecked());
    EXPECT_FALSE(window.tool("new")->isChecked());
    // The name is padded with spaces to 30 characters: "My count" has 8, so 22 follow.
    EXPECT_EQ(window.windowTitle().toStdString(), "Define Playing Strategy: My count" + std::string(22, ' '));
    picture(window, "play_editor_type_page");

    window.tool("Counts")->trigger();
    EXPECT_EQ(window.shownPage(), kCountsPage);
    picture(window, "play_editor_counts_page");
    window.G10->setText(2, 2, "1");
    // Moving to another tool is what saves the edit. The 1 typed into column 2 is stored as 10,
    // because card values are kept in tenths.
    window.tool("Insure")->trigger();
    picture(window, "play_editor_insurance_page");
    EXPECT_EQ(zb::LoadPlayerRecord(dir.path(), 115).CardValues[2], 10);
    EXPECT_EQ(window.curStrategy(), 115);
    window.tool("Groups")->trigger();
    picture(window, "play_editor_groups_page");
    window.tool("Exit")->trigger();
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(PlayEditorWindow, ANonNumericCellIsRefusedAtTheGrid) {
    writePlay(dir.path(), 130, "Mine");
    PlayStrategyEditor window(*context, {});
    window.show();
    window.tool("open")->trigger();
    selectKey(window, "130");
    window.cmdinit->click();
    window.tool("Counts")->trigger();
    auto accepted = entered(window.G10, 2, 3, "abc");
    EXPECT_FALSE(accepted.has_value());
    // Pending events are run before the messages are read, so a message raised from the event loop
    // is counted too.
    QApplication::processEvents();
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(platform.shown.back(), "Non-numeric character");
    // Without half points a fraction is cut as it is typed.
    EXPECT_EQ(entered(window.G10, 2, 3, "1.5"), std::optional<std::string>("1"));
    // The same text is entered before and after this switch, so half points alone account for the
    // different result.
    window.optHalves->setChecked(true);
    EXPECT_EQ(entered(window.G10, 2, 3, "1.5"), std::optional<std::string>("1.5"));
    EXPECT_FALSE(entered(window.G12, 2, 0, "x").has_value());
    window.tool("Exit")->trigger();
}

TEST_F(PlayEditorWindow, RedBlackValuesAddTheBlackRow) {
    zb::PlayStrategyRecord r;
    r.StrategyName = "Red and black";
    // The record has a black value, but its `SeparateRedBlack` is not set here, so the grid opens
    // with three rows. Ticking the box adds row 3 for black and labels row 2 "Red"; the stored 10
    // appears as "1".
    r.BlackCardValues[7] = 10;
    zb::SavePlayerRecord(dir.path(), 130, r, zb::PlayStrategyExtension());
    PlayStrategyEditor window(*context, {});
    window.tool("open")->trigger();
    selectKey(window, "130");
    window.cmdinit->click();
    window.tool("Counts")->trigger();
    EXPECT_EQ(window.G10->description().rows(), 3);
    window.optRB->setChecked(true);
    EXPECT_EQ(window.G10->description().rows(), 4);
    EXPECT_EQ(window.G10->text(3, 7), "1");
    EXPECT_EQ(window.G10->text(2, 0), "Red");
    window.tool("Exit")->trigger();
    // The tick itself is stored on leaving, as -1.
    EXPECT_EQ(zb::LoadPlayerRecord(dir.path(), 130).SeparateRedBlack, -1);
}

TEST_F(PlayEditorWindow, TheTreeListsTheCatalogueOnTheOpenPage) {
    writePlay(dir.path(), 130, "Mine");
    PlayStrategyEditor window(*context, {});
    window.tool("open")->trigger();
    auto* model = static_cast<StrategyTreeModel*>(window.SST->model());
    QModelIndex included = model->indexOfKey(kIncludedGroupKey);
    QModelIndex user = model->indexOfKey(kUserGroupKey);
    ASSERT_TRUE(included.isValid());
    EXPECT_FALSE(window.SST->isExpanded(included));
    EXPECT_TRUE(window.SST->isExpanded(user));
    EXPECT_EQ(model->rowCount(user), 1);
    // The window is never shown in this test, so `isVisible` would be false for any control;
    // `isVisibleTo` tells whether the button would appear along with its window.
    EXPECT_TRUE(window.CmdDel->isVisibleTo(&window));
    EXPECT_TRUE(window.SST->selectionModel()->selectedRows().isEmpty());
    picture(window, "play_editor_open_page");
    window.tool("Exit")->trigger();
}

TEST_F(PlayEditorWindow, EnterReachesNoControlAndTheFrameCloseSavesFirst) {
    writePlay(dir.path(), 130, "Mine");
    PlayStrategyEditor window(*context, {});
    window.show();
    window.tool("open")->trigger();
    selectKey(window, "130");
    window.cmdinit->click();
    // A QDialog normally passes Return to its default button, which could start an action or close
    // the window. Here the key must leave the editor open.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    // Closing a QDialog by its frame normally gives Rejected. The editor has to end with Accepted
    // instead, the same result as its "Exit" tool.
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

}  // namespace play_strategy_editor_cases
