// The message service (one modal message window for information, validation
// and completion texts) and the wait that keeps the windows alive.
//
// A MessageService belongs to the program's context; every window shows its
// texts through the one the context holds, so that the repeat rule and the
// queue of texts arriving while a message is open apply program-wide.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/services/service_platform.h"

namespace zb {

// How long after the message window closed the same text again is dropped.
inline constexpr double kRepeatMessageSeconds = 0.4;

struct MessageState {
    std::string LastMessageText;  // the last text shown
    // When the message window last closed, in seconds of the monotonic clock
    // (a time of day would make a text closed just before midnight look
    // "recent" for the whole of the next day).
    double LastMessageClosed = -1e300;
    bool windowOpen = false;
    std::deque<std::string> pending;  // texts that arrived while the window was open
    std::deque<std::function<void()>> after;  // what waits for the window and its texts to close
};

// The rule of ShowMessage: `text` repeats the last message and comes less
// than 0.4 s after its window was closed.
bool IsRepeatedMessage(const std::string& text, const std::string& lastText, double lastClosed, double now);

class MessageService {
public:
    explicit MessageService(ServicePlatform& platform) : platform_(platform) {}
    MessageService(const MessageService&) = delete;
    MessageService& operator=(const MessageService&) = delete;

    // Shows `text` in the modal message window unless it repeats the last
    // text within 0.4 s of that window closing (exact, case-sensitive
    // comparison). Returns when the user has closed the window. A text that
    // arrives while the window is open (from a handler running inside it) is
    // shown as soon as the open window is closed, by the same rule, instead
    // of being lost. It runs no pass of the event loop of its own: a handler
    // that shows a message is not re-entered by the events waiting behind
    // it.
    void ShowMessage(const std::string& text);

    // Runs `then` once no message window is open: now when none is, else
    // once the open one and the texts that came while it was open have been
    // closed. What follows a message (a series' "Simulation Complete." after
    // a worker's failure said during its last step) is so read after it, not
    // opened over it.
    void afterOpenWindow(std::function<void()> then);

    // Passes the text on to ShowMessage.
    void ShowMessage2(const std::string& text);

    // While `holding` says that no box may open now (a job's step is under
    // way), ShowMessage hands each text to `later`, which says it once a box
    // may open, in the order the texts came.
    void holdWhile(std::function<bool()> holding, std::function<void(std::function<void()>)> later) {
        holding_ = std::move(holding);
        later_ = std::move(later);
    }

    // While `texts` is set (not null), ShowMessage keeps each text in it, once,
    // and shows nothing: a program's start gathers what it found and says it
    // in one box. Set to null, the texts are shown again. Returns the list
    // gathered into until now, for a gathering inside another to put back.
    std::vector<std::string>* gatherInto(std::vector<std::string>* texts) {
        return std::exchange(gathered_, texts);
    }

    MessageState& state() { return state_; }
    const MessageState& state() const { return state_; }
    ServicePlatform& platform() { return platform_; }

private:
    void showOne(const std::string& text);

    ServicePlatform& platform_;
    MessageState state_;
    std::function<bool()> holding_;
    std::function<void(std::function<void()>)> later_;
    std::vector<std::string>* gathered_ = nullptr;
};

// The question of the abort window: the longer wording warns that an
// aborted Quillam It! sim loses its data.
std::string abortPrompt(bool quillamPrompt);

}  // namespace zb
