// Settlement by the house rules and the running statistics of a seat that
// every round loop keeps alike: the result of a hand's total against the
// dealer's, the drawdowns of the bankroll, the streaks of won and lost hands
// and the classing of an hour's result. Inline functions on the engine's
// set-up, play and statistics parts; nothing here allocates.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "engine/class/zbg.h"
#include "engine/play/round_math.h"

namespace zbg {
inline namespace ZBG_NS {

// The result in tenths of one stake of a hand totalling `total` (aces
// counted as the hand counts them, a bust above 21) against the dealer's
// `dealer` with up card `up` (1 = ace). A busted hand loses first, whatever
// the dealer holds, unless "Zombie" saves it against a dealer of 23 or more
// showing an ace or 7 to 10; a dealer bust pays the standing hands ("Push
// 22": a dealer 22 pushes); equal totals push unless the matching "Dealer
// wins tied 17..21" is set. Doubling is the caller's.
inline int32_t resultOfTotals(const ZbG& g, int32_t total, int32_t dealer, int32_t up) {
    if (total > 21) {
        if (dealer >= g.setup.ZombieTotal && (up >= 7 || up == 1)) return 10;
        return -10;
    }
    if (dealer < total) return 10;
    if (dealer > total) {
        if (dealer > g.setup.BustTotal) return dealer == g.setup.DealerPushTotal ? 0 : 10;
        return -10;
    }
    const int32_t tieLoses[5] = {g.setup.TieLoses17, g.setup.TieLoses18, g.setup.TieLoses19, g.setup.TieLoses20,
                                 g.setup.TieLoses21};
    if (total >= 17 && tieLoses[total - 17] != 0) return -10;
    return 0;
}

// A round's money (tenths of a unit) added to seat s's running sum. When the
// sum reaches its peak again (at or above it) the drop since the peak is
// classed in zxplymdeutab (0: up to 500, 1: 1,000, 2: 2,000, 3: 3,000,
// 4: 4,000, 5: 5,000, 6: 7,500, 7: 10,000, 8: above) when there was one, and
// the peak and the low restart there. (A push that leaves the sum at its
// peak finds no drop: the low restarted there with the peak.)
inline void bookDrawdown(ZbG& g, int32_t s, int32_t money) {
    int64_t& cum = g.play.DrawCumulative[s];
    cum += money;
    // Only the booking of a drawdown that ends branches; the high and low
    // move without branches.
    const int64_t high = g.play.DrawHigh[s], low = g.play.DrawLow[s];
    const bool newHigh = cum >= high;
    if (newHigh & (low < high)) [[unlikely]] {
        const int64_t drop = high - low;
        static constexpr int64_t kLimits[8] = {500, 1000, 2000, 3000, 4000, 5000, 7500, 10000};
        int32_t bucket = 8;
        for (int32_t k = 0; k < 8; ++k)
            if (drop <= kLimits[k]) {
                bucket = k;
                break;
            }
        ++g.stats.zxplymdeutab_[s * 10 + bucket];
    }
    g.play.DrawHigh[s] = newHigh ? cum : high;
    g.play.DrawLow[s] = newHigh ? cum : std::min(low, cum);
}

// A hand streak's step: the streak after the hand (held at 21 either way,
// which ends in the same cell as a longer one), and the cell, within the
// player's 42, of the streak the hand ends (and whether it ends one), by the
// streak before the hand (-21..21) and the hand's outcome (0: lost, 1:
// pushed, 2: won).
struct StreakStep {
    int8_t next;
    uint8_t cell;
    uint8_t ends;
    uint8_t unused;
};
inline constexpr auto kStreakSteps = [] {
    std::array<std::array<StreakStep, 3>, 43> steps{};
    for (int32_t held = -21; held <= 21; ++held)
        for (int32_t outcome = 0; outcome < 3; ++outcome) {
            const bool win = outcome == 2, loss = outcome == 0;
            const bool ends = (win && held < 0) || (loss && held > 0);
            const int32_t next = std::clamp((ends ? 0 : held) + win - loss, -21, 21);
            steps[static_cast<std::size_t>(held + 21)][static_cast<std::size_t>(outcome)] = {
                static_cast<int8_t>(next), static_cast<uint8_t>(kStreakCells[static_cast<std::size_t>(held + 21)]), static_cast<uint8_t>(ends), 0};
        }
    return steps;
}();

// A hand's result (tenths) for the hand streaks of `player`: a win ends a
// losing streak and a loss a winning one, the streak that ends counted in
// zxstreakhnds (42 x player + n - 1 for n wins, + 20 + n for n losses, n
// held at 21); a push changes nothing. Results come at random, so this is
// worked out without branches: the streak's step is read from kStreakSteps,
// and the cell of the streak that ends is always added to, by 0 or 1 (the
// cell of a streak of length 0 is a real cell, added 0).
inline void bookHandStreak(ZbG& g, int32_t player, int32_t result) {
    int32_t& st = g.play.HandStreak[player];
    assert(st >= -21 && st <= 21);
    const int32_t outcome = 2 * (result > 0) + (result == 0);
    const StreakStep step = kStreakSteps[static_cast<uint32_t>(st + 21)][static_cast<uint32_t>(outcome)];
    g.stats.zxstreakhnds_[player * 42 + step.cell] += step.ends;
    st = step.next;
}

// The end of an hour for `player`: its result R (half units) is classed in
// zxstreakunhr (420 x player + 0 for R = 0, 1 + min(R \ 2, 208) for a won
// hour, 211 + min(|R| \ 2, 208) for a lost one), the hour streaks are
// counted in zxstreakhurs as the hand streaks are (a level hour ends the
// streak), and the hour's result starts again at 0.
inline void classHour(ZbG& g, int32_t player) {
    const int32_t p = player;
    const int32_t R = g.play.HourResult[p];
    int32_t cell = 0;
    if (R >= 1) cell = 1 + std::min(R / 2, 208);
    else if (R <= -1) cell = 211 + std::min(-(R / 2), 208);
    ++g.stats.zxstreakunhr_[p * 420 + cell];
    int32_t& st = g.play.HourStreak[p];
    auto book = [&](int32_t len) {
        if (len > 0) ++g.stats.zxstreakhurs_[p * 42 + std::min(len, 21) - 1];
        else if (len < 0) ++g.stats.zxstreakhurs_[p * 42 + 20 + std::min(-len, 21)];
    };
    if (R > 0) {
        if (st < 0) {
            book(st);
            st = 0;
        }
        ++st;
    } else if (R < 0) {
        if (st > 0) {
            book(st);
            st = 0;
        }
        --st;
    } else {
        book(st);
        st = 0;
    }
    g.play.HourResult[p] = 0;
}

}  // namespace ZBG_NS
}  // namespace zbg
