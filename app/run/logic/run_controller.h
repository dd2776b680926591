// The run controller: the one door through which the main program's windows
// play simulations. It owns the way to the engine objects, the control of the
// run that plays (its target and stop request) and the master of a run's
// worker processes, and it reports progress through callbacks. Windows
// include this header, never the engine's.
//
// A run in the main program's own process is played by runInProcess (the run
// driver with instance 0); a run in worker processes is started through
// workers() (one WorkerMaster per controller, on the worker program of the
// program folder). Lines the workers send reach handleWorkerMessages, which
// does what the master does with each: "millions N" sets the target, "abort"
// stops the run and ends the workers, "sofar" moves the progress of a
// Quillam batch and "chunk N" says which chunk a batch worker has begun.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/run/batch_item.h"
#include "common/run/run_control.h"
#include "common/run/run_driver.h"
#include "app/run/logic/worker_master.h"

namespace zb {

// The percentage a Quillam batch shows after `soFar` progress units (25 per
// "sofar" line): soFar / (batchSize x target / 3) x 95, to the nearest whole
// number (halves to even), at most 95. Nothing when there is no percentage
// to show: 0, or a batch size or target that is not positive.
std::optional<int> quillamProgressPercent(std::int32_t soFar, std::int32_t batchSize, std::int32_t target);

class RunController {
public:
    struct Folders {
        std::filesystem::path data;     // the data folder
        std::filesystem::path program;  // the folder of the programs and the engine libraries
    };
    // `engines` gives the process's engine object of a build; by default the
    // engine libraries of the program folder. `registry`, the program's
    // registry of workers, learns of every worker the controller starts.
    explicit RunController(Folders folders, EngineProvider engines = {}, WorkerProcesses* registry = nullptr);
    ~RunController();

    // ---- A run in this process ----

    struct InProcessRun {
        std::function<void()> yield = [] {};  // lets the windows' events through
        std::function<void(const ChunkReport&)> onChunk = [](const ChunkReport&) {};
        std::function<void(const std::string&)> engineMessage = [](const std::string&) {};
    };
    // Plays one run of the saved set-up into `block` (cleared by the
    // caller), with a fresh stop request; returns when it has ended.
    RunResult runInProcess(const RunSettings& settings, const SetupPair& current, ResultsBlock& block,
                           const InProcessRun& hooks);
    bool running() const { return running_; }

    // Plays one batch item of the saved set-up pair `setupName` in this
    // process: `chunks` chunks of 10 million rounds on the batch engine the
    // set-up needs (zbg::batchEngineName), the tables summed after each.
    // An item whose engine is not part of this build, whose engine cannot be
    // loaded or that the engine refuses fails with the message saying so;
    // abort() ends it after the engine's current block. The strategies are
    // read from `strategyFolder` (the batch's own copy of them, run_inputs.h),
    // or from the data folder when it is empty.
    BatchItemResult runBatchItem(const std::string& setupName, const SimSetupRecord& sim, std::int32_t chunks,
                                 const BatchItemHooks& hooks, const std::filesystem::path& strategyFolder = {});
    // Whether the run playing (or the last one) is on the full engine build.
    bool fullEngineRun() const { return fullEngineRun_; }

    // Stops the run in this process after the engine's current block.
    void abort() { control_.requestAbort(); }
    RunControl& control() { return control_; }

    // ---- Runs in worker processes ----

    // The master of the workers, created on first use.
    WorkerMaster& workers();

    // Does what the workers' lines ask (see above). A "sofar" moves the
    // Quillam progress; `onProgress` is told each percentage to show, and
    // `onChunk` each chunk a worker says it begins. A "target" line changes
    // nothing here.
    void handleWorkerMessages(
        const std::function<void(int percent)>& onProgress = [](int) {},
        const std::function<void(int worker, std::int32_t chunk)>& onChunk = {});
    // The Quillam batch's progress units; the batch window sets them up.
    void setQuillamBatch(std::int32_t batchSize) {
        quillamBatchSize_ = batchSize;
        quillamSoFar_ = 0;
    }
    // The millions of rounds the workers have said they played since then.
    std::int32_t quillamMillionsPlayed() const { return quillamSoFar_; }

    // The record file of the workers started, and the clean-up of a
    // crashed instance's leftovers (the start-up calls it).
    std::filesystem::path workerRecordFile() const;
    int endLeftoverWorkers() const;

private:
    Folders folders_;
    EngineProvider engines_;
    WorkerProcesses* registry_;
    RunControl control_;
    std::unique_ptr<WorkerMaster> workers_;
    bool running_ = false;
    bool fullEngineRun_ = false;
    std::int32_t quillamSoFar_ = 0;
    std::int32_t quillamBatchSize_ = 0;
};

}  // namespace zb
