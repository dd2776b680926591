// Tables 1 and 121 (hands and units won and lost by bet type and by bet size,
// with the advantage and its standard error) and tables 2 and 122 (the same
// bets as shares and percentages, with dollars per hour).
//
// The bet groups of a seat: 0..49 bets of 1 to 50 units, 50 bets over 50
// units, 51 insurance, 52 surrender, 53 splits, 54 soft doubles, 55 hard
// doubles; for each the number of bets, won, lost, tied, units bet and units
// won (the units in tenths).
#include <array>
#include <cmath>
#include <vector>

#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

constexpr int kGroupsBySize = 51;  // bets of 1..50 units and over 50
constexpr int kInsurance = 51, kSurrender = 52, kSplits = 53, kSoftDoubles = 54, kHardDoubles = 55;
constexpr const char* kBetTypes[] = {"Ins.", "Surr.", "Splits", "Soft DD", "Hard DD", "All DD"};

// The six figures of a bet group: bets, won, lost, tied, units bet, units won.
using GroupFigures = std::array<double, 6>;

GroupFigures groupOf(const TableJob& job, int group) {
    GroupFigures f{};
    for (int c = 0; c < 6; ++c)
        f[static_cast<std::size_t>(c)] = job.figures.single(step::kBetGroupResults, c, group, job.seat());
    return f;
}

GroupFigures sumOf(const GroupFigures& a, const GroupFigures& b) {
    GroupFigures f{};
    for (std::size_t c = 0; c < 6; ++c)
        f[c] = a[c] + b[c];
    return f;
}

bool bySize(int table) {
    return table == 121 || table == 122;
}

// Row labels of column 0: the bet types, or the bet sizes 1..50 and ">50".
void writeGroupLabels(TableJob& job) {
    GridDescription& g = job.grid();
    if (bySize(job.table)) {
        for (int n = 1; n <= 50; ++n)
            g.setText(n + 1, 0, std::to_string(n));
        g.setText(52, 0, ">50");
    } else {
        for (int i = 0; i < 6; ++i)
            g.setText(i + 2, 0, kBetTypes[i]);
    }
}

// --- Tables 1 and 121 -------------------------------------------------------

// The hands and units of a group in columns 1 to 6 (lost counted negative)
// and its advantage over the units bet in column 7, each coloured by sign.
void writeWonLostCells(TableJob& job, int row, const GroupFigures& f) {
    GridDescription& g = job.grid();
    for (int c = 0; c < 6; ++c) {
        double v = f[static_cast<std::size_t>(c)];
        if (c == 2) v = -v;
        g.setText(row, c + 1, c <= 3 ? job.count(v) : job.count(v / 10));
        colourBySign(g, row, c + 1, v);
    }
    const double advantage = f[4] != 0 ? f[5] / f[4] : 0.0;
    g.setText(row, 7, job.percent(advantage * 100, "######0.000"));
    colourBySign(g, row, 7, advantage);
}

double relativeError(double x, double spread) {
    return x > 0 ? 100 * std::sqrt(spread * x) / x : 0.0;
}

}  // namespace

void layoutBetGroupWonLost(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(9);
    g.setRows(bySize(job.table) ? 53 : 8);
    g.setFixedRows(2);
    g.paint({2, 1, g.rows() - 1, 8}, colours::kWhite, colours::kBlack);
    g.setColWidth(0, twipsOf(job.W() / 9 * job.T() - 83 * job.F()));
    for (int c = 1; c <= 8; ++c)
        g.setColWidth(c, twipsOf(job.W() / 9 * job.T() - 13 * job.F()));
    g.setColAlignment(7, grid::Alignment::CentreCentre);
    g.setColAlignment(8, grid::Alignment::CentreCentre);
    writeRow(g, 0, 0, {"", "Hands", "Hands", "Hands", "Hands", "Units", "Units", "Advantage", "Advantage"});
    writeRow(g, 1, 0, {"", "Total", "Won", "Lost", "Tied", "Bet", "Won/Lost", "Percent (TBA)", "Std. Err."});
    writeGroupLabels(job);
    g.paint({2, 8, g.rows() - 1, 8}, colours::kGreen, colours::kBlack);
}

void fillBetGroupWonLost(TableJob& job) {
    GridDescription& g = job.grid();
    if (bySize(job.table)) {
        // One row per bet size; the error of a bet taken as 1.25 square units.
        for (int group = 0; group < kGroupsBySize; ++group) {
            const GroupFigures f = groupOf(job, group);
            writeWonLostCells(job, group + 2, f);
            g.setText(group + 2, 8, standardErrorText(relativeError(f[0], 1.25)));
        }
        return;
    }
    // 1. Insurance, surrender, splits, soft and hard doubles.
    std::array<GroupFigures, 5> groups;
    for (int i = 0; i < 5; ++i) {
        groups[static_cast<std::size_t>(i)] = groupOf(job, kInsurance + i);
        writeWonLostCells(job, i + 2, groups[static_cast<std::size_t>(i)]);
    }
    // 2. All doubles together.
    const GroupFigures& soft = groups[kSoftDoubles - kInsurance];
    const GroupFigures& hard = groups[kHardDoubles - kInsurance];
    writeWonLostCells(job, 7, sumOf(soft, hard));
    // 3. A surrender gives back half the bet: its advantage is -50%.
    if (groups[kSurrender - kInsurance][0] > 0) {
        g.setText(3, 7, "-50%");
        markRed(g, 3, 7);
    } else {
        g.setText(3, 7, "");
    }
    // 4. Standard errors. Insurance and surrender pay fixed amounts; a split
    // hand varies a little more than a hand; a double's error is over the
    // doubles that were not pushed.
    const double insured = groups[0][1], surrendered = groups[1][1];
    g.setText(2, 8, standardErrorText(relativeError(5 * insured, 1)));
    g.setText(3, 8, standardErrorText(relativeError(5 * surrendered, 1)));
    g.setText(4, 8, standardErrorText(relativeError(groups[2][1], 1.04)));
    auto doubleError = [](double lostOrTied, double tied) {
        return lostOrTied > 0 ? 100 * std::sqrt(lostOrTied) / (tied + lostOrTied) : 0.0;
    };
    g.setText(5, 8, standardErrorText(doubleError(soft[2] + soft[3], soft[3])));
    g.setText(6, 8, standardErrorText(doubleError(hard[2] + hard[3], hard[3])));
    g.setText(7, 8, standardErrorText(doubleError(hard[2] + hard[3] + soft[2] + soft[3], hard[3] + soft[3])));
}

// --- Tables 2 and 122 -------------------------------------------------------

void layoutBetGroupPercentages(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(10);
    g.setRows(bySize(job.table) ? 53 : 8);
    g.setFixedRows(2);
    g.paint({1, 1, g.rows() - 1, 9}, colours::kGreen, colours::kBlack);
    const int offsets[10] = {0, 0, -6, -6, -4, -6, -6, -6, 6, 8};
    for (int c = 0; c < 10; ++c)
        g.setColWidth(c, twipsOf(job.W() / 10 * job.T() + offsets[c] * job.T()));
    writeRow(g, 0, 0,
             {"", "Distribution", "Distribution", "Including Ties", "Including Ties", "Including Ties",
              "Excluding Ties", "Excluding Ties", "Dollars per Hour", "Dollars per Hour"});
    writeRow(g, 1, 0, {"", "Bets", "Units", "Won", "Lost", "Tied", "Won", "Lost", "Action", "Win Rate"});
    writeGroupLabels(job);
    for (int c = 7; c <= 9; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    g.paint({1, 0, 1, 9}, colours::kLightGrey, colours::kBlack);
    g.setStyle({1, 0, 1, 9}, grid::TextStyle::InsetLight);
    g.setMergeRow(0, true);
}

void fillBetGroupPercentages(TableJob& job) {
    GridDescription& g = job.grid();
    // The rows: their groups' figures and the nominal bet size of each.
    struct Row {
        int row;
        GroupFigures f;
        double nominal;  // 0 for the bet types
    };
    std::vector<Row> rows;
    double allBets = 0, allUnits = 0;
    for (int group = 0; group < kGroupsBySize; ++group) {
        const double bets = job.figures.single(step::kBetGroupResults, 0, group, job.seat());
        allBets += bets;
        allUnits += (group + 1) * bets;
    }
    if (bySize(job.table)) {
        for (int n = 1; n <= kGroupsBySize; ++n)
            rows.push_back({n + 1, groupOf(job, n - 1), static_cast<double>(n)});
    } else {
        for (int i = 0; i < 5; ++i)
            rows.push_back({i + 2, groupOf(job, kInsurance + i), 0});
        rows.push_back({7, sumOf(groupOf(job, kSoftDoubles), groupOf(job, kHardDoubles)), 0});
    }
    const float hours = job.figures.hoursPlayed();
    for (const Row& r : rows) {
        const auto& [bets, won, lost, tied, unitsBet, unitsWon] = r.f;
        // Shares of all bets and of all units the seat bet.
        if (allBets != 0) g.setText(r.row, 1, job.percent(bets / allBets * 100, "###0.00"));
        if (allUnits != 0)
            g.setText(r.row, 2,
                      job.percent((r.nominal > 0 ? r.nominal * bets : bets) / allUnits * 100, "###0.00"));
        // Won, lost and tied, with and without the ties; nothing without bets.
        if (bets != 0) {
            g.setText(r.row, 3, job.percent(won * 100 / bets, "###0.00"));
            g.setText(r.row, 4, job.percent(lost * 100 / bets, "###0.00"));
            g.setText(r.row, 5, job.percent(tied * 100 / bets, "###0.00"));
            const double decided = won + lost;
            g.setText(r.row, 6, job.percent(decided != 0 ? won * 100 / decided : 0, "###0.00"));
            g.setText(r.row, 7, job.percent(decided != 0 ? lost * 100 / decided : 0, "###0.00"));
        }
        // Dollars per hour.
        if (hours > 0 && unitsBet > 0) {
            const double perHour = job.unitSize() / hours;
            g.setText(r.row, 9, job.singleText(static_cast<float>(unitsWon / 10 * perHour), "currency"));
            g.setText(r.row, 8, job.singleText(static_cast<float>(unitsBet / 10 * perHour), "currency"));
        }
        if (unitsWon < 0) markRed(g, r.row, 9);
    }
}

}  // namespace zb::results
