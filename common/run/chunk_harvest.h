// The statistics harvest after each chunk of rounds.
//
// The engine starts every chunk (one DoSim or DoSimM call) with its result
// tables at zero, so after the call its getters hold that chunk's figures
// alone. The harvest reads Rounds, xnumshuffle and the statistics getters
// cell by cell and folds them into the results block: most cells are running
// sums over the run; the derived cells (hands lost, the per-player sums, the
// hours, the last chunk's shuffles, the run's squared-result totals) are set
// afresh from the accumulated cells after every chunk, so that blocks of
// several processes can be added cell by cell.
//
// Engine indexes. The engine numbers its per-spot tables by engine spot k;
// for result coordinates the index passed to a getter is
//   true count  (j 0..80)           81 k + 80 - j   (the engine counts down)
//   running count (j 0..140)        141 k + 140 - j
//   floating (section r, column u)  88 k + 8 u + r
//   depth (j 0..79)                 80 k + j
//   hand (row a, engine column b)   200 k + 10 a + b, result column 9 for b = 0, else b - 1
//   unit (row a 0..55)              56 k + a
// and the figures of spot k land in the column of its player,
// SpotPlayer(SpotHome(k)), so every hand of a player adds into one column
// whatever places the player has held.
//
// Builds. The full and the Multi-Tracking engines are read for every spot in
// play; the Standard engine for spot 0 only, into player 0 (its per-seat
// bonus counts and sessions into the engine's seat cells). The custom bonus
// and side-bet tables are read from the full engine only; the tables kept
// only with "Massive Data" are read only when it is on.
//
// Amounts: products such as 5 x v are formed in double precision, never in
// 32-bit integers; each addition is done in the double precision the block
// keeps its cells in, so counts stay exact however long the run (the hours
// alone are rounded to a Single, as they always were).
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

#include "common/run/engine_build.h"
#include "common/run/spot_layout.h"
#include "common/records/setup_pair.h"
#include "common/results/results_block.h"

namespace zb {

class IZbG;

struct HarvestSetUp {
    EngineBuild build = EngineBuild::Full;
    std::int16_t roundsPerHour = 0;  // hours stay 0 when this is 0 or less
    bool massiveData = false;
    int players = 1;  // the set-up's number of players
};

// Per player: the run total of the squared results times the squared bet
// (zxsttccntsqr) added so far; zero at the start of every run.
using PlayerSquareTotals = std::array<double, kMaxSpots>;

// A sum that no longer fits its 32-bit cell.
class HarvestOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// A chunk whose floating-point sums overflowed or could not be computed.
class HarvestNotFinite : public std::range_error {
public:
    using std::range_error::range_error;
};

// Adds the chunk the engine has just played into `block`. Either the whole
// chunk is added (block and totals updated) or, when a getter fails or a sum
// overflows, nothing is and the error propagates.
void HarvestChunkStatistics(IZbG& engine, ResultsBlock& block, PlayerSquareTotals& totals,
                            const SpotLayout& layout, const HarvestSetUp& setUp);

// The harvest of one run: the set-up values it reads, the players' spots
// and the squared-result totals it keeps from chunk to chunk. The run driver
// holds one per run; tests and benchmarks that play an engine object
// themselves use it the same way.
class RunHarvest {
public:
    RunHarvest() = default;
    // The set-up values from `saved` (the pair the engine plays), the spots
    // from `current` (the set-up held in memory; the same set-up). Throws
    // SpotLayoutError when the players cannot be seated.
    RunHarvest(EngineBuild build, const SetupPair& saved, const SetupPair& current);
    RunHarvest(EngineBuild build, const SetupPair& setup) : RunHarvest(build, setup, setup) {}

    // Adds the chunk the engine has just played (HarvestChunkStatistics).
    // With `finiteOnly`, a chunk whose floating-point sums overflow or
    // cannot be computed is not added either: HarvestNotFinite is thrown.
    // The chunk is worked out in a block the harvest keeps from chunk to
    // chunk, which then changes places with `block`: a chunk costs one copy
    // of the block and no allocation.
    void add(IZbG& engine, ResultsBlock& block, bool finiteOnly = false);

    SpotLayout& layout() { return layout_; }
    const PlayerSquareTotals& squareTotals() const { return totals_; }

private:
    HarvestSetUp setUp_;
    SpotLayout layout_;
    PlayerSquareTotals totals_{};
    ResultsBlock work_;
};

}  // namespace zb
