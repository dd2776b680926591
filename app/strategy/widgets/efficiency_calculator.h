// "Efficiency Calculator" (`frmeff`): estimates the betting correlation,
// playing efficiency and insurance correlation of a count from the point
// values typed for the ten ranks. It changes no data of the program.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zb {
class AppContext;
}

namespace zb::strategy {

class EfficiencyCalculator : public QDialog {
    Q_OBJECT
public:
    // Starts with the point values (tenths, element 1 ace .. 10 ten) of the
    // current playing strategy.
    EfficiencyCalculator(AppContext& context, const std::array<std::int16_t, 11>& pointValues,
                         QWidget* parent = nullptr);

    std::array<QLineEdit*, 10> BoxCC{};
    QLabel* a1 = nullptr;
    QLabel* a2 = nullptr;
    QLabel* a3 = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void calculate();

    AppContext& context_;
};

}  // namespace zb::strategy
