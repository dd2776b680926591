// The colour of a computed index cell and the window of counts its report
// looks at, decided once for the index workers (which hand the colour to
// the window with each cell) and for the in-process index window.
//
// A cell value: 32000 and -32000 the top and bottom edge of the count range;
// -31999 to -31001 a reversed-sense index (the count is value + 31500); in
// the insurance table 31926 to 31999 a search that ran off the top of its
// data below the top of the range (below); any other value an ordinary
// index.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zb::indexcell {

inline constexpr long kTopEdge = 32000;
inline constexpr long kBottomEdge = -32000;
inline constexpr long kReverseOffset = 31500;

// The colours as RGB values with red in the low byte.
inline constexpr std::uint32_t kRed = 255;
inline constexpr std::uint32_t kGreen = 65280;
inline constexpr std::uint32_t kCyan = 16776960;
inline constexpr std::uint32_t kBlue = 16711680;

enum class Colour { Red, Green, Cyan, Blue };
std::uint32_t rgbOf(Colour colour);

struct Shade {
    Colour colour = Colour::Cyan;
    long low = 0, high = 0;  // the count window before widening
};

// The insurance table (kind 7) above the data of its search: the search
// found no count where insurance wins up to the highest count it had data
// for, N, so insurance is taken at no count up to N; where above N the
// crossing lies is not known. The cell value is the top edge less
// (kHighestCountBelowTheTop - N): 32000 when the data reached the top of the
// range ("above +37"), 31981 when it ended at +18 ("above +18"). Shown red,
// as not insuring, with the text of aboveTheRangeText(). Any reader that
// takes 30000 and above as "not a count" reads every such value so.
inline constexpr int kInsuranceKind = 7;
inline constexpr long kHighestCountBelowTheTop = 37;
bool insuranceAboveTheRange(int kind, long value);
// The value of an insurance cell whose search had data up to count n
// (kept within -37..37).
long aboveTheDataValue(long highestCount);
// "above +18": where the crossing lies, for such a value.
std::string aboveTheRangeText(long value);

// The highest count an insurance search had data for with no crossing at or
// below it, read from its report tables by bucket (count + 40 + ircAdjust):
// `wins` the sum of the insurance results (GetReport1), `weight` the
// evaluations (GetReport3). A count has data when the search weighs it (more
// than 20,000 evaluations); insurance wins there when its mean result is
// above 0.001, as the search itself decides. kHighestCountBelowTheTop when
// no count below a crossing had data.
long highestCountWithoutACrossing(const std::function<double(int)>& wins,
                                  const std::function<double(int)>& weight, long ircAdjust);

// The colour of a value of table `kind` (1 to 3 the doubling and splitting
// tables, where the top edge means "never"): green and red for the edges
// (the insurance table's top edge red, as insurance is not taken within the
// range), blue for a reversed-sense index, cyan for an ordinary one; the
// window is the count either side of the index.
Shade shadeOf(int kind, long value);

// The wider window of a full report: -10 to 10 for an edge (an insurance
// search above its data too), nine more counts either side of any other
// value.
void widenForFullReport(long value, long& low, long& high);

}  // namespace zb::indexcell
