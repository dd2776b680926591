// The Qt side of a run session (app/run/logic/run_session.h): the parts of
// the application context a session reaches, the post that hands the run
// thread's news to the job owner through the event loop, and the start of a
// session as a job of the context's owner. The results window asks for its
// run here and listens to it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/run/logic/run_session.h"
#include "common/run/job_owner.h"

namespace zb {
class AppContext;
}

namespace zb::run {

// The context's settings, messages, workers, run controller, data folder,
// set-up in memory, results and shared run state; they outlive the session.
SessionContext sessionContext(AppContext& context);

// Runs each piece of news from the event loop, in the order posted, as a
// step of the context's job owner (what it tells goes out after it).
std::function<void(std::function<void()>)> postToJobs(AppContext& context);

// The session of the run the Simulate command has started (`base`: the
// archived results an Extend adds to; `indexGeneration`: the run is an index
// generation's pre-simulation), its thread's news posted to the owner.
std::shared_ptr<RunSession> makeSession(AppContext& context, std::optional<ResultsBlock> base,
                                        bool indexGeneration = false);
// Hands `session` to the context's job owner, ticked every `interval`
// seconds, and starts it (as a step of the owner). `listener` hears it from
// the start. Returns the job's id in the owner.
JobId startSession(AppContext& context, const std::shared_ptr<RunSession>& session, SimJobListener& listener,
                   double interval);

}  // namespace zb::run
