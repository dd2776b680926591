// The workers' job as a run's own copy of the settings tells it: each job
// read back from the written copy as the job set, whatever job the record
// held before, and nothing else of the record changed (the set-up name
// padded to its field stays as it was).
#include "app/run/logic/worker_job.h"

#include <gtest/gtest.h>

#include "common/records/settings_record.h"
#include "common/testing/temp_folder.h"

namespace worker_job_cases {
namespace {

using namespace zb;

TEST(WorkerJob, EachJobIsReadBackFromTheWrittenCopyWhateverCameBefore) {
    zb::testing::TempFolder dir;
    const auto file = dir / "copy.dat";
    SettingsRecord user;
    user.CurrentSetupName = "Batch" + std::string(45, ' ');
    user.ThreadsSetting = 4;
    const WorkerJob jobs[] = {WorkerJob::Simulation, WorkerJob::QuillamBatch, WorkerJob::IndexStage};
    for (WorkerJob before : jobs) {
        for (WorkerJob job : jobs) {
            SCOPED_TRACE(std::to_string(static_cast<int>(before)) + " then " +
                         std::to_string(static_cast<int>(job)));
            writeSettingsFile(file, withWorkerJob(withWorkerJob(user, before), job));
            const SettingsRecord read = readSettingsFile(file);
            EXPECT_EQ(workerJobOf(read), job);
            // Nothing but the two flags differs from the record it was made from.
            SettingsRecord flagsCleared = read;
            flagsCleared.WorkerQuillamJob = user.WorkerQuillamJob;
            flagsCleared.WorkerIndexJob = user.WorkerIndexJob;
            EXPECT_TRUE(flagsCleared.toBytes() == user.toBytes());
        }
    }
}

}  // namespace
}  // namespace worker_job_cases
