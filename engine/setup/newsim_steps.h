// The steps of the run set-up, shared by its source files and its tests.
// Each step works on the engine object as the earlier steps left it.
#pragma once

#include <cstdint>
#include <string>

#include "common/records/play_strategy_record.h"
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

// The text shown when a seat plays by the next card without a strategy.
inline constexpr const char* kNoNextCardStrategy = "Next-Carding multi-strategy not supplied";

// A playing-strategy number that names a built-in strategy (one table set,
// never a multi-strategy file).
inline bool isBuiltInStrategy(int32_t n) { return !zb::isPlayMultiStrategyNumber(n); }

// What the seat loop works out for one seat before it loads anything.
struct SeatPlan {
    int32_t seat = 0;
    int32_t player = 0;
    int32_t subStrategies = 1;  // n
    bool nextCarding = false;
    // The multi-strategy record of the seat, or the next-carding strategy's
    // record, whose MultiStartCards name the next-card sub-strategies.
    zb::PlayStrategyRecord working;
};

// A set-up the engine refuses: the user is told why through the engine's
// message function, the logs are closed, the run cannot start (Abort -1)
// and the call fails (zb::EngineError) with the same text.
[[noreturn]] void refuseSetup(ZbG& z, const std::string& text);

// Refuses a set-up in which some player's own playing strategy ("USP<n>.dat")
// or betting strategy ("sambet<n>.zb") has no file in the data folder.
void checkSeatStrategyFiles(ZbG& z);

// ---- Steps of the set-up reading (PreSim) that every round-loop build
// takes alike.

// Reads the set-up pair "<name>.zba"/".cfa" as stored into the engine
// object. A file that is not there, or is short or damaged, refuses the set-up
// with a message naming it; nothing is created.
void readSetupPair(ZbG& z, const std::string& name);
// The rule switches of the set-up: doubling, burning, the dealer's rules,
// Zombie, Push 22, Down Under, split limits, the Blackjack payoff, the tie
// rules and the extended-statistics switch (Mass).
void takeRuleSwitches(ZbG& z);
// The unshuffled shoe (values and identities, in order of value), its size,
// the decks it makes and the shuffle point of the penetration mode (a
// variable cut card draws one random number). A shoe of no cards or of more
// than the tables hold is refused.
void readShoeAndDecks(ZbG& z);
// The fourteen fixed bonuses: their payouts, how many are switched on and
// the chances of the suited ones.
void readFixedBonuses(ZbG& z);
// Closes the logs of an earlier run, deletes "KLog.ZB" and "KLog2.ZB", and
// opens both again when the log is switched on and the set-up's name does
// not begin with "Temp".
void reopenHandLogs(ZbG& z, const std::string& name);

// Resets everything a run depends on that NewSim owns (the hand-log header
// fields excepted), as a fresh object has it. Step 1 of NewSim.
void resetRunState(ZbG& z);

// Fills the index and composition tables with their starting values for
// the current seat count and layout. Steps 4 and 5.
void startIndexTables(ZbG& z);

// Step 6a: sub-strategies, switching and card-position tables and the
// seat's settings for ccload. Returns false when the seat plays by the next
// card and its strategy is not a user strategy (the caller gives up).
bool planSeat(ZbG& z, int32_t seat, SeatPlan& plan);

// Steps 6 and 7 of planSeat: the table set ccload picks for the player
// (the rules of the game, or the seat's own when it asks for them), the
// true-count rounding, the deck-estimate rounding and the index range.
void takeSeatStrategyOptions(ZbG& z, int32_t player);

// Step 6b for sub-strategy k: load it, copy its tables into the index
// tables, and build its composition and insurance entries.
void loadSubStrategy(ZbG& z, const SeatPlan& plan, int32_t k);

// The composition-dependent entries of the sub-strategy just copied.
void buildComposition(ZbG& z, int32_t seat, int32_t k);
// Its insurance entries.
void buildInsurance(ZbG& z, int32_t seat, int32_t k);

// Step 6c: the seat's own strategy reloaded; count values, initial count,
// true-count tables, side counts and per-card values.
void buildSeatCounts(ZbG& z, const SeatPlan& plan);

// Step 6d: the side-count strategy's factor tables.
void buildSideCountFactors(ZbG& z, const SeatPlan& plan);

// Step 6e: the table-wide double and split restrictions on the seat's blocks.
void applyRestrictions(ZbG& z, const SeatPlan& plan);

// The table-wide double and split restrictions over `columns` up-card
// columns of 30 cells from `firstCell` (hard and soft doubling rules, no
// splitting of aces).
void applyRuleBlanks(ZbG& z, int32_t firstCell, int32_t columns);

// Step 7: the fixed positions of the first seat, in the Down Under game only.
void applyFixedPatch(ZbG& z);

// Steps 8 and 9 up to the release of the unused composition tables.
void buildTableWideState(ZbG& z);

// Parts of steps 8 and 9 that every round-loop build takes alike:
// Rule flags of the table: soft doubles counted hard, resplitting aces, the
// dealer's peeks (none with early surrender against an ace), rounds per
// hour, no hole card and its loss rule.
void takeTableRuleFlags(ZbG& z);
// Rounds between a seat's betting errors and between its playing errors.
void takeErrorIntervals(ZbG& z);
// The floating-advantage depth class of each card position 1..500.
void buildDepthClasses(ZbG& z);
// Session bankroll, target and every player's bankroll, in tenths.
void takeSessionStart(ZbG& z);
// The dealer errors switched on, and the chance the dealer does not err.
void takeDealerErrors(ZbG& z);
// Clears the composition tables that no strategy of the run filled and sets
// CdStandOn.
void releaseEmptyCompositionTables(ZbG& z);

// ---- Steps of the betting set-up (NewSim2).
// The loss rebate of the run; a percentage outside 0..100 is refused.
void takeRebateSettings(ZbG& z);
// The progression codes of a seat as the file holds them (0 won, 1 lost,
// 2 last bet, 3 last hand status) become 1, -1, 2, 3, and ProgressionOn is
// set unless every split, double and surrender code is 3.
void normaliseProgressionRules(ZbG& z, int32_t seat);

// Base of sub-strategy k of a seat in the index tables.
inline int32_t blockBase(const ZbG& z, int32_t seat, int32_t k) {
    return seat * z.run.SeatStride + k * kSubStrategyCells;
}

// The set-up file named in messages.
inline std::string setupFileForMessages(const ZbG& z) {
    return z.setup.SetupFilePath.empty() ? std::string("the set-up") : "Set-up file " + z.setup.SetupFilePath;
}

}  // namespace ZBG_NS
}  // namespace zbg
