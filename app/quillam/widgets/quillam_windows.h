// The Quillam area's windows as the other areas reach them (QuillamPort):
// the batch window, modal over the main window; the viewer is not part of
// this build yet and says so.
#pragma once

#include <memory>
#include <string>

#include "app/context/window_ports.h"

namespace zb {
class AppContext;
namespace quillam {

class frmQuillam;

class QuillamWindows : public QuillamPort {
public:
    explicit QuillamWindows(AppContext& ctx);
    ~QuillamWindows() override;

    void showQuillamViewer(QWidget* owner, const std::string& simName,
                           const std::string& archiveFileName) override;
    void showBatchWindow(QWidget* owner) override;

    // Companion mode: the batch window is the program's window. Returns it
    // shown, or nothing when its start ended its work ("/CL").
    frmQuillam* showCompanionWindow(const std::string& commandLine);

private:
    AppContext& ctx_;
    std::unique_ptr<frmQuillam> companion_;
};

}  // namespace quillam
}  // namespace zb
