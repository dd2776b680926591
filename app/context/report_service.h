// The program's printed reports as the windows request them: one print
// preview for every Print command, and one printer for the whole program.
//
// A window that prints makes a ReportJob: the report's kind, whether the
// preview shows it or it goes straight to the printer, whether an index
// report may be charted, and the function that draws the report from the
// window's data at the moment of the request. The service draws it in the
// print preview (common/report/qt/print_preview.h), or prints it without
// showing a window. The printer the user chooses in the printer set-up (the
// results window's "Setup", the preview's Printer set-up) stays the
// program's printer, with its paper and orientation, from one report to the
// next.
//
// What the preview tells the user goes through the context's ask service.
// Tests put a recording fake in (tests/fake_reports.h) to see which kind was
// requested and what it draws.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace zb {

namespace report {
class ReportDocument;
}

struct ReportJob {
    int kind = 0;
    bool preview = true;           // false: straight to the printer, no window shown
    bool indexChartFlag = false;   // an index report that may be charted
    // Draws the report into a document under the page set-up (the preview
    // ends the document).
    std::function<void(report::ReportDocument&)> draw;
};

class ReportService {
public:
    virtual ~ReportService() = default;
    // Draws the report in the print preview and shows it modally, or prints
    // it straight away; returns when the preview is closed or the report
    // printed: false when it could not be drawn or printed (the user has been
    // told why).
    virtual bool requestReport(QWidget* owner, const ReportJob& job) = 0;
    // The printer dialog on the program's printer (a PDF file among its
    // choices); false when it was cancelled.
    virtual bool printerSetup(QWidget* owner) = 0;
    // Where a report printed straight away goes, as a message names it: "the
    // printer "Office"", or "the file "/home/a/report.pdf"" when the printer
    // set-up chose Print to File.
    virtual std::string destination() { return "the printer"; }
};

}  // namespace zb
