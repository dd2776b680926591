// The count tables of a seat: results by the true count (81 count rows) and
// by the running count (141 rows) at the start of the hand.
//   12, 13  hands won, lost and tied, units, dollars per hour, advantages,
//           their standard error and (true count) the variance, with a
//           totals row;
//   18, 19  the same summed from the bottom count up, or from the top down;
//   14, 15  win, loss and tie percentages, splits, doubles, insurance and
//           blackjacks per hand, and the bets.
// Count row i holds the count 40 - i (70 - i by running count) in the seat's
// count unit, a whole or a half point; the first and last rows also hold
// every count beyond them. A seat that bets by half true counts but counts
// in whole points shows its running count in whole points, every second
// count row (the 74-row form).
#include <cmath>
#include <string>

#include "app/results/logic/count_labels.h"
#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

constexpr int kTrueCountRows = 81;
constexpr int kRunningCountRows = 141;
constexpr int kFirstCountRow = 3;  // grid row of count row 0
constexpr int kWholeRunningRows = 74;

bool countTableByTrueCount(int table) {
    return table == 12 || table == 18 || table == 14 || table == 27 || table == 28;
}

bool halfTrueCount(const TableJob& job) {
    return job.inputs.seats.SeatHalfTcChar[static_cast<std::size_t>(job.seat())] == 'Y';
}
bool halfRunningCount(const TableJob& job) {
    return job.inputs.seats.SeatHalfPointsChar[static_cast<std::size_t>(job.seat())] == 'Y';
}

// Grid rows of a count table: 84 by true count, 144 by running count, or 74
// when only the true count is kept in half points.
int countTableRows(const TableJob& job) {
    if (countTableByTrueCount(job.table)) return kFirstCountRow + kTrueCountRows;
    if (halfTrueCount(job) && !halfRunningCount(job)) return kWholeRunningRows;
    return kFirstCountRow + kRunningCountRows;
}

// The labels of column 0 from row 3 down, highest count first.
void writeCountLabels(TableJob& job) {
    const bool half = countTableByTrueCount(job.table) ? halfTrueCount(job) : halfRunningCount(job);
    int limit = countTableByTrueCount(job.table) ? (half ? 19 : 39) : (half ? 34 : 69);
    if (job.grid().rows() == kWholeRunningRows) limit = 34;
    zb::results::writeCountLabels(job.grid(), kFirstCountRow, half, limit);
}

// The figures of one count row of the seat.
struct CountRow {
    double hands = 0, won = 0, lost = 0, tied = 0, blackjacks = 0;
    double unitsBet = 0, unitsWon = 0, splits = 0, initialBets = 0;  // tenths, tenths, -, fifths
    double insurances = 0, doubles = 0;
    double squares = 0, varianceRounds = 0;  // true count only
    double played() const { return hands + splits; }
};

CountRow countRowOf(const TableJob& job, int i) {
    const ResultsFigures& f = job.figures;
    const int s = job.seat();
    CountRow r;
    if (countTableByTrueCount(job.table)) {
        r.hands = f.single(step::kTcHands, i, s);
        r.won = f.single(step::kTcHandsWon, i, s);
        r.lost = f.single(step::kTcHandsLost, i, s);
        r.tied = f.single(step::kTcHandsTied, i, s);
        r.blackjacks = f.single(step::kTcBlackjacks, i, s);
        r.unitsBet = f.single(step::kTcUnitsBet, i, s);
        r.unitsWon = f.single(step::kTcUnitsWonLost, i, s);
        r.splits = f.single(step::kTcSplits, i, s);
        r.initialBets = f.single(step::kTcInitialBets, i, s);
        r.insurances = f.single(step::kTcInsurances, i, s);
        r.doubles = f.single(step::kTcDoubles, i, s);
        r.squares = f.dbl(step::kTcVarianceSums, i, s);
        r.varianceRounds = f.single(step::kTcVarianceRounds, i, s);
    } else {
        r.hands = f.single(step::kRcHands, i, s);
        r.won = f.single(step::kRcHandsWon, i, s);
        r.lost = f.single(step::kRcHandsLost, i, s);
        r.tied = f.single(step::kRcHandsTied, i, s);
        r.blackjacks = f.single(step::kRcBlackjacks, i, s);
        r.unitsBet = f.single(step::kRcUnitsBet, i, s);
        r.unitsWon = f.single(step::kRcUnitsWonLost, i, s);
        r.splits = f.single(step::kRcSplits, i, s);
        r.initialBets = f.single(step::kRcInitialBets, i, s);
        r.insurances = f.single(step::kRcInsurances, i, s);
        r.doubles = f.single(step::kRcDoubles, i, s);
    }
    return r;
}

int lastCountRow(const TableJob& job) {
    return (countTableByTrueCount(job.table) ? kTrueCountRows : kRunningCountRows) - 1;
}
// Every count row is shown, or every second one in the 74-row form.
int countRowStep(const TableJob& job) {
    return job.grid().rows() == kWholeRunningRows ? 2 : 1;
}

// The standard error of an advantage over `hands` hands of variance v.
double standardError(double hands, double variance) {
    return hands > 0 ? std::sqrt(hands * variance) * 100 / hands : 0.0;
}

// The seat's variance per round over the whole run; 0 before it played.
double seatVariance(const TableJob& job) {
    const double rounds = job.figures.seatRoundsPlayed(job.seat());
    return rounds > 0 ? job.figures.seatSquaredResults(job.seat()) / 100 / rounds : 0.0;
}

// The variance of summed count rows: their own squares over their own
// rounds where the table keeps them (by true count), else the seat's over
// the whole run. A spread bettor's is many times a flat bettor's 1.25.
double sumsVariance(const TableJob& job, double squares, double varianceRounds) {
    return varianceRounds != 0 ? squares / 100 / varianceRounds : seatVariance(job);
}

// The totals row: yellow with blue text.
void paintTotalsRow(GridDescription& g) {
    g.paint({2, 1, 2, g.cols() - 1}, colours::kYellow, colours::kBlue);
}

// Dollars per hour of a row: the win rate in column 7 and the action in
// column 6, when there are hours.
void writeDollars(TableJob& job, int row, double unitsWon, double unitsBet, bool single) {
    const float hours = job.figures.hoursPlayed();
    if (!(hours > 0)) return;
    GridDescription& g = job.grid();
    const double perHour = job.unitSize() / hours;
    if (single) {
        g.setText(row, 7, job.singleText(static_cast<float>(unitsWon / 10 * perHour), "currency"));
        g.setText(row, 6, job.singleText(static_cast<float>(unitsBet / 10 * perHour), "currency"));
    } else {
        g.setText(row, 7, job.text(unitsWon / 10 * perHour, "currency"));
        g.setText(row, 6, job.text(unitsBet / 10 * perHour, "currency"));
    }
}

// The running sums of a count table's rows.
struct CountSums {
    double won = 0, lost = 0, tied = 0, played = 0, initialBets = 0, unitsBet = 0, unitsWon = 0;
    double varianceRounds = 0, squares = 0;
    void add(const CountRow& r) {
        won += r.won;
        lost += r.lost;
        tied += r.tied;
        played += r.played();
        initialBets += r.initialBets;
        unitsBet += r.unitsBet;
        unitsWon += r.unitsWon;
        varianceRounds += r.varianceRounds;
        squares += r.squares;
    }
};

// Advantages in percent: over all units bet, and over the initial bets
// (held five to a unit, so twice them are tenths).
double totalBetAdvantage(double unitsWon, double unitsBet) {
    return unitsBet != 0 ? 100 * unitsWon / unitsBet : 0.0;
}
double initialBetAdvantage(double unitsWon, double initialBets) {
    return initialBets != 0 ? 100 * unitsWon / (2 * initialBets) : 0.0;
}

// Table 12: one true-count row.
void writeTrueCountRow(TableJob& job, int r, const CountRow& c) {
    GridDescription& g = job.grid();
    g.setText(r, 1, job.count(c.won));
    g.setText(r, 2, job.count(c.lost));
    g.setText(r, 3, job.count(c.tied));
    g.setText(r, 4, job.count(c.played()));
    g.setText(r, 5, job.count(c.unitsWon / 10));
    if (c.unitsWon < 0) markRed(g, r, 5);
    const double tba = totalBetAdvantage(c.unitsWon, c.unitsBet);
    const double iba = initialBetAdvantage(c.unitsWon, c.initialBets);
    g.setText(r, 8, job.percent(tba, "###0.000"));
    g.setText(r, 9, job.percent(iba, "###0.000"));
    if (iba < 0) {
        markRed(g, r, 8);
        markRed(g, r, 9);
    }
    if (c.won != 0) writeDollars(job, r, c.unitsWon, c.unitsBet, true);
    if (c.unitsWon < 0) markRed(g, r, 7);
    const double variance = c.varianceRounds != 0 ? c.squares / 100 / c.varianceRounds : 0.0;
    if (c.varianceRounds != 0) g.setText(r, 11, job.text(variance, "###0.000"));
    g.setText(r, 10, standardErrorText(standardError(c.played(), variance)));
}

// Table 13: one running-count row.
void writeRunningCountRow(TableJob& job, int r, const CountRow& c) {
    GridDescription& g = job.grid();
    g.setText(r, 1, job.count(c.won));
    g.setText(r, 2, job.count(c.lost));
    g.setText(r, 3, job.count(c.tied));
    g.setText(r, 4, job.count(c.played()));
    g.setText(r, 5, job.count(c.unitsWon / 10));
    // Hands per blackjack, replaced by the action where there are dollars.
    if (c.blackjacks > 0 && c.played() > 0)
        g.setText(r, 6, job.singleText(static_cast<float>(c.played() / c.blackjacks), "####0.00"));
    const double iba = initialBetAdvantage(c.unitsWon, c.initialBets);
    g.setText(r, 9, job.percent(iba, "###0.000"));
    if (iba < 0) markRed(g, r, 9, true);
    const double tba = totalBetAdvantage(c.unitsWon, c.unitsBet);
    g.setText(r, 8, job.percent(tba, "###0.000"));
    if (tba < 0) markRed(g, r, 8, true);
    g.setText(r, 10, standardErrorText(standardError(c.played(), seatVariance(job))));
    if (c.won != 0) writeDollars(job, r, c.unitsWon, c.unitsBet, true);
    if (c.unitsWon < 0) {
        markRed(g, r, 7);
        markRed(g, r, 5);
    }
}

// The totals row of tables 12 and 13.
void writeCountTotals(TableJob& job, const CountSums& f) {
    GridDescription& g = job.grid();
    const bool trueCount = job.table == 12;
    g.setText(2, 1, job.count(f.won));
    g.setText(2, 2, job.count(f.lost));
    g.setText(2, 3, job.count(f.tied));
    g.setText(2, 4, job.count(f.played));
    g.setText(2, 5, job.count(f.unitsWon / 10));
    if (f.initialBets != 0 && (f.played != 0 || !trueCount))
        g.setText(2, 6, job.text(f.played / f.initialBets, "####0.00"));
    else if (!trueCount)
        g.setText(2, 6, "0.00");
    const double iba = initialBetAdvantage(f.unitsWon, f.initialBets);
    const double tba = totalBetAdvantage(f.unitsWon, f.unitsBet);
    g.setText(2, 9, job.percent(iba, "###0.000"));
    g.setText(2, 8, job.percent(tba, "###0.000"));
    if (trueCount) {
        if (tba < 0) markRed(g, 2, 9, true);
    } else {
        if (iba < 0) markRed(g, 2, 9, true);
        if (tba < 0) markRed(g, 2, 8, true);
    }
    // The error at the seat's own variance, as the seat summary's.
    g.setText(2, 10, standardErrorText(standardError(f.played, seatVariance(job))));
    // The dollars of the whole run, not of the rows shown.
    const int s = job.seat();
    writeDollars(job, 2, job.figures.seatUnitsWonLost(s), job.figures.seatUnitsBet(s), true);
    if (job.figures.seatUnitsWonLost(s) < 0) markRed(g, 2, 7, true);
    if (trueCount && job.figures.seatRoundsPlayed(s) > 0)
        g.setText(2, 11, job.text(seatVariance(job), "###0.000"));
}

}  // namespace

// --- Tables 12, 13, 18 and 19 -----------------------------------------------

void layoutCountWonLost(TableJob& job) {
    GridDescription& g = job.grid();
    const bool trueCount = countTableByTrueCount(job.table);
    g.setCols(trueCount ? 12 : 11);
    g.setRows(countTableRows(job));
    g.setFixedRows(3);
    g.paint({2, 1, g.rows() - 1, g.cols() - 1}, colours::kGreen, colours::kBlack);
    g.paint({0, 1, 1, g.cols() - 1}, colours::kLightGrey, colours::kBlack);
    const double W = job.W(), T = job.T();
    const double unit = W / (trueCount ? 23 : 21);
    const double widths[12] = {W / 23 * T + 9 * T,    2 * unit * T + 9 * T,  2 * unit * T + 9 * T,
                               2 * unit * T + 9 * T,  2 * unit * T + 9 * T,  2 * unit * T + 6 * T,
                               2 * unit * T - 7 * T,  2 * unit * T - 8 * T,  2 * unit * T - 11 * T,
                               2 * unit * T - 11 * T, 2 * unit * T - 16 * T, 2 * unit * T - 16 * T};
    for (int c = 0; c < g.cols(); ++c)
        g.setColWidth(c, twipsOf(widths[c]));
    for (int c = 7; c < g.cols(); ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    writeRow(g, 0, 0,
             {"", "Hands", "Hands", "Hands", "Hands", "", "Dollars/Hour", "Dollars/Hour", "Advantage",
              "Advantage", "Advantage"});
    writeRow(g, 1, 0,
             {"", "Win", "Lose", "Tie", "Total", "Win/Lose", "Action", "WinRate", "TBA", "IBA", "S. E."});
    if (trueCount) {
        g.setText(0, 11, "Advantage");
        g.setText(1, 11, "Var.");
    }
    g.setText(2, 0, "TOT");
    writeCountLabels(job);
    g.setMergeRow(0, true);
}

void fillCountWonLost(TableJob& job) {
    GridDescription& g = job.grid();
    paintTotalsRow(g);
    const int stepSize = countRowStep(job);
    CountSums sums;
    for (int i = 0; i <= lastCountRow(job); i += stepSize) {
        const CountRow c = countRowOf(job, i);
        const int r = kFirstCountRow + i / stepSize;
        sums.add(c);
        if (job.table == 12)
            writeTrueCountRow(job, r, c);
        else
            writeRunningCountRow(job, r, c);
    }
    writeCountTotals(job, sums);
}

void fillCountCumulative(TableJob& job) {
    GridDescription& g = job.grid();
    // 1. The arrow over column 0 shows the direction of the sums.
    job.view.arrow =
        job.window.reverseAccumulation ? AccumulationArrow::FromTheTop : AccumulationArrow::FromTheBottom;
    // 3. The totals row is not shown.
    paintTotalsRow(g);
    g.setRowHeight(2, 0);
    // 4-5. From the lowest count up, or from the highest down.
    const int stepSize = countRowStep(job);
    const int last = lastCountRow(job);
    const bool reverse = job.window.reverseAccumulation;
    CountSums f;
    for (int n = 0; n <= last; n += stepSize) {
        const int i = reverse ? n : last - n;
        const int r = kFirstCountRow + i / stepSize;
        f.add(countRowOf(job, i));
        if (!(f.played > 0)) continue;
        // 6. The row shows the sums of itself and every row before it.
        g.setText(r, 1, job.count(f.won));
        g.setText(r, 2, job.count(f.lost));
        g.setText(r, 3, job.count(f.tied));
        g.setText(r, 4, job.count(f.played));
        g.setText(r, 5, job.count(f.unitsWon / 10));
        if (f.unitsWon < 0) markRed(g, r, 5);
        const double iba = initialBetAdvantage(f.unitsWon, f.initialBets);
        g.setText(r, 8, job.percent(totalBetAdvantage(f.unitsWon, f.unitsBet), "###0.000"));
        g.setText(r, 9, job.percent(iba, "###0.000"));
        if (iba < 0) {
            markRed(g, r, 8);
            markRed(g, r, 9);
        }
        g.setText(r, 10,
                  standardErrorText(standardError(f.played, sumsVariance(job, f.squares, f.varianceRounds))));
        if (f.won != 0) writeDollars(job, r, f.unitsWon, f.unitsBet, false);
        if (f.unitsWon < 0) markRed(g, r, 7);
        if (f.varianceRounds != 0) g.setText(r, 11, job.text(f.squares / 100 / f.varianceRounds, "###0.000"));
    }
}

// --- Tables 14 and 15 -------------------------------------------------------

void layoutCountPercentages(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(13);
    g.setRows(countTableRows(job));
    g.setFixedRows(3);
    g.paint({2, 1, g.rows() - 1, 12}, colours::kGreen, colours::kBlack);
    g.paint({0, 1, 1, 12}, colours::kLightGrey, colours::kBlack);
    const double U = job.W() / 25, T = job.T();
    g.setColWidth(0, twipsOf(U * T + 3 * T));
    for (int c = 1; c <= 9; ++c)
        g.setColWidth(c, twipsOf(2 * U * T - 3 * T));
    g.setColWidth(10, twipsOf(2 * U * T + 15 * T));
    g.setColWidth(11, twipsOf(2 * U * T - 6 * T));
    g.setColWidth(12, twipsOf(2 * U * T - 8 * T));
    for (int c = 7; c <= 12; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    writeRow(g, 0, 0,
             {"", "Including Ties", "Including Ties", "Including Ties", "Excluding Ties", "Excluding Ties",
              "Percentages", "Percentages", "Percentages", "Percentages", "Bets", "Bets", "Bets"});
    writeRow(g, 1, 0,
             {"", "Win", "Lose", "Tie", "Win", "Lose", "Splits", "DD's", "Insur.", "BJ's", "Total Bet",
              "T Avg.", "I Avg."});
    g.setText(2, 0, "TOT");
    writeCountLabels(job);
    g.setMergeRow(0, true);
}

void fillCountPercentages(TableJob& job) {
    GridDescription& g = job.grid();
    paintTotalsRow(g);
    const int stepSize = countRowStep(job);
    // The sums over the rows shown.
    double unitsBet = 0, played = 0, won = 0, lost = 0, tied = 0, splits = 0, initialBets = 0, hands = 0;
    double doubles = 0, insurances = 0, blackjacks = 0;
    for (int i = 0; i <= lastCountRow(job); i += stepSize) {
        const CountRow c = countRowOf(job, i);
        const int r = kFirstCountRow + i / stepSize;
        unitsBet += c.unitsBet / 10;
        played += c.played();
        won += c.won;
        lost += c.lost;
        tied += c.tied;
        splits += c.splits;
        initialBets += c.initialBets;
        hands += c.hands;
        doubles += c.doubles;
        insurances += c.insurances;
        blackjacks += c.blackjacks;
        const double p = c.played(), n = c.hands, decided = c.played() - c.tied;
        g.setText(r, 10, job.count(c.unitsBet / 10));
        // The averages divide by the hands dealt: a row of splits without a
        // dealt hand has none.
        if (p > 0 && c.unitsBet > 0 && n != 0) g.setText(r, 11, job.text(c.unitsBet / 10 / n, "####0.00"));
        if (p > 0 && c.initialBets > 0 && n != 0)
            g.setText(r, 12, job.singleText(static_cast<float>(c.initialBets / (5 * n)), "####0.00"));
        // Splits and doubles are shares of the hands played (a split adds a
        // hand), in a count row as in the totals row; insurance and
        // blackjacks, which only a dealt hand can have, shares of the hands
        // dealt, in both too.
        if (p != 0) {
            g.setText(r, 1, job.percent(100 * c.won / p, "###.00"));
            g.setText(r, 2, job.percent(100 * c.lost / p, "###.00"));
            g.setText(r, 3, job.percent(100 * c.tied / p, "###.00"));
            g.setText(r, 6, job.percent(100 * c.splits / p, "###.00"));
            g.setText(r, 7, job.percent(100 * c.doubles / p, "###.00"));
        }
        if (decided != 0) {
            g.setText(r, 4, job.percent(100 * c.won / decided, "###.00"));
            g.setText(r, 5, job.percent(100 * c.lost / decided, "###.00"));
        }
        if (n != 0) {
            g.setText(r, 8, job.percent(100 * c.insurances / n, "###.00"));
            g.setText(r, 9, job.percent(100 * c.blackjacks / n, "###.00"));
        }
    }
    // The totals row; a share whose base is 0 is left empty.
    if (!(played > 0)) return;
    if (hands != 0) {
        g.setText(2, 11, job.text(unitsBet / hands, "####0.00"));
        g.setText(2, 12, job.text(initialBets / (5 * hands), "####0.00"));
    }
    g.setText(2, 1, job.percent(100 * won / played, "####0.00"));
    g.setText(2, 2, job.percent(100 * lost / played, "####0.00"));
    g.setText(2, 3, job.percent(100 * tied / played, "####0.00"));
    if (played - tied != 0) {
        g.setText(2, 4, job.percent(100 * won / (played - tied), "####0.00"));
        g.setText(2, 5, job.percent(100 * lost / (played - tied), "####0.00"));
    }
    g.setText(2, 6, job.percent(100 * splits / played, "####0.00"));
    g.setText(2, 7, job.percent(100 * doubles / played, "####0.00"));
    if (hands != 0) {
        g.setText(2, 8, job.percent(100 * insurances / hands, "####0.00"));
        g.setText(2, 9, job.percent(100 * blackjacks / hands, "####0.00"));
    }
    g.setText(2, 10, job.count(unitsBet));
}

}  // namespace zb::results
