// The archive index "ARC.LOG": record N (212 bytes, counted from 1)
// describes archive N.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/records/byte_io.h"
#include "common/records/field_codec.h"

namespace zb {

class ArchiveLogRecord : public record_detail::FieldRecord<ArchiveLogRecord> {
public:
    static constexpr std::size_t kSize = 212;
    static constexpr const char* kRecordName = "archive index record";
    static constexpr const char* kFileName = "ARC.LOG";

    // A new record: blank texts (written as blanks), kind " ", numbers 0.
    // fromBytes, toBytes and layout() come from FieldRecord.
    ArchiveLogRecord() = default;
    // The record's fields in file order (field_codec.h).
    void visit(record_detail::FieldCodec& codec);

    std::string ArchiveName;        // 0, text 60
    std::string ArchiveName2;       // 60, text 40
    double ArchiveDate = 0;         // 100: OLE Automation date
    float ArchiveRounds = 0;        // 108
    std::string ArchiveKind = " ";  // 112, text 1
    std::string ArchiveNotes;       // 113, text 80
    std::int16_t ArchiveFlag = 0;   // 193
    std::string ArchiveGroup;       // 195, text 12
    std::string ArchiveSpare;       // 207, text 5
};

// Reads record `number` of "ARC.LOG" in `dataFolder`; nothing when the file
// or the record does not exist. Throws FileError when the file is unreadable.
std::optional<ArchiveLogRecord> readArchiveLog(const std::filesystem::path& dataFolder, int32_t number);

// Writes record `number`, extending the file with zero bytes when needed; the
// file is replaced atomically.
void writeArchiveLog(const std::filesystem::path& dataFolder, int32_t number, const ArchiveLogRecord& record);

// The date and time of `when` (local time) as an OLE Automation date: days
// since 30 December 1899 with the time of day as the fraction.
double oleDateFromTime(std::time_t when);

// A calendar date and time of day, as an OLE Automation date holds it.
struct CivilDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Whether an OLE Automation date names a day of the years 100 to 9999, the
// dates the records hold; a damaged record may hold any bytes, even ones that
// are not a number.
bool oleDateInRange(double oleDate);
// The date and time an OLE Automation date stands for, to the nearest second;
// for a date out of that range, the default above.
CivilDateTime civilFromOleDate(double oleDate);
// The OLE Automation date of a calendar date and time (proleptic Gregorian).
double oleDateFromCivil(const CivilDateTime& when);

}  // namespace zb
