// One-time conversion of shuffle files "USH<n>.dat" of the older 4,696-byte
// form (80 steps) into the current 6,080-byte form (200 steps).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/records/byte_io.h"

namespace zb {

class MessageService;
class SettingsService;

inline constexpr std::size_t kLegacyShuffleSize = 4696;
inline constexpr std::size_t kShuffleScriptSize = 6080;

// The current form of one older shuffle record: the title, the ten step
// arrays, the step codes, the name and the four-column step table are
// carried over for steps 1..80; the leading, second, per-step and closing
// texts are dropped; everything else (steps 81..200, the closing text) is
// zero. Throws std::invalid_argument unless `legacy` is 4,696 bytes long.
Bytes convertLegacyShuffle(const Bytes& legacy);

// Whether `name` matches "USH*.dat" (letter case ignored).
bool isShuffleFileName(const std::string& name);

struct ShuffleImport {
    std::vector<std::string> converted;                        // names converted
    std::vector<std::pair<std::string, std::string>> failed;   // name, reason
};

// Converts, in place and atomically, every shuffle file of `dataFolder`
// that is exactly 4,696 bytes long; files of any other length are left
// alone. A file that cannot be read or written is listed in `failed` and
// the others are still converted.
ShuffleImport convertLegacyShuffleFiles(const std::filesystem::path& dataFolder);

// Start-up step, after the settings record was opened: while UshImported of
// the settings is 0, sets it to -1, saves the settings (before any file is
// touched, so that a conversion failing half-way is not retried), converts
// the shuffle files of `dataFolder` and tells the user about any file that
// could not be converted. Returns what was converted (nothing when the
// conversion was done before).
ShuffleImport ImportUshFiles(SettingsService& settings, const std::filesystem::path& dataFolder,
                             MessageService& messages);

}  // namespace zb
