// What the chart window draws for a request: the house look, the risk, goal
// and range charts, and the index-advantage chart of an index report line,
// each laid out on the chart model's grid (one row per point, the x value
// its label; one column per series, the series name its label).
#pragma once

#include <string>
#include <vector>

#include "app/tools/logic/chart_model.h"
#include "app/context/chart_request.h"
#include "common/records/index_report_record.h"

namespace zb::tools {

// The chart window's mode, from the request's flags: risk before index.
enum class ChartMode { Risk, Index, Custom };
ChartMode chartModeOf(const ChartRequest& request);

// The chart's title at load: the risk title (the style when it is empty)
// or, in index mode, the style, each followed by five blanks; the custom
// chart's "     Custom Chart".
std::string chartTitleOf(const ChartRequest& request);

// The house look for the flat or the three-dimensional look: the view
// (elevation 90 and rotation 0, or elevation 20 and rotation 10), the plot's
// wall and base (none, or a wall 6 thick on a base 6 high), the legend below.
// In custom mode an empty chart's points have no labels (a copy of cells
// or a chart file gives them theirs); a chart that holds points keeps
// their labels whatever look it changes to.
void applyDefaultLook(ChartModel& chart, bool flat, ChartMode mode);

// The risk, goal and range charts of the calculators and the shuffle-point
// charts of the Quillam viewer. The request is taken as it comes: a count of
// points above the request's 106 is cut to 106.
void buildRiskChart(const ChartRequest& request, ChartModel& chart, bool flat);

// The advantage chart of one index report line: two series over the
// line's counts. Points without a count are left out and the rest numbered
// without gaps.
void buildIndexChart(const ChartRequest& request, ChartModel& chart, bool flat);

// The entries of the chart window's list of report lines: each line's
// title as stored.
std::vector<std::string> indexLineTitles(const std::vector<IndexReportRecord>& lines);

}  // namespace zb::tools
