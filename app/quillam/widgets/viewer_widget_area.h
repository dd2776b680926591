// The viewer's widget area: the eight widget panels placed in the slots the
// layout gives (app/quillam/viewer/widget_layout.h) and showing what the
// refresh computed (app/quillam/viewer/viewer_widgets.h), or the notice that
// no widget is chosen. The inputs typed in the panels go to the viewer's
// controller, which refreshes the widgets.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "app/quillam/viewer/viewer_controller.h"
#include "app/quillam/viewer/viewer_widgets.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QPushButton;

namespace zb::chart {
class ChartView;
}
namespace zb::grid {
class GridView;
}

namespace zb::quillam {

class ViewerWidgetArea : public QWidget {
    Q_OBJECT
public:
    ViewerWidgetArea(ViewerState& state, ViewerController& controller, ViewerWidgets& widgets,
                     QWidget* parent = nullptr);

    // Places the panels as the widgets' layout says.
    void applyLayout();
    // Shows the inputs and the figures.
    void showContents();

    // The zoom button of the penetration chart (the caller charts the chosen
    // figure in the chart window).
    std::function<void(int chartButton)> onZoom;

    QGroupBox* panel(int widget) const { return panels_[static_cast<std::size_t>(widget - 1)]; }
    QLabel* noWidgets() const { return pnlNoWids_; }

private:
    grid::GridView* table(const char* name, QWidget* parent);
    void buildExpected(QGroupBox* box);
    void buildGoals(QGroupBox* box);
    void buildActual(QGroupBox* box);
    void buildCurve(QGroupBox* box);
    void buildRisk(QGroupBox* box);
    void buildPenetrationTable(QGroupBox* box);
    void buildHours(QGroupBox* box);
    void buildBigChart(QGroupBox* box);
    void afterInput();

    ViewerState& s_;
    ViewerController& controller_;
    ViewerWidgets& widgets_;
    bool showing_ = false;
    QGridLayout* grid_ = nullptr;
    QLabel* pnlNoWids_ = nullptr;
    std::array<QGroupBox*, kWidgetPanels> panels_{};
    // Expected Results
    QLabel* expectedWin_ = nullptr;
    std::array<QComboBox*, 3> WidP_{};
    std::array<QLabel*, 3> ranges_{};
    // Goals and Risk
    std::array<QLineEdit*, 2> txtGoal_{};
    grid::GridView* WidG1_ = nullptr;
    grid::GridView* WidG2_ = nullptr;
    // Actual Results
    QLineEdit* txtResult_ = nullptr;
    QLabel* actualExpected_ = nullptr;
    QLabel* actualZ_ = nullptr;
    QLabel* actualCaption_ = nullptr;
    QLabel* actualProbability_ = nullptr;
    chart::ChartView* curve_ = nullptr;
    // Penetration
    grid::GridView* WidG6_ = nullptr;
    QComboBox* cmbBigChart_ = nullptr;
    chart::ChartView* bigChart_ = nullptr;
    // Hours to Gain
    QSpinBox* hoursPerDay_ = nullptr;
    QLineEdit* txtExp_ = nullptr;
    grid::GridView* WidG7_ = nullptr;
};

}  // namespace zb::quillam
