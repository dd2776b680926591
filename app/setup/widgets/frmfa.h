// The floating-advantage dialog "Floating Advantage": where each of the
// eight sections of the shoe begins, for the statistics by true count kept
// per section. It edits the starts of sections 2 to 8 of the set-up record
// it is given, and stores them only on "Save".
#pragma once

#include <QDialog>
#include <array>

#include "app/setup/logic/floating_advantage.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace zb {

class AppContext;
struct SimSetupRecord;

class frmFA : public QDialog {
    Q_OBJECT
public:
    frmFA(AppContext& context, SimSetupRecord& setup, QWidget* parent = nullptr);

    // sp99(1) .. sp99(7): the start cards of sections 2 to 8 (element 0 unused).
    std::array<QSpinBox*, setup::FloatingAdvantage::kSections> sp99{};
    QPushButton* cmdSave = nullptr;

private:
    void showStarts();

    SimSetupRecord& setup_;
    setup::FloatingAdvantage starts_;
    bool showing_ = false;
};

}  // namespace zb
