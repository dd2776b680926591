// The shared run flags as a job's window keeps them: under way from the
// window's start to the job's end, and the user's stop kept for the
// sequence the run belongs to.
#include "app/run/logic/run_flags.h"

#include <gtest/gtest.h>

namespace zb::run {
namespace {

// A job that ends when it is aborted, as an index generation does.
struct StoppableJob : RunJob {
    void tick() override {}
    void abort() override {
        ++aborts;
        done = true;
    }
    bool ended() const override { return done; }
    int aborts = 0;
    bool done = false;
};

TEST(JobRunFlags, FollowTheWindowsRunAndKeepTheStop) {
    struct Case {
        const char* name;
        bool failedIsStop;
        JobEnd end;
        bool stoppedAfter;  // RunAborted once the job has ended
    };
    const Case cases[] = {
        {"completed", false, JobEnd::Completed, false},
        {"aborted", false, JobEnd::Aborted, true},
        {"failed in a window where a failure is not a stop", false, JobEnd::Failed, false},
        {"failed in a window where a failure stops the sequence", true, JobEnd::Failed, true},
    };
    for (const Case& c : cases) {
        RunState state;
        state.RunAborted = true;  // the stop of an earlier run
        JobRunFlags flags(state, c.failedIsStop);
        EXPECT_FALSE(flags.running()) << c.name;
        flags.begin();
        EXPECT_TRUE(flags.running()) << c.name;
        EXPECT_FALSE(state.RunAborted) << c.name << ": an earlier stop does not count against this run";
        flags.ended(c.end);
        EXPECT_FALSE(flags.running()) << c.name;
        EXPECT_EQ(state.RunAborted, c.stoppedAfter) << c.name;
    }
}

TEST(JobRunFlags, TheUsersStopAbortsAPlayingJobOrEndsTheRunWithoutOne) {
    RunState state;
    JobRunFlags flags(state, false);
    flags.begin();
    JobOwner owner;
    auto job = std::make_shared<StoppableJob>();
    const JobId id = owner.adopt(job);
    flags.stop(owner, id);
    EXPECT_EQ(job->aborts, 1) << "the stop is asked of the job owner, which stops the job";
    EXPECT_TRUE(state.RunAborted);
    EXPECT_TRUE(flags.running()) << "the run is under way until the job tells its end";
    flags.ended(JobEnd::Aborted);
    EXPECT_FALSE(flags.running());
    // A job that has ended is not aborted again; without a job the stop ends the run here.
    flags.begin();
    flags.stop(owner, id);
    EXPECT_EQ(job->aborts, 1);
    EXPECT_FALSE(flags.running());
    flags.begin();
    flags.stop(owner, 0);
    EXPECT_TRUE(state.RunAborted);
    EXPECT_FALSE(flags.running());
    // A run given up before its job started tells no stop.
    flags.begin();
    flags.endedWithoutJob();
    EXPECT_FALSE(flags.running());
    EXPECT_FALSE(state.RunAborted);
}

TEST(RunFlags, TheLaunchersCallsChangeTheSharedFlags) {
    RunState state;
    simulationLaunched(state);
    EXPECT_TRUE(state.SimRunning);
    simulationGivenUp(state);
    EXPECT_FALSE(state.SimRunning);
    userStopped(state);
    EXPECT_TRUE(state.RunAborted);
    forgetLastStop(state);
    EXPECT_FALSE(state.RunAborted);
}

}  // namespace
}  // namespace zb::run
