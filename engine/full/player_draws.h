// What a hand that stands by a fixed table of totals makes of the next cards
// of the shoe: a state per card, read from a table instead of branching on
// the cards. Whether a hand stands comes at random, so a round that tests it
// card by card mispredicts about one test in two.
#pragma once

#include <cassert>
#include <cstdint>

#include "engine/class/build_traits.h"

namespace zbg {
inline namespace ZBG_NS {

// A hand's state as one byte: its hard total (aces counted 1, 0..31) in the
// low five bits, its ace flag, and whether it draws the next card (it neither
// stands nor has busted). A hand that no longer draws keeps its state
// whatever card comes.
struct PlayerDrawTable {
    static constexpr int32_t kTotals = 32;
    static constexpr int32_t kCards = 11;  // up cards and card values 1..10
    static constexpr uint8_t kTotalBits = 31;
    static constexpr uint8_t kAceBit = 1u << 5;
    static constexpr uint8_t kDrawsBit = 1u << 6;
    static constexpr int32_t kStates = 128;
    static constexpr int32_t kCardShift = 4;  // a state's row: 16 bytes
    static constexpr int32_t kUpShift = 11;   // an up card's rows: 128 x 16

    // The state after one more card by up card, state and the card's value;
    // "card" 0 is the hand's test before it draws, no card added (a hand
    // given as drawing: its hard total, ace flag and kDrawsBit). By shifts,
    // not multiplications: [up][state][card] at up << 11 | state << 4 | card.
    uint8_t next[kCards << kUpShift] = {};
    bool usable = false;

    static bool draws(uint8_t state) { return (state & kDrawsBit) != 0; }
    static int32_t total(uint8_t state) { return state & kTotalBits; }
    static bool ace(uint8_t state) { return (state & kAceBit) != 0; }

    // The rows of an up card.
    const uint8_t* rowsOf(int32_t up) const {
        assert(usable && up >= 1 && up <= 10);
        return next + (up << kUpShift);
    }
    // The state of a two-card hand (hard total, ace flag) before its first
    // test, and the state after a card, from an up card's rows.
    static uint8_t startOf(const uint8_t* rows, int32_t total, bool ace) {
        assert(total >= 0 && total < kTotals);
        return rows[(total | (ace ? kAceBit : 0) | kDrawsBit) << kCardShift];
    }
    static uint8_t after(const uint8_t* rows, uint8_t state, int32_t card) {
        assert(state < kStates && card >= 1 && card <= 10);
        return rows[(state << kCardShift) | card];
    }

    // Fills the table from stands(up, total, ace), the hand's test before
    // each card (a hand above 21 has busted and draws no more).
    template <class Stands>
    void fill(Stands stands) {
        auto stateOf = [&](int32_t up, int32_t total, bool ace) {
            const bool drawsOn = total <= 21 && !stands(up, total, ace);
            return static_cast<uint8_t>(total | (ace ? kAceBit : 0) | (drawsOn ? kDrawsBit : 0));
        };
        for (int32_t up = 1; up < kCards; ++up)
            for (int32_t state = 0; state < kStates; ++state) {
                const auto from = static_cast<uint8_t>(state);
                uint8_t* const row = next + (up << kUpShift) + (state << kCardShift);
                // (A drawing hand is at most 21: one card keeps it within
                // the five bits.)
                const bool drawing = draws(from) && total(from) <= 21;
                row[0] = drawing ? stateOf(up, total(from), ace(from)) : from;
                for (int32_t card = 1; card < kCards; ++card)
                    row[card] = drawing ? stateOf(up, total(from) + card, ace(from) || card == 1) : from;
            }
        usable = true;
    }
};

}  // namespace ZBG_NS
}  // namespace zbg
