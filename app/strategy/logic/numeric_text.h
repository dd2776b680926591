// Numbers typed into and shown in the strategy windows' cells and boxes.
//
// A cell is "numeric" when its text, blanks around it allowed, reads as a
// decimal number: an optional sign, digits with an optional decimal point,
// an optional exponent. Whole numbers are taken to the nearest integer with
// halves going to the even neighbour (2.5 gives 2, 3.5 gives 4), the rule of
// every conversion of these windows. Values shown are written with as many
// digits as their precision needs and no trailing zeros.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/records/field_text.h"

namespace zb::strategy {

// The value of a numeric text; nothing for empty or other text.
std::optional<double> parseNumber(std::string_view text);
bool isNumeric(std::string_view text);

// x to the nearest whole number, halves to even.
double roundHalfEven(double x);
// The same, limited to the 16-bit range (a value that would not fit is
// held at -32768 or 32767 instead of wrapping round).
std::int16_t roundToInt16(double x);
// Truncation toward zero, limited to the 16-bit range.
std::int16_t truncToInt16(double x);

// A single-precision value as text: up to 7 significant digits, no
// trailing zeros ("1.5", "-1", "0.25").
std::string singleText(float value);
// A double value as text: up to 15 significant digits, no trailing zeros.
std::string doubleText(double value);

}  // namespace zb::strategy
