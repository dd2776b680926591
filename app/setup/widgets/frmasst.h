// The preferences dialog "Preferences": sounds, the grey theme, page
// transitions and (in companion mode) the help balloons, each saved as soon
// as it changes, and the reset of the assistant.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;

namespace zb {

class AppContext;

class frmAsst : public QDialog {
    Q_OBJECT
public:
    frmAsst(AppContext& context, QWidget* parent = nullptr);

    // Switches the balloon help on or off (wired by the window that shows
    // the dialog).
    std::function<void(bool on)> balloonSwitch;
    // Saves the user's open work; "Reset Assistant" runs it before the
    // program ends.
    std::function<void()> saveWork;
    // Ends the program after "Reset Assistant" (the program's quit unless a
    // test replaces it).
    std::function<void()> endProgram;

    QCheckBox* optA[5] = {};
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdSave1 = nullptr;  // "Close"

private:
    void optA_Click();
    void cmdReset_Click();

    AppContext& ctx_;
    bool ready_ = false;
};

}  // namespace zb
