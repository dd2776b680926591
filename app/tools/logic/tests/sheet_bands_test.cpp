// The spreadsheet window's bands: sound descriptions; every item of the menu
// table in its menu or sub-menu with its command, shortcut and start state;
// the bars' tools in their order with their marks, and the lists in place.
#include "app/tools/logic/sheet_bands.h"

#include <gtest/gtest.h>

namespace {

using namespace zb;
using namespace zb::tools;

// The loop runs from the menu table to the bands: each row's menu and sub-menu give a band name,
// the item's name finds the tool in that band, and the tool is compared with the row field by
// field.
TEST(SpreadsheetMenuBands, EveryItemOfTheMenuTableStandsInItsMenu) {
    const bands::BandSet& set = spreadsheetMenuBands();
    EXPECT_TRUE(bands::bandFaults(set).empty());
    for (const MenuItem& item : menuItems()) {
        const bands::Band* band = bands::findBand(set, menuBandName(item.menu, item.submenu));
        // These lookups are asserted rather than expected because the lines below go through the
        // pointers; a missing band or tool ends the test here with the item's name.
        ASSERT_NE(band, nullptr) << item.name;
        const bands::Tool* tool = bands::findTool(*band, item.name);
        ASSERT_NE(tool, nullptr) << item.name;
        EXPECT_EQ(tool->commandAs<MenuCommand>(), item.command) << item.name;
        EXPECT_EQ(tool->caption, item.caption) << item.name;
        EXPECT_EQ(tool->shortcut, item.shortcut) << item.name;
        EXPECT_EQ(tool->enabled, item.enabledAtStart) << item.name;
        EXPECT_EQ(tool->checked, item.checkedAtStart) << item.name;
    }
    // The menu bar: the table's menus in their order, the sub-menus opened
    // from their menus.
    std::vector<std::string> bar;
    for (const bands::Band* menu : bands::menuBarMenus(set))
        bar.push_back(menu->caption);
    // Whole lists are compared, so a missing, extra or moved menu fails. A sub-menu such as Fill
    // must not show up here, and the captions keep their ampersands.
    EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Edit", "&View", "&Insert", "F&ormat", "&Tools",
                                             "&Window", "&Help"}));
    // Both captions lose their ampersands and are joined behind "mnu". The tool that opens the
    // sub-menu bears the same name as the sub-menu's band and stands in the parent band "mnuEdit".
    EXPECT_EQ(menuBandName("&Edit", "F&ill"), "mnuEditFill");
    const bands::Tool* fill = bands::findTool(*bands::findBand(set, "mnuEdit"), "mnuEditFill");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->kind, bands::ToolKind::OpensMenu);
    // The check marks a click changes.
    for (const MenuCommand command : {MenuCommand::ViewToolbarsDrawing, MenuCommand::FormatSheetProtection,
                                      MenuCommand::ViewToolbarsStandard}) {
        // The search covers the whole set here, as only the tool's check rule matters and not the
        // band it stands in.
        const bands::Tool* tool = bands::findTool(set, menuItem(command).name);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->check, bands::CheckRule::Toggles) << tool->name;
    }
}

TEST(SpreadsheetBarBands, TheBarsHoldTheirToolsAndListsInOrder) {
    const bands::BandSet& set = spreadsheetBarBands();
    EXPECT_TRUE(bands::bandFaults(set).empty());
    // Gives a band's tool names in the order they are held, so the expectations below check order
    // as well as presence.
    const auto names = [&](const char* band) {
        std::vector<std::string> out;
        for (const bands::Tool& tool : bands::findBand(set, band)->tools)
            out.push_back(tool.name);
        return out;
    };
    EXPECT_EQ(names("BBar"),
              (std::vector<std::string>{"new", "open", "save", "print", "printpreview", "miCut", "miCopy",
                                        "miPaste", "Format Painter", "Sum", "SortA", "SortD", "Chart", "Draw",
                                        "Zoom", "ZbChart", "Help"}));
    // Only the first two tools of this bar are pinned; the rest of its order is left open.
    EXPECT_EQ(names("EBar").front(), "miFont");
    EXPECT_EQ(names("EBar")[1], "miFontSize");
    EXPECT_FALSE(bands::findBand(set, "DBar")->visible);
    EXPECT_EQ(bands::findBand(set, "RClick")->kind, bands::BandKind::Popup);
    // The cell's pop-up: nine tools, Link and Unlink by their own commands.
    std::vector<std::string> popup;
    for (const bands::Tool& tool : bands::findBand(set, "RClick")->tools) {
        popup.push_back(tool.name + " " + tool.caption);
        // Link and Unlink carry commands of their own; the other seven share ByName, so only their
        // names tell them apart. The Link tool is named "Link2" here, though its command is Link.
        const SheetTool command = tool.name == "Link2"    ? SheetTool::Link
                                  : tool.name == "Unlink" ? SheetTool::Unlink
                                                          : SheetTool::ByName;
        EXPECT_EQ(tool.commandAs<SheetTool>(), command) << tool.name;
    }
    // Name and caption are joined by a blank, "miCut" and "C&ut" giving "miCut C&ut", so one
    // comparison covers both and the order.
    EXPECT_EQ(popup, (std::vector<std::string>{"miCut C&ut", "miCopy C&opy", "miPaste &Paste", "clear Clear",
                                               "Link2 Link", "Unlink Unlink", "Insert Insert...",
                                               "Delete Delete...", "Format Cells Format Cells"}));
    const struct {
        const char* name;
        const char* caption;
        const char* tip;
        bool checkable;
    } cases[] = {
        {"new", "New", "New", false},
        {"Sum", "Σ", "Sum", false},
        {"miCenter", "Ctr", "Center", true},
        {"Draw", "Draw", "Draw", true},
        {"Polygon", "Poly", "Polygon Edit Mode", true},
    };
    for (const auto& c : cases) {
        const bands::Tool* tool = bands::findTool(set, c.name);
        ASSERT_NE(tool, nullptr) << c.name;
        EXPECT_EQ(tool->caption, c.caption) << c.name;
        EXPECT_EQ(tool->tip, c.tip) << c.name;
        // A checkable tool may have any rule but None; which rule it has is not tested here.
        EXPECT_EQ(tool->check != bands::CheckRule::None, c.checkable) << c.name;
        EXPECT_EQ(tool->commandAs<SheetTool>(), SheetTool::ByName) << c.name;
    }
    EXPECT_EQ(bands::findTool(set, "Link2")->commandAs<SheetTool>(), SheetTool::Link);
    EXPECT_EQ(bands::findTool(set, "Unlink")->commandAs<SheetTool>(), SheetTool::Unlink);
}

}  // namespace
