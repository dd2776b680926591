#include "app/context/app_context.h"

#include <utility>

#include "app/context/preview_report_service.h"
#include "common/ask/qt/qt_ask_user.h"

namespace zb {

AppContext::AppContext(ServicePlatform& platform, DesktopServices& desktop, EngineFactory engines)
    : platform(platform),
      desktop(desktop),
      messages(platform),
      settings(messages),
      engines(std::move(engines)),
      qtAsk_(std::make_unique<QtAskUser>(messages)),
      ask_(qtAsk_.get()),
      previewReports_(std::make_unique<PreviewReportService>(*this)),
      reports_(previewReports_.get()) {
    qtBoxes_ = static_cast<QtAskUser*>(qtAsk_.get());
    // The assistant saves the settings after each greeting (an update saves
    // only once they are open).
    assistant.saveSettings = [this] { settings.update({}); };
}

void AppContext::setHelpFolder(const std::filesystem::path& folder) {
    qtBoxes_->setHelpFolder(folder);
}

}  // namespace zb
