// The hand-depth tables of a seat: tables 3 and 22 (results by hand number
// within the shoe, or by shoe depth in quarter decks, as they are and summed)
// and tables 4 and 23 (their percentages). This file lays them out; the
// second cell filler writes their figures.
#include <string>

#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

namespace colours = grid::colours;
using grid::GridDescription;

constexpr int kDepthRows = 80;
constexpr int kQuarterDeckRows = 32;

bool byShoeDepth(const TableJob& job) {
    return job.inputs.sim.DepthByQuarterDecks != 0;
}

// Column 0: the hand numbers 1 to 80, or the depths .00 to 7.75 in decks.
void writeDepthLabels(TableJob& job) {
    GridDescription& g = job.grid();
    if (byShoeDepth(job)) {
        for (int i = 0; i < kQuarterDeckRows; ++i)
            g.setText(i + 2, 0, job.text(i / 4.0, "#.00"));
    } else {
        for (int n = 1; n <= kDepthRows; ++n)
            g.setText(n + 1, 0, std::to_string(n));
    }
}

}  // namespace

void layoutHandDepth(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(13);
    g.setRows(kDepthRows + 2);
    g.setFixedRows(2);
    g.paint({2, 1, g.rows() - 1, 12}, colours::kGreen, colours::kBlack);
    const double W = job.W(), T = job.T();
    const double widths[13] = {
        W / 14 * T - 8 * T, W / 12 * T - 13 * T, W / 12 * T - 11 * T, W / 12 * T + 5 * T, W / 12 * T + 5 * T,
        W / 12 * T + 5 * T, W / 12 * T + 5 * T,  W / 12 * T - 9 * T,  W / 12 * T + 5 * T, W / 12 * T - 3 * T,
        W / 12 * T - 4 * T, W / 22 * T + 2 * T,  W / 22 * T + 2 * T};
    for (int c = 0; c < 13; ++c)
        g.setColWidth(c, twipsOf(widths[c]));
    for (int c = 7; c <= 12; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    g.setText(0, 0, "");
    g.setText(1, 0, job.table == 3 ? (byShoeDepth(job) ? "Depth" : "Hand") : "");
    writeRow(g, 0, 1,
             {"Avg. Depth", "Avg. Depth", "Hands", "Hands", "Hands", "Units", "Units", "Units",
              "Dollars per Hour", "Dollars per Hour", "Average", "Average"});
    writeRow(g, 1, 1,
             {"Cards", "Shoe", "Won", "Lost", "Tied", "Total Bet", "Avg Bet", "Won/Lost", "Action",
              "Win Rate", "RC", "TC"});
    writeDepthLabels(job);
}

void layoutHandDepthPercentages(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(12);
    g.setRows(kDepthRows + 2);
    g.setFixedRows(2);
    g.paint({2, 1, g.rows() - 1, 11}, colours::kGreen, colours::kBlack);
    const double base = job.W() / 12 * job.T(), F = job.F();
    g.setColWidth(0, twipsOf(base - 9 * job.T()));
    g.setColWidth(1, twipsOf(base + 168 * F));
    for (int c = 2; c <= 11; ++c)
        g.setColWidth(c, twipsOf(base - 30 * F));
    g.setColWidth(9, twipsOf(base + 30 * F));
    g.setColWidth(10, twipsOf(base - 50 * F));
    for (int c = 7; c <= 11; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    if (job.table == 4) {
        g.setText(0, 0, byShoeDepth(job) ? "Shoe" : "Hand");
        g.setText(1, 0, "Depth");
    }
    writeRow(g, 0, 2,
             {"Including Ties", "Including Ties", "Including Ties", "Excluding Ties", "Excluding Ties",
              "Distribution", "Distribution", "Advantage", "Advantage"});
    writeRow(g, 1, 1,
             {"Bets", "Won", "Lost", "Tied", "Won", "Lost", "Percent", "Bets", "Units", "S.E.", "Splits"});
    writeDepthLabels(job);
    g.setMergeRow(0, true);
}

}  // namespace zb::results
