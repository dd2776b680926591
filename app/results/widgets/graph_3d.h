// Draws the three-dimensional charts of the graphs window with Qt Data
// Visualization, each turned and raised as the chart's view says: the
// surfaces (dealt hands, floating advantage) as a lit surface; plain bar
// charts in the three-dimensional look as rows of 3-D bars; lines, areas,
// combinations and stacked or mixed bars in the three-dimensional look as
// a surface graph of ribbons, slabs and boxes (logic/graph_layers.h), the
// secondary axis's labels on the right-hand wall. Bubbles, doughnuts, the
// flat look, and everything where no OpenGL context can be had (such as the
// offscreen platform) are drawn flat by drawGraph (graph_drawing.h).
#pragma once

#include <QList>

#include "app/results/logic/graph_chart.h"

class QImage;
class QSize;
class QSurface3DSeries;
class QWindow;

namespace zb::results {

// Whether this display can draw 3-D graphs: an OpenGL context can be made.
// Asked once; the answer is kept.
bool canDrawThreeD();

// The 3-D graph of a chart, or nothing when the chart has no 3-D form
// (threeDFormOf) or the display cannot draw one. The caller owns it.
QWindow* drawGraph3D(const chart::ChartDescription& chart);

struct GraphLayers;
// The surface series of the layers, one per surface, each in its layer's
// colour and named by it; the caller owns them (a graph that adds them
// takes them over). Made without a graph, so without an OpenGL context.
QList<QSurface3DSeries*> layerSeries(const GraphLayers& layers);

// The 3-D graph drawn into a picture of the given size (for printing); a null
// picture when it cannot be drawn.
QImage renderGraph3D(QWindow* graph, const QSize& size);

}  // namespace zb::results
