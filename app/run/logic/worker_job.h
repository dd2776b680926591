// The one place that tells the workers about to start which job they play.
//
// A worker reads the settings file when it starts: the Quillam job flag
// makes it play a batch item, the index job flag a column of an index stage,
// neither a share of a simulation (worker/worker_main.cpp). Every run that
// starts workers sets the flags here, for its own job, and saves them before
// the first worker starts.
#pragma once

#include <optional>
#include <string>

#include "common/records/settings_record.h"

namespace zb {

class SettingsService;

enum class WorkerJob { Simulation, QuillamBatch, IndexStage };

// The job a worker reads from these settings.
WorkerJob workerJobOf(const SettingsRecord& settings);

// Sets the flags for `job` and saves the settings. False when they could not
// be saved: the workers would then read another job, and none may be started.
bool tellWorkersTheirJob(SettingsService& settings, WorkerJob job);
// The same flags set in a copy of the settings (a run's own copy of its
// inputs), the user's settings untouched.
SettingsRecord withWorkerJob(SettingsRecord settings, WorkerJob job);

}  // namespace zb
