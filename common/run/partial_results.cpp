// A worker's partial results; see partial_results.h.
#include "common/run/partial_results.h"

#include <cmath>

#include "common/results/results_serializer.h"

namespace zb {
namespace {
constexpr double kSecondsBetweenSaves = 2.0;
}

std::string partialResultsFileName(int instance) {
    return "xxx" + std::to_string(instance) + ".SZZ";
}

bool PartialResultsSaver::save(ResultsBlock& block, bool force) {
    const double now = clock_.seconds();
    // After a save at 10.0, a call at 11.5 is skipped and one at 12.0 writes.
    if (!force && lastSave_ && std::abs(now - *lastSave_) < kSecondsBetweenSaves) return false;
    // Set before the write, so a write that throws also starts the wait before the next unforced
    // try.
    lastSave_ = now;
    WriteResultsBlockFile(block, file_);
    return true;
}

}  // namespace zb
