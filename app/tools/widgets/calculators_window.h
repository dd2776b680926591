// The calculators window ("Calculators"): twelve risk and bankroll
// calculators and nine charts on six boxes, with loading from a seat's
// results or from the Quillam viewer. Its decisions are the calculators
// frame's (logic/calculators_frame.h); this window shows them.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

#include "app/tools/logic/calculators_frame.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zb {
class AppContext;
namespace bands {
class BandWidgets;
}
}  // namespace zb

namespace zb::tools {

class CalculatorsWindow : public QDialog, private CalculatorsHost {
public:
    // `fromViewer`: the Quillam viewer's figures, loaded at the first showing.
    CalculatorsWindow(AppContext& context, CalculatorsState& kept, std::optional<ViewerFigures> fromViewer,
                      QWidget* parent = nullptr);
    ~CalculatorsWindow() override;

    // What a click on the tool of `name` does.
    void clickToolNamed(const std::string& name);
    void calculate();
    void chart();
    const CalculatorsState& state() const { return state_; }
    QLineEdit* box(int i) const { return boxes_[i]; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    // CalculatorsHost
    void showMessage(const std::string& text) override;
    void focusBox(int box) override;
    void progressChanged() override;
    void showChart(const ChartRequest& request) override;
    void closeWindow() override;
    void openHelp(int topic) override;

    void readBoxes();
    void refresh();
    void loadSeat(int seat);

    AppContext& ctx_;
    CalculatorsState& state_;
    std::optional<ViewerFigures> viewer_;      // loaded at the first showing
    std::optional<ViewerFigures> viewerRows_;  // for "from Optimal" and "from Custom"
    std::unique_ptr<bands::BandWidgets> bands_;
    std::array<QLabel*, 6> labels_{};
    std::array<QLineEdit*, 6> boxes_{};
    QLabel* banner_ = nullptr;
    QLabel* guidance_ = nullptr;
    QGroupBox* variables_ = nullptr;
    QGroupBox* answer_ = nullptr;
    QCheckBox* handsPlayed_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QPushButton* chart_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QWidget* body_ = nullptr;
};

}  // namespace zb::tools
