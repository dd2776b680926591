// The option windows of the Quillam batches: "Two Hands" (`frmTwoHands`),
// "ZbQm - Bonuses" (`frmBonusQm`) and "Depth Based Betting" (`frmMarrick`).
// Their decisions are in app/strategy/logic (two_hands.h, fixed_bonuses.h,
// depth_betting.h); the windows show them and write their files.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "app/strategy/logic/depth_betting.h"
#include "app/strategy/logic/fixed_bonuses.h"
#include "app/strategy/logic/two_hands.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabBar;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
}  // namespace zb

namespace zb::strategy {

// "Two Hands": reads strategy 29998 when it opens; "E&xit" writes the choice
// into it and into the set-up. Closing another way writes nothing.
class TwoHandsWindow : public QDialog {
    Q_OBJECT
public:
    TwoHandsWindow(AppContext& context, SimSetupRecord& sim, QWidget* parent = nullptr);

    std::array<QRadioButton*, 3> OptTH{};
    QSpinBox* spnTH = nullptr;

    // "E&xit": stores and closes; a failed write is told and the window stays.
    void exitWindow();

private:
    AppContext& context_;
    SimSetupRecord& sim_;
    BetStrategyRecord strategy_;
};

// "ZbQm - Bonuses": the fourteen fixed bonuses and "Bonus must win to pay";
// the close stores them into the set-up record.
class FixedBonusWindow : public QDialog {
    Q_OBJECT
public:
    FixedBonusWindow(AppContext& context, SimSetupRecord& sim, QWidget* parent = nullptr);

    std::array<QCheckBox*, fixed_bonuses::kBoxes> optx{};
    std::array<QLineEdit*, fixed_bonuses::kBonuses> BonusP{};

    void done(int result) override;

private:
    void showEnabled();

    AppContext& context_;
    SimSetupRecord& sim_;
};

// "Depth Based Betting": the table of "Temp.df" by deck count, band and
// true count, the switch "Enable Depth Betting", ".dbb" files.
class DepthBetWindow : public QDialog {
    Q_OBJECT
public:
    DepthBetWindow(AppContext& context, SimSetupRecord& sim, QWidget* parent = nullptr);

    QTabBar* vtab2 = nullptr;
    QCheckBox* OptDR = nullptr;
    std::array<QSpinBox*, 2> sp{};
    grid::GridView* GD = nullptr;

    const depth_bets::DepthTableEditor& editor() const { return *editor_; }

    void done(int result) override;

private:
    void showGrid();
    void readGrid();
    // Stores the shown grid and writes "Temp.df"; false when the write failed (told).
    bool storeAndWrite();
    void loadFile();
    void saveFile();

    AppContext& context_;
    SimSetupRecord& sim_;
    std::optional<depth_bets::DepthTableEditor> editor_;
    bool filling_ = false;
};

}  // namespace zb::strategy
