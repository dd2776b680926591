// The index windows' tables as grid descriptions: the composition-dependent
// list's texts and result cells, and a stage's grid with its merged title
// lines and colours.
#include "app/index/logic/index_grids.h"

#include <gtest/gtest.h>

namespace {

using namespace zb;
using namespace zb::index;
namespace mi = zb::multiindex;

TEST(CdListGrid, NamesEachKindByTheListAndAnUnknownKindByItsNumber) {
    const struct {
        int kind;
        const char* label;
    } cases[] = {{1, "Hard DD"},  {4, "Soft H/S"},  {5, "Surrender"},
                 {6, "Hard H/S"}, {7, "Insurance"}, {0, "- - - Select - - -"},
                 {2, "2"},        {11, "11"},       {-1, "-1"}};
    for (const auto& c : cases)
        EXPECT_EQ(cdKindLabel(c.kind), c.label) << c.kind;
}

TEST(CdListGrid, OneRowPerIndexUnderTheHeadingsWithTheResultsEmpty) {
    SimSetupRecord sim;
    sim.CdCount = 2;
    sim.CdDealerCard[0] = 10;
    sim.CdPlayerCards[0] = {10, 6};
    sim.CdValue[0] = 6;
    sim.CdDealerCard[1] = 1;
    sim.CdPlayerCards[1] = {7, 1};
    sim.CdValue[1] = 4;
    const grid::GridDescription g = cdListGrid(sim);
    ASSERT_EQ(g.rows(), 2);
    ASSERT_EQ(g.cols(), 4);
    EXPECT_EQ(g.colHeadings(), (std::vector<std::string>{"Dealer", "Player", "Decision", "Result"}));
    EXPECT_EQ(g.text(0, 0), "10");
    EXPECT_EQ(g.text(0, 1), "10,6");
    EXPECT_EQ(g.text(1, 0), "A");
    EXPECT_EQ(g.text(1, 2), "Soft H/S");
    EXPECT_EQ(g.text(1, kCdResultColumn), "");
    EXPECT_FALSE(g.anyEditable());
    // A count of 0 is read as one row, a count past the list's 18 as 18.
    for (const auto& [count, rows] : {std::pair{0, 1}, std::pair{18, 18}, std::pair{40, 18}}) {
        sim.CdCount = static_cast<std::int16_t>(count);
        EXPECT_EQ(cdListGrid(sim).rows(), rows) << count;
    }
}

TEST(CdListGrid, AResultShowsOnItsColourWithWhiteTextOnlyOnBlue) {
    for (const CellColour colour : {CellColour::Red, CellColour::Green, CellColour::Cyan, CellColour::Blue}) {
        CellView view;
        view.colour = colour;
        view.listText = "Hit < 3";
        const grid::Cell cell = cdResultCell(view);
        EXPECT_EQ(cell.text, "Hit < 3");
        EXPECT_EQ(cell.back, rgbOf(colour));
        EXPECT_EQ(cell.fore, colour == CellColour::Blue ? grid::colours::kWhite : grid::colours::kBlack);
    }
}

TEST(StageGridDescription, KeepsTextsAndColoursAndMergesTitleLines) {
    mi::StageGrid stage;
    stage.cellColumns = 3;
    mi::GridRow title;
    title.cells.assign(4, {"Hard Hit/Stand", mi::kHeaderBack, mi::kHeaderFore});
    title.merged = true;
    mi::GridRow row;
    row.cells = {{"16", mi::kLabelBack, mi::kHeaderFore}, {"", mi::kWhite, 0}, {"-4", 65280, 16777215}, {}};
    mi::GridRow shortRow;  // a row that leaves its last columns out
    shortRow.cells = {{"black", 0, 16777215}};
    stage.rows = {title, row, shortRow};

    const grid::GridDescription g = stageGridDescription(stage);
    ASSERT_EQ(g.rows(), 3);
    ASSERT_EQ(g.cols(), 4);
    EXPECT_EQ(g.spans(), (std::vector<grid::Span>{{0, 0, 1, 4}}));
    EXPECT_EQ(g.text(0, 0), "Hard Hit/Stand");
    EXPECT_EQ(g.cell(1, 0).back, static_cast<grid::Colour>(mi::kLabelBack));
    EXPECT_EQ(g.cell(1, 1).back, grid::colours::kWhite);
    EXPECT_EQ(g.cell(1, 2).text, "-4");
    EXPECT_EQ(g.cell(1, 2).back, grid::colours::kGreen);
    EXPECT_EQ(g.cell(1, 2).fore, grid::colours::kWhite);
    EXPECT_EQ(g.cell(1, 3).back, static_cast<grid::Colour>(mi::kGridBack));
    // A black cell stays black (0 would be the grid's own white); the cells
    // the row leaves out are the grid's grey.
    EXPECT_NE(g.cell(2, 0).back, grid::colours::kNone);
    EXPECT_LT(g.cell(2, 0).back, 0x020202u);
    EXPECT_EQ(g.cell(2, 3).back, static_cast<grid::Colour>(mi::kGridBack));
    EXPECT_TRUE(g.fillWidth());
}

}  // namespace
