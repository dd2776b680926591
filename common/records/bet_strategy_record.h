// Betting strategy: record 1 of "sambet<n>.zb" in the data folder
// (`BetStrategyRecord`, 23,512 bytes).
//
// The record keeps the byte image it was read from; every named field is
// decoded into a member and encoded back at its offset, so spare bytes
// round-trip exactly. Tables are stored with the first index varying
// fastest; the accessor functions take (count row, previous bet) and check
// them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/byte_io.h"
#include "common/records/field_codec.h"
#include "common/records/play_strategy_record.h"

namespace zb {

class BetStrategyRecord : public record_detail::FieldRecord<BetStrategyRecord> {
public:
    static constexpr std::size_t kSize = 23512;
    static constexpr const char* kRecordName = "betting-strategy record";
    static constexpr int kCountRows = 22;     // count rows 0..21
    static constexpr int kLegacyBets = 51;    // previous bets 0..50 of the older tables
    static constexpr int kAdvancedBets = 201; // previous bets 0..200

    // An all-zero record: what a strategy without a file reads as.
    // fromBytes, toBytes and layout() come from FieldRecord.
    BetStrategyRecord() { decodeImage(); }

    std::string BetSpare0;                            // 0, String*12
    std::string BetName;                              // 12, String*26
    std::string BetSpare2;                            // 38, String*1
    std::int16_t ShuffleBet = 0;                      // 39
    std::int16_t ShuffleHands = 0;                    // 41
    std::int16_t SeatsRequired = 0;                   // 43
    std::int16_t WongInCondition = 0;                 // 45
    std::int16_t WongInValue = 0;                     // 47
    std::int16_t WongOutCondition = 0;                // 49
    std::int16_t WongOutValue = 0;                    // 51
    std::int16_t BetSpare10 = 0;                      // 53
    std::array<std::int16_t, 12> LastHandStatus{};    // 55, cell 2r + c
    std::array<std::int16_t, 12> BetSpare12{};        // 79
    std::array<std::int16_t, 1122> LegacyBetTable{};  // 103, (r, b) at r + 22b
    std::array<std::int16_t, 1122> LegacyBetTable2{}; // 2347
    std::int16_t CountRangeStart = 0;                 // 4591
    std::int16_t CountRangeEnd = 0;                   // 4593
    std::int16_t BetSpare17 = 0;                      // 4595
    std::array<std::int16_t, 23> StandardHands{};     // 4597
    std::array<std::int16_t, 23> StandardBets{};      // 4643
    std::int16_t NoIncreaseAfterLoss = 0;             // 4689
    std::int16_t NoDecreaseAfterWin = 0;              // 4691
    std::int16_t BetSpare22 = 0;                      // 4693
    std::int16_t SameBetAfterPush = 0;                // 4695
    std::int16_t NoLargeIncreases = 0;                // 4697
    std::int16_t NoLargeDecreases = 0;                // 4699
    std::int16_t ResetAfterShuffle = 0;               // 4701
    std::int16_t BetSpare27 = 0;                      // 4703
    std::int16_t BasicStrategy = 0;                   // 4705
    std::int16_t ByRunningCount = 0;                  // 4707
    std::int16_t MultiBetOn = 0;                      // 4709
    std::array<std::int16_t, 8> MultiBetNumbers{};    // 4711
    std::array<std::int16_t, 8> MultiBetSwitchValues{};  // 4727
    std::int16_t EnterShoeMultiple = 0;               // 4743
    std::int16_t CountRangeBase = 0;                  // 4745
    std::int16_t MultiHandIncrement = 0;              // 4747
    std::int16_t MultiBetFactor = 0;                  // 4749
    std::array<std::int32_t, 8> MultiBetBankrolls{};  // 4751
    std::int16_t ForceShuffleOnExit = 0;              // 4783
    std::array<std::int16_t, 16> BetSpare39{};        // 4785, (i 0..7, j 0..1) at i + 8j
    std::array<std::int16_t, 4422> AdvancedTable{};   // 4817, (r, b) at r + 22b
    std::array<std::int16_t, 4422> AdvancedTable2{};  // 13661
    std::int16_t TablesWidened = 0;                   // 22505
    std::int16_t WongOutLimit = 0;                    // 22507
    std::int16_t FindTableDelay = 0;                  // 22509
    std::int16_t LastRoundBet = 0;                    // 22511
    std::int16_t LastRoundBetUnits = 0;               // 22513
    std::int16_t WongByDepth = 0;                     // 22515
    std::array<std::int16_t, 8> WongInValues{};       // 22517
    std::array<std::int16_t, 8> WongOutValues{};      // 22533
    std::array<std::int16_t, 8> ObserveStopValues{};  // 22549
    std::int16_t WongValuesSet = 0;                   // 22565
    std::int16_t SecondCutCard = 0;                   // 22567
    std::int16_t RestrictedCards = 0;                 // 22569
    std::int16_t ReentryDelay = 0;                    // 22571
    std::int16_t BetTwoHandsMode = 0;                 // 22573
    std::int16_t BetTwoHandsCount = 0;                // 22575
    std::string BetReserved;                          // 22577, String*935

    // Checked access by (count row r 0..21, previous bet b).
    std::int16_t& legacyBetTable(int r, int b);      // b 0..50
    std::int16_t legacyBetTable(int r, int b) const;
    std::int16_t& legacyBetTable2(int r, int b);
    std::int16_t legacyBetTable2(int r, int b) const;
    std::int16_t& advancedTable(int r, int b);       // b 0..200
    std::int16_t advancedTable(int r, int b) const;
    std::int16_t& advancedTable2(int r, int b);
    std::int16_t advancedTable2(int r, int b) const;

    // The record's fields in file order (field_codec.h).
    void visit(record_detail::FieldCodec& codec);
};

// The path of the betting strategy with file number `fileNumber` in the data
// folder ("sambet<n>.zb", matched without regard to case). A strategy slot
// is turned into its file number with PlayerFileNumber.
std::filesystem::path betStrategyPath(const std::filesystem::path& dataFolder, int fileNumber);

// Reads record 1 of "sambet<n>.zb". A file that is empty or not exactly one
// record long is reported as damaged (FileError naming the file). A missing
// file is reported, or read as an all-zero record with IfMissing::ReadZeros;
// no file is ever created by a read.
BetStrategyRecord readBetStrategy(const std::filesystem::path& dataFolder, int fileNumber,
                                  IfMissing ifMissing = IfMissing::Fail);

// Saves the record as "sambet<n>.zb", replacing the file atomically.
void writeBetStrategy(const std::filesystem::path& dataFolder, int fileNumber, const BetStrategyRecord& record);

// Widens the bet tables of an older record once: unless `TablesWidened` is
// already non-zero, clears both advanced tables, copies the legacy tables
// into their previous bets 0..50 and sets `TablesWidened` to -1. Changes the
// record in memory only.
void WidenLegacyBetTables(BetStrategyRecord& record);

// The editor's replacements of stored zeros: `ShuffleHands` 0 becomes 1,
// `LastRoundBetUnits` 5, `ReentryDelay` 6 and `RestrictedCards` 156.
void applyBetEditorDefaults(BetStrategyRecord& record);

// When `WongValuesSet` is below 1: fills the eight depth columns with
// `WongInValue`, `WongOutValue` and -99 (stop observing never), and, when
// `markFilled`, sets `WongValuesSet` to 1 (the editor does; a run only fills
// its copy in memory).
void fillDepthColumns(BetStrategyRecord& record, bool markFilled);

// Values of the record that would make a run index outside its bet tables:
// bets of the advanced tables (as they stand after widening, previous bets
// 1..200) and the shuffle bet that would lead to a next bet row outside
// 0..200. Returns one message per problem, empty when the record can be used.
std::vector<std::string> checkBetStrategy(const BetStrategyRecord& record);

}  // namespace zb
