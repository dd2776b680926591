// The index report record and its files; see index_report_record.h.
#include "common/records/index_report_record.h"

#include "common/records/byte_count.h"
#include "common/records/file_io.h"

namespace zb {

void IndexReportRecord::visit(record_detail::FieldCodec& c) {
    // The fields fill the record completely: the texts end at 110, 21 two-byte counts end at 152,
    // and three blocks of 21 four-byte results (84 bytes each) end at 404.
    c.text("Title", 0, 79, Title);
    c.text("EndMark", 79, 1, EndMark);
    c.text("FirstLabel", 80, 15, FirstLabel);
    c.text("SecondLabel", 95, 15, SecondLabel);
    c.i16s("CountValues", 110, CountValues);
    c.numbers("FirstResults", 152, FirstResults);
    c.numbers("SecondResults", 236, SecondResults);
    c.numbers("Differences", 320, Differences);
}

std::vector<IndexReportRecord> readIndexReportFile(const std::filesystem::path& file) {
    const Bytes all = readWholeFile(file);
    // A partial record rejects the whole file, unlike in the hand log: 1,000 bytes are two records
    // and 192 bytes over, so nothing is returned.
    if (all.size() % IndexReportRecord::kSize != 0)
        throw FileError(file, "is not a whole number of " + groupedCount(IndexReportRecord::kSize) +
                                  "-byte index report records (" + byteCount(all.size()) + ")");
    std::vector<IndexReportRecord> records;
    records.reserve(all.size() / IndexReportRecord::kSize);
    // Each record is copied into a buffer of its own because fromBytes takes the bytes of a single
    // record. The length test above keeps the last slice inside the file.
    for (std::size_t at = 0; at < all.size(); at += IndexReportRecord::kSize)
        records.push_back(IndexReportRecord::fromBytes(
            Bytes(all.begin() + static_cast<std::ptrdiff_t>(at),
                  all.begin() + static_cast<std::ptrdiff_t>(at + IndexReportRecord::kSize))));
    return records;
}

void writeIndexReportFile(const std::filesystem::path& file, const std::vector<IndexReportRecord>& records) {
    Bytes all;
    all.reserve(records.size() * IndexReportRecord::kSize);
    for (const IndexReportRecord& r : records) {
        const Bytes one = r.toBytes();
        all.insert(all.end(), one.begin(), one.end());
    }
    writeFileAtomic(file, all);
}

void appendIndexReportRecords(const std::filesystem::path& file, const std::vector<IndexReportRecord>& records) {
    Bytes all;
    if (std::filesystem::exists(file)) {
        all = readWholeFile(file);
        // This must be tested before adding anything: records placed after a partial one would
        // start off the 404-byte grid, and their fields would be read from the wrong bytes.
        if (all.size() % IndexReportRecord::kSize != 0)
            throw FileError(file, "is not a whole number of " + groupedCount(IndexReportRecord::kSize) +
                                      "-byte index report records (" + byteCount(all.size()) + ")");
    }
    all.reserve(all.size() + records.size() * IndexReportRecord::kSize);
    for (const IndexReportRecord& r : records) {
        const Bytes one = r.toBytes();
        all.insert(all.end(), one.begin(), one.end());
    }
    // Old and new records are written together, so an append costs a rewrite of the whole file,
    // and a failure loses none of the earlier records.
    writeFileAtomic(file, all);
}

}  // namespace zb
