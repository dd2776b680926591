// The life of one simulation run; see run_session.h.
#include "app/run/logic/run_session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <system_error>

#include "app/run/logic/run_controller.h"
#include "app/run/logic/worker_job.h"
#include "common/archive/archive_sim.h"
#include "common/format/number_format.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/rounds_count.h"
#include "common/records/setup_pair.h"
#include "common/records/shuffle_script_record.h"
#include "common/results/results_steps.h"
#include "common/run/run_inputs.h"
#include "common/services/messages.h"
#include "common/services/program_services.h"
#include "common/services/settings_service.h"
#include "common/services/worker_processes.h"

namespace zb::run {
namespace fs = std::filesystem;

namespace {

// The rest between two worker starts, in seconds of the run's clock.
constexpr double kBetweenStarts = 0.1;

bool nothingPlayed(const ResultsBlock& played) {
    return played.single(step::ShufflesLastChunk) == 0 && played.single(step::RoundsPlayed) == 0;
}

}  // namespace

std::string logStopMessage(LogStop stop, double roundsPlayed, double roundsToRun) {
    if (stop == LogStop::None || !(roundsPlayed < roundsToRun)) return {};
    const char* pattern = "###,###,###,###,##0";
    const std::string rounds = fmt::formatNumber(std::floor(roundsPlayed), pattern) + " of " +
                               fmt::formatNumber(std::floor(roundsToRun), pattern) + " rounds";
    if (stop == LogStop::LogFull)
        return "The hand log reached its length, so the run stopped after " + rounds +
               ". The log holds the rounds played.";
    return "A run that keeps a hand log plays one chunk, so the run stopped after " + rounds +
           ". The log holds the rounds played.";
}

RunSession::RunSession(SessionContext context, std::optional<ResultsBlock> base) : ctx_(context) {
    runResults_.start(std::move(base));
    runResults_.showInto(shown_);
    multiSimCount_ = CountMultiSims(ctx_.setup.sim);
}

RunSession::~RunSession() {
    // The run thread stops after the engine's block; its news is dropped.
    alive_.reset();
    inProcess_.reset();
}

bool RunSession::keepsLog() const {
    // The set-up the run plays says, as saved at the launch: the settings'
    // copy of the box follows it only when a set-up is loaded.
    return ctx_.setup.sim.HandLogOn != 0;
}

bool RunSession::debugOrLog() const {
    return ctx_.setup.sim.DebugOn != 0 || keepsLog();
}

// ---------------------------------------------------------------- the start

void RunSession::start() {
    if (started_ || ended_) return;
    started_ = true;
    // 1. One process or several, for the rounds still to play (all of them
    //    but for an Extend).
    const double roundsToPlay =
        runResults_.roundsStillToPlay(static_cast<double>(totalRoundsCount(ctx_.setup.sim)));
    plan_ =
        planRun(ctx_.settings.Settings.ThreadsSetting, roundsToPlay, ctx_.setup.sim.DebugOn != 0, keepsLog());
    roundsToPlay_ = roundsToPlay;
    meter_.start(now());
    if (plan_.threadsSetting != ctx_.settings.Settings.ThreadsSetting) {
        const std::int16_t threads = plan_.threadsSetting;
        ctx_.settings.update([threads](SettingsRecord& s) { s.ThreadsSetting = threads; });
    }
    multiProcessRun_ = plan_.multiProcess;
    if (!ctx_.controller) {
        endWithoutResults(kNoEngines);
        return;
    }
    // 2. Workers, unless no worker can take a share of the run.
    if (multiProcessRun_) {
        if (!plan_.refusal.empty()) {
            endWithoutResults(plan_.refusal);
            return;
        }
        startWorkers();
        return;
    }
    // 3. This process: the run plays on a thread of its own.
    startInProcess(roundsToPlay);
}

void RunSession::startWorkers() {
    const WorkerShares& shares = plan_.shares;
    // 1. Old worker files go (a missing one is expected).
    for (int i = 1; i <= std::max(workerCountForThreads(plan_.threadsSetting), shares.workers); ++i) {
        std::error_code ec;
        fs::remove(workerResultsFile(ctx_.dataFolder, i), ec);
    }
    // 2. The workers read the settings: a simulation, not a batch or index
    //    job; each reads the run's own copy of them, of the pair the launch
    //    saved and of the strategies, written now, so that what the user
    //    opens, saves or edits while they play reaches none of them.
    try {
        writeRunCopy();
        strategyFolder_ = writeRunStrategies(ctx_.dataFolder, kSimulationRunCopyName);
    } catch (const std::exception& e) {
        endWithoutResults(runCopyFailure(e));
        return;
    }
    merge_.reset(shares.workers);
    balancer_ = ShareBalancer(workerTargets(shares));
    balancer_.expectTicksOf(tickSeconds_);
    told_ = workerTargets(shares);
    mostTold_ = told_;
    refusalTold_.assign(static_cast<std::size_t>(shares.workers), false);
    inexactTold_.assign(static_cast<std::size_t>(shares.workers), false);
    settled_.assign(static_cast<std::size_t>(shares.workers), false);
    // 3. What the master keeps of an earlier run's workers that have ended
    //    is no part of this run. The first worker now, the others by the
    //    ticks, a tenth of a second of the run's clock apart.
    ctx_.controller->workers().forgetEnded();
    workersStarted_ = 0;
    nextStartAt_ = now();
    startDueWorkers();
}

void RunSession::startDueWorkers() {
    const WorkerShares& shares = plan_.shares;
    if (stopStarting_ || ended_ || workersStarted_ >= shares.workers || now() < nextStartAt_) return;
    const int number = ++workersStarted_;
    const std::string why = ctx_.controller->workers().start(number, workerCommandLine(number, shares),
                                                             runSettingsFileName(kSimulationRunCopyName));
    // A worker that cannot start leaves its share to the others; one that
    // could not be recorded for want of room stops the run, which says so
    // once, at its end.
    if (why.empty()) {
        balancer_.started(number, now());
    } else if (ctx_.controller->workers().recordFoundNoRoom()) {
        balancer_.ended(number, 0);
        workersFoundNoRoom_ = true;
        stopStarting_ = true;
    } else {
        balancer_.ended(number, 0);
        say(why);
    }
    nextStartAt_ = now() + kBetweenStarts;
}

void RunSession::writeRunCopy() {
    SettingsRecord runSettings = withWorkerJob(ctx_.settings.Settings, WorkerJob::Simulation);
    // The copy also says where the run stands in a batch list, so that the
    // start after a kill can name the list and the entries it never ran,
    // whether the run plays on workers or in this process.
    keepBatchPlace(runSettings, ctx_.place.batchPosition, ctx_.place.batchName, ctx_.dataFolder);
    writeRunInputs(ctx_.dataFolder, kSimulationRunCopyName, runSettings, ctx_.setup);
}

double RunSession::now() {
    return ctx_.clock ? ctx_.clock->seconds() : steadyClock_.seconds();
}

void RunSession::say(const std::string& text) {
    if (listener_ && !text.empty()) listener_->jobMessage(text);
}

void RunSession::startInProcess(double roundsToPlay) {
    const SettingsRecord& settings = ctx_.settings.Settings;
    // The run plays its own pair and its own strategies, written as its
    // copy: the configuration's and the strategies' files are the user's,
    // changed by a save while the run plays.
    RunSettings run;
    try {
        writeRunCopy();
        run.strategyFolder = writeRunStrategies(ctx_.dataFolder, kSimulationRunCopyName);
        strategyFolder_ = run.strategyFolder;
    } catch (const std::exception& e) {
        endWithoutResults(asSentence(e.what()) + " Nothing was run.");
        return;
    }
    run.setupName = kSimulationRunCopyName;
    run.threadsSetting = settings.ThreadsSetting;
    run.keepLog = keepsLog();
    if (runResults_.extending()) run.roundsToPlay = std::llround(roundsToPlay);
    // The run thread reaches nothing of the session but these copies: its
    // news is posted to the owning thread, where a session that has gone
    // drops it.
    auto post = [post = post_, alive = std::weak_ptr<char>(alive_)](std::function<void()> job) {
        if (!post) return;
        post([alive, job = std::move(job)] {
            if (!alive.expired()) job();
        });
    };
    InProcessRun::Hooks hooks;
    hooks.finished = [this, post] { post([this] { inProcessReturned(); }); };
    hooks.engineMessage = [this, post](const std::string& text) {
        post([this, text] { say(text); });
    };
    inProcess_ = std::make_unique<InProcessRun>();
    inProcess_->start(*ctx_.controller, run, ctx_.setup, settings.LowPriority != 0, std::move(hooks));
}

// ---------------------------------------------------------------- the ticks

void RunSession::intervalChanged(double seconds) {
    tickSeconds_ = std::max(tickSeconds_, seconds);
    balancer_.expectTicksOf(tickSeconds_);
}

void RunSession::tick() {
    // 1. Nothing before the start or once the run is over; while workers
    //    are still being started, the next start when it is due.
    if (!started_ || ended_) return;
    if (multiProcessRun_ && !stopStarting_ && workersStarted_ < plan_.shares.workers) {
        startDueWorkers();
        if (workersStarted_ < plan_.shares.workers) return;
    }
    // 2. The workers' files, or the newest results of this process.
    const TickState state = collect();
    if (ended_) return;
    // 3. Nothing to show before the first shoe.
    switch (state) {
        case TickState::NothingYet:
            return;
        case TickState::NoneStarted:
            // Workers that failed may well have played: what they said is
            // their reason, not that no shoe was played.
            endWithoutResults(workersFoundNoRoom_  ? noRoomEndMessage(false)
                              : failedWorkers_ > 0 ? kNoWorkerResults
                                                   : kNoWorkerStarted);
            return;
        default:
            break;
    }
    if (state == TickState::Aborted && nothingPlayed(runResults_.played())) {
        endWithoutResults(kAbortedMessage);
        return;
    }
    // 4. The first results, then every tick's.
    if (!firstResultsTold_) {
        firstResultsTold_ = true;
        if (listener_) listener_->firstResults();
    }
    // Workers that ended early stopped the run: its last progress says so.
    if (state == TickState::Incomplete) stoppedShort_ = true;
    tellProgress();
    // 5. The end test.
    if (state == TickState::Completed || state == TickState::Aborted || state == TickState::Incomplete) {
        // Workers that ended early leave an incomplete run, not an aborted one.
        if (state == TickState::Incomplete) aborted_ = false;
        endRun(state == TickState::Incomplete);
    }
}

TickState RunSession::collect() {
    const TickState state = multiProcessRun_ && ctx_.controller ? collectWorkers() : collectInProcess();
    // A run in this process ends when its thread has returned, never while
    // it still plays.
    if (inProcessPlaying() && state != TickState::NothingYet) return TickState::Running;
    return state;
}

TickState RunSession::collectWorkers() {
    WorkerMaster& master = ctx_.controller->workers();
    // 1. Every worker alive is told its target: its share of the chunks not
    //    started yet.
    const int answered = sendTargets(master, false);
    // 2. The workers' files, merged into the results shown, and the
    //    workers that failed.
    mergeWorkerFiles();
    tellFailedWorkers(master);
    // 3. A data folder with no room left takes no more results: the run
    //    stops with what its workers saved last.
    if (workersFoundNoRoom_) {
        stopStarting_ = true;
        master.sendAll(protocol::Abort{});
        return runResults_.played().single(step::ShufflesLastChunk) == 0 ? TickState::NoneStarted
                                                                         : TickState::Incomplete;
    }
    // 4. Chunks that workers have given up since step 1 go to the others.
    sendTargets(master, true);
    // 5. Nothing is shown before this run's first shoe; the end is reached
    //    by the rounds in total.
    const TickState state = tickState(static_cast<double>(totalRoundsCount(ctx_.setup.sim)),
                                      runResults_.played().single(step::ShufflesLastChunk),
                                      shown_.single(step::RoundsPlayed), answered, aborted_);
    // 6. Chunks left over once every worker has ended go to one more.
    if (state == TickState::Incomplete && startLeftOverWorker(master)) return TickState::Running;
    // A run with a failed worker is whole only once every round was played
    // (the others play its share, and the end says so); short of that it
    // waits for them, and is incomplete when none is left.
    const double toRun = static_cast<double>(totalRoundsCount(ctx_.setup.sim));
    if (state == TickState::Completed && failedWorkers_ > 0 && shown_.single(step::RoundsPlayed) < toRun)
        return answered > 0 ? TickState::Running : TickState::Incomplete;
    return state;
}

bool RunSession::startLeftOverWorker(WorkerMaster& master) {
    // Only when every worker ended with its target's chunks in its file
    // (share_balancer.h): a worker that failed or left less, or a data
    // folder with no room, end the run short, as they say. Never more such
    // workers than the run had.
    const std::int64_t left = balancer_.chunksLeftOver();
    if (left <= 0 || left > protocol::kMostShareMillions || aborted_ || stopStarting_ || failedWorkers_ > 0 ||
        workersFoundNoRoom_ || workersStarted_ < plan_.shares.workers || leftOverWorkers_ >= plan_.shares.workers)
        return false;
    const auto share = static_cast<std::int32_t>(left);
    const int number = merge_.workers() + 1;
    // An earlier run's file of that number is none of this run's.
    std::error_code ec;
    fs::remove(workerResultsFile(ctx_.dataFolder, number), ec);
    ++leftOverWorkers_;
    ++workersStarted_;
    merge_.add();
    balancer_.addWorker(share);
    told_.push_back(share);
    mostTold_.push_back(share);
    refusalTold_.push_back(false);
    inexactTold_.push_back(false);
    settled_.push_back(false);
    const std::string why = master.start(number, workerCommandLine(number, WorkerShares{number, 0, share}),
                                         runSettingsFileName(kSimulationRunCopyName));
    if (why.empty()) {
        balancer_.started(number, now());
        return true;
    }
    balancer_.ended(number, 0);
    settled_.back() = true;
    if (master.recordFoundNoRoom()) {
        workersFoundNoRoom_ = true;
        stopStarting_ = true;
    } else {
        say(why);
    }
    return false;
}

void RunSession::tellFailedWorkers(WorkerMaster& master) {
    failureTold_.resize(static_cast<std::size_t>(merge_.workers()), false);
    // A worker this run did not start (its starts stopped early) may hold
    // how an earlier run's worker of that number ended: not this run's.
    for (int j = 1; j <= merge_.workers() && j <= workersStarted_; ++j) {
        const auto i = static_cast<std::size_t>(j - 1);
        const std::optional<int> status = master.exitStatus(j);
        if (failureTold_[i] || !status || *status == 0) continue;
        failureTold_[i] = true;
        ++failedWorkers_;
        // No room in the data folder is said once, at the run's end.
        if (*status == protocol::kExitNoRoom) {
            workersFoundNoRoom_ = true;
            continue;
        }
        // Workers that stop for one reason (a damaged file they all read)
        // are told once, by the first of them.
        const std::string output = master.errorOutput(j);
        if (!failureReasonsTold_.insert(workerFailureReason(j, *status, output)).second) continue;
        say(workerFailureMessage(j, *status, output));
    }
}

void RunSession::hearWorkers(WorkerMaster& master) {
    for (const auto& [number, message] : master.receive())
        if (number >= 1 && number <= balancer_.workers()) balancer_.heard(number, message);
}

int RunSession::sendTargets(WorkerMaster& master, bool changedOnly) {
    // Which workers have ended is asked before their lines are heard, so
    // that all a worker said before its end (its last "target" among them)
    // is counted before its end is.
    int answered = 0;
    std::vector<int> endedNow;
    for (int j = 1; j <= merge_.workers() && j <= balancer_.workers(); ++j) {
        if (master.isAlive(j))
            ++answered;
        else if (balancer_.running(j))
            endedNow.push_back(j);
    }
    hearWorkers(master);
    // A worker that has ended adds what its file holds, read once it had
    // ended; the chunks it did not play go to the others.
    for (int j : endedNow) {
        readWorkerFile(j);
        // Its file is final now: later ticks keep what was read.
        settled_[static_cast<std::size_t>(j - 1)] = true;
        balancer_.ended(j, wholeChunks(merge_.roundsOf(j)));
    }
    for (const auto& [number, target] : balancer_.targets(now())) {
        auto& last = told_[static_cast<std::size_t>(number - 1)];
        if (changedOnly && target == last) {
            balancer_.notSent(number);
            continue;
        }
        if (master.send(number, protocol::Millions{target})) {
            last = target;
            auto& most = mostTold_[static_cast<std::size_t>(number - 1)];
            most = std::max(most, target);
        } else {
            balancer_.notSent(number);
        }
    }
    return answered;
}

void RunSession::readWorkerFile(int number) {
    const auto i = static_cast<std::size_t>(number - 1);
    const double share = i < mostTold_.size() ? mostTold_[i] * static_cast<double>(kChunkRounds) : 0.0;
    const WorkerMerge::Read read = merge_.readWorkerFile(number, workerResultsFile(ctx_.dataFolder, number), share);
    // A worker's refused file is said once in the run, with the reason
    // first found: not on every tick it stays so, nor again when the worker
    // saves a whole file over it and the next is refused too, nor when the
    // reason changes (a length or a figure in it). A file taken without its
    // exact counts is said once in the run too.
    if (!read.inexact.empty() && !inexactTold_[i]) {
        inexactTold_[i] = true;
        say(read.inexact);
    }
    if (read.refusal.empty() || refusalTold_[i]) return;
    refusalTold_[i] = true;
    say(read.refusal);
}

void RunSession::mergeWorkerFiles() {
    for (int j = 1; j <= merge_.workers(); ++j)
        if (!settled_[static_cast<std::size_t>(j - 1)]) readWorkerFile(j);
    merge_.sumInto(runResults_.played());
    runResults_.showInto(shown_);
}

TickState RunSession::collectInProcess() {
    if (inProcess_) {
        inProcess_->takeSnapshot(runResults_.played());
        if (!inProcess_->running()) runResults_.played() = inProcess_->finalResults();
        runResults_.showInto(shown_);
    }
    return tickState(static_cast<double>(totalRoundsCount(ctx_.setup.sim)),
                     runResults_.played().single(step::ShufflesLastChunk), shown_.single(step::RoundsPlayed),
                     1, aborted_);
}

// ---------------------------------------------------------------- pause and abort

bool RunSession::pause(bool paused) {
    const bool holds = inProcessPlaying() && !multiProcessRun_;
    if (holds) inProcess_->setPaused(paused);
    return holds;
}

void RunSession::abort() {
    if (ended_) return;
    stop();
}

void RunSession::stop() {
    if (ended_) return;
    aborted_ = true;
    stopStarting_ = true;
    if (multiProcessRun_) {
        // The workers stop; one tick ends the run with the last merge.
        if (ctx_.controller) ctx_.controller->workers().sendAll(protocol::Abort{});
        multiProcessRun_ = false;
        tick();
        killWorkers();
        removeWorkerLitter(keepWorkerResults_);
        return;
    }
    // This process: the engine stops after its block, and the end of the
    // thread ends the run.
    if (inProcess_) inProcess_->requestAbort();
    ctx_.registry.KillWorkerProcesses();
}

void RunSession::fail() {
    if (ended_) return;
    ended_ = true;
    stopStarting_ = true;
    multiProcessRun_ = false;
    // The end is told whatever the stop meets.
    try {
        killWorkers();
        if (inProcess_) {
            inProcess_->requestAbort();
            inProcess_->waitForEnd();
            inProcessHandled_ = true;
        }
        removeWorkerLitter(/*keepResults=*/true);
    } catch (...) {
    }
    RunEnding ending;
    ending.stopped = true;  // the progress line keeps saying it stopped
    tellEnd(ending, JobEnd::Failed, {});
}

void RunSession::wait() {
    if (!inProcess_) return;
    inProcess_->waitForEnd();
    inProcessReturned();
}

void RunSession::closeDuringRun() {
    stop();
    wait();
    if (!ended_) {
        ended_ = true;
        endedAs_ = JobEnd::Aborted;
        stopStarting_ = true;
    }
}

// ---------------------------------------------------------------- the end

void RunSession::inProcessReturned() {
    // Once, whether the thread's news or a wait comes first.
    if (!inProcess_ || inProcessHandled_) return;
    inProcessHandled_ = true;
    inProcess_->waitForEnd();
    const RunResult result = inProcess_->result();
    runResults_.played() = inProcess_->finalResults();
    runResults_.showInto(shown_);
    // A logged or debug run shows its hand log at once, before what the end
    // has to say.
    if (debugOrLog() && listener_) listener_->handLogReady();
    if (result.end == RunEnd::Failed) {
        say(result.message);
        aborted_ = true;
        failure_ = result.message.empty() ? std::string("The run failed.") : result.message;
    } else if (result.end == RunEnd::Stopped) {
        aborted_ = true;
        logStopMessage_ = logStopMessage(result.logStop, shown_.single(step::RoundsPlayed),
                                         static_cast<double>(totalRoundsCount(ctx_.setup.sim)));
    }
    if (!ended_) {
        if (nothingPlayed(runResults_.played()))
            endWithoutResults(result.end == RunEnd::Failed ? std::string() : std::string(kAbortedMessage));
        else
            tick();
    }
}

void RunSession::endRun(bool incomplete) {
    if (ended_) return;
    ended_ = true;
    // 1. The run is over.
    // 2. The archive, whether the run completed or not.
    RunEnding ending;
    ending.archived = archive(aborted_ || incomplete);
    // Results that could not be archived stay in the workers' files too.
    keepWorkerResults_ = !ending.archived;
    // The run's results become the results in memory the other windows read.
    if (ctx_.publish) ctx_.publish(shown_);
    // 3. What comes next: the message, the next multi-sim step or batch
    //    entry, or the stop of both.
    EndOfRunInput in;
    in.aborted = aborted_;
    in.silentStop = debugOrLog();
    in.incomplete = incomplete;
    in.archiveFailed = !ending.archived;
    in.roundsPlayed = shown_.single(step::RoundsPlayed);
    in.roundsToRun = static_cast<double>(totalRoundsCount(ctx_.setup.sim));
    in.multiSimStep = ctx_.place.multiSimStep;
    in.multiSimCount = ctx_.place.multiSimCount;
    in.batchPosition = ctx_.place.batchPosition;
    in.batchList = ctx_.place.batchList;
    in.batchRepeatsLeft = ctx_.place.batchRepeatsLeft;
    in.indexGeneration = ctx_.indexGeneration;
    in.setupExists = [this](const std::string& name) { return setupPairExists(ctx_.dataFolder, name); };
    const EndOfRunDecision d = decideEndOfRun(in);
    const JobEnd end = !failure_.empty() ? JobEnd::Failed
                       : aborted_        ? JobEnd::Aborted
                       : incomplete      ? JobEnd::Failed
                                         : JobEnd::Completed;
    aborted_ = false;
    // Whether the run's sequence goes on is its sequence's job to act on:
    // nothing of it goes through the settings.
    ending.sequenceStops = end != JobEnd::Completed || d.stopsMultiSimAndBatch ||
                           (ctx_.place.batchPosition > 0 && d.batchPosition == 0);
    if (d.stopsMultiSimAndBatch) stopStarting_ = true;
    if (d.killWorkers) killWorkers();
    tellFailedShuffles();
    if (end == JobEnd::Completed && failedWorkers_ > 0 && ending.archived)
        say(replayedShareMessage(failedWorkers_));
    // A data folder with no room left is said once, with what became of the
    // run, in place of the end's own message.
    const std::string endMessage =
        workersFoundNoRoom_ || archiveFoundNoRoom_ ? noRoomEndMessage(ending.archived) : d.message;
    say(endMessage);
    // A logged run that stopped by itself says why, and after how many rounds.
    if (ending.archived) say(logStopMessage_);
    removeWorkerLitter(keepWorkerResults_);
    ending.showSimComplete = d.showSimComplete;
    ending.closeWindow = d.closeWindow;
    ending.stopped = end == JobEnd::Failed;
    tellEnd(ending, end, !failure_.empty() ? failure_ : incomplete ? endMessage : std::string());
}

bool RunSession::archive(bool stopped) {
    try {
        ArchiveSimInput in;
        in.dataFolder = ctx_.dataFolder;
        in.strategyFolder = strategyFolder_;  // the strategies it played
        in.settings = &ctx_.settings.Settings;
        in.keepArchiveNumber = [this](std::int32_t number) {
            ctx_.settings.update([number](SettingsRecord& s) { s.LastArchiveNumber = number; });
        };
        in.current = &ctx_.setup;
        in.results = &shown_;
        in.multiSimCount = multiSimCount_;
        in.batchPosition = ctx_.place.batchPosition;
        in.batchName = ctx_.place.batchName;
        in.stopped = stopped;
        in.roundsToRun = static_cast<double>(totalRoundsCount(ctx_.setup.sim));
        std::vector<std::string> zipMessages;
        in.showMessage = [&zipMessages](const std::string& text) { zipMessages.push_back(text); };
        const ArchiveResult result = ArchiveSim(in);
        if (result.zip.ok()) return true;
        archiveFoundNoRoom_ = noRoomError(result.zip.systemError);
        if (!zipMessages.empty()) archiveFailure_ = zipMessages.front();
        if (!archiveFoundNoRoom_ && !workersFoundNoRoom_)
            for (const std::string& text : zipMessages)
                say(text);
        return false;
    } catch (const std::exception& e) {
        archiveFoundNoRoom_ = noRoomLeft(e);
        // The archive's payload is a working file of the program: a failure
        // to write it is said of the data folder, not by its name.
        const auto* fileError = dynamic_cast<const FileError*>(&e);
        const bool payload =
            fileError && foldCase(fileError->file().filename().string()) == foldCase(archive::kPayloadName);
        archiveFailure_ = payload ? fileError->reason() : std::string(e.what());
        if (!archiveFoundNoRoom_ && !workersFoundNoRoom_)
            say("The run could not be archived: " +
                (payload ? "its file in the data folder \"" + ctx_.dataFolder.string() + "\" " +
                               archiveFailure_ + "."
                         : archiveFailure_));
        return false;
    }
}

void RunSession::tellFailedShuffles() {
    // The engine counts the shuffles by hand it completed (cell 8) and those
    // it could not, which fresh decks replaced (cell 9).
    constexpr std::size_t kShufflesCompleted = 8, kShufflesFailed = 9;
    const auto pots = runResults_.played().doubles(step::MiscPots);
    const double failed = pots[kShufflesFailed];
    if (!(failed > 0)) return;
    const std::string name = shuffleFileName(ctx_.setup.sim.ShuffleScriptNumber);
    const auto file = findFileNoCase(ctx_.dataFolder, name);
    // An empty script fails every shuffle: the launch has said so already.
    std::error_code ec;
    if (file && fs::file_size(*file, ec) == 0 && !ec) return;
    say(failedShufflesMessage(file ? file->filename().string() : name, failed,
                              pots[kShufflesCompleted] + failed));
}

std::string RunSession::runCopyFailure(const std::exception& error) const {
    const std::string folder = "the data folder \"" + ctx_.dataFolder.string() + "\"";
    if (noRoomLeft(error))
        return "The run could not start: " + folder + " has no room left. No worker was started.";
    // The run's own copy is no file the user knows: it is said of the folder.
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    if (fileError && fileError->file().stem().string().starts_with(kSimulationRunCopyName))
        return "The run could not start: its copy of the set-up in " + folder + " " + fileError->reason() +
               ". No worker was started.";
    return asSentence(error.what()) + " No worker was started.";
}

std::string RunSession::noRoomEndMessage(bool archived) const {
    NoRoomEnd end;
    end.dataFolder = ctx_.dataFolder.string();
    end.runStopped = workersFoundNoRoom_;
    end.archived = archived;
    end.archiveReason = archiveFoundNoRoom_ ? std::string() : archiveFailure_;
    end.roundsPlayed = shown_.single(step::RoundsPlayed);
    end.roundsToRun = static_cast<double>(totalRoundsCount(ctx_.setup.sim));
    // What a run on workers that was not archived keeps: the workers' files.
    if (!archived && plan_.multiProcess)
        for (int j = 1; j <= merge_.workers(); ++j) {
            std::error_code ec;
            const fs::path file = workerResultsFile(ctx_.dataFolder, j);
            if (fs::is_regular_file(file, ec)) end.keptFiles.push_back(file.filename().string());
        }
    return noRoomMessage(end);
}

void RunSession::endWithoutResults(const std::string& message) {
    ended_ = true;
    killWorkers();
    removeWorkerLitter(false);
    stopStarting_ = true;
    say(message);
    RunEnding ending;
    ending.closeWindow = true;
    tellEnd(ending, aborted_ && failure_.empty() ? JobEnd::Aborted : JobEnd::Failed,
            message.empty() ? failure_ : message);
}

void RunSession::killWorkers() {
    if (ctx_.controller) ctx_.controller->workers().KillWorkerProcesses();
}

void RunSession::removeWorkerLitter(bool keepResults) {
    // A worker ended in the middle of a save leaves its temporary file;
    // those of workers still saving stay.
    std::vector<int> running;
    if (ctx_.controller && plan_.multiProcess) {
        WorkerMaster& master = ctx_.controller->workers();
        removeWorkerTempFiles(ctx_.dataFolder, master.aliveProcessIds());
        running = master.aliveWorkers();
    }
    // The files the run's processes made for it go with it; an index
    // generation's status files are its own.
    const int workers =
        plan_.multiProcess
            ? std::max({workerCountForThreads(plan_.threadsSetting), plan_.shares.workers, merge_.workers()})
            : 0;
    removeRunFiles(ctx_.dataFolder, workers, running, ctx_.setupName,
                   {.results = keepResults, .statusFiles = ctx_.indexGeneration});
    // The run's own copy of its inputs: a worker reads it only as it starts,
    // the run of this process as it begins, and none starts once the run
    // has ended.
    removeRunInputs(ctx_.dataFolder, kSimulationRunCopyName);
    removeRunStrategies(ctx_.dataFolder, kSimulationRunCopyName);
}

void RunSession::tellProgress() {
    if (!listener_) return;
    JobProgress progress;
    const double toRun = static_cast<double>(totalRoundsCount(ctx_.setup.sim));
    const double played = shown_.single(step::RoundsPlayed);
    progress.percent = toRun > 0 ? static_cast<int>(std::clamp(100.0 * played / toRun, 0.0, 100.0)) : 0;
    meter_.fill(progress, runResults_.played().single(step::RoundsPlayed), roundsToPlay_, now());
    progress.stopped = aborted_ || stoppedShort_;
    // A multi-sim's runs are its sub-jobs: those before this one are done.
    if (ctx_.place.multiSimCount > 1) {
        progress.subJobs = ctx_.place.multiSimCount;
        progress.subJobsDone = std::clamp(ctx_.place.multiSimStep - 1, 0, ctx_.place.multiSimCount);
    }
    listener_->jobProgress(progress);
}

void RunSession::tellEnd(const RunEnding& ending, JobEnd end, const std::string& message) {
    ending_ = ending;
    endedAs_ = end;
    if (listener_) listener_->jobEnded(end, message);
}

}  // namespace zb::run
