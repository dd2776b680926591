// The pictures of the next-card and hole-card charts and their page: each
// chart drawn off screen from its description (strategy_charts.h) and saved
// as "z<number>chart.bmp" in the chart folder, and one page for the batch,
// "charts.html" beside them, naming every chart written.
//
// A chart whose strategy cannot be read, or whose picture cannot be saved, is
// left out and reported; the others are still written. Nothing else is
// changed: not the settings, not the decision tables on show.
#pragma once

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "app/strategy/logic/strategy_charts.h"

namespace zb::strategy {

// The folder the charts go to, in the data folder; the page's name there.
inline constexpr const char* kChartFolderName = "charts";
inline constexpr const char* kChartPageName = "charts.html";

// The picture of one chart at `twipsPerPixel` (15 or 12).
QImage drawChart(const Chart& chart, int twipsPerPixel);

struct ChartBatchOutcome {
    int written = 0;
    std::vector<std::string> failures;  // "z7001chart.bmp: <why>", in chart order
    std::string pageError;              // the page could not be written
};

// Makes every chart of `jobs` and writes their page (the page of an earlier
// batch is replaced). `chartFolder` is created when it does not exist.
ChartBatchOutcome writeChartBatch(const std::vector<ChartJob>& jobs, const LoaderInputs& base,
                                  const std::filesystem::path& chartFolder, int twipsPerPixel);

// The message that reports a batch to the user.
std::string chartBatchMessage(const ChartBatchOutcome& outcome, std::size_t charts,
                              const std::filesystem::path& chartFolder);

}  // namespace zb::strategy
