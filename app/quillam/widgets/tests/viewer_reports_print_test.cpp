// The viewer's printed reports on paper: the summary (kind 19) and the
// results report (kind 77) printed to PDF and read back with pdftotext show
// their titles and a cell of their tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/quillam/logic/viewer_reports.h"
#include "common/report/qt/report_printing.h"
#include "common/report/report_kinds.h"
#include "common/services/qt/tests/fake_desktop.h"

namespace zb::quillam {
namespace viewer_reports_print_cases {

// The text of `doc` printed to PDF, or empty when it could not be read.
QString printedText(report::ReportDocument& doc) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const report::PrintOutcome outcome = report::printReport(doc, printer);
    if (outcome.failure) return {};
    QProcess reader;
    reader.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

struct PrintedReports : ::testing::Test {
    QApplication& app = zb::test::testApplication();
    void SetUp() override {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
};

TEST_F(PrintedReports, SummaryShowsItsTitleAndCells) {
    grid::GridDescription GS(4, 3);
    GS.setText(0, 0, "Pen");
    GS.setText(0, 1, "S17");
    GS.setText(2, 0, "4.5");
    GS.setText(2, 1, "12.34");
    report::ReportDocument doc(report::reportKindName(report::kQuillamSummaryReport));
    doc.setUpPage();
    printSummary(doc, "Quillam It! Summaries", GS);
    doc.end();
    ASSERT_TRUE(doc.printable());
    const QString text = printedText(doc);
    EXPECT_TRUE(text.contains("Quillam It! Summaries")) << text.toStdString();
    EXPECT_TRUE(text.contains("12.34"));
}

TEST_F(PrintedReports, ResultsReportShowsTheBatchsRulesAndTheGrids) {
    setup::FormControls controls;
    controls.setValue({setup::Ctl::sp, 0}, 6);
    controls.setChecked({setup::Ctl::optx, 6}, true);
    ViewerReportInput input;
    input.title = "Quillam It! - Short batch";
    input.choices = {{"Decks", "Six"}, {"Rules", "H17"}};
    input.GA = grid::GridDescription(3, 7);
    input.GA.setText(2, 0, "-4<=");
    input.GCB = grid::GridDescription(3, 1);
    input.GCB.setText(2, 0, "2x25");
    input.GB = grid::GridDescription(4, 16);
    input.GB.setText(2, 0, "Optimal");
    input.GB.setText(2, 9, "31.4");
    report::ReportDocument doc(report::reportKindName(report::kQuillamViewerReport));
    doc.setUpPage();
    printViewerReport(doc, controls, input);
    doc.end();
    ASSERT_TRUE(doc.printable());
    const QString text = printedText(doc);
    EXPECT_TRUE(text.contains("Quillam It! - Short batch")) << text.toStdString();
    EXPECT_TRUE(text.contains("Dealer hits soft 17"));
    EXPECT_TRUE(text.contains("31.4"));
    EXPECT_TRUE(text.contains("2x25"));
}

}  // namespace viewer_reports_print_cases
}  // namespace zb::quillam
