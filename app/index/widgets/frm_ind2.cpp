// The multi-process index window; see frm_ind2.h.
#include "app/index/widgets/frm_ind2.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>

#include "app/context/app_context.h"
#include "app/context/chart_request.h"
#include "app/index/logic/index_archive.h"
#include "app/index/logic/index_cells.h"
#include "app/index/logic/index_grids.h"
#include "app/index/widgets/index_window_common.h"
#include "app/run/logic/index_launch.h"
#include "app/run/logic/run_controller.h"
#include "app/run/logic/worker_master.h"
#include "common/grid/qt/grid_view.h"
#include "common/index_db/index_db.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/services/qt/colour_scheme.h"
#include "engine/class/zbg_interface.h"

namespace zb::index {

namespace mi = zb::multiindex;

namespace {

constexpr const char* kNoStrategyCreated = "No strategy file created.";
constexpr const char* kNotRunning = "No simulation is running.";
constexpr const char* kNoWorkers = "No worker can be started in this build; no index was computed.";
constexpr int kMostColumns = 23;

bool on(std::int16_t flag) { return flag != 0; }

}  // namespace

frmInd2::frmInd2(AppContext& context, QWidget* parent) : frmInd2(context, Options{}, parent) {}

frmInd2::frmInd2(AppContext& context, Options options, QWidget* parent)
    : QDialog(parent),
      ctx_(context),
      options_(std::move(options)),
      flags_(context.run, /*failedIsStop=*/true) {
    setObjectName("frmInd2");
    setWindowTitle("ZbIndex");
    auto* layout = new QVBoxLayout(this);
    G1 = new grid::GridView(this);
    G1->setObjectName("G1");
    G1->setStyleSheet("QTableView { background-color: rgb(196, 196, 196); }");
    layout->addWidget(G1, 1);
    auto* legends = new QHBoxLayout;
    BoxT4 = legendPanel(kGreen, this);
    BoxT5 = legendPanel(kRed, this);
    BoxT6 = legendPanel(kCyan, this);
    BoxT0 = legendPanel(kBlue, this);
    for (QLabel* box : {BoxT4, BoxT5, BoxT6, BoxT0}) legends->addWidget(box);
    layout->addLayout(legends);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName("lblProgress");
    lblProgress->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblProgress);
    auto* buttons = new QHBoxLayout;
    cmdAbort = new QPushButton("&Abort/Pause", this);
    cmdTables = new QPushButton("&Tables", this);
    cmdChart = new QPushButton("&Charts", this);
    cmdPrint = new QPushButton("&Report", this);
    cmdExit = new QPushButton("E&xit", this);
    buttons->addStretch(1);
    for (QPushButton* b : {cmdAbort, cmdTables, cmdChart, cmdPrint, cmdExit}) buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
    connect(cmdTables, &QPushButton::clicked, this, [this] { cmdTables_Click(); });
    connect(cmdChart, &QPushButton::clicked, this, [this] { cmdChart_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { close(); });
    resize(1100, 760);
    Form_Load();
}

frmInd2::~frmInd2() {
    if (job_) job_->setListener(nullptr);
    ctx_.jobs().stop(jobId_);
}

std::filesystem::path frmInd2::dataFile(const std::string& name) const { return ctx_.folders.data / name; }

void frmInd2::Form_Load() {
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    // The legend panels keep their own colours whatever the theme.
    const std::pair<QLabel*, std::uint32_t> legends[] = {{BoxT4, kGreen}, {BoxT5, kRed}, {BoxT6, kCyan}, {BoxT0, kBlue}};
    for (const auto& [box, rgb] : legends) {
        QPalette p = box->palette();
        p.setColor(QPalette::Window, cellColour(rgb));
        p.setColor(QPalette::WindowText, Qt::black);
        box->setPalette(p);
        box->setAutoFillBackground(true);
        box->setStyleSheet(QString("QLabel { background-color: %1; color: black; }").arg(cellColour(rgb).name()));
    }
    Ind2Activated_ = false;
    flags_.begin();
    holeCarding_ = on(ctx_.CurSimSetup.HoleCardingOn);
    nextCarding_ = on(ctx_.CurSimSetup.NextCardingOn);
    lastColumn_ = holeCarding_ ? 22 : 9;
    for (QPushButton* b : {cmdTables, cmdChart, cmdPrint, cmdExit}) b->setVisible(false);
    const std::filesystem::path data = ctx_.folders.data;
    for (int i = 1; i <= kMostColumns; ++i) {
        std::error_code ec;
        std::filesystem::remove(data / mi::workerReportName(i), ec);
    }
    const std::filesystem::path program = ctx_.folders.program / kWorkerProgramName;
    // Workers of an earlier run of this program that outlived it end here;
    // no other process is touched.
    cleanUpAfterEarlierRun(data, program);
    try {
        const indexdb::PrepareOutcome prepared = indexdb::prepareAtLoad(data);
        if (prepared.open.renamedAside)
            ctx_.ShowMessage("The index database was not readable and has been moved to " +
                             prepared.open.renamedAside->string() + "; a new one is used.");
        db_ = std::make_unique<indexdb::IndexDatabase>(data / indexdb::kFileName);
    } catch (const std::exception& e) {
        dbProblem_ = std::string("The index database could not be opened: ") + e.what();
    }
}

void frmInd2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmInd2::Form_Activate() {
    if (Ind2Activated_ || unloaded_) return;
    Ind2Activated_ = true;
    const std::filesystem::path data = ctx_.folders.data;
    {
        std::error_code ec;
        std::filesystem::remove(dataFile(kReportFileName), ec);
    }
    try {
        writeIndexReportFile(dataFile(kReportFileName), {});
    } catch (const std::exception& e) {
        flags_.endedWithoutJob();
        ctx_.ShowMessage(e.what());
        return;
    }
    G1->setDescription(grid::GridDescription(0, lastColumn_ + 2));
    // The legend panels carry captions only for the insurance table: until a
    // stage with insurance sets them, they are not shown as empty strips.
    for (QLabel* box : {BoxT4, BoxT5, BoxT6, BoxT0})
        box->setVisible(false);
    const int startDecks = ctx_.CurSimSetup.DecksChar;

    // The shoe and the start card, as the launch checks them.
    if (auto refusal = run::checkIndexLaunch(ctx_.CurSimSetup.ShoeContents, ctx_.CurSimSetup.DecksChar,
                                               ctx_.CurSimSetup.ShufflePointCards,
                                               ctx_.CurSimSetup.IndexStartCard)) {
        flags_.endedWithoutJob();
        if (refusal->secondRoutine) {
            ctx_.messages.ShowMessage2(refusal->message);
        } else {
            ctx_.ShowMessage(refusal->message);
            QTimer::singleShot(0, this, [this] { close(); });
        }
        return;
    }
    // The set-up pair as saved; the stages change a copy of it.
    genSim_ = ctx_.CurSimSetup;
    const std::string setupName = trimmedName(ctx_.settings.Settings.CurrentSetupName);
    if (!setupName.empty() && setupPairExists(data, setupName)) {
        try {
            const SetupPair pair = loadSetupPair(data, setupName);
            genSim_ = pair.sim;
        } catch (const std::exception& e) {
            ctx_.ShowMessage(e.what());
        }
    }
    if (!prepareStrategy()) {
        flags_.endedWithoutJob();
        for (QPushButton* b : {cmdTables, cmdChart, cmdPrint, cmdExit}) b->setVisible(true);
        return;
    }
    for (QPushButton* b : {cmdTables, cmdChart, cmdPrint, cmdExit}) b->setVisible(true);
    if (!db_) {
        flags_.endedWithoutJob();
        ctx_.ShowMessage(dbProblem_);
        return;
    }
    if (!ctx_.runController) {
        flags_.endedWithoutJob();
        ctx_.ShowMessage(kNoWorkers);
        return;
    }
    mi::StageOptions options;
    options.addDas = on(genSim_.IndexSets[2]);
    options.s17AndH17 = on(genSim_.IndexSets[0]);
    options.holeCarding = holeCarding_;
    options.nextCarding = nextCarding_;
    options.dasChar = genSim_.DasChar;
    options.h17Char = genSim_.H17Char;
    mi::GenerationSetup generation;
    generation.dataFolder = data;
    generation.genSim = genSim_;
    generation.seat = ctx_.CurSeatSetup;
    generation.plan = mi::stagePlan(options);
    generation.lastColumn = lastColumn_;
    generation.holeCarding = holeCarding_;
    generation.nextCarding = nextCarding_;
    generation.earlySurrender = strategy_.EarlySurrender != 0;
    generation.modifiedDeck = on(genSim_.BonusFlags[23]);
    generation.startDecks = startDecks;
    generation.createStrategy = createStrategy_;
    generation.newStrategyNumber = newStrategyNumber_;
    generation.strategy = strategy_;
    generation.extension = extension_;
    generation.firstPassOnly =
        on(genSim_.IndexMultiPass) && on(genSim_.IndexRaOn) && !options_.request.secondPass;
    generation.seriesRun = options_.request.seriesRun;
    generation.pollSeconds = options_.pollMilliseconds / 1000.0;
    generation.report = dataFile(kReportFileName);
    // The columns' workers are the run controller's, as every run's are.
    RunClock& clock = options_.clock ? *options_.clock : static_cast<RunClock&>(clock_);
    job_ = std::make_shared<mi::IndexGeneration>(std::move(generation), std::move(db_), ctx_.settings, clock,
                                                 ctx_.runController->workers());
    job_->setListener(this);
    // The job owner ticks the generation from now on; the window listens.
    run::JobTerms terms{.configuration = trimRight(ctx_.settings.Settings.CurrentSetupName)};
    if (options_.request.underJob != 0) terms.parent = options_.request.underJob;
    jobId_ = ctx_.jobs().adopt(job_, terms);
    ctx_.jobs().step([this] { job_->start(); });
}

bool frmInd2::prepareStrategy() {
    const std::filesystem::path data = ctx_.folders.data;
    try {
        readPlayStrategy(data, playerFileNumberOf(ctx_.CurSeatSetup.SeatPlayNumber[0]), strategy_, extension_,
                         IfMissing::ReadZeros);
    } catch (const std::exception& e) {
        ctx_.ShowMessage(e.what());
        return false;
    }
    newStrategyNumber_ = options_.request.newStrategyNumber;
    createStrategy_ = on(genSim_.IndexCreateStrategy) && newStrategyNumber_ > 0;
    if (!createStrategy_) return true;
    strategy_.StrategyName = genSim_.IndexNewStrategyName.substr(0, 30);
    TableSetOptions sets;
    sets.addDas = on(genSim_.IndexSets[2]);
    sets.s17AndH17 = on(genSim_.IndexSets[0]);
    resetTableStatus(strategy_, sets);
    try {
        if (on(genSim_.IndexEraseOld)) {
            // The index tables of the plain strategies replace the old ones.
            PlayStrategyRecord plain;
            PlayStrategyExtension plainExt;
            readPlayStrategy(data, 5, plain, plainExt, IfMissing::ReadZeros);
            strategy_.IndexCells = plain.IndexCells;
            if (plain.DoubleExposure != 0) {
                PlayStrategyRecord wide;
                readPlayStrategy(data, 99, wide, plainExt, IfMissing::ReadZeros);
                extension_.ExtensionCells = plainExt.ExtensionCells;
            }
        }
        if (on(genSim_.IndexMultiParam)) mi::prepareKeyCardStrategy(strategy_, genSim_.IndexMpValue);
        mi::saveCreatedStrategy(data, newStrategyNumber_, strategy_, extension_);
    } catch (const std::exception& e) {
        ctx_.ShowMessage(e.what());
        return false;
    }
    return true;
}

void frmInd2::stageStarted(const mi::Stage& stage, const SimSetupRecord& stageSim, bool withInsurance) {
    setWindowTitle(QString::fromStdString("ZbIndex Results" + stage.label));
    if (withInsurance && on(stageSim.IndexAddInsurance)) {
        BoxT4->setText("Insure");
        BoxT5->setText("Don't Insure");
        BoxT6->setText("Insure >= Value");
        for (QLabel* box : {BoxT4, BoxT5, BoxT6})
            box->setVisible(true);
    }
    paintGrid();
}

void frmInd2::gridChanged() { paintGrid(); }

void frmInd2::stageEnded() { ctx_.messages.state().LastMessageText.clear(); }

void frmInd2::say(const std::string& message) {
    ctx_.jobs().afterStep([window = QPointer<frmInd2>(this), message] {
        if (window) window->ctx_.ShowMessage(message);
    });
}

// Every cell is painted as it comes; the line below the grid says how far
// the generation is and how long is left.
void frmInd2::jobProgress(const run::JobProgress& progress) {
    lastProgress_ = progress;
    lblProgress->setText(QString::fromStdString(mi::generationProgressText(progress)));
}

void frmInd2::jobEnded(run::JobEnd end, const std::string& message) {
    flags_.ended(end);
    switch (end) {
        case run::JobEnd::Completed:
            // After one stage (a first pass, or a run of a series) the window
            // closes as after a complete generation, archiving its report.
            if (job_->endedAfterOneStage()) {
                QTimer::singleShot(0, this, [this] { close(); });
                return;
            }
            cmdAbort->setEnabled(true);
            if (on(genSim_.IndexAutoSim)) {
                QTimer::singleShot(1000, this, [this] { close(); });
                return;
            }
            ctx_.jobs().afterStep([window = QPointer<frmInd2>(this)] {
                if (window) window->ctx_.ShowMessage("Done");
            });
            return;
        case run::JobEnd::Aborted:
        case run::JobEnd::Failed:
            stopped_ = true;
            // A stopped generation says so, with no time left.
            if (!lblProgress->text().isEmpty()) {
                lastProgress_.stopped = true;
                jobProgress(lastProgress_);
            }
            // However it was stopped (this window's Abort or close, Ctrl+A),
            // the stop is said once.
            if (!message.empty() || end == run::JobEnd::Aborted)
                ctx_.jobs().afterStep([window = QPointer<frmInd2>(this), message] {
                    if (window) window->ctx_.ShowMessage(message.empty() ? "Aborted." : message);
                });
            return;
    }
}

// The user's stop: what the workers finished is kept; the job ends at once.
void frmInd2::stopGeneration() {
    if (job_ && job_->running()) return flags_.stop(ctx_.jobs(), jobId_);
    // Before the generation started (or after it ended by itself): nothing
    // of it runs, but the stop is told as every stop is.
    flags_.stop(ctx_.jobs(), 0);
    stopped_ = true;
    mi::removeGenerationFiles(ctx_.folders.data);
}

void frmInd2::paintGrid() {
    G1->setDescription(stageGridDescription(stageGrid()));
}

void frmInd2::cmdAbort_Click() {
    if (!flags_.running()) {
        ctx_.messages.ShowMessage2(kNotRunning);
        return;
    }
    askAndStop();
}

bool frmInd2::askAndStop() {
    Question q;
    q.text = abortPrompt(false);
    if (ctx_.ask().question(q) != Answer::Yes) return false;
    // A generation under way says its stop as it ends; one not started yet is said here.
    const bool jobStops = job_ && job_->running();
    stopGeneration();
    if (!jobStops) ctx_.ShowMessage("Aborted.");
    return true;
}

void frmInd2::cmdTables_Click() {
    if (!createStrategy_) {
        ctx_.ask().showNotice({"", kNoStrategyCreated, BoxIcon::None});
        return;
    }
    // The chooser edits the strategy being made. While the generation runs
    // the window keeps writing the file (the next stage's save holds the
    // edits) and takes no results until the chooser is closed; after it the
    // chooser saves its changes itself.
    if (job_) job_->holdRows(true);
    ctx_.windows.strategy().modifyStrategyTables(this, newStrategyNumber_,
                                                 job_ ? job_->strategy() : strategy_,
                                                 job_ ? job_->extension() : extension_, !flags_.running());
    if (job_) job_->holdRows(false);
}

void frmInd2::cmdChart_Click() {
    if (genSim_.IndexFullReport != -1 && ctx_.CurSimSetup.IndexFullReport != -1) {
        ctx_.ask().showNotice({"", kChartsNeedFullReport, BoxIcon::None});
        return;
    }
    IndexReportRecord line;
    if (job_ && job_->lastReport())
        line = *job_->lastReport();
    else
        line.CountValues.fill(IndexReportRecord::kEmptySlot);
    ChartRequest request;
    request.indexChart = true;
    request.source = "ZQQ";
    fillIndexRequest(request, line, true);
    ctx_.windows.charts().showChart(this, request, true);
}

void frmInd2::cmdPrint_Click() { ctx_.windows.index().showIndexReport(this, dataFile(kReportFileName)); }

void frmInd2::closeEvent(QCloseEvent* event) {
    // During a generation the close is Abort/Pause and then Exit: asked
    // once, a yes stops the generation (its strategy saved as stopped) and
    // the window closes archiving its report as every close does.
    if (flags_.running() && !askAndStop()) {
        event->ignore();
        return;
    }
    if (!unload()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool frmInd2::unload() {
    if (unloaded_) return true;
    unloaded_ = true;
    Ind2Activated_ = false;
    flags_.endedWithoutJob();
    archivedAs_ = closeIndexRun(ctx_, stopped_);
    mi::removeGenerationFiles(ctx_.folders.data);
    return true;
}

}  // namespace zb::index
