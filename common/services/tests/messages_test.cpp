// Tests of messages.h: the message service (one modal message window for information, validation and
// completion texts) and the wait that keeps the windows alive.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/services/messages.h"
#include "fake_platform.h"

namespace {

using zb::test::FakePlatform;

class Messages : public ::testing::Test {
protected:
    FakePlatform platform;
    zb::MessageService messages{platform};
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
        messages.state() = zb::MessageState{};
        platform.shown.clear();
        messages.ShowMessage("Done");
        platform.advance(c.gapAfterClose);
        messages.ShowMessage(c.second);
        EXPECT_EQ(platform.shown.size(), c.shown ? 2u : 1u) << c.name;
    }
}

// What waits for the message window runs at once when none is open, else
// after the open one and the texts that came while it was open.
TEST_F(Messages, WhatWaitsForTheOpenWindowFollowsItAndItsTexts) {
    std::vector<std::string> order;
    messages.afterOpenWindow([&] { order.push_back("at once"); });
    EXPECT_EQ(order, std::vector<std::string>{"at once"});
    order.clear();
    platform.whileShown = [&](const std::string& text) {
        order.push_back(text);
        if (text != "Worker 1 failed.") return;
        messages.afterOpenWindow([&] { order.push_back("Simulation Complete."); });
        messages.ShowMessage("Worker 2 failed.");
    };
    messages.ShowMessage("Worker 1 failed.");
    EXPECT_EQ(order, (std::vector<std::string>{"Worker 1 failed.", "Worker 2 failed.", "Simulation Complete."}));
}

TEST_F(Messages, TheIntervalRunsFromClosingNotFromTheCall) {
    platform.secondsMessageOpen = 5.0;  // the user reads for five seconds
    messages.ShowMessage("Simulation Complete");
    platform.advance(0.2);
    messages.ShowMessage("Simulation Complete");
    EXPECT_EQ(platform.shown.size(), 1u) << "5.2 s after the call but 0.2 s after closing";
}

TEST_F(Messages, ClosingJustBeforeMidnightDoesNotSilenceTheTextNextDay) {
    platform.tod = 86399.5f;
    platform.secondsMessageOpen = 0.45;  // closed at 86399.95
    messages.ShowMessage("Archive written");
    platform.advance(30.0);  // the time of day is now about 30 s past midnight
    ASSERT_LT(platform.tod, 100.0f);
    messages.ShowMessage("Archive written");
    EXPECT_EQ(platform.shown.size(), 2u);
}

TEST_F(Messages, ARepeatedMessageStaysTheLastOne) {
    messages.ShowMessage("A");
    messages.ShowMessage("A");
    EXPECT_EQ(messages.state().LastMessageText, "A");
}

TEST_F(Messages, TextArrivingWhileTheWindowIsOpenIsShownAfterIt) {
    platform.whileShown = [&](const std::string& text) {
        if (text == "First") {
            messages.ShowMessage("Second");  // e.g. from a timer handler
            messages.ShowMessage("Second");
            EXPECT_EQ(platform.shown.size(), 1u) << "nothing is shown over an open message window";
        }
    };
    messages.ShowMessage("First");
    ASSERT_EQ(platform.shown.size(), 2u);
    EXPECT_EQ(platform.shown[1], "Second");
    EXPECT_EQ(messages.state().LastMessageText, "Second");
    EXPECT_TRUE(messages.state().pending.empty());
}

TEST_F(Messages, QueuedRepeatOfTheOpenTextIsDropped) {
    platform.whileShown = [&](const std::string& text) {
        if (platform.shown.size() == 1) messages.ShowMessage(text);
    };
    messages.ShowMessage("Abort");
    EXPECT_EQ(platform.shown.size(), 1u);
}

// A gathering keeps each text once and shows none; once it ends, texts are
// shown again.
TEST_F(Messages, AGatheringKeepsEachTextOnceAndShowsNothing) {
    std::vector<std::string> gathered;
    messages.gatherInto(&gathered);
    for (const char* text : {"Settings cut", "Password not kept", "Settings cut"})
        messages.ShowMessage(text);
    messages.ShowMessage2("Import refused");
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(gathered, (std::vector<std::string>{"Settings cut", "Password not kept", "Import refused"}));
    messages.gatherInto(nullptr);
    messages.ShowMessage("All of it");
    EXPECT_EQ(platform.shown, std::vector<std::string>{"All of it"});
    EXPECT_EQ(gathered.size(), 3u);
}

TEST_F(Messages, ShowMessage2PassesTheTextOn) {
    messages.ShowMessage2("Hello");
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0], "Hello");
}

}  // namespace
