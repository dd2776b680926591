// The shuffle-tracking tables file ".nrs2": one record of 2,638 bytes,
// little-endian and packed, that carries the tracking tables of a set-up to
// other set-ups. It mirrors the set-up's tracking fields with room for five
// zone sets and 21 count-table rows; the tracking window fills and reads zone
// sets 0 and 1 and count-table rows 0 to 10 only. Arrays are stored first
// index fastest, as the C++ arrays below are indexed [first][second]...
//
//   offset  field          element offset
//        0  PlayZoneCard   2 (r + 6 s + 12 z)          rows 0..5, slug, set
//      120  PlayZoneError  120 + 2 (r + 6 s + 12 z)
//      240  Zone1          240 + 2 (p + 3 z)
//      270  ZoneError      270 + 2 (p + 3 z)
//      300  CountTable     300 + 4 (r + 21 s + 42 c + 84 z)   Single, negated
//     1980  BetTable       1980 + 2 (r + 21 s + 42 z)         units + (hands - 1) x 1000
//     2400  TableRows      2400 + 2 (p + 3 z)
//     2430  CarriedA
//     2432  NeutralCount
//     2434  Seat                                        (seat - 1) x 10
//     2436  SlugMode       2436 + 2 (p + 3 z)           0 disabled, 1 counting, 2 fixed bets
//     2466  SkipValue      2466 + 2 (p + 3 z)
//     2496  StrategyNo     2496 + 2 i
//     2504  StrategyName   2504 + 24 i                  blank-padded
//     2600  Zone2          2600 + 2 (p + 3 z)
//     2630  CarriedB
//     2632  CutPercent     2632 + 2 p
//
// (s: slug, 0 poor, 1 rich; z: zone set; p: entry of a group of three;
// c: count-table column, 0 multiplier, 1 addend.) The record keeps the image
// it was read from (field_codec.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/records/field_codec.h"

namespace zb {

struct TrackingTableRecord : record_detail::FieldRecord<TrackingTableRecord> {
    static constexpr std::size_t kSize = 2638;
    static constexpr const char* kRecordName = "shuffle-tracking tables";
    static constexpr int kZoneSets = 5;
    static constexpr int kCountRows = 21;
    static constexpr int kBetRows = 21;

    // An all-zero record with blank names. fromBytes, toBytes and layout()
    // come from FieldRecord.
    TrackingTableRecord() { decodeImage(); }
    void visit(record_detail::FieldCodec& codec);

    template <class T, std::size_t A, std::size_t B, std::size_t C>
    using Grid3 = std::array<std::array<std::array<T, C>, B>, A>;

    Grid3<std::int16_t, 6, 2, 5> PlayZoneCard{};                           // @0 [row][slug][set]
    Grid3<std::int16_t, 6, 2, 5> PlayZoneError{};                          // @120
    std::array<std::array<std::int16_t, 5>, 3> Zone1{};                    // @240 [entry][set]
    std::array<std::array<std::int16_t, 5>, 3> ZoneError{};                // @270
    std::array<Grid3<float, 2, 2, 5>, kCountRows> CountTable{};            // @300 [row][slug][column][set]
    Grid3<std::int16_t, kBetRows, 2, 5> BetTable{};                        // @1980 [row][slug][set]
    std::array<std::array<std::int16_t, 5>, 3> TableRows{};                // @2400 [slug][set]
    std::int16_t CarriedA = 0;                                             // @2430
    std::int16_t NeutralCount = 0;                                         // @2432
    std::int16_t Seat = 0;                                                 // @2434
    std::array<std::array<std::int16_t, 5>, 3> SlugMode{};                 // @2436 [slug][set]
    std::array<std::array<std::int16_t, 5>, 3> SkipValue{};                // @2466 [slug][set]
    std::array<std::int16_t, 4> StrategyNo{};                              // @2496
    std::array<std::string, 4> StrategyName{};                             // @2504, 24 characters each
    std::array<std::array<std::int16_t, 5>, 3> Zone2{};                    // @2600 [entry][set]
    std::int16_t CarriedB = 0;                                             // @2630
    std::array<std::int16_t, 3> CutPercent{};                              // @2632
};

// Reads the record of a tables file: its first 2,638 bytes. A missing,
// unreadable or shorter file throws FileError naming the file; a read never
// creates or changes a file.
TrackingTableRecord readTrackingTableFile(const std::filesystem::path& file);

// Replaces `file` with exactly the record's 2,638 bytes, atomically. Throws
// FileError on failure; the old file is then left as it was.
void writeTrackingTableFile(const std::filesystem::path& file, const TrackingTableRecord& record);

}  // namespace zb
