// "Betting Side Count" (`frmBetSC`): one player's betting side count, a
// point value per card (per rank, or per rank and suit with "Suits and
// Faces") and the side count's initial running count. It edits the seat
// record in memory and stores the grid into it whenever it closes.
#pragma once

#include <QDialog>

#include "app/strategy/logic/side_count_bet.h"

class QCheckBox;
class QLineEdit;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
}  // namespace zb

namespace zb::strategy {

class BetSideCountWindow : public QDialog {
    Q_OBJECT
public:
    BetSideCountWindow(AppContext& context, SeatSetupRecord& seats, int player, QWidget* parent = nullptr);

    grid::GridView* G10 = nullptr;
    QLineEdit* Text1 = nullptr;  // "IRC:"
    QCheckBox* optFace = nullptr;
    QCheckBox* optNC = nullptr;

protected:
    void done(int result) override;

private:
    void showSuitsAndFaces(bool on);

    AppContext& context_;
    SeatSetupRecord& seats_;
    int player_;
    bool stored_ = false;
};

}  // namespace zb::strategy
