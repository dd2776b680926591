// Tests of common/services/qt: Message2.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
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
bool answer(bool quillam, const std::function<void(zb::Message2&)>& choose) {
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<zb::Message2*>(QApplication::activeModalWidget());
        if (window) choose(*window);
    });
    return zb::AskAbortCurrentSim(nullptr, quillam);
}

// The question only answers: whatever the answer, the workers are left to
// the job owner, which the caller asks to stop the run.
TEST(Message2, AbortAnswersYesContinueAndTheCloseBoxNoAndNoneEndsAWorker) {
    zb::test::testApplication();
    zb::WorkerProcesses workers;
    const pid_t worker = sleeper();
    ASSERT_GT(worker, 0);
    workers.RegisterWorkerProcess(worker);
    // An earlier abort must not make a later close read as abort.
    EXPECT_TRUE(answer(false, [](zb::Message2& w) { w.cmdexit->click(); }));
    EXPECT_FALSE(answer(false, [](zb::Message2& w) { w.SSCommand1->click(); }));
    EXPECT_FALSE(answer(false, [](zb::Message2& w) { w.close(); }));
    int status = 0;
    EXPECT_EQ(::waitpid(worker, &status, WNOHANG), 0) << "the box ended a worker";
    EXPECT_EQ(workers.RegisteredWorkerCount(), 1u);
    workers.KillWorkerProcesses();
    ::waitpid(worker, &status, 0);
}

// The run it asks about ends while it is open: its closer closes it, and it
// answers Continue.
TEST(Message2, AQuestionMadeMootClosesAndAnswersContinue) {
    zb::test::testApplication();
    zb::QuestionCloser closer;
    bool openWhenClosed = false;
    zb::test::answerModalWhenShown([&](QWidget*) {
        openWhenClosed = closer.open();
        closer.close();
    });
    EXPECT_FALSE(zb::AskAbortCurrentSim(nullptr, false, {}, closer));
    EXPECT_TRUE(openWhenClosed);
    EXPECT_FALSE(closer.open());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(Message2, TheQuillamWindowGetsTheLongerQuestion) {
    zb::test::testApplication();
    zb::Message2 shortOne(false);
    EXPECT_EQ(shortOne.SSPanel1->text(), "Do you wish to Abort the current sim?");
    zb::Message2 longOne(true);
    EXPECT_EQ(
        longOne.SSPanel1->text(),
        "Aborting a Quillam It! sim results in all data from that sim lost. Do you wish to Abort the current "
        "sim?");
    EXPECT_EQ(longOne.windowTitle(), "Message");
    EXPECT_EQ(longOne.cmdexit->text(), "&Abort");
    EXPECT_EQ(longOne.SSCommand1->text(), "&Continue");
}

}  // namespace
