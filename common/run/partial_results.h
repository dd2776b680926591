// A worker's partial results: its whole results block in "xxx<N>.SZZ" of
// the data folder, for the main program to sum.
//
// A save writes at most every 2 seconds (the first one always writes), or at
// once when forced at the regular end of a run. The file is written aside and
// renamed into place, so a reader (or a worker killed in the middle of a
// save) never leaves or sees half a block: the file holds the last whole save.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/run/run_clock.h"
#include "common/results/results_block.h"

namespace zb {

// "xxx<N>.SZZ".
std::string partialResultsFileName(int instance);

class PartialResultsSaver {
public:
    PartialResultsSaver(std::filesystem::path file, RunClock& clock)
        : file_(std::move(file)), clock_(clock) {}

    // Writes the block (as version 1207) unless the last write was less than
    // 2 seconds ago and `force` is false. Returns whether it wrote. Throws
    // FileError naming the file when the write fails; the file then keeps
    // the last block written.
    bool save(ResultsBlock& block, bool force = false);

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    RunClock& clock_;
    std::optional<double> lastSave_;
};

}  // namespace zb
