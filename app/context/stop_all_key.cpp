// The stop-all key; see stop_all_key.h.
#include "app/context/stop_all_key.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "app/context/app_context.h"
#include "common/run/job_owner.h"

namespace zb {

namespace {

// A shortcut of the window goes before the key press its focused control
// would get; it is on only while a job runs.
class StopAllKey final : public QShortcut {
public:
    StopAllKey(QWidget& window, AppContext& ctx) : QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), &window) {
        setContext(Qt::WindowShortcut);
        setEnabled(ctx.jobs().busy());
        listening_ = ctx.jobs().changed().connect([this, &ctx] { setEnabled(ctx.jobs().busy()); });
        connect(this, &QShortcut::activated, this, [&ctx] { ctx.windows.run().abortAllWorkers(); });
    }

private:
    ChangeSignal<>::Listening listening_;
};

}  // namespace

void addStopAllKey(QWidget& window, AppContext& ctx) {
    new StopAllKey(window, ctx);
}

}  // namespace zb
