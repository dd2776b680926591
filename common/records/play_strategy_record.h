// Playing strategy: the file "USP<n>.dat" of the data folder.
//
// Record 1 (`PlayStrategyRecord`, 17,008 bytes) holds the name, the count
// indexes of the decision tables for dealer columns 0 to 10, the card point
// values, the insurance and starting-count settings and the multi-index,
// group-index and composition-dependent settings. Record 2
// (`PlayStrategyExtension`, 17,008 bytes) holds dealer columns 10 to 22 of
// the index cells; it is written and read only when `DoubleExposure` is set.
//
// Each record keeps the whole byte image it was read from; every named field
// is decoded into a member and encoded back at its offset, so unknown and
// spare bytes round-trip exactly. Arrays keep their stored order (first
// index varying fastest); the accessor functions take the indexes as the
// record's layout documents them and check them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/byte_io.h"
#include "common/records/field_codec.h"

namespace zb {

// Record 1 of "USP<n>.dat".
class PlayStrategyRecord : public record_detail::FieldRecord<PlayStrategyRecord> {
public:
    static constexpr std::size_t kSize = 17008;
    static constexpr const char* kRecordName = "playing-strategy record";
    // Index cells: plane v 0..7, decision kind k 0..6, hand row h 0..10,
    // dealer column d 0..10, at element v + 8k + 56h + 616d.
    static constexpr int kPlanes = 8;
    static constexpr int kKinds = 7;
    static constexpr int kRows = 11;
    static constexpr int kColumns = 11;
    static constexpr std::size_t kIndexCells = 6776;
    static constexpr int kCdSets = 4;        // 0 hard stand, 1 hard double, 2 surrender, 3 split
    static constexpr int kCdEntries = 100;   // entries per set

    // An all-zero record: what a strategy without a file reads as.
    // fromBytes, toBytes and layout() come from FieldRecord.
    PlayStrategyRecord() { decodeImage(); }

    std::string StrategyName;                         // 0, String*30
    std::array<std::int16_t, 6776> IndexCells{};      // 30
    std::array<std::int16_t, 11> CardValues{};        // 13582, [1..10] in tenths, [0] unused
    std::int16_t InsuranceRule = 0;                   // 13604
    std::int16_t InsuranceRuleAux = 0;                // 13606
    std::array<std::int16_t, 56> TableSetModes{};     // 13608, (v 0..7, k 0..6) at v + 8k
    std::array<std::int16_t, 5> AffectingOptions{};   // 13720
    std::int16_t TrueCountDivisor = 0;                // 13730
    std::int16_t SingleColumnsDecks = 0;              // 13732
    std::int16_t PlaySpare9 = 0;                      // 13734
    std::int16_t PlaySpare10 = 0;                     // 13736
    std::int16_t StartingCountBase = 0;               // 13738
    std::array<std::int16_t, 9> InsuranceByDecks{};   // 13740, decks [1..8], [0] not stored
    std::int16_t StartingCountStep = 0;               // 13756
    std::int16_t PlaySpare14 = 0;                     // 13758
    std::array<std::int16_t, 10> InsuranceHandTable{};  // 13760
    std::array<std::int16_t, 11> BlackCardValues{};   // 13780
    std::array<std::int16_t, 8> StartingCounts{};     // 13802, index = decks - 1
    std::int16_t StartingCountsSet = 0;               // 13818
    std::int16_t SeparateRedBlack = 0;                // 13820
    std::int16_t HalfPoints = 0;                      // 13822
    std::array<std::int16_t, 8> MultiStrategyNumbers{};  // 13824
    std::array<std::int16_t, 8> MultiSwitchValues{};  // 13840
    std::int16_t MultiIndexStrategy = 0;              // 13856
    std::int16_t MultiParameterTables = 0;            // 13858
    std::array<std::int16_t, 11> SideCountCards{};    // 13860
    std::array<std::int16_t, 40> GroupIndexes{};      // 13882, (row 0..7, value 0..4) at row + 8 value
    std::int16_t MultiDecisionFactor = 0;             // 13962
    std::array<std::int32_t, 8> MultiSwitchBankrolls{};  // 13964
    std::array<std::uint8_t, 400> CdIndexCards{};     // 13996, (j, e) at j + 4e
    std::array<std::uint8_t, 1200> CdIndexHands{};    // 14396, (j, e, c) at j + 4e + 400c
    std::array<std::uint8_t, 400> CdIndexValues{};    // 15596, (j, e) at j + 4e
    std::array<std::int16_t, 4> CdIndexCounts{};      // 15996
    std::int16_t PlaySpare33 = 0;                     // 16004
    std::int16_t DoubleExposure = 0;                  // 16006
    std::int16_t EarlySurrender = 0;                  // 16008
    std::int16_t PlaySpare36 = 0;                     // 16010
    std::array<std::int16_t, 10> MultiStartCards{};   // 16012
    std::int16_t InsuranceTweak = 0;                  // 16032
    std::int16_t TenthsIndexes = 0;                   // 16034
    std::array<std::uint8_t, 100> CdIndexFlags{};     // 16036
    std::string PlayReserved;                         // 16136, String*872

    // Checked element access by the documented indexes (std::out_of_range
    // on an index outside its range).
    std::int16_t& indexCell(int v, int k, int h, int d);
    std::int16_t indexCell(int v, int k, int h, int d) const;
    std::int16_t& tableSetMode(int v, int k);
    std::int16_t& groupIndex(int row, int value);
    std::int16_t groupIndex(int row, int value) const;
    std::uint8_t& cdIndexCard(int j, int e);
    std::uint8_t cdIndexCard(int j, int e) const;
    std::uint8_t& cdIndexHand(int j, int e, int card);
    std::uint8_t cdIndexHand(int j, int e, int card) const;
    std::uint8_t& cdIndexValue(int j, int e);
    std::uint8_t cdIndexValue(int j, int e) const;

    bool doubleExposure() const { return DoubleExposure != 0; }

    // The record's fields in file order (field_codec.h).
    void visit(record_detail::FieldCodec& codec);
};

// Record 2 of "USP<n>.dat": dealer columns 10 to 22 of the index cells.
class PlayStrategyExtension : public record_detail::FieldRecord<PlayStrategyExtension> {
public:
    static constexpr std::size_t kSize = 17008;
    static constexpr const char* kRecordName = "playing-strategy extension";
    static constexpr int kFirstColumn = 10;
    static constexpr int kLastColumn = 22;

    PlayStrategyExtension() { decodeImage(); }

    // (v, k, h, d) at element v + 8k + 56h + 616(d - 10).
    std::array<std::int16_t, 8008> ExtensionCells{};  // 0
    std::string ExtensionReserved;                    // 16016, String*992

    // d = 10 .. 22.
    std::int16_t& extensionCell(int v, int k, int h, int d);
    std::int16_t extensionCell(int v, int k, int h, int d) const;

    // The record's fields in file order (field_codec.h).
    void visit(record_detail::FieldCodec& codec);
};

// The cell (v, k, h, d) of a strategy, dealer columns 0 to 22: columns
// below 10 from record 1, columns 10 to 22 from record 2.
std::int16_t lookupIndexCell(const PlayStrategyRecord& record, const PlayStrategyExtension& extension, int v, int k,
                             int h, int d);

// Whether a playing strategy number names a multi-strategy, whose members a
// run reads in its stead: every number above 20000 but the included
// strategies 30112 to 30114.
constexpr bool isPlayMultiStrategyNumber(int number) {
    return number >= 20001 && number != 30112 && number != 30113 && number != 30114;
}

// The file number of a strategy slot: slots 8 to 17 are stored as the
// files 100 to 109, every other number is its own file number.
int playerFileNumberOf(int slot);
// The same file number as text.
std::string PlayerFileNumber(int slot);

// The path of the playing strategy with file number `fileNumber` in the data
// folder ("USP<n>.dat", matched without regard to case).
std::filesystem::path playStrategyPath(const std::filesystem::path& dataFolder, int fileNumber);

// What a read does when the strategy has no file: report it (FileError), or
// give an all-zero record, as a run treats a missing strategy. Either way no
// file is created.
enum class IfMissing { Fail, ReadZeros };

// Reads record 1 of "USP<n>.dat". Record 2 is not read. A file shorter than
// one record is reported as damaged (FileError naming the file); bytes after
// the records are not looked at.
PlayStrategyRecord LoadPlayerRecord(const std::filesystem::path& dataFolder, int fileNumber,
                                    IfMissing ifMissing = IfMissing::Fail);

// Reads record 1 into `record` and, when its `DoubleExposure` is set,
// record 2 into `extension`; otherwise `extension` is left as it was. A
// double-exposure strategy whose file lacks record 2 is reported as damaged.
// On any error both outputs are left unchanged.
void readPlayStrategy(const std::filesystem::path& dataFolder, int fileNumber, PlayStrategyRecord& record,
                      PlayStrategyExtension& extension, IfMissing ifMissing = IfMissing::Fail);

// Saves record 1 and, when `DoubleExposure` is set, record 2 as one atomic
// replacement of "USP<n>.dat". Every byte of the old file beyond the records
// written stays as it was (without `DoubleExposure`, an old record 2 and all
// that follows it). Throws FileError when the old file cannot be read or the
// new one cannot be written; the old file is then left as it was.
void SavePlayerRecord(const std::filesystem::path& dataFolder, int fileNumber, const PlayStrategyRecord& record,
                      const PlayStrategyExtension& extension);

// When `StartingCountsSet` is 0: fills `StartingCounts`[0] with the base
// and element j with base + j x step, and sets `StartingCountsSet` to 1.
// Does nothing when the counts were already filled.
void fillStartingCounts(PlayStrategyRecord& record);

// Values of the record that would make a reader index outside its tables:
// composition-dependent entry counts above 100 and entries in use whose
// dealer card or player's cards are not card values. Returns one message
// per problem found, empty when the record can be used.
std::vector<std::string> checkPlayStrategy(const PlayStrategyRecord& record);

}  // namespace zb
