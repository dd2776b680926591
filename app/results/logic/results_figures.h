// The arrays of the results block that the results tables read, by the names
// the tables use. A read-only view: it never changes the block it is made on,
// and it reads element (i, j, k) of a step with the first index fastest, as
// the block holds it.
#pragma once

#include <cstdint>

#include "common/results/results_block.h"

namespace zb::results {

// Step numbers of the arrays the tables read.
namespace step {
inline constexpr int kHoursPlayed = 3;
inline constexpr int kRoundsPlayed = 4;
inline constexpr int kSeatHandsWon = 6;
inline constexpr int kSeatHandsLost = 7;
inline constexpr int kSeatHandsTied = 8;
inline constexpr int kSeatHandsSkipped = 9;
inline constexpr int kSeatBlackjacks = 10;
inline constexpr int kSeatUnitsWonLost = 11;
inline constexpr int kSeatUnitsBet = 24;
inline constexpr int kSeatLongestWinStreak = 25;  // Integer
inline constexpr int kSeatLongestLoseStreak = 26;
inline constexpr int kSeatLongestTieStreak = 27;
inline constexpr int kSeatLongestBlackjackStreak = 28;
inline constexpr int kSeatFiveSixCardUnbust = 36;
inline constexpr int kSeatFiveSixCard21 = 37;
inline constexpr int kSeat678Bonuses = 38;
inline constexpr int kSeat777Bonuses = 39;
inline constexpr int kSeatSuitedBlackjacks = 40;  // Long
inline constexpr int kNegativeExcursions = 47;    // (class 0..8, seat)
inline constexpr int kHardHandUnitsWon = 49;      // (up card 0..9, hand 0..19, seat), tenths
inline constexpr int kSoftPairHandUnitsWon = 50;
inline constexpr int kHardHandCount = 51;
inline constexpr int kSoftPairHandCount = 52;
inline constexpr int kHardHandUnitsBet = 53;  // tenths
inline constexpr int kSoftPairHandUnitsBet = 54;
inline constexpr int kHandStreaks = 55;  // (index 0..41, seat)
inline constexpr int kHourStreaks = 56;
inline constexpr int kHourlyResultCounts = 57;  // Long (bucket 0..419, seat)
// By hand number in the shoe (or quarter deck of depth): (row 0..79) or (row, seat).
inline constexpr int kDepthCardsSum = 58;  // not per seat
inline constexpr int kDepthUnitsWon = 60;  // tenths
inline constexpr int kDepthUnitsBet = 61;  // tenths
inline constexpr int kDepthHandsWon = 62;
inline constexpr int kDepthHandsLost = 63;
inline constexpr int kDepthHandsTied = 64;
inline constexpr int kDepthSplitHands = 65;
inline constexpr int kBetGroupResults = 67;  // (column 0..5, group 0..55, seat)
// By running count (count row 0..140, seat).
inline constexpr int kRcHands = 69;
inline constexpr int kRcHandsWon = 70;
inline constexpr int kRcHandsLost = 71;
inline constexpr int kRcHandsTied = 72;
inline constexpr int kRcBlackjacks = 73;
inline constexpr int kRcUnitsBet = 74;      // tenths
inline constexpr int kRcUnitsWonLost = 75;  // tenths
inline constexpr int kRcSplits = 76;
// By true count (count row 0..80, seat).
inline constexpr int kTcHands = 77;
inline constexpr int kTcHandsWon = 78;
inline constexpr int kTcHandsLost = 79;
inline constexpr int kTcHandsTied = 80;
inline constexpr int kTcBlackjacks = 81;
inline constexpr int kTcUnitsBet = 82;      // tenths
inline constexpr int kTcUnitsWonLost = 83;  // tenths
inline constexpr int kTcSplits = 84;
inline constexpr int kTcRealVarianceSums = 85;  // Double, hundredths
inline constexpr int kTcVarianceSums = 86;      // Double, hundredths
inline constexpr int kTcVarianceRounds = 87;
inline constexpr int kSeatSquaredResults = 88;
inline constexpr int kTcInitialBets = 89;  // five per unit
inline constexpr int kTcInsurances = 90;
inline constexpr int kTcDoubles = 91;
inline constexpr int kTcInsuranceBet = 92;
inline constexpr int kTcDoubleBet = 93;
inline constexpr int kTcSplitBet = 94;
inline constexpr int kTcInsuranceWon = 95;
inline constexpr int kTcDoubleWon = 96;
inline constexpr int kTcSplitWon = 97;
inline constexpr int kTcBlackjackBet = 98;
// Floating advantage (section 0..7, level 0..10, seat).
inline constexpr int kFaHands = 99;
inline constexpr int kFaHandsWon = 100;
inline constexpr int kFaHandsLost = 101;
inline constexpr int kFaHandsTied = 102;
inline constexpr int kFaBlackjacks = 103;
inline constexpr int kFaUnitsBet = 104;      // tenths
inline constexpr int kFaUnitsWonLost = 105;  // tenths
inline constexpr int kFaSplits = 106;
// Counting by inference, Double, not per seat.
inline constexpr int kCbiCountSum = 110;  // (up card - 1) x 7 + class
inline constexpr int kCbiHands = 111;
inline constexpr int kCbiUnitsBet = 112;
inline constexpr int kCbiDrawCountSum = 113;  // (up card - 1) x 20 + drawn card
inline constexpr int kCbiDrawHands = 114;
inline constexpr int kCbiDrawUnitsBet = 115;
// Fixed bonuses per seat, Double: counts, and units won (twice the units).
inline constexpr int kBlackjackBonusCount = 116;
inline constexpr int kFiveSixCardBonusCount = 117;
inline constexpr int kBonus678777Count = 118;
inline constexpr int kBlackjackBonusUnits = 119;
inline constexpr int kFiveSixCardBonusUnits = 120;
inline constexpr int kBonus678777Units = 121;
inline constexpr int kShoesDealt = 122;
inline constexpr int kVarianceHours = 123;
inline constexpr int kRcInitialBets = 124;  // five per unit
inline constexpr int kRcInsurances = 125;
inline constexpr int kRcDoubles = 126;
inline constexpr int kRcInsuranceBet = 127;
inline constexpr int kRcDoubleBet = 128;
inline constexpr int kRcSplitBet = 129;
inline constexpr int kRcInsuranceWon = 130;
inline constexpr int kRcDoubleWon = 131;
inline constexpr int kRcSplitWon = 132;
inline constexpr int kRcBlackjackBet = 133;
inline constexpr int kSeatRoundsPlayed = 134;
inline constexpr int kSeatInitialBets = 135;   // tenths
inline constexpr int kDepthOccurrences = 136;  // (row 0..79), not per seat
inline constexpr int kHardHandPushes = 137;
inline constexpr int kSoftPairHandPushes = 138;
inline constexpr int kHardHandWins = 139;
inline constexpr int kSoftPairHandWins = 140;
inline constexpr int kCustomBonusCount = 141;  // (rule 0..15, seat)
inline constexpr int kCustomBonusUnits = 142;  // twice the units
// Custom side bets by true count, (side bet 0..8, seat, bucket 0..80): read with bonusCell.
inline constexpr int kSideBetsWon = 143;
inline constexpr int kSideBetNet = 144;     // tenths
inline constexpr int kSideBetAmount = 145;  // tenths
// Sessions per seat, Double.
inline constexpr int kSessionCount = 146;
inline constexpr int kSessionsWon = 147;
inline constexpr int kSessionsLost = 148;
inline constexpr int kSessionsHitTarget = 149;
inline constexpr int kSessionsBankrupt = 150;
inline constexpr int kMiscCounters = 151;         // Double (0..28)
inline constexpr int kDepthTcSum = 152;           // (row, seat): sums of true count + 40
inline constexpr int kDepthRcSum = 153;           // (row, seat): sums of running count + 70
inline constexpr int kDealerTotals = 157;         // (up card 0..9, total 0..27)
inline constexpr int kTcRounds = 158;             // (count row, seat)
inline constexpr int kHardHandInitialBets = 159;  // half units
inline constexpr int kSoftPairHandInitialBets = 160;
inline constexpr int kSessionSums = 161;         // Double, seat x 8 + kind
inline constexpr int kSessionSquares = 162;      // Double, seat x 8 + kind
inline constexpr int kCustomRuleWins = 163;      // Double (rule 0..19, seat)
inline constexpr int kCustomSideBetCount = 165;  // Double per seat
}  // namespace step

class ResultsFigures {
public:
    explicit ResultsFigures(const ResultsBlock& block) : block_(block) {}

    const ResultsBlock& block() const { return block_; }

    // Element (i, j, k) of a Single or Double step (throws std::out_of_range
    // outside the step, std::invalid_argument for another element type).
    float single(int stepNumber, int i = 0, int j = 0, int k = 0) const;
    double dbl(int stepNumber, int i = 0, int j = 0, int k = 0) const;
    std::int16_t integer(int stepNumber, int i) const;
    std::int32_t longValue(int stepNumber, int i = 0, int j = 0) const;
    // Cell (side bet, seat, bucket) of a custom side-bet table (steps 143 to 145).
    float sideBetCell(int stepNumber, int sideBet, int seat, int bucket) const;

    // --- run totals
    float hoursPlayed() const { return single(step::kHoursPlayed); }
    float roundsPlayed() const { return single(step::kRoundsPlayed); }
    double shoesDealt() const { return dbl(step::kShoesDealt); }
    double varianceHours() const { return dbl(step::kVarianceHours); }

    // --- per seat (0..6)
    float seatHandsWon(int seat) const { return single(step::kSeatHandsWon, seat); }
    float seatHandsLost(int seat) const { return single(step::kSeatHandsLost, seat); }
    float seatHandsTied(int seat) const { return single(step::kSeatHandsTied, seat); }
    float seatHandsSkipped(int seat) const { return single(step::kSeatHandsSkipped, seat); }
    float seatUnitsWonLost(int seat) const { return single(step::kSeatUnitsWonLost, seat); }    // tenths
    float seatUnitsBet(int seat) const { return single(step::kSeatUnitsBet, seat); }            // tenths
    double seatSquaredResults(int seat) const { return dbl(step::kSeatSquaredResults, seat); }  // hundredths
    float seatRoundsPlayed(int seat) const { return single(step::kSeatRoundsPlayed, seat); }
    float seatInitialBets(int seat) const { return single(step::kSeatInitialBets, seat); }  // tenths

private:
    const ResultsBlock& block_;
};

}  // namespace zb::results
