// What the betting-strategy editor decides: its modes (define, edit,
// display, attach, back-counting only), the strategy it works on, how the
// controls and the record are kept in step, the checks before a strategy
// is left or written, the tool bar's actions and page changes, and the
// catalogue operations (new, open, attach, rename, delete).
//
// The editor works on one betting-strategy record. Every change of a
// control goes through a method here, which writes the record at once and
// derives what depends on it; `view()` gives the controls' contents. What
// the editor shows or asks goes through `BetEditorUi`.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/strategy/logic/bet_notation.h"
#include "app/strategy/logic/play_editor.h"
#include "app/strategy/logic/strategy_tree.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::strategy {

// Asked when Exit finds the strategy refused by its checks (the reason has
// been said): Yes leaves the window and writes nothing.
inline constexpr const char* kLeaveWithoutSaving =
    "The betting strategy was not saved. Leave without saving it? Its file keeps what it held before.";

// Pages of the editor.
enum BetPage : int {
    kBasicPage = 0,
    kLastHandPage = 1,
    kBetTablePage = 2,
    kNewOpenPage = 3,
    kBetStartPage = 4,
    kWongingPage = 5,
    kNullPage = 6,
};

// The effects of the editor's page changes: one back, one on.
inline constexpr int kBetEffectBack = 9;
inline constexpr int kBetEffectForward = 27;

// Start and stop methods of back-counting (list positions).
enum StartPlayMethod : int { kStartOff = 0, kStartShuffle, kStartHand, kStartRcAtLeast, kStartTcAtLeast, kStartRcAtMost, kStartTcAtMost };
enum StopPlayMethod : int { kStopOff = 0, kStopShuffle, kStopHand, kStopRcAtMost, kStopTcAtMost, kStopRcAtLeast, kStopTcAtLeast };

// Values of the Last Hand Activity table.
enum LastHandValue : int { kLastHandWon = 0, kLastHandLost = 1, kLastHandLastBet = 2, kLastHandStatus = 3 };
std::string lastHandText(int value);

// The spin fields of the two pages (`sp`).
enum BetSpin : int {
    kSpinEndingIndex = 0,     // Advanced, twin of kSpinRangeEnd
    kSpinAdvShuffleHands = 2, // twin of kSpinShuffleHands
    kSpinRangeEnd = 3,
    kSpinRangeStart = 4,
    kSpinShuffleBet = 5,
    kSpinShuffleHands = 6,
    kSpinMultiHandIncrement = 10,
    kSpinLastRoundMargin = 11,
    kSpinStartingIndex = 16,  // Advanced, twin of kSpinRangeStart
    kSpinAdvShuffleBet = 19,  // twin of kSpinShuffleBet
    kSpinCount = 20,
};

// How the caller opens the editor (the flags set before it is shown).
struct BetEditorRequest {
    int editRequest = 0;            // 0 define; -10 show `record`; n > 0 open a strategy
    bool givenNumber = false;       // open `editRequest` itself, not the seat's strategy
    bool editorCalled = false;      // the caller asks for `editRequest`
    bool displayOnly = false;       // nothing is written
    bool attachMode = false;        // pick a strategy for a target
    int heatAttachRow = 0;          // 1 or 3: the target is a heat row's betting strategy
    int trackAttachRow = 0;         // 2 or 3: the target is a shuffle-tracking slot
    bool multiBetHandsRequest = false;  // the multi-strategy window wants the chosen strategy's hands
    bool attachListsMulti = false;  // the target may take a multi-strategy
    bool wongOnly = false;          // the back-counting part of strategy 29998 only
    bool setupWizardActive = false;
    int seat = 0;                   // the set-up window's seat (0..6)
    bool trueEdge = false;          // the set-up's counts are half points
    int betStrategyNumber = 0;      // the strategy the caller has
    BetStrategyRecord record;       // the record the caller supplies (-10, back-counting only)
};

// What the editor shows on the page of the strategy tree.
struct BetTreePageLayout {
    std::string title;        // the page's heading
    std::string instruction;  // above the tree
    std::string initCaption;  // "Init" or "Open"
    bool initVisible = false, attachVisible = false, defineVisible = false, fileButtons = false,
         cancelVisible = false, nameFrame = false;
    bool clearName = false;  // the name box gets its one blank again
};

// The controls' contents.
struct BetView {
    // Basic page.
    std::array<bool, 5> cover{};  // no increase after loss, no decrease after win, same bet after push,
                                  // no large increases, no large decreases
    bool resetAfterShuffle = false;
    bool shuffleSpinsEnabled = false;
    std::array<int, kSpinCount> spins{};
    bool runningCount = false;
    std::string basicHeading;  // "RC", "TC" or empty
    struct BasicRow {
        std::string label, units, hands;
    };
    std::vector<BasicRow> basicRows;
    // Advanced page.
    bool lastRoundBet = false;
    std::string betTitle;                  // row 0 of the bet table
    std::vector<std::string> betColumns;   // row 1, from column 0
    struct BetPair {
        int bet = 0;  // the previous bet (199 for "Last Rnd")
        std::string label;
        std::vector<std::string> won, lost;  // count columns
    };
    std::vector<BetPair> betPairs;
    // Last hand page: entries 0..7.
    std::array<std::string, 8> lastHand{};
    // Wonging page.
    int startMethod = 0, stopMethod = 0, wongOut = 0;
    bool wongByDepth = false, enterShoeMultiple = false, forceShuffle = false, secondCut = false;
    int reentryDelay = 0, findTableDelay = 0, restrictedCards = 0;
    std::array<std::array<std::string, 6>, 3> wongCells{};  // start play, stop play, stop observation
    bool startGrid = false, stopGrid = false, observationGrid = false;
    // The kind.
    bool basic = true;
};

// The tools of the editor's tool bar "SBar", by what they do.
enum class BetTool { Assistant, New, Open, Basic, Advanced, Rules, Wonging, Bets, LastHand, Help, Exit };
// The editor's one band, the tool bar "SBar", in bar order.
const bands::BandSet& betEditorBands();

class BetEditorUi {
public:
    virtual ~BetEditorUi() = default;
    // Messages, questions, the new name of a rename and the help: the one
    // way to ask the user.
    virtual AskUser& ask() = 0;

    virtual void setCaption(const std::string& caption) = 0;
    // A page change with its effect (the page sound plays when `sound`).
    virtual void changePage(int page, int effect, bool sound) = 0;
    // A page shown at once.
    virtual void showPage(int page) = 0;
    virtual void setToolChecked(const std::string& tool, bool checked) = 0;
    virtual void setToolAvailable(const std::string& tool, bool available) = 0;
    virtual void setToolBarVisible(bool visible) = 0;
    virtual void setTabCaptions(const std::string& captions) = 0;
    virtual void setWarningBanner(bool visible) = 0;
    // "< Back" and "Next >" with the seat's text, or hidden.
    virtual void setWizardButtons(bool visible, const std::string& seatText) = 0;
    virtual void prepareTreePage(const BetTreePageLayout& layout) = 0;
    virtual void showTree(const StrategyTree& tree, const std::string& selectKey) = 0;
    virtual void showView(const BetView& view) = 0;
    // The bet table's cell that failed a check becomes the current cell.
    virtual void focusBetCell(int gridRow, int gridColumn) = 0;

    virtual void greet(int screen) = 0;
    virtual void recallAssistant(int screen) = 0;
    virtual void closeWindow() = 0;
};

// The program state the editor needs.
struct BetEditorEnvironment {
    std::filesystem::path dataFolder;
    // The settings, read only; a change goes through updateSettings, which
    // keeps it by the settings' save policy and returns false when the save
    // failed (the user has been told).
    const SettingsRecord* settings = nullptr;
    std::function<bool(const std::function<void(SettingsRecord&)>&)> updateSettings;
    SimSetupRecord* setup = nullptr;      // heat and tracking targets
    SeatSetupRecord* seatSetup = nullptr; // the seats' betting strategies
    int* setupWizardStep = nullptr;
    bool showFileNumbers = false;
    bool assistantOff = false;
};

// What the caller reads after the window has closed.
struct BetEditorResult {
    int betStrategyNumber = 0;
    bool opened = false;           // a strategy was opened or created for editing
    bool attachCancelled = false;  // left attach mode with Cancel
    bool defineRequested = false;  // switched from attaching to defining
    bool attached = false;         // a strategy was attached to the target
    std::string attachedCaption;   // its text as the tree showed it
    int multiBetHands = 0;         // the chosen strategy's hands, when asked for
    BetStrategyRecord record;      // the strategy last loaded, created or chosen
};

// The outcome of a typed cell: refused entries are reported and leave the
// record as it was.
struct EntryOutcome {
    bool accepted = false;
    std::string message;
    bool reopen = false;  // the cell's editor opens again
};

class BetEditor {
public:
    BetEditor(BetEditorEnvironment environment, BetEditorUi& ui, BetEditorRequest request);

    // The window's load and its first activation.
    void load();
    void activate();

    // --- tool bar and buttons
    void doFlip2(const std::string& action);
    // A tool by what it does.
    void doFlip2(BetTool tool);
    void initOrAttach(const TreeSelection& selection, const std::string& nameText);
    void rename(const TreeSelection& selection);
    void deleteSelection(const TreeSelection& selection);
    void cancelAttach();
    void defineInstead();
    void wizardBack();
    void wizardNext(const TreeSelection& selection, const std::string& nameText);
    void setToDefaults();

    // --- controls
    void changeSpin(int index, int value);
    void setCover(int option, bool on);
    void setResetAfterShuffle(bool on);
    void setRunningCount(bool basicPage, bool on);
    void setLastRoundBet(bool on);
    void setStartMethod(int method);
    void setStopMethod(int method);
    void setWongByDepth(bool on);
    void setEnterShoeMultiple(bool on);
    void setForceShuffle(bool on);
    void setWongValue(const std::string& field, int value);  // "reentry", "findTable", "restricted", "wongOut"
    void setSecondCut(bool on);
    void chooseLastHand(int entry, int value);
    EntryOutcome editBasicCell(int row, int column, const std::string& text);
    EntryOutcome editBetCell(int gridRow, int gridColumn, const std::string& text);
    EntryOutcome editWongCell(int grid, int level, const std::string& text);

    // --- state
    const BetView& view() const { return view_; }
    const BetEditorResult& result() const { return result_; }
    const BetStrategyRecord& record() const { return record_; }
    bool strategyOpen() const { return strategyOpen_; }
    const std::string& currentAction() const { return currentAction_; }
    int helpTopic() const { return helpTopic_; }
    int page() const { return page_; }
    bool halfPointCounts() const { return request_.trueEdge && !request_.wongOnly; }
    // The back-counting part of strategy 29998 only (the batch's Wonging window).
    bool backCountingOnly() const { return request_.wongOnly; }
    bool toolChecked(const std::string& tool) const { return checked_.count(tool) > 0; }

    // --- the record and the controls (public for the tests)
    void showStrategy();
    void storeStrategy();
    bool validateBetStrategy();
    void saveBetStrategy();

private:
    void showStrategyKind(bool basic);
    void basicToAdvancedRefresh();
    void generateFromBasic();
    void unCheck();
    void runTool(BetTool tool);
    void setChecked(const std::string& tool, bool on);
    void doTran1();
    void loadTree();
    bool writeOpenStrategy();
    std::optional<BetStrategyRecord> readStrategy(int number);
    void prepareNewOrOpen(bool forNew);
    void storeUnlessActivating();
    void relayout();
    int shownMaxHands() const;

    BetEditorEnvironment env_;
    BetEditorUi& ui_;
    BetEditorRequest request_;
    BetEditorResult result_;
    BetStrategyRecord record_;
    BetView view_;

    bool loading_ = false, activating_ = false, showing_ = false, spinGuard_ = false, runningGuard_ = false;
    bool activated_ = false;
    bool strategyOpen_ = false;
    bool attachMode_ = false;
    int editRequest_ = 0;
    std::string currentAction_;
    std::string checkedTool_;
    std::set<std::string> checked_;  // tools shown checked
    int targetPage_ = kBetStartPage;
    int page_ = kBetStartPage;
    int pageOrder_ = 0;
    int previousPageOrder_ = 0;
    int assistantScreen_ = 41;
    int helpTopic_ = 0;
    std::array<int, kSpinCount> spins_{};
};

// The help topic of a page of the editor: 30 + the page, the open page and
// the empty page share 34.
int betPageHelpTopic(int page);

}  // namespace zb::strategy
