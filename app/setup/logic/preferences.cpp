// The choices of the preferences dialog and where each is kept in the settings record; see preferences.h.
#include "app/setup/logic/preferences.h"

#include "common/records/settings_record.h"

namespace zb::setup {

namespace {
std::int16_t flag(std::int16_t value) {
    return value == -1 ? -1 : 0;
}
}  // namespace

PreferenceValues readPreferences(const SettingsRecord& settings) {
    PreferenceValues v{};
    v[kSuppressSounds] = settings.SuppressSounds;
    v[kGreyTheme] = settings.GreyTheme;
    v[kHtmlStyleHelp] = settings.HtmlStyleHelp;
    v[kNoTransitions] = settings.NoTransitions;
    v[kSuppressBalloons] = settings.GetOptionFlag(OptionFlag::SuppressBalloons);
    return v;
}

void writePreferences(SettingsRecord& settings, const PreferenceValues& v) {
    settings.SuppressSounds = flag(v[kSuppressSounds]);
    settings.GreyTheme = flag(v[kGreyTheme]);
    // The hidden box holds the value it was given, whatever it was.
    settings.HtmlStyleHelp = v[kHtmlStyleHelp];
    settings.NoTransitions = flag(v[kNoTransitions]);
    settings.SetOptionFlag(OptionFlag::SuppressBalloons, flag(v[kSuppressBalloons]));
}

bool preferenceBoxVisible(int box, bool companionMode) {
    if (box == kHtmlStyleHelp) return false;
    if (box == kSuppressBalloons) return companionMode;
    return box >= 0 && box < kPreferenceBoxes;
}

void forgetAssistantGreetings(SettingsRecord& settings) {
    for (int screen = 0; screen <= 60; ++screen)
        settings.AssistantGreeted[screen] = 0;
}

}  // namespace zb::setup
