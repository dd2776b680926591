// The decisions a run makes before its first chunk: which engine build plays
// it and how many chunks of 1,000,000 rounds it is long. (The one-time move
// of a seat set-up's older side-count table is convertSideCountTable of
// common/records/setup_pair.h.)
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/run/engine_build.h"
#include "common/records/play_strategy_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"

namespace zb {

// Reads the playing strategy of a strategy number (as a seat names it) into
// a record of the caller's own; throws FileError when it cannot be read.
using StrategyReader = std::function<PlayStrategyRecord(int strategyNumber)>;

// The engine build that must play a run. The full build when any of the 20
// custom bonus and side-bet rules is enabled, for Rodo Zozired, when a player
// plays a strategy with separate red and black values or bets by a non-zero
// side-count table with side-count betting on (every player under
// Multi-Tracking, the first player otherwise), and under Multi-Tracking when
// the set-up keeps a log; else the Multi-Tracking build for Multi-Tracking
// and the Standard build for every other simulator.
//   runSim, runSeat  the set-up pair as saved (the run's copy)
//   currentSeat      the seat set-up in memory: its side-count table counts
// Every strategy the rules name is read, so that a missing one is reported
// whatever the other rules decide.
EngineBuild chooseEngineBuild(const SimSetupRecord& runSim, const SeatSetupRecord& runSeat,
                              const SeatSetupRecord& currentSeat, const StrategyReader& readStrategy);

// Why `build` cannot play the set-up as it asks (an option its round loop
// does not carry), in the engine's own words; empty when it can.
std::string optionTheBuildCannotPlay(EngineBuild build, const SimSetupRecord& sim);

// The run's length in chunks: the rounds to play (the set-up's Currency
// field, rounds x 10,000) divided by 1,000,000, to the nearest whole number,
// halves to even.
std::int64_t runTargetChunks(std::int64_t totalRoundsField);
// The same for a count of whole rounds.
std::int64_t runTargetChunksOfRounds(std::int64_t rounds);

// The message for a run whose rounds round to no chunk at all (a run with no
// limit is never started by mistake), or nothing when the run has a length.
std::optional<std::string> checkRunLength(std::int64_t targetChunks);

// The file number under which strategy number `slot` is stored (slots 8 to
// 17 as the files 100 to 109).
int playerFileNumber(int slot);

}  // namespace zb
