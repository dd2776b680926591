// Decisions of the set-up window: its keys, the assistant's place, the tool
// bar's dispatch and the page transitions.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/setup/logic/activation.h"
#include "app/setup/logic/main_toolbar.h"
#include "app/setup/logic/page_transitions.h"
#include "app/setup/logic/window_colours.h"

using namespace zb::setup;

namespace {

// Checks the window's decisions as free functions fed with plain values: key codes, positions,
// tool names, page numbers and colours. What must be remembered between calls is kept by the
// caller, so several tests carry a variable from one call to the next: the previous page position,
// the hidden-by-minimise flag and the blink state. Tool names lead to commands through commandFor
// and to pages through pageForTool, and the bands are walked to show that their tools are covered
// by that mapping.
TEST(WindowKeys, ControlAControlTAndControlY) {
    struct Case {
        int code;
        WindowKey key;
    };
    // Control with a letter arrives as the letter's place in the alphabet: A is 1, T is 20, Y is
    // 25. The plain letter 'a' is a different code and does nothing.
    const Case cases[] = {{1, WindowKey::AbortAllWorkers},  {20, WindowKey::ShowFileNumbers},
                          {25, WindowKey::ShowDiagnostics}, {0, WindowKey::None},
                          {'a', WindowKey::None},           {2, WindowKey::None}};
    for (const Case& c : cases)
        EXPECT_EQ(windowKeyFor(c.code), c.key) << c.code;
}

// The character stands against the window's right edge (not one character
// width further), and always on the screen.
TEST(Assistant, StandsRightOfTheWindowOrAt674OnANarrowScreenAndOnTheScreen) {
    // The place is normally windowLeft + windowWidth, held back so that the character fits the
    // screen. 100 + 600 = 700 fits on 1280, but on 801 it is limited to 801 - 120 = 681. At 800
    // the fixed 674 is used, and with a character of 300 on 640 that too is limited, to 340. On a
    // second screen starting at 1280, 1400 + 600 = 2000 stands, as the right edge is 3200.
    struct Case {
        int windowLeft, windowWidth, characterWidth, screenLeft, screenWidth, left;
    };
    for (const Case& c : {Case{100, 600, 120, 0, 1280, 700}, Case{100, 600, 120, 0, 801, 681},
                          Case{100, 600, 120, 0, 800, 674}, Case{100, 1000, 300, 0, 1280, 980},
                          Case{0, 1280, 300, 0, 1280, 980}, Case{1400, 600, 120, 1280, 1920, 2000},
                          Case{100, 600, 300, 0, 640, 340}})
        EXPECT_EQ(assistantLeft(c.windowLeft, c.windowWidth, c.characterWidth, c.screenLeft, c.screenWidth),
                  c.left)
            << c.windowLeft << " + " << c.windowWidth << " on " << c.screenLeft << " + " << c.screenWidth;
}

TEST(Assistant, MinimisingHidesAndRestoringShowsOnlyWhatWasHidden) {
    // Passed to each call and changed by it: hiding on minimise sets it, showing on restore clears
    // it. It is what tells an assistant hidden by minimising from one the user had hidden. The
    // first argument is whether the window is minimised, the second whether the assistant is
    // visible.
    bool hiddenByMinimise = false;
    EXPECT_EQ(assistantOnResize(true, true, hiddenByMinimise), AssistantOnResize::Hide);
    EXPECT_EQ(assistantOnResize(false, false, hiddenByMinimise), AssistantOnResize::Show);
    EXPECT_FALSE(hiddenByMinimise);
    // Hidden by the user before the window was minimised: stays hidden.
    EXPECT_EQ(assistantOnResize(true, false, hiddenByMinimise), AssistantOnResize::Nothing);
    // The assistant is hidden here just as in the earlier restore that gave Show; only the flag,
    // still false, makes the difference.
    EXPECT_EQ(assistantOnResize(false, false, hiddenByMinimise), AssistantOnResize::Nothing);
}

TEST(ToolBar, EveryToolReachesItsCommandByItsExactName) {
    struct Case {
        const char* name;
        Command command;
    };
    // Matching is case-sensitive, and a name that is not known gets NewOrOpen. So "Setup" switches
    // the page while "setup" falls through, and "exit" leaves while "Exit" falls through.
    const Case cases[] = {
        {"Wizard", Command::Assistant},
        {"new", Command::NewOrOpen},
        {"open", Command::NewOrOpen},
        {"save", Command::Save},
        {"Systems", Command::NewOrOpen},
        {"Setup", Command::PageSwitch},
        {"setup", Command::NewOrOpen},
        {"TC Calc.", Command::PageSwitch},
        {"Complex", Command::PageSwitch},
        {"Find", Command::Archives},
        {"Start Sim", Command::StartSim},
        {"Copy", Command::RefreshOnly},
        {"Help", Command::ScreenHelp},
        {"Balloon Help", Command::BalloonHelp},
        {"miHAbout", Command::About},
        {"Assistant", Command::Preferences},
        {"exit", Command::Exit},
        {"Exit", Command::NewOrOpen},
        {"Open Previous", Command::OpenPrevious},
        {"UnZip2", Command::UnZip},
        {"Quillam It! Setup", Command::Quillam},
        {"Export2", Command::ExportToAnotherPc},
        {"Reference Manual", Command::ReferenceManual},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commandFor(c.name), c.command) << c.name;
    // Every tool of every band has a command (new and open by the fall-through).
    for (const Band& band : mainWindowBands())
        for (const Tool& tool : band.tools)
            if (tool.name != "new" && tool.name != "open" && tool.name != "Systems") {
                // NewOrOpen is also the answer for an unknown name, so a tool added to a band
                // without a command of its own fails here. The three names excluded above are the
                // ones meant to get it.
                EXPECT_NE(commandFor(tool.name), Command::NewOrOpen) << band.name << " " << tool.name;
            }
}

TEST(ToolBar, TheArchiveViewsToolsReachTheirCommands) {
    struct Case {
        const char* name;
        Command command;
    };
    // Several sort tools share ArchiveSort, so the command alone does not tell which order was
    // chosen. "stats" in lower case is unknown and falls through, unlike "Stats".
    const Case cases[] = {
        {"Load", Command::ArchiveLoad},        {"Stats", Command::ArchiveStats},
        {"Delete", Command::ArchiveDelete},    {"Export", Command::ArchiveExport},
        {"Import", Command::ArchiveImport},    {"Notes", Command::ArchiveNotes},
        {"Group", Command::ArchiveGroup},      {"Sort Qm", Command::ArchiveSortMenu},
        {"by Name", Command::ArchiveSort},     {"ZbData by Date Ascending", Command::ArchiveSort},
        {"SimTract", Command::ArchiveTwoSims}, {"Exit2", Command::ArchiveExit},
        {"Extend", Command::ArchiveExtend},
        {"stats", Command::NewOrOpen},         {"Help", Command::ScreenHelp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commandFor(c.name), c.command) << c.name;
    // These two bands come from functions of their own and are checked without exceptions: none of
    // their tools may fall through to NewOrOpen.
    for (const Band* band : {&archiveToolBar(), &archiveSortMenu()})
        for (const Tool& tool : band->tools)
            EXPECT_NE(commandFor(tool.name), Command::NewOrOpen) << band->name << " " << tool.name;
    // Asserted, not merely expected, so that a shorter bar ends the test before positions 8 to 10
    // are read.
    ASSERT_EQ(archiveToolBar().tools.size(), 13u);
    EXPECT_EQ(archiveToolBar().tools[8].caption, "Sort");
    EXPECT_EQ(archiveToolBar().tools[9].caption, "Two Sims");
    EXPECT_EQ(archiveToolBar().tools[10].caption, "Extend");
    EXPECT_EQ(archiveSortMenu().tools[3].caption, "ZbData by Date Descending");
}

TEST(ToolBar, BandsInTheirOrder) {
    std::vector<std::string> names;
    for (const Band& band : mainWindowBands())
        names.push_back(band.name);
    // Whole lists are compared, so a band that is missing, added or moved fails alike.
    EXPECT_EQ(names,
              (std::vector<std::string>{"SBar", "mnuFile", "mnuEdit", "mnuTools", "mnuWeb", "mnuHelp"}));
    const Band& bar = mainToolBar();
    // Stops the test before position 10 is read if the bar has become shorter.
    ASSERT_EQ(bar.tools.size(), 14u);
    EXPECT_EQ(bar.tools.front().name, "Wizard");
    EXPECT_EQ(bar.tools[10].caption, "Nuances");
    EXPECT_EQ(bar.tools.back().name, "Help");
    EXPECT_EQ(mainWindowBands().back().tools.back().name, "Reference Manual");
}

TEST(ToolBar, PageToolsAndTheirPages) {
    struct Case {
        const char* tool;
        // Empty when the tool belongs to no page.
        std::optional<int> page;
    };
    // Page numbers do not follow the tools without gaps: Betting is 4 and "TC Calc." is 9. "Find"
    // and "new" have commands but no page.
    const Case cases[] = {{"Setup", 0},           {"Rules", 1},         {"Payoffs", 2},  {"Playing", 3},
                          {"Betting", 4},         {"TC Calc.", 9},      {"Indexes", 10}, {"Complex", 11},
                          {"Find", std::nullopt}, {"new", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(pageForTool(c.tool), c.page) << c.tool;
    EXPECT_TRUE(skipsRefresh(Command::WhatsNew));
    EXPECT_FALSE(skipsRefresh(Command::About));
}

TEST(Transitions, EffectsByTheOrderOfPages) {
    // The position reached last, not the page number; 0 means that no page has been shown yet.
    int previous = 0;
    auto go = [&](int page) {
        // PagePosition is given the previous position because the nuances page has none of its own
        // and returns that one. The effect must be worked out before `previous` is overwritten, or
        // each page would be compared with itself.
        const int position = PagePosition(page, previous);
        const TransitionEffect effect = transitionEffect(position, previous);
        previous = position;
        return effect;
    };
    EXPECT_EQ(go(kStartPage), TransitionEffect::FirstTime);
    EXPECT_EQ(go(kBettingPage), TransitionEffect::Forward);
    EXPECT_EQ(go(kRulesPage), TransitionEffect::Backward);  // Betting (40) to Rules (10)
    EXPECT_EQ(go(kBettingPage), TransitionEffect::Forward);
    // The position stays at 40, and an equal position counts as Forward.
    EXPECT_EQ(go(kComplexPage), TransitionEffect::Forward);  // the nuances page keeps the place before it
    EXPECT_EQ(previous, 40);
    // Measured from Betting's 40, which the nuances page left in place, so Payoffs lies before it.
    EXPECT_EQ(go(kPayoffsPage), TransitionEffect::Backward);
    EXPECT_EQ(go(kArchivePage), TransitionEffect::Forward);
    // The numeric values of the effects are fixed too, so the enumerators must not be renumbered.
    EXPECT_EQ(static_cast<int>(TransitionEffect::FirstTime), 19);
    EXPECT_EQ(static_cast<int>(TransitionEffect::Backward), 9);
    EXPECT_EQ(static_cast<int>(TransitionEffect::Forward), 27);
}

TEST(Transitions, AssistantScreensOfThePages) {
    // For the configuration page the second argument decides the screen, 50 for "open" and 7 for
    // "new".
    EXPECT_EQ(assistantScreenFor(kConfigurationPage, "open"), 50);
    EXPECT_EQ(assistantScreenFor(kConfigurationPage, "new"), 7);
    EXPECT_EQ(assistantScreenFor(kRulesPage, "open"), 1);
    EXPECT_FALSE(pageGreets(kStartPage));
    EXPECT_TRUE(pageGreets(kSetupPage));
    // Together the two loops cover simulators 0 to 4, so a change for any of them shows up here.
    for (int simulator : {0, 2, 3})
        EXPECT_TRUE(resetsSeatTabs(simulator)) << simulator;
    for (int simulator : {1, 4})
        EXPECT_FALSE(resetsSeatTabs(simulator)) << simulator;
}

TEST(WindowColours, SeatTabsAreSixteenLessInRedAndGreen) {
    // Packs red into the lowest byte, then green, then blue, the layout seatTabColour relies on
    // when it subtracts 16 from the two low bytes in one step.
    auto rgb = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); };
    // 192 - 16 = 176 in red and green, with blue kept at 192. Red and green must be at least 16,
    // since a smaller value would borrow from the next byte of the packed number.
    EXPECT_EQ(seatTabColour(rgb(192, 192, 192)), rgb(176, 176, 192)) << "grey theme";
    EXPECT_EQ(seatTabColour(rgb(240, 232, 208)), rgb(224, 216, 208)) << "coloured theme";
}

TEST(WindowColours, EachThemeColoursThePartsTheSchemeDoesNotReach) {
    auto rgb = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); };
    struct Theme {
        const char* name;
        std::uint32_t main, second, seatTabs;
    };
    // The grey theme has the same main and second colour, so only the coloured theme can show a
    // part that takes the wrong one of the two.
    const Theme themes[] = {
        {"grey", rgb(192, 192, 192), rgb(192, 192, 192), rgb(176, 176, 192)},
        {"coloured", rgb(240, 232, 208), rgb(255, 224, 192), rgb(224, 216, 208)},
    };
    for (const Theme& theme : themes) {
        // Keyed by control and role, because "GI(0)" and "vtab1(0)" each have two coloured roles.
        // Comparing whole maps finds missing parts as well as extra ones; the order of the list
        // does not matter, and for a repeated key the last colour counts.
        std::map<std::pair<std::string, ColourRole>, std::uint32_t> got;
        for (const ControlColour& c : mainWindowColours(theme.main, theme.second))
            got[{c.control, c.role}] = c.colour;
        // The back of "GI(0)" is this grey under both themes and does not follow the colours
        // passed in.
        const std::uint32_t grey = rgb(192, 192, 192);
        const std::map<std::pair<std::string, ColourRole>, std::uint32_t> expected = {
            {{"vtab3(0)", ColourRole::Tabs}, theme.seatTabs},
            {{"vtab5(0)", ColourRole::Tabs}, theme.seatTabs},
            {{"VTab9(0)", ColourRole::Tabs}, theme.seatTabs},
            {{"pnlres(0)", ColourRole::Back}, theme.seatTabs},
            {{"VTabI(0)", ColourRole::Tabs}, theme.second},
            {{"GI(0)", ColourRole::Border}, theme.main},
            {{"GI(0)", ColourRole::Back}, grey},
            {{"pnlbased(0)", ColourRole::Back}, theme.main},
            {{"pnlInf(0)", ColourRole::Back}, theme.main},
            {{"pnlSC(0)", ColourRole::Back}, theme.main},
            {{"pnlbbbased(0)", ColourRole::Back}, theme.main},
            {{"SSPanel10(0)", ColourRole::Back}, theme.main},
            {{"SSPanel10(1)", ColourRole::Back}, theme.main},
            {{"SSPanel10(2)", ColourRole::Back}, theme.main},
            {{"SSPanel10(3)", ColourRole::Back}, theme.main},
            {{"pnlSCB(0)", ColourRole::Back}, theme.main},
            {{"Panel3D6(4)", ColourRole::Back}, theme.main},
            {{"SSPanel6(0)", ColourRole::Back}, theme.main},
            {{"optTeam(0)", ColourRole::Back}, theme.main},
            {{"OptRebate(0)", ColourRole::Back}, theme.main},
            {{"Frame3D1(2)", ColourRole::Back}, theme.second},
            {{"vtab1(0)", ColourRole::Tabs}, theme.main},
            {{"vtab1(0)", ColourRole::Back}, theme.main},
        };
        EXPECT_EQ(got, expected) << theme.name;
    }
}

// The tool blinks lit first, and its caption never blanks into a gap.
TEST(Transitions, TheNuancesToolBlinksLitFirstWithItsCaptionShowing) {
    bool show = false;
    std::vector<std::string> captions;
    std::vector<bool> lit;
    // Four ticks make two full blinks, with each step's nextShow fed into the next call. Starting
    // from false, the first step must already be lit.
    for (int tick = 0; tick < 4; ++tick) {
        const BlinkStep step = nuancesBlink(show);
        captions.push_back(step.caption);
        lit.push_back(step.lit);
        show = step.nextShow;
    }
    // The caption has to be the same on unlit ticks too.
    EXPECT_EQ(captions, (std::vector<std::string>(4, "Nuances")));
    EXPECT_EQ(lit, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
