// The main program's start-up, in order; see program.h.
#include "app/main/program.h"

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <clocale>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "app/context/app_context.h"
#include "app/index/widgets/index_windows.h"
#include "app/main/setup_windows_wiring.h"
#include "app/quillam/widgets/quillam_windows.h"
#include "app/results/widgets/results_windows.h"
#include "app/run/logic/run_controller.h"
#include "app/run/widgets/run_launcher.h"
#include "app/setup/logic/files_at_start.h"
#include "app/setup/logic/old_user_files.h"
#include "app/setup/logic/settings_at_start.h"
#include "app/setup/logic/startup_rules.h"
#include "app/setup/widgets/balloon_help.h"
#include "app/setup/widgets/editor_pages.h"
#include "app/setup/widgets/frmcinf.h"
#include "app/setup/widgets/frmsim.h"
#include "app/setup/widgets/launch_pages.h"
#include "app/shuffle/logic/shuffle_settings.h"
#include "app/strategy/logic/strategy_session.h"
#include "app/strategy/widgets/strategy_windows.h"
#include "app/tools/widgets/chart_windows.h"
#include "app/tools/widgets/spreadsheet_windows.h"
#include "common/archive/archive_exchange.h"
#include "common/ask/qt/qt_ask_user.h"
#include "common/help/qt/help_window.h"
#include "common/records/file_io.h"
#include "common/records/settings_record.h"
#include "common/run/job_owner.h"
#include "common/services/data_folder.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/speech_balloon.h"
#include "common/services/qt/window_placement.h"
#include "common/services/shuffle_import.h"
#include "platform/engine_loader.h"
#include "platform/qt/desktop_secret_store.h"
#include "platform/qt/settings_registry.h"

namespace zb {
namespace fs = std::filesystem;

namespace {

// How long the exit waits for the runs it stopped to save what they played.
constexpr qint64 kExitPatienceMs = 60'000;

constexpr const char* kMessageSound = "DRIP2.wav";
// The name under which the program's secrets are kept in the key ring.
constexpr const char* kSecretService = "ZbData";

// Said before the program's context exists (or when it could not be made).
void showFailure(const std::string& text) {
    QtServicePlatform platform;
    MessageService messages(platform);
    QtAskUser(messages).showNotice({"ZbData", text, BoxIcon::Critical});
}

// Shuffle designer defaults that an earlier version's Complex tool wrote into
// the wrong settings fields are put back, and saved, before anything reads
// them (every run copies the riffle-end chances into its seats).
void repairShuffleDefaults(SettingsService& settings) {
    SettingsRecord probe = settings.Settings;
    if (shuffle::repairMisplacedDesignerDefaults(probe))
        settings.update([](SettingsRecord& s) { shuffle::repairMisplacedDesignerDefaults(s); });
}

// SIGTERM (the desktop logging out, a kill without -9) ends the program as
// File > Exit does: the handler only writes a byte to a pipe, and the event
// loop, reading it, asks the application to end; the program's exit then
// stops every job in the one way.
class TerminationSignal {
public:
    TerminationSignal() {
        if (::pipe(pipe_) != 0) return;
        writeEnd() = pipe_[1];
        notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            char byte = 0;
            [[maybe_unused]] const auto got = ::read(pipe_[0], &byte, 1);
            QCoreApplication::exit(0);
        });
        struct sigaction action {};
        action.sa_handler = &TerminationSignal::received;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, &before_);
    }
    ~TerminationSignal() {
        if (!notifier_) return;
        ::sigaction(SIGTERM, &before_, nullptr);
        writeEnd() = -1;
        notifier_.reset();
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

private:
    static int& writeEnd() {
        static int end = -1;
        return end;
    }
    static void received(int) {
        const char byte = 1;
        if (writeEnd() >= 0 && ::write(writeEnd(), &byte, 1) < 0) return;  // nothing more a handler may do
    }

    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction before_ {};
};

// What the start finds (files it could not read or put right, the password
// the key ring does not keep, exchange files it refused, ...) is gathered
// while it runs and said in one box at its end, whichever step found it.
class StartFindings {
public:
    explicit StartFindings(MessageService& messages) : messages_(messages) { messages_.gatherInto(&found_); }
    ~StartFindings() { messages_.gatherInto(nullptr); }
    StartFindings(const StartFindings&) = delete;
    StartFindings& operator=(const StartFindings&) = delete;

    // Ends the gathering and says the findings, each on a line of its own,
    // in one box (none when the start found nothing).
    void say(AskUser& ask) {
        messages_.gatherInto(nullptr);
        if (!found_.empty()) ask.message(joined());
        found_.clear();
    }
    // Ends the gathering: a start that fails says `failure` and, after it,
    // what it had found, in its one box.
    void failWith(const std::string& failure) {
        messages_.gatherInto(nullptr);
        showFailure(found_.empty() ? failure : failure + "\n" + joined());
        found_.clear();
    }

private:
    std::string joined() const {
        std::string text;
        for (const std::string& line : found_)
            text += (text.empty() ? "" : "\n") + line;
        return text;
    }

    MessageService& messages_;
    std::vector<std::string> found_;
};

}  // namespace

ProgramOptions standardOptions(int argc, char** argv) {
    ProgramOptions options;
    for (int i = 1; i < argc; ++i)
        options.arguments.emplace_back(argv[i]);
    options.programFolder = runningProgramFolder();
    options.dataFolder = standardDataFolder();
    if (const fs::path userData = userDataFolder(); !userData.empty())
        options.autoImportFolder = automaticImportFolder(userData);
    // The workers an earlier run of the program left behind, from its
    // record, and their temporary files.
    options.endLeftoverWorkers = [programFolder = options.programFolder](const fs::path& dataFolder) {
        cleanUpAfterEarlierRun(dataFolder, programFolder / kWorkerProgramName);
    };
    // "Loc" under "Software\Tolvane"; a failed write is ignored.
    options.recordDataFolder = [](const fs::path& dataFolder) {
        platform::StoreRegistryValue(platform::RegistryRoot::LocalMachine, platform::kLocationKeyPath,
                                     platform::kLocationValueName, dataFolder.string(),
                                     platform::kRegistryString);
    };
    return options;
}

int runProgram(int& argc, char** argv, ProgramOptions options) {
    // Declared before the program, so that it is destroyed after it: the
    // program's windows use the application object until they are gone.
    // It is made only once this instance holds the lock.
    std::optional<QApplication> application;
    Program program(std::move(options));
    std::string problem;
    switch (program.takeInstanceLock(problem)) {
        case Program::Instance::Second:
            return 0;  // another instance runs: end silently
        case Program::Instance::Failed:
            std::cerr << "zbdataa: " << problem << "\n";
            application.emplace(argc, argv);
            QApplication::setApplicationName("ZbData");
            showFailure("The program cannot start: " + problem + ".");
            return 1;
        case Program::Instance::First:
            break;
    }
    application.emplace(argc, argv);
    QApplication::setApplicationName("ZbData");
    switch (program.start()) {
        case Program::Start::Shown: {
            const TerminationSignal termination;
            const int status = QApplication::exec();
            program.keepUnsavedWorkbooks();
            program.finishJobs();
            return status;
        }
        case Program::Start::Ended:
            return 0;
        case Program::Start::Failed:
            return 1;
    }
    return 1;
}

Program::Program(ProgramOptions options) : options_(std::move(options)) {}

Program::~Program() {
    // The areas' windows leave the context's ports first; the window goes
    // before the context it refers to, and the character before the
    // assistant that speaks through it.
    ports_.clear();
    launcher_.reset();
    launchPages_.reset();
    window_.reset();
    chartWindows_.reset();
    spreadsheetWindows_.reset();
    if (context_) {
        context_->runController = nullptr;
        context_->assistant.AssistantCharacter = nullptr;
        context_->balloons = nullptr;
    }
    balloonsFollowOption_.disconnect();
    balloonHelp_.reset();
    balloon_.reset();
}

void Program::keepUnsavedWorkbooks() {
    if (!context_) return;
    // Every other end has asked about each unsaved workbook first; what is
    // still unsaved here (SIGTERM: nobody could be asked) is kept as a copy.
    const std::vector<std::string> copies =
        context_->windows.spreadsheet().keepUnsavedCopies(options_.dataFolder / kUnsavedWorkbooksFolder);
    for (const std::string& copy : copies)
        std::cerr << "zbdataa: an unsaved workbook was kept as " << copy << "\n";
}

void Program::finishJobs() {
    if (!context_) return;
    run::JobOwner& jobs = context_->jobs();
    if (!jobs.busy()) return;
    // Every run under way is stopped as its Abort stops it, and the event
    // loop turns until each has saved what it played (a simulation is
    // archived as stopped, an index pass keeps the cells it has), within a
    // bound, so that a worker that never answers cannot hold the exit.
    // Nobody is there to read what the runs say at their end: the program
    // is ending (the desktop may be logging out).
    std::vector<std::string> unsaid;
    context_->messages.gatherInto(&unsaid);
    if (launcher_) launcher_->programEnding();
    jobs.stopAll();
    // The owner's own timer goes on ticking the jobs in this loop; it ends
    // once nothing runs or the bound has passed.
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!jobs.busy() || waited.elapsed() >= kExitPatienceMs) loop.quit();
    });
    watch.start(20);
    loop.exec();
    context_->messages.gatherInto(nullptr);
}

AppContext& Program::context() {
    return *context_;
}
frmsim* Program::mainWindow() {
    return window_.get();
}
strategy::StrategyWindows& Program::strategyWindows() {
    return *strategyWindows_;
}

Program::Instance Program::takeInstanceLock(std::string& problem) {
    const fs::path folder = options_.dataFolder;
    if (folder.empty()) {
        problem = "the folder for the user's files could not be determined";
        return Instance::Failed;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    switch (lock_.acquire(folder / platform::kInstanceLockName)) {
        case platform::InstanceLock::Result::Acquired:
            return Instance::First;
        case platform::InstanceLock::Result::HeldElsewhere:
            return Instance::Second;
        case platform::InstanceLock::Result::Failed:
            break;
    }
    problem = "the folder for the user's files, " + folder.string() + ", cannot be used";
    return Instance::Failed;
}

Program::Start Program::start() {
    // The application object has taken the desktop's language over for the
    // C library's number conversions, which may then read and write a
    // decimal comma. Every number the program reads or writes (typed into a
    // cell, kept in a file, shown in a table) has a decimal point.
    std::setlocale(LC_NUMERIC, "C");

    // 1. Only the instance that holds the lock gets here. Workers this
    //    program started in an earlier run and left behind are ended, from
    //    the record kept of them (never by name).
    if (options_.endLeftoverWorkers) options_.endLeftoverWorkers(options_.dataFolder);

    // 2. The folders, with the first-start fill of the data folder.
    ResolvedFolders folders;
    try {
        folders = resolveFolders(options_.programFolder, options_.dataFolder, true);
    } catch (const FileError& e) {
        showFailure(std::string("The program cannot start: ") + e.what());
        return Start::Failed;
    }
    context_ = std::make_unique<AppContext>(platform_, platform_, &platform::engineByName);
    AppContext& ctx = *context_;
    ctx.folders = folders;
    StartFindings findings(ctx.messages);
    //    Shipped files the fill could not put in place are named once; the
    //    next start tries again.
    if (!folders.fill.failed.empty()) ctx.ask().message(fillFailureMessage(folders.fill, folders.data));
    //    The help collection and the manuals are beside the program; F1 in
    //    any window opens its help topic.
    ctx.setHelpFolder(folders.program);
    helpKey_ = std::make_unique<help::HelpKeyFilter>([&ctx](int topic) { ctx.ask().showHelp(topic); });
    QApplication::instance()->installEventFilter(helpKey_.get());
    //    Every window opens whole on its screen, at a size that shows it.
    placement_ = std::make_unique<WindowPlacement>();
    QApplication::instance()->installEventFilter(placement_.get());
    //    The strategy windows share one session; they are the strategy
    //    area's port (the table loader, the archive's Modify Strategy, the
    //    Tools menu's editors).
    strategySession_ = std::make_unique<strategy::StrategySession>();
    strategyWindows_ = std::make_unique<strategy::StrategyWindows>(ctx, *strategySession_);
    ports_.push_back(ctx.windows.add(*strategyWindows_));
    //    Archived index-generation reports show in the print preview.
    indexWindows_ = std::make_unique<index::IndexWindows>(ctx);
    ports_.push_back(ctx.windows.add(*indexWindows_));
    //    The playing editor edits a counting-by-inference strategy in its dialog.
    strategyWindows_->editCountInference = [&ctx](QWidget* owner, CountInferenceRecord& record) {
        frmCInf dialog(ctx, record, owner);
        dialog.exec();
    };

    // 3. Companion mode: "/Qm" on the command line.
    ctx.QmMode = setup::companionModeRequested(options_.arguments);
    ctx.assistant.QmMode = ctx.QmMode;

    // Every message window is coloured by the theme and plays its sound.
    platform_.prepareMessageWindow = [&ctx](QDialog& window) {
        if (ctx.settings.Settings.SuppressSounds != -1)
            ctx.desktop.playWaveFile((ctx.folders.program / kMessageSound).string());
        ApplyColourScheme(&window, ctx.theme, ctx.settings.Settings);
    };

    // 4. The settings record, kept in memory and saved atomically. A file
    //    that cannot be read is kept aside and the program starts with new
    //    settings; a cut one keeps the fields it holds whole; fields out of
    //    range go back to their defaults. Then the data folder: the
    //    temporary files of saves an earlier run left are removed, the
    //    archive is brought into step with its index, and the user's files
    //    that cannot be read are named. All of it is told once.
    const fs::path settingsFile = dataFilePath(folders.data, settingsFileName(false));
    try {
        setup::SettingsAtStart start = setup::readSettingsAtStart(settingsFile);
        ctx.settings.useSettingsRecord(std::move(start.record), settingsFile);
        const setup::FilesAtStart files = setup::checkFilesAtStart(folders.data, ::getpid(), start.message);
        if (!files.message.empty()) ctx.ask().message(files.message);
    } catch (const FileError& e) {
        findings.failWith(std::string("The program cannot start: the settings could not be read (") +
                          e.what() + "). The file was left as it was.");
        return Start::Failed;
    }
    //    The casino-service password comes from the desktop's key ring.
    secrets_ = std::make_unique<platform::DesktopSecretStore>(kSecretService);
    ctx.settings.useSecretStore(*secrets_);
    ctx.settings.loadServicePassword();
    const SettingsRecord& settings = ctx.settings.Settings;

    // 5. The screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 768;
    const int screenSizeClass = setup::ScreenSizeClass(screenHeight);

    // 6. The results window's first column choice and flat charts, once.
    ctx.settings.update([](SettingsRecord& s) { setup::applyFirstColumnChoice(s); });
    // 7. Older shuffle files, once; and the shuffle designer's defaults an
    //    earlier version wrote into the wrong fields, put back.
    ImportUshFiles(ctx.settings, folders.data, ctx.messages);
    repairShuffleDefaults(ctx.settings);
    // 8. Older strategies and set-ups, once.
    //    The upgrade saves its mark before it touches the set-ups.
    //    It works on a copy of the record, put in place through the door
    //    when it saves its mark and once more at its end.
    SettingsRecord upgraded = ctx.settings.Settings;
    const auto keepUpgrade = [&ctx, &upgraded] {
        ctx.settings.update([&upgraded](SettingsRecord& s) { s = upgraded; });
    };
    setup::upgradeOldUserFiles(upgraded, folders.data, keepUpgrade);
    keepUpgrade();
    // 9. The screen's scale.
    const setup::ScreenScale scale = setup::screenScale(screenTwipsPerPixel());
    ctx.theme.TwipsPerPixel = scale.TwipsPerPixel;
    ctx.assistant.TwipsPerPixel = scale.TwipsPerPixel;
    // 10. A record that was never written gets its option cells; the start
    //     mark; saved.
    ctx.settings.update([](SettingsRecord& s) { s.applyStartupDefaults(); });

    // 11. The assistant: a speech balloon.
    balloon_ = std::make_unique<SpeechBalloon>();
    ctx.assistant.AssistantCharacter = balloon_.get();
    ctx.assistant.AssistantOff = false;

    // 12. A screen of 256 colours or fewer is grey and warned about once.
    ctx.theme.LowColourScreen = screenIsLowColour();
    bool warnOfColours = false;
    ctx.settings.update([&](SettingsRecord& s) {
        warnOfColours = setup::takeLowColourWarning(s, ctx.theme.LowColourScreen);
    });
    if (warnOfColours) {
        ctx.ask().showNotice({"ZbData", setup::kLowColourWarning, BoxIcon::Warning});
    }
    // 13. The theme, and the data folder's location recorded.
    SetThemeColours(ctx.theme, settings);
    if (options_.recordDataFolder) options_.recordDataFolder(folders.data);

    // 14. Balloon help, on while the balloons option ("Suppress Help Balloons") is clear.
    balloonHelp_ = std::make_unique<BalloonHelp>();
    balloonHelp_->setOn(ctx.settings.GetOptionFlag(OptionFlag::SuppressBalloons) == 0);
    balloonsFollowOption_ = ctx.settings.onChanged([this] {
        const bool on = context_->settings.GetOptionFlag(OptionFlag::SuppressBalloons) == 0;
        if (balloonHelp_ && balloonHelp_->isOn() != on) balloonHelp_->setOn(on);
    });
    ctx.balloons = balloonHelp_.get();

    // 15. The start-up window with the set-up pages, and the runs it starts.
    //     The pages' buttons open the strategy area's windows.
    wireRuns();
    auto pages = std::make_unique<setup::SetupPages>(ctx);
    setup::SetupPages& setupPages = *pages;
    setupWindows_ = std::make_unique<ProgramSetupWindows>(ctx, *strategySession_, *strategyWindows_,
                                                          [this]() -> QWidget* { return window_.get(); });
    pages->form().setWindows(setupWindows_.get());
    quillamWindows_->setStrategyWindows(setupWindows_.get());
    window_ = std::make_unique<frmsim>(ctx, std::move(pages));
    wireLaunches(setupPages);
    window_->ScreenSizeClass = screenSizeClass;
    window_->Load();
    //     Exchange files of archived runs left in the automatic-import folder.
    if (!options_.autoImportFolder.empty()) window_->AutoImport(options_.autoImportFolder);

    // 16. Companion mode hands over to the Quillam batch window, with its
    //     own settings file ("zuvuziraQm.dat", made from these settings the
    //     first time).
    if (ctx.QmMode) {
        const fs::path companionSettings = dataFilePath(folders.data, settingsFileName(true));
        try {
            if (fs::exists(companionSettings)) {
                setup::SettingsAtStart start = setup::readSettingsAtStart(companionSettings);
                ctx.settings.useSettingsRecord(std::move(start.record), companionSettings);
                if (!start.message.empty()) ctx.ask().message(start.message);
                SetThemeColours(ctx.theme, ctx.settings.Settings);
            } else {
                writeSettingsFile(companionSettings, ctx.settings.Settings);
                ctx.settings.useSettingsFile(companionSettings);
            }
            //  The companion's password is kept in the key ring under its
            //  own file's name; what the store says of it is a finding of
            //  the start.
            ctx.settings.loadServicePassword();
        } catch (const FileError& e) {
            findings.failWith(std::string("The program cannot start in companion mode: ") + e.what() +
                              " The file was left as it was.");
            return Start::Failed;
        }
        repairShuffleDefaults(ctx.settings);
        std::string commandLine;
        for (const std::string& argument : options_.arguments)
            commandLine += (commandLine.empty() ? "" : " ") + argument;
        findings.say(ctx.ask());
        return quillamWindows_->showCompanionWindow(commandLine) ? Start::Shown : Start::Ended;
    }
    findings.say(ctx.ask());
    window_->show();
    return Start::Shown;
}

void Program::wireRuns() {
    AppContext& ctx = *context_;
    runController_ = std::make_unique<RunController>(
        RunController::Folders{ctx.folders.data, ctx.folders.program}, EngineProvider{}, &ctx.workers);
    ctx.runController = runController_.get();
    resultsWindows_ =
        std::make_unique<results::ResultsWindows>(ctx, [this]() -> QWidget* { return window_.get(); });
    ports_.push_back(ctx.windows.add(*resultsWindows_));
    //    The spreadsheet window, which the results, set-up and multi-sim
    //    windows open and fill, and whose live links read the results window.
    spreadsheetWindows_ = std::make_unique<tools::SpreadsheetWindows>(ctx);
    ports_.push_back(ctx.windows.add(*spreadsheetWindows_));
    //    The Quillam windows: the batch window, from the main window's tool
    //    bar or in companion mode, and the viewer, which the archive browser,
    //    the batch window and the results window open.
    quillamWindows_ = std::make_unique<quillam::QuillamWindows>(ctx);
    ports_.push_back(ctx.windows.add(*quillamWindows_));
    //    The chart window and the calculators, which the results, set-up,
    //    batch, viewer, index and print preview windows ask for.
    chartWindows_ = std::make_unique<tools::ChartWindows>(ctx);
    ports_.push_back(ctx.windows.add(*chartWindows_));
}

void Program::wireLaunches(setup::SetupPages& pages) {
    AppContext& ctx = *context_;
    launchPages_ = std::make_unique<setup::SetupLaunchPages>(pages);
    launcher_ = std::make_unique<run::RunLauncher>(ctx, *launchPages_);
    ports_.push_back(ctx.windows.add(*launcher_));
    // The multi-sim statistics window sums the runs selected in the archive.
    ports_.push_back(ctx.windows.add(*window_));
}

}  // namespace zb
