// The set-up pages of the set-up window as plain C++: the controls' states
// (form_controls.h), the current set-up pair they edit, and every decision the
// pages take: loading a set-up into the controls (`getcfg`), saving them back
// (`SaveFormToSetup`, `SaveTcPageToSetup`), the simulator-dependent view
// (`DoSimV`), the seat layout (`doseats`), page and seat-tab switching, and the
// handling of every control's events.
//
// The window (widgets/setup_pages.h) only shows the controls' states and hands
// the user's changes to `controls()`; what the pages need of the desktop
// (messages, questions, help) goes through SetupFormHost, so that the pages'
// behaviour runs and is tested without a window.
//
// Program-wide flags of the set-up window keep their names: `SetupLoading`
// (true while a load fills the controls; both saves do nothing then),
// `SetupError`, `IndexTypesLoading`, `PlaySeatTab`, `BetSeatTab`, `TcSeatTab`
// (the seat each seat page shows, -1 for none), `SeatTabRefresh`, and the
// window's `SetupOpen` and `OpeningSetup`.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/setup/logic/about_box.h"
#include "app/setup/logic/control_catalogue.h"
#include "app/setup/logic/field_map.h"
#include "app/setup/logic/form_controls.h"
#include "app/setup/logic/setup_windows.h"
#include "common/ask/ask_user.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/services/settings_service.h"

namespace zb::setup {

// What the pages need of the desktop.
class SetupFormHost {
public:
    virtual ~SetupFormHost() = default;
    // Messages, boxes and questions: the one way to ask the user.
    virtual AskUser& ask() = 0;
    // The pages' usual ones, through ask(): the program's message window
    // (returns when it is closed); a box with an OK button and no icon under
    // "ZbData"; a Yes/No question, "No" the default, true for Yes.
    void showMessage(const std::string& text) { ask().message(text); }
    void showMessageBox(const std::string& text) { ask().showNotice({"ZbData", text, BoxIcon::None}); }
    bool askYesNo(const std::string& title, const std::string& text) {
        return ask().confirm(title, text, true);
    }
    // Moves the keyboard focus to a control (nothing when it cannot).
    virtual void focusControl(ControlId) {}
    // The window shell refills its archive tree (its History page came on show).
    virtual void refreshArchiveTree() {}
    // Puts a grid's cell into editing, so that a number can be typed at once.
    virtual void editCell(ControlId grid, int row, int column) { (void)grid, (void)row, (void)column; }
    // The floating-advantage dialog on the set-up record (it stores only on "Save").
    virtual void editFloatingAdvantage(SimSetupRecord& setup) { (void)setup; }
};

// A tool of the set-up window's tool bar that the pages show, hide, caption or enable.
struct ToolState {
    bool visible = true;
    bool enabled = true;
    std::string caption;
    bool operator==(const ToolState&) const = default;
};

inline constexpr const char* kToolIndexes = "Indexes";
inline constexpr const char* kToolBetting = "Betting";
inline constexpr const char* kToolStartSim = "Start Sim";
inline constexpr const char* kToolCopy = "Copy";
inline constexpr const char* kToolComplex = "Complex";
inline constexpr const char* kToolMulti = "Multi";

// The program's version (about_box.h) as the set-up records it: 6.00.0184.
inline constexpr const char* kSavedByVersion = "6.0.184";

// Betting strategies numbered from here on are the included ones.
inline constexpr int kFirstIncludedBetStrategy = 30000;
// The included betting strategy a seat that comes into play without one takes.
inline constexpr int kFlatBetStrategy = 30006;
inline constexpr const char* kFlatBetName = "Flat Bet";
// The seats of the table, and so the most hands played at once.
inline constexpr int kMostSeats = 7;
// The index range of a strategy that bounds none of its indexes: -99 to +99.
inline constexpr int kNoIndexRange = 99;

struct SetupFormContext {
    SimSetupRecord& sim;       // CurSimSetup
    SeatSetupRecord& seat;     // CurSeatSetup
    SettingsService& settings;  // the program's settings, changed through its update
    std::filesystem::path dataFolder;
    SetupFormHost& host;
    std::string productWord = "ZbData";
};

class SetupForm {
public:
    explicit SetupForm(SetupFormContext context);
    SetupForm(const SetupForm&) = delete;
    SetupForm& operator=(const SetupForm&) = delete;

    FormControls& controls() { return controls_; }
    const FormControls& controls() const { return controls_; }
    SetupRecords& pair() { return pair_; }
    const SettingsRecord& settings() const { return settings_; }

    // --- loading (Part of the window shell's open and of the multi-sims)
    // Reads the pair "<name>.zba" / "<name>.cfa" of the data folder into the
    // current records and loads it into the pages. A pair that cannot be read
    // leaves the current records as they were, says "Bad file found." and
    // keeps both saves from writing until a later load completes. Returns
    // whether the set-up was loaded.
    bool openSetup(const std::string& name);
    // Shows the current records on every page. Returns false when the load
    // failed in its first phase.
    bool getcfg();

    // --- saving
    // Stores the set-up-wide controls into the set-up record and writes
    // "<name>.zba". Returns false when nothing was stored (a load under way or
    // a refused value, which has been reported).
    bool SaveFormToSetup();
    // Stores the seat pages' controls, has the rest stored by SaveFormToSetup
    // and writes both files of the pair. Returns whether both files were written.
    bool SaveTcPageToSetup();
    // The same save made for a view that leaves the pages as they are (a
    // page of the archive, an archived batch): a cell of the
    // composition-dependent list that does not follow its format stops it
    // all the same, but is not named here.
    bool SaveTcPageQuietly();
    // While held, a file of the pair that could not be written is not said
    // here: the first such failure is kept, in the words the pages would
    // say it, for the caller to say in its own one message (the Simulate
    // command's). Holding again forgets what was kept.
    void holdWriteFailures(bool hold);
    const std::string& heldWriteFailure() const { return heldWriteFailure_; }
    // The save made before the pages show another set-up (another
    // configuration opened or created, an archived run's set-up, the set-up
    // as a strategy window left it). Returns false when a typed value refused
    // it (the save has named it): the pages still hold what the user typed,
    // which the set-up record does not, and the caller shows nothing else.
    bool savePagesBeforeReplacing();

    // --- the views
    void DoSimV();
    void doseats();
    void OrangeTabs();
    void DoBlink1();
    void DoPanels();
    void DoIndMask();
    void DoIndMaskCD();
    // Reads the betting strategy of the Betting page's seat and, when its
    // hands fit the table, gives the seat its hands and saves the pages.
    // Returns whether the strategy was taken.
    bool CheckMultiHandBetSeats();
    // The Playing page seat's strategy opened in the playing editor (the
    // window shell's "Modify Strategy" sets `openDirect`).
    void EditSeatPlayStrategy(bool openDirect);

    // --- the windows the buttons open (the program wires them)
    void setWindows(SetupWindows* windows) { windows_ = windows ? windows : &unwired_; }
    SetupWindows& windows() { return *windows_; }

    // An edit of a grid cell as it ends: may correct `text`; false refuses
    // it (the cell keeps its text).
    bool validateCellEdit(ControlId grid, int row, int column, std::string& text);

    // --- pages
    // Switches the page strip to `page` (its tab-change handling runs).
    void switchPage(int page);
    int currentPage() const { return controls_.value({Ctl::vtab1}); }

    // --- state the window shows
    const std::map<std::string, ToolState>& tools() const { return tools_; }
    bool complexToolBlinks() const { return timer4Enabled_; }
    int helpTopic() const { return helpTopic_; }
    const std::string& windowCaption() const { return windowCaption_; }

    // --- program-wide flags
    bool SetupLoading = false;
    bool SetupError =
        false;  // a load failed or its shoe displays could not be worked out; cleared by the next load
    bool IndexTypesLoading = false;
    int PlaySeatTab = -1;
    int BetSeatTab = -1;
    int TcSeatTab = -1;
    bool SeatTabRefresh = false;
    bool SetupOpen = false;
    bool OpeningSetup = false;
    // Form-level state.
    bool PlayersReverting = false;
    bool CdCountUpdating = false;
    std::string DebugCardList;
    int DebugSuitOffset = 0;  // 0 spades, 13 clubs, 26 hearts, 39 diamonds
    int IndexMaskType = 0;    // the decision type the index grid shows

private:
    // Whether a save names a cell of the composition-dependent list that does
    // not follow its format. The list is edited on the Indexes page: a save
    // made there or on leaving it names the cell, and so does every use of
    // the configuration (a save, a run, another configuration opened); a save
    // made while the user moves between the other pages, edits them or views
    // the archive refuses the list as well but leaves it unsaid.
    enum class CdListCheck { Report, Quiet };
    // Sets the check for a scope and puts the one before it back.
    class CdListScope {
    public:
        CdListScope(SetupForm& form, CdListCheck check) : form_(form), before_(form.cdListCheck_) {
            form.cdListCheck_ = check;
        }
        ~CdListScope() { form_.cdListCheck_ = before_; }
        CdListScope(const CdListScope&) = delete;
        CdListScope& operator=(const CdListScope&) = delete;

    private:
        SetupForm& form_;
        CdListCheck before_;
    };
    // Quiet away from the Indexes page, else the check already in force.
    CdListCheck cdListCheckOnPage() const;

    // Event dispatch.
    void onEvent(const RaisedEvent& event);
    void cmbSimClick();
    void pageChange();
    void seatTabChange(Ctl strip);

    // Interlocks of the controls (interlocks.cpp).
    void ruleBoxClick(int index, bool ticked);
    void penetrationMethodClick();
    void ruleOfXClick();
    void cutClick(int index);
    void shoeGridClick(int row, int column);
    void sessionOptionClick();
    void heatBoxClick(int index, bool ticked);
    void partialHoleCardClick(bool ticked);
    void partialNextCardClick(bool ticked);
    void cardGroupClick(int index, bool ticked);
    void optionGroupClick(ControlId id);
    void recalculationClick(int index, bool ticked);
    void customTcClick(bool ticked);
    void createStrategyClick(bool ticked);
    void dataOptionClick(int index, bool ticked);
    void spinChange(int index);
    // A change of "Number:", the number of rows of the composition-dependent
    // list (index_page.cpp).
    void cdCountChange();
    // The maximum of the rounds-per-shoe spinner: what the shoe (one card
    // kept back) deals at 2.8 cards a hand to the players and the dealer.
    // The seat layout and the spinners' rule both set it by this one rule.
    void limitRoundsPerShoe();
    void mriSpinChange(int index);
    void mriBoxClick();

    // Buttons and the strategy protocol (seat_strategies.cpp, feature_buttons.cpp).
    void buttonClick(ControlId id);
    void attachPlayingStrategy();
    void definePlayingStrategies();
    void modifyStrategyOfSeat();
    void attachBettingStrategy();
    void defineBettingStrategies();
    void modifyOrDisplayBettingStrategy(bool display);
    void settleBettingChoice(int kept, const SetupWindows::BetResult& result);
    // Each of the first `players` seats that holds no betting strategy (0:
    // no file to read, and a run needs one for every player) takes the
    // included "Flat Bet".
    void giveSeatsABettingStrategy(int players);
    void attachSideCountStrategy();
    void clearStrategy(int index);
    void editBettingSideCount();
    void playingMultiStrategy(int open);
    void bettingMultiStrategy();
    void copyToAllSeats();
    void addDebugCard(int index);
    void editDebugCards(int index);
    void attachFeatureStrategy(ControlId button);
    void attachHeatBettingStrategy(int slot);
    void attachInferenceTables();
    void shuffleButton(ControlId button);
    void showIndexStrategy();
    void customTrueCount();
    SetupWindows::AttachRequest seatAttachRequest(SetupWindows::AttachMode mode, int strategy);
    void seatTakesAttach(int seat, const SetupWindows::AttachResult& result);
    void refreshBettingSideCountCaption(int seat);
    // Betting strategy `number` as a seat plays it, its tables widened: none
    // for 0 (no strategy: the seat plays one hand and no file is read).
    // Throws when its file cannot be read.
    std::optional<BetStrategyRecord> seatBetStrategy(int number) const;
    // A seat plays the hands of its betting strategy `number` (one without
    // a strategy), whose widened tables go back to its file when it is one
    // of the user's own.
    void seatPlaysHands(int seat, int number, const std::optional<BetStrategyRecord>& strategy);

    // The Indexes page (index_page.cpp).
    void DoIndMaskHC();
    // The caption of the index-table tab on show, the tab first brought
    // within the tabs; empty, with the grid hidden, when no table is ticked.
    std::string shownIndexTable();
    void indexCellClick(int row, int column);
    void selectOrClearIndexCells(int button);
    void applyIndexPreset(int preset);
    void indexOptionClick(int index, bool ticked);

    // Rows of the field table.
    void loadRows(LoadStep step);
    void loadRow(const FieldRow& row);
    void storeRows(SaveStep step);
    void storeRow(const FieldRow& row);
    void setOptionFromField(const FieldRow& row);
    // Shows a stored code in its option group. A code no button of the group
    // shows clears the group, so that the next save leaves the code as it was
    // loaded instead of writing the choice an earlier set-up left selected.
    void showOptionCode(Ctl group, int code);

    // Load steps that are not plain rows.
    void runStep(const std::function<void()>& step);
    void loadDebugCardsFirst();
    void loadIndexPage();
    void rebuildIndexTabs();
    void rebuildIndexTableTabs();
    void loadDataTab();
    void loadSetupPageAndLog();
    void loadRulesPage();
    void loadRoundsAndThreads();
    void loadSessionTexts();
    void loadCardGroups();
    void loadSimulator();
    void loadWindowCaption();
    void loadSeatPanels();
    void loadTeams();
    void loadDebugCardsLast();
    void applyRuleCellsToSettings();

    // Save steps that are not plain rows.
    bool storeFormControls();
    bool checkTypedValues();
    void storeCompositionList();
    void storeMri();
    void storeSessionTexts();
    void storeRounds();
    void storePenetration();
    void storePayouts();
    void storeShoe();
    void storeDebugCards();
    // Keeps a typed number within [low, high]; a text that is not numeric
    // becomes `fallback`. The box shows the value kept, and a message naming
    // the box says what was changed. Returns the value kept.
    double keepTypedNumber(ControlId box, const std::string& label, double low, double high, double fallback);
    // The Betting page's unit size, 1 to 10,000 dollars, as a whole number.
    std::int16_t typedUnitSize();
    bool writeSimFile();
    bool writePair();

    // Seat pages.
    void loadSeatPage(Ctl strip, int seat);
    void storeSeatPage(SeatPage page, int seat);
    std::string setupStem();
    void reportWriteFailure(const std::exception& error);

    void setTool(const std::string& key, const ToolState& state);

    FormControls controls_;
    SetupRecords pair_;
    // Makes a change of the settings through the service's update (saved at
    // once and told); a change that leaves the record as it was is not saved.
    void changeSettings(const std::function<void(SettingsRecord&)>& change);

    SettingsService& settingsService_;
    const SettingsRecord& settings_;  // settingsService_'s record, read only
    std::filesystem::path dataFolder_;
    bool holdWriteFailures_ = false;
    std::string heldWriteFailure_;
    SetupFormHost& host_;
    std::string productWord_;
    UnwiredSetupWindows unwired_;
    SetupWindows* windows_ = &unwired_;

    std::map<std::string, ToolState> tools_;
    CdListCheck cdListCheck_ = CdListCheck::Report;
    bool typedValueRefused_ = false;  // the last save was refused for a typed value
    int pageShown_ = 0;  // the page on show until a page change has been handled
    bool timer4Enabled_ = false;
    int helpTopic_ = 50;
    std::string windowCaption_;
};

}  // namespace zb::setup
