// Engine state of the round loop: the shoe being dealt, the hands of the
// round and the per-seat progress that carries from round to round.
#pragma once

#include <cstdint>

namespace zbg {

struct PlayState {
    // ---- The round's hands, filled by the round loop and read by the
    // bonuses and the hand log.
    // Identities and values of the round's cards: hand 0..3 x row 0..7 x
    // card 1..14; rows 0..6 are seats, row 7 of hand 0 is the dealer.
    int16_t HandCardIds[4][8][15] = {};
    int16_t HandCardValues[4][8][15] = {};
    // Cards held, hand x row; row 7 of hand 0 is the dealer's card count.
    int32_t HandCardCounts[4][8] = {};
    // Final total of each hand, seat x hand.
    int32_t HandTotals[7][4] = {};
    // Non-zero when the hand was doubled (the negated doubling multiplier), seat x hand.
    int32_t HandDoubled[7][4] = {};
    // Identities of the dealer's up card and hole card.
    int16_t DealerUpId = 0;
    int16_t DealerHoleId = 0;
    // Cards in each seat's first hand; 100 once the seat split.
    int32_t FirstHandCards[7] = {};
    // Each seat's bonus and side-bet result of the round (tenths), its
    // side-bet stake, and the part of the stake that counts in the bet
    // statistics. Cleared by the round loop before the bonuses are judged.
    int32_t RoundBonusResult[7] = {};
    int32_t SideBetStake[7] = {};
    int32_t SideBetIbaStake[7] = {};
};

}  // namespace zbg
