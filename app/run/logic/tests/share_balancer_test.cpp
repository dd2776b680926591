// The sharing of a run's chunks among workers, against fake workers on a
// fake clock: each plays its chunks at its own pace, takes the master's
// targets at its yields and answers them as the worker program does.
#include "app/run/logic/share_balancer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using zb::protocol::ChunkStarted;
using zb::protocol::Message;
using zb::protocol::TargetHeld;
using zb::run::ShareBalancer;

// A worker as the master sees it: chunks at `pace` per second; it takes
// the targets in its inbox whenever it is not held (a stall), answers each
// at once and stops before the first chunk above its target.
struct FakeWorker {
    double pace = 10;
    std::int64_t target = 0;
    std::int64_t started = 0;
    std::int64_t finished = 0;
    double chunkLeft = 0;  // seconds of the chunk in play
    bool playing = false;
    bool ended = false;
    double endedAt = 0;
    std::optional<double> diesAt;
    std::optional<std::pair<double, double>> stall;  // from, to
    std::deque<std::int64_t> inbox;
    std::vector<Message> outbox;

    bool held(double now) const { return stall && now >= stall->first && now < stall->second; }
    void takeMessages() {
        for (std::int64_t t : inbox) {
            target = t;
            outbox.push_back(TargetHeld{static_cast<std::int32_t>(std::max(t, started))});
        }
        inbox.clear();
    }
    void step(double now, double dt) {
        if (ended || held(now)) return;
        if (diesAt && now >= *diesAt) {
            ended = true;
            endedAt = now;
            return;
        }
        takeMessages();
        double time = dt;
        while (time > 0 && !ended) {
            if (!playing) {
                if (started + 1 > target) {
                    ended = true;
                    endedAt = now;
                    return;
                }
                ++started;
                outbox.push_back(ChunkStarted{static_cast<std::int32_t>(started)});
                playing = true;
                chunkLeft = 1.0 / pace;
            }
            const double used = std::min(time, chunkLeft);
            chunkLeft -= used;
            time -= used;
            if (chunkLeft <= 1e-12) {
                playing = false;
                ++finished;
                takeMessages();  // the yield after every chunk
            }
        }
    }
};

struct Outcome {
    std::int64_t played = 0;
    double firstEnd = 1e9;
    double lastEnd = 0;
    std::vector<std::int64_t> finished;
};

// The master's ticks made longer during a run: from `at` on (the tick then
// due still comes on time) they come `tick` seconds apart, and the balancer
// is told so at `at`.
struct Lengthened {
    double at = 0;
    double tick = 0;
};

// One tick of the master comes late, the balancer told nothing: the tick
// due at `at` or after comes `by` seconds later, the next ones as before.
struct Late {
    double at = 0;
    double by = 0;
};

// Runs the fake workers from their shares to their ends, the master ticking
// every `tick` seconds; workers start `spacing` seconds apart. As the master
// does, a tick that finds chunks left over starts a worker for them (at the
// first worker's pace).
Outcome play(std::vector<FakeWorker> workers, std::int32_t share, double tick, double spacing = 0.1,
             std::optional<Lengthened> lengthened = std::nullopt, std::optional<Late> late = std::nullopt) {
    std::vector<std::int32_t> shares(workers.size(), share);
    ShareBalancer balancer(shares);
    const auto allEnded = [&] {
        return std::all_of(workers.begin(), workers.end(), [](const FakeWorker& w) { return w.ended; });
    };
    const double dt = 0.002;
    double now = 0;
    double nextTick = tick;
    std::vector<bool> startedYet(workers.size(), false);
    for (int steps = 0; steps < 10'000'000; ++steps) {
        for (std::size_t i = 0; i < workers.size(); ++i) {
            if (!startedYet[i] && now >= spacing * static_cast<double>(i)) {
                startedYet[i] = true;
                workers[i].target = share;
                balancer.started(static_cast<int>(i) + 1, now);
            }
            if (startedYet[i]) workers[i].step(now, dt);
        }
        now += dt;
        if (lengthened && now >= lengthened->at) {
            tick = lengthened->tick;
            balancer.expectTicksOf(tick);
            lengthened.reset();
        }
        if (late && nextTick >= late->at) {
            nextTick += late->by;
            late.reset();
        }
        if (now >= nextTick) {
            nextTick += tick;
            for (std::size_t i = 0; i < workers.size(); ++i) {
                const int number = static_cast<int>(i) + 1;
                for (const Message& m : workers[i].outbox)
                    balancer.heard(number, m);
                workers[i].outbox.clear();
                if (workers[i].ended) balancer.ended(number, workers[i].finished);
            }
            for (const auto& [number, target] : balancer.targets(now)) {
                EXPECT_GT(target, 0);
                EXPECT_GE(target, balancer.chunksStarted(number))
                    << "a target below the chunks worker " << number << " has started";
                workers[static_cast<std::size_t>(number - 1)].inbox.push_back(target);
            }
            EXPECT_LE(balancer.mostChunksToPlay(), balancer.runChunks());
            if (const std::int64_t left = balancer.chunksLeftOver(); left > 0 && allEnded()) {
                FakeWorker added;
                added.pace = workers.front().pace;
                added.target = left;
                workers.push_back(added);
                startedYet.push_back(true);
                const int number = balancer.addWorker(static_cast<std::int32_t>(left));
                EXPECT_EQ(number, static_cast<int>(workers.size()));
                balancer.started(number, now);
            }
            // Over once a tick has found every worker ended, and none added.
            if (allEnded() && workers.size() == static_cast<std::size_t>(balancer.workers()) &&
                std::none_of(workers.begin(), workers.end(),
                             [&, n = 0](const FakeWorker&) mutable { return balancer.running(++n); }))
                break;
        }
    }
    Outcome out;
    for (const FakeWorker& w : workers) {
        EXPECT_TRUE(w.ended);
        out.played += w.finished;
        out.finished.push_back(w.finished);
        if (!w.diesAt) {
            out.firstEnd = std::min(out.firstEnd, w.endedAt);
            out.lastEnd = std::max(out.lastEnd, w.endedAt);
        }
    }
    return out;
}

std::vector<FakeWorker> workersAt(std::vector<double> paces) {
    std::vector<FakeWorker> workers;
    for (double pace : paces) {
        FakeWorker w;
        w.pace = pace;
        workers.push_back(w);
    }
    return workers;
}

struct PaceCase {
    const char* name;
    std::vector<double> paces;  // chunks per second
    double tick;                // seconds between ticks
};

class ByPace : public ::testing::TestWithParam<PaceCase> {};

// Whatever the paces, the run plays exactly its chunks, and the workers end
// within a small part of the run's length of each other.
TEST_P(ByPace, ExactChunksAndTheWorkersEndTogether) {
    const PaceCase& c = GetParam();
    const std::int32_t share = 160;
    const Outcome out = play(workersAt(c.paces), share, c.tick);
    EXPECT_EQ(out.played, share * static_cast<std::int64_t>(c.paces.size()));
    EXPECT_LE(out.lastEnd - out.firstEnd, 0.05 * out.lastEnd) << "ends " << out.firstEnd << " to " << out.lastEnd;
}

INSTANTIATE_TEST_SUITE_P(
    Workers, ByPace,
    ::testing::Values(PaceCase{"EqualPaces", {24, 24, 24, 24, 24, 24, 24, 24}, 1.0},
                      PaceCase{"OneAtHalfPace", {24, 12, 24}, 1.0},
                      PaceCase{"CoresOfTwoSpeeds", {30, 30, 30, 30, 18, 18, 18, 18}, 2.5},
                      PaceCase{"OneWorker", {20}, 2.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShareBalancer, AStalledWorkerLeavesItsUnstartedChunksToTheOthers) {
    std::vector<FakeWorker> workers = workersAt({20, 20, 20});
    workers[1].stall = std::make_pair(0.5, 2.0);
    const Outcome out = play(workers, 100, 0.5);
    EXPECT_EQ(out.played, 300);
    EXPECT_LT(out.finished[1], 100);
    EXPECT_GT(out.finished[0], 100);
    EXPECT_GT(out.finished[2], 100);
}

TEST(ShareBalancer, AWorkerThatDiesLeavesItsChunksToTheOthers) {
    std::vector<FakeWorker> workers = workersAt({20, 20, 20});
    workers[2].diesAt = 1.05;
    const Outcome out = play(workers, 60, 0.5);
    EXPECT_EQ(out.played, 180);
    EXPECT_LT(out.finished[2], 60);
}

TEST(ShareBalancer, WhenEveryWorkerDiesNoChunkIsCountedTwice) {
    std::vector<FakeWorker> workers = workersAt({20, 20});
    workers[0].diesAt = 1.0;
    workers[1].diesAt = 2.0;
    const Outcome out = play(workers, 60, 0.5);
    EXPECT_LT(out.played, 120);
    EXPECT_EQ(out.played, out.finished[0] + out.finished[1]);
}

TEST(ShareBalancer, ChunksTakenFromAWorkerWaitForItsAnswer) {
    ShareBalancer b({200, 200});
    b.started(1, 0);
    b.started(2, 0);
    b.heard(1, ChunkStarted{10});
    b.heard(2, ChunkStarted{30});
    const auto first = b.targets(1.0);
    ASSERT_EQ(first.size(), 2u);
    // Worker 1 is a third as fast: lowered, and until it answers nothing
    // goes to worker 2.
    EXPECT_LT(first[0].second, 200);
    EXPECT_GE(first[0].second, 10);
    EXPECT_EQ(first[1].second, 200);
    EXPECT_EQ(b.mostChunksToPlay(), 400);
    b.heard(1, TargetHeld{first[0].second});
    b.heard(2, TargetHeld{200});
    const auto second = b.targets(1.1);
    EXPECT_EQ(second[0].second + second[1].second, 400);
    EXPECT_GT(second[1].second, 200);
}

TEST(ShareBalancer, NoChunkIsTakenWhenNoOtherWorkerWouldBeThereToTakeIt) {
    // Worker 2 has a tick's work left or less: worker 1, however slow, keeps
    // its target, for it might end at once when told a lower one.
    ShareBalancer b({40, 40});
    b.started(1, 0);
    b.started(2, 0);
    b.heard(1, ChunkStarted{5});
    b.heard(2, ChunkStarted{35});
    const auto t = b.targets(1.0);
    EXPECT_EQ(t[0].second, 40);
    EXPECT_EQ(t[1].second, 40);
}

TEST(ShareBalancer, AnAnswerAboveTheTargetIsCounted) {
    // Worker 1 had started more chunks than it was lowered to by the time
    // the target reached it: its answer says so and the others get less.
    ShareBalancer b({40, 40});
    b.started(1, 0);
    b.started(2, 0);
    b.heard(1, ChunkStarted{4});
    b.heard(2, ChunkStarted{20});
    const auto first = b.targets(1.0);
    b.heard(1, ChunkStarted{9});
    b.heard(1, TargetHeld{9});
    b.heard(2, TargetHeld{first[1].second});
    const auto second = b.targets(1.1);
    EXPECT_GE(second[0].second, 9);
    EXPECT_LE(b.mostChunksToPlay(), 80);
}

TEST(ShareBalancer, AWorkerThatCouldNotStartLeavesItsShare) {
    ShareBalancer b({10, 10, 10});
    b.started(1, 0);
    b.ended(2, 0);
    b.started(3, 0);
    const auto t = b.targets(0.5);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].second + t[1].second, 30);
}

// Chunks are left over only once every worker has ended with the chunks of
// the target it last answered: the chunks a tick took from one of them and
// could not hand on. A worker that ended short of its target (it died, never
// started, or its file holds less) leaves a run that ends short instead.
TEST(ShareBalancer, ChunksAreLeftOverOnlyWhenEveryWorkerEndedAtItsTarget) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> worker1Kept;  // nothing: still running
        std::optional<std::int64_t> worker2Kept;  // nothing: never started
        std::int64_t leftOver;
    };
    const Case cases[] = {
        {"both at their targets", 4, 10, 6},
        {"worker 1 still running", std::nullopt, 10, 0},
        {"worker 1 short of its answered target", 3, 10, 0},
        {"worker 2 never started", 4, std::nullopt, 0},
        {"nothing taken", 10, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShareBalancer b({10, 10});
        b.started(1, 0);
        b.heard(1, TargetHeld{c.worker1Kept == 10 ? 10 : 4});
        if (c.worker1Kept) b.ended(1, *c.worker1Kept);
        if (c.worker2Kept) b.started(2, 0);
        b.ended(2, c.worker2Kept.value_or(0));
        EXPECT_EQ(b.chunksLeftOver(), c.leftOver);
    }
    // The worker added takes them, and no more.
    ShareBalancer b({10, 10});
    b.started(1, 0);
    b.started(2, 0);
    b.heard(1, TargetHeld{4});
    b.ended(1, 4);
    b.ended(2, 10);
    EXPECT_EQ(b.addWorker(50), 3);
    EXPECT_EQ(b.chunksLeftOver(), 0) << "worker 3 waits to start";
    EXPECT_EQ(b.mostChunksToPlay(), 20);
}

// Many runs of mixed workers (paces that differ, stalls, ticks of every
// length, a tick that comes late) play exactly their chunks; with deaths
// among them, never more than their chunks. (A worker that dies after all
// the others have ended leaves chunks nobody can play: the run then ends
// short, with a message.)
TEST(ShareBalancer, EveryRunThatKeepsAWorkerPlaysExactlyItsChunks) {
    std::mt19937 random(20261215);
    auto between = [&](double low, double high) { return std::uniform_real_distribution<>(low, high)(random); };
    for (int run = 0; run < 600; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int count = std::uniform_int_distribution<>(1, 6)(random);
        const std::int32_t share = std::uniform_int_distribution<>(1, 40)(random);
        std::vector<FakeWorker> workers;
        for (int i = 0; i < count; ++i) {
            FakeWorker w;
            w.pace = between(5, 40);
            if (i > 0 && between(0, 1) < 0.3) w.stall = std::make_pair(between(0, 2), between(2, 4));
            if (run % 2 == 1 && i > 0 && between(0, 1) < 0.3) w.diesAt = between(0.05, 3);
            workers.push_back(w);
        }
        const double tick = between(0.1, 2.5);
        // Late near the end, where the last chunks are moved.
        double paces = 0;
        for (const FakeWorker& w : workers)
            paces += w.pace;
        const double length = static_cast<double>(share) * count / paces;
        std::optional<Late> late;
        if (between(0, 1) < 0.5) late = Late{between(0.5, 1.0) * length, between(0.5, 10)};
        const Outcome out = play(workers, share, tick, 0.1, std::nullopt, late);
        if (run % 2 == 0)
            EXPECT_EQ(out.played, static_cast<std::int64_t>(share) * count);
        else
            EXPECT_LE(out.played, static_cast<std::int64_t>(share) * count);
    }
}

// The results window shown less often near the end of a run ("Updates"
// from 2.5 to 10 or 30 seconds): the run still plays exactly its chunks,
// whenever the change comes. (Told nothing, the balancer let every worker
// end before the next tick at some of these moments, and the chunks taken
// from one of them were played by none.)
TEST(ShareBalancer, TicksMadeLongerAtAnyMomentLoseNoChunk) {
    for (double at = 0.5; at < 50; at += 0.25)
        for (double longer : {10.0, 30.0}) {
            SCOPED_TRACE("ticks " + std::to_string(longer) + " s apart from " + std::to_string(at) + " s on");
            const Outcome out = play(workersAt({18.7, 25.6, 20.2, 22.0}), 1000, 2.5, 0.1, Lengthened{at, longer});
            EXPECT_EQ(out.played, 4000);
        }
}

// A tick that comes late, the master busy: at some moments every worker has
// ended before the chunks taken from one of them could be handed on. The
// master then adds a worker for them, and the run still plays exactly its
// chunks. (Without the added worker, 70 of these 585 runs lost a chunk.)
TEST(ShareBalancer, ATickThatComesLateLosesNoChunk) {
    int added = 0;
    for (double at = 0.5; at < 49; at += 0.25)
        for (double by : {2.5, 5.0, 10.0}) {
            SCOPED_TRACE("the tick due at " + std::to_string(at) + " s comes " + std::to_string(by) + " s late");
            const Outcome out =
                play(workersAt({18.7, 25.6, 20.2, 22.0}), 1000, 2.5, 0.1, std::nullopt, Late{at, by});
            EXPECT_EQ(out.played, 4000);
            if (out.finished.size() > 4) ++added;
        }
    EXPECT_GT(added, 0) << "no late tick left chunks over: the case is not met";
}

}  // namespace
