// The run launcher's making of an index step of "Start Gen"
// (app/index/logic/index_step.h): the step is made here from the pair the
// request carries (Start Gen's own copy), else from the set-up in place,
// with its own copy of it, and launched through the job owner's door
// as a sub-job of the sequence; the index port only shows the step's window
// by its id. Tests of the index windows launch a step by hand through the
// same functions.
#pragma once

#include <cstdint>
#include <memory>

#include "app/context/window_ports.h"
#include "app/index/logic/index_step.h"
#include "common/run/job_owner.h"
#include "common/run/run_clock.h"

namespace zb {
class AppContext;
}

namespace zb::run {

// What the run's clock and the workers' polling are, where a test gives its own.
struct IndexStepTerms {
    double pollSeconds = 2.5;
    RunClock* clock = nullptr;  // the steady clock when none is given
};

// The index step for the request's pair, else the set-up in place, made
// from the context (the data folder, the configuration, the settings, the
// index engine, the run's workers); what it says goes to the user once the
// owner's step has returned.
std::shared_ptr<index::IndexStepJob> makeIndexStep(AppContext& ctx, bool inProcess,
                                                   const IndexGenerationRequest& request,
                                                   const IndexStepTerms& terms = {});
// The terms an index step of `configuration` (empty: the open one) is
// launched under, as a sub-job of `underJob` (0: of the job whose step runs
// now, if any).
JobTerms indexStepTerms(AppContext& ctx, std::uint64_t underJob, const std::string& configuration);
// Hands `job` to the owner under those terms; its id (0, the owner's word
// shown, when refused).
JobId adoptIndexStep(AppContext& ctx, const std::shared_ptr<index::IndexStepJob>& job,
                     std::uint64_t underJob);
// Starts the adopted `job` as a step of the owner.
void startIndexStep(AppContext& ctx, const std::shared_ptr<index::IndexStepJob>& job, JobId id);
// The step `request` asks for, made as a job with its terms and its start,
// for the launcher to take through the owner's door.
MadeJob makeIndexStepJob(AppContext& ctx, bool inProcess, const IndexGenerationRequest& request);

}  // namespace zb::run
