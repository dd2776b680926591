// Tests of common/services/qt: Message2. The abort box's two questions;
// AskUser::askAbort shows it and is tested with the Qt boxes of the ask service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "common/services/qt/message_window.h"
#include "common/services/qt/tests/fake_desktop.h"

namespace {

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
