// The in-process index run (the composition-dependent list, cd_run.h) as a
// run job (common/run/run_job.h): its sub-jobs are the list's rows.
//
// start() plays the rows on a thread of their own with the index engine;
// every tick hands the rows finished since the last one to the listener, in
// order, with the progress (rows done, rows per second, the time elapsed and
// left; told at least every second), and once the thread has returned tells
// the engine's messages and the end. abort() asks the engine to stop after its current step; the job
// ends at the tick after the thread has returned. The listener is only ever
// called from start and tick, on the owner's thread.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/index/logic/cd_run.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"
#include "common/run/run_clock.h"
#include "common/run/run_job.h"

namespace zb {
struct EngineObject;
}

namespace zb::index {

class CdRunListener : public run::JobListener {
public:
    // A row finished, its record already in the report.
    virtual void rowShown(const CdRowShown& row) = 0;
    // What the engine said during the run, told before the end.
    virtual void engineSaid(const std::string& message) = 0;
};

struct CdJobInputs {
    EngineObject* engine = nullptr;  // the index build's object; outlives the job
    SimSetupRecord sim;
    SeatSetupRecord seat;
    bool tensUncounted = false;
    std::filesystem::path dataFolder;
    std::filesystem::path reportFile;
    // The configuration whose saved pair the engine starts on; empty: the
    // pair above, written first as the run's own "zzzztempIx".
    std::string setupName;
    int compDependent = 0;
    int rows = 1;  // the rows of the list
    RunClock* clock = nullptr;  // the job's clock; a steady one when none is given
};

class CdRunJob final : public run::RunJob {
public:
    CdRunJob() = default;
    // Asks the engine to stop and waits for the thread.
    ~CdRunJob() override {
        thread_.abort();
        thread_.join();
    }
    CdRunJob(const CdRunJob&) = delete;
    CdRunJob& operator=(const CdRunJob&) = delete;

    void setListener(CdRunListener* listener) { listener_ = listener; }
    void start(CdJobInputs inputs);
    void tick() override;
    void abort() override { thread_.abort(); }
    void fail() override;
    bool ended() const override { return ended_; }
    run::JobEnd endedAs() const override;
    bool running() const { return started_ && !ended_; }
    const CdRunOutcome& outcome() const { return outcome_; }

private:
    void tellProgress();

    CdRunListener* listener_ = nullptr;
    CdJobInputs inputs_;
    run::SubJobThread thread_;
    std::mutex mutex_;
    std::vector<CdRowShown> rows_;  // finished on the thread, not told yet (under mutex_)
    // The thread's, read after it has been joined.
    CdRunOutcome outcome_;
    std::vector<std::string> engineMessages_;
    SteadyRunClock steadyClock_;
    RunClock* clock_ = &steadyClock_;
    run::RoundsMeter meter_;  // rows per second and time left, from the start
    double lastToldAt_ = 0;
    int rowsTold_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace zb::index
