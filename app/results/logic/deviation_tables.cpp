// Tables 27 and 28: for each true count of the seat, the standard deviation
// (27) or the variance (28) of the round results per hand, per 100 hands, per
// hour and per shoe, once at the real bet sizes and once with the bet sizes
// left out ("normalized").
#include <cmath>
#include <string>

#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

constexpr int kCountRows = 81;

// The table asked for decides the figures and their headers, whichever table
// the window shows (the spreadsheet link draws tables of its own).
bool deviations(const TableJob& job) {
    return job.table == 27;
}

}  // namespace

void layoutDeviations(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(9);
    g.setRows(kCountRows + 2);
    g.setFixedRows(2);
    g.paint({2, 1, g.rows() - 1, 8}, colours::kGreen, colours::kBlack);
    g.paint({0, 1, 1, 8}, colours::kLightGrey, colours::kBlack);
    const int W = job.metrics.gridWidth, T = job.metrics.twipsPerPixel;
    const int first = twipsOf(static_cast<double>(W) / 21 * T + T);
    g.setColWidth(0, first);
    const int others = twipsOf(static_cast<double>(W * T - first - 25 * T) / 8);
    for (int c = 1; c <= 8; ++c)
        g.setColWidth(c, others);
    g.setColAlignment(7, grid::Alignment::CentreCentre);
    g.setColAlignment(8, grid::Alignment::CentreCentre);
    const std::string kind = deviations(job) ? "Standard Deviation" : "Variance";
    for (int c = 1; c <= 4; ++c) {
        g.setText(0, c, "Real " + kind);
        g.setText(0, c + 4, "Normalized " + kind);
    }
    writeRow(g, 1, 1, {"Hand", "100", "Hour", "Shoe", "Hand", "100", "Hour", "Shoe"});
    g.setText(2, 0, ">39");
    for (int r = 3; r <= 81; ++r) {
        const int count = 42 - r;
        g.setText(r, 0, count >= 1 ? "+" + std::to_string(count) : std::to_string(count));
    }
    g.setText(82, 0, "<-39");
    g.setMergeRow(0, true);
}

void fillDeviations(TableJob& job) {
    GridDescription& g = job.grid();
    const double power = deviations(job) ? 0.5 : 1.0;
    const double hours = job.figures.varianceHours();
    const double shoes = job.figures.shoesDealt();
    const int s = job.seat();
    for (int i = 0; i < kCountRows; ++i) {
        const double rounds = job.figures.single(step::kTcVarianceRounds, i, s);
        if (rounds == 0) continue;
        const int r = i + 2;
        const double sums[2] = {job.figures.dbl(step::kTcRealVarianceSums, i, s) / 100,
                                job.figures.dbl(step::kTcVarianceSums, i, s) / 100};
        for (int block = 0; block < 2; ++block) {
            const double squares = sums[block];
            const int c = 1 + 4 * block;
            g.setText(r, c, job.text(std::pow(squares / rounds, power), "###.00"));
            g.setText(r, c + 1, job.text(std::pow(squares / (rounds / 100), power), "###0.00"));
            // Before the first hour or shoe is counted there is no figure per hour or shoe.
            if (hours != 0) g.setText(r, c + 2, job.text(std::pow(squares / hours, power), "###0.00"));
            if (shoes != 0) g.setText(r, c + 3, job.text(std::pow(squares / shoes, power), "###0.00"));
        }
    }
}

}  // namespace zb::results
