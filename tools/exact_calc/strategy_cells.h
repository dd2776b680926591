// A playing strategy's decision cells as plays of the calculator's tables,
// and tables written back as cells.
//
// The cells of one table set are laid out as a run reads them: by kind
// (split, hard hit/stand, soft double, hard double, soft hit/stand,
// surrender), hand row and dealer column (up cards 2 .. 10 in columns 0 .. 8,
// the ace in column 9). A strategy without a count plays every cell at a
// count of 0: an index acts when it is 0 or less.
#pragma once

#include <array>
#include <cstdint>

#include "common/records/play_strategy_record.h"
#include "common/records/sim_setup_record.h"
#include "tools/exact_calc/calculator.h"

namespace zb::calc {

// Cell codes a basic strategy uses.
inline constexpr std::int16_t kAlways = -32000;    // always take the action
inline constexpr std::int16_t kNever = 32000;      // never take it
inline constexpr std::int16_t kNoChange = -32222;  // a modification set leaves the base cell

enum CellKind {
    kSplitCells,
    kHardStandCells,
    kSoftDoubleCells,
    kHardDoubleCells,
    kSoftStandCells,
    kSurrenderCells,
    kCellKinds
};

// Planes of the index cells.
inline constexpr int kPlaneSingleDeck = 0;
inline constexpr int kPlaneMultiDeck = 1;
inline constexpr int kPlaneSingleDeckH17 = 2;
inline constexpr int kPlaneMultiDeckH17 = 3;
inline constexpr int kPlaneSingleDeckDas = 4;
inline constexpr int kPlaneMultiDeckDas = 5;
inline constexpr int kPlaneNoHoleCard = 6;

// The dealer column of an up card (1 = ace .. 10).
int upColumn(int up);

// The cells of one table set: [kind][hand row][dealer column].
struct TableSet {
    std::array<std::array<std::array<std::int16_t, 10>, 10>, kCellKinds> cell{};
    std::int16_t& at(int kind, int row, int column);
    std::int16_t at(int kind, int row, int column) const;
    bool operator==(const TableSet&) const = default;
};

// The cells of `tables` as a full table set. Rows a kind does not use hold
// what a run assumes there (hard 8 and 9 as the row of hard 10 and less,
// soft 20 stands, the rest never).
TableSet cellsOf(const PlayTables& tables);

// A modification set: the cells of `changed` where it plays otherwise than
// `base`, kNoChange everywhere else.
TableSet changesOf(const PlayTables& base, const PlayTables& changed);

// The plays of a full table set at a count of 0. Throws
// std::invalid_argument for a cell code that has no play without a count.
PlayTables playsOf(const TableSet& cells);

void writePlane(PlayStrategyRecord& record, int plane, const TableSet& cells);
TableSet readPlane(const PlayStrategyRecord& record, int plane);

// The rules of a set-up as the calculator takes them: decks, soft 17,
// doubling after splits, peek or no hole card and what a natural found
// after play takes, late surrender and early surrender against a ten and
// against an ace, the split limit and split aces, and the natural's payoff as
// a run pays it (the set-up's own payoff when it is switched on, else even
// money). Rules the calculator has no place for (bonuses, dealer errors) are
// left out. A hole card the
// dealer does not look under (a peek under an ace only, or none) needs no
// place: a natural under it, found after play, takes the first bet only,
// pushes with a player's natural and refuses a late surrender, so every
// round pays what it pays where he peeks.
Rules rulesOf(const SimSetupRecord& setup);

// The plays a strategy makes in a game with these rules: its base table set
// by decks and soft 17, laid over with its double-after-split and
// no-hole-card sets where it has them and the game asks for them, as a run
// composes them.
PlayTables tablesFor(const PlayStrategyRecord& record, const Rules& rules);

}  // namespace zb::calc
