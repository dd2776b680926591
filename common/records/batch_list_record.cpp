// The batch list ".btc"; see batch_list_record.h.
#include "common/records/batch_list_record.h"

#include <stdexcept>

#include "common/records/field_text.h"
#include "common/records/file_io.h"

namespace zb {

namespace {

// Built by length because the bytes are NUL; a comparison with it covers the full 50 bytes.
const std::string kEmptyEntry(BatchListRecord::kEntryLength, '\0');

// Callers pass first as 0 to clear or test an entry and as 1 to name one, so entry 0 can be
// cleared but not named. The check comes before the cast, which would turn a negative i into a
// huge index.
std::size_t entryIndex(int i, int first) {
    if (i < first || i > BatchListRecord::kMostEntries)
        throw std::out_of_range("batch list entry " + std::to_string(i) + " outside " +
                                std::to_string(first) + ".." + std::to_string(BatchListRecord::kMostEntries));
    return static_cast<std::size_t>(i);
}

}  // namespace

BatchListRecord::BatchListRecord() {
    // Gives every entry its 50 bytes; default-constructed strings have length 0 and would not
    // compare equal to kEmptyEntry.
    decodeImage();
}

void BatchListRecord::visit(record_detail::FieldCodec& c) {
    c.texts("Entries", 0, kEntryLength, Entries);
}

void BatchListRecord::setEntry(int i, const std::string& name) {
    Entries[entryIndex(i, 1)] = fieldText(name, kEntryLength);
}

void BatchListRecord::clearEntry(int i) {
    Entries[entryIndex(i, 0)] = kEmptyEntry;
}

void BatchListRecord::clear() {
    for (std::string& entry : Entries)
        entry = kEmptyEntry;
}

// Only NUL bytes count as empty: an entry of 50 blanks gives false.
bool BatchListRecord::entryEmpty(int i) const {
    return Entries[entryIndex(i, 0)] == kEmptyEntry;
}

std::string BatchListRecord::entryName(int i) const {
    return trimRight(Entries[entryIndex(i, 1)]);
}

BatchListRecord readBatchListFile(const std::filesystem::path& file) {
    return BatchListRecord::fromBytes(readExactFile(file, BatchListRecord::kSize));
}

void writeBatchListFile(const std::filesystem::path& file, const BatchListRecord& record) {
    writeFileAtomic(file, record.toBytes());
}

}  // namespace zb
