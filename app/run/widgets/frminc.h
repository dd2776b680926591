// The multi-sim rules dialog "Set Rules for Multi-Sims": up to four rules,
// each a kind chosen from its list with its first value, last value and
// step, and the number of sims they give. Every choice is written into the
// open configuration's set-up record at once; there is no cancel, and the
// set-up window saves the configuration when the dialog closes.
//
// What the dialog decides is MultiSimRulesForm (app/run/logic/multi_sim.h);
// the window only shows it and passes the user's changes on.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "app/run/logic/multi_sim.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zb {

class AppContext;

namespace run {

class frmInc : public QDialog {
    Q_OBJECT
public:
    // `limits` and `roundsPerShoePenetration` are read from the set-up
    // window's fields when the dialog opens.
    frmInc(AppContext& context, const SetupFieldLimits& limits, bool roundsPerShoePenetration,
           QWidget* parent = nullptr);
    ~frmInc() override;

    const MultiSimRulesForm& form() const { return *form_; }

    // --- controls (tests reach them by these names)
    std::array<QComboBox*, kMultiSimRules> cmbR{};
    std::array<QSpinBox*, kMultiSimRules> spA{}, spB{}, spZ{};
    std::array<QLabel*, kMultiSimRules> lblA{}, lblB{}, lblZ{};
    QLabel* SSPanel1 = nullptr;  // the number of sims
    QPushButton* optcc0 = nullptr;
    QPushButton* cmdhelp = nullptr;

private:
    void showForm();  // every control as the form has it, without raising events
    void kindChosen(int rule, const QString& text);
    void valueChanged(int rule, int field, int value);

    AppContext& ctx_;
    std::unique_ptr<MultiSimRulesForm> form_;
};

}  // namespace run
}  // namespace zb
