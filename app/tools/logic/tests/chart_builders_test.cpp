// The chart window's model and what it lays out for each request: modes and
// titles, the ten-curve chart's names, the shuffle-point rows, the bell
// curves' split, the index chart's points, and the chart file.
#include "app/tools/logic/chart_builders.h"

#include <gtest/gtest.h>

namespace {

using namespace zb::tools;
using zb::ChartRequest;
using zb::fillIndexRequest;
using zb::kChartPoints;

// Fills chart models and requests by hand, runs the builders on them and reads the resulting
// cells, labels and axis formats back, without a window. Data goes from a ChartRequest, for index
// charts first filled from a report line by fillIndexRequest, through buildRiskChart or
// buildIndexChart into a ChartModel. Points and series of a request count from 0, rows and columns
// of a model from 1, which is why so many expectations are off by one. This locale, with a decimal
// comma and a point between thousands, shows where texts follow the user's settings.
zb::fmt::FormatLocale commaLocale() {
    zb::fmt::FormatLocale l;
    l.decimalPoint = ",";
    l.thousandsSeparator = ".";
    return l;
}

TEST(ChartModel, NeverWritesBeyondItsCounts) {
    ChartModel chart;
    chart.setColumnCount(2);
    chart.setRowCount(3);
    // The current row may be set to anything, but a write lands only within 1 to 3; 0, 4 and -1
    // must leave cells and labels untouched.
    for (int row : {0, 4, -1}) {
        chart.setCurrentRow(row);
        chart.setCurrentColumn(1);
        chart.setData("5");
        chart.setRowLabel("x");
    }
    chart.setCurrentRow(1);
    // Column 3 of 2: neither the value nor the label may make the grid grow.
    chart.setCurrentColumn(3);
    chart.setData("5");
    chart.setColumnLabel("beyond");
    for (int r = 1; r <= 3; ++r) {
        EXPECT_FALSE(chart.value(r, 1));
        EXPECT_EQ(chart.rowLabel(r), "");
    }
    EXPECT_EQ(chart.columnCount(), 2);
    // Cells keep their values when the grid grows and lose them when it shrinks.
    chart.setCurrentRow(3);
    chart.setCurrentColumn(2);
    chart.setData("1.5");
    chart.setRowCount(5);
    EXPECT_EQ(chart.value(3, 2), 1.5);
    chart.setRowCount(2);
    // Row 3 was cut off and added again, so it must come back empty and not with its old 1.5.
    chart.setRowCount(3);
    EXPECT_FALSE(chart.value(3, 2));
}

TEST(ChartModel, NumbersTravelAsTextsInTheUsersLocale) {
    ChartModel chart(commaLocale());
    chart.setColumnCount(1);
    chart.setRowCount(1);
    chart.setData("0,25");
    EXPECT_EQ(chart.value(1, 1), 0.25);
    // The shortest digits that give the same float are written, not those of the float widened to
    // a double; large numbers get no thousands separators.
    EXPECT_EQ(chart.singleText(0.1f), "0,1");
    EXPECT_EQ(chart.singleText(1234567.0f), "1234567");
    EXPECT_EQ(chart.doubleText(-1.5), "-1,5");
    EXPECT_EQ(ChartModel().singleText(2.0f / 3.0f), "0.6666667");
}

TEST(ChartModel, ChartFileRoundTripAndDamagedFiles) {
    ChartModel chart;
    // The quote and the line break have to be escaped in the file to come back unchanged.
    chart.title = "Goal \"risk\"\n";
    chart.footnote = "Mean: 1,075";
    chart.type = chartType::Area;
    chart.yAxis.labelFormat = "0.0%";
    chart.xAxis.hidden = true;
    chart.seriesColours[4] = 0xFF8000;
    chart.setColumnCount(2);
    chart.setRowCount(2);
    chart.setCurrentColumn(2);
    chart.setColumnLabel("1400");
    chart.setCurrentRow(2);
    chart.setRowLabel("-1.5");
    // Sixteen digits, so a file written with fewer would fail the comparison.
    chart.setData("0.3333333333333333");
    const std::string file = chart.toJson();
    auto back = ChartModel::fromJson(file);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == chart);
    EXPECT_EQ(back->value(2, 2), 0.3333333333333333);
    // A cell never written is stored as null and must come back empty, not as 0.
    EXPECT_FALSE(back->value(1, 1));

    // The edits search for text exactly as toJson writes it, and each length is that of the text
    // searched for. When the spacing or the order of the file changes, find returns npos and
    // replace throws, so this list has to change with the format.
    const std::string damaged[] = {
        "",
        file.substr(0, file.size() / 2),                            // cut short
        "{\"chart\": \"Other\", \"version\": 1}",                   // not a chart
        std::string(file).replace(file.find("\"version\": 1"), 12, "\"version\": 7"),
        std::string(file).replace(file.find("\"type\": 5"), 9, "\"type\": \"5\""),
        std::string(file).replace(file.find("[null, 0.33"), 11, "[null, \"x\""),
        std::string(file).replace(file.find("\"rows\": ["), 9, "\"rows\": 3, \"x\": ["),
    };
    for (const auto& text : damaged) EXPECT_FALSE(ChartModel::fromJson(text)) << text.substr(0, 60);
}

TEST(ChartModel, PastesATabSeparatedTable) {
    ChartModel chart(commaLocale());
    // The first line holds the column labels after an empty corner, and the first field of each
    // later line is its row label. Line ends may be CR LF, and the blank lines at the end add no
    // rows. The numbers are in the model's locale, so "1.234,5" is 1234.5.
    ASSERT_TRUE(chart.pasteTable("\tHit\tStand\r\n-1\t0,5\t-0,25\r\n0\t1.234,5\r\n\n"));
    EXPECT_EQ(chart.columnCount(), 2);
    EXPECT_EQ(chart.rowCount(), 2);
    EXPECT_EQ(chart.columnLabel(2), "Stand");
    EXPECT_EQ(chart.rowLabel(1), "-1");
    EXPECT_EQ(chart.value(1, 2), -0.25);
    EXPECT_EQ(chart.value(2, 1), 1234.5);
    EXPECT_FALSE(chart.value(2, 2));  // a short row
    // No table: the chart stays as it was.
    for (const char* text : {"", "one line\tonly", "a\nb\n"}) {
        EXPECT_FALSE(chart.pasteTable(text)) << text;
        EXPECT_EQ(chart.rowCount(), 2);
    }
}

TEST(ChartRequestModes, ModeAndTitle) {
    struct Case {
        bool risk, index;
        const char* riskTitle;
        ChartMode mode;
        const char* title;
    };
    // The risk title counts in risk mode alone: an index chart takes the style even when a risk
    // title is set, and a custom chart takes neither.
    const Case cases[] = {
        {true, true, "Goal/Risk", ChartMode::Risk, "Goal/Risk     "},  // both flags: risk
        {true, false, "", ChartMode::Risk, "style     "},              // no risk title: the style
        {false, true, "Goal/Risk", ChartMode::Index, "style     "},
        {false, false, "Goal/Risk", ChartMode::Custom, "     Custom Chart"},
    };
    for (const auto& c : cases) {
        ChartRequest rq;
        rq.riskChart = c.risk;
        rq.indexChart = c.index;
        rq.riskTitle = c.riskTitle;
        rq.style = "style";
        EXPECT_EQ(chartModeOf(rq), c.mode);
        EXPECT_EQ(chartTitleOf(rq), c.title);
    }
}

TEST(RiskChart, TenCurvesNamedFromTheirBankrolls) {
    ChartRequest rq;
    rq.riskChart = rq.calculatorChart = true;
    rq.style = "Goal/Bankroll/Risk";
    rq.rangeChartBase = 1200;
    rq.riskRowCount = 3;
    for (int p = 0; p < 3; ++p) {
        // Each value encodes its place, series plus a tenth of the point, so a swapped curve shows
        // at once.
        rq.xValues[p] = 1000.0f + p;
        for (int s = 0; s < 10; ++s) rq.value(p, s) = static_cast<float>(s) + p / 10.0f;
    }
    ChartModel chart;
    buildRiskChart(rq, chart, false);
    ASSERT_EQ(chart.columnCount(), 10);
    ASSERT_EQ(chart.rowCount(), 3);
    EXPECT_EQ(chart.type, chartType::Area);
    // G x 3/12 ... G x 12/12, showing request series 9 down to 0.
    for (int column = 1; column <= 10; ++column) {
        // With a goal of 1200, column 1 is 1200 x 3 / 12 = 300 and shows series 9, column 10 is
        // 1200 and shows series 0. The order is turned round because the request starts with the
        // largest bankroll.
        EXPECT_EQ(chart.columnLabel(column), std::to_string(1200 * (column + 2) / 12)) << column;
        EXPECT_NEAR(*chart.value(2, column), 10 - column + 0.1, 1e-6) << column;
    }
    EXPECT_EQ(chart.rowLabel(3), "1002");
    EXPECT_EQ(chart.yAxis.labelFormat, "0.0%");
}

TEST(RiskChart, GeneralChartsAreCutTo106PointsAndFormatTheirAxis) {
    struct Case {
        const char* style;
        int rows;
        int shown;
        const char* format;
    };
    // Charts of hands show whole numbers, charts of risk percentages. The 500 points are cut to
    // 106, and a request without points still gets its one column.
    const Case cases[] = {{"Hands/Risk", 19, 19, "0.0%"}, {"Goal/Hands", 19, 19, "0"}, {"Bankroll/Hands", 20, 20, "0"},
                          {"Goal/Risk", 500, 106, "0.0%"}, {"Goal/Risk", 0, 0, "0.0%"}};
    for (const auto& c : cases) {
        ChartRequest rq;
        rq.riskChart = true;
        rq.style = c.style;
        rq.xTitle = "Hands";
        rq.riskRowCount = c.rows;
        rq.value(0, 0) = 0.5f;
        ChartModel chart;
        buildRiskChart(rq, chart, true);
        EXPECT_EQ(chart.rowCount(), c.shown) << c.style;
        EXPECT_EQ(chart.columnCount(), 1);
        EXPECT_EQ(chart.yAxis.labelFormat, c.format) << c.style;
        EXPECT_EQ(chart.type, chartType::Area3D);
        EXPECT_EQ(chart.elevation, 90);  // the flat look
    }
}

TEST(RiskChart, ShufflePointRowsRunFromTheLastEntry) {
    ChartRequest rq;
    rq.riskChart = true;
    rq.xTitle = "Shuffle Point (Cards)";
    // Five pairs of first and last shuffle point. The deck number counts down through them: 4
    // takes 13 to 26, 3 takes 26 to 52.
    rq.shufflePointRange = {13, 26, 26, 52, 26, 78, 26, 130, 52, 156};
    rq.shufflePointDeck = 4;  // "Single": 13 to 26, 14 points
    for (int p = 0; p < kChartPoints; ++p) {
        rq.xValues[p] = 13.0f + p;
        rq.value(p, 0) = p * 0.5f;
        rq.value(p, 1) = -p;
    }
    rq.seriesNames[0] = " Current  ";
    rq.seriesNames[1] = "sl12";
    rq.compareArchives[0] = 12;
    ChartModel chart;
    buildRiskChart(rq, chart, false);
    ASSERT_EQ(chart.rowCount(), 14);
    EXPECT_EQ(chart.rowLabel(1), "26");
    EXPECT_EQ(chart.rowLabel(14), "13");
    // The 14 points are entries 0 to 13, and row 1 shows entry 13: 13 x 0.5 = 6.5.
    EXPECT_EQ(chart.value(1, 1), 6.5);
    EXPECT_EQ(chart.value(1, 2), -13);  // the compared batch
    EXPECT_EQ(chart.columnLabel(1), "Current");
    EXPECT_EQ(chart.type, chartType::Line);
    EXPECT_TRUE(chart.legend);
    EXPECT_EQ(chart.yAxis.labelFormat, "0.0");

    // With a decimal comma the axis format is "0,0".
    ChartModel comma(commaLocale());
    buildRiskChart(rq, comma, false);
    EXPECT_EQ(comma.yAxis.labelFormat, "0,0");

    // A pair whose last is below its first: one point, entry 0. A deck out of the list: one point too.
    rq.shufflePointRange[0] = 30;
    buildRiskChart(rq, chart, false);
    ASSERT_EQ(chart.rowCount(), 1);
    EXPECT_EQ(chart.rowLabel(1), "13");
    rq.shufflePointDeck = 7;
    buildRiskChart(rq, chart, false);
    EXPECT_EQ(chart.rowCount(), 1);

    // The SCORE chart: two series of the current batch, no comparison columns written.
    rq.shufflePointDeck = 3;  // "Double": 26 to 52
    rq.source = "Custom vs. Optimal SCORE";
    rq.compareArchives = {12, 13, 14, -1, -1};
    buildRiskChart(rq, chart, false);
    EXPECT_EQ(chart.rowCount(), 27);
    // 26 to 52 makes 27 points, so row 1 shows entry 26, whose second series is -26.
    EXPECT_EQ(chart.value(1, 2), -26);
    for (int column = 3; column <= chart.columnCount(); ++column) EXPECT_FALSE(chart.value(1, column));
}

TEST(RiskChart, BellCurvesSplitAtTheResult) {
    // Each row has its height in one of the two columns, which gives the curve two colours; the
    // density is above 0 everywhere, so a positive column 2 settles which.
    auto columnOf = [](const ChartModel& chart, int row) {
        return chart.value(row, 2).value_or(0) > 0 ? 2 : 1;
    };
    struct Case {
        const char* xTitle;
        float z;
        int firstInColumn2;  // rows from here to 1201 lie in column 2 (0: none)
        int lastInColumn2;
    };
    // The rows run from -3 to 3 in steps of 1/200, with 0 at row 601. "Actual" fills column 2
    // after row 601 + 200 z. "Range Chart" fills it strictly between 601 - 200 z and 601 + 200 z:
    // 1.96 x 200 = 392 gives 209 and 993, so rows 210 to 992. A z beyond 3 puts the borders
    // outside the rows.
    const Case cases[] = {
        {"Actual", 0, 602, 1201},
        {"Actual", 3, 0, 0},
        {"Actual", 3.5f, 0, 0},
        {"Actual", -2.53f, 96, 1201},  // T = 601 - 506 = 95
        {"Range Chart", 0, 0, 0},
        {"Range Chart", 3, 2, 1200},
        {"Range Chart", 3.5f, 1, 1201},
        {"Range Chart", 1.96f, 210, 992},  // T' = 209
    };
    for (const auto& c : cases) {
        ChartRequest rq;
        rq.riskChart = true;
        rq.xTitle = c.xTitle;
        rq.resultZ = c.z;
        rq.resultText = "summary";
        ChartModel chart;
        buildRiskChart(rq, chart, false);
        ASSERT_EQ(chart.rowCount(), 1201);
        for (int row = 1; row <= 1201; ++row) {
            const bool second = c.firstInColumn2 && row >= c.firstInColumn2 && row <= c.lastInColumn2;
            ASSERT_EQ(columnOf(chart, row), second ? 2 : 1) << c.xTitle << " z " << c.z << " row " << row;
        }
        EXPECT_EQ(chart.footnote, "summary");
        // The peak of the standard normal density, 1 / sqrt(2 pi).
        EXPECT_NEAR(chart.value(601, columnOf(chart, 601)).value(), 0.3989422804, 1e-9);
    }
    ChartRequest rq;
    rq.riskChart = true;
    rq.xTitle = "Actual";
    ChartModel chart;
    buildRiskChart(rq, chart, false);
    EXPECT_EQ(chart.rowLabel(1), "-3");
    EXPECT_EQ(chart.rowLabel(501), "-0.5");
    // Between the labelled rows the labels stay empty.
    EXPECT_EQ(chart.rowLabel(502), "");
    EXPECT_EQ(chart.rowLabel(1201), "3");
    EXPECT_EQ(chart.xAxis.title, "Standard Deviation");
}

// A report line as it is stored, its title padded with blanks to 79 characters and its labels to
// 15. The title given must not be longer than 79, since the subtraction is unsigned. Counts run
// from -10 to 10, and the two result series mirror each other.
zb::IndexReportRecord indexLine(const std::string& title) {
    zb::IndexReportRecord line;
    line.Title = title + std::string(79 - title.size(), ' ');
    line.EndMark = "^";
    line.FirstLabel = "Hit            ";
    line.SecondLabel = "Stand          ";
    for (int p = 0; p < 21; ++p) {
        line.CountValues[p] = static_cast<std::int16_t>(p - 10);
        line.FirstResults[p] = p * 0.01f;
        line.SecondResults[p] = -p * 0.01f;
    }
    return line;
}

// A line read while a generation writes its report pads its texts with NULs:
// the chart's title and legend carry the texts alone, no NUL drawn as a box.
TEST(IndexChart, TextsEndAtTheirFirstNul) {
    auto line = indexLine("16 vs 10");
    // Built by length, because a literal would end at its first NUL; 8 + 71 keeps the stored width
    // of 79.
    line.Title = std::string("16 vs 10") + std::string(71, '\0');
    line.FirstLabel = std::string(15, '\0');
    line.SecondLabel = std::string("Stand") + std::string(10, '\0');
    ChartRequest rq;
    rq.indexChart = true;
    fillIndexRequest(rq, line, true);
    EXPECT_EQ(rq.style, "16 vs 10");
    EXPECT_EQ(rq.indexSeriesLabel1, "");
    EXPECT_EQ(rq.indexSeriesLabel2, "Stand");
}

TEST(IndexChart, LinesPointsAndLabels) {
    auto line = indexLine("Dec 16 vs 10");
    // -999 marks a point without a count; two of them leave 21 - 2 = 19 points.
    line.CountValues[0] = -999;
    line.CountValues[5] = -999;  // a missing point among the counted ones
    ChartRequest rq;
    rq.indexChart = true;
    fillIndexRequest(rq, line, true);
    EXPECT_EQ(rq.indexPointCount, 19);
    EXPECT_EQ(rq.style, "Dec 16 vs 10");
    EXPECT_EQ(rq.indexSeriesLabel1, "Hit");
    // A title beginning with "Dec" has its counts in tenths, so -9 becomes -0.9. The value keeps
    // its place 1 in the request, while the chart's rows close up and show it in row 1.
    EXPECT_FLOAT_EQ(rq.xValues[1], -0.9f);
    ChartModel chart;
    buildIndexChart(rq, chart, true);
    ASSERT_EQ(chart.rowCount(), 19);
    ASSERT_EQ(chart.columnCount(), 2);
    EXPECT_EQ(chart.rowLabel(1), "-0.9");
    EXPECT_EQ(chart.rowLabel(4), "-0.6");
    EXPECT_EQ(chart.rowLabel(5), "-0.4");  // -0.5 left out, no gap
    EXPECT_EQ(chart.rowLabel(19), "1");
    EXPECT_NEAR(*chart.value(19, 2), -0.2, 1e-6);
    EXPECT_EQ(chart.columnLabel(2), "Stand");

    auto whole = indexLine("16 vs 10");
    whole.CountValues[3] = -15;
    fillIndexRequest(rq, whole, true);
    EXPECT_EQ(rq.indexPointCount, 21);
    // Without "Dec" at the start of the title the count is taken as it is.
    EXPECT_EQ(rq.xValues[3], -15);
    // A "Dec" line shows tenths.
    auto dec = indexLine("Decimal 16 vs 10");
    dec.CountValues[3] = -15;
    fillIndexRequest(rq, dec, false);
    EXPECT_FLOAT_EQ(rq.xValues[3], -1.5f);
    buildIndexChart(rq, chart, false);
    EXPECT_EQ(chart.rowLabel(4), "-1.5");

    rq.indexPointCount = 0;
    buildIndexChart(rq, chart, false);
    EXPECT_EQ(chart.rowCount(), 0);
    // Without points the chart has no rows, but its series keep their names.
    EXPECT_EQ(chart.columnLabel(1), "Hit");
}

TEST(IndexChart, ListEntriesAreTheStoredTitles) {
    const std::vector<zb::IndexReportRecord> lines{indexLine("A"), indexLine("B")};
    const auto titles = indexLineTitles(lines);
    ASSERT_EQ(titles.size(), 2u);
    // The list shows the title with its padding, unlike the chart's style, which is trimmed.
    EXPECT_EQ(titles[1].size(), 79u);
    EXPECT_EQ(titles[1][0], 'B');
}

}  // namespace
