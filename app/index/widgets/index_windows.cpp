// The index area's port; see index_windows.h.
#include "app/index/widgets/index_windows.h"

#include "app/context/app_context.h"
#include "app/index/widgets/frm_ind.h"
#include "app/index/widgets/frm_ind2.h"
#include "app/index/widgets/index_window_common.h"
#include "app/run/logic/run_controller.h"
#include "common/report/index_report.h"
#include "common/report/qt/report_date.h"
#include "common/report/report_kinds.h"

namespace zb::index {

std::shared_ptr<IndexStepJob> makeIndexStep(AppContext& ctx, bool inProcess,
                                            const IndexGenerationRequest& request,
                                            const IndexStepTerms& terms) {
    IndexStepInputs inputs;
    inputs.inProcess = inProcess;
    inputs.dataFolder = ctx.folders.data;
    inputs.programFolder = ctx.folders.program;
    inputs.sim = ctx.CurSimSetup;
    inputs.seat = ctx.CurSeatSetup;
    inputs.setupName = trimmedName(ctx.settings.Settings.CurrentSetupName);
    inputs.settings = &ctx.settings;
    if (ctx.engines)
        inputs.indexEngine = [&ctx]() -> EngineObject& { return ctx.engines(kIndexEngineBuild); };
    if (ctx.runController) inputs.workers = &ctx.runController->workers();
    inputs.clock = terms.clock;
    inputs.pollSeconds = terms.pollSeconds;
    inputs.newStrategyNumber = request.newStrategyNumber;
    inputs.secondPass = request.secondPass;
    inputs.seriesRun = request.seriesRun;
    inputs.say = [&ctx](const std::string& message, bool secondRoutine) {
        ctx.jobs().afterStep([&ctx, message, secondRoutine] {
            if (secondRoutine)
                ctx.messages.ShowMessage2(message);
            else
                ctx.ShowMessage(message);
        });
    };
    return std::make_shared<IndexStepJob>(std::move(inputs));
}

run::JobTerms indexStepTerms(AppContext& ctx, std::uint64_t underJob) {
    run::JobTerms terms;
    terms.configuration = trimRight(ctx.settings.Settings.CurrentSetupName);
    if (underJob != 0) terms.parent = underJob;
    terms.holds = run::kRunHolds;
    terms.title = "the index generation of \"" + terms.configuration + "\"";
    return terms;
}

run::JobId adoptIndexStep(AppContext& ctx, const std::shared_ptr<IndexStepJob>& job, std::uint64_t underJob) {
    // Started by the caller once its window listens; refused (0) while
    // another run holds the workers.
    const run::Launched launched = ctx.jobs().launch(job, indexStepTerms(ctx, underJob), {});
    if (!launched) ctx.ShowMessage(launched.refusal);
    return launched.id;
}

void startIndexStep(AppContext& ctx, const std::shared_ptr<IndexStepJob>& job, run::JobId id) {
    ctx.jobs().step([&job] { job->start(); }, id);
}

void IndexWindows::showIndexReport(QWidget* owner, const std::filesystem::path& reportFile) {
    ReportJob job;
    job.kind = report::kIndexReport;
    job.preview = true;
    job.indexChartFlag = true;
    job.draw = [inputs = report::IndexReportInputs{reportFile, "ZbData", report::reportDateText()}](
                   report::ReportDocument& doc) { report::PrintIndexReport(doc, inputs); };
    ctx_.reports().requestReport(owner, job);
}

MadeJob IndexWindows::makeIndexStep(bool inProcess, const IndexGenerationRequest& request) {
    MadeJob made;
    auto job = index::makeIndexStep(ctx_, inProcess, request);
    made.job = job;
    made.terms = indexStepTerms(ctx_, request.underJob);
    made.start = [job] { job->start(); };
    return made;
}

void IndexWindows::showIndexWindow(QWidget* owner, bool inProcess, std::uint64_t id) {
    auto job = std::dynamic_pointer_cast<IndexStepJob>(ctx_.jobs().shared(id));
    if (!job) return;
    QDialog* window = inProcess ? static_cast<QDialog*>(new frmInd(ctx_, job, id, owner))
                                : static_cast<QDialog*>(new frmInd2(ctx_, job, id, owner));
    window->setAttribute(Qt::WA_DeleteOnClose);
    shown_ = window;
    // Modal to its owner without an event loop of its own: the launch waits
    // for the step's job, then for the window to go. The window listens
    // from the step's start on.
    window->open();
}

}  // namespace zb::index
