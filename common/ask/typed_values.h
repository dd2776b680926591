// What a window says when it changes a number the user typed to fit its box:
// "<label> is not numeric: it was set to <kept>", "<label> can be at most
// <kept>: it was set to <kept>", "<label> must be at least <kept>: it was
// set to <kept>". One wording for every window (the set-up pages, the spin
// boxes of common/ask/qt/typed_spin_box.h).
#pragma once

#include <string>
#include <string_view>

namespace zb {

std::string notNumericMessage(std::string_view label, std::string_view kept);
std::string tooLargeMessage(std::string_view label, std::string_view kept);
std::string tooSmallMessage(std::string_view label, std::string_view kept);

// The label a message names a box by when the window gives none.
inline constexpr const char* kUnnamedValue = "The value";

}  // namespace zb
