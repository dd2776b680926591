// What a run job's progress report says of its rate and time left, and the
// words a window shows for it; the figures are worked by hand.
#include "app/run/logic/job_progress_text.h"

#include <gtest/gtest.h>

namespace zb::run {
namespace job_progress_text_cases {
namespace {

// Checks the two halves of progress reporting apart: a RoundsMeter turns round counts and clock
// readings into a JobProgress, and jobProgressText turns a JobProgress into one line of words. The
// second test fills the struct by hand, so a fault in the meter cannot upset the wording cases.
// Both walk a table with a fresh JobProgress per case and name the case on failure.
TEST(RoundsMeter, TheRateAndTimeLeftAreMeasuredFromTheJobsStart) {
    struct Case {
        const char* name;
        double rounds, toRun, now;  // the meter started at 10 s
        double rate;
        std::optional<double> left;
        double elapsed;
    };
    // First row: 2e6 rounds in 14 - 10 = 4 s is 500,000 a second, so the 6e6 still to run need 12
    // s. Past the target the time left stays at 0 rather than going negative; without a rate it is
    // nullopt, not 0.
    const Case cases[] = {
        {"a quarter in four seconds", 2e6, 8e6, 14, 500'000, 12.0, 4},
        {"all played", 8e6, 8e6, 26, 500'000, 0.0, 16},
        {"an Extend's rounds past its target", 9e6, 8e6, 28, 500'000, 0.0, 18},
        {"no time yet", 2e6, 8e6, 10, 0, std::nullopt, 0},
        {"no rounds yet", 0, 8e6, 14, 0, std::nullopt, 4},
    };
    for (const Case& c : cases) {
        RoundsMeter meter;
        meter.start(10);
        JobProgress progress;
        // The two nullopt cases would still read 99 if fill left this field alone.
        progress.secondsLeft = 99;  // an earlier report's, replaced
        meter.fill(progress, c.rounds, c.toRun, c.now);
        EXPECT_EQ(progress.rounds, c.rounds) << c.name;
        EXPECT_EQ(progress.roundsToRun, c.toRun) << c.name;
        EXPECT_DOUBLE_EQ(progress.roundsPerSecond, c.rate) << c.name;
        EXPECT_EQ(progress.secondsLeft, c.left) << c.name;
        EXPECT_DOUBLE_EQ(progress.secondsElapsed, c.elapsed) << c.name;
    }
}

TEST(JobProgressText, SaysWhatTheJobKnows) {
    struct Case {
        const char* name;
        int done, of;
        double rate;
        std::optional<double> left;
        double elapsed;
        // An empty noun drops the count, even with 2 of 6 done.
        const char* noun;
        const char* text;
        bool stopped = false;
    };
    // 3725.2 s left rounds up to 3726, or 1:02:06; 3661.8 s elapsed drops to 3661, or 1:01:01. An
    // elapsed 0.5 s falls to zero and is left out.
    const Case cases[] = {
        {"everything", 2, 6, 1'250'000.4, 70.0, 35.0, "items",
         "2 of 6 items, 1,250,000 rounds/s, 0:00:35 elapsed, 0:01:10 left"},
        {"a part second rounds up, the time elapsed down", 0, 2, 999.5, 3725.2, 3661.8, "items",
         "0 of 2 items, 1,000 rounds/s, 1:01:01 elapsed, 1:02:06 left"},
        {"no sub-jobs named", 2, 6, 500'000, 12.0, 0, "", "500,000 rounds/s, 0:00:12 left"},
        {"no rate yet", 1, 3, 0, std::nullopt, 0.5, "items", "1 of 3 items"},
        {"time passed, nothing played", 0, 3, 0, std::nullopt, 2.0, "items", "0 of 3 items, 0:00:02 elapsed"},
        {"nothing known", 0, 0, 0, std::nullopt, 0, "items", ""},
        {"stopped: no time left", 2, 6, 1'250'000.4, 70.0, 35.0, "items",
         "2 of 6 items, 1,250,000 rounds/s, 0:00:35 elapsed, stopped", true},
        {"stopped before a rate", 0, 3, 0, std::nullopt, 0, "items", "0 of 3 items, stopped", true},
    };
    for (const Case& c : cases) {
        JobProgress progress;
        progress.subJobsDone = c.done;
        progress.subJobs = c.of;
        progress.roundsPerSecond = c.rate;
        progress.secondsLeft = c.left;
        progress.secondsElapsed = c.elapsed;
        progress.stopped = c.stopped;
        EXPECT_EQ(jobProgressText(progress, c.noun), c.text) << c.name;
    }
}

}  // namespace
}  // namespace job_progress_text_cases
}  // namespace zb::run
