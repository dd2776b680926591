// Messages more than one window of the shuffle area shows, defined once so
// that any of their headers may be included together.
#pragma once

namespace zb::shuffle {

inline constexpr const char* kNonNumeric = "Non-numeric character";

}  // namespace zb::shuffle
