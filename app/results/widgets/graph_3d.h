// Draws the three-dimensional charts of the graphs window with Qt Data
// Visualization: the surfaces (dealt hands, floating advantage) as a lit
// surface, and plain bar charts in the three-dimensional look as rows of
// 3-D bars, each turned and raised as the chart's view says. Everything else
// (and everything where no OpenGL context can be had, such as the offscreen
// platform) is drawn flat by drawGraph (graph_drawing.h).
#pragma once

#include "app/results/logic/graph_chart.h"

class QImage;
class QSize;
class QWindow;

namespace zb::results {

// Whether this display can draw 3-D graphs: an OpenGL context can be made.
// Asked once; the answer is kept.
bool canDrawThreeD();

// The 3-D graph of a chart, or nothing when the chart has no 3-D form
// (threeDFormOf) or the display cannot draw one. The caller owns it.
QWindow* drawGraph3D(const GraphChart& chart);

// The 3-D graph drawn into a picture of the given size (for printing); a null
// picture when it cannot be drawn.
QImage renderGraph3D(QWindow* graph, const QSize& size);

}  // namespace zb::results
