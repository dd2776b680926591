// The Indexes page: the preset index sets byte by byte, the grid of each
// table with its cell toggles and its select and clear buttons, the
// hole-carding mask, the composition-dependent list and the option interlocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/setup/logic/index_masks.h"
#include "app/setup/logic/tests/setup_fixture.h"

namespace zb::setup {
namespace {

using testing::consistentSetup;
using ::testing::ElementsAre;
using testing::FormFixture;

// A cell of the standard mask as the presets name it: type, row position and
// up-card column (2..9 are 0..7, a ten 8, an Ace 9).
using Cell = std::tuple<int, int, int>;

// Where the standard mask starts in the bytes toBytes() gives. Reading at a fixed position ties
// the preset tests to the stored layout as well as to the array in memory, so a field added or
// resized ahead of the mask makes them fail.
constexpr std::size_t kIndexMaskOffset = 3725;

// The offsets of the selected bytes of the standard mask, read from the
// record as it is stored: t + 7 r + 70 c.
std::set<int> selectedOffsets(const SimSetupRecord& r) {
    // The 700 bytes are 7 types by 10 rows by 10 columns, with the type running fastest: hard 16 v
    // 9, cell {6, 1, 7}, is byte 6 + 7 + 490 = 503. A byte counts as selected when it is not zero,
    // so the exact value needs a check of its own.
    const Bytes bytes = r.toBytes();
    std::set<int> offsets;
    for (int i = 0; i < 700; ++i)
        if (bytes[kIndexMaskOffset + static_cast<std::size_t>(i)] != 0) offsets.insert(i);
    return offsets;
}

// Uses the same formula as selectedOffsets, so the two sets can be compared directly. Being a set,
// it ignores the order of the cells and would also hide a cell listed twice.
std::set<int> offsetsOf(const std::vector<Cell>& cells) {
    std::set<int> offsets;
    for (const auto& [t, r, c] : cells)
        offsets.insert(t + 7 * r + 70 * c);
    return offsets;
}

// Sweet 16: hard 16 v 9, X; 15 v X; 13 v 2, 3; 12 v 2..6 (rows 17, 16, 15,
// 14, 13, 12 are 0..5); doubling 11 v A; 10 v X, A; 9 v 2, 7 (rows 11, 10, 9,
// 8, 7 are 0..4).
const std::vector<Cell> kSweet16Cells = {{6, 1, 7}, {6, 1, 8}, {6, 2, 8}, {6, 4, 0}, {6, 4, 1},
                                         {6, 5, 0}, {6, 5, 1}, {6, 5, 2}, {6, 5, 3}, {6, 5, 4},
                                         {1, 0, 9}, {1, 1, 8}, {1, 1, 9}, {1, 2, 0}, {1, 2, 5}};

class IndexPage : public FormFixture {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the fixture's version, so it has to be called here, before the
        // set-up is opened.
        FormFixture::SetUp();
        open(consistentSetup());
    }
    void press(Ctl array, int index) { controls().click({array, index}); }
    bool tableTicked(int type) { return controls().ticked({Ctl::optType, type}); }
    const ControlState& grid() { return controls().state({Ctl::GI}); }
};

// The cases run one after another on the same form, so each also shows that a preset replaces the
// one before: the two pair splits {3, 1, 3} and {3, 1, 4} of the second case must be gone in the
// third.
TEST_F(IndexPage, PresetsGiveTheirExactMasks) {
    struct Case {
        int preset;
        std::vector<Cell> extra;
        std::vector<int> ticked, unticked;
    };
    // Insurance makes up the count in each name, as an option and not as a mask cell: 15 shared
    // cells and insurance are 16, two more cells give 18 and four more give 20.
    const Case cases[] = {
        {kSweet16, {}, {6, 1}, {5, 2, 3, 4}},
        {kIllustrious18, {{3, 1, 3}, {3, 1, 4}}, {6, 1, 3}, {5, 2, 4}},
        {kCatch20, {{1, 3, 3}, {1, 3, 4}, {2, 1, 3}, {2, 1, 4}}, {6, 1, 2}, {5, 3, 4}},
    };
    for (const Case& c : cases) {
        press(Ctl::SSInd, c.preset);
        std::vector<Cell> expected = kSweet16Cells;
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(selectedOffsets(current.sim), offsetsOf(expected)) << c.preset;
        for (int type : c.ticked)
            EXPECT_TRUE(tableTicked(type)) << c.preset << " " << type;
        for (int type : c.unticked)
            EXPECT_FALSE(tableTicked(type)) << c.preset << " " << type;
        EXPECT_TRUE(controls().ticked({Ctl::optIndOpt, 3})) << "insurance is added";
        // Hard 16 v 9 is in all three presets. selectedOffsets accepts any value but zero, so the
        // stored value is pinned here.
        EXPECT_EQ(current.sim.IndexMask[6][1][7], kSelected) << "selected bytes hold 255";
    }
}

TEST_F(IndexPage, FabFourAfterSweetSixteenAddsTheFourSurrenders) {
    press(Ctl::SSInd, kSweet16);
    // This cell is not one of the four the preset selects. If the preset only added its cells and
    // did not clear the surrender table first, the leftover byte would break the comparison below.
    current.sim.IndexMask[kSurrender][6][0] = kSelected;  // an old surrender byte goes
    press(Ctl::SSInd, kAddFab4);
    std::vector<Cell> expected = kSweet16Cells;
    // In surrender rows 17, 16, 15, 14 are 0..3, so these are 15 v 9, X, A and 14 v X.
    for (const Cell& fab : std::vector<Cell>{{5, 2, 7}, {5, 2, 8}, {5, 2, 9}, {5, 3, 8}})
        expected.push_back(fab);
    EXPECT_EQ(selectedOffsets(current.sim), offsetsOf(expected));
    EXPECT_TRUE(tableTicked(kSurrender));
    EXPECT_TRUE(tableTicked(kHardStand)) << "the other tables are kept";
    // The tabs list just the ticked tables, so a tab's position is not its type number: "Hard H/S"
    // is tab 2 here but tab 1 after Sweet 16 alone.
    EXPECT_THAT(controls().state({Ctl::VTabI}).items, ElementsAre("Hard DD", "Surrender", "Hard H/S"));
}

// Big 63, by hand and dealer card (rows as in kSweet16Cells; soft doubles
// A9..A2 are rows 0..7, pairs AA, TT, 99, .., 22 rows 0..9, and the one
// soft hit/stand row is row 0), table by table:
// Hard H/S: 16 and 15 v 7, 8, 9, X, A; 14 v 2; 13 v 2, 3, 4; 12 v 2..6.
// Hard DD: 11 v A; 10 v 9, X, A; 9 v 2, 3, 4, 7, 8; 8 v 3..6; 7 v 5, 6.
// Soft DD: A8 v 3..6; A7 v 2; A6 v 2; A5 v 3; A4 v 3, 4; A3 v 3, 4; A2 v 3, 4, 5.
// Split: AA v A; TT v 5, 6; 99 v 2, 3, 7, A; 77 v 8; 66 v 2; 44 v 4, 5; 33 v 2, 8; 22 v 2, 8.
// Soft H/S: row 0 v A.
const std::vector<Cell> kBig63Cells = {
    {6, 1, 5}, {6, 1, 6}, {6, 1, 7}, {6, 1, 8}, {6, 1, 9}, {6, 2, 5}, {6, 2, 6}, {6, 2, 7},
    {6, 2, 8}, {6, 2, 9}, {6, 3, 0}, {6, 4, 0}, {6, 4, 1}, {6, 4, 2}, {6, 5, 0}, {6, 5, 1},
    {6, 5, 2}, {6, 5, 3}, {6, 5, 4}, {1, 0, 9}, {1, 1, 7}, {1, 1, 8}, {1, 1, 9}, {1, 2, 0},
    {1, 2, 1}, {1, 2, 2}, {1, 2, 5}, {1, 2, 6}, {1, 3, 1}, {1, 3, 2}, {1, 3, 3}, {1, 3, 4},
    {1, 4, 3}, {1, 4, 4}, {2, 1, 1}, {2, 1, 2}, {2, 1, 3}, {2, 1, 4}, {2, 2, 0}, {2, 3, 0},
    {2, 4, 1}, {2, 5, 1}, {2, 5, 2}, {2, 6, 1}, {2, 6, 2}, {2, 7, 1}, {2, 7, 2}, {2, 7, 3},
    {3, 0, 9}, {3, 1, 3}, {3, 1, 4}, {3, 2, 0}, {3, 2, 1}, {3, 2, 5}, {3, 2, 9}, {3, 4, 6},
    {3, 5, 0}, {3, 7, 2}, {3, 7, 3}, {3, 8, 0}, {3, 8, 6}, {3, 9, 0}, {3, 9, 6}, {4, 0, 9}};

TEST_F(IndexPage, BigSixtyThreeSelectsSixtyFourCellsAndEverythingTheWholeMask) {
    // Puts surrender cells and the surrender tick in place first, so that the checks below prove
    // Big 63 takes both away.
    press(Ctl::SSInd, kAddFab4);
    press(Ctl::SSInd, kBig63);
    ASSERT_EQ(kBig63Cells.size(), 64u);
    EXPECT_EQ(selectedOffsets(current.sim), offsetsOf(kBig63Cells))
        << "an earlier preset's surrenders are gone";
    for (const auto& [t, r, c] : kBig63Cells)
        EXPECT_EQ(current.sim.IndexMask[static_cast<std::size_t>(t)][static_cast<std::size_t>(r)]
                                       [static_cast<std::size_t>(c)],
                  kSelected);
    EXPECT_FALSE(tableTicked(kSurrender));
    // Type 5, surrender, is left out because it was just checked as unticked.
    for (int type : {1, 2, 3, 4, 6})
        EXPECT_TRUE(tableTicked(type)) << type;
    press(Ctl::SSInd, kEverything);
    // 7 x 10 x 10 bytes: the type 0 slot is filled too, although the tick boxes checked below run
    // from 1 to 6, and so are rows beyond those a table shows.
    EXPECT_EQ(selectedOffsets(current.sim).size(), 700u) << "all seven type slots";
    for (int type = 1; type <= 6; ++type)
        EXPECT_TRUE(tableTicked(type)) << type;
}

TEST_F(IndexPage, TheGridShowsTheTableOfTheTabWithItsSelectableCells) {
    press(Ctl::SSInd, kSweet16);
    controls().setValue({Ctl::VTabI}, 1);  // "Hard H/S"
    EXPECT_EQ(form->IndexMaskType, kHardStand);
    // One heading row and the six hands 17 to 12. Column 0 holds the row labels, so grid cell (r,
    // c) stands for mask row r - 1 and column c - 1.
    ASSERT_EQ(grid().rows, 7);
    EXPECT_EQ(controls().cell({Ctl::GI}, 0, 9), "X");
    EXPECT_EQ(controls().cell({Ctl::GI}, 2, 0), "16");
    // Grid cell (2, 8) is mask cell [1][7], which Sweet 16 selects; its neighbour (2, 7) is
    // [1][6], which it does not. Green therefore means selected and red selectable but not
    // selected.
    EXPECT_EQ(controls().cellColour({Ctl::GI}, 2, 8), kGreen) << "16 v 9";
    EXPECT_EQ(controls().cellColour({Ctl::GI}, 2, 7), kRed) << "16 v 8";

    // The first click selects and the second clears, and both the stored byte and the colour must
    // follow.
    controls().clickCell({Ctl::GI}, 2, 7);
    EXPECT_EQ(current.sim.IndexMask[kHardStand][1][6], kSelected);
    EXPECT_EQ(controls().cellColour({Ctl::GI}, 2, 7), kGreen);
    controls().clickCell({Ctl::GI}, 2, 7);
    EXPECT_EQ(current.sim.IndexMask[kHardStand][1][6], 0);
    controls().clickCell({Ctl::GI}, 2, 0);
    EXPECT_EQ(controls().cell({Ctl::GI}, 2, 0), "16") << "a row label changes nothing";
}

TEST_F(IndexPage, SurrenderOffersTheDealersSevenToAceOnly) {
    press(Ctl::SSInd, kAddFab4);
    const auto& tabs = controls().state({Ctl::VTabI}).items;
    // The tab is looked up by its caption because its position depends on which tables are ticked.
    // The assertion on IndexMaskType then stops the test if another table is showing.
    controls().setValue({Ctl::VTabI},
                        static_cast<int>(std::find(tabs.begin(), tabs.end(), "Surrender") - tabs.begin()));
    ASSERT_EQ(form->IndexMaskType, kSurrender);
    EXPECT_EQ(grid().rows, 10);
    EXPECT_EQ(controls().cell({Ctl::GI}, 7, 0), "") << "the empty row";
    // The whole record is compared, so a refused click that wrote to some other cell or field
    // would be noticed as well.
    const Bytes before = current.sim.toBytes();
    controls().clickCell({Ctl::GI}, 1, 3);  // 17 v 4
    controls().clickCell({Ctl::GI}, 7, 8);  // the empty row
    EXPECT_EQ(current.sim.toBytes(), before);
    EXPECT_EQ(controls().cellColour({Ctl::GI}, 3, 8), kGreen) << "15 v 9";
}

TEST_F(IndexPage, TheSoftAndSurrenderLayoutsFollowNextCardingAndTheStrategy) {
    // Written straight into the record. The grid picks it up when the ticks below redraw it; the
    // second change further down has no such tick after it and needs the call to DoIndMask.
    current.sim.NextCardingOn = 0;
    // Leaves exactly one table ticked, so the grid can show no other. The other tests with this
    // loop rely on the same thing.
    for (int k = 1; k <= 6; ++k)
        controls().setChecked({Ctl::optType, k}, k == kSoftStand);
    EXPECT_EQ(grid().rows, 2) << "the one-row soft layout";
    current.sim.NextCardingOn = -1;
    form->DoIndMask();
    // The heading row and the eight soft hands A9 to A2, against the heading and a single row
    // before.
    EXPECT_EQ(grid().rows, 9);
    EXPECT_EQ(controls().cell({Ctl::GI}, 1, 0), "A9");
    EXPECT_EQ(standardRows(kSurrender, false, true).size(), 10u);
    EXPECT_EQ(standardRows(kSurrender, false, true)[6], "8,8");
}

TEST_F(IndexPage, WithNoTableTickedTheGridHidesAndSelectingSaysSo) {
    for (int k = 1; k <= 6; ++k)
        controls().setChecked({Ctl::optType, k}, false);
    EXPECT_FALSE(grid().visible);
    // With no table shown there is nothing to select, so the button answers with a message instead
    // of changing the mask.
    press(Ctl::ChkIt, 0);
    EXPECT_THAT(host.messages, ElementsAre("Select at least one table above"));
    // The preset ticks tables again, and that alone must bring the grid back.
    press(Ctl::SSInd, kSweet16);
    EXPECT_TRUE(grid().visible);
}

TEST_F(IndexPage, SelectAllAndClearAllWorkOnTheTableShown) {
    // Hard doubling has five rows, 11 to 7, while its slot in the mask has ten. The loops cover
    // rows 0 to 4 and the check on row 5 shows that the button stops at the table's end.
    for (int k = 1; k <= 6; ++k)
        controls().setChecked({Ctl::optType, k}, k == kHardDouble);
    press(Ctl::ChkIt, 0);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(
                current.sim.IndexMask[kHardDouble][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)],
                kSelected);
    EXPECT_EQ(current.sim.IndexMask[kHardDouble][5][0], 0) << "beyond the table's rows";
    press(Ctl::ChkIt, 1);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(
                current.sim.IndexMask[kHardDouble][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)],
                0);
}

TEST_F(IndexPage, HoleCardingUsesItsOwnMaskAndLeavesTheOtherAlone) {
    press(Ctl::SSInd, kSweet16);
    // Taken after Sweet 16, so the mask compared at the end has selected cells to lose. An empty
    // mask would not show that a button had wrongly cleared it.
    const auto standard = current.sim.IndexMask;
    controls().setChecked({Ctl::HeatOn, 2}, true);  // stored at once, then the grid is rebuilt
    ASSERT_EQ(current.sim.HoleCardingOn, -1);
    EXPECT_FALSE(controls().state({Ctl::Panel3D5, 22}).visible);
    EXPECT_FALSE(controls().state({Ctl::Panel3D5, 29}).visible);
    // Sweet 16 had ticked option 3 for insurance, so this shows that turning hole-carding on
    // unticks it.
    EXPECT_FALSE(controls().ticked({Ctl::optIndOpt, 3}));
    EXPECT_FALSE(controls().ticked({Ctl::optIndOpt, 4}));
    // A label column and 23 dealer columns. The last one, grid column 23, is mask column 22, by
    // the same shift of one as in the standard grid.
    EXPECT_EQ(grid().columns, 24);
    EXPECT_EQ(controls().cell({Ctl::GI}, 0, 18), "AA");

    controls().clickCell({Ctl::GI}, 1, 23);
    // The type is read from the form because the test does not choose a tab; the click goes to
    // whichever table is showing.
    EXPECT_EQ(current.sim.IndexMaskHc[static_cast<std::size_t>(form->IndexMaskType)][0][22], kSelected);
    press(Ctl::ChkIt, 0);
    press(Ctl::SSInd, kEverything);  // presets do nothing here
    EXPECT_EQ(current.sim.IndexMask, standard) << "the standard mask is untouched";
}

TEST_F(IndexPage, TheSoftDoubleAceTenRowIsGreyUnderHoleCarding) {
    // Set before the ticks, which redraw the grid, so the soft doubling table is laid out for
    // hole-carding with its extra AT row.
    current.sim.HoleCardingOn = -1;
    for (int k = 1; k <= 6; ++k)
        controls().setChecked({Ctl::optType, k}, k == kSoftDouble);
    EXPECT_EQ(controls().cell({Ctl::GI}, 1, 0), "AT");
    EXPECT_EQ(controls().cellColour({Ctl::GI}, 1, 5), kGrey);
    // A grey cell takes no click: grid cell (1, 5) is mask cell [0][4], which must stay 0.
    controls().clickCell({Ctl::GI}, 1, 5);
    EXPECT_EQ(current.sim.IndexMaskHc[kSoftDouble][0][4], 0);
}

TEST_F(IndexPage, ClearingTheCompositionListAsksFirst) {
    // One answer for each press, used in order: the first press is refused and the second
    // accepted. Both must ask, as the two questions at the end confirm.
    host.answers = {false, true};
    press(Ctl::ChkIt, 2);
    EXPECT_EQ(current.sim.CdDealerCard[0], 1) << "No keeps the list";
    press(Ctl::ChkIt, 2);
    EXPECT_EQ(current.sim.CdDealerCard[0], 0);
    EXPECT_THAT(current.sim.CdPlayerCards[1], ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(current.sim.CdDecision[1], -1) << "the suited marks stay";
    // Clearing empties the rows but does not remove them, so the count stays at two.
    EXPECT_EQ(current.sim.CdCount, 2);
    EXPECT_THAT(host.questions, ElementsAre("Confirm Clear: Are you sure you want to clear all entries?",
                                            "Confirm Clear: Are you sure you want to clear all entries?"));
}

// The composition-dependent list as the user typed it on the Indexes page:
// row 1 changed and finished, row 2 left unfinished ("T,"), row 3 typed into
// a row that came empty. Nothing of it is stored yet.
class TypedCdList : public IndexPage {
protected:
    // One row as the list shows it. The first three members are the texts of columns 0 to 2 and
    // suited is the check in column 3, which reads -1 when set and 0 when not.
    struct Row {
        const char* dealer;
        const char* player;
        const char* decision;
        bool suited;
    };
    // For rows 1 and 2 only the player's cards are typed in SetUp; their dealer card, decision and
    // suited mark come from the opened set-up. Row 3 is typed in full.
    static constexpr Row kRow1{"A", "T,6,2", "6", false};
    static constexpr Row kRow2{"10", "T,", "4", true};
    static constexpr Row kRow3{"5", "9,7", "6", false};
    static constexpr Row kAdded{"", "", "", false};

    void SetUp() override {
        IndexPage::SetUp();
        // The order matters: the number of rows is raised before anything is typed, because that
        // change stores the list and row 3 does not exist until then. fileBefore is read last, so
        // it holds the three stored rows and none of the typing.
        form->switchPage(kIndexesPage);
        controls().setChecked({Ctl::optIndOpt, 1}, true);
        controls().setValue({Ctl::sp, 11}, 3);  // stored: the set-up's two rows and an empty one
        for (const auto& [row, column, text] :
             {std::tuple{1, 1, "T,6,2"}, {2, 1, "T,"}, {3, 0, "5"}, {3, 1, "9,7"}, {3, 2, "6"}})
            controls().setCell(kList, row, column, text);
        host.messages.clear();
        fileBefore = readSetup().sim.toBytes();
    }
    void expectRows(const std::vector<Row>& rows) {
        // The grid has a heading row, hence the extra one. A wrong count ends this helper before
        // it reads rows that are not there, but the calling test goes on.
        ASSERT_EQ(controls().state(kList).rows, static_cast<int>(rows.size()) + 1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1));
            const int row = static_cast<int>(i) + 1;
            EXPECT_EQ(controls().cell(kList, row, 0), rows[i].dealer);
            EXPECT_EQ(controls().cell(kList, row, 1), rows[i].player);
            EXPECT_EQ(controls().cell(kList, row, 2), rows[i].decision);
            EXPECT_EQ(controls().cellCheck(kList, row, 3), rows[i].suited ? -1 : 0);
        }
    }

    const ControlId kList{Ctl::GCD};
    Bytes fileBefore;
};

// Compared as a whole, so the row number, the column and the quoted text all have to match what
// was typed.
constexpr const char* kRow2Unfinished =
    "Composition Dependent Indexes, row 2, Player: \"T,\" is not a list of cards. Type the cards separated "
    "by commas, as T,6 (A for an ace, T or X for a ten).";

TEST_F(TypedCdList, ChangingTheNumberOfRowsKeepsWhatWasTyped) {
    struct Step {
        const char* name;
        int number;
        std::optional<bool> answer;  // the answer to "Confirm Remove", when it is asked
        const char* question;
        int numberAfter;
        std::vector<Row> rows;
        bool named;  // the unfinished row is named by the save
    };
    // Each step starts from the list the one before left, so their order is part of the test: 3
    // rows become 5, then 3, stay 3 after two refusals, and end as 2. A change of number tries to
    // save and so names row 2; a refused one does not get that far.
    const Step steps[] = {
        {"Up", 5, {}, "", 5, {kRow1, kRow2, kRow3, kAdded, kAdded}, true},
        {"DownOverEmptyRows", 3, {}, "", 3, {kRow1, kRow2, kRow3}, true},
        {"DownAnsweredNo",
         1,
         false,
         "Confirm Remove: Are you sure you want to remove rows 2 to 3 of the Composition Dependent Indexes "
         "and "
         "what was typed in them?",
         3,
         {kRow1, kRow2, kRow3},
         false},
        {"DownOneAnsweredNo",
         2,
         false,
         "Confirm Remove: Are you sure you want to remove row 3 of the Composition Dependent Indexes and "
         "what "
         "was typed in it?",
         3,
         {kRow1, kRow2, kRow3},
         false},
        {"DownOneAnsweredYes",
         2,
         true,
         "Confirm Remove: Are you sure you want to remove row 3 of the Composition Dependent Indexes and "
         "what "
         "was typed in it?",
         2,
         {kRow1, kRow2},
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        host.messages.clear();
        host.questions.clear();
        if (step.answer) host.answers = {*step.answer};
        controls().setValue({Ctl::sp, 11}, step.number);
        // Removing rows that are still empty must not ask; a question comes only when typed text
        // would be lost.
        if (step.answer)
            EXPECT_THAT(host.questions, ElementsAre(step.question));
        else
            EXPECT_THAT(host.questions, ::testing::IsEmpty());
        // After a "No" the spin button itself has to go back, for example from the requested 1 to
        // 3, or it would disagree with the rows shown.
        EXPECT_EQ(controls().value({Ctl::sp, 11}), step.numberAfter);
        expectRows(step.rows);
        if (step.named)
            EXPECT_THAT(host.messages, ElementsAre(kRow2Unfinished));
        else
            EXPECT_THAT(host.messages, ::testing::IsEmpty());
        EXPECT_EQ(readSetup().sim.toBytes(), fileBefore) << "nothing is stored while row 2 is unfinished";
    }
    // Row 2 finished, the next change stores the rows as typed.
    controls().setCell(kList, 2, 1, "T,5");
    host.messages.clear();
    // Goes from 2 rows to 3, which triggers the save that was held back until now.
    controls().setValue({Ctl::sp, 11}, 3);
    EXPECT_THAT(host.messages, ::testing::IsEmpty());
    const SimSetupRecord stored = readSetup().sim;
    EXPECT_EQ(stored.CdCount, 3);
    EXPECT_EQ(stored.CdDealerCard[0], 1);
    // Typed as "T,6,2": a ten is stored as 10 and the unused places are filled with zeros. The
    // dealer's ace is stored as 1.
    EXPECT_THAT(stored.CdPlayerCards[0], ElementsAre(10, 6, 2, 0, 0, 0));
    EXPECT_EQ(stored.CdDealerCard[1], 10);
    EXPECT_THAT(stored.CdPlayerCards[1], ElementsAre(10, 5, 0, 0, 0, 0));
    EXPECT_EQ(stored.CdDecision[1], -1);
    EXPECT_EQ(stored.CdDealerCard[2], 0) << "row 3 was taken away and added again empty";
    // The cell was typed as "T,5", so the changed text proves that the list was redrawn after the
    // save.
    EXPECT_EQ(controls().cell(kList, 2, 1), "10,5") << "drawn again from the stored list";
}

TEST_F(TypedCdList, TakingTheUnfinishedRowAwayStoresTheRest) {
    host.answers = {true};
    // Unlike the steps above, the unfinished row is itself among those removed, so nothing is left
    // to block the save.
    controls().setValue({Ctl::sp, 11}, 1);
    EXPECT_THAT(host.questions,
                ElementsAre("Confirm Remove: Are you sure you want to remove rows 2 to 3 of the Composition "
                            "Dependent Indexes and what was typed in them?"));
    EXPECT_THAT(host.messages, ::testing::IsEmpty());
    const SimSetupRecord stored = readSetup().sim;
    EXPECT_EQ(stored.CdCount, 1);
    EXPECT_THAT(stored.CdPlayerCards[0], ElementsAre(10, 6, 2, 0, 0, 0));
    EXPECT_EQ(controls().cell(kList, 1, 1), "10,6,2");
}

// Ticking a table and the preset "Everything" (shown beside the list) leave
// the typed list as it is.
TEST_F(TypedCdList, TheTablesLeaveTheTypedRows) {
    // Asks for the opposite of the present state, since setting the same state raises no event and
    // would test nothing.
    controls().setChecked({Ctl::optType, kSoftDouble}, !tableTicked(kSoftDouble));
    expectRows({kRow1, kRow2, kRow3});
    press(Ctl::SSInd, kEverything);
    for (int type = 1; type <= 6; ++type)
        EXPECT_TRUE(tableTicked(type)) << type;
    expectRows({kRow1, kRow2, kRow3});
}

TEST_F(IndexPage, TheOptionsKeepEachOtherConsistent) {
    // Both helpers go through the controls, so each set raises the option's event and lets the
    // page adjust the others before the next check.
    auto option = [this](int i) { return controls().ticked({Ctl::optIndOpt, i}); };
    auto set = [this](int i, bool v) { controls().setChecked({Ctl::optIndOpt, i}, v); };
    set(3, false);
    set(4, true);
    EXPECT_TRUE(option(3)) << "All ticks Add Ins.";
    set(3, false);
    EXPECT_FALSE(option(4)) << "unticking Add Ins. unticks All";
    // Unticked first so that the tick found below must come from the options. Options 5 and 6
    // exclude each other, the later one winning, but switching back to 5 leaves optCreate ticked.
    controls().setChecked({Ctl::optCreate}, false);
    set(5, true);
    set(6, true);
    EXPECT_FALSE(option(5));
    EXPECT_TRUE(controls().ticked({Ctl::optCreate}));
    set(5, true);
    EXPECT_FALSE(option(6));
    EXPECT_TRUE(controls().ticked({Ctl::optCreate})) << "only Multi-Pass is unticked";
    // Cleared again, so that option 7 has to tick it by itself.
    controls().setChecked({Ctl::optCreate}, false);
    set(7, true);
    EXPECT_TRUE(controls().ticked({Ctl::optCreate}));
}

TEST_F(IndexPage, CompositionDependentIndexesReplaceTheTables) {
    controls().setChecked({Ctl::optIndOpt, 1}, true);
    // Panels 19 and 21 change places: the tables go and the composition-dependent list appears.
    // Unticking the option has to bring back panels 19 and 29, so both directions are checked.
    EXPECT_FALSE(controls().state({Ctl::Panel3D5, 19}).visible);
    EXPECT_TRUE(controls().state({Ctl::Panel3D5, 21}).visible);
    EXPECT_FALSE(controls().state({Ctl::SSInd, 2}).visible);
    EXPECT_TRUE(controls().state({Ctl::SSInd, 5}).visible) << "Everything stays";
    EXPECT_FALSE(controls().state({Ctl::Panel3D5, 29}).visible);
    controls().setChecked({Ctl::optIndOpt, 1}, false);
    EXPECT_TRUE(controls().state({Ctl::Panel3D5, 19}).visible);
    EXPECT_TRUE(controls().state({Ctl::Panel3D5, 29}).visible);
    EXPECT_FALSE(controls().state({Ctl::optIndOpt, 8}).visible) << "MP stays hidden";
}

}  // namespace
}  // namespace zb::setup
