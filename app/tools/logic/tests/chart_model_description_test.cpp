// The chart window's chart as the description the one painter draws: a
// small model's title, series (areas from the back, lines in column order),
// their values with the empty cells left out, colours (own, palette, the
// 3-D look's lighter fill), the axes' ranges, patterns and labels, the
// legend, the look of each style and the house look of each look and
// width.
#include "app/tools/logic/chart_model_description.h"

#include <gtest/gtest.h>

#include "app/tools/logic/chart_builders.h"
#include "common/format/axis_format.h"

namespace {

using namespace zb::tools;
namespace chart = zb::chart;

// Two series over three points; the second series has no value at point 2.
ChartModel smallChart(int type, zb::fmt::FormatLocale locale = {}) {
    ChartModel m(std::move(locale));
    m.type = type;
    m.title = "Goal/Risk";
    m.setColumnCount(2);
    m.setRowCount(3);
    const char* labels[] = {"100", "200", "300"};
    const char* first[] = {"0.5", "0.25", "0.125"};
    const char* second[] = {"0.75", "", "0.375"};
    for (int r = 1; r <= 3; ++r) {
        m.setCurrentRow(r);
        m.setRowLabel(labels[r - 1]);
        m.setCurrentColumn(1);
        m.setData(first[r - 1]);
        m.setCurrentColumn(2);
        m.setData(second[r - 1]);
    }
    for (int c = 1; c <= 2; ++c) {
        m.setCurrentColumn(c);
        m.setColumnLabel(c == 1 ? "Bank 1" : "Bank 2");
    }
    m.seriesColours[2] = 0x112233;
    m.yAxis.title = "Risk";
    m.yAxis.labelFormat = "0%";
    m.xAxis.title = "Goal";
    m.xAxis.titleVisible = false;
    return m;
}

TEST(ChartModelDescription, LinesKeepTheColumnsOrderAndLeaveEmptyCellsOut) {
    const chart::ChartDescription d = describeChartModel(smallChart(chartType::Line));
    EXPECT_EQ(d.kind, chart::ChartKind::Line);
    EXPECT_EQ(d.title, "Goal/Risk");
    ASSERT_EQ(d.columns(), 2);
    EXPECT_EQ(d.series[0].name, "Bank 1");
    // The palette's blue, lightened in the 3-D look until it stands out on
    // the green halfway down its gradient; as it is in the flat look.
    EXPECT_EQ(paletteColour(1), (chart::Rgb{0, 0, 255}));
    EXPECT_EQ(d.series[0].colour, (chart::Rgb{199, 199, 255}));
    EXPECT_GE(chart::contrastOf(*d.series[0].colour, chart::Rgb{0, 128, 0}), chart::kSeriesContrast);
    ChartModel flat = smallChart(chartType::Line);
    flat.flat = true;
    EXPECT_EQ(describeChartModel(flat).series[0].colour, paletteColour(1));
    EXPECT_EQ(d.series[1].colour, (chart::Rgb{0x11, 0x22, 0x33})) << "the column's own colour";
    EXPECT_EQ(d.rowLabels, (std::vector<std::string>{"100", "200", "300"}));
    EXPECT_EQ(d.value(0, 0), 0.5);
    EXPECT_EQ(d.value(2, 1), 0.375);
    EXPECT_FALSE(d.value(1, 1)) << "the empty cell";
    EXPECT_TRUE(d.leaveOutMissing);
    EXPECT_EQ(d.firstPosition, 1);

    // The value axis runs over round ends around the values (0.125 to 0.75
    // by steps of 0.2); the model's pattern writes its labels.
    ASSERT_TRUE(d.valueAxis.range);
    EXPECT_EQ(d.valueAxis.range->low, 0);
    EXPECT_DOUBLE_EQ(d.valueAxis.range->high, 0.8);
    EXPECT_EQ(d.valueAxis.range->ticks, 5);
    EXPECT_EQ(d.valueAxis.format, "0%");
    EXPECT_EQ(zb::fmt::formatAxisNumber(d.valueAxis.range->high, d.valueAxis.format).text, "80%");
    EXPECT_EQ(d.valueAxis.title, "Risk");
    EXPECT_EQ(d.categoryAxis.title, "") << "the x title is hidden";
    ASSERT_TRUE(d.categoryAxis.range);
    EXPECT_EQ(d.categoryAxis.range->low, 1);
    EXPECT_EQ(d.categoryAxis.range->high, 3);
    EXPECT_EQ(d.categoryAxis.mostLabels, 10);
    EXPECT_FALSE(d.categoryAxis.gridLines);
    EXPECT_TRUE(d.legend);
    EXPECT_EQ(d.legendPlace, chart::LegendPlace::Bottom);
}

TEST(ChartModelDescription, AreasStandFromZeroWithTheLastColumnAtTheBack) {
    ChartModel m = smallChart(chartType::Area3D);
    m.yAxis.labelFormat.clear();
    m.legendBelow = false;
    m.xAxis.labelEvery = 1;
    const chart::ChartDescription d = describeChartModel(m);
    EXPECT_EQ(d.kind, chart::ChartKind::Area);
    ASSERT_EQ(d.columns(), 2);
    EXPECT_EQ(d.series[0].name, "Bank 2") << "drawn first, behind the smaller";
    EXPECT_EQ(d.value(0, 0), 0.75);
    EXPECT_EQ(d.value(0, 1), 0.5);
    // The 3-D look's areas are lighter: pure blue gives up some saturation
    // (51, 51, 255), and more to stand out on the gradient's green.
    EXPECT_EQ(lighter(paletteColour(1), 120), (chart::Rgb{51, 51, 255}));
    EXPECT_EQ(d.series[1].colour, (chart::Rgb{198, 198, 255}));
    ASSERT_TRUE(d.valueAxis.range);
    EXPECT_EQ(d.valueAxis.range->low, 0);
    EXPECT_EQ(d.valueAxis.format, "0.00") << "decimals enough for a span under 1";
    EXPECT_EQ(d.categoryAxis.mostLabels, 0) << "every label";
    EXPECT_EQ(d.legendPlace, chart::LegendPlace::Right);
}

TEST(ChartModelDescription, EachStyleHasItsLookAndTheLocaleWritesTheNumbers) {
    zb::fmt::FormatLocale comma;
    comma.decimalPoint = ",";
    comma.thousandsSeparator = ".";
    ChartModel m = smallChart(chartType::Area, comma);
    m.flat = true;
    const chart::ChartDescription flat = describeChartModel(m);
    EXPECT_FALSE(flat.look.gradient);
    EXPECT_EQ(flat.look.backdrop, (chart::Rgb{255, 255, 192}));
    EXPECT_EQ(flat.look.axisText, (chart::Rgb{0, 0, 255}));
    EXPECT_EQ(flat.series[1].colour, (chart::Rgb{0, 0, 255})) << "the flat areas are not lightened";
    EXPECT_EQ(zb::fmt::formatAxisNumber(0.5, "0.0", flat.locale).text, "0,5");

    m.flat = false;
    const chart::ChartDescription deep = describeChartModel(m);
    EXPECT_TRUE(deep.look.gradient);
    EXPECT_EQ(deep.look.gradientFrom, (chart::Rgb{0, 255, 0}));
    EXPECT_EQ(deep.look.axisText, (chart::Rgb{255, 255, 0}));
    EXPECT_EQ(deep.look.plotAreaAlpha, 60);
}

// The house look as the window builds it for a single batch's chart (a
// three-dimensional area), in each look and in a wide and a narrow window:
// the 3-D view (elevation 20, rotation 10, a wall 6 thick on a base 6 high)
// in the three-dimensional look only, the fonts of the window's width, and
// in both looks the title in its box at the top left, white on red with the
// title picture over the fill; the title's text at 10 points where the
// screen has other than 15 twips a pixel.
TEST(ChartModelDescription, TheHouseLookOfEachLookAndWidth) {
    const struct {
        bool flat;
        bool wide;
        int twipsPerPixel;
        int titlePoints;
    } cases[] = {{false, true, 15, 12},
                 {false, false, 15, 12},
                 {true, true, 15, 12},
                 {true, false, 15, 12},
                 {false, true, 12, 10}};
    for (const auto& c : cases) {
        ChartModel m = smallChart(chartType::Line);
        m.elevation = 45;
        m.wallWidth = 0;
        applyDefaultLook(m, c.flat, ChartMode::Risk);
        m.type = chartType::Area3D;
        const ChartWindowLook window{c.wide, c.twipsPerPixel, "/data/title5.bmp"};
        const chart::ChartDescription d = describeChartModel(m, window);
        const std::string name = std::string(c.flat ? "flat" : "3-D") + (c.wide ? ", wide" : ", narrow") +
                                 ", " + std::to_string(c.twipsPerPixel) + " twips";
        if (c.flat) {
            EXPECT_FALSE(d.view) << name << ": drawn from the front";
            EXPECT_EQ(m.elevation, 90) << name;
            EXPECT_EQ(m.rotation, 0) << name;
            EXPECT_FALSE(d.look.gradient) << name;
            EXPECT_EQ(d.look.plotArea, (chart::Rgb{255, 255, 192})) << name;
            EXPECT_EQ(d.look.axisText, (chart::Rgb{0, 0, 255})) << name;
            EXPECT_EQ(d.look.legendText, (chart::Rgb{0, 0, 0})) << name;
        } else {
            ASSERT_TRUE(d.view) << name;
            EXPECT_EQ(d.view->elevation, 20) << name;
            EXPECT_EQ(d.view->rotation, 10) << name;
            EXPECT_EQ(d.view->wallWidth, 6) << name;
            EXPECT_EQ(d.view->baseHeight, 6) << name;
            EXPECT_TRUE(d.look.gradient) << name;
            EXPECT_EQ(d.look.gradientFrom, (chart::Rgb{0, 255, 0})) << name;
            EXPECT_EQ(d.look.axisText, (chart::Rgb{255, 255, 0})) << name;
            EXPECT_EQ(d.look.legendText, (chart::Rgb{255, 255, 0})) << name;
        }
        EXPECT_EQ(d.look.flat, c.flat) << name;
        EXPECT_TRUE(d.look.houseFonts) << name;
        EXPECT_EQ(d.look.largeFonts, c.wide) << name;
        EXPECT_EQ(d.look.axisTitlePoints, 10) << name;
        EXPECT_TRUE(d.look.titleBox) << name;
        EXPECT_TRUE(d.look.titleAtTop) << name << ": the top left";
        EXPECT_EQ(d.look.titlePicture, "/data/title5.bmp") << name;
        EXPECT_EQ(d.look.titleFill, (chart::Rgb{255, 0, 0})) << name;
        EXPECT_EQ(d.look.titleFrame, (chart::Rgb{255, 0, 0})) << name;
        EXPECT_EQ(d.look.titleText, (chart::Rgb{255, 255, 255})) << name;
        EXPECT_EQ(d.look.titlePoints, c.titlePoints) << name;
        EXPECT_TRUE(d.legend) << name;
        EXPECT_EQ(d.legendPlace, chart::LegendPlace::Bottom) << name;
    }
    // Only the three-dimensional area stands in a 3-D view: the line and the
    // flat area are flat chart types.
    for (const int type : {chartType::Line, chartType::Area}) {
        ChartModel m = smallChart(type);
        applyDefaultLook(m, false, ChartMode::Risk);
        EXPECT_FALSE(describeChartModel(m).view) << type;
    }
}

TEST(ChartModelDescription, TheValueAxisRunsOverRoundEnds) {
    const struct {
        double low, high;
        chart::AxisRange range;
    } cases[] = {
        {1400, 23000, {0, 30000, 4}},   // a span of 21,600 rounds up to 50,000: steps of 10,000
        {0.125, 0.75, {0, 0.8, 5}},
        {-0.5, 0.3, {-0.6, 0.4, 6}},
        {5, 5, {5, 6, 6}},              // an empty range is one unit high, in steps of 0.2
    };
    for (const auto& c : cases) {
        const chart::AxisRange range = looseRoundRange(c.low, c.high);
        EXPECT_NEAR(range.low, c.range.low, 1e-9) << c.low;
        EXPECT_NEAR(range.high, c.range.high, 1e-9) << c.high;
        EXPECT_EQ(range.ticks, c.range.ticks) << c.low;
    }
}

TEST(ChartModelDescription, LighterColoursAsTheHouseLookMakesThem) {
    const struct {
        chart::Rgb from;
        int percent;
        chart::Rgb to;
    } cases[] = {
        {{0, 0, 255}, 120, {51, 51, 255}},    // full brightness: the excess comes off the saturation
        {{0, 100, 0}, 120, {0, 120, 0}},      // below it: brighter, same saturation
        {{100, 100, 100}, 150, {150, 150, 150}},
        {{0, 0, 0}, 120, {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lighter(c.from, c.percent), c.to) << int(c.from.red) << "," << int(c.from.green);
}

}  // namespace
