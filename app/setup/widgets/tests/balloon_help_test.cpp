// Tests of balloon_help.h: balloon help on this desktop.
#include "app/setup/widgets/balloon_help.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include "common/services/qt/tests/fake_desktop.h"

namespace {

// Both windows are members and each button is a child of one of them, so Qt's parent ownership
// deletes the buttons. The windows are declared first because the button initialisers take their
// addresses.
struct TwoWindows {
    QWidget setup, other;
    QPushButton* sys = new QPushButton("Strategies", &setup);
    QPushButton* unnamed = new QPushButton("no name", &setup);
    QPushButton* elsewhere = new QPushButton("Other", &other);
    TwoWindows() {
        sys->setObjectName("cmdsys");
        // The same object name as the button in the other window: a lookup by name alone would
        // answer for this one too.
        elsewhere->setObjectName("cmdsys");
    }
};

TEST(BalloonHelp, TheAttachedWindowsControlsGetTheirTexts) {
    // Comes first because a QWidget can't be created before the QApplication exists.
    zb::test::testApplication();
    zb::BalloonHelp help;
    TwoWindows w;
    help.attach(&w.setup, zb::BalloonService::Window::Main);
    const auto answer = help.answerFor(w.sys);
    ASSERT_TRUE(answer.show);
    // Searching backwards from position 0 can match only at the start, so 0 means the text begins
    // with this sentence, whatever follows it; otherwise the result is npos.
    EXPECT_EQ(answer.text.rfind("This button is used to enter the strategy selection screen.", 0), 0u);
    EXPECT_FALSE(help.answerFor(w.unnamed).show) << "a control that is in no table gets nothing";
    EXPECT_FALSE(help.answerFor(w.elsewhere).show) << "only the attached window's controls";
}

TEST(BalloonHelp, SilentWhileSwitchedOffOrWhileTheOwnerIsNotSet) {
    zb::test::testApplication();
    zb::BalloonHelp help;
    TwoWindows w;
    help.attach(&w.setup, zb::BalloonService::Window::Main);
    help.setOn(false);
    EXPECT_FALSE(help.answerFor(w.sys).show);
    help.setOn(true);
    EXPECT_TRUE(help.answerFor(w.sys).show) << "back without a restart";
    // The set-up window opened another window over itself.
    help.release(zb::BalloonService::Window::Main);
    // Balloons are still switched on here, so the silence comes from the release alone, and
    // attaching again is enough to end it.
    EXPECT_FALSE(help.answerFor(w.sys).show);
    help.attach(&w.setup, zb::BalloonService::Window::Main);
    EXPECT_TRUE(help.answerFor(w.sys).show);
}

TEST(BalloonHelp, TheBatchWindowUsesItsOwnTableFirst) {
    zb::test::testApplication();
    zb::BalloonHelp help;
    QWidget batch;
    auto* text2 = new QPushButton(&batch);
    text2->setObjectName("text2");
    help.attach(&batch, zb::BalloonService::Window::Quillam);
    EXPECT_NE(help.answerFor(text2).text.find("Vosk used 2000."), std::string::npos);
}

// The results window's grid "G1" has a balloon (the table's description),
// and some of its cells a tip of their own (the all-seats standard errors
// say what they assume). The cell's tip shows, balloons on or off; a cell
// without one shows the table's balloon while the balloons are on; a
// control with a tip and no balloon keeps its tip.
TEST(BalloonHelp, ACellsOwnTipAndAControlsOwnTipShowInTheResultsWindow) {
    zb::test::testApplication();
    zb::BalloonHelp help;
    QWidget results;
    results.resize(400, 300);
    auto* layout = new QVBoxLayout(&results);
    auto* grid = new QTableView(&results);
    grid->setObjectName("G1");
    // The view does not take ownership of its model. Declared after the window, the model is
    // destroyed before the grid.
    QStandardItemModel model(2, 2);
    model.setItem(0, 0, new QStandardItem("0.385"));
    model.item(0, 0)->setToolTip("Worked out from the seats' own squared results.");
    model.setItem(0, 1, new QStandardItem("12"));
    grid->setModel(&model);
    auto* tipped = new QPushButton("Std Err", &results);
    tipped->setToolTip("A tip of its own");
    layout->addWidget(grid);
    layout->addWidget(tipped);
    results.show();
    // Lets the layout place the grid and the button; the positions worked out below depend on
    // their final geometry.
    QApplication::processEvents();
    help.attach(&results, zb::BalloonService::Window::Results);
    help.setResultsTables(0, {"The summary of the run."});

    // Sends the help event a resting mouse would cause. Delivery finishes before sendEvent
    // returns, so the tip can be read at once, with no hover delay; no visible tip gives an empty
    // string.
    const auto tipAt = [&](QWidget* target, QPoint pos) {
        QToolTip::hideText();
        QHelpEvent event(QEvent::ToolTip, pos, target->mapToGlobal(pos));
        QApplication::sendEvent(target, &event);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    };
    // visualRect answers in viewport coordinates, which is why the grid cases send their events to
    // the viewport and not to the grid.
    const QPoint cellWithTip = grid->visualRect(model.index(0, 0)).center();
    const QPoint cellWithout = grid->visualRect(model.index(0, 1)).center();
    const QPoint buttonCentre = tipped->rect().center();
    struct Case {
        bool balloonsOn;
        QWidget* target;
        QPoint pos;
        std::string expected;
    } cases[] = {
        {true, grid->viewport(), cellWithTip, "Worked out from the seats' own squared results."},
        {false, grid->viewport(), cellWithTip, "Worked out from the seats' own squared results."},
        {true, grid->viewport(), cellWithout, "The summary of the run."},
        {false, tipped, buttonCentre, "A tip of its own"},
        {true, tipped, buttonCentre, "A tip of its own"},
    };
    for (const Case& c : cases) {
        // Switched on the same attached object between events, so each case also runs after the
        // state the one before it left.
        help.setOn(c.balloonsOn);
        EXPECT_EQ(tipAt(c.target, c.pos), c.expected) << "balloons " << (c.balloonsOn ? "on" : "off");
    }
    // The tip is shared by the whole application and does not belong to the results window.
    QToolTip::hideText();
}

}  // namespace
