// The option windows of the Quillam batches; see quillam_option_windows.h.
#include "app/strategy/widgets/quillam_option_windows.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/strategy/logic/value_grids.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/file_dialogs.h"

namespace zb::strategy {

namespace {

// Told by both loadFile() and saveFile() when the file dialog ends without a chosen file.
constexpr const char* kCanceledText = "Canceled";
constexpr int kQuillamOptionsHelpTopic = 111;  // the Quillam primer, which explains these windows

QLabel* explanation(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(6);
    return label;
}

QPushButton* button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    // Push buttons in a QDialog are auto-default unless told otherwise. Enter typed in a number or
    // text field could then press one, such as Exit, and close the window.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// ---------------------------------------------------------------------------
// Two Hands

TwoHandsWindow::TwoHandsWindow(AppContext& context, SimSetupRecord& sim, QWidget* parent)
    : QDialog(parent), context_(context), sim_(sim) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmTwoHands");
    setWindowTitle("Two Hands");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation(two_hands::kExplanation, this));
    auto* options = new QGroupBox("Options", this);
    auto* rows = new QGridLayout(options);
    // The position in this list is the mode number: choiceOf() delivers it as an index into OptTH
    // and exitWindow() stores it back. The switch count sits in row 2, beside the third choice.
    const char* captions[3] = {"Always play one hand", "Always play two hands", "Switch to two hands at:"};
    for (int k = 0; k < 3; ++k) {
        OptTH[static_cast<std::size_t>(k)] = new QRadioButton(captions[k], options);
        rows->addWidget(OptTH[static_cast<std::size_t>(k)], k, 0);
    }
    spnTH = new TypedSpinBox(options);
    // The range is set before any value, because a spin box starts with 0 to 99 and would pull a
    // value outside that back to its limit.
    spnTH->setRange(two_hands::kLowestSwitchCount, two_hands::kHighestSwitchCount);
    rows->addWidget(spnTH, 2, 1);
    layout->addWidget(options);
    auto* exit = button("E&xit", this);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);

    // A failed read is not fatal. strategy_ keeps its initial contents, the user is told, and the
    // window opens with the choice derived from them.
    try {
        strategy_ = two_hands::readStrategy(context_.folders.data);
    } catch (const std::exception& e) {
        context_.ask().message(std::string(e.what()) + ": the window starts from one hand.");
    }
    const two_hands::TwoHandsChoice choice = two_hands::choiceOf(strategy_);
    OptTH[static_cast<std::size_t>(choice.mode)]->setChecked(true);
    spnTH->setValue(choice.switchCount);
    connect(exit, &QPushButton::clicked, this, [this] { exitWindow(); });
    resize(420, 220);
}

// The choice is applied to copies, and the file is written before anything else changes. If
// writing fails, strategy_ and sim_ are as before and the window stays open for another try.
void TwoHandsWindow::exitWindow() {
    two_hands::TwoHandsChoice choice;
    for (int k = 0; k < 3; ++k)
        if (OptTH[static_cast<std::size_t>(k)]->isChecked()) choice.mode = k;
    choice.switchCount = spnTH->value();
    BetStrategyRecord strategy = strategy_;
    SimSetupRecord sim = sim_;
    two_hands::applyChoice(choice, strategy, sim);
    try {
        two_hands::writeStrategy(context_.folders.data, strategy);
    } catch (const std::exception& e) {
        context_.ask().message(std::string(e.what()) + ": the two-hands choice was not stored.");
        return;
    }
    strategy_ = strategy;
    // Only these two fields go back to the caller's record; the rest of the copy is dropped.
    sim_.TwoHandsMode = sim.TwoHandsMode;
    sim_.TwoHandsCount = sim.TwoHandsCount;
    accept();
}

// ---------------------------------------------------------------------------
// ZbQm - Bonuses

FixedBonusWindow::FixedBonusWindow(AppContext& context, SimSetupRecord& sim, QWidget* parent)
    : QDialog(parent), context_(context), sim_(sim) {
    setObjectName("frmBonusQm");
    setWindowTitle("ZbQm - Bonuses");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("     Bonuses", this);
    title->setObjectName("WebBar");
    layout->addWidget(title);
    auto* grid = new QGridLayout();
    // The first kBonuses boxes have an amount field beside them and the others stand alone. Box
    // and amount share the index k, which is also the grid row.
    for (int k = 0; k < fixed_bonuses::kBoxes; ++k) {
        const auto i = static_cast<std::size_t>(k);
        optx[i] = new QCheckBox(fixed_bonuses::boxCaptions()[i], this);
        grid->addWidget(optx[i], k, 0);
        if (k < fixed_bonuses::kBonuses) {
            BonusP[i] = new QLineEdit(this);
            BonusP[i]->setMaximumWidth(70);
            grid->addWidget(BonusP[i], k, 1);
            grid->addWidget(new QLabel(":10", this), k, 2);
        }
    }
    layout->addLayout(grid);
    layout->addWidget(explanation(
        "To specify bonuses with multi-tracking or real shuffle, use the Custom Bonuses button to the right.",
        this));
    auto* exit = button("E&xit", this);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);

    // The handlers are connected only after the boxes are filled, so filling does not trigger
    // them. That is why showEnabled() is called once by hand.
    const fixed_bonuses::FixedBonusView view = fixed_bonuses::loadFixedBonuses(sim_);
    for (std::size_t k = 0; k < BonusP.size(); ++k)
        BonusP[k]->setText(QString::fromStdString(view.amounts[k]));
    for (std::size_t i = 0; i < optx.size(); ++i)
        optx[i]->setChecked(view.boxes[i]);
    showEnabled();
    // Any tick refreshes all the amount fields, because amountEnabled() is asked with the full set
    // of boxes and not just the one that changed.
    for (QCheckBox* box : optx)
        connect(box, &QCheckBox::toggled, this, [this](bool) { showEnabled(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

void FixedBonusWindow::showEnabled() {
    // Only the ticks are filled in for this question; the amounts in this temporary view stay at
    // their initial state.
    fixed_bonuses::FixedBonusView view;
    for (std::size_t i = 0; i < optx.size(); ++i)
        view.boxes[i] = optx[i]->isChecked();
    for (int k = 0; k < fixed_bonuses::kBonuses; ++k)
        BonusP[static_cast<std::size_t>(k)]->setEnabled(fixed_bonuses::amountEnabled(view, k));
}

// QDialog sends accept(), reject() and the title bar's close button through done(), so the bonuses
// are checked and stored whichever way the window is left.
void FixedBonusWindow::done(int result) {
    fixed_bonuses::FixedBonusView view;
    for (std::size_t k = 0; k < BonusP.size(); ++k)
        view.amounts[k] = BonusP[k]->text().toStdString();
    for (std::size_t i = 0; i < optx.size(); ++i)
        view.boxes[i] = optx[i]->isChecked();
    const std::string refusal = fixed_bonuses::closeFixedBonuses(view, sim_);
    // The amounts are written back before the refusal is looked at, so the fields show them as
    // closeFixedBonuses() left them, even when the window stays open.
    for (std::size_t k = 0; k < BonusP.size(); ++k)
        BonusP[k]->setText(QString::fromStdString(view.amounts[k]));
    // Returning without QDialog::done() keeps the window open, so the user can correct the entry
    // after reading the message.
    if (!refusal.empty()) {
        context_.ask().message(refusal);
        return;
    }
    QDialog::done(result);
}

// ---------------------------------------------------------------------------
// Depth Based Betting

DepthBetWindow::DepthBetWindow(AppContext& context, SimSetupRecord& sim, QWidget* parent)
    : QDialog(parent), context_(context), sim_(sim) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmMarrick");
    setWindowTitle("Depth Based Betting");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation(depth_bets::kExplanation, this));
    vtab2 = new QTabBar(this);
    for (const auto& caption : depth_bets::tabCaptions())
        vtab2->addTab(QString::fromStdString(caption));
    layout->addWidget(vtab2);
    auto* row = new QHBoxLayout();
    OptDR = new QCheckBox("Enable Depth Betting", this);
    row->addWidget(OptDR);
    row->addStretch(1);
    row->addWidget(new QLabel("Count Range:", this));
    sp[0] = new TypedSpinBox(this);
    sp[1] = new TypedSpinBox(this);
    // The limits are one apart, so the low end always leaves room for a higher count and the high
    // end for a lower one. They do not keep the two in order by themselves; showGrid() puts back
    // the pair the editor holds.
    sp[0]->setRange(-40, 39);
    sp[1]->setRange(-39, 40);
    row->addWidget(sp[0]);
    row->addWidget(sp[1]);
    layout->addLayout(row);
    GD = new grid::GridView(this);
    GD->setAsk(&context_.ask());
    GD->setMinimumHeight(260);
    layout->addWidget(GD, 1);
    auto* buttons = new QHBoxLayout();
    auto* load = button("&Load", this);
    auto* save = button("&Save", this);
    auto* help = button("Help", this);
    auto* exit = button("E&xit", this);
    buttons->addWidget(load);
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);

    OptDR->setChecked(sim_.DepthBettingOn != 0);
    DepthBetRecord table;
    // When reading fails, the editor below starts from the table as it was constructed.
    try {
        table = depth_bets::readWorkingTable(context_.folders.data);
    } catch (const std::exception& e) {
        context_.ask().message(std::string(e.what()) + ": the table starts empty.");
    }
    editor_.emplace(table);
    showGrid();

    // Connected only now because adding the first tab already emits currentChanged, when editor_
    // is still empty. The grid is read before showDecks(), since afterwards the old tab's texts
    // would land in the new tab's cells. Tabs count from 0 and decks from 1, so tab 2 shows three
    // decks.
    connect(vtab2, &QTabBar::currentChanged, this, [this](int tab) {
        readGrid();
        editor_->showDecks(tab + 1);
        storeAndWrite();
        showGrid();
    });
    // showGrid() sets this box too, and filling_ keeps that from counting as a user's change. The
    // cells are read before the range moves, while the grid still has the columns they belong to.
    connect(sp[0], &QSpinBox::valueChanged, this, [this](int value) {
        if (filling_) return;
        readGrid();
        editor_->setLow(value);
        storeAndWrite();
        showGrid();
    });
    connect(sp[1], &QSpinBox::valueChanged, this, [this](int value) {
        if (filling_) return;
        readGrid();
        editor_->setHigh(value);
        storeAndWrite();
        showGrid();
    });
    connect(load, &QPushButton::clicked, this, [this] { loadFile(); });
    connect(save, &QPushButton::clicked, this, [this] { saveFile(); });
    connect(help, &QPushButton::clicked, this, [this] { context_.ask().showHelp(kQuillamOptionsHelpTopic); });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    resize(720, 420);
}

void DepthBetWindow::showGrid() {
    // The guard covers just the two spin boxes, whose handlers would otherwise read the old grid
    // and write the table again.
    filling_ = true;
    sp[0]->setValue(editor_->low());
    sp[1]->setValue(editor_->high());
    filling_ = false;
    const auto labels = depth_bets::bandLabels(editor_->decks());
    const auto headers = editor_->countHeaders();
    const auto& cells = editor_->cells();
    // One extra row and column hold the count headers and the band labels. cells[r][c] therefore
    // stands at row r + 1, column c + 1, and readGrid() relies on the same shift.
    grid::GridDescription g =
        valueGrid(static_cast<int>(labels.size()) + 1, static_cast<int>(headers.size()) + 1, 1, 1);
    for (std::size_t c = 0; c < headers.size(); ++c)
        g.setText(0, static_cast<int>(c) + 1, headers[c]);
    for (std::size_t r = 0; r < labels.size(); ++r) {
        g.setText(static_cast<int>(r) + 1, 0, labels[r]);
        for (std::size_t c = 0; c < cells[r].size(); ++c)
            g.setText(static_cast<int>(r) + 1, static_cast<int>(c) + 1, cells[r][c]);
    }
    GD->setDescription(std::move(g));
}

void DepthBetWindow::readGrid() {
    // cells() is a reference, so this writes straight into the editor. The grid must still show
    // the decks and range that the editor holds, or texts end up in the wrong cells.
    auto& cells = editor_->cells();
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t c = 0; c < cells[r].size(); ++c)
            cells[r][c] = GD->text(static_cast<int>(r) + 1, static_cast<int>(c) + 1);
}

bool DepthBetWindow::storeAndWrite() {
    // A failed write is told and answered with false, but the table stays in the editor and work
    // can go on.
    try {
        depth_bets::writeWorkingTable(context_.folders.data, editor_->table());
    } catch (const std::exception& e) {
        context_.ask().message(std::string(e.what()) + ": the table was kept only in this window.");
        return false;
    }
    return true;
}

void DepthBetWindow::loadFile() {
    QFileDialog dialog(this, "Open Depth Based Betting File",
                       QString::fromStdString(context_.folders.data.string()), "*.dbb");
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("dbb");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        context_.ask().message(kCanceledText);
        return;
    }
    try {
        // The file is read completely before replaceTable() is called, so a read that throws
        // leaves the current table as it was.
        editor_->replaceTable(readDepthBetFile(dialog.selectedFiles().front().toStdString()));
    } catch (const std::exception& e) {
        context_.ask().message(std::string(e.what()) + ": the table was not changed.");
        return;
    }
    // The grid is not read first, because the loaded table replaces its contents. The working file
    // is not written here; that happens with the next tab or range change, with Save, or on
    // closing.
    showGrid();
}

void DepthBetWindow::saveFile() {
    // Typed cells go into the table first, and the grid is shown again from what the editor then
    // holds. The working file is written before the dialog opens, so canceling the dialog does not
    // undo that.
    readGrid();
    editor_->store();
    showGrid();
    storeAndWrite();
    QFileDialog dialog(this, "Create Depth Based Betting File",
                       QString::fromStdString(context_.folders.data.string()), "*.dbb");
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("dbb");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        context_.ask().message(kCanceledText);
        return;
    }
    try {
        writeDepthBetFile(dialog.selectedFiles().front().toStdString(), editor_->table());
    } catch (const std::exception& e) {
        context_.ask().message(std::string(e.what()) + ": the table was not saved.");
        return;
    }
    context_.ask().message("Saved");
}

// Runs however the window is closed. Unlike the bonus window, it does not stay open on trouble: a
// failed write is reported and the window still closes.
void DepthBetWindow::done(int result) {
    readGrid();
    editor_->store();
    storeAndWrite();
    // The record keeps on as -1 and off as 0, while the constructor takes any nonzero value as on.
    // The tick reaches the record only here, not when it is clicked.
    sim_.DepthBettingOn = OptDR->isChecked() ? -1 : 0;
    QDialog::done(result);
}

}  // namespace zb::strategy
