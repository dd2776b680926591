// A batch item's tables summed over its chunks, and the item played in the main program's own process; see
// batch_item.h.
#include "common/run/batch_item.h"

#include "engine/class/zbg_interface.h"

namespace zb {

void BatchTableSums::addChunk(IZbG& e) {
    for (std::int32_t i = 0; i < quillam_file::kCells; ++i) {
        // Each value is narrowed to single precision before it is added, so the sums round as
        // floats do: past 2^24 = 16,777,216 a sum can no longer take up every whole number.
        wlsq[i] += static_cast<float>(e.zQLMwlsq(i));
        wlsqRsa[i] += static_cast<float>(e.zQLMwlsqRSA(i));
    }
    for (std::int32_t i = 0; i < quillam_file::kCells; ++i) {
        occ[i] += static_cast<float>(e.zQLMocc(i));
        wl[i] += static_cast<float>(e.zQLMwl(i));
        occRsa[i] += static_cast<float>(e.zQLMoccRSA(i));
        wlRsa[i] += static_cast<float>(e.zQLMwlRSA(i));
    }
    for (std::int32_t i = 0; i < quillam_file::kSkipDepths; ++i)
        skipped[i] += static_cast<float>(e.zQLMSkip(i));
    halfCounts = e.get_HalfCounts();
    halfRounding = static_cast<std::int16_t>(e.get_HalfRounding());
    ++chunks;
}

std::vector<std::pair<int, Bytes>> BatchTableSums::records(
    int firstRecord, const std::function<void(QuillamTableRecordA&)>& prepare) const {
    // Only the first character goes into the records; a blank takes its place when no chunk has
    // been added yet or the engine gave an empty string.
    const std::string half = halfCounts.empty() ? std::string(" ") : halfCounts.substr(0, 1);
    QuillamTableRecordA plainA, resplitA;
    QuillamTableRecordB plainB, resplitB;
    plainA.RoundsByCell = occ;
    plainA.ResultsByCell = wl;
    resplitA.RoundsByCell = occRsa;
    resplitA.ResultsByCell = wlRsa;
    for (QuillamTableRecordA* a : {&plainA, &resplitA}) {
        // The callback runs before the two Half fields are set, so anything it writes there is
        // replaced. An empty function has to be skipped, since calling it would throw
        // std::bad_function_call.
        if (prepare) prepare(*a);
        a->HalfCounts = half;
        a->HalfRounding = halfRounding;
    }
    plainB.SquaresByCell = wlsq;
    plainB.SkipsByDepth = skipped;
    resplitB.SquaresByCell = wlsqRsa;
    return {{firstRecord, plainA.toBytes()},
            {firstRecord + 1, plainB.toBytes()},
            {firstRecord + 2, resplitA.toBytes()},
            {firstRecord + 3, resplitB.toBytes()}};
}

}  // namespace zb
