// Byte counts as every message about a file says them: the digits grouped by
// thousands with commas, so that one message never holds "1000 bytes" beside
// "1,000 bytes".
#pragma once

#include <cstdint>
#include <string>

namespace zb {

// "4,794".
inline std::string groupedCount(std::uintmax_t count) {
    // Written forward, a comma before each group of three: inserting into the
    // string instead makes GCC 12 warn of an overlap that cannot happen.
    const std::string digits = std::to_string(count);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// "1 byte", "4,794 bytes".
inline std::string byteCount(std::uintmax_t count) {
    return groupedCount(count) + (count == 1 ? " byte" : " bytes");
}

}  // namespace zb
