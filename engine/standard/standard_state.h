// Engine state that only the Standard build (zbgo1a) keeps: the table of a
// Standard round (players this block, the tracked seat, the layout of the
// deal), the face-down cards waiting to be counted, the simple-count
// markers, the back-counting rule sets by strategy slot, the other seats'
// fixed strategy, the counting-by-inference tables and the rule switches no
// other build reads.
//
// Everything else the Standard build uses is held by the engine object's
// other members under the names the fullest build gives them (the shoe, the
// counts, the compiled index and composition tables, the bet tables, the
// sessions, the result tables).
//
// Fixed-size, trivially copyable, no allocation: a run starts from
// `standard = StandardState{}` (NewSim step 1), so every default below is the
// value a fresh run starts with. Arrays keep the index base they are
// documented with (a table used from 1 to N is sized N + 1, element 0 unused).
//
// Writers and readers are named by folder: "setup" (engine/standard/setup,
// the run set-up), "round" (engine/standard/round: the frame of a chunk,
// counts, bets, sessions) and "table" (engine/standard/table: the tracked
// hand, the other seats, the dealer, settlement).
#pragma once

#include <cstdint>

namespace zbg {

// Shoe positions 0..500 of the per-position tables (positions 1..415 are
// filled from the set-up, 416..500 repeat position 415).
inline constexpr int kStandardPositions = 501;
// The other seats' flag tables: cell 30 x (up - 1) + t, up 1..10, t 1..30.
inline constexpr int kOtherSeatCells = 301;
// Back-counting rule sets 0..6: the depth or sub-strategy sets 0..5, the
// heat strategies 1 and 2, the bankroll levels 1..5.
inline constexpr int kBackCountRuleSets = 7;
// Counting-by-inference tables: by action, (up - 1) x 7 + action class;
// by drawn card, card + 20 x up - 21.
inline constexpr int kInferenceActionCells = 70;
inline constexpr int kInferenceCardCells = 200;
// Card values 1..10 as an array index (element 0 unused).
inline constexpr int kStandardCardSlots = 11;

struct StandardState {
    // ------------------------------------------------------------------
    // The table. PreSim sets Players = PlayersMax = the seat set-up's player
    // count, PlayersMin = that count less the set-up's players variation (at
    // least 1), TrackedSeat = the set-up's seat (1..Players) and the deal
    // layout; DoSim cycles Players and recomputes the rest at every block;
    // the back-counting step resets DealOffsetHole and DealSize every round
    // and lowers them by 2 for a round the tracked player sits out.
    // Written by setup (PreSim) and round; read by round and table.
    int32_t Players = 1;         // hands dealt at the table this block
    int32_t PlayersMax = 1;      // the range Players cycles through
    int32_t PlayersMin = 1;
    int32_t TrackedSeat = 1;     // the tracked player's seat, 1-based, never above Players
    int32_t DealOffsetHole = 3;  // hole card's offset from the round's first card: 2 x Players + 1
    int32_t DealSize = 4;        // cards of the initial deal: 2 x Players + 2
    // The position of the next card (run.NextCard) at the start of the
    // current round; another seat's bust advances it by 3 when the player
    // decides on the count at the round start.
    // Written by round at the round start and by table; read by both.
    int32_t RoundStartPos = 0;

    // ------------------------------------------------------------------
    // Face-down cards of other seats seen but not yet counted: running-count
    // points, side-count points, aces, tens, third-count points. Zeroed by
    // round at the call start and by table after every deal; moved into the
    // counts by table at a seat's bust or double and at the hole card.
    int32_t PendingCount = 0;
    int32_t PendingSide = 0;
    int32_t PendingAces = 0;
    int32_t PendingTens = 0;
    int32_t PendingThird = 0;

    // ------------------------------------------------------------------
    // Simple counts ("EasyCount"). EasyCountOn: any of the twelve options
    // is set (setup). EasyAddDone: the first / second "Add ... at card" was made
    // in this shoe; CountingStopped: the counting cut-off zeroed the point
    // values in this shoe. Set by round before a round, cleared by round at
    // the shuffle. SavedCardValues: the point values of cards 1..10 the cut-off
    // restores (setup, at the end of NewSim; read by round).
    int32_t EasyCountOn = 0;
    int32_t EasyAddDone[2] = {};
    int32_t CountingStopped = 0;
    int16_t SavedCardValues[kStandardCardSlots] = {};

    // ------------------------------------------------------------------
    // Statistics options (setup; read by round and table). StatsPlainTC: the statistics'
    // true-count index ignores the ace adjustment (set-up 7997).
    // StatsFilterOn: the "MRI Slice" is on (set-up 11213 non-zero); the
    // enabled tests and their ranges are read from the set-up record.
    int32_t StatsPlainTC = 0;
    int32_t StatsFilterOn = 0;

    // ------------------------------------------------------------------
    // Heat: either level is on (setup, PreSim; read by setup and round).
    // The levels' own switches and periods are setup.HeatOn1, HeatOn2 and
    // HeatPeriods[0..3].
    int32_t HeatOn = 0;

    // ------------------------------------------------------------------
    // Back-counting rule sets by strategy slot s (setup, DoPreWong; read by round).
    // Entry kinds: 1 enter now, 2 after a number of rounds, 3 running count
    // at least (leaving the shoe at or below the leave value), 4 true count
    // at least, 5 running count at most, 6 true count at most. Exit kinds:
    // 2 after a number of rounds, 3 running count at most, 4 true count at
    // most, 5 running count at least, 6 true count at least. Values are plain
    // counts (the round loop adds 70 to running counts, 40 to true counts).
    int32_t EntryKind[kBackCountRuleSets] = {};
    int32_t ExitKind[kBackCountRuleSets] = {};
    int32_t EntryValue[kBackCountRuleSets] = {};
    int32_t ExitValue[kBackCountRuleSets] = {};
    int32_t LeaveValue[kBackCountRuleSets] = {};
    // The rule set (0..5) in force at each shoe position when neither heat
    // nor betting by bankroll is on: whole decks dealt, or the betting
    // sub-strategy in force with betting by depth (setup, NewSim2; read by round).
    int32_t DepthStrategy[kStandardPositions] = {};

    // The tracked player's last hand was surrendered: read by the bet
    // progression, set by round from the round's outcome, cleared after
    // every bet and at a shuffle with back-counting on.
    int32_t LastSurrendered = 0;

    // ------------------------------------------------------------------
    // Rule switches only this build reads (setup; read by table).
    int32_t MultiCardSurrender = 0;    // set-up 7743
    int32_t DoubleDownRescue = 0;      // set-up 7741
    int32_t DiscardDouble = 0;         // set-up 11333
    int32_t DiscardSplit = 0;          // set-up 11331
    int32_t ResplitFirstHandOnly = 0;  // set-up 14219 (-1 on)
    int32_t PlayErrorsOn = 0;          // run.PlayErrorEvery[0] > 0
    // Ten-count insurance: three times the shoe's ten-valued cards (the
    // tens' break-even share of the unseen cards, for any composition).
    int32_t InsTensThreshold = 0;
    // The shoe has no pip tens (the two Spanish shoes): "Partial HC" makes a
    // ten-valued hole card a random rank 11..13 instead of 10..13.
    int32_t NoPipTens = 0;
    // Up-card value 1..10 that is exchanged with the hole card (set-up
    // 14609); 0 = none.
    int32_t UpCardExchange = 0;

    // ------------------------------------------------------------------
    // Layout of the compiled index tables (setup; read by table): the plane width W,
    // 300 (10 up-card columns of 30 slots), or 690 (23 columns) with
    // hole-carding or partial hole-carding outside a multi-strategy by
    // depth. The planes in use are run.SubStrategyCount[0]; the capacity S
    // is run.SubStrategyBlocks; the last cell S x W - 1 is run.IndexTableLast.
    int32_t PlaneWidth = 300;

    // ------------------------------------------------------------------
    // The other seats' fixed strategy (setup, PreSim; read by table):
    // non-zero = the seat takes the action in cell 30 x (up - 1) + t, t the
    // pair card, the hard total, or the soft total counting the ace as 1.
    int16_t OtherSplit[kOtherSeatCells] = {};
    int16_t OtherHardDouble[kOtherSeatCells] = {};
    int16_t OtherHardHit[kOtherSeatCells] = {};
    int16_t OtherSoftHit[kOtherSeatCells] = {};

    // ------------------------------------------------------------------
    // Counting by inference (setup, PreSim; read by table). The
    // switch itself is props.CBI. InferenceData: gather the inference
    // statistics. InferenceMode: 0 by action, 1 by the drawn card only, 2 by
    // card for one-card hits and by action otherwise. The two tables are
    // copied from "USC<n>.dat" (tenths of count points).
    int32_t InferenceData = 0;
    int32_t InferenceMode = 0;
    int16_t InferenceByAction[kInferenceActionCells] = {};
    int16_t InferenceByCard[kInferenceCardCells] = {};
};

}  // namespace zbg
