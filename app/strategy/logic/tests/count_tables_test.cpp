// Tests of count_tables.h: the count tables by decks remaining that a set-up holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/strategy/logic/count_tables.h"
#include "common/records/setup_pair.h"

namespace {

using namespace zb::strategy;
using zb::CountTableRecord;
using zb::SimSetupRecord;

// A row runs from its own deck number down to the next row's. At 52 cards a deck, 6 decks are 312
// cards, which belong to the upper row, so the second row ends at 311. The lower deck bound is one
// card above that limit: 313 / 52 = 6.02. The last row goes down to 0.
TEST(CountTableRanges, DefaultBigPlayerTable) {
    const std::vector<std::string> decks = {"8", "6", "5", "4", "3", "2"};
    const RowRanges want[] = {{"6.02-8.", "312-416"}, {"5.02-6.", "260-311"}, {"4.02-5.", "208-259"},
                              {"3.02-4.", "156-207"}, {"2.02-3.", "104-155"}, {"0-2.", "0-103"}};
    auto got = rowRanges(decks);
    ASSERT_EQ(got.size(), 6u);
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].deckRange, want[i].deckRange) << i;
        EXPECT_EQ(got[i].cardRange, want[i].cardRange) << i;
    }
}

// The first row includes its full 6 * 52 = 312 cards, having no row above to give the boundary
// card to. The last row stops one card short: 0.25 * 52 - 1 = 12.
TEST(CountTableRanges, DefaultCustomTrueCountTableEnds) {
    auto got = rowRanges({"6", "5", "4", "3", "2.5", "2", "1.5", "1", "0.5", "0.25"});
    EXPECT_EQ(got[0].deckRange, "5.02-6.");
    EXPECT_EQ(got[0].cardRange, "260-312");
    EXPECT_EQ(got[9].deckRange, "0-0.25");
    EXPECT_EQ(got[9].cardRange, "0-12");
}

TEST(CountTableRanges, RowsThatDoNotFallOrHoldNoNumber) {
    auto got = rowRanges({"8", "6", "6"});
    EXPECT_EQ(got[0].deckRange, "6.02-8.");
    EXPECT_EQ(got[0].cardRange, "312-416");
    // For the repeated 6 the lower bound would be 312 and the upper 311, so a single number is
    // shown instead of a range that runs backwards.
    EXPECT_EQ(got[1].cardRange, "311");
    EXPECT_EQ(got[1].deckRange, "311.");
    EXPECT_EQ(got[2].cardRange, "0-311");
    EXPECT_EQ(got[2].deckRange, "0-6.");
    got = rowRanges({"6", "", "4"});
    // A row needs the number below it for its lower bound, so the blank in row 2 empties row 1
    // too. The last row needs only its own number: 4 * 52 - 1 = 207.
    EXPECT_EQ(got[0].cardRange, "");
    EXPECT_EQ(got[1].cardRange, "");
    EXPECT_EQ(got[2].cardRange, "0-207");
    EXPECT_TRUE(rowRanges({}).empty());
}

// A "Set Decks" number far beyond any shoe (typed "1e20") gives no range:
// it is shown as "-" and never converted.
TEST(CountTableRanges, DecksBeyondAnyShoeShowADash) {
    // The value 2e17 would still fit a 64-bit integer, but its card count, 52 times as large,
    // would not. The limit must therefore hold before the multiplied number is converted.
    for (const char* huge : {"1e20", "-1e20", "2e17", "1e300"}) {
        auto got = rowRanges({"8", huge, "2"});
        // The first row is valid itself but takes its lower bound from the huge one, so it shows a
        // dash too, while the row after it is unaffected.
        EXPECT_EQ(got[0].cardRange, "-") << huge;
        EXPECT_EQ(got[1].deckRange, "-") << huge;
        EXPECT_EQ(got[2].cardRange, "0-103") << huge;
        // Now the huge number is in the last row, which has no row below it and starts at 0, so
        // the check must work on that path as well.
        got = rowRanges({"8", huge});
        EXPECT_EQ(got[1].cardRange, "-") << huge;
        EXPECT_EQ(got[1].deckRange, "-") << huge;
    }
}

// Rows that must be refused and where the failure is reported. Rows count from 1. Column 0 goes
// with failures of the deck number, 3 with the first count and 4 with the second.
struct BadCase {
    std::vector<BigPlayerRow> rows;
    const char* message;
    int row, column;
};

TEST(BigPlayerTable, ChecksStopAtTheFirstFailureAndCommitNothing) {
    // Where several things are wrong the first one wins: in the first case 9 is both above 8 and
    // no decrease, and the range message is reported. In the second both rows are out of range,
    // and row 1 is named.
    const BadCase cases[] = {
        {{{"8", "2", "1"}, {"9", "3", "2"}}, "Decks must be between .01 and 8", 2, 0},
        {{{"0", "2", "1"}, {"-1", "3", "2"}}, "Decks must be between .01 and 8", 1, 0},
        {{{"8", "2", "1"}, {"1e20", "3", "2"}}, "Decks must be between .01 and 8", 2, 0},
        {{{"-1e300", "2", "1"}, {"6", "3", "2"}}, "Decks must be between .01 and 8", 1, 0},
        {{{"8", "2", "1"}, {"6", "3", "2"}, {"6", "3", "2"}}, "Decks must decrease in each row", 3, 0},
        {{{"8", "2", "1"}, {"6", "", "2"}}, "Empty Cell", 2, 3},
        {{{"8", "2", "1"}, {"6", "3", "2"}, {"4", "4", "abc"}}, "Non-numeric cell.", 3, 4},
        {{{"8", "40000", "1"}, {"6", "3", "2"}}, "Counts must lie between -32768 and 32767.", 1, 3},
    };
    for (const auto& c : cases) {
        SimSetupRecord setup;
        // A copy is needed because commitBigPlayer rewrites the rows it is given, and the cases
        // are const.
        auto rows = c.rows;
        TableCheck check = commitBigPlayer(rows, setup);
        EXPECT_FALSE(check.ok) << c.message;
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.row, c.row) << c.message;
        EXPECT_EQ(check.column, c.column) << c.message;
        // The setup is new for each case, so 0 rows means that the refused table left no row count
        // behind.
        EXPECT_EQ(setup.BpRows, 0) << c.message;
    }
}

// Rounding happens row by row during the checks and is written back into the rows. Ties go to the
// even number: 2.5 gives 2 and 3.5 gives 4. Row 1 therefore stays rounded even though row 2 makes
// the commit fail.
TEST(BigPlayerTable, CountsAreRoundedHalfToEvenAsTheyPass) {
    SimSetupRecord setup;
    std::vector<BigPlayerRow> rows = {{"8", "2.5", "3.5"}, {"6", "3", ""}};
    EXPECT_FALSE(commitBigPlayer(rows, setup).ok);  // "Empty Cell" in row 2
    EXPECT_EQ(rows[0].count1, "2");
    EXPECT_EQ(rows[0].count2, "4");
    rows = {{"8", "2.5", "1"}, {"0.005", "3", "2"}};
    ASSERT_TRUE(commitBigPlayer(rows, setup).ok);
    EXPECT_EQ(setup.BpRows, 2);
    EXPECT_EQ(setup.BpTableCounts[0], 2);
    EXPECT_FLOAT_EQ(setup.BpTableValues[1], 0.005f);
}

TEST(BigPlayerTable, DefaultsGoIntoTheFileAsSingles) {
    SimSetupRecord setup;
    setBigPlayerDefaults(setup);
    // The file record holds several tables; the big player's goes into table 0, with its second
    // count in TableCount2.
    CountTableRecord file = bigPlayerFile(setup);
    const float decks[] = {8, 6, 5, 4, 3, 2}, count1[] = {2, 3, 4, 5, 6, 7}, count2[] = {1, 2, 3, 3, 3, 4};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(file.decks(0, r), decks[r]);
        EXPECT_EQ(file.value(0, r), count1[r]);
        EXPECT_EQ(file.TableCount2[r], count2[r]);
    }
    EXPECT_EQ(file.TableRows[0], 6);
    // Rows past the sixth and the other tables stay at zero, so nothing unrelated is carried along
    // in the file.
    EXPECT_EQ(file.decks(0, 6), 0.0f);
    for (int s = 1; s < 7; ++s) EXPECT_EQ(file.decks(s, 0), 0.0f);
    for (auto m : file.TableMode) EXPECT_EQ(m, 0);

    SimSetupRecord other;
    // The loader returns a message on failure and nothing on success, so having no value is the
    // good outcome here and in the tests below.
    ASSERT_FALSE(loadBigPlayerFile(file, other).has_value());
    EXPECT_EQ(other.BpRows, 6);
    EXPECT_EQ(other.BpTableCounts[5], 7);
    EXPECT_EQ(other.BpTableCodes[3], 3);
}

TEST(BigPlayerTable, AFileWithAnUnusableTableLeavesTheSetupUnchanged) {
    SimSetupRecord setup;
    setBigPlayerDefaults(setup);
    const auto before = setup.BpTableValues;
    CountTableRecord file = bigPlayerFile(setup);
    // Three faults are tried on the same file, each after the previous one was put back: too many
    // rows, no rows, and a third row of 9 decks that is above 8 and follows 6.
    file.TableRows[0] = 30;
    auto message = loadBigPlayerFile(file, setup);
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("30 rows"), std::string::npos);
    file.TableRows[0] = 0;
    EXPECT_TRUE(loadBigPlayerFile(file, setup).has_value());
    file.TableRows[0] = 6;
    file.decks(0, 2) = 9;
    EXPECT_TRUE(loadBigPlayerFile(file, setup).has_value());
    // Comparing the whole deck array with its earlier copy shows that the bad third row was found
    // before the first two were stored.
    EXPECT_EQ(setup.BpTableValues, before);
    EXPECT_EQ(setup.BpRows, 6);
}

TEST(BigPlayerTable, FractionalCountsOfAFileAreRoundedHalfToEven) {
    CountTableRecord file;
    file.TableRows[0] = 2;
    file.decks(0, 0) = 6;
    file.decks(0, 1) = 2;
    file.value(0, 0) = 2.5f;
    file.value(0, 1) = 3.5f;
    SimSetupRecord setup;
    ASSERT_FALSE(loadBigPlayerFile(file, setup).has_value());
    EXPECT_EQ(setup.BpTableCounts[0], 2);
    EXPECT_EQ(setup.BpTableCounts[1], 4);
}

TEST(CustomTrueCountTable, ChecksAndCommitsOneSeatOnly) {
    SimSetupRecord setup;
    zb::setCustomTcDefaults(setup, 0);
    zb::setCustomTcDefaults(setup, 1);
    // The seat argument counts from 0, so index 1 is seat 2. This copy is compared after the
    // commit to show that only seat index 0 was written.
    const auto seat2 = setup.CustomTcDivisor[1];
    std::vector<CustomTcRow> rows = {{"6", "12"}, {"3", "0"}};
    TableCheck check = commitCustomTc(rows, kMultiply, setup, 0);
    EXPECT_EQ(check.message, "Value in the last column cannot be zero.");
    EXPECT_EQ(check.row, 2);
    EXPECT_EQ(check.column, 3);
    // Numbers beyond a Single are refused, never converted.
    rows = {{"6", "1e300"}, {"3", "2"}};
    check = commitCustomTc(rows, kMultiply, setup, 0);
    EXPECT_EQ(check.message, "Value in the last column is too large.");
    EXPECT_EQ(check.row, 1);
    rows = {{"1e300", "1"}, {"3", "2"}};
    // Here the huge number is in the decks column, so the ordinary deck range check refuses it
    // before its size as a Single matters.
    EXPECT_EQ(commitCustomTc(rows, kMultiply, setup, 0).message, "Decks must be between .01 and 8");
    rows = {{"6", "0.5"}, {"3", "2"}};
    ASSERT_TRUE(commitCustomTc(rows, kMultiply, setup, 0).ok);
    EXPECT_EQ(setup.CustomTcRows[0], 2);
    EXPECT_EQ(setup.CustomTcEstimate[0], kMultiply);
    EXPECT_FLOAT_EQ(setup.CustomTcDivisor[0][0], 0.5f);  // stored unrounded
    EXPECT_EQ(setup.CustomTcDivisor[1], seat2);
    EXPECT_EQ(customTcValueHeading(kMultiply), "Multiplier");
    EXPECT_EQ(customTcValueHeading(kDivide), "Divisor");
}

TEST(CustomTrueCountTable, AFileOfAnotherSeatIsRefused) {
    SimSetupRecord setup;
    zb::setCustomTcDefaults(setup, 2);
    CountTableRecord file = customTcFile(setup, 2);
    // A seat's table is stored at its own index in the file and the rest have 0 rows. The loader
    // can tell from this that the file belongs to another seat.
    EXPECT_EQ(file.TableRows[2], 10);
    EXPECT_EQ(file.TableRows[4], 0);
    SimSetupRecord other;
    zb::setCustomTcDefaults(other, 4);
    auto message = loadCustomTcFile(file, other, 4);
    ASSERT_TRUE(message.has_value());
    // The message counts seats from 1, so index 4 is reported as seat #5.
    EXPECT_NE(message->find("seat #5"), std::string::npos);
    EXPECT_EQ(other.CustomTcRows[4], 10);
    // Back into its own seat it restores the table exactly.
    SimSetupRecord again;
    ASSERT_FALSE(loadCustomTcFile(file, again, 2).has_value());
    EXPECT_EQ(again.CustomTcDepth[2], setup.CustomTcDepth[2]);
    EXPECT_EQ(again.CustomTcDivisor[2], setup.CustomTcDivisor[2]);
    EXPECT_EQ(again.CustomTcEstimate[2], kDivide);
}

TEST(CustomTrueCountTable, ADivisorOfZeroOrABadModeNeverReachesTheSetup) {
    SimSetupRecord setup;
    zb::setCustomTcDefaults(setup, 0);
    CountTableRecord file = customTcFile(setup, 0);
    file.value(0, 3) = 0;
    SimSetupRecord target;
    EXPECT_TRUE(loadCustomTcFile(file, target, 0).has_value());
    // The file is built again so that the bad mode is its only fault; otherwise the zero divisor
    // from before would still cause the refusal.
    file = customTcFile(setup, 0);
    file.TableMode[0] = 5;
    EXPECT_TRUE(loadCustomTcFile(file, target, 0).has_value());
    EXPECT_EQ(target.CustomTcRows[0], 0);
}

// Row counts outside 2 to 24 move to the nearer limit. The text helper rounds to the given places
// and drops trailing zeros but keeps the point, so 8 is "8.". The 6.0192 is 313 / 52, the bound
// used in the range tests.
TEST(CountTableRanges, SpinRowsAreHeldTo2To24) {
    EXPECT_EQ(spinRows(0), 2);
    EXPECT_EQ(spinRows(10), 10);
    EXPECT_EQ(spinRows(30), 24);
    EXPECT_EQ(decimalsText(8, 3), "8.");
    EXPECT_EQ(decimalsText(6.0192, 2), "6.02");
    EXPECT_EQ(decimalsText(0.25, 3), "0.25");
}

}  // namespace
