// The batch viewer window "Quillam It! - <name> <notes>": one archived batch
// (its "temp.SZZ" unpacked in the data folder) for one deck count, rule set
// and player count. Its controls show the controller's state
// (app/quillam/viewer/viewer_controller.h); every user change goes to the
// controller once, and the window shows the state again afterwards. The
// count grid, the custom bets and the results grid are shown through the
// grid layer, the count grid and the custom bets scrolled together. The
// widget area (viewer_widget_area.h), the tool bar and the summary and bet
// report panels (viewer_toolbar_host.h) stand in their places.
//
// Closing saves the choices into the settings record through the settings
// service (a failed save is told and the window still closes).
#pragma once

#include <QDialog>
#include <QTimer>
#include <array>
#include <memory>

#include "app/quillam/logic/batch_export.h"
#include "app/quillam/viewer/bet_report.h"
#include "app/quillam/viewer/comparison_table.h"
#include "app/quillam/viewer/viewer_analysis_link.h"
#include "app/quillam/viewer/viewer_controller.h"
#include "app/quillam/viewer/viewer_widget_link.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QDoubleSpinBox;
class QWidget;

namespace zb {
class AppContext;
namespace quillam {
class ViewerToolbarHost;
}
namespace grid {
class GridView;
}

namespace quillam {

class ViewerWidgetArea;
class ViewerChartIt;
class pnlBets;
class frmVSK3;

inline constexpr const char* kViewerDesignCaption = "Orvanta ZbQm Viewer";

class frmQuillamb : public QDialog {
    Q_OBJECT
public:
    frmQuillamb(AppContext& ctx, const ViewerOpening& opening, QWidget* parent = nullptr);
    ~frmQuillamb() override;

    ViewerController& controller() { return *controller_; }
    ViewerState& state() { return state_; }
    // Shows the state in the controls.
    void refresh();

    // The widget area: its layout and refresh, and its panels.
    ViewerWidgets& widgets() { return *widgets_; }
    ViewerWidgetArea* widgetArea() { return widgetArea_; }
    void DoWidgetSetup();
    // The tool bar's "chart it!": charts by shuffle point until cancelled
    // (`preselected` > 0: that chart button once, the widget's zoom).
    void ChartIt(int preselected = 0);
    ViewerChartIt& chartIt() { return *chartIt_; }
    // The tool bar's "columns": the customisation dialog, then the window
    // laid out, recalculated and the settings saved.
    void CustomizeScreen();
    // --- the bet report (the tool bar's "bet report"): opens its panel over
    //     the viewer and builds it; refused with "Not available from ZbData"
    //     while the viewer shows the simulation in memory. DoGOP rebuilds it
    //     while the panel may build.
    void showBetReport();
    void DoGOP();
    pnlBets* betPanel() { return pnlBets_; }
    const grid::GridDescription& betReport() const { return betReport_.GOP; }
    // --- the comparison series (the tool bar's "quillam"): runs the series
    //     and shows the comparison window with its table.
    void showComparison();
    frmVSK3* comparisonWindow() { return frmVSK3_; }
    const comparison::ComparisonState& comparisonState() const { return comparison_; }
    // --- the batch export of the loaded batch into `folder` (the data
    //     folder's "book" when empty), files numbered by `nodeNumber`; no
    //     control reaches it.
    exporting::ExportRun DoLots(int nodeNumber, std::filesystem::path folder = {});

    grid::GridView* GA = nullptr;
    grid::GridView* GB = nullptr;
    grid::GridView* GCB = nullptr;
    // The tool bar CBar and the panels and windows its tools open.
    ViewerToolbarHost& toolbar() { return *toolbar_; }

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Clock;
    class Messages;
    QSpinBox* spinner(int k, QWidget* parent);
    QCheckBox* checkBox(CheckControl& box, QWidget* parent);
    QComboBox* comboBox(ComboControl& list, QWidget* parent);
    void afterChange();

    AppContext& ctx_;
    ViewerState state_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Messages> messages_;
    std::unique_ptr<ViewerAnalysisLink> link_;
    std::unique_ptr<ViewerController> controller_;
    ViewerToolbarHost* toolbar_ = nullptr;  // a child of the window
    bool showing_ = false;  // controls are being set from the state
    bool closed_ = false;
    QTimer timers_;
    std::array<QSpinBox*, kSpinnerCount> XP{};
    QDoubleSpinBox* percent_ = nullptr;
    QSpinBox* XPPlayer_ = nullptr;
    QGroupBox* players_ = nullptr;
    QWidget* rules_ = nullptr;
    QLabel* XPx_ = nullptr;
    QLabel* txtRisk_ = nullptr;
    QLabel* txtKelly_ = nullptr;
    QLabel* pnlwait_ = nullptr;
    QLabel* backcounting_ = nullptr;
    QLineEdit* txtBankroll_ = nullptr;
    QLineEdit* txtbankroll2_ = nullptr;
    QLineEdit* WidHands_ = nullptr;
    std::vector<std::pair<QCheckBox*, CheckControl*>> checks_;
    std::vector<std::pair<QComboBox*, ComboControl*>> combos_;
    std::unique_ptr<ViewerSettings> widgetCells_;
    std::unique_ptr<ViewerWidgetLink> widgetLink_;
    std::unique_ptr<ViewerWidgets> widgets_;
    ViewerWidgetArea* widgetArea_ = nullptr;
    QScrollArea* widgetScroll_ = nullptr;
    std::unique_ptr<ViewerChartIt> chartIt_;
    std::int32_t openedArchive_ = 0;
    // The bet report's panel, its state and its buttons.
    void betReportBack();
    void betReportPrint();
    pnlBets* pnlBets_ = nullptr;
    bets::BetReportPanel betReport_;
    // The comparison window (made hidden at the first series) and its table.
    frmVSK3* frmVSK3_ = nullptr;
    comparison::ComparisonState comparison_;
    grid::GridDescription comparisonTable_;
};

}  // namespace quillam
}  // namespace zb
