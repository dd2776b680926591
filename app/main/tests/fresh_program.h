// Test support for walks through the whole program: the real program, as
// zbdataa starts it, on a data folder of its own that the shipped files fill
// at its first start. The folder goes with the object (after the program).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/main/program.h"
#include "common/services/data_folder.h"

namespace zb::test {

class FreshProgram {
public:
    // `prefix` names the folder under the system's temporary folder (the
    // process id is added, so that test programs run side by side never
    // share one).
    explicit FreshProgram(const std::string& prefix)
        : root_(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        ProgramOptions options;
        options.programFolder = runningProgramFolder();  // holds the shipped "data" folder
        options.dataFolder = root_ / "data";
        program_ = std::make_unique<Program>(options);
    }
    ~FreshProgram() {
        program_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    FreshProgram(const FreshProgram&) = delete;
    FreshProgram& operator=(const FreshProgram&) = delete;

    // Takes the program's lock and starts it up to its main window.
    ::testing::AssertionResult start() {
        std::string problem;
        if (program_->takeInstanceLock(problem) != Program::Instance::First)
            return ::testing::AssertionFailure() << "another instance holds the lock: " << problem;
        if (program_->start() != Program::Start::Shown)
            return ::testing::AssertionFailure() << "the program did not show its main window";
        return ::testing::AssertionSuccess();
    }

    Program& program() { return *program_; }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<Program> program_;
};

}  // namespace zb::test
