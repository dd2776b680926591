// The decisions a run makes before its first chunk; see run_rules.h.
#include "common/run/run_rules.h"

#include <cstdlib>

#include "common/records/rounds_count.h"
#include "engine/builds/build_support.h"

namespace zb {
namespace {

constexpr int kCustomRuleCount = 20;
constexpr int kSideCountRows = 52;
constexpr std::int16_t kMultiTracking = 1;
constexpr std::int16_t kRodoZozired = 4;

bool anyCustomRuleEnabled(const SimSetupRecord& sim) {
    for (int k = 0; k < kCustomRuleCount; ++k)
        if (sim.CustomRuleFlags[static_cast<std::size_t>(k)][0] != 0) return true;
    return false;
}

bool betsBySideCount(const SeatSetupRecord& runSeat, const SeatSetupRecord& currentSeat, std::size_t player) {
    if (runSeat.SeatSuitsAndFaces[player] == 0) return false;
    for (std::size_t row = 1; row <= kSideCountRows; ++row)
        if (currentSeat.SeatBetCardValues[player][row] != 0) return true;
    return false;
}

}  // namespace

int playerFileNumber(int slot) {
    return std::atoi(PlayerFileNumber(slot).c_str());
}

EngineBuild chooseEngineBuild(const SimSetupRecord& runSim, const SeatSetupRecord& runSeat,
                              const SeatSetupRecord& currentSeat, const StrategyReader& readStrategy) {
    bool full = false;
    // 1. Custom bonus or side-bet rules.
    if (anyCustomRuleEnabled(runSim)) full = true;
    // 2. Rodo Zozired.
    if (runSim.SimulatorType == kRodoZozired) full = true;
    // 3. Red and black values, or betting by the side-count table: every
    //    player under Multi-Tracking, the first player otherwise.
    const bool multiTracking = runSim.SimulatorType == kMultiTracking;
    const int lastPlayer = multiTracking ? static_cast<int>(runSim.PlayersChar) - 1 : 0;
    for (int p = 0; p <= lastPlayer && p < 7; ++p) {
        const auto player = static_cast<std::size_t>(p);
        const PlayStrategyRecord strategy = readStrategy(runSeat.SeatPlayNumber[player]);
        if (strategy.SeparateRedBlack != 0 || betsBySideCount(runSeat, currentSeat, player)) full = true;
    }
    // 4. A Multi-Tracking run that keeps a log.
    if (multiTracking && runSim.HandLogOn != 0) full = true;

    if (full) return EngineBuild::Full;
    return multiTracking ? EngineBuild::MultiTracking : EngineBuild::Standard;
}

std::string optionTheBuildCannotPlay(EngineBuild build, const SimSetupRecord& sim) {
    return zbg::unsupportedSetupOption(engineBuildNumber(build), sim);
}

std::int64_t runTargetChunks(std::int64_t totalRoundsField) {
    // rounds / 1,000,000 = field / 10^10, rounded half to even, in whole
    // numbers so that no rounding of the division can move a half.
    constexpr std::int64_t kPerChunk = fieldOfRounds(kChunkRounds);
    std::int64_t quotient = totalRoundsField / kPerChunk;
    std::int64_t remainder = totalRoundsField % kPerChunk;
    if (remainder < 0) {
        remainder += kPerChunk;
        quotient -= 1;
    }
    const std::int64_t twice = 2 * remainder;
    if (twice > kPerChunk || (twice == kPerChunk && quotient % 2 != 0)) quotient += 1;
    return quotient;
}

std::int64_t runTargetChunksOfRounds(std::int64_t rounds) {
    return runTargetChunks(fieldOfRounds(rounds));
}

std::optional<std::string> checkRunLength(std::int64_t targetChunks) {
    if (targetChunks > 0) return std::nullopt;
    return "The rounds to play come to less than one chunk of 1,000,000 rounds; enter at least 1,000,000 "
           "rounds. Nothing was run.";
}

}  // namespace zb
