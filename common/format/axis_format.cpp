// Number patterns with sections; see axis_format.h.
#include "common/format/axis_format.h"

#include <cmath>

namespace zb::fmt {

AxisText formatAxisNumber(double value, std::string_view pattern, const FormatLocale& locale) {
    if (!std::isfinite(value)) return {};
    const std::size_t split = pattern.find(';');
    const bool negativeSection = split != std::string_view::npos && value < 0;
    std::string_view section = pattern.substr(0, split);
    if (negativeSection) {
        section = pattern.substr(split + 1);
        value = -value;
    }
    AxisText result;
    std::string plain;
    for (std::size_t i = 0; i < section.size(); ++i) {
        if (section.substr(i).starts_with("[RED]")) {
            result.red = true;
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

}  // namespace zb::fmt
