// The Quillam area's windows as the other areas reach them (QuillamPort); see quillam_windows.h.
#include "app/quillam/widgets/quillam_windows.h"

#include <fstream>

#include "app/context/app_context.h"
#include "app/quillam/logic/batch_workers.h"
#include "app/quillam/logic/sims_tree.h"
#include "app/quillam/widgets/frm_quillam.h"
#include "app/quillam/widgets/frm_yelto.h"

namespace zb::quillam {

namespace {

std::optional<batch::CpuTimes> readCpuTimes() {
    std::ifstream stat("/proc/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    return batch::parseProcStat(line);
}

}  // namespace

namespace {

run::JobTerms batchTerms(const std::string& setupName) {
    run::JobTerms terms;  // ticked at the usual interval; its set-up's run commands locked
    terms.configuration = setupName;
    terms.holds = run::kRunHolds;
    terms.title = "the batch of \"" + setupName + "\"";
    return terms;
}

}  // namespace

std::string batchRefusal(AppContext& ctx, const std::string& setupName) {
    return ctx.jobs().refusal(batchTerms(setupName));
}

LaunchedBatch launchBatch(AppContext& ctx, const batch::BatchRequest& request, run::JobListener& listener,
                          RunClock& clock) {
    LaunchedBatch launched;
    launched.run =
        std::make_shared<batch::BatchRun>(*ctx.runController, ctx.settings, ctx.folders.data, clock);
    launched.run->setListener(&listener);
    launched.run->setCpuTimes([] { return readCpuTimes(); });
    run::JobTerms terms = batchTerms(request.setupName);
    // Refused, before anything is touched, while another run holds the
    // workers, their files or the engines.
    const run::Launched job =
        ctx.jobs().launch(launched.run, std::move(terms), [&](run::JobId) { launched.run->start(request); });
    launched.job = job.id;
    launched.refusal = job.refusal;
    return launched;
}

QuillamWindows::QuillamWindows(AppContext& ctx, setup::SetupWindows* strategyWindows)
    : ctx_(ctx), strategyWindows_(strategyWindows) {}
QuillamWindows::~QuillamWindows() = default;

void QuillamWindows::showBatchWindow(QWidget* owner) {
    frmQuillam window(ctx_, owner, {}, strategyWindows_);
    if (window.Load()) window.exec();
}

std::optional<ChosenGame> QuillamWindows::showConditionsLookup(QWidget* owner) {
    frmYelto window(ctx_, sims::webAddresses(sims::processEnvironment).conditionsHost, owner);
    window.exec();
    return window.chosen();
}

frmQuillam* QuillamWindows::showCompanionWindow(const std::string& commandLine) {
    companion_ = std::make_unique<frmQuillam>(ctx_, nullptr, commandLine, strategyWindows_);
    if (!companion_->Load()) {
        companion_.reset();
        return nullptr;
    }
    companion_->setAttribute(Qt::WA_QuitOnClose, true);
    companion_->show();
    return companion_.get();
}

}  // namespace zb::quillam
