// Commands a user gives while a job runs, each right alone, must stay right
// together: the real program starts each kind of job (a simulation in this
// process, a simulation on two worker processes, a two-step multi-sim, a
// two-entry batch list, a two-item batch of the batch window on workers,
// Start Gen of one index cell without and with its Auto Sim) and, while the
// job runs, a seeded random sequence of the commands a user can give then
// (Open of another configuration, Start Sim, Extend of an archived run, the
// Batch dialog opened and closed, Stats of an archived run, Ctrl+A), every
// box answered as it comes.
//
// What must hold, whatever the sequence: the program goes on; every run
// asked for is archived exactly once, in order, under its own configuration
// and kind, with the rounds asked for unless the user stopped the job;
// nothing runs that the user did not start; a refused command changes no
// configuration file; a configuration that is not run changes not at all.
// A batch is archived once, each of its items with the rounds asked for;
// Start Gen leaves its configuration's files as they were and no kept pair
// behind.
// A failure names its seed and its commands, so that it can be replayed
// (ZB_COMMANDS_SEED=<seed> runs that seed alone).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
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
#include "app/results/widgets/frmsimout.h"
#include "app/run/logic/index_start.h"
#include "app/run/widgets/run_launcher.h"
#include "app/setup/widgets/frmsim.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/qt/archive_tree.h"
#include "common/index_stage/stage_tables.h"
#include "common/records/file_io.h"
#include "common/records/quillam_table_record.h"
#include "common/records/rounds_count.h"
#include "common/records/setup_pair.h"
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
constexpr const char* kBatch = "Commands Batch";
constexpr const char* kGen = "Commands Gen";
constexpr std::int64_t kRounds = 8'000'000;
// The batch window's fewest rounds an item (millions), and its items: six
// decks, the first two rule choices, whose first table records they are.
constexpr int kBatchMillions = 50;
constexpr std::size_t kSixDeckBox = 3;
constexpr int kBatchItemRecords[] = {33, 37};
constexpr const char* kBatchSimName = "Commands batch";

enum class Kind { InProcess, OnWorkers, MultiSim, BatchList, Batch, StartGen, StartGenAutoSim };
constexpr const char* kKindNames[] = {"a simulation in this process", "a simulation on workers",
                                      "a two-step multi-sim",         "a two-entry batch list",
                                      "a batch of the batch window",  "Start Gen",
                                      "Start Gen with its Auto Sim"};
const char* kindName(Kind kind) {
    return kKindNames[static_cast<int>(kind)];
}

enum class Command { Open, StartSim, Extend, BatchDialog, Stats, CtrlA };
constexpr const char* kCommandNames[] = {"Open", "Start Sim", "Extend", "Batch dialog", "Stats", "Ctrl+A"};
const char* commandName(Command command) {
    return kCommandNames[static_cast<int>(command)];
}

// The configurations the job under way writes itself: each run of a
// sequence saves its configuration's pages as it starts, a batch writes each
// item's set-up under its configuration's name. What they hold meanwhile is
// no command's doing.
std::set<std::string> writtenByTheJob;

// The configuration files of the data folder, by name, with their bytes.
std::map<std::string, zb::Bytes> configurationFiles(const fs::path& data) {
    std::map<std::string, zb::Bytes> files;
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if ((ext == ".zba" || ext == ".cfa") && name.rfind("zzzz", 0) != 0 &&
            writtenByTheJob.count(entry.path().stem().string()) == 0)
            files[name] = zb::readWholeFile(entry.path());
    }
    return files;
}

// One archived run as the archive index files it.
struct Filed {
    std::string kind;
    std::string name;
    std::string name2;
    float rounds = 0;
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
        for (const char* name : {kSingle, kEntryTwo, kUntouched}) {
            zb::SetupPair named = pair;
            named.seat.SetupName = name;
            ASSERT_EQ(zb::prepareSetupForSave(named), "");
            zb::saveSetupPair(data, name, named);
        }
        zb::SetupPair multi = pair;
        multi.sim.MultiSimKinds = {11, 0, 0, 0, 0};  // LS off, then on
        multi.seat.SetupName = kMulti;
        ASSERT_EQ(zb::prepareSetupForSave(multi), "");
        zb::saveSetupPair(data, kMulti, multi);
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
        zb::SetupPair gen = zb::loadSetupPair(data, "Index Generation");
        setTotalRoundsCount(gen.sim, kRounds);
        gen.sim.IndexSpeed = 0;
        gen.sim.IndexRaOn = gen.sim.IndexMultiPass = gen.sim.IndexCompDependent = 0;
        gen.sim.IndexAddInsurance = gen.sim.IndexAllInsurance = 0;
        gen.sim.IndexTableTypes.fill(0);
        gen.sim.IndexTableTypes[zb::indexstage::kHardStand] = -1;
        for (auto& table : gen.sim.IndexMask)
            for (auto& row : table)
                row.fill(0);
        for (auto& table : gen.sim.IndexMaskHc)
            for (auto& row : table)
                row.fill(0);
        gen.sim.IndexMask[zb::indexstage::kHardStand][1][8] = 255;
        gen.sim.IndexCreateStrategy = -1;
        gen.seat.SetupName = kGen;
        ASSERT_EQ(zb::prepareSetupForSave(gen), "");
        zb::saveSetupPair(data, kGen, gen);
        launcher = dynamic_cast<zb::run::RunLauncher*>(&ctx->windows.run());
        ASSERT_TRUE(launcher);
    }

    void open(const std::string& name) {
        // Open begins at its tool, which waits, with a word, while Start Gen
        // works on the set-up.
        if (launcher->startGenUnderWay()) {
            window->ToolClick("open");
            return;
        }
        ctx->settings.update([&](auto& s) { s.CurrentSetupName = name; });
        window->OpenSetupFiles();
        window->ConfigurationOpen = true;
    }
    std::vector<Filed> filedSince(std::int32_t before) {
        std::vector<Filed> filed;
        for (std::int32_t n = before + 1; n <= ctx->settings.Settings.LastArchiveNumber; ++n) {
            const auto record = zb::readArchiveLog(data, n);
            if (!record) continue;
            filed.push_back({record->ArchiveKind, zb::trimRight(record->ArchiveName),
                             zb::trimRight(record->ArchiveName2), record->ArchiveRounds});
        }
        return filed;
    }
    // Gives `command` while the job runs; false when it was refused (the
    // refusal changed no configuration file).
    void give(Command command, std::mt19937& random) {
        const auto before = configurationFiles(data);
        // A sequence may start its next run while a command's box is open:
        // one run at a time still.
        const std::size_t runsBefore = runWindows();
        switch (command) {
            case Command::Open:
                open(random() % 2 ? kUntouched : kSingle);
                break;
            case Command::StartSim:
                window->ToolClick("Start Sim");
                EXPECT_EQ(configurationFiles(data), before) << "a refused Start Sim changed a file";
                EXPECT_LE(runWindows(), std::max<std::size_t>(runsBefore, 1)) << "a run beside the job's";
                break;
            case Command::Extend:
                ctx->windows.run().extendArchivedRun(window, zb::archiveFileName(1));
                EXPECT_EQ(configurationFiles(data), before) << "a refused Extend changed a file";
                break;
            case Command::BatchDialog:
                // The answerer closes the dialog: nothing is started.
                window->ToolClick("Batch");
                EXPECT_LE(runWindows(), std::max<std::size_t>(runsBefore, 1)) << "a run beside the job's";
                break;
            case Command::Stats: {
                window->ToolClick("Find");
                if (window->SSTA && window->SSTA->topLevelItemCount() > 0) {
                    window->SSTA->clearSelection();
                    for (QTreeWidgetItemIterator it(window->SSTA); *it; ++it)
                        if ((*it)->data(0, zb::kArchiveKeyRole).toString().toStdString() ==
                            zb::archiveFileName(1))
                            window->SSTA->setCurrentItem(*it, 0, QItemSelectionModel::Select);
                    if (QAction* stats = window->toolAction("FBar", "Stats")) stats->trigger();
                }
                window->ToolClick("Exit2");  // back from the archives
                for (zb::results::frmsimout* viewer : viewers())
                    viewer->close();
                break;
            }
            case Command::CtrlA:
                stopped = true;
                window->AbortAllWorkers();
                break;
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
        const bool inProcess = kind == Kind::InProcess || kind == Kind::MultiSim || kind == Kind::BatchList;
        ctx->settings.update([&](auto& s) { s.ThreadsSetting = inProcess ? 1 : 3; });
        const auto untouched = zb::readWholeFile(data / (std::string(kUntouched) + ".zba"));
        const std::int32_t before = ctx->settings.Settings.LastArchiveNumber;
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
                writtenByTheJob = {kMulti};
                open(kMulti);
                window->ToolClick("Start Sim");
                expected = {{"M", kMulti, "", static_cast<float>(kRounds)},
                            {"M", kMulti, "LS", static_cast<float>(kRounds)}};
                break;
            case Kind::BatchList:
                writtenByTheJob = {kSingle, kEntryTwo};
                open(kUntouched);
            {
                const std::string file = (data / "commands.btc").string();
                launcher->startBatchList(window, {kSingle, kEntryTwo, ""}, file, 0);
                // The index holds the batch's file as far as its 60 characters.
                const std::string filedAs = zb::trimRight(file.substr(0, 60));
                expected = {{"B", filedAs, kSingle, static_cast<float>(kRounds)},
                            {"B", filedAs, kEntryTwo, static_cast<float>(kRounds)}};
            }
                break;
            case Kind::Batch:
                open(kBatch);
                startBatch();
                expected = {{"Y", kBatchSimName, "", static_cast<float>(kBatchMillions) * 1'000'000}};
                break;
            case Kind::StartGen:
            case Kind::StartGenAutoSim:
                expected = startGen(kind == Kind::StartGenAutoSim, seed);
                break;
        }
        ASSERT_TRUE(ctx->jobs().busy()) << "the job did not start: " << answers->all();
        // The commands, a few tens of milliseconds apart, while the job runs.
        const int count = 3 + static_cast<int>(random() % 6);
        for (int i = 0; i < count && ctx->jobs().busy(); ++i) {
            QTest::qWait(10 + static_cast<int>(random() % 120));
            if (!ctx->jobs().busy()) break;
            // Ctrl+A is rare: it ends the job.
            const unsigned pick = random() % 20;
            const Command command = pick == 0 ? Command::CtrlA : static_cast<Command>(pick % 5);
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
            << answers->all();
        // Nothing more starts once the job has ended.
        QTest::qWait(300);
        EXPECT_FALSE(ctx->jobs().busy());
        const std::vector<Filed> filed = filedSince(before);
        if (stopped) {
            EXPECT_LE(filed.size(), expected.size());
        } else {
            ASSERT_EQ(filed.size(), expected.size()) << answers->all();
        }
        for (std::size_t i = 0; i < filed.size() && i < expected.size(); ++i) {
            SCOPED_TRACE("archive " + std::to_string(i + 1));
            EXPECT_EQ(filed[i].kind, expected[i].kind);
            EXPECT_EQ(filed[i].name, expected[i].name);
            EXPECT_EQ(filed[i].name2, expected[i].name2);
            if (!stopped) {
                EXPECT_EQ(filed[i].rounds, expected[i].rounds);
            }
        }
        EXPECT_EQ(zb::readWholeFile(data / (std::string(kUntouched) + ".zba")), untouched)
            << "a configuration that was not run changed";
        checkWhatTheJobLeft(kind, filed);
        // The boxes of the runs, answered, and the windows of the runs closed.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<zb::results::frmsimout*>(widget); w && w->isVisible()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
        answers->leaveOpen = [](QWidget* w) { return qobject_cast<zb::quillam::frmQuillam*>(w) != nullptr; };
        shown->Text3->setText(kBatchSimName);
        shown->Text2->setText(QString::number(kBatchMillions));
        for (std::size_t b = 0; b < shown->OptDecks.size(); ++b)
            shown->OptDecks[b]->setChecked(b == kSixDeckBox);
        for (std::size_t r = 0; r < shown->OptRules.size(); ++r)
            shown->OptRules[r]->setChecked(r < std::size(kBatchItemRecords));
        shown->OptHU->setChecked(false);
        shown->open();
        writtenByTheJob = {kBatch};
        shown->cmdGo_Click();
    }

    // Start Gen on the index generator's configuration, its new strategy
    // named after the seed (an earlier generation's name would ask to
    // overwrite it), with or without its Auto Sim. What it is to archive:
    // its report, then the Auto Sim's run.
    std::vector<Filed> startGen(bool autoSim, unsigned seed) {
        zb::SetupPair gen = zb::loadSetupPair(data, kGen);
        gen.sim.IndexNewStrategyName = "Commands Gen " + std::to_string(seed);
        gen.sim.IndexAutoSim = autoSim ? -1 : 0;
        zb::saveSetupPair(data, kGen, gen);
        open(kGen);
        answers->leaveOpen = [](QWidget* w) { return dynamic_cast<zb::index::frmInd2*>(w) != nullptr; };
        window->ToolClick("Start Sim");  // "Start Gen" for the index generator
        genBefore = genFiles();          // as its start saved the pages
        std::vector<Filed> filed = {{"X", kGen, "", 0}};
        if (autoSim)
            filed.push_back({" ", kGen, zb::trimRight(gen.seat.SetupTitle), static_cast<float>(kRounds)});
        return filed;
    }
    std::vector<zb::Bytes> genFiles() {
        return {zb::readWholeFile(data / (std::string(kGen) + ".zba")),
                zb::readWholeFile(data / (std::string(kGen) + ".cfa"))};
    }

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
        if (batchWindow && !ctx->jobs().busy()) batchWindow->close();
    }

    // What the job of `kind` leaves besides its archives: each item of a
    // batch holds the rounds asked for (the batch engine's tables may hold a
    // round or so more, begun at a chunk's end), and the batch's
    // configuration holds the user's game again once the batch window has
    // closed, not its last item's; Start Gen leaves its configuration's
    // files as they were and no kept pair.
    void checkWhatTheJobLeft(Kind kind, const std::vector<Filed>& filed) {
        answers->leaveOpen = nullptr;
        writtenByTheJob.clear();
        if (kind == Kind::Batch) {
            EXPECT_FALSE(batchWindow) << "the batch window is still open";
            EXPECT_EQ(zb::loadSetupPair(data, kBatch).sim.DasChar, 0)
                << "the batch left its last item's game";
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
        if (kind == Kind::StartGen || kind == Kind::StartGenAutoSim) {
            EXPECT_EQ(genFiles(), genBefore) << "Start Gen changed its configuration's files";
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
    bool stopped = false;
    QPointer<zb::quillam::frmQuillam> batchWindow;  // the batch window, while it is open
    std::vector<zb::Bytes> genBefore;               // the files of Start Gen's configuration at its start
};

TEST_F(CommandsDuringJobs, EveryRunAskedForIsArchivedOnceWhateverTheUserDoesMeanwhile) {
    std::vector<unsigned> seeds = {11, 12};
    if (const char* one = std::getenv("ZB_COMMANDS_SEED")) seeds = {static_cast<unsigned>(std::stoul(one))};
    for (const unsigned seed : seeds)
        for (const Kind kind : {Kind::InProcess, Kind::OnWorkers, Kind::MultiSim, Kind::BatchList,
                                Kind::Batch, Kind::StartGen, Kind::StartGenAutoSim})
            play(kind, seed * 10 + static_cast<unsigned>(kind));
}

}  // namespace
