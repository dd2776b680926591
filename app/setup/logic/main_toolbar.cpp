// The bands and tools of the set-up window's tool bar and menus; see main_toolbar.h.
#include "app/setup/logic/main_toolbar.h"

#include <cctype>
#include <map>

#include "app/setup/logic/startup_lists.h"

namespace zb::setup {
namespace {

// Builds the window's tool bars and menus from tables of tool names, captions and tips, and turns
// a tool's name into the command it runs or the page it shows. Each table row goes through bandOf,
// which asks commandFor for the command, so a click on a tool and a lookup by its name agree. The
// sort tools come from archiveSortTools instead, which feeds both their menu and the name lookup.
// The finished bands are built once, at first use, and handed out as const references that stay
// valid while the program runs; the set for the whole window is a copy of the main bands with the
// archive's two added.
struct ToolText {
    const char* name;
    const char* caption;
    const char* tip;
};

// A band of the window, each tool with the command of its name. The main
// tool bar's page tools and "new" and "open", and "Balloon Help", show a
// check mark; the Indexes tool shows only for the index generator; the
// archive view's bar is hidden until the view is entered, and its sort tool
// only opens its sub-menu.
Band bandOf(std::string name, std::string caption, bands::BandKind kind,
            std::initializer_list<ToolText> tools) {
    // The name and caption parameters are moved from here, so everything below must read band.name
    // and not name.
    Band band{std::move(name), std::move(caption), kind, {}};
    for (const ToolText& text : tools) {
        // The command depends on the name alone, not on the caption or the band: "Complex" is
        // captioned "Nuances" and still switches the page, and "Setup" does the same on the tool
        // bar as in the Edit menu. A row whose name commandFor does not know still builds, but
        // gets Command::NewOrOpen.
        Tool tool = bands::button(commandFor(text.name), text.name, text.caption, text.tip);
        // pageForTool is tested for having a value, not for the page number, so "Setup" counts as
        // a page tool although its page is 0.
        const bool pageTool = pageForTool(tool.name) || tool.name == "new" || tool.name == "open";
        // The band is part of the test because page names recur in the Edit menu, where they get
        // no check mark; "Balloon Help" gets one in whatever band it stands.
        if ((band.name == "SBar" && pageTool) || tool.name == "Balloon Help")
            tool.check = bands::CheckRule::Toggles;
        if (band.name == "SBar" && tool.name == "Indexes") tool.visible = false;
        if (tool.name == kSortMenuTool) {
            tool.kind = bands::ToolKind::OpensMenu;
            // This is the name of the band that archiveSortMenu builds, capitals included; the two
            // spellings have to change together.
            tool.opens = "SortBAr";
        }
        band.tools.push_back(std::move(tool));
    }
    band.visible = band.name != "FBar";
    return band;
}

}  // namespace

const bands::BandSet& mainWindowBands() {
    // "SBar" has to stay first, since mainToolBar returns the front of this set. Names and
    // captions can mislead when rows are edited: "Wizard", captioned "Sim Asst", runs
    // Command::Assistant, while the tool named "Assistant" is captioned "Pre&ferences" and runs
    // Command::Preferences.
    static const bands::BandSet bands = {
        bandOf("SBar", "", bands::BandKind::ToolBar,
               {
                   {"Wizard", "Sim Asst", "Invoke the Sim Assistant"},
                   {"new", "New", "Create a new configuration"},
                   {"open", "Open", "Open an existing configuration"},
                   {"Setup", "Setup", "General Sim Parameters"},
                   {"Rules", "Rules", "Common Rules"},
                   {"Payoffs", "Payoffs", "Unusual Rules and Modified Decks"},
                   {"Playing", "Playing", "Playing Strategies"},
                   {"Betting", "Betting", "Betting Strategies"},
                   {"TC Calc.", "TC Calc.", "True Count Calculations"},
                   {"Indexes", "Indexes", "Indexes"},
                   {"Complex", "Nuances", "Complex"},
                   {"Find", "Archives", "Find an old sim"},
                   {"Start Sim", "Start Sim", "Start Sim"},
                   {"Help", "Help", "Help for the current screen"},
               }),
        bandOf("mnuFile", "&File", bands::BandKind::Menu,
               {
                   {"new", "&New", ""},
                   {"open", "&Open", ""},
                   {"Open Previous", "Open &Previous", ""},
                   {"save", "&Save", ""},
                   {"ScreenPrint", "ScreenPrint", ""},
                   {"Assistant", "Pre&ferences", ""},
                   {"exit", "E&xit", ""},
               }),
        bandOf("mnuEdit", "&Edit", bands::BandKind::Menu,
               {
                   {"Setup", "&Setup", ""},
                   {"Rules", "&Rules", ""},
                   {"Payoffs", "&Payoffs", ""},
                   {"Systems", "S&ystems", ""},
                   {"Betting", "&Betting", ""},
                   {"TC Calc.", "TC Calc.", ""},
                   {"Complex", "Nuances", ""},
                   {"Find", "&Find Old Sim", ""},
                   {"Copy", "C&opy", ""},
                   {"Start Sim", "S&tart Sim", ""},
               }),
        bandOf("mnuTools", "&Tools", bands::BandKind::Menu,
               {
                   {"ZbSpread", "ZbSpread", "Launch ZbSpread"},
                   {"Calculator", "Risk/Goal/Bankroll/Results Calculators", ""},
                   {"Efficiency Calculator", "Efficiency Calculator", ""},
                   {"UnZip2", "UnZip a file", ""},
                   {"Quillam It! Setup", "Quillam It! Setup", ""},
                   {"Batch", "Batch Facility", ""},
                   {"Multi", "Multi-Sim", ""},
                   {"Export2", "Export", "Export to another PC"},
                   {"Define Playing Strategy", "Maintain Playing Strategies", ""},
                   {"Define Betting Strategy", "Maintain Betting Strategies", ""},
               }),
        bandOf("mnuWeb", "&Web", bands::BandKind::Menu,
               {
                   {"ZB What's New", "ZB What's &New", ""},
                   {"ZB Latest Update", "ZB Latest &Update", ""},
                   {kStatisticsSite, kStatisticsSite, ""},
               }),
        bandOf("mnuHelp", "&Help", bands::BandKind::Menu,
               {
                   {"Help", "Screen &Help", ""},
                   {"miHContents", "&Contents", ""},
                   {"Users Guide", "&Users Guide", ""},
                   {"Balloon Help", "Show Balloons", ""},
                   {"miHAbout", "&About", ""},
                   {"Reference Manual", "Reference Manual", ""},
               }),
    };
    return bands;
}

const Band& mainToolBar() {
    return mainWindowBands().front();
}

const Band& archiveToolBar() {
    // "Export" and "Exit2" differ on purpose from "Export2" and "exit" in the main menus: the name
    // picks the command, so "Export" gives ArchiveExport and "Export2" gives ExportToAnotherPc,
    // though both show the caption "Export". Page check marks are not set here, as bandOf gives
    // those to "SBar" only.
    static const Band band = bandOf("FBar", "", bands::BandKind::ToolBar,
                                    {
                                        {"Wizard", "Sim Asst", "Invoke the Sim Assistant"},
                                        {"Load", "Load", "Load old sim configuration"},
                                        {"Stats", "Stats", "Display Sim Statistics"},
                                        {"Delete", "Delete", "Delete one or more sims"},
                                        {"Export", "Export", "Export to another PC"},
                                        {"Import", "Import", "Import to another PC"},
                                        {"Notes", "Notes", "Add/Edit Sim Notes"},
                                        {"Group", "Group", "Group sims together"},
                                        {kSortMenuTool, "Sort", "Resort Quillam Sims"},
                                        {"SimTract", "Two Sims", "Set SimTract Sim"},
                                        {"Extend", "Extend", "Extend the selected sim"},
                                        {"Help", "&Help", ""},
                                        {"Exit2", "Exit", "Exit"},
                                    });
    return band;
}

const Band& archiveSortMenu() {
    // Built without bandOf, because the rows come from a list made elsewhere and not from a
    // literal table. Each tool carries the same command, so its name is what tells one sort from
    // another.
    static const Band band = [] {
        Band sort{"SortBAr", "Sort", bands::BandKind::Menu, {}};
        for (const SortTool& tool : archiveSortTools())
            sort.tools.push_back(bands::button(Command::ArchiveSort, tool.name, tool.caption));
        return sort;
    }();
    return band;
}

const bands::BandSet& setupWindowBands() {
    // The bands are copied, so a band in this set is a different object from the one mainToolBar
    // or archiveToolBar returns. The order is the six main bands, then "FBar" at index 6 and
    // "SortBAr" at index 7.
    static const bands::BandSet bands = [] {
        bands::BandSet all = mainWindowBands();
        all.push_back(archiveToolBar());
        all.push_back(archiveSortMenu());
        return all;
    }();
    return bands;
}

Command commandFor(const std::string& name) {
    // The keys are std::string, so names given as char pointers, such as kSortMenuTool, are
    // compared by their text and with case. The names mapped to PageSwitch are the same eight that
    // pageForTool knows; the command does not say which page, so a new page tool needs an entry in
    // both maps.
    static const std::map<std::string, Command> commands = {
        {"Wizard", Command::Assistant},
        {"Setup", Command::PageSwitch},
        {"Rules", Command::PageSwitch},
        {"Payoffs", Command::PageSwitch},
        {"Playing", Command::PageSwitch},
        {"Betting", Command::PageSwitch},
        {"TC Calc.", Command::PageSwitch},
        {"Indexes", Command::PageSwitch},
        {"Complex", Command::PageSwitch},
        {"Find", Command::Archives},
        {"Start Sim", Command::StartSim},
        {"Copy", Command::RefreshOnly},
        {"Help", Command::ScreenHelp},
        {"miHContents", Command::HelpContents},
        {"Users Guide", Command::UsersGuide},
        {"Reference Manual", Command::ReferenceManual},
        {"Balloon Help", Command::BalloonHelp},
        {"miHAbout", Command::About},
        {"ZB What's New", Command::WhatsNew},
        {"ZB Latest Update", Command::LatestUpdate},
        {kStatisticsSite, Command::StatisticsSite},
        {"ScreenPrint", Command::ScreenPrint},
        {"Assistant", Command::Preferences},
        {"save", Command::Save},
        {"exit", Command::Exit},
        {"Open Previous", Command::OpenPrevious},
        {"ZbSpread", Command::Spreadsheet},
        {"Calculator", Command::Calculator},
        {"Efficiency Calculator", Command::EfficiencyCalculator},
        {"UnZip2", Command::UnZip},
        {"Quillam It! Setup", Command::Quillam},
        {"Batch", Command::Batch},
        {"Multi", Command::MultiSim},
        {"Export2", Command::ExportToAnotherPc},
        {"Define Playing Strategy", Command::DefinePlaying},
        {"Define Betting Strategy", Command::DefineBetting},
        {"Load", Command::ArchiveLoad},
        {"Stats", Command::ArchiveStats},
        {"Delete", Command::ArchiveDelete},
        {"Export", Command::ArchiveExport},
        {"Import", Command::ArchiveImport},
        {"Notes", Command::ArchiveNotes},
        {"Group", Command::ArchiveGroup},
        {kSortMenuTool, Command::ArchiveSortMenu},
        {"SimTract", Command::ArchiveTwoSims},
        {"Extend", Command::ArchiveExtend},
        {"Exit2", Command::ArchiveExit},
    };
    // The sort names are taken from the list itself, so a sort added there needs no entry in the
    // map. They are looked at first and would win over an equal key; kSortMenuTool, which only
    // opens the sub-menu, has its own entry in the map.
    for (const SortTool& tool : archiveSortTools())
        if (tool.name == name) return Command::ArchiveSort;
    auto it = commands.find(name);
    // "new", "open", "Systems" and any unknown name go to the
    // configuration page's switch, which acts on "new" and "open" only.
    return it == commands.end() ? Command::NewOrOpen : it->second;
}

std::string runCommandLockedTip(const std::string& holder) {
    std::string tip = holder;
    // Only the first character is raised, so "batch run" gives "Batch run is running: ...". The
    // cast to unsigned char is needed because std::toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII text.
    if (!tip.empty()) tip[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(tip[0])));
    return tip + " is running: this configuration can be run again once it has ended.";
}

std::string configurationSaved(const std::string& name) {
    return "The configuration \"" + name + "\" was saved.";
}

bool skipsRefresh(Command command) {
    // These are the commands of the three tools in "mnuWeb". The list is kept by hand, so another
    // tool in that menu would get the closing refresh unless its command is added here.
    return command == Command::WhatsNew || command == Command::LatestUpdate ||
           command == Command::StatisticsSite;
}

// The result is optional because 0 is a real page: "Setup" gives 0, while "Help" or "setup" gives
// nothing, so callers must test for a value before using the number. bandOf uses the same answer
// for check marks, so a name added here also makes its tool on "SBar" a toggling one. The archive,
// start and configuration pages have no entry, as no tool name leads to them through this map.
std::optional<int> pageForTool(const std::string& name) {
    static const std::map<std::string, int> pages = {
        {"Setup", kSetupPage},     {"Rules", kRulesPage},     {"Payoffs", kPayoffsPage},
        {"Playing", kPlayingPage}, {"Betting", kBettingPage}, {"TC Calc.", kTcCalcPage},
        {"Indexes", kIndexesPage}, {"Complex", kComplexPage},
    };
    auto it = pages.find(name);
    if (it == pages.end()) return std::nullopt;
    return it->second;
}

}  // namespace zb::setup
