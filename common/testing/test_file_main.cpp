// The main of the window-test programs: the test files of a folder whose tests
// start a Qt application are one program, and each file runs in a process of
// its own, as CTest starts it:
//
//   <program> --test_file=<x>_test [gtest options]
//
// runs only the cases defined in <x>_test.cpp (within --gtest_filter, when one
// is given too), so that each file keeps the application object, the
// environment and the program state it had as a program of its own. Without
// --test_file every case of the program runs, as with the framework's own main.
// A name that defines no case, or a case defined outside a "_test.cpp" file
// (which no CTest test would run), fails the program before any case runs.
//
// Qt's font handling keeps fontconfig's caches until the process ends; the
// leak checker of the sanitizer build is told to pass over them here, once
// for every program that starts a Qt application.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

namespace {

constexpr std::string_view kTestFileOption = "--test_file=";
constexpr std::string_view kTestFileEnding = "_test.cpp";

// Whether `name` matches the framework's wildcard `pattern` ('*' any run of
// characters, '?' any one).
bool matchesWildcard(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        for (size_t skipped = 0; skipped <= name.size(); ++skipped)
            if (matchesWildcard(pattern.substr(1), name.substr(skipped))) return true;
        return false;
    }
    if (name.empty()) return false;
    if (pattern.front() != '?' && pattern.front() != name.front()) return false;
    return matchesWildcard(pattern.substr(1), name.substr(1));
}

bool matchesAny(std::string_view patterns, std::string_view name) {
    while (true) {
        const size_t colon = patterns.find(':');
        if (matchesWildcard(patterns.substr(0, colon), name)) return true;
        if (colon == std::string_view::npos) return false;
        patterns.remove_prefix(colon + 1);
    }
}

// Whether the framework's filter ("positive patterns[-negative patterns]")
// lets the case `name` ("Suite.Name") run.
bool filterLetsRun(std::string_view filter, std::string_view name) {
    const size_t dash = filter.find('-');
    std::string_view positive = filter.substr(0, dash);
    if (positive.empty()) positive = "*";
    if (!matchesAny(positive, name)) return false;
    return dash == std::string_view::npos || !matchesAny(filter.substr(dash + 1), name);
}

// "<x>_test" of ".../<x>_test.cpp".
std::string_view fileStem(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const size_t dot = path.rfind('.');
    return path.substr(0, dot);
}

bool endsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// Takes "--test_file=<x>_test" out of the arguments; empty when not given.
std::string takeTestFile(int& argc, char** argv) {
    std::string file;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.substr(0, kTestFileOption.size()) == kTestFileOption)
            file = std::string(argument.substr(kTestFileOption.size()));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return file;
}

// The filter that runs the cases of `file` the current filter lets run, or
// an empty text (with the reason printed) when the program cannot run them.
std::string filterForFile(const std::string& file) {
    const std::string current = GTEST_FLAG_GET(filter);
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    bool fileHasCases = false;
    std::vector<std::string> chosen;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        std::vector<std::string> chosenOfSuite;
        bool wholeSuite = true;
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            if (!endsWith(info.file(), kTestFileEnding)) {
                std::fprintf(stderr, "%s.%s is defined in %s, which is no test file: no test would run it\n",
                             info.test_suite_name(), info.name(), info.file());
                return {};
            }
            const std::string name = std::string(info.test_suite_name()) + "." + info.name();
            const bool ofFile = fileStem(info.file()) == file;
            fileHasCases = fileHasCases || ofFile;
            if (ofFile && filterLetsRun(current, name))
                chosenOfSuite.push_back(name);
            else
                wholeSuite = false;
        }
        if (wholeSuite && !chosenOfSuite.empty())
            chosen.push_back(std::string(suite.name()) + ".*");
        else
            chosen.insert(chosen.end(), chosenOfSuite.begin(), chosenOfSuite.end());
    }
    if (!fileHasCases) {
        std::fprintf(stderr, "no test case of this program is defined in %s.cpp\n", file.c_str());
        return {};
    }
    if (chosen.empty()) return "-*";  // the filter given leaves none of the file's cases
    std::string filter;
    for (const std::string& pattern : chosen)
        filter += (filter.empty() ? "" : ":") + pattern;
    return filter;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::string file = takeTestFile(argc, argv);
    if (!file.empty()) {
        const std::string filter = filterForFile(file);
        if (filter.empty()) return 1;
        GTEST_FLAG_SET(filter, filter);
    }
    return RUN_ALL_TESTS();
}
