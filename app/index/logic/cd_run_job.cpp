// The in-process index run as a run job; see cd_run_job.h.
#include "app/index/logic/cd_run_job.h"

#include "app/index/logic/index_engine.h"
#include "app/index/logic/multi_index.h"
#include "common/records/setup_pair.h"

namespace zb::index {

namespace {
// Plays an index run on a thread of its own and tells its rows, progress and end on the owner's
// thread. The two sides meet in rows_, which the thread fills and tick empties under the mutex.
// The outcome and the engine's messages are not under that lock, so tick and fail join the thread
// before they touch them. Once ended_ is set, running() is false and further ticks do nothing.
constexpr double kProgressSeconds = 1.0;  // the longest the progress goes untold while the rows play
}

void CdRunJob::tellProgress() {
    const double now = clock_->seconds();
    // Set even without a listener, since tick measures its one-second wait from here.
    lastToldAt_ = now;
    if (!listener_) return;
    run::JobProgress progress;
    progress.subJobsDone = rowsTold_;
    progress.subJobs = inputs_.rows;
    // Whole-number division drops the fraction, so 2 of 3 rows tell 66; an empty list counts as
    // done.
    progress.percent = inputs_.rows > 0 ? rowsTold_ * 100 / inputs_.rows : 100;
    meter_.fill(progress, rowsTold_, inputs_.rows, now);
    listener_->jobProgress(progress);
}

void CdRunJob::start(CdJobInputs inputs) {
    // The inputs must be in the member before the thread starts, because the thread reads them
    // through this.
    inputs_ = std::move(inputs);
    clock_ = inputs_.clock ? inputs_.clock : &steadyClock_;
    meter_.start(clock_->seconds());
    lastToldAt_ = clock_->seconds();
    started_ = true;
    thread_.start([this](const std::atomic<bool>& aborted) {
        try {
            IndexEngineRun engine(*inputs_.engine, aborted);
            std::string setupName = inputs_.setupName;
            if (setupName.empty()) {
                // Must be written before prepare, which loads the set-up by this name.
                saveSetupPair(inputs_.dataFolder, kRunSetupName, SetupPair{inputs_.sim, inputs_.seat});
                setupName = kRunSetupName;
            }
            engine.prepare(inputs_.dataFolder, inputs_.compDependent, setupName);
            outcome_ = runCompositionIndexes(
                CdRunInputs{inputs_.sim, inputs_.seat, inputs_.tensUncounted, inputs_.dataFolder, inputs_.reportFile},
                engine, [this](const CdRowShown& row) {
                    std::lock_guard lock(mutex_);
                    rows_.push_back(row);
                });
            engineMessages_ = engine.takeMessages();
        } catch (const std::exception& e) {
            outcome_.end = CdRunEnd::Failed;
            outcome_.message = e.what();
        }
    });
}

void CdRunJob::tick() {
    if (!running()) return;
    // Seen before the rows are taken: every row of a finished thread is told.
    const bool returned = thread_.done();
    std::vector<CdRowShown> rows;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that the lock is released before the listener is called and the thread
        // can go on adding rows.
        rows.swap(rows_);
    }
    for (const CdRowShown& row : rows) {
        ++rowsTold_;
        if (listener_) listener_->rowShown(row);
        tellProgress();
    }
    // With rows taken, the loop above has told the progress already.
    if (rows.empty() && clock_->seconds() - lastToldAt_ >= kProgressSeconds) tellProgress();
    if (!returned) return;
    thread_.join();
    ended_ = true;
    multiindex::removeGenerationFiles(inputs_.dataFolder);
    if (!listener_) return;
    for (const std::string& message : engineMessages_)
        listener_->engineSaid(message);
    listener_->jobEnded(endedAs(), outcome_.message);
}

void CdRunJob::fail() {
    if (!running()) return;
    // The engine stops after its row's block; nothing more is told of it.
    thread_.abort();
    thread_.join();
    ended_ = true;
    // Set after the join, so the thread cannot overwrite it with its own end.
    outcome_.end = CdRunEnd::Failed;
    outcome_.message.clear();
    // A failed removal is swallowed so that the listener still hears of the end.
    try {
        multiindex::removeGenerationFiles(inputs_.dataFolder);
    } catch (...) {
    }
    if (listener_) listener_->jobEnded(run::JobEnd::Failed, {});
}

run::JobEnd CdRunJob::endedAs() const {
    return outcome_.end == CdRunEnd::Finished  ? run::JobEnd::Completed
           : outcome_.end == CdRunEnd::Aborted ? run::JobEnd::Aborted
                                               : run::JobEnd::Failed;
}

}  // namespace zb::index
