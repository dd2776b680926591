// The charts of the graphs window as plain functions: from the results
// block, the set-up, the seat (or the seats side by side) and the chart
// options to a chart description (graph_chart.h).
//
// RedrawGraph is the one entry: the house look, then the builder's block
// whose name is the chart's name exactly (case and blanks included), then
// the charts by hand number and the streak charts, then the finish every
// chart shares. A name no block has keeps the house look and no data.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/results/logic/graph_chart.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"
#include "common/results/results_block.h"

namespace zb::results {

struct GraphOptions {
    bool flat = false;        // the settings' flat charts ("Three-D" off)
    bool smoothing = false;   // "Smoothing"
    bool backdrop = true;     // "Backdrop"
    bool wideWindow = false;  // the window is wider than 810 pixels
    int twipsPerPixel = 15;   // the screen's: other than 15 the title is written smaller
    std::string titlePicture; // the title box's picture file (the work folder's "title5.bmp")
};

// The picture the title box tiles, in the work folder.
using chart::kTitlePictureName;

struct GraphInputs {
    const ResultsBlock& block;
    const SimSetupRecord& sim;
    const SeatSetupRecord& seats;
    std::string chartName;
    std::string chartGroup;         // "Dealt Hands" for the dealt-hand charts, else ""
    int seat = 0;                   // 0..6, the seat of the one-seat charts
    std::vector<int> chartedSeats;  // seat numbers 1..7, one series each in the side-by-side charts
    bool playersSummed = false;     // the side-by-side series are players ("Player k") rather than seats
    GraphOptions options;
    bool allSeats = false;  // `block` holds the table's total in seat 1 ("All")
    // Under "All", the run's own figures: the side-by-side charts draw each
    // seat from them and the total as a line of its own, "All".
    const ResultsBlock* seatsBlock = nullptr;
};

// The thirty-seven names the builder knows, in the order it tests them.
std::span<const std::string_view> resultsChartCatalogue();
// The five charts the redraw draws itself.
std::span<const std::string_view> redrawnCharts();
// Whether this build draws the chart of a name (its block exists).
bool chartBuilt(std::string_view name);
// "Dealt Hands" for the eight dealt-hand charts, "" for any other name.
std::string chartGroupOf(std::string_view name);

// The house look: title "    " + name, flat or three-dimensional colours.
// In the flat look the backdrop option is cleared (`options.backdrop`).
chart::ChartDescription defaultchart(const std::string& chartName, GraphOptions& options);

// Fills `chart` with the block of `inputs.chartName`; false (and the chart
// unchanged) when no block has that name.
bool BuildResultsChart(const GraphInputs& inputs, chart::ChartDescription& chart);

// What an empty chart says when the run did not keep Massive Data, from
// which every chart but the multi-parameter ones is drawn.
inline constexpr const char* kNoMassiveDataNote =
    "This run did not keep Massive Data, which this chart is drawn from. Tick Massive Data on the Data tab "
    "of the Nuances page and run the simulation again to see it.";

// What the title of a chart in betting units adds under "All" when the
// seats bet units of different sizes: the amounts are seat 1's units
// (", in seat 1's units of $5").
std::string allSeatsUnitsNote(int seatOneUnitSize);

// Whose figures a chart draws, as its title names them: "Seat 3", "All",
// "Player at Seat 1" (a multi-hand player's seats summed); for the charts
// of several seats side by side ("Seats 1 to 7", "Players at Seats 1, 4 and
// 5") the seats charted.
std::string chartedSeatsName(const GraphInputs& inputs, bool sideBySide);

// The whole redraw. `options.backdrop` may be cleared by the flat look, as
// the window's option is. The title ends with whose figures are drawn
// (chartedSeatsName). A chart with no figure other than zero, of a run
// that did not keep Massive Data, carries kNoMassiveDataNote (the
// multi-parameter charts, drawn from the side counts, excepted).
chart::ChartDescription RedrawGraph(const GraphInputs& inputs, GraphOptions& options);

}  // namespace zb::results
