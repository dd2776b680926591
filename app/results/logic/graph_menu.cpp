// The graphs window's bands; see graph_menu.h.
#include "app/results/logic/graph_menu.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace zb::results {
namespace {

using bands::BandKind;
using bands::CheckRule;
using bands::Tool;
using bands::ToolKind;

// The names of the tools that chartGroups() makes, kept in step with it by hand: a group whose
// name is absent here, and from the table in graphCommandOf, would be taken for a chart. The order
// does not matter, since the list is only searched.
constexpr std::array<std::string_view, 9> kGroups = {
    "Streaks",     "Hand Types",        "Multi-Player Charts",
    "Dealt Hands", "Percentage Charts", "Distribution Charts",
    "Bet Charts",  "Cumulative Charts", "Won/Lost Charts"};

Tool command(std::string name, std::string caption, GraphCommand c, std::string tip = {}) {
    Tool t = bands::button(c, std::move(name), std::move(caption), std::move(tip));
    return t;
}
// A tool that picks a chart. Its name is what graphCommandOf and chartEntries work with, so it
// must be neither a group's name nor a command's; the caption is display text and falls back to
// the name when empty. The name is passed without a move because the caption argument may still
// read it, and the order in which arguments are evaluated is not fixed.
Tool chart(std::string name, std::string caption = {}, std::string tip = {}) {
    Tool t =
        bands::button(GraphCommand::Chart, name, caption.empty() ? name : std::move(caption), std::move(tip));
    t.check = CheckRule::SetByWindow;
    return t;
}
// An on/off option. The tool bar and the menus each get a separate tool under the same name, so
// one option can stand in two bands.
Tool check(std::string name, std::string caption, GraphCommand c) {
    Tool t = command(std::move(name), std::move(caption), c);
    t.check = CheckRule::SetByWindow;
    return t;
}
// The popup argument must equal the name of a band pushed in buildGraphBands: the group "Bet
// Charts" opens "Bets", for example. The tool's own name is what graphCommandOf has to know as
// OpensMenu.
Tool group(std::string name, std::string caption, std::string popup) {
    return bands::opener(GraphCommand::OpensMenu, std::move(name), std::move(caption), std::move(popup));
}
// Starts as a button and is then turned into a drop-down, which also keeps it out of chartEntries,
// where only buttons count.
Tool seatList(std::string name) {
    Tool t = bands::button(GraphCommand::Seat, std::move(name), "Seat/Player", "Seat/Player");
    t.kind = ToolKind::DropDown;
    t.width = 48;
    return t;
}
Tool printSetup() {
    Tool t = command("printsetup", "Print Setup...", GraphCommand::PrintSetup, "Print Setup");
    t.statusTip = "Set up printer properties";
    return t;
}

// Returns fresh tools on each call, so the tool bar and the Charts menu can both move theirs out
// and still offer the same groups in the same order.
std::vector<Tool> chartGroups() {
    return {group("Won/Lost Charts", "Won/Lost Charts", "Won/Lost"),
            group("Percentage Charts", "Percentage Charts", "Percent"),
            group("Dealt Hands", "Dealt Hands", "Dealt"),
            group("Distribution Charts", "Distribution Charts", "Distribution"),
            group("Bet Charts", "Bet Charts", "Bets"),
            group("Cumulative Charts", "Cummulative Charts", "Cumulative"),
            group("Multi-Player Charts", "Multi-Player Charts", "MP"),
            group("Hand Types", "Hand Types", "Hands"),
            group("Streaks", "Streaks", "Streaks")};
}

// Builds the whole set once for graphWindowBands. The order of the pushes is also the order in
// which chartEntries lists the charts, the tool bar's coming first.
bands::BandSet buildGraphBands() {
    bands::BandSet set;
    std::vector<Tool> bar = {chart("Summary Chart", "&Summary Chart")};
    // The loop keeps the returned vector alive until it ends, so moving the tools out of it is
    // sound.
    for (Tool& t : chartGroups())
        bar.push_back(std::move(t));
    bar.push_back(seatList("Seat/Player"));
    bar.push_back(
        check("Sum Multi-Hand Players", "Sum Multi-Hand Players", GraphCommand::SumMultiHandPlayers));
    bar.push_back(check("Backdrop", "&Backdrop", GraphCommand::Backdrop));
    bar.push_back(check("Three-D", "&Three-D", GraphCommand::ThreeD));
    bar.push_back(check("Smoothing", "Smoothing", GraphCommand::Smoothing));
    bar.push_back(check("Show Tool Bar", "Show Tool Bar", GraphCommand::ShowToolBar));
    bar.push_back(printSetup());
    bar.push_back(command("Print", "&Print", GraphCommand::Print));
    bar.push_back(command("Help", "&Help", GraphCommand::Help));
    bands::Band gbar{"GBar", "GBar", BandKind::ToolBar, std::move(bar)};
    gbar.visible = false;  // the window opens with its menu bar
    set.push_back(std::move(gbar));

    // These headings are not in kGroups; graphCommandOf finds them in its command table. Each
    // opens the band of the same name pushed below.
    set.push_back({"Menu",
                   "Menu",
                   BandKind::MenuBar,
                   {group("File", "&File", "File"), group("Charts", "&Charts", "Charts"),
                    group("Options", "&Options", "Options"), group("Seat", "&Seat", "Seat"),
                    command("Help", "&Help", GraphCommand::Help)}});
    // A named variable because the status tip has to be set before the tool is copied into the
    // band.
    Tool exit = command("Exit", "E&xit", GraphCommand::Exit);
    exit.statusTip = "Closes active file";
    set.push_back({"File",
                   "File",
                   BandKind::Menu,
                   {printSetup(), command("Print", "&Print", GraphCommand::Print), exit}});
    std::vector<Tool> charts = {chart("Summary Chart", "&Summary Chart")};
    for (Tool& t : chartGroups())
        charts.push_back(std::move(t));
    set.push_back({"Charts", "Charts", BandKind::Menu, std::move(charts)});
    set.push_back({"Options",
                   "Options",
                   BandKind::Menu,
                   {check("Backdrop", "&Backdrop", GraphCommand::Backdrop),
                    check("Three-D", "&Three-D", GraphCommand::ThreeD),
                    check("Smoothing", "Smoothing", GraphCommand::Smoothing),
                    check("Show Tool Bar", "Show Tool Bar", GraphCommand::ShowToolBar)}});
    // The drop-down here has another name than the tool bar's "Seat/Player"; graphCommandOf lists
    // both and gives Seat for either.
    set.push_back({"Seat",
                   "Seat",
                   BandKind::Menu,
                   {seatList("Seat/Playerx"), check("Sum Multi-Hand Players", "Sum Multi-Hand Players",
                                                    GraphCommand::SumMultiHandPlayers)}});
    set.push_back({"Dealt",
                   "Dealt",
                   BandKind::Menu,
                   {chart("Number Dealt"), chart("Units Won/Lost"), chart("Advantage"), chart("Average Bet"),
                    chart("Total Bet"), chart("Percentage of Dealt Hands"), chart("Win Rate"),
                    chart("Won/Lost per Hand")}});
    // Where name and caption differ, as here and in some bands below, code that looks a chart up
    // must use the first text, exactly as spelled.
    set.push_back(
        {"Percent",
         "Percent",
         BandKind::Menu,
         {chart("True Count Percentages"), chart("Running CountPercentages", "Running Count Percentages"),
          chart("Hand Depth Percentages"),
          chart("Units Bet Percentages", "Units Bet Percentages", "Units BetPercentages")}});
    set.push_back({"Won/Lost",
                   "Won/Lost",
                   BandKind::Menu,
                   {chart("True Count Won/Lost"), chart("Running Count Won/Lost"),
                    chart("Hand Depth Won/Lost"), chart("Floating Advantage")}});
    set.push_back({"Distribution",
                   "Distribution",
                   BandKind::Menu,
                   {chart("True Count Distribution"), chart("Running Count Distribution"),
                    chart("Hand Depth Distribution")}});
    set.push_back({"Bets",
                   "Bets",
                   BandKind::Menu,
                   {chart("True Count Betting"), chart("Running Count Betting"), chart("Hand Depth Betting"),
                    chart("Bet Size")}});
    set.push_back({"Cumulative",
                   "Cumulative",
                   BandKind::Menu,
                   {chart("True Count Cumulative", "True Count Cummulative"),
                    chart("Running Count Cumulative", "Running Count Cummulative"),
                    chart("Hand Depth Cumulative", "Hand Depth Cummulative")}});
    set.push_back({"MP",
                   "MP",
                   BandKind::Menu,
                   {chart("MP Spread vs. Advantage"), chart("MP True Count Advantage"),
                    chart("MP Running Count Advantage"), chart("MP Hand Depth", "MP Hand Depth Advantage"),
                    chart("MP True Count Win Rate"), chart("MP Running Count Win Rate"),
                    chart("MP Hand Depth Win Rate"), chart("MP Hand Types"), chart("MP True Count BJ Rate"),
                    chart("MP Running Count BJ Rate")}});
    set.push_back(
        {"Hands",
         "Hands",
         BandKind::Menu,
         {chart("Hand Types W/L/T", "Hand Types (Hands)"), chart("Hand Types Units", "Hand Types (Units)")}});
    set.push_back({"Streaks",
                   "Streaks",
                   BandKind::Menu,
                   {chart("Hands in a Row"), chart("Hours in a Row"), chart("Units per Hour")}});
    return set;
}

}  // namespace

// Built at the first call and never changed afterwards, so references and views into it stay good
// for the rest of the run.
const bands::BandSet& graphWindowBands() {
    static const bands::BandSet set = buildGraphBands();
    return set;
}

const std::vector<ChartEntry>& chartEntries() {
    // The entries hold views of the names inside the static bands, not copies. Calling
    // graphWindowBands() while this list is being built makes the bands complete first and
    // destroyed last.
    static const std::vector<ChartEntry> entries = [] {
        std::vector<ChartEntry> all;
        // A chart offered in two bands gets an entry for each: "Summary Chart" appears under
        // "GBar" and again under "Charts".
        for (const bands::Band& band : graphWindowBands())
            for (const Tool& tool : band.tools)
                if (tool.kind == ToolKind::Button && graphCommandOf(tool.name) == GraphCommand::Chart)
                    all.push_back({band.name, tool.name});
        return all;
    }();
    return entries;
}

// Works from the name alone, not from the command stored in the tool, so the two must agree. A new
// command tool needs a row in the table below, or its click is taken for a chart and chartEntries
// lists it as one.
GraphCommand graphCommandOf(std::string_view name) {
    // Whole names are compared, so "Hand Types" is a group while "Hand Types W/L/T" goes on to
    // become a chart.
    if (std::find(kGroups.begin(), kGroups.end(), name) != kGroups.end()) return GraphCommand::OpensMenu;
    static const std::pair<std::string_view, GraphCommand> commands[] = {
        {"Show Tool Bar", GraphCommand::ShowToolBar},
        {"Print", GraphCommand::Print},
        {"Exit", GraphCommand::Exit},
        {"printsetup", GraphCommand::PrintSetup},
        {"Sum Multi-Hand Players", GraphCommand::SumMultiHandPlayers},
        {"Three-D", GraphCommand::ThreeD},
        {"Smoothing", GraphCommand::Smoothing},
        {"Backdrop", GraphCommand::Backdrop},
        {"Help", GraphCommand::Help},
        {"File", GraphCommand::OpensMenu},
        {"Charts", GraphCommand::OpensMenu},
        {"Options", GraphCommand::OpensMenu},
        {"Seat", GraphCommand::OpensMenu},
        {"Seat/Player", GraphCommand::Seat},
        {"Seat/Playerx", GraphCommand::Seat},
    };
    for (const auto& [n, c] : commands)
        if (n == name) return c;
    // There is no error result: an unknown or empty name, or "print" in lower case, also ends here
    // as a chart.
    return GraphCommand::Chart;
}

}  // namespace zb::results
