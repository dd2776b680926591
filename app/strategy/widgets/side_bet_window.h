// "Side Bets" (`frmSideBet`): how much the custom side-bet rule of the rule
// editor's current tab stakes. The decisions are in
// app/strategy/logic/side_bet_betting.h; the window shows them, writes the
// set-up pair after every accepted change and at the close, and shows its
// validation messages in red in its message panel.
#pragma once

#include <QDialog>
#include <array>

#include "app/strategy/logic/side_bet_betting.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
}  // namespace zb

namespace zb::strategy {

class SideBetWindow : public QDialog {
    Q_OBJECT
public:
    SideBetWindow(AppContext& context, SimSetupRecord& sim, SeatSetupRecord& seats, int rule, int bettingSeat,
                  QWidget* parent = nullptr);

    side_bets::SideBetEditor& editor() { return editor_; }

    std::array<QRadioButton*, 3> optbettype{};
    QLineEdit* fixedUnits = nullptr;       // TX(1)
    QLineEdit* betAtLeast = nullptr;       // TX(10)
    QLineEdit* fromBox = nullptr;          // TX(20)
    QLineEdit* toBox = nullptr;            // TX(21)
    QCheckBox* useSideCount = nullptr;     // CH(5)
    QCheckBox* splitIncreases = nullptr;   // CH(1)
    QCheckBox* inIba = nullptr;            // CH(3)
    QCheckBox* afterDeal = nullptr;        // CH(4)
    QCheckBox* noBetOnBj = nullptr;        // CH(6)
    QCheckBox* doubleIncreases = nullptr;  // CH(0)
    QCheckBox* multiply = nullptr;         // CH(2)
    QLabel* text1 = nullptr;               // the message panel
    grid::GridView* G10 = nullptr;
    grid::GridView* GUp = nullptr;

    void done(int result) override;

private:
    void readView();
    void showTables();
    void showLook();
    void writeSetup();

    AppContext& context_;
    SimSetupRecord& sim_;
    SeatSetupRecord& seats_;
    int bettingSeat_;
    side_bets::SideBetEditor editor_;
    QGroupBox* tableFrame_ = nullptr;
    QLabel* tableHint_ = nullptr;
    QGroupBox* upcardFrame_ = nullptr;
    QLabel* upcardHint_ = nullptr;
    QLabel* thresholdLabel_ = nullptr;
    bool showing_ = false;
};

}  // namespace zb::strategy
