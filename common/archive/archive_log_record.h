// The archive index "ARC.LOG": record N (212 bytes, counted from 1)
// describes archive N.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/records/byte_io.h"

namespace zb {

struct ArchiveLogRecord {
    static constexpr std::size_t kSize = 212;
    static constexpr const char* kFileName = "ARC.LOG";

    std::string ArchiveName;   // text 60
    std::string ArchiveName2;  // text 40
    double ArchiveDate = 0;    // OLE Automation date
    float ArchiveRounds = 0;
    std::string ArchiveKind = " ";  // text 1
    std::string ArchiveNotes;       // text 80
    int16_t ArchiveFlag = 0;
    std::string ArchiveGroup;  // text 12
    std::string ArchiveSpare;  // text 5

    static ArchiveLogRecord decode(const Bytes& bytes);  // bytes.size() must be kSize
    Bytes encode() const;
};

// Field table (name, offset, size) of the record, for checks and tools.
struct ArchiveLogField {
    const char* name;
    std::size_t offset;
    std::size_t size;
};
extern const ArchiveLogField kArchiveLogFields[9];

// Reads record `number` of "ARC.LOG" in `dataFolder`; nothing when the file
// or the record does not exist. Throws FileError when the file is unreadable.
std::optional<ArchiveLogRecord> readArchiveLog(const std::filesystem::path& dataFolder, int32_t number);

// Writes record `number`, extending the file with zero bytes when needed; the
// file is replaced atomically.
void writeArchiveLog(const std::filesystem::path& dataFolder, int32_t number, const ArchiveLogRecord& record);

// The date and time of `when` (local time) as an OLE Automation date: days
// since 30 December 1899 with the time of day as the fraction.
double oleDateFromTime(std::time_t when);

}  // namespace zb
