// The Quillam area's windows as the other areas reach them (QuillamPort):
// the batch window, modal over the main window; the viewer is not part of
// this build yet and says so.
#pragma once

#include <memory>
#include <string>

#include "app/context/window_ports.h"

namespace zb {
class AppContext;
namespace setup {
class SetupWindows;
}
namespace quillam {

class frmQuillam;

class QuillamWindows : public QuillamPort {
public:
    // `strategyWindows`: the strategy chooser and editors the batch window
    // opens, as the set-up pages open them (none: they say so).
    explicit QuillamWindows(AppContext& ctx, setup::SetupWindows* strategyWindows = nullptr);
    void setStrategyWindows(setup::SetupWindows* windows) { strategyWindows_ = windows; }
    ~QuillamWindows() override;

    void showQuillamViewer(QWidget* owner, const std::string& simName,
                           const std::string& archiveFileName) override;
    void showBatchWindow(QWidget* owner) override;

    // Companion mode: the batch window is the program's window. Returns it
    // shown, or nothing when its start ended its work ("/CL").
    frmQuillam* showCompanionWindow(const std::string& commandLine);

private:
    AppContext& ctx_;
    setup::SetupWindows* strategyWindows_ = nullptr;
    std::unique_ptr<frmQuillam> companion_;
};

}  // namespace quillam
}  // namespace zb
