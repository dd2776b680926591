// The bankroll log window: the bankroll of a logged run drawn block by block
// as bars from the lowest to the highest bankroll of each block, from the
// block the user chooses. It only reads the hand log.
#pragma once

#include <QDialog>
#include <vector>

#include "app/results/logic/bankroll_log.h"
#include "common/chart/qt/chart_view.h"

class QLineEdit;
class QPushButton;

namespace zb {
class AppContext;
namespace results {

class frmKLog : public QDialog {
    Q_OBJECT
public:
    explicit frmKLog(AppContext& context, QWidget* parent = nullptr);

    // Builds the chart from the fields; false when it was refused (the
    // reason has been shown) and the previous chart stays.
    bool DrawBankrollChart();
    const std::vector<BankrollBar>& bars() const { return bars_; }

    QLineEdit* Text1 = nullptr;  // block size
    QLineEdit* Text2 = nullptr;  // block number
    chart::ChartView* VTC = nullptr;

private:
    AppContext& ctx_;
    std::vector<BankrollBar> bars_;
};

}  // namespace results
}  // namespace zb
