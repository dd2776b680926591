// The job owner on a test clock, without windows: each job ticked at its own
// interval and dropped once ended; a stop reaching sub-jobs before their
// job, Ctrl+A's stop of every job; what a job has to say handed out after
// the step that said it, never inside it; the set-up a running job locks.
#include "common/run/job_owner.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/testing/test_clock.h"

namespace {

using namespace zb;
using namespace zb::run;

// What a job's window hears of its end.
struct EndsHeard : JobListener {
    void jobProgress(const JobProgress&) override {}
    void jobEnded(JobEnd end, const std::string& message) override {
        ends.push_back(end);
        messages.push_back(message);
    }
    std::vector<JobEnd> ends;
    std::vector<std::string> messages;
};

// A job that ends after a number of ticks, or at once when stopped or
// failed, writes what happens to it in a shared log and tells its listener
// (if any) its end.
class LoggedJob : public RunJob {
public:
    LoggedJob(std::string name, std::vector<std::string>& log, int ticksToEnd = 1000)
        : name_(std::move(name)), log_(log), ticksLeft_(ticksToEnd) {}
    void tick() override {
        log_.push_back(name_ + " tick");
        if (onTick) onTick();
        if (--ticksLeft_ <= 0) end(JobEnd::Completed);
    }
    void abort() override {
        log_.push_back(name_ + " abort");
        if (onAbort) onAbort();
        end(JobEnd::Aborted);
    }
    void fail() override {
        log_.push_back(name_ + " fail");
        end(JobEnd::Failed);
    }
    void intervalChanged(double seconds) override {
        log_.push_back(name_ + " every " + std::to_string(seconds));
        if (onInterval) onInterval();
    }
    bool ended() const override { return ended_; }
    JobEnd endedAs() const override { return end_; }
    std::function<void()> onTick;
    std::function<void()> onAbort;
    std::function<void()> onInterval;
    JobListener* listener = nullptr;

private:
    void end(JobEnd how) {
        if (ended_) return;
        ended_ = true;
        end_ = how;
        if (listener) listener->jobEnded(how, {});
    }

    std::string name_;
    std::vector<std::string>& log_;
    int ticksLeft_;
    bool ended_ = false;
    JobEnd end_ = JobEnd::Completed;
};

struct Owned : ::testing::Test {
    zb::testing::TestClock clock{0};  // intervals in eighths of a second add up exactly
    std::vector<std::string> log;     // outlives the owner, which stops its jobs when it goes
    JobOwner owner{&clock};
    int changes = 0;
    ChangeSignal<>::Listening listening = owner.changed().connect([this] { ++changes; });

    std::shared_ptr<LoggedJob> make(const std::string& name, int ticksToEnd = 1000) {
        return std::make_shared<LoggedJob>(name, log, ticksToEnd);
    }
    void advance(double seconds) {
        clock.now += seconds;
        owner.tick();
    }
    static JobTerms playing(double interval, std::string configuration) {
        JobTerms terms;
        terms.interval = interval;
        terms.configuration = std::move(configuration);
        return terms;
    }
    static JobTerms underJob(JobId parent) {
        JobTerms terms;
        terms.parent = parent;
        return terms;
    }
};

TEST_F(Owned, EachJobIsTickedAtItsIntervalUntilItEndsAndThenDropped) {
    auto fast = make("fast", 3);
    auto slow = make("slow");
    const JobId fastId = owner.adopt(fast, {.interval = 0.125, .configuration = "Hi-Lo", .parent = {}, .title = {}});
    const JobId slowId = owner.adopt(slow, {.interval = 1.0, .configuration = {}, .parent = {}, .title = {}});
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(owner.busyWith("Hi-Lo"));
    EXPECT_FALSE(owner.busyWith("Other"));
    EXPECT_DOUBLE_EQ(owner.secondsToNextTick(), 0.125);
    owner.tick();  // nothing is due yet
    EXPECT_TRUE(log.empty());
    for (int i = 0; i < 3; ++i)
        advance(0.125);
    EXPECT_EQ(log, (std::vector<std::string>{"fast tick", "fast tick", "fast tick"}));
    EXPECT_FALSE(owner.running(fastId));
    EXPECT_EQ(owner.job(fastId), nullptr);
    EXPECT_FALSE(owner.busyWith("Hi-Lo")) << "its set-up is free once the job has ended";
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(fast.use_count(), 1) << "the owner dropped the ended job; its window keeps it";
    advance(0.875);
    EXPECT_EQ(log.back(), "slow tick");
    owner.setInterval(slowId, 0.25);
    EXPECT_DOUBLE_EQ(owner.secondsToNextTick(), 0.25);
    EXPECT_TRUE(owner.busy());
}

// A job is told when its window changes how often it is ticked (a run plans
// its workers' shares across ticks); a job that throws there fails as it
// would in a tick, and a job that has ended is told nothing.
TEST_F(Owned, AJobIsToldItsNewIntervalAndFailsWhenItThrowsThere) {
    auto run = make("run");
    const JobId id = owner.adopt(run, playing(2.5, "Hi-Lo"));
    owner.setInterval(id, 10.0);
    EXPECT_EQ(log, (std::vector<std::string>{"run every " + std::to_string(10.0)}));
    EXPECT_DOUBLE_EQ(owner.secondsToNextTick(), 2.5) << "the tick already due stays due";
    run->onInterval = [] { throw std::runtime_error("no room"); };
    owner.setInterval(id, 30.0);
    EXPECT_EQ(log.back(), "run fail");
    EXPECT_FALSE(owner.running(id));
    log.clear();
    owner.setInterval(id, 2.5);
    EXPECT_TRUE(log.empty());
}

TEST_F(Owned, AStopReachesTheSubJobsFirstAndCtrlAStopsEveryJob) {
    const JobId gen = owner.adopt(make("start gen"));
    const JobId sim = owner.adopt(make("pre-sim"), underJob(gen));
    owner.adopt(make("column"), underJob(sim));
    const JobId batch = owner.adopt(make("batch"));
    // A window that holds no job (its id 0) stops nothing when it goes.
    owner.stop(0);
    EXPECT_TRUE(log.empty());
    owner.stop(gen);
    EXPECT_EQ(log, (std::vector<std::string>{"column abort", "pre-sim abort", "start gen abort"}));
    EXPECT_TRUE(owner.running(batch));
    log.clear();
    owner.adopt(make("index"));
    owner.stopAll();
    EXPECT_EQ(log, (std::vector<std::string>{"batch abort", "index abort"}));
    EXPECT_FALSE(owner.busy());
}

TEST_F(Owned, WhatAJobSaysGoesOutAfterItsStepNeverInsideIt) {
    auto job = make("run", 2);
    const JobId id = owner.adopt(job);
    int ticksInside = 0;
    job->onTick = [&] {
        ++ticksInside;
        owner.tick();  // a tick is never re-entered
        owner.afterStep([&] {
            log.push_back("box");
            // The question about a job that has since ended is moot.
            log.push_back(owner.running(id) ? "asked" : "moot");
        });
        log.push_back("tick returns");
    };
    advance(0.125);
    EXPECT_EQ(ticksInside, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"run tick", "tick returns", "box", "asked"}));
    log.clear();
    advance(0.125);
    EXPECT_EQ(log, (std::vector<std::string>{"run tick", "tick returns", "box", "moot"}));
    // Outside a step, it goes out at once.
    owner.afterStep([&] { log.push_back("now"); });
    EXPECT_EQ(log.back(), "now");
}

TEST_F(Owned, AStopAskedFromATickEndsTheJobAtThatStepAndItsSubJobsAreTickedFirst) {
    auto parent = make("parent");
    const JobId parentId = owner.adopt(parent);
    auto child = make("child", 1);
    parent->onTick = [&] {
        if (!owner.running(parentId)) return;
        if (!child) return;
        owner.adopt(std::exchange(child, nullptr));  // a sub-job of the job whose tick started it
    };
    advance(0.125);  // the parent starts its sub-job
    advance(0.125);  // the sub-job is ticked (and ends) before the parent looks
    EXPECT_EQ(log, (std::vector<std::string>{"parent tick", "child tick", "parent tick"}));
    auto grandChild = make("sub-job");
    parent->onTick = [&] { owner.adopt(std::exchange(grandChild, nullptr)); };
    advance(0.125);
    parent->onTick = [&] { owner.stop(parentId); };
    advance(0.125);
    EXPECT_FALSE(owner.running(parentId));
    EXPECT_EQ(log.back(), "parent abort");
    EXPECT_EQ(log[log.size() - 2], "sub-job abort") << "the stop reached the sub-job first";
    EXPECT_LT(owner.secondsToNextTick(), 0) << "no job is left to tick";
}

// Every kind of step tells that it is under way, to its end: what the step
// leaves for after it, and what comes after it, are told it has returned.
TEST_F(Owned, AStepOfEveryKindIsUnderWayUntilItReturns) {
    struct Case {
        const char* step;
        std::function<void(Owned&, LoggedJob&, JobId)> run;
    };
    const std::vector<Case> cases = {
        {"tick", [](Owned& t, LoggedJob&, JobId) { t.advance(0.125); }},
        {"stop", [](Owned& t, LoggedJob&, JobId id) { t.owner.stop(id); }},
        {"Ctrl+A", [](Owned& t, LoggedJob&, JobId) { t.owner.stopAll(); }},
        {"start", [](Owned& t, LoggedJob& job, JobId id) { t.owner.step([&] { job.tick(); }, id); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        auto job = make("job");
        const JobId id = owner.adopt(job);
        std::vector<bool> inside;
        std::vector<bool> after;
        const auto said = [&] {
            inside.push_back(owner.stepping());
            owner.afterStep([&] { after.push_back(owner.stepping()); });
        };
        job->onTick = said;
        job->onAbort = said;
        EXPECT_FALSE(owner.stepping());
        c.run(*this, *job, id);
        EXPECT_EQ(inside, std::vector<bool>{true});
        EXPECT_EQ(after, std::vector<bool>{false});
        EXPECT_FALSE(owner.stepping());
        owner.stopAll();
    }
}

// A job whose tick, start or stop throws is ended by the owner as failed,
// its error told once after the step, and its window told its end (as
// failed) like any other end, once; the owner steps on as before and the
// other jobs are ticked at their intervals.
TEST_F(Owned, AJobThatThrowsEndsAsFailedAndTheOthersGoOn) {
    struct Case {
        const char* step;
        std::function<void(Owned&, LoggedJob&, JobId)> run;
    };
    const std::vector<Case> cases = {
        {"tick", [](Owned& t, LoggedJob&, JobId) { t.advance(0.125); }},
        {"start", [](Owned& t, LoggedJob& job, JobId id) { t.owner.step([&] { job.tick(); }, id); }},
        {"stop", [](Owned& t, LoggedJob&, JobId id) { t.owner.stop(id); }},
    };
    std::vector<std::string> failures;
    owner.setFailureTeller([&](const std::string& error) { failures.push_back(error); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        failures.clear();
        auto other = make("other");
        const JobId otherId = owner.adopt(other, {.interval = 0.25, .configuration = {}, .parent = {}, .title = {}});
        auto job = make("job");
        EndsHeard window;
        job->listener = &window;
        const JobId id = owner.adopt(job);
        auto sub = make("sub");
        EndsHeard subWindow;
        sub->listener = &subWindow;
        owner.adopt(sub, underJob(id));
        std::vector<std::string> said;
        const auto throws = [&] {
            owner.afterStep([&] { said.push_back("said before the error"); });
            throw std::runtime_error("disk full");
        };
        job->onTick = throws;
        int aborts = 0;
        job->onAbort = [&] {
            if (std::string(c.step) == "stop" && aborts++ == 0) throws();
        };
        log.clear();
        c.run(*this, *job, id);
        EXPECT_FALSE(owner.stepping()) << "the step is over";
        EXPECT_FALSE(owner.running(id)) << "the job that threw has ended";
        EXPECT_EQ(owner.job(id), nullptr);
        EXPECT_EQ(said, std::vector<std::string>{"said before the error"}) << "said once";
        EXPECT_EQ(failures, std::vector<std::string>{"disk full"}) << "its error told once";
        EXPECT_TRUE(sub->ended()) << "its sub-job stopped with it";
        EXPECT_EQ(window.ends, std::vector<JobEnd>{JobEnd::Failed}) << "its window heard its end once";
        EXPECT_EQ(window.messages, std::vector<std::string>{""}) << "the error is the owner's to say";
        EXPECT_EQ(subWindow.ends, std::vector<JobEnd>{JobEnd::Aborted});
        EXPECT_EQ(owner.outcome(id), JobEnd::Failed);
        // The other job goes on at its interval; the failed one is ticked no more.
        log.clear();
        advance(0.125);
        advance(0.125);
        EXPECT_EQ(log, std::vector<std::string>{"other tick"});
        EXPECT_TRUE(owner.running(otherId));
        bool toldAfter = false;
        owner.afterStep([&] { toldAfter = true; });
        EXPECT_TRUE(toldAfter) << "a message outside a step goes out at once";
        EXPECT_EQ(failures.size(), 1u);
        owner.stopAll();
        EXPECT_FALSE(owner.busy());
    }
}

// Whether a run is under way and how a job ended are asked of the owner: a
// job of a kind while it runs, and each job's end after it has gone (its
// own word, or Failed when the owner ended it on an error), kept for the
// last jobs that ended.
TEST_F(Owned, TheOwnerSaysWhatRunsAndHowEachJobEnded) {
    const JobTerms simulation{
        .interval = 0.125, .configuration = {}, .parent = std::nullopt, .kind = JobKind::Simulation, .title = {}};
    const JobId simId = owner.adopt(make("sim", 1), simulation);
    const JobId batchId = owner.adopt(make("batch"));
    EXPECT_TRUE(owner.running(JobKind::Simulation));
    EXPECT_TRUE(owner.running(JobKind::Other));
    EXPECT_FALSE(owner.outcome(simId).has_value()) << "no end while it runs";
    advance(0.125);  // the simulation ends by itself
    EXPECT_FALSE(owner.running(JobKind::Simulation));
    EXPECT_TRUE(owner.busy()) << "the batch still runs";
    EXPECT_EQ(owner.outcome(simId), JobEnd::Completed);
    owner.stop(batchId);
    EXPECT_EQ(owner.outcome(batchId), JobEnd::Aborted);
    auto throws = make("throws");
    throws->onTick = [] { throw std::runtime_error("disk full"); };
    const JobId failedId = owner.adopt(throws, simulation);
    advance(0.125);
    EXPECT_FALSE(owner.running(JobKind::Simulation));
    EXPECT_EQ(owner.outcome(failedId), JobEnd::Failed) << "the owner's word, whatever its stop said";
    EXPECT_FALSE(owner.outcome(0).has_value());
    JobId last = 0;
    for (std::size_t i = 0; i < JobOwner::kKeptOutcomes; ++i) {
        last = owner.adopt(make("later"));
        owner.stop(last);
    }
    EXPECT_EQ(owner.outcome(last), JobEnd::Aborted);
    EXPECT_FALSE(owner.outcome(simId).has_value()) << "long gone";
}

// What a step leaves for after it is told once the driver's wake-up for the
// next tick is set: a box it opens holds up no job.
TEST_F(Owned, WhatIsToldAfterAStepFindsTheNextTickAlreadySet) {
    std::vector<double> wakes;
    owner.setWake([&](double seconds) { wakes.push_back(seconds); });
    auto job = make("job");
    owner.adopt(job, {.interval = 0.25, .configuration = {}, .parent = {}, .title = {}});
    std::size_t wakesAtTheTick = 0;
    std::optional<double> setWhenTold;
    job->onTick = [&] {
        wakesAtTheTick = wakes.size();
        owner.afterStep([&] {
            if (wakes.size() > wakesAtTheTick) setWhenTold = wakes.back();
        });
    };
    advance(0.25);
    ASSERT_TRUE(setWhenTold.has_value()) << "told before the next tick was set";
    EXPECT_DOUBLE_EQ(*setWhenTold, 0.25);
}

// A job's end is told to the windows (its set-up's run commands free again)
// as soon as the step that ended it has dropped it, before what the step
// left is told: the box its end opens finds the set-up free. The end may come
// in any step: the job's own tick, a post of its thread, or the tick of
// another job.
TEST_F(Owned, AnEndedJobIsToldGoneBeforeTheBoxItsEndOpens) {
    struct Case {
        const char* how;
        std::function<void(LoggedJob& job, JobId id)> end;
    };
    const std::vector<Case> cases = {
        {"its own tick", [&](LoggedJob&, JobId) { advance(0.25); }},
        {"a post of its thread", [&](LoggedJob&, JobId id) { owner.step([&, id] { owner.stop(id); }); }},
        {"another job's tick", [&](LoggedJob&, JobId id) {
             auto other = make("other");
             other->onTick = [this, id] { owner.stop(id); };
             owner.adopt(other, playing(0.125, {}));
             advance(0.125);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        owner.stopAll();
        auto job = make("run", 1);
        const JobId id = owner.adopt(job, playing(0.25, "Hi-Lo"));
        ASSERT_TRUE(owner.busyWith("Hi-Lo"));
        std::optional<bool> busyWhenToldChanged;
        ChangeSignal<>::Listening watch =
            owner.changed().connect([&] { busyWhenToldChanged = owner.busyWith("Hi-Lo"); });
        std::optional<bool> toldChangedAtTheBox;
        const auto box = [&] { toldChangedAtTheBox = busyWhenToldChanged.has_value() && !*busyWhenToldChanged; };
        job->onTick = [&] { owner.afterStep(box); };
        job->onAbort = [&] { owner.afterStep(box); };
        c.end(*job, id);
        ASSERT_FALSE(owner.running(id));
        ASSERT_TRUE(toldChangedAtTheBox.has_value()) << "no box";
        EXPECT_TRUE(*toldChangedAtTheBox) << "the box opened before the windows heard that the job had gone";
    }
}

// A job its maker ends outside any step stays listed until the next tick:
// that tick is due at once, so that the driver's next wake-up drops it and
// tells the windows, even with no other job left to tick.
TEST_F(Owned, AJobEndedOutsideAStepIsDroppedAtTheDriversNextWakeUp) {
    std::vector<double> wakes;
    owner.setWake([&](double seconds) { wakes.push_back(seconds); });
    struct EndsAtOnce : RunJob {
        void tick() override {}
        void abort() override { over = true; }
        void fail() override { over = true; }
        bool ended() const override { return over; }
        JobEnd endedAs() const override { return JobEnd::Completed; }
        bool over = false;
    };
    auto job = std::make_shared<EndsAtOnce>();
    const JobId id = owner.adopt(job, playing(1.0, "Hi-Lo"));
    const int before = changes;
    job->over = true;  // its maker ends it: no step of the owner
    owner.setInterval(id, 1.0);
    ASSERT_FALSE(wakes.empty());
    EXPECT_DOUBLE_EQ(wakes.back(), 0.0) << "no wake-up set for the ended job";
    owner.tick();  // the driver's wake-up, at once
    EXPECT_EQ(changes, before + 1);
    EXPECT_FALSE(owner.busyWith("Hi-Lo"));
    EXPECT_LT(owner.secondsToNextTick(), 0) << "nothing left to tick";
}

// A job names what it holds, and the owner refuses, before it adopts or
// starts anything, a job that would take what a job outside its own line
// holds: a batch while a simulation plays on the workers is refused with a
// word naming both, and the simulation goes on untouched; a run the
// simulation's own sequence starts takes what its sequence holds; a job that
// holds nothing is never refused; once the holder has ended, the same job
// starts.
TEST_F(Owned, ASecondHolderIsRefusedWithAWordBeforeItStarts) {
    const auto terms = [](const char* title, Hold holds, std::optional<JobId> parent = std::nullopt) {
        JobTerms t;
        t.holds = holds;
        t.title = title;
        t.parent = parent;
        return t;
    };
    auto simulation = make("simulation");
    const Launched sim =
        owner.launch(simulation, terms("the simulation of \"a one\"", kRunHolds), [&](JobId id) {
            log.push_back("simulation start " + std::to_string(id));
        });
    ASSERT_TRUE(sim);
    struct Case {
        const char* name;
        JobTerms terms;
        std::string refusal;  // empty: started
    };
    const std::vector<Case> cases = {
        {"a batch on the workers", terms("the batch of \"a six\"", Hold::Workers | Hold::RunFiles),
         "The batch of \"a six\" was not started: the simulation of \"a one\" is running. Start it again "
         "once that has ended."},
        {"a run in this process", terms("the simulation of \"b\"", Hold::Engines),
         "The simulation of \"b\" was not started: the simulation of \"a one\" is running. Start it "
         "again once that has ended."},
        {"a job with no title", terms("", Hold::RunFiles),
         "Nothing was started: the simulation of \"a one\" is running."},
        {"a sub-job of the holder", terms("its step", kRunHolds, sim.id), ""},
        {"a job that holds nothing", terms("a report", Hold::Nothing), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto second = make(c.name);
        bool started = false;
        EXPECT_EQ(owner.refusal(c.terms), c.refusal);
        const Launched launched = owner.launch(second, c.terms, [&](JobId) { started = true; });
        EXPECT_EQ(launched.refusal, c.refusal);
        EXPECT_EQ(static_cast<bool>(launched), c.refusal.empty());
        EXPECT_EQ(started, c.refusal.empty()) << "a refused job is not started";
        if (!launched) {
            EXPECT_EQ(second.use_count(), 1) << "nor adopted";
        }
        owner.stop(launched.id);
        EXPECT_TRUE(owner.running(sim.id)) << "the holder goes on untouched";
    }
    // Once the holder has ended, a batch starts.
    owner.stop(sim.id);
    owner.tick();
    EXPECT_TRUE(owner.launch(make("batch"), terms("the batch of \"a six\"", kRunHolds), {}));
}

}  // namespace
