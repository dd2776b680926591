// One calculation of the batch viewer (inside the analysis library): the
// entry's settings, the passes and their stages, and the values the stages
// hand each other. A Calculation lives for one call of `docalc`; what the
// viewer keeps between calls stays in BatchAnalysis.
//
// The estimate variant is the same code path with `estimate_` set: it may
// offer back-counting and two hands estimated from a batch simulated without
// them, holds a few values in single precision and differs in the texts
// and conditions each stage names where it takes them.
//
// Each stage returns false when it ends the whole calculation (a bankroll
// that is not a number, a window not ready, a table set the batch did not
// simulate); the grids then stay as the pass left them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/quillam/analysis/batch_analysis.h"

namespace zb::quillam {

// The per-unit variance weight of a bet doubled over two hands played side
// by side, as the two-hands estimate takes it.
inline constexpr float kTwoHandCorrelation = 0.68635f;
// The Kelly bankroll of a losing ramp, in units.
inline constexpr double kLosingRampUnits = 10000000;

class Calculation {
public:
    Calculation(BatchAnalysis& analysis, ViewerControls& controls, const ViewerFlags& flags, bool estimate);

    // The entry (guards, settings of the call), the driver's passes, the
    // Custom bets kept in step with the Optimal ones and the standard errors.
    void run();

private:
    static constexpr int kRows = 41;
    using RowArray = std::array<double, kRows>;

    // --- the entry and driver
    bool enter();
    bool runPass();
    bool rationalPrelude();
    void syncCustomBets();
    void fillStandardErrors();

    // --- stages of a pass
    bool startPass();         // up to the restart point
    bool restartPoint();      // bankroll in units, window state, tables simulated, count grid cleared
    void deckAndDepth();      // deck count, cut-off range, penetration, depth column
    void columnTotals();      // rounds, back-counting shares and captions
    void perCountTable();     // frequency, win rate, standard error, row colours
    void kellyBets();         // Kelly bet and deviation by count, the Custom variance sum
    void customDeviation();   // the Custom row's deviations
    void optimalIteration();  // the Optimal ramp by 18 alternations
    void shownBets();         // simplified, common amounts, chips
    void rampSums();          // average bets, EVs, wins per hour
    void twoHandFigures();    // two-hand wins and variances (estimate)
    void winColumns();        // win per round and per hour
    void customRisk();        // the Custom risk of ruin
    void customIndices();     // Custom DI and SCORE (and the two-hand Optimal ones)
    void roundedRampVariance();
    void optimalIndices();  // Optimal DI and SCORE
    void optimalKellyAndRisk();
    void optimalAverageBet();
    bool automaticMinimumBet();  // true when the pass runs again from the restart point
    void closingSteps();

    // --- helpers
    double minimumBet() const { return c_.XP[kMinimumBet].value; }
    double departure(bool root) const;
    bool handsWeighted() const;     // the hands-weighted figures replace the plain ones
    double bankrollNumber() const;  // the typed bankroll, NaN when it is not a number
    void setGB(int row, int col, std::string text) { c_.GB.setText(row, col, std::move(text)); }
    std::string unitsOrMoney(double units, const char* unitsPattern) const;
    std::string moneyCell(double value, const char* pattern) const;  // the money prefix, or empty
    // A DI or SCORE cell: "0" for a ramp without deviation (or a losing
    // ramp's SCORE, `deviation` 0), empty without rounds per hour.
    std::string indexCell(double deviation, double index) const;

    BatchAnalysis& a_;
    ViewerControls& c_;
    const ViewerFlags& flags_;
    AnalysisValues& v_;
    CountTables& t_;
    const bool estimate_;

    // --- the entry's settings
    int BcStart = 0;
    int RoundsPerHour = 0;
    int MaxHandsPerRound = 1;
    bool WongSim = false;
    bool TwoHands = false;
    int TwoHandsRow = 999;
    std::int64_t LoopMinBet = 0;
    bool RerunUsed = false;

    // --- the pass's start
    std::int64_t MinBetInt = 0;
    RowArray CustRamp{};
    bool SecondPass = false;
    double DiScale = 0;
    bool UseSimplifyTable = false;
    bool MinBetMultiples = false;
    int DepthCol = 0;

    // --- totals and shares
    double TotalRounds = 0;
    double PlayedShare = 1;
    double WongShare = 1;
    double WongShareRoot = 1;
    double DeparturePct = 0;

    // --- by grid row
    RowArray RowAdvantage{};
    RowArray RowVar{};
    RowArray OptBets{};
    RowArray OptBetShown{};
    std::array<std::int64_t, kRows> RoundedBets{};
    std::array<std::int64_t, kRows + 1> PrevChipBet{};  // by slot -1..40

    // --- ramp figures
    double CustVarianceSum = 0;
    double OptTwoHandVar = 0;
    double CustSD = 0;
    double OptSD = 0;
    double CustWinHour = 0;
    double OptWinHour = 0;
    double SavedCustWin = 0;
    double SavedOptWin = 0;
    double CustWinSum = 0, CustWinSumHands = 0, OptWinSum = 0, OptWinSumHands = 0;
    double CustBetSum = 0, CustBetSumHands = 0, OptBetSum = 0, OptBetSumHands = 0;
    double RoundedRampVar = 0;
    double CustRoundSD = 0;  // the Custom deviation per observed round, units
    double OptRoundSD = 0;   // the Optimal deviation per observed round, units
};

}  // namespace zb::quillam
