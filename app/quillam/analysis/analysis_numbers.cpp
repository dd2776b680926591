// The number rules of the batch analysis (analysis_numbers.h): conversions,
// bands, chips, the Simplify Table, the risk of ruin and the departure factor.
#include "app/quillam/analysis/analysis_numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/format/number_format.h"

namespace zb::quillam {

namespace {

const std::string kHalfSign = "\u00bd";

// x / 2 truncated toward zero, as text, followed by the half sign; a zero
// integer part is left out (or kept, for the entry count's label).
std::string oddHalfText(int x, bool keepZero) {
    // Truncation loses the sign when x is -1 (-1 / 2 is 0), so the two zero cases below put the
    // minus back by hand; -3 gives -1 and keeps its own. Callers pass only odd x, as the half sign
    // is added in every case.
    const int whole = x / 2;  // division truncates toward zero
    if (whole == 0 && !keepZero) return x > 0 ? kHalfSign : "-" + kHalfSign;
    if (whole == 0 && x < 0) return "-" + kHalfSign;
    return std::to_string(whole) + kHalfSign;
}

// Ties go to the even multiple, not upward: 12.5 to 5s is 2.5 steps, so 2 steps and 10. `step`
// must not be 0.
double roundTo(double x, double step) {
    return static_cast<double>(fmt::roundHalfEven(x / step)) * step;
}

}  // namespace

std::optional<double> numberOfText(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != '$') plain.push_back(c);
    return fmt::readShownNumber(plain);
}

std::optional<std::int64_t> wholeOf(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return fmt::roundHalfEven(value);
}

// `low` must not exceed `high`, as std::clamp requires.
std::int64_t wholeWithin(double value, std::int64_t low, std::int64_t high) {
    return std::clamp(fmt::roundHalfEven(value), low, high);
}

std::string plainNumberText(double value) {
    if (!std::isfinite(value)) return {};
    // Catches negative zero too, which "%.15g" would print as "-0".
    if (value == 0) return "0";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string signedNumberText(double value) {
    const std::string text = plainNumberText(value);
    // The empty text stays empty, so a figure that cannot be formed does not turn into a lone
    // blank.
    if (text.empty() || text[0] == '-') return text;
    return " " + text;
}

// A minus sign is blanked like any other character, so the sign never reaches the reader. The
// caller's text stays changed even when nothing is returned.
std::optional<float> StripD(std::string& text) {
    for (char& c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != ',') c = ' ';
    const std::optional<double> value = fmt::readShownNumber(text);
    if (!value) return std::nullopt;
    return static_cast<float>(*value);
}

std::string halfCountText(int x, bool halfCounts) {
    if (!halfCounts) return std::to_string(x);
    // Compared with 0 because the remainder of a negative odd count is -1, not 1.
    if (x % 2 == 0) return std::to_string(x / 2);
    return oddHalfText(x, false);
}

std::string entryCountText(int x, bool halfCounts) {
    if (!halfCounts) return std::to_string(x);
    if (x % 2 == 0) return std::to_string(x / 2);
    return oddHalfText(x, true);
}

// Each band starts high enough not to round to 0: 4 gives 5, 160 gives 200 and 380 gives 500.
// Negative input passes through the first band and is caught by the last line.
std::int64_t rationalUnit(std::int64_t k) {
    double r;
    if (k <= 3)
        r = static_cast<double>(k);
    else if (k <= 26)
        r = roundTo(static_cast<double>(k), 5);
    else if (k <= 135)
        r = roundTo(static_cast<double>(k), 25);
    else if (k <= 159)
        r = roundTo(static_cast<double>(k), 50);
    else if (k <= 379)
        r = roundTo(static_cast<double>(k), 100);
    else
        r = roundTo(static_cast<double>(k), 500);
    return r < 0 ? 0 : static_cast<std::int64_t>(r);
}

// The bands share their edges with commonAmount but use finer steps in the middle: 130 stays 130
// here, where rationalUnit gives 125.
double rationalMinimumBet(double x) {
    if (x < 3.6) return static_cast<double>(fmt::roundHalfEven(x));
    if (x < 136) return roundTo(x, 5);
    if (x < 160) return roundTo(x, 25);
    if (x < 380) return roundTo(x, 50);
    return roundTo(x, 500);
}

std::int64_t commonAmount(std::int64_t m, std::int64_t previous) {
    const double money = static_cast<double>(m);
    const double limit = 2.5 * static_cast<double>(previous);
    // A `fallback` of 0 means the band has no finer step. For m = 40 the 25s give 50: after a
    // previous amount of 10 the limit is 25, so the 5s are used and give 40; after 20 the limit is
    // 50, which is not below 50, so 50 stands.
    auto banded = [&](double step, double fallback) {
        const double rounded = roundTo(money, step);
        return static_cast<std::int64_t>(fallback > 0 && limit < rounded ? roundTo(money, fallback)
                                                                         : rounded);
    };
    if (money < 3.6) return m;
    if (money < 27) return banded(5, 0);
    if (money < 136) return banded(25, 5);
    if (money < 160) return banded(50, 25);
    if (money < 380) return banded(100, 50);
    return banded(500, 0);
}

// The minimum bet's multiple is taken from the chip-rounded amount, not from `money`. With money
// and exact bet 44, chip 10 and minimum 15, the candidates are 40 and 45, and 45 wins by 1 against
// 4. A tie keeps the chip multiple.
double chipRounded(double money, double chip, double minimumBet, double exactMoney) {
    const double onChip = static_cast<double>(fmt::roundHalfEven(money / chip)) * chip;
    const double onMinimum = static_cast<double>(fmt::roundHalfEven(onChip / minimumBet)) * minimumBet;
    return std::fabs(onChip - exactMoney) > std::fabs(onMinimum - exactMoney) ? onMinimum : onChip;
}

double simplifiedBet(double x, const std::array<float, 11>& values, bool singlePrecision) {
    double best = 999999;
    double chosen = x;
    for (float v : values) {
        double distance = std::fabs(x - static_cast<double>(v));
        // Narrowing can make two nearly equal distances the same, and then the earlier entry wins.
        if (singlePrecision) distance = static_cast<float>(distance);
        if (distance < best) {
            best = distance;
            chosen = v;
        }
    }
    // x itself comes back when no entry lies nearer than 999999, or when x is NaN, since every
    // comparison then fails.
    return chosen < 0 ? 0 : chosen;
}

std::optional<double> automaticMinimumBet(double bankrollDollars, double kellyUnits, int handsPerRound,
                                          double chip, bool rational) {
    constexpr double kHighest = 25000;
    const std::optional<std::int64_t> whole = wholeOf(bankrollDollars / kellyUnits);
    // Also covers `kellyUnits` of 0, whose quotient is infinite or NaN.
    if (!whole) return std::nullopt;
    // The unit is rounded before the hands multiply it: 10,000 over 800 units is 12.5, so 12, and
    // two hands make 24, which a chip of 5 turns into 25.
    double bet = static_cast<double>(*whole) * handsPerRound;
    if (chip > 0) bet = chip * static_cast<double>(fmt::roundHalfEven(bet / chip));
    // Must follow the chip rounding, which can bring a small bet to 0: 2 on a chip of 5 becomes 0
    // and then 5.
    if (bet < 1) bet = chip;
    if (bet > kHighest) bet = kHighest;
    if (rational) bet = rationalMinimumBet(bet);
    return bet;
}

double kellyBet(double bankrollUnits, double advantage, double meanSquare) {
    const double bet = meanSquare == 0 ? 1 : bankrollUnits * advantage / meanSquare;
    return bet < 0 ? 0 : bet;
}

double riskOfRuin(double win, double deviation, double bankrollUnits) {
    const double x = win / deviation;
    if (std::isnan(x) || std::isnan(bankrollUnits)) return std::numeric_limits<double>::quiet_NaN();
    // These two exits keep the base below positive and its divisor off 0. They also settle a
    // deviation of 0 with a nonzero win, where x is infinite.
    if (x >= 1) return 0;
    if (x <= -1) return 1;
    // With win 1, deviation 10 and 100 units, x is 0.1 and the risk is (0.9 / 1.1) ^ 10, about
    // 0.134.
    const double risk = std::pow((1 - x) / (1 + x), bankrollUnits / deviation);
    if (std::isnan(risk)) return std::numeric_limits<double>::quiet_NaN();
    // A losing ramp has a base above 1, so its power can exceed 1 and is held there.
    return std::clamp(risk, 0.0, 1.0);
}

double departureFactor(bool backCount, bool departure, double departurePct, double extraPct, bool root,
                       bool singlePrecision) {
    if (!(backCount && departure)) return 1;
    // In single precision the percentage left and then the sum are narrowed, but the division by
    // 100 is made in double; changing this order can change the last digits.
    double term = singlePrecision
                      ? static_cast<float>(extraPct + static_cast<float>(100 - departurePct)) / 100.0
                      : (extraPct + (100 - departurePct)) / 100;
    // Written as a negated test so that NaN also gives 1; it keeps the square root off negative
    // terms as well.
    if (!(term > 0)) return 1;
    double factor = root ? std::sqrt(term) : term;
    if (singlePrecision) factor = static_cast<float>(factor);
    return factor;
}

// An odd deck word gets the even count one below it, and oddDeckWord tells the caller of the extra
// deck: "Five" is 4 here and true there. The match is exact, letter case included.
int tableDecksOfWord(std::string_view word) {
    if (word == "Single") return 1;
    if (word == "Double" || word == "Three") return 2;
    if (word == "Four" || word == "Five") return 4;
    if (word == "Six" || word == "Seven") return 6;
    if (word == "Eight") return 8;
    return 0;
}

// Keep these words in step with the odd ones in tableDecksOfWord.
bool oddDeckWord(std::string_view word) {
    return word == "Three" || word == "Five" || word == "Seven";
}

}  // namespace zb::quillam
