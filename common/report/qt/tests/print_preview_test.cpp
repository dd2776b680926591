// The print preview, offscreen: its load (the zoom lists, the first page),
// the zoom modes, the page buttons and the label, printing to a PDF file with
// the preview keeping its document, a report that goes straight to the
// printer without a window, the printer set-up's redraw, the HTML rendering,
// the Chart command, and the reports that cannot be drawn.
//
// With ZB_PREVIEW_SCREENSHOT set to a file name (and a display, e.g. under
// Xvfb with QT_QPA_PLATFORM=xcb), the three-page preview is shown and the
// screen saved there.
#include "common/report/qt/print_preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "common/records/file_io.h"
#include "common/report/report_kinds.h"

namespace {

using namespace zb::report;
namespace fs = std::filesystem;

// Qt keeps references to argc and argv for the life of the application, so they are static. The
// platform plugin is picked in the QApplication constructor, so the variable must be set before
// it; a value already in the environment is kept, which lets a run use a real display. The static
// pointer makes repeated calls harmless, and the application is not deleted at exit.
void ensureApplication() {
    static int argc = 1;
    static char arg0[] = "print_preview_test";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// Keeps plain messages and message boxes in separate lists, so a test can tell which of the two
// ways a refusal was reported.
struct RecordingMessages : ReportMessages {
    std::vector<std::string> messages;
    std::vector<std::string> boxes;
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void showMessageBox(const std::string& text) override { boxes.push_back(text); }
};

// Stands in for the desktop: the flags and `choice` are the answers a test sets in advance, the
// vectors record what the preview asked for.
struct FakeDesktop : PreviewDesktop {
    bool opens = true;
    std::vector<fs::path> opened;
    bool chooses = true;
    std::function<void(QPrinter&)> choice;
    bool chartWindow = false;
    std::vector<IndexChartRequest> charts;
    bool openFile(const fs::path& file) override {
        opened.push_back(file);
        return opens;
    }
    // With `chooses` false the printer is left untouched, as when a dialog is cancelled; with it
    // true and no `choice` set, the printer is accepted as it stands.
    bool choosePrinter(QPrinter& printer, QWidget*) override {
        if (chooses && choice) choice(printer);
        return chooses;
    }
    // The request is recorded even when the answer is false, so the size of `charts` counts the
    // requests made, not the windows opened.
    bool showIndexChart(const IndexChartRequest& request, QWidget*) override {
        charts.push_back(request);
        return chartWindow;
    }
};

// An index report record with a full table.
zb::IndexReportRecord indexRecord(int n, char mark = '^') {
    zb::IndexReportRecord r;
    // The title follows from n: 0 gives "Hard 12 vs 2: stand or hit", which the chart test expects
    // as the style, and 5 wraps round to "Hard 12 vs 7: stand or hit". The six records of the
    // fixture thus have different titles.
    r.Title = "Hard " + std::to_string(12 + n % 5) + " vs " + std::to_string(2 + n % 9) + ": stand or hit";
    // The mark tells a full report from a partial one: with '^' the Chart command goes ahead, with
    // a space it is refused.
    r.EndMark = std::string(1, mark);
    r.FirstLabel = "Stand";
    r.SecondLabel = "Hit";
    for (int s = 0; s < zb::IndexReportRecord::kSlots; ++s) {
        const auto i = static_cast<std::size_t>(s);
        // Slot 0 is count -10 and slot 10 is count 0.
        r.CountValues[i] = static_cast<std::int16_t>(s - 10);
        r.FirstResults[i] = -0.2f + 0.01f * static_cast<float>(s);
        r.SecondResults[i] = -0.15f + 0.005f * static_cast<float>(s);
        // The difference works out as -0.05 + 0.005 * s: -0.05 at slot 0 and, but for rounding,
        // zero at slot 10, so the two results cross at count 0.
        r.Differences[i] = r.FirstResults[i] - r.SecondResults[i];
    }
    return r;
}

// Counts the page objects in the raw bytes of the PDF. Latin-1 maps each byte to one character, so
// binary streams do no harm to the search, and `[^s]` leaves out the "/Type /Pages" node of the
// page tree. A file that cannot be opened counts as 0 pages, so the expectation fails instead of
// the helper.
int pdfPages(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QString text = QString::fromLatin1(f.readAll());
    return static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page[^s]")));
}

class PrintPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        data = fs::path(dir.path().toStdString());
        std::vector<zb::IndexReportRecord> records;
        for (int n = 0; n < 6; ++n)
            records.push_back(indexRecord(n));
        // Six records make the three pages that the labels and PDF counts below rely on; a
        // different number of records would change those expectations.
        zb::writeIndexReportFile(data / kIndexReportFileName, records);
        // The report file is read again at each drawing, so a test that rewrites or deletes it
        // affects the next one. The header size is noted before PrintIndexReport runs, because the
        // drawing changes it: a document handed over at 20 ends at 16.
        drawers.add(kIndexReport, [this](ReportDocument& doc) {
            ++draws;
            headerSizes.push_back(doc.headerFooterSize());
            PrintIndexReport(doc, {data / kIndexReportFileName, "ZbData", "Monday, 1 June 2026, 10:00:00"});
        });
        // One paragraph, so one page: enough to tell a printed job from a refused one by its page
        // count.
        drawers.add(kResultsReport, [](ReportDocument& doc) {
            openReport(doc, {"Simulator", "Six Deck Game", pagedFooter("ZbData"), true, {}});
            doc.paragraph("Seat #1: Summary");
        });
        drawers.add(kStrategyTablesReport, [](ReportDocument& doc) {
            openReport(doc, {"Statistics", "Hi-Lo", pagedFooter("ZbData"), false, {}});
            doc.tableText("<800|^800");  // malformed: no ";"
        });
    }

    // Builds a preview that prints to the test's PDF file. The printer is set here, before the
    // caller's load(), because some requests print during load(); the fixed Letter paper keeps the
    // page count independent of the machine's default.
    std::unique_ptr<PrintPreview> preview(ReportRequest request) {
        auto p = std::make_unique<PrintPreview>(request, drawers, messages, desktop,
                                                PreviewSettings{QColor(200, 220, 240)});
        p->printer().setOutputFormat(QPrinter::PdfFormat);
        p->printer().setOutputFileName(pdf());
        p->printer().setPageSize(QPageSize(QPageSize::Letter));
        return p;
    }
    QString pdf() const { return dir.filePath("printed.pdf"); }

    QTemporaryDir dir;
    fs::path data;
    ReportDrawers drawers;
    RecordingMessages messages;
    FakeDesktop desktop;
    int draws = 0;
    std::vector<double> headerSizes;
};

TEST_F(PrintPreviewTest, LoadsTheReportOnTheWholeFirstPage) {
    auto p = preview({kIndexReport, true, true});
    ASSERT_TRUE(p->load());
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(p->windowTitle(), "Print Preview");
    EXPECT_EQ(p->objectName(), "ppv");
    ASSERT_EQ(p->cmbZoomMode->count(), 6);
    EXPECT_EQ(p->cmbZoomMode->currentText(), "WholePage");
    ASSERT_EQ(p->cmbZoom->count(), 6);
    EXPECT_EQ(p->cmbZoom->currentText(), "75");
    EXPECT_FALSE(p->cmbZoom->isEnabled());
    EXPECT_EQ(p->pageCount(), 3);
    EXPECT_EQ(p->VSP->pageCount(), 3);
    EXPECT_EQ(p->shownPage(), 1);
    EXPECT_EQ(p->lblPage->text(), "1 of 3");
    EXPECT_EQ(p->scrlPage->maximum(), 3);
    // One entry shows that load() drew the report once, with 20-point headers for the view.
    EXPECT_EQ(headerSizes, std::vector<double>{20});
    ASSERT_NE(p->document(), nullptr);
    EXPECT_EQ(p->document()->header(), "|ZbIndex Report ");
}

TEST_F(PrintPreviewTest, PageButtonsStopAtTheEnds) {
    auto p = preview({kIndexReport, true, false});
    ASSERT_TRUE(p->load());
    // The rows depend on each other: each click starts from the page the row before left. The
    // second cmdNext reaches page 3, the third stays there, and the last row ends on page 2.
    struct Step {
        QPushButton* button;
        int page;
    } steps[] = {
        {p->cmdPrevious, 1}, {p->cmdNext, 2}, {p->cmdNext, 3},     {p->cmdNext, 3},
        {p->cmdFirst, 1},    {p->cmdLast, 3}, {p->cmdPrevious, 2},
    };
    for (const Step& s : steps) {
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(p->shownPage(), s.page) << s.button->objectName().toStdString();
        EXPECT_EQ(p->VSP->currentPage(), s.page);
        EXPECT_EQ(p->lblPage->text(), QString("%1 of 3").arg(s.page));
    }
    // The scroll bar turns the pages too.
    p->scrlPage->setValue(1);
    // The steps ended on page 2, so setting the bar to 1 is a real change; a scroll bar given the
    // value it already has emits no signal.
    EXPECT_EQ(p->VSP->currentPage(), 1);
    EXPECT_EQ(p->lblPage->text(), "1 of 3");
}

TEST_F(PrintPreviewTest, ZoomModesAndTheirLabels) {
    auto p = preview({kIndexReport, true, false});
    ASSERT_TRUE(p->load());
    // Two pages from page 2: "2 - 3 of 3"; from page 3 the last alone.
    p->cmbZoomMode_Click(static_cast<int>(ZoomMode::TwoPages));
    // The widget stays in single-page view because a sheet of this mode already holds two report
    // pages side by side.
    EXPECT_EQ(p->VSP->viewMode(), QPrintPreviewWidget::SinglePageView);
    EXPECT_FALSE(p->cmbZoom->isEnabled());
    p->cmdNext_Click();
    // Sheets overlap: sheet 1 holds pages 1 and 2, sheet 2 holds 2 and 3. One step forward
    // therefore gives "2 - 3", not "3".
    EXPECT_EQ(p->lblPage->text(), "2 - 3 of 3");
    EXPECT_EQ(p->scrlPage->pageStep(), 2);
    p->cmdLast_Click();
    EXPECT_EQ(p->lblPage->text(), "3 of 3");
    // Thumbnails of every page.
    p->cmbZoomMode_Click(static_cast<int>(ZoomMode::Thumbnail));
    EXPECT_EQ(p->VSP->viewMode(), QPrintPreviewWidget::AllPagesView);
    p->cmdFirst_Click();
    EXPECT_EQ(p->lblPage->text(), "1 - 3 of 3");
    // A percentage re-applies the list's entry and enables the list.
    p->cmbZoom->setCurrentIndex(1);  // "50"
    p->cmbZoomMode_Click(static_cast<int>(ZoomMode::Percentage));
    EXPECT_TRUE(p->cmbZoom->isEnabled());
    EXPECT_EQ(p->VSP->zoomMode(), QPrintPreviewWidget::CustomZoom);
    EXPECT_EQ(p->VSP->viewMode(), QPrintPreviewWidget::SinglePageView);
    // The factor at 50 percent is kept as the base, so the check needs just the ratio, 100 / 50 =
    // 2, and no absolute factor.
    const double atFifty = p->VSP->zoomFactor();
    p->cmbZoom_Click(3);  // "100"
    EXPECT_NEAR(p->VSP->zoomFactor() / atFifty, 2.0, 1e-6);
    EXPECT_EQ(p->lblPage->text(), "1 of 3");
    // Any other mode leaves the list disabled.
    struct Case {
        ZoomMode mode;
        QPrintPreviewWidget::ZoomMode zoom;
    } cases[] = {{ZoomMode::WholePage, QPrintPreviewWidget::FitInView},
                 {ZoomMode::PageWidth, QPrintPreviewWidget::FitToWidth},
                 {ZoomMode::Stretch, QPrintPreviewWidget::FitToWidth}};
    // PageWidth and Stretch are both expected to give the widget's fit-to-width mode, so the
    // widget's state alone cannot tell them apart.
    for (const Case& c : cases) {
        p->cmbZoomMode_Click(static_cast<int>(c.mode));
        EXPECT_FALSE(p->cmbZoom->isEnabled());
        EXPECT_EQ(p->VSP->zoomMode(), c.zoom);
    }
}

TEST_F(PrintPreviewTest, PrintGoesToThePrinterAndThePreviewKeepsItsDocument) {
    auto p = preview({kIndexReport, true, false});
    ASSERT_TRUE(p->load());
    // The address is kept to show later that the same document object is still on view, not an
    // equal one drawn again.
    const ReportDocument* shown = p->document();
    p->cmdNext_Click();
    QTest::mouseClick(p->cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(pdfPages(pdf()), 3);
    // The first entry is from load(), the second from the print command, which draws a separate
    // document for the printer.
    EXPECT_EQ(headerSizes, (std::vector<double>{20, 18}));  // drawn again, 18-point headers
    EXPECT_EQ(p->document(), shown);
    EXPECT_EQ(p->document()->headerFooterSize(), 16);
    EXPECT_EQ(p->shownPage(), 2);
    EXPECT_TRUE(p->cmdPrint->isEnabled());
    EXPECT_FALSE(p->cmbZoom->isEnabled());  // still in "WholePage"
}

TEST_F(PrintPreviewTest, ARefusedPrintJobIsReported) {
    auto p = preview({kIndexReport, true, false});
    ASSERT_TRUE(p->load());
    // The folder does not exist, so the PDF file cannot be created and the device refuses the job.
    p->printer().setOutputFileName(dir.filePath("no-such-folder/printed.pdf"));
    p->cmdPrint_Click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].find("index report could not be printed"), std::string::npos);
    // The button has to be usable after a failure, or the user could not try again.
    EXPECT_TRUE(p->cmdPrint->isEnabled());
}

// A desktop without printers gives a PDF printer without a file: the job is
// refused. A PDF file chosen afterwards takes the next job, in the same
// preview and in the next report on the program's printer.
TEST_F(PrintPreviewTest, ARefusedJobLeavesTheNextOneUnaffected) {
    // Declared before the previews that use it through `settings`, so it outlives them. The file
    // name is set before the format because in Qt setting the name can itself change the output
    // format.
    QPrinter shared(QPrinter::HighResolution);
    shared.setOutputFileName("");
    shared.setOutputFormat(QPrinter::PdfFormat);
    PreviewSettings settings{QColor(200, 220, 240), &shared};
    desktop.choice = [this](QPrinter& printer) { printer.setOutputFileName(pdf()); };
    {
        // Built directly, not through preview(), which would give the printer a file and let the
        // first job succeed.
        PrintPreview p({kIndexReport, true, false}, drawers, messages, desktop, settings);
        ASSERT_TRUE(p.load());
        p.cmdPrint_Click();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_NE(messages.messages[0].find("could not be printed"), std::string::npos)
            << messages.messages[0];
        p.cmdPrinterSetup_Click();
        EXPECT_EQ(shared.outputFileName(), pdf()) << "the printer takes the file chosen";
        p.cmdPrint_Click();
        // Still the one message of the refused job, so the second job added none.
        EXPECT_EQ(messages.messages.size(), 1u) << messages.messages.back();
        EXPECT_EQ(pdfPages(pdf()), 3);
    }
    // Straight to the printer: refused, then printed once a file is chosen.
    QFile::remove(pdf());
    messages.messages.clear();
    shared.setOutputFileName("");
    shared.setOutputFormat(QPrinter::PdfFormat);
    // The refusal shows in both the return value and a message; the same request returns true
    // below once the printer has a file.
    EXPECT_FALSE(showReport({kResultsReport, true, false}, drawers, messages, desktop, settings, nullptr));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].find("could not be printed"), std::string::npos) << messages.messages[0];
    shared.setOutputFileName(pdf());
    EXPECT_TRUE(showReport({kResultsReport, true, false}, drawers, messages, desktop, settings, nullptr));
    EXPECT_EQ(messages.messages.size(), 1u) << messages.messages.back();
    EXPECT_EQ(pdfPages(pdf()), 1);
}

TEST_F(PrintPreviewTest, StraightToThePrinterWithoutAWindow) {
    {
        auto p = preview({kIndexReport, false, false});
        // load() returns false although the job is printed: the result says whether there is a
        // preview to show, so the PDF and the messages tell whether printing worked.
        EXPECT_FALSE(p->load());
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(pdfPages(pdf()), 3);
        EXPECT_EQ(p->document(), nullptr);  // nothing was put on view
    }
    // The results report always goes straight to the printer.
    QFile::remove(pdf());
    // The request asks for a preview, yet the kind of report decides and the job is printed at
    // once.
    auto p = preview({kResultsReport, true, false});
    EXPECT_FALSE(p->load());
    EXPECT_EQ(pdfPages(pdf()), 1);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(PrintPreviewTest, PrinterSetUpDrawsTheReportAgainForTheNewPaper) {
    auto p = preview({kIndexReport, true, false});
    ASSERT_TRUE(p->load());
    // Letter is 612 x 792 points; at 20 twips a point that is 12240 x 15840.
    EXPECT_EQ(p->document()->paper(), (PageSize{12240, 15840}));
    desktop.choice = [](QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
    };
    p->cmdPrinterSetup_Click();
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(p->document()->paper(), (PageSize{11900, 16840}));  // 595 x 842 points
    // The index report sets its own orientation: portrait.
    EXPECT_EQ(p->document()->pageWidth(), 11900);
    desktop.chooses = false;  // cancelled: nothing drawn
    p->cmdPrinterSetup_Click();
    EXPECT_EQ(draws, 2);
}

// Printer Setup only chooses the printer and its paper: its dialog's button
// says so, not "Print".
TEST_F(PrintPreviewTest, ThePrinterSetupDialogKeepsAChoiceAndSaysSo) {
    QPrinter printer(QPrinter::HighResolution);
    // The dialog is built but not run, so the test can inspect its buttons without blocking.
    const auto dialog = zb::report::printerSetupDialog(printer, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Printer Setup");
    // Captions are compared without the '&' that marks a shortcut key, so "&Print" would be found
    // as "Print".
    QStringList captions;
    for (const QPushButton* button : dialog->findChildren<QPushButton*>())
        captions << button->text().remove('&');
    EXPECT_TRUE(captions.contains(zb::report::kKeepPrinterChoice)) << captions.join(", ").toStdString();
    EXPECT_FALSE(captions.contains("Print")) << captions.join(", ").toStdString();
}

TEST_F(PrintPreviewTest, TheProgramsPrinterKeepsItsChoiceFromOneReportToTheNext) {
    QPrinter shared(QPrinter::HighResolution);
    shared.setPageSize(QPageSize(QPageSize::Letter));
    PreviewSettings settings{QColor(200, 220, 240), &shared};
    {
        PrintPreview first({kIndexReport, true, false}, drawers, messages, desktop, settings);
        ASSERT_TRUE(first.load());
        // The preview works on the program's printer itself and not on a copy, which is how the A4
        // choice below reaches the second preview.
        EXPECT_EQ(&first.printer(), &shared);
        desktop.choice = [](QPrinter& printer) { printer.setPageSize(QPageSize(QPageSize::A4)); };
        first.cmdPrinterSetup_Click();
    }
    PrintPreview second({kIndexReport, true, false}, drawers, messages, desktop, settings);
    ASSERT_TRUE(second.load());
    EXPECT_EQ(second.document()->paper(), (PageSize{11900, 16840}));
}

TEST_F(PrintPreviewTest, TheHtmlRenderingIsWrittenAsideOpenedAndRemovedWithThePreview) {
    auto p = preview({kIndexReport, true, false});
    ASSERT_TRUE(p->load());
    // Copied out of the preview, since the path is needed after p.reset() has destroyed it.
    const fs::path html = p->htmlFile();
    EXPECT_EQ(html.filename(), "HTMLTOut.htm");
    ASSERT_TRUE(fs::exists(html));
    EXPECT_FALSE(fs::exists(data / "HTMLTOut.htm")) << "the data folder is left as it was";
    const zb::Bytes bytes = zb::readWholeFile(html);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("ZbIndex Report"), std::string::npos);
    EXPECT_NE(text.find("data:image/png;base64,"), std::string::npos);  // the logo embedded
    p->cmdHTML_Click();
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], html);
    EXPECT_TRUE(messages.messages.empty());
    desktop.opens = false;
    p->cmdHTML_Click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].find("HTMLTOut.htm could not be opened"), std::string::npos);
    p.reset();
    // The folder made for the rendering must go too, not just the file in it.
    EXPECT_FALSE(fs::exists(html.parent_path()));
}

TEST_F(PrintPreviewTest, TheChartCommandHandsOverTheFirstRecord) {
    {
        auto p = preview({kIndexReport, true, false});
        ASSERT_TRUE(p->load());
        // isHidden() is used because the window is not shown: isVisible() would be false for every
        // child, while isHidden() tells whether the button itself was hidden.
        EXPECT_TRUE(p->cmdChart->isHidden());
    }
    auto p = preview({kIndexReport, true, true});
    ASSERT_TRUE(p->load());
    EXPECT_FALSE(p->cmdChart->isHidden());
    p->cmdChart_Click();
    ASSERT_EQ(desktop.charts.size(), 1u);
    EXPECT_EQ(desktop.charts[0].pointCount(), 21);
    EXPECT_EQ(desktop.charts[0].style, "Hard 12 vs 2: stand or hit");
    // The desktop received the request but had no window to show it in, so the user gets a
    // message; once `chartWindow` is true, the second click adds none.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], kNoChartWindow);
    desktop.chartWindow = true;
    p->cmdChart_Click();
    EXPECT_EQ(messages.messages.size(), 1u);

    // A record that is not a full report is refused in a message box.
    zb::writeIndexReportFile(data / kIndexReportFileName, {indexRecord(0, ' ')});
    auto partial = preview({kIndexReport, true, true});
    ASSERT_TRUE(partial->load());
    partial->cmdChart_Click();
    // The count stays at 2: the partial record is refused before the desktop is asked.
    EXPECT_EQ(desktop.charts.size(), 2u);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0], "Full Report must be set in the sim for charts to be created.");
}

TEST_F(PrintPreviewTest, AReportThatCannotBeDrawnIsNotShown) {
    // The two failures differ: the first report has a drawer that writes malformed table text, the
    // second has no drawer in this fixture.
    struct Case {
        int kind;
        const char* message;
    } cases[] = {
        {kStrategyTablesReport, "The strategy tables report could not be drawn: its table text is malformed"},
        {kHandLogReport, "The hand log report is not part of this build; nothing was printed."},
    };
    for (const Case& c : cases) {
        messages.messages.clear();
        auto p = preview({c.kind, true, false});
        EXPECT_FALSE(p->load());
        ASSERT_EQ(messages.messages.size(), 1u);
        // rfind with position 0 tests for a prefix, so the message may go on after the expected
        // text.
        EXPECT_EQ(messages.messages[0].rfind(c.message, 0), 0u) << messages.messages[0];
    }
    // A missing report file is named.
    fs::remove(data / kIndexReportFileName);
    messages.messages.clear();
    auto p = preview({kIndexReport, true, true});
    EXPECT_FALSE(p->load());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].find("temp.rep"), std::string::npos);
    // The failed load must not leave a new, empty report file behind.
    EXPECT_FALSE(fs::exists(data / kIndexReportFileName));
}

TEST_F(PrintPreviewTest, ThreePagePreviewOnScreen) {
    auto p = preview({kIndexReport, true, true});
    ASSERT_TRUE(p->load());
    p->resize(1280, 900);
    p->show();
    // The list's entry is set along with the handler call, so that the list and the view agree in
    // a saved picture.
    p->cmbZoomMode->setCurrentIndex(static_cast<int>(ZoomMode::TwoPages));
    p->cmbZoomMode_Click(static_cast<int>(ZoomMode::TwoPages));
    p->cmdNext_Click();
    // Runs the event loop for a while so that the window can be laid out and painted before it is
    // looked at.
    QTest::qWait(200);
    EXPECT_EQ(p->lblPage->text(), "2 - 3 of 3");
    if (const QByteArray file = qgetenv("ZB_PREVIEW_SCREENSHOT"); !file.isEmpty()) {
        QTest::qWait(500);
        QPixmap shot = p->screen()->grabWindow(0);
        // Where the platform cannot grab the screen the pixmap is null, and the window is rendered
        // into one instead.
        if (shot.isNull()) shot = p->grab();
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(file)));
    }
}

}  // namespace
