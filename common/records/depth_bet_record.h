// Depth-betting tables ("Temp.df" in the data folder and the ".dbb" files):
// one record of 5,220 bytes giving a whole-number bet, 0 to 30, for every
// deck count of the shoe (1 to 8), depth band of the shoe (1 to 8) and true
// count (-40 to +40).
//
//   offset  bytes  field
//        0      4  reserved, kept as read
//        4   5184  Bets       Byte (deck 1..8, band 1..8, true count -40..40):
//                             offset 4 + (d - 1) + 8 (u - 1) + 64 (t + 40)
//     5188     16  RangeFrom  Integer x 8: lowest true count shown per deck count
//     5204     16  RangeTo    Integer x 8: highest true count shown per deck count
//
// Bands: for one and two decks band u is the u-th quarter deck, for three to
// eight decks the u-th deck. The record keeps the image it was read from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "common/records/byte_io.h"
#include "common/records/field_codec.h"

namespace zb {

struct DepthBetRecord : record_detail::FieldRecord<DepthBetRecord> {
    static constexpr std::size_t kSize = 5220;
    static constexpr const char* kRecordName = "depth-betting table";
    static constexpr int kDecks = 8;
    static constexpr int kBands = 8;
    static constexpr int kLowestCount = -40;
    static constexpr int kHighestCount = 40;

    // An all-zero record. fromBytes, toBytes and layout() come from FieldRecord.
    DepthBetRecord();

    void visit(record_detail::FieldCodec& codec);

    // The bet for deck count 1..8, band 1..8 and true count -40..40;
    // std::out_of_range outside those ranges.
    std::uint8_t& bet(int decks, int band, int trueCount);
    std::uint8_t bet(int decks, int band, int trueCount) const;
    // Byte offset of that bet in the record.
    static std::size_t betOffset(int decks, int band, int trueCount);

    // [deck - 1][band - 1][count + 40]; the deck count runs fastest on disk.
    std::array<std::array<std::array<std::uint8_t, 81>, 8>, 8> Bets{};  // @4
    std::array<std::int16_t, 8> RangeFrom{};                            // @5188
    std::array<std::int16_t, 8> RangeTo{};                              // @5204
};

// Reads record 1 of a depth-betting file. A missing file or one shorter than
// the record throws FileError naming the file; a read never creates a file.
DepthBetRecord readDepthBetFile(const std::filesystem::path& file);

// Replaces `file` with exactly the record's 5,220 bytes, atomically. Throws
// FileError on failure; the old file is then left as it was.
void writeDepthBetFile(const std::filesystem::path& file, const DepthBetRecord& record);

}  // namespace zb
