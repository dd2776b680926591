// The Qt side of a run session (app/run/logic/run_session.h): the parts of
// the application context a session reaches, the post that hands the run
// thread's news to the job owner through the event loop, and the start of a
// session as a job of the context's owner. The launcher makes the session a
// job and starts it; the results port shows its window, which only listens.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/run/logic/run_session.h"
#include "common/run/job_owner.h"

class QWidget;

#include "app/context/window_ports.h"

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
// The same for a run launched from `pair` (its own copy) under
// configuration `name`: the set-up in memory and the open configuration are
// not read.
std::shared_ptr<RunSession> makeSession(AppContext& context, std::string name, SetupPair pair,
                                        std::optional<ResultsBlock> base, bool indexGeneration = false,
                                        RunPlace place = {});
// What a simulation of the open configuration (of configuration `name`)
// holds, as the owner's refusal names it.
JobTerms simulationTerms(AppContext& context, double interval = 0.1);
JobTerms simulationTerms(AppContext& context, const std::string& name, double interval = 0.1);
// Makes `session` a simulation job of the context's job owner (refused, with
// the owner's word shown, while another run holds what it would), asks the
// results port to show the job's window in front of `setupWindow`, then
// starts the session as a step of the owner, so that the window hears it
// from its start. The job's id; 0 when nothing was started. Called by the
// run launcher, never by a window.
JobId launchSession(AppContext& context, QWidget* setupWindow, const std::shared_ptr<RunSession>& session);
// The same for an index step of "Start Gen", made by the launcher
// (makeIndexStepJob, index_step_launch.h): the owner takes it (under the
// terms it was made with; refused with its word while another run holds
// what it would), the index port shows its window by its id, then it
// starts. The job's id; 0 when nothing was started (no job made: the port
// says why, as a build without index windows does).
JobId launchIndexStep(AppContext& context, QWidget* owner, bool inProcess, MadeJob made);

}  // namespace zb::run
