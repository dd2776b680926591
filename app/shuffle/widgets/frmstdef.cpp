// The shuffle video editor; see frmstdef.h.
#include "app/shuffle/widgets/frmstdef.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/shuffle/logic/step_text.h"
#include "app/shuffle/logic/video_editor_tools.h"
#include "app/shuffle/widgets/shuffle_dialogs.h"
#include "app/shuffle/widgets/sound_player.h"
#include "app/shuffle/widgets/video_table_view.h"
#include "common/services/shuffle_service.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb {

namespace {

// Plays the shuffle script back on a table of card stacks and adds steps to it from mouse drags
// and menu tools. The script, the table state and the step list move together: list row r stands
// for step r + 1, and CurrentStep is one past the last step played. A silent replay computes the
// state in one go and shows the result. A drawn replay is kept in replay_ and advances one step
// whenever the table view reports that it is idle, until endReplay clears it. Dragging goes from
// pointerMoved through pressed and dragTo to released, whose written steps are listed, saved and
// then replayed from the start. The commands check busy() first, since they share this state with
// a running replay.
constexpr int kEditorHelpTopic = 193;
// The table's size (11,445 x 8,145 twips), where the stacks lie, and the
// button panel's height. The panels stand in a strip beneath the table,
// so that no stack is drawn under them; the table's view reaches a little
// below the table, where the lowest stacks end.
constexpr int kInnerWidth = 763;
constexpr int kInnerHeight = 543;
constexpr int kPanelHeight = 90;
constexpr int kTableRoomBelow = 12;
// The panels start at 543 + 12 = 555, and with their height of 90 the window is 645 high.
constexpr int kPanelTop = kInnerHeight + kTableRoomBelow;
constexpr int kButtonPanelWidth = 232;

using shuffle::kRiffleRestack;
using shuffle::kStepladder;
using shuffle::kStripTop;
using shuffle::kStripTopAndBottom;

// A button with a text shows that text in place of the icon.
QToolButton* vcrButton(QWidget* parent, const char* name, const QString& tip, QStyle::StandardPixmap icon,
                       const QString& text = {}) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    if (text.isEmpty()) {
        b->setIcon(parent->style()->standardIcon(icon));
        b->setIconSize(QSize(22, 22));
    } else {
        b->setText(text);
    }
    b->setFixedSize(52, 36);
    return b;
}

}  // namespace

frmstdef::frmstdef(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context) {
    setObjectName("frmstdef");
    setWindowTitle("Shuffle Video Editor");
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is fixed because the stack columns and the drop places are worked out from the
    // constant table size, not from the window.
    setFixedSize(kInnerWidth, kPanelTop + kPanelHeight);
    QPalette green = palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(green);
    setAutoFillBackground(true);

    table = new VideoTableView(this);
    table->setGeometry(0, 0, kInnerWidth, kPanelTop);
    sounds_ = new SoundPlayer(this);
    tools_ = new bands::BandWidgets(shuffle::videoEditorBands(), *this);
    tools_->onTool([this](const bands::Tool& tool, bool) { runTool(QString::fromStdString(tool.name)); });
    table->setSoundPlayer(sounds_);

    // The button panel: exit, erase, play, help over rewind, back, forward, fast forward.
    buttonPanel = new QWidget(this);
    buttonPanel->setObjectName("Picture1(0)");
    buttonPanel->setAutoFillBackground(true);
    // Child widgets inherit the window's palette, so without the application's own palette this
    // panel would be green like the table. The list panel is treated the same way.
    buttonPanel->setPalette(QApplication::palette());
    buttonPanel->setGeometry(0, kPanelTop, kButtonPanelWidth, kPanelHeight);
    auto* grid = new QGridLayout(buttonPanel);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    cmdExit = vcrButton(buttonPanel, "cmdExit", "Exit", QStyle::SP_DialogCloseButton, "Exit");
    // The index of each button in cmdVCR1 is its value in the Vcr enum, here 4 for Erase. The
    // connection loop below casts the index straight to Vcr, so the two orders must stay in step.
    cmdVCR1[4] = vcrButton(buttonPanel, "cmdVCR1(4)", "Erase the last step", QStyle::SP_TrashIcon);
    cmdPlay = vcrButton(buttonPanel, "cmdPlay", "Play to the end", QStyle::SP_MediaPlay);
    cmdHelp = vcrButton(buttonPanel, "cmdHelp", "Help", QStyle::SP_DialogHelpButton, "Help");
    cmdVCR1[3] = vcrButton(buttonPanel, "cmdVCR1(3)", "Rewind to the start", QStyle::SP_MediaSkipBackward);
    cmdVCR1[0] = vcrButton(buttonPanel, "cmdVCR1(0)", "One step back", QStyle::SP_MediaSeekBackward);
    cmdVCR1[1] = vcrButton(buttonPanel, "cmdVCR1(1)", "One step forward", QStyle::SP_MediaSeekForward);
    cmdVCR1[2] = vcrButton(buttonPanel, "cmdVCR1(2)", "Fast forward to the last step",
                           QStyle::SP_MediaSkipForward);
    grid->addWidget(cmdExit, 0, 0);
    grid->addWidget(cmdVCR1[4], 0, 1);
    grid->addWidget(cmdPlay, 0, 2);
    grid->addWidget(cmdHelp, 0, 3);
    grid->addWidget(cmdVCR1[3], 1, 0);
    grid->addWidget(cmdVCR1[0], 1, 1);
    grid->addWidget(cmdVCR1[1], 1, 2);
    grid->addWidget(cmdVCR1[2], 1, 3);

    // The step list under the right column.
    listPanel = new QWidget(this);
    listPanel->setObjectName("Picture1(1)");
    listPanel->setAutoFillBackground(true);
    listPanel->setPalette(QApplication::palette());
    const int listLeft = kInnerWidth - shuffle::kStackWidth - 24;
    listPanel->setGeometry(listLeft, kPanelTop, kInnerWidth - listLeft, kPanelHeight);
    auto* listLayout = new QVBoxLayout(listPanel);
    listLayout->setContentsMargins(3, 3, 3, 3);
    List1 = new QListWidget(listPanel);
    List1->setObjectName("List1");
    QFont small = List1->font();
    small.setPointSize(8);
    List1->setFont(small);
    listLayout->addWidget(List1);

    connect(cmdExit, &QToolButton::clicked, this, [this] {
        if (!busy()) close();
    });
    connect(cmdHelp, &QToolButton::clicked, this, [this] { ctx_.ask().showHelp(kEditorHelpTopic); });
    connect(cmdPlay, &QToolButton::clicked, this, [this] { playToEnd(); });
    for (int i = 0; i < 5; ++i)
        connect(cmdVCR1[static_cast<std::size_t>(i)], &QToolButton::clicked, this,
                [this, i] { vcr(static_cast<Vcr>(i)); });
    // The itemClicked signal comes from the mouse only, so rows selected by the code do not start
    // a replay through it.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { clickLine(List1->row(item)); });
    connect(table, &VideoTableView::pointerMoved, this, [this](QPointF at) { pointerMoved(at); });
    connect(table, &VideoTableView::pressed, this, [this](Qt::MouseButton b, QPointF at) { pressed(b, at); });
    connect(table, &VideoTableView::released, this, [this](QPointF at) { released(at); });
    // The zero timer lets the table's own call return before replayIdle runs from the event loop.
    // That matters because replayIdle may start the next animation, or end the replay and open a
    // message box.
    table->setIdle([this] { QTimer::singleShot(0, this, [this] { replayIdle(); }); });
    // The step counts from 1 and the row from 0. Step 5 selects row 4 and scrolls row 2 to the
    // top, which keeps two earlier lines in view.
    table->setStepShown([this](int step) {
        ListUpdating = true;
        if (step > 3) List1->scrollToItem(List1->item(step - 3), QAbstractItemView::PositionAtTop);
        if (step >= 1 && step - 1 < List1->count()) List1->setCurrentRow(step - 1);
        ListUpdating = false;
    });

    // This comes last because it fills the list and draws on the table, which must both exist by
    // then.
    loadShuffle();
}

frmstdef::~frmstdef() = default;

// The height is the table's own, without the extra room that the view has below it.
shuffle::TableArea frmstdef::area() const {
    return {kInnerWidth, kInnerHeight, kPanelHeight};
}

void frmstdef::setSoundsOn(bool on) {
    sounds_->setEnabled(on);
}

// A replay stays busy in the short gaps between two animations too, because replay_ is held until
// endReplay. The table's own animation is asked for separately, as it is not bound to those two
// members.
bool frmstdef::busy() const {
    return Replaying || replay_ || table->animating();
}

// Steps without a text get no line, and the number of lines becomes StepCount. The state is
// replaced as a whole, so the count and the columns must be set again before the first replay,
// which sets the table up as far as step 1.
void frmstdef::loadShuffle() {
    const auto& script = ctx_.shuffles.ShuffleScript;
    List1->clear();
    for (int s = 1; s <= ShuffleScriptRecord::kSteps; ++s) {
        const std::string text = shuffle::describeShuffleStep(script, s);
        if (!text.empty()) List1->addItem(QString::fromStdString(text));
    }
    state_ = shuffle::VideoTable{};
    state_.StepCount = List1->count();
    state_.ColumnX = shuffle::columnsFor(kInnerWidth);
    silentReplay(0, 1);
    selectLine(0);
}

void frmstdef::selectLine(int line) {
    ListUpdating = true;
    List1->clearSelection();
    if (line >= 0 && line < List1->count()) {
        List1->setCurrentRow(line);
        List1->scrollToItem(List1->item(line > 3 ? line - 3 : 0), QAbstractItemView::PositionAtTop);
    } else {
        List1->setCurrentRow(-1);
    }
    ListUpdating = false;
}

// An empty list gives false, although its current row of -1 would equal the count less one.
bool frmstdef::lastLineSelected() const {
    return List1->count() > 0 && List1->currentRow() == List1->count() - 1;
}

// Shuffle 0 is the standard one and takes no changes. An empty result means that the step may be
// written or erased.
std::optional<std::string> frmstdef::refuseNewStep() const {
    if (ctx_.settings.Settings.CurrentShuffle == 0) return std::string(kStandardShuffleIsKept);
    return std::nullopt;
}

// Passing no view makes the run change state_ without animation. The table is shown before a
// failure is reported, so the message appears over the state that was reached.
void frmstdef::silentReplay(int fromStep, int toStep) {
    shuffle::ReplaySteps replay(state_, ctx_.shuffles.ShuffleScript, area());
    const auto failure = replay.run(fromStep, toStep, nullptr);
    table->showTable(state_);
    if (failure) ctx_.ShowMessage(*failure);
}

// Does nothing while busy. A carry is put back first, because the replay works on the same state_
// from which the carried cards were taken.
void frmstdef::startReplay(int fromStep, int toStep, bool drawn) {
    if (busy()) return;
    if (drag_.active) putBack(state_, drag_);  // a carry in progress is called off
    hideLabel();
    if (!drawn) {
        silentReplay(fromStep, toStep);
        return;
    }
    // The replay is a member because it outlives this call: begin and play only start it, and
    // replayIdle fetches the later steps.
    replay_ = std::make_unique<shuffle::ReplaySteps>(state_, ctx_.shuffles.ShuffleScript, area());
    Replaying = true;
    replay_->begin(fromStep, toStep, table);
    table->play();  // the reset's picture first, then the steps
}

// An idle report can also come when no replay is running, and is then ignored. Otherwise playNext
// prepares a step for the table to play, whose end leads back here, or returns false when there is
// nothing more to play.
void frmstdef::replayIdle() {
    if (!replay_) return;
    if (replay_->playNext()) {
        table->play();
        return;
    }
    endReplay();
}

// The failure and the last step are copied before reset destroys the replay that holds them. Both
// busy marks are cleared before the message is shown, so the window is usable again once it is
// closed.
void frmstdef::endReplay() {
    replay_->finish();
    const auto failure = replay_->failure();
    const int last = replay_->lastStep();
    replay_.reset();
    Replaying = false;
    table->clearQueue();
    if (failure) {
        // The table goes back to the last step that could be played.
        shuffle::ReplaySteps(state_, ctx_.shuffles.ShuffleScript, area()).run(0, last, nullptr);
    }
    selectLine(last - 1);
    table->showTable(state_);
    if (failure) ctx_.ShowMessage(*failure);
}

// There is no undo of a step: the table is rebuilt from the start up to an earlier step. With five
// steps played, CurrentStep is 6, so the replay stops at a - 2 = 4 and row 3 is selected.
void frmstdef::stepBack(bool forErase) {
    const auto& script = ctx_.shuffles.ShuffleScript;
    int a = state_.CurrentStep;
    // A step marked in HoldGrab is undone together with the one after it. With CurrentStep 6 and a
    // mark on step 4, a becomes 5 and the table goes back to step 3.
    if (a - 2 >= 1 && script.HoldGrab[static_cast<std::size_t>(a - 2)] != 0) a -= 1;
    silentReplay(0, 1);
    if (a > 2) {
        const auto s = static_cast<std::size_t>(a - 2);
        // Going back does not stop on a grab whose ToPile is 0, but one step earlier. Erasing
        // skips this rule, because the selected row then decides how many lines are removed.
        if (!forErase && script.StepCode[s] == step_code::kGrab && script.ToPile[s] == 0) a -= 1;
        if (a > 2) silentReplay(state_.CurrentStep - 1, a - 2);
    }
    a -= 2;
    selectLine(a - 1);
    table->showTable(state_);
}

// Here a - 1 is the last step played and a the next one, which is why replays start from a - 1.
void frmstdef::vcr(Vcr button) {
    if (busy()) return;
    const int a = state_.CurrentStep;
    switch (button) {
        case Vcr::Back:
            if (List1->currentRow() == 0) {
                ctx_.ShowMessage("Already at the start.");
                return;
            }
            stepBack(false);
            break;
        case Vcr::Forward:
            // After the last step a is StepCount + 1, so the button does nothing there.
            if (a <= state_.StepCount) startReplay(a - 1, a, true);
            break;
        case Vcr::FastForward:
            silentReplay(a - 1, state_.StepCount);
            selectLine(state_.StepCount - 1);
            break;
        case Vcr::Rewind:
            startReplay(0, 1, true);
            break;
        case Vcr::Erase: {
            const int lines = List1->count();
            // An empty list passes this test, as its current row and its count less one are both
            // -1. It is caught by the test for no lines further down.
            if (List1->currentRow() != lines - 1) {
                ctx_.ShowMessage("You can only erase the last step. Fast forward to the last step and try again.");
                return;
            }
            if (lines == 1) {
                ctx_.ShowMessage("You cannot erase the START step.");
                return;
            }
            if (lines == 0) {
                ctx_.ShowMessage("No steps to erase.");
                return;
            }
            if (const auto refusal = refuseNewStep()) {
                ctx_.ShowMessage(*refusal);
                return;
            }
            stepBack(true);
            auto& script = ctx_.shuffles.ShuffleScript;
            // Removes one step, or two when stepBack went past a held grab. With five lines and
            // row 3 selected after stepBack, the second pass finds row 3 to be the last and stops.
            // With row 2 selected, it removes step 4 as well.
            for (int pass = 0; pass < 2; ++pass) {
                if (pass == 1 && List1->currentRow() == List1->count() - 1) break;
                // takeItem hands the item over to the caller, so it has to be deleted here.
                delete List1->takeItem(List1->count() - 1);
                // The code is blanked while StepCount still names the step being removed, so the
                // decrement must come after it.
                script.StepCode[static_cast<std::size_t>(state_.StepCount)] = ' ';
                --state_.StepCount;
            }
            saveScript();
            break;
        }
    }
}

void frmstdef::playToEnd() {
    if (busy()) return;
    startReplay(state_.CurrentStep - 1, state_.StepCount, true);
}

// The table is rebuilt from the start, so a click works backwards and forwards alike. The selected
// row comes from CurrentStep, so it follows the step the replay reached: a click on row 3 plays
// through step 4, leaves CurrentStep at 5 and selects row 3.
void frmstdef::clickLine(int line) {
    if (busy() || ListUpdating || line < 0) return;
    silentReplay(0, line + 1);
    selectLine(state_.CurrentStep - 2);
}

// The change is marked before the save, so closing notifies the others of it even when the save
// failed, as the script in memory has changed either way.
void frmstdef::saveScript() {
    changed_ = true;
    if (const auto failure = ctx_.shuffles.save(ctx_.folders.data, ctx_.settings.Settings.CurrentShuffle))
        ctx_.ShowMessage(*failure);
}

// The step must already be in the script, since its text is read from there. StepCount is only
// ever raised here, so a step that is already counted is not counted twice.
void frmstdef::AppendStep(int step) {
    const std::string text = shuffle::describeShuffleStep(ctx_.shuffles.ShuffleScript, step);
    if (!text.empty()) List1->addItem(QString::fromStdString(text));
    selectLine(List1->count() - 1);
    saveScript();
    if (step > state_.StepCount) state_.StepCount = step;
}

// A hidden label also means that no stack is pointed at: pressed and runTool test it along with
// pointing_ before they act.
void frmstdef::hideLabel() {
    table->pnlNum->hide();
    table->pnlNum->clear();
}

// During a carry the movement goes to dragTo and pointing_ stays as it was at the press. Otherwise
// pointing_ is found anew, and is empty when the pointer is over no stack.
void frmstdef::pointerMoved(QPointF at) {
    if (busy()) return;
    if (drag_.active) {
        dragTo(at);
        return;
    }
    const auto defaults = shuffle::editDefaults(ctx_.settings.Settings);
    pointing_ = shuffle::pointAt(state_, shuffle::nearest(at.x()), shuffle::nearest(at.y()),
                                 defaults.grabUnit == 1);
    if (!pointing_) {
        hideLabel();
        return;
    }
    const auto& row = state_.Stacks[static_cast<std::size_t>(pointing_->row)];
    QLabel* label = table->pnlNum;
    label->setText(QString::fromStdString(pointing_->label));
    label->adjustSize();
    // The label gets a margin of 12 but is at least 48 wide: a text 30 wide gives 48, one of 50
    // gives 62.
    label->resize(std::max(label->width() + 12, 48), label->height() + 6);
    // Centres the label on the top face of the stack. The upper limit of 0 keeps it inside the
    // table for stacks near the edge.
    const int left = shuffle::nearest((shuffle::kStackWidth - label->width()) / 2.0 + row.x);
    const int top = std::max(0, shuffle::nearest((shuffle::kStackTopHeight - label->height()) / 2.0 + row.y));
    label->move(left, top);
    label->show();
    label->raise();
}

void frmstdef::pressed(Qt::MouseButton button, QPointF at) {
    if (busy() || drag_.active) return;
    // Refreshes pointing_ for this very position, since both the menu tools and pickUp work on it.
    pointerMoved(at);  // the stack under the pointer now
    if (button == Qt::RightButton) {
        // The chosen tool runs from the menu's band.
        if (QMenu* menu = tools_->menu("Strip")) menu->exec(table->mapToGlobal(at.toPoint()));
        return;
    }
    // The tests come before pickUp, so a refused press leaves the table and the script as they
    // were.
    if (!pointing_ || !!table->pnlNum->isHidden()) return;
    if (!lastLineSelected()) {
        ctx_.ShowMessage(shuffle::kOnlyAtTheEnd);
        return;
    }
    if (const auto refusal = refuseNewStep()) {
        ctx_.ShowMessage(*refusal);
        return;
    }
    shuffle::pickUp(state_, drag_, *pointing_, shuffle::nearest(at.x()));
    hideLabel();
    dragTo(at);
}

// The carried block is redrawn on every move, but the label only when lookForDrop reports a change
// of target.
void frmstdef::dragTo(QPointF at) {
    const auto defaults = shuffle::editDefaults(ctx_.settings.Settings);
    const bool changed = shuffle::lookForDrop(state_, drag_, at.x(), at.y(), defaults.plugUnit == 1);
    const auto block = shuffle::carriedBlockAt(state_, drag_, at.x(), at.y());
    table->showCarried(state_, block[0], block[1], drag_.grabCards);
    if (!changed) return;
    QLabel* label = table->pnlNum;
    if (drag_.dropStack < 0 || drag_.label.empty()) {
        hideLabel();
        return;
    }
    const auto& target = state_.Stacks[static_cast<std::size_t>(drag_.dropStack)];
    label->setText(QString::fromStdString(drag_.label));
    label->adjustSize();
    label->resize(std::max(label->width() + 12, 48), label->height() + 6);
    // The front of a stack is one unit high per card, so the label's lower edge lines up with the
    // bottom of the stack. For a stack at y 100 with 52 cards and a label 20 high, its top is at
    // 132 plus kStackTopHeight.
    label->move(target.x, target.y + shuffle::kStackTopHeight + target.cards - label->height());
    label->show();
    label->raise();
}

void frmstdef::released(QPointF at) {
    if (!drag_.active || busy()) return;
    hideLabel();
    auto& script = ctx_.shuffles.ShuffleScript;
    const auto defaults = shuffle::editDefaults(ctx_.settings.Settings);
    shuffle::Written written;
    // These four kinds are drops on another stack; any other kind puts the cards down on the
    // table. Only P asks for plug choices, so the list stays empty for the other three.
    if (drag_.dropKind == 'R' || drag_.dropKind == 'P' || drag_.dropKind == 'B' || drag_.dropKind == 'T') {
        std::vector<shuffle::PlugChoice> plugs;
        if (drag_.dropKind == 'P') {
            const int left = state_.Stacks[static_cast<std::size_t>(state_.SourceStack)].cards;
            frmPlug dialog(ctx_, drag_.grabCards, left, drag_.plugAt, defaults.grabUnit == 1,
                           defaults.plugUnit == 1, this);
            dialog.exec();
            plugs = dialog.plugs();
        }
        written = shuffle::dropOnStack(state_, script, drag_, plugs, defaults);
    } else {
        const auto place = shuffle::putDownPlace(state_, drag_, at.x(), at.y(), kInnerWidth, kInnerHeight,
                                                 defaults.keepPilesNeat);
        written = shuffle::dropOnTable(state_, script, drag_, place, defaults);
    }
    wrote(written);
}

// A refusal does not end the method: the replay from the script still runs, so the table shows the
// stored steps again and not the carried cards.
void frmstdef::wrote(const shuffle::Written& written) {
    if (written.refusal) ctx_.ShowMessage(*written.refusal);
    for (int step : written.steps) AppendStep(step);
    if (written.riffleSound) sounds_->play(shuffle::kRiffleSound);
    // The table as the replay shows the script now.
    silentReplay(0, state_.StepCount);
    selectLine(List1->count() - 1);
}

// Names other than the four step tools are ignored without a message. The stack worked on is the
// one that pressed found before it opened the menu.
void frmstdef::runTool(const QString& name) {
    if (busy()) return;
    const bool strip = name == kStripTop || name == kStripTopAndBottom;
    const bool restack = name == kRiffleRestack || name == kStepladder;
    if (!strip && !restack) return;
    if (!lastLineSelected()) {
        ctx_.ShowMessage(shuffle::kOnlyAtTheEnd);
        return;
    }
    if (!pointing_ || !!table->pnlNum->isHidden()) {
        ctx_.ShowMessage(shuffle::kNoStackClicked);
        return;
    }
    if (const auto refusal = refuseNewStep()) {
        ctx_.ShowMessage(*refusal);
        return;
    }
    auto& script = ctx_.shuffles.ShuffleScript;
    const auto defaults = shuffle::editDefaults(ctx_.settings.Settings);
    const int row = pointing_->row;
    shuffle::Written written;
    if (strip) {
        written = shuffle::writeStrip(state_, script, row, name == kStripTopAndBottom, defaults);
    } else {
        frmSTRR dialog(ctx_, name == kStepladder, this);
        dialog.exec();
        written = shuffle::writeRestack(state_, script, row, name == kStepladder, dialog.pairs(), defaults);
    }
    // This must return before front() below, which needs at least one written step.
    if (written.refusal) {
        ctx_.ShowMessage(*written.refusal);
        return;
    }
    hideLabel();
    const int n = written.steps.front();
    // The step is listed and counted before it is played, so that the replay finds its line to
    // select.
    AppendStep(n);
    startReplay(n - 1, n, true);  // the new step plays at once
}

// Ctrl+Z is consumed even when nothing is playing. Other keys go to QDialog, where Escape leads to
// reject.
void frmstdef::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Z && (event->modifiers() & Qt::ControlModifier)) {
        if (replay_) replay_->stop();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Keeps Escape from closing the window during a replay or an animation.
void frmstdef::reject() {
    if (!busy()) QDialog::reject();
}

void frmstdef::closeEvent(QCloseEvent* event) {
    if (busy()) {
        event->ignore();
        return;
    }
    // Listeners are told once at closing, and only if a save was attempted, not after each saved
    // step.
    if (changed_) ctx_.shuffles.onChanged.notify();
    event->accept();
}

}  // namespace zb
