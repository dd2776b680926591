// The colour of a computed index cell and the window of counts its report looks at; see cell_colour.h.
#include "common/index_stage/cell_colour.h"

#include <algorithm>

namespace zb::indexcell {

namespace {

constexpr long kEdgeWindow = 10;
constexpr long kFullReportWiden = 9;
// The whole-count insurance search's buckets (count + 40) and the floors by
// which it weighs a bucket and takes a mean result as a win.
constexpr int kFirstBucket = 2, kLastBucket = 78, kBucketZero = 40;
constexpr double kLeastEvaluations = 20'000;
constexpr double kLeastGain = 0.001;

bool doublingOrSplitting(int kind) { return kind >= 1 && kind <= 3; }

}  // namespace

std::uint32_t rgbOf(Colour colour) {
    switch (colour) {
        case Colour::Red: return kRed;
        case Colour::Green: return kGreen;
        case Colour::Cyan: return kCyan;
        case Colour::Blue: return kBlue;
    }
    return kCyan;
}

// The lower bound is 32000 - 37 - 37 = 31926. The top edge counts as well, but only for the
// insurance table.
bool insuranceAboveTheRange(int kind, long value) {
    return kind == kInsuranceKind && value >= aboveTheDataValue(-kHighestCountBelowTheTop) &&
           value <= kTopEdge;
}

// Counts outside the range are clamped first: 50 gives 32000, as 37 does, and -50 gives 31926.
long aboveTheDataValue(long highestCount) {
    return kTopEdge - kHighestCountBelowTheTop +
           std::clamp(highestCount, -kHighestCountBelowTheTop, kHighestCountBelowTheTop);
}

// Undoes aboveTheDataValue: 31981 - 31963 is 18, shown as "above +18". Zero gets no sign, and a
// negative count brings its own.
std::string aboveTheRangeText(long value) {
    const long count = value - (kTopEdge - kHighestCountBelowTheTop);
    return "above " + (count > 0 ? "+" + std::to_string(count) : std::to_string(count));
}

long highestCountWithoutACrossing(const std::function<double(int)>& wins,
                                  const std::function<double(int)>& weight, long ircAdjust) {
    long highest = kHighestCountBelowTheTop;
    bool anyData = false;
    for (int b = kFirstBucket; b <= kLastBucket; ++b) {
        const double evaluations = weight(b);
        // Thin buckets are passed over without ending the scan. The negated test also skips a
        // weight that is not a number.
        if (!(evaluations > kLeastEvaluations)) continue;
        if (wins(b) / evaluations > kLeastGain) break;
        // With no adjustment, bucket 58 stands for 18. If 59 is the first to win, the result stays
        // 18; bucket 2 gives -38, clamped to -37.
        highest = b - kBucketZero - ircAdjust;
        anyData = true;
    }
    if (!anyData) return kHighestCountBelowTheTop;
    return std::clamp(highest, -kHighestCountBelowTheTop, kHighestCountBelowTheTop);
}

Shade shadeOf(int kind, long v) {
    // Must come before the top-edge test, which would colour an insurance value of 32000 green.
    if (insuranceAboveTheRange(kind, v)) return {Colour::Red, v - 1, v + 1};
    if (v == kTopEdge) return {doublingOrSplitting(kind) ? Colour::Red : Colour::Green, v - 1, v + 1};
    if (v == kBottomEdge) return {doublingOrSplitting(kind) ? Colour::Green : Colour::Red, v - 1, v + 1};
    // -31490 stands for the count 10, so its window is 9 to 11.
    if (v > kBottomEdge && v < -31000) return {Colour::Blue, v + kReverseOffset - 1, v + kReverseOffset + 1};
    return {Colour::Cyan, v - 1, v + 1};
}

void widenForFullReport(long value, long& low, long& high) {
    // No table kind is passed in, so any value from 31926 to 32000 is treated as an edge.
    if (value == kTopEdge || value == kBottomEdge || insuranceAboveTheRange(kInsuranceKind, value)) {
        low = -kEdgeWindow;
        high = kEdgeWindow;
    } else {
        low -= kFullReportWiden;
        high += kFullReportWiden;
    }
}

}  // namespace zb::indexcell
