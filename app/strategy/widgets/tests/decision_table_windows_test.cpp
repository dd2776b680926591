// Tests of app/strategy/widgets: ChooserWindow, CompositionWindow.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/strategy/logic/table_editing.h"
#include "app/strategy/widgets/composition_editor.h"
#include "app/strategy/widgets/strategy_table_window.h"
#include "app/strategy/widgets/table_set_chooser_window.h"
#include "app/strategy/widgets/tests/strategy_window_fixture.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"

namespace {

using namespace zb::strategy;
using zb::strategy::testing::StrategyWindowTest;

// The chooser with the table editor replaced by a scripted edit.
class ScriptedChooser : public TableSetChooserWindow {
public:
    using TableSetChooserWindow::TableSetChooserWindow;
    // Runs in place of the modal table window. Left empty, it stands for a user who opens the
    // table and closes it unchanged.
    std::function<void(StrategySession&)> edit;
    // One table kind per opened editor, in order. It also proves that a click reached a button at
    // all.
    std::vector<int> editedKinds;

protected:
    // The chooser calls this between loading the set into the session's tables and storing them
    // back, so the script sees the loaded table and its changes are picked up afterwards.
    void editTable() override {
        editedKinds.push_back(session().tableKind);
        if (edit) edit(session());
    }
    StrategySession& session() { return *session_; }

public:
    // The base class keeps its session private, so the double needs its own pointer. It is null
    // until open sets it, which must happen before a click can run editTable.
    StrategySession* session_ = nullptr;
};

class ChooserWindow : public StrategyWindowTest {
protected:
    // Sets up strategy 120 with only set 0 in use, so every other button starts grey. The blanks
    // before the name are deliberate: the session is later expected to hold it trimmed.
    ChooserWindow() {
        session.strategy.StrategyName = "  Mine";
        session.curStrategy = 120;
        states.fill(kUnused);
        for (int row = 0; row <= 5; ++row) chooserState(states, 0, row) = kInUse;
    }
    // Loads strategy 120 from disk, so the checks see what was written and not the session's copy.
    zb::PlayStrategyRecord saved() { return zb::LoadPlayerRecord(dir.path(), 120); }
    // The window works on the fixture's session and states by reference. A test can thus look at
    // them after a click, but the window must be gone before the fixture is.
    std::unique_ptr<ScriptedChooser> open() {
        auto window = std::make_unique<ScriptedChooser>(*context, session, states);
        window->session_ = &session;
        return window;
    }
    StrategySession session;
    ChooserStates states{};
};

// Centre of the button of a set and row, in the grid's pixels.
int xOf(int set) { return set < 6 ? 62 * set + 18 : 422; }
// Rows are 30 pixels apart with the centre 12 pixels down, so the copy buttons in row 6 are hit at
// 192.
int yOf(int row) { return 30 * row + 12; }
const int hardStand = storeKindOf(kHardStandKind);  // its kind in the strategy's store

TEST_F(ChooserWindow, ASingleSetStrategyShowsTheNote) {
    auto window = open();
    EXPECT_FALSE(window->SSPanel1->isHidden());
    EXPECT_TRUE(window->decksLabel->isHidden());
    // One table in use outside set 0 is enough to make the note disappear. A second window is
    // opened because the first was drawn with the old states.
    chooserState(states, 6, 0) = kInUse;
    auto other = open();
    EXPECT_TRUE(other->SSPanel1->isHidden());
}

TEST_F(ChooserWindow, EditingATableStoresItInTheSetAndSaves) {
    session.strategy.indexCell(0, hardStand, 3, 4) = 9;  // hand 3, dealer 6
    auto window = open();
    // The expectations inside run while the table would be open: the set is already loaded, the
    // tables are editable and the set number is known. The 12 written last must find its way back
    // into the strategy.
    window->edit = [](StrategySession& s) {
        EXPECT_TRUE(s.tablesEditable);
        EXPECT_EQ(s.editedTableSet, 0);
        EXPECT_EQ(s.curStrategyName, "Mine");
        EXPECT_EQ(s.tables.cell(kHardStandKind, 3, 4), 9);
        s.tables.cell(kHardStandKind, 3, 4) = 12;
    };
    picture(*window, "table_set_chooser");
    window->clickGrid(xOf(0), yOf(0));
    EXPECT_EQ(window->editedKinds, std::vector<int>{kHardStandKind});
    EXPECT_EQ(chooserState(states, 0, 0), kEdited);
    EXPECT_EQ(session.strategy.indexCell(0, hardStand, 3, 4), 12);
    zb::PlayStrategyRecord file = saved();
    EXPECT_EQ(file.indexCell(0, hardStand, 3, 4), 12);
    // The button states are saved with the strategy: the edited table is marked in the file, and
    // the sets that were never touched stay unused.
    EXPECT_EQ(file.tableSetMode(0, 0), kEdited);
    EXPECT_EQ(file.tableSetMode(1, 0), kUnused);
}

// Opening a table and closing it, in the real table window too, is no
// change: a shipped strategy's file is not written and the table does not
// turn edited. Only a change writes it.
TEST_F(ChooserWindow, OpeningATableWritesNothingUntilItChanges) {
    // With this flag at 0, the window derives the starting counts from base -4 and step 2 just to
    // show them. Those derived values must not end up in the strategy, or looking at a table would
    // count as a change.
    session.strategy.StartingCountsSet = 0;  // the table window shows counts worked out from base and step
    session.strategy.StartingCountBase = -4;
    session.strategy.StartingCountStep = 2;
    zb::SavePlayerRecord(dir.path(), 120, session.strategy, session.extension);
    const std::filesystem::path file = dir / "USP120.dat";
    // Set back by a day, so that any rewrite shows in the file time, even one with equal bytes or
    // one made within the resolution of the clock.
    const auto longAgo = std::filesystem::last_write_time(file) - std::chrono::hours(24);
    std::filesystem::last_write_time(file, longAgo);
    const zb::Bytes before = zb::readWholeFile(file);
    struct Case {
        const char* what;
        std::function<void(StrategySession&)> edit;
    };
    const Case cases[] = {
        {"closed at once", nullptr},
        {"looked at in the table window",
         [this](StrategySession& s) { StrategyTableWindow viewer(*context, s, {}, nullptr); }},
    };
    for (const Case& c : cases) {
        auto window = open();
        window->edit = c.edit;
        window->clickGrid(xOf(0), yOf(0));
        // Makes sure the table really was opened; a click that missed the button would also leave
        // the file alone.
        EXPECT_EQ(window->editedKinds.size(), 1u) << c.what;
        EXPECT_EQ(std::filesystem::last_write_time(file), longAgo) << c.what;
        EXPECT_EQ(zb::readWholeFile(file), before) << c.what;
        EXPECT_EQ(chooserState(states, 0, 0), kInUse) << c.what;
        EXPECT_EQ(session.strategy.StartingCountsSet, 0) << c.what;
    }
    // A real change is written.
    auto window = open();
    window->edit = [](StrategySession& s) { s.tables.cell(kHardStandKind, 3, 4) = 15; };
    window->clickGrid(xOf(0), yOf(0));
    EXPECT_EQ(chooserState(states, 0, 0), kEdited);
    EXPECT_EQ(saved().indexCell(0, hardStand, 3, 4), 15);
}

TEST_F(ChooserWindow, RowsOpenTheirTables) {
    for (int row = 0; row <= 5; ++row) chooserState(states, 0, row) = kInUse;
    auto window = open();
    for (int row = 0; row <= 5; ++row) window->clickGrid(xOf(0), yOf(row));
    // Pins the order of the rows to the table kinds: hard and soft stand, hard and soft double,
    // split, surrender.
    EXPECT_EQ(window->editedKinds, (std::vector<int>{kHardStandKind, kSoftStandKind, kHardDoubleKind,
                                                      kSoftDoubleKind, kSplitKind, kSurrenderKind}));
}

TEST_F(ChooserWindow, GreyButtonsAndEmptyPlacesDoNothing) {
    auto window = open();
    window->clickGrid(xOf(1), yOf(0));   // grey
    window->clickGrid(xOf(0) + 20, yOf(0));  // between buttons
    EXPECT_TRUE(window->editedKinds.empty());
    // The fixture writes no strategy file, so one that exists here would have been written by a
    // click.
    EXPECT_FALSE(std::filesystem::exists(dir / "USP120.dat"));
}

TEST_F(ChooserWindow, CopyFillsTheSetFromItsSource) {
    // Sets 1 to 3 get a live copy button; without this state a click in the copy row would do
    // nothing.
    for (int set : {1, 2, 3}) chooserState(states, set, kCopyRow) = kCopyButton;
    // Sets 0 and 1 start with different values, so each copy leaves a visible trace.
    session.strategy.indexCell(0, 3, 2, 2) = 5;
    session.strategy.indexCell(1, 3, 2, 2) = 7;
    auto window = open();
    // The order of the two clicks matters. Set 1 takes the 5 from set 0 first, then set 3 takes it
    // from set 1. The other way round, set 3 would receive the old 7.
    window->clickGrid(xOf(1), yOf(kCopyRow));
    window->clickGrid(xOf(3), yOf(kCopyRow));
    EXPECT_EQ(session.strategy.indexCell(1, 3, 2, 2), 5);
    EXPECT_EQ(session.strategy.indexCell(3, 3, 2, 2), 5);  // from set 1, already a copy of set 0
    for (int row = 0; row <= 5; ++row) EXPECT_EQ(chooserState(states, 3, row), kCopied) << row;
    // The copy button stays available after use, so the set can be filled again later.
    EXPECT_EQ(chooserState(states, 3, kCopyRow), kCopyButton);
    EXPECT_EQ(saved().indexCell(3, 3, 2, 2), 5);
}

TEST_F(ChooserWindow, DeckHeadingsFollowTheDeckSplit) {
    // Makes the strategy depend on the number of decks, which brings up the headings. With
    // SingleColumnsDecks at 1 the split is 1-2 against 4-8 decks.
    session.strategy.AffectingOptions[1] = -1;
    session.strategy.SingleColumnsDecks = 1;
    auto window = open();
    EXPECT_FALSE(window->decksLabel->isHidden());
    EXPECT_EQ(window->deckHeadings[0]->text(), "1-2");
    EXPECT_EQ(window->deckHeadings[1]->text(), "4-8");
    // The other split parts a single deck from the rest, and the headings change at once without a
    // new window.
    window->opts[0]->setChecked(true);
    EXPECT_EQ(window->deckHeadings[2]->text(), "Single");
    EXPECT_EQ(window->deckHeadings[3]->text(), "Mult.");
    window->openChooserTable(0, 0);
    EXPECT_EQ(saved().SingleColumnsDecks, 0);
}

TEST_F(ChooserWindow, DoubleExposureTablesReachTheSecondRecord) {
    auto window = open();
    // Checked before the click, because the table is loaded for double exposure when the button is
    // pressed.
    window->OptDBX->setChecked(true);
    window->edit = [](StrategySession& s) {
        EXPECT_TRUE(s.tables.doubleExposure);
        // Dealer column 15 exists only with double exposure and is kept in the extension record,
        // which is why both records are read back below.
        s.tables.cell(kHardStandKind, 0, 15) = 4;
    };
    window->clickGrid(xOf(0), yOf(0));
    zb::PlayStrategyRecord file;
    zb::PlayStrategyExtension extension;
    zb::readPlayStrategy(dir.path(), 120, file, extension);
    EXPECT_NE(file.DoubleExposure, 0);
    EXPECT_EQ(extension.extensionCell(0, hardStand, 0, 15), 4);
}

TEST_F(ChooserWindow, NothingIsSavedWhenTheSessionSaysSo) {
    session.chooserNoSave = true;
    auto window = open();
    window->clickGrid(xOf(0), yOf(0));
    EXPECT_EQ(window->editedKinds.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "USP120.dat"));
}

TEST_F(ChooserWindow, AFailedSaveIsReported) {
    // The folder does not exist, so the write must fail. The edit below is needed as well, because
    // an unchanged table is not written at all.
    context->folders.data = dir / "missing";
    auto window = open();
    window->edit = [](StrategySession& s) { s.tables.cell(kHardStandKind, 0, 0) = 7; };
    window->clickGrid(xOf(0), yOf(0));
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_NE(platform.shown.back().find("could not be saved"), std::string::npos);
}

// ---------------------------------------------------------------- the composition-dependent index editor

class CompositionWindow : public StrategyWindowTest {
protected:
    // Enters the texts from column 0 on. An empty text is entered too and clears what the cell
    // held, while columns past the end of the list keep their content.
    void typeRow(CompositionEditor& window, int row, const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c)
            window.GCD->enter(row, static_cast<int>(c), cells[c]);
    }
    zb::PlayStrategyRecord strategy;
};

TEST_F(CompositionWindow, RowsAreReadCorrectedAndShownAgain) {
    CompositionEditor window(*context, strategy, 0, true);
    // Hit/stand has five columns; the double-down editor below has four.
    EXPECT_EQ(window.GCD->description().cols(), 5);
    EXPECT_NE(window.text1->text().indexOf("Hard Hit/Stand composition dependent indexes"), -1);
    // The spin box sets the number of rows in the record and in the grid together, so it has to
    // come before any typing.
    window.sp5->setValue(2);
    EXPECT_EQ(strategy.CdIndexCounts[0], 2);
    ASSERT_EQ(window.GCD->description().rows(), 2);
    // Shows the corrections on one row: "t" becomes dealer 10, "t,a" becomes the hand 10 and A
    // with the ace stored as 1, and the index 150 is cut to 99.
    typeRow(window, 0, {"", "t", "t,a", "150", "h"});
    typeRow(window, 1, {"a", "14", "9,7", "x", ""});
    // Reads the rows into the record and then shows them again from there, so the grid texts
    // checked below are the corrected ones.
    window.DoInd();
    EXPECT_EQ(strategy.cdIndexCard(0, 0), 10);
    EXPECT_EQ(strategy.cdIndexHand(0, 0, 1), 1);
    EXPECT_EQ(strategy.cdIndexValue(0, 0), 199);
    EXPECT_EQ(strategy.CdIndexFlags[0], 3);
    EXPECT_EQ(window.GCD->text(0, 2), "10,A");
    EXPECT_EQ(window.GCD->text(0, 3), "99");
    EXPECT_EQ(strategy.cdIndexCard(0, 1), 110);  // dealer 14 becomes 10, switched off
    EXPECT_EQ(window.GCD->text(1, 0), "A");
    EXPECT_EQ(window.GCD->text(1, 3), "0");  // a letter keeps the stored index
    picture(window, "composition_editor");
}

TEST_F(CompositionWindow, ExitStaysOpenOnTheFirstFailingRow) {
    CompositionEditor window(*context, strategy, 1, true);
    EXPECT_EQ(window.GCD->description().cols(), 4);
    window.show();
    window.sp5->setValue(2);
    // Both rows are wrong, the first with three cards and the second without a dealer card. Only
    // row 1 is reported, because the check stops at the first failure.
    typeRow(window, 0, {"", "6", "5,6,A", "2"});
    typeRow(window, 1, {"", "", "5,6", "2"});
    window.cmdOptOK->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(platform.shown.back(), "Row 1: Double Down, Insurance and Surrender can only have two player cards.");
    typeRow(window, 0, {"", "6", "5,6", "2"});
    // With row 1 corrected the check reaches row 2. This button runs the same check as cmdOptOK,
    // so it does not let a failing row through either.
    window.ssCancel->click();
    EXPECT_EQ(platform.shown.back(), "Row 2: No dealer card specified.");
    EXPECT_TRUE(window.isVisible());
    // Now both rows pass, and only then does the window close with Accepted.
    typeRow(window, 1, {"", "6", "4,4", "2"});
    window.cmdOptOK->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(CompositionWindow, AViewOnlyWindowChangesNothingAndAlwaysCloses) {
    // Puts a row straight into the record that the insurance check rejects, since a view-only
    // window would not let it be typed.
    strategy.CdIndexCounts[3] = 1;
    strategy.cdIndexCard(3, 0) = 10;  // fails the insurance check
    strategy.cdIndexHand(3, 0, 0) = 8;
    strategy.cdIndexHand(3, 0, 1) = 8;
    CompositionEditor window(*context, strategy, 3, false);
    window.show();
    // The change is answered with the view-only message and taken back, so the box shows 1 again
    // and the record keeps its count.
    window.sp5->setValue(3);
    EXPECT_EQ(platform.shown.back(), kViewOnlyMessage);
    EXPECT_EQ(window.sp5->value(), 1);
    EXPECT_EQ(strategy.CdIndexCounts[3], 1);
    // The check still runs and names the failing row, but in a view-only window the failure must
    // not keep the user inside.
    window.ssCancel->click();
    EXPECT_EQ(platform.shown.back(), "Row 1: Dealer card must be Ace for Insurance.");
    EXPECT_EQ(strategy.cdIndexValue(3, 0), 0);  // nothing written back
    window.cmdOptOK->click();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
