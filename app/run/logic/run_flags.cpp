// The run flags and the job's side of them; see run_flags.h.
#include "app/run/logic/run_flags.h"

namespace zb::run {

// Sets the shared run flags and, in JobRunFlags, keeps a window's own running_ beside them:
// begin() drops an old stop, stop() and ended() can raise RunAborted.
void simulationLaunched(RunState& state) {
    state.SimRunning = true;
}

void simulationGivenUp(RunState& state) {
    state.SimRunning = false;
}

void userStopped(RunState& state) {
    state.RunAborted = true;
}

void forgetLastStop(RunState& state) {
    state.RunAborted = false;
}

JobRunFlags::JobRunFlags(RunState& state, bool failedIsStop) : state_(state), failedIsStop_(failedIsStop) {}

void JobRunFlags::begin() {
    running_ = true;
    state_.RunAborted = false;
}

void JobRunFlags::endedWithoutJob() {
    running_ = false;
}

void JobRunFlags::stop(JobOwner& owner, JobId job) {
    state_.RunAborted = true;
    // While the job still runs, running_ stays true; ended() lowers it once the listener reports
    // the end.
    if (owner.running(job)) {
        owner.stop(job);
        return;
    }
    running_ = false;
}

void JobRunFlags::ended(JobEnd end) {
    running_ = false;
    if (end == JobEnd::Aborted || (end == JobEnd::Failed && failedIsStop_)) state_.RunAborted = true;
}

}  // namespace zb::run
