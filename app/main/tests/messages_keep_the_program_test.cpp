// The whole program, with its main window hidden behind the batch window:
// every message of the batch window, of the viewer it opens and of the
// windows the viewer opens is answered with OK, and the program goes on
// (it used to end, taking every window and the batch window's set-up with
// it, when such a message closed). The program runs in a child process of
// its own, as zbdataa runs it; the walk opens each window once, answers each
// message, and ends with the main window's File > Exit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/context/app_context.h"
#include "app/context/chart_request.h"
#include "app/main/program.h"
#include "app/main/tests/when_shown.h"
#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "app/quillam/widgets/frm_comp_sims.h"
#include "app/quillam/widgets/frm_quillam.h"
#include "app/quillam/widgets/frm_quillamb.h"
#include "app/quillam/widgets/frm_zbqm_export.h"
#include "app/quillam/widgets/viewer_toolbar_host.h"
#include "app/setup/widgets/frmsim.h"
#include "app/tools/widgets/calculators_window.h"
#include "app/tools/widgets/chart_window.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "common/services/qt/message_window.h"

namespace fs = std::filesystem;

namespace messages_keep_the_program_cases {

using zb::test::whenShown;

// Stops the walk when the program begins to end by itself: Qt takes a
// closing window for the program's last one (and ends the program unless
// something holds it, as a desktop job may), or posts the end.
class EndWatcher : public QObject {
public:
    EndWatcher() {
        connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
            if (walking) stop("was taken for the program's last window");
        });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && walking)
            stop("ended the program");
        return false;
    }
    bool walking = true;
    std::string lastMessage;

private:
    void stop(const char* what) {
        std::fprintf(stderr, "the window closed after the message \"%s\" %s\n", lastMessage.c_str(), what);
        std::fflush(stderr);
        ::_exit(4);
    }
};
EndWatcher* watcher = nullptr;

fs::path dataFolder;

// Answers every message window and message box with OK, as a user would,
// and notes its text; a file dialog is given a file of the data folder.
void answerMessages() {
    auto* poll = new QTimer(QApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* message = qobject_cast<zb::MessageWindow*>(modal)) {
            watcher->lastMessage = message->SSPanel1->text().toStdString();
            std::fprintf(stderr, "message: %s\n", watcher->lastMessage.c_str());
            message->cmdExit->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            watcher->lastMessage = box->text().toStdString();
            std::fprintf(stderr, "box: %s\n", watcher->lastMessage.c_str());
            box->button(QMessageBox::Ok)->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(QString::fromStdString((dataFolder / "send.zip").string()));
            static_cast<QDialog*>(files)->accept();  // Save
        }
    });
    poll->start(20);
}

// The viewer over the batch window, on a batch's table file in the data
// folder, and the windows it opens.
void walkTheViewer(zb::AppContext& ctx, zb::quillam::frmQuillam& batch) {
    namespace qt = zb::quillam::testing;
    qt::writeTableFile(ctx.folders.data, {{qt::recordFor(1, 0), qt::ShortBatch(20000, 5).set}});
    zb::quillam::frmQuillamb viewer(ctx, {"Walk", ""}, &batch);
    viewer.show();
    viewer.controller().Timer2_Timer();
    viewer.refresh();
    std::fprintf(stderr, "window: viewer\n");
    // "999" typed into Spread, beyond its range: the box takes its limit and says so.
    if (auto* spread = viewer.findChild<QSpinBox*>(QString("XP%1").arg(zb::quillam::kSpread))) {
        spread->setFocus();
        spread->selectAll();
        QTest::keyClicks(spread, "999");
        QTest::keyClick(spread, Qt::Key_Return);
    }
    // Compare All with neither kind of sim ticked.
    whenShown<zb::quillam::frmCompSims>([](zb::quillam::frmCompSims& window) {
        std::fprintf(stderr, "window: compare\n");
        for (QCheckBox* kind : window.OptComp)
            kind->setChecked(false);
        window.cmdAll->click();
        window.reject();  // it stays open for a tick: closed without one
    });
    viewer.toolbar().toolClick("Compare");
    // The export dialog's three exports: the results for the spreadsheet
    // program (none on this desktop), the support export, the ramp.
    for (void (zb::quillam::frmZbQmExport::*exportFiles)() :
         {&zb::quillam::frmZbQmExport::SSCommand3_Click, &zb::quillam::frmZbQmExport::SSCommand2_Click,
          &zb::quillam::frmZbQmExport::SSCommand1_Click}) {
        zb::quillam::frmZbQmExport dialog(ctx, viewer.state(), &viewer);
        dialog.show();
        (dialog.*exportFiles)();
        dialog.close();
    }
    // The calculators: a Risk-based chart before the GOAL calculator.
    whenShown<zb::tools::CalculatorsWindow>([](zb::tools::CalculatorsWindow& window) {
        std::fprintf(stderr, "window: calculators\n");
        window.clickToolNamed("Goal/Risk");
        window.close();
    });
    ctx.windows.charts().showCalculators(&viewer);
    // The chart window on a damaged chart file.
    const fs::path damaged = ctx.folders.data / "damaged.zbc";
    std::ofstream(damaged) << "{\"kind\": ";
    whenShown<zb::tools::ChartWindow>([damaged](zb::tools::ChartWindow& window) {
        std::fprintf(stderr, "window: chart\n");
        window.openChartFile(QString::fromStdString(damaged.string()));
        window.close();
    });
    ctx.windows.charts().showChart(&viewer, zb::ChartRequest{}, true);
    viewer.close();
}

// The batch window's Go refused twice, then the viewer.
void walkTheBatchWindow(zb::AppContext& ctx, zb::quillam::frmQuillam& batch) {
    std::fprintf(stderr, "window: batch\n");
    batch.Text3->clear();
    batch.cmdGo_Click();
    batch.Text3->setText("Walk");
    for (QCheckBox* decks : batch.OptDecks)
        decks->setChecked(false);
    batch.cmdGo_Click();
    walkTheViewer(ctx, batch);
    if (!batch.isVisible()) std::fprintf(stderr, "the batch window went\n");
    batch.close();
}

void walk(zb::Program& program) {
    zb::frmsim* window = program.mainWindow();
    if (!window || !window->isVisible()) {
        QTimer::singleShot(50, [&program] { walk(program); });
        return;
    }
    answerMessages();
    // The shipped sample configuration, opened as the previous one.
    program.context().settings.update(
        [](zb::SettingsRecord& s) { s.CurrentSetupName = zb::kSampleSetupName; });
    window->cmdDo_Click(3);  // "Open Previous"
    whenShown<zb::quillam::frmQuillam>(
        [&program](zb::quillam::frmQuillam& batch) { walkTheBatchWindow(program.context(), batch); });
    window->toolActions("Quillam It! Setup").front()->trigger();
    // Back in the main window, which the batch window hid.
    std::fprintf(stderr, "main window %s\n", window->isVisible() ? "back" : "hidden");
    watcher->walking = false;
    std::fprintf(stderr, "exit\n");
    window->toolActions("exit").front()->trigger();
}

constexpr int kLongestWalk = 60'000;  // milliseconds

class MessagesKeepTheProgram : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");
        root = fs::temp_directory_path() / ("zb_messages_keep_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    [[noreturn]] void runTheWalk() {
        static int argc = 1;
        static char name[] = "zbdataa";
        static char* argv[] = {name, nullptr};
        zb::ProgramOptions options;
        options.programFolder = zb::runningProgramFolder();  // holds the shipped "data" folder
        options.dataFolder = root / "data";
        dataFolder = options.dataFolder;
        zb::Program program(std::move(options));
        std::string problem;
        if (program.takeInstanceLock(problem) != zb::Program::Instance::First) ::_exit(3);
        QApplication application(argc, argv);
        watcher = new EndWatcher;
        application.installEventFilter(watcher);
        if (program.start() != zb::Program::Start::Shown) ::_exit(3);
        QTimer::singleShot(0, [&program] { walk(program); });
        // A window that holds the walk up ends the child instead of the test waiting for ever.
        QTimer::singleShot(kLongestWalk, [] {
            QWidget* modal = QApplication::activeModalWidget();
            std::fprintf(stderr, "the walk did not end; waiting in %s\n",
                         modal ? modal->metaObject()->className() : "no modal window");
            std::fflush(stderr);
            ::_exit(3);
        });
        const int status = QApplication::exec();
        std::fflush(stderr);
        ::_exit(status);
    }
    fs::path root;
};

TEST_F(MessagesKeepTheProgram, OkOnEveryMessageBehindTheHiddenMainWindowKeepsTheProgramRunning) {
    using ::testing::HasSubstr;
    EXPECT_EXIT(runTheWalk(), ::testing::ExitedWithCode(0),
                ::testing::AllOf(
                    HasSubstr("window: batch\n"), HasSubstr("message: Enter a name for the sim.\n"),
                    HasSubstr("message: No Sims Included\n"), HasSubstr("window: viewer\n"),
                    HasSubstr("message: Spread can be at most "), HasSubstr("window: compare\n"),
                    HasSubstr("message: First you must click on Canned Sims and/or User Sims\n"),
                    HasSubstr("box: EXCEL not Opened\n"), HasSubstr("message: Output to "),
                    HasSubstr("message: Zipped into "), HasSubstr("message: Done\n"),
                    HasSubstr("window: calculators\n"),
                    HasSubstr("message: To use the Risk-based charts, you must first enter the top "
                              "GOAL calculator.\n"),
                    HasSubstr("window: chart\n"), HasSubstr("could not be read; the chart is unchanged."),
                    HasSubstr("main window back\nexit\n")));
}

}  // namespace messages_keep_the_program_cases
