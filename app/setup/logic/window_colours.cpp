// The colours the set-up window gives the parts of its pages that the program-wide colour scheme does not
// reach (DoMainColors); see window_colours.h.
#include "app/setup/logic/window_colours.h"

#include "app/setup/logic/controls.h"

namespace zb::setup {

std::uint32_t seatTabColour(std::uint32_t themeColour) {
    constexpr std::uint32_t kRedAndGreen16 = 16u | (16u << 8);
    return themeColour - kRedAndGreen16;
}

std::vector<ControlColour> mainWindowColours(std::uint32_t themeColour, std::uint32_t themeColour2) {
    std::vector<ControlColour> colours;
    // 2. The seat tab sets, and the result panel in the same colour.
    const std::uint32_t seatTabs = seatTabColour(themeColour);
    for (const char* tabs : {"vtab3(0)", "vtab5(0)", "VTab9(0)"})
        colours.push_back({tabs, ColourRole::Tabs, seatTabs});
    colours.push_back({"pnlres(0)", ColourRole::Back, seatTabs});
    // 3. The index tabs.
    colours.push_back({"VTabI(0)", ColourRole::Tabs, themeColour2});
    // 4. The index grid: the theme around its cells, grey behind them.
    colours.push_back({"GI(0)", ColourRole::Border, themeColour});
    colours.push_back({"GI(0)", ColourRole::Back, kGrey});
    // 5. The strategy-name panels and the panels and boxes beside them.
    for (const char* panel : {"pnlbased(0)", "pnlInf(0)", "pnlSC(0)", "pnlbbbased(0)", "SSPanel10(0)",
                              "SSPanel10(1)", "SSPanel10(2)", "SSPanel10(3)", "pnlSCB(0)", "Panel3D6(4)",
                              "SSPanel6(0)", "optTeam(0)", "OptRebate(0)"})
        colours.push_back({panel, ColourRole::Back, themeColour});
    // 6. The frame of the sim name on the configuration page.
    colours.push_back({"Frame3D1(2)", ColourRole::Back, themeColour2});
    // 7. The page tabs.
    colours.push_back({"vtab1(0)", ColourRole::Tabs, themeColour});
    colours.push_back({"vtab1(0)", ColourRole::Back, themeColour});
    return colours;
}

}  // namespace zb::setup
