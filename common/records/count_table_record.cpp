// A count table by decks remaining kept apart from any set-up; see count_table_record.h.
#include "common/records/count_table_record.h"

#include <stdexcept>

#include "common/records/file_io.h"

namespace zb {
namespace fs = std::filesystem;
using record_detail::FieldCodec;

namespace {

// Maps a standalone count table between a 1,698-byte file and typed members. Reading decodes the
// bytes into members through the field list in visit(); writing encodes them back over the kept
// image, so edits to members reach the file by way of toBytes. The cell accessors share this index
// computation, which throws before a slot or row out of range can touch the arrays.
std::size_t element(int slot, int row) {
    if (slot < 0 || slot >= CountTableRecord::kSlots || row < 0 || row >= CountTableRecord::kRows)
        throw std::out_of_range("count-table cell (slot " + std::to_string(slot) + ", row " + std::to_string(row) +
                                ") outside slots 0..6 and rows 0..23");
    // Slots run fastest: slot 3 in row 2 is 3 + 7 * 2 = 17, and the last cell, slot 6 in row 23,
    // is element 167 of 168.
    return static_cast<std::size_t>(slot + CountTableRecord::kSlots * row);
}

}  // namespace

CountTableRecord::CountTableRecord() : image_(kSize) { record_detail::decode(*this, image_); }

CountTableRecord CountTableRecord::fromBytes(const Bytes& bytes) {
    record_detail::checkImageSize(bytes, kSize, "count-table record");
    CountTableRecord r;
    r.image_ = ByteImage(bytes);
    record_detail::decode(r, r.image_);
    return r;
}

Bytes CountTableRecord::toBytes() const { return record_detail::encode(*this, image_); }

const std::vector<RecordField>& CountTableRecord::layout() {
    static const std::vector<RecordField> fields = record_detail::collectLayout<CountTableRecord>();
    return fields;
}

void CountTableRecord::visit(FieldCodec& c) {
    c.numbers("TableDecks", 0, TableDecks);
    c.numbers("TableValues", 672, TableValues);
    c.i16s("TableMode", 1344, TableMode);
    c.i16s("TableRows", 1358, TableRows);
    c.numbers("TableCount2", 1372, TableCount2);
    // The spare bytes close the record: 1468 + 230 = 1698, which is kSize.
    c.text("TableSpare", 1468, 230, TableSpare, '\0');
}

float& CountTableRecord::decks(int slot, int row) { return TableDecks[element(slot, row)]; }
float CountTableRecord::decks(int slot, int row) const { return TableDecks[element(slot, row)]; }
float& CountTableRecord::value(int slot, int row) { return TableValues[element(slot, row)]; }
float CountTableRecord::value(int slot, int row) const { return TableValues[element(slot, row)]; }

CountTableRecord readCountTableFile(const fs::path& file) {
    // Longer files are not let through here, so no cut to kSize is needed before decoding.
    return CountTableRecord::fromBytes(readExactFile(file, CountTableRecord::kSize));
}

void writeCountTableFile(const fs::path& file, const CountTableRecord& record) {
    writeFileAtomic(file, record.toBytes());
}

}  // namespace zb
