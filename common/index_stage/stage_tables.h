// The tables of one stage of a multi-process index run, described once for
// the window that lays out and marks its grid and for the workers that
// compute its cells: which tables a stage holds, in which order, their rows
// with labels and the player value the engine is given, the dealer columns,
// and which cells are marked (computed).
//
// A stage's choice of tables reaches the workers through the set-up pair the
// window writes for them (selectStage); a worker then computes, in its own
// column, exactly the cells markedCells lists for that column, so that every
// marked cell gets one result and no result lands outside a marked cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/records/sim_setup_record.h"

namespace zb::indexstage {

// Table kinds, as the masks and the report number them.
enum TableKind : int {
    kHardDouble = 1,
    kSoftDouble = 2,
    kSplit = 3,
    kSoftStand = 4,
    kSurrender = 5,
    kHardStand = 6,
    kInsurance = 7,
};

// The block of the window's grid that holds a kind's table (the "tnus"
// field of the index database): hard hit/stand 1, soft doubling 2, hard
// doubling 3, soft hit/stand 4, surrender 5, insurance 7, splitting 0.
int gridBlock(int kind);

// What the window decides for a stage.
struct StageFlags {
    bool dasStage = false;        // the stage holds only the splitting table
    bool skipSoftTables = false;  // no soft hit/stand, no soft doubling
    bool stageFinished = false;   // an earlier stage was completed: no insurance row
};

// The set-up written for the workers of a stage: its table switches hold
// the stage's tables alone, and its insurance switch is off once a stage
// has been completed. Everything else is left as it was.
SimSetupRecord selectStage(SimSetupRecord setup, const StageFlags& flags);

struct StageRow {
    std::string label;    // may be empty
    std::int32_t player = 0;  // the engine's iPlayer for the row
    int pairCard = 0;     // a surrender pair row: the card of the pair (8 or 7), else 0
    bool markable = true; // false: a row that is laid out but never computed
};

struct StageTable {
    int kind = 0;
    const char* title = "";       // as the grid's title line shows it
    const char* reportName = "";  // as the report lines name it
    std::vector<StageRow> rows;   // row r of the table is rows[r - 1]
};

// The tables of the set-up, in the order they are laid out and computed:
// hard hit/stand, soft hit/stand, hard doubling, soft doubling, splitting,
// surrender; each only when its switch is on. `earlySurrender`: the playing
// strategy surrenders early (the surrender table's layout).
std::vector<StageTable> stageTables(const SimSetupRecord& setup, bool earlySurrender);

// Dealer columns: 10 up cards (2..9, ten, ace), or 23 two-card dealer
// hands with hole-carding.
int columnCount(const SimSetupRecord& setup);
// The column's header text ("2" ... "9", "X", "A"; hole-carding "4" ...
// "20", "AA", "A2" ... "A6").
std::string columnLabel(const SimSetupRecord& setup, int column);
// The engine's iDealer of a column: up cards 2..9, ten 10, ace 1; hole-carding
// column + 3.
std::int32_t dealerValue(const SimSetupRecord& setup, int column);

// Whether cell (row, column) of the table is marked: its mask byte is set,
// the row is computable, and for surrender in up-card mode the column is an
// up card of 7 or more. Rows and columns from 1.
bool isMarked(const SimSetupRecord& setup, const StageTable& table, int row, int column);

// The insurance row's marked columns (deck counts): 1..8 with insurance for
// all decks, else the decks of the set-up; none without insurance.
std::vector<int> insuranceColumns(const SimSetupRecord& setup);

struct MarkedCell {
    int kind = 0;
    int row = 0;
    int column = 0;
    bool operator==(const MarkedCell&) const = default;
    auto operator<=>(const MarkedCell&) const = default;
};

// Every marked cell of the stage, the insurance row included, table by
// table, rows from the top, columns from the left.
std::vector<MarkedCell> markedCells(const SimSetupRecord& setup, bool earlySurrender);

}  // namespace zb::indexstage
