// The Sim Assistant: explains each screen the first time the user visits it
// in a run of the program, by speaking the screen's text in a speech
// balloon.
//
// Windows call AssistantGreet with the context's assistant and their screen
// identifier when a screen is shown. Which screens are greeted, when, and
// what is said is decided here without any window; the character that
// moves, gestures and speaks is an AssistantAgent (the program uses the
// SpeechBalloon of qt/speech_balloon.h, tests their own).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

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
    // Writes the settings record (the context wires its settings save).
    std::function<void()> saveSettings;
};

// Greets screen `id` (0..160) once per run: nothing for 100, for a screen
// already greeted, while the assistant is off, or while the character is
// hidden and was not called back. Otherwise marks the screen, stops the
// character, saves the settings and performs the screen's steps. Throws
// std::out_of_range for an identifier outside 0..160.
void AssistantGreet(SimAssistant& assistant, int id);

// The user called the assistant back on screen `id`: the greeting is given
// again even while the character is hidden.
void AssistantRecall(SimAssistant& assistant, int id);
// "Reset Assistant": every screen is greeted again.
void AssistantResetScreens(SimAssistant& assistant);

}  // namespace zb
