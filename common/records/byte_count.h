// Byte counts as every message about a file says them: the digits grouped by
// thousands with commas, so that one message never holds "1000 bytes" beside
// "1,000 bytes".
#pragma once

#include <cstdint>
#include <string>

namespace zb {

// "4,794".
inline std::string groupedCount(std::uintmax_t count) {
    std::string digits = std::to_string(count);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// "1 byte", "4,794 bytes".
inline std::string byteCount(std::uintmax_t count) {
    return groupedCount(count) + (count == 1 ? " byte" : " bytes");
}

}  // namespace zb
