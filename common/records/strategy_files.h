// The names of the strategy files of the data folder, spelled here once:
// a playing strategy is "USP<n>.dat", a counting-by-inference strategy
// "USC<n>.dat" (the two kinds share one counter), a betting strategy
// "sambet<n>.zb". Every reader, writer, list and export builds its names
// from these; files are found without regard to case (findFileNoCase), and
// the few writers that have always written ".DAT" in capitals (an imported
// strategy, an older strategy converted) keep doing so.
#pragma once

#include <string>

namespace zb::strategy_files {

inline constexpr const char* kPlayPrefix = "USP";
inline constexpr const char* kInferencePrefix = "USC";
inline constexpr const char* kBetPrefix = "sambet";
inline constexpr const char* kPlayExtension = ".dat";      // playing and counting-by-inference strategies
inline constexpr const char* kCapitalExtension = ".DAT";   // as an import or a conversion writes it
inline constexpr const char* kBetExtension = ".zb";

// "USP<n>.dat" ("USP<n>.DAT" with kCapitalExtension); n as given, so a slot
// number goes through PlayerFileNumber first.
inline std::string playFileName(const std::string& number, const char* extension = kPlayExtension) {
    return kPlayPrefix + number + extension;
}
inline std::string playFileName(int number, const char* extension = kPlayExtension) {
    return playFileName(std::to_string(number), extension);
}
// "USC<n>.dat".
inline std::string inferenceFileName(int number) {
    return kInferencePrefix + std::to_string(number) + kPlayExtension;
}
// "sambet<n>.zb".
inline std::string betFileName(int number) { return kBetPrefix + std::to_string(number) + kBetExtension; }

}  // namespace zb::strategy_files
