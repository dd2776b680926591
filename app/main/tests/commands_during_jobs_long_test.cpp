// Commands a user gives while a job runs, each right alone, must stay right
// together: the real program starts each kind of job (a simulation in this
// process, a simulation on two worker processes, a three-step multi-sim, a
// two-entry batch list whose second entry is a three-step multi-sim, the
// last two in this process or on workers by the seed, a two-item batch of
// the batch window on workers, Start Gen of one index cell without and with
// its Auto Sim) and, while the job runs (for a sequence, by the seed, once
// its second step or entry has begun), a seeded random sequence of the
// commands a user can give then (Open of another configuration, New, Save,
// a page field typed and left, a page change and Save in the job's own
// configuration, the Multi-Sim rules dialog, Options, Start Sim, Start Gen,
// Extend, Stats and Load of an archived run, a stopped step of a series
// among them, two archived runs summed by SumIt, the Batch dialog opened
// and closed, the batch window's Go, a save from the playing-strategy
// editor, the run's Report and Charts, Ctrl+A), every box answered as it
// comes; and once the job has ended, one more SumIt.
//
// What must hold, whatever the sequence: the program goes on; every run
// asked for is archived exactly once, in order, under its own configuration
// and kind, with the rounds asked for unless the user stopped the job, and
// with the strategy it played (a strategy saved while a run plays is not
// that run's); nothing runs that the user did not start, and never two runs
// at once; a refused command changes no configuration file; the user's
// configuration files change only by the user's own commands (the pages save
// as they change page or another configuration is opened; Stats and Load
// put an archived run's set-up in the open configuration's place, and the
// batch window stores its Rules page into it as it closes): between two
// commands and after the job, however it ended, every one is byte for byte
// what the user's commands made it, and a field typed and left is still
// shown as typed. A batch is archived once, each of its items with the
// rounds asked for, and gives its configuration the user's game back; Start
// Gen leaves its configuration's files as its start saved them and no kept
// pair behind. After each job a window is shown.
// A failure names its seed and its commands, so that it can be replayed
// (ZB_COMMANDS_SEED=<seed> runs that seed alone).
// ctest: PROCESSORS 2 TIMEOUT 3600
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/context/app_context.h"
#include "app/index/widgets/frm_ind2.h"
#include "app/main/program.h"
#include "app/main/tests/fresh_program.h"
#include "app/main/tests/real_program_support.h"
#include "app/quillam/logic/batch_window_logic.h"
#include "app/quillam/widgets/frm_quillam.h"
#include "app/results/widgets/frmgraphs.h"
#include "app/results/widgets/frmsimout.h"
#include "app/run/logic/index_start.h"
#include "app/run/logic/multi_sim.h"
#include "app/run/logic/sum_it.h"
#include "app/run/widgets/frminc.h"
#include "app/run/widgets/frmmulti.h"
#include "app/run/widgets/run_launcher.h"
#include "app/setup/logic/controls.h"
#include "app/setup/logic/form_controls.h"
#include "app/setup/models/configuration_tree_model.h"
#include "app/setup/widgets/frmsim.h"
#include "app/strategy/models/strategy_tree_model.h"
#include "app/strategy/widgets/play_strategy_editor.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/qt/archive_tree.h"
#include "common/archive/run_archive.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/records/quillam_table_record.h"
#include "common/records/rounds_count.h"
#include "common/records/setup_pair.h"
#include "common/report/qt/print_preview.h"
#include "common/results/results_steps.h"
#include "common/services/data_folder.h"
#include "common/services/qt/tests/fake_desktop.h"

namespace fs = std::filesystem;

namespace {

using zb::test::waitFor;

constexpr const char* kSingle = "Commands Single";
constexpr const char* kMulti = "Commands Multi";
constexpr const char* kEntryTwo = "Commands Entry Two";
constexpr const char* kUntouched = "Commands Untouched";
constexpr const char* kGenerator = "Commands Generator";  // an index generator, for the Start Gen command
constexpr const char* kBatch = "Commands Batch";
constexpr const char* kGen = "Commands Gen";  // the index generator of the Start Gen jobs
constexpr std::int64_t kRounds = 8'000'000;
// The user's playing strategy every configuration plays: the shipped basic
// strategy, copied to a user strategy that the editor can save.
constexpr int kStrategy = 130;
// The batch window's fewest rounds an item (millions), and its items: six
// decks, the first two rule choices, whose first table records they are.
constexpr int kBatchMillions = 50;
constexpr std::size_t kSixDeckBox = 3;
constexpr int kBatchItemRecords[] = {33, 37};
constexpr const char* kBatchSimName = "Commands batch";

enum class Kind { InProcess, OnWorkers, MultiSim, BatchList, Batch, StartGen, StartGenAutoSim };
constexpr const char* kKindNames[] = {"a simulation in this process", "a simulation on workers",
                                      "a three-step multi-sim",       "a batch list with a multi-sim entry",
                                      "a batch of the batch window",  "Start Gen",
                                      "Start Gen with its Auto Sim"};
const char* kindName(Kind kind) {
    return kKindNames[static_cast<int>(kind)];
}

// Ctrl+A, which ends the job, comes last: the others are picked alike.
enum class Command {
    Open,
    TypeAndLeave,
    JobConfigurationSave,
    RulesDialog,
    Options,
    StartSim,
    Extend,
    BatchDialog,
    Stats,
    New,
    Save,
    Load,
    StrategySave,
    BatchGo,
    StartGen,
    ReportOrCharts,
    SumIt,
    CtrlA
};
constexpr int kPickedCommands = static_cast<int>(Command::CtrlA);
constexpr const char* kCommandNames[] = {"Open", "Typed and left", "Save in the job's configuration",
                                         "Multi-Sim rules", "Options", "Start Sim", "Extend", "Batch dialog", "Stats",
                                         "New",  "Save",          "Load",   "Strategy save", "Batch window Go",
                                         "Start Gen", "Report or Charts", "SumIt", "Ctrl+A"};
const char* commandName(Command command) {
    return kCommandNames[static_cast<int>(command)];
}

// The user's configuration files of the data folder, by name, with their
// bytes (the runs' copies "zzzz..." and the pair the batch window keeps
// aside are the program's own).
std::map<std::string, zb::Bytes> configurationFiles(const fs::path& data) {
    std::map<std::string, zb::Bytes> files;
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if ((ext == ".zba" || ext == ".cfa") && name.rfind("zzzz", 0) != 0 &&
            entry.path().stem() != zb::kQuillamKeptSetupName)
            files[name] = zb::readWholeFile(entry.path());
    }
    return files;
}

// Record 1 of the user's playing strategy as it stands.
zb::Bytes strategyNow(const fs::path& data) {
    return zb::LoadPlayerRecord(data, kStrategy).toBytes();
}

// The playing strategy of seat 1 that archived run `number` holds.
zb::Bytes archivedStrategy(const fs::path& data, std::int32_t number) {
    EXPECT_TRUE(zb::unpackArchive(data, number, nullptr).ok());
    const zb::Bytes payload = zb::readWholeFile(zb::dataFilePath(data, zb::archive::kPayloadName));
    const std::size_t at = zb::archive::kTrailerOffset + 4 + zb::archive::kSeatSetupSize +
                           zb::archive::kSimSetupSize + zb::archive::kBetRecordSize;
    if (payload.size() < at + zb::archive::kPlayRecordSize) return {};
    return zb::Bytes(payload.begin() + static_cast<std::ptrdiff_t>(at),
                     payload.begin() + static_cast<std::ptrdiff_t>(at + zb::archive::kPlayRecordSize));
}

// One archived run as the archive index files it.
struct Filed {
    std::string kind;
    std::string name;
    std::string name2;
    float rounds = 0;
    std::int32_t number = 0;
};

class CommandsDuringJobs : public ::testing::Test {
protected:
    void SetUp() override {
        zb::test::testApplication();
        fresh = std::make_unique<zb::test::FreshProgram>("zb_commands_during_jobs_");
        answers = std::make_unique<zb::test::ModalAnswerer>();
        ASSERT_TRUE(fresh->start());
        ctx = &fresh->program().context();
        window = fresh->program().mainWindow();
        data = ctx->folders.data;
        zb::SetupPair pair = zb::loadSetupPair(data, zb::kSampleSetupName);
        zb::setTotalRoundsCount(pair.sim, kRounds);
        zb::PlayStrategyRecord strategy = zb::LoadPlayerRecord(data, pair.seat.SeatPlayNumber[0]);
        strategy.StrategyName = "Commands Strategy";
        zb::SavePlayerRecord(data, kStrategy, strategy, zb::PlayStrategyExtension());
        pair.seat.SeatPlayNumber[0] = kStrategy;
        pair.seat.SeatPlayName[0] = "Commands Strategy";
        for (const char* name : {kSingle, kEntryTwo, kUntouched}) {
            zb::SetupPair named = pair;
            named.seat.SetupName = name;
            ASSERT_EQ(zb::prepareSetupForSave(named), "");
            zb::saveSetupPair(data, name, named);
        }
        zb::SetupPair multi = pair;
        multi.sim.MultiSimKinds = {1, 0, 0, 0, 0};  // Players 1 to 3
        multi.sim.MultiSimStart[0] = 1;
        multi.sim.MultiSimEnd[0] = 3;
        multi.sim.MultiSimStep[0] = 1;
        multi.seat.SetupName = kMulti;
        ASSERT_EQ(zb::prepareSetupForSave(multi), "");
        zb::saveSetupPair(data, kMulti, multi);
        zb::SetupPair generator = zb::loadSetupPair(data, "Index Generation");
        generator.seat.SetupName = kGenerator;
        zb::saveSetupPair(data, kGenerator, generator);
        // The batch's game splits no aces: each round of an item enters its
        // tables once, so that an item holds the rounds asked for.
        zb::SetupPair batch = pair;
        batch.sim.NoSplitAcesChar = 1;
        batch.sim.DasChar = 0;  // the batch's last item doubles after splits
        batch.seat.SetupName = kBatch;
        ASSERT_EQ(zb::prepareSetupForSave(batch), "");
        zb::saveSetupPair(data, kBatch, batch);
        // The index generator of the shipped template, on one cell of the
        // hard hit/stand table at its quickest speed, with no risk-averse
        // pre-simulation; it creates a strategy.
        zb::SetupPair gen = zb::test::oneCellIndexGenerator(data);
        setTotalRoundsCount(gen.sim, kRounds);
        gen.sim.IndexCreateStrategy = -1;
        gen.seat.SetupName = kGen;
        ASSERT_EQ(zb::prepareSetupForSave(gen), "");
        zb::saveSetupPair(data, kGen, gen);
        // A window the job keeps open (the batch window, the index window)
        // and one a command's answer is given in are both left to the test.
        answers->leave = [this](QWidget* modal) {
            return (jobWindow && jobWindow(modal)) || (commandWindow && commandWindow(modal));
        };
        // The files as the pages write them, which is how a user's
        // configurations are saved.
        for (const char* name : {kSingle, kEntryTwo, kUntouched, kMulti, kGenerator, kBatch, kGen}) {
            open(name);
            window->pages().SaveTcPageToSetup();
        }
        fixture = configurationFiles(data);
        launcher = dynamic_cast<zb::run::RunLauncher*>(&ctx->windows.run());
        ASSERT_TRUE(launcher);
    }

    // File > Open: the configuration chosen in the tree, Open (which saves
    // the pages of the one open so far first).
    void open(const std::string& name) {
        window->ToolClick("open");
        QAbstractItemModel* tree = window->SST->model();
        for (const QModelIndex& found : tree->match(tree->index(0, 0), Qt::DisplayRole, QString::fromStdString(name),
                                                    -1, Qt::MatchRecursive | Qt::MatchExactly))
            if (zb::ConfigurationTreeModel::depthOf(found) == 3) {
                window->SST->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect);
                break;
            }
        window->cmdInit_Click();
        EXPECT_EQ(openConfiguration(), name);
    }
    std::vector<Filed> filedSince(std::int32_t before) {
        std::vector<Filed> filed;
        for (std::int32_t n = before + 1; n <= ctx->settings.Settings.LastArchiveNumber; ++n) {
            const auto record = zb::readArchiveLog(data, n);
            // A sum the user's SumIt archived is no run of the job.
            if (!record || zb::trimRight(record->ArchiveName) == zb::run::kSumItName) continue;
            filed.push_back({record->ArchiveKind, zb::trimRight(record->ArchiveName),
                             zb::trimRight(record->ArchiveName2), record->ArchiveRounds, n});
        }
        return filed;
    }
    // The configuration open in the set-up window ("" when none is).
    std::string openConfiguration() const {
        return window->ConfigurationOpen ? zb::trimRight(ctx->settings.Settings.CurrentSetupName) : std::string();
    }
    // Runs `command`; the first modal window `wanted` picks meanwhile is left
    // by the answerer to `act`, which answers it as the user would. True when
    // such a window came.
    bool answering(const std::function<bool(QWidget*)>& wanted, const std::function<void(QWidget*)>& act,
                   const std::function<void()>& command) {
        bool came = false;
        bool answered = false;
        commandWindow = [&](QWidget* modal) { return !answered && wanted(modal); };
        QTimer look;
        look.setInterval(5);
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // Not while a message window is under way (closed by the
            // answerer, its loop not yet returned): the user acts once it has
            // gone, and the words of a refusal given meanwhile would wait for it.
            if (came || !modal || !wanted(modal) || ctx->messages.state().windowOpen) return;
            came = true;
            act(modal);
            answered = true;
        });
        look.start();
        command();
        look.stop();
        commandWindow = nullptr;
        return came;
    }
    // The archive view with archived run `number` selected (none when there
    // is no such archive); `tool` of its tool bar, then back from the
    // archives.
    bool onArchivedRun(const std::string& tool, std::int32_t number = 1) {
        window->ToolClick("Find");
        if (window->SSTA && window->SSTA->topLevelItemCount() > 0) {
            window->SSTA->clearSelection();
            for (QTreeWidgetItemIterator it(window->SSTA); *it; ++it)
                if ((*it)->data(0, zb::kArchiveKeyRole).toString().toStdString() == zb::archiveFileName(number))
                    window->SSTA->setCurrentItem(*it, 0, QItemSelectionModel::Select);
            if (QAction* action = window->toolAction("FBar", tool)) action->trigger();
        }
        window->ToolClick("Exit2");  // back from the archives
        return true;
    }
    // Archives, two archived runs selected, Stats (their statistics side by
    // side), and its SumIt, which archives their sum as a run of its own and
    // closes the statistics; then back from the archives. The sum writes no
    // configuration file (the statistics save the pages as they stand, which
    // leaves a typed page typed). False when no sum was archived (fewer than
    // two archived runs, runs that Stats does not put side by side, or the
    // archive view waits, with a word, while Start Gen works on the set-up).
    bool sumIt(std::mt19937& random) {
        const std::int32_t archives = ctx->settings.Settings.LastArchiveNumber;
        if (archives < 2 || launcher->startGenUnderWay()) return false;
        const auto first = static_cast<std::int32_t>(1 + random() % archives);
        auto second = static_cast<std::int32_t>(1 + random() % (archives - 1));
        if (second >= first) ++second;
        const std::string name = openConfiguration();
        window->ToolClick("Find");
        bool summed = false;
        if (window->SSTA) {
            window->SSTA->clearSelection();
            for (const std::int32_t number : {first, second})
                for (QTreeWidgetItemIterator it(window->SSTA); *it; ++it)
                    if ((*it)->data(0, zb::kArchiveKeyRole).toString().toStdString() ==
                        zb::archiveFileName(number))
                        window->SSTA->setCurrentItem(*it, 0, QItemSelectionModel::Select);
            if (QAction* stats = window->toolAction("FBar", "Stats")) stats->trigger();
            if (!name.empty()) mayChange.insert(name);
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* multi = qobject_cast<zb::run::frmMulti*>(widget); multi && multi->isVisible()) {
                    const auto files = configurationFiles(data);
                    const std::int32_t last = ctx->settings.Settings.LastArchiveNumber;
                    multi->toolClick("SumIt");
                    EXPECT_TRUE(configurationFiles(data) == files) << "SumIt wrote a configuration file";
                    const std::int32_t now = ctx->settings.Settings.LastArchiveNumber;
                    if (now == last + 1) {
                        const auto record = zb::readArchiveLog(data, now);
                        summed = record && zb::trimRight(record->ArchiveName) == zb::run::kSumItName;
                        EXPECT_TRUE(summed) << "SumIt archived another run than the sum";
                    }
                    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    break;
                }
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* multi = qobject_cast<zb::run::frmMulti*>(widget); multi && multi->isVisible())
                    multi->close();
        }
        window->ToolClick("Exit2");  // back from the archives
        return summed;
    }
    // File > New: a configuration made from the sample, under a new name.
    void newConfiguration() {
        window->ToolClick("new");
        const std::string name = "Commands New " + std::to_string(++made);
        window->SST->clearSelection();
        window->OptName->setText(QString::fromStdString(name));
        window->cmdInit_Click();
        created.insert(name);
    }
    // A Save of the open configuration: its notes changed on the pages, which
    // save it as they change page (Edit > Rules, then back to Setup).
    void saveConfiguration(std::mt19937& random) {
        zb::setup::FormControls* controls = window->pages().formControls();
        const std::string name = openConfiguration();
        if (!controls || name.empty()) return;
        const std::string notes = "Saved during a job " + std::to_string(random() % 1000);
        mayChange.insert(name);
        controls->setText({zb::setup::Ctl::SimNotes}, notes);
        window->ToolClick("Rules");
        window->ToolClick("Setup");
    }
    // Tools > Maintain Playing Strategies: the user's strategy opened, its
    // count's value of one card changed (or left), and the editor left, which
    // saves it.
    void saveStrategy(std::mt19937& random) {
        const int card = 1 + static_cast<int>(random() % 9);
        const std::string value = std::to_string(static_cast<int>(random() % 3) - 1);
        answering([](QWidget* modal) { return qobject_cast<zb::strategy::PlayStrategyEditor*>(modal) != nullptr; },
                  [&](QWidget* modal) {
                      auto* editor = static_cast<zb::strategy::PlayStrategyEditor*>(modal);
                      editor->tool("open")->trigger();
                      auto* model = static_cast<zb::strategy::StrategyTreeModel*>(editor->SST->model());
                      const QModelIndex mine = model->indexOfKey(std::to_string(kStrategy));
                      if (mine.isValid()) {
                          editor->SST->setCurrentIndex(mine);
                          editor->SST->selectionModel()->select(
                              mine, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                          editor->cmdinit->click();
                          editor->tool("Counts")->trigger();
                          editor->G10->setText(2, card, value);
                      }
                      editor->tool("Exit")->trigger();
                  },
                  [&] { window->ToolClick("Define Playing Strategy"); });
        if (strategyNow(data) != strategies.back()) strategies.push_back(strategyNow(data));
    }
    // Tools > Quillam It! Setup, Go (refused while the job holds the
    // workers), then the batch window closed. False when no batch window
    // came.
    bool batchWindowGo() {
        bool refused = false;
        return answering(
            [](QWidget* modal) { return qobject_cast<zb::quillam::frmQuillam*>(modal) != nullptr; },
            [&](QWidget* modal) {
                auto* batch = static_cast<zb::quillam::frmQuillam*>(modal);
                if (ctx->jobs().busy()) {
                    batch->cmdGo_Click();
                    // (The same words within seconds are not shown again.)
                    for (const std::string& text : answers->seen)
                        refused = refused || (text.rfind("The batch of \"", 0) == 0 &&
                                              text.find("was not started") != std::string::npos);
                    EXPECT_TRUE(refused) << "Go during a job: " << answers->all();
                }
                batch->close();
            },
            [&] { window->ToolClick("Quillam It! Setup"); });
    }
    // What changed among the user's configuration files since `before`: a
    // file changes only by a Save (or a Load) of its configuration, and a new
    // one comes only by New; none goes.
    void expectOnlyAllowedChanges(const std::map<std::string, zb::Bytes>& before, const std::string& what) {
        const auto after = configurationFiles(data);
        for (const auto& [file, bytes] : before)
            EXPECT_TRUE(after.count(file)) << what << " removed " << file;
        for (const auto& [file, bytes] : after) {
            const std::string stem = fs::path(file).stem().string();
            if (!before.count(file)) {
                EXPECT_TRUE(created.count(stem)) << what << " made " << file;
            } else if (before.at(file) != bytes) {
                EXPECT_TRUE(mayChange.count(stem)) << what << " changed " << file << ", which no Save wrote";
            }
        }
    }
    // Start Gen of the index generator, opened first: refused before its checks.
    void startGen() {
        // During Start Gen no second one is asked for here.
        if (launcher->startGenUnderWay()) return;
        open(kGenerator);
        if (!ctx->jobs().busy()) return;
        const auto before = configurationFiles(data);
        window->ToolClick("Start Sim");
        // Refused in words that name what holds the workers (or, in the
        // moment a multi-sim's step is ending, that a simulation runs); the
        // same words within seconds are not shown again.
        bool refused = false;
        for (const std::string& text : answers->seen)
            refused = refused || text.rfind(std::string("Start Gen of \"") + kGenerator + "\" was not started: ", 0) == 0 ||
                      text == "A simulation is running already.";
        EXPECT_TRUE(refused) << "Start Gen during a job: " << answers->all();
        EXPECT_FALSE(launcher->startGenUnderWay());
        expectOnlyAllowedChanges(before, "a refused Start Gen");
    }
    // The running job's results window: its Report (the options, then the
    // print preview) or its Charts, each refused while the run plays; a
    // preview or chart window that opens is left open a while, so that the
    // window's run may end under it, then closed.
    void reportOrCharts(std::mt19937& random) {
        QPointer<zb::results::frmsimout> running;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<zb::results::frmsimout*>(widget); w && w->isVisible() && w->session())
                running = w;
        if (!running) return;
        const bool charts = random() % 2;
        const int openFor = static_cast<int>(random() % 400);
        answering(
            [](QWidget* modal) {
                return qobject_cast<zb::results::frmgraphs*>(modal) || qobject_cast<zb::report::PrintPreview*>(modal);
            },
            [&](QWidget* modal) { QTimer::singleShot(openFor, modal, [modal] { modal->close(); }); },
            [&] {
                running->ToolClick(charts ? "Charts" : "Reports", 0);
                if (!charts && running && running->ReportOptionsShown) {
                    running->ToolClick("Print2", 0);
                    if (running) running->ToolClick("Exit2", 0);
                }
            });
    }

    // Gives `command` while the job runs; false when it was refused (the
    // refusal changed no configuration file).
    void give(Command command, std::mt19937& random) {
        const auto before = configurationFiles(data);
        expectFilesAsTheUserMadeThem("while the job ran");
        // An archived run for Stats, Load and Extend: any one archived so
        // far (the stopped steps of the series among them).
        const std::int32_t archives = ctx->settings.Settings.LastArchiveNumber;
        const std::int32_t archived = archives > 0 ? 1 + static_cast<std::int32_t>(random() % archives) : 1;
        // Another configuration opened (by Open, New, Start Gen's opening of
        // its own, or the job's own opened for a Save) saves the pages of
        // the one open so far first, with a field typed and left in it.
        if (typed && (command == Command::Open || command == Command::New ||
                      command == Command::JobConfigurationSave || command == Command::StartGen))
            mayChange.insert(typed->configuration);
        if (command != Command::TypeAndLeave && command != Command::StartSim && command != Command::Extend &&
            command != Command::BatchDialog && command != Command::StrategySave &&
            command != Command::ReportOrCharts && command != Command::CtrlA &&
            command != Command::RulesDialog && command != Command::Options && command != Command::SumIt)
            typed.reset();
        // A sequence may start its next run while a command's box is open:
        // one run at a time still.
        const std::size_t runsBefore = runWindows();
        switch (command) {
            case Command::Open:
                open(random() % 2 ? kUntouched : kSingle);
                break;
            case Command::TypeAndLeave: {
                // The rounds box of another configuration than the job's
                // typed, and the focus moved on: the page is not left. (A
                // batch entry still to come reads its configuration as it
                // starts: rounds saved into it would be its rounds.)
                zb::setup::FormControls* controls = window->pages().formControls();
                if (!controls || openConfiguration().empty() || jobConfigurations.count(openConfiguration()) ||
                    launcher->startGenUnderWay())
                    break;
                const std::string text = std::to_string(20 + random() % 50);
                controls->setText({zb::setup::Ctl::Text2}, text);
                typed = Typed{openConfiguration(), text};
                break;
            }
            case Command::JobConfigurationSave: {
                // The job's own configuration opened, its rounds an hour
                // changed and the page changed, which saves it.
                if (launcher->startGenUnderWay()) break;
                const std::string name = *jobConfigurations.rbegin();
                open(name);
                zb::setup::FormControls* controls = window->pages().formControls();
                if (!controls || openConfiguration() != name) break;
                mayChange.insert(name);
                controls->setValue({zb::setup::Ctl::sp, 1}, 101 + static_cast<int>(random() % 50));
                window->ToolClick("Rules");
                window->ToolClick("Setup");
                break;
            }
            case Command::RulesDialog: {
                // Its last value of the first rule one more (a value of a
                // rule that is off changes nothing); the dialog writes into
                // the open configuration, which the window saves as it
                // closes.
                const std::string name = openConfiguration();
                if (answering([](QWidget* modal) { return qobject_cast<zb::run::frmInc*>(modal) != nullptr; },
                              [](QWidget* modal) {
                                  auto* rules = static_cast<zb::run::frmInc*>(modal);
                                  rules->spB[0]->setValue(rules->spB[0]->value() + 1);
                                  rules->close();
                              },
                              [&] { window->ToolClick("Multi"); }) &&
                    !name.empty())
                    mayChange.insert(name);
                expectNoOtherRun(runsBefore);
                break;
            }
            case Command::Options:
                // The preferences, which save the pages first; closed.
                if (!openConfiguration().empty()) mayChange.insert(openConfiguration());
                window->ToolClick("Assistant");
                break;
            case Command::StartSim:
                window->ToolClick("Start Sim");
                expectOnlyAllowedChanges(before, "a refused Start Sim");
                expectNoOtherRun(runsBefore);
                break;
            case Command::Extend:
                ctx->windows.run().extendArchivedRun(window, zb::archiveFileName(archived));
                expectOnlyAllowedChanges(before, "a refused Extend");
                break;
            case Command::BatchDialog:
                // The answerer closes the dialog: nothing is started.
                window->ToolClick("Batch");
                expectNoOtherRun(runsBefore);
                break;
            case Command::Stats:
                // The archived run's set-up takes the open configuration's
                // place in the pages, as Load's does.
                if (onArchivedRun("Stats", archived) && !openConfiguration().empty())
                    mayChange.insert(openConfiguration());
                for (zb::results::frmsimout* viewer : viewers())
                    viewer->close();
                break;
            case Command::New:
                newConfiguration();
                break;
            case Command::Save:
                saveConfiguration(random);
                break;
            case Command::Load: {
                // The archived set-up takes the open configuration's place
                // in the pages, which save it there.
                const std::string name = openConfiguration();
                bool viewed = false;
                if (answering([](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; },
                              [](QWidget* modal) {
                                  if (QAbstractButton* yes = static_cast<QMessageBox*>(modal)->button(QMessageBox::Yes))
                                      yes->click();
                                  else
                                      modal->close();
                              },
                              [&] { viewed = onArchivedRun("Load", archived); }) &&
                    viewed && !name.empty())
                    mayChange.insert(name);
                break;
            }
            case Command::StrategySave:
                saveStrategy(random);
                break;
            case Command::BatchGo: {
                // The job's batch window is modal and hides its Go while its
                // batch runs: no Go can be given during that job.
                if (kind_ == Kind::Batch) break;
                // The batch window stores its Rules page into the open
                // configuration as it closes.
                const std::string name = openConfiguration();
                if (batchWindowGo() && !name.empty()) mayChange.insert(name);
                expectNoOtherRun(runsBefore);
                expectOnlyAllowedChanges(before, "the batch window's refused Go");
                break;
            }
            case Command::StartGen:
                startGen();
                break;
            case Command::ReportOrCharts:
                reportOrCharts(random);
                expectOnlyAllowedChanges(before, "the run's Report or Charts");
                break;
            case Command::SumIt:
                sumIt(random);
                break;
            case Command::CtrlA:
                stopped = true;
                window->AbortAllWorkers();
                break;
        }
        userMade = configurationFiles(data);
    }
    // The user's configuration files are byte for byte what the user's
    // commands made them: the job wrote none.
    void expectFilesAsTheUserMadeThem(const std::string& when) {
        const auto now = configurationFiles(data);
        for (const auto& [file, bytes] : userMade) {
            const auto it = now.find(file);
            EXPECT_TRUE(it != now.end() && it->second == bytes) << file << " was written by the job " << when;
        }
        for (const auto& [file, bytes] : now)
            EXPECT_TRUE(userMade.count(file)) << file << " was made by the job " << when;
    }
    // Every job starts on the configurations as the fixture made them (a
    // Save, Stats or Load of an earlier job may have changed them): they are
    // written back with "Commands Untouched" open, which is read again.
    void restoreConfigurations() {
        typed.reset();
        open(kUntouched);
        for (const auto& [file, bytes] : fixture)
            zb::writeFileAtomic(data / file, bytes);
        window->FormBusy = true;
        window->OpenSetupFiles();
        window->FormBusy = false;
    }
    // What the boxes of the job under way said.
    std::string boxesOfTheJob() const {
        std::string text;
        for (std::size_t i = seenAtStart; i < answers->seen.size(); ++i)
            text += answers->seen[i] + " | ";
        return text;
    }
    // Every run under way is one of the job's: a command started none, and
    // there is never a run window beside the job's.
    void expectNoOtherRun(std::size_t runsBefore) {
        EXPECT_LE(runWindows(), std::max<std::size_t>(runsBefore, 1)) << "a run beside the job's";
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* w = qobject_cast<zb::results::frmsimout*>(widget);
            if (!w || !w->isVisible() || !w->session() || w->runEnded()) continue;
            const std::string name = zb::trimRight(w->session()->setup().seat.SetupName);
            EXPECT_TRUE(jobConfigurations.count(name)) << "a run of " << name << " started";
        }
    }
    // The results windows of runs (not those that view stored results).
    std::size_t runWindows() {
        std::size_t n = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<zb::results::frmsimout*>(widget); w && w->isVisible() && w->session()) ++n;
        return n;
    }
    std::vector<zb::results::frmsimout*> viewers() {
        std::vector<zb::results::frmsimout*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<zb::results::frmsimout*>(widget); w && w->isVisible() && !w->session())
                found.push_back(w);
        return found;
    }

    // Starts a job of `kind`, gives a seeded sequence of commands while it
    // runs and checks what it left.
    void play(Kind kind, unsigned seed) {
        std::mt19937 random(seed);
        std::string commands;
        SCOPED_TRACE(std::string(kindName(kind)) + ", seed " + std::to_string(seed));
        stopped = false;
        kind_ = kind;
        jobWindow = nullptr;
        restoreConfigurations();
        // A sequence plays in this process or on workers by the seed.
        const bool sequence = kind == Kind::MultiSim || kind == Kind::BatchList;
        const bool inProcess = kind == Kind::InProcess || (sequence && (seed / 10) % 2 == 0);
        ctx->settings.update([&](auto& s) { s.ThreadsSetting = inProcess ? 1 : 3; });
        mayChange.clear();
        created.clear();
        strategies = {strategyNow(data)};
        const std::int32_t before = ctx->settings.Settings.LastArchiveNumber;
        seenAtStart = answers->seen.size();
        std::vector<Filed> expected;
        switch (kind) {
            case Kind::InProcess:
            case Kind::OnWorkers:
                open(kSingle);
                window->ToolClick("Start Sim");
                expected = {{" ", kSingle, zb::trimRight(zb::loadSetupPair(data, kSingle).seat.SetupTitle),
                             static_cast<float>(kRounds)}};
                break;
            case Kind::MultiSim:
                open(kMulti);
                multiBefore = pairFiles(kMulti);
                window->ToolClick("Start Sim");
                for (int step = 1; step <= 3; ++step)
                    expected.push_back({"M", kMulti, stepTitle(step), static_cast<float>(kRounds)});
                break;
            case Kind::BatchList:
                open(kUntouched);
            {
                const std::string file = (data / "commands.btc").string();
                multiBefore = pairFiles(kMulti);
                launcher->startBatchList(window, {kEntryTwo, kMulti, ""}, file, 0);
                // The index holds the batch's file as far as its 60 characters.
                const std::string filedAs = zb::trimRight(file.substr(0, 60));
                expected = {{"B", filedAs, kEntryTwo, static_cast<float>(kRounds)}};
                // The steps of a multi-sim entry are filed as a multi-sim's.
                for (int step = 1; step <= 3; ++step)
                    expected.push_back({"M", filedAs, kMulti, static_cast<float>(kRounds)});
            }
                break;
            case Kind::Batch:
                open(kBatch);
                startBatch();
                expected = {{"Y", kBatchSimName, "", static_cast<float>(kBatchMillions) * 1'000'000}};
                break;
            case Kind::StartGen:
            case Kind::StartGenAutoSim:
                expected = startGenJob(kind == Kind::StartGenAutoSim, seed);
                break;
        }
        ASSERT_TRUE(ctx->jobs().busy()) << "the job did not start: " << answers->all();
        // The files as the start left them (Start Sim saves the configuration).
        const auto configurationsBefore = configurationFiles(data);
        userMade = configurationsBefore;
        switch (kind) {
            case Kind::MultiSim:
                jobConfigurations = {kMulti};
                break;
            case Kind::BatchList:
                jobConfigurations = {kEntryTwo, kMulti};
                break;
            case Kind::Batch:
                jobConfigurations = {kBatch};
                break;
            case Kind::StartGen:
            case Kind::StartGenAutoSim:
                jobConfigurations = {kGen};
                break;
            default:
                jobConfigurations = {kSingle};
        }
        // The commands of a sequence, by the seed, once its second step or
        // entry has begun (as the run's own window shows it).
        if (sequence && random() % 2) {
            const bool batchList = kind == Kind::BatchList;
            EXPECT_TRUE(waitFor(
                [&] {
                    if (!ctx->jobs().busy()) return true;
                    for (QWidget* widget : QApplication::topLevelWidgets())
                        if (auto* w = qobject_cast<zb::results::frmsimout*>(widget);
                            w && w->isVisible() && w->session() && !w->runEnded()) {
                            const zb::run::RunPlace& at = w->session()->place();
                            if ((batchList ? at.batchPosition : at.multiSimStep) >= 2) return true;
                        }
                    return false;
                },
                120))
                << "the second step or entry did not begin";
            commands += "(from the second step or entry) ";
        }
        // The commands, a few tens of milliseconds apart, while the job runs.
        const int count = 3 + static_cast<int>(random() % 6);
        for (int i = 0; i < count && ctx->jobs().busy(); ++i) {
            QTest::qWait(10 + static_cast<int>(random() % 120));
            if (!ctx->jobs().busy()) break;
            // Ctrl+A is rare: it ends the job.
            const unsigned pick = random() % (4 * kPickedCommands);
            const Command command = pick == 0 ? Command::CtrlA : static_cast<Command>(pick % kPickedCommands);
            commands += std::string(commandName(command)) + ", ";
            SCOPED_TRACE("commands: " + commands);
            give(command, random);
        }
        SCOPED_TRACE("commands: " + commands);
        ASSERT_TRUE(waitFor(
            [&] {
                closeWindowsOfEndedJobs(kind);
                return !ctx->jobs().busy();
            },
            120))
            << boxesOfTheJob();
        // Nothing more starts once the job has ended.
        QTest::qWait(300);
        EXPECT_FALSE(ctx->jobs().busy());
        std::vector<Filed> filed = filedSince(before);
        // A batch entry still to come reads its configuration as it starts:
        // once the user changed it (a Save, Load or Stats on it) only the
        // first entry is known here.
        if (kind == Kind::BatchList && mayChange.count(kMulti)) {
            EXPECT_GE(filed.size(), stopped ? 0u : 1u);
            filed.resize(std::min<std::size_t>(filed.size(), 1));
            expected.resize(filed.size());
        }
        if (stopped) {
            EXPECT_LE(filed.size(), expected.size());
        } else {
            EXPECT_EQ(filed.size(), expected.size()) << boxesOfTheJob();
        }
        for (std::size_t i = 0; i < filed.size() && i < expected.size(); ++i) {
            SCOPED_TRACE("archive " + std::to_string(i + 1));
            EXPECT_EQ(filed[i].kind, expected[i].kind);
            EXPECT_EQ(filed[i].name, expected[i].name);
            EXPECT_EQ(filed[i].name2, expected[i].name2);
            if (!stopped) {
                EXPECT_EQ(filed[i].rounds, expected[i].rounds);
            }
            // The strategy as the run started: the first run's is the one of
            // before the job; a later run may start after a save. (A batch
            // and an index report are no run of a configuration's strategy;
            // the Auto Sim plays the strategy its generation made.)
            if (!(inProcess || kind == Kind::OnWorkers)) continue;
            const zb::Bytes played = archivedStrategy(data, filed[i].number);
            if (i == 0)
                EXPECT_TRUE(played == strategies.front()) << "the run was archived with a strategy saved while it played";
            else
                EXPECT_TRUE(std::find(strategies.begin(), strategies.end(), played) != strategies.end());
        }
        expectOnlyAllowedChanges(configurationsBefore, "the job and the commands");
        expectFilesAsTheUserMadeThem("after its end");
        // A field typed and left is still shown as typed: no run put
        // another set-up on the pages.
        if (typed && openConfiguration() == typed->configuration) {
            zb::setup::FormControls* controls = window->pages().formControls();
            ASSERT_TRUE(controls);
            EXPECT_EQ(controls->text({zb::setup::Ctl::Text2}), typed->text) << "the typed rounds box was changed";
        }
        checkWhatTheJobLeft(kind, filed);
        // The boxes of the runs, answered, and the windows of the runs closed.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<zb::results::frmsimout*>(widget); w && w->isVisible()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // While the program lives, a window is shown.
        const auto someWindowShown = [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->isVisible() && widget->windowType() != Qt::ToolTip) return true;
            return false;
        };
        std::string windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            windows += std::string(widget->metaObject()->className()) + (widget->isVisible() ? "+ " : "- ");
        EXPECT_TRUE(waitFor(someWindowShown, 3)) << "no window is shown after the job: " << windows;
        // A SumIt once the job has ended writes no configuration either.
        const auto beforeTheSum = configurationFiles(data);
        sumIt(random);
        expectOnlyAllowedChanges(beforeTheSum, "a SumIt after the job");
    }
    // The title of step `step` of the multi-sim's configuration.
    std::string stepTitle(int step) const {
        const zb::SetupPair multi = zb::loadSetupPair(data, kMulti);
        return zb::trimBlanks(zb::run::multiSimStepTitle(zb::run::multiSimStepSettings(multi.sim, step)));
    }

    // Tools > Quillam It! Setup and Go on the open configuration: the set-up
    // is kept aside as the tool keeps it, and the batch window is shown modal
    // without a loop of its own, as the index windows are, so that the
    // commands go on beside it. Two items of the fewest rounds, on workers.
    void startBatch() {
        zb::saveSetupPair(data, zb::kQuillamKeptSetupName,
                          zb::SetupPair{ctx->CurSimSetup, ctx->CurSeatSetup});
        auto* shown = new zb::quillam::frmQuillam(*ctx, window);
        shown->setAttribute(Qt::WA_DeleteOnClose);
        batchWindow = shown;
        ASSERT_TRUE(shown->Load());
        jobWindow = [](QWidget* w) { return qobject_cast<zb::quillam::frmQuillam*>(w) != nullptr; };
        shown->Text3->setText(kBatchSimName);
        shown->Text2->setText(QString::number(kBatchMillions));
        for (std::size_t b = 0; b < shown->OptDecks.size(); ++b)
            shown->OptDecks[b]->setChecked(b == kSixDeckBox);
        for (std::size_t r = 0; r < shown->OptRules.size(); ++r)
            shown->OptRules[r]->setChecked(r < std::size(kBatchItemRecords));
        shown->OptHU->setChecked(false);
        shown->open();
        shown->cmdGo_Click();
    }

    // Start Gen on the index generator's configuration, its new strategy
    // named after the seed (an earlier generation's name would ask to
    // overwrite it), with or without its Auto Sim. What it is to archive:
    // its report, then the Auto Sim's run.
    std::vector<Filed> startGenJob(bool autoSim, unsigned seed) {
        zb::SetupPair gen = zb::loadSetupPair(data, kGen);
        gen.sim.IndexNewStrategyName = "Commands Gen " + std::to_string(seed);
        gen.sim.IndexAutoSim = autoSim ? -1 : 0;
        zb::saveSetupPair(data, kGen, gen);
        open(kGen);
        jobWindow = [](QWidget* w) { return dynamic_cast<zb::index::frmInd2*>(w) != nullptr; };
        window->ToolClick("Start Sim");  // "Start Gen" for the index generator
        genBefore = genFiles();          // as its start saved the pages
        std::vector<Filed> filed = {{"X", kGen, "", 0}};
        if (autoSim)
            filed.push_back({" ", kGen, zb::trimRight(gen.seat.SetupTitle), static_cast<float>(kRounds)});
        return filed;
    }
    std::vector<zb::Bytes> pairFiles(const std::string& name) {
        return {zb::readWholeFile(data / (name + ".zba")), zb::readWholeFile(data / (name + ".cfa"))};
    }
    std::vector<zb::Bytes> genFiles() { return pairFiles(kGen); }

    // What the user closes once its job has ended: the index window after
    // its "Done" (an Auto Sim's closes itself), the Auto Sim's results
    // window, the batch window.
    void closeWindowsOfEndedJobs(Kind kind) {
        if (kind == Kind::StartGen || kind == Kind::StartGenAutoSim)
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* w = dynamic_cast<zb::index::frmInd2*>(widget);
                    w && w->isVisible() && w->stageNumber() > 0 && !w->running())
                    w->close();
                if (auto* w = qobject_cast<zb::results::frmsimout*>(widget);
                    w && w->isVisible() && w->session() && w->runEnded())
                    w->close();
            }
        // The batch window stores its Rules page into the configuration it
        // was opened on as the user closes it: up to then, the batch wrote
        // none.
        if (batchWindow && !ctx->jobs().busy()) {
            expectFilesAsTheUserMadeThem("as the batch window closes");
            mayChange.insert(kBatch);
            batchWindow->close();
            userMade = configurationFiles(data);
        }
    }

    // What the job of `kind` leaves besides its archives: each item of a
    // batch holds the rounds asked for (the batch engine's tables may hold a
    // round or so more, begun at a chunk's end), and the batch's
    // configuration holds the user's game again once the batch window has
    // closed, not its last item's; Start Gen leaves its configuration's
    // files as its start saved them and no kept pair.
    void checkWhatTheJobLeft(Kind kind, const std::vector<Filed>& filed) {
        jobWindow = nullptr;
        if (kind == Kind::Batch) {
            EXPECT_FALSE(batchWindow) << "the batch window is still open";
            // (Unless a Save, Stats or Load on it gave it another game.)
            if (!mayChange.count(kBatch)) {
                EXPECT_EQ(zb::loadSetupPair(data, kBatch).sim.DasChar, 0)
                    << "the batch left its last item's game";
            }
        }
        if (kind == Kind::Batch && !stopped && filed.size() == 1) {
            const std::int32_t number = ctx->settings.Settings.LastArchiveNumber;
            ASSERT_TRUE(zb::quillam::batch::unpackBatchArchive(data, number).ok());
            const fs::path table = data / zb::quillam_file::kFileName;
            for (const int record : kBatchItemRecords) {
                const zb::QuillamTablePair pair = zb::readQuillamTablePair(table, record);
                const double rounds =
                    std::accumulate(pair.a.RoundsByCell.begin(), pair.a.RoundsByCell.end(), 0.0);
                EXPECT_NEAR(rounds, kBatchMillions * 1e6, 10) << "the item of table record " << record;
            }
            fs::remove(table);
        }
        // No step of a multi-sim writes its set-up into its configuration.
        if ((kind == Kind::MultiSim || kind == Kind::BatchList) && !mayChange.count(kMulti)) {
            EXPECT_EQ(pairFiles(kMulti), multiBefore) << "the multi-sim left a step in its configuration";
        }
        if (kind == Kind::StartGen || kind == Kind::StartGenAutoSim) {
            if (!mayChange.count(kGen)) {
                EXPECT_EQ(genFiles(), genBefore) << "Start Gen changed its configuration's files";
            }
            for (const char* extension : {".zba", ".cfa"})
                EXPECT_FALSE(fs::exists(data / (std::string(zb::run::kKeptSetupName) + extension)))
                    << "Start Gen left its kept pair";
        }
    }

    void TearDown() override {
        answers.reset();
        fresh.reset();
    }

    std::unique_ptr<zb::test::FreshProgram> fresh;
    zb::AppContext* ctx = nullptr;
    zb::frmsim* window = nullptr;
    zb::run::RunLauncher* launcher = nullptr;
    fs::path data;
    std::unique_ptr<zb::test::ModalAnswerer> answers;  // every box answered as it comes
    // The windows the answerer leaves to the test: the job's own (the batch
    // window, the index window), left open; the one a command answers.
    std::function<bool(QWidget*)> jobWindow;
    std::function<bool(QWidget*)> commandWindow;
    bool stopped = false;
    Kind kind_ = Kind::InProcess;  // the job under way
    // What the commands of a job may change: the configurations a Save or a
    // Load was given on, those New made; the strategy's versions, oldest first.
    std::set<std::string> mayChange;
    std::set<std::string> created;
    std::set<std::string> jobConfigurations;    // what the job plays
    std::map<std::string, zb::Bytes> userMade;  // the configuration files as the user's commands made them
    struct Typed {
        std::string configuration;
        std::string text;
    };
    std::optional<Typed> typed;  // the rounds box typed and left, while no later command changed the pages
    int made = 0;
    std::size_t seenAtStart = 0;
    std::map<std::string, zb::Bytes> fixture;  // the configuration files as the fixture made them
    std::vector<zb::Bytes> strategies;
    QPointer<zb::quillam::frmQuillam> batchWindow;  // the batch window, while it is open
    std::vector<zb::Bytes> multiBefore;             // the files of the multi-sim's configuration before it
    std::vector<zb::Bytes> genBefore;               // the files of Start Gen's configuration at its start
};

TEST_F(CommandsDuringJobs, EveryRunAskedForIsArchivedOnceWhateverTheUserDoesMeanwhile) {
    std::vector<unsigned> seeds = {11, 12, 13};
    if (const char* one = std::getenv("ZB_COMMANDS_SEED")) seeds = {static_cast<unsigned>(std::stoul(one))};
    for (const unsigned seed : seeds)
        for (const Kind kind : {Kind::InProcess, Kind::OnWorkers, Kind::MultiSim, Kind::BatchList, Kind::Batch,
                                Kind::StartGen, Kind::StartGenAutoSim})
            play(kind, seed * 10 + static_cast<unsigned>(kind));
}

}  // namespace
