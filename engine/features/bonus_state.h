// Engine state of the custom bonuses, side bets and fixed bonuses.
#pragma once

#include <cstdint>
#include <cstring>

namespace zbg {

// The bonus fields of the hand-log records of the seat being judged, as the
// bonus routines leave them for the hand log. Hands 0..3 of the seat; the
// round loop clears them (clearRound) at the start of each seat's round.
struct BonusLogHand {
    static constexpr int kNameLength = 30;
    // Custom bonuses and side bets of the hand in tenths of a dollar: stakes
    // negative, wins (returned stakes included) positive.
    int32_t BonusWon = 0;
    // Minus the side-bet stake charged on the hand, tenths of a unit. Kept
    // in 32 bits; the log record's field is 16-bit.
    int32_t SideBetAmount = 0;
    // Names of the rules paid on the hand, joined by ", ", blank padded.
    char BonusNames[kNameLength];

    BonusLogHand() { clearNames(); }
    void clearNames() { std::memset(BonusNames, ' ', sizeof BonusNames); }
};

struct BonusLogFields {
    BonusLogHand Hands[4];
    // First hand: the count cell the side bets used, or -999 when the seat
    // keeps no per-card point values.
    int16_t CountCell = 0;
    // First hand: the fixed bonuses paid, in tenths of the bet, to be added
    // to the hand's result.
    int32_t FixedBonusResult = 0;

    void clearRound() {
        for (auto& h : Hands) {
            h.BonusWon = 0;
            h.SideBetAmount = 0;
            h.clearNames();
        }
        FixedBonusResult = 0;
    }
};

struct BonusState {
    // Count cell (0..80) saved when a streak of a rule started, seat x rule.
    int32_t RuleStreakCell[7][20] = {};
    // Per seat: the side-count cell of the round plus 81 x seat, kept by the
    // round loop when the side bets keep the per-card count apart; the same
    // count + 40 form as the seat's true-count statistics cell.
    int32_t SideCountCell[7] = {};
};

}  // namespace zbg
