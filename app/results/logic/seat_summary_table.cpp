// Table 0, the seat summary; see seat_summary_table.h.
#include "app/results/logic/seat_summary_table.h"

#include <algorithm>
#include <cmath>

#include "app/results/logic/grid_cells.h"
#include "app/results/logic/window_setup.h"
#include "common/results/results_figures.h"
#include "common/results/seat_risk.h"

namespace zb::results {
namespace {

namespace col = summary_column;
using fmt::formatNumber;
using fmt::formatSingle;
using grid::GridDescription;

constexpr const char* kCountPattern = "###,###,###,###,##0";

void writeHeaders(GridDescription& g) {
    const char* top[18] = {
        "",           "Hands",   "Hands",       "Hands",       "$/Hour",      "$/Hour",
        "Units\rW/L", "Advan.",  "Advan.",      "Advan.",      "Std Dev",     "Std Dev",
        "Std Dev",    "Std Dev", "Performance", "Performance", "Performance", "Performance"};
    const char* second[18] = {"Seat",       "Played", "Skip", "%",     "Action", "WinRate",
                              "Units\rW/L", "TBA%",   "IBA%", "SE",    "Round",  "Hour",
                              "100",        "Shoe",   "DI",   "SCORE", "N0",     "Factor"};
    for (int c = 0; c < 18; ++c) {
        g.setText(0, c, top[c]);
        g.setText(1, c, second[c]);
    }
}

// What the rows of one seat need besides the results.
struct SeatRow {
    int seat;
    int row;
    double unitSize;
};

class SummaryBuilder {
public:
    SummaryBuilder(const TableInputs& inputs, const TableWindowState& window)
        : in_(inputs),
          window_(window),
          figures_(inputs.results),
          options_(SummaryOptions::fromSettings(inputs.settings)) {}

    SeatSummary build() {
        GridDescription& g = out_.grid;
        g.setFixedRows(2);
        g.setFixedCols(1);
        g.setMergingOn(true);
        g.setMergeRow(0, true);
        for (int c = 0; c < g.cols(); ++c)
            g.setColAlignment(c, grid::Alignment::CentreCentre);
        g.paint({0, 0, 1, 17}, grid::colours::kLightGrey, grid::colours::kBlack);
        g.setStyle({0, 0, 1, 17}, grid::TextStyle::InsetLight);
        g.paint({2, 0, 8, 0}, grid::colours::kLightGrey, grid::colours::kBlack);
        writeHeaders(g);

        // 2. Seat labels: "All" in the all-seats view, else the seven seats.
        if (window_.allSeatsView) {
            g.setText(2, col::kSeat, "All");
        } else {
            for (int s = 0; s < 7; ++s)
                g.setText(s + 2, col::kSeat, std::to_string(s + 1));
        }

        // 3-5. One row per seat that plays: every seat at a multi-seat table,
        // else the first; only the first in the all-seats view.
        double handsShown = 0;
        const int seats = window_.allSeatsView ? 1 : seatRows();
        for (int s = 0; s < seats; ++s) {
            const int unit = in_.sim.SeatUnitSize[static_cast<std::size_t>(s + 1)];
            handsShown += fillSeat({s, s + 2, static_cast<double>(unit)});
        }

        // 8-9. Columns fit their texts; empty and unticked columns are hidden.
        for (int c = 0; c < g.cols(); ++c) {
            bool filled = false;
            for (int r = 2; r <= 8 && !filled; ++r)
                filled = !g.text(r, c).empty();
            g.setColWidth(c, filled && !options_.columnHidden[static_cast<std::size_t>(c)]
                                 ? GridDescription::kFitToContents
                                 : 0);
        }

        // 10. The run totals of the progress grid.
        // Counts are written whole, with thousands separators, however large.
        out_.runTotals[0] = "Rounds: " + formatNumber(figures_.roundsPlayed(), kCountPattern, in_.locale);
        out_.runTotals[1] = "Hands: " + formatNumber(handsShown, kCountPattern, in_.locale);
        out_.runTotals[2] =
            "Shoes: " + formatNumber(figures_.shoesDealt(), "###,###,###,###,##0", in_.locale);
        out_.runTotals[3] =
            "Hours: " + formatSingle(figures_.hoursPlayed(), "###,###,###,###,##0", in_.locale);
        return std::move(out_);
    }

private:
    int seatRows() const {
        return seatRowCount(in_.sim.SimulatorType, static_cast<int>(in_.sim.PlayersChar));
    }

    // The share of rounds the seat played, in single precision. "All" shows
    // the table's: the seat-rounds played over the seats x the rounds (the
    // table's total holds the seat-rounds sat out).
    float shareOfRounds(int seat) const {
        if (!window_.allSeatsView) return shareOfRoundsPlayed(figures_, seat);
        const double seatRounds = static_cast<double>(seatRows()) * static_cast<float>(figures_.roundsPlayed());
        return static_cast<float>((seatRounds - figures_.seatHandsSkipped(seat)) / seatRounds);
    }

    // Fills the row of one seat; returns the seat's hands.
    double fillSeat(const SeatRow& seat) {
        GridDescription& g = out_.grid;
        const int s = seat.seat, r = seat.row;
        // 1. The seat's cells. Extra hands of a multi-hand player and the
        // all-seats sums have no risk figures.
        SeatRowPlace place;
        place.seat = s;
        place.unitSize = seat.unitSize;
        place.share = shareOfRounds(s);
        place.roundsPerHour = in_.sim.RoundsPerHour;
        place.riskShown = !window_.allSeatsView && !window_.extraHandSeat[static_cast<std::size_t>(s)];
        const SeatRowTexts row = seatRowTexts(figures_, place, options_, in_.locale);
        for (int c = col::kPlayed; c < col::kCount; ++c)
            g.setText(r, c, row.cells[static_cast<std::size_t>(c)]);
        if (row.standardGameDefaulted) out_.standardGameDefaulted = true;
        // 2. Losing seats show their results in red.
        const double unitsWonLost = figures_.seatUnitsWonLost(s);
        for (int c :
             {col::kWinRate, col::kUnits, col::kTba, col::kIba, col::kDi, col::kScore, col::kFactor}) {
            if (unitsWonLost < 0)
                g.paint({r, c, r, c}, grid::colours::kRed, grid::colours::kYellow);
            else
                g.paint({r, c, r, c}, grid::colours::kLightGrey, grid::colours::kBlack);
        }
        return figures_.seatHandsWon(s) + figures_.seatHandsLost(s) + figures_.seatHandsTied(s);
    }

    const TableInputs& in_;
    const TableWindowState& window_;
    ResultsFigures figures_;
    SummaryOptions options_;
    SeatSummary out_;
};

}  // namespace

SeatSummary buildSeatSummary(const TableInputs& inputs, const TableWindowState& window) {
    return SummaryBuilder(inputs, window).build();
}

}  // namespace zb::results
