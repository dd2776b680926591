#include "common/records/field_codec.h"

#include <stdexcept>

namespace zb::record_detail {

void checkImageSize(const Bytes& bytes, std::size_t size, const char* what) {
    if (bytes.size() != size)
        throw std::invalid_argument(std::string(what) + " image of " + std::to_string(bytes.size()) +
                                    " bytes, expected " + std::to_string(size));
}

}  // namespace zb::record_detail
