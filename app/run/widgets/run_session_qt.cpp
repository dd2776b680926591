// The Qt side of a run session; see run_session_qt.h.
#include "app/run/widgets/run_session_qt.h"

#include <QMetaObject>
#include <QObject>

#include "app/context/app_context.h"

namespace zb::run {

// The values fill SessionContext by position, so this list has to follow the order of its members.
SessionContext sessionContext(AppContext& context) {
    return SessionContext{context.settings,       context.messages,
                          context.workers,        context.runController,
                          context.folders.data,   context.CurSimSetup,
                          context.CurSeatSetup,   context.Results,
                          context.run.SimRunning, context.run.BatchRepeatsLeft,
                          context.BatchList,      context.run.StartGenRunning};
}

std::function<void(std::function<void()>)> postTo(QObject& receiver) {
    // The returned function holds only this bare pointer and does not keep the receiver alive. The
    // queued connection runs the job later, in the receiver's event loop, even for a call from its
    // own thread.
    QObject* target = &receiver;
    return [target](std::function<void()> job) {
        QMetaObject::invokeMethod(target, std::move(job), Qt::QueuedConnection);
    };
}

}  // namespace zb::run
