// The spreadsheet window's bands; see sheet_bands.h.
#include "app/tools/logic/sheet_bands.h"

#include <algorithm>

namespace zb::tools {

namespace {

// A tool of a bar: its key, the short mark it shows ("" the tip itself), its
// tip, and whether a click checks it.
struct BarTool {
    const char* key;
    // May be empty but not null, because its first character is read to choose the text shown.
    const char* mark;
    const char* tip;
    bool checkable;
};

// The order of the entries is the order on the bar. The tools after the Zoom list have a table of
// their own because that list is not a BarTool and is added between the two.
constexpr BarTool kStandardTools[] = {
    {"new", "", "New", false},
    {"open", "", "Open", false},
    {"save", "", "Save", false},
    {"print", "", "Print", false},
    {"printpreview", "Preview", "Print Preview", false},
    {"miCut", "Cut", "Cut", false},
    {"miCopy", "Copy", "Copy", false},
    {"miPaste", "Paste", "Paste", false},
    {"Format Painter", "Painter", "Format Painter", true},
    {"Sum", "Σ", "Sum", false},
    {"SortA", "A↓Z", "Sort Ascending", false},
    {"SortD", "Z↓A", "Sort Descending", false},
    {"Chart", "Chart", "Chart Drawing Mode", true},
    {"Draw", "", "Draw", true},
};
constexpr BarTool kStandardToolsAfterZoom[] = {
    {"ZbChart", "ZbChart", "Customizable Charts", false},
    {"Help", "?", "Help", false},
};
constexpr BarTool kFormattingTools[] = {
    {"miBold", "B", "Bold", true},
    {"miItalic", "I", "Italic", true},
    {"miUnderline", "U", "Underline", true},
    {"miLeft", "Left", "Left", true},
    {"miCenter", "Ctr", "Center", true},
    {"miRight", "Right", "Right", true},
    {"Across", "Across", "Center Across Cells", true},
    {"Currency Style", "$", "Currency Style", false},
    {"Percent Style", "%", "Percent Style", false},
    {"Comma Style", ",", "Comma Style", false},
    {"Border Style", "Border", "Border Style", false},
    {"Cell Color", "Color", "Cell Color", false},
};
constexpr BarTool kDrawingTools[] = {
    {"Line", "Line", "Line Drawing Mode", true},
    {"Rectangle", "Rect", "Rectangle Drawing Mode", true},
    {"Oval", "Oval", "Oval Drawing Mode", true},
    {"Arc", "Arc", "Arc Drawing Mode", true},
    {"Polygon", "Poly", "Polygon Edit Mode", true},
    {"Button", "Button", "Button Drawing Mode", true},
    {"Checkbox", "Check", "Checkbox Drawing Mode", true},
    {"Listbox", "List", "Listbox Drawing Mode", true},
    {"Object Properties", "Props", "Object Properties", false},
};

// The key becomes the tool's name under the shared ByName command, so it is what tells one bar
// tool from another. An empty mark falls back to the tip: "new" shows "New", while "miCut" shows
// "Cut".
bands::Tool barTool(const BarTool& entry) {
    bands::Tool tool =
        bands::button(SheetTool::ByName, entry.key, *entry.mark ? entry.mark : entry.tip, entry.tip);
    if (entry.checkable) tool.check = bands::CheckRule::Toggles;
    return tool;
}

// Starts as a button with no caption and is then turned into a drop-down, so it shares the ByName
// handling of the other tools.
bands::Tool list(const char* name) {
    bands::Tool tool = bands::button(SheetTool::ByName, name, "");
    tool.kind = bands::ToolKind::DropDown;
    return tool;
}

template <std::size_t N>
void addTools(bands::Band& band, const BarTool (&entries)[N]) {
    for (const BarTool& entry : entries)
        band.tools.push_back(barTool(entry));
}

// Walks the menu items once, adding bands as their names first appear, so the order of the items
// decides the order of the bands and of the tools in them.
bands::BandSet makeMenuBands() {
    bands::BandSet set;
    // Finds the band or adds it; the caption counts only when the band is added. A later addition
    // may move the bands in memory, so the returned reference is used at once and not kept.
    const auto bandOf = [&set](const std::string& name, const std::string& caption) -> bands::Band& {
        for (bands::Band& band : set)
            if (band.name == name) return band;
        set.push_back({name, caption, bands::BandKind::Menu, {}});
        return set.back();
    };
    for (const MenuItem& item : menuItems()) {
        const std::string menuName = menuBandName(item.menu);
        // Adds the menu's band with its caption first; the final call below passes an empty
        // caption and relies on the band being there.
        bandOf(menuName, item.menu);
        std::string into = menuName;
        if (*item.submenu) {
            into = menuBandName(item.menu, item.submenu);
            // Must be found out before bandOf is called for the submenu, since that call would add
            // the band. The opener therefore goes into the parent just once, at the place of the
            // submenu's first item, and carries that item's command.
            const bool opened =
                std::any_of(set.begin(), set.end(), [&](const bands::Band& b) { return b.name == into; });
            if (!opened) {
                bandOf(menuName, item.menu)
                    .tools.push_back(bands::opener(item.command, into, item.submenu, into));
                bandOf(into, item.submenu);
            }
        }
        bands::Tool tool = bands::button(item.command, item.name, item.caption);
        tool.shortcut = item.shortcut;
        tool.enabled = item.enabledAtStart;
        // An item that starts checked has to toggle. The two commands named here toggle as well
        // even when they start unchecked.
        if (item.checkedAtStart || item.command == MenuCommand::ViewToolbarsDrawing ||
            item.command == MenuCommand::FormatSheetProtection) {
            tool.check = bands::CheckRule::Toggles;
            tool.checked = item.checkedAtStart;
        }
        bandOf(into, "").tools.push_back(std::move(tool));
    }
    return set;
}

// Tools appear in the order they are added, so the calls for each bar must stay in sequence: Zoom
// between the two standard tables, the font lists before the formatting tools.
bands::BandSet makeBarBands() {
    bands::Band standard{"BBar", "BBar", bands::BandKind::ToolBar, {}};
    addTools(standard, kStandardTools);
    standard.tools.push_back(list("Zoom"));
    addTools(standard, kStandardToolsAfterZoom);
    standard.lineBreakAfter = true;
    bands::Band formatting{"EBar", "EBar", bands::BandKind::ToolBar, {}};
    formatting.tools.push_back(list("miFont"));
    formatting.tools.push_back(list("miFontSize"));
    addTools(formatting, kFormattingTools);
    formatting.lineBreakAfter = true;
    bands::Band drawing{"DBar", "Drawing and Forms", bands::BandKind::ToolBar, {}};
    addTools(drawing, kDrawingTools);
    // The drawing bar is part of the set from the start but hidden until something shows it.
    drawing.visible = false;
    // The cell's pop-up: the bar's tools run by their names, Link and Unlink
    // by their own commands.
    bands::Band cell{"RClick", "", bands::BandKind::Popup, {}};
    // Cut, Copy and Paste carry the same names as on the standard bar, so a handler that goes by
    // name serves both places.
    cell.tools = {bands::button(SheetTool::ByName, "miCut", "C&ut"),
                  bands::button(SheetTool::ByName, "miCopy", "C&opy"),
                  bands::button(SheetTool::ByName, "miPaste", "&Paste"),
                  bands::button(SheetTool::ByName, "clear", "Clear"),
                  bands::button(SheetTool::Link, "Link2", "Link"),
                  bands::button(SheetTool::Unlink, "Unlink", "Unlink"),
                  bands::button(SheetTool::ByName, "Insert", "Insert..."),
                  bands::button(SheetTool::ByName, "Delete", "Delete..."),
                  bands::button(SheetTool::ByName, "Format Cells", "Format Cells")};
    return {standard, formatting, drawing, cell};
}

}  // namespace

// Joins menu and submenu without ampersands and blanks, keeping the case: "&File" with "Page
// Set&up" gives "mnuFilePageSetup". Names that differ only in those characters would share one
// band.
std::string menuBandName(const std::string& menu, const std::string& submenu) {
    std::string name = "mnu";
    for (const char c : menu + submenu)
        if (c != '&' && c != ' ') name += c;
    return name;
}

// Built at the first call and kept for the rest of the program, so callers may hold the reference.
// The set is constant and describes the starting state; a changed check mark belongs in a copy.
const bands::BandSet& spreadsheetMenuBands() {
    static const bands::BandSet set = makeMenuBands();
    return set;
}

const bands::BandSet& spreadsheetBarBands() {
    static const bands::BandSet set = makeBarBands();
    return set;
}

}  // namespace zb::tools
