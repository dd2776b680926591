// The Qt side of a run session; see run_session_qt.h.
#include "app/run/qt/run_session_qt.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "app/context/app_context.h"
#include "common/records/byte_io.h"

namespace zb::run {

SessionContext sessionContext(AppContext& context) {
    return SessionContext{.settings = context.settings,
                          .messages = context.messages,
                          .registry = context.workers,
                          .controller = context.runController,
                          .dataFolder = context.folders.data,
                          .setup = SetupPair{context.CurSimSetup, context.CurSeatSetup},
                          .setupName = trimRight(context.settings.Settings.CurrentSetupName),
                          .publish = [&context](const ResultsBlock& results) { context.Results = results; },
                          .batch = {},
                          .batchList = context.BatchList};
}

std::function<void(std::function<void()>)> postToJobs(AppContext& context) {
    JobOwner* owner = &context.jobs();
    return [owner](std::function<void()> job) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [owner, job = std::move(job)] { owner->step(job); },
            Qt::QueuedConnection);
    };
}

std::shared_ptr<RunSession> makeSession(AppContext& context, std::optional<ResultsBlock> base,
                                        bool indexGeneration, BatchPasses batch) {
    SessionContext parts = sessionContext(context);
    parts.indexGeneration = indexGeneration;
    parts.batch = std::move(batch);
    auto session = std::make_shared<RunSession>(parts, std::move(base));
    session->setPost(postToJobs(context));
    return session;
}

JobId startSession(AppContext& context, const std::shared_ptr<RunSession>& session, double interval) {
    JobOwner& owner = context.jobs();
    const JobId id =
        owner.adopt(session, JobTerms{.interval = interval,
                                      .configuration = trimRight(context.settings.Settings.CurrentSetupName),
                                      .parent = std::nullopt,
                                      .kind = JobKind::Simulation});
    owner.step([&] { session->start(); });
    return id;
}

}  // namespace zb::run
