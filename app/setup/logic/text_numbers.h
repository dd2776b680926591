// Numbers typed into the set-up pages and numbers shown on them.
//
// A text is numeric when, after surrounding blanks, it is a signed decimal
// number with an optional decimal point and an optional exponent ("12",
// "-4.5", " 2.5e3 "); nothing else counts (no thousands separators, no
// currency signs, no hexadecimal). Whole numbers made from text are rounded
// to the nearest integer, halves to the even neighbour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/ask/typed_values.h"
#include "common/records/field_text.h"

namespace zb::setup {

// The number in `text`, or nothing when it is not numeric (or not finite).
std::optional<double> parseNumber(std::string_view text);
bool isNumeric(std::string_view text);

// Nearest integer, halves to the even neighbour.
std::int64_t roundHalfEven(double value);

// The text as a whole number (halves to even) held within [low, high], or
// `fallback` when it is not numeric.
std::int64_t wholeNumberOr(std::string_view text, std::int64_t fallback, std::int64_t low, std::int64_t high);

// "#0.0": one decimal (halves away from zero).
std::string formatOneDecimal(double value);
// "#0.00": two decimals.
std::string formatTwoDecimals(double value);
// "#0.0%": the value times 100 with one decimal and a percent sign.
std::string formatPercent(double value);

// Rounds to play (a count held in ten-thousandths, as the set-up stores it)
// shown in millions, without trailing zeros: 250,000,000 gives "250",
// 1,500,000 gives "1.5".
std::string roundsInMillionsText(std::int64_t roundsTimes10000);

// What the pages say when they change a typed number is said in every
// window's words: notNumericMessage, tooLargeMessage, tooSmallMessage of
// common/ask/typed_values.h.

// A caption that shows `text` as it is: every "&" doubled.
std::string literalCaption(std::string_view text);

}  // namespace zb::setup
