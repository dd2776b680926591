// The run launcher's door for the batch of the batch window ("Quillam It!"):
// the batch is made here, with its own copy of what it plays (the window's
// request), handed to the context's job owner and started as a step of the
// owner, as a simulation and an index step are made by the launcher. The
// batch window only asks for it and listens; its port shows windows only.
#pragma once

#include <memory>
#include <string>

#include "app/quillam/logic/batch_run.h"
#include "common/run/job_owner.h"
#include "common/run/run_clock.h"

namespace zb {
class AppContext;
}

namespace zb::run {

// A batch as its window is given it.
struct LaunchedBatch {
    std::shared_ptr<quillam::batch::BatchRun> run;  // to read its outcome; it belongs to the job owner
    JobId job = 0;                                  // as the context's job owner knows it; 0: refused
    std::string refusal;                            // why the owner refused it
};

// Why a batch of `setupName` would be refused now (another run holds the
// workers, their files or the engines); empty when it would not. Asked
// before Go changes anything.
std::string batchRefusal(AppContext& ctx, const std::string& setupName);

// Makes the batch `request` asks for on the context's run controller and
// settings, hands it to the context's job owner (its set-up's run commands
// locked meanwhile) and starts it as a step of the owner; `listener` hears
// it from its start.
LaunchedBatch launchBatch(AppContext& ctx, const quillam::batch::BatchRequest& request, JobListener& listener,
                          RunClock& clock);

}  // namespace zb::run
