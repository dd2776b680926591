// The count tables of the second filler, by true count (81 buckets) and by
// running count (141 buckets) of the seat shown:
//   110, 111  how the seat's hands, bets, blackjacks, splits, doubles and
//             insurance bets are spread over the counts;
//   20, 21    the same spread summed from one end;
//   112, 113  what insurance, doubles and splits brought in at each count;
//   116, 117  the same summed from one end.
// Bucket 0 holds the counts above the highest label and the last bucket those
// below the lowest. A seat that bets by half true counts but counts in whole
// points shows its running count every second bucket.
#include <array>
#include <string>

#include "app/results/logic/count_labels.h"
#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

bool distributionByTrueCount(int table) {
    return table == 20 || table == 110 || table == 112 || table == 116;
}
bool cumulative(int table) {
    return table == 20 || table == 21 || table == 116 || table == 117;
}
int lastBucket(int table) {
    return distributionByTrueCount(table) ? 80 : 140;
}

bool halfTrue(const TableJob& job) {
    return job.inputs.seats.SeatHalfTcChar[static_cast<std::size_t>(job.seat())] == 'Y';
}
bool halfRunning(const TableJob& job) {
    return job.inputs.seats.SeatHalfPointsChar[static_cast<std::size_t>(job.seat())] == 'Y';
}
// The running count in whole points of a seat whose true count is in halves.
bool mixedMode(const TableJob& job) {
    return !distributionByTrueCount(job.table) && halfTrue(job) && !halfRunning(job);
}

constexpr int kMixedRows = 74;

// Rows, colours and count labels shared by every table of this file; the
// labels start at row 2. The last row of the half-point form holds the counts
// below the lowest label and reads "<".
void layoutCountGrid(TableJob& job, int cols) {
    GridDescription& g = job.grid();
    const bool trueCount = distributionByTrueCount(job.table);
    g.setCols(cols);
    g.setRows(mixedMode(job) ? kMixedRows : (trueCount ? 83 : 143));
    g.setFixedRows(2);
    g.paint({2, 1, g.rows() - 1, cols - 1}, colours::kGreen, colours::kBlack);
    g.paint({0, 1, 1, cols - 1}, colours::kLightGrey, colours::kBlack);
    const bool half = trueCount ? halfTrue(job) : halfRunning(job);
    int limit = trueCount ? (half ? 19 : 39) : (half ? 34 : 69);
    if (mixedMode(job)) limit = 34;
    writeCountLabels(g, 2, half, limit);
    g.setMergeRow(0, true);
}

// The visiting order of the buckets: every bucket, or every second one in the
// mixed form, from the lowest count up, or from the highest down.
template <typename F>
void forEachBucket(const TableJob& job, bool fromTheTop, F&& visit) {
    const int step = mixedMode(job) ? 2 : 1;
    const int last = lastBucket(job.table);
    for (int n = 0; n <= last; n += step) {
        const int b = fromTheTop ? n : last - n;
        visit(b, b / step + 2);
    }
}

// --- Distributions ----------------------------------------------------------------

// The value columns 1 to 11 of a bucket: hands (with split hands), units bet,
// blackjacks and their bets, split hands and bets, doubles and their bets,
// insurance bets and their amounts, rounds (true count only).
using DistributionRow = std::array<double, 12>;

DistributionRow distributionOf(const TableJob& job, int b) {
    const ResultsFigures& f = job.figures;
    const int s = job.seat();
    DistributionRow v{};
    if (distributionByTrueCount(job.table)) {
        v[1] = static_cast<double>(f.single(step::kTcHands, b, s)) + f.single(step::kTcSplits, b, s);
        v[2] = f.single(step::kTcUnitsBet, b, s);
        v[3] = f.single(step::kTcBlackjacks, b, s);
        v[4] = f.single(step::kTcBlackjackBet, b, s);
        v[5] = f.single(step::kTcSplits, b, s);
        v[6] = f.single(step::kTcSplitBet, b, s);
        v[7] = f.single(step::kTcDoubles, b, s);
        v[8] = f.single(step::kTcDoubleBet, b, s);
        v[9] = f.single(step::kTcInsurances, b, s);
        v[10] = f.single(step::kTcInsuranceBet, b, s);
        v[11] = f.single(step::kTcRounds, b, s);
    } else {
        v[1] = static_cast<double>(f.single(step::kRcHands, b, s)) + f.single(step::kRcSplits, b, s);
        v[2] = f.single(step::kRcUnitsBet, b, s);
        v[3] = f.single(step::kRcBlackjacks, b, s);
        v[4] = f.single(step::kRcBlackjackBet, b, s);
        v[5] = f.single(step::kRcSplits, b, s);
        v[6] = f.single(step::kRcSplitBet, b, s);
        v[7] = f.single(step::kRcDoubles, b, s);
        v[8] = f.single(step::kRcDoubleBet, b, s);
        v[9] = f.single(step::kRcInsurances, b, s);
        v[10] = f.single(step::kRcInsuranceBet, b, s);
    }
    return v;
}

double handsDealt(const TableJob& job, int b) {
    return job.figures.single(distributionByTrueCount(job.table) ? step::kTcHands : step::kRcHands, b, job.seat());
}

void layoutDistributions(TableJob& job) {
    GridDescription& g = job.grid();
    const bool trueCount = distributionByTrueCount(job.table);
    const int cols = trueCount ? 12 : 11;
    layoutCountGrid(job, cols);
    const double d = trueCount ? 23 : 21, W = job.W(), P = job.T();
    g.setColWidth(0, twipsOf(W / d * P + 3 * P));
    for (int c = 1; c < cols; ++c)
        g.setColWidth(c, twipsOf(2 * (W / d) * P - 2 * P));
    for (int c = 7; c < cols; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    writeRow(g, 0, 0,
             {"", "Total", "Total", "BJs", "BJs", "Splits", "Splits", "Double Downs", "Double Downs",
              "Insurance", "Insurance"});
    writeRow(g, 1, 0, {"", "Hands", "Bet", "Hands", "Bet", "Hands", "Bet", "Hands", "Bet", "Hands", "Bet"});
    if (trueCount) {
        g.setText(0, 11, "Total");
        g.setText(1, 11, "Rounds");
    }
}

void writeShares(TableJob& job, int row, const DistributionRow& sums, const DistributionRow& totals,
                 bool cumulativeTable) {
    GridDescription& g = job.grid();
    const bool trueCount = distributionByTrueCount(job.table);
    const int cols = g.cols();
    for (int c = 1; c < cols; ++c) {
        const auto k = static_cast<std::size_t>(c);
        if (totals[k] == 0) continue;
        const bool fine = trueCount && !cumulativeTable && (c == 1 || c == 11);
        g.setText(row, c, job.percent(sums[k] / totals[k] / 10 * 1000, fine ? "###.000" : "###.00"));
    }
}

}  // namespace

void fillCountDistributions(TableJob& job) {
    layoutDistributions(job);
    GridDescription& g = job.grid();
    const int cols = g.cols();
    DistributionRow totals{};
    if (!cumulative(job.table)) {
        // Tables 110 and 111: each bucket's share of every column's total
        // over all buckets.
        double hands = 0;
        for (int b = 0; b <= lastBucket(job.table); ++b) {
            const DistributionRow v = distributionOf(job, b);
            for (int c = 1; c < cols; ++c)
                totals[static_cast<std::size_t>(c)] += v[static_cast<std::size_t>(c)];
            hands += handsDealt(job, b);
        }
        // The mixed form shows every second bucket from 0 to 138.
        if (mixedMode(job)) g.setRows(72);
        if (!(hands > 0)) return;
        forEachBucket(job, true, [&](int b, int row) {
            if (row < g.rows()) writeShares(job, row, distributionOf(job, b), totals, false);
        });
        return;
    }
    // Tables 20 and 21: the running shares in the direction of the arrow; the
    // row of bucket 0, row 2, is hidden.
    job.showAccumulationArrow();
    g.setRowHeight(2, 0);
    const bool fromTheTop = job.window.reverseAccumulation;
    forEachBucket(job, fromTheTop, [&](int b, int) {
        const DistributionRow v = distributionOf(job, b);
        for (int c = 1; c < cols; ++c)
            totals[static_cast<std::size_t>(c)] += v[static_cast<std::size_t>(c)];
    });
    DistributionRow sums{};
    forEachBucket(job, fromTheTop, [&](int b, int row) {
        const DistributionRow v = distributionOf(job, b);
        for (int c = 1; c < cols; ++c)
            sums[static_cast<std::size_t>(c)] += v[static_cast<std::size_t>(c)];
        writeShares(job, row, sums, totals, true);
    });
}

// --- Contributions ----------------------------------------------------------------

namespace {

// What insurance, doubles and splits brought at a bucket: the amounts bet and
// the net results as the run keeps them (insurance bet and results, double and
// split results in half units; double and split bets in whole units).
struct Contribution {
    double insuranceBet, insuranceWon, doubleBet, doubleWon, splitBet, splitWon;
};

Contribution contributionOf(const TableJob& job, int b) {
    const ResultsFigures& f = job.figures;
    const int s = job.seat();
    if (distributionByTrueCount(job.table))
        return {f.single(step::kTcInsuranceBet, b, s), f.single(step::kTcInsuranceWon, b, s),
                f.single(step::kTcDoubleBet, b, s),    f.single(step::kTcDoubleWon, b, s),
                f.single(step::kTcSplitBet, b, s),     f.single(step::kTcSplitWon, b, s)};
    return {f.single(step::kRcInsuranceBet, b, s), f.single(step::kRcInsuranceWon, b, s),
            f.single(step::kRcDoubleBet, b, s),    f.single(step::kRcDoubleWon, b, s),
            f.single(step::kRcSplitBet, b, s),     f.single(step::kRcSplitWon, b, s)};
}

double halfOf(double v) {
    return v * 5 / 10;
}

void layoutContributions(TableJob& job) {
    GridDescription& g = job.grid();
    layoutCountGrid(job, 13);
    const double W = job.W(), T = job.T();
    g.setColWidth(0, twipsOf(W / 23 * T + 3 * T));
    for (int c = 1; c <= 12; ++c) {
        const int k = (c % 4 == 1 || c % 4 == 2) ? 7 : (c % 4 == 3 ? -15 : -20);
        g.setColWidth(c, twipsOf((W / 24 + W / 24) * T + k * T));
    }
    for (int c = 7; c <= 12; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    const char* groups[3] = {"Insurance", "Double Downs", "Splits"};
    for (int group = 0; group < 3; ++group)
        for (int c = 1; c <= 4; ++c)
            g.setText(0, 4 * group + c, groups[group]);
    writeRow(g, 1, 1,
             {"Bet", "Win/Lose", "Rate", "EV", "Bet", "Win/Lose", "Rate", "TBA", "Bet", "Win/Lose", "Rate",
              "TBA"});
}

// One group of four cells: the bet, the net result, the dollars per hour and
// the advantage, red when the result is a loss.
struct GroupCells {
    int firstCol;
    double bet;        // as shown
    double won;        // as shown
    double rateUnits;  // units won for the rate
    bool rated;        // the rate is written
    double advantage;  // percent
    bool advantageShown;
    const char* advantagePattern;
    double sign;  // the result whose sign colours the group
};

void writeGroup(TableJob& job, int row, const GroupCells& cells) {
    GridDescription& g = job.grid();
    const int c = cells.firstCol;
    g.setText(row, c, job.count(cells.bet));
    g.setText(row, c + 1, job.count(cells.won));
    const float hours = job.figures.hoursPlayed();
    if (cells.rated && hours != 0)
        g.setText(row, c + 2,
                  job.singleText(static_cast<float>(cells.rateUnits / hours * job.unitSize()), "currency"));
    if (cells.advantageShown)
        g.setText(row, c + 3, job.percent(static_cast<float>(cells.advantage), cells.advantagePattern));
    if (cells.sign < 0)
        for (int k = 1; k <= 3; ++k)
            markRed(g, row, c + k);
}

}  // namespace

void fillContributions(TableJob& job) {
    layoutContributions(job);
    GridDescription& g = job.grid();
    if (!cumulative(job.table)) {
        // Tables 112 and 113: each bucket on its own.
        if (mixedMode(job)) g.setRows(72);
        const char* insurancePattern = job.table == 112 ? "###.00" : "###.0";
        forEachBucket(job, true, [&](int b, int row) {
            if (row >= g.rows()) return;
            const Contribution v = contributionOf(job, b);
            writeGroup(job, row,
                       {1, halfOf(v.insuranceBet), halfOf(v.insuranceWon), halfOf(v.insuranceWon),
                        v.insuranceBet != 0, v.insuranceBet != 0 ? v.insuranceWon / v.insuranceBet * 50 : 0.0,
                        v.insuranceBet != 0, insurancePattern, v.insuranceWon});
            writeGroup(job, row,
                       {5, v.doubleBet, halfOf(v.doubleWon), halfOf(v.doubleWon), v.doubleBet != 0,
                        v.doubleBet != 0 ? v.doubleWon / v.doubleBet * 25 : 0.0, v.doubleBet != 0, "###.0",
                        v.doubleWon});
            writeGroup(
                job, row,
                {9, v.splitBet, halfOf(v.splitWon), halfOf(v.splitWon), v.splitBet != 0,
                 v.splitBet != 0 ? v.splitWon / v.splitBet * 50 : 0.0, v.splitBet != 0, "###.0", v.splitWon});
        });
        return;
    }
    // Tables 116 and 117: running sums in the direction of the arrow. The
    // double and split bets are shown as the run keeps them, as in tables 112
    // and 113; an advantage needs a bet to divide by.
    job.showAccumulationArrow();
    Contribution sum{};
    forEachBucket(job, job.window.reverseAccumulation, [&](int b, int row) {
        const Contribution v = contributionOf(job, b);
        sum.insuranceBet += v.insuranceBet;
        sum.insuranceWon += v.insuranceWon;
        sum.doubleBet += v.doubleBet;
        sum.doubleWon += v.doubleWon;
        sum.splitBet += v.splitBet;
        sum.splitWon += v.splitWon;
        writeGroup(
            job, row,
            {1, halfOf(sum.insuranceBet), halfOf(sum.insuranceWon), halfOf(sum.insuranceWon),
             sum.insuranceBet != 0, sum.insuranceBet != 0 ? sum.insuranceWon / sum.insuranceBet * 50 : 0.0,
             sum.insuranceWon != 0 && sum.insuranceBet != 0, "###.0", sum.insuranceWon});
        writeGroup(job, row,
                   {5, sum.doubleBet, halfOf(sum.doubleWon), halfOf(sum.doubleWon), sum.doubleBet != 0,
                    sum.doubleBet != 0 ? sum.doubleWon / sum.doubleBet * 25 : 0.0,
                    sum.doubleWon != 0 && sum.doubleBet != 0, "###.0", sum.doubleWon});
        writeGroup(job, row,
                   {9, sum.splitBet, halfOf(sum.splitWon), halfOf(sum.splitWon), sum.splitBet != 0,
                    sum.splitBet != 0 ? sum.splitWon / sum.splitBet * 50 : 0.0,
                    sum.splitWon != 0 && sum.splitBet != 0, "###.0", sum.splitWon});
    });
}

}  // namespace zb::results
