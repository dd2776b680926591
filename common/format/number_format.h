// Number texts of the suite: one pattern language for every window that
// shows a figure, rounding by the rule the suite uses everywhere.
//
// A pattern is read as follows (the language of the results grids, the
// reports and the calculators):
//   "0"   a digit, shown even when it is a leading or trailing zero;
//   "#"   a digit, shown only when it is significant; a zero whose pattern
//         has no "0" before the point shows no integer digit at all
//         ("#.00" gives ".50", "###,###,###" gives the empty text for 0);
//   ","   between integer digits: thousands separators;
//   "."   the decimal point; it is left out when no digit follows it;
//   "%"   the value is multiplied by 100 and the sign is shown where it
//         stands;
//   "E+", "E-", "e+", "e-" followed by digits: scientific notation, one
//         digit before the point; "+" always shows the exponent's sign, "-"
//         only a minus;
//   anything else ("$", blanks, letters), text in double quotes and a
//         character after a backslash: shown as it stands.
// The named pattern "currency" (any case) is the locale's currency form:
// symbol, thousands separators, its number of decimals, its negative form.
//
// Rounding: a value is taken at its shortest decimal form (the digits that
// read back as the same Double, or the same Single for formatSingle) and
// rounded to the pattern's last place half to even: 0.125 to two places is
// 0.12, 0.375 is 0.38, 2.5 to none is 2. A result that rounds to zero shows
// no minus sign. A value that is not a number or infinite gives the empty
// text. No function here throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zb::fmt {

// How the locale writes amounts. The default is the United States form.
struct FormatLocale {
    enum class NegativeCurrency : std::uint8_t {
        LeadingMinus,  // -$1,234.50
        Parentheses,   // ($1,234.50)
    };
    std::string currencySymbol = "$";
    std::string thousandsSeparator = ",";
    std::string decimalPoint = ".";
    int currencyDigits = 2;
    NegativeCurrency negativeCurrency = NegativeCurrency::LeadingMinus;
};

// `value` written by `pattern`.
std::string formatNumber(double value, std::string_view pattern, const FormatLocale& locale = {});
// A Single written by `pattern`, from the Single's own shortest decimal form
// (0.1f shows 0.1000000, never 0.1000000015).
std::string formatSingle(float value, std::string_view pattern, const FormatLocale& locale = {});

// An amount of money: `prefix` (a currency sign, or nothing) before the
// number written by `pattern`, and a minus sign before both: "-$0.61",
// never "$-0.61". The empty text where formatNumber gives it.
std::string formatMoney(double value, std::string_view prefix, std::string_view pattern,
                        const FormatLocale& locale = {});

// The whole-number form "###,###,###" while -limit <= value <= limit, else
// the scientific pattern given: the rule that keeps large counts inside
// narrow grid columns.
std::string formatWholeOrScientific(double value, double limit, std::string_view scientificPattern,
                                    const FormatLocale& locale = {});
std::string formatSingleWholeOrScientific(float value, double limit, std::string_view scientificPattern,
                                          const FormatLocale& locale = {});

// A percentage cell of a table: the empty text for exactly 0; above 99 the
// whole number ("#####0"), otherwise `pattern`; then "%" (the value is taken
// as a percentage already, not multiplied).
std::string formatPercentCell(double value, std::string_view pattern, const FormatLocale& locale = {});

// The number a shown text stands for: an optional sign, digits with or
// without thousands separators, an optional fraction and exponent, with
// blanks around. Anything else (an empty text, "High", "-", "12%") gives
// nothing.
std::optional<double> readShownNumber(std::string_view text, const FormatLocale& locale = {});

// Conversion to a whole number, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2). Values beyond the 64-bit range are clamped.
std::int64_t roundHalfEven(double value);

}  // namespace zb::fmt
