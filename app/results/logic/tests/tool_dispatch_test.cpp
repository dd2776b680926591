// The results window's tools: what each key asks for, the commands refused
// while a run goes on, the refresh choices, the seat lists and the timer.
#include "app/results/logic/tool_dispatch.h"

#include <gtest/gtest.h>

#include "app/results/logic/results_toolbar.h"

namespace {

using namespace zb::results;

// A sort key is a four-letter prefix for the direction followed by a two-digit column, so "cccc12"
// must give ascending on column 12 and "dddd03" descending on column 3.
TEST(ToolDispatch, SortKeysCarryTheirColumn) {
    struct Case {
        const char* key;
        ToolAction action;
        int column;
    } cases[] = {
        {"dddd03", ToolAction::SortDescending, 3},
        {"cccc03", ToolAction::SortAscending, 3},
        {"cccc12", ToolAction::SortAscending, 12},
        {"dddd00", ToolAction::SortDescending, 0},
    };
    for (const Case& c : cases) {
        const ToolRequest r = classifyTool(c.key);
        EXPECT_EQ(r.action, c.action) << c.key;
        EXPECT_EQ(r.sortColumn, c.column) << c.key;
    }
}

// Headings and tables are both names without a command. Only the list of headings in isMenuHeading
// tells them apart, so a heading missing from it would be classed as a table.
TEST(ToolDispatch, MenuHeadingsDoNothingAndTablesAreChosen) {
    for (const char* key :
         {"SortA", "SortD", "Streaks", "Dealt Hands", "Won/Lost Tables", "Cumulative Charts"})
        EXPECT_EQ(classifyTool(key).action, ToolAction::OpensMenu) << key;
    for (const char* key :
         {"Summary Chart", "True Count Won/Lost", "Session Data III", "Side Bet Probabilities"})
        EXPECT_EQ(classifyTool(key).action, ToolAction::ChooseTable) << key;
}

// A tool can be read in two ways, by the command and tag it carries or by its name. This walks
// through every band and holds requestOf and classifyTool to the same answer.
TEST(ToolDispatch, EveryCommandToolOfTheBarsIsACommandOrAMenu) {
    // Every tool the bars hold either opens a menu, is a command, chooses a
    // table (and then carries a table number), or is a list the combo
    // handler reads.
    for (const ToolBand& band : resultsWindowBands())
        for (const ToolEntry& tool : band.tools) {
            // The command a tool carries is the request of its key.
            const ToolRequest carried = requestOf(tool);
            const ToolRequest named = classifyTool(tool.name);
            EXPECT_EQ(carried.action, named.action) << band.name << " / " << tool.name;
            EXPECT_EQ(carried.command, named.command) << band.name << " / " << tool.name;
            EXPECT_EQ(carried.sortColumn, named.sortColumn) << band.name << " / " << tool.name;
            // The comparison above covers every kind of tool; the check on table numbers below is
            // for buttons alone.
            if (tool.kind != ToolKind::Button) continue;
            const ToolRequest r = classifyTool(tool.name);
            if (r.action == ToolAction::ChooseTable) {
                // ChooseTable is also what classifyTool returns for a name it doesn't know, so a
                // button with a mistyped name ends up here. A tag of 0 is accepted for just two
                // names.
                EXPECT_TRUE(tool.tag != 0 || tool.name == "Summary Chart" || tool.name == "Dummy")
                    << band.name << " / " << tool.name;
            }
        }
    // Two names may share one command, and names that look alike may not: "Exit2" and "exit" lead
    // to different commands.
    EXPECT_EQ(classifyTool("SimTractNum").command, ResultsCommand::SimTract);
    EXPECT_EQ(classifyTool("Exit2").command, ResultsCommand::ExitReports);
    EXPECT_EQ(classifyTool("exit").command, ResultsCommand::Exit);
}

TEST(ToolDispatch, CommandsRefusedDuringARun) {
    EXPECT_EQ(refusalWhileRunning(ResultsCommand::SideBySide), "Cannot use Side by Side when sim is running");
    EXPECT_EQ(refusalWhileRunning(ResultsCommand::SimTract), "Cannot use SimTract when sim is running");
    EXPECT_EQ(refusalWhileRunning(ResultsCommand::Reports), "Cannot print while simulation is running.");
    EXPECT_EQ(refusalWhileRunning(ResultsCommand::Charts),
              "You must wait until the simulation is complete before displaying graphs.");
    // An empty result means the command may go ahead during a run.
    for (auto c : {ResultsCommand::AbortSim, ResultsCommand::PauseSim, ResultsCommand::HandsLog})
        EXPECT_FALSE(refusalWhileRunning(c));
}

TEST(ToolDispatch, UpdatesChoicesGiveTheirSeconds) {
    // The seconds stand in the order of updatesChoices(), so a change to that list needs the same
    // change here.
    const int expected[] = {2, 3, 4, 5, 10, 15, 30};
    for (std::size_t i = 0; i < updatesChoices().size(); ++i)
        EXPECT_EQ(updatesSeconds(updatesChoices()[i]), expected[i]) << updatesChoices()[i];
    EXPECT_FALSE(updatesSeconds("ab Secs"));
    EXPECT_FALSE(updatesSeconds(""));
    // A setting of 0 reads as 5 seconds, the same fallback the timer uses.
    EXPECT_EQ(updatesText(0), "5 Secs");
    EXPECT_EQ(updatesText(10), "10 Secs");
}

TEST(ToolDispatch, SeatListsNameOnlyTheSeatsInPlay) {
    // "All" gives 7, one past the last seat index 6, however many players there are.
    EXPECT_EQ(seatIndexOfChoice("All", 1), 7);
    EXPECT_EQ(seatIndexOfChoice("1", 1), 0);
    EXPECT_EQ(seatIndexOfChoice("3", 7), 2);
    // Seat 3 has index 2, which needs at least three players.
    EXPECT_FALSE(seatIndexOfChoice("3", 2));
    EXPECT_FALSE(seatIndexOfChoice("0", 7));
    EXPECT_FALSE(seatIndexOfChoice("x", 7));
    EXPECT_FALSE(seatIndexOfChoice("12", 7));
}

TEST(ToolDispatch, TheTimerTicksAtHalfTheSettingUntilTheUserChangesIt) {
    // Before a change by the user each second counts 500 ms, so 5 gives 2500; afterwards it counts
    // 1000 ms, so 10 gives 10000.
    EXPECT_EQ(statsTimerMilliseconds(5, false), 2500);
    EXPECT_EQ(statsTimerMilliseconds(0, false), 2500);
    EXPECT_EQ(statsTimerMilliseconds(10, true), 10000);
}

}  // namespace
