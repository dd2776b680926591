// Test support: record images filled with varied bytes, and raw reads of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

#include "common/records/byte_io.h"

namespace zb::testing {

// n bytes from a fixed seed: every byte position holds a different-looking
// value, so a field read from the wrong offset shows.
inline Bytes randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(gen() & 0xFF);
    return b;
}

// The little-endian 16-bit value at `off`.
inline int i16At(const Bytes& b, std::size_t off) { return static_cast<std::int16_t>(b[off] | (b[off + 1] << 8)); }

}  // namespace zb::testing
