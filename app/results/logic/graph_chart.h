// The graphs window's charts are chart descriptions (common/chart): the
// builders (graph_builders.h) fill one; the one painter draws it flat
// (common/chart/qt/chart_painter.h) and the 3-D painter in three dimensions
// where it can (common/chart/qt/chart_3d.h).
#pragma once

#include <cstdint>

#include "common/chart/chart_description.h"
#include "common/chart/chart_layers.h"

namespace zb::results {

// The description's parts by the names the graphs code uses throughout.
using chart::AxisScale;
using chart::LogRange;
using chart::logRangeOf;
using chart::niceTicks;
using chart::SeriesDraw;
using chart::seriesColourOf;
using chart::seriesDrawOf;
using chart::turnColour;

// How a chart is drawn in three dimensions (common/chart/chart_layers.h).
using chart::ThreeDColours;
using chart::threeDColoursOf;
using chart::ThreeDForm;
using chart::threeDFormOf;

// The contrast of two colours and the least that reads (chart_description.h).
using chart::contrastOf;
using chart::kReadableContrast;
using chart::readableOn;

}  // namespace zb::results
