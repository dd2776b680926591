// How the set-up window moves between its pages: each page's place in the
// order of pages, the animation a switch uses, and the assistant screen a
// page greets.
#pragma once

#include <cstdint>
#include <string>

namespace zb::setup {

// A page's place in the order of pages; the nuances page (11) has none of
// its own and keeps the place of the page shown before it.
int PagePosition(int pageIndex, int previousPagePosition);

// The three animations of a switch.
enum class TransitionEffect {
    FirstTime = 19,  // the first switch of the window
    Backward = 9,    // to a page earlier in the order
    Forward = 27,    // to a page later in the order (or the same place)
};
TransitionEffect transitionEffect(int pagePosition, int previousPagePosition);

// The assistant screen of a page: the page index, except 50 for the
// configuration page in open mode. The start page greets nothing.
int assistantScreenFor(int pageIndex, const std::string& currentPageName);
bool pageGreets(int pageIndex);

// Whether a switch puts the seat tabs back on seat 0: yes unless the
// simulator keeps a choice of seat (1 Multi-Tracking, 4 Rodo Zozired).
bool resetsSeatTabs(int simulatorType);

// One tick of the nuances tool's blinking: its caption, whether it is lit
// (drawn in the orange of the marked tabs) and the next phase. The caption
// always shows, so that the blinking tool never leaves an empty gap in the
// tool bar; the phase `show` draws it plain, the other lit.
struct BlinkStep {
    std::string caption;
    bool lit;
    bool nextShow;
};
BlinkStep nuancesBlink(bool show);

// Timers of the set-up window, in milliseconds.
inline constexpr int kOpeningTransitionMs = 1000;
inline constexpr int kNuancesBlinkMs = 1000;
inline constexpr const char* kTransitionSound = "fl4.wav";

}  // namespace zb::setup
