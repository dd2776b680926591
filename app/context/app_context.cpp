#include "app/context/app_context.h"

#include <QCoreApplication>
#include <QTimer>
#include <cmath>
#include <utility>

#include "app/context/preview_report_service.h"
#include "app/run/logic/job_owner.h"
#include "common/ask/qt/qt_ask_user.h"

namespace zb {

AppContext::AppContext(ServicePlatform& platform, DesktopServices& desktop, EngineFactory engines)
    : platform(platform),
      desktop(desktop),
      messages(platform),
      settings(messages),
      engines(std::move(engines)),
      jobs_(std::make_unique<run::JobOwner>()),
      qtAsk_(std::make_unique<QtAskUser>(messages)),
      ask_(qtAsk_.get()),
      previewReports_(std::make_unique<PreviewReportService>(*this)),
      reports_(previewReports_.get()) {
    qtBoxes_ = static_cast<QtAskUser*>(qtAsk_.get());
    // The assistant saves the settings after each greeting (an update saves
    // only once they are open).
    assistant.saveSettings = [this] { settings.update({}); };
    // The owner's ticks come from the event loop: one timer, set for the
    // next job that is due each time the owner has stepped.
    jobs_->setWake([this](double seconds) {
        if (!QCoreApplication::instance()) return;
        if (!jobTimer_) {
            jobTimer_ = std::make_unique<QTimer>();
            jobTimer_->setSingleShot(true);
            QObject::connect(jobTimer_.get(), &QTimer::timeout, [this] { jobs_->tick(); });
        }
        if (seconds < 0)
            jobTimer_->stop();
        else
            jobTimer_->start(static_cast<int>(std::ceil(seconds * 1000)));
    });
}

AppContext::~AppContext() {
    // The jobs stop before the windows' services they read go.
    jobs_.reset();
    jobTimer_.reset();
}

void AppContext::setHelpFolder(const std::filesystem::path& folder) {
    qtBoxes_->setHelpFolder(folder);
}

}  // namespace zb
