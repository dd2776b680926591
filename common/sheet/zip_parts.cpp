// The parts of a zipped workbook, checked before any is read; see
// zip_parts.h.
#include "common/sheet/zip_parts.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace zb::sheet::reading {
namespace {

// A zipped workbook (.xlsx, .ods) whose parts claim more bytes than they
// can hold is refused before any part is read: a part is unpacked into a
// block of its declared size, and a file of a few kilobytes could otherwise
// claim gigabytes. No part may be larger than kLargestPart, nor claim more
// than deflating can pack into its compressed size (at most 1,032 to 1), nor
// more than its compressed size when stored unpacked.
constexpr std::uint64_t kLargestPart = std::uint64_t{1} << 30;
constexpr std::uint64_t kMostPacking = 1032;

// A part's claim that cannot be true of a file of `fileSize` bytes: the
// message that refuses the file, or nothing.
std::string impossibleClaim(const std::string& name, std::uint64_t size, std::uint64_t packed, bool stored,
                            std::uint64_t fileSize) {
    const std::uint64_t most = stored ? packed : packed * kMostPacking + 1024;
    std::uint64_t claimed = 0;
    if (packed > fileSize)
        claimed = packed;
    else if (size > most)
        claimed = size;
    else if (size > kLargestPart)
        // A size the part can have, but more than a part may have here.
        return "the file is too large: its part \"" + name + "\" unpacks to " + std::to_string(size) +
               " bytes, more than the 1 GiB (" + std::to_string(kLargestPart) +
               " bytes) a part may have here";
    else
        return {};
    return "the file is damaged: its part \"" + name + "\" claims " + std::to_string(claimed) +
           " bytes, more than the file can hold";
}

std::uint32_t littleEndian(const std::string& data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int b = bytes - 1; b >= 0; --b)
        value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(b)]);
    return value;
}

// A zip libzip does not read is refused whole (the workbook readers would
// unpack its parts unchecked): by the first part its directory claims an
// impossible size for, read from the directory itself, else as damaged.
[[noreturn]] void refuseUnreadableZip(const std::string& data, const std::string& reason) {
    constexpr std::size_t kEndRecord = 22, kEntry = 46;
    const std::size_t end =
        data.size() >= kEndRecord ? data.rfind(std::string("PK\x05\x06", 4)) : std::string::npos;
    if (end != std::string::npos && end + kEndRecord <= data.size()) {
        std::size_t at = littleEndian(data, end + 16, 4);
        const std::size_t entries = littleEndian(data, end + 10, 2);
        for (std::size_t i = 0; i < entries && at + kEntry <= end && data.compare(at, 4, "PK\x01\x02") == 0;
             ++i) {
            const std::size_t nameLength = littleEndian(data, at + 28, 2);
            const std::size_t next =
                at + kEntry + nameLength + littleEndian(data, at + 30, 2) + littleEndian(data, at + 32, 2);
            const std::string name =
                data.substr(at + kEntry, std::min(nameLength, data.size() - at - kEntry));
            const std::string fault =
                impossibleClaim(name, littleEndian(data, at + 24, 4), littleEndian(data, at + 20, 4),
                                littleEndian(data, at + 10, 2) == ZIP_CM_STORE, data.size());
            if (!fault.empty()) throw std::runtime_error(fault);
            at = next;
        }
    }
    throw std::runtime_error("the file is damaged: its zip directory cannot be read (" + reason + ")");
}

}  // namespace

// Returns the names of the parts.
std::vector<std::string> checkZipParts(const std::string& data) {
    if (data.size() < 4 || data.compare(0, 2, "PK") != 0) return {};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!archive) {
        if (source) zip_source_free(source);
        // A zip (a part's header first) that libzip refuses is damaged;
        // anything else is for the workbook readers to decide (a .csv may
        // start with "PK").
        if (data.compare(0, 4, "PK\x03\x04") == 0) refuseUnreadableZip(data, reason);
        return {};
    }
    std::string fault;
    std::vector<std::string> names;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries && fault.empty(); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
        if ((stat.valid & ZIP_STAT_NAME) && stat.name) names.emplace_back(stat.name);
        if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE)) continue;
        const bool stored = (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_STORE;
        fault = impossibleClaim((stat.valid & ZIP_STAT_NAME) && stat.name ? stat.name : "?", stat.size,
                                stat.comp_size, stored, data.size());
    }
    zip_close(archive);  // read only: closing writes nothing
    if (!fault.empty()) throw std::runtime_error(fault);
    return names;
}

}  // namespace zb::sheet::reading
