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

}  // namespace zb::fmt
