// The summary table's cell calculation (see summary_cell.h).
#include "app/quillam/analysis/summary_cell.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/quillam/analysis/analysis_numbers.h"
#include "common/format/number_format.h"

namespace zb::quillam::summary {

namespace {

namespace qf = quillam_file;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kNoEdgeBankroll = 10'000'000;  // bankroll per unit of a ramp that does not win
constexpr double kCustomPairFactor = 0.3727;    // covariance of two hands, the Custom ramp
constexpr double kIterationPairFactor = 0.37;   // the same in the ramp iteration
constexpr double kTwoHandsCut = 0.75;
// The ramp iteration runs this many passes with no test for convergence, so the cost of a cell
// stays fixed.
constexpr int kRampPasses = 18;
constexpr double kHighestMinimumBet = 25000;
constexpr double kChipCap = 2.5;

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

double whole(double value) {
    return static_cast<double>(fmt::roundHalfEven(value));
}

// A number as a pattern shows it, read back.
double rounded(double value, const char* pattern) {
    // A value that is not finite skips the formatting, and text that cannot be read back also
    // gives NaN. 1.23456 under "###0.00" comes back as 1.23, so the cell holds what the pattern
    // shows.
    if (!std::isfinite(value)) return kNaN;
    return fmt::readShownNumber(fmt::formatNumber(value, pattern)).value_or(kNaN);
}

// Money to the nearest chip, unless the minimum-bet multiple nearest to that
// lies nearer the unrounded `exactMoney` (a tie keeps the chip multiple).
double toChipOrMinimum(double money, double chip, double minimumBet, double exactMoney, bool onChip) {
    // The minimum-bet multiple is taken from the chip-rounded money, but both candidates are
    // measured against exactMoney. With chip 25, minimum bet 15 and 44 exact, 44 becomes 50, the
    // multiple nearest 50 is 45, and 45 wins because it is 1 away instead of 6.
    if (onChip && chip > 0) money = whole(money / chip) * chip;
    if (minimumBet > 0) {
        const double multiple = whole(money / minimumBet) * minimumBet;
        if (std::abs(exactMoney - multiple) < std::abs(exactMoney - money)) money = multiple;
    }
    return money;
}

// A risk that cannot be formed counts as certain ruin, so a NaN does not travel on into the
// figures.
double riskOrOne(double win, double deviation, double bankrollUnits) {
    const double risk = riskOfRuin(win, deviation, bankrollUnits);
    return std::isnan(risk) ? 1.0 : risk;
}

// Gives variance * (1 + factor) / 2, meant to be multiplied by the square of both hands' bets
// together. For a variance of 1.25 and a factor of 0.37 it is 0.85625; with bet b on each hand,
// the 4b² of the callers makes that 2b² * 1.25 * 1.37.
double pairVariance(double variance, double factor) {
    return (variance + factor * variance) * 0.5;
}

}  // namespace

// Turns the entry count into the first slot played. A parameter of 0 stands for base -3, the same
// as 40, so entry 2 gives 2 + 1 + 3 - 3 = slot 3. Entries below the lowest slot are held at 0.
int firstSlotOf(int batchCountParam, int entry, bool backCounting) {
    if (!backCounting) return 0;
    const int base = batchCountParam != 0 ? batchCountParam - 43 : -3;
    return std::max(0, entry + 1 - base - 3);
}

// Adds the depths 0 to cellSlot of each count into one figure per count. Rounds below firstSlot
// still go into roundsSeen, because the share played and the hourly figures need the rounds
// watched as well as those played.
CountWindow buildCountWindow(const QuillamTableRecordA& a, const QuillamTableRecordB& b, int firstSlot,
                             int lastSlot, int cellSlot, bool backCounting) {
    CountWindow w;
    w.firstSlot = firstSlot;
    w.lastSlot = std::clamp(lastSlot, 0, qf::kSlots - 1);
    w.cellSlot = std::clamp(cellSlot, 0, qf::kDepths - 1);
    double all = 0;
    double played = 0;
    for (int c = 0; c <= w.lastSlot; ++c)
        for (int q = 0; q <= w.cellSlot; ++q) {
            const int cell = c * qf::kDepths + q;
            all += a.RoundsByCell[at(cell)];
            if (c < w.firstSlot) continue;
            w.rounds[at(c)] += a.RoundsByCell[at(cell)];
            w.results[at(c)] += a.ResultsByCell[at(cell)];
            // Results are stored in tenths of a unit, as the division by 10 in calculateCell
            // shows, so their squares need 0.01 to become squared units.
            w.secondMoment[at(c)] += 0.01 * b.SquaresByCell[at(cell)];
            played += a.RoundsByCell[at(cell)];
        }
    w.empty = played == 0;
    // The 1 keeps later divisions by slotRounds defined when nothing was played; the empty flag,
    // set first, is what tells cellValue that such a window has no figures.
    w.slotRounds = played == 0 ? 1 : played;
    w.roundsSeen = all;
    w.playedShare = backCounting ? (all > 0 ? w.slotRounds / all : kNaN) : 1;
    return w;
}

// Cuts the exact bet to the spread, rounds it, then applies both limits again because rounding can
// pass them. With 10 exact units, a top of 8, minimum bet 15 and chip 25, 120 rounds to 125, which
// stays because it is nearer the uncut 150, and the last limit brings it back to 120.
std::int64_t plainOptimalBet(double exactUnits, int maxUnits, double minimumBet, double chip) {
    double money = std::min(exactUnits, static_cast<double>(maxUnits)) * minimumBet;
    money = toChipOrMinimum(money, chip, minimumBet, minimumBet * exactUnits, true);
    if (money < minimumBet) money = minimumBet;
    if (money > maxUnits * minimumBet) money = maxUnits * minimumBet;
    return fmt::roundHalfEven(money);
}

std::int64_t rationalUnitChip(double unitMoney) {
    const std::optional<std::int64_t> unit = wholeOf(unitMoney);
    if (!unit) return 0;
    return rationalUnit(*unit);
}

namespace {
// A bet cut to 2.5 times the previous count's chip amount when that is not 0.
std::int64_t cappedAfter(std::int64_t bet, std::int64_t previous) {
    if (previous != 0 && static_cast<double>(bet) > kChipCap * static_cast<double>(previous))
        return fmt::roundHalfEven(static_cast<double>(previous) * kChipCap);
    return bet;
}
}  // namespace

// The cap comes before the chip rounding: after a previous 10, a bet of 40 reaches rationalUnit as
// 25. A negative bet is returned without chip rounding.
std::int64_t rationalChipBet(std::int64_t bet, std::int64_t previous) {
    bet = cappedAfter(bet, previous);
    return bet < 0 ? bet : rationalUnit(bet);
}

// Divides the bankroll by the units it must hold and rounds to chips. 10,000 over 370 gives 27,
// and with chip 5 that becomes 25. A ramp without an edge, at 10,000,000 per unit, gives 0 and so
// falls back to one chip. The upper limit comes last and is not rounded to the chip again.
double automaticMinimumBet(double bankrollAmount, double bankrollPerUnit, double chip) {
    double money = whole(static_cast<float>(bankrollAmount / bankrollPerUnit));
    if (!std::isfinite(money)) money = 0;
    if (chip > 0) money = whole(money / chip) * chip;
    if (money < 1) money = chip;
    if (money > kHighestMinimumBet) money = kHighestMinimumBet;
    return money;
}

// Solves two figures that depend on each other: the bankroll a ramp needs, and the Kelly ramp for
// that bankroll. Each pass derives the bankroll from the present ramp and then the ramp from that
// bankroll. It reads advantage, countVariance and maxUnits, so calculateCell must fill those
// first.
void iterateRamp(const CountWindow& w, const CellSettings& s, CellFigures& f) {
    // Ramp arrays are indexed by slot + 2, while the window's arrays are indexed by slot.
    const int first = w.firstSlot + 2;
    const int top = kTopRampIndex;
    f.iterRamp.fill(0);
    for (int i = first; i <= top; ++i)
        f.iterRamp[at(i)] = f.advantage[at(i)] <= 0 ? 1 : 2.0 * f.maxUnits;
    for (int pass = 0; pass < kRampPasses; ++pass) {
        // 1. The win per round of the ramp, in per cent of a unit.
        double win = 0;
        for (int i = first; i <= top && i - 2 <= w.lastSlot; ++i)
            if (w.rounds[at(i - 2)] != 0) win += std::max(f.iterRamp[at(i)], 1.0) * w.results[at(i - 2)];
        win = win * 10 / w.roundsSeen;
        if (s.twoHands) win *= 2;
        // A win of 0, or one that is not finite, would spoil the division below. The small
        // negative value makes a positive variance give a negative bankroll, which is then
        // replaced by kNoEdgeBankroll.
        if (win == 0 || !std::isfinite(win)) win = -0.01;
        // 2. Its variance sums, one hand and two.
        double variance = 0;
        double pairSum = 0;
        for (int slot = w.firstSlot; slot <= w.lastSlot; ++slot) {
            const double bet = f.iterRamp[at(slot + 2)];
            variance += bet * bet * w.secondMoment[at(slot)];
            pairSum += pairVariance(f.countVariance[at(slot + 2)], kIterationPairFactor) *
                       w.rounds[at(slot)] / w.slotRounds * (2 * bet) * (2 * bet);
        }
        // Overwritten on each pass, so the value left after the loop belongs to the ramp that
        // entered the last pass, not to the ramp that pass produced.
        f.twoHandVarSum = pairSum;
        // 3. The bankroll in units it needs per unit of bet.
        double perUnit = s.twoHands ? w.playedShare * 100 * pairSum / win
                                    : w.playedShare * 100 * variance / w.slotRounds / win;
        // In the second rational pass the bankroll is given, so the bets follow from it and no
        // longer feed back into it.
        if (s.rationalPass == 2) perUnit = s.bankrollInChips;
        if (perUnit < 0 || std::isnan(perUnit)) perUnit = kNoEdgeBankroll;
        f.bankrollPerUnit = perUnit;
        // 4. Each count's Kelly bet for that bankroll, within the spread.
        for (int i = first; i <= top; ++i) {
            double& bet = f.iterRamp[at(i)];
            // With edge 0.005 and variance 1.25, a flat one-unit bet wins 0.5 per cent and needs
            // 100 * 1.25 / 0.5 = 250 units; the Kelly bet is then 0.005 / 1.25 * 250 = 1, so the
            // ramp stands still. Counts without an edge keep their starting bet of 1.
            if (f.advantage[at(i)] > 0 && f.countVariance[at(i)] > 0)
                bet = f.advantage[at(i)] / f.countVariance[at(i)] * perUnit;
            // The cut must precede the limits: a Kelly bet of 8 becomes 6, but a bet of 1 is
            // lifted from 0.75 back to 1.
            if (s.twoHands) bet *= kTwoHandsCut;
            bet = std::max(std::min(bet, static_cast<double>(f.maxUnits)), 1.0);
        }
    }
}

namespace {

// The shown bets of the optimal ramp: simplified, rounded to casino chips in
// the second rational pass, then to the chip and the minimum bet.
void showRampBets(const CountWindow& w, const CellSettings& s, CellFigures& f) {
    // Holds the chip amounts given so far, for the cap on the next count. A count that is skipped
    // leaves 0 here, which leaves its successor uncapped.
    std::array<std::int64_t, kCountRows> chipBets{};
    std::array<float, 11> levels = s.levels;
    // Works on a copy, so the settings keep their own levels; the last two places are 1 and 0
    // whatever was listed.
    levels[9] = 1;
    levels[10] = 0;
    for (int slot = w.firstSlot; slot <= w.lastSlot; ++slot) {
        if (!(w.rounds[at(slot)] > 0)) continue;
        const int i = slot + 2;
        double g = f.iterRamp[at(i)];
        if (s.listedLevels) g = std::max(0.0, simplifiedBet(g, levels, true));
        if (s.wholeUnits) g = std::max(0.0, whole(g));
        if (s.rationalPass == 2) {
            // The money value of one unit: a bankroll of 10,000 at 400 units gives 25. It relies
            // on the bankrollPerUnit that iterateRamp has just left.
            const double unit = whole(s.bankroll / f.bankrollPerUnit);
            if (std::isfinite(unit) && unit != 0) {
                const std::int64_t previous = slot != w.firstSlot ? chipBets[at(i - 1)] : 0;
                std::int64_t bet = fmt::roundHalfEven(unit * g);
                // A bet that reaches the top of the spread even after the cap skips the chip
                // rounding and is limited in units below. Its entry in chipBets stays 0.
                if (static_cast<double>(cappedAfter(bet, previous)) < f.maxUnits * unit) {
                    bet = rationalChipBet(bet, previous);
                    chipBets[at(i)] = bet;
                    g = static_cast<double>(bet) / unit;
                }
            }
            g = std::max(g, 0.0);
        }
        g = std::min(g, static_cast<double>(f.maxUnits));
        double money =
            toChipOrMinimum(g * s.minimumBet, s.chip, s.minimumBet, s.minimumBet * g, !s.listedLevels);
        if (money < s.minimumBet) money = s.minimumBet;
        // In the second rational pass, rounding may carry the money past the spread, and it is
        // left there; step 10 of calculateCell limits the units again for the variance.
        if (money > f.maxUnits * s.minimumBet && s.rationalPass != 2) money = f.maxUnits * s.minimumBet;
        f.betMoney[at(i)] = fmt::roundHalfEven(money);
        // Keeps the bet before simplifying and rounding, replacing the Kelly figure from step 2.
        f.optimalUnits[at(i)] = f.iterRamp[at(i)];
    }
}

}  // namespace

// Builds both rows of a cell. The order matters: advantages, variances and the ramp's top feed
// iterateRamp, its bankroll feeds showRampBets, and the resulting money bets feed the totals,
// deviations and risks. Wins and deviations are in units of the minimum bet.
CellFigures calculateCell(const CountWindow& w, const std::array<int, kCountRows>& ramp, int rampTop,
                          const CellSettings& s) {
    CellFigures f;
    rampTop = std::clamp(rampTop, 2, kCountRows - 1);
    const int lastSlot = std::min(w.lastSlot, rampTop - 2);
    const double bankUnits = whole(s.bankrollAmount / s.minimumBet);
    // -1 marks a count without an optimal bet, which step 10 leaves out of the variance.
    f.optimalUnits.fill(-1);
    for (int i = w.firstSlot + 2; i <= rampTop; ++i) {
        const double n = i - 2 <= w.lastSlot ? w.rounds[at(i - 2)] : 0;
        // From tenths of a unit to a fraction of the bet: results of 50 over 1,000 rounds give
        // 0.005.
        f.advantage[at(i)] = n > 0 ? w.results[at(i - 2)] / n / 10 : 0;
    }

    // 1. The ramp's top.
    for (int i = 2; i <= rampTop; ++i)
        f.maxUnits = std::max(f.maxUnits, ramp[at(i)]);

    // 2. Per-count variances and exact optimal bets (3. and the plain bets).
    double spreadVar = 0;
    for (int slot = w.firstSlot; slot <= lastSlot; ++slot) {
        const int i = slot + 2;
        const double n = w.rounds[at(slot)];
        spreadVar += static_cast<double>(ramp[at(i)]) * ramp[at(i)] * w.secondMoment[at(slot)];
        if (!(n > 0)) continue;
        const double variance = w.secondMoment[at(slot)] / n;
        const double exact = kellyBet(bankUnits, f.advantage[at(i)], variance);
        f.optimalUnits[at(i)] = exact;
        f.countVariance[at(i)] = variance;
        f.hasBet[at(i)] = true;
        // Any setting but 0 forms the plain bets, and any but -1 runs the iterated ramp
        // afterwards. A setting that is neither does both, and the iterated bets overwrite the
        // plain ones.
        if (s.plainBetsSetting != 0)
            f.betMoney[at(i)] = plainOptimalBet(exact, f.maxUnits, s.minimumBet, s.chip);
    }

    // 4. The deviation of the spread ramp, one hand.
    f.customSDRound = std::sqrt(spreadVar / w.slotRounds);
    // The per-round deviation grows with the root of the rounds played in an hour: at 100 rounds
    // and a share of 0.25 it is multiplied by 5.
    f.customSDHour = std::sqrt(spreadVar * w.playedShare * s.roundsPerHour / w.slotRounds);

    // 5., 6. The optimal ramp and its shown bets.
    if (s.plainBetsSetting != -1) {
        iterateRamp(w, s, f);
        showRampBets(w, s, f);
    }

    // 7. Totals of both rows.
    double customWin = 0;
    double customBets = 0;
    double optimalBets = 0;
    for (int i = w.firstSlot + 2; i <= rampTop; ++i) {
        const int slot = i - 2;
        if (slot > w.lastSlot) break;
        customWin += ramp[at(i)] * w.results[at(slot)];
        if (!f.hasBet[at(i)]) continue;
        const double units = static_cast<double>(f.betMoney[at(i)]) / s.minimumBet;
        customBets += ramp[at(i)] * w.rounds[at(slot)];
        f.optimalWinSum += units * w.results[at(slot)];
        optimalBets += units * w.rounds[at(slot)];
    }
    const double hands = s.twoHands ? 2 : 1;
    f.customAverageBet = customBets / w.slotRounds;
    // Tenths of a unit times 10 over the units bet gives per cent: 50 over 1,000 is 0.5. Without
    // bets the quotient is not finite, and cellValue turns it into NaN.
    f.customEVPercent = customWin * 10 / customBets;
    f.optimalEVPercent = f.optimalWinSum * 10 / optimalBets;
    f.customWinHour = hands * s.roundsPerHour * w.playedShare * customWin / 10 / w.slotRounds;
    // Dividing by roundsSeen does what playedShare / slotRounds does for the custom row: with 250
    // of 1,000 rounds played, 0.25 / 250 is 1 / 1,000.
    f.optimalWinHour = hands * s.roundsPerHour * f.optimalWinSum / 10 / w.roundsSeen;

    // 10. The optimal variance sum (before the two-hands deviations, which
    //     do not use it).
    for (int slot = w.firstSlot; slot <= lastSlot; ++slot) {
        const int i = slot + 2;
        if (f.optimalUnits[at(i)] == -1) continue;
        double units = static_cast<float>(static_cast<double>(f.betMoney[at(i)]) / s.minimumBet);
        if (units < 1) units = 1;
        if (units > f.maxUnits) units = f.maxUnits;
        f.optimalVarSum += units * units * w.secondMoment[at(slot)];
    }

    // 8. Two hands: both deviations from the pair variances.
    if (s.twoHands) {
        double custom = 0;
        double optimal = 0;
        for (int slot = w.firstSlot; slot <= lastSlot; ++slot) {
            const int i = slot + 2;
            const double weight =
                pairVariance(f.countVariance[at(i)], kCustomPairFactor) * w.rounds[at(slot)] / w.slotRounds;
            const double customBet = 2.0 * ramp[at(i)];
            const double optimalBet = 2.0 * static_cast<double>(f.betMoney[at(i)]) / s.minimumBet;
            custom += weight * customBet * customBet;
            optimal += weight * optimalBet * optimalBet;
        }
        // Replaces the one-hand deviations from step 4.
        f.customSDRound = std::sqrt(custom);
        f.customSDHour = std::sqrt(s.roundsPerHour * w.playedShare) * f.customSDRound;
        f.optimalSDHour = std::sqrt(s.roundsPerHour * w.playedShare) * std::sqrt(optimal);
    } else {
        f.optimalSDHour = std::sqrt(s.roundsPerHour * w.playedShare * f.optimalVarSum / w.slotRounds);
    }

    // 9. Risk, DI and SCORE of both rows: DI per round, whatever the pace.
    const double paceRoot = std::sqrt(s.roundsPerHour);
    const double bankrollUnits = s.bankroll / s.minimumBet;
    f.customRisk = riskOrOne(f.customWinHour, f.customSDHour, bankrollUnits);
    // The hourly win grows with the pace and the deviation with its root, so paceRoot cancels what
    // is left. A win of 1 and a deviation of 20 at 100 rounds give 1 / 20 * 1000 / 10 = 5, and a
    // SCORE of 25.
    f.customDI = f.customWinHour / f.customSDHour * 1000 / paceRoot;
    // Squaring would hide the sign, so a losing ramp is set to 0.
    f.customScore = f.customWinHour < 0 ? 0 : f.customDI * f.customDI;
    f.optimalDI = f.optimalWinHour / f.optimalSDHour * 1000 / paceRoot;
    f.optimalScore = f.optimalWinSum < 0 ? 0 : f.optimalDI * f.optimalDI;
    f.optimalRisk = riskOrOne(f.optimalWinHour, f.optimalSDHour, bankrollUnits);
    f.optimalSDRound = f.optimalSDHour / paceRoot;

    // The bankroll per unit of the shown bets.
    double perUnit =
        s.twoHands ? s.roundsPerHour * w.playedShare * f.twoHandVarSum / f.optimalWinHour
                   : s.roundsPerHour * w.playedShare * f.optimalVarSum / w.slotRounds / f.optimalWinHour;
    if (s.rationalPass == 2) perUnit = s.bankrollInChips;
    if (perUnit < 0 || !std::isfinite(perUnit)) perUnit = kNoEdgeBankroll;
    // Replaces the value the iteration worked with, which showRampBets needed until now.
    f.bankrollPerUnit = perUnit;

    // The average optimal bet.
    double average = 0;
    for (int i = w.firstSlot + 2; i <= kTopRampIndex && i - 2 <= w.lastSlot; ++i)
        if (f.hasBet[at(i)])
            average += static_cast<double>(f.betMoney[at(i)]) / s.minimumBet * w.rounds[at(i - 2)];
    f.optimalAverageBet = average / w.slotRounds;
    return f;
}

double cellValue(SummaryKind kind, const CountWindow& w, const CellFigures& f, const CellSettings& s) {
    const bool risk = kind == SummaryKind::Risk || kind == SummaryKind::OptimalRisk;
    // An empty window shows full risk, and the other kinds have no value.
    if (w.empty) return risk ? 100 : kNaN;
    double value = kNaN;
    switch (kind) {
        case SummaryKind::WinRate:
            value = f.customWinHour;
            break;
        case SummaryKind::OptimalWinRate:
            value = f.optimalWinSum * 10 * s.roundsPerHour / 100 / w.roundsSeen;
            break;
        case SummaryKind::DI:
            value = rounded(f.customDI, "###0.00");
            break;
        case SummaryKind::OptimalDI:
            value = rounded(f.optimalDI, "###0.00");
            break;
        case SummaryKind::Risk:
            value = 100 * std::min(1.0, f.customRisk);
            break;
        case SummaryKind::OptimalRisk:
            value = 100 * std::min(1.0, f.optimalRisk);
            break;
        case SummaryKind::WinLossEV:
            value = f.customEVPercent;
            break;
        case SummaryKind::OptimalCScore:
            // Squares the unrounded DI: 5.506 gives 30.3, where the displayed 5.51 would give
            // 30.4.
            value = f.optimalWinSum < 0 ? 0 : rounded(f.optimalDI * f.optimalDI, "###0.0");
            break;
    }
    // Catches quotients whose divisor was 0, with the same results as an empty window.
    if (!std::isfinite(value)) return risk ? 100 : kNaN;
    return value;
}

}  // namespace zb::quillam::summary
