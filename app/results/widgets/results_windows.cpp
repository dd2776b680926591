// The results area's port; see results_windows.h.
#include "app/results/widgets/results_windows.h"

#include "app/results/widgets/frmsimout.h"

namespace zb::results {

void ResultsWindows::showResultsWindow(QWidget* setupWindow) {
    QWidget* owner = setupWindow ? setupWindow : (mainWindow_ ? mainWindow_() : nullptr);
    auto* window = new frmsimout(ctx_, owner);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    latest_ = window;
    window->showMaximized();
}

std::uint64_t ResultsWindows::showRunWindow(QWidget* setupWindow, std::shared_ptr<run::RunSession> session) {
    QWidget* owner = setupWindow ? setupWindow : (mainWindow_ ? mainWindow_() : nullptr);
    auto* window = new frmsimout(ctx_, owner, std::move(session));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    latest_ = window;
    window->showMaximized();
    return window->playRun();
}

bool ResultsWindows::resultsWindowOpen() {
    return latest_ && latest_->isVisible();
}

tools::ResultsLinkSource* ResultsWindows::resultsLinkSource() {
    if (!latest_ || !latest_->ResultsWindowOpen()) return nullptr;
    return latest_.data();
}

}  // namespace zb::results
