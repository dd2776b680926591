// The texts of the about box and where it stands over the set-up window.
#pragma once

#include <string>

namespace zb::setup {

inline constexpr int kVersionMajor = 6, kVersionMinor = 0, kVersionRevision = 184;
inline constexpr const char* kBrand = "Orvanta";
inline constexpr const char* kProductWord = "ZbData";

// "Orvanta Blackjack".
std::string aboutCaption();
// "Orvanta ZbData (Professional) Version 6.0.184", or in companion mode
// "Orvanta ZbQm Version 6.0.184".
std::string aboutVersionLine(bool companionMode);

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};
// Centred across the main window and near its lower edge: top = main top +
// (main height - own height) x 0.9, left = main left + (main width - own
// width) / 2 (a negative difference puts the box above or left of the main
// window).
Rect aboutBoxPlace(const Rect& mainWindow, int width, int height);

}  // namespace zb::setup
