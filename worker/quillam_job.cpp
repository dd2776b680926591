// The worker's batch job; see quillam_job.h.
#include "worker/quillam_job.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "common/run/run_control.h"
#include "common/run/worker_protocol.h"
#include "common/records/file_io.h"
#include "engine/builds/build_support.h"
#include "engine/class/zbg_interface.h"
#include "platform/engine_loader.h"
#include "worker/master_channel.h"
#include "worker/worker_main.h"

namespace zb {
namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kChunkMillions = 5;  // QLMTop of a worker's chunk
// The bound when no target is set: a target of 0 or less does not stop the loop, so it runs until
// the master stops it or this many chunks are played.
constexpr std::int32_t kMostChunks = 1'000'000;
constexpr std::int32_t kChunksPerProgress = 5;
// The throttle: shares of a chunk's time left to other work.
constexpr double kAlwaysShare = 0.01;
constexpr std::int16_t kThreadsHalf = 2;
constexpr double kHalfShare = 0.27;
constexpr std::int16_t kThreadsFive = 5;
constexpr double kFiveShare = 0.10;

// Sleeps for a share of the time since start, earlier sleeps included. After a chunk of 10,000 ms
// a share of 0.01 sleeps 100 ms; a following call at 0.27 then takes 27% of at least 10,100 ms,
// about 2,727 ms. Under half a millisecond rounds to no sleep.
void sleepShare(std::chrono::steady_clock::time_point start, double share) {
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    const auto ms = static_cast<long long>(std::llround(elapsed.count() * share));
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

std::string quillamJobFileName(int instance) { return "xxx" + std::to_string(instance) + ".SZZ"; }

// Plays chunks up to the target, keeps their totals in sums and writes the table file only after
// the last one, so a stopped run writes none. An exception from engineByName is not caught here
// and goes to the caller.
int quillamJob(int instance, std::int32_t target, const fs::path& dataFolder, const fs::path& strategyFolder,
               const SettingsRecord& settings, const SetupPair& current, int masterInput, std::ostream& progress,
               std::ostream& errors, const std::string& who) {
    // 1. The engine the item needs.
    const bool seats = zbg::batchEngineSeats(zbg::batchEngineBuild(current.sim));
    EngineObject& object = platform::engineByName(zbg::batchEngineName(current.sim));
    IZbG& engine = *object.engine;

    RunControl control;
    control.setMillionsTarget(target);
    control.attachEngine(&engine);
    // Built without an output, so the channel's answers to the master are dropped; the chunk lines
    // go out through progress instead.
    MasterChannel channel(masterInput, control);
    object.host->setYieldFunction([](void* context) { static_cast<MasterChannel*>(context)->poll(); }, &channel);
    std::string engineMessage;
    object.host->setMessageFunction(
        [](void* context, const char* text) { *static_cast<std::string*>(context) = text; }, &engineMessage);
    // Declared last so that it runs first on every return, while the channel, control and
    // engineMessage it unhooks still exist.
    struct Detach {
        EngineObject& object;
        RunControl& control;
        ~Detach() {
            object.host->setYieldFunction(nullptr, nullptr);
            object.host->setMessageFunction(nullptr, nullptr);
            control.attachEngine(nullptr);
        }
    } detach{object, control};

    // 2. The engine's set-up.
    if (const auto seed = engineTestSeed()) object.testSeam->seedForTest(*seed);
    engine.put_CBI(0);
    engine.put_FindBot(0);
    engine.put_Path(dataFolder.string() + "/");
    engine.put_StrategyPath(strategyFolder.empty() ? std::string() : strategyFolder.string() + "/");
    engine.put_Mass(0);
    engine.put_MultiNum(instance);
    engine.Init();
    std::string name = trimRight(settings.CurrentSetupName);
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    engine.put_Abort(0);
    engine.NewSim(name);
    if (engine.get_Abort() != 0) {
        errors << who << (engineMessage.empty() ? "the set-up " + name + " could not be started." : engineMessage)
               << " Nothing was run." << std::endl;
        return kWorkerRunFailed;
    }
    engine.put_SDOn(0);
    engine.put_FindBot(0);
    engine.put_QLMTop(kChunkMillions);

    // 3. The chunks.
    QuillamJobSums sums;
    std::int32_t sinceProgress = 0;
    for (std::int32_t chunk = 1; chunk <= kMostChunks; ++chunk) {
        const auto overTarget = [&] { return control.millionsTarget() > 0 && chunk > control.millionsTarget(); };
        if (overTarget()) break;
        // The master follows the batch's progress chunk by chunk.
        progress << protocol::format(protocol::ChunkStarted{chunk}) << '\n' << std::flush;
        const auto start = std::chrono::steady_clock::now();
        if (seats)
            engine.DoSimM();
        else
            engine.DoSim();
        // Taken from the engine before the next chunk runs. A chunk cut short by an abort is added
        // too, but the tests below return before the file is written.
        sums.addChunk(engine);
        // The target can drop while a chunk plays. If it falls from 10 to 6 during chunk 8, that
        // chunk stays in the sums and the loop ends here without the throttle.
        if (overTarget()) break;
        // The throttle.
        sleepShare(start, kAlwaysShare);
        if (settings.ThreadsSetting == kThreadsHalf) sleepShare(start, kHalfShare);
        if (settings.ThreadsSetting == kThreadsFive) sleepShare(start, kFiveShare);
        channel.poll();
        if (control.aborted() || channel.masterGone()) return kWorkerDone;  // no file
        if (++sinceProgress >= kChunksPerProgress) {
            sinceProgress = 0;
            progress << protocol::format(protocol::SoFar{protocol::kSoFarValue}) << '\n' << std::flush;
        }
    }
    // Needed besides the test in the loop, because the break right after addChunk leaves without
    // passing it.
    if (control.aborted()) return kWorkerDone;

    // 4. The table file, written aside and renamed into place.
    try {
        writeQuillamRecords(dataFolder / quillamJobFileName(instance), sums.records());
    } catch (const std::exception& e) {
        errors << who << e.what() << std::endl;
        return kWorkerRunFailed;
    }
    return kWorkerDone;
}

}  // namespace zb
