#include "app/context/app_context.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/ask/tests/recording_ask_user.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"
namespace fs = std::filesystem;

namespace {

// A character that only remembers that it spoke.
class SilentAgent : public zb::AssistantAgent {
public:
    int spoken = 0;
    bool Visible() const override { return true; }
    int Height() const override { return 40; }
    void Stop() override {}
    void MoveTo(int, int) override {}
    void Play(const std::string&) override {}
    void Speak(const std::string&) override { ++spoken; }
};

class Context : public ::testing::Test {
protected:
    zb::testing::TempFolder temp;
    fs::path dir = temp.path();
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
};

TEST_F(Context, StrategyTablesAreRebuiltOnlyThroughTheWiredLoader) {
    zb::AppContext context(platform, desktop);
    context.LoadStrategyTables();  // nothing wired: nothing happens
    int runs = 0;
    context.strategyTablesLoader = [&] { ++runs; };
    context.LoadStrategyTables();
    context.LoadStrategyTables();
    EXPECT_EQ(runs, 2);
}

TEST_F(Context, AssistantSavesTheSettingsOnceTheyAreOpen) {
    zb::AppContext context(platform, desktop);
    SilentAgent agent;
    context.assistant.AssistantCharacter = &agent;
    zb::AssistantGreet(context.assistant, 1);  // settings not open yet: greeted, nothing saved
    EXPECT_EQ(agent.spoken, 1);
    EXPECT_FALSE(fs::exists(dir / "zuvuzira.dat"));

    context.settings.OpenSettingsRecord(dir, false);
    context.settings.Settings.ThreadsSetting = 5;  // changed in memory only
    zb::AssistantGreet(context.assistant, 2);
    EXPECT_EQ(zb::readSettingsFile(dir / "zuvuzira.dat").ThreadsSetting, 5)
        << "the greeting saved the record";
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(Context, MessagesGoThroughThePlatformItWasGiven) {
    zb::AppContext context(platform, desktop);
    context.ShowMessage("Simulation Complete.");
    context.ShowMessage("Simulation Complete.");  // a repeat at once is dropped
    EXPECT_EQ(platform.shown, (std::vector<std::string>{"Simulation Complete."}));
}

TEST_F(Context, WindowsAskThroughTheQtBoxesUnlessATestPutsItsFakeIn) {
    zb::AppContext context(platform, desktop);
    context.ask().message("Saved.");  // the Qt boxes: the message window through the message rule
    EXPECT_EQ(platform.shown, std::vector<std::string>{"Saved."});
    zb::test::RecordingAskUser fake;
    context.setAsk(&fake);
    EXPECT_TRUE(context.ask().confirm("Delete Confirm", "Sure?"));
    EXPECT_EQ(fake.questions, std::vector<std::string>{"Delete Confirm: Sure?"});
    context.setAsk(nullptr);
    context.ask().showHelp(56);
    EXPECT_EQ(platform.shown.back(), "Help topic 56: the help file is not part of this build.");
    EXPECT_TRUE(fake.helpTopics.empty());
}

}  // namespace
