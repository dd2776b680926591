// Every box the program shows closes without ending the program, also while
// the main window is hidden behind a window of its own (the batch window and
// the windows it opens hide it): Qt ends a program by itself when the last
// window of it that has no owner closes, and a box that counted as such a
// window ended the program when it was answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <functional>

#include "common/ask/qt/qt_ask_user.h"
#include "common/services/messages.h"
#include "common/services/qt/message_window.h"
#include "common/services/qt/qt_service_platform.h"
#include "common/services/qt/tests/fake_desktop.h"

namespace {

// Counts the ends of the program that Qt posts when it finds no window left
// open, and holds them back so that the test goes on.
class EndWatcher : public QObject {
public:
    int ends = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
        ++ends;
        return true;
    }
};

constexpr int kWalked = 7;  // the status the walk through the boxes ends with

TEST(BoxesOverAHiddenMainWindow, AnsweringABoxNeverEndsTheProgram) {
    QApplication& application = zb::test::testApplication();
    QWidget mainWindow;
    mainWindow.show();
    QDialog batchWindow(&mainWindow);
    batchWindow.setWindowTitle("Quillam It!");
    mainWindow.hide();
    batchWindow.show();
    batchWindow.activateWindow();

    zb::QtServicePlatform platform;
    zb::MessageService messages{platform};
    zb::QtAskUser ask{messages};
    struct Case {
        const char* box;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"the message window", [&] { messages.ShowMessage("Enter a name for the sim."); }},
        {"a message through the ask service", [&] { ask.message("No Sims Included"); }},
        {"an OK box",
         [&] {
             ask.showNotice({"", "Done", zb::BoxIcon::Information});
         }},
        {"an OK box without an icon",
         [&] {
             ask.showNotice({"ZbData", "Done", zb::BoxIcon::None});
         }},
        {"a question",
         [&] {
             ask.question({"Exit", "Exit the program?", true, zb::Answer::Yes});
         }},
        {"a line of text",
         [&] {
             ask.askText({"Rename", "Name", "Old", 0, ""});
         }},
        {"the desktop's warning box",
         [&] { platform.showWarningBox(nullptr, "PDF Failed", "PDF not Opened"); }},
        {"the abort question", [&] { ask.askAbort(zb::abortPrompt(true)); }},
    };

    EndWatcher watcher;
    application.installEventFilter(&watcher);
    int lastWindowClosed = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&application, &QGuiApplication::lastWindowClosed, [&] { ++lastWindowClosed; });
    QTimer::singleShot(0, [&] {
        for (const Case& c : cases) {
            // OK, Yes, or the accepting button of the box.
            zb::test::answerModalWhenShown([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
            c.show();
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(watcher.ends, 0) << c.box << " ended the program";
            EXPECT_EQ(lastWindowClosed, 0) << c.box << " was taken for the program's last window";
            watcher.ends = 0;
            lastWindowClosed = 0;
        }
        EXPECT_TRUE(batchWindow.isVisible());
        QCoreApplication::exit(kWalked);
    });
    EXPECT_EQ(QApplication::exec(), kWalked);
    QObject::disconnect(counting);
    application.removeEventFilter(&watcher);
}

}  // namespace
