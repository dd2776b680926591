// The choices of the preferences dialog and where each is kept in the
// settings record: four 16-bit flags (-1 on, 0 off) and option 165
// ("Suppress Help Balloons").
#pragma once

#include <array>
#include <cstdint>

namespace zb {
class SettingsRecord;
}

namespace zb::setup {

// The check boxes optA(0) to optA(4), in their index order.
enum PreferenceBox : int {
    kSuppressSounds = 0,
    kGreyTheme = 1,
    kHtmlStyleHelp = 2,  // never shown; keeps its value
    kNoTransitions = 3,
    kSuppressBalloons = 4,  // shown in companion mode only
};
inline constexpr int kPreferenceBoxes = 5;

using PreferenceValues = std::array<std::int16_t, kPreferenceBoxes>;  // -1 ticked, 0 clear

// The boxes as the settings record holds them.
PreferenceValues readPreferences(const SettingsRecord& settings);
// Stores the boxes into the settings record (not saved). A box value other
// than -1 counts as clear.
void writePreferences(SettingsRecord& settings, const PreferenceValues& values);

// Whether the box is shown: the balloon box only in companion mode, the help
// style box never.
bool preferenceBoxVisible(int box, bool companionMode);

// The assistant is reset: every once-only greeting and every greeting of this
// run is forgotten.
void forgetAssistantGreetings(SettingsRecord& settings);

inline constexpr const char* kResetAssistantMessage =
    "The application will now close so that you can enter fresh. All data will be saved.";

}  // namespace zb::setup
