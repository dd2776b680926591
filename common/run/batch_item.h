// A batch item's tables summed over its chunks, and the item played in the
// main program's own process.
//
// After every chunk the batch engine's tables are added into single-precision
// sums (BatchTableSums), as the worker's batch job adds them too; the sums
// make the item's four records of the table file: the game as set (A, B)
// and with aces resplit (A, B), the resplit B record without skipped rounds.
//
// runBatchItem (run_controller.h) plays one item on the batch engine the
// set-up needs, chunk by chunk, yielding to the caller after every block of
// rounds and every chunk; the Abort of the controller stops the engine after
// its current block and the item after that chunk, and an aborted item
// gives no records.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/records/byte_io.h"
#include "common/records/quillam_table_record.h"

namespace zb {

class IZbG;

struct BatchTableSums {
    std::array<float, quillam_file::kCells> occ{}, wl{}, wlsq{};
    std::array<float, quillam_file::kCells> occRsa{}, wlRsa{}, wlsqRsa{};
    std::array<float, quillam_file::kSkipDepths> skipped{};
    std::string halfCounts;  // the last chunk's HalfCounts
    std::int16_t halfRounding = 0;
    std::int32_t chunks = 0;

    // Adds the tables of the chunk the engine has just played.
    void addChunk(IZbG& engine);
    // The four records, numbered from `firstRecord`; `prepare` may fill each
    // A record's parameter block before it is encoded.
    std::vector<std::pair<int, Bytes>> records(
        int firstRecord = 1, const std::function<void(QuillamTableRecordA&)>& prepare = {}) const;
};

// A chunk of a batch item in the main program's process: 10 million rounds.
inline constexpr std::int32_t kBatchInProcessChunkMillions = 10;

struct BatchItemHooks {
    std::function<void()> yield = [] {};  // after every block of rounds and every chunk
    std::function<void(std::int32_t chunk)> afterChunk = [](std::int32_t) {};
};

struct BatchItemResult {
    enum class End { Played, Aborted, Failed };
    End end = End::Failed;
    std::string message;  // why it failed
    BatchTableSums sums;
};

}  // namespace zb
