// The charts of the graphs window (graph_builders.h).
#include "app/results/logic/graph_builders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "app/results/logic/graph_seats.h"
#include "app/results/logic/show_results_table.h"
#include "common/format/number_format.h"
#include "common/results/results_figures.h"

namespace zb::results {

namespace {

// The names are also the keys by which a chart is found, compared letter for letter with kMpCharts
// and kBuiltBlocks. A spelling such as "Running CountPercentages", without its space, must
// therefore stay the same in both places or the chart is no longer drawn.
constexpr std::array<std::string_view, 37> kCatalogue = {
    "Units Bet",
    "MP Spread vs. Advantage",
    "Hand Types W/L/T",
    "Hand Types Units",
    "Units Bet Percentages",
    "Win Rate",
    "Won/Lost per Hand",
    "Number Dealt",
    "Units Won/Lost",
    "Advantage",
    "Average Bet",
    "Total Bet",
    "Percentage of Dealt Hands",
    "Running Count Won/Lost",
    "True Count Won/Lost",
    "MP Running Count BJ Rate",
    "MP Hand Types",
    "MP True Count BJ Rate",
    "MP True Count Advantage",
    "MP Running Count Advantage",
    "MP Hand Depth",
    "MP Running Count Win Rate",
    "MP True Count Win Rate",
    "MP Hand Depth Win Rate",
    "Running Count Distribution",
    "True Count Distribution",
    "Hand Depth Distribution",
    "True Count Betting",
    "Running Count Betting",
    "Hand Depth Betting",
    "True Count Percentages",
    "True Count Cumulative",
    "Running Count Cumulative",
    "Hand Depth Cumulative",
    "Running CountPercentages",
    "Summary Chart",
    "Floating Advantage",
};

// BuildResultsChart does not know these five and returns false for them; RedrawGraph then picks
// their builder itself. A name added here needs a branch there as well, since chartBuilt takes
// this list at its word.
constexpr std::array<std::string_view, 5> kRedrawn = {"Hand Depth Won/Lost", "Hand Depth Percentages",
                                                      "Hands in a Row", "Hours in a Row", "Units per Hour"};

// These eight share one builder, dealtHands, and form the one group that chartGroupOf reports.
constexpr std::array<std::string_view, 8> kDealtHandCharts = {
    "Win Rate",  "Won/Lost per Hand", "Number Dealt", "Units Won/Lost",
    "Advantage", "Average Bet",       "Total Bet",    "Percentage of Dealt Hands",
};

// The charts that draw amounts in betting units: under "All" at a table whose
// seats bet units of different sizes they are drawn in seat 1's units, and
// their titles say so, as the tables' notes do.
constexpr std::array<std::string_view, 10> kChartsInUnits = {
    "Units Bet",   "Hand Types W/L/T",       "Hand Types Units",    "Won/Lost per Hand",   "Units Won/Lost",
    "Average Bet", "Running Count Won/Lost", "True Count Won/Lost", "Hand Depth Won/Lost", "Total Bet"};

constexpr std::string_view kDealtHands = "Dealt Hands";
constexpr std::string_view kDollarsPattern = "$####0.00_);[RED]-$####0.00";
constexpr std::string_view kUnitsPattern = "0.0E+##_);[RED]-0.0E+##";
constexpr chart::Rgb kDarkGreen{0, 128, 0};
constexpr chart::Rgb kYellow{255, 255, 0};
constexpr chart::Rgb kBlue{0, 0, 255};
constexpr chart::Rgb kBlack{0, 0, 0};
constexpr chart::Rgb kAllLine = kBlack;

// A value as the chart is handed it: worked out, then kept in single
// precision.
double single(double value) {
    // The round trip drops the digits a float can't hold: 0.1 comes back as about 0.1000000015.
    return static_cast<double>(static_cast<float>(value));
}

chart::Series named(std::string name) {
    chart::Series s;
    s.name = std::move(name);
    return s;
}

std::string title(std::string_view text) {
    // RedrawGraph later strips the trailing space, puts more spaces in front and appends the seat,
    // so builders leave the seat out of their titles.
    return "    " + std::string(text) + " ";
}

// A count's label on a category axis: the count, or with half points the
// count's half to one decimal; 0 written as 0 ("0", "0.0", "-0.5").
std::string countLabel(int count, bool halfPoints) {
    return halfPoints ? fmt::formatNumber(count / 2.0, "0.0") : std::to_string(count);
}

bool oneSeat(const GraphInputs& in) {
    // Seats are indexed from 0 here. For any other value the builders that use this test still set
    // up title, axes and series, but stop before reading figures, which would otherwise be indexed
    // outside the seven seats.
    return in.seat >= 0 && in.seat < 7;
}

void smoothIf(const GraphInputs& in, chart::ChartDescription& chart) {
    if (in.options.smoothing) chart.smoothed = true;
}
void viewIfThreeD(const GraphInputs& in, chart::ChartDescription& chart, double rotation, double elevation) {
    // Flat charts keep whatever view they have. A later call replaces an earlier one, which
    // multiPlayer uses to set a common view and then adjust it for single figures.
    if (!in.options.flat) chart.view = chart::View3D{rotation, elevation};
}

// --- the count tables, by the running count (index k = 70 - count) or the
// true count (index k = 40 - count)
struct CountTables {
    // The index falls as the count rises, and the count is zero - k: in the true count tables
    // index 0 is +40, index 40 is 0 and index 80 is -40. The constants below fill the fields by
    // position, so the order of the step numbers must follow the declaration.
    int size;  // 141 or 81
    int zero;  // the index of count 0
    int hands, won, lost, tied, blackjacks, unitsBet, unitsWon, splits;
};
constexpr CountTables kRunningCount{141,
                                    70,
                                    step::kRcHands,
                                    step::kRcHandsWon,
                                    step::kRcHandsLost,
                                    step::kRcHandsTied,
                                    step::kRcBlackjacks,
                                    step::kRcUnitsBet,
                                    step::kRcUnitsWonLost,
                                    step::kRcSplits};
constexpr CountTables kTrueCount{81,
                                 40,
                                 step::kTcHands,
                                 step::kTcHandsWon,
                                 step::kTcHandsLost,
                                 step::kTcHandsTied,
                                 step::kTcBlackjacks,
                                 step::kTcUnitsBet,
                                 step::kTcUnitsWonLost,
                                 step::kTcSplits};

// The look of the charts of the advantage (a line) over the units won or
// lost (an area on the secondary axis): by count and by hand depth.
void advantageAndWonLost(const GraphInputs& in, chart::ChartDescription& chart, std::string_view heading,
                         double rotation, double plotRatio) {
    chart.title = title(heading);
    chart.kind = chart::ChartKind::Combination;
    // Callers add rows as advantage first, then units won, in the order of these series. The units
    // go on the secondary axis because advantages are small fractions and would be flattened to a
    // line beside amounts in the thousands.
    chart.series = {{"Advantage", SeriesDraw::Line, false, 3, {}},
                    {"Won/Lost", SeriesDraw::Area, true, 1, {}}};
    smoothIf(in, chart);
    viewIfThreeD(in, chart, rotation, 10);
    chart.legend = true;
    chart.plotRatio = plotRatio;
    chart.valueAxis.format = "0.0%";
    chart.secondaryAxis = {std::string(kUnitsPattern), AxisScale::Linear, true};
}

// --- "Running Count Won/Lost", "True Count Won/Lost"
void countWonLost(const GraphInputs& in, chart::ChartDescription& chart, const CountTables& t,
                  std::string_view heading) {
    // The look is set before the seat is checked, so a chart without a single seat still appears
    // with its title and axes.
    advantageAndWonLost(in, chart, heading, 40, 1.42);
    if (!oneSeat(in)) return;
    const ResultsFigures f(in.block);
    const int s = in.seat;
    // The true count is recognised by the address of its table, so callers must pass kTrueCount
    // itself; a copy with the same contents would be treated as the running count.
    const bool halfPoints = &t == &kTrueCount && in.seats.SeatHalfTcChar[static_cast<std::size_t>(s)] == 'Y';
    const double limit = static_cast<double>(0.2f);
    // Going from the last index to the first puts the lowest count on the left and the highest on
    // the right.
    for (int k = t.size - 1; k >= 0; --k) {
        const float won = f.single(t.won, k, s);
        const float lost = f.single(t.lost, k, s);
        // A count needs at least one win and one loss to be drawn, which leaves out counts hardly
        // ever seen.
        if (won == 0 || lost == 0) continue;
        const double bet = f.single(t.unitsBet, k, s);
        const double unitsWon = f.single(t.unitsWon, k, s);
        const double advantage = unitsWon / bet;
        // Advantages of 20 percent or more either way are left out as outliers. Writing the test
        // as a negation also drops a count with no units bet, because the infinity or NaN from
        // that division fails the comparison.
        if (!(-limit < advantage && advantage < limit)) continue;
        const int count = t.zero - k;
        const std::string label = countLabel(count, halfPoints);
        // Units are stored in tenths, so the amount is divided by 10; in the advantage the tenths
        // cancel out.
        chart.addRow(label, {single(advantage), single(unitsWon / 10)});
    }
}

// --- the side-by-side charts
enum class MpAxis { TrueCount, RunningCount, Depth, HandTypes };
// One builder, multiPlayer, draws all of these: the axis picks the tables to walk and the figure
// picks the formula and the value format.
struct MpChart {
    std::string_view name;
    MpAxis axis;
    enum Figure { Advantage, BlackjackRate, WinRate, DepthAdvantage, DepthWinRate, HandTypes } figure;
};
constexpr std::array<MpChart, 9> kMpCharts = {{
    {"MP True Count Advantage", MpAxis::TrueCount, MpChart::Advantage},
    {"MP Running Count Advantage", MpAxis::RunningCount, MpChart::Advantage},
    {"MP True Count BJ Rate", MpAxis::TrueCount, MpChart::BlackjackRate},
    {"MP Running Count BJ Rate", MpAxis::RunningCount, MpChart::BlackjackRate},
    {"MP True Count Win Rate", MpAxis::TrueCount, MpChart::WinRate},
    {"MP Running Count Win Rate", MpAxis::RunningCount, MpChart::WinRate},
    {"MP Hand Depth", MpAxis::Depth, MpChart::DepthAdvantage},
    {"MP Hand Depth Win Rate", MpAxis::Depth, MpChart::DepthWinRate},
    {"MP Hand Types", MpAxis::HandTypes, MpChart::HandTypes},
}};

// The result points into the constant table, so it stays valid. "MP Spread vs. Advantage" is not
// in that table despite its prefix and gives nullptr here; RedrawGraph has to name it separately
// when it treats side-by-side charts.
const MpChart* mpChartOf(std::string_view name) {
    for (const MpChart& c : kMpCharts)
        if (c.name == name) return &c;
    return nullptr;
}

// One line of a side-by-side chart: its name and whose figures it draws.
// Under "All" every seat is drawn from the run's own figures and the table's
// total is a line of its own, "All".
struct SideBySideLine {
    std::string name;
    ResultsFigures f;
    int seat;  // 0..6 in `f`
};

std::vector<SideBySideLine> sideBySideLines(const GraphInputs& in) {
    std::vector<SideBySideLine> lines;
    // Both conditions are needed: without a block of the seats' own figures, the charted seats are
    // read from the main block and no total line is added.
    const bool allLine = in.allSeats && in.seatsBlock != nullptr;
    const ResultsBlock& seats = allLine ? *in.seatsBlock : in.block;
    int k = 0;
    // Charted seats are numbered from 1, the figures from 0, hence the subtraction.
    for (const int seatNumber : in.chartedSeats)
        lines.push_back({(in.playersSummed ? "Player " : "Seat ") + std::to_string(++k), ResultsFigures(seats),
                         seatNumber - 1});
    // The total is read at seat index 0 of the main block. It has to be the last line, because
    // multiPlayer finds it at the back of the series and gives it its own colour and width there.
    if (allLine) lines.push_back({"All", ResultsFigures(in.block), 0});
    return lines;
}

void multiPlayer(const GraphInputs& in, chart::ChartDescription& chart, const MpChart& mp) {
    chart.title = title(mp.name);
    chart.kind = chart::ChartKind::Line;
    const std::vector<SideBySideLine> lines = sideBySideLines(in);
    // Comparing this number with the number of lines is how the total line is recognised further
    // down.
    const int players = static_cast<int>(in.chartedSeats.size());
    for (const SideBySideLine& line : lines)
        chart.series.push_back({line.name, SeriesDraw::AsChart, false, 2, {}});
    // The seventh series exists only when seven seats are charted, so the index is valid only
    // under this test.
    if (players == 7) chart.series[6].colour = kDarkGreen;
    // The table's total stands apart from every seat: black (lightened on a
    // dark ground as every series is), in a wider line.
    if (lines.size() > static_cast<std::size_t>(players)) {
        chart.series.back().colour = kAllLine;
        chart.series.back().penWidth = 4;
    }
    smoothIf(in, chart);
    viewIfThreeD(in, chart, 0, 12);
    chart.legend = true;
    chart.plotRatio = 1.7;
    chart.valueAxis.format = "0.0%";

    // The hours come from the main block for all lines, including those whose units are read from
    // the seats' block.
    const float hours = ResultsFigures(in.block).hoursPlayed();
    const auto unitSize = [&](int seat) {
        // Unit sizes are stored from index 1, so seat 0 reads entry 1. The total line has seat
        // index 0 as well and is therefore turned into dollars at seat 1's unit size.
        return static_cast<float>(in.sim.SeatUnitSize[static_cast<std::size_t>(seat + 1)]);
    };

    if (mp.figure == MpChart::HandTypes) {
        chart.kind = chart::ChartKind::Bar;
        viewIfThreeD(in, chart, 6, 12);
        chart.plotRatio = 3.11;
        chart.valueAxis.format = "#.E+#0";
        const std::array<const char*, 5> labels = {"Insure", "Surrender", "Split", "Soft-DD", "Hard-DD"};
        // Rows 51 to 55 of the bet-size table hold the hand types in the order of the labels, and
        // column 0 holds their hands. Magnitudes are drawn, so a negative count still gives an
        // upward bar.
        for (int n = 1; n <= 5; ++n) {
            std::vector<double> row;
            for (const SideBySideLine& line : lines)
                row.push_back(std::fabs(line.f.single(step::kBetGroupResults, 0, 50 + n, line.seat)));
            chart.addRow(labels[static_cast<std::size_t>(n - 1)], row);
        }
        return;
    }

    if (mp.figure == MpChart::DepthAdvantage || mp.figure == MpChart::DepthWinRate) {
        if (mp.figure == MpChart::DepthAdvantage) viewIfThreeD(in, chart, 0, 4);
        if (mp.figure == MpChart::DepthWinRate) {
            viewIfThreeD(in, chart, 0, 6);
            chart.valueAxis.format = std::string(kDollarsPattern);
        }
        for (int d = 0; d < 80; ++d) {
            // A depth is drawn as soon as one line has a bet there. The other lines then get a 0
            // in that row, because each row must hold one value per series.
            const bool taken = std::any_of(lines.begin(), lines.end(), [&](const SideBySideLine& line) {
                return line.f.single(step::kDepthUnitsBet, d, line.seat) > 0;
            });
            if (!taken) continue;
            std::vector<double> row;
            for (const SideBySideLine& line : lines) {
                const ResultsFigures& f = line.f;
                const int s = line.seat;
                const float bet = f.single(step::kDepthUnitsBet, d, s);
                const float won = f.single(step::kDepthUnitsWon, d, s);
                const float seatBet = f.single(step::kSeatUnitsBet, s);
                double point = 0;
                if (bet > 0) {
                    // The depth must hold more than one ten-thousandth of the seat's bets. With
                    // 1,000,000 tenths bet by the seat, a depth with 50 shows 0 and one with 200
                    // is drawn. A seat total of zero or less waives the test.
                    const bool enoughBets = seatBet <= 0 || bet / seatBet > 0.0001f;
                    // Dividing and multiplying by 10 cancel out, leaving won over bet. Only the
                    // upper side is limited below: 40 won on 100 bet is cut from 0.4 to 0.3, while
                    // a loss of 0.4 is drawn in full.
                    const float advantage = won / 10 / bet * 10;
                    if (mp.figure == MpChart::DepthAdvantage) {
                        // A depth holding almost none of the seat's bets
                        // shows 0; an advantage of 30 % or more shows 30 %.
                        point = enoughBets ? std::min(advantage, 0.3f) : 0.0;
                    } else {
                        // Tenths become units, then units per hour, then dollars: 500 tenths in 10
                        // hours at a $25 unit give 5 units, or $125, per hour.
                        point = enoughBets && hours > 0 ? single(won / 10 / hours * unitSize(s)) : 0.0;
                    }
                }
                row.push_back(single(point));
            }
            chart.addRow(std::to_string(d + 1), row);
        }
        return;
    }

    // Depth and hand-type charts have returned by now, so only the two count axes reach this
    // choice.
    const CountTables& t = mp.axis == MpAxis::TrueCount ? kTrueCount : kRunningCount;
    if (mp.figure == MpChart::BlackjackRate) viewIfThreeD(in, chart, 0, 6);
    if (mp.figure == MpChart::WinRate) {
        chart.valueAxis.format = std::string(kDollarsPattern);
        if (mp.axis == MpAxis::TrueCount) viewIfThreeD(in, chart, 0, 6);
    }
    // The start value lies far below real results, so the first figure read replaces it. It is
    // worked out only for win rates and is not read for the other figures.
    float largestWon = -9999999.0f;
    if (mp.figure == MpChart::WinRate)
        for (const SideBySideLine& line : lines)
            for (int k = 0; k < t.size; ++k)
                largestWon = std::max(largestWon, static_cast<float>(line.f.single(t.unitsWon, k, line.seat)));
    // The division is reached only after the zero checks, so it can't divide by zero. The limit is
    // 5 percent either way: 30 won on 1000 bet passes, 60 on 1000 does not. This is tighter than
    // the 20 percent of the single-seat charts.
    const auto advantageTest = [&](const ResultsFigures& f, int k, int s) {
        const float bet = f.single(t.unitsBet, k, s);
        const float won = f.single(t.unitsWon, k, s);
        if (f.single(t.won, k, s) == 0 || f.single(t.lost, k, s) == 0 || bet == 0) return false;
        const float advantage = won / bet;
        return -0.05f < advantage && advantage < 0.05f;
    };
    // The point of seat s at index k, or nothing when the seat fails the test.
    const std::function<std::optional<double>(const SideBySideLine&, int)> point =
        [&](const SideBySideLine& line, int k) -> std::optional<double> {
        const ResultsFigures& f = line.f;
        const int s = line.seat;
        const float won = f.single(t.unitsWon, k, s);
        switch (mp.figure) {
            case MpChart::Advantage:
                if (!advantageTest(f, k, s)) return std::nullopt;
                return single(won / f.single(t.unitsBet, k, s));
            case MpChart::BlackjackRate: {
                const float blackjacks = f.single(t.blackjacks, k, s);
                const float hands = f.single(t.hands, k, s) + f.single(t.splits, k, s);
                // Both numbers must be positive because each ends up as a divisor in the next
                // step.
                if (!(blackjacks > 0) || !(hands > 0)) return std::nullopt;
                // This equals blackjacks over hands played, splits included: 4,750 in 100,000
                // hands give 0.0475. Rates of 15 percent and more are dropped as the noise of rare
                // counts.
                const float rate = 1.0f / (hands / blackjacks);
                if (!(rate > 0 && rate < 0.15f)) return std::nullopt;
                return single(rate);
            }
            case MpChart::WinRate:
                if (!(hours > 0)) return std::nullopt;
                // Counts whose result is 1 percent of the largest or less are left out. With a
                // largest result of 50,000, a count with 400 is dropped and one with -600 is kept.
                // The zero test comes first to protect the division.
                if (largestWon == 0 || !(std::fabs(static_cast<double>(won) / largestWon) > 0.01))
                    return std::nullopt;
                if (!advantageTest(f, k, s)) return std::nullopt;
                return single(won / hours * unitSize(s) / 10);
            default:
                return std::nullopt;
        }
    };
    // Rows are added from the lowest count up. Lines that fail the test at a count drawn for
    // another line are entered as 0, so the columns stay matched to the series.
    for (int k = t.size - 1; k >= 0; --k) {
        std::vector<double> row;
        bool taken = false;
        for (const SideBySideLine& line : lines) {
            const auto value = point(line, k);
            taken = taken || value.has_value();
            row.push_back(value.value_or(0.0));
        }
        if (taken) chart.addRow(std::to_string(t.zero - k), row);
    }
}

// --- "Summary Chart"
void summary(const GraphInputs& in, chart::ChartDescription& chart) {
    chart.title = title("Plus Counts vs. Minus Counts");
    chart.kind = chart::ChartKind::Doughnut;
    chart.look.gradientFrom = kDarkGreen;
    chart.series = {{"Won", SeriesDraw::AsChart, false, 1, {}},
                    {"BJ's", SeriesDraw::AsChart, false, 1, {}},
                    {"Lost", SeriesDraw::AsChart, false, 1, {}},
                    {"Tied", SeriesDraw::AsChart, false, 1, {}}};
    // This view is set whether or not the flat option is on, unlike in the charts that use
    // viewIfThreeD.
    chart.view = chart::View3D{46, 30};
    chart.legend = false;
    if (!oneSeat(in)) return;
    const ResultsFigures f(in.block);
    const int s = in.seat;
    // Adds up one side of the running count and turns it into a row of percentages. The bounds are
    // table indexes, both included, not counts.
    const auto side = [&](int from, int to, const char* label) {
        float won = 0, lost = 0;
        std::int64_t tied = 0, blackjacks = 0;
        for (int k = from; k <= to; ++k) {
            won += f.single(step::kRcHandsWon, k, s);
            lost += f.single(step::kRcHandsLost, k, s);
            // Ties and blackjacks are kept as whole numbers by rounding after each count, while
            // wins and losses add up as floats.
            tied = fmt::roundHalfEven(static_cast<double>(tied) + f.single(step::kRcHandsTied, k, s));
            blackjacks =
                fmt::roundHalfEven(static_cast<double>(blackjacks) + f.single(step::kRcBlackjacks, k, s));
        }
        // A side without hands gets no row, which also keeps the divisor below from being zero.
        if (!(static_cast<double>(won) + lost + static_cast<double>(tied) > 0)) return;
        // Blackjacks are part of the whole, so the four shares add up to 100: 400 won, 40
        // blackjacks, 480 lost and 80 tied give 40, 4, 48 and 8, in the order of the series.
        const double all = static_cast<double>(won) + lost + static_cast<double>(tied + blackjacks);
        chart.addRow(label, {won / all * 100, static_cast<double>(blackjacks) / all * 100, lost / all * 100,
                             static_cast<double>(tied) / all * 100});
    };
    // Count 0 belongs to the positive side.
    side(0, 70, "Positive Counts");
    // Indexes 71 to 140 are the counts -1 to -70.
    side(71, 140, "Negative Counts");
}

// --- "Floating Advantage"
void floatingAdvantage(const GraphInputs& in, chart::ChartDescription& chart) {
    chart.title = title("Floating Advantage");
    chart.kind = chart::ChartKind::Surface;
    chart.look.gradientFrom = kDarkGreen;
    const auto start = [&](int n) {
        return std::to_string(in.sim.FloatDeckRanges[static_cast<std::size_t>(n)]);
    };
    // A section's last card is the one before the given start, so neighbouring sections share no
    // card.
    const auto end = [&](int n) {
        return std::to_string(in.sim.FloatDeckRanges[static_cast<std::size_t>(n)] - 1);
    };
    // Together with the loop and the last section this makes eight series, one for each of the
    // eight values the rows below hold.
    chart.series.push_back({"Cards 1-" + end(1), SeriesDraw::AsChart, false, 1, {}});
    for (int k = 1; k <= 6; ++k)
        chart.series.push_back({"Cards " + start(k) + "-" + end(k + 1), SeriesDraw::AsChart, false, 1, {}});
    chart.series.push_back({"Cards " + start(7) + "-End", SeriesDraw::AsChart, false, 1, {}});
    chart.view = chart::View3D{100, 48};
    chart.legend = true;
    chart.plotRatio = 2.0;
    chart.valueAxis.format = "#0.00%";
    // Without a single seat the surface still gets its eleven level labels, each with an empty
    // row, so the axis is drawn without figures.
    if (!oneSeat(in)) {
        for (int r = 1; r <= 11; ++r)
            chart.rowLabels.push_back(r == 1 ? "0" : "+" + std::to_string(r - 1));
        chart.values.resize(11);
        return;
    }
    const ResultsFigures f(in.block);
    for (int level = 0; level <= 10; ++level) {
        std::vector<double> row;
        for (int section = 0; section < 8; ++section) {
            const double hands = static_cast<double>(f.single(step::kFaHands, section, level, in.seat)) +
                                 f.single(step::kFaSplits, section, level, in.seat);
            const float bet = f.single(step::kFaUnitsBet, section, level, in.seat);
            const float won = f.single(step::kFaUnitsWonLost, section, level, in.seat);
            // A cell needs at least 20,000 hands, splits included, or it shows 0. A cell with
            // 15,000 hands stays flat however high its advantage, which keeps chance peaks off the
            // surface.
            row.push_back(hands >= 20000 && bet != 0 ? single(won / bet) : 0.0);
        }
        chart.addRow(level == 0 ? "0" : "+" + std::to_string(level), row);
    }
}

// --- the charts the redraw draws itself
void handDepthWonLost(const GraphInputs& in, chart::ChartDescription& chart) {
    advantageAndWonLost(in, chart, "Hand Depth Won/Lost & Advantage", 20, 1.35);
    if (!oneSeat(in)) return;
    const ResultsFigures f(in.block);
    const int s = in.seat;
    const float seatBet = f.single(step::kSeatUnitsBet, s);
    for (int h = 0; h < 80; ++h) {
        const float bet = f.single(step::kDepthUnitsBet, h, s);
        if (!(bet > 0)) continue;
        const float won = f.single(step::kDepthUnitsWon, h, s);
        // Only the advantage is held at 0 for a thinly played depth; the units won there are still
        // drawn as they are.
        const bool enoughBets = seatBet <= 0 || bet / seatBet > 0.0001f;
        // A hand number holding almost none of the seat's bets shows 0; an
        // advantage of 30 % or more shows 30 %.
        const double advantage = enoughBets ? std::min(won / 10 / bet * 10, 0.3f) : 0.0f;
        chart.addRow(std::to_string(h + 1), {single(advantage), single(won / 10)});
    }
}

void handDepthPercentages(const GraphInputs& in, chart::ChartDescription& chart) {
    chart.title = title("Hand Depth Won/Lost/Tied");
    chart.kind = chart::ChartKind::Area;
    chart.stacked = true;
    chart.series = {{"Won", SeriesDraw::AsChart, false, 1, {}},
                    {"Lost", SeriesDraw::AsChart, false, 1, {}},
                    {"Tied", SeriesDraw::AsChart, false, 1, {}}};
    smoothIf(in, chart);
    viewIfThreeD(in, chart, 40, 28);
    chart.plotRatio = 1.6;
    chart.legend = true;
    // The rows carry plain hand counts and the axis scale turns them into shares, so the builder
    // does not divide by the row's total.
    chart.valueAxis.scale = AxisScale::PercentOfRow;
    if (!oneSeat(in)) return;
    const ResultsFigures f(in.block);
    for (int h = 0; h < 80; ++h) {
        const double won = f.single(step::kDepthHandsWon, h, in.seat);
        const double lost = f.single(step::kDepthHandsLost, h, in.seat);
        const double tied = f.single(step::kDepthHandsTied, h, in.seat);
        // Depths without hands are skipped, since a row that adds up to zero has no percentages.
        if (!(won + lost + tied > 0)) continue;
        chart.addRow(std::to_string(h + 1), {won, lost, tied});
    }
}

void streaks(const GraphInputs& in, chart::ChartDescription& chart) {
    chart.title = "    Streaks (" + in.chartName + ")";
    chart.kind = chart::ChartKind::Area;
    const bool hands = in.chartName == "Hands in a Row";
    // The order of the two series depends on the chart: wins come first for hands in a row, losses
    // first for the two hourly charts. The rows added below follow the same switch, and the two
    // must be changed together.
    chart.series = hands ? std::vector<chart::Series>{named("Won"), named("Lost")}
                         : std::vector<chart::Series>{named("Lost"), named("Won")};
    smoothIf(in, chart);
    viewIfThreeD(in, chart, 25, 10);
    chart.plotRatio = 1.7;
    chart.valueAxis.scale = AxisScale::Log;
    chart.legend = true;
    if (!oneSeat(in)) return;
    const ResultsFigures f(in.block);
    const int s = in.seat;
    if (in.chartName == "Units per Hour") {
        // "All" of seats betting units of different sizes has no hours by
        // units to draw (tableTotalsInSeatOne); the chart says why.
        if (in.allSeats && unitSizesDiffer(in.sim.SeatUnitSize, in.sim.PlayersChar)) {
            chart.note = kHoursInOwnUnitsNote;
            return;
        }
        // Winning hours are counted from index 0 and losing hours from index 210 of the same
        // table, so the point labelled "5" reads entries 4 and 214. Both must be above zero,
        // because a logarithmic axis can't show 0.
        for (int i = 0; i <= 208; ++i) {
            const double won = f.longValue(step::kHourlyResultCounts, i, s);
            const double lost = f.longValue(step::kHourlyResultCounts, i + 210, s);
            if (won > 0 && lost > 0) chart.addRow(std::to_string(i + 1), {lost, won});
        }
        return;
    }
    const int table = hands ? step::kHandStreaks : step::kHourStreaks;
    // Streaks of k wins are at index k - 1 and streaks of k losses at k + 20, so length 1 reads
    // entries 0 and 21 and length 20 reads 19 and 40. Each length gets a row, even an empty one.
    for (int k = 1; k <= 20; ++k) {
        const double won = f.single(table, k - 1, s);
        const double lost = f.single(table, k + 20, s);
        chart.addRow(std::to_string(k),
                     hands ? std::vector<double>{won, lost} : std::vector<double>{lost, won});
    }
}

// --- distributions, betting, percentages and cumulative results
const CountTables& tablesOf(std::string_view name) {
    // Any name that does not begin with "True" gets the running count, the hand-depth names too.
    // Callers therefore deal with depth and return before they ask for tables here.
    return name.starts_with("True") ? kTrueCount : kRunningCount;
}

void twoSeriesSetUp(const GraphInputs& in, chart::ChartDescription& chart, std::string_view heading, const char* first,
                    const char* second) {
    chart.title = title(heading);
    // The chart's kind and axes are left to the caller, as is the way each series is drawn. Rows
    // added later must hold their values in the order first, second.
    chart.series = {named(first), named(second)};
    smoothIf(in, chart);
    chart.legend = true;
}

void distribution(const GraphInputs& in, chart::ChartDescription& chart) {
    const bool depth = in.chartName == "Hand Depth Distribution";
    twoSeriesSetUp(in, chart,
                   depth ? "Hand Depth  Distribution"
                         : (in.chartName == "True Count Distribution" ? "True Count Distribution"
                                                                      : "Running Count Distribution"),
                   "Hands", "Units Bet");
    chart.kind = chart::ChartKind::Line;
    viewIfThreeD(in, chart, 11, 10);
    chart.plotRatio = in.chartName == "Running Count Distribution" ? 1.62 : 1.85;
    chart.valueAxis.format = "#.###%";
    chart.valueAxis.scale = AxisScale::Log;
    if (!oneSeat(in)) return;
    const ResultsFigures f(in.block);
    const int s = in.seat;
    if (depth) {
        double bets = 0, hands = 0;
        const auto played = [&](int d) {
            return static_cast<double>(f.single(step::kDepthHandsLost, d, s)) +
                   f.single(step::kDepthHandsWon, d, s) + f.single(step::kDepthHandsTied, d, s);
        };
        // The totals have to be complete before any share is worked out, hence two passes over the
        // depths.
        for (int d = 0; d < 80; ++d) {
            bets += f.single(step::kDepthUnitsBet, d, s);
            hands += played(d);
        }
        // A depth is divided by the total only if it has hands itself, and then the total can't be
        // zero.
        for (int d = 0; d < 80; ++d)
            if (played(d) > 0)
                chart.addRow(
                    std::to_string(d + 1),
                    {played(d) / hands, bets > 0 ? f.single(step::kDepthUnitsBet, d, s) / bets : 0.0});
        return;
    }
    const CountTables& t = tablesOf(in.chartName);
    double units = 0, hands = 0;
    const auto played = [&](int k) {
        return static_cast<double>(f.single(t.splits, k, s)) + f.single(t.hands, k, s);
    };
    for (int k = t.size - 1; k >= 0; --k) {
        // The total is kept in whole units while single counts stay in tenths, which is why the
        // share below is divided by 10 once more: 500 tenths of 1,000 units are 0.05.
        units += f.single(t.unitsBet, k, s) / 10.0;
        hands += played(k);
    }
    // Leaving here with no hands played keeps the next loop from dividing by zero.
    if (!(hands > 0)) return;
    for (int k = t.size - 1; k >= 0; --k) {
        // Counts with one hand in 10,000 or fewer are not drawn: in a million hands a count needs
        // more than 100. The skipped counts stay in the totals, so the drawn shares can add up to
        // slightly less than one.
        const double share = played(k) / hands;
        // With no units bet the units series shows 0 rather than a division by zero.
        if (share > 0.0001)
            chart.addRow(std::to_string(t.zero - k),
                         {share, units > 0 ? f.single(t.unitsBet, k, s) / units / 10 : 0.0});
    }
}

void betting(const GraphInputs& in, chart::ChartDescription& chart) {
    const bool depth = in.chartName == "Hand Depth Betting";
    twoSeriesSetUp(in, chart, in.chartName, "Total Bet", "Average Bet");
    chart.kind = chart::ChartKind::Combination;
    // The average bet is a few units while the total can run to millions, so the average gets bars
    // on an axis of its own and the total a line on the main one.
    chart.series[1].draw = SeriesDraw::Bar;
    chart.series[1].secondaryAxis = true;
    chart.series[0].draw = SeriesDraw::Line;
    viewIfThreeD(in, chart, 11, 10);
    chart.plotRatio = depth ? 1.5 : (in.chartName == "True Count Betting" ? 1.85 : 1.6);
    chart.valueAxis.format = "#.0E+#0";
    chart.secondaryAxis.visible = true;
    if (!oneSeat(in)) return;
    const ResultsFigures f(in.block);
    const int s = in.seat;
    if (depth) {
        for (int d = 0; d < 80; ++d) {
            const float hands = f.single(zb::step::HandsByDepth, d, s);
            const float bet = f.single(step::kDepthUnitsBet, d, s);
            // Tenths are turned into units before averaging: 6,000 tenths over 400 hands are a
            // total of 600 and an average of 1.5 units.
            if (hands > 0) chart.addRow(std::to_string(d + 1), {single(bet / 10), single(bet / 10 / hands)});
        }
        return;
    }
    const CountTables& t = tablesOf(in.chartName);
    for (int k = t.size - 1; k >= 0; --k) {
        // A split makes a further hand, so splits are part of the divisor; without them the
        // average bet would come out too high.
        const float hands = f.single(t.splits, k, s) + f.single(t.hands, k, s);
        const float bet = f.single(t.unitsBet, k, s);
        if (hands > 0) chart.addRow(std::to_string(t.zero - k), {single(bet / 10), single(bet / 10 / hands)});
    }
}

void percentages(const GraphInputs& in, chart::ChartDescription& chart) {
    const bool trueCount = in.chartName == "True Count Percentages";
    chart.title = title(trueCount ? "True Count Won/Lost/Tied" : "Running Count Won/Lost/Tied");
    chart.kind = chart::ChartKind::Area;
    chart.series = {named("Won"), named("Lost"), named("Tied")};
    smoothIf(in, chart);
    viewIfThreeD(in, chart, 46, 10);
    chart.legend = true;
    chart.plotRatio = 1.5;
    chart.valueAxis.scale = AxisScale::PercentOfRow;
    chart.stacked = true;
    if (!oneSeat(in)) return;
    const ResultsFigures f(in.block);
    const int s = in.seat;
    const CountTables& t = trueCount ? kTrueCount : kRunningCount;
    // The seat's setting applies to the true count alone. With it on, index 37, count 3, is
    // labelled "1.5".
    const bool halfPoints = trueCount && in.seats.SeatHalfTcChar[static_cast<std::size_t>(s)] == 'Y';
    for (int k = t.size - 1; k >= 0; --k) {
        const float won = f.single(t.won, k, s);
        const float lost = f.single(t.lost, k, s);
        const float tied = f.single(t.tied, k, s);
        // A count without hands would give the percentage axis a row that adds up to zero.
        if (!(lost + won + tied > 0)) continue;
        const int count = t.zero - k;
        const std::string label = countLabel(count, trueCount && halfPoints);
        chart.addRow(label, {won, lost, tied});
    }
}

void cumulative(const GraphInputs& in, chart::ChartDescription& chart) {
    chart.title = title(in.chartName);
    chart.kind = chart::ChartKind::Combination;
    chart.series = {{"Advantage", SeriesDraw::Line, false, 3, {}},
                    {"Won/Lost", SeriesDraw::Area, true, 1, {}}};
    smoothIf(in, chart);
    viewIfThreeD(in, chart, 26, 10);
    chart.legend = true;
    chart.plotRatio = 1.35;
    chart.valueAxis.format = "0.0%";
    chart.secondaryAxis = {std::string(kUnitsPattern), AxisScale::Linear, true};
    if (!oneSeat(in)) return;
    const ResultsFigures f(in.block);
    const int s = in.seat;
    // Both sums are in tenths and grow through the loops below. The row helper reads them as they
    // stand when called, so a step must be added to both before its row is drawn.
    double bets = 0, won = 0;
    // With nothing bet yet the advantage shows 0 rather than a division by zero.
    const auto row = [&](std::string label) {
        chart.addRow(std::move(label), {bets != 0 ? won / bets : 0.0, won / 10});
    };
    if (in.chartName == "Hand Depth Cumulative") {
        for (int d = 0; d < 80; ++d) {
            const float bet = f.single(step::kDepthUnitsBet, d, s);
            bets += bet;
            won += f.single(step::kDepthUnitsWon, d, s);
            // A depth without bets changes neither the advantage nor the need for a point, so it
            // gets no row.
            if (bet > 0) row(std::to_string(d + 1));
        }
        return;
    }
    const CountTables& t = tablesOf(in.chartName);
    double hands = 0;
    for (int k = 0; k < t.size; ++k)
        hands += static_cast<double>(f.single(t.splits, k, s)) + f.single(t.hands, k, s);
    // Unlike the other count charts this one starts at the highest count, so the point at +3
    // covers the count +3 and all above it. Reversing the loop would turn it into the result of
    // the counts at and below each point.
    for (int k = 0; k < t.size; ++k) {
        bets += f.single(t.unitsBet, k, s);
        won += f.single(t.unitsWon, k, s);
        const double played = static_cast<double>(f.single(t.splits, k, s)) + f.single(t.hands, k, s);
        // The share is tested after adding, so a rare count gets no point of its own but still
        // counts in the points that follow.
        if (hands > 0 && played / hands > 0.0001) row(std::to_string(t.zero - k));
    }
}

// --- by bet size and hand type: (column 0..5, row 0..55, seat) with the
// columns hands, won, lost, tied, units bet, units won (tenths)
constexpr std::array<const char*, 5> kHandTypeLabels = {"Insure", "Surrender", "Split", "Soft-DD", "Hard-DD"};
// Rows 0 to 50 are the bet sizes 1 to 51, and the five hand types follow in rows 51 to 55. The
// side-by-side hand-type chart reads the same rows as 50 + n.
constexpr int kFirstHandTypeRow = 51;

float handType(const ResultsFigures& f, int seat, int row, int column) {
    // The table is indexed column, row, seat, the reverse of this helper's arguments. All three
    // are plain integers, so a mix-up would compile without complaint.
    return f.single(step::kBetGroupResults, column, row, seat);
}

void barLook(const GraphInputs& in, chart::ChartDescription& chart) {
    // Stacking and series are not set here, because the three charts sharing this look differ in
    // both.
    chart.kind = chart::ChartKind::Bar;
    viewIfThreeD(in, chart, 20, 10);
    chart.legend = true;
    chart.plotRatio = 1.5;
    chart.valueAxis.format = "#.E+#0";
}

// "Units Bet", also drawn for the menu's "Bet Size", whose title it carries.
void unitsBet(const GraphInputs& in, chart::ChartDescription& chart) {
    chart.title = title("Bet Size");
    barLook(in, chart);
    chart.stacked = true;
    chart.series = {named("Won"), named("Lost"), named("Tied")};
    if (!oneSeat(in)) return;
    const ResultsFigures f(in.block);
    for (int r = 0; r <= 50; ++r) {
        // Bet sizes at which nothing was bet are left out, so the labels on the axis can skip
        // numbers.
        if (handType(f, in.seat, r, 4) == 0) continue;
        std::vector<double> row;
        for (int j = 1; j <= 3; ++j)
            row.push_back(single(std::fabs(handType(f, in.seat, r, j)) * 1000.0f / 100.0f));
        chart.addRow(std::to_string(r + 1), row);
    }
}

void handTypesHands(const GraphInputs& in, chart::ChartDescription& chart) {
    chart.title = "    Hand Types (Hands)";
    barLook(in, chart);
    chart.stacked = true;
    chart.series = {named("Hands Won"), named("Hands Lost"), named("Hands Tied"), named("Units W/L")};
    // The first three series are stacked hand counts; the fourth is an amount that can be negative
    // and would distort the stack, so it is moved to the second axis.
    chart.series[3].secondaryAxis = true;
    chart.series[3].colour = chart::Rgb{255, 128, 0};
    chart.secondaryAxis = {"#.E+#0", AxisScale::Linear, true};
    if (!oneSeat(in)) return;
    const ResultsFigures f(in.block);
    for (int n = 0; n < 5; ++n) {
        const int r = kFirstHandTypeRow + n;
        chart.addRow(kHandTypeLabels[static_cast<std::size_t>(n)],
                     {std::fabs(handType(f, in.seat, r, 1)), std::fabs(handType(f, in.seat, r, 2)),
                      std::fabs(handType(f, in.seat, r, 3)), handType(f, in.seat, r, 5)});
    }
}

void handTypesUnits(const GraphInputs& in, chart::ChartDescription& chart) {
    chart.title = "    Hand Types (Units)";
    barLook(in, chart);
    // These bars are not stacked: the result can be a loss, and it is meant to be compared with
    // the bet rather than added to it.
    chart.series = {named("Units Bet"), named("Units Won/Lost")};
    if (!oneSeat(in)) return;
    const ResultsFigures f(in.block);
    for (int n = 0; n < 5; ++n) {
        const int r = kFirstHandTypeRow + n;
        chart.addRow(kHandTypeLabels[static_cast<std::size_t>(n)],
                     {handType(f, in.seat, r, 4), handType(f, in.seat, r, 5)});
    }
}

void unitsBetPercentages(const GraphInputs& in, chart::ChartDescription& chart) {
    chart.title = title("Units Won/Lost/Tied");
    chart.kind = chart::ChartKind::Area;
    chart.stacked = true;
    chart.series = {named("Won"), named("Lost"), named("Tied")};
    smoothIf(in, chart);
    viewIfThreeD(in, chart, 20, 10);
    chart.legend = true;
    chart.plotRatio = 1.53;
    chart.valueAxis.scale = AxisScale::PercentOfRow;
    if (!oneSeat(in)) return;
    const ResultsFigures f(in.block);
    for (int r = 0; r <= 50; ++r) {
        const float bet = handType(f, in.seat, r, 4);
        if (!(bet > 0)) continue;
        std::vector<double> row;
        // Within a row the bet size, the 1000 and the divisor are the same for wins, losses and
        // ties. On an axis showing percent of the row they cancel out: 43 won, 48 lost and 9 tied
        // hands are drawn as 43, 48 and 9 percent.
        for (int j = 1; j <= 3; ++j)
            row.push_back(single(static_cast<float>(r + 1) * handType(f, in.seat, r, j) * 1000.0f / bet));
        chart.addRow(std::to_string(r + 1), row);
    }
}

void spreadVersusAdvantage(const GraphInputs& in, chart::ChartDescription& chart) {
    chart.title = title("MP Spread vs. Advantage");
    chart.kind = chart::ChartKind::Bubble;
    chart.valueAxis.format = "0.0%";
    chart.plotRatio = 1.7;
    std::vector<double> row;
    for (const SideBySideLine& line : sideBySideLines(in)) {
        const ResultsFigures& f = line.f;
        const int s = line.seat;
        // The start values lie outside the bet sizes 1 to 51, so the first size with a won hand
        // replaces both. Hands won at bets from 1 to 8 give a spread of 8.
        int smallest = 999, largest = -999;
        for (int b = 1; b <= 51; ++b)
            if (handType(f, s, b - 1, 1) > 0) {
                smallest = std::min(smallest, b);
                largest = std::max(largest, b);
            }
        const double bet = f.single(step::kSeatUnitsBet, s);
        const double won = f.single(step::kSeatUnitsWonLost, s);
        // Each line takes three series, matched by three values in the row: spread, advantage and
        // a fixed 0.3. Only the first carries the name; the other two are left unnamed.
        chart.series.push_back(named(line.name));
        chart.series.push_back(named(""));
        chart.series.push_back(named(""));
        // The advantage is what was won per unit bet.
        row.push_back(static_cast<double>(largest) / smallest);
        row.push_back(bet > 0 ? won / bet : 0.0);
        row.push_back(0.3);
    }
    // All lines go into a single unlabelled row, three values each, so the row is added only after
    // the loop.
    chart.addRow("", row);
}

// --- the dealt-hand surfaces: (up card 0..9, hand row 0..19, seat), up
// card 9 the ace
void dealtHands(const GraphInputs& in, chart::ChartDescription& chart) {
    chart.title = "    Hands Dealt (" + in.chartName + ") ";
    chart.kind = chart::ChartKind::Surface;
    chart.look.gradientFrom = kDarkGreen;
    // The ace comes first among the series although the tables hold it last, at index 9. The rows
    // are read in the matching order 9, 0, 1 to 8 further down.
    chart.series.push_back(named("A"));
    for (int card = 2; card <= 10; ++card)
        chart.series.push_back(named(std::to_string(card)));
    chart.view = chart::View3D{100, 48};
    chart.legend = true;
    chart.plotRatio = 2.0;
    const std::string& name = in.chartName;
    chart.valueAxis.format = name == "Win Rate"                    ? "$#.E+#0"
                             : name == "Advantage"                 ? "#0.00%"
                             : name == "Average Bet"               ? "#######.0"
                             : name == "Percentage of Dealt Hands" ? "#.0%"
                                                                   : "#.E+#0";
    // The labels are listed in the order the rows are added: 15 hard totals, then 19 soft hands
    // and pairs, 34 in all. Their number must equal the rows added below, or labels and figures
    // drift apart.
    std::vector<std::string> labels;
    for (int total = 5; total <= 19; ++total)
        labels.push_back(std::to_string(total));
    for (int card = 2; card <= 9; ++card)
        labels.push_back("A," + std::to_string(card));
    labels.push_back("A,X");
    labels.push_back("A,A");
    for (int card = 2; card <= 9; ++card)
        labels.push_back(std::to_string(card) + "," + std::to_string(card));
    labels.push_back("X,X");
    if (!oneSeat(in)) {
        chart.rowLabels = labels;
        // Without a single seat the surface has its 34 labelled rows, all of them empty.
        chart.values.resize(labels.size());
        return;
    }
    const ResultsFigures f(in.block);
    const int s = in.seat;
    const float rounds = f.seatRoundsPlayed(s);
    const float hours = f.hoursPlayed();
    const float unitSize = static_cast<float>(in.sim.SeatUnitSize[static_cast<std::size_t>(s + 1)]);
    // Picks the figure by the chart's name, with each division guarded so that a hand never dealt
    // gives 0. "Win Rate" is not tested for: it is what remains, so a new name without its own
    // line here would be drawn as dollars per hour.
    const auto value = [&](float dealt, float won, float bet) -> double {
        if (name == "Number Dealt") return dealt;
        if (name == "Units Won/Lost") return single(won / 10);
        if (name == "Total Bet") return single(bet / 10);
        if (name == "Percentage of Dealt Hands") return rounds > 0 ? single(dealt / rounds) : 0.0;
        // The bet is in tenths: 3,000 over 200 hands dealt is an average of 1.5 units.
        if (name == "Average Bet") return dealt != 0 ? single(static_cast<double>(bet) / dealt / 10) : 0.0;
        if (name == "Advantage") return bet != 0 ? single(static_cast<double>(won) / bet) : 0.0;
        if (name == "Won/Lost per Hand") return dealt != 0 ? single(won / 10 / dealt) : 0.0;
        return hours > 0 ? single(won / hours * unitSize / 10) : 0.0;  // "Win Rate"
    };
    // The position runs on through both calls of addRows, so the second call carries on where the
    // hard totals ended.
    std::size_t label = 0;
    const auto addRows = [&](int first, int last, int dealtStep, int wonStep, int betStep) {
        for (int r = first; r <= last; ++r) {
            std::vector<double> row;
            for (const int u : {9, 0, 1, 2, 3, 4, 5, 6, 7, 8})
                row.push_back(value(f.single(dealtStep, u, r, s), f.single(wonStep, u, r, s),
                                    f.single(betStep, u, r, s)));
            chart.addRow(labels[label++], row);
        }
    };
    // Hard row 3 is a total of 5 and row 17 a total of 19, so the total is the row plus 2. The
    // hard hands must be added before the soft hands and pairs to meet their labels.
    addRows(3, 17, step::kHardHandCount, step::kHardHandUnitsWon, step::kHardHandUnitsBet);
    addRows(1, 19, step::kSoftPairHandCount, step::kSoftPairHandUnitsWon, step::kSoftPairHandUnitsBet);
}

using Block = void (*)(const GraphInputs&, chart::ChartDescription&);
struct NamedBlock {
    std::string_view name;
    Block block;
};
// Several names may share a builder, which then tells them apart by the chart name in its inputs.
// The two won/lost charts go through small functions because their builder needs a table and a
// heading besides the inputs.
const std::array<NamedBlock, 29> kBuiltBlocks = {{
    {"Units Bet", unitsBet},
    {"MP Spread vs. Advantage", spreadVersusAdvantage},
    {"Hand Types W/L/T", handTypesHands},
    {"Hand Types Units", handTypesUnits},
    {"Units Bet Percentages", unitsBetPercentages},
    {"Win Rate", dealtHands},
    {"Won/Lost per Hand", dealtHands},
    {"Number Dealt", dealtHands},
    {"Units Won/Lost", dealtHands},
    {"Advantage", dealtHands},
    {"Average Bet", dealtHands},
    {"Total Bet", dealtHands},
    {"Percentage of Dealt Hands", dealtHands},
    {"Running Count Won/Lost",
     [](const GraphInputs& in, chart::ChartDescription& c) {
         countWonLost(in, c, kRunningCount, "Running Count Won/Lost & Advantage");
     }},
    {"True Count Won/Lost",
     [](const GraphInputs& in, chart::ChartDescription& c) {
         countWonLost(in, c, kTrueCount, "True Count Won/Lost & Advantage");
     }},
    {"Running Count Distribution", distribution},
    {"True Count Distribution", distribution},
    {"Hand Depth Distribution", distribution},
    {"True Count Betting", betting},
    {"Running Count Betting", betting},
    {"Hand Depth Betting", betting},
    {"True Count Percentages", percentages},
    {"True Count Cumulative", cumulative},
    {"Running Count Cumulative", cumulative},
    {"Hand Depth Cumulative", cumulative},
    {"Running CountPercentages", percentages},
    {"Summary Chart", summary},
    {"Floating Advantage", floatingAdvantage},
    // The menu's "Bet Size" draws the "Units Bet" chart.
    {"Bet Size", unitsBet},
}};

}  // namespace

// The span refers to a constant array with static lifetime, so callers may keep it.
std::span<const std::string_view> resultsChartCatalogue() {
    return kCatalogue;
}
std::span<const std::string_view> redrawnCharts() {
    return kRedrawn;
}

bool chartBuilt(std::string_view name) {
    // A name counts as built if RedrawGraph would find a builder for it: among the five redrawn
    // charts, the side-by-side charts or the built blocks.
    if (name.empty()) return false;
    if (std::find(kRedrawn.begin(), kRedrawn.end(), name) != kRedrawn.end()) return true;
    if (mpChartOf(name)) return true;
    return std::any_of(kBuiltBlocks.begin(), kBuiltBlocks.end(),
                       [&](const NamedBlock& b) { return b.name == name; });
}

std::string chartGroupOf(std::string_view name) {
    return std::find(kDealtHandCharts.begin(), kDealtHandCharts.end(), name) != kDealtHandCharts.end()
               ? std::string(kDealtHands)
               : std::string();
}

// Gives the starting look that the builders then refine. It also writes to the caller's options,
// switching the backdrop off for flat charts, so it has to run before anything else reads them.
chart::ChartDescription defaultchart(const std::string& chartName, GraphOptions& options) {
    chart::ChartDescription chart;
    chart::Look& look = chart.look;
    look.flat = options.flat;
    look.largeFonts = options.wideWindow;
    if (options.flat) options.backdrop = false;
    look.axisText = options.flat ? kBlack : kYellow;
    look.backdrop = options.flat ? chart::Rgb{255, 255, 192} : chart::Rgb{192, 192, 192};
    look.gradient = options.backdrop;
    look.legendText = options.backdrop ? kYellow : kBlue;
    look.titlePicture = options.titlePicture;
    // Fifteen twips per pixel is a screen of 96 dots per inch; on other screens the title is given
    // a fixed size of 10 points.
    if (options.twipsPerPixel != 15) look.titlePoints = 10;
    chart.title = "    " + chartName;
    // The one blank series is a placeholder. It is cleared before a builder runs, because some
    // builders append their series instead of replacing the list.
    chart.series = {chart::Series{}};
    return chart;
}

bool BuildResultsChart(const GraphInputs& in, chart::ChartDescription& chart) {
    // Returns false with the chart untouched when the name belongs to neither table, which tells
    // RedrawGraph to look among its own five charts.
    if (const MpChart* mp = mpChartOf(in.chartName)) {
        chart.series.clear();
        multiPlayer(in, chart, *mp);
        return true;
    }
    for (const NamedBlock& b : kBuiltBlocks) {
        if (b.block && b.name == in.chartName) {
            chart.series.clear();
            b.block(in, chart);
            return true;
        }
    }
    return false;
}

std::string allSeatsUnitsNote(int seatOneUnitSize) {
    return ", in seat 1's units of $" + std::to_string(seatOneUnitSize);
}

std::string chartedSeatsName(const GraphInputs& in, bool sideBySide) {
    if (in.allSeats) return "All";
    // The single seat is indexed from 0 and shown from 1, whereas the charted seats below already
    // count from 1.
    if (!sideBySide) return (in.playersSummed ? "Player at Seat " : "Seat ") + std::to_string(in.seat + 1);
    const std::vector<int>& seats = in.chartedSeats;
    std::string name = in.playersSummed ? "Players at Seats " : "Seats ";
    if (seats.size() == 1) return (in.playersSummed ? "Player at Seat " : "Seat ") + std::to_string(seats[0]);
    // Seats 2, 3, 4 span three numbers and are three seats, giving "Seats 2 to 4"; 1, 3, 6 span
    // six and give "Seats 1, 3 and 6". The test relies on the list being in rising order without
    // repeats.
    const bool run = !seats.empty() && seats.back() - seats.front() + 1 == static_cast<int>(seats.size());
    if (run) return name + std::to_string(seats.front()) + " to " + std::to_string(seats.back());
    for (std::size_t k = 0; k < seats.size(); ++k)
        name += (k == 0 ? "" : k + 1 == seats.size() ? " and " : ", ") + std::to_string(seats[k]);
    return name;
}

chart::ChartDescription RedrawGraph(const GraphInputs& inputs, GraphOptions& options) {
    chart::ChartDescription chart = defaultchart(inputs.chartName, options);
    GraphInputs in = inputs;
    // The builders must see the options as defaultchart left them, not as they came in. The inputs
    // are constant, so a copy carries the changed options.
    in.options = options;
    if (!BuildResultsChart(in, chart)) {
        chart.series.clear();
        if (in.chartName == "Hand Depth Won/Lost")
            handDepthWonLost(in, chart);
        else if (in.chartName == "Hand Depth Percentages")
            handDepthPercentages(in, chart);
        else if (in.chartName == "Hands in a Row" || in.chartName == "Units per Hour" ||
                 in.chartName == "Hours in a Row")
            streaks(in, chart);
        else
            chart.series = {chart::Series{}};
    }
    // The finish every chart shares.
    // Cells the builders fill with zeros for want of figures count as none.
    const bool noFigure = std::none_of(chart.values.begin(), chart.values.end(), [](const auto& row) {
        return std::any_of(row.begin(), row.end(), [](const std::optional<double>& v) { return v && *v != 0; });
    });
    if (noFigure && in.sim.MassiveData == 0 && !mpChartOf(in.chartName)) chart.note = kNoMassiveDataNote;
    // The title names whose figures are drawn.
    const std::size_t end = chart.title.find_last_not_of(' ');
    chart.title =
        "   " + chart.title.substr(0, end == std::string::npos ? 0 : end + 1) + " - " +
        chartedSeatsName(in, mpChartOf(in.chartName) != nullptr || in.chartName == "MP Spread vs. Advantage");
    // The unit size is added only for a total over seats with different units, and only on charts
    // drawn in units; percentages and dollar amounts need no such remark.
    if (in.allSeats && unitSizesDiffer(in.sim.SeatUnitSize, in.sim.PlayersChar) &&
        std::find(kChartsInUnits.begin(), kChartsInUnits.end(), in.chartName) != kChartsInUnits.end())
        chart.title += allSeatsUnitsNote(in.sim.SeatUnitSize[1]);
    chart.look.titleText = {255, 255, 255};
    chart.look.titleAtTop = in.chartGroup == kDealtHands;
    // These two lines override the colours set by defaultchart. As flat also turns the backdrop
    // off, a flat chart ends with a black legend and blue axis text.
    if (options.flat) chart.look.legendText = kBlack;
    if (!options.backdrop) chart.look.axisText = kBlue;
    // On the gradient the series' dark colours (the turn's blue, the seventh
    // seat's dark green) would hardly show: each is lightened until it
    // stands out on the green halfway down, as the chart window's are. The
    // graphs window has no colour of the user's to keep.
    if (chart.look.gradient) {
        // This has to follow the builders, since it works through the final list of series,
        // including the black line of the total. The ground is taken once, before any series
        // changes colour.
        const chart::Rgb ground = threeDColoursOf(chart).ground;
        for (std::size_t s = 0; s < chart.series.size(); ++s)
            chart.series[s].colour =
                chart::seriesColourOn(ground, seriesColourOf(chart, static_cast<int>(s)));
    }
    return chart;
}

}  // namespace zb::results
