// The index report (report kind 120): an index-generation report file
// printed as one title line per record and, for each record with results, a
// table of count, first result, second result and difference; and the chart
// request the print preview's Chart command hands over for the record it
// holds.
//
// The report file ("temp.rep" in the data folder) is read whole and never
// created: a missing file, or one that is not whole records, fails the
// report with a message naming the file.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "common/records/index_report_record.h"
#include "common/report/report_document.h"

namespace zb::report {

inline constexpr const char* kIndexReportFileName = "temp.rep";
inline constexpr const char* kNotAFullReport = "Full Report must be set in the sim for charts to be created.";

struct IndexReportInputs {
    std::filesystem::path reportFile;  // the data folder's "temp.rep"
    std::string productWord = "ZbData";
    std::string dateText;  // the date line
};

// Draws the report into `doc` (under the page set-up) and ends the document;
// the first record becomes the document's index chart record.
void PrintIndexReport(ReportDocument& doc, const IndexReportInputs& inputs);

// The count of a slot as printed: tenths as a decimal when the title begins
// with "Dec" (15 gives "1.5", -5 gives "-0.5"), otherwise the whole number.
std::string indexCountText(std::int16_t count, bool inTenths);
// A result as printed, "#0.000000" (0.0123 gives "0.012300").
std::string indexResultText(float value);

// What the chart window is handed for one record: its non-empty slots, in
// order, as points (x the count, divided by 10 for tenths; three value rows:
// first results, second results, differences), so the count of points
// matches the points drawn.
struct IndexChartRequest {
    int mode = 0;                // ChartMode
    std::string source = "ZQQ";  // ChartSource
    std::string style;           // the record's title, trimmed
    std::string xTitle = "Count";
    std::string yTitle = "Advantage";
    std::vector<float> x;                                // ChartValues2
    std::array<std::vector<float>, 3> values;            // ChartValues rows 0..2
    std::string seriesName1, seriesName2;                // the two labels, trimmed
    std::array<int, 4> compareArchives{-1, -1, -1, -1};  // none chosen
    std::array<int, 4> compareListPositions{-1, -1, -1, -1};
    int pointCount() const { return static_cast<int>(x.size()); }
};

// The request, or the message for a record that is not a full report.
std::variant<IndexChartRequest, std::string> indexChartRequest(const IndexReportRecord& record);

}  // namespace zb::report
