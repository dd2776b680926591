// The simulation set-up record, "<name>.zba": one fixed-length record of
// 17,564 bytes holding the house rules, the shoe and penetration, the run
// options, index generation, count tables, the Big Player table, custom
// bonus and side-bet rules, shuffle tracking, hole- and next-carding, the
// debug cards and the notes of one configuration. Its companion is the seat
// record "<name>.cfa" (seat_setup_record.h); the two are always loaded and
// saved together (setup_pair.h).
//
// Every field is a member named as the record's documentation names it and
// is decoded from / encoded into the kept byte image at its own offset
// (little-endian, packed). The image keeps every byte as read, so a read
// followed by a write gives the same bytes, reserved fields included.
//
// Arrays keep their documented index base: a per-seat array numbered 1..7 is
// sized 8 and element 0 is not stored. Multi-dimensional arrays are indexed
// in the documented order, A[i][j] for element (i, j); on disk the first
// index varies fastest. Text fields hold exactly their stored bytes (use
// zb::trimRight for the logical value); on writing, a shorter text is padded
// with blanks (NUL bytes for the sample file names) and a longer one is cut.
// Code characters hold a number as the byte value (six decks = byte 6);
// flag characters hold 1 for on and 0 for off; int16 flags -1 / 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/records/byte_io.h"
#include "common/records/field_codec.h"
#include "common/records/rounds_count.h"

namespace zb {

struct SimSetupRecord : record_detail::FieldRecord<SimSetupRecord> {
    static constexpr std::size_t kSize = 17564;
    static constexpr const char* kRecordName = "set-up record";

    // An all-zero record. fromBytes (exactly kSize bytes, std::invalid_argument
    // otherwise), toBytes (the kept image with every field written over it)
    // and layout() (every field in file order, the whole record without gaps)
    // come from FieldRecord.
    SimSetupRecord() { decodeImage(); }

    // The record's fields in file order (field_codec.h).
    void visit(record_detail::FieldCodec& codec);

    std::array<std::string, 9> SamplePlayFiles{};  // @0 [1..8]: "samply0<n>.ply" for seat n, padded with NUL bytes; set by the run launch for the seats in play; read by nothing
    std::array<std::string, 9> SamplePlayFiles2{};  // @512 [1..8]: second copy of SamplePlayFiles, same values
    std::array<char, 8> SeatReservedA{};  // @1024 [1..7]: reserved
    char Reserved1031{};  // @1031: reserved
    std::array<char, 8> SeatEntryChars{};  // @1032 [1..7]: reserved (the run launch copies SeatEntryDefault here; nothing reads it)
    char Reserved1039{};  // @1039: reserved
    std::array<std::string, 8> SeatReservedText{};  // @1040 [1..7]: reserved
    std::array<char, 8> SeatReservedB{};  // @1110 [1..7]: reserved
    std::uint8_t PlayersChar{};  // @1117: number of players at the table, 1 to 7 (the players spinner of the set-up page)
    std::string Reserved1118{};  // @1118: reserved
    std::uint8_t DecksChar{};  // @1147: number of decks, 1 to 8
    std::int16_t ShufflePointCards{};  // @1148: cards left in the shoe at which the dealer shuffles (the cut card), in the penetration modes that use a cut card (PenetrationMode 0, 2, 3 and 4); set by multi-sim kind 2
    char Reserved1150{};  // @1150: reserved
    std::uint8_t FaceDownChar{};  // @1151: cards are dealt face down: the other players' first two cards are not seen and do not enter the count
    std::uint8_t LegacyDoubleCode{};  // @1152: doubling rule of older configurations; written as 0
    char Reserved1153{};  // @1153: reserved (two one-character fields)
    char Reserved1154{};  // @1154: reserved (two one-character fields)
    std::uint8_t DasChar{};  // @1155: doubling after splitting is allowed
    char Reserved1156{};  // @1156: reserved (two one-character fields)
    char Reserved1157{};  // @1157: reserved (two one-character fields)
    std::uint8_t ExactPairsChar{};  // @1158: only exact pairs may be split (ten-value cards of different denominations are no pair)
    std::uint8_t NoSplitAcesChar{};  // @1159: a pair of Aces may not be split
    std::uint8_t InsuranceChar{};  // @1160: insurance is offered against a dealer Ace
    std::uint8_t SurrenderChar{};  // @1161: 0 no surrender; 1 late surrender ("Late Surrender"); 3 early surrender against a ten, also when the dealer has Blackjack ("Early Surrender vs. 10"); the set-up page writes only these, and the engine treats any other value as no surrender (surrender against an Ace: EarlySurrenderAce)
    std::uint8_t H17Char{};  // @1162: the dealer hits soft 17
    std::uint8_t NoHoleCardChar{};  // @1163: the dealer takes the second card only after the players have played (no hole card, no peek)
    std::uint8_t PeekChar{};  // @1164: 0 the dealer does not peek; 1 peeks for Blackjack under an Ace and under a ten; 2 peeks under an Ace only
    char Reserved1165{};  // @1165: reserved
    std::uint8_t LegacyCode1166{};  // @1166: written as 0 by the editor; read by nothing
    std::uint8_t TenAcePushChar{};  // @1167: a dealer ten up with an Ace in the hole pushes against any player 21
    std::uint8_t LegacyBlackjackPay{};  // @1168: Blackjack payoff of older configurations; written as 0
    std::uint8_t BlackjackBonusCode{};  // @1169: Ace-Jack Blackjack bonus: 0 none, 7 AJ Blackjack, 4 AJ Spades, 6 AJ Black (the first three bonus options; when several are on the last of 4, 7, 6 in this order wins)
    std::uint8_t LegacyCardBonusCode{};  // @1170: five- and six-card bonuses of older configurations; left unchanged by the editor
    std::uint8_t LegacySevensCode{};  // @1171: sevens bonuses of older configurations; left unchanged by the editor
    char Reserved1172{};  // @1172: reserved
    std::string Reserved1173{};  // @1173: reserved
    std::array<std::string, 3> ReservedNames{};  // @1176 [0..2]: reserved
    std::uint8_t CurrentFormatChar{};  // @1263: set to 1 by every save of the set-up page; read by nothing
    std::uint8_t ResplitAcesChar{};  // @1264: Aces may be split more than once
    std::string SetupText69{};  // @1265: reserved
    std::array<std::int16_t, 8> SeatUnitSize{};  // @1334 [1..7]: unit size in dollars of the seat's player, 1 to 10,000
    std::int16_t RoundsPerHour{};  // @1348: rounds played per hour; used only for hourly statistics
    std::int16_t MaxBetUnits{};  // @1350: maximum bet, set by multi-sim kind 5; the set-up page writes 50
    std::int16_t MinBetUnits{};  // @1352: minimum bet, set by multi-sim kind 4
    std::int16_t BetSpread{};  // @1354: bet spread, set by multi-sim kind 6
    std::int16_t BurnCards{};  // @1356: cards discarded after each shuffle
    std::int32_t SegmentRounds{};  // @1358: reserved (written by the run launch, read by nothing)
    std::int32_t SegmentRoundsCopy{};  // @1362: reserved (copy of SegmentRounds)
    char Reserved1366{};  // @1366: reserved
    std::uint8_t BurnSeenChar{};  // @1367: the burned cards are seen and counted
    std::uint8_t LastCardChar{};  // @1368: the last card of the shoe may be dealt; when off, reaching the last card forces a shuffle
    char Reserved1369{};  // @1369: reserved
    std::uint8_t LaunchMarkChar{};  // @1370: set to 1 by every run launch; read by nothing
    std::array<std::int16_t, 8> SeatBetErrors{};  // @1371 [1..7]: betting errors per hour of the seat's player (multi-sim kind 8 sets all seats); 0 = none
    std::array<std::int16_t, 8> SeatPlayErrors{};  // @1385 [1..7]: playing errors per hour of the seat's player (multi-sim kind 7 sets all seats); 0 = none
    std::int16_t SpreadMinCopy{};  // @1399: copy of MinBetUnits made by the run launch; shown by the set-up page
    std::int16_t RoundsPerShoe{};  // @1401: rounds dealt between shuffles in the penetration modes that count rounds (PenetrationMode 1, 3 and 4); set by multi-sim kind 3
    std::string Reserved1403{};  // @1403: reserved
    std::array<std::string, 4> ReservedTexts1407{};  // @1407 [0..3]: reserved
    std::string Reserved1479{};  // @1479: reserved
    std::string Reserved1481{};  // @1481: reserved
    std::string Reserved1509{};  // @1509: reserved
    std::string Reserved1514{};  // @1514: reserved
    std::array<std::string, 9> SampleBetFiles{};  // @1712 [1..8]: "sambet0<n>.bet" for seat n, padded with NUL bytes; set by the run launch; read by nothing
    std::array<std::string, 9> SampleBetFiles2{};  // @2224 [1..8]: second copy of SampleBetFiles
    std::string Reserved2736{};  // @2736: reserved
    std::int16_t ShowRoundsSpin{};  // @2848: value the set-up page shows in its players-plus-rounds spinner on loading
    std::int64_t TotalRounds{};  // @2850: rounds to simulate, a currency field: the count of rounds times 10,000 (the set-up page shows it in millions; units in rounds_count.h)
    std::int16_t Reserved2858{};  // @2858: reserved
    std::array<char, 8> SeatEntryDefault{};  // @2860 [1..7]: reserved
    std::uint8_t ResumeChar{};  // @2867: reserved flag: the run launch and the engine's set-up reader test it for 1; no part of the system sets it
    std::array<std::uint8_t, 5> MultiSimKinds{};  // @2868 [0..4]: what a multi-sim step varies; 0 = no step
    std::array<std::int16_t, 5> MultiSimStart{};  // @2873 [0..4]: first value of the step's variable
    std::array<std::int16_t, 5> MultiSimEnd{};  // @2883 [0..4]: last value of the step's variable
    std::array<std::int16_t, 5> MultiSimStep{};  // @2893 [0..4]: increment of the step's variable
    std::array<std::int16_t, 80> DebugCardValues{};  // @2903 [0..79]: the debug card list as numbers (at most 80), parsed from DebugCardText
    std::array<std::int16_t, 8> QmRuleSets{};  // @3063 [0..7]: Quillam batch: the eight rule-set check boxes of the batch window
    std::array<std::int16_t, 40> QmOptions{};  // @3079 [0..39]: Quillam batch: [0..4] deck counts 1, 2, 4, 6, 8 selected; [5] choose the lowest count automatically; [6] also run one player; [7] run 3, 5 and 7 decks instead of 2, 4 and 6; [8..39] reserved
    std::array<std::int16_t, 7> QmPlayers{};  // @3159 [0..6]: Quillam batch: [0] lowest count tracked, as set in the batch window; [1..5] players at the table for the deck counts 1, 2, 4, 6, 8; [6] reserved
    std::string QmTitle{};  // @3173: Quillam batch name
    std::string QmRoundsText{};  // @3233: Quillam batch rounds text (millions) as typed
    std::array<std::int16_t, 112> ReservedTable112{};  // @3239 [0..111]: reserved
    std::int16_t EngineValue6328{};  // @3463: reserved; the engine's set-up reader sets its in-memory copy to 0; nothing reads it
    std::int16_t Reserved3465{};  // @3465: reserved
    char Reserved3467{};  // @3467: reserved
    std::array<std::int16_t, 31> Reserved3468{};  // @3468 [0..30]: reserved
    std::int16_t MaxSplitHands{};  // @3530: hands a player may split a pair into: 2 = one split
    std::int16_t HardDoubleKind{};  // @3532: hard totals that may be doubled
    std::int16_t SoftDoubleKind{};  // @3534: soft totals that may be doubled
    std::int16_t DoubleMaxCards{};  // @3536: most cards a hand may hold to be doubled: 2 = first two cards only
    std::array<std::int16_t, 41> BonusFlags{};  // @3538 [0..40]: payoff-page options, int16 flags: [0..13] bonus 1 to 14 on; [14] bonuses are paid only on winning hands; [15] the Blackjack payoff of BonusPayoffs [15] is used; [16] the player wins when player and dealer both have Blackjack; [17] the player loses then; [18..22] the dealer wins ties of 17 to 21; [23] "Use modified shoe": ShoeContents may differ from the standard composition; [24..40] reserved
    std::array<std::int16_t, 10> ShoeContents{};  // @3620 [0..9]: cards of each denomination in the shoe: [0] Aces, [1..8] twos to nines, [9] ten-value cards; each 0 to 32,000; the engine builds the shoe from it. While BonusFlags[23] is off, the set-up page keeps it at the standard composition of DecksChar decks: 4 of each of Ace to 9 and 16 ten-value cards per deck
    std::array<std::int16_t, 26> BonusPayoffs{};  // @3640 [0..25]: [0..13] amount of bonus 1 to 14 in tenths of the bet (15 pays one and a half times the bet, on top of the usual payoff); [15] Blackjack payoff in tenths of the bet (15 = 3 to 2); others reserved; each at most 32,000
    std::uint8_t SoftDoubleHardChar{};  // @3692: a doubled soft hand counts as a hard hand
    std::uint8_t DrawSplitAcesChar{};  // @3693: split Aces may draw more than one card
    std::int16_t MassiveData{};  // @3694: int16 flag: gather all 53 statistics tables instead of the standard set; handed to the engine as its Mass setting
    std::int16_t Reserved3696{};  // @3696: reserved
    std::array<std::int16_t, 8> FloatDeckRanges{};  // @3698 [0..7]: deck ranges of the floating-advantage tables (set in the floating-advantage window)
    std::uint8_t BurnEachRoundChar{};  // @3714: one card is burned into the discard tray after each round
    std::int16_t SkipPlayers{};  // @3715: players that do not play every round (0 = all play every round); at most the number of players
    std::int16_t SimulatorType{};  // @3717: 0 Standard, 1 Multi-Tracking, 2 ZbQm, 3 ZbIndex, 4 Rodo Zozired
    std::int16_t YourSeat{};  // @3719: seat of the tracked player; at most the number of players
    std::int16_t OtherPlayersKind{};  // @3721: strategy of the other players when seats are not tracked: 0 "Average Players", 1 "Mimic Dealer", 2 "Never Bust"
    std::int16_t QmLowestCountCode{};  // @3723: Quillam batch: the lowest count tracked plus 41; the batch window sets it when it starts each run of the batch
    std::array<std::array<std::array<std::uint8_t, 10>, 10>, 7> IndexMask{};  // @3725 [0..6, 0..9, 0..9]: which indexes to generate: element (table, row, dealer card) at 3725 + table + 7 × row + 70 × card; non-zero = generate. Table 1 hard doubling, 2 soft doubling, 3 splitting, 4 soft hit/stand, 5 surrender, 6 hard hit/stand (0 reserved); row = player-hand row of that table; card 0 to 9 = dealer up-card 2, 3, …, 9, ten, Ace
    std::array<std::int16_t, 7> IndexTableTypes{};  // @4425 [0..6]: int16 flags [1..6]: generate the index table of that kind (kinds as in IndexMask); [0] reserved
    std::int16_t IndexSpeed{};  // @4439: speed and accuracy of index generation: 0 quick, 1 standard, 2 greater accuracy, 5 the most accurate setting
    std::array<std::int16_t, 4> IndexSets{};  // @4441 [0..3]: int16 flags: [0] separate indexes for dealer standing and hitting soft 17; [1] separate single-deck and shoe indexes; [2] add indexes for doubling after splits; [3] add indexes for no hole card
    std::int16_t IndexStartCard{};  // @4449: first card of the section of the shoe for which indexes are generated
    float IndexRiskAversion{};  // @4451: risk-aversion ratio for risk-averse indexes; at least 1.0 (1.0 = playing and betting at the same risk, 2.0 = betting at half Kelly); 0 loads as 1.0
    std::string IndexNewStrategyName{};  // @4455: name of the playing strategy that index generation creates
    std::int16_t Reserved4495{};  // @4495: reserved
    std::int16_t IndexRaOn{};  // @4497: int16 flag: generate risk-averse indexes
    std::int16_t IndexFullReport{};  // @4499: int16 flag: write the full report (slower)
    std::int16_t IndexCreateStrategy{};  // @4501: int16 flag: create a playing-strategy file from the generated indexes
    std::int16_t IndexAddInsurance{};  // @4503: int16 flag: add the insurance index for the decks of the set-up
    std::int16_t IndexCompDependent{};  // @4505: int16 flag: generate the composition-dependent indexes of the list
    std::int16_t IndexAllInsurance{};  // @4507: int16 flag: add insurance indexes for 1, 2, 4, 6 and 8 decks
    std::int16_t IndexSkipRaPreSim{};  // @4509: int16 flag: skip the risk-averse pre-simulation and reuse IndexRaAdvantage and IndexRaVariance
    std::array<float, 81> IndexRaAdvantage{};  // @4511 [0..80]: by true count, entry k for the count k - 40 (-40 at index 0 up to +40 at index 80): advantage measured by the risk-averse pre-simulation; written by the index-generation start
    std::array<float, 81> IndexRaVariance{};  // @4835 [0..80]: by true count as above: the variance measure of the same pre-simulation (1.0 where the count did not occur)
    std::int16_t IndexMultiPass{};  // @5159: int16 flag: multi-pass risk-averse generation
    std::array<std::int16_t, 18> CdDealerCard{};  // @5161 [0..17]: composition-dependent index n (0..17): dealer up-card, 1 = Ace, 2 to 10
    std::array<std::array<std::int16_t, 6>, 18> CdPlayerCards{};  // @5197 [0..17, 0..5]: element (n, k) at 5197 + 2 × (n + 18 × k): player card k of index n, 1 = Ace, 2 to 10 (ten-value cards are 10); k 0 to 4 used, 0 = no card; k 5 reserved
    std::array<std::int16_t, 18> CdValue{};  // @5413 [0..17]: composition-dependent index n: the number in the list's third column
    std::int16_t CdCount{};  // @5449: number of composition-dependent indexes in the list, 1 to 18 (0 is read as 1)
    std::int16_t IndexAutoSim{};  // @5451: int16 flag: run a simulation with the generated indexes afterwards
    std::int16_t IndexMaxBetCount{};  // @5453: true count (running count for running-count strategies) at which the largest bet is made; 0 loads as 6
    std::int16_t HandLogOn{};  // @5455: int16 flag: keep a log of hands played (length in HandLogLength)
    std::array<std::array<std::int16_t, 9>, 16> LegacyRulePlayerHand{};  // @5457 [0..15, 0..8]: 16-rule predecessor of CustomRulePlayerHand
    std::array<std::array<std::int16_t, 5>, 16> LegacyRuleFlags{};  // @5745 [0..15, 0..4]: 16-rule predecessor of CustomRuleFlags
    std::array<std::array<std::int32_t, 5>, 16> LegacyRulePayoffs{};  // @5905 [0..15, 0..4]: 16-rule predecessor of CustomRulePayoffs
    std::int16_t BonusPayoffsScaled{};  // @6225: -1 once the bonus amounts of BonusPayoffs were converted (multiplied by 5)
    std::int32_t ShuffleScriptNumber{};  // @6227: number n of the scripted shuffle "USH<n>.dat" used by the Rodo Zozired simulator; copied from the settings when the seat page is saved
    std::int16_t ShuffleDefaultMatch{};  // @6231: int16 flag of the Shuffle Defaults window (its match option): -1 balances the riffle packets by the pile sizes
    std::int16_t ShuffleDefaultPick1Off{};  // @6233: -1 when the first pick option of the Shuffle Defaults window is off, 0 when on (stored inverted). Order in which the round loop picks up the players' cards into the discard tray for the real shuffle: non-zero = seat 0 to the last seat, each seat's hands 0 to 3; 0 = the last seat to seat 0, hands 3 to 0; the cards of each hand last to first
    std::int16_t ShuffleDefaultPick2{};  // @6235: int16 flag: the second pick option of the Shuffle Defaults window. Order of the dealer's cards in the discard tray: -1 = hole card, up card, then the hits in the order drawn; otherwise the hits last to first, then the up card, then the hole card
    std::int16_t ShufflePrecision{};  // @6237: how exactly the scripted shuffle is followed: 0 as defined, 1 sloppy, 2 exact
    std::int16_t CutKind{};  // @6239: 0 random cut, 1 no cut, 2 cut at the percentage CutPercent, 3 cut to the first Ace, 4 cut by the shuffle-tracking set-up
    std::int16_t CutPercent{};  // @6241: cut depth in percent for CutKind 2
    std::int32_t ShufflesPerDecks{};  // @6243: shuffles before a new set of cards is put in play; 0 loads as 50
    std::int32_t SessionBankrollSetting{};  // @6247: session bankroll in units; 0 loads as 500
    std::int32_t SessionTargetSetting{};  // @6251: session win target in units; 0 loads as 600
    std::int32_t SessionMaxLength{};  // @6255: maximum session length in rounds, at most 2,000,000,000; 0 loads as 400
    std::array<std::int16_t, 10> DealerErrorOn{};  // @6259 [0..9]: int16 flags of the dealer errors [0..6], with the captions of their check boxes: [0] "Pay Pushes" (a push is paid as a win), [1] "Push Losing Hands" (a loss becomes a push), [2] "Pay Early Bets" (a busted hand against a busted dealer becomes a push), [3] "Bust on Long Hand 21" (a dealer 21 of four or more drawn cards is called a bust), [4] "Lose Pushes" (a push becomes a loss), [5] "Push Winning Hands" (a win becomes a push), [6] "No Bust on Dealer 22" (a dealer 22 of four or more drawn cards is called 21); [7..9] reserved
    std::array<std::int16_t, 10> DealerErrorRate{};  // @6279 [0..9]: rate of dealer error [0..6] per 1,000 situations; each of [0..6] that is 0 loads as 1; [7..9] reserved
    std::array<std::array<float, 24>, 7> CustomTcDepth{};  // @6299 [0..6, 0..23]: custom true-count table of seat s, row r at 6299 + 4 × (s + 7 × r): decks remaining of the row (defaults 6, 5, 4, 3, 2.5, 2, 1.5, 1, 0.5, 0.25)
    std::array<std::array<float, 24>, 7> CustomTcDivisor{};  // @6971 [0..6, 0..23]: same layout: the divisor used in that row (defaults 12, 10, 8, 6, 5, 4, 3, 2, 1, 0.5)
    std::array<std::int16_t, 7> CustomTcEstimate{};  // @7643 [0..6]: deck-estimation option of the seat's custom table (default 1)
    std::array<std::int16_t, 7> CustomTcRows{};  // @7657 [0..6]: rows in use in the seat's custom table (0 = not yet defined; set to 10 with the defaults)
    std::array<std::int16_t, 7> SeatReservedTc{};  // @7671 [0..6]: read by the run driver; no window writes it
    std::array<std::int16_t, 7> SeatCustomTcOn{};  // @7685 [0..6]: int16 flag: the seat converts with its custom true-count table
    std::int16_t BonusFirstTwoCards{};  // @7699: int16 flag: custom bonuses are judged on the first two cards before splitting
    std::array<std::int16_t, 16> LegacyRuleColumn{};  // @7701 [0..15]: 16-rule predecessor of CustomRuleFlag52
    std::int16_t Reserved7733{};  // @7733: reserved
    std::int16_t RemoveSeatEffect{};  // @7735: int16 flag: remove the seat effect (the run driver sets the engine up again before every chunk of rounds)
    std::int16_t Reserved7737{};  // @7737: reserved
    std::int16_t NoHoleCardLoss{};  // @7739: what a player loses to a dealer Blackjack found after play without a hole card: 0 all split and double bets; 1 the initial bet, and split hands only when busted (double bets not lost); 2 only the initial bet; 3 all busted bets plus one other bet
    std::int16_t DoubleDownRescue{};  // @7741: int16 flag: half the total bet may be surrendered after doubling
    std::int16_t MultiCardSurrender{};  // @7743: int16 flag: surrender is allowed after any number of hits
    std::array<std::int16_t, 7> SeatCountByRound{};  // @7745 [0..6]: int16 flag: the seat counts by round
    std::int16_t Reserved7759{};  // @7759: reserved
    std::array<float, 24> BpTableValues{};  // @7761 [0..23]: Big Player table (set in the Big Player window), column "Set Decks" of rows 0 to 23: decks remaining at which the row begins, the first row the most
    std::array<std::int16_t, 24> BpTableCounts{};  // @7857 [0..23]: Big Player table, column "Count 1": true count at which the counter calls the Big Player in while the shoe is in the row's deck range
    std::array<std::int16_t, 24> BpTableCodes{};  // @7905 [0..23]: Big Player table, column "Count 2": true count below which a call is cancelled when the Big Player arrives, in the row's deck range
    std::int16_t BpRows{};  // @7953: rows in use in the Big Player table, at most 24
    std::int16_t TeamPlayOn{};  // @7955: int16 flag: team play with a Big Player
    std::int16_t BpCallTime{};  // @7957: when the Big Player can be called in: 0 after all hands are played, 1 after any hand is played, 2 after the first two cards are dealt
    std::array<std::int16_t, 8> BpEntryRounds{};  // @7959 [0..7]: [0..4]: percent of entries that take 1, 2, 3, 4 and 5 rounds to get into the game (together 100); [5..7] reserved
    std::array<std::int16_t, 10> SessionOptions{};  // @7975 [0..9]: int16 flags [0..7]: no session target; no maximum session length; count skipped rounds; shuffle after bankruptcy; shuffle at maximum session length; shuffle after the target is hit; disallow a big bet with a low bankroll; extend the session if the count is at least SessionExtendCount; [8..9] reserved
    std::int16_t EarlySurrenderAce{};  // @7995: int16 flag: surrender against an Ace even when the dealer has Blackjack
    std::int16_t Reserved7997{};  // @7997: reserved; set to 0 when an index-generation run starts
    std::array<std::int16_t, 18> CdDecision{};  // @7999 [0..17]: composition-dependent index n: decision kind, the list's decision column position minus 2
    std::array<std::int32_t, 4> HeatPeriods{};  // @8035 [0..3]: [0] heat level 1 comes every x hands, [1] lasts y hands; [2], [3] the same for level 2; when [0] is 0, [0..3] load as 100, 5, 300, 25
    std::array<std::int16_t, 2> HeatOn{};  // @8051 [0..1]: int16 flags: heat level 1, heat level 2 enabled
    std::array<std::int32_t, 4> HeatStrategyNumbers{};  // @8055 [0..3]: strategies used under heat: [0] level 1 playing strategy, [1] level 1 betting strategy, [2] level 2 playing, [3] level 2 betting
    std::array<std::string, 4> HeatStrategyNames{};  // @8071 [0..3]: names of those four strategies as shown
    std::int16_t SaveScratch{};  // @8271: set to 0 by every save of the set-up page; read by nothing
    std::array<std::array<std::array<std::array<float, 2>, 2>, 2>, 11> StCountTable{};  // @8273 [0..10, 0..1, 0..1, 0..1]: element (row, z, column, s) at 8273 + 4 × (row + 11 × z + 22 × column + 44 × s): the two value columns of the slug's count grid, rows 0 to 10, stored as the negative of the value shown
    std::array<std::array<std::int16_t, 2>, 3> StSkip{};  // @8625 [0..2, 0..1]: element (z, s) at 8625 + 2 × (z + 3 × s): rounds skipped for slug z (z 0..1; 2 reserved)
    std::array<std::array<std::int16_t, 2>, 3> StZoneB{};  // @8637 [0..2, 0..1]: element (zone, s): column 2 of the tracking-zones grid for zones 1 and 2 (index 0..1; 2 reserved)
    std::string Reserved8649{};  // @8649: reserved
    std::int16_t StFileValueA{};  // @8759: kept with the shuffle-tracking table file only
    std::int16_t StNeutral{};  // @8761: neutral count of the tracking set-up
    std::int16_t StSeatOffset{};  // @8763: (tracker's seat - 1) × 10
    std::array<std::int16_t, 3> Reserved8765{};  // @8765 [0..2]: reserved
    std::array<std::int16_t, 3> Reserved8771{};  // @8771 [0..2]: reserved
    std::array<std::int16_t, 4> StStrategyNumbers{};  // @8777 [0..3]: [0], [1] playing strategy for the poor and the rich slug; [2], [3] betting strategy for the poor and the rich slug
    std::array<std::string, 4> StStrategyNames{};  // @8785 [0..3]: the names of those four strategies as shown
    std::array<std::int16_t, 2> Reserved8881{};  // @8881 [0..1]: reserved
    std::array<std::string, 2> Reserved8885{};  // @8885 [0..1]: reserved
    std::int16_t HcSeenPercent{};  // @8969: percentage of rounds in which the dealer's hole card is seen
    std::int16_t HoleCardingOn{};  // @8971: int16 flag: hole-carding enabled
    std::array<std::array<std::array<std::uint8_t, 23>, 10>, 7> IndexMaskHc{};  // @8973 [0..6, 0..9, 0..22]: index mask for hole-card play: element (table, row, dealer hand) at 8973 + table + 7 × row + 70 × hand; non-zero = generate; tables as in IndexMask, row = player-hand row of that table, hand 0 to 22 = the dealer's known two-card hand: totals 4 to 20, then A-A, A-2, A-3, A-4, A-5, A-6
    std::int16_t HcWinInsurancePercent{};  // @10583: percentage of insurance bets won by hole-card knowledge
    std::int16_t HcPeekKind{};  // @10585: hole-card peek option 0, 1 or 2 (the three choices of the hole-carding page)
    std::array<std::int16_t, 3> Reserved10587{};  // @10587 [0..2]: reserved
    std::int16_t StFileValueB{};  // @10593: kept with the shuffle-tracking table file only
    std::array<std::int16_t, 3> StPercent{};  // @10595 [0..2]: the three percentage settings of the tracking window
    std::int16_t SideBetsMerged{};  // @10601: int16 flag: every side-bet rule uses the side-bet tables of the first side bet
    std::array<std::array<std::int16_t, 4>, 16> LegacyRuleDealerHand{};  // @10603 [0..15, 0..3]: 16-rule predecessor of CustomRuleDealerHand
    std::array<std::array<std::int16_t, 14>, 16> LegacyRuleExactCards{};  // @10731 [0..15, 0..13]: 16-rule predecessor of CustomRuleExactCards (columns 0 to 13)
    std::array<std::int16_t, 16> LegacyRuleAutoWin{};  // @11179 [0..15]: 16-rule predecessor of CustomRuleAutoWin
    std::int16_t DepthByQuarterDecks{};  // @11211: int16 flag: shoe-depth tables by quarter decks instead of by hands dealt
    std::int16_t DataLimitKind{};  // @11213: data gathered only within limits of: 0 none, 1 true count, 2 running count, 3 depth in hands, 4 units bet, 5 depth in cards, 6 dealer up-card, 7 player's first card
    std::array<std::int16_t, 10> DataLimits{};  // @11215 [0..9]: from/to pairs: [0], [1] true count; [2], [3] running count; [4], [5] depth in hands; [6], [7] units bet; [8], [9] depth in cards. When [4] is 0, [0..7] load as -40, 40, -70, 70, 1, 79, 0, 50; when [8] is 0, [6..9] load as 0, 50, 1, 52 and DataLimitUpcard and DataLimitFirstCard as 1
    std::int16_t StMode{};  // @11235: list position of the tracking window's mode list; with the Rodo Zozired simulator 1 to 4 choose the rounds whose depth statistics are gathered separately: 1 inside a level-1 segment, 2 inside a level-2 segment, 3 inside any tracked segment, 4 outside every segment
    std::string SavedByVersion{};  // @11237: version of the program that last saved the set-up page: major, minor and revision numbers joined by "."
    std::array<std::int16_t, 12> SimpleCountOptions{};  // @11247 [0..11]: int16 flags of the simple-count techniques [0..6]: reset the count after the bet; stop counting at a card; subtract the number of players; subtract the number of splits; subtract a value; add a value at a card; add a second value at a card; [7..11] reserved
    std::array<std::int16_t, 12> SimpleCountValues{};  // @11271 [0..11]: [0..5]: the six numbers that go with those options (the page's six spin boxes in order); [6..11] reserved
    std::int16_t SimpleCountWhen{};  // @11295: 0 the simple count is applied after the bet, 1 at the end of the round
    std::int16_t PenetrationVariation{};  // @11297: for a variable cut card, the cut varies by plus or minus this value
    std::int16_t PenetrationMode{};  // @11299: 0 fixed cut card, 1 fixed rounds, 2 variable cut card, 3 cut card and rounds, 4 cut card or rounds
    std::int16_t PartialHoleCarding{};  // @11301: int16 flag: partial hole-carding
    std::array<std::int16_t, 14> Reserved11303{};  // @11303 [0..13]: reserved
    std::int16_t DiscardSplit{};  // @11331: int16 flag: after a split the player may throw away one of the hands
    std::int16_t DiscardDouble{};  // @11333: int16 flag: the player may throw away the double-down card
    std::int16_t InsureBlackjackOnly{};  // @11335: int16 flag: insurance only on a player Blackjack (even money)
    std::array<std::array<std::uint8_t, 3>, 20> CustomRuleMix{};  // @11337 [0..19, 0..2]: rule k: [k, 0] player cards for mix-and-match (0 none, 1 first, 2 second, 3 first two, 4 first three); [k, 1] dealer cards (0 none, 1 up-card, 2 hole card, 3 first two, 4 first three); [k, 2] hand kind
    std::array<std::array<std::int16_t, 9>, 20> CustomRulePlayerHand{};  // @11397 [0..19, 0..8]: rule k: [k, 0] number of cards, [k, 1] hand total, [k, 2] suits; [k, 3..8] reserved
    std::array<std::array<std::int16_t, 5>, 20> CustomRuleFlags{};  // @11757 [0..19, 0..4]: rule k: [k, 0] rule enabled; [k, 1] split-hand condition; [k, 2] the hand must win; [k, 3] doubled hands count; [k, 4] Ace counts 1
    std::array<std::array<std::int32_t, 5>, 20> CustomRulePayoffs{};  // @11957 [0..19, 0..4]: rule k: [k, 0] variable payoff, times the bet, in tenths; [k, 1] fixed payoff in tenths of a unit; [k, 2] side bet only when the count is at least this (-99 to 99); [k, 3] fixed side-bet size in tenths of a unit (0.1 to 100 units); [k, 4] envy bonus in tenths
    std::array<std::int16_t, 20> CustomRuleFlag52{};  // @12357 [0..19]: rule k: a flag kept with the rule files; no part of the engine reads it
    std::array<std::array<std::int16_t, 4>, 20> CustomRuleDealerHand{};  // @12397 [0..19, 0..3]: rule k: [k, 0] dealer's number of cards, [k, 1] dealer total, [k, 2] suits (codes as for the player hand); [k, 3] reserved
    std::array<std::array<std::int16_t, 15>, 20> CustomRuleExactCards{};  // @12557 [0..19, 0..14]: rule k: [k, 0..5] player's exact cards, [k, 6..11] dealer's exact cards, [k, 12] up-card, [k, 13] hole card, [k, 14] dealer's last card
    std::array<std::int16_t, 20> CustomRuleAutoWin{};  // @13157 [0..19]: rule k: int16 flag, the hand wins automatically
    std::int16_t CustomRulesConverted{};  // @13197: -1 once the legacy 16-rule tables were converted
    std::array<std::string, 20> CustomRuleNames{};  // @13199 [0..19]: name of rule k
    std::int16_t CustomRulesAdditive{};  // @13799: int16 flag: a hand may be paid by several rules; off = a hand paid by one rule is not paid again by a later rule in the same round
    std::int16_t CustomRuleBonusCount{};  // @13801: number of bonus rules plus 1: rules 0 to this value - 2 are bonuses, the rest side bets
    std::array<std::uint8_t, 20> CustomRuleStreak{};  // @13803 [0..19]: rule k: number of further consecutive winning rounds required (0 = a plain rule; used together with [k, 2] of CustomRuleFlags)
    std::int16_t InsuranceCountTables{};  // @13823: int16 flag: tables by true count use the count at the insurance decision
    std::string SimNotes{};  // @13825: the user's notes of the configuration, shown in the archive
    std::int16_t Redouble{};  // @13905: int16 flag: a doubled hand may be doubled again, up to four doubles
    std::array<std::array<std::array<std::int16_t, 2>, 2>, 6> StZoneTableA{};  // @13907 [0..5, 0..1, 0..1]: element (row, z, s) at 13907 + 2 × (row + 6 × z + 12 × s): column 1 of the slug's zone grid, rows 0 to 3 as typed, row 4 times 100; row 5 reserved
    std::array<std::array<std::array<std::int16_t, 2>, 2>, 6> StZoneTableB{};  // @13955 [0..5, 0..1, 0..1]: the same for column 2
    std::array<std::array<std::int16_t, 2>, 3> StZoneA{};  // @14003 [0..2, 0..1]: element (zone, s): column 1 of the tracking-zones grid for zones 1 and 2
    std::array<std::array<std::int16_t, 2>, 3> StZoneC{};  // @14015 [0..2, 0..1]: element (zone, s): column 3 of the tracking-zones grid
    std::array<std::array<std::array<std::int16_t, 2>, 2>, 21> StBetTable{};  // @14027 [0..20, 0..1, 0..1]: element (row, z, s) at 14027 + 2 × (row + 21 × z + 42 × s): bet of row = units + (hands - 1) × 1000 from the slug's bet grid
    std::array<std::array<std::int16_t, 2>, 3> StCountStart{};  // @14195 [0..2, 0..1]: element (z, s): the slug's running-count setting
    std::array<std::array<std::int16_t, 2>, 3> StEnable{};  // @14207 [0..2, 0..1]: element (0, s): poor-slug mode, element (1, s): rich-slug mode, each 0 disabled, 1 counting, 2 fixed bets; element (2, s) reserved
    std::int16_t ResplitFirstHandOnly{};  // @14219: int16 flag: -1 = of a seat's split hands only the first may be split again; no window sets it, so it keeps the value the file holds
    std::int16_t RedoubleMaxUnits{};  // @14221: most units that may be bet on a redouble; 0 loads as 200
    std::int16_t DebugCardCount{};  // @14223: number of debug cards in DebugCardValues, at most 80
    std::int16_t DebugOn{};  // @14225: int16 flag: debug mode, one round with the debug cards on top of the shoe
    std::int16_t DebugStartCount{};  // @14227: running count that the first seat starts the debug round with
    std::int16_t QmFieldsSaved{};  // @14229: -1 once the Quillam batch window has stored its fields; the window loads them only then
    std::int16_t DataLimitUpcard{};  // @14231: dealer up-card for data-limit kind 6
    std::int16_t DataLimitFirstCard{};  // @14233: player's first card for data-limit kind 7
    std::uint8_t QmSurrenderChar{};  // @14235: Quillam batch window: 3 when its early-surrender-against-ten option is on, else 0
    std::int16_t QmEarlySurrenderAce{};  // @14236: Quillam batch window: int16 flag of its early-surrender-against-Ace option
    std::int16_t QmTcResolution1{};  // @14238: Quillam batch window: list position of its first deck-estimation list
    std::int16_t QmTcResolution2{};  // @14240: Quillam batch window: list position of its second deck-estimation list
    std::int16_t QmSpinValue{};  // @14242: Quillam batch window: value of its spin box number 15
    std::array<std::int16_t, 20> SideBetUseSideCount{};  // @14244 [0..19]: side-bet rule k: int16 flag, the side bet is sized by the side count
    std::int16_t NextCardingOn{};  // @14284: int16 flag: next-carding enabled
    std::uint8_t NcNextCard{};  // @14286: next-carding: the next-card setting of the page
    std::int16_t NcLastSeat{};  // @14287: int16 flag: next-carding from the last seat
    std::int16_t HcBlockSet{};  // @14289: -1 once the hole-card and next-card fields (offsets 14443 to 14602) hold valid values
    std::int16_t SessionDataOn{};  // @14291: int16 flag: gather session data (limits in)
    std::int16_t SessionExtendCount{};  // @14293: count at or above which a session is extended past its maximum length
    std::int16_t Reserved14295{};  // @14295: reserved
    std::string Reserved14297{};  // @14297: reserved
    std::int16_t NcPartial{};  // @14443: int16 flag: partial next-carding
    std::int16_t NcSeenPercent{};  // @14445: percentage of rounds in which the next card is seen (100 by default)
    std::array<std::int16_t, 14> NcCardChecks{};  // @14447 [0..13]: [1..13]: int16 flags for the denominations Ace, 2 to 10, Jack, Queen, King of the next-carding card row; [0] reserved
    std::int16_t NcStrategyNumber{};  // @14475: playing strategy used when next-carding (0 = none)
    std::string NcStrategyName{};  // @14477: its name as shown
    std::int16_t NcFirstSeat{};  // @14519: int16 flag: next-carding from the first seat
    std::int16_t NcErrorRate{};  // @14521: next-carding error rate per 100
    std::array<std::int16_t, 20> Reserved14523{};  // @14523 [0..19]: reserved (set to zeros with the defaults)
    std::int16_t HcErrorRate{};  // @14563: hole-carding error rate per 100
    std::int16_t IndexMultiParam{};  // @14565: int16 flag: generate multi-parameter indexes
    std::int16_t IndexMpValue{};  // @14567: value of the index page's spin box beside the multi-parameter option
    std::array<std::int16_t, 17> Reserved14569{};  // @14569 [0..16]: reserved (set to zeros with the defaults)
    std::int16_t DepthBettingOn{};  // @14603: int16 flag: depth-based betting (tables in the depth-betting file)
    std::array<std::int16_t, 3> Reserved14605{};  // @14605 [0..2]: reserved (three one-value fields)
    std::int16_t CsmOn{};  // @14611: int16 flag: a continuous shuffling machine is used
    std::int16_t Reserved14613{};  // @14613: reserved
    std::array<std::int16_t, 7> CsmSettings{};  // @14615 [0..6]: [0] looping depth in cards, [1] number of slots, [2] slot size, [3] least cards in a slot, [4] rounds; defaults 52, 38, 10, 8, 20 (a zero is replaced by its default on loading); [5], [6] reserved
    std::uint8_t AceElevenChar{};  // @14629: the "Ace=11" rule option: when split Aces may draw more cards (DrawSplitAcesChar), a split Ace is played on as a hard hand with the Ace counting 11 instead of as a soft hand
    std::int32_t RebatePercent{};  // @14630: rebate in percent ("Rebate Percentage")
    std::int32_t SessionMinLength{};  // @14634: minimum session length in rounds
    std::uint8_t DealerCompletesChar{};  // @14638: "Dealer must complete hand": the dealer always plays out the hand, even when all players busted or have Blackjack
    char Reserved14639{};  // @14639: reserved
    std::array<std::int16_t, 7> RebateOptions{};  // @14640 [0..6]: [0] int16 flag "Rebate On"; [1] rebate kind, the position of the chosen option: 0 "Paid at bankroll loss", 2 "Discounted non-negotiable chips", 3 "Discounted action chips" (1 is not offered); [2] int16 flag "Bonus chips (not discounted)"; [3] int16 flag "Ins/DD/Surr only with real chips"; [4..6] reserved
    std::int32_t RebateActionRequired{};  // @14654: action required before the rebate, at most 2,000,000,000
    std::array<std::int16_t, 6> HcStrategyNumbers{};  // @14658 [0..5]: [0] hole-carding strategy when the up-card is an Ace or a ten (HC high), [1] when it is low (HC low); [3], [4], [5] the strategies of the three card rows of CardRowChecks; [2] reserved
    std::array<std::string, 6> HcStrategyNames{};  // @14670 [0..5]: the names of those strategies as shown, same indexes
    std::array<std::int16_t, 66> CardRowChecks{};  // @14922 [0..65]: int16 flags: [1..13] the hole-carding card row Ace to King; [27..39], [40..52], [53..65] the three card rows Ace to King that go with strategies [3], [4], [5] of HcStrategyNumbers; the rest reserved
    std::int16_t LegacyDealerCompletes{};  // @15054: the dealer-plays-out option of older configurations (int16 flag); the page reads it on loading and no longer writes it
    std::array<std::int16_t, 20> Reserved15056{};  // @15056 [0..19]: reserved
    std::uint8_t ZombieChar{};  // @15096: the "Zombie" rule: a busted player hand wins one bet when the dealer's total is 23 or more and the up card is 7 to 10 or an Ace
    std::uint8_t Push22Char{};  // @15097: "Push 22": a dealer total of 22 pushes against the player hands that did not bust
    std::int16_t QmPlayerCount{};  // @15098: players at the table in a Quillam batch run: the players count plus 1 in two-hands mode, else 1
    std::string DebugCardList{};  // @15100: the debug cards as numbers separated by commas (1 = Ace, 10 = ten), as stored by the debug page; empty when its first character is 0 or a blank
    std::string DebugCardText{};  // @15340: the debug cards as the page shows them
    std::array<std::int16_t, 10> DataLimitChecks{};  // @15580 [0..9]: [1..7] int16 flags of the seven data-limit options (true count, running count, depth in hands, units bet, depth in cards, dealer up-card, player's first card); DataLimitKind holds the last one set; [0], [8], [9] reserved
    std::int16_t HandLogLength{};  // @15600: length of the hand log in thousands: the engine allows HandLogLength × 1,000 log writes; 0 loads as 10
    std::string CustomRuleFileName{};  // @15602: name of the custom-rule file last loaded or saved
    std::int16_t TwoHandsCount{};  // @15642: count at which the player switches to two hands
    std::int16_t TwoHandsMode{};  // @15644: 0 always one hand, 1 always two hands, 2 switch to two hands at TwoHandsCount
    std::int16_t IndexEraseOld{};  // @15646: int16 flag: erase the old indexes before generating
    std::int16_t IndexDecimalInsurance{};  // @15648: int16 flag: generate the insurance index with decimals
    std::int16_t QmDoubleKind{};  // @15650: Quillam batch window: list position of its doubling list
    std::uint8_t DownUnderChar{};  // @15652: the "Down Under" rule option; the engine's run set-up uses it when it lays out the strategy tables of partial hole-carding
    std::string ReservedTail{};    // @15653: reserved to the end of the record
};

// Rounds to simulate as a count.
inline std::int64_t totalRoundsCount(const SimSetupRecord& r) { return roundsOfField(r.TotalRounds); }
inline void setTotalRoundsCount(SimSetupRecord& r, std::int64_t rounds) { r.TotalRounds = fieldOfRounds(rounds); }

}  // namespace zb
