// The report service of the windowed program: the print preview, the
// program's printer, the desktop's file opener and printer dialog, and the
// ask service for what the preview tells the user.
#pragma once

#include <memory>

#include "app/context/report_service.h"

class QPrinter;

namespace zb {

class AppContext;

class PreviewReportService : public ReportService {
public:
    explicit PreviewReportService(AppContext& context);
    ~PreviewReportService() override;

    bool requestReport(QWidget* owner, const ReportJob& job) override;
    bool printerSetup(QWidget* owner) override;
    std::string destination() override;

    // The program's printer, made on first use: it keeps the user's choice;
    // each job prints on a fresh printer that takes it.
    QPrinter& printer();

private:
    AppContext& ctx_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace zb
