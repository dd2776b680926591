// Counting-by-inference strategy; see count_inference_record.h.
#include "common/records/count_inference_record.h"

#include <stdexcept>

#include "common/records/file_io.h"
#include "common/records/strategy_files.h"

namespace zb {
namespace fs = std::filesystem;
using record_detail::FieldCodec;

namespace {

// Maps a counting-by-inference strategy between a data-folder file, its 1,002-byte record image
// and typed members. The field list in visit() supplies the names and offsets, so a field is
// described in one place. Reading goes from file bytes through fromBytes to the members; writing
// encodes the members over the kept image and then replaces the file. Both tables are flat arrays,
// and the cell accessors check their arguments before an element number is computed.
void checkRange(const char* what, int value, int low, int high) {
    if (value < low || value > high)
        throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " outside " + std::to_string(low) +
                                ".." + std::to_string(high));
}

std::size_t handSizeElement(int up, int column) {
    checkRange("dealer up-card", up, 1, CountInferenceRecord::kUpCards);
    checkRange("hand column", column, 0, CountInferenceRecord::kHandColumns - 1);
    // The largest cell, up-card 10 and column 6, gives 7 * 9 + 6 = 69, so elements 70..79 are
    // never reached from here.
    return static_cast<std::size_t>(7 * (up - 1) + column);
}

std::size_t drawnCardElement(int up, int card) {
    checkRange("dealer up-card", up, 1, CountInferenceRecord::kUpCards);
    checkRange("drawn card", card, 0, CountInferenceRecord::kDrawnCards - 1);
    // Rows lie 20 elements apart although only 10 cards are accepted: up-card 2 with card 9 gives
    // 29, and elements 30..39 stay out of reach.
    return static_cast<std::size_t>(20 * (up - 1) + card);
}

}  // namespace

CountInferenceRecord::CountInferenceRecord() : image_(kSize) { record_detail::decode(*this, image_); }

CountInferenceRecord CountInferenceRecord::fromBytes(const Bytes& bytes) {
    record_detail::checkImageSize(bytes, kSize, "counting-by-inference record");
    CountInferenceRecord r;
    r.image_ = ByteImage(bytes);
    record_detail::decode(r, r.image_);
    return r;
}

Bytes CountInferenceRecord::toBytes() const { return record_detail::encode(*this, image_); }

const std::vector<RecordField>& CountInferenceRecord::layout() {
    static const std::vector<RecordField> fields = record_detail::collectLayout<CountInferenceRecord>();
    return fields;
}

void CountInferenceRecord::visit(FieldCodec& c) {
    c.i16s("HandSizeValues", 0, HandSizeValues);
    c.i16s("DrawnCardValues", 160, DrawnCardValues);
    c.i16("InferenceMethod", 560, InferenceMethod);
    c.text("Name", 562, kNameLength, Name);
    c.text("Spare", 602, 400, Spare);
}

std::int16_t& CountInferenceRecord::handSizeValue(int up, int column) {
    return HandSizeValues[handSizeElement(up, column)];
}
std::int16_t CountInferenceRecord::handSizeValue(int up, int column) const {
    return HandSizeValues[handSizeElement(up, column)];
}
std::int16_t& CountInferenceRecord::drawnCardValue(int up, int card) {
    return DrawnCardValues[drawnCardElement(up, card)];
}
std::int16_t CountInferenceRecord::drawnCardValue(int up, int card) const {
    return DrawnCardValues[drawnCardElement(up, card)];
}

fs::path countInferencePath(const fs::path& dataFolder, int fileNumber) {
    return dataFilePath(dataFolder, strategy_files::inferenceFileName(fileNumber));
}

CountInferenceRecord readCountInference(const fs::path& dataFolder, int fileNumber) {
    fs::path file = countInferencePath(dataFolder, fileNumber);
    std::error_code ec;
    if (!fs::exists(file, ec)) throw FileError(file, "the counting-by-inference strategy does not exist");
    Bytes data = readExactFile(file, CountInferenceRecord::kSize, /*allowLonger=*/true);
    // allowLonger lets a file with bytes beyond the record through; they are cut here because
    // fromBytes accepts exactly kSize bytes.
    data.resize(CountInferenceRecord::kSize);
    return CountInferenceRecord::fromBytes(data);
}

void writeCountInference(const fs::path& dataFolder, int fileNumber, const CountInferenceRecord& record) {
    fs::path file = countInferencePath(dataFolder, fileNumber);
    Bytes out = record.toBytes();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        Bytes old = readWholeFile(file);
        // Carries over whatever follows the first record: a 1,100-byte file hands its last 98
        // bytes to the new one. This must come before the replacement, since the old contents are
        // gone afterwards.
        if (old.size() > CountInferenceRecord::kSize)
            out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(CountInferenceRecord::kSize), old.end());
    }
    writeFileAtomic(file, out);
}

}  // namespace zb
