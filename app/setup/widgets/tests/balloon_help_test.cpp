#include "app/setup/widgets/balloon_help.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "common/services/qt/tests/fake_desktop.h"

namespace {

struct TwoWindows {
    QWidget setup, other;
    QPushButton* sys = new QPushButton("Strategies", &setup);
    QPushButton* unnamed = new QPushButton("no name", &setup);
    QPushButton* elsewhere = new QPushButton("Other", &other);
    TwoWindows() {
        sys->setObjectName("cmdsys");
        elsewhere->setObjectName("cmdsys");
    }
};

TEST(BalloonHelp, TheAttachedWindowsControlsGetTheirTexts) {
    zb::test::testApplication();
    zb::BalloonHelp help;
    TwoWindows w;
    help.attach(&w.setup, zb::BalloonService::Window::Main);
    const auto answer = help.answerFor(w.sys);
    ASSERT_TRUE(answer.show);
    EXPECT_EQ(answer.text.rfind("This button is used to enter the strategy selection screen.", 0), 0u);
    EXPECT_FALSE(help.answerFor(w.unnamed).show) << "a control that is in no table gets nothing";
    EXPECT_FALSE(help.answerFor(w.elsewhere).show) << "only the attached window's controls";
}

TEST(BalloonHelp, SilentWhileSwitchedOffOrWhileTheOwnerIsNotSet) {
    zb::test::testApplication();
    zb::BalloonHelp help;
    TwoWindows w;
    help.attach(&w.setup, zb::BalloonService::Window::Main);
    help.setOn(false);
    EXPECT_FALSE(help.answerFor(w.sys).show);
    help.setOn(true);
    EXPECT_TRUE(help.answerFor(w.sys).show) << "back without a restart";
    // The set-up window opened another window over itself.
    help.release(zb::BalloonService::Window::Main);
    EXPECT_FALSE(help.answerFor(w.sys).show);
    help.attach(&w.setup, zb::BalloonService::Window::Main);
    EXPECT_TRUE(help.answerFor(w.sys).show);
}

TEST(BalloonHelp, TheBatchWindowUsesItsOwnTableFirst) {
    zb::test::testApplication();
    zb::BalloonHelp help;
    QWidget batch;
    auto* text2 = new QPushButton(&batch);
    text2->setObjectName("text2");
    help.attach(&batch, zb::BalloonService::Window::Quillam);
    EXPECT_NE(help.answerFor(text2).text.find("Vosk used 2000."), std::string::npos);
}

}  // namespace
