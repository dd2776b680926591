// Small integer helpers of the round loops: a value kept within bounds, a
// quotient rounded half to even, a streak's statistics cell, and the table of
// the dealer's first two draws. Plain inline functions and types, no state; shared by every build's
// round.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "engine/class/build_traits.h"

namespace zbg {
inline namespace ZBG_NS {

inline int32_t clampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Rounded quotient with halves to the even neighbour, for the few divisions
// by a constant (5 or 10) that the statistics need (half units of a result,
// side-bet stakes). Without branches: the signs of the amounts come at random.
inline int32_t roundDiv(int32_t x, int32_t d) {
    int32_t q = x / d;
    int32_t r = x % d;
    const int32_t negative = r < 0;
    r += d & -negative;
    q -= negative;
    q += (2 * r > d) | ((2 * r == d) & ((q & 1) != 0));
    return q;
}

// An amount in tenths as half units, to the nearest (the same as
// roundDiv(tenths, 5): a fifth is never a half). Worked out as the floor of
// (tenths + 2) / 5 by one unsigned division, after a shift that makes every
// 32-bit amount positive.
inline int32_t halfUnitsOf(int32_t tenths) {
    constexpr int64_t kShift = int64_t{1} << 31;
    const auto shifted = static_cast<uint64_t>(int64_t{tenths} + 2 + 5 * kShift);
    return static_cast<int32_t>(static_cast<int64_t>(shifted / 5) - kShift);
}

// The cell, within a player's 42, that a streak of hands (or hours) ends
// in: a winning streak of n (held at 21) in cell n - 1, a losing streak of n
// in cell 20 + n. Streaks come at random: read from a table, not branched on.
inline constexpr auto kStreakCells = [] {
    std::array<int8_t, 43> cells{};
    for (int32_t held = -21; held <= 21; ++held)
        cells[static_cast<std::size_t>(held + 21)] = static_cast<int8_t>(held > 0 ? held - 1 : 20 - held);
    return cells;
}();
inline int32_t streakCell(int32_t streak) {
    return kStreakCells[static_cast<std::size_t>(std::clamp(streak, -21, 21) + 21)];
}

// What the dealer makes of the next two cards of the shoe, by the hand he
// holds before drawing: `taken` (0..2) of them, and then either his final
// total, or (`more`: he took both and must still draw) his hard total (aces
// as 1) and his ace flag as his rules keep it. How many cards he takes comes
// at random: a round reads it here instead of branching card by card. One
// byte: the cards taken in the top two bits (3: both, and more to come),
// below them the final total, or the hard total and the ace flag.
struct DealerDraws {
    static constexpr int32_t kTakenShift = 6;
    static constexpr int32_t kMoreCode = 3;
    static constexpr uint8_t kAceBit = 1u << 5;
    uint8_t code = 0;
    bool more() const { return (code >> kTakenShift) == kMoreCode; }
    int32_t taken() const {
        const int32_t t = code >> kTakenShift;
        return t - (t == kMoreCode);
    }
    // His final total (when not `more`).
    int32_t total() const { return code & 63; }
    // His hard total and ace flag (when `more`).
    int32_t handTotal() const { return code & 31; }
    bool ace() const { return (code & kAceBit) != 0; }
};

// The dealer's hands before drawing (hard total 0..31, + 32 with his ace
// flag) by the next two card values 1..10.
inline constexpr int32_t kDealerStarts = 64;
inline constexpr int32_t kDealerCardSlots = 11;
struct DealerDrawTable {
    DealerDraws draws[kDealerStarts][kDealerCardSlots][kDealerCardSlots] = {};
    // Every entry fits its byte (false for house rules whose dealer draws on
    // past a hard 31 or stands above 63: the rounds then draw card by card).
    bool usable = false;

    // The dealer holding hard total `total` (2..20) and ace flag `ace`.
    DealerDraws of(int32_t total, bool ace, int32_t first, int32_t second) const {
        assert(usable);
        assert(total >= 2 && total <= 20);
        assert(first >= 1 && first <= 10 && second >= 1 && second <= 10);
        return draws[startKey(total, ace)][first][second];
    }
    // The row of the dealer holding hard total `total` and ace flag `ace`.
    static int32_t startKey(int32_t total, bool ace) { return total + (ace ? 32 : 0); }
    // The same as `of`, by the row startKey gives.
    DealerDraws ofKey(int32_t key, int32_t first, int32_t second) const {
        assert(usable);
        assert((key & 31) >= 2 && (key & 31) <= 20 && key < kDealerStarts);
        assert(first >= 1 && first <= 10 && second >= 1 && second <= 10);
        return draws[key][first][second];
    }

    // Fills the table from the dealer's rules as the build plays them, for a
    // hand that began as `start` (hard total, ace flag): stands(start, d,
    // ace), takes(start, d, ace, v) (one card v added), final(start, d, ace)
    // (his total as he stands).
    template <class Stands, class Takes, class Final>
    void fill(Stands stands, Takes takes, Final final) {
        usable = true;
        for (int32_t key = 0; key < kDealerStarts; ++key) {
            const int32_t startTotal = key & 31;
            const bool startAce = key >= 32;
            for (int32_t first = 1; first < kDealerCardSlots; ++first)
                for (int32_t second = 1; second < kDealerCardSlots; ++second) {
                    int32_t d = startTotal, taken = 0;
                    bool ace = startAce, more = false;
                    if (!stands(startTotal, d, ace)) {
                        takes(startTotal, d, ace, first);
                        taken = 1;
                        if (!stands(startTotal, d, ace)) {
                            takes(startTotal, d, ace, second);
                            taken = 2;
                            more = !stands(startTotal, d, ace);
                        }
                    }
                    int32_t code = 0;
                    if (more) {
                        // (Only the hands a dealer can start from need to fit.)
                        if (d > 31 && startTotal >= 2 && startTotal <= 20) usable = false;
                        code = (DealerDraws::kMoreCode << DealerDraws::kTakenShift) | (d & 31) |
                               (ace ? DealerDraws::kAceBit : 0);
                    } else {
                        const int32_t shown = final(startTotal, d, ace);
                        if ((shown < 0 || shown > 63) && startTotal >= 2 && startTotal <= 20) usable = false;
                        code = (taken << DealerDraws::kTakenShift) | (shown & 63);
                    }
                    draws[key][first][second].code = static_cast<uint8_t>(code);
                }
        }
    }
};

}  // namespace ZBG_NS
}  // namespace zbg
