// The "Quillam It!" batch window: five pages (home, archives, the Sim page
// that defines and runs a batch, the Rules page, the companion start page),
// shown modally from the main window's tool bar or as the program's window
// in companion mode.
//
// The window shows and collects; what it decides lives in
// app/quillam/logic (batch_plan.h, batch_checks.h, batch_pages.h,
// batch_window_logic.h) and the batch itself is a run job, BatchRun
// (batch_run.h), made and started by the run launcher (run::launchBatch,
// app/run/qt/batch_launch.h) and ticked by the context's job owner; the window is
// given the job and its id, shows what the job tells it and asks the owner
// to stop it. Windows of other
// areas are reached through the context's ports and the strategy windows the
// program hands it; without them (a window under test) their buttons do
// nothing.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <string>

#include "app/quillam/logic/batch_pages.h"
#include "app/quillam/logic/batch_plan.h"
#include "app/quillam/logic/batch_window_logic.h"
#include "common/ask/ask_user.h"
#include "common/run/job_owner.h"
#include "common/run/run_clock.h"
#include "common/run/run_job.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimer;
class QWidget;

namespace zb {
class AppContext;
namespace setup {
class SetupWindows;
}
namespace quillam {
namespace batch {
class BatchRun;
}

inline constexpr const char* kQuillamCaption = "Quillam It!";

class SimsArchivePage;

class frmQuillam : public QDialog, private run::JobListener {
    Q_OBJECT
public:
    // `commandLine`: the program's arguments joined by blanks ("/CL" opens
    // the last archive in the viewer instead).
    // `strategyWindows`: the strategy chooser and editors as the set-up
    // pages open them (none: those buttons say they are not part of this
    // build).
    frmQuillam(AppContext& ctx, QWidget* parent = nullptr, std::string commandLine = {},
               setup::SetupWindows* strategyWindows = nullptr);
    ~frmQuillam() override;

    // The window's start-up (the set-up pair, the pages filled, the files
    // of every load). False when a "/CL" start has ended the window's work.
    bool Load();

    // ---- Pages ----
    void DoTran1();
    batch::Page PageState = batch::Page::Sim;
    int LastPagePosition = 40;
    std::string QuillamSetupName;
    bool RulesSaveEnabled = false;

    // ---- The Sim page ----
    // Go starts the batch and returns; the window shows its progress and
    // its end as the batch tells them (batchRunning() until then).
    void cmdGo_Click();
    bool batchRunning() const { return running_; }
    void cmdAbort_Click();
    void cmdReset_Click();
    void DoEnable(bool on);
    void Marquee();
    batch::SimPage readSimPage() const;
    void showSimPage(const batch::SimPage& page);

    // ---- The Rules page ----
    void GetCFGQm();
    void StoreRulesPage();
    void StoreRuleOptions();

    QStackedWidget* vtabx = nullptr;
    std::array<QWidget*, 5> pages{};
    // Sim page
    QLineEdit* Text3 = nullptr;       // sim name
    QLineEdit* Text2 = nullptr;       // rounds (millions)
    QSpinBox* lowestCount = nullptr;  // XP (10)
    QCheckBox* OptAuto = nullptr;
    std::array<QCheckBox*, 5> OptDecks{};
    std::array<QSpinBox*, 5> XP{};
    QComboBox* cmbDD = nullptr;
    QCheckBox* OptHU = nullptr;
    QCheckBox* opt357 = nullptr;
    std::array<QCheckBox*, 8> OptRules{};
    QLineEdit* SimNotes = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdWong = nullptr;
    QPushButton* cmdTwoHands = nullptr;
    QPushButton* cmdMarrick = nullptr;
    QPushButton* SSCommand8 = nullptr;  // "Set Max Threads"
    QWidget* PnlPP = nullptr;           // the progress area
    QLabel* PnlInProgress = nullptr;    // "Sims Running", while a batch runs
    QProgressBar* Progress = nullptr;
    QLineEdit* txtCPU = nullptr;
    QLabel* cpuLabel = nullptr;  // "CPU Usage:"
    QPushButton* cmdAbort = nullptr;
    QPushButton* cmdReset = nullptr;  // "View Results"
    QLabel* notesPanel = nullptr;
    // Rules page
    QComboBox* cmbHDD = nullptr;
    QComboBox* cmbSDD = nullptr;
    QSpinBox* splitHands = nullptr;      // sp (2)
    QSpinBox* maxDoubleCards = nullptr;  // sp (3)
    QSpinBox* burnCards = nullptr;       // sp (12)
    QSpinBox* aceAdjust = nullptr;       // sp (15)
    std::map<int, QCheckBox*> optx;
    std::array<QRadioButton*, 4> OptNH{};
    std::array<QRadioButton*, 4> opttcd{};
    QCheckBox* earlySurrenderAce = nullptr;    // optx (202)
    QCheckBox* multiCardSurrender = nullptr;   // optx (201)
    QCheckBox* insureBlackjackOnly = nullptr;  // optx (203)
    QCheckBox* blackjackPays = nullptr;        // optx (95)
    QLineEdit* BonusP15 = nullptr;
    QCheckBox* optCustTCOn = nullptr;
    std::array<QComboBox*, 2> cmbTCR{};
    QLabel* pnlbased = nullptr;
    // Archive page
    SimsArchivePage* archivePage = nullptr;  // the sims tree and its commands
    QPushButton* SSCommand5 = nullptr;       // "&Sort"

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHomePage();
    void buildArchivePage();
    void buildSimPage();
    void buildRulesPage();
    void buildStartPage();
    void showPage(batch::Page page);
    void rulesToControls();
    void controlsToRules();
    void ruleBoxChanged(int index);
    void setRunning(bool running);
    void jobProgress(const run::JobProgress& progress) override;
    void jobEnded(run::JobEnd end, const std::string& message) override;
    // The abort question, Quillam's wording or the usual one; a yes stops the
    // batch while it still runs.
    void askAndStop(bool quillamPrompt);
    void writePair();
    void attachStrategy();

    AppContext& ctx_;
    std::string commandLine_;
    setup::SetupWindows* strategyWindows_ = nullptr;
    batch::RulesPage rules_;
    bool fillingRules_ = false;
    bool running_ = false;
    // The Rules page has been written into the configuration's files: the
    // close writes the set-up it gives back there too, so that the files hold
    // what the main window then shows.
    bool wroteConfiguration_ = false;
    SteadyRunClock clock_;
    std::shared_ptr<batch::BatchRun> run_;  // the batch playing, or the last one
    run::JobId runJob_ = 0;                 // the batch as the context's job owner knows it
    run::JobProgress lastProgress_;         // what the batch last told of its progress
    QuestionCloser abortQuestion_;          // the abort question while it is open
    bool autoLowest_ = false;  // the batch works the lowest count out for each item
    std::int32_t lastArchive_ = 0;  // the batch's own archive number, for "View Results"
    QTimer* Timer3 = nullptr;
};

}  // namespace quillam
}  // namespace zb
