// The assistant's character on this desktop: a speech balloon.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "common/services/sim_assistant.h"

class QContextMenuEvent;
class QLabel;
class QPushButton;

namespace zb {

// A simple speech balloon standing in for the animated character: a small
// frameless window that shows what was spoken. Its "Hide" button (or the
// "Hide" of its context menu) hides it; a hidden balloon stays silent until
// it is called back. A greeting that says nothing (the screen has no text)
// leaves no empty balloon on the screen: the balloon steps out of sight and
// speaks again at the next greeting that has something to say. Wherever it is moved, and as it grows with
// what it says, it stays within its screen's free area (its Hide button in reach).
class SpeechBalloon : public QWidget, public AssistantAgent {
    Q_OBJECT
public:
    explicit SpeechBalloon(QWidget* parent = nullptr);

    bool Visible() const override;
    int Height() const override;
    void Stop() override;
    void MoveTo(int x, int y) override;
    void Play(const std::string& animation) override;
    void Speak(const std::string& text) override;

    // The texts spoken since the last Stop, one paragraph each.
    const std::vector<std::string>& spoken() const { return spoken_; }
    const std::string& lastAnimation() const { return animation_; }

    QLabel* text = nullptr;
    QPushButton* cmdHide = nullptr;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void keepOnScreen();
    void hideByUser();

    std::vector<std::string> spoken_;
    std::string animation_;
    bool resting_ = false;  // out of sight with nothing to say, not hidden by the user
};

}  // namespace zb
