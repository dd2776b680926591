// The colours the set-up window gives the parts of its pages that the
// program-wide colour scheme does not reach (DoMainColors): the seat tab
// sets and the result panel, the index tabs and grid, the strategy-name
// panels, the sim-name frame and the page tabs. Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zb::setup {

// The colour of the seat tab sets and the result panel: the theme colour
// less 16 in red and in green.
std::uint32_t seatTabColour(std::uint32_t themeColour);

// Which colour of a control is meant.
enum class ColourRole {
    Back,    // its back colour
    Tabs,    // the tabs of a tab set
    Border,  // a grid's colour around its cells
};

struct ControlColour {
    std::string control;  // "name(index)", as the controls are named
    ColourRole role;
    std::uint32_t colour;
};

// Steps 2 to 7 of the window's colouring, in order, for the theme's main
// colour and its second colour; the colour scheme (step 1) comes first.
std::vector<ControlColour> mainWindowColours(std::uint32_t themeColour, std::uint32_t themeColour2);

}  // namespace zb::setup
