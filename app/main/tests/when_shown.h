// Test support for walks through the real windows: runs an action on a
// modal window once it is on show, as a user answers it.
#pragma once

#include <QApplication>
#include <QTimer>

namespace zb::test {

// Runs `act` on the modal window of type W once it is on show (polled every
// 20 ms, so that a window opened by `exec` is answered from its own loop).
template <class W, class Act>
void whenShown(Act act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* window = dynamic_cast<W*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*window);
        }
    });
    poll->start(20);
}

}  // namespace zb::test
