// The run commands of the set-up window with the real set-up pages: Start
// Sim, the steps of a multi-sim after each run, a batch from its dialog to
// its next entry, the multi-sim rules saved with the pages, Extend of an
// archived run, and a refusal. The results window is stood in for by a
// recorder of the launches it would take over.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "app/index/widgets/frm_ind2.h"
#include "app/index/widgets/index_windows.h"
#include "app/results/widgets/frmsimout.h"
#include "app/results/widgets/results_windows.h"
#include "app/run/logic/idle_seats.h"
#include "app/run/logic/multi_sim.h"
#include "app/run/logic/run_controller.h"
#include "app/run/widgets/frmbatch.h"
#include "app/run/widgets/run_launcher.h"
#include "app/setup/logic/configurations.h"
#include "app/setup/logic/controls.h"
#include "app/setup/logic/tests/setup_fixture.h"
#include "app/setup/widgets/editor_pages.h"
#include "app/setup/widgets/frmsim.h"
#include "app/setup/widgets/launch_pages.h"
#include "app/strategy/logic/strategy_session.h"
#include "app/strategy/widgets/strategy_windows.h"
#include "common/archive/archive_sim.h"
#include "common/archive/qt/archive_tree.h"
#include "common/archive/run_archive.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/index_db/index_db.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/rounds_count.h"
#include "common/records/setup_pair.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"
#include "common/run/tests/stand_in_job.h"
#include "common/services/data_folder.h"
#include "common/services/program_services.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/small_folder.h"
#include "common/testing/temp_folder.h"

namespace fs = std::filesystem;
using namespace zb;

namespace {

constexpr const char* kOther = "Second Table";

// The fixture's set-up less the options Multi-Tracking refuses and those its
// engine build (the fullest, for its custom rules and its log) cannot deal,
// and no debug run.
SetupPair launchableSetup(const std::string& name) {
    SetupPair pair = setup::testing::consistentSetup();
    pair.sim.CsmOn = 0;
    pair.sim.NextCardingOn = 0;
    pair.sim.NcPartial = 0;  // partial next-carding is next-carding
    pair.sim.RemoveSeatEffect = 0;
    pair.sim.MultiCardSurrender = 0;
    pair.sim.DataLimitKind = 0;
    pair.sim.DataLimitChecks.fill(0);
    pair.sim.DebugOn = 0;
    pair.seat.SetupName = name;
    return pair;
}

// A ZbIndex set-up whose composition-dependent list is one row (hard 16
// against an ace, insurance), with no risk aversion, no second pass and no
// Auto Sim.
void oneCompositionRow(SimSetupRecord& sim) {
    sim.SimulatorType = 3;
    sim.IndexCompDependent = -1;
    sim.CdCount = 1;
    sim.CdDealerCard[0] = 1;
    sim.CdPlayerCards[0] = {10, 6};
    sim.CdValue[0] = 7;
    sim.SimpleCountOptions.fill(0);
    sim.DiscardSplit = sim.DiscardDouble = 0;
    sim.IndexAllInsurance = 0;
    sim.IndexRaOn = sim.IndexAutoSim = sim.IndexMultiPass = 0;
    sim.IndexStartCard = 0;
}

// A ZbIndex set-up of one cell (hard 16 against X) that makes strategy 150,
// its workers stood in for by a script that waits for "done<column>".
void prepareOneCellGeneration(const fs::path& folder, AppContext& ctx) {
    {
        const fs::path worker = folder / kWorkerProgramName;
        std::ofstream(worker) << "#!/bin/sh\nwhile [ ! -e \"$ZB_DATA_DIR/done$1\" ]; do sleep 0.01; done\n";
        fs::permissions(worker, fs::perms::owner_all);
    }
    ctx.settings.update([](auto& s) {
        s.ThreadsSetting = 2;
        s.LastUserStrategy = 149;
    });
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) {
        sim.SimulatorType = 3;
        sim.SimpleCountOptions.fill(0);
        sim.DiscardSplit = sim.DiscardDouble = 0;
        sim.HoleCardingOn = sim.NextCardingOn = 0;
        sim.IndexCompDependent = sim.IndexRaOn = sim.IndexAutoSim = sim.IndexMultiPass = 0;
        sim.IndexAllInsurance = sim.IndexAddInsurance = 0;
        sim.IndexStartCard = 0;
        sim.IndexSets.fill(0);
        sim.IndexTableTypes.fill(0);
        for (auto& table : sim.IndexMask)
            for (auto& row : table)
                row.fill(0);
        sim.IndexTableTypes[6] = -1;  // hard hit/stand: 16 against X
        sim.IndexMask[6][1][8] = 255;
        sim.IndexCreateStrategy = -1;
        sim.IndexNewStrategyName = "Start Gen Made";
    });
}

// The run area's commands, with the batch and multi-sim dialogs stood in
// for when a test gives its own.
class RecordingLauncher : public run::RunLauncher {
public:
    RecordingLauncher(AppContext& context, run::LaunchPages& pages) : RunLauncher(context, pages), ctx_(context) {}
    // Each run the launch makes is shown in the results port on the job
    // `play` stands in for it (by default none plays: the id 0); no `play`:
    // the run itself.
    std::function<run::JobId(QWidget*)> play = [](QWidget*) { return run::JobId{0}; };
    // Each session the launch makes, as it is made.
    std::vector<std::shared_ptr<run::RunSession>> sessions;
    run::JobId launchSession(QWidget* setupWindow, std::shared_ptr<run::RunSession> session) override {
        sessions.push_back(session);
        if (!play) return RunLauncher::launchSession(setupWindow, std::move(session));
        const run::JobId id = play(setupWindow);
        ctx_.windows.results().showRunWindow(setupWindow, id);
        return id;
    }
    // A test's index port stands in for the index step: it records the
    // request and plays its own job.
    MadeJob makeIndexStep(bool inProcess, const IndexGenerationRequest& request) override {
        if (auto* fake = dynamic_cast<test::FakeIndexPort*>(&ctx_.windows.index()))
            return fake->makeIndexStep(inProcess, request);
        return RunLauncher::makeIndexStep(inProcess, request);
    }
    std::function<void(QWidget*)> batchDialog;
    std::function<void(QWidget*)> multiSimRules;
    void showBatchDialog(QWidget* owner) override {
        if (batchDialog)
            batchDialog(owner);
        else
            RunLauncher::showBatchDialog(owner);
    }
    void showMultiSimRules(QWidget* owner) override {
        if (multiSimRules)
            multiSimRules(owner);
        else
            RunLauncher::showMultiSimRules(owner);
    }

private:
    AppContext& ctx_;
};

struct StandInJob;

class Launches : public ::testing::Test {
protected:
    void SetUp() override {
        test::testApplication();
        ctx.folders.data = ctx.folders.work = ctx.folders.program = folder.path();
        ctx.settings.OpenSettingsRecord(folder.path(), false);
        saveSetupPair(folder.path(), setup::testing::kSetupName, launchableSetup(setup::testing::kSetupName));
        saveSetupPair(folder.path(), kOther, launchableSetup(kOther));
        // The seats' strategies, which a launch finds in the data folder.
        const SetupPair seats = launchableSetup(kOther);
        for (std::size_t seat = 0; seat < 7; ++seat) {
            SavePlayerRecord(folder.path(), seats.seat.SeatPlayNumber[seat], PlayStrategyRecord{}, {});
            writeBetStrategy(folder.path(), seats.seat.SeatBetNumber[seat], BetStrategyRecord{});
        }
        auto owned = std::make_unique<setup::SetupPages>(ctx);
        pages = owned.get();
        window = std::make_unique<frmsim>(ctx, std::move(owned));
        window->Load();
        launchPages = std::make_unique<setup::SetupLaunchPages>(*pages);
        launcher = std::make_unique<RecordingLauncher>(ctx, *launchPages);
        registeredRuns = ctx.windows.add(*launcher);
        // The run's window shows the run's own copy: its configuration and
        // its title.
        results.show = [this](QWidget*) {
            const run::RunSession& run = *launcher->sessions.back();
            launched.push_back(run.configuration());
            titles.push_back(trimRight(run.setup().seat.SetupTitle));
        };
        registeredResults = ctx.windows.add(results);
        open(setup::testing::kSetupName);
    }
    void TearDown() override {
        registeredIndex.reset();
        indexWindows.reset();
        ctx.runController = nullptr;
        registeredRuns.reset();
        registeredResults.reset();
        launcher.reset();
        window.reset();
    }
    // "Start Gen" of a one-cell generation through the real index windows,
    // its columns on the run's workers.
    void startGenThroughTheIndexWindows() {
        controller = std::make_unique<RunController>(RunController::Folders{folder.path(), folder.path()});
        ctx.runController = controller.get();
        prepareOneCellGeneration(folder.path(), ctx);
        indexWindows = std::make_unique<index::IndexWindows>(ctx);
        registeredIndex = ctx.windows.add(*indexWindows);
        pages->getcfg();
    }
    void open(const std::string& name) {
        ctx.settings.update([&](auto& s) { s.CurrentSetupName = name; });
        window->OpenSetupFiles();
        window->ConfigurationOpen = true;
        pages->setConfigurationOpen(true);
    }
    // Each run the launch hands to the results port is a stand-in job.
    void playStandIns() {
        launcher->play = [this](QWidget*) {
            runs.push_back(test::adoptStandIn(ctx.jobs(), run::JobKind::Simulation));
            return runs.back().id;
        };
    }
    // The run under way completes; its sequence, ticked by the owner, starts
    // the next run or ends.
    void endRun(run::JobEnd end = run::JobEnd::Completed) {
        ASSERT_FALSE(runs.empty());
        const std::size_t before = launched.size();
        runs.back().job->finish(end);
        for (int wait = 0; wait < 300 && launched.size() == before && ctx.jobs().running(run::JobKind::Simulation);
             ++wait)
            QTest::qWait(10);
    }
    // Lets the event loop tick the "Start Gen" job until it has ended.
    void finishStartGen() {
        for (int wait = 0; wait < 500 && launcher->startGenUnderWay(); ++wait)
            QTest::qWait(10);
        EXPECT_FALSE(launcher->startGenUnderWay());
    }
    // "Start Gen"'s sub-jobs stood in for: each run it launches (into
    // `runs`) and each index step it opens (into `steps`) is a job the test
    // ends itself, its window open until the test closes it.
    void standInSubJobs(test::FakeIndexPort& index, std::vector<std::shared_ptr<StandInJob>>& runs,
                        std::vector<std::shared_ptr<StandInJob>>& steps);
    SetupPair onDisk(const std::string& name = setup::testing::kSetupName) {
        return loadSetupPair(folder.path(), name);
    }

    zb::testing::TempFolder folder;
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
    setup::SetupPages* pages = nullptr;
    std::unique_ptr<frmsim> window;
    std::unique_ptr<setup::SetupLaunchPages> launchPages;
    std::unique_ptr<RecordingLauncher> launcher;
    test::FakeResultsPort results;
    WindowPorts::Registration registeredRuns;
    WindowPorts::Registration registeredResults;
    std::unique_ptr<RunController> controller;
    std::unique_ptr<index::IndexWindows> indexWindows;
    WindowPorts::Registration registeredIndex;
    std::vector<std::string> launched;
    std::vector<std::string> titles;
    std::vector<test::StandIn> runs;
};

TEST_F(Launches, StartSimPreparesTheSetupAndHandsTheRunOver) {
    // The results window plays the run as a simulation of the job owner.
    playStandIns();
    ctx.settings.update([&](auto& s) { s.MultiSimRunNumber = 9999; });  // what an older program left
    window->ToolClick("Start Sim");
    ASSERT_EQ(launched, std::vector<std::string>{setup::testing::kSetupName}) << platform.shown.front();
    EXPECT_EQ(ctx.settings.Settings.MultiSimRunNumber, 9999) << "no step goes through the settings";
    // The run plays its own copy, prepared for it; the configuration, on
    // disk and in memory, is the user's as the pages stored it.
    const SetupPair played = launcher->sessions.back()->setup();
    EXPECT_EQ(played.sim.LaunchMarkChar, 1);
    EXPECT_EQ(trimRight(played.sim.SampleBetFiles[8]), "sambet08.bet");
    EXPECT_EQ(played.seat.Reserved1442, 7 - 3);  // three players' tabs
    EXPECT_EQ(played.sim.SpreadMinCopy, played.sim.MinBetUnits);
    EXPECT_EQ(onDisk().sim.LaunchMarkChar, 0);
    EXPECT_EQ(ctx.CurSimSetup.LaunchMarkChar, 0);
    EXPECT_EQ(onDisk().sim.toBytes(), ctx.CurSimSetup.toBytes());
    // A second Start Sim while the run is under way starts nothing.
    window->ToolClick("Start Sim");
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_EQ(platform.shown, std::vector<std::string>{"A simulation is running already."});
    ASSERT_EQ(runs.size(), 1u);
    runs[0].job->finish();
}

// Whether a simulation is under way is asked of the job owner: Start Sim says
// "A simulation is running already." while the job the results window took
// over runs, and starts the next run once that job has ended.
TEST_F(Launches, StartSimAsksTheOwnerWhetherASimulationIsUnderWay) {
    playStandIns();
    window->ToolClick("Start Sim");
    ASSERT_EQ(launched.size(), 1u) << (platform.shown.empty() ? "" : platform.shown.back());
    EXPECT_TRUE(ctx.jobs().running(run::JobKind::Simulation));
    platform.shown.clear();
    window->ToolClick("Start Sim");
    EXPECT_EQ(launched.size(), 1u) << "refused while the run is under way";
    EXPECT_EQ(platform.shown, std::vector<std::string>{"A simulation is running already."});
    // Another kind of job under way does not hold Simulate up.
    runs[0].job->finish();
    const test::StandIn other = test::adoptStandIn(ctx.jobs(), run::JobKind::Other);
    EXPECT_FALSE(ctx.jobs().running(run::JobKind::Simulation));
    platform.shown.clear();
    window->ToolClick("Start Sim");
    EXPECT_EQ(launched.size(), 2u) << (platform.shown.empty() ? "" : platform.shown.back());
    EXPECT_EQ(runs.size(), 2u);
    runs[1].job->finish();
    other.job->finish();
    // A job that holds the worker processes (a batch of the batch window)
    // refuses Simulate with a word naming it, before the set-up is touched.
    auto batch = std::make_shared<test::StandInJob>();
    run::JobTerms batchTerms;
    batchTerms.holds = run::kRunHolds;
    batchTerms.title = "the batch of \"a six\"";
    ASSERT_TRUE(ctx.jobs().launch(batch, batchTerms, {}));
    const SetupPair before = onDisk();
    platform.shown.clear();
    window->ToolClick("Start Sim");
    EXPECT_EQ(launched.size(), 2u);
    EXPECT_EQ(platform.shown,
              std::vector<std::string>{"The simulation of \"" + std::string(setup::testing::kSetupName) +
                                       "\" was not started: the batch of \"a six\" is running. Start it "
                                       "again once that has ended."});
    EXPECT_EQ(onDisk().sim.toBytes(), before.sim.toBytes()) << "the refused launch saved nothing";
    batch->finish();
}

// Start Gen while a simulation holds the workers is refused with a word
// naming it, before the pages are saved and before its checks.
TEST_F(Launches, StartGenDuringASimulationIsRefusedNamingItAndSavesNothing) {
    test::FakeIndexPort index;
    auto registeredIndex = ctx.windows.add(index);
    bool opened = false;
    index.showWindow = [&](QWidget*, bool) { opened = true; };
    auto simulation = std::make_shared<test::StandInJob>();
    run::JobTerms terms;
    terms.kind = run::JobKind::Simulation;
    terms.holds = run::kRunHolds;
    terms.title = "the simulation of \"a one\"";
    ASSERT_TRUE(ctx.jobs().launch(simulation, terms, {}));
    const SetupPair before = onDisk();
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) { oneCompositionRow(sim); });
    pages->getcfg();
    platform.shown.clear();
    window->ToolClick("Start Sim");
    EXPECT_EQ(platform.shown,
              std::vector<std::string>{"Start Gen of \"" + std::string(setup::testing::kSetupName) +
                                       "\" was not started: the simulation of \"a one\" is running. Start "
                                       "it again once that has ended."});
    EXPECT_FALSE(opened);
    EXPECT_FALSE(launcher->startGenUnderWay());
    EXPECT_EQ(onDisk().sim.toBytes(), before.sim.toBytes()) << "the refused Start Gen saved nothing";
    simulation->finish();
}

// On a data folder with no room left, Start Gen's click says one box: what
// its page save could not write (the settings) and that nothing was started,
// together.
TEST_F(Launches, StartGenOnAFullDataFolderSaysOneBox) {
    zb::testing::SmallFolder small(2 << 20);
    SKIP_WITHOUT_SMALL_FOLDER(small);
    for (const auto& entry : fs::directory_iterator(folder.path()))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), small / entry.path().filename().string());
    const auto dataFolder = [this](const fs::path& to) {
        ctx.folders.data = ctx.folders.work = ctx.folders.program = to;
        ctx.settings.OpenSettingsRecord(to, false);
        open(setup::testing::kSetupName);
    };
    dataFolder(small.path());
    prepareOneCellGeneration(small.path(), ctx);  // it makes a strategy: the settings keep its number
    test::FakeIndexPort index;
    auto registeredIndex = ctx.windows.add(index);
    pages->getcfg();
    int refused = 0;
    for (std::uintmax_t room = 0; room <= 400 * 1024; room += 4096) {
        SCOPED_TRACE(room);
        small.fill(room);
        platform.shown.clear();
        window->ToolClick("Start Sim");
        EXPECT_LE(platform.shown.size(), 1u) << ::testing::PrintToString(platform.shown);
        if (!launcher->startGenUnderWay()) ++refused;
        finishStartGen();
        small.makeRoom();
        // Nothing of the sequence is left behind.
        for (const char* extension : {kSimSetupExtension, kSeatSetupExtension})
            EXPECT_FALSE(fs::exists(small / (std::string("zzzztemp") + extension))) << extension;
    }
    EXPECT_GT(refused, 0) << "no level of room was too little";
    dataFolder(folder.path());
}

// Workers stood in for by a script: each hands over "ready<n>.SZZ" of the
// data folder as its results file whenever one is there, and ends once
// "done<n>" is there.
void standInWorkers(const fs::path& folder) {
    const fs::path worker = folder / kWorkerProgramName;
    std::ofstream(worker)
        << "#!/bin/sh\n"
           "n=${1%%,*}\n"
           "d=\"$ZB_DATA_DIR\"\n"
           "hand() { [ -f \"$d/ready$n.SZZ\" ] && mv \"$d/ready$n.SZZ\" \"$d/xxx$n.SZZ\"; }\n"
           "while [ ! -e \"$d/done$n\" ]; do hand; sleep 0.01; done\n"
           "hand\n"
           "exit 0\n";
    fs::permissions(worker, fs::perms::owner_all);
}

// What worker `n` has played so far, as its results file says.
void workerPlayed(const fs::path& folder, int n, float rounds) {
    ResultsBlock block;
    block.single(step::RoundsPlayed) = rounds;
    block.single(step::ShufflesLastChunk) = rounds / 100'000;
    const fs::path ready = folder / ("ready" + std::to_string(n) + ".SZZ");
    WriteResultsBlockFile(block, folder / "ready.part");
    fs::rename(folder / "ready.part", ready);
}

// The results windows open now: the run's, and those that view stored results.
std::vector<results::frmsimout*> resultsWindows() {
    std::vector<results::frmsimout*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<results::frmsimout*>(widget); window && window->isVisible())
            windows.push_back(window);
    return windows;
}

// A run plays what it was launched with: viewing an archived run (Stats),
// loading its set-up (Load) and opening another configuration (Open) while
// the run plays start nothing and change neither the run's set-up nor its
// results, and the run goes on to archive all its rounds.
TEST_F(Launches, WhatTheUserOpensDuringARunLeavesTheRunAlone) {
    controller = std::make_unique<RunController>(RunController::Folders{folder.path(), folder.path()});
    ctx.runController = controller.get();
    standInWorkers(folder.path());
    test::RecordingAskUser asked{&ctx.messages};
    ctx.setAsk(&asked);
    results::ResultsWindows resultsPort(ctx, [this] { return static_cast<QWidget*>(window.get()); });
    auto realResults = ctx.windows.add(resultsPort);
    launcher->play = nullptr;  // the run itself, in the real results window
    // An archived run of one million rounds, sl1.SZP.
    SetupPair archivedPair = launchableSetup("Archived run");
    setTotalRoundsCount(archivedPair.sim, 1'000'000);
    ResultsBlock archivedResults;
    archivedResults.single(step::RoundsPlayed) = 1e6f;
    archivedResults.single(step::ShufflesLastChunk) = 10;
    ArchiveSimInput in;
    in.dataFolder = folder.path();
    in.settings = &ctx.settings.Settings;
    in.keepArchiveNumber = [&](std::int32_t n) {
        ctx.settings.update([n](auto& s) { s.LastArchiveNumber = n; });
    };
    in.current = &archivedPair;
    in.results = &archivedResults;
    ASSERT_TRUE(ArchiveSim(in).zip.ok());
    ASSERT_EQ(ctx.settings.Settings.LastArchiveNumber, 1);
    // The run, on two workers.
    SetupPair played = launchableSetup(setup::testing::kSetupName);
    setTotalRoundsCount(played.sim, 8'000'000);
    played.sim.HandLogOn = 0;
    saveSetupPair(folder.path(), setup::testing::kSetupName, played);
    ctx.settings.update([](auto& s) {
        s.ThreadsSetting = 3;
        s.SetOptionFlag(OptionFlag::KeepHandLog, 0);
    });
    open(setup::testing::kSetupName);
    launchPages->setKeepLogChecked(false);  // a run that keeps no hand log plays on workers
    window->ToolClick("Start Sim");
    ASSERT_EQ(resultsWindows().size(), 1u) << ::testing::PrintToString(platform.shown);
    QPointer<results::frmsimout> runWindow = resultsWindows().front();
    run::RunSession* session = runWindow->session();
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->playsOnWorkers());
    const auto said = [&] {
        return ::testing::PrintToString(platform.shown) + ::testing::PrintToString(asked.informs);
    };
    const Bytes runSim = session->setup().sim.toBytes();
    const Bytes runSeat = session->setup().seat.toBytes();
    // Half the rounds played, a quarter by each worker.
    const auto target = static_cast<float>(totalRoundsCount(session->setup().sim));
    workerPlayed(folder.path(), 1, target / 4);
    workerPlayed(folder.path(), 2, target / 4);
    const auto shownRounds = [](const results::frmsimout* w) {
        return w->shownResults().single(step::RoundsPlayed);
    };
    for (int wait = 0; wait < 1000 && runWindow && shownRounds(runWindow) < target / 2; ++wait)
        QTest::qWait(10);
    ASSERT_TRUE(runWindow) << said();
    ASSERT_EQ(shownRounds(runWindow), target / 2) << said();
    ASSERT_TRUE(ctx.jobs().busy());
    const auto runStillAsLaunched = [&](const char* after) {
        SCOPED_TRACE(after);
        QTest::qWait(300);  // a few of the run's ticks
        EXPECT_EQ(session->setup().sim.toBytes(), runSim);
        EXPECT_EQ(session->setup().seat.toBytes(), runSeat);
        EXPECT_EQ(shownRounds(runWindow), target / 2);
        EXPECT_FALSE(session->ended());
        EXPECT_EQ(controller->workers().aliveWorkers().size(), 2u);
        EXPECT_FALSE(fs::exists(folder / "sl2.SZP")) << "nothing else was archived";
        EXPECT_EQ(ctx.settings.Settings.LastArchiveNumber, 1);
        for (const results::frmsimout* w : resultsWindows()) {
            if (w != runWindow) {
                EXPECT_FALSE(w->session()) << "a window that views results plays no run";
            }
        }
    };
    // Archives, the archived run, Stats: its figures from its own file.
    window->ToolClick("Find");
    const auto select = [&](const std::string& key) {
        window->SSTA->clearSelection();
        for (QTreeWidgetItemIterator it(window->SSTA); *it; ++it)
            if ((*it)->data(0, kArchiveKeyRole).toString().toStdString() == key)
                window->SSTA->setCurrentItem(*it, 0, QItemSelectionModel::Select);
    };
    const auto click = [&](const char* tool) {
        QAction* action = window->toolAction("FBar", tool);
        ASSERT_TRUE(action) << tool;
        action->trigger();
    };
    select("sl1.SZP");
    click("Stats");
    QTest::qWait(50);
    ASSERT_EQ(resultsWindows().size(), 2u);
    results::frmsimout* viewer =
        resultsWindows().front() == runWindow ? resultsWindows().back() : resultsWindows().front();
    EXPECT_EQ(shownRounds(viewer), 1e6f);
    EXPECT_EQ(trimRight(viewer->shownSeat().SetupName), "Archived run");
    runStillAsLaunched("Stats");
    // Load: the archived set-up in memory.
    asked.whenNoneLeft = Answer::Yes;
    select("sl1.SZP");
    click("Load");
    EXPECT_EQ(trimRight(ctx.CurSeatSetup.SetupName), "Archived run");
    runStillAsLaunched("Load");
    // Open: another configuration.
    open(kOther);
    EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), kOther);
    runStillAsLaunched("Open");
    // The rest of the rounds, and the end.
    workerPlayed(folder.path(), 1, target / 2);
    workerPlayed(folder.path(), 2, target / 2);
    std::ofstream(folder / "done1").flush();
    std::ofstream(folder / "done2").flush();
    for (int wait = 0; wait < 1000 && !runWindow->runEnded(); ++wait)
        QTest::qWait(10);
    ASSERT_TRUE(runWindow->runEnded());
    EXPECT_FALSE(ctx.jobs().busy());
    ASSERT_EQ(ctx.settings.Settings.LastArchiveNumber, 2);
    ASSERT_TRUE(unpackArchive(folder.path(), 2, nullptr).ok());
    const fs::path payload = dataFilePath(folder.path(), archive::kPayloadName);
    ResultsBlock archivedRun;
    ReadResultsBlock(archivedRun, payload);
    EXPECT_EQ(archivedRun.single(step::RoundsPlayed), target) << "every round archived";
    const SetupPair archivedSetup = ReadArchiveHeader(payload).pair;
    EXPECT_EQ(static_cast<float>(totalRoundsCount(archivedSetup.sim)), target);
    EXPECT_EQ(trimRight(archivedSetup.seat.SetupName), setup::testing::kSetupName);
    EXPECT_EQ(
        std::count_if(asked.informs.begin(), asked.informs.end(),
                      [](const std::string& text) { return text.rfind("Simulation Complete.", 0) == 0; }),
        1)
        << said();
    // The run's results are the ones in memory now; the archived run's
    // window still shows its own.
    EXPECT_EQ(ctx.Results.single(step::RoundsPlayed), target);
    EXPECT_EQ(shownRounds(viewer), 1e6f);
    for (results::frmsimout* w : resultsWindows())
        w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ctx.setAsk(nullptr);
}

// "Start Gen" with the index generator: the pages' rows checked, and the
// in-process index window opened through the launch check.
TEST_F(Launches, StartGenChecksTheRowsAndOpensTheInProcessIndexWindow) {
    test::FakeIndexPort index;
    auto registeredIndex = ctx.windows.add(index);
    std::vector<bool> opened;
    index.showWindow = [&](QWidget*, bool inProcess) {
        opened.push_back(inProcess);
        EXPECT_TRUE(ctx.windows.index().indexWindowOpen());
        // The generation's strategy copy while it runs; no set-up is kept
        // aside (the sequence holds its own copy in memory).
        EXPECT_FALSE(fs::exists(folder / "zzzztemp.zba"));
        EXPECT_TRUE(fs::exists(folder / "USPtemp.dxt"));
    };
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) {
        oneCompositionRow(sim);
        sim.CdDealerCard[0] = 10;  // insurance against a ten: refused
    });
    pages->getcfg();
    window->ToolClick("Start Sim");
    EXPECT_TRUE(opened.empty());
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(platform.shown.back(), "Row 1: Dealer card must be Ace for Insurance.");

    ctx.setup.edit([&](auto& sim, auto&) { sim.CdDealerCard[0] = 1; });
    pages->getcfg();
    window->ToolClick("Start Sim");
    finishStartGen();
    ASSERT_EQ(opened, std::vector<bool>{true}) << platform.shown.back();
    EXPECT_FALSE(ctx.windows.index().indexWindowOpen());
    EXPECT_TRUE(launched.empty());  // no simulation without RA indexes or Auto Sim
    EXPECT_EQ(ctx.CurSimSetup.SimulatorType, 3);
    // ... which go at its end.
    for (const char* scratch : {"zzzztemp.zba", "zzzztemp.cfa", "USPtemp.dxt"})
        EXPECT_FALSE(fs::exists(folder / scratch)) << scratch;

    // With RA indexes and Auto Sim: a pre-simulation, the window, then the
    // simulation with the new strategy; each results window closes at once.
    const auto recordLaunch = results.show;
    results.show = [&](QWidget* owner) {
        recordLaunch(owner);
        // The run plays its own standard copy; the set-up in memory stays
        // the user's index set-up.
        EXPECT_EQ(launcher->sessions.back()->setup().sim.SimulatorType, 0);
        EXPECT_EQ(ctx.CurSimSetup.SimulatorType, 3);
    };
    ctx.setup.edit([&](auto& sim, auto&) {
        sim.IndexRaOn = -1;
        sim.IndexRiskAversion = 1.0f;
        sim.IndexAutoSim = -1;
    });
    pages->getcfg();
    window->ToolClick("Start Sim");
    finishStartGen();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(launched.size(), 2u);
    EXPECT_EQ(ctx.CurSimSetup.SimulatorType, 3);  // the user's set-up untouched
    EXPECT_FALSE(ctx.jobs().busy());
}

// A sub-job of "Start Gen" stood in for: it runs until the test ends it
// (done) or a stop reaches it.
struct StandInJob final : run::RunJob {
    void tick() override {}
    void abort() override { aborted = done = true; }
    void fail() override { done = true; }
    bool ended() const override { return done; }
    run::JobEnd endedAs() const override { return aborted ? run::JobEnd::Aborted : run::JobEnd::Completed; }
    bool aborted = false;
    bool done = false;
};

void Launches::standInSubJobs(test::FakeIndexPort& index, std::vector<std::shared_ptr<StandInJob>>& runs,
                              std::vector<std::shared_ptr<StandInJob>>& steps) {
    launcher->play = [this, &runs](QWidget*) {
        runs.push_back(std::make_shared<StandInJob>());
        results.windowOpen = true;
        return ctx.jobs().adopt(runs.back());
    };
    index.play = [&index, &steps](const IndexGenerationRequest&) -> std::shared_ptr<run::RunJob> {
        steps.push_back(std::make_shared<StandInJob>());
        index.windowOpen = true;
        return steps.back();
    };
}

// "Start Gen" is a job made of jobs: its pre-simulation is a job the owner
// holds under it, which it waits for as a job (the run's end, then its
// window gone), and a stop of "Start Gen" stops the run with it.
TEST_F(Launches, StartGensSimulationIsItsSubJobAndStopsWithIt) {
    test::FakeIndexPort index;
    auto registeredIndex = ctx.windows.add(index);
    std::vector<std::shared_ptr<StandInJob>> runs;
    launcher->play = [&](QWidget*) {
        runs.push_back(std::make_shared<StandInJob>());
        results.windowOpen = true;
        return ctx.jobs().adopt(runs.back());
    };
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) {
        oneCompositionRow(sim);
        sim.IndexRaOn = -1;  // with a pre-simulation
        sim.IndexRiskAversion = 1.0f;
    });
    pages->getcfg();
    const auto waitTicks = [] { QTest::qWait(300); };

    // The run ends: "Start Gen" waits on for its window, then goes on.
    window->ToolClick("Start Sim");
    ASSERT_EQ(runs.size(), 1u) << (platform.shown.empty() ? "" : platform.shown.back());
    ASSERT_TRUE(launcher->startGenUnderWay());
    runs[0]->done = true;
    waitTicks();
    EXPECT_TRUE(index.requests.empty()) << "the run's window is still open";
    results.windowOpen = false;
    finishStartGen();
    EXPECT_EQ(index.requests.size(), 1u);
    EXPECT_FALSE(runs[0]->aborted);

    // A stop of "Start Gen" (Ctrl+A here) reaches its run, which it holds as a job.
    window->ToolClick("Start Sim");
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_TRUE(launcher->startGenUnderWay());
    launcher->abortAllWorkers();
    EXPECT_TRUE(runs[1]->aborted);
    results.windowOpen = false;
    finishStartGen();
    EXPECT_EQ(index.requests.size(), 1u) << "a stopped sequence opens no index window";
    EXPECT_EQ(ctx.CurSimSetup.SimulatorType, 3);  // the user's set-up untouched
}

// "Start Gen" plays its own copy of the set-up from its start to its end:
// what the user does meanwhile goes through at once and stays the user's.
// During the pre-simulation Rounds per Hour is typed on the page and saved
// (File > Save), then another configuration is opened and its rounds typed
// (the box not left); during the index step the first configuration is
// opened again, changed and saved. The index step plays the set-up as the
// sequence was started (with the pre-simulation's tables, under its own
// configuration's name); at the end the files, the set-up in memory, the
// pages and the open configuration are the user's, nothing is read back
// over them and no kept pair is left. (Before, every command that opened or
// changed the set-up waited with a word while Start Gen ran, and the pages
// were read-only.)
TEST_F(Launches, WhatTheUserDoesDuringStartGenStaysTheUsers) {
    test::FakeIndexPort index;
    auto registeredIndex = ctx.windows.add(index);
    std::shared_ptr<StandInJob> run;
    launcher->play = [&](QWidget*) {
        run = std::make_shared<StandInJob>();
        results.windowOpen = true;
        return ctx.jobs().adopt(run);
    };
    std::shared_ptr<StandInJob> step;
    index.play = [&](const IndexGenerationRequest&) -> std::shared_ptr<run::RunJob> {
        step = std::make_shared<StandInJob>();
        index.windowOpen = true;
        return step;
    };
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) {
        oneCompositionRow(sim);
        sim.IndexRaOn = -1;  // with a pre-simulation
        sim.IndexRiskAversion = 1.0f;
        sim.RoundsPerHour = 100;
    });
    pages->getcfg();
    setup::FormControls& controls = pages->form().controls();
    const auto saved = setup::configurationSaved(setup::testing::kSetupName);
    window->ToolClick("Start Sim");
    ASSERT_TRUE(run) << ::testing::PrintToString(platform.shown);
    ASSERT_TRUE(launcher->startGenUnderWay());
    QWidget* page = pages->pageWidget(setup::kIndexesPage);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isEnabled()) << "the pages stay the user's";
    if (const char* shots = std::getenv("ZB_SCREENSHOT_DIR")) {
        window->resize(1000, 700);
        window->show();
        QTest::qWait(300);
        window->grab().save(QString::fromUtf8(shots) + "/setup_during_start_gen.png");
    }

    // During the pre-simulation.
    platform.shown.clear();
    controls.setValue({setup::Ctl::sp, 1}, 120);
    window->ToolClick("save");
    EXPECT_EQ(platform.shown, std::vector<std::string>{saved});
    EXPECT_EQ(onDisk().sim.RoundsPerHour, 120);
    ctx.settings.update([](auto& s) { s.CurrentSetupName = ""; });  // closed
    open(kOther);
    const SetupPair otherOpened = onDisk(kOther);
    controls.setText({setup::Ctl::Text2}, "650");
    EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), kOther);
    run->done = true;
    results.windowOpen = false;
    for (int wait = 0; wait < 300 && !step; ++wait)
        QTest::qWait(10);
    ASSERT_TRUE(step) << ::testing::PrintToString(platform.shown);
    EXPECT_EQ(controls.text({setup::Ctl::Text2}), "650") << "the typed box is left as typed";
    EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), kOther);

    // The index step plays the sequence's copy.
    ASSERT_EQ(index.requests.size(), 1u);
    const IndexGenerationRequest& request = index.requests[0];
    ASSERT_TRUE(request.setup);
    EXPECT_EQ(request.configuration, setup::testing::kSetupName);
    EXPECT_EQ(request.setup->sim.SimulatorType, 3);
    EXPECT_EQ(request.setup->sim.RoundsPerHour, 100);
    EXPECT_EQ(request.setup->sim.IndexRaVariance[40], 1.0f) << "the pre-simulation's tables";

    // During the index step.
    ctx.settings.update([](auto& s) { s.CurrentSetupName = ""; });  // closed without saving
    open(setup::testing::kSetupName);
    EXPECT_EQ(ctx.CurSimSetup.RoundsPerHour, 120);
    controls.setValue({setup::Ctl::sp, 1}, 130);
    platform.shown.clear();
    platform.advance(kRepeatMessageSeconds + 1);  // the same words again are shown again
    window->ToolClick("save");
    EXPECT_EQ(platform.shown, std::vector<std::string>{saved});
    const SetupPair userSaved = onDisk();
    EXPECT_EQ(userSaved.sim.RoundsPerHour, 130);
    step->done = true;
    index.windowOpen = false;
    finishStartGen();

    EXPECT_TRUE(onDisk().sim.toBytes() == userSaved.sim.toBytes())
        << "the configuration's file is the user's";
    EXPECT_TRUE(onDisk().seat.toBytes() == userSaved.seat.toBytes());
    EXPECT_TRUE(onDisk(kOther).sim.toBytes() == otherOpened.sim.toBytes()) << "the other one as opened";
    EXPECT_EQ(ctx.CurSimSetup.RoundsPerHour, 130);
    EXPECT_EQ(ctx.CurSimSetup.IndexRaVariance[40], 0.0f) << "no table of the sequence in the user's set-up";
    EXPECT_EQ(controls.value({setup::Ctl::sp, 1}), 130);
    EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), setup::testing::kSetupName);
    for (const char* kept : {"zzzztemp.zba", "zzzztemp.cfa"})
        EXPECT_FALSE(fs::exists(folder / kept)) << kept;
}

// The runs of "Start Gen" (its pre-simulation and its Auto Sim) read their
// strategies from their own copy of the strategy files: launching one
// loads nothing into the program's strategy tables and writes nothing of
// the user's settings, neither the record in memory nor its file. The
// settings choose a double-exposure strategy and hold a narrowed index
// range, which a load of the tables would widen to every index. (Before,
// each launch rebuilt the program's tables for the settings' strategy and
// saved the settings with the range the loader settled on.)
TEST_F(Launches, StartGensRunsWriteNothingOfTheUsersSettings) {
    strategy::StrategySession session;
    strategy::StrategyWindows strategies(ctx, session);
    auto registeredStrategies = ctx.windows.add(strategies);
    test::FakeIndexPort index;
    auto registeredIndex = ctx.windows.add(index);
    std::vector<std::shared_ptr<StandInJob>> runs, steps;
    standInSubJobs(index, runs, steps);
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) {
        oneCompositionRow(sim);
        sim.IndexRaOn = -1;  // with a pre-simulation
        sim.IndexRiskAversion = 1.0f;
        sim.IndexAutoSim = -1;
    });
    pages->getcfg();
    constexpr std::int16_t kChosenStrategy = 120;
    PlayStrategyRecord doubleExposure;
    doubleExposure.DoubleExposure = -1;
    SavePlayerRecord(folder.path(), kChosenStrategy, doubleExposure, PlayStrategyExtension{});
    SavePlayerRecord(folder.path(), 5, PlayStrategyRecord{}, {});  // the basic strategy the loader reads
    ctx.settings.update([](SettingsRecord& s) {
        s.CurrentPlayStrategy = kChosenStrategy;
        s.TableIndexHigh = 10;
        s.TableIndexLow = -10;
    });
    SettingsRecord loaded = ctx.settings.Settings;
    ASSERT_FALSE(strategy::loadStrategyTables(session, loaded, &ctx.CurSimSetup, folder.path()));
    ASSERT_EQ(loaded.TableIndexHigh, 99) << "a load of the tables widens the range";
    const fs::path settingsFile = ctx.settings.SettingsFile();
    const Bytes fileBefore = readWholeFile(settingsFile);
    const Bytes recordBefore = ctx.settings.Settings.toBytes();

    window->ToolClick("Start Sim");
    ASSERT_EQ(runs.size(), 1u) << ::testing::PrintToString(platform.shown);
    runs[0]->done = true;
    results.windowOpen = false;
    for (int wait = 0; wait < 300 && steps.empty(); ++wait)
        QTest::qWait(10);
    ASSERT_EQ(steps.size(), 1u) << ::testing::PrintToString(platform.shown);
    steps[0]->done = true;
    index.windowOpen = false;
    for (int wait = 0; wait < 300 && runs.size() < 2; ++wait)
        QTest::qWait(10);
    ASSERT_EQ(runs.size(), 2u) << "the Auto Sim: " << ::testing::PrintToString(platform.shown);
    runs[1]->done = true;
    results.windowOpen = false;
    finishStartGen();

    EXPECT_TRUE(ctx.settings.Settings.toBytes() == recordBefore) << "the settings in memory";
    EXPECT_TRUE(readWholeFile(settingsFile) == fileBefore) << "the settings file";
    EXPECT_EQ(ctx.settings.Settings.TableIndexHigh, 10);
    EXPECT_EQ(ctx.settings.Settings.TableIndexLow, -10);
}

// The program's end (a logout) or a kill while Start Gen's index step runs
// after its pre-simulation: the configuration's files are byte for byte as
// the user left them at every point (the pre-simulation's tables never go
// into them, and no kept pair is left for the next start to make a
// configuration of), and the set-up in memory is what the user made of it
// since, nothing read back over it.
TEST_F(Launches, TheProgramsEndInStartGensIndexStepLeavesTheUsersSetUp) {
    test::FakeIndexPort index;
    auto registeredIndex = ctx.windows.add(index);
    std::shared_ptr<StandInJob> run;
    launcher->play = [&](QWidget*) {
        run = std::make_shared<StandInJob>();
        results.windowOpen = true;
        return ctx.jobs().adopt(run);
    };
    std::shared_ptr<StandInJob> step;
    index.play = [&](const IndexGenerationRequest&) -> std::shared_ptr<run::RunJob> {
        step = std::make_shared<StandInJob>();
        index.windowOpen = true;
        return step;
    };
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) {
        oneCompositionRow(sim);
        sim.IndexRaOn = -1;  // with a pre-simulation
        sim.IndexRiskAversion = 1.0f;
        sim.IndexRaVariance.fill(0);
        sim.RoundsPerHour = 100;
    });
    pages->getcfg();
    window->ToolClick("Start Sim");
    ASSERT_TRUE(run) << ::testing::PrintToString(platform.shown);
    const SetupPair clicked = onDisk();  // as the click's page save left it
    const auto filesAsTheUserLeftThem = [this](const SetupPair& user) {
        const SetupPair now = onDisk();
        EXPECT_TRUE(now.sim.toBytes() == user.sim.toBytes());
        EXPECT_TRUE(now.seat.toBytes() == user.seat.toBytes());
        for (const char* kept : {"zzzztemp.zba", "zzzztemp.cfa"})
            EXPECT_FALSE(fs::exists(folder / kept)) << kept;
    };
    filesAsTheUserLeftThem(clicked);
    run->done = true;
    results.windowOpen = false;
    for (int wait = 0; wait < 300 && !step; ++wait)
        QTest::qWait(10);
    ASSERT_TRUE(step) << ::testing::PrintToString(platform.shown);
    {
        SCOPED_TRACE("a kill in the index step");
        filesAsTheUserLeftThem(clicked);
        EXPECT_EQ(onDisk().sim.IndexRaVariance[40], 0.0f);
    }
    // The user types on a page and leaves it.
    setup::FormControls& controls = pages->form().controls();
    controls.setValue({setup::Ctl::sp, 1}, 140);
    pages->SaveTcPageToSetup();
    const Bytes typed = ctx.CurSimSetup.toBytes();
    const SetupPair userFiles = onDisk();
    EXPECT_EQ(userFiles.sim.RoundsPerHour, 140);

    launcher->programEnding();
    ctx.jobs().stopAll();
    finishStartGen();
    EXPECT_TRUE(step->aborted);
    SCOPED_TRACE("the program's end in the index step");
    EXPECT_TRUE(ctx.CurSimSetup.toBytes() == typed) << "the set-up in memory is the user's";
    filesAsTheUserLeftThem(userFiles);
}

// The index step is a job "Start Gen" holds under it and waits for by its
// id: its end reads the kept strategy back (a copy gone by then is told at
// once, while the window is still up), and "Start Gen" moves on only once
// the window has gone too.
TEST_F(Launches, StartGenWaitsForItsIndexStepsJobThenForItsWindow) {
    test::FakeIndexPort index;
    auto registeredIndex = ctx.windows.add(index);
    std::shared_ptr<StandInJob> step;
    index.play = [&](const IndexGenerationRequest&) -> std::shared_ptr<run::RunJob> {
        step = std::make_shared<StandInJob>();
        index.windowOpen = true;
        return step;
    };
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) { oneCompositionRow(sim); });
    pages->getcfg();
    const auto waitTicks = [] { QTest::qWait(300); };
    const auto toldOfTheCopy = [&] {
        return std::count_if(platform.shown.begin(), platform.shown.end(), [](const std::string& said) {
            return said.rfind("The kept playing strategy could not be read back", 0) == 0;
        });
    };

    window->ToolClick("Start Sim");
    ASSERT_NE(step, nullptr) << (platform.shown.empty() ? "" : platform.shown.back());
    ASSERT_TRUE(launcher->startGenUnderWay());
    waitTicks();
    EXPECT_TRUE(launcher->startGenUnderWay()) << "the step's job still runs";
    fs::remove(folder / "USPtemp.dxt");
    EXPECT_EQ(toldOfTheCopy(), 0);
    step->done = true;
    waitTicks();
    EXPECT_EQ(toldOfTheCopy(), 1) << "the copy is read back as the step's job ends";
    EXPECT_TRUE(launcher->startGenUnderWay()) << "the sequence waits for the step's window";
    index.windowOpen = false;
    finishStartGen();
    EXPECT_EQ(toldOfTheCopy(), 1);
    EXPECT_FALSE(step->aborted);
    EXPECT_EQ(ctx.CurSimSetup.SimulatorType, 3);  // the user's set-up untouched

    // A window gone before its step's job has ended holds nothing up but
    // the job; Ctrl+A stops the job with the sequence.
    window->ToolClick("Start Sim");
    ASSERT_TRUE(launcher->startGenUnderWay());
    index.windowOpen = false;
    waitTicks();
    EXPECT_TRUE(launcher->startGenUnderWay()) << "the sequence waits for the step's job";
    launcher->abortAllWorkers();
    EXPECT_TRUE(step->aborted);
    finishStartGen();
}

// A cell of the composition-dependent list that Start Gen refuses is named,
// and the list keeps what was typed: the box that shows it stays ticked and
// the row holds the cells as typed (the pages were read back from the set-up
// after the refusal, which had stored neither).
TEST_F(Launches, StartGenRefusingACellKeepsTheCompositionListAsTyped) {
    test::FakeIndexPort index;
    auto registeredIndex = ctx.windows.add(index);
    bool opened = false;
    index.showWindow = [&](QWidget*, bool) { opened = true; };
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) {
        sim.SimulatorType = 3;
        sim.IndexCompDependent = 0;
        sim.CdCount = 0;
        sim.SimpleCountOptions.fill(0);
        sim.DiscardSplit = sim.DiscardDouble = 0;
        sim.IndexRaOn = sim.IndexAutoSim = sim.IndexMultiPass = 0;
    });
    pages->getcfg();
    auto* compDependent = qobject_cast<QCheckBox*>(pages->control({setup::Ctl::optIndOpt, 1}));
    ASSERT_NE(compDependent, nullptr);
    compDependent->click();
    ASSERT_TRUE(compDependent->isChecked());
    auto& controls = pages->form().controls();
    const setup::ControlId list{setup::Ctl::GCD};
    const std::vector<std::string> typed{"X", "T6", "6"};
    for (int column = 0; column < 3; ++column) {
        controls.editCell(list, 1, column, typed[static_cast<std::size_t>(column)]);
        ASSERT_EQ(controls.cell(list, 1, column), typed[static_cast<std::size_t>(column)]) << column;
    }
    const std::size_t said = platform.shown.size();

    window->ToolClick("Start Sim");
    EXPECT_FALSE(opened);
    ASSERT_EQ(platform.shown.size(), said + 1);
    EXPECT_EQ(platform.shown.back().rfind("Composition Dependent Indexes, row 1, Player: \"T6\"", 0), 0u)
        << platform.shown.back();
    EXPECT_TRUE(compDependent->isChecked());
    EXPECT_TRUE(controls.ticked({setup::Ctl::optIndOpt, 1}));
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(controls.cell(list, 1, column), typed[static_cast<std::size_t>(column)]) << column;
    EXPECT_FALSE(ctx.jobs().busy());
}

// The recording ask service, noting each question and OK box with whether
// a step of the job owner was under way when it opened.
class StepWatchingAsk : public test::RecordingAskUser {
public:
    StepWatchingAsk(AppContext& context, std::vector<std::pair<std::string, bool>>& opened)
        : RecordingAskUser(&context.messages), context_(context), opened_(opened) {}
    void showNotice(const Notice& notice) override {
        opened_.emplace_back(notice.text, context_.jobs().stepping());
        RecordingAskUser::showNotice(notice);
    }
    Answer question(const Question& q) override {
        opened_.emplace_back(q.title + ": " + q.text, context_.jobs().stepping());
        return RecordingAskUser::question(q);
    }

private:
    AppContext& context_;
    std::vector<std::pair<std::string, bool>>& opened_;
};

// Every box of "Start Gen" (its checks' refusals, its question, a strategy
// file passed over, its sub-jobs' starts, its end) opens while no step of
// the job owner is under way, once, with its words as they stand.
TEST_F(Launches, StartGensBoxesOpenOnlyOutsideTheOwnersSteps) {
    test::FakeIndexPort index;
    auto registeredIndex = ctx.windows.add(index);
    std::vector<std::pair<std::string, bool>> boxes;  // each box's words, and whether a step was under way
    platform.whileShown = [&](const std::string& text) { boxes.emplace_back(text, ctx.jobs().stepping()); };
    StepWatchingAsk ask(ctx, boxes);
    ctx.setAsk(&ask);
    std::function<void()> whileIndexWindowOpen;
    std::shared_ptr<test::StandInJob> otherSimulation;  // a simulation under way that is not the sequence's
    index.showWindow = [&](QWidget*, bool) {
        if (whileIndexWindowOpen) whileIndexWindowOpen();
    };
    const int playing = playerFileNumberOf(ctx.CurSeatSetup.SeatPlayNumber[0]);
    const auto strategyNamed = [&](int number, const std::string& name) {
        PlayStrategyRecord record;
        record.StrategyName = name;
        SavePlayerRecord(folder.path(), number, record, {});
    };
    const std::string overwrite =
        "Overwrite Confirm: Strategy Mine already exists. Do you wish to overwrite it?";
    struct Case {
        const char* name;
        std::function<void(SimSetupRecord&)> set;
        std::function<void()> prepare;  // files, answers, what happens while the index window is open
        std::vector<std::string> said;  // each box's words (their beginning, for a file's error)
        std::size_t windows;            // index windows opened
    };
    const std::vector<Case> cases = {
        {"a running count with decimal insurance",
         [](SimSetupRecord& sim) { sim.IndexAddInsurance = sim.IndexDecimalInsurance = -1; },
         [&] {
             PlayStrategyRecord counted;
             counted.CardValues.fill(1);
             SavePlayerRecord(folder.path(), playing, counted, {});
         },
         {"Decimal insurance indices are not supported with running count strategies."},
         0},
        {"ALL with a modified deck",
         [](SimSetupRecord& sim) { sim.BonusFlags[23] = sim.IndexAllInsurance = -1; },
         {},
         {"You cannot specify the ALL option with a modified deck."},
         0},
        {"a composition row",
         [](SimSetupRecord& sim) {
             sim.IndexCompDependent = -1;
             sim.CdCount = 1;
             sim.CdDealerCard[0] = 10;
             sim.CdPlayerCards[0] = {10, 6};
             sim.CdValue[0] = 7;
         },
         {},
         {"Row 1: Dealer card must be Ace for Insurance."},
         0},
        {"no name to create",
         [](SimSetupRecord& sim) { sim.IndexCreateStrategy = -1; },
         {},
         {"Please enter a new strategy name in the Create field. It may be the same as the Playing "
          "Strategy."},
         0},
        {"no pre-simulation to skip",
         [](SimSetupRecord& sim) { sim.IndexRaOn = sim.IndexSkipRaPreSim = -1; },
         {},
         {"You have Skip RA PreSim on, but you have not previously run a pre-sim for this configuration."},
         0},
        {"overwrite: no",
         [](SimSetupRecord& sim) {
             sim.IndexCreateStrategy = -1;
             sim.IndexNewStrategyName = "Mine";
         },
         [&] {
             strategyNamed(150, "Mine");
             ask.answers = {false};
         },
         {overwrite, run::kTerminated},
         0},
        {"overwrite: yes",
         [](SimSetupRecord& sim) {
             sim.IndexCreateStrategy = -1;
             sim.IndexNewStrategyName = "Mine";
         },
         [&] {
             strategyNamed(150, "Mine");
             ask.answers = {true};
         },
         {overwrite},
         1},
        {"a strategy file passed over",
         [](SimSetupRecord& sim) {
             sim.IndexCreateStrategy = -1;
             sim.IndexNewStrategyName = "Fresh";
         },
         [&] { std::ofstream(folder / "USP151.dat") << "bad"; },
         {"The strategy file USP151.dat could not be read and was passed over."},
         1},
        {"the start card",
         [](SimSetupRecord& sim) { sim.IndexStartCard = 9999; },
         {},
         {"The Starting Card is too high."},
         0},
        {"a simulation already running",
         [](SimSetupRecord& sim) {
             sim.IndexAutoSim = sim.IndexCreateStrategy = -1;  // the Auto Sim plays the strategy made
             sim.IndexNewStrategyName = "Auto";
         },
         [&] {
             whileIndexWindowOpen = [&] {
                 otherSimulation = test::adoptStandIn(ctx.jobs(), run::JobKind::Simulation).job;
             };
         },
         {"A simulation is running already."},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.setup.edit([&](SimSetupRecord& sim, SeatSetupRecord&) {
            sim.SimulatorType = 3;
            sim.SimpleCountOptions.fill(0);
            sim.DiscardSplit = sim.DiscardDouble = 0;
            sim.HoleCardingOn = sim.NextCardingOn = 0;
            sim.IndexCompDependent = sim.CdCount = 0;
            sim.IndexAllInsurance = sim.IndexAddInsurance = sim.IndexDecimalInsurance = sim.BonusFlags[23] =
                0;
            sim.IndexRaOn = sim.IndexSkipRaPreSim = sim.IndexAutoSim = sim.IndexMultiPass = 0;
            sim.IndexRiskAversion = 1.0f;
            sim.IndexRaVariance.fill(0);
            sim.IndexCreateStrategy = 0;
            sim.IndexNewStrategyName = "";
            sim.IndexStartCard = 0;
            if (c.set) c.set(sim);
        });
        pages->getcfg();
        strategyNamed(playing, "");
        for (const char* file : {"USP150.dat", "USP151.dat"})
            fs::remove(folder / file);
        whileIndexWindowOpen = {};
        ask.answers.clear();
        if (c.prepare) c.prepare();
        boxes.clear();
        index.requests.clear();
        ctx.messages.state().LastMessageText.clear();

        window->ToolClick("Start Sim");
        finishStartGen();
        if (otherSimulation) otherSimulation->finish();
        EXPECT_EQ(index.requests.size(), c.windows);
        ASSERT_EQ(boxes.size(), c.said.size()) << ::testing::PrintToString(boxes);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].first.rfind(c.said[i], 0), 0u) << boxes[i].first;
            EXPECT_FALSE(boxes[i].second) << "inside a step: " << boxes[i].first;
        }
    }
    ctx.setAsk(nullptr);
}

// "Start Gen" through the real multi-process index window, its workers
// stood in for by a script: the click starts the sequence, the window opens
// without the click waiting for it, the test hands over the workers' cells,
// and closing the window ends the sequence with the new strategy saved, the
// report archived and the set-up put back.
TEST_F(Launches, StartGenGoesThroughTheIndexWindowToItsSavedStrategy) {
    startGenThroughTheIndexWindows();
    window->ToolClick("Start Sim");
    ASSERT_TRUE(launcher->startGenUnderWay()) << (platform.shown.empty() ? "" : platform.shown.back());
    auto* indexWindow = window->findChild<index::frmInd2*>();
    ASSERT_NE(indexWindow, nullptr);
    for (int wait = 0; wait < 300 && indexWindow->startedColumns().empty(); ++wait)
        QTest::qWait(10);
    ASSERT_EQ(indexWindow->startedColumns(), (std::set<int>{9}));
    EXPECT_TRUE(ctx.windows.index().indexWindowOpen());
    // Throughout the generation its window stays in front and the set-up
    // window's run command is locked.
    const auto runCommandLocked = [&] {
        for (QAction* start : window->toolActions("Start Sim"))
            if (start->isEnabled()) return false;
        return true;
    };
    EXPECT_EQ(QApplication::activeModalWidget(), indexWindow);
    EXPECT_TRUE(runCommandLocked());
    {
        indexdb::IndexDatabase db(folder / indexdb::kFileName);
        db.insert({2, 9, 0, "1098", 6, 1, 255});
        std::ofstream(folder / "done9") << "";
    }
    for (int wait = 0; wait < 500 && indexWindow->running(); ++wait) {
        QTest::qWait(10);
        if (indexWindow->generation()) indexWindow->generation()->poll();
    }
    ASSERT_FALSE(indexWindow->running());
    EXPECT_TRUE(fs::exists(folder / "sl1.REP")) << "the report is archived as the generation ends";
    EXPECT_TRUE(launcher->startGenUnderWay()) << "the sequence waits for its window";
    EXPECT_EQ(QApplication::activeModalWidget(), indexWindow);
    EXPECT_TRUE(runCommandLocked());
    indexWindow->close();
    finishStartGen();
    EXPECT_EQ(window->findChild<index::frmInd2*>(), nullptr);
    EXPECT_FALSE(ctx.windows.index().indexWindowOpen());
    EXPECT_FALSE(runCommandLocked()) << "the run command is free once the sequence has ended";
    PlayStrategyRecord made;
    PlayStrategyExtension extension;
    readPlayStrategy(folder.path(), 150, made, extension);
    EXPECT_EQ(trimRight(made.StrategyName), "Start Gen Made");
    EXPECT_EQ(made.indexCell(0, 1, 1, 8), 1098);
    EXPECT_EQ(ctx.settings.Settings.LastUserStrategy, 150);
    EXPECT_TRUE(fs::exists(folder / "sl1.REP"));
    EXPECT_EQ(ctx.CurSimSetup.SimulatorType, 3);  // the user's set-up untouched
}

// Ctrl+A, the index window's Abort and its close box stop "Start Gen" the
// same way: the generation and the sequence end, no worker is left, and the
// stop is said once.
TEST_F(Launches, CtrlAAbortAndCloseStopStartGenAndItsWorkersTheSameWay) {
    startGenThroughTheIndexWindows();
    test::RecordingAskUser ask;
    ctx.setAsk(&ask);
    enum class Stop { CtrlA, Abort, CloseBox };
    for (const Stop stop : {Stop::CtrlA, Stop::Abort, Stop::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(stop));
        window->ToolClick("Start Sim");
        ASSERT_TRUE(launcher->startGenUnderWay()) << (platform.shown.empty() ? "" : platform.shown.back());
        QPointer<index::frmInd2> indexWindow = window->findChild<index::frmInd2*>();
        ASSERT_NE(indexWindow, nullptr);
        for (int wait = 0; wait < 300 && controller->workers().aliveWorkers().empty(); ++wait)
            QTest::qWait(10);
        ASSERT_FALSE(controller->workers().aliveWorkers().empty());
        platform.shown.clear();
        ctx.messages.state().LastMessageText.clear();  // the stop before said the same words
        ask.answers.push_back(true);                   // "abort?": yes
        const std::int32_t archivedBefore = ctx.settings.Settings.LastArchiveNumber;
        switch (stop) {
            case Stop::CtrlA:
                window->AbortAllWorkers();
                break;
            case Stop::Abort:
                indexWindow->cmdAbort_Click();
                break;
            case Stop::CloseBox:
                indexWindow->close();
                break;
        }
        for (int wait = 0; wait < 300 && indexWindow && indexWindow->running(); ++wait)
            QTest::qWait(10);
        ASSERT_TRUE(!indexWindow || !indexWindow->running());
        EXPECT_TRUE(controller->workers().aliveWorkers().empty()) << "a worker outlived the stop";
        EXPECT_EQ(std::count(platform.shown.begin(), platform.shown.end(), std::string("Aborted.")), 1)
            << ::testing::PrintToString(platform.shown);
        EXPECT_EQ(ctx.settings.Settings.LastArchiveNumber, archivedBefore + 1)
            << "archived as the stop ends it";
        if (indexWindow) indexWindow->close();
        finishStartGen();
        EXPECT_EQ(window->findChild<index::frmInd2*>(), nullptr);
        EXPECT_EQ(ctx.settings.Settings.LastArchiveNumber, archivedBefore + 1) << "archived once";
        ask.answers.clear();
    }
    ctx.setAsk(nullptr);
}

// The multi-process generation is a sub-job of "Start Gen": the stop of the
// sequence alone (as the launcher's end at the program's exit asks it)
// reaches the generation and its workers.
TEST_F(Launches, AStopOfStartGenReachesTheGenerationItHolds) {
    startGenThroughTheIndexWindows();
    test::RecordingAskUser ask;  // a generation left running is asked about at its close: yes
    ctx.setAsk(&ask);
    ask.answers.push_back(true);
    window->ToolClick("Start Sim");
    ASSERT_TRUE(launcher->startGenUnderWay()) << (platform.shown.empty() ? "" : platform.shown.back());
    QPointer<index::frmInd2> indexWindow = window->findChild<index::frmInd2*>();
    ASSERT_NE(indexWindow, nullptr);
    for (int wait = 0; wait < 300 && controller->workers().aliveWorkers().empty(); ++wait)
        QTest::qWait(10);
    ASSERT_FALSE(controller->workers().aliveWorkers().empty());
    registeredRuns.reset();
    launcher.reset();
    EXPECT_TRUE(!indexWindow || !indexWindow->running()) << "the generation outlived its sequence";
    EXPECT_TRUE(controller->workers().aliveWorkers().empty()) << "a worker outlived the stop";
    if (indexWindow) indexWindow->close();
    QTest::qWait(10);
    ctx.setAsk(nullptr);
}

// While the program lives a window is on show: "Start Gen" gives the set-up
// window back at its end, after its "Auto Sim"'s results window is closed,
// and after its index window's Exit when a risk-averse pre-simulation's
// results window stepped it aside. (It stayed minimised, with nothing else
// on show: the results window brings it back only when no job is busy, and
// "Start Gen" still was one.) Everything through the real windows, the
// workers stood in for.
TEST_F(Launches, StartGenGivesTheSetUpWindowBackAtItsEnd) {
    startGenThroughTheIndexWindows();
    standInWorkers(folder.path());  // the index columns' workers and the simulations' alike
    test::RecordingAskUser asked{&ctx.messages};
    ctx.setAsk(&asked);
    results::ResultsWindows resultsPort(ctx, [this] { return static_cast<QWidget*>(window.get()); });
    auto realResults = ctx.windows.add(resultsPort);
    launcher->play = nullptr;  // the runs themselves, in the real results window
    ctx.settings.update([](auto& s) {
        s.ThreadsSetting = 3;
        s.SetOptionFlag(OptionFlag::KeepHandLog, 0);
    });
    window->show();
    const auto said = [&] {
        return ::testing::PrintToString(platform.shown) + ::testing::PrintToString(asked.informs);
    };
    // A run of the sequence, its two workers' rounds handed over: its end.
    const auto playTheRun = [&]() -> QPointer<results::frmsimout> {
        QPointer<results::frmsimout> runWindow;
        for (int wait = 0; wait < 500 && !runWindow; ++wait) {
            for (results::frmsimout* w : resultsWindows())
                if (w->session() && !w->runEnded()) runWindow = w;
            if (!runWindow) QTest::qWait(10);
        }
        if (!runWindow) return runWindow;
        EXPECT_TRUE(window->isMinimized()) << "the results window steps the set-up window aside";
        const auto target = static_cast<float>(totalRoundsCount(runWindow->session()->setup().sim));
        workerPlayed(folder.path(), 1, target / 2);
        workerPlayed(folder.path(), 2, target / 2);
        std::ofstream(folder / "done1").flush();
        std::ofstream(folder / "done2").flush();
        for (int wait = 0; wait < 1000 && runWindow && !runWindow->runEnded(); ++wait)
            QTest::qWait(10);
        return runWindow;
    };
    struct Case {
        const char* name;
        bool autoSim;
        bool riskAverse;
    };
    for (const Case c : {Case{"With Auto Sim", true, false}, Case{"Risk averse", false, true}}) {
        SCOPED_TRACE(c.name);
        for (const char* done : {"done1", "done2", "done9"})
            fs::remove(folder / done);
        fs::remove(folder / indexdb::kFileName);
        ctx.setup.edit([&](SimSetupRecord& sim, SeatSetupRecord&) {
            sim.IndexAutoSim = c.autoSim ? -1 : 0;
            sim.IndexRaOn = c.riskAverse ? -1 : 0;
            sim.IndexRiskAversion = 1.0f;
            sim.IndexSkipRaPreSim = 0;
            sim.IndexSpeed = 3;  // a pre-simulation plays the set-up's rounds
            sim.IndexNewStrategyName = c.name;
            sim.HandLogOn = 0;
            setTotalRoundsCount(sim, 8'000'000);
        });
        pages->getcfg();
        launchPages->setKeepLogChecked(false);  // runs that keep no hand log play on workers
        window->showNormal();
        window->ToolClick("Start Sim");
        ASSERT_TRUE(launcher->startGenUnderWay()) << said();
        // The pre-simulation (on the workers, or in this process where its
        // seats sit out) ends, and its window closes itself.
        bool preSimShown = false;
        bool fed = false;
        index::frmInd2* indexWindow = nullptr;
        for (int wait = 0; wait < 1000 && !indexWindow; ++wait) {
            for (results::frmsimout* w : resultsWindows()) {
                preSimShown = preSimShown || w->session();
                if (!fed && w->session() && w->session()->playsOnWorkers() && !w->runEnded()) {
                    const auto target = static_cast<float>(totalRoundsCount(w->session()->setup().sim));
                    workerPlayed(folder.path(), 1, target / 2);
                    workerPlayed(folder.path(), 2, target / 2);
                    std::ofstream(folder / "done1").flush();
                    std::ofstream(folder / "done2").flush();
                    fed = true;
                }
            }
            indexWindow = window->findChild<index::frmInd2*>();
            if (!indexWindow) QTest::qWait(10);
        }
        ASSERT_NE(indexWindow, nullptr) << said();
        if (c.riskAverse) {
            EXPECT_TRUE(preSimShown || !asked.informs.empty()) << "no pre-simulation: " << said();
            EXPECT_TRUE(window->isMinimized())
                << "the pre-simulation's window stepped the set-up window aside";
        }
        for (int wait = 0; wait < 300 && indexWindow->startedColumns().empty(); ++wait)
            QTest::qWait(10);
        {
            indexdb::IndexDatabase db(folder / indexdb::kFileName);
            db.insert({2, 9, 0, "1098", 6, 1, 255});
            std::ofstream(folder / "done9") << "";
        }
        for (int wait = 0; wait < 500 && indexWindow->running(); ++wait) {
            QTest::qWait(10);
            if (indexWindow->generation()) indexWindow->generation()->poll();
        }
        ASSERT_FALSE(indexWindow->running()) << said();
        indexWindow->close();  // Exit after "Done"
        if (c.autoSim) {
            QPointer<results::frmsimout> autoSim = playTheRun();
            ASSERT_TRUE(autoSim) << "no Auto Sim: " << said();
            ASSERT_TRUE(autoSim->runEnded());
            autoSim->close();
        }
        finishStartGen();
        QTest::qWait(50);
        EXPECT_TRUE(window->isVisible() && !window->isMinimized())
            << "no window on show once Start Gen ended";
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ctx.setAsk(nullptr);
}

TEST_F(Launches, AMultiSimRunsEachStepAfterTheRunBefore) {
    playStandIns();
    ctx.setup.edit([&](auto& sim, auto&) {
        sim.MultiSimKinds[0] = 1;  // Players 1 to 2, then DAS
        sim.MultiSimStart[0] = 1;
        sim.MultiSimEnd[0] = 2;
        sim.MultiSimStep[0] = 1;
        sim.MultiSimKinds[1] = 9;
    });
    window->ToolClick("Start Sim");
    ASSERT_EQ(launched.size(), 1u) << platform.shown.front();
    // Every step plays its own copy: the configuration's files and the set-up
    // in memory are the user's during every step, and after the last.
    const Bytes onDiskBefore = onDisk().sim.toBytes();
    const Bytes seatBefore = onDisk().seat.toBytes();
    const Bytes inMemory = ctx.CurSimSetup.toBytes();
    for (int step = 2; step <= 4; ++step) {
        endRun();
        EXPECT_EQ(onDisk().sim.toBytes(), onDiskBefore) << "step " << step;
        EXPECT_EQ(onDisk().seat.toBytes(), seatBefore) << "step " << step;
        EXPECT_EQ(ctx.CurSimSetup.toBytes(), inMemory) << "step " << step;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Players=1, NDAS", "Players=2, NDAS", "Players=1, DAS",
                                                "Players=2, DAS"}));
    ASSERT_EQ(launcher->sessions.size(), 4u);
    EXPECT_EQ(launcher->sessions[3]->setup().seat.PlayerCount, 2);
    EXPECT_EQ(launcher->sessions[3]->setup().sim.DasChar, 1);
    endRun();
    EXPECT_EQ(launched.size(), 4u);
    EXPECT_FALSE(ctx.jobs().busy());
    EXPECT_EQ(onDisk().sim.toBytes(), onDiskBefore);
    EXPECT_EQ(onDisk().seat.toBytes(), seatBefore);
    EXPECT_EQ(ctx.CurSimSetup.toBytes(), inMemory);
}

// What the user does during a multi-sim stays the user's: each step plays
// its own copy, and nothing of the user's is written or put back. During
// step 1 another configuration is opened and its rounds typed (the box not
// left); during step 2 the series' own configuration is opened, its rounds
// an hour changed and saved, and its multi-sim rules changed; at the end
// the typed box, the saved file, the rules and the pages are as the user
// left them, and every step played the series as it was started.
TEST_F(Launches, WhatTheUserDoesDuringAMultiSimStaysTheUsers) {
    playStandIns();
    ctx.setup.edit([&](auto& sim, auto&) {
        sim.MultiSimKinds[0] = 1;  // Players 1 to 3
        sim.MultiSimStart[0] = 1;
        sim.MultiSimEnd[0] = 3;
        sim.MultiSimStep[0] = 1;
        sim.RoundsPerHour = 100;
    });
    window->ToolClick("Start Sim");
    ASSERT_EQ(launched.size(), 1u) << ::testing::PrintToString(platform.shown);
    open(kOther);
    setup::FormControls& controls = pages->form().controls();
    controls.setText({setup::Ctl::Text2}, "650");
    endRun();
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(controls.text({setup::Ctl::Text2}), "650") << "the typed box is left as typed";
    EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), kOther);

    ctx.settings.update([](auto& s) { s.CurrentSetupName = ""; });  // closed without saving
    open(setup::testing::kSetupName);
    controls.setValue({setup::Ctl::sp, 1}, 120);
    pages->SaveTcPageToSetup();
    ctx.setup.edit([&](auto& sim, auto&) { sim.MultiSimEnd[0] = 4; });  // the rules dialog: "to 3" -> 4
    pages->SaveTcPageToSetup();
    const Bytes savedSim = onDisk().sim.toBytes();
    ASSERT_EQ(onDisk().sim.RoundsPerHour, 120);
    endRun();
    endRun();
    EXPECT_EQ(launched.size(), 3u);
    EXPECT_FALSE(ctx.jobs().busy());
    EXPECT_EQ(titles, (std::vector<std::string>{"Players=1", "Players=2", "Players=3"}));
    for (const auto& run : launcher->sessions)
        EXPECT_EQ(run->setup().sim.RoundsPerHour, 100) << "each step plays the series as it was started";
    EXPECT_EQ(onDisk().sim.toBytes(), savedSim);
    EXPECT_EQ(onDisk().sim.RoundsPerHour, 120);
    EXPECT_EQ(onDisk().sim.MultiSimEnd[0], 4);
    EXPECT_EQ(ctx.CurSimSetup.RoundsPerHour, 120);
    EXPECT_EQ(controls.value({setup::Ctl::sp, 1}), 120);
}

// Extend of a stopped step of a multi-sim other than the first plays the
// archived step's own set-up (its rules, its rounds, its title) as one run,
// and writes nothing of the open configuration.
TEST_F(Launches, ExtendOfAStoppedSeriesStepPlaysThatStepsOwnSetup) {
    SetupPair archived = launchableSetup(setup::testing::kSetupName);
    archived.sim.MultiSimKinds[0] = 11;  // LS off, then on
    run::applyMultiSimStep(archived.sim, archived.seat, 2);
    ASSERT_EQ(archived.sim.SurrenderChar, 1);
    setTotalRoundsCount(archived.sim, 20'000'000);
    ResultsBlock results;
    results.single(4) = 3'000'000.0f;
    ArchiveSimInput in;
    in.dataFolder = folder.path();
    in.settings = &ctx.settings.Settings;
    in.keepArchiveNumber = [&](std::int32_t n) {
        ctx.settings.update([n](auto& s) { s.LastArchiveNumber = n; });
    };
    in.current = &archived;
    in.results = &results;
    in.multiSimCount = 2;
    in.stopped = true;
    const ArchiveResult r = ArchiveSim(in);
    ASSERT_TRUE(r.zip.ok());
    const Bytes simBefore = onDisk().sim.toBytes();
    const Bytes seatBefore = onDisk().seat.toBytes();
    const Bytes inMemory = ctx.CurSimSetup.toBytes();

    ctx.windows.run().extendArchivedRun(window.get(), archiveFileName(r.number));
    ASSERT_EQ(launched.size(), 1u) << ::testing::PrintToString(platform.shown);
    const run::RunSession& run = *launcher->sessions.back();
    EXPECT_EQ(run.setup().sim.SurrenderChar, 1) << "the step's own rules";
    EXPECT_EQ(trimRight(run.setup().seat.SetupTitle), "LS");
    EXPECT_EQ(totalRoundsCount(run.setup().sim), 20'000'000);
    EXPECT_EQ(CountMultiSims(run.setup().sim), 1) << "one run, not step 1 of a series";
    EXPECT_EQ(run.place().multiSimCount, 1);
    EXPECT_EQ(onDisk().sim.toBytes(), simBefore);
    EXPECT_EQ(onDisk().seat.toBytes(), seatBefore);
    EXPECT_EQ(ctx.CurSimSetup.toBytes(), inMemory);
}

// During a multi-sim, Start Sim and Run Batch are refused by the one check
// of every command that starts a run, in words that name the series (they
// said "A simulation is running already.").
TEST_F(Launches, StartSimAndRunBatchDuringAMultiSimNameIt) {
    playStandIns();
    ctx.setup.edit([&](auto& sim, auto&) { sim.MultiSimKinds[0] = 11; });  // LS off, then on
    window->ToolClick("Start Sim");
    ASSERT_EQ(launched.size(), 1u) << ::testing::PrintToString(platform.shown);
    const std::string name = setup::testing::kSetupName;
    const std::string series =
        "the multi-sim of \"" + name + "\" is running. Start it again once that has ended.";
    platform.shown.clear();
    window->ToolClick("Start Sim");
    EXPECT_EQ(platform.shown,
              std::vector<std::string>{"The simulation of \"" + name + "\" was not started: " + series});
    EXPECT_EQ(launcher->batchRefusal((folder / "a bf.btc").string()),
              "The batch \"a bf.btc\" was not started: " + series);
    EXPECT_EQ(launched.size(), 1u);
    endRun();
    endRun();
    EXPECT_FALSE(ctx.jobs().busy());
}

// While a job plays the open configuration its Start Sim is greyed, its
// tip naming the job; another configuration opened meanwhile has it live
// (it stayed greyed, so that the words of a refusal could not be reached),
// and its start is refused in words that name the job.
TEST_F(Launches, OnlyTheJobsOwnConfigurationHasItsRunCommandGreyed) {
    auto job = std::make_shared<test::StandInJob>();
    run::JobTerms terms;
    terms.holds = run::kRunHolds;
    terms.configuration = setup::testing::kSetupName;
    terms.title = "the multi-sim of \"" + std::string(setup::testing::kSetupName) + "\"";
    ASSERT_TRUE(ctx.jobs().launch(job, terms, {}));
    const auto startSim = [&] { return window->toolActions("Start Sim").front(); };
    ASSERT_FALSE(window->toolActions("Start Sim").empty());
    EXPECT_FALSE(startSim()->isEnabled());
    EXPECT_EQ(startSim()->toolTip().toStdString(),
              "The multi-sim of \"" + std::string(setup::testing::kSetupName) +
                  "\" is running: this configuration can be run again once it has ended.");
    open(kOther);
    EXPECT_TRUE(startSim()->isEnabled()) << "greyed for another configuration";
    platform.shown.clear();
    window->ToolClick("Start Sim");
    EXPECT_EQ(platform.shown, std::vector<std::string>{"The simulation of \"" + std::string(kOther) +
                                                       "\" was not started: " + terms.title +
                                                       " is running. Start it again once that has ended."});
    open(setup::testing::kSetupName);
    EXPECT_FALSE(startSim()->isEnabled());
    job->finish();
    QTest::qWait(250);  // the owner drops the job at its next tick
    EXPECT_TRUE(startSim()->isEnabled());
}

// A window command during a step of a multi-sim neither drops nor repeats a
// step: Open of another configuration during step 1, then during step 2
// Open, Start Sim (refused), Extend (refused), the Batch dialog opened and
// closed, and Open of the series' own configuration. Every step runs once,
// in order, under the series' configuration, and a refused command changes
// nothing.
TEST_F(Launches, AWindowCommandDuringAMultiSimNeitherDropsNorRepeatsAStep) {
    playStandIns();
    launcher->batchDialog = [](QWidget*) {};  // opened and closed, nothing started
    ctx.setup.edit([&](auto& sim, auto&) { sim.MultiSimKinds[0] = 11; });  // LS off, then on
    window->ToolClick("Start Sim");
    ASSERT_EQ(launched.size(), 1u) << ::testing::PrintToString(platform.shown);
    open(kOther);
    endRun();
    ASSERT_EQ(launched.size(), 2u) << "step 2 runs, whatever was opened during step 1: "
                                   << ::testing::PrintToString(platform.shown);
    open(kOther);
    const SetupPair otherBefore = onDisk(kOther);
    // Refused in words that name the series.
    const std::string refused = "The simulation of \"" + std::string(kOther) +
                                "\" was not started: the multi-sim of \"" + setup::testing::kSetupName +
                                "\" is running. Start it again once that has ended.";
    window->ToolClick("Start Sim");
    EXPECT_EQ(platform.shown, std::vector<std::string>{refused});
    platform.shown.clear();
    platform.advance(1);
    ctx.windows.run().extendArchivedRun(window.get(), "sl1.SZP");
    EXPECT_EQ(platform.shown, std::vector<std::string>{refused});
    platform.shown.clear();
    EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), kOther) << "the refusals changed nothing";
    EXPECT_EQ(ctx.CurSimSetup.toBytes(), otherBefore.sim.toBytes());
    window->ToolClick("Batch");
    open(setup::testing::kSetupName);
    endRun();
    EXPECT_EQ(launched, (std::vector<std::string>{setup::testing::kSetupName, setup::testing::kSetupName}));
    EXPECT_EQ(titles, (std::vector<std::string>{"", "LS"}));
    EXPECT_TRUE(platform.shown.empty()) << ::testing::PrintToString(platform.shown);
    EXPECT_FALSE(ctx.jobs().busy());
}

// A multi-sim goes on while a box is open (a worker's failure said while no
// one watches): its next step starts without waiting for the box's answer.
TEST_F(Launches, AMultiSimGoesOnWhileABoxIsOpen) {
    playStandIns();
    ctx.setup.edit([&](auto& sim, auto&) { sim.MultiSimKinds[0] = 11; });  // LS off, then on
    window->ToolClick("Start Sim");
    ASSERT_EQ(launched.size(), 1u) << ::testing::PrintToString(platform.shown);
    QMessageBox box(QMessageBox::Information, "ZbData", "Worker 1 was ended by signal 9, without a message.");
    bool nextWhileOpen = false;
    QElapsedTimer clock;
    clock.start();
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (box.isVisible() && runs.size() == 1) runs.back().job->finish();
        if (launched.size() == 2) nextWhileOpen = box.isVisible();
        if (launched.size() == 2 || clock.elapsed() > 3000) box.done(0);
    });
    watch.start();
    box.exec();
    watch.stop();
    EXPECT_TRUE(nextWhileOpen) << "step 2 started while the box was open";
    ASSERT_EQ(launched.size(), 2u);
    endRun();
    EXPECT_FALSE(ctx.jobs().busy());
}

// A batch list runs each entry once, in order, each under its own
// configuration (an entry that is a multi-sim from its first step), whatever
// the batch dialog and Open do meanwhile, from its own copy of the list.
TEST_F(Launches, ABatchListRunsEachEntryOnceWhateverTheWindowsDo) {
    playStandIns();
    SetupPair multi = launchableSetup(kOther);
    multi.sim.MultiSimKinds[0] = 11;  // LS off, then on
    saveSetupPair(folder.path(), kOther, multi);
    launcher->batchDialog = [this](QWidget* owner) {
        launcher->startBatchList(owner, {setup::testing::kSetupName, kOther, ""}, "a bf.btc", 1);
    };
    const std::string firstTitle = trimRight(onDisk().seat.SetupTitle);
    window->ToolClick("Batch");
    ASSERT_EQ(launched, std::vector<std::string>{setup::testing::kSetupName}) << platform.shown.front();
    endRun();
    ASSERT_EQ(launched.size(), 2u);
    // During entry 2 the dialog is opened and closed without starting
    // anything, and another list is shown in it.
    launcher->batchDialog = [this](QWidget*) { ctx.BatchList = {"Gone", "Gone"}; };
    window->ToolClick("Batch");
    open(setup::testing::kSetupName);
    endRun();
    endRun();
    EXPECT_EQ(launched, (std::vector<std::string>{setup::testing::kSetupName, kOther, kOther}));
    EXPECT_EQ(titles, (std::vector<std::string>{firstTitle, "", "LS"}));
    EXPECT_TRUE(platform.shown.empty()) << ::testing::PrintToString(platform.shown);
    EXPECT_FALSE(ctx.jobs().busy());
}

TEST_F(Launches, ABatchWhoseFirstSetupIsGoneDoesNotStart) {
    playStandIns();
    launcher->batchDialog = [this](QWidget* owner) { launcher->startBatchList(owner, {"Gone"}, "a bf.btc", 1); };
    const std::string before = ctx.settings.Settings.CurrentSetupName;
    window->ToolClick("Batch");
    EXPECT_TRUE(launched.empty());
    EXPECT_FALSE(ctx.jobs().busy());
    EXPECT_EQ(ctx.settings.Settings.CurrentSetupName, before);
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_NE(platform.shown[0].find("Gone"), std::string::npos) << platform.shown[0];
}

// A refused Run Batch changes nothing: a run of configuration "a one" plays;
// the batch dialog's New, an entry, Run Batch: "A simulation is running
// already.", the open configuration stays, and nothing more is launched.
TEST_F(Launches, ARefusedRunBatchChangesNothing) {
    playStandIns();
    window->ToolClick("Start Sim");
    ASSERT_EQ(launched.size(), 1u);
    const std::string open = ctx.settings.Settings.CurrentSetupName;
    const Bytes openSim = ctx.CurSimSetup.toBytes();
    test::RecordingAskUser asked{&ctx.messages};
    ctx.setAsk(&asked);
    bool walked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<run::frmBatch*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->chooseFile = [&](bool) -> std::optional<fs::path> { return folder.path() / "a bf.btc"; };
        dialog->toolClick("new");
        emit dialog->List1->itemClicked(dialog->List1->item(0));
        dialog->toolClick("Run Batch");
        walked = dialog->isVisible();
        dialog->toolClick("Exit");
    });
    window->ToolClick("Batch");
    ctx.setAsk(nullptr);
    EXPECT_TRUE(walked) << "the dialog stays open after the refusal";
    EXPECT_EQ(asked.messages, std::vector<std::string>{"A simulation is running already."});
    EXPECT_EQ(ctx.settings.Settings.CurrentSetupName, open);
    EXPECT_EQ(ctx.CurSimSetup.toBytes(), openSim);
    EXPECT_EQ(launched.size(), 1u);
    runs.back().job->finish();
}

TEST_F(Launches, TheMultiSimRulesAreSavedWithThePages) {
    launcher->multiSimRules = [this](QWidget*) {
        ctx.setup.edit([&](auto& sim, auto&) { sim.MultiSimKinds[0] = 10; });  // H17
    };
    window->ToolClick("Multi");
    EXPECT_EQ(onDisk().sim.MultiSimKinds[0], 10);
    EXPECT_TRUE(launched.empty());
}

TEST_F(Launches, ExtendPlaysAnArchivedRunOnInShortSegments) {
    SetupPair archived = launchableSetup(setup::testing::kSetupName);
    archived.sim.ResumeChar = 1;  // short segments
    setTotalRoundsCount(archived.sim, 100'000'000);
    ResultsBlock results;
    results.single(4) = 12'345'678.0f;
    ArchiveSimInput in;
    in.dataFolder = folder.path();
    in.settings = &ctx.settings.Settings;
    in.keepArchiveNumber = [&](std::int32_t n) {
        ctx.settings.update([n](auto& s) { s.LastArchiveNumber = n; });
    };
    in.current = &archived;
    in.results = &results;
    const ArchiveResult r = ArchiveSim(in);
    ASSERT_TRUE(r.zip.ok());

    const Bytes onDiskBefore = onDisk().sim.toBytes();
    ctx.windows.run().extendArchivedRun(window.get(), archiveFileName(r.number));
    ASSERT_EQ(launched.size(), 1u) << platform.shown.front();
    const SetupPair played = launcher->sessions.back()->setup();
    EXPECT_EQ(totalRoundsCount(played.sim), 100'000'000);
    EXPECT_EQ(played.sim.SegmentRounds, 2'654'322);
    // The copy of the first segment as it became, as a save of the pages keeps it.
    EXPECT_EQ(played.sim.SegmentRoundsCopy, 2'654'322);
    EXPECT_EQ(onDisk().sim.toBytes(), onDiskBefore) << "an Extend writes nothing of the configuration";
}

TEST_F(Launches, TheArchiveViewsExtendNeedsARunSelected) {
    window->ToolClick("Find");
    window->ToolClick("Extend");
    EXPECT_EQ(platform.shown, std::vector<std::string>{"You must click on a file first."});
    EXPECT_TRUE(launched.empty());
}

TEST_F(Launches, ARefusalNamesTheReasonAndStartsNothing) {
    // The Standard simulator cannot keep a hand log.
    setup::FormControls& controls = pages->form().controls();
    controls.setValue({setup::Ctl::cmbSim}, 0);
    controls.setChecked({setup::Ctl::opte, 188}, true);
    window->ToolClick("Start Sim");
    EXPECT_TRUE(launched.empty());
    EXPECT_FALSE(ctx.jobs().running(run::JobKind::Simulation));
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(platform.shown.back(),
              "The Keep Log option on Nuances Data is not supported with the Simulator set to Standard on "
              "the Setup "
              "tab.");
}

// A seat that waits for a count its playing strategy does not keep is named
// before the run starts, and nothing is started while the question is open:
// No goes back to the set-up, Yes runs the set-up as it is.
TEST_F(Launches, ASeatThatWouldSitOutEveryRoundIsAskedAboutBeforeTheRun) {
    BetStrategyRecord waitsForPlusTwo;
    waitsForPlusTwo.WongInCondition = 4;  // "TC>="
    waitsForPlusTwo.WongInValue = 2;
    writeBetStrategy(folder.path(), ctx.CurSeatSetup.SeatBetNumber[1], waitsForPlusTwo);
    test::RecordingAskUser asked(&ctx.messages);
    ctx.setAsk(&asked);
    std::size_t questionsSeenStarted = 0;
    results.show = [&](QWidget*) {
        questionsSeenStarted = asked.asked.size();
        launched.push_back(trimRight(ctx.settings.Settings.CurrentSetupName));
    };
    const std::string question =
        "Seat #2 waits for a true count of +2 or more to start playing, but its playing strategy keeps no "
        "count: it will sit out every round.\n\nRun the simulation as it is? Choose No to go back to the "
        "set-up.";

    asked.answers = {false};
    window->ToolClick("Start Sim");
    ASSERT_EQ(asked.asked.size(), 1u);
    EXPECT_EQ(asked.asked[0].title, "Seats That Will Not Play");
    EXPECT_EQ(asked.asked[0].text, question);
    EXPECT_TRUE(launched.empty()) << "back to the set-up";
    EXPECT_FALSE(ctx.jobs().running(run::JobKind::Simulation));

    asked.answers = {true};
    window->ToolClick("Start Sim");
    ASSERT_EQ(asked.asked.size(), 2u);
    EXPECT_EQ(launched.size(), 1u) << "run as it is";
    EXPECT_EQ(questionsSeenStarted, 2u) << "asked before the run was handed over";
    ctx.setAsk(nullptr);
}

// Every template the New page offers starts as shipped: a copy made under a
// new name and started at once plays (or, for the index generations, opens
// the index window; for the batch set-up, the batch window) without a
// message. Three templates with custom bonuses were shipped for the Standard
// simulator, which refuses them.
TEST_F(Launches, EveryTemplateStartsAsShipped) {
    for (const auto& entry : fs::directory_iterator(runningProgramFolder() / "data"))
        fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
    test::FakeIndexPort index;
    test::FakeQuillamPort quillam;
    auto registeredIndex = ctx.windows.add(index);
    auto registeredQuillam = ctx.windows.add(quillam);
    std::string opened;
    index.showWindow = [&](QWidget*, bool) { opened = "index window"; };
    quillam.showBatch = [&](QWidget*) { opened = "batch window"; };
    // The results window's "Playing Strategy" cells are the seats' names of
    // the set-up it opens on.
    std::string firstSeatsStrategy;
    results.show = [&](QWidget*) {
        opened = "results window";
        firstSeatsStrategy = trimBlanks(ctx.CurSeatSetup.SeatPlayName[0]);
    };
    test::RecordingAskUser asked(&ctx.messages);
    ctx.setAsk(&asked);
    int copy = 0;
    for (const auto& [key, name] : setup::configurationTemplates()) {
        SCOPED_TRACE(name);
        opened.clear();
        firstSeatsStrategy.clear();
        platform.shown.clear();
        asked.informs.clear();
        asked.asked.clear();
        window->cmdDo_Click(0);  // New
        QAbstractItemModel* tree = window->SST->model();
        const QModelIndexList found =
            tree->match(tree->index(0, 0), Qt::DisplayRole, QString::fromStdString(name), 1,
                        Qt::MatchRecursive | Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        window->SST->selectionModel()->setCurrentIndex(found.front(), QItemSelectionModel::ClearAndSelect);
        window->OptName->setText(QString("Copy %1").arg(++copy));
        window->cmdInit_Click();
        ASSERT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), "Copy " + std::to_string(copy));
        window->ToolClick("Start Sim");
        finishStartGen();
        const int simulator = ctx.CurSimSetup.SimulatorType;
        EXPECT_EQ(opened, simulator == 2   ? "batch window"
                          : simulator == 3 ? "index window"
                                           : "results window");
        if (opened == "results window") {
            EXPECT_EQ(firstSeatsStrategy,
                      trimBlanks(loadSetupPair(folder.path(), name).seat.SeatPlayName[0]));
            EXPECT_FALSE(firstSeatsStrategy.empty());
        }
        EXPECT_EQ(platform.shown, std::vector<std::string>{});
        EXPECT_EQ(asked.informs, std::vector<std::string>{});
        for (const Question& q : asked.asked)
            EXPECT_NE(q.title, run::kIdleSeatsTitle) << "every seat of a template plays: " << q.text;
    }
    ctx.setAsk(nullptr);
}

// Pictures of the run commands' windows over the real set-up window, kept
// when ZB_SCREENSHOT_DIR names a folder.
TEST_F(Launches, PicturesOfTheRunCommandsForTheRecord) {
    const char* shots = std::getenv("ZB_SCREENSHOT_DIR");
    if (!shots) GTEST_SKIP() << "ZB_SCREENSHOT_DIR is not set";
    const fs::path folderOfShots = shots;
    ctx.theme.TransitionTime = 0;
    window->resize(1000, 700);
    window->show();
    // Each modal window is pictured and closed as soon as it shows.
    auto pictureNextModal = [&](const std::string& name) {
        QTimer::singleShot(300, [name, folderOfShots] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->grab().save(QString::fromStdString((folderOfShots / name).string()));
                modal->close();
            }
        });
    };
    ctx.setup.edit([&](auto& sim, auto&) {
        sim.MultiSimKinds[0] = 1;
        sim.MultiSimStart[0] = 1;
        sim.MultiSimEnd[0] = 7;
        sim.MultiSimStep[0] = 2;
        sim.MultiSimKinds[1] = 10;
    });
    // The real dialogs: no test stands in for them here.
    pictureNextModal("run_commands_multi_sim_rules.png");
    window->ToolClick("Multi");
    pictureNextModal("run_commands_batch.png");
    window->ToolClick("Batch");
    window->ToolClick("Find");
    QApplication::processEvents();
    window->grab().save(QString::fromStdString((folderOfShots / "run_commands_archive_view.png").string()));
    window->hide();
}

}  // namespace
