#include "engine/setup/table_setup_script.h"

#include <stdexcept>

#include "common/records/file_io.h"

namespace zbg {

namespace {

constexpr std::size_t kAtFromPile = 80;
constexpr std::size_t kAtToPile = 480;
constexpr std::size_t kAtUnit = 880;
constexpr std::size_t kAtSize = 1280;
constexpr std::size_t kAtRoundSpread = 1680;
constexpr std::size_t kAtGrabs = 2080;
constexpr std::size_t kAtStepCode = 2480;
constexpr std::size_t kAtSpread = 2680;
constexpr std::size_t kAtSize2 = 3080;
constexpr std::size_t kAtHold = 3480;
constexpr std::size_t kAtName = 3880;
constexpr std::size_t kAtExtra = 3930;
constexpr std::size_t kAtRiffleDrops = 4330;
constexpr std::size_t kAtSpare = 5930;

void readSteps(const zb::ByteImage& img, std::size_t off, ShuffleScriptRecord::Steps& s) {
    for (int k = 1; k <= ShuffleScriptRecord::kSteps; ++k) s[static_cast<std::size_t>(k)] = img.i16At(off, k - 1);
}
void writeSteps(zb::ByteImage& img, std::size_t off, const ShuffleScriptRecord::Steps& s) {
    for (int k = 1; k <= ShuffleScriptRecord::kSteps; ++k) img.setI16At(off, k - 1, s[static_cast<std::size_t>(k)]);
}

}  // namespace

ShuffleScriptRecord ShuffleScriptRecord::fromBytes(const zb::Bytes& bytes) {
    if (bytes.size() != kSize)
        throw std::invalid_argument("a shuffle script record holds " + std::to_string(kSize) + " bytes, not " +
                                    std::to_string(bytes.size()));
    ShuffleScriptRecord r;
    r.image = zb::ByteImage(bytes);
    const auto& img = r.image;
    r.Title = img.text(0, 80);
    readSteps(img, kAtFromPile, r.FromPile);
    readSteps(img, kAtToPile, r.ToPile);
    readSteps(img, kAtUnit, r.Unit);
    readSteps(img, kAtSize, r.Size);
    readSteps(img, kAtRoundSpread, r.RoundSpread);
    readSteps(img, kAtGrabs, r.Grabs);
    for (int k = 1; k <= kSteps; ++k)
        r.StepCode[static_cast<std::size_t>(k)] = static_cast<char>(img.u8(kAtStepCode + static_cast<std::size_t>(k - 1)));
    readSteps(img, kAtSpread, r.Spread);
    readSteps(img, kAtSize2, r.Size2);
    readSteps(img, kAtHold, r.Hold);
    r.Name = img.text(kAtName, 50);
    readSteps(img, kAtExtra, r.Extra);
    for (std::size_t c = 0; c < 4; ++c) readSteps(img, kAtRiffleDrops + 400 * c, r.RiffleDrops[c]);
    r.Spare = img.text(kAtSpare, 150);
    return r;
}

zb::Bytes ShuffleScriptRecord::toBytes() const {
    zb::ByteImage img = image;
    img.setText(0, 80, Title);
    writeSteps(img, kAtFromPile, FromPile);
    writeSteps(img, kAtToPile, ToPile);
    writeSteps(img, kAtUnit, Unit);
    writeSteps(img, kAtSize, Size);
    writeSteps(img, kAtRoundSpread, RoundSpread);
    writeSteps(img, kAtGrabs, Grabs);
    for (int k = 1; k <= kSteps; ++k)
        img.setU8(kAtStepCode + static_cast<std::size_t>(k - 1), static_cast<uint8_t>(StepCode[static_cast<std::size_t>(k)]));
    writeSteps(img, kAtSpread, Spread);
    writeSteps(img, kAtSize2, Size2);
    writeSteps(img, kAtHold, Hold);
    img.setText(kAtName, 50, Name);
    writeSteps(img, kAtExtra, Extra);
    for (std::size_t c = 0; c < 4; ++c) writeSteps(img, kAtRiffleDrops + 400 * c, RiffleDrops[c]);
    img.setText(kAtSpare, 150, Spare);
    return img.bytes();
}

ShuffleScriptRecord readShuffleScript(const std::filesystem::path& dataFolder, int32_t number) {
    const std::string name = "ush" + std::to_string(number) + ".dat";
    const auto found = zb::findFileNoCase(dataFolder, name);
    if (!found) return ShuffleScriptRecord::fromBytes(zb::Bytes(ShuffleScriptRecord::kSize, 0));
    zb::Bytes bytes = zb::readWholeFile(*found);
    if (bytes.empty()) return ShuffleScriptRecord::fromBytes(zb::Bytes(ShuffleScriptRecord::kSize, 0));
    if (bytes.size() < ShuffleScriptRecord::kSize)
        throw zb::FileError(*found, "the shuffle script is damaged: it holds " + std::to_string(bytes.size()) +
                                        " bytes, less than one record of " +
                                        std::to_string(ShuffleScriptRecord::kSize));
    bytes.resize(ShuffleScriptRecord::kSize);
    return ShuffleScriptRecord::fromBytes(std::move(bytes));
}

}  // namespace zbg
