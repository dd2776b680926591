// "Shuffe Tracking" (`frmSTSet`): the shuffle-tracking set-up of the current
// set-up, shown modally from the set-up pages. It changes the set-up record
// in memory only; the set-up pages save the set-up file when it closes.
// "NRS Calculate" (`frmNRS2`), the calculator beside it, is here too.
#pragma once

#include <QDialog>
#include <array>

#include "app/shuffle/logic/tracking_calculator.h"
#include "app/shuffle/logic/tracking_setup.h"
#include "app/shuffle/logic/tracking_slots.h"
#include "common/records/tracking_table_record.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabBar;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
}  // namespace zb

namespace zb::shuffle {

class TrackingWindow : public QDialog {
    Q_OBJECT
public:
    TrackingWindow(AppContext& context, SimSetupRecord& setup, TrackingStrategyWindows& strategies,
                   QWidget* parent = nullptr);

    TrackingSetup& state() { return state_; }

    QTabBar* vtab2 = nullptr;
    grid::GridView* GTZ = nullptr;
    std::array<grid::GridView*, 2> GPZ{};
    std::array<grid::GridView*, 2> GPRC{};
    std::array<grid::GridView*, 2> GPBet{};
    std::array<QSpinBox*, 2> SpnRC{};
    std::array<QSpinBox*, 2> STSkip{};
    std::array<QButtonGroup*, 2> modes{};  // STEnable, STEnable2
    std::array<QGroupBox*, 2> panels{};    // Panel3d1(4), Panel3d1(0)
    QSpinBox* STNeutral = nullptr;
    QSpinBox* spnSeat = nullptr;
    std::array<QSpinBox*, 3> STPerc{};
    QComboBox* Combo1 = nullptr;
    std::array<QLabel*, 2> SSPanel10{};  // playing strategy names
    std::array<QLabel*, 2> SSPanel11{};  // betting strategy names

protected:
    void done(int result) override;

private:
    QGroupBox* slugPanel(int slug);
    void loadIt();  // the controls from the state, for the zone set shown
    void showSlug(int slug);
    void showTables(int slug);
    void showCaptions();
    void loadTables();
    void saveTables();
    void choosePlaying(int slot);
    void chooseBetting(int slot);

    AppContext& context_;
    TrackingSetup state_;
    TrackingStrategyWindows& strategies_;
    TrackingTableRecord tablesBuffer_;
    std::array<std::array<QWidget*, 4>, 2> rowControls_{};  // Rows, its label, Skip, its label
    bool loading_ = false;
    bool stored_ = false;
};

class TrackingCalculatorWindow : public QDialog {
    Q_OBJECT
public:
    TrackingCalculatorWindow(AppContext& context, QWidget* parent = nullptr);

    std::array<QLineEdit*, 4> NRSText{};  // k, q, d, b
    std::array<QLabel*, 3> SSPanel1{};    // n, r, f
    QButtonGroup* optP = nullptr;

private:
    void choose(NrsSituation situation);
    void calculate();

    AppContext& context_;
    NrsSituation situation_ = NrsSituation::None;
    NrsLayout layout_;
    std::array<std::array<QWidget*, 2>, 4> rows_{};  // each input's label and box
    std::array<QWidget*, 2> adjustment_{};
};

}  // namespace zb::shuffle
