#include "app/setup/widgets/frmcinf.h"

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "common/services/qt/colour_scheme.h"

namespace zb {

namespace {

using Tables = setup::CountInferenceTables;

constexpr const char* kOnlyHandHeld =
    "Counting by Inference is only valid for Face-Down, Hand-Held games. Click ? for Help.";
constexpr const char* kRowCards[Tables::kRows] = {"Ace", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
constexpr const char* kHandColumns[CountInferenceRecord::kHandColumns] = {
    "Pat Hand", "Three", "Three", "Four", "Four", "More", "More"};
constexpr int kCellWidth = 64;  // a shown column of either grid, in pixels

QLabel* titleBar(const char* text, const char* name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QTableWidgetItem* fixedItem(QTableWidget* grid, int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(toQColor(setup::kGrey));
    grid->setItem(row, column, item);
    return item;
}

QTableWidget* makeGrid(const char* name, int columns, const char* heading) {
    auto* grid = new QTableWidget(Tables::kRows + 2, columns + 1);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click puts the cell straight into editing.
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedItem(grid, 0, 0, "");
    fixedItem(grid, 0, 1, heading);
    for (int c = 2; c <= columns; ++c)
        fixedItem(grid, 0, c, heading);
    grid->setSpan(0, 1, 1, columns);
    for (int r = 0; r < Tables::kRows; ++r)
        fixedItem(grid, r + 2, 0, kRowCards[r]);
    return grid;
}

void fitGrid(QTableWidget* grid) {
    int width = 2 * grid->frameWidth();
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) {
            grid->setColumnWidth(c, kCellWidth);
            width += kCellWidth;
        }
    int height = 2 * grid->frameWidth();
    for (int r = 0; r < grid->rowCount(); ++r)
        height += grid->rowHeight(r);
    grid->setFixedSize(width, height);
}

}  // namespace

frmCInf::frmCInf(AppContext& context, CountInferenceRecord& record, QWidget* parent)
    : QDialog(parent), ctx_(context), record_(record), tables_(record) {
    setObjectName("frmCInf");
    setWindowTitle("Counting by Inference");
    setModal(true);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* note = new QLabel(kOnlyHandHeld);
    note->setObjectName("text1(0)");
    note->setWordWrap(true);
    note->setMaximumWidth(260);
    top->addWidget(note);
    auto* methods = new QGroupBox("Inferential Method");
    methods->setObjectName("SSPanel2(8)");
    auto* methodRow = new QHBoxLayout(methods);
    auto* methodGroup = new QButtonGroup(this);
    const char* methodNames[3] = {"Method A", "Method B", "Method AB"};
    for (int m = 0; m < 3; ++m) {
        OptM[static_cast<std::size_t>(m)] = new QRadioButton(methodNames[m]);
        OptM[static_cast<std::size_t>(m)]->setObjectName(QString("OptM(%1)").arg(m));
        methodGroup->addButton(OptM[static_cast<std::size_t>(m)], m);
        methodRow->addWidget(OptM[static_cast<std::size_t>(m)]);
    }
    top->addWidget(methods);
    cmdSave = new QPushButton("Save");
    cmdSave->setObjectName("cmdSave(1)");
    top->addWidget(cmdSave, 0, Qt::AlignTop);
    cmdhelp = new QToolButton;
    cmdhelp->setObjectName("cmdhelp");
    cmdhelp->setText("?");
    top->addWidget(cmdhelp, 0, Qt::AlignTop);
    layout->addLayout(top);

    layout->addWidget(titleBar("     Method A: Cards in Hand", "WebBar(0)"));
    GA = makeGrid("GA", CountInferenceRecord::kHandColumns, "Cards in Unbusted Hand");
    fixedItem(GA, 1, 0, "Upcard");
    for (int c = 0; c < CountInferenceRecord::kHandColumns; ++c) {
        fixedItem(GA, 1, gridColumn(c), kHandColumns[c]);
        GA->setColumnHidden(gridColumn(c), !Tables::shownColumn(Tables::kMethodATable, c));
    }
    layout->addWidget(GA);
    layout->addWidget(titleBar("     Method B: Three Card Hands", "WebBar(1)"));
    GB = makeGrid("GB", CountInferenceRecord::kDrawnCards, "Drawn Card");
    fixedItem(GB, 1, 0, "");
    for (int c = 0; c < CountInferenceRecord::kDrawnCards; ++c)
        fixedItem(GB, 1, gridColumn(c), kRowCards[c]);
    layout->addWidget(GB);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    showTables();
    fitGrid(GA);
    fitGrid(GB);
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);

    OptM[static_cast<std::size_t>(tables_.method())]->setChecked(true);
    connect(methodGroup, &QButtonGroup::idClicked, this, [this](int method) {
        tables_.chooseMethod(method);
        showTables();
    });
    for (int table : {Tables::kMethodATable, Tables::kMethodBTable})
        connect(grid(table), &QTableWidget::itemChanged, this, [this, table](QTableWidgetItem* item) {
            if (!showing_) cellEdited(table, item->row(), item->column());
        });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        tables_.save(record_);
        accept();
    });
    connect(cmdhelp, &QToolButton::clicked, this,
            [this] { ctx_.ShowMessage("The help file is not part of this build."); });
}

void frmCInf::showCell(int table, int row, int column) {
    QTableWidget* g = grid(table);
    QTableWidgetItem* item = g->item(gridRow(row), gridColumn(column));
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        item->setTextAlignment(Qt::AlignCenter);
        g->setItem(gridRow(row), gridColumn(column), item);
    }
    const Tables::Cell& cell = tables_.cell(table, row, column);
    item->setText(QString::fromStdString(cell.text));
    item->setBackground(toQColor(cell.back));
    item->setForeground(toQColor(cell.textColour));
}

void frmCInf::showTables() {
    showing_ = true;
    for (int table : {Tables::kMethodATable, Tables::kMethodBTable}) {
        for (int row = 0; row < Tables::kRows; ++row)
            for (int column = 0; column < Tables::kColumns[table]; ++column)
                showCell(table, row, column);
        QPalette palette = grid(table)->palette();
        palette.setColor(QPalette::Highlight, toQColor(tables_.selectionColour(table)));
        palette.setColor(QPalette::HighlightedText, toQColor(setup::kBlack));
        grid(table)->setPalette(palette);
    }
    const QColor threeHeader = toQColor(tables_.threeHeaderGrey() ? setup::kGrey : setup::kGreen);
    for (int row = 0; row < kHeaderRows; ++row)
        for (int column = 2; column <= 3; ++column)
            if (QTableWidgetItem* header = GA->item(row, column)) header->setForeground(threeHeader);
    showing_ = false;
}

void frmCInf::cellEdited(int table, int gridRowIndex, int gridColumnIndex) {
    const int row = gridRowIndex - kHeaderRows;
    const int column = gridColumnIndex - 1;
    if (row < 0 || column < 0) return;
    const std::string text = grid(table)->item(gridRowIndex, gridColumnIndex)->text().toStdString();
    const std::string refusal = tables_.edit(table, row, column, text);
    showing_ = true;
    showCell(table, row, column);
    showing_ = false;
    if (!refusal.empty()) ctx_.ShowMessage(refusal);
}

}  // namespace zb
