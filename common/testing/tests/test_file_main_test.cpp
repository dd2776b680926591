// The window-test main: a program of two test files runs, with
// "--test_file=<x>_test", only the cases defined in <x>_test.cpp, within the
// filter given too; without it every case; and a name that defines no case
// fails. The program lists its own cases in a child process of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

// This program run with `arguments`, its output and error output together.
ProgramRun runThisProgram(const std::string& arguments) {
    const std::string command =
        std::filesystem::read_symlink("/proc/self/exe").string() + " " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(SharedSuite, CaseOfThisFile) {}

TEST(TestFileMain, ListsOnlyTheCasesOfTheFileItIsGiven) {
    const struct {
        const char* arguments;
        std::vector<std::string> listed;
        std::vector<std::string> notListed;
    } cases[] = {
        {"--test_file=test_file_main_test",
         {"TestFileMain.", "CaseOfThisFile"},
         {"OtherFile.", "CaseOfTheOtherFile"}},
        {"--test_file=other_file_test",
         {"OtherFile.", "CaseOfTheOtherFile"},
         {"TestFileMain.", "CaseOfThisFile"}},
        {"--test_file=other_file_test --gtest_filter=SharedSuite.*",
         {"CaseOfTheOtherFile"},
         {"OtherFile.", "CaseOfThisFile", "TestFileMain."}},
        {"--test_file=other_file_test --gtest_filter=-SharedSuite.*",
         {"OtherFile."},
         {"CaseOfTheOtherFile", "CaseOfThisFile", "TestFileMain."}},
        {"--test_file=other_file_test --gtest_filter=NoSuchSuite.*",
         {},
         {"OtherFile.", "CaseOfTheOtherFile", "CaseOfThisFile", "TestFileMain."}},
        {"", {"OtherFile.", "CaseOfTheOtherFile", "CaseOfThisFile", "TestFileMain."}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = runThisProgram(std::string(c.arguments) + " --gtest_list_tests");
        EXPECT_EQ(run.status, 0) << run.output;
        for (const std::string& name : c.listed)
            EXPECT_NE(run.output.find(name), std::string::npos) << run.output;
        for (const std::string& name : c.notListed)
            EXPECT_EQ(run.output.find(name), std::string::npos) << run.output;
    }
}

TEST(TestFileMain, ANameThatDefinesNoCaseFailsBeforeAnyCaseRuns) {
    const ProgramRun run = runThisProgram("--test_file=no_such_test");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("no test case of this program is defined in no_such_test.cpp"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("[ RUN"), std::string::npos) << run.output;
}

}  // namespace
