// "Start Gen": the index-generation sequence the set-up window starts for the
// ZbIndex simulator. It checks the index page of the set-up, chooses the
// strategy the new indexes go to, then runs an optional risk-averse
// pre-simulation (whose results per true count become the set-up's two RA
// tables), the index step in its window, an optional second pass with the strategy just
// made, and an optional simulation with it ("Auto Sim"). The sequence holds
// its own copy of the set-up, made once as it is prepared from the pages as
// the user left them: every change it makes (a pre-simulation's simulator,
// bet and rounds, the RA tables, the second pass's strategy, the "Auto
// Sim"'s) goes into that copy, and each of its runs and index steps is
// launched from it. The set-up in memory, the open configuration and its
// files stay the user's throughout: what the user opens, types or saves
// while the sequence runs is the user's, and a sequence stopped or killed
// part way leaves nothing of its own in them. What the sequence leaves
// behind is only what it chose before its first run: the strategy number
// the new indexes go to (the settings' last user strategy when it takes a
// new one, and IndexStartState).
//
// The decisions are plain functions; IndexStartJob runs the sequence as one
// run job whose sub-jobs are its simulations and its index steps (each a job
// that prepares its generation, runs it and archives its report, shown by
// an index window that only listens), on the program's records through the
// doors IndexStartProgram gives it. It waits for each sub-job by its id
// through the job owner, then for its window to go.
//
// Nothing waits in a nested event loop: a window that shows a sub-job opens
// modal to its owner with open(), not exec(), and its port says whether it is
// still open. The questions a generation needs (Start Gen's checks, "Overwrite
// Confirm") are asked by prepare(), which the launcher calls outside any step;
// start() only starts.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/records/play_strategy_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/records/sim_setup_record.h"
#include "common/results/results_block.h"
#include "common/run/run_job.h"

namespace zb::run {

inline constexpr int kIndexSimulator = 3;
inline constexpr int kStandardSimulator = 0;
inline constexpr int kCdRowsMost = 18;
inline constexpr std::int16_t kPreSimBetStrategy = 30006;
// The pair an earlier version of the sequence kept the user's set-up in;
// the sequence writes none now, and the start puts an old one right
// (app/setup/logic/kept_index_setup.h).
inline constexpr const char* kKeptSetupName = "zzzztemp";

// --- the checks

// The options a simulator cannot play, for every simulator: hole-carding and
// next-carding only in the standard and index simulators, the EasyCount
// options and the discard rules only in the standard one (and those the
// ZbQm simulator takes itself). The first refusal's message, or nothing.
std::optional<std::string> checkSimulatorOptions(const SimSetupRecord& setup);

// The composition-dependent rows, row 1 first: "Row <r>: ..." for the first
// row that fails its first failing check, nothing when every row passes.
// A row's decision is the list's decision column (CdValue).
std::optional<std::string> checkCdRows(const SimSetupRecord& setup);

// The count's sum over the shoe: zero for a balanced count. A red/black
// strategy adds its black values and halves the total (halves to even).
int countSumOverShoe(const PlayStrategyRecord& strategy, const std::array<std::int16_t, 10>& shoe);

// The strategy number a "usp*.dat" file name stands for: nothing for other
// names, backups ending in "2", numbers that are not 16-bit or lie outside
// the user strategies' range (100 to 19999).
std::optional<int> userStrategyNumberOfFile(const std::string& fileName);

// The scan for an existing strategy of the "Create" name.
struct StrategyScan {
    enum class Outcome { Found, NotFound, Terminated } outcome = Outcome::NotFound;
    int number = 0;                         // Found: the strategy to overwrite
    std::vector<std::string> unreadable;    // files skipped because they could not be read
};
// `names` are the data folder's file names in listing order; `nameOf`
// reads a strategy's name (throws when the file cannot be read); `confirm`
// asks whether to overwrite the strategy of that name.
StrategyScan scanForStrategyName(const std::vector<std::string>& names, const std::string& createName,
                                 const std::function<std::string(int number)>& nameOf,
                                 const std::function<bool(const std::string& name)>& confirm);

// The rounds a pre-simulation plays at an index speed; other speeds keep
// `rounds`.
std::int64_t preSimRounds(int indexSpeed, std::int64_t rounds);

// The two RA tables from a pre-simulation's results (seat 0): entry k is the
// true count k - 40; `topBetCount` is clamped to -40 .. 40.
struct RaTables {
    std::array<float, 81> advantage{};
    std::array<float, 81> variance{};
};
RaTables buildRaTables(const ResultsBlock& results, int topBetCount);

// --- the sequence

inline constexpr const char* kTerminated = "ZbIndex terminated.";

// The simulations the sequence plays: a pre-simulation, whose results make
// the RA tables (its window closes at its end), and the "Auto Sim".
enum class SimulationPass { PreSimulation, AutoSim };

// What the sequence asks of the program. Every call returns at once: a
// simulation or an index step is started and then watched at the job's
// ticks. The user's records are read as they stand; the settings change by
// one short call of their door (no door is held while a sub-job runs), the
// set-up never.
class IndexStartProgram {
public:
    virtual ~IndexStartProgram() = default;

    // --- the user's records, read as they stand (the set-up only while the
    // sequence is prepared), the settings changed through their door
    virtual const SimSetupRecord& sim() const = 0;
    virtual const SeatSetupRecord& seat() const = 0;
    virtual const SettingsRecord& settings() const = 0;
    virtual const ResultsBlock& results() const = 0;
    virtual void updateSettings(const std::function<void(SettingsRecord&)>& change) = 0;

    // --- the user, through the window that started the sequence
    virtual void showMessage(const std::string& text) = 0;
    virtual bool askYesNo(const std::string& title, const std::string& text) = 0;

    // --- the set-up pages' routines, called only while the sequence is
    // prepared, as the user's click leaves the pages (saveFormToSetup false:
    // a field was refused and reported)
    virtual void saveTcPageToSetup() = 0;
    virtual bool saveFormToSetup() = 0;
    virtual void doseats() = 0;

    // --- the data folder: record 1 of the playing strategy of a file number
    // ("USP<n>.dat"; throws when it cannot be read), and the file names
    virtual PlayStrategyRecord loadStrategy(int number) = 0;
    virtual std::vector<std::string> listDataFiles() = 0;

    // --- the sub-jobs, each launched from the pair the sequence hands it
    // The launch's half of Simulate on `pair`, for `pass`: the run is a job
    // of its own under this one (its results window listens to it), playing
    // its own copy of the pair. False when it refused to start.
    virtual bool startSimulation(SimulationPass pass, const SetupPair& pair) = 0;
    // The simulation started last is still a running job.
    virtual bool simulationUnderWay() = 0;
    // The index step through the launch check, on `pair`, for the strategy
    // `target` (0: none is created) and the pass: a job of its own under
    // this one, shown in the index window. False when nothing started.
    virtual bool openIndexWindow(const SetupPair& pair, int target, bool secondPass) = 0;
    // The index step's job still runs, or its window is still open.
    virtual bool indexStepUnderWay() = 0;
    // The user stopped the sub-job that ended last.
    virtual bool subJobStopped() = 0;
};

// What the sequence leaves for the windows after it.
struct IndexStartState {
    int TargetStrategyNumber = 0;
    bool IndexSecondPass = false;
};

// "Start Gen" as one run job whose sub-jobs are its simulations and its
// index steps: the pre-simulation, the index step, the second pass's
// pre-simulation and index step, the "Auto Sim". prepare() makes the checks
// and asks what it must, before the job is handed to its owner, and makes
// the sequence's own copy of the set-up; start() starts the first sub-job;
// each tick looks whether the sub-job under way has ended and starts the
// next. abort() starts no further sub-job: the one under way is stopped
// with it by the job owner, and the job ends. Nothing is put back at any
// end: the user's set-up was never the sequence's.
class IndexStartJob final : public RunJob {
public:
    IndexStartJob(std::filesystem::path dataFolder, IndexStartProgram& program, IndexStartState& state);
    void setListener(JobListener* listener) { listener_ = listener; }

    // The checks, and the question whose answer the job needs ("Overwrite
    // Confirm"): asked outside any step of the job owner, before the job is
    // adopted. False when a check refused the start or the user said no (the
    // user has been told); the job has ended then.
    bool prepare();
    // Starts the first sub-job of a prepared job. False when it was not
    // prepared; the job has ended then.
    bool start();
    void tick() override;
    void abort() override;
    void fail() override;
    bool ended() const override { return step_ == Step::Ended; }
    JobEnd endedAs() const override { return endedAs_; }
    // The program the job runs on goes (the program's exit): the job ends at
    // once and touches nothing more; its sub-jobs are stopped by the owner.
    void abandon() {
        step_ = Step::Ended;
        endedAs_ = JobEnd::Aborted;
    }

private:
    enum class Step { NotStarted, PreSim, IndexWindow, AutoSim, Ended };

    bool refuse(const std::string& text);
    bool check();
    bool chooseTarget();
    bool startPreSim();
    bool preSimEnded();
    void afterPreSim();
    void openWindow();
    void afterIndexWindow();
    void finish();
    void afterAutoSim();
    void end(JobEnd how);
    void subJobEnded();
    void tellProgress();

    std::filesystem::path dataFolder_;
    IndexStartProgram& program_;
    IndexStartState& state_;
    JobListener* listener_ = nullptr;
    Step step_ = Step::NotStarted;
    JobEnd endedAs_ = JobEnd::Completed;
    bool prepared_ = false;
    bool aborted_ = false;
    bool stopped_ = false;  // the user stopped a sub-job: the job ends as an aborted one
    int subJobsDone_ = 0;
    int subJobs_ = 0;
    std::int16_t savedStrategy_ = 0;
    // The set-up as the user left it when the sequence was prepared, and the
    // sequence's working copy of it (the RA tables, the second pass's
    // strategy): both made once, in prepare(), and the only set-up the
    // sequence's runs and index steps are launched from.
    SetupPair kept_;
    SetupPair copy_;
    bool simulationStarted_ = false;  // the simulation under way did start
};

}  // namespace zb::run
