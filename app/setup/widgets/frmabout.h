// The about box: the program's name, its version line and a notice, over the
// lower part of the set-up window.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zb {

class AppContext;

class frmabout : public QDialog {
    Q_OBJECT
public:
    // `mainWindow` is the set-up window the box stands over (it may be hidden).
    frmabout(AppContext& context, QWidget* mainWindow);

    QLabel* pnltour1 = nullptr;  // the version line
    QLabel* Panel3D1 = nullptr;  // the notice
    QPushButton* Command1 = nullptr;
};

}  // namespace zb
