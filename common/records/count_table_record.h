// A count table by decks remaining kept apart from any set-up: the Big
// Player entry table (".cbp"), one seat's custom true-count table (".ctc"),
// or the batch window's copy of a seat's custom table ("ctc.def"). One
// record of 1,698 bytes (`CountTableRecord`); the same layout serves every
// kind, which only the file's extension tells apart.
//
// The record keeps the byte image it was read from; every field is decoded
// into a member and encoded back at its offset.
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

class CountTableRecord {
public:
    static constexpr std::size_t kSize = 1698;
    static constexpr int kRows = 24;
    static constexpr int kSlots = 7;

    // An all-zero record (every writer builds its record from zero).
    CountTableRecord();
    // Decodes a record image; `bytes` must hold exactly kSize bytes
    // (std::invalid_argument otherwise).
    static CountTableRecord fromBytes(const Bytes& bytes);
    Bytes toBytes() const;
    static const std::vector<RecordField>& layout();

    // (slot s 0..6, row r 0..23) at element s + 7r.
    std::array<float, 168> TableDecks{};       // 0: decks remaining at which the row begins
    std::array<float, 168> TableValues{};      // 672: Big Player "Count 1", or multiplier or divisor
    std::array<std::int16_t, 7> TableMode{};   // 1344: custom true-count calculation, 0 multiply, 1 divide
    std::array<std::int16_t, 7> TableRows{};   // 1358: rows in use by slot
    std::array<float, 24> TableCount2{};       // 1372: Big Player "Count 2" by row
    std::string TableSpare;                    // 1468, 230 bytes, zeros

    // Checked access by slot (0..6) and row (0..23); std::out_of_range
    // outside them.
    float& decks(int slot, int row);
    float decks(int slot, int row) const;
    float& value(int slot, int row);
    float value(int slot, int row) const;

    // Lists every field once, in file order (field_codec.h).
    void visit(record_detail::FieldCodec& codec);

private:
    ByteImage image_;
};

// Reads a count-table file. It must hold exactly one record of 1,698
// bytes; a missing, short or longer file is reported with a FileError
// naming the file. A read never creates or changes a file.
CountTableRecord readCountTableFile(const std::filesystem::path& file);

// Replaces `file` with exactly the record's 1,698 bytes, atomically. Throws
// FileError on failure; the old file is then left as it was.
void writeCountTableFile(const std::filesystem::path& file, const CountTableRecord& record);

}  // namespace zb
