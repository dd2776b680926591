// Tests of speech_balloon.h: the assistant's character on this desktop.
#include "common/services/qt/speech_balloon.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "common/services/qt/tests/fake_desktop.h"

using namespace zb;

namespace {

TEST(SpeechBalloon, ShowsWhatIsSpokenAndCanBeHidden) {
    test::testApplication();
    SpeechBalloon balloon;
    SimAssistant a;
    a.AssistantCharacter = &balloon;
    a.saveSettings = [] {};
    EXPECT_FALSE(balloon.Visible());

    AssistantRecall(a, 1);  // called back: shows although hidden
    EXPECT_TRUE(balloon.Visible());
    EXPECT_EQ(balloon.text->text().toStdString(),
              "Here you can set the casino rules. When complete, move on to the Payoffs page.");
    EXPECT_EQ(balloon.lastAnimation(), "RestPose");

    balloon.cmdHide->click();
    EXPECT_FALSE(balloon.Visible());
    AssistantGreet(a, 3);  // hidden by the user: stays silent
    EXPECT_FALSE(balloon.Visible());
    EXPECT_FALSE(a.AssistantScreensSeen[3]);
}

// A greeting of a screen that has no text (the set-up window's after the
// results window closes) leaves no empty balloon with its Hide button on the
// screen; the next greeting with a text shows it again.
TEST(SpeechBalloon, NeverStandsEmptyOnTheScreen) {
    test::testApplication();
    SpeechBalloon balloon;
    SimAssistant a;
    a.AssistantCharacter = &balloon;
    a.saveSettings = [] {};
    const auto saysSomething = [](int id) {
        for (const AssistantAction& step : assistantScript(id, false))
            if (step.kind == AssistantAction::Kind::Speak) return true;
        return false;
    };
    int silent = -1, spoken = -1;
    for (int id = 0; id <= kLastAssistantScreen; ++id) {
        if (id == kNoAssistantScreen || id == 1) continue;
        if (silent < 0 && !saysSomething(id)) silent = id;
        if (spoken < 0 && saysSomething(id)) spoken = id;
    }
    ASSERT_GE(silent, 0);
    ASSERT_GE(spoken, 0);
    AssistantRecall(a, 1);
    ASSERT_TRUE(balloon.isVisible());
    AssistantGreet(a, silent);
    EXPECT_TRUE(a.AssistantScreensSeen[static_cast<std::size_t>(silent)]);
    EXPECT_FALSE(balloon.isVisible()) << "no empty balloon on the screen";
    EXPECT_TRUE(balloon.Visible()) << "not hidden by the user: it speaks at the next greeting";
    AssistantGreet(a, spoken);
    EXPECT_TRUE(balloon.isVisible());
    EXPECT_FALSE(balloon.text->text().isEmpty());
}

// Moved past the screen's edges, or grown by a long text, it stays on the
// screen.
TEST(SpeechBalloon, StaysOnTheScreen) {
    test::testApplication();
    SpeechBalloon balloon;
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QPoint asked :
         {QPoint(desk.right() - 10, desk.bottom() - 10), QPoint(desk.left() - 500, -300)}) {
        balloon.MoveTo(asked.x(), asked.y());
        balloon.Speak(std::string(400, 'x') + " said");
        EXPECT_TRUE(desk.contains(balloon.frameGeometry())) << asked.x() << ", " << asked.y();
    }
}

}  // namespace
