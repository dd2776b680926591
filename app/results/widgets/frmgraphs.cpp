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
#include "app/results/widgets/graph_3d.h"
#include "common/chart/qt/chart_painter.h"
#include "common/chart/qt/chart_view.h"
#include "common/chart/qt/title_box.h"
#include "common/report/report_kinds.h"
#include "common/services/qt/colour_scheme.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::results {

namespace {

constexpr int kGraphsHelpContext = 2400;
constexpr int kWideWindow = 810;        // pixels: wider windows get the larger fonts

int playersOf(const SimSetupRecord& sim) {
    return std::clamp<int>(sim.PlayersChar, 1, kSeatCount);
}

}  // namespace

frmgraphs::frmgraphs(AppContext& context, int shownSeat, QWidget* parent)
    : QDialog(parent),
      ctx_(context),
      run_(context.Results),
      seats_(run_, playersOf(context.CurSimSetup), context.CurSeatSetup.SeatHands, shownSeat) {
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
    page3D_ = new QWidget(plot_);
    auto* page = new QVBoxLayout(page3D_);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    title3D_ = new QLabel(page3D_);
    title3D_->setObjectName("title3D");
    title3D_->setAlignment(Qt::AlignCenter);
    title3D_->setAutoFillBackground(true);
    page->addWidget(title3D_);
    legend3D_ = new QLabel(page3D_);
    legend3D_->setObjectName("legend3D");
    legend3D_->setAlignment(Qt::AlignCenter);
    legend3D_->setAutoFillBackground(true);
    legend3D_->setTextFormat(Qt::RichText);
    page->addWidget(legend3D_);
    plot_->addWidget(page3D_);
    layout->addWidget(plot_, 1);
    PnlCover = new QPushButton(this);
    PnlCover->setObjectName("PnlCover");
    PnlCover->hide();

    bands_->onTool([this](const bands::Tool& tool, bool) { toolClick(tool.name); });
    bands_->onText([this](const bands::Tool&, const std::string& text) { seatChosen(text); });

    // The seat lists: 1..N, enabled for the simulators that keep several seats.
    const int simulator = ctx_.CurSimSetup.SimulatorType;
    const bool severalSeats = simulator == 1 || simulator == 4;
    showSeatLists("1");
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
    resize(1280, 800);
}

frmgraphs::~frmgraphs() = default;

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
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem("All");
        for (const std::string& seat : seats_.seatListTexts())
            box->addItem(QString::fromStdString(seat));
        box->setCurrentText(QString::fromStdString(text));
    }
}

void frmgraphs::seatChosen(const std::string& text) {
    const int seat = GraphSeats::seatOfText(text);
    if (seat < 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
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
        case GraphCommand::Seat:
            return;
        case GraphCommand::ShowToolBar:
            ctx_.resultsView.GraphToolBarShown = !ctx_.resultsView.GraphToolBarShown;
            bands_->setChecked("Show Tool Bar", ctx_.resultsView.GraphToolBarShown);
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
                s.DefaultChartType = static_cast<std::int16_t>(s.DefaultChartType ? 0 : -1);
            });
            bands_->setChecked("Three-D", !flat());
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
    options.wideWindow = width() > kWideWindow;
    options.twipsPerPixel = screenTwipsPerPixel(this);
    options.titlePicture = (ctx_.folders.work / kTitlePictureName).string();
    std::vector<int> charted = seats_.SeatListSeat();
    GraphInputs inputs{seats_.shown(), ctx_.CurSimSetup,   ctx_.CurSeatSetup,  chartName_,
                       chartGroup_,    seats_.CurPlayer(), std::move(charted), seats_.multiHandTotalsOn(),
                       options};
    chart_ = results::RedrawGraph(inputs, options);
    // The flat look turns the backdrop off, as the option shows next time.
    backdrop_ = options.backdrop;

    VTC->setDescription(chart_);
    showThreeD();
    VTC->setUpdatesEnabled(true);
    PnlCover->hide();
}

void frmgraphs::showThreeD() {
    // The container owns the graph: deleting it ends the old one.
    delete container3D_;
    container3D_ = nullptr;
    graph3D_ = drawGraph3D(chart_);
    if (!graph3D_) {
        plot_->setCurrentWidget(VTC);
        return;
    }
    container3D_ = QWidget::createWindowContainer(graph3D_, page3D_);
    container3D_->setObjectName("VTC3D");
    // Between the title box and the legend.
    static_cast<QVBoxLayout*>(page3D_->layout())->insertWidget(1, container3D_, 1);
    // The title box above the graph, on the chart's backdrop colour.
    QPalette palette = title3D_->palette();
    const ThreeDColours colours = threeDColoursOf(chart_);
    const chart::Rgb back = colours.ground;
    palette.setColor(QPalette::Window, QColor(back.red, back.green, back.blue));
    title3D_->setPalette(palette);
    // A graph of series side by side or stacked names its series under it,
    // each in its colour, where the chart has a legend.
    QString legend;
    if (chart_.legend && threeDFormOf(chart_) == ThreeDForm::Layers)
        for (int s = 0; s < chart_.columns(); ++s) {
            const chart::Rgb c = seriesColourOf(chart_, s);
            legend += QString("<span style=\"color:%1\">&#9632;</span>&nbsp;%2&nbsp;&nbsp;&nbsp;")
                          .arg(QColor(c.red, c.green, c.blue).name(),
                               QString::fromStdString(chart_.series[static_cast<std::size_t>(s)].name)
                                   .toHtmlEscaped());
        }
    const chart::Rgb text = colours.legend;
    palette.setColor(QPalette::WindowText, QColor(text.red, text.green, text.blue));
    legend3D_->setPalette(palette);
    legend3D_->setText(legend);
    legend3D_->setVisible(!legend.isEmpty());
    title3D_->setAlignment(chart_.look.titleAtTop ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    title3D_->setContentsMargins(8, 8, 8, 8);
    title3D_->setPixmap(titleBoxPixmap(chart_));
    plot_->setCurrentWidget(page3D_);
}

void frmgraphs::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    bool& guard = ctx_.resultsView.ChartResizeGuard;
    if (guard || isMinimized()) return;
    guard = true;
    RedrawGraph();
    guard = false;
}

void frmgraphs::PreparePrintAndPrint() {
    // The chart in print colours, drawn at the size of the window's chart,
    // goes into the preview as a picture; the screen keeps its own look.
    const chart::ChartDescription printed = PreparePrintLook(chart_);
    const QSize size = VTC->size().expandedTo(QSize(1280, 800));
    // A 3-D chart prints as it is drawn on the screen.
    QImage image = graph3D_ ? renderGraph3D(graph3D_, size) : QImage();
    if (image.isNull()) image = chart::chartPicture(printed, size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    report::ReportPicture picture{image.width(), image.height(),
                                  std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
    ReportJob job;
    job.kind = report::kGraphPrint;
    job.preview = true;
    job.draw = [picture](report::ReportDocument& doc) { PrintGraph(doc, picture); };
    ctx_.reports().requestReport(this, job);
    RedrawGraph();
}

}  // namespace zb::results
