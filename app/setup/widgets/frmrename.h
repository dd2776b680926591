// The rename dialog "Rename": a configuration (kind 0) gets a new name for
// both files of its pair; a betting strategy (1), a playing or
// counting-by-inference strategy (2) or a shuffle (3) a new name inside its
// file. The new name goes through the cleaning every file name gets; a
// rename that fails changes nothing and says why.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace zb {

class AppContext;

class frmRename : public QDialog {
    Q_OBJECT
public:
    frmRename(AppContext& context, int renameKind, const std::string& renameFrom, QWidget* parent = nullptr);

    QLineEdit* text1 = nullptr;
    QPushButton* cmdInit = nullptr;

private:
    void cmdInit_Click();

    AppContext& ctx_;
    int kind_;
    std::string from_;
};

}  // namespace zb
