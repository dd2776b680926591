// Laying a report out and painting it: page breaks where the text reaches the
// bottom margin, the block start at a page's foot, headers and footers on
// every page with the page number, the logo left out where the results
// report's text reaches it and drawn anyway by the other reports, tables
// narrowed to the page, a picture that cannot be read and a device that
// refuses the job printing nothing, and the two-page view putting each page
// beside the one after it.
#include "common/report/qt/report_printing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "common/report/qt/report_logo.h"
#include "common/report/qt/window_capture.h"
#include "common/report/report_kinds.h"
#include "common/report/report_layout.h"

namespace report_printing_cases {

using namespace zb::report;

void ensureApplication() {
    static int argc = 1;
    static char arg0[] = "report_printing_test";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

class ReportPrinting : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }

    // A started document with the opening of the reports.
    static ReportDocument opened(const std::string& name = "results report") {
        ReportDocument doc(name);
        doc.setUpPage();
        doc.setHeader("|Six Deck Game");
        doc.setFooter(pagedFooter("ZbData"));
        doc.setHeaderFooterSize(16);
        doc.start();
        doc.setTextAlign(kAlignBody);
        doc.setCurrentY(1000);
        return doc;
    }

    static std::vector<QString> texts(const LaidOutPage& page) {
        std::vector<QString> out;
        for (const PageMark& m : page.marks)
            if (const auto* t = std::get_if<PageText>(&m)) out.push_back(t->text);
        return out;
    }
    static bool shows(const LaidOutPage& page, const QString& text) {
        const auto all = texts(page);
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    static int images(const LaidOutPage& page) {
        int n = 0;
        for (const PageMark& m : page.marks)
            n += std::holds_alternative<PageImage>(m) ? 1 : 0;
        return n;
    }
};

TEST_F(ReportPrinting, TextRunsOnToNewPagesWithHeadersAndPageNumbers) {
    ReportDocument doc = opened();
    doc.setFontSize(12);
    for (int i = 1; i <= 120; ++i)
        doc.paragraph("Line " + std::to_string(i));
    doc.end();
    const LaidOutReport laid = layOutReport(doc, reportLogo());
    ASSERT_FALSE(laid.failure);
    // 12 points is 240 twips of type; Letter holds (15840 - 770 - 1000) / line
    // spacing lines a page: more than 40 and fewer than 60.
    ASSERT_GE(laid.pages.size(), 3u);
    EXPECT_LE(laid.pages.size(), 4u);
    for (std::size_t p = 0; p < laid.pages.size(); ++p) {
        EXPECT_TRUE(shows(laid.pages[p], "Six Deck Game")) << p;
        EXPECT_TRUE(shows(laid.pages[p], "Orvanta Simulator ZbData V6.0")) << p;
        EXPECT_TRUE(shows(laid.pages[p], QString("Page %1").arg(p + 1))) << p;
    }
    EXPECT_TRUE(shows(laid.pages[0], "Line 1"));
    EXPECT_TRUE(shows(laid.pages.back(), "Line 120"));
    // Every text stands between the margins.
    for (const LaidOutPage& page : laid.pages)
        for (const PageMark& m : page.marks)
            if (const auto* t = std::get_if<PageText>(&m)) {
                EXPECT_GE(t->rect.left(), kLeftMargin);
                EXPECT_LE(t->rect.right(), 12240 - 770 + 0.5);
            }
}

// A header wider than the page between its margins (the set-up screen
// print's caption with a long configuration name) is set smaller and stands
// whole between the margins, above the top margin.
TEST_F(ReportPrinting, AHeaderTooWideForThePageIsSetSmallerNotCut) {
    ReportDocument doc = opened();
    const std::string caption = "ZbData High Speed Simulator V6.0: A configuration with a name of fifty letters "
                                "Simple Six Deck Simulation of a long title";
    doc.setHeader("|" + caption);
    doc.paragraph("text");
    doc.end();
    const LaidOutReport laid = layOutReport(doc, reportLogo());
    ASSERT_FALSE(laid.failure);
    bool found = false;
    for (const PageMark& m : laid.pages[0].marks) {
        const auto* t = std::get_if<PageText>(&m);
        if (!t || t->text != QString::fromStdString(caption)) continue;
        found = true;
        const double width = QFontMetricsF(t->font).horizontalAdvance(t->text);
        EXPECT_LE(width, t->rect.width()) << "the header is cut at its ends";
        EXPECT_LT(t->font.pixelSize(), 16 * 20) << "set smaller than 16 points";
        EXPECT_GE(t->rect.left(), kLeftMargin);
        EXPECT_LE(t->rect.bottom(), kTopMargin + 0.5) << "above the body";
    }
    EXPECT_TRUE(found);
}

TEST_F(ReportPrinting, ABlockStartLowOnAPageStartsANewOne) {
    ReportDocument doc = opened();
    doc.setCurrentY(15100);  // below 15840 - 800
    doc.blockStart();
    doc.paragraph("after the block start");
    doc.end();
    const LaidOutReport laid = layOutReport(doc, reportLogo());
    ASSERT_EQ(laid.pages.size(), 2u);
    EXPECT_TRUE(shows(laid.pages[1], "after the block start"));
}

TEST_F(ReportPrinting, TheResultsReportLeavesTheLogoOutWhereItsTextReachesIt) {
    auto laidOut = [](int paragraphs, LogoRule rule) {
        ReportDocument doc = opened();
        doc.setFontSize(12);
        for (int i = 0; i < paragraphs; ++i)
            doc.paragraph("row " + std::to_string(i));
        doc.logo(rule);
        doc.end();
        return layOutReport(doc, reportLogo());
    };
    // The most 12-point lines one page holds: the text then ends below the
    // logo's top edge.
    int full = 1;
    while (laidOut(full + 1, LogoRule::Always).pages.size() == 1)
        ++full;
    ASSERT_GT(full, 40);
    struct Case {
        LogoRule rule;
        int paragraphs;
        bool drawn;
    } cases[] = {
        {LogoRule::OnlyWhereClear, 5, true},      // a short report
        {LogoRule::OnlyWhereClear, full, false},  // text down to the foot of its page
        {LogoRule::Always, full, true},           // the other reports draw it anyway
    };
    for (const Case& c : cases) {
        const LaidOutReport laid = laidOut(c.paragraphs, c.rule);
        ASSERT_EQ(laid.pages.size(), 1u) << c.paragraphs;
        EXPECT_EQ(images(laid.pages.back()), c.drawn ? 1 : 0) << c.paragraphs;
    }
}

TEST_F(ReportPrinting, TheLogoStandsInTheCornerOfTheMargins) {
    ReportDocument doc = opened("index report");
    doc.logo(LogoRule::Always);
    doc.end();
    const LaidOutReport laid = layOutReport(doc, reportLogo());
    const TwipRect expected =
        logoRect(12240, 15840, 770, 770, reportLogo().width(), reportLogo().height(), kLogoTwipsPerPixel);
    for (const PageMark& m : laid.pages[0].marks)
        if (const auto* image = std::get_if<PageImage>(&m)) {
            EXPECT_EQ(image->rect, QRectF(expected.left, expected.top, expected.width(), expected.height()));
            EXPECT_EQ(image->rect.right(), 12240 - 770 - 100);
        }
    EXPECT_EQ(images(laid.pages[0]), 1);
}

// A table's heading is not left at a page's foot: it goes over with the
// table when the table's first rows do not fit under it, and stays where
// they do.
TEST_F(ReportPrinting, AHeadingStaysWithTheFirstRowsOfItsTable) {
    const auto pageOf = [](const LaidOutReport& laid, const QString& text) {
        for (std::size_t p = 0; p < laid.pages.size(); ++p)
            if (shows(laid.pages[p], text)) return static_cast<int>(p);
        return -1;
    };
    // Lines of 12 points and table rows of them, on a body of 15840 - 770 -
    // 1000 twips.
    FontState type;
    type.size = 12;
    const double line = QFontMetricsF(reportFont(type)).lineSpacing();
    const double row = line + 50;
    const double body = 15840 - 770 - 1000;
    const auto linesFitting = [&](double below) {
        return static_cast<int>(std::floor((body - below) / line));
    };
    const struct {
        const char* name;
        int linesBefore;  // body lines before the heading
        bool blankAfterHeading;
        int headingPage;  // where the heading lands
        bool emptyTableFirst = false;  // an empty table's heading and a blank line before the heading
    } cases[] = {
        {"room for the heading and the whole table", 5, false, 0},
        {"room for the heading and three rows, not the whole table", linesFitting(line + 3 * row) - 1, false,
         0},
        {"room for the heading alone", linesFitting(line), false, 1},
        {"room for the heading and its blank line alone", linesFitting(2 * line), true, 1},
        {"room for an empty table's heading alone", linesFitting(line), false, 1, true},
        {"room for an empty table's heading and the next heading alone", linesFitting(3 * line), true, 1,
         true},
    };
    for (const auto& c : cases) {
        ReportDocument doc = opened();
        doc.setFontSize(12);
        for (int i = 1; i <= c.linesBefore; ++i)
            doc.paragraph("Line " + std::to_string(i));
        if (c.emptyTableFirst) {
            doc.paragraph("Empty heading");
            doc.tableText("<1500|>1500;");
            doc.paragraph("");
        }
        doc.setBold(true);
        doc.paragraph("Heading");
        doc.setBold(false);
        if (c.blankAfterHeading) doc.paragraph("");
        doc.tableText("<1500|>1500;Row 1|1;Row 2|2;Row 3|3;Row 4|4;Row 5|5;Row 6|6;");
        doc.end();
        const LaidOutReport laid = layOutReport(doc, reportLogo());
        ASSERT_FALSE(laid.failure) << c.name;
        EXPECT_EQ(pageOf(laid, "Heading"), c.headingPage) << c.name;
        EXPECT_EQ(pageOf(laid, "Row 1"), c.headingPage) << c.name;
        EXPECT_EQ(pageOf(laid, "Row 3"), c.headingPage) << c.name;
        EXPECT_EQ(pageOf(laid, "Line 1"), 0) << c.name;
        if (c.emptyTableFirst) {
            EXPECT_EQ(pageOf(laid, "Empty heading"), c.headingPage) << c.name;
        }
    }
}

// A table headed by a table of its column titles (as the strategy tables
// print the dealer's cards above the hands) has those titles at the top of
// every page it runs on to, and the titles never stand at a page's foot
// without the first rows under them.
TEST_F(ReportPrinting, ColumnTitlesStandOnEveryPageOfTheirTable) {
    FontState type;
    type.size = 10;
    const double line = QFontMetricsF(reportFont(type)).lineSpacing();
    const double row = line + 50;
    const double body = 15840 - 770 - 1000;
    const struct {
        const char* name;
        int startY;  // where the title stands
        int titlePage;
    } cases[] = {
        {"from the top of the body", 1000, 0},
        {"room for the title and the titles' row alone", static_cast<int>(1000 + body - line - 1.5 * row), 1},
    };
    for (const auto& c : cases) {
        ReportDocument doc = opened();
        doc.setCurrentY(c.startY);
        doc.setFontSize(10);
        doc.paragraph("Hard totals");
        doc.setBold(true);
        doc.tableText("<800|^800|^800;|Two|Ace;");
        doc.setBold(false);
        std::string rows = "<800|^800|^800;";
        for (int r = 1; r <= 120; ++r)
            rows += "Hand" + std::to_string(r) + "|S|H;";
        doc.tableText(rows);
        doc.end();
        const LaidOutReport laid = layOutReport(doc, reportLogo());
        ASSERT_FALSE(laid.failure) << c.name;
        ASSERT_GE(laid.pages.size(), 3u) << c.name;
        EXPECT_TRUE(shows(laid.pages[static_cast<std::size_t>(c.titlePage)], "Hard totals")) << c.name;
        int pagesWithRows = 0;
        for (std::size_t p = 0; p < laid.pages.size(); ++p) {
            double titlesTop = -1, firstRowTop = -1;
            for (const PageMark& m : laid.pages[p].marks)
                if (const auto* t = std::get_if<PageText>(&m)) {
                    if (t->text == "Two" && titlesTop < 0) titlesTop = t->rect.top();
                    if (t->text.startsWith("Hand") && firstRowTop < 0) firstRowTop = t->rect.top();
                }
            EXPECT_EQ(titlesTop >= 0, firstRowTop >= 0) << c.name << ", page " << p + 1;
            if (firstRowTop < 0) continue;
            ++pagesWithRows;
            EXPECT_LT(titlesTop, firstRowTop) << c.name << ", page " << p + 1;
        }
        EXPECT_EQ(pagesWithRows, static_cast<int>(laid.pages.size()) - c.titlePage) << c.name;
        EXPECT_TRUE(shows(laid.pages.back(), "Hand120")) << c.name;
    }
}

// Only the few paragraphs straight before a table go over with it: a long
// text that leads into a table starts where it stands.
TEST_F(ReportPrinting, ALongTextBeforeATableIsNotMovedWhole) {
    ReportDocument doc = opened();
    doc.setCurrentY(8000);
    doc.setFontSize(12);
    for (int i = 1; i <= 40; ++i)
        doc.paragraph("Line " + std::to_string(i));
    doc.tableText("<1500|>1500;Row 1|1;Row 2|2;Row 3|3;");
    doc.end();
    const LaidOutReport laid = layOutReport(doc, reportLogo());
    ASSERT_GE(laid.pages.size(), 2u);
    EXPECT_TRUE(shows(laid.pages[0], "Line 1"));
    EXPECT_TRUE(shows(laid.pages[1], "Row 1"));
}

TEST_F(ReportPrinting, AWideTableIsNarrowedToThePage) {
    ReportDocument doc = opened();
    doc.setFontSize(6);
    doc.tableText(
        "^400|^400|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|"
        "^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|"
        "^350|^440|^550|^490;a|b;");
    doc.end();
    const LaidOutReport laid = layOutReport(doc, reportLogo());
    double right = 0;
    for (const PageMark& m : laid.pages[0].marks)
        if (const auto* f = std::get_if<PageFrame>(&m)) right = std::max(right, f->rect.right());
    EXPECT_NEAR(right, 12240 - 770, 1);
}

// A printed figure is never cut: every column is at least as wide as the
// widest word of its cells at the type it is printed in, in a table that fits
// the page and in one that is too wide for it at its widths or at its type
// size, whose type is then set smaller.
TEST_F(ReportPrinting, EveryCellHoldsItsWidestWord) {
    const struct {
        const char* name;
        std::string table;
        int fontSize;
    } cases[] = {
        {"figures wider than their columns",
         "<800|>500|>500|>500;True Count|Win|Lose|Units;"
         "+3|447,496,384|492,296,800|-10,273,732;",
         10},
        {"a heading word wider than its column", "<300|>300;Score|$61.05;", 10},
        {"columns too wide for the page", "<3000|>3000|>3000|>3000|>3000;a|b|c|d|1,040,313;", 10},
        {"figures too wide for the page at their type size",
         std::string("<400|>400|>400|>400|>400|>400|>400|>400|>400|>400|>400|>400;") +
             "447,496,384|447,496,384|447,496,384|447,496,384|447,496,384|447,496,384|"
             "447,496,384|447,496,384|447,496,384|447,496,384|447,496,384|447,496,384;",
         12},
    };
    const double pageRight = 12240 - 770;
    for (const auto& c : cases) {
        ReportDocument doc = opened();
        doc.setFontSize(c.fontSize);
        doc.tableText(c.table);
        doc.end();
        const LaidOutReport laid = layOutReport(doc, reportLogo());
        ASSERT_FALSE(laid.failure) << c.name;
        ASSERT_FALSE(laid.pages.empty()) << c.name;
        int cells = 0;
        double right = 0;
        for (const PageMark& m : laid.pages[0].marks) {
            if (const auto* f = std::get_if<PageFrame>(&m)) right = std::max(right, f->rect.right());
            const auto* t = std::get_if<PageText>(&m);
            if (!t || t->font.pixelSize() == 16 * 20) continue;  // the header and the footer
            ++cells;
            for (const QString& word : t->text.split(' '))
                EXPECT_LE(QFontMetricsF(t->font).horizontalAdvance(word), t->rect.width())
                    << c.name << ": \"" << word.toStdString() << "\"";
        }
        EXPECT_GT(cells, 1) << c.name;
        EXPECT_LE(right, pageRight + 1) << c.name;
    }
}

TEST_F(ReportPrinting, AnUnreadablePictureOrARefusedJobPrintsNothing) {
    ReportDocument doc = opened("set-up screen print");
    doc.paragraph("before the picture");
    doc.picture(ReportPicture{10, 10, {1, 2, 3}}, {1000, 1000, 1150, 1150});
    doc.end();
    const LaidOutReport laid = layOutReport(doc, reportLogo());
    ASSERT_TRUE(laid.failure);
    EXPECT_NE(laid.failure->find("set-up screen print"), std::string::npos);
    EXPECT_NE(laid.failure->find("picture"), std::string::npos);
    EXPECT_TRUE(laid.pages.empty());

    QTemporaryDir dir;
    const QString pdf = dir.filePath("never.pdf");
    {
        QPdfWriter writer(pdf);
        const PrintOutcome outcome = printLaidOutReport(laid, writer);
        EXPECT_EQ(outcome.pages, 0);
        EXPECT_TRUE(outcome.failure);
    }
    // A device that cannot be painted on refuses the job.
    ReportDocument fine = opened();
    fine.paragraph("text");
    fine.end();
    QPdfWriter refusing(dir.filePath("no-such-folder/out.pdf"));
    const PrintOutcome refused = printReport(fine, refusing);
    EXPECT_EQ(refused.pages, 0);
    ASSERT_TRUE(refused.failure);
    EXPECT_NE(refused.failure->find("refused"), std::string::npos);
}

// A job that cannot start says why: a PDF file that cannot be written is
// named with the system's reason (and is not left behind), a printer
// without a file refuses the job.
TEST_F(ReportPrinting, AFailedJobSaysWhetherTheFileOrThePrinterFailed) {
    QTemporaryDir dir;
    ReportDocument fine = opened();
    fine.paragraph("text");
    fine.end();
    const QString missingFolder = dir.filePath("no-such-folder/out.pdf");
    const struct {
        const char* name;
        QString file;
        std::string expected;
    } cases[] = {
        {"a file in a folder that does not exist", missingFolder,
         "The results report could not be printed: the file " +
             QDir::toNativeSeparators(missingFolder).toStdString() + " could not be written (" +
             std::strerror(ENOENT) + "). Nothing was printed."},
        {"a printer without a file", QString(),
         "The results report could not be printed: no printer is set up on this computer; choose \"Print to "
         "File "
         "(PDF)\" in Printer Setup to print into a file. Nothing was printed."},
    };
    for (const auto& c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.file);
        const PrintOutcome outcome = printReport(fine, printer);
        EXPECT_EQ(outcome.pages, 0) << c.name;
        ASSERT_TRUE(outcome.failure) << c.name;
        EXPECT_EQ(*outcome.failure, c.expected) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
}

TEST_F(ReportPrinting, AGoodPictureIsDrawnInItsRectangle) {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ReportDocument doc = opened("set-up screen print");
    doc.picture(pictureOf(image), {2000, 3000, 2450, 3300});
    doc.end();
    const LaidOutReport laid = layOutReport(doc, reportLogo());
    ASSERT_FALSE(laid.failure);
    for (const PageMark& m : laid.pages[0].marks)
        if (const auto* p = std::get_if<PageImage>(&m)) {
            EXPECT_EQ(p->rect, QRectF(2000, 3000, 450, 300));
            EXPECT_EQ(p->image.size(), QSize(30, 20));
        }
}

TEST_F(ReportPrinting, TheLogoIsTheBuildsOwn) {
    ASSERT_FALSE(reportLogo().isNull());
    EXPECT_EQ(reportLogo().size(), QSize(180, 56));
    EXPECT_EQ(reportLogoPng().size() > 8 && reportLogoPng()[1] == 'P', true);
}

// The two-page view: whatever page is shown stands beside the one after it,
// so sheet n of four pages holds pages n and n + 1 and the last sheet its
// page alone; read back from the PDF sheet by sheet.
TEST_F(ReportPrinting, TwoPagesStandSideBySideFromTheShownPage) {
    const QString reader = QStandardPaths::findExecutable("pdftotext");
    if (reader.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ReportDocument doc = opened();
    for (int page = 1; page <= 4; ++page) {
        if (page > 1) doc.newPage();
        doc.paragraph("Body of sheet " + std::string(1, static_cast<char>('A' + page - 1)));
    }
    doc.end();
    const LaidOutReport laid = layOutReport(doc, reportLogo());
    ASSERT_EQ(laid.pages.size(), 4u);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("two.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_EQ(printPagesSideBySide(laid, printer).pages, 4);
    const auto sheetText = [&](int sheet) {
        QProcess process;
        process.start(reader, {"-f", QString::number(sheet), "-l", QString::number(sheet), pdf, "-"});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const struct {
        int sheet;
        const char* shown;
    } cases[] = {{1, "AB"}, {2, "BC"}, {3, "CD"}, {4, "D"}};
    for (const auto& c : cases) {
        const QString text = sheetText(c.sheet);
        for (char body = 'A'; body <= 'D'; ++body)
            EXPECT_EQ(text.contains(QString("Body of sheet ") + body), std::strchr(c.shown, body) != nullptr)
                << "sheet " << c.sheet << ", page " << body;
        EXPECT_TRUE(text.contains(QString("Page %1").arg(c.sheet))) << c.sheet;
    }
    EXPECT_TRUE(sheetText(5).trimmed().isEmpty());
}

}  // namespace report_printing_cases
