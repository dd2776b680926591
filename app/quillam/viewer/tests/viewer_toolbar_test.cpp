// The viewer's tool bar decisions: the dispatch table with its refusals, the
// panels' Back, the zoom, the compare answers and the conditions lookup.
#include "app/quillam/viewer/viewer_toolbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/quillam/viewer/viewer_controller.h"
#include "app/quillam/viewer/widget_layout.h"

namespace zb::quillam {
namespace viewer_toolbar_cases {

// Drives the tool bar's decisions without a window: which command a tool gives or why it is
// refused, what opening and leaving a panel restores, and how a looked-up game moves the viewer's
// choosers. The controller works on a ViewerState and on three interfaces, which are replaced here
// by a library that notes its calls, a clock that stands still and a message sink that keeps its
// texts. Tests set up the state, call one function and then read the state, the panels or the
// recorded calls. The last test compares the tool table with the bands built for the bar and the
// print pop-up.
class RecordingLibrary : public ViewerLibrary {
public:
    // Holds the recorded steps in call order, so a test can check which came first and which last.
    std::vector<std::string> calls;
    void DoRead() override { calls.push_back("DoRead"); }
    void docalc() override { calls.push_back("docalc"); }
    void DoSpread() override { calls.push_back("DoSpread"); }
    void DoSums() override { calls.push_back("DoSums"); }
    void DoSumm() override { calls.push_back("DoSumm"); }
    void DoGOP() override { calls.push_back("DoGOP"); }
    void DoWidgets() override { calls.push_back("DoWidgets"); }
    // This step and the next leave no entry, so they cannot affect what a test reads at the front
    // or back of the list.
    void readWeights() override {}
    void LoadCMB() override {}
};

// Time never advances, so nothing that a test sees can depend on how long it took to run.
class StillClock : public ViewerClock {
public:
    std::int64_t nowMs() const override { return 0; }
};

class RecordingMessages : public ViewerMessages {
public:
    std::vector<std::string> shown;
    void showMessage(const std::string& text) override { shown.push_back(text); }
};

// A tool's key must equal its caption in lower case, and the order of the table is the order on
// the bar. Renaming a caption therefore means changing its key and the lists below.
TEST(ViewerToolbar, ToolsKeepTheirKeysOrderAndThePrintMenu) {
    std::vector<std::string> bar;
    std::vector<std::string> printMenu;
    for (const ViewerTool& tool : kViewerTools) {
        std::string lower = tool.caption;
        // The lambda takes an unsigned char because tolower is undefined for negative values,
        // which a plain char may hold.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(lower, tool.key);
        (tool.inPrintMenu ? printMenu : bar).push_back(tool.key);
    }
    EXPECT_EQ(bar, (std::vector<std::string>{"summary", "bet report", "calculators", "chart it!", "fernlow",
                                             "quillam", "sim parms", "columns", "compare", "print", "help",
                                             "export"}));
    EXPECT_EQ(printMenu, (std::vector<std::string>{"screenprint", "report"}));
}

// The empty widget area's notice names the tool that customizes the screen
// by the caption it has on the bar.
TEST(ViewerToolbar, TheEmptyWidgetAreaNamesTheCustomizingTool) {
    // The tool is found by what it does, not by its name, so the notice is checked against
    // whichever tool currently gives the Columns command.
    const auto customizing = std::find_if(kViewerTools.begin(), kViewerTools.end(), [](const ViewerTool& tool) {
        return dispatchTool(tool.key, true, false).command == ToolCommand::Columns;
    });
    // Guards the next statement, which dereferences the iterator.
    ASSERT_NE(customizing, kViewerTools.end());
    EXPECT_NE(std::string(kNoWidgetsCaption).find(std::string("Hit the ") + customizing->caption + " button"),
              std::string::npos)
        << kNoWidgetsCaption;
}

// The second argument says whether a simulation exists for the chosen game, the third whether the
// viewer was opened from results. The names here are captions, while the search above passes
// lower-case keys; both are accepted.
TEST(ViewerToolbar, DispatchAnswersEveryToolInBothModes) {
    struct Case {
        const char* name;
        ToolCommand command;
        bool refusedFromResults;
    };
    const Case cases[] = {
        {"Summary", ToolCommand::Summary, true},
        {"Bet Report", ToolCommand::BetReport, true},
        {"Calculators", ToolCommand::Calculators, false},
        {"Chart IT!", ToolCommand::ChartIt, true},
        {"Fernlow", ToolCommand::ConditionsLookup, true},
        {"Quillam", ToolCommand::QuillamTables, false},
        {"Sim Parms", ToolCommand::SimParms, true},
        {"Columns", ToolCommand::Columns, false},
        {"Screenprint", ToolCommand::ScreenPrint, false},
        {"Report", ToolCommand::Report, false},
        {"Help", ToolCommand::Help, false},
        {"Export", ToolCommand::Export, false},
        {"Compare", ToolCommand::Compare, true},
        {"Print", ToolCommand::Nothing, false},
        {"no such tool", ToolCommand::Nothing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No simulation for the chosen decks and rules: every tool, Help included.
        const ToolDispatch none = dispatchTool(c.name, false, false);
        EXPECT_EQ(none.command, ToolCommand::Nothing);
        EXPECT_EQ(none.message, kNoValidSim);
        // With both obstacles present, the missing simulation is the one reported, so that check
        // has to come before the refusal for results.
        EXPECT_EQ(dispatchTool(c.name, false, true).message, kNoValidSim);

        // An unknown name and the Print tool both give Nothing with an empty message, which sets
        // them apart from a refusal, where Nothing comes with a text.
        const ToolDispatch archived = dispatchTool(c.name, true, false);
        EXPECT_EQ(archived.command, c.command);
        EXPECT_EQ(archived.message, "");

        const ToolDispatch fromResults = dispatchTool(c.name, true, true);
        EXPECT_EQ(fromResults.command, c.refusedFromResults ? ToolCommand::Nothing : c.command);
        EXPECT_EQ(fromResults.message, c.refusedFromResults ? kNotFromZbData : "");
    }
}

// Back has to do three things: return the backcount box to its state before the summary opened,
// hide the panels in favour of the bar, and recompute the main view for the decks now chosen.
TEST(ViewerToolbar, BackRestoresTheSummarysBackcountChoiceAndTheMainView) {
    ViewerState state;
    RecordingLibrary library;
    StillClock clock;
    RecordingMessages messages;
    ViewerController controller(state, library, clock, messages);
    state.lib.optDecks.entries = {"Eight", "Six", "Four", "Double", "Single"};
    // Entry 4 is "Single", while ViewedDecks still says 6. Back must take the deck count from the
    // chooser, so 1 is expected afterwards.
    state.lib.optDecks.index = 4;
    state.ViewedDecks = 6;
    ViewerPanels panels;

    // Before the summary was ever opened Back clears the box.
    state.lib.optBC.checked = true;
    panels.betsVisible = true;
    panels.barVisible = false;
    panels.helpContext = kBetReportHelpContext;
    backFromPanels(controller, library, panels);
    EXPECT_FALSE(state.lib.optBC.checked);
    EXPECT_FALSE(panels.betsVisible);
    EXPECT_FALSE(panels.summaryVisible);
    EXPECT_TRUE(panels.barVisible);
    EXPECT_EQ(panels.helpContext, kViewerHelpContext);
    EXPECT_EQ(state.ViewedDecks, 1);
    EXPECT_TRUE(state.flags.PenChartStale);
    EXPECT_TRUE(state.flags.PenTableStale);
    // Data is read before anything is calculated and the widgets are drawn last. The size check
    // comes first because front and back of an empty list are undefined.
    ASSERT_GE(library.calls.size(), 3u);
    EXPECT_EQ(library.calls.front(), "DoRead");
    EXPECT_EQ(library.calls.back(), "DoWidgets");

    // Opened with the box ticked, changed on the panel, Back puts it back.
    state.lib.optBC.checked = true;
    // Opening the panel remembers the box as it is now, so the tick has to be set before this
    // call; a change made after it is what Back undoes.
    openSummaryPanel(controller, panels);
    EXPECT_TRUE(state.flags.SummaryShown);
    EXPECT_TRUE(panels.summaryVisible);
    EXPECT_EQ(panels.helpContext, kToolbarHelpTopic);
    state.lib.optBC.checked = false;
    backFromPanels(controller, library, panels);
    EXPECT_TRUE(state.lib.optBC.checked);
    EXPECT_FALSE(state.flags.SummaryShown);
    EXPECT_EQ(panels.helpContext, kViewerHelpContext);
}

// The entries follow no arithmetic rule, so each is listed. An index of -1 gives the same button
// as entry 0.
TEST(ViewerToolbar, ZoomEntriesGiveTheirChartButtons) {
    const std::pair<int, int> cases[] = {{-1, 9}, {0, 9}, {1, 8}, {2, 7}, {3, 4},
                                         {4, 2},  {5, 1}, {6, 6}, {7, 10}};
    for (auto [index, button] : cases)
        EXPECT_EQ(preselectedChart(index), button) << index;
}

// A positive answer is treated as an archive to open and -10 asks for all of them; 0 and another
// negative number such as -3 do nothing.
TEST(ViewerToolbar, CompareAnswers) {
    EXPECT_EQ(compareFollowUp(0), CompareFollowUp::Nothing);
    EXPECT_EQ(compareFollowUp(-10), CompareFollowUp::CompareAll);
    EXPECT_EQ(compareFollowUp(12), CompareFollowUp::OpenArchive);
    EXPECT_EQ(compareFollowUp(-3), CompareFollowUp::Nothing);
}

// The rule entry is a sum of 8 for H17, 4 for surrender and 2 for DAS, so H17 with DAS is 10. The
// three flags of a game stand in the order H17, surrender, DAS. The shuffle point is the undealt
// part of the shoe, rounded to a card and then held within low and high.
TEST(ViewerToolbar, ConditionsLookupChoosesDecksRulesAndShufflePoint) {
    struct Case {
        ConditionsGame game;
        int low, high;
        // These are the expected results. The unclipped point is kept beside the final one: 10 %
        // dealt from 416 cards leaves 374.4, so 374 is reported unclipped and 300 after the
        // maximum is applied.
        bool apply;
        const char* deckWord;
        int rule, unclipped, point;
    };
    const Case cases[] = {
        // Six decks, H17, DAS, no surrender, 75 % dealt: 0.25 x 312 = 78 cards.
        {{75, 6, true, false, true}, 13, 260, true, "Six", 10, 78, 78},
        // The whole shoe dealt: 0 cards, held to the spinner's minimum.
        {{100, 6, true, false, true}, 13, 260, true, "Six", 10, 0, 13},
        // Above the maximum, lowered to it.
        {{10, 8, false, true, false}, 26, 300, true, "Eight", 4, 374, 300},
        // A deck cell of 0 is one deck; 52 x 33 / 100 = 17.16.
        {{67, 0, false, false, false}, 0, 52, true, "Single", 0, 17, 17},
        // 45 x 52 / 100 = 23.4; 75 x 104 / 100 = 78; rounded to the nearest card.
        {{55, 1, true, true, true}, 0, 52, true, "Single", 14, 23, 23},
        {{25, 2, false, false, false}, 0, 104, true, "Double", 0, 78, 78},
        // 20 x 364 / 100 = 72.8. Seven decks have no tables: the deck choice stays, the rest applies.
        {{80, 7, true, true, false}, 13, 360, true, "", 12, 73, 73},
        // Closed without a game.
        {{0, 6, true, true, true}, 13, 260, false, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Labels a failure with penetration and decks in one number: 75 % and 6 decks print as
        // 7506.
        SCOPED_TRACE(c.game.penetration * 100 + c.game.decks);
        // This variant computes a result from its arguments; the one with the small first letter,
        // used in the tests below, also changes the viewer's state through the controller.
        const LookupApplied got = ApplyConditionsLookup(c.game, c.low, c.high);
        EXPECT_EQ(got.apply, c.apply);
        EXPECT_EQ(got.deckWord, c.deckWord);
        EXPECT_EQ(got.ruleIndex, c.rule);
        EXPECT_EQ(got.unclippedPoint, c.unclipped);
        EXPECT_EQ(got.shufflePoint, c.point);
    }
}

// Setting up the choosers needs their entries first, because the lookup's deck word and rule
// number are turned into selections among them.
TEST(ViewerToolbar, LookupMovesTheViewersChoosersAndShufflePoint) {
    ViewerState state;
    RecordingLibrary library;
    StillClock clock;
    RecordingMessages messages;
    ViewerController controller(state, library, clock, messages);
    state.lib.optDecks.entries = {"Eight", "Six", "Four", "Double", "Single"};
    state.lib.optDecks.index = 2;
    // The order matters: position 10 must be "H17 DAS", as the rule number is used as an index.
    // Each game is followed by its RSA twin, which is why the lookup's numbers are even.
    state.lib.Combo1.entries = {
        "S17", "S17 RSA", "S17 DAS", "S17 DAS RSA", "S17 Sr", "S17 Sr RSA", "S17 DAS Sr", "S17 DAS Sr RSA",
        "H17", "H17 RSA", "H17 DAS", "H17 DAS RSA", "H17 Sr", "H17 Sr RSA", "H17 DAS Sr", "H17 DAS Sr RSA"};
    state.lib.Combo1.index = 0;
    state.lib.XP[kCutOff].setRange(13, 260);
    state.lib.XP[kCutOff].setValue(100);
    // The batch ran every deck count and every rule pair.
    for (const int decks : {1, 2, 4, 6, 8})
        state.lib.OptDeck[static_cast<std::size_t>(decks)].checked = true;
    // A game the batch lacks would be refused, so the decks and rule pairs are ticked to let the
    // lookups below through.
    for (auto& pair : state.lib.OptRules)
        pair.checked = true;

    // Closed without a game: nothing changes.
    EXPECT_FALSE(applyConditionsLookup(controller, {}).apply);
    EXPECT_EQ(state.lib.optDecks.index, 2);
    EXPECT_EQ(state.lib.Combo1.index, 0);
    EXPECT_EQ(state.lib.XP[kCutOff].value, 100);

    // 75 % of 312 cards leaves 78, which lies inside the spinner's range of 13 to 260 and is taken
    // as it is.
    applyConditionsLookup(controller, {75, 6, true, false, true});
    EXPECT_EQ(state.lib.optDecks.text(), "Six");
    EXPECT_EQ(state.lib.Combo1.text(), "H17 DAS");
    EXPECT_EQ(state.lib.XP[kCutOff].value, 78);

    // The whole shoe dealt: 0 cards, raised to the spinner's minimum.
    applyConditionsLookup(controller, {100, 6, false, true, false});
    EXPECT_EQ(state.lib.Combo1.text(), "S17 Sr");
    EXPECT_EQ(state.lib.XP[kCutOff].value, state.lib.XP[kCutOff].minimum);
}

// A game the batch did not run: 2 and 6 decks, and only the S17 pairs
// without surrender. The game shown stays and the refusal names what is
// missing.
TEST(ViewerToolbar, LookupOfAGameTheBatchDoesNotHoldKeepsTheGameShown) {
    ViewerState state;
    RecordingLibrary library;
    StillClock clock;
    RecordingMessages messages;
    ViewerController controller(state, library, clock, messages);
    state.lib.optDecks.entries = {"Eight", "Six", "Four", "Double", "Single"};
    state.lib.optDecks.index = 1;
    state.lib.Combo1.entries = {
        "S17", "S17 RSA", "S17 DAS", "S17 DAS RSA", "S17 Sr", "S17 Sr RSA", "S17 DAS Sr", "S17 DAS Sr RSA",
        "H17", "H17 RSA", "H17 DAS", "H17 DAS RSA", "H17 Sr", "H17 Sr RSA", "H17 DAS Sr", "H17 DAS Sr RSA"};
    state.lib.Combo1.index = 2;
    state.lib.XP[kCutOff].setRange(13, 260);
    state.lib.XP[kCutOff].setValue(78);
    // OptDeck is indexed by the deck count itself, so 2 and 6 stand for those games; OptRules
    // holds one entry for each pair of chooser entries, so its entry 1 covers chooser entries 2
    // and 3.
    state.lib.OptDeck[2].checked = true;
    state.lib.OptDeck[6].checked = true;
    state.lib.OptRules[0].checked = true;  // S17
    state.lib.OptRules[1].checked = true;  // S17 DAS

    struct Case {
        ConditionsGame game;
        const char* refusal;
    } cases[] = {
        {{75, 8, false, false, true}, "This batch holds no 8-deck game; the game shown is kept."},
        {{75, 1, false, false, false}, "This batch holds no 1-deck game; the game shown is kept."},
        {{75, 5, false, false, false}, "This batch holds no 5-deck game; the game shown is kept."},
        {{75, 6, true, false, true},
         "This batch holds no game with the rules H17 DAS; the game shown is kept."},
        {{75, 2, false, true, false},
         "This batch holds no game with the rules S17 Sr; the game shown is kept."},
    };
    // The state is not reset between cases. That works because a refusal must leave it unchanged,
    // so each case also proves that the one before moved nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        // The decks are checked separately from the rules: the first three games fail on their
        // deck count, and the last two have decks the batch holds but rules it does not.
        const LookupApplied applied = applyConditionsLookup(controller, c.game);
        EXPECT_FALSE(applied.apply);
        EXPECT_EQ(applied.refusal, c.refusal);
        EXPECT_EQ(state.lib.optDecks.text(), "Six");
        EXPECT_EQ(state.lib.Combo1.text(), "S17 DAS");
        EXPECT_EQ(state.lib.XP[kCutOff].value, 78);
    }
    // A game the batch holds is applied: 2 decks, S17, 50 % dealt.
    const LookupApplied applied = applyConditionsLookup(controller, {50, 2, false, false, false});
    EXPECT_TRUE(applied.refusal.empty());
    EXPECT_EQ(state.lib.optDecks.text(), "Double");
    EXPECT_EQ(state.lib.Combo1.text(), "S17");
    EXPECT_EQ(state.lib.XP[kCutOff].value, 52);
}

// The bar and the pop-up are described twice, in the tool table and in the band set, and the two
// must agree on key, caption and description. A tool added to one must be added to the other.
TEST(ViewerBands, EveryToolOfTheTableStandsOnTheBarOrThePrintPopUp) {
    const bands::BandSet& set = viewerBands();
    EXPECT_TRUE(bands::bandFaults(set).empty());
    for (const ViewerTool& entry : kViewerTools) {
        const bands::Band* band = bands::findBand(set, entry.inPrintMenu ? "PBand" : "CBar");
        // Stops the test here, since the band is dereferenced on the next step.
        ASSERT_NE(band, nullptr);
        const bands::Tool* tool = bands::findTool(*band, entry.key);
        ASSERT_NE(tool, nullptr) << entry.key;
        EXPECT_EQ(tool->caption, entry.caption);
        EXPECT_EQ(tool->tip, entry.description);
        EXPECT_EQ(tool->statusTip, entry.description);
        // The lookup tool is present in its band but hidden, although its command still
        // dispatches.
        EXPECT_EQ(tool->visible, std::string(entry.key) != "fernlow") << entry.key;
    }
    const bands::Tool* print = bands::findTool(set, "print");
    ASSERT_NE(print, nullptr);
    // Print gives no command of its own; its work is to open the pop-up that holds Screenprint and
    // Report, and the name in opens must match that band's.
    EXPECT_EQ(print->kind, bands::ToolKind::OpensMenu);
    EXPECT_EQ(print->opens, "PBand");
    EXPECT_EQ(bands::findBand(set, "PBand")->kind, bands::BandKind::Popup);
}

}  // namespace viewer_toolbar_cases
}  // namespace zb::quillam
