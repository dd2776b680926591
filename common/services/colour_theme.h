// The colour theme every window applies to itself when it loads: what the
// theme is and what colour each kind of control gets, decided without any
// window. The Qt side that colours real widgets is qt/colour_scheme.h.
//
// SetThemeColours picks the three theme colours (coloured, or grey when the
// grey preference is on or the screen shows 256 colours or fewer);
// decideControlColours gives the colours of one control by its kind.
//
// Colours are 0x00BBGGRR values (red in the low byte).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zb {

class SettingsRecord;

inline constexpr std::uint32_t rgbColour(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
           (static_cast<std::uint32_t>(blue) << 16);
}

struct ThemeColours {
    std::uint32_t ThemeColour;   // window backgrounds, buttons, tabs, frames
    std::uint32_t ThemeColour2;  // option buttons, check boxes, panels, labels
    std::uint32_t ThemeColour4;  // the decorative strips named "WebBar"
};

// The program's theme, held by its context.
struct ColourTheme {
    ThemeColours colours{rgbColour(240, 232, 208), rgbColour(255, 224, 192), rgbColour(184, 48, 56)};
    std::int16_t TransitionTime = 800;  // page-transition time: 800, or 0 for none
    // Set by the start-up sequence on a screen of 256 colours or fewer.
    bool LowColourScreen = false;
    // Screen units per pixel: 15 on an ordinary screen, 12 on a large-font one.
    int TwipsPerPixel = 15;
};

// Grey exactly when the 16-bit OR of the grey preference and the low-colour
// flag is all ones (either is -1).
bool isGreyTheme(std::int16_t greyTheme, bool lowColourScreen);
ThemeColours chooseThemeColours(std::int16_t greyTheme, bool lowColourScreen);
// 0 when the no-transitions preference is exactly -1, otherwise 800.
std::int16_t chooseTransitionTime(std::int16_t noTransitions);

// The kinds of control the theme tells apart, and the Qt widgets that stand
// for them (see controlKindOf).
enum class ControlKind {
    ToolBar,        // QToolBar
    PictureButton,  // QToolButton
    SpinButton,     // QAbstractSpinBox
    TextBox,        // QLineEdit, QTextEdit, QPlainTextEdit
    CommandButton,  // QPushButton
    OptionButton,   // QRadioButton
    CheckBox,       // QCheckBox
    Panel,          // a plain QFrame with a panel or box shape
    ComboBox,       // QComboBox
    Label,          // QLabel
    TabControl,     // QTabWidget
    Elastic,        // QSplitter (a container that sizes its children)
    Frame,          // QGroupBox
    Transition,     // QStackedWidget (the page area of a window)
    Other,
};

struct ControlInfo {
    ControlKind kind = ControlKind::Other;
    std::string name;     // the widget's objectName
    int bevelOuter = 0;   // panels: 0 none, 1 inset, 2 raised
    int bevelInner = 0;   // panels: 0 none, 1 inset, 2 raised
};

// What the theme sets on one control; an empty field is left as it is.
struct ControlColours {
    std::optional<std::uint32_t> BackColor;
    std::optional<std::uint32_t> FrontTabColor;
    std::optional<std::uint32_t> TabOutlineColor;
    std::optional<std::uint32_t> BackTabColor;
    std::optional<std::uint32_t> FillColor;
    std::optional<std::uint32_t> ArrowColor;
    std::optional<std::uint32_t> ShadeColor;
    std::optional<int> BevelWidth;
    bool smallFont = false;  // "Small Fonts" at size 6
};

struct ThemeInputs {
    ThemeColours colours;
    bool colouredTheme = true;  // neither the grey preference nor the low-colour flag is -1
    int twipsPerPixel = 15;
};

// The colours of one control, by the rules of the theme: first by kind
// (buttons, option buttons, check boxes, panels, combo boxes, labels, tabs;
// tool bars, picture buttons, spin buttons and text boxes skipped), then
// raised panels with an inset, containers and frames, spin buttons and the
// "WebBar" strips, a later rule overriding an earlier one.
ControlColours decideControlColours(const ControlInfo& control, const ThemeInputs& theme);

// Start-up step (and after a preference change): sets the three theme
// colours from the grey preference of the settings and the theme's
// LowColourScreen.
void SetThemeColours(ColourTheme& theme, const SettingsRecord& settings);

// What colouring a window needs of the theme and the settings: sets the
// theme's TransitionTime from the no-transitions preference and returns the
// inputs of decideControlColours.
ThemeInputs prepareColourScheme(ColourTheme& theme, const SettingsRecord& settings);

}  // namespace zb
