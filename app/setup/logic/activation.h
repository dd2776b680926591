// What the set-up window decides when a key is typed, and when it is
// minimised or restored. (A multi-sim series or a batch list runs through by
// itself, as its own job: app/run/logic/run_sequence.h.)
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zb::setup {

// The keys the set-up window answers wherever the focus is.
enum class WindowKey { None, AbortAllWorkers, ShowFileNumbers, ShowDiagnostics };
inline constexpr int kCtrlA = 1, kCtrlT = 20, kCtrlY = 25;
WindowKey windowKeyFor(int characterCode);

// Where the assistant stands beside the set-up window, in pixels: against the
// window's right edge, or at 674 on a screen narrower than 801 pixels; either
// way within the screen (`screenLeft`, `screenWidth`), against its right edge
// where it would reach past it.
int assistantLeft(int windowLeft, int windowWidth, int characterWidth, int screenLeft, int screenWidth);

// The assistant when the window is minimised or restored: hidden while the
// window is minimised (and only then shown again on restore).
enum class AssistantOnResize { Nothing, Hide, Show };
AssistantOnResize assistantOnResize(bool minimised, bool characterVisible, bool& hiddenByMinimise);

}  // namespace zb::setup
