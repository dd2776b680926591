// Tests of decision_tables.h: the six decision tables of a playing strategy, and the loader that builds them
// (`codeccload`).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/strategy/logic/decision_tables.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb::strategy;
using zb::PlayStrategyExtension;
using zb::PlayStrategyRecord;

// The value every cell of set v and store kind k holds: 10 v + k.
std::int16_t marker(int set, int storeKind) { return static_cast<std::int16_t>(10 * set + storeKind); }

// A strategy whose every set is told apart by its cells. In the
// modification sets 4..6 the cells of hand row 9 are removed entries.
PlayStrategyRecord markedStrategy(std::array<std::int16_t, 5> options) {
    // Set and store kind can be read back from a cell, since the kind stays below 10: 53 is set 5,
    // kind 3. The removed entries in row 9 let a test see whether an overlay leaves the base cell
    // in place.
    PlayStrategyRecord r;
    r.StrategyName = "  Marked  ";
    r.AffectingOptions = options;
    for (int v = 0; v < 8; ++v)
        for (int k = 0; k < 7; ++k)
            for (int h = 0; h < 11; ++h)
                for (int c = 0; c < 11; ++c)
                    r.indexCell(v, k, h, c) = (v >= 4 && v <= 6 && h == 9) ? kRemovedEntry : marker(v, k);
    return r;
}

// Only the folder and the strategy number are filled in; the other inputs keep their defaults
// until a test changes them.
LoaderInputs inputsFor(const zb::testing::TempFolder& dir, int strategy) {
    LoaderInputs in;
    in.dataFolder = dir.path();
    in.strategy = strategy;
    return in;
}

// One combination of strategy options and table rules, with the sets expected to supply the cells.
// An option only says that the strategy has separate sets; the matching table rule must also hold
// before they are used.
struct TableRuleCase {
    const char* what;
    std::array<std::int16_t, 5> options;  // das, separate decks, separate soft 17, no hole card
    int decks;
    bool hitsSoft17, das, noHole;
    int base;          // the set the tables come from
    int splitOverlay;  // the set laid over the split table, -1 none
    bool dasAllKinds;  // the double-after-split set lays over every table
    bool noHoleSet;    // set 6 lays over every table
};

TEST(DecisionTableLoader, EachRuleCombinationTakesItsSetsAndOverlays) {
    // The base set is 2 if the soft 17 option and rule both apply, plus 1 if the decks option
    // meets a multi-deck game. Six decks with both give 2 + 1 = 3. The double-after-split overlay
    // is set 4 for one deck and 5 for more, and set 6 goes on top of both.
    const TableRuleCase cases[] = {
        {"single strategy", {0, 0, 0, 0, 0}, 6, true, true, true, 0, -1, false, false},
        {"multiple decks", {0, -1, 0, 0, 0}, 6, false, false, false, 1, -1, false, false},
        {"one deck of a deck-split strategy", {0, -1, 0, 0, 0}, 1, false, false, false, 0, -1, false, false},
        {"soft 17", {0, 0, -1, 0, 0}, 1, true, false, false, 2, -1, false, false},
        {"soft 17, rule off", {0, 0, -1, 0, 0}, 1, false, false, false, 0, -1, false, false},
        {"soft 17 and decks", {0, -1, -1, 0, 0}, 6, true, false, false, 3, -1, false, false},
        {"soft 17 and one deck", {0, -1, -1, 0, 0}, 1, true, false, false, 2, -1, false, false},
        {"double after split, one deck", {-1, 0, 0, 0, 0}, 1, false, true, false, 0, 4, true, false},
        {"double after split, decks", {-1, -1, 0, 0, 0}, 6, false, true, false, 1, 5, true, false},
        {"double after split, rule off", {-1, 0, 0, 0, 0}, 1, false, false, false, 0, -1, false, false},
        {"no hole card", {0, 0, 0, -1, 0}, 1, false, false, true, 0, -1, false, true},
        {"everything", {-1, -1, -1, -1, 0}, 6, true, true, true, 3, 5, true, true},
    };
    for (const auto& c : cases) {
        // A new folder for each case, as strategy 130 is saved again each time and must not meet
        // the file of the case before.
        zb::testing::TempFolder dir;
        zb::SavePlayerRecord(dir.path(), 130, markedStrategy(c.options), PlayStrategyExtension());
        LoaderInputs in = inputsFor(dir, 130);
        in.tableDecks = c.decks;
        in.hitsSoft17 = c.hitsSoft17;
        in.doubleAfterSplit = c.das;
        in.noHoleCard = c.noHole;
        LoaderResult r = loadDecisionTables(in);
        // Without a loaded strategy the cell checks below would mean nothing, so the test ends
        // here.
        ASSERT_FALSE(r.error) << c.what;
        EXPECT_EQ(r.tables.lastColumn, 9);
        for (int kind = 0; kind < 6; ++kind) {
            // The record has seven store kinds but the loader builds six tables, so a table number
            // must be translated before it is compared with a marker. The soft stand table, for
            // instance, comes from store kind 4.
            const int store = storeKindOf(kind);
            // The order repeats the layering: base, then double after split, then no hole card,
            // where the last one wins. In the "everything" case the split table shows 60 in row 0,
            // from set 6, but 30 in row 9, where both overlays hold removed entries and base set 3
            // shows through.
            int want = c.base;
            if (c.splitOverlay >= 0 && (kind == kSplitKind || c.dasAllKinds)) want = c.splitOverlay;
            if (c.noHoleSet) want = 6;
            EXPECT_EQ(r.tables.cell(kind, 0, 3), marker(want, store)) << c.what << ", table " << kind;
            // A removed entry of a modification set leaves the base cell.
            EXPECT_EQ(r.tables.cell(kind, 9, 3), marker(c.base, store)) << c.what << ", table " << kind;
        }
        EXPECT_EQ(r.strategyName, "Marked");
    }
}

TEST(DecisionTableLoader, NineDecksOrMoreCountAsSix) {
    zb::testing::TempFolder dir;
    PlayStrategyRecord s = markedStrategy({0, -1, 0, 0, 0});
    s.SingleColumnsDecks = 1;  // one and two decks use the single-deck sets
    zb::SavePlayerRecord(dir.path(), 130, s, PlayStrategyExtension());
    LoaderInputs in = inputsFor(dir, 130);
    in.tableDecks = 9;
    LoaderResult r = loadDecisionTables(in);
    // The result reports the deck count actually used, not the 9 that was passed in.
    EXPECT_EQ(r.tableDecks, 6);
    EXPECT_EQ(r.tables.cell(kSplitKind, 0, 0), marker(1, 0));
    // Two decks lie within the single-deck limit of 1 set by the record plus one, so set 0 is
    // read; three decks are the first to take set 1.
    in.tableDecks = 2;
    EXPECT_EQ(loadDecisionTables(in).tables.cell(kSplitKind, 0, 0), marker(0, 0));
    in.tableDecks = 3;
    EXPECT_EQ(loadDecisionTables(in).tables.cell(kSplitKind, 0, 0), marker(1, 0));
}

// Columns up to the ordinary ones come from the main record, and column 22 from the extension. The
// 500s mark the extension's base set and the 600s its double-after-split set, so a cell shows both
// its source and its overlay.
TEST(DecisionTableLoader, DoubleExposureUsesBothRecordsAndEveryIndex) {
    zb::testing::TempFolder dir;
    PlayStrategyRecord s = markedStrategy({-1, 0, 0, 0, 0});
    s.DoubleExposure = -1;
    PlayStrategyExtension x;
    for (int k = 0; k < 7; ++k)
        for (int h = 0; h < 11; ++h) {
            x.extensionCell(0, k, h, 22) = static_cast<std::int16_t>(500 + k);
            x.extensionCell(4, k, h, 22) = static_cast<std::int16_t>(600 + k);
        }
    zb::SavePlayerRecord(dir.path(), 92, s, x);
    LoaderInputs in = inputsFor(dir, 92);
    // The narrow range and the index limit are set on purpose: a double exposure strategy must
    // ignore both, and the range comes back as -99 to 99.
    in.rangeHigh = 5;
    in.rangeLow = -5;
    // No basic strategy is saved in this folder, so applying the limit would end in an error for
    // the missing file.
    in.indexLimits = kIllustrious18;
    in.doubleAfterSplit = true;
    LoaderResult r = loadDecisionTables(in);
    ASSERT_FALSE(r.error);
    EXPECT_TRUE(r.tables.doubleExposure);
    EXPECT_EQ(r.tables.lastColumn, 22);
    EXPECT_EQ(r.rangeHigh, 99);
    EXPECT_EQ(r.rangeLow, -99);
    EXPECT_EQ(r.tables.cell(kSplitKind, 1, 22), 600);   // the overlay reaches the split table only
    EXPECT_EQ(r.tables.cell(kHardStandKind, 1, 22), 501);
    EXPECT_EQ(r.tables.cell(kHardStandKind, 1, 3), marker(0, 1));  // no index-limited play (no basic strategy needed)
}

// Symbolic cells are replaced by numbers that depend on the decks in play, with halves rounded to
// the even number. The same code can differ by table: 1016 starts from -3.5 in both, but hard
// stand adds 1 before rounding and gets -2, while split gets -4.
TEST(DecisionTableLoader, RunningCountStrategiesResolveTheirSymbolicCells) {
    zb::testing::TempFolder dir;
    PlayStrategyRecord s;
    s.TrueCountDivisor = 2;
    // An unbalanced count: ace 0, two to seven +1, eight and nine 0, ten -1:
    // S = 60, one deck = (4 x -10 + 60) x 4 = 80 tenths; six decks: 48.
    const int values[11] = {0, 0, 10, 10, 10, 10, 10, 10, 0, 0, -10};
    for (int v = 1; v <= 10; ++v) s.CardValues[v] = static_cast<std::int16_t>(values[v]);
    // Stored in tenths and indexed by the number of decks, so a six-deck game reads 3.5 here.
    s.InsuranceByDecks[6] = 35;
    s.indexCell(0, 1, 0, 0) = 1015;  // hard stand
    s.indexCell(0, 1, 0, 1) = 1016;
    s.indexCell(0, 0, 0, 0) = 1016;  // split
    s.indexCell(0, 0, 0, 1) = 1010;
    s.indexCell(0, 0, 0, 2) = 1011;
    s.indexCell(0, 0, 0, 3) = 1040;  // a special play stays
    zb::SavePlayerRecord(dir.path(), 140, s, PlayStrategyExtension());
    LoaderInputs in = inputsFor(dir, 140);
    // Selects the 3.5 above and also scales the deck value: 8 for one deck times 6 gives the 48
    // expected for code 1010.
    in.tableDecks = 6;
    LoaderResult r = loadDecisionTables(in);
    EXPECT_EQ(r.tables.cell(kHardStandKind, 0, 0), 4);   // 3.5 to the even 4
    EXPECT_EQ(r.tables.cell(kHardStandKind, 0, 1), -2);  // -3.5 + 1 = -2.5, to the even -2
    EXPECT_EQ(r.tables.cell(kSplitKind, 0, 0), -4);      // -3.5 to the even -4
    EXPECT_EQ(r.tables.cell(kSplitKind, 0, 1), 48);
    EXPECT_EQ(r.tables.cell(kSplitKind, 0, 2), 50);
    EXPECT_EQ(r.tables.cell(kSplitKind, 0, 3), 1040);
}

TEST(DecisionTableLoader, RedAndBlackValuesAverageRanksOneToNine) {
    zb::testing::TempFolder dir;
    PlayStrategyRecord s;
    s.TrueCountDivisor = 2;
    s.SeparateRedBlack = -1;
    for (int v = 2; v <= 7; ++v) s.CardValues[v] = 10;      // red: 60
    for (int v = 2; v <= 6; ++v) s.BlackCardValues[v] = 10; // black: 50
    s.CardValues[10] = -10;
    // The two tens differ so that a mix-up shows: with -20 the deck would be (-80 + 55) x 4 = -100
    // tenths, giving -10 instead of 6.
    s.BlackCardValues[10] = -20;  // not used: the red ten counts
    s.indexCell(0, 0, 0, 0) = 1010;
    zb::SavePlayerRecord(dir.path(), 141, s, PlayStrategyExtension());
    LoaderInputs in = inputsFor(dir, 141);
    in.tableDecks = 1;
    // S = nearest(110 / 2) = 55; deck = (-40 + 55) x 4 = 60; one deck: 6.
    EXPECT_EQ(loadDecisionTables(in).tables.cell(kSplitKind, 0, 0), 6);
}

// Rows and columns are table positions. A hard stand row is 17 minus the total and a column is the
// dealer's card minus 2, with the ace last at 9, so 12 against 7 is row 5, column 5.
struct LimitCase {
    const char* what;
    int limits;
    int kind, hand, column;
    bool kept;  // the strategy's own cell stays; otherwise the basic strategy's
};

TEST(DecisionTableLoader, IndexLimitedPlaysKeepOnlyTheirCells) {
    zb::testing::TempFolder dir;
    // The basic strategy holds one value throughout, which none of the markers 0 to 6 of set 0
    // equals, so a cell shows which strategy it came from.
    PlayStrategyRecord basic;
    for (int k = 0; k < 7; ++k)
        for (int h = 0; h < 11; ++h)
            for (int c = 0; c < 11; ++c) basic.indexCell(0, k, h, c) = kNever;
    // Number 5 is the strategy the loader reads for the cells that an index limit takes away.
    zb::SavePlayerRecord(dir.path(), 5, basic, PlayStrategyExtension());
    zb::SavePlayerRecord(dir.path(), 130, markedStrategy({0, 0, 0, 0, 0}), PlayStrategyExtension());
    // The limits differ at their edges: splitting tens against 6 is kept by the eighteen but not
    // by the sixteen. kFab4 is added to another limit to keep its surrender cells; alone it
    // restricts nothing, so even a soft double stays.
    const LimitCase cases[] = {
        {"16 v 10 with I18", kIllustrious18, kHardStandKind, 1, 8, true},
        {"12 v 4 with I18", kIllustrious18, kHardStandKind, 5, 2, true},
        {"12 v 7 with I18", kIllustrious18, kHardStandKind, 5, 5, false},
        {"10,10 v 6 with I18", kIllustrious18, kSplitKind, 1, 4, true},
        {"10,10 v 6 with S16", kSweet16, kSplitKind, 1, 4, false},
        {"11 v A", kSweet16, kHardDoubleKind, 0, 9, true},
        {"soft doubles", kIllustrious18, kSoftDoubleKind, 1, 4, false},
        {"15 v 10 surrender without Fab 4", kIllustrious18, kSurrenderKind, 2, 8, false},
        {"15 v 10 surrender with Fab 4", kIllustrious18 + kFab4, kSurrenderKind, 2, 8, true},
        {"Fab 4 alone changes nothing", kFab4, kSoftDoubleKind, 1, 4, true},
        {"full indexes", kFullIndexes, kSoftStandKind, 3, 3, true},
    };
    for (const auto& c : cases) {
        LoaderInputs in = inputsFor(dir, 130);
        in.indexLimits = c.limits;
        LoaderResult r = loadDecisionTables(in);
        ASSERT_FALSE(r.error) << c.what;
        EXPECT_EQ(r.tables.cell(c.kind, c.hand, c.column), c.kept ? marker(0, storeKindOf(c.kind)) : kNever) << c.what;
    }
}

// Both records carry the same markers, so the checks tell the set apart and not the record. The
// limit decides the record: soft stand cells come from the basic strategy, and 16 against 10 stays
// with the strategy itself. Rule 2 withholds set 6 from the first only, giving 4 and 61; rule 0
// gives 64 for the soft stand cell.
TEST(DecisionTableLoader, TheBasicStrategyTakesNoNoHoleOverlayUnderOriginalBetsOnly) {
    zb::testing::TempFolder dir;
    PlayStrategyRecord basic = markedStrategy({0, 0, 0, -1, 0});
    zb::SavePlayerRecord(dir.path(), 5, basic, PlayStrategyExtension());
    zb::SavePlayerRecord(dir.path(), 130, markedStrategy({0, 0, 0, -1, 0}), PlayStrategyExtension());
    LoaderInputs in = inputsFor(dir, 130);
    in.indexLimits = kSweet16;
    in.noHoleCard = true;
    in.noHoleCardRule = 2;
    LoaderResult r = loadDecisionTables(in);
    EXPECT_EQ(r.tables.cell(kSoftStandKind, 0, 0), marker(0, 4));  // the basic strategy without its set 6
    EXPECT_EQ(r.tables.cell(kHardStandKind, 1, 8), marker(6, 1));  // the strategy's own cell with set 6
    in.noHoleCardRule = 0;
    EXPECT_EQ(loadDecisionTables(in).tables.cell(kSoftStandKind, 0, 0), marker(6, 4));
}

// The first load fails on the strategy itself. The second finds it but needs the basic strategy
// because of the limit, so the message must name that file instead.
TEST(DecisionTableLoader, MissingFilesAreReportedAndNeverCreated) {
    zb::testing::TempFolder dir;
    LoaderResult r = loadDecisionTables(inputsFor(dir, 150));
    ASSERT_TRUE(r.error);
    EXPECT_NE(r.error->find("USP150.dat"), std::string::npos);
    zb::SavePlayerRecord(dir.path(), 130, markedStrategy({0, 0, 0, 0, 0}), PlayStrategyExtension());
    LoaderInputs in = inputsFor(dir, 130);
    in.indexLimits = kIllustrious18;
    r = loadDecisionTables(in);
    ASSERT_TRUE(r.error);
    EXPECT_NE(r.error->find("USP5.dat"), std::string::npos);
    // Only the saved strategy may be there: a lookup that opened a missing file for writing would
    // leave a second one.
    EXPECT_EQ(dir.fileCount(), 1);
}

TEST(DecisionTableLoader, ARecordInMemoryIsTakenAsItIs) {
    zb::testing::TempFolder dir;
    PlayStrategyRecord s = markedStrategy({0, 0, 0, 0, 0});
    // No file is saved for 999, so the load can succeed only by using the record in memory.
    LoaderInputs in = inputsFor(dir, 999);
    // The pointer does not own the record; `s` has to outlive both loads.
    in.record = &s;
    LoaderResult r = loadDecisionTables(in);
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.tables.cell(kSplitKind, 0, 0), marker(0, 0));
    EXPECT_EQ(loadDecisionTables(in).tables.tables, r.tables.tables);  // the same twice
}

struct ClampCase {
    const char* what;
    int kind;
    std::int16_t code;
    std::int16_t want;
};

// With a range of -5 to 5, a plain index beyond an end turns into "never" or "always", as the
// count cannot reach it. A coded cell must keep its code and have only the number inside it
// clamped, otherwise it would turn into another kind of play.
TEST(IndexRangeClamp, EveryCodedCellKeepsItsKind) {
    // Codes are a base plus the index: -25000 for a running count, so 9 is -24991 and becomes
    // -24995; -31500 for a reverse index, and 31500 for its older form. Split cells with two
    // indexes hold 100 times the first plus the second: "12/99" is -10000 + 1200 + 99 = -8701 and
    // becomes 5/5, -9495. The "|" form uses the base -14950, so -3 and 49 give -15201, then -15245
    // with the second cut to 5.
    const ClampCase cases[] = {
        {"index within", kHardStandKind, 4, 4},
        {"index above", kHardStandKind, 7, kNever},
        {"index below", kHardStandKind, -7, kAlways},
        {"never", kHardStandKind, kNever, kNever},
        {"always", kHardStandKind, kAlways, kAlways},
        {"special play", kHardStandKind, 1040, 1040},
        {"removed entry", kSoftStandKind, kRemovedEntry, kRemovedEntry},
        {"suited split", kSplitKind, kSuitedSplitCode, kSuitedSplitCode},
        {"running count 2", kHardStandKind, -24998, -24998},
        {"running count 9", kHardStandKind, -24991, -24995},
        {"running count -9", kSoftStandKind, -25009, -25005},
        {"reverse 3", kSurrenderKind, -31497, -31497},
        {"reverse 8", kSurrenderKind, -31492, -31495},
        {"reverse -8", kSplitKind, -31508, -31505},
        {"older reverse 8", kSplitKind, 31508, 31505},
        {"two indexes 12/99", kSplitKind, -8701, -9495},
        {"two indexes 3/4", kSplitKind, -9696, -9696},
        {"two indexes -3|49", kSplitKind, -15201, -15245},
        {"two indexes -9|2", kSplitKind, -15848, -15448},
        {"a plain -8701 outside the split table", kHardDoubleKind, -8701, kAlways},
    };
    // The table kind has to be passed along, because -8701 is a pair of indexes in the split table
    // but a plain index far below the range elsewhere.
    for (const auto& c : cases) EXPECT_EQ(clampIndexCell(c.code, c.kind, -5, 5), c.want) << c.what;
}

// Checks that the loader itself applies the clamp to the tables it returns, for a plain, a running
// count and a two-index cell.
TEST(IndexRangeClamp, NarrowingTheRangeClampsTheLoadedTables) {
    zb::testing::TempFolder dir;
    PlayStrategyRecord s;
    s.indexCell(0, 1, 0, 0) = 7;       // hard stand
    s.indexCell(0, 1, 0, 1) = -24991;  // running count 9
    s.indexCell(0, 0, 0, 0) = -8701;   // split 12/99
    zb::SavePlayerRecord(dir.path(), 130, s, PlayStrategyExtension());
    LoaderInputs in = inputsFor(dir, 130);
    in.rangeHigh = 5;
    in.rangeLow = -99;  // narrowing the upper end alone narrows it
    LoaderResult r = loadDecisionTables(in);
    EXPECT_EQ(r.tables.cell(kHardStandKind, 0, 0), kNever);
    EXPECT_EQ(r.tables.cell(kHardStandKind, 0, 1), -24995);
    EXPECT_EQ(r.tables.cell(kSplitKind, 0, 0), -9495);
    EXPECT_EQ(r.tables.cell(kSoftStandKind, 3, 3), 0);  // index 0 within the range
}

}  // namespace
