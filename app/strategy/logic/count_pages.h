// The count definition pages of the playing-strategy editor: what the
// count, insurance, type, group-index and side-count pages show of a
// playing strategy, how typed cells are checked, and how the pages are
// written back into the record.
//
// `CountPages` holds the state of those pages' controls as plain values
// (cell texts, ticks, chosen options); the window copies its controls into
// it before a save and shows it after a fill. The working table-set map
// that the decision-table chooser shares lives here too.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/records/play_strategy_record.h"

namespace zb::strategy {

// True-count divisor codes (`TrueCountDivisor`), the index of the option.
enum TrueCountDivisorCode : int {
    kHalfDecksRemaining = 0,
    kFullDecksRemaining = 1,
    kNoTrueCount = 2,
    kQuarterDecksRemaining = 3,
    kUnbalancedTrueCount = 4,
};

// Insurance options of the insurance page, and the stored rule codes.
enum InsuranceOption : int {
    kNoInsuranceOption = -1,
    kNeverInsure = 0,
    kRedSevenRule = 1,
    kInsuranceDecksTable = 2,
    kInsuranceHandTable = 3,
};
inline constexpr std::int16_t kNeverInsureRule = 9999;
inline constexpr std::int16_t kRedSevenInsuranceRule = -9999;
inline constexpr std::int16_t kInsuranceHandsRule = 9998;
inline constexpr std::int16_t kInsuranceDecksRule = 0;

// Rule options that get their own index tables, in record order.
enum AffectingOption : int {
    kDoubleAfterSplitOption = 0,
    kMultipleDeckOption = 1,
    kDealerHitsSoft17Option = 2,
    kNoHoleCardOption = 3,
};

// Table-set status codes of the working map: 2 a table the strategy keeps,
// 3 the seventh entry of a full plane, 4 no table.
inline constexpr std::int16_t kTableKept = 2;
inline constexpr std::int16_t kPlaneExtra = 3;
inline constexpr std::int16_t kNoTable = 4;

inline constexpr int kPointValueLimit = 67;  // point values lie in -67..67
// A point value as a cell holds it: a non-number becomes 0 and a value
// beyond the limit the limit, and the cell shows what is kept.
double heldPointValue(std::string& cell);

struct CountPages {
    // Count page: G10 row 2 (red or all cards) and row 3 (black cards),
    // elements 1..10 = ace .. ten-valued card; G11 row 2, decks 1..8.
    std::array<std::string, 11> pointValues{};
    std::array<std::string, 11> blackValues{};
    bool redBlack = false;
    bool halfPoints = false;
    int trueCountDivisor = kHalfDecksRemaining;
    std::array<std::string, 8> startCounts{};

    // Insurance page: the rule, G12 (decks 1..8), G13 (hands <13, 13..20, BJ).
    int insuranceOption = kNoInsuranceOption;
    std::array<std::string, 8> insuranceDecks{};
    std::array<std::string, 10> insuranceHands{};
    bool marrickTweak = false;

    // Group-index page: GG rows I..V by decks 1..8.
    std::array<std::array<std::string, 8>, 5> groups{};

    // Type page.
    bool advanced = false;
    std::array<bool, 4> affecting{};

    // Side-count page: ace .. ten-valued card.
    std::array<bool, 10> sideCountCards{};

    // The working table-set map, laid out like `TableSetModes` (v + 8k).
    std::array<std::int16_t, 56> tableSetWork{};

    // What the insurance-decks cells showed, and the insurance rule, when
    // the strategy was filled or last saved: while the rule stays, a cell
    // still showing that text was not edited and keeps its stored value.
    std::array<std::string, 8> insuranceDecksShown{};
    std::int16_t insuranceRuleShown = 0;
};

// Record to pages. Turns an older linear starting count into the table
// once (the record's `StartingCountsSet` becomes 1).
CountPages fillCountPages(PlayStrategyRecord& record);

// Rebuilds planes 0..6 of the working table-set map from the four
// affecting options.
void buildTableSetMap(CountPages& pages);

// Pages to record. Cells the save corrects are corrected in `pages` too
// (they show the corrected text): point values that are not numbers become
// "0" and are held to -67..67, insurance-hand cells that are not numbers
// become "99", a starting count of one deck that is not a number becomes
// "0". `TenthsIndexes` is set when an insurance value, or a
// composition-dependent index of any group, has a fraction of a point.
void saveCountPages(CountPages& pages, PlayStrategyRecord& record);

// --- checks of typed cells

struct CellCheck {
    bool accepted = false;
    std::string text;     // the text the cell keeps when accepted
    std::string message;  // why it was refused (the grid's own message when empty)
    bool reopen = true;   // the refused cell's editor opens again
};

// A point value typed into G10: empty or numeric text is accepted; without
// half points a number is cut to its whole part. Other text is refused.
CellCheck checkPointValueEntry(const std::string& text, bool halfPoints);
// A cell of G11, G12 or G13: empty or numeric text is accepted as typed.
CellCheck checkNumericEntry(const std::string& text);
// The message of a refused cell.
inline constexpr const char* kNonNumericMessage = "Non-numeric character";

// "Half point support" switched off: every point value is cut to its
// whole part (the black row only while red/black values are on).
void dropHalfPoints(CountPages& pages);
// "Separate Red/Black Values" switched on: the black row shows the values
// last stored in the record, not copies of the red values.
void showStoredBlackValues(CountPages& pages, const PlayStrategyRecord& record);
// "&Single": the four affecting options are unticked.
void chooseSingleTables(CountPages& pages);

// The stored insurance rule of an option (nothing changes for none).
std::int16_t insuranceRuleOf(int option, std::int16_t current);

}  // namespace zb::strategy
