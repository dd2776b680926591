// The one chart painter: draws a chart description (chart_description.h)
// with Qt Charts: bars (stacked where the chart stacks, a series' marked
// rows in its mark colour), lines (splines when smoothed), areas (stacked,
// or as shares of each row on a percent scale, or down to a fixed value
// axis's low end), the combination of lines, areas and bars with a
// secondary value axis, a logarithmic value axis, the doughnut as one holed
// pie per row, bubbles as sized scatter points, and high-low bars. Axis
// labels are written by the description's number patterns (common/format);
// a label of a pattern's red section is red; a logarithmic axis runs over
// the decades the values reach; a fixed range is kept as it stands. The
// title stands in the title box (title_box.h) where the look asks for one,
// else on the chart's own title line. A chart with nothing to draw shows its
// note.
//
// The graphs window draws every chart of the 3-D look but the doughnuts and
// bubbles in three dimensions where it can, the chart window its areas of
// the 3-D look (chart_3d.h).
// Drawn here, a surface is flat grouped bars, one group per row, and the 3-D
// view of any chart its flat front view: so every chart is drawn on the
// offscreen platform and printed where no OpenGL context can be had.
#pragma once

#include <QImage>
#include <QString>

#include "common/chart/chart_description.h"
#include "common/format/axis_format.h"

class QChart;
class QPainter;
class QRectF;

namespace zb::chart {

// The chart a description stands for; the caller owns it.
QChart* drawChart(const ChartDescription& chart);

// Paints a description into `target` on any paint device (a picture, a
// printer's page), drawn at the target's size.
void paintChart(QPainter& painter, const QRectF& target, const ChartDescription& chart);

// The description drawn as a picture of the given size on a white ground.
QImage chartPicture(const ChartDescription& chart, QSize size);

// A value axis's label for a number written by a pattern: its text, in red
// rich text where the pattern's section asks for red.
QString axisLabel(const fmt::AxisText& shown);

}  // namespace zb::chart
