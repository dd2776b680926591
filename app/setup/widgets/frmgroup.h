// The group dialog "Group Archived Sims": the user types a group name and
// adds the selected runs to that group, removes them from their group, or
// cancels. The answer is read from `choice()` after the dialog closes.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zb {

class AppContext;

class frmGroup : public QDialog {
    Q_OBJECT
public:
    explicit frmGroup(AppContext& context, QWidget* parent = nullptr);

    // The name to add to ("" to remove); nothing when cancelled or closed.
    const std::optional<std::string>& choice() const { return choice_; }

    QLineEdit* Text1 = nullptr;
    QLabel* Panel3D2 = nullptr;
    QPushButton* cmdAdd[3] = {};  // 0 Add, 1 Remove, 2 Cancel

    void cmdAdd_Click(int index);

private:
    AppContext& ctx_;
    std::optional<std::string> choice_;
};

}  // namespace zb
