#include "app/context/app_context.h"

#include <utility>

namespace zb {

AppContext::AppContext(ServicePlatform& platform, DesktopServices& desktop, EngineFactory engines)
    : platform(platform),
      desktop(desktop),
      messages(platform),
      settings(messages),
      engines(std::move(engines)) {
    // The assistant saves the settings after each greeting, once they are open.
    assistant.saveSettings = [this] {
        if (!settings.SettingsFile().empty()) settings.SaveSettingsRecord();
    };
}

}  // namespace zb
