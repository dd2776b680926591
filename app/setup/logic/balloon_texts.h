// Balloon help: the texts the controls of the set-up window, the Quillam
// batch window, the results window and the Quillam viewer show when the
// pointer rests on them, and the rules that pick one.
//
// A control is named as the balloon service reports it: its name, followed
// for an element of a control array by its index in brackets ("optx(13)");
// names compare without regard to letter case.
#pragma once

#include <string>
#include <vector>

namespace zb::setup {

// The window the balloons are attached to, as the service knows it.
enum class BalloonWindow { None, Main, Quillam, Results, Viewer };

struct BalloonAnswer {
    bool show = false;
    std::string text;
    // The look of the balloon: 2 for the results grids, 3 for every other
    // control.
    int displaySetting2 = 3;
};

// The answer for `controlName` in the window `attached`. `currentTable` and
// `tableHelpTexts` (one description per results table) serve the results
// grids.
BalloonAnswer BalloonLookup(BalloonWindow attached, const std::string& controlName, int currentTable = 0,
                            const std::vector<std::string>& tableHelpTexts = {});

// The number of keys of each table.
std::size_t sharedBalloonKeys();
std::size_t quillamBalloonKeys();
std::size_t resultsBalloonKeys();
std::size_t viewerBalloonKeys();

}  // namespace zb::setup
