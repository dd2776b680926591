// The betting stages of a calculation pass: the Kelly bet and deviation of
// every count, the Custom ramp's deviation, the Optimal ramp found by 18
// alternations of measuring, rescaling and rebetting, and the Optimal bets
// as the count grid shows them (simplified, in common amounts, on chips).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/analysis/calculation.h"
#include "common/format/number_format.h"

namespace zb::quillam {

namespace {

constexpr int kHighestSpread = 16000;
constexpr int kIterations = 18;
constexpr double kTwoHandShare = 0.75;  // each of two hands bets three quarters of one hand's bet
constexpr double kJumpLimit = 2.5;      // a common amount rises at most to 2.5 times the last

std::size_t element(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

void Calculation::kellyBets() {
    // The largest bet is held to 16,000 units, for this and every later stage.
    if (v_.MaxBet > kHighestSpread) v_.MaxBet = kHighestSpread;
    CustVarianceSum = 0;
    double kelly = 0;
    for (int s = BcStart; s <= t_.MaxSlot; ++s) {
        const int r = s + 2;
        // 1. The slot's summed squared results; the Custom ramp's variance sum.
        const double squares = t_.SqTab[element(s)][element(DepthCol)];
        CustVarianceSum += CustRamp[element(r)] * CustRamp[element(r)] * squares;
        const double rounds = v_.OccAt[element(s)];
        // 2.-3. The Kelly bet: the bankroll in units times the advantage over
        //       the mean squared result, never below 0.
        double variance = 0;
        if (rounds > 0) {
            variance = squares / rounds;
            kelly = kellyBet(v_.BankrollUnits, RowAdvantage[element(r)], variance);
        }
        if (rounds > 0) {
            // 4. The Exact bet (unclamped) and the deviation of the count.
            double shown = kelly;
            if (estimate_ && TwoHands && r > TwoHandsRow && TwoHandsRow != -999) shown = 2 * kelly;
            c_.GA.setText(r, 5, fmt::formatNumber(shown, "##0.00"));
            const int hands = t_.HandsAt[element(s)];
            if (hands > 1 && (!estimate_ || v_.SimViewMode))
                c_.GA.setText(r, 5, fmt::formatNumber(hands * kelly, "##0.00"));
            OptBetShown[element(r)] = kelly;
            if (!v_.QuietCalc) {
                std::string deviation = fmt::formatNumber(std::pow(variance, 0.5), "###0.000");
                if (s % 2 == 0) deviation = " " + deviation + " ";
                c_.GA.setText(r, 4, deviation);
            }
            RowVar[element(r)] = variance;
        } else {
            // 5. A slot without rounds.
            OptBetShown[element(r)] = -1;
        }
    }
}

void Calculation::customDeviation() {
    const double sum = CustVarianceSum;
    // 2.-3. The deviation per round.
    const double perRound = std::pow(sum / v_.PlayedRounds, 0.5);
    c_.GB.setText(kGbCustomRow, 5, unitsOrMoney(perRound, "##0.000"));
    v_.RoundSD = perRound;
    // 4. The deviation per hour over the observed rounds.
    CustSD = std::pow(RoundsPerHour * PlayedShare * sum / v_.PlayedRounds, 0.5);
    // 5.-6. Per hour, scaled by the share a back-counting batch played and
    //       the departure factor.
    const double wong = std::pow(WongShare, 0.5);
    const double factor = departure(true);
    a_.customHourSD_ = wong * CustSD / factor;
    if (v_.ValuesInUnits == -1)
        setGB(kGbCustomRow, 6, fmt::formatNumber(wong * CustSD / factor, "###0.000"));
    else
        setGB(kGbCustomRow, 6, fmt::formatNumber(minimumBet() * CustSD * wong / factor, v_.MoneyFormat()));
}

void Calculation::optimalIteration() {
    const int first = BcStart + 2;
    const int last = t_.MaxSlot + 2;
    const std::size_t column = element(DepthCol + 1);
    const bool twoHands = estimate_ && TwoHands;
    // 1. The start ramp: twice the spread where the count wins, 1 elsewhere.
    for (int r = first; r <= last; ++r)
        OptBets[element(r)] = RowAdvantage[element(r)] > 0 ? 2.0 * v_.MaxBet : 1;
    // 2. Exactly 18 alternations.
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        // 3. Measure the ramp: its win per 100 observed rounds and its variance.
        double win = 0;
        for (int r = first; r <= last; ++r) {
            const int s = r - 2;
            if (v_.OccAt[element(s)] == 0) continue;
            const double held = std::max(OptBets[element(r)], 1.0);
            const double results = t_.WLTab[element(s)][column];
            win += twoHands && r <= TwoHandsRow ? held * results / 2 : held * results;
        }
        double perHundred = TotalRounds != 0 ? win * 10 / TotalRounds : 0;
        if (twoHands) perHundred *= 2;
        double variance = 0;
        for (int s = BcStart; s <= t_.MaxSlot; ++s)
            variance +=
                OptBets[element(s + 2)] * OptBets[element(s + 2)] * t_.SqTab[element(s)][element(DepthCol)];
        if (perHundred == 0) perHundred = -0.01;
        // 4. Rescale: the bankroll for which this ramp is the Kelly ramp.
        if (twoHands) {
            OptTwoHandVar = 0;
            for (int s = BcStart; s <= t_.MaxSlot; ++s) {
                const int r = s + 2;
                const bool doubled = r > TwoHandsRow;
                const double stake = doubled ? 2 * OptBets[element(r)] : OptBets[element(r)];
                const double weight = doubled ? static_cast<double>(kTwoHandCorrelation) : 1.0;
                OptTwoHandVar +=
                    weight * RowVar[element(r)] * (v_.OccAt[element(s)] / v_.PlayedRounds) * stake * stake;
            }
            v_.KellyUnits = OptTwoHandVar == 0 ? 1 : 1 / (perHundred / (PlayedShare * 100 * OptTwoHandVar));
        } else {
            v_.KellyUnits = variance == 0 ? 1 : PlayedShare * 100 * variance / (perHundred * v_.PlayedRounds);
        }
        if (estimate_ && v_.CalcPass == 2) v_.KellyUnits = v_.StageUnits;
        if (!std::isfinite(v_.KellyUnits)) v_.KellyUnits = 1;
        if (v_.KellyUnits < 0) v_.KellyUnits = kLosingRampUnits;
        // 5. Rebet: the Kelly proportion of every winning count, then held
        //    within one unit and the spread.
        for (int r = first; r <= last; ++r) {
            if (RowAdvantage[element(r)] > 0 && RowVar[element(r)] > 0) {
                OptBets[element(r)] = RowAdvantage[element(r)] / RowVar[element(r)] * v_.KellyUnits;
                if (twoHands && r > TwoHandsRow) OptBets[element(r)] *= kTwoHandShare;
            }
            if (OptBets[element(r)] > v_.MaxBet) OptBets[element(r)] = v_.MaxBet;
            if (OptBets[element(r)] < 1) OptBets[element(r)] = 1;
        }
    }
}

void Calculation::shownBets() {
    const double minimum = minimumBet();
    const double chip = c_.XP[kChipSize].value;
    const std::int64_t unit = wholeWithin(minimum, -32768, 32767);
    const double unitMoney = static_cast<double>(unit);
    const bool twoHands = estimate_ && TwoHands;
    for (int s = BcStart; s <= t_.MaxSlot; ++s) {
        if (!(v_.OccAt[element(s)] > 0)) continue;
        const int r = s + 2;
        // 1. The Optimal bet in units.
        double x = OptBets[element(r)];
        // 2. The nearest entry of the Simplify Table.
        if (UseSimplifyTable) {
            c_.SimplifyValues[9] = 1;
            c_.SimplifyValues[10] = 0;
            x = simplifiedBet(x, c_.SimplifyValues, estimate_);
        }
        // 3. Whole units.
        if (MinBetMultiples) x = std::max<double>(static_cast<double>(fmt::roundHalfEven(x)), 0);
        // 4. Common betting amounts, in the second "Rational Bets" pass: the
        //    money bet held to 2.5 times the last count's and rounded to an
        //    amount a player would bet.
        if (v_.CalcPass == 2) {
            const std::optional<std::int64_t> units = wholeOf(bankrollNumber() / v_.KellyUnits);
            if (units && *units != 0 && unit != 0) {
                std::int64_t money = fmt::roundHalfEven(unitMoney * x);
                const std::int64_t previous = PrevChipBet[element(s)];  // the slot below's (slot -1 at 0)
                if (s != BcStart && previous != 0 && static_cast<double>(money) > kJumpLimit * previous)
                    money = fmt::roundHalfEven(kJumpLimit * static_cast<double>(previous));
                if (static_cast<double>(money) < static_cast<double>(v_.MaxBet) * unitMoney) {
                    const std::int64_t amount = commonAmount(money, previous);
                    PrevChipBet[element(s + 1)] = amount;
                    x = static_cast<double>(amount) / unitMoney;
                }
                x = std::clamp(x, 0.0, static_cast<double>(v_.MaxBet));
            }
        }
        // 5. In money.
        const double units = x;
        x = unitMoney * x;
        // 6. On the minimum chip, unless the minimum bet's multiple lies
        //    nearer; a chip of 0 leaves the bet unrounded and its Chips cell
        //    empty.
        const bool chipRounding = !UseSimplifyTable;
        const bool chipKnown = chip > 0 && unitMoney > 0;
        if (chipRounding && chipKnown) x = chipRounded(x, chip, unitMoney, unitMoney * units);
        // 7.-8. At least the minimum bet, at most the spread.
        if (x < minimum) x = unitMoney;
        if (x > static_cast<double>(v_.MaxBet) * unitMoney && v_.CalcPass != 2)
            x = static_cast<double>(v_.MaxBet) * unitMoney;
        // 9. The Chips text, or the chart's copy of it in a quiet calculation.
        std::string chips = fmt::formatNumber(x, "###0");
        if (twoHands && r > TwoHandsRow) chips = "2x" + chips;
        if (chipRounding && !chipKnown) chips.clear();
        if (v_.QuietCalc)
            v_.ChartBetText[element(s)] = chips;
        else
            c_.GA.setText(r, 6, chips);
        const int hands = t_.HandsAt[element(s)];
        if (hands > 1 && (!estimate_ || v_.SimViewMode)) {
            const std::string handsText = std::to_string(hands) + "x" + fmt::formatNumber(x, "###0");
            c_.GA.setText(r, 6, handsText);
            if (v_.QuietCalc && !estimate_) v_.ChartBetText[element(s)] = handsText;
        }
        // 10. The shown bet in money.
        RoundedBets[element(r)] = wholeOf(x).value_or(0);
        // 11. The Exact text of the Optimal ramp.
        if (!v_.QuietCalc) {
            const double doubled = twoHands && r > TwoHandsRow && TwoHandsRow != -999 ? 2 : 1;
            c_.GA.setText(r, 5, fmt::formatNumber(doubled * OptBets[element(r)], "##0.00"));
        }
        if (hands > 1 && (!estimate_ || v_.SimViewMode))
            c_.GA.setText(r, 5,
                          std::to_string(hands) + "x" + fmt::formatNumber(OptBets[element(r)], "###0.00"));
        // 12. The bet the Optimal ramp shows is the one just worked out.
        OptBetShown[element(r)] = OptBets[element(r)];
    }
}

}  // namespace zb::quillam
