// What the program decides while it starts, without any window: the
// companion-mode switch of the command line, the screen classes, the repair
// and one-time marks of the settings record, the low-colour warning, and the
// titles of the results tables.
#pragma once

#include <string>
#include <vector>

namespace zb {
class SettingsRecord;
}

namespace zb::setup {

// Companion mode: "/Qm" anywhere on the command line (the arguments after
// the program's name, joined by blanks), matched letter for letter.
bool companionModeRequested(const std::vector<std::string>& arguments);

// The screen's size class by its height in pixels: 1 for exactly 600, 2 for
// 768 to 2000, 0 for every other height.
int ScreenSizeClass(int screenHeightPixels);

// Screen units per pixel and the scale of fonts and offsets: an ordinary
// screen (15 units per pixel) has the font scale 1.25 and 15 units per
// pixel, any other 1.0 and 12; the form offset is 28 pixels' worth on an
// ordinary screen and 0 on any other.
struct ScreenScale {
    double FontScale = 1.25;
    int TwipsPerPixel = 15;
    int FormOffset = 15 * 28;
};
ScreenScale screenScale(int screenTwipsPerPixel);

// The results window's first column choice and the flat-chart look are
// switched on once per settings file; true when they were (the record is
// then saved at once).
bool applyFirstColumnChoice(SettingsRecord& settings);

// The 256-colour warning is shown once per settings file: true (and the
// record marked) when the screen is a low-colour one and the record has not
// been marked yet.
bool takeLowColourWarning(SettingsRecord& settings, bool lowColourScreen);
inline constexpr const char* kLowColourWarning =
    "You are operating in 256 color mode. The screens will be far easier to read if you switch to 16k color "
    "mode "
    "or higher.";

// The title of results table `table`; empty for a number without a title.
const std::string& ResultsTableTitle(int table);
inline constexpr int kLastResultsTable = 270;

}  // namespace zb::setup
