// The live-link table of a workbook, kept beside it as "<workbook>.lt": one
// record of 8,010 bytes, little-endian and packed, no texts.
//
//   offset  bytes  field
//        0      2  LinkCount      slots in use, 0..1000 (deleted ones included)
//        2   1001  GridColumn     [0..1000] column of the cell in the results grid
//     1003   1001  SheetColumn    [0..1000] column of the linked worksheet cell
//     2004   1001  GridRow        [0..1000] row of the cell in the results grid
//     3005   1001  SheetRow       [0..1000] row of the worksheet cell; 255 = deleted
//     4006   2002  TableNumber    [0..1000] results table shown when the link was made
//     6008   1001  SeatIndex      [0..1000] list index of the "Seat/Player" box
//     7009   1001  GridSelector   [0..1000] grid of table 0: 0 G2, 1 G2b, 2 G4
//
// Slot 0 of every array is working storage of a refresh and means nothing
// when read back; slots 1..LinkCount are the links. The record keeps the
// image it was read from (field_codec.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "common/records/byte_io.h"
#include "common/records/field_codec.h"

namespace zb {

struct LinkTableRecord : record_detail::FieldRecord<LinkTableRecord> {
    static constexpr std::size_t kSize = 8010;
    static constexpr const char* kRecordName = "link table";
    static constexpr int kMostLinks = 1000;
    static constexpr std::uint8_t kDeletedRow = 255;

    // An all-zero record: no links. fromBytes, toBytes and layout() come from
    // FieldRecord.
    LinkTableRecord();

    // The record's fields in file order (field_codec.h).
    void visit(record_detail::FieldCodec& codec);

    std::int16_t LinkCount = 0;                     // @0
    std::array<std::uint8_t, 1001> GridColumn{};    // @2
    std::array<std::uint8_t, 1001> SheetColumn{};   // @1003
    std::array<std::uint8_t, 1001> GridRow{};       // @2004
    std::array<std::uint8_t, 1001> SheetRow{};      // @3005
    std::array<std::int16_t, 1001> TableNumber{};   // @4006
    std::array<std::uint8_t, 1001> SeatIndex{};     // @6008
    std::array<std::uint8_t, 1001> GridSelector{};  // @7009
};

// Reads the record of a link file: its first 8,010 bytes (a random-access
// file of one record; bytes after it are not read). A missing file, a file
// shorter than the record, or a link count outside 0..1000 throws FileError
// naming the file. A read never creates or changes a file.
LinkTableRecord readLinkTableFile(const std::filesystem::path& file);

// Replaces `file` with exactly the record's 8,010 bytes, atomically. Throws
// FileError on failure; the old file is then left as it was.
void writeLinkTableFile(const std::filesystem::path& file, const LinkTableRecord& record);

}  // namespace zb
