// The fine-tuning window "Shuffle Fine-Tuning": the steps of the shuffle in
// use on the left, the parameters of the selected step on the right. Every
// change of a step is written to the shuffle's file at once. Modeless; from
// its bar it opens the library, the defaults and, for a complete shuffle,
// the analysis; its decisions are app/shuffle/logic's (fine_tuning.h,
// step_panel.h).
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "app/shuffle/logic/step_panel.h"
#include "common/services/change_signal.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace zb {

class AppContext;
class RiffleGrid;
namespace bands {
class BandWidgets;
}

// What the fine-tuning window opens: the library and the defaults.
class ShuffleWindowOpener {
public:
    virtual ~ShuffleWindowOpener() = default;
    virtual void openLibrary(QWidget* owner) = 0;
    virtual void openDefaults(QWidget* owner) = 0;
};

class frmstrip : public QWidget {
    Q_OBJECT
public:
    frmstrip(AppContext& context, ShuffleWindowOpener& opener, QWidget* parent = nullptr);
    ~frmstrip() override;

    // The tool bar's commands.
    enum class Tool { Open, Defaults, Editor, Clear, Map, Help, Exit, Hidden };
    void runTool(Tool tool);

    QListWidget* List1 = nullptr;
    QLabel* heading = nullptr;
    QLabel* explanation = nullptr;
    QCheckBox* OptTop = nullptr;
    QGroupBox* choice = nullptr;
    std::array<QRadioButton*, 2> optFrom{};
    std::array<QLabel*, 5> fieldLabels{};
    std::array<QSpinBox*, 5> optCards{};
    RiffleGrid* GRF = nullptr;
    QLabel* currentName = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadCurrentShuffle();
    void RefillStepList();
    void ShowStep();
    void SaveShownStep();
    void showPanel();

    AppContext& ctx_;
    ShuffleWindowOpener& opener_;
    bands::BandWidgets* bands_ = nullptr;
    shuffle::StepPanel panel_;
    std::vector<int> lineSteps_;  // the step of each list line
    bool PanelFilling = false;
    bool WindowLoading = true;
};

}  // namespace zb
