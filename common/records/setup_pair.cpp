// A configuration; see setup_pair.h.
#include "common/records/setup_pair.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "common/records/byte_count.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"

namespace zb {
namespace fs = std::filesystem;

namespace {

// The path used for reading is the one findFileNoCase returns. When it finds nothing, the
// FileError names the path built from dataDir and fileName, because there is no real path to
// report.
template <class Record>
Record readRecordFile(const fs::path& dataDir, const std::string& fileName) {
    auto found = findFileNoCase(dataDir, fileName);
    if (!found) throw FileError(dataDir / fileName, "file not found");
    return Record::fromBytes(readExactFile(*found, Record::kSize));
}

// Only a missing file is forgiven, by returning a default-constructed Record. A file that is found
// still goes through readExactFile with Record::kSize, so errors in reading it reach the caller
// just as in readRecordFile.
template <class Record>
Record readRecordFileOrZeros(const fs::path& dataDir, const std::string& fileName) {
    auto found = findFileNoCase(dataDir, fileName);
    if (!found) return Record{};
    return Record::fromBytes(readExactFile(*found, Record::kSize));
}

// Reads an integer token; nothing when the text is not a whole number.
std::optional<long> parseWhole(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // This test has to come after the trimming and before front(), which must not be called on an
    // empty view.
    if (t.empty()) return std::nullopt;
    // std::from_chars does not accept a leading plus sign, so one is dropped here. A lone "+"
    // leaves an empty range, which from_chars reports as an error.
    if (t.front() == '+') t.remove_prefix(1);
    long v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Success alone is not enough, since from_chars stops quietly at the first character it cannot
    // use. For "5x" or "1.5" it parses 5 or 1 and leaves p short of the end, so both are refused.
    // A number too large for long comes back in ec.
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

// The first character alone decides. A zero byte is what a never-filled record holds and a blank
// is what clearEmptyDebugCardTexts writes, so a list that starts with a blank counts as empty
// whatever follows it.
bool isEmptyDebugList(const std::string& list) { return list.empty() || list[0] == '\0' || list[0] == ' '; }

}  // namespace

// ---- Names and files ----

std::string setupFileStem(const std::string& name) {
    // The name is trimmed before it is checked, and the trimmed form is returned. Callers must add
    // the extensions to this result and not to the raw name, or padding blanks from a record would
    // end up in the file name.
    std::string stem = trimBlanks(name);
    std::string problem = checkFileBaseName(stem);
    if (!problem.empty()) throw SetupNameError(problem);
    return stem;
}

// The prefix must stay the same as the one programSetupName tests, otherwise temporary
// configurations would no longer be recognised as the program's own.
std::string tempSetupName(int instance) { return "zzzztemp" + std::to_string(instance); }

// The comparison is exact in case and does no trimming, so a padded name from a record has to be
// trimmed by the caller. The prefix test accepts "zzzztemp" itself and anything longer, such as
// "zzzztemp12".
bool programSetupName(const std::string& name) {
    if (name == "Qmd" || name == "Qmd2" || name == kQuillamKeptSetupName) return true;
    return name.size() > 7 && name.compare(0, 8, "zzzztemp") == 0;
}

// Both the simulation file and the seat file must be present; half a pair counts as no
// configuration.
bool setupPairExists(const fs::path& dataDir, const std::string& name) {
    // A name that cannot be a file name (a batch entry or a settings record
    // from elsewhere may hold one) names no configuration of the folder.
    if (!checkFileBaseName(trimBlanks(name)).empty()) return false;
    // setupFileStem throws for an unusable name, so the check above has to come first for this
    // function to answer false instead.
    const std::string stem = setupFileStem(name);
    return findFileNoCase(dataDir, stem + kSimSetupExtension).has_value() &&
           findFileNoCase(dataDir, stem + kSeatSetupExtension).has_value();
}

// Throws SetupNameError for a bad name and FileError when either half is missing. The records are
// returned as stored; bringing older contents up to date is a separate step (bringSetupUpToDate).
SetupPair loadSetupPair(const fs::path& dataDir, const std::string& name) {
    const std::string stem = setupFileStem(name);
    SetupPair pair;
    pair.sim = readRecordFile<SimSetupRecord>(dataDir, stem + kSimSetupExtension);
    pair.seat = readRecordFile<SeatSetupRecord>(dataDir, stem + kSeatSetupExtension);
    return pair;
}

// Returns the first problem found, or an empty text when all the checked values are in range. The
// order is simulator, players and decks of the simulation record, then players and hands per seat
// of the seat record.
std::string setupPairProblem(const SetupPair& pair, const std::string& name) {
    // The ranges of the set-up page's controls; 0 is what a record that was
    // never filled holds.
    constexpr int kLastSimulator = 4, kMostPlayers = 7, kMostDecks = 8, kMostHands = 7;
    const std::string zba = "\"" + trimBlanks(name) + kSimSetupExtension + "\": ";
    const std::string cfa = "\"" + trimBlanks(name) + kSeatSetupExtension + "\": ";
    // Both ends are inclusive and 0 passes, so a never-filled record is accepted even though the
    // messages speak of 1 to 7 or 1 to 8.
    auto outside = [](int value, int most) { return value < 0 || value > most; };
    if (outside(pair.sim.SimulatorType, kLastSimulator))
        return zba + "the simulator is " + std::to_string(pair.sim.SimulatorType) + ", not one of 0 to 4";
    if (outside(pair.sim.PlayersChar, kMostPlayers))
        return zba + "the number of players is " + std::to_string(pair.sim.PlayersChar) + ", not 1 to 7";
    if (outside(pair.sim.DecksChar, kMostDecks))
        return zba + "the number of decks is " + std::to_string(pair.sim.DecksChar) + ", not 1 to 8";
    if (outside(pair.seat.PlayerCount, kMostPlayers))
        return cfa + "the number of players is " + std::to_string(pair.seat.PlayerCount) + ", not 1 to 7";
    for (std::size_t seat = 0; seat < pair.seat.SeatHands.size(); ++seat)
        if (outside(pair.seat.SeatHands[seat], kMostHands))
            return cfa + "seat #" + std::to_string(seat + 1) + " plays " +
                   std::to_string(pair.seat.SeatHands[seat]) + " hands, not 1 to 7";
    return {};
}

// Each half is replaced by an empty record on its own, so the result may combine one stored half
// with one default half. An invalid name still throws.
SetupPair readSetupPairOrZeros(const fs::path& dataDir, const std::string& name) {
    const std::string stem = setupFileStem(name);
    SetupPair pair;
    pair.sim = readRecordFileOrZeros<SimSetupRecord>(dataDir, stem + kSimSetupExtension);
    pair.seat = readRecordFileOrZeros<SeatSetupRecord>(dataDir, stem + kSeatSetupExtension);
    return pair;
}

// Both halves go to a single writeFilesAtomic call and not to two separate writes, because
// loadSetupPair needs both files and they must belong together.
void saveSetupPair(const fs::path& dataDir, const std::string& name, const SetupPair& pair) {
    const std::string stem = setupFileStem(name);
    writeFilesAtomic({{dataFilePath(dataDir, stem + kSimSetupExtension), pair.sim.toBytes()},
                      {dataFilePath(dataDir, stem + kSeatSetupExtension), pair.seat.toBytes()}});
}

// All name checks and the loading of the model come before the save, so a refused name or a
// missing model leaves the folder unchanged.
SetupPair createSetupFromModel(const fs::path& dataDir, const std::string& newName, const std::string& modelName) {
    const std::string trimmed = trimBlanks(newName);
    // An empty name is caught before setupFileStem so that the user gets this message and not the
    // general one about file names.
    if (trimmed.empty()) throw SetupNameError("You must enter a name in the text box above.");
    const std::string stem = setupFileStem(trimmed);
    // Either file alone blocks the name, which is stricter than setupPairExists. Otherwise a
    // leftover half of another configuration would be overwritten by the save below.
    if (findFileNoCase(dataDir, stem + kSimSetupExtension) || findFileNoCase(dataDir, stem + kSeatSetupExtension))
        throw SetupNameError("A configuration with that name already exists.");
    SetupPair pair = loadSetupPair(dataDir, modelName);
    // Does nothing when the model's payoffs are already marked as scaled. The mark is saved with
    // the copy, so a later load does not scale them again.
    scaleBonusPayoffs(pair.sim);
    // The seat record carries the configuration's own name; without this line the copy would still
    // hold the model's.
    pair.seat.SetupName = stem;
    saveSetupPair(dataDir, stem, pair);
    return pair;
}

// ---- Load-time conversions ----

void convertLegacyCustomRules(SimSetupRecord& r) {
    // The mark makes this a one-time conversion. A second run would replace rules edited since
    // then with the legacy ones.
    if (r.CustomRulesConverted == -1) return;
    // The current tables are cleared first, so any cell that the copy loops below do not reach
    // ends up zero and keeps nothing from before.
    r.CustomRulePlayerHand = {};
    r.CustomRuleFlags = {};
    r.CustomRulePayoffs = {};
    r.CustomRuleFlag52 = {};
    r.CustomRuleDealerHand = {};
    r.CustomRuleExactCards = {};
    r.CustomRuleAutoWin = {};
    for (std::size_t k = 0; k < 16; ++k) {
        for (std::size_t c = 0; c < 9; ++c) r.CustomRulePlayerHand[k][c] = r.LegacyRulePlayerHand[k][c];
        for (std::size_t c = 0; c < 5; ++c) {
            r.CustomRuleFlags[k][c] = r.LegacyRuleFlags[k][c];
            r.CustomRulePayoffs[k][c] = r.LegacyRulePayoffs[k][c];
        }
        r.CustomRuleFlag52[k] = r.LegacyRuleColumn[k];
        for (std::size_t c = 0; c < 4; ++c) r.CustomRuleDealerHand[k][c] = r.LegacyRuleDealerHand[k][c];
        for (std::size_t c = 0; c < 14; ++c) r.CustomRuleExactCards[k][c] = r.LegacyRuleExactCards[k][c];
        r.CustomRuleAutoWin[k] = r.LegacyRuleAutoWin[k];
    }
    // This must follow the copy, which also fills column 2 from the legacy table. The loop covers
    // every rule in the table, not just the sixteen taken over.
    for (auto& rule : r.CustomRulePayoffs) rule[2] = -99;
    r.CustomRulesConverted = -1;
}

// Zero is read as "never set" in each of these fields, so a zero stored on purpose does not
// survive a load. Any other value is kept, which makes repeated calls harmless.
void applyZeroDefaults(SimSetupRecord& r) {
    if (r.IndexRiskAversion == 0.0f) r.IndexRiskAversion = 1.0f;
    if (r.CdCount == 0) r.CdCount = 1;
    if (r.IndexMaxBetCount == 0) r.IndexMaxBetCount = 6;
    if (r.ShufflesPerDecks == 0) r.ShufflesPerDecks = 50;
    if (r.SessionBankrollSetting == 0) r.SessionBankrollSetting = 500;
    if (r.SessionTargetSetting == 0) r.SessionTargetSetting = 600;
    if (r.SessionMaxLength == 0) r.SessionMaxLength = 400;
    for (std::size_t i = 0; i <= 6; ++i)
        if (r.DealerErrorRate[i] == 0) r.DealerErrorRate[i] = 1;
    // The first element decides for all four: when it is 0 the other three are replaced too, even
    // if they hold values.
    if (r.HeatPeriods[0] == 0) r.HeatPeriods = {100, 5, 300, 25};
    if (r.RedoubleMaxUnits == 0) r.RedoubleMaxUnits = 200;
    if (r.HandLogLength == 0) r.HandLogLength = 10;
}

// Each setting is filled independently. Stored values of 0, 40, 0, 0, 0 become 52, 40, 10, 8, 20.
void applyCsmDefaults(SimSetupRecord& r) {
    static constexpr std::int16_t kDefaults[5] = {52, 38, 10, 8, 20};
    for (std::size_t i = 0; i < 5; ++i)
        if (r.CsmSettings[i] == 0) r.CsmSettings[i] = kDefaults[i];
}

// Overwrites the first six rows without asking; the caller decides whether defaults are wanted.
// The three arrays are read side by side, so row 0 gets value 8, count 2 and code 1, and BpRows
// must match their length.
void setBigPlayerDefaultRows(SimSetupRecord& r) {
    static constexpr float kValues[6] = {8, 6, 5, 4, 3, 2};
    static constexpr std::int16_t kCounts[6] = {2, 3, 4, 5, 6, 7};
    static constexpr std::int16_t kCodes[6] = {1, 2, 3, 3, 3, 4};
    r.BpRows = 6;
    for (std::size_t i = 0; i < 6; ++i) {
        r.BpTableValues[i] = kValues[i];
        r.BpTableCounts[i] = kCounts[i];
        r.BpTableCodes[i] = kCodes[i];
    }
}

// The defaults apply only while the five entry values add up to 0. Element 3 is not given a value,
// and the table rows are replaced together with the entry values.
void applyBigPlayerDefaults(SimSetupRecord& r) {
    int sum = 0;
    for (std::size_t i = 0; i < 5; ++i) sum += r.BpEntryRounds[i];
    if (sum != 0) return;
    r.BpEntryRounds[0] = 20;
    r.BpEntryRounds[1] = 50;
    r.BpEntryRounds[2] = 10;
    r.BpEntryRounds[4] = 20;
    setBigPlayerDefaultRows(r);
}

// Two blocks are filled in turn, each with its own marker element: 4 for the first eight limits, 8
// for the rest. An all-zero record passes through both and ends as -40, 40, -70, 70, 1, 79, 0, 50,
// 1, 52.
void applyDataLimitDefaults(SimSetupRecord& r) {
    if (r.DataLimits[4] == 0) {
        static constexpr std::int16_t kFirst[8] = {-40, 40, -70, 70, 1, 79, 0, 50};
        for (std::size_t i = 0; i < 8; ++i) r.DataLimits[i] = kFirst[i];
    }
    // This also covers a record whose element 4 is already set but whose element 8 is not: limits
    // 0 to 5 are kept, while 6 and 7 are reset along with the new ones.
    if (r.DataLimits[8] == 0) {
        r.DataLimits[6] = 0;
        r.DataLimits[7] = 50;
        r.DataLimits[8] = 1;
        r.DataLimits[9] = 52;
        r.DataLimitUpcard = 1;
        r.DataLimitFirstCard = 1;
    }
}

// Turns payoffs into tenths of the bet, so a stored 2 becomes 10, which is even money.
void scaleBonusPayoffs(SimSetupRecord& r) {
    // Without this mark each load would multiply the payoffs by five again, turning 2 into 10 and
    // then 50.
    if (r.BonusPayoffsScaled == -1) return;
    for (std::size_t i = 0; i <= 15; ++i) {
        const int scaled = r.BonusPayoffs[i] * 5;
        // The product is formed as int and stored only if it fits in 16 bits. 6553 becomes 32765,
        // while 6554 would give 32770 and is left as it was.
        if (scaled >= INT16_MIN && scaled <= INT16_MAX) r.BonusPayoffs[i] = static_cast<std::int16_t>(scaled);
    }
    r.BonusPayoffsScaled = -1;
}

namespace {
// Positions of the bonus options in BonusFlags / BonusPayoffs.
constexpr std::size_t kFiveCardsUnbusted = 6;
constexpr std::size_t kSixCardsUnbusted = 7;
constexpr std::size_t kFiveCard21 = 8;
constexpr std::size_t kSixCard21 = 9;
constexpr std::size_t kSevens = 10;
constexpr std::size_t kSuited678 = 13;
constexpr std::size_t kBlackjackPays = 15;
// Flags are switched on with -1, but code that reads them here tests for non-zero.
constexpr std::int16_t kOn = -1;
}  // namespace

// Each legacy code is translated into the newer fields and then set to 0, so a second call changes
// nothing. A code without a case leaves the newer fields as they are.
void convertLegacyRuleCodes(SimSetupRecord& r) {
    switch (r.LegacyDoubleCode) {
        case 3: r.HardDoubleKind = 2; break;  // 11 or 10
        case 4: r.HardDoubleKind = 3; break;  // 11, 10 or 9
        case 5: r.HardDoubleKind = 4; break;  // 11, 10, 9 or 8
        case 1: r.HardDoubleKind = 5; break;  // any hard hand
        default: break;
    }
    r.LegacyDoubleCode = 0;

    // Code 1 only switches the option on and keeps the payoff already in the record; code 2 also
    // sets the payoff.
    if (r.LegacyBlackjackPay == 1) {
        r.BonusFlags[kBlackjackPays] = kOn;
    } else if (r.LegacyBlackjackPay == 2) {
        r.BonusFlags[kBlackjackPays] = kOn;
        r.BonusPayoffs[kBlackjackPays] = 10;  // even money, in tenths of the bet
    }
    r.LegacyBlackjackPay = 0;

    switch (r.LegacyCardBonusCode) {
        case 1: r.BonusFlags[kFiveCardsUnbusted] = kOn; break;
        case 2: r.BonusFlags[kSixCardsUnbusted] = kOn; break;
        case 3: r.BonusFlags[kFiveCard21] = kOn; break;
        case 4: r.BonusFlags[kSixCard21] = kOn; break;
        // Codes 5 and 6 each stand for two bonuses at once: the 21 and the unbusted hand with the
        // same number of cards.
        case 5:
            r.BonusFlags[kFiveCard21] = kOn;
            r.BonusFlags[kFiveCardsUnbusted] = kOn;
            break;
        case 6:
            r.BonusFlags[kSixCard21] = kOn;
            r.BonusFlags[kSixCardsUnbusted] = kOn;
            break;
        default: break;
    }
    r.LegacyCardBonusCode = 0;

    // Code 3 means both bonuses, which is why these are two separate tests and not a switch.
    if (r.LegacySevensCode == 1 || r.LegacySevensCode == 3) r.BonusFlags[kSevens] = kOn;
    if (r.LegacySevensCode == 2 || r.LegacySevensCode == 3) r.BonusFlags[kSuited678] = kOn;
    r.LegacySevensCode = 0;

    // The newer field is only ever switched on here; a legacy value of 0 leaves it alone.
    if (r.LegacyDealerCompletes != 0) r.DealerCompletesChar = 1;
    r.LegacyDealerCompletes = 0;
}

// The list alone decides, and DebugCardText is blanked with it. Zero bytes from a never-filled
// record become 240 blanks in both texts.
void clearEmptyDebugCardTexts(SimSetupRecord& r) {
    if (!isEmptyDebugList(r.DebugCardList)) return;
    r.DebugCardList = std::string(240, ' ');
    r.DebugCardText = std::string(240, ' ');
}

// Works on the simulation record in memory and saves nothing. The seat record is not touched; its
// conversions are functions of their own.
void bringSetupUpToDate(SetupPair& pair) {
    SimSetupRecord& r = pair.sim;
    convertLegacyCustomRules(r);
    applyZeroDefaults(r);
    applyCsmDefaults(r);
    applyBigPlayerDefaults(r);
    applyDataLimitDefaults(r);
    // This has to run before convertLegacyRuleCodes, which may store a blackjack payoff of 10
    // already in tenths. In the other order that 10 would be scaled to 50.
    scaleBonusPayoffs(r);
    convertLegacyRuleCodes(r);
    clearEmptyDebugCardTexts(r);
}

void applySeatStartupDefaults(SeatSetupRecord& r) {
    for (std::size_t slot = 0; slot < 7; ++slot) {
        if (r.SeatReservedC10[slot] == 0) r.SeatReservedC10[slot] = 1;
        const std::string& name = r.SeatPlayName[slot];
        // all_of is true for an empty text as well, so both an empty name and one of zero bytes
        // get the default. A name made of blanks is kept.
        if (std::all_of(name.begin(), name.end(), [](char c) { return c == '\0'; }))
            r.SeatPlayName[slot] = "Basic Strategy";
    }
}

void newSeatsTakeTheFirstSeat(SimSetupRecord& sim, SeatSetupRecord& r, int players) {
    // Seat 0 is the source, so the loop starts at 1; with 3 players it fills seats 1 and 2.
    // Negative counts are raised to 0 before the cast, since they would otherwise turn into a huge
    // unsigned number, and the limit is seven seats.
    for (std::size_t i = 1; i < std::min<std::size_t>(static_cast<std::size_t>(std::max(players, 0)), 7); ++i) {
        // SeatUnitSize is indexed one higher than the seat fields: seat 0 is element 1 and seat i
        // is element i + 1. The result is at least 1 even when the first seat's own size is not
        // set.
        if (sim.SeatUnitSize[i + 1] < 1) sim.SeatUnitSize[i + 1] = std::max<std::int16_t>(1, sim.SeatUnitSize[1]);
        if (r.SeatHands[i] < 1) r.SeatHands[i] = std::max<std::int16_t>(1, r.SeatHands[0]);
        // A betting strategy number other than 0 marks a seat that is already set up. Such a seat
        // keeps its own choices and gets only the unit size and hands repaired above.
        if (r.SeatBetNumber[i] != 0) continue;
        // The parameter is generic because the fields hold different element types. Each must be
        // indexed by seat from 0, so SeatUnitSize cannot be copied this way.
        const auto take = [i](auto& field) { field[i] = field[0]; };
        // The playing strategy and the tables it was chosen for.
        take(r.SeatPlayNumber);
        take(r.SeatPlayName);
        take(r.SeatTablesDas);
        take(r.SeatTablesMultiDeck);
        take(r.SeatTablesH17);
        take(r.SeatTablesNoHoleCard);
        take(r.SeatUseSpecifiedTables);
        take(r.SeatHalfPointsChar);
        take(r.SeatCodes);
        take(r.SeatReservedChars);
        take(r.SeatReservedC7);
        take(r.SeatReservedC10);
        // The true count: its conversion, rounding and deck estimate.
        take(r.SeatTcRounding);
        take(r.SeatTcRoundingLocked);
        take(r.SeatDeckRounding);
        take(r.SeatHalfTcChar);
        take(r.SeatTcBeforeBet);
        take(r.SeatTcBeforeInsurance);
        take(r.SeatTcBeforeFirstDecision);
        take(r.SeatTcBeforeCloseDecision);
        take(r.SeatCardsSeenBasis);
        take(r.SeatDepthRange1);
        take(r.SeatDepthRange2);
        take(r.SeatDepthResolution1);
        take(r.SeatDepthResolution2);
        take(r.SeatDepthResolution3);
        take(sim.CustomTcDepth);
        take(sim.CustomTcDivisor);
        take(sim.CustomTcEstimate);
        take(sim.CustomTcRows);
        take(sim.SeatCustomTcOn);
        take(sim.SeatCountByRound);
        // The indexes it plays.
        take(r.SeatIndexRangeFrom);
        take(r.SeatIndexRangeTo);
        take(r.SeatIndexRangeSetChar);
        take(r.SeatIndexSet);
        // Side counts, the second strategy and counting by inference.
        take(r.SeatSideCountNumber);
        take(r.SeatSideCountName);
        take(r.SeatSideCountBetName);
        take(r.SeatSideCountIrc);
        take(r.SeatAceAdjust);
        take(r.SeatTenSideCount);
        take(r.SeatInferenceNumber);
        take(r.SeatInferenceName);
        // The betting strategy and its count.
        take(r.SeatBetNumber);
        take(r.SeatBetName);
        take(r.SeatBetName2);
        take(r.SeatBetCardValues);
        take(r.SeatSuitsAndFaces);
        take(r.SeatNextCardOnly);
    }
}

// ---- Table conversions ----

void convertSideCountTable(SeatSetupRecord& r) {
    // Runs once per record. seatSetupFromOlderBytes resets this mark for shorter records so that
    // their legacy table is taken over here.
    if (r.BetCountsConverted == -1) return;
    r.BetCountsConverted = -1;
    // Only the rows the older table had are taken from it; the per-card rows
    // (11 to 52, zero in older files) and row 0 keep what the record holds.
    for (std::size_t slot = 0; slot < 7; ++slot)
        for (std::size_t d = 1; d <= 10; ++d) r.SeatBetCardValues[slot][d] = r.LegacySeatBetCounts[slot][d];
}

void setCustomTcDefaults(SimSetupRecord& r, int seat) {
    // Seats count from 0 here. The check comes before the cast and the subscripts below, which do
    // not check their range.
    if (seat < 0 || seat > 6) throw std::out_of_range("seat " + std::to_string(seat) + " is not 0 to 6");
    const auto s = static_cast<std::size_t>(seat);
    // A seat that already has rows keeps its table, so calling this again does not undo edits.
    if (r.CustomTcRows[s] != 0) return;
    static constexpr float kDepth[10] = {6, 5, 4, 3, 2.5f, 2, 1.5f, 1, 0.5f, 0.25f};
    // Each divisor is twice the depth in the same row, for example 6 with 12 and 2.5 with 5. The
    // two lists must stay equally long and in step.
    static constexpr float kDivisor[10] = {12, 10, 8, 6, 5, 4, 3, 2, 1, 0.5f};
    r.CustomTcRows[s] = 10;
    for (std::size_t row = 0; row < 10; ++row) {
        r.CustomTcDepth[s][row] = kDepth[row];
        r.CustomTcDivisor[s][row] = kDivisor[row];
    }
    r.CustomTcEstimate[s] = 1;
}

void setStandardShoe(SimSetupRecord& r, int decks) {
    // Nine cells get four cards per deck and the last gets sixteen for the ten-valued cards. Six
    // decks give 24 in each of the nine and 96 in the last, 312 cards together.
    for (std::size_t i = 0; i < 9; ++i) r.ShoeContents[i] = static_cast<std::int16_t>(4 * decks);
    r.ShoeContents[9] = static_cast<std::int16_t>(16 * decks);
}

// ---- Save-time rules ----

std::string storeDebugCards(SimSetupRecord& r) {
    // Cards are collected here first and stored only after the whole list has been read. A bad
    // entry therefore returns its message with the record unchanged.
    std::vector<std::int16_t> cards;
    if (!isEmptyDebugList(r.DebugCardList)) {
        const std::string list = trimRight(r.DebugCardList);
        std::size_t start = 0;
        // After the last entry, start becomes size + 1, which ends the loop. With a trailing
        // comma, start equals size once and gives an empty token, which is skipped below.
        while (start <= list.size()) {
            std::size_t comma = list.find(',', start);
            if (comma == std::string::npos) comma = list.size();
            std::string_view token(list.data() + start, comma - start);
            // Blank entries are ignored and not refused, so "5,,6" stores 5 and 6.
            if (token.find_first_not_of(' ') != std::string_view::npos) {
                auto v = parseWhole(token);
                if (!v || *v < 1 || *v > 10)
                    return "The debug cards must be numbers from 1 (Ace) to 10 separated by commas; \"" +
                           std::string(token) + "\" is not one.";
                // Entries beyond the capacity of DebugCardValues are still checked but not stored.
                if (cards.size() < r.DebugCardValues.size()) cards.push_back(static_cast<std::int16_t>(*v));
            }
            start = comma + 1;
        }
    }
    // Clearing first keeps values of a longer earlier list from remaining behind the new ones.
    r.DebugCardValues = {};
    std::copy(cards.begin(), cards.end(), r.DebugCardValues.begin());
    r.DebugCardCount = static_cast<std::int16_t>(cards.size());
    // Debugging cannot stay on without cards; an empty list switches it off.
    if (cards.empty()) r.DebugOn = 0;
    return {};
}

void applyPlayersPlusRounds(SetupPair& pair) {
    if (pair.sim.PenetrationMode != 1 || pair.seat.PlayersPlusRoundsOn == 0) return;
    // The stored figure is players plus rounds, so the players are taken off again: 7 with 3
    // players gives 4 rounds. With 5 players a figure of 3 would give -2, which is raised to 1.
    const int rounds = pair.seat.PlayersPlusRounds - static_cast<int>(pair.sim.PlayersChar);
    pair.sim.RoundsPerShoe = static_cast<std::int16_t>(std::max(1, rounds));
}

// The tests run in rising priority and each overwrites the one before. With flags 0 and 2 both on
// the code is 6, so reordering these lines would change the result.
void storeBlackjackBonusCode(SimSetupRecord& r) {
    std::uint8_t code = 0;
    if (r.BonusFlags[1] != 0) code = 4;  // AJ Spades
    if (r.BonusFlags[0] != 0) code = 7;  // AJ Blackjack
    if (r.BonusFlags[2] != 0) code = 6;  // AJ Black
    r.BlackjackBonusCode = code;
}

std::string prepareSetupForSave(SetupPair& pair) {
    SimSetupRecord& r = pair.sim;
    // This is the only step that can refuse the save, so it comes first; on a problem the
    // remaining fields have not been altered.
    std::string problem = storeDebugCards(r);
    if (!problem.empty()) return problem;
    applyPlayersPlusRounds(pair);
    storeBlackjackBonusCode(r);
    for (auto& cell : r.ShoeContents) cell = std::min<std::int16_t>(cell, 32000);
    r.CurrentFormatChar = 1;
    // The legacy codes are dropped here without being translated. convertLegacyRuleCodes must have
    // run on the record beforehand, or the choices they stand for are lost.
    r.LegacyDoubleCode = 0;
    r.LegacyCode1166 = 0;
    r.LegacyBlackjackPay = 0;
    r.SaveScratch = 0;
    return {};
}

// ---- Older record lengths ----

void applyHoleCardDefaults(SimSetupRecord& r) {
    // The mark protects values that were already entered; without it this would reset them on
    // every call.
    if (r.HcBlockSet == -1) return;
    r.NcPartial = 0;
    r.NcSeenPercent = 100;
    r.NcCardChecks = {};
    r.NcStrategyNumber = 0;
    r.NcStrategyName = std::string(42, ' ');
    r.NcFirstSeat = 0;
    r.NcErrorRate = 0;
    r.Reserved14523 = {};
    r.HcErrorRate = 0;
    r.Reserved14569 = {};
    // The tail is filled with the character '0', not with zero bytes.
    r.ReservedTail = std::string(1911, '0');
    r.HcBlockSet = -1;
}

SimSetupRecord simSetupFromOlderBytes(const Bytes& bytes) {
    if (bytes.size() != kOlderSimSetupSize && bytes.size() != SimSetupRecord::kSize)
        throw std::invalid_argument("a set-up record holds " + groupedCount(kOlderSimSetupSize) + " or " +
                                    byteCount(SimSetupRecord::kSize) + ", not " + groupedCount(bytes.size()));
    // Shorter records are extended with zero bytes to the full size, because fromBytes is given a
    // complete record. The length check above ensures that the copy cannot run past the end.
    Bytes full(SimSetupRecord::kSize, 0);
    std::copy(bytes.begin(), bytes.end(), full.begin());
    SimSetupRecord r = SimSetupRecord::fromBytes(std::move(full));
    // Called for both lengths; HcBlockSet decides, so a full-length record marked -1 keeps its
    // stored values.
    applyHoleCardDefaults(r);
    return r;
}

SeatSetupRecord seatSetupFromOlderBytes(const Bytes& bytes) {
    const std::size_t n = bytes.size();
    if (n != kOlderSeatSetupSizeA && n != kOlderSeatSetupSizeB && n != SeatSetupRecord::kSize)
        throw std::invalid_argument("a seat set-up record holds " + groupedCount(kOlderSeatSetupSizeA) +
                                    ", " + groupedCount(kOlderSeatSetupSizeB) + " or " +
                                    byteCount(SeatSetupRecord::kSize) + ", not " + groupedCount(n));
    Bytes full(SeatSetupRecord::kSize, 0);
    std::copy(bytes.begin(), bytes.end(), full.begin());
    SeatSetupRecord r = SeatSetupRecord::fromBytes(std::move(full));
    // Only shorter records are reset. Clearing the mark makes a later convertSideCountTable take
    // over the legacy counts; that conversion is not done here.
    if (n != SeatSetupRecord::kSize) {
        r.BetCountsConverted = 0;
        r.SeatSuitsAndFaces = {};
    }
    return r;
}

// ---- Small readings ----

std::optional<std::int16_t> parseCdCard(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.size() == 1) {
        // The cast to unsigned char is needed because std::toupper is undefined for negative char
        // values.
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        if (c == 'A') return 1;
        if (c == 'T' || c == 'X') return 10;
    }
    auto v = parseWhole(text);
    if (!v || *v < 1) return std::nullopt;
    // Anything above 10 counts as a ten, so "13" gives 10. Capping before the cast also keeps
    // large numbers within 16 bits, and 10L matches the long that std::min compares it with.
    return static_cast<std::int16_t>(std::min(*v, 10L));
}

// With a count of 5, k from 0 to 3 qualifies and 4 does not. A count of 1 or 0 leaves no k from 0
// upwards that qualifies.
bool isCustomBonusRule(const SimSetupRecord& r, int k) { return k <= r.CustomRuleBonusCount - 2; }

std::pair<int, int> seatIndexRange(const SeatSetupRecord& r, int slot) {
    const auto s = static_cast<std::size_t>(slot);
    // at() throws std::out_of_range for a bad slot, including a negative one, which the cast turns
    // into a huge index. It therefore has to come before the unchecked subscripts below. Any mark
    // other than a capital 'Y' gives the full range of -99 to 99.
    if (r.SeatIndexRangeSetChar.at(s) != 'Y') return {-99, 99};
    return {r.SeatIndexRangeFrom[s], r.SeatIndexRangeTo[s]};
}

}  // namespace zb
