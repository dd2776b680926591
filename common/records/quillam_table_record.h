// The Quillam table file "temp.SZZ": the results of a Quillam batch, one
// pair of records per deck count and rule set, the batch's parameters in
// every first record of a pair, and the batch's set-up pair at the end.
//
// The file is random access with a fixed record length of 31,200 bytes,
// records numbered from 1, no header. Records 1..320 are the tables:
// `QuillamTableRecordA` (rounds and summed round results by cell, then the
// batch's parameter block) at 32 x D + 2 x S + 1 and `QuillamTableRecordB`
// (summed squared results by cell, the back-counting player's skipped rounds
// by depth) at the same + 1, for deck index D (0..4: 8, 6 or 7, 4 or 5, 2 or
// 3, 1 decks; 5..9 the same played heads-up) and rule set S (0..15, odd the
// resplit-aces twin of the even one before it). Record 321 holds the batch's
// seat set-up in its first 10,400 bytes, record 322 its sim set-up in its
// first 17,564.
//
// The three tables of a pair hold 3,885 cells each, cell = depth + 105 x
// count slot (slots 0..36, depths 0..104); round results count tenths of a
// betting unit, squared results hundredths of a unit squared. A single-deck
// batch keeps a second set of cells, its depth counted in rounds, 30 columns
// above the first.
//
// Both records list their fields once (field_codec.h) and keep the image
// they were read from; decoding and encoding gives back every byte.
// The batch writes records with writeQuillamRecords, the viewer reads a pair
// with readQuillamTablePair; both report a missing or short file with a
// FileError naming it, and a read never creates a file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/records/byte_io.h"
#include "common/records/field_codec.h"

namespace zb {

namespace quillam_file {
inline constexpr const char* kFileName = "temp.SZZ";
inline constexpr std::size_t kRecordSize = 31200;
inline constexpr int kSlots = 37;    // count slots 0..36
inline constexpr int kDepths = 105;  // depth columns 0..104
inline constexpr int kCells = 3885;  // kSlots x kDepths
inline constexpr int kSkipDepths = 261;
inline constexpr int kDeckIndexes = 10;  // five deck counts, then the same heads-up
inline constexpr int kRuleSets = 16;
inline constexpr int kRecordsPerDeckIndex = 32;
inline constexpr int kHeadsUpRecordOffset = 160;  // five deck indexes further on
inline constexpr int kTableRecords = 320;
inline constexpr int kSeatSetupRecord = 321;
inline constexpr int kSimSetupRecord = 322;
inline constexpr int kRecordCount = 322;
inline constexpr std::uint64_t kLongestFile = std::uint64_t{kRecordCount} * kRecordSize;
inline constexpr std::int16_t kLayoutVersion = 79;

// The cell of count slot s (0..36) and depth column d (0..104); throws
// std::out_of_range outside them.
int cellIndex(int slot, int depth);
// Record numbers of the pair of deck index D (0..9) and rule set S (0..15):
// 32 x D + 2 x S + 1 for A, one more for B; std::out_of_range outside them.
int recordNumberA(int deckIndex, int ruleSet);
int recordNumberB(int deckIndex, int ruleSet);
// Byte offset of record n (1..322) in the file.
std::uint64_t recordOffset(int recordNumber);
}  // namespace quillam_file

// The first record of a pair: rounds and summed round results by cell, and
// the batch's parameter block (the same in every record A of a batch).
struct QuillamTableRecordA : record_detail::FieldRecord<QuillamTableRecordA> {
    static constexpr std::size_t kSize = quillam_file::kRecordSize;
    static constexpr const char* kRecordName = "Quillam table record A";
    static constexpr std::size_t kParameterBlock = 31080;  // where the parameters begin

    // An all-zero record. fromBytes, toBytes and layout() come from FieldRecord.
    QuillamTableRecordA() { decodeImage(); }
    // The record's fields in file order (field_codec.h).
    void visit(record_detail::FieldCodec& codec);

    std::array<float, quillam_file::kCells> RoundsByCell{};  // 0: rounds by cell
    std::array<float, quillam_file::kCells>
        ResultsByCell{};                          // 15,540: summed round results, tenths of a unit
    std::array<std::int16_t, 10> RuleExcluded{};  // 31,080: by rule choice 0..7, -1 not in the batch; [8] -1
    std::array<std::int16_t, 9>
        PlayersByDecks{};                        // 31,100: players set for 1, 2, 4, 6, 8 decks (3, 5, 7 too)
    std::int16_t LayoutVersion = 0;              // 31,118: 79
    std::int16_t LowestCountPlus41 = 0;          // 31,120: count index of slot 0 (a stored 0 means 40)
    std::array<std::int16_t, 9> DeckIncluded{};  // 31,122: -1 at 1, 2, 4, 6, 8 for the deck counts played
    std::int32_t RoundsMillions = 0;             // 31,140: rounds per item in millions, as entered
    std::string HalfCounts;                      // 31,144, 1 character: "Y" when slots are half counts
    std::int16_t HalfRounding = 0;               // 31,145: the engine's half-count rounding (2 downward)
    std::int16_t HeadsUpSims = 0;                // 31,147: -1 when every item also ran heads-up
    std::int16_t OddDeckSims = 0;                // 31,149: -1 for 7, 5, 3 decks instead of 6, 4, 2
    std::int16_t DepthBetting = 0;               // 31,151: the set-up's depth-betting flag
    std::int16_t PlayerCount = 0;                // 31,153: players of the run (plus 1 with two hands)
    std::int16_t TwoHandsCount = 0;              // 31,155: the count at which mode 2 plays two hands
    std::int16_t TwoHandsMode = 0;               // 31,157: 0 one hand, 1 two hands, 2 from the count
    std::string SpareTextA;                      // 31,159, 41 bytes, not set

    // Rounds and results of count slot s (0..36) at depth column d (0..104).
    float rounds(int slot, int depth) const { return RoundsByCell[quillam_file::cellIndex(slot, depth)]; }
    float results(int slot, int depth) const { return ResultsByCell[quillam_file::cellIndex(slot, depth)]; }
};

// The second record of a pair: summed squared results by cell, and the
// rounds the batch's back-counting player sat out by depth (zeros in the
// resplit-aces records).
struct QuillamTableRecordB : record_detail::FieldRecord<QuillamTableRecordB> {
    static constexpr std::size_t kSize = quillam_file::kRecordSize;
    static constexpr const char* kRecordName = "Quillam table record B";

    QuillamTableRecordB() { decodeImage(); }
    void visit(record_detail::FieldCodec& codec);

    std::array<float, quillam_file::kCells> SquaresByCell{};      // 0: hundredths of a unit squared
    std::array<float, quillam_file::kSkipDepths> SkipsByDepth{};  // 15,540: skipped rounds by depth
    std::string SpareTextB;                                       // 16,584, 14,616 bytes, not set

    float squares(int slot, int depth) const { return SquaresByCell[quillam_file::cellIndex(slot, depth)]; }
};

// The two records of one deck index and rule set.
struct QuillamTablePair {
    QuillamTableRecordA a;
    QuillamTableRecordB b;
};

// The 31,200 bytes of record `recordNumber` (1..322) of a table file. Throws
// FileError naming the file when it is missing, unreadable or too short to
// hold the whole record; std::out_of_range for a number outside 1..322.
Bytes readQuillamRecord(const std::filesystem::path& file, int recordNumber);

// Records `recordNumberA` (an A record) and the one after it (its B record).
QuillamTablePair readQuillamTablePair(const std::filesystem::path& file, int recordNumberA);

// Writes records into `file`, atomically: the file as it was (or nothing,
// when it does not exist), lengthened with zero bytes where a record lies
// beyond its end, with each record's bytes put at its place. A record may be
// shorter than 31,200 bytes (the set-up records 321 and 322 hold only their
// leading part); a longer one, or a number outside 1..322, throws
// std::invalid_argument before anything is written. Bytes beyond the records
// written, a longer old file's tail included, stay as they were. Throws
// FileError on failure; the old file is then left as it was.
void writeQuillamRecords(const std::filesystem::path& file,
                         const std::vector<std::pair<int, Bytes>>& records);

}  // namespace zb
