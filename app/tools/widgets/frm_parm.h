// The parameters view "Parameters for Current Sim": the parameters table
// G8 and the rules table G9, rebuilt at every activation, and the seat
// panel whose Playing and Betting show a seat's strategies of the run's
// archive. Beside the results window it is modeless and reads the set-up
// of the moment (the set-up window's controls through its logic); over the
// Quillam viewer it is modal on the viewed batch's set-up, without the seat
// panel.
#pragma once

#include <QDialog>
#include <optional>

#include "app/tools/logic/parameters_view.h"

class QPushButton;
class QSpinBox;
class QWidget;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}

namespace tools {

class frmParm : public QDialog {
    Q_OBJECT
public:
    // `fromViewer` (copied) is the viewed batch's; null for the set-up of
    // the moment.
    frmParm(AppContext& ctx, const ParametersSource* fromViewer, QWidget* parent = nullptr);

    // Both tables again, as an activation does.
    void rebuild();
    // Playing (0) and Betting (1).
    void CmdPlay_Click(int index);

    grid::GridView* G8 = nullptr;
    grid::GridView* G9 = nullptr;
    QWidget* pnlh = nullptr;
    QSpinBox* seat = nullptr;  // sp(15)
    QPushButton* CmdPlay[2] = {nullptr, nullptr};
    QPushButton* cmdcancel = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    AppContext& ctx_;
    std::optional<ParametersSource> fromViewer_;
};

}  // namespace tools
}  // namespace zb
