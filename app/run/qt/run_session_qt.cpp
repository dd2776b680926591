// The Qt side of a run session; see run_session_qt.h.
#include "app/run/qt/run_session_qt.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "app/context/app_context.h"
#include "common/records/byte_io.h"

namespace zb::run {

// Ties run sessions to the application context and launches sessions and index steps as jobs of
// the context's owner. A session is made from the context's parts, with those of one run put over
// them, and is given its post before it is returned. Both launches keep one order: the owner takes
// the job without a start, the window is shown by the job's id, and then the start runs as a step
// under that id.
SessionContext sessionContext(AppContext& context) {
    return SessionContext{.settings = context.settings,
                          .messages = context.messages,
                          .registry = context.workers,
                          .controller = context.runController,
                          .dataFolder = context.folders.data,
                          .setup = SetupPair{context.CurSimSetup, context.CurSeatSetup},
                          .setupName = trimRight(context.settings.Settings.CurrentSetupName),
                          .publish = [&context](const ResultsBlock& results) { context.Results = results; },
                          .place = {}};
}

// The returned function keeps a plain pointer to the owner, so the owner must outlive every call
// still queued. The post may be made from another thread, because the queued lambda runs in the
// thread of the application object.
std::function<void(std::function<void()>)> postToJobs(AppContext& context) {
    JobOwner* owner = &context.jobs();
    return [owner](std::function<void()> job) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [owner, job = std::move(job)] { owner->step(job); },
            Qt::QueuedConnection);
    };
}

std::shared_ptr<RunSession> makeSession(AppContext& context, std::optional<ResultsBlock> base,
                                        bool indexGeneration, RunPlace place) {
    return makeSession(context, trimRight(context.settings.Settings.CurrentSetupName),
                       SetupPair{context.CurSimSetup, context.CurSeatSetup}, std::move(base), indexGeneration,
                       std::move(place));
}

// The parts are first filled from the open configuration, then the name and the pair given here
// replace the ones taken from it. The shorter overload ends here too, passing the trimmed open
// name and a pair built from the set-up in memory.
std::shared_ptr<RunSession> makeSession(AppContext& context, std::string name, SetupPair pair,
                                        std::optional<ResultsBlock> base, bool indexGeneration,
                                        RunPlace place) {
    SessionContext parts = sessionContext(context);
    parts.setupName = std::move(name);
    parts.setup = std::move(pair);
    parts.indexGeneration = indexGeneration;
    parts.place = std::move(place);
    auto session = std::make_shared<RunSession>(parts, std::move(base));
    session->setPost(postToJobs(context));
    return session;
}

JobTerms simulationTerms(AppContext& context, double interval) {
    return simulationTerms(context, trimRight(context.settings.Settings.CurrentSetupName), interval);
}

JobTerms simulationTerms(AppContext&, const std::string& name, double interval) {
    JobTerms terms;
    terms.interval = interval;
    terms.configuration = name;
    terms.kind = JobKind::Simulation;
    terms.holds = kRunHolds;
    terms.title = "the simulation of \"" + name + "\"";
    return terms;
}

// The results port is asked before the owner, so that a build without the window takes on no job
// that would never be started.
JobId launchSession(AppContext& context, QWidget* setupWindow, const std::shared_ptr<RunSession>& session) {
    if (!session) return 0;
    ResultsPort& results = context.windows.results();
    if (!results.inThisBuild()) {
        context.ShowMessage(notInThisBuildMessage("The results window"));
        return 0;
    }
    // No start yet: the run's window is to listen first.
    const Launched launched =
        context.jobs().launch(session, simulationTerms(context, session->configuration()), nullptr);
    if (!launched) {
        context.ShowMessage(launched.refusal);
        return 0;
    }
    results.showRunWindow(setupWindow, launched.id);
    context.jobs().step([&] { session->start(); }, launched.id);
    return launched.id;
}

// The index port is called in every case. It gets id 0 when no job was made or the owner refused
// it, and the real id otherwise.
JobId launchIndexStep(AppContext& context, QWidget* owner, bool inProcess, MadeJob made) {
    IndexPort& port = context.windows.index();
    JobId id = 0;
    if (made.job) {
        // No start yet: the step's window is to listen first.
        const Launched launched = context.jobs().launch(made.job, std::move(made.terms), nullptr);
        if (!launched)
            context.ShowMessage(launched.refusal);
        else
            id = launched.id;
    }
    port.showIndexWindow(owner, inProcess, id);
    // The job and its terms went to the owner above, while the start was kept back in `made` for
    // this step.
    if (id != 0 && made.start) context.jobs().step(made.start, id);
    return id;
}

}  // namespace zb::run
