// The graphs window's menu bar, tool bar and popups as tool bands, each tool
// with its command; and what a click on a tool asks for, by its name: a
// group that only opens its popup, one of the window's commands, or a chart
// (the tool's name becomes the chart's name).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/toolbands/tool_bands.h"

namespace zb::results {

enum class GraphCommand {
    OpensMenu,  // a menu heading or a group tool: its popup opens, nothing else
    Chart,      // the tool's name is a chart
    ShowToolBar,
    Print,
    Exit,
    PrintSetup,
    SumMultiHandPlayers,
    ThreeD,
    Smoothing,
    Backdrop,
    Help,
    Seat,  // the seat drop-downs
};

// The window's bands: the menu bar "Menu", the tool bar "GBar" (hidden at
// first) and the menus File, Charts, Options, Seat and the chart popups.
const bands::BandSet& graphWindowBands();

// The command of a tool name, as the click handler compares it (exactly,
// case and blanks included): every name that is no group and no command is
// a chart.
GraphCommand graphCommandOf(std::string_view toolName);

// Where each chart is offered: the band (the tool bar, the Charts menu or a
// chart popup) and the chart tool's name, for every chart tool of the bands.
struct ChartEntry {
    std::string_view band;
    std::string_view chart;
};
const std::vector<ChartEntry>& chartEntries();

}  // namespace zb::results
