// The run launcher's making of an index step; see index_step_launch.h.
#include "app/run/qt/index_step_launch.h"

#include "app/context/app_context.h"
#include "app/run/logic/run_controller.h"
#include "common/records/byte_io.h"

namespace zb::run {

// Collects what an index step needs from the context and makes it a job for the context's job
// owner. There are two ways in: makeIndexStepJob hands back the job, its terms and a start
// function for the caller to launch, while adoptIndexStep launches without a start so that the
// caller can attach its window before startIndexStep. Both take their terms from indexStepTerms.
// The job keeps pointers and references into the context, so the context must outlive it.
std::shared_ptr<index::IndexStepJob> makeIndexStep(AppContext& ctx, bool inProcess,
                                                   const IndexGenerationRequest& request,
                                                   const IndexStepTerms& terms) {
    index::IndexStepInputs inputs;
    inputs.inProcess = inProcess;
    inputs.dataFolder = ctx.folders.data;
    inputs.programFolder = ctx.folders.program;
    if (request.setup) {
        // A sequence's own copy: the step plays it as it is, and reads no
        // configuration's files.
        inputs.sim = request.setup->sim;
        inputs.seat = request.setup->seat;
    } else {
        inputs.sim = ctx.CurSimSetup;
        inputs.seat = ctx.CurSeatSetup;
        // Only this branch fills setupName; a step playing the request's own copy leaves it at its
        // default.
        inputs.setupName = trimRight(ctx.settings.Settings.CurrentSetupName);
    }
    inputs.settings = &ctx.settings;
    inputs.messages = &ctx.messages;
    // The engine is looked up when the step calls this, not here; without ctx.engines the function
    // stays empty.
    if (ctx.engines)
        inputs.indexEngine = [&ctx]() -> EngineObject& { return ctx.engines(index::kIndexEngineBuild); };
    if (ctx.runController) inputs.workers = &ctx.runController->workers();
    inputs.clock = terms.clock;
    inputs.pollSeconds = terms.pollSeconds;
    inputs.newStrategyNumber = request.newStrategyNumber;
    inputs.secondPass = request.secondPass;
    inputs.seriesRun = request.seriesRun;
    inputs.say = [&ctx](const std::string& message, bool secondRoutine) {
        // Showing is put off through afterStep, so the text is captured by value: the reference
        // may be gone by then.
        ctx.jobs().afterStep([&ctx, message, secondRoutine] {
            if (secondRoutine)
                ctx.messages.ShowMessage2(message);
            else
                ctx.ShowMessage(message);
        });
    };
    return std::make_shared<index::IndexStepJob>(std::move(inputs));
}

JobTerms indexStepTerms(AppContext& ctx, std::uint64_t underJob, const std::string& configuration) {
    JobTerms terms;
    // An empty name, as adoptIndexStep passes, falls back to the current set-up.
    terms.configuration =
        configuration.empty() ? trimRight(ctx.settings.Settings.CurrentSetupName) : configuration;
    // 0 means no parent job, and terms.parent keeps its default.
    if (underJob != 0) terms.parent = underJob;
    terms.holds = kRunHolds;
    terms.title = "the index generation of \"" + terms.configuration + "\"";
    return terms;
}

JobId adoptIndexStep(AppContext& ctx, const std::shared_ptr<index::IndexStepJob>& job,
                     std::uint64_t underJob) {
    // Started by the caller once its window listens; refused (0) while
    // another run holds the workers.
    const Launched launched = ctx.jobs().launch(job, indexStepTerms(ctx, underJob, {}), {});
    if (!launched) ctx.ShowMessage(launched.refusal);
    return launched.id;
}

void startIndexStep(AppContext& ctx, const std::shared_ptr<index::IndexStepJob>& job, JobId id) {
    ctx.jobs().step([&job] { job->start(); }, id);
}

MadeJob makeIndexStepJob(AppContext& ctx, bool inProcess, const IndexGenerationRequest& request) {
    MadeJob made;
    auto job = makeIndexStep(ctx, inProcess, request);
    made.job = job;
    made.terms = indexStepTerms(ctx, request.underJob, request.configuration);
    // Captured by value, so the start function shares ownership of the job after this function
    // returns.
    made.start = [job] { job->start(); };
    return made;
}

}  // namespace zb::run
