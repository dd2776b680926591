// Counting-by-inference strategy: the file "USC<n>.dat" of the data folder,
// one record of 1,002 bytes (`CountInferenceRecord`).
//
// A counting-by-inference strategy gives a point value to a player's hand
// from the dealer's up-card and either the number of cards in the player's
// unbusted hand (the hand-size table) or the card the player drew (the
// drawn-card table). Values are stored in tenths of a point.
//
// The record keeps the whole byte image it was read from; every named field
// is decoded into a member and encoded back at its offset, so the unused
// table entries and the spare bytes round-trip exactly.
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

class CountInferenceRecord {
public:
    static constexpr std::size_t kSize = 1002;
    static constexpr std::size_t kNameLength = 40;
    static constexpr int kHandColumns = 7;     // "Pat Hand", "Three" x2, "Four" x2, "More" x2
    static constexpr int kDrawnCards = 10;     // ace .. ten-valued card
    static constexpr int kUpCards = 10;        // dealer up-card 1 (ace) .. 10

    // Inference methods (`InferenceMethod`).
    static constexpr std::int16_t kMethodA = 0;   // hand-size table
    static constexpr std::int16_t kMethodB = 1;   // drawn-card table
    static constexpr std::int16_t kMethodAB = 2;  // both

    // An all-zero record.
    CountInferenceRecord();
    // Decodes a record image; `bytes` must hold exactly kSize bytes
    // (std::invalid_argument otherwise).
    static CountInferenceRecord fromBytes(const Bytes& bytes);
    Bytes toBytes() const;
    static const std::vector<RecordField>& layout();

    std::array<std::int16_t, 80> HandSizeValues{};    // 0, (up u 1..10, column c 0..6) at 7(u-1) + c; 70..79 unused
    std::array<std::int16_t, 200> DrawnCardValues{};  // 160, (up u 1..10, card d 0..9) at 20(u-1) + d
    std::int16_t InferenceMethod = 0;                 // 560
    std::string Name;                                 // 562, String*40
    std::string Spare;                                // 602, String*400

    // Checked access by dealer up-card u (1..10) and hand column c (0..6)
    // or drawn card d (0 = ace .. 9 = ten-valued card); std::out_of_range
    // outside those ranges.
    std::int16_t& handSizeValue(int up, int column);
    std::int16_t handSizeValue(int up, int column) const;
    std::int16_t& drawnCardValue(int up, int card);
    std::int16_t drawnCardValue(int up, int card) const;

    // Lists every field once, in file order (field_codec.h).
    void visit(record_detail::FieldCodec& codec);

private:
    ByteImage image_;
};

// The path of counting-by-inference strategy `fileNumber` in the data folder
// ("USC<n>.dat", matched without regard to case).
std::filesystem::path countInferencePath(const std::filesystem::path& dataFolder, int fileNumber);

// Reads record 1 of "USC<n>.dat". A missing file, or one shorter than one
// record, is reported with a FileError naming the file; a read never
// creates a file. Bytes after record 1 are not read.
CountInferenceRecord readCountInference(const std::filesystem::path& dataFolder, int fileNumber);

// Writes the record as record 1 of "USC<n>.dat", replacing the file
// atomically; bytes that followed record 1 in an existing file are kept.
// Throws FileError on failure, the old file then being left as it was.
void writeCountInference(const std::filesystem::path& dataFolder, int fileNumber,
                         const CountInferenceRecord& record);

}  // namespace zb
