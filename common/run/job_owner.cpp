// The owner of the running jobs; see job_owner.h.
#include "common/run/job_owner.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace zb::run {

JobOwner::JobOwner(RunClock* clock) : clock_(clock ? clock : &steadyClock_) {}

JobOwner::~JobOwner() {
    // The program's exit: every job is stopped; nothing is told any more.
    ++depth_;
    for (auto it = jobs_.rbegin(); it != jobs_.rend(); ++it) {
        if (it->over()) continue;
        try {
            it->job->abort();
        } catch (...) {
            // Nothing is told any more; the other jobs still stop.
        }
    }
    after_.clear();
    // Sub-jobs go before the jobs that hold them.
    while (!jobs_.empty())
        jobs_.pop_back();
}

double JobOwner::now() {
    return clock_->seconds();
}

JobOwner::Entry* JobOwner::find(JobId id) {
    for (Entry& entry : jobs_)
        if (entry.id == id) return &entry;
    return nullptr;
}

const JobOwner::Entry* JobOwner::find(JobId id) const {
    for (const Entry& entry : jobs_)
        if (entry.id == id) return &entry;
    return nullptr;
}

bool JobOwner::within(JobId id, JobId ancestor) const {
    for (JobId at = id; at != 0;) {
        if (at == ancestor) return true;
        const Entry* entry = find(at);
        at = entry ? entry->parent : 0;
    }
    return false;
}

std::string JobOwner::refusal(const JobTerms& terms) const {
    if (terms.holds == Hold::Nothing) return {};
    const JobId parent = terms.parent.value_or(ticking_.empty() ? 0 : ticking_.back());
    for (const Entry& entry : jobs_) {
        if (entry.over() || !holdsAny(entry.terms.holds, terms.holds)) continue;
        // A sub-job takes what its parent's line holds.
        if (within(parent, entry.id)) continue;
        // The holder is named, not what of it is in use: a run holds the
        // worker processes whether it plays on them or in this process.
        const std::string holder = entry.terms.title.empty() ? std::string("another run") : entry.terms.title;
        if (terms.title.empty()) return "Nothing was started: " + holder + " is running.";
        std::string what = terms.title;
        what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
        return what + " was not started: " + holder + " is running. Start it again once that has ended.";
    }
    return {};
}

Launched JobOwner::launch(std::shared_ptr<RunJob> job, JobTerms terms, const std::function<void(JobId)>& start) {
    Launched launched;
    if (!job) return launched;
    launched.refusal = refusal(terms);
    if (!launched.refusal.empty()) return launched;
    launched.id = adopt(std::move(job), std::move(terms));
    if (start) step([&] { start(launched.id); }, launched.id);
    return launched;
}

JobId JobOwner::adopt(std::shared_ptr<RunJob> job, JobTerms terms) {
    if (!job) return 0;
    const double first = now() + terms.interval;
    const JobId parent = terms.parent.value_or(ticking_.empty() ? 0 : ticking_.back());
    jobs_.push_back(Entry{++lastId_, std::move(job), std::move(terms), parent, first});
    const JobId id = lastId_;
    listChanged_ = true;
    if (depth_ == 0) {
        listChanged_ = false;
        changed_.notify();
    }
    wakeDriver();
    return id;
}

bool JobOwner::running(JobId id) const {
    const Entry* entry = find(id);
    return entry && !entry->over();
}

RunJob* JobOwner::job(JobId id) const {
    const Entry* entry = find(id);
    return entry && !entry->over() ? entry->job.get() : nullptr;
}

std::shared_ptr<RunJob> JobOwner::shared(JobId id) const {
    const Entry* entry = find(id);
    return entry && !entry->over() ? entry->job : nullptr;
}

void JobOwner::setInterval(JobId id, double seconds) {
    Entry* entry = find(id);
    if (!entry) return;
    entry->terms.interval = seconds;
    entry->nextTick = std::min(entry->nextTick, now() + seconds);
    if (!entry->over()) {
        const std::shared_ptr<RunJob> job = entry->job;
        step([&job, seconds] { job->intervalChanged(seconds); }, id);
    }
    wakeDriver();
}

void JobOwner::stop(JobId id) {
    if (id == 0) return;  // names no job (not every job: that is stopAll)
    ++depth_;
    stopTree(id);
    endStep();
}

void JobOwner::stopAll() {
    ++depth_;
    std::vector<JobId> tops;
    for (const Entry& entry : jobs_)
        if (entry.parent == 0 || !find(entry.parent)) tops.push_back(entry.id);
    for (JobId id : tops)
        stopTree(id);
    endStep();
}

void JobOwner::stopTree(JobId id) {
    std::vector<JobId> children;
    for (const Entry& entry : jobs_)
        if (entry.parent == id) children.push_back(entry.id);
    for (JobId child : children)
        stopTree(child);
    // The job may have gone meanwhile (a sub-job's end told its parent).
    if (Entry* entry = find(id)) {
        const std::shared_ptr<RunJob> job = entry->job;
        if (!entry->over()) guarded(id, [&job] { job->abort(); });
    }
}

void JobOwner::guarded(JobId id, const std::function<void()>& call) {
    std::string error;
    try {
        call();
        return;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "an unknown error";
    }
    fail(id, error);
}

void JobOwner::fail(JobId id, const std::string& error) {
    after_.push_back([this, error] {
        if (tellFailure_) tellFailure_(error);
    });
    Entry* entry = find(id);
    if (!entry || entry->failed) return;
    entry->failed = true;
    // Its sub-jobs stop with it; the job stops too, as far as it can, and
    // tells its listener its end (a second error is not told again).
    std::vector<JobId> children;
    for (const Entry& other : jobs_)
        if (other.parent == id) children.push_back(other.id);
    for (JobId child : children)
        stopTree(child);
    if ((entry = find(id)) && !entry->job->ended()) {
        const std::shared_ptr<RunJob> job = entry->job;
        try {
            job->fail();
        } catch (...) {
        }
    }
}

void JobOwner::tick() {
    if (depth_ > 0) return;  // never inside another step
    ++depth_;
    // Sub-jobs were adopted after their parents: the newest go first, so that
    // a parent sees its sub-jobs' ends at the same tick.
    std::vector<JobId> order;
    for (auto it = jobs_.rbegin(); it != jobs_.rend(); ++it)
        order.push_back(it->id);
    for (JobId id : order) {
        Entry* entry = find(id);
        if (!entry || entry->ticking || entry->over() || now() < entry->nextTick) continue;
        entry->ticking = true;
        const std::shared_ptr<RunJob> job = entry->job;
        ticking_.push_back(id);
        guarded(id, [&job] { job->tick(); });
        ticking_.pop_back();
        // The list may have grown meanwhile (a sub-job adopted).
        if ((entry = find(id))) {
            entry->ticking = false;
            entry->nextTick = now() + entry->terms.interval;
        }
    }
    endStep();
}

void JobOwner::step(const std::function<void()>& work, JobId as) {
    ++depth_;
    if (as != 0) ticking_.push_back(as);
    guarded(as, work);
    if (as != 0) ticking_.pop_back();
    endStep();
}

void JobOwner::afterStep(std::function<void()> tell) {
    if (depth_ == 0) return tell();
    after_.push_back(std::move(tell));
}

void JobOwner::endStep() {
    if (--depth_ > 0) return;
    dropEnded();
    // The next tick is due whatever is told now: a box that stays open
    // holds up no job.
    wakeDriver();
    // The windows learn that a job came or went before anything is told: a
    // box that stays open (the end of a run's) holds up no window's commands.
    if (listChanged_) {
        listChanged_ = false;
        changed_.notify();
    }
    // What is told may start or stop jobs: each such call is a step of its
    // own, which hands out its own news on its return.
    while (!after_.empty()) {
        auto tell = std::move(after_.front());
        after_.erase(after_.begin());
        tell();
    }
    if (listChanged_) {
        listChanged_ = false;
        changed_.notify();
    }
    wakeDriver();
}

void JobOwner::dropEnded() {
    const auto stays = [](const Entry& entry) { return !entry.over() || entry.ticking; };
    // The ended jobs go to the end whole (remove_if would leave them moved
    // from), in their order.
    const auto from = std::stable_partition(jobs_.begin(), jobs_.end(), stays);
    if (from == jobs_.end()) return;
    // Taken out first: a job that goes may tell its listener, which may ask
    // the owner.
    std::vector<Entry> gone(std::make_move_iterator(from), std::make_move_iterator(jobs_.end()));
    jobs_.erase(from, jobs_.end());
    for (const Entry& entry : gone) {
        outcomes_.emplace_back(entry.id, entry.failed ? JobEnd::Failed : entry.job->endedAs());
        if (outcomes_.size() > kKeptOutcomes) outcomes_.pop_front();
    }
    listChanged_ = true;
}

double JobOwner::secondsToNextTick() {
    double next = -1;
    const double at = now();
    for (const Entry& entry : jobs_) {
        // A job that ended outside a step (its maker ended it) is dropped,
        // and its end told, at the next tick: that tick is due at once.
        if (entry.over()) return 0;
        const double wait = std::max(0.0, entry.nextTick - at);
        if (next < 0 || wait < next) next = wait;
    }
    return next;
}

void JobOwner::wakeDriver() {
    if (wake_ && depth_ == 0) wake_(secondsToNextTick());
}

bool JobOwner::busy() const {
    return std::any_of(jobs_.begin(), jobs_.end(), [](const Entry& entry) { return !entry.over(); });
}

bool JobOwner::running(JobKind kind) const {
    return std::any_of(jobs_.begin(), jobs_.end(),
                       [kind](const Entry& entry) { return !entry.over() && entry.terms.kind == kind; });
}

std::optional<JobEnd> JobOwner::outcome(JobId id) const {
    if (const Entry* entry = find(id)) {
        if (!entry->over()) return std::nullopt;
        return entry->failed ? JobEnd::Failed : entry->job->endedAs();
    }
    for (const auto& [ended, end] : outcomes_)
        if (ended == id) return end;
    return std::nullopt;
}

bool JobOwner::busyWith(const std::string& name) const {
    if (name.empty()) return false;
    return std::any_of(jobs_.begin(), jobs_.end(), [&](const Entry& entry) {
        return !entry.over() && entry.terms.configuration == name;
    });
}

std::string JobOwner::titleBusyWith(const std::string& name) const {
    if (name.empty()) return {};
    for (const Entry& entry : jobs_)
        if (!entry.over() && entry.terms.configuration == name)
            return entry.terms.title.empty() ? std::string("a run of \"" + name + "\"") : entry.terms.title;
    return {};
}

}  // namespace zb::run
