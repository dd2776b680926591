// The scripted hand shuffle, record 1 of "ush<n>.dat" (6,080 bytes), as the
// real shuffle reads it. The record keeps the whole image it was read from
// and decodes the fields the engine uses at their offsets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/records/byte_io.h"

namespace zbg {

struct ShuffleScriptRecord {
    static constexpr std::size_t kSize = 6080;
    // Steps are numbered 1..200; element 0 is not stored.
    static constexpr int kSteps = 200;
    using Steps = std::array<int16_t, kSteps + 1>;

    ShuffleScriptRecord() = default;
    // Decodes a record image of exactly kSize bytes (std::invalid_argument
    // otherwise).
    static ShuffleScriptRecord fromBytes(const zb::Bytes& bytes);
    // The image with the decoded fields written back over it.
    zb::Bytes toBytes() const;

    std::string Title;        // @0, String*80 (not read by the engine)
    Steps FromPile{};         // @80
    Steps ToPile{};           // @480
    Steps Unit{};             // @880: 0 percent, non-zero cards
    Steps Size{};             // @1280
    Steps RoundSpread{};      // @1680
    Steps Grabs{};            // @2080 (signed)
    std::array<char, kSteps + 1> StepCode{};  // @2480, one character per step
    Steps Spread{};           // @2680
    Steps Size2{};            // @3080
    Steps Hold{};             // @3480: non-zero keeps the grab in the hand
    std::string Name;         // @3880, String*50 (not read by the engine)
    Steps Extra{};            // @3930 (not read by the engine)
    // Riffle drops: column c (0..3) of step k at 4330 + 400 c + 2 (k - 1).
    std::array<Steps, 4> RiffleDrops{};
    std::string Spare;        // @5930, String*150

    zb::ByteImage image{kSize};
};

// Reads record 1 of the shuffle script number `number` from the data folder
// ("ush<n>.dat", the name matched without regard to case). A script that
// has no file, or whose file is empty, reads as an all-zero record (an
// empty script); no file is created. A file shorter than one record is
// reported as damaged (zb::FileError naming the file).
ShuffleScriptRecord readShuffleScript(const std::filesystem::path& dataFolder, int32_t number);

}  // namespace zbg
