// The colour theme every window applies to itself when it loads.
//
// SetThemeColours picks the three theme colours (coloured, or grey when the
// grey preference is on or the screen shows 256 colours or fewer);
// ApplyColourScheme colours a window and each of its controls by the kind of
// control. What colour a kind of control gets is decided by
// decideControlColours, which needs no window.
//
// Colours are 0x00BBGGRR values (red in the low byte).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class QColor;
class QWidget;

namespace zb {

// --- theme state (set by SetThemeColours and ApplyColourScheme)
extern std::uint32_t ThemeColour;   // window backgrounds, buttons, tabs, frames
extern std::uint32_t ThemeColour2;  // option buttons, check boxes, panels, labels
extern std::uint32_t ThemeColour4;  // the decorative strips named "WebBar"
extern std::int16_t TransitionTime; // page-transition time: 800, or 0 for none
// Set by the start-up sequence on a screen of 256 colours or fewer.
extern bool LowColourScreen;
// Screen units per pixel: 15 on an ordinary screen, 12 on a large-font one.
extern int TwipsPerPixel;

inline constexpr std::uint32_t rgbColour(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
           (static_cast<std::uint32_t>(blue) << 16);
}
QColor toQColor(std::uint32_t colour);

struct ThemeColours {
    std::uint32_t ThemeColour;
    std::uint32_t ThemeColour2;
    std::uint32_t ThemeColour4;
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

// The kind, name and bevels of a widget. A panel's bevels come from its
// dynamic properties "BevelOuter" and "BevelInner" when set, otherwise the
// outer bevel from its shadow (raised 2, sunken 1) and no inner bevel.
ControlInfo controlInfoOf(const QWidget* widget);

// Start-up step (and after a preference change): sets the three theme
// colours from the grey preference of Settings and LowColourScreen.
void SetThemeColours();

// Sets TransitionTime from the no-transitions preference of Settings and
// colours `window` and every widget inside it.
void ApplyColourScheme(QWidget* window);

// Whether the screen that shows `window` (the primary screen when null)
// shows 256 colours or fewer.
bool screenIsLowColour(const QWidget* window = nullptr);
// 15 on a screen of 96 dots per inch or less, 12 above (large fonts).
int screenTwipsPerPixel(const QWidget* window = nullptr);

}  // namespace zb
