// The windowed program's report service; see preview_report_service.h.
#include "app/context/preview_report_service.h"

#include <QDir>
#include <QPrinter>
#include <algorithm>

#include "app/context/app_context.h"
#include "app/context/chart_request.h"
#include "common/report/qt/print_preview.h"
#include "common/services/qt/colour_scheme.h"

namespace zb {

namespace {

// The preview's notices through the program's one way of asking the user.
class AskReportMessages : public report::ReportMessages {
public:
    explicit AskReportMessages(AskUser& ask) : ask_(ask) {}
    void showMessage(const std::string& text) override { ask_.message(text); }
    void showMessageBox(const std::string& text) override { ask_.showNotice({"", text, BoxIcon::None}); }

private:
    AskUser& ask_;
};

// The desktop's services with the program's chart window for the Chart
// command of an index report.
class ProgramPreviewServices : public report::DesktopPreviewServices {
public:
    explicit ProgramPreviewServices(AppContext& context) : ctx_(context) {}
    // Copies the preview's chart data into a ChartRequest of its own and hands that to the chart
    // window. Where the build has no chart window it returns false before anything is copied.
    bool showIndexChart(const report::IndexChartRequest& r, QWidget* owner) override {
        ChartsPort& charts = ctx_.windows.charts();
        if (!charts.inThisBuild()) return false;
        ChartRequest request;
        request.indexChart = true;
        request.quillamChart = r.mode;
        request.source = r.source;
        request.style = r.style;
        request.xTitle = r.xTitle;
        request.yTitle = r.yTitle;
        // The request's arrays hold kChartPoints (106) entries, so a report of 150 points is cut
        // to its first 106, and indexPointCount below gets the same 106.
        const int points = std::min(r.pointCount(), kChartPoints);
        for (int p = 0; p < points; ++p) {
            const auto i = static_cast<std::size_t>(p);
            request.xValues[i] = r.x[i];
            // A series may be shorter than the x values: with 20 points and a series of 12, points
            // 12 to 19 keep the 0 that ChartRequest starts with.
            for (int s = 0; s < 3; ++s)
                if (i < r.values[s].size()) request.value(p, s) = r.values[s][i];
        }
        request.indexPointCount = points;
        request.indexSeriesLabel1 = r.seriesName1;
        request.indexSeriesLabel2 = r.seriesName2;
        charts.showChart(owner, request, true);
        return true;
    }

private:
    AppContext& ctx_;
};

}  // namespace

PreviewReportService::PreviewReportService(AppContext& context) : ctx_(context) {}

PreviewReportService::~PreviewReportService() = default;

QPrinter& PreviewReportService::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

// The drawers, messages and services are locals handed to showReport, which must be done with them
// when it returns. The printer outlives the call, so a choice made on it carries over to the next
// report.
bool PreviewReportService::requestReport(QWidget* owner, const ReportJob& job) {
    report::ReportDrawers drawers;
    // A job without a drawing function registers no drawer, since calling an empty std::function
    // would throw.
    if (job.draw) drawers.add(job.kind, job.draw);
    AskReportMessages messages(ctx_.ask());
    ProgramPreviewServices desktop(ctx_);
    report::PreviewSettings settings;
    settings.panelColour = toQColor(ctx_.theme.colours.ThemeColour);
    settings.printer = &printer();
    report::ReportRequest request;
    request.kind = job.kind;
    request.printRequested = job.preview;
    request.indexChartFlag = job.indexChartFlag;
    return report::showReport(request, drawers, messages, desktop, settings, owner);
}

// The output file is tested first, so a printer set to print to a file is named by that file even
// when it also has a printer name. With neither, the base class's wording is used.
std::string PreviewReportService::destination() {
    const QPrinter& chosen = printer();
    if (!chosen.outputFileName().isEmpty())
        return "the file \"" + QDir::toNativeSeparators(chosen.outputFileName()).toStdString() + "\"";
    if (!chosen.printerName().isEmpty()) return "the printer \"" + chosen.printerName().toStdString() + "\"";
    return ReportService::destination();
}

// Works on the same printer object that requestReport and destination use, so both see the new
// choice.
bool PreviewReportService::printerSetup(QWidget* owner) {
    report::DesktopPreviewServices desktop;
    return desktop.choosePrinter(printer(), owner);
}

}  // namespace zb
