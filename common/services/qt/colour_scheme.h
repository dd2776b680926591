// Colours real windows by the theme of ../colour_theme.h: each Qt widget
// stands for a kind of control (controlInfoOf), and ApplyColourScheme gives
// a window and every control inside it the colours decideControlColours
// chooses for that kind.
#pragma once

#include <cstdint>

class QColor;
class QWidget;

namespace zb {

struct ColourTheme;
struct ControlInfo;
class SettingsRecord;

// A 0x00BBGGRR colour as a Qt colour.
QColor toQColor(std::uint32_t colour);

// The kind, name and bevels of a widget. A panel's bevels come from its
// dynamic properties "BevelOuter" and "BevelInner" when set, otherwise the
// outer bevel from its shadow (raised 2, sunken 1) and no inner bevel.
ControlInfo controlInfoOf(const QWidget* widget);

// Sets the theme's TransitionTime from the no-transitions preference of the
// settings and colours `window` and every widget inside it.
void ApplyColourScheme(QWidget* window, ColourTheme& theme, const SettingsRecord& settings);

// Whether the screen that shows `window` (the primary screen when null)
// shows 256 colours or fewer.
bool screenIsLowColour(const QWidget* window = nullptr);
// 15 on a screen of 96 dots per inch or less, 12 above (large fonts).
int screenTwipsPerPixel(const QWidget* window = nullptr);

}  // namespace zb
