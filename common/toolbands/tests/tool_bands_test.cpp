// The band description: finding tools and their commands by name, the menus
// of the menu bar, and the faults a description can carry.
#include "common/toolbands/tool_bands.h"

#include <gtest/gtest.h>

namespace {

using namespace zb::bands;

enum class Demo { Open, Save, Help, SortMenu, ByName };

// The fault cases below reach into this by position: band 0 is the tool bar with "Sort" as its
// tool 1, band 1 the File menu with "save" as its tool 1, band 3 the Help menu. A change of order
// here must be followed there.
BandSet demoBands() {
    Tool help = button(Demo::Help, "Help", "&Help");
    help.separatorBefore = true;
    return {
        {"Bar",
         "",
         BandKind::ToolBar,
         {button(Demo::Open, "open", "Open"), opener(Demo::SortMenu, "Sort", "Sort", "SortMenu"), help}},
        {"mnuFile",
         "&File",
         BandKind::Menu,
         {button(Demo::Open, "open", "&Open"), button(Demo::Save, "save", "&Save")}},
        {"SortMenu", "Sort", BandKind::Menu, {button(Demo::ByName, "by Name", "by Name")}},
        {"mnuHelp", "&Help", BandKind::Menu, {button(Demo::Help, "Help", "Screen &Help")}},
    };
}

// "open" stands in two bands under different captions, so the caption shows which one was found:
// "Open" over all bands, "&Open" within mnuFile.
TEST(ToolBands, ANameFindsItsFirstToolAndItsCommand) {
    const BandSet bands = demoBands();
    struct Case {
        const char* name;
        std::optional<Demo> command;
    };
    const Case cases[] = {{"open", Demo::Open},     {"save", Demo::Save},      {"Help", Demo::Help},
                          {"Sort", Demo::SortMenu}, {"by Name", Demo::ByName}, {"Open", std::nullopt},
                          {"", std::nullopt}};  // names compare exactly
    for (const Case& c : cases)
        EXPECT_EQ(commandFor<Demo>(bands, c.name), c.command) << c.name;
    EXPECT_EQ(findTool(bands, "open")->caption, "Open");  // the tool bar's, first in band order
    EXPECT_EQ(findTool(*findBand(bands, "mnuFile"), "open")->caption, "&Open");
    EXPECT_EQ(findBand(bands, "Nope"), nullptr);
}

// SortMenu is left out because "Sort" in the bar opens it; the other two keep their band order.
TEST(ToolBands, MenusNoToolOpensMakeTheMenuBar) {
    const BandSet bands = demoBands();
    std::vector<std::string> names;
    for (const Band* b : menuBarMenus(bands))
        names.push_back(b->name);
    EXPECT_EQ(names, (std::vector<std::string>{"mnuFile", "mnuHelp"}));
}

// Each case spoils a fresh copy of a description without faults. Comparing the whole list demands
// that one change yields exactly one fault.
TEST(ToolBands, FaultsOfADescriptionAreNamed) {
    EXPECT_TRUE(bandFaults(demoBands()).empty());
    struct Case {
        const char* what;
        void (*spoil)(BandSet&);
        const char* fault;
    };
    const Case cases[] = {
        {"opener of a missing menu", [](BandSet& b) { b[0].tools[1].opens = "Gone"; },
         "tool \"Sort\" of band \"Bar\" opens no menu \"Gone\""},
        {"opener of a tool bar", [](BandSet& b) { b[0].tools[1].opens = "Bar"; },
         "tool \"Sort\" of band \"Bar\" opens no menu \"Bar\""},
        {"band twice", [](BandSet& b) { b[3].name = "mnuFile"; }, "band \"mnuFile\" twice"},
        {"tool twice", [](BandSet& b) { b[1].tools[1].name = "open"; },
         "tool \"open\" twice in band \"mnuFile\""},
    };
    for (const Case& c : cases) {
        BandSet bands = demoBands();
        c.spoil(bands);
        EXPECT_EQ(bandFaults(bands), std::vector<std::string>{c.fault}) << c.what;
    }
}

}  // namespace
