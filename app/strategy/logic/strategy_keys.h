// Keys of the strategy trees and the numbers of new strategies.
//
// Every node of a strategy tree has a text key. A key that is not a number
// names a group; a number of 0 or more names the playing strategy
// "USP<n>.dat" (or, in the betting trees, "sambet<n>.zb"); a negative number
// names the counting-by-inference strategy "USC<-n>.dat". Only keys made of
// digits (after an optional minus sign) that fit a 16-bit number count as
// numbers, so a key never reaches a file name with anything else in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zb::strategy {

enum class KeyKind { Group, PlayStrategy, InferenceStrategy };

struct StrategyKey {
    KeyKind kind = KeyKind::Group;
    int number = 0;  // the file number (positive for an inference strategy)
};

// The number a key stands for; nothing for a group key.
std::optional<int> keyNumber(std::string_view key);
// What a key of the playing-strategy trees names.
StrategyKey classifyKey(std::string_view key);

// The number text between a file name's prefix (of `prefixLength`
// characters) and its extension (the last `extensionLength` characters),
// when it is a canonical decimal number that fits 16 bits: digits only,
// without leading zeros. Nothing otherwise.
std::optional<int> fileNameNumber(std::string_view fileName, std::size_t prefixLength,
                                  std::size_t extensionLength);

// Number ranges of new strategies.
inline constexpr int kFirstUserPlayNumber = 110;     // numbers 100..109 hold strategy slots 8..17
inline constexpr int kLastUserPlayNumber = 19999;    // 20001 and up are playing multi-strategies
inline constexpr int kFirstPlayMultiNumber = 20001;
inline constexpr int kLastPlayMultiNumber = 29999;   // the included strategies begin at 30000
inline constexpr int kFirstUserBetNumber = 100;
inline constexpr int kLastUserBetNumber = 29997;     // 29998 is the back-counting strategy

// The number a new strategy takes: the first number after `lastIssued`
// (and at least `first`) for which `taken` is false, up to `last`.
// Nothing when every number up to `last` is taken.
std::optional<int> nextFreeNumber(int lastIssued, int first, int last, const std::function<bool(int)>& taken);

// Whether a playing-strategy number is taken in the data folder: a file
// "USP<n>.dat" or "USC<n>.dat" (the two kinds share one counter) exists in
// any letter case.
bool playNumberTaken(const std::filesystem::path& dataFolder, int number);

// The text told to the user when no number is free.
std::string noFreeNumberMessage(int last);

}  // namespace zb::strategy
