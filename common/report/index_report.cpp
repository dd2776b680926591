// The index report and its chart request; see index_report.h.
#include "common/report/index_report.h"

#include <charconv>

#include "common/format/number_format.h"
#include "common/records/file_io.h"
#include "common/report/report_kinds.h"

namespace zb::report {

namespace {
constexpr const char* kIndexTableFormat = "^600|^2000|^2000|^2000;";
constexpr const char* kResultPattern = "#0.000000";
}  // namespace

std::string indexCountText(std::int16_t count, bool inTenths) {
    if (!inTenths) return std::to_string(count);
    // The shortest text that reads back as the same Single.
    const float value = static_cast<float>(count) / 10.0f;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string indexResultText(float value) {
    return fmt::formatSingle(value, kResultPattern);
}

void PrintIndexReport(ReportDocument& doc, const IndexReportInputs& inputs) {
    // Opening: portrait, "ZbIndex Report " in the header's centre.
    Opening opening;
    opening.headerCentre = "ZbIndex Report ";
    opening.footer = plainFooter(inputs.productWord);
    opening.orientation = Orientation::Portrait;
    if (!openReport(doc, opening)) return;

    // 1-2. Block start, an empty line in the size in force, the date line.
    blockStart(doc);
    doc.paragraph("");
    dateLine(doc, inputs.dateText);

    // 3. The report file, read whole.
    std::vector<IndexReportRecord> records;
    try {
        records = readIndexReportFile(inputs.reportFile);
    } catch (const std::exception& e) {
        doc.fail(e.what());
        return;
    }

    // 4-5. One title per record, and its table when slot 0 holds a count.
    doc.paragraph("");
    for (const IndexReportRecord& record : records) {
        doc.setTextAlign(kAlignBody);
        doc.setFontSize(10);
        doc.setBold(true);
        doc.paragraph(record.Title);
        if (record.CountValues[0] == IndexReportRecord::kEmptySlot) continue;
        std::string table = kIndexTableFormat;
        table += "Index|" + trimmed(record.FirstLabel) + "|" + trimmed(record.SecondLabel) + "|Diff;";
        doc.setFontSize(8);
        doc.setBold(false);
        doc.setTableBorder(kBorderAll);
        const bool tenths = record.countsInTenths();
        for (int slot = 0; slot < IndexReportRecord::kSlots; ++slot) {
            const auto s = static_cast<std::size_t>(slot);
            if (record.CountValues[s] == IndexReportRecord::kEmptySlot) continue;
            table += indexCountText(record.CountValues[s], tenths) + "|" +
                     indexResultText(record.FirstResults[s]) + "|" +
                     indexResultText(record.SecondResults[s]) + "|" + indexResultText(record.Differences[s]) +
                     ";";
        }
        doc.tableText(table);
        doc.paragraph("");
    }

    // 6. Record 1 is the one the Chart command charts.
    if (!records.empty()) doc.indexChartRecord = records.front();
    // 7. The logo, then the report ends its own document.
    doc.logo(LogoRule::Always);
    doc.end();
}

std::variant<IndexChartRequest, std::string> indexChartRequest(const IndexReportRecord& record) {
    if (!record.fullReport()) return std::string(kNotAFullReport);
    IndexChartRequest request;
    const bool tenths = record.countsInTenths();
    for (int slot = 0; slot < IndexReportRecord::kSlots; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        if (record.CountValues[s] == IndexReportRecord::kEmptySlot) continue;
        const float count = static_cast<float>(record.CountValues[s]);
        request.x.push_back(tenths ? count / 10.0f : count);
        request.values[0].push_back(record.FirstResults[s]);
        request.values[1].push_back(record.SecondResults[s]);
        request.values[2].push_back(record.Differences[s]);
    }
    request.style = trimmed(record.Title);
    request.seriesName1 = trimmed(record.FirstLabel);
    request.seriesName2 = trimmed(record.SecondLabel);
    return request;
}

}  // namespace zb::report
