// Engine state of the round loop: the shoe being dealt, the hands of the
// round and the per-seat progress that carries from round to round.
#pragma once

#include <cstdint>

#include "engine/features/feature_state.h"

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

    // ---- The shoe and the counts between rounds, shared with the shuffling
    // features.
    // First card of the previous round, the cut card of this shoe, the round
    // within the shoe (-1 after a shuffle), and per seat the running count
    // + 70 and the count at the last round start.
    int32_t CountedFrom = 0;
    int32_t CutCard = 0;
    int32_t ShoeRound = 0;
    int32_t RunCount[7] = {};
    int32_t RoundStartCount[7] = {};
    // Round loop: identities of burned and played cards in pick-up order
    // (entries 1..DiscardTrayCount); emptied by every DoZbSHuf.
    int16_t DiscardTray[kDiscardTraySize + 1] = {};
    int32_t DiscardTrayCount = 0;

    // ---- The shoe between rounds.
    // Cards of the front of the shoe copied behind its end after a shuffle.
    int32_t SpareCards = 0;
    // A session end asked for a new shoe before the next round.
    int32_t ForceShuffle = 0;
    // Chunks played since the set-up was read.
    int32_t ChunkCount = 0;
    // -1 on the first round after a shuffle (nothing to recount, entry bets).
    int32_t FirstAfterShuffle = 0;
    // Back-counting events of the current shoe: a seat entered, a seat left
    // by a count rule.
    int32_t ShoeEntered = 0;
    int32_t ShoeExited = 0;
    // The chance that a ten-valued pair is an exact pair (same denomination);
    // kept for the exact-pairs rule, which refuses a non-exact pair.
    double ExactPairP = 0;

    // ---- Per seat, carried from round to round.
    int32_t SideCount[7] = {};
    int32_t AcesSeen[7] = {};
    int32_t TensSeen[7] = {};
    int32_t CardCount[7] = {};
    int32_t RoundStartSide[7] = {};
    int32_t RoundStartAces[7] = {};
    int32_t RoundStartTens[7] = {};
    int32_t RoundStartCardCount[7] = {};
    // The seat's count of this round in stored form (true count + 40, or
    // running count + 70 for a running-count seat) and its betting count.
    int32_t RoundCount[7] = {};
    int32_t BetCount[7] = {};
    // The bet of the seat's last betting round as the table gave it (a
    // multi-hand code above 1000 included).
    int32_t LastBet[7] = {};
    // The seat's result of its last round in tenths (0 when it did not play)
    // and what it did: 0 nothing special, 1 split, 2 double, 3 surrender.
    int32_t LastResult[7] = {};
    int32_t LastPlayKind[7] = {};
    // Cards dealt but not yet seen by the seat at decision time.
    int32_t UnseenCards[7] = {};
    // Rounds and decisions counted towards the next betting or playing error.
    int32_t BetErrorCount[7] = {};
    int32_t PlayErrorCount[7] = {};
    // Column shift of a player that alternates its betting blocks.
    int32_t AlternateColumn[7] = {};
    // Bet of the extra hand an earlier box of the player gave this seat.
    int32_t ExtraHandBet[7] = {};
    // The seat's per-hand bet of this round in units (0: does not play).
    int32_t SeatBet[7] = {};

    // Bankroll levels of the multi-strategies by bankroll, per player; set
    // by the session step after each settlement and read by the round loop
    // at the seat's number: the index-table plane (300 x level), the
    // insurance shift (22 x level), the bet column shift (22 x level) and the
    // back-counting row shift (7 x level, the rows being 7 apart).
    int32_t BankrollPlane[7] = {};
    int32_t BankrollInsuranceShift[7] = {};
    int32_t BankrollBetShift[7] = {};
    int32_t BankrollWongShift[7] = {};
    // The betting level (0..5) behind BankrollBetShift, kept with it so
    // that the hand log names the level without dividing.
    int32_t BankrollBetLevel[7] = {};

    // Shuffle tracking in the round loop: 0 outside the slug, 2 while a
    // counted slug is dealt, 1 while a fixed-bet slug is dealt; the tracker's
    // running count saved when the slug started.
    int32_t SlugInPlay = 0;
    int32_t SlugSavedCount = 0;
    // Big Player: -1000 no call pending, -999 called, otherwise rounds to go.
    int32_t BpCountDown = -1000;

    // Drawdowns per seat: cumulative money result, its lowest value since
    // the last high, the last high (tenths).
    int64_t DrawCumulative[7] = {};
    int64_t DrawLow[7] = {};
    int64_t DrawHigh[7] = {};
    // Hourly results per player (half-units), rounds of the current hour,
    // and the current streaks (positive: winning, negative: losing).
    int32_t HourResult[7] = {};
    int32_t HourRoundCount = 0;
    int32_t HourStreak[7] = {};
    int32_t HandStreak[7] = {};
    // Per-hand rebate amount of the seat's round (units).
    int32_t RebateAmount[7] = {};
    // The seat's result of the round in tenths, for the variance step.
    int32_t RoundResult[7] = {};
};

}  // namespace zbg
