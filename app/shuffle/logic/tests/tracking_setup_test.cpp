// The shuffle-tracking set-up: the labels and captions it shows, how entries
// are checked and stored, the zone sets, the first-use defaults, and the
// bytes the set-up file then holds at the offsets the file layout gives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shuffle/logic/tracking_setup.h"
#include "common/records/byte_io.h"

namespace {

using zb::SimSetupRecord;
using zb::grid::CellEntry;
using zb::shuffle::kPoorSlug;
using zb::shuffle::kRichSlug;
using zb::shuffle::SlugMode;
using zb::shuffle::TrackingGrid;
using zb::shuffle::TrackingSetup;

std::vector<std::string> labels(int neutral, int rows, int slug) {
    return zb::shuffle::runningCountLabels(neutral, rows, slug);
}

// Poor rows count up from the neutral count and rich rows count down from one below it; the last
// row is open-ended. With neutral 2 and three rows, poor gives 2, 3, >=4 and rich gives 1, 0, <=
// -1. With a single row only the open-ended label is left.
TEST(TrackingLabels, RunningCountRowsAndThresholds) {
    using V = std::vector<std::string>;
    EXPECT_EQ(labels(0, 3, kPoorSlug), (V{"0", "1", ">=2"}));
    EXPECT_EQ(labels(0, 3, kRichSlug), (V{"-1", "-2", "<= -3"}));
    EXPECT_EQ(labels(2, 3, kPoorSlug), (V{"2", "3", ">=4"}));
    EXPECT_EQ(labels(2, 3, kRichSlug), (V{"1", "0", "<= -1"}));
    EXPECT_EQ(labels(-1, 1, kPoorSlug), (V{">=-1"}));
    EXPECT_EQ(labels(-1, 1, kRichSlug), (V{"<= -2"}));
    // The arguments are the neutral count, the poor skip and the rich skip: 2 + 1 gives ">= 3" and
    // 2 - 0 gives "< 2".
    const auto captions = zb::shuffle::thresholdCaptions(2, 1, 0);
    EXPECT_EQ(captions.poor, "If Tracking Zone RC >= 3 (Poor slug)");
    EXPECT_EQ(captions.rich, "If Tracking Zone RC < 2 (Rich slug)");
}

// One 16-bit number holds units + 1000 * (hands - 1), so 2012 is 12 units on 3 hands, and a plain
// value below 1000 means one hand. Negative values split towards zero: -1005 gives -5 units and 0
// hands.
TEST(TrackingLabels, PackedBets) {
    struct Case {
        std::int16_t stored;
        int units;
        int hands;
    };
    for (const Case c : {Case{2012, 12, 3}, Case{-5, -5, 1}, Case{16, 16, 1}, Case{999, 999, 1}, Case{1000, 0, 2},
                         Case{-1005, -5, 0}}) {
        const auto bet = zb::shuffle::unpackBet(c.stored);
        EXPECT_EQ(bet.units, c.units) << c.stored;
        EXPECT_EQ(bet.hands, c.hands) << c.stored;
        EXPECT_EQ(zb::shuffle::packBet(c.units, c.hands), c.stored);
    }
    // 767 + 33 * 1000 is 33767, above the largest 16-bit value, so packBet returns no value
    // instead of a wrapped bet. One hand fewer gives exactly 32767, which still fits.
    EXPECT_FALSE(zb::shuffle::packBet(767, 34).has_value());  // 33767
    EXPECT_EQ(zb::shuffle::packBet(767, 33), 32767);
    EXPECT_FALSE(zb::shuffle::packBet(-769, -31).has_value());  // -32769
}

// A set-up that already had the window: set A counting on both slugs with
// three rows, set B with fixed bets on the poor slug.
struct Tracking : ::testing::Test {
    // Slug comes before zone set in the indexes, and the tables put their row first. The values
    // are chosen to be recognised later: 2012 shows as 12 units on 3 hands, the stored -1.5 shows
    // as 1.5, and seat offset 30 is seat 4.
    Tracking() {
        setup.StCountStart[kPoorSlug][0] = 3;
        setup.StCountStart[kRichSlug][0] = 3;
        setup.StEnable[kPoorSlug][0] = 1;
        setup.StEnable[kRichSlug][0] = 1;
        setup.StEnable[kPoorSlug][1] = 2;
        setup.StCountStart[kPoorSlug][1] = 2;
        setup.StBetTable[0][kPoorSlug][1] = 2012;
        setup.StCountTable[1][kPoorSlug][0][0] = -1.5f;
        setup.StSeatOffset = 30;
        setup.StNeutral = 2;
    }
    CellEntry at(int row, int col, std::string text) { return CellEntry{row, col, std::move(text), false}; }
    SimSetupRecord setup;
};

// The constructor works on the caller's record and writes the defaults straight into it, so the
// checks read the record and not the window.
TEST_F(Tracking, FirstUseDefaultsOnlyForASetupThatNeverHadTheWindow) {
    SimSetupRecord fresh;
    fresh.StZoneB[0][0] = 7;  // kept: the defaults leave the second zone alone
    TrackingSetup first(fresh);
    EXPECT_EQ(fresh.StPercent[0], 100);
    EXPECT_EQ(fresh.StPercent[1], 100);
    EXPECT_EQ(fresh.StEnable[kPoorSlug][0], 1);
    EXPECT_EQ(fresh.StEnable[kRichSlug][0], 1);
    EXPECT_EQ(fresh.StZoneA[0][0], 1);
    EXPECT_EQ(fresh.StZoneA[1][0], 39);
    EXPECT_EQ(fresh.StZoneB[0][0], 7);
    EXPECT_EQ(fresh.StZoneTableA[0][kPoorSlug][0], 234);
    EXPECT_EQ(fresh.StZoneTableA[3][kRichSlug][0], 156);
    EXPECT_EQ(fresh.StCountStart[kRichSlug][1], 1);
    EXPECT_EQ(fresh.StCountTable[10][kRichSlug][0][0], 1.5f);
    EXPECT_EQ(fresh.StBetTable[20][kPoorSlug][0], 16);
    EXPECT_EQ(fresh.StBetTable[0][kPoorSlug][1], 0);  // set B's bets are not defaults
    // Count table values are stored with the opposite sign to the one shown: the rich slug's
    // stored 1.5 appears as -1.5.
    EXPECT_EQ(first.countGrid(kPoorSlug).text(1, 1), "1");
    EXPECT_EQ(first.countGrid(kRichSlug).text(1, 1), "-1.5");

    const SimSetupRecord before = setup;
    TrackingSetup again(setup);
    EXPECT_EQ(setup.toBytes(), before.toBytes()) << "a set-up that had the window opens unchanged";
}

TEST_F(Tracking, ShowsTheZoneSetAndItsLabels) {
    TrackingSetup w(setup);
    EXPECT_EQ(w.seat(), 4);
    EXPECT_EQ(w.mode(kPoorSlug), SlugMode::Counting);
    // Three rows plus the heading row. Grid row 1 is therefore table row 0, and the same shift by
    // one applies to the other tables.
    EXPECT_EQ(w.countGrid(kPoorSlug).rows(), 4);
    EXPECT_EQ(w.countGrid(kPoorSlug).text(3, 0), ">=4");
    EXPECT_EQ(w.countGrid(kRichSlug).text(3, 0), "<= -1");
    EXPECT_EQ(w.countGrid(kPoorSlug).text(2, 1), "1.5");
    EXPECT_EQ(w.playZoneGrid(kPoorSlug).text(5, 0), "Adjustment");
    w.switchZoneSet(1);
    EXPECT_EQ(w.mode(kPoorSlug), SlugMode::FixedBets);
    EXPECT_EQ(w.betGrid(kPoorSlug).text(1, 1), "12");
    EXPECT_EQ(w.betGrid(kPoorSlug).text(1, 2), "3");
    // Fixed bets hide "Pseudo-Length" and "Adjustment"; counting shows them again.
    EXPECT_EQ(w.playZoneGrid(kPoorSlug).rowHeight(4), 0);
    // A hidden row keeps its place in the grid with height 0, so the row numbers used by enter and
    // text do not move when the mode changes.
    EXPECT_EQ(w.playZoneGrid(kPoorSlug).rowHeight(5), 0);
    w.setMode(kPoorSlug, SlugMode::Counting);
    EXPECT_NE(w.playZoneGrid(kPoorSlug).rowHeight(4), 0);
    const auto layout = zb::shuffle::slugLayout(SlugMode::FixedBets);
    EXPECT_TRUE(layout.betTable);
    EXPECT_FALSE(layout.countTable);
    EXPECT_FALSE(zb::shuffle::slugLayout(SlugMode::Disabled).playZoneGrid);
}

// All cases run in order on one window, so an accepted entry is still there for the next one.
// Fractions are cut towards zero (12.9 to 12, -3.7 to -3), and an empty cell counts as 0. The
// adjustment is kept in hundredths, which is why 400 is refused: 40000 does not fit in 16 bits.
TEST_F(Tracking, EntriesAreCheckedAsTheGridSays) {
    TrackingSetup w(setup);
    struct Case {
        TrackingGrid grid;
        int row, col;
        const char* typed;
        bool accepted;
        const char* shown;
    };
    const Case cases[] = {
        {TrackingGrid::Zones, 1, 1, "12.9", true, "12"},
        {TrackingGrid::Zones, 1, 1, "-3.7", true, "-3"},
        {TrackingGrid::Zones, 1, 2, "x1", false, ""},
        {TrackingGrid::Zones, 2, 3, "", true, "0"},
        {TrackingGrid::Zones, 2, 3, "40000", false, ""},
        {TrackingGrid::PlayZone, 1, 1, "7.9", true, "7"},
        {TrackingGrid::PlayZone, 5, 1, "1.25", true, "1.25"},
        {TrackingGrid::PlayZone, 5, 2, "400", false, ""},
        {TrackingGrid::Count, 1, 1, "2", true, "2"},
        {TrackingGrid::Count, 1, 2, "0.25", true, "0.25"},
        {TrackingGrid::Bet, 1, 1, "12.7", true, "12"},
        {TrackingGrid::Bet, 1, 2, "34", false, ""},  // 12 + 33000 does not fit
        {TrackingGrid::Bet, 2, 1, "abc", false, ""},
    };
    for (const Case& c : cases) {
        const auto check = w.enter(c.grid, kPoorSlug, at(c.row, c.col, c.typed));
        EXPECT_EQ(check.accepted, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(check.text, c.shown) << c.typed;
        } else if (std::string(c.typed) == "x1" || std::string(c.typed) == "abc") {
            EXPECT_EQ(check.message, "Non-numeric character");
        } else {
            // What remains are the entries that are numbers but too large. Their message has to
            // say where the trouble is: the row for a bet, the word "Error" for the other two.
            EXPECT_FALSE(check.message.empty()) << c.typed;
            EXPECT_NE(check.message.find(c.grid == TrackingGrid::Bet ? "row 1" : "Error"), std::string::npos)
                << check.message;
        }
    }
    // The units 12 came from the case before the refused 34 hands; 12 with one hand packs to plain
    // 12.
    EXPECT_EQ(setup.StBetTable[0][kPoorSlug][0], 12) << "the refused hands left the stored bet as it was";
}

TEST_F(Tracking, CountAndBetCellsAreStoredAtOnceAndShownBack) {
    TrackingSetup w(setup);
    ASSERT_TRUE(w.enter(TrackingGrid::Count, kRichSlug, at(2, 1, "2")).accepted);
    EXPECT_EQ(setup.StCountTable[1][kRichSlug][0][0], -2.0f);
    // Units and hands are two cells of one stored number, so each entry has to keep the other's
    // part: first 12 is stored, then 12 + 2 * 1000 = 2012.
    ASSERT_TRUE(w.enter(TrackingGrid::Bet, kPoorSlug, at(1, 1, "12.7")).accepted);
    ASSERT_TRUE(w.enter(TrackingGrid::Bet, kPoorSlug, at(1, 2, "3")).accepted);
    EXPECT_EQ(setup.StBetTable[0][kPoorSlug][0], 2012);
    w.setRows(kRichSlug, 4);
    EXPECT_EQ(w.countGrid(kRichSlug).text(2, 1), "2") << "spinning the rows shows what was stored";
    w.switchZoneSet(1);
    w.switchZoneSet(0);
    EXPECT_EQ(w.countGrid(kRichSlug).text(2, 1), "2");
    EXPECT_EQ(w.betGrid(kPoorSlug).text(1, 1), "12");
    EXPECT_EQ(w.betGrid(kPoorSlug).text(1, 2), "3");
}

// A number typed into a count cell reaches the record at once, but an emptied cell only shows "0".
// The record keeps -1.5 until switchZoneSet stores the controls of the set being left.
TEST_F(Tracking, AnEmptiedCountCellIsStoredWhenTheSetIsLeft) {
    TrackingSetup w(setup);
    const auto check = w.enter(TrackingGrid::Count, kPoorSlug, at(2, 1, ""));
    EXPECT_EQ(check.text, "0");
    EXPECT_EQ(setup.StCountTable[1][kPoorSlug][0][0], -1.5f) << "kept until the controls are stored";
    w.switchZoneSet(1);
    EXPECT_EQ(setup.StCountTable[1][kPoorSlug][0][0], 0.0f);
}

TEST_F(Tracking, ZoneSetsKeepTheirOwnEdits) {
    TrackingSetup w(setup);
    ASSERT_TRUE(w.enter(TrackingGrid::Zones, 0, at(1, 1, "40")).accepted);
    ASSERT_TRUE(w.enter(TrackingGrid::PlayZone, kRichSlug, at(5, 1, "1.25")).accepted);
    w.setMode(kRichSlug, SlugMode::FixedBets);
    // Taken before the switch, while the record does not yet have to hold the edits to set A. Only
    // its set B half is compared, to show that leaving set A writes nothing into set B.
    const SimSetupRecord setB = setup;
    w.switchZoneSet(1);
    EXPECT_EQ(setup.StZoneA[0][0], 40);
    // The grid's row 5 is table row 4, and 1.25 is stored in hundredths as 125.
    EXPECT_EQ(setup.StZoneTableA[4][kRichSlug][0], 125);
    EXPECT_EQ(setup.StEnable[kRichSlug][0], 2);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(setup.StZoneA[p][1], setB.StZoneA[p][1]);
    EXPECT_EQ(setup.StEnable[kRichSlug][1], setB.StEnable[kRichSlug][1]);
    EXPECT_EQ(w.zonesGrid().text(1, 1), "0");
    w.switchZoneSet(0);
    EXPECT_EQ(w.zonesGrid().text(1, 1), "40");
    EXPECT_EQ(w.playZoneGrid(kRichSlug).text(5, 1), "1.25");
    EXPECT_EQ(w.mode(kRichSlug), SlugMode::FixedBets);
}

// The count table has 11 rows per slug but the bet table has 21, so the limit depends on the mode.
// A stored 15 is shown as 11, and saving leaves the 15 alone until setRows is called; then the
// limited 11 is written.
TEST_F(Tracking, CountingStopsAtTheRowsTheCountTableHolds) {
    setup.StCountStart[kPoorSlug][0] = 15;
    TrackingSetup w(setup);
    EXPECT_EQ(w.rows(kPoorSlug), 11);
    w.saveStuff();
    EXPECT_EQ(setup.StCountStart[kPoorSlug][0], 15) << "not rewritten unless the user changes it";
    w.setRows(kPoorSlug, 20);
    EXPECT_EQ(w.rows(kPoorSlug), 11);
    w.saveStuff();
    EXPECT_EQ(setup.StCountStart[kPoorSlug][0], 11);
    // The change of mode has to come first: while counting, the same request for 20 rows was cut
    // to 11.
    w.setMode(kPoorSlug, SlugMode::FixedBets);
    w.setRows(kPoorSlug, 20);
    EXPECT_EQ(w.rows(kPoorSlug), 20);
    EXPECT_EQ(w.betGrid(kPoorSlug).rows(), 21);
    ASSERT_TRUE(w.enter(TrackingGrid::Bet, kPoorSlug, at(20, 1, "25")).accepted);
    EXPECT_EQ(setup.StBetTable[19][kPoorSlug][0], 25);
}

// The new neutral count is in the record without a call to saveStuff, and labels and captions
// follow at once. Skips move only the captions: poor starts at 0 + 1 = 1, while its first row
// label stays "0".
TEST_F(Tracking, NeutralAndSkipsRelabelAndCaption) {
    TrackingSetup w(setup);
    w.setNeutral(0);
    w.setSkip(kPoorSlug, 1);
    EXPECT_EQ(setup.StNeutral, 0);
    EXPECT_EQ(w.countGrid(kPoorSlug).text(1, 0), "0");
    EXPECT_EQ(w.countGrid(kRichSlug).text(3, 0), "<= -3");
    EXPECT_EQ(w.captions().poor, "If Tracking Zone RC >= 1 (Poor slug)");
    EXPECT_EQ(w.captions().rich, "If Tracking Zone RC < 0 (Rich slug)");
}

// The set-up file's bytes at the offsets the layout gives, worked out here
// and not taken from the record's own codec.
TEST_F(Tracking, TheSetupFileHoldsTheEditsAtTheirOffsets) {
    // The edits reach the record by different ways: count and bet cells on entry, the zones and
    // play zones of set A at switchZoneSet, and those of set B at saveStuff. Without that last
    // call the 33 typed in set B could be absent from the bytes.
    TrackingSetup w(setup);
    ASSERT_TRUE(w.enter(TrackingGrid::Count, kRichSlug, at(3, 2, "0.5")).accepted);
    ASSERT_TRUE(w.enter(TrackingGrid::Bet, kPoorSlug, at(2, 1, "7")).accepted);
    ASSERT_TRUE(w.enter(TrackingGrid::PlayZone, kRichSlug, at(2, 2, "9")).accepted);
    ASSERT_TRUE(w.enter(TrackingGrid::Zones, 0, at(2, 3, "4")).accepted);
    w.setSeat(6);
    w.setCutPercent(2, -12);
    w.switchZoneSet(1);
    ASSERT_TRUE(w.enter(TrackingGrid::Zones, 0, at(1, 2, "33")).accepted);
    w.setSkip(kRichSlug, 5);
    w.saveStuff();
    const zb::Bytes bytes = setup.toBytes();
    // Low byte first. The cast to a signed 16-bit type restores negative values: the bytes F4 FF
    // make 65524, which becomes -12.
    const auto i16 = [&](std::size_t off) {
        return static_cast<std::int16_t>(bytes[off] | (bytes[off + 1] << 8));
    };
    const auto f32 = [&](std::size_t off) {
        float f;
        std::memcpy(&f, &bytes[off], 4);
        return f;
    };
    // count table (row 2, rich slug, "Add", set A): 8273 + 4 (r + 11 s + 22 c + 44 z)
    EXPECT_EQ(f32(8273 + 4 * (2 + 11 * 1 + 22 * 1 + 44 * 0)), -0.5f);
    // bet table (row 1, poor, set A): 14027 + 2 (r + 21 s + 42 z); units 7, hands 1
    EXPECT_EQ(i16(14027 + 2 * (1 + 21 * 0 + 42 * 0)), 7);
    // play-zone error (row 1 "Start Card", rich, set A): 13955 + 2 (r + 6 s + 12 z)
    EXPECT_EQ(i16(13955 + 2 * (1 + 6 * 1 + 12 * 0)), 9);
    // zone error (length, set A): 14015 + 2 (p + 3 z)
    EXPECT_EQ(i16(14015 + 2 * (1 + 3 * 0)), 4);
    // zone 2 start card, set B: 8637 + 2 (p + 3 z)
    EXPECT_EQ(i16(8637 + 2 * (0 + 3 * 1)), 33);
    // skip of the rich slug, set B: 8625 + 2 (s + 3 z)
    EXPECT_EQ(i16(8625 + 2 * (1 + 3 * 1)), 5);
    // rows and modes of set A: 14195 / 14207 + 2 (s + 3 z)
    EXPECT_EQ(i16(14195 + 2 * (0 + 3 * 0)), 3);
    EXPECT_EQ(i16(14207 + 2 * (1 + 3 * 0)), 1);
    EXPECT_EQ(i16(14207 + 2 * (0 + 3 * 1)), 2);
    // The seat is stored as 10 * (seat - 1), so seat 6 gives 50.
    EXPECT_EQ(i16(8763), 50);   // seat 6
    EXPECT_EQ(i16(10595 + 4), -12);
    EXPECT_EQ(i16(8761), 2);    // neutral count
}

// The cut after 24 characters falls just behind the space that follows "with". The record keeps
// that space, and strategyName drops it when reading back.
TEST_F(Tracking, StrategySlotsKeepTwentyFourCharacters) {
    TrackingSetup w(setup);
    w.setStrategy(2, 17, "A betting strategy with a long name");
    EXPECT_EQ(setup.StStrategyNumbers[2], 17);
    EXPECT_EQ(setup.StStrategyNames[2], "A betting strategy with ");
    EXPECT_EQ(w.strategyName(2), "A betting strategy with");
}

}  // namespace
