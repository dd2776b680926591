// The two small modal boxes of the results window: the pause box, which
// holds a run played in this process while it is open, and the column
// chooser of the summary tables with the measures they use and the rounds
// played per hour.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zb {
class AppContext;
class ResultsBlock;
namespace results {

class Message3 : public QDialog {
    Q_OBJECT
public:
    // multiProcessRun: the run is played by workers, which the box cannot hold.
    Message3(AppContext& context, bool multiProcessRun, QWidget* parent = nullptr);

    QLabel* SSPanel1 = nullptr;
    QPushButton* SSCommand1 = nullptr;  // "&Continue"
};

inline constexpr const char* kPausedText = "Paused. Hit Continue to continue.";
inline constexpr const char* kPauseNotInWorkers = "Pause does not work when in multi-threaded mode.";

class frmCols2 : public QDialog {
    Q_OBJECT
public:
    // `results`: the results the window shows, whose hours follow a change
    // of the rounds per hour; nullptr during a run, when the rate cannot
    // change.
    frmCols2(AppContext& context, ResultsBlock* results, QWidget* parent = nullptr);

    // Stores every choice (the window's close does it too).
    void storeChoices();
    // Runs after a column box changed, with the choice already in the
    // settings: the summary grids hide or show the column at once.
    std::function<void()> columnsChanged;

    std::array<QCheckBox*, 17> OptCol{};
    QCheckBox* OptColD = nullptr;
    QCheckBox* OptPlayed = nullptr;
    QCheckBox* OptPlayed2 = nullptr;
    QSpinBox* roundsPerHour = nullptr;  // sp(1)
    QLineEdit* txtStandard = nullptr;
    std::array<QRadioButton*, 3> optFactor{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppContext& ctx_;
    ResultsBlock* results_ = nullptr;
    bool stored_ = false;
};

}  // namespace results
}  // namespace zb
