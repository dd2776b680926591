// The betting-strategy export record; see qm_export_record.h.
#include "common/records/qm_export_record.h"

#include <stdexcept>

#include "common/records/file_io.h"

namespace zb {

namespace {
// Three 2-byte fields fill bytes 0 to 5, and 101 hands of 2 bytes each run from 6 to 207, so the
// bets start at 208 and end at 409. Both conversions use these offsets, which keeps them in step.
constexpr std::size_t kHandsAt = 6;
constexpr std::size_t kBetsAt = 208;
}  // namespace

Bytes QmExportRecord::toBytes() const {
    ByteImage image(Bytes(kSize, 0));
    image.setI16(0, ExportLowCount);
    image.setI16(2, ExportHalfCounts);
    image.setI16(4, ExportLastRow);
    for (std::size_t r = 0; r < kRows; ++r) {
        image.setI16At(kHandsAt, r, ExportHands[r]);
        image.setI16At(kBetsAt, r, ExportBets[r]);
    }
    return image.bytes();
}

QmExportRecord QmExportRecord::fromBytes(const Bytes& bytes) {
    // The exact size check comes first, so the fixed offsets read below stay inside the image, the
    // last one being the bet of row 100 at byte 408.
    if (bytes.size() != kSize) throw std::invalid_argument("betting-strategy export record is not 410 bytes");
    ByteImage image(bytes);
    QmExportRecord r;
    r.ExportLowCount = image.i16(0);
    r.ExportHalfCounts = image.i16(2);
    r.ExportLastRow = image.i16(4);
    for (std::size_t k = 0; k < kRows; ++k) {
        r.ExportHands[k] = image.i16At(kHandsAt, k);
        r.ExportBets[k] = image.i16At(kBetsAt, k);
    }
    return r;
}

void writeQmExportFile(const std::filesystem::path& file, const QmExportRecord& record) {
    writeFileAtomic(file, record.toBytes());
}

}  // namespace zb
