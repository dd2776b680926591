// Tests of table_display.h: how a decision table is drawn in the strategy-table window.
#include "app/strategy/logic/table_display.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/strategy/logic/table_editing.h"

namespace {

using namespace zb::strategy;
namespace cc = cell_colours;

// Checks the way from a stored table code to a drawn cell and the way back from typed text, pens
// and tool captions to a code. One 16-bit number carries plain indexes, always and never, special
// plays, running counts, reverse indexes and pairs of indexes, so the ranges must not run into
// each other. Its meaning also depends on the table kind, which is why the case tables pair a code
// with a kind. The whole-table tests fill a DecisionTables and a strategy record, call
// refreshTable and inspect the resulting view.
struct CellCase {
    const char* what;
    int kind;
    std::int16_t code;
    // Set while a removed entry is being edited: the cell is then black, and otherwise it looks
    // like an empty index cell.
    bool removedBlack;
    const char* text;
    std::uint32_t back;
    std::uint32_t fore;
};

// Colour follows the play and not the code: -32000 means always, which is red for standing but
// green for doubling, and 32000 is the reverse in a hit/stand table.
TEST(TableDisplay, EachCodeAsItIsDrawn) {
    // Several codes are a base plus a value: -25003 is -25000 - 3, a running count of -3, and
    // -31496 is -31500 + 4, a reverse index of 4. In the split table -8701 is -10000 + 12 * 100 +
    // 99, shown as 12/99. With a bar both parts are raised by 50: -15201 is -20000 + 47 * 100 +
    // 99, shown as -3|49. Codes that fit no such form in their table are printed as plain numbers.
    const CellCase cases[] = {
        {"index", kHardStandKind, 4, false, "4", cc::kCyan, cc::kBlack},
        {"never in a hit/stand table", kHardStandKind, 32000, false, "", cc::kGreen, cc::kBlack},
        {"always in a hit/stand table", kSoftStandKind, -32000, false, "", cc::kRed, cc::kBlack},
        {"always in a double table", kHardDoubleKind, -32000, false, "", cc::kGreen, cc::kBlack},
        {"a special play shown as an index", kHardStandKind, 1003, false, "13", cc::kCyan, cc::kBlack},
        {"1009 reads never", kHardStandKind, 1009, false, "", cc::kGreen, cc::kBlack},
        {"1048 in a double table", kHardDoubleKind, 1048, false, "", cc::kRed, cc::kBlack},
        {"10017 reads always", kHardStandKind, 10017, false, "", cc::kRed, cc::kBlack},
        {"running count in hard hit/stand", kHardStandKind, -25003, false, "-3", cc::kYellow, cc::kBlack},
        {"running count in soft hit/stand", kSoftStandKind, -25003, false, "-3", cc::kOrange, cc::kBlack},
        {"reverse in the split table", kSplitKind, -31496, false, "4", cc::kBlue, cc::kWhite},
        {"reverse in surrender", kSurrenderKind, -31496, false, "4", cc::kBlue, cc::kWhite},
        {"reverse elsewhere", kHardStandKind, -31496, false, "", cc::kCyan, cc::kBlack},
        {"two indexes /", kSplitKind, -8701, false, "12/99", cc::kCyan, cc::kBlack},
        {"two indexes |", kSplitKind, -15201, false, "-3|49", cc::kCyan, cc::kBlack},
        {"-2000 is no two-index code", kSplitKind, -2000, false, "-2000", cc::kCyan, cc::kBlack},
        {"-10000 is no two-index code", kSplitKind, -10000, false, "-10000", cc::kCyan, cc::kBlack},
        {"-8701 in a double table", kHardDoubleKind, -8701, false, "-8701", cc::kCyan, cc::kBlack},
        {"removed entry being edited", kSoftStandKind, -32222, true, "", cc::kBlack, cc::kBlack},
        {"removed entry otherwise", kSoftStandKind, -32222, false, "", cc::kCyan, cc::kBlack},
    };
    for (const auto& c : cases) {
        ShownCell cell = showCell(c.code, c.kind, c.removedBlack);
        EXPECT_EQ(cell.text, c.text) << c.what;
        EXPECT_EQ(cell.back, c.back) << c.what;
        EXPECT_EQ(cell.fore, c.fore) << c.what;
    }
}

TEST(TableDisplay, RowLabelsOfEachLayout) {
    TableLook hard = tableLook(kHardStandKind, false, false);
    EXPECT_EQ(hard.rowLabels[0], "17");
    EXPECT_EQ(hard.rowLabels[7], "2-10");
    // An empty label marks a row without a hand, which refreshTable paints grey.
    EXPECT_EQ(hard.rowLabels[8], "");
    EXPECT_EQ(tableLook(kHardStandKind, true, false).rowLabels[9], "12");
    EXPECT_EQ(tableLook(kSoftStandKind, true, false).rowLabels[0], "AT");
    EXPECT_EQ(tableLook(kSoftDoubleKind, false, false).rowLabels[7], "A2");
    TableLook surrender = tableLook(kSurrenderKind, false, false);
    EXPECT_EQ(surrender.rowLabels[6], "");
    EXPECT_EQ(surrender.rowLabels[7], "8,8");
    // The third argument changes the surrender rows: 8,8 moves up from row 7 to row 6 and the last
    // row becomes 7.
    TableLook early = tableLook(kSurrenderKind, false, true);
    EXPECT_EQ(early.rowLabels[6], "8,8");
    EXPECT_EQ(early.rowLabels[9], "7");
    EXPECT_EQ(tableLook(kSplitKind, false, false).fourthPen, "Split < Value");
}

TEST(TableDisplay, RowsWithoutAHandAreGreyAndSpecialPlaysAreListedOnce) {
    DecisionTables t;
    t.cell(kHardStandKind, 0, 0) = 1040;
    // The same special play in a second cell must not add a second line to specialActions.
    t.cell(kHardStandKind, 0, 1) = 1040;
    t.cell(kHardStandKind, 1, 1) = 1043;
    t.cell(kHardStandKind, 8, 0) = 7;  // no hand in row 8 of this table
    zb::PlayStrategyRecord s;
    DisplayInputs in;
    in.kind = kHardStandKind;
    in.strategyName = "Mine";
    TableView view = refreshTable(t, s, in);
    EXPECT_EQ(view.heading, "    Mine: Hard Hit/Stand Table");
    EXPECT_EQ(view.cells[0][0].text, "KC");
    EXPECT_EQ(view.cells[1][1].text, "G1");
    EXPECT_EQ(view.specialActions, (std::vector<std::string>{"KC - Key Count", "G1 - Group I"}));
    EXPECT_EQ(view.cells[8][0].back, cc::kGrey);
    EXPECT_EQ(view.cells.front().size(), 10u);
    EXPECT_TRUE(view.runningCountTool);
    EXPECT_TRUE(view.compositionButton);

    // The hard hit/stand codes are still in t, so the list checked below also shows that only the
    // table on view is searched for special plays. The minus sign of -1049 does not change its
    // name.
    t.cell(kSplitKind, 2, 3) = -1049;
    in.kind = kSplitKind;
    view = refreshTable(t, s, in);
    EXPECT_EQ(view.cells[2][3].text, "P$");
    EXPECT_EQ(view.specialActions, (std::vector<std::string>{"P$ - Split, except when suited"}));
    EXPECT_FALSE(view.compositionButton);
    EXPECT_TRUE(view.fourthPenShown);
}

TEST(TableDisplay, TheInsurancePageShowsNoTable) {
    DecisionTables t;
    zb::PlayStrategyRecord s;
    DisplayInputs in;
    in.kind = kInsuranceCountsKind;
    in.strategyName = "Mine";
    TableView view = refreshTable(t, s, in);
    EXPECT_EQ(view.heading, "    Mine: ");
    EXPECT_TRUE(view.cells.empty());
    EXPECT_EQ(view.cdIndexKind, 3);
    EXPECT_EQ(tableTabs(false).size(), 7u);
    // The view is still the insurance page, so the last check covers that page with the
    // multi-parameter setting at -1.
    s.MultiParameterTables = -1;
    EXPECT_EQ(tableTabs(true).size(), 6u);
    EXPECT_FALSE(refreshTable(t, s, in).colourKey);
}

TEST(TableDisplay, CompositionDependentCellsAreMarked) {
    DecisionTables t;
    // Filling the table with 3 gives a marked cell a known text, "3&", wherever the mark might
    // land.
    for (int h = 0; h < 10; ++h)
        for (int c = 0; c < 10; ++c) t.cell(kHardStandKind, h, c) = 3;
    zb::PlayStrategyRecord s;
    // Kind 0 is the hard hit/stand list, and three of its entries are filled in below.
    s.CdIndexCounts[0] = 3;
    // 10,6 against a ten: hard 16, grid row 2, column 9.
    s.cdIndexCard(0, 0) = 10;
    s.cdIndexHand(0, 0, 0) = 10;
    s.cdIndexHand(0, 0, 1) = 6;
    // The same switched off: not marked.
    s.cdIndexCard(0, 1) = 110;
    s.cdIndexHand(0, 1, 0) = 9;
    s.cdIndexHand(0, 1, 1) = 7;
    // A hand of 4 lies outside the table: passed over.
    s.cdIndexCard(0, 2) = 1;
    s.cdIndexHand(0, 2, 0) = 2;
    s.cdIndexHand(0, 2, 1) = 2;
    DisplayInputs in;
    in.kind = kHardStandKind;
    TableView view = refreshTable(t, s, in);
    // View indexes start at 0: row 0 is 17, so 16 is row 1, and a dealer's ten is column 8.
    EXPECT_EQ(view.cells[1][8].text, "3&");
    // Counting over the whole grid shows that neither the switched-off entry nor the hand of 4
    // puts a mark in some other cell.
    int marked = 0;
    for (const auto& row : view.cells)
        for (const auto& cell : row) marked += cell.text.find('&') != std::string::npos;
    EXPECT_EQ(marked, 1);
}

struct DisplayEntryCase {
    const char* typed;
    int kind;
    // The table set matters for the bar form, which is accepted in set 4 but not in set 0.
    int set;
    std::int16_t pen;
    bool refused;
    std::int16_t code;
    const char* text;
};

// Plain indexes are held to -300..300, while 1040 passes unchanged as a special play. Text that is
// no number becomes 0, and 2.5 loses its fraction. With the reverse pen the number is added to the
// base of -31500, so 150 is cut to 99 and stored as -31401; there 1040 is only a large number and
// is cut as well. In pairs the second part is cut to 99 after a slash and to 49 after a bar.
TEST(TableEditing, TypedEntries) {
    const DisplayEntryCase cases[] = {
        {"500", kHardStandKind, 0, 0, false, 300, "300"},
        {"-301", kHardStandKind, 0, 0, false, -300, "-300"},
        {"1040", kHardStandKind, 0, 0, false, 1040, "1040"},
        {"abc", kHardStandKind, 0, 0, false, 0, "0"},
        {"", kHardStandKind, 0, 0, false, 0, "0"},
        {"2.5", kHardStandKind, 0, 0, false, 2, "2"},
        {"4", kSplitKind, 0, kReverseBase, false, -31496, "4"},
        // A reverse index holds -99..99, so its code stays a reverse code.
        {"150", kSurrenderKind, 0, kReverseBase, false, -31401, "99"},
        {"-300", kSplitKind, 0, kReverseBase, false, -31599, "-99"},
        {"1040", kSplitKind, 0, kReverseBase, false, -31401, "99"},
        {"2/3", kSplitKind, 0, kReverseBase, true, 0, ""},
        {"12/150", kSplitKind, 0, 0, false, -8701, "12/99"},
        {"-3|60", kSplitKind, 4, 0, false, -15201, "-3|49"},
        {"-3|60", kSplitKind, 4, kReverseBase, true, 0, ""},
        {"1|2", kSplitKind, 0, 0, false, 0, "0"},  // not a number in table set 0
        {"a/2", kSplitKind, 0, 0, false, 0, ""},
    };
    for (const auto& c : cases) {
        EntryResult r = commitEntry(c.typed, c.kind, c.set, c.pen);
        EXPECT_EQ(r.refused, c.refused) << c.typed;
        // A refused entry has only its message checked; the code and text in its case are fillers.
        if (c.refused) {
            EXPECT_EQ(r.message, "Not supported for reverse indices.") << c.typed;
            continue;
        }
        EXPECT_EQ(r.code, c.code) << c.typed;
        EXPECT_EQ(r.text, c.text) << c.typed;
    }
}

TEST(TableEditing, PensByTableAndPanel) {
    EXPECT_EQ(panelPen(kHardStandKind, 4).code, 32000);
    EXPECT_EQ(panelPen(kHardStandKind, 5).code, -32000);
    // Panels 4 and 5 swap their codes between hit/stand and split, so a panel number means nothing
    // without its table kind.
    EXPECT_EQ(panelPen(kSplitKind, 4).code, -32000);
    EXPECT_EQ(panelPen(kSplitKind, 5).code, 32000);
    EXPECT_TRUE(panelPen(kSoftDoubleKind, 6).typing());
    // Panel 0 also depends on the table: it is the reverse pen for surrender, with white text to
    // match the blue cells, and the removing pen for doubling.
    EXPECT_EQ(panelPen(kSurrenderKind, 0).code, kReverseBase);
    EXPECT_TRUE(panelPen(kSurrenderKind, 0).whiteText);
    EXPECT_EQ(panelPen(kHardDoubleKind, 0).code, kRemovedEntry);
    EXPECT_EQ(toolPen(kHardDoubleKind, "No Double Down").code, 32000);
    EXPECT_EQ(toolPen(kSplitKind, "Split < Value").code, kReverseBase);
    EXPECT_EQ(toolPen(kHardStandKind, "*KC - Key Count").code, 0);
    EXPECT_EQ(defaultPen(kSurrenderKind, false).code, 32000);
    EXPECT_EQ(defaultPen(kSplitKind, false).code, -32000);
    EXPECT_EQ(defaultPen(kSplitKind, true).colour, cc::kOrange);
    // The typed count is added to -25000, so "2" gives -24998 and an empty entry counts as 0.
    EXPECT_EQ(runningCountCode("2"), -24998);
    EXPECT_EQ(runningCountCode(""), -25000);
    // Code 1049 is stored negative, whereas 1040 is stored as it is; readers therefore have to
    // accept -1049.
    EXPECT_EQ(specialPlayCode(1049), -1049);
    EXPECT_EQ(specialPlayCode(1040), 1040);
}

TEST(SpecialPlays, EveryCodeHasItsTextFromOneTable) {
    EXPECT_EQ(specialPlayText(1001), "*A - Surrender 10,6 only");
    EXPECT_EQ(specialPlayText(1010), "*J - Pivot");
    EXPECT_EQ(specialPlayText(1035), "*S5' - Hit with 5 or more cards or suited 678 possibl") << "cut to 53";
    EXPECT_EQ(specialPlayText(1036).size(), 53u);
    EXPECT_EQ(specialPlayText(1036).substr(0, 5), "*S5\" ");
    // Gaps within the range, codes beyond either end and the negative of another code give an
    // empty text instead of an error.
    for (int code : {1038, 1039, 1042, 1000, 1050, 1060, 1061, 0, -1048})
        EXPECT_EQ(specialPlayText(code), "") << code;
    EXPECT_EQ(specialPlayText(1049), "*P$ - Split, except when suited");
    EXPECT_EQ(specialPlayText(-1049), "*P$ - Split, except when suited");
    EXPECT_EQ(specialPlayTexts().size(), 60u);
    for (const std::string& text : specialPlayTexts())
        EXPECT_LE(text.size(), 53u);
}

TEST(SpecialPlays, ShortNamesAndTheCodesListedUnderSpecialActions) {
    const std::pair<int, const char*> names[] = {{1001, "A"},  {1021, "S3"},  {1040, "KC"},
                                                 {1043, "G1"}, {-1049, "P$"}, {1038, ""}};
    for (const auto& [code, name] : names)
        EXPECT_EQ(specialPlayShortName(code), name) << code;
    // 1040 and 1099 are the edges of the listed range, and -1049 counts as 1049.
    for (int code : {1040, 1041, 1043, 1047, 1049, -1049, 1099})
        EXPECT_TRUE(listedSpecialPlay(code)) << code;
    // 1048 lies inside the range but is left out, in keeping with showCell, which draws it as a
    // plain colour without a name.
    for (int code : {1001, 1037, 1039, 1048, 1100, 32000, -32000})
        EXPECT_FALSE(listedSpecialPlay(code)) << code;
}

}  // namespace
