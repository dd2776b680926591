// The colour theme every window applies to itself when it loads; see colour_theme.h.
#include "common/services/colour_theme.h"

#include "common/records/settings_record.h"

namespace zb {

namespace {

constexpr std::uint32_t kWhite = rgbColour(255, 255, 255);
// Written as one number, 0x101010, so that a single subtraction darkens all three channels at
// once. This works only while each channel is at least 16; a smaller one would borrow from the
// channel above it.
constexpr std::uint32_t kBackTabStep = 1052688;  // 16 off each of red, green and blue
constexpr std::uint32_t kArrowColour = rgbColour(64, 0, 0);
constexpr std::uint32_t kShadeColour = rgbColour(191, 160, 128);

}  // namespace

bool isGreyTheme(std::int16_t greyTheme, bool lowColourScreen) {
    const std::int16_t low = lowColourScreen ? -1 : 0;
    // A low of -1 sets every bit, so a low-colour screen is grey whatever the preference. With low
    // at 0 only a preference of exactly -1 passes: a stored 1 stays 1 and the theme stays
    // coloured.
    return static_cast<std::int16_t>(greyTheme | low) == -1;
}

ThemeColours chooseThemeColours(std::int16_t greyTheme, bool lowColourScreen) {
    if (isGreyTheme(greyTheme, lowColourScreen))
        return {rgbColour(192, 192, 192), rgbColour(192, 192, 192), 0};
    return {rgbColour(240, 232, 208), rgbColour(255, 224, 192), rgbColour(184, 48, 56)};
}

std::int16_t chooseTransitionTime(std::int16_t noTransitions) { return noTransitions == -1 ? 0 : 800; }

ControlColours decideControlColours(const ControlInfo& c, const ThemeInputs& theme) {
    ControlColours out;
    const ThemeColours& t = theme.colours;
    // A: by kind, unless the control keeps its own colours.
    switch (c.kind) {
        case ControlKind::CommandButton:
            out.BackColor = t.ThemeColour;
            out.smallFont = theme.twipsPerPixel != 15;
            break;
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
        case ControlKind::Panel: out.BackColor = t.ThemeColour2; break;
        case ControlKind::ComboBox: out.BackColor = kWhite; break;
        case ControlKind::Label: out.BackColor = t.ThemeColour2; break;
        case ControlKind::TabControl:
            out.BackColor = t.ThemeColour;
            out.FrontTabColor = t.ThemeColour;
            out.TabOutlineColor = t.ThemeColour;
            // The coloured theme's 240, 232, 208 becomes 224, 216, 192, and the grey theme's 192
            // becomes 176 in each channel, so the tabs behind look darker than the front one.
            out.BackTabColor = t.ThemeColour - kBackTabStep;
            break;
        default: break;
    }
    // B: a raised panel with an inset.
    if (c.kind == ControlKind::Panel && c.bevelOuter == 2 && c.bevelInner == 1) {
        // Replaces the ThemeColour2 that the switch gave every panel, so this test has to come
        // after it.
        out.BackColor = t.ThemeColour;
        out.BevelWidth = 0;
    }
    // C: containers, frames and the page area.
    if (c.kind == ControlKind::Elastic || c.kind == ControlKind::Frame || c.kind == ControlKind::Transition)
        out.BackColor = t.ThemeColour;
    // D: spin buttons.
    if (c.kind == ControlKind::SpinButton) {
        out.FillColor = t.ThemeColour;
        // On a grey theme both fields stay empty, which leaves the button's own arrow and shade
        // colours in place.
        if (theme.colouredTheme) {
            out.ArrowColor = kArrowColour;
            out.ShadeColor = kShadeColour;
        }
    }
    // E: the decorative strips.
    if (c.name == "WebBar") out.BackColor = t.ThemeColour4;
    return out;
}

void SetThemeColours(ColourTheme& theme, const SettingsRecord& settings) {
    theme.colours = chooseThemeColours(settings.GreyTheme, theme.LowColourScreen);
}

ThemeInputs prepareColourScheme(ColourTheme& theme, const SettingsRecord& settings) {
    theme.TransitionTime = chooseTransitionTime(settings.NoTransitions);
    ThemeInputs inputs;
    // Copied as they stand: after a changed grey preference SetThemeColours must run first, or the
    // old colours would travel with the new colouredTheme flag below.
    inputs.colours = theme.colours;
    inputs.colouredTheme = settings.GreyTheme != -1 && !theme.LowColourScreen;
    inputs.twipsPerPixel = theme.TwipsPerPixel;
    return inputs;
}

}  // namespace zb
