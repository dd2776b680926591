// The Sim Assistant: explains each screen the first time the user visits it
// in a run of the program, by speaking the screen's text in a speech
// balloon.
//
// Windows call AssistantGreet with their screen identifier when a screen is
// shown. Which screens are greeted, when, and what is said is decided here
// without any window; the character that moves, gestures and speaks is an
// AssistantAgent (the program uses SpeechBalloon, tests their own).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

class QLabel;
class QPushButton;

namespace zb {

// What the assistant needs from its character.
class AssistantAgent {
public:
    virtual ~AssistantAgent() = default;
    virtual bool Visible() const = 0;
    virtual int Height() const = 0;  // pixels
    virtual void Stop() = 0;          // cancel what it is doing
    virtual void MoveTo(int x, int y) = 0;  // pixels
    virtual void Play(const std::string& animation) = 0;  // "Greet", "RestPose", "GestureRight", "GestureDown"
    virtual void Speak(const std::string& text) = 0;
};

// Screen identifier that means no screen.
inline constexpr int kNoAssistantScreen = 100;
inline constexpr int kLastAssistantScreen = 160;

// One step of a greeting.
struct AssistantAction {
    enum class Kind { Speak, Play, MoveTo, SetTimer, MarkSeen } kind;
    std::string text;  // Speak: the text; Play: the animation; SetTimer: the window ("frmsim" or "frmQuillam")
    int value = 0;     // MoveTo: 0 the top position, 1 the bottom edge of the set-up window; SetTimer: interval in ms; MarkSeen: the screen
};

// The steps of screen `id`, ending with Play "RestPose" (a screen without a
// text plays only that). `companionMode` picks screen 25's text.
std::vector<AssistantAction> assistantScript(int id, bool companionMode);

// Where the set-up window stands, in screen units (pixels times
// TwipsPerPixel).
struct AssistantWindowPlace {
    double top = 0;
    double height = 0;
};

// The assistant's state for the run of the program.
struct SimAssistant {
    AssistantAgent* AssistantCharacter = nullptr;
    bool AssistantOff = false;   // switched off, or no character
    std::array<bool, kLastAssistantScreen + 1> AssistantScreensSeen{};
    std::array<int, 1> AssistantPlace{};  // horizontal position (pixels) of a greeting that moves the character
    bool AssistantRecalled = false;
    bool QmMode = false;
    int TwipsPerPixel = 15;

    // Top and height of the set-up window in screen units.
    std::function<AssistantWindowPlace()> setupWindowPlace;
    // Starts a window's delayed page step ("frmsim" or "frmQuillam").
    std::function<void(const std::string& window, int intervalMs)> setTimer;
    // Writes the settings record (by default SaveSettingsRecord once the
    // settings are open).
    std::function<void()> saveSettings;
};

// The program's assistant.
SimAssistant& simAssistant();

// Greets screen `id` (0..160) once per run: nothing for 100, for a screen
// already greeted, while the assistant is off, or while the character is
// hidden and was not called back. Otherwise marks the screen, stops the
// character, saves the settings and performs the screen's steps. Throws
// std::out_of_range for an identifier outside 0..160.
void AssistantGreet(SimAssistant& assistant, int id);
void AssistantGreet(int id);

// The user called the assistant back on screen `id`: the greeting is given
// again even while the character is hidden.
void AssistantRecall(SimAssistant& assistant, int id);
// "Reset Assistant": every screen is greeted again.
void AssistantResetScreens(SimAssistant& assistant);

// A simple speech balloon standing in for the animated character: a small
// frameless window that shows what was spoken. Its "Hide" button (or the
// "Hide" of its context menu) hides it; a hidden balloon stays silent until
// it is called back.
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
    std::vector<std::string> spoken_;
    std::string animation_;
};

}  // namespace zb
