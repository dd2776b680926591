// The summary's cell calculation on hand-made count windows: the first count
// slot, the window's sums, the chip ladders, the closed forms of one cell,
// the fixed point of the ramp iteration, the automatic minimum bet and the
// value of each table kind.
#include "app/quillam/analysis/summary_cell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/quillam/analysis/tests/analysis_fixture.h"

namespace zb::quillam::summary {
namespace {

using testing::TableSet;

TEST(SummaryFirstSlot, EntryCountAgainstTheBatchsLowestCount) {
    struct Case {
        int param, entry;
        bool backCounting;
        int first;
    };
    const Case cases[] = {
        {0, 2, true, 3},    // lowest count -1 in slot 0: +2 is slot 3
        {39, 2, true, 4},   // lowest count -2 (count base -4)
        {39, -7, true, 0},  // below the lowest count
        {0, 2, false, 0},   // without back-counting every count plays
        {0, -20, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstSlotOf(c.param, c.entry, c.backCounting), c.first) << c.param << " " << c.entry;
}

TEST(SummaryCountWindow, SumsUpToTheCellsDepthSlot) {
    TableSet set;
    set.add(0, 0, 100, 50, 200);   // slot 0: counted at depth 0
    set.add(0, 5, 300, -30, 500);  // counted from depth 5
    set.add(0, 6, 999, 999, 999);  // beyond the cell's depth slot
    set.add(2, 1, 40, 20, 4000);
    const CountWindow w = buildCountWindow(set.a, set.b, 0, 36, 5, false);
    EXPECT_DOUBLE_EQ(w.rounds[0], 400);
    EXPECT_DOUBLE_EQ(w.results[0], 20);
    EXPECT_DOUBLE_EQ(w.secondMoment[0], 7);  // (200 + 500) hundredths
    EXPECT_DOUBLE_EQ(w.secondMoment[2], 40);
    EXPECT_DOUBLE_EQ(w.roundsSeen, 440);
    EXPECT_DOUBLE_EQ(w.slotRounds, 440);  // back-counting off: played = all
    EXPECT_DOUBLE_EQ(w.playedShare, 1);
    EXPECT_FALSE(w.empty);

    // Back-counting from slot 2: a tenth of the rounds is played.
    const CountWindow back = buildCountWindow(set.a, set.b, 2, 36, 5, true);
    EXPECT_DOUBLE_EQ(back.slotRounds, 40);
    EXPECT_DOUBLE_EQ(back.roundsSeen, 440);
    EXPECT_DOUBLE_EQ(back.playedShare, 40.0 / 440);
    EXPECT_DOUBLE_EQ(back.rounds[0], 0);

    // An entry above the top count: no played rounds at all.
    const CountWindow none = buildCountWindow(set.a, set.b, 37, 36, 5, true);
    EXPECT_TRUE(none.empty);
    EXPECT_DOUBLE_EQ(none.slotRounds, 1);
}

TEST(SummaryChipLadders, UnitAndSecondPassAmounts) {
    struct Case {
        double money;
        std::int64_t chip;
    };
    for (const Case& c : {Case{12, 10}, Case{13, 15}, Case{130, 125}, Case{150, 150}, Case{200, 200},
                          Case{1250, 1000}, Case{0, 0}, Case{3, 3}, Case{-40, 0}})
        EXPECT_EQ(rationalUnitChip(c.money), c.chip) << c.money;
    struct BetCase {
        std::int64_t bet, previous, chip;
    };
    for (const BetCase& c :
         {BetCase{3, 0, 3}, BetCase{4, 0, 5}, BetCase{26, 0, 25}, BetCase{27, 0, 25}, BetCase{135, 0, 125},
          BetCase{136, 0, 150}, BetCase{160, 0, 200}, BetCase{250, 0, 200}, BetCase{350, 0, 400},
          BetCase{380, 0, 500}, BetCase{750, 0, 1000}, BetCase{40, 10, 25}, BetCase{40, 0, 50},
          BetCase{40, 20, 50}})
        EXPECT_EQ(rationalChipBet(c.bet, c.previous), c.chip) << c.bet << " after " << c.previous;
}

TEST(SummaryPlainBet, CappedAndRoundedToChipOrMinimumBet) {
    struct Case {
        double exact;
        int top;
        double minimumBet, chip;
        std::int64_t money;
    };
    const Case cases[] = {
        {1.27, 8, 10, 5, 15},  // 12.7: the chip multiple 15 lies nearer than 20
        {0.2, 8, 10, 5, 10},   // below one minimum bet
        {20, 8, 10, 5, 80},    // above the top
        {3.0, 8, 10, 25, 25},  // 30: chip 25 (5 away) beats the minimum-bet multiple 20
    };
    for (const Case& c : cases)
        EXPECT_EQ(plainOptimalBet(c.exact, c.top, c.minimumBet, c.chip), c.money) << c.exact;
}

// Three counts of 10,000 rounds each: a losing one, a break-even one with a
// squared-result sum of 0, and a winning one.
CountWindow threeCounts() {
    CountWindow w;
    w.firstSlot = 0;
    w.lastSlot = 2;
    const double n = 10000;
    const double advantage[3] = {-0.02, 0, 0.03};
    const double meanSquare[3] = {1.2, 0, 1.44};
    for (int s = 0; s < 3; ++s) {
        w.rounds[s] = n;
        w.results[s] = 10 * advantage[s] * n;
        w.secondMoment[s] = meanSquare[s] * n;
    }
    w.slotRounds = 3 * n;
    w.roundsSeen = 3 * n;
    w.playedShare = 1;
    w.empty = false;
    return w;
}

TEST(SummaryCellCalculation, ClosedFormsOnThreeCounts) {
    const CountWindow w = threeCounts();
    std::array<int, kCountRows> ramp{};
    ramp[2] = 1;
    ramp[3] = 2;
    ramp[4] = 4;
    CellSettings s;
    s.minimumBet = 10;
    s.chip = 5;
    s.roundsPerHour = 100;
    s.bankroll = 10000;
    s.bankrollAmount = 10000;
    s.plainBetsSetting = -1;  // plain optimal bets, no ramp iteration
    const CellFigures f = calculateCell(w, ramp, 4, s);

    // Kelly bets: bankroll units x advantage / mean square.
    EXPECT_DOUBLE_EQ(f.optimalUnits[2], 0);                     // a losing count bets nothing...
    EXPECT_TRUE(f.hasBet[2]);                                   // ...and still counts
    EXPECT_DOUBLE_EQ(f.optimalUnits[3], 1);                     // variance 0: one unit
    EXPECT_NEAR(f.optimalUnits[4], 1000 * 0.03 / 1.44, 1e-12);  // 20.83 units
    EXPECT_EQ(f.maxUnits, 4);

    // The Custom ramp by hand: win per round (1 x -0.02 + 2 x 0 + 4 x 0.03) / 3
    // units, deviation sqrt((1 x 1.2 + 4 x 0 + 16 x 1.44) / 3).
    const double mean = (-0.02 + 0.12) / 3;
    const double sd = std::sqrt((1.2 + 16 * 1.44) / 3);
    EXPECT_NEAR(f.customWinHour, 100 * mean, 1e-9);
    EXPECT_NEAR(f.customSDRound, sd, 1e-12);
    EXPECT_NEAR(f.customSDHour, 10 * sd, 1e-9);
    EXPECT_NEAR(f.customEVPercent, 100 * (-0.02 + 0.12) / (1 + 2 + 4), 1e-9);
    EXPECT_NEAR(f.customDI, 1000 * mean / sd, 1e-9);
    EXPECT_NEAR(f.customScore, std::pow(1000 * mean / sd, 2), 1e-6);
    // Risk of ruin for 1,000 units: the closed form, near exp(-2Bx/h^2).
    const double x = 100 * mean;
    const double h = 10 * sd;
    const double risk = std::pow((1 - x / h) / (1 + x / h), 1000 / h);
    EXPECT_NEAR(f.customRisk, risk, 1e-12);
    EXPECT_NEAR(f.customRisk / std::exp(-2 * 1000 * x / (h * h)), 1, 0.1);

    // The shown bets: 10 (the minimum for a bet of 0), 10, and the top 40.
    EXPECT_EQ(f.betMoney[2], 10);
    EXPECT_EQ(f.betMoney[3], 10);
    EXPECT_EQ(f.betMoney[4], 40);
    const double optimalMean = (-0.02 + 4 * 0.03) / 3;
    EXPECT_NEAR(f.optimalWinHour, 100 * optimalMean, 1e-9);
    EXPECT_NEAR(f.optimalSDRound, std::sqrt((1.2 + 16 * 1.44) / 3), 1e-12);

    EXPECT_NEAR(cellValue(SummaryKind::WinRate, w, f, s), 100 * mean, 1e-9);
    EXPECT_NEAR(cellValue(SummaryKind::Risk, w, f, s), 100 * risk, 1e-9);
    EXPECT_NEAR(cellValue(SummaryKind::WinLossEV, w, f, s), 100 * 0.1 / 7, 1e-9);
}

TEST(SummaryCellCalculation, NoWinAndEmptyCells) {
    CountWindow w = threeCounts();
    w.results = {};  // every count breaks even
    std::array<int, kCountRows> ramp{};
    ramp[2] = ramp[3] = ramp[4] = 1;
    CellSettings s;
    s.plainBetsSetting = -1;
    const CellFigures f = calculateCell(w, ramp, 4, s);
    EXPECT_DOUBLE_EQ(f.customScore, 0);
    EXPECT_DOUBLE_EQ(cellValue(SummaryKind::Risk, w, f, s), 100);
    EXPECT_DOUBLE_EQ(cellValue(SummaryKind::OptimalCScore, w, f, s), 0);

    const CountWindow empty;  // no rounds anywhere
    const CellFigures none = calculateCell(empty, ramp, 4, s);
    for (SummaryKind kind : {SummaryKind::WinRate, SummaryKind::DI, SummaryKind::OptimalDI,
                             SummaryKind::WinLossEV, SummaryKind::OptimalCScore})
        EXPECT_TRUE(std::isnan(cellValue(kind, empty, none, s))) << static_cast<int>(kind);
    EXPECT_DOUBLE_EQ(cellValue(SummaryKind::Risk, empty, none, s), 100);
    EXPECT_DOUBLE_EQ(cellValue(SummaryKind::OptimalRisk, empty, none, s), 100);
}

TEST(SummaryRampIteration, EndsOnTheKellyRatios) {
    // Every count favourable, a wide spread.
    CountWindow w;
    w.firstSlot = 0;
    w.lastSlot = 3;
    const double rounds[4] = {40000, 30000, 20000, 10000};
    const double advantage[4] = {0.004, 0.01, 0.02, 0.035};
    const double variance[4] = {1.3, 1.32, 1.35, 1.4};
    double total = 0;
    for (int s = 0; s < 4; ++s) {
        w.rounds[s] = rounds[s];
        w.results[s] = 10 * advantage[s] * rounds[s];
        w.secondMoment[s] = variance[s] * rounds[s];
        total += rounds[s];
    }
    w.slotRounds = w.roundsSeen = total;
    w.empty = false;
    CellFigures f;
    f.maxUnits = 1000;
    for (int s = 0; s < 4; ++s) {
        f.advantage[s + 2] = advantage[s];
        f.countVariance[s + 2] = variance[s];
    }
    CellSettings settings;
    iterateRamp(w, settings, f);

    // A second computation on the ramp it ends on: the bankroll in units that
    // ramp needs (variance per round over win per round), and each count's
    // Kelly ratio for it, held to the spread, give the same ramp back.
    double varianceSum = 0;
    double winSum = 0;
    for (int s = 0; s < 4; ++s) {
        const double bet = f.iterRamp[s + 2];
        varianceSum += bet * bet * variance[s] * rounds[s] / total;
        winSum += bet * advantage[s] * rounds[s] / total;
    }
    const double bankroll = varianceSum / winSum;
    EXPECT_NEAR(f.bankrollPerUnit, bankroll, 1e-3 * bankroll);
    for (int s = 0; s < 4; ++s) {
        const double kelly = std::clamp(advantage[s] / variance[s] * bankroll, 1.0, 1000.0);
        EXPECT_NEAR(f.iterRamp[s + 2], kelly, 1e-3 * kelly) << s;
    }
    // The top count is held at the spread; the others stand in the ratios of
    // their advantages over their variances.
    EXPECT_DOUBLE_EQ(f.iterRamp[5], 1000);
    EXPECT_NEAR(f.iterRamp[3] / f.iterRamp[2], (0.01 / 1.32) / (0.004 / 1.3), 1e-9);
    EXPECT_NEAR(f.iterRamp[4] / f.iterRamp[2], (0.02 / 1.35) / (0.004 / 1.3), 1e-9);
}

TEST(SummaryRampIteration, LosingCountsStayAtOneUnitAndTheTopHolds) {
    CountWindow w = threeCounts();
    CellFigures f;
    f.maxUnits = 4;
    f.advantage[2] = -0.02;
    f.advantage[4] = 0.03;
    f.countVariance[2] = 1.2;
    f.countVariance[4] = 1.44;
    CellSettings s;
    iterateRamp(w, s, f);
    EXPECT_DOUBLE_EQ(f.iterRamp[2], 1);
    EXPECT_DOUBLE_EQ(f.iterRamp[3], 1);
    EXPECT_DOUBLE_EQ(f.iterRamp[4], 4);
}

TEST(SummaryAutomaticMinimumBet, BankrollOverBankrollPerUnit) {
    struct Case {
        double bankroll, perUnit, chip, bet;
    };
    const Case cases[] = {
        {10000, 400, 5, 25},
        {10000, 400, 10, 20},        // 2.5 chips round to 2
        {5000, 10'000'000, 5, 5},    // nothing: one chip
        {3'000'000, 100, 5, 25000},  // 30,000 is held at 25,000
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(automaticMinimumBet(c.bankroll, c.perUnit, c.chip), c.bet)
            << c.bankroll << " " << c.chip;
}

}  // namespace
}  // namespace zb::quillam::summary

namespace zb::quillam::summary {
namespace {

// A losing count and a strong one, 10,000 rounds each, under the ramp 1, 3:
// the iteration ends at 1 and 3 units (the strong count held at the top).
TEST(SummaryShownBets, SimplifiedChippedAndRounded) {
    CountWindow w;
    w.firstSlot = 0;
    w.lastSlot = 1;
    const double n = 10000;
    w.rounds[0] = w.rounds[1] = n;
    w.results[0] = 10 * -0.01 * n;
    w.results[1] = 10 * 0.05 * n;
    w.secondMoment[0] = w.secondMoment[1] = 1.3 * n;
    w.slotRounds = w.roundsSeen = 2 * n;
    w.empty = false;
    std::array<int, kCountRows> ramp{};
    ramp[2] = 1;
    ramp[3] = 3;
    struct Case {
        const char* what;
        bool listed, whole, twoHands;
        int pass;
        std::int64_t low, high;  // money bets of the two counts
    };
    const Case cases[] = {
        {"plain", false, false, false, 0, 10, 30},
        {"listed levels: 3 units snap to 2", true, false, false, 0, 10, 20},
        {"whole units", false, true, false, 0, 10, 30},
        // Chip 5 (bankroll 10,000 over 2,000 in chips): 5, then 15 cut to
        // 2.5 x 5 = 12 (half to even), on the ladder 10: 2 units.
        {"second rational pass", false, false, false, 2, 10, 20},
        {"two hands", false, false, true, 0, 10, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellSettings s;
        s.minimumBet = 10;
        s.chip = 5;
        s.bankroll = 10000;
        s.bankrollAmount = 10000;
        s.listedLevels = c.listed;
        s.wholeUnits = c.whole;
        s.twoHands = c.twoHands;
        s.rationalPass = c.pass;
        s.bankrollInChips = 2000;
        const CellFigures f = calculateCell(w, ramp, 3, s);
        EXPECT_DOUBLE_EQ(f.iterRamp[2], 1);
        EXPECT_DOUBLE_EQ(f.iterRamp[3], 3);
        EXPECT_EQ(f.betMoney[2], c.low);
        EXPECT_EQ(f.betMoney[3], c.high);
    }
}

}  // namespace
}  // namespace zb::quillam::summary
