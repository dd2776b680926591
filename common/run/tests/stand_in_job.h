// A job that stands in for a run where a test needs one under way: it runs
// until the test ends it (finish) or a stop reaches it (then it ends as
// Aborted; as Failed when its owner fails it), and is ticked as any job,
// doing nothing. Held by the test and
// by the owner it is adopted by.
#pragma once

#include <memory>

#include "common/run/job_owner.h"
#include "common/run/run_job.h"

namespace zb::test {

class StandInJob final : public run::RunJob {
public:
    void tick() override {}
    void abort() override { finish(run::JobEnd::Aborted); }
    void fail() override { finish(run::JobEnd::Failed); }
    bool ended() const override { return ended_; }
    run::JobEnd endedAs() const override { return end_; }
    void finish(run::JobEnd end = run::JobEnd::Completed) {
        if (ended_) return;
        ended_ = true;
        end_ = end;
    }

private:
    bool ended_ = false;
    run::JobEnd end_ = run::JobEnd::Completed;
};

// A stand-in of `kind` adopted by `owner` (a job of no other: outside any
// tick), and its id.
struct StandIn {
    std::shared_ptr<StandInJob> job;
    run::JobId id = 0;
};
inline StandIn adoptStandIn(run::JobOwner& owner, run::JobKind kind) {
    StandIn standIn{std::make_shared<StandInJob>(), 0};
    standIn.id = owner.adopt(standIn.job,
                             run::JobTerms{.interval = 0.1,
                                           .configuration = {},
                                           .parent = 0,
                                           .kind = kind,
                                           .holds = run::Hold::Nothing,
                                           .title = {}});
    return standIn;
}

}  // namespace zb::test
