// The viewer's printed reports on paper: the summary (kind 19), the bet
// report (kind 20) and the results report (kind 77) printed to PDF and read
// back with pdftotext show their headers, titles and the cells of their
// tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include "app/quillam/viewer/quillam_reports.h"
#include "app/setup/logic/form_controls.h"
#include "app/setup/logic/report_setup.h"
#include "common/report/qt/report_printing.h"
#include "common/report/report_kinds.h"
#include "common/report/rules_description.h"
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
    grid::GridDescription GS(4, 17);
    GS.setText(0, 0, "Pen");
    GS.setText(0, 1, "S17");
    GS.setText(2, 0, "4.5");
    GS.setText(2, 1, "12.34");
    quillam::QuillamTableReport report;
    report.archiveName = "  Short batch ";
    report.dateText = "Tuesday, March 5, 2024";
    report.decks = "Six";
    report.figure = "Optimal Win Rate";
    report::ReportDocument doc(report::reportKindName(report::kQuillamSummaryReport));
    doc.setUpPage();
    quillam::PrintQuillamSummary(doc, report, GS);
    doc.end();
    ASSERT_TRUE(doc.printable());
    const QString text = printedText(doc);
    EXPECT_TRUE(text.contains("Quillam It! Summary Short batch")) << text.toStdString();
    EXPECT_TRUE(text.contains("Six Deck Optimal Win Rate"));
    EXPECT_TRUE(text.contains("March 5, 2024"));
    EXPECT_TRUE(text.contains("12.34"));
}

// The bet report as the viewer builds it (the lead columns, then one column
// of bets per count level of the count grid): each printed row reads the
// grid's row, cell by cell, every count level's bet in its place.
TEST_F(PrintedReports, BetReportPrintsEveryBetOfTheGrid) {
    for (const int counts : {19, 37}) {
        const int cols = 5 + counts;
        grid::GridDescription GOP(4, cols);
        const char* heads[] = {"Crds", "W/R", "Risk", "DI", "Score"};
        for (int c = 0; c < 5; ++c)
            GOP.setText(0, c, heads[c]);
        for (int c = 5; c < cols; ++c)
            GOP.setText(0, c, std::to_string(c - 5 - counts / 2));
        for (int r = 1; r < 4; ++r) {
            GOP.setText(r, 0, std::to_string(50 + r));
            GOP.setText(r, 1, "1.2" + std::to_string(r));
            GOP.setText(r, 2, std::to_string(r) + ".5%");
            GOP.setText(r, 3, "3" + std::to_string(r));
            GOP.setText(r, 4, "9" + std::to_string(r));
            // Bets that differ from cell to cell, the last ones played as two hands.
            for (int c = 5; c < cols; ++c)
                GOP.setText(r, c, (c + 3 >= cols ? "2x" : "") + std::to_string(100 * r + c));
        }
        quillam::QuillamTableReport report;
        report.archiveName = "Bets";
        report.dateText = "Tuesday, March 5, 2024";
        report.decks = "Six";
        report.figure = "S17 DAS";
        report::ReportDocument doc(report::reportKindName(report::kQuillamBetReport));
        doc.setUpPage();
        quillam::PrintQuillamBetReport(doc, report, GOP);
        doc.end();
        ASSERT_TRUE(doc.printable());
        const QString text = printedText(doc);
        ASSERT_TRUE(text.contains("Six Deck S17 DAS")) << text.toStdString();
        // Each grid row is one printed line of the same cells in the same order.
        const QStringList lines = text.split('\n');
        for (int r = 0; r < GOP.rows(); ++r) {
            QStringList wanted;
            for (int c = 0; c < cols; ++c)
                wanted << QString::fromStdString(GOP.text(r, c));
            const bool found = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                return line.split(' ', Qt::SkipEmptyParts) == wanted;
            });
            EXPECT_TRUE(found) << counts << " counts, row " << r << ": " << wanted.join(' ').toStdString()
                               << "\n"
                               << text.toStdString();
        }
    }
}

TEST_F(PrintedReports, ResultsReportShowsTheBatchsRulesAndTheGrids) {
    setup::FormControls controls;
    controls.setValue({setup::Ctl::sp, 0}, 6);
    controls.setChecked({setup::Ctl::optx, 6}, true);
    quillam::QuillamViewerReport report;
    report.settings.caption = "Quillam It! - Short batch";
    report.settings.ruleSet = "H17";
    report.settings.decks = "Six";
    report.settings.penetration = "75";
    report.settings.spread = "12";
    report.settings.bankroll = "$10000";
    report.rules = report::sortedRuleEntries(setup::collectRuleEntries(controls));
    grid::GridDescription GA(3, 7);
    GA.setText(2, 0, "-4<=");
    grid::GridDescription GCB(3, 1);
    GCB.setText(2, 0, "2x25");
    grid::GridDescription GB(4, 12);
    GB.setText(2, 0, "Optimal");
    GB.setText(2, 9, "31.4");
    report.results = &GB;
    report.perCount = &GA;
    report.perCountSide = &GCB;
    report::ReportDocument doc(report::reportKindName(report::kQuillamViewerReport));
    doc.setUpPage();
    quillam::PrintQuillamReport(doc, report);
    doc.end();
    ASSERT_TRUE(doc.printable());
    const QString text = printedText(doc);
    EXPECT_TRUE(text.contains("Quillam It! - Short batch")) << text.toStdString();
    EXPECT_TRUE(text.contains("Configuration"));
    EXPECT_TRUE(text.contains("75%"));
    EXPECT_TRUE(text.contains("Dealer hits soft 17"));
    EXPECT_TRUE(text.contains("31.4"));
    EXPECT_TRUE(text.contains("2x25"));
    EXPECT_TRUE(text.contains("Simulator ZbQm"));
}

}  // namespace viewer_reports_print_cases
}  // namespace zb::quillam
