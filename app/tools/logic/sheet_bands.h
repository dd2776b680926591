// The spreadsheet window's menus and tool bars as tool bands. The menus are
// the menu table's (sheet_commands.h): a menu of the menu bar per menu, a
// sub-menu per sub-menu, each item with its MenuCommand, control name,
// caption, shortcut and start state. The bars are the standard band "BBar"
// (with the zoom list), the formatting band "EBar" (with the font and size
// lists) and the drawing and forms band "DBar" (hidden until View > Toolbars
// shows it), each tool named by its key, showing a short mark with its tip
// saying the rest; and the cell's pop-up "RClick" with Cut, Copy, Paste,
// Clear, Link, Unlink, Insert..., Delete... and Format Cells.
#pragma once

#include <string>

#include "app/tools/logic/sheet_commands.h"
#include "common/toolbands/tool_bands.h"

namespace zb::tools {

// The menu bar's menus; every tool's command is its MenuCommand.
const bands::BandSet& spreadsheetMenuBands();
// The band name of a menu of the table ("&Edit" "mnuEdit"; with a sub-menu,
// "F&ill", "mnuEditFill").
std::string menuBandName(const std::string& menu, const std::string& submenu = {});

// The commands of the bars' tools: a bar tool runs by its name.
enum class SheetTool { ByName, Link, Unlink };

// The tool bars, their lists and the cell's pop-up menu.
const bands::BandSet& spreadsheetBarBands();

}  // namespace zb::tools
