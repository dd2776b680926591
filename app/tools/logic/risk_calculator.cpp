// The computing routine of the calculators window; see risk_calculator.h.
#include "app/tools/logic/risk_calculator.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>

#include "common/risk/risk_math.h"
#include "common/services/program_services.h"

namespace zb::tools {

namespace {

template <class T>
bool oneOf(const T& value, std::initializer_list<T> set) {
    for (const auto& s : set)
        if (s == value) return true;
    return false;
}
// Needed beside the template, which cannot deduce one type from a std::string and a list of
// literals. It compares the characters, not the pointers.
bool oneOf(const std::string& value, std::initializer_list<const char*> set) {
    for (const char* s : set)
        if (value == s) return true;
    return false;
}

// Takes a probability as a fraction: 0.1234 with the pattern "##0.00" gives "12.34%".
std::string percentText(double probability, const char* pattern, const fmt::FormatLocale& locale) {
    return fmt::formatNumber(100 * probability, pattern, locale) + "%";
}

}  // namespace

std::string plainNumberText(double value, const fmt::FormatLocale& locale) {
    // Infinity and NaN have no plain decimal form and give an empty text.
    if (!std::isfinite(value)) return {};
    char buffer[64];
    // This format drops trailing zeros, so 1075.0 becomes "1075" and has no point to replace
    // below.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    // A negative zero would otherwise show its sign.
    if (text == "-0") text = "0";
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, locale.decimalPoint);
    }
    return text;
}

// Checks the boxes first, then answers the trip, simple, actual and range calculators directly,
// each with its own return. The rest share the two-barrier probability: one evaluation answers
// Probability, and the others search for the input that gives the target. Each refusal returns
// with ready and answered still false.
CalculatorOutcome RunCalculator(const CalculatorRequest& request, const fmt::FormatLocale& locale) {
    CalculatorOutcome out;
    out.boxes = request.boxes;
    const int c = request.number;
    // Reads the box's present text at each call and gives nothing when it is not a number, so a
    // box must be tidied before it is read.
    auto number = [&](int box) { return fmt::readShownNumber(out.boxes[box], locale); };
    auto refuse = [&](const char* message, int focus) {
        out.message = message;
        out.focusBox = focus;
        return out;
    };
    auto outOfRange = [&] {
        out.message = kNumbersOutOfRange;
        return out;
    };

    // The inputs, in the order the window checks them.
    if (!oneOf(c, {calc::Goal, calc::TripRisk, calc::Simple, calc::Actual, calc::Range}) && !number(0)) {
        // Goal is left unchecked where it is the unknown, where it plays no part, and for Range,
        // which writes its answer into that box.
        return refuse("Non-numeric character in Goal", 0);
    }
    if (!oneOf(c, {calc::Bankroll, calc::Simple, calc::Range}) && !number(1)) {
        return refuse(c == calc::Actual ? "Non-numeric in won/lost" : "Non-numeric character in Bankroll", 1);
    }
    if (c != calc::WinRate && !number(2)) return refuse("Non-numeric character in Win Rate", 2);
    if (!number(3)) return refuse("Non-numeric character in Std. Dev.", 3);
    // This test goes by the last tool used, not by the chosen calculator's kind. Where unreadable
    // hands are let through, the default of 500 hundreds stands.
    if (c != calc::Hands && !oneOf(request.chartStyle, {"Simple", "N2", "Invert N2", "N3"}) && !number(4)) {
        return refuse("Non-numeric character in Hands", 4);
    }
    // The target or confidence, a percentage strictly between 0 and 100.
    double target = 0;
    if (!oneOf(c, {calc::Probability, calc::TripRisk, calc::Simple, calc::Actual}) && request.kind != "Simple") {
        // One trailing percent sign is removed from the box itself, so "5%" reads as 5 and becomes
        // a target of 0.05.
        if (!out.boxes[5].empty() && out.boxes[5].back() == '%') out.boxes[5].pop_back();
        const auto percent = number(5);
        if (!percent) return refuse("Non-numeric character in Percent", 5);
        // Written as a negated test so that NaN, which fails every comparison, is refused as well.
        if (!(*percent > 0 && *percent < 100)) return outOfRange();
        target = *percent / 100;
    }

    const double sd = *number(3);
    if (!(sd > 0)) return outOfRange();
    const double variance = sd * sd;
    // For WinRate this is where the search starts; the other calculators replace it with the box's
    // value.
    double winRate = 2.15;
    if (c != calc::WinRate) winRate = *number(2);
    double hundreds = 500;
    if (c != calc::Hands) {
        // The formulas count in hundreds of hands, matching the win rate and deviation per 100:
        // 50,000 hands become 500.
        if (auto hands = number(4)) hundreds = *hands / 100;
    }

    if (c == calc::TripRisk) {
        auto p = risk::tripRisk(winRate, sd, *number(1), hundreds);
        if (!p) return outOfRange();
        out.boxes[5] = percentText(*p, "##0.000", locale);
        // Answered without ready: the user gets a figure, but the charts are not told to read it.
        out.answered = true;
        return out;
    }
    if (c == calc::Simple) {
        const auto bankroll = number(1);
        // Simple skips the bankroll check above, so an unreadable bankroll ends here as out of
        // range, with no box taking the focus.
        if (!bankroll) return outOfRange();
        auto p = risk::simpleRisk(winRate, sd, *bankroll);
        if (!p) return outOfRange();
        out.boxes[5] = percentText(*p, "##0.00", locale);
        out.answered = true;
        return out;
    }
    if (c == calc::Actual) {
        auto z = risk::actualZ(*number(1), winRate, sd, hundreds);
        if (!z) return outOfRange();
        const double below = GaussianCdf(*z);
        // The sign of the amount chooses the tail. If 0.2 of results lie below it, a loss shows
        // 20% and a win 80%; an amount of exactly zero counts as a win.
        const bool loss = *number(1) < 0;
        const std::string caption =
            loss ? " Probability of this result or worse:" : " Probability of this result or better:";
        out.boxes[5] = fmt::formatNumber(loss ? 100 * below : 100 - 100 * below, "##0.00", locale) + "%";
        out.answerCaption = caption;
        out.resultChartZ = static_cast<float>(*z);
        out.resultChartText = caption + " " + out.boxes[5] + ", Mean: " +
                              fmt::formatNumber(hundreds * winRate, "###,###", locale) +
                              ", Std. Dev: " + fmt::formatNumber(*z, "#0.00", locale);
        out.ready = out.answered = true;
        return out;
    }
    if (c == calc::Range) {
        // The half-width routine takes the confidence as a percentage, so the fraction is turned
        // back.
        auto range = risk::rangeHalfWidth(static_cast<float>(target * 100), sd, hundreds);
        if (!range) return outOfRange();
        const double mean = hundreds * winRate;
        const auto k = static_cast<double>(range->k);
        // The range lies evenly about the expected total: 500 hundreds at 2.15 give a mean of
        // 1075, and a half-width of 500 then shows "575 to 1575".
        out.boxes[0] = std::to_string(fmt::roundHalfEven(mean - k)) + " to " + std::to_string(fmt::roundHalfEven(mean + k));
        out.resultChartZ = static_cast<float>(k / range->s);
        out.resultChartText = "Win/Loss Range: " + out.boxes[0] + ", Mean: " + plainNumberText(mean, locale) +
                              ", Std. Dev: " + fmt::formatNumber(k / range->s, "#0.00", locale);
        out.ready = out.answered = true;
        return out;
    }
    // Stops a number that is none of the calculators before it can fall into the default branches
    // below.
    if (!oneOf(c, {calc::Probability, calc::Bankroll, calc::Hands, calc::Goal, calc::WinRate})) return outOfRange();

    // The two-barrier calculators: a probability, or the input that gives
    // the target probability, found by halving.
    const bool ruin = oneOf(request.kind, {"N1", "N2"});
    const bool unlimited = oneOf(request.kind, {"N2", "N3", "Invert N2"});
    // The unknown is set to 0 without reading its box; the search gives it a starting value before
    // the first evaluation.
    double goal = c == calc::Goal ? 0 : *number(0);
    double bankroll = c == calc::Bankroll ? 0 : *number(1);
    if (c != calc::Goal && !(goal > 0)) return outOfRange();
    const risk::Barrier barrier = ruin ? risk::Barrier::Ruin : risk::Barrier::Goal;
    // Captures the inputs by reference, so a value written through the search pointer takes effect
    // at the next call, and p is out of date until then.
    auto probability = [&]() -> std::optional<double> {
        const risk::Walk walk{winRate, variance, goal, bankroll};
        return unlimited ? risk::twoBarrierUnlimited(walk, barrier) : risk::twoBarrierWithin(walk, barrier, hundreds);
    };

    // Stays null for Probability, which skips the search and shows the first evaluation.
    double* searched = nullptr;
    double scale = 1;  // the win rate is searched in hundredths
    switch (c) {
        case calc::Bankroll:
            bankroll = goal;
            searched = &bankroll;
            break;
        case calc::Hands:
            hundreds = 500;
            searched = &hundreds;
            break;
        case calc::Goal:
            goal = 1.1 * bankroll;
            searched = &goal;
            break;
        case calc::WinRate:
            searched = &winRate;
            scale = 100;
            break;
        default:
            break;
    }
    auto p = probability();
    if (!p) return outOfRange();
    // No number of hands reaches a target above the chance with no time
    // limit; the search would end at its bound and show that as the answer.
    if (c == calc::Hands) {
        const auto most = risk::twoBarrierUnlimited({winRate, variance, goal, bankroll}, barrier);
        if (!most || *most < target) return outOfRange();
    }
    if (searched) {
        // The bounds are whole numbers in scaled units, so 700 means a win rate of 7.00.
        double lo = 0;
        double hi = c == calc::WinRate ? 700 : 100'000'000;
        double& y = *searched;
        // The pass limit ends the search even if the rounded value never settles on a bound.
        for (int k = 2; k <= 1000; ++k) {
            const double image = static_cast<double>(fmt::roundHalfEven(scale * y));
            // The chance falls as the goal grows but rises with the other unknowns, so the test
            // for moving down is reversed for Goal.
            const bool down = c == calc::Goal ? *p < target : *p > target;
            if (down) {
                if (image == hi) break;
                hi = image;
                y = (lo / scale + y) / 2;
            } else {
                if (image == lo) break;
                lo = image;
                // Doubling onto the upper bound's own whole number would end
                // the search there at once, however far below it the answer
                // lies; halve the way up instead.
                const bool doubleBelowHi = static_cast<double>(fmt::roundHalfEven(scale * 2 * y)) < hi;
                // A win rate of 2.15 doubles to 4.30, since 430 is below 700; the next doubling
                // would give 860, so it moves to (7 + 4.30) / 2 = 5.65.
                y = doubleBelowHi ? 2 * y : (hi / scale + y) / 2;
            }
            p = probability();
            if (!p) return outOfRange();
        }
        // The halving stops within a unit or two of the answer; a bankroll
        // or goal shows as the whole number where the chance crosses the
        // target: the least bankroll that reaches it, the largest goal that
        // keeps it.
        if (c == calc::Bankroll || c == calc::Goal) {
            const double found = y;
            // A goal must be positive, so 0 is not tried for it, while a bankroll of 0 is.
            const double lowest = c == calc::Goal ? 1 : 0;
            std::optional<double> settled;
            std::optional<bool> meetsBefore;
            // Tries six whole numbers around the found value. For 1000.4 they are 998 to 1003: if
            // 999 misses the target and 1000 meets it, the bankroll is 1000; if a goal of 1000
            // meets it and 1001 misses, the goal is 1000.
            for (double n = std::floor(found) - 2; n <= std::floor(found) + 3 && !settled; ++n) {
                if (n < lowest) continue;
                y = n;
                const auto chance = probability();
                if (!chance) return outOfRange();
                const bool meets = *chance >= target;
                if (meetsBefore && c == calc::Bankroll && !*meetsBefore && meets) settled = n;
                if (meetsBefore && c == calc::Goal && *meetsBefore && !meets) settled = n - 1;
                meetsBefore = meets;
            }
            // The scan leaves y at the last number tried, so it must be set again; without a
            // crossing the halving's own value stands.
            y = settled ? *settled : found;
        }
    }

    switch (c) {
        case calc::Bankroll:
            // A bankroll this close to the search's upper bound of 100,000,000 is taken as no
            // answer.
            if (bankroll > 99'999'990) return outOfRange();
            out.boxes[1] = fmt::formatNumber(bankroll, "###,###,###,##0", locale);
            break;
        case calc::Hands:
            // Turns hundreds back into hands: 500 shows as 50000.
            out.boxes[4] = fmt::formatNumber(100 * hundreds, "##0", locale);
            break;
        case calc::Goal:
            out.boxes[0] = fmt::formatNumber(goal, "###,###,##0", locale);
            break;
        case calc::WinRate:
            out.boxes[2] = fmt::formatNumber(winRate, "###,###,##0.00", locale);
            break;
        default:
            out.boxes[5] = percentText(*p, "##0.00", locale);
            break;
    }
    out.ready = out.answered = true;
    return out;
}

}  // namespace zb::tools
