// The video editor's dialogs; see shuffle_dialogs.h.
#include "app/shuffle/widgets/shuffle_dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/shuffle/logic/plug_dialog.h"
#include "app/shuffle/logic/shuffle_grids.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"

namespace zb {

namespace {

// Two modal dialogs ask for the details of a step and keep the answer for their caller. frmPlug
// holds its rows in the grid's description: each change reads them out with plugRowsOf, works on
// them and sets a new description made by plugGrid. Its answer, plugs_, is stored only when
// settlePlugs has no refusal. frmSTRR is simpler, and its answer is read from the controls by
// pairs().
constexpr int kPlugHelpTopic = 193;

// Replaces all window flags. With CustomizeWindowHint set, only the hints named here apply, so the
// title bar has no close button.
void noCloseBox(QDialog& d) {
    d.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

}  // namespace

// The grid starts with one row, worked out from the drag that opened the dialog, which matches the
// count of 1 in the spin box.
frmPlug::frmPlug(AppContext& context, int dragged, int left, int position, bool grabInCards, bool plugInCards,
                 QWidget* parent)
    : QDialog(parent), ctx_(context), grabInCards_(grabInCards), plugInCards_(plugInCards) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmPlug");
    setWindowTitle("Shuffle Plug");
    noCloseBox(*this);
    // The from pile before the drag: 20 cards dragged with 32 left makes 52. pressOk settles the
    // plugs against this total.
    total_ = dragged + left;
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QString("Click OK to perform the Plug as specified. If you wish to perform a multi-Plug, fill in the "
                "fields below. The total number of cards in the from pile is %1")
            .arg(total_));
    text->setObjectName("text1(1)");
    text->setWordWrap(true);
    text->setFrameShape(QFrame::Panel);
    layout->addWidget(text);
    auto* countRow = new QHBoxLayout;
    auto* caption = new QLabel("Number of Plugs");
    caption->setObjectName("Panel3D2(8)");
    optACC = new TypedSpinBox;
    optACC->setObjectName("optACC");
    optACC->setRange(1, 4);
    countRow->addWidget(caption);
    countRow->addWidget(optACC);
    countRow->addStretch();
    layout->addLayout(countRow);
    G10 = new grid::GridView;
    G10->setObjectName("G10");
    G10->setEditStart(grid::GridView::EditStart::Usual);
    // The checker is in place before the first description is set, and checks each entry as it is
    // made; the rows as a whole are judged only in pressOk.
    G10->setChecker([this](const grid::CellEntry& entry) { return checkCell(entry); });
    G10->setDescription(shuffle::plugGrid({shuffle::firstPlugRow(dragged, left, position, grabInCards)},
                                          grabInCards, plugInCards));
    layout->addWidget(G10);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("&OK");
    ok->setObjectName("cmdOptOK");
    auto* help = new QPushButton("Help");
    help->setObjectName("cmdhelp");
    buttons->addWidget(ok);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    connect(optACC, &QSpinBox::valueChanged, this, [this](int n) { setPlugCount(n); });
    connect(ok, &QPushButton::clicked, this, [this] { pressOk(); });
    connect(help, &QPushButton::clicked, this, [this] { ctx_.ask().showHelp(kPlugHelpTopic); });
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    resize(420, 300);
}

// Going from 1 to 3 keeps the first row and adds two empty ones. Going back to 2 drops the third
// row with its contents, and a later 3 brings it back empty.
void frmPlug::setPlugCount(int count) {
    // The rows kept keep what they hold; new rows start empty.
    std::vector<shuffle::PlugCells> rows = shuffle::plugRowsOf(G10->description());
    // A negative count would turn into a huge size when cast, so it is raised to 0 first.
    rows.resize(static_cast<std::size_t>(std::max(count, 0)));
    G10->setDescription(shuffle::plugGrid(rows, grabInCards_, plugInCards_));
}

// The refusal carries an empty text because ShowMessage has already told the user the reason.
grid::EntryCheck frmPlug::checkCell(const grid::CellEntry& entry) {
    std::string text = entry.text;
    if (const auto refusal = shuffle::checkPlugCell(text)) {
        ctx_.ShowMessage(*refusal);
        // Told here; the cell stays in editing.
        return grid::EntryCheck::refuse("", true);
    }
    return grid::EntryCheck::accept(text);
}

// Settles all rows together and either closes the dialog or leaves it open with a message.
void frmPlug::pressOk() {
    std::vector<shuffle::PlugCells> rows = shuffle::plugRowsOf(G10->description());
    const shuffle::PlugAnswer answer = shuffle::settlePlugs(rows, total_, grabInCards_, plugInCards_);
    // The grid is set again from rows before the refusal is looked at, so what it shows is what
    // settlePlugs worked with, in both cases.
    G10->setDescription(shuffle::plugGrid(rows, grabInCards_, plugInCards_));
    if (answer.refusal) {
        ctx_.ShowMessage(*answer.refusal);
        return;
    }
    // Must come before accept(), so that the answer is ready when exec() returns.
    plugs_ = answer.plugs;
    accept();
}

// The context is used only while the dialog is built; of the arguments, just stepladder is kept,
// for pairs().
frmSTRR::frmSTRR(AppContext& context, bool stepladder, QWidget* parent)
    : QDialog(parent), stepladder_(stepladder) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmSTRR");
    setWindowTitle("ZbShuffle Details");
    noCloseBox(*this);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        "Set the number of PAIRS of grabs from each stack and click OK. You can fine-tune the details from "
        "the ZbShuffle main page.");
    text->setObjectName("text1(1)");
    text->setWordWrap(true);
    text->setFrameShape(QFrame::Panel);
    layout->addWidget(text);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel("Pairs of Grabs");
    caption->setObjectName("Panel3D2(8)");
    optACC = new TypedSpinBox;
    optACC->setObjectName("optACC");
    // One pair leaves a stepladder incomplete, so a stepladder starts at two.
    optACC->setRange(stepladder ? 2 : 1, 16);
    optACC->setValue(4);
    row->addWidget(caption);
    row->addWidget(optACC);
    row->addStretch();
    layout->addLayout(row);
    OptTop = new QCheckBox("Top First");
    OptTop->setObjectName("OptTop");
    OptTop->setVisible(stepladder);
    layout->addWidget(OptTop);
    auto* ok = new QPushButton("&OK");
    ok->setObjectName("cmdOptOK");
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    ApplyColourScheme(this, context.theme, context.settings.Settings);
}

// The sign carries the "Top First" choice: 4 pairs give -4 if the box is ticked in a stepladder,
// otherwise 4. The range starts at 1 or above, so the result is never 0 and the sign is never
// lost.
int frmSTRR::pairs() const {
    const int n = optACC->value();
    return stepladder_ && OptTop->isChecked() ? -n : n;
}

}  // namespace zb
