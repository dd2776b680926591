// The lean rounds' counts of a flat bettor's common rounds (no split, no
// insurance) by true-count cell and outcome, which each build books into its
// statistics tables after a block of rounds instead of writing every table
// every round. An outcome is the kind of the round (plain, doubled hard,
// doubled soft, natural, surrendered) and its result, in tenths of the bet
// within -64..63; a round of any other outcome is booked as it is settled.
#pragma once

#include <cassert>
#include <cstdint>

#include "engine/class/build_traits.h"

namespace zbg {
inline namespace ZBG_NS {

inline constexpr int32_t kOutcomeKinds = 8;  // room for mixes no round makes
inline constexpr int32_t kOutcomePlain = 0;
inline constexpr int32_t kOutcomeHardDouble = 1;
inline constexpr int32_t kOutcomeSoftDouble = 2;
inline constexpr int32_t kOutcomeNatural = 3;
inline constexpr int32_t kOutcomeSurrender = 4;
inline constexpr int32_t kOutcomeResultLow = -64;
inline constexpr int32_t kOutcomeResults = 128;
inline constexpr int32_t kOutcomeSlots = 16;
inline constexpr int32_t kOutcomeCountCells = 81;  // the true-count cells

// A sum of counted rounds added to a 32-bit table: wrapped as adding them
// round by round wraps it.
inline int32_t wrapped32(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// The slots of the outcomes a call counts by: each kind and result that has
// one, and what each slot holds.
struct OutcomeSlots {
    // The slot of a kind and result (-1: booked as settled), and what each
    // slot holds.
    int8_t slotOf[kOutcomeKinds][kOutcomeResults];
    int32_t slotKind[kOutcomeSlots] = {};
    int32_t slotResult[kOutcomeSlots] = {};
    int32_t slots = 0;

    // The slot of a round, or -1.
    int32_t slot(int32_t kind, int32_t result) const {
        assert(kind >= 0 && kind < kOutcomeKinds);
        const uint32_t i = static_cast<uint32_t>(result - kOutcomeResultLow);
        return i < static_cast<uint32_t>(kOutcomeResults) ? slotOf[kind][i] : -1;
    }

    // No slots.
    void clearSlots() {
        slots = 0;
        for (auto& row : slotOf)
            for (int8_t& s : row)
                s = -1;
    }

    // A slot for the kind and result, unless it has one already, the result
    // lies outside the counted range or every slot is taken.
    void addSlot(int32_t kind, int32_t result) {
        assert(kind >= 0 && kind < kOutcomeKinds);
        const uint32_t i = static_cast<uint32_t>(result - kOutcomeResultLow);
        if (i >= static_cast<uint32_t>(kOutcomeResults) || slotOf[kind][i] >= 0 || slots == kOutcomeSlots)
            return;
        slotOf[kind][i] = static_cast<int8_t>(slots);
        slotKind[slots] = kind;
        slotResult[slots] = result;
        ++slots;
    }

    // The slots every game has, the most common first: a loss, a win and a
    // push, plain and doubled; the natural paid `naturalPayout`, tied and
    // lost; the surrender.
    void addCommonSlots(int32_t naturalPayout) {
        for (const int32_t result : {-10, 10, 0}) {
            addSlot(kOutcomePlain, result);
            addSlot(kOutcomeHardDouble, 2 * result);
            addSlot(kOutcomeSoftDouble, 2 * result);
        }
        addSlot(kOutcomeNatural, naturalPayout);
        addSlot(kOutcomeNatural, 0);
        addSlot(kOutcomeNatural, -10);
        addSlot(kOutcomeSurrender, -5);
    }
};

struct OutcomeCounts : OutcomeSlots {
    // The flat bet (0: every round is booked as it is settled) and its cell
    // of the bet tables.
    int32_t bet = 0;
    int32_t betCell = 0;
    // Rounds by true-count cell and slot since the last booking.
    int32_t rounds[kOutcomeCountCells][kOutcomeSlots] = {};

    // book(cell, rounds, kind, result) for every true-count cell and slot
    // with rounds counted since the last booking; the counts back to zero.
    template <class Book>
    void drain(Book book) {
        for (int32_t cell = 0; cell < kOutcomeCountCells; ++cell)
            for (int32_t slot = 0; slot < slots; ++slot) {
                const int64_t n = rounds[cell][slot];
                if (n == 0) continue;
                rounds[cell][slot] = 0;
                book(cell, n, slotKind[slot], int64_t{slotResult[slot]});
            }
    }

    // No slots, and no rounds counted.
    void clear() {
        clearSlots();
        for (auto& row : rounds)
            for (int32_t& n : row)
                n = 0;
    }
};

}  // namespace ZBG_NS
}  // namespace zbg
