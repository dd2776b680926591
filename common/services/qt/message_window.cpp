#include "common/services/qt/message_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zb {

MessageWindow::MessageWindow(const std::string& text, QWidget* parent) : QDialog(parent) {
    setObjectName("Message");
    setWindowTitle("Message");
    setModal(true);

    SSPanel1 = new QLabel(QString::fromStdString(text), this);
    SSPanel1->setObjectName("SSPanel1");
    SSPanel1->setWordWrap(true);
    SSPanel1->setAlignment(Qt::AlignCenter);
    SSPanel1->setTextFormat(Qt::PlainText);
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SSPanel1->setMinimumSize(320, 80);
    SSPanel1->setMargin(12);

    cmdExit = new QPushButton("OK", this);
    cmdExit->setObjectName("cmdExit");
    cmdExit->setDefault(true);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSPanel1);
    layout->addWidget(cmdExit, 0, Qt::AlignHCenter);
}

}  // namespace zb
