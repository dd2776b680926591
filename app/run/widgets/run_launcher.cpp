// The run area's commands that start runs and edit what a run sweeps over; see run_launcher.h.
#include "app/run/widgets/run_launcher.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "app/context/app_context.h"
#include "app/run/logic/extend_run.h"
#include "app/run/logic/idle_seats.h"
#include "app/run/logic/index_launch.h"
#include "app/run/logic/run_controller.h"
#include "app/run/qt/run_session_qt.h"
#include "app/run/widgets/frmbatch.h"
#include "app/run/widgets/frminc.h"
#include "app/run/widgets/frmmulti.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "engine/class/zbg_interface.h"

namespace zb::run {

namespace {

constexpr const char* kAlreadyRunning = "A simulation is running already.";
constexpr const char* kNoConfiguration =
    "Open or create a configuration before starting a simulation; nothing was started.";

}  // namespace

RunLauncher::RunLauncher(AppContext& context, LaunchPages& pages) : ctx_(context), pages_(pages) {}

RunLauncher::~RunLauncher() {
    if (!indexJob_ || indexJobId_ == 0) return;
    indexJob_->setListener(nullptr);
    // The sequence's sub-jobs stop with it; the sequence itself, whose
    // program goes now, is ticked no more.
    ctx_.jobs().stop(indexJobId_);
    indexJob_->abandon();
}

bool RunLauncher::launch(QWidget* setupWindow, bool extendMode, double roundsAlreadyDone) {
    if (ctx_.jobs().running(JobKind::Simulation)) {
        ctx_.ShowMessage(kAlreadyRunning);
        return false;
    }
    // "Start Gen": the index generator runs its own sequence, a job whose
    // simulations are its sub-jobs.
    if (ctx_.CurSimSetup.SimulatorType == kIndexSimulator && !extendMode)
        return startIndexGeneration(setupWindow);
    LaunchRequest request;
    request.extendMode = extendMode;
    request.roundsAlreadyDone = roundsAlreadyDone;
    return startRun(setupWindow, request) != kNotStarted;
}

JobId RunLauncher::startRun(QWidget* setupWindow, const LaunchRequest& request) {
    const std::string name = trimRight(ctx_.settings.Settings.CurrentSetupName);
    if (name.empty()) {
        ctx_.ShowMessage(kNoConfiguration);
        return kNotStarted;
    }
    // A settings record that never ran a multi-sim holds step 0: a launch
    // runs step 1 at the least.
    if (ctx_.settings.Settings.MultiSimRunNumber < 1)
        ctx_.settings.update([](SettingsRecord& settings) { settings.MultiSimRunNumber = 1; });
    // The launch works out its changes and puts them in place through the
    // doors itself, with no door open while it reads the pages; what the
    // user is to be told, and the start of the run, are left to this window.
    LaunchDoors doors{ctx_.setup, ctx_.settings, ctx_.folders.data};
    const LaunchOutcome outcome = cmdsim_click(doors, pages_, request);
    if (!outcome.started) {
        if (outcome.messageInBox)
            ctx_.ask().showNotice({"ZbData", outcome.message, BoxIcon::None});
        else if (!outcome.message.empty())
            ctx_.ShowMessage(outcome.message);
        return kNotStarted;
    }
    // Seats that will not play: the user goes back to the set-up or runs it
    // as it is, asked before the run's job is made. A run that a job's step
    // starts (Start Gen's) asks nothing; its end says that nobody played.
    if (!outcome.idleSeatsQuestion.empty() && !ctx_.jobs().stepping() &&
        !ctx_.ask().confirm(kIdleSeatsTitle, outcome.idleSeatsQuestion, true))
        return kNotStarted;
    // The results window starts afresh: no comparison file, no side-by-side
    // mode or frozen columns; the run's results are the ones in memory.
    ctx_.SimTractFile.clear();
    ctx_.resultsView.GridUnlocked = false;
    ctx_.resultsView.SideBySideMode = 0;
    ctx_.ResultsFile.clear();
    if (outcome.debugRun) ctx_.run.HandLogOptionSaved = outcome.keepLogBeforeDebug;
    // The run is a job of the owner from here (a sub-job of the job whose
    // step launched it); an Extend adds its rounds to the archived results
    // in memory. The results window listens to it. A batch's entry takes
    // the passes the batch has left and hands on what its end leaves.
    BatchPasses batch;
    if (ctx_.settings.Settings.BatchPosition > 0) {
        batch.repeatsLeft = *batchRepeatsLeft_;
        batch.publish = [kept = std::weak_ptr<int>(batchRepeatsLeft_)](int left) {
            if (auto repeats = kept.lock()) *repeats = left;
        };
    }
    auto session =
        makeSession(ctx_, request.extendMode ? std::optional<ResultsBlock>(ctx_.Results) : std::nullopt,
                    request.startGenRunning, std::move(batch));
    const auto id = ctx_.windows.results().showRunWindow(setupWindow, std::move(session));
    if (!outcome.notice.empty()) ctx_.ShowMessage(outcome.notice);
    return id;
}

// What "Start Gen" asks of the program: the records through their doors,
// one short call each; the simulations through Simulate, the index steps
// through the index port, each a job under "Start Gen" waited for by its id,
// then its window asked of its port until it has gone.
class RunLauncher::StartGen final : public IndexStartProgram, public JobListener {
public:
    StartGen(RunLauncher& launcher, QWidget* setupWindow)
        : launcher_(launcher), ctx_(launcher.ctx_), setupWindow_(setupWindow) {
        services_.dataFolder = ctx_.folders.data;
        services_.showMessage = [this](const std::string& text) { ctx_.ShowMessage(text); };
        services_.showMessage2 = [this](const std::string& text) { ctx_.messages.ShowMessage2(text); };
        services_.openWindow = [this](IndexWindow w) {
            // The step is a job under this one from here; its window listens.
            indexStepUnderWay_ = true;
            indexStep_ =
                ctx_.windows.index().showIndexWindow(setupWindow_, w == IndexWindow::InProcess, request_);
            // A generation on workers that fails stops the sequence as the
            // user's stop does; a failed run in this process does not.
            lastSubJob_ = indexStep_;
            lastSubJobFailedIsStop_ = w != IndexWindow::InProcess;
        };
    }

    const SimSetupRecord& sim() const override { return ctx_.CurSimSetup; }
    const SeatSetupRecord& seat() const override { return ctx_.CurSeatSetup; }
    const SettingsRecord& settings() const override { return ctx_.settings.Settings; }
    const ResultsBlock& results() const override { return ctx_.Results; }
    void editSetup(const std::function<void(SimSetupRecord&, SeatSetupRecord&)>& change) override {
        ctx_.setup.edit(change);
    }
    void updateSettings(const std::function<void(SettingsRecord&)>& change) override {
        ctx_.settings.update(change);
    }
    // Said once the owner's step under way has returned (at once outside a
    // step), in the order said.
    void showMessage(const std::string& text) override {
        ctx_.jobs().afterStep([&ctx = ctx_, text] { ctx.ShowMessage(text); });
    }
    bool askYesNo(const std::string& title, const std::string& text) override {
        return ctx_.ask().question(Question{title, text}) == Answer::Yes;
    }
    void saveTcPageToSetup() override { launcher_.pages_.SaveTcPageToSetup(); }
    bool saveFormToSetup() override { return launcher_.pages_.SaveFormToSetup(); }
    void doseats() override { launcher_.pages_.doseats(); }
    PlayStrategyRecord loadStrategy(int number) override {
        return LoadPlayerRecord(ctx_.folders.data, number);
    }
    std::vector<std::string> listDataFiles() override {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(ctx_.folders.data, ec))
            names.push_back(entry.path().filename().string());
        return names;
    }

    bool startSimulation(SimulationPass pass) override {
        stoppedHere_ = false;
        lastSubJob_ = 0;
        ctx_.windows.strategy().loadStrategyTables();
        launcher_.resetIndexEngineAdjustment();
        if (ctx_.jobs().running(JobKind::Simulation)) {
            showMessage(kAlreadyRunning);
            return false;
        }
        LaunchRequest request;
        request.startGenRunning = pass == SimulationPass::PreSimulation;
        request.startGenLaunching = pass == SimulationPass::AutoSim;
        simulationJob_ = launcher_.startRun(setupWindow_, request);
        if (simulationJob_ == kNotStarted) return false;
        lastSubJob_ = simulationJob_;
        lastSubJobFailedIsStop_ = false;
        return true;
    }
    // The run is this job's sub-job; its results window closes itself at
    // the end of a pre-simulation, the user closes it after the "Auto Sim".
    bool simulationUnderWay() override {
        if (ctx_.jobs().running(simulationJob_)) return true;
        return !launcher_.programEnding_ && ctx_.windows.results().resultsWindowOpen();
    }

    bool openIndexWindow(int target, bool secondPass) override {
        stoppedHere_ = false;
        lastSubJob_ = 0;
        launcher_.resetIndexEngineAdjustment();
        try {
            readPlayStrategy(ctx_.folders.data, playerFileNumberOf(ctx_.CurSeatSetup.SeatPlayNumber[0]),
                             strategy_.record, strategy_.extension, IfMissing::ReadZeros);
        } catch (const std::exception& e) {
            ctx_.ShowMessage(e.what());
            stoppedHere_ = true;
            return false;
        }
        request_ = IndexGenerationRequest{
            .newStrategyNumber = target, .secondPass = secondPass, .underJob = launcher_.indexJobId_};
        before_ = strategy_;
        return openIndexSetup(ctx_.CurSimSetup, ctx_.CurSimSetup.DecksChar,
                              ctx_.CurSimSetup.ShufflePointCards, strategy_, services_);
    }
    // The step's job first (its end archived its report: the strategy copy
    // is read back then), then its window.
    bool indexStepUnderWay() override {
        if (indexStepUnderWay_ && !ctx_.jobs().running(indexStep_)) {
            indexStepUnderWay_ = false;
            indexSetupClosed(strategy_, before_, services_);
        }
        if (indexStepUnderWay_) return true;
        return !launcher_.programEnding_ && ctx_.windows.index().indexWindowOpen();
    }
    // As its owner says the sub-job ended: stopped by the user (or failed,
    // where that stops the sequence).
    bool subJobStopped() override {
        if (stoppedHere_) return true;
        const std::optional<JobEnd> end = ctx_.jobs().outcome(lastSubJob_);
        return end == JobEnd::Aborted || (end == JobEnd::Failed && lastSubJobFailedIsStop_);
    }

    void jobProgress(const JobProgress&) override {}
    void jobEnded(JobEnd, const std::string&) override { launcher_.indexGenerationEnded(); }

private:
    RunLauncher& launcher_;
    AppContext& ctx_;
    QWidget* setupWindow_;
    IndexLaunchServices services_;
    IndexLaunchStrategy strategy_;  // the playing strategy kept across the index step
    IndexLaunchStrategy before_;
    JobId indexStep_ = 0;             // the index step started last, as the owner knows it
    bool indexStepUnderWay_ = false;  // its strategy copy is still to be read back
    bool stoppedHere_ = false;        // the sub-job could not begin and counts as stopped
    JobId simulationJob_ = 0;         // the simulation started last, as the owner knows it
    JobId lastSubJob_ = 0;            // the simulation or index step started last (0: none started)
    bool lastSubJobFailedIsStop_ = false;
    IndexGenerationRequest request_;  // what the index step started last generates
};

bool RunLauncher::startIndexGeneration(QWidget* setupWindow) {
    if (startGenUnderWay()) {
        ctx_.ShowMessage(kAlreadyRunning);
        return false;
    }
    const std::string name = trimRight(ctx_.settings.Settings.CurrentSetupName);
    if (name.empty()) {
        ctx_.ShowMessage(kNoConfiguration);
        return false;
    }
    // The options the index generator cannot play refuse the start.
    pages_.SaveTcPageToSetup();
    if (auto refusal = checkSimulatorOptions(ctx_.CurSimSetup)) {
        ctx_.ShowMessage(*refusal);
        return false;
    }
    if (indexJob_) indexJob_->setListener(nullptr);
    startGen_ = std::make_unique<StartGen>(*this, setupWindow);
    indexJob_ = std::make_shared<IndexStartJob>(ctx_.folders.data, *startGen_, indexState_);
    indexJob_->setListener(startGen_.get());
    // The set-up window keeps still while the sequence's windows come and
    // go: its return from a run would reload the configuration.
    activationSkipped_ = ctx_.SkipActivation;
    ctx_.SkipActivation = true;
    // The checks and the question before the job is the owner's: their
    // boxes open here, outside any step.
    indexStarting_ = true;
    indexJobId_ = 0;
    if (!indexJob_->prepare()) {
        indexStarting_ = false;
        return false;
    }
    // The job owner ticks the sequence; the jobs its steps start are its sub-jobs.
    JobTerms terms;
    terms.configuration = name;
    terms.kind = JobKind::StartGen;
    indexJobId_ = ctx_.jobs().adopt(indexJob_, terms);
    bool started = false;
    ctx_.jobs().step([&] { started = indexJob_->start(); }, indexJobId_);
    indexStarting_ = false;
    return started;
}

bool RunLauncher::startGenUnderWay() const {
    return ctx_.jobs().running(indexJobId_);
}

void RunLauncher::indexGenerationEnded() {
    ctx_.SkipActivation = activationSkipped_;
    // The pages show the set-up as the sequence left it. A sequence its
    // checks refused left the set-up as it was, and the pages keep what the
    // user typed (a refused cell of the composition-dependent list and the
    // box that shows the list, with it).
    if (!indexStarting_) pages_.getcfg();
}

void RunLauncher::resetIndexEngineAdjustment() {
    if (!ctx_.engines) return;
    try {
        EngineObject& object = ctx_.engines("zbgo4a");
        if (object.engine) object.engine->put_IRCAdjust(0);
    } catch (const std::exception& e) {
        // The index window tells the user when it cannot load the engine.
        (void)e;
    }
}

void RunLauncher::extend(QWidget* setupWindow, const std::string& archiveKey) {
    const auto show = [this](const std::string& text) { ctx_.ShowMessage(text); };
    auto load = loadRunToExtend(ctx_.folders.data, archiveKey, show);
    if (!load) return;
    // The run's set-up in place of the open configuration's (which stays
    // open under its own name), its rounds in the rounds box; its results
    // are the ones in memory.
    ctx_.setup.replace(load->pair.sim, load->pair.seat);
    pages_.getcfg();
    ctx_.Results = load->results;
    ctx_.settings.update([](SettingsRecord& settings) { settings.MultiSimRunNumber = 1; });
    // The results window takes the results in memory as the base of the run
    // while it opens, within the launch.
    launch(setupWindow, true, load->roundsDone);
}

void RunLauncher::showMultiSimRules(QWidget* owner) {
    frmInc dialog(ctx_, pages_.multiSimLimits(), pages_.roundsPerShoePenetration(), owner);
    dialog.exec();
}

void RunLauncher::showBatchDialog(QWidget* owner) {
    frmBatch dialog(ctx_, *batchRepeatsLeft_, owner);
    dialog.exec();
}

void RunLauncher::showMultiSimStats(QWidget* owner, const grid::GridDescription& stats) {
    auto* window = new frmMulti(ctx_, stats, owner);
    window->showMaximized();
}

void RunLauncher::abortAllWorkers() {
    // Every worker hears the abort (a worker of no job too), then the job
    // owner stops every job and its sub-jobs, as a window's Abort does.
    if (ctx_.runController) ctx_.runController->workers().sendAll(protocol::Abort{});
    ctx_.jobs().stopAll();
}

}  // namespace zb::run
