// Tests of sim_assistant.h: the Sim Assistant.
#include "common/services/sim_assistant.h"

#include <gtest/gtest.h>

using namespace zb;

namespace {

// A character that records what it is told.
class FakeAgent : public AssistantAgent {
public:
    bool visible = true;
    // In pixels, while the window's place is in units of 15 to a pixel, so the expected positions
    // multiply this by 15.
    int height = 50;
    std::vector<std::string> calls;

    bool Visible() const override { return visible; }
    int Height() const override { return height; }
    void Stop() override { calls.push_back("Stop"); }
    void MoveTo(int x, int y) override { calls.push_back("MoveTo " + std::to_string(x) + "," + std::to_string(y)); }
    void Play(const std::string& a) override { calls.push_back("Play " + a); }
    void Speak(const std::string& t) override { calls.push_back("Speak " + t); }
};

class Assistant : public ::testing::Test {
protected:
    void SetUp() override {
        a.AssistantCharacter = &agent;
        a.saveSettings = [this] { ++saves; };
        a.setTimer = [this](const std::string& w, int ms) { timers.push_back(w + " " + std::to_string(ms)); };
        a.setupWindowPlace = [] { return AssistantWindowPlace{1500, 6000}; };  // 100 px down, 400 px high
        // The horizontal position, which comes back as the 30 in the expected MoveTo calls.
        a.AssistantPlace[0] = 30;
    }
    SimAssistant a;
    FakeAgent agent;
    int saves = 0;
    std::vector<std::string> timers;
};

TEST_F(Assistant, GreetsEachScreenOncePerRun) {
    AssistantGreet(a, 1);
    const std::vector<std::string> expected = {
        "Stop", "Speak Here you can set the casino rules. When complete, move on to the Payoffs page.",
        "Play RestPose"};
    EXPECT_EQ(agent.calls, expected);
    // Marking the screen as seen is saved once; the repeated greeting below neither speaks nor
    // saves.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(a.AssistantScreensSeen[1]);

    agent.calls.clear();
    agent.visible = false;
    agent.visible = true;  // hidden and shown again
    AssistantGreet(a, 1);
    EXPECT_TRUE(agent.calls.empty());
    EXPECT_EQ(saves, 1);
}

TEST_F(Assistant, SilentWhenOffOrForNoScreen) {
    a.AssistantOff = true;
    AssistantGreet(a, 3);
    // The screen stays unmarked while the assistant is off, so its greeting is not used up.
    EXPECT_FALSE(a.AssistantScreensSeen[3]);
    a.AssistantOff = false;
    AssistantGreet(a, kNoAssistantScreen);
    EXPECT_FALSE(a.AssistantScreensSeen[100]);
    EXPECT_TRUE(agent.calls.empty());
    EXPECT_EQ(saves, 0);
}

TEST_F(Assistant, HiddenCharacterStaysSilentUntilCalledBack) {
    agent.visible = false;
    AssistantGreet(a, 4);
    EXPECT_TRUE(agent.calls.empty());
    EXPECT_FALSE(a.AssistantScreensSeen[4]);

    // The fake is still hidden here, so it is the recall that lets the greeting through. The
    // AssistantRecalled flag is down again afterwards, so the exception covers one greeting only.
    AssistantRecall(a, 4);
    EXPECT_EQ(agent.calls.size(), 3u);
    EXPECT_TRUE(a.AssistantScreensSeen[4]);
    EXPECT_FALSE(a.AssistantRecalled);

    // A recall gives a screen already greeted once more.
    agent.calls.clear();
    agent.visible = true;
    AssistantRecall(a, 4);
    EXPECT_EQ(agent.calls.size(), 3u);
}

TEST_F(Assistant, ResetGreetsEveryScreenAgain) {
    AssistantGreet(a, 5);
    // Clears the seen marks, without which the second greeting of screen 5 would make no calls.
    AssistantResetScreens(a);
    agent.calls.clear();
    AssistantGreet(a, 5);
    EXPECT_EQ(agent.calls.size(), 3u);
}

TEST_F(Assistant, UnlistedScreenIsMarkedAndOnlyRests) {
    AssistantGreet(a, 8);
    // A screen without a text still stops the character and returns it to rest, and is marked like
    // the others.
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"Stop", "Play RestPose"}));
    EXPECT_TRUE(a.AssistantScreensSeen[8]);
}

TEST_F(Assistant, ScreenOutsideTheRangeIsAnError) {
    // These lie just outside the range on either side; 0 is a valid screen, greeted in a later
    // test.
    EXPECT_THROW(AssistantGreet(a, 161), std::out_of_range);
    EXPECT_THROW(AssistantGreet(a, -1), std::out_of_range);
}

TEST_F(Assistant, CompanionModePicksTheBatchTextOfScreen25) {
    struct Case { bool qm; const char* start; };
    const Case cases[] = {{true, "Speak Most simulations only require one set of tables."},
                          {false, "Speak A simulation only requires one set of tables."}};
    for (const Case& c : cases) {
        // Both cases use screen 25, so the mark left by the first must go or the second would stay
        // silent.
        AssistantResetScreens(a);
        agent.calls.clear();
        a.QmMode = c.qm;
        AssistantGreet(a, 25);
        ASSERT_EQ(agent.calls.size(), 3u);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the text begins with c.start.
        EXPECT_EQ(agent.calls[1].rfind(c.start, 0), 0u) << agent.calls[1];
    }
}

TEST_F(Assistant, NewAndOpenScreensAlsoMarkScreen60AndStandOnTheWindowsEdge) {
    for (int id : {7, 50}) {
        AssistantResetScreens(a);
        agent.calls.clear();
        AssistantGreet(a, id);
        EXPECT_TRUE(a.AssistantScreensSeen[60]) << id;
        // Bottom edge: (1500 + 6000 - 15 x 50) / 15 = 450.
        ASSERT_GE(agent.calls.size(), 2u);
        // In pixels this is 100 down plus 400 high less the character's 50, which puts its feet on
        // the window's bottom edge.
        EXPECT_EQ(agent.calls[1], "MoveTo 30,450") << id;
        agent.calls.clear();
        // Screen 60 was marked along with the first greeting, so it now makes no call at all.
        AssistantGreet(a, 60);
        EXPECT_TRUE(agent.calls.empty()) << id;
    }
}

TEST_F(Assistant, FirstSetUpScreenMovesBelowTheWindowsTop) {
    AssistantGreet(a, 0);
    // (1500 + 15 x 50 - 9 x 15) / 15 = 141.
    ASSERT_GE(agent.calls.size(), 2u);
    // In pixels, 100 for the window's top plus the character's height of 50, less 9.
    EXPECT_EQ(agent.calls[1], "MoveTo 30,141");
    EXPECT_EQ(agent.calls[2], "Speak Here we have the first of seven screens in the Sim Configurator. ");
    EXPECT_EQ(agent.calls.back(), "Play RestPose");
}

TEST_F(Assistant, WelcomeScreensStartTheirWindowsTimer) {
    struct Case { int id; const char* timer; };
    const Case cases[] = {{6, "frmsim 23000"}, {40, "frmsim 23000"}, {110, "frmQuillam 18000"}};
    for (const Case& c : cases) {
        timers.clear();
        agent.calls.clear();
        // No reset is needed between cases, since each uses a different screen that has not been
        // greeted yet.
        AssistantGreet(a, c.id);
        EXPECT_EQ(timers, (std::vector<std::string>{c.timer})) << c.id;
        ASSERT_GE(agent.calls.size(), 2u);
        EXPECT_EQ(agent.calls[1], "Play Greet") << c.id;
    }
}

TEST_F(Assistant, ScreensSharingATextSpeakTheSame) {
    for (auto [x, y] : {std::pair{6, 40}, std::pair{43, 44}}) {
        auto sx = assistantScript(x, false), sy = assistantScript(y, false);
        // Must stop the test on a mismatch, because the loop below uses one index for both
        // scripts.
        ASSERT_EQ(sx.size(), sy.size());
        for (std::size_t i = 0; i < sx.size(); ++i) EXPECT_EQ(sx[i].text, sy[i].text);
    }
    // Goes through each screen up to and including the last. Even one without a text, such as 8,
    // must end in the rest pose.
    for (int id = 0; id <= kLastAssistantScreen; ++id) {
        auto s = assistantScript(id, false);
        // Must stop the test when it fails, since back() on an empty script is undefined.
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.back().kind, AssistantAction::Kind::Play);
        EXPECT_EQ(s.back().text, "RestPose") << id;
    }
}

}  // namespace
