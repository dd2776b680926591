// The results area's port; see results_windows.h.
#include "app/results/widgets/results_windows.h"

#include "app/context/app_context.h"
#include "app/results/widgets/frmsimout.h"
#include "app/run/logic/run_session.h"

namespace zb::results {

void ResultsWindows::showResultsWindow(QWidget* setupWindow) {
    // The given window wins; otherwise mainWindow_ is asked on each call, and an empty function
    // leaves the owner null.
    QWidget* owner = setupWindow ? setupWindow : (mainWindow_ ? mainWindow_() : nullptr);
    auto* window = new frmsimout(ctx_, owner);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    latest_ = window;
    window->showMaximized();
}

void ResultsWindows::showRunWindow(QWidget* setupWindow, std::uint64_t job) {
    auto session = std::dynamic_pointer_cast<run::RunSession>(ctx_.jobs().shared(job));
    // A null job, or one that is no RunSession, casts to null: no window opens and latest_ still
    // names the earlier one.
    if (!session) return;
    QWidget* owner = setupWindow ? setupWindow : (mainWindow_ ? mainWindow_() : nullptr);
    // The window listens to the run before the launcher starts it.
    auto* window = new frmsimout(ctx_, owner, session);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->followJob(job);
    ctx_.jobs().setInterval(job, window->runTickSeconds());
    latest_ = window;
    window->showMaximized();
}

frmsimout* ResultsWindows::latestWindow() const {
    return latest_.data();
}

bool ResultsWindows::resultsWindowOpen() {
    // latest_ is a QPointer, null once its window is destroyed; a window merely hidden still
    // exists, so visibility is tested too.
    return latest_ && latest_->isVisible();
}

tools::ResultsLinkSource* ResultsWindows::resultsLinkSource() {
    // This asks the window's own ResultsWindowOpen(), not isVisible() as resultsWindowOpen() does.
    if (!latest_ || !latest_->ResultsWindowOpen()) return nullptr;
    return latest_.data();
}

}  // namespace zb::results
