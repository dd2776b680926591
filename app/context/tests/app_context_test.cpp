// Tests of app_context.h: the application context.
#include "app/context/app_context.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/context/tests/fake_ports.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/grid_description.h"
#include "common/run/job_owner.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"
namespace fs = std::filesystem;
namespace grid = zb::grid;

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

// A run's state is the run driver's and holds nothing of what the results
// windows show: their choices are the results view's.
template <class State>
constexpr bool holdsResultsChoices = requires(State state) {
    state.SortMode;
    state.SideBySideMode;
    state.ArchiveFileName;
};
static_assert(!holdsResultsChoices<zb::RunState>);
static_assert(holdsResultsChoices<zb::ResultsViewState>);

// Every port answers before an area registers its windows and after the
// registration has gone: the window says it is not part of this build,
// changes nothing and chooses nothing; some ports stay silent.
TEST_F(Context, AWindowPortLeftUnimplementedSaysItIsNotPartOfThisBuild) {
    zb::AppContext context(platform, desktop);
    zb::WindowPorts& ports = context.windows;
    struct Case {
        std::function<void()> ask;
        const char* said;  // nullptr: nothing is said
    };
    const grid::GridDescription stats;
    const Case cases[] = {
        {[&] { ports.results().showResultsWindow(nullptr); }, "The results window"},
        {[&] { EXPECT_FALSE(ports.run().launchRun(nullptr)); }, "The results window"},
        {[&] { ports.run().extendArchivedRun(nullptr, "sl1.SZP"); }, "Extending an archived run"},
        {[&] { ports.run().showMultiSimRules(nullptr); }, "The multi-sim window"},
        {[&] { ports.run().showBatchDialog(nullptr); }, "The batch facility"},
        {[&] { ports.run().showMultiSimStats(nullptr, stats); }, "The multi-sim statistics window"},
        {[&] { ports.run().abortAllWorkers(); }, nullptr},
        {[&] { ports.strategy().loadStrategyTables(); }, nullptr},
        {[&] { ports.strategy().editPlayingStrategy(nullptr, 5); }, "The playing-strategy editor"},
        {[&] { EXPECT_EQ(ports.strategy().editPlayingMultiStrategy(nullptr, 20001, 2), 0); },
         "The multi-strategy window"},
        {[&] { ports.strategy().maintainPlayingStrategies(nullptr); }, "The playing-strategy editor"},
        {[&] { ports.strategy().maintainBettingStrategies(nullptr); }, "The betting-strategy editor"},
        {[&] { ports.strategy().showEfficiencyCalculator(nullptr); }, "The efficiency calculator"},
        {[&] { EXPECT_TRUE(ports.setup().selectedArchiveRuns().empty()); }, nullptr},
        {[&] { ports.setup().refreshArchiveTree(); }, nullptr},
        {[&] { ports.index().showIndexReport(nullptr, "temp.rep"); },
         "The print preview of index-generation reports"},
        {[&] { ports.quillam().showQuillamViewer(nullptr, "Batch", "sl2.SZP"); }, "The Quillam viewer"},
        {[&] { ports.quillam().showViewerFromResults(nullptr, "Night"); }, "The Quillam viewer"},
    };
    auto askAll = [&] {
        for (const Case& c : cases) {
            platform.shown.clear();
            platform.advance(1);  // past the repeat rule
            c.ask();
            if (c.said) {
                ASSERT_EQ(platform.shown.size(), 1u) << c.said;
                EXPECT_EQ(platform.shown[0],
                          std::string(c.said) + " is not part of this build yet; nothing was changed.");
            } else {
                EXPECT_TRUE(platform.shown.empty()) << platform.shown.front();
            }
        }
    };
    for (bool built :
         {ports.results().inThisBuild(), ports.run().inThisBuild(), ports.strategy().inThisBuild(),
          ports.setup().inThisBuild(), ports.index().inThisBuild(), ports.quillam().inThisBuild()})
        EXPECT_FALSE(built);
    askAll();

    // A registered port answers for its area while it is registered; a
    // later registration stands in front of it until that one goes.
    zb::test::FakeStrategyPort strategies;
    zb::test::FakeStrategyPort standIn;
    int loads = 0;
    int standInLoads = 0;
    strategies.loadTables = [&] { ++loads; };
    standIn.loadTables = [&] { ++standInLoads; };
    platform.shown.clear();
    {
        auto registered = ports.add(strategies);
        EXPECT_TRUE(ports.strategy().inThisBuild());
        ports.strategy().loadStrategyTables();
        ports.strategy().maintainPlayingStrategies(nullptr);
        EXPECT_TRUE(platform.shown.empty());
        auto inFront = ports.add(standIn);
        ports.strategy().loadStrategyTables();
        inFront.reset();
        ports.strategy().loadStrategyTables();
    }
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(standInLoads, 1);
    // Once it has gone, the default answers again.
    askAll();
    EXPECT_EQ(loads, 2);
}

TEST_F(Context, AssistantSavesTheSettingsOnceTheyAreOpen) {
    zb::AppContext context(platform, desktop);
    SilentAgent agent;
    context.assistant.AssistantCharacter = &agent;
    zb::AssistantGreet(context.assistant, 1);  // settings not open yet: greeted, nothing saved
    EXPECT_EQ(agent.spoken, 1);
    EXPECT_FALSE(fs::exists(dir / "zuvuzira.dat"));

    context.settings.OpenSettingsRecord(dir, false);
    context.settings.update([&](auto& s) { s.ThreadsSetting = 5; });  // changed in memory only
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

// The recording ask service, noting for every OK box whether a step of the
// job owner was under way when it opened.
class StepWatchingAsk : public zb::test::RecordingAskUser {
public:
    StepWatchingAsk(zb::AppContext& context, std::vector<std::pair<std::string, bool>>& opened)
        : RecordingAskUser(&context.messages), context_(context), opened_(opened) {}
    void showNotice(const zb::Notice& notice) override {
        opened_.emplace_back(notice.text, context_.jobs().stepping());
        RecordingAskUser::showNotice(notice);
    }

private:
    zb::AppContext& context_;
    std::vector<std::pair<std::string, bool>>& opened_;
};

// No box opens inside a step of the job owner: what is said there through
// any of the context's doors goes out once the step has returned, in the
// order said; a question there, whose answer nothing can wait for, is the
// caller's fault.
TEST_F(Context, NoBoxOpensInsideAStepOfTheJobOwner) {
    zb::AppContext context(platform, desktop);
    std::vector<std::pair<std::string, bool>> opened;  // each box's text, and whether a step was under way
    StepWatchingAsk ask(context, opened);
    context.setAsk(&ask);
    platform.whileShown = [&](const std::string& text) {
        opened.emplace_back(text, context.jobs().stepping());
    };
    struct Door {
        std::string text;
        std::function<void(const std::string&)> say;
    };
    const std::vector<Door> doors = {
        {"the message window", [&](const std::string& t) { context.ShowMessage(t); }},
        {"its second routine", [&](const std::string& t) { context.messages.ShowMessage2(t); }},
        {"the ask service's message", [&](const std::string& t) { context.ask().message(t); }},
        {"an OK box", [&](const std::string& t) { context.ask().inform(t); }},
    };
    context.jobs().step([&] {
        for (const Door& door : doors)
            door.say(door.text);
        EXPECT_TRUE(opened.empty()) << opened.front().first;
    });
    std::vector<std::pair<std::string, bool>> expected;
    for (const Door& door : doors)
        expected.emplace_back(door.text, false);
    EXPECT_EQ(opened, expected);

    // Outside a step every box opens at once.
    opened.clear();
    for (const Door& door : doors)
        door.say(door.text + " again");
    EXPECT_EQ(opened.size(), doors.size());

    // A question or a line of text asked inside a step is refused before
    // anything is asked.
    ask.answers = {true};
    context.jobs().step([&] {
#ifndef NDEBUG
        EXPECT_THROW(context.ask().confirm("Overwrite Confirm", "Overwrite it?"), std::logic_error);
        EXPECT_THROW(context.ask().askText({"Rename", "New name:", "", 0, ""}), std::logic_error);
#endif
    });
    EXPECT_TRUE(ask.questions.empty());
    EXPECT_TRUE(ask.textRequests.empty());
    EXPECT_FALSE(context.jobs().stepping()) << "the refused question left the step whole";
    EXPECT_TRUE(context.ask().confirm("Overwrite Confirm", "Overwrite it?"));
    EXPECT_EQ(ask.questions, std::vector<std::string>{"Overwrite Confirm: Overwrite it?"});
}

}  // namespace
