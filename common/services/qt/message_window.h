// The program's two message windows.
//
// `Message` shows one text with its button `cmdExit` ("OK"); ShowMessage
// shows it over the window the user is working in. `Message2` asks whether
// the running simulation is to be aborted: "&Abort" (`cmdexit`) answers yes
// (the caller asks the job owner to stop the run, its workers with it);
// "&Continue" (`SSCommand1`) and the title bar's close box answer no.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "common/ask/ask_user.h"

class QLabel;
class QPushButton;

namespace zb {

// The window a message or question belongs to: the modal window on top, else
// the window the user is working in (nothing when no window of the program
// is active).
QWidget* askingWindow();

// A message box, question or message window closes without ending the
// program, whichever windows are hidden at the time: only the program's own
// ways out end it (File > Exit, closing its main window).
void keepProgramOnClose(QWidget& box);

// A message box, question or OK box has a title and a close box only: nothing
// to minimise or maximise (the desktop gives a parentless dialog both unless
// told), and it keeps the size it is shown at, so that a window manager that
// offers maximise to every window that can be resized offers it none. (Some
// window managers, openbox among them, give every window a minimise button
// whatever its hints say.)
void useMessageFrame(QWidget& box);

class MessageWindow : public QDialog {
    Q_OBJECT
public:
    explicit MessageWindow(const std::string& text, QWidget* parent = nullptr);

    QLabel* SSPanel1 = nullptr;
    QPushButton* cmdExit = nullptr;
};

class Message2 : public QDialog {
    Q_OBJECT
public:
    // The abort question asking `text` (the one way to ask shows it:
    // AskUser::askAbort).
    explicit Message2(const std::string& text, QWidget* parent = nullptr);
    // The same on the question of the batch window or of the other windows.
    explicit Message2(bool quillamPrompt, QWidget* parent = nullptr);

    // True once "&Abort" was chosen; anything else (Continue, the close box)
    // leaves it false.
    bool AbortAnswer() const { return abortAnswer_; }

    QLabel* SSPanel1 = nullptr;
    QPushButton* SSCommand1 = nullptr;  // "&Continue"
    QPushButton* cmdexit = nullptr;     // "&Abort"

private:
    bool abortAnswer_ = false;
};

}  // namespace zb
