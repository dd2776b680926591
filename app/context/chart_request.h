// What a window asks the chart window to draw: one value, filled by the
// requester and handed to the chart window when it opens. The chart window
// reads it once, when it loads, and picks its mode from the two mode flags.
// An index report line fills a request here, for the index windows and the
// chart window alike.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/records/field_text.h"
#include "common/records/index_report_record.h"

namespace zb {

inline constexpr int kChartPoints = 106;
inline constexpr int kChartSeries = 10;

struct ChartRequest {
    // Mode flags: risk mode when riskChart is set, else index mode when
    // indexChart is set, else the chart of a worksheet selection.
    bool riskChart = false;
    bool indexChart = false;
    bool calculatorChart = false;  // the calculators ask (their range chart aside)

    // value(p, s): point p of series s; x(p): the x value of point p (index
    // mode: the count of the point).
    std::array<std::array<float, kChartSeries>, kChartPoints> values{};
    std::array<float, kChartPoints> xValues{};
    float& value(int point, int series) { return values[point][series]; }
    float value(int point, int series) const { return values[point][series]; }

    std::string style;       // the chart's name; the title when no other is given
    std::string riskTitle;   // the title in risk mode (the calculators)
    std::string xTitle;
    std::string yTitle;
    int quillamChart = 0;    // the chart chooser's button (9: "Custom vs. Optimal SCORE")
    std::string source;      // "ZQQ" from the index requesters, else the Quillam chart's caption
    std::array<int, 5> compareArchives{-1, -1, -1, -1, -1};
    std::array<std::string, 6> seriesNames;
    std::string indexSeriesLabel1, indexSeriesLabel2;
    int indexPointCount = 0;
    // The index report whose lines the chart window offers in index mode
    // (the generation's report where it stands now); none: only the line
    // given here.
    std::filesystem::path indexReport;
    float rangeChartBase = 0;  // the goal the ten-curve chart names its series from
    int riskRowCount = 0;      // the points the calculators leave
    float resultZ = 0;         // the "Actual" result or "Range" half-width, in deviations
    std::string resultText;    // the footnote of those two charts
    bool quillamFunctionRunning = false;

    // The Quillam viewer's deck list index (0 "Eight" ... 4 "Single") and the
    // settings' five (first, last) pairs of shuffle points, "Single" first.
    int shufflePointDeck = -1;
    std::array<int, 10> shufflePointRange{};
};

// An index report line into the request: counts (in tenths for a "Dec"
// line), the two series, the title and labels. countPoints also counts
// the line's points (the values that are not the empty mark).
inline void fillIndexRequest(ChartRequest& request, const IndexReportRecord& line, bool countPoints) {
    // A text field ends at its first NUL (a report line read while a
    // generation writes it pads with NULs), then loses its blanks.
    const auto trimmed = [](const std::string& field) -> std::string {
        const std::string text = textBeforeNul(field);
        const auto first = text.find_first_not_of(' ');
        if (first == std::string::npos) return {};
        return text.substr(first, text.find_last_not_of(' ') - first + 1);
    };
    const bool tenths = line.countsInTenths();
    int counted = 0;
    for (int p = 0; p < IndexReportRecord::kSlots; ++p) {
        const std::int16_t count = line.CountValues[p];
        if (count != IndexReportRecord::kEmptySlot) ++counted;
        request.xValues[p] = tenths ? static_cast<float>(count) / 10 : static_cast<float>(count);
        request.value(p, 0) = line.FirstResults[p];
        request.value(p, 1) = line.SecondResults[p];
    }
    if (countPoints) request.indexPointCount = counted;
    request.style = trimmed(line.Title);
    request.xTitle = "Count";
    request.yTitle = "Advantage";
    request.indexSeriesLabel1 = trimmed(line.FirstLabel);
    request.indexSeriesLabel2 = trimmed(line.SecondLabel);
}

}  // namespace zb
