#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/services/qt/message_window.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/worker_processes.h"

extern char** environ;

namespace {

pid_t sleeper() {
    pid_t pid = 0;
    char program[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {program, seconds, nullptr};
    if (::posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ) != 0) return -1;
    return pid;
}

// Answers the abort window the way `choose` does, once it is open.
bool answer(zb::WorkerProcesses& workers, bool quillam, const std::function<void(zb::Message2&)>& choose) {
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<zb::Message2*>(QApplication::activeModalWidget());
        if (window) choose(*window);
    });
    return zb::AskAbortCurrentSim(nullptr, workers, quillam);
}

TEST(Message2, AbortEndsTheWorkersBeforeTheAnswerIsRead) {
    zb::test::testApplication();
    zb::WorkerProcesses workers;
    const pid_t worker = sleeper();
    ASSERT_GT(worker, 0);
    workers.RegisterWorkerProcess(worker);
    EXPECT_TRUE(answer(workers, false, [](zb::Message2& w) { w.cmdexit->click(); }));
    int status = 0;
    ASSERT_EQ(::waitpid(worker, &status, 0), worker);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(workers.RegisteredWorkerCount(), 0u);
}

TEST(Message2, ContinueAndTheCloseBoxBothMeanContinue) {
    zb::test::testApplication();
    zb::WorkerProcesses workers;
    const pid_t worker = sleeper();
    ASSERT_GT(worker, 0);
    workers.RegisterWorkerProcess(worker);
    // An earlier abort must not make a later close read as abort.
    EXPECT_TRUE(answer(workers, false, [](zb::Message2& w) { w.cmdexit->click(); }));
    const pid_t running = sleeper();
    workers.RegisterWorkerProcess(running);
    EXPECT_FALSE(answer(workers, false, [](zb::Message2& w) { w.SSCommand1->click(); }));
    EXPECT_FALSE(answer(workers, false, [](zb::Message2& w) { w.close(); }));
    int status = 0;
    EXPECT_EQ(::waitpid(running, &status, WNOHANG), 0) << "continuing leaves the workers running";
    workers.KillWorkerProcesses();
    ::waitpid(running, &status, 0);
    ::waitpid(-1, &status, WNOHANG);
}

TEST(Message2, TheQuillamWindowGetsTheLongerQuestion) {
    zb::test::testApplication();
    zb::WorkerProcesses workers;
    zb::Message2 shortOne(false, workers);
    EXPECT_EQ(shortOne.SSPanel1->text(), "Do you wish to Abort the current sim?");
    zb::Message2 longOne(true, workers);
    EXPECT_EQ(
        longOne.SSPanel1->text(),
        "Aborting a Quillam It! sim results in all data from that sim lost. Do you wish to Abort the current "
        "sim?");
    EXPECT_EQ(longOne.windowTitle(), "Message");
    EXPECT_EQ(longOne.cmdexit->text(), "&Abort");
    EXPECT_EQ(longOne.SSCommand1->text(), "&Continue");
}

}  // namespace
