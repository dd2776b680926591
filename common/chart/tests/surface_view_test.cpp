// The side a surface graph is seen from: its lower end row nearest the
// viewer, where the graph writes the series' names along the floor, so that
// the surface's high part stands behind them. Hand-worked turns.
#include <gtest/gtest.h>

#include "common/chart/chart_layers.h"

namespace {

using namespace zb::chart;

// Three series over three rows, each row's values as given.
ChartDescription surfaceOf(std::vector<std::vector<double>> rows, double rotation) {
    ChartDescription chart;
    chart.kind = ChartKind::Surface;
    chart.series = {{"Cards 1-52"}, {"Cards 53-104"}, {"Cards 105-End"}};
    for (std::size_t r = 0; r < rows.size(); ++r)
        chart.addRow(std::to_string(r), rows[r]);
    chart.view = View3D{rotation, 48};
    return chart;
}

TEST(SurfaceView, ASurfaceIsSeenFromItsLowerEnd) {
    const std::vector<std::vector<double>> rising = {
        {-0.01, -0.008, 0}, {0.02, 0.01, 0.03}, {0.05, 0.07, 0.09}};
    const std::vector<std::vector<double>> falling = {rising[2], rising[1], rising[0]};
    struct Case {
        const char* what;
        std::vector<std::vector<double>> rows;
        double rotation;
        double seenFrom;
    };
    const Case cases[] = {
        // At 100 degrees the last row is nearest: the advantage rising with
        // the count would stand high in front of the names.
        {"rising to the near last row at 100: turned half round", rising, 100, -80},
        {"falling to the near last row at 100: as the view says", falling, 100, 100},
        // At 10 degrees the first row is nearest.
        {"rising from the near first row at 10: as the view says", rising, 10, 10},
        {"falling from the near first row at 10: turned half round", falling, 10, -170},
        {"rising to the near last row at -100: turned half round", rising, -100, 80},
        {"ends of the same height: as the view says", {{0, 1, 0}, {5, 5, 5}, {1, 0, 0}}, 100, 100},
        {"a single row: as the view says", {rising[2]}, 100, 100},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(surfaceRotationOf(surfaceOf(c.rows, c.rotation)), c.seenFrom) << c.what;
}

}  // namespace
