// Tests of strategy_windows.h: the strategy area's windows as the rest of the program opens them.
#include "app/strategy/widgets/strategy_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "app/strategy/logic/table_set_chooser.h"
#include "app/strategy/logic/tests/strategy_files.h"
#include "app/strategy/models/strategy_tree_model.h"
#include "app/strategy/widgets/efficiency_calculator.h"
#include "app/strategy/widgets/table_set_chooser_window.h"
#include "app/strategy/widgets/tests/strategy_window_fixture.h"
#include "common/records/strategy_files.h"

namespace {

using namespace zb::strategy;
using zb::strategy::testing::StrategyWindowTest;
using zb::strategy::testing::writePlay;
namespace fs = std::filesystem;

// The base class has already made the folder and the context when windows is built on them.
// session is declared before windows because windows is built from it and must be destroyed first.
// Strategies 0 and 5 are the only ones on disk at the start of a test.
class StrategyEntryPoints : public StrategyWindowTest {
protected:
    StrategyEntryPoints() : windows(*context, session) {
        writePlay(dir.path(), 0, "Composite Basic Strategy");
        writePlay(dir.path(), 5, "Complete Basic Strategy");
        context->settings.update([&](auto& s) {
            s.TableIndexHigh = 99;
            s.TableIndexLow = -99;
        });
    }
    StrategySession session;
    StrategyWindows windows;
};

// The calls go through the context, as the rest of the program makes them, so windows is
// registered first. The second load asks for a number without a file: it must show a message and
// leave the session with the tables of the first load.
TEST_F(StrategyEntryPoints, TheContextsLoaderBuildsTheSessionsTables) {
    auto registered = context->windows.add(windows);
    context->settings.update([&](auto& s) { s.CurrentPlayStrategy = 5; });
    context->windows.strategy().loadStrategyTables();
    EXPECT_EQ(session.curStrategyName, "Complete Basic Strategy");
    context->settings.update([&](auto& s) { s.CurrentPlayStrategy = 150; });  // no such file
    context->windows.strategy().loadStrategyTables();
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(session.curStrategyName, "Complete Basic Strategy");  // left as it was
}

TEST_F(StrategyEntryPoints, TheEditorsTableChooserWorksOnTheEditorsStrategy) {
    // The next new strategy takes the number after the last user strategy, hence the 115 expected
    // below.
    context->settings.update([&](auto& s) { s.LastUserStrategy = 114; });
    PlayStrategyEditor editor(*context, {}, windows.playEditorLinks());
    editor.tool("new")->trigger();
    auto* model = static_cast<StrategyTreeModel*>(editor.SST->model());
    const QModelIndex five = model->indexOfKey("5");
    ASSERT_TRUE(five.isValid());
    // The row is made current and also selected, so the editor finds strategy 5 as the starting
    // point whichever of the two it asks for.
    editor.SST->setCurrentIndex(five);
    editor.SST->selectionModel()->select(five, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    editor.optname->setText("Mine");
    editor.cmdinit->click();
    ASSERT_EQ(editor.curStrategy(), 115);

    const int hardStand = storeKindOf(kHardStandKind);
    // A 7 in set 0 only, so that finding it in set 1 later proves the copy.
    editor.editor().strategy().indexCell(0, hardStand, 2, 2) = 7;
    // The session holds another strategy than the editor, which shows whether the chooser leaves
    // its own work behind in it.
    session.strategy.StrategyName = "Attached";
    session.curStrategy = 5;
    // The chooser copies set 0 into set 1 and is closed.
    QTimer::singleShot(0, [] {
        auto* chooser = qobject_cast<TableSetChooserWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        chooser->openChooserTable(1, kCopyRow);
        chooser->cmdcancel->click();
    });
    windows.playEditorLinks().openTableChooser(&editor, editor.editor());
    // The copy is looked for in three places: the editor's strategy in memory, the state kept for
    // its table sets, and the file of strategy 115.
    EXPECT_EQ(editor.editor().strategy().indexCell(1, hardStand, 2, 2), 7);
    EXPECT_EQ(chooserState(editor.editor().pages().tableSetWork, 1, 0), kCopied);
    EXPECT_EQ(zb::LoadPlayerRecord(dir.path(), 115).indexCell(1, hardStand, 2, 2), 7);
    // The session keeps the attached strategy.
    EXPECT_EQ(session.strategy.StrategyName, "Attached");
    EXPECT_EQ(session.curStrategy, 5);
}

// The index window's Tables: the chooser on the strategy the window is
// making, whose file the window writes; the chooser saves it only when told.
TEST_F(StrategyEntryPoints, TheIndexWindowsTablesOpenTheChooserOnTheStrategyBeingMade) {
    auto registered = context->windows.add(windows);
    const int hardStand = storeKindOf(kHardStandKind);
    constexpr int kMade = 150;
    session.strategy.StrategyName = "Attached";
    session.curStrategy = 5;
    // The pass without saving comes first. In the other order the file written by the saving pass
    // would still be there and the check that no file exists would fail.
    for (const bool saveChanges : {false, true}) {
        zb::PlayStrategyRecord made;
        zb::PlayStrategyExtension extension;
        made.StrategyName = "Made By Workers";
        made.indexCell(0, hardStand, 2, 2) = 7;
        std::string shownName;
        int shownNumber = 0;
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<TableSetChooserWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            // The session is read while the chooser is open, since it carries the strategy being
            // made only for that time; after the call it must hold the attached one again.
            shownName = session.curStrategyName;
            shownNumber = session.curStrategy;
            chooser->openChooserTable(1, kCopyRow);  // set 0 copied into set 1
            chooser->cmdcancel->click();
        });
        // made is passed by reference and changed in place, so the caller gets the copied set back
        // even when nothing is saved.
        context->windows.strategy().modifyStrategyTables(nullptr, kMade, made, extension, saveChanges);
        EXPECT_EQ(shownName, "Made By Workers") << saveChanges;
        EXPECT_EQ(shownNumber, kMade) << saveChanges;
        EXPECT_EQ(made.indexCell(1, hardStand, 2, 2), 7)
            << "the copy comes back to the window; " << saveChanges;
        EXPECT_EQ(fs::exists(dir / zb::strategy_files::playFileName(kMade)), saveChanges);
        EXPECT_EQ(session.strategy.StrategyName, "Attached") << "the session keeps its own strategy";
        EXPECT_EQ(session.curStrategy, 5);
    }
    EXPECT_EQ(zb::LoadPlayerRecord(dir.path(), kMade).indexCell(1, hardStand, 2, 2), 7);
}

TEST_F(StrategyEntryPoints, TheTablesOfCompositeBasicOpenFromTheEditor) {
    // Strategy 0 has tables like any other; only an inference strategy
    // (a negative number) has none.
    PlayStrategyEditor editor(*context, {}, windows.playEditorLinks());
    ASSERT_EQ(editor.curStrategy(), 0);
    bool chooserShown = false;
    QTimer::singleShot(0, [&chooserShown] {
        auto* chooser = qobject_cast<TableSetChooserWindow*>(QApplication::activeModalWidget());
        chooserShown = chooser != nullptr;
        if (chooser) chooser->cmdcancel->click();
    });
    windows.playEditorLinks().openTableChooser(&editor, editor.editor());
    // If no chooser had opened, the timer would still be waiting with a reference to chooserShown.
    // Running it here, while that local exists, lets the test fail plainly.
    QApplication::processEvents();
    EXPECT_TRUE(chooserShown);
}

// Every port call blocks until its window is closed, so closeModal is called before each one. It
// records the window's class name, which is compared after the call returns.
TEST_F(StrategyEntryPoints, TheToolsMenusWindowsAreWiredIntoTheContext) {
    auto registered = context->windows.add(windows);
    zb::StrategyPort& port = context->windows.strategy();
    ASSERT_TRUE(port.inThisBuild());

    // Each opens its window modally; the test closes it.
    std::string shown;
    auto closeModal = [&shown] {
        QTimer::singleShot(0, [&shown] {
            QWidget* modal = QApplication::activeModalWidget();
            shown = modal ? modal->metaObject()->className() : "";
            // Boxes 0 and 4 belong to card values 1 and 5, which are kept in tenths: -10 and 10
            // must appear as -1 and 1.
            if (auto* calculator = qobject_cast<EfficiencyCalculator*>(modal))
                shown += " " + calculator->BoxCC[0]->text().toStdString() + " " +
                         calculator->BoxCC[4]->text().toStdString();
            // The editors close through their Exit tool only.
            if (auto* playing = qobject_cast<PlayStrategyEditor*>(modal))
                playing->tool("Exit")->trigger();
            else if (auto* betting = qobject_cast<BetStrategyEditor*>(modal))
                betting->tool("Exit")->trigger();
            else if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        });
    };
    closeModal();
    port.maintainPlayingStrategies(nullptr);
    EXPECT_EQ(shown, "zb::strategy::PlayStrategyEditor");
    closeModal();
    port.maintainBettingStrategies(nullptr);
    EXPECT_EQ(shown, "zb::strategy::BetStrategyEditor");
    // The calculator starts with the current playing strategy's point values.
    session.strategy.CardValues[1] = -10;
    session.strategy.CardValues[5] = 10;
    closeModal();
    port.showEfficiencyCalculator(nullptr);
    EXPECT_EQ(shown, "zb::strategy::EfficiencyCalculator -1 1");
}

}  // namespace
