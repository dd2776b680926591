// The Qt boxes of the ask service: the program's message window (through
// the message rule of the message service), QMessageBox for the OK boxes and
// the questions, QInputDialog for a line of text. The boxes belong to the
// window the owner function gives, by default the window that is active when
// the box comes up (the window the user is working in), and an empty title is
// that window's caption.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "common/ask/ask_user.h"

class QDialog;
class QWidget;

namespace zb {

class MessageService;
namespace help {
class HelpDesk;
}

class QtAskUser : public AskUser {
public:
    explicit QtAskUser(MessageService& messages, std::function<QWidget*()> owner = {});
    ~QtAskUser() override;

    // The folder of the help collection and the manuals (the program folder).
    // Until it is given, a help topic is only named in the message window.
    void setHelpFolder(const std::filesystem::path& folder);
    // The help window's desk, once a folder is given.
    help::HelpDesk* helpDesk() const { return helpDesk_.get(); }
    // What the abort box is given before it shows (the program's colours).
    void setAbortBoxDress(std::function<void(QDialog&)> dress) { dressAbortBox_ = std::move(dress); }

    void message(const std::string& text) override;
    void showNotice(const Notice& notice) override;
    // The box belongs to the owner window; should that window go while the
    // box is open, the box goes with it, answered as closed. The abort box
    // is the program's own (Message2): Abort answers Yes, Continue No.
    Answer question(const Question& question) override;
    Answer question(const Question& question, QuestionCloser closer) override;
    std::optional<std::string> askText(const TextRequest& request) override;
    // The help window at the topic's page (topic 0: the contents); when the
    // help collection is missing, the message window says which file.
    void showHelp(int topic) override;

private:
    QWidget* owner() const;
    Answer abortBox(const Question& question, QuestionCloser closer);

    MessageService& messages_;
    std::function<QWidget*()> owner_;
    std::unique_ptr<help::HelpDesk> helpDesk_;
    std::function<void(QDialog&)> dressAbortBox_;
};

}  // namespace zb
