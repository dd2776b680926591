// The extended bet report (see extended_bet_report.h).
#include "app/quillam/viewer/extended_bet_report.h"

#include <algorithm>
#include <cmath>

#include "app/quillam/analysis/analysis_numbers.h"
#include "common/format/number_format.h"

namespace zb::quillam {

namespace extended_report {

using summary::CountWindow;
using summary::kCountRows;
using summary::PerCount;

// Stands for a ramp with no win. In the automatic minimum bet it makes the quotient tiny: 10000 /
// 10,000,000 rounds to 0, and the bet falls back to the chip.
constexpr double kNoEdgeBankroll = 10'000'000;
constexpr double kPairFactor = 0.3727;
// Used inside the ramp passes, while the final totals use kPairFactor. Merging the two would
// change the printed figures.
constexpr double kIterationPairFactor = 0.37;
constexpr double kTwoHandsCut = 0.75;
constexpr int kRampPasses = 18;
constexpr double kSmallestChip = 0.001;
constexpr double kNoChipBankroll = 9'999'999'999.0;
constexpr int kH17Position = 8;

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

double whole(double value) {
    return static_cast<double>(fmt::roundHalfEven(value));
}

std::string shown(double value, const char* pattern) {
    return fmt::formatNumber(value, pattern);
}

double pairVariance(double variance, double factor) {
    return (variance + factor * variance) * 0.5;
}

// One row's calculation with a given minimum bet; the values that carry
// from one calculation to the next live here.
struct RowCalculator {
    const ExtendedReportInput& in;
    const CountWindow& w;
    const std::array<int, kCountRows>& ramp;
    int rampTop;
    double bankrollAmount;
    // 0 is the plain calculation, 1 the one that finds the money unit, 2 the one that bets on that
    // unit; bankrollInChips is read in pass 2 alone.
    int rationalPass;
    double bankrollInChips;
    // Chip-rounded bets of the second rational pass by count slot, kept
    // from row to row.
    std::array<std::int64_t, kCountRows>& chipBets;
    std::vector<std::string>& row;  // the report row, columns 0..N + 4
    int countColumns;

    RowCalculator(const ExtendedReportInput& input, const CountWindow& window,
                  const std::array<int, kCountRows>& customRamp, int top, double amount, int pass,
                  double inChips, std::array<std::int64_t, kCountRows>& chips,
                  std::vector<std::string>& reportRow, int columns)
        : in(input),
          w(window),
          ramp(customRamp),
          rampTop(top),
          bankrollAmount(amount),
          rationalPass(pass),
          bankrollInChips(inChips),
          chipBets(chips),
          row(reportRow),
          countColumns(columns) {}

    ExtendedRowFigures f;
    PerCount advantage{};
    PerCount variance{};
    PerCount iterRamp{};
    std::array<bool, kCountRows> hasBet{};
    // Largest bet of the viewer's ramp in units; it also caps the optimal ramp, so both play the
    // same spread.
    int maxUnits = 0;
    // Left by the last pass of iterate, measured on the bets that entered that pass.
    double twoHandVarSum = 0;
    bool passRan = false;

    // Count slot c lives at index c + 2 in the per-count arrays, so stopping at kCountRows - 3
    // keeps that index in bounds.
    int lastSlot() const { return std::min(w.lastSlot, kCountRows - 3); }

    // Solves a circular problem by repetition: the bets depend on the bankroll per unit, which
    // depends on the win and variance of those same bets. Each pass measures the current ramp,
    // derives the bankroll per unit and rescales the bets with it. It needs advantage, variance
    // and maxUnits filled beforehand.
    void iterate(double minimumBet) {
        const int first = w.firstSlot;
        const int last = lastSlot();
        iterRamp.fill(0);
        // Starts from one unit without an advantage and twice the top bet with one; the first pass
        // brings these into range.
        for (int c = first; c <= last; ++c)
            iterRamp[at(c + 2)] = advantage[at(c + 2)] <= 0 ? 1 : 2.0 * maxUnits;
        // The number of passes is fixed and there is no convergence test, so changing it can shift
        // the results.
        for (int pass = 0; pass < kRampPasses; ++pass) {
            passRan = true;
            double win = 0;
            for (int c = first; c <= last; ++c)
                if (w.rounds[at(c)] != 0) win += std::max(iterRamp[at(c + 2)], 1.0) * w.results[at(c)];
            // Result sums are scaled so that sum / rounds / 10 is the advantage as a fraction.
            // Times 10 instead gives units won per 100 rounds: a sum of 50 over 1000 rounds is an
            // advantage of 0.005, or 0.5 units.
            win = win * 10 / w.roundsSeen;
            if (in.twoHands) win *= 2;
            if (!in.backCounting) win = win / in.roundsPerHour * 100;
            // A small loss replaces a zero or non-finite win, so the division below cannot fail on
            // it and a positive variance turns into a negative bankroll, which becomes
            // kNoEdgeBankroll.
            if (win == 0 || !std::isfinite(win)) win = -0.01;
            double oneHand = 0;
            double pairSum = 0;
            for (int c = first; c <= last; ++c) {
                const double bet = iterRamp[at(c + 2)];
                oneHand += bet * bet * w.secondMoment[at(c)];
                pairSum += pairVariance(variance[at(c + 2)], kIterationPairFactor) * w.rounds[at(c)] /
                           w.slotRounds * (2 * bet) * (2 * bet);
            }
            twoHandVarSum = pairSum;
            const double used = in.twoHands ? pairSum : oneHand / w.slotRounds;
            // Kelly bankroll in units, variance per round over win per round; the 100 cancels the
            // per-100-rounds scale. With a played share of 1, variance 2 and win 0.5 this is 400.
            double perUnit = used == 0 ? 1 : w.playedShare * 100 * used / win;
            // The second rational pass sizes the ramp on the rounded money unit, whatever the
            // ramp's own win and variance say.
            if (rationalPass == 2) perUnit = bankrollInChips;
            if (perUnit < 0 || std::isnan(perUnit)) perUnit = kNoEdgeBankroll;
            f.bankrollPerUnit = perUnit;
            for (int c = first; c <= last; ++c) {
                const int i = c + 2;
                double& bet = iterRamp[at(i)];
                // Counts without an advantage keep their former bet. Advantage 0.01, variance 1.3
                // and 400 units give 3.08 units, or 2.31 after the two-hands cut.
                if (advantage[at(i)] > 0 && variance[at(i)] > 0)
                    bet = advantage[at(i)] / variance[at(i)] * perUnit;
                if (in.twoHands) bet *= kTwoHandsCut;
                // The floor of one unit is applied last, so it holds even when maxUnits is 0.
                bet = std::max(std::min(bet, static_cast<double>(maxUnits)), 1.0);
            }
        }
        showBets(minimumBet);
    }

    // Turns the unit ramp into playable money: listed levels, whole units and rational chips act
    // on the units, then chip rounding and the limits act on the money. The order matters, since
    // each step rounds what the one before it left.
    void showBets(double minimumBet) {
        std::array<float, 11> levels = in.levels;
        // The levels are a local copy, so the caller's list stays as given while its last two
        // places are set to one unit and zero.
        levels[9] = 1;
        levels[10] = 0;
        const int first = w.firstSlot;
        for (int c = first; c <= lastSlot(); ++c) {
            // A count without rounds keeps an empty cell.
            if (!(w.rounds[at(c)] > 0)) continue;
            const int i = c + 2;
            double g = iterRamp[at(i)];
            if (in.listedLevels) g = std::max(0.0, simplifiedBet(g, levels, true));
            if (in.wholeUnits) g = std::max(0.0, whole(g));
            if (rationalPass == 2) {
                const double unit = whole(in.bankroll / f.bankrollPerUnit);
                if (std::isfinite(unit) && unit != 0) {
                    // The slots are walked upwards, so the bet of the count below is already
                    // settled for this row when it is read; slot 0 has no predecessor and uses 0.
                    const std::int64_t previous = c > 0 ? chipBets[at(i - 1)] : 0;
                    std::int64_t bet = fmt::roundHalfEven(unit * g);
                    std::int64_t capped = bet;
                    if (previous != 0 && static_cast<double>(bet) > 2.5 * static_cast<double>(previous))
                        capped = fmt::roundHalfEven(2.5 * static_cast<double>(previous));
                    // The limited figure serves this comparison alone; rationalChipBet receives
                    // the bet before the limit. At or above the top bet, g stays as it is and
                    // chipBets keeps its earlier entry.
                    if (static_cast<double>(capped) < maxUnits * unit) {
                        bet = summary::rationalChipBet(bet, previous);
                        chipBets[at(i)] = bet;
                        // Back to units, because the cap and the conversion to money below work on
                        // units.
                        g = static_cast<double>(bet) / unit;
                    }
                }
                g = std::max(g, 0.0);
            }
            g = std::min(g, static_cast<double>(maxUnits));
            double money = g * minimumBet;
            if (!in.listedLevels && in.chip > 0 && minimumBet > 0)
                money = chipRounded(money, in.chip, minimumBet, minimumBet * g);
            // The limits are checked again after chip rounding, which may have moved the money
            // past them. The second rational pass is exempt from the upper one.
            if (money < minimumBet) money = minimumBet;
            if (money > maxUnits * minimumBet && rationalPass != 2) money = maxUnits * minimumBet;
            // Column 0 holds the depth, so slot c goes to column c + 1. Slots beyond the last
            // column still get their figures, which the totals need.
            if (c + 1 <= countColumns) row[at(c + 1)] = shown(money, "###0");
            f.betMoney[at(i)] = fmt::roundHalfEven(money);
            // Replaces the Kelly bet stored by calculate with the unrounded ramp bet.
            f.optimalUnits[at(i)] = iterRamp[at(i)];
        }
    }

    // The row with minimum bet m; true when it asks for the automatic
    // minimum bet's second calculation (which `nextMinimumBet` holds).
    void calculate(double minimumBet, bool finalPass, double& nextMinimumBet, bool& again) {
        again = false;
        // The same calculator runs twice for an automatic minimum bet, so the working values start
        // afresh here.
        f = ExtendedRowFigures{};
        advantage.fill(0);
        variance.fill(0);
        hasBet.fill(false);
        maxUnits = 0;
        twoHandVarSum = 0;
        passRan = false;
        const double bankUnits = whole(bankrollAmount / minimumBet);
        const double rph = in.roundsPerHour;
        const int first = w.firstSlot;
        const int last = lastSlot();
        const double hands = in.twoHands ? 2 : 1;

        // Advantages of a one-unit bet.
        for (int i = first + 2; i <= rampTop; ++i) {
            const int c = i - 2;
            const double n = c <= w.lastSlot ? w.rounds[at(c)] : 0;
            advantage[at(i)] = n > 0 ? w.results[at(c)] / n / 10 : 0;
        }
        for (int i = 2; i <= rampTop; ++i)
            maxUnits = std::max(maxUnits, ramp[at(i)]);

        // Kelly bets and the custom ramp's variance sum.
        f.optimalUnits.fill(-1);
        double v1 = 0;
        for (int c = first; c <= std::min(last, rampTop - 2); ++c) {
            const int i = c + 2;
            const double n = w.rounds[at(c)];
            v1 += static_cast<double>(ramp[at(i)]) * ramp[at(i)] * w.secondMoment[at(c)];
            if (!(n > 0)) continue;
            const double v = w.secondMoment[at(c)] / n;
            f.optimalUnits[at(i)] = kellyBet(bankUnits, advantage[at(i)], v);
            variance[at(i)] = v;
            hasBet[at(i)] = true;
            // At -1 these plain bets are final because iterate is skipped; at other nonzero
            // settings showBets overwrites them.
            if (in.plainBetsSetting != 0)
                f.betMoney[at(i)] =
                    summary::plainOptimalBet(f.optimalUnits[at(i)], maxUnits, minimumBet, in.chip);
        }
        f.sdPerRound = std::sqrt(v1 / w.slotRounds);
        // The deviation grows with the square root of the rounds played: 2 units per round become
        // 20 over 100 rounds at a played share of 1.
        f.sdPerHour = std::sqrt(w.playedShare * rph * v1 / w.slotRounds);

        // The optimal ramp and its shown bets.
        if (in.plainBetsSetting != -1) iterate(minimumBet);

        // Totals.
        double wc = 0;
        double wo = 0;
        double bc = 0;
        double bo = 0;
        for (int c = first; c <= last; ++c) {
            const int i = c + 2;
            wc += (i <= rampTop ? ramp[at(i)] : 0) * w.results[at(c)];
            if (!hasBet[at(i)]) continue;
            // Units are taken back from the shown money, so win rate, DI, Score and risk describe
            // the rounded bets, not the ideal ramp.
            const double u = static_cast<double>(f.betMoney[at(i)]) / minimumBet;
            wo += u * w.results[at(c)];
            bc += (i <= rampTop ? ramp[at(i)] : 0) * w.rounds[at(c)];
            bo += u * w.rounds[at(c)];
        }
        f.optimalEVPercent = wo * 10 / bo;
        double mo = hands * wo * 10 * rph / 100 / w.roundsSeen;
        double so = 0;
        if (in.twoHands) {
            double custom = 0;
            double optimal = 0;
            for (int c = first; c <= last; ++c) {
                const int i = c + 2;
                const double weight =
                    pairVariance(variance[at(i)], kPairFactor) * w.rounds[at(c)] / w.slotRounds;
                // Total over both hands, as pairVariance expects.
                const double customBet = 2.0 * (i <= rampTop ? ramp[at(i)] : 0);
                const double optimalBet = 2.0 * static_cast<double>(f.betMoney[at(i)]) / minimumBet;
                custom += weight * customBet * customBet;
                optimal += weight * optimalBet * optimalBet;
            }
            f.sdPerRound = std::sqrt(custom);
            f.sdPerHour = f.sdPerRound * std::sqrt(w.playedShare * rph);
            so = std::sqrt(optimal) * std::sqrt(w.playedShare * rph);
        }

        // W/R, DI, Score and Risk.
        f.winHour = mo;
        // Written before mo is rescaled below, so the cell shows the hourly figure.
        row[at(countColumns + 2)] = shown(mo, "###0.00");
        if (!in.backCounting) mo = mo / rph * 100;
        double v2 = 0;
        if (in.twoHands) {
            f.di = so == 0 ? 0 : mo / so * 100;
        } else {
            for (int c = first; c <= last; ++c) {
                const int i = c + 2;
                if (f.optimalUnits[at(i)] == -1) continue;
                // The quotient passes through float, so the variance sum rests on single-precision
                // units; dropping the cast can change late digits.
                double u = static_cast<float>(static_cast<double>(f.betMoney[at(i)]) / minimumBet);
                if (u < 1) u = 1;
                if (u > maxUnits) u = maxUnits;
                v2 += u * u * w.secondMoment[at(c)];
            }
            so = std::sqrt(w.playedShare * rph * v2 / w.slotRounds);
            f.di = so == 0 ? 0 : wo * 10 / w.roundsSeen / so * 100;
        }
        if (!std::isfinite(f.di)) f.di = 0;
        // Score is the square of DI: 6.5 gives 42.25.
        f.score = f.di * f.di;
        row[at(countColumns + 3)] = so == 0 ? "0" : shown(f.di, "###0.00");
        row[at(countColumns + 4)] = so == 0 ? "0" : shown(f.score, "###0.00");
        // Uses the full bankroll in minimum bets, not the Kelly-scaled amount that sizes the bets.
        // An undefined result counts as certain ruin.
        double risk = riskOfRuin(mo, so, in.bankroll / minimumBet);
        if (std::isnan(risk)) risk = 1;
        f.risk = std::min(risk, 1.0);
        f.sdPerHour = so;
        row[at(countColumns + 1)] = shown(f.risk, "###0.0%");

        // The minimum bet the bankroll carries.
        if (finalPass || in.manualMinimumBet) return;
        // Without a ramp pass there is no two-hand sum; the 0 then leads to a bankroll of one unit
        // below.
        const double used = in.twoHands ? (passRan ? twoHandVarSum : 0) : v2 / w.slotRounds;
        double perUnit = used == 0 ? 1 : w.playedShare * 100 * used / mo;
        if (rationalPass == 2) perUnit = bankrollInChips;
        if (perUnit < 0 || !std::isfinite(perUnit)) perUnit = kNoEdgeBankroll;  // a ramp that does not win
        f.bankrollPerUnit = perUnit;
        double m = whole(bankrollAmount / perUnit);
        // Rounds to a multiple of the chip: 10000 / 370 gives 27, and with a chip of 5 that
        // becomes 25.
        if (in.chip > 0) m = whole(m / in.chip) * in.chip;
        m = static_cast<float>(m);
        if (!std::isfinite(m) || m < 1) m = in.chip;
        nextMinimumBet = m;
        again = true;
    }
};

}  // namespace extended_report

namespace xr = extended_report;

bool reportCardRange(const std::string& decks, bool rounds, int roundsSpinMaximum, int batchDepthMark,
                     int& deckCount, int& first, int& last) {
    const bool deep = batchDepthMark >= 78;
    if (decks == "Single") {
        deckCount = 1;
        // Makes the row count equal the spinner's maximum: 9 gives 18 to 26, nine rows.
        first = rounds ? 27 - roundsSpinMaximum : 13;
        last = 26;
    } else if (decks == "Double") {
        deckCount = 2;
        first = 26;
        last = 52;
    } else if (decks == "Four") {
        deckCount = 4;
        first = 26;
        last = 78;
    } else if (decks == "Six") {
        deckCount = 6;
        first = 26;
        last = deep ? 130 : 104;
    } else if (decks == "Eight") {
        deckCount = 8;
        first = 52;
        last = deep ? 156 : 130;
    } else {
        return false;
    }
    return true;
}

ExtendedReport DoGOPx(const ExtendedReportInput& in) {
    ExtendedReport report;
    report.minimumBet = in.minimumBet;
    const int n = in.countGridRows == 21 ? 19 : 14;
    report.countColumns = n;

    // Headings.
    std::vector<std::string> heading(xr::at(n + 5));
    heading[0] = in.rounds ? "Rnds" : "Crds";
    for (int j = 1; j <= n; ++j)
        if (xr::at(j - 1) < in.countLabels.size()) heading[xr::at(j)] = in.countLabels[xr::at(j - 1)];
    heading[xr::at(n + 1)] = "Risk";
    heading[xr::at(n + 2)] = "W/R";
    heading[xr::at(n + 3)] = "DI";
    heading[xr::at(n + 4)] = "Score";
    report.table.push_back(heading);

    // Neighbouring rule positions share one flag, 8 and 9 both reading entry 4; the clamp keeps
    // the index within the eight flags. The early returns here leave a table of headings alone.
    if (in.pairSkipped[xr::at(std::clamp(in.ruleListPosition, 0, 15) / 2)]) return report;
    int deckCount = 0;
    int first = 0;
    int last = 0;
    if (!reportCardRange(in.decks, in.rounds, in.roundsSpinMaximum, in.batchDepthMark, deckCount, first,
                         last))
        return report;
    if (!in.deckIncluded || (in.ruleListPosition == xr::kH17Position && deckCount > 1)) return report;
    if (!in.window) return report;

    // The viewer's own ramp in units.
    const int rampTop = std::clamp(in.rampTop, 2, summary::kCountRows - 1);
    std::array<int, summary::kCountRows> ramp{};
    for (int i = 2; i <= rampTop; ++i) {
        // The bet at count row 2 is the unit, so money bets 10, 10, 20, 40 become 1, 1, 2, 4.
        const double base = in.viewerBets[2] != 0 ? static_cast<double>(in.viewerBets[2]) : in.minimumBet;
        const double units = static_cast<double>(in.viewerBets[xr::at(i)]) / base;
        ramp[xr::at(i)] = std::isfinite(units) ? static_cast<int>(wholeWithin(units, -32768, 32767)) : 0;
    }
    const double bankrollAmount = xr::whole(in.bankroll * in.kellyFactor);

    // The count window: back-counting enters at the spinner's count. An
    // entry below the batch's lowest count plays from its first slot.
    int firstSlot = 0;
    if (in.backCounting) {
        const int base = in.batchCountParam != 0 ? in.batchCountParam - 43 : -3;
        // Converts the entry count to a slot: with no batch parameter the base is -3, so an entry
        // of 1 starts at slot 2.
        firstSlot = std::max(0, in.backCountEntry + 1 - base - 3);
    }

    std::array<std::int64_t, summary::kCountRows> chipBets{};
    // Lives outside the row loop, as chipBets does: an automatic minimum bet found for one row is
    // the starting value of the next, so the order of the rows affects the results.
    double minimumBet = in.minimumBet;
    // Runs from the deepest slot to 0. Labels by cards rise from first to last, while labels by
    // rounds fall to 1.
    for (int p = last - first; p >= 0; --p) {
        std::vector<std::string> row(xr::at(n + 5));
        row[0] = std::to_string(in.rounds ? p + 1 : last - p);
        const summary::CountWindow w = in.window(firstSlot, in.lastSlot, p, in.backCounting);

        auto calculateRow = [&](int pass, double inChips) {
            xr::RowCalculator calc{in, w, ramp, rampTop, bankrollAmount, pass, inChips, chipBets, row, n};
            bool finalPass = false;
            // Runs at most twice: the second turn sets finalPass, which stops calculate from
            // asking again. It rewrites the same row cells with the new minimum bet.
            while (true) {
                double next = minimumBet;
                bool again = false;
                calc.calculate(minimumBet, finalPass, next, again);
                if (!again) break;
                minimumBet = next;
                finalPass = true;
            }
            report.last = calc.f;
            report.rationalPass = pass;
        };
        if (in.rationalBets) {
            calculateRow(1, 0);
            // Pass 1 must come first, as its bankroll per unit fixes the money unit. If 10000 /
            // 380 were rounded to a chip of 25, pass 2 would play on 400 units.
            const double unit =
                static_cast<double>(summary::rationalUnitChip(in.bankroll / report.last.bankrollPerUnit));
            // A unit near zero would make the quotient explode, so a fixed huge bankroll stands
            // in.
            const double inChips = unit < xr::kSmallestChip ? xr::kNoChipBankroll : in.bankroll / unit;
            calculateRow(2, inChips);
        } else {
            calculateRow(0, 0);
        }
        report.table.push_back(row);
    }
    report.minimumBet = minimumBet;
    return report;
}

}  // namespace zb::quillam
