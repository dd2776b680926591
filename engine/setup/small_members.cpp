// Small members: true-count rounding, card values, chips of extra hands, and
// the cell helpers of the decision tables.
#include <cmath>
#include <string>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"
#include "engine/setup/tc_math.h"

namespace zbg {

std::string SetupState::StrategyCodeText(int16_t number) {
    if (number >= 8 && number <= 17) return std::to_string(number + 92);
    return std::to_string(number);
}

void SetupState::ClampStrategyCell(int16_t cell, int32_t& result) const {
    const int32_t b = cell;
    const int32_t high = IndexRangeHigh;
    const int32_t low = IndexRangeLow;
    int32_t x = b;
    if (high < b && b < 1000) x = 32000;
    if (b < low) x = -32000;
    if (31000 < b && b < 32000 && std::abs(b - 31500) > high) {
        result = -32000;
        return;
    }
    result = x;
}

void SetupState::DecodeStrategyCell(int16_t& cell, int32_t& result) const {
    // Symbolic codes that stand for plain indexes.
    switch (cell) {
        case 1003: cell = 13; break;
        case 1006:
        case 1007: cell = 15; break;
        case 1008: cell = 2; break;
        case 1009:
        case 10012:
        case 10014: cell = 99; break;
        case 10017: cell = -99; break;
        default: break;
    }
    if (cell >= 1000 && cell <= 1199) {
        result = 31000;
        return;
    }
    if (cell == -1049) {
        result = -1049;
        return;
    }
    const bool keep = (cell >= -9999 && cell <= -2902) || (cell >= -31999 && cell <= -31001) ||
                      (cell >= -25099 && cell <= -24901) || (cell >= 24901 && cell <= 25099);
    if (!keep) {
        if (IndexRangeHigh < cell && cell < 32000) cell = static_cast<int16_t>(IndexRangeHigh);
        if (-32000 < cell && cell < IndexRangeLow) cell = static_cast<int16_t>(IndexRangeLow);
    }
    if (-10000 < cell && cell < -1901) {
        result = cell;
        return;
    }
    const int32_t seat = LoadSeat;
    const bool halfTc = seat >= 0 && seat < kMaxSeats && HalfCountSeat[seat] != 0;
    const bool runningOnly = seat >= 0 && seat < kMaxSeats && RunningCountOnly[seat] != 0;
    result = cell + 40;
    if (-400 < cell && cell < 400 && halfTc) result = 2 * cell + 40;
    if (runningOnly) result += 30;
}

inline namespace ZBG_NS {

int16_t ZbG::BiasedRound(float& aa) {
    const double r = biasedRoundValue(aa);
    if (!(r >= -32768.0 && r <= 32767.0))
        throw zb::EngineError("BiasedRound: " + std::to_string(aa) + " is outside the 16-bit range");
    return static_cast<int16_t>(r);
}

int32_t ZbG::CardIt(int16_t& j) {
    int32_t a = j;
    if (a > 13) {
        if (a - 13 <= 13) a -= 13;
        else if (a - 26 <= 13) a -= 26;
        else a -= 39;
    }
    return a <= 10 ? a : 10;
}

int16_t ZbG::TChips(int32_t& xx) {
    // Hands k and units u of an encoded bet k x 1000 + u; the units on the
    // extra hands are k x u.
    // Worked out wide and kept to 16 bits: a caller may pass any value.
    const int64_t hands = static_cast<int16_t>(roundToLong(xx / 1000.0));
    return static_cast<int16_t>(hands * (xx - 1000 * hands));
}

}  // namespace ZBG_NS
}  // namespace zbg
