// The number rules of the batch analysis, as plain functions: reading the
// numbers the user types, the bands that round money bets to amounts a
// player would bet, chip rounding, the Simplify Table, the risk of ruin, the
// back-counting departure factor and the count texts of the grids.
//
// Whole numbers are rounded halves to even (2.5 -> 2, 3.5 -> 4) and worked
// in 64 bits, so no band or product overflows; a conversion that cannot be
// made (a text that is not a number, an infinite or undefined value) gives
// nothing, and a figure that cannot be formed is NaN, which every grid text
// of the analysis shows as the empty text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zb::quillam {

// --- numbers typed and shown

// The number a text stands for, with every "$" removed first and digit
// grouping allowed ("$10,000" 10000); nothing for an empty text or one that
// is not a number.
std::optional<double> numberOfText(std::string_view text);
// A value rounded to a whole number, halves to even; nothing for NaN or an
// infinity.
std::optional<std::int64_t> wholeOf(double value);
// `value` rounded halves to even and held to `low`..`high`: the 16-bit and
// 32-bit conversions of the viewer, made without overflow. NaN counts as 0.
std::int64_t wholeWithin(double value, std::int64_t low, std::int64_t high);
// A number as plain decimal text: up to 15 significant digits, no pattern
// ("-123.45", "0"); the empty text for NaN or an infinity.
std::string plainNumberText(double value);
// The same with a blank in front of a number that is not negative (" 12"),
// the way a sign column of plain numbers is written.
std::string signedNumberText(double value);
// Every character of `text` that is not a digit, "." or "," made a blank
// (in place), and the rest read as a number; nothing when no number is left.
std::optional<float> StripD(std::string& text);

// --- count texts

// A count for the count grids (`HalfCStr`): with half counts, x holds twice
// the count, so 5 gives "2½", -3 "-1½", 1 "½", -1 "-½" and 6 "3";
// otherwise the plain integer text of x.
std::string halfCountText(int x, bool halfCounts);
// The entry count beside its spinner (`DoHalves`): as halfCountText, but a
// half below one keeps its 0, so 1 gives "0½" (and -1 "-½").
std::string entryCountText(int x, bool halfCounts);

// --- money bets

// The money value of one unit for the second "Rational Bets" pass, from the
// bankroll over the first pass's Kelly bankroll in units: up to 3 as it is;
// 4..26 to 5s; 27..135 to 25s; 136..159 to 50s; 160..379 to 100s; 380 and
// above to 500s; a negative result is 0.
std::int64_t rationalUnit(std::int64_t kellyUnitMoney);
// The automatic minimum bet rounded for "Rational Bets": below 3.6 to a
// whole number; below 136 to 5s; below 160 to 25s; below 380 to 50s;
// otherwise to 500s.
double rationalMinimumBet(double bet);
// A money bet m as a common betting amount after the previous count's
// amount: below 3.6 as it is; below 27 to 5s; below 136 to 25s, below 160
// to 50s, below 380 to 100s, each falling back to the next finer step (5s,
// 25s, 50s) when 2.5 times the previous amount lies below the rounded one;
// 380 and above to 500s.
std::int64_t commonAmount(std::int64_t m, std::int64_t previous);
// A money bet on the minimum chip: the nearest chip multiple, unless the
// multiple of the minimum bet nearest to that lies nearer the unrounded bet
// `exactMoney`. `chip` and `minimumBet` must be above 0.
double chipRounded(double money, double chip, double minimumBet, double exactMoney);
// The Simplify Table's entry nearest to x (entries 0..10; of equally near
// ones the first), never below 0. With `singlePrecision` the distances are
// compared as Singles.
double simplifiedBet(double x, const std::array<float, 11>& values, bool singlePrecision);

// The automatic minimum bet: the money value of one unit for which a ramp
// whose Kelly bankroll is `kellyUnits` units is the Kelly ramp of
// `bankrollDollars`, rounded to whole money, times the hands a round plays,
// then rounded to the chip (a chip of 0 leaves it), one chip when that is
// below 1, at most 25,000, and with `rational` a rational minimum bet.
// Nothing when the quotient is not a number.
std::optional<double> automaticMinimumBet(double bankrollDollars, double kellyUnits, int handsPerRound,
                                          double chip, bool rational);

// The Kelly bet of a count in units: the bankroll in units times the count's
// advantage over its mean squared result (1 when that is 0), never below 0.
double kellyBet(double bankrollUnits, double advantage, double meanSquare);

// --- risk and scaling

// The risk of ruin of a ramp winning `win` with deviation `deviation` (both
// per hour, in units) for a bankroll of `bankrollUnits` units:
// ((1 - x) / (1 + x)) ^ (bankroll / deviation) with x = win / deviation,
// 0 when x >= 1, 1 when x <= -1, always within 0..1. NaN when it cannot be
// formed (an undefined x or bankroll).
double riskOfRuin(double win, double deviation, double bankrollUnits);
// The back-counting departure factor: with both "Backcount" and "Departure
// Adj." checked, (extra + 100 - departurePct) / 100, or its square root;
// otherwise 1. A term of 0 or below gives 1. With `singlePrecision` the term
// and the factor are Singles.
double departureFactor(bool backCount, bool departure, double departurePct, double extraPct, bool root,
                       bool singlePrecision);
// The table deck count of a deck word: "Single" 1, "Double" or "Three" 2,
// "Four" or "Five" 4, "Six" or "Seven" 6, "Eight" 8; 0 for any other text.
int tableDecksOfWord(std::string_view word);
// Whether a deck word names an odd deck count ("Three", "Five", "Seven"),
// whose shoe holds one deck more than its tables.
bool oddDeckWord(std::string_view word);

}  // namespace zb::quillam
