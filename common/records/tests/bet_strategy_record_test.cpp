// Tests of bet_strategy_record.h: betting strategy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/records/bet_strategy_record.h"
#include "common/records/file_io.h"
#include "common/testing/byte_patterns.h"
#include "common/testing/record_layout.h"
#include "common/testing/temp_folder.h"

namespace fs = std::filesystem;
using zb::BetStrategyRecord;
using zb::Bytes;

namespace {

// The last field starts at 22577 and is 935 bytes long, which gives 23512.
constexpr std::size_t kRec = 23512;

using zb::testing::i16At;
using zb::testing::randomBytes;

// ------------------------------------------------------------ layout

using FieldCase = zb::testing::DocumentedField;

// Offsets and sizes as the record layout documents them.
const FieldCase kFields[] = {
    {"BetSpare0", 0, 12},              {"BetName", 12, 26},               {"BetSpare2", 38, 1},
    {"ShuffleBet", 39, 2},             {"ShuffleHands", 41, 2},           {"SeatsRequired", 43, 2},
    {"WongInCondition", 45, 2},        {"WongInValue", 47, 2},            {"WongOutCondition", 49, 2},
    {"WongOutValue", 51, 2},           {"BetSpare10", 53, 2},             {"LastHandStatus", 55, 24},
    {"BetSpare12", 79, 24},            {"LegacyBetTable", 103, 2244},     {"LegacyBetTable2", 2347, 2244},
    {"CountRangeStart", 4591, 2},      {"CountRangeEnd", 4593, 2},        {"BetSpare17", 4595, 2},
    {"StandardHands", 4597, 46},       {"StandardBets", 4643, 46},        {"NoIncreaseAfterLoss", 4689, 2},
    {"NoDecreaseAfterWin", 4691, 2},   {"BetSpare22", 4693, 2},           {"SameBetAfterPush", 4695, 2},
    {"NoLargeIncreases", 4697, 2},     {"NoLargeDecreases", 4699, 2},     {"ResetAfterShuffle", 4701, 2},
    {"BetSpare27", 4703, 2},           {"BasicStrategy", 4705, 2},        {"ByRunningCount", 4707, 2},
    {"MultiBetOn", 4709, 2},           {"MultiBetNumbers", 4711, 16},     {"MultiBetSwitchValues", 4727, 16},
    {"EnterShoeMultiple", 4743, 2},    {"CountRangeBase", 4745, 2},       {"MultiHandIncrement", 4747, 2},
    {"MultiBetFactor", 4749, 2},       {"MultiBetBankrolls", 4751, 32},   {"ForceShuffleOnExit", 4783, 2},
    {"BetSpare39", 4785, 32},          {"AdvancedTable", 4817, 8844},     {"AdvancedTable2", 13661, 8844},
    {"TablesWidened", 22505, 2},       {"WongOutLimit", 22507, 2},        {"FindTableDelay", 22509, 2},
    {"LastRoundBet", 22511, 2},        {"LastRoundBetUnits", 22513, 2},   {"WongByDepth", 22515, 2},
    {"WongInValues", 22517, 16},       {"WongOutValues", 22533, 16},      {"ObserveStopValues", 22549, 16},
    {"WongValuesSet", 22565, 2},       {"SecondCutCard", 22567, 2},       {"RestrictedCards", 22569, 2},
    {"ReentryDelay", 22571, 2},        {"BetTwoHandsMode", 22573, 2},     {"BetTwoHandsCount", 22575, 2},
    {"BetReserved", 22577, 935},
};

TEST(BetStrategyLayout, EveryFieldAtItsOffset) {
    const auto& got = BetStrategyRecord::layout();
    // The counts must agree before the loop, because it indexes kFields by the size of the
    // record's own table.
    ASSERT_EQ(got.size(), std::size(kFields));
    std::size_t next = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_STREQ(got[i].name, kFields[i].name);
        EXPECT_EQ(got[i].offset, kFields[i].offset) << kFields[i].name;
        EXPECT_EQ(got[i].size, kFields[i].size) << kFields[i].name;
        // next holds the end of the previous field. BetName, for example, must start at 0 + 12 =
        // 12, and BetSpare2 at 12 + 26 = 38. A field whose size changes therefore fails at its
        // neighbour even if the neighbour's documented offset was left as it was.
        EXPECT_EQ(got[i].offset, next) << kFields[i].name << " leaves a gap or overlaps";
        next = got[i].offset + got[i].size;
    }
    EXPECT_EQ(next, kRec);
}

// One table cell: set stores 0x1234 through an accessor or member, and offset is the byte where
// the low half must appear. The lambdas capture nothing, so they convert to the plain function
// pointer.
struct ElementCase {
    const char* what;
    void (*set)(BetStrategyRecord&);
    std::size_t offset;
};

// The row index runs fastest: cell (row, column) is entry row + 22 x column, two bytes each.
// Legacy 2 (3,4) is entry 3 + 88 = 91, at byte 2347 + 182 = 2529. Legacy (21,50) is entry 21 +
// 1100 = 1121, the last of 22 x 51, so it ends just where the second legacy table begins.
const ElementCase kElements[] = {
    {"legacy (0,0)", [](BetStrategyRecord& r) { r.legacyBetTable(0, 0) = 0x1234; }, 103},
    {"legacy (1,0)", [](BetStrategyRecord& r) { r.legacyBetTable(1, 0) = 0x1234; }, 105},
    {"legacy (0,1)", [](BetStrategyRecord& r) { r.legacyBetTable(0, 1) = 0x1234; }, 103 + 44},
    {"legacy (21,50)", [](BetStrategyRecord& r) { r.legacyBetTable(21, 50) = 0x1234; }, 2347 - 2},
    {"legacy 2 (3,4)", [](BetStrategyRecord& r) { r.legacyBetTable2(3, 4) = 0x1234; }, 2347 + 2 * (3 + 88)},
    {"advanced (5,7)", [](BetStrategyRecord& r) { r.advancedTable(5, 7) = 0x1234; }, 4817 + 2 * (5 + 154)},
    {"advanced (21,200)", [](BetStrategyRecord& r) { r.advancedTable(21, 200) = 0x1234; }, 13661 - 2},
    {"advanced 2 (0,199)", [](BetStrategyRecord& r) { r.advancedTable2(0, 199) = 0x1234; }, 13661 + 2 * 22 * 199},
    {"last-hand status 7", [](BetStrategyRecord& r) { r.LastHandStatus[7] = 0x1234; }, 55 + 14},
    {"spare (7,1)", [](BetStrategyRecord& r) { r.BetSpare39[7 + 8] = 0x1234; }, 4785 + 30},
};

TEST(BetStrategyLayout, EachFieldTravelsThroughItsMember) {
    zb::testing::expectEachFieldTravelsThroughItsMember<BetStrategyRecord>(
        {std::begin(kFields), std::end(kFields)});
}

TEST(BetStrategyLayout, TableCellsInStoredOrder) {
    for (const auto& c : kElements) {
        BetStrategyRecord r;
        c.set(r);
        Bytes b = r.toBytes();
        EXPECT_EQ(i16At(b, c.offset), 0x1234) << c.what;
        int nonZero = 0;
        for (auto v : b) nonZero += v != 0;
        // Both bytes of 0x1234 are non-zero and a new record is all zeros, so a count of two shows
        // that the setter touched this cell and nothing else.
        EXPECT_EQ(nonZero, 2) << c.what;
    }
}

TEST(BetStrategyLayout, AccessorsRefuseCellsOutsideTheTables) {
    BetStrategyRecord r;
    // Each index needs its own check. As a flat entry, (22,0) would be number 22, which is cell
    // (0,1) and still inside the table, so a test of the flat index alone would let it through.
    EXPECT_THROW(r.legacyBetTable(22, 0), std::out_of_range);
    EXPECT_THROW(r.legacyBetTable(0, 51), std::out_of_range);
    EXPECT_THROW(r.advancedTable2(-1, 0), std::out_of_range);
    EXPECT_THROW(r.advancedTable(0, 201), std::out_of_range);
    EXPECT_NO_THROW(r.advancedTable(21, 200));
}

// ------------------------------------------------------------ round trip

TEST(BetStrategyRecord, VariedImageRoundTripsByteForByte) {
    for (unsigned seed : {1u, 2u, 3u}) {
        // Random bytes also land in the spare and reserved fields, so these must be carried
        // through as they are, and the name must not be trimmed or cleaned on the way.
        Bytes img = randomBytes(kRec, seed);
        EXPECT_EQ(BetStrategyRecord::fromBytes(img).toBytes(), img);
    }
}

TEST(BetStrategyRecord, DecodesFieldsFromTheirOffsets) {
    Bytes img = randomBytes(kRec, 4);
    auto r = BetStrategyRecord::fromBytes(img);
    EXPECT_EQ(r.BetName, std::string(img.begin() + 12, img.begin() + 38));
    EXPECT_EQ(r.ShuffleBet, i16At(img, 39));  // odd offset
    EXPECT_EQ(r.TablesWidened, i16At(img, 22505));
    // Cell (4,100) is entry 4 + 22 x 100 = 2204, at byte 13661 + 4408 = 18069.
    EXPECT_EQ(r.advancedTable2(4, 100), i16At(img, 13661 + 2 * (4 + 2200)));
    EXPECT_EQ(r.BetTwoHandsCount, i16At(img, 22575));
    // The third bankroll is four bytes with the low one first. The top byte is made unsigned
    // before the shift, since 128 or more shifted by 24 does not fit a signed int.
    std::int32_t bankroll = static_cast<std::int32_t>(img[4751 + 8] | (img[4751 + 9] << 8) | (img[4751 + 10] << 16) |
                                                      (static_cast<std::uint32_t>(img[4751 + 11]) << 24));
    EXPECT_EQ(r.MultiBetBankrolls[2], bankroll);
}

TEST(BetStrategyRecord, ChangedFieldsAreWrittenAndTheRestKept) {
    Bytes img = randomBytes(kRec, 5);
    auto r = BetStrategyRecord::fromBytes(img);
    r.BetName = "Spread 1-12";
    r.ShuffleHands = 2;
    Bytes out = r.toBytes();
    // Eleven characters and 15 spaces fill the 26 bytes of the name, so nothing of the random old
    // name is left behind the new one.
    EXPECT_EQ(std::string(out.begin() + 12, out.begin() + 38), "Spread 1-12" + std::string(15, ' '));
    EXPECT_EQ(i16At(out, 41), 2);
    for (std::size_t i = 0; i < kRec; ++i) {
        // Only the name (bytes 12 to 37) and ShuffleHands (41 and 42) were changed. Every other
        // byte must still equal the image the record was read from.
        if ((i >= 12 && i < 38) || i == 41 || i == 42) continue;
        ASSERT_EQ(out[i], img[i]) << "byte " << i;
    }
}

TEST(BetStrategyRecord, ImageOfWrongSizeIsRefused) {
    EXPECT_THROW(BetStrategyRecord::fromBytes(Bytes(kRec - 1)), std::invalid_argument);
}

// ------------------------------------------------------------ widening

BetStrategyRecord olderRecord() {
    // Builds a record in the older form: the legacy tables are filled and TablesWidened stays 0,
    // which is what makes the widening act on it.
    BetStrategyRecord r;
    for (int row = 0; row < 22; ++row)
        for (int b = 0; b < 51; ++b) {
            // The value tells the cell: (3,4) holds 305. As b + 1 is at most 51, no two cells of a
            // table share a value and none is zero, and the minus sign in the second table shows
            // up a mix-up of the two.
            r.legacyBetTable(row, b) = static_cast<std::int16_t>(100 * row + b + 1);
            r.legacyBetTable2(row, b) = static_cast<std::int16_t>(-(100 * row + b + 1));
        }
    // Left-overs in the advanced tables that widening must clear.
    r.AdvancedTable.fill(7);
    r.AdvancedTable2.fill(8);
    return r;
}

TEST(WidenLegacyBetTables, CopiesTheOlderTablesOnce) {
    BetStrategyRecord r = olderRecord();
    zb::WidenLegacyBetTables(r);
    EXPECT_EQ(r.TablesWidened, -1);
    for (int row = 0; row < 22; ++row) {
        for (int b = 0; b <= 50; ++b) {
            ASSERT_EQ(r.advancedTable(row, b), 100 * row + b + 1) << row << "," << b;
            ASSERT_EQ(r.advancedTable2(row, b), -(100 * row + b + 1)) << row << "," << b;
        }
        // The legacy tables end at column 50. The columns after it must be cleared, or the fillers
        // 7 and 8 would pass for bets.
        for (int b = 51; b <= 200; ++b) {
            ASSERT_EQ(r.advancedTable(row, b), 0) << row << "," << b;
            ASSERT_EQ(r.advancedTable2(row, b), 0) << row << "," << b;
        }
    }
    // The flag is now -1, so a second call must change no byte of the record.
    const Bytes once = r.toBytes();
    zb::WidenLegacyBetTables(r);
    EXPECT_EQ(r.toBytes(), once);
}

TEST(WidenLegacyBetTables, LeavesAWidenedRecordAlone) {
    // Both -1 and 1 count as widened. The advanced tables hold only fillers here, so a widening
    // that ran anyway would show at once. On a real widened record it would replace the bets and
    // clear those from column 51 on.
    for (std::int16_t flag : {std::int16_t{-1}, std::int16_t{1}}) {
        BetStrategyRecord r = olderRecord();
        r.TablesWidened = flag;
        const Bytes before = r.toBytes();
        zb::WidenLegacyBetTables(r);
        EXPECT_EQ(r.toBytes(), before) << "flag " << flag;
    }
}

// ------------------------------------------------------------ editor values

TEST(BetStrategyEditing, StoredZerosBecomeTheEditorDefaults) {
    BetStrategyRecord r;
    // In a new record all four fields are zero, and zero is the value that the defaults replace.
    zb::applyBetEditorDefaults(r);
    EXPECT_EQ(r.ShuffleHands, 1);
    EXPECT_EQ(r.LastRoundBetUnits, 5);
    EXPECT_EQ(r.ReentryDelay, 6);
    EXPECT_EQ(r.RestrictedCards, 156);
    r.ShuffleHands = 3;
    r.LastRoundBetUnits = 9;
    // A negative delay is kept: the default goes in for zero only, not for everything below one.
    r.ReentryDelay = -2;
    r.RestrictedCards = 52;
    zb::applyBetEditorDefaults(r);
    EXPECT_EQ(r.ShuffleHands, 3);
    EXPECT_EQ(r.LastRoundBetUnits, 9);
    EXPECT_EQ(r.ReentryDelay, -2);
    EXPECT_EQ(r.RestrictedCards, 52);
}

TEST(BetStrategyEditing, DepthColumnsFilledFromTheOlderValues) {
    // mark decides only whether WongValuesSet becomes 1. The columns are filled either way, so a
    // caller can have the values without marking the record.
    for (bool mark : {true, false}) {
        BetStrategyRecord r;
        r.WongInValue = 2;
        r.WongOutValue = -1;
        zb::fillDepthColumns(r, mark);
        for (int i = 0; i < 8; ++i) {
            // The single older value is repeated in all eight columns.
            EXPECT_EQ(r.WongInValues[i], 2);
            EXPECT_EQ(r.WongOutValues[i], -1);
            EXPECT_EQ(r.ObserveStopValues[i], -99);
        }
        EXPECT_EQ(r.WongValuesSet, mark ? 1 : 0);
    }
    BetStrategyRecord filled;
    // With WongValuesSet already 1 the columns count as filled: they stay zero although
    // WongInValue is 5. Without this check, values entered per column would be overwritten by the
    // older single value.
    filled.WongValuesSet = 1;
    filled.WongInValue = 5;
    zb::fillDepthColumns(filled, true);
    EXPECT_EQ(filled.WongInValues[0], 0);
}

// ------------------------------------------------------------ files

class BetFolder : public ::testing::Test {
protected:
    // The folder is emptied first, because files left by a run that broke off would upset
    // fileCount and the tests for missing files.
    void SetUp() override {
        dir = zb::testing::testFolderPath("zb_sambet_");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes the bytes directly, not through writeBetStrategy, so a test can make files of a wrong
    // length.
    void put(const std::string& name, const Bytes& b) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    }
    int fileCount() { return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
    fs::path dir;
};

TEST_F(BetFolder, WrittenStrategyReadsBackWhateverTheCase) {
    auto r = BetStrategyRecord::fromBytes(randomBytes(kRec, 6));
    zb::writeBetStrategy(dir, 30000, r);
    EXPECT_EQ(zb::readWholeFile(dir / "sambet30000.zb"), r.toBytes());
    // On a file system that tells letter case apart, the name "sambet30000.zb" no longer exists
    // after this, so the read below succeeds only through a search without regard to case.
    fs::rename(dir / "sambet30000.zb", dir / "SAMBET30000.ZB");
    EXPECT_EQ(zb::readBetStrategy(dir, 30000).toBytes(), r.toBytes());
    zb::writeBetStrategy(dir, 30000, BetStrategyRecord());
    // The second write must go into the file in capitals. A new lower-case file beside it would
    // leave two files for one number, and which of them a later read finds would be uncertain.
    EXPECT_EQ(fileCount(), 1);
    EXPECT_EQ(zb::readWholeFile(dir / "SAMBET30000.ZB"), Bytes(kRec, 0));
}

TEST_F(BetFolder, MissingStrategyIsReportedOrReadAsZerosAndNeverCreated) {
    try {
        zb::readBetStrategy(dir, 29998);
        FAIL();
    } catch (const zb::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("sambet29998.zb"), std::string::npos) << e.what();
    }
    // By default a missing file is an error that names it. With ReadZeros the caller gets an
    // all-zero record instead, and the folder still stays empty.
    EXPECT_EQ(zb::readBetStrategy(dir, 29998, zb::IfMissing::ReadZeros).toBytes(), Bytes(kRec, 0));
    EXPECT_EQ(fileCount(), 0);
}

// The temporary folder of BetFolder combined with a parameter, the length of the damaged file.
class DamagedBet : public BetFolder, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(DamagedBet, IsReportedNamingTheFileAndLeftAlone) {
    Bytes content = randomBytes(GetParam(), 8);
    put("sambet101.zb", content);
    try {
        // ReadZeros covers a missing file only. A file that exists with the wrong length is an
        // error even in this mode, or a damaged strategy would be played as an empty one.
        zb::readBetStrategy(dir, 101, zb::IfMissing::ReadZeros);
        FAIL() << GetParam() << " bytes accepted";
    } catch (const zb::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("sambet101.zb"), std::string::npos) << e.what();
    }
    EXPECT_EQ(zb::readWholeFile(dir / "sambet101.zb"), content);
}

// Length 0 is an existing but empty file, not a missing one. Twice the record length shows that
// whole multiples are refused as well.
INSTANTIATE_TEST_SUITE_P(Lengths, DamagedBet, ::testing::Values(0u, 1u, kRec - 1, kRec + 1, 2 * kRec));

// ------------------------------------------------------------ checks

struct BetCase {
    const char* what;
    int bet;
    bool playable;
};

// Each case is one bet and whether checkBetStrategy should accept it in a cell of either table.
class BetCell : public ::testing::TestWithParam<BetCase> {};

// A bet names the next round's row of the bet table: plain bets below 1000
// are capped at 200; a bet above 1000 plays one extra hand per thousand (at
// most six) and its row is the total of all hands. Whole thousands would
// play hands of no units.
TEST_P(BetCell, IsPlayableWhenItsNextRowLiesInTheTable) {
    const auto& c = GetParam();
    // The same bet goes into the same cell of the first table and then of the second. The message
    // must name the right table, "Won" or "Lost", and quote the bet as stored.
    for (bool lost : {false, true}) {
        BetStrategyRecord r;
        r.TablesWidened = -1;
        (lost ? r.advancedTable2(9, 37) : r.advancedTable(9, 37)) = static_cast<std::int16_t>(c.bet);
        auto problems = zb::checkBetStrategy(r);
        EXPECT_EQ(problems.empty(), c.playable) << c.what;
        if (!problems.empty()) {
            EXPECT_NE(problems[0].find(lost ? "\"Lost\"" : "\"Won\""), std::string::npos) << problems[0];
            EXPECT_NE(problems[0].find(std::to_string(c.bet)), std::string::npos) << problems[0];
        }
    }
}

// The limit is row 200. 1100 is two hands of 100, row 200, and passes, while 1101 gives 2 x 101 =
// 202 and fails. 999 alone is capped at 200 and passes, but 1200 is two hands of 200, which makes
// 400. 6028 gives 7 x 28 = 196.
INSTANTIATE_TEST_SUITE_P(
    Cases, BetCell,
    ::testing::Values(BetCase{"no bet", 0, true}, BetCase{"one unit", 1, true}, BetCase{"largest", 200, true},
                      BetCase{"capped at the largest", 999, true}, BetCase{"two hands of none (2x0)", 1000, false},
                      BetCase{"three hands of none (3x0)", 2000, false}, BetCase{"no hands of five (0x5)", -995, false},
                      BetCase{"two hands of one", 1001, true},
                      BetCase{"four hands of five (row 20)", 3005, true},
                      BetCase{"two hands of one hundred", 1100, true},
                      BetCase{"two hands of one hundred and one", 1101, false},
                      BetCase{"two capped hands", 1200, false}, BetCase{"seven hands of 28 (row 196)", 6028, true},
                      BetCase{"seven hands of 29 (row 203)", 6029, false},
                      BetCase{"six extra hands at most", 7000, false}, BetCase{"negative", -1, false},
                      BetCase{"most negative", -32768, false}));

TEST(BetStrategyCheck, ReadsTheTablesAsARunWouldUseThem) {
    BetStrategyRecord r;
    // Column 0 of the previous bet is never copied into a run's tables.
    r.TablesWidened = -1;
    r.advancedTable(3, 0) = -5;
    EXPECT_TRUE(zb::checkBetStrategy(r).empty());

    // An older record is read through its legacy tables ...
    BetStrategyRecord older;
    older.advancedTable(3, 100) = -5;  // cleared by the widening
    EXPECT_TRUE(zb::checkBetStrategy(older).empty());
    // Column 50 is the last one the widening copies, so this bet reaches the "Lost" table that is
    // checked. Its flag and left-over cell stay as they were, since the widening happens outside
    // the record passed in.
    older.legacyBetTable2(2, 50) = -5;
    auto problems = zb::checkBetStrategy(older);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\"Lost\""), std::string::npos);
    // ... and checking does not widen the record itself.
    EXPECT_EQ(older.TablesWidened, 0);
    EXPECT_EQ(older.advancedTable(3, 100), -5);
}

TEST(BetStrategyCheck, ManyBadBetsOfATableGiveOneMessage) {
    BetStrategyRecord r;
    r.TablesWidened = -1;
    // The fill also covers column 0, which is not checked, so 22 x 200 = 4400 bad cells count. One
    // is quoted in the message and the other 4399 are only counted.
    r.AdvancedTable.fill(-1);
    // 1500 is two hands of 500, far beyond row 200. The "Won" message comes first and the "Lost"
    // one second.
    r.advancedTable2(1, 1) = 1500;
    auto problems = zb::checkBetStrategy(r);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("4399 further"), std::string::npos) << problems[0];  // 22 x 200 - 1
    EXPECT_NE(problems[1].find("1500"), std::string::npos) << problems[1];
}

// The shuffle bet in its parts: reset goes to ResetAfterShuffle, hands to ShuffleHands and bet to
// ShuffleBet.
struct ShuffleCase {
    const char* what;
    int reset;
    int hands;
    int bet;
    bool playable;
};

class ShuffleBet : public ::testing::TestWithParam<ShuffleCase> {};

// The tables are all zero here and pass, so a problem can only come from the shuffle bet. It is
// checked when the reset flag is set and there is at least one hand.
TEST_P(ShuffleBet, IsCheckedOnlyWhenItIsPlayed) {
    const auto& c = GetParam();
    BetStrategyRecord r;
    r.TablesWidened = -1;
    r.ResetAfterShuffle = static_cast<std::int16_t>(c.reset);
    r.ShuffleHands = static_cast<std::int16_t>(c.hands);
    r.ShuffleBet = static_cast<std::int16_t>(c.bet);
    EXPECT_EQ(zb::checkBetStrategy(r).empty(), c.playable) << c.what;
}

// Two hands of 150 make 300, beyond row 200, but pass when the reset is off. Forty hands of 5 make
// exactly 200 and are refused all the same, so the total alone does not decide: written as a table
// bet, 39 extra hands and 5 units would be 39005, more than a 16-bit field holds.
INSTANTIATE_TEST_SUITE_P(Cases, ShuffleBet,
                         ::testing::Values(ShuffleCase{"one hand of four", -1, 1, 4, true},
                                           ShuffleCase{"three hands of four", -1, 3, 4, true},
                                           ShuffleCase{"two hands of 150", -1, 2, 150, false},
                                           ShuffleCase{"not reset after the shuffle", 0, 2, 150, true},
                                           ShuffleCase{"no hands: no shuffle bet", -1, 0, 50, true},
                                           ShuffleCase{"beyond the field", -1, 40, 5, false}));

}  // namespace
