// The efficiency calculator; see efficiency.h.
#include "app/strategy/logic/efficiency.h"

#include <cmath>
#include <cstdio>

#include "app/strategy/logic/numeric_text.h"

namespace zb::strategy {

std::array<std::string, 10> efficiencyBoxes(const std::array<std::int16_t, 11>& pointValues) {
    std::array<std::string, 10> boxes;
    for (int i = 1; i <= 10; ++i) boxes[i - 1] = doubleText(pointValues[i] / 10.0);
    if (boxes[6] == "1000") boxes[6] = "0.5";
    return boxes;
}

std::string efficiencyText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string s = buffer;
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

EfficiencyResult calculateEfficiency(const std::array<std::string, 10>& boxes) {
    EfficiencyResult result;
    // 1. Every box must hold a number.
    float c[11] = {};
    for (int i = 0; i < 10; ++i) {
        auto value = parseNumber(boxes[i]);
        if (!value) {
            result.title = "Input Error";
            result.message = "Non-numeric character found in point count table";
            result.focusBox = i;
            return result;
        }
        c[i + 1] = static_cast<float>(*value);
    }
    // 2. The sum of squares, the ten-valued cards weighing four times.
    float ss = 0;
    for (int i = 1; i <= 9; ++i) ss += c[i] * c[i];
    ss += 4 * c[10] * c[10];
    // 3. Betting correlation: each rank's point value against the effect of
    // its removal on the player's advantage, signs kept. A count signed the
    // other way (tens +1, small cards -1) is the same count read backwards:
    // its sum changes sign, not size, so the correlation is taken as its
    // magnitude.
    double bettingSum = -0.61 * c[1] + 0.38 * c[2] + 0.44 * c[3] + 0.55 * c[4] + 0.69 * c[5] + 0.46 * c[6] +
                        0.28 * c[7] - 0.18 * c[9] - 0.51 * 4 * c[10];
    const float betting = static_cast<float>(bettingSum);
    if (betting == 0) {
        result.title = "Input Error";
        result.message = "You must enter point count values in the table.";
        result.focusBox = 0;
        return result;
    }
    result.betting = efficiencyText(std::fabs(betting) / std::sqrt(2.84 * ss));
    // 4. Playing efficiency.
    const double weights[11] = {0, 51, 60, 85, 125, 169, 122, 117, 43, -52, -180 * 4};
    float playing = 0;
    for (int i = 1; i <= 10; ++i) playing += static_cast<float>(weights[i] * c[i] / 200.0);
    const float x = static_cast<float>(std::fabs(playing / std::sqrt(5.50845 * ss)));
    result.playing = efficiencyText((x + 0.405) * (x * 0.5));
    // 5. Insurance correlation: the ranks other than ten against the tens,
    // signs kept, taken as its magnitude like the betting correlation.
    float sum = 0;
    for (int i = 1; i <= 9; ++i) sum += c[i];
    const float insurance = static_cast<float>(std::fabs(1.81 * sum - 4.07 * 4 * c[10]));
    result.insurance = efficiencyText(insurance / std::sqrt(95.7 * ss));
    result.ok = true;
    return result;
}

}  // namespace zb::strategy
