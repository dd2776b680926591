// Little-endian field access on a fixed-length record image.
//
// Every record file of the suite is a packed little-endian byte image. Records
// keep the whole image they were read from (so reserved and unknown bytes are
// written back exactly as read) and read or write each named field at its
// offset through these helpers. Nothing here depends on the host's struct
// layout or byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/field_text.h"

namespace zb {

using Bytes = std::vector<std::uint8_t>;

// Thrown when a field access would leave the record image; always a
// programming error (a wrong offset), never a property of the file.
class FieldRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class ByteImage {
public:
    ByteImage() = default;
    explicit ByteImage(std::size_t size) : bytes_(size, 0) {}
    explicit ByteImage(Bytes bytes) : bytes_(std::move(bytes)) {}

    std::size_t size() const { return bytes_.size(); }
    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

    std::uint8_t u8(std::size_t off) const { check(off, 1); return bytes_[off]; }
    void setU8(std::size_t off, std::uint8_t v) { check(off, 1); bytes_[off] = v; }

    std::int16_t i16(std::size_t off) const {
        check(off, 2);
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes_[off] | (bytes_[off + 1] << 8)));
    }
    void setI16(std::size_t off, std::int16_t v) {
        check(off, 2);
        auto u = static_cast<std::uint16_t>(v);
        bytes_[off] = static_cast<std::uint8_t>(u & 0xFF);
        bytes_[off + 1] = static_cast<std::uint8_t>(u >> 8);
    }

    std::int32_t i32(std::size_t off) const { return static_cast<std::int32_t>(u32(off)); }
    void setI32(std::size_t off, std::int32_t v) { setU32(off, static_cast<std::uint32_t>(v)); }

    std::uint32_t u32(std::size_t off) const {
        check(off, 4);
        return static_cast<std::uint32_t>(bytes_[off]) | (static_cast<std::uint32_t>(bytes_[off + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[off + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[off + 3]) << 24);
    }
    void setU32(std::size_t off, std::uint32_t v) {
        check(off, 4);
        for (int b = 0; b < 4; ++b) bytes_[off + b] = static_cast<std::uint8_t>((v >> (8 * b)) & 0xFF);
    }

    std::uint64_t u64(std::size_t off) const {
        check(off, 8);
        std::uint64_t v = 0;
        for (int b = 7; b >= 0; --b) v = (v << 8) | bytes_[off + b];
        return v;
    }
    void setU64(std::size_t off, std::uint64_t v) {
        check(off, 8);
        for (int b = 0; b < 8; ++b) bytes_[off + b] = static_cast<std::uint8_t>((v >> (8 * b)) & 0xFF);
    }

    float f32(std::size_t off) const {
        std::uint32_t u = u32(off);
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    void setF32(std::size_t off, float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        setU32(off, u);
    }

    double f64(std::size_t off) const {
        std::uint64_t u = u64(off);
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }
    void setF64(std::size_t off, double d) {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        setU64(off, u);
    }

    // Fixed-length text: one byte per character. Reading returns all `len`
    // bytes; callers that want the logical value use trimmed().
    std::string text(std::size_t off, std::size_t len) const {
        check(off, len);
        return std::string(reinterpret_cast<const char*>(bytes_.data() + off), len);
    }
    // Writes `s` padded with `pad` (blank by default) or cut to `len` bytes,
    // keeping whole characters (fieldText).
    void setText(std::size_t off, std::size_t len, std::string_view s, char pad = ' ') {
        check(off, len);
        const std::string field = fieldText(s, len, pad);
        for (std::size_t i = 0; i < len; ++i)
            bytes_[off + i] = static_cast<std::uint8_t>(field[i]);
    }

    // Element accessors for arrays stored as consecutive elements.
    std::int16_t i16At(std::size_t base, std::size_t index) const { return i16(base + 2 * index); }
    void setI16At(std::size_t base, std::size_t index, std::int16_t v) { setI16(base + 2 * index, v); }
    std::int32_t i32At(std::size_t base, std::size_t index) const { return i32(base + 4 * index); }
    void setI32At(std::size_t base, std::size_t index, std::int32_t v) { setI32(base + 4 * index, v); }
    float f32At(std::size_t base, std::size_t index) const { return f32(base + 4 * index); }
    void setF32At(std::size_t base, std::size_t index, float v) { setF32(base + 4 * index, v); }
    double f64At(std::size_t base, std::size_t index) const { return f64(base + 8 * index); }
    void setF64At(std::size_t base, std::size_t index, double v) { setF64(base + 8 * index, v); }

private:
    void check(std::size_t off, std::size_t len) const {
        if (off > bytes_.size() || len > bytes_.size() - off)
            throw FieldRangeError("record field at offset " + std::to_string(off) + " (length " +
                                  std::to_string(len) + ") lies outside a record of " +
                                  std::to_string(bytes_.size()) + " bytes");
    }
    Bytes bytes_;
};

// Text helpers for blank- or NUL-padded fixed-length fields.
std::string trimRight(std::string_view s);  // drops trailing blanks and NULs

}  // namespace zb
