// The 3-D surfaces of the line, area, combination and stacked charts, on
// small charts whose heights, bases and axis ticks are worked out by hand,
// and the order a surface graph needs checked over every chart the builder
// draws from a filled results block.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/results/logic/graph_builders.h"
#include "common/chart/chart_layers.h"

namespace graph_layers_cases {
namespace {

using testing::ElementsAre;
using namespace zb::results;
using namespace zb::chart;

constexpr double kFront = -kLaneDepth / 2;
constexpr double kBack = kLaneDepth / 2;

zb::chart::ChartDescription chartOf(zb::chart::ChartKind kind, std::vector<std::string> names,
                   const std::vector<std::vector<double>>& rows) {
    zb::chart::ChartDescription chart;
    chart.kind = kind;
    for (std::string& name : names)
        chart.series.push_back({std::move(name), SeriesDraw::AsChart, false, 1, {}});
    int label = 1;
    for (const auto& row : rows)
        chart.addRow(std::to_string(label++), row);
    chart.view = zb::chart::View3D{20, 10};
    return chart;
}

// The heights of one row of a surface, along x.
std::vector<double> heights(const LayerGrid& grid, std::size_t row) {
    std::vector<double> out;
    for (const LayerPoint& p : grid.at(row))
        out.push_back(p.y);
    return out;
}
std::vector<double> alongX(const LayerGrid& grid) {
    std::vector<double> out;
    for (const LayerPoint& p : grid.at(0))
        out.push_back(p.x);
    return out;
}
std::vector<double> deepZ(const LayerGrid& grid) {
    std::vector<double> out;
    for (const auto& row : grid)
        out.push_back(row.at(0).z);
    return out;
}

TEST(GraphLayers, ALineIsARibbonTwoRowsDeepAtItsValues) {
    const GraphLayers layers = graphLayersOf(chartOf(zb::chart::ChartKind::Line, {"Seat 1"}, {{1}, {3}, {2}}));
    ASSERT_EQ(layers.layers.size(), 1u);
    const GraphLayer& line = layers.layers[0];
    EXPECT_EQ(line.shape, LayerShape::Ribbon);
    EXPECT_EQ(line.colour, (zb::chart::Rgb{0, 0, 255})) << "the first colour of the turn";
    ASSERT_EQ(line.surfaces.size(), 1u);
    const LayerGrid& ribbon = line.surfaces[0];
    EXPECT_THAT(deepZ(ribbon), ElementsAre(kFront, kBack));
    EXPECT_THAT(alongX(ribbon), ElementsAre(0, 1, 2));
    EXPECT_THAT(heights(ribbon, 0), ElementsAre(1, 3, 2));
    EXPECT_THAT(heights(ribbon, 1), ElementsAre(1, 3, 2));
    // The axes: the rows by their labels, one lane, 0 to 3 in steps of 1.
    EXPECT_THAT(layers.categories, ElementsAre("1", "2", "3"));
    EXPECT_THAT(layers.lanes, ElementsAre("Seat 1"));
    EXPECT_DOUBLE_EQ(layers.xLow, -0.5);
    EXPECT_DOUBLE_EQ(layers.xHigh, 2.5);
    EXPECT_DOUBLE_EQ(layers.zHigh, 0.5);
    EXPECT_DOUBLE_EQ(layers.values.low, 0);
    EXPECT_DOUBLE_EQ(layers.values.high, 3);
    EXPECT_EQ(layers.values.segments, 3);
    EXPECT_TRUE(layers.secondaryTicks.empty());
}

// An area stands on 0 and comes down to it on every edge, so that it shows
// as a slab with a front, a back and two ends; below 0 it hangs from 0.
TEST(GraphLayers, AnAreaIsASlabFromZeroClosedAtBothEnds) {
    const GraphLayers layers = graphLayersOf(chartOf(zb::chart::ChartKind::Area, {"Won", "Lost"}, {{2, 5}, {-1, 5}}));
    ASSERT_EQ(layers.layers.size(), 2u);
    EXPECT_EQ(layers.layers[1].lane, 1) << "each series in a lane of its own";
    EXPECT_EQ(layers.layers[1].colour, (zb::chart::Rgb{255, 0, 0}));
    const LayerGrid& slab = layers.layers[0].surfaces.at(0);
    EXPECT_EQ(layers.layers[0].shape, LayerShape::Slab);
    EXPECT_THAT(deepZ(slab), ElementsAre(kFront, kFront + kWall, kBack - kWall, kBack));
    EXPECT_THAT(alongX(slab), ElementsAre(0, kWall, 1 - kWall, 1));
    EXPECT_THAT(heights(slab, 0), ElementsAre(0, 0, 0, 0)) << "the front wall's foot";
    EXPECT_THAT(heights(slab, 1), ElementsAre(0, 2, -1, 0));
    EXPECT_THAT(heights(slab, 2), ElementsAre(0, 2, -1, 0));
    EXPECT_THAT(heights(slab, 3), ElementsAre(0, 0, 0, 0)) << "the back wall's foot";
    EXPECT_THAT(deepZ(layers.layers[1].surfaces.at(0)),
                ElementsAre(1 + kFront, 1 + kFront + kWall, 1 + kBack - kWall, 1 + kBack));
}

// Shares of the row: 1, 1, 2 are a quarter, a quarter and a half; 3, 0, 1
// three quarters, nothing and a quarter. Each slab stands on the one below.
TEST(GraphLayers, StackedSharesOfTheRowShareOneLaneEachOnTheOneBelow) {
    zb::chart::ChartDescription chart = chartOf(zb::chart::ChartKind::Area, {"Won", "Lost", "Tied"}, {{1, 1, 2}, {3, 0, 1}});
    chart.stacked = true;
    chart.valueAxis.scale = AxisScale::PercentOfRow;
    const GraphLayers layers = graphLayersOf(chart);
    EXPECT_THAT(layers.lanes, ElementsAre("Won/Lost/Tied"));
    ASSERT_EQ(layers.layers.size(), 3u);
    const struct {
        double bottom0, bottom1, top0, top1;
    } expected[] = {{0, 0, 0.25, 0.75}, {0.25, 0.75, 0.5, 0.75}, {0.5, 0.75, 1, 1}};
    for (std::size_t k = 0; k < 3; ++k) {
        const GraphLayer& layer = layers.layers[k];
        EXPECT_EQ(layer.lane, 0);
        const LayerGrid& slab = layer.surfaces.at(0);
        const auto& e = expected[k];
        EXPECT_THAT(heights(slab, 1), ElementsAre(e.bottom0, e.top0, e.top1, e.bottom1)) << layer.name;
        EXPECT_THAT(heights(slab, 0), ElementsAre(e.bottom0, e.bottom0, e.bottom1, e.bottom1)) << layer.name;
    }
    EXPECT_DOUBLE_EQ(layers.values.low, 0);
    EXPECT_DOUBLE_EQ(layers.values.high, 1);
    EXPECT_EQ(layers.values.format, "0%");
}

// Advantage 1 % and 2 % on the value axis (0 to 2 % in steps of 0.5 %),
// units won 500 and 1000 on the secondary axis, whose four steps are then
// 250 units: 1000 units stand as high as 2 %, 500 as high as 1 %.
TEST(GraphLayers, ASecondarySeriesIsDrawnAgainstTheValueAxisByItsOwnTicks) {
    zb::chart::ChartDescription chart =
        chartOf(zb::chart::ChartKind::Combination, {"Advantage", "Won/Lost"}, {{0.01, 500}, {0.02, 1000}});
    chart.series[0].draw = SeriesDraw::Line;
    chart.series[1].draw = SeriesDraw::Area;
    chart.series[1].secondaryAxis = true;
    chart.valueAxis.format = "0.0%";
    chart.secondaryAxis = {"0", AxisScale::Linear, true};
    const GraphLayers layers = graphLayersOf(chart);
    ASSERT_EQ(layers.values.segments, 4);
    EXPECT_NEAR(layers.values.high, 0.02, 1e-12);
    std::vector<std::string> secondary, value;
    for (std::size_t i = 0; i < layers.secondaryTicks.size(); ++i) {
        secondary.push_back(layers.secondaryTicks[i].label);
        value.push_back(layers.valueTicks.at(i).label);
        EXPECT_NEAR(layers.secondaryTicks[i].at, 0.005 * static_cast<double>(i), 1e-12);
        EXPECT_NEAR(layers.valueTicks[i].at, 0.005 * static_cast<double>(i), 1e-12);
    }
    EXPECT_THAT(secondary, ElementsAre("0", "250", "500", "750", "1000"));
    EXPECT_THAT(value, ElementsAre("0.0%", "0.5%", "1.0%", "1.5%", "2.0%"));

    const GraphLayer& won = layers.layers.at(1);
    EXPECT_TRUE(won.secondary);
    EXPECT_EQ(won.shape, LayerShape::Slab);
    const std::vector<double> top = heights(won.surfaces.at(0), 1);
    EXPECT_NEAR(top[1], 0.01, 1e-12);
    EXPECT_NEAR(top[2], 0.02, 1e-12);
    EXPECT_NEAR(top[0], 0, 1e-12) << "the secondary axis's 0 stands at the value axis's 0 here";
    EXPECT_EQ(layers.layers[0].shape, LayerShape::Ribbon);
    EXPECT_FALSE(layers.layers[0].secondary);
}

// An exponent pattern writes the labels as the flat chart does: plain
// figures, on both value axes (no "1.0E+4").
TEST(GraphLayers, ExponentPatternsWriteTheLabelsAsPlainFigures) {
    zb::chart::ChartDescription chart =
        chartOf(zb::chart::ChartKind::Combination, {"Rounds", "Hands"}, {{5000, 50}, {20000, 100}});
    chart.series[1].secondaryAxis = true;
    chart.valueAxis.format = "0.0E+00";
    chart.secondaryAxis = {"0.00E+00", AxisScale::Linear, true};
    const GraphLayers layers = graphLayersOf(chart);
    std::vector<std::string> secondary, value;
    for (const LayerTick& tick : layers.valueTicks)
        value.push_back(tick.label);
    for (const LayerTick& tick : layers.secondaryTicks)
        secondary.push_back(tick.label);
    EXPECT_THAT(value, ElementsAre("0", "5,000", "10,000", "15,000", "20,000"));
    EXPECT_THAT(secondary, ElementsAre("0", "25", "50", "75", "100"));
}

// On a log scale nothing reaches 0: the axis runs from the decade below the
// least count above 0 to the decade above the largest, and a slab stands on
// the floor, a count of 0 lying on it.
TEST(GraphLayers, OnALogScaleSlabsStandOnTheFloorOfTheLeastDecade) {
    zb::chart::ChartDescription chart = chartOf(zb::chart::ChartKind::Area, {"Won", "Lost"}, {{0.02, 150}, {3, 0}});
    chart.valueAxis.scale = AxisScale::Log;
    const GraphLayers layers = graphLayersOf(chart);
    EXPECT_TRUE(layers.values.log);
    EXPECT_NEAR(layers.values.low, 0.01, 1e-15);
    EXPECT_NEAR(layers.values.high, 1000, 1e-9);
    EXPECT_EQ(layers.values.segments, 5);
    const std::vector<double> won = heights(layers.layers[0].surfaces.at(0), 1);
    EXPECT_NEAR(won[0], 0.01, 1e-15);
    EXPECT_NEAR(won[1], 0.02, 1e-15);
    EXPECT_NEAR(won[2], 3, 1e-12);
    const std::vector<double> lost = heights(layers.layers[1].surfaces.at(0), 1);
    EXPECT_NEAR(lost[1], 150, 1e-9);
    EXPECT_NEAR(lost[2], 0.01, 1e-15) << "a count of 0 lies on the floor";
}

// Stacked bars A and B with C on the secondary axis: C in a lane of its
// own, a box per row (none where a value is 0). The stacks reach 3 (axis 0
// to 3 in three steps); C's axis then runs 0, 5, 10, 15, so 5 stands at 1
// and 10 at 2.
TEST(GraphLayers, BarsAreBoxesStackedOnTheOnesBelow) {
    zb::chart::ChartDescription chart = chartOf(zb::chart::ChartKind::Bar, {"A", "B", "C"}, {{1, 2, 5}, {0, 3, 10}});
    chart.stacked = true;
    chart.series[2].secondaryAxis = true;
    chart.secondaryAxis.visible = true;
    ASSERT_EQ(threeDFormOf(chart), ThreeDForm::Layers);
    const GraphLayers layers = graphLayersOf(chart);
    EXPECT_THAT(layers.lanes, ElementsAre("A/B", "C"));
    ASSERT_EQ(layers.layers.size(), 3u);
    const GraphLayer& a = layers.layers[0];
    EXPECT_EQ(a.shape, LayerShape::Boxes);
    ASSERT_EQ(a.surfaces.size(), 1u) << "A's second value is 0: no box";
    const LayerGrid& box = a.surfaces[0];
    EXPECT_THAT(alongX(box),
                ElementsAre(-kBarWidth / 2, -kBarWidth / 2 + kWall, kBarWidth / 2 - kWall, kBarWidth / 2));
    EXPECT_THAT(deepZ(box), ElementsAre(kFront, kFront + kWall, kBack - kWall, kBack));
    EXPECT_THAT(heights(box, 0), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(heights(box, 1), ElementsAre(0, 1, 1, 0));

    const GraphLayer& b = layers.layers[1];
    ASSERT_EQ(b.surfaces.size(), 2u);
    EXPECT_THAT(heights(b.surfaces[0], 1), ElementsAre(1, 3, 3, 1));
    EXPECT_THAT(heights(b.surfaces[1], 1), ElementsAre(0, 3, 3, 0));
    EXPECT_NEAR(alongX(b.surfaces[1]).front(), 1 - kBarWidth / 2, 1e-12);

    const GraphLayer& c = layers.layers[2];
    EXPECT_EQ(c.lane, 1);
    ASSERT_EQ(c.surfaces.size(), 2u);
    EXPECT_NEAR(heights(c.surfaces[0], 1)[1], 1, 1e-12);
    EXPECT_NEAR(heights(c.surfaces[1], 1)[1], 2, 1e-12);
    EXPECT_EQ(layers.secondaryTicks.back().label, "15");
    EXPECT_DOUBLE_EQ(layers.values.high, 3);
}

// Smoothed, the ribbon goes through every value and through points between
// them on the curve: halfway from 4 down to 0 between 0 and 4 on either
// side it stands at 2.
TEST(GraphLayers, ASmoothedRibbonPassesThroughEveryValue) {
    zb::chart::ChartDescription chart = chartOf(zb::chart::ChartKind::Line, {"Seat 1"}, {{0}, {4}, {0}, {4}});
    chart.smoothed = true;
    const GraphLayers layers = graphLayersOf(chart);
    const LayerGrid& ribbon = layers.layers.at(0).surfaces.at(0);
    const std::vector<double> x = alongX(ribbon);
    const std::vector<double> y = heights(ribbon, 0);
    ASSERT_EQ(x.size(), static_cast<std::size_t>(3 * kSmoothSteps + 1));
    for (int row = 0; row < 4; ++row) {
        EXPECT_DOUBLE_EQ(x[static_cast<std::size_t>(row * kSmoothSteps)], row);
        EXPECT_DOUBLE_EQ(y[static_cast<std::size_t>(row * kSmoothSteps)], row % 2 ? 4 : 0);
    }
    const auto half = static_cast<std::size_t>(kSmoothSteps + kSmoothSteps / 2);
    EXPECT_DOUBLE_EQ(x[half], 1.5);
    EXPECT_DOUBLE_EQ(y[half], 2);
}

// Every chart the builder draws in this form, from a block whose every
// figure is filled: each surface is in the order a surface graph needs and
// inside the graph's axes (where it is not smoothed; a smoothed curve may
// swing a little past its values).
TEST(GraphLayers, EveryChartsSurfacesAreInOrderAndInsideTheAxes) {
    zb::ResultsBlock block;
    for (const zb::ResultsStep& step : zb::resultsSteps()) {
        if (step.element == zb::ResultsElement::Single && step.count() > 1) {
            auto cells = block.singles(step.number);
            for (std::size_t i = 0; i < cells.size(); ++i)
                cells[i] =
                    static_cast<float>((i * 7919 + static_cast<std::size_t>(step.number) * 31) % 997 + 1);
        }
        if (step.element == zb::ResultsElement::Long) {
            auto cells = block.longs(step.number);
            for (std::size_t i = 0; i < cells.size(); ++i)
                cells[i] = static_cast<std::int32_t>((i * 104729) % 89 + 1);
        }
    }
    zb::SimSetupRecord sim;
    zb::SeatSetupRecord seats;
    std::vector<std::string_view> names(resultsChartCatalogue().begin(), resultsChartCatalogue().end());
    names.insert(names.end(), redrawnCharts().begin(), redrawnCharts().end());
    int drawn = 0;
    for (const bool smoothed : {false, true})
        for (const std::string_view name : names) {
            GraphOptions options;
            options.smoothing = smoothed;
            GraphInputs in{block,     sim,   seats,  std::string(name), chartGroupOf(name), 0,
                           {1, 2, 3}, false, options};
            const zb::chart::ChartDescription chart = RedrawGraph(in, options);
            if (threeDFormOf(chart) != ThreeDForm::Layers) continue;
            ++drawn;
            const GraphLayers layers = graphLayersOf(chart);
            for (const GraphLayer& layer : layers.layers)
                for (const LayerGrid& grid : layer.surfaces) {
                    SCOPED_TRACE(std::string(name) + ", " + layer.name);
                    ASSERT_GE(grid.size(), 2u);
                    for (std::size_t r = 0; r < grid.size(); ++r) {
                        ASSERT_EQ(grid[r].size(), grid[0].size());
                        ASSERT_GE(grid[r].size(), 2u);
                        for (std::size_t i = 0; i < grid[r].size(); ++i) {
                            const LayerPoint& p = grid[r][i];
                            EXPECT_EQ(p.z, grid[r][0].z);
                            if (i > 0) {
                                EXPECT_GT(p.x, grid[r][i - 1].x);
                            }
                            if (r > 0) {
                                EXPECT_GT(p.z, grid[r - 1][0].z);
                            }
                            EXPECT_TRUE(layers.xLow <= p.x && p.x <= layers.xHigh);
                            EXPECT_TRUE(layers.zLow <= p.z && p.z <= layers.zHigh);
                            if (!smoothed) {
                                EXPECT_TRUE(layers.values.low - 1e-9 <= p.y &&
                                            p.y <= layers.values.high + 1e-9)
                                    << p.y;
                            }
                        }
                    }
                }
        }
    EXPECT_GE(drawn, 30) << "lines, areas, combinations and stacks of the catalogue";
}

}  // namespace
}  // namespace graph_layers_cases
