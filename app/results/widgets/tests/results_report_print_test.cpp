// The printed output of a results report: a results table long enough for two
// pages, printed to a PDF file and read back with pdftotext, shows the set-up
// name in the header's centre, the product line at the left of the footer
// and "Page 2" at its right, and the table's title with the seat.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

#include "app/results/logic/results_report.h"
#include "app/results/logic/tests/results_fixture.h"
#include "common/report/qt/report_printing.h"
#include "common/report/report_kinds.h"

namespace {

using namespace zb;

void ensureApplication() {
    static int argc = 1;
    static char arg0[] = "results_report_print_test";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// The results report of `in`, laid out as the preview and the printer lay it out.
report::LaidOutReport laidOut(const results::ResultsReportInputs& in) {
    report::ReportDocument doc(report::reportKindName(report::kResultsReport));
    doc.setUpPage();
    doc.setHeaderFooterSize(report::kPreviewHeaderSize);
    results::PrintResultsReport(doc, in);
    doc.end();
    return report::layOutReport(doc, QImage(1, 1, QImage::Format_RGB32));
}

// `laid` printed to the PDF file `pdf`, kept under ZB_SCREENSHOT_DIR as
// `keptAs` to look at.
::testing::AssertionResult printedToPdf(const report::LaidOutReport& laid, const QString& pdf, const char* keptAs) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const report::PrintOutcome outcome = report::printLaidOutReport(laid, printer);
    if (outcome.failure) return ::testing::AssertionFailure() << *outcome.failure;
    if (const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR"); !folder.isEmpty())
        QFile::copy(pdf, QDir(QString::fromLocal8Bit(folder)).filePath(keptAs));
    return ::testing::AssertionSuccess();
}

// What pdftotext reads of the first page of `pdf`, `how` being "-layout" or
// "-bbox"; empty when it could not read it.
QString firstPageRead(const QString& pdftotext, const QString& pdf, const char* how) {
    QProcess reader;
    reader.start(pdftotext, {how, "-f", "1", "-l", "1", pdf, "-"});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

TEST(ResultsReportPrint, ThePdfShowsTheHeaderThePageNumbersAndTheTitle) {
    ensureApplication();
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";

    // A true-count table of 121 counts, every row with figures.
    grid::GridDescription table(123, 5);
    const char* headings[] = {"True Count", "Won", "Lost", "Tied", "Units"};
    for (int c = 0; c < 5; ++c) {
        table.setText(0, c, c == 0 ? "" : "Hands");
        table.setText(1, c, headings[c]);
    }
    for (int r = 2; r < table.rows(); ++r) {
        table.setText(r, 0, std::to_string(r - 62));
        for (int c = 1; c < 5; ++c)
            table.setText(r, c, std::to_string(1000 * c + r));
    }
    std::vector<std::string> titles(241);
    titles[12] = "True Count Won/Lost";
    results::ResultsReportInputs in;
    in.currentTable = 12;
    in.shownTable = 12;
    in.tableTitles = titles;
    in.setupName = "Six Deck Hi-Lo Game          ";
    in.dateText = "Monday, 1 June 2026, 10:00:00";
    in.table = &table;
    in.seats.seatMarked[2] = true;

    report::ReportDocument doc(report::reportKindName(report::kResultsReport));
    doc.setUpPage();
    doc.setHeaderFooterSize(report::kPreviewHeaderSize);
    results::PrintResultsReport(doc, in);
    doc.end();
    ASSERT_TRUE(doc.printable());

    QTemporaryDir dir;
    const QString pdf = dir.filePath("results.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const report::PrintOutcome outcome = report::printReport(doc, printer);
    ASSERT_FALSE(outcome.failure) << *outcome.failure;
    ASSERT_GE(outcome.pages, 2);

    QProcess reader;
    reader.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(reader.waitForFinished(30000));
    ASSERT_EQ(reader.exitCode(), 0);
    const QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split('\f');
    ASSERT_GE(pages.size(), 2);

    // Page 1: the header's centre and the title.
    const QStringList first = pages[0].split('\n');
    const QString header = first.value(0).trimmed().isEmpty() ? first.value(1) : first.value(0);
    EXPECT_EQ(header.trimmed(), "Six Deck Hi-Lo Game");
    const int centre =
        header.indexOf("Six Deck") + static_cast<int>(QString("Six Deck Hi-Lo Game").size()) / 2;
    EXPECT_GT(centre, 25);  // well away from the left edge
    EXPECT_TRUE(pages[0].contains("Seat #3: True Count Won/Lost"));
    EXPECT_TRUE(pages[0].contains("Monday, 1 June 2026, 10:00:00"));

    // Page 2: the footer, the product line left and "Page 2" at the right.
    QString footer;
    for (const QString& line : pages[1].split('\n'))
        if (line.contains("Page 2")) footer = line;
    ASSERT_FALSE(footer.isEmpty()) << pages[1].toStdString();
    EXPECT_TRUE(footer.trimmed().startsWith("Orvanta Simulator ZbData V6.0"));
    EXPECT_TRUE(footer.trimmed().endsWith("Page 2"));
    EXPECT_GT(footer.indexOf("Page 2"), footer.indexOf("V6.0") + 15);
    EXPECT_TRUE(pages[1].contains("Six Deck Hi-Lo Game"));
}

// A table of a thousand million rounds printed to a PDF file: every figure
// pdftotext finds on the page stands inside the cell the layout gave it, so
// none runs under a border or is cut ("447,496,384", not "47,496,384").
TEST(ResultsReportPrint, EveryPrintedFigureStandsInsideItsCell) {
    ensureApplication();
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";

    const char* headings[] = {"True Count", "Win",      "Lose", "Push", "Hands", "Units W/L",
                              "$ Bet/Hr",   "$ W/L/Hr", "TBA",  "IBA",  "SE",    "Var"};
    const char* figures[] = {"+3",          "447,496,384", "492,296,800", "93,120,442", "1,032,913,626",
                             "-10,273,732", "$61.05",      "-$1,040.31",  "-0.474%",    "-0.512%",
                             "0.0372",      "1.321"};
    grid::GridDescription table(8, 12);
    for (int c = 0; c < 12; ++c) {
        table.setText(0, c, c == 0 ? "" : "Hands");
        table.setText(1, c, headings[c]);
        for (int r = 2; r < table.rows(); ++r)
            table.setText(r, c, figures[c]);
    }
    std::vector<std::string> titles(241);
    titles[12] = "True Count Won/Lost";
    results::ResultsReportInputs in;
    in.currentTable = 12;
    in.shownTable = 12;
    in.tableTitles = titles;
    in.setupName = "Six Deck Hi-Lo Game";
    in.dateText = "Monday, 1 June 2026, 10:00:00";
    in.table = &table;
    in.seats.seatMarked[0] = true;
    const report::LaidOutReport laid = laidOut(in);
    ASSERT_FALSE(laid.failure);
    ASSERT_FALSE(laid.pages.empty());

    QTemporaryDir dir;
    const QString pdf = dir.filePath("wide.pdf");
    ASSERT_TRUE(printedToPdf(laid, pdf, "wide_true_count_table.pdf"));
    const QString boxes = firstPageRead(pdftotext, pdf, "-bbox");
    ASSERT_FALSE(boxes.isEmpty());
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    constexpr double kTwipsAPoint = 20, kSlack = 15;
    int checked = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        const QString text = m.captured(5);
        if (!std::any_of(std::begin(figures), std::end(figures), [&](const char* f) { return text == f; }))
            continue;
        const QRectF found(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * kTwipsAPoint,
                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * kTwipsAPoint);
        bool inside = false;
        for (const report::PageMark& mark : laid.pages[0].marks) {
            const auto* cell = std::get_if<report::PageText>(&mark);
            if (!cell || cell->text != text) continue;
            const QRectF room = cell->rect.adjusted(-kSlack, -kSlack, kSlack, kSlack);
            if (room.left() <= found.left() && found.right() <= room.right() &&
                room.top() <= found.center().y() && found.center().y() <= room.bottom())
                inside = true;
        }
        EXPECT_TRUE(inside) << text.toStdString() << " at " << found.left() << ".." << found.right();
        ++checked;
    }
    EXPECT_GE(checked, 60);  // the figures of the six rows
}

// The table totals' summary of a two-seat run printed to a PDF file and read
// back with pdftotext: only the rows and headings that carry figures (no
// seat labels without figures, no "Std. Dev." or "Performance" heading over
// empty columns), and the group heading "Hands" centred over its columns.
TEST(ResultsReportPrint, TheSummaryPrintsItsFiguresUnderCentredHeadings) {
    ensureApplication();
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";

    // The seat summary grid of the all-seats view: one row "All", and no
    // deviations or performance figures.
    grid::GridDescription summary(9, 18);
    const char* top[18] = {"",        "Hands",   "Hands",       "Hands",       "$/Hour",      "$/Hour",
                           "Units",   "Advan.",  "Advan.",      "Advan.",      "Std Dev",     "Std Dev",
                           "Std Dev", "Std Dev", "Performance", "Performance", "Performance", "Performance"};
    const char* second[18] = {"Seat",      "Played", "Skip", "%",     "Action", "WinRate",
                              "Units W/L", "TBA%",   "IBA%", "SE",    "Round",  "Hour",
                              "100",       "Shoe",   "DI",   "SCORE", "N0",     "Factor"};
    for (int c = 0; c < 18; ++c) {
        summary.setText(0, c, top[c]);
        summary.setText(1, c, second[c]);
    }
    const char* all[10] = {"All",  "41,132,438", "0",      "",       "$12,345",
                           "-$61", "-2,468",     "-0.474", "-0.512", ".037"};
    for (int c = 0; c < 10; ++c)
        summary.setText(2, c, all[c]);
    grid::GridDescription strategies(8, 3);
    strategies.setText(0, 0, "Seat");
    strategies.setText(0, 1, "Playing Strategy");
    strategies.setText(0, 2, "Betting Strategy");
    for (int s = 1; s <= 7; ++s)
        strategies.setText(s, 0, std::to_string(s));
    strategies.setText(1, 1, "Basic Strategy");
    strategies.setText(2, 1, "Basic Strategy");

    std::vector<std::string> titles(241);
    titles[0] = "Summary";
    results::ResultsReportInputs in;
    in.currentTable = 0;
    in.shownTable = 0;
    in.tableTitles = titles;
    in.setupName = "Two Seats";
    in.dateText = "Monday, 1 June 2026, 10:00:00";
    in.summary = &summary;
    in.strategies = &strategies;
    in.seats.totalsMarked = true;
    in.runTotals = {"Rounds: 20,000,000", "Hands: 41,132,438", "Shoes: 400,000", "Hours: 200,000"};
    const report::LaidOutReport laid = laidOut(in);
    ASSERT_FALSE(laid.failure);
    ASSERT_FALSE(laid.pages.empty());

    QTemporaryDir dir;
    const QString pdf = dir.filePath("summary.pdf");
    ASSERT_TRUE(printedToPdf(laid, pdf, "totals_summary.pdf"));
    const QString text = firstPageRead(pdftotext, pdf, "-layout");
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains("41,132,438")) << text.toStdString();
    EXPECT_TRUE(text.contains(".037"));
    EXPECT_FALSE(text.contains("Std. Dev.")) << text.toStdString();
    EXPECT_FALSE(text.contains("Performance"));
    EXPECT_FALSE(text.contains("Factor"));
    // No line holds a seat's label alone.
    const QRegularExpression labelAlone(R"(^\s*[1-7]\s*$)", QRegularExpression::MultilineOption);
    EXPECT_FALSE(labelAlone.match(text).hasMatch()) << text.toStdString();

    // "Hands" stands in the middle of the cell that spans its columns.
    QRectF handsCell;
    for (const report::PageMark& mark : laid.pages[0].marks)
        if (const auto* cell = std::get_if<report::PageText>(&mark); cell && cell->text == "Hands")
            handsCell = cell->rect;
    ASSERT_FALSE(handsCell.isEmpty());
    const QString boxes = firstPageRead(pdftotext, pdf, "-bbox");
    const QRegularExpression hands(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">Hands</word>)re");
    const auto found = hands.match(boxes);
    ASSERT_TRUE(found.hasMatch()) << boxes.toStdString();
    constexpr double kTwipsAPoint = 20;
    const double centre = (found.captured(1).toDouble() + found.captured(2).toDouble()) / 2 * kTwipsAPoint;
    EXPECT_NEAR(centre, handsCell.center().x(), 60)
        << "the cell runs " << handsCell.left() << ".." << handsCell.right();
}

// "All" of three seats at $10, $25 and $5 a unit printed to a PDF file and
// read back with pdftotext: the figures worked by hand from the seats' cells
// (results_fixture.h: action $3,000.00 an hour, win -$20.00, -20 of seat 1's
// units, TBA -0.667, IBA -0.741) and, under the tables, the words that say
// whose units these are.
TEST(ResultsReportPrint, AllOfSeatsOfDifferentUnitsSaysWhoseUnitsItPrints) {
    ensureApplication();
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";

    zbtest::HandMadeRun run = zbtest::threeSeatsOfDifferentUnits();
    run.window.allSeatsView = true;
    const results::ResultsTableView view = run.draw(0);
    ASSERT_TRUE(view.summary);
    ASSERT_FALSE(view.unitsNote.empty());
    grid::GridDescription strategies(8, 3);
    std::vector<std::string> titles(241);
    titles[0] = "Summary";
    results::ResultsReportInputs in;
    in.tableTitles = titles;
    in.setupName = "Three Units";
    in.dateText = "Monday, 1 June 2026, 10:00:00";
    in.summary = &*view.summary;
    in.strategies = &strategies;
    in.runTotals = view.runTotals;
    in.seats.totalsMarked = true;
    in.note = view.unitsNote;
    const report::LaidOutReport laid = laidOut(in);
    ASSERT_FALSE(laid.failure);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("units.pdf");
    ASSERT_TRUE(printedToPdf(laid, pdf, "all_seats_units.pdf"));
    const QString text = firstPageRead(pdftotext, pdf, "-layout").simplified();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QRegularExpression(R"(\$3,000\.00 -\$20\.00 -20 )"))) << text.toStdString();
    EXPECT_TRUE(text.contains("-0.667 -0.741")) << text.toStdString();
    EXPECT_TRUE(
        text.contains("All seats: units of seat 1, $10 each. Every seat's amounts are turned into them at "
                      "its own unit size, so the dollar figures are the seats' own dollars added."))
        << text.toStdString();
}

}  // namespace
