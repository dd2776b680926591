// The seat set-up record, "<name>.cfa": one fixed-length record of 10,400
// bytes holding what each of the up to seven players uses (strategies, true
// count conversion, index ranges, side counts), the configuration's name and
// title, the number of players and the custom side-bet tables. It is the
// second half of a configuration; see sim_setup_record.h for the conventions
// (kept byte image, documented index bases, text and flag encodings).
//
// Per-player arrays are indexed 0..6 by player slot (slot 0 is player 1).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/records/byte_io.h"
#include "common/records/sim_setup_record.h"

namespace zb {

struct SeatSetupRecord : record_detail::FieldRecord<SeatSetupRecord> {
    static constexpr std::size_t kSize = 10400;
    static constexpr const char* kRecordName = "seat set-up record";

    // An all-zero record. fromBytes (exactly kSize bytes, std::invalid_argument
    // otherwise), toBytes (the kept image with every field written over it)
    // and layout() (every field in file order, the whole record without gaps)
    // come from FieldRecord.
    SeatSetupRecord() { decodeImage(); }

    // The record's fields in file order (field_codec.h).
    void visit(record_detail::FieldCodec& codec);

    std::array<std::string, 7> SeatSideCountName{};  // @0 [0..6]: name of the player's side-count strategy (blank = none)
    std::array<std::string, 7> SeatPlayName{};  // @210 [0..6]: name of the player's playing strategy; a slot whose name is all NUL characters is given "Basic Strategy" when the program starts
    std::array<std::int16_t, 7> SeatTablesDas{};  // @420 [0..6]: int16 flag: the player's strategy tables are chosen for doubling after splits
    std::array<std::int16_t, 7> SeatTablesMultiDeck{};  // @434 [0..6]: int16 flag: the player's strategy tables are chosen for a multiple-deck game (set when the strategy was attached for more than two decks)
    std::array<std::int16_t, 7> SeatTablesH17{};  // @448 [0..6]: int16 flag: tables chosen for a dealer who hits soft 17
    std::array<std::int16_t, 7> SeatTablesNoHoleCard{};  // @462 [0..6]: int16 flag: tables chosen for the European no-hole-card game
    std::array<std::int16_t, 7> SeatAceAdjust{};  // @476 [0..6]: Ace side-count adjustment: added to the betting count for each Ace above the expected share, when the strategy side-counts Aces
    std::array<std::int16_t, 7> SeatReservedC7{};  // @490 [0..6]: reserved (copied with the player's other settings)
    std::array<std::int16_t, 7> SeatIndexRangeTo{};  // @504 [0..6]: highest index the player uses, 0 to 99 (99 = no limit)
    std::array<std::int16_t, 7> SeatReservedC9{};  // @518 [0..6]: reserved
    std::array<std::int16_t, 7> SeatReservedC10{};  // @532 [0..6]: reserved; a 0 is set to 1 when the program starts
    std::array<std::int16_t, 7> SeatTcRounding{};  // @546 [0..6]: rounding of the true count, the page's options in order: 0 "Round" (halves up), 1 "Truncate" (toward zero), 2 "Floor", 3 "Stat. Round" (halves to the even integer)
    std::array<std::int16_t, 7> SeatPlayNumber{};  // @560 [0..6]: number n of the player's playing strategy; its file is "USP<m>.dat" with m = PlayerFileNumber(n) (strategy slots 8 to 17 are stored as files 100 to 109)
    std::array<std::string, 7> SeatBetName2{};  // @574 [0..6]: a second betting-strategy name, shown by the betting-strategy editor and the results window; no part of the system writes it
    std::array<std::string, 7> SeatBetName{};  // @784 [0..6]: name of the player's betting strategy
    std::array<std::int16_t, 7> SeatBetNumber{};  // @994 [0..6]: number n of the player's betting strategy (file "sambet<n>.zb")
    std::string SetupName{};  // @1008: name of the configuration (set when it is created or given a new name)
    double RunDate{};  // @1058: date and time as a floating day count, printed in report headings; no part of the system writes it
    std::array<std::uint8_t, 4> Reserved1066{};  // @1066 [0..3]: reserved
    std::array<std::int16_t, 7> SeatHands{};  // @1070 [0..6]: most hands the player plays at once by the betting strategy; each hand above 1 occupies a further seat next to the player's first
    std::int16_t PlayerCount{};  // @1084: number of players, 1 to 7 (the players spinner of the set-up page); the engine's set-up reader replaces its in-memory copy by the number of seats the players occupy
    std::int16_t Reserved1086{};  // @1086: reserved
    std::array<std::int16_t, 7> SeatUseSpecifiedTables{};  // @1088 [0..6]: int16 flag: use the strategy's tables for the rules in SeatTablesDas to SeatTablesNoHoleCard even when they differ from the simulated rules
    float ExtendRoundsPlayed{};  // @1102: rounds already simulated, read by the extend command of the archive as the rounds already played; no part of the system writes it
    std::array<std::array<std::string, 18>, 7> SeatCodes{};  // @1106 [0..6, 0..17]: reserved
    std::array<char, 7> SeatReservedChars{};  // @1358 [0..6]: reserved
    std::array<char, 7> SeatHalfPointsChar{};  // @1365 [0..6]: "Y" when the player's playing strategy uses half points, else "N" (set when the strategy is attached); the engine's run set-up sets its in-memory copy again from the strategy it loads
    std::array<char, 7> SeatHalfTcChar{};  // @1372 [0..6]: "Y" when the player bets, Wongs and gathers statistics by half true counts, else "N"
    std::string Reserved1379{};  // @1379: reserved
    std::array<std::int16_t, 7> SeatDeckRounding{};  // @1400 [0..6]: how the decks remaining are rounded, the page's options in order: 0 "Round", 1 "Truncate", 2 "95th percentile"
    std::array<std::int16_t, 7> SeatReservedC30{};  // @1414 [0..6]: reserved (tested by the run launch)
    std::array<std::int16_t, 7> SeatReservedC31{};  // @1428 [0..6]: reserved
    std::int16_t Reserved1442{};  // @1442: reserved (the run launch writes it; nothing reads it)
    std::array<std::int16_t, 7> SeatIndexRangeFrom{};  // @1444 [0..6]: lowest index the player uses, -99 to 0 (-99 = no limit)
    std::array<char, 7> SeatIndexRangeSetChar{};  // @1458 [0..6]: "Y" once the index range was set in the strategy chooser; otherwise the chooser opens with -99 and 99
    std::array<std::int16_t, 7> SeatIndexSet{};  // @1465 [0..6]: indexes the player uses: 0 all, 1 the eighteen most valuable, 2 the sixteen most valuable, 4 none; plus 100 when the four surrender indexes are added
    std::array<std::int16_t, 7> SeatTcRoundingLocked{};  // @1479 [0..6]: when -1, the seat page does not store a new SeatTcRounding
    std::int16_t SeatSwitchHidden{};  // @1493: int16 flag of a hidden copy of the remove-seat-effect option; read by nothing else
    std::int16_t PlayersPlusRounds{};  // @1495: players plus rounds per shoe, used instead of RoundsPerShoe when PlayersPlusRoundsOn is set with the fixed-rounds penetration
    std::int16_t PlayersPlusRoundsOn{};  // @1497: int16 flag: shoe length as players plus rounds
    std::array<std::int16_t, 7> SeatTcBeforeBet{};  // @1499 [0..6]: int16 flag: the player computes the true count before betting
    std::array<std::int16_t, 7> SeatTcBeforeInsurance{};  // @1513 [0..6]: int16 flag: before the insurance decision
    std::array<std::int16_t, 7> SeatTcBeforeFirstDecision{};  // @1527 [0..6]: int16 flag: before the first playing decision
    std::array<std::int16_t, 7> SeatTcBeforeCloseDecision{};  // @1541 [0..6]: int16 flag: before every close decision
    std::array<std::int16_t, 7> SeatCardsSeenBasis{};  // @1555 [0..6]: cards used for the decks remaining: 0 the cards the player has seen, 1 the cards in the discard tray, 2 the cards dealt
    std::array<std::int16_t, 7> SeatDepthRange1{};  // @1569 [0..6]: first depth threshold of deck estimation, in cards: below it SeatDepthResolution1 applies
    std::array<std::int16_t, 7> SeatDepthRange2{};  // @1583 [0..6]: second depth threshold, in cards: from SeatDepthRange1 to it SeatDepthResolution2 applies, beyond it SeatDepthResolution3
    std::array<std::int16_t, 7> SeatDepthResolution1{};  // @1597 [0..6]: resolution of the first range: 0 "Full Deck", 1 "Half Deck", 2 "Quarter Deck", 3 "Exact Card"
    std::array<std::int16_t, 7> SeatDepthResolution2{};  // @1611 [0..6]: resolution of the second range, same codes
    std::array<std::int16_t, 7> SeatDepthResolution3{};  // @1625 [0..6]: resolution of the third range, same codes
    std::int16_t Reserved1639{};  // @1639: reserved
    std::int16_t InferenceDataOn{};  // @1641: int16 flag: gather the data for building counting-by-inference strategies
    std::string SetupTitle{};  // @1643: title of the configuration (the archive shows it for multi-sim steps)
    std::array<std::int16_t, 7> SeatSideCountNumber{};  // @1672 [0..6]: number of the player's side-count strategy (0 = none)
    std::array<std::int16_t, 7> SeatReservedC54{};  // @1686 [0..6]: reserved
    std::array<std::string, 7> SeatSideCountBetName{};  // @1700 [0..6]: name of the player's betting side-count set-up
    std::array<std::string, 7> SeatInferenceName{};  // @1910 [0..6]: name of the player's counting-by-inference strategy
    std::array<std::int16_t, 7> SeatInferenceNumber{};  // @2120 [0..6]: number n of the player's counting-by-inference strategy (file "USC<n>.dat"; 0 = none)
    std::array<std::int16_t, 7> SeatTenSideCount{};  // @2134 [0..6]: int16 flag: the player side-counts tens for insurance
    std::array<std::int16_t, 7> SeatPeekRight{};  // @2148 [0..6]: int16 flag: in a face-down game the player also counts the neighbour's cards on the right
    std::array<std::int16_t, 7> SeatPeekLeft{};  // @2162 [0..6]: int16 flag: the same on the left
    std::array<std::int16_t, 7> SeatReservedC61{};  // @2176 [0..6]: reserved
    std::array<std::array<std::int16_t, 11>, 7> LegacySeatBetCounts{};  // @2190 [0..6, 0..10]: element (slot, d) at 2190 + 2 × (slot + 7 × d): the betting count value of denominations d = 1 to 10 in older configurations
    std::array<std::int16_t, 7> SeatReservedC63{};  // @2344 [0..6]: reserved
    std::array<std::int16_t, 7> SeatSideCountIrc{};  // @2358 [0..6]: initial running count of the player's betting side count
    std::array<std::int16_t, 4> ShuffleStackSizes{};  // @2372 [0..3]: values of the scripted-shuffle executor: [0..2] riffle drop targets in percent for the end of a riffle, [3] a check value; the run launch copies them from ShuffleRunOptions of the settings record
    std::string Reserved2380{};  // @2380: reserved
    std::string Reserved2420{};  // @2420: reserved
    std::int16_t BetCountsConverted{};  // @2676: -1 once LegacySeatBetCounts was copied into SeatBetCardValues
    std::array<std::array<std::int16_t, 53>, 7> SeatBetCardValues{};  // @2678 [0..6, 1..52]: element (slot, card) at 2678 + 2 × (slot + 7 × (card - 1)): betting count value of card 1 to 52 in tenths; card = 13 × (suit row - 1) + d (d = 1 Ace to 13 King)
    std::array<std::int16_t, 7> SeatSuitsAndFaces{};  // @3406 [0..6]: int16 flag: the betting side count distinguishes suits and faces
    std::array<std::int16_t, 7> SeatNextCardOnly{};  // @3420 [0..6]: int16 flag: the betting side count looks at the next card only
    std::array<std::array<std::int16_t, 61>, 20> SideBetTable{};  // @3434 [0..19, 0..60]: element (rule, row) at 3434 + 2 × (rule + 20 × row): side-bet size of rule k in tenths of a unit for count row - 30 (rows 0 to 60 = counts -30 to +30)
    std::array<std::int16_t, 20> SideBetFrom{};  // @5874 [0..19]: rule k: lowest count of its custom table (-30 to 30)
    std::array<std::int16_t, 20> SideBetTo{};  // @5914 [0..19]: rule k: highest count of its custom table (-30 to 30)
    std::array<std::int16_t, 20> SideBetType{};  // @5954 [0..19]: rule k: 0 a fixed number of units, 1 the same as the main bet, 2 the custom table
    std::array<std::int16_t, 20> SideBetSplitIncreases{};  // @5994 [0..19]: rule k: int16 flag, a split increases the side bet
    std::array<std::int16_t, 20> SideBetDoubleIncreases{};  // @6034 [0..19]: rule k: int16 flag, a double increases the side bet
    std::array<std::int16_t, 20> SideBetMultiply{};  // @6074 [0..19]: rule k: int16 flag, the side bet is multiplied by the main bet
    std::array<std::int16_t, 20> SideBetInIba{};  // @6114 [0..19]: rule k: int16 flag, the side bet is included in the average-bet figures
    std::array<std::int16_t, 20> SideBetAfterDeal{};  // @6154 [0..19]: rule k: int16 flag, the side bet is placed after the deal
    std::array<std::array<std::int16_t, 11>, 20> SideBetUpcardTable{};  // @6194 [0..19, 0..10]: element (rule, card) at 6194 + 2 × (rule + 20 × card): side-bet factor for dealer up-card 1 to 10
    std::array<std::int16_t, 20> SideBetNoBetAfterBj{};  // @6634 [0..19]: rule k: int16 flag, no side bet after the deal when the dealer has Blackjack
    std::string SeatReservedTail{};                      // @6674: reserved to the end of the record
};

}  // namespace zb
