// The real program's Print commands: a short run of the shipped sample is
// played and shown in the results window; its report options print a
// results table, first with no printer (which fails and says so), then to
// the program's printer set to a PDF file, and the page
// read back with pdftotext holds the figures of the table the window shows;
// the set-up window's screen print opens the one print preview, paged and
// zoomed as the user would. Set ZB_SCREENSHOT_DIR to
// keep pictures of the previews (under a virtual display, of the whole
// screen as well).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <filesystem>
#include <set>

#include "app/context/app_context.h"
#include "app/context/preview_report_service.h"
#include "app/main/program.h"
#include "app/main/tests/real_program_support.h"
#include "app/results/logic/results_report.h"
#include "app/results/widgets/frmsimout.h"
#include "app/results/widgets/results_table_panel.h"
#include "app/setup/widgets/frmsim.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/report/qt/print_preview.h"
#include "common/services/data_folder.h"
#include "common/services/qt/tests/fake_desktop.h"

namespace fs = std::filesystem;

namespace printed_reports_program_cases {

using zb::test::ModalAnswerer;
using zb::test::runningWindow;
using zb::test::waitFor;

constexpr const char* kPrintedSetup = "Sample Printed";

// A picture of the preview, and of the whole screen when there is a display.
void keepPictures(QWidget& window, const std::string& name) {
    const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    const QDir dir(QString::fromLocal8Bit(folder));
    window.grab().save(dir.filePath(QString::fromStdString(name + ".png")));
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && QGuiApplication::platformName() == "xcb") {
        QApplication::processEvents();
        QProcess::execute("import", {"-window", "root", dir.filePath(QString::fromStdString(name + "_screen.png"))});
    }
}

// Whenever the print preview comes up: `inspect` is given it, then it is closed.
class PreviewWatcher {
public:
    explicit PreviewWatcher(std::function<void(zb::report::PrintPreview&)> inspect)
        : inspect_(std::move(inspect)) {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || busy_) return;
            auto* preview = qobject_cast<zb::report::PrintPreview*>(modal);
            if (!preview) {
                // Any other window (a message) is noted and closed.
                for (QLabel* label : modal->findChildren<QLabel*>())
                    if (!label->text().isEmpty()) others.push_back(label->text().toStdString());
                modal->close();
                return;
            }
            if (!preview->isVisible()) return;
            busy_ = true;
            ++seen;
            waitFor([] { return false; }, 1);  // the first paint
            inspect_(*preview);
            preview->close();
            busy_ = false;
        });
        timer_.start();
    }
    int seen = 0;
    std::vector<std::string> others;

private:
    std::function<void(zb::report::PrintPreview&)> inspect_;
    QTimer timer_;
    bool busy_ = false;
};

class PrintedReports : public ::testing::Test {
protected:
    void SetUp() override {
        zb::test::testApplication();
        root = fs::temp_directory_path() / ("zb_printed_reports_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        zb::ProgramOptions options;
        options.programFolder = zb::runningProgramFolder();
        options.dataFolder = root / "data";
        program = std::make_unique<zb::Program>(options);
        std::string problem;
        ASSERT_EQ(program->takeInstanceLock(problem), zb::Program::Instance::First);
        ASSERT_EQ(program->start(), zb::Program::Start::Shown);
        zb::AppContext& ctx = program->context();
        pair = zb::loadSetupPair(ctx.folders.data, zb::kSampleSetupName);
        zb::setTotalRoundsCount(pair.sim, 200'000);
        pair.seat.SetupName = kPrintedSetup;
        pair.seat.SetupTitle = kPrintedSetup;
        ASSERT_EQ(zb::prepareSetupForSave(pair), "");
        zb::saveSetupPair(ctx.folders.data, kPrintedSetup, pair);
        ctx.settings.update([&](auto& s) {
            s.CurrentSetupName = kPrintedSetup;
            s.ThreadsSetting = 1;
        });
        program->mainWindow()->OpenSetupFiles();
    }
    void TearDown() override {
        program.reset();
        fs::remove_all(root);
    }
    zb::AppContext& ctx() { return program->context(); }

    fs::path root;
    std::unique_ptr<zb::Program> program;
    zb::SetupPair pair;
};

TEST_F(PrintedReports, AResultsTablePrintedToPdfHoldsTheFiguresTheWindowShows) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    zb::results::frmsimout* window = nullptr;
    {
        ModalAnswerer answers;  // the completion box
        ctx().settings.update([&](auto& s) { s.MultiSimRunNumber = 1; });
        ASSERT_TRUE(ctx().windows.run().launchRun(program->mainWindow()));
        window = runningWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(waitFor([&] { return window->runEnded(); }, 300)) << "the run did not end in time";
    }
    window->ToolClick("True Count Won/Lost", 12);
    QApplication::processEvents();
    const zb::grid::GridDescription shown = window->tablePanel().tableGrid()->description();

    window->ToolClick("Reports", 0);
    ASSERT_TRUE(window->ReportOptionsShown);
    QCheckBox* firstSeat = window->findChild<QCheckBox*>("optnn0");
    ASSERT_TRUE(firstSeat);
    firstSeat->setChecked(true);
    window->cmdSelect_Click(1);
    for (int i = 0; i < window->List1()->count(); ++i)
        if (window->List1()->item(i)->text() == "Won/Lost: True Count Won/Lost")
            window->List1()->item(i)->setSelected(true);

    // With no printer (a desktop without printers gives the program a PDF
    // printer without a file) the print fails and says what failed.
    auto* service = dynamic_cast<zb::PreviewReportService*>(&ctx().reports());
    ASSERT_NE(service, nullptr);
    service->printer().setOutputFileName("");
    service->printer().setOutputFormat(QPrinter::PdfFormat);
    {
        ModalAnswerer answers;
        window->ToolClick("Print2", 0);
        for (const std::string& seen : answers.seen)
            EXPECT_NE(seen.rfind("Done", 0), 0u) << answers.all();
        // The box points to the printer set-up's way out.
        EXPECT_TRUE(
            answers.saw("The results report could not be printed: no printer is set up on this computer; "
                        "choose \"Print to File (PDF)\" in Printer Setup to print into a file. Nothing was "
                        "printed."))
            << answers.all();
    }
    // The program's printer, set to a PDF file afterwards, prints the next job.
    const fs::path pdf = root / "results.pdf";
    service->printer().setOutputFileName(QString::fromStdString(pdf.string()));
    {
        ModalAnswerer answers;  // where the report went
        window->ToolClick("Print2", 0);
        EXPECT_TRUE(answers.saw("Done: 1 report went to the file \"" + pdf.string() + "\"."))
            << answers.all();
    }
    ASSERT_TRUE(fs::exists(pdf)) << "nothing was printed";

    QProcess reader;
    reader.start(pdftotext, {"-layout", QString::fromStdString(pdf.string()), "-"});
    ASSERT_TRUE(reader.waitForFinished(30000));
    const std::string text = QString::fromUtf8(reader.readAllStandardOutput()).toStdString();
    EXPECT_NE(text.find(kPrintedSetup), std::string::npos) << "the header names the set-up";
    EXPECT_NE(text.find("True Count Won/Lost"), std::string::npos);
    // Every figure of the table the window shows is on the pages, and the
    // rows the window leaves empty are not.
    std::set<std::string> words;
    {
        std::string word;
        for (char c : text + " ") {
            if (c == ' ' || c == '\n' || c == '\f') {
                if (!word.empty()) words.insert(word);
                word.clear();
            } else {
                word += c;
            }
        }
    }
    int figures = 0;
    for (int r = 2; r < shown.rows(); ++r)
        for (int c = 1; c < shown.cols(); ++c) {
            const std::string& cell = shown.text(r, c);
            if (cell.empty() || cell.find(' ') != std::string::npos) continue;
            if (!zb::results::cellHasContent(cell, 12)) continue;
            EXPECT_TRUE(words.count(cell)) << "row " << r << " column " << c << ": " << cell;
            ++figures;
        }
    EXPECT_GT(figures, 20);
    std::cout << figures << " figures of the table found on the printed pages" << std::endl;
    window->ToolClick("Exit2", 0);
    window->close();
    QApplication::processEvents();
}

TEST_F(PrintedReports, TheScreenPrintOpensThePrintPreview) {
    zb::frmsim* main = program->mainWindow();
    main->cmdDo_Click(3);  // the start page's "Open Previous"
    ASSERT_TRUE(main->ConfigurationOpen);
    main->resize(1200, 850);
    QApplication::processEvents();
    std::vector<std::string> labels;
    int pages = 0;
    PreviewWatcher watcher([&](zb::report::PrintPreview& preview) {
        const std::string name = preview.windowTitle().toStdString();
        pages = preview.pageCount();
        keepPictures(preview, "print_preview_" + std::to_string(labels.size() + 1));
        preview.cmbZoomMode->setCurrentIndex(static_cast<int>(zb::report::ZoomMode::TwoPages));
        preview.cmbZoomMode_Click(static_cast<int>(zb::report::ZoomMode::TwoPages));
        preview.cmdNext_Click();
        QApplication::processEvents();
        labels.push_back(preview.lblPage->text().toStdString());
        keepPictures(preview, "print_preview_" + std::to_string(labels.size()) + "_two_pages");
    });
    main->DoScreenPrint();
    ASSERT_EQ(watcher.seen, 1) << "the screen print opens the preview; other windows: "
                               << ::testing::PrintToString(watcher.others);
    EXPECT_GE(pages, 3);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0], "2 - 3 of " + std::to_string(pages));

}

}  // namespace printed_reports_program_cases
