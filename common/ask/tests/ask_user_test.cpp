// The usual questions of the ask service, and the recording fake every test
// asks through: what it keeps, how it answers, and what it passes on to the
// message rule.
#include "common/ask/ask_user.h"

#include <gtest/gtest.h>

#include "common/ask/tests/recording_ask_user.h"
#include "common/services/tests/fake_platform.h"

namespace {

using zb::Answer;
using zb::BoxIcon;
using zb::test::RecordingAskUser;

// Each case follows one question from its call through `question()` of the fake to what was
// recorded. The queue supplies the reply, so the default each call asks with has to be checked
// separately, in `asked`.
TEST(AskUser, TheUsualQuestionsAskWithTheirButtonsAndDefault) {
    struct Case {
        const char* what;
        bool offersCancel;
        Answer defaultAnswer;
    };
    RecordingAskUser ask;
    // Bools and `Answer` values mix here because `QueuedAnswer` converts from both. One entry is
    // used up per question, so the order must match the four calls below.
    ask.answers = {true, false, Answer::Cancel, Answer::No};
    EXPECT_TRUE(ask.confirm("T", "yes default"));
    // The third argument moves the default to No, while the reply still comes from the queue.
    EXPECT_FALSE(ask.confirm("T", "no default", true));
    EXPECT_EQ(ask.confirmOrCancel("T", "three ways"), Answer::Cancel);
    EXPECT_EQ(ask.confirmOrCancel("T", "no first", Answer::No), Answer::No);
    const Case expected[] = {{"yes default", false, Answer::Yes},
                             {"no default", false, Answer::No},
                             {"three ways", true, Answer::Yes},
                             {"no first", true, Answer::No}};
    // ASSERT rather than EXPECT: the loop indexes `asked` up to 3, and would read past its end if
    // a question had not been recorded.
    ASSERT_EQ(ask.asked.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ask.asked[i].text, expected[i].what);
        EXPECT_EQ(ask.asked[i].offersCancel, expected[i].offersCancel) << expected[i].what;
        EXPECT_EQ(ask.asked[i].defaultAnswer, expected[i].defaultAnswer) << expected[i].what;
    }
    EXPECT_EQ(ask.questions.front(), "T: yes default");
}

TEST(AskUser, TheFakeAnswersInOrderThenItsDefaultAndNeverCancelsAYesNoQuestion) {
    RecordingAskUser ask;
    ask.answers = {Answer::Cancel};
    // The queued Cancel becomes No because a Yes/No question has `offersCancel` false.
    EXPECT_FALSE(ask.confirm("T", "cancel is no here"));
    EXPECT_TRUE(ask.confirm("T", "none left: yes"));
    // `whenNoneLeft` is read afresh at each question, so a change takes effect from the next one
    // on.
    ask.whenNoneLeft = Answer::No;
    EXPECT_FALSE(ask.confirm("T", "none left: no"));
    EXPECT_EQ(ask.questions.size(), 3u);
}

TEST(AskUser, TheFakeKeepsBoxesTextsAndHelpTopics) {
    RecordingAskUser ask;
    ask.inform("Done.");
    ask.showNotice({"ZbData", "Plain box", BoxIcon::None});
    EXPECT_EQ(ask.informs, (std::vector<std::string>{"Done.", "Plain box"}));
    EXPECT_EQ(ask.notices[0].title, "");
    EXPECT_EQ(ask.notices[0].icon, BoxIcon::Information);
    EXPECT_EQ(ask.notices[1].icon, BoxIcon::None);

    // One text for two requests: the first takes it, the second finds the queue empty.
    ask.texts = {std::string("New name")};
    EXPECT_EQ(ask.askText({"Rename", "Change the name", "Old", 26, "Rename"}), "New name");
    EXPECT_EQ(ask.askText({"Rename", "Change the name", "Old", 26, "Rename"}), std::nullopt);  // cancelled
    ASSERT_EQ(ask.textRequests.size(), 2u);
    EXPECT_EQ(ask.textRequests[0].maxLength, 26u);

    // Without a message service the fake only records, and a help topic is kept by number, apart
    // from `messages`.
    ask.showHelp(56);
    ask.message("Hello");
    EXPECT_EQ(ask.helpTopics, (std::vector<int>{56}));
    EXPECT_EQ(ask.messages, (std::vector<std::string>{"Hello"}));
}

TEST(AskUser, OverAMessageServiceMessagesAndHelpFollowTheMessageRule) {
    zb::test::FakePlatform platform;
    platform.secondsMessageOpen = 0;  // closed at once: a repeat comes within the moment
    zb::MessageService service(platform);
    // The fake keeps a bare pointer to the service, so the service is declared first and outlives
    // it.
    RecordingAskUser ask(&service);
    ask.message("Saved.");
    ask.message("Saved.");  // a repeat at once is dropped by the rule
    ask.showHelp(40);
    ask.confirm("T", "not a message");
    EXPECT_EQ(ask.messages.size(), 2u);  // the fake still keeps both
    // Two entries prove both rules at once: the repeated text was dropped, and the question never
    // reached the platform.
    EXPECT_EQ(platform.shown, (std::vector<std::string>{"Saved.", zb::helpTopicText(40)}));
    EXPECT_EQ(zb::helpTopicText(40), "Help topic 40: the help file is not part of this build.");
}

}  // namespace
