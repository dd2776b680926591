// The one place that tells the workers about to start which job they play.
//
// A worker reads its run's own copy of the settings when it starts
// (common/run/run_inputs.h): the Quillam job flag makes it play a batch
// item, the index job flag a column of an index stage, neither a share of a
// simulation (worker/worker_main.cpp). Every run that starts workers sets
// the flags here, for its own job, in that copy, before the first worker
// starts; the user's settings are never written for it.
#pragma once

#include <optional>
#include <string>

#include "common/records/settings_record.h"

namespace zb {

enum class WorkerJob { Simulation, QuillamBatch, IndexStage };

// The job a worker reads from these settings.
WorkerJob workerJobOf(const SettingsRecord& settings);

// The flags for `job` set in a copy of the settings (a run's own copy of its
// inputs), the user's settings untouched.
SettingsRecord withWorkerJob(SettingsRecord settings, WorkerJob job);

}  // namespace zb
