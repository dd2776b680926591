// The texts of the about box and where it stands over the set-up window; see about_box.h.
#include "app/setup/logic/about_box.h"

#include <cmath>

namespace zb::setup {

namespace {
std::string versionNumber() {
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision);
}
}  // namespace

std::string aboutCaption() {
    return std::string(kBrand) + " Blackjack";
}

std::string aboutVersionLine(bool companionMode) {
    if (companionMode) return std::string(kBrand) + " ZbQm Version " + versionNumber();
    return std::string(kBrand) + " " + kProductWord + " (Professional) Version " + versionNumber();
}

Rect aboutBoxPlace(const Rect& main, int width, int height) {
    Rect r;
    r.width = width;
    r.height = height;
    r.top = main.top + static_cast<int>(std::lround((main.height - height) * 0.9));
    r.left = main.left + static_cast<int>(std::lround((main.width - width) / 2.0));
    return r;
}

}  // namespace zb::setup
