// The steps of the results block, named by what they hold.
//
// The results block (results_block.h) is a fixed list of 165 steps, numbered
// in the order the stream carries them; every client names a statistic by
// its step. These names say what each step holds; the numbers are the
// stream's and never change. "By true count" steps are (0..80, player),
// cell j for the true count j - 40; "by running count" (0..140, player);
// "by depth" (0..79, player), the round's number in the shoe; "floating"
// steps (deck section 0..7, true-count column 0..10, player); "by hand"
// steps (up-card column 0..9, hand row 0..19, player). Money is counted in
// tenths of a unit and amounts bet in half-units, as the engine counts them.
// Steps marked NotFilled are written by no part of the system during a run
// (always zero in a block it produces) but are read by the results tables.
#pragma once

namespace zb::step {

enum Id : int {
    FormatVersion = 1,         // 1207
    ShufflesLastChunk = 2,     // shoes shuffled in the latest chunk (replaced after each chunk)
    HoursPlayed = 3,           // rounds played / rounds per hour (recomputed)
    RoundsPlayed = 4,          // rounds played
    SplitsByPlayer = 5,        // sum of SplitsByTrueCount (recomputed)
    HandsWonByPlayer = 6,      // sum of HandsWonByTrueCount (recomputed)
    HandsLostByPlayer = 7,     // sum of HandsLostByTrueCount (recomputed)
    HandsPushedByPlayer = 8,   // sum of HandsPushedByTrueCount (recomputed)
    HandsSkippedByPlayer = 9,  // hands the player sat out
    NotFilled10 = 10,
    MoneyByPlayer = 11,  // sum of MoneyByTrueCount (recomputed)
    NotFilled12 = 12,
    NotFilled13 = 13,
    NotFilled14 = 14,
    NotFilled15 = 15,
    NotFilled16 = 16,
    NotFilled17 = 17,
    NotFilled18 = 18,
    NotFilled19 = 19,
    NotFilled20 = 20,
    NotFilled21 = 21,
    NotFilled22 = 22,
    NotFilled23 = 23,
    BetByPlayer = 24,  // sum of BetByTrueCount (recomputed)
    NotFilled25 = 25,
    NotFilled26 = 26,
    NotFilled27 = 27,
    NotFilled28 = 28,
    NotFilled29 = 29,
    NotFilled30 = 30,
    NotFilled31 = 31,
    NotFilled32 = 32,
    NotFilled33 = 33,
    NotFilled34 = 34,
    NotFilled35 = 35,
    NotFilled36 = 36,
    NotFilled37 = 37,
    NotFilled38 = 38,
    NotFilled39 = 39,
    NotFilled40 = 40,
    NotFilled41 = 41,
    NotFilled42 = 42,
    NotFilled43 = 43,
    NotFilled44 = 44,
    NotFilled45 = 45,
    NotFilled46 = 46,
    DrawdownsBySize = 47,  // (bucket 0..8, player): drops from a high, by size
    NotFilled48 = 48,
    MoneyByHardHand = 49,    // by hand
    MoneyBySoftHand = 50,    // by hand (pairs and hands with an ace)
    HardHandsDealt = 51,     // by hand
    SoftHandsDealt = 52,     // by hand
    BetByHardHand = 53,      // by hand
    BetBySoftHand = 54,      // by hand
    HandStreaks = 55,        // (streak length cell 0..41, player)
    HourStreaks = 56,        // (streak length cell 0..41, player)
    HourResults = 57,        // (result cell 0..419, player), Long
    CardsDealtByDepth = 58,  // (0..79): cards dealt before the round
    HandsByDepth = 59,
    MoneyByDepth = 60,
    BetByDepth = 61,
    HandsWonByDepth = 62,
    HandsLostByDepth = 63,  // hands + splits - won - pushed - skipped (recomputed)
    HandsPushedByDepth = 64,
    SplitsByDepth = 65,
    SkippedByDepth = 66,
    BetSizeTable =
        67,  // (plane 0..5, bet cell 0..55, player): hands, won, lost (recomputed), pushed, bet, money
    NotFilled68 = 68,
    HandsByRunningCount = 69,
    HandsWonByRunningCount = 70,
    HandsLostByRunningCount = 71,  // hands + splits - won - pushed (recomputed)
    HandsPushedByRunningCount = 72,
    NaturalsByRunningCount = 73,
    BetByRunningCount = 74,
    MoneyByRunningCount = 75,
    SplitsByRunningCount = 76,
    HandsByTrueCount = 77,
    HandsWonByTrueCount = 78,
    HandsLostByTrueCount = 79,  // hands + splits - won - pushed (recomputed)
    HandsPushedByTrueCount = 80,
    NaturalsByTrueCount = 81,
    BetByTrueCount = 82,
    MoneyByTrueCount = 83,
    SplitsByTrueCount = 84,
    BetSquaresByTrueCount = 85,     // squared round results times the squared bet
    ResultSquaresByTrueCount = 86,  // squared round results
    SeatRoundsByTrueCount = 87,     // rounds with a bet, counted for the variance
    BetSquaresByPlayer = 88,        // run total of BetSquaresByTrueCount (replaced after each chunk)
    InitialBetByTrueCount = 89,
    InsurancesByTrueCount = 90,
    DoublesByTrueCount = 91,
    InsuranceBetByTrueCount = 92,
    DoubleBetByTrueCount = 93,
    SplitBetByTrueCount = 94,
    InsuranceMoneyByTrueCount = 95,
    DoubleMoneyByTrueCount = 96,
    SplitMoneyByTrueCount = 97,
    NaturalBetByTrueCount = 98,
    FloatingHands = 99,
    FloatingHandsWon = 100,
    FloatingHandsLost = 101,  // hands + splits - won - pushed (recomputed)
    FloatingHandsPushed = 102,
    FloatingNaturals = 103,
    FloatingBet = 104,
    FloatingMoney = 105,
    FloatingSplits = 106,
    FloatingBetSquares = 107,
    FloatingResultSquares = 108,
    FloatingSeatRounds = 109,
    InferenceByHandLength = 110,  // (0..69), counting by inference
    InferenceByHandLengthN = 111,
    InferenceByHandLengthU = 112,
    InferenceByDraw = 113,  // (0..199)
    InferenceByDrawN = 114,
    InferenceByDrawU = 115,
    BonusCount1 = 116,  // per player: fixed bonuses paid, three kinds
    BonusCount2 = 117,
    BonusCount3 = 118,
    BonusUnits1 = 119,  // per player: fixed bonus amounts paid
    BonusUnits2 = 120,
    BonusUnits3 = 121,
    ShufflesTotal = 122,   // sum of ShufflesLastChunk over the chunks
    FirstSeatHours = 123,  // the first seat's rounds with a bet / rounds per hour
    InitialBetByRunningCount = 124,
    InsurancesByRunningCount = 125,
    DoublesByRunningCount = 126,
    InsuranceBetByRunningCount = 127,
    DoubleBetByRunningCount = 128,
    SplitBetByRunningCount = 129,
    InsuranceMoneyByRunningCount = 130,
    DoubleMoneyByRunningCount = 131,
    SplitMoneyByRunningCount = 132,
    NaturalBetByRunningCount = 133,
    RoundsPlayedByPlayer = 134,  // rounds less the hands the player's first spot skipped
    InitialBetByPlayer = 135,    // twice the sum of InitialBetByTrueCount (recomputed)
    RoundsByDepth = 136,         // (0..79)
    HardHandsPushed = 137,       // by hand
    SoftHandsPushed = 138,       // by hand
    HardHandsWon = 139,          // by hand
    SoftHandsWon = 140,          // by hand
    BonusWinsByCount = 141,      // (count column 0..15, player), custom bonuses
    BonusUnitsByCount = 142,
    CustomBonusWinsLow = 143,   // table A (0..8, player, 0..80), first index 0..2
    CustomBonusUnitsLow = 144,  // table B, first index 0..2
    CustomBonusWins2Low = 145,  // table C, first index 0..2
    SessionsPlayed = 146,       // per home spot
    SessionsWon = 147,
    SessionsLost = 148,
    SessionsAtTarget = 149,
    SessionsBankrupt = 150,
    MiscPots = 151,  // (0..28): dealer errors, shuffles, back-counting and rebate counts
    TrueCountByDepth = 152,
    RunningCountByDepth = 153,
    CustomBonusWinsHigh = 154,   // table A, first index 3..8
    CustomBonusUnitsHigh = 155,  // table B, first index 3..8
    CustomBonusWins2High = 156,  // table C, first index 3..8
    DealerTotals = 157,          // (up card 0..9, total cell 0..27)
    RoundsByTrueCount = 158,
    InitialBetByHardHand = 159,  // by hand
    InitialBetBySoftHand = 160,  // by hand
    SessionMeans = 161,          // (0..55)
    SessionDeviations = 162,     // (0..55)
    CustomRuleWins = 163,        // (rule 0..19, player)
    CustomRuleTotalBet = 164,    // per player
    CustomRuleBets = 165,        // per player
};

}  // namespace zb::step
