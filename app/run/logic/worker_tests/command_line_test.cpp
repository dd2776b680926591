// Tests of app/run/logic: WorkerCommandLine.
#include "worker/command_line.h"

#include "app/run/logic/run_progress.h"
#include "app/run/logic/worker_master.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LineCase {
    const char* text;
    int worker;
    int target;
    const char* settings;
};

const LineCase kLines[] = {
    {"3,25", 3, 25, "zuvuzira.dat"},   {"-2,7", 2, 7, "zuvuziraQm.dat"},
    {"4", 4, 0, "zuvuzira.dat"},       {"0,5", 0, 5, "zuvuziraQm.dat"},
    {"1,32,5", 1, 32, "zuvuzira.dat"},  // a share written with a decimal comma
    {"2.5,1", 2, 1, "zuvuzira.dat"},    // halves to even
    {"3.5,1", 4, 1, "zuvuzira.dat"},   {"1,2.5", 1, 2, "zuvuzira.dat"},  // worker 1's share of 2.5 millions
    {"1,3.5", 1, 4, "zuvuzira.dat"},   {" 7 , 12 ", 7, 12, "zuvuzira.dat"},
    {"+6,+2", 6, 2, "zuvuzira.dat"},   {"-3", 3, 0, "zuvuziraQm.dat"},
    {"5,-1", 5, -1, "zuvuzira.dat"},   {"32767,32767", 32767, 32767, "zuvuzira.dat"},
    // Shares past 16 bits: the largest runs the set-up page takes.
    {"1,32768", 1, 32768, "zuvuzira.dat"},  {"2,200000", 2, 200000, "zuvuzira.dat"},
    {"3,2147483647", 3, 2147483647, "zuvuzira.dat"},
};

TEST(WorkerCommandLine, AcceptedForms) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.text);
        const auto parsed = zb::parseWorkerCommandLine(c.text);
        ASSERT_TRUE(std::holds_alternative<zb::WorkerCommandLine>(parsed)) << std::get<std::string>(parsed);
        const auto& line = std::get<zb::WorkerCommandLine>(parsed);
        EXPECT_EQ(line.workerNumber, c.worker);
        EXPECT_EQ(line.millionsTarget, c.target);
        EXPECT_EQ(zb::workerSettingsFileName(line), c.settings);
    }
}

TEST(WorkerCommandLine, RefusedForms) {
    for (const char* text : {"", " ", "abc", "3,x", "x,3", ",5", "3,", "40000,1", "1,2147483648", "1e3,1",
                             "0x10,1", "nan,1", "inf", "1,2;rm -rf"}) {
        const auto parsed = zb::parseWorkerCommandLine(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << "\"" << text << "\" was taken";
        EXPECT_FALSE(std::get<std::string>(parsed).empty());
    }
}

// The master's split of a run and the worker's reading of its command line
// agree on every share up to the largest run the set-up page takes (200,000
// millions): each worker reads the target the master tells it on every tick.
TEST(WorkerCommandLine, ReadsEveryShareTheMasterGives) {
    for (double millions : {32768.0, 3 * 32768.0, 98'305.0, 200'000.0}) {
        for (int workers = 1; workers <= 8; ++workers) {
            const auto split = zb::splitShares(millions, workers);
            ASSERT_TRUE(std::holds_alternative<zb::WorkerShares>(split)) << millions << " on " << workers;
            const auto& shares = std::get<zb::WorkerShares>(split);
            const auto targets = zb::run::workerTargets(shares);
            for (int i = 1; i <= shares.workers; ++i) {
                const auto parsed = zb::parseWorkerCommandLine(zb::workerCommandLine(i, shares));
                ASSERT_TRUE(std::holds_alternative<zb::WorkerCommandLine>(parsed)) << std::get<std::string>(parsed);
                EXPECT_EQ(std::get<zb::WorkerCommandLine>(parsed).millionsTarget,
                          targets[static_cast<std::size_t>(i - 1)]);
            }
        }
    }
}

}  // namespace
