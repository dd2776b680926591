// A configuration: the set-up pair "<name>.zba" (SimSetupRecord) and
// "<name>.cfa" (SeatSetupRecord) in the data folder, always loaded and saved
// together; plus the conversions that bring an older configuration up to
// date when the set-up pages load it, and the rules the pages apply when
// they store a configuration.
//
// Loading and conversion are separate steps: loadSetupPair returns the
// records exactly as stored; bringSetupUpToDate applies the load-time rules
// to the records in memory (nothing is written until the next save).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "common/records/byte_io.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"

namespace zb {

struct SetupPair {
    SimSetupRecord sim;
    SeatSetupRecord seat;
};

// A configuration name that cannot become a file name; what() is the
// message to show.
class SetupNameError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

inline constexpr const char* kSimSetupExtension = ".zba";
inline constexpr const char* kSeatSetupExtension = ".cfa";
// The pair new configurations are made from when no model is chosen.
inline constexpr const char* kSampleSetupName = "Simple Six Deck Simulation";

// The file stem of a configuration: the name with surrounding blanks
// trimmed. Throws SetupNameError when it holds path separators, "..",
// characters a file name cannot hold, or nothing.
std::string setupFileStem(const std::string& name);

// "zzzztemp<N>": the pair a run's engine instance N reads.
std::string tempSetupName(int instance);

// The run's own copy of its inputs that every worker of a run on workers
// reads (common/run/run_inputs.h): a simulation's, a batch's. Neither is
// "zzzztemp" followed by a number, so no engine instance's pair meets them.
inline constexpr const char* kSimulationRunCopyName = "zzzztempSim";
inline constexpr const char* kBatchRunCopyName = "zzzztempQm";
// The pair an index stage is searched on, which the index window writes and
// its workers (and the index run of this process) read; on workers it is the
// stage's own copy of their inputs (run_inputs.h), with the settings record
// "zzzztempIx.dat" beside it. Worker N's own pair
// for the insurance of an N-deck shoe is this name followed by N. Not
// "zzzztemp" followed by a number either, so that no engine instance's pair
// (worker 2's "zzzztemp2") meets it.
inline constexpr const char* kIndexStageSetupName = "zzzztempIx";

// The set-up kept aside while the Quillam window works on the open one.
inline constexpr const char* kQuillamKeptSetupName = "QmdSave";

// Whether the program keeps a configuration of this name (the file name
// without its extension) for itself, so that no list shows it as the
// user's: the Quillam window's "Qmd", "Qmd2" and "QmdSave" (exact,
// case-sensitive) and a run's "zzzztemp..." pairs (names longer than seven
// characters that begin with "zzzztemp").
bool programSetupName(const std::string& name);

// Whether both files of the configuration exist (any letter case). A name
// that cannot be a file name (see setupFileStem) gives false; never throws.
bool setupPairExists(const std::filesystem::path& dataDir, const std::string& name);

// Reads both files as stored. Throws SetupNameError for a bad name and
// FileError (naming the file) when either file is missing, unreadable or not
// exactly one record long. Never creates a file.
SetupPair loadSetupPair(const std::filesystem::path& dataDir, const std::string& name);

// What makes a pair read whole unusable: a value no configuration holds (a
// simulator, a number of players, decks or a seat's hands out of its range),
// as a file of the right length of foreign or damaged bytes holds. The text
// names the file ("<name>.zba" or "<name>.cfa") and the value; empty when
// the pair can be used.
std::string setupPairProblem(const SetupPair& pair, const std::string& name);

// The engine's read of a run's pair: a file that does not exist reads as an
// all-zero record (and is not created); any other fault throws as above.
SetupPair readSetupPairOrZeros(const std::filesystem::path& dataDir, const std::string& name);

// Writes both files as one: either both are replaced or, on failure, both
// keep their old contents; throws FileError then. An existing file of the
// name in another letter case is the one replaced.
void saveSetupPair(const std::filesystem::path& dataDir, const std::string& name, const SetupPair& pair);

// Makes the configuration `newName` as a copy of `modelName` (the sample
// pair unless another is chosen), with SetupName set to the new name and the
// model's bonus amounts scaled when still in the older unit; saves and
// returns it. Throws SetupNameError with "You must enter a name in the text
// box above." for an empty name, "A configuration with that name already
// exists." for a name in use, or the file-name message; FileError when the
// model cannot be read or the pair cannot be written.
SetupPair createSetupFromModel(const std::filesystem::path& dataDir, const std::string& newName,
                               const std::string& modelName = kSampleSetupName);

// ---- Load-time conversions and defaults (in the order bringSetupUpToDate
// applies them) ----

// Custom bonus and side-bet rules of older configurations: when
// CustomRulesConverted is not -1, the seven 20-rule tables are cleared,
// rules 0..15 are filled from their 16-rule predecessors, column 2 of
// CustomRulePayoffs becomes -99 for all 20 rules and CustomRulesConverted -1.
void convertLegacyCustomRules(SimSetupRecord& r);

// The fields that load as a default when they hold 0: IndexRiskAversion 1.0,
// CdCount 1, IndexMaxBetCount 6, ShufflesPerDecks 50, session bankroll 500,
// target 600, maximum length 400, DealerErrorRate[0..6] 1, HeatPeriods
// 100, 5, 300, 25 (when [0] is 0), RedoubleMaxUnits 200, HandLogLength 10.
void applyZeroDefaults(SimSetupRecord& r);

// CsmSettings[0..4]: each 0 becomes 52, 38, 10, 8, 20 respectively.
void applyCsmDefaults(SimSetupRecord& r);

// When BpEntryRounds[0..4] add up to 0: entry percentages 20, 50, 10, 0, 20
// and the six default Big Player rows.
void applyBigPlayerDefaults(SimSetupRecord& r);
// The six default Big Player rows (BpRows 6), as the Big Player window sets
// them when it opens with BpRows 0.
void setBigPlayerDefaultRows(SimSetupRecord& r);

// When DataLimits[4] is 0, [0..7] become -40, 40, -70, 70, 1, 79, 0, 50;
// when DataLimits[8] is 0, [6..9] become 0, 50, 1, 52 and DataLimitUpcard
// and DataLimitFirstCard 1.
void applyDataLimitDefaults(SimSetupRecord& r);

// When BonusPayoffsScaled is not -1: BonusPayoffs[0..15] times 5 (a value
// whose product would not fit the field is kept), then the mark -1.
void scaleBonusPayoffs(SimSetupRecord& r);

// The rule codes of older configurations turned into the current fields:
// LegacyDoubleCode into HardDoubleKind, LegacyBlackjackPay into the
// Blackjack payoff, LegacyCardBonusCode and LegacySevensCode into the bonus
// options, LegacyDealerCompletes into DealerCompletesChar. Each legacy field
// is cleared once converted, so a later change on the pages is not undone
// by the next load.
void convertLegacyRuleCodes(SimSetupRecord& r);

// A DebugCardList whose first character is NUL or a blank is empty: both
// debug texts are cleared to blanks.
void clearEmptyDebugCardTexts(SimSetupRecord& r);

// Everything above, in order, on the records in memory.
void bringSetupUpToDate(SetupPair& pair);

// Defaults the program gives every player slot at start-up: SeatReservedC10
// 0 becomes 1, a SeatPlayName of NUL bytes only becomes "Basic Strategy".
void applySeatStartupDefaults(SeatSetupRecord& r);

// ---- Conversions used by windows before they show or store a table ----

// Betting side-count table of older configurations, brought over once:
// when BetCountsConverted is not -1, card (slot, d) of SeatBetCardValues
// takes LegacySeatBetCounts (slot, d) for every slot and d = 1..10 and the
// mark becomes -1. Rows 0 and 11..52 (the per-card values, which older files
// hold as zeros) are kept, so the table in memory is the one the file holds.
// Every window that shows, edits, copies or runs the table calls it first.
void convertSideCountTable(SeatSetupRecord& r);

// Custom true-count table of seat 0..6 when its CustomTcRows is 0: ten
// default rows and CustomTcEstimate 1. Other seats' tables are untouched.
void setCustomTcDefaults(SimSetupRecord& r, int seat);

// ShoeContents for `decks` standard decks: 4 x decks of Ace to 9, 16 x decks
// ten-value cards.
void setStandardShoe(SimSetupRecord& r, int decks);

// Seats 2..`players` that hold no betting strategy (number 0, whose file no
// run can read: the seats a one-seat template never filled) play as the
// first seat: each takes its playing strategy with what goes with it (the
// tables it was chosen for, the true count's conversion, rounding and custom
// table, the index range, the side counts and second strategy, counting by
// inference), its betting strategy and betting count. A seat in play with no
// unit size or no hands takes the first seat's. Seats beyond `players`, and
// seats given a betting strategy, keep what they hold.
void newSeatsTakeTheFirstSeat(SimSetupRecord& sim, SeatSetupRecord& seat, int players);

// ---- Rules applied when the set-up pages store a configuration ----

// Parses DebugCardList ("1,10,5": 1 = Ace, 10 = ten) into DebugCardValues
// (the first 80 cards) and DebugCardCount; a count of 0 turns DebugOn off.
// A list whose first character is NUL or a blank is empty. Returns an empty
// string on success; otherwise the message to show, and the record is left
// unchanged.
std::string storeDebugCards(SimSetupRecord& r);

// Fixed rounds with players-plus-rounds on: RoundsPerShoe = PlayersPlusRounds
// minus PlayersChar, at least 1.
void applyPlayersPlusRounds(SetupPair& pair);

// BlackjackBonusCode from the first three bonus options (7 AJ Blackjack, 4 AJ
// Spades, 6 AJ Black; of several, the last of 4, 7, 6 in this order wins).
void storeBlackjackBonusCode(SimSetupRecord& r);

// What every save of the set-up page stores besides the controls:
// CurrentFormatChar 1, the legacy codes at 1152, 1166 and 1168 as 0,
// SaveScratch 0, the debug cards, the players-plus-rounds rule, the
// Blackjack bonus code and ShoeContents cells above 32,000 as 32,000.
// Returns the debug-card message when the list is bad (nothing changed then).
std::string prepareSetupForSave(SetupPair& pair);

// ---- Older record lengths (archived runs) ----

inline constexpr std::size_t kOlderSimSetupSize = 14443;
inline constexpr std::size_t kOlderSeatSetupSizeA = 2676;
inline constexpr std::size_t kOlderSeatSetupSizeB = 5680;

// A set-up record of 14,443 (older) or 17,564 bytes: the missing end reads
// as zero; then the hole-card and next-card defaults when HcBlockSet is not
// -1. Throws std::invalid_argument for any other length.
SimSetupRecord simSetupFromOlderBytes(const Bytes& bytes);

// A seat record of 2,676 or 5,680 (older) or 10,400 bytes: the missing end
// reads as zero; an older record gets BetCountsConverted 0 and every
// SeatSuitsAndFaces 0. Throws std::invalid_argument for any other length.
SeatSetupRecord seatSetupFromOlderBytes(const Bytes& bytes);

// Hole-card and next-card fields of records written before they existed:
// when HcBlockSet is not -1 they get their defaults (NcSeenPercent 100,
// ReservedTail all "0" characters, the rest 0 or blank) and HcBlockSet -1.
void applyHoleCardDefaults(SimSetupRecord& r);

// ---- Small readings of fields ----

// A card of the composition-dependent list as typed: "A" 1, "T" or "X" 10, a
// number 1..10, above 10 read as 10. Nothing for anything else.
std::optional<std::int16_t> parseCdCard(std::string_view text);

// Whether custom rule k (0..19) is a bonus (true) or a side bet (false).
bool isCustomBonusRule(const SimSetupRecord& r, int k);

// The index range of a player slot as the strategy chooser opens it: the
// stored range once SeatIndexRangeSetChar is "Y", otherwise -99..99.
std::pair<int, int> seatIndexRange(const SeatSetupRecord& r, int slot);

}  // namespace zb
