// The index report record: one record of the index-generation report files
// "temp.rep", "temp<i>.rep" and "sl<N>.REP" (404 bytes, written one after
// another, record numbers from 1). One record per compared decision: its
// title, the full-report mark, the two decisions compared, and at each of 21
// count slots the count and the results of both decisions and their
// difference.
//
// Read field by field from its image (field_codec.h); bytes no field names
// go back unchanged. A report file is read whole and never created by a read;
// a missing file, or one that is not whole records, is a FileError naming it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/field_codec.h"

namespace zb {

class IndexReportRecord : public record_detail::FieldRecord<IndexReportRecord> {
public:
    static constexpr std::size_t kSize = 404;
    static constexpr const char* kRecordName = "index report record";
    static constexpr int kSlots = 21;
    static constexpr std::int16_t kEmptySlot = -999;
    static constexpr char kFullReportMark = '^';

    // A new record: blank texts, every number 0. fromBytes, toBytes and
    // layout() come from FieldRecord.
    IndexReportRecord() { decodeImage(); }
    void visit(record_detail::FieldCodec& codec);

    // Counts are stored in tenths when the title begins with "Dec" (a run with
    // decimal counts is titled "Decimal ...").
    bool countsInTenths() const { return Title.compare(0, 3, "Dec") == 0; }
    bool fullReport() const { return !EndMark.empty() && EndMark[0] == kFullReportMark; }

    std::string Title;                               // 0, text 79
    std::string EndMark;                             // 79, text 1: "^" on a full report, else " "
    std::string FirstLabel;                          // 80, text 15
    std::string SecondLabel;                         // 95, text 15
    std::array<std::int16_t, kSlots> CountValues{};  // 110: -999 an empty slot
    std::array<float, kSlots> FirstResults{};        // 152
    std::array<float, kSlots> SecondResults{};       // 236
    std::array<float, kSlots> Differences{};         // 320
};

// Every record of a report file, in file order. A missing or unreadable file,
// or one whose length is not a whole number of records, throws FileError
// naming the file; an empty file holds no record.
std::vector<IndexReportRecord> readIndexReportFile(const std::filesystem::path& file);

// Replaces the file atomically with the records.
void writeIndexReportFile(const std::filesystem::path& file, const std::vector<IndexReportRecord>& records);

// Adds the records after those the file holds, replacing the file atomically
// (a report file of a run is the records in the order they were written). A
// missing file starts empty; an existing file that is not whole records
// throws FileError naming it and is left as it was.
void appendIndexReportRecords(const std::filesystem::path& file, const std::vector<IndexReportRecord>& records);

}  // namespace zb
