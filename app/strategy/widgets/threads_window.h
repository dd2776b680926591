// "Threads" (`frmThreads`): the maximum-threads setting with the advice from
// the machine's logical processors (app/strategy/logic/thread_setting.h).
// Every change of the spin is saved in the settings at once; "Exit" only
// closes.
#pragma once

#include <QDialog>

#include "app/strategy/logic/thread_setting.h"

class QLabel;
class QSpinBox;

namespace zb {
class AppContext;
}

namespace zb::strategy {

class ThreadsWindow : public QDialog {
    Q_OBJECT
public:
    // `processors`: the machine's logical processors.
    ThreadsWindow(AppContext& context, threads::Opener opener, int processors, QWidget* parent = nullptr);

    QSpinBox* spin = nullptr;     // sp(17)
    QLabel* advice = nullptr;     // text1(1)
    QLabel* SSPanel12 = nullptr;  // the threads the setting amounts to

private:
    AppContext& context_;
};

}  // namespace zb::strategy
