// The one entry of the viewer's calculation: the guards, the settings of the
// call, the passes (two with "Rational Bets"), the one re-run for kept
// Custom bets, the Custom bets kept in step with the Optimal ones, and the
// standard errors of both rows.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/analysis/calculation.h"
#include "common/format/number_format.h"

namespace zb::quillam {

namespace {

constexpr double kUnformed = std::numeric_limits<double>::quiet_NaN();
constexpr double kNoRationalUnit = 9999999999.0;

// A standard error as its column shows it, one form however large: three
// decimals, or dollars and cents after a currency sign; empty for 0 or a
// figure not formed.
std::string standardErrorCell(double e, const std::string& prefix) {
    if (!std::isfinite(e) || e == 0) return {};
    return fmt::formatMoney(e, prefix, prefix.empty() ? "#,##0.000" : "#,##0.00");
}

// The number a grid cell shows, NaN when it shows none.
double cellNumber(const std::string& text) {
    return numberOfText(text).value_or(kUnformed);
}

}  // namespace

BatchAnalysis::BatchAnalysis(ViewerShell& shell) : shell_(shell) {}

void BatchAnalysis::docalc(ViewerControls& controls, const ViewerFlags& flags) {
    // 1. "Estimation techniques" runs the estimate variant instead.
    calculate(controls, flags, controls.optEst.checked);
}

void BatchAnalysis::calculate(ViewerControls& controls, const ViewerFlags& flags, bool estimate) {
    Calculation(*this, controls, flags, estimate).run();
}

void BatchAnalysis::GCB_CellEdited(ViewerControls& controls, const ViewerFlags& flags) {
    for (int r = 2; r <= tables_.LastRow && r < controls.GCB.rows() && r <= 40; ++r) {
        std::string text = controls.GCB.text(r, 0);
        if (text.size() >= 2 && text[0] >= '1' && text[0] <= '7' && (text[1] == 'x' || text[1] == 'X'))
            text.erase(0, 2);
        const double bet = std::fabs(numberOfText(text).value_or(1));
        const std::int64_t money = wholeWithin(bet, 0, INT32_MAX);
        values_.DefBets[static_cast<std::size_t>(r)] = money;
        values_.CustBets[static_cast<std::size_t>(r)] = money;
    }
    ViewerFlags kept = flags;
    kept.KeepCustom = true;
    docalc(controls, kept);
}

Calculation::Calculation(BatchAnalysis& analysis, ViewerControls& controls, const ViewerFlags& flags,
                         bool estimate)
    : a_(analysis),
      c_(controls),
      flags_(flags),
      v_(analysis.values_),
      t_(analysis.tables_),
      estimate_(estimate) {}

double Calculation::departure(bool root) const {
    return departureFactor(c_.optBC.checked, c_.OptDD.checked, DeparturePct, c_.XP[kDeparture].value, root,
                           estimate_);
}

bool Calculation::handsWeighted() const {
    return v_.SimViewMode || (!estimate_ && t_.TwoHandsMode != 0);
}

double Calculation::bankrollNumber() const {
    return numberOfText(c_.txtBankroll).value_or(kUnformed);
}

std::string Calculation::unitsOrMoney(double units, const char* unitsPattern) const {
    if (v_.ValuesInUnits == -1) return fmt::formatNumber(units, unitsPattern);
    return fmt::formatNumber(units * minimumBet(), v_.MoneyFormat());
}

std::string Calculation::moneyCell(double value, const char* pattern) const {
    if (!std::isfinite(value)) return {};
    return fmt::formatMoney(value, v_.MoneyPrefix, pattern);
}

void Calculation::run() {
    if (!enter()) return;
    // B. The driver loop: one pass, or two with "Rational Bets"; kept Custom
    //    bets run the whole loop once more with the minimum bet as it was.
    for (;;) {
        // 1.-2. The minimum bet before the passes, and the "Rational Bets" choice.
        LoopMinBet = wholeWithin(minimumBet(), INT32_MIN, INT32_MAX);
        v_.RationalBets = c_.OptSimp[kRationalBets];
        if (v_.RationalBets) {
            // 3. A first pass, the money value of a unit, then the second pass.
            v_.CalcPass = 1;
            if (!runPass()) return;
            if (!rationalPrelude()) return;
            v_.CalcPass = 2;
            if (!runPass()) return;
        } else {
            // 4. One pass.
            v_.CalcPass = 0;
            if (!runPass()) return;
        }
        // 5. Kept Custom bets: once more from the minimum bet the passes began with.
        if (!RerunUsed && flags_.KeepCustom) {
            RerunUsed = true;
            c_.XP[kMinimumBet].setValue(static_cast<double>(LoopMinBet));
            continue;
        }
        break;
    }
    // 6.-7. The Custom bets follow the Optimal ones, or frozen ones are
    //       recalculated once.
    syncCustomBets();
    // 8. The standard errors of both rows.
    fillStandardErrors();
    // 9. The calculator widgets.
    a_.shell_.doWidgets();
}

bool Calculation::enter() {
    const int lowIndex = t_.recordA.LowestCountPlus41;
    if (!estimate_) {
        // A2. The exact calculation offers neither estimate.
        c_.optEst.visible = !v_.SimViewMode;
        c_.PNL21.visible = false;
        c_.Panel3D5_22.visible = true;
        c_.Opt2.visible = false;
        c_.optBC.visible = false;
        c_.XP[kEntryCount].visible = false;
        // A3. Nothing is calculated while the window is busy or not ready.
        if (flags_.NoRecalc || flags_.Restoring || flags_.PanelOpen || !flags_.CalcEnabled ||
            flags_.DeckChanging)
            return false;
        // A4.-6. The first slot played: the back-counting entry count's.
        BcStart = 0;
        const int lowOffset = lowIndex == 0 ? -3 : lowIndex - 43;
        if (c_.optBC.checked)
            BcStart = static_cast<int>(wholeWithin(
                c_.XP[kEntryCount].value + 1 - lowOffset - 3 + (c_.optHalf.checked ? 1 : 0), -32768, 32767));
    } else {
        // C1.-2. The estimate's guards (a restore does not stop it).
        if (flags_.NoRecalc || flags_.PanelOpen || flags_.DeckChanging || !flags_.CalcEnabled) return false;
        c_.Panel3D5_22.visible = true;
        // C3. Two hands need a spread to halve.
        if (c_.Opt2.checked && c_.XP[kTwoHandsEntry].value != 0 && c_.XP[kSpread].value == 1) {
            a_.shell_.showMessage("Play two hands <> 0 and spread=1 is not supported");
            return false;
        }
    }
    BcStart = std::max(BcStart, 0);
    // A7. Rounds per hour.
    RoundsPerHour = static_cast<int>(wholeWithin(c_.XP[kRoundsPerHour].value, -32768, 32767));
    // C5. The most hands a round plays, for the estimate's minimum bet.
    MaxHandsPerRound = 1;
    if (estimate_ && v_.SimViewMode)
        for (int i = 2; i <= t_.LastRow; ++i)
            MaxHandsPerRound = std::max(MaxHandsPerRound, t_.HandsAt[static_cast<std::size_t>(i - 2)]);
    // A8. Tables of a batch whose player back-counted.
    WongSim = t_.SkipTab[0] != 0;
    if (estimate_ && !WongSim && !v_.SimViewMode) {
        // C6. The estimate offers back-counting.
        c_.optBC.visible = true;
        c_.PNL21.visible = true;
        c_.XP[kEntryCount].visible = true;
        c_.Panel3D5_22.visible = false;
    }
    // A9. The cut-off, unless a quiet caller set its own.
    if (!v_.QuietCalc) v_.CutCards = static_cast<int>(wholeWithin(c_.XP[kCutOff].value, -32768, 32767));
    // A10.-11. The entry count's label; no two hands at a single deck.
    a_.DoHalves(c_);
    if (c_.optDecks.text() == "Single") {
        c_.XP[kTwoHandsEntry].visible = false;
        c_.XP[kTwoHandsEntry].setValue(0);
    }
    // C8., A12. Two hands neither by rounds nor for a simulation in memory.
    if (estimate_) c_.Opt2.visible = !(c_.OptRounds.checked || v_.SimViewMode);
    if (c_.OptRounds.checked || v_.SimViewMode) c_.Opt2.checked = false;
    // A13. The default bets are the Custom bets.
    for (int r = 2; r <= t_.LastRow && r <= 40; ++r)
        v_.DefBets[static_cast<std::size_t>(r)] = v_.CustBets[static_cast<std::size_t>(r)];
    RerunUsed = false;
    // A14., C10. Two hands from the entry count on, and the spread.
    int row = 0;
    if (estimate_) {
        row = static_cast<int>(wholeWithin(c_.XP[kTwoHandsEntry].value, -32768, 32767));
        if (c_.optBC.checked && c_.Opt2.checked && row < c_.XP[kEntryCount].value)
            row = static_cast<int>(wholeWithin(c_.XP[kEntryCount].value, -32768, 32767));
        TwoHands = c_.Opt2.checked;
    } else {
        TwoHands = false;
    }
    v_.MaxBet = static_cast<int>(wholeWithin(c_.XP[kSpread].value, -32768, 32767));
    if (row != 0) {
        row = row + 41 - lowIndex + 1;
        if (c_.optHalf.checked) row = 2 * row - 1;
        v_.MaxBet = static_cast<int>(wholeWithin(c_.XP[kSpread].value / 2, -32768, 32767));
    } else {
        row = -999;
    }
    if (!TwoHands) {
        row = 999;
        v_.MaxBet = static_cast<int>(wholeWithin(c_.XP[kSpread].value, -32768, 32767));
    }
    if (t_.recordA.HalfCounts != "Y") row = -999;
    TwoHandsRow = row;
    return true;
}

bool Calculation::rationalPrelude() {
    // The money value of one unit for which the first pass's ramp is the
    // Kelly ramp of the bankroll, rounded to a common amount.
    const double bankroll = bankrollNumber();
    if (std::isnan(bankroll)) {
        a_.shell_.showMessage("Bankroll not numeric");
        return false;
    }
    const std::optional<std::int64_t> k = wholeOf(bankroll / v_.KellyUnits);
    const std::int64_t unit = k ? rationalUnit(*k) : 0;
    // The estimate's second pass measures its ramp with the bankroll in
    // units of that amount; the exact calculation rounds its bets itself.
    if (estimate_) v_.StageUnits = unit >= 0.001 ? bankroll / static_cast<double>(unit) : kNoRationalUnit;
    return true;
}

bool Calculation::runPass() {
    if (!startPass()) return false;
    for (;;) {
        if (!restartPoint()) return false;
        deckAndDepth();
        columnTotals();
        perCountTable();
        kellyBets();
        customDeviation();
        optimalIteration();
        shownBets();
        rampSums();
        twoHandFigures();
        winColumns();
        customRisk();
        customIndices();
        roundedRampVariance();
        optimalIndices();
        optimalKellyAndRisk();
        optimalAverageBet();
        if (!automaticMinimumBet()) break;
    }
    closingSteps();
    return true;
}

void Calculation::syncCustomBets() {
    // 6. Custom bets not kept and not frozen become the shown Optimal bets,
    //    and the Custom row repeats the Optimal row.
    if (!flags_.KeepCustom && !c_.optFreeze.checked) {
        for (int r = 2; r <= t_.LastRow && r < c_.GCB.rows(); ++r)
            c_.GCB.setText(r, 0, c_.GA.text(r, 6));
        for (int col = 1; col < c_.GB.cols(); ++col)
            c_.GB.setText(kGbCustomRow, col, c_.GB.text(kGbOptimalRow, col));
        a_.customHourSD_ = a_.optimalHourSD_;
    }
    // 7. Frozen Custom bets: read again and calculated once more (the nested
    //    calculation does not come back here).
    if (c_.optFreeze.checked && !a_.GcbSyncBusy) {
        a_.GcbSyncBusy = true;
        a_.GCB_CellEdited(c_, flags_);
        a_.GcbSyncBusy = false;
    }
}

void Calculation::fillStandardErrors() {
    // One figure in three units: the simulation's standard error of the
    // row's win. An hour's result deviates by the hour's deviation (column 6,
    // which carries the pace, the share of rounds played, a back-counting
    // batch's share and the departure adjustment); the rounds watched hold
    // rounds / (rounds per hour x those shares) such hours, so the error of
    // the win per hour is the hour's deviation times the root of (rounds per
    // hour x shares / rounds watched).
    //   13: per round (the win per hour over the rounds per hour), in
    //       percent of the minimum bet;
    //   14: per hour, in the window's units or money;
    //   15: of the SCORE, which goes with the square of the win: twice its
    //       relative error.
    const double watched = v_.RoundsByCol[static_cast<std::size_t>(std::clamp(a_.depthColumn_, 0, 105))];
    const double shares = WongShare / departure(false);
    const bool money = v_.ValuesInUnits != -1;
    for (int row : {kGbOptimalRow, kGbCustomRow}) {
        const double hourSD = row == kGbOptimalRow ? a_.optimalHourSD_ : a_.customHourSD_;
        const double hourError = watched > 0 && RoundsPerHour > 0
                                     ? hourSD * std::sqrt(RoundsPerHour * shares / watched)
                                     : kUnformed;
        setGB(row, 13, standardErrorCell(100 * hourError / RoundsPerHour, ""));
        setGB(row, 14, standardErrorCell(money ? hourError * minimumBet() : hourError, money ? "$" : ""));
        const double hourWin =
            money ? cellNumber(c_.GB.text(row, 4)) / minimumBet() : cellNumber(c_.GB.text(row, 4));
        const double score =
            hourWin != 0 ? 2 * cellNumber(c_.GB.text(row, 9)) * hourError / hourWin : kUnformed;
        setGB(row, 15, standardErrorCell(std::fabs(score), ""));
    }
}

}  // namespace zb::quillam
