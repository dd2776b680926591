// The graphs window's menu bar, tool bar and popups as tool bands, each tool
// with its command; and what a click on a tool asks for, by its name: a
// group that only opens its popup, one of the window's commands, or a chart
// (the tool's name becomes the chart's name).
#pragma once

#include <string>
#include <string_view>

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

// The bands whose marks of the previous chart are cleared when a chart is
// chosen, in order ("Charts" is not among them).
inline constexpr std::string_view kChartMarkBands[] = {"GBar",       "Dealt",   "Percent",     "Won/Lost",
                                                       "Cumulative", "Bets",    "Hands",       "MP",
                                                       "Seat",       "Streaks", "Distribution"};

}  // namespace zb::results
