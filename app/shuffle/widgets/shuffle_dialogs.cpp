// The video editor's dialogs; see shuffle_dialogs.h.
#include "app/shuffle/widgets/shuffle_dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/shuffle/logic/plug_dialog.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/services/qt/colour_scheme.h"

namespace zb {

namespace {

constexpr int kPlugHelpTopic = 193;

void noCloseBox(QDialog& d) {
    d.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QTableWidgetItem* cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

frmPlug::frmPlug(AppContext& context, int dragged, int left, int position, bool grabInCards, bool plugInCards,
                 QWidget* parent)
    : QDialog(parent), ctx_(context), grabInCards_(grabInCards), plugInCards_(plugInCards) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmPlug");
    setWindowTitle("Shuffle Plug");
    noCloseBox(*this);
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
    G10 = new QTableWidget(1, 3);
    G10->setObjectName("G10");
    G10->setHorizontalHeaderLabels(
        {"", grabInCards ? "Grab #" : "Grab %", plugInCards ? "Plug #" : "Plug %"});
    G10->verticalHeader()->hide();
    G10->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(G10);
    const shuffle::PlugCells first = shuffle::firstPlugRow(dragged, left, position, grabInCards);
    filling_ = true;
    G10->setItem(0, 0, cell("Plug 1", false));
    G10->setItem(0, 1, cell(QString::fromStdString(first.grab), true));
    G10->setItem(0, 2, cell(QString::fromStdString(first.position), true));
    filling_ = false;
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("&OK");
    ok->setObjectName("cmdOptOK");
    auto* help = new QPushButton("Help");
    help->setObjectName("cmdhelp");
    buttons->addWidget(ok);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    connect(optACC, &QSpinBox::valueChanged, this, [this](int n) { setPlugCount(n); });
    connect(G10, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { checkCell(item); });
    connect(ok, &QPushButton::clicked, this, [this] { pressOk(); });
    connect(help, &QPushButton::clicked, this, [this] { ctx_.ask().showHelp(kPlugHelpTopic); });
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    resize(420, 300);
}

void frmPlug::setPlugCount(int count) {
    filling_ = true;
    const int old = G10->rowCount();
    G10->setRowCount(count);
    for (int r = old; r < count; ++r) {
        G10->setItem(r, 0, cell(QString("Plug %1").arg(r + 1), false));
        G10->setItem(r, 1, cell("", true));
        G10->setItem(r, 2, cell("", true));
    }
    filling_ = false;
}

void frmPlug::checkCell(QTableWidgetItem* item) {
    if (filling_ || !item || item->column() == 0) return;
    std::string text = item->text().toStdString();
    if (const auto refusal = shuffle::checkPlugCell(text)) {
        ctx_.ShowMessage(*refusal);
        // The cell stays in editing.
        QTimer::singleShot(0, this, [this, item] { G10->editItem(item); });
        return;
    }
    filling_ = true;
    item->setText(QString::fromStdString(text));
    filling_ = false;
}

void frmPlug::pressOk() {
    std::vector<shuffle::PlugCells> rows;
    for (int r = 0; r < G10->rowCount(); ++r)
        rows.push_back({G10->item(r, 1)->text().toStdString(), G10->item(r, 2)->text().toStdString()});
    const shuffle::PlugAnswer answer = shuffle::settlePlugs(rows, total_, grabInCards_, plugInCards_);
    filling_ = true;
    for (int r = 0; r < G10->rowCount(); ++r) {
        G10->item(r, 1)->setText(QString::fromStdString(rows[static_cast<std::size_t>(r)].grab));
        G10->item(r, 2)->setText(QString::fromStdString(rows[static_cast<std::size_t>(r)].position));
    }
    filling_ = false;
    if (answer.refusal) {
        ctx_.ShowMessage(*answer.refusal);
        return;
    }
    plugs_ = answer.plugs;
    accept();
}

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

int frmSTRR::pairs() const {
    const int n = optACC->value();
    return stepladder_ && OptTop->isChecked() ? -n : n;
}

}  // namespace zb
