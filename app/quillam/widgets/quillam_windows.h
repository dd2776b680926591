// The Quillam area's windows as the other areas reach them (QuillamPort):
// the batch window, modal over the main window, and the batch viewer, opened
// modally on an archived batch (the archive browser, the batch window) or on
// the simulation in memory (the results window's "ZbQm").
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

    // Unpacks the batch's "temp.SZZ" from the archive the file name gives
    // into the data folder (a failure is told and nothing opens), takes the
    // batch's notes, kind and Extend flag from its index record, and shows
    // the viewer.
    void showQuillamViewer(QWidget* owner, const std::string& simName,
                           const std::string& archiveFileName) override;
    void showViewerFromResults(QWidget* owner, const std::string& runName) override;
    void showBatchWindow(QWidget* owner) override;
    // The casino-conditions lookup on the service the environment names
    // (ZB_CONDITIONS_SERVICE).
    std::optional<ChosenGame> showConditionsLookup(QWidget* owner) override;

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
