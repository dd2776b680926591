// Decision tables: a playing strategy written by the test and read back by
// the engine gives the cells the test wrote, with the rule variant's plane,
// the overlays, the reference strategy, the symbolic codes and the clamping.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "common/records/play_strategy_record.h"
#include "engine/class/zbg.h"

namespace {

namespace fs = std::filesystem;
using zbg::ZbG;

// A playing strategy is written to a temporary directory, loaded by ccload under chosen rules, and
// the resulting tables are compared cell by cell with what the record should yield. The
// enumerators serve as the kind index of the record's cells as well as the key to the engine's six
// tables, so their order must match the record. A test saves its records, sets the Strategy and
// IndexRange fields, calls load and then reads through cell. Those fields stay on the engine
// between loads, so a later step in a test has to reset whatever an earlier one changed.
enum TableKind { kSplit = 0, kHardStand = 1, kSoftDouble = 2, kHardDouble = 3, kSoftStand = 4, kSurrender = 5 };

class DecisionTables : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zb_decision_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        z = std::make_unique<ZbG>();
        z->props.Path = dir.string() + "/";
        z->setup.LoadSeat = 0;
        z->setup.StrategyDecks = 1;
        // The range is wide open here so that ordinary indexes pass unclamped; only the clamping
        // test narrows it.
        z->setup.IndexRangeHigh = 99;
        z->setup.IndexRangeLow = -99;
        // The table is indexed by the number of decks, so three decks take -1. Entry 0 is a
        // filler, as no strategy loads for zero decks.
        const int32_t steps[9] = {0, 2, 1, -1, -2, -3, -4, -5, -6};
        for (int i = 0; i < 9; ++i) z->setup.StepTable[i] = steps[i];
    }
    void TearDown() override { fs::remove_all(dir); }

    // The extension holds the dealer columns beyond the first ten. Tests that don't need them
    // leave it at its default.
    void save(int fileNumber, const zb::PlayStrategyRecord& r,
              const zb::PlayStrategyExtension& e = zb::PlayStrategyExtension()) {
        zb::SavePlayerRecord(dir, fileNumber, r, e);
    }
    // Only the strategy number is passed on. Decks, dealer rule, doubling after splits, hole card
    // rule and index range are taken from the set-up as it stands at the time of the call.
    void load(int16_t strategy) {
        z->setup.LoadStrategy = strategy;
        z->ccload();
    }
    const int16_t* table(TableKind k) {
        switch (k) {
            case kSplit: return z->setup.SplitTable;
            case kHardStand: return z->setup.HardStandTable;
            case kSoftDouble: return z->setup.SoftDoubleTable;
            case kHardDouble: return z->setup.HardDoubleTable;
            case kSoftStand: return z->setup.SoftStandTable;
            case kSurrender: return z->setup.SurrenderTable;
        }
        return nullptr;
    }
    // The tables are flat, with ten hands to each dealer column: hand 4 in column 22 is element 4
    // + 10 x 22 = 224.
    int16_t cell(TableKind k, int h, int c) { return table(k)[h + 10 * c]; }

    fs::path dir;
    std::unique_ptr<ZbG> z;
};

// A distinct plain index for every cell of every kind, inside -99..99.
int16_t pattern(int kind, int h, int c) { return static_cast<int16_t>(kind * 15 + h * 3 - c * 2 - 20); }

TEST_F(DecisionTables, CellsWrittenAreTheCellsRead) {
    zb::PlayStrategyRecord r;
    for (int k = 0; k < 6; ++k)
        for (int h = 0; h <= 9; ++h)
            for (int c = 0; c <= 9; ++c) r.indexCell(0, k, h, c) = pattern(k, h, c);
    save(104, r);  // strategy slot 12 is stored as file 104
    load(12);
    for (int k = 0; k < 6; ++k)
        for (int h = 0; h <= 9; ++h)
            for (int c = 0; c <= 9; ++c) EXPECT_EQ(cell(static_cast<TableKind>(k), h, c), pattern(k, h, c)) << k << h << c;
}

TEST_F(DecisionTables, StrategyNumbersAndTheirFiles) {
    // The three cells get the values 7, 18 and 104 % 50 = 4. They differ, and all files exist
    // before the first load, so a slot that opened the wrong file would show another value or 0.
    const struct {
        int16_t slot;
        int file;
    } cases[] = {{7, 7}, {18, 18}, {12, 104}};
    for (const auto& c : cases) {
        zb::PlayStrategyRecord r;
        r.indexCell(0, kHardStand, 3, 3) = static_cast<int16_t>(c.file % 50);
        save(c.file, r);
    }
    for (const auto& c : cases) {
        load(c.slot);
        EXPECT_EQ(cell(kHardStand, 3, 3), c.file % 50) << c.slot;
    }
    // A strategy without a file reads as empty and no file is made.
    load(33);
    // The load before this one left 4 in the cell, so the 0 also proves that a missing strategy
    // overwrites the old table instead of leaving it in place.
    EXPECT_EQ(cell(kHardStand, 3, 3), 0);
    EXPECT_FALSE(fs::exists(dir / "USP33.dat"));
}

TEST_F(DecisionTables, RuleVariantPlane) {
    zb::PlayStrategyRecord r;
    // Each plane holds its own number plus 10, so the value read back tells which plane was used.
    // More than one deck adds 1 and hitting soft 17 adds 2: six decks with both give plane 3 and
    // the value 13.
    for (int v = 0; v < 4; ++v) r.indexCell(v, kHardStand, 2, 2) = static_cast<int16_t>(10 + v);
    r.AffectingOptions[1] = -1;  // multiple deck
    r.AffectingOptions[2] = -1;  // hits soft 17
    save(20001, r);
    const struct {
        int32_t decks, h17;
        int expectedPlane;
    } cases[] = {{1, 0, 0}, {1, -1, 2}, {6, 0, 1}, {6, -1, 3}, {2, -1, 3}};  // two decks are beyond the one-deck columns
    for (const auto& c : cases) {
        z->setup.StrategyDecks = c.decks;
        z->setup.StrategyH17 = c.h17;
        load(20001);
        EXPECT_EQ(cell(kHardStand, 2, 2), 10 + c.expectedPlane) << c.decks << " " << c.h17;
    }
}

TEST_F(DecisionTables, DoubleAfterSplitOverlayAndPackedPairs) {
    zb::PlayStrategyRecord r;
    r.AffectingOptions[0] = -1;  // tables for doubling after splits
    r.indexCell(0, kSplit, 4, 4) = 3;
    r.indexCell(4, kSplit, 4, 4) = -14738;  // a pair: 2 when the dealer hits soft 17, 12 when he stands
    r.indexCell(0, kSplit, 5, 5) = 6;
    r.indexCell(4, kSplit, 5, 5) = -32222;  // no change
    r.indexCell(0, kHardDouble, 1, 1) = 4;
    r.indexCell(4, kHardDouble, 1, 1) = -2;
    save(20002, r);
    z->setup.StrategyDas = -1;
    z->setup.StrategyH17 = -1;
    load(20002);
    EXPECT_EQ(cell(kSplit, 4, 4), 2);
    EXPECT_EQ(cell(kSplit, 5, 5), 6);
    EXPECT_EQ(cell(kHardDouble, 1, 1), -2);
    // The record has no separate planes for the soft 17 rule, as its AffectingOptions[2] is not
    // set. Changing the rule here therefore only picks the other half of the packed pair.
    z->setup.StrategyH17 = 0;
    load(20002);
    EXPECT_EQ(cell(kSplit, 4, 4), 12);
    z->setup.StrategyDas = 0;
    load(20002);
    EXPECT_EQ(cell(kSplit, 4, 4), 3);
    EXPECT_EQ(cell(kHardDouble, 1, 1), 4);
}

TEST_F(DecisionTables, NoHoleCardOverlay) {
    zb::PlayStrategyRecord r;
    r.AffectingOptions[3] = -1;
    r.indexCell(0, kSurrender, 6, 8) = 5;
    // 32000 lies far outside the range of -99 to 99, yet it must come back as it is and not be
    // treated as an index to clamp.
    r.indexCell(6, kSurrender, 6, 8) = 32000;
    save(20003, r);
    z->setup.StrategyNoHole = -1;
    load(20003);
    EXPECT_EQ(cell(kSurrender, 6, 8), 32000);
    z->setup.StrategyNoHole = 0;
    load(20003);
    EXPECT_EQ(cell(kSurrender, 6, 8), 5);
}

TEST_F(DecisionTables, ReferenceStrategyBlendsAndReplaces) {
    // Every cell of one strategy is 77 and every cell of the other is 5, so a single number shows
    // which of the two a cell was taken from. File 5 is the one the engine uses as reference.
    zb::PlayStrategyRecord reference, own;
    for (int k = 0; k < 6; ++k)
        for (int h = 0; h <= 9; ++h)
            for (int c = 0; c <= 9; ++c) {
                reference.indexCell(0, k, h, c) = 77;
                own.indexCell(0, k, h, c) = 5;
            }
    save(5, reference);
    save(20004, own);
    const struct {
        int32_t option;
        int16_t surrender28, split13, hardStand52, softDouble00;
    } cases[] = {
        {0, 5, 5, 5, 5},      // all indexes of the seat's strategy
        {1, 77, 5, 5, 77},    // the valuable ones kept
        {2, 77, 77, 5, 77},   // the split pair kept only by option 1
        {101, 5, 5, 5, 77},   // plus the surrender indexes
        {4, 77, 77, 77, 77},  // none: the reference strategy throughout
    };
    for (const auto& c : cases) {
        // The files are not rewritten between cases, so differences between the rows come from
        // this option alone. The tables are rebuilt by each load; the order of the cases does not
        // matter.
        z->setup.IndexRangeOption = c.option;
        load(20004);
        EXPECT_EQ(cell(kSurrender, 2, 8), c.surrender28) << c.option;
        EXPECT_EQ(cell(kSplit, 1, 3), c.split13) << c.option;
        EXPECT_EQ(cell(kHardStand, 5, 2), c.hardStand52) << c.option;
        EXPECT_EQ(cell(kSoftDouble, 0, 0), c.softDouble00) << c.option;
    }
}

TEST_F(DecisionTables, ReplaceTakesTheReferenceStrategyWithItsOverlays) {
    zb::PlayStrategyRecord reference;
    reference.AffectingOptions[0] = -1;
    reference.indexCell(0, kHardDouble, 2, 2) = 8;
    reference.indexCell(4, kHardDouble, 2, 2) = 9;
    reference.indexCell(0, kHardDouble, 3, 3) = 10;
    reference.indexCell(4, kHardDouble, 3, 3) = -32222;  // no change in the overlay
    save(5, reference);
    // The seat's own strategy is blank, so the 9 and 10 below can only come from file 5. The 9
    // also shows that the overlay is applied under the reference record's own option, as the blank
    // one has none set.
    save(20005, zb::PlayStrategyRecord());
    z->setup.StrategyDas = -1;
    z->setup.IndexRangeOption = 4;
    load(20005);
    EXPECT_EQ(cell(kHardDouble, 2, 2), 9);
    EXPECT_EQ(cell(kHardDouble, 3, 3), 10);
}

TEST_F(DecisionTables, ClampingToTheSeatsRange) {
    zb::PlayStrategyRecord r;
    r.indexCell(0, kHardStand, 1, 1) = 7;
    r.indexCell(0, kHardStand, 1, 2) = -6;
    r.indexCell(0, kHardStand, 1, 3) = 31507;
    r.indexCell(0, kHardStand, 1, 4) = 31504;
    r.indexCell(0, kHardStand, 1, 5) = 4;
    save(20006, r);
    // Plain indexes beyond the limits become 32000 above and -32000 below: 7 is over 5, -6 is
    // under -5. For cells such as 31507 the part above 31500 is compared, and the result is
    // reversed: 7 is over 5 and gives -32000, while 31504 stays.
    z->setup.IndexRangeHigh = 5;
    z->setup.IndexRangeLow = -5;
    load(20006);
    EXPECT_EQ(cell(kHardStand, 1, 1), 32000);
    EXPECT_EQ(cell(kHardStand, 1, 2), -32000);
    EXPECT_EQ(cell(kHardStand, 1, 3), -32000);
    EXPECT_EQ(cell(kHardStand, 1, 4), 31504);
    EXPECT_EQ(cell(kHardStand, 1, 5), 4);
    // At the defaults nothing is clamped.
    z->setup.IndexRangeHigh = 99;
    z->setup.IndexRangeLow = -99;
    // The clamping changed only the engine's tables. Loading the same file with the wide range
    // brings the original 31507 back.
    load(20006);
    EXPECT_EQ(cell(kHardStand, 1, 3), 31507);
}

TEST_F(DecisionTables, RunningCountStrategyResolvesItsSymbolicCells) {
    zb::PlayStrategyRecord r;
    r.TrueCountDivisor = 2;
    r.CardValues[1] = -10;
    for (int v = 2; v <= 7; ++v) r.CardValues[static_cast<std::size_t>(v)] = 10;
    r.CardValues[10] = -10;
    r.InsuranceByDecks[3] = 14;
    r.StartingCountBase = -4;
    r.StartingCountStep = -4;
    r.StartingCounts[2] = -12;
    // Cells with these codes are replaced while loading by values worked out from the record and
    // the deck count. The same code 1016 goes into two tables because its result depends on the
    // table: round(-1.4) = -1 for hard doubling, one more for hard standing.
    r.indexCell(0, kHardStand, 0, 0) = 1010;
    r.indexCell(0, kHardStand, 0, 1) = 1011;
    r.indexCell(0, kHardStand, 0, 2) = 1015;
    r.indexCell(0, kHardStand, 0, 3) = 1016;
    r.indexCell(0, kHardDouble, 0, 3) = 1016;
    r.indexCell(0, kSplit, 0, 4) = 1040;
    r.indexCell(0, kSplit, 0, 5) = 1041;
    save(20007, r);
    z->setup.StrategyDecks = 3;
    z->setup.LoadSeat = 2;
    load(20007);
    // 4 x ((-10 + 60) + 4 x -10) = 40.
    EXPECT_EQ(z->setup.DeckTotal, 40);
    EXPECT_EQ(z->setup.CountKind, 2);
    // The sum is -8 - 4 + 40 = 28, and it is stored under LoadSeat, which is 2 here.
    EXPECT_EQ(z->setup.StrategyStartCount[2], -4 * 2 - 4 + 40);
    EXPECT_EQ(cell(kHardStand, 0, 0), 40);
    EXPECT_EQ(cell(kHardStand, 0, 1), 44);
    EXPECT_EQ(cell(kHardStand, 0, 2), 1);   // round(14 / 10)
    EXPECT_EQ(cell(kHardStand, 0, 3), 0);   // round(-1.4) + 1 in the hard stand table
    EXPECT_EQ(cell(kHardDouble, 0, 3), -1);
    EXPECT_EQ(cell(kSplit, 0, 4), -1);      // the step for three decks
    EXPECT_EQ(cell(kSplit, 0, 5), -12);
    // Counting in half points doubles the deck total, from 40 to 80.
    r.HalfPoints = -1;
    save(20007, r);
    load(20007);
    EXPECT_EQ(z->setup.DeckTotal, 80);
}

TEST_F(DecisionTables, InsuranceRules) {
    zb::PlayStrategyRecord r;
    r.InsuranceByDecks[6] = 25;
    r.CardValues[5] = 10000;
    save(20008, r);
    z->setup.StrategyDecks = 6;
    load(20008);
    EXPECT_EQ(z->setup.StrategyInsurance, 25);
    EXPECT_EQ(z->setup.StrategyRecord.TenthsIndexes, -1);
    EXPECT_EQ(z->setup.RedSevenInsurance, 0);
    EXPECT_EQ(z->setup.PointValues[5], 5);
    r.InsuranceRule = -9999;
    save(20008, r);
    load(20008);
    // This comes to 25 again, the same number as the table gave before. It is the two flags below
    // that show the rule was really applied.
    EXPECT_EQ(z->setup.StrategyInsurance, 5 * 1 + 20);
    EXPECT_EQ(z->setup.RedSevenInsurance, -1);
    EXPECT_EQ(z->setup.StrategyRecord.TenthsIndexes, 0);
    r.InsuranceRule = 9999;
    save(20008, r);
    load(20008);
    EXPECT_EQ(z->setup.StrategyInsurance, 9999);
}

TEST_F(DecisionTables, GroupIndexesByDeckCount) {
    zb::PlayStrategyRecord r;
    r.indexCell(0, kSoftStand, 7, 9) = 1045;
    // With two decks the code 1045 in the cell must be replaced by this entry, so the second
    // argument has to agree with StrategyDecks below.
    r.groupIndex(1, 2) = -3;
    save(20009, r);
    z->setup.StrategyDecks = 2;
    load(20009);
    EXPECT_EQ(cell(kSoftStand, 7, 9), -3);
}

TEST_F(DecisionTables, DoubleExposureColumnsComeFromTheSecondRecord) {
    zb::PlayStrategyRecord r;
    zb::PlayStrategyExtension e;
    r.DoubleExposure = -1;
    r.indexCell(0, kHardStand, 4, 9) = 6;
    // Extension cells are addressed by the full column number, 15 or 22, not counted from the
    // start of the extension. Column 9 is the last one held by the main record.
    e.extensionCell(0, kHardStand, 4, 15) = -7;
    e.extensionCell(0, kHardStand, 4, 22) = 8;
    save(20010, r, e);
    load(20010);
    EXPECT_EQ(cell(kHardStand, 4, 9), 6);
    EXPECT_EQ(cell(kHardStand, 4, 15), -7);
    EXPECT_EQ(cell(kHardStand, 4, 22), 8);
}

TEST_F(DecisionTables, DeckCountOutsideTheStrategysTablesIsRejected) {
    // The file exists and is valid, so the deck counts alone cause the errors. 0 and 9 lie just
    // outside the one to eight decks that the step table covers.
    save(20011, zb::PlayStrategyRecord());
    z->setup.StrategyDecks = 0;
    EXPECT_THROW(load(20011), zb::EngineError);
    z->setup.StrategyDecks = 9;
    EXPECT_THROW(load(20011), zb::EngineError);
}

TEST_F(DecisionTables, CompositionCountsBeyondTheirTablesAreRejected) {
    zb::PlayStrategyRecord r;
    // All else in the record is at its default, so the error can come only from this count.
    r.CdIndexCounts[0] = 101;
    save(20012, r);
    EXPECT_THROW(load(20012), zb::EngineError);
}

}  // namespace
