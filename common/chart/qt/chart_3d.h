// The 3-D painter: draws a chart description that has a 3-D view in three
// dimensions with Qt Data Visualization, turned and raised as the view
// says, for every window that shows charts (the graphs window, the chart
// window): the surfaces (dealt hands, floating advantage) as a lit surface
// seen from its lower end (surfaceRotationOf), so that it hides none of the
// names along its floor; plain bar charts as rows of 3-D bars, each series'
// row in its colour;
// lines, areas, combinations and stacked or mixed bars as a surface graph of
// ribbons, slabs and boxes (chart_layers.h), the secondary axis's labels on
// the right-hand wall.
// Bubbles, doughnuts, a chart without a 3-D view, and everything where no
// OpenGL context can be had (such as the offscreen platform) are drawn flat
// by the one painter (chart_painter.h).
#pragma once

#include <QList>

#include "common/chart/chart_description.h"

class QFont;
class QImage;
class QString;
class QSize;
class QSurface3DSeries;
class QWindow;

namespace zb::chart {

// Whether this display can draw 3-D graphs: an OpenGL context can be made.
// Asked once; the answer is kept.
bool canDrawThreeD();

// The 3-D graph of a chart, or nothing when the chart has no 3-D form
// (threeDFormOf) or the display cannot draw one. The caller owns it.
QWindow* drawGraph3D(const ChartDescription& chart);

struct GraphLayers;
// The surface series of the layers, one per surface, each in its layer's
// colour and named by it; the caller owns them (a graph that adds them
// takes them over). Made without a graph, so without an OpenGL context.
QList<QSurface3DSeries*> layerSeries(const GraphLayers& layers);

// An axis label of a 3-D graph as it is written beside the graph's box: the
// text padded with blanks towards the box (after it on the left-hand side,
// before it on the right), at least as wide as the text, so that a label
// standing centred on the box's edge keeps its text clear of the box.
QString axisLabelText(const QString& text, const QFont& font, bool right);

// The 3-D graph drawn into a picture of the given size (for printing); a null
// picture when it cannot be drawn.
QImage renderGraph3D(QWindow* graph, const QSize& size);

// The 3-D graph drawn into a picture of the given size with nothing behind
// it: where the graph leaves the ground bare the picture is clear, so that
// it stands on whatever ground it is painted on (the page's gradient). The
// graph is drawn twice, on black and on white: what differs between the two
// is how much of the ground shows through each pixel. A null picture when
// it cannot be drawn.
QImage renderGraph3DClear(QWindow* graph, const QSize& size);

// The 3-D graph with nothing behind it (renderGraph3DClear), framed to the
// picture: drawn with room all round, so that no label is cut at an edge,
// then what it drew scaled to fill the picture less a margin, centred. A
// null picture when it cannot be drawn.
QImage renderGraph3DFramed(QWindow* graph, const QSize& size);

// The chart drawn in three dimensions, framed, into a picture of the given
// size with nothing behind it (for printing: the page around it is the
// paper); a null picture where the chart has no 3-D form or the display
// cannot draw one.
QImage graph3DPicture(const ChartDescription& chart, const QSize& size);

// What a picture with nothing behind it (drawn with room around it) holds,
// scaled to fill a picture of `size` less `margin` pixels each side,
// keeping its shape, centred; clear where nothing was drawn.
QImage framedToFill(const QImage& drawn, const QSize& size, int margin);

// Two pictures of one drawing, on black and on white, made one picture with
// nothing behind it (premultiplied): each pixel as opaque as it differs
// least between the two, in its colour on black.
QImage clearOfGround(const QImage& onBlack, const QImage& onWhite);

}  // namespace zb::chart
