// The weighting table "BetLob.dat" of the two-hands estimate: one Single
// weight for each players value p (1..6), count offset w (-4..22) and
// two-hands entry count e (1..8), 1,296 Singles (5,184 bytes) with the first
// index fastest: weight (p, w, e) at element (p - 1) + 6 x ((w + 4) + 27 x
// (e - 1)). The table reader multiplies each cell of a table set by the
// weight of its players, slot and entry count when it reads a batch with
// the two-hands estimate.
//
// The program ships the file with every weight 1 (its true weights are not
// known), so the weighted estimate reads the tables as they are.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>

#include "common/records/byte_io.h"

namespace zb::quillam {

class BetLobWeights {
public:
    static constexpr const char* kFileName = "BetLob.dat";
    static constexpr int kPlayers = 6;
    static constexpr int kLowestOffset = -4;
    static constexpr int kHighestOffset = 22;
    static constexpr int kEntryCounts = 8;
    static constexpr int kWeights = kPlayers * (kHighestOffset - kLowestOffset + 1) * kEntryCounts;  // 1,296
    static constexpr std::size_t kSize = 4 * kWeights;                                               // 5,184

    // Every weight 1, as shipped.
    BetLobWeights();
    // A table from the file's bytes; `bytes` must hold exactly kSize bytes
    // (std::invalid_argument otherwise).
    static BetLobWeights fromBytes(const Bytes& bytes);
    Bytes toBytes() const;

    // The weight of players p, offset w and entry count e, each held to its
    // range (1..6, -4..22, 1..8).
    float weight(int players, int offset, int entryCount) const;
    float& at(int players, int offset, int entryCount);

private:
    static std::size_t element(int players, int offset, int entryCount);
    std::array<float, kWeights> weights_;
};

// Reads "BetLob.dat"; a missing, short or longer file throws FileError
// naming it. A read never creates a file.
BetLobWeights readBetLobFile(const std::filesystem::path& file);
// Replaces the file with the table's 5,184 bytes, atomically.
void writeBetLobFile(const std::filesystem::path& file, const BetLobWeights& table);

}  // namespace zb::quillam
