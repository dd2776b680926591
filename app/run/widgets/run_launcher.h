// The run area's commands that start runs and edit what a run sweeps over,
// as the set-up window and the archive reach them through the context's run
// port: Simulate (the window's half of cmdsim_click makes the pages into a
// pair; the launcher makes every run, each from a pair it holds, a job of the
// owner whose results window only listens), Extend of an archived run, the
// multi-sim rules dialog, the batch dialog, the multi-sim statistics window
// and the abort of every worker.
//
// A launch writes nothing of the user's: not the set-up in memory, not the
// open configuration's name, not a configuration's files, not the pages.
// Each run (Start Sim, each step of a multi-sim, each batch entry, Extend,
// Start Gen's simulations) plays its own copy of the pair it is launched
// from.
//
// The main program makes one launcher, gives it the set-up window's pages as
// the commands see them (LaunchPages) and registers it as the run port.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/context/window_ports.h"
#include "app/run/logic/index_start.h"
#include "app/run/logic/launch.h"
#include "app/run/logic/run_sequence.h"
#include "common/grid/grid_description.h"
#include "common/run/job_owner.h"

class QWidget;

namespace zb {

class AppContext;

namespace run {

class RunLauncher : public RunPort {
public:
    RunLauncher(AppContext& context, LaunchPages& pages);
    ~RunLauncher() override;
    RunLauncher(const RunLauncher&) = delete;
    RunLauncher& operator=(const RunLauncher&) = delete;

    // --- the run port
    bool launchRun(QWidget* setupWindow) override { return launch(setupWindow); }
    void extendArchivedRun(QWidget* setupWindow, const std::string& archiveKey) override {
        extend(setupWindow, archiveKey);
    }
    void showMultiSimRules(QWidget* owner) override;
    void showBatchDialog(QWidget* owner) override;
    void showMultiSimStats(QWidget* owner, const grid::GridDescription& stats) override;
    void abortAllWorkers() override;

    // The Simulate command for the configuration the set-up window shows.
    // False when no run was started (the user has been told why).
    bool launch(QWidget* setupWindow);
    // Extend: archived run `archiveKey` is launched from its own set-up,
    // with its rounds counted, under the open configuration's name.
    void extend(QWidget* setupWindow, const std::string& archiveKey);
    // Starts the batch list `list` (entry 1 first) of batch file `file`,
    // with `repeats` passes, as one job with its own copy of them (what Run
    // Batch of the batch dialog starts). False when its first run did not
    // start (the user has been told why).
    bool startBatchList(QWidget* owner, std::vector<std::string> list, const std::string& file, int repeats);
    // Why a batch of file `file` cannot start now; empty when it can.
    std::string batchRefusal(const std::string& file) const;
    // A "Start Gen" sequence is under way (its job has not ended).
    bool startGenUnderWay() const;
    // The program is ending: a "Start Gen" sequence waits for its sub-job's
    // end no more than that, not for the sub-job's window to close (nobody
    // is left to close it), and so ends as its stop ends it; its index step
    // under way archives no report that holds no row.
    void programEnding();

protected:
    // Makes `session` a job of the owner, shows its window and starts it
    // (run::launchSession); the job's id, 0 when refused. Tests stand a job
    // of their own in for the run.
    virtual JobId launchSession(QWidget* setupWindow, std::shared_ptr<RunSession> session);
    // Makes the index step of "Start Gen" from the set-up in place
    // (makeIndexStepJob), for launchIndexStep to take through the owner's
    // door; none in a build without index windows. Tests stand a job of
    // their own in for the step.
    virtual MadeJob makeIndexStep(bool inProcess, const IndexGenerationRequest& request);

private:
    class StartGen;
    class Sequences;

    // The window's half of Simulate: the pages made into the pair a run is
    // launched from; nothing when refused (the user has been told why).
    std::optional<SetupPair> pagesPair(const LaunchRequest& request);
    void tellRefusal(const LaunchOutcome& outcome);
    // The launch's half: a run of `pair` under configuration `name` as
    // `request` asks, at `place` of its sequence (`base`: the archived
    // results an Extend adds to): the owner's refusal, the checks, then the
    // run's own copy as a job of the owner shown in the results window.
    // The job's id; kNotStarted when no run was started (the user has been
    // told why).
    static constexpr JobId kNotStarted = ~JobId{0};
    JobId startRun(QWidget* setupWindow, const std::string& name, const SetupPair& pair,
                   const LaunchRequest& request, const RunPlace& place = {},
                   std::optional<ResultsBlock> base = std::nullopt);
    // A multi-sim series or a batch list: one job of the owner, made with its
    // own copy of what it runs, whose sub-jobs are its runs. False when its
    // first run did not start (the user has been told why).
    bool startSequence(QWidget* setupWindow, std::shared_ptr<RunSequence> sequence, JobTerms terms);
    JobTerms batchTerms(const std::string& file) const;
    // The one check of every command that starts a run: why a job of
    // `terms` cannot start now, in the owner's words naming the job that
    // holds what it would; empty when it can.
    std::string busyRefusal(const JobTerms& terms) const;
    // "Start Gen": the index-generation sequence of a ZbIndex set-up, one
    // job (app/run/logic/index_start.h) of the context's job owner; the
    // jobs of its simulations and index steps are its sub-jobs. False when
    // it did not start (the user has been told why).
    bool startIndexGeneration(QWidget* setupWindow);
    // What the set-up window gets back at the sequence's end: itself on
    // show (its set-up and pages were the user's throughout).
    void indexGenerationEnded(QWidget* setupWindow);
    void resetIndexEngineAdjustment();

    AppContext& ctx_;
    LaunchPages& pages_;
    IndexStartState indexState_;
    std::unique_ptr<StartGen> startGen_;
    std::shared_ptr<IndexStartJob> indexJob_;
    JobId indexJobId_ = 0;            // the sequence as the job owner knows it
    bool activationSkipped_ = false;  // SkipActivation as the sequence found it
    // The sequence is being started: an end now is a refusal of its checks,
    // which changed nothing the pages show.
    bool indexStarting_ = false;
    bool programEnding_ = false;
    // The passes of the batch list to run, as the batch dialog set them
    // last; a batch takes its own copy as it starts.
    int batchRepeats_ = 0;
    std::unique_ptr<Sequences> sequences_;
    // The run started last and its job (what a sequence reads of its end).
    std::shared_ptr<RunSession> lastSession_;
    JobId lastRun_ = 0;
};

}  // namespace run
}  // namespace zb
