// The two-hands weights "BetLob.dat" (bet_lob_table.h), read and written
// whole, every weight at its element.
#include "app/quillam/analysis/bet_lob_table.h"

#include <algorithm>

#include "common/records/field_codec.h"
#include "common/records/file_io.h"

namespace zb::quillam {

BetLobWeights::BetLobWeights() {
    weights_.fill(1.0f);
}

// Clamping keeps the result within 0..1,295, so the callers index without a check of their own.
// Players 2, offset 0, entry count 3 give 1 + 6 x (4 + 27 x 2) = 349.
std::size_t BetLobWeights::element(int players, int offset, int entryCount) {
    const int p = std::clamp(players, 1, kPlayers);
    const int w = std::clamp(offset, kLowestOffset, kHighestOffset);
    const int e = std::clamp(entryCount, 1, kEntryCounts);
    return static_cast<std::size_t>(
        (p - 1) + kPlayers * ((w - kLowestOffset) + (kHighestOffset - kLowestOffset + 1) * (e - 1)));
}

BetLobWeights BetLobWeights::fromBytes(const Bytes& bytes) {
    // Must come before the loop, which reads kWeights floats without checking the length again.
    record_detail::checkImageSize(bytes, kSize, "BetLob table");
    const ByteImage image(bytes);
    BetLobWeights table;
    for (std::size_t i = 0; i < table.weights_.size(); ++i)
        table.weights_[i] = image.f32At(0, i);
    return table;
}

Bytes BetLobWeights::toBytes() const {
    ByteImage image(kSize);
    for (std::size_t i = 0; i < weights_.size(); ++i)
        image.setF32At(0, i, weights_[i]);
    return image.bytes();
}

float BetLobWeights::weight(int players, int offset, int entryCount) const {
    return weights_[element(players, offset, entryCount)];
}

// An argument out of range lands on the edge weight: writing at offset 30 changes the weight of
// offset 22.
float& BetLobWeights::at(int players, int offset, int entryCount) {
    return weights_[element(players, offset, entryCount)];
}

// A wrong length ends here as a FileError, before fromBytes could throw std::invalid_argument.
BetLobWeights readBetLobFile(const std::filesystem::path& file) {
    return BetLobWeights::fromBytes(readExactFile(file, BetLobWeights::kSize));
}

// The full image is built in memory before the file is touched.
void writeBetLobFile(const std::filesystem::path& file, const BetLobWeights& table) {
    writeFileAtomic(file, table.toBytes());
}

}  // namespace zb::quillam
