// The maximum-threads setting ("Threads" window); see thread_setting.h.
#include "app/strategy/logic/thread_setting.h"

#include <algorithm>
#include <cmath>

namespace zb::strategy::threads {

namespace {

// Turns a processor count into a recommended thread setting, words that recommendation for the
// window that asked, and converts settings into what the user sees. adviceText takes its number
// from advisedThreads, so the text and the rounding rule cannot drift apart. The functions are
// pure: results depend on the arguments alone.
constexpr const char* kHalf = "\u00BD";  // the one-half sign

}  // namespace

int advisedThreads(int processors) {
    // 0.7 x n in tenths is 7n / 10 exactly; halves go to the even neighbour.
    const int tenths = 7 * std::max(processors, 1);
    int whole = tenths / 10;
    const int rest = tenths % 10;
    // Integer tenths keep ties exact. 15 processors give 105, so whole is 10 and rest 5, and the
    // even 10 stays; 5 processors give 35, and the odd 3 goes up to 4.
    if (rest > 5 || (rest == 5 && whole % 2 != 0)) ++whole;
    return std::max(whole, 1);
}

std::string adviceText(int processors, Opener opener) {
    std::string text =
        "Your CPU can run " + std::to_string(processors) +
        " threads. However, there is a point of diminishing returns. Also, if it is a laptop, you "
        "may find it running too hot. For your CPU, I recommend that you start by setting max "
        "threads to " +
        std::to_string(advisedThreads(processors));
    if (opener == Opener::SetupWindow)
        text +=
            " using the spinner below. Note: You can observe the current CPU usage during a sim in the "
            "mini-chart on the Summary page.";
    else
        text +=
            " using the spinner below. Note: You can observe the current CPU usage about a minute after the "
            "sim starts.";
    return text;
}

std::string threadsShown(int setting) {
    switch (setting) {
        case 1:
            return "1";
        case 2:
            return std::string("1") + kHalf;
        case 3:
            return "2";
        case 4:
            return "3";
        case 5:
            return std::string("3") + kHalf;
        default:
            // From 6 upwards two workers are taken off: 6 shows "4" and 25 shows "23". The range
            // is not checked here; spinValue does that.
            return std::to_string(setting - 2);
    }
}

int spinValue(int setting) {
    return std::clamp(setting, kLowestSetting, kHighestSetting);
}

}  // namespace zb::strategy::threads
