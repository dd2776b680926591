// The Qt boxes of the ask service: the program's message window (through
// the message rule of the message service), QMessageBox for the OK boxes and
// the questions, QInputDialog for a line of text. The boxes belong to the
// window the owner function gives, by default the window that is active when
// the box comes up (the window the user is working in), and an empty title is
// that window's caption.
#pragma once

#include <functional>

#include "common/ask/ask_user.h"

class QWidget;

namespace zb {

class MessageService;

class QtAskUser : public AskUser {
public:
    explicit QtAskUser(MessageService& messages, std::function<QWidget*()> owner = {});

    void message(const std::string& text) override;
    void showNotice(const Notice& notice) override;
    Answer question(const Question& question) override;
    std::optional<std::string> askText(const TextRequest& request) override;
    // While the help file is not part of the build: helpTopicText in the
    // message window.
    void showHelp(int topic) override;

private:
    QWidget* owner() const;

    MessageService& messages_;
    std::function<QWidget*()> owner_;
};

}  // namespace zb
