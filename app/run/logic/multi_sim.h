// Multi-sims: one set-up run several times, each time with other values of up
// to four chosen rules; every combination of the values is one run (a step).
//
// The definition lives in the set-up record: for rules 0..3 a kind
// (MultiSimKinds), a first value (MultiSimStart), a last value (MultiSimEnd)
// and a step (MultiSimStep). A range kind takes the values first, first +
// step, ... up to the last value; an on/off kind (DAS, H17, LS) is off, then
// on. The first rule varies fastest: rule 1 runs through its values step by
// step, rule 2 moves on when rule 1 wraps round, and so on.
//
// This file holds the kinds with their texts and title fragments, the
// values of one step and their writing into the set-up pair (DoMulti), and
// what the rules dialog decides (the kind lists, the limits of the value
// fields, the warning on two rules of one kind). A step of 0 or less, or a
// last value not above the first, gives a rule one value (the first), as it
// counts one run in CountMultiSims; no count overflows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/context/launch_pages_port.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::run {

// The rule kinds by their stored codes.
enum MultiSimKind : int {
    kKindOff = 0,
    kKindPlayers = 1,
    kKindShufflePoint = 2,
    kKindRoundsPerShoe = 3,
    kKindMinBet = 4,
    kKindMaxBet = 5,
    kKindMaxSpread = 6,
    kKindPlayErrors = 7,
    kKindBetErrors = 8,
    kKindDas = 9,
    kKindH17 = 10,
    kKindLateSurrender = 11,
    kKindMriTrueCount = 12,
    kKindMriRunningCount = 13,
    kKindMriDepth = 14,
    kKindMriUnits = 15,
};
inline constexpr int kMultiSimRules = 4;
inline constexpr int kMostMultiSimKind = 15;
inline constexpr std::size_t kSetupTitleLength = 29;

// The text of a kind as the rules dialog lists it ("OFF", "Players", ...);
// empty for a code outside 0..15.
std::string multiSimKindText(int kind);
// The code of a text the dialog lists; 0 for any other text.
int multiSimKindCode(const std::string& text);
// Kinds 9, 10 and 11 are on/off rules with no values.
bool isOnOffKind(int kind);
// Kinds 1 to 8 and 12 to 15 take a range of values.
bool isRangeKind(int kind);

// --- one step

// What rule i gives in a step.
struct RuleSetting {
    int kind = 0;
    int value = 0;    // range kinds
    bool on = false;  // on/off kinds
};

// How many runs a rule of the definition counts: 1 for kind 0, 2 for an
// on/off kind, (last - first) \ step + 1 for any other kind with a step of 1
// or more and a last value above the first, else 1.
int runsOfRule(const SimSetupRecord& setup, int rule);

// The settings of every rule in step `step` (from 1). Kind 0 and codes above
// 15 give a setting of kind 0.
std::array<RuleSetting, kMultiSimRules> multiSimStepSettings(const SimSetupRecord& setup, int step);

// The step's title: the fragments of the rules in order (", Players=3",
// ", NDAS", ...) without the leading ", ", cut or padded with blanks to 29
// characters. A step whose only fragment would be LS off is 29 blanks.
std::string multiSimStepTitle(const std::array<RuleSetting, kMultiSimRules>& settings);

// DoMulti's writes: every rule's value into its set-up field (Players into
// the seat record's player count, each seat it brings into play that was
// never filled playing as the first seat: newSeatsTakeTheFirstSeat; Play and Bet Errors into all seven seats,
// DAS, H17 and LS as characters 1 and 0, the MRI kinds as the slice kind
// with both bounds of their slice) and the title into SetupTitle. Returns
// the settings written.
std::array<RuleSetting, kMultiSimRules> applyMultiSimStep(SimSetupRecord& sim, SeatSetupRecord& seat,
                                                          int step);

// --- the rules dialog

// SpinLimits and SetupFieldLimits: app/context/launch_pages_port.h.

// The kinds rule `rule` (0..3) lists, in order: "OFF", "Players", then
// "Rounds/Shoe" when the penetration is given in rounds per shoe and
// "Shuffle Point/Cards" otherwise, "Max Bet in Units", "Play Errors/Hour",
// "Bet Errors/Hour", "DAS", "H17", "LS"; the first rule also lists the four
// MRI kinds.
std::vector<std::string> multiSimKindList(int rule, bool roundsPerShoePenetration);

// The limits of the "from" field of a rule of `kind`; nothing when the kind
// leaves them as they were (0, 4, 6, 9, 10, 11 and unknown codes).
std::optional<SpinLimits> multiSimValueLimits(int kind, const SetupFieldLimits& setup);

// Whether the three value fields of a rule of `kind` are shown.
bool multiSimValuesShown(int kind);

// The message when two of the four kind lists show the same kind other than
// "OFF"; nothing otherwise.
std::optional<std::string> duplicateRuleMessage(const std::array<std::string, kMultiSimRules>& kindTexts);
inline constexpr const char* kDuplicateRuleMessage = "Too rules set to the same rule type.";

// The rules dialog as plain data: per rule the kind list's text and the
// three spin fields with their limits and visibility. It edits the set-up
// record's definition directly, as the user works.
class MultiSimRulesForm {
public:
    struct Spin {
        SpinLimits limits{0, 1000};
        int value = 0;
        // Sets the value when it lies within the limits; returns whether it did.
        bool set(int v);
        void setLimits(SpinLimits l);  // the value is held within the new limits
    };
    struct Rule {
        std::vector<std::string> kinds;  // the list's entries
        std::string kindText;            // the text shown
        Spin from, to, by;
        bool valuesShown = false;
    };

    // Changes to the set-up go through `edit` (the set-up document's door).
    using SetupEdit = std::function<void(const std::function<void(SimSetupRecord&)>&)>;
    MultiSimRulesForm(const SimSetupRecord& setup, SetupEdit edit, SetupFieldLimits limits,
                      bool roundsPerShoePenetration);
    // A form over a record of the caller's own, changed in place.
    MultiSimRulesForm(SimSetupRecord& setup, SetupFieldLimits limits, bool roundsPerShoePenetration);

    // Shows the stored definition: kinds, limits, values, and the count.
    void DoSet();
    // The user chose `text` in the list of rule `rule`: the kind is stored
    // and shown; returns the duplicate-rule message when two lists now show
    // the same kind.
    std::optional<std::string> chooseKind(int rule, const std::string& text);
    // The user changed a value field: every value field is stored into the
    // definition.
    void setValue(int rule, int field, int value);  // field 0 from, 1 to, 2 by
    void DoABZ();

    const std::array<Rule, kMultiSimRules>& rules() const { return rules_; }
    int numberOfSims() const { return numberOfSims_; }
    bool refreshing() const { return Refreshing; }

private:
    const SimSetupRecord& setup_;
    SetupEdit edit_;
    SetupFieldLimits limits_;
    std::array<Rule, kMultiSimRules> rules_;
    int numberOfSims_ = 1;
    bool Refreshing = false;
};

}  // namespace zb::run
