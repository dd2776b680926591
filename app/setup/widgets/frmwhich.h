// The question "Select": which of two strategies a seat keeps, its current
// one or the one just chosen. The new one is selected when it opens.
#pragma once

#include <QDialog>
#include <array>
#include <string>

class QPushButton;
class QRadioButton;

namespace zb {

class frmWhich : public QDialog {
    Q_OBJECT
public:
    frmWhich(const std::string& current, const std::string& chosen, QWidget* parent = nullptr);

    // 0 keeps the current strategy, 1 takes the new one.
    int WhichChoice() const;

    std::array<QRadioButton*, 2> optFrom{};
    QPushButton* cmdSelect = nullptr;
};

// Shows the question and tells whether the new strategy was chosen.
bool askWhichStrategy(const std::string& current, const std::string& chosen, QWidget* parent);

}  // namespace zb
