// The results area's port; see results_windows.h.
#include "app/results/widgets/results_windows.h"

#include "app/results/widgets/frmsimout.h"
#include "app/run/qt/run_session_qt.h"

namespace zb::results {

void ResultsWindows::showResultsWindow(QWidget* setupWindow) {
    QWidget* owner = setupWindow ? setupWindow : (mainWindow_ ? mainWindow_() : nullptr);
    auto* window = new frmsimout(ctx_, owner);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    latest_ = window;
    window->showMaximized();
}

std::uint64_t ResultsWindows::showRunWindow(QWidget* setupWindow, std::shared_ptr<run::RunSession> session) {
    if (!session) return 0;
    QWidget* owner = setupWindow ? setupWindow : (mainWindow_ ? mainWindow_() : nullptr);
    // The window listens to the run from the start; the run is started here,
    // as a job of the owner, and the window is given its id.
    QPointer<frmsimout> window = new frmsimout(ctx_, owner, session);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    latest_ = window;
    window->showMaximized();
    const run::JobId job = run::startSession(ctx_, session, window->runTickSeconds());
    if (window) window->followJob(job);
    return job;
}

frmsimout* ResultsWindows::latestWindow() const {
    return latest_.data();
}

bool ResultsWindows::resultsWindowOpen() {
    return latest_ && latest_->isVisible();
}

tools::ResultsLinkSource* ResultsWindows::resultsLinkSource() {
    if (!latest_ || !latest_->ResultsWindowOpen()) return nullptr;
    return latest_.data();
}

}  // namespace zb::results
