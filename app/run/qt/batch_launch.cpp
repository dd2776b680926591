// The launcher's door for the batch window's batch; see batch_launch.h.
#include "app/run/qt/batch_launch.h"

#include <fstream>
#include <optional>

#include "app/context/app_context.h"
#include "app/quillam/logic/batch_workers.h"

namespace zb::run {

namespace {

std::optional<quillam::batch::CpuTimes> readCpuTimes() {
    std::ifstream stat("/proc/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    return quillam::batch::parseProcStat(line);
}

JobTerms batchTerms(const std::string& setupName) {
    JobTerms terms;  // ticked at the usual interval; its set-up's run commands locked
    terms.configuration = setupName;
    terms.holds = kRunHolds;
    terms.title = "the batch of \"" + setupName + "\"";
    return terms;
}

}  // namespace

std::string batchRefusal(AppContext& ctx, const std::string& setupName) {
    return ctx.jobs().refusal(batchTerms(setupName));
}

LaunchedBatch launchBatch(AppContext& ctx, const quillam::batch::BatchRequest& request, JobListener& listener,
                          RunClock& clock) {
    LaunchedBatch launched;
    if (!ctx.runController) {
        launched.refusal = "No batch can be played in this build.";
        return launched;
    }
    launched.run =
        std::make_shared<quillam::batch::BatchRun>(*ctx.runController, ctx.settings, ctx.folders.data, clock);
    launched.run->setListener(&listener);
    launched.run->setCpuTimes([] { return readCpuTimes(); });
    // Refused, before anything is touched, while another run holds the
    // workers, their files or the engines.
    const Launched job = ctx.jobs().launch(launched.run, batchTerms(request.setupName),
                                           [&](JobId) { launched.run->start(request); });
    launched.job = job.id;
    launched.refusal = job.refusal;
    return launched;
}

}  // namespace zb::run
