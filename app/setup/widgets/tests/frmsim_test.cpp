// The start-up window under the offscreen platform: page tools, the
// configuration commands, activation after a run, and the dialogs.
#include "app/setup/widgets/frmsim.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>

#include "app/context/app_context.h"
#include "app/context/balloon_service.h"
#include "app/context/tests/fake_ports.h"
#include "app/context/tests/fake_reports.h"
#include "app/setup/logic/configurations.h"
#include "app/setup/logic/main_toolbar.h"
#include "app/setup/logic/preferences.h"
#include "app/setup/logic/report_setup.h"
#include "app/setup/models/configuration_tree_model.h"
#include "app/setup/widgets/balloon_help.h"
#include "app/setup/widgets/editor_pages.h"
#include "app/setup/widgets/frmabout.h"
#include "app/setup/widgets/frmasst.h"
#include "app/setup/widgets/frmrename.h"
#include "app/setup/widgets/transition_stack.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/records/file_io.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/report/report_kinds.h"
#include "common/run/job_owner.h"
#include "common/run/run_job.h"
#include "common/services/colour_theme.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"

namespace fs = std::filesystem;
using namespace zb;

namespace {

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        test::testApplication();
        dir = fs::temp_directory_path() / ("zb_frmsim_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        pair(kSampleSetupName, 0);
        ctx.folders.data = ctx.folders.work = ctx.folders.program = dir;
        ctx.settings.OpenSettingsRecord(dir, false);
        ctx.setAsk(&asked);  // questions are answered here; messages go on to the platform
        window = std::make_unique<frmsim>(ctx);
        window->Load();
    }
    void TearDown() override {
        window.reset();
        fs::remove_all(dir);
    }
    void pair(const std::string& name, std::int16_t simulator) {
        SetupPair p;
        p.seat.SetupName = name;
        p.sim.SimulatorType = simulator;
        saveSetupPair(dir, name, p);
    }
    QModelIndex nodeNamed(const std::string& text, int depth = 3) {
        QAbstractItemModel* model = window->SST->model();
        const auto found = model->match(model->index(0, 0), Qt::DisplayRole, QString::fromStdString(text), -1,
                                        Qt::MatchExactly | Qt::MatchRecursive);
        for (const QModelIndex& index : found)
            if (ConfigurationTreeModel::depthOf(index) == depth) return index;
        return {};
    }
    void select(const std::string& text) {
        const QModelIndex index = nodeNamed(text);
        ASSERT_TRUE(index.isValid()) << text;
        window->SST->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    void create(const std::string& typed) {
        window->ToolClick("new");
        window->OptName->setText(QString::fromStdString(typed));
        window->cmdInit->click();
    }

    fs::path dir;
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
    std::unique_ptr<frmsim> window;
    test::RecordingAskUser asked{&ctx.messages};
    std::vector<std::string>& questions = asked.questions;
};

TEST_F(Window, APageToolWithoutAConfigurationIsRefusedAndKeepsTheMarks) {
    QAction* rules = window->toolAction("SBar", "Rules");
    ASSERT_TRUE(rules);
    window->LastToolName = "earlier";
    rules->trigger();  // a click: the tool checks itself before the command runs
    ASSERT_EQ(platform.shown, (std::vector<std::string>{setup::kMustOpenConfiguration}));
    EXPECT_FALSE(rules->isChecked());
    EXPECT_EQ(window->LastToolName, "earlier");
    platform.advance(1);
    window->toolAction("SBar", "Start Sim")->trigger();
    EXPECT_EQ(platform.shown.size(), 2u);
}

// The Nuances (Complex) tool seeds the shuffle designer's first-use
// defaults into the designer's own fields of the settings file, and never
// the riffle-end chances that every run copies into its seats.
TEST_F(Window, TheNuancesToolSeedsTheShuffleDesignersDefaultsInTheirOwnFields) {
    create("Nuances");
    window->toolAction("SBar", "Complex")->trigger();
    const Bytes image = readSettingsFile(dir / "zuvuzira.dat").toBytes();
    const auto shortsAt = [&image](std::size_t offset, int count) {
        std::vector<int> values;
        for (std::size_t at = offset; at < offset + 2 * static_cast<std::size_t>(count); at += 2)
            values.push_back(static_cast<std::int16_t>(image[at] | (image[at + 1] << 8)));
        return values;
    };
    // Grab unit, grab +/-, (unused), top and bottom strips, strip +/-, plug
    // unit, plug +/-, riffle +/-, riffle size, neat piles.
    EXPECT_EQ(shortsAt(1154, 11), (std::vector<int>{1, 6, 0, 13, 13, 3, 0, 6, 1, 2, -1}));
    EXPECT_EQ(shortsAt(1182, 4), (std::vector<int>{80, 17, 3, 0})) << "the riffle percentages";
    EXPECT_EQ(shortsAt(1276, 4), (std::vector<int>{0, 0, 0, 0})) << "no end-of-riffle drift";
}

// The New page starts with an empty name each time: what is typed for the
// next configuration is its whole name, not the end of the last one's.
TEST_F(Window, TheNewPageStartsWithAnEmptyName) {
    create("b2");
    ASSERT_TRUE(setupPairExists(dir, "b2"));
    window->ToolClick("new");
    EXPECT_EQ(window->OptName->text(), "");
    QTest::keyClicks(window->OptName, "qm");
    window->cmdInit->click();
    EXPECT_TRUE(setupPairExists(dir, "qm"));
    EXPECT_FALSE(setupPairExists(dir, "b2qm"));
}

TEST_F(Window, ANewConfigurationIsCleanedCreatedOpenedAndRemembered) {
    create("a/b:c");
    EXPECT_EQ(window->OptName->text(), "a b c");
    EXPECT_TRUE(setupPairExists(dir, "a b c"));
    EXPECT_TRUE(window->ConfigurationOpen);
    EXPECT_EQ(window->CurrentPageName, "Setup");
    EXPECT_TRUE(window->toolChecked("Setup"));
    EXPECT_FALSE(window->toolChecked("new"));
    EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), "a b c");
    EXPECT_EQ(trimRight(readSettingsFile(dir / "zuvuzira.dat").ConfigNames[0]), "a b c")
        << "the recent list is saved";
    EXPECT_TRUE(platform.shown.empty());

    // Now the pages open.
    window->toolAction("SBar", "Rules")->trigger();
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(window->PageIndex, setup::kRulesPage);
    EXPECT_TRUE(window->toolChecked("Rules"));
    EXPECT_FALSE(window->toolChecked("Setup"));
}

TEST_F(Window, NamesThatCannotBeUsedAreRefused) {
    struct Case {
        std::string typed;
        std::string message;
    };
    const Case cases[] = {
        {" / : ", setup::kEnterName},
        {"", setup::kEnterName},
        {"A..B", "A configuration name cannot hold \"..\" or a folder separator."},
        {kSampleSetupName, setup::kNameExists},
    };
    for (const Case& c : cases) {
        platform.shown.clear();
        platform.advance(1);
        create(c.typed);
        EXPECT_EQ(platform.shown, (std::vector<std::string>{c.message})) << c.typed;
        EXPECT_FALSE(window->ConfigurationOpen) << c.typed;
    }
    EXPECT_FALSE(fs::exists(dir.parent_path() / "B.zba"));
}

TEST_F(Window, ALongNameIsCheckedInFullAndStoredAsFiftyCharacters) {
    const std::string full(51, 'L');
    pair(full, 0);
    create(full);
    EXPECT_EQ(platform.shown, (std::vector<std::string>{setup::kNameExists})) << "the full name is in use";

    const std::string other = std::string(50, 'M') + "N";
    platform.shown.clear();
    create(other);
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), std::string(50, 'M'));
    EXPECT_TRUE(setupPairExists(dir, std::string(50, 'M'))) << "the files carry the stored name, so it opens";
    EXPECT_TRUE(window->ConfigurationOpen);
}

TEST_F(Window, ALongNameCutInsideAnAccentedLetterKeepsWholeLettersAndOpensAgain) {
    // The 50th byte is the first of the two bytes of "é".
    const std::string stored = std::string(49, 'a');
    create(stored + "\xC3\xA9" + "z");
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), stored);
    EXPECT_EQ(trimRight(ctx.CurSeatSetup.SetupName), stored);
    EXPECT_EQ(trimRight(ctx.settings.Settings.ConfigNames[0]), stored);
    EXPECT_TRUE(setupPairExists(dir, stored));

    window->ToolClick("open");
    select(stored);
    platform.shown.clear();
    window->cmdInit->click();
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_TRUE(window->ConfigurationOpen);
    EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), stored);
}

TEST_F(Window, ANewConfigurationCopiesTheChosenBase) {
    pair("Base", 4);
    window->ToolClick("new");
    select("Base");
    window->OptName->setText("Copy");
    window->cmdInit->click();
    EXPECT_EQ(loadSetupPair(dir, "Copy").sim.SimulatorType, 4);
    EXPECT_EQ(ctx.CurSimSetup.SimulatorType, 4);
}

TEST_F(Window, OpenNeedsASelectedConfiguration) {
    pair("Mine", 1);
    window->ToolClick("open");
    EXPECT_EQ(window->cmdInit->text(), "Open");
    window->SST->clearSelection();
    window->cmdInit->click();
    EXPECT_EQ(platform.shown, (std::vector<std::string>{setup::kSelectConfiguration}));
    select("Mine");
    window->cmdInit->click();
    EXPECT_TRUE(window->ConfigurationOpen);
    EXPECT_EQ(ctx.CurSimSetup.SimulatorType, 1);
    EXPECT_EQ(trimRight(ctx.settings.Settings.ConfigNames[0]), "Mine");
}

// A short or damaged pair is refused on open, naming the file and what is
// wrong; it is left as it was and nothing of it is shown.
TEST_F(Window, ADamagedConfigurationIsRefusedNamingTheFile) {
    std::mt19937 random(48);
    Bytes noise(SeatSetupRecord::kSize);
    for (auto& byte : noise)
        byte = static_cast<std::uint8_t>(random());
    struct Case {
        const char* what;
        const char* extension;
        Bytes bytes;
        const char* told;
    };
    const Case cases[] = {
        {"a set-up file cut short", kSimSetupExtension, Bytes(100, 0), "\"Mine.zba\": file is too short"},
        {"a seat file of random bytes", kSeatSetupExtension, noise, "\"Mine.cfa\": "},
    };
    for (const Case& c : cases) {
        pair("Mine", 1);
        writeFileAtomic(dir / (std::string("Mine") + c.extension), c.bytes);
        platform.shown.clear();
        platform.advance(1);
        window->ToolClick("open");
        select("Mine");
        window->cmdInit->click();
        ASSERT_EQ(platform.shown.size(), 1u) << c.what;
        EXPECT_EQ(platform.shown[0].rfind("The configuration Mine cannot be opened: ", 0), 0u)
            << platform.shown[0];
        EXPECT_NE(platform.shown[0].find(c.told), std::string::npos) << platform.shown[0];
        EXPECT_FALSE(window->ConfigurationOpen) << c.what;
        EXPECT_EQ(readWholeFile(dir / (std::string("Mine") + c.extension)), c.bytes) << c.what;
    }
}

TEST_F(Window, DeletingTheOpenConfigurationClosesIt) {
    create("Doomed");
    ASSERT_TRUE(window->ConfigurationOpen);
    window->ToolClick("open");
    select("Doomed");
    window->CmdDel->click();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Delete Confirm: Are you sure you want to delete this configuration Doomed");
    EXPECT_FALSE(setupPairExists(dir, "Doomed"));
    EXPECT_FALSE(window->ConfigurationOpen) << "no later save can bring it back";
    EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), "");
    EXPECT_EQ(trimRight(ctx.settings.Settings.ConfigNames[0]), "") << "its recent slot is blanked";
    platform.shown.clear();
    window->toolAction("SBar", "Setup")->trigger();
    EXPECT_EQ(platform.shown, (std::vector<std::string>{setup::kMustOpenConfiguration}));
}

// The caption names a configuration only while one is open: at a start
// the pages may still name the one last run, and after the open one is
// deleted the caption is the configurator's own again.
TEST_F(Window, TheCaptionNamesOnlyAnOpenConfiguration) {
    const std::string configurator = std::string(setup::kProductWord) + " Simulation Configurator";
    const std::string named = std::string(setup::kProductWord) + " High Speed Simulator V6.0: Doomed";
    window->setWindowCaption(named);  // what the pages say of the set-up they hold
    EXPECT_EQ(window->windowTitle().toStdString(), configurator) << "nothing is open yet";
    create("Doomed");
    ASSERT_TRUE(window->ConfigurationOpen);
    EXPECT_EQ(window->windowTitle().toStdString(), named);
    window->ToolClick("open");
    select("Doomed");
    window->CmdDel->click();
    ASSERT_FALSE(window->ConfigurationOpen);
    EXPECT_EQ(window->windowTitle().toStdString(), configurator);
}

TEST_F(Window, ADeleteTheUserDeclinesChangesNothing) {
    pair("Kept", 0);
    window->ToolClick("open");
    select("Kept");
    asked.whenNoneLeft = Answer::No;
    window->CmdDel->click();
    EXPECT_TRUE(setupPairExists(dir, "Kept"));
}

TEST_F(Window, RenamingOntoAnExistingConfigurationFailsAndBothStay) {
    pair("A", 1);
    pair("B", 2);
    window->ToolClick("open");
    select("A");
    window->showRename = [this](const std::string& from) {
        frmRename dialog(ctx, 0, from, window.get());
        EXPECT_EQ(dialog.text1->text(), "A");
        dialog.text1->setText("B");
        dialog.cmdInit->click();
    };
    window->cmdRename->click();
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_NE(platform.shown[0].find("already exists"), std::string::npos) << platform.shown[0];
    EXPECT_EQ(loadSetupPair(dir, "A").sim.SimulatorType, 1);
    EXPECT_EQ(loadSetupPair(dir, "B").sim.SimulatorType, 2);
    EXPECT_FALSE(window->ConfigurationOpen);
    EXPECT_TRUE(nodeNamed("A").isValid()) << "the tree was rebuilt";
}

// A strategy's name is a fixed-width field of its file, padded with blanks
// or NULs: the rename box shows the name alone and takes what is typed.
TEST_F(Window, TheRenameBoxShowsAStoredNameWithoutItsPadding) {
    for (const char pad : {' ', '\0'}) {
        SCOPED_TRACE(static_cast<int>(pad));
        Bytes record(23512, 0);  // "sambet7.zb": its name, 26 bytes at 12
        const std::string name = "Ramp" + std::string(22, pad);
        std::copy(name.begin(), name.end(), record.begin() + 12);
        writeFileAtomic(dir / "sambet7.zb", record);
        frmRename dialog(ctx, 1, "7", nullptr);
        EXPECT_EQ(dialog.text1->text().toStdString(), "Ramp");
    }
}

// A multi-sim series and a batch list go on as their own job: the close of
// a results window, and the activations after it, start nothing, whatever
// configuration is open and whatever the settings file says of a step or an
// entry; the window keeps the set-up as the user left it (a run played its
// own copy: there is nothing to reload).
TEST_F(Window, TheCloseOfAResultsWindowStartsNoRun) {
    SetupPair multi;
    multi.sim.MultiSimKinds[0] = 9;  // two runs
    saveSetupPair(dir, "Multi", multi);
    ctx.settings.update([&](auto& s) { s.CurrentSetupName = "Multi"; });
    ctx.BatchList = {"Multi", "Multi"};
    int launches = 0;
    test::FakeRunPort runs;
    runs.launch = [&](QWidget*) {
        ++launches;
        return true;
    };
    auto registered = ctx.windows.add(runs);
    for (const auto& [step, position] : {std::pair{2, 0}, std::pair{1, 1}, std::pair{2, 2}}) {
        ctx.settings.update([&](auto& s) {
            s.MultiSimRunNumber = static_cast<std::int16_t>(step);
            s.BatchPosition = static_cast<std::int16_t>(position);
        });
        ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) { sim.MultiSimKinds[0] = 0; });
        window->resultsWindowClosed();
        QTest::qWait(0);
        window->Activate();
        QTest::qWait(0);
        EXPECT_EQ(launches, 0);
        EXPECT_EQ(ctx.CurSimSetup.MultiSimKinds[0], 0) << "the set-up as the user left it";
    }
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(Window, CommandsWhoseWindowComesLaterSaySoAndChangeNothing) {
    const std::vector<std::string> tools = {"ZbSpread", "Calculator", "Batch", "Multi"};
    for (const std::string& tool : tools) {
        platform.shown.clear();
        platform.advance(1);
        window->ToolClick(tool);
        ASSERT_EQ(platform.shown.size(), 1u) << tool;
        EXPECT_NE(platform.shown[0].find("not part of this build"), std::string::npos) << tool;
    }
    EXPECT_FALSE(window->ConfigurationOpen);
}

TEST_F(Window, ZbSpreadOpensTheSpreadsheetWindow) {
    test::FakeSpreadsheetPort spreadsheet;
    auto registered = ctx.windows.add(spreadsheet);
    platform.shown.clear();
    window->ToolClick("ZbSpread");
    EXPECT_EQ(spreadsheet.shown, 1);
    EXPECT_TRUE(platform.shown.empty());
}

TEST_F(Window, CalculatorOpensTheCalculatorsWindow) {
    test::FakeChartsPort charts;
    auto registered = ctx.windows.add(charts);
    platform.shown.clear();
    window->ToolClick("Calculator");
    EXPECT_EQ(charts.calculators, 1);
    EXPECT_EQ(charts.calculatorsFromViewer, 0);
    EXPECT_TRUE(platform.shown.empty());
}

// Balloon help that records what the windows do with their slots.
struct RecordedBalloons : BalloonService {
    void attach(QWidget*, Window slot) override {
        events.push_back(slot == Window::Main ? "attach main" : "attach");
    }
    void release(Window slot) override {
        events.push_back(slot == Window::Main ? "release main" : "release");
    }
    void setOn(bool on) override { switchedOn = on; }
    bool isOn() const override { return switchedOn; }
    void setResultsTables(int, std::vector<std::string>) override {}
    std::vector<std::string> events;
    bool switchedOn = true;
};

TEST_F(Window, TheToolsMenusStrategyWindowsOpenThroughTheContext) {
    RecordedBalloons balloons;
    ctx.balloons = &balloons;
    std::vector<std::string> opened;
    QWidget* const setupWindow = window.get();
    auto record = [&](const std::string& name) {
        return [&, name](QWidget* owner) {
            EXPECT_EQ(owner, setupWindow) << name;
            opened.push_back(name);
            balloons.events.push_back("shown " + name);
        };
    };
    test::FakeStrategyPort strategies;
    strategies.maintainPlaying = record("playing editor");
    strategies.maintainBetting = record("betting editor");
    strategies.efficiencyCalculator = record("efficiency calculator");
    auto registered = ctx.windows.add(strategies);
    for (const char* tool : {"Define Playing Strategy", "Define Betting Strategy", "Efficiency Calculator"}) {
        balloons.events.clear();
        window->ToolClick(tool);
        if (std::string(tool) == "Efficiency Calculator") {
            EXPECT_EQ(balloons.events.front(), "attach main") << "the framework's attach";
            EXPECT_EQ(balloons.events.back(), "shown efficiency calculator") << "no activation afterwards";
        } else {
            // The editor is shown with the window's balloons released, and
            // the window is activated again afterwards.
            const auto released = std::find(balloons.events.begin(), balloons.events.end(), "release main");
            ASSERT_NE(released, balloons.events.end()) << tool;
            ASSERT_NE(released + 1, balloons.events.end()) << tool;
            EXPECT_EQ(released[1].rfind("shown ", 0), 0u) << tool;
            EXPECT_EQ(balloons.events.back(), "attach main") << tool << ": activated again";
        }
    }
    EXPECT_EQ(opened,
              (std::vector<std::string>{"playing editor", "betting editor", "efficiency calculator"}));
    EXPECT_TRUE(platform.shown.empty());
    ctx.balloons = nullptr;
}

TEST_F(Window, StartSimWithoutRunAreaSaysSo) {
    create("Run me");
    platform.shown.clear();
    window->ToolClick("Start Sim");
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown[0].rfind("The results window", 0), 0u);
}

// A run of the open configuration: it ends when its maker ends it, or at
// its tick once told to.
class RunOfTheConfiguration final : public run::RunJob {
public:
    void tick() override {
        if (onTick) onTick();
    }
    void abort() override { finish(); }
    void fail() override { finish(); }
    bool ended() const override { return ended_; }
    run::JobEnd endedAs() const override { return run::JobEnd::Completed; }
    void finish() { ended_ = true; }
    std::function<void()> onTick;

private:
    bool ended_ = false;
};

// Start Sim is greyed while a run of the open configuration plays, and free
// again as soon as the run has ended, with no other event: already when the
// box its end opens is up, whichever step ended it; and when the run's maker
// ended it outside any step, at the owner's next wake-up, even once the pace
// of its ticks was changed after its end.
TEST_F(Window, StartSimIsFreeAgainAsSoonAsTheRunHasEnded) {
    create("Greyed");
    QAction* start = window->toolAction("SBar", "Start Sim");
    ASSERT_TRUE(start);
    // Said once the step has returned; each end its own words (a message
    // repeated at once is not shown again).
    const auto endSaying = [this](RunOfTheConfiguration& job, const std::string& words) {
        job.finish();
        ctx.ShowMessage(words);
    };
    struct Case {
        const char* how;
        std::function<void(RunOfTheConfiguration& job, run::JobId id)> end;
    };
    const std::vector<Case> cases = {
        {"news from its run thread", [&](RunOfTheConfiguration& job, run::JobId) {
             ctx.jobs().step([&] { endSaying(job, "Simulation Complete."); });
         }},
        {"its own tick", [&](RunOfTheConfiguration& job, run::JobId) {
             job.onTick = [&] { endSaying(job, "Aborted."); };
         }},
        {"outside any step, its pace changed after", [&](RunOfTheConfiguration& job, run::JobId id) {
             job.finish();
             ctx.jobs().setInterval(id, 0.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto job = std::make_shared<RunOfTheConfiguration>();
        run::JobTerms terms;
        terms.interval = 0.05;
        terms.configuration = "Greyed";
        terms.kind = run::JobKind::Simulation;
        const run::JobId id = ctx.jobs().adopt(job, terms);
        EXPECT_FALSE(start->isEnabled()) << "greyed while the run plays";
        std::optional<bool> enabledAtTheBox;
        platform.whileShown = [&](const std::string&) { enabledAtTheBox = start->isEnabled(); };
        c.end(*job, id);
        for (int wait = 0; wait < 100 && !start->isEnabled(); ++wait)
            QTest::qWait(10);
        EXPECT_TRUE(start->isEnabled()) << "still greyed after the run's end";
        if (std::string(c.how) != "outside any step, its pace changed after") {
            ASSERT_TRUE(enabledAtTheBox.has_value()) << "no box at the end";
            EXPECT_TRUE(*enabledAtTheBox) << "greyed while the end's box is up";
        }
        platform.whileShown = nullptr;
    }
}

TEST_F(Window, PreferencesSaveOnEveryChangeAndTheResetSavesTheWorkFirst) {
    frmAsst preferences(ctx, window.get());
    EXPECT_FALSE(preferences.optA[setup::kSuppressBalloons]->isVisibleTo(&preferences))
        << "companion mode only";
    EXPECT_EQ(readSettingsFile(dir / "zuvuzira.dat").GreyTheme, 0);
    preferences.optA[setup::kGreyTheme]->setChecked(true);
    EXPECT_EQ(readSettingsFile(dir / "zuvuzira.dat").GreyTheme, -1) << "saved at once";
    EXPECT_EQ(ctx.theme.colours.ThemeColour, 0xC0C0C0u);
    EXPECT_EQ(ctx.settings.GetOptionFlag(OptionFlag::SuppressBalloons), 0)
        << "the hidden balloon box keeps option 165";

    std::vector<std::string> order;
    preferences.saveWork = [&] { order.push_back("work saved"); };
    preferences.endProgram = [&] { order.push_back("ended"); };
    ctx.settings.update([&](auto& s) { s.AssistantGreeted[40] = -1; });
    platform.whileShown = [&](const std::string&) { order.push_back("message"); };
    preferences.cmdReset->click();
    EXPECT_EQ(order, (std::vector<std::string>{"work saved", "message", "ended"}));
    EXPECT_EQ(readSettingsFile(dir / "zuvuzira.dat").AssistantGreeted[40], 0);
}

TEST_F(Window, TheAboutBoxShowsTheVersion) {
    frmabout about(ctx, window.get());
    EXPECT_EQ(about.windowTitle(), "Orvanta Blackjack");
    EXPECT_EQ(about.pnltour1->text(), "Orvanta ZbData (Professional) Version 6.0.184");
    ctx.QmMode = true;
    frmabout companion(ctx, window.get());
    EXPECT_EQ(companion.pnltour1->text(), "Orvanta ZbQm Version 6.0.184");
}

TEST_F(Window, ActivationPutsTheBalloonOptionBackToWhatTheHelpMenuShows) {
    BalloonHelp help;
    ctx.balloons = &help;
    window->doactivate();
    QAction* menu = window->toolAction("mnuHelp", "Balloon Help");
    ASSERT_TRUE(menu->isChecked()) << "balloons on at start";
    // Another window switched the balloons off behind the menu's back.
    ctx.settings.update([](SettingsRecord& s) { s.SetOptionFlag(OptionFlag::SuppressBalloons, -1); });
    help.setOn(false);
    window->doactivate();
    EXPECT_EQ(ctx.settings.GetOptionFlag(OptionFlag::SuppressBalloons), 0);
    EXPECT_TRUE(help.isOn());
    EXPECT_TRUE(menu->isChecked());
    EXPECT_EQ(readSettingsFile(dir / "zuvuzira.dat").GetOptionFlag(OptionFlag::SuppressBalloons), 0)
        << "and saved";
    // The balloon tool flips the option, the switch and the menu together.
    window->ToolClick("Balloon Help");
    EXPECT_EQ(ctx.settings.GetOptionFlag(OptionFlag::SuppressBalloons), -1);
    EXPECT_FALSE(help.isOn());
    EXPECT_FALSE(menu->isChecked());
    EXPECT_EQ(window->cmdball->palette().color(QPalette::Button), QColor(192, 192, 192));
    ctx.balloons = nullptr;
}

TEST_F(Window, TheWindowColoursItsNameFrameAndPageTabsByTheTheme) {
    struct Case {
        std::int16_t greyTheme;
        QColor nameFrame, pageTabs;
    };
    const Case cases[] = {{0, QColor(255, 224, 192), QColor(240, 232, 208)},
                          {-1, QColor(192, 192, 192), QColor(192, 192, 192)}};
    for (const Case& c : cases) {
        // As the preferences dialog changes the theme.
        ctx.settings.update([&](auto& s) { s.GreyTheme = c.greyTheme; });
        SetThemeColours(ctx.theme, ctx.settings.Settings);
        window->DoMainColors();
        EXPECT_EQ(window->Frame3D1_2->palette().color(QPalette::Window), c.nameFrame) << c.greyTheme;
        EXPECT_EQ(window->vtab1->palette().color(QPalette::Window), c.pageTabs) << c.greyTheme;
    }
}

TEST_F(Window, PagesChangeAtOnceWithoutTransitions) {
    create("Quick");
    ctx.settings.update([&](auto& s) { s.NoTransitions = -1; });
    window->DoMainColors();
    EXPECT_EQ(ctx.theme.TransitionTime, 0);
    window->show();
    window->toolAction("SBar", "Betting")->trigger();
    EXPECT_FALSE(window->vtab1->animating());
    EXPECT_EQ(window->PageIndex, setup::kBettingPage);
    ctx.settings.update([&](auto& s) { s.NoTransitions = 0; });
    window->DoMainColors();
    window->toolAction("SBar", "Rules")->trigger();
    EXPECT_TRUE(window->vtab1->animating()) << "an 800 ms transition runs";
    window->hide();
}

TEST_F(Window, TheSetUpPagesSetTheToolsOfTheWindow) {
    window->showSimulatorTools(3);
    EXPECT_TRUE(window->toolAction("SBar", "Indexes")->isVisible());
    EXPECT_FALSE(window->toolAction("SBar", "Betting")->isVisible());
    EXPECT_FALSE(window->toolAction("mnuEdit", "Betting")->isVisible());
    EXPECT_EQ(window->toolAction("SBar", "Start Sim")->text(), "Start Gen");
    EXPECT_EQ(window->toolAction("SBar", "Start Sim")->toolTip(), "Start Gen")
        << "the tip says what it starts";
    window->showSimulatorTools(1);
    EXPECT_FALSE(window->toolAction("SBar", "Indexes")->isVisible());
    EXPECT_TRUE(window->toolAction("SBar", "Betting")->isVisible());
    EXPECT_EQ(window->toolAction("SBar", "Start Sim")->text(), "Start Sim");
    EXPECT_EQ(window->toolAction("SBar", "Start Sim")->toolTip(), "Start Sim");

    struct Case {
        int page;
        bool multi;
        int helpTopic;
    };
    const Case cases[] = {{setup::kSetupPage, true, 50},    {setup::kComplexPage, true, 218},
                          {setup::kTcCalcPage, true, 59},   {setup::kIndexesPage, false, 134},
                          {setup::kStartPage, false, 56},   {setup::kConfigurationPage, false, 56},
                          {setup::kArchivePage, false, 87}, {setup::kBettingPage, true, 54}};
    for (const Case& c : cases) {
        window->setPageTools(c.page);
        EXPECT_EQ(window->toolAction("mnuTools", "Multi")->isEnabled(), c.multi) << c.page;
        EXPECT_EQ(window->property("helpContext").toInt(), c.helpTopic) << c.page;
    }

    window->setNuancesBlink(true);
    EXPECT_TRUE(window->Timer4->isActive());
    window->setNuancesBlink(false);
    EXPECT_FALSE(window->Timer4->isActive());
    EXPECT_EQ(window->toolAction("SBar", "Complex")->text(), "Nuances");
}

// The Nuances tool blinks in the orange of the marked tabs: its caption
// stays, so that it never leaves an empty gap in the tool bar, and the tools
// beside it do not slide into its place, where a click would open another.
TEST_F(Window, TheBlinkingNuancesToolKeepsItsCaptionPlaceAndWidth) {
    window->resize(1000, 700);
    window->show();
    QApplication::processEvents();
    QAction* complex = window->toolAction("SBar", "Complex");
    QWidget* nuances = window->SBar->widgetForAction(complex);
    QWidget* archives = window->SBar->widgetForAction(window->toolAction("SBar", "Find"));
    ASSERT_NE(nuances, nullptr);
    ASSERT_NE(archives, nullptr);
    const QRect nuancesShown = nuances->geometry();
    const QRect archivesShown = archives->geometry();
    const QColor plain = nuances->palette().color(QPalette::ButtonText);
    window->Timer4->setInterval(1);
    for (const bool lit : {true, false}) {
        SCOPED_TRACE(lit);
        window->setNuancesBlink(true);
        auto isLit = [&] { return nuances->palette().color(QPalette::ButtonText) != plain; };
        for (int wait = 0; wait < 200 && isLit() != lit; ++wait)
            QTest::qWait(1);
        window->Timer4->stop();
        QApplication::processEvents();
        EXPECT_EQ(isLit(), lit) << "the blink lights the caption, then draws it plain";
        EXPECT_EQ(complex->text(), "Nuances");
        EXPECT_EQ(nuances->geometry(), nuancesShown);
        EXPECT_EQ(archives->geometry(), archivesShown);
    }
    window->setNuancesBlink(false);
    QApplication::processEvents();
    EXPECT_EQ(complex->text(), "Nuances");
    EXPECT_EQ(nuances->palette().color(QPalette::ButtonText), plain);
}

// The window on the real set-up pages, whose pictures the screen print takes.
class WindowWithPages : public Window {
protected:
    void SetUp() override {
        Window::SetUp();
        window.reset();
        auto pages = std::make_unique<setup::SetupPages>(ctx);
        pagesShown = pages.get();
        window = std::make_unique<frmsim>(ctx, std::move(pages));
        window->Load();
        window->resize(1000, 700);
    }
    setup::SetupPages* pagesShown = nullptr;
};

// With a configuration open and its pages shown, no control of the pages
// stands on the screen as a window of its own.
TEST_F(WindowWithPages, NoControlOfThePagesIsAWindowOfItsOwn) {
    window->show();
    create("Pages shown");
    ASSERT_TRUE(window->ConfigurationOpen);
    QApplication::processEvents();
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown->isVisible()) {
            EXPECT_EQ(shown, window.get())
                << shown->metaObject()->className() << " " << shown->objectName().toStdString();
        }
    }
}

TEST_F(WindowWithPages, TheScreenPrintShowsThePagesTwoToASheetInThePrintPreview) {
    test::RecordingReports reports;
    ctx.setReports(&reports);
    window->DoScreenPrint();
    EXPECT_EQ(platform.shown.back(), setup::kMustOpenForScreenPrint);
    EXPECT_TRUE(reports.requests.empty());

    create("Printed pages");
    ASSERT_TRUE(window->ConfigurationOpen);
    // Team play puts the Complex page's Teams tab in use: it is pictured too.
    setup::FormControls& controls = *pagesShown->formControls();
    controls.setChecked({setup::Ctl::optTeam}, true);
    const int tabBefore = controls.value({setup::Ctl::VTABD});
    window->DoScreenPrint();
    ctx.setReports(nullptr);
    ASSERT_EQ(reports.requests.size(), 1u);
    const test::RecordedReport& printed = reports.requests[0];
    EXPECT_EQ(printed.kind, report::kSetupScreenPrint);
    EXPECT_TRUE(printed.preview);
    ASSERT_TRUE(printed.document.printable()) << printed.document.failure().value_or("");
    EXPECT_EQ(printed.document.header(), "|" + window->windowTitle().toStdString());
    // Six pages and the Teams tab: seven pictures on four sheets.
    int pictures = 0, breaks = 0;
    for (const report::ReportItem& item : printed.document.items()) {
        if (const auto* p = std::get_if<report::PictureItem>(&item)) {
            ++pictures;
            EXPECT_GT(p->picture.widthPx, 0);
            EXPECT_FALSE(p->picture.png.empty());
        }
        if (std::holds_alternative<report::PageBreakItem>(item)) ++breaks;
    }
    EXPECT_EQ(pictures, 7);
    EXPECT_EQ(breaks, 3);
    EXPECT_EQ(controls.value({setup::Ctl::VTABD}), tabBefore) << "the tab shown before comes back";
}

TEST_F(WindowWithPages, ThePrintedSetUpPageReadsThePagesAsTheyStand) {
    create("Printed rules");
    setup::FormControls& controls = *pagesShown->formControls();
    controls.setValue({setup::Ctl::sp, 0}, 2);  // decks, not yet saved
    // The window answers for the set-up area's port (the program registers it).
    auto registered = ctx.windows.add(*window);
    const std::optional<SetupReportFacts> facts = ctx.windows.setup().setupReportFacts();
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->configurationValues[3], "2");
    EXPECT_EQ(facts->rules, setup::collectRuleEntries(controls));
    EXPECT_GE(facts->rules.size(), 10u);
}

// Another configuration opened or created, or a batch's first entry, takes
// the pages' place: while a row of the composition-dependent list is
// unfinished the save names it and the configuration stays open with the
// row as typed (the batch dialog does not open). Finished, the row is stored
// and the other configuration opens.
TEST_F(WindowWithPages, AnUnfinishedRowKeepsTheConfigurationOpen) {
    int batchDialogs = 0;
    test::FakeRunPort runs;
    runs.batchDialog = [&](QWidget*) { ++batchDialogs; };
    auto registered = ctx.windows.add(runs);
    pair("Other", 1);
    create("Typed rows");
    ASSERT_TRUE(window->ConfigurationOpen);
    window->ToolClick("Indexes");
    setup::FormControls& controls = *pagesShown->formControls();
    controls.setChecked({setup::Ctl::optIndOpt, 1}, true);
    controls.setCell({setup::Ctl::GCD}, 1, 1, "T,");
    const std::string named = "Composition Dependent Indexes, row 1, Player: \"T,\"";
    struct Case {
        const char* name;
        std::function<void()> choose;
    };
    for (const Case& c :
         {Case{"Open",
               [&] {
                   window->ToolClick("open");
                   select("Other");
                   window->cmdInit->click();
               }},
          Case{"New", [&] { create("Another"); }}, Case{"Batch", [&] { window->ToolClick("Batch"); }}}) {
        SCOPED_TRACE(c.name);
        platform.advance(1);  // a repeat of the message is shown again from here
        platform.shown.clear();
        c.choose();
        ASSERT_FALSE(platform.shown.empty());
        EXPECT_EQ(platform.shown.back().rfind(named, 0), 0u) << platform.shown.back();
        EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), "Typed rows");
        EXPECT_EQ(controls.cell({setup::Ctl::GCD}, 1, 1), "T,");
        EXPECT_FALSE(setupPairExists(dir, "Another"));
    }
    EXPECT_EQ(batchDialogs, 0);
    controls.setCell({setup::Ctl::GCD}, 1, 1, "T,6,2");
    window->ToolClick("Batch");
    EXPECT_EQ(batchDialogs, 1);
    window->ToolClick("open");
    select("Other");
    window->cmdInit->click();
    EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), "Other");
    EXPECT_EQ(ctx.CurSimSetup.SimulatorType, 1);
    EXPECT_EQ(loadSetupPair(dir, "Typed rows").sim.CdPlayerCards[0][2], 2);
}

// What was typed on the page on show, the page not left, is kept by every
// way out as a page change keeps it: File > Exit as the close box (Exit
// used to drop it); File > Save writes it and says so (it did nothing and
// said nothing).
TEST_F(WindowWithPages, EveryWayOutKeepsTheTypedPageAndSaveSaysWhatItDid) {
    struct Case {
        const char* name;
        std::function<void()> act;
        bool says;
    };
    const Case cases[] = {
        {"Saved", [&] { window->ToolClick("save"); }, true},
        {"Left by Exit", [&] { window->ToolClick("exit"); }, false},
        {"Left by the close box", [&] { window->close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->show();
        create(c.name);
        ASSERT_TRUE(window->ConfigurationOpen);
        ASSERT_NE(loadSetupPair(dir, c.name).sim.DecksChar, 3);
        pagesShown->formControls()->setValue({setup::Ctl::sp, 0}, 3);  // three decks, typed
        platform.advance(1);
        platform.shown.clear();
        c.act();
        EXPECT_EQ(loadSetupPair(dir, c.name).sim.DecksChar, 3) << "the typed page was dropped";
        if (c.says) {
            // After the pages' own corrections of the new configuration.
            ASSERT_FALSE(platform.shown.empty());
            EXPECT_EQ(platform.shown.back(), setup::configurationSaved(c.name));
        }
    }
    // With nothing open, Save says what must come first.
    window->ConfigurationOpen = false;
    platform.shown.clear();
    window->ToolClick("save");
    EXPECT_EQ(platform.shown, std::vector<std::string>{setup::kMustOpenConfiguration});
}

TEST_F(Window, PicturesOfTheWindowForTheRecord) {
    const char* shots = std::getenv("ZB_SCREENSHOT_DIR");
    if (!shots) GTEST_SKIP() << "ZB_SCREENSHOT_DIR is not set";
    pair("My Six Deck Game", 0);
    ctx.settings.update([&](auto& s) { s.ConfigNames[0] = "My Six Deck Game"; });
    ctx.theme.TransitionTime = 0;
    window->show();
    window->PageIndex = setup::kStartPage;
    window->DoTran1();
    QApplication::processEvents();
    window->grab().save(QString(shots) + "/frmsim_start_page.png");
    window->ToolClick("new");
    ctx.theme.TransitionTime = 0;
    window->OptName->setText("Double Deck Test");
    QApplication::processEvents();
    window->grab().save(QString(shots) + "/frmsim_new_configuration.png");
    window->hide();
}

}  // namespace
