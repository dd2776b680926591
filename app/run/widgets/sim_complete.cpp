/*
 * Runs the box's own event loop, so the caller waits while timers and other windows keep working.
 */
#include "app/run/widgets/sim_complete.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace zb {

void ShowSimComplete(QWidget* parent) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), kSimCompleteText,
                    QMessageBox::Ok, parent);
    box.setObjectName("SimComplete");
    box.exec();
}

}  // namespace zb
