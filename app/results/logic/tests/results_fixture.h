// A hand-made run for the results-table tests: a results block whose figures
// a test sets one by one, the set-up records and the settings, and the window
// state and grid sizes a drawing reads; and the texts of a drawn row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/results/logic/results_table_context.h"
#include "app/results/logic/show_results_table.h"
#include "common/results/results_figures.h"

namespace zbtest {

// The texts of a grid row, column 0 first.
inline std::vector<std::string> rowTexts(const zb::grid::GridDescription& g, int row) {
    std::vector<std::string> texts;
    for (int c = 0; c < g.cols(); ++c)
        texts.push_back(g.text(row, c));
    return texts;
}

// The texts of a grid's column 0, its row labels, top first.
inline std::vector<std::string> rowLabels(const zb::grid::GridDescription& g) {
    std::vector<std::string> labels;
    for (int r = 0; r < g.rows(); ++r)
        labels.push_back(g.text(r, 0));
    return labels;
}

struct HandMadeRun {
    zb::ResultsBlock block;
    zb::SimSetupRecord sim;
    zb::SeatSetupRecord seats;
    zb::SettingsRecord settings;
    zb::results::TableWindowState window;
    zb::results::GridMetrics metrics;
    zb::results::SortState sort;

    HandMadeRun() {
        sim.RoundsPerHour = 100;
        for (int s = 1; s <= 7; ++s)
            sim.SeatUnitSize[static_cast<std::size_t>(s)] = 10;
        sim.PlayersChar = 1;
    }

    // Element (i, j, k) of a Single or Double step.
    double& single(int step, int i = 0, int j = 0, int k = 0) {
        return i == 0 && j == 0 && k == 0 && zb::resultsStep(step).count() == 1 ? block.single(step)
                                                                                : block.single(step, i, j, k);
    }
    double& dbl(int step, int i = 0, int j = 0) {
        return i == 0 && j == 0 && zb::resultsStep(step).count() == 1 ? block.dbl(step)
                                                                      : block.dbl(step, i, j);
    }

    // A run of `rounds` rounds at the set-up's rounds per hour, with `shoes` shoes.
    void setRun(float rounds, double shoes) {
        single(zb::results::step::kRoundsPlayed) = rounds;
        single(zb::results::step::kHoursPlayed) = rounds / sim.RoundsPerHour;
        dbl(zb::results::step::kShoesDealt) = shoes;
    }

    zb::results::TableInputs inputs() const { return {block, sim, seats, settings, {}}; }

    zb::results::ResultsTableView draw(int table) {
        settings.ResultsTableNumber = static_cast<std::int16_t>(table);
        return zb::results::ShowResultsTable(inputs(), window, metrics, sort);
    }
};

// Three flat seats at $10, $25 and $5 a unit, 1,000 rounds at 100 an hour,
// the whole run at true count 0 (see all_seats_money_test.cpp for "All"):
//   seat  unit  bet (units)  won (units)  initial bets (units)  action $/h  win $/h
//   1     $10   1,000        -20          900                   1,000.00    -20.00
//   2     $25     400        +10          360                   1,000.00    +25.00
//   3      $5   2,000        -50         1,800                  1,000.00    -25.00
struct SeatFigures {
    std::int16_t unit;
    double unitsBet, unitsWon, initialUnits;
};
inline constexpr SeatFigures kThreeSeats[] = {{10, 1000, -20, 900}, {25, 400, 10, 360}, {5, 2000, -50, 1800}};

inline HandMadeRun threeSeatsOfDifferentUnits() {
    HandMadeRun run;
    run.sim.SimulatorType = 1;
    run.sim.PlayersChar = 3;
    run.setRun(1000, 10);
    for (int s = 0; s < 3; ++s) {
        const SeatFigures& seat = kThreeSeats[s];
        run.sim.SeatUnitSize[static_cast<std::size_t>(s + 1)] = seat.unit;
        run.single(zb::results::step::kSeatHandsWon, s) = 450;
        run.single(zb::results::step::kSeatHandsLost, s) = 500;
        run.single(zb::results::step::kSeatHandsTied, s) = 50;
        run.single(zb::results::step::kSeatRoundsPlayed, s) = 1000;
        run.single(zb::results::step::kSeatUnitsBet, s) = seat.unitsBet * 10;  // tenths
        run.single(zb::results::step::kSeatUnitsWonLost, s) = seat.unitsWon * 10;
        run.single(zb::results::step::kSeatInitialBets, s) = seat.initialUnits * 10;
        run.dbl(zb::results::step::kSeatSquaredResults, s) = 130'000;
        // The whole run at true count 0.
        run.single(zb::results::step::kTcHands, 40, s) = 1000;
        run.single(zb::results::step::kTcHandsWon, 40, s) = 450;
        run.single(zb::results::step::kTcHandsLost, 40, s) = 500;
        run.single(zb::results::step::kTcHandsTied, 40, s) = 50;
        run.single(zb::results::step::kTcUnitsBet, 40, s) = seat.unitsBet * 10;
        run.single(zb::results::step::kTcUnitsWonLost, 40, s) = seat.unitsWon * 10;
        run.single(zb::results::step::kTcInitialBets, 40, s) = seat.initialUnits * 5;  // fifths
        run.single(zb::results::step::kTcVarianceRounds, 40, s) = 1000;
        run.dbl(zb::results::step::kTcVarianceSums, 40, s) = 130'000;
    }
    return run;
}

}  // namespace zbtest
