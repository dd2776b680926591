// What a tool of the results window asks for, decided from its key alone:
// a column sort, a menu that only opens, one of the window's commands, or
// the choice of a table. The bands carry the answer as each tool's command
// (a ResultsCommand, the table or column in its tag), so that the window's
// one dispatcher runs a click by its enum; the refusals of commands while a
// run goes on and the reading of the drop-down lists are here too.
#pragma once

#include <optional>
#include <string>

#include "common/toolbands/tool_bands.h"

namespace zb::results {

enum class ToolAction {
    SortAscending,   // "cccc" + column
    SortDescending,  // "dddd" + column
    OpensMenu,       // a menu heading: nothing to do
    Command,
    ChooseTable,
};

enum class ResultsCommand {
    PauseSim,
    HandsLog,
    ViewLog,
    Calculator,
    Exit,
    SideBySide,
    Link,
    Parameters,
    ZbSpread,
    Unlock,
    PrintSetup,
    Print,
    Web,
    PostIt,
    Xml,
    Word,
    ExitReports,
    SumMultiHandPlayers,
    Reports,
    BalloonHelp,
    Charts,
    SimTract,
    AbortSim,
    Reverse,
    Help,
    HelpContents,
    HelpSearch,
    // What the other tools ask for, as their bands carry it.
    ChooseTable,
    SortAscending,
    SortDescending,
    OpensMenu,
};

struct ToolRequest {
    ToolAction action = ToolAction::ChooseTable;
    int sortColumn = 0;  // for the sorts
    ResultsCommand command = ResultsCommand::Help;
};

ToolRequest classifyTool(const std::string& key);

// The command a band's tool carries for a request, and the request of a
// tool as its band describes it (a sort's column in the tool's tag).
ResultsCommand commandOf(const ToolRequest& request);
ToolRequest requestOf(const bands::Tool& tool);

// The message a command answers with while a run goes on (and does nothing
// else); nothing when the command may run.
std::optional<std::string> refusalWhileRunning(ResultsCommand command);

// The refresh interval of an "Updates" choice (" 2 Secs" .. "30 Secs"): the
// number its first two characters hold; nothing for any other text.
std::optional<int> updatesSeconds(const std::string& choice);

// The seat index of a seat list's text: 7 for "All", 0..players-1 for the
// seat numbers listed; nothing for any other text (typed text that names no
// seat changes nothing).
std::optional<int> seatIndexOfChoice(const std::string& text, int players);

// The statistics timer's interval: half the refresh setting at a run's start,
// the whole setting after the user changed it during the run; a setting of 0
// stands for 5 seconds.
int statsTimerMilliseconds(int refreshSeconds, bool changedDuringRun);

}  // namespace zb::results
