// How the chunks of a run played by worker processes are shared among the
// workers while they play, so that the workers finish together and the run
// plays exactly its chunks, each once.
//
// Each worker starts with its share (its command line). On every tick the
// master asks for the target to tell each worker alive: the chunks no worker
// has started yet are shared in proportion to the pace each worker has shown
// over the last ticks (chunks started per second), so that all are due to
// finish at the same moment. A worker that stalls shows no pace and is left
// only the chunk it plays; a worker that has ended leaves the chunks its
// results file does not hold to the others.
//
// The total stays exact because a target is never counted lower than the
// worker may still play: a worker answers every target with the chunks it
// now plays in all ("target" line), and until that answer has been heard the
// master counts the larger of the old and the new target. Chunks taken from
// one worker are therefore handed to the others only once that worker has
// answered; chunks that no worker can come to play are handed out at once.
// Chunks are taken from a worker only while another worker, not lowered, has
// work left for more than a tick at the fastest pace any worker has shown, so
// that someone is still there to take them when the answer comes; without
// one, every worker keeps (or gets back) the most it could play. Should the
// next tick come too late all the same (the master busy for longer than a
// tick), every worker may have ended before the chunks taken could be handed
// on: they are then left over, and the master adds a worker for them. A
// worker that dies after every other has ended leaves chunks nobody can
// play: the run then ends short of its rounds, each chunk played counted
// once.
// At every moment the most chunks the workers can come to play add up to the
// run's chunks or fewer, and once every worker has answered, to the run's
// chunks exactly. A target is never lower than the chunks the worker has
// started (finished or playing), nor lower than 1 (a 0 would mean no limit).
//
// Plain arithmetic: times are the caller's seconds, the workers' lines are
// handed in, nothing here starts, reads or waits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "common/run/worker_protocol.h"

namespace zb::run {

class ShareBalancer {
public:
    // `shares`: each worker's share in chunks at its start, worker 1 first;
    // the run is their sum.
    explicit ShareBalancer(std::vector<std::int32_t> shares = {});

    int workers() const { return static_cast<int>(workers_.size()); }
    std::int64_t runChunks() const { return runChunks_; }

    // Worker `number` (1-based) was started at `seconds`, holding its share.
    void started(int number, double seconds);
    // A line worker `number` sent ("chunk", "target"; others change nothing).
    void heard(int number, const protocol::Message& message);
    // Worker `number` has ended, or could not be started: its results file
    // holds `chunksKept` chunks, which is all it adds to the run.
    void ended(int number, std::int64_t chunksKept);

    // The target to tell each worker alive at `seconds` (worker number,
    // chunks in all), taken as sent.
    std::vector<std::pair<int, std::int32_t>> targets(double seconds);
    // The last target given to worker `number` did not reach it.
    void notSent(int number);
    // The ticks after the next come `seconds` apart: chunks are taken from a
    // worker only while another has work for that long, so that a tick made
    // longer near the end of a run (a window's figures shown less often)
    // still finds a worker there to take them.
    void expectTicksOf(double seconds) { tickSeconds_ = std::max(tickSeconds_, seconds); }

    // The chunks of the run that no worker can come to play once every
    // worker has ended with the chunks of the last target it answered:
    // chunks taken from one of them and not handed on in time. 0 while a
    // worker runs or waits to start, and when one ended short of its target
    // (it died, could not start, or its file holds less): such a run ends
    // short.
    std::int64_t chunksLeftOver() const;
    // A worker joins the run, holding `share` chunks (the chunks left over
    // or fewer) until it is started or ends; returns its number.
    int addWorker(std::int32_t share);

    // Whether worker `number` was started and has not been seen to end.
    bool running(int number) const { return at(number).state == State::Running; }

    // The most chunks the workers can still come to play in all: the run's
    // chunks or fewer.
    std::int64_t mostChunksToPlay() const;
    // The chunks worker `number` has started, as it last said.
    std::int64_t chunksStarted(int number) const;
    // Chunks per second of worker `number` over the last ticks; 0 while
    // unknown.
    double pace(int number) const;

private:
    enum class State { NotStarted, Running, Ended };
    struct Worker {
        State state = State::NotStarted;
        std::int64_t held = 0;                 // the target it answered last (its share at first)
        std::deque<std::int64_t> unanswered;   // targets sent and not answered yet, oldest first
        std::int64_t started = 0;              // chunks it has started
        std::int64_t kept = 0;                 // once ended: the chunks its file holds
        std::deque<std::pair<double, std::int64_t>> samples;  // (seconds, chunks started)
        std::optional<double> startedAt;   // seconds, once started
        bool endCounted = false;           // its pace to the end is in fastestPace_
    };
    Worker& at(int number);
    const Worker& at(int number) const;
    // The most chunks the worker can come to play.
    static std::int64_t mostOf(const Worker& w);
    static double paceOf(const Worker& w);
    void sample(Worker& w, double seconds);

    std::vector<Worker> workers_;
    std::int64_t runChunks_ = 0;
    double tickSeconds_ = 0;  // the longest time between two ticks seen or announced
    double fastestPace_ = 0;  // the fastest pace any worker has shown
};

}  // namespace zb::run
