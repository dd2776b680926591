// The end of a calculation pass: the automatic minimum bet, which sends the
// pass back to its restart point once, and the closing steps (the grids
// shown again, certainty equivalents and N0).
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/analysis/calculation.h"
#include "common/format/number_format.h"

namespace zb::quillam {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

bool Calculation::automaticMinimumBet() {
    if (SecondPass) return false;
    SecondPass = true;
    if (c_.OptAuto0.checked) return true;  // "Manually Adjust Min Bet": the second run all the same
    // 2.-7. The money value of one unit for which the Optimal ramp is the
    //       Kelly ramp of the bankroll, on the chip (the estimate of a
    //       simulation in memory bets every hand of a round).
    const int hands = estimate_ && v_.SimViewMode ? MaxHandsPerRound : 1;
    const std::optional<double> automatic = quillam::automaticMinimumBet(
        v_.BankrollDollars, v_.KellyUnits, hands, c_.XP[kChipSize].value, v_.RationalBets);
    if (!automatic) return true;  // no such value: the minimum bet stays
    const double bet = estimate_ ? static_cast<float>(*automatic) : *automatic;
    // 8.-9. The minimum bet (a value the spinner refuses leaves it as it
    //       was) and the Custom ramp in units of the new one.
    c_.XP[kMinimumBet].setValue(bet);
    if (bet != 0)
        for (int r = 2; r <= t_.LastRow; ++r) {
            CustRamp[static_cast<std::size_t>(r)] =
                static_cast<double>(v_.CustBets[static_cast<std::size_t>(r)]) / bet;
            if (estimate_)
                CustRamp[static_cast<std::size_t>(r)] =
                    static_cast<float>(CustRamp[static_cast<std::size_t>(r)]);
        }
    // 11. Once more from the restart point.
    return true;
}

void Calculation::closingSteps() {
    // 1. The grids shown again.
    if (!v_.QuietCalc) {
        c_.GADisplay.collapsed = false;
        c_.GADisplay.redraw = true;
        c_.GADisplay.visible = true;
        c_.SSPanel6.visible = false;
        c_.GBDisplay.redraw = true;
    }
    const double unit = minimumBet();
    const double plain = departure(false);
    const double root = departure(true);
    // The wins per hour of both rows, hands-weighted where those stand.
    double optWin = OptWinHour;
    double custWin = CustWinHour;
    if (handsWeighted()) {
        const double perHour = TotalRounds > 0 ? 10.0 * RoundsPerHour / 100 / TotalRounds : kNaN;
        optWin = OptWinSumHands * perHour;
        custWin = CustWinSumHands * perHour;
    }
    struct RowFigures {
        int row;
        double win;
        double deviation;
    };
    const RowFigures rows[] = {{kGbOptimalRow, optWin, OptSD}, {kGbCustomRow, custWin, CustSD}};
    const double bankrollUnits = unit != 0 ? 2.0 * v_.BankrollDollars / unit : kNaN;
    // 2. The certainty equivalent: the win less the deviation's cost for the
    //    bankroll, in money.
    for (const RowFigures& f : rows) {
        const double spread = f.deviation * WongShareRoot / root;
        setGB(f.row, 10,
              fmt::formatNumber(unit * (f.win * WongShare / plain - spread * spread / bankrollUnits),
                                "currency"));
    }
    // 3. The certainty equivalent over the win; none for a win of 0.
    for (const RowFigures& f : rows) {
        const double ratio =
            f.win != 0 ? unit * (f.win - f.deviation * f.deviation / bankrollUnits) / (f.win * unit) : kNaN;
        setGB(f.row, 11, fmt::formatNumber(ratio, "0.00"));
    }
    // 4. N0: the rounds in which the win equals one deviation, Custom first.
    for (const RowFigures& f : {rows[1], rows[0]}) {
        const double deviation = f.deviation / root / std::pow(RoundsPerHour, 0.5) * 10;
        const double win = f.row == kGbCustomRow ? f.win / plain * WongShareRoot / RoundsPerHour * 100
                                                 : f.win * WongShareRoot / plain / RoundsPerHour * 100;
        setGB(f.row, 12,
              win <= 0 || std::isnan(win)
                  ? ""
                  : fmt::formatNumber(std::pow(deviation / win * 10, 2), "#,###,##0"));
    }
    // 5. Hands-weighted: the Optimal DI and SCORE from the cells shown.
    if (handsWeighted()) {
        const double w = numberOfText(c_.GB.text(kGbOptimalRow, 4)).value_or(kNaN);
        const double s = numberOfText(c_.GB.text(kGbOptimalRow, 6)).value_or(kNaN);
        const double r = RoundsPerHour;
        const double di = estimate_ ? w * 100 / s : (w * (100 / r) * 100) / (s * std::pow(100 / r, 0.5));
        setGB(kGbOptimalRow, 8, fmt::formatNumber(di, "###0.00"));
        setGB(kGbOptimalRow, 9, fmt::formatNumber(di * di, "###0.00"));
        if (!estimate_) {
            const auto shownDi = numberOfText(c_.GB.text(kGbOptimalRow, 8));
            const auto shownScore = numberOfText(c_.GB.text(kGbOptimalRow, 9));
            if (shownDi && *shownDi < 0 && shownScore)
                setGB(kGbOptimalRow, 9, signedNumberText(-*shownScore));
        }
    }
}

}  // namespace zb::quillam
