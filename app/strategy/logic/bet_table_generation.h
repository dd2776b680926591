// The bet tables of a Basic betting strategy, generated from its Basic
// table, and the completion of the bet tables when a strategy is stored.
//
// A Basic strategy is entered as one row per count level (units per hand and
// hands played); the engines bet only from the two Advanced tables, which
// give the next round's bet by the count and by the previous round's total
// bet, after a round that counts as won (`AdvancedTable`) or lost
// (`AdvancedTable2`). DoConv compiles the Basic table and four of the cover
// options into those tables exactly as the betting-strategy editor does.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/records/bet_strategy_record.h"

namespace zb::strategy {

// One count level of the Basic table as the editor holds it: the texts of
// its Units and Hands cells (a cell the user emptied holds "").
struct BasicTableRow {
    std::string units;
    std::string hands;
};

// The cover options that shape the generated tables ("Same bet after a
// push" only sets the Last Hand defaults).
struct CoverOptions {
    bool noIncreaseAfterLoss = false;
    bool noDecreaseAfterWin = false;
    bool noLargeIncreases = false;
    bool noLargeDecreases = false;
};

// The cover options as the record stores them.
CoverOptions coverOptionsOf(const BetStrategyRecord& record);

// The Basic table's rows as the editor lays them out from the record: one
// per count level from the Count Range Start to the Count Range End, each
// with `StandardBets` and `StandardHands` of its count index.
std::vector<BasicTableRow> basicTableRows(const BetStrategyRecord& record);

// Generates both Advanced tables and `SeatsRequired` (the most hands in a
// round, the shuffle round's hands included) of `record` from `rows`, the
// record's count-column shift (`CountRangeStart`) and the cover options.
// Writes "1" into empty Hands and Units cells of `rows`, and into Hands
// cells that read 0 where the tables need a hand. Total bets outside 0..200
// (which the Basic table's entry limits rule out) generate no row.
void DoConv(BetStrategyRecord& record, std::vector<BasicTableRow>& rows, const CoverOptions& cover,
            int shuffleHands);

// The Last Hand defaults: splits, doubles and surrenders leave the status
// of the hand before in force; a tie counts as lost below the pivot and as
// won at or above it, or repeats the last bet when `sameBetAfterPush`.
std::array<std::int16_t, 12> lastHandDefaults(bool sameBetAfterPush);

// What storing a strategy does to its bet tables: every count column after
// the Count Range End takes the End column's bets, every column before the
// first shown one takes that column's, and a previous bet without bets of
// its own (rows 199 down to 1) takes the next larger previous bet's.
void completeBetTables(BetStrategyRecord& record);

// The most hands any bet of the tables plays in one round (at least 1), or
// the shuffle round's hands when they are more.
int maxHandsOf(const BetStrategyRecord& record);

}  // namespace zb::strategy
