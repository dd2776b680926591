// The menus and tool bars of the results window as data: its bands (tool
// bars, the menu bar and the popup menus), the tools of each band in order
// with their names, captions, tips, kinds, widths and table numbers, and the
// command each runs (tool_dispatch.h: the tool's command is the request of
// its name, a table tool's tag its table, a sort tool's tag its column). The
// window builds its bars from this list with the one band builder and runs a
// clicked tool by its command.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "common/toolbands/tool_bands.h"

namespace zb::results {

using BandKind = bands::BandKind;
using ToolKind = bands::ToolKind;
using ToolEntry = bands::Tool;  // name: the tool's key (compared exactly)
using ToolBand = bands::Band;

// Every band of the results window, in the order the window builds them:
// "GBar", "SBar", "PBar", "Menu", the menu popups, the sort popups and the
// five table popups.
const bands::BandSet& resultsWindowBands();
const ToolBand* findBand(const std::string& key);

// The five table popups, and the table numbers of each in menu order.
inline constexpr const char* kTablePopups[] = {"Dealt", "Percent", "Won/Lost", "Cumulative", "Streaks"};
std::span<const int> tablesOfPopup(const std::string& popup);

// The tool that chooses a table, by table number, for a table popup; nothing
// for table 17 and numbers without a tool.
const ToolEntry* tableTool(int tableNumber);

// The sort popups list the columns 0..12 of the table grid.
inline constexpr int kSortColumns = 13;

// The "Updates" choices and the text shown for a refresh interval
// ("5 Secs"); an interval of 0 stands for 5.
const std::vector<std::string>& updatesChoices();
std::string updatesText(int refreshSeconds);

// The tools whose tables a run without all tables does not produce, and the
// session tools that need both the all-tables and the session options; each
// as (band, key), where a band of "" names the bar-wide tool.
struct ToolAddress {
    std::string band;
    std::string key;
    bool operator==(const ToolAddress&) const = default;
};
// The total-bet advantage ("Advantage (TBA)") is kept, with the other tables
// of dealt hands, only by a run that keeps all tables.
std::vector<ToolAddress> toolsDisabledForRun(bool allTables, bool sessionOption);
// Whether a run keeps the figures of table `table`: false for the tables of
// the tools toolsDisabledForRun disables (the window shows the summary
// instead of reopening such a table empty).
bool tableKeptByRun(int table, bool allTables, bool sessionOption);

// The rows of the report list: "Configuration", "Summary", then every table
// tool of the bands "Won/Lost", "Percent", "Streaks", "Dealt" and
// "Cumulative" with the band's prefix ("Reverse" left out), the side-bet
// table included. The table is -1 for the configuration.
struct ReportRow {
    std::string caption;
    int table = 0;
};
std::vector<ReportRow> reportListRows();
inline constexpr int kReportFlagCells = 71;

// The tool added to "Won/Lost" when the window is first shown.
inline constexpr int kSideBetProbabilitiesTable = 220;

}  // namespace zb::results
