#include "common/archive/archive_log_record.h"

#include <ctime>

#include "common/records/file_io.h"

namespace zb {

const ArchiveLogField kArchiveLogFields[9] = {
    {"ArchiveName", 0, 60},   {"ArchiveName2", 60, 40}, {"ArchiveDate", 100, 8},
    {"ArchiveRounds", 108, 4}, {"ArchiveKind", 112, 1},  {"ArchiveNotes", 113, 80},
    {"ArchiveFlag", 193, 2},   {"ArchiveGroup", 195, 12}, {"ArchiveSpare", 207, 5},
};

ArchiveLogRecord ArchiveLogRecord::decode(const Bytes& bytes) {
    ByteImage img(bytes);
    ArchiveLogRecord r;
    r.ArchiveName = img.text(0, 60);
    r.ArchiveName2 = img.text(60, 40);
    r.ArchiveDate = img.f64(100);
    r.ArchiveRounds = img.f32(108);
    r.ArchiveKind = img.text(112, 1);
    r.ArchiveNotes = img.text(113, 80);
    r.ArchiveFlag = img.i16(193);
    r.ArchiveGroup = img.text(195, 12);
    r.ArchiveSpare = img.text(207, 5);
    return r;
}

Bytes ArchiveLogRecord::encode() const {
    ByteImage img(kSize);
    img.setText(0, 60, ArchiveName);
    img.setText(60, 40, ArchiveName2);
    img.setF64(100, ArchiveDate);
    img.setF32(108, ArchiveRounds);
    img.setText(112, 1, ArchiveKind);
    img.setText(113, 80, ArchiveNotes);
    img.setI16(193, ArchiveFlag);
    img.setText(195, 12, ArchiveGroup);
    img.setText(207, 5, ArchiveSpare);
    return img.bytes();
}

std::optional<ArchiveLogRecord> readArchiveLog(const std::filesystem::path& dataFolder, int32_t number) {
    if (number < 1) return std::nullopt;
    auto file = findFileNoCase(dataFolder, ArchiveLogRecord::kFileName);
    if (!file) return std::nullopt;
    Bytes all = readWholeFile(*file);
    const std::size_t start = static_cast<std::size_t>(number - 1) * ArchiveLogRecord::kSize;
    if (all.size() < start + ArchiveLogRecord::kSize) return std::nullopt;
    return ArchiveLogRecord::decode(Bytes(all.begin() + static_cast<std::ptrdiff_t>(start),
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
    Bytes rec = record.encode();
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
