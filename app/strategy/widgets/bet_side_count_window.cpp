// "Betting Side Count" (`frmBetSC`); see bet_side_count_window.h.
#include "app/strategy/widgets/bet_side_count_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/strategy/logic/value_grids.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::strategy {

// Edits one player's table of card values and its initial running count in a modal dialog. The
// constructor builds the controls and fills them from loadSideCount; after that the edits live in
// the controls alone until done() reads them back and passes them to storeSideCount. Both
// directions use one mapping: suit s and rank r of the view sit at grid row s + 2, column r, with
// r counted from 1.
BetSideCountWindow::BetSideCountWindow(AppContext& context, SeatSetupRecord& seats, int player, QWidget* parent)
    : QDialog(parent), context_(context), seats_(seats), player_(player) {
    setObjectName("frmBetSC");
    setWindowTitle("Betting Side Count");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        "Select the cards to be side-counted for betting or for side bets. The total side-count is added to the "
        "running count for betting purposes. If you have a side-bet using a betting side count, enter the full "
        "count here.",
        this);
    text->setWordWrap(true);
    text->setFrameShape(QFrame::Panel);
    text->setFrameShadow(QFrame::Sunken);
    text->setMargin(6);
    text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(text);

    grid::GridDescription values = valueGrid(6, 14, 2, 1);
    setTitle(values, "Card Point Values", 1, 13);
    const char* ranks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    for (int r = 0; r < 13; ++r)
        values.setText(1, r + 1, ranks[r]);
    const char* suits[4] = {"S", "C", "H", "D"};
    for (int s = 0; s < 4; ++s)
        values.setText(s + 2, 0, suits[s]);
    G10 = new grid::GridView(this);
    G10->setAsk(&context_.ask());
    G10->setDescription(std::move(values));
    // Each entry is judged by checkSideCountEntry as it is made, so done() copies the cell texts
    // without checking them again.
    G10->setChecker([](const grid::CellEntry& e) { return entryCheckOf(checkSideCountEntry(e.text)); });
    layout->addWidget(G10);

    auto* options = new QHBoxLayout();
    options->addWidget(new QLabel("IRC:", this));
    Text1 = new QLineEdit(this);
    Text1->setMaximumWidth(80);
    options->addWidget(Text1);
    optFace = new QCheckBox("Suits and Faces", this);
    optNC = new QCheckBox("Next Card Only", this);
    options->addWidget(optFace);
    options->addWidget(optNC);
    options->addStretch(1);
    auto* exit = new QPushButton("E&xit", this);  // cmdExit2
    exit->setAutoDefault(false);
    options->addWidget(exit);
    layout->addLayout(options);
    layout->addStretch(1);
    resize(620, 260);
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);

    // The player's values, after the older per-rank table was carried over.
    SideCountView view = loadSideCount(seats_, player_);
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= 13; ++r) G10->setText(s + 2, r, view.cells[s][r]);
    Text1->setText(QString::fromStdString(view.irc));
    optFace->setChecked(view.suitsAndFaces);
    optNC->setChecked(view.nextCardOnly);
    // Called directly because the toggled signal is connected only further down, and
    // setChecked(false) on a clear box would emit nothing anyway. It must also precede the height
    // fit, which depends on the rows left in sight.
    showSuitsAndFaces(view.suitsAndFaces);
    G10->fitHeightToRows();
    connect(optFace, &QCheckBox::toggled, this, [this](bool on) { showSuitsAndFaces(on); });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

void BetSideCountWindow::showSuitsAndFaces(bool on) {
    // Hidden cells keep their values and are stored all the same.
    grid::GridDescription values = G10->description();
    // Row 2 is never hidden, so it lends its height to the suit rows that come back. With the box
    // off, row 2 and columns 1 to 10 remain: one value for each rank from A to 10.
    for (int row = 3; row <= 5; ++row)
        values.setRowHeight(row, on ? values.rowHeight(2) : 0);
    for (int column : {0, 11, 12, 13})
        values.setColWidth(column, on ? grid::GridDescription::kFitToContents : 0);
    G10->setDescription(std::move(values));
}

// QDialog routes accept, reject and the close box through here, so one override covers them.
void BetSideCountWindow::done(int result) {
    // Every way out stores what the grid shows.
    if (!stored_) {
        // Set before the store so that a second call to done() cannot write the record again.
        stored_ = true;
        SideCountView view;
        for (int s = 0; s < 4; ++s)
            for (int r = 1; r <= 13; ++r) view.cells[s][r] = G10->text(s + 2, r);
        view.irc = Text1->text().toStdString();
        view.suitsAndFaces = optFace->isChecked();
        view.nextCardOnly = optNC->isChecked();
        storeSideCount(view, seats_, player_);
    }
    QDialog::done(result);
}

}  // namespace zb::strategy
