// The index step of a launch as one run job (common/run/run_job.h): the
// in-process run of the composition-dependent list (cd_run_job.h) or the
// multi-process generation of the index tables (index_generation.h), with
// what comes before and after it.
//
// start() prepares the step and starts the run it holds. The in-process
// run: the old report goes, the playing strategy is read (a strategy that
// counts tens as nothing makes every row "always" or "never") and the index
// engine is loaded. The multi-process generation: the workers' old reports
// go and workers an earlier run of this program left end, the index
// database is opened (one that cannot be read is moved aside), an empty
// report is written, the launch's shoe and start-card check is made again,
// the set-up pair is read as saved, the strategy is prepared (and, when one
// is created, saved under its new number) and the generation is made on the
// run's workers. A start refused on the way is said and ends the step.
//
// At its end, however it came (completed, stopped by the user, failed, or
// refused at its start), the step resets the index engine's running-count
// adjustment, archives the report "temp.rep" as "sl<N>.REP" with its
// "ARC.LOG" record (noted as incomplete when the run was stopped; the
// settings keep the archive number), removes the generation's files, and
// then tells its listener the outcome, once. Ticks and stops are handed to
// the run it holds, whose own listener (the window that shows it) hears its
// rows, grid, progress and end as before.
//
// What the step has for the user goes out through `say`, which its maker
// routes to after the owner's step. The end says at most one box of its own:
// what the step and the run it holds said on the way to the end (a refusal,
// a strategy that could not be saved), the run's failure, and what the
// archive and the settings could not write, with what was kept, together;
// a generation that completed says "Done" first. The window then says
// nothing more of that end (`endSaid`). An end with nothing to tell but the
// run's own end leaves that to the window.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/index/logic/cd_run_job.h"
#include "app/index/logic/index_generation.h"
#include "common/records/play_strategy_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"
#include "common/run/run_clock.h"
#include "common/run/run_job.h"

namespace zb {
class MessageService;
class SettingsService;
class WorkerMaster;
struct EngineObject;
}  // namespace zb

namespace zb::index {

inline constexpr const char* kIndexEngineBuild = "zbgo4a";
// What the end of a generation that completed says.
inline constexpr const char* kDoneWords = "Done";

struct IndexStepInputs {
    // The composition-dependent list in this process; otherwise the
    // multi-process generation.
    bool inProcess = false;
    std::filesystem::path dataFolder;
    std::filesystem::path programFolder;  // where the worker program lies
    SimSetupRecord sim;                   // the set-up in place
    SeatSetupRecord seat;
    // The open configuration, as its pair is saved; empty: the pair above is
    // the step's own (a sequence's copy), read from no configuration's files.
    std::string setupName;
    SettingsService* settings = nullptr;
    // Where a failed save of the settings at the end is said: it is gathered
    // into the end's one box. None: the settings service says it itself.
    MessageService* messages = nullptr;
    // The index build's engine object, loaded when first asked (throws when
    // it cannot be); none: no engine in this build.
    std::function<EngineObject&()> indexEngine;
    WorkerMaster* workers = nullptr;  // the run's one worker master; none: no worker can start
    RunClock* clock = nullptr;        // the run's clock; a steady one when none is given
    double pollSeconds = 2.5;         // between two reads of the index database
    // What the launch asks: the strategy created (0 none), the second pass
    // of a multi-pass generation, one run of a series.
    int newStrategyNumber = 0;
    bool secondPass = false;
    bool seriesRun = false;
    // A message for the user (`secondRoutine`: the shoe checks' routine).
    std::function<void(const std::string& message, bool secondRoutine)> say;
};

struct IndexStepOutcome {
    run::JobEnd end = run::JobEnd::Completed;
    std::string message;  // why the run failed, as its end said it
    // The start was refused: nothing was generated (the user was told why).
    bool refused = false;
    // The refusal closes the window that shows the step (the start card).
    bool closeWindow = false;
    // The generation's set-up and strategy were read before the refusal.
    bool strategyRead = false;
    // The step ended after one stage: a first pass, or a run of a series.
    bool endedAfterOneStage = false;
    bool stopped = false;  // archived as stopped before its end
    // The step said the end in its one box, the run's own end words in it:
    // the window says nothing of this end.
    bool endSaid = false;
    int archivedAs = 0;    // the archive number of the report (0: not archived)
    // The run's report where it lies after the end: its archive copy, or
    // "temp.rep" when it could not be archived.
    std::filesystem::path report;
};

class IndexStepListener {
public:
    virtual ~IndexStepListener() = default;
    // Told once, after the report was archived.
    virtual void stepEnded(const IndexStepOutcome& outcome) = 0;
};

class IndexStepJob final : public run::RunJob {
public:
    explicit IndexStepJob(IndexStepInputs inputs);
    ~IndexStepJob() override;
    IndexStepJob(const IndexStepJob&) = delete;
    IndexStepJob& operator=(const IndexStepJob&) = delete;

    // Who hears the run the step holds; set before start().
    void listenToCdRun(CdRunListener* listener);
    void listenToGeneration(multiindex::GenerationListener* listener);
    void setListener(IndexStepListener* listener) { listener_ = listener; }

    // Prepares and starts the run; a refused start ends the step at once.
    void start();
    void tick() override;
    void abort() override;
    void fail() override;
    bool ended() const override { return ended_; }
    run::JobEnd endedAs() const override { return outcome_.end; }
    bool running() const { return started_ && !ended_; }
    const IndexStepOutcome& outcome() const { return outcome_; }
    bool inProcess() const { return inputs_.inProcess; }
    // The program is ending (a logout) while the step plays: a report that
    // holds no row by then (the stop came at the stage's first write) is
    // no index run, and the end archives nothing and leaves no report file.
    void programEnding() { programEnding_ = true; }

    // The run held (none before the start, nor after a refused one).
    CdRunJob* cdRun() const { return cdRun_.get(); }
    multiindex::IndexGeneration* generation() const { return generation_.get(); }
    // The multi-process generation's set-up pair as saved, and the strategy
    // it writes (its own while it runs).
    const SimSetupRecord& generationSetup() const { return genSim_; }
    bool createsStrategy() const { return createStrategy_; }
    int newStrategyNumber() const { return inputs_.newStrategyNumber; }
    PlayStrategyRecord& strategy();
    PlayStrategyExtension& extension();

private:
    // Hands the generation's news on to its listener, and ends the step as
    // soon as the generation has ended (however its end came: a tick, a
    // poll, a stop).
    class GenerationRelay final : public multiindex::GenerationListener {
    public:
        explicit GenerationRelay(IndexStepJob& step) : step_(step) {}
        void stageStarted(const multiindex::Stage& stage, const SimSetupRecord& stageSim,
                          bool withInsurance) override;
        void gridChanged() override;
        void stageEnded() override;
        void say(const std::string& message) override;
        void jobProgress(const run::JobProgress& progress) override;
        void jobEnded(run::JobEnd end, const std::string& message) override;

    private:
        IndexStepJob& step_;
    };

    void startInProcess();
    void startGeneration();
    bool prepareStrategy();
    void refuse(const std::string& message, bool secondRoutine = false);
    void say(const std::string& message, bool secondRoutine = false);
    // A word of the run held (a generation's), heard as `say` hears the step's.
    void runSaid(const std::string& message);
    // Runs `call`, which may end the step, holding what is said meanwhile:
    // an end in it says the words in its one box; otherwise they are passed
    // on as they came once it has returned.
    template <class Call>
    void holdingWords(Call&& call);
    void passHeldWordsOn();
    // The end's archive, the settings' save among it; the problems it met.
    std::vector<std::string> archiveReport(bool stopped);
    void heldRunEnded();
    void finish(run::JobEnd end, const std::string& message, bool stopped);

    IndexStepInputs inputs_;
    IndexStepListener* listener_ = nullptr;
    CdRunListener* cdListener_ = nullptr;
    multiindex::GenerationListener* generationListener_ = nullptr;
    GenerationRelay relay_{*this};
    std::shared_ptr<CdRunJob> cdRun_;
    std::shared_ptr<multiindex::IndexGeneration> generation_;
    SteadyRunClock steadyClock_;
    bool started_ = false;
    bool programEnding_ = false;
    bool ended_ = false;
    IndexStepOutcome outcome_;
    struct HeldWord {
        std::string text;
        bool secondRoutine = false;
        bool ofTheRun = false;  // the generation's, for its listener
    };
    std::vector<HeldWord> heldWords_;
    int holding_ = 0;                    // calls under way that hold the words said
    std::vector<std::string> gathered_;  // what the program's services said meanwhile
    SimSetupRecord genSim_;
    PlayStrategyRecord strategy_;
    PlayStrategyExtension extension_;
    bool createStrategy_ = false;
};

}  // namespace zb::index
