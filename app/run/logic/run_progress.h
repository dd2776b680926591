// The parts of a run's life, each on its own (the run session,
// run_session.h, puts them together):
//  - the start: one process or worker processes, how many workers and each
//    one's share of the rounds;
//  - every tick: the target each worker is told, the merge of the workers'
//    result files into the results in memory, and whether the run has ended;
//  - the end: archive, the message to show, and the step to the next
//    multi-sim step or batch entry (or the stop of both).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/run/logic/worker_master.h"
#include "common/results/results_block.h"

namespace zb::run {

// ---- The start ----

struct RunPlan {
    bool multiProcess = false;        // played by worker processes
    std::int16_t threadsSetting = 0;  // the setting after a 0 became 4
    WorkerShares shares;              // the workers and their shares (multi-process only)
    std::string refusal;              // why no worker can start (the run is then not started)
};

// A threads setting of 0 counts as 4 (and is kept so in the settings); 1
// plays in this process, as does every run with the debug flag or the hand
// log on. Otherwise the workers of the threads setting share the rounds.
RunPlan planRun(std::int16_t threadsSetting, double roundsToPlay, bool debugOn, bool handLogChecked);

// The target each worker is told on every tick, in millions of rounds:
// worker 1 its share of the rest (to the nearest whole million, halves to
// even), every other worker the common share. Index 0 is worker 1.
std::vector<std::int32_t> workerTargets(const WorkerShares& shares);

// ---- Every tick of a worker run ----

// Why a worker's results block cannot be added to the run, or an empty
// string when it can: a figure that is not a number or infinite; rounds that
// are negative or more than `mostRounds` (the worker's share); per-player
// rounds outside the rounds played; or per-player sums that are not the sums
// of their true-count tables, as every chunk forms them.
std::string damagedWorkerBlock(const ResultsBlock& block, double mostRounds);

// The results of a worker run: every worker's file is read whole into a
// block of its own and kept only when it was read completely and holds
// figures a worker can have played (with its floats alone when its
// exact-counts trailer is damaged, which is said); a worker whose file cannot be read on a
// tick (not written yet, damaged) keeps the last block read from it. The
// results in memory are the sum of the blocks kept, so a file is never
// counted twice, a damaged file never counts, and a worker's rounds are
// never lost for a tick.
class WorkerMerge {
public:
    explicit WorkerMerge(int workers = 0) { reset(workers); }
    void reset(int workers);
    int workers() const { return static_cast<int>(kept_.size()); }
    // One more worker, none of its file read yet; returns its number.
    int add() {
        kept_.emplace_back();
        return workers();
    }

    struct Read {
        bool taken = false;  // the file was read and its block kept
        // Why the file was refused, naming the worker and the file; empty
        // when it was taken or is not there (yet).
        std::string refusal;
        // A file taken without its exact counts (its trailer is damaged):
        // what the user is told of it, naming the worker and the file.
        std::string inexact;
    };
    // Reads worker `number`'s file (1-based), whose share is `mostRounds`
    // rounds. When it is not taken, the block kept for that worker stays.
    Read readWorkerFile(int number, const std::filesystem::path& file, double mostRounds);
    // The sum of the blocks kept (a block with no worker read yet is all
    // zero).
    void sumInto(ResultsBlock& results) const;
    // Workers whose file has been read at least once.
    int workersHeard() const;
    // The rounds of the block kept for worker `number` (0 before any).
    double roundsOf(int number) const;

private:
    std::vector<std::optional<ResultsBlock>> kept_;
};

// The results a run shows: the figures this run has played, added cell by
// cell (as the blocks of several workers are) onto the results of the
// archived run it extends. A new run has no base and shows its own figures;
// an Extend keeps the archived run's figures, cells the run never adds to
// included, and plays only the rounds still to play.
class RunResults {
public:
    // A new run (no base), or an Extend of the archived results `base`.
    void start(std::optional<ResultsBlock> base = std::nullopt);
    bool extending() const { return base_.has_value(); }
    // The rounds the base already holds (0 for a new run).
    double roundsDone() const;
    // Of a run of `roundsToRun` rounds in total, those this run plays.
    double roundsStillToPlay(double roundsToRun) const { return roundsToRun - roundsDone(); }

    // This run's own figures (the driver's block, or the workers' sum).
    ResultsBlock& played() { return played_; }
    const ResultsBlock& played() const { return played_; }
    // The figures shown: the base with this run's figures added.
    void showInto(ResultsBlock& shown) const;

private:
    std::optional<ResultsBlock> base_;
    ResultsBlock played_;
};

// "xxx<N>.SZZ" in the data folder.
std::filesystem::path workerResultsFile(const std::filesystem::path& dataFolder, int number);

// Removes what a run's processes leave in the data folder and nothing reads
// once the run has ended: the workers' results "xxx<i>.SZZ" (merged into the
// run's results), their status files "temp<i>.rep" while empty, and the
// run's temporary pairs "zzzztemp<N>" (.zba and .cfa) of this process (N = 0)
// and of the workers 1 to `workers`. What belongs to a worker in `running`
// stays, and so does the pair the run is played from (`setupName`), and what
// `keep` names. Never throws; a file that cannot be removed stays.
struct KeptRunFiles {
    bool results = false;      // the workers' results (a run that could not be archived)
    bool statusFiles = false;  // the status files (an index generation's own)
};
void removeRunFiles(const std::filesystem::path& dataFolder, int workers, const std::vector<int>& running,
                    const std::string& setupName, KeptRunFiles keep);

// What the user is told of a worker that ended with a non-zero status
// (128 + n: ended by signal n): its number, its status and its own message
// from its error output.
std::string workerFailureMessage(int number, int exitStatus, const std::string& errorOutput);
// The same failure without the worker's number: its status and its message,
// each line's "zbmultia <number>: " left out. Workers that stop for one
// reason (a damaged file that each of them reads) give the same text, and
// the run tells that reason once.
std::string workerFailureReason(int number, int exitStatus, const std::string& errorOutput);

// What a tick finds.
enum class TickState {
    NothingYet,  // no shoe played: nothing shown, the end not tested
    Running,
    Completed,  // the rounds played reach the rounds to run less 900,000
    Aborted,
    Incomplete,   // every worker ended before the run was complete
    NoneStarted,  // every worker ended without a single result
};

inline constexpr double kEndMargin = 900'000;

// answered: workers alive this tick (1 for a run in this process).
TickState tickState(double roundsToRun, double shoesPlayed, double roundsPlayed, int answered, bool aborted);

// The messages of the two endings a worker run can come to by itself.
std::string incompleteRunMessage(double roundsPlayed, double roundsToRun);
// What a user is told at the end of a run all of whose rounds were played
// although `workersLost` workers stopped during it: the others played their
// share (each worker's file is counted once), so the run is whole and any
// multi-sim or batch goes on.
std::string replayedShareMessage(int workersLost);
inline constexpr const char* kNoWorkerStarted =
    "None of the worker processes played a shoe before they ended, so the run was stopped. Nothing was "
    "archived.";
// The same end when workers failed (a full disk: they played, but could not
// save what they played); each reason has been said, once.
inline constexpr const char* kNoWorkerResults =
    "The worker processes ended without leaving results the run could use (why is said above), "
    "so the run was stopped. Nothing was archived.";

// ---- The end ----

// What a user is told once at the end of a hand-shuffle run some of whose
// shuffles the script `scriptFile` could not complete (the engine then plays
// fresh decks): how many of the run's shuffles by hand.
std::string failedShufflesMessage(const std::string& scriptFile, double failed, double shuffles);

// A run that met a data folder with no room left: its workers could not
// save what they played (the run stopped then), or its archive could not be
// written.
struct NoRoomEnd {
    std::string dataFolder;
    bool runStopped = false;    // the workers could not save: the run stopped short
    bool archived = false;      // the run was archived all the same
    std::string archiveReason;  // why the archive failed when it was not for room; empty otherwise
    double roundsPlayed = 0;
    double roundsToRun = 0;
    // The workers' results files kept in the data folder; none for a run of
    // this process (its results are in its window only).
    std::vector<std::string> keptFiles;
};
// The one message the user is told of it: what failed, naming the data
// folder, and what was kept and where.
std::string noRoomMessage(const NoRoomEnd& end);

// Where a run stands in the sequence it belongs to, as the sequence's job
// hands it to the run when it is made (none of it travels through the
// settings): the step of a multi-sim series, and the entry of a batch list
// with the passes of the list still to run.
struct RunPlace {
    int multiSimStep = 1;   // 1-based
    int multiSimCount = 1;  // the steps of the series; 1: a single run
    int batchPosition = 0;  // 1-based entry of the batch list; 0: no batch
    std::string batchName;  // the batch list's file, under which the run is archived
    std::vector<std::string> batchList;  // entry 1 first; an empty name ends the list
    int batchRepeatsLeft = 0;
};

// What follows the run at `at` in its sequence, once it has completed: the
// next step or entry (an entry starts at its first step), or nothing. A
// batch's next entry is the next named one, from the top again while passes
// are left; its steps are its configuration's, read as it starts.
std::optional<RunPlace> nextInSequence(const RunPlace& at);

struct EndOfRunInput {
    bool aborted = false;     // stopped by the user (or the driver's one-chunk stop)
    bool silentStop = false;  // a debug or hand-log run: its one chunk ends it, without a message
    bool incomplete = false;  // the workers ended early
    bool archiveFailed = false;  // the run could not be archived (its message has been shown)
    double roundsPlayed = 0;
    double roundsToRun = 0;
    int multiSimStep = 1;  // 1-based step of the multi-sim
    int multiSimCount = 1;
    int batchPosition = 0;               // 0: no batch
    std::vector<std::string> batchList;  // entry 1 first; an empty name ends the list
    int batchRepeatsLeft = 0;
    bool indexGeneration = false;  // an index-generation pass
    // Whether a batch entry's set-up exists in the data folder (looked up,
    // never created).
    std::function<bool(const std::string& name)> setupExists;
};

struct EndOfRunDecision {
    std::string message;           // shown with ShowMessage after the archive
    bool showSimComplete = false;  // the "Simulation Complete." box
    bool stopsMultiSimAndBatch = false;
    bool killWorkers = false;
    int multiSimStep = 1;
    int batchPosition = 0;
    int batchRepeatsLeft = 0;
    bool saveSettings = false;
    bool closeWindow = false;  // the set-up window then starts the next run
};

inline constexpr int kMultiSimStopped = 9999;
inline constexpr int kBatchEntries = 200;
inline constexpr const char* kAbortedMessage = "Aborted.";  // as the batch and index windows say it
inline constexpr const char* kSimComplete = "Simulation Complete.";
inline constexpr const char* kBatchComplete = "Batch Complete.";
std::string missingBatchSetupMessage(const std::string& name);

// What the end of a run does after it has been archived.
EndOfRunDecision decideEndOfRun(const EndOfRunInput& in);

}  // namespace zb::run
