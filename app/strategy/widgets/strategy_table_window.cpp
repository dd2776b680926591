// The strategy-table window `frmtabhn` ("Strategy Tables"); see strategy_table_window.h.
#include "app/strategy/widgets/strategy_table_window.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/context/app_context.h"
#include "app/strategy/logic/count_pages.h"
#include "app/strategy/logic/numeric_text.h"
#include "app/strategy/logic/strategy_session.h"
#include "app/strategy/logic/strategy_tables_report.h"
#include "app/strategy/logic/value_grids.h"
#include "app/strategy/widgets/composition_editor.h"
#include "app/strategy/widgets/strategy_chart_writer.h"
#include "app/strategy/widgets/window_parts.h"
#include "common/grid/qt/grid_view.h"
#include "common/report/qt/report_date.h"
#include "common/report/report_kinds.h"
#include "common/services/qt/colour_scheme.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::strategy {

namespace {

namespace cc = cell_colours;

// Shows the strategy tables one at a time in the grid G1, or the page of counts and insurance, and
// in edit mode lets the user put codes into cells with a chosen pen. refresh turns the session's
// tables into view_, and drawing, pens and menus read from that. A click goes through eventFilter
// to pressCell, which colours the cell and stores the pen's code, or opens the entry box bluebox;
// commitCellEntry later reads the box into the same cell. The pen and entry cell are shared state,
// so an open box has to be committed before either changes.
QColor colourOf(std::uint32_t c) { return toQColor(c); }

// A read-only grid of the counts page.
grid::GridView* countsGrid(grid::GridDescription description, QWidget* parent) {
    setGreyed(description, true);
    auto* view = new grid::GridView(parent);
    view->setDescription(std::move(description));
    // The height follows the rows the description has now; fillCountsPage fits G10 again because
    // it can change that grid's row count.
    view->fitHeightToRows();
    return view;
}

}  // namespace

StrategyTableWindow::StrategyTableWindow(AppContext& context, StrategySession& session, StrategyTableLinks links,
                                         QWidget* parent)
    : QDialog(parent), context_(context), session_(session), links_(std::move(links)) {
    setObjectName("frmtabhn");
    setWindowTitle("Strategy Tables");
    setModal(true);
    session_.cdIndexKind = 0;
    // The mode is read once here, so changing the session's flag later does not affect an open
    // window.
    editable_ = session_.tablesEditable;
    const bool doubleExposure = session_.tables.doubleExposure;

    auto* layout = new QVBoxLayout(this);
    menus_ = new bands::BandWidgets(strategyTableBands(), *this);
    menus_->onTool([this](const bands::Tool& tool, bool) { runTool(tool); });
    menuBar = menus_->menuBar();
    layout->setMenuBar(menuBar);
    heading = new QLabel(this);
    heading->setObjectName("WebBar24");
    QFont headingFont("Verdana", 11, QFont::Bold);
    heading->setFont(headingFont);
    heading->setAutoFillBackground(true);
    heading->setMinimumHeight(26);
    layout->addWidget(heading);
    if (editable_) {
        auto* instruction = new QLabel(
            "Click on one of the colored boxes at the lower left. Then click on cells in the table to color in the "
            "table. ",
            this);  // pnlsys(1)
        instruction->setWordWrap(true);
        layout->addWidget(instruction);
    }
    vtab2 = new QTabBar(this);
    // The tabs are added before currentChanged is connected. The first tab added becomes current
    // and would otherwise overwrite the table kind the session came with.
    for (const auto& caption : tableTabs(session_.strategy.MultiParameterTables != 0))
        vtab2->addTab(QString::fromStdString(caption));
    vtab2->setVisible(!editable_);
    layout->addWidget(vtab2);

    // The table grid, headed by the dealer's cards.
    auto* tableArea = new QHBoxLayout();
    std::vector<std::string> columns;
    // Double exposure heads the columns with the totals 4 to 20 and six pairs, 17 + 6 = 23
    // columns; otherwise there are ten, 2 to 9, X and A. Other code asks tableColumns for the
    // width instead of assuming ten.
    if (doubleExposure) {
        for (int total = 4; total <= 20; ++total)
            columns.push_back(std::to_string(total));
        for (const char* pair : {"AA", "A2", "A3", "A4", "A5", "A6"})
            columns.push_back(pair);
    } else {
        columns = {"2", "3", "4", "5", "6", "7", "8", "9", "X", "A"};
    }
    grid::GridDescription table(10, static_cast<int>(columns.size()));
    table.setColHeadings(columns);
    table.setRowHeadings(std::vector<std::string>(10));
    table.setFillWidth(true);
    table.setFillHeight(true);
    for (int c = 0; c < table.cols(); ++c)
        table.setColAlignment(c, grid::Alignment::CentreCentre);
    G1 = new grid::GridView(this);
    G1->setDescription(std::move(table));
    G1->setStyleSheet("QHeaderView::section { background-color: rgb(255, 204, 0); color: rgb(1, 1, 1); }");
    G1->setSelectionMode(QAbstractItemView::NoSelection);
    // Mouse presses in an item view arrive at its viewport, so the filter has to sit there and not
    // on G1 itself.
    G1->viewport()->installEventFilter(this);
    tableArea->addWidget(G1, 3);

    // The page of counts and insurance.
    countsPage = new QWidget(this);
    auto* countsLayout = new QVBoxLayout(countsPage);
    grid::GridDescription points = valueGrid(4, 11, 2, 1);
    setTitle(points, "Card Point Values", 1, 10);
    // Column 0 is kept for the row labels and the ace is column 1, so a grid column equals the
    // index into CardValues.
    points.setText(1, 1, "A");
    for (int i = 2; i <= 10; ++i)
        points.setText(1, i, std::to_string(i));
    grid::GridDescription starting = valueGrid(3, 8);
    setTitle(starting, "Starting Count by Decks", 0, 7);
    grid::GridDescription decks = valueGrid(3, 8);
    setTitle(decks, "Insurance Decks Table", 0, 7);
    // Column d stands for d + 1 decks, so column 0 is one deck and column 7 is eight.
    for (int d = 0; d < 8; ++d) {
        starting.setText(1, d, std::to_string(d + 1));
        decks.setText(1, d, std::to_string(d + 1));
    }
    grid::GridDescription insuranceHands = valueGrid(3, 10);
    setTitle(insuranceHands, "Insurance Hands Table", 0, 9);
    const char* hands[10] = {"<13", "13", "14", "15", "16", "17", "18", "19", "20", "BJ"};
    for (int h = 0; h < 10; ++h)
        insuranceHands.setText(1, h, hands[h]);
    G10 = countsGrid(std::move(points), countsPage);
    G11 = countsGrid(std::move(starting), countsPage);
    G12 = countsGrid(std::move(decks), countsPage);
    G13 = countsGrid(std::move(insuranceHands), countsPage);
    for (grid::GridView* g : {G10, G11, G12, G13})
        countsLayout->addWidget(g);
    auto* rule = new QGroupBox("Insurance Rule", countsPage);
    auto* ruleLayout = new QHBoxLayout(rule);
    const char* rules[4] = {"Never Insure", "Red Seven Rule", "Use Insurance Decks Table", "Use Insurance Hand Table"};
    for (int i = 0; i < 4; ++i) {
        opti_[i] = new QRadioButton(rules[i], rule);
        // The buttons only display the rule. fillCountsPage enables and checks the one that
        // applies, and the others stay grey.
        opti_[i]->setEnabled(false);
        ruleLayout->addWidget(opti_[i]);
    }
    countsLayout->addWidget(rule);
    countsPage->hide();
    tableArea->addWidget(countsPage, 3);
    layout->addLayout(tableArea, 1);

    // The colour key, the special actions and the buttons.
    auto* bottom = new QHBoxLayout();
    auto* key = new QGroupBox("Color Key", this);
    auto* keyLayout = new QGridLayout(key);
    for (int i = 0; i < 4; ++i) {
        boxt[i] = new QLabel(key);
        boxt[i]->setAlignment(Qt::AlignCenter);
        boxt[i]->setAutoFillBackground(true);
        boxt[i]->setMinimumSize(110, 22);
        boxt[i]->setFrameShape(QFrame::Box);
        // A QLabel has no click signal; eventFilter catches the mouse release and picks the pen by
        // the label's index.
        boxt[i]->installEventFilter(this);
        keyLayout->addWidget(boxt[i], i / 2, i % 2);
    }
    bottom->addWidget(key);
    auto* actions = new QGroupBox("Special Actions", this);
    auto* actionsLayout = new QVBoxLayout(actions);
    List1 = new QListWidget(actions);
    List1->setStyleSheet("background-color: rgb(0, 255, 255);");
    List1->setMaximumHeight(70);
    actionsLayout->addWidget(List1);
    bottom->addWidget(actions, 1);
    auto* buttons = new QVBoxLayout();
    specialConditions = new QToolButton(this);
    specialConditions->setText("Special Conditions");
    specialConditions->setPopupMode(QToolButton::InstantPopup);
    specialConditions->setMenu(menus_->menu("Special"));
    specialConditions->setVisible(editable_);
    SSCommand1 = new QPushButton("Composition Dependent", this);
    cmdprint = new QPushButton("Print", this);
    // Printing is offered only for viewing the ten-column tables, not while editing and not for
    // double exposure.
    cmdprint->setVisible(!editable_ && !doubleExposure);
    cmdexit = new QPushButton("E&xit", this);
    for (QWidget* w : std::initializer_list<QWidget*>{specialConditions, SSCommand1, cmdprint, cmdexit}) {
        w->setMaximumWidth(190);
        buttons->addWidget(w);
    }
    bottom->addStretch();
    bottom->addLayout(buttons);
    layout->addLayout(bottom);

    // As a child of the viewport the box shares its coordinates, so openEntryBox can use the
    // cell's visualRect without converting it.
    bluebox = new QLineEdit(G1->viewport());
    bluebox->hide();
    bluebox->installEventFilter(this);
    popMenu_ = menus_->menu("PopMenu");
    resize(780, 540);
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);
    paintHeadingStrip(heading, context_.theme);

    connect(vtab2, &QTabBar::currentChanged, this, [this](int tab) {
        // The kind has to be set before refresh, which builds the view from it.
        session_.tableKind = tableKindOfTab(tab);
        refresh();
    });
    connect(SSCommand1, &QPushButton::clicked, this, [this] {
        // A value still in the entry box is stored first, so the composition editor starts from
        // tables that include it.
        commitCellEntry();
        if (links_.openCompositionEditor) {
            links_.openCompositionEditor(this);
        } else {
            CompositionEditor editor(context_, session_.strategy, session_.cdIndexKind, editable_, links_.showHelp, this);
            editor.exec();
        }
        // refresh resets the pen to the table's default; keeping a copy lets the user go on with
        // the pen chosen before the editor opened.
        const Pen kept = pen_;
        refresh();
        pen_ = kept;
    });
    connect(cmdprint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdexit, &QPushButton::clicked, this, [this] {
        // Leaving also commits, so a value typed without Enter is not lost.
        commitCellEntry();
        accept();
    });
    // Changing the index fires the tab handler and so refresh, which is why this comes after the
    // widgets exist. If the wanted tab is already current no signal comes, and the refresh below
    // does the first drawing.
    if (!editable_) vtab2->setCurrentIndex(tabOfTableKind(session_.tableKind));
    fillCountsPage();
    refresh();
}

void StrategyTableWindow::cmdPrint_Click() {
    // The six tables as the window draws them, and the counts page, taken
    // now; the preview draws them again for the printer from the same.
    commitCellEntry();
    ReportJob job;
    job.kind = report::kStrategyTablesReport;
    job.preview = true;
    // The draw function holds the finished report by value, so drawing again for the printer does
    // not depend on this window or on later edits.
    job.draw = [tables = strategyTablesReportOf(session_.tables, session_.strategy, displayInputs(), "ZbData",
                                                report::reportDateText())](report::ReportDocument& doc) {
        PrintStrategyTablesReport(doc, tables, false);
    };
    context_.reports().requestReport(this, job);
}

void StrategyTableWindow::writeCharts(bool nextCard) {
    const SettingsRecord& settings = context_.settings.Settings;
    LoaderInputs base;
    base.dataFolder = context_.folders.data;
    base.rangeHigh = settings.TableIndexHigh;
    base.rangeLow = settings.TableIndexLow;
    base.noHoleCard = settings.GetOptionFlag(OptionFlag::NoHoleCard) != 0;
    base.indexLimits = session_.indexLimits;
    base.noHoleCardRule = context_.CurSimSetup.NoHoleCardLoss;
    const std::vector<ChartJob> jobs = nextCard ? nextCardCharts() : holeCardCharts();
    const std::filesystem::path folder = context_.folders.data / kChartFolderName;
    // The wait cursor covers only the writing and is restored before the message, so the user
    // answers that with the normal pointer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ChartBatchOutcome outcome = writeChartBatch(jobs, base, folder, context_.theme.TwipsPerPixel);
    QApplication::restoreOverrideCursor();
    context_.ShowMessage(chartBatchMessage(outcome, jobs.size(), folder));
}

void StrategyTableWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (context_.assistant.AssistantCharacter) AssistantGreet(context_.assistant, 56);
}

// ---------------------------------------------------------------- drawing

void StrategyTableWindow::fillCountsPage() {
    const PlayStrategyRecord& s = session_.strategy;
    const bool redBlack = s.SeparateRedBlack != 0;
    // description gives a copy to work on, and the changes show only once it is set back. The row
    // count comes first, because the black values need row 3 to exist.
    grid::GridDescription points = G10->description();
    setValueRows(points, redBlack ? 4 : 3);
    points.setText(2, 0, redBlack ? "Red" : "");
    if (redBlack) points.setText(3, 0, "Black");
    G10->setDescription(std::move(points));
    for (int i = 1; i <= 10; ++i) {
        // Card values are stored in tenths: a stored 15 is shown as 1.5.
        G10->setText(2, i, singleText(static_cast<float>(s.CardValues[i] / 10.0)));
        if (redBlack) G10->setText(3, i, singleText(static_cast<float>(s.BlackCardValues[i] / 10.0)));
    }
    for (int h = 0; h < 10; ++h) G13->setText(2, h, std::to_string(static_cast<int>(roundHalfEven(s.InsuranceHandTable[h] / 10.0))));
    const std::int16_t rule = s.InsuranceRule;
    // The equality tests come first because the last test takes any lower rule as the decks table.
    // A rule that fits none leaves -1, and no button is checked.
    int option = -1;
    if (rule == kNeverInsureRule) option = kNeverInsure;
    else if (rule == kRedSevenInsuranceRule) option = kRedSevenRule;
    else if (rule == kInsuranceHandsRule) option = kInsuranceHandTable;
    else if (rule < kInsuranceHandsRule) option = kInsuranceDecksTable;
    if (option >= 0) {
        opti_[option]->setChecked(true);
        opti_[option]->setEnabled(true);
    }
    // With either limit value the decks row stays blank. InsuranceByDecks is read from entry 1, so
    // column 0, one deck, shows entry 1, while StartingCounts below is read from entry 0.
    if (rule != -9999 && rule < 9999)
        for (int d = 0; d < 8; ++d)
            G12->setText(2, d, std::to_string(static_cast<int>(roundHalfEven(s.InsuranceByDecks[d + 1] / 10.0))));
    // The starting counts as the strategy's base and step give them; showing
    // them leaves the strategy as it is.
    PlayStrategyRecord shown = s;
    fillStartingCounts(shown);
    for (int d = 0; d < 8; ++d) G11->setText(2, d, std::to_string(shown.StartingCounts[d]));
    // Fitted again, because the grid has four rows with separate red and black values and three
    // without.
    G10->fitHeightToRows();
}

DisplayInputs StrategyTableWindow::displayInputs() const {
    DisplayInputs in;
    in.kind = session_.tableKind;
    in.strategyName = session_.curStrategyName;
    in.editable = editable_;
    in.editedTableSet = session_.editedTableSet;
    in.lastChosenTableSet = session_.lastChosenTableSet;
    in.doubleExposure = session_.tables.doubleExposure;
    // The last column is held inside the grid: with ten columns a stored 12 becomes 9, the index
    // of the final column.
    in.lastColumn = std::min(session_.tables.lastColumn, tableColumns() - 1);
    return in;
}

void StrategyTableWindow::refresh() {
    DisplayInputs in = displayInputs();
    if (!editable_) session_.editedTableSet = 0;
    // view_ is replaced as a whole, so texts and colours changed in it since the last refresh are
    // worked out anew from the stored codes.
    view_ = refreshTable(session_.tables, session_.strategy, in);
    // The kind goes back into the session because the composition editor is opened with it.
    session_.cdIndexKind = view_.cdIndexKind;
    SSCommand1->setVisible(view_.compositionButton);
    heading->setText(QString::fromStdString(view_.heading));

    const bool countsShown = session_.tableKind == kInsuranceCountsKind;
    countsPage->setVisible(countsShown);
    G1->setVisible(!countsShown);
    // The parent is the group box, so its frame and title disappear together with the list; the
    // colour key below is handled the same way.
    List1->parentWidget()->setVisible(!countsShown);
    boxt[0]->parentWidget()->setVisible(!countsShown && view_.colourKey);
    if (!countsShown) {
        grid::GridDescription table = G1->description();
        table.setRowHeadings({view_.rowLabels.begin(), view_.rowLabels.end()});
        G1->setDescription(std::move(table));
        for (int h = 0; h < 10; ++h)
            for (int c = 0; c < tableColumns(); ++c)
                drawCell(h, c);
        List1->clear();
        for (const auto& entry : view_.specialActions) List1->addItem(QString::fromStdString(entry));
        const std::string captions[4] = {view_.actionPen, view_.otherPen, view_.valuePen, view_.fourthPen};
        // Green, red and cyan carry black text. The fourth box is blue when its pen has a name and
        // black when it has none, and both take white text.
        const std::uint32_t colours[4] = {cc::kGreen, cc::kRed, cc::kCyan,
                                          view_.fourthPen.empty() ? cc::kBlack : cc::kBlue};
        for (int i = 0; i < 4; ++i) {
            boxt[i]->setText(QString::fromStdString(captions[i]));
            QPalette p = boxt[i]->palette();
            p.setColor(QPalette::Window, colourOf(colours[i]));
            p.setColor(QPalette::WindowText, colours[i] == cc::kBlue || colours[i] == cc::kBlack ? Qt::white : Qt::black);
            boxt[i]->setPalette(p);
        }
        boxt[3]->setVisible(view_.fourthPenShown);
    }
    // The pen after a table is shown.
    pen_ = defaultPen(session_.tableKind, session_.strategy.MultiParameterTables != 0);
    // The pop-up menu offers the table's pens.
    const std::string pens[4] = {view_.actionPen, view_.otherPen, view_.valuePen, view_.fourthPen};
    // A pen without a name in this table is hidden from the pop-up menu, so only pens the table
    // has can be picked there.
    for (int pen = 0; pen < 4; ++pen) {
        const std::string name = "Pen" + std::to_string(pen);
        menus_->setCaption(name, pens[pen]);
        menus_->setVisible(name, !pens[pen].empty());
    }
    menus_->setVisible("Remove Entry", view_.removeEntryTool);
    // The tool's name is "Special" followed by its number, the same number chooseTool compares its
    // toolId with.
    menus_->setEnabled("Special" + std::to_string(kRunningCountTool), view_.runningCountTool);
    menus_->setEnabled("Special" + std::to_string(kSuitedSplitTool), view_.suitedSplitTool);
}

void StrategyTableWindow::runTool(const bands::Tool& tool) {
    switch (tool.commandAs<TableTool>()) {
        case TableTool::SpecialPlay:
            // The tag goes along as the tool id, and chooseTool takes ids from 1000 up as special
            // plays. The pens and Remove Entry pass 0 and are told apart by caption alone.
            chooseTool(tool.caption, tool.tag);
            return;
        case TableTool::Pen: {
            const std::string pens[4] = {view_.actionPen, view_.otherPen, view_.valuePen, view_.fourthPen};
            // The tag is clamped so that it cannot index outside the four names: a tag of 5 would
            // give the fourth pen.
            chooseTool(pens[std::clamp(tool.tag, 0, 3)], 0);
            return;
        }
        case TableTool::RemoveEntry:
            chooseTool("Remove Entry", 0);
            return;
        case TableTool::NextCardCharts:
            writeCharts(true);
            return;
        case TableTool::HoleCardChart:
            writeCharts(false);
            return;
    }
}

int StrategyTableWindow::tableColumns() const {
    return G1->description().cols();
}

void StrategyTableWindow::drawCell(int hand, int column) {
    grid::Cell item = G1->description().cell(hand, column);
    // Without cells, or in a column beyond those of the view, the cell is drawn blank and grey,
    // the colour that marks a cell as not editable.
    if (view_.cells.empty() || column >= static_cast<int>(view_.cells[0].size())) {
        item.text.clear();
        item.back = cc::kGrey;
    } else {
        const ShownCell& cell = view_.cells[static_cast<std::size_t>(hand)][static_cast<std::size_t>(column)];
        item.text = cell.text;
        item.back = cell.back;
        item.fore = cell.fore;
    }
    G1->setCell(hand, column, std::move(item));
}

// ---------------------------------------------------------------- editing

void StrategyTableWindow::storeCode(int hand, int column, std::int16_t code, const std::string& text) {
    // The code goes into the session's table first, because listSpecialActions works out the list
    // from there; the copy in view_ has to agree with it.
    session_.tables.cell(session_.tableKind, hand, column) = code;
    ShownCell& cell = view_.cells[static_cast<std::size_t>(hand)][static_cast<std::size_t>(column)];
    cell.code = code;
    cell.text = text;
    listSpecialActions();
}

void StrategyTableWindow::listSpecialActions() {
    // Special plays are listed once and shown by their short names.
    TableView fresh = refreshTable(session_.tables, session_.strategy, displayInputs());
    // Only the list and the texts are taken from the fresh view. view_ stays, so the colours
    // painted since the last refresh and the chosen pen survive an edit.
    List1->clear();
    for (const auto& entry : fresh.specialActions) List1->addItem(QString::fromStdString(entry));
    for (std::size_t h = 0; h < view_.cells.size(); ++h)
        for (std::size_t c = 0; c < view_.cells[h].size(); ++c) {
            const int code = view_.cells[h][c].code;
            // A listed special play takes its short name from the fresh view; the other cells keep
            // the text they already have, such as a typed value.
            if (listedSpecialPlay(code)) view_.cells[h][c].text = fresh.cells[h][c].text;
            G1->setText(static_cast<int>(h), static_cast<int>(c), view_.cells[h][c].text);
        }
}

void StrategyTableWindow::pressCell(int gridRow, int gridColumn) {
    if (!editable_) {
        context_.ShowMessage(kViewOnlyMessage);
        return;
    }
    // Row and column count from 1 here, with 0 for the headings: row 1, column 1 is hand 0, column
    // 0 of the tables.
    if (gridRow < 1 || gridColumn < 1 || gridRow > 10 || gridColumn > tableColumns()) return;
    // The open entry belongs to the old entryHand_ and entryColumn_, so it must be stored before
    // they move to the new cell.
    commitCellEntry();
    const int hand = gridRow - 1, column = gridColumn - 1;
    entryHand_ = hand;
    entryColumn_ = column;
    // A grey cell takes no entry, and neither does a table without cells.
    if (view_.cells.empty() || view_.cells[hand][column].back == cc::kGrey) return;
    // Read before the new code is written below, so that commitCellEntry can put it back when an
    // entry is refused.
    savedSplitCell_ = session_.tables.cell(kSplitKind, hand, column);
    grid::Cell item = G1->description().cell(hand, column);
    item.back = pen_.colour;
    item.fore = pen_.whiteText ? grid::colours::kWhite : grid::colours::kBlack;
    G1->setCell(hand, column, item);
    view_.cells[hand][column].back = pen_.colour;
    std::int16_t code = pen_.code;
    // A typing pen has no finished code yet: the cell holds 0 while the box is open, and
    // commitCellEntry replaces that with the typed value.
    if (pen_.typing()) {
        openEntryBox(gridRow, gridColumn);
        code = 0;
    }
    storeCode(hand, column, code, "");
    G1->setText(hand, column, "");
}

void StrategyTableWindow::openEntryBox(int gridRow, int gridColumn) {
    const QRect rect = G1->visualRect(G1->model()->index(gridRow - 1, gridColumn - 1));
    // One pixel is left free on each side, so the cell's border stays visible around the box.
    bluebox->setGeometry(rect.adjusted(1, 1, -1, -1));
    QPalette p = bluebox->palette();
    p.setColor(QPalette::Base, colourOf(pen_.colour));
    p.setColor(QPalette::Text, pen_.whiteText ? Qt::white : Qt::black);
    bluebox->setPalette(p);
    bluebox->clear();
    bluebox->show();
    bluebox->setFocus();
}

void StrategyTableWindow::commitCellEntry() {
    // A hidden box means nothing is waiting, so callers may commit at any time. A lone "*" is not
    // committed either, and the box stays open with it.
    if (bluebox->isHidden() || bluebox->text() == "*") return;
    const std::string typed = bluebox->text().toStdString();
    // Hiding takes the focus away, and the FocusOut calls this method again; the hidden test above
    // ends that second call. The text is read first for this reason.
    bluebox->hide();
    if (entryHand_ < 0) return;
    EntryResult r = commitEntry(typed, session_.tableKind, session_.editedTableSet, pen_.code);
    if (r.refused) {
        // A box with an OK button under the window's caption.
        context_.ask().showNotice({"", r.message, BoxIcon::Warning});
        session_.tables.cell(kSplitKind, entryHand_, entryColumn_) = savedSplitCell_;
        ShownCell back = showCell(savedSplitCell_, kSplitKind, session_.editedTableSet > 3);
        // drawCell takes text and colours from view_, so the restored cell has to be there before
        // it is drawn.
        view_.cells[entryHand_][entryColumn_] = back;
        drawCell(entryHand_, entryColumn_);
        bluebox->clear();
        return;
    }
    storeCode(entryHand_, entryColumn_, r.code, r.text);
    // The text is read back from view_ and not from r.text, because storeCode may have replaced it
    // with a special play's short name.
    G1->setText(entryHand_, entryColumn_, view_.cells[entryHand_][entryColumn_].text);
    bluebox->clear();
}

void StrategyTableWindow::choosePanel(int panel) {
    // The commit comes before the pen changes, since commitEntry is given pen_.code and the typed
    // value belongs to the old pen.
    commitCellEntry();
    // Translates the label's position to the number panelPen expects: the first label is 4, the
    // fourth is 0.
    static constexpr int kPanelOf[4] = {4, 5, 6, 0};
    pen_ = panelPen(session_.tableKind, kPanelOf[panel]);
}

void StrategyTableWindow::chooseTool(const std::string& caption, int toolId) {
    if (!editable_) {
        context_.ShowMessage(kViewOnlyMessage);
        return;
    }
    pen_ = toolPen(session_.tableKind, caption);
    // With no cell chosen yet the pen is only loaded, and the next click on a cell uses it.
    if (entryHand_ < 0) return;
    if (trimBlanks(caption) == specialPlayText(kRunningCountTool)) {
        pen_.colour = cc::kYellow;
        // The running-count tool changes the value already in the cell: its code is worked out
        // from the text shown. It does not go through pressCell, which would blank that text.
        const std::string shown = view_.cells[entryHand_][entryColumn_].text;
        pen_.code = runningCountCode(shown);
        grid::Cell item = G1->description().cell(entryHand_, entryColumn_);
        item.back = cc::kYellow;
        G1->setCell(entryHand_, entryColumn_, std::move(item));
        view_.cells[entryHand_][entryColumn_].back = cc::kYellow;
        storeCode(entryHand_, entryColumn_, pen_.code, shown);
        return;
    }
    // pressCell counts from 1, so the stored cell is moved up by one each way.
    pressCell(entryHand_ + 1, entryColumn_ + 1);
    if (toolId >= 1000 && toolId != kRunningCountTool) {
        // A special play has a fixed code and needs no typing. The box is hidden before that code
        // is stored, so a later commit finds nothing to write over it.
        bluebox->hide();
        const std::int16_t code = specialPlayCode(toolId);
        storeCode(entryHand_, entryColumn_, code, std::to_string(code));
        listSpecialActions();
    }
}

bool StrategyTableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == G1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex item = G1->indexAt(mouse->position().toPoint());
        // A press beside the cells is not consumed and goes on to the grid as usual.
        if (!item.isValid()) return false;
        if (!editable_) {
            context_.ShowMessage(kViewOnlyMessage);
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            // The right button only moves the entry cell and opens the menu; the tool picked there
            // reaches this cell through chooseTool. The old entry is committed first, while it
            // still points to its own cell.
            commitCellEntry();
            entryHand_ = item.row();
            entryColumn_ = item.column();
            popMenu_->popup(mouse->globalPosition().toPoint());
            return true;
        }
        pressCell(item.row() + 1, item.column() + 1);
        return true;
    }
    for (int i = 0; i < 4; ++i)
        if (watched == boxt[i] && event->type() == QEvent::MouseButtonRelease) {
            choosePanel(i);
            return true;
        }
    if (watched == bluebox) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                commitCellEntry();
                // Enter is consumed here, so it does not go on to the dialog, which would click
                // its default button.
                return true;
            }
            if (key->key() == Qt::Key_Right) {
                commitCellEntry();
                // The search starts from the cell just committed. In a ten-column table, hand 0,
                // column 9 goes on to hand 1, column 0; after the last hand it stops and no cell
                // is pressed.
                int hand = entryHand_, column = entryColumn_;
                // The next cell that is not grey, row by row.
                do {
                    if (++column >= tableColumns()) {
                        column = 0;
                        ++hand;
                    }
                } while (hand < 10 && view_.cells[hand][column].back == cc::kGrey);
                if (hand < 10) pressCell(hand + 1, column + 1);
                return true;
            }
        }
        // The event is not consumed, so the line edit still does its own focus handling after the
        // commit.
        if (event->type() == QEvent::FocusOut) commitCellEntry();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zb::strategy
