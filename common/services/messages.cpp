#include "common/services/messages.h"

#include <algorithm>
#include <exception>

#include "common/services/service_platform.h"

namespace zb {

MessageState& messageState() {
    static MessageState state;
    return state;
}

bool IsRepeatedMessage(const std::string& text, const std::string& lastText, double lastClosed, double now) {
    return now < lastClosed + kRepeatMessageSeconds && text == lastText;
}

namespace {

void showOne(const std::string& text) {
    auto& platform = servicePlatform();
    auto& state = messageState();
    state.LastMessageText = text;
    state.windowOpen = true;
    try {
        platform.showMessageWindow(text);
    } catch (const std::exception&) {
        // A window that cannot be shown is passed over, as before.
    }
    state.windowOpen = false;
    state.LastMessageClosed = platform.monotonicSeconds();
}

}  // namespace

void ShowMessage(const std::string& text) {
    auto& platform = servicePlatform();
    auto& state = messageState();
    if (state.windowOpen) {
        if (std::find(state.pending.begin(), state.pending.end(), text) == state.pending.end())
            state.pending.push_back(text);
        return;
    }
    if (IsRepeatedMessage(text, state.LastMessageText, state.LastMessageClosed, platform.monotonicSeconds())) return;
    showOne(text);
    while (!state.pending.empty()) {
        std::string next = std::move(state.pending.front());
        state.pending.pop_front();
        if (IsRepeatedMessage(next, state.LastMessageText, state.LastMessageClosed, platform.monotonicSeconds()))
            continue;
        showOne(next);
    }
    platform.processEvents();
}

void ShowMessage2(const std::string& text) { ShowMessage(text); }

void WaitSeconds(float seconds) {
    auto& platform = servicePlatform();
    const double end = platform.monotonicSeconds() + static_cast<double>(seconds);
    for (;;) {
        double now = platform.monotonicSeconds();
        if (!(now < end)) return;
        platform.processEvents();
        platform.pause(end - now);
    }
}

}  // namespace zb
