// Sharing a run's chunks among its workers; see share_balancer.h.
#include "app/run/logic/share_balancer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace zb::run {

namespace {

// Pace is measured over the last few ticks: the oldest sample kept is this
// many samples back.
constexpr std::size_t kPaceSamples = 4;
// Two samples closer than this (several calls in one tick) count as one.
constexpr double kShortestSampleGap = 0.2;
// A worker whose target is lowered keeps the chunks it plays in this many
// ticks: it is still there, at the next tick, to take back chunks that no
// other worker could take.
constexpr double kTicksKept = 1.5;
// Chunks are taken from a worker only while another, not lowered, has work
// for this many ticks at its pace: it is there to take them once the
// lowered worker has answered, even if that one then ends at once.
constexpr double kKeeperTicks = 1.1;

}  // namespace

ShareBalancer::ShareBalancer(std::vector<std::int32_t> shares) {
    workers_.resize(shares.size());
    for (std::size_t i = 0; i < shares.size(); ++i) {
        workers_[i].held = std::max<std::int64_t>(shares[i], 0);
        runChunks_ += workers_[i].held;
    }
}

ShareBalancer::Worker& ShareBalancer::at(int number) {
    if (number < 1 || number > workers()) throw std::out_of_range("no such worker");
    return workers_[static_cast<std::size_t>(number - 1)];
}

const ShareBalancer::Worker& ShareBalancer::at(int number) const {
    if (number < 1 || number > workers()) throw std::out_of_range("no such worker");
    return workers_[static_cast<std::size_t>(number - 1)];
}

void ShareBalancer::started(int number, double seconds) {
    Worker& w = at(number);
    if (w.state != State::NotStarted) return;
    w.state = State::Running;
    w.startedAt = seconds;
    w.samples.assign(1, {seconds, 0});
}

void ShareBalancer::heard(int number, const protocol::Message& message) {
    if (number < 1 || number > workers()) return;
    Worker& w = at(number);
    if (w.state != State::Running) return;
    if (const auto* c = std::get_if<protocol::ChunkStarted>(&message)) {
        w.started = std::max<std::int64_t>(w.started, c->chunk);
    } else if (const auto* t = std::get_if<protocol::TargetHeld>(&message)) {
        if (!w.unanswered.empty()) w.unanswered.pop_front();
        // Never sent a limit of 0 or less; an answer without a limit can
        // only come from elsewhere and is not believed.
        if (t->target > 0) w.held = t->target;
    }
}

void ShareBalancer::ended(int number, std::int64_t chunksKept) {
    Worker& w = at(number);
    if (w.state == State::Ended) return;
    w.state = State::Ended;
    w.kept = std::max<std::int64_t>(chunksKept, 0);
    w.unanswered.clear();
    w.samples.clear();
}

void ShareBalancer::notSent(int number) {
    Worker& w = at(number);
    if (!w.unanswered.empty()) w.unanswered.pop_back();
}

std::int64_t ShareBalancer::mostOf(const Worker& w) {
    switch (w.state) {
        case State::Ended:
            return w.kept;
        case State::NotStarted:
            return w.held;
        case State::Running:
            break;
    }
    std::int64_t most = std::max(w.held, w.started);
    for (std::int64_t t : w.unanswered)
        most = std::max(most, t);
    return most;
}

std::int64_t ShareBalancer::mostChunksToPlay() const {
    std::int64_t sum = 0;
    for (const Worker& w : workers_)
        sum += mostOf(w);
    return sum;
}

std::int64_t ShareBalancer::chunksLeftOver() const {
    for (const Worker& w : workers_)
        if (w.state != State::Ended || w.kept < w.held) return 0;
    return std::max<std::int64_t>(runChunks_ - mostChunksToPlay(), 0);
}

int ShareBalancer::addWorker(std::int32_t share) {
    Worker w;
    w.held = std::clamp<std::int64_t>(share, 0, chunksLeftOver());
    workers_.push_back(std::move(w));
    return workers();
}

std::int64_t ShareBalancer::chunksStarted(int number) const {
    return at(number).started;
}

double ShareBalancer::paceOf(const Worker& w) {
    if (w.samples.size() < 2) return 0;
    const auto& [firstTime, firstChunks] = w.samples.front();
    const auto& [lastTime, lastChunks] = w.samples.back();
    if (!(lastTime > firstTime)) return 0;
    return static_cast<double>(lastChunks - firstChunks) / (lastTime - firstTime);
}

double ShareBalancer::pace(int number) const {
    return paceOf(at(number));
}

void ShareBalancer::sample(Worker& w, double seconds) {
    if (!w.samples.empty() && seconds - w.samples.back().first >= kShortestSampleGap)
        tickSeconds_ = std::max(tickSeconds_, seconds - w.samples.back().first);
    if (!w.samples.empty() && seconds - w.samples.back().first < kShortestSampleGap) return;
    w.samples.emplace_back(seconds, w.started);
    while (w.samples.size() > kPaceSamples)
        w.samples.pop_front();
}

std::vector<std::pair<int, std::int32_t>> ShareBalancer::targets(double seconds) {
    std::vector<int> running;
    std::int64_t settled = 0;  // chunks of workers that are not running
    for (int number = 1; number <= workers(); ++number) {
        Worker& w = at(number);
        if (w.state == State::Running) {
            sample(w, seconds);
            running.push_back(number);
        } else {
            settled += mostOf(w);
            // A worker that has ended shows at least this pace: what it
            // played over the time until now.
            if (w.state == State::Ended && w.startedAt && !w.endCounted && seconds > *w.startedAt) {
                fastestPace_ = std::max(fastestPace_, static_cast<double>(w.kept) / (seconds - *w.startedAt));
                w.endCounted = true;
            }
        }
    }
    if (running.empty()) return {};

    // Every worker that runs plays at least one chunk: a target of 0 would
    // be no limit.
    auto floorOf = [](const Worker& w) { return std::max<std::int64_t>(w.started, 1); };
    // Lowered, it keeps what it plays until after the next tick.
    auto lowestOf = [&](const Worker& w) {
        const auto coming = static_cast<std::int64_t>(std::ceil(paceOf(w) * tickSeconds_ * kTicksKept));
        return std::min(mostOf(w), floorOf(w) + coming);
    };

    // 1. What each worker may come to play now, and the chunks nobody can
    //    come to play (those of a worker that ended early).
    std::int64_t free = runChunks_ - settled;
    for (int number : running)
        free -= mostOf(at(number));
    free = std::max<std::int64_t>(free, 0);

    // 2. What each should play: its started chunks and a part of the
    //    chunks not started, in proportion to its pace. Until every pace is
    //    known, each keeps what it has and the free chunks go round evenly.
    std::vector<std::int64_t> wanted(running.size());
    double paceSum = 0;
    bool pacesKnown = true;
    for (int number : running) {
        const Worker& w = at(number);
        if (w.samples.size() < 2) pacesKnown = false;
        paceSum += std::max(paceOf(w), 0.0);
    }
    if (pacesKnown && paceSum > 0) {
        std::int64_t notStarted = runChunks_ - settled;
        for (int number : running)
            notStarted -= floorOf(at(number));
        notStarted = std::max<std::int64_t>(notStarted, 0);
        // Largest remainders get the chunks the whole parts leave.
        std::vector<double> remainders(running.size());
        std::int64_t given = 0;
        for (std::size_t i = 0; i < running.size(); ++i) {
            const Worker& w = at(running[i]);
            const double part = static_cast<double>(notStarted) * std::max(paceOf(w), 0.0) / paceSum;
            const std::int64_t whole = static_cast<std::int64_t>(std::floor(part));
            wanted[i] = floorOf(w) + whole;
            remainders[i] = part - static_cast<double>(whole);
            given += whole;
        }
        std::vector<std::size_t> order(running.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
        for (std::size_t k = 0; given < notStarted; k = (k + 1) % order.size(), ++given)
            ++wanted[order[k]];
    } else {
        for (std::size_t i = 0; i < running.size(); ++i)
            wanted[i] = std::max(mostOf(at(running[i])), floorOf(at(running[i])));
        const auto n = static_cast<std::int64_t>(running.size());
        for (std::size_t i = 0; i < running.size(); ++i)
            wanted[i] += free / n + (static_cast<std::int64_t>(i) < free % n ? 1 : 0);
    }

    // 3. Lower targets are told at once but counted only once answered,
    //    and only while a worker not lowered will still be there to take
    //    the chunks; raises come out of the free chunks, the largest
    //    shortfall first.
    //    A worker held back for a while may go on at full speed: the
    //    keeper's work is reckoned at the fastest pace seen.
    for (int number : running)
        fastestPace_ = std::max(fastestPace_, paceOf(at(number)));
    bool keeper = false;
    for (std::size_t i = 0; i < running.size(); ++i) {
        const Worker& w = at(running[i]);
        const std::int64_t left = mostOf(w) - w.started;
        if (wanted[i] >= mostOf(w) && left > 0 &&
            static_cast<double>(left) >= fastestPace_ * tickSeconds_ * kKeeperTicks)
            keeper = true;
    }
    std::vector<std::int64_t> told(running.size());
    std::vector<std::size_t> raises;
    for (std::size_t i = 0; i < running.size(); ++i) {
        const Worker& w = at(running[i]);
        const std::int64_t most = mostOf(w);
        told[i] = keeper ? std::min(std::max(wanted[i], lowestOf(w)), most) : most;
        if (wanted[i] > most) raises.push_back(i);
    }
    // A worker playing its last chunk may end before a raise reaches it:
    // raised last.
    auto ending = [&](std::size_t i) { return at(running[i]).started >= told[i]; };
    std::stable_sort(raises.begin(), raises.end(), [&](std::size_t a, std::size_t b) {
        if (ending(a) != ending(b)) return !ending(a);
        return wanted[a] - told[a] > wanted[b] - told[b];
    });
    for (std::size_t i : raises) {
        const std::int64_t more = std::min(wanted[i] - told[i], free);
        told[i] += more;
        free -= more;
    }

    std::vector<std::pair<int, std::int32_t>> out;
    for (std::size_t i = 0; i < running.size(); ++i) {
        Worker& w = at(running[i]);
        const auto target =
            static_cast<std::int32_t>(std::min<std::int64_t>(told[i], protocol::kMostShareMillions));
        w.unanswered.push_back(target);
        out.emplace_back(running[i], target);
    }
    return out;
}

}  // namespace zb::run
