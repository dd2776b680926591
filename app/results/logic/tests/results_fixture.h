// A hand-made run for the results-table tests: a results block whose figures
// a test sets one by one, the set-up records and the settings, and the window
// state and grid sizes a drawing reads; and the texts of a drawn row.
#pragma once

#include <string>
#include <vector>

#include "common/results/results_figures.h"
#include "app/results/logic/results_table_context.h"
#include "app/results/logic/show_results_table.h"

namespace zbtest {

// The texts of a grid row, column 0 first.
inline std::vector<std::string> rowTexts(const zb::grid::GridDescription& g, int row) {
    std::vector<std::string> texts;
    for (int c = 0; c < g.cols(); ++c)
        texts.push_back(g.text(row, c));
    return texts;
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

}  // namespace zbtest
