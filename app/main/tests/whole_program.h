// Test support for cases that run the whole program, as zbdataa runs it, in
// a child process of their own (a death test's child): how that process ends
// (an ordinary exit with its status, a signal) is what the case looks at, so
// that a crash on the way out shows as a failure and not as the end of the
// test program. The test program itself makes no application object: each
// child makes its own, as zbdataa does. Each case starts with an empty
// folder of its own; a second child started on the same data folder is the
// program's next start.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/main/program.h"
#include "common/services/data_folder.h"

namespace zb::test {

class WholeProgram : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");  // the child shares the fixture's folder
        root = std::filesystem::temp_directory_path() /
               ("zb_program_exit_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    ProgramOptions options(const std::filesystem::path& dataFolder) {
        ProgramOptions o;
        o.arguments = arguments;
        o.programFolder = runningProgramFolder();  // holds the shipped "data" folder
        o.dataFolder = dataFolder;
        o.endLeftoverWorkers = endLeftoverWorkers;
        return o;
    }
    // Runs the program in this (child) process and ends the process with
    // its exit status, as zbdataa's main does.
    [[noreturn]] void runToTheEnd(const std::filesystem::path& dataFolder,
                                  void (*whenTheApplicationExists)()) {
        qAddPreRoutine(whenTheApplicationExists);
        static int argc = 1;
        static char name[] = "zbdataa";
        static char* argv[] = {name, nullptr};
        const int status = runProgram(argc, argv, options(dataFolder));
        std::fflush(stderr);
        ::_exit(status);
    }
    std::filesystem::path root;
    std::vector<std::string> arguments;  // the command line after the program's name
    // What a start does first with the workers an earlier run of the
    // program left behind (nothing when not given).
    std::function<void(const std::filesystem::path& dataFolder)> endLeftoverWorkers;
};

// The whole of a file, or nothing where it cannot be read.
inline std::string wholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The processes still running that were started for the data folder
// `folder` (the worker programs are told their data folder in their
// environment), each as its id and its name, once the last has had ten
// seconds to go (a stopped worker ends a moment after the program).
inline std::vector<std::string> processesLeftOf(const std::filesystem::path& folder) {
    const auto look = [&folder] {
        std::vector<std::string> found;
        const std::string wanted = "ZB_DATA_DIR=" + folder.string();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
            const std::string pid = entry.path().filename().string();
            if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
            const std::string environment = wholeFile(entry.path() / "environ");
            for (std::size_t at = 0; at < environment.size();) {
                const std::size_t end = std::min(environment.find('\0', at), environment.size());
                if (environment.compare(at, end - at, wanted) == 0) {
                    found.push_back(pid + " " + wholeFile(entry.path() / "comm"));
                    break;
                }
                at = end + 1;
            }
        }
        return found;
    };
    std::vector<std::string> left = look();
    for (int wait = 0; wait < 100 && !left.empty(); ++wait) {
        ::usleep(100'000);
        left = look();
    }
    return left;
}

}  // namespace zb::test
