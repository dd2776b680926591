// Playing strategy; see play_strategy_record.h.
#include "common/records/play_strategy_record.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include "common/records/byte_count.h"
#include "common/records/file_io.h"
#include "common/records/strategy_files.h"

namespace zb {
namespace fs = std::filesystem;
using record_detail::FieldCodec;

namespace {

// Both bounds are inclusive, so callers pass the last valid index and not the count. `what` names
// the index in the exception's text.
void checkIndex(const char* what, int value, int low, int high) {
    if (value < low || value > high)
        throw std::out_of_range(std::string(what) + " index " + std::to_string(value) + " outside " +
                                std::to_string(low) + ".." + std::to_string(high));
}

// The plane runs fastest, then kind, row and column; the factors are the products of the sizes
// before them (8, 8 * 7, 56 * 11). Plane 1, kind 2, row 3, column 4 is element 1 + 16 + 168 + 2464
// = 2649. Nothing is tested here, so the callers check every index first.
std::size_t cellElement(int v, int k, int h, int column) {
    return static_cast<std::size_t>(v + 8 * k + 56 * h + 616 * column);
}

// The dealer column is left to the callers, because the two records accept different column
// ranges.
void checkCell(int v, int k, int h) {
    checkIndex("plane", v, 0, PlayStrategyRecord::kPlanes - 1);
    checkIndex("decision kind", k, 0, PlayStrategyRecord::kKinds - 1);
    checkIndex("hand row", h, 0, PlayStrategyRecord::kRows - 1);
}

// The set runs fastest, so entry e of all four sets lies together: set 2, entry 5 is element 2 + 4
// * 5 = 22. Both indexes are tested because a set of 4 would otherwise silently address the next
// entry.
std::size_t cdElement(int j, int e) {
    checkIndex("composition set", j, 0, PlayStrategyRecord::kCdSets - 1);
    checkIndex("composition entry", e, 0, PlayStrategyRecord::kCdEntries - 1);
    return static_cast<std::size_t>(j + 4 * e);
}

}  // namespace

// ---------------------------------------------------------------- record 1

void PlayStrategyRecord::visit(FieldCodec& c) {
    // This list fixes the file format, so a field can change its size only if every later offset
    // moves too. The last text ends at 16136 + 872 = 17008, the same length the extension's fields
    // reach, which lets both records be handled as equal blocks of one file.
    c.text("StrategyName", 0, 30, StrategyName);
    c.i16s("IndexCells", 30, IndexCells);
    c.i16s("CardValues", 13582, CardValues);
    c.i16("InsuranceRule", 13604, InsuranceRule);
    c.i16("InsuranceRuleAux", 13606, InsuranceRuleAux);
    c.i16s("TableSetModes", 13608, TableSetModes);
    c.i16s("AffectingOptions", 13720, AffectingOptions);
    c.i16("TrueCountDivisor", 13730, TrueCountDivisor);
    c.i16("SingleColumnsDecks", 13732, SingleColumnsDecks);
    c.i16("PlaySpare9", 13734, PlaySpare9);
    c.i16("PlaySpare10", 13736, PlaySpare10);
    c.i16("StartingCountBase", 13738, StartingCountBase);
    c.i16s("InsuranceByDecks", 13740, InsuranceByDecks, 1);
    c.i16("StartingCountStep", 13756, StartingCountStep);
    c.i16("PlaySpare14", 13758, PlaySpare14);
    c.i16s("InsuranceHandTable", 13760, InsuranceHandTable);
    c.i16s("BlackCardValues", 13780, BlackCardValues);
    c.i16s("StartingCounts", 13802, StartingCounts);
    c.i16("StartingCountsSet", 13818, StartingCountsSet);
    c.i16("SeparateRedBlack", 13820, SeparateRedBlack);
    c.i16("HalfPoints", 13822, HalfPoints);
    c.i16s("MultiStrategyNumbers", 13824, MultiStrategyNumbers);
    c.i16s("MultiSwitchValues", 13840, MultiSwitchValues);
    c.i16("MultiIndexStrategy", 13856, MultiIndexStrategy);
    c.i16("MultiParameterTables", 13858, MultiParameterTables);
    c.i16s("SideCountCards", 13860, SideCountCards);
    c.i16s("GroupIndexes", 13882, GroupIndexes);
    c.i16("MultiDecisionFactor", 13962, MultiDecisionFactor);
    c.i32s("MultiSwitchBankrolls", 13964, MultiSwitchBankrolls);
    c.u8s("CdIndexCards", 13996, CdIndexCards);
    c.u8s("CdIndexHands", 14396, CdIndexHands);
    c.u8s("CdIndexValues", 15596, CdIndexValues);
    c.i16s("CdIndexCounts", 15996, CdIndexCounts);
    c.i16("PlaySpare33", 16004, PlaySpare33);
    c.i16("DoubleExposure", 16006, DoubleExposure);
    c.i16("EarlySurrender", 16008, EarlySurrender);
    c.i16("PlaySpare36", 16010, PlaySpare36);
    c.i16s("MultiStartCards", 16012, MultiStartCards);
    c.i16("InsuranceTweak", 16032, InsuranceTweak);
    c.i16("TenthsIndexes", 16034, TenthsIndexes);
    c.u8s("CdIndexFlags", 16036, CdIndexFlags);
    c.text("PlayReserved", 16136, 872, PlayReserved);
}

// Returns a reference into the record, so assigning to the result changes the strategy itself. A
// bad index throws before any cell is touched.
std::int16_t& PlayStrategyRecord::indexCell(int v, int k, int h, int d) {
    checkCell(v, k, h);
    checkIndex("dealer column", d, 0, kColumns - 1);
    return IndexCells[cellElement(v, k, h, d)];
}
std::int16_t PlayStrategyRecord::indexCell(int v, int k, int h, int d) const {
    // The cast only borrows the checked lookup of the other overload; the cell is returned by
    // value, so a const record cannot be changed through it.
    return const_cast<PlayStrategyRecord*>(this)->indexCell(v, k, h, d);
}

std::int16_t& PlayStrategyRecord::tableSetMode(int v, int k) {
    checkIndex("plane", v, 0, kPlanes - 1);
    checkIndex("decision kind", k, 0, kKinds - 1);
    // Modes are kept per plane and kind, plane fastest, without row or column: plane 3 of kind 2
    // is element 3 + 8 * 2 = 19.
    return TableSetModes[static_cast<std::size_t>(v + 8 * k)];
}

std::int16_t& PlayStrategyRecord::groupIndex(int row, int value) {
    checkIndex("group-index row", row, 0, 7);
    checkIndex("group-index value", value, 0, 4);
    // Eight rows of five values, row fastest: row 2, value 4 is element 2 + 32 = 34, and the last
    // is 7 + 32 = 39.
    return GroupIndexes[static_cast<std::size_t>(row + 8 * value)];
}
std::int16_t PlayStrategyRecord::groupIndex(int row, int value) const {
    return const_cast<PlayStrategyRecord*>(this)->groupIndex(row, value);
}

// Dealer card, hand and value of an entry are all found through cdElement, so the arrays run in
// parallel and an entry must be moved or cleared in each of them.
std::uint8_t& PlayStrategyRecord::cdIndexCard(int j, int e) { return CdIndexCards[cdElement(j, e)]; }
std::uint8_t PlayStrategyRecord::cdIndexCard(int j, int e) const { return CdIndexCards[cdElement(j, e)]; }

std::uint8_t& PlayStrategyRecord::cdIndexHand(int j, int e, int card) {
    std::size_t base = cdElement(j, e);
    checkIndex("composition card", card, 0, 2);
    // The player's cards are three consecutive blocks of 400, one for each card position, with
    // cdElement's order inside each. Set 1, entry 2, card 2 is 9 + 800 = 809.
    return CdIndexHands[base + 400 * static_cast<std::size_t>(card)];
}
std::uint8_t PlayStrategyRecord::cdIndexHand(int j, int e, int card) const {
    return const_cast<PlayStrategyRecord*>(this)->cdIndexHand(j, e, card);
}

std::uint8_t& PlayStrategyRecord::cdIndexValue(int j, int e) { return CdIndexValues[cdElement(j, e)]; }
std::uint8_t PlayStrategyRecord::cdIndexValue(int j, int e) const { return CdIndexValues[cdElement(j, e)]; }

// ---------------------------------------------------------------- record 2

void PlayStrategyExtension::visit(FieldCodec& c) {
    // The 16,016 bytes are 8,008 two-byte cells, which is 13 dealer columns of 616 cells, in the
    // same order inside a column as in record 1.
    c.i16s("ExtensionCells", 0, ExtensionCells);
    c.text("ExtensionReserved", 16016, 992, ExtensionReserved);
}

std::int16_t& PlayStrategyExtension::extensionCell(int v, int k, int h, int d) {
    checkCell(v, k, h);
    checkIndex("dealer column", d, kFirstColumn, kLastColumn);
    // Columns keep their real numbers outside and are shifted to start at 0 for storage: with a
    // first column of 10, column 12 is the third block. A column below the first is refused by the
    // check above, before the subtraction could go negative.
    return ExtensionCells[cellElement(v, k, h, d - kFirstColumn)];
}
std::int16_t PlayStrategyExtension::extensionCell(int v, int k, int h, int d) const {
    return const_cast<PlayStrategyExtension*>(this)->extensionCell(v, k, h, d);
}

std::int16_t lookupIndexCell(const PlayStrategyRecord& record, const PlayStrategyExtension& extension, int v, int k,
                             int h, int d) {
    // The first extension column itself is taken from the extension, not from record 1. Callers
    // need a loaded extension as soon as they ask for such a column.
    if (d < PlayStrategyExtension::kFirstColumn) return record.indexCell(v, k, h, d);
    return extension.extensionCell(v, k, h, d);
}

// ---------------------------------------------------------------- files

int playerFileNumberOf(int slot) { return slot >= 8 && slot <= 17 ? slot + 92 : slot; }

// Slots 8..17 become file numbers 100..109 and every other slot keeps its number: 7 gives "7", 8
// gives "100", 17 gives "109".
std::string PlayerFileNumber(int slot) { return std::to_string(playerFileNumberOf(slot)); }

// Expects a file number, not a slot; a caller that holds a slot converts it with
// playerFileNumberOf first.
fs::path playStrategyPath(const fs::path& dataFolder, int fileNumber) {
    return dataFilePath(dataFolder, strategy_files::playFileName(fileNumber));
}

namespace {

constexpr std::size_t kOneRecord = PlayStrategyRecord::kSize;
constexpr std::size_t kTwoRecords = 2 * PlayStrategyRecord::kSize;

// The file's bytes, checked to hold at least record 1; nothing when the
// file does not exist and a missing file is to read as zeros. Bytes after
// the records a reader takes are left alone, as in any file of fixed-length
// records.
std::optional<Bytes> readStrategyBytes(const fs::path& file, IfMissing ifMissing) {
    std::error_code ec;
    // This form of exists reports through `ec` instead of throwing, and returns false on an error,
    // so a file whose status cannot be read is treated like a missing one.
    if (!fs::exists(file, ec)) {
        if (ifMissing == IfMissing::ReadZeros) return std::nullopt;
        throw FileError(file, "the playing strategy does not exist");
    }
    Bytes data = readWholeFile(file);
    // Only an absent file may read as zeros. One that exists but is empty or short throws whatever
    // `ifMissing` says.
    if (data.empty()) throw FileError(file, "the playing-strategy file is empty");
    if (data.size() < kOneRecord)
        throw FileError(file, "the playing-strategy file is damaged: it holds " + byteCount(data.size()) +
                                  ", less than one record of " + groupedCount(kOneRecord));
    return data;
}

// Cuts out one record, counted from 0, without a length test. Callers must know the data reaches
// its end: readStrategyBytes assures this for record 0, and record 1 needs the two-record test in
// readPlayStrategy.
Bytes recordBytes(const Bytes& data, std::size_t record) {
    auto from = data.begin() + static_cast<std::ptrdiff_t>(record * kOneRecord);
    return Bytes(from, from + static_cast<std::ptrdiff_t>(kOneRecord));
}

}  // namespace

// Reads record 1 alone, so a double-exposure strategy loads here even when its second record is
// absent; readPlayStrategy is the call that insists on it.
PlayStrategyRecord LoadPlayerRecord(const fs::path& dataFolder, int fileNumber, IfMissing ifMissing) {
    auto data = readStrategyBytes(playStrategyPath(dataFolder, fileNumber), ifMissing);
    if (!data) return PlayStrategyRecord();
    return PlayStrategyRecord::fromBytes(recordBytes(*data, 0));
}

void readPlayStrategy(const fs::path& dataFolder, int fileNumber, PlayStrategyRecord& record,
                      PlayStrategyExtension& extension, IfMissing ifMissing) {
    fs::path file = playStrategyPath(dataFolder, fileNumber);
    auto data = readStrategyBytes(file, ifMissing);
    if (!data) {
        // Only the record is zeroed; the caller's extension is left untouched, as it also is for a
        // strategy without double exposure. Its contents belong to the record just read only when
        // doubleExposure() is true.
        record = PlayStrategyRecord();
        return;
    }
    // Decoded into a local first: if the second record turns out to be missing, the exception
    // leaves both of the caller's objects as they were.
    PlayStrategyRecord first = PlayStrategyRecord::fromBytes(recordBytes(*data, 0));
    if (first.doubleExposure()) {
        if (data->size() < kTwoRecords)
            throw FileError(file, "the playing strategy is a double-exposure strategy but its file holds no "
                                  "second record (dealer columns 10 to 22)");
        extension = PlayStrategyExtension::fromBytes(recordBytes(*data, 1));
    }
    record = std::move(first);
}

void SavePlayerRecord(const fs::path& dataFolder, int fileNumber, const PlayStrategyRecord& record,
                      const PlayStrategyExtension& extension) {
    fs::path file = playStrategyPath(dataFolder, fileNumber);
    Bytes out = record.toBytes();
    // The flag in the record decides how much is written, the same flag readPlayStrategy uses to
    // decide whether to read a second record. Without it the given extension is ignored.
    if (record.doubleExposure()) {
        Bytes second = extension.toBytes();
        out.insert(out.end(), second.begin(), second.end());
    }
    // Writing records leaves every byte of the file beyond them as it was:
    // an old record 2 when only record 1 is written, and whatever follows.
    std::error_code ec;
    if (fs::exists(file, ec)) {
        const Bytes old = readWholeFile(file);
        // Only the part of the old file beyond the new bytes is carried over. Saving one record of
        // 17,008 bytes over a file of 34,016 keeps the last 17,008. If the old file cannot be
        // read, the exception comes before anything is replaced.
        if (old.size() > out.size())
            out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(out.size()), old.end());
    }
    writeFileAtomic(file, out);
}

void fillStartingCounts(PlayStrategyRecord& record) {
    // A nonzero mark means the table is already filled, so its values are kept and a second call
    // changes nothing. Later changes to the base or step therefore have no effect while the mark
    // stands.
    if (record.StartingCountsSet != 0) return;
    record.StartingCountsSet = 1;
    for (int j = 0; j < 8; ++j) {
        // Calculated as int, where even extreme 16-bit inputs cannot overflow, and then limited to
        // the range of the cell. Base -4 and step -4 give -4, -8 and so on down to -32; a result
        // of 40,000 is stored as 32,767.
        int value = record.StartingCountBase + j * record.StartingCountStep;
        value = std::clamp(value, static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                           static_cast<int>(std::numeric_limits<std::int16_t>::max()));
        record.StartingCounts[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(value);
    }
}

// ---------------------------------------------------------------- checks

std::vector<std::string> checkPlayStrategy(const PlayStrategyRecord& record) {
    // The order is that of the set numbers, and the tests below depend on it: set 0 alone has a
    // third card, and set 3 is the one without a dealer-card test.
    static const char* const setNames[PlayStrategyRecord::kCdSets] = {"hard-stand", "hard-double", "surrender",
                                                                      "split"};
    std::vector<std::string> problems;
    auto isCard = [](int c) { return c >= 1 && c <= 10; };
    for (int j = 0; j < PlayStrategyRecord::kCdSets; ++j) {
        const std::string set = std::string("composition-dependent ") + setNames[j] + " index";
        int count = record.CdIndexCounts[static_cast<std::size_t>(j)];
        if (count > PlayStrategyRecord::kCdEntries) {
            problems.push_back("The strategy lists " + std::to_string(count) + " " + set +
                               "es; at most 100 can be stored.");
            // After reporting, the count is cut to the array's size so that the stored entries are
            // still checked and the accessors do not throw. A count of 0 or less gives no entries
            // to check.
            count = PlayStrategyRecord::kCdEntries;
        }
        for (int e = 0; e < count; ++e) {
            const std::string entry = "The " + set + " in entry " + std::to_string(e + 1);
            // Entries of the first three sets with a dealer card of 100 or
            // more are switched off and never read.
            if (j < 3) {
                // Split entries skip this block, so neither the switch-off value nor the
                // dealer-card range is applied to them.
                int up = record.cdIndexCard(j, e);
                if (up >= 100) continue;
                if (!isCard(up)) {
                    problems.push_back(entry + " has the dealer card " + std::to_string(up) +
                                       "; a card value is 1 (ace) to 10.");
                    continue;
                }
            }
            int a = record.cdIndexHand(j, e, 0);
            int b = record.cdIndexHand(j, e, 1);
            // For sets other than 0 the third card is taken as 0 without looking at its cell,
            // which keeps it out of the range test and the total.
            int c = j == 0 ? record.cdIndexHand(j, e, 2) : 0;
            // A zero is accepted for the third card only; the first two must be real cards. The
            // total is not tested for an entry that fails here, so it is reported once.
            if (!isCard(a) || !isCard(b) || (c != 0 && !isCard(c))) {
                problems.push_back(entry + " has the player's cards " + std::to_string(a) + ", " + std::to_string(b) +
                                   (j == 0 ? ", " + std::to_string(c) : std::string()) +
                                   "; a card value is 1 (ace) to 10" + (j == 0 ? " (0 for no third card)." : "."));
                continue;
            }
            // Every card is at most 10 by now, so two cards cannot pass 20 and only three tens, a
            // total of 30, are reported.
            if (a + b + c > 29)
                problems.push_back(entry + " is a hand of " + std::to_string(a + b + c) +
                                   "; a three-card hand may total at most 29.");
        }
    }
    // An empty list means no problem was found. The record itself is never altered, so the caller
    // decides what to do with the messages.
    return problems;
}

}  // namespace zb
