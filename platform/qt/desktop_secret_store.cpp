// The desktop's secret store (the session's key ring, through QtKeychain); see desktop_secret_store.h.
#include "platform/qt/desktop_secret_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>
#include <utility>

namespace zb::platform {

namespace {

// How long a request may take before the store counts as unreachable.
constexpr int kAnswerMilliseconds = 5000;

// Starts the job and waits for its answer; false when none came in time.
bool runJob(QKeychain::Job& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);  // never a file in the clear
    bool finished = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kAnswerMilliseconds, &loop, &QEventLoop::quit);
    job.start();
    if (!finished) loop.exec();
    return finished;
}

}  // namespace

DesktopSecretStore::DesktopSecretStore(std::string service) : service_(std::move(service)) {}

std::optional<std::string> DesktopSecretStore::read(const std::string& key) {
    if (!desktopWorks_) return memory_.read(key);
    QKeychain::ReadPasswordJob job(QString::fromStdString(service_));
    job.setKey(QString::fromStdString(key));
    if (!runJob(job)) {
        desktopWorks_ = false;
        return std::nullopt;
    }
    switch (job.error()) {
        case QKeychain::NoError:
            return job.textData().toStdString();
        case QKeychain::EntryNotFound:
            return std::nullopt;
        default:
            desktopWorks_ = false;
            return std::nullopt;
    }
}

bool DesktopSecretStore::write(const std::string& key, const std::string& secret) {
    if (desktopWorks_) {
        QKeychain::WritePasswordJob job(QString::fromStdString(service_));
        job.setKey(QString::fromStdString(key));
        job.setTextData(QString::fromStdString(secret));
        if (runJob(job) && job.error() == QKeychain::NoError) return true;
        desktopWorks_ = false;
    }
    return memory_.write(key, secret);
}

bool DesktopSecretStore::erase(const std::string& key) {
    memory_.erase(key);
    if (!desktopWorks_) return true;
    QKeychain::DeletePasswordJob job(QString::fromStdString(service_));
    job.setKey(QString::fromStdString(key));
    if (runJob(job) && (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound))
        return true;
    desktopWorks_ = false;
    return false;
}

}  // namespace zb::platform
