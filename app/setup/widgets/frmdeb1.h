// The diagnostics window (Ctrl+Y in the set-up window): the system's
// version and the folders the data folder is derived from.
#pragma once

#include <QDialog>

class QLineEdit;

namespace zb {

class AppContext;

class frmdeb1 : public QDialog {
    Q_OBJECT
public:
    frmdeb1(AppContext& context, QWidget* parent = nullptr);

    // 0 the system's version, 1 the data folder shared by all users, 2 the
    // user's data folder, 3 the program's data folder.
    QLineEdit* text1[4] = {};
};

}  // namespace zb
