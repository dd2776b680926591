// The Quillam table file (quillam_table_record.h): the fields of both records
// at their offsets, record numbers, reading a record in place and writing
// records atomically.
#include "common/records/quillam_table_record.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "common/records/byte_count.h"
#include "common/records/file_io.h"

namespace zb {
namespace fs = std::filesystem;

namespace quillam_file {

// Depth varies fastest, so the 105 depths of one slot lie side by side: slot 2, depth 3 gives 3 +
// 105 x 2 = 213, and the last cell, slot 36, depth 104, is 3884. Each index is checked by itself
// because slot 0, depth 105 would otherwise land on slot 1, depth 0.
int cellIndex(int slot, int depth) {
    if (slot < 0 || slot >= kSlots || depth < 0 || depth >= kDepths)
        throw std::out_of_range("Quillam table cell (slot " + std::to_string(slot) + ", depth " +
                                std::to_string(depth) + ") outside slots 0..36 and depths 0..104");
    return depth + kDepths * slot;
}

// Each deck index takes 32 records, two per rule set, so A records get the odd numbers: deck index
// 1, rule set 3 gives 32 + 6 + 1 = 39, and the last pair starts at 319.
int recordNumberA(int deckIndex, int ruleSet) {
    if (deckIndex < 0 || deckIndex >= kDeckIndexes || ruleSet < 0 || ruleSet >= kRuleSets)
        throw std::out_of_range("Quillam table pair (deck index " + std::to_string(deckIndex) +
                                ", rule set " + std::to_string(ruleSet) +
                                ") outside deck indexes 0..9 and rule sets 0..15");
    return kRecordsPerDeckIndex * deckIndex + 2 * ruleSet + 1;
}

int recordNumberB(int deckIndex, int ruleSet) {
    return recordNumberA(deckIndex, ruleSet) + 1;
}

// Numbers start at 1, so record 39 begins at 38 x 31,200 = 1,185,600. The multiplication is done
// in 64 bits.
std::uint64_t recordOffset(int recordNumber) {
    if (recordNumber < 1 || recordNumber > kRecordCount)
        throw std::out_of_range("Quillam table record " + std::to_string(recordNumber) + " outside 1..322");
    return static_cast<std::uint64_t>(recordNumber - 1) * kRecordSize;
}

}  // namespace quillam_file

void QuillamTableRecordA::visit(record_detail::FieldCodec& c) {
    c.numbers("RoundsByCell", 0, RoundsByCell);
    c.numbers("ResultsByCell", 15540, ResultsByCell);
    c.i16s("RuleExcluded", 31080, RuleExcluded);
    c.i16s("PlayersByDecks", 31100, PlayersByDecks);
    c.i16("LayoutVersion", 31118, LayoutVersion);
    c.i16("LowestCountPlus41", 31120, LowestCountPlus41);
    c.i16s("DeckIncluded", 31122, DeckIncluded);
    c.i32("RoundsMillions", 31140, RoundsMillions);
    // This one-byte text puts the 16-bit fields after it at odd offsets, so the record cannot be
    // overlaid with an ordinarily aligned struct.
    c.text("HalfCounts", 31144, 1, HalfCounts, '\0');
    c.i16("HalfRounding", 31145, HalfRounding);
    c.i16("HeadsUpSims", 31147, HeadsUpSims);
    c.i16("OddDeckSims", 31149, OddDeckSims);
    c.i16("DepthBetting", 31151, DepthBetting);
    c.i16("PlayerCount", 31153, PlayerCount);
    c.i16("TwoHandsCount", 31155, TwoHandsCount);
    c.i16("TwoHandsMode", 31157, TwoHandsMode);
    c.text("SpareTextA", 31159, 41, SpareTextA, '\0');
}

void QuillamTableRecordB::visit(record_detail::FieldCodec& c) {
    c.numbers("SquaresByCell", 0, SquaresByCell);
    // The 3,885 four-byte squares end at 15,540, and 261 four-byte skips end at 16,584, where the
    // spare text fills up the record.
    c.numbers("SkipsByDepth", 15540, SkipsByDepth);
    c.text("SpareTextB", 16584, 14616, SpareTextB, '\0');
}

Bytes readQuillamRecord(const fs::path& file, int recordNumber) {
    const std::uint64_t offset = quillam_file::recordOffset(recordNumber);
    std::error_code ec;
    if (!fs::exists(file, ec)) throw FileError(file, "file not found");
    if (!fs::is_regular_file(file, ec)) throw FileError(file, "is not a file");
    const std::uintmax_t length = fs::file_size(file, ec);
    if (ec) throw FileError(file, "cannot be read: " + ec.message());
    // The whole record must be present, not just its start: record 39 needs a file of at least
    // 1,216,800 bytes.
    if (length < offset + quillam_file::kRecordSize)
        throw FileError(file, "file is too short: " + byteCount(length) + ", record " +
                                  std::to_string(recordNumber) + " needs " +
                                  groupedCount(offset + quillam_file::kRecordSize));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileError(file, "cannot be opened for reading");
    Bytes data(quillam_file::kRecordSize);
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // The length was measured before the file was opened, so a short read is still checked for
    // here instead of returning a partly zero buffer.
    if (in.gcount() != static_cast<std::streamsize>(data.size()))
        throw FileError(file, "record " + std::to_string(recordNumber) + " could not be read whole");
    return data;
}

// The number must be that of an A record, as recordNumberA gives it; whether it is odd is not
// checked here.
QuillamTablePair readQuillamTablePair(const fs::path& file, int recordNumberA) {
    QuillamTablePair pair;
    pair.a = QuillamTableRecordA::fromBytes(readQuillamRecord(file, recordNumberA));
    pair.b = QuillamTableRecordB::fromBytes(readQuillamRecord(file, recordNumberA + 1));
    return pair;
}

void writeQuillamRecords(const fs::path& file, const std::vector<std::pair<int, Bytes>>& records) {
    std::uint64_t needed = 0;
    // This first pass checks every entry and finds the furthest byte needed before the file is
    // touched. Record 322 with 17,564 bytes needs 10,015,200 + 17,564 = 10,032,764.
    for (const auto& [number, bytes] : records) {
        if (number < 1 || number > quillam_file::kRecordCount)
            throw std::invalid_argument("Quillam table record " + std::to_string(number) + " outside 1..322");
        if (bytes.size() > quillam_file::kRecordSize)
            throw std::invalid_argument("Quillam table record " + std::to_string(number) + " of " +
                                        byteCount(bytes.size()) + ", longer than a record");
        needed = std::max<std::uint64_t>(needed, quillam_file::recordOffset(number) + bytes.size());
    }
    std::error_code ec;
    Bytes all;
    if (fs::exists(file, ec)) all = readWholeFile(file);
    // The image only ever grows, so the tail of a longer old file is kept.
    if (all.size() < needed) all.resize(static_cast<std::size_t>(needed), 0);
    // Entries are copied in list order, so if a number appears twice, the later bytes overwrite
    // the earlier ones.
    for (const auto& [number, bytes] : records)
        std::copy(bytes.begin(), bytes.end(),
                  all.begin() + static_cast<std::ptrdiff_t>(quillam_file::recordOffset(number)));
    writeFileAtomic(file, all);
}

}  // namespace zb
