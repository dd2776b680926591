// How much one custom side-bet rule stakes ("Side Bets" window): a fixed
// number of units from a count upwards, the main bet from a count upwards,
// or an amount by count from a table; optionally only after the deal, by the
// dealer's up card. The window edits the rule of the editor's current tab;
// its values live in the seat set-up (`SideBet...` fields) and in three
// fields of the rule set (`CustomRulePayoffs` columns 2 and 3,
// `SideBetUseSideCount`).
//
// Validation messages go into the window's message panel, never a box. The
// range boxes are checked on every change; the close checks every box and
// every table row in order and stops at the first failure. The count table's
// rows keep their amounts at their counts when the range changes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::strategy::side_bets {

inline constexpr int kFixedUnits = 0;
inline constexpr int kSameAsMainBet = 1;
inline constexpr int kCustomTable = 2;
inline constexpr int kLowestCount = -30;
inline constexpr int kHighestCount = 30;
inline constexpr int kUpcards = 10;
inline constexpr const char* kTableHint = "Click Custom table to expose table.";
inline constexpr const char* kUpcardHint = "Click Bet after Deal to expose table.";

struct SideBetView {
    int kind = kFixedUnits;
    std::string betAtLeast;  // "Bet >= "
    std::string fixedUnits;  // "Bet fixed units:"
    std::string from;
    std::string to;
    bool useSideCount = false;
    bool splitIncreases = false;
    bool doubleIncreases = false;
    bool multiplyByMainBet = false;
    bool includeInIba = false;
    bool betAfterDeal = false;
    bool noBetOnDealerBlackjack = false;
    std::vector<std::string> stakes;                 // count table, one cell per row
    std::array<std::string, kUpcards> upcardCounts;  // ace, 2..9, ten-valued card
    std::string message;                             // the message panel
    bool messageIsError = false;                     // red and bold
    // What the close changed of the typed values to keep them within their
    // limits, one line each ("Bet >= can be at most 99: it was set to 99"),
    // for the window to say once it closes; empty when nothing was changed.
    std::vector<std::string> corrections;
};

class SideBetEditor {
public:
    // Shows rule `rule` of the set-up.
    SideBetEditor(SimSetupRecord& sim, SeatSetupRecord& seats, int rule);

    SideBetView& view() { return view_; }
    const SideBetView& view() const { return view_; }
    int rule() const { return rule_; }

    // Row labels of the count table: "<=from", the counts between, ">=to";
    // a single row is the bare number.
    std::vector<std::string> stakeLabels() const;
    static const std::array<const char*, kUpcards>& upcardLabels();
    // Header of the stake column.
    std::string stakeHeader() const;
    bool tableVisible() const { return view_.kind == kCustomTable; }
    // "Bet >= " and the fixed units are drawn grey for the custom table.
    bool thresholdGreyed() const { return view_.kind == kCustomTable; }
    bool upcardTableVisible() const { return view_.betAfterDeal; }

    // A bet kind chosen: stored at once.
    void setKind(int kind);
    // A change of "From:", "To:", "Bet >= " or the fixed units: checks the
    // range boxes; when they pass stores the range and lays the count table
    // out again (returns true: the set-up is to be written).
    bool textChanged();
    // The close: every check in order; true when the window may close, with
    // every value stored. A refusal leaves its message in the panel; a value
    // taken to its limit is named in the view's corrections.
    bool close();

private:
    bool fail(const std::string& message);
    void layOutStakes(int oldFrom, int oldTo);
    std::string stakeText(int count) const;

    SimSetupRecord& sim_;
    SeatSetupRecord& seats_;
    int rule_;
    SideBetView view_;
};

}  // namespace zb::strategy::side_bets
