// Number texts by pattern; see number_format.h for the pattern language and
// the rounding rule.
#include "common/format/number_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace zb::fmt {
namespace {

// A value as decimal digits: value = 0.d1 d2 d3 ... x 10^exponent, with no
// leading or trailing zero digits; no digits at all is zero.
struct Decimal {
    // The first digit is nonzero, so the exponent alone places the point: 1234.5 is "12345" with
    // exponent 4, and 0.05 is "5" with exponent -1.
    std::string digits;
    int exponent = 0;
    // May stay true after rounding has cleared the digits, so code that writes a sign has to test
    // isZero() as well.
    bool negative = false;

    bool isZero() const { return digits.empty(); }
};

// The shortest decimal form of a finite value, read from its scientific
// text "d.ddde+XX".
template <typename T>
Decimal decimalOf(T value) {
    Decimal d;
    // Negative zero compares equal to 0 and leaves here too, before its sign bit is read.
    if (value == 0) return d;
    d.negative = std::signbit(value);
    char buffer[64];
    // With no precision given, to_chars writes the fewest digits that read back as the same T.
    // std::fabs keeps a float a float; widened to double, 0.1f would bring along digits that the
    // Single does not show.
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    int power = 0;
    // from_chars accepts a minus but rejects a leading plus, so the plus is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), power);
    // The scientific text has one digit before the point and Decimal has none, hence the extra
    // one: 1234.5 is written "1.2345e+03" and gets exponent 4.
    d.exponent = power + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps the first `keep` significant digits, rounding half to even on what is
// dropped. A carry out of the first digit raises the exponent.
void roundToDigits(Decimal& d, int keep) {
    if (d.isZero() || keep >= static_cast<int>(d.digits.size())) return;
    // A negative count means the value is below a tenth of the last place kept, so it rounds to
    // zero whatever its digits. A count of 0 goes on, because the first digit can still round up
    // into the last place: 0.006 to two places becomes 0.01.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const std::size_t k = static_cast<std::size_t>(keep);
    bool up;
    char first = d.digits[k];
    if (first != '5') {
        up = first > '5';
    } else {
        // A dropped part starting with 5 is a tie unless a nonzero digit follows it. A tie goes up
        // when the last kept digit is odd; with no digit kept, that neighbour counts as an even 0,
        // so 0.5 to no places becomes 0.
        bool beyondHalf = d.digits.find_first_not_of('0', k + 1) != std::string::npos;
        bool previousOdd = k > 0 && ((d.digits[k - 1] - '0') % 2 == 1);
        up = beyondHalf || previousOdd;
    }
    d.digits.resize(k);
    if (up) {
        int i = static_cast<int>(k) - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            // Every kept digit was a 9, or none was kept. 9.995 to two places keeps "999", which
            // turns to "000" and then "1000" with the exponent raised from 1 to 2, that is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    // The cut or the carry can leave zeros at the end; removing them restores the form that
    // Decimal promises and that the digit counts below rely on.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// Rounds to `places` digits after the point.
void roundToPlaces(Decimal& d, int places) {
    // The exponent is the number of digits before the point, so adding the places gives the
    // significant digits to keep. For 0.0625 to three places that is -1 + 3 = 2, leaving "62" and
    // the value 0.062.
    roundToDigits(d, d.exponent + places);
}

// The digits before the point, or the empty text for a value below 1. The caller decides whether a
// zero is shown there.
std::string integerDigits(const Decimal& d) {
    if (d.isZero() || d.exponent <= 0) return {};
    std::string s =
        d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.exponent)));
    // Puts back the zeros that Decimal leaves out: 1.5e20 is "15" with exponent 21, so 19 zeros
    // follow.
    s.append(static_cast<std::size_t>(d.exponent) - s.size(), '0');
    return s;
}

// The digits after the point, as many as there are (no trailing zeros).
std::string fractionDigits(const Decimal& d) {
    if (d.isZero()) return {};
    std::string s;
    // A negative exponent counts the zeros between the point and the first digit: 0.05 gives "0"
    // and then "5".
    if (d.exponent < 0) s.append(static_cast<std::size_t>(-d.exponent), '0');
    // For 1200 the digits are "12" and the exponent 4: nothing is left for the fraction, and
    // substr from position 4 would throw.
    if (static_cast<int>(d.digits.size()) > d.exponent)
        s += d.digits.substr(static_cast<std::size_t>(std::max(d.exponent, 0)));
    return s;
}

// Counts from the right: a separator goes before a digit when the number of digits still to write
// is a multiple of three. "1234567" gets one with 6 and one with 3 left.
std::string grouped(const std::string& digits, const std::string& separator) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out.push_back(digits[i]);
    }
    return out;
}

// One pattern, taken apart.
struct Pattern {
    std::string prefix;          // shown before the number
    std::string suffix;          // shown after it
    int integerPlaces = 0;       // digit places before the point
    // The least number of integer digits shown; shorter numbers are filled with zeros on the left.
    int integerZeros = 0;        // "0" places among them
    bool grouping = false;       // thousands separators
    // Its length is the number of decimals to round to, and its last "0" sets how many are shown
    // at least.
    std::string fractionPlaces;  // the "0" and "#" places after the point, in order
    bool percent = false;
    bool scientific = false;
    bool exponentAlwaysSigned = false;
    char exponentLetter = 'E';
    // The least number of exponent digits. "#" places are accepted but not counted, so "E+##"
    // shows the exponent unpadded.
    int exponentZeros = 0;  // "0" places of the exponent
};

bool isPlace(char c) {
    return c == '0' || c == '#';
}

// Reads the pattern in one pass. The part moves forward only, and the first literal after the
// number has begun ends the number: from then on even "0" and "#" are suffix text. Literals before
// the first place or point go to the prefix.
Pattern parsePattern(std::string_view p) {
    Pattern pat;
    enum class Part { Before, Integer, Fraction, Exponent, After } part = Part::Before;
    std::string* literal = &pat.prefix;
    for (std::size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '"') {
            std::size_t close = p.find('"', i + 1);
            // A quote that is not closed takes the rest of the pattern as literal text.
            if (close == std::string_view::npos) close = p.size();
            if (part != Part::Before) part = Part::After, literal = &pat.suffix;
            literal->append(p.substr(i + 1, close - i - 1));
            i = close;
            continue;
        }
        if (c == '\\') {
            if (part != Part::Before) part = Part::After, literal = &pat.suffix;
            if (i + 1 < p.size()) literal->push_back(p[++i]);
            continue;
        }
        // Quoted and escaped characters were consumed above, so a "%" among them is shown without
        // scaling the value.
        if (c == '%') {
            pat.percent = true;
            if (part != Part::Before) part = Part::After, literal = &pat.suffix;
            literal->push_back('%');
            continue;
        }
        switch (part) {
            case Part::Before:
            case Part::Integer:
                if (isPlace(c)) {
                    part = Part::Integer;
                    ++pat.integerPlaces;
                    if (c == '0') ++pat.integerZeros;
                    continue;
                }
                // Where the comma stands among the places does not matter, since grouping is by
                // threes from the right. Before the first place it is ordinary prefix text.
                if (c == ',' && part == Part::Integer) {
                    pat.grouping = true;
                    continue;
                }
                if (c == '.') {
                    part = Part::Fraction;
                    continue;
                }
                break;
            case Part::Fraction:
                if (isPlace(c)) {
                    pat.fractionPlaces.push_back(c);
                    continue;
                }
                break;
            case Part::Exponent:
                if (isPlace(c)) {
                    if (c == '0') ++pat.exponentZeros;
                    continue;
                }
                break;
            case Part::After:
                break;
        }
        // An "E" begins an exponent just when a sign follows it and the number has begun;
        // otherwise it is a literal. The sign is skipped here because it is not text to show.
        if ((c == 'E' || c == 'e') && (part == Part::Integer || part == Part::Fraction) && i + 1 < p.size() &&
            (p[i + 1] == '+' || p[i + 1] == '-')) {
            pat.scientific = true;
            pat.exponentAlwaysSigned = p[i + 1] == '+';
            pat.exponentLetter = c;
            part = Part::Exponent;
            ++i;
            continue;
        }
        if (part != Part::Before) part = Part::After, literal = &pat.suffix;
        literal->push_back(c);
    }
    return pat;
}

// The fraction text for the places: digits as rounded, padded with zeros up to
// the last "0" place, never longer than the places.
std::string fractionText(std::string digits, const std::string& places) {
    // A "#" ahead of the last "0" is padded as well. For "0#" the least length is 1, so "5" stays
    // "5"; for "#0" it is 2 and "5" becomes "50".
    std::size_t lastZero = places.find_last_of('0');
    std::size_t least = lastZero == std::string::npos ? 0 : lastZero + 1;
    if (digits.size() < least) digits.append(least - digits.size(), '0');
    return digits;
}

// Takes the decimal by value because scaling and rounding change it in place. Both forms build the
// unsigned text first and add the sign last, so that the sign stands outside the currency symbol
// or prefix.
std::string formatDecimal(Decimal d, std::string_view pattern, const FormatLocale& locale) {
    std::string lower;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char c : pattern)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "currency") {
        roundToPlaces(d, locale.currencyDigits);
        std::string integer = integerDigits(d);
        if (integer.empty()) integer = "0";
        std::string text = locale.currencySymbol + grouped(integer, locale.thousandsSeparator);
        if (locale.currencyDigits > 0) {
            std::string fraction = fractionDigits(d);
            // Rounding has left at most currencyDigits digits here, so the subtraction cannot wrap
            // around.
            fraction.append(static_cast<std::size_t>(locale.currencyDigits) - fraction.size(), '0');
            text += locale.decimalPoint + fraction;
        }
        if (d.negative && !d.isZero())
            text = locale.negativeCurrency == FormatLocale::NegativeCurrency::Parentheses ? "(" + text + ")"
                                                                                          : "-" + text;
        return text;
    }

    const Pattern pat = parsePattern(pattern);
    // Moving the exponent multiplies by 100 exactly, with no floating-point error, and has to come
    // before rounding so that the places count from the percentage: 0.0123 becomes 1.23.
    if (pat.percent && !d.isZero()) d.exponent += 2;
    const int places = static_cast<int>(pat.fractionPlaces.size());
    std::string number;

    if (pat.scientific) {
        int power = 0;
        std::string mantissaFraction;
        char lead = '0';
        if (!d.isZero()) {
            roundToDigits(d, 1 + places);
            // Read after rounding, because a carry raises the exponent: 999960 to three decimals
            // becomes 1.000 with power 6, not 5.
            power = d.exponent - 1;
            // At least one digit was kept, so a nonzero value still has its first digit here.
            lead = d.digits[0];
            mantissaFraction = d.digits.substr(1);
        }
        number.push_back(lead);
        std::string fraction = fractionText(mantissaFraction, pat.fractionPlaces);
        if (!fraction.empty()) number += locale.decimalPoint + fraction;
        number.push_back(pat.exponentLetter);
        if (power < 0)
            number.push_back('-');
        else if (pat.exponentAlwaysSigned)
            number.push_back('+');
        std::string exponentDigits = std::to_string(std::abs(power));
        if (static_cast<int>(exponentDigits.size()) < pat.exponentZeros)
            exponentDigits.insert(0, static_cast<std::size_t>(pat.exponentZeros) - exponentDigits.size(),
                                  '0');
        number += exponentDigits;
    } else {
        roundToPlaces(d, places);
        std::string integer = integerDigits(d);
        // Padding comes before grouping so that the added zeros are grouped too: 5 by "0,000"
        // gives "0,005".
        if (static_cast<int>(integer.size()) < pat.integerZeros)
            integer.insert(0, static_cast<std::size_t>(pat.integerZeros) - integer.size(), '0');
        number = pat.grouping ? grouped(integer, locale.thousandsSeparator) : integer;
        std::string fraction = fractionText(fractionDigits(d), pat.fractionPlaces);
        if (!fraction.empty()) number += locale.decimalPoint + fraction;
    }
    std::string text = pat.prefix + number + pat.suffix;
    // Tested on the rounded value, so -0.001 by "0.00" has no minus.
    if (d.negative && !d.isZero()) text.insert(0, "-");
    return text;
}

}  // namespace

std::string formatNumber(double value, std::string_view pattern, const FormatLocale& locale) {
    // decimalOf needs an exponent in the text, and to_chars writes none for infinity or a value
    // that is not a number.
    if (!std::isfinite(value)) return {};
    return formatDecimal(decimalOf(value), pattern, locale);
}

std::string formatSingle(float value, std::string_view pattern, const FormatLocale& locale) {
    if (!std::isfinite(value)) return {};
    // The float goes to decimalOf as it is; passing it through formatNumber would widen it and
    // show the digits of the double.
    return formatDecimal(decimalOf(value), pattern, locale);
}

std::string formatMoney(double value, std::string_view prefix, std::string_view pattern,
                        const FormatLocale& locale) {
    std::string text = formatNumber(value, pattern, locale);
    if (text.empty()) return text;
    // The sign is read from the finished text rather than from the value, since rounding may have
    // removed it: -0.001 with "$" and "0.00" gives "$0.00".
    if (text.front() == '-') return "-" + std::string(prefix) + text.substr(1);
    return std::string(prefix) + text;
}

std::string formatWholeOrScientific(double value, double limit, std::string_view scientificPattern,
                                    const FormatLocale& locale) {
    // The value is compared before rounding, so 999999999.4 is already past a limit of 999999999.
    // A value that is not a number fails both comparisons and ends as the empty text below.
    if (value >= -limit && value <= limit) return formatNumber(value, "###,###,###", locale);
    return formatNumber(value, scientificPattern, locale);
}

std::string formatSingleWholeOrScientific(float value, double limit, std::string_view scientificPattern,
                                          const FormatLocale& locale) {
    // The float is widened for the comparison, which is exact; the limit is not narrowed, as
    // 999999999 has no exact float.
    if (value >= -limit && value <= limit) return formatSingle(value, "###,###,###", locale);
    return formatSingle(value, scientificPattern, locale);
}

std::string formatPercentCell(double value, std::string_view pattern, const FormatLocale& locale) {
    if (value == 0) return {};
    // The "%" is added here, so the pattern must not contain one, which would multiply by 100.
    // Values below -99 keep the pattern.
    return formatNumber(value, value > 99 ? "#####0" : pattern, locale) + "%";
}

// Rewrites the text into the form from_chars reads, with "." as the point, no separators and no
// plus signs, and then converts it in one go.
std::optional<double> readShownNumber(std::string_view text, const FormatLocale& locale) {
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, last - first + 1);
    std::string plain;
    bool seenDigit = false;
    bool seenPoint = false;
    bool seenExponent = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view rest = text.substr(i);
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            plain.push_back(c);
            seenDigit = true;
        } else if ((c == '-' || c == '+') && (i == 0 || (seenExponent && (plain.back() == 'e')))) {
            // Reached at the start or directly after the exponent letter, so "1-2" is refused. A
            // plus is dropped, because from_chars rejects a leading one.
            if (c == '-') plain.push_back('-');
        } else if (!seenPoint && !seenExponent && rest.starts_with(locale.decimalPoint)) {
            plain.push_back('.');
            seenPoint = true;
            // The locale's point may be longer than one character; the loop's own step covers the
            // last of them.
            i += locale.decimalPoint.size() - 1;
        } else if (!seenPoint && !seenExponent && seenDigit && !locale.thousandsSeparator.empty() &&
                   rest.starts_with(locale.thousandsSeparator)) {
            // Separators are skipped without checking the group lengths: "12,34" reads as 1234.
            i += locale.thousandsSeparator.size() - 1;
        } else if ((c == 'e' || c == 'E') && seenDigit && !seenExponent) {
            // Written in lower case so that the checks for a trailing "e" need to know one letter.
            plain.push_back('e');
            seenExponent = true;
        } else {
            return std::nullopt;
        }
    }
    // seenDigit is tested first, which ensures that plain is not empty when back() is called. The
    // rest refuses an exponent without digits, such as "1e" or "1e-".
    if (!seenDigit || plain.back() == 'e' || plain.back() == '-') return std::nullopt;
    double value = 0;
    auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A number outside the range of a double, such as "1e999", sets an error code and gives
    // nothing.
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
    return value;
}

std::int64_t roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    // Lies a little below 2^63, about 9.223e18. Converting a double beyond the range is undefined
    // behaviour, so values from this limit on are clamped before the cast.
    constexpr double kLimit = 9.2e18;
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(
        std::nearbyint(value));  // the default rounding mode: to nearest, ties to even
}

}  // namespace zb::fmt
