// What a tool of the results window asks for; see tool_dispatch.h.
#include "app/results/logic/tool_dispatch.h"

#include <map>

namespace zb::results {
namespace {

// Maps the key of a tool to its command by exact, case-sensitive match. The table is built on the
// first call and lives until the program ends, so the returned reference and iterators into it
// stay valid. A key that is added to a bar but not here is taken for a table by classifyTool.
const std::map<std::string, ResultsCommand>& commands() {
    static const std::map<std::string, ResultsCommand> table = {
        {"Pause Sim", ResultsCommand::PauseSim},
        {"handslog", ResultsCommand::HandsLog},
        {"View Log", ResultsCommand::ViewLog},
        {"Calculator", ResultsCommand::Calculator},
        {"exit", ResultsCommand::Exit},
        {"sidebyside", ResultsCommand::SideBySide},
        {"Link", ResultsCommand::Link},
        {"Parameters", ResultsCommand::Parameters},
        {"ZbSpread", ResultsCommand::ZbSpread},
        {"Unlock", ResultsCommand::Unlock},
        {"printsetup", ResultsCommand::PrintSetup},
        {"Print2", ResultsCommand::Print},
        {"WWW", ResultsCommand::Web},
        {"Post-It", ResultsCommand::PostIt},
        {"XML", ResultsCommand::Xml},
        {"MS Word", ResultsCommand::Word},
        {"Exit2", ResultsCommand::ExitReports},
        {"Sum Multi-Hand Players", ResultsCommand::SumMultiHandPlayers},
        {"Reports", ResultsCommand::Reports},
        {"Show Balloon Help", ResultsCommand::BalloonHelp},
        {"Charts", ResultsCommand::Charts},
        {"SimTract", ResultsCommand::SimTract},
        {"SimTractNum", ResultsCommand::SimTract},
        {"Abort Sim", ResultsCommand::AbortSim},
        {"Reverse", ResultsCommand::Reverse},
        {"Help", ResultsCommand::Help},
        {"miHContents", ResultsCommand::HelpContents},
        {"miHSearch", ResultsCommand::HelpSearch},
    };
    return table;
}

// Exact comparison against the fixed list. classifyTool asks this before it looks at the commands,
// so a name in both lists would open a menu and its command would never be reached.
bool isMenuHeading(const std::string& key) {
    static const char* const headings[] = {"SortA",
                                           "SortD",
                                           "Streaks",
                                           "Hand Types",
                                           "Multi-Player Charts",
                                           "TC",
                                           "RC",
                                           "Depth",
                                           "Units",
                                           "Dealt Hands",
                                           "Percentage Charts",
                                           "Distribution Charts",
                                           "Bet Charts",
                                           "Cumulative Charts",
                                           "Won/Lost Charts",
                                           "Percentage Tables",
                                           "Multi-Player Tables",
                                           "Distribution Tables",
                                           "Bet Tables",
                                           "Cumulative Tables",
                                           "Won/Lost Tables"};
    for (const char* h : headings)
        if (key == h) return true;
    return false;
}

// The column of a sort key's last two characters; 0 when they are no number.
int sortColumnOf(const std::string& key) {
    // Four prefix letters and two digits make six characters. In a shorter key such as "dddd3" the
    // last two would reach into the prefix, so it gives 0 at once.
    if (key.size() < 6) return 0;
    int column = 0;
    for (char c : key.substr(key.size() - 2)) {
        if (c < '0' || c > '9') return 0;
        // Builds the number from left to right: for "cccc12" column becomes 1, then 1 * 10 + 2 =
        // 12. Two digits keep the result between 0 and 99.
        column = column * 10 + (c - '0');
    }
    return column;
}

}  // namespace

// Tries the sort prefixes, then the menu headings, then the commands, and the first match wins.
// Nothing is reported for an unknown key, as the last branch accepts whatever is left. The field
// command is set only for ToolAction::Command and keeps its default otherwise.
ToolRequest classifyTool(const std::string& key) {
    ToolRequest r;
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix and not for "dddd" anywhere in the key.
    if (key.rfind("dddd", 0) == 0) {
        r.action = ToolAction::SortDescending;
        r.sortColumn = sortColumnOf(key);
    } else if (key.rfind("cccc", 0) == 0) {
        r.action = ToolAction::SortAscending;
        r.sortColumn = sortColumnOf(key);
    } else if (isMenuHeading(key)) {
        r.action = ToolAction::OpensMenu;
    } else if (auto it = commands().find(key); it != commands().end()) {
        r.action = ToolAction::Command;
        r.command = it->second;
    } else {
        // The request holds no table number; a caller has to take it from elsewhere, such as the
        // tool's tag.
        r.action = ToolAction::ChooseTable;
    }
    return r;
}

// Folds a request into a single command value, the reverse of what requestOf does. The request's
// own command counts only when the action is Command; for the other actions it is a leftover
// default and must not be read.
ResultsCommand commandOf(const ToolRequest& request) {
    switch (request.action) {
        case ToolAction::SortAscending:
            return ResultsCommand::SortAscending;
        case ToolAction::SortDescending:
            return ResultsCommand::SortDescending;
        case ToolAction::OpensMenu:
            return ResultsCommand::OpensMenu;
        case ToolAction::ChooseTable:
            return ResultsCommand::ChooseTable;
        case ToolAction::Command:
            break;
    }
    return request.command;
}

// Gives the same request as classifyTool but works from the command and tag stored in the tool,
// without parsing its name. For the two sort commands the tag is the column, so it has to agree
// with the digits in the tool's name.
ToolRequest requestOf(const bands::Tool& tool) {
    ToolRequest r;
    r.command = tool.commandAs<ResultsCommand>();
    switch (r.command) {
        case ResultsCommand::SortAscending:
            r.action = ToolAction::SortAscending;
            r.sortColumn = tool.tag;
            break;
        case ResultsCommand::SortDescending:
            r.action = ToolAction::SortDescending;
            r.sortColumn = tool.tag;
            break;
        case ResultsCommand::OpensMenu:
            r.action = ToolAction::OpensMenu;
            break;
        case ResultsCommand::ChooseTable:
            r.action = ToolAction::ChooseTable;
            break;
        default:
            r.action = ToolAction::Command;
            break;
    }
    // This has to come after the switch, which still needs the carried command. Without the reset,
    // the two ways of making a request would differ in this field for sorts, menus and tables.
    if (r.action != ToolAction::Command) r.command = ResultsCommand::Help;  // as classifyTool leaves it
    return r;
}

// Returns the message to show, or nothing when the command is allowed. It doesn't check whether a
// run is going on, so callers should ask only while one is.
std::optional<std::string> refusalWhileRunning(ResultsCommand command) {
    switch (command) {
        case ResultsCommand::SideBySide:
            return "Cannot use Side by Side when sim is running";
        case ResultsCommand::SimTract:
            return "Cannot use SimTract when sim is running";
        case ResultsCommand::Reports:
            return "Cannot print while simulation is running.";
        case ResultsCommand::Charts:
            return "You must wait until the simulation is complete before displaying graphs.";
        default:
            return std::nullopt;
    }
}

std::optional<int> updatesSeconds(const std::string& choice) {
    // The number is read from the first two characters, so a lone "5" is refused although "5 Secs"
    // is accepted.
    if (choice.size() < 2) return std::nullopt;
    int seconds = 0;
    for (char c : choice.substr(0, 2)) {
        // Skipping blanks lets one-digit choices through: "5 Secs" is cut to "5 " and gives 5,
        // while "10 Secs" gives 10.
        if (c == ' ') continue;
        if (c < '0' || c > '9') return std::nullopt;
        seconds = seconds * 10 + (c - '0');
    }
    // Catches "0 Secs" and a choice that starts with two blanks, both of which leave seconds at 0.
    if (seconds <= 0) return std::nullopt;
    return seconds;
}

std::optional<int> seatIndexOfChoice(const std::string& text, int players) {
    // 7 is no seat but the mark for all of them; real seats run from 0 to 6. It is returned before
    // the number of players is looked at.
    if (text == "All") return 7;
    // The test for empty text must stay ahead of those that read text[0].
    if (text.empty() || text.size() > 1 || text[0] < '1' || text[0] > '7') return std::nullopt;
    const int seat = text[0] - '1';
    // The seat is counted from 0 by now, so with 2 players "2" gives 1 and passes, while "3" gives
    // 2 and is refused.
    if (seat >= players) return std::nullopt;
    return seat;
}

int statsTimerMilliseconds(int refreshSeconds, bool changedDuringRun) {
    // Zero or a negative setting falls back to 5 seconds, so the interval is never 0.
    const int seconds = refreshSeconds <= 0 ? 5 : refreshSeconds;
    return changedDuringRun ? seconds * 1000 : seconds * 500;
}

}  // namespace zb::results
