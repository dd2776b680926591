// A whole batch, after Go's checks; see batch_run.h.
#include "app/quillam/logic/batch_run.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <exception>
#include <system_error>

#include "app/run/logic/run_controller.h"
#include "app/run/logic/run_progress.h"
#include "app/run/logic/share_planner.h"
#include "app/run/logic/worker_job.h"
#include "app/run/logic/worker_master.h"
#include "common/records/file_io.h"
#include "common/records/quillam_table_record.h"
#include "common/records/rounds_count.h"
#include "common/run/process_priority.h"
#include "common/run/run_inputs.h"
#include "common/services/settings_service.h"

namespace zb::quillam::batch {

namespace fs = std::filesystem;

namespace {

constexpr std::int16_t kDefaultThreads = 4;
constexpr double kBetweenStarts = 0.1;   // seconds between two workers' starts
constexpr double kBetweenTargets = 2.0;  // seconds between the workers' targets (and the CPU figure)
constexpr std::int64_t kBlockingTickMs = 100;

std::string padded(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, std::min(text.size(), width));
    out.resize(width, ' ');
    return out;
}

// What stops the batch when a file of it cannot be written: a data folder
// with no room left is said as a simulation says it, naming the folder and
// not the file; any other failure in its own words, as a sentence.
std::string stoppedBy(const fs::path& dataFolder, const std::exception& e, const std::string& otherwise) {
    if (noRoomLeft(e))
        return "The batch stopped: the data folder \"" + dataFolder.string() +
               "\" has no room left. Nothing of it was archived.";
    return asSentence(otherwise.empty() ? std::string(e.what()) : otherwise) + " The batch was stopped.";
}

// Writes records into "temp.SZZ"; the message naming the file when it fails.
std::string writeTable(const fs::path& dataFolder, const std::vector<std::pair<int, Bytes>>& records) {
    try {
        writeQuillamRecords(dataFolder / quillam_file::kFileName, records);
        return {};
    } catch (const std::exception& e) {
        return stoppedBy(
            dataFolder, e,
            std::string("The batch's results in ") + quillam_file::kFileName + " " + errorReason(e));
    }
}

}  // namespace

QuillamTableRecordA preparedImage(const BatchParameters& parameters) {
    QuillamTableRecordA image;
    fillParameters(image, parameters);
    image.HalfCounts = "N";
    return image;
}

BatchRun::BatchRun(RunController& controller, SettingsService& settings, fs::path dataFolder, RunClock& clock)
    : controller_(controller), settings_(settings), dataFolder_(std::move(dataFolder)), clock_(clock) {}

BatchRun::~BatchRun() {
    listener_ = nullptr;
    const bool playing = running();
    if (playing) abort();
    thread_.join();
    // An item of this process stopped here: the batch's own strategies and
    // its table go with it, as at an abort; its pair stays as the mark the
    // next start reads.
    if (playing && state_ != State::Ended) {
        removeRunStrategies(dataFolder_, kBatchRunCopyName);
        keepRunMark();
        removeTable();
    }
}

void BatchRun::keepRunMark() {
    std::error_code ignored;
    fs::remove(dataFolder_ / runSettingsFileName(kBatchRunCopyName), ignored);
}

void BatchRun::removeTable() {
    std::error_code ignored;
    fs::remove(dataFolder_ / quillam_file::kFileName, ignored);
}

void BatchRun::tellProgress(int percent, std::optional<std::string> cpu) {
    percentShown_ = percent;
    progressToldAt_ = clock_.seconds();
    if (!listener_) return;
    run::JobProgress progress;
    progress.subJobsDone = outcome_.itemsPlayed;
    progress.subJobs = static_cast<int>(items_.size());
    progress.percent = percent;
    progress.cpu = std::move(cpu);
    meter_.fill(progress, roundsPlayed(), roundsOfMillions(rounds_) * static_cast<double>(items_.size()),
                clock_.seconds());
    listener_->jobProgress(progress);
}

void BatchRun::tellProgressEachSecond(int percent) {
    if (percent != percentShown_ || clock_.seconds() - progressToldAt_ >= 1.0) tellProgress(percent);
}

// The chunks the workers of the item playing have finished: those before
// the chunk each worker started for it says it begins, and the whole target
// of one that has ended well.
std::int32_t BatchRun::workerChunksDone() const {
    if (state_ != State::StartingWorkers && state_ != State::Workers) return 0;
    std::int32_t done = 0;
    const auto started = static_cast<std::size_t>(std::max(workersStarted_, 0));
    for (std::size_t i = 0; i < chunksBegun_.size() && i < plan_.targets.size() && i < started; ++i) {
        const auto status = controller_.workers().exitStatus(static_cast<int>(i) + 1);
        const std::int32_t finished = status && *status == 0 ? plan_.targets[i] : chunksBegun_[i] - 1;
        done += std::clamp(finished, 0, plan_.targets[i]);
    }
    return done;
}

// On workers the share done is that of the rounds played, as in this
// process; the figure of the "sofar" lines counts when it is the larger.
int BatchRun::workersPercent() const {
    const double whole = roundsOfMillions(rounds_) * static_cast<double>(items_.size());
    const int ofRounds =
        whole > 0 ? static_cast<int>(std::clamp(std::round(100 * roundsPlayed() / whole), 0.0, 100.0)) : 0;
    return std::max(ofRounds, soFarPercent_);
}

// The items played whole, and the chunks of the item on its thread; on
// workers, the chunks they have finished (or the millions their "sofar"
// lines told, when more).
double BatchRun::roundsPlayed() const {
    const double perItem = roundsOfMillions(rounds_);
    const double whole = perItem * static_cast<double>(items_.size());
    if (multiProcess_) {
        const double chunks = outcome_.itemsPlayed * perItem +
                              roundsOfMillions(workerChunksDone() * run::kBatchShares.unitMillions);
        return std::min(std::max(chunks, roundsOfMillions(controller_.quillamMillionsPlayed())), whole);
    }
    const double itemPart =
        state_ == State::InProcess && chunks_ > 0 ? static_cast<double>(chunksDone_) / chunks_ : 0.0;
    return std::min((outcome_.itemsPlayed + itemPart) * perItem, whole);
}

void BatchRun::end(BatchEnd how, std::string message) {
    state_ = State::Ended;
    // The workers' files of the last item go with the batch ("temp.SZZ",
    // which the archive holds, stays).
    if (multiProcess_) {
        const int workers = std::max(mostWorkers_, workerCountForThreads(settings_.Settings.ThreadsSetting));
        run::removeRunFiles(dataFolder_, workers, controller_.workers().aliveWorkers(), kBatchRunCopyName,
                            {});
    }
    // The items' own copy of their pair (and of the workers' inputs): a
    // worker reads it only as it starts, and none starts once the batch has
    // ended. A batch stopped by the program's end keeps its pair: it is the
    // mark by which the next start names the batch as interrupted, as after
    // a kill.
    if (how == BatchEnd::Aborted && programEnding_)
        keepRunMark();
    else
        removeRunInputs(dataFolder_, kBatchRunCopyName);
    // An aborted batch is never archived and nothing reads its table again.
    if (how == BatchEnd::Aborted) removeTable();
    // The batch's own strategies, read by every item.
    removeRunStrategies(dataFolder_, kBatchRunCopyName);
    outcome_.end = how;
    outcome_.message = std::move(message);
    if (listener_) listener_->jobEnded(endedAs(), outcome_.message);
}

run::JobEnd BatchRun::endedAs() const {
    return outcome_.end == BatchEnd::Archived  ? run::JobEnd::Completed
           : outcome_.end == BatchEnd::Aborted ? run::JobEnd::Aborted
                                               : run::JobEnd::Failed;
}

void BatchRun::abort() {
    if (!running()) return;
    aborted_ = true;
    if (state_ == State::InProcess) {
        // The engine stops after its block; the item ends at the next tick.
        thread_.abort();
        return;
    }
    controller_.abort();
    WorkerMaster& master = controller_.workers();
    master.sendAll(protocol::Abort{});
    master.KillWorkerProcesses();
    end(BatchEnd::Aborted);
}

void BatchRun::fail() {
    if (!running()) return;
    aborted_ = true;
    try {
        if (state_ == State::InProcess) {
            // The engine stops after its block; the batch ends now.
            thread_.abort();
            thread_.join();
        } else {
            controller_.abort();
            WorkerMaster& master = controller_.workers();
            master.sendAll(protocol::Abort{});
            master.KillWorkerProcesses();
        }
    } catch (...) {
        // The end is told whatever the stop met.
    }
    end(BatchEnd::Failed);
}

BatchOutcome BatchRun::run(const BatchRequest& request) {
    start(request);
    while (!ended()) {
        clock_.sleepMilliseconds(kBlockingTickMs);
        tick();
    }
    return outcome_;
}

void BatchRun::start(const BatchRequest& request) {
    outcome_ = BatchOutcome{};
    aborted_ = false;
    request_ = request;
    page_ = request.page;
    items_ = planBatch(page_);
    units_ = batchUnits(page_);
    rounds_ = roundsValue(page_.roundsText).value_or(kFewestRoundsMillions);
    next_ = 0;
    unitsPlayed_ = 0;
    state_ = State::Idle;
    mostWorkers_ = 0;
    controller_.setQuillamBatch(units_);
    soFarPercent_ = 0;
    chunksBegun_.clear();
    cpu_ = CpuSampler{};  // once a batch: the first figure comes on its fourth tick
    meter_.start(clock_.seconds());
    tellProgress(0);

    // 1. The batch's pair: Wonging strategy, two hands, fixed cut, lowest count
    batchSetup_ = request.setup;
    BatchStart batchStart;
    batchStart.twoHandsMode = request.twoHandsMode;
    batchStart.twoHandsCount = request.twoHandsCount;
    batchStart.companion = request.companion;
    batchStart.customTcOn = request.customTcOn;
    batchStart.lowestCount = page_.lowestCount;
    prepareBatchSetup(batchSetup_, batchStart);

    context_ = ItemContext{};
    context_.companion = request.companion;
    context_.resolutionSmall = request.resolutionSmall;
    context_.resolutionLarge = request.resolutionLarge;
    context_.surrenderKind = rememberedSurrenderKind(request.setup.sim);
    context_.earlySurrenderAce = request.setup.sim.EarlySurrenderAce;
    context_.wonging = request.wonging;
    if (request.companion) {
        context_.surrenderKind = rememberedSurrenderKind(batchSetup_.sim);
        context_.earlySurrenderAce = batchSetup_.sim.EarlySurrenderAce;
    }

    // 2. "temp.SZZ": every table record the batch's image, then the set-up pair
    {
        BatchParameters parameters = batchParameters(page_, batchSetup_.sim);
        const Bytes image = preparedImage(parameters).toBytes();
        std::vector<std::pair<int, Bytes>> records;
        records.reserve(quillam_file::kRecordCount);
        for (int r = 1; r <= quillam_file::kTableRecords; ++r)
            records.emplace_back(r, image);
        SeatSetupRecord seat = batchSetup_.seat;
        seat.SeatHalfTcChar[0] = 'N';
        records.emplace_back(quillam_file::kSeatSetupRecord, seat.toBytes());
        records.emplace_back(quillam_file::kSimSetupRecord, batchSetup_.sim.toBytes());
        if (auto failed = writeTable(dataFolder_, records); !failed.empty()) return end(BatchEnd::Failed, failed);
    }

    // 3. The process count: the threads setting (0 is 4), 1 plays in this process
    if (settings_.Settings.ThreadsSetting == 0)
        settings_.update([](SettingsRecord& s) { s.ThreadsSetting = kDefaultThreads; });
    multiProcess_ = settings_.Settings.ThreadsSetting != 1;
    // The strategies as they are at Go, which every item plays: a strategy
    // saved while the batch plays reaches none of its items.
    try {
        strategies_ = writeRunStrategies(dataFolder_, kBatchRunCopyName);
    } catch (const std::exception& e) {
        return end(BatchEnd::Failed, std::string(e.what()) + " The batch was not started.");
    }
    startItem();
}

void BatchRun::startItem() {
    if (next_ >= items_.size()) return archive();
    const BatchItem& item = items_[next_];
    // 4. The item's lowest count, worked out for its deck count when automatic
    if (page_.autoLowest) page_.lowestCount = automaticLowestCount(request_.strategy, item.decks);
    context_.lowestCount = page_.lowestCount;
    const SetupPair pair = itemSetup(batchSetup_, item, context_);
    parameters_ = batchParameters(page_, pair.sim);
    // 5. The item's set-up pair, which the engine (or every worker) loads:
    //    the batch's own copy, never the configuration the window shows
    try {
        saveSetupPair(dataFolder_, kBatchRunCopyName, pair);
    } catch (const std::exception& e) {
        return end(BatchEnd::Failed, stoppedBy(dataFolder_, e, {}));
    }
    if (!multiProcess_) return startInProcess(pair);
    if (!prepareWorkers(pair)) return;
    state_ = State::StartingWorkers;
    workersStarted_ = 0;
    nextStartAt_ = clock_.seconds();
    tickStartingWorkers();
}

void BatchRun::tick() {
    switch (state_) {
        case State::InProcess:
            return tickInProcess();
        case State::StartingWorkers:
            return tickStartingWorkers();
        case State::Workers:
            return tickWorkers();
        case State::Idle:
        case State::Ended:
            return;
    }
}

void BatchRun::itemEnded(ItemEnd how, const std::string& message) {
    if (how == ItemEnd::Aborted || aborted_) return end(BatchEnd::Aborted);
    if (how == ItemEnd::Failed) return end(BatchEnd::Failed, message);
    unitsPlayed_ += kUnitsPerItem;
    ++outcome_.itemsPlayed;
    ++next_;
    chunksBegun_.clear();  // the item's rounds now count as an item played
    tellProgress(multiProcess_ ? workersPercent() : percentShown_);
    startItem();
}

// 6. The finished batch, archived
void BatchRun::archive() {
    BatchArchiveInfo info;
    info.simName = page_.simName;
    info.notes = page_.notes;
    info.roundsMillions = rounds_;
    info.flag = batchSetup_.sim.Reserved7759;
    info.when = std::time(nullptr);
    std::int32_t counter = settings_.Settings.LastArchiveNumber;
    outcome_.archive = archiveBatch(
        dataFolder_, counter,
        [&] { settings_.update([counter](SettingsRecord& s) { s.LastArchiveNumber = counter; }); }, info);
    if (!outcome_.archive.stored()) return end(BatchEnd::Failed, outcome_.archive.zip.message());
    settings_.update([&](SettingsRecord& s) { s.QmArchiveFile = padded(outcome_.archive.fileName, 12); });
    // The table is in the archive now, which the viewer unpacks again.
    std::error_code ec;
    fs::remove(dataFolder_ / quillam_file::kFileName, ec);
    end(BatchEnd::Archived);
}

// ---- An item in this process, on the item's thread ----

void BatchRun::startInProcess(const SetupPair& pair) {
    state_ = State::InProcess;
    nextTargetsAt_ = clock_.seconds();
    chunks_ = inProcessChunks(roundsValue(parameters_.page.roundsText).value_or(0));
    chunksDone_ = 0;
    lowPriority_ = settings_.Settings.LowPriority != 0;
    itemResult_ = BatchItemResult{};
    thread_.start([this, sim = pair.sim](const std::atomic<bool>& aborted) {
        // The nice value of a Linux thread is its own: only the engine yields.
        if (lowPriority_) SetPriority(kIdlePriorityClass);
        BatchItemHooks hooks;
        hooks.yield = [this, &aborted] {
            if (aborted && !controller_.control().aborted()) controller_.abort();
        };
        hooks.afterChunk = [this](std::int32_t chunk) { chunksDone_ = chunk; };
        itemResult_ = controller_.runBatchItem(kBatchRunCopyName, sim, chunks_, hooks, strategies_);
    });
}

void BatchRun::tickInProcess() {
    if (!thread_.done()) {
        tellProgressEachSecond(inProcessPercent(chunksDone_, chunks_, unitsPlayed_, units_));
        // The CPU figure every two seconds, as on workers.
        const double now = clock_.seconds();
        if (now >= nextTargetsAt_) {
            nextTargetsAt_ = now + kBetweenTargets;
            if (auto shown = cpu_.tick(cpuTimes_())) tellProgress(percentShown_, *shown);
        }
        return;
    }
    thread_.join();
    tellProgress(inProcessPercent(chunksDone_, chunks_, unitsPlayed_, units_));
    if (itemResult_.end == BatchItemResult::End::Aborted) return itemEnded(ItemEnd::Aborted, {});
    if (itemResult_.end == BatchItemResult::End::Failed) return itemEnded(ItemEnd::Failed, itemResult_.message);
    // The item's four records, with the batch's parameters in both A records
    const std::string message =
        writeTable(dataFolder_, itemResult_.sums.records(items_[next_].firstRecord(), [&](QuillamTableRecordA& a) {
            fillParameters(a, parameters_);
        }));
    itemEnded(message.empty() ? ItemEnd::Played : ItemEnd::Failed, message);
}

// ---- An item on workers ----

bool BatchRun::prepareWorkers(const SetupPair& pair) {
    // 1. The target and the set-up every worker loads; the batch job flag on.
    //    Each worker reads the item's own copy of the settings and of its
    //    pair, so that what the user does in the program while they start
    //    reaches none of them.
    controller_.control().setMillionsTarget(roundToEven(rounds_));
    //    The job flag is set in that copy only: the user's settings keep
    //    their set-up name and flags.
    try {
        writeRunInputs(dataFolder_, kBatchRunCopyName,
                       withWorkerJob(settings_.Settings, WorkerJob::QuillamBatch), pair);
    } catch (const std::exception& e) {
        end(BatchEnd::Failed, stoppedBy(dataFolder_, e, {}));
        return false;
    }
    // 2. No old results: every worker file this item may use is removed first
    plan_ = planWorkers(settings_.Settings.ThreadsSetting, rounds_);
    // An earlier item may have had more workers (Max Threads lowered since):
    // their files go too, now and at the batch's end.
    mostWorkers_ =
        std::max({mostWorkers_, plan_.workers, workerCountForThreads(settings_.Settings.ThreadsSetting)});
    for (int i = 1; i <= mostWorkers_; ++i) {
        std::error_code ignored;
        fs::remove(dataFolder_ / workerFileName(i), ignored);
    }
    chunksBegun_.assign(static_cast<std::size_t>(plan_.workers), 0);
    return true;
}

void BatchRun::tickStartingWorkers() {
    // 3. The workers, started a tenth of a second apart
    WorkerMaster& master = controller_.workers();
    const double now = clock_.seconds();
    if (now < nextStartAt_) return;
    if (workersStarted_ < plan_.workers) {
        const int number = ++workersStarted_;
        const std::string failed = master.start(number, plan_.commandLine(number, request_.companion),
                                                runSettingsFileName(kBatchRunCopyName));
        if (!failed.empty()) {
            master.KillWorkerProcesses();
            return end(BatchEnd::Failed, "Worker " + std::to_string(number) + " could not be started: " + failed +
                                             " Nothing of this item (" + workerFileName(number) +
                                             ") was merged; the batch was stopped.");
        }
        nextStartAt_ = now + kBetweenStarts;
        return;
    }
    state_ = State::Workers;
    nextTargetsAt_ = now;
    tickWorkers();
}

void BatchRun::tickWorkers() {
    // 4. While they play: their progress, and their targets and the CPU figure every two seconds
    WorkerMaster& master = controller_.workers();
    const auto soFar = [this](int percent) { soFarPercent_ = std::max(soFarPercent_, percent); };
    const auto chunk = [this](int worker, std::int32_t begun) {
        if (worker >= 1 && worker <= static_cast<int>(chunksBegun_.size()))
            chunksBegun_[static_cast<std::size_t>(worker - 1)] = begun;
    };
    controller_.handleWorkerMessages(soFar, chunk);
    const std::vector<int> alive = master.aliveWorkers();
    // A worker that ended badly stops the item at once: its share is lost,
    // and what the others would still play could not be merged.
    if (!alive.empty())
        for (int i = 1; i <= plan_.workers; ++i)
            if (const auto status = master.exitStatus(i); status && *status != 0) {
                const std::string message = workerFailure(i);
                master.KillWorkerProcesses();
                return itemEnded(ItemEnd::Failed, message);
            }
    if (!alive.empty()) {
        tellProgressEachSecond(workersPercent());
        const double now = clock_.seconds();
        if (now < nextTargetsAt_) return;
        nextTargetsAt_ = now + kBetweenTargets;
        if (auto shown = cpu_.tick(cpuTimes_())) tellProgress(percentShown_, *shown);
        for (int w : alive)
            master.send(w, protocol::Millions{plan_.targets[static_cast<std::size_t>(w - 1)]});
        return;
    }
    controller_.handleWorkerMessages(soFar, chunk);
    std::string message;
    const ItemEnd how = finishWorkersItem(message);
    itemEnded(how, message);
}

std::string BatchRun::workerFailure(int worker) {
    WorkerMaster& master = controller_.workers();
    const auto status = master.exitStatus(worker);
    std::string said = master.errorOutput(worker);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r'))
        said.pop_back();
    const std::optional<int> signal = status ? signalThatEnded(*status) : std::nullopt;
    return "Worker " + std::to_string(worker) +
           (signal ? " was ended by signal " + std::to_string(*signal)
                   : " ended with status " + (status ? std::to_string(*status) : std::string("unknown"))) +
           " and left no results file " + workerFileName(worker) + (said.empty() ? "" : " (" + said + ")") +
           "; nothing of this item was merged and the batch was stopped.";
}

BatchRun::ItemEnd BatchRun::finishWorkersItem(std::string& message) {
    WorkerMaster& master = controller_.workers();
    // 5. Every worker must have ended well before anything is merged
    for (int i = 1; i <= plan_.workers; ++i) {
        const auto status = master.exitStatus(i);
        if (!status || *status != 0) {
            message = workerFailure(i);
            return ItemEnd::Failed;
        }
    }
    // 6. The merge into the item's records
    const MergedItem merged = mergeWorkerFiles(dataFolder_, plan_.workers, items_[next_].firstRecord(), parameters_);
    if (const auto* failed = std::get_if<std::string>(&merged)) {
        message = *failed;
        return ItemEnd::Failed;
    }
    message = writeTable(dataFolder_, std::get<std::vector<std::pair<int, Bytes>>>(merged));
    return message.empty() ? ItemEnd::Played : ItemEnd::Failed;
}

}  // namespace zb::quillam::batch
