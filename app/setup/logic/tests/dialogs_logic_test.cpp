// The two dialogs of the set-up pages without their windows: the starts of
// the floating-advantage sections, and the counting-by-inference tables with
// their method, edit checks and save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/setup/logic/count_inference.h"
#include "app/setup/logic/floating_advantage.h"

namespace zb::setup {
namespace {

using ::testing::ElementsAre;

// Both dialogs work on a copy: an object is built from a record, changed through its methods, and
// writes back when save is called. The floating-advantage tests move one section start and compare
// all seven, which this helper collects, with sections counted from 1. The inference tests edit
// and colour cells under the different methods and then look at the saved record.
std::vector<int> startsOf(const FloatingAdvantage& fa) {
    std::vector<int> starts;
    for (int k = 1; k <= 7; ++k)
        starts.push_back(fa.start(k));
    return starts;
}

TEST(FloatingAdvantage, UnsetSectionsStartOneDeckApart) {
    SimSetupRecord setup;
    FloatingAdvantage fa(setup);
    // An unset section k starts at card 52 x (k - 1) + 53, so section 1 begins at 53 and section 7
    // at 365.
    EXPECT_THAT(startsOf(fa), ElementsAre(53, 105, 157, 209, 261, 313, 365));
    fa.save(setup);
    EXPECT_THAT(setup.FloatDeckRanges, ElementsAre(0, 53, 105, 157, 209, 261, 313, 365))
        << "element 0 is never written";
}

TEST(FloatingAdvantage, AChangedStartPushesItsNeighboursAlong) {
    // The section is moved to value, and starts lists what all seven sections must then show.
    struct Case {
        int section, value;
        std::vector<int> starts;
    };
    // Starts must keep rising, and a neighbour moves only as far as that needs. Setting section 3
    // to 100 pushes section 2 from 105 to 99, while section 1 at 53 already fits and stays.
    // Setting section 1 to 300 pushes sections 2 to 5 to 301 to 304 and stops before 313.
    const Case cases[] = {
        {3, 100, {53, 99, 100, 209, 261, 313, 365}},
        {2, 53, {52, 53, 157, 209, 261, 313, 365}},
        {2, 160, {53, 160, 161, 209, 261, 313, 365}},
        {1, 300, {300, 301, 302, 303, 304, 313, 365}},
        {7, 8, {2, 3, 4, 5, 6, 7, 8}},
        {7, 1000, {53, 105, 157, 209, 261, 313, 415}},  // held within 8..415
    };
    for (const Case& c : cases) {
        SimSetupRecord setup;
        FloatingAdvantage fa(setup);
        fa.setStart(c.section, c.value);
        EXPECT_EQ(startsOf(fa), c.starts) << "section " << c.section + 1 << " at " << c.value;
    }
}

TEST(FloatingAdvantage, NothingIsStoredWithoutSave) {
    SimSetupRecord setup;
    setup.FloatDeckRanges[3] = 150;
    FloatingAdvantage fa(setup);
    EXPECT_EQ(fa.start(3), 150);
    // Inside the object this pushes section 3 to 302, yet the record must still hold 150.
    fa.setStart(1, 300);
    EXPECT_EQ(setup.FloatDeckRanges[3], 150);
}

class Inference : public ::testing::Test {
protected:
    CountInferenceRecord record;
};

TEST_F(Inference, CellsShowTenthsColouredByTheirSign) {
    // The record counts rows from 1 and the tables count them from 0, so record row 1 is cell row
    // 0. Table 0 shows the hand sizes and table 1 the drawn cards.
    record.handSizeValue(1, 0) = 15;
    record.handSizeValue(2, 0) = -5;
    record.drawnCardValue(3, 4) = 20;
    CountInferenceTables tables(record);
    EXPECT_EQ(tables.cell(0, 0, 0).text, "1.5");
    EXPECT_EQ(tables.cell(0, 1, 0).text, "-0.5");
    EXPECT_EQ(tables.cell(0, 1, 0).back, kRed);
    EXPECT_EQ(tables.cell(0, 1, 0).textColour, kYellow);
    // Whole numbers are shown without a decimal: 0 tenths gives "0" and 20 tenths gives "2".
    EXPECT_EQ(tables.cell(0, 2, 0).text, "0");
    EXPECT_EQ(tables.cell(0, 2, 0).back, kGreen);
    EXPECT_EQ(tables.cell(1, 2, 4).text, "2");
}

TEST_F(Inference, TypedNumbersAreStoredInTenthsWithinFifty) {
    CountInferenceTables tables(record);
    // Halves go to the even tenth: 0.25 is 2.5 tenths and becomes 2, while 0.75 is 7.5 and becomes
    // 8. Values beyond 50 either way are held at the limit, not refused.
    const std::pair<const char*, int> cases[] = {
        {"0.25", 2}, {"0.75", 8}, {"1.04", 10}, {"75", 500}, {"-60", -500}};
    int row = 0;
    for (const auto& [typed, stored] : cases) {
        // An empty result means that the entry was accepted; otherwise it is the message to show.
        EXPECT_EQ(tables.edit(0, row, 0, typed), "") << typed;
        ++row;
    }
    EXPECT_EQ(tables.cell(0, 3, 0).text, "50");
    EXPECT_EQ(tables.cell(0, 4, 0).back, kRed);
    tables.save(record);
    row = 0;
    // The row is raised before use because the record's rows start at 1.
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(record.handSizeValue(++row, 0), stored) << typed;
}

TEST_F(Inference, UnusedCellsAndLettersAreRefused) {
    // The method has to be in the record before the tables are built, since they take it from
    // there.
    record.InferenceMethod = CountInferenceRecord::kMethodB;
    record.handSizeValue(1, 0) = 30;
    CountInferenceTables tables(record);
    EXPECT_EQ(tables.cell(0, 0, 0).back, kGrey);
    EXPECT_EQ(tables.edit(0, 0, 0, "4"), "Cell not used for current method");
    EXPECT_EQ(tables.cell(0, 0, 0).text, "3") << "the old value stays";
    EXPECT_EQ(tables.edit(1, 0, 0, "four"), "Not numeric");
}

TEST_F(Inference, TheMethodGreysWhatItDoesNotUse) {
    CountInferenceTables tables(record);
    // A change of method recolours the cells at once, without a save or a new object.
    tables.chooseMethod(CountInferenceRecord::kMethodAB);
    EXPECT_EQ(tables.cell(0, 0, 1).back, kGrey) << "method A's Three";
    EXPECT_EQ(tables.cell(0, 0, 3).back, kGreen);
    EXPECT_EQ(tables.cell(1, 5, 5).back, kGreen);
    tables.chooseMethod(CountInferenceRecord::kMethodA);
    EXPECT_EQ(tables.cell(0, 0, 1).back, kGreen);
    EXPECT_EQ(tables.cell(1, 5, 5).back, kGrey);
    EXPECT_EQ(tables.selectionColour(1), kGrey);
}

TEST_F(Inference, HiddenColumnsAndTheMethodSurviveASave) {
    record.handSizeValue(4, 2) = -35;  // the second "Three", never shown
    record.handSizeValue(4, 6) = 12;   // the second "More"
    record.InferenceMethod = CountInferenceRecord::kMethodAB;
    CountInferenceTables tables(record);
    EXPECT_FALSE(CountInferenceTables::shownColumn(0, 2));
    EXPECT_TRUE(CountInferenceTables::shownColumn(0, 1));
    // The hidden values are cleared in the copy, so they can come back only if save writes what
    // the tables read when they were built. Leaving those columns untouched would fail here.
    CountInferenceRecord saved = record;
    saved.handSizeValue(4, 2) = 0;
    saved.handSizeValue(4, 6) = 0;
    tables.save(saved);
    EXPECT_EQ(saved.handSizeValue(4, 2), -35);
    EXPECT_EQ(saved.handSizeValue(4, 6), 12);
    EXPECT_EQ(saved.InferenceMethod, CountInferenceRecord::kMethodAB);
}

}  // namespace
}  // namespace zb::setup
