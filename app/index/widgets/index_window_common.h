// What the two index windows share: their cell colours, their legend panels,
// and the window round their grid that shows a running index step
// (IndexStepWindow): the legends, the progress line and the buttons under
// the grid, the step they listen to, the one way they ask to stop it, the
// report their Report and Charts buttons show, and the stop-all key.
#pragma once

#include <QColor>
#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/index/logic/index_step.h"
#include "common/ask/ask_user.h"
#include "common/records/index_report_record.h"
#include "common/run/job_owner.h"

class QLabel;
class QPushButton;
class QWidget;

namespace zb {
class AppContext;
}

namespace zb::index {

inline constexpr const char* kChartsNeedFullReport = "Full Report must be set for charts to be created.";

// A name read from a record, without its trailing blanks and NULs.
std::string trimmedName(std::string s);

// A cell colour given as an RGB value with red in the low byte.
QColor cellColour(std::uint32_t rgb);

// A legend panel of the window's foot in that colour.
QLabel* legendPanel(std::uint32_t rgb, QWidget* parent);

// The window of a running index step, adopted by the owner as `stepId`:
// the frame both index windows stand in. The window listens to its step
// and asks the owner to stop it; when it goes while the step runs (its
// owner went) it stops it. A window that listens unsets its listeners in
// its own destructor, before this one stops the step.
class IndexStepWindow : public QDialog {
public:
    ~IndexStepWindow() override;

    // The window's run is under way: from the moment the window opens for
    // its step until the step's run (or the preparation before it) has ended.
    bool running() const { return running_; }
    // The archive number the step's report was stored under (0 none yet).
    int archivedAs() const { return step_->ended() ? step_->outcome().archivedAs : 0; }
    void cmdPrint_Click();

    QLabel* BoxT4 = nullptr;
    QLabel* BoxT5 = nullptr;
    QLabel* BoxT6 = nullptr;
    QLabel* BoxT0 = nullptr;
    // The run's progress: share done, rate, time elapsed and left.
    QLabel* lblProgress = nullptr;
    QPushButton* cmdAbort = nullptr;  // "&Abort/Pause"
    QPushButton* cmdChart = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    IndexStepWindow(AppContext& context, std::shared_ptr<IndexStepJob> step, run::JobId stepId,
                    QWidget* parent);
    // Lays the frame out round `grid`: the legends, the progress line, and
    // the buttons Abort/Pause, `more`, Charts, Report and Exit.
    void buildFrame(QWidget* grid, std::initializer_list<QPushButton*> more = {});

    // The abort question, "Do you wish to Abort the current sim?": true when
    // the answer is yes and the run still runs. A question still open when
    // the step ends is moot (questionMoot): it closes, answered no.
    bool askAbort();
    void questionMoot() { abortQuestion_.close(); }
    // The window closes itself once no question of its own is open, after
    // its other child windows (Report, Charts), which it closes first.
    void closeWhenFree(int milliseconds);

    // The progress line, the run's `subJobNoun` counted; a stopped run says
    // so, with no time left.
    void showProgress(const run::JobProgress& progress, const std::string& subJobNoun);
    void showStopped(const std::string& subJobNoun);
    // The report the Report and Charts buttons show: "temp.rep" while the run
    // is under way, the archive's copy once the step has ended.
    std::filesystem::path reportFile() const;
    // The chart window on `line` (none: an empty line) with every line of
    // the run's report to choose from.
    void showIndexChart(const IndexReportRecord* line);

    // The window's run begins; it is over (its end heard, a refused start, or
    // the window lets it go).
    void runBegins() { running_ = true; }
    void runOver() { running_ = false; }
    // The user's stop, asked of the job owner: the step and its run stop (and
    // end at once or at their next tick); with no step running, the run is
    // over here.
    void stopRun();

    AppContext& ctx_;
    std::shared_ptr<IndexStepJob> step_;
    run::JobId stepId_ = 0;  // the step as the context's job owner knows it

private:
    bool running_ = false;
    run::JobProgress lastProgress_;
    QuestionCloser abortQuestion_;  // the abort question while it is open
    bool asking_ = false;           // the question is open: the window stays until it is answered
    bool closeAfterQuestion_ = false;
};

}  // namespace zb::index
