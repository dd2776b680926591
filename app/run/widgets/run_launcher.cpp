// The run area's commands that start runs and edit what a run sweeps over; see run_launcher.h.
#include "app/run/widgets/run_launcher.h"

#include <QPointer>
#include <QWidget>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/context/app_context.h"
#include "app/run/logic/extend_run.h"
#include "app/run/logic/idle_seats.h"
#include "app/run/logic/index_launch.h"
#include "app/run/logic/run_controller.h"
#include "app/run/logic/worker_job.h"
#include "app/run/qt/index_step_launch.h"
#include "app/run/qt/run_session_qt.h"
#include "app/run/widgets/frmbatch.h"
#include "app/run/widgets/frminc.h"
#include "app/run/widgets/frmmulti.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/run/run_inputs.h"
#include "common/services/program_services.h"
#include "engine/class/zbg_interface.h"

namespace zb::run {

namespace {

constexpr const char* kAlreadyRunning = "A simulation is running already.";
constexpr const char* kNoConfiguration =
    "Open or create a configuration before starting a simulation; nothing was started.";

}  // namespace

// What a multi-sim series or a batch list asks of the program: each run
// launched from the sequence's own copy of its pair, a sub-job of the
// sequence; the data folder for a batch's entries.
class RunLauncher::Sequences final : public SequenceProgram {
public:
    explicit Sequences(RunLauncher& launcher) : launcher_(launcher), ctx_(launcher.ctx_) {}

    QWidget* setupWindow = nullptr;
    JobId sequence = 0;  // the sequence under way, as the owner knows it
    std::shared_ptr<RunSequence> job;

    JobId launch(const std::string& name, const SetupPair& pair, const RunPlace& place) override {
        const JobId id = launcher_.startRun(setupWindow, name, pair, LaunchRequest{}, place);
        return id == kNotStarted ? 0 : id;
    }
    bool running(JobId run) const override { return ctx_.jobs().running(run); }
    std::optional<JobEnd> outcome(JobId run) const override { return ctx_.jobs().outcome(run); }
    bool endStopsSequence(JobId run) const override {
        return run == launcher_.lastRun_ && launcher_.lastSession_ && launcher_.lastSession_->ended() &&
               launcher_.lastSession_->ending().sequenceStops;
    }
    bool workersIdle() override {
        return !ctx_.runController || ctx_.runController->workers().aliveWorkers().empty();
    }
    std::optional<SetupPair> readPair(const std::string& name, std::string& why) override {
        why.clear();
        if (!setupPairExists(ctx_.folders.data, name)) return std::nullopt;
        try {
            return loadSetupPair(ctx_.folders.data, name);
        } catch (const std::exception& e) {
            why = e.what();
            if (why.empty()) why = "it is damaged";
            return std::nullopt;
        }
    }
    void say(const std::string& text) override {
        ctx_.jobs().afterStep([&ctx = ctx_, text] { ctx.ShowMessage(text); });
    }
    int stepsOf(const SetupPair& pair) const override { return CountMultiSims(pair.sim); }
    void stoppedBefore(const std::string&, const SetupPair& pair, const RunPlace& place) override {
        // The program's end (a logout) fell between two runs: the next run's
        // own copy, as a run leaves it when the program is ended in it, is the
        // mark by which the next start names it (and its batch list's place).
        if (!launcher_.programEnding_) return;
        try {
            SettingsRecord copy = withWorkerJob(ctx_.settings.Settings, WorkerJob::Simulation);
            keepBatchPlace(copy, place.batchPosition, place.batchName, ctx_.folders.data);
            writeRunInputs(ctx_.folders.data, kSimulationRunCopyName, copy, pair);
        } catch (const std::exception&) {
            // No room for the mark: the sequence goes unnamed.
        }
    }

private:
    RunLauncher& launcher_;
    AppContext& ctx_;
};

RunLauncher::RunLauncher(AppContext& context, LaunchPages& pages)
    : ctx_(context), pages_(pages), sequences_(std::make_unique<Sequences>(*this)) {}

RunLauncher::~RunLauncher() {
    // A sequence's runs stop with it; the sequence, whose program goes now,
    // is ticked no more.
    if (sequences_->job && !sequences_->job->ended()) {
        ctx_.jobs().stop(sequences_->sequence);
        sequences_->job->abort();
    }
    if (!indexJob_ || indexJobId_ == 0) return;
    indexJob_->setListener(nullptr);
    // The sequence's sub-jobs stop with it; the sequence itself, whose
    // program goes now, is ticked no more.
    ctx_.jobs().stop(indexJobId_);
    indexJob_->abandon();
}

bool RunLauncher::launch(QWidget* setupWindow) {
    // "Start Gen": the index generator runs its own sequence, a job whose
    // simulations are its sub-jobs; refused in words that name what holds
    // the workers.
    if (ctx_.CurSimSetup.SimulatorType == kIndexSimulator) return startIndexGeneration(setupWindow);
    const std::string name = trimRight(ctx_.settings.Settings.CurrentSetupName);
    // What the run would hold is asked of the owner before anything is touched.
    if (const std::string refusal = busyRefusal(simulationTerms(ctx_, name)); !refusal.empty()) {
        ctx_.ShowMessage(refusal);
        return false;
    }
    if (name.empty()) {
        ctx_.ShowMessage(kNoConfiguration);
        return false;
    }
    JobTerms terms = simulationTerms(ctx_, name);
    // The window's half: the pages made into the pair the run is launched
    // from, with the checks the user answers.
    const std::optional<SetupPair> pair = pagesPair(LaunchRequest{});
    if (!pair) return false;
    // A multi-sim is a series of runs: one job, with its own copy of the
    // pair the pages made; each step plays its own copy of that.
    if (CountMultiSims(pair->sim) > 1) {
        terms.title = "the multi-sim of \"" + name + "\"";
        return startSequence(setupWindow, std::make_shared<RunSequence>(*sequences_, name, *pair),
                             std::move(terms));
    }
    return startRun(setupWindow, name, *pair, LaunchRequest{}) != kNotStarted;
}

std::optional<SetupPair> RunLauncher::pagesPair(const LaunchRequest& request) {
    LaunchDoors doors{ctx_.setup, ctx_.settings, ctx_.folders.data};
    const LaunchOutcome outcome = cmdsim_click(doors, pages_, request);
    if (!outcome.started) {
        tellRefusal(outcome);
        return std::nullopt;
    }
    return outcome.pair;
}

void RunLauncher::tellRefusal(const LaunchOutcome& outcome) {
    if (outcome.messageInBox)
        ctx_.ask().showNotice({"ZbData", outcome.message, BoxIcon::None});
    else if (!outcome.message.empty())
        ctx_.ShowMessage(outcome.message);
}

bool RunLauncher::startSequence(QWidget* setupWindow, std::shared_ptr<RunSequence> sequence, JobTerms terms) {
    if (const std::string refusal = busyRefusal(terms); !refusal.empty()) {
        ctx_.ShowMessage(refusal);
        return false;
    }
    if (sequences_->job && !sequences_->job->ended()) {
        ctx_.ShowMessage(kAlreadyRunning);
        return false;
    }
    sequences_->setupWindow = setupWindow;
    sequences_->job = sequence;
    bool started = false;
    // The owner refuses it before anything is touched; its first run is its
    // sub-job.
    const Launched launched = ctx_.jobs().launch(sequence, std::move(terms), [&](JobId id) {
        sequences_->sequence = id;
        started = sequence->start();
    });
    if (!launched) {
        ctx_.ShowMessage(launched.refusal);
        return false;
    }
    return started;
}

JobId RunLauncher::startRun(QWidget* setupWindow, const std::string& name, const SetupPair& pair,
                            const LaunchRequest& request, const RunPlace& place,
                            std::optional<ResultsBlock> base) {
    if (name.empty()) {
        ctx_.ShowMessage(kNoConfiguration);
        return kNotStarted;
    }
    // What the run would hold is asked of the owner before anything is touched.
    if (const std::string refusal = ctx_.jobs().refusal(simulationTerms(ctx_, name)); !refusal.empty()) {
        ctx_.ShowMessage(refusal);
        return kNotStarted;
    }
    // The launch's half: the run's own copy of the pair it is launched from
    // (the step of a multi-sim at its place), made without writing anything
    // of the user's.
    LaunchRequest stepRequest = request;
    stepRequest.multiSimStep = place.multiSimStep;
    const LaunchPlan plan = planRun(pair, ctx_.settings.Settings, stepRequest, ctx_.folders.data);
    const LaunchOutcome& outcome = plan.outcome;
    if (!outcome.started) {
        tellRefusal(outcome);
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
    // A debug run keeps a log; the option as it was comes back at its end.
    if (outcome.debugRun) {
        ctx_.run.HandLogOptionSaved = outcome.keepLogBeforeDebug;
        ctx_.settings.update([](SettingsRecord& s) { s.SetOptionFlag(OptionFlag::KeepHandLog, -1); });
    }
    // The run is a job of the owner from here (a sub-job of the job whose
    // step launched it), shown in the results window by its id; an Extend
    // adds its rounds to the archived results. A run of a sequence knows
    // where it stands in it.
    auto session = makeSession(ctx_, name, SetupPair{plan.sim, plan.seat}, std::move(base),
                               request.startGenRunning, place);
    lastSession_ = session;
    const auto id = launchSession(setupWindow, std::move(session));
    lastRun_ = id;
    if (!outcome.notice.empty()) ctx_.ShowMessage(outcome.notice);
    return id;
}

JobId RunLauncher::launchSession(QWidget* setupWindow, std::shared_ptr<RunSession> session) {
    return run::launchSession(ctx_, setupWindow, session);
}

MadeJob RunLauncher::makeIndexStep(bool inProcess, const IndexGenerationRequest& request) {
    // A build without index windows makes no step: its port says so.
    if (!ctx_.windows.index().inThisBuild()) return {};
    return makeIndexStepJob(ctx_, inProcess, request);
}

// What "Start Gen" asks of the program: the user's records read, the
// settings through their door; the simulations through the launch's half of
// Simulate and the index steps through the index port, each launched from
// the pair the sequence hands it under the sequence's configuration `name`
// (whatever the user opens meanwhile), a job under "Start Gen" waited for by
// its id, then its window asked of its port until it has gone.
class RunLauncher::StartGen final : public IndexStartProgram, public JobListener {
public:
    StartGen(RunLauncher& launcher, QWidget* setupWindow, std::string name)
        : launcher_(launcher), ctx_(launcher.ctx_), setupWindow_(setupWindow), name_(std::move(name)) {
        services_.dataFolder = ctx_.folders.data;
        services_.showMessage = [this](const std::string& text) { ctx_.ShowMessage(text); };
        services_.showMessage2 = [this](const std::string& text) { ctx_.messages.ShowMessage2(text); };
        services_.openWindow = [this](IndexWindow w) {
            // The step is a job under this one from here; its window listens.
            indexStepUnderWay_ = true;
            const bool inProcess = w == IndexWindow::InProcess;
            indexStep_ =
                launchIndexStep(ctx_, setupWindow_, inProcess, launcher_.makeIndexStep(inProcess, request_));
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

    bool startSimulation(SimulationPass pass, const SetupPair& pair) override {
        stoppedHere_ = false;
        lastSubJob_ = 0;
        // The run reads its strategies from its own copy of their files, made
        // as it starts: nothing is loaded into the program's strategy tables
        // for it, and nothing of the user's settings is written.
        launcher_.resetIndexEngineAdjustment();
        if (ctx_.jobs().running(JobKind::Simulation)) {
            showMessage(kAlreadyRunning);
            return false;
        }
        LaunchRequest request;
        request.startGenRunning = pass == SimulationPass::PreSimulation;
        request.startGenLaunching = pass == SimulationPass::AutoSim;
        // The run plays its own copy of the pair the sequence has made.
        simulationJob_ = launcher_.startRun(setupWindow_, name_, pair, request);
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

    bool openIndexWindow(const SetupPair& pair, int target, bool secondPass) override {
        stoppedHere_ = false;
        lastSubJob_ = 0;
        launcher_.resetIndexEngineAdjustment();
        try {
            readPlayStrategy(ctx_.folders.data, playerFileNumberOf(pair.seat.SeatPlayNumber[0]),
                             strategy_.record, strategy_.extension, IfMissing::ReadZeros);
        } catch (const std::exception& e) {
            ctx_.ShowMessage(e.what());
            stoppedHere_ = true;
            return false;
        }
        // The step plays the sequence's pair as it is handed over now.
        request_ = IndexGenerationRequest{.newStrategyNumber = target,
                                          .secondPass = secondPass,
                                          .underJob = launcher_.indexJobId_,
                                          .setup = pair,
                                          .configuration = name_};
        before_ = strategy_;
        return openIndexSetup(pair.sim, pair.sim.DecksChar, pair.sim.ShufflePointCards, strategy_, services_);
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
    void jobEnded(JobEnd, const std::string&) override { launcher_.indexGenerationEnded(setupWindow_); }
    // The program is ending: the index step under way, if any, is told.
    void programEnding() {
        if (auto step = std::dynamic_pointer_cast<index::IndexStepJob>(ctx_.jobs().shared(indexStep_)))
            step->programEnding();
    }

private:
    RunLauncher& launcher_;
    AppContext& ctx_;
    QWidget* setupWindow_;
    std::string name_;  // the configuration the sequence was started on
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
    // The sequence holds what its runs play on: refused, before the pages
    // are saved and before its checks and questions, while another run
    // holds it.
    JobTerms terms;
    terms.configuration = name;
    terms.kind = JobKind::StartGen;
    terms.holds = kRunHolds;
    terms.title = "Start Gen of \"" + name + "\"";
    if (const std::string refusal = busyRefusal(terms); !refusal.empty()) {
        ctx_.ShowMessage(refusal);
        return false;
    }
    // What the page save, the checks and the first step say is one box: a
    // data folder with no room left fails the settings save, the pair Start
    // Gen keeps aside and the strategy its window keeps alike.
    std::vector<std::string> said;
    ctx_.messages.gatherInto(&said);
    const auto sayGathered = [this, &said] {
        ctx_.messages.gatherInto(nullptr);
        std::string text;
        for (const std::string& line : said)
            text += (text.empty() ? "" : "\n\n") + line;
        if (!text.empty()) ctx_.ShowMessage(text);
    };
    // The options the index generator cannot play refuse the start.
    pages_.SaveTcPageToSetup();
    if (auto refusal = checkSimulatorOptions(ctx_.CurSimSetup)) {
        ctx_.ShowMessage(*refusal);
        sayGathered();
        return false;
    }
    if (indexJob_) indexJob_->setListener(nullptr);
    startGen_ = std::make_unique<StartGen>(*this, setupWindow, name);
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
        sayGathered();
        return false;
    }
    // The job owner ticks the sequence; the jobs its steps start are its
    // sub-jobs, and take what it holds.
    bool started = false;
    const Launched launched = ctx_.jobs().launch(indexJob_, std::move(terms), [&](JobId id) {
        indexJobId_ = id;
        started = indexJob_->start();
    });
    indexStarting_ = false;
    sayGathered();
    return launched && started;
}

bool RunLauncher::startGenUnderWay() const {
    return ctx_.jobs().running(indexJobId_);
}

void RunLauncher::indexGenerationEnded(QWidget* setupWindow) {
    ctx_.SkipActivation = activationSkipped_;
    // The sequence played its own copy: the set-up in memory and the pages
    // are the user's as the user left them (what was typed meanwhile too),
    // and nothing is read back onto them. A sequence its checks refused
    // leaves the set-up window as it is.
    if (indexStarting_) return;
    // The sequence's windows have all gone (its index window and the "Auto
    // Sim"'s results window are waited for); a results window stepped the
    // set-up window aside and, while the sequence still ran, left it so.
    // It comes back once the owner's step has returned.
    if (programEnding_ || !setupWindow) return;
    ctx_.jobs().afterStep([window = QPointer<QWidget>(setupWindow)] {
        if (!window) return;
        window->showNormal();
        window->raise();
        window->activateWindow();
    });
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
    // Refused before the archived run is read.
    const std::string name = trimRight(ctx_.settings.Settings.CurrentSetupName);
    if (const std::string refusal = busyRefusal(simulationTerms(ctx_, name)); !refusal.empty()) {
        ctx_.ShowMessage(refusal);
        return;
    }
    const auto show = [this](const std::string& text) { ctx_.ShowMessage(text); };
    auto load = loadRunToExtend(ctx_.folders.data, archiveKey, show);
    if (!load) return;
    // The run plays the archived run's own set-up, as it was played (a step
    // of a multi-sim is one run of its own rules, rounds and title), under
    // the open configuration's name, with its rounds counted; the set-up in
    // memory, the pages and the configuration's files stay the user's. Its
    // results are the base the run adds to.
    SetupPair pair = load->pair;
    pair.sim.MultiSimKinds.fill(0);
    LaunchRequest request;
    request.extendMode = true;
    request.roundsAlreadyDone = load->roundsDone;
    startRun(setupWindow, name, pair, request, RunPlace{}, load->results);
}

void RunLauncher::showMultiSimRules(QWidget* owner) {
    frmInc dialog(ctx_, pages_.multiSimLimits(), pages_.roundsPerShoePenetration(), owner);
    dialog.exec();
}

JobTerms RunLauncher::batchTerms(const std::string& file) const {
    JobTerms terms = simulationTerms(ctx_);
    terms.configuration.clear();
    terms.title = "the batch \"" + std::filesystem::path(file).filename().string() + "\"";
    return terms;
}

std::string RunLauncher::batchRefusal(const std::string& file) const {
    return busyRefusal(batchTerms(file));
}

std::string RunLauncher::busyRefusal(const JobTerms& terms) const {
    // The owner names the job that holds what this one would; a simulation
    // of this job's own line (a step of its series) is the only one it lets
    // through, and that one cannot run twice.
    if (std::string refusal = ctx_.jobs().refusal(terms); !refusal.empty()) return refusal;
    if (ctx_.jobs().running(JobKind::Simulation)) return kAlreadyRunning;
    return {};
}

void RunLauncher::showBatchDialog(QWidget* owner) {
    // Run Batch is refused, changing nothing, while a run holds what the
    // batch would.
    frmBatch dialog(ctx_, batchRepeats_, owner,
                    [this](const std::string& file) { return batchRefusal(file); });
    dialog.exec();
    if (!dialog.dialog().started()) return;
    startBatchList(owner, ctx_.BatchList, dialog.dialog().openBatchFile().string(), batchRepeats_);
}

bool RunLauncher::startBatchList(QWidget* owner, std::vector<std::string> list, const std::string& file,
                                 int repeats) {
    if (const std::string refusal = batchRefusal(file); !refusal.empty()) {
        ctx_.ShowMessage(refusal);
        return false;
    }
    // The batch takes its own copy of the list, its file and its passes.
    return startSequence(owner, std::make_shared<RunSequence>(*sequences_, std::move(list), file, repeats),
                         batchTerms(file));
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

void RunLauncher::programEnding() {
    programEnding_ = true;
    if (startGen_) startGen_->programEnding();
}

}  // namespace zb::run
