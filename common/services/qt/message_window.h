// The program's one message window: caption "Message", the text in the panel
// `SSPanel1` and the button `cmdExit`, which closes it.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace zb {

class MessageWindow : public QDialog {
    Q_OBJECT
public:
    explicit MessageWindow(const std::string& text, QWidget* parent = nullptr);

    QLabel* SSPanel1 = nullptr;
    QPushButton* cmdExit = nullptr;
};

}  // namespace zb
