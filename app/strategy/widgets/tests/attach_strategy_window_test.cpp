// Tests of attach_strategy_window.h: the attach-playing-strategy window `frmsystems` ("Attach Playing
// Strategy").
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <string>
#include <vector>

#include "app/strategy/logic/play_catalogue.h"
#include "app/strategy/logic/tests/strategy_files.h"
#include "app/strategy/models/strategy_tree_model.h"
#include "app/strategy/widgets/attach_strategy_window.h"
#include "app/strategy/widgets/tests/strategy_window_fixture.h"
#include "common/records/settings_record.h"

namespace {

using namespace zb::strategy;
using zb::strategy::testing::StrategyWindowTest;
using zb::strategy::testing::writePlay;

// The window with the windows it opens recorded instead of shown.
class RecordingAttachWindow : public AttachStrategyWindow {
public:
    using AttachStrategyWindow::AttachStrategyWindow;
    // Holds one entry per opened window in call order, so a test can compare the whole sequence at
    // once and catch a wrong order as well as a missing call.
    std::vector<std::string> opened;
    // The strategy number openDefine reports back. It stays 0 unless a test sets it, and it must
    // be set before cmddefine is clicked.
    int defined = 0;

protected:
    void openTables() override { opened.push_back("tables"); }
    // Keeps the adopt flag in the recorded text, so a test can tell the two ways of opening the
    // define window apart.
    int openDefine(bool adopt) override {
        opened.push_back(adopt ? "define adopting" : "define");
        return defined;
    }
};

class AttachWindow : public StrategyWindowTest {
protected:
    // Seeds the state the window reads while it is constructed: the widest range the tests use (99
    // to -99), one deck, and strategy files 0 and 5 with known names. Tests that need a certain
    // slot strategy set CurrentPlayStrategy afterwards, but still before they construct the
    // window.
    AttachWindow() {
        context->settings.update([](zb::SettingsRecord& s) {
            s.TableIndexHigh = 99;
            s.TableIndexLow = -99;
            s.TableDecks = 1;
        });
        session.deckCount = 1;
        writePlay(dir.path(), 0, "Composite");
        writePlay(dir.path(), 5, "Complete Basic Strategy");
    }
    const zb::SettingsRecord& settings() { return context->settings.Settings; }
    // Delivers the focus loss straight to the box. sendEvent returns only after the event has been
    // handled, so the caller can check the result at once, and the window need not be shown or
    // active.
    static void leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    }
    // The cast is unchecked: it holds only while the tree view works directly on a
    // StrategyTreeModel. A proxy model put between them would break this helper.
    static std::string treeKey(AttachStrategyWindow& window) {
        auto* model = static_cast<StrategyTreeModel*>(window.SST->model());
        return model->keyOf(window.SST->currentIndex());
    }
    StrategySession session;
};

TEST_F(AttachWindow, OpensOnTheSlotsStrategyAndAttachesIt) {
    // Must come before the construction, as the tree selection and the session's strategy name are
    // checked right after it with no further action.
    context->settings.update([&](auto& s) { s.CurrentPlayStrategy = 5; });
    RecordingAttachWindow window(*context, session, {});
    EXPECT_EQ(treeKey(window), "5");
    EXPECT_EQ(session.curStrategyName, "Complete Basic Strategy");
    EXPECT_NE(window.t1->text().indexOf("Two Basic Strategies are included"), -1);
    EXPECT_TRUE(window.optx[kBoxFullIndexes]->isChecked());
    EXPECT_FALSE(window.optx[kBoxFab4]->isEnabled());
    EXPECT_TRUE(window.optx[kBoxNoIndexes]->isHidden());
    // The range boxes show their number with a trailing space, so comparisons of the text must
    // include it.
    EXPECT_EQ(window.txtrange->text(), "99 ");
    EXPECT_EQ(window.txtrange2->text(), "-99 ");
    EXPECT_FALSE(window.SSPanel1[0]->isHidden());
    EXPECT_TRUE(window.pnlM2->isHidden());
    picture(window, "attach_strategy");
    // Shown first, so that the later isVisible check proves the button closed the window. A window
    // that was never shown would pass it too.
    window.show();
    window.cmdexit->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(settings().CurrentPlayStrategy, 5);
    EXPECT_FALSE(window.defineUsed());
}

TEST_F(AttachWindow, ChoosingANodeRebuildsTheTablesAndSavesTheSettings) {
    context->settings.update([&](auto& s) { s.CurrentPlayStrategy = 0; });
    RecordingAttachWindow window(*context, session, {});
    // No button is pressed after this call: choosing a node is by itself enough to change the
    // setting, the session's strategy and the settings file.
    window.chooseNode("5");
    EXPECT_EQ(settings().CurrentPlayStrategy, 5);
    EXPECT_EQ(session.curStrategyName, "Complete Basic Strategy");
    // Reads the file again instead of the settings in memory, so a change that was never written
    // would fail here.
    EXPECT_EQ(zb::readSettingsFile(context->settings.SettingsFile()).CurrentPlayStrategy, 5);
}

// A folder the user opens stays open while a strategy of another folder is
// chosen (the tree is shown again), and when the window opens again.
TEST_F(AttachWindow, OpenFoldersStayOpen) {
    writePlay(dir.path(), 150, "My own count");
    context->settings.update([&](auto& s) { s.CurrentPlayStrategy = 5; });
    const auto userFolderOpen = [](AttachStrategyWindow& window) {
        auto* model = static_cast<StrategyTreeModel*>(window.SST->model());
        return window.SST->isExpanded(model->indexOfKey(kUserGroupKey));
    };
    {
        // The inner scope destroys this window before the next one opens. The open folder must
        // therefore be remembered outside the window, not in its tree view.
        RecordingAttachWindow window(*context, session, {});
        auto* model = static_cast<StrategyTreeModel*>(window.SST->model());
        // The folder has to start closed, otherwise the later checks would pass without anything
        // having been remembered.
        ASSERT_FALSE(userFolderOpen(window));
        window.SST->expand(model->indexOfKey(kUserGroupKey));
        window.chooseNode("0");
        EXPECT_EQ(treeKey(window), "0");
        EXPECT_TRUE(userFolderOpen(window));
    }
    RecordingAttachWindow again(*context, session, {});
    EXPECT_TRUE(userFolderOpen(again));
}

// The steps build on each other, so their order matters. Sweet 16 is chosen, then Fab 4 is added
// to it. A second click on Sweet 16 takes both away, which leaves the full indexes with Fab 4
// disabled. A click on the full indexes box while it is already the choice moves on to Illustrious
// 18, which enables Fab 4 again.
TEST_F(AttachWindow, IndexLimitBoxesActAsOneChoiceWithFab4Beside) {
    RecordingAttachWindow window(*context, session, {});
    struct Step {
        int box;
        int limits;
        bool fab4Enabled;
    };
    const Step steps[] = {{kBoxSweet16, kSweet16, true},
                          {kBoxFab4, kSweet16 + kFab4, true},
                          {kBoxSweet16, kFullIndexes, false},
                          {kBoxFullIndexes, kIllustrious18, true}};
    for (const Step& step : steps) {
        window.optx[step.box]->click();
        EXPECT_EQ(session.indexLimits, step.limits) << step.box;
        EXPECT_EQ(window.optx[kBoxFab4]->isEnabled(), step.fab4Enabled) << step.box;
    }
}

TEST_F(AttachWindow, TheRangeIsClampedAndANonNumberRefused) {
    RecordingAttachWindow window(*context, session, {});
    // Both boxes are filled but only the first is left, so leaving one applies the pair. The high
    // value 150 is cut to 99, and the low value 7 is taken as -7. The boxes then show the
    // corrected numbers.
    window.txtrange->setText("150");
    window.txtrange2->setText("7");
    leave(window.txtrange);
    EXPECT_EQ(settings().TableIndexHigh, 99);
    EXPECT_EQ(settings().TableIndexLow, -7);
    EXPECT_EQ(window.txtrange->text(), "99 ");
    EXPECT_EQ(window.txtrange2->text(), "-7 ");
    // A text that is no number is not corrected: the message is shown, the focus goes back to the
    // box and the setting keeps the -7 from before.
    window.txtrange2->setText("x");
    leave(window.txtrange2);
    EXPECT_EQ(platform.shown.back(), "Non-numeric character found in Point Count Range");
    // For a window that is not active, focusWidget names the child that last asked for the focus,
    // so this works without showing the window.
    EXPECT_EQ(window.focusWidget(), window.txtrange2);
    EXPECT_EQ(settings().TableIndexLow, -7);
}

TEST_F(AttachWindow, SpecialContextsHideTheOptionPanels) {
    AttachWindowRequest request;
    // This context hides all four option panels and shows pnlM2 in their place, the reverse of
    // what an ordinary request gives for SSPanel1[0] and pnlM2.
    request.attach.attachContext = 2;
    RecordingAttachWindow window(*context, session, request);
    EXPECT_TRUE(window.SSPanel1[0]->isHidden());
    EXPECT_TRUE(window.SSPanel1[1]->isHidden());
    EXPECT_TRUE(window.SSPanel1[2]->isHidden());
    EXPECT_TRUE(window.pnlsys1->isHidden());
    EXPECT_FALSE(window.pnlM2->isHidden());
}

TEST_F(AttachWindow, WizardButtonsMoveTheStepAndAttach) {
    // Owned by the caller and changed through the pointer in the request, so it must outlive the
    // window. The click on wiz[0] takes it from 5 to 3 and closes the window.
    int step = 5;
    AttachWindowRequest request;
    request.attach.wizardActive = true;
    // Seats count from 0 in the request and from 1 on the screen, so 2 is shown as "Seat 3".
    request.attach.seat = 2;
    request.wizardStep = &step;
    RecordingAttachWindow window(*context, session, request);
    EXPECT_TRUE(window.cmdexit->isHidden());
    EXPECT_FALSE(window.wiz[0]->isHidden());
    EXPECT_EQ(window.WizTxt2->text(), "Seat 3");
    picture(window, "attach_strategy_wizard");
    window.show();
    window.wiz[0]->click();
    EXPECT_EQ(step, 3);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(AttachWindow, DisplayAndDefineOpenTheirWindows) {
    context->settings.update([&](auto& s) { s.CurrentPlayStrategy = 5; });
    RecordingAttachWindow window(*context, session, {});
    // The tables opened from here are for viewing, so the session must say they are not editable.
    window.cmdtable->click();
    EXPECT_FALSE(session.tablesEditable);
    window.defined = 120;
    // The define window is only recorded, so the test itself writes the file that a real one would
    // have left for the number it returns.
    writePlay(dir.path(), 120, "Mine");
    window.show();
    window.cmddefine->click();
    EXPECT_EQ(window.opened, (std::vector<std::string>{"tables", "define adopting"}));
    // The number returned by openDefine becomes the attached strategy, replacing 5, and the window
    // closes without a click on cmdexit.
    EXPECT_EQ(settings().CurrentPlayStrategy, 120);
    EXPECT_TRUE(window.defineUsed());
    EXPECT_FALSE(window.isVisible());
}

// A close box that the window system shows anyway closes the window, with
// the strategy chosen in it attached and the settings saved.
TEST_F(AttachWindow, TheCloseBoxLeavesAsAttachDoes) {
    context->settings.update([&](auto& s) { s.CurrentPlayStrategy = 0; });
    RecordingAttachWindow window(*context, session, {});
    window.show();
    window.chooseNode("5");
    // close returns true only when the close event was accepted, so a refusal by the window would
    // show here.
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(settings().CurrentPlayStrategy, 5);
    EXPECT_EQ(zb::readSettingsFile(context->settings.SettingsFile()).CurrentPlayStrategy, 5);
}

TEST_F(AttachWindow, EscapeDoesNotCloseTheWindow) {
    RecordingAttachWindow window(*context, session, {});
    window.show();
    // QDialog answers the Escape key by calling reject, so the direct call stands for the key
    // press.
    window.reject();
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
