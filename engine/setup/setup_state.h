// Engine state that the set-up reading and the run set-up build. Arrays keep
// the index base they are documented with: a table used from 1 to N is sized
// N + 1 and element 0 is unused. Everything here is fixed in size, so that a
// run set-up never resizes anything and the round loop only looks up.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/records/bet_strategy_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/setup_pair.h"

namespace zbg {

// Sizes shared by the set-up tables and their readers.
inline constexpr int kMaxSeats = 7;
// Largest shoe the engine's tables hold (cards).
inline constexpr int kMaxShoeCards = 416;
// Card indexes of the true-count table: the shoe plus a copy of its first 52
// positions for a pointer that runs past the end.
inline constexpr int kTcCardIndexes = 573;
// Running-count indexes -50 .. 190 (the stored running count, +70).
inline constexpr int kTcRunningLow = -50;
inline constexpr int kTcRunningHigh = 190;
inline constexpr int kTcRunningIndexes = kTcRunningHigh - kTcRunningLow + 1;
// Insurance table: card index 0 .. 416, insurance count 0 .. 640.
inline constexpr int kInsCardIndexes = 417;
inline constexpr int kInsCountIndexes = 641;
// A decision table: hand row 0..9 plus 10 x dealer column 0..22.
inline constexpr int kDecisionCells = 230;
// Bet tables: previous bet 0..200, column 22 x block + count column 0..21.
inline constexpr int kBetRows = 201;
inline constexpr int kBetColumns = 132;
inline constexpr int kBetBlocks = 6;
// Shoe positions of the per-position offset tables.
inline constexpr int kShoePositions = 501;
// Back-counting rows: 7 x block + seat.
inline constexpr int kWongRowStride = 7;
inline constexpr int kWongRows = kWongRowStride * kBetBlocks;

struct SetupState {
    SetupState() = default;
    SetupState(const SetupState&) = delete;
    SetupState& operator=(const SetupState&) = delete;
    ~SetupState() { closeHandLogs(); }

    // ------------------------------------------------------------------
    // The set-up pair as read (the in-memory copies are changed by the
    // set-up steps, never written back) and the files it came from.
    zb::SimSetupRecord SimSetup;
    zb::SeatSetupRecord SeatSetup;
    std::string SetupName;      // the name PreSim was given
    std::string SetupFilePath;  // "<Path><name>.zba", for messages
    std::string SeatFilePath;   // "<Path><name>.cfa", for messages

    // ------------------------------------------------------------------
    // The shoe.
    // Shoe size N (cards), the same N for the random positions, and N as a Single.
    int32_t ShoeSize = 0;
    int32_t ShuffleSize = 0;
    float ShoeSizeF = 0;
    // Card value at each shoe position, elements 1 to 470.
    int16_t ShoeValues[471] = {};
    // Card identity (1..52) at each shoe position, elements 1 to 470.
    int16_t ShoeCards[471] = {};
    // Cards that are not aces (a share of N).
    int32_t NonAceCards = 0;
    // Expected aces among n cards, n = 1..500.
    int16_t ExpectedAces[501] = {};
    // Card value of each identity 1..416 (denominations in order, 32 times).
    int32_t CardValueById[417] = {};
    // Cut position for a cut at a percentage.
    int16_t CutCards = 0;
    // Shuffle point and limits.
    int32_t CutBase = 0;
    int32_t MaxShoeRounds = 0;
    int32_t PenetrationMode = 0;
    // Highest total that does not bust.
    int32_t BustTotal = 21;

    // ------------------------------------------------------------------
    // Seats and their players.
    int32_t SecondBox[kMaxSeats] = {};    // -1 for a player's further seats
    int16_t SeatPlayer[kMaxSeats] = {};   // player slot owning each seat
    int32_t SeatCount = 0;
    int32_t SeatCountCut = 0;
    int32_t LastPlayerFirstSeat = 0;
    int32_t PeekLeft[kMaxSeats] = {};
    int32_t PeekRight[kMaxSeats] = {};
    int32_t PeekEither[kMaxSeats] = {};
    int32_t TcBeforeInsurance[kMaxSeats] = {};
    int32_t TcBeforeFirstDecision[kMaxSeats] = {};
    int32_t TcBeforeCloseDecision[kMaxSeats] = {};
    int32_t SeenBasisCards[kMaxSeats] = {};
    int32_t SeenBasisTray[kMaxSeats] = {};
    int32_t CountByRound[kMaxSeats] = {};

    // ------------------------------------------------------------------
    // Rule switches (-1 on, 0 off unless a value).
    int32_t DoubleAfterSplit = 0;
    int32_t BurnCards = 0;
    int32_t BurnSeen = 0;
    int32_t BurnAfterRound = 0;
    int32_t DealerCompletes = 0;
    int32_t ZombieTotal = 1001;
    int32_t DealerPushTotal = 1001;
    int32_t DownUnderTotal = 1001;
    int32_t DrawToSplitAces = 0;
    int32_t AceElevenOn = 0;
    int32_t LastCardDealt = 0;
    int32_t DealerHitsSoft17 = 0;
    int32_t NaturalPayout = 10;
    int32_t CardsFaceDown = 0;
    int32_t DoubleCardLimit = 0;
    int32_t ExactPairs = 0;
    int32_t ResplitLimit = 0;
    int32_t DealerSoftStand = 7;
    int32_t DealerStandTotal = 17;
    int32_t DealerHitTotal = 16;
    int32_t TiedNaturalWins = 0;
    int32_t TiedNaturalLoses = 0;
    int32_t FixedBonusAny = 0;
    int32_t TieLoses17 = 0;
    int32_t TieLoses18 = 0;
    int32_t TieLoses19 = 0;
    int32_t TieLoses20 = 0;
    int32_t TieLoses21 = 0;
    int32_t TieLosesAny = 0;

    // Strategy-set switches for the run set-up.
    int32_t HeatOn1 = 0;
    int32_t HeatOn2 = 0;
    int32_t HeatOn3 = 0;
    int32_t HeatPeriods[4] = {};
    int32_t HoleCardingSwitch = 0;
    int32_t NextCardingSwitch = 0;
    int32_t PartialHoleCardingSwitch = 0;
    int32_t TrackingCutOn = 0;

    // Fixed bonuses 0..13: value when ticked, their number and chances.
    int32_t BonusValue[14] = {};
    int32_t FixedBonusCount = 0;
    double BonusChance[14] = {};
    double ExactPairFactor = 0;

    // Hand and session logs.
    int32_t HandLogSwitch = 0;
    std::FILE* HandLogFile = nullptr;
    std::FILE* HandLog2File = nullptr;
    int32_t LogRounds = 0;
    int32_t HandLogTotal = 0;
    void closeHandLogs() {
        if (HandLogFile) std::fclose(HandLogFile);
        if (HandLog2File) std::fclose(HandLog2File);
        HandLogFile = nullptr;
        HandLog2File = nullptr;
    }

    // Index steps by deck count 1..8 (the running-count strategies' symbolic
    // step code).
    int32_t StepTable[9] = {};

    // Values of the set-up pair the true-count tables read, copied by PreSim.
    int32_t CsmOn = 0;

    // ------------------------------------------------------------------
    // True-count tables.
    // True count + 40 (or running count + 70 for a running-count seat),
    // 0..80, by slot k, running-count index r + 50 and card index c:
    // TrueCountTable[k][r - kTcRunningLow][c].
    uint8_t TrueCountTable[kMaxSeats][kTcRunningIndexes][kTcCardIndexes] = {};
    // Insurance true count 0..160: InsuranceTcTable[k][i][c].
    int32_t InsuranceTcTable[kMaxSeats][kInsCountIndexes][kInsCardIndexes] = {};
    // The loaded strategy's true-count divisor (0 half decks, 1 decks,
    // 2 running count, 3 quarter decks, 4 unbalanced).
    int32_t CountKind = 0;
    // Deck-estimate rounding of the seat being set up (0 nearest, 1 up,
    // 2 up unless just past a step).
    int32_t DeckRounding = 0;
    // Set only while the insurance table is built: exact decks remaining.
    int32_t ExactDecks = 0;
    // Tracking window: first and last card position and the replacement end.
    int32_t TrackStart = 9999;
    int32_t TrackEnd = 9999;
    int32_t TrackCards = 9999;
    // Per-seat flags of the run set-up that shape the true-count table.
    int32_t RcTableHalf[kMaxSeats] = {};
    int32_t RunningCountOnly[kMaxSeats] = {};
    int32_t PerCardValuesActive[kMaxSeats] = {};
    int32_t HalfCountSeat[kMaxSeats] = {};

    // ------------------------------------------------------------------
    // The playing strategy last loaded, with its dealer columns 10..22.
    zb::PlayStrategyRecord StrategyRecord;
    zb::PlayStrategyExtension StrategyExtension;
    // Decision tables of the strategy last loaded: cell h + 10 x c.
    int16_t SplitTable[kDecisionCells] = {};
    int16_t HardStandTable[kDecisionCells] = {};
    int16_t SoftDoubleTable[kDecisionCells] = {};
    int16_t HardDoubleTable[kDecisionCells] = {};
    int16_t SoftStandTable[kDecisionCells] = {};
    int16_t SurrenderTable[kDecisionCells] = {};
    // Point values of cards 1..10 in tenths (black cards in PointValues2).
    int32_t PointValues[11] = {};
    int32_t PointValues2[11] = {};
    int16_t StrategyInsurance = 0;
    int32_t RedSevenInsurance = 0;
    int32_t DeckTotal = 1;
    int32_t StrategyStartCount[kMaxSeats] = {};
    // What the next ccload loads, and for which seat.
    int32_t LoadSeat = 0;
    int16_t LoadStrategy = 0;
    int32_t StrategyDas = 0;
    int32_t StrategyH17 = 0;
    int32_t StrategyNoHole = 0;
    int32_t StrategyDecks = 1;
    int32_t IndexRangeHigh = 99;
    int32_t IndexRangeLow = -99;
    int32_t IndexRangeOption = 0;
    // Card values kept in each seat's side count (value 1..10).
    int32_t SideCountValues[kMaxSeats][11] = {};

    // ------------------------------------------------------------------
    // Betting strategies.
    // The betting record last read (the last seat's last block after a run
    // set-up).
    zb::BetStrategyRecord BetRecord;
    // Bet for the next round by seat, previous bet (row) and column.
    int16_t BetTable1[kMaxSeats][kBetRows][kBetColumns] = {};
    int16_t BetTable2[kMaxSeats][kBetRows][kBetColumns] = {};
    // 22 x the bet block in force at each shoe position.
    int16_t BetColumnOffset[kMaxSeats][kShoePositions] = {};
    // 7 x the back-counting block in force at each shoe position.
    int32_t WongRowOffset[kMaxSeats][kShoePositions] = {};
    int32_t BetsByRunningCount[kMaxSeats] = {};
    int32_t BetByDepth[kMaxSeats] = {};
    int32_t BetByBankroll[kMaxSeats] = {};
    int32_t BetAlternating[kMaxSeats] = {};
    int32_t SubBetNumber[kMaxSeats][8] = {};
    int32_t SubBetStartCard[kMaxSeats][8] = {};
    int32_t SubBetBankroll[kMaxSeats][8] = {};
    int32_t CountBase[kMaxSeats] = {};
    int32_t CountBaseByBlock[kMaxSeats][155] = {};
    int16_t LastRoundOn[kMaxSeats] = {};
    int16_t LastRoundCards[kMaxSeats] = {};
    int32_t EntryBet[kMaxSeats] = {};
    int32_t ProgressionRules[kMaxSeats][8] = {};
    int32_t ProgressionOn[kMaxSeats] = {};
    int32_t MaxBet = 200;
    // Multi-hand bet increment of each seat's betting strategy, by block.
    int32_t MultiHandIncrement[kMaxSeats][kBetBlocks] = {};
    // For the hand-log header: a multi-strategy player's switch factor and
    // the names of a seat's blocks (26 characters padded to 30).
    int32_t BetFactor[kMaxSeats] = {};
    char BetNames[kMaxSeats][kBetBlocks][30] = {};

    // Back-counting rules, row q = 7 x block + seat.
    int32_t WongEntryRule[kWongRows] = {};
    int32_t WongExitRule[kWongRows] = {};
    int32_t WongEntryLevel[kWongRows] = {};
    int32_t WongExitLevel[kWongRows] = {};
    int32_t WongLeaveLevel[kWongRows] = {};
    // Back-counting settings per seat.
    int32_t WongStart[kMaxSeats] = {};
    int16_t WongByDepthOn[kMaxSeats] = {};
    int32_t TableSearchRounds[kMaxSeats] = {};
    int32_t LeaveTableOnExit[kMaxSeats] = {};
    int32_t LastEntryPosition[kMaxSeats] = {};
    int32_t WongExitLimit[kMaxSeats] = {};
    int32_t AfterExitState[kMaxSeats] = {};

    // Loss rebate of the run: -1 when paid per hand, its factor per thousand.
    int32_t RebatePerHand = 0;
    int32_t RebateAllHands = 0;
    int32_t SessionRebate = 0;
    int32_t SessionRebatePercent = 0;
    double RebateFactor = 1000;

    // ------------------------------------------------------------------
    // Cell helpers of the decision tables.
    // Rewrites a strategy cell's codes in place and gives the number the
    // index tables store, for the seat being loaded.
    void DecodeStrategyCell(int16_t& cell, int32_t& result) const;
    // The cell limited to the seat's index range.
    void ClampStrategyCell(int16_t cell, int32_t& result) const;
    // A strategy number as it appears in file names (slots 8..17 are
    // stored as 100..109).
    static std::string StrategyCodeText(int16_t number);
};

}  // namespace zbg
