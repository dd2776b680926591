// The counting-by-inference dialog "Counting by Inference"; see frmcinf.h.
#include "app/setup/widgets/frmcinf.h"

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"

namespace zb {

namespace {

// Counting by inference is explained with the complex settings.
constexpr int kInferenceHelpTopic = 218;

using Tables = setup::CountInferenceTables;

constexpr const char* kOnlyHandHeld =
    "Counting by Inference is only valid for Face-Down, Hand-Held games. Click ? for Help.";
// Ace first, in the tables' row order. The same names caption the drawn-card columns of the second
// grid.
constexpr const char* kRowCards[Tables::kRows] = {"Ace", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
// One caption for each hand column of the record, hidden ones included. Equal captions belong to
// separate columns, so the position and not the text tells them apart.
constexpr const char* kHandColumns[CountInferenceRecord::kHandColumns] = {
    "Pat Hand", "Three", "Three", "Four", "Four", "More", "More"};
constexpr int kCellWidth = 64;  // a shown column of either grid, in pixels

// The label has no parent yet; it gets one when the dialog's layout takes it in.
QLabel* titleBar(const char* text, const char* name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The grid description measures in twips, 15 to a pixel: 64 pixels are 960 twips.
constexpr int kCellTwips = kCellWidth * 15;

// A table's grid: the heading merged over the data columns, a row of column
// captions, the row cards down the left; the data cells, typed straight into
// on a click, are filled from the tables.
grid::GridDescription tableGrid(int columns, const char* heading, int rowTwips) {
    // Two header rows and one column of row cards are added to the data, so a table of 10 rows and
    // 7 columns makes a grid of 12 by 8. gridRow() and gridColumn() rely on the same offsets.
    grid::GridDescription g(Tables::kRows + 2, columns + 1);
    g.setFixedRows(2);
    g.setFixedCols(1);
    g.setText(0, 1, heading);
    g.addSpan({0, 1, 1, columns});
    g.paint({0, 0, 1, columns}, setup::kGrey, setup::kBlack);
    for (int c = 0; c <= columns; ++c) {
        g.setColWidth(c, kCellTwips);
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    }
    for (int r = 0; r < g.rows(); ++r)
        g.setRowHeight(r, rowTwips);
    for (int r = 0; r < Tables::kRows; ++r) {
        g.setText(r + 2, 0, kRowCards[r]);
        g.paint({r + 2, 0, r + 2, 0}, setup::kGrey, setup::kBlack);
    }
    // Both corners are included: with 10 table rows the editable cells run from grid row 2 to 11
    // and from column 1 to the last. The headers and the row cards stay fixed.
    g.setEditable({2, 1, Tables::kRows + 1, columns}, true);
    return g;
}

// Sizes a grid to exactly its shown cells plus the frame on both sides. The scroll bars are
// switched off, so anything beyond this size could not be reached with them. Hidden columns add
// nothing to the width.
void fitGrid(grid::GridView* grid) {
    int width = 2 * grid->frameWidth();
    for (int c = 0; c < grid->description().cols(); ++c)
        if (!grid->isColumnHidden(c)) width += grid->columnWidth(c);
    int height = 2 * grid->frameWidth();
    for (int r = 0; r < grid->description().rows(); ++r)
        height += grid->rowHeight(r);
    grid->setFixedSize(width, height);
}

}  // namespace

// The user's edits go to tables_, which is built from the record, and record_ is written only by
// the Save button. The record is held by reference and must outlive the dialog. The grids are
// described, filled and sized before the signals and checkers are connected, so the loading itself
// never runs through the edit path.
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
    // The button ids 0, 1 and 2 are the method numbers that chooseMethod() takes and method()
    // returns.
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
    // The rows as tall as an item table's.
    const int rowTwips = grid::GridView::usualRowHeight() * 15;
    grid::GridDescription handSizes =
        tableGrid(CountInferenceRecord::kHandColumns, "Cards in Unbusted Hand", rowTwips);
    handSizes.setText(1, 0, "Upcard");
    for (int c = 0; c < CountInferenceRecord::kHandColumns; ++c) {
        handSizes.setText(1, gridColumn(c), kHandColumns[c]);
        // A column that is not shown gets width 0 instead of being left out, so a grid column is
        // always the table column plus one.
        if (!Tables::shownColumn(Tables::kMethodATable, c)) handSizes.setColWidth(gridColumn(c), 0);
    }
    grid::GridDescription drawnCards = tableGrid(CountInferenceRecord::kDrawnCards, "Drawn Card", rowTwips);
    for (int c = 0; c < CountInferenceRecord::kDrawnCards; ++c)
        drawnCards.setText(1, gridColumn(c), kRowCards[c]);
    // Pairs the address of each member with its description, so that one loop can create both
    // grids and set GA and GB. The descriptions are moved from in that loop and must not be used
    // after it.
    const std::pair<grid::GridView**, grid::GridDescription*> grids[] = {{&GA, &handSizes},
                                                                         {&GB, &drawnCards}};
    for (auto [view, description] : grids) {
        *view = new grid::GridView;
        (*view)->setObjectName(view == &GA ? "GA" : "GB");
        (*view)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        (*view)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        (*view)->setDescription(std::move(*description));
    }
    layout->addWidget(GA);
    layout->addWidget(titleBar("     Method B: Three Card Hands", "WebBar(1)"));
    layout->addWidget(GB);
    // Holds the dialog at the size its contents ask for, which follows from the fixed sizes given
    // to the grids below.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    showTables();
    fitGrid(GA);
    fitGrid(GB);
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);

    // Ticks the button of the loaded method. idClicked reports only clicks, so this does not
    // choose the method a second time. The method number is used as an index and must be 0, 1 or
    // 2.
    OptM[static_cast<std::size_t>(tables_.method())]->setChecked(true);
    // Both tables are drawn again, since the cells' colours, the selection colours and the header
    // colour are all read from tables_.
    connect(methodGroup, &QButtonGroup::idClicked, this, [this](int method) {
        tables_.chooseMethod(method);
        showTables();
    });
    // Each checker captures its table number, so one cellEdited() serves both grids.
    for (int table : {Tables::kMethodATable, Tables::kMethodBTable})
        grid(table)->setChecker([this, table](const grid::CellEntry& e) { return cellEdited(table, e); });
    // The record is written before the dialog closes, so a caller that sees the accepted result
    // finds the new values in it.
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        tables_.save(record_);
        accept();
    });
    connect(cmdhelp, &QToolButton::clicked, this,
            [this] { ctx_.ask().showHelp(kInferenceHelpTopic); });
}

// Starts from the grid's own cell and replaces only the text and the two colours, so the alignment
// and other properties set by the description are kept. row and column count within the table,
// without the headers.
void frmCInf::showCell(int table, int row, int column) {
    grid::GridView* g = grid(table);
    grid::Cell item = g->description().cell(gridRow(row), gridColumn(column));
    const Tables::Cell& cell = tables_.cell(table, row, column);
    item.text = cell.text;
    item.back = cell.back;
    item.fore = cell.textColour;
    g->setCell(gridRow(row), gridColumn(column), std::move(item));
}

// Copies the whole state of tables_ into both grids. It runs once at load and again after each
// change of method.
void frmCInf::showTables() {
    for (int table : {Tables::kMethodATable, Tables::kMethodBTable}) {
        for (int row = 0; row < Tables::kRows; ++row)
            for (int column = 0; column < Tables::kColumns[table]; ++column)
                showCell(table, row, column);
        QPalette palette = grid(table)->palette();
        // Each table has its own selection colour, so that a selected cell too can show the state
        // of its table.
        palette.setColor(QPalette::Highlight, toQColor(tables_.selectionColour(table)));
        palette.setColor(QPalette::HighlightedText, toQColor(setup::kBlack));
        grid(table)->setPalette(palette);
    }
    // Grid columns 2 and 3 are table columns 1 and 2, the two captioned "Three". Their text
    // changes colour in both header rows.
    const std::uint32_t threeHeader = tables_.threeHeaderGrey() ? setup::kGrey : setup::kGreen;
    for (int row = 0; row < kHeaderRows; ++row)
        for (int column = 2; column <= 3; ++column) {
            grid::Cell header = GA->description().cell(row, column);
            header.fore = threeHeader;
            GA->setCell(row, column, std::move(header));
        }
}

grid::EntryCheck frmCInf::cellEdited(int table, const grid::CellEntry& entry) {
    // Undoes gridRow() and gridColumn(): grid cell (5, 3) is table row 3, column 2.
    const int row = entry.row - kHeaderRows;
    const int column = entry.col - 1;
    // The tables keep what they take; the cell shows what they keep, and a
    // refusal is told at once.
    const std::string refusal = tables_.edit(table, row, column, entry.text);
    // The cell is redrawn before the message appears, so the user already sees the value that was
    // kept while reading why the entry was refused.
    showCell(table, row, column);
    if (!refusal.empty()) {
        ctx_.ask().message(refusal);
        return grid::EntryCheck::refuse("", false);
    }
    // Hands back the text the table holds, not the text typed, so that the grid and the table
    // agree even where the table stores the entry in another form.
    return grid::EntryCheck::accept(tables_.cell(table, row, column).text);
}

}  // namespace zb
