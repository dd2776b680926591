// The workers' job as the settings file tells it: each job read back from
// the saved file as the job set, whatever job the file held before, the
// set-up name padded to its field, and a settings file that cannot be saved
// refused so that no worker starts on another job.
#include "app/run/logic/worker_job.h"

#include <gtest/gtest.h>

#include "common/records/settings_record.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace worker_job_cases {
namespace {

using namespace zb;

class WorkerJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeSettingsFile(file(), SettingsRecord{});
        settings.useSettingsRecord(readSettingsFile(file()), file());
    }
    std::filesystem::path file() const { return dir / "zuvuzira.dat"; }

    zb::testing::TempFolder dir;
    test::FakePlatform platform;
    MessageService messages{platform};
    SettingsService settings{messages};
};

TEST_F(WorkerJobTest, EachJobIsReadBackFromTheSavedFileWhateverCameBefore) {
    const WorkerJob jobs[] = {WorkerJob::Simulation, WorkerJob::QuillamBatch, WorkerJob::IndexStage};
    for (WorkerJob before : jobs) {
        for (WorkerJob job : jobs) {
            ASSERT_TRUE(tellWorkersTheirJob(settings, before));
            ASSERT_TRUE(tellWorkersTheirJob(settings, job));
            EXPECT_EQ(workerJobOf(readSettingsFile(file())), job)
                << static_cast<int>(before) << " then " << static_cast<int>(job);
        }
    }
}

TEST_F(WorkerJobTest, TheWorkersJobLeavesTheOpenConfigurationsName) {
    settings.update([](SettingsRecord& s) { s.CurrentSetupName = "Batch" + std::string(45, ' '); });
    ASSERT_TRUE(tellWorkersTheirJob(settings, WorkerJob::QuillamBatch));
    EXPECT_EQ(readSettingsFile(file()).CurrentSetupName, "Batch" + std::string(45, ' '));
}

TEST_F(WorkerJobTest, ASettingsFileThatCannotBeSavedIsRefused) {
    settings.useSettingsFile(dir / "missing folder" / "zuvuzira.dat");
    EXPECT_FALSE(tellWorkersTheirJob(settings, WorkerJob::QuillamBatch));
}

}  // namespace
}  // namespace worker_job_cases
