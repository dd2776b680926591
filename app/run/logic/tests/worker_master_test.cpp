// The master side of the worker processes, with small shell scripts as
// workers: starting, messages both ways, knowing who is alive, ending only
// its own children, and the record that lets a later start end the leftovers
// of a crashed one.
#include "app/run/logic/worker_master.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <variant>

#include "common/services/worker_processes.h"
#include "common/testing/process_state.h"
#include "common/testing/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zb::protocol::Abort;
using zb::protocol::Millions;
using zb::protocol::SoFar;

// ---- Shares ----

TEST(WorkerShares, WorkersForEachThreadsSetting) {
    const std::pair<int, int> cases[] = {{0, 3}, {1, 1}, {2, 2}, {3, 2}, {4, 3},   {5, 4},
                                         {6, 4}, {7, 5}, {8, 6}, {9, 7}, {12, 10}, {-3, 3}};
    for (const auto& [setting, workers] : cases)
        EXPECT_EQ(zb::workerCountForThreads(setting), workers) << setting;
}

TEST(WorkerShares, SharesAddUpToTheRun) {
    struct Case {
        double millions;
        int threads;
        int workers;
        const char* firstLine;
        const char* otherLine;  // worker 2's, when there is one
    };
    const Case cases[] = {
        {10, 4, 3, "1,4", "2,3"},
        {100, 8, 6, "1,15", "2,17"},
        {5, 5, 1, "1,5", ""},  // share 1, so 2 workers; share 2 (2.5 to even), so 1
        {2, 2, 1, "1,2", ""},
        {18, 9, 6, "1,3", "2,3"},  // worker 1 left with nothing at 7 workers
        {2.5, 4, 1, "1,2.5", ""},
        // 28 workers of 4 would leave worker 1 with -10: it takes 3 at 25.
        {98, 30, 25, "1,2", "2,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.millions) + " millions, threads " + std::to_string(c.threads));
        const auto split = zb::splitShares(c.millions, zb::workerCountForThreads(c.threads));
        ASSERT_TRUE(std::holds_alternative<zb::WorkerShares>(split)) << std::get<std::string>(split);
        const auto& s = std::get<zb::WorkerShares>(split);
        EXPECT_EQ(s.workers, c.workers);
        EXPECT_EQ(zb::workerCommandLine(1, s), c.firstLine);
        if (s.workers > 1) {
            EXPECT_EQ(zb::workerCommandLine(2, s), c.otherLine);
        }
        EXPECT_DOUBLE_EQ(s.firstShare + (s.workers - 1) * s.share, c.millions);
        EXPECT_GT(s.firstShare, 0);
    }
}

TEST(WorkerShares, ARunOfLessThanAChunkIsRefused) {
    for (double millions : {0.0, 0.4, 0.5}) {
        const auto split = zb::splitShares(millions, 3);
        EXPECT_TRUE(std::holds_alternative<std::string>(split)) << millions;
    }
    EXPECT_TRUE(std::holds_alternative<zb::WorkerShares>(zb::splitShares(0.6, 3)));
}

// Only damaged results give such rounds (an Extend of an archived run whose
// rounds are not a number or huge): they are refused, never converted.
TEST(WorkerShares, RoundsNoShareCanCountAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double millions : {nan, inf, -inf, 1e30, -1e30, 7e9, -7e9}) {
        const auto split = zb::splitShares(millions, 3);
        ASSERT_TRUE(std::holds_alternative<std::string>(split)) << millions;
        EXPECT_NE(std::get<std::string>(split).find("No worker was started."), std::string::npos);
    }
    // A share is refused only past what a worker takes, and the message
    // names that limit.
    const auto tooMany = zb::splitShares(7e9, 3);
    EXPECT_NE(std::get<std::string>(tooMany).find("2147483647 millions"), std::string::npos);
    for (double millions : {1e9, 6e9, 32768.0 * 3, 200000.0})
        EXPECT_TRUE(std::holds_alternative<zb::WorkerShares>(zb::splitShares(millions, 3))) << millions;
}

// ---- Workers ----

class Workers : public ::testing::Test {
protected:
    // A worker that writes every line it reads into "<its command
    // line>.log", ends with status 0 on "abort" and with 7 when its input
    // ends.
    fs::path script(const std::string& name, const std::string& body) {
        const fs::path file = folder / name;
        std::ofstream(file) << "#!/bin/sh\n" << body;
        fs::permissions(file, fs::perms::owner_all);
        return file;
    }
    fs::path listeningWorker() {
        return script("worker.sh",
                      "while read line; do\n"
                      "  echo \"$line\" >> \"$ZB_DATA_DIR/$1.log\"\n"
                      "  [ \"$line\" = abort ] && exit 0\n"
                      "done\n"
                      "exit 7\n");
    }
    fs::path record() const { return folder / zb::kWorkerRecordFileName; }

    std::string logOf(const std::string& commandLine) { return folder.read(commandLine + ".log"); }

    // Waits until `done` holds or two seconds pass.
    template <class F>
    bool eventually(F done) {
        for (int i = 0; i < 200; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(10ms);
        }
        return done();
    }

    zb::testing::TempFolder folder;
};

TEST_F(Workers, StartSendAndEnd) {
    zb::WorkerMaster master(listeningWorker(), folder.path(), record());
    ASSERT_EQ(master.start(1, "1,4"), "");
    ASSERT_EQ(master.start(2, "2,3"), "");
    EXPECT_NE(master.start(2, "2,3"), "");  // running already
    EXPECT_EQ(master.aliveWorkers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(zb::readWorkerRecord(record()).size(), 2u);

    EXPECT_TRUE(master.send(1, Millions{35}));
    EXPECT_EQ(master.sendAll(Millions{4}), 2);
    EXPECT_TRUE(master.send(2, Abort{}));
    ASSERT_TRUE(eventually([&] { return !master.isAlive(2); }));
    EXPECT_EQ(master.exitStatus(2), 0);
    EXPECT_EQ(logOf("2,3"), "millions 4\nabort\n");
    EXPECT_FALSE(master.send(2, Millions{1}));
    EXPECT_EQ(master.aliveWorkers(), (std::vector<int>{1}));
    // A worker that ended leaves the record.
    EXPECT_EQ(zb::readWorkerRecord(record()).size(), 1u);

    master.KillWorkerProcesses();
    EXPECT_TRUE(master.aliveWorkers().empty());
    EXPECT_EQ(master.exitStatus(1), 128 + SIGKILL);
    EXPECT_EQ(logOf("1,4"), "millions 35\nmillions 4\n");
    EXPECT_FALSE(fs::exists(record()));
}

// A worker the master has seen end, however it ended, holds nothing once
// the master forgets the ended ones (as a run does before its first
// worker): no status, no error output, no line it sent. A worker alive
// stays as it was.
TEST_F(Workers, AnEndedWorkerIsForgottenAndAnAliveOneKept) {
    zb::WorkerMaster master(script("said.sh", "echo 'sofar 3'; echo 'dying' >&2; sleep 30\n"), folder.path(),
                            record());
    ASSERT_EQ(master.start(1, "1,4"), "");
    ASSERT_EQ(master.start(2, "2,4"), "");
    ASSERT_TRUE(eventually([&] { return master.isAlive(1) && master.errorOutput(1) == "dying\n"; }));
    ::kill(*master.processId(1), SIGKILL);
    ASSERT_TRUE(eventually([&] { return !master.isAlive(1); }));
    ASSERT_EQ(master.exitStatus(1), 128 + SIGKILL);
    ASSERT_EQ(master.errorOutput(1), "dying\n");
    master.forgetEnded();
    EXPECT_EQ(master.exitStatus(1), std::nullopt);
    EXPECT_EQ(master.errorOutput(1), "");
    EXPECT_FALSE(master.abortSent(1));
    for (const auto& [number, message] : master.receive())
        EXPECT_NE(number, 1) << "a line of the forgotten worker";
    EXPECT_EQ(master.aliveWorkers(), std::vector<int>{2});
    ASSERT_EQ(master.start(1, "1,4"), "") << "its number is free";
    master.KillWorkerProcesses();
}

TEST_F(Workers, TheProgramsRegistryKnowsTheWorkersAndCanEndThem) {
    // The program's abort prompt ends the workers through its registry.
    zb::WorkerProcesses registry;
    zb::WorkerMaster master(listeningWorker(), folder.path(), record(), &registry);
    ASSERT_EQ(master.start(1, "1,4"), "");
    ASSERT_EQ(master.start(2, "2,4"), "");
    EXPECT_EQ(registry.RegisteredWorkerCount(), 2u);
    ASSERT_TRUE(master.send(2, Abort{}));
    ASSERT_TRUE(eventually([&] { return !master.isAlive(2); }));
    EXPECT_EQ(registry.RegisteredWorkerCount(), 1u);
    registry.KillWorkerProcesses();
    ASSERT_TRUE(eventually([&] { return !master.isAlive(1); }));
    EXPECT_EQ(master.exitStatus(1), 128 + SIGKILL);
    EXPECT_FALSE(fs::exists(record()));
}

TEST_F(Workers, LinesFromTheWorkers) {
    // Lines that are not messages are dropped; the lines of a worker that
    // has ended are still delivered.
    zb::WorkerMaster master(script("talker.sh", "echo 'sofar 111'; echo 'junk'; echo 'sofar 5'\n"),
                            folder.path(), record());
    ASSERT_EQ(master.start(1, "1,1"), "");
    std::vector<std::pair<int, zb::protocol::Message>> got;
    ASSERT_TRUE(eventually([&] {
        for (auto& m : master.receive())
            got.push_back(m);
        return got.size() >= 2;
    }));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, 1);
    EXPECT_EQ(std::get<SoFar>(got[0].second).value, 111);
    EXPECT_EQ(std::get<SoFar>(got[1].second).value, 5);
}

TEST_F(Workers, ClosingTheMasterStopsItsWorkers) {
    fs::path program = listeningWorker();
    {
        zb::WorkerMaster master(program, folder.path(), record());
        ASSERT_EQ(master.start(1, "1,2"), "");
        ASSERT_EQ(master.start(2, "2,2"), "");
    }
    // Their input ended: each left its loop (status 7), and the record is
    // empty.
    EXPECT_FALSE(fs::exists(record()));
}

TEST_F(Workers, AProgramThatCannotStartIsReported) {
    zb::WorkerMaster master(folder / "no-such-program", folder.path(), record());
    const std::string why = master.start(1, "1,5");
    EXPECT_NE(why, "");
    EXPECT_NE(why.find("no-such-program"), std::string::npos) << why;
    EXPECT_TRUE(master.aliveWorkers().empty());
    EXPECT_FALSE(fs::exists(record()));
}

TEST_F(Workers, TheWorkersSeeTheMastersDataFolder) {
    zb::WorkerMaster master(script("where.sh", "echo \"$ZB_DATA_DIR\" > \"$ZB_DATA_DIR/where.txt\"\n"),
                            folder.path(), record());
    ASSERT_EQ(master.start(1, "1,1"), "");
    ASSERT_TRUE(master.waitForAll(5s));
    EXPECT_EQ(master.exitStatus(1), 0);
    EXPECT_EQ(folder.read("where.txt"), folder.path().string() + "\n");
}

// ---- The record and the clean-up after a crash ----

pid_t spawnSleeper() {
    pid_t pid = 0;
    char program[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {program, seconds, nullptr};
    if (::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
    return pid;
}

// A shell that stays (it has a command after its sleep), started without a
// worker's token.
pid_t spawnShell() {
    pid_t pid = 0;
    char program[] = "/bin/sh";
    char option[] = "-c";
    char command[] = "sleep 30; :";
    char* argv[] = {program, option, command, nullptr};
    if (::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
    return pid;
}

// ---- Temporary files of workers ended while saving ----

TEST(WorkerTempFiles, OnlyNamesOfTheirFormGo) {
    zb::testing::TempFolder folder;
    const struct {
        const char* name;
        bool goes;
    } cases[] = {
        {".xxx1.SZZ.tmp4242_0", true},
        {".xxx12.SZZ.tmp7_123", true},
        {".xxx3.SZZ.tmp1234567_1", false},  // a worker still running (see below)
        {"xxx1.SZZ", false},
        {".xxx1.SZZ", false},
        {".xxx.SZZ.tmp4242_0", false},
        {".xxxA.SZZ.tmp4242_0", false},
        {".xxx1.SZZ.tmp4242", false},
        {".xxx1.SZZ.tmp4242_", false},
        {".xxx1.SZZ.tmp_0", false},
        {".xxx1.SZZ.tmp4242_0x", false},
        {".xxx1.szz.tmp4242_0", false},
        {".Game.zba.tmp4242_0", false},
        {".ARC.LOG.tmp4242_0", false},
        {".xxx1.SZZ.tmp99999999999_0", false},
    };
    for (const auto& c : cases)
        folder.write(c.name, "x");
    // A folder of that form is not a file of a worker.
    fs::create_directories(folder / ".xxx2.SZZ.tmp4242_9");
    EXPECT_EQ(zb::removeWorkerTempFiles(folder.path(), {1234567}), 2);
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(folder / c.name), !c.goes) << c.name;
    EXPECT_TRUE(fs::exists(folder / ".xxx2.SZZ.tmp4242_9"));
    // Nothing to do in a folder that is not there.
    EXPECT_EQ(zb::removeWorkerTempFiles(folder / "absent"), 0);
}

TEST(ProcessIdentity, StartTimeIsTheProcesssOwn) {
    // It does not move as the process grows, and a later process started
    // no earlier.
    const auto before = zb::processStartTime(::getpid());
    ASSERT_TRUE(before.has_value());
    std::vector<char> grow(64 << 20, 1);
    EXPECT_EQ(zb::processStartTime(::getpid()), before);
    const pid_t later = spawnSleeper();
    ASSERT_GT(later, 0);
    EXPECT_GE(zb::processStartTime(later).value(), *before);
    ::kill(later, SIGKILL);
    ::waitpid(later, nullptr, 0);
    EXPECT_FALSE(zb::processStartTime(later).has_value());
    EXPECT_EQ(grow[12345], 1);
}

TEST_F(Workers, TheCleanUpEndsTheLeftoversOfACrashedMaster) {
    // A master in a process of its own starts a worker that ignores the end
    // of its input, then dies without a word.
    const fs::path stubborn = script("stubborn.sh", "while :; do sleep 1; done\n");
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t crashed = ::fork();
    ASSERT_GE(crashed, 0);
    if (crashed == 0) {
        ::close(report[0]);
        auto* master = new zb::WorkerMaster(stubborn, folder.path(), record());
        master->start(1, "1,5");
        const pid_t worker = master->processId(1).value_or(-1);
        (void)!::write(report[1], &worker, sizeof worker);
        ::_exit(0);  // no destructor runs: the worker is left behind
    }
    ::close(report[1]);
    pid_t worker = -1;
    ASSERT_EQ(::read(report[0], &worker, sizeof worker), static_cast<ssize_t>(sizeof worker));
    ::close(report[0]);
    ::waitpid(crashed, nullptr, 0);
    ASSERT_GT(worker, 0);
    ASSERT_FALSE(zb::testing::processEnded(worker));

    // The worker program as the system names it (the shell that runs the
    // script).
    const fs::path program = fs::read_symlink("/proc/" + std::to_string(worker) + "/exe");
    auto entries = zb::readWorkerRecord(record());
    ASSERT_EQ(entries.size(), 1u);
    const std::string token = entries[0].token;
    EXPECT_EQ(token.size(), 32u);

    // Bystanders written into the record by hand, each with its true start
    // time: none of them is ended.
    const pid_t sleeper = spawnSleeper();
    const pid_t shell = spawnShell();
    ASSERT_GT(sleeper, 0);
    ASSERT_GT(shell, 0);
    struct Line {
        const char* name;
        pid_t pid;
        std::string token;
        fs::path program;
    };
    const Line forged[] = {
        {"another program under its own name", sleeper, token, "/usr/bin/sleep"},
        {"another program under the worker's name", sleeper, token, program},
        {"the worker's program without the token", shell, token, program},
        {"the worker's program and no token at all", shell, "", program},
    };
    {
        std::ofstream out(record());
        out << entries[0].pid << " " << entries[0].startTime << " " << token << " " << program.string()
            << "\n";
        for (const Line& l : forged)
            out << l.pid << " " << zb::processStartTime(l.pid).value() << " " << l.token << " "
                << l.program.string() << "\n";
        out << "garbage line\n12 x y /bin/sh\n";
    }

    EXPECT_EQ(zb::endLeftoverWorkers(record(), program), 1);
    EXPECT_TRUE(eventually([&] { return zb::testing::processEnded(worker); }));
    for (const Line& l : forged)
        EXPECT_FALSE(zb::testing::processEnded(l.pid)) << l.name;
    EXPECT_FALSE(fs::exists(record()));
    for (pid_t pid : {sleeper, shell}) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

TEST_F(Workers, AnEndedWorkerWhoseIdWasTakenIsLeftAlone) {
    // The recorded process ended; its id now names another process (here
    // simulated by the bystander's id with a start time that is not its
    // own).
    const pid_t bystander = spawnSleeper();
    ASSERT_GT(bystander, 0);
    const auto program = fs::read_symlink("/proc/" + std::to_string(bystander) + "/exe");
    {
        std::ofstream out(record());
        out << bystander << " " << zb::processStartTime(bystander).value() + 1 << " " << std::string(32, 'a')
            << " " << program.string() << "\n";
    }
    EXPECT_EQ(zb::endLeftoverWorkers(record(), program), 0);
    EXPECT_FALSE(zb::testing::processEnded(bystander));
    ::kill(bystander, SIGKILL);
    ::waitpid(bystander, nullptr, 0);
    // No record at all is nothing to do.
    EXPECT_EQ(zb::endLeftoverWorkers(folder / "absent.lst", program), 0);
}

}  // namespace
