// Numbers typed into and shown on the set-up pages; see text_numbers.h.
#include "app/setup/logic/text_numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/records/rounds_count.h"

namespace zb::setup {

// Turns typed text into numbers and numbers into shown text. parseNumber decides what counts as a
// number; wholeNumberOr builds on it, then rounds and limits the result. Two rounding rules live
// side by side and must not be mixed: typed whole numbers round halves to even, while shown
// decimals round halves away from zero. The count of rounds is written with integer arithmetic
// alone, so it loses no digits.
std::optional<double> parseNumber(std::string_view text) {
    const std::string s = trimBlanks(text);
    if (s.empty()) return std::nullopt;
    // Check the shape first: [sign] digits [. digits] [e [sign] digits], with
    // at least one digit in the mantissa.
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "-" do not.
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    // Anything left over refuses the text, as from_chars would read "12abc" as 12.
    if (i != s.size()) return std::nullopt;
    // from_chars does not take a leading '+'.
    const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
    double value = 0;
    const auto result = std::from_chars(begin, s.data() + s.size(), value);
    // "1e999" has a valid shape but is out of range for a double, so it ends here.
    if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool isNumeric(std::string_view text) {
    return parseNumber(text).has_value();
}

std::int64_t roundHalfEven(double value) {
    const double rounded = std::nearbyint(value);  // the default rounding mode is to nearest, ties to even
    // Converting a double beyond the int64 range is undefined, so values from 9.2e18, just below
    // the limit, are replaced by the limit itself.
    if (rounded >= 9.2e18) return INT64_MAX;
    if (rounded <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(rounded);
}

std::int64_t wholeNumberOr(std::string_view text, std::int64_t fallback, std::int64_t low,
                           std::int64_t high) {
    const auto number = parseNumber(text);
    if (!number) return fallback;
    // Rounds first, then limits: with a low of 1, "0.5" becomes 0 and then 1. `low` must not
    // exceed `high`.
    return std::clamp(roundHalfEven(*number), low, high);
}

namespace {

// A fixed number of decimals, halves away from zero as number formats round.
std::string formatDecimals(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Rounding beforehand settles ties: 0.25 becomes 2.5, 3 and then 0.3, where printf alone may
    // print 0.2.
    const double rounded = std::round(value * scale) / scale;
    char buffer[64];
    // Replaces negative zero, so that -0.04 shows as "0.0" and not "-0.0".
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded == 0.0 ? 0.0 : rounded);
    return buffer;
}

}  // namespace

std::string formatOneDecimal(double value) {
    return formatDecimals(value, 1);
}

std::string formatTwoDecimals(double value) {
    return formatDecimals(value, 2);
}

std::string formatPercent(double value) {
    return formatOneDecimal(value * 100.0) + "%";
}

std::string roundsInMillionsText(std::int64_t roundsTimes10000) {
    // Rounds in millions = the field / 10^10, written exactly.
    constexpr std::int64_t kScale = kRoundsFieldScale * kRoundsPerMillion;
    const bool negative = roundsTimes10000 < 0;
    // Negated as unsigned, because the lowest int64 has no positive counterpart.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(roundsTimes10000)
                                             : static_cast<std::uint64_t>(roundsTimes10000);
    std::string text = std::to_string(magnitude / kScale);
    std::uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Restores leading zeros: 10,500,000,000 leaves 500,000,000, padded to "0500000000" and
        // trimmed to give "1.05"; unpadded it would read "1.5".
        digits.insert(0, 10 - digits.size(), '0');
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    return negative ? "-" + text : text;
}

std::string literalCaption(std::string_view text) {
    std::string caption;
    for (char ch : text) {
        caption += ch;
        if (ch == '&') caption += '&';
    }
    return caption;
}

}  // namespace zb::setup
