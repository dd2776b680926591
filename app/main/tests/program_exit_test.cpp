// The whole program, from its start to its end, as zbdataa runs it: each case
// runs it in a child process of its own and looks at how that process ends
// (an ordinary exit, status and output), so that a crash on the way out shows
// as a failure and not as the end of the test program.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/context/app_context.h"
#include "app/index/widgets/frm_ind2.h"
#include "app/main/program.h"
#include "app/main/tests/whole_program.h"
#include "app/quillam/widgets/frm_quillam.h"
#include "app/results/widgets/frmsimout.h"
#include "app/run/qt/run_session_qt.h"
#include "app/setup/logic/configurations.h"
#include "app/setup/widgets/frmsim.h"
#include "app/tools/logic/spreadsheet_frame.h"
#include "common/archive/archive_log_record.h"
#include "common/index_db/index_db.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/rounds_count.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "common/services/qt/message_window.h"

namespace fs = std::filesystem;

namespace {

// Presses File > Exit once the start-up window is on show.
void pressExitWhenShown() {
    QTimer::singleShot(50, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<zb::frmsim*>(widget); window && window->isVisible()) {
                window->toolActions("exit").front()->trigger();
                return;
            }
        pressExitWhenShown();
    });
}

// Writes the text of the first window that waits for an answer to the error
// output, then closes it.
void tellAndCloseTheFirstModalWindow() {
    QTimer::singleShot(50, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            std::string text;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text().toStdString();
            std::fprintf(stderr, "window: %s\n", text.c_str());
            modal->close();
            return;
        }
        tellAndCloseTheFirstModalWindow();
    });
}

// Names the windows still on show and ends the process with status 2: the
// program has not ended by itself.
[[noreturn]] void tellWhatIsLeftAndEnd() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            std::fprintf(stderr, "left on show: %s\n", widget->metaObject()->className());
    std::fprintf(stderr, "the program did not end\n");
    std::fflush(stderr);
    ::_exit(2);
}

// Sends the program SIGTERM, as the desktop does when it logs out, once the
// start-up window is on show; the program is given a few seconds to end.
void terminateWhenShown() {
    QTimer::singleShot(50, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<zb::frmsim*>(widget); window && window->isVisible()) {
                ::kill(::getpid(), SIGTERM);
                QTimer::singleShot(5000, tellWhatIsLeftAndEnd);
                return;
            }
        terminateWhenShown();
    });
}

void terminateOnceTheRunShowsResults();
constexpr const char* kLongRun = "Long Run";
// The threads setting of the run: 1 plays it in this process, 3 on workers.
std::int16_t runThreads = 3;

// How the program is ended once the run shows results: SIGTERM, or the
// close box of the set-up window.
void sendSigterm() {
    ::kill(::getpid(), SIGTERM);
}
void closeTheSetupWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<zb::frmsim*>(widget)) window->close();
}
void (*endTheRun)() = sendSigterm;

// Starts a run of a thousand million rounds, as the launch starts one, once
// the start-up window is on show; once the run's first results are in, ends
// the program by `endTheRun`.
void simulateThenTerminate() {
    QTimer::singleShot(50, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<zb::frmsim*>(widget); window && window->isVisible()) {
                // The shipped sample, saved as a set-up of its own that plays
                // far longer than the test waits.
                zb::AppContext& ctx = window->context();
                zb::SetupPair pair = zb::loadSetupPair(ctx.folders.data, zb::kSampleSetupName);
                zb::setTotalRoundsCount(pair.sim, 1'000'000'000);
                pair.seat.SetupName = kLongRun;
                zb::prepareSetupForSave(pair);
                zb::saveSetupPair(ctx.folders.data, kLongRun, pair);
                ctx.settings.update([](zb::SettingsRecord& s) {
                    s.CurrentSetupName = kLongRun;
                    s.ThreadsSetting = runThreads;
                    s.MultiSimRunNumber = 1;
                });
                ctx.setup.replace(pair.sim, pair.seat);
                zb::run::launchSession(ctx, window, zb::run::makeSession(ctx, std::nullopt));
                terminateOnceTheRunShowsResults();
                return;
            }
        simulateThenTerminate();
    });
}
void terminateOnceTheRunShowsResults() {
    QTimer::singleShot(50, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<zb::results::frmsimout*>(widget);
                window && window->isVisible() && !window->FirstResultsPending && !window->runEnded()) {
                // (Before the end: a close may wait in a question.)
                QTimer::singleShot(5000, tellWhatIsLeftAndEnd);
                endTheRun();
                return;
            }
        terminateOnceTheRunShowsResults();
    });
}

// A box or message the walk did not expect (a refusal of its start) ends the
// process with status 4, its text on the error output; the job's own window
// `Expected` may be modal.
template <typename Expected>
void endOnAModalWindowOtherThan() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || dynamic_cast<Expected*>(modal)) return;
    std::string text;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text().toStdString();
    if (auto* message = qobject_cast<zb::MessageWindow*>(modal))
        text = message->SSPanel1->text().toStdString();
    std::fprintf(stderr, "unexpected window: %s %s\n", modal->metaObject()->className(), text.c_str());
    ::_exit(4);
}

void terminateOnceTheGenerationRuns();
constexpr int kIndexGenerator = 3;

// Starts the index generation of the first index template, as Start Gen
// starts it, on workers, once the start-up window is on show; once the
// generation's first stage is under way, sends the program SIGTERM.
void startGenThenTerminate() {
    QTimer::singleShot(50, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<zb::frmsim*>(widget); window && window->isVisible()) {
                zb::AppContext& ctx = window->context();
                for (const auto& [key, name] : zb::setup::configurationTemplates()) {
                    if (zb::loadSetupPair(ctx.folders.data, name).sim.SimulatorType != kIndexGenerator)
                        continue;
                    // New > Templates > the template, a name, Init.
                    window->cmdDo_Click(0);
                    QAbstractItemModel* tree = window->SST->model();
                    const QModelIndexList found =
                        tree->match(tree->index(0, 0), Qt::DisplayRole, QString::fromStdString(name), 1,
                                    Qt::MatchRecursive | Qt::MatchExactly);
                    if (found.size() != 1) break;
                    window->SST->selectionModel()->setCurrentIndex(found.front(),
                                                                   QItemSelectionModel::ClearAndSelect);
                    window->OptName->setText("Long Generation");
                    window->cmdInit_Click();
                    ctx.settings.update([](zb::SettingsRecord& s) { s.ThreadsSetting = 3; });
                    terminateOnceTheGenerationRuns();
                    window->ToolClick("Start Sim");  // "Start Gen" for the index generator
                    return;
                }
                std::fprintf(stderr, "no index template\n");
                ::_exit(3);
            }
        startGenThenTerminate();
    });
}
void terminateOnceTheGenerationRuns() {
    QTimer::singleShot(50, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<zb::index::frmInd2*>(widget);
                window && window->isVisible() && window->running() && window->stageNumber() > 0 &&
                !window->startedColumns().empty()) {
                ::kill(::getpid(), SIGTERM);
                QTimer::singleShot(30000, tellWhatIsLeftAndEnd);
                return;
            }
        endOnAModalWindowOtherThan<zb::index::frmInd2>();
        terminateOnceTheGenerationRuns();
    });
}

void fillTheBatchWindowAndGo();
void terminateOnceTheBatchRuns();

// Opens the batch window once the start-up window is on show, and starts a
// batch of five thousand million rounds on workers from it; once it plays,
// sends the program SIGTERM.
void batchThenTerminate() {
    QTimer::singleShot(50, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<zb::frmsim*>(widget); window && window->isVisible()) {
                // The shipped sample is the open configuration.
                zb::AppContext& ctx = window->context();
                const zb::SetupPair pair = zb::loadSetupPair(ctx.folders.data, zb::kSampleSetupName);
                ctx.settings.update([](zb::SettingsRecord& s) {
                    s.CurrentSetupName = zb::kSampleSetupName;
                    s.ThreadsSetting = 3;
                });
                ctx.setup.replace(pair.sim, pair.seat);
                fillTheBatchWindowAndGo();
                ctx.windows.quillam().showBatchWindow(window);
                return;
            }
        batchThenTerminate();
    });
}
void fillTheBatchWindowAndGo() {
    QTimer::singleShot(50, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<zb::quillam::frmQuillam*>(widget);
                window && window->isVisible()) {
                window->Text3->setText("Batch at the exit");
                window->Text2->setText("5000");
                for (std::size_t b = 0; b < window->OptDecks.size(); ++b)
                    window->OptDecks[b]->setChecked(b == 3);  // "Six Deck"
                for (std::size_t r = 0; r < window->OptRules.size(); ++r)
                    window->OptRules[r]->setChecked(r == 0);
                terminateOnceTheBatchRuns();
                window->cmdGo_Click();
                return;
            }
        fillTheBatchWindowAndGo();
    });
}
void terminateOnceTheBatchRuns() {
    QTimer::singleShot(50, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<zb::quillam::frmQuillam*>(widget);
                window && window->isVisible() && window->batchRunning()) {
                QTimer::singleShot(2000, [] {
                    ::kill(::getpid(), SIGTERM);
                    QTimer::singleShot(30000, tellWhatIsLeftAndEnd);
                });
                return;
            }
        endOnAModalWindowOtherThan<zb::quillam::frmQuillam>();
        terminateOnceTheBatchRuns();
    });
}

// Closes the companion window, once it is on show, the way `close` does
// (its close box, or its Escape key); the program is given a few seconds to
// end by itself.
template <void (*close)(QDialog&)>
void closeTheCompanionWindowWhenShown() {
    QTimer::singleShot(50, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<zb::quillam::frmQuillam*>(widget);
                window && window->isVisible()) {
                close(*window);
                QTimer::singleShot(5000, tellWhatIsLeftAndEnd);
                return;
            }
        closeTheCompanionWindowWhenShown<close>();
    });
}
void closeBox(QDialog& window) {
    window.close();
}
void escapeKey(QDialog& window) {
    window.reject();
}

// The spreadsheet's end of the program: once the start-up window is on
// show, the spreadsheet window is opened, a number typed into its new
// workbook, and then `end` ends the program (File > Exit of the set-up
// window, or SIGTERM). The workbook's question is answered with `answer`
// (its text on the error output); a program still running a second later
// says so and ends with status 3.
QMessageBox::StandardButton answer = QMessageBox::Cancel;
void answerTheWorkbooksQuestion();
template <void (*end)(zb::frmsim&)>
void typeIntoAWorkbookThenEnd() {
    QTimer::singleShot(50, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<zb::frmsim*>(widget); window && window->isVisible()) {
                zb::AppContext& ctx = window->context();
                ctx.windows.spreadsheet().showSpreadsheet();
                zb::tools::WorkbookDocument* workbook = ctx.windows.spreadsheet().activeWorkbook();
                if (!workbook || !workbook->book.setNumber(0, 1, 1, 42).ok()) ::_exit(5);
                answerTheWorkbooksQuestion();
                end(*window);
                QTimer::singleShot(1000, [] {
                    std::fprintf(stderr, "still running\n");
                    std::fflush(stderr);
                    ::_exit(3);
                });
                return;
            }
        typeIntoAWorkbookThenEnd<end>();
    });
}
void answerTheWorkbooksQuestion() {
    QTimer::singleShot(50, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "asked: %s\n", box->text().toStdString().c_str());
            box->button(answer)->click();
            return;
        }
        answerTheWorkbooksQuestion();
    });
}
void pressExit(zb::frmsim& window) {
    window.toolActions("exit").front()->trigger();
}
void terminate(zb::frmsim&) {
    ::kill(::getpid(), SIGTERM);
}

using zb::test::WholeProgram;

TEST_F(WholeProgram, FileExitEndsTheProgramWithStatusZero) {
    EXPECT_EXIT(runToTheEnd(root / "data", pressExitWhenShown), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(root / "data" / "zuvuzira.dat")) << "the program ran its start-up";
}

// Logging out (SIGTERM) ends the program as File > Exit does.
TEST_F(WholeProgram, SigtermEndsTheProgramAsFileExitDoes) {
    EXPECT_EXIT(runToTheEnd(root / "data", terminateWhenShown), ::testing::ExitedWithCode(0), "");
}

// A simulation under way when the program gets SIGTERM (a logout) or its
// set-up window's close box is clicked is stopped as every run is at the
// program's exit, and archived as stopped, with the rounds it played of
// those it was to play; the program ends with status 0, not held by the
// run's window (which would refuse a close while its run plays).
TEST_F(WholeProgram, ARunUnderWayIsStoppedAndArchivedAsStoppedWhenTheProgramEnds) {
    const struct {
        const char* how;
        void (*end)();
    } ends[] = {{"SIGTERM", sendSigterm}, {"the close box of the set-up window", closeTheSetupWindow}};
    for (const auto& e : ends)
        for (const std::int16_t threads : {std::int16_t{3}, std::int16_t{1}}) {
            SCOPED_TRACE(std::string(e.how) + (threads == 1 ? ", in this process" : ", on workers"));
            endTheRun = e.end;
            runThreads = threads;
            const int before = zb::readSettingsFile(root / "data" / "zuvuzira.dat").LastArchiveNumber;
            EXPECT_EXIT(runToTheEnd(root / "data", simulateThenTerminate), ::testing::ExitedWithCode(0), "");
            const int number = zb::readSettingsFile(root / "data" / "zuvuzira.dat").LastArchiveNumber;
            ASSERT_EQ(number, before + 1) << "one run archived";
            ASSERT_TRUE(fs::exists(root / "data" / ("sl" + std::to_string(number) + ".SZP")));
            const auto record = zb::readArchiveLog(root / "data", number);
            ASSERT_TRUE(record);
            EXPECT_EQ(record->ArchiveNotes.rfind("Stopped before the end: ", 0), 0u) << record->ArchiveNotes;
            EXPECT_NE(record->ArchiveNotes.find(" of 1,000,000,000 rounds"), std::string::npos)
                << record->ArchiveNotes;
        }
    endTheRun = sendSigterm;
}

// An index generation under way when the program gets SIGTERM is stopped as
// its Abort stops it, and "Start Gen" ends without waiting for the index
// window to be closed: the program ends with status 0, its report archived,
// no worker program left behind, the index database it wrote to still opens.
TEST_F(WholeProgram, SigtermStopsAnIndexGenerationUnderWay) {
    const int before = zb::readSettingsFile(root / "data" / "zuvuzira.dat").LastArchiveNumber;
    EXPECT_EXIT(runToTheEnd(root / "data", startGenThenTerminate), ::testing::ExitedWithCode(0), "");
    // The report of what was generated is archived, never an empty one (a
    // stop before the first row leaves nothing to archive); no set-up was
    // kept aside (the sequence plays its own copy).
    const int number = zb::readSettingsFile(root / "data" / "zuvuzira.dat").LastArchiveNumber;
    ASSERT_TRUE(number == before || number == before + 1) << number;
    if (number == before + 1) {
        const fs::path report = root / "data" / ("sl" + std::to_string(number) + ".REP");
        ASSERT_TRUE(fs::exists(report));
        EXPECT_GT(fs::file_size(report), 0u) << "an empty report was archived";
    }
    EXPECT_FALSE(fs::exists(root / "data" / "temp.rep"));
    EXPECT_FALSE(fs::exists(root / "data" / "zzzztemp.zba"));
    EXPECT_EQ(zb::loadSetupPair(root / "data", "Long Generation").sim.SimulatorType, kIndexGenerator);
    // The workers were told to stop; give the last of them a moment to go.
    const std::vector<std::string> left = zb::test::processesLeftOf(root / "data");
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
    for (const auto& entry : fs::directory_iterator(root / "data"))
        if (entry.path().extension() == ".mdb") {
            SCOPED_TRACE(entry.path().string());
            EXPECT_NO_THROW(zb::indexdb::IndexDatabase database(entry.path()));
        }
}

// A batch under way when the program gets SIGTERM is stopped as its Abort
// stops it: the program ends with status 0, no worker program is left
// behind, and nothing is archived.
TEST_F(WholeProgram, SigtermStopsABatchUnderWay) {
    const int before = zb::readSettingsFile(root / "data" / "zuvuzira.dat").LastArchiveNumber;
    EXPECT_EXIT(runToTheEnd(root / "data", batchThenTerminate), ::testing::ExitedWithCode(0), "");
    const std::vector<std::string> left = zb::test::processesLeftOf(root / "data");
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
    EXPECT_EQ(zb::readSettingsFile(root / "data" / "zuvuzira.dat").LastArchiveNumber, before);
}

// File > Exit of the set-up window asks about every unsaved workbook of the
// spreadsheet first: Cancel keeps the program running, No ends it without
// the workbook. SIGTERM, which nobody can answer, asks nothing and keeps
// the unsaved workbook as a copy in the data folder.
TEST_F(WholeProgram, AnUnsavedWorkbookIsAskedAboutOrKeptAtTheProgramsEnd) {
    const fs::path kept = root / "data" / zb::kUnsavedWorkbooksFolder / "F1Book1 (unsaved).xlsx";
    answer = QMessageBox::Cancel;
    EXPECT_EXIT(runToTheEnd(root / "data", typeIntoAWorkbookThenEnd<pressExit>), ::testing::ExitedWithCode(3),
                "asked: Save changes before closing\\?.*still running");
    answer = QMessageBox::No;
    EXPECT_EXIT(runToTheEnd(root / "data", typeIntoAWorkbookThenEnd<pressExit>), ::testing::ExitedWithCode(0),
                "asked: Save changes before closing\\?");
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_EXIT(runToTheEnd(root / "data", typeIntoAWorkbookThenEnd<terminate>), ::testing::ExitedWithCode(0),
                "an unsaved workbook was kept as .*F1Book1 \\(unsaved\\)\\.xlsx");
    const zb::sheet::LoadedWorkbook copy = zb::sheet::readWorkbookFile(kept);
    ASSERT_TRUE(copy.book) << copy.error;
    EXPECT_EQ(copy.book->sheet(0).value(1, 1), zb::sheet::Value::num(42));
}

// In companion mode ("/Qm") the batch window is the program's only window:
// closing it ends the program, so that no process without a window is left
// behind (to turn every later start away as a second instance).
TEST_F(WholeProgram, ClosingTheCompanionWindowEndsTheProgram) {
    arguments = {"/Qm"};
    EXPECT_EXIT(runToTheEnd(root / "data", closeTheCompanionWindowWhenShown<closeBox>),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(runToTheEnd(root / "data", closeTheCompanionWindowWhenShown<escapeKey>),
                ::testing::ExitedWithCode(0), "");
}

// A data folder the program cannot use (here a file stands where the
// folder should be) is told in a window, and the program ends with status 1.
TEST_F(WholeProgram, AnUnusableDataFolderIsToldInAWindow) {
    zb::writeFileAtomic(root / "data", zb::Bytes(10, 'x'));
    EXPECT_EXIT(runToTheEnd(root / "data", tellAndCloseTheFirstModalWindow), ::testing::ExitedWithCode(1),
                "window: The program cannot start: the folder for the user's files, .*data, cannot be used");
}

}  // namespace
