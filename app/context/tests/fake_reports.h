// A report service for tests: records every request and draws its report
// into a document of its own (Letter, portrait), so that a test sees which
// kind a window asked for, whether it was to be previewed, and what the
// report draws from the inputs the window gave it. Put it in the context for
// as long as the test needs it:
//
//     test::RecordingReports reports;
//     ctx.setReports(&reports);
//     ...
//     ctx.setReports(nullptr);
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/context/report_service.h"
#include "common/report/report_document.h"
#include "common/report/report_kinds.h"

namespace zb::test {

struct RecordedReport {
    int kind = 0;
    bool preview = true;
    bool indexChartFlag = false;
    report::ReportDocument document;

    // Every text the report prints, in order: paragraphs, and the cells of
    // its tables row by row.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const report::ReportItem& item : document.items()) {
            if (const auto* p = std::get_if<report::ParagraphItem>(&item)) out.push_back(p->text);
            if (const auto* t = std::get_if<report::TableItem>(&item))
                for (int r = 1; r <= t->table.rows(); ++r)
                    for (int c = 1; c <= t->table.cols(); ++c) out.push_back(t->table.cell(r, c).text);
        }
        return out;
    }
    bool prints(const std::string& text) const {
        for (const std::string& t : texts())
            if (t == text) return true;
        return false;
    }
};

struct RecordingReports : ReportService {
    std::vector<RecordedReport> requests;
    int printerSetups = 0;
    bool acceptPrinterSetup = true;
    bool refuseJobs = false;  // every request fails, as with a printer that refuses the job

    bool requestReport(QWidget*, const ReportJob& job) override {
        report::ReportDocument doc(report::reportKindName(job.kind));
        doc.setUpPage();
        if (job.draw) job.draw(doc);
        doc.end();
        requests.push_back({job.kind, job.preview, job.indexChartFlag, std::move(doc)});
        return !refuseJobs;
    }
    bool printerSetup(QWidget*) override {
        ++printerSetups;
        return acceptPrinterSetup;
    }
};

}  // namespace zb::test
