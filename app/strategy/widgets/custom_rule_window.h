// "Custom Rules" (`frmBonusNew`): the editor of the set-up's twenty custom
// bonus and side-bet rules, one rule per tab, with the options for all
// rules, Copy, the resets and the rule files. What it decides lives in
// app/strategy/logic/custom_rule_editor.h; the window shows the editor's page
// and hands every action to it. Every change goes straight into the set-up
// record it is given; the set-up page stores the set-up when it closes.
#pragma once

#include <QDialog>
#include <array>

#include "app/strategy/logic/custom_rule_editor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabBar;
class QWidget;

namespace zb {
class AppContext;
struct SeatSetupRecord;
}  // namespace zb

namespace zb::strategy {

class CustomRuleWindow : public QDialog {
    Q_OBJECT
public:
    CustomRuleWindow(AppContext& context, SimSetupRecord& sim, SeatSetupRecord& seats, int bettingSeat,
                     QWidget* parent = nullptr);

    custom_rules::CustomRuleEditor& editor() { return editor_; }

    QTabBar* VTabR = nullptr;
    QCheckBox* enableBox = nullptr;    // CH(0)
    QCheckBox* handsWinBox = nullptr;  // CH(2)
    QCheckBox* aceOneBox = nullptr;    // CH(3)
    QCheckBox* autoWinBox = nullptr;   // CH(4)
    QCheckBox* doubledBox = nullptr;   // CH(139)
    QSpinBox* optSplits = nullptr;
    QSpinBox* STP = nullptr;
    QLineEdit* variableBox = nullptr;  // TX(100)
    QLineEdit* fixedBox = nullptr;     // TX(101)
    QLineEdit* envyBox = nullptr;      // TX(102)
    QLabel* variableLabel = nullptr;
    QLabel* fixedLabel = nullptr;
    QLineEdit* OptName = nullptr;
    std::array<QComboBox*, 3> mixLists{};     // CM(0..2)
    std::array<QComboBox*, 3> playerLists{};  // CM(100..102)
    std::array<QComboBox*, 3> dealerLists{};  // DM(100..102)
    std::array<QComboBox*, 15> exactLists{};  // CME(200..214)
    QGroupBox* playerPanel = nullptr;         // SSPanel1(0)
    QGroupBox* playerExactPanel = nullptr;    // SSPanel1(1)
    QGroupBox* mixPanel = nullptr;            // SSPanel1(8)
    std::array<QLabel*, 6> cyanLabels{};      // Label2(0..2), (12..14)
    QCheckBox* CH2 = nullptr;
    QCheckBox* CH3 = nullptr;
    QCheckBox* optNA = nullptr;
    QSpinBox* cp = nullptr;
    QWidget* namePanel = nullptr;         // SSPanel2
    QWidget* buttonPanel = nullptr;       // SSPanel3
    QLabel* firstSideBetLabel = nullptr;  // Panel3D5(10)
    QPushButton* cdSB = nullptr;

    // Stores the page into the current rule (the close does this).
    void done(int result) override;

private:
    void showPage();
    void readPage();
    void showLook();
    void switchTo(int tab);
    void saveFile(std::int16_t scope);
    void loadFile();
    void defineBetting();

    AppContext& context_;
    SimSetupRecord& sim_;
    SeatSetupRecord& seats_;
    int bettingSeat_;
    custom_rules::CustomRuleEditor editor_;
    bool showing_ = false;
    bool closed_ = false;
};

}  // namespace zb::strategy
