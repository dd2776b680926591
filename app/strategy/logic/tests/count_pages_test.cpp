// Tests of count_pages.h: the count definition pages of the playing-strategy editor.
#include <gtest/gtest.h>

#include <string>

#include "app/strategy/logic/count_pages.h"

namespace {

using namespace zb::strategy;
using zb::PlayStrategyRecord;

// Builds the record that most tests here start from. Point values are held in tenths, so 10 is one
// point and -10 shows as "-1". The loop starts at 1 because cards are indexed from 1, and slot 0
// of the array only pads it.
PlayStrategyRecord hiLo() {
    PlayStrategyRecord r;
    const int values[11] = {0, -10, 10, 10, 10, 10, 10, 0, 0, 0, -10};
    for (int i = 1; i <= 10; ++i) r.CardValues[i] = static_cast<std::int16_t>(values[i]);
    r.TrueCountDivisor = kFullDecksRemaining;
    r.InsuranceRule = kInsuranceDecksRule;
    // Also in tenths, so each entry shows as "3". The record indexes this table from 1, while the
    // page's insuranceDecks starts at 0.
    for (int d = 1; d <= 8; ++d) r.InsuranceByDecks[d] = 30;
    // Marks the starting count table as filled, so that fillCountPages does not rebuild it from
    // StartingCountBase and StartingCountStep.
    r.StartingCountsSet = 1;
    return r;
}

TEST(CountPagesFill, ShowsTenthsAsPointsAndTheChosenOptions) {
    PlayStrategyRecord r = hiLo();
    r.CardValues[7] = 15;
    r.BlackCardValues[7] = -5;
    r.InsuranceHandTable[9] = 25;
    // The two sides index groups in opposite order: groupIndex(2, 4) in the record is groups[4][2]
    // on the page. Group values are whole numbers, not tenths, so -3 shows as "-3".
    r.groupIndex(2, 4) = -3;
    r.SideCountCards[0] = -1;
    CountPages p = fillCountPages(r);
    EXPECT_EQ(p.pointValues[1], "-1");
    EXPECT_EQ(p.pointValues[2], "1");
    EXPECT_EQ(p.pointValues[7], "1.5");
    EXPECT_EQ(p.blackValues[7], "-0.5");
    EXPECT_EQ(p.insuranceHands[9], "2.5");
    EXPECT_EQ(p.insuranceDecks[0], "3");
    EXPECT_EQ(p.insuranceOption, kInsuranceDecksTable);
    EXPECT_EQ(p.trueCountDivisor, kFullDecksRemaining);
    EXPECT_EQ(p.groups[4][2], "-3");
    EXPECT_TRUE(p.sideCountCards[0]);
    // No affecting option is set in this record; SingleTablesClearTheOptionsAtTheNextSave covers
    // the case where some are.
    EXPECT_FALSE(p.advanced);
}

// One insurance rule as stored, the option the page must select for it, and whether the decks
// table shows its stored numbers or zeros.
struct RuleCase {
    std::int16_t rule;
    int option;
    bool decksShown;
};

TEST(CountPagesFill, InsuranceRuleChoosesTheOptionAndWhetherTheDecksTableShows) {
    // The hand table rule still shows the stored decks numbers, although another option is
    // selected. The value -40 in the last row must also end up on the decks table option.
    const RuleCase cases[] = {{kNeverInsureRule, kNeverInsure, false},
                              {kRedSevenInsuranceRule, kRedSevenRule, false},
                              {kInsuranceHandsRule, kInsuranceHandTable, true},
                              {kInsuranceDecksRule, kInsuranceDecksTable, true},
                              {-40, kInsuranceDecksTable, true}};
    for (const auto& c : cases) {
        PlayStrategyRecord r = hiLo();
        r.InsuranceRule = c.rule;
        r.InsuranceByDecks[3] = 9999;  // a marker is shown as 0
        CountPages p = fillCountPages(r);
        EXPECT_EQ(p.insuranceOption, c.option) << c.rule;
        EXPECT_EQ(p.insuranceDecks[0], c.decksShown ? "3" : "0") << c.rule;
        // Cell 2 is the record's entry 3, which holds the marker, so it reads "0" even under rules
        // that show the rest of the table.
        EXPECT_EQ(p.insuranceDecks[2], "0") << c.rule;
    }
}

// fillCountPages changes the record here, not just the page. Cell i becomes base + i * step, so
// cell 5 is -4 + 5 * -4 = -24, and StartingCountsSet then stops a second conversion.
TEST(CountPagesFill, OlderLinearStartingCountBecomesTheTableOnce) {
    PlayStrategyRecord r;
    r.StartingCountsSet = 0;
    r.StartingCountBase = -4;
    r.StartingCountStep = -4;
    CountPages p = fillCountPages(r);
    EXPECT_EQ(r.StartingCountsSet, 1);
    EXPECT_EQ(p.startCounts[0], "-4");
    EXPECT_EQ(p.startCounts[5], "-24");
    r.StartingCountBase = 0;  // now filled: the table is kept
    p = fillCountPages(r);
    // A second conversion from the changed base would give 0 + 5 * -4 = -20 here, so -24 proves
    // the table was left alone.
    EXPECT_EQ(p.startCounts[5], "-24");
}

// saveCountPages writes to both arguments: the record gets the tenths, and the page cell gets the
// text of what was really stored. Typing 80 means 800 tenths, which is held to 670 and shown again
// as "67".
TEST(CountPagesSave, PointValuesAreHeldToTheirRangeAndCorrectedInTheGrid) {
    PlayStrategyRecord r = hiLo();
    CountPages p = fillCountPages(r);
    p.pointValues[1] = "80";
    p.pointValues[2] = "-80";
    p.pointValues[3] = "x";
    p.pointValues[4] = "1.5";
    p.pointValues[5] = "2.5";  // 25 tenths, not rounded away
    saveCountPages(p, r);
    EXPECT_EQ(r.CardValues[1], 670);
    EXPECT_EQ(p.pointValues[1], "67");
    EXPECT_EQ(r.CardValues[2], -670);
    EXPECT_EQ(p.pointValues[2], "-67");
    EXPECT_EQ(r.CardValues[3], 0);
    EXPECT_EQ(p.pointValues[3], "0");
    EXPECT_EQ(r.CardValues[4], 15);
    EXPECT_EQ(r.CardValues[5], 25);
    EXPECT_EQ(r.TenthsIndexes, 0);  // a fractional point value is no fractional index
}

TEST(CountPagesSave, BlackValuesAreStoredOnlyWhileSeparate) {
    PlayStrategyRecord r = hiLo();
    r.BlackCardValues[7] = 10;
    CountPages p = fillCountPages(r);
    p.blackValues[7] = "2";
    saveCountPages(p, r);
    // With redBlack off the typed "2" is ignored, and the record keeps its 10 tenths rather than
    // taking 20.
    EXPECT_EQ(r.BlackCardValues[7], 10);
    p.redBlack = true;
    p.blackValues[7] = "99";  // held to the same range as the red values
    saveCountPages(p, r);
    EXPECT_EQ(r.BlackCardValues[7], 670);
    EXPECT_EQ(r.SeparateRedBlack, -1);
}

// Under the never-insure rule the cells show 0 although the record holds other numbers. Saving an
// untouched page must not write those zeros over the table, and the second save checks that the
// first did not prepare such a loss.
TEST(CountPagesSave, BrowsingKeepsTheInsuranceDecksTable) {
    PlayStrategyRecord r = hiLo();
    r.InsuranceRule = kNeverInsureRule;
    r.InsuranceByDecks[2] = 9999;
    r.InsuranceByDecks[5] = 25;
    CountPages p = fillCountPages(r);
    saveCountPages(p, r);
    saveCountPages(p, r);
    EXPECT_EQ(r.InsuranceByDecks[1], 30);
    EXPECT_EQ(r.InsuranceByDecks[2], 9999);
    EXPECT_EQ(r.InsuranceByDecks[5], 25);
    EXPECT_EQ(r.TenthsIndexes, -1);  // the stored 2.5
    // An edited cell is stored.
    p.insuranceDecks[0] = "1.5";
    // Only the edited cell is stored, as 15 tenths. The cell for entry 2 still shows 0, yet its
    // marker 9999 survives because nobody typed there.
    saveCountPages(p, r);
    EXPECT_EQ(r.InsuranceByDecks[1], 15);
    EXPECT_EQ(r.InsuranceByDecks[2], 9999);
}

// The counterpart of the test above: the cells are just as untouched, but the option has changed,
// so the zeros on screen become the table and replace the 30s.
TEST(CountPagesSave, ANewInsuranceRuleTakesTheDecksTableAsShown) {
    PlayStrategyRecord r = hiLo();
    r.InsuranceRule = kNeverInsureRule;
    CountPages p = fillCountPages(r);  // the cells show 0 for a strategy that never insures
    p.insuranceOption = kInsuranceDecksTable;
    saveCountPages(p, r);
    EXPECT_EQ(r.InsuranceRule, kInsuranceDecksRule);
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(r.InsuranceByDecks[d], 0) << d;
}

// A blank or unreadable hand cell is stored as 990 tenths and the page is corrected to "99",
// unlike point values, where such text turns into 0.
TEST(CountPagesSave, InsuranceHandCellsThatAreNotNumbersBecome99) {
    PlayStrategyRecord r = hiLo();
    CountPages p = fillCountPages(r);
    p.insuranceHands[4] = "";
    p.insuranceHands[5] = "1.5";
    saveCountPages(p, r);
    EXPECT_EQ(r.InsuranceHandTable[4], 990);
    EXPECT_EQ(p.insuranceHands[4], "99");
    EXPECT_EQ(r.InsuranceHandTable[5], 15);
    EXPECT_EQ(r.TenthsIndexes, -1);
}

// TenthsIndexes must find a fraction in a group other than the first. The values are written as
// 100 plus or minus the index in tenths, so 100 - 15 carries the fraction 1.5 while 100 + 30 is a
// whole 3.
TEST(CountPagesSave, CompositionDependentFractionsOfAnyGroupAreNoted) {
    PlayStrategyRecord r = hiLo();
    r.CdIndexCounts[2] = 2;
    r.cdIndexValue(2, 0) = 100 + 30;
    r.cdIndexValue(2, 1) = 100 - 15;
    CountPages p = fillCountPages(r);
    saveCountPages(p, r);
    EXPECT_EQ(r.TenthsIndexes, -1);
    // Both entries of the group are now whole numbers, so the flag must drop back to 0. It is
    // worked out afresh at each save and does not stick once set.
    r.cdIndexValue(2, 1) = 100 - 20;
    r.CdIndexCounts[0] = 500;  // a damaged count reads no further than the table
    saveCountPages(p, r);
    EXPECT_EQ(r.TenthsIndexes, 0);
}

TEST(CountPagesSave, StartingCountsKeepTheLinearFieldsInStep) {
    PlayStrategyRecord r = hiLo();
    CountPages p = fillCountPages(r);
    // The linear fields follow the first two cells: the base is -2 and the step is -6 - (-2) = -4.
    // The two unreadable cells further on play no part in that.
    p.startCounts = {"-2", "-6", "-10", "x", "", "-22", "-26", "-30"};
    saveCountPages(p, r);
    EXPECT_EQ(r.StartingCountBase, -2);
    EXPECT_EQ(r.StartingCountStep, -4);
    EXPECT_EQ(r.StartingCounts[2], -10);
    EXPECT_EQ(r.StartingCounts[3], 0);  // cells that are not numbers keep what was stored
    // The first cell behaves differently from the later ones: text that is no number becomes 0 on
    // the page and in StartingCountBase, instead of keeping the stored -2.
    p.startCounts[0] = "abc";
    saveCountPages(p, r);
    EXPECT_EQ(p.startCounts[0], "0");
    EXPECT_EQ(r.StartingCountBase, 0);
}

TEST(CountPagesSave, OptionsGroupsAndSideCountsGoBackIntoTheRecord) {
    PlayStrategyRecord r = hiLo();
    CountPages p = fillCountPages(r);
    p.groups[0][7] = "4";
    p.groups[1][0] = "z";
    p.sideCountCards[9] = true;
    p.marrickTweak = true;
    p.halfPoints = true;
    p.insuranceOption = kRedSevenRule;
    p.trueCountDivisor = kQuarterDecksRemaining;
    saveCountPages(p, r);
    EXPECT_EQ(r.groupIndex(7, 0), 4);
    EXPECT_EQ(r.groupIndex(0, 1), 0);
    // Ticked boxes are stored as -1, not 1, here and in the other flags of the record.
    EXPECT_EQ(r.SideCountCards[9], -1);
    EXPECT_EQ(r.InsuranceTweak, -1);
    EXPECT_EQ(r.HalfPoints, -1);
    EXPECT_EQ(r.InsuranceRule, kRedSevenInsuranceRule);
    EXPECT_EQ(r.TrueCountDivisor, kQuarterDecksRemaining);
}

// A set of affecting options with the cells of the table map expected from it. A cell listed in
// neither vector must hold kNoTable.
struct MapCase {
    bool das, multiDeck, h17, noHole;
    std::vector<std::pair<int, int>> kept;    // (plane, kind) holding 2
    std::vector<std::pair<int, int>> extras;  // (plane, kind) holding 3
};

TEST(CountPagesTableSets, AffectingOptionsDecideThePlanes) {
    const std::vector<std::pair<int, int>> base = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}};
    // Gives kinds 0 to 5 of one plane. Kind 6 is left out because it appears only among the
    // extras.
    auto plane = [&](int v) {
        std::vector<std::pair<int, int>> out;
        for (int k = 0; k <= 5; ++k) out.push_back({v, k});
        return out;
    };
    auto join = [](std::vector<std::pair<int, int>> a, const std::vector<std::pair<int, int>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Plane 0 is kept in every case. Multi-deck adds plane 1, h17 plane 2, the two together also
    // plane 3, and noHole plane 6. For das just kind 4 is added, in plane 4, and in plane 5 as
    // well when multi-deck is on.
    const MapCase cases[] = {
        {false, false, false, false, base, {}},
        {true, false, false, false, join(base, {{4, 4}}), {}},
        {true, true, false, false, join(join(base, plane(1)), {{4, 4}, {5, 4}}), {{1, 6}}},
        {false, true, true, false, join(join(join(base, plane(1)), plane(2)), plane(3)), {{1, 6}, {2, 6}, {3, 6}}},
        {false, false, false, true, join(base, plane(6)), {}},
    };
    for (const auto& c : cases) {
        CountPages p;
        p.tableSetWork.fill(7);  // plane 7 is never touched
        p.affecting = {c.das, c.multiDeck, c.h17, c.noHole};
        buildTableSetMap(p);
        // Since the map was filled with 7, a cell that buildTableSetMap forgot to write would fail
        // here rather than pass as empty.
        for (int v = 0; v <= 6; ++v)
            for (int k = 0; k <= 6; ++k) {
                std::int16_t want = kNoTable;
                for (auto [pv, pk] : c.kept)
                    if (pv == v && pk == k) want = kTableKept;
                for (auto [pv, pk] : c.extras)
                    if (pv == v && pk == k) want = kPlaneExtra;
                // The map is flat with eight planes per kind, so plane 4 of kind 4 is cell 4 + 8 *
                // 4 = 36.
                EXPECT_EQ(p.tableSetWork[v + 8 * k], want) << "plane " << v << " kind " << k;
            }
        for (int k = 0; k <= 6; ++k) EXPECT_EQ(p.tableSetWork[7 + 8 * k], 7);
    }
}

TEST(CountPagesTableSets, SingleTablesClearTheOptionsAtTheNextSave) {
    PlayStrategyRecord r = hiLo();
    r.AffectingOptions = {-1, -1, 0, -1, 0};
    CountPages p = fillCountPages(r);
    EXPECT_TRUE(p.advanced);
    // The order matters: the options are cleared on the page, the map is rebuilt from them, and
    // only the save carries both into the record.
    chooseSingleTables(p);
    buildTableSetMap(p);
    saveCountPages(p, r);
    for (int o = 0; o < 4; ++o) EXPECT_EQ(r.AffectingOptions[o], 0);
    // This is the cell that das would keep, so it shows that the map was rebuilt after the options
    // were cleared.
    EXPECT_EQ(r.TableSetModes[4 + 8 * 4], kNoTable);
}

struct EntryCase {
    const char* typed;
    bool halfPoints;
    bool accepted;
    const char* kept;
};

// Without half points the fraction is cut toward zero, so "-1.5" becomes "-1" and not "-2". An
// empty entry is accepted, a decimal comma is not, and a refused entry comes back unchanged.
TEST(CountPagesChecks, PointValuesTypedAreCheckedAndCutWithoutHalfPoints) {
    const EntryCase cases[] = {{"1.5", false, true, "1"},  {"-1.5", false, true, "-1"}, {"1.5", true, true, "1.5"},
                               {"", false, true, ""},      {"2", false, true, "2"},     {"a", true, false, "a"},
                               {"1,5", false, false, "1,5"}};
    for (const auto& c : cases) {
        CellCheck got = checkPointValueEntry(c.typed, c.halfPoints);
        EXPECT_EQ(got.accepted, c.accepted) << c.typed;
        EXPECT_EQ(got.text, c.kept) << c.typed;
    }
    EXPECT_TRUE(checkNumericEntry("").accepted);
    EXPECT_TRUE(checkNumericEntry("-0.5").accepted);
    EXPECT_FALSE(checkNumericEntry("five").accepted);
}

TEST(CountPagesChecks, HalfPointsOffCutsEveryShownValue) {
    PlayStrategyRecord r = hiLo();
    r.CardValues[7] = 15;
    r.BlackCardValues[7] = -15;
    CountPages p = fillCountPages(r);
    p.redBlack = true;
    p.blackValues[7] = "-1.5";
    // Works on the page alone, with the same cut toward zero as the entry check; the record is not
    // passed in.
    dropHalfPoints(p);
    EXPECT_EQ(p.pointValues[7], "1");
    EXPECT_EQ(p.blackValues[7], "-1");
}

TEST(CountPagesChecks, RedBlackShowsTheBlackValuesLastStored) {
    PlayStrategyRecord r = hiLo();
    r.BlackCardValues[2] = 20;
    CountPages p = fillCountPages(r);
    p.pointValues[2] = "3";
    p.blackValues[2] = "9";
    p.redBlack = true;
    // Replaces the typed black "9" with the stored 20 tenths, while the red "3" that was typed but
    // not yet saved must stay.
    showStoredBlackValues(p, r);
    EXPECT_EQ(p.blackValues[2], "2");
    EXPECT_EQ(p.pointValues[2], "3");
}

}  // namespace
