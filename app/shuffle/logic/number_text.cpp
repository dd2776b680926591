// Typed numbers; see number_text.h.
#include "app/shuffle/logic/number_text.h"

#include <cmath>
#include <cstdlib>

#include "common/records/field_text.h"

namespace zb::shuffle {

std::optional<double> parseNumber(const std::string& text) {
    const std::string trimmed = trimBlanks(text);
    if (trimmed.empty()) return std::nullopt;
    const char* begin = trimmed.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end != begin + trimmed.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace zb::shuffle
