// The multi-process index window's decisions: its rule-set stages, the grid
// a stage lays out, the start of one worker per column, and the poll's
// take-over of the workers' rows into the grid and the strategy.
#include "app/index/logic/multi_index.h"

#include <gtest/gtest.h>

#include <set>

#include "common/index_stage/stage_tables.h"
#include "common/records/file_io.h"
#include "common/records/index_report_record.h"
#include "common/testing/temp_folder.h"

namespace multi_index_cases {

using namespace zb;
using namespace zb::multiindex;
using zb::indexdb::IndRow;
using zb::multiindex::kWhite;
using zb::multiindex::kInsuranceBlock;

// Builds the widest request the tests start from: six decks, table kinds 1 to 6 switched on with
// -1, and mask bytes of 255 so that no cell is held back by the mask. IndexTableTypes is counted
// from 1 here. Insurance is not asked for; a test that needs it sets IndexAddInsurance itself.
SimSetupRecord allTables(bool hole = false) {
    SimSetupRecord s;
    s.DecksChar = 6;
    s.HoleCardingOn = hole ? -1 : 0;
    for (int k = 1; k <= 6; ++k) s.IndexTableTypes[static_cast<std::size_t>(k)] = -1;
    for (auto& table : s.IndexMask)
        for (auto& row : table) row.fill(255);
    for (auto& table : s.IndexMaskHc)
        for (auto& row : table) row.fill(255);
    return s;
}

// Leaves the masks full, so the table switch alone decides what is laid out. The kind is not the
// table number used by the grid and the workers' rows: kind 6 (hard hit/stand) is table 1 there,
// and kind 3 (pairs) is table 0.
SimSetupRecord only(int kind) {
    SimSetupRecord s = allTables();
    for (int k = 1; k <= 6; ++k) s.IndexTableTypes[static_cast<std::size_t>(k)] = k == kind ? -1 : 0;
    return s;
}

// ---- Stages ----

struct PlanCase {
    // `both` becomes s17AndH17. When it or addDas is set, the plan runs through both values of
    // that rule; otherwise the set-up's own das or h17 value holds for the whole plan.
    bool addDas, both;
    std::uint8_t das, h17;
    // The order counts, because the comparison is of whole vectors. In the four-stage plan the
    // last two stages share set 4: DAS/H17 writes it first, and DAS/S17 is then combined into the
    // same cells.
    std::vector<std::pair<std::string, int>> stages;  // label, table set
};

TEST(MultiIndexStages, LabelsAndTableSetsForTheFourSettings) {
    const PlanCase cases[] = {
        {true, true, 1, 1, {{": nDAS/S17", 0}, {": nDAS/H17", 2}, {": DAS/H17", 4}, {": DAS/S17", 4}}},
        {false, false, 1, 0, {{": DAS/S17", 0}}},
        {false, false, 0, 1, {{": nDAS/H17", 0}}},
        {false, true, 1, 1, {{": DAS/S17", 0}, {": DAS/H17", 2}}},
        {false, true, 0, 0, {{": nDAS/S17", 0}, {": nDAS/H17", 2}}},
        {true, false, 1, 0, {{": nDAS/S17", 0}, {": DAS/S17", 4}}},
        {true, false, 1, 1, {{": nDAS/H17", 0}, {": DAS/H17", 4}}},
    };
    for (const PlanCase& c : cases) {
        StageOptions o;
        o.addDas = c.addDas;
        o.s17AndH17 = c.both;
        o.dasChar = c.das;
        o.h17Char = c.h17;
        const auto plan = stagePlan(o);
        std::vector<std::pair<std::string, int>> got;
        for (const Stage& s : plan) got.emplace_back(s.label, s.tableSet);
        EXPECT_EQ(got, c.stages) << "Add DAS " << c.addDas << ", S17 && H17 " << c.both;
        // The rules the workers play agree with the label.
        for (const Stage& s : plan) EXPECT_EQ(stageLabel(s.dasChar, s.h17Char), s.label);
    }
}

// With both options on, stages 0 and 1 are the full nDAS runs and stages 2 and 3 the DAS runs.
// Only stage 3 combines, since it needs the H17 results that stage 2 left in the shared set.
TEST(MultiIndexStages, DasStagesHoldPairsOnlyAndTheLastCombines) {
    StageOptions o;
    o.addDas = o.s17AndH17 = true;
    const auto plan = stagePlan(o);
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_FALSE(plan[0].dasStage);
    EXPECT_FALSE(plan[1].dasStage);
    EXPECT_TRUE(plan[2].dasStage);
    EXPECT_TRUE(plan[3].dasStage);
    EXPECT_FALSE(plan[2].combineWithPrevious);
    EXPECT_TRUE(plan[3].combineWithPrevious);
    // The stage's set-up keeps only the splitting table.
    const SimSetupRecord s = stageSetup(allTables(), plan[2], true, 6, false);
    // Kind 3 is the splitting table. Although the set-up asked for all six kinds, the other five
    // must be off, or a DAS stage would compute them again.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(s.IndexTableTypes[static_cast<std::size_t>(k)] != 0, k == 3) << k;
    EXPECT_EQ(s.IndexAddInsurance, 0);
}

TEST(MultiIndexStages, SoftTablesSkippedInTheH17StageUnlessHoleOrNextCarding) {
    // Either kind of carding alone is enough to keep the soft tables, so the skip happens in just
    // one of the four combinations.
    struct {
        bool hole, next, skipped;
    } const cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const auto& c : cases) {
        StageOptions o;
        o.s17AndH17 = true;
        o.holeCarding = c.hole;
        o.nextCarding = c.next;
        const auto plan = stagePlan(o);
        ASSERT_EQ(plan.size(), 2u);
        EXPECT_FALSE(plan[0].skipSoftTables);
        EXPECT_EQ(plan[1].skipSoftTables, c.skipped) << c.hole << c.next;
        const SimSetupRecord s = stageSetup(allTables(), plan[1], false, 6, false);
        // Kinds 4 and 2 are the soft tables. Kind 6, hard hit/stand, is checked after them to show
        // that the skip does not reach the hard tables.
        EXPECT_EQ(s.IndexTableTypes[4] == 0, c.skipped);
        EXPECT_EQ(s.IndexTableTypes[2] == 0, c.skipped);
        EXPECT_NE(s.IndexTableTypes[6], 0);
    }
}

TEST(MultiIndexStages, StageSetupIsACopyWithTheStageRulesAndAStandardShoe) {
    SimSetupRecord setup = allTables();
    setup.DasChar = 1;
    setup.H17Char = 1;
    // A count that no standard shoe of six decks has, so an element the stage failed to rebuild
    // would show up. The custom rule flag set next serves the same purpose: it must be 0 in the
    // stage's copy.
    setup.ShoeContents.fill(7);
    setup.CustomRuleFlags[12][0] = -1;
    Stage stage{": nDAS/S17", 0, false, false, 0, 0, false};
    const SimSetupRecord s = stageSetup(setup, stage, false, 6, false);
    EXPECT_EQ(s.DasChar, 0);
    EXPECT_EQ(s.H17Char, 0);
    EXPECT_EQ(s.DecksChar, 6);
    // Six decks hold 6 * 4 = 24 cards of each of the first nine ranks, and 6 * 16 = 96 cards of
    // value ten in element 9.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(s.ShoeContents[static_cast<std::size_t>(i)], 24) << i;
    EXPECT_EQ(s.ShoeContents[9], 96);
    EXPECT_EQ(s.CustomRuleFlags[12][0], 0);
    // The generation's set-up is left as it was; a modified deck is kept.
    EXPECT_EQ(setup.DasChar, 1);
    // The last argument says that the deck was modified. The shoe is then taken over from the
    // set-up, so element 9 is still 7 and not 96.
    EXPECT_EQ(stageSetup(setup, stage, false, 6, true).ShoeContents[9], 7);
}

// ---- The grid ----

TEST(MultiIndexGrid, HardHitStandEmptiesTheGridOthersAppend) {
    StageGrid g;
    const SimSetupRecord hard = only(6);
    layOutStage(g, hard, false, ": nDAS/S17", false);
    ASSERT_EQ(g.rows.size(), 2u + 6u);  // title, header, 17 .. 12
    // tableRowBase is the grid row of a table's header line, so table row r lies at base + r and
    // the title at base - 1. Here the title is row 0, the header row 1, and the first hand, 17,
    // row 2.
    EXPECT_EQ(g.tableRowBase[1], 1);
    EXPECT_EQ(g.rows[0].cells[3].text, "Hard Hit/Stand: nDAS/S17");
    EXPECT_TRUE(g.rows[0].merged);
    EXPECT_EQ(g.rows[1].cells[9].text, "X");
    EXPECT_EQ(g.rows[1].cells[10].text, "A");
    EXPECT_EQ(g.rows[2].cells[0].text, "17");
    // The number of cells to compute in each column, which later decides which columns get a
    // worker. Element 0 belongs to the row labels and stays 0; columns 1 to 10 have the six hands
    // 17 to 12.
    EXPECT_EQ(g.columnCells, (std::vector<int>{0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}));

    // A pairs stage adds below; a hard table again starts from an empty grid.
    layOutStage(g, only(3), false, ": DAS/S17", false);
    // The pairs table takes 12 rows: title, header and ten pairs. It starts below the eight rows
    // already there, so its title is row 8, its header row 9 and "A,A" row 10.
    ASSERT_EQ(g.rows.size(), 8u + 12u);
    EXPECT_EQ(g.tableRowBase[0], 9);
    EXPECT_EQ(g.tableRows[1], 0);  // the hard table is not part of this stage
    EXPECT_EQ(g.rows[10].cells[0].text, "A,A");
    // The grid is back at eight rows instead of growing to 28, because a stage that contains the
    // hard hit/stand table clears what earlier stages laid out.
    layOutStage(g, hard, false, ": nDAS/H17", false);
    EXPECT_EQ(g.rows.size(), 8u);
}

TEST(MultiIndexGrid, HoleCardingColumnsAndRowsNeverMarked) {
    StageGrid g;
    SimSetupRecord s = allTables(true);
    layOutStage(g, s, true, "", false);
    EXPECT_EQ(g.cellColumns, 23);
    // One cell more than cellColumns, because cell 0 holds the row's label.
    for (const GridRow& r : g.rows) ASSERT_EQ(r.cells.size(), 24u);
    // The soft doubling table's first row "AT" is laid out and never white.
    const int softDouble = g.tableRowBase[2];
    EXPECT_EQ(g.rows[static_cast<std::size_t>(softDouble + 1)].cells[0].text, "AT");
    // Surrender rows 7 ("8,8") and 10 ("7") are never white, even early.
    const int surrender = g.tableRowBase[5];
    // A white background marks a cell that is to be computed. The masks are full here, so the rows
    // that are not white are left out by the layout's own rule. Surrender row 8, between the two
    // excluded rows, shows that its neighbours are still marked.
    for (int c = 1; c <= 23; ++c) {
        EXPECT_NE(g.rows[static_cast<std::size_t>(softDouble + 1)].cells[static_cast<std::size_t>(c)].back, kWhite);
        EXPECT_NE(g.rows[static_cast<std::size_t>(surrender + 7)].cells[static_cast<std::size_t>(c)].back, kWhite);
        EXPECT_NE(g.rows[static_cast<std::size_t>(surrender + 10)].cells[static_cast<std::size_t>(c)].back, kWhite);
        EXPECT_EQ(g.rows[static_cast<std::size_t>(surrender + 8)].cells[static_cast<std::size_t>(c)].back, kWhite);
    }
    EXPECT_EQ(g.rows[static_cast<std::size_t>(g.tableRowBase[1])].cells[18].text, "AA");
}

TEST(MultiIndexGrid, InsuranceRowMarksTheRunsDecksOrAllEight) {
    SimSetupRecord s = only(6);
    s.IndexAddInsurance = -1;
    StageGrid g;
    layOutStage(g, s, false, "", true);
    const int base = g.tableRowBase[kInsuranceBlock];
    EXPECT_EQ(g.rows[static_cast<std::size_t>(base - 1)].cells[0].text, "Insurance (decks)");
    // In the insurance row the column number is a number of decks, not a dealer card. A six-deck
    // run therefore marks column 6 and no other.
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(g.rows[static_cast<std::size_t>(base + 1)].cells[static_cast<std::size_t>(c)].back == kWhite, c == 6);
    // Six hard hit/stand cells plus the insurance cell. A column's count covers the tables of the
    // stage together, so the worker of column 6 has seven cells to deliver.
    EXPECT_EQ(g.columnCells[6], 7);
    s.IndexAllInsurance = -1;
    layOutStage(g, s, false, "", true);
    // With all insurance asked for, the marks reach column 8 and stop there: column 9 keeps its
    // six hard cells. The counts do not pile up over the repeated calls, because the hard table
    // empties the grid each time.
    EXPECT_EQ(g.columnCells[8], 7);
    EXPECT_EQ(g.columnCells[9], 6);
    layOutStage(g, s, false, "", false);  // a stage after the first
    EXPECT_EQ(g.tableRows[kInsuranceBlock], 0);
}

// ---- Starting the workers ----

TEST(MultiIndexStarts, SlotsFromTheThreadsSetting) {
    // The expected values equal three quarters of the setting, rounded to the nearest whole number
    // with halves going to the even one: 2 gives 1.5 and so 2 slots, 6 gives 4.5 and so 4 slots, 8
    // gives 6.
    const int expected[] = {1, 2, 2, 3, 4, 4, 5, 6};
    for (int t = 1; t <= 8; ++t) EXPECT_EQ(workerSlots(t), expected[t - 1]) << t;
}

TEST(MultiIndexStarts, ColumnsInOrderOneMorePerCompletedColumn) {
    // A setting of 5 gives four slots. Element 0 of the counts is not a column, so the 6 in it
    // starts nothing and the first worker is that of column 1.
    StartSchedule s(std::vector<int>(11, 6), workerSlots(5));
    EXPECT_EQ(s.startNow(), (std::vector<int>{1, 2, 3, 4}));
    // startNow hands out a column once. Asking again without a completion in between must return
    // nothing, or a column would get two workers.
    EXPECT_TRUE(s.startNow().empty());
    s.columnCompleted();
    EXPECT_EQ(s.startNow(), (std::vector<int>{5}));
    s.columnCompleted();
    s.columnCompleted();
    EXPECT_EQ(s.startNow(), (std::vector<int>{6, 7}));
    // Four slots come free but only columns 8, 9 and 10 are left. By then ten columns were started
    // and 1 + 2 + 4 = 7 completed, which leaves the three running.
    for (int i = 0; i < 4; ++i) s.columnCompleted();
    EXPECT_EQ(s.startNow(), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(s.started(), 10);
    EXPECT_EQ(s.running(), 3);
}

TEST(MultiIndexStarts, ColumnWithoutCellsGetsNoWorkerAndIsComplete) {
    // Just columns 1 and 4 have cells. With a single slot, the step from 1 to 4 shows that the
    // empty columns between them neither take the slot nor wait for a completion.
    std::vector<int> cells{0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    StartSchedule s(cells, 1);
    EXPECT_EQ(s.startNow(), (std::vector<int>{1}));
    s.columnCompleted();
    EXPECT_EQ(s.startNow(), (std::vector<int>{4}));
    s.columnCompleted();
    EXPECT_TRUE(s.startNow().empty());
    EXPECT_EQ(s.started(), 2);

    // A stage without any cell is complete before any row arrives.
    StageGrid g;
    SimSetupRecord none = allTables();
    none.IndexTableTypes.fill(0);
    layOutStage(g, none, false, ": DAS/S17", false);
    // With no cells no worker is started, so no row could ever report the end. The poll must see
    // the stage as complete from the beginning, or the generation would wait forever.
    EXPECT_TRUE(StagePoll(g).stageComplete());
    EXPECT_TRUE(StartSchedule(g.columnCells, 4).startNow().empty());
}

// ---- The poll ----

IndRow row(int tnus, int r, int c, std::string val, int color = 65280) {
    IndRow x;
    x.tnus = static_cast<std::int16_t>(tnus);
    x.row = static_cast<std::int16_t>(r);
    x.col = static_cast<std::int16_t>(c);
    x.val = std::move(val);
    x.color = color;
    return x;
}

// The grid has to be laid out before a StagePoll is made on it. The poll writes into this same
// grid, which is why the tests can read the outcome through cell() after take().
struct PollFixture : ::testing::Test {
    StageGrid grid;
    PlayStrategyRecord strategy;
    PlayStrategyExtension extension;
    // Laid out as the first stage and without hole carding, so a set-up that asks for insurance
    // gets its insurance block.
    void lay(const SimSetupRecord& s) { layOutStage(grid, s, false, "", true); }
    const GridCell& cell(int tnus, int r, int c) {
        return grid.rows[static_cast<std::size_t>(grid.tableRowBase[static_cast<std::size_t>(tnus)] + r)]
            .cells[static_cast<std::size_t>(c)];
    }
};

TEST_F(PollFixture, ValuesShownAndColoured) {
    lay(only(6));
    StagePoll poll(grid);
    struct {
        std::string val;
        std::string text;
        std::int32_t fore;
    } const cases[] = {{"-31504", "-4", kWhite}, {"1098", "1098", kWhite}, {"32000", "", 0}, {"-3", "-3", 0}};
    int c = 1;
    // Each value goes into a column of its own, since a cell already taken would ignore the next
    // one. The null strategy and extension limit the take-over to the grid.
    for (const auto& k : cases) {
        const PollOutcome out = poll.take({row(1, 1, c, k.val, 255)}, nullptr, nullptr, {});
        EXPECT_EQ(out.taken, 1);
        EXPECT_EQ(cell(1, 1, c).text, k.text) << k.val;
        EXPECT_EQ(cell(1, 1, c).fore, k.fore) << k.val;
        EXPECT_EQ(cell(1, 1, c).back, 255) << k.val;
        ++c;
    }
}

// An insurance search that found no crossing within its range comes back
// as the top edge: the cell says where the crossing lies, and the strategy
// made from it insures at no count up to there.
TEST_F(PollFixture, AnInsuranceSearchThatRanOffItsRangeSaysSoAndNeverInsuresBelowIt) {
    SimSetupRecord s = allTables();
    s.IndexAddInsurance = -1;
    lay(s);
    StagePoll poll(grid);
    // Column 6 is the six-deck cell, the one this set-up marks. The same value 32000 leaves a hard
    // hit/stand cell empty, but in the insurance block it has to be put into words.
    poll.take({row(kInsuranceBlock, 1, 6, "32000", 255)}, &strategy, &extension, {0, false, false, false});
    EXPECT_EQ(cell(kInsuranceBlock, 1, 6).text, "above +37");
    EXPECT_GT(strategy.InsuranceByDecks[6], 370) << "tenths of a count: not insured at +37 or below";
}

// The worker's insurance cell of a search whose data ended at +18: the cell
// says so, and the strategy insures at no count up to there.
TEST_F(PollFixture, AnInsuranceSearchThatRanOffItsDataSaysWhereItEnded) {
    SimSetupRecord s = allTables();
    s.IndexAddInsurance = -1;
    lay(s);
    StagePoll poll(grid);
    poll.take({row(kInsuranceBlock, 1, 6, "31981", 255)}, &strategy, &extension, {0, false, false, false});
    EXPECT_EQ(cell(kInsuranceBlock, 1, 6).text, "above +18");
    // The bound follows the end of the worker's data, not the search's full range: "above +18"
    // must give a stored value over 18 * 10 = 180.
    EXPECT_GT(strategy.InsuranceByDecks[6], 180) << "tenths of a count: not insured at +18 or below";
}

TEST_F(PollFixture, RowTakenOnceAndForeignRowsIgnored) {
    lay(only(6));
    StagePoll poll(grid);
    EXPECT_EQ(poll.take({}, &strategy, &extension, {}).taken, 0);  // a tick before any row
    EXPECT_EQ(poll.taken(1), 0);
    // The second entry repeats the first within one batch, and the other three point outside the
    // tables laid out. One of the five rows counts, and on the next call with the same rows none
    // does.
    const std::vector<IndRow> rows{row(1, 2, 1, "3"), row(1, 2, 1, "3"),
                                   row(0, 1, 1, "5"),    // pairs: not laid out in this stage
                                   row(1, 7, 1, "5"),    // below the table
                                   row(1, 1, 11, "5")};  // no such column
    EXPECT_EQ(poll.take(rows, &strategy, &extension, {}).taken, 1);
    EXPECT_EQ(poll.take(rows, &strategy, &extension, {}).taken, 0);
    EXPECT_EQ(poll.taken(1), 1);
    // A worker's white is still taken once.
    EXPECT_EQ(poll.take({row(1, 3, 1, "2", kWhite), row(1, 3, 1, "2", kWhite)}, nullptr, nullptr, {}).taken, 1);
    // The cell is still white after the first take, so its colour cannot tell whether it was
    // taken. The poll has to remember that separately, or the column's count would rise with each
    // tick.
    EXPECT_EQ(poll.take({row(1, 3, 1, "2", kWhite)}, nullptr, nullptr, {}).taken, 0);
    EXPECT_EQ(poll.taken(1), 2);
    EXPECT_EQ(cell(1, 2, 1).text, "3");
    // The pairs row would land on the hard table's header line and first row.
    EXPECT_EQ(grid.rows[1].cells[1].text, "2");
    EXPECT_EQ(grid.rows[1].cells[1].back, kHeaderBack);
    EXPECT_EQ(cell(1, 1, 1).back, kWhite);
}

TEST_F(PollFixture, ColumnsCompleteAndTheStageWithThem) {
    SimSetupRecord s = only(6);
    // The mask is indexed by table kind, then row - 1 and column - 1. After clearing it, three
    // marks leave column 3 with two cells and column 8 with one.
    s.IndexMask[6] = {};
    s.IndexMask[6][0][2] = 1;  // row 1, column 3
    s.IndexMask[6][4][2] = 1;  // row 5, column 3
    s.IndexMask[6][1][7] = 1;  // row 2, column 8
    lay(s);
    StagePoll poll(grid);
    EXPECT_FALSE(poll.stageComplete());
    // Column 8 is complete with its single row, while column 3 has one of its two.
    EXPECT_EQ(poll.take({row(1, 1, 3, "1"), row(1, 2, 8, "0")}, nullptr, nullptr, {}).columnsCompleted, 1);
    EXPECT_FALSE(poll.stageComplete());
    // The result counts the columns completed by this call alone. The two repeated rows add
    // nothing, and row 5 completes column 3, so it is 1 and not 2. A running total would make the
    // schedule start too many workers.
    EXPECT_EQ(poll.take({row(1, 1, 3, "1"), row(1, 2, 8, "0"), row(1, 5, 3, "4")}, nullptr, nullptr, {})
                  .columnsCompleted,
              1);
    EXPECT_TRUE(poll.stageComplete());
}

TEST_F(PollFixture, ResultsWrittenIntoTheStrategy) {
    SimSetupRecord s = allTables();
    s.IndexAddInsurance = -1;
    lay(s);
    StagePoll poll(grid);
    const StrategyTarget first{0, false, false, false};
    poll.take({row(4, 1, 2, "3"),                      // soft hit/stand row 1 -> strategy row 2
               row(1, 3, 4, "-2"),                     // hard hit/stand row 3, column 4
               row(kInsuranceBlock, 1, 6, "1.5")},     // insurance, 6 decks
              &strategy, &extension, first);
    // A column c is stored at dealer index c - 1. Soft hit/stand rows are shifted by one against
    // the strategy, so row 1 lands at index 2, while hard row 3 lands at index 2 as row - 1.
    EXPECT_EQ(strategy.indexCell(0, 4, 2, 1), 3);
    EXPECT_EQ(strategy.indexCell(2, 4, 2, 1), 3);  // the H17 set's default
    EXPECT_EQ(strategy.indexCell(0, 1, 2, 3), -2);
    EXPECT_EQ(strategy.InsuranceByDecks[6], 15);   // stored element 5
}

TEST(MultiIndexStrategy, ElementsOfAResult) {
    struct Case {
        // The target's fields are the table set, hole carding, next carding, and whether the
        // result is combined with the one already stored.
        StrategyTarget target;
        int tnus, row, col;
        double v;
        int set, kind, r, d;
        // Two different results share one element as -20000 + 100 * (H17 + 50) + (S17 + 50). For
        // H17 2 and S17 -1 that is -20000 + 5200 + 49 = -14751. The S17 part is held to two
        // digits: 70 + 50 = 120 becomes 99.
        std::int16_t stored;
        // What the element holds before the write. For a combining target this is the H17 result
        // of the stage before, so the order of the stages matters.
        std::int16_t before;
    };
    const Case cases[] = {
        {{0, false, false, false}, 4, 3, 1, 2, 0, 4, 4, 0, 2, 0},       // soft row 3 -> strategy row 4
        {{0, false, true, false}, 4, 3, 1, 2, 0, 4, 2, 0, 2, 0},        // next-carding: no offset
        {{4, false, false, true}, 0, 4, 5, -1, 4, 0, 3, 4, -14751, 2},  // H17 2, S17 -1
        {{4, false, false, true}, 0, 4, 5, 3, 4, 0, 3, 4, 3, 3},        // equal: plain
        {{4, false, false, true}, 0, 4, 5, 70, 4, 0, 3, 4, -20000 + 100 * 50 + 99, 0},  // limited to 99
        {{2, true, false, false}, 3, 2, 15, 7, 2, 3, 1, 14, 7, 0},      // hole-carding column 15
    };
    for (const Case& c : cases) {
        PlayStrategyRecord s;
        PlayStrategyExtension e;
        // The strategy record itself has dealer indexes 0 to 9. Higher ones are hole-carding
        // columns and live in the extension under the same index, so column 15 is read back there
        // at 14.
        if (c.d < 10) s.indexCell(c.set, c.kind, c.r, c.d) = c.before;
        ASSERT_TRUE(writeResult(s, e, c.target, c.tnus, c.row, c.col, c.v));
        const std::int16_t got = c.d < 10 ? s.indexCell(c.set, c.kind, c.r, c.d) : e.extensionCell(c.set, c.kind, c.r, c.d);
        EXPECT_EQ(got, c.stored) << "table " << c.tnus << " row " << c.row << " col " << c.col;
    }
    PlayStrategyRecord s;
    PlayStrategyExtension e;
    EXPECT_FALSE(writeResult(s, e, {}, 1, 12, 1, 1));  // no strategy row 11
    // For table 7, the insurance row, the column is the number of decks. Such results are refused
    // by the return value instead of being written past the end of a table.
    EXPECT_FALSE(writeResult(s, e, {}, 7, 1, 9, 1));   // no 9 decks
    // Hole-carding results stay in their own set.
    ASSERT_TRUE(writeResult(s, e, {0, true, false, false}, 1, 1, 2, 5));
    // An ordinary result for set 0 is also written to set 2 as the H17 default. With hole carding
    // that copy must not be made, so set 2 keeps its 0.
    EXPECT_EQ(s.indexCell(2, 1, 0, 1), 0);
}

TEST(MultiIndexStrategy, AKeyCardStrategyIsMarkedWithItsKeyCardAndStartsEmpty) {
    // (key rank asked for, side-count element marked)
    const std::pair<int, int> cases[] = {{1, 0}, {7, 6}, {10, 9}, {0, 0}, {12, 9}};
    for (const auto& [rank, marked] : cases) {
        PlayStrategyRecord s;
        s.StrategyName = "Hi-Lo";
        // One value is put into each table that belongs to the count, so that a table the
        // preparation forgot to clear would still show it.
        s.indexCell(0, 0, 5, 9) = 4;
        s.CardValues[2] = 10;
        s.BlackCardValues[2] = 10;
        s.CdIndexCounts[0] = 1;
        s.cdIndexCard(0, 0) = 10;
        s.cdIndexHand(0, 0, 0) = 9;
        s.cdIndexValue(0, 0) = 103;
        s.InsuranceByDecks[6] = 30;
        prepareKeyCardStrategy(s, rank);
        EXPECT_NE(s.MultiParameterTables, 0) << rank;
        for (int i = 0; i < 11; ++i) EXPECT_EQ(s.SideCountCards[static_cast<std::size_t>(i)], i == marked ? -1 : 0) << rank;
        EXPECT_EQ(s.indexCell(0, 0, 5, 9), 0);
        EXPECT_EQ(s.CardValues[2], 0);
        EXPECT_EQ(s.BlackCardValues[2], 0);
        EXPECT_EQ(s.CdIndexCounts[0], 0);
        EXPECT_EQ(s.cdIndexCard(0, 0), 0);
        EXPECT_EQ(s.cdIndexHand(0, 0, 0), 0);
        EXPECT_EQ(s.cdIndexValue(0, 0), 0);
        // Clearing must leave a strategy that the general check accepts, not just one full of
        // zeros.
        EXPECT_TRUE(checkPlayStrategy(s).empty());
        // What is not a table of the count stays: the name and the insurance.
        EXPECT_EQ(s.StrategyName, "Hi-Lo");
        EXPECT_EQ(s.InsuranceByDecks[6], 30);
    }
}

// ---- The end of a stage ----

IndexReportRecord titled(const std::string& title) {
    IndexReportRecord r;
    r.Title = title;
    r.CountValues.fill(IndexReportRecord::kEmptySlot);
    return r;
}

// Reads the merged report back as its titles in file order. Titles may come back padded with
// blanks, which are cut off so that they compare with the short names.
std::vector<std::string> titles(const std::filesystem::path& file) {
    std::vector<std::string> out;
    for (const auto& r : readIndexReportFile(file)) {
        std::string t = r.Title;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        out.push_back(t);
    }
    return out;
}

TEST(StageEnd, ReportsAreMergedColumnByColumnAndEmptiedFilesAreNotMergedTwice) {
    zb::testing::TempFolder dir;
    const auto report = dir / "temp.rep";
    writeIndexReportFile(report, {});
    // Column 3 wrote two cells, column 1 one; column 2 has no file.
    writeIndexReportFile(dir / workerReportName(3), {titled("c3 a"), titled("c3 b")});
    // Column 3 was written before column 1, so the expected order shows that the merge goes by
    // column number and not by the time of writing. The missing file of column 2 is passed over.
    writeIndexReportFile(dir / workerReportName(1), {titled("c1 a")});
    const auto last = mergeWorkerReports(dir.path(), 10, report);
    ASSERT_TRUE(last);
    EXPECT_EQ(titles(report), (std::vector<std::string>{"c1 a", "c3 a", "c3 b"}));

    // The next stage: the files are emptied first; only column 2 computes.
    emptyWorkerReports(dir.path(), 10);
    EXPECT_FALSE(std::filesystem::exists(dir / workerReportName(2))) << "emptying creates no file";
    writeIndexReportFile(dir / workerReportName(2), {titled("c2 a")});
    mergeWorkerReports(dir.path(), 10, report);
    EXPECT_EQ(titles(report), (std::vector<std::string>{"c1 a", "c3 a", "c3 b", "c2 a"}));

    // A stage whose workers wrote nothing adds nothing.
    emptyWorkerReports(dir.path(), 10);
    // The result is empty when no record was added, which tells the caller that this stage has no
    // last record.
    EXPECT_FALSE(mergeWorkerReports(dir.path(), 10, report));
    EXPECT_EQ(titles(report).size(), 4u);
}

TEST(StageEnd, AStoppedGenerationsStrategyIsNamedIncompleteWithinThirtyCharacters) {
    // The suffix " (stopped)" takes 10 of the 30 characters, so a longer name is cut to 20.
    // Padding is trimmed before that, and a name that already ends in the suffix does not get it
    // twice.
    struct Case {
        std::string name;
        std::string stopped;
    };
    const Case cases[] = {
        {"Made By Workers", "Made By Workers (stopped)"},
        {"Made By Workers" + std::string(15, ' '), "Made By Workers (stopped)"},
        {"A Name Of Exactly Thirty Chars", "A Name Of Exactly Th (stopped)"},
        {"Made By Workers (stopped)", "Made By Workers (stopped)"},
        {"", " (stopped)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stoppedStrategyName(c.name), c.stopped) << c.name;
        EXPECT_LE(stoppedStrategyName(c.name).size(), 30u);
    }
}

TEST(StageEnd, AStoppedNameAnotherStrategyHasAlreadyGetsANumber) {
    struct Case {
        std::string name;
        // Names already in use; they count as equal even when padded with blanks. The numbering
        // starts at 2 and replaces the plain suffix. " (stopped 2)" takes 12 characters and leaves
        // 18 for the name; the blank at the cut is dropped, so the last case comes to 29.
        std::vector<std::string> taken;
        std::string stopped;
    };
    const Case cases[] = {
        {"HiLo stop test", {}, "HiLo stop test (stopped)"},
        {"HiLo stop test", {"HiLo stop test"}, "HiLo stop test (stopped)"},
        {"HiLo stop test", {"HiLo stop test (stopped)" + std::string(6, ' ')}, "HiLo stop test (stopped 2)"},
        {"HiLo stop test", {"HiLo stop test (stopped)", "HiLo stop test (stopped 2)"}, "HiLo stop test (stopped 3)"},
        {"HiLo stop test (stopped)", {"HiLo stop test (stopped)"}, "HiLo stop test (stopped 2)"},
        {"A Name Of Exactly Thirty Chars", {"A Name Of Exactly Th (stopped)"}, "A Name Of Exactly (stopped 2)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stoppedStrategyName(c.name, c.taken), c.stopped) << c.name;
        EXPECT_LE(stoppedStrategyName(c.name, c.taken).size(), 30u);
    }
}

TEST(StageEnd, TheGenerationsOwnFilesAreRemovedAndNothingElse) {
    zb::testing::TempFolder dir;
    // Worker reports are removed up to column 23, the last one a hole-carding grid has, whichever
    // columns were really used. temp24.rep and the merged temp.rep must survive, as must set-up
    // pairs with other names.
    const std::vector<std::string> own = {"temp1.rep", "temp10.rep", "temp23.rep", "zzzztempIx.zba",
                                          "zzzztempIx.cfa"};
    const std::vector<std::string> others = {"temp.rep",      "temp24.rep",    "zzzztemp21.zba",
                                             "zzzztemp1.cfa", "zzzztemp2.zba", "sl1.REP"};
    for (const auto& name : own)
        writeFileAtomic(dir / name, {});
    for (const auto& name : others)
        writeFileAtomic(dir / name, {});
    removeGenerationFiles(dir.path());
    for (const auto& name : own)
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const auto& name : others)
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    removeGenerationFiles(dir.path());  // nothing left to remove is no error
}

TEST(StageEnd, AFailedWorkerIsNamedWithHowItEndedAndWhatItSaid) {
    struct Case {
        // No value means that the worker never started. A value above 128 is read as 128 plus a
        // signal number, so 128 + 9 is reported as signal 9 and not as status 137.
        std::optional<int> status;
        std::string said;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {std::nullopt, "No such file", {"column headed \"8\" could not be started", "No such file"}},
        {1, "database locked\n", {"column headed \"8\" ended (status 1)", "database locked", "stopped"}},
        {128 + 9, "", {"column headed \"8\" was ended by signal 9"}},
    };
    // The worker of column 7 computes the cells under the heading "8".
    SimSetupRecord sim;
    // The dealer columns begin with the card 2, so column 7 is headed "8". The message uses the
    // heading, because that is what the user sees in the grid.
    ASSERT_EQ(zb::indexstage::columnLabel(sim, 7), "8");
    for (const Case& c : cases) {
        const std::string text = workerFailureMessage(zb::indexstage::columnLabel(sim, 7), c.status, c.said);
        for (const std::string& part : c.parts) EXPECT_NE(text.find(part), std::string::npos) << text;
        EXPECT_EQ(text.find("\n\n"), std::string::npos) << "trailing line ends are dropped: " << text;
    }
}

TEST(StageEnd, TheCreatedStrategyKeepsItsHoleCardingColumnsWithoutTheExtensionFlag) {
    zb::testing::TempFolder dir;
    PlayStrategyRecord s;
    PlayStrategyExtension e;
    s.StrategyName = "Made";
    // The flag is off while the extension holds a value, so the save must write the extension
    // without asking the flag.
    s.DoubleExposure = 0;
    s.indexCell(0, 1, 1, 9) = 3;
    e.extensionCell(0, 1, 1, 15) = -2;  // a dealer hand of hole-carding
    // An old file longer than two records: what follows them stays.
    Bytes old(3 * PlayStrategyRecord::kSize, 7);
    writeFileAtomic(playStrategyPath(dir.path(), 120), old);
    saveCreatedStrategy(dir.path(), 120, s, e);
    const Bytes bytes = readWholeFile(playStrategyPath(dir.path(), 120));
    ASSERT_EQ(bytes.size(), old.size());
    // The strategy record comes first in the file and its extension directly after it, each read
    // here as a block of kSize bytes. The unchanged file length and the final 7 show that the save
    // replaced these two blocks in place.
    const Bytes first(bytes.begin(), bytes.begin() + PlayStrategyRecord::kSize);
    const Bytes second(bytes.begin() + PlayStrategyRecord::kSize, bytes.begin() + 2 * PlayStrategyRecord::kSize);
    EXPECT_EQ(PlayStrategyRecord::fromBytes(first).indexCell(0, 1, 1, 9), 3);
    EXPECT_EQ(PlayStrategyExtension::fromBytes(second).extensionCell(0, 1, 1, 15), -2);
    EXPECT_EQ(bytes.back(), 7);
}

}  // namespace multi_index_cases
