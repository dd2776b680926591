// The run flags the windows share (RunState's SimRunning, "a simulation is
// under way", and RunAborted, "the user stopped the last run") change here
// and in the run session only: a window reads them and asks the run driver
// for a change through these calls, it never assigns them
// (scripts/check-layers.sh fails on an assignment outside app/run/logic).
//
// JobRunFlags is what a window that plays a run job keeps beside its job: it
// says whether the window's run is under way, from the moment the window
// opens for it until its job (or the preparation before the job) has ended,
// and it keeps RunAborted as the job ends. The window hands it the job's end
// as its listener hears it.
#pragma once

#include "app/context/run_state.h"
#include "common/run/job_owner.h"
#include "common/run/run_job.h"

namespace zb::run {

// A simulation is launched: the results window that opens plays it.
void simulationLaunched(RunState& state);
// A run the results window could not hand to a session is given up.
void simulationGivenUp(RunState& state);
// The user stopped a run this window does not play.
void userStopped(RunState& state);
// A sequence of runs (an index generation's passes) begins: no stop of an
// earlier run counts against it.
void forgetLastStop(RunState& state);

class JobRunFlags {
public:
    // `failedIsStop`: a job that fails stops the sequence it belongs to as
    // the user's stop does.
    JobRunFlags(RunState& state, bool failedIsStop);

    // The window's run begins: it is under way, and no earlier stop counts.
    void begin();
    // The job has ended as its listener was told.
    void ended(JobEnd end);
    // The run ends before its job could start (a refused start, a missing
    // engine or file), or the window lets it go: no stop is told.
    void endedWithoutJob();
    // The user's stop, asked of the job owner: the job and its sub-jobs stop
    // (and end at once or at their next tick); with no job running, the run
    // ends here.
    void stop(JobOwner& owner, JobId job);

    bool running() const { return running_; }

private:
    RunState& state_;
    bool failedIsStop_ = false;
    bool running_ = false;
};

}  // namespace zb::run
