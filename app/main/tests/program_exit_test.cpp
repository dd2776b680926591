// The whole program, from its start to its end, as zbdataa runs it: each case
// runs it in a child process of its own and looks at how that process ends
// (an ordinary exit, status and output), so that a crash on the way out shows
// as a failure and not as the end of the test program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/main/program.h"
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
};

TEST_F(WholeProgram, FileExitEndsTheProgramWithStatusZero) {
    EXPECT_EXIT(runToTheEnd(root / "data", pressExitWhenShown), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(root / "data" / "zuvuzira.dat")) << "the program ran its start-up";
}

// A data folder the program cannot use (here a file stands where the
// folder should be) is told in a window, and the program ends with status 1.
TEST_F(WholeProgram, AnUnusableDataFolderIsToldInAWindow) {
    zb::writeFileAtomic(root / "data", zb::Bytes(10, 'x'));
    EXPECT_EXIT(runToTheEnd(root / "data", tellAndCloseTheFirstModalWindow), ::testing::ExitedWithCode(1),
                "window: The program cannot start: the folder for the user's files, .*data, cannot be used");
}

}  // namespace
