// The workers' job, told through the settings; see worker_job.h.
#include "app/run/logic/worker_job.h"

#include "common/records/settings_record.h"

namespace zb {

namespace {
constexpr std::int16_t kSet = -1;  // a set flag of the record
}  // namespace

WorkerJob workerJobOf(const SettingsRecord& settings) {
    if (settings.WorkerQuillamJob != 0) return WorkerJob::QuillamBatch;
    if (settings.WorkerIndexJob != 0) return WorkerJob::IndexStage;
    return WorkerJob::Simulation;
}

SettingsRecord withWorkerJob(SettingsRecord settings, WorkerJob job) {
    settings.WorkerQuillamJob = job == WorkerJob::QuillamBatch ? kSet : 0;
    settings.WorkerIndexJob = job == WorkerJob::IndexStage ? kSet : 0;
    return settings;
}

}  // namespace zb
