// Drives a run job (app/run/logic/run_job.h) from a window's event loop: a
// tick every tenth of a second (or the window's own interval: the results
// window ticks at its refresh setting) until the job has ended. The window that owns
// the job owns the ticker beside it and only listens to the job; it keeps no
// timer, thread or event loop of its own for the run.
//
// A tick is never re-entered: the timer waits while a tick runs (and while
// whatever a listener opens from it, a modal box, runs) and stops for good
// once the job has ended.
#pragma once

#include <QObject>

class QTimer;

namespace zb::run {

class RunJob;

class JobTicker : public QObject {
public:
    explicit JobTicker(QObject* parent = nullptr);
    // Ticks `job` from now on; the job must outlive the ticking (until it
    // has ended or stop() is called).
    void drive(RunJob& job);
    void stop();
    bool driving() const { return job_ != nullptr; }
    // The rest between two ticks; a change applies from the next tick.
    void setInterval(int milliseconds);
    // The timer behind the ticks, for a window that shows its interval.
    QTimer* timer() const { return timer_; }

private:
    void tick();

    QTimer* timer_ = nullptr;
    RunJob* job_ = nullptr;
};

}  // namespace zb::run
