// The main program's side of a run played by worker processes.
//
// WorkerMaster starts the worker program n times as child processes of its
// own, each with a command line of its number and its share, and holds the
// only ends of each worker's standard input (the lines of
// worker_protocol.h it sends: "millions N", "abort") and standard output
// (the lines a worker sends: "sofar N"), and reads its error output (the
// worker's own messages). Nothing outside the master and its own children
// can steer a worker. The master knows which of its workers are alive,
// collects each one's exit status, and ends only its own children.
//
// Every worker it starts is also registered with the program's registry of
// workers (common/services/worker_processes.h), through which the program's
// abort prompt ends them, and written into a record file (process id, start
// time, token and program path) until it has ended and been collected. The
// token is a random secret each worker is given in its environment
// (ZB_WORKER_TOKEN). After a crash of the main program, the next start calls
// endLeftoverWorkers on that record. The record is only a list of
// candidates, never trusted: a process is ended only when the system itself
// shows it is a leftover worker (see endLeftoverWorkers).
//
// Destroying the master closes the workers' input, which stops each worker at
// its next yield; a worker that has not ended a few seconds later is ended.
//
// The share sizing of a run in worker processes (workerCountForThreads,
// splitShares, workerCommandLine) is here too, so that the windows that start
// workers size them the same way.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/run/worker_protocol.h"

namespace zb {

class WorkerProcesses;

// The worker program's file name in the program folder.
inline constexpr const char* kWorkerProgramName = "zbmultia";
// The record of the workers started and not yet collected, in the data
// folder.
inline constexpr const char* kWorkerRecordFileName = "zbworkers.lst";
std::filesystem::path workerRecordFile(const std::filesystem::path& dataFolder);

// ---- Sizing the shares ----

// Worker processes for a threads setting (0 counts as 4; one less above 2,
// one less again above 4): 0 -> 3, 2 -> 2, 3 -> 2, 4 -> 3, 5 -> 4, 6 -> 4,
// 7 -> 5, 8 -> 6, k > 8 -> k - 2. A setting of 1 runs in the main program's
// own process (the caller's decision); this gives 1 for it.
int workerCountForThreads(int threadsSetting);

struct WorkerShares {
    int workers = 1;
    double firstShare = 0;  // worker 1: the rest, in millions of rounds (may have a fraction)
    int share = 0;          // every other worker, in millions of rounds
};

// Splits `millions` (rounds / 1,000,000) over `workers`: a share of
// millions / workers (halves to even); while it is below 3 the workers are
// halved (at most twice, never below 1); worker 1 takes the rest. A worker 1
// left with nothing (or, with many workers, less than nothing) is dropped,
// so that the shares always add up to the run. Returns the message to show
// when the run does not come to one chunk for worker 1. The shares are the
// run's one share planner's (share_planner.h), under its simulation rule.
std::variant<WorkerShares, std::string> splitShares(double millions, int workers);

// The command line of worker `number`: "1,4", "1,2.5", "2,17".
std::string workerCommandLine(int number, const WorkerShares& shares);

// ---- The workers ----

// The signal that ended a worker, from the status WorkerMaster::exitStatus
// gives (128 + the signal); nothing for a worker that exited by itself.
std::optional<int> signalThatEnded(int exitStatus);

class WorkerMaster {
public:
    // `program`: the worker program; `dataFolder`: the data folder the
    // workers use (given to them in ZB_DATA_DIR); `record`: the record file;
    // `registry`: the program's registry of workers, when there is one.
    WorkerMaster(std::filesystem::path program, std::filesystem::path dataFolder,
                 std::filesystem::path record, WorkerProcesses* registry = nullptr);
    ~WorkerMaster();
    WorkerMaster(const WorkerMaster&) = delete;
    WorkerMaster& operator=(const WorkerMaster&) = delete;

    // Starts worker `number` (1 and up, not already running) with
    // `commandLine`; with `runSettings`, the name of the run's own settings
    // file in the data folder, which the worker reads in place of the one its
    // command line names (common/run/run_inputs.h). Returns an empty string,
    // or the message saying why the worker could not be started (nothing is
    // left running then).
    std::string start(int number, const std::string& commandLine, const std::string& runSettings = {});
    // Whether the last start failed because the record of the workers could
    // not be written for want of room in the data folder (the worker was
    // stopped again and counts as never started).
    bool recordFoundNoRoom() const { return recordFoundNoRoom_; }

    // Sends a message; false when the worker has ended or cannot take it.
    bool send(int number, const protocol::Message& message);
    // Sends to every worker that is alive; returns how many took it.
    int sendAll(const protocol::Message& message);

    // Whether worker `number` was started and has not ended. An ended
    // worker is collected and leaves the record.
    bool isAlive(int number);
    // The numbers of the workers alive.
    std::vector<int> aliveWorkers();
    // How worker `number` ended: its exit status, or 128 + the signal that
    // ended it; nothing while it runs or when it was never started.
    std::optional<int> exitStatus(int number) const;
    // What worker `number` wrote to its error output (its last few
    // thousand characters), read so far.
    std::string errorOutput(int number) const;
    // Whether worker `number`, since it was last started, has been sent an
    // abort (by whichever command of the program sent it).
    bool abortSent(int number) const;

    // The messages the workers have sent since the last call, by worker.
    std::vector<std::pair<int, protocol::Message>> receive();

    // Forgets every worker that has ended, however it ended (its status,
    // its error output, what it sent): a run that starts now reads nothing of
    // an earlier run's workers. Workers still alive are kept.
    void forgetEnded();
    // Ends every worker of this master that is still running and collects
    // it. Processes it did not start are never touched.
    void KillWorkerProcesses();

    // Waits until every worker has ended (true), or `timeout` has passed.
    bool waitForAll(std::chrono::milliseconds timeout);

    // The process id of worker `number` while it runs (for tests and
    // diagnostics).
    std::optional<pid_t> processId(int number) const;
    // The process ids of the workers alive.
    std::vector<pid_t> aliveProcessIds();

private:
    struct Worker {
        pid_t pid = -1;
        int input = -1;   // our end of its standard input
        int output = -1;  // our end of its standard output
        int errors = -1;  // our end of its error output
        std::string errorText;
        protocol::LineReader lines;
        std::optional<int> exitStatus;
        std::string token;
        bool abortSent = false;
    };
    void collect(int number, Worker& w, int status);
    // Reads what the worker has written so far into received_ and its
    // error text.
    void drain(int number, Worker& w);
    static void drainErrors(Worker& w);
    static void closeChannels(Worker& w);

    std::filesystem::path program_;
    std::filesystem::path dataFolder_;
    std::filesystem::path record_;
    WorkerProcesses* registry_;
    std::map<int, Worker> workers_;
    std::vector<std::pair<int, protocol::Message>> received_;
    bool recordFoundNoRoom_ = false;
};

// ---- The record and the clean-up after a crash ----

struct RecordedWorker {
    pid_t pid = 0;
    std::uint64_t startTime = 0;  // the process's start time, in clock ticks after boot
    std::string token;            // the secret the worker was started with
    std::filesystem::path program;
    bool operator==(const RecordedWorker&) const = default;
};

// The entries of a record file; a missing file is an empty record, a
// damaged line is skipped.
std::vector<RecordedWorker> readWorkerRecord(const std::filesystem::path& record);

// The start time of a running process, or nothing when there is none.
std::optional<std::uint64_t> processStartTime(pid_t pid);

// Ends every process of the record that the system shows to be a leftover
// worker, and empties the record: its start time is the one recorded, it
// belongs to this user, its executable (/proc/<pid>/exe) is `workerProgram`,
// and its environment holds the token recorded for it. Whatever else a line
// names (another program, another user's process, a process started
// without the token, a process whose id was taken over) is left alone and
// the line dropped. Returns how many it ended. Never throws.
int endLeftoverWorkers(const std::filesystem::path& record, const std::filesystem::path& workerProgram);

// Removes the temporary files a worker leaves when it is ended while it
// saves its results, ".xxx<i>.SZZ.tmp<pid>_<n>" in the data folder, and
// nothing else: a file of that form whose <pid> is in `running` (a worker
// that may still be saving) stays. Returns how many it removed. Never throws.
int removeWorkerTempFiles(const std::filesystem::path& dataFolder, const std::vector<pid_t>& running = {});

// The clean-up at a start of the program: the leftover workers of the
// record (endLeftoverWorkers), then their temporary files.
void cleanUpAfterEarlierRun(const std::filesystem::path& dataFolder,
                            const std::filesystem::path& workerProgram);

// The token of a worker's environment.
inline constexpr const char* kWorkerTokenVariable = "ZB_WORKER_TOKEN";

}  // namespace zb
