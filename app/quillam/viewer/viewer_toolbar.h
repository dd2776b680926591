// The viewer's tool bar as plain decisions: its tools, what a click on each
// one does in the viewer's present state, the Back of the summary and
// bet-report panels, the zoom of the penetration-chart widget, what follows
// the compare dialog, and how a game chosen in the conditions lookup moves
// the viewer's choices. The window carries out the command it is given.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/quillam/viewer/comparison_table.h"
#include "common/toolbands/tool_bands.h"

namespace zb::quillam {

class ViewerController;
class ViewerLibrary;

inline constexpr const char* kNoValidSim = "There is no valid sim present.";
inline constexpr const char* kNotFromZbData = "Not available from ZbData";
inline constexpr const char* kNoTwoHandQuillam = comparison::kTwoHandsRefused;
inline constexpr const char* kNoReportFromResults = "Print Report not available from ZbData. Use Screenprint.";

inline constexpr int kViewerHelpContext = 102;
inline constexpr int kBetReportHelpContext = 104;
inline constexpr int kToolbarHelpTopic = 103;
inline constexpr int kPanelHelpBase = 550;  // HelpB(i) shows topic 550 + i

struct ViewerTool {
    int id;
    const char* key;  // the caption in lower case
    const char* caption;
    const char* description;
    bool inPrintMenu;  // on the Print pop-up
};

// The tools in their order on the bar, then the Print pop-up's two.
extern const std::array<ViewerTool, 14> kViewerTools;

// The bar as tool bands: the tool bar "CBar" with the tools of the table
// (each named by its key, captioned, its description as tip and status
// tip; "fernlow" hidden at first; "print" opening its pop-up), and the
// Print pop-up "PBand" with the rest. A click is dispatched by the tool's
// caption (dispatchTool); every tool carries this one command.
enum class ViewerToolClick { ByCaption };
const bands::BandSet& viewerBands();

enum class ToolCommand {
    Nothing,
    Summary,
    BetReport,
    Calculators,
    ChartIt,
    ConditionsLookup,
    QuillamTables,
    SimParms,
    Columns,
    ScreenPrint,
    Report,
    Help,
    Export,
    Compare,
};

struct ToolDispatch {
    ToolCommand command = ToolCommand::Nothing;
    std::string message;  // shown instead of the command when not empty
};

// A click on the tool named `toolName` (any case). `resultsShown`: the
// results grid is visible (the chosen decks and rules have a simulation);
// `fromResults`: the viewer shows the results window's simulation.
ToolDispatch dispatchTool(const std::string& toolName, bool resultsShown, bool fromResults);

// The panels over the viewer and what Back restores.
struct ViewerPanels {
    bool summaryVisible = false;  // pnlSumm on screen
    bool betsVisible = false;     // pnlBets on screen
    bool barVisible = true;       // the band of the tool bar
    bool SavedBackcountChoice = false;
    int helpContext = kViewerHelpContext;
};

// The summary tool: remembers the back-counting choice, marks the summary
// shown (the panel builds its table itself), puts the panel up with its
// help context.
void openSummaryPanel(ViewerController& controller, ViewerPanels& panels);

// Back from either panel: rereads and recalculates the main view, restores
// the back-counting choice of the summary's opening, takes both panels down.
void backFromPanels(ViewerController& controller, ViewerLibrary& library, ViewerPanels& panels);

// The chart button the zoom draws for the big-chart choice (-1: none).
int preselectedChart(int bigChartIndex);

enum class CompareFollowUp { Nothing, CompareAll, OpenArchive };
// What the compare tool does with the dialog's answer.
CompareFollowUp compareFollowUp(std::int32_t compareArchiveNumber);

// What the conditions lookup hands back for the chosen game.
struct ConditionsGame {
    int penetration = 0;  // percent of the shoe dealt; 0: no game chosen
    int decks = 0;        // the deck cell; 0 is taken as 1
    bool dealerHitsSoft17 = false;
    bool lateSurrender = false;
    bool doubleAfterSplit = false;
};

struct LookupApplied {
    bool apply = false;      // false: closed without a game, nothing changes
    std::string deckWord;    // the deck choice to select; empty leaves it
    int ruleIndex = 0;       // the rule-set list's index
    int shufflePoint = 0;    // cards behind the cut card, within the spinner's range
    int unclippedPoint = 0;  // before the spinner's limits
    // Not empty: the batch shown holds no such game, so nothing changed and
    // this says so.
    std::string refusal;
};

// The game's deck word, rule index 8 H17 + 4 Sr + 2 DAS and shuffle point
// (100 - penetration) x decks x 52 / 100 rounded half to even and held to
// [cutMinimum, cutMaximum].
LookupApplied ApplyConditionsLookup(const ConditionsGame& game, int cutMinimum, int cutMaximum);

// The chosen game applied to the viewer as a user's choices would be: the
// deck choice, the rule set, then the shuffle point held to the cut-card
// spinner's range as it stands after them. Nothing changes when no game was
// chosen, nor when the batch shown did not run the game's deck count or its
// rules: the game shown stays and `refusal` says why.
LookupApplied applyConditionsLookup(ViewerController& controller, const ConditionsGame& game);

// Deck word of the deck choice for a deck count ("" for counts the viewer
// has no tables for).
std::string deckWordOf(int decks);

}  // namespace zb::quillam
