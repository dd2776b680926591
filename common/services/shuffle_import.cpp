// One-time conversion of shuffle files "USH<n>.dat" of the older 4,696-byte form (80 steps) into the current
// 6,080-byte form (200 steps); see shuffle_import.h.
#include "common/services/shuffle_import.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>

#include "common/records/byte_count.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"

namespace zb {
namespace fs = std::filesystem;

namespace {

// Rewrites older shuffle files in place in the longer layout. ImportUshFiles checks and sets a
// settings flag, then hands the folder to convertLegacyShuffleFiles, which picks files by name and
// length and passes each one's bytes through convertLegacyShuffle. The offsets below pair a
// field's place in the older record with its place in the current one.
constexpr std::size_t kOldSteps = 80;
constexpr std::size_t kNewSteps = 200;

// Integer step arrays of 80 steps: (offset in the older form, offset in the
// current form).
constexpr std::pair<std::size_t, std::size_t> kStepArrays[] = {
    {176, 80},    {336, 480},   {496, 880},   {656, 1280},  {816, 1680},
    {976, 2080},  {1216, 2680}, {1376, 3080}, {1536, 3480}, {3746, 3930},
};
// Blocks abut in the current form: the title fills bytes 0 to 79, the first step array starts at
// 80 and takes 200 * 2 bytes, so the next starts at 480.
constexpr std::size_t kOldTitle = 16, kNewTitle = 0, kTitleLength = 80;
constexpr std::size_t kOldCodes = 1136, kNewCodes = 2480;
constexpr std::size_t kOldName = 3696, kNewName = 3880, kNameLength = 50;
constexpr std::size_t kOldTable = 3906, kNewTable = 4330, kTableColumns = 4;

}  // namespace

Bytes convertLegacyShuffle(const Bytes& legacy) {
    if (legacy.size() != kLegacyShuffleSize)
        throw std::invalid_argument("an older shuffle record has " + byteCount(kLegacyShuffleSize) +
                                    ", not " + groupedCount(legacy.size()));
    const ByteImage in(legacy);
    ByteImage out(kShuffleScriptSize);
    out.setText(kNewTitle, kTitleLength, in.text(kOldTitle, kTitleLength));
    out.setText(kNewName, kNameLength, in.text(kOldName, kNameLength));
    for (std::size_t s = 0; s < kOldSteps; ++s) {
        for (const auto& [from, to] : kStepArrays) out.setI16At(to, s, in.i16At(from, s));
        out.setU8(kNewCodes + s, in.u8(kOldCodes + s));
        // The table is stored column by column, so the stride is the step count and differs
        // between the forms: s = 4, c = 2 moves from element 164 to element 404.
        for (std::size_t c = 0; c < kTableColumns; ++c)
            out.setI16At(kNewTable, s + kNewSteps * c, in.i16At(kOldTable, s + kOldSteps * c));
    }
    return out.bytes();
}

bool isShuffleFileName(const std::string& name) {
    // 7 is the length of "USH.DAT"; whatever stands between prefix and extension is accepted,
    // digits or not.
    return name.size() >= 7 && startsWithNoCase(name, "USH") && endsWithNoCase(name, ".DAT");
}

ShuffleImport convertLegacyShuffleFiles(const fs::path& dataFolder) {
    ShuffleImport result;
    std::vector<std::string> names;
    std::error_code ec;
    // Names are gathered before any file is replaced, so the folder does not change under the
    // iterator. A missing folder sets ec and gives an empty result.
    for (fs::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, which would end the whole loop if one entry's type could not be
        // read.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (isShuffleFileName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const fs::path file = dataFolder / name;
        std::error_code sizeError;
        const auto size = fs::file_size(file, sizeError);
        // The length also makes a repeat harmless: a converted file has 6,080 bytes and is passed
        // over.
        if (sizeError || size != kLegacyShuffleSize) continue;
        try {
            Bytes legacy = readExactFile(file, kLegacyShuffleSize);
            writeFileAtomic(file, convertLegacyShuffle(legacy));
            result.converted.push_back(name);
        } catch (const FileError& e) {
            result.failed.emplace_back(name, e.what());
        }
    }
    return result;
}

ShuffleImport ImportUshFiles(SettingsService& settings, const fs::path& dataFolder, MessageService& messages) {
    if (settings.Settings.UshImported != 0) return {};
    settings.update([](SettingsRecord& s) { s.UshImported = -1; });
    ShuffleImport result = convertLegacyShuffleFiles(dataFolder);
    if (!result.failed.empty()) {
        std::string text = "These shuffle files could not be brought up to date and are left as they were:";
        for (const auto& [name, reason] : result.failed) text += "\n" + reason;
        messages.ShowMessage(text);
    }
    return result;
}

}  // namespace zb
