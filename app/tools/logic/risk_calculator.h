// The computing routine of the calculators window: from the window's six
// boxes, the chosen calculator's number and tool name, and the chart style
// of the last tool used, it checks the inputs, computes the answer and says
// what the window shows next: the boxes' new texts, the answer row's caption,
// whether an answer was written, the marker and summary line the result
// charts draw, and a message with the box that takes the focus.
//
// The boxes, by row: 0 goal (for "Range" its answer), 1 bankroll (for
// "Actual" the amount won or lost), 2 win rate per 100 hands, 3 standard
// deviation per 100 hands, 4 hands, 5 percent (a target or confidence, or
// the answer).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/format/number_format.h"

namespace zb::tools {

using CalculatorBoxes = std::array<std::string, 6>;

// The calculators' numbers.
namespace calc {
constexpr int Probability = 0;  // "Risk", "N1", "N2", "N3"
constexpr int Bankroll = 1;     // "Bankroll", "Invert N2"
constexpr int Hands = 2;
constexpr int Goal = 3;
constexpr int WinRate = 4;      // run by the "Win Rate/Risk" chart only
constexpr int TripRisk = 8;
constexpr int Simple = 9;
constexpr int Actual = 12;
constexpr int Range = 13;
}  // namespace calc

struct CalculatorRequest {
    int number = calc::Probability;
    std::string kind;        // the tool name of the chosen calculator
    std::string chartStyle;  // the name of the last calculator or chart tool used
    CalculatorBoxes boxes;
};

struct CalculatorOutcome {
    CalculatorBoxes boxes;                     // the boxes after the call
    bool ready = false;                        // an answer that the charts may read was written
    bool answered = false;                     // any answer was written
    std::optional<std::string> answerCaption;  // new caption of the answer row
    std::optional<float> resultChartZ;         // "Actual", "Range": the marker, in deviations
    std::optional<std::string> resultChartText;
    std::string message;  // shown to the user when not empty
    int focusBox = -1;    // the box that takes the focus, -1 none
};

// The message of every input or result the calculators cannot use.
inline constexpr const char* kNumbersOutOfRange = "Numbers out of range.";

CalculatorOutcome RunCalculator(const CalculatorRequest& request, const fmt::FormatLocale& locale = {});

// A number as the calculators write a plain decimal: up to fifteen
// significant digits, no grouping, the locale's decimal point.
std::string plainNumberText(double value, const fmt::FormatLocale& locale = {});

}  // namespace zb::tools
