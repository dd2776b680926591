// A whole batch, after Go's checks: "temp.SZZ" prepared, every item played
// in this process or on worker processes into its four records, and the
// finished batch archived.
//
// BatchRun plays on the caller's thread. It hands the events of the window
// through the host's yield after every block of rounds and every chunk (in
// this process) and waits in one-second steps while workers play, so that
// Abort, the progress and the window's paint run in between. It never calls
// into a window: it tells the host what to show.
//
// Workers are steered by the run controller's worker master: each is
// started with "i,share" ("-i,share" in companion mode), told its target
// every two seconds, and its "sofar" lines move the progress. An item on
// workers is merged only when every worker has ended with status 0 and
// left a whole "xxx<i>.SZZ"; otherwise the batch stops with a message naming
// the worker and its file, nothing of the item is merged and the batch is
// not archived.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/quillam/logic/batch_plan.h"
#include "app/quillam/logic/batch_window_logic.h"
#include "app/quillam/logic/batch_workers.h"
#include "common/records/play_strategy_record.h"
#include "common/records/setup_pair.h"

namespace zb {
class RunController;
class SettingsService;
}  // namespace zb

namespace zb::quillam::batch {

// What the window does for the batch.
struct BatchHost {
    std::function<void()> yield = [] {};                                // lets the window's events through
    std::function<void(std::chrono::milliseconds)> wait = [](auto) {};  // waits, letting the events through
    std::function<void(int percent)> showProgress = [](int) {};
    std::function<void(const std::string&)> showCpu = [](const std::string&) {};
    std::function<std::optional<CpuTimes>()> cpuTimes = [] { return std::optional<CpuTimes>{}; };
};

// Everything a batch is played from, as Go leaves it.
struct BatchRequest {
    SimPage page;           // the Sim page after Go (rounds clamped, heads-up dropped while Wonging)
    SetupPair setup;        // the window's set-up pair, the Rules page stored
    std::string setupName;  // the window's set-up name, blanks trimmed
    bool companion = false;
    bool wonging = false;
    int resolutionSmall = 0;  // cmbTCR (0), companion mode
    int resolutionLarge = 0;  // cmbTCR (1)
    bool customTcOn = false;  // optCustTCOn, companion mode
    std::int16_t twoHandsMode = 0;
    std::int16_t twoHandsCount = 0;
    PlayStrategyRecord strategy;  // seat 0's, for the automatic lowest count
};

enum class BatchEnd { Archived, Aborted, Failed };
struct BatchOutcome {
    BatchEnd end = BatchEnd::Failed;
    std::string message;    // what stopped a failed batch (or an archive that was not stored)
    ArchivedBatch archive;  // the archive of a finished batch
    int itemsPlayed = 0;
};

class BatchRun {
public:
    BatchRun(RunController& controller, SettingsService& settings, std::filesystem::path dataFolder,
             BatchHost host);

    // Plays the batch; returns when it is over. The set-up pair of the last
    // item played stays in "<setupName>.zba" / ".cfa".
    BatchOutcome run(const BatchRequest& request);

    // Abort (from the window, inside a yield): the engine stops after its
    // block, workers are told and ended; nothing more is merged or archived.
    void abort();
    bool running() const { return running_; }
    bool multiProcess() const { return multiProcess_; }

private:
    enum class ItemEnd { Played, Aborted, Failed };
    ItemEnd playInProcess(const BatchItem& item, const SetupPair& pair, const BatchParameters& parameters,
                          int unitsPlayed, int units, std::string& message);
    ItemEnd playOnWorkers(const BatchItem& item, const BatchParameters& parameters, double rounds,
                          bool companion, std::string& message);

    RunController& controller_;
    SettingsService& settings_;
    std::filesystem::path dataFolder_;
    BatchHost host_;
    bool running_ = false;
    bool aborted_ = false;
    bool multiProcess_ = false;
    std::string setupName_;
};

// The A record every table record of a new batch file starts as: the batch's
// parameters, layout 79, "N" half counts.
QuillamTableRecordA preparedImage(const BatchParameters& parameters);

}  // namespace zb::quillam::batch
