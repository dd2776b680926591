#include "app/run/widgets/run_launcher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <exception>

#include "app/context/app_context.h"
#include "app/run/logic/extend_run.h"
#include "app/run/logic/run_controller.h"
#include "app/run/logic/run_flags.h"
#include "app/run/widgets/frmbatch.h"
#include "app/run/widgets/frminc.h"
#include "app/run/widgets/frmmulti.h"
#include "app/setup/logic/index_launch.h"
#include "engine/class/zbg_interface.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"

namespace zb::run {

namespace {

constexpr const char* kAlreadyRunning = "A simulation is running already.";
constexpr const char* kNoConfiguration =
    "Open or create a configuration before starting a simulation; nothing was started.";

}  // namespace

RunLauncher::RunLauncher(AppContext& context, LaunchPages& pages) : ctx_(context), pages_(pages) {}

bool RunLauncher::launch(QWidget* setupWindow, bool extendMode, double roundsAlreadyDone) {
    if (ctx_.run.SimRunning) {
        ctx_.ShowMessage(kAlreadyRunning);
        return false;
    }
    // "Start Gen": the index generator runs its own sequence, which starts
    // its simulations through this command again.
    if (ctx_.CurSimSetup.SimulatorType == kIndexSimulator && !ctx_.run.StartGenRunning &&
        !ctx_.run.StartGenLaunching && !extendMode)
        return startIndexGeneration(setupWindow);
    const std::string name = trimRight(ctx_.settings.Settings.CurrentSetupName);
    if (name.empty()) {
        ctx_.ShowMessage(kNoConfiguration);
        return false;
    }
    // A settings record that never ran a multi-sim holds step 0: a launch
    // runs step 1 at the least.
    if (ctx_.settings.Settings.MultiSimRunNumber < 1)
        ctx_.settings.update([](SettingsRecord& settings) { settings.MultiSimRunNumber = 1; });
    LaunchRequest request;
    request.extendMode = extendMode;
    request.roundsAlreadyDone = roundsAlreadyDone;
    request.startGenRunning = ctx_.run.StartGenRunning;
    request.startGenLaunching = ctx_.run.StartGenLaunching;
    // The launch works out its changes and puts them in place through the
    // doors itself, with no door open while it reads the pages; what the
    // user is to be told, and the start of the run, are left to this window.
    LaunchDoors doors{ctx_.setup, ctx_.settings, ctx_.folders.data};
    const LaunchOutcome outcome = cmdsim_click(doors, pages_, request);
    if (!outcome.started) {
        if (outcome.messageInBox)
            ctx_.ask().showNotice({"ZbData", outcome.message, BoxIcon::None});
        else if (!outcome.message.empty())
            ctx_.ShowMessage(outcome.message);
        return false;
    }
    // The results window starts afresh: no comparison file, no side-by-side
    // mode or frozen columns; the run's results are the ones in memory.
    ctx_.SimTractFile.clear();
    ctx_.resultsView.GridUnlocked = false;
    ctx_.resultsView.SideBySideMode = 0;
    ctx_.ResultsFile.clear();
    if (outcome.debugRun) ctx_.run.HandLogOptionSaved = outcome.keepLogBeforeDebug;
    run::simulationLaunched(ctx_.run);
    ctx_.windows.results().showResultsWindow(setupWindow);
    return true;
}

bool RunLauncher::startIndexGeneration(QWidget* setupWindow) {
    const std::string name = trimRight(ctx_.settings.Settings.CurrentSetupName);
    if (name.empty()) {
        ctx_.ShowMessage(kNoConfiguration);
        return false;
    }
    // The options the index generator cannot play refuse the start.
    pages_.SaveTcPageToSetup();
    if (auto refusal = checkSimulatorOptions(ctx_.CurSimSetup)) {
        ctx_.ShowMessage(*refusal);
        return false;
    }
    // The sequence works on copies of the shared records; they are put in
    // place through the doors around every step that reads or writes the
    // shared records (the pages, a simulation, the index window, a save of
    // the settings) and taken back after it, so that no door is held open
    // while a step runs.
    SimSetupRecord sim = ctx_.CurSimSetup;
    SeatSetupRecord seat = ctx_.CurSeatSetup;
    SettingsRecord settings = ctx_.settings.Settings;
    const auto put = [&] {
        if (sim.toBytes() != ctx_.CurSimSetup.toBytes() || seat.toBytes() != ctx_.CurSeatSetup.toBytes())
            ctx_.setup.edit([&](SimSetupRecord& s, SeatSetupRecord& p) {
                s = sim;
                p = seat;
            });
        if (settings.toBytes() != ctx_.settings.Settings.toBytes())
            ctx_.settings.update([&](SettingsRecord& s) { s = settings; });
    };
    const auto take = [&] {
        sim = ctx_.CurSimSetup;
        seat = ctx_.CurSeatSetup;
        settings = ctx_.settings.Settings;
    };
    const auto around = [&](const auto& step) {
        put();
        auto result = step();
        take();
        return result;
    };
    IndexStartServices s;
    s.dataFolder = ctx_.folders.data;
    s.showMessage = [this](const std::string& text) { ctx_.ShowMessage(text); };
    s.askYesNo = [this](const std::string& title, const std::string& text) {
        return ctx_.ask().question(Question{title, text}) == Answer::Yes;
    };
    s.saveTcPageToSetup = [&] { around([this] { pages_.SaveTcPageToSetup(); return 0; }); };
    s.saveFormToSetup = [&] { return around([this] { return pages_.SaveFormToSetup(); }); };
    s.doseats = [&] { around([this] { pages_.doseats(); return 0; }); };
    s.yieldOnce = [&] { around([] { QCoreApplication::processEvents(); return 0; }); };
    s.saveSettings = [&] { around([] { return 0; }); };
    s.simulate = [&](bool& aborted) {
        return around([&] { return simulateAndWait(setupWindow, aborted); });
    };
    s.openIndexWindow = [&](bool& aborted) {
        around([&] {
            openIndexWindow(setupWindow, aborted);
            return 0;
        });
    };
    s.loadStrategy = [this](int fileNumber) { return LoadPlayerRecord(ctx_.folders.data, fileNumber); };
    s.listDataFiles = [this] {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(ctx_.folders.data, ec))
            names.push_back(entry.path().filename().string());
        return names;
    };
    // The set-up window keeps still while the sequence's windows come and
    // go: its return from a run would reload the configuration.
    const bool skipped = ctx_.SkipActivation;
    ctx_.SkipActivation = true;
    const bool started = run::startIndexGeneration(
        {sim, seat, settings, ctx_.Results, ctx_.run.StartGenRunning, ctx_.run.StartGenLaunching}, indexState_, s);
    put();
    ctx_.SkipActivation = skipped;
    ctx_.ResultsWindowClosed = false;
    pages_.getcfg();  // the pages show the set-up as the sequence left it
    return started;
}

bool RunLauncher::simulateAndWait(QWidget* setupWindow, bool& aborted) {
    run::forgetLastStop(ctx_.run);
    ctx_.ResultsWindowClosed = false;
    ctx_.windows.strategy().loadStrategyTables();
    resetIndexEngineAdjustment();
    if (!launch(setupWindow)) {
        aborted = ctx_.run.RunAborted;
        return false;
    }
    // The results window plays the run and closes itself at its end (or the
    // user closes it after the "Auto Sim"): the sequence goes on then.
    QEventLoop wait;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &wait, [this, &wait] {
        if (ctx_.ResultsWindowClosed && !ctx_.run.SimRunning) wait.quit();
    });
    look.start(50);
    wait.exec();
    aborted = ctx_.run.RunAborted;
    return true;
}

void RunLauncher::resetIndexEngineAdjustment() {
    if (!ctx_.engines) return;
    try {
        EngineObject& object = ctx_.engines("zbgo4a");
        if (object.engine) object.engine->put_IRCAdjust(0);
    } catch (const std::exception& e) {
        // The index window tells the user when it cannot load the engine.
        (void)e;
    }
}

void RunLauncher::openIndexWindow(QWidget* setupWindow, bool& aborted) {
    run::forgetLastStop(ctx_.run);
    resetIndexEngineAdjustment();
    setup::IndexLaunchStrategy strategy;
    try {
        readPlayStrategy(ctx_.folders.data, playerFileNumberOf(ctx_.CurSeatSetup.SeatPlayNumber[0]), strategy.record,
                         strategy.extension, IfMissing::ReadZeros);
    } catch (const std::exception& e) {
        ctx_.ShowMessage(e.what());
        aborted = true;
        return;
    }
    setup::IndexLaunchServices s;
    s.dataFolder = ctx_.folders.data;
    s.showMessage = [this](const std::string& text) { ctx_.ShowMessage(text); };
    s.showMessage2 = [this](const std::string& text) { ctx_.messages.ShowMessage2(text); };
    s.openWindow = [this, setupWindow](setup::IndexWindow w) {
        ctx_.windows.index().showIndexWindow(setupWindow, w == setup::IndexWindow::InProcess);
    };
    ctx_.run.NewStrategyNumber = indexState_.TargetStrategyNumber;
    ctx_.run.SecondIndexPass = indexState_.IndexSecondPass;
    s.indexWindowOpen = &ctx_.run.IndexWindowOpen;
    s.setupActivateOff = &ctx_.run.SetupActivateOff;
    setup::checkDeckAndOpenIndexSetup(ctx_.CurSimSetup, ctx_.CurSimSetup.DecksChar, ctx_.CurSimSetup.ShufflePointCards,
                                      strategy, s);
    aborted = ctx_.run.RunAborted;
}

void RunLauncher::extend(QWidget* setupWindow, const std::string& archiveKey) {
    const auto show = [this](const std::string& text) { ctx_.ShowMessage(text); };
    auto load = loadRunToExtend(ctx_.folders.data, archiveKey, show);
    if (!load) return;
    // The run's set-up in place of the open configuration's (which stays
    // open under its own name), its rounds in the rounds box; its results
    // are the ones in memory.
    ctx_.setup.replace(load->pair.sim, load->pair.seat);
    pages_.getcfg();
    ctx_.Results = load->results;
    ctx_.settings.update([](SettingsRecord& settings) { settings.MultiSimRunNumber = 1; });
    // The results window takes the results in memory as the base of the run
    // while it opens, within the launch.
    ctx_.run.ExtendMode = true;
    launch(setupWindow, true, load->roundsDone);
    ctx_.run.ExtendMode = false;
}

void RunLauncher::showMultiSimRules(QWidget* owner) {
    frmInc dialog(ctx_, pages_.multiSimLimits(), pages_.roundsPerShoePenetration(), owner);
    dialog.exec();
}

void RunLauncher::showBatchDialog(QWidget* owner) {
    frmBatch dialog(ctx_, owner);
    dialog.exec();
}

void RunLauncher::showMultiSimStats(QWidget* owner, const grid::GridDescription& stats) {
    auto* window = new frmMulti(ctx_, stats, owner);
    window->showMaximized();
}

void RunLauncher::abortAllWorkers() {
    if (ctx_.runController) ctx_.runController->workers().sendAll(protocol::Abort{});
}

}  // namespace zb::run
