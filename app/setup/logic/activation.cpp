// What the set-up window decides when it becomes active again, when a key is typed, and when it is minimised
// or restored; see activation.h.
#include "app/setup/logic/activation.h"

#include <algorithm>

namespace zb::setup {

WindowKey windowKeyFor(int code) {
    switch (code) {
        case kCtrlA:
            return WindowKey::AbortAllWorkers;
        case kCtrlT:
            return WindowKey::ShowFileNumbers;
        case kCtrlY:
            return WindowKey::ShowDiagnostics;
        default:
            return WindowKey::None;
    }
}

int assistantLeft(int windowLeft, int windowWidth, int characterWidth, int screenLeft, int screenWidth) {
    constexpr int kNarrowScreen = 801, kNarrowScreenLeft = 674;
    // The window's right edge: the character's own width is not added (that
    // would stand it one character width away from the window).
    int left = screenWidth < kNarrowScreen ? screenLeft + kNarrowScreenLeft : windowLeft + windowWidth;
    // Where the character would reach past the screen's right edge, it stands
    // against that edge instead, so that its Hide button can be reached.
    const int screenRight = screenLeft + screenWidth;
    if (left + characterWidth > screenRight) left = screenRight - characterWidth;
    return std::max(left, screenLeft);
}

AssistantOnResize assistantOnResize(bool minimised, bool characterVisible, bool& hiddenByMinimise) {
    if (minimised) {
        if (!characterVisible) return AssistantOnResize::Nothing;
        hiddenByMinimise = true;
        return AssistantOnResize::Hide;
    }
    if (!hiddenByMinimise) return AssistantOnResize::Nothing;
    hiddenByMinimise = false;
    return AssistantOnResize::Show;
}

}  // namespace zb::setup
