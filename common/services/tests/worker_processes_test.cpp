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
    void TearDown() override { zb::KillWorkerProcesses(); }
};

TEST_F(Workers, OnlyRegisteredWorkersAreEnded) {
    pid_t worker = spawn("sleep", "30");
    pid_t bystander = spawn("sleep", "30");
    ASSERT_GT(worker, 0);
    ASSERT_GT(bystander, 0);
    zb::RegisterWorkerProcess(worker);
    zb::RegisterWorkerProcess(worker);
    EXPECT_EQ(zb::RegisteredWorkerCount(), 1u);

    zb::KillWorkerProcesses();
    EXPECT_EQ(zb::RegisteredWorkerCount(), 0u);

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
    zb::RegisterWorkerProcess(worker);
    awaitEnd(worker);
    zb::KillWorkerProcesses();
    int status = 0;
    ASSERT_EQ(::waitpid(worker, &status, 0), worker) << "the starter still collects its worker";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Workers, CollectedWorkerIsDroppedQuietly) {
    pid_t worker = spawn("true", nullptr);
    ASSERT_GT(worker, 0);
    zb::RegisterWorkerProcess(worker);
    int status = 0;
    ASSERT_EQ(::waitpid(worker, &status, 0), worker);
    zb::KillWorkerProcesses();  // the id may belong to someone else by now
    EXPECT_EQ(zb::RegisteredWorkerCount(), 0u);
}

TEST_F(Workers, UnregisteredWorkerIsLeftAlone) {
    pid_t worker = spawn("sleep", "30");
    ASSERT_GT(worker, 0);
    zb::RegisterWorkerProcess(worker);
    zb::UnregisterWorkerProcess(worker);
    zb::RegisterWorkerProcess(-1);
    zb::RegisterWorkerProcess(0);
    EXPECT_EQ(zb::RegisteredWorkerCount(), 0u);
    zb::KillWorkerProcesses();
    int status = 0;
    EXPECT_EQ(::waitpid(worker, &status, WNOHANG), 0);
    ::kill(worker, SIGKILL);
    ::waitpid(worker, &status, 0);
}

}  // namespace
