// The arrays of the results block that the results tables read, by the names
// the tables use. A read-only view: it never changes the block it is made on,
// and it reads element (i, j, k) of a step with the first index fastest, as
// the block holds it.
#pragma once

#include <cstdint>

#include "common/results/results_block.h"
#include "common/results/results_steps.h"

namespace zb::results {

// The steps the tables read, by the names the tables use.
namespace step {
inline constexpr int kHoursPlayed = zb::step::HoursPlayed;
inline constexpr int kRoundsPlayed = zb::step::RoundsPlayed;
inline constexpr int kSeatHandsWon = zb::step::HandsWonByPlayer;
inline constexpr int kSeatHandsLost = zb::step::HandsLostByPlayer;
inline constexpr int kSeatHandsTied = zb::step::HandsPushedByPlayer;
inline constexpr int kSeatHandsSkipped = zb::step::HandsSkippedByPlayer;
inline constexpr int kSeatBlackjacks = zb::step::NotFilled10;
inline constexpr int kSeatUnitsWonLost = zb::step::MoneyByPlayer;
inline constexpr int kSeatUnitsBet = zb::step::BetByPlayer;
inline constexpr int kSeatLongestWinStreak = zb::step::NotFilled25;  // Integer
inline constexpr int kSeatLongestLoseStreak = zb::step::NotFilled26;
inline constexpr int kSeatLongestTieStreak = zb::step::NotFilled27;
inline constexpr int kSeatLongestBlackjackStreak = zb::step::NotFilled28;
inline constexpr int kSeatFiveSixCardUnbust = zb::step::NotFilled36;
inline constexpr int kSeatFiveSixCard21 = zb::step::NotFilled37;
inline constexpr int kSeat678Bonuses = zb::step::NotFilled38;
inline constexpr int kSeat777Bonuses = zb::step::NotFilled39;
inline constexpr int kSeatSuitedBlackjacks = zb::step::NotFilled40;    // Long
inline constexpr int kNegativeExcursions = zb::step::DrawdownsBySize;  // (class 0..8, seat)
inline constexpr int kHardHandUnitsWon =
    zb::step::MoneyByHardHand;  // (up card 0..9, hand 0..19, seat), tenths
inline constexpr int kSoftPairHandUnitsWon = zb::step::MoneyBySoftHand;
inline constexpr int kHardHandCount = zb::step::HardHandsDealt;
inline constexpr int kSoftPairHandCount = zb::step::SoftHandsDealt;
inline constexpr int kHardHandUnitsBet = zb::step::BetByHardHand;  // tenths
inline constexpr int kSoftPairHandUnitsBet = zb::step::BetBySoftHand;
inline constexpr int kHandStreaks = zb::step::HandStreaks;  // (index 0..41, seat)
inline constexpr int kHourStreaks = zb::step::HourStreaks;
inline constexpr int kHourlyResultCounts = zb::step::HourResults;  // Long (bucket 0..419, seat)
// By hand number in the shoe (or quarter deck of depth): (row 0..79) or (row, seat).
inline constexpr int kDepthCardsSum = zb::step::CardsDealtByDepth;  // not per seat
inline constexpr int kDepthUnitsWon = zb::step::MoneyByDepth;       // tenths
inline constexpr int kDepthUnitsBet = zb::step::BetByDepth;         // tenths
inline constexpr int kDepthHandsWon = zb::step::HandsWonByDepth;
inline constexpr int kDepthHandsLost = zb::step::HandsLostByDepth;
inline constexpr int kDepthHandsTied = zb::step::HandsPushedByDepth;
inline constexpr int kDepthSplitHands = zb::step::SplitsByDepth;
inline constexpr int kBetGroupResults = zb::step::BetSizeTable;  // (column 0..5, group 0..55, seat)
// By running count (count row 0..140, seat).
inline constexpr int kRcHands = zb::step::HandsByRunningCount;
inline constexpr int kRcHandsWon = zb::step::HandsWonByRunningCount;
inline constexpr int kRcHandsLost = zb::step::HandsLostByRunningCount;
inline constexpr int kRcHandsTied = zb::step::HandsPushedByRunningCount;
inline constexpr int kRcBlackjacks = zb::step::NaturalsByRunningCount;
inline constexpr int kRcUnitsBet = zb::step::BetByRunningCount;        // tenths
inline constexpr int kRcUnitsWonLost = zb::step::MoneyByRunningCount;  // tenths
inline constexpr int kRcSplits = zb::step::SplitsByRunningCount;
// By true count (count row 0..80, seat).
inline constexpr int kTcHands = zb::step::HandsByTrueCount;
inline constexpr int kTcHandsWon = zb::step::HandsWonByTrueCount;
inline constexpr int kTcHandsLost = zb::step::HandsLostByTrueCount;
inline constexpr int kTcHandsTied = zb::step::HandsPushedByTrueCount;
inline constexpr int kTcBlackjacks = zb::step::NaturalsByTrueCount;
inline constexpr int kTcUnitsBet = zb::step::BetByTrueCount;        // tenths
inline constexpr int kTcUnitsWonLost = zb::step::MoneyByTrueCount;  // tenths
inline constexpr int kTcSplits = zb::step::SplitsByTrueCount;
inline constexpr int kTcRealVarianceSums = zb::step::BetSquaresByTrueCount;  // Double, hundredths
inline constexpr int kTcVarianceSums = zb::step::ResultSquaresByTrueCount;   // Double, hundredths
inline constexpr int kTcVarianceRounds = zb::step::SeatRoundsByTrueCount;
inline constexpr int kSeatSquaredResults = zb::step::BetSquaresByPlayer;
inline constexpr int kTcInitialBets = zb::step::InitialBetByTrueCount;  // five per unit
inline constexpr int kTcInsurances = zb::step::InsurancesByTrueCount;
inline constexpr int kTcDoubles = zb::step::DoublesByTrueCount;
inline constexpr int kTcInsuranceBet = zb::step::InsuranceBetByTrueCount;
inline constexpr int kTcDoubleBet = zb::step::DoubleBetByTrueCount;
inline constexpr int kTcSplitBet = zb::step::SplitBetByTrueCount;
inline constexpr int kTcInsuranceWon = zb::step::InsuranceMoneyByTrueCount;
inline constexpr int kTcDoubleWon = zb::step::DoubleMoneyByTrueCount;
inline constexpr int kTcSplitWon = zb::step::SplitMoneyByTrueCount;
inline constexpr int kTcBlackjackBet = zb::step::NaturalBetByTrueCount;
// Floating advantage (section 0..7, level 0..10, seat).
inline constexpr int kFaHands = zb::step::FloatingHands;
inline constexpr int kFaHandsWon = zb::step::FloatingHandsWon;
inline constexpr int kFaHandsLost = zb::step::FloatingHandsLost;
inline constexpr int kFaHandsTied = zb::step::FloatingHandsPushed;
inline constexpr int kFaBlackjacks = zb::step::FloatingNaturals;
inline constexpr int kFaUnitsBet = zb::step::FloatingBet;        // tenths
inline constexpr int kFaUnitsWonLost = zb::step::FloatingMoney;  // tenths
inline constexpr int kFaSplits = zb::step::FloatingSplits;
// Counting by inference, Double, not per seat.
inline constexpr int kCbiCountSum = zb::step::InferenceByHandLength;  // (up card - 1) x 7 + class
inline constexpr int kCbiHands = zb::step::InferenceByHandLengthN;
inline constexpr int kCbiUnitsBet = zb::step::InferenceByHandLengthU;
inline constexpr int kCbiDrawCountSum = zb::step::InferenceByDraw;  // (up card - 1) x 20 + drawn card
inline constexpr int kCbiDrawHands = zb::step::InferenceByDrawN;
inline constexpr int kCbiDrawUnitsBet = zb::step::InferenceByDrawU;
// Fixed bonuses per seat, Double: counts, and units won (twice the units).
inline constexpr int kBlackjackBonusCount = zb::step::BonusCount1;
inline constexpr int kFiveSixCardBonusCount = zb::step::BonusCount2;
inline constexpr int kBonus678777Count = zb::step::BonusCount3;
inline constexpr int kBlackjackBonusUnits = zb::step::BonusUnits1;
inline constexpr int kFiveSixCardBonusUnits = zb::step::BonusUnits2;
inline constexpr int kBonus678777Units = zb::step::BonusUnits3;
inline constexpr int kShoesDealt = zb::step::ShufflesTotal;
inline constexpr int kVarianceHours = zb::step::FirstSeatHours;
inline constexpr int kRcInitialBets = zb::step::InitialBetByRunningCount;  // five per unit
inline constexpr int kRcInsurances = zb::step::InsurancesByRunningCount;
inline constexpr int kRcDoubles = zb::step::DoublesByRunningCount;
inline constexpr int kRcInsuranceBet = zb::step::InsuranceBetByRunningCount;
inline constexpr int kRcDoubleBet = zb::step::DoubleBetByRunningCount;
inline constexpr int kRcSplitBet = zb::step::SplitBetByRunningCount;
inline constexpr int kRcInsuranceWon = zb::step::InsuranceMoneyByRunningCount;
inline constexpr int kRcDoubleWon = zb::step::DoubleMoneyByRunningCount;
inline constexpr int kRcSplitWon = zb::step::SplitMoneyByRunningCount;
inline constexpr int kRcBlackjackBet = zb::step::NaturalBetByRunningCount;
inline constexpr int kSeatRoundsPlayed = zb::step::RoundsPlayedByPlayer;
inline constexpr int kSeatInitialBets = zb::step::InitialBetByPlayer;  // tenths
inline constexpr int kDepthOccurrences = zb::step::RoundsByDepth;      // (row 0..79), not per seat
inline constexpr int kHardHandPushes = zb::step::HardHandsPushed;
inline constexpr int kSoftPairHandPushes = zb::step::SoftHandsPushed;
inline constexpr int kHardHandWins = zb::step::HardHandsWon;
inline constexpr int kSoftPairHandWins = zb::step::SoftHandsWon;
inline constexpr int kCustomBonusCount = zb::step::BonusWinsByCount;   // (rule 0..15, seat)
inline constexpr int kCustomBonusUnits = zb::step::BonusUnitsByCount;  // twice the units
// Custom side bets by true count, (side bet 0..8, seat, bucket 0..80): read with bonusCell.
inline constexpr int kSideBetsWon = zb::step::CustomBonusWinsLow;
inline constexpr int kSideBetNet = zb::step::CustomBonusUnitsLow;     // tenths
inline constexpr int kSideBetAmount = zb::step::CustomBonusWins2Low;  // tenths
// Sessions per seat, Double.
inline constexpr int kSessionCount = zb::step::SessionsPlayed;
inline constexpr int kSessionsWon = zb::step::SessionsWon;
inline constexpr int kSessionsLost = zb::step::SessionsLost;
inline constexpr int kSessionsHitTarget = zb::step::SessionsAtTarget;
inline constexpr int kSessionsBankrupt = zb::step::SessionsBankrupt;
inline constexpr int kMiscCounters = zb::step::MiscPots;           // Double (0..28)
inline constexpr int kDepthTcSum = zb::step::TrueCountByDepth;     // (row, seat): sums of true count + 40
inline constexpr int kDepthRcSum = zb::step::RunningCountByDepth;  // (row, seat): sums of running count + 70
inline constexpr int kDealerTotals = zb::step::DealerTotals;       // (up card 0..9, total 0..27)
inline constexpr int kTcRounds = zb::step::RoundsByTrueCount;      // (count row, seat)
inline constexpr int kHardHandInitialBets = zb::step::InitialBetByHardHand;  // half units
inline constexpr int kSoftPairHandInitialBets = zb::step::InitialBetBySoftHand;
inline constexpr int kSessionSums = zb::step::SessionMeans;           // Double, seat x 8 + kind
inline constexpr int kSessionSquares = zb::step::SessionDeviations;   // Double, seat x 8 + kind
inline constexpr int kCustomRuleWins = zb::step::CustomRuleWins;      // Double (rule 0..19, seat)
inline constexpr int kCustomSideBetCount = zb::step::CustomRuleBets;  // Double per seat
}  // namespace step

class ResultsFigures {
public:
    explicit ResultsFigures(const ResultsBlock& block) : block_(block) {}

    const ResultsBlock& block() const { return block_; }

    // Element (i, j, k) of a Single or Double step (throws std::out_of_range
    // outside the step, std::invalid_argument for another element type).
    // Single elements are read in the double precision the block keeps them
    // in: a count is exact however large.
    double single(int stepNumber, int i = 0, int j = 0, int k = 0) const;
    double dbl(int stepNumber, int i = 0, int j = 0, int k = 0) const;
    std::int16_t integer(int stepNumber, int i) const;
    std::int32_t longValue(int stepNumber, int i = 0, int j = 0) const;
    // Cell (side bet, seat, bucket) of a custom side-bet table (steps 143 to 145).
    double sideBetCell(int stepNumber, int sideBet, int seat, int bucket) const;

    // --- run totals
    double hoursPlayed() const { return single(step::kHoursPlayed); }
    double roundsPlayed() const { return single(step::kRoundsPlayed); }
    double shoesDealt() const { return dbl(step::kShoesDealt); }
    double varianceHours() const { return dbl(step::kVarianceHours); }

    // --- per seat (0..6)
    double seatHandsWon(int seat) const { return single(step::kSeatHandsWon, seat); }
    double seatHandsLost(int seat) const { return single(step::kSeatHandsLost, seat); }
    double seatHandsTied(int seat) const { return single(step::kSeatHandsTied, seat); }
    double seatHandsSkipped(int seat) const { return single(step::kSeatHandsSkipped, seat); }
    double seatUnitsWonLost(int seat) const { return single(step::kSeatUnitsWonLost, seat); }   // tenths
    double seatUnitsBet(int seat) const { return single(step::kSeatUnitsBet, seat); }           // tenths
    double seatSquaredResults(int seat) const { return dbl(step::kSeatSquaredResults, seat); }  // hundredths
    double seatRoundsPlayed(int seat) const { return single(step::kSeatRoundsPlayed, seat); }
    double seatInitialBets(int seat) const { return single(step::kSeatInitialBets, seat); }  // tenths

private:
    const ResultsBlock& block_;
};

}  // namespace zb::results
