// A multi-sim series or a batch list as one job: the launcher makes it with
// its own copy of what it runs (the series' configuration and pair, or the
// batch list with its file and passes) and its position, and its sub-jobs
// are the runs, one at a time.
//
// At each tick the sequence looks at its run: while the run goes on it
// waits; a run stopped, failed or whose end stops the sequence (it could
// not be archived, the batch ended or met a missing entry) ends it as that
// run ended. A completed run is followed by the next step (or the next
// entry, read from the data folder as it starts) once the last run's worker
// processes have all ended, never before. The sequence does not wait for a
// run's window: a box open on it holds up nothing. What the user opens,
// saves or starts meanwhile changes none of its copy, and each run plays its
// own copy of the sequence's: nothing of the user's (the set-up in memory,
// the open configuration, its files, the pages) is written by a step, so
// nothing is put back when the sequence ends, however it ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/run/logic/run_progress.h"
#include "common/records/setup_pair.h"
#include "common/run/job_owner.h"
#include "common/run/run_job.h"

namespace zb::run {

// What the sequence asks of the program.
class SequenceProgram {
public:
    virtual ~SequenceProgram() = default;
    // Launches the run of `pair` (the sequence's own copy) under
    // configuration `name` at `place`, as a sub-job of the sequence; its id,
    // or 0 when the launch refused it (the user has been told why).
    virtual JobId launch(const std::string& name, const SetupPair& pair, const RunPlace& place) = 0;
    virtual bool running(JobId run) const = 0;
    // How run `run` ended, and whether its end stops the sequence.
    virtual std::optional<JobEnd> outcome(JobId run) const = 0;
    virtual bool endStopsSequence(JobId run) const = 0;
    // No worker process of the program is alive.
    virtual bool workersIdle() = 0;
    // The pair of configuration `name`, read from the data folder; nothing
    // when it cannot be read (`why` says why).
    virtual std::optional<SetupPair> readPair(const std::string& name, std::string& why) = 0;
    // Says `text` once the owner's step has returned.
    virtual void say(const std::string& text) = 0;
    // The steps of a configuration's multi-sim (1 for a single run).
    virtual int stepsOf(const SetupPair& pair) const = 0;
    // The sequence was stopped between two of its runs (the last ended
    // whole, the next not yet started): the run of `pair` under `name` at
    // `place` is the next one, which never starts. At the program's end the
    // program leaves its mark for the next start to name; a user's stop
    // leaves nothing.
    virtual void stoppedBefore(const std::string& name, const SetupPair& pair, const RunPlace& place) = 0;
};

class RunSequence final : public RunJob {
public:
    // A multi-sim series of configuration `name`.
    RunSequence(SequenceProgram& program, std::string name, SetupPair pair);
    // A batch list: `list` (entry 1 first), its file and the passes to run.
    RunSequence(SequenceProgram& program, std::vector<std::string> list, std::string batchName, int repeats);

    // Starts the first run; false when it could not start (the sequence
    // has ended then).
    bool start();
    void tick() override;
    void abort() override;
    void fail() override;
    bool ended() const override { return ended_; }
    JobEnd endedAs() const override { return endedAs_; }

    // The run under way, or the last one (0 before the first).
    JobId run() const { return run_; }
    const RunPlace& place() const { return place_; }
    const std::string& configuration() const { return name_; }
    bool isBatch() const { return batch_; }

private:
    bool startRun();
    // Opens batch entry `place_.batchPosition`; false when it cannot be read.
    bool openEntry();
    void finish(JobEnd end);

    SequenceProgram& program_;
    std::string name_;  // the configuration of the run under way
    SetupPair pair_;    // its pair, as the sequence took it
    RunPlace place_;
    bool batch_ = false;
    JobId run_ = 0;
    bool ended_ = false;
    JobEnd endedAs_ = JobEnd::Completed;
};

}  // namespace zb::run
