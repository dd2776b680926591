// Tests of frmstdef.h: the shuffle video editor "Shuffle Video Editor".
#include "app/shuffle/widgets/frmstdef.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "app/shuffle/logic/fine_tuning.h"
#include "app/shuffle/logic/plug_dialog.h"
#include "app/shuffle/logic/shuffle_settings.h"
#include "app/shuffle/widgets/shuffle_dialogs.h"
#include "app/shuffle/widgets/tests/shuffle_window_fixture.h"
#include "app/shuffle/widgets/video_table_view.h"
#include "common/grid/qt/grid_view.h"

namespace {

using namespace zb;
constexpr int H = shuffle::kStackTopHeight;

class VideoEditor : public shuffle::testing::ShuffleWindowTest {
protected:
    VideoEditor() {
        context->settings.update([](SettingsRecord& s) { shuffle::applyFirstUseDefaults(s); });  // cards, piles kept neat
        ShuffleScriptRecord r = blankShuffle("Mouse shuffle");
        r.StepCode[1] = 'Z';
        r.Size[1] = 6;
        r.Size2[1] = 70;
        saveShuffle(dir.path(), 2001, r);
        context->settings.update([&](auto& s) { s.CurrentShuffle = 2001; });
        context->shuffles.ShuffleScript = r;
    }

    static void send(QWidget* to, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, to->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                          type == QEvent::MouseMove && button == Qt::NoButton ? Qt::MouseButtons() : held,
                          Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
    // Points at (x, y), presses, carries the block to (tx, ty) and lets go.
    static void drag(frmstdef& w, QPointF from, QPointF to) {
        send(w.table, QEvent::MouseMove, from, Qt::NoButton);
        send(w.table, QEvent::MouseButtonPress, from);
        send(w.table, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(w.table, QEvent::MouseMove, to, Qt::LeftButton);
        send(w.table, QEvent::MouseButtonRelease, to);
    }
    static shuffle::StackRow pile(const frmstdef& w, int p) {
        const auto row = w.state().FindStackByPile(p);
        EXPECT_TRUE(row) << "pile " << p;
        return row ? w.state().Stacks[static_cast<std::size_t>(*row)] : shuffle::StackRow{};
    }
    static void waitIdle(frmstdef& w) {
        QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), 20000);
    }
};

TEST_F(VideoEditor, AShuffleWrittenWithTheMouseIsCompleteAndSaved) {
    frmstdef w(*context);
    w.setSoundsOn(false);
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(w.state().CurrentStep, 2);
    EXPECT_EQ(pile(w, 1).cards, 218);
    EXPECT_EQ(pile(w, 2).cards, 94);
    picture(w, "video_editor_loaded");

    // 1. Pointing 20 pixels under pile 2's top card offers 21 cards.
    auto p2 = pile(w, 2);
    send(w.table, QEvent::MouseMove, QPointF(p2.x + 100, p2.y + H + 20), Qt::NoButton);
    EXPECT_TRUE(w.table->pnlNum->isVisibleTo(&w));
    EXPECT_EQ(w.table->pnlNum->text(), "21");
    // ... carried to the bare table on the left: a GRAB to a new stack in the left column.
    drag(w, QPointF(p2.x + 100, p2.y + H + 20), QPointF(120, 300));
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(1)->text(), "GRAB 21 cards from pile 2 to 3");
    EXPECT_EQ(pile(w, 3).x, w.state().ColumnX[0]);

    // 2. Ten cards of pile 1 plugged 10 pixels (11 of 73 cards, 15 %) deep into pile 2;
    // the dialog confirmed as it opens.
    const auto p1 = pile(w, 1);
    p2 = pile(w, 2);
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* plug = qobject_cast<frmPlug*>(top)) plug->pressOk();
    });
    drag(w, QPointF(p1.x + 100, p1.y + H + 9), QPointF(p2.x + 100, p2.y + H + 10));
    ASSERT_EQ(w.List1->count(), 4);
    EXPECT_EQ(w.List1->item(2)->text(), "GRAB 10 cards from pile 1");
    EXPECT_EQ(w.List1->item(3)->text(), "PLUG grab 15% into pile 2");
    EXPECT_EQ(pile(w, 2).cards, 94 - 21 + 10);

    // 3. All of pile 3 riffled into pile 2 (let go just above pile 2's bottom).
    const auto p3 = pile(w, 3);
    p2 = pile(w, 2);
    drag(w, QPointF(p3.x + 100, p3.y + H + p3.cards - 2), QPointF(p2.x + 100, p2.y + H + p2.cards - 2));
    ASSERT_EQ(w.List1->count(), 5);
    EXPECT_EQ(w.List1->item(4)->text(), "RIFFLE pile 3 and pile 2");

    // 4. The rest of pile 1 on top of pile 2.
    const auto rest = pile(w, 1);
    p2 = pile(w, 2);
    drag(w, QPointF(rest.x + 100, rest.y + H + rest.cards - 2), QPointF(p2.x + 100, p2.y + 65));
    ASSERT_EQ(w.List1->count(), 6);
    EXPECT_EQ(w.List1->item(5)->text(), "TOP pile 1 on pile 2");
    EXPECT_EQ(pile(w, 2).cards, 312);
    EXPECT_EQ(w.List1->currentRow(), 5);

    // Every step is in the file, and the shuffle machine ends it in one pile.
    const ShuffleScriptRecord saved = loadShuffle(dir.path(), 2001);
    EXPECT_EQ(std::string(&saved.StepCode[1], 6), "ZGGPRT");
    EXPECT_EQ(saved.HoldGrab[3], -1);
    shuffle::UniformRandom random;
    ShuffleService check;
    check.ShuffleScript = saved;
    EXPECT_EQ(shuffle::checkShuffle(check, shuffle::ShuffleOptions{}, random), shuffle::Completeness::Complete);
}

TEST_F(VideoEditor, TheVideoButtonsAndTheirMessages) {
    ShuffleScriptRecord& r = context->shuffles.ShuffleScript;
    auto step = [&](int s, char code, int from, int to, int size = 0, int hold = 0) {
        r.StepCode[static_cast<std::size_t>(s)] = code;
        r.FromPile[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(from);
        r.ToPile[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(to);
        r.SizeUnit[static_cast<std::size_t>(s)] = 1;
        r.Size[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(size);
        r.HoldGrab[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(hold);
    };
    step(2, 'S', 2, 0, 13);
    step(3, 'G', 1, 3, 40, -1);
    step(4, 'T', 4, 2);  // the strip took number 3 for a moment: the grab is pile 4
    step(5, 'T', 1, 2);
    frmstdef w(*context);
    w.setSoundsOn(false);
    w.table->setQuick(true);
    ASSERT_EQ(w.List1->count(), 5);

    w.vcr(frmstdef::Vcr::Back);
    EXPECT_EQ(platform.shown.back(), "Already at the start.");
    w.vcr(frmstdef::Vcr::Erase);
    EXPECT_EQ(platform.shown.back(),
              "You can only erase the last step. Fast forward to the last step and try again.");

    // Play: drawn, step by step, to the end; input is held off meanwhile.
    w.playToEnd();
    EXPECT_TRUE(w.busy());
    w.vcr(frmstdef::Vcr::Rewind);  // ignored while playing
    waitIdle(w);
    EXPECT_EQ(w.state().CurrentStep, 6);
    EXPECT_EQ(w.List1->currentRow(), 4);
    EXPECT_EQ(pile(w, 2).cards, 312);

    // A click on line 2 shows the table after step 3 at once.
    w.clickLine(2);
    EXPECT_FALSE(w.busy());
    EXPECT_EQ(w.state().CurrentStep, 5);  // step 3 holds its grab: step 4 is played along
    EXPECT_EQ(w.List1->currentRow(), 3);

    // A press away from the last line writes nothing.
    const auto p2 = pile(w, 2);
    send(w.table, QEvent::MouseMove, QPointF(p2.x + 100, p2.y + H + 5), Qt::NoButton);
    send(w.table, QEvent::MouseButtonPress, QPointF(p2.x + 100, p2.y + H + 5));
    EXPECT_EQ(platform.shown.back(), "You can only add steps to the end.");

    // Erase at the end takes the last step; erasing the held grab's drop takes both.
    w.vcr(frmstdef::Vcr::FastForward);
    EXPECT_EQ(w.List1->currentRow(), 4);
    w.vcr(frmstdef::Vcr::Erase);
    EXPECT_EQ(w.List1->count(), 4);
    w.vcr(frmstdef::Vcr::Erase);
    EXPECT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.state().StepCount, 2);
    EXPECT_EQ(loadShuffle(dir.path(), 2001).StepCode[3], ' ');
    EXPECT_EQ(loadShuffle(dir.path(), 2001).StepCode[2], 'S');
    w.vcr(frmstdef::Vcr::Erase);
    w.vcr(frmstdef::Vcr::Erase);
    EXPECT_EQ(platform.shown.back(), "You cannot erase the START step.");
}

TEST_F(VideoEditor, TheStandardShuffleTakesNoStep) {
    context->settings.update([&](auto& s) { s.CurrentShuffle = 0; });
    frmstdef w(*context);
    w.setSoundsOn(false);
    const auto p2 = pile(w, 2);
    drag(w, QPointF(p2.x + 100, p2.y + H + 20), QPointF(120, 300));
    EXPECT_EQ(platform.shown.back(), kStandardShuffleIsKept);
    EXPECT_EQ(w.List1->count(), 1);
    EXPECT_EQ(pile(w, 2).cards, 94);
    EXPECT_EQ(context->shuffles.ShuffleScript.StepCode[2], 0);
}

// Stacks put down as low as the table allows, in the left and the right
// column, lie whole in the table's view and under neither the buttons nor
// the step list.
TEST_F(VideoEditor, NoStackLiesUnderTheButtonsOrTheStepList) {
    frmstdef w(*context);
    w.setSoundsOn(false);
    for (const double x : {120.0, 650.0}) {
        const auto p2 = pile(w, 2);
        drag(w, QPointF(p2.x + 100, p2.y + H + 20), QPointF(x, 560));
    }
    ASSERT_EQ(w.List1->count(), 3);
    for (const auto& row : w.state().Stacks) {
        if (row.cards == 0) continue;
        const QRect stack(row.x, row.y, shuffle::kStackWidth, H + row.cards);
        EXPECT_TRUE(w.table->rect().contains(stack)) << "pile " << row.pile;
        EXPECT_FALSE(stack.intersects(w.buttonPanel->geometry())) << "pile " << row.pile;
        EXPECT_FALSE(stack.intersects(w.listPanel->geometry())) << "pile " << row.pile;
    }
}

TEST_F(VideoEditor, TheStripToolWritesAndAnimatesItsStep) {
    frmstdef w(*context);
    w.setSoundsOn(false);
    w.table->setQuick(true);
    w.runTool("Strip Top");
    EXPECT_EQ(platform.shown.back(), "You did not click a stack.");
    const auto p2 = pile(w, 2);
    send(w.table, QEvent::MouseMove, QPointF(p2.x + 100, p2.y + H + 5), Qt::NoButton);
    // From the table's pop-up menu.
    QAction* topAndBottom = w.findChild<QAction*>("Strip Top and Bottom");
    ASSERT_NE(topAndBottom, nullptr);
    topAndBottom->trigger();
    EXPECT_TRUE(w.busy());
    waitIdle(w);
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(1)->text(), "STRIP  pile 2");
    EXPECT_EQ(loadShuffle(dir.path(), 2001).SizeUnit[2], 1);
    EXPECT_EQ(pile(w, 2).cards, 94);
    EXPECT_EQ(pile(w, 2).x, w.state().ColumnX[1]);
    EXPECT_EQ(w.state().CurrentStep, 3);
    picture(w, "video_editor_stripped");
}

TEST_F(VideoEditor, PlugDialogRefusesAndKeepsEditing) {
    frmPlug plug(*context, 20, 32, 11, false, false);
    EXPECT_EQ(plug.G10->text(0, 1), "38");
    plug.optACC->setValue(2);
    plug.G10->enter(0, 1, "30");
    plug.G10->enter(1, 1, "50");
    plug.G10->enter(1, 2, "9");
    picture(plug, "plug_dialog");
    plug.pressOk();
    EXPECT_EQ(platform.shown.back(), shuffle::kMultiPlugUsesAll);
    EXPECT_TRUE(plug.plugs().empty());
    plug.G10->enter(1, 1, "1x");
    EXPECT_EQ(platform.shown.back(), shuffle::kNonNumeric);
    plug.G10->enter(1, 1, "");
    plug.pressOk();
    ASSERT_EQ(plug.plugs().size(), 2u);
    EXPECT_EQ(plug.plugs()[1].share, 100);

    frmSTRR details(*context, true);
    EXPECT_EQ(details.optACC->minimum(), 2);
    details.optACC->setValue(3);
    details.OptTop->setChecked(true);
    EXPECT_EQ(details.pairs(), -3);
    frmSTRR restack(*context, false);
    EXPECT_EQ(restack.optACC->minimum(), 1);
    EXPECT_EQ(restack.pairs(), 4);
}

}  // namespace
