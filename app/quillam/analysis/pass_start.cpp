// The first stages of a calculation pass: the minimum bet, the Custom ramp
// in units and the bankroll; the restart point with the checks that end the
// calculation; the deck count, cut-off and depth column; the rounds and the
// back-counting shares; the per-count frequency, win rate and standard error.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/analysis/calculation.h"
#include "common/format/number_format.h"

namespace zb::quillam {

namespace {

using grid::colours::kLightGrey;
using grid::colours::kRed;

constexpr const char* kBankrollNotNumeric = "Bankroll not numeric";
constexpr double kDropShare = 0.0001;      // percent of the played rounds below which a slot is dropped
constexpr double kSmallShare = 0.006;      // percent written with three decimals
constexpr double kVarianceOfRound = 1.25;  // squared units per round, for the per-count standard error

std::size_t row(int r) {
    return static_cast<std::size_t>(r);
}

bool inLongRange(double x) {
    return std::isfinite(x) && std::fabs(x) < 2147483647.5;
}

// The cut-off range of a shoe: the first table's batches (a lower layout)
// stop shallower in the largest shoes.
struct CutOffRange {
    int minimum;
    int maximum;
};
CutOffRange cutOffRange(int shoeCards, int topCountIdx) {
    switch (shoeCards) {
        case 52:
            return {13, 26};
        case 104:
            return {26, 52};
        case 208:
            return {26, 78};
        case 312:
            return {26, topCountIdx < 78 ? 104 : 130};
        default:
            return {52, topCountIdx < 78 ? 130 : 156};
    }
}

}  // namespace

bool Calculation::startPass() {
    // 1. The automatic minimum bet starts from 2, not 1.
    if (minimumBet() == 1 && !c_.OptAuto0.checked) c_.XP[kMinimumBet].setValue(2);
    // 2.-3. The Custom ramp in units of the minimum bet.
    MinBetInt = wholeWithin(minimumBet(), -32768, 32767);
    if (MinBetInt != 0)
        for (int r = 2; r <= t_.LastRow; ++r) {
            CustRamp[row(r)] = static_cast<double>(v_.CustBets[row(r)]) / static_cast<double>(MinBetInt);
            if (estimate_) CustRamp[row(r)] = static_cast<float>(CustRamp[row(r)]);
        }
    // 4.-5. The bankroll in money, at least 100, times the Kelly factor.
    const double typed = bankrollNumber();
    if (!inLongRange(typed)) {
        a_.shell_.showMessage(kBankrollNotNumeric);
        return false;
    }
    std::int64_t dollars = std::max<std::int64_t>(fmt::roundHalfEven(typed), 100);
    const double scaled = c_.kellyFactor * static_cast<double>(dollars);
    if (!inLongRange(scaled)) {
        a_.shell_.showMessage(kBankrollNotNumeric);
        return false;
    }
    dollars = fmt::roundHalfEven(scaled);
    v_.BankrollDollars = static_cast<std::int32_t>(dollars);
    // 6. The bankroll in units (formed again at the restart point).
    if (MinBetInt != 0) {
        const double units = static_cast<double>(dollars) / static_cast<double>(MinBetInt);
        if (inLongRange(units)) v_.BankrollUnits = static_cast<std::int32_t>(fmt::roundHalfEven(units));
    }
    // 7. The risk and Kelly controls belong to the automatic minimum bet.
    const bool automatic = !c_.OptAuto0.checked;
    c_.txtRiskVisible = automatic;
    c_.txtKellyVisible = automatic;
    c_.GRiskVisible = automatic;
    c_.XP[kRiskSpinner].visible = automatic;
    c_.XP[kKellySpinner].visible = automatic;
    // 8. The grids frozen while they are refilled.
    SecondPass = false;
    c_.GADisplay.redraw = false;
    c_.GADisplay.collapsed = true;
    c_.GBDisplay.redraw = false;
    return true;
}

bool Calculation::restartPoint() {
    // 9. The Custom ramp and the bankroll in units of the minimum bet as it
    //    stands now; a minimum bet that gives no bankroll in units ends the
    //    calculation.
    const std::int64_t minBetLong = wholeWithin(minimumBet(), INT32_MIN, INT32_MAX);
    if (minBetLong != 0)
        for (int r = 2; r <= t_.LastRow; ++r) {
            CustRamp[row(r)] = static_cast<double>(v_.CustBets[row(r)]) / static_cast<double>(minBetLong);
            if (estimate_) CustRamp[row(r)] = static_cast<float>(CustRamp[row(r)]);
        }
    const double units = minBetLong != 0 ? v_.BankrollDollars / static_cast<double>(minBetLong) : NAN;
    if (!inLongRange(units)) {
        a_.shell_.showMessage(kBankrollNotNumeric);
        return false;
    }
    v_.BankrollUnits = static_cast<std::int32_t>(fmt::roundHalfEven(units));
    // 10. The factor of the DI formulas: 10 over the root of the rounds per hour.
    DiScale = (std::sqrt(static_cast<double>(RoundsPerHour)) / 10) * (100.0 / RoundsPerHour);
    // 11. Nothing more before the window is laid out.
    if (!flags_.FormReady) return false;
    // 12.-14. The betting controls, two hands, the simplification options.
    c_.XP[kMinimumBet].enabled = true;
    c_.XP[kChipSize].enabled = true;
    if (estimate_) TwoHands = c_.Opt2.checked;
    UseSimplifyTable = c_.OptSimp[kUseSimplifyTable];
    MinBetMultiples = c_.OptSimp[kMinBetMultiples];
    c_.Opt2.enabled = true;
    // 15. No rule set chosen: the first one, with its tables.
    if (c_.Combo1.index == -1) {
        c_.Combo1.index = 0;
        a_.readTables(c_, flags_, false);
    }
    // 16. Did the batch simulate the rule pair and deck count chosen?
    const int rulePair = std::clamp(c_.Combo1.index, 0, 15) / 2;
    const int decks = std::clamp(v_.NumDecks, 0, 8);
    const int notRun = t_.recordA.RuleExcluded[row(rulePair)];
    const int deckRun = t_.recordA.DeckIncluded[row(decks)];
    const bool included = ((~notRun) & deckRun) != 0 || v_.SimViewMode;
    if (included) {
        if (!c_.GBDisplay.visible) a_.shell_.doWidgetSetup();
        c_.GBDisplay.visible = true;
        c_.GADisplay.visible = true;
        c_.SSPanel3.visible = false;
        c_.SSPanel6.visible = false;
        c_.SSPanel2_1.visible = true;
        c_.SSPanel2_5.visible = true;
        c_.SSPanel2_2.visible = true;
        c_.GCBDisplay.visible = true;
    } else {
        c_.GBDisplay.visible = false;
        c_.GADisplay.visible = false;
        c_.SSPanel3.visible = true;
        c_.SSPanel6.visible = true;
        c_.SSPanel1.visible = true;
        c_.SSPanel2_1.visible = false;
        c_.SSPanel2_5.visible = false;
        c_.SSPanel2_2.visible = false;
        c_.SSPanel3.atFront = true;
        c_.GCBDisplay.visible = false;
        c_.Widget.fill(false);
        return false;
    }
    // 17. The count grid's figures cleared (kept in a quiet calculation).
    if (!v_.QuietCalc)
        for (int col = 1; col < c_.GA.cols(); ++col)
            for (int r = 2; r < c_.GA.rows(); ++r)
                c_.GA.setText(r, col, "");
    return true;
}

void Calculation::deckAndDepth() {
    // 1. The tables' deck count: an odd deck count uses the even one below.
    const std::string word = c_.optDecks.text();
    if (const int decks = tableDecksOfWord(word)) v_.ShoeCards = decks * 52;
    // 2.-3. The cut-off range of the shoe.
    SpinnerControl& cutOff = c_.XP[kCutOff];
    cutOff.setRange(0, 999);
    const CutOffRange range = cutOffRange(v_.ShoeCards, t_.TopCountIdx);
    cutOff.setRange(range.minimum, range.maximum);
    // 4. The penetration as a percentage and as decks dealt.
    a_.showPenetration(c_);
    // 6. The depth column of the cut-off, held within the range (an older
    //    cut-off can lie beyond a new deck count's).
    v_.CutCards = std::clamp(v_.CutCards, range.minimum, range.maximum);
    DepthCol = v_.SimViewMode ? 0 : range.maximum - v_.CutCards;
    a_.depthColumn_ = DepthCol;
}

void Calculation::columnTotals() {
    const std::size_t column = row(DepthCol + 1);
    const std::size_t depth = row(DepthCol);
    // The estimate forms its first slot played here, on every pass.
    if (estimate_) {
        const int lowIndex = t_.recordA.LowestCountPlus41;
        const int lowOffset = lowIndex == 0 ? -3 : lowIndex - 43;
        BcStart = 0;
        if (c_.optBC.checked)
            BcStart = std::max<int>(0, static_cast<int>(wholeWithin(c_.XP[kEntryCount].value + 1 - lowOffset -
                                                                        3 + (c_.optHalf.checked ? 1 : 0),
                                                                    -32768, 32767)));
    }
    // 1. Rounds at each slot in the depth column.
    for (int s = 0; s <= 36; ++s)
        v_.OccAt[row(s)] = t_.OccTab[row(s)][column];
    // 2.-4. All rounds, and the rounds played from the entry count on.
    v_.PlayedByCol.fill(0);
    v_.RoundsByCol.fill(0);
    double total = 0;
    for (int s = 0; s <= t_.MaxSlot; ++s)
        total += v_.OccAt[row(s)];
    v_.RoundsByCol[depth] = total;
    double played = 0;
    for (int s = BcStart; s <= t_.MaxSlot; ++s)
        played += v_.OccAt[row(s)];
    v_.PlayedByCol[depth] = played;
    // 5. The rounds at the lowest slot, for the departure adjustment.
    DeparturePct = 0;
    if (c_.optBC.checked && c_.OptDD.checked) DeparturePct = t_.OccTab[0][column];
    // 6. Played rounds are never 0.
    v_.PlayedRounds = v_.PlayedByCol[depth] == 0 ? 1 : v_.PlayedByCol[depth];
    TotalRounds = v_.RoundsByCol[depth];
    const bool anyRounds = TotalRounds > 0;
    // 7. The share a back-counting batch's player played.
    const std::string lead = estimate_ ? "Backcounting: " : "Backcounting:    ";
    const std::string tail = estimate_ ? "%" : "% played";
    if (WongSim) {
        c_.optBC.visible = false;
        c_.PNL21.visible = false;
        c_.XP[kEntryCount].visible = false;
        c_.XP[kDeparture].visible = false;
        c_.OptDD.visible = false;
        c_.Panel3D5_22.visible = true;
        WongShare = 1;
        if (!v_.SimViewMode) {
            double skipped = 0;
            for (int k = 0; k <= DepthCol; ++k) {
                skipped += t_.SkipTab[row(k)];
                if (estimate_) skipped = static_cast<float>(skipped);
            }
            if (anyRounds) WongShare = TotalRounds / (skipped + TotalRounds);
        } else {
            WongShare = estimate_ ? static_cast<float>(t_.SkipTab[0]) : t_.SkipTab[0];
        }
        const bool formed = v_.SimViewMode || anyRounds;
        c_.Panel3D5_22.caption = formed ? lead + fmt::formatNumber(WongShare * 100, "####.0") + tail : lead;
        WongShareRoot = std::pow(WongShare, 0.5);
    } else {
        WongShare = 1;
        WongShareRoot = 1;
        if (!estimate_) c_.Panel3D5_22.caption = "Backcounting:       100% played";
    }
    // 8. The share of the rounds the viewer's back-counting plays.
    if (c_.optBC.checked) {
        const double playedPct = anyRounds ? 100 * v_.PlayedRounds / TotalRounds : 0;
        c_.optBC.caption =
            (estimate_ ? "Backcount " : "Played: ") + fmt::formatPercentCell(playedPct, "####0.0");
        const auto entry =
            static_cast<int>(wholeWithin(c_.XP[kEntryCount].value - c_.XP[kEntryCount].minimum + 3, 0, 40));
        v_.EntryPlayedPct[row(entry)] = playedPct;
        DeparturePct = anyRounds ? 100 * DeparturePct / TotalRounds : 0;
        PlayedShare = anyRounds ? v_.PlayedRounds / TotalRounds : 1;
    } else {
        c_.optBC.caption = "Back-Counting";
        PlayedShare = 1;
    }
    if (estimate_) DeparturePct = static_cast<float>(DeparturePct);
}

void Calculation::perCountTable() {
    const std::size_t column = row(DepthCol + 1);
    const int last = t_.LastRow;
    for (int r = BcStart + 2; r <= last; ++r) {
        const std::size_t s = row(r - 2);
        double& rounds = v_.OccAt[s];
        // 1. The share of the played rounds at this count; a slot too rare
        //    to matter counts as never reached from here on.
        if (!v_.QuietCalc) {
            double share = rounds / v_.PlayedRounds / 10 * 1000;
            if (share < kDropShare) rounds = 0;
            share = rounds / v_.PlayedRounds / 10 * 1000;
            c_.GA.setText(r, 1, fmt::formatPercentCell(share, share > kSmallShare ? "##0.00" : "##0.000"));
        }
        // 2.-3. The win rate at this count.
        const double slotWin = rounds > 0 ? t_.WLTab[s][column] / rounds : 0;
        if (!v_.QuietCalc) {
            c_.GA.setText(r, 2, fmt::formatPercentCell(slotWin * 10, "###0.00"));
            // 4. The row coloured by the sign of its win rate.
            c_.GA.setBack({r, 1, r, 4}, slotWin < 0 ? kRed : kLightGrey);
        }
        // 5. The mean result per round as a fraction of the bet.
        RowAdvantage[row(r)] = slotWin / 10;
        // 6.-7. Its standard error, for a variance of 1.25 squared units a round.
        const double error = rounds > 0 ? std::pow(rounds * kVarianceOfRound, 0.5) * 100 / rounds : 0;
        if (!v_.QuietCalc) c_.GA.setText(r, 3, error == 0 ? "" : fmt::formatNumber(error, "0.00"));
    }
}

}  // namespace zb::quillam
