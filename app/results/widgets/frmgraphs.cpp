// The graphs window; see frmgraphs.h.
#include "app/results/widgets/frmgraphs.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/context/app_context.h"
#include "app/results/logic/graph_menu.h"
#include "app/results/logic/graph_print.h"
#include "common/chart/qt/chart_3d.h"
#include "common/chart/qt/chart_painter.h"
#include "common/chart/qt/chart_view.h"
#include "common/chart/qt/title_box.h"
#include "common/report/report_kinds.h"
#include "common/services/qt/colour_scheme.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::results {

namespace {

// Turns a run's results into one chart, on screen or in the print preview. Tool clicks arrive in
// toolClick and seat texts in seatChosen; those that affect the picture change a piece of state
// and end in RedrawGraph. RedrawGraph gathers the chart name, seat and options into one request,
// keeps the resulting description in chart_ and lets showThreeD pick the flat or the 3-D page.
// Printing starts from the same chart_. Smoothing, the tool bar choice and the resize guard live
// in the context, and the flat look in the settings, so they outlast the window.
constexpr int kGraphsHelpContext = 2400;
constexpr int kWideWindow = 810;        // pixels: wider windows get the larger fonts

// Keeps the stored count within 1 to kSeatCount, so a record holding 0 players still gives one
// seat to chart.
int playersOf(const SimSetupRecord& sim) {
    return std::clamp<int>(sim.PlayersChar, 1, kSeatCount);
}

}  // namespace

frmgraphs::frmgraphs(AppContext& context, int shownSeat, bool multiHandTotals, QWidget* parent)
    : frmgraphs(context, shownSeat, multiHandTotals, context.Results,
                SetupPair{context.CurSimSetup, context.CurSeatSetup}, parent) {}

// run_ and setup_ are copies, and the class declares them ahead of seats_, so both are complete
// when seats_ is built from them. That order of declaration has to stay. The all-seats view is no
// seat index, so seats_ starts on seat 0 and the body selects the view afterwards.
frmgraphs::frmgraphs(AppContext& context, int shownSeat, bool multiHandTotals, const ResultsBlock& shown,
                     const SetupPair& setup, QWidget* parent)
    : QDialog(parent),
      ctx_(context),
      run_(shown),
      setup_(setup),
      seats_(run_, playersOf(setup_.sim), setup_.seat.SeatHands, setup_.sim.SeatUnitSize,
             shownSeat == kAllSeatsView ? 0 : shownSeat) {
    setObjectName("frmgraphs");
    setWindowTitle("Orvanta - ZbData Charts");
    setModal(true);
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);

    bands_ = new bands::BandWidgets(graphWindowBands(), *this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (bands_->menuBar()) layout->setMenuBar(bands_->menuBar());
    if (QToolBar* bar = bands_->bar("GBar")) layout->addWidget(bar);
    plot_ = new QStackedWidget(this);
    VTC = new chart::ChartView(plot_);
    VTC->setObjectName("VTC");
    VTC->setRenderHint(QPainter::Antialiasing);
    plot_->addWidget(VTC);
    page3D_ = new chart::ThreeDPage(plot_);
    plot_->addWidget(page3D_);
    layout->addWidget(plot_, 1);
    PnlCover = new QPushButton(this);
    PnlCover->setObjectName("PnlCover");
    PnlCover->hide();

    bands_->onTool([this](const bands::Tool& tool, bool) { toolClick(tool.name); });
    bands_->onText([this](const bands::Tool&, const std::string& text) { seatChosen(text); });

    // The seat lists: 1..N, enabled for the simulators that keep several seats.
    const int simulator = setup_.sim.SimulatorType;
    const bool severalSeats = simulator == 1 || simulator == 4;
    // They open on the seat the window was given, which its charts draw.
    if (shownSeat == kAllSeatsView)
        seats_.SelectSeat(kAllSeatsView);
    else if (multiHandTotals)
        seats_.SelectSeat(kMultiHandView);
    // CurPlayer counts from 0 and the lists from 1: seat index 2 is shown as "3".
    showSeatLists(shownSeat == kAllSeatsView ? "All" : std::to_string(seats_.CurPlayer() + 1));
    bands_->setChecked("Sum Multi-Hand Players", seats_.multiHandTotalsOn());
    for (const char* list : {"Seat/Player", "Seat/Playerx"})
        if (QComboBox* box = bands_->dropDown(list)) box->setEnabled(severalSeats);

    // The ticks, each from its flag.
    markShownChart();
    bands_->setChecked("Backdrop", backdrop_);
    bands_->setChecked("Three-D", !flat());
    bands_->setChecked("Smoothing", ctx_.resultsView.ChartSmoothing);
    bands_->setChecked("Show Tool Bar", ctx_.resultsView.GraphToolBarShown);
    bands_->setBandVisible("GBar", ctx_.resultsView.GraphToolBarShown);
    if (bands_->menuBar()) bands_->menuBar()->setVisible(!ctx_.resultsView.GraphToolBarShown);
    // Nothing above draws a chart. Qt delivers a resize event when the dialog is first shown, and
    // resizeEvent draws the first one.
    resize(1280, 800);
}

frmgraphs::~frmgraphs() = default;

// Any nonzero DefaultChartType means flat and 0 means three dimensions, which is why the "Three-D"
// tick is set from the negation.
bool frmgraphs::flat() const {
    return ctx_.settings.Settings.DefaultChartType != 0;
}

std::string frmgraphs::seatText() const {
    if (QComboBox* box = bands_->dropDown("Seat/Playerx")) return box->currentText().toStdString();
    return "1";
}

void frmgraphs::showSeatLists(const std::string& text) {
    for (const char* list : {"Seat/Player", "Seat/Playerx"}) {
        QComboBox* box = bands_->dropDown(list);
        if (!box) continue;
        // Clearing and refilling a box emits change signals. Blocked here, they cannot come back
        // as if the user had chosen a seat.
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem("All");
        for (const std::string& seat : seats_.seatListTexts())
            box->addItem(QString::fromStdString(seat));
        // In a box that cannot be edited, a text missing from the rebuilt list leaves the first
        // entry, "All", selected.
        box->setCurrentText(QString::fromStdString(text));
    }
}

void frmgraphs::seatChosen(const std::string& text) {
    const int seat = GraphSeats::seatOfText(text);
    // A negative result stands for a text that names no seat; it is dropped before the cursor or
    // the selection changes.
    if (seat < 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // SelectSeat reports whether the picture has to change. The lists and the tick are refreshed
    // either way, since the number of entries can differ after the selection.
    const bool redraw = seats_.SelectSeat(seat);
    // The lists offer one entry per player after a sum, and both show the choice.
    showSeatLists(text);
    bands_->setChecked("Sum Multi-Hand Players", seats_.multiHandTotalsOn());
    if (redraw) RedrawGraph();
    QApplication::restoreOverrideCursor();
}

void frmgraphs::toolClick(const std::string& name) {
    switch (graphCommandOf(name)) {
        case GraphCommand::OpensMenu:
        // The seat lists report through onText to seatChosen, so their tool click has nothing left
        // to do.
        case GraphCommand::Seat:
            return;
        case GraphCommand::ShowToolBar:
            ctx_.resultsView.GraphToolBarShown = !ctx_.resultsView.GraphToolBarShown;
            bands_->setChecked("Show Tool Bar", ctx_.resultsView.GraphToolBarShown);
            // The menu bar shows just when the tool bar is hidden, the same pairing the
            // constructor sets up.
            if (bands_->menuBar()) bands_->menuBar()->setVisible(!ctx_.resultsView.GraphToolBarShown);
            bands_->setBandVisible("GBar", ctx_.resultsView.GraphToolBarShown);
            break;
        case GraphCommand::Print:
            PreparePrintAndPrint();
            break;
        case GraphCommand::Exit:
            reject();
            return;
        case GraphCommand::PrintSetup:
            ctx_.reports().printerSetup(this);
            break;
        case GraphCommand::SumMultiHandPlayers: {
            // The text is read before the selection changes, because showSeatLists clears the box
            // it comes from.
            const std::string shown = seatText();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            seats_.SelectSeat(kMultiHandView);
            showSeatLists(shown);
            RedrawGraph();
            QApplication::restoreOverrideCursor();
            bands_->setChecked("Sum Multi-Hand Players", seats_.multiHandTotalsOn());
            break;
        }
        case GraphCommand::ThreeD:
            // Saved at once: the other chart windows read it too.
            ctx_.settings.update([](SettingsRecord& s) {
                // 0 becomes -1 and any other value becomes 0. The tick below calls flat() again,
                // so it follows the value just stored.
                s.DefaultChartType = static_cast<std::int16_t>(s.DefaultChartType ? 0 : -1);
            });
            bands_->setChecked("Three-D", !flat());
            // The flat look cleared the backdrop: three dimensions start in
            // the house look, on its gradient.
            if (!flat()) backdrop_ = true;
            RedrawGraph();
            break;
        case GraphCommand::Smoothing:
            ctx_.resultsView.ChartSmoothing = !ctx_.resultsView.ChartSmoothing;
            bands_->setChecked("Smoothing", ctx_.resultsView.ChartSmoothing);
            RedrawGraph();
            break;
        case GraphCommand::Backdrop:
            backdrop_ = !backdrop_;
            bands_->setChecked("Backdrop", backdrop_);
            RedrawGraph();
            break;
        case GraphCommand::Help:
            ctx_.ask().showHelp(kGraphsHelpContext);
            break;
        case GraphCommand::Chart:
            // Has to be set before markShownChart, which compares each entry with chartName_ to
            // decide its tick.
            chartName_ = name;
            markShownChart();
            chartGroup_ = chartGroupOf(name);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            RedrawGraph();
            QApplication::restoreOverrideCursor();
            break;
    }
    VTC->setFocus();
}

void frmgraphs::markShownChart() {
    // Wherever a chart is offered (the tool bar, the Charts menu, the chart
    // popups), the chart shown is ticked and every other chart is not.
    for (const ChartEntry& entry : chartEntries())
        bands_->setChecked(entry.band, entry.chart, entry.chart == chartName_);
}

void frmgraphs::RedrawGraph() {
    // The cover hides the half-built chart.
    PnlCover->setGeometry(rect());
    PnlCover->show();
    PnlCover->raise();
    VTC->setUpdatesEnabled(false);

    GraphOptions options;
    options.flat = flat();
    options.smoothing = ctx_.resultsView.ChartSmoothing;
    options.backdrop = backdrop_;
    // The comparison is strict: a window 810 pixels wide keeps the smaller fonts, one of 811 gets
    // the larger.
    options.wideWindow = width() > kWideWindow;
    options.twipsPerPixel = screenTwipsPerPixel(this);
    options.titlePicture = (ctx_.folders.work / kTitlePictureName).string();
    std::vector<int> charted = seats_.SeatListSeat();
    GraphInputs inputs{seats_.shown(), setup_.sim,         setup_.seat,        chartName_,
                       chartGroup_,    seats_.CurPlayer(), std::move(charted), seats_.multiHandTotalsOn(),
                       options};
    inputs.allSeats = seats_.allSeatsOn();
    // A pointer into seats_, not a copy; inputs ends with this call, while seats_ lives as long as
    // the window.
    inputs.seatsBlock = &seats_.run();
    // The qualifier is needed: a plain RedrawGraph would find this member, which takes no
    // arguments. The options go in by themselves as well as within inputs, and the backdrop is
    // read back from them afterwards.
    chart_ = results::RedrawGraph(inputs, options);
    // The flat look turns the backdrop off, and the option says so.
    backdrop_ = options.backdrop;
    bands_->setChecked("Backdrop", backdrop_);

    // The flat view gets the description even when the 3-D page is about to show, so it is ready
    // whenever showThreeD falls back to it. chart_ must be set by now, as showThreeD reads it.
    VTC->setDescription(chart_);
    showThreeD();
    VTC->setUpdatesEnabled(true);
    PnlCover->hide();
}

QWindow* frmgraphs::graph3D() const {
    return page3D_->graph();
}

void frmgraphs::showThreeD() {
    // When setChart returns false, the flat view is shown instead. The cast gives both branches a
    // common pointer type, which the conditional operator needs.
    plot_->setCurrentWidget(page3D_->setChart(chart_) ? static_cast<QWidget*>(page3D_) : VTC);
}

void frmgraphs::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A reference into the shared view state, so a resize event raised while RedrawGraph runs sees
    // the guard set and returns instead of starting a second drawing inside the first.
    bool& guard = ctx_.resultsView.ChartResizeGuard;
    if (guard || isMinimized()) return;
    guard = true;
    RedrawGraph();
    guard = false;
}

void frmgraphs::PreparePrintAndPrint() {
    // The chart in print colours, drawn at the size of the window's chart,
    // goes into the preview as a picture of the plot, with the title, the
    // axis titles and the legend printed around it as text; the screen keeps
    // its own look. A 3-D chart prints so too: its graph alone, on the
    // paper, the texts around it as a flat chart's.
    const chart::ChartDescription printed = PreparePrintLook(chart_);
    // expandedTo takes the larger value of each dimension separately: a 1000 by 900 view prints at
    // 1280 by 900, so a small window still gives a detailed picture.
    const QSize size = VTC->size().expandedTo(QSize(1280, 800));
    QImage image;
    if (graph3D()) image = chart::graph3DPicture(printedGraph3DOf(printed), size);
    // The texts depend on whether a 3-D picture was made, so they are worked out before the next
    // line fills an empty image with the flat plot. After that line the two cases could no longer
    // be told apart.
    const GraphPageTexts texts = graphPageTextsOf(printed, !image.isNull());
    if (image.isNull()) image = chart::chartPicture(printedPlotOf(printed), size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    report::ReportPicture picture{image.width(), image.height(),
                                  std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
    ReportJob job;
    job.kind = report::kGraphPrint;
    job.preview = true;
    // Texts and picture are captured by value, so the job can draw its pages without this window
    // or its chart.
    job.draw = [texts, picture](report::ReportDocument& doc) { PrintGraph(doc, texts, picture); };
    ctx_.reports().requestReport(this, job);
    RedrawGraph();
}

}  // namespace zb::results
