#include "common/services/qt/message_window.h"

#include <gtest/gtest.h>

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

}  // namespace
