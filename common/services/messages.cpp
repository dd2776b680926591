// The message service (one modal message window for information, validation and completion texts) and the
// wait that keeps the windows alive; see messages.h.
#include "common/services/messages.h"

#include <algorithm>
#include <exception>

namespace zb {

bool IsRepeatedMessage(const std::string& text, const std::string& lastText, double lastClosed, double now) {
    // For a window closed at 10.0 s, the same text at 10.3 s is a repeat and at 10.5 s is shown
    // again; a different text is never one.
    return now < lastClosed + kRepeatMessageSeconds && text == lastText;
}

void MessageService::showOne(const std::string& text) {
    state_.LastMessageText = text;
    // Must be set before the window is shown, since a handler running inside it may call
    // ShowMessage, which then queues its text instead of opening a second window.
    state_.windowOpen = true;
    try {
        platform_.showMessageWindow(text);
    } catch (const std::exception&) {
        // A window that cannot be shown is passed over, as before.
    }
    state_.windowOpen = false;
    // Taken after the window has gone, so the time the user spends reading does not count towards
    // the repeat limit.
    state_.LastMessageClosed = platform_.monotonicSeconds();
}

void MessageService::ShowMessage(const std::string& text) {
    // Gathering is tested first, so it takes a text even while a job's step holds messages back or
    // a window is open.
    if (gathered_) {
        if (std::find(gathered_->begin(), gathered_->end(), text) == gathered_->end())
            gathered_->push_back(text);
        return;
    }
    if (holding_ && later_ && holding_()) {
        // The text goes through ShowMessage again later, so every rule here is applied afresh at
        // that time. The callback holds this, so the service must still exist when it runs.
        later_([this, text] { ShowMessage(text); });
        return;
    }
    if (state_.windowOpen) {
        if (std::find(state_.pending.begin(), state_.pending.end(), text) == state_.pending.end())
            state_.pending.push_back(text);
        return;
    }
    if (IsRepeatedMessage(text, state_.LastMessageText, state_.LastMessageClosed,
                          platform_.monotonicSeconds()))
        return;
    showOne(text);
    // Texts go before callbacks, and pending is looked at again after each one, so a waiting
    // callback runs only when no text is queued.
    while (!state_.pending.empty() || !state_.after.empty()) {
        if (state_.pending.empty()) {
            // Taken out of the queue before it is called, because it may itself show a message or
            // add to either queue.
            const std::function<void()> then = std::move(state_.after.front());
            state_.after.pop_front();
            then();
            continue;
        }
        std::string next = std::move(state_.pending.front());
        state_.pending.pop_front();
        if (IsRepeatedMessage(next, state_.LastMessageText, state_.LastMessageClosed,
                              platform_.monotonicSeconds()))
            continue;
        showOne(next);
    }
}

void MessageService::afterOpenWindow(std::function<void()> then) {
    if (!then) return;
    if (state_.windowOpen) {
        state_.after.push_back(std::move(then));
        return;
    }
    then();
}

void MessageService::ShowMessage2(const std::string& text) {
    ShowMessage(text);
}

std::string abortPrompt(bool quillamPrompt) {
    if (quillamPrompt)
        return "Aborting a Quillam It! sim results in all data from that sim lost. Do you wish to Abort the current "
               "sim?";
    return "Do you wish to Abort the current sim?";
}

}  // namespace zb
