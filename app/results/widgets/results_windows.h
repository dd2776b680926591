// The results area's port: the results window as the other areas open it,
// on a run the launcher has made a job (the window only listens to it) or on
// the results in memory or the archive unpacked. The main program registers one
// in the application context.
#pragma once

#include <QPointer>
#include <functional>
#include <utility>

#include "app/context/window_ports.h"

namespace zb {
class AppContext;
}

namespace zb::results {

class frmsimout;

class ResultsWindows : public ResultsPort {
public:
    // `mainWindow` gives the window a results window stands in front of
    // when it is opened without one.
    ResultsWindows(AppContext& context, std::function<QWidget*()> mainWindow)
        : ctx_(context), mainWindow_(std::move(mainWindow)) {}

    // A results window of its own, maximised; it is discarded when it closes.
    void showResultsWindow(QWidget* setupWindow) override;
    // The same on a run the launcher has made a job of the context's owner:
    // the window listens to the job's session and is given its id, and the
    // job is ticked as the window's refresh asks. The window never makes or
    // starts a run of its own.
    void showRunWindow(QWidget* setupWindow, std::uint64_t job) override;
    bool resultsWindowOpen() override;
    // The window shown last, while it is open.
    tools::ResultsLinkSource* resultsLinkSource() override;
    // The results window shown last (nullptr once it has gone).
    frmsimout* latestWindow() const;

private:
    AppContext& ctx_;
    std::function<QWidget*()> mainWindow_;
    QPointer<frmsimout> latest_;
};

}  // namespace zb::results
