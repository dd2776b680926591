// Editing a grid in its view: the model's setData goes through the checker
// into the logic, a refusal is told through the ask service and the cell is
// edited again, a redrawn grid keeps its checker, and a cell with choices is
// edited in a list.
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_view.h"

namespace {

using zb::grid::CellEntry;
using zb::grid::EntryCheck;
using zb::grid::GridDescription;
using zb::grid::GridView;

void ensureApplication() {
    static int argc = 1;
    static char arg0[] = "grid_edit_test";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// One heading row over two editable cells.
GridDescription valuesGrid(const std::string& left, const std::string& right) {
    GridDescription g(2, 2);
    g.setFixedRows(1);
    g.setText(0, 0, "Left");
    g.setText(0, 1, "Right");
    g.setText(1, 0, left);
    g.setText(1, 1, right);
    g.setEditable({1, 0, 1, 1}, true);
    return g;
}

// The application comes before any widget of the fixture.
struct Application {
    Application() { ensureApplication(); }
};

class GridEdit : public ::testing::Test, private Application {
protected:
    void SetUp() override {
        view.setAsk(&ask);
        view.setDescription(valuesGrid("1", "2"));
        view.setChecker([this](const CellEntry& e) {
            if (e.text.find_first_not_of("0123456789") != std::string::npos)
                return EntryCheck::refuse("Non-numeric character found.");
            kept = e.text;
            return EntryCheck::accept(e.text.empty() ? "0" : e.text);
        });
        view.resize(300, 200);
        view.show();
    }
    zb::test::RecordingAskUser ask;
    GridView view;
    std::string kept = "(nothing)";
};

TEST_F(GridEdit, SetDataGoesThroughTheCheckerIntoTheLogic) {
    QAbstractItemModel* model = view.model();
    EXPECT_TRUE(model->flags(model->index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);  // a heading
    EXPECT_TRUE(model->setData(model->index(1, 0), "", Qt::EditRole));
    EXPECT_EQ(kept, "");
    EXPECT_EQ(view.text(1, 0), "0");  // shown as the checker gave it
    EXPECT_FALSE(model->setData(model->index(1, 1), "x1", Qt::EditRole));
    EXPECT_EQ(kept, "");
    EXPECT_EQ(view.text(1, 1), "2");
    EXPECT_FALSE(model->setData(model->index(0, 0), "9", Qt::EditRole));
    EXPECT_EQ(view.text(0, 0), "Left");
}

TEST_F(GridEdit, ARefusalIsToldOnceAndTheCellIsEditedAgain) {
    EXPECT_FALSE(view.enter(1, 1, "abc").accepted);
    EXPECT_TRUE(ask.messages.empty());  // told once the editor has closed
    QApplication::processEvents();
    EXPECT_EQ(ask.messages, std::vector<std::string>{"Non-numeric character found."});
    EXPECT_EQ(view.currentIndex(), view.model()->index(1, 1));
    auto* editor = view.findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "2");  // what the cell held before
    EXPECT_EQ(kept, "(nothing)");
}

TEST_F(GridEdit, ARedrawnGridKeepsItsCheckerAndTypingCommitsThroughIt) {
    view.setDescription(valuesGrid("5", "6"));  // no checker of its own
    EXPECT_FALSE(view.enter(1, 0, "z").accepted);
    const QModelIndex cell = view.model()->index(1, 0);
    view.setCurrentIndex(cell);
    view.edit(cell);
    auto* line = view.findChild<QLineEdit*>();
    ASSERT_TRUE(line);
    line->setText("42");
    view.itemDelegateForIndex(cell)->setModelData(line, view.model(), cell);
    EXPECT_EQ(kept, "42");
    EXPECT_EQ(view.text(1, 0), "42");
}

// A window's checker hands the entry to its logic, which redraws the grid
// (a new description, without a checker of its own, takes the old one's
// place) before the checker has returned; the checker goes on with what it
// captured.
TEST_F(GridEdit, ACheckerThatRedrawsItsGridGoesOnWithWhatItHolds) {
    std::vector<std::string> log;
    const std::string name = "the grid of the composition-dependent list";  // held on the heap
    view.setChecker([this, &log, name](const CellEntry& e) {
        view.setDescription(valuesGrid(e.text, "redrawn"));
        log.push_back(name + ": " + e.text);
        return EntryCheck::accept(e.text);
    });
    for (const char* typed : {"7", "8"}) {
        const QModelIndex cell = view.model()->index(1, 0);
        view.setCurrentIndex(cell);
        view.edit(cell);
        auto* line = view.findChild<QLineEdit*>();
        ASSERT_TRUE(line);
        line->setText(typed);
        view.itemDelegateForIndex(cell)->setModelData(line, view.model(), cell);
        view.closePersistentEditor(cell);
        QApplication::processEvents();
        EXPECT_EQ(view.text(1, 0), typed);
        EXPECT_EQ(view.text(1, 1), "redrawn");
    }
    EXPECT_EQ(log, (std::vector<std::string>{name + ": 7", name + ": 8"}))
        << "the second entry still reaches the checker, through the redrawn grid";
}

TEST_F(GridEdit, ACellWithChoicesIsEditedInAList) {
    GridDescription g = valuesGrid("Won", "Lost");
    g.cell(1, 0).choices = {"Won", "Lost", "Last bet"};
    view.setDescription(g);
    const QModelIndex cell = view.model()->index(1, 0);
    view.setCurrentIndex(cell);
    view.edit(cell);
    auto* list = view.findChild<QComboBox*>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), "Won");
    list->setCurrentIndex(2);
    view.itemDelegateForIndex(cell)->setModelData(list, view.model(), cell);
    EXPECT_EQ(kept, "(nothing)");  // "Last bet" is no number: refused
    view.setChecker([this](const CellEntry& e) {
        kept = e.text;
        return EntryCheck::accept(e.text);
    });
    view.itemDelegateForIndex(cell)->setModelData(list, view.model(), cell);
    EXPECT_EQ(kept, "Last bet");
    EXPECT_EQ(view.text(1, 0), "Last bet");
}

TEST_F(GridEdit, EditingACellLeavesTheHeadingRowInPlace) {
    view.fitHeightToRows();
    const QModelIndex cell = view.model()->index(1, 1);
    view.setCurrentIndex(cell);
    view.edit(cell);
    QApplication::processEvents();
    // The heading row's strip and the grid stay where they were.
    for (QTableView* strip : view.findChildren<QTableView*>())
        EXPECT_EQ(strip->verticalScrollBar()->value(), 0);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST_F(GridEdit, ColumnsThatFillTheWidthShareIt) {
    GridDescription g = valuesGrid("1", "2");
    g.setFillWidth(true);
    view.setDescription(g);
    QApplication::processEvents();
    EXPECT_NEAR(view.columnWidth(0) + view.columnWidth(1), view.viewport()->width(), 1);
}

}  // namespace
