// The bands and tools of the results window; see results_toolbar.h.
#include "app/results/logic/results_toolbar.h"

#include <algorithm>
#include <array>

#include "app/results/logic/results_table_catalogue.h"
#include "app/results/logic/tool_dispatch.h"

namespace zb::results {
namespace {

// Builds the results window's tool bars and menus as one constant set of bands, and answers from
// it which tools and report rows a table has. The number lists here decide which popup holds a
// table and in what order, both in the menus and in the report list. buildResultsBands turns them
// into tools through the catalogue, and its last pass adds toggle rules and commands.
// resultsWindowBands keeps the result, and tableTool, tableKeptByRun and reportListRows look tools
// up in it by number or key.
constexpr std::array kDealt = {6, 7, 205, 8, 9, 206, 10, 11, 25, 26, 200, 201, 202, 203, 204};
constexpr std::array kPercent = {14, 15, 110, 111, 4, 2, 122, 102};
constexpr std::array kWonLost = {12, 13, 112, 113, 3, 1, 121, 101, 103, 104, 27, 28, 126, 127, 129, 130, 131};
constexpr std::array kCumulative = {18, 19, 20, 21, 116, 117, 22, 23};
constexpr std::array kStreaks = {132, 133, 128, 207, 208, 5, 30, 24, 16, 134};

// A tool's command is the request of its key; a sort tool carries its
// column, a table tool its table.
ToolEntry withRequest(ToolEntry tool) {
    // The key alone decides the request, so tools that share a key, such as Help on SBar, on PBar
    // and in mnuHelp, get the same command.
    const ToolRequest r = classifyTool(tool.name);
    tool.command = static_cast<int>(commandOf(r));
    // Sort tools are made with tag 0 and get their column only here. Other tools keep the tag they
    // came with, which for a table tool is the table's number.
    if (r.action == ToolAction::SortAscending || r.action == ToolAction::SortDescending)
        tool.tag = r.sortColumn;
    return tool;
}

// Tools whose checked state shows a flag.
bool isToggle(const ToolEntry& entry) {
    static const char* const toggles[] = {"Unlock", "Reverse",           "sidebyside",
                                          "Link",   "Show Balloon Help", "Sum Multi-Hand Players"};
    for (const char* t : toggles)
        if (entry.name == t) return true;
    // A tag other than 0 marks a table tool at this stage. Summary Chart is matched by name
    // because its copy in the Tables menu carries tag 0.
    return entry.tag != 0 || entry.name == "Summary Chart";
}

// The shared maker behind button, opener and dropDown. It sets neither the command nor the check
// rule; both are left to the last pass of buildResultsBands.
ToolEntry tool(std::string key, std::string caption, std::string tip, ToolKind kind, std::string opens,
               bool group, int width, int tag) {
    ToolEntry t;
    t.name = std::move(key);
    t.caption = std::move(caption);
    t.tip = std::move(tip);
    t.kind = kind;
    t.opens = std::move(opens);
    t.separatorBefore = group;
    t.width = width;
    t.tag = tag;
    return t;
}
ToolEntry button(std::string key, std::string caption, std::string tip, bool group = false, int width = 0) {
    return tool(std::move(key), std::move(caption), std::move(tip), ToolKind::Button, {}, group, width, 0);
}
// The text in opens must be the name of a band in the same set: SortA opens SA, and the Tables
// menu opens mnuTables.
ToolEntry opener(std::string key, std::string caption, std::string tip, std::string opens,
                 bool group = false) {
    return tool(std::move(key), std::move(caption), std::move(tip), ToolKind::OpensMenu, std::move(opens),
                group, 0, 0);
}
ToolEntry dropDown(std::string key, std::string caption, std::string tip, bool group, int width) {
    return tool(std::move(key), std::move(caption), std::move(tip), ToolKind::DropDown, {}, group, width, 0);
}

// The title serves as key and tip, and as caption too when the row gives none. Table 128 gets the
// key Session Data and the caption Session Data I; tableKeptByRun goes by key and tag, so the
// differing caption does not matter to it.
ToolEntry tableToolOf(const TableInfo& t) {
    ToolEntry s;
    s.name = std::string(t.title);
    s.caption = t.menuCaption.empty() ? s.name : std::string(t.menuCaption);
    s.tip = s.name;
    s.tag = t.number;
    return s;
}

// Lays down the fixed bars and menus, then the sort menus and table popups, whose tools come from
// loops, and ends with one pass over all the bands. A tool added after that pass would get no
// command.
bands::BandSet buildResultsBands() {
    bands::BandSet bands;
    ToolEntry summaryBar = button("Summary Chart", "&Summary", "Summary Chart");
    // The bar's tool carries 100, which tableOfTool turns into table 0, while the menu's copy
    // carries 0 itself. Both have the same key and so the same command.
    summaryBar.tag = 100;
    ToolEntry summaryMenu = button("Summary Chart", "&Summary Tables", "Summary Chart");
    summaryMenu.tag = 0;
    ToolEntry seatLabel = tool("Seat", "Seat:", "", ToolKind::Label, {}, true, 0, 0);

    bands.push_back({"GBar",
                     "GBar",
                     BandKind::ToolBar,
                     {summaryBar, opener("Won/Lost Tables", "Won/Lost", "Won/Lost Tables", "Won/Lost"),
                      opener("Percentage Tables", "Percents", "Percentage Tables", "Percent"),
                      opener("Dealt Hands", "Hands", "Dealt Hands", "Dealt"),
                      opener("Streaks", "Misc.", "Streaks", "Streaks"),
                      opener("Cumulative Tables", "Cum.", "Cumulative Tables", "Cumulative"),
                      button("Reverse", "Reverse", "Reverse Accumulation Data", true), seatLabel,
                      dropDown("Seat/Player", "Seat", "Seat/Player", false, 34),
                      button("Sum Multi-Hand Players", "Sum Multi-Hand Players", "Sum Multi-Hand Players"),
                      button("SimTract", "SimTract", "SimTract", true),
                      dropDown("SimTractNum", "#", "Show top n differences in SimTract", false, 32)}});
    bands.push_back(
        {"SBar",
         "SBar",
         BandKind::ToolBar,
         {opener("SortA", "Sort", "Sort Ascending", "SA", true),
          opener("SortD", "Sort Col", "Sort Descending", "SB"),
          button("Abort Sim", "Abort Sim", "Abort Sim", true), button("Reports", "Re&ports", "Reports", true),
          button("Charts", "Charts", "Display Charts"),
          button("Unlock", "Unlock", "Unlock to copy to ZbSpread"),
          button("ZbSpread", "ZbSpread", "Launch ZbSpread"),
          button("Calculator", "RoR", "RoR Calculator", false, 57),
          button("Link", "Excel", "Link Table to Excel", false, 52),
          button("sidebyside", "SidebySide", "", true),
          button("Show Balloon Help", "Show &Balloon Help", "Show Balloon Help", true),
          button("Help", "&Help", "Help")}});
    bands.push_back({"PBar",
                     "PBar",
                     BandKind::ToolBar,
                     {button("printsetup", "Setup", "Print Setup"), button("Print2", "Print...", "Print"),
                      button("WWW", "&WWW", "Output in HTML", true, 42),
                      button("Post-It", "Post-It", "Post-It", false, 42),
                      button("MS Word", "&MS Word", "Copt to MS Word", false, 42),
                      button("XML", "&XML", "Output in XML", false, 42),
                      button("Help", "&Help", "Help", true, 42), button("Exit2", "E&xit", "Exit")}});
    ToolEntry dummy = button("Dummy", "", "", false, 40);
    dummy.visible = false;  // a spacer of the menu bar
    ToolEntry currentTable =
        tool("Current Table", "Current Table", "Current Table", ToolKind::TextField, {}, false, 200, 0);
    bands.push_back(
        {"Menu",
         "Menu",
         BandKind::MenuBar,
         {opener("File", "&File", "File", "File"), opener("Tables", "Ta&bles", "Tables", "mnuTables"),
          opener("Seat", "&Seat", "Seat", "Seat"), opener("Sort", "So&rt", "Sort by Column", "Sortsub"),
          opener("mnuTools", "&Tools", "Tools", "mnuTools"), opener("Help", "&Help", "Help", "mnuHelp"),
          dummy, currentTable}});
    bands.push_back(
        {"File",
         "File",
         BandKind::Menu,
         {dropDown("Updates", "Updates", "Updates", false, 0),
          button("Abort Sim", "Abort Sim", "Abort Sim", true), button("Pause Sim", "Pause Sim", "Pause Sim"),
          button("Parameters", "&Parameters", "Parameters", false, 42), button("exit", "E&xit", "Exit")}});
    // These openers name the same popups as those on GBar, so a change to a popup shows in both
    // places.
    bands.push_back(
        {"mnuTables",
         "mnuTables",
         BandKind::Menu,
         {summaryMenu, opener("Won/Lost Charts", "Won/Lost Tables", "Won/Lost Charts", "Won/Lost"),
          opener("Percentage Charts", "Percentage Tables", "Percentage Charts", "Percent"),
          opener("Dealt Hands", "Dealt Hands Tables", "Dealt Hands", "Dealt"),
          opener("Streaks", "Miscellaneous Tables", "Streaks", "Streaks"),
          opener("Cumulative Charts", "CumulativeTables", "Cumulative Charts", "Cumulative")}});
    bands.push_back({"Seat",
                     "Seat",
                     BandKind::Menu,
                     {dropDown("Seat/Playerx", "Seat/Player", "Seat/Player", true, 34),
                      button("Sum Multi-Hand Players", "Sum Multi-Hand Players", "Sum Multi-Hand Players")}});
    bands.push_back({"Sortsub",
                     "Sortsub",
                     BandKind::Menu,
                     {opener("SortA", "Sort Ascending", "Sort Ascending", "SA"),
                      opener("SortD", "Sort Descending", "Sort Descending", "SB")}});
    bands.push_back(
        {"mnuTools",
         "Tools",
         BandKind::Menu,
         {button("Reports", "Re&ports", "Reports"), button("Charts", "Charts", "Display Charts"),
          button("Unlock", "Unlock", "Unlock to copy tp ZbSpred", false, 62),
          button("ZbSpread", "ZbSpread", "Launch ZbSpread"),
          button("Calculator", "RoR Calculator", "RoR Calculator"), button("handslog", "View Hands Log", ""),
          button("View Log", "View Results Log", "View Log")}});
    bands.push_back({"mnuHelp",
                     "Help",
                     BandKind::Menu,
                     {button("Help", "Screen &Help", "Help"),
                      button("miHContents", "&Contents", "Help Contents"), button("miHSearch", "&Search", ""),
                      button("Show Balloon Help", "Show &Balloon Help", "Show Balloon Help", true)}});
    for (const char* sort : {"SA", "SB"}) {
        ToolBand band{sort, sort, BandKind::Menu, {}};
        const char* prefix = std::string(sort) == "SA" ? "cccc" : "dddd";
        for (int c = 0; c < kSortColumns; ++c) {
            // Columns below ten get a leading zero: under SA, column 7 is cccc07 and column 12 is
            // cccc12. withRequest later passes this key to classifyTool to get the column back as
            // a number.
            std::string key = prefix + std::string(c < 10 ? "0" : "") + std::to_string(c);
            band.tools.push_back(button(key, key, key));
        }
        bands.push_back(std::move(band));
    }
    // The captions pair with kTablePopups by position, so a change of order in one list must be
    // made in the other.
    const char* popupCaptions[] = {"Dealt", "Percent", "Counts", "Cumulative", "Streaks"};
    for (int p = 0; p < 5; ++p) {
        ToolBand band{kTablePopups[p], popupCaptions[p], BandKind::Menu, {}};
        // The lookup result is used without a null check, so a number added to a popup's list
        // needs its row in the catalogue as well.
        for (int number : tablesOfPopup(kTablePopups[p]))
            band.tools.push_back(tableToolOf(*findResultsTable(number)));
        if (band.name == "Cumulative")
            band.tools.push_back(button("Reverse", "Reverse", "Reverse Accumulation Data", true));
        bands.push_back(std::move(band));
    }
    for (ToolBand& band : bands) {
        band.lineBreakAfter = band.name == "GBar";
        for (ToolEntry& entry : band.tools) {
            // This has to come before withRequest. isToggle takes a tag other than 0 for a table,
            // and withRequest writes column numbers into the tags of the sort tools, so in the
            // opposite order those tools would become toggles.
            if (entry.kind == ToolKind::Button && isToggle(entry)) entry.check = bands::CheckRule::Toggles;
            entry = withRequest(std::move(entry));
        }
    }
    return bands;
}

}  // namespace

// Built at the first call and constant afterwards, so pointers to its bands and tools stay valid
// for the whole run. The build must not come back here, directly or through findBand or tableTool,
// because re-entering the initialisation of a static is undefined; tablesOfPopup can be used in it
// since it reads only the number lists.
const bands::BandSet& resultsWindowBands() {
    static const bands::BandSet bands = buildResultsBands();
    return bands;
}

const ToolBand* findBand(const std::string& key) {
    return bands::findBand(resultsWindowBands(), key);
}

// Goes by the band's name, not its caption: Won/Lost finds a list, Counts does not. An unknown
// name gives an empty span, so a loop over it does nothing.
std::span<const int> tablesOfPopup(const std::string& popup) {
    if (popup == "Dealt") return kDealt;
    if (popup == "Percent") return kPercent;
    if (popup == "Won/Lost") return kWonLost;
    if (popup == "Cumulative") return kCumulative;
    if (popup == "Streaks") return kStreaks;
    return {};
}

// Searches the table popups only, so 205 gives the Advantage (IBA) tool, but 0 gives nullptr
// because the summary's tools sit on GBar and in mnuTables. Reverse is left out by name: it stands
// in the Cumulative popup with tag 0 and would otherwise answer for table 0.
const ToolEntry* tableTool(int tableNumber) {
    for (const char* popup : kTablePopups)
        for (const ToolEntry& t : findBand(popup)->tools)
            if (t.tag == tableNumber && t.kind == ToolKind::Button && t.name != "Reverse") return &t;
    return nullptr;
}

const std::vector<std::string>& updatesChoices() {
    static const std::vector<std::string> choices = {" 2 Secs", " 3 Secs", " 4 Secs", " 5 Secs",
                                                     "10 Secs", "15 Secs", "30 Secs"};
    return choices;
}

// A setting of 0 reads as 5 seconds, so 0 gives "5 Secs" and 15 gives "15 Secs". Other values are
// written as they are, whether or not updatesChoices offers them.
std::string updatesText(int refreshSeconds) {
    return std::to_string(refreshSeconds == 0 ? 5 : refreshSeconds) + " Secs";
}

// The keys must match the catalogue's titles letter for letter, since table tools are keyed by
// title.
std::vector<ToolAddress> toolsDisabledForRun(bool allTables, bool sessionOption) {
    std::vector<ToolAddress> tools;
    // The true count tables appear in none of these lists, so they stay available when allTables
    // is off.
    if (!allTables) {
        for (const char* key : {"Running Count Contributions", "Running Count Won/Lost",
                                "Hand Depth Won/Lost", "Units Bet Won Lost", "Floating Advantage",
                                "Counting by Inference/Hand Length", "Counting by Inference/Draw"})
            tools.push_back({"Won/Lost", key});
        for (const char* key :
             {"Running Count Percentages", "Running Count Distributions", "Hand Depth Percentages",
              "Units Bet Percentages", "Floating Advantage Percentages"})
            tools.push_back({"Percent", key});
        // An empty band means any popup. It matters for Dealer Totals and Dealer Totals Percents,
        // which sit in Streaks while the other keys here sit in Dealt.
        for (const char* key :
             {"Number Dealt", "Units Won/Lost", "Dealer Totals", "Dealer Totals Percents", "Advantage (TBA)",
              "Total Bet/Initial Bet", "Advantage (IBA)", "Hands Won", "Hands Lost", "Hands Pushed",
              "Won (excluding pushes)", "Lost (excluding pushes)", "Average Bet", "Total Bet",
              "Percentage of Dealt Hands", "Win Rate", "Won/Lost per Hand"})
            tools.push_back({"", key});
        for (const char* key : {"Hands in a Row", "Hours in a Row", "Units per Hour", "Bankroll Excursions"})
            tools.push_back({"Streaks", key});
        for (const char* key :
             {"Running Count Cumulative", "Running Count Cum. Distributions",
              "Running Count Cum. Contributions", "Hand Depth Cumulative", "Depth Cum. Percentages"})
            tools.push_back({"Cumulative", key});
    }
    // The session tables need both flags, so without allTables they go whatever sessionOption
    // says. With allTables alone they are the whole result, and with both flags the result is
    // empty.
    if (!(allTables && sessionOption))
        for (const char* key : {"Session Data", "Session Data II", "Session Data III"})
            tools.push_back({"Streaks", key});
    return tools;
}

// Turns the disabled keys back into table numbers by way of the popup tools. Without allTables,
// 132 matches Dealer Totals and gives false, while 12 matches nothing and gives true. A number
// that no popup holds, such as -1 or 0, counts as kept.
bool tableKeptByRun(int table, bool allTables, bool sessionOption) {
    for (const ToolAddress& t : toolsDisabledForRun(allTables, sessionOption))
        for (const char* popup : kTablePopups) {
            if (!t.band.empty() && t.band != popup) continue;
            for (const ToolEntry& tool : findBand(popup)->tools)
                if (tool.name == t.key && tool.tag == table) return false;
        }
    return true;
}

// The set-up page and the summary come first because no popup lists them; the rest follow band by
// band, each in its popup's order. Table 128 reads "Misc: Session Data I".
std::vector<ReportRow> reportListRows() {
    std::vector<ReportRow> rows = {{"Configuration", -1}, {"Summary", 0}};
    // The order of the bands is set here and is not that of the popups: Streaks comes before
    // Dealt, and its rows are headed Misc.
    const std::pair<const char*, const char*> bands[] = {{"Won/Lost", "Won/Lost: "},
                                                         {"Percent", "Percent: "},
                                                         {"Streaks", "Misc: "},
                                                         {"Dealt", "Dealt: "},
                                                         {"Cumulative", "Cumulative: "}};
    for (const auto& [band, prefix] : bands) {
        // These numbers come from the same lists the popups were built from, so tableTool finds a
        // tool for each and its result can be used without a null check.
        for (int table : tablesOfPopup(band))
            rows.push_back({prefix + std::string(tableTool(table)->caption), table});
        // This table is not in kWonLost and so has no popup tool to lend its caption; its row is
        // written out here, after the other Won/Lost rows.
        if (std::string(band) == "Won/Lost")
            rows.push_back({prefix + std::string("Side Bet Probabilities"), kSideBetProbabilitiesTable});
    }
    return rows;
}

}  // namespace zb::results
