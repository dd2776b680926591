// One way to ask the user: the program's message window, a box with an OK
// button, a Yes/No or Yes/No/Cancel question, a line of text, and a topic of
// the help file.
//
// Plain C++: what a window decides (an area's logic) asks through an
// AskUser it is given, and is tested with the recording fake
// (tests/recording_ask_user.h); the windowed program gives the Qt boxes
// (qt/qt_ask_user.h). Every title and text is shown exactly as given; an
// empty title is the caption of the window that asks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace zb {

enum class Answer : std::uint8_t { Yes, No, Cancel };

// The icon of a box with an OK button.
// Critical: the program cannot go on (it cannot start).
enum class BoxIcon : std::uint8_t { None, Information, Warning, Critical };

// A box with an OK button.
struct Notice {
    std::string title;  // "" the asking window's caption
    std::string text;
    BoxIcon icon = BoxIcon::Information;
};

// How a question looks: the question box (the question icon, Yes and No,
// and Cancel when offered), or the program's abort box about a running job
// ("Continue" answers No, "Abort" answers Yes; its own title).
enum class QuestionLook : std::uint8_t { Box, AbortBox };

struct Question {
    std::string title;
    std::string text;
    bool offersCancel = false;
    Answer defaultAnswer = Answer::Yes;  // the button Enter presses
    QuestionLook look = QuestionLook::Box;
};

// Closes a question while it is open. Whoever asks about something that may
// end meanwhile (a running job) keeps one and asks with it; once that thing
// has ended the question is moot and close() closes its box, answered No
// (Cancel where offered). Closing when no question is open does nothing.
// Copies are one closer: the ask service keeps its own while the box is
// open, so that the asker may go meanwhile.
class QuestionCloser {
public:
    void close() const {
        if (*close_) (*close_)();
    }
    bool open() const { return static_cast<bool>(*close_); }
    // The ask service's side: how the box open now is closed, and that it
    // has gone.
    void opened(std::function<void()> close) const { *close_ = std::move(close); }
    void shut() const { *close_ = nullptr; }

private:
    std::shared_ptr<std::function<void()>> close_ = std::make_shared<std::function<void()>>();
};

// A line of text to type, offering `current`.
struct TextRequest {
    std::string title;
    std::string label;
    std::string current;
    std::size_t maxLength = 0;  // 0: any length
    std::string acceptCaption;  // the accepting button; "" its usual caption
};

class AskUser {
public:
    virtual ~AskUser() = default;

    // The program's message window; returns when it is closed. A text that
    // repeats the last one within a moment of its closing is not shown again
    // (the message rule of common/services/messages.h).
    virtual void message(const std::string& text) = 0;
    // A box with an OK button; returns when it is closed.
    virtual void showNotice(const Notice& notice) = 0;
    // The answer to a question; Cancel only when it was offered.
    virtual Answer question(const Question& question) = 0;
    // The same question, closed by `closer` while it is open. An ask service
    // whose questions return at once (a test's) answers it as any question.
    virtual Answer question(const Question& question, QuestionCloser closer) {
        (void)closer;
        return this->question(question);
    }
    // The text typed; nothing when the user cancelled.
    virtual std::optional<std::string> askText(const TextRequest& request) = 0;
    // The help file at `topic`; topic 0 is its contents.
    virtual void showHelp(int topic) = 0;

    // --- the usual questions
    // Yes/No; true for Yes. With `noIsDefault` Enter answers No.
    bool confirm(const std::string& title, const std::string& text, bool noIsDefault = false);
    // Yes/No/Cancel.
    Answer confirmOrCancel(const std::string& title, const std::string& text,
                           Answer defaultAnswer = Answer::Yes);
    // An OK box with the information icon under the asking window's caption.
    void inform(const std::string& text);
    // The abort box about a running job, asking `text`: true for "Abort";
    // Continue (the default) and a box closed by `closer` (the job has
    // ended) answer false. The asker stops nothing itself.
    bool askAbort(const std::string& text, QuestionCloser closer = {});
};

// The help file's contents page.
inline constexpr int kHelpContentsTopic = 0;

// What the help tools show while the help file is not part of the build:
// "Help topic <topic>: the help file is not part of this build."
std::string helpTopicText(int topic);

}  // namespace zb
