// The viewer's widget area (viewer_widget_area.h).
#include "app/quillam/widgets/viewer_widget_area.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/quillam/viewer/widget_charts.h"
#include "app/quillam/viewer/widget_tables.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/chart/qt/chart_view.h"
#include "common/grid/qt/grid_view.h"

namespace zb::quillam {

namespace {

QString areaText(const std::string& text) {
    return QString::fromStdString(text);
}

// Size of an ordinary panel. The big chart covers two by two cells, so its box is twice this plus
// the 4 of grid spacing that the cells would have between them: 504 by 384.
constexpr int kPanelWidth = 250;
constexpr int kPanelHeight = 190;
// Slot positions in twips become cells of the area's grid.
constexpr int kLeftmostSlot = 6450;
// Distance from one slot to the next. applyLayout() adds half a step before dividing, so a
// position slightly off a slot still goes to the nearest cell.
constexpr int kSlotStepAcross = 2715;
constexpr int kSlotStepDown = 2040;
// The chart buttons the big-chart entries zoom to.
constexpr int kZoomButtons[8] = {9, 8, 7, 4, 2, 1, 6, 10};

// The panels' tables are read, never picked or edited: each description
// shown leaves them without a selection.
void showTable(grid::GridView* view, grid::GridDescription table) {
    view->setDescription(std::move(table));
    view->setSelectionMode(QAbstractItemView::NoSelection);
}

}  // namespace

// Builds all eight panels once, hidden and outside the grid; applyLayout() later places the chosen
// ones and showContents() fills them. The state, controller and widgets are held by reference and
// must outlive the area.
ViewerWidgetArea::ViewerWidgetArea(ViewerState& state, ViewerController& controller, ViewerWidgets& widgets,
                                   QWidget* parent)
    : QWidget(parent), s_(state), controller_(controller), widgets_(widgets) {
    setObjectName("WidgetArea");
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(4);
    pnlNoWids_ = new QLabel(kNoWidgetsCaption, this);
    pnlNoWids_->setObjectName("pnlNoWids");
    pnlNoWids_->setWordWrap(true);
    pnlNoWids_->setAlignment(Qt::AlignCenter);
    // Widget numbers run from 1, while panels_ and the object names run from 0: widget 1 is
    // "Widget0" in panels_[0]. panel(n) does the same subtraction.
    for (int n = 1; n <= kWidgetPanels; ++n) {
        auto* box = new QGroupBox(kWidgetCaptions[n - 1], this);
        box->setObjectName(QString("Widget%1").arg(n - 1));
        const bool big = n == kWidgetBigChart;
        box->setFixedSize(big ? 2 * kPanelWidth + 4 : kPanelWidth, big ? 2 * kPanelHeight + 4 : kPanelHeight);
        box->hide();
        panels_[static_cast<std::size_t>(n - 1)] = box;
    }
    // These come after the loop because panel() hands out the boxes it stored. All eight must run,
    // whichever widgets are chosen, since showContents() writes to the controls of hidden panels
    // too.
    buildExpected(panel(kWidgetExpected));
    buildGoals(panel(kWidgetGoals));
    buildActual(panel(kWidgetActual));
    buildCurve(panel(kWidgetResultsChart));
    buildRisk(panel(kWidgetRisk));
    buildPenetrationTable(panel(kWidgetPenetration));
    buildHours(panel(kWidgetHoursToWin));
    buildBigChart(panel(kWidgetBigChart));
}

grid::GridView* ViewerWidgetArea::table(const char* name, QWidget* parent) {
    auto* view = new grid::GridView(parent);
    view->setObjectName(name);
    view->horizontalHeader()->setFixedHeight(20);
    // A click on a table leaves the focus in the input box being typed in, and showContents()
    // depends on that focus to decide which boxes it may rewrite.
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

void ViewerWidgetArea::buildExpected(QGroupBox* box) {
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel(" Win:"), 0, 0);
    expectedWin_ = new QLabel(box);
    expectedWin_->setObjectName("WidR3");
    g->addWidget(expectedWin_, 0, 1);
    g->addWidget(new QLabel("Prob."), 1, 0);
    g->addWidget(new QLabel("Results"), 1, 1);
    for (std::size_t i = 0; i < 3; ++i) {
        WidP_[i] = new QComboBox(box);
        WidP_[i]->setObjectName(QString("WidP%1").arg(i));
        for (const char* level : kConfidenceLevels) WidP_[i]->addItem(level);
        // Connected after the levels are added: the first item added to an empty combo box makes
        // it current and emits this signal, which would call the controller during construction.
        // The signal also fires when showContents() sets the index, hence the test of showing_.
        connect(WidP_[i], &QComboBox::currentIndexChanged, this, [this, i](int index) {
            if (showing_) return;
            s_.WidP[i].index = index;
            controller_.WidP_Click();
            afterInput();
        });
        ranges_[i] = new QLabel(box);
        ranges_[i]->setObjectName(QString("WidG0_%1").arg(i + 1));
        g->addWidget(WidP_[i], static_cast<int>(i) + 2, 0);
        g->addWidget(ranges_[i], static_cast<int>(i) + 2, 1);
    }
    g->setColumnStretch(1, 1);
}

void ViewerWidgetArea::buildGoals(QGroupBox* box) {
    auto* v = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Goal to Win:"));
    txtGoal_[0] = new QLineEdit(box);
    txtGoal_[0]->setObjectName("txtGoal0");
    row->addWidget(txtGoal_[0]);
    v->addLayout(row);
    WidG1_ = table("WidG1", box);
    showTable(WidG1_, goalsTable({}));
    v->addWidget(WidG1_);
    // textEdited fires for typing but not for setText(), so this handler needs no showing_ test.
    // The text goes into the state first because the controller call passes only the box's number,
    // not the text.
    connect(txtGoal_[0], &QLineEdit::textEdited, this, [this](const QString& text) {
        s_.txtGoal[0] = text.toStdString();
        controller_.txtGoal_KeyUp(0);
        afterInput();
    });
}

void ViewerWidgetArea::buildActual(QGroupBox* box) {
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel("Actual Result:"), 0, 0);
    txtResult_ = new QLineEdit(box);
    txtResult_->setObjectName("txtResult");
    g->addWidget(txtResult_, 0, 1);
    g->addWidget(new QLabel("Expected:"), 1, 0);
    actualExpected_ = new QLabel(box);
    actualExpected_->setObjectName("WidR5");
    g->addWidget(actualExpected_, 1, 1);
    g->addWidget(new QLabel("Standard Dev:"), 2, 0);
    actualZ_ = new QLabel(box);
    actualZ_->setObjectName("WidR6");
    g->addWidget(actualZ_, 2, 1);
    // The caption starts with this text and keeps it until a refresh brings a caption that is not
    // empty.
    actualCaption_ = new QLabel(kResultOrBetter, box);
    actualCaption_->setObjectName("Panel3D5_17");
    actualCaption_->setWordWrap(true);
    g->addWidget(actualCaption_, 3, 0, 1, 2);
    actualProbability_ = new QLabel(box);
    actualProbability_->setObjectName("WidR7");
    actualProbability_->setAlignment(Qt::AlignCenter);
    QFont bold = actualProbability_->font();
    bold.setBold(true);
    actualProbability_->setFont(bold);
    g->addWidget(actualProbability_, 4, 0, 1, 2);
    connect(txtResult_, &QLineEdit::textEdited, this, [this](const QString& text) {
        s_.txtResult = text.toStdString();
        controller_.txtResult_Change();
        afterInput();
    });
}

void ViewerWidgetArea::buildCurve(QGroupBox* box) {
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(2, 2, 2, 2);
    // The chart has no description yet; showContents() gives it one once its panel is shown. The
    // labels at its ends are fixed text and do not follow the curve.
    curve_ = new chart::ChartView(box);
    curve_->setObjectName("VTC3");
    v->addWidget(curve_, 1);
    auto* ends = new QHBoxLayout;
    ends->addWidget(new QLabel("-3SD"));
    ends->addStretch(1);
    ends->addWidget(new QLabel("+3SD"));
    v->addLayout(ends);
}

void ViewerWidgetArea::buildRisk(QGroupBox* box) {
    auto* v = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Goal to Win:"));
    txtGoal_[1] = new QLineEdit(box);
    txtGoal_[1]->setObjectName("txtGoal1");
    row->addWidget(txtGoal_[1]);
    v->addLayout(row);
    WidG2_ = table("WidG2", box);
    showTable(WidG2_, riskTable({}));
    v->addWidget(WidG2_);
    // The second goal box has its own state entry, txtGoal[1], and passes 1 to the controller.
    // Otherwise it works as the box in buildGoals().
    connect(txtGoal_[1], &QLineEdit::textEdited, this, [this](const QString& text) {
        s_.txtGoal[1] = text.toStdString();
        controller_.txtGoal_KeyUp(1);
        afterInput();
    });
}

void ViewerWidgetArea::buildPenetrationTable(QGroupBox* box) {
    auto* v = new QVBoxLayout(box);
    WidG6_ = table("WidG6", box);
    showTable(WidG6_, penetrationPointsTable({}));
    v->addWidget(WidG6_);
}

void ViewerWidgetArea::buildHours(QGroupBox* box) {
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel("Hours/Day"), 0, 0);
    hoursPerDay_ = new TypedSpinBox(box);
    hoursPerDay_->setObjectName("XP20");
    g->addWidget(hoursPerDay_, 0, 1);
    g->addWidget(new QLabel("Expenses/Day"), 1, 0);
    txtExp_ = new QLineEdit(box);
    txtExp_->setObjectName("txtExp");
    g->addWidget(txtExp_, 1, 1);
    WidG7_ = table("WidG7", box);
    showTable(WidG7_, hoursTable({}));
    g->addWidget(WidG7_, 2, 0, 1, 2);
    // Unlike textEdited, valueChanged also fires when showContents() sets the range or the value.
    // Without the showing_ test, displaying the state would be sent back to the controller as
    // input.
    connect(hoursPerDay_, &QSpinBox::valueChanged, this, [this](int value) {
        if (showing_) return;
        controller_.setXP(kHoursPerDay, value);
        afterInput();
    });
    connect(txtExp_, &QLineEdit::textEdited, this, [this](const QString& text) {
        s_.txtExp = text.toStdString();
        controller_.txtExp_Change();
        afterInput();
    });
}

void ViewerWidgetArea::buildBigChart(QGroupBox* box) {
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(2, 2, 2, 2);
    auto* row = new QHBoxLayout;
    cmbBigChart_ = new QComboBox(box);
    cmbBigChart_->setObjectName("cmbBigChart");
    for (const char* entry : kBigCharts) cmbBigChart_->addItem(entry);
    row->addWidget(cmbBigChart_, 1);
    auto* zoom = new QPushButton("Zoom", box);
    zoom->setObjectName("cmdZoom");
    zoom->setAutoDefault(false);  // Enter in the viewer's boxes never zooms
    row->addWidget(zoom);
    v->addLayout(row);
    bigChart_ = new chart::ChartView(box);
    bigChart_->setObjectName("VTC4");
    v->addWidget(bigChart_, 1);
    // Choosing a chart goes straight to the widgets and not through the controller. The index must
    // be in the state before the call, which takes no argument.
    connect(cmbBigChart_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (showing_) return;
        s_.cmbBigChart.index = index;
        widgets_.cmbBigChart_Click();
        showContents();
    });
    connect(zoom, &QPushButton::clicked, this, [this] {
        // The entry comes from the state, not from the combo box. Clamping keeps the table lookup
        // in range: with nothing chosen (-1) entry 0 gives button 9, and entry 3 gives button 4.
        const int entry = std::clamp(s_.cmbBigChart.index, 0, 7);
        // onZoom is set by the owner; while it is empty the button does nothing.
        if (onZoom) onZoom(kZoomButtons[entry]);
    });
}

// Last step of the input handlers that go through the controller: the state is written, the
// controller is called, then the new figures are shown.
void ViewerWidgetArea::afterInput() {
    showContents();
}

// Can be called again whenever the layout changes. It only places the boxes; their contents, and
// their final visibility, come from showContents().
void ViewerWidgetArea::applyLayout() {
    const WidgetLayout& l = widgets_.layout();
    // Every box is taken out and hidden first, so one that moved does not keep its old cell and
    // one no longer chosen disappears. removeWidget() does not delete the box, which stays a child
    // of the area.
    for (QGroupBox* box : panels_) {
        grid_->removeWidget(box);
        box->hide();
    }
    grid_->removeWidget(pnlNoWids_);
    // The rows are measured from the layout's own offset, so a layout that starts lower still
    // begins at row 0.
    const int topRow = l.offset + 30;
    for (int n = 1; n <= kWidgetPanels; ++n) {
        const auto& at = l.panels[static_cast<std::size_t>(n - 1)];
        // A widget without a position is not chosen; its box stays hidden and outside the grid.
        if (!at) continue;
        // Rounds to the nearest column. A left of 9165 is 2715 past the first slot: (2715 + 1357)
        // / 2715 gives column 1, and so does 9100.
        const int col = (at->left - kLeftmostSlot + kSlotStepAcross / 2) / kSlotStepAcross;
        // The same rounding downwards: with an offset of 0 topRow is 30, so a top of 2070 gives
        // (2040 + 1020) / 2040, row 1.
        const int row = (at->top - topRow + kSlotStepDown / 2) / kSlotStepDown;
        const int span = n == kWidgetBigChart ? 2 : 1;
        QGroupBox* box = panel(n);
        grid_->addWidget(box, row, col, span, span, Qt::AlignLeft | Qt::AlignTop);
        box->show();
    }
    if (l.noWidgetsPanel) grid_->addWidget(pnlNoWids_, 0, 0, 4, 3);
    pnlNoWids_->setVisible(l.noWidgetsPanel);
    for (int r = 0; r < 4; ++r) grid_->setRowStretch(r, 0);
    // Row 4 and column 3 take the spare space, so the fixed-size panels stay packed at the top
    // left instead of drifting apart when the area grows.
    grid_->setRowStretch(4, 1);
    grid_->setColumnStretch(3, 1);
}

// Writes the whole state and all figures to the controls, whatever changed. It computes nothing,
// so the widgets must be refreshed before it is called.
void ViewerWidgetArea::showContents() {
    if (showing_) return;
    // Setting the combo boxes and the spin box below emits their change signals at once. This flag
    // makes those handlers return, and also stops a nested call of this method.
    showing_ = true;
    const WidgetContents& w = widgets_.contents();
    for (int n = 1; n <= kWidgetPanels; ++n) panel(n)->setVisible(widgets_.panelShown(n));
    // Inputs.
    for (std::size_t i = 0; i < 3; ++i) WidP_[i]->setCurrentIndex(s_.WidP[i].index);
    // A box with the focus is left alone, because setText() would move the cursor to the end while
    // the user types. The other goal box is still brought up to date.
    for (std::size_t i = 0; i < 2; ++i)
        if (!txtGoal_[i]->hasFocus()) txtGoal_[i]->setText(areaText(s_.txtGoal[i]));
    if (!txtResult_->hasFocus()) txtResult_->setText(areaText(s_.txtResult));
    if (!txtExp_->hasFocus()) txtExp_->setText(areaText(s_.txtExp));
    const SpinnerControl& perDay = s_.lib.XP[kHoursPerDay];
    // The range goes first, because setValue() limits the value to the range in force at that
    // moment.
    hoursPerDay_->setRange(static_cast<int>(perDay.minimum), static_cast<int>(perDay.maximum));
    hoursPerDay_->setValue(static_cast<int>(perDay.value));
    cmbBigChart_->setCurrentIndex(s_.cmbBigChart.index);
    // Figures.
    expectedWin_->setText(areaText(w.expected.win));
    for (std::size_t i = 0; i < 3; ++i) ranges_[i]->setText(areaText(w.expected.ranges[i]));
    showTable(WidG1_, goalsTable(w.goals));
    showTable(WidG2_, riskTable(w.risk));
    actualExpected_->setText(areaText(w.actual.expected));
    actualZ_->setText(areaText(w.actual.deviations));
    if (!w.actual.caption.empty()) actualCaption_->setText(areaText(w.actual.caption));
    actualProbability_->setText(areaText(w.actual.probability));
    // isHidden() asks whether the panel itself was hidden. isVisible() would also be false while
    // the window is not yet open, and the first contents would then miss their chart.
    if (!panel(kWidgetResultsChart)->isHidden()) {
        // Without a curve an empty description clears the chart, so an earlier curve does not
        // remain.
        if (w.curve)
            curve_->setDescription(resultsCurveChart(*w.curve));
        else
            curve_->setDescription({});
    }
    showTable(WidG7_, hoursTable(w.hours));
    // The table can be hidden while its panel stays shown.
    WidG6_->setVisible(w.table.visible);
    showTable(WidG6_, penetrationPointsTable(w.table));
    // Until a chart has been built, the view keeps what it had.
    if (!panel(kWidgetBigChart)->isHidden() && w.chart.built)
        bigChart_->setDescription(penetrationChartDescription(w.chart));
    showing_ = false;
}

}  // namespace zb::quillam
