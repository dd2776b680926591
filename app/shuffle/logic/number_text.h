// Numbers typed into the designer's grids: a decimal number with optional
// blanks around it, nothing else.
#pragma once

#include <optional>
#include <string>

namespace zb::shuffle {

std::optional<double> parseNumber(const std::string& text);

}  // namespace zb::shuffle
