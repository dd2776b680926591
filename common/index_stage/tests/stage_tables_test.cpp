// The tables of an index stage: rows, labels, player values, columns, and
// which cells a stage marks, worked by hand from the grid layout.
#include <gtest/gtest.h>

#include "common/index_stage/stage_tables.h"

namespace stage_tables_cases {

using namespace zb::indexstage;
using zb::SimSetupRecord;

// Each table switch is on and both masks are filled, so a cell that isMarked turns down was turned
// down by the layout or a column rule, not by its mask byte.
SimSetupRecord allTables() {
    SimSetupRecord s;
    s.DecksChar = 6;
    // Switches 1 to 6 take -1 as on. The insurance row is not among them: it has its own switch,
    // IndexAddInsurance, which a test sets when it needs it.
    for (int k = 1; k <= 6; ++k) s.IndexTableTypes[static_cast<std::size_t>(k)] = -1;
    // Both masks are filled so that a test can flip HoleCardingOn without touching them.
    for (auto& table : s.IndexMask)
        for (auto& row : table) row.fill(255);
    for (auto& table : s.IndexMaskHc)
        for (auto& row : table) row.fill(255);
    return s;
}

// Comparing whole vectors checks the number of rows, their order and their text in one
// expectation.
std::vector<std::string> labels(const StageTable& t) {
    std::vector<std::string> out;
    for (const auto& r : t.rows) out.push_back(r.label);
    return out;
}
std::vector<int> players(const StageTable& t) {
    std::vector<int> out;
    for (const auto& r : t.rows) out.push_back(r.player);
    return out;
}

TEST(StageTables, UpCardLayout) {
    const auto tables = stageTables(allTables(), false);
    // An ASSERT, because the lines below index tables[0] to tables[5] and must not run on a
    // shorter list.
    ASSERT_EQ(tables.size(), 6u);
    // The layout order is not the order of the kind numbers: it runs 6, 4, 1, 2, 3, 5.
    const int order[] = {kHardStand, kSoftStand, kHardDouble, kSoftDouble, kSplit, kSurrender};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(tables[i].kind, order[i]);
    EXPECT_EQ(labels(tables[0]), (std::vector<std::string>{"17", "16", "15", "14", "13", "12"}));
    EXPECT_EQ(players(tables[0]), (std::vector<int>{17, 16, 15, 14, 13, 12}));
    EXPECT_EQ(labels(tables[1]), (std::vector<std::string>{"A7"}));
    // Soft hit/stand rows carry the soft total, so A7 is 18.
    EXPECT_EQ(players(tables[1]), (std::vector<int>{18}));
    EXPECT_EQ(players(tables[2]), (std::vector<int>{11, 10, 9, 8, 7}));
    EXPECT_EQ(labels(tables[3]).front(), "A9");
    // Soft doubling does not carry the total: A9 is 10, one more than the side card.
    EXPECT_EQ(players(tables[3]), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3}));
    // The pair of aces comes first and carries 1, so the values do not simply fall from the top
    // row.
    EXPECT_EQ(players(tables[4]), (std::vector<int>{1, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    // Row 7 holds a place with no label and player 0. The pair rows below it carry 10 and 9, not
    // their totals 16 and 14, so pairCard is what names the card.
    EXPECT_EQ(labels(tables[5]), (std::vector<std::string>{"17", "16", "15", "14", "13", "12", "", "8,8", "7,7"}));
    EXPECT_EQ(players(tables[5]), (std::vector<int>{17, 16, 15, 14, 13, 12, 0, 10, 9}));
    EXPECT_EQ(tables[5].rows[7].pairCard, 8);
    EXPECT_EQ(tables[5].rows[8].pairCard, 7);
}

TEST(StageTables, ColumnsAndDealerValues) {
    SimSetupRecord s = allTables();
    EXPECT_EQ(columnCount(s), 10);
    EXPECT_EQ(columnLabel(s, 1), "2");
    EXPECT_EQ(columnLabel(s, 9), "X");
    EXPECT_EQ(columnLabel(s, 10), "A");
    EXPECT_EQ(dealerValue(s, 1), 2);
    EXPECT_EQ(dealerValue(s, 9), 10);
    EXPECT_EQ(dealerValue(s, 10), 1);
    // Switching the mode changes count, labels and values together: hard 4 to 20 give 17 columns
    // and AA to A6 another 6, which makes 23, and the last column's value is 23 + 3 = 26.
    s.HoleCardingOn = -1;
    EXPECT_EQ(columnCount(s), 23);
    EXPECT_EQ(columnLabel(s, 1), "4");
    EXPECT_EQ(columnLabel(s, 17), "20");
    EXPECT_EQ(columnLabel(s, 18), "AA");
    EXPECT_EQ(columnLabel(s, 23), "A6");
    EXPECT_EQ(dealerValue(s, 1), 4);
    EXPECT_EQ(dealerValue(s, 23), 26);
}

TEST(StageTables, MarkedCellsOfEachMode) {
    struct Case {
        const char* what;
        bool hole, next, early;
        int kind, row, column;
        bool marked;
    };
    // Rows and columns count from 1, so in up-card mode column 5 is a 6 and column 6 is a 7. Some
    // cases name a cell past the layout, such as row 7 of the six hard hit/stand rows or column 11
    // of 10; isMarked must answer false there rather than index with it.
    const Case cases[] = {
        {"surrender against 6 in up-card mode", false, false, false, kSurrender, 1, 5, false},
        {"surrender against 7 in up-card mode", false, false, false, kSurrender, 1, 6, true},
        {"surrender row 7 without early surrender", false, false, false, kSurrender, 7, 8, false},
        {"surrender row 7 with early surrender", false, false, true, kSurrender, 7, 8, true},
        {"surrender row 10 with early surrender", false, false, true, kSurrender, 10, 10, true},
        {"surrender row 10 with early surrender, hole-carding", true, false, true, kSurrender, 10, 10, false},
        {"surrender row 7 with early surrender, hole-carding", true, false, true, kSurrender, 7, 10, false},
        {"surrender against hard 4 with hole-carding", true, false, false, kSurrender, 1, 1, true},
        {"soft doubling AT with hole-carding", true, false, false, kSoftDouble, 1, 3, false},
        {"soft doubling A9 with hole-carding", true, false, false, kSoftDouble, 2, 3, true},
        {"soft hit/stand row 9 with next-carding", false, true, false, kSoftStand, 9, 1, true},
        {"soft hit/stand row 2 without next-carding", false, false, false, kSoftStand, 2, 1, false},
        {"hard hit/stand row 7 in up-card mode", false, false, false, kHardStand, 7, 1, false},
        {"hard hit/stand row 10 with hole-carding", true, false, false, kHardStand, 10, 23, true},
        {"column 11 in up-card mode", false, false, false, kSplit, 1, 11, false},
    };
    for (const Case& c : cases) {
        // A fresh set-up per case keeps the mode switches of one case out of the next.
        SimSetupRecord s = allTables();
        s.HoleCardingOn = c.hole ? -1 : 0;
        s.NextCardingOn = c.next ? -1 : 0;
        // Without this flag a case whose table is absent from the list would pass with nothing
        // compared.
        bool found = false;
        for (const auto& t : stageTables(s, c.early))
            if (t.kind == c.kind) {
                found = true;
                EXPECT_EQ(isMarked(s, t, c.row, c.column), c.marked) << c.what;
            }
        EXPECT_TRUE(found) << c.what;
    }
}

TEST(StageTables, EarlySurrenderRowsAndNextCardingLabels) {
    SimSetupRecord s = allTables();
    // Surrender is laid out last, so back() is its table.
    const StageTable early = stageTables(s, true).back();
    // With early surrender the 8,8 row follows 12 directly, there is no 7,7 row, and the hard
    // totals 5, 6 and 7 close the table.
    EXPECT_EQ(labels(early), (std::vector<std::string>{"17", "16", "15", "14", "13", "12", "8,8", "5", "6", "7"}));
    EXPECT_EQ(players(early), (std::vector<int>{17, 16, 15, 14, 13, 12, 10, 5, 6, 7}));
    s.NextCardingOn = -1;
    const StageTable soft = stageTables(s, false)[1];
    EXPECT_EQ(labels(soft), (std::vector<std::string>{"A9", "A8", "A7", "A6", "A5", "A4", "A3", "A2", ""}));
    // The last row has no label yet carries 12, and the cases above expect row 9 to be marked, so
    // an empty label alone does not mean an uncomputed row.
    EXPECT_EQ(players(soft).back(), 12);
}

TEST(StageTables, TheStageSelectionReachesTheWorkers) {
    SimSetupRecord s = allTables();
    s.IndexAddInsurance = -1;
    // The flags are positional: dasStage, skipSoftTables, stageFinished.
    const SimSetupRecord das = selectStage(s, {true, false, false});
    const auto dasTables = stageTables(das, false);
    ASSERT_EQ(dasTables.size(), 1u);
    EXPECT_EQ(dasTables[0].kind, kSplit);
    const SimSetupRecord hard = selectStage(s, {false, true, true});
    // Six tables less the two soft ones leave four.
    EXPECT_EQ(stageTables(hard, false).size(), 4u);
    EXPECT_TRUE(insuranceColumns(hard).empty());
    // selectStage works on a copy, so s still has its insurance switch on and marks the column of
    // its 6 decks.
    EXPECT_EQ(insuranceColumns(s), std::vector<int>{6});
    s.IndexAllInsurance = -1;
    EXPECT_EQ(insuranceColumns(s), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Nothing on: nothing marked.
    SimSetupRecord none;
    // A deck count without any switch must mark nothing, the insurance row included.
    none.DecksChar = 2;
    EXPECT_TRUE(markedCells(none, false).empty());
}

TEST(StageTables, GridBlocks) {
    // Kinds start at 1, so blocks[0] is only a filler; the 0 at index 3 is the real block of the
    // splitting table.
    const int blocks[] = {0, 3, 2, 0, 4, 5, 1, 7};
    for (int kind = 1; kind <= 7; ++kind) EXPECT_EQ(gridBlock(kind), blocks[kind]) << kind;
}

}  // namespace stage_tables_cases
