// The betting strategy the Quillam viewer exports for the blackjack game
// program ("ZbQmOut.dat" in the data folder): one record of 410 bytes,
// little-endian, fields back to back.
//
//   offset  bytes  field
//        0      2  ExportLowCount    count of the lowest count row
//        2      2  ExportHalfCounts  -1 when the rows step by half true counts
//        4      2  ExportLastRow     index of the last row of the bet ramp
//        6    202  ExportHands       Integer x 101: hands played at row r
//      208    202  ExportBets        Integer x 101: bet at row r
//
// Rows 0 and 1 are headings and stay 0, as does every row above the last.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "common/records/byte_io.h"

namespace zb {

struct QmExportRecord {
    static constexpr std::size_t kSize = 410;
    static constexpr std::size_t kRows = 101;
    static constexpr const char* kFileName = "ZbQmOut.dat";

    std::int16_t ExportLowCount = 0;
    std::int16_t ExportHalfCounts = 0;
    std::int16_t ExportLastRow = 0;
    std::array<std::int16_t, kRows> ExportHands{};
    std::array<std::int16_t, kRows> ExportBets{};

    Bytes toBytes() const;
    // std::invalid_argument unless exactly kSize bytes.
    static QmExportRecord fromBytes(const Bytes& bytes);
};

// Writes the record as the whole file, aside and renamed into place;
// throws FileError (file_io.h) naming the file when it cannot be written.
void writeQmExportFile(const std::filesystem::path& file, const QmExportRecord& record);

}  // namespace zb
