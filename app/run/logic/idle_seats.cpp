// The seats a set-up keeps from playing; see idle_seats.h.
#include "app/run/logic/idle_seats.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zb::run {

namespace {

constexpr int kMultiTrackingSimulator = 1, kIndexGeneratorSimulator = 3, kRodoZoziredSimulator = 4;
constexpr int kSeats = 7;
// The back-counting entry rules that wait for a count (WongInCondition).
constexpr int kRunningCountAtLeast = 3, kTrueCountAtLeast = 4, kRunningCountAtMost = 5, kTrueCountAtMost = 6;
// The depth rows a back-counting seat's levels may differ by.
constexpr int kDepthRows = 6;
// A count whose starting running count is worked out from the deck total.
constexpr int kDeckTotalStart = 2;

bool isOn(int value) {
    return value != 0;
}

bool runningCountRule(int rule) {
    return rule == kRunningCountAtLeast || rule == kRunningCountAtMost;
}

// The playing strategy keeps no count: every card counts 0.
bool keepsNoCount(const PlayStrategyRecord& play) {
    const auto zero = [](std::int16_t v) { return v == 0; };
    return std::all_of(play.CardValues.begin() + 1, play.CardValues.end(), zero) &&
           (!isOn(play.SeparateRedBlack) ||
            std::all_of(play.BlackCardValues.begin() + 1, play.BlackCardValues.end(), zero));
}

// A fresh shoe's running and true counts are 0.
bool countStartsAtZero(const PlayStrategyRecord& play) {
    if (play.TrueCountDivisor == kDeckTotalStart || play.StartingCountBase != 0 ||
        play.StartingCountStep != 0)
        return false;
    return !isOn(play.StartingCountsSet) ||
           std::all_of(play.StartingCounts.begin(), play.StartingCounts.end(),
                       [](std::int16_t v) { return v == 0; });
}

// The entry levels of the depth rows the seat's rule reads.
std::vector<int> entryLevels(const BetStrategyRecord& bet) {
    if (bet.WongValuesSet < 1) return {bet.WongInValue};
    const int rows = isOn(bet.WongByDepth) ? kDepthRows : 1;
    return {bet.WongInValues.begin(), bet.WongInValues.begin() + rows};
}

// Whether a count that stays 0 never meets the entry rule.
bool neverEnters(const BetStrategyRecord& bet) {
    const int rule = bet.WongInCondition;
    const std::vector<int> levels = entryLevels(bet);
    if (rule == kRunningCountAtLeast || rule == kTrueCountAtLeast)
        return std::all_of(levels.begin(), levels.end(), [](int level) { return level > 0; });
    if (rule == kRunningCountAtMost || rule == kTrueCountAtMost)
        return std::all_of(levels.begin(), levels.end(), [](int level) { return level < 0; });
    return false;
}

std::string signedCount(int level) {
    return level > 0 ? "+" + std::to_string(level) : std::to_string(level);
}

std::string countName(int rule) {
    return runningCountRule(rule) ? "running count" : "true count";
}

std::string seatName(int seat) {
    return "Seat #" + std::to_string(seat + 1);
}

std::string waitsForACount(int seat, const BetStrategyRecord& bet) {
    const int rule = bet.WongInCondition;
    const int level = entryLevels(bet).front();
    const bool atLeast = rule == kRunningCountAtLeast || rule == kTrueCountAtLeast;
    return seatName(seat) + " waits for a " + countName(rule) + " of " + signedCount(level) +
           (atLeast ? " or more" : " or less") +
           " to start playing, but its playing strategy keeps no count: it will sit out every round.";
}

// A watching seat leaves the table at a fresh shoe's count of 0.
bool leavesEveryFreshShoe(const BetStrategyRecord& bet) {
    const int rule = bet.WongInCondition;
    if (rule != kRunningCountAtLeast && rule != kTrueCountAtLeast) return false;
    // Without levels of its own a seat never leaves while watching.
    return bet.WongValuesSet >= 1 && bet.ObserveStopValues[0] >= 0 && bet.FindTableDelay > 0;
}

std::string stopsTheTable(int seat, const BetStrategyRecord& bet) {
    const int delay = bet.FindTableDelay;
    return seatName(seat) + " leaves the table while watching at a " + countName(bet.WongInCondition) +
           " of " + signedCount(bet.ObserveStopValues[0]) +
           " or less, which every fresh shoe starts at: with its find-a-new-table delay of " +
           std::to_string(delay) + (delay == 1 ? " round" : " rounds") +
           ", no seat at the table will play a round.";
}

}  // namespace

std::string idleSeatsQuestion(const SimSetupRecord& sim, int simulator,
                              const std::function<SeatStrategies(int seat)>& strategiesOfSeat) {
    if (simulator == kIndexGeneratorSimulator) return {};
    // The simulators that track every seat judge every seat in play; the
    // others play the first seat's strategies.
    const bool everySeat = simulator == kMultiTrackingSimulator || simulator == kRodoZoziredSimulator;
    const int seats = everySeat ? std::clamp<int>(sim.PlayersChar, 1, kSeats) : 1;
    std::string lines;
    for (int s = 0; s < seats; ++s) {
        const SeatStrategies strategies = strategiesOfSeat(s);
        if (strategies.multiStrategy || !countStartsAtZero(strategies.play)) continue;
        std::string line;
        if (keepsNoCount(strategies.play) && neverEnters(strategies.bet))
            line = waitsForACount(s, strategies.bet);
        else if (leavesEveryFreshShoe(strategies.bet))
            line = stopsTheTable(s, strategies.bet);
        if (!line.empty()) lines += line + "\n";
    }
    if (lines.empty()) return {};
    return lines + "\nRun the simulation as it is? Choose No to go back to the set-up.";
}

}  // namespace zb::run
