// The results window; see frmsimout.h.
#include "app/results/widgets/frmsimout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/context/app_context.h"
#include "app/context/balloon_service.h"
#include "app/context/close_after_children.h"
#include "app/context/stop_all_key.h"
#include "app/results/logic/nobody_played.h"
#include "app/results/logic/report_export.h"
#include "app/results/logic/results_report_job.h"
#include "app/results/logic/results_toolbar.h"
#include "app/results/logic/show_results_table.h"
#include "app/results/logic/sim_tract.h"
#include "app/results/logic/table_descriptions.h"
#include "app/results/logic/tool_dispatch.h"
#include "app/results/logic/window_setup.h"
#include "app/results/widgets/frmbiglog.h"
#include "app/results/widgets/frmgraphs.h"
#include "app/results/widgets/frmklog.h"
#include "app/results/widgets/results_bars.h"
#include "app/results/widgets/results_dialogs.h"
#include "app/results/widgets/results_table_panel.h"
#include "app/results/widgets/spreadsheet_window_target.h"
#include "app/run/logic/job_progress_text.h"
#include "app/setup/logic/configurations.h"
#include "common/archive/run_archive.h"
#include "common/format/number_format.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/report/qt/report_date.h"
#include "common/report/report_kinds.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"
#include "common/run/job_owner.h"
#include "common/services/messages.h"
#include "common/services/program_services.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/message_window.h"
#include "common/services/qt/qt_text.h"

namespace zb::results {
namespace fs = std::filesystem;

namespace {

constexpr int kResultsScreen = 45;   // the assistant's greeting of this window
constexpr int kResultsHelpContext = 69;
constexpr const char* kStillRunning = "That is a simulation running. You must Abort before exiting.";
constexpr const char* kNoRun = "No simulation is running.";
// Pause Sim and Abort Sim on a window that views stored results.
constexpr const char* kNoRunHere = "No run is playing in this window: it shows stored results.";
constexpr int kRunFiguresMilliseconds = 1000;  // the longest a run's rate and times stand still
constexpr const char* kWaitForStats = "Please wait for first set of stats to display.";
constexpr const char* kNoComparison = "You must set the SimTract/SidebySide file first on the Archives page.";
constexpr const char* kNoSimTract = "You must set the SimTract file first on the Archives page.";
// SimTract subtracts a table's cells: the Summary has none of its own.
constexpr const char* kNoSimTractOnSummary =
    "SimTract compares the cells of a results table: choose a table other than the Summary first.";

// The archive number of "sl<N>.SZP"; nothing for another name.
std::optional<int> archiveNumberOf(const std::string& file) {
    if (file.size() < 7) return std::nullopt;
    const std::string lower = foldCase(file);
    if (lower.rfind("sl", 0) != 0 || lower.substr(lower.size() - 4) != ".szp") return std::nullopt;
    const std::string digits = lower.substr(2, lower.size() - 6);
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoi(digits);
}

}  // namespace

frmsimout::frmsimout(AppContext& context, QWidget* setupWindow, std::shared_ptr<run::RunSession> session)
    : QMainWindow(nullptr), ctx_(context), setupWindow_(setupWindow), session_(std::move(session)) {
    // The window hears the run from its start. The run's figures move every
    // second at least (sooner at a shorter refresh setting); the tables
    // follow at the refresh setting.
    if (session_) {
        session_->setListener(this);
        tablesMilliseconds_ = statsTimerMilliseconds(ctx_.settings.Settings.RefreshChoice, false);
    }
    setObjectName("frmsimout");
    setAttribute(Qt::WA_DeleteOnClose, false);
    addStopAllKey(*this, ctx_);
    askAbort = [this] { return ctx_.ask().askAbort(abortPrompt(false), abortQuestion_); };
    showSimComplete = [this] {
        // A run in which no seat played says so.
        const std::string note = nobodyPlayedNote(shownResults(), shownSim().PlayersChar);
        ctx_.ask().showNotice(
            {"ZbData",
             note.empty() ? std::string(run::kSimComplete) : std::string(run::kSimComplete) + "\n\n" + note,
             BoxIcon::Information});
    };
    buildWindow();
    Form_Load();
}

frmsimout::~frmsimout() {
    // The run's job may outlive the window (the owner drops it once ended):
    // it tells nobody from now on.
    if (session_) session_->setListener(nullptr);
}

// ---------------------------------------------------------------- building

void frmsimout::buildWindow() {
    bars_ = new ResultsBars(*this);
    // A click runs its tool's command; a list reports its text.
    bars_->onTool([this](const bands::Tool& tool, bool) { runTool(requestOf(tool), tool.name, tool.tag); });
    bars_->onText([this](const bands::Tool& tool, const std::string& text) { ComboChange(tool.name, text); });
    views_ = new QStackedWidget(this);
    views_->addWidget(buildPreRunPanel());
    views_->addWidget(buildResultsView());
    views_->addWidget(buildReportOptions());
    setCentralWidget(views_);
}

QWidget* frmsimout::buildPreRunPanel() {
    Panel3D1_ = new QWidget;
    Panel3D1_->setObjectName("Panel3D1");
    auto* layout = new QVBoxLayout(Panel3D1_);
    pnlActive_ = new QLabel("Simulation running: the first statistics are on their way...", Panel3D1_);
    pnlActive_->setObjectName("pnlActive");
    pnlActive_->setAlignment(Qt::AlignCenter);
    QFont big = pnlActive_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    pnlActive_->setFont(big);
    G3_ = new grid::GridView(Panel3D1_);
    G3_->setObjectName("G3");
    G3_->setMaximumWidth(700);
    layout->addStretch(2);
    layout->addWidget(pnlActive_);
    layout->addSpacing(16);
    layout->addWidget(G3_, 0, Qt::AlignHCenter);
    layout->addStretch(3);
    return Panel3D1_;
}

QWidget* frmsimout::buildResultsView() {
    resultsView_ = new QWidget;
    auto* layout = new QVBoxLayout(resultsView_);
    layout->setContentsMargins(2, 2, 2, 2);

    // The summary block: the seats and their strategies, and the buttons.
    Panel3D4_ = new QWidget(resultsView_);
    Panel3D4_->setObjectName("Panel3D4");
    auto* block = new QHBoxLayout(Panel3D4_);
    block->setContentsMargins(0, 0, 0, 0);
    G2b_ = new grid::GridView(Panel3D4_);
    G2b_->setObjectName("G2b");
    G2b_->setMaximumHeight(200);
    block->addWidget(G2b_, 1);
    PanelV3_ = new QWidget(Panel3D4_);
    PanelV3_->setObjectName("PanelV3");
    auto* chartPanel = new QVBoxLayout(PanelV3_);
    chartPanel->setContentsMargins(0, 0, 0, 0);
    auto* selectors = new QHBoxLayout;
    ChartType0_ = new QComboBox(PanelV3_);
    ChartType0_->setObjectName("ChartType0");
    ChartType1_ = new QComboBox(PanelV3_);
    ChartType1_->setObjectName("ChartType1");
    selectors->addWidget(ChartType0_, 1);
    selectors->addWidget(ChartType1_, 0);
    chartPanel->addLayout(selectors);
    VTC_ = new chart::ChartView(PanelV3_);
    VTC_->setObjectName("VTC0");
    VTC_->setMinimumSize(320, 150);
    VTC_->setRenderHint(QPainter::Antialiasing);
    chartPanel->addWidget(VTC_, 1);
    block->addWidget(PanelV3_, 1);
    connect(ChartType0_, &QComboBox::activated, this, [this] { ChartType_Click(); });
    connect(ChartType1_, &QComboBox::activated, this, [this] { ChartType_Click(); });
    auto* buttons = new QVBoxLayout;
    cmdCustCol_ = new QPushButton("Columns", Panel3D4_);
    cmdCustCol_->setObjectName("cmdCustCol");
    cmdZbQm_ = new QPushButton("ZbQm", Panel3D4_);
    cmdZbQm_->setObjectName("cmdZbQm");
    buttons->addWidget(cmdCustCol_);
    buttons->addWidget(cmdZbQm_);
    buttons->addStretch(1);
    block->addLayout(buttons);
    connect(cmdCustCol_, &QPushButton::clicked, this, [this] { cmdCustCol_Click(); });
    connect(cmdZbQm_, &QPushButton::clicked, this, [this] {
        if (ctx_.jobs().running(run::JobKind::Simulation)) {
            ctx_.messages.ShowMessage2("Cannot call ZbQm while simulation is running.");
            return;
        }
        ctx_.windows.quillam().showViewerFromResults(this, trimBlanks(shownSeat().SetupName));
    });
    layout->addWidget(Panel3D4_);

    // The tables: this run's beside the compared run's.
    panel_ = new ResultsTablePanel(resultsView_);
    G2sbs_ = new grid::GridView(panel_);
    G2sbs_->setObjectName("G2sbs");
    G2sbs_->hide();
    panel_->addUnderSummary(G2sbs_);
    // The compared run's summary sits under the viewed run's: the caption
    // over it (placed right under the viewed run's summary) names its run.
    G2sbsCaption_ = new QLabel(panel_);
    G2sbsCaption_->setObjectName("G2sbsCaption");
    panel_->addUnderSummary(G2sbsCaption_);
    G1A_ = new grid::GridView(resultsView_);
    G1A_->setObjectName("G1A");
    G1A_->setFillViewWidth(true);
    G1A_->hide();
    // In a side-by-side display a caption over each grid names its run.
    G1Caption_ = new QLabel(resultsView_);
    G1Caption_->setObjectName("G1Caption");
    G1ACaption_ = new QLabel(resultsView_);
    G1ACaption_->setObjectName("G1ACaption");
    for (QLabel* caption : {G1Caption_, G1ACaption_, G2sbsCaption_}) {
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        caption->hide();
    }
    auto* viewedSide = new QVBoxLayout;
    viewedSide->addWidget(G1Caption_);
    viewedSide->addWidget(panel_, 1);
    auto* comparedSide = new QVBoxLayout;
    comparedSide->addWidget(G1ACaption_);
    comparedSide->addWidget(G1A_, 1);
    // The compared side takes half the width only while a run is compared:
    // otherwise this run's tables have the whole width.
    tablesRow_ = new QHBoxLayout;
    tablesRow_->addLayout(viewedSide, 1);
    tablesRow_->addLayout(comparedSide, 0);
    layout->addLayout(tablesRow_, 1);
    // The two table grids scroll together in a side-by-side display.
    auto couple = [this](grid::GridView* from, grid::GridView* to) {
        connect(from->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, from, to] {
            if (ctx_.resultsView.SideBySideMode == 2 && from->topRow() != to->topRow()) to->setTopRow(from->topRow());
        });
    };
    couple(panel_->tableGrid(), G1A_);
    couple(G1A_, panel_->tableGrid());
    // Clicks: the grid clicked last, and the column copy while unlocked.
    connect(panel_->tableGrid(), &QTableView::clicked, this, [this] { copyColumns(panel_->tableGrid()); });
    connect(panel_->summaryGrid(), &QTableView::clicked, this, [this] {
        ctx_.resultsView.LastClickedGrid = 0;
        copyColumns(panel_->summaryGrid());
    });
    connect(G2b_, &QTableView::clicked, this, [this] { ctx_.resultsView.LastClickedGrid = 1; });
    connect(panel_->progressGrid(), &QTableView::clicked, this, [this] { ctx_.resultsView.LastClickedGrid = 2; });

    // The seat buttons.
    Frame3D1_ = new QWidget(resultsView_);
    Frame3D1_->setObjectName("Frame3D1");
    auto* seatsRow = new QHBoxLayout(Frame3D1_);
    seatsRow->setContentsMargins(0, 0, 0, 0);
    seatsRow->addStretch(1);
    const char* captions[] = {"1", "2", "3", "4", "5", "6", "7", "All", "Sum"};
    for (int i = 0; i < 9; ++i) {
        auto* b = new QToolButton(Frame3D1_);
        b->setObjectName(QString("ppb%1").arg(i));
        b->setText(captions[i]);
        b->setCheckable(true);
        b->setMinimumWidth(36);
        connect(b, &QToolButton::clicked, this, [this, i] { ppb_Click(i); });
        ppb_[static_cast<std::size_t>(i)] = b;
        seatsRow->addWidget(b);
    }
    seatsRow->addStretch(1);
    layout->addWidget(Frame3D1_);
    return resultsView_;
}

QWidget* frmsimout::buildReportOptions() {
    Panel3D8_ = new QWidget;
    Panel3D8_->setObjectName("Panel3D8");
    auto* layout = new QVBoxLayout(Panel3D8_);
    auto* text = new QLabel(
        "Click on all of the reports that you would like and all of the seats that you would like. Then, "
        "choose "
        "PRINT to go to the printer, MS Word to go to Microsoft Word or WWW to format in HTML for Internet "
        "posting.",
        Panel3D8_);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* columns = new QHBoxLayout;
    auto* reports = new QGroupBox("Reports", Panel3D8_);
    auto* reportsLayout = new QVBoxLayout(reports);
    List1_ = new QListWidget(reports);
    List1_->setObjectName("List1");
    List1_->setSelectionMode(QAbstractItemView::MultiSelection);
    reportsLayout->addWidget(List1_);
    auto* select = new QHBoxLayout;
    auto* all = new QPushButton("Select All", reports);
    auto* none = new QPushButton("Deselect All", reports);
    select->addWidget(all);
    select->addWidget(none);
    reportsLayout->addLayout(select);
    connect(all, &QPushButton::clicked, this, [this] { cmdSelect_Click(0); });
    connect(none, &QPushButton::clicked, this, [this] { cmdSelect_Click(1); });
    connect(List1_, &QListWidget::itemSelectionChanged, this, [this] {
        if (FormLoading) return;
        ctx_.settings.update([this](SettingsRecord& s) {
            auto& flags = s.PrintTableFlags;
            for (int i = 0; i < List1_->count() && i < static_cast<int>(flags.size()); ++i)
                flags[static_cast<std::size_t>(i)] = List1_->item(i)->isSelected() ? 'Y' : 'N';
        });
    });
    columns->addWidget(reports, 1);
    auto* options = new QVBoxLayout;
    auto* seatsBox = new QGroupBox("Seats Reported", Panel3D8_);
    seatsBox->setObjectName("seatsReported");
    auto* seatsLayout = new QGridLayout(seatsBox);
    for (int i = 0; i < 8; ++i) {
        auto* box = new QCheckBox(i == 7 ? "Totals Report" : QString("Seat #%1").arg(i + 1), seatsBox);
        box->setObjectName(QString("optnn%1").arg(i));
        seatsLayout->addWidget(box, i % 4, i / 4);
        optnn_[static_cast<std::size_t>(i)] = box;
        connect(box, &QCheckBox::toggled, this, [this] {
            if (FormLoading) return;
            ctx_.settings.update([this](SettingsRecord& s) {
                for (int k = 0; k < 8; ++k)
                    s.PrintSections[static_cast<std::size_t>(k)] =
                        optnn_[static_cast<std::size_t>(k)]->isChecked() ? 'Y' : 'N';
            });
        });
    }
    optnn_[7]->hide();
    options->addWidget(seatsBox);
    auto pair = [&](const char* title, const char* first, const char* second,
                    std::array<QRadioButton*, 2>& buttons, std::function<void(int)> chosen) {
        auto* box = new QGroupBox(title, Panel3D8_);
        auto* l = new QHBoxLayout(box);
        for (int i = 0; i < 2; ++i) {
            buttons[static_cast<std::size_t>(i)] = new QRadioButton(i == 0 ? first : second, box);
            l->addWidget(buttons[static_cast<std::size_t>(i)]);
            connect(buttons[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [chosen, i](bool on) {
                if (on) chosen(i);
            });
        }
        options->addWidget(box);
        return box;
    };
    pair("Multi-hand Players", "Report by Player", "Report by Seat", optps_, [this](int i) {
        optps_Click(i);
    })->hide();
    pair("Sort Reports by:", "Player/Seat", "Report Type", optsort_, [this](int i) {
        if (!FormLoading)
            ctx_.settings.update([i](SettingsRecord& s) { s.PrintOrder = static_cast<std::int16_t>(i); });
    });
    pair("Orientation", "Portrait", "Landscape", optland_, [this](int i) {
        if (!FormLoading)
            ctx_.settings.update([i](SettingsRecord& s) { s.PrintOrientation = static_cast<std::int16_t>(i); });
    });
    optfont_ = new QCheckBox("Small Fonts", Panel3D8_);
    optdoc_ = new QCheckBox("Include descriptions before tables", Panel3D8_);
    optcolor_ = new QCheckBox("Color Reports", Panel3D8_);
    for (QCheckBox* box : {optfont_, optdoc_, optcolor_})
        options->addWidget(box);
    connect(optfont_, &QCheckBox::toggled, this, [this](bool on) {
        ctx_.settings.update([on](SettingsRecord& s) { s.PrintFont = on ? -1 : 0; });
    });
    connect(optdoc_, &QCheckBox::toggled, this, [this](bool on) {
        ctx_.settings.update([on](SettingsRecord& s) { s.PrintDescriptions = on ? -1 : 0; });
    });
    connect(optcolor_, &QCheckBox::toggled, this, [this](bool on) {
        ctx_.settings.update([on](SettingsRecord& s) { s.ColorReports = on ? -1 : 0; });
    });
    options->addStretch(1);
    columns->addLayout(options);
    layout->addLayout(columns, 1);
    return Panel3D8_;
}

void frmsimout::optps_Click(int index) {
    ctx_.settings.update([index](SettingsRecord& s) { s.PrintBySeat = static_cast<std::int16_t>(index); });
    const QString word = index != 0 ? "Seat" : "Player";
    for (int i = 0; i < 7; ++i)
        optnn_[static_cast<std::size_t>(i)]->setText(word + QString(" #%1").arg(i + 1));
    if (auto* box = Panel3D8_->findChild<QGroupBox*>("seatsReported")) box->setTitle(word + "s Reported");
    optsort_[0]->setText(word);
    // Seat 1 and the totals box always; for the simulators of several seats
    // also the other seats, or players, the run has.
    const SimSetupRecord& sim = shownSim();
    const int seats = std::clamp<int>(sim.PlayersChar, 1, 7);
    const bool byPlayer = index == 0;
    const SeatBoxes boxes = reportSeatBoxes(sim.SimulatorType, byPlayer,
                                            byPlayer ? playersOfRun(seats, shownSeat().SeatHands) : seats);
    for (std::size_t i = 0; i < 8; ++i) optnn_[i]->setVisible(boxes.visible[i]);
    if (FormLoading) return;
    // Reporting by player goes with the multi-hand sum on, by seat with it off.
    if ((seats_.multiHandSum() && index == 1) || (!seats_.multiHandSum() && index == 0))
        ppb_Click(SeatButtons::kMultiHandSum);
}

void frmsimout::ShowReportOptions() {
    const SettingsRecord& settings = ctx_.settings.Settings;
    for (int i = 0; i < 9; ++i)
        savedSeatButtons_[static_cast<std::size_t>(i)] = seats_.pressed(i);
    savedShownTable_ = ShownTable;
    FormLoading = true;
    List1_->clear();
    const SimSetupRecord& sim = shownSim();
    const auto rows = reportListRows(toolsDisabledForRun(sim.MassiveData != 0, sim.SessionDataOn != 0));
    for (std::size_t i = 0; i < rows.size() && i < settings.PrintTableFlags.size(); ++i) {
        List1_->addItem(QString::fromStdString(rows[i].caption));
        List1_->item(static_cast<int>(i))->setSelected(settings.PrintTableFlags[i] == 'Y');
    }
    for (int i = 0; i < 8; ++i)
        optnn_[static_cast<std::size_t>(i)]->setChecked(settings.PrintSections[static_cast<std::size_t>(i)] ==
                                                        'Y');
    optsort_[static_cast<std::size_t>(settings.PrintOrder == 1 ? 1 : 0)]->setChecked(true);
    optland_[static_cast<std::size_t>(settings.PrintOrientation == 1 ? 1 : 0)]->setChecked(true);
    optfont_->setChecked(settings.PrintFont != 0);
    optdoc_->setChecked(settings.PrintDescriptions != 0);
    optcolor_->setChecked(settings.ColorReports != 0);
    FormLoading = false;
    optps_[static_cast<std::size_t>(settings.PrintBySeat != 0 ? 1 : 0)]->setChecked(true);
    optps_Click(settings.PrintBySeat != 0 ? 1 : 0);
    bars_->setBandVisible("GBar", false);
    bars_->setBandVisible("SBar", false);
    bars_->setBandVisible("Menu", false);
    bars_->setBandVisible("PBar", true);
    Frame3D1_->hide();
    setProperty("helpContext", 79);
    views_->setCurrentWidget(Panel3D8_);
    ReportOptionsShown = true;
}

void frmsimout::cmdExit2_Click() {
    ReportOptionsShown = false;
    views_->setCurrentWidget(resultsView_);
    bars_->setBandVisible("PBar", false);
    bars_->setBandVisible("GBar", true);
    bars_->setBandVisible("SBar", true);
    bars_->setBandVisible("Menu", true);
    const int table = ctx_.settings.Settings.ResultsTableNumber;
    Frame3D1_->setVisible(table != 16 && table != 17);
    setProperty("helpContext", kResultsHelpContext);
    for (int i = 0; i < 8; ++i)
        if (savedSeatButtons_[static_cast<std::size_t>(i)]) ppb_Click(i);
    if (seats_.pressed(SeatButtons::kMultiHandSum) != savedSeatButtons_[SeatButtons::kMultiHandSum])
        ppb_Click(SeatButtons::kMultiHandSum);
    ShownTable = savedShownTable_;
    SaveAndShowTable();
}

void frmsimout::cmdSelect_Click(int index) {
    const int listed = std::min<int>(List1_->count(), static_cast<int>(ctx_.settings.Settings.PrintTableFlags.size()));
    FormLoading = true;
    for (int i = 0; i < listed; ++i) List1_->item(i)->setSelected(index == 0);
    FormLoading = false;
    ctx_.settings.update([&](SettingsRecord& s) {
        for (int i = 0; i < listed; ++i) s.PrintTableFlags[static_cast<std::size_t>(i)] = index == 0 ? 'Y' : 'N';
    });
}

// ---------------------------------------------------------------- load

void frmsimout::Form_Load() {
    const SettingsRecord& settings = ctx_.settings.Settings;
    const SimSetupRecord& sim = shownSim();
    const SeatSetupRecord& seat = shownSeat();
    // The window plays a run only when it is given one; otherwise it shows
    // the results in memory (or the archived run's file), whatever else runs.
    runStarting_ = session_ != nullptr;
    if (!runStarting_) viewed_ = ctx_.Results;
    // 1. The window opens on one run at a time, the seats' print choice cleared.
    ctx_.resultsView.SideBySideMode = 0;
    FormLoading = true;
    ctx_.settings.update([](SettingsRecord& s) { s.PrintBySeat = 0; });
    // 2. Colours.
    ApplyColourScheme(this, ctx_.theme, settings);
    // 4. The descriptions for the balloon help.
    if (ctx_.balloons) ctx_.balloons->setResultsTables(settings.ResultsTableNumber, TableDescriptions());
    // 7. The first results of a run are still to come; every seat is chosen.
    FirstResultsPending = true;
    seats_.reset();
    // 10, 11. The strategies of the seats.
    const int players = std::clamp<int>(sim.PlayersChar, 1, 7);
    const int rows = seatRowCount(sim.SimulatorType, players);
    grid::GridDescription strategies(8, 3);
    strategies.setFixedRows(1);
    strategies.setFixedCols(1);
    strategies.setText(0, 0, "Seat");
    strategies.setText(0, 1, "Playing Strategy");
    strategies.setText(0, 2, "Betting Strategy");
    strategies.setColAlignment(0, grid::Alignment::CentreCentre);
    strategies.setColAlignment(1, grid::Alignment::LeftCentre);
    strategies.setColAlignment(2, grid::Alignment::LeftCentre);
    grid::GridDescription waiting(1 + rows, 2);
    waiting.setFixedRows(1);
    waiting.setText(0, 0, "Playing Strategy");
    waiting.setText(0, 1, "Betting Strategy");
    waiting.setColAlignment(0, grid::Alignment::LeftCentre);
    waiting.setColAlignment(1, grid::Alignment::LeftCentre);
    for (int i = 1; i <= 7; ++i)
        strategies.setText(i, 0, std::to_string(i));
    for (int i = 1; i <= rows; ++i) {
        const auto s = static_cast<std::size_t>(i - 1);
        strategies.setText(i, 1, trimBlanks(seat.SeatPlayName[s]));
        strategies.setText(i, 2, trimBlanks(seat.SeatBetName[s]));
        waiting.setText(i, 0, trimBlanks(seat.SeatPlayName[s]));
        waiting.setText(i, 1, trimBlanks(seat.SeatBetName[s]));
    }
    G2b_->setDescription(strategies);
    G3_->setDescription(waiting);
    // 14. The chart's title as the settings keep it.
    ChartName = trimBlanks(settings.ChartTitle);
    // The print bar shows only with the report options.
    bars_->setBandVisible("PBar", false);
    // 15, 16. The results: cleared for a run, loaded for viewing. An Extend
    //         keeps the archived run's results in memory as the base the
    //         run's rounds are added to.
    if (runStarting_) {
        bars_->setBandVisible("GBar", false);
        bars_->setBandVisible("SBar", false);
        bars_->setBandVisible("Menu", false);
        views_->setCurrentWidget(Panel3D1_);
        seats_.releaseAll();
        Frame3D1_->hide();
        pnlActive_->show();
    } else {
        views_->setCurrentWidget(resultsView_);
        readcfg();
    }
    // 17. The table shown is the one the settings kept.
    ShownTable = settings.ResultsTableNumber;
    // 18. The run's target.
    panel_->setProgressHeadings(
        "Stop at: " + fmt::formatNumber(static_cast<double>(totalRoundsCount(sim)), "###,###,###,###,##0"));
    // 21. The caption.
    multiSimCount_ = CountMultiSims(sim);
    CaptionInput caption;
    caption.runStarting = runStarting_;
    caption.setupName = trimBlanks(seat.SetupName);
    caption.setupSubtitle = setup::shownSetupTitle(seat.SetupTitle);
    caption.archiveName = trimBlanks(seat.SetupName);
    caption.archiveNotes = setup::shownSetupTitle(seat.SetupTitle);
    // Where the run stands in its multi-sim series or batch list, as it
    // holds it.
    const run::RunPlace place = session_ ? session_->place() : run::RunPlace{};
    caption.batchPosition = place.batchPosition;
    caption.batchEntryCount = static_cast<int>(
        std::count_if(place.batchList.begin(), place.batchList.end(), [](const std::string& name) {
            return name.find_first_not_of(' ') != std::string::npos && name[0] != '\0';
        }));
    caption.batchRepeats = settings.BatchOption;
    caption.batchRepeatsLeft = place.batchRepeatsLeft;
    caption.multiSimCount = multiSimCount_;
    caption.multiSimStep = place.multiSimStep;
    setWindowTitle(qs(resultsCaption(caption)));
    // 23. The tools.
    applyToolStates();
    // 29. "Updates".
    if (settings.RefreshChoice == 0) ctx_.settings.update([](SettingsRecord& s) { s.RefreshChoice = 5; });
    if (QComboBox* updates = bars_->combo("Updates")) {
        updates->clear();
        for (const std::string& choice : updatesChoices())
            updates->addItem(qs(choice));
        updates->setCurrentText(qs(updatesText(settings.RefreshChoice)));
        const int i = updates->findText(qs(updatesText(settings.RefreshChoice)).rightJustified(7, ' '));
        if (i >= 0) updates->setCurrentIndex(i);
    }
    // 30, 31. The live chart's selectors, restored; the chart shows during a run.
    ChartType0_->clear();
    for (const std::string& choice : chartSeriesChoices())
        ChartType0_->addItem(qs(choice));
    ChartType1_->clear();
    const int chartSeats = chartSeatCount(sim.SimulatorType, std::clamp<int>(sim.PlayersChar, 1, 7));
    for (int i = 1; i <= chartSeats; ++i)
        ChartType1_->addItem(QString::number(i));
    ChartType0_->setCurrentIndex(std::clamp<int>(settings.StatsChartType + 1, 0, ChartType0_->count() - 1));
    ChartType1_->setCurrentIndex(settings.StatsChartType2 >= 0 && settings.StatsChartType2 < chartSeats
                                     ? settings.StatsChartType2
                                     : 0);
    VTC_->setVisible(runStarting_ && settings.StatsChartType >= 0);
    setProperty("helpContext", kResultsHelpContext);
    // 20. The set-up window steps aside.
    if (setupWindow_) setupWindow_->showMinimized();
    // 32. The assistant greets the results screen.
    AssistantGreet(ctx_.assistant, kResultsScreen);
    resize(1200, 760);
}

void frmsimout::showCurrentTable(const std::string& name) {
    // The settings keep the name padded to its field: the box shows it
    // without the padding and from its start, as a whole.
    QLineEdit* box = bars_->currentTable();
    box->setText(qs(trimBlanks(name)));
    box->setCursorPosition(0);
}

void frmsimout::applyToolStates() {
    const SimSetupRecord& sim = shownSim();
    const int players = std::clamp<int>(sim.PlayersChar, 1, 7);
    const bool seatLists = sim.SimulatorType == 1 || sim.SimulatorType == 4;
    for (const char* key : {"Seat/Player", "Seat/Playerx"})
        if (QComboBox* c = bars_->combo(key)) {
            c->clear();
            c->addItem("All");
            for (int i = 1; i <= players; ++i)
                c->addItem(QString::number(i));
            c->setCurrentText("1");
            c->setEnabled(seatLists);
        }
    if (QComboBox* n = bars_->combo("SimTractNum")) {
        n->clear();
        n->addItem("-");
        for (int i = 1; i <= 25; ++i)
            n->addItem(QString::number(i));
        n->setEditable(true);
        n->setCurrentText("-");
    }
    showCurrentTable(ctx_.settings.Settings.ChartTitle);
    for (const char* band :
         {"GBar", "Dealt", "Percent", "Won/Lost", "Cumulative", "Seat", "Streaks", "mnuTables"})
        bars_->setChecked(band, ChartName, true);
    const bool sortable = ChartName != "Summary Chart";
    bars_->setEnabled("SortA", sortable);
    bars_->setEnabled("SortD", sortable);
    bars_->setChecked("Unlock", ctx_.resultsView.GridUnlocked);
    bars_->setChecked("Reverse", ctx_.resultsView.ReverseAccumulation);
    bars_->setChecked("sidebyside", ctx_.resultsView.SideBySideMode == 2);
    bars_->setChecked("Show Balloon Help", ctx_.settings.GetOptionFlag(OptionFlag::SuppressBalloons) == 0);
    if (bars_->seatLabel()) bars_->seatLabel()->setText(seats_.multiHandSum() ? "Player:" : "Seat:");
}

void frmsimout::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!activated_) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

// On a narrow screen the window is kept maximised when the user asks so
// (option 162).
void frmsimout::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) keepMaximisedOnNarrowScreen();
}

void frmsimout::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    keepMaximisedOnNarrowScreen();
}

void frmsimout::keepMaximisedOnNarrowScreen() {
    const QScreen* shown = screen();
    if (!shown) return;
    if (maximiseAgain(ctx_.settings.GetOptionFlag(OptionFlag::KeepResultsMaximised) != 0, isMinimized(), isMaximized(),
                      FormLoading, shown->geometry().width()))
        QTimer::singleShot(0, this, [this] { showMaximized(); });
}

void frmsimout::Form_Activate() {
    // A. Every activation.
    if (ctx_.balloons) ctx_.balloons->attach(this, BalloonService::Window::Results);
    linksOpen_ = true;
    FormLoading = false;
    if (activated_) return;
    activated_ = true;
    // B. The first.
    const SimSetupRecord& sim = shownSim();
    for (const ToolAddress& t : toolsDisabledForRun(sim.MassiveData != 0, sim.SessionDataOn != 0)) {
        if (t.band.empty())
            bars_->setEnabled(t.key, false);
        else
            bars_->setEnabled(t.band, t.key, false);
    }
    bars_->addTableTool("Won/Lost", "Side Bet Probabilities", kSideBetProbabilitiesTable);
    // A table this run does not keep is not reopened empty: the summary shows.
    const SettingsRecord& settings = ctx_.settings.Settings;
    if (!tableKeptByRun(settings.ResultsTableNumber, sim.MassiveData != 0, sim.SessionDataOn != 0)) {
        bars_->setChecked(ChartName, false);
        ShownTable = 0;
        ChartName = "Summary Chart";
        ctx_.settings.update([&](SettingsRecord& s) {
            s.ResultsTableNumber = 0;
            s.ChartTitle = ChartName;
        });
        showCurrentTable(ChartName);
        bars_->setChecked(ChartName, true);
        bars_->setEnabled("SortA", false);
        bars_->setEnabled("SortD", false);
    }
    if (runStarting_) {
        // The launch started the run with the window.
    } else if (ctx_.SideBySideRequest) {
        ctx_.SideBySideRequest = false;
        setSideBySide(2);
    } else {
        stats_output();
    }
}

// ---------------------------------------------------------------- the run

void frmsimout::firstResults() {
    // The first results replace the waiting panel.
    if (FirstResultsPending) showFirstResults();
}

void frmsimout::jobProgress(const run::JobProgress& progress) {
    // Every tick with results: the multi-sim's runs done, the run's rate,
    // time elapsed and time left under the bar; at the refresh setting, the tables and a sample for the
    // live chart.
    panel_->showRunFigures(run::jobProgressParts(progress, "runs"));
    if (tablesDrawn_.isValid() && tablesDrawn_.elapsed() < tablesMilliseconds_) {
        tablesBehind_ = true;
        return;
    }
    followRunInTables();
}

void frmsimout::followRunInTables() {
    tablesDrawn_.start();
    tablesBehind_ = false;
    stats_output();
    DoStatsChartUp();
    DoStatsChart();
}

void frmsimout::jobEnded(run::JobEnd, const std::string&) {
    // From now on the window shows the run's last figures as its own.
    viewed_ = session_->shownResults();
    runResultsKept_ = true;
    // A question about stopping the run is moot now: it closes, answered
    // no, and the end says once that the run ended.
    abortQuestion_.close();
    // The tables show the run's last figures; the end comes after the
    // messages told before it.
    if (tablesBehind_) followRunInTables();
    runEndWaiting_ = true;
    tellRunNewsAfterStep();
}

void frmsimout::jobMessage(const std::string& text) {
    runMessages_.push_back(text);
    tellRunNewsAfterStep();
}

void frmsimout::tellRunNewsAfterStep() {
    // Once the owner's step that told them has returned, never inside it.
    ctx_.jobs().afterStep([window = QPointer<frmsimout>(this)] {
        if (window) window->showRunNews();
    });
}

void frmsimout::showRunNews() {
    // A message box is open already: its loop goes on with the rest.
    if (showingRunNews_) return;
    showingRunNews_ = true;
    while (!runMessages_.empty()) {
        const std::string text = runMessages_.front();
        runMessages_.erase(runMessages_.begin());
        ctx_.ShowMessage(text);
    }
    showingRunNews_ = false;
    if (runEndWaiting_ && session_) {
        runEndWaiting_ = false;
        onRunEnd(session_->ending());
    }
}

void frmsimout::handLogReady() {
    // A logged or debug run in this process shows its hand log as soon as
    // the owner's step that told it has returned (the viewer is modal).
    ctx_.jobs().afterStep([window = QPointer<frmsimout>(this)] {
        if (window) showHandLogViewer(window->ctx_, window, false);
    });
}

void frmsimout::followJob(run::JobId job) {
    runJob_ = job;
}

double frmsimout::runTickSeconds() const {
    return std::min(kRunFiguresMilliseconds, tablesMilliseconds_) / 1000.0;
}

void frmsimout::showFirstResults() {
    FirstResultsPending = false;
    views_->setCurrentWidget(resultsView_);
    bars_->setBandVisible("GBar", true);
    bars_->setBandVisible("SBar", true);
    bars_->setBandVisible("Menu", true);
    refreshSeatSelector();
}

void frmsimout::onRunEnd(const run::RunEnding& ending) {
    // The session has archived the run and shown its message. A run that
    // stopped short by itself keeps its last figures, which say it stopped.
    if (!ending.stopped) panel_->showRunFigures({});
    // The set-up window's archive page, open or not, lists the run now.
    if (ending.archived) ctx_.windows.setup().refreshArchiveTree();
    // A message still open (a worker's failure said by this run or by an
    // earlier step of its series) is read first: the end's box follows it.
    if (ending.showSimComplete && showSimComplete)
        ctx_.messages.afterOpenWindow([window = QPointer<frmsimout>(this)] {
            if (window && window->showSimComplete) window->showSimComplete();
        });
    emit runFinished();
    // A window of its own still open over it (a preview, a chart) goes first.
    if (ending.closeWindow) closeAfterChildren(*this);
}

bool frmsimout::runUnderWay() const {
    return session_ && !runEnded();
}

bool frmsimout::runStillPlays() const {
    return session_ ? !session_->ended() : runUnderWay();
}

bool frmsimout::runEnded() const {
    return session_ && session_->ended() && !runEndWaiting_ && runMessages_.empty();
}

const SimSetupRecord& frmsimout::shownSim() const {
    return session_ ? session_->setup().sim : ctx_.CurSimSetup;
}

const SeatSetupRecord& frmsimout::shownSeat() const {
    return session_ ? session_->setup().seat : ctx_.CurSeatSetup;
}

const ResultsBlock& frmsimout::shownResults() const {
    return session_ && !runResultsKept_ ? session_->shownResults() : viewed_;
}

bool frmsimout::inProcessRunPlaying() const {
    return session_ && session_->inProcessPlaying();
}

const run::RunPlan& frmsimout::plan() const {
    static const run::RunPlan none;
    return session_ ? session_->plan() : none;
}

const run::RunResults& frmsimout::runResults() const {
    static const run::RunResults none;
    return session_ ? session_->results() : none;
}

void frmsimout::AbortSim() {
    // 1. With no run under way there is nothing to stop.
    if (!runUnderWay()) {
        ctx_.messages.ShowMessage2(kNoRun);
        return;
    }
    // 2. Workers end at once with a last tick; a run in this process ends
    //    once its thread has stopped.
    //    The user's stop ends an index-generation pass too.
    ctx_.jobs().stop(runJob_);
}

void frmsimout::closeEvent(QCloseEvent* event) {
    // 2. A run under way: abort it, or keep it and the window.
    if (runUnderWay()) {
        const bool abortAnswered = askAbort && askAbort();
        if (!runStillPlays()) {
            // The run ended while the question was open: its end has been
            // said, and the window stays for its results.
            event->ignore();
            return;
        }
        if (abortAnswered) {
            // The run is stopped by its owner, as every stop is; the window
            // closes once a run thread has stopped, the run archived, with
            // multi-sims and batches stopped.
            ctx_.jobs().stop(runJob_);
            ctx_.jobs().step([this] { session_->closeDuringRun(); });
            if (views_->currentWidget() != Panel3D1_ && isVisible()) {
                event->ignore();
                return;
            }
        } else {
            ctx_.ShowMessage(kStillRunning);
            event->ignore();
            return;
        }
    }
    // 4. Back to the set-up window; the live links no longer read here.
    linksOpen_ = false;
    ctx_.windows.setup().resultsWindowClosed();
    if (ctx_.balloons) ctx_.balloons->release(BalloonService::Window::Results);
    // 6. A debug run had forced the hand log on.
    if (shownSim().DebugOn != 0)
        ctx_.settings.update([&](SettingsRecord& s) {
            s.SetOptionFlag(OptionFlag::KeepHandLog, ctx_.run.HandLogOptionSaved ? -1 : 0);
        });
    QMainWindow::closeEvent(event);
    // Not while a job still runs (a sequence whose next step follows): no
    // window comes in front of that job's windows.
    if (setupWindow_ && !ctx_.jobs().busy()) {
        setupWindow_->showNormal();
        setupWindow_->raise();
        setupWindow_->activateWindow();
    }
    deleteLater();
}

// ---------------------------------------------------------------- tables

TableInputs frmsimout::inputs(const ResultsBlock& block, const SetupPair& pair) const {
    return TableInputs{block, pair.sim, pair.seat, ctx_.settings.Settings, {}};
}

TableWindowState frmsimout::windowState() const {
    TableWindowState w;
    w.shownTable = ShownTable;
    w.chartName = ChartName;
    w.curPlayer = seats_.shownSeat();
    w.allSeatsView = seats_.allSeats();
    w.sumMultiHandPlayers = seats_.multiHandSum();
    const SimSetupRecord& sim = shownSim();
    std::array<int, 7> hands{};
    for (int i = 0; i < 7; ++i)
        hands[static_cast<std::size_t>(i)] = shownSeat().SeatHands[static_cast<std::size_t>(i)];
    w.extraHandSeat = extraHandSeats(sim.SimulatorType, std::clamp<int>(sim.PlayersChar, 1, 7), hands);
    w.unlockOn = ctx_.resultsView.GridUnlocked;
    w.waitingForFirstStats = FirstResultsPending && runStarting_;
    w.reverseAccumulation = ctx_.resultsView.ReverseAccumulation;
    w.sideBySideMode = ctx_.resultsView.SideBySideMode;
    w.roundsTarget = runStarting_ ? static_cast<double>(totalRoundsCount(sim)) : 0;
    return w;
}

void frmsimout::stats_output() {
    redraw_.request([this] { drawNow(); });
}

void frmsimout::drawNow() {
    const SettingsRecord& settings = ctx_.settings.Settings;
    const bool sideBySide = ctx_.resultsView.SideBySideMode != 0;
    GridMetrics metrics = panel_->metrics();
    // Each grid of a side-by-side display is laid out as wide as the single
    // display's table grid, and scrolls across in its half of the window:
    // laid out for half the width (or for a grid not yet shown), its columns
    // became too narrow to read.
    if (sideBySide)
        metrics.gridWidth =
            std::max(metrics.gridWidth, resultsView_->width() - panel_->progressGrid()->width());
    sort_.order = ctx_.resultsView.SortMode;
    sort_.column = ctx_.resultsView.SortColumn;
    if (sideBySide) {
        if (!loadComparison()) {
            // Said once: the run viewed is shown alone again, instead of a
            // display that shows no new table and says so at every drawing.
            setSideBySide(0);
            return;
        }
        const ResultsTableView other = results::ShowResultsTable(
            inputs(comparison_->block, comparison_->pair), windowState(), metrics, sort_);
        G1Caption_->setText(
            qs(sideBySideCaption(false, trimBlanks(shownSeat().SetupName),
                                 runStarting_ ? std::string() : ctx_.resultsView.ArchiveFileName)));
        G1ACaption_->setText(
            qs(sideBySideCaption(true, trimBlanks(comparison_->pair.seat.SetupName), comparison_->file)));
        G2sbsCaption_->setText(G1ACaption_->text());
        G1Caption_->show();
        G1ACaption_->setVisible(settings.ResultsTableNumber != 0);
        // The compared side takes half the width only for a numbered table:
        // the summaries stand one under the other on the viewed side.
        tablesRow_->setStretch(1, settings.ResultsTableNumber != 0 ? 1 : 0);
        if (other.drawn) {
            G1A_->setDescription(other.grid);
            G1A_->setVisible(settings.ResultsTableNumber != 0);
            if (other.summary) G2sbs_->setDescription(*other.summary);
            G2sbs_->setVisible(settings.ResultsTableNumber == 0 && other.summary.has_value());
            G2sbsCaption_->setVisible(G2sbs_->isVisibleTo(this));
        }
    } else {
        hideComparedRun();
    }
    const ResultsTableView view = results::ShowResultsTable(
        TableInputs{shownResults(), shownSim(), shownSeat(), ctx_.settings.Settings, {}}, windowState(),
        metrics, sort_);
    if (!view.drawn) return;
    panel_->showView(view);
    sort_ = view.sort;
    ctx_.resultsView.SortMode = sort_.order;
    ctx_.resultsView.SortColumn = sort_.column;
    bars_->setSortCaptions(view.sortMenuCaptions);
    Panel3D4_->setVisible(!view.gridVisible);
    if (!FirstResultsPending || !runStarting_) showSeatButtons();
    Frame3D1_->setVisible(view.seatPanelVisible && !(FirstResultsPending && runStarting_));
    if (view.standardGameDefaulted) ctx_.settings.update([](SettingsRecord& s) { s.StandardGame = 25; });
    if (ctx_.balloons) ctx_.balloons->setResultsTables(settings.ResultsTableNumber, TableDescriptions());
    if (sideBySide) G1A_->setTopRow(panel_->tableGrid()->topRow());
    exportToLink();
}

bool frmsimout::loadComparison() {
    const std::string file = ctx_.SimTractFile;
    if (file.empty()) {
        ctx_.ShowMessage(kNoComparison);
        return false;
    }
    if (comparison_ && comparison_->file == file) return true;
    const auto number = archiveNumberOf(file);
    const auto show = [this](const std::string& text) { ctx_.ShowMessage(text); };
    if (!number) {
        ctx_.ShowMessage("Compression error: ");
        return false;
    }
    if (!unpackArchive(ctx_.folders.data, *number, show).ok()) return false;
    Comparison loaded;
    loaded.file = file;
    const fs::path payload = dataFilePath(ctx_.folders.data, archive::kPayloadName);
    try {
        ReadResultsBlock(loaded.block, payload, SerializeMode::Read);
        loaded.pair = ReadArchiveHeader(payload).pair;
    } catch (const std::exception& e) {
        ctx_.ShowMessage(unreadableRunMessage("compared", file, e.what(), "Nothing was compared."));
        // "temp.SZZ" goes back to the run viewed.
        if (const auto viewed = archiveNumberOf(ctx_.resultsView.ArchiveFileName))
            unpackArchive(ctx_.folders.data, *viewed, show);
        return false;
    }
    comparison_ = std::move(loaded);
    // "temp.SZZ" goes back to the run viewed.
    if (const auto viewed = archiveNumberOf(ctx_.resultsView.ArchiveFileName))
        unpackArchive(ctx_.folders.data, *viewed, show);
    return true;
}

void frmsimout::readcfg() {
    // 1. The results of the run viewed, read once: the window keeps them in
    //    memory, so that a comparison that unpacks another run's archive
    //    never changes what this window shows (the live results are in
    //    memory from the start).
    const fs::path& file = ctx_.ResultsFile;
    if (!resultsLoaded_ && !file.empty() && !isDefaultResultsFile(file, ctx_.folders.data)) {
        resultsLoaded_ = true;
        try {
            ReadResultsBlock(viewed_, file, SerializeMode::Read);
            // The other windows read the results shown last.
            ctx_.Results = viewed_;
        } catch (const std::exception& e) {
            ctx_.ShowMessage(e.what());
        }
    }
    // 2. The first results after the window opened: the seat lists.
    if (shownResults().single(step::RoundsPlayed) > 0 && FirstResultsPending) {
        FirstResultsPending = false;
        refreshSeatSelector();
    }
}

void frmsimout::refreshSeatSelector() {
    const SimSetupRecord& sim = shownSim();
    const int players = std::clamp<int>(sim.PlayersChar, 1, 7);
    const bool tracking = sim.SimulatorType == 1 || sim.SimulatorType == 4;
    for (const char* key : {"Seat/Player", "Seat/Playerx"})
        if (QComboBox* c = bars_->combo(key)) {
            const QString kept = c->currentText();
            c->clear();
            c->addItem("All");
            for (int i = 1; i <= players; ++i)
                c->addItem(QString::number(i));
            c->setEnabled(tracking);
            c->setCurrentText(kept.isEmpty() ? "1" : kept);
        }
    if (!seats_.pressed(seats_.curPlayer()) && !seats_.allSeats() && !seats_.multiHandSum()) seats_.reset();
    showSeatButtons();
    stats_output();
}

void frmsimout::showSeatButtons() {
    const SimSetupRecord& sim = shownSim();
    const int players = std::clamp<int>(sim.PlayersChar, 1, 7);
    const int shown = sim.SimulatorType == 0 ? 1 : players;
    for (int i = 0; i < 9; ++i) {
        QToolButton* b = ppb_[static_cast<std::size_t>(i)];
        b->setChecked(seats_.pressed(i));
        if (i < 7) b->setVisible(i < shown);
    }
    bars_->setChecked("Sum Multi-Hand Players", seats_.multiHandSum());
    if (bars_->seatLabel()) bars_->seatLabel()->setText(seats_.multiHandSum() ? "Player:" : "Seat:");
}

void frmsimout::ppb_Click(int index) {
    const int players = std::clamp<int>(shownSim().PlayersChar, 1, 7);
    const SeatButtons::Effect e = seats_.click(index, players);
    if (e.ignored) {
        showSeatButtons();
        return;
    }
    if (e.clearFirstResults) FirstResultsPending = false;
    if (e.reloadResults) readcfg();
    showSeatButtons();
    stats_output();
}

void frmsimout::SaveAndShowTable() {
    // 1. The choice is kept in the settings.
    ctx_.settings.update([&](SettingsRecord& s) {
        s.ResultsTableNumber = static_cast<std::int16_t>(ShownTable);
        s.ChartTitle = ChartName;
    });
    // 2. The grid goes back to its top.
    panel_->tableGrid()->setTopRow(0);
    // 3. The table is filled from the results.
    stats_output();
}

void frmsimout::chooseTable(const std::string& key, int tag) {
    // 1. A new table starts unsorted.
    ctx_.resultsView.SortMode = 0;
    // 2. The previous table's tool is no longer checked.
    bars_->setChecked(ChartName, false);
    // 3. The summary chart cannot be sorted.
    const bool sortable = key != "Summary Chart";
    bars_->setEnabled("SortA", sortable);
    bars_->setEnabled("SortD", sortable);
    // 4 to 6. The chosen table's number, its name in the band and its checked tool.
    ShownTable = tag == 100 ? 0 : tag;
    showCurrentTable(key);
    ChartName = key;
    bars_->setChecked(key, true);
    // 7. Kept and shown; filling a table may take a moment.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SaveAndShowTable();
    QApplication::restoreOverrideCursor();
}

// The compared run's grids and the captions that tell the two runs apart
// go; the run viewed takes the whole width.
void frmsimout::hideComparedRun() {
    G1A_->hide();
    G2sbs_->hide();
    G1Caption_->hide();
    G1ACaption_->hide();
    G2sbsCaption_->hide();
    tablesRow_->setStretch(1, 0);
}

void frmsimout::setSideBySide(int mode) {
    ctx_.resultsView.SideBySideMode = mode;
    bars_->setChecked("SBar", "sidebyside", mode == 2);
    if (mode != 2) {
        comparison_.reset();
        // The run viewed takes the whole width again before its table is
        // laid out: laid out for the half width its grid had, the table's
        // last columns got no width.
        hideComparedRun();
        if (QLayout* layout = resultsView_->layout()) layout->activate();
    }
    stats_output();
}

void frmsimout::exportToLink() {
    if (!excelLinkTool_) return;
    SpreadsheetWindowTarget target(ctx_.windows.spreadsheet());
    const int table = ctx_.settings.Settings.ResultsTableNumber;
    if (table == 0) {
        const grid::GridView* chosen = ctx_.resultsView.LastClickedGrid == 1   ? G2b_
                                       : ctx_.resultsView.LastClickedGrid == 2 ? panel_->progressGrid()
                                                                       : panel_->summaryGrid();
        link_.exportGrid(chosen->description(), table, target);
    } else {
        link_.exportGrid(panel_->tableGrid()->description(), table, target);
    }
}

void frmsimout::copyColumns(grid::GridView* view) {
    if (!ctx_.resultsView.GridUnlocked) return;
    const auto selected = view->selectedRange();
    if (!selected) return;
    const grid::GridDescription& g = view->description();
    const int first = std::min(selected->col1, selected->col2);
    const int last = std::max(selected->col1, selected->col2);
    // 1, 2. The whole height of the chosen columns, headings included.
    const std::string text = grid::clipText(g, {0, first, g.rows() - 1, last});
    // 3-5. Into the active worksheet from row 1, beside the block before
    //      (from column A of a new worksheet when there is none).
    const std::optional<int> pastedAt =
        ctx_.windows.spreadsheet().pasteColumns(ctx_.resultsView.WorksheetPasteColumn, text);
    if (!pastedAt) return;
    // 6. The next block goes beside this one: as many columns further on as
    //    were copied.
    ctx_.resultsView.WorksheetPasteColumn = *pastedAt + last - first + 1;
}

void frmsimout::DoStatsChartUp() {
    // 1. The processors' times since the last sample.
    std::optional<int> load;
    if (const auto now = readSystemTimes()) {
        load = cpuLoadPercent(previousTimes_, *now);
        previousTimes_ = *now;
    }
    // 2. A sample of every seat from the seat summary.
    const SimSetupRecord& sim = shownSim();
    const int seats = chartSeatCount(sim.SimulatorType, std::clamp<int>(sim.PlayersChar, 1, 7));
    const grid::GridDescription& summary = panel_->summaryGrid()->description();
    history_.sample(
        seats,
        [&](int seat, int series) -> std::optional<float> {
            const int row = seat + 1;
            const int col = kSeriesColumns[static_cast<std::size_t>(series)];
            if (row >= summary.rows() || col >= summary.cols()) return std::nullopt;
            const auto value = fmt::readShownNumber(summary.text(row, col));
            if (!value) return std::nullopt;
            return static_cast<float>(*value);
        },
        load);
}

void frmsimout::DoStatsChart() {
    const SettingsRecord& settings = ctx_.settings.Settings;
    // 1. No chart chosen: the statistics chart hides.
    if (settings.StatsChartType < 0) {
        VTC_->hide();
        return;
    }
    const int seat = std::clamp<int>(settings.StatsChartType2 + 1, 1, 7);
    const int series = std::clamp<int>(settings.StatsChartType, 0, kChartSeries - 1);
    // 1b. A figure the summary has not shown for the seat (no SCORE for a
    //     further hand of a player, for one) has nothing to draw: the chart
    //     is left out until it has.
    const std::span<const float> points = history_.sampledPoints(seat, series);
    if (points.empty()) {
        VTC_->hide();
        return;
    }
    VTC_->show();
    // 2 to 5. An area under the last 20 samples (those taken so far), on the
    //         axis they need.
    VTC_->setDescription(liveChart(points, series == kCpuSeries));
}

void frmsimout::ChartType_Click() {
    ctx_.settings.update([this](SettingsRecord& s) {
        if (ChartType0_->currentIndex() >= 0)
            s.StatsChartType = static_cast<std::int16_t>(ChartType0_->currentIndex() - 1);
        if (ChartType1_->currentIndex() >= 0)
            s.StatsChartType2 = static_cast<std::int16_t>(ChartType1_->currentIndex());
    });
    VTC_->setVisible(ctx_.settings.Settings.StatsChartType != -1);
    DoStatsChart();
}

void frmsimout::cmdCustCol_Click() {
    // 1. The chooser records the choice in the settings.
    frmCols2 chooser(ctx_, runUnderWay() ? nullptr : &viewed_, this);
    chooser.columnsChanged = [this] { stats_output(); };
    chooser.exec();
    chooser.storeChoices();
    // The hours follow a new rate in the results shown; the other windows
    // read them as the results shown last.
    if (!runUnderWay()) ctx_.Results = viewed_;
    // 2 to 4. The summary grids hide the empty and the unwanted columns as
    //    they are drawn again.
    stats_output();
}

void frmsimout::unavailable(const std::string& what) {
    ctx_.ShowMessage(what + " is not part of this build yet; nothing was changed.");
}

void frmsimout::DoSimTract() {
    // The tools have drawn the viewed run's table on its own.
    if (ctx_.SimTractFile.empty()) {
        ctx_.ShowMessage(kNoSimTract);
        return;
    }
    comparison_.reset();
    if (!loadComparison()) return;
    int n = 0;
    if (QComboBox* c = bars_->combo("SimTractNum")) n = simTractCount(c->currentText().toStdString());
    const grid::GridDescription viewed = panel_->tableGrid()->description();
    const ResultsTableView other = results::ShowResultsTable(inputs(comparison_->block, comparison_->pair),
                                                             windowState(), panel_->metrics(), sort_);
    if (!other.drawn) return;
    panel_->tableGrid()->setDescription(simTractDifference(viewed, other.grid, n));
}

void frmsimout::ToolClick(const std::string& key, int tag) {
    runTool(classifyTool(key), key, tag);
}

void frmsimout::runTool(const ToolRequest& r, const std::string& key, int tag) {
    switch (r.action) {
        case ToolAction::SortDescending:
        case ToolAction::SortAscending: {
            ctx_.resultsView.SortMode = r.action == ToolAction::SortDescending ? kSortDescending : kSortAscending;
            ctx_.resultsView.SortColumn = r.sortColumn;
            grid::GridDescription g = panel_->tableGrid()->description();
            sort_.order = ctx_.resultsView.SortMode;
            sort_.column = r.sortColumn;
            SortResultsGrid(g, sort_);
            g.setTopRow(r.action == ToolAction::SortDescending ? g.fixedRows() : 900);
            panel_->tableGrid()->setDescription(g);
            return;
        }
        case ToolAction::OpensMenu:
            return;
        case ToolAction::ChooseTable:
            chooseTable(key, tag);
            return;
        case ToolAction::Command:
            break;
    }
    if (runUnderWay())
        if (auto refusal = refusalWhileRunning(r.command)) {
            ctx_.ShowMessage(*refusal);
            if (r.command == ResultsCommand::SideBySide)
                bars_->setChecked("sidebyside", ctx_.resultsView.SideBySideMode == 2);
            return;
        }
    const SettingsRecord& settings = ctx_.settings.Settings;
    switch (r.command) {
        case ResultsCommand::AbortSim:
            // A stored run's view (an archived run, a sum) plays nothing.
            if (!runUnderWay()) {
                ctx_.ShowMessage(kNoRunHere);
                return;
            }
            // A run that ended while the question was open needs no stop.
            if (askAbort && askAbort() && runStillPlays()) AbortSim();
            return;
        case ResultsCommand::Exit:
            close();
            return;
        case ResultsCommand::SideBySide:
            setSideBySide(ctx_.resultsView.SideBySideMode == 2 ? 0 : 2);
            return;
        case ResultsCommand::SimTract:
            if (settings.ResultsTableNumber == 0) {
                ctx_.ShowMessage(kNoSimTractOnSummary);
                return;
            }
            setSideBySide(0);
            drawNow();
            DoSimTract();
            return;
        case ResultsCommand::Reverse:
            ctx_.resultsView.ReverseAccumulation = !ctx_.resultsView.ReverseAccumulation;
            bars_->setChecked("Reverse", ctx_.resultsView.ReverseAccumulation);
            stats_output();
            return;
        case ResultsCommand::Unlock:
            ctx_.resultsView.GridUnlocked = !ctx_.resultsView.GridUnlocked;
            bars_->setChecked("Unlock", ctx_.resultsView.GridUnlocked);
            if (!ctx_.resultsView.GridUnlocked) ctx_.resultsView.WorksheetPasteColumn = 0;
            stats_output();
            return;
        case ResultsCommand::SumMultiHandPlayers:
            ppb_Click(SeatButtons::kMultiHandSum);
            return;
        case ResultsCommand::BalloonHelp: {
            const bool wasSuppressed = ctx_.settings.GetOptionFlag(OptionFlag::SuppressBalloons) != 0;
            ctx_.settings.update([&](SettingsRecord& s) {
                s.SetOptionFlag(OptionFlag::SuppressBalloons, wasSuppressed ? 0 : -1);
            });
            if (ctx_.balloons) ctx_.balloons->setOn(wasSuppressed);
            bars_->setChecked("Show Balloon Help", ctx_.settings.GetOptionFlag(OptionFlag::SuppressBalloons) == 0);
            return;
        }
        case ResultsCommand::ZbSpread:
            if (views_->currentWidget() == Panel3D1_) {
                ctx_.ShowMessage(kWaitForStats);
                return;
            }
            ctx_.windows.spreadsheet().showSpreadsheet();
            return;
        case ResultsCommand::Help:
        case ResultsCommand::HelpSearch:
            ctx_.ask().showHelp(property("helpContext").toInt());
            return;
        case ResultsCommand::HelpContents:
            ctx_.ask().showHelp(kHelpContentsTopic);
            return;
        case ResultsCommand::PauseSim: {
            if (!runUnderWay()) {
                ctx_.ShowMessage(kNoRunHere);
                return;
            }
            // A run in this process waits at its next yield until the box
            // closes; workers cannot be held, and the box says so.
            const bool held = session_ && session_->pause(true);
            Message3 box(ctx_, session_ && session_->playsOnWorkers(), this);
            box.exec();
            if (held) session_->pause(false);
            return;
        }
        case ResultsCommand::HandsLog:
            showHandLogViewer(ctx_, this, true);
            return;
        case ResultsCommand::ViewLog: {
            frmKLog window(ctx_, this);
            window.DrawBankrollChart();
            window.exec();
            return;
        }
        case ResultsCommand::Calculator:
            ctx_.windows.charts().showCalculators(this);
            return;
        case ResultsCommand::Parameters:
            ctx_.windows.charts().showParameters(this, nullptr);
            return;
        case ResultsCommand::Charts:
            showGraphs();
            return;
        case ResultsCommand::Reports:
            ShowReportOptions();
            return;
        case ResultsCommand::Link:
            // Every table shown goes into a worksheet of the spreadsheet
            // window, the link's own.
            if (!excelLinkTool_ && !ctx_.windows.spreadsheet().inThisBuild()) {
                unavailable("The spreadsheet window");
                bars_->setChecked("Link", false);
                return;
            }
            excelLinkTool_ = !excelLinkTool_;
            bars_->setChecked("Link", excelLinkTool_);
            if (excelLinkTool_)
                exportToLink();
            else
                link_.switchOff();
            return;
        case ResultsCommand::PrintSetup:
            ctx_.reports().printerSetup(this);
            return;
        case ResultsCommand::Print:
            exportReports(ExportTarget::Printer);
            return;
        case ResultsCommand::Web:
            exportReports(ExportTarget::Html);
            return;
        case ResultsCommand::PostIt:
            exportReports(ExportTarget::ForumPost);
            return;
        case ResultsCommand::Xml:
            exportReports(ExportTarget::Xml);
            return;
        case ResultsCommand::Word:
            exportReports(ExportTarget::WordDocument);
            return;
        case ResultsCommand::ExitReports:
            cmdExit2_Click();
            return;
        case ResultsCommand::ChooseTable:
        case ResultsCommand::SortAscending:
        case ResultsCommand::SortDescending:
        case ResultsCommand::OpensMenu:
            return;  // requests of other kinds, dispatched above
    }
    (void)settings;
}

void frmsimout::showGraphs() {
    // The graphs window opens on the seat shown (all seats, or the
    // multi-hand totals, as this window shows them), on this window's own
    // results; what is chosen there is its own, and this window's seat stays
    // as it was.
    frmgraphs graphs(ctx_, seats_.allSeats() ? kAllSeatsView : seats_.shownSeat(), seats_.multiHandSum(),
                     shownResults(), SetupPair{shownSim(), shownSeat()}, this);
    graphs.setWindowState(Qt::WindowMaximized);
    graphs.exec();
}

void frmsimout::ComboChange(const std::string& key, const std::string& text) {
    if (key == "Updates") {
        if (auto seconds = updatesSeconds(text)) {
            ctx_.settings.update([&](SettingsRecord& s) { s.RefreshChoice = static_cast<std::int16_t>(*seconds); });
            tablesMilliseconds_ = statsTimerMilliseconds(*seconds, true);
            if (runUnderWay()) ctx_.jobs().setInterval(runJob_, runTickSeconds());
        }
    } else if (key == "Seat/Player" || key == "Seat/Playerx") {
        const int players = std::clamp<int>(shownSim().PlayersChar, 1, 7);
        if (auto seat = seatIndexOfChoice(text, players)) {
            ppb_Click(*seat);
            const char* other = key == "Seat/Player" ? "Seat/Playerx" : "Seat/Player";
            if (QComboBox* c = bars_->combo(other)) c->setCurrentText(qs(text));
        }
    } else if (key == "SimTractNum") {
        if (runUnderWay()) {
            ctx_.ShowMessage(*refusalWhileRunning(ResultsCommand::SimTract));
            return;
        }
        ToolClick("SimTract", 0);
    }
}

}  // namespace zb::results
