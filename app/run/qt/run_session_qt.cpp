// The Qt side of a run session; see run_session_qt.h.
#include "app/run/qt/run_session_qt.h"

#include <QMetaObject>
#include <QObject>

#include "app/context/app_context.h"

namespace zb::run {

SessionContext sessionContext(AppContext& context) {
    return SessionContext{.settings = context.settings,
                          .messages = context.messages,
                          .registry = context.workers,
                          .controller = context.runController,
                          .dataFolder = context.folders.data,
                          .sim = context.CurSimSetup,
                          .seat = context.CurSeatSetup,
                          .results = context.Results,
                          .simRunning = context.run.SimRunning,
                          .runAborted = context.run.RunAborted,
                          .batchRepeatsLeft = context.run.BatchRepeatsLeft,
                          .batchList = context.BatchList,
                          .indexGeneration = context.run.StartGenRunning};
}

std::function<void(std::function<void()>)> postTo(QObject& receiver) {
    QObject* target = &receiver;
    return [target](std::function<void()> job) {
        QMetaObject::invokeMethod(target, std::move(job), Qt::QueuedConnection);
    };
}

}  // namespace zb::run
