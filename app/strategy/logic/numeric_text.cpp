// Numbers typed into and shown in the strategy windows' cells and boxes; see numeric_text.h.
#include "app/strategy/logic/numeric_text.h"

#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace zb::strategy {

// Converts typed text to numbers and numbers back to text. parseNumber walks the trimmed text
// itself and calls strtod only once the whole of it fits the decimal form, so "0x10", "inf" and
// "nan", which strtod accepts, are refused; "5." and ".5" pass, "." does not, and "1e999" is
// refused because it overflows to infinity. The 16-bit conversions round or truncate first and
// then share the limits in toInt16, and both text functions go through shortest.
std::optional<double> parseNumber(std::string_view text) {
    std::string t = trimBlanks(text);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    double value = std::strtod(t.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

bool isNumeric(std::string_view text) { return parseNumber(text).has_value(); }

// Flooring makes the fraction non-negative for negative input as well. For -2.5 the floor is -3
// and the fraction 0.5; -3 is odd, so the result is -2.
double roundHalfEven(double x) {
    double whole = std::floor(x);
    double fraction = x - whole;
    if (fraction > 0.5) return whole + 1;
    if (fraction < 0.5) return whole;
    return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
}

namespace {
// The limits are tested before the cast, which is undefined for values out of range. NaN needs its
// own test because it compares false with both limits.
std::int16_t toInt16(double x) {
    if (std::isnan(x)) return 0;
    if (x <= std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
    if (x >= std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(x);
}
}  // namespace

std::int16_t roundToInt16(double x) { return toInt16(roundHalfEven(x)); }
std::int16_t truncToInt16(double x) { return toInt16(std::trunc(x)); }

namespace {
std::string shortest(double value, int digits) {
    if (value == 0) return "0";
    char buffer[64];
    // Seven digits hide the noise of widening a float: 0.1f prints as "0.1", not
    // 0.100000001490116. From the digit limit upward %g turns to exponent form, so singleText of
    // 10000000 gives "1e+07", which parseNumber can read back.
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    std::string s = buffer;
    // %g already drops trailing zeros; a lone "-0" is shown as "0".
    if (s == "-0") return "0";
    return s;
}
}  // namespace

std::string singleText(float value) { return shortest(static_cast<double>(value), 7); }
std::string doubleText(double value) { return shortest(value, 15); }

}  // namespace zb::strategy
