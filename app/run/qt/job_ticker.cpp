// The event-loop side of a run job; see job_ticker.h.
#include "app/run/qt/job_ticker.h"

#include <QTimer>

#include "app/run/logic/run_job.h"

namespace zb::run {

namespace {
constexpr int kTickMs = 100;
}

JobTicker::JobTicker(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });
}

void JobTicker::drive(RunJob& job) {
    job_ = &job;
    if (job.ended()) return stop();
    timer_->start();
}

void JobTicker::setInterval(int milliseconds) {
    timer_->setInterval(milliseconds);
    if (timer_->isActive()) timer_->start();
}

void JobTicker::stop() {
    job_ = nullptr;
    timer_->stop();
}

void JobTicker::tick() {
    if (!job_) return;
    RunJob* job = job_;
    job->tick();
    // A listener may have stopped the ticker, or driven another job, meanwhile.
    if (job_ != job) return;
    if (job->ended()) return stop();
    timer_->start();
}

}  // namespace zb::run
