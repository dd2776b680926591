// The run area's commands that start runs and edit what a run sweeps over,
// as the set-up window and the archive reach them through the context:
// Simulate (cmdsim_click, with the results window taking over the run it
// starts), Extend of an archived run, the multi-sim rules dialog, the batch
// dialog and the multi-sim statistics window.
//
// The main program makes one launcher, gives it the set-up window's pages as
// the commands see them (LaunchPages) and lets it wire the context.
#pragma once

#include <string>

#include "app/run/logic/launch.h"
#include "common/grid/grid_description.h"

class QWidget;

namespace zb {

class AppContext;

namespace run {

class RunLauncher {
public:
    RunLauncher(AppContext& context, LaunchPages& pages);
    ~RunLauncher();
    RunLauncher(const RunLauncher&) = delete;
    RunLauncher& operator=(const RunLauncher&) = delete;

    // Sets the context's launchRun, extendArchivedRun, showMultiSimRules,
    // showBatchDialog and showMultiSimStats to this launcher's commands;
    // the destructor clears them.
    void wireContext();

    // The Simulate command for the configuration the set-up window shows.
    // False when no run was started (the user has been told why).
    bool launch(QWidget* setupWindow, bool extendMode = false, double roundsAlreadyDone = 0);
    // Extend: archived run `archiveKey` takes the place of the open
    // configuration's set-up and is launched with its rounds counted.
    void extend(QWidget* setupWindow, const std::string& archiveKey);
    void showMultiSimRules(QWidget* owner);
    void showBatchDialog(QWidget* owner);
    void showMultiSimStats(QWidget* owner, const grid::GridDescription& stats);

private:
    AppContext& ctx_;
    LaunchPages& pages_;
    bool wired_ = false;
};

}  // namespace run
}  // namespace zb
