// The hand log viewer's tool bar: a sound description whose tools carry the
// names the viewer dispatches by, with their commands, and the lists the
// viewer fills.
#include "app/results/logic/hand_log_tools.h"

#include <gtest/gtest.h>

namespace {

using namespace zb;
using namespace zb::results;

TEST(HandLogViewerBands, EveryToolTheViewerRunsIsThereWithItsCommand) {
    const bands::BandSet& set = handLogViewerBands();
    EXPECT_TRUE(bands::bandFaults(set).empty());
    const struct {
        const char* name;
        HandLogCommand command;
        bands::ToolKind kind;
    } cases[] = {
        {"Back", HandLogCommand::Back, bands::ToolKind::Button},
        {"Next", HandLogCommand::Next, bands::ToolKind::Button},
        {"suitson", HandLogCommand::Suits, bands::ToolKind::Button},
        {"Excel", HandLogCommand::Export, bands::ToolKind::Button},
        {"Print", HandLogCommand::Print, bands::ToolKind::Button},
        {"Exit2", HandLogCommand::Exit, bands::ToolKind::Button},
        {"Help", HandLogCommand::Help, bands::ToolKind::Button},
        {"Show Balloon Help", HandLogCommand::Balloons, bands::ToolKind::Button},
        {"Seat", HandLogCommand::Seat, bands::ToolKind::DropDown},
        {"Bonus", HandLogCommand::Bonus, bands::ToolKind::DropDown},
    };
    for (const auto& c : cases) {
        const bands::Tool* tool = bands::findTool(set, c.name);
        ASSERT_NE(tool, nullptr) << c.name;
        EXPECT_EQ(tool->commandAs<HandLogCommand>(), c.command) << c.name;
        EXPECT_EQ(tool->kind, c.kind) << c.name;
    }
    // The suits mark is the viewer's to set; the specials tool stays hidden.
    EXPECT_EQ(bands::findTool(set, "suitson")->check, bands::CheckRule::SetByWindow);
    EXPECT_FALSE(bands::findTool(set, "bonuseson")->visible);
}

}  // namespace
