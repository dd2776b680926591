// The archive index "ARC.LOG"; see archive_log_record.h.
#include "common/archive/archive_log_record.h"

#include <cmath>
#include <ctime>

#include "common/records/file_io.h"

namespace zb {

// Maps the index record to its fields, reads and rewrites single records of "ARC.LOG", and
// converts between calendar dates and OLE dates. The field list here is the one place that ties
// names to offsets, and its last field ends at 207 + 5 = 212, the record size. Reading and writing
// both load the whole file and find record N at (N - 1) * 212. The date functions meet in
// CivilDateTime, and decoding checks the range before it does any arithmetic.
void ArchiveLogRecord::visit(record_detail::FieldCodec& c) {
    c.text("ArchiveName", 0, 60, ArchiveName);
    c.text("ArchiveName2", 60, 40, ArchiveName2);
    c.f64("ArchiveDate", 100, ArchiveDate);
    c.f32("ArchiveRounds", 108, ArchiveRounds);
    c.text("ArchiveKind", 112, 1, ArchiveKind);
    c.text("ArchiveNotes", 113, 80, ArchiveNotes);
    c.i16("ArchiveFlag", 193, ArchiveFlag);
    c.text("ArchiveGroup", 195, 12, ArchiveGroup);
    c.text("ArchiveSpare", 207, 5, ArchiveSpare);
}

std::optional<ArchiveLogRecord> readArchiveLog(const std::filesystem::path& dataFolder, int32_t number) {
    if (number < 1) return std::nullopt;
    auto file = findFileNoCase(dataFolder, ArchiveLogRecord::kFileName);
    if (!file) return std::nullopt;
    Bytes all = readWholeFile(*file);
    // Record 3 starts at byte 424. The subtraction cannot go below zero because numbers under 1
    // have already been turned away.
    const std::size_t start = static_cast<std::size_t>(number - 1) * ArchiveLogRecord::kSize;
    // The whole record must be there: record 3 needs 636 bytes, and a record cut short at the end
    // of the file counts as missing.
    if (all.size() < start + ArchiveLogRecord::kSize) return std::nullopt;
    return ArchiveLogRecord::fromBytes(
        Bytes(all.begin() + static_cast<std::ptrdiff_t>(start),
              all.begin() + static_cast<std::ptrdiff_t>(start + ArchiveLogRecord::kSize)));
}

void writeArchiveLog(const std::filesystem::path& dataFolder, int32_t number, const ArchiveLogRecord& record) {
    if (number < 1) throw FileError(dataFolder / ArchiveLogRecord::kFileName, "archive number must be 1 or more");
    std::filesystem::path file = dataFilePath(dataFolder, ArchiveLogRecord::kFileName);
    Bytes all;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) all = readWholeFile(file);
    const std::size_t start = static_cast<std::size_t>(number - 1) * ArchiveLogRecord::kSize;
    // The file only grows here. Writing record 5 to a file of two records takes it from 424 to
    // 1060 bytes, which leaves records 3 and 4 all zero.
    if (all.size() < start + ArchiveLogRecord::kSize) all.resize(start + ArchiveLogRecord::kSize, 0);
    Bytes rec = record.toBytes();
    std::copy(rec.begin(), rec.end(), all.begin() + static_cast<std::ptrdiff_t>(start));
    writeFileAtomic(file, all);
}

namespace {

// Days from 1970-01-01 to a calendar date (proleptic Gregorian).
long daysFromCivil(long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is lowered by 399 first to round down to
    // its 400-year era.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146,097 days, and 719,468 is the day number of 1970-01-01 counted from
    // 0000-03-01. For that date, era 4 gives 584,388 and the day within the era is 135,080, which
    // add up to 719,468 and so return 0.
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// OLE day 0 is 1899-12-30, 25,569 days before 1970-01-01.
constexpr long kOleDayOfUnixEpoch = 25569;

}  // namespace

double oleDateFromCivil(const CivilDateTime& c) {
    const long days = daysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) +
                      kOleDayOfUnixEpoch;
    const double seconds = c.hour * 3600.0 + c.minute * 60.0 + c.second;
    return static_cast<double>(days) + seconds / 86400.0;
}

bool oleDateInRange(double ole) {
    // 1 January 100 and the last second of 31 December 9999.
    constexpr double kFirstDay = -657434.0;
    // The upper bound is excluded, so every time of day on the last day, 2958465, still passes.
    constexpr double kDayAfterLast = 2958466.0;
    return std::isfinite(ole) && ole >= kFirstDay && ole < kDayAfterLast;
}

CivilDateTime civilFromOleDate(double ole) {
    // A NaN or huge value must be stopped here, because converting it to an integer below would be
    // undefined.
    if (!oleDateInRange(ole)) return {};
    double dayPart = std::floor(ole);
    long seconds = std::lround((ole - dayPart) * 86400.0);
    // Rounding can reach a full day: a fraction of 0.999999 is 86,399.9 seconds and rounds to
    // 86,400, which becomes 00:00:00 of the next day instead of hour 24.
    if (seconds >= 86400) {
        seconds -= 86400;
        dayPart += 1;
    }
    const long z = static_cast<long>(dayPart) - kOleDayOfUnixEpoch + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The corrections keep a leap day in its own year. Day 1460 of an era gives (1460 - 1) / 365 =
    // 3, where a plain division would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Month 0 is March, so 10 and 11 are January and February, and the year below is raised by one
    // for them.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    CivilDateTime c;
    c.year = static_cast<int>(yoe) + static_cast<int>(era) * 400 + (m <= 2 ? 1 : 0);
    c.month = static_cast<int>(m);
    c.day = static_cast<int>(d);
    c.hour = static_cast<int>(seconds / 3600);
    c.minute = static_cast<int>((seconds % 3600) / 60);
    c.second = static_cast<int>(seconds % 60);
    return c;
}

double oleDateFromTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return oleDateFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec});
}

}  // namespace zb
