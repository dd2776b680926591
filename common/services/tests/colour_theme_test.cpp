// Tests of colour_theme.h: the colour theme every window applies to itself when it loads.
#include "common/services/colour_theme.h"

#include <gtest/gtest.h>

#include "common/records/settings_record.h"

using namespace zb;

namespace {

// Checks the colour theme from its inputs to its effect on single controls. The first tests cover
// the choice of colours and transition time from the preferences and the screen, and the path from
// SetThemeColours through prepareColourScheme to ThemeInputs. The later ones feed such inputs to
// decideControlColours and check which properties it sets and which it leaves empty. The constants
// are the expected packed colours.
constexpr std::uint32_t kCream = 13691120;     // (240, 232, 208)
constexpr std::uint32_t kPeach = 0xC0E0FF;      // (255, 224, 192)
constexpr std::uint32_t kRed = 3682488;         // (184, 48, 56)
constexpr std::uint32_t kGrey = 0xC0C0C0;       // (192, 192, 192)

TEST(ThemeColours, PackedValuesAreRedInTheLowByte) {
    // Worked out: 240 + 232 * 256 + 208 * 65536 = 13691120. With red and blue swapped the result
    // would differ.
    EXPECT_EQ(rgbColour(240, 232, 208), kCream);
    EXPECT_EQ(rgbColour(184, 48, 56), kRed);
    EXPECT_EQ(rgbColour(255, 224, 192), kPeach);
}

TEST(ThemeColours, GreyWhenThePreferenceOrTheScreenSaysSo) {
    struct Case { std::int16_t grey; bool lowColour; bool greyTheme; };
    const Case cases[] = {
        {0, false, false}, {-1, false, true}, {0, true, true}, {-1, true, true},
        {1, false, false},  // only -1 is on
    };
    for (const Case& c : cases) {
        ThemeColours t = chooseThemeColours(c.grey, c.lowColour);
        if (c.greyTheme) {
            EXPECT_EQ(t.ThemeColour, kGrey) << c.grey << c.lowColour;
            EXPECT_EQ(t.ThemeColour2, kGrey);
            // The fourth colour is black in the grey theme, not grey like the other two; the
            // "WebBar" test below relies on this.
            EXPECT_EQ(t.ThemeColour4, 0u);
        } else {
            EXPECT_EQ(t.ThemeColour, kCream) << c.grey << c.lowColour;
            EXPECT_EQ(t.ThemeColour2, kPeach);
            EXPECT_EQ(t.ThemeColour4, kRed);
        }
    }
}

// The value 1 shows that the test is for -1 and not for anything other than zero, as with the grey
// preference.
TEST(ThemeColours, TransitionsOffOnlyForExactlyMinusOne) {
    EXPECT_EQ(chooseTransitionTime(-1), 0);
    EXPECT_EQ(chooseTransitionTime(0), 800);
    EXPECT_EQ(chooseTransitionTime(1), 800);
}

TEST(ThemeColours, TheThemeFollowsThePreferencesAndTheScreen) {
    struct Case { std::int16_t grey, noTransitions; bool lowColour; int tpp;
                  std::uint32_t window; bool coloured; std::int16_t transition; };
    // The rows vary colour and transition independently: the second is grey but keeps 800, the
    // last is cream with 0. The third is grey because of the screen alone.
    const Case cases[] = {
        {0, 0, false, 15, kCream, true, 800},
        {-1, 0, false, 15, kGrey, false, 800},
        {0, -1, true, 12, kGrey, false, 0},
        {0, -1, false, 12, kCream, true, 0},
    };
    for (const Case& c : cases) {
        SettingsRecord settings;
        settings.GreyTheme = c.grey;
        settings.NoTransitions = c.noTransitions;
        ColourTheme theme;
        theme.LowColourScreen = c.lowColour;
        theme.TwipsPerPixel = c.tpp;
        // Called first because the colours are checked on their own before prepareColourScheme
        // runs; the transition time is checked only after that second call.
        SetThemeColours(theme, settings);
        EXPECT_EQ(theme.colours.ThemeColour, c.window) << c.grey << c.lowColour;
        const ThemeInputs inputs = prepareColourScheme(theme, settings);
        EXPECT_EQ(theme.TransitionTime, c.transition) << c.noTransitions;
        EXPECT_EQ(inputs.colours.ThemeColour, c.window);
        EXPECT_EQ(inputs.colouredTheme, c.coloured) << c.grey << c.lowColour;
        EXPECT_EQ(inputs.twipsPerPixel, c.tpp);
    }
}

// Neither SetThemeColours nor prepareColourScheme is called, so this pins the defaults a theme has
// before any settings are applied.
TEST(ThemeColours, ANewThemeIsTheColouredOne) {
    const ColourTheme theme;
    EXPECT_EQ(theme.colours.ThemeColour, kCream);
    EXPECT_EQ(theme.colours.ThemeColour2, kPeach);
    EXPECT_EQ(theme.colours.ThemeColour4, kRed);
    EXPECT_EQ(theme.TransitionTime, 800);
}

// Inputs for the control tests, in member order: colours, coloured flag, twips per pixel. The flag
// is passed separately from the colours, so the two helpers must keep them in step.
ThemeInputs coloured(int tpp = 15) { return {chooseThemeColours(0, false), true, tpp}; }
ThemeInputs grey(int tpp = 15) { return {chooseThemeColours(-1, false), false, tpp}; }

TEST(ControlColours, BackColourByKind) {
    using K = ControlKind;
    struct Case { K kind; std::optional<std::uint32_t> colouredBack, greyBack; };
    // An empty {} means the back colour must be left unset, which differs from being set to 0.
    // Combo boxes are white in both themes.
    const Case cases[] = {
        {K::CommandButton, kCream, kGrey}, {K::OptionButton, kPeach, kGrey}, {K::CheckBox, kPeach, kGrey},
        {K::Panel, kPeach, kGrey},         {K::ComboBox, 0xFFFFFFu, 0xFFFFFFu}, {K::Label, kPeach, kGrey},
        {K::TabControl, kCream, kGrey},    {K::Elastic, kCream, kGrey},     {K::Frame, kCream, kGrey},
        {K::Transition, kCream, kGrey},    {K::ToolBar, {}, {}},           {K::PictureButton, {}, {}},
        {K::SpinButton, {}, {}},           {K::TextBox, {}, {}},           {K::Other, {}, {}},
    };
    for (const Case& c : cases) {
        // The name "x" and the zero bevels keep the special rules for "WebBar" and raised panels
        // out of this table.
        EXPECT_EQ(decideControlColours({c.kind, "x", 0, 0}, coloured()).BackColor, c.colouredBack)
            << static_cast<int>(c.kind);
        EXPECT_EQ(decideControlColours({c.kind, "x", 0, 0}, grey()).BackColor, c.greyBack) << static_cast<int>(c.kind);
    }
}

TEST(ControlColours, BackTabsAreSixteenDarkerInEachColour) {
    ControlColours c = decideControlColours({ControlKind::TabControl, "tabs", 0, 0}, coloured());
    EXPECT_EQ(c.FrontTabColor, kCream);
    EXPECT_EQ(c.TabOutlineColor, kCream);
    // Each part drops by 16 separately: 240, 232, 208 become 224, 216, 192, and the grey 192
    // becomes 176.
    EXPECT_EQ(c.BackTabColor, rgbColour(224, 216, 192));
    EXPECT_EQ(decideControlColours({ControlKind::TabControl, "tabs", 0, 0}, grey()).BackTabColor,
              rgbColour(176, 176, 176));
}

TEST(ControlColours, RaisedPanelWithAnInsetTakesTheWindowColourAndNoBevel) {
    ControlColours raised = decideControlColours({ControlKind::Panel, "p", 2, 1}, coloured());
    EXPECT_EQ(raised.BackColor, kCream);
    // A width of 0 must actually be set. An empty optional would not equal 0, whereas the panels
    // in the loop below must have no value at all.
    EXPECT_EQ(raised.BevelWidth, 0);
    // Each pair changes just one of the two bevels from the matching 2 and 1, so neither bevel is
    // enough alone.
    for (auto [outer, inner] : {std::pair{2, 0}, std::pair{1, 1}, std::pair{2, 2}}) {
        ControlColours other = decideControlColours({ControlKind::Panel, "p", outer, inner}, coloured());
        EXPECT_EQ(other.BackColor, kPeach) << outer << inner;
        EXPECT_FALSE(other.BevelWidth) << outer << inner;
    }
    // Named "WebBar", the strip colour wins, the bevel stays removed.
    ControlColours strip = decideControlColours({ControlKind::Panel, "WebBar", 2, 1}, coloured());
    EXPECT_EQ(strip.BackColor, kRed);
    EXPECT_EQ(strip.BevelWidth, 0);
}

TEST(ControlColours, WebBarStripsWhateverTheirKind) {
    // Label has a back colour by kind while TextBox and Other have none, so the name must both
    // replace a colour and supply one.
    for (ControlKind k : {ControlKind::Label, ControlKind::TextBox, ControlKind::Other}) {
        EXPECT_EQ(decideControlColours({k, "WebBar", 0, 0}, coloured()).BackColor, kRed);
        // The strip is set to black here; an unset colour would fail the comparison.
        EXPECT_EQ(decideControlColours({k, "WebBar", 0, 0}, grey()).BackColor, 0u);
    }
    // The name is matched with its letter case, so this label keeps its ordinary peach.
    EXPECT_EQ(decideControlColours({ControlKind::Label, "webbar", 0, 0}, coloured()).BackColor, kPeach);
}

TEST(ControlColours, SpinButtonsGetArrowsAndShadeOnlyInTheColouredTheme) {
    ControlColours c = decideControlColours({ControlKind::SpinButton, "sp", 0, 0}, coloured());
    EXPECT_EQ(c.FillColor, kCream);
    EXPECT_EQ(c.ArrowColor, rgbColour(64, 0, 0));
    EXPECT_EQ(c.ShadeColor, rgbColour(191, 160, 128));
    // Spin buttons are coloured through FillColor, and BackColor stays unset even in the coloured
    // theme.
    EXPECT_FALSE(c.BackColor);
    ControlColours g = decideControlColours({ControlKind::SpinButton, "sp", 0, 0}, grey());
    EXPECT_EQ(g.FillColor, kGrey);
    EXPECT_FALSE(g.ArrowColor);
    EXPECT_FALSE(g.ShadeColor);
}

// At 1440 twips to the inch, 15 per pixel is 96 dots per inch and 12 is 120. The label at 12 shows
// that the scale alone does not shrink the font.
TEST(ControlColours, SmallFontForCommandButtonsOnLargeFontScreensOnly) {
    EXPECT_FALSE(decideControlColours({ControlKind::CommandButton, "b", 0, 0}, coloured(15)).smallFont);
    EXPECT_TRUE(decideControlColours({ControlKind::CommandButton, "b", 0, 0}, coloured(12)).smallFont);
    EXPECT_FALSE(decideControlColours({ControlKind::Label, "l", 0, 0}, coloured(12)).smallFont);
}

}  // namespace
