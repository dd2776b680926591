#include "app/run/logic/run_controller.h"

#include <cmath>

#include "platform/engine_loader.h"

namespace zb {

namespace {
constexpr std::int32_t kSoFarUnits = 25;
constexpr int kMostPercent = 95;
}  // namespace

std::optional<int> quillamProgressPercent(std::int32_t soFar, std::int32_t batchSize, std::int32_t target) {
    if (batchSize <= 0 || target <= 0) return std::nullopt;
    const double whole = static_cast<double>(batchSize) * target / 3.0;
    int percent = static_cast<int>(std::nearbyint(soFar / whole * kMostPercent));
    if (percent > kMostPercent) percent = kMostPercent;
    if (percent == 0) return std::nullopt;
    return percent;
}

RunController::RunController(Folders folders, EngineProvider engines, WorkerProcesses* registry)
    : folders_(std::move(folders)), engines_(std::move(engines)), registry_(registry) {
    if (!engines_)
        engines_ = [](const std::string& build) -> EngineObject& { return platform::engineByName(build); };
}

RunController::~RunController() = default;

RunResult RunController::runInProcess(const RunSettings& settings, const SetupPair& current,
                                      ResultsBlock& block, const InProcessRun& hooks) {
    SteadyRunClock clock;
    RunProcess process;
    process.dataFolder = folders_.data;
    process.instance = 0;
    process.multiProcessRun = false;
    process.engines = engines_;
    process.clock = &clock;
    process.yield = hooks.yield;
    process.engineMessage = hooks.engineMessage;
    control_.clearAbort();
    RunDriver driver(std::move(process), control_, block);
    driver.onChunk = hooks.onChunk;
    running_ = true;
    RunResult result = driver.RunSimulation(settings, current);
    running_ = false;
    fullEngineRun_ = driver.fullEngineRun();
    return result;
}

WorkerMaster& RunController::workers() {
    if (!workers_)
        workers_ = std::make_unique<WorkerMaster>(folders_.program / kWorkerProgramName, folders_.data,
                                                  workerRecordFile(), registry_);
    return *workers_;
}

void RunController::handleWorkerMessages(const std::function<void(int percent)>& onProgress) {
    if (!workers_) return;
    for (const auto& [number, message] : workers_->receive()) {
        if (const auto* m = std::get_if<protocol::Millions>(&message)) {
            control_.setMillionsTarget(m->target);
        } else if (std::holds_alternative<protocol::Abort>(message)) {
            control_.requestAbort();
            workers_->KillWorkerProcesses();
        } else {
            quillamSoFar_ += kSoFarUnits;
            if (auto percent =
                    quillamProgressPercent(quillamSoFar_, quillamBatchSize_, control_.millionsTarget()))
                onProgress(*percent);
        }
    }
}

std::filesystem::path RunController::workerRecordFile() const {
    return folders_.data / kWorkerRecordFileName;
}

int RunController::endLeftoverWorkers() const {
    return zb::endLeftoverWorkers(workerRecordFile(), folders_.program / kWorkerProgramName);
}

}  // namespace zb
