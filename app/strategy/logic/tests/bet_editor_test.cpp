// Tests of bet_editor.h: what the betting-strategy editor decides.
#include "app/strategy/logic/bet_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/strategy/logic/bet_catalogue.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb::strategy;
using zb::BetStrategyRecord;
namespace fs = std::filesystem;

// Records what the editor asks of its window. States such as caption, tabs and page are
// overwritten, while calls and changes keep the history. One object serves all editors opened in a
// test, so entries of an earlier editor remain until the test clears them.
struct FakeBetUi : BetEditorUi, zb::test::RecordingAskUser {
    std::vector<std::string> calls;
    std::string caption, tabs, selectedKey;
    int shownPage = -1;
    std::vector<std::pair<int, int>> changes;  // (page, effect)
    std::map<std::string, bool> checked, available;
    bool toolBar = true, banner = false, wizardButtons = false, closed = false;
    BetTreePageLayout layout;
    StrategyTree tree;
    std::optional<std::string> newName;
    std::pair<int, int> focused{-1, -1};

    zb::AskUser& ask() override { return *this; }  // answers confirm() from `answers`, Yes when empty
    void setCaption(const std::string& c) override { caption = c; }
    // Notes the move with its effect and also sets shownPage, whereas showPage() sets the page
    // alone. A test can thus tell a tool-bar move from a page that was simply put up.
    void changePage(int page, int effect, bool) override {
        changes.push_back({page, effect});
        shownPage = page;
    }
    void showPage(int page) override { shownPage = page; }
    void setToolChecked(const std::string& tool, bool on) override { checked[tool] = on; }
    void setToolAvailable(const std::string& tool, bool on) override { available[tool] = on; }
    void setToolBarVisible(bool on) override { toolBar = on; }
    void setTabCaptions(const std::string& t) override { tabs = t; }
    void setWarningBanner(bool on) override { banner = on; }
    void setWizardButtons(bool on, const std::string&) override { wizardButtons = on; }
    void prepareTreePage(const BetTreePageLayout& l) override { layout = l; }
    void showTree(const StrategyTree& t, const std::string& select) override {
        tree = t;
        selectedKey = select;
    }
    void showView(const BetView&) override {}
    void focusBetCell(int r, int c) override { focused = {r, c}; }
    void showHelp(int topic) override { calls.push_back("help " + std::to_string(topic)); }
    void greet(int screen) override { calls.push_back("greet " + std::to_string(screen)); }
    void recallAssistant(int screen) override { calls.push_back("recall " + std::to_string(screen)); }
    std::optional<std::string> askText(const zb::TextRequest& request) override {
        calls.push_back("rename " + request.current);
        return newName;
    }
    void closeWindow() override { closed = true; }
    // Searches the whole history, not just the latest call, so it shows that something happened
    // but not when.
    bool called(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
};

// A Basic strategy over the count range -1 to 2 betting 1, 1, 2 and 4 units.
BetStrategyRecord rampRecord(const std::string& name) {
    BetStrategyRecord r;
    r.BetName = name;
    r.BasicStrategy = -1;
    r.CountRangeBase = 0;  // start -1 = shift -1 + offset 0
    r.CountRangeStart = -1;
    r.CountRangeEnd = 2;
    const int units[4] = {1, 1, 2, 4};
    // Entry k belongs to count -1 + k, so the bet of 4 units is the one for count 2, the end of
    // the range.
    for (int k = 0; k < 4; ++k) {
        r.StandardBets[k] = static_cast<std::int16_t>(units[k]);
        r.StandardHands[k] = 1;
    }
    r.ShuffleBet = 1;
    r.ShuffleHands = 1;
    r.TablesWidened = -1;
    // Marks the back-counting levels as filled in. With 0 here the editor would overwrite the
    // eight levels from the single start and stop values when it shows the record.
    r.WongValuesSet = 1;
    return r;
}

// An Advanced strategy over the count range 0 to 3 betting `code` everywhere.
BetStrategyRecord flatAdvanced(const std::string& name, int code) {
    BetStrategyRecord r;
    r.BetName = name;
    r.BasicStrategy = 0;
    r.CountRangeBase = 1;
    // The first count is base plus start, 1 - 1 = 0, so the range 0 to 3 uses the columns 0 to 3.
    r.CountRangeStart = -1;
    r.CountRangeEnd = 3;
    r.ShuffleBet = 1;
    r.ShuffleHands = 1;
    r.TablesWidened = -1;
    r.WongValuesSet = 1;
    // Fills both tables for each previous bet from 0 to 200 and all 22 count columns. A code holds
    // units plus 1000 for each hand beyond the first: 5 is one hand of five units, 1005 two hands
    // of five, 2004 three hands of four.
    for (int b = 0; b <= 200; ++b)
        for (int k = 0; k < 22; ++k) r.advancedTable(k, b) = r.advancedTable2(k, b) = static_cast<std::int16_t>(code);
    return r;
}

// Holds the records that the editor reaches by pointer, and a temporary folder for its files. A
// test writes the strategy files it needs there before it opens an editor on them.
struct BetFixture : ::testing::Test {
    zb::testing::TempFolder dir;
    zb::SettingsRecord settings;
    zb::SimSetupRecord setup;
    zb::SeatSetupRecord seats;
    int wizardStep = 5;
    FakeBetUi ui;

    // Runs load() and then activate(), so a test starts from the window as it stands after both.
    // Each call makes a new editor on the same ui, settings and folder.
    std::unique_ptr<BetEditor> open(BetEditorRequest request) {
        BetEditorEnvironment env;
        env.dataFolder = dir.path();
        env.settings = &settings;
        env.updateSettings = [this](const std::function<void(zb::SettingsRecord&)>& change) {
            change(settings);
            return true;
        };
        env.setup = &setup;
        env.seatSetup = &seats;
        env.setupWizardStep = &wizardStep;
        auto editor = std::make_unique<BetEditor>(env, ui, std::move(request));
        editor->load();
        editor->activate();
        return editor;
    }
    // The request with which another window asks to edit an existing strategy. The file must
    // already be in the folder, since the record is read from it on opening.
    BetEditorRequest editing(int number) {
        BetEditorRequest r;
        r.editRequest = number;
        r.givenNumber = true;
        r.editorCalled = true;
        return r;
    }
    // Builds a selection of one node that also has the focus. A folder needs firstHasChildren set
    // by the test, as the editor learns from that mark whether the node has anything below it.
    TreeSelection select(const std::string& key, const std::string& text = "") {
        TreeSelection s;
        s.selectedKeys = {key};
        s.focusedKey = key;
        s.focusedText = text;
        return s;
    }
};

// ------------------------------------------------------------ modes

TEST_F(BetFixture, PlainDefineShowsTheStartPageWithTheToolBar) {
    // An empty request opens no strategy, so the editor waits on the start page until a tool is
    // used.
    auto editor = open({});
    EXPECT_EQ(ui.shownPage, kBetStartPage);
    EXPECT_TRUE(ui.toolBar);
    EXPECT_FALSE(ui.banner);
    EXPECT_EQ(ui.caption, "Define Betting Strategy");
    EXPECT_TRUE(ui.called("greet 41"));
    EXPECT_FALSE(editor->strategyOpen());
}

TEST_F(BetFixture, AttachModePreselectsTheSeatsStrategyAndAttachesTheChoice) {
    // The preselection comes from this seat's cell. No strategy file exists in the folder, so the
    // captions and the choice rest on the catalogue alone.
    seats.SeatBetNumber[3] = 30003;
    BetEditorRequest request;
    request.attachMode = true;
    request.seat = 3;
    auto editor = open(request);
    EXPECT_EQ(ui.shownPage, kNewOpenPage);
    EXPECT_FALSE(ui.toolBar);
    EXPECT_EQ(ui.caption, "Attach Betting Strategy");
    EXPECT_EQ(ui.selectedKey, "30003");
    EXPECT_EQ(ui.tree.find("30003")->caption, "Wong in at +2");
    EXPECT_TRUE(ui.layout.attachVisible);
    EXPECT_FALSE(ui.layout.nameFrame);
    EXPECT_TRUE(ui.called("greet 49"));
    // The blank name does not stop the call: in attach mode the button takes the selected strategy
    // for the seat, while for a new strategy the same method insists on a name.
    editor->initOrAttach(select("30001", "1-4 Spread Heavy Cover"), " ");
    EXPECT_TRUE(ui.closed);
    EXPECT_EQ(seats.SeatBetNumber[3], 30001);
    EXPECT_TRUE(editor->result().attached);
    EXPECT_EQ(editor->result().attachedCaption, "1-4 Spread Heavy Cover");
}

TEST_F(BetFixture, AttachingToAHeatRowLeavesTheSeatAlone) {
    seats.SeatBetNumber[0] = 30000;
    BetEditorRequest request;
    request.attachMode = true;
    // With a heat row in the request, both the preselection and the result belong to that row:
    // strategy 30005 is selected, not the seat's 30000, and the choice goes into the set-up record
    // with its name.
    request.heatAttachRow = 1;
    request.betStrategyNumber = 30005;
    auto editor = open(request);
    EXPECT_EQ(ui.selectedKey, "30005");
    editor->initOrAttach(select("30004", "Depth Charging"), "");
    EXPECT_EQ(setup.HeatStrategyNumbers[1], 30004);
    // The stored name is trimmed before comparing because it can carry trailing blanks.
    EXPECT_EQ(zb::trimRight(setup.HeatStrategyNames[1]), "Depth Charging");
    EXPECT_EQ(seats.SeatBetNumber[0], 30000);
}

TEST_F(BetFixture, AMultiStrategyWindowLearnsTheChosenStrategysHands) {
    // The code 1002 is two hands of two units. The number of hands handed back to the caller is
    // the record's SeatsRequired, and the strategy is attached to the seat as well.
    BetStrategyRecord two = flatAdvanced("Two hands", 1002);
    two.SeatsRequired = 2;
    zb::writeBetStrategy(dir.path(), 120, two);
    BetEditorRequest request;
    request.attachMode = true;
    request.multiBetHandsRequest = true;
    auto editor = open(request);
    editor->initOrAttach(select("120", "Two hands"), "");
    EXPECT_EQ(editor->result().multiBetHands, 2);
    EXPECT_EQ(seats.SeatBetNumber[0], 120);
}

TEST_F(BetFixture, CancelAndDefineLeaveAttachMode) {
    BetEditorRequest request;
    request.attachMode = true;
    auto editor = open(request);
    // Defining from attach mode keeps the same window open and turns it into the ordinary editor
    // with its tool bar, while cancelling closes it. Each leaves its own mark in the result for
    // the caller.
    editor->defineInstead();
    EXPECT_TRUE(editor->result().defineRequested);
    EXPECT_EQ(ui.shownPage, kBetStartPage);
    EXPECT_TRUE(ui.toolBar);
    auto other = open(request);
    other->cancelAttach();
    EXPECT_TRUE(other->result().attachCancelled);
    EXPECT_TRUE(ui.closed);
}

TEST_F(BetFixture, DisplayModeShowsTheBannerAndNeverWrites) {
    zb::writeBetStrategy(dir.path(), 130, flatAdvanced("Shown", 2));
    // The whole file is compared byte for byte at the end, so a rewrite that changed any field
    // would show.
    const auto before = zb::readWholeFile(dir / "sambet130.zb");
    BetEditorRequest request = editing(130);
    request.displayOnly = true;
    auto editor = open(request);
    EXPECT_TRUE(ui.banner);
    // The caption carries the name at the full width of its field: five letters and 21 blanks, 26
    // in all.
    EXPECT_EQ(ui.caption, "Display Betting Strategy: Shown" + std::string(21, ' '));
    EXPECT_EQ(ui.shownPage, kBetTablePage);
    // An edit is tried, then a tool that would make a new strategy, then Exit, which in normal use
    // writes the open strategy. None of the three may touch the file.
    editor->editBetCell(2, 2, "7");
    editor->doFlip2("new");
    EXPECT_EQ(ui.messages.back(), "You cannot modify a strategy when using 'Display Strategy'");
    editor->doFlip2("Exit");
    EXPECT_TRUE(ui.closed);
    EXPECT_EQ(zb::readWholeFile(dir / "sambet130.zb"), before);
}

TEST_F(BetFixture, ARecordInMemoryIsShownWithoutReadingAFile) {
    BetEditorRequest request;
    // No strategy number is behind this request; the record travels in the request itself, so the
    // editor has to open it without looking in the folder, which stays empty.
    request.editRequest = -10;
    request.editorCalled = true;
    request.displayOnly = true;
    request.record = flatAdvanced("From the archive", 3);
    auto editor = open(request);
    EXPECT_TRUE(editor->strategyOpen());
    EXPECT_EQ(editor->view().betPairs.size(), 2u);  // previous bets 1 and 3
    EXPECT_EQ(dir.fileCount(), 0);
}

TEST_F(BetFixture, BackCountingOnlyModeOpensOnItsPageAndWritesStrategy29998) {
    BetEditorRequest request;
    // Both numbers name the reserved strategy 29998, and the record comes with the request. The
    // file is written on Exit, which is where the test reads the threshold back.
    request.editRequest = request.betStrategyNumber = kWongOnlyBetNumber;
    request.editorCalled = true;
    request.wongOnly = true;
    request.trueEdge = true;  // ignored in this mode
    request.record = flatAdvanced("Back-counting", 1);
    auto editor = open(request);
    EXPECT_EQ(ui.shownPage, kWongingPage);
    EXPECT_EQ(ui.caption, "Define Betting Strategy");
    EXPECT_TRUE(editor->strategyOpen());
    EXPECT_FALSE(ui.available["new"]);
    EXPECT_EQ(editor->helpTopic(), 359);
    EXPECT_TRUE(editor->editWongCell(1, 0, "3").accepted);
    // With half points in force a 3 would be stored as 6. This mode ignores trueEdge, so the
    // number is kept as typed.
    EXPECT_EQ(editor->record().WongInValues[0], 3);  // not doubled
    editor->doFlip2("Exit");
    EXPECT_EQ(zb::readBetStrategy(dir.path(), kWongOnlyBetNumber).WongInValues[0], 3);
}

// The batch's Wonging window could not be left: its strategy's bets of 0
// (tables the window does not show) refused every Exit. In this mode only
// what the page sets is checked; a start and stop that do not make a pair
// are said, and the user may leave without saving, the file as it was.
TEST_F(BetFixture, TheBackCountingOnlyWindowChecksWhatItShowsAndCanBeLeftWithoutSaving) {
    BetEditorRequest request;
    request.editRequest = request.betStrategyNumber = kWongOnlyBetNumber;
    request.editorCalled = true;
    request.wongOnly = true;
    request.record = flatAdvanced("Bets of nothing", 0);
    zb::writeBetStrategy(dir.path(), kWongOnlyBetNumber, request.record);
    {
        // Bets of 0 would fail the check of the bet table in the ordinary editor. Here Exit goes
        // through without a question because the start and stop methods do agree.
        auto editor = open(request);
        editor->doFlip2("Exit");
        EXPECT_TRUE(ui.closed) << (ui.messages.empty() ? "" : ui.messages.back());
        EXPECT_TRUE(ui.questions.empty());
    }
    // The same refused record is left once with the answer No, which keeps the window open, and
    // once with Yes, which closes it. The file must be the same after both.
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave);
        // The ui is shared by the rounds, so the closed mark and the messages of the round before
        // have to be cleared.
        ui.closed = false;
        ui.messages.clear();
        ui.questions.clear();
        BetStrategyRecord unpaired = flatAdvanced("Unpaired", 1);
        unpaired.WongInCondition = static_cast<std::int16_t>(kStartShuffle);
        unpaired.WongOutCondition = static_cast<std::int16_t>(kStopOff);
        request.record = unpaired;
        // Read again in each round, because the Exit above may have written the file and the
        // comparison needs its state just before this editor opens.
        const zb::Bytes before = zb::readWholeFile(dir / "sambet29998.zb");
        auto editor = open(request);
        ui.answers = {leave};
        editor->doFlip2("Exit");
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back(), "If Stop Play is set to OFF then Start Play must be set to OFF.");
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions.back(), std::string("Exit: ") + kLeaveWithoutSaving);
        EXPECT_EQ(ui.closed, leave);
        EXPECT_EQ(zb::readWholeFile(dir / "sambet29998.zb"), before) << "nothing written";
    }
}

// Any strategy the checks refuse at Exit: what is wrong is said, then the
// window offers to leave without saving.
TEST_F(BetFixture, ExitWithARefusedStrategyOffersToLeaveWithoutSaving) {
    BetStrategyRecord r = flatAdvanced("Adv", 2);
    // A start method with the stop switched off is not a pair, so the check at Exit refuses the
    // record although its bets are valid.
    r.WongInCondition = static_cast<std::int16_t>(kStartHand);
    r.WongOutCondition = static_cast<std::int16_t>(kStopOff);
    zb::writeBetStrategy(dir.path(), 173, r);
    const zb::Bytes before = zb::readWholeFile(dir / "sambet173.zb");
    auto editor = open(editing(173));
    // One answer is queued for the question to come; with an empty queue the fake would answer
    // Yes.
    ui.answers = {true};
    editor->doFlip2("Exit");
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back(), "If Stop Play is set to OFF then Start Play must be set to OFF.");
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.closed);
    EXPECT_EQ(zb::readWholeFile(dir / "sambet173.zb"), before);
}

TEST_F(BetFixture, BeforeAnyToolTheHelpIsThatOfThePageShown) {
    auto editor = open(BetEditorRequest{});
    EXPECT_EQ(ui.shownPage, kBetStartPage);
    // Without a tool chosen, the help topic follows the page on show, here the start page.
    EXPECT_EQ(editor->helpTopic(), 34);
}

// ------------------------------------------------------------ new, open, rename, delete

TEST_F(BetFixture, NewStrategiesTakeConsecutiveNumbersFrom100AndCopyTheirBase) {
    // The base has a back-counting setting and bets that a blank record would not have, so the
    // test can see that a new strategy copies the whole record and replaces the name.
    BetStrategyRecord base = flatAdvanced("Base", 5);
    base.WongInCondition = 3;
    zb::writeBetStrategy(dir.path(), 30000, base);
    auto editor = open({});
    editor->doFlip2("new");
    EXPECT_EQ(ui.layout.initCaption, "Init");
    EXPECT_TRUE(ui.layout.clearName);
    editor->initOrAttach(select("30000"), "First");
    // The last number used started at 0, yet the first new strategy gets 100, the lowest number
    // given to user strategies.
    EXPECT_EQ(settings.LastUserBetStrategy, 100);
    EXPECT_EQ(editor->result().betStrategyNumber, 100);
    EXPECT_TRUE(editor->result().opened);
    EXPECT_EQ(ui.caption, "Define Betting Strategy: First" + std::string(21, ' '));
    BetStrategyRecord made = zb::readBetStrategy(dir.path(), 100);
    EXPECT_EQ(zb::trimRight(made.BetName), "First");
    EXPECT_EQ(made.WongInCondition, 3);
    EXPECT_EQ(made.advancedTable(4, 7), 5);
    // The next one skips a number whose file exists.
    zb::writeBetStrategy(dir.path(), 101, base);
    // The last number is now 100, so 101 would be next; its file is already there, and the editor
    // goes on to 102 rather than overwrite it.
    editor->doFlip2("new");
    editor->initOrAttach(select("30000"), "Second");
    EXPECT_EQ(editor->result().betStrategyNumber, 102);
}

TEST_F(BetFixture, NewNeedsAStrategyAndAName) {
    zb::writeBetStrategy(dir.path(), 30000, flatAdvanced("Base", 5));
    auto editor = open({});
    editor->doFlip2("new");
    // A group is not a strategy and a name of blanks counts as empty. Both are refused before a
    // number is taken, so the last number used is still 0.
    editor->initOrAttach(select(kStandardBetGroup), "Mine");
    EXPECT_EQ(ui.messages.back(), "You must select a strategy first.");
    editor->initOrAttach(select("30000"), " ");
    EXPECT_EQ(ui.messages.back(), "Fill in a strategy name");
    EXPECT_EQ(settings.LastUserBetStrategy, 0);
}

TEST_F(BetFixture, RenameEndsTheEditingAndIncludedStrategiesKeepTheirNames) {
    zb::writeBetStrategy(dir.path(), 140, flatAdvanced("Old", 1));
    auto editor = open(editing(140));
    EXPECT_TRUE(editor->strategyOpen());
    ui.newName = "New";
    // Renaming writes the new name to the file and then closes the strategy in the editor. Tools
    // that need an open strategy answer with the open-first message until one is opened again.
    editor->rename(select("140"));
    EXPECT_EQ(zb::trimRight(zb::readBetStrategy(dir.path(), 140).BetName), "New");
    EXPECT_FALSE(editor->strategyOpen());
    editor->doFlip2("Bets");
    EXPECT_EQ(ui.messages.back(), kOpenFirstMessage);
    // Included strategies are refused by their number; no file 30002 exists in this folder.
    editor->rename(select("30002"));
    EXPECT_EQ(ui.messages.back(), "The included strategies cannot be renamed. Nothing was changed.");
}

TEST_F(BetFixture, DeleteUserStrategiesButNeverIncludedOnesOrAFolder) {
    for (int n : {150, 151, 152}) zb::writeBetStrategy(dir.path(), n, flatAdvanced("S" + std::to_string(n), 1));
    zb::writeBetStrategy(dir.path(), 30004, flatAdvanced("Depth Charging", 1));
    auto editor = open({});
    editor->doFlip2("open");
    // Two selected strategies bring the question with a count, a single one the question with its
    // name. No answers are queued, so the fake agrees to each.
    TreeSelection two;
    two.selectedKeys = {"150", "151"};
    two.focusedKey = "150";
    editor->deleteSelection(two);
    EXPECT_EQ(ui.questions.back(), "Confirm Delete: Are you sure you want to delete 2 strategies?");
    EXPECT_FALSE(fs::exists(dir / "sambet150.zb"));
    EXPECT_FALSE(fs::exists(dir / "sambet151.zb"));
    TreeSelection group = select(kUserBetGroup);
    // Marks the node as a folder. Deletion is then refused with a notice, and strategy 152 inside
    // it has to survive.
    group.firstHasChildren = true;
    editor->deleteSelection(group);
    EXPECT_EQ(ui.informs.back(), "For safety, an entire folder cannot be deleted.");
    EXPECT_TRUE(fs::exists(dir / "sambet152.zb"));
    // The file of this included strategy was written above so that its survival can be checked,
    // not just the message.
    editor->deleteSelection(select("30004", "Depth Charging"));
    EXPECT_TRUE(fs::exists(dir / "sambet30004.zb"));
    EXPECT_EQ(ui.messages.back(), "The included strategies cannot be deleted. Nothing was changed.");
    editor->deleteSelection(select("152", "S152"));
    EXPECT_EQ(ui.questions.back(), "Delete Confirm: Are you sure you want to delete strategy S152");
    EXPECT_FALSE(fs::exists(dir / "sambet152.zb"));
}

// ------------------------------------------------------------ tool bar

TEST_F(BetFixture, PageToolsEffectsAndGreetings) {
    zb::writeBetStrategy(dir.path(), 160, rampRecord("Ramp"));
    auto editor = open({});
    editor->doFlip2("open");
    EXPECT_EQ(ui.changes.back(), std::make_pair(int(kNewOpenPage), kBetEffectForward));
    EXPECT_TRUE(ui.called("greet 57"));
    // Opening a Basic strategy goes to the Basic page with the Rules tool checked and a single
    // tab. The bet table is not available until the strategy is turned into an Advanced one.
    editor->initOrAttach(select("160"), "");
    EXPECT_EQ(ui.changes.back(), std::make_pair(int(kBasicPage), kBetEffectForward));
    EXPECT_TRUE(ui.checked["Rules"]);
    EXPECT_EQ(ui.tabs, "Basic");
    EXPECT_FALSE(ui.available["Bets"]);
    editor->doFlip2("Advanced");
    EXPECT_EQ(ui.changes.back(), std::make_pair(int(kBetTablePage), kBetEffectForward));
    EXPECT_EQ(editor->record().BasicStrategy, 0);
    EXPECT_EQ(ui.tabs, "Basic|Parameters|Bet Table|Last Hand Table");
    const std::size_t changes = ui.changes.size();
    // The strategy is already Advanced, so nothing is converted and no page change is recorded.
    editor->doFlip2("Advanced");  // converts once only
    EXPECT_EQ(ui.changes.size(), changes);
    // Going to an earlier page uses the backward effect, while the moves above to later pages used
    // the forward one.
    editor->doFlip2("Rules");
    EXPECT_EQ(ui.changes.back(), std::make_pair(int(kBasicPage), kBetEffectBack));
    EXPECT_TRUE(ui.called("greet 30"));
    EXPECT_EQ(editor->helpTopic(), 30);
    editor->doFlip2("Wonging");
    EXPECT_EQ(editor->helpTopic(), 35);
}

TEST_F(BetFixture, BasicOnAnAdvancedStrategyAsksFirst) {
    zb::writeBetStrategy(dir.path(), 161, flatAdvanced("Adv", 2));
    auto editor = open(editing(161));
    // The queue holds a single No. The first press therefore changes nothing, and the second finds
    // the queue empty, gets Yes and converts.
    ui.answers = {false};
    editor->doFlip2("Basic");
    EXPECT_EQ(ui.questions.back(),
              "Confirm: If you change this strategy to a Basic Strategy; you will lose information in the Bets Table. "
              "Are you sure you want to convert to a Basic Strategy?");
    EXPECT_EQ(editor->record().BasicStrategy, 0);
    editor->doFlip2("Basic");
    EXPECT_EQ(editor->record().BasicStrategy, -1);
    EXPECT_EQ(ui.shownPage, kBasicPage);
}

// Any tool stores the open strategy before doing its own work; Help is used here because it
// changes nothing itself. Included strategies can be edited in memory, but neither Help nor Exit
// writes them.
TEST_F(BetFixture, EveryActionWritesAnOpenUserStrategyFirstButNotAnIncludedOne) {
    zb::writeBetStrategy(dir.path(), 162, flatAdvanced("Mine", 2));
    zb::writeBetStrategy(dir.path(), 30007, flatAdvanced("True Count +1", 2));
    const auto included = zb::readWholeFile(dir / "sambet30007.zb");
    auto mine = open(editing(162));
    // Grid cells start after two heading rows and two heading columns. Row 2 is the first row of
    // previous bet 1, and column 3 is count column 1, so the 9 lands in advancedTable(1, 1).
    mine->editBetCell(2, 3, "9");
    mine->doFlip2("Help");
    EXPECT_EQ(zb::readBetStrategy(dir.path(), 162).advancedTable(1, 1), 9);
    auto theirs = open(editing(30007));
    theirs->editBetCell(2, 3, "9");
    theirs->doFlip2("Help");
    theirs->doFlip2("Exit");
    EXPECT_EQ(zb::readWholeFile(dir / "sambet30007.zb"), included);
}

TEST_F(BetFixture, AFailedWriteIsReportedAndTheWindowStays) {
    zb::writeBetStrategy(dir.path(), 163, flatAdvanced("Mine", 2));
    auto editor = open(editing(163));
    // A folder with the strategy's file name makes the write fail without relying on access
    // rights. It is put there after opening, as the editor has to read the real file first.
    fs::remove(dir / "sambet163.zb");
    fs::create_directory(dir / "sambet163.zb");
    editor->doFlip2("Exit");
    EXPECT_FALSE(ui.closed);
    EXPECT_NE(ui.messages.back().find("could not be saved"), std::string::npos);
}

TEST_F(BetFixture, InTheSetupWizardTheWindowStaysToAttach) {
    zb::writeBetStrategy(dir.path(), 164, flatAdvanced("Mine", 2));
    BetEditorRequest request = editing(164);
    request.setupWizardActive = true;
    auto editor = open(request);
    // Exit within the set-up wizard goes to the null page instead of closing, so that the strategy
    // can still be attached.
    editor->doFlip2("Exit");
    EXPECT_FALSE(ui.closed);
    EXPECT_EQ(ui.shownPage, kNullPage);
}

TEST_F(BetFixture, WizardButtonsOfAttachMode) {
    BetEditorRequest request;
    request.attachMode = true;
    request.setupWizardActive = true;
    request.seat = 2;
    auto editor = open(request);
    EXPECT_TRUE(ui.wizardButtons);
    EXPECT_FALSE(ui.layout.attachVisible);
    EXPECT_TRUE(ui.layout.defineVisible);
    editor->wizardBack();
    // Pressed twice on purpose: the step goes from 5 to 3 and stays there, so the button sets the
    // step and does not count it down.
    editor->wizardBack();
    EXPECT_EQ(wizardStep, 3);
    EXPECT_FALSE(ui.closed);
    // Next attaches like the attach button and needs a selection too. The refused press leaves the
    // window open; the second attaches to seat 2 and closes without moving the step.
    editor->wizardNext(TreeSelection{}, "");
    EXPECT_EQ(ui.messages.back(), "You must select a strategy first.");
    editor->wizardNext(select("30000", "1-4 Spread"), "");
    EXPECT_TRUE(ui.closed);
    EXPECT_EQ(seats.SeatBetNumber[2], 30000);
    EXPECT_EQ(wizardStep, 3);
}

// ------------------------------------------------------------ validation

TEST_F(BetFixture, BasicRowsMustBetAtLeastOneUnitAndAtMost200) {
    // One row's units and hands and the message they must bring, nullptr where the row is valid.
    // The limit applies to the product: 200 x 1 is just allowed, 100 x 3 = 300 is not.
    struct Case {
        int units, hands;
        const char* message;
    };
    const Case cases[] = {
        {200, 1, nullptr},
        {100, 3, "Cannot bet more than 200 units in one round."},
        {0, 1, "Must bet at least one unit without using an advanced strategy."},
        {2, 0, "Must play at least one hand without using an advanced strategy. Fill in the Hands column."},
    };
    for (const auto& c : cases) {
        BetStrategyRecord r = rampRecord("Ramp");
        // Index 2 is the row for count 1. The other rows keep their valid bets, so a message can
        // come only from this one.
        r.StandardBets[2] = static_cast<std::int16_t>(c.units);
        r.StandardHands[2] = static_cast<std::int16_t>(c.hands);
        zb::writeBetStrategy(dir.path(), 170, r);
        ui.messages.clear();
        auto editor = open(editing(170));
        EXPECT_EQ(editor->validateBetStrategy(), c.message == nullptr) << c.units << "x" << c.hands;
        if (c.message) {
            EXPECT_EQ(ui.messages.back(), c.message);
        }
    }
}

TEST_F(BetFixture, AdvancedCellsBelowOneUnitFailAndBecomeCurrent) {
    zb::writeBetStrategy(dir.path(), 171, flatAdvanced("Adv", 2));
    auto editor = open(editing(171));
    EXPECT_TRUE(editor->validateBetStrategy());
    BetStrategyRecord r = flatAdvanced("Adv", 2);
    // The flat bet of 2 makes previous bets 1 and 2 appear as two pairs of rows. The second pair
    // starts at row 4, its second row is 5, and count column 2 is grid column 4, which gives the
    // focused cell 5, 4.
    r.advancedTable2(2, 2) = 0;
    zb::writeBetStrategy(dir.path(), 171, r);
    editor = open(editing(171));
    EXPECT_FALSE(editor->validateBetStrategy());
    EXPECT_EQ(ui.messages.back(), "Cannot bet less than one unit.");
    EXPECT_EQ(ui.focused, std::make_pair(5, 4));  // previous bet 2 (second pair), its "Lost" row, count 2
    // The code 1005 must be split into hands and units before the limits apply; read as plain
    // units it would be far above 200.
    r = flatAdvanced("Adv", 1005);  // two hands of five units pass
    zb::writeBetStrategy(dir.path(), 171, r);
    editor = open(editing(171));
    EXPECT_TRUE(editor->validateBetStrategy());
}

TEST_F(BetFixture, StartAndStopMethodsMustMakeAPair) {
    // One combination of start and stop methods and the message it must bring, nullptr for an
    // accepted pair. The bets of the record are valid, so only the pair is judged.
    struct Case {
        int start, stop;
        const char* message;
    };
    const Case cases[] = {
        {kStartOff, kStopOff, nullptr},
        {kStartShuffle, kStopHand, nullptr},
        {kStartHand, kStopOff, "If Stop Play is set to OFF then Start Play must be set to OFF."},
        {kStartOff, kStopShuffle, "If Start Play is set to OFF then Stop Play must be set to OFF."},
        {kStartShuffle, kStopShuffle, "Start Play and Stop Play cannot both be set to SHUFFLE."},
        {kStartRcAtLeast, kStopTcAtMost, "Start Play and Stop Play cannot bet set to different Count methods (RC vs. TC.)"},
        {kStartTcAtLeast, kStopRcAtMost, "Start Play and Stop Play cannot bet set to different Count methods (RC vs. TC.)"},
        {kStartRcAtLeast, kStopRcAtLeast, "RC>= and RC<= cannot both be set."},
        {kStartTcAtLeast, kStopTcAtLeast, "TC>= and TC<= cannot both be set."},
        {kStartRcAtLeast, kStopTcAtLeast, nullptr},
        {kStartTcAtMost, kStopOff, "If Stop Play is set to OFF then Start Play must be set to OFF."},
    };
    for (const auto& c : cases) {
        BetStrategyRecord r = flatAdvanced("Adv", 2);
        r.WongInCondition = static_cast<std::int16_t>(c.start);
        r.WongOutCondition = static_cast<std::int16_t>(c.stop);
        zb::writeBetStrategy(dir.path(), 172, r);
        // The ui is shared by the cases, so old messages are removed before the next record is
        // checked.
        ui.messages.clear();
        auto editor = open(editing(172));
        EXPECT_EQ(editor->validateBetStrategy(), c.message == nullptr) << c.start << "/" << c.stop;
        if (c.message) {
            EXPECT_EQ(ui.messages.back(), c.message);
            // A refused pair also moves the window to the back-counting page, where the two
            // methods can be changed.
            EXPECT_EQ(ui.shownPage, kWongingPage);
        }
    }
}

// ------------------------------------------------------------ cell edits

TEST_F(BetFixture, BasicTableEntriesAreCheckedBeforeTheyReachTheRecord) {
    zb::writeBetStrategy(dir.path(), 173, rampRecord("Ramp"));
    auto editor = open(editing(173));
    // Column 1 holds the units and column 2 the hands, and grid row 1 is the first count. Eight
    // hands exceed the seven allowed, so the entry is refused and the cell is opened again.
    EntryOutcome o = editor->editBasicCell(1, 2, "8");
    EXPECT_EQ(o.message, "Cannot play more than seven hands");
    EXPECT_TRUE(o.reopen);
    EXPECT_TRUE(editor->editBasicCell(1, 1, "8").accepted);
    EXPECT_TRUE(editor->editBasicCell(2, 1, "50").accepted);
    // The row already bets 50 units, so five hands would make 250. The refused entry leaves the
    // stored single hand as it was.
    o = editor->editBasicCell(2, 2, "5");
    EXPECT_EQ(o.message, "Cannot bet more than 200 units in one round.");
    EXPECT_EQ(editor->record().StandardHands[1], 1);
    EXPECT_EQ(editor->editBasicCell(3, 1, "x").message, "Invalid numeric");
    // Units are whole numbers: 2.5 is accepted and stored as 2.
    EXPECT_TRUE(editor->editBasicCell(3, 1, "2.5").accepted);
    EXPECT_EQ(editor->record().StandardBets[2], 2);
}

TEST_F(BetFixture, BetTableEntriesInTheNotation) {
    zb::writeBetStrategy(dir.path(), 174, flatAdvanced("Adv", 1));
    auto editor = open(editing(174));
    ASSERT_EQ(editor->view().betPairs.size(), 1u);  // previous bet 1 only
    // Two hands of 100 units are stored as 1000 + 100 = 1100 and reach the limit of 200 exactly.
    // Four hands of 60 make 240 and are refused with the cell opened again.
    EXPECT_TRUE(editor->editBetCell(2, 2, "2x100").accepted);
    EXPECT_EQ(editor->record().advancedTable(0, 1), 1100);
    EntryOutcome o = editor->editBetCell(2, 3, "4x60");
    EXPECT_EQ(o.message, "Total bet in a round cannot exceed 200 units");
    EXPECT_TRUE(o.reopen);
    // Too many hands, plain text, a zero on either side of the x and a negative number are all
    // invalid. Unlike an excessive total, they do not open the cell again, and the record keeps
    // its 1.
    for (const char* bad : {"8x10", "abc", "2x0", "0x5", "-5"}) {
        o = editor->editBetCell(3, 3, bad);
        EXPECT_EQ(o.message, "Invalid input") << bad;
        EXPECT_FALSE(o.reopen);
    }
    EXPECT_EQ(editor->record().advancedTable2(1, 1), 1);
    EXPECT_TRUE(editor->editBetCell(3, 3, "150").accepted);
    EXPECT_EQ(editor->record().advancedTable2(1, 1), 150);
    // Bets that lead to new previous bets add their pairs of rows.
    std::vector<int> bets;
    for (const auto& p : editor->view().betPairs) bets.push_back(p.bet);
    // A previous bet is the total of the round, so the entry 2x100 brings in the pair for 200, and
    // 150 its own.
    EXPECT_EQ(bets, (std::vector<int>{1, 150, 200}));
}

TEST_F(BetFixture, TheLastRoundPairWritesRow199) {
    BetStrategyRecord r = flatAdvanced("Adv", 1);
    r.LastRoundBet = -1;
    zb::writeBetStrategy(dir.path(), 175, r);
    auto editor = open(editing(175));
    ASSERT_EQ(editor->view().betPairs.back().label, "Last Rnd");
    // Each pair takes two rows after the two heading rows, so the last pair starts at 2 + 2 times
    // the number of pairs before it. Its entries go to row 199 of the table, not to a row named
    // after a bet.
    const int row = 2 + 2 * static_cast<int>(editor->view().betPairs.size() - 1);
    EXPECT_TRUE(editor->editBetCell(row, 2, "3").accepted);
    EXPECT_EQ(editor->record().advancedTable(0, 199), 3);
    EXPECT_EQ(editor->view().betPairs.back().label, "Last Rnd");
}

TEST_F(BetFixture, BackCountingThresholdsInHalfPoints) {
    BetStrategyRecord r = flatAdvanced("Adv", 1);
    zb::writeBetStrategy(dir.path(), 176, r);
    BetEditorRequest request = editing(176);
    request.trueEdge = true;
    auto editor = open(request);
    EXPECT_TRUE(editor->editWongCell(3, 0, "2.5").accepted);
    // With trueEdge the thresholds are kept in half points, so 2.5 is stored as 5.
    EXPECT_EQ(editor->record().ObserveStopValues[0], 5);
    auto whole = open(editing(176));
    whole->editWongCell(3, 0, "2.5");
    // Without it the threshold is a whole number and a half goes to the even neighbour: 2.5
    // becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(whole->record().ObserveStopValues[0], 2);
    whole->editWongCell(3, 1, "3.5");
    EXPECT_EQ(whole->record().ObserveStopValues[1], 4);
    EXPECT_EQ(whole->editWongCell(1, 0, "a").message, "Invalid numeric");
}

// ------------------------------------------------------------ spins and stores

TEST_F(BetFixture, RangeSpinsMoveBackOrCarryTheirTwin) {
    BetStrategyRecord r = flatAdvanced("Adv", 1);
    r.CountRangeBase = 3;  // Count Range 2 to 5
    r.CountRangeEnd = 5;
    zb::writeBetStrategy(dir.path(), 177, r);
    auto editor = open(editing(177));
    // A start of 6 would pass the end of 5 and is put back to 5.
    editor->changeSpin(kSpinRangeStart, 6);
    EXPECT_EQ(editor->view().spins[kSpinRangeStart], 5);
    // The end goes back to the start shown (one step back from 1 left it at
    // 2, below the start).
    editor->changeSpin(kSpinRangeEnd, 1);
    EXPECT_EQ(editor->view().spins[kSpinRangeEnd], 5);
    EXPECT_EQ(editor->record().CountRangeBase, 3);  // the record keeps the last accepted values
    EXPECT_EQ(editor->record().CountRangeEnd, 5);

    // The table has 22 count columns, so the range can span at most 21 steps. An end of 19 carries
    // the start along to 19 - 21 = -2, and the starting index of the Advanced page shows the same
    // value.
    editor->changeSpin(kSpinRangeStart, -3);
    editor->changeSpin(kSpinRangeEnd, 10);
    editor->changeSpin(kSpinRangeEnd, 19);
    EXPECT_EQ(editor->view().spins[kSpinRangeStart], -2);
    EXPECT_EQ(editor->view().spins[kSpinStartingIndex], -2);
    editor->changeSpin(kSpinRangeStart, -3);
    editor->changeSpin(kSpinRangeEnd, 10);
    // The limit works the other way too: a start of -12 pulls the end down to -12 + 21 = 9. The
    // record keeps the start as base plus shift, -11 - 1 = -12.
    editor->changeSpin(kSpinStartingIndex, -12);
    EXPECT_EQ(editor->view().spins[kSpinEndingIndex], 9);
    EXPECT_EQ(editor->record().CountRangeEnd, 9);
    EXPECT_EQ(editor->record().CountRangeStart, -1);
    EXPECT_EQ(editor->record().CountRangeBase, -11);
    EXPECT_EQ(editor->view().betColumns.size(), 2u + 22u);
}

// A typed number past what its twin allows goes to the limit, with a
// message (one step back from 50 left the start of the range at 49, past
// its end); a click of the arrows steps back without one.
TEST_F(BetFixture, ATypedNumberPastItsTwinTakesTheLimitAndSaysSo) {
    BetStrategyRecord r = flatAdvanced("Adv", 1);
    r.CountRangeBase = 3;  // Count Range 2 to 5
    r.CountRangeEnd = 5;
    r.ResetAfterShuffle = -1;
    r.ShuffleHands = 5;
    r.ShuffleBet = 10;
    zb::writeBetStrategy(dir.path(), 179, r);
    // Each case sets a spin near its limit and then changes it. A difference of one counts as a
    // click of the arrows and is corrected silently; a larger jump counts as typed and brings the
    // message.
    struct Case {
        int spin;
        int from;  // set first, by the arrows
        int typed;
        int kept;
        const char* message;  // nullptr: none
    };
    // The range is 2 to 5, and the shuffle round may bet at most 50 units. With five hands the bet
    // can be 50 / 5 = 10, and with ten units the hands can be 50 / 10 = 5.
    for (const Case& c :
         {Case{kSpinRangeStart, 4, 50, 5, "Count Range Start can be at most 5: it was set to 5"},
          Case{kSpinRangeStart, 5, 6, 5, nullptr},
          Case{kSpinStartingIndex, 4, 99, 5, "Starting Index can be at most 5: it was set to 5"},
          Case{kSpinRangeEnd, 3, -40, 2, "Count Range End must be at least 2: it was set to 2"},
          Case{kSpinEndingIndex, 2, 1, 2, nullptr},
          Case{kSpinShuffleBet, 9, 40, 10, "Shuffle Bet can be at most 10: it was set to 10"},
          Case{kSpinAdvShuffleHands, 4, 7, 5, "Shuffle Hands can be at most 5: it was set to 5"}}) {
        SCOPED_TRACE(c.typed);
        auto editor = open(editing(179));
        editor->changeSpin(c.spin, c.from);
        ui.messages.clear();
        editor->changeSpin(c.spin, c.typed);
        EXPECT_EQ(editor->view().spins[c.spin], c.kept);
        if (c.message)
            EXPECT_THAT(ui.messages, ::testing::ElementsAre(c.message));
        else
            EXPECT_THAT(ui.messages, ::testing::IsEmpty());
    }
}

TEST_F(BetFixture, TheShuffleRoundBetsAtMost50Units) {
    BetStrategyRecord r = flatAdvanced("Adv", 1);
    r.ResetAfterShuffle = -1;
    r.ShuffleHands = 5;
    r.ShuffleBet = 10;
    zb::writeBetStrategy(dir.path(), 178, r);
    auto editor = open(editing(178));
    // Five hands of 11 units make 55, above the 50 allowed, so the bet returns to 10. The spins of
    // the Basic and the Advanced page show the same two record fields and have to agree after each
    // change.
    editor->changeSpin(kSpinAdvShuffleBet, 11);
    EXPECT_EQ(editor->view().spins[kSpinAdvShuffleBet], 10);
    EXPECT_EQ(editor->view().spins[kSpinShuffleBet], 10);
    editor->changeSpin(kSpinShuffleHands, 4);
    EXPECT_EQ(editor->view().spins[kSpinAdvShuffleHands], 4);
    EXPECT_EQ(editor->record().ShuffleHands, 4);
    // Without "Reset after shuffle" the shuffle round is one hand of one unit.
    editor->setResetAfterShuffle(false);
    EXPECT_EQ(editor->record().ShuffleBet, 1);
    EXPECT_EQ(editor->record().ShuffleHands, 1);
    EXPECT_EQ(editor->view().spins[kSpinAdvShuffleBet], 1);
    EXPECT_FALSE(editor->view().shuffleSpinsEnabled);
}

TEST_F(BetFixture, StoringCompletesTheTables) {
    // All bets start at 0, so any other value found after storing was either set below or filled
    // in by storeStrategy().
    BetStrategyRecord r = flatAdvanced("Adv", 0);
    r.CountRangeBase = 3;  // Count Range 2 to 5: columns 0..3
    r.CountRangeEnd = 5;
    for (int k = 0; k <= 3; ++k) {
        r.advancedTable(k, 1) = r.advancedTable2(k, 1) = 1;
        r.advancedTable(k, 5) = r.advancedTable2(k, 5) = 5;
        r.advancedTable(k, 10) = r.advancedTable2(k, 10) = 10;
    }
    r.advancedTable(1, 1) = 5;  // so that previous bets 5 and 10 are shown
    r.advancedTable(2, 1) = 10;
    r.advancedTable(3, 10) = 2004;  // three hands of four units
    zb::writeBetStrategy(dir.path(), 179, r);
    auto editor = open(editing(179));
    editor->storeStrategy();
    const BetStrategyRecord& s = editor->record();
    // Columns past the last count of the range take the bet of that last count, column 3, up to
    // the end of the table.
    for (int k = 4; k < 22; ++k) EXPECT_EQ(s.advancedTable(k, 5), s.advancedTable(3, 5)) << k;
    // Previous bets that are not shown take the row of the next larger one shown: 2 to 4 that of
    // 5, and 6 to 9 that of 10.
    for (int b = 2; b <= 4; ++b) EXPECT_EQ(s.advancedTable2(0, b), 5) << b;
    for (int b = 6; b <= 9; ++b) EXPECT_EQ(s.advancedTable2(0, b), 10) << b;
    EXPECT_EQ(s.advancedTable2(0, 11), 0);
    // The code 2004 asks for three hands, more than any other entry, and that sets the seats the
    // strategy requires.
    EXPECT_EQ(s.SeatsRequired, 3);
}

TEST_F(BetFixture, MaxHandsTakesTheShuffleRoundsHandsWhenMore) {
    BetStrategyRecord r = flatAdvanced("Adv", 2019);  // three hands of 19... within 200
    // Both codes mean three hands, so the tables alone would require three seats. The shuffle
    // round plays four, and the larger number is stored.
    r.advancedTable(1, 1) = 2020;
    r.ResetAfterShuffle = -1;
    r.ShuffleHands = 4;
    zb::writeBetStrategy(dir.path(), 180, r);
    auto editor = open(editing(180));
    editor->storeStrategy();
    EXPECT_EQ(editor->record().SeatsRequired, 4);
}

TEST_F(BetFixture, StartingAtTheShuffleSwitchesOffEnteringTheShoeAgain) {
    BetStrategyRecord r = flatAdvanced("Adv", 1);
    r.EnterShoeMultiple = -1;
    zb::writeBetStrategy(dir.path(), 181, r);
    auto editor = open(editing(181));
    // Starting at the shuffle clears the mark for entering the shoe again and needs no count
    // levels, so both grids disappear. An at-most start shows the start levels alone, and an
    // at-least start adds the observation levels.
    editor->setStartMethod(kStartShuffle);
    EXPECT_EQ(editor->record().EnterShoeMultiple, 0);
    EXPECT_FALSE(editor->view().startGrid);
    EXPECT_FALSE(editor->view().observationGrid);
    editor->setStartMethod(kStartRcAtMost);
    EXPECT_TRUE(editor->view().startGrid);
    EXPECT_FALSE(editor->view().observationGrid);
    editor->setStartMethod(kStartRcAtLeast);
    EXPECT_TRUE(editor->view().observationGrid);
    // Entering the shoe again and forcing a shuffle on exit exclude each other: whichever is
    // switched on last clears the other.
    editor->setEnterShoeMultiple(true);
    editor->setForceShuffle(true);
    EXPECT_EQ(editor->record().EnterShoeMultiple, 0);
    editor->setEnterShoeMultiple(true);
    EXPECT_EQ(editor->record().ForceShuffleOnExit, 0);
}

TEST_F(BetFixture, ShowingGivesZeroSettingsTheirDefaultsAndSeedsTheLevels) {
    BetStrategyRecord r = flatAdvanced("Adv", 1);
    // Zero in these four fields is taken as not set, and opening the strategy replaces it with the
    // default: 1, 5, 6 and 156.
    r.ShuffleHands = 0;
    r.LastRoundBetUnits = 0;
    r.ReentryDelay = 0;
    r.RestrictedCards = 0;
    // With this mark at 0 the eight levels are filled from the single start and stop values, 3 and
    // -1, and the observation levels get -99. The mark then reads 1, so the levels count as filled
    // in.
    r.WongValuesSet = 0;
    r.WongInValue = 3;
    r.WongOutValue = -1;
    zb::writeBetStrategy(dir.path(), 182, r);
    auto editor = open(editing(182));
    const BetStrategyRecord& s = editor->record();
    EXPECT_EQ(s.ShuffleHands, 1);
    EXPECT_EQ(s.LastRoundBetUnits, 5);
    EXPECT_EQ(s.ReentryDelay, 6);
    EXPECT_EQ(s.RestrictedCards, 156);
    for (int level = 0; level < 8; ++level) {
        EXPECT_EQ(s.WongInValues[level], 3);
        EXPECT_EQ(s.WongOutValues[level], -1);
        EXPECT_EQ(s.ObserveStopValues[level], -99);
    }
    EXPECT_EQ(s.WongValuesSet, 1);
}

TEST_F(BetFixture, LastHandDefaultsAndChoices) {
    BetStrategyRecord r = flatAdvanced("Adv", 1);
    // Makes the bet after a tie repeat the last one, which is why the defaults give the entries 6
    // and 7 Last Bet while entry 0 follows the last hand's status.
    r.SameBetAfterPush = -1;
    zb::writeBetStrategy(dir.path(), 183, r);
    auto editor = open(editing(183));
    editor->setToDefaults();
    EXPECT_EQ(editor->view().lastHand[6], "Last Bet");
    EXPECT_EQ(editor->view().lastHand[7], "Last Bet");
    EXPECT_EQ(editor->view().lastHand[0], "Last Hand Status");
    editor->chooseLastHand(3, kLastHandLost);
    EXPECT_EQ(editor->record().LastHandStatus[3], 1);
    EXPECT_EQ(editor->view().lastHand[3], "Lost");
    // The choice is refused for this entry, which keeps the 2 that stands for Last Bet.
    editor->chooseLastHand(7, kLastHandStatus);  // never offered for a tie
    EXPECT_EQ(editor->record().LastHandStatus[7], 2);
}

TEST_F(BetFixture, RunningCountOnTheBasicPageResetsTheLastHandTable) {
    BetStrategyRecord r = rampRecord("Ramp");
    // A value other than the default 3, so that a reset of the table can be noticed.
    r.LastHandStatus[0] = 0;
    zb::writeBetStrategy(dir.path(), 184, r);
    auto editor = open(editing(184));
    // The first argument is false for the running count and true for the true count; the second
    // tells whether the change comes from the Advanced page. Only the call from the Basic page,
    // below, puts the last-hand table back to 3.
    editor->setRunningCount(false, true);  // the Advanced page only relabels
    EXPECT_EQ(editor->record().LastHandStatus[0], 0);
    EXPECT_EQ(editor->view().betTitle, "Running Count");
    editor->setRunningCount(true, false);
    EXPECT_EQ(editor->record().LastHandStatus[0], 3);
    EXPECT_EQ(editor->view().basicHeading, "TC");
}

TEST_F(BetFixture, BasicTablesAreGeneratedWhenStored) {
    zb::writeBetStrategy(dir.path(), 185, rampRecord("Ramp"));
    auto editor = open(editing(185));
    EXPECT_EQ(editor->view().basicRows.size(), 4u);
    // The first and last rows of the Basic table are open-ended: -1 also covers all lower counts,
    // and 2 all higher ones.
    EXPECT_EQ(editor->view().basicRows[0].label, "<=-1");
    EXPECT_EQ(editor->view().basicRows[3].label, ">=2");
    // Storing turns the four rows of the Basic strategy into the full tables that an Advanced one
    // would hold.
    editor->storeStrategy();
    const BetStrategyRecord& s = editor->record();
    // Levels -1, 0, 1, 2 bet 1, 1, 2, 4: after a previous bet of 1 the bet is each level's own.
    const int want[4] = {1, 1, 2, 4};
    // The bet of a Basic strategy depends on the count alone, so the row for previous bet 4 in the
    // second table has to hold the same four bets as the row for 1 in the first.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(s.advancedTable(k, 1), want[k]) << k;
        EXPECT_EQ(s.advancedTable2(k, 4), want[k]) << k;
    }
    EXPECT_EQ(s.SeatsRequired, 1);
}

}  // namespace
