// Little-endian field access on a fixed-length record image; see byte_io.h.
#include "common/records/byte_io.h"

namespace zb {

std::string trimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
    return std::string(s.substr(0, n));
}

}  // namespace zb
