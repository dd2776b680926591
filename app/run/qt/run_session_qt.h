// The Qt side of a run session (app/run/logic/run_session.h): the parts of
// the application context a session reaches, the post that hands the run
// thread's news to the job owner through the event loop, and the start of a
// session as a job of the context's owner. The launcher makes the session,
// the results port starts it; the results window only listens to it.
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

// The context's settings, messages, workers, run controller and data folder,
// which outlive the session; a copy of the set-up in memory and of the
// configuration's name; the results in memory, where the run's results go
// at its end. It is a single run (step 1 of 1, no batch's entry).
SessionContext sessionContext(AppContext& context);

// Runs each piece of news from the event loop, in the order posted, as a
// step of the context's job owner (what it tells goes out after it).
std::function<void(std::function<void()>)> postToJobs(AppContext& context);

// The session of the run the Simulate command has started (`base`: the
// archived results an Extend adds to; `indexGeneration`: the run is an index
// generation's pre-simulation; `place`: where it stands in its multi-sim
// series or batch list), its thread's news posted to the owner.
std::shared_ptr<RunSession> makeSession(AppContext& context, std::optional<ResultsBlock> base,
                                        bool indexGeneration = false, RunPlace place = {});
// What a simulation of the open configuration holds, as the owner's
// refusal names it.
JobTerms simulationTerms(AppContext& context, double interval = 0.1);
// Hands `session` to the context's job owner as a simulation, ticked every
// `interval` seconds, and starts it (as a step of the owner); its listener hears it
// from the start. Returns the job's id in the owner. Called by the maker of
// the run's window (the results port), never by a window. 0 when the owner
// refused it (the launcher asked first: not expected).
JobId startSession(AppContext& context, const std::shared_ptr<RunSession>& session, double interval);

}  // namespace zb::run
