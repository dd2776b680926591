// The Qt boxes of the ask service, answered as a user would: the buttons each
// question offers and the one Enter presses, the title an OK box takes, the
// line of text with its limit, and messages and help through the message
// rule.
#include "common/ask/qt/qt_ask_user.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "common/help/qt/help_window.h"
#include "common/services/messages.h"
#include "common/services/qt/message_window.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/services/worker_processes.h"
#include "common/testing/temp_folder.h"

// Drives real boxes through QtAskUser and checks what they showed and what the call returned.
// Since exec() blocks, each test first hands answerModalWhenShown a function that inspects and
// answers the box, then makes the call that opens it. What the function saw is kept in locals and
// mostly compared after the call returns. Messages open no box here: the fake platform records
// them in its shown list.
extern char** environ;

namespace {

using zb::Answer;

// A box has a title and a close box, nothing to minimise or maximise.
bool onlyTitleAndCloseBox(const QWidget* box) {
    // CustomizeWindowHint switches off the default title bar hints, so the box has just the ones
    // set explicitly.
    const Qt::WindowFlags flags = box->windowFlags();
    return flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowCloseButtonHint) &&
           !flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint);
}

// The application comes before any widget of the fixture.
struct Application {
    Application() { zb::test::testApplication(); }
};

// Application is a base class because bases are built before members: the QWidget member needs a
// running QApplication. The members depend on each other in order too, as messages uses platform,
// and ask uses messages and owner.
class QtAsk : public ::testing::Test, private Application {
protected:
    void SetUp() override { owner.setWindowTitle("Owner Caption"); }
    zb::test::FakePlatform platform;
    zb::MessageService messages{platform};
    QWidget owner;
    // Naming the owner explicitly keeps the tests independent of which window is active on the
    // desktop.
    zb::QtAskUser ask{messages, [this] { return &owner; }};
};

TEST_F(QtAsk, QuestionsOfferTheirButtonsAndEnterPressesTheDefault) {
    struct Case {
        bool offersCancel;
        Answer defaultAnswer;
        QMessageBox::StandardButton press;  // NoButton: Enter
        Answer expected;
    };
    // Rows with NoButton check the default itself: {true, No, NoButton} must give No although Yes
    // and Cancel are offered as well. Rows with a button check that it wins over the default, as
    // No does over Yes in the third.
    const Case cases[] = {
        {false, Answer::Yes, QMessageBox::NoButton, Answer::Yes},
        {false, Answer::No, QMessageBox::NoButton, Answer::No},
        {false, Answer::Yes, QMessageBox::No, Answer::No},
        {true, Answer::Yes, QMessageBox::Cancel, Answer::Cancel},
        {true, Answer::No, QMessageBox::NoButton, Answer::No},
        {true, Answer::Cancel, QMessageBox::NoButton, Answer::Cancel},
    };
    for (const Case& c : cases) {
        QString title, text;
        bool hasCancel = false, plainFrame = false;
        // Runs inside the question() call below, so the locals it captures by reference are still
        // alive, and are filled when the checks read them.
        zb::test::answerModalWhenShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A failed ASSERT leaves only this lambda, not the test.
            ASSERT_TRUE(box);
            plainFrame = onlyTitleAndCloseBox(box);
            title = box->windowTitle();
            text = box->text();
            // button() gives null for a button the box was not built with.
            hasCancel = box->button(QMessageBox::Cancel) != nullptr;
            // Clicks whichever button question() made the default, standing in for the Enter key.
            if (c.press == QMessageBox::NoButton)
                box->defaultButton()->click();
            else
                box->button(c.press)->click();
        });
        EXPECT_EQ(ask.question({"Delete Confirm", "Are you sure?", c.offersCancel, c.defaultAnswer}),
                  c.expected);
        EXPECT_EQ(title, "Delete Confirm");
        EXPECT_EQ(text, "Are you sure?");
        EXPECT_EQ(hasCancel, c.offersCancel);
        EXPECT_TRUE(plainFrame);
    }
}

// A question about something that ends while it is open: its closer closes
// the box, answered No (Cancel where offered); a box whose owner window goes
// while it is open goes with it, answered the same, and nothing is freed
// twice. The abort box alike.
TEST_F(QtAsk, AQuestionMadeMootOrLeftByItsOwnerClosesAnsweredNo) {
    struct Case {
        const char* name;
        bool ownerGoes;
        bool offersCancel;
        Answer expected;
        bool abortBox = false;
    };
    // The first three rows leave abortBox at false and get a message box. The abort box has no row
    // with Cancel, because it answers only Yes or No.
    const Case cases[] = {
        {"made moot", false, false, Answer::No},
        {"made moot, Cancel offered", false, true, Answer::Cancel},
        {"its owner goes", true, false, Answer::No},
        {"the abort box made moot", false, false, Answer::No, true},
        {"the abort box, its owner goes", true, false, Answer::No, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On the heap, since the answering function may delete it while the box is open. The
        // QPointer then turns null, both for the owner function and for the clean-up at the end of
        // the loop.
        auto* goes = new QWidget;
        QPointer<QWidget> asker = goes;
        zb::QtAskUser boxes{messages, [asker] { return asker.data(); }};
        // Passed by value into the question, yet closing this one closes the box: copies share one
        // state.
        zb::QuestionCloser closer;
        bool openWhenAnswered = false;
        zb::test::answerModalWhenShown([&](QWidget*) {
            // Must be read before the box is closed, because the question shuts the closer as soon
            // as exec() returns.
            openWhenAnswered = closer.open();
            if (c.ownerGoes)
                delete asker.data();
            else
                closer.close();
        });
        // The default is Yes, so a No or Cancel can't have come from the default button.
        zb::Question q{"Title", "Stop it?", c.offersCancel, Answer::Yes};
        // askAbort() returns a bool, mapped here to an Answer so that both kinds of box share one
        // check.
        const Answer answer = c.abortBox ? (boxes.askAbort("Stop it?", closer) ? Answer::Yes : Answer::No)
                                         : boxes.question(q, closer);
        EXPECT_EQ(answer, c.expected);
        EXPECT_TRUE(openWhenAnswered) << "the closer did not know the box was open";
        // Covers the shut() after exec(), which has to happen even when the box was deleted along
        // with its owner.
        EXPECT_FALSE(closer.open());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        closer.close();  // no box: nothing happens
        // Deletes the window where the box was closed by the closer; where the owner went already
        // this is a delete of null, which does nothing.
        delete asker.data();
    }
}

// The abort question about a running job is the program's abort box: Abort
// answers yes, Continue, Enter and the close box no; the box only answers
// (a worker of the run lives on, left to the job owner); it shows in the
// colours it is dressed in.
TEST_F(QtAsk, TheAbortQuestionIsTheAbortBoxAndOnlyAnswers) {
    zb::WorkerProcesses workers;
    pid_t worker = 0;
    // posix_spawnp takes an array of char*, not const char*, so the arguments are writable arrays
    // rather than literals.
    char program[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {program, seconds, nullptr};
    // A real child process is needed to show that answering the box leaves it running; its 30
    // seconds are meant to outlast the four cases.
    ASSERT_EQ(::posix_spawnp(&worker, "sleep", nullptr, nullptr, argv, environ), 0);
    workers.RegisterWorkerProcess(worker);
    QString dressedAs;
    // Called by abortBox() before each box shows. Recording the object name proves that the dress
    // received the Message2 box itself.
    ask.setAbortBoxDress([&](QDialog& box) {
        dressedAs = box.objectName();
        QPalette colours = box.palette();
        colours.setColor(QPalette::Window, QColor(0, 64, 128));
        box.setPalette(colours);
    });
    struct Case {
        const char* name;
        std::function<void(zb::Message2&)> answer;
        bool abort;
    };
    // Only the Abort button may give true. Enter is sent to the box as a key press, so that row
    // depends on how the box handles the key.
    const Case cases[] = {
        {"Abort", [](zb::Message2& box) { box.cmdexit->click(); }, true},
        {"Continue", [](zb::Message2& box) { box.SSCommand1->click(); }, false},
        {"Enter", [](zb::Message2& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
        {"the close box", [](zb::Message2& box) { box.close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        QWidget* parent = nullptr;
        zb::test::answerModalWhenShown([&](QWidget* modal) {
            auto* box = qobject_cast<zb::Message2*>(modal);
            ASSERT_TRUE(box);
            text = box->SSPanel1->text();
            parent = box->parentWidget();
            // With ZB_SCREENSHOT_DIR set, a picture of the dressed box is saved. Every case writes
            // the same file name, so the last one remains.
            if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"))
                box->grab().save(QString::fromStdString(std::string(folder) + "/abort_box.png"));
            c.answer(*box);
        });
        EXPECT_EQ(ask.askAbort("Do you wish to Abort the current sim?"), c.abort);
        EXPECT_EQ(text, "Do you wish to Abort the current sim?");
        EXPECT_EQ(parent, &owner);
        EXPECT_EQ(dressedAs, "Message2");
    }
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running; its process id would mean
    // that it had ended.
    EXPECT_EQ(::waitpid(worker, &status, WNOHANG), 0) << "the box ended a worker";
    EXPECT_EQ(workers.RegisteredWorkerCount(), 1u);
    // The test ends the worker itself, and the blocking waitpid after it collects the child so
    // that no zombie is left behind.
    workers.KillWorkerProcesses();
    ::waitpid(worker, &status, 0);
}

TEST_F(QtAsk, AnOkBoxTakesItsTitleOrTheOwnersCaption) {
    struct Case {
        zb::Notice notice;
        QString title;
        QMessageBox::Icon icon;
    };
    // Rows with an empty title expect the caption given to the owner in SetUp; "ZbData" shows that
    // a title of its own comes first.
    const Case cases[] = {
        {{"", "Strategy restored.", zb::BoxIcon::Information}, "Owner Caption", QMessageBox::Information},
        {{"ZbData", "Plain", zb::BoxIcon::None}, "ZbData", QMessageBox::NoIcon},
        {{"", "Refused", zb::BoxIcon::Warning}, "Owner Caption", QMessageBox::Warning},
    };
    for (const Case& c : cases) {
        QString title, text;
        // Starts as Critical, which no row expects, so an answering function that never ran can't
        // pass unnoticed.
        QMessageBox::Icon icon = QMessageBox::Critical;
        bool plainFrame = false;
        zb::test::answerModalWhenShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            plainFrame = onlyTitleAndCloseBox(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        ask.showNotice(c.notice);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(text, QString::fromStdString(c.notice.text));
        EXPECT_EQ(icon, c.icon);
        EXPECT_TRUE(plainFrame);
    }
}

TEST_F(QtAsk, ALineOfTextKeepsItsLimitAndCancelGivesNothing) {
    zb::test::answerModalWhenShown([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Rename");
        EXPECT_EQ(dialog->labelText(), "Change the name and hit Rename");
        EXPECT_EQ(dialog->okButtonText(), "Rename");
        auto* line = dialog->findChild<QLineEdit*>();
        EXPECT_EQ(line->maxLength(), 5);
        EXPECT_EQ(line->text(), "Old");
        // "Newer name" has ten characters; the limit of 5 cuts it to "Newer", which askText() must
        // return.
        line->setText("Newer name");  // held to five characters
        dialog->accept();
    });
    EXPECT_EQ(ask.askText({"Rename", "Change the name and hit Rename", "Old", 5, "Rename"}), "Newer");
    // Rejecting must give nullopt and not the untouched "Old". The limit of 0 and the empty
    // caption also take the paths that leave the dialog's own settings.
    zb::test::answerModalWhenShown([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(ask.askText({"Rename", "Label", "Old", 0, ""}), std::nullopt);
}

TEST_F(QtAsk, MessagesAndHelpGoThroughTheMessageRule) {
    ask.message("Saved.");
    // No help folder has been set, so there is no desk and the topic's text goes to the message
    // service. The expected list also fixes the order of the two messages.
    ask.showHelp(56);
    EXPECT_EQ(platform.shown, (std::vector<std::string>{
                                  "Saved.", "Help topic 56: the help file is not part of this build."}));
}

TEST_F(QtAsk, HelpWithoutItsCollectionNamesTheMissingFileAndOpensNoWindow) {
    zb::testing::TempFolder folder;
    // The folder is new and empty, so a desk is made but its show() fails and returns the text
    // checked below.
    ask.setHelpFolder(folder.path());
    ask.showHelp(56);
    // ASSERT stops the test here when nothing was shown, before shown[0] is read.
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0],
              "Help not Opened: zbdata6.qhc is not in the program folder " + folder.path().string() + ".");
    // The desk stays after the failure, but it has made no window.
    ASSERT_NE(ask.helpDesk(), nullptr);
    EXPECT_EQ(ask.helpDesk()->window(), nullptr);
}

}  // namespace
