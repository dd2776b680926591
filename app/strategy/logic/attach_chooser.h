// What the attach-playing-strategy window decides: the catalogue view and
// the preselected strategy, the rule variants, index set and index range
// the strategy's tables are built with, the tables rebuilt and the
// settings saved after every change, and the ways out (attach, the set-up
// wizard's buttons, defining a strategy instead).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/strategy/logic/attach_catalogue.h"
#include "app/strategy/logic/strategy_session.h"
#include "common/ask/ask_user.h"
#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::strategy {

// The check boxes of the window (`optx`), by their index; a rule box's index
// is its option's id, and ticking it sets that option.
enum AttachBox : int {
    kBoxDoubleAfterSplit = optionId(OptionFlag::DoubleAfterSplit),
    kBoxHitsSoft17 = optionId(OptionFlag::DealerHitsSoft17),
    kBoxNoHoleCard = optionId(OptionFlag::NoHoleCard),
    kBoxMultipleDeck = 200,
    kBoxFullIndexes = 50,
    kBoxIllustrious18 = 51,
    kBoxSweet16 = 52,
    kBoxFab4 = 53,
    kBoxNoIndexes = 54,
};

struct AttachRequest {
    int seat = 0;                 // the set-up window's seat (0..6)
    bool sideCountAttach = false;
    bool inferenceAttach = false;
    int attachContext = 0;        // r + 1 for row r of the playing multi-strategy window
    bool wizardActive = false;
};

struct AttachViewState {
    std::string description;
    std::array<bool, 5> limitChecked{}, limitEnabled{true, true, true, true, true};  // boxes 50..54
    std::array<bool, 4> ruleChecked{}, ruleEnabled{true, true, true, true};          // DAS, decks, soft 17, no hole
    std::string rangeTo, rangeFrom;
    bool limitsPanel = true, rangePanel = true, rulesPanel = true, optionsNote = true, multiNote = false;
    bool wizard = false;
    std::string seatText;
};

// A seat's attach as the set-up prepares it: the tables' decks (six when the
// seat's tables are for a multiple-deck game, else one), the index range
// (99 and -99 until the seat's range was set in the window) and the index
// set, from the seat.
void prepareSeatAttach(SettingsRecord& settings, StrategySession& session, const SeatSetupRecord& seats, int seat);
// The seat takes what the window left: multiple-deck tables for more than
// two decks, the rule cells 0, 6 and 23, the range and the index set.
void adoptSeatAttach(const SettingsRecord& settings, const StrategySession& session, SeatSetupRecord& seats, int seat);

class AttachChooserUi {
public:
    virtual ~AttachChooserUi() = default;
    // Messages: the one way to ask the user.
    virtual AskUser& ask() = 0;
    virtual void showTree(const StrategyTree& tree, const std::string& selectKey) = 0;
    virtual void showView(const AttachViewState& view) = 0;
    // The strategy-table window, view only, on the session's tables.
    virtual void openTables() = 0;
    // The strategy definition window; returns the strategy last opened or
    // created there (0 for none).
    virtual int openDefine(bool adoptDefined) = 0;
    virtual void greet(int screen) = 0;
    virtual void closeWindow() = 0;
};

struct AttachEnvironment {
    std::filesystem::path dataFolder;
    // The settings, read here; every change goes through updateSettings,
    // which makes it, saves the record and tells its listeners (the settings
    // service's update).
    const SettingsRecord* settings = nullptr;
    std::function<bool(const std::function<void(SettingsRecord&)>&)> updateSettings;
    StrategySession* session = nullptr;
    // The seat record, read here; a change goes through editSeats (the
    // set-up document's edit).
    const SeatSetupRecord* seats = nullptr;
    std::function<void(const std::function<void(SeatSetupRecord&)>&)> editSeats;
    const SimSetupRecord* setup = nullptr;
    int* wizardStep = nullptr;
};

class AttachChooser {
public:
    AttachChooser(AttachEnvironment environment, AttachChooserUi& ui, AttachRequest request);

    void load();                                   // A
    void select(const std::string& key);           // B
    void click(int box, bool checked);             // C
    void rangeChanged(const std::string& toText, const std::string& fromText);  // D
    void attach();                                 // E
    void wizard(bool next);                        // E, with the wizard step first
    // F: `useSeatTables` is the set-up's "Use specified tables even if not
    // correct for rules"; `deckSpinner` its deck count.
    void displayTables(bool useSeatTables, int deckSpinner);
    void define();                                 // G

    const AttachViewState& view() const { return view_; }
    bool defineUsed() const { return defineUsed_; }
    int chosen() const { return env_.settings->CurrentPlayStrategy; }
    const StrategyTree& tree() const { return tree_; }

private:
    bool specialContext() const;
    void rebuildTables();
    void changeSettings(const std::function<void(SettingsRecord&)>& change);
    void displayTablesWith(SettingsRecord& settings, bool useSeatTables, int deckSpinner);
    void enableRuleOptions();
    void showDescription(int number);
    void showPanels();
    void setBox(int box, bool checked);
    bool& boxState(int box);

    AttachEnvironment env_;
    AttachChooserUi& ui_;
    AttachRequest request_;
    AttachViewState view_;
    StrategyTree tree_;
    bool indexLimitBusy_ = false;
    bool defineUsed_ = false;
    bool chosenUnavailable_ = false;
    int callerStrategy_ = 0;
};

}  // namespace zb::strategy
