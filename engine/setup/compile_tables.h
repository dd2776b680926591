// The copy of one loaded playing strategy's decision tables (ccload's six
// tables) into the flat index tables the round loops read: every decision
// of a hand against one up-card row at one cell, the cell holding the count
// at which the play is made (DecodeStrategyCell's form) or a code.
//
// Shared by the round-loop builds, which differ only in where a row's cells
// go: the caller's cellOf(u, t) gives the index-table cell of strategy
// up-card row u (0 two .. 8 ten, 9 ace; 10..22 the hole-card rows of a
// strategy with its extension) and hand slot t.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

// Copies up-card rows 0..lastRow of the loaded strategy. holeCardLayout:
// the rows of a hole-carding strategy (slots by the total as dealt, hands
// of 11 and less always hit); otherwise the ordinary layout. Surrender is
// copied only when the set-up plays it; the surrender floor and the
// early-surrender flags are set either way.
template <class CellOf>
void compileDecisionTables(ZbG& z, bool holeCardLayout, int32_t lastRow, CellOf cellOf) {
    const auto& sim = z.setup.SimSetup;
    const auto& s = z.setup.StrategyRecord;
    auto decoded = [&](int16_t* table, int32_t r, int32_t u) {
        int32_t value = 0;
        z.setup.DecodeStrategyCell(table[r + 10 * u], value);
        return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
    };
    const bool surrenderGame = sim.SurrenderChar == 1 || sim.SurrenderChar == 3 || sim.EarlySurrenderAce != 0;
    for (int32_t u = 0; u <= lastRow; ++u) {
        // Soft hit/stand.
        if (holeCardLayout) {
            for (int32_t r = 0; r <= 8; ++r) z.run.SoftStandCells[cellOf(u, 11 - r)] = decoded(z.setup.SoftStandTable, r, u);
        } else {
            for (int32_t r = 1; r <= 8; ++r) z.run.SoftStandCells[cellOf(u, 10 - r)] = decoded(z.setup.SoftStandTable, r, u);
        }
        z.run.SoftStandCells[cellOf(u, 2)] = 9999;
        if (z.setup.NextCardingSwitch != 0) z.run.SoftStandCells[cellOf(u, 1)] = decoded(z.setup.SoftStandTable, 9, u);

        // Hard hit/stand, for first hands and for split hands.
        if (holeCardLayout) {
            for (int32_t r = 0; r <= 9; ++r) {
                const int16_t v = decoded(z.setup.HardStandTable, r, u);
                z.run.HardStandCells[cellOf(u, 21 - r)] = v;
                z.run.SplitStandCells[cellOf(u, 21 - r)] = v;
            }
            for (int32_t t = 2; t <= 11; ++t) {
                z.run.HardStandCells[cellOf(u, t)] = 9999;
                z.run.SplitStandCells[cellOf(u, t)] = 9999;
            }
        } else {
            int16_t row7 = 0;
            for (int32_t r = 0; r <= 9; ++r) {
                const int16_t v = decoded(z.setup.HardStandTable, r, u);
                if (r == 7) row7 = v;
                z.run.HardStandCells[cellOf(u, 17 - r)] = v;
                z.run.SplitStandCells[cellOf(u, 17 - r)] = v;
            }
            for (int32_t t = 2; t <= 9; ++t) {
                z.run.HardStandCells[cellOf(u, t)] = row7;
                z.run.SplitStandCells[cellOf(u, t)] = row7;
            }
        }

        // Hard double.
        for (int32_t r = 0; r <= 6; ++r) z.run.HardDoubleCells[cellOf(u, 11 - r)] = decoded(z.setup.HardDoubleTable, r, u);

        // Split: the pair's card value, aces in slot 1.
        for (int32_t r = 1; r <= 9; ++r) z.run.SplitCells[cellOf(u, 11 - r)] = decoded(z.setup.SplitTable, r, u);
        z.run.SplitCells[cellOf(u, 1)] = decoded(z.setup.SplitTable, 0, u);

        // Soft double.
        if (holeCardLayout) {
            for (int32_t r = 0; r <= 8; ++r) z.run.SoftDoubleCells[cellOf(u, 11 - r)] = decoded(z.setup.SoftDoubleTable, r, u);
        } else {
            for (int32_t r = 0; r <= 7; ++r) z.run.SoftDoubleCells[cellOf(u, 10 - r)] = decoded(z.setup.SoftDoubleTable, r, u);
        }

        // Surrender.
        if (surrenderGame) {
            for (int32_t r = 0; r <= 9; ++r) z.run.SurrenderCells[cellOf(u, 17 - r)] = decoded(z.setup.SurrenderTable, r, u);
            z.run.SurrenderMinimum = sim.EarlySurrenderAce != 0 ? 4 : 11;
            if (s.EarlySurrender != 0) {
                z.run.SurrenderCells[cellOf(u, 10)] = decoded(z.setup.SurrenderTable, 6, u);
                for (int32_t r = 7; r <= 9; ++r) z.run.SurrenderCells[cellOf(u, r - 2)] = decoded(z.setup.SurrenderTable, r, u);
                z.run.SurrenderMinimum = 4;
            }
        } else {
            z.run.SurrenderMinimum = 99;
        }
        z.run.SurrenderVsTen = sim.SurrenderChar == 3 ? -1 : 0;
        z.run.SurrenderVsAce = sim.EarlySurrenderAce;
    }
}

}  // namespace ZBG_NS
}  // namespace zbg
