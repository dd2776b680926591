// The Qt side of a run session (app/run/logic/run_session.h): the parts of
// the application context a session reaches, and the post that hands the
// run thread's news to a window's event loop. Every window that plays runs
// makes its session from these two.
#pragma once

#include <functional>

#include "app/run/logic/run_session.h"

class QObject;

namespace zb {
class AppContext;
}

namespace zb::run {

// The context's settings, messages, workers, run controller, data folder,
// set-up in memory, results and shared run state; they outlive the session.
SessionContext sessionContext(AppContext& context);

// Runs each job on `receiver`'s thread from its event loop, in the order
// posted; jobs still queued when the receiver is destroyed are dropped. The
// receiver must outlive the run thread that posts: a window that owns its
// session does (the session waits for its thread when it goes).
std::function<void(std::function<void()>)> postTo(QObject& receiver);

}  // namespace zb::run
