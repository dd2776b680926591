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
