// Tests of side_bet_betting.h: how much one custom side-bet rule stakes ("Side Bets" window).
#include "app/strategy/logic/side_bet_betting.h"

#include <gtest/gtest.h>

namespace side_bet_betting_cases {
namespace {

using namespace zb::strategy::side_bets;
using zb::SeatSetupRecord;
using zb::SimSetupRecord;

// Puts a SideBetEditor over two setup records and one rule's index, types text into its view, then
// checks the view and the records. textChanged() checks From and To and rebuilds the stake rows,
// while close() checks the remaining boxes and writes them to the records. The editor reads the
// records when it is built, so a test that needs stored values must set them first. The editor
// also writes to these same records, which lets a test read the stored results straight from its
// Fixture. Table-driven tests make a new Fixture for each case, so no stored value carries over.
struct Fixture {
    SimSetupRecord sim;
    SeatSetupRecord seats;
};

TEST(SideBetTable, RowsAndLabelsFollowTheRange) {
    Fixture f;
    SideBetEditor never(f.sim, f.seats, 12);
    EXPECT_EQ(never.stakeLabels(), std::vector<std::string>{"0"}) << "From = To: one bare row";
    EXPECT_EQ(never.view().stakes.size(), 1u);

    never.view().from = "-30";
    never.view().to = "30";
    ASSERT_TRUE(never.textChanged());
    const auto labels = never.stakeLabels();
    // Both ends count: 30 - (-30) + 1 = 61 rows. The first and last labels also take in the counts
    // beyond the range, hence "<=" and ">=".
    ASSERT_EQ(labels.size(), 61u);
    EXPECT_EQ(labels.front(), "<=-30");
    EXPECT_EQ(labels[1], "-29");
    EXPECT_EQ(labels.back(), ">=30");
    EXPECT_EQ(never.view().stakes.size(), 61u);
}

TEST(SideBetTable, TextChecksGiveTheirMessagesInOrder) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Two cases break two checks at once to fix the order: "x" with "y" reports From alone, and
    // "-31" with "40" reports the lower limit. An empty box counts as not numeric, not as zero.
    const Case cases[] = {
        {"x", "y", "From is not numeric"},    {"1", "", "To is not numeric"},
        {"5", "2", "From is larger than To"}, {"-31", "40", "From is smaller than -30"},
        {"0", "31", "To is larger than 30"},
    };
    for (const auto& c : cases) {
        Fixture f;
        SideBetEditor editor(f.sim, f.seats, 10);
        editor.view().from = c.from;
        editor.view().to = c.to;
        EXPECT_FALSE(editor.textChanged()) << c.message;
        EXPECT_EQ(editor.view().message, c.message);
        EXPECT_TRUE(editor.view().messageIsError);
        EXPECT_EQ(f.seats.SideBetFrom[10], 0) << "nothing stored";
    }
}

TEST(SideBetTable, WideningKeepsTypedAmountsAtTheirCounts) {
    Fixture f;
    f.seats.SideBetFrom[11] = 0;
    f.seats.SideBetTo[11] = 2;
    // A count is stored at index 30 + count, so -30 to 30 fill 0 to 60, and amounts are in tenths
    // of a unit.
    f.seats.SideBetTable[11][30 - 2] = 40;  // count -2 stored 4 units
    SideBetEditor editor(f.sim, f.seats, 11);
    ASSERT_EQ(editor.view().stakes.size(), 3u);
    // These amounts exist only as text in the view, since close() has not run. Rebuilding all the
    // rows from the record would lose them.
    editor.view().stakes = {"1", "2", "3"};
    editor.view().from = "-2";
    ASSERT_TRUE(editor.textChanged());
    // The range grows from 0..2 to -2..2, so two rows appear in front. They come from the record
    // (40 shows as "4.0", 0 as "0.0"), while the typed texts move down unchanged with their
    // counts.
    EXPECT_EQ(editor.view().stakes, (std::vector<std::string>{"4.0", "0.0", "1", "2", "3"}));
    ASSERT_TRUE(editor.close());
    EXPECT_EQ(f.seats.SideBetTable[11][30 + 0], 10);
    EXPECT_EQ(f.seats.SideBetTable[11][30 + 2], 30);
    EXPECT_EQ(f.seats.SideBetTable[11][30 - 2], 40);
}

TEST(SideBetClose, ChecksInOrderAndNamesTheRow) {
    struct Case {
        void (*edit)(SideBetView&);
        const char* message;
    };
    // With From at -5, stakes[0] is count -5 and stakes[2] is count -3. Stakes are kept in tenths
    // within a signed 16-bit range, so "4000" would need 40000, above 32767. Upcard counts are not
    // scaled, so their limits are the plain 16-bit ones.
    const Case cases[] = {
        {[](SideBetView& v) { v.betAtLeast = "many"; }, "Bet>= is not numeric"},
        {[](SideBetView& v) { v.fixedUnits = ""; }, "Bet fixed units is not numeric"},
        {[](SideBetView& v) { v.stakes[0] = ""; }, "Row <=-5 of the Bet table is not numeric"},
        {[](SideBetView& v) { v.stakes[2] = "4000"; },
         "Row -3 of the Bet table is outside -3276.8 to 3276.7"},
        {[](SideBetView& v) { v.upcardCounts[0] = "?"; }, "Row A of the Upcard table is not numeric"},
        {[](SideBetView& v) { v.upcardCounts[9] = "70000"; },
         "Row X of the Upcard table is outside -32768 to 32767"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.seats.SideBetFrom[12] = -5;
        f.seats.SideBetTo[12] = 5;
        SideBetEditor editor(f.sim, f.seats, 12);
        c.edit(editor.view());
        EXPECT_FALSE(editor.close());
        EXPECT_EQ(editor.view().message, c.message);
    }
}

// A value beyond its limit is taken to the limit, shown so in its box and
// named (it was changed without a word: "150" became 99, "250" became 100).
TEST(SideBetClose, ThresholdAndUnitsAreHeldWithinTheirLimitsAndSaySo) {
    struct Case {
        const char* threshold;
        const char* units;
        std::int32_t storedThreshold, storedUnits;
        const char* shownThreshold;
        const char* shownUnits;
        std::vector<std::string> said;
    };
    // The threshold is rounded before its limit is tested: "99.4" gives 99 and keeps its text, but
    // "99.6" gives 100 and is corrected. Units are tested as typed: "100.04" is corrected although
    // its 1000.4 tenths would round to the permitted 1000.
    const Case cases[] = {
        {"150",
         "0",
         99,
         1,
         "99",
         "0.1",
         {"Bet >= can be at most 99: it was set to 99",
          "Bet fixed units must be at least 0.1: it was set to 0.1"}},
        {"-150",
         "250",
         -99,
         1000,
         "-99",
         "100",
         {"Bet >= must be at least -99: it was set to -99",
          "Bet fixed units can be at most 100: it was set to 100"}},
        {"99.4",
         "100.04",
         99,
         1000,
         "99.4",
         "100",
         {"Bet fixed units can be at most 100: it was set to 100"}},
        {"99.6",
         "0.05",
         99,
         1,
         "99",
         "0.1",
         {"Bet >= can be at most 99: it was set to 99",
          "Bet fixed units must be at least 0.1: it was set to 0.1"}},
        {"3", "2.5", 3, 25, "3", "2.5", {}},
        {"-99", "100", -99, 1000, "-99", "100", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.threshold) + " / " + c.units);
        Fixture f;
        SideBetEditor editor(f.sim, f.seats, 10);
        editor.view().betAtLeast = c.threshold;
        editor.view().fixedUnits = c.units;
        editor.view().noBetOnDealerBlackjack = true;
        editor.view().useSideCount = true;
        editor.setKind(kSameAsMainBet);
        ASSERT_TRUE(editor.close()) << editor.view().message;
        // The threshold is stored in whole counts and the units in tenths, so "3" is kept as 3 and
        // "2.5" as 25.
        EXPECT_EQ(f.sim.CustomRulePayoffs[10][2], c.storedThreshold);
        EXPECT_EQ(f.sim.CustomRulePayoffs[10][3], c.storedUnits);
        EXPECT_EQ(editor.view().betAtLeast, c.shownThreshold);
        EXPECT_EQ(editor.view().fixedUnits, c.shownUnits);
        EXPECT_EQ(editor.view().corrections, c.said);
        EXPECT_EQ(f.seats.SideBetType[10], kSameAsMainBet);
        // A ticked box is stored as -1, not 1.
        EXPECT_EQ(f.seats.SideBetNoBetAfterBj[10], -1);
        EXPECT_EQ(f.seats.SideBetAfterDeal[10], 0) << "each flag from its own box";
        EXPECT_EQ(f.sim.SideBetUseSideCount[10], -1);
    }
}

TEST(SideBetView, KindAndOptionsDecideWhatShows) {
    Fixture f;
    SideBetEditor editor(f.sim, f.seats, 15);
    EXPECT_FALSE(editor.tableVisible());
    editor.setKind(kCustomTable);
    EXPECT_TRUE(editor.tableVisible());
    EXPECT_TRUE(editor.thresholdGreyed());
    // setKind() writes the kind to the record at once; close() has not been called here.
    EXPECT_EQ(f.seats.SideBetType[15], kCustomTable);
    EXPECT_EQ(editor.stakeHeader(), " Fixed Units ");
    // The header and the upcard table's visibility follow the view's current flags, with no call
    // needed after a change.
    editor.view().multiplyByMainBet = true;
    EXPECT_EQ(editor.stakeHeader(), " Multiple of main bet ");
    EXPECT_FALSE(editor.upcardTableVisible());
    editor.view().betAfterDeal = true;
    EXPECT_TRUE(editor.upcardTableVisible());
}

}  // namespace
}  // namespace side_bet_betting_cases
