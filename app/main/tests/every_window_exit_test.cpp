// The whole program, with every window it opens from its start-up window
// opened once, then ended by File > Exit: the windows a user may leave open
// (the fine-tuning window, the spreadsheet, the calculators) are still open
// when the program ends. The program runs in a child process of its own, as
// zbdataa runs it; the child must end with status 0 and without a sanitizer
// report, so that a window deleted twice, or used after it went, on the way
// out shows as a failure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/context/app_context.h"
#include "app/main/program.h"
#include "app/setup/logic/control_catalogue.h"
#include "app/setup/logic/form_controls.h"
#include "app/setup/widgets/frmsim.h"
#include "app/setup/widgets/setup_pages.h"
#include "common/services/data_folder.h"

namespace fs = std::filesystem;

namespace {

// The tools of the start-up window that open a window of the program. Left
// out: "exit" (last), "Start Sim" (a run), the manuals and the web pages
// (the desktop's programs).
const char* const kWindowTools[] = {
    "Wizard",
    "Help",
    "miHContents",
    "miHAbout",
    "ScreenPrint",
    "Assistant",
    "ZbSpread",
    "Calculator",
    "Efficiency Calculator",
    "UnZip2",
    "Quillam It! Setup",
    "Batch",
    "Multi",
    "Export2",
    "Define Playing Strategy",
    "Define Betting Strategy",
    "Find",
    "Stats",
    "Notes",
    "Import",
    "SimTract",
    "Exit2",
};

// Closes whatever modal window comes up, as a user would: with its close
// box, or, for a window without one, with its exit button.
class ModalCloser : public QObject {
public:
    explicit ModalCloser(QObject* parent) : QObject(parent) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (modal != last_) {
                closes_ = 0;
                std::fprintf(stderr, "window: %s\n", modal->metaObject()->className());
            }
            last_ = modal;
            if (++closes_ <= kCloses) {
                modal->close();
                return;
            }
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->isVisible() && button->isEnabled() &&
                    button->objectName().startsWith("cmdexit", Qt::CaseInsensitive)) {
                    button->click();
                    return;
                }
            std::fprintf(stderr, "a window that does not close: %s\n", modal->metaObject()->className());
            modal->hide();
        });
        timer_.start(10);
    }

private:
    static constexpr int kCloses = 3;
    QTimer timer_;
    QWidget* last_ = nullptr;
    int closes_ = 0;
};

// Lets the events run until no modal window is left, then names the
// windows on show.
void settle() {
    QElapsedTimer clock;
    clock.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (QApplication::activeModalWidget() && clock.elapsed() < 5000);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) std::fprintf(stderr, "window: %s\n", widget->metaObject()->className());
}

zb::frmsim* startupWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<zb::frmsim*>(widget); window && window->isVisible()) return window;
    return nullptr;
}

// Opens every window once, then presses File > Exit.
void openEveryWindowThenExit() {
    zb::frmsim* window = startupWindow();
    if (!window) {
        QTimer::singleShot(50, openEveryWindowThenExit);
        return;
    }
    new ModalCloser(QApplication::instance());
    // The configuration, so that the set-up pages take their buttons' clicks.
    window->cmdDo_Click(3);  // "Open Previous"
    settle();
    for (const char* tool : kWindowTools) {
        std::fprintf(stderr, "tool: %s\n", tool);
        for (QAction* action : window->toolActions(tool))
            if (action->isEnabled()) {
                action->trigger();
                settle();
                break;
            }
    }
    // The set-up pages' buttons, on the pages of the simulator whose
    // shuffles the shuffle designer's windows serve.
    zb::setup::FormControls* form = window->pages().formControls();
    form->setValue({zb::setup::Ctl::cmbSim}, zb::setup::kRodoZozired);
    settle();
    // Each tab of the Complex page shows buttons of its own.
    std::set<QAbstractButton*> clicked;
    const zb::setup::ControlId complexTabs{zb::setup::Ctl::VTABD};
    for (int tab = 0; tab < form->tabCount(complexTabs); ++tab) {
        form->setValue(complexTabs, tab);
        settle();
        for (int page = 0; page < zb::setup::kPageCount; ++page) {
            QWidget* content = window->pages().pageWidget(page);
            if (!content) continue;
            for (QPushButton* button : content->findChildren<QPushButton*>()) {
                if (!button->isEnabled() || !button->isVisibleTo(content) || clicked.count(button)) continue;
                if (button->text().contains("(PDF)")) continue;  // the manuals: the desktop's reader
                clicked.insert(button);
                std::fprintf(stderr, "button: %s\n", button->text().toStdString().c_str());
                button->click();
                settle();
            }
        }
    }
    std::fprintf(stderr, "exit\n");
    window->toolActions("exit").front()->trigger();
}

constexpr int kLongestWalk = 120'000;  // milliseconds

class EveryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");  // the child shares the fixture's folder
        root = fs::temp_directory_path() / ("zb_every_window_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs the program in this (child) process and ends the process with
    // its exit status, as zbdataa's main does.
    [[noreturn]] void runToTheEnd() {
        qAddPreRoutine([] {
            QTimer::singleShot(0, openEveryWindowThenExit);
            // A window that holds the walk up ends the child instead of the test waiting for ever.
            QTimer::singleShot(kLongestWalk, [] {
                std::fprintf(stderr, "the walk through the windows did not end\n");
                std::fflush(stderr);
                ::_exit(3);
            });
        });
        static int argc = 1;
        static char name[] = "zbdataa";
        static char* argv[] = {name, nullptr};
        zb::ProgramOptions options;
        options.programFolder = zb::runningProgramFolder();  // holds the shipped "data" folder
        options.dataFolder = root / "data";
        const int status = zb::runProgram(argc, argv, options);
        std::fflush(stderr);
        ::_exit(status);
    }
    fs::path root;
};

TEST_F(EveryWindow, FileExitAfterEveryWindowWasOpenedEndsWithStatusZero) {
    // The fine-tuning window and the spreadsheet were open, then File > Exit.
    EXPECT_EXIT(runToTheEnd(), ::testing::ExitedWithCode(0),
                ::testing::AllOf(::testing::HasSubstr("window: zb::frmstrip\n"),
                                 ::testing::HasSubstr("window: zb::tools::MainFrame\n"),
                                 ::testing::HasSubstr("\nexit\n")));
}

}  // namespace
