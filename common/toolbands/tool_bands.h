// A window's tool bars and menus as data: its bands (tool bars, the menu bar,
// menus) and in each the tools in order, with the command each runs (the
// window's own enum), its name, caption, tip, shortcut, kind, check rule and
// the separator before it. Plain C++: the window's logic describes its bands
// here and is tested against the description; one Qt builder
// (qt/band_widgets.h) builds any description and hands every click back as
// the tool, so that the window dispatches by its enum.
//
// A tool's name is what the window, its tests and the spoken routines of the
// window (a "ToolClick" by name) find it by; the same name may stand in
// several bands. A Menu band that no tool opens goes into the window's menu
// bar, in band order; a Popup band is a menu the window opens itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zb::bands {

enum class BandKind : std::uint8_t {
    ToolBar,
    MenuBar,
    Menu,   // a menu of the menu bar, or one a tool opens
    Popup,  // a menu the window opens itself (a context menu, a button's menu); never in the menu bar
};

enum class ToolKind : std::uint8_t {
    Button,     // a command
    OpensMenu,  // opens the menu band `opens` (a sub-menu, or a tool button with its menu)
    DropDown,   // a list of texts; choosing one reports the text
    TextField,  // a read-only text the window writes (in a menu bar: at its right end)
    Label,      // a caption
};

// How a tool shows a check mark.
enum class CheckRule : std::uint8_t {
    None,         // never checked
    Toggles,      // a click checks or clears it
    SetByWindow,  // checked only when the window says so; a click alone does not change it
};

struct Tool {
    int command = 0;      // the window's command, its own enum as a number (see command())
    std::string name;     // what the tool is found by; also its object name
    std::string caption;  // what the user sees; "&" marks the access key
    std::string tip;      // the tool tip; "" shows the caption in a tool bar, nothing in a menu
    std::string statusTip;
    std::string shortcut;  // a key sequence ("Ctrl+T"); "" none
    ToolKind kind = ToolKind::Button;
    std::string opens;  // an OpensMenu tool's menu band
    bool separatorBefore = false;
    CheckRule check = CheckRule::None;
    bool checked = false;
    bool visible = true;
    bool enabled = true;
    int width = 0;  // pixels where fixed, else 0
    int tag = 0;    // a number the command reads (a table, a column); 0 none

    // The command as the window's enum.
    template <typename Command>
    Command commandAs() const {
        return static_cast<Command>(command);
    }
};

struct Band {
    std::string name;
    std::string caption;  // a menu's caption; a tool bar's title
    BandKind kind = BandKind::ToolBar;
    std::vector<Tool> tools;
    bool visible = true;
    bool lineBreakAfter = false;  // a tool bar: the next one starts a new row
    int pointSize = 0;            // a tool bar's text size; 0 the window's
    bool boldText = false;        // a tool bar's text in bold
};

using BandSet = std::vector<Band>;

// A button that runs `command` (any enum of the window).
template <typename Command>
Tool button(Command command, std::string name, std::string caption, std::string tip = {}) {
    Tool t;
    t.command = static_cast<int>(command);
    t.name = std::move(name);
    t.caption = std::move(caption);
    t.tip = std::move(tip);
    return t;
}

// A tool that opens menu band `menu`.
template <typename Command>
Tool opener(Command command, std::string name, std::string caption, std::string menu, std::string tip = {}) {
    Tool t = button(command, std::move(name), std::move(caption), std::move(tip));
    t.kind = ToolKind::OpensMenu;
    t.opens = std::move(menu);
    return t;
}

const Band* findBand(const BandSet& bands, std::string_view name);
const Tool* findTool(const Band& band, std::string_view name);
// The first tool of the name in any band, in band order.
const Tool* findTool(const BandSet& bands, std::string_view name);

// The command of a tool name, from the first tool of the name; nothing for a
// name no band holds.
template <typename Command>
std::optional<Command> commandFor(const BandSet& bands, std::string_view name) {
    if (const Tool* t = findTool(bands, name)) return t->commandAs<Command>();
    return std::nullopt;
}

// Every menu band that no OpensMenu tool opens: the menus of the window's
// menu bar, in band order.
std::vector<const Band*> menuBarMenus(const BandSet& bands);

// The description's own faults, one line each (an opener of a menu band that
// does not exist or is no menu, a band name twice, a tool name twice in one
// band); none for a sound description.
std::vector<std::string> bandFaults(const BandSet& bands);

}  // namespace zb::bands
