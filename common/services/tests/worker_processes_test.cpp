// Tests of worker_processes.h: the worker processes this program started, and their clean-up.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/services/worker_processes.h"

extern char** environ;

namespace {

pid_t spawn(const char* program, const char* arg) {
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(arg), nullptr};
    if (::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
    return pid;
}

// Waits until the child has ended, without collecting it.
void awaitEnd(pid_t pid) {
    for (int i = 0; i < 500; ++i) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "child " << pid << " did not end";
}

class Workers : public ::testing::Test {
protected:
    void TearDown() override { workers.KillWorkerProcesses(); }
    zb::WorkerProcesses workers;
};

TEST_F(Workers, OnlyRegisteredWorkersAreEnded) {
    pid_t worker = spawn("sleep", "30");
    pid_t bystander = spawn("sleep", "30");
    ASSERT_GT(worker, 0);
    ASSERT_GT(bystander, 0);
    workers.RegisterWorkerProcess(worker);
    workers.RegisterWorkerProcess(worker);
    EXPECT_EQ(workers.RegisteredWorkerCount(), 1u);

    workers.KillWorkerProcesses();
    EXPECT_EQ(workers.RegisteredWorkerCount(), 0u);

    int status = 0;
    ASSERT_EQ(::waitpid(worker, &status, 0), worker);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(::waitpid(bystander, &status, WNOHANG), 0) << "a process the registry does not hold keeps running";
    ::kill(bystander, SIGKILL);
    ::waitpid(bystander, &status, 0);
}

TEST_F(Workers, EndedWorkerIsNotSignalledAndItsStatusIsKept) {
    pid_t worker = spawn("true", nullptr);
    ASSERT_GT(worker, 0);
    workers.RegisterWorkerProcess(worker);
    awaitEnd(worker);
    workers.KillWorkerProcesses();
    int status = 0;
    ASSERT_EQ(::waitpid(worker, &status, 0), worker) << "the starter still collects its worker";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Workers, CollectedWorkerIsDroppedQuietly) {
    pid_t worker = spawn("true", nullptr);
    ASSERT_GT(worker, 0);
    workers.RegisterWorkerProcess(worker);
    int status = 0;
    ASSERT_EQ(::waitpid(worker, &status, 0), worker);
    workers.KillWorkerProcesses();  // the id may belong to someone else by now
    EXPECT_EQ(workers.RegisteredWorkerCount(), 0u);
}

TEST_F(Workers, UnregisteredWorkerIsLeftAlone) {
    pid_t worker = spawn("sleep", "30");
    ASSERT_GT(worker, 0);
    workers.RegisterWorkerProcess(worker);
    workers.UnregisterWorkerProcess(worker);
    workers.RegisterWorkerProcess(-1);
    workers.RegisterWorkerProcess(0);
    EXPECT_EQ(workers.RegisteredWorkerCount(), 0u);
    workers.KillWorkerProcesses();
    int status = 0;
    EXPECT_EQ(::waitpid(worker, &status, WNOHANG), 0);
    ::kill(worker, SIGKILL);
    ::waitpid(worker, &status, 0);
}

}  // namespace
