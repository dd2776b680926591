// What the chart window draws for a request; see chart_builders.h.
#include "app/tools/logic/chart_builders.h"

#include <algorithm>
#include <cmath>

#include "common/format/number_format.h"

namespace zb::tools {

namespace {

// Strips blanks alone, so tabs stay. An all-blank name returns an empty string here, before npos
// could reach substr as a start.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The compared archives: the column each fills, its name, its series.
struct Compared {
    int column;
    int nameIndex;    // into seriesNames
    int series;       // of the request
    int labelLevels;  // column-label levels set before its name
};
// Slot i of compareArchives fills column i + 2 from series i + 1, because column 1 and series 0
// belong to the current batch: slot 0 goes to column 2, slot 4 to column 6. The label levels stop
// growing at 4.
constexpr Compared kCompared[5] = {{2, 1, 1, 2}, {3, 2, 2, 3}, {4, 3, 3, 4}, {5, 4, 4, 4}, {6, 5, 5, 4}};

// A negative count gives no points, and the upper bound keeps the point loops below within
// kChartPoints.
int cutPoints(int n) { return std::clamp(n, 0, kChartPoints); }

// The standard Gaussian density laid over 1201 rows from -3 to +3 deviations
// in steps of 1/200; `secondColumn` says which rows go to column 2.
template <class SecondColumn>
void bellCurve(ChartModel& chart, bool labels, SecondColumn secondColumn) {
    const double root = std::pow(2 * 3.14159265358979, 0.5);
    // Works from both tails towards the middle: j = 600 writes rows 1 and 1201, and j = 0 writes
    // row 601 twice with the same values.
    for (int j = 600; j >= 0; --j) {
        const double density = std::exp(-std::pow(j / 200.0, 2) / 2) / root;
        for (int side : {-1, 1}) {
            const int row = 601 + side * j;
            chart.setCurrentRow(row);
            // Labels fall on the half deviations: j = 100 labels row 501 with -0.5 and row 701
            // with 0.5. The rows between get an empty label.
            if (labels) chart.setRowLabel(j % 100 == 0 ? chart.doubleText(side * j / 200.0) : std::string());
            // Both cells are zeroed before the density goes into one of them, so the two series
            // share no row and together make up one curve.
            for (int column : {1, 2}) {
                chart.setCurrentColumn(column);
                chart.setData("0");
            }
            chart.setCurrentColumn(secondColumn(row, j) ? 2 : 1);
            chart.setData(chart.doubleText(density));
        }
    }
}

}  // namespace

ChartMode chartModeOf(const ChartRequest& request) {
    if (request.riskChart) return ChartMode::Risk;
    if (request.indexChart) return ChartMode::Index;
    return ChartMode::Custom;
}

std::string chartTitleOf(const ChartRequest& request) {
    switch (chartModeOf(request)) {
        case ChartMode::Risk:
            return (request.riskTitle.empty() ? request.style : request.riskTitle) + "     ";
        case ChartMode::Index:
            return request.style + "     ";
        case ChartMode::Custom:
            break;
    }
    return "     Custom Chart";
}

void applyDefaultLook(ChartModel& chart, bool flat, ChartMode mode) {
    chart.flat = flat;
    if (mode == ChartMode::Custom && chart.rowCount() == 0) chart.rowLabelCount = 0;
    chart.elevation = flat ? 90 : 20;
    chart.rotation = flat ? 0 : 10;
    chart.wallWidth = flat ? 0 : 6;
    chart.baseHeight = flat ? 0 : 6;
    // A caller that wants no legend has to clear it after this call, as buildRiskChart does.
    chart.legend = true;
    chart.legendBelow = true;
    chart.xAxis.ticks = false;
}

// Sets the look, grid and labels the risk charts share, then picks one branch that resizes the
// grid and fills it through the chart's current row and column. The style is tested first, so
// "Goal/Bankroll/Risk" wins over whatever xTitle says.
void buildRiskChart(const ChartRequest& rq, ChartModel& chart, bool flat) {
    // The shuffle-point chart's number of points, from the deck's pair.
    int shufflePoints = 0;
    if (rq.xTitle == "Shuffle Point (Cards)" && !rq.calculatorChart) {
        int first = 0, last = 0;
        // The pairs are stored from deck 4 down: deck 4 uses entries 0 and 1, deck 0 entries 8 and
        // 9. A deck outside 0 to 4 leaves first and last at 0, which counts as one point.
        if (rq.shufflePointDeck >= 0 && rq.shufflePointDeck <= 4) {
            const int pair = 2 * (4 - rq.shufflePointDeck);
            first = rq.shufflePointRange[pair];
            last = rq.shufflePointRange[pair + 1];
        }
        // A range that runs backwards becomes a single point: 40 to 30 would otherwise count -9.
        if (last - first + 1 < 1) last = first;
        shufflePoints = cutPoints(last - first + 1);
    }
    const bool compared = rq.compareArchives[0] != -1;
    const bool score = rq.source == "Custom vs. Optimal SCORE";
    // A copy, because the request is const and its first three names may be replaced below.
    std::array<std::string, 6> names = rq.seriesNames;
    if (rq.quillamFunctionRunning) {
        names[0] = "TIRA";
        names[1] = "GALP";
        names[2] = "HiLo";
    }

    chart.elevation = 20;
    chart.rotation = 10;
    applyDefaultLook(chart, flat, ChartMode::Risk);
    chart.setRowCount(10);
    chart.type = compared ? chartType::Line : chartType::Area3D;
    int columns = 1;
    if (compared) columns = 2;
    // The width follows the highest slot in use, not the number of slots used: slots 0 and 2 give
    // 4 columns, and column 3 gets no compared series.
    for (int i = 1; i < 5; ++i)
        if (rq.compareArchives[i] != -1) columns = i + 2;
    // The SCORE chart shows two series of the current batch and no compared ones.
    const bool comparing = compared && !(score && rq.xTitle == "Shuffle Point (Cards)");
    // The columns must exist before they are labelled, since setColumnLabel ignores a column
    // outside the grid.
    chart.setColumnCount(columns);
    chart.setCurrentColumn(1);
    chart.setColumnLabel(trimmed(names[0]));
    for (int i = 0; i < 5; ++i) {
        if (rq.compareArchives[i] == -1) continue;
        // The last slot in use decides the value that remains after the loop.
        chart.columnLabelCount = kCompared[i].labelLevels;
        chart.setCurrentColumn(kCompared[i].column);
        chart.setColumnLabel(trimmed(names[kCompared[i].nameIndex]));
    }
    chart.xAxis.title = rq.xTitle;
    chart.xAxis.titleVisible = true;
    chart.yAxis.title = rq.yTitle;
    chart.yAxis.titleVisible = true;
    // Undoes the legend that applyDefaultLook switched on, so this has to come after that call.
    // Compared archives get it back just below.
    chart.legend = false;
    chart.plotProportion = 1.35;
    chart.yAxis.labelFormat = rq.style == "Goal/Hands" || rq.style == "Bankroll/Hands" ? "0" : "0.0%";
    if (compared) {
        chart.legend = true;
        chart.legendBelow = true;
    }
    // Writes the compared values into the row the caller has selected, then goes back to column 1,
    // where the caller's next setData belongs.
    auto comparisons = [&](int point) {
        if (!comparing) return;
        for (int i = 0; i < 5; ++i) {
            if (rq.compareArchives[i] == -1) continue;
            chart.setCurrentColumn(kCompared[i].column);
            chart.setData(chart.singleText(rq.value(point, kCompared[i].series)));
            chart.setCurrentColumn(1);
        }
    };

    if (rq.style == "Goal/Bankroll/Risk") {
        chart.rowLabelCount = 1;
        chart.columnLabelCount = 10;
        chart.type = chartType::Area;
        chart.legend = true;
        chart.setColumnCount(10);
        const int n = cutPoints(rq.riskRowCount);
        const float g = rq.rangeChartBase;
        // The series run backwards across the columns: k = 10 puts series 9 in column 1, and k = 1
        // puts series 0 in column 10.
        for (int k = 10; k >= 1; --k) {
            chart.setCurrentColumn(11 - k);
            chart.setRowCount(n);
            // With a base of 1200 the labels rise from 300 in column 1 to 1200 in column 10, in
            // steps of 100.
            chart.setColumnLabel(chart.singleText(g - static_cast<float>(k - 1) * g / 12));
            for (int p = 0; p < n; ++p) {
                chart.setCurrentRow(p + 1);
                chart.setRowLabel(chart.singleText(rq.xValues[p]));
                chart.setData(chart.singleText(rq.value(p, k - 1)));
            }
        }
    } else if (rq.xTitle == "Shuffle Point (Cards)") {
        chart.yAxis.labelFormat = chart.locale().decimalPoint == "," ? "0,0" : "0.0";
        if (score) {
            chart.setColumnCount(2);
            chart.type = chartType::Line;
        }
        chart.plotProportion = 2.0;
        chart.setCurrentColumn(1);
        chart.rowLabelCount = 1;
        const int n = shufflePoints;
        chart.setRowCount(n);
        for (int i = 0; i < n; ++i) {
            // The points are laid out in reverse: of 3 points, row 1 takes point 2 and row 3 takes
            // point 0. The label, the values and the comparisons share p and so stay together.
            const int p = n - 1 - i;
            chart.setCurrentRow(i + 1);
            chart.setRowLabel(chart.singleText(rq.xValues[p]));
            chart.setData(chart.singleText(rq.value(p, 0)));
            if (score) {
                chart.setCurrentColumn(2);
                chart.setData(chart.singleText(rq.value(p, 1)));
                chart.setCurrentColumn(1);
            }
            comparisons(p);
        }
    } else if (rq.xTitle == "Actual") {
        chart.xAxis.title = "Standard Deviation";
        chart.xAxis.titleVisible = true;
        chart.yAxis.titleVisible = false;
        chart.xAxis.ticks = false;
        // Matches the labels of bellCurve, which sit on rows 1, 101, 201 and so on up to 1201.
        chart.xAxis.labelEvery = 100;
        chart.yAxis.hidden = true;
        chart.setColumnCount(2);
        chart.rowLabelCount = 1;
        chart.setRowCount(1201);
        // The result as a row number: a resultZ of 1 gives 801, so rows 802 to 1201 go to column 2
        // and the rest to column 1.
        const auto split = fmt::roundHalfEven(static_cast<double>(rq.resultZ) * 200 + 601);
        bellCurve(chart, true, [&](int row, int) { return row > split; });
        chart.footnote = rq.resultText;
    } else if (rq.xTitle == "Range Chart") {
        chart.xAxis.titleVisible = false;
        chart.yAxis.titleVisible = false;
        chart.xAxis.ticks = false;
        chart.xAxis.hidden = true;
        chart.yAxis.hidden = true;
        chart.setColumnCount(2);
        chart.rowLabelCount = 0;
        chart.setRowCount(1201);
        // A resultZ of 1 gives 401, so the steps with j below 200, rows 402 to 800, go to column
        // 2. At zero or below, no step passes the test and column 2 holds zeros.
        const auto split = fmt::roundHalfEven(-static_cast<double>(rq.resultZ) * 200 + 601);
        // The band between -z and +z: both rows of a step follow the left one.
        bellCurve(chart, false, [&](int, int j) { return 601 - j > split; });
        chart.footnote = rq.resultText;
    } else {
        chart.setCurrentColumn(1);
        chart.rowLabelCount = 1;
        const int n = cutPoints(rq.riskRowCount);
        chart.setRowCount(n);
        // Unlike the shuffle-point chart, this one keeps the request's order: point 0 is row 1.
        for (int p = 0; p < n; ++p) {
            chart.setCurrentRow(p + 1);
            chart.setRowLabel(chart.singleText(rq.xValues[p]));
            chart.setData(chart.singleText(rq.value(p, 0)));
            comparisons(p);
        }
    }
    // The fourth series in orange, where there is one.
    if (chart.columnCount() >= 4) chart.seriesColours[4] = 0xFF8000;
}

void buildIndexChart(const ChartRequest& rq, ChartModel& chart, bool flat) {
    chart.elevation = 20;
    chart.rotation = 10;
    applyDefaultLook(chart, flat, ChartMode::Index);
    chart.setRowCount(2);
    chart.type = chartType::Line;
    chart.setColumnCount(2);
    chart.setCurrentColumn(1);
    chart.setColumnLabel(rq.indexSeriesLabel1);
    chart.setCurrentColumn(2);
    chart.setColumnLabel(rq.indexSeriesLabel2);
    chart.xAxis.title = rq.xTitle;
    chart.xAxis.titleVisible = true;
    chart.yAxis.title = rq.yTitle;
    chart.yAxis.titleVisible = true;
    chart.yAxis.labelFormat.clear();
    chart.plotProportion = 1.35;
    chart.legend = true;
    chart.legendBelow = true;
    chart.rowLabelCount = 1;
    // The points that have a count, in their order.
    const int n = cutPoints(rq.indexPointCount);
    // This has to be a float. As a double, -99.9 differs from the nearest float, and the
    // comparison below would not match a stored mark.
    const float noCount = -99.9f;
    std::vector<int> points;
    // n limits the points kept, not the slots looked at, so the search continues past a gap: with
    // n = 2 and a gap in slot 1, points 0 and 2 are kept and become rows 1 and 2.
    for (int i = 0; i < kChartPoints && static_cast<int>(points.size()) < n; ++i) {
        if (rq.xValues[i] != noCount && rq.xValues[i] != static_cast<float>(IndexReportRecord::kEmptySlot)) {
            points.push_back(i);
        }
    }
    chart.setRowCount(static_cast<int>(points.size()));
    // Both series go through the same list of points, so a row stands for the same x value in
    // either column.
    for (int d = 1; d <= 2; ++d) {
        chart.setCurrentColumn(d);
        for (std::size_t row = 0; row < points.size(); ++row) {
            chart.setCurrentRow(static_cast<int>(row) + 1);
            chart.setRowLabel(chart.singleText(rq.xValues[points[row]]));
            chart.setData(chart.singleText(rq.value(points[row], d - 1)));
        }
    }
}

std::vector<std::string> indexLineTitles(const std::vector<IndexReportRecord>& lines) {
    std::vector<std::string> titles;
    titles.reserve(lines.size());
    // The order is kept, so a title's position is also its record's index in lines.
    for (const auto& line : lines) titles.push_back(line.Title);
    return titles;
}

}  // namespace zb::tools
