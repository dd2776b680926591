// The windowed program's report service; see preview_report_service.h.
#include "app/context/preview_report_service.h"

#include <QPrinter>

#include "app/context/app_context.h"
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

}  // namespace

PreviewReportService::PreviewReportService(AppContext& context) : ctx_(context) {}

PreviewReportService::~PreviewReportService() = default;

QPrinter& PreviewReportService::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void PreviewReportService::requestReport(QWidget* owner, const ReportJob& job) {
    report::ReportDrawers drawers;
    if (job.draw) drawers.add(job.kind, job.draw);
    AskReportMessages messages(ctx_.ask());
    report::DesktopPreviewServices desktop;
    report::PreviewSettings settings;
    settings.dataFolder = ctx_.folders.data;
    settings.panelColour = toQColor(ctx_.theme.colours.ThemeColour);
    settings.printer = &printer();
    report::ReportRequest request;
    request.kind = job.kind;
    request.printRequested = job.preview;
    request.indexChartFlag = job.indexChartFlag;
    report::showReport(request, drawers, messages, desktop, settings, owner);
}

bool PreviewReportService::printerSetup(QWidget* owner) {
    report::DesktopPreviewServices desktop;
    return desktop.choosePrinter(printer(), owner);
}

}  // namespace zb
