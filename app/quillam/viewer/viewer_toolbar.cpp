// The viewer's tool bar decisions; see viewer_toolbar.h.
#include "app/quillam/viewer/viewer_toolbar.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/quillam/viewer/viewer_controller.h"
#include "app/quillam/viewer/viewer_library.h"

namespace zb::quillam {

// Defines the viewer's tools and decides what a click on one leads to. The table feeds
// viewerBands, which builds the bar and the print menu, and its keys come back as tool names to
// dispatchTool, which answers with a command or a refusal message. Further functions switch
// between the summary and the main view, choose a chart button, sort out the compare result and
// apply a looked-up casino game. They act through the controller, the library and the panel state
// passed in, so a key changed here must also change in the command table.
const std::array<ViewerTool, 14> kViewerTools{{
    {1, "summary", "Summary", "Summary", false},
    {2, "bet report", "Bet Report", "Create a Bet Report", false},
    {3, "calculators", "Calculators", "Risk/Bankroll Calculators", false},
    {4, "chart it!", "Chart IT!", "Create Charts", false},
    {5, "fernlow", "Fernlow", "Link to Fernlow", false},
    {6, "quillam", "Quillam", "Create a Vosk Table", false},
    {7, "sim parms", "Sim Parms", "Examine Sim Parameters", false},
    {8, "columns", "Columns", "Customize the screen", false},
    {9, "compare", "Compare", "Compare/Load sim files", false},
    {10, "print", "Print", "Print", false},
    {11, "help", "Help", "Help", false},
    {13, "export", "Export", "Export to ZbBJ", false},
    {14, "screenprint", "Screenprint", "Screenprint", true},
    {15, "report", "Report", "Report", true},
}};

// Built once, on the first call, and shared afterwards. Tools keep the order of kViewerTools
// within the bar and within the popup.
const bands::BandSet& viewerBands() {
    static const bands::BandSet set = [] {
        bands::Band bar{"CBar", "CBar", bands::BandKind::ToolBar, {}};
        bands::Band print{"PBand", "PBand", bands::BandKind::Popup, {}};
        for (const ViewerTool& entry : kViewerTools) {
            bands::Tool tool =
                bands::button(ViewerToolClick::ByCaption, entry.key, entry.caption, entry.description);
            tool.statusTip = entry.description;
            tool.tag = entry.id;
            // The print tool carries no command of its own: it opens the popup by name, so the two
            // names must stay equal.
            if (tool.name == "print") {
                tool.kind = bands::ToolKind::OpensMenu;
                tool.opens = print.name;
            }
            // The Fernlow tool is hidden when the window opens.
            if (tool.name == "fernlow") tool.visible = false;
            (entry.inPrintMenu ? print : bar).tools.push_back(std::move(tool));
        }
        return bands::BandSet{bar, print};
    }();
    return set;
}

namespace {

struct KeyCommand {
    const char* key;
    bool refusedFromResults;
    ToolCommand command;
};

// Keys are in lower case because dispatchTool lowers the clicked name before comparing. "print"
// has no entry, since that tool only opens a menu.
constexpr std::array<KeyCommand, 13> kCommands{{
    // The summary tabulates every rule set of a batch's table file; a run in
    // memory has one game and no table file, so it is refused there.
    {"summary", true, ToolCommand::Summary},
    {"bet report", true, ToolCommand::BetReport},
    {"calculators", false, ToolCommand::Calculators},
    {"chart it!", true, ToolCommand::ChartIt},
    {"fernlow", true, ToolCommand::ConditionsLookup},
    {"quillam", false, ToolCommand::QuillamTables},
    {"sim parms", true, ToolCommand::SimParms},
    {"columns", false, ToolCommand::Columns},
    {"screenprint", false, ToolCommand::ScreenPrint},
    // The report refuses itself, with its own message.
    {"report", false, ToolCommand::Report},
    {"help", false, ToolCommand::Help},
    {"export", false, ToolCommand::Export},
    {"compare", true, ToolCommand::Compare},
}};

std::string lowerCase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

ToolDispatch dispatchTool(const std::string& toolName, bool resultsShown, bool fromResults) {
    // Comes before the lookup, so without results every tool, even help, gets this message.
    if (!resultsShown) return {ToolCommand::Nothing, kNoValidSim};
    const std::string key = lowerCase(toolName);
    for (const KeyCommand& entry : kCommands) {
        if (key != entry.key) continue;
        if (entry.refusedFromResults && fromResults) return {ToolCommand::Nothing, kNotFromZbData};
        return {entry.command, {}};
    }
    // A name with no entry, "print" among them, yields a default dispatch and not one of the two
    // refusal messages.
    return {};
}

// Pairs with backFromPanels: the back-counting choice kept here is put back there, so changes made
// while the summary is up do not carry over to the main view.
void openSummaryPanel(ViewerController& controller, ViewerPanels& panels) {
    ViewerState& s = controller.state();
    s.flags.SummaryShown = true;
    panels.SavedBackcountChoice = s.lib.optBC.checked;
    panels.summaryVisible = true;
    panels.helpContext = kToolbarHelpTopic;
}

// Returns to the main view in a fixed order: the deck count is taken from the list, the tables are
// read, the back-counting choice is restored, and only then is the result calculated. The widgets
// come last, after the panels and the chart flags are set.
void backFromPanels(ViewerController& controller, ViewerLibrary& library, ViewerPanels& panels) {
    ViewerState& s = controller.state();
    s.flags.SummaryShown = false;
    const int decks = [&] {
        const std::string word = s.lib.optDecks.text();
        if (word == "Single") return 1;
        if (word == "Double") return 2;
        if (word == "Four") return 4;
        if (word == "Six") return 6;
        if (word == "Eight") return 8;
        return 0;
    }();
    // An unknown or empty deck word gives 0 and leaves the previous deck count in place.
    if (decks != 0) s.ViewedDecks = decks;
    library.DoRead();
    // Must precede docalc, so that the calculation runs with the main view's choice and not the
    // summary's.
    controller.setCheck(s.lib.optBC, panels.SavedBackcountChoice);
    library.docalc();
    panels.betsVisible = false;
    panels.barVisible = true;
    panels.summaryVisible = false;
    panels.helpContext = kViewerHelpContext;
    s.flags.PenChartStale = true;
    s.flags.PenTableStale = true;
    s.flags.PenChartSecondPass = false;
    library.DoWidgets();
}

int preselectedChart(int bigChartIndex) {
    static constexpr std::array<int, 8> kButtons{9, 8, 7, 4, 2, 1, 6, 10};
    // An index of -1, a list with no choice, gets button 9, the same as the first entry.
    if (bigChartIndex < 0 || bigChartIndex >= static_cast<int>(kButtons.size())) return 9;
    return kButtons[static_cast<std::size_t>(bigChartIndex)];
}

CompareFollowUp compareFollowUp(std::int32_t compareArchiveNumber) {
    // Tested apart from the positive archive numbers; 0 and other negative values lead to nothing.
    if (compareArchiveNumber == -10) return CompareFollowUp::CompareAll;
    if (compareArchiveNumber > 0) return CompareFollowUp::OpenArchive;
    return CompareFollowUp::Nothing;
}

// The words must match the entries of optDecks, where applyConditionsLookup searches for them, and
// those backFromPanels turns back into counts. Other counts, such as 5, give an empty word.
std::string deckWordOf(int decks) {
    switch (decks) {
        case 1:
            return "Single";
        case 2:
            return "Double";
        case 4:
            return "Four";
        case 6:
            return "Six";
        case 8:
            return "Eight";
        default:
            return {};
    }
}

// Works out the choices for a game without touching a control. A penetration of 0 returns the
// untouched result, which callers recognise by its apply flag; a deck count of 0 is taken as 1.
LookupApplied ApplyConditionsLookup(const ConditionsGame& game, int cutMinimum, int cutMaximum) {
    LookupApplied out;
    if (game.penetration == 0) return out;
    out.apply = true;
    const int decks = game.decks == 0 ? 1 : game.decks;
    out.deckWord = deckWordOf(decks);
    // The index is always even: dealer hits soft 17 with double after split gives 8 + 2 = 10.
    // Halved, it is the slot in OptRules, here 5.
    out.ruleIndex = 8 * (game.dealerHitsSoft17 ? 1 : 0) + 4 * (game.lateSurrender ? 1 : 0) +
                    2 * (game.doubleAfterSplit ? 1 : 0);
    // (100 - p) x d x 52 / 100 with the half going to the even neighbour.
    const std::int64_t numerator = static_cast<std::int64_t>(100 - game.penetration) * decks * 52;
    // Integer arithmetic keeps the rounding exact. Six decks at 70 give 30 x 6 x 52 = 9360, so
    // quotient 93 and rest 60, which rounds up to 94.
    std::int64_t quotient = numerator / 100;
    std::int64_t rest = numerator % 100;
    // Division truncates toward zero, so a penetration above 100 leaves a negative rest. Moving to
    // the floor keeps the rounding test valid: -52 becomes quotient -1 and rest 48, and the result
    // stays -1.
    if (rest < 0) {
        rest += 100;
        --quotient;
    }
    if (rest > 50 || (rest == 50 && quotient % 2 != 0)) ++quotient;
    out.unclippedPoint = static_cast<int>(quotient);
    // std::clamp is undefined when the upper bound is below the lower one; the max rules that out.
    out.shufflePoint = std::clamp(out.unclippedPoint, cutMinimum, std::max(cutMinimum, cutMaximum));
    return out;
}

// Checks the game against what the batch ran before it changes any control, so a refused game
// leaves the view as it was. An accepted one is set as decks, then rules, then shuffle point.
LookupApplied applyConditionsLookup(ViewerController& controller, const ConditionsGame& game) {
    ViewerControls& c = controller.state().lib;
    // Only the deck word and rule index are used from this pass; the 0, 0 range makes its shuffle
    // point meaningless.
    LookupApplied applied = ApplyConditionsLookup(game, 0, 0);
    if (!applied.apply) return applied;
    const auto& decks = c.optDecks.entries;
    const auto word = std::find(decks.begin(), decks.end(), applied.deckWord);
    const auto position = static_cast<std::size_t>(word - decks.begin());
    // The deck choices stand in this order for the batch's deck slots.
    constexpr std::array<std::size_t, 5> kSlotOfChoice{8, 6, 4, 2, 1};
    // Position 1 in the deck list stands for slot 6 of OptDeck. The bounds test comes before the
    // lookup, so a longer list cannot read past the five slots.
    const bool decksRun = !applied.deckWord.empty() && word != decks.end() &&
                          position < kSlotOfChoice.size() && c.OptDeck[kSlotOfChoice[position]].checked;
    const auto rulePair = static_cast<std::size_t>(applied.ruleIndex / 2);
    const bool rulesRun = rulePair < c.OptRules.size() && c.OptRules[rulePair].checked &&
                          applied.ruleIndex < static_cast<int>(c.Combo1.entries.size());
    if (!decksRun || !rulesRun) {
        // A fresh result, so the rejected game's deck word and shuffle point do not reach the
        // caller. If decks and rules both fail, the message names the decks.
        LookupApplied refused;
        const int gameDecks = game.decks == 0 ? 1 : game.decks;
        if (!decksRun)
            refused.refusal = "This batch holds no " + std::to_string(gameDecks) + "-deck game";
        else
            refused.refusal = "This batch holds no game with the rules " +
                              (applied.ruleIndex < static_cast<int>(c.Combo1.entries.size())
                                   ? c.Combo1.entries[static_cast<std::size_t>(applied.ruleIndex)]
                                   : "of the casino game");
        refused.refusal += "; the game shown is kept.";
        return refused;
    }
    controller.setListIndex(c.optDecks, static_cast<int>(position));
    controller.setListIndex(c.Combo1, applied.ruleIndex);
    const SpinnerControl& cut = c.XP[kCutOff];
    // Calculated again with the spinner's range as it stands once decks and rules are set; the
    // point before clipping stays in unclippedPoint, so a caller can tell whether it was moved.
    applied = ApplyConditionsLookup(game, static_cast<int>(cut.minimum), static_cast<int>(cut.maximum));
    controller.setXP(kCutOff, applied.shufflePoint);
    return applied;
}

}  // namespace zb::quillam
