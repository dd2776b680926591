// The program ended while a job runs, and started again: the whole program,
// as zbdataa runs it, in a child process of its own, starts a job (a plain
// simulation, a three-step multi-sim, a batch list whose second entry is a
// three-step multi-sim, the batch window's batch, Start Gen) and, at a
// moment the job's own progress times (the run's first results, step 2 of
// the series, entry 2 of the list, the batch under way, the generation's
// first stage under way) and a seeded wait after it, is ended: File > Exit
// or the close box of the set-up window (every question then answered), or
// SIGTERM or SIGKILL of the program (the batch window and the index window
// are modal: only a signal reaches the program then). A second child is the
// program's next start on the same data folder; it says what it found, and
// is left by File > Exit.
//
// What must hold, however the program was ended:
// - every user file (the configurations' .zba and .cfa, the batch list, the
//   strategies, the settings but for what the program keeps there) is
//   byte for byte what the user left before starting the job, after the end
//   and after the next start, and the job made no configuration of its own;
// - a job ended by SIGKILL is named at the next start ("A run of ..." with
//   its configuration, "A batch ...", an entry of a batch list with the
//   list and the entry); a job ended otherwise was stopped as its Abort
//   stops it: archived as stopped, or named at the next start; never lost
//   without a word;
// - the next start shows the set-up window, and no program of the data
//   folder (a worker) is left running once it has ended.
//
// Each case plays one kind of job; the seed chooses the end, the wait and
// (for a simulation and the sequences) in this process or on workers. The
// seed is the day's number (so that the continuous integration's runs go
// through the ends in turn) unless ZB_END_SEEDS names seeds (comma
// separated) to run in turn, e.g. ZB_END_SEEDS=1,2,3,4 for the four ends of
// each kind. A failure names its seed.
// ctest: PROCESSORS 3 TIMEOUT 900
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/context/app_context.h"
#include "app/index/widgets/frm_ind2.h"
#include "app/main/tests/real_program_support.h"
#include "app/main/tests/whole_program.h"
#include "app/quillam/widgets/frm_quillam.h"
#include "app/results/widgets/frmsimout.h"
#include "app/run/logic/worker_master.h"
#include "app/run/qt/run_session_qt.h"
#include "app/run/widgets/run_launcher.h"
#include "app/setup/models/configuration_tree_model.h"
#include "app/setup/widgets/frmsim.h"
#include "common/archive/archive_log_record.h"
#include "common/records/batch_list_record.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/records/rounds_count.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/records/strategy_files.h"
#include "common/services/data_folder.h"
#include "common/services/qt/message_window.h"

namespace fs = std::filesystem;

namespace program_end_cases {

constexpr const char* kSingle = "Ended Single";
constexpr const char* kMulti = "Ended Multi";
constexpr const char* kFirstEntry = "Ended First Entry";
constexpr const char* kBatch = "Ended Batch";
constexpr const char* kGen = "Ended Gen";
constexpr const char* kBatchList = "Ended.btc";
// A run plays far longer than the case waits, and each step of a series a
// few seconds (workers play about three times as fast as this process);
// the batch list's first entry ends soon (the fewest rounds the pages
// take), so that its second begins.
constexpr std::int64_t kRounds = 400'000'000;
constexpr std::int64_t kStepRounds = 30'000'000;
constexpr std::int64_t kStepRoundsOnWorkers = 90'000'000;
constexpr std::int64_t kFirstEntryRounds = 8'000'000;
// The user's playing strategy, a copy of the shipped basic strategy.
constexpr int kStrategy = 130;
// The longest wait after the job's progress point, in milliseconds.
constexpr int kLongestWait = 1500;
// A child that runs longer than this many seconds ends by SIGALRM (a walk
// stuck somewhere fails the case, never the whole test program's time).
constexpr unsigned kLongestChild = 180;

enum class Kind { Run, MultiSim, BatchList, Batch, StartGen };
enum class End { FileExit, CloseBox, Sigterm, Sigkill };
constexpr const char* kEndNames[] = {"File > Exit", "the close box", "SIGTERM", "SIGKILL"};

// The case the child plays.
struct Case {
    Kind kind = Kind::Run;
    End end = End::Sigkill;
    int waitMs = 0;
    bool onWorkers = false;
    fs::path left;   // where the child copies the user's files as the user left them
    fs::path words;  // where the next start writes what it said and showed
};
Case playing;

// The files of the data folder that are the user's own: the configurations
// (not those the program keeps for itself), the batch lists, the playing,
// counting and betting strategies, the settings.
bool userFile(const fs::path& file) {
    const std::string name = file.filename().string();
    const std::string stem = file.stem().string();
    const std::string ext = file.extension().string();
    if (ext == ".zba" || ext == ".cfa") return !zb::programSetupName(stem);
    if (ext == ".btc") return true;
    if (ext == zb::strategy_files::kBetExtension) return name.rfind(zb::strategy_files::kBetPrefix, 0) == 0;
    if (ext == zb::strategy_files::kPlayExtension || ext == zb::strategy_files::kCapitalExtension)
        return name.rfind(zb::strategy_files::kPlayPrefix, 0) == 0 ||
               name.rfind(zb::strategy_files::kInferencePrefix, 0) == 0 ||
               name == zb::settingsFileName(false);
    return false;
}

// Writes `text` to the end of `file`.
void note(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::app);
    out << text << "\n";
}

// The text of a box or message window.
std::string textOf(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) return box->text().toStdString();
    if (auto* message = qobject_cast<zb::MessageWindow*>(modal))
        return message->SSPanel1->text().toStdString();
    return modal->metaObject()->className();
}

// Names the windows still on show and ends the process with status 2: the
// program has not ended by itself.
[[noreturn]] void tellWhatIsLeftAndEnd() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            std::fprintf(stderr, "left on show: %s %s\n", widget->metaObject()->className(),
                         QApplication::activeModalWidget() == widget ? textOf(widget).c_str() : "");
    std::fprintf(stderr, "the program did not end\n");
    std::fflush(stderr);
    ::_exit(2);
}

// Answers every question the program asks from now on as a user who wants
// it to end does (Abort in the abort box, Yes where there is one, else the
// box is closed), its text on the error output.
void answerEveryQuestion() {
    QTimer::singleShot(20, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            std::string text = textOf(modal);
            for (QLabel* label : modal->findChildren<QLabel*>())
                if (!label->text().isEmpty()) text += " " + label->text().toStdString();
            std::fprintf(stderr, "asked: %s\n", text.c_str());
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (auto* abort = modal->findChild<QPushButton*>("cmdexit"))
                abort->click();
            else if (QAbstractButton* yes = box ? box->button(QMessageBox::Yes) : nullptr)
                yes->click();
            else
                modal->close();
        }
        answerEveryQuestion();
    });
}

// While the user's files are made, each box is closed as it comes, its text
// on the error output.
bool preparing = false;
void closeBoxesWhilePreparing() {
    QTimer::singleShot(20, [] {
        if (!preparing) return;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            std::fprintf(stderr, "closed while preparing: %s\n", textOf(modal).c_str());
            modal->close();
        }
        closeBoxesWhilePreparing();
    });
}

// A box the walk did not expect while it starts the job (a refusal) ends
// the process with status 4, its text on the error output.
void endOnAnUnexpectedBox() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !(qobject_cast<QMessageBox*>(modal) || qobject_cast<zb::MessageWindow*>(modal))) return;
    std::fprintf(stderr, "unexpected window: %s\n", textOf(modal).c_str());
    std::fflush(stderr);
    ::_exit(4);
}

zb::frmsim* shownSetupWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<zb::frmsim*>(widget); window && window->isVisible()) return window;
    return nullptr;
}

// File > Open of configuration `name`, as the user opens it.
void open(zb::frmsim& window, const std::string& name) {
    window.ToolClick("open");
    QAbstractItemModel* tree = window.SST->model();
    for (const QModelIndex& found :
         tree->match(tree->index(0, 0), Qt::DisplayRole, QString::fromStdString(name), -1,
                     Qt::MatchRecursive | Qt::MatchExactly))
        if (zb::ConfigurationTreeModel::depthOf(found) == 3) {
            window.SST->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect);
            break;
        }
    window.cmdInit_Click();
}

// The user's configurations, strategy and batch list, made before the job:
// each configuration saved as the pages write it.
void makeTheUsersFiles(zb::frmsim& window) {
    zb::AppContext& ctx = window.context();
    const fs::path& data = ctx.folders.data;
    zb::SetupPair pair = zb::loadSetupPair(data, zb::kSampleSetupName);
    zb::PlayStrategyRecord strategy = zb::LoadPlayerRecord(data, pair.seat.SeatPlayNumber[0]);
    strategy.StrategyName = "Ended Strategy";
    zb::SavePlayerRecord(data, kStrategy, strategy, zb::PlayStrategyExtension());
    pair.seat.SeatPlayNumber[0] = kStrategy;
    pair.seat.SeatPlayName[0] = "Ended Strategy";
    const auto save = [&data](zb::SetupPair named, const char* name, std::int64_t rounds) {
        zb::setTotalRoundsCount(named.sim, rounds);
        named.seat.SetupName = name;
        zb::prepareSetupForSave(named);
        zb::saveSetupPair(data, name, named);
    };
    save(pair, kSingle, kRounds);
    save(pair, kFirstEntry, kFirstEntryRounds);
    zb::SetupPair multi = pair;
    multi.sim.MultiSimKinds = {1, 0, 0, 0, 0};  // Players 1 to 3
    multi.sim.MultiSimStart[0] = 1;
    multi.sim.MultiSimEnd[0] = 3;
    multi.sim.MultiSimStep[0] = 1;
    save(multi, kMulti, playing.onWorkers ? kStepRoundsOnWorkers : kStepRounds);
    save(pair, kBatch, kRounds);
    // The index generator of the shipped template, on one cell of the hard
    // hit/stand table, with no risk-averse pre-simulation.
    zb::SetupPair gen = zb::test::oneCellIndexGenerator(data);
    gen.sim.IndexAutoSim = 0;
    gen.sim.IndexCreateStrategy = 0;
    save(gen, kGen, kRounds);
    zb::BatchListRecord list;
    list.setEntry(1, kFirstEntry);
    list.setEntry(2, kMulti);
    zb::writeBatchListFile(data / kBatchList, list);
    for (const char* name : {kSingle, kFirstEntry, kMulti, kBatch, kGen}) {
        open(window, name);
        window.pages().SaveTcPageToSetup();
    }
    ctx.settings.update([](zb::SettingsRecord& s) { s.ThreadsSetting = playing.onWorkers ? 3 : 1; });
}

// The user's files as they stand, copied into `folder`.
void copyTheUsersFiles(const fs::path& data, const fs::path& folder) {
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.is_regular_file() && userFile(entry.path()))
            fs::copy_file(entry.path(), folder / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
}

void endTheProgram();

// Waits for the job's progress point, then for the case's wait, then ends
// the program the case's way.
void endAtTheProgressPoint() {
    QTimer::singleShot(20, [] {
        bool reached = false;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible()) continue;
            if (auto* w = qobject_cast<zb::results::frmsimout*>(widget);
                w && w->session() && !w->runEnded() && !w->FirstResultsPending) {
                const zb::run::RunPlace& at = w->session()->place();
                switch (playing.kind) {
                    case Kind::Run:
                        reached = true;
                        break;
                    case Kind::MultiSim:
                        reached = at.multiSimStep >= 2;
                        break;
                    case Kind::BatchList:
                        reached = at.batchPosition >= 2;
                        break;
                    default:
                        break;
                }
            }
            if (auto* w = dynamic_cast<zb::quillam::frmQuillam*>(widget); w && playing.kind == Kind::Batch)
                reached = reached || w->batchRunning();
            if (auto* w = dynamic_cast<zb::index::frmInd2*>(widget); w && playing.kind == Kind::StartGen)
                reached = reached || (w->running() && w->stageNumber() > 0 && !w->startedColumns().empty());
        }
        if (!reached) {
            endOnAnUnexpectedBox();
            endAtTheProgressPoint();
            return;
        }
        QTimer::singleShot(playing.waitMs, endTheProgram);
    });
}

void endTheProgram() {
    zb::frmsim* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<zb::frmsim*>(widget)) window = w;
    if (!window) ::_exit(5);
    // The job is still under way as the program is ended.
    std::fprintf(stderr, "%s\n",
                 window->context().jobs().busy() ? "ended while the job ran" : "the job had ended");
    std::fflush(stderr);
    switch (playing.end) {
        case End::FileExit:
            answerEveryQuestion();
            window->toolActions("exit").front()->trigger();
            break;
        case End::CloseBox:
            answerEveryQuestion();
            window->close();
            break;
        case End::Sigterm:
            ::kill(::getpid(), SIGTERM);
            break;
        case End::Sigkill:
            ::kill(::getpid(), SIGKILL);
            break;
    }
    QTimer::singleShot(60'000, tellWhatIsLeftAndEnd);
}

// The child's walk: once the set-up window is on show, the user's files,
// then the job's configuration opened, the user's files copied aside as the
// user left them, and the job started as the user starts it.
void playThenEnd() {
    ::alarm(kLongestChild);
    QTimer::singleShot(50, [] {
        zb::frmsim* window = shownSetupWindow();
        if (!window) {
            playThenEnd();
            return;
        }
        zb::AppContext& ctx = window->context();
        std::fprintf(stderr, "the set-up window is shown\n");
        preparing = true;
        closeBoxesWhilePreparing();
        makeTheUsersFiles(*window);
        std::fprintf(stderr, "the user's files are made\n");
        const auto launcher = dynamic_cast<zb::run::RunLauncher*>(&ctx.windows.run());
        if (!launcher) ::_exit(6);
        // The configuration open when the job starts (a batch list names its
        // own entries).
        constexpr const char* kOpenFor[] = {kSingle, kMulti, kSingle, kBatch, kGen};
        open(*window, kOpenFor[static_cast<int>(playing.kind)]);
        preparing = false;
        copyTheUsersFiles(ctx.folders.data, playing.left);
        std::fprintf(stderr, "the job starts\n");
        endAtTheProgressPoint();
        switch (playing.kind) {
            case Kind::Run:
            case Kind::MultiSim:
            case Kind::StartGen:  // "Start Gen" for the index generator
                window->ToolClick("Start Sim");
                break;
            case Kind::BatchList:
                launcher->startBatchList(window, {kFirstEntry, kMulti, ""},
                                         (ctx.folders.data / kBatchList).string(), 0);
                break;
            case Kind::Batch:
                // Tools > Quillam It! Setup: six decks, the first rule
                // choice, the fewest rounds an item, Go.
                QTimer::singleShot(50, [] {
                    for (QWidget* widget : QApplication::topLevelWidgets())
                        if (auto* batch = dynamic_cast<zb::quillam::frmQuillam*>(widget);
                            batch && batch->isVisible()) {
                            batch->Text3->setText("Ended batch");
                            batch->Text2->setText("50");
                            for (std::size_t b = 0; b < batch->OptDecks.size(); ++b)
                                batch->OptDecks[b]->setChecked(b == 3);  // "Six Deck"
                            for (std::size_t r = 0; r < batch->OptRules.size(); ++r)
                                batch->OptRules[r]->setChecked(r == 0);
                            batch->cmdGo_Click();
                        }
                });
                window->ToolClick("Quillam It! Setup");
                break;
        }
    });
}

// The next start: what it says (each box and message, in order) and the
// windows it shows once it has said it, written to the case's file; then
// File > Exit.
void startAndTell() {
    ::alarm(kLongestChild);
    QTimer::singleShot(50, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            note(playing.words, "said: " + textOf(modal));
            modal->close();
            startAndTell();
            return;
        }
        zb::frmsim* window = shownSetupWindow();
        if (!window) {
            startAndTell();
            return;
        }
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                note(playing.words, std::string("shown: ") + widget->metaObject()->className());
        answerEveryQuestion();
        window->toolActions("exit").front()->trigger();
        QTimer::singleShot(30'000, tellWhatIsLeftAndEnd);
    });
}

// The seeds to play: ZB_END_SEEDS, else the day's number.
std::vector<unsigned> seeds() {
    std::vector<unsigned> chosen;
    if (const char* named = std::getenv("ZB_END_SEEDS")) {
        std::stringstream list(named);
        for (std::string seed; std::getline(list, seed, ',');)
            if (!seed.empty()) chosen.push_back(static_cast<unsigned>(std::stoul(seed)));
    }
    if (chosen.empty()) chosen.push_back(static_cast<unsigned>(std::time(nullptr) / 86'400));
    return chosen;
}

class ProgramEndDuringJobs : public zb::test::WholeProgram {
protected:
    // Plays job `kind` with each seed, ended as the seed chooses, then the
    // next start; checks what holds after both.
    void play(Kind kind) {
        for (const unsigned seed : seeds()) {
            playing = Case{};
            playing.kind = kind;
            // The batch window and the index window are modal: neither File >
            // Exit nor the close box of the set-up window can be reached.
            const bool modalJob = kind == Kind::Batch || kind == Kind::StartGen;
            playing.end = static_cast<End>(modalJob ? 2 + seed % 2 : seed % 4);
            // The batch window's batch of the fewest rounds plays about a
            // second here: it is ended within its first quarter.
            playing.waitMs =
                static_cast<int>((seed * 7919u) % (kind == Kind::Batch ? kLongestWait / 6 : kLongestWait));
            playing.onWorkers = modalJob || (seed / 4) % 2 == 1;
            SCOPED_TRACE("seed " + std::to_string(seed) + ": ended by " +
                         kEndNames[static_cast<int>(playing.end)] + " " + std::to_string(playing.waitMs) +
                         " ms after the progress point, " +
                         (playing.onWorkers ? "on workers" : "in this process"));
            playOnce();
        }
    }

    void playOnce() {
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path data = root / "data";
        playing.left = root / "left";
        playing.words = root / "start words.txt";
        // The program ended during the job.
        if (playing.end == End::Sigkill) {
            EXPECT_EXIT(runToTheEnd(data, playThenEnd), ::testing::KilledBySignal(SIGKILL),
                        "ended while the job ran");
        } else {
            EXPECT_EXIT(runToTheEnd(data, playThenEnd), ::testing::ExitedWithCode(0),
                        "ended while the job ran");
        }
        ASSERT_TRUE(fs::exists(playing.left)) << "the job was not started";
        const std::int32_t archivedBefore =
            zb::readSettingsFile(playing.left / zb::settingsFileName(false)).LastArchiveNumber;
        if (playing.end != End::Sigkill) {
            const std::vector<std::string> left = zb::test::processesLeftOf(data);
            EXPECT_TRUE(left.empty())
                << "left running at the program's end: " << ::testing::PrintToString(left);
        }
        expectTheUsersFiles(data, "after the program's end");
        // The next start, which ends the workers a killed program left.
        endLeftoverWorkers = [program = zb::runningProgramFolder() / zb::kWorkerProgramName](
                                 const fs::path& folder) { zb::cleanUpAfterEarlierRun(folder, program); };
        EXPECT_EXIT(runToTheEnd(data, startAndTell), ::testing::ExitedWithCode(0), "");
        endLeftoverWorkers = nullptr;
        const std::string words = zb::test::wholeFile(playing.words);
        SCOPED_TRACE("the next start: " + words);
        EXPECT_NE(words.find("shown: zb::frmsim"), std::string::npos) << "the set-up window is not shown";
        expectTheUsersFiles(data, "after the next start");
        const std::vector<std::string> left = zb::test::processesLeftOf(data);
        EXPECT_TRUE(left.empty()) << "left running after the next start: " << ::testing::PrintToString(left);
        // The job is named at the next start, or was archived as stopped.
        const std::string named = playing.kind == Kind::Batch ? "said: A batch" : "said: A run";
        const bool said = words.find(named) != std::string::npos;
        if (playing.end == End::Sigkill) {
            EXPECT_TRUE(said) << "the next start did not name the job ended by SIGKILL";
            EXPECT_NE(words.find(std::string("\"") + jobConfiguration() + "\""), std::string::npos)
                << "the next start did not name the configuration of the job ended by SIGKILL";
            if (playing.kind == Kind::BatchList) {
                EXPECT_NE(words.find(std::string("entry 2 of the batch list \"") + kBatchList + "\""),
                          std::string::npos)
                    << "the next start did not name the batch list and the entry ended by SIGKILL";
            }
        } else if (!said) {
            EXPECT_TRUE(archivedAsStopped(data, archivedBefore))
                << "the job was neither archived as stopped nor named at the next start";
        }
    }

    // The configuration the job played when it was ended.
    static const char* jobConfiguration() {
        switch (playing.kind) {
            case Kind::Run:
                return kSingle;
            case Kind::MultiSim:
            case Kind::BatchList:
                return kMulti;
            case Kind::Batch:
                return kBatch;
            case Kind::StartGen:
                return kGen;
        }
        return "";
    }

    // Whether a run archived since the job's start is filed as stopped.
    static bool archivedAsStopped(const fs::path& data, std::int32_t before) {
        const std::int32_t last = zb::readSettingsFile(data / zb::settingsFileName(false)).LastArchiveNumber;
        for (std::int32_t n = before + 1; n <= last; ++n)
            if (const auto record = zb::readArchiveLog(data, n);
                record && record->ArchiveNotes.find("Stopped before the end") != std::string::npos)
                return true;
        return false;
    }

    // Every user file is as the user left it, and none was made: the
    // settings but for what the program keeps there itself (the number of
    // the last archive, and the results window's updates choice and
    // standard game, which its first run window sets to their defaults
    // where none was chosen).
    static void expectTheUsersFiles(const fs::path& data, const std::string& when) {
        std::map<std::string, zb::Bytes> now;
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.is_regular_file() && userFile(entry.path()))
                now[entry.path().filename().string()] = zb::readWholeFile(entry.path());
        for (const auto& entry : fs::directory_iterator(playing.left)) {
            const std::string name = entry.path().filename().string();
            const auto found = now.find(name);
            if (found == now.end()) {
                ADD_FAILURE() << name << " is gone " << when;
                continue;
            }
            zb::Bytes before = zb::readWholeFile(entry.path());
            if (name == zb::settingsFileName(false)) {
                zb::SettingsRecord left = zb::SettingsRecord::fromBytes(before);
                const zb::SettingsRecord after = zb::SettingsRecord::fromBytes(found->second);
                // The archive's own bookkeeping: the last number taken and
                // the batch archive written last.
                left.LastArchiveNumber = after.LastArchiveNumber;
                left.QmArchiveFile = after.QmArchiveFile;
                if (left.RefreshChoice == 0) left.RefreshChoice = after.RefreshChoice;
                if (left.StandardGame == 0) left.StandardGame = after.StandardGame;
                before = left.toBytes();
            }
            if (before != found->second) {
                std::size_t at = 0;
                while (at < before.size() && at < found->second.size() && before[at] == found->second[at])
                    ++at;
                ADD_FAILURE() << name << " is not as the user left it " << when
                              << " (first difference at byte " << at << ")";
            }
            now.erase(found);
        }
        for (const auto& [name, bytes] : now)
            if (name.size() > 4 &&
                (name.ends_with(".zba") || name.ends_with(".cfa") || name.ends_with(".btc")))
                ADD_FAILURE() << name << " was made " << when;
    }
};

TEST_F(ProgramEndDuringJobs, APlainRun) {
    play(Kind::Run);
}
TEST_F(ProgramEndDuringJobs, AThreeStepMultiSimInItsSecondStep) {
    play(Kind::MultiSim);
}
TEST_F(ProgramEndDuringJobs, ABatchListInItsSecondEntryAMultiSim) {
    play(Kind::BatchList);
}
TEST_F(ProgramEndDuringJobs, TheBatchWindowsBatch) {
    play(Kind::Batch);
}
TEST_F(ProgramEndDuringJobs, StartGen) {
    play(Kind::StartGen);
}

}  // namespace program_end_cases
