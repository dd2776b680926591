// Number patterns with sections; see axis_format.h.
#include "common/format/axis_format.h"

#include <cmath>

namespace zb::fmt {

// Writes axis values by patterns with sections, and turns exponent patterns into plain ones.
// formatAxisNumber picks the section by the value's sign, takes the colour and blank marks out of
// it and leaves the digits to formatNumber. plainAxisPattern works on the pattern alone and keeps
// those marks, so its result can be passed to formatAxisNumber.
AxisText formatAxisNumber(double value, std::string_view pattern, const FormatLocale& locale) {
    if (!std::isfinite(value)) return {};
    const std::size_t split = pattern.find(';');
    const bool negativeSection = split != std::string_view::npos && value < 0;
    std::string_view section = pattern.substr(0, split);
    if (negativeSection) {
        // The section brings its own sign, so -5 goes on as 5.
        section = pattern.substr(split + 1);
        value = -value;
    }
    AxisText result;
    std::string plain;
    for (std::size_t i = 0; i < section.size(); ++i) {
        if (section.substr(i).starts_with("[RED]")) {
            result.red = true;
            // Four here and one from the loop step over the five characters of the mark.
            i += 4;
        } else if (section.substr(i).starts_with("_)")) {
            plain += ' ';
            ++i;
        } else {
            plain += section[i];
        }
    }
    // The blank stands outside the number: written after it.
    std::string trailing;
    while (!plain.empty() && plain.back() == ' ') {
        trailing += ' ';
        plain.pop_back();
    }
    result.text = formatNumber(value, plain, locale) + trailing;
    return result;
}

std::string plainAxisPattern(std::string_view pattern, double low, double high) {
    const bool exponent =
        pattern.find("E+") != std::string_view::npos || pattern.find("E-") != std::string_view::npos ||
        pattern.find("e+") != std::string_view::npos || pattern.find("e-") != std::string_view::npos;
    if (!exponent) return std::string(pattern);
    // Ends given in reverse order count the same; a span that is not finite counts as 0 and gets
    // three decimals.
    const double span = std::isfinite(high - low) ? std::fabs(high - low) : 0;
    const int decimals = span >= 10 ? 0 : span >= 1 ? 1 : span >= 0.1 ? 2 : 3;
    const std::string number =
        decimals == 0 ? "#,##0" : "#,##0." + std::string(static_cast<std::size_t>(decimals), '0');
    std::string plain;
    std::size_t from = 0;
    while (true) {
        const std::size_t split = pattern.find(';', from);
        const std::string_view section =
            pattern.substr(from, split == std::string_view::npos ? split : split - from);
        // The digits, their point and their exponent make the number; what
        // stands before and after it stays.
        const std::size_t first = section.find_first_of("#0");
        if (first == std::string_view::npos) {
            plain += section;
        } else {
            std::size_t last = first;
            // In "[RED]-0.0E+##_)" the run goes from the first 0 to the last #, so "[RED]-" and
            // "_)" are kept around the new number.
            while (last < section.size() &&
                   std::string_view("#0.,Ee+-").find(section[last]) != std::string_view::npos)
                ++last;
            plain += std::string(section.substr(0, first)) + number + std::string(section.substr(last));
        }
        if (split == std::string_view::npos) break;
        plain += ';';
        from = split + 1;
    }
    return plain;
}

}  // namespace zb::fmt
