// Engine state that the run set-up (NewSim) prepares from the set-up and the
// seats' strategies: per-seat strategies and index tables, composition and
// insurance tables, counts and the table-wide settings of a run.
//
// Every table is fixed in size and flat where the round loop addresses it by
// arithmetic, so that a run set-up allocates nothing and the round loop only
// looks up. Arrays keep the index base they are documented with (a table
// used from 1 to N is sized N + 1).
#pragma once

#include <cstdint>

#include "engine/setup/setup_state.h"
#include "engine/setup/table_setup_script.h"

namespace zbg {

// Sub-strategies of a seat: six blocks in ordinary play, eleven when the
// seat plays by the next card.
inline constexpr int kSubStrategyBlocks = 6;
inline constexpr int kMaxSubStrategies = 11;
// Positions of one sub-strategy in the index tables: ten up-cards of 30.
inline constexpr int kSubStrategyCells = 300;
inline constexpr int kUpCardCells = 30;
// Index tables: position 0 plus room for every seat with eleven blocks.
inline constexpr int kIndexTableSize = kMaxSeats * kMaxSubStrategies * kSubStrategyCells + 1;
// Insurance entries of one sub-strategy (slot = two-card total 2..21).
inline constexpr int kInsuranceSlots = 22;
inline constexpr int kInsuranceCellsSize = kMaxSeats * kMaxSubStrategies * kInsuranceSlots;
// Card positions at which a multi-strategy may switch (1..415).
inline constexpr int kLastSwitchCard = 415;
// Card values 1..10 as an array index (element 0 unused).
inline constexpr int kCardValueSlots = 11;
// The side-count factor tables, in this order.
enum SideCountFactorTable { kFactorSoftStand = 0, kFactorHardStand, kFactorHardDouble, kFactorSoftDouble, kFactorSplit };
inline constexpr int kSideCountFactorTables = 5;
// Custom rules and the rows of the side-bet stake table.
inline constexpr int kCustomRules = 20;
inline constexpr int kStakeRows = 141;
// Shuffle-tracking count tables: running count 0..140 x card position 0..468.
inline constexpr int kTrackRunningCounts = 141;
inline constexpr int kTrackPositions = 469;
inline constexpr int kTrackTableSize = kTrackRunningCounts * kTrackPositions;  // 66,129
// A bankroll threshold that never switches.
inline constexpr int32_t kNoBankrollSwitch = 999999999;

// Everything a run set-up prepares. A new run starts from a fresh RunState
// as a whole (resetRunState), so every default below is the value a run
// starts with.
struct RunState {
    // ------------------------------------------------------------------
    // Layout of the per-seat index tables. A seat's entry of sub-strategy k,
    // up-card value v (ace 1) and slot t is at
    //   seat x SeatStride + k x 300 + (v - 1) x 30 + t.
    // SeatStride is 1800 (six blocks of 300); with next-carding every seat
    // has eleven blocks and SeatStride is 3300. The insurance cells follow
    // the same scheme with InsuranceStride (132, or 242 with next-carding).
    int32_t SubStrategyBlocks = kSubStrategyBlocks;
    int32_t SeatStride = kSubStrategyBlocks * kSubStrategyCells;
    int32_t InsuranceStride = kSubStrategyBlocks * kInsuranceSlots;
    // Last position in use: SeatCount x SeatStride - 1.
    int32_t IndexTableLast = 0;
    // Sub-strategies loaded for each seat.
    int32_t SubStrategyCount[kMaxSeats] = {};

    // Index tables (16-bit cells, position 0 never written).
    int16_t HardStandCells[kIndexTableSize] = {};
    int16_t SplitStandCells[kIndexTableSize] = {};
    int16_t SoftStandCells[kIndexTableSize] = {};
    int16_t HardDoubleCells[kIndexTableSize] = {};
    int16_t SoftDoubleCells[kIndexTableSize] = {};
    int16_t SplitCells[kIndexTableSize] = {};
    int16_t SurrenderCells[kIndexTableSize] = {};
    int16_t SideCountFactors[kSideCountFactorTables][kIndexTableSize] = {};
    int16_t DoubleSurrenderCells[kIndexTableSize] = {};
    // Columns 10..22 of a partial hole-carding seat's sub-strategy 1 are
    // kept apart from the blocks of its other sub-strategies: in the seat's
    // blocks from this one on (column u at block x 300 + (u - 10) x 30 + t).
    static constexpr int kHoleCardExtraBlock = 4;

    // ------------------------------------------------------------------
    // Composition-dependent tables: [seat][sub-strategy][up 1..10][cards 1..10].
    // Indexes are stored + 100 (+ 30 more for a running-count seat).
    using CdTwoCards = uint8_t[kMaxSeats][kMaxSubStrategies][kCardValueSlots][kCardValueSlots][kCardValueSlots];
    CdTwoCards CdHardStand2 = {};
    CdTwoCards CdHardStandFlags = {};
    CdTwoCards CdSurrender2 = {};  // 220 where nothing was written
    CdTwoCards CdHardDouble2 = {};
    uint8_t CdHardStand3[kMaxSeats][kMaxSubStrategies][kCardValueSlots][kCardValueSlots][kCardValueSlots]
                        [kCardValueSlots] = {};
    uint8_t CdSplit[kMaxSeats][kMaxSubStrategies][kCardValueSlots][kCardValueSlots] = {};
    // Which composition tables hold entries (-1); a table without its flag
    // is cleared at the end of the set-up and must not be read.
    int32_t CdPresent2 = 0;
    int32_t CdPresent3 = 0;
    int32_t CdSurrenderPresent = 0;
    int32_t CdDoublePresent = 0;
    int32_t CdSplitPresent = 0;
    int32_t CdStandOn = 0;

    // Insurance: seat x InsuranceStride + k x 22 + two-card total; stored
    // + 40 (+ 30 for a running-count seat) or in tenths; 9995 = never.
    int32_t InsuranceCells[kInsuranceCellsSize] = {};

    // ------------------------------------------------------------------
    // Per-seat counting and round state that every run starts afresh.
    int32_t InitialCount[kMaxSeats] = {};
    int32_t WongState[kMaxSeats] = {};
    int32_t PerCardValuesOn[kMaxSeats] = {};
    int32_t AceAdjustOn[kMaxSeats] = {};
    int32_t AceAdjust[kMaxSeats] = {};
    int32_t TenSideCountOn[kMaxSeats] = {};
    int32_t SideCountOn[kMaxSeats] = {};
    int32_t SideCountPlayOn[kMaxSeats] = {};
    int32_t RulePending[kMaxSeats][kCustomRules] = {};
    int32_t BetRow[kMaxSeats] = {1, 1, 1, 1, 1, 1, 1};
    // Point value of card values 1..10 and the extra value of a black card.
    int16_t CountValues[kMaxSeats][kCardValueSlots] = {};
    int16_t ColourValues[kMaxSeats][kCardValueSlots] = {};
    // Per-card point values by identity 1..52 (53: the start value).
    int32_t CardCountValues[54][kMaxSeats] = {};
    // Expected side count: cards dealt 1..500 divided by 13, rounded.
    int16_t QuarterDecksDealt[kMaxSeats][kShoePositions] = {};

    // ------------------------------------------------------------------
    // Seat strategies.
    int32_t SubStrategyNumber[kMaxSeats][kMaxSubStrategies] = {};
    int32_t SubStrategyStartCard[kMaxSeats][kMaxSubStrategies] = {};
    int32_t SubStrategyBankroll[kMaxSeats][kMaxSubStrategies] = {};
    int32_t MultiStrategyOn[kMaxSeats] = {};
    int32_t BankrollSwitching[kMaxSeats] = {};
    int32_t CardSwitching[kMaxSeats] = {};
    int32_t CardSwitchingOn[kMaxSeats] = {};
    // By card position 1..415: the sub-strategy in force, its base in the
    // index tables (300 x k) and in the insurance cells (22 x k).
    int16_t CardStrategy[kMaxSeats][kShoePositions] = {};
    int16_t CardStrategyBase[kMaxSeats][kShoePositions] = {};
    int16_t CardInsuranceBase[kMaxSeats][kShoePositions] = {};
    int32_t InsuranceTweakOn[kMaxSeats] = {};
    int32_t InsuranceTenths[kMaxSeats] = {};
    int32_t DeckTotalRc[kMaxSeats] = {};
    int32_t DeckTotalTc[kMaxSeats] = {};
    int32_t SurrenderMinimum = 99;
    int32_t SurrenderVsTen = 0;
    int32_t SurrenderVsAce = 0;
    // What each seat's own strategy left for its true-count table, so that
    // the shuffle-tracking tables are built with the tracker's settings.
    struct SeatCountSettings {
        int32_t countKind = 0;
        int32_t tcRounding = 0;
        int32_t deckRounding = 0;
        int32_t pointValues[kCardValueSlots] = {};
        int32_t pointValues2[kCardValueSlots] = {};
        int16_t separateRedBlack = 0;
    };
    SeatCountSettings SeatCountKept[kMaxSeats] = {};

    // ------------------------------------------------------------------
    // Table-wide settings.
    int32_t SoftDoubleHardOn = 0;
    int32_t ResplitAcesOn = 0;
    int32_t PeekOnTen = 0;
    int32_t PeekOnAce = 0;
    int32_t NoHoleCard = 0;
    int32_t HourRounds = 0;
    int32_t BetErrorEvery[kMaxSeats] = {};
    int32_t PlayErrorEvery[kMaxSeats] = {};
    // Floating-advantage range 0..7 in force from card position 1..500.
    int16_t FloatRangeByCard[kShoePositions] = {};
    int32_t FirstDealCards = 0;
    // Position of the next card to deal; 10000 makes the first round shuffle.
    int32_t NextCard = 0;
    // Custom rules and side bets.
    int32_t CustomRulesOn = 0;
    int32_t RuleSuitsUsed = 0;
    int32_t SideBetSideCount = 0;
    // Side-bet stake x 10 by count cell 0..140 and table index 0..19.
    int16_t SideBetStakeTable[kStakeRows][kCustomRules] = {};
    // Sessions (tenths of a unit).
    int32_t SessionBankroll = 0;
    int32_t SessionTarget = 0;
    int32_t Bankroll[kMaxSeats] = {};
    int32_t SessionRounds[kMaxSeats] = {};
    // Dealer errors 0..6: switched on, and the chance that the dealer does
    // not err in a situation of that kind.
    int32_t DealerErrorFlags[7] = {};
    float DealerErrorKeep[7] = {};
    // The real shuffle.
    int32_t RealShuffleOn = 0;
    ShuffleScriptRecord ShuffleScript;
    int16_t ShoeChecksum = 0;
    // Shuffle tracking: the tracker's seat and its true-count tables,
    // running count m 0..140 and card position p 1..468 at m x 469 + p; the
    // slug tables hold set s at s x 66,129.
    int32_t TrackerSeat = 0;
    uint8_t TcTableBase[kTrackTableSize] = {};
    uint8_t TcTablePoorSlug[2 * kTrackTableSize] = {};
    uint8_t TcTableRichSlug[2 * kTrackTableSize] = {};
    int32_t TcTableSet = 1;
    int32_t NoHoleLossOn = 0;
    // The Big Player team.
    int32_t BigPlayerOn = 0;
    int16_t BpCountByPosition[kShoePositions] = {};
    int16_t BpCodeByPosition[kShoePositions] = {};
    int32_t BpEntryCumulative[5] = {};
};

}  // namespace zbg
