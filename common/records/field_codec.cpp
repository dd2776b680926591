// The one way a fixed-layout record is read and written field by field; see field_codec.h.
#include "common/records/field_codec.h"

#include <stdexcept>

#include "common/records/byte_count.h"

namespace zb::record_detail {

void checkImageSize(const Bytes& bytes, std::size_t size, const char* what) {
    if (bytes.size() != size)
        throw std::invalid_argument(std::string(what) + " image of " + byteCount(bytes.size()) +
                                    ", expected " + groupedCount(size));
}

}  // namespace zb::record_detail
