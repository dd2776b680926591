#include "common/index_stage/cell_colour.h"

namespace zb::indexcell {

namespace {

constexpr long kEdgeWindow = 10;
constexpr long kFullReportWiden = 9;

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

bool insuranceAboveTheRange(int kind, long value) {
    return kind == kInsuranceKind && value == kTopEdge;
}

std::string aboveTheRangeText() {
    return "above +" + std::to_string(kHighestCountBelowTheTop);
}

Shade shadeOf(int kind, long v) {
    if (insuranceAboveTheRange(kind, v)) return {Colour::Red, v - 1, v + 1};
    if (v == kTopEdge) return {doublingOrSplitting(kind) ? Colour::Red : Colour::Green, v - 1, v + 1};
    if (v == kBottomEdge) return {doublingOrSplitting(kind) ? Colour::Green : Colour::Red, v - 1, v + 1};
    if (v > kBottomEdge && v < -31000) return {Colour::Blue, v + kReverseOffset - 1, v + kReverseOffset + 1};
    return {Colour::Cyan, v - 1, v + 1};
}

void widenForFullReport(long value, long& low, long& high) {
    if (value == kTopEdge || value == kBottomEdge) {
        low = -kEdgeWindow;
        high = kEdgeWindow;
    } else {
        low -= kFullReportWiden;
        high += kFullReportWiden;
    }
}

}  // namespace zb::indexcell
