// Betting strategy; see bet_strategy_record.h.
#include "common/records/bet_strategy_record.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "common/records/byte_count.h"
#include "common/records/file_io.h"
#include "common/records/strategy_files.h"

namespace zb {
namespace fs = std::filesystem;
using record_detail::FieldCodec;

namespace {

// `bets` is the width of the table meant, 51 or 201. Both indexes are checked separately because a
// bad row could still give a valid element: row 22 of bet 0 would land on row 0 of bet 1.
std::size_t tableElement(int r, int b, int bets) {
    if (r < 0 || r >= BetStrategyRecord::kCountRows || b < 0 || b >= bets)
        throw std::out_of_range("bet table cell (" + std::to_string(r) + ", " + std::to_string(b) +
                                ") outside count rows 0..21 and previous bets 0.." + std::to_string(bets - 1));
    // The count row varies fastest: row 3 of bet 2 is element 3 + 22 x 2 = 47. The last cell of an
    // advanced table is 21 + 22 x 200 = 4421, the end of its 4422 elements.
    return static_cast<std::size_t>(r + BetStrategyRecord::kCountRows * b);
}

}  // namespace

// The fields lie back to back, so each offset is the previous one plus that field's size:
// LegacyBetTable at 103 holds 1122 values of 2 bytes and ends at 2347, where LegacyBetTable2
// begins. Changing the size of one field would shift everything after it and break existing files.
void BetStrategyRecord::visit(FieldCodec& c) {
    c.text("BetSpare0", 0, 12, BetSpare0);
    c.text("BetName", 12, 26, BetName);
    c.text("BetSpare2", 38, 1, BetSpare2);
    c.i16("ShuffleBet", 39, ShuffleBet);
    c.i16("ShuffleHands", 41, ShuffleHands);
    c.i16("SeatsRequired", 43, SeatsRequired);
    c.i16("WongInCondition", 45, WongInCondition);
    c.i16("WongInValue", 47, WongInValue);
    c.i16("WongOutCondition", 49, WongOutCondition);
    c.i16("WongOutValue", 51, WongOutValue);
    c.i16("BetSpare10", 53, BetSpare10);
    c.i16s("LastHandStatus", 55, LastHandStatus);
    c.i16s("BetSpare12", 79, BetSpare12);
    c.i16s("LegacyBetTable", 103, LegacyBetTable);
    c.i16s("LegacyBetTable2", 2347, LegacyBetTable2);
    c.i16("CountRangeStart", 4591, CountRangeStart);
    c.i16("CountRangeEnd", 4593, CountRangeEnd);
    c.i16("BetSpare17", 4595, BetSpare17);
    c.i16s("StandardHands", 4597, StandardHands);
    c.i16s("StandardBets", 4643, StandardBets);
    c.i16("NoIncreaseAfterLoss", 4689, NoIncreaseAfterLoss);
    c.i16("NoDecreaseAfterWin", 4691, NoDecreaseAfterWin);
    c.i16("BetSpare22", 4693, BetSpare22);
    c.i16("SameBetAfterPush", 4695, SameBetAfterPush);
    c.i16("NoLargeIncreases", 4697, NoLargeIncreases);
    c.i16("NoLargeDecreases", 4699, NoLargeDecreases);
    c.i16("ResetAfterShuffle", 4701, ResetAfterShuffle);
    c.i16("BetSpare27", 4703, BetSpare27);
    c.i16("BasicStrategy", 4705, BasicStrategy);
    c.i16("ByRunningCount", 4707, ByRunningCount);
    c.i16("MultiBetOn", 4709, MultiBetOn);
    c.i16s("MultiBetNumbers", 4711, MultiBetNumbers);
    c.i16s("MultiBetSwitchValues", 4727, MultiBetSwitchValues);
    c.i16("EnterShoeMultiple", 4743, EnterShoeMultiple);
    c.i16("CountRangeBase", 4745, CountRangeBase);
    c.i16("MultiHandIncrement", 4747, MultiHandIncrement);
    c.i16("MultiBetFactor", 4749, MultiBetFactor);
    // The one table of 4-byte values: 8 x 4 = 32 bytes lead to the next field at 4783.
    c.i32s("MultiBetBankrolls", 4751, MultiBetBankrolls);
    c.i16("ForceShuffleOnExit", 4783, ForceShuffleOnExit);
    c.i16s("BetSpare39", 4785, BetSpare39);
    c.i16s("AdvancedTable", 4817, AdvancedTable);
    c.i16s("AdvancedTable2", 13661, AdvancedTable2);
    c.i16("TablesWidened", 22505, TablesWidened);
    c.i16("WongOutLimit", 22507, WongOutLimit);
    c.i16("FindTableDelay", 22509, FindTableDelay);
    c.i16("LastRoundBet", 22511, LastRoundBet);
    c.i16("LastRoundBetUnits", 22513, LastRoundBetUnits);
    c.i16("WongByDepth", 22515, WongByDepth);
    c.i16s("WongInValues", 22517, WongInValues);
    c.i16s("WongOutValues", 22533, WongOutValues);
    c.i16s("ObserveStopValues", 22549, ObserveStopValues);
    c.i16("WongValuesSet", 22565, WongValuesSet);
    c.i16("SecondCutCard", 22567, SecondCutCard);
    c.i16("RestrictedCards", 22569, RestrictedCards);
    c.i16("ReentryDelay", 22571, ReentryDelay);
    c.i16("BetTwoHandsMode", 22573, BetTwoHandsMode);
    c.i16("BetTwoHandsCount", 22575, BetTwoHandsCount);
    // The reserved text fills the record to its end: 22577 + 935 = 23512, which is kSize.
    c.text("BetReserved", 22577, 935, BetReserved);
}

// The non-const accessors return a reference into the member array, so assigning to the result
// edits the table; the const ones return a copy of the value.
std::int16_t& BetStrategyRecord::legacyBetTable(int r, int b) { return LegacyBetTable[tableElement(r, b, kLegacyBets)]; }
std::int16_t BetStrategyRecord::legacyBetTable(int r, int b) const {
    return LegacyBetTable[tableElement(r, b, kLegacyBets)];
}
std::int16_t& BetStrategyRecord::legacyBetTable2(int r, int b) {
    return LegacyBetTable2[tableElement(r, b, kLegacyBets)];
}
std::int16_t BetStrategyRecord::legacyBetTable2(int r, int b) const {
    return LegacyBetTable2[tableElement(r, b, kLegacyBets)];
}
// The advanced tables differ from the legacy ones only in width: previous bet 51 is valid here and
// throws there.
std::int16_t& BetStrategyRecord::advancedTable(int r, int b) { return AdvancedTable[tableElement(r, b, kAdvancedBets)]; }
std::int16_t BetStrategyRecord::advancedTable(int r, int b) const {
    return AdvancedTable[tableElement(r, b, kAdvancedBets)];
}
std::int16_t& BetStrategyRecord::advancedTable2(int r, int b) {
    return AdvancedTable2[tableElement(r, b, kAdvancedBets)];
}
std::int16_t BetStrategyRecord::advancedTable2(int r, int b) const {
    return AdvancedTable2[tableElement(r, b, kAdvancedBets)];
}

// ---------------------------------------------------------------- files

fs::path betStrategyPath(const fs::path& dataFolder, int fileNumber) {
    return dataFilePath(dataFolder, strategy_files::betFileName(fileNumber));
}

BetStrategyRecord readBetStrategy(const fs::path& dataFolder, int fileNumber, IfMissing ifMissing) {
    fs::path file = betStrategyPath(dataFolder, fileNumber);
    // With an error_code the test does not throw; if the test itself fails it returns false, and
    // the file is treated as missing.
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        // Zeros stand in only for a missing file. One that exists with the wrong length throws in
        // both modes.
        if (ifMissing == IfMissing::ReadZeros) return BetStrategyRecord();
        throw FileError(file, "the betting strategy does not exist");
    }
    Bytes data = readWholeFile(file);
    // Tested before the size so that an empty file gets a message of its own instead of the one
    // about damage.
    if (data.empty()) throw FileError(file, "the betting-strategy file is empty");
    if (data.size() != BetStrategyRecord::kSize)
        throw FileError(file, "the betting-strategy file is damaged: it holds " + byteCount(data.size()) +
                                  ", expected " + groupedCount(BetStrategyRecord::kSize));
    return BetStrategyRecord::fromBytes(data);
}

void writeBetStrategy(const fs::path& dataFolder, int fileNumber, const BetStrategyRecord& record) {
    writeFileAtomic(betStrategyPath(dataFolder, fileNumber), record.toBytes());
}

// ---------------------------------------------------------------- editing

void WidenLegacyBetTables(BetStrategyRecord& record) {
    // Any non-zero value counts as widened. Without this return a second call would clear the
    // advanced tables and lose every bet entered for previous bets 51 to 200.
    if (record.TablesWidened != 0) return;
    record.TablesWidened = -1;
    // The legacy tables stop at previous bet 50, so the clearing is what settles 51 to 200: they
    // hold 0 after widening.
    record.AdvancedTable.fill(0);
    record.AdvancedTable2.fill(0);
    for (int r = 0; r < BetStrategyRecord::kCountRows; ++r)
        for (int b = 0; b < BetStrategyRecord::kLegacyBets; ++b) {
            record.advancedTable(r, b) = record.legacyBetTable(r, b);
            record.advancedTable2(r, b) = record.legacyBetTable2(r, b);
        }
}

// Only an exact 0 is replaced, so other values pass unchanged and a second call does nothing. A
// zero in one of these fields does not survive the call.
void applyBetEditorDefaults(BetStrategyRecord& record) {
    if (record.ShuffleHands == 0) record.ShuffleHands = 1;
    if (record.LastRoundBetUnits == 0) record.LastRoundBetUnits = 5;
    if (record.ReentryDelay == 0) record.ReentryDelay = 6;
    if (record.RestrictedCards == 0) record.RestrictedCards = 156;
}

void fillDepthColumns(BetStrategyRecord& record, bool markFilled) {
    // Unlike TablesWidened, a negative value here does not count as set; the columns are filled
    // again.
    if (record.WongValuesSet >= 1) return;
    record.WongInValues.fill(record.WongInValue);
    record.WongOutValues.fill(record.WongOutValue);
    record.ObserveStopValues.fill(-99);
    // While the mark is not set, a later call fills the columns again from the single values and
    // overwrites any edits made to them.
    if (markFilled) record.WongValuesSet = 1;
}

// ---------------------------------------------------------------- checks

namespace {

// Equals the last previous bet of the advanced tables, kAdvancedBets - 1, so a total within it is
// a valid next row.
constexpr int kMaxBet = 200;

// Why a bet cannot be played, or an empty text when it can. A bet names the
// row of the bet table for the next round: a plain bet (up to 999 units,
// capped at the largest bet) is its own row; a bet above 1000 carries one
// extra hand per thousand (at most six), and the row is the total of all
// hands, each capped at the largest bet. A bet of whole thousands would
// play its hands with no units and is refused, as is a negative bet (a
// player with no hands).
std::string betFault(int bet) {
    if (bet < 0) return "a bet may not be negative";
    // A whole number of thousands names extra hands of no units ("2x0").
    if (bet >= 1000 && bet % 1000 == 0)
        return std::to_string(bet / 1000 + 1) + " hands of 0 units cannot be bet";
    // 1000 itself was refused just above, so this passes 0 to 999. These need no total, since a
    // plain bet is capped at 200 and always has a row.
    if (bet <= 1000) return {};
    int extra = 0;
    // 3050 goes to 2050, 1050 and 50, giving three extra hands of 50 units. The limit of six can
    // leave more than 1000 behind: 7050 stops at 1050, which the cap below turns into 200.
    while (bet > 1000 && extra < 6) {
        bet -= 1000;
        ++extra;
    }
    int units = std::min(bet, kMaxBet);
    // The first hand is not among the extra ones, hence the + 1. For 3050 the total is 4 x 50 =
    // 200, which is just allowed; 3060 gives 240 and is refused.
    int total = (extra + 1) * units;
    if (total <= kMaxBet) return {};
    return std::to_string(extra + 1) + " hands of " + std::to_string(units) + " units make " +
           std::to_string(total) + " units, more than the largest bet of " + std::to_string(kMaxBet);
}

// Adds at most one message per table: the first bad bet is quoted in full and the others are only
// counted, so a badly filled table does not produce thousands of lines.
void checkTable(const BetStrategyRecord& record, bool won, std::vector<std::string>& problems) {
    const char* name = won ? "\"Won\"" : "\"Lost\"";
    int bad = 0;
    std::string first;
    // With the previous bet in the outer loop, the bet quoted is the one with the lowest last bet
    // and, within it, the lowest count row.
    for (int b = 1; b < BetStrategyRecord::kAdvancedBets; ++b)
        for (int r = 0; r < BetStrategyRecord::kCountRows; ++r) {
            int bet = won ? record.advancedTable(r, b) : record.advancedTable2(r, b);
            std::string fault = betFault(bet);
            if (fault.empty()) continue;
            if (bad++ == 0)
                first = "The bet " + std::to_string(bet) + " in the " + name + " table (count row " +
                        std::to_string(r) + ", last bet " + std::to_string(b) + ") cannot be played: " + fault + ".";
        }
    if (bad == 0) return;
    // `bad` includes the bet already quoted, so 2 means one further bet.
    if (bad == 2) first += " 1 further bet of that table cannot be played either.";
    if (bad > 2) first += " " + std::to_string(bad - 1) + " further bets of that table cannot be played either.";
    problems.push_back(first);
}

}  // namespace

std::vector<std::string> checkBetStrategy(const BetStrategyRecord& record) {
    std::vector<std::string> problems;
    // A run bets from the tables as they stand once an older record has been
    // widened.
    BetStrategyRecord widened = record;
    // Works on the copy, so the caller's record keeps its tables and its TablesWidened; for a
    // record already widened this changes nothing.
    WidenLegacyBetTables(widened);
    checkTable(widened, true, problems);
    checkTable(widened, false, problems);

    // Only the exact value -1 turns the shuffle bet on; with any other value its fields are not
    // checked.
    if (record.ResetAfterShuffle == -1) {
        // Puts hands and units into the form betFault reads, with one thousand per extra hand: 2
        // hands of 50 give 2000 + 50 - 1000 = 1050. The sum is made in int, so it cannot wrap
        // before the range test.
        int entry = record.ShuffleHands * 1000 + record.ShuffleBet - 1000;
        // The entry must fit 16 bits like the table bets: 40 hands of 0 units give 39000, above
        // 32767, and are reported as too large without reaching betFault.
        if (entry < std::numeric_limits<std::int16_t>::min() || entry > std::numeric_limits<std::int16_t>::max()) {
            problems.push_back("The shuffle bet of " + std::to_string(record.ShuffleHands) + " hands of " +
                               std::to_string(record.ShuffleBet) + " units is too large.");
        } else if (entry > 0) {
            std::string fault = betFault(entry);
            if (!fault.empty())
                problems.push_back("The shuffle bet of " + std::to_string(record.ShuffleHands) + " hands of " +
                                   std::to_string(record.ShuffleBet) + " units cannot be played: " + fault + ".");
        }
    }
    return problems;
}

}  // namespace zb
