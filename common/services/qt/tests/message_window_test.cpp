// Tests of message_window.h: the program's two message windows.
#include "common/services/qt/message_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "common/services/qt/tests/fake_desktop.h"

namespace {

TEST(MessageWindow, ShowsTheTextAndClosesOnItsButton) {
    zb::test::testApplication();
    zb::MessageWindow window("Please enter a name.");
    EXPECT_EQ(window.windowTitle(), "Message");
    EXPECT_EQ(window.SSPanel1->text(), "Please enter a name.");
    EXPECT_EQ(window.SSPanel1->textFormat(), Qt::PlainText) << "texts are never read as markup";
    window.show();
    ASSERT_TRUE(window.isVisible());
    window.cmdExit->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// Both message boxes carry a title and a close box, nothing to minimise or
// maximise.
TEST(MessageWindow, OffersNeitherMinimiseNorMaximise) {
    zb::test::testApplication();
    zb::MessageWindow message("Please enter a name.");
    zb::Message2 abortQuestion(false);
    for (const QDialog* box : {static_cast<const QDialog*>(&message), static_cast<const QDialog*>(&abortQuestion)}) {
        const Qt::WindowFlags flags = box->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << box->objectName().toStdString();
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << box->objectName().toStdString();
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << box->objectName().toStdString();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << box->objectName().toStdString();
    }
}

// A box keeps the size it is shown at: a window manager that offers maximise
// to every window that can be resized (openbox) has none to offer.
TEST(MessageWindow, ABoxCannotBeResized) {
    zb::test::testApplication();
    zb::MessageWindow message("Please enter a name.");
    zb::Message2 abortQuestion(false);
    QDialog plain;
    plain.resize(200, 80);
    zb::useMessageFrame(plain);
    for (QDialog* box : {static_cast<QDialog*>(&message), static_cast<QDialog*>(&abortQuestion), &plain}) {
        box->show();
        QApplication::processEvents();
        EXPECT_EQ(box->minimumSize(), box->maximumSize()) << box->objectName().toStdString();
        EXPECT_EQ(box->size(), box->maximumSize()) << box->objectName().toStdString();
        box->close();
    }
}

}  // namespace
