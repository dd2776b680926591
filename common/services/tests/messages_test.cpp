#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <limits>

#include "common/services/message_window.h"
#include "common/services/messages.h"
#include "fake_platform.h"

namespace {

using zb::test::FakePlatform;

class Messages : public ::testing::Test {
protected:
    void SetUp() override { zb::messageState() = zb::MessageState{}; }
    FakePlatform platform;
    zb::ScopedServicePlatform scope{platform};
};

TEST_F(Messages, RepeatWithinFourTenthsOfClosingIsDropped) {
    struct Case {
        const char* name;
        std::string second;
        double gapAfterClose;
        bool shown;
    };
    const Case cases[] = {
        {"same text at once", "Done", 0.0, false},
        {"same text just inside", "Done", 0.39, false},
        {"same text at 0.4 s", "Done", 0.4, true},
        {"same text later", "Done", 2.0, true},
        {"other text at once", "Finished", 0.0, true},
        {"case differs", "done", 0.0, true},
        {"trailing blank differs", "Done ", 0.0, true},
    };
    for (const auto& c : cases) {
        zb::messageState() = zb::MessageState{};
        platform.shown.clear();
        zb::ShowMessage("Done");
        platform.advance(c.gapAfterClose);
        zb::ShowMessage(c.second);
        EXPECT_EQ(platform.shown.size(), c.shown ? 2u : 1u) << c.name;
    }
}

TEST_F(Messages, TheIntervalRunsFromClosingNotFromTheCall) {
    platform.secondsMessageOpen = 5.0;  // the user reads for five seconds
    zb::ShowMessage("Simulation Complete");
    platform.advance(0.2);
    zb::ShowMessage("Simulation Complete");
    EXPECT_EQ(platform.shown.size(), 1u) << "5.2 s after the call but 0.2 s after closing";
}

TEST_F(Messages, ClosingJustBeforeMidnightDoesNotSilenceTheTextNextDay) {
    platform.tod = 86399.5f;
    platform.secondsMessageOpen = 0.45;  // closed at 86399.95
    zb::ShowMessage("Archive written");
    platform.advance(30.0);  // the time of day is now about 30 s past midnight
    ASSERT_LT(platform.tod, 100.0f);
    zb::ShowMessage("Archive written");
    EXPECT_EQ(platform.shown.size(), 2u);
}

TEST_F(Messages, DroppedRepeatReturnsWithoutAnEventPass) {
    zb::ShowMessage("A");
    EXPECT_EQ(platform.eventPasses, 1) << "one pass of the event loop after the window closed";
    zb::ShowMessage("A");
    EXPECT_EQ(platform.eventPasses, 1);
    EXPECT_EQ(zb::messageState().LastMessageText, "A");
}

TEST_F(Messages, TextArrivingWhileTheWindowIsOpenIsShownAfterIt) {
    platform.whileShown = [&](const std::string& text) {
        if (text == "First") {
            zb::ShowMessage("Second");  // e.g. from a timer handler
            zb::ShowMessage("Second");
            EXPECT_EQ(platform.shown.size(), 1u) << "nothing is shown over an open message window";
        }
    };
    zb::ShowMessage("First");
    ASSERT_EQ(platform.shown.size(), 2u);
    EXPECT_EQ(platform.shown[1], "Second");
    EXPECT_EQ(zb::messageState().LastMessageText, "Second");
    EXPECT_TRUE(zb::messageState().pending.empty());
}

TEST_F(Messages, QueuedRepeatOfTheOpenTextIsDropped) {
    platform.whileShown = [&](const std::string& text) {
        if (platform.shown.size() == 1) zb::ShowMessage(text);
    };
    zb::ShowMessage("Abort");
    EXPECT_EQ(platform.shown.size(), 1u);
}

TEST_F(Messages, ShowMessage2PassesTheTextOn) {
    zb::ShowMessage2("Hello");
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0], "Hello");
}

TEST_F(Messages, WaitAcrossMidnightLastsItsFullLength) {
    platform.tod = 86399.5f;
    platform.secondsPerEventPass = 0.01;
    double start = platform.mono;
    zb::WaitSeconds(2.0f);
    EXPECT_GE(platform.mono - start, 2.0 - 1e-9);
    EXPECT_LT(platform.mono - start, 2.02);
    EXPECT_LT(platform.tod, 2.0f) << "the time of day went past midnight during the wait";
    EXPECT_NEAR(platform.eventPasses, 200, 1) << "events are processed throughout the wait";
}

TEST_F(Messages, WaitOfNothingReturnsAtOnce) {
    platform.secondsPerEventPass = 0.01;
    for (float s : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        zb::WaitSeconds(s);
        EXPECT_EQ(platform.eventPasses, 0) << s;
    }
}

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
