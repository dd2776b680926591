// The one share planner under its two rules, the simulation's (1,000,000-
// round chunks, worker 1's share with its fraction) and the batch's (whole
// 5,000,000-round shares): each case worked by hand from the rules of
// share_planner.h, and the simulation's split hands its workers the same
// shares (the batch's plan is checked against its own table in
// app/quillam/logic/tests/batch_workers_test.cpp).
#include "app/run/logic/share_planner.h"

#include <gtest/gtest.h>

#include <variant>

#include "app/run/logic/worker_master.h"

namespace zb::run {
namespace share_planner_cases {
namespace {

struct Case {
    const char* name;
    double millions;
    int workers;
    bool batch;  // the batch's rule, else the simulation's
    // What comes out.
    int planned;
    double firstShare;
    int share;
};

const Case kCases[] = {
    // The simulation: 1,000,000-round chunks.
    {"simulation: 10 over 3, worker 1 the rest", 10, 3, false, 3, 4, 3},
    {"simulation: 3.5 a share halves to 4, worker 1 the fractional rest", 10.5, 3, false, 3, 2.5, 4},
    {"simulation: shares below 3 halve twice", 2.5, 3, false, 1, 2.5, 2},
    {"simulation: a share of 0 halves like a small one", 1, 6, false, 2, 1, 0},
    {"simulation: worker 1 left nothing is dropped, the share kept", 18, 7, false, 6, 3, 3},
    {"simulation: 50 over 10", 50, 10, false, 10, 5, 5},
    // The batch: whole 5,000,000-round shares.
    {"batch: 100 over 3 (20 shares)", 100, 3, true, 3, 6, 7},
    {"batch: a share of one chunk halves the workers", 50, 10, true, 5, 2, 2},
    {"batch: 10.4 chunks are 10; worker 1 short of one drops a worker", 52, 6, true, 5, 2, 2},
    {"batch: a share of 0 halves once, then workers are dropped", 50, 22, true, 10, 1, 1},
    {"batch: one worker plays every chunk", 50, 1, true, 1, 10, 10},
};

TEST(SharePlanner, BothRulesCutTheRunAsWorkedByHand) {
    for (const Case& c : kCases) {
        const SharePlan plan = planShares(c.millions, c.workers, c.batch ? kBatchShares : kSimulationShares);
        EXPECT_EQ(plan.workers, c.planned) << c.name;
        EXPECT_DOUBLE_EQ(plan.firstShare, c.firstShare) << c.name;
        EXPECT_EQ(plan.share, c.share) << c.name;
        // The shares add up to the run, in the rule's units.
        EXPECT_DOUBLE_EQ(plan.firstShare + (plan.workers - 1) * plan.share, plan.units) << c.name;
    }
}

// The simulation's split hands its workers exactly the planner's shares.
TEST(SharePlanner, TheSimulationsSplitGivesItsWorkersThePlannedShares) {
    for (const Case& c : kCases) {
        if (c.batch) continue;
        const auto split = splitShares(c.millions, c.workers);
        ASSERT_TRUE(std::holds_alternative<WorkerShares>(split)) << c.name;
        const WorkerShares& shares = std::get<WorkerShares>(split);
        EXPECT_EQ(shares.workers, c.planned) << c.name;
        EXPECT_DOUBLE_EQ(shares.firstShare, c.firstShare) << c.name;
        EXPECT_EQ(shares.share, c.share) << c.name;
    }
}

}  // namespace
}  // namespace share_planner_cases
}  // namespace zb::run
