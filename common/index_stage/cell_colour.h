// The colour of a computed index cell and the window of counts its report
// looks at, decided once for the index workers (which hand the colour to
// the window with each cell) and for the in-process index window.
//
// A cell value: 32000 and -32000 the top and bottom edge of the count range;
// -31999 to -31001 a reversed-sense index (the count is value + 31500); any
// other value an ordinary index.
#pragma once

#include <cstdint>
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

// The insurance table (kind 7) at the top edge: its search found no count
// below the top of its range where insurance wins, so insurance is taken
// at no count up to kHighestCountBelowTheTop. Shown red, as not insuring,
// with the text of aboveTheRangeText().
inline constexpr int kInsuranceKind = 7;
inline constexpr long kHighestCountBelowTheTop = 37;
bool insuranceAboveTheRange(int kind, long value);
// "above +37": where the crossing lies.
std::string aboveTheRangeText();

// The colour of a value of table `kind` (1 to 3 the doubling and splitting
// tables, where the top edge means "never"): green and red for the edges
// (the insurance table's top edge red, as insurance is not taken within the
// range), blue for a reversed-sense index, cyan for an ordinary one; the
// window is the count either side of the index.
Shade shadeOf(int kind, long value);

// The wider window of a full report: -10 to 10 for an edge, nine more
// counts either side of any other value.
void widenForFullReport(long value, long& low, long& high);

}  // namespace zb::indexcell
