#include "common/archive/archive_log_record.h"

#include <ctime>

#include "common/records/file_io.h"

namespace zb {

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
    const std::size_t start = static_cast<std::size_t>(number - 1) * ArchiveLogRecord::kSize;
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
    if (all.size() < start + ArchiveLogRecord::kSize) all.resize(start + ArchiveLogRecord::kSize, 0);
    Bytes rec = record.toBytes();
    std::copy(rec.begin(), rec.end(), all.begin() + static_cast<std::ptrdiff_t>(start));
    writeFileAtomic(file, all);
}

double oleDateFromTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // Days from 1899-12-30 to the local calendar date (proleptic Gregorian).
    auto daysFromCivil = [](int y, unsigned m, unsigned d) {
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + static_cast<int>(doe) - 719468;
    };
    const int days = daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                   static_cast<unsigned>(local.tm_mday)) -
                     daysFromCivil(1899, 12, 30);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    return days + seconds / 86400.0;
}

}  // namespace zb
