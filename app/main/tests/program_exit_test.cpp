// The whole program, from its start to its end, as zbdataa runs it: each case
// runs it in a child process of its own and looks at how that process ends
// (an ordinary exit, status and output), so that a crash on the way out shows
// as a failure and not as the end of the test program.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main/program.h"
#include "app/quillam/widgets/frm_quillam.h"
#include "app/setup/widgets/frmsim.h"
#include "common/records/file_io.h"
#include "common/services/data_folder.h"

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

class WholeProgram : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");  // the child shares the fixture's folder
        root = fs::temp_directory_path() / ("zb_program_exit_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    zb::ProgramOptions options(const fs::path& dataFolder) {
        zb::ProgramOptions o;
        o.arguments = arguments;
        o.programFolder = zb::runningProgramFolder();  // holds the shipped "data" folder
        o.dataFolder = dataFolder;
        return o;
    }
    // Runs the program in this (child) process and ends the process with
    // its exit status, as zbdataa's main does.
    [[noreturn]] void runToTheEnd(const fs::path& dataFolder, void (*whenTheApplicationExists)()) {
        qAddPreRoutine(whenTheApplicationExists);
        static int argc = 1;
        static char name[] = "zbdataa";
        static char* argv[] = {name, nullptr};
        const int status = zb::runProgram(argc, argv, options(dataFolder));
        std::fflush(stderr);
        ::_exit(status);
    }
    fs::path root;
    std::vector<std::string> arguments;  // the command line after the program's name
};

TEST_F(WholeProgram, FileExitEndsTheProgramWithStatusZero) {
    EXPECT_EXIT(runToTheEnd(root / "data", pressExitWhenShown), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(root / "data" / "zuvuzira.dat")) << "the program ran its start-up";
}

// Logging out (SIGTERM) ends the program as File > Exit does.
TEST_F(WholeProgram, SigtermEndsTheProgramAsFileExitDoes) {
    EXPECT_EXIT(runToTheEnd(root / "data", terminateWhenShown), ::testing::ExitedWithCode(0), "");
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
