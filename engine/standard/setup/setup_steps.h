// The steps of the Standard run set-up, for its source files and its tests.
// Each step works on the engine object as the earlier steps left it; the
// tracked player is element 0 of every per-seat array.
#pragma once

#include <cstdint>
#include <string>

#include "common/records/play_strategy_record.h"
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

// ---- Files the run reads. A file that is not there stops the run with
// "<kind> file <name> is not in the data folder; the run was not started."
// (through refuseSetup); a damaged one with the reader's own message. No
// read ever creates a file.

// The playing strategy with number `number` ("USP<n>.dat", strategy slots
// 8..17 being files 100..109) must be in the data folder.
void requirePlayStrategy(ZbG& g, int32_t number);
// The betting strategy "sambet<n>.zb" must be in the data folder.
void requireBetStrategy(ZbG& g, int32_t number);
// The files ccload reads for playing strategy `number`: its own and, when
// the seat's index option takes cells from the included basic strategy (the
// eighteen or sixteen most valuable indexes, or no indexes), the basic
// strategy's.
void requireStrategyFiles(ZbG& g, int32_t number);
// Record 1 of a multi-strategy's file (a missing or damaged file refuses).
zb::PlayStrategyRecord readMultiStrategy(ZbG& g, int32_t number);
// Loads playing strategy `number` with ccload for the tracked player after
// checking its files.
void loadPlayStrategy(ZbG& g, int32_t number);
// Reads betting strategy `number` into setup.BetRecord, widened to the
// current table form.
void loadBetStrategy(ZbG& g, int32_t number);

// ---- Set-up reading (preSim).

// The other seats' fixed strategy tables, by the set-up's variant.
void buildOtherSeatStrategy(ZbG& g);
// The counting-by-inference strategy of the tracked player (with CBI on).
void readInferenceStrategy(ZbG& g);

// ---- Compiled index tables (index_tables.cpp).

// Copies the loaded strategy into plane `plane` (cells W x plane + 30 x
// column + slot): ordinary planes take up-card rows 0..9 at column row + 1
// (the ace row at column 0); a hole-card plane takes its rows at column =
// row, rows 10..22 only when the strategy has them (its extension record).
void compilePlane(ZbG& g, int32_t plane, bool holeCardPlane, int32_t lastHoleCardRow);
// The table-wide double and split restrictions over every column of planes
// 0..n-1.
void applyPlaneRuleBlanks(ZbG& g, int32_t planes);

// ---- Composition-dependent tables (composition.cpp).

// A composition index byte (index + 100) brought to the doubled scale of a
// half-point count: 0 stays 0 (no entry), 100 stays 100, any other byte v
// becomes clamp(2 (v - 100), -99, 99) + 100.
uint8_t halfPointCompositionByte(uint8_t v);
// Converts every composition index byte of the loaded strategy.
void convertCompositionToHalfPoints(zb::PlayStrategyRecord& r);
// The composition-dependent tables of plane `plane` from the loaded
// strategy's entries, with the defaults taken from the plane's compiled
// cells; marks the compiled cells that have entries (9876 / -9876).
void buildCompositionTables(ZbG& g, int32_t plane);

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
