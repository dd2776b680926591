// The run controller; see run_controller.h.
#include "app/run/logic/run_controller.h"

#include <cmath>
#include <exception>

#include "engine/builds/build_support.h"
#include "platform/engine_loader.h"

namespace zb {

namespace {
// Plays simulations in this process or through worker processes, with one control_ holding the
// millions target and the stop request for both ways. runInProcess hands a run to a driver, while
// runBatchItem works an engine object itself, chunk by chunk, and sums its tables. For workers,
// workers() has to make the master first; handleWorkerMessages then turns the lines it received
// into a new target, a stop or progress.
constexpr std::int32_t kSoFarUnits = 25;
constexpr int kMostPercent = 95;
}  // namespace

// With a batch size of 10 and a target of 30 the whole is 100, so 25 units give 23.75, shown as
// 24.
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
    // Calling an empty provider would throw, so the loader's lookup by build name takes its place.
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
    // A stop asked of an earlier run would otherwise still count against this one.
    control_.clearAbort();
    // The driver's process points at clock, a local declared before the driver and so destroyed
    // after it.
    RunDriver driver(std::move(process), control_, block);
    driver.onChunk = hooks.onChunk;
    running_ = true;
    RunResult result = driver.RunSimulation(settings, current);
    running_ = false;
    fullEngineRun_ = driver.fullEngineRun();
    return result;
}

BatchItemResult RunController::runBatchItem(const std::string& setupName, const SimSetupRecord& sim,
                                            std::int32_t chunks, const BatchItemHooks& hooks,
                                            const std::filesystem::path& strategyFolder) {
    BatchItemResult result;
    // 1. The engine the item needs.
    const std::string build = zbg::batchEngineName(sim);
    const bool seats = zbg::batchEngineSeats(zbg::batchEngineBuild(sim));
    EngineObject* object = nullptr;
    try {
        object = &engines_(build);
    } catch (const std::exception& e) {
        // No hook is set yet, so there is nothing to undo on this way out.
        result.message = e.what();
        return result;
    }
    IZbG& engine = *object->engine;
    // The host takes plain function pointers with a context pointer, so the lambdas capture
    // nothing and reach the hooks and the message through this struct.
    struct Hooked {
        const BatchItemHooks& hooks;
        std::string engineMessage;
    } hooked{hooks, {}};
    object->host->setYieldFunction([](void* c) { static_cast<Hooked*>(c)->hooks.yield(); }, &hooked);
    object->host->setMessageFunction(
        [](void* c, const char* text) { static_cast<Hooked*>(c)->engineMessage = text; }, &hooked);
    control_.clearAbort();
    control_.attachEngine(&engine);
    running_ = true;
    // Runs on every way out, exceptions included. Declared after hooked, it is destroyed first, so
    // the host lets go of the pointer before hooked dies.
    struct Detach {
        EngineObject& object;
        RunControl& control;
        bool& running;
        ~Detach() {
            object.host->setYieldFunction(nullptr, nullptr);
            object.host->setMessageFunction(nullptr, nullptr);
            control.attachEngine(nullptr);
            running = false;
        }
    } detach{*object, control_, running_};
    // 2. The engine's set-up
    engine.put_CBI(0);
    engine.put_Path(folders_.data.string() + "/");
    engine.put_StrategyPath(strategyFolder.empty() ? std::string() : strategyFolder.string() + "/");
    engine.put_Mass(0);
    engine.Init();
    engine.put_Abort(0);
    std::string name = setupName;
    // A set-up the engine refuses is told through its message function and
    // fails the call as well.
    try {
        engine.NewSim(name);
    } catch (const std::exception& e) {
        // The engine's own words win over the exception's text. Raising Abort sends this case
        // through the same check as a refusal that does not throw.
        if (hooked.engineMessage.empty()) hooked.engineMessage = e.what();
        engine.put_Abort(-1);
    }
    if (engine.get_Abort() != 0) {
        result.message = hooked.engineMessage.empty() ? "The set-up " + setupName + " could not be started."
                                                      : hooked.engineMessage;
        return result;
    }
    engine.put_SDOn(0);
    engine.put_QLMTop(kBatchInProcessChunkMillions);
    // 3. The chunks, each added into the sums
    for (std::int32_t chunk = 1; chunk <= chunks; ++chunk) {
        if (seats)
            engine.DoSimM();
        else
            engine.DoSim();
        // Tested before the sums are touched, so a chunk cut short by a stop is not added.
        if (control_.aborted()) {
            result.end = BatchItemResult::End::Aborted;
            return result;
        }
        result.sums.addChunk(engine);
        hooks.afterChunk(chunk);
        hooks.yield();
        // Tested again because the stop may have been asked for during afterChunk or yield.
        if (control_.aborted()) {
            result.end = BatchItemResult::End::Aborted;
            return result;
        }
    }
    // A chunk count of 0 or less skips the loop and ends here too, with nothing summed.
    result.end = BatchItemResult::End::Played;
    return result;
}

WorkerMaster& RunController::workers() {
    if (!workers_)
        workers_ = std::make_unique<WorkerMaster>(folders_.program / kWorkerProgramName, folders_.data,
                                                  workerRecordFile(), registry_);
    return *workers_;
}

void RunController::handleWorkerMessages(const std::function<void(int percent)>& onProgress,
                                         const std::function<void(int worker, std::int32_t chunk)>& onChunk) {
    if (!workers_) return;
    for (const auto& [number, message] : workers_->receive()) {
        if (const auto* m = std::get_if<protocol::Millions>(&message)) {
            control_.setMillionsTarget(m->target);
        } else if (std::holds_alternative<protocol::Abort>(message)) {
            // The loop goes on after the workers are ended, so messages received behind the abort
            // are still handled.
            control_.requestAbort();
            workers_->KillWorkerProcesses();
        } else if (const auto* c = std::get_if<protocol::ChunkStarted>(&message)) {
            if (onChunk) onChunk(number, c->chunk);
        } else if (std::holds_alternative<protocol::SoFar>(message)) {
            quillamSoFar_ += kSoFarUnits;
            // No percentage comes out until a batch size and a target are set. onProgress is
            // called without a test for empty, unlike onChunk, so callers must pass something
            // callable.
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
    // The zb:: prefix picks the free function; the bare name would find this member instead.
    return zb::endLeftoverWorkers(workerRecordFile(), folders_.program / kWorkerProgramName);
}

}  // namespace zb
