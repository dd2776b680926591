// The results of both ramps in a calculation pass: the ramp sums, average
// bets and EVs; the two-hand wins and variances; the win and deviation
// columns; the risks of ruin; DI and SCORE; the chip-rounded Optimal ramp's
// variance and Kelly bankroll; the Optimal average bet.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/analysis/calculation.h"
#include "common/format/number_format.h"

namespace zb::quillam {

namespace {

constexpr double kNotFormed = std::numeric_limits<double>::quiet_NaN();

std::size_t entry(int i) {
    return static_cast<std::size_t>(i);
}

std::string indexText(double index) {
    return fmt::formatNumber(index, "###0.00");
}

std::string riskText(double risk) {
    return fmt::formatNumber(risk, "###0.0%");
}

}  // namespace

std::string Calculation::indexCell(double deviation, double index) const {
    if (!(RoundsPerHour > 0)) return {};
    return deviation == 0 ? "0" : indexText(index);
}

void Calculation::rampSums() {
    // 1. The sums start at 0; the minimum bet as a whole number.
    CustWinSum = CustWinSumHands = OptWinSum = OptWinSumHands = 0;
    CustBetSum = CustBetSumHands = OptBetSum = OptBetSumHands = 0;
    const double unit = static_cast<double>(wholeWithin(minimumBet(), INT32_MIN, INT32_MAX));
    const std::size_t column = entry(DepthCol + 1);
    const bool weighted = handsWeighted();
    const bool twoHands = estimate_ && TwoHands;
    for (int r = BcStart + 2; r <= t_.MaxSlot + 2; ++r) {
        const int s = r - 2;
        const double results = t_.WLTab[entry(s)][column];
        const double rounds = v_.OccAt[entry(s)];
        const double hands = t_.HandsAt[entry(s)];
        const double custom = CustRamp[entry(r)];
        const bool exactShown = !c_.GA.text(r, 5).empty();
        if (weighted && !estimate_) {
            // 2. Every term weighted by the hands per round; a count without
            //    an Optimal bet bets the Custom bet.
            const double optimal = exactShown ? static_cast<double>(RoundedBets[entry(r)]) / unit : custom;
            CustWinSum += results * custom * hands;
            CustWinSumHands += results * custom * hands;
            OptWinSum += optimal * results * hands;
            OptWinSumHands += optimal * results * hands;
            CustBetSum += rounds * custom * hands;
            CustBetSumHands += rounds * custom * hands;
            OptBetSum += optimal * rounds * hands;
            OptBetSumHands += optimal * rounds * hands;
        } else if (weighted) {
            // 2. Estimated runs also keep the weighted sums beside the plain ones; only
            //    counts with an Optimal bet add to the bet sums.
            CustWinSum += custom * results;
            CustWinSumHands += custom * results * hands;
            if (exactShown) {
                const double optimal = static_cast<double>(RoundedBets[entry(r)]) / unit;
                OptWinSum += optimal * results;
                OptWinSumHands += optimal * results * hands;
                CustBetSum += custom * rounds;
                CustBetSumHands += custom * rounds * hands;
                OptBetSum += optimal * rounds;
                OptBetSumHands += optimal * rounds * hands;
            }
        } else {
            // 3. One hand; with two hands, the rows played with one hand
            //    count half.
            const bool oneHandRow = twoHands && r <= TwoHandsRow;
            const double customWin = results * custom;
            CustWinSum += oneHandRow ? customWin / 2 : customWin;
            if (exactShown) {
                const double optimal = static_cast<double>(RoundedBets[entry(r)]) / unit;
                const double share = oneHandRow ? 0.5 : 1.0;
                OptWinSum += optimal * results * share;
                CustBetSum += rounds * custom * share;
                OptBetSum += optimal * rounds * share;
            }
        }
    }
    // 4. The Custom average bet.
    const double played = v_.PlayedRounds;
    if (twoHands) {
        setGB(kGbCustomRow, 1,
              v_.ValuesInUnits == 0
                  ? fmt::formatNumber(minimumBet() * 2 * CustBetSum / played, v_.MoneyFormat())
                  : "2x" + fmt::formatNumber(CustBetSum / played, "###0.000"));
    } else if (v_.ValuesInUnits == 0) {
        const double sum = weighted ? CustBetSumHands : CustBetSum;
        setGB(kGbCustomRow, 1, fmt::formatNumber(sum * minimumBet() / played, v_.MoneyFormat()));
    } else {
        setGB(kGbCustomRow, 1, fmt::formatNumber(CustBetSum / played, "###0.000"));
    }
    // 5. The Custom EV; a ramp that bets nothing has none.
    std::string customEv;
    if (CustBetSum != 0) customEv = fmt::formatPercentCell(CustWinSum * 10 / CustBetSum, "###0.000");
    if (CustBetSumHands != 0 && v_.SimViewMode)
        customEv = fmt::formatPercentCell(CustWinSumHands * 10 / CustBetSumHands, "###0.000");
    setGB(kGbCustomRow, 2, customEv);
    // 6. The Optimal EV.
    v_.OptEVPct = OptBetSum == 0 ? 0 : OptWinSum * 10 / OptBetSum;
    if (weighted) v_.OptEVPct = OptBetSumHands == 0 ? 0 : OptWinSumHands * 10 / OptBetSumHands;
    setGB(kGbOptimalRow, 2, fmt::formatPercentCell(static_cast<float>(v_.OptEVPct), "###0.000"));
    // 7. Wins per hour in units.
    const double perHour = TotalRounds > 0 ? 10.0 * RoundsPerHour / 100 / TotalRounds : kNotFormed;
    CustWinHour = CustWinSum * perHour;
    OptWinHour = OptWinSum * perHour;
    // 8. The minimum bet as a whole number.
    MinBetInt = wholeWithin(minimumBet(), -32768, 32767);
}

void Calculation::twoHandFigures() {
    if (!(estimate_ && TwoHands)) return;
    // 1. Two hands win twice.
    CustWinHour *= 2;
    OptWinHour *= 2;
    // 2.-3. The variance per round of both ramps, a doubled bet weighted as
    //       two hands played side by side.
    CustSD = 0;
    OptSD = 0;
    const double unit = MinBetInt != 0 ? static_cast<double>(MinBetInt) : kNotFormed;
    for (int s = BcStart; s <= t_.MaxSlot; ++s) {
        const int r = s + 2;
        const bool doubled = r > TwoHandsRow;
        const double weight = doubled ? static_cast<double>(kTwoHandCorrelation) : 1.0;
        const double share = weight * RowVar[entry(r)] * (v_.OccAt[entry(s)] / v_.PlayedRounds);
        const double custom = doubled ? 2 * CustRamp[entry(r)] : CustRamp[entry(r)];
        const double optimal = (doubled ? 2.0 : 1.0) * static_cast<double>(RoundedBets[entry(r)]) / unit;
        CustSD += share * custom * custom;
        OptSD += share * optimal * optimal;
    }
}

void Calculation::winColumns() {
    const double minimum = minimumBet();
    // 1. Two hands: the variances become deviations per round and per hour.
    if (estimate_ && TwoHands) {
        CustSD = std::pow(CustSD, 0.5);
        c_.GB.setText(kGbCustomRow, 5, unitsOrMoney(CustSD, "##0.000"));
        CustSD = std::pow(RoundsPerHour * PlayedShare, 0.5) * CustSD;
        const double factor = departure(true);
        a_.customHourSD_ = std::pow(WongShare, 0.5) * CustSD / factor;
        if (v_.ValuesInUnits == -1)
            setGB(kGbCustomRow, 6, fmt::formatNumber(std::pow(WongShare, 0.5) * CustSD / factor, "##0.000"));
        else
            setGB(kGbCustomRow, 6,
                  fmt::formatNumber(CustSD * minimum * std::pow(WongShare, 0.5) / factor, v_.MoneyFormat()));
        OptSD = std::pow(RoundsPerHour * PlayedShare, 0.5) * std::pow(OptSD, 0.5);
    }
    // 2. The wins per round and per hour, in money or in units.
    const double factor = departure(false);
    SavedCustWin = CustWinHour;
    SavedOptWin = OptWinHour;
    if (handsWeighted()) {
        const double perHour = TotalRounds > 0 ? 10.0 * RoundsPerHour / 100 / TotalRounds : kNotFormed;
        OptWinHour = OptWinSumHands * perHour;
        CustWinHour = CustWinSumHands * perHour;
    }
    setGB(kGbCustomRow, 3, moneyCell(CustWinHour * minimum * WongShare / factor / RoundsPerHour, "###0.00"));
    setGB(kGbOptimalRow, 3, moneyCell(OptWinHour * minimum * WongShare / factor / RoundsPerHour, "###0.00"));
    if (v_.ValuesInUnits != 0) {
        setGB(kGbOptimalRow, 4, fmt::formatNumber(OptWinHour / factor, "###0.000"));
        setGB(kGbCustomRow, 4, fmt::formatNumber(CustWinHour / factor, "###0.00"));
    } else {
        setGB(kGbOptimalRow, 4, moneyCell(OptWinHour * minimum * WongShare / factor, "###0.00"));
        setGB(kGbCustomRow, 4,
              moneyCell(static_cast<double>(MinBetInt) * CustWinHour * WongShare / factor, "###0.00"));
    }
}

void Calculation::customRisk() {
    // The Custom ramp's risk of ruin for the typed bankroll, in units of the
    // whole minimum bet; empty when it cannot be formed.
    const double units = MinBetInt != 0 ? bankrollNumber() / static_cast<double>(MinBetInt) : kNotFormed;
    setGB(kGbCustomRow, 7, riskText(riskOfRuin(CustWinHour, CustSD, units)));
}

void Calculation::customIndices() {
    const auto index = [&](double win, double deviation) {
        return win * WongShareRoot / deviation * 100 * DiScale;
    };
    // 1.-3. The wins as the ramps made them, then weighted again where the
    //       hands-weighted figures stand.
    const double root = departure(true);
    OptWinHour = SavedOptWin;
    CustWinHour = SavedCustWin;
    const double savedCustSD = CustSD;
    if (handsWeighted()) {
        const double perHour = TotalRounds > 0 ? 10.0 * RoundsPerHour / 100 / TotalRounds : kNotFormed;
        OptWinHour = OptWinSumHands * perHour;
        CustWinHour = CustWinSumHands * perHour;
    }
    // 4. Custom DI ("0" without deviation; nothing without rounds per hour).
    setGB(kGbCustomRow, 8, indexCell(CustSD, index(CustWinHour, CustSD) / root));
    // 5. Custom SCORE: 0 for a losing ramp.
    if (CustWinHour < 0) {
        setGB(kGbCustomRow, 9, indexCell(0, 0));
    } else {
        const double plain = departure(false);
        setGB(kGbCustomRow, 9, indexCell(CustSD, std::pow(index(CustWinHour, CustSD), 2) / plain));
    }
    // 6. The plain figures back.
    OptWinHour = SavedOptWin;
    CustWinHour = SavedCustWin;
    CustSD = savedCustSD;
    // 7. Two hands: the Optimal DI and SCORE from its own win.
    if (estimate_ && TwoHands) {
        setGB(kGbOptimalRow, 8, indexCell(OptSD, index(OptWinHour, OptSD) / root));
        if (OptWinHour < 0) {
            setGB(kGbOptimalRow, 9, indexCell(0, 0));
        } else {
            const double plain = departure(false);
            setGB(kGbOptimalRow, 9, indexCell(OptSD, std::pow(index(OptWinHour, OptSD), 2) / plain));
        }
    }
}

void Calculation::roundedRampVariance() {
    // The chip-rounded Optimal bets back in units, held within one unit and
    // the spread, against the squared results of their counts.
    const double perUnit = 1 / minimumBet();
    RoundedRampVar = 0;
    for (int i = BcStart; i <= t_.MaxSlot; ++i) {
        if (OptBetShown[entry(i + 2)] == -1) continue;
        double units = static_cast<double>(RoundedBets[entry(i + 2)]) * perUnit;
        if (estimate_) units = static_cast<float>(units);
        if (units < 1) units = 1;
        if (v_.MaxBet < units) units = v_.MaxBet;
        const double single = static_cast<float>(units);
        RoundedRampVar += single * single * t_.SqTab[entry(i)][entry(DepthCol)];
    }
}

void Calculation::optimalIndices() {
    if (estimate_ && TwoHands) return;
    // 1. The Optimal deviation per hour.
    OptSD = std::pow(RoundsPerHour * PlayedShare * RoundedRampVar / v_.PlayedRounds, 0.5);
    // 2. DI: 1,000 times the win per round over the deviation per round.
    const double root = departure(true);
    const auto index = [&](double winSum, double deviation) {
        return winSum * 10 * RoundsPerHour * WongShareRoot / 100 / TotalRounds / deviation * 100 * DiScale;
    };
    setGB(kGbOptimalRow, 8, indexCell(OptSD, index(OptWinSum, OptSD) / root));
    // 3.-4. SCORE, the square of the DI; 0 for a losing ramp.
    if (OptWinSum < 0) {
        setGB(kGbOptimalRow, 9, indexCell(0, 0));
    } else {
        const double plain = departure(false);
        setGB(kGbOptimalRow, 9, indexCell(OptSD, std::pow(index(OptWinSum, OptSD), 2) / plain));
        // 5. Hands-weighted: the SCORE from the deviation kept before this pass.
        if (handsWeighted())
            setGB(kGbOptimalRow, 9,
                  indexCell(v_.HourSD, std::pow(index(OptWinSumHands, v_.HourSD), 2) / plain));
    }
    // 6. The SCORE carries the sign of the DI.
    if (!estimate_)
        for (int row : {kGbOptimalRow, kGbCustomRow}) {
            const auto di = numberOfText(c_.GB.text(row, 8));
            const auto score = numberOfText(c_.GB.text(row, 9));
            if (di && *di < 0 && score) setGB(row, 9, plainNumberText(-*score));
        }
}

void Calculation::optimalKellyAndRisk() {
    const double minimum = minimumBet();
    // 1. The bankroll in units for which the Optimal ramp is the Kelly ramp:
    //    its variance per hour over its win per hour.
    if (estimate_ && TwoHands) {
        v_.KellyUnits = OptTwoHandVar != 0 && OptWinHour != 0
                            ? 1 / (OptWinHour / (RoundsPerHour * PlayedShare * OptTwoHandVar))
                            : 1;
    } else {
        v_.KellyUnits =
            RoundedRampVar == 0 || OptWinHour == 0
                ? 1
                : 1 / (OptWinHour / (RoundsPerHour * PlayedShare * RoundedRampVar / v_.PlayedRounds));
    }
    if (estimate_ && v_.CalcPass == 2) v_.KellyUnits = v_.StageUnits;
    if (!std::isfinite(v_.KellyUnits)) v_.KellyUnits = 1;
    if (v_.KellyUnits < 0) v_.KellyUnits = kLosingRampUnits;
    // 3.-6. The risk of ruin for the typed bankroll, with the hands-weighted
    //       win where it stands.
    double win = OptWinHour;
    if (handsWeighted())
        win = TotalRounds > 0 ? OptWinSumHands * 10 * RoundsPerHour / 100 / TotalRounds : kNotFormed;
    const double risk = riskOfRuin(win, OptSD, minimum != 0 ? bankrollNumber() / minimum : kNotFormed);
    // 7. The deviations kept for the summary tables.
    v_.HourSD = OptSD;
    v_.RoundSD = v_.HourSD / std::pow(RoundsPerHour, 0.5);
    // 8. The deviation cells: per played round when back-counting.
    const double root = departure(true);
    double perRound = v_.RoundSD;
    if (c_.optBC.checked) perRound = std::pow(RoundedRampVar / v_.PlayedRounds, 0.5);
    setGB(kGbOptimalRow, 5, unitsOrMoney(perRound, "##0.000"));
    a_.optimalHourSD_ = v_.HourSD / root * WongShareRoot;
    if (v_.ValuesInUnits == -1)
        setGB(kGbOptimalRow, 6, fmt::formatNumber(v_.HourSD / root * WongShareRoot, "###0.000"));
    else
        setGB(kGbOptimalRow, 6,
              fmt::formatNumber(minimum * v_.HourSD * WongShareRoot / root, v_.MoneyFormat()));
    if (estimate_ && TwoHands && c_.optBC.checked) {
        perRound = v_.HourSD / root / std::pow(RoundsPerHour * (v_.PlayedRounds / TotalRounds), 0.5);
        setGB(kGbOptimalRow, 5, fmt::formatNumber(minimum * perRound, v_.MoneyFormat()));
    }
    // 9. The Optimal row's risk, from the ramp's deviation and the bank.
    setGB(kGbOptimalRow, 7, riskText(risk));
}

void Calculation::optimalAverageBet() {
    // The shown Optimal bets averaged over the played rounds; one minimum bet
    // turns them into units and back into money.
    const double minimum = minimumBet();
    double sum = 0;
    double sumHands = 0;
    const bool twoHands = estimate_ && TwoHands;
    for (int i = BcStart + 2; i <= t_.MaxSlot + 2; ++i) {
        const int s = i - 2;
        if (c_.GA.text(i, 5).empty()) continue;
        const double units = static_cast<double>(RoundedBets[entry(i)]) / minimum;
        const double rounds = v_.OccAt[entry(s)];
        const int hands = t_.HandsAt[entry(s)];
        sum += units * rounds;
        const bool weighted = estimate_ ? (hands != 0 && v_.SimViewMode)
                                        : ((hands != 0 && t_.TwoHandsMode != 0) || v_.SimViewMode);
        if (weighted) sumHands += units * rounds * hands;
        if (i <= TwoHandsRow && twoHands) sum -= units * rounds / 2;
    }
    const double played = v_.PlayedRounds;
    if (twoHands) {
        setGB(kGbOptimalRow, 1,
              v_.ValuesInUnits == -1 ? "2x" + fmt::formatNumber(sum / played, "###0.000")
                                     : fmt::formatNumber(2 * minimum * sum / played, v_.MoneyFormat()));
    } else if (v_.ValuesInUnits == -1) {
        setGB(kGbOptimalRow, 1, fmt::formatNumber(sum / played, "###0.000"));
    } else {
        setGB(kGbOptimalRow, 1,
              fmt::formatNumber(minimum * (handsWeighted() ? sumHands : sum) / played, v_.MoneyFormat()));
    }
}

}  // namespace zb::quillam
