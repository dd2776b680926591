// Keys of the strategy trees and the numbers of new strategies; see strategy_keys.h.
#include "app/strategy/logic/strategy_keys.h"

#include <cctype>

#include "common/records/file_io.h"
#include "common/records/strategy_files.h"

namespace zb::strategy {

namespace {

// The length check comes before the arithmetic, so the largest value built is 99999 and int cannot
// overflow; the 16-bit limit is then tested on the finished number. An empty text, a sign or a
// blank gives nothing, not zero.
std::optional<int> digitsValue(std::string_view digits) {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = 10 * value + (c - '0');
    }
    if (value > 32767) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> keyNumber(std::string_view key) {
    // One leading minus sign is cut off before the digits are read, so "-" alone leaves an empty
    // text and counts as a group key. "-0" gives 0 and so names a playing strategy.
    bool negative = !key.empty() && key.front() == '-';
    auto value = digitsValue(negative ? key.substr(1) : key);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

StrategyKey classifyKey(std::string_view key) {
    auto number = keyNumber(key);
    if (!number) return {};
    if (*number < 0) return {KeyKind::InferenceStrategy, -*number};
    return {KeyKind::PlayStrategy, *number};
}

std::optional<int> fileNameNumber(std::string_view fileName, std::size_t prefixLength, std::size_t extensionLength) {
    if (fileName.size() <= prefixLength + extensionLength) return std::nullopt;
    std::string_view digits = fileName.substr(prefixLength, fileName.size() - prefixLength - extensionLength);
    // "USP12.dat" with a prefix of 3 and an extension of 4 leaves "12", while "USP012.dat" is
    // refused here. The prefix and extension are only measured, not compared.
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    return digitsValue(digits);
}

std::optional<int> nextFreeNumber(int lastIssued, int first, int last, const std::function<bool(int)>& taken) {
    // With `first` 110, a last issued 57 starts the search at 110 and a last issued 112 starts it
    // at 113. Free numbers below the start are not looked for.
    int candidate = lastIssued < first ? first : lastIssued + 1;
    for (; candidate <= last; ++candidate)
        if (!taken(candidate)) return candidate;
    return std::nullopt;
}

bool playNumberTaken(const std::filesystem::path& dataFolder, int number) {
    return findFileNoCase(dataFolder, strategy_files::playFileName(number)).has_value() ||
           findFileNoCase(dataFolder, strategy_files::inferenceFileName(number)).has_value();
}

std::string noFreeNumberMessage(int last) {
    return "No strategy number is free: new strategies are numbered up to " + std::to_string(last) +
           ". Nothing was created.";
}

}  // namespace zb::strategy
