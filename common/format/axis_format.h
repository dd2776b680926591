// Number patterns with sections, as chart axes use them: a pattern of two
// sections separated by ";" writes values of zero and above by the first
// and negative values by the second (which carries its own sign, so the
// value is written without one); "[RED]" in a section asks for red text;
// "_)" leaves a blank the width of a closing parenthesis. Each section is
// otherwise written by formatNumber (number_format.h). No function here
// throws; a value that is not a number or infinite gives the empty text.
#pragma once

#include <string>
#include <string_view>

#include "common/format/number_format.h"

namespace zb::fmt {

struct AxisText {
    std::string text;
    bool red = false;
    bool operator==(const AxisText&) const = default;
};

AxisText formatAxisNumber(double value, std::string_view pattern, const FormatLocale& locale = {});

// The pattern an axis over [low, high] writes its labels by: a pattern in
// exponent form ("#.E+#0", "0.0E+##_);[RED]-0.0E+##") gives way, section by
// section, to the plain form of the range (thousands separated, as many
// decimals as the range needs: none from a span of 10, one from 1, two from
// 0.1, else three), its currency sign, colour, blank and sign kept; any other
// pattern is kept as it is. An axis from 0 to 1 is written "0.0" to "1.0",
// never "0E+0" to "1E+0".
std::string plainAxisPattern(std::string_view pattern, double low, double high);

}  // namespace zb::fmt
