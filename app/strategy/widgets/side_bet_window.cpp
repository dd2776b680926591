// "Side Bets" (`frmSideBet`); see side_bet_window.h.
#include "app/strategy/widgets/side_bet_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/strategy/logic/value_grids.h"
#include "app/strategy/widgets/bet_side_count_window.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/field_text.h"
#include "common/records/setup_pair.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::strategy {

namespace {

using namespace side_bets;

// A two-column grid: row 0 the header, column 0 the labels, column 1 the values.
grid::GridDescription labelledGrid(const std::vector<std::string>& labels,
                                   const std::vector<std::string>& values, const std::string& header) {
    // One row more than there are labels, because row 0 is the header. Label and value number i
    // therefore sit in grid row i + 1, and readView counts on the same shift: three labels give
    // four rows, with labels[0] in row 1.
    const int rows = static_cast<int>(labels.size()) + 1;
    grid::GridDescription g = valueGrid(rows, 2, 1, 1);
    g.setText(0, 1, header);
    for (int r = 1; r < rows; ++r) {
        g.setText(r, 0, labels[static_cast<std::size_t>(r - 1)]);
        // `values` may be shorter than `labels`: the rows past its end show their label and get no
        // value. Values past the last label are not shown.
        if (static_cast<std::size_t>(r - 1) < values.size())
            g.setText(r, 1, values[static_cast<std::size_t>(r - 1)]);
    }
    return g;
}

}  // namespace

// Builds the widgets, fills them from the editor's view, saves the set-up pair and connects the
// signals last, so filling the boxes sets off no handler. Both records are held by reference and
// must outlive the window; the editor is given the same two, and writeSetup saves them.
SideBetWindow::SideBetWindow(AppContext& context, SimSetupRecord& sim, SeatSetupRecord& seats, int rule,
                             int bettingSeat, QWidget* parent)
    : QDialog(parent),
      context_(context),
      sim_(sim),
      seats_(seats),
      bettingSeat_(bettingSeat),
      editor_(sim, seats, rule) {
    setObjectName("frmSideBet");
    setWindowTitle("Side Bets");
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    layout->addLayout(left);

    auto* kind = new QGroupBox("Side Bet Calculation", this);
    auto* kindGrid = new QGridLayout(kind);
    // The position of a caption is the value of view.kind it stands for: the load checks
    // optbettype[view.kind] and readView turns the checked button back into its index. The buttons
    // share the group box as parent, which makes them exclusive.
    const char* kinds[3] = {"Bet fixed units:", "Same as main bet", "Custom table"};
    for (int k = 0; k < 3; ++k)
        optbettype[static_cast<std::size_t>(k)] = new QRadioButton(kinds[k], kind);
    fixedUnits = new QLineEdit(kind);
    betAtLeast = new QLineEdit(kind);
    thresholdLabel_ = new QLabel("Bet >= ", kind);
    kindGrid->addWidget(optbettype[0], 0, 0);
    kindGrid->addWidget(fixedUnits, 0, 1);
    kindGrid->addWidget(optbettype[1], 1, 0);
    kindGrid->addWidget(thresholdLabel_, 2, 0, Qt::AlignRight);
    kindGrid->addWidget(betAtLeast, 2, 1);
    kindGrid->addWidget(optbettype[2], 3, 0);
    left->addWidget(kind);

    auto* options = new QGroupBox("Options", this);
    auto* optionRows = new QVBoxLayout(options);
    useSideCount = new QCheckBox("Use side count", options);
    splitIncreases = new QCheckBox("Split increases side bet", options);
    inIba = new QCheckBox("Include bet in IBA calcs", options);
    afterDeal = new QCheckBox("Bet after deal", options);
    noBetOnBj = new QCheckBox("Dlr BJ:No bet after deal", options);
    doubleIncreases = new QCheckBox("Double increases side bet", options);
    for (QCheckBox* box : {useSideCount, splitIncreases, inIba, afterDeal, noBetOnBj, doubleIncreases})
        optionRows->addWidget(box);
    left->addWidget(options);

    text1 = new QLabel(this);
    text1->setWordWrap(true);
    text1->setFrameShape(QFrame::Panel);
    text1->setFrameShadow(QFrame::Sunken);
    text1->setMinimumHeight(40);
    left->addWidget(text1);

    auto* buttons = new QHBoxLayout();
    auto* sideCount = new QPushButton("Side Count", this);
    auto* ok = new QPushButton("&OK", this);
    // Push buttons in a dialog are auto-default. With this one switched off, Enter in a text box
    // goes to OK instead of opening the side count window.
    sideCount->setAutoDefault(false);
    buttons->addWidget(sideCount);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    left->addLayout(buttons);
    left->addStretch(1);

    auto* middle = new QVBoxLayout();
    layout->addLayout(middle);
    tableFrame_ = new QGroupBox("Table Range", this);
    auto* tableRows = new QGridLayout(tableFrame_);
    fromBox = new QLineEdit(tableFrame_);
    toBox = new QLineEdit(tableFrame_);
    multiply = new QCheckBox("Multiply by main bet", tableFrame_);
    tableRows->addWidget(new QLabel("From:", tableFrame_), 0, 0);
    tableRows->addWidget(fromBox, 0, 1);
    tableRows->addWidget(new QLabel("To:", tableFrame_), 0, 2);
    tableRows->addWidget(toBox, 0, 3);
    tableRows->addWidget(multiply, 1, 0, 1, 4);
    G10 = new grid::GridView(tableFrame_);
    G10->setAsk(&context_.ask());
    G10->setMinimumSize(200, 300);
    tableRows->addWidget(G10, 2, 0, 1, 4);
    middle->addWidget(tableFrame_);
    // Stands in for the table frame: showLook shows exactly one of the two. The upcard frame and
    // its hint further down work the same way.
    tableHint_ = new QLabel(kTableHint, this);
    tableHint_->setFrameShape(QFrame::Panel);
    tableHint_->setWordWrap(true);
    middle->addWidget(tableHint_);
    middle->addStretch(1);

    auto* right = new QVBoxLayout();
    layout->addLayout(right);
    upcardFrame_ = new QGroupBox("Bet on Dealer Upcard", this);
    auto* upcardRows = new QVBoxLayout(upcardFrame_);
    GUp = new grid::GridView(upcardFrame_);
    GUp->setAsk(&context_.ask());
    GUp->setMinimumSize(160, 250);
    upcardRows->addWidget(GUp);
    right->addWidget(upcardFrame_);
    upcardHint_ = new QLabel(kUpcardHint, this);
    upcardHint_->setFrameShape(QFrame::Panel);
    upcardHint_->setWordWrap(true);
    right->addWidget(upcardHint_);
    right->addStretch(1);

    ApplyColourScheme(this, context_.theme, context_.settings.Settings);

    // Load: the rule's values into the boxes and tables.
    showing_ = true;
    const SideBetView& view = editor_.view();
    // The kind is used as an index without a check, so the editor has to deliver 0, 1 or 2.
    optbettype[static_cast<std::size_t>(view.kind)]->setChecked(true);
    fixedUnits->setText(QString::fromStdString(view.fixedUnits));
    betAtLeast->setText(QString::fromStdString(view.betAtLeast));
    fromBox->setText(QString::fromStdString(view.from));
    toBox->setText(QString::fromStdString(view.to));
    useSideCount->setChecked(view.useSideCount);
    splitIncreases->setChecked(view.splitIncreases);
    inIba->setChecked(view.includeInIba);
    afterDeal->setChecked(view.betAfterDeal);
    noBetOnBj->setChecked(view.noBetOnDealerBlackjack);
    doubleIncreases->setChecked(view.doubleIncreases);
    multiply->setChecked(view.multiplyByMainBet);
    showing_ = false;
    // upcardLabels() is called twice for one pair of iterators, so both calls must refer to the
    // same container.
    std::vector<std::string> upLabels(SideBetEditor::upcardLabels().begin(),
                                      SideBetEditor::upcardLabels().end());
    // The upcard grid is filled only here. From then on it holds what the user typed, and readView
    // fetches it.
    GUp->setDescription(
        labelledGrid(upLabels, {view.upcardCounts.begin(), view.upcardCounts.end()}, "Count"));
    // G10 has to be filled before the first readView, which copies the grid's texts over
    // view.stakes.
    showTables();
    showLook();
    // The pair is written once at opening, before any edit. A failed write is told and the window
    // opens all the same.
    writeSetup();

    for (int k = 0; k < 3; ++k)
        connect(optbettype[static_cast<std::size_t>(k)], &QRadioButton::toggled, this, [this, k](bool on) {
            // A change of kind fires `toggled` twice, for the button going off and for the one
            // going on; only the second is acted on.
            if (!on || showing_) return;
            // Fetches what was typed so far. The new button is already checked, so view.kind is k
            // by the time setKind runs.
            readView();
            editor_.setKind(k);
            showLook();
            writeSetup();
        });
    // `textEdited` comes from typing only, not from setText, so the texts that done() puts back do
    // not run this handler.
    for (QLineEdit* box : {fromBox, toBox, betAtLeast, fixedUnits})
        connect(box, &QLineEdit::textEdited, this, [this](const QString&) {
            readView();
            // Only when the editor reports a change are the stake rows rebuilt and the files
            // written. The look is refreshed either way, so a message about a half-typed entry
            // appears at once.
            if (editor_.textChanged()) {
                showTables();
                writeSetup();
            }
            showLook();
        });
    // The typed stakes must be read before showTables refills G10 from the view; in the other
    // order they would be lost. Nothing is written to the files here.
    connect(multiply, &QCheckBox::toggled, this, [this](bool) {
        readView();
        showTables();
    });
    // The new tick has to be in the view before showLook asks the editor what is visible or
    // greyed.
    connect(afterDeal, &QCheckBox::toggled, this, [this](bool) {
        readView();
        showLook();
    });
    // exec() returns when that window is closed. Nothing is saved here, so a change to seats_
    // would reach the files with the next writeSetup.
    connect(sideCount, &QPushButton::clicked, this, [this] {
        BetSideCountWindow window(context_, seats_, bettingSeat_, this);
        window.exec();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(820, 520);
}

// Copies the state of all boxes and both grids into the editor's view, as typed and without any
// check; judging the texts is left to the editor. It has to run before the editor is asked to
// decide anything, or the decision rests on old values.
void SideBetWindow::readView() {
    SideBetView& view = editor_.view();
    for (int k = 0; k < 3; ++k)
        if (optbettype[static_cast<std::size_t>(k)]->isChecked()) view.kind = k;
    view.fixedUnits = fixedUnits->text().toStdString();
    view.betAtLeast = betAtLeast->text().toStdString();
    view.from = fromBox->text().toStdString();
    view.to = toBox->text().toStdString();
    view.useSideCount = useSideCount->isChecked();
    view.splitIncreases = splitIncreases->isChecked();
    view.includeInIba = inIba->isChecked();
    view.betAfterDeal = afterDeal->isChecked();
    view.noBetOnDealerBlackjack = noBetOnBj->isChecked();
    view.doubleIncreases = doubleIncreases->isChecked();
    view.multiplyByMainBet = multiply->isChecked();
    // stakes[r] is read from grid row r + 1, below the header. The loop runs by the view's size
    // while G10's rows follow stakeLabels(), so that list must be at least as long as the stakes.
    for (std::size_t r = 0; r < view.stakes.size(); ++r)
        view.stakes[r] = G10->text(static_cast<int>(r) + 1, 1);
    for (std::size_t r = 0; r < view.upcardCounts.size(); ++r)
        view.upcardCounts[r] = GUp->text(static_cast<int>(r) + 1, 1);
}

// Replaces the whole stake grid, so anything typed there since the last readView is gone.
void SideBetWindow::showTables() {
    G10->setDescription(labelledGrid(editor_.stakeLabels(), editor_.view().stakes, editor_.stakeHeader()));
}

// Shows the editor's decisions and changes no value, so it can be called after any step.
void SideBetWindow::showLook() {
    const SideBetView& view = editor_.view();
    text1->setText(QString::fromStdString(view.message));
    text1->setStyleSheet(view.messageIsError ? "color: red; font-weight: bold;" : "color: black;");
    // Greying is a matter of colour only: the boxes stay enabled, accept typing and are still read
    // by readView.
    const QString grey = editor_.thresholdGreyed() ? "color: rgb(192, 192, 192);" : "";
    for (QWidget* w : {static_cast<QWidget*>(thresholdLabel_), static_cast<QWidget*>(betAtLeast),
                       static_cast<QWidget*>(fixedUnits)})
        w->setStyleSheet(grey);
    tableFrame_->setVisible(editor_.tableVisible());
    tableHint_->setVisible(!editor_.tableVisible());
    upcardFrame_->setVisible(editor_.upcardTableVisible());
    upcardHint_->setVisible(!editor_.upcardTableVisible());
}

void SideBetWindow::writeSetup() {
    // Without a current set-up name there is no file to write to; the function then returns
    // without a message and the changes stay in the records.
    const std::string name = trimBlanks(textBeforeNul(context_.settings.Settings.CurrentSetupName));
    if (name.empty()) return;
    try {
        // Saves both records whole, not just the side bet's fields. An exception ends here as a
        // message, so the constructor, the handlers and done() carry on after a failed write.
        saveSetupPair(context_.folders.data, name, SetupPair{sim_, seats_});
    } catch (const std::exception& e) {
        context_.ask().message(std::string(e.what()) + ": the set-up files were not written.");
    }
}

// Every way of closing arrives here, OK through accept() and Escape or the title bar through
// reject(), so there is no closing without storing. If the editor refuses, returning before
// QDialog::done keeps the window open.
void SideBetWindow::done(int result) {
    readView();
    if (!editor_.close()) {
        showLook();  // the message says what stops the close
        return;
    }
    // close() may have altered these two texts, so the boxes are brought into line with the view.
    fixedUnits->setText(QString::fromStdString(editor_.view().fixedUnits));
    betAtLeast->setText(QString::fromStdString(editor_.view().betAtLeast));
    // Has to follow editor_.close(), so that the files get the records as the close left them.
    writeSetup();
    // A value taken to its limit is said once, as the spin boxes say it.
    std::string corrected;
    // Joins the corrections with line breaks between them: "a" and "b" become "a\nb", and no
    // corrections mean no message. It is shown while the window is still open.
    for (const std::string& line : editor_.view().corrections)
        corrected += (corrected.empty() ? "" : "\n") + line;
    if (!corrected.empty()) context_.ask().message(corrected);
    QDialog::done(result);
}

}  // namespace zb::strategy
