// The efficiency calculator: estimates of a card-counting system's betting
// correlation, playing efficiency and insurance correlation from its point
// values, by fixed effects of removal of each rank.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zb::strategy {

// The boxes ace .. ten as the window fills them from a playing strategy's
// point values in tenths (element 1 ace .. 10 ten-valued card); a seven
// stored as 10000 shows as 0.5.
std::array<std::string, 10> efficiencyBoxes(const std::array<std::int16_t, 11>& pointValues);

struct EfficiencyResult {
    bool ok = false;
    std::string title;     // of the refusal's box
    std::string message;   // why nothing was calculated
    int focusBox = 0;      // 0 ace .. 9 ten: the box that gets the focus
    std::string betting, playing, insurance;  // formatted "##.000"
};

// Calculates from the ten boxes; every box must hold a number and the
// betting terms must not cancel out.
EfficiencyResult calculateEfficiency(const std::array<std::string, 10>& boxes);

// "##.000": three decimals, no leading zero (.971, 1.500, -.250).
std::string efficiencyText(double value);

}  // namespace zb::strategy
