#include "app/quillam/logic/batch_run.h"

#include <ctime>
#include <exception>
#include <system_error>

#include "app/run/logic/process_priority.h"
#include "app/run/logic/run_controller.h"
#include "app/run/logic/worker_master.h"
#include "common/records/quillam_table_record.h"
#include "common/services/settings_service.h"

namespace zb::quillam::batch {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSetupNameWidth = 50;
constexpr std::int16_t kDefaultThreads = 4;
constexpr auto kWaitStep = std::chrono::milliseconds(1000);
constexpr auto kBetweenStarts = std::chrono::milliseconds(100);
constexpr int kWaitsPerTick = 2;  // targets and the CPU figure every two seconds

std::string padded(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, std::min(text.size(), width));
    out.resize(width, ' ');
    return out;
}

// Writes records into "temp.SZZ"; the message naming the file when it fails.
std::string writeTable(const fs::path& dataFolder, const std::vector<std::pair<int, Bytes>>& records) {
    try {
        writeQuillamRecords(dataFolder / quillam_file::kFileName, records);
        return {};
    } catch (const std::exception& e) {
        return std::string("The batch's results could not be written to ") + quillam_file::kFileName + ": " +
               e.what() + " The batch was stopped.";
    }
}

}  // namespace

QuillamTableRecordA preparedImage(const BatchParameters& parameters) {
    QuillamTableRecordA image;
    fillParameters(image, parameters);
    image.HalfCounts = "N";
    return image;
}

BatchRun::BatchRun(RunController& controller, SettingsService& settings, fs::path dataFolder, BatchHost host)
    : controller_(controller),
      settings_(settings),
      dataFolder_(std::move(dataFolder)),
      host_(std::move(host)) {}

void BatchRun::abort() {
    if (!running_) return;
    aborted_ = true;
    controller_.abort();
    if (multiProcess_) {
        controller_.workers().sendAll(protocol::Abort{});
        controller_.workers().KillWorkerProcesses();
    }
}

BatchOutcome BatchRun::run(const BatchRequest& request) {
    BatchOutcome outcome;
    running_ = true;
    aborted_ = false;
    setupName_ = request.setupName;
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } runningGuard{running_};

    SimPage page = request.page;
    const std::vector<BatchItem> items = planBatch(page);
    const int units = batchUnits(page);
    const double rounds = roundsValue(page.roundsText).value_or(kFewestRoundsMillions);
    controller_.setQuillamBatch(units);
    host_.showProgress(0);

    // 1. The batch's pair: Wonging strategy, two hands, fixed cut, lowest count
    SetupPair batchSetup = request.setup;
    BatchStart start;
    start.twoHandsMode = request.twoHandsMode;
    start.twoHandsCount = request.twoHandsCount;
    start.companion = request.companion;
    start.customTcOn = request.customTcOn;
    start.lowestCount = page.lowestCount;
    prepareBatchSetup(batchSetup, start);

    ItemContext context;
    context.companion = request.companion;
    context.resolutionSmall = request.resolutionSmall;
    context.resolutionLarge = request.resolutionLarge;
    context.surrenderKind = rememberedSurrenderKind(request.setup.sim);
    context.earlySurrenderAce = request.setup.sim.EarlySurrenderAce;
    context.wonging = request.wonging;
    if (request.companion) {
        context.surrenderKind = rememberedSurrenderKind(batchSetup.sim);
        context.earlySurrenderAce = batchSetup.sim.EarlySurrenderAce;
    }

    // 2. "temp.SZZ": every table record the batch's image, then the set-up pair
    {
        BatchParameters parameters = batchParameters(page, batchSetup.sim);
        const Bytes image = preparedImage(parameters).toBytes();
        std::vector<std::pair<int, Bytes>> records;
        records.reserve(quillam_file::kRecordCount);
        for (int r = 1; r <= quillam_file::kTableRecords; ++r)
            records.emplace_back(r, image);
        SeatSetupRecord seat = batchSetup.seat;
        seat.SeatHalfTcChar[0] = 'N';
        records.emplace_back(quillam_file::kSeatSetupRecord, seat.toBytes());
        records.emplace_back(quillam_file::kSimSetupRecord, batchSetup.sim.toBytes());
        if (auto failed = writeTable(dataFolder_, records); !failed.empty()) {
            outcome.message = failed;
            return outcome;
        }
    }

    // 3. The process count: the threads setting (0 is 4), 1 plays in this process
    if (settings_.Settings.ThreadsSetting == 0)
        settings_.update([](SettingsRecord& s) { s.ThreadsSetting = kDefaultThreads; });
    multiProcess_ = settings_.Settings.ThreadsSetting != 1;

    int unitsPlayed = 0;
    for (const BatchItem& item : items) {
        // 4. The item's lowest count, worked out for its deck count when automatic
        if (page.autoLowest) page.lowestCount = automaticLowestCount(request.strategy, item.decks);
        context.lowestCount = page.lowestCount;
        const SetupPair pair = itemSetup(batchSetup, item, context);
        const BatchParameters parameters = batchParameters(page, pair.sim);
        // 5. The item's set-up pair, which the engine (or every worker) loads
        try {
            saveSetupPair(dataFolder_, request.setupName, pair);
        } catch (const std::exception& e) {
            outcome.message = std::string(e.what()) + " The batch was stopped.";
            return outcome;
        }
        std::string message;
        const ItemEnd end = multiProcess_
                                ? playOnWorkers(item, parameters, rounds, request.companion, message)
                                : playInProcess(item, pair, parameters, unitsPlayed, units, message);
        if (end == ItemEnd::Aborted || aborted_) {
            outcome.end = BatchEnd::Aborted;
            return outcome;
        }
        if (end == ItemEnd::Failed) {
            outcome.message = message;
            return outcome;
        }
        unitsPlayed += kUnitsPerItem;
        ++outcome.itemsPlayed;
    }

    // 6. The finished batch, archived
    BatchArchiveInfo info;
    info.simName = page.simName;
    info.notes = page.notes;
    info.roundsMillions = rounds;
    info.flag = batchSetup.sim.Reserved7759;
    info.when = std::time(nullptr);
    std::int32_t counter = settings_.Settings.LastArchiveNumber;
    outcome.archive = archiveBatch(
        dataFolder_, counter,
        [&] { settings_.update([counter](SettingsRecord& s) { s.LastArchiveNumber = counter; }); }, info);
    if (!outcome.archive.stored()) {
        outcome.message = outcome.archive.zip.message();
        return outcome;
    }
    settings_.update([&](SettingsRecord& s) { s.QmArchiveFile = padded(outcome.archive.fileName, 12); });
    outcome.end = BatchEnd::Archived;
    return outcome;
}

BatchRun::ItemEnd BatchRun::playInProcess(const BatchItem& item, const SetupPair& pair,
                                          const BatchParameters& parameters, int unitsPlayed, int units,
                                          std::string& message) {
    const std::int32_t chunks = inProcessChunks(roundsValue(parameters.page.roundsText).value_or(0));
    const bool low = settings_.Settings.LowPriority != 0;
    if (low) SetPriority(kIdlePriorityClass);
    BatchItemHooks hooks;
    hooks.yield = [this] {
        host_.yield();
        if (aborted_) controller_.abort();
    };
    hooks.afterChunk = [&](std::int32_t chunk) {
        host_.showProgress(inProcessPercent(chunk, chunks, unitsPlayed, units));
    };
    const BatchItemResult result = controller_.runBatchItem(setupName_, pair.sim, chunks, hooks);
    if (low) SetPriority(kNormalPriorityClass);
    if (result.end == BatchItemResult::End::Aborted) return ItemEnd::Aborted;
    if (result.end == BatchItemResult::End::Failed) {
        message = result.message;
        return ItemEnd::Failed;
    }
    // The item's four records, with the batch's parameters in both A records
    message = writeTable(dataFolder_, result.sums.records(item.firstRecord(), [&](QuillamTableRecordA& a) {
        fillParameters(a, parameters);
    }));
    return message.empty() ? ItemEnd::Played : ItemEnd::Failed;
}

BatchRun::ItemEnd BatchRun::playOnWorkers(const BatchItem& item, const BatchParameters& parameters,
                                          double rounds, bool companion, std::string& message) {
    WorkerMaster& master = controller_.workers();
    // 1. The target and the set-up every worker loads; the batch job flag on
    controller_.control().setMillionsTarget(roundToEven(rounds));
    const bool saved = settings_.update([&](SettingsRecord& s) {
        s.CurrentSetupName = padded(setupName_, kSetupNameWidth);
        s.WorkerQuillamJob = kTrueFlag;
        s.WorkerIndexJob = 0;
    });
    if (!saved) {
        message = "The settings the workers read could not be saved; the batch was stopped.";
        return ItemEnd::Failed;
    }
    // 2. No old results: every worker file this item may use is removed first
    const WorkerPlan plan = planWorkers(settings_.Settings.ThreadsSetting, rounds);
    const int mostWorkers = std::max(plan.workers, workerCountForThreads(settings_.Settings.ThreadsSetting));
    for (int i = 1; i <= mostWorkers; ++i) {
        std::error_code ignored;
        fs::remove(dataFolder_ / workerFileName(i), ignored);
    }
    // 3. The workers, started a tenth of a second apart
    for (int i = 1; i <= plan.workers; ++i) {
        if (aborted_) return ItemEnd::Aborted;
        const std::string failed = master.start(i, plan.commandLine(i, companion));
        if (!failed.empty()) {
            master.KillWorkerProcesses();
            message = "Worker " + std::to_string(i) + " could not be started: " + failed +
                      " Nothing of this item (" + workerFileName(i) + ") was merged; the batch was stopped.";
            return ItemEnd::Failed;
        }
        host_.wait(kBetweenStarts);
    }
    // 4. Wait while they play: their targets and the CPU figure every two seconds
    CpuSampler cpu;
    for (int step = 0;; ++step) {
        controller_.handleWorkerMessages([this](int percent) { host_.showProgress(percent); });
        if (aborted_) {
            master.sendAll(protocol::Abort{});
            master.KillWorkerProcesses();
            return ItemEnd::Aborted;
        }
        const std::vector<int> alive = master.aliveWorkers();
        if (alive.empty()) break;
        if (step % kWaitsPerTick == 0) {
            if (auto shown = cpu.tick(host_.cpuTimes())) host_.showCpu(*shown);
            for (int w : alive)
                master.send(w, protocol::Millions{plan.targets[static_cast<std::size_t>(w - 1)]});
        }
        host_.wait(kWaitStep);
    }
    controller_.handleWorkerMessages([this](int percent) { host_.showProgress(percent); });
    // 5. Every worker must have ended well before anything is merged
    for (int i = 1; i <= plan.workers; ++i) {
        const auto status = master.exitStatus(i);
        if (!status || *status != 0) {
            std::string said = master.errorOutput(i);
            while (!said.empty() && (said.back() == '\n' || said.back() == '\r'))
                said.pop_back();
            const std::optional<int> signal = status ? signalThatEnded(*status) : std::nullopt;
            message =
                "Worker " + std::to_string(i) +
                (signal
                     ? " was ended by signal " + std::to_string(*signal)
                     : " ended with status " + (status ? std::to_string(*status) : std::string("unknown"))) +
                " and left no results file " + workerFileName(i) + (said.empty() ? "" : " (" + said + ")") +
                "; nothing of this item was merged and the batch was stopped.";
            return ItemEnd::Failed;
        }
    }
    // 6. The merge into the item's records
    const MergedItem merged = mergeWorkerFiles(dataFolder_, plan.workers, item.firstRecord(), parameters);
    if (const auto* failed = std::get_if<std::string>(&merged)) {
        message = *failed;
        return ItemEnd::Failed;
    }
    message = writeTable(dataFolder_, std::get<std::vector<std::pair<int, Bytes>>>(merged));
    return message.empty() ? ItemEnd::Played : ItemEnd::Failed;
}

}  // namespace zb::quillam::batch
