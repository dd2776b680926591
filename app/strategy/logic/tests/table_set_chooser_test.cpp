// Tests of table_set_chooser.h: the table-set chooser.
#include <gtest/gtest.h>

#include "app/strategy/logic/composition_indexes.h"
#include "app/strategy/logic/table_set_chooser.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb::strategy;
using zb::PlayStrategyExtension;
using zb::PlayStrategyRecord;

// Checks the table-set chooser and the rows of composition-dependent indexes that are edited as
// text. A ChooserStates holds one state per set and row; it decides which buttons react, is
// updated by a copy, and is saved with the strategy. Table sets travel between the record with its
// extension and the working DecisionTables. For the text rows, setCdRowCount fixes the number of
// rows first, and only then are cells filled in and handed to readCdRows or checkCdRows, which
// store corrected values in the record.
ChooserStates onlySetZero() {
    ChooserStates s;
    s.fill(kUnused);
    for (int row = 0; row <= 5; ++row) chooserState(s, 0, row) = kInUse;
    return s;
}

TEST(TableSetChooser, ASingleStrategyShowsItsNote) {
    ChooserStates s = onlySetZero();
    EXPECT_TRUE(singleStrategyNote(s));
    // One copy button in another set is enough to take the note away.
    chooserState(s, 1, 6) = kCopyButton;
    EXPECT_FALSE(singleStrategyNote(s));
    EXPECT_EQ(deckHeading(0, 0), "Single");
    EXPECT_EQ(deckHeading(3, 0), "Mult.");
    EXPECT_EQ(deckHeading(2, 1), "1-2");
    EXPECT_EQ(deckHeading(5, 1), "4-8");
}

TEST(TableSetChooser, ClicksFindOnlyButtonsThatReact) {
    ChooserStates s = onlySetZero();
    // Only row 2 of set 6 is made to react; the rest of that set stays grey. Results are pairs of
    // set and row.
    chooserState(s, 6, 2) = kInUse;
    EXPECT_EQ(chooserButtonAt(s, 10, 35), std::make_optional(std::make_pair(0, 1)));
    EXPECT_EQ(chooserButtonAt(s, 70, 5), std::nullopt);  // set 1 is grey
    EXPECT_EQ(chooserButtonAt(s, 420, 65), std::make_optional(std::make_pair(6, 2)));
    EXPECT_EQ(chooserButtonAt(s, 10, 27), std::nullopt);  // between two rows
}

TEST(TableSetChooser, CopyTakesTheSourceSetAndMarksTheRows) {
    PlayStrategyRecord r;
    PlayStrategyExtension x;
    // With this flag at -1, set 2 is filled from set 0 and set 3 from set 1; the values 7 and 9
    // show which source was used.
    r.DoubleExposure = -1;
    r.indexCell(0, 2, 3, 4) = 7;
    r.indexCell(1, 2, 3, 4) = 9;
    // Extension cells live in a separate object and have to be copied along with the record's
    // cells, or the new set would be incomplete.
    x.extensionCell(0, 2, 3, 15) = 11;
    ChooserStates s = onlySetZero();
    copyTableSet(r, x, s, 2);
    EXPECT_EQ(r.indexCell(2, 2, 3, 4), 7);
    EXPECT_EQ(x.extensionCell(2, 2, 3, 15), 11);
    copyTableSet(r, x, s, 3);
    EXPECT_EQ(r.indexCell(3, 2, 3, 4), 9);
    for (int row = 0; row <= 5; ++row) EXPECT_EQ(chooserState(s, 3, row), kCopied);
}

TEST(TableSetChooser, ASetGoesIntoTheTablesAndBackIntoItsKinds) {
    PlayStrategyRecord r;
    PlayStrategyExtension x;
    r.indexCell(4, 0, 2, 5) = 3;  // store kind 0: the split table
    DecisionTables t;
    tablesFromSet(r, x, 4, false, t);
    EXPECT_EQ(t.cell(kSplitKind, 2, 5), 3);
    t.cell(kHardStandKind, 1, 8) = -1;  // store kind 1
    tablesIntoSet(t, 4, false, r, x);
    EXPECT_EQ(r.indexCell(4, 1, 1, 8), -1);
    // Writing set 4 back must leave the other sets alone; set 0 stands for them here.
    EXPECT_EQ(r.indexCell(0, 1, 1, 8), 0);
}

TEST(TableSetChooser, SavingWritesTheStatesAndDeckSplitUnlessSavingIsOff) {
    zb::testing::TempFolder dir;
    PlayStrategyRecord r;
    PlayStrategyExtension x;
    ChooserStates s = onlySetZero();
    chooserState(s, 0, 2) = kEdited;
    // The last argument turns saving off. The result is false in both calls, so the file count is
    // what shows that nothing was written.
    EXPECT_FALSE(saveChooserStrategy(dir.path(), 130, r, x, s, 1, true));
    EXPECT_EQ(dir.fileCount(), 0);
    EXPECT_FALSE(saveChooserStrategy(dir.path(), 130, r, x, s, 1, false));
    PlayStrategyRecord saved = zb::LoadPlayerRecord(dir.path(), 130);
    EXPECT_EQ(saved.SingleColumnsDecks, 1);
    EXPECT_EQ(saved.tableSetMode(0, 2), kEdited);
    EXPECT_EQ(saved.tableSetMode(3, 0), kUnused);
    EXPECT_FALSE(saveChooserStrategy(dir.path(), 13, r, x, s, 0, false));  // slot 13 is file 105
    EXPECT_TRUE(std::filesystem::exists(dir / "USP105.dat"));
}

// ------------------------------------------------------------ composition-dependent rows

PlayStrategyRecord rowsOf(int kind, std::vector<CdRow> rows, std::vector<CdRow>* back = nullptr) {
    PlayStrategyRecord r;
    std::vector<CdRow> grid = rows;
    setCdRowCount(grid, r, kind, static_cast<int>(rows.size()));
    // setCdRowCount takes the grid by reference and can change it, so the typed rows are put back
    // before they are read.
    grid = rows;
    readCdRows(grid, r, kind);
    // Hands out the grid after reading, with the cells as readCdRows corrected them.
    if (back) *back = grid;
    return r;
}

struct ChooserCase {
    int kind;
    const char* dealer;
    const char* player;
    const char* message;  // nullptr: passes
};

// For hard hit/stand the ace counts 1: "t,a" is 11 and passes, "9,A" is 10 and "T,8" is 18, and
// both are refused. A ten may be typed as 10, T or X in either case.
TEST(CompositionIndexes, RowChecks) {
    const ChooserCase cases[] = {
        {kCdHardDouble, "6", "5,6", nullptr},
        {kCdHardDouble, "6", "5,6,A", "Row 1: Double Down, Insurance and Surrender can only have two player cards."},
        {kCdHardStand, "10", "t,a", nullptr},
        {kCdHardStand, "10", "9,A", "Row 1: Player cards out of range for Hard H/S."},
        {kCdHardStand, "10", "T,8", "Row 1: Player cards out of range for Hard H/S."},
        {kCdSurrender, "9", "2,2", nullptr},
        {kCdSurrender, "9", "X,8", "Row 1: Player cards out of range for Surrender."},
        {kCdInsurance, "10", "8,8", "Row 1: Dealer card must be Ace for Insurance."},
        {kCdInsurance, "a", "8,8", nullptr},
        {kCdHardDouble, "", "5,6", "Row 1: No dealer card specified."},
        {kCdHardDouble, "6", "5", "Row 1: Must have at least two player cards."},
    };
    for (const auto& c : cases) {
        std::vector<CdRow> rows = {{"", c.dealer, c.player, "1", ""}};
        PlayStrategyRecord r;
        setCdRowCount(rows, r, c.kind, 1);
        rows = {{"", c.dealer, c.player, "1", ""}};
        auto message = checkCdRows(rows, r, c.kind);
        if (c.message) {
            ASSERT_TRUE(message.has_value()) << c.dealer << " " << c.player;
            EXPECT_EQ(*message, c.message);
        } else {
            // The streamed *message is evaluated only when the check fails, which is when a
            // message exists.
            EXPECT_FALSE(message.has_value()) << *message;
        }
    }
}

// Switching a row off adds 100 to its stored dealer card, so an ace becomes 101. The check has to
// look at the card without the 100, or a switched-off insurance row would be refused for lacking
// an ace.
TEST(CompositionIndexes, ASwitchedOffRowIsCheckedByItsDealerCard) {
    struct Case {
        int kind;
        const char* dealer;
        const char* player;
    };
    const Case cases[] = {
        {kCdInsurance, "A", "8,8"}, {kCdHardDouble, "6", "5,6"}, {kCdSurrender, "X", "8,8"}};
    for (const Case& c : cases) {
        PlayStrategyRecord r;
        std::vector<CdRow> rows(1);
        setCdRowCount(rows, r, c.kind, 1);
        rows = {{"A", c.dealer, c.player, "1", ""}};
        EXPECT_EQ(checkCdRows(rows, r, c.kind), std::nullopt) << c.kind;
        EXPECT_GE(r.cdIndexCard(c.kind, 0), 100) << "the row is switched off";
    }
}

TEST(CompositionIndexes, OnlyTheFirstFailingRowIsTold) {
    PlayStrategyRecord r;
    std::vector<CdRow> rows(3);
    setCdRowCount(rows, r, kCdHardDouble, 3);
    // Rows 2 and 3 are both faulty; the check stops at row 2, and its message counts rows from 1.
    rows = {{"", "6", "5,6", "1", ""}, {"", "", "5,6", "1", ""}, {"", "", "5", "1", ""}};
    EXPECT_EQ(checkCdRows(rows, r, kCdHardDouble), std::optional<std::string>("Row 2: No dealer card specified."));
}

TEST(CompositionIndexes, EntriesAreCorrectedAsStored) {
    std::vector<CdRow> back;
    PlayStrategyRecord r = rowsOf(kCdHardStand, {{"a", "14", "t,9", "150", "h"}, {"", "x", "7,-3,20", "-120", "Q"}}, &back);
    EXPECT_EQ(r.cdIndexCard(0, 0), 110);  // ten, switched off
    // Indexes are cut to -99..99 and stored with 100 added: 150 becomes 99 and is kept as 199, and
    // -120 in the next row becomes -99 and is kept as 1.
    EXPECT_EQ(r.cdIndexValue(0, 0), 199);
    // The suit "h" is accepted and stored as 3, while the unknown "Q" in the second row is stored
    // as 0.
    EXPECT_EQ(r.CdIndexFlags[0], 3);
    // The grid gets the corrected values back, so the user sees what was stored and not what was
    // typed.
    EXPECT_EQ(back[0].off, "A");
    EXPECT_EQ(back[0].dealer, "10");
    EXPECT_EQ(back[0].player, "10,9");
    EXPECT_EQ(back[0].index, "99");
    EXPECT_EQ(back[0].suit, "H");
    EXPECT_EQ(r.cdIndexCard(0, 1), 10);
    EXPECT_EQ(r.cdIndexHand(0, 1, 1), 0);   // a card below zero is none
    EXPECT_EQ(r.cdIndexHand(0, 1, 2), 10);  // above ten is ten
    EXPECT_EQ(r.cdIndexValue(0, 1), 1);
    EXPECT_EQ(r.CdIndexFlags[1], 0);
    // A letter index is cleared and the stored index stays.
    std::vector<CdRow> rows = back;
    rows[1].index = "abc";
    readCdRows(rows, r, kCdHardStand);
    EXPECT_EQ(r.cdIndexValue(0, 1), 1);
    // A new row comes from empty cells.
    setCdRowCount(rows, r, kCdHardStand, 3);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].dealer, "");
    EXPECT_EQ(rows[2].index, "0");
}

}  // namespace
