// Tests of play_strategy_record.h: playing strategy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/records/file_io.h"
#include "common/testing/byte_patterns.h"
#include "common/testing/record_layout.h"
#include "common/records/play_strategy_record.h"
#include "common/testing/temp_folder.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace play_strategy_record_cases {


namespace fs = std::filesystem;
using zb::Bytes;
using zb::PlayStrategyExtension;
using zb::PlayStrategyRecord;

namespace {

// Length of both record kinds: 16136 + 872 for the strategy and 16016 + 992 for the extension. In
// a file, record 2 therefore starts at byte 17008.
constexpr std::size_t kRec = 17008;

using zb::testing::i16At;
using zb::testing::randomBytes;

// ------------------------------------------------------------ layout

using FieldCase = zb::testing::DocumentedField;

// Offsets and sizes as the record layout documents them.
const FieldCase kRecordFields[] = {
    {"StrategyName", 0, 30},          {"IndexCells", 30, 13552},         {"CardValues", 13582, 22},
    {"InsuranceRule", 13604, 2},      {"InsuranceRuleAux", 13606, 2},    {"TableSetModes", 13608, 112},
    {"AffectingOptions", 13720, 10},  {"TrueCountDivisor", 13730, 2},    {"SingleColumnsDecks", 13732, 2},
    {"PlaySpare9", 13734, 2},         {"PlaySpare10", 13736, 2},         {"StartingCountBase", 13738, 2},
    {"InsuranceByDecks", 13740, 16},  {"StartingCountStep", 13756, 2},   {"PlaySpare14", 13758, 2},
    {"InsuranceHandTable", 13760, 20}, {"BlackCardValues", 13780, 22},   {"StartingCounts", 13802, 16},
    {"StartingCountsSet", 13818, 2},  {"SeparateRedBlack", 13820, 2},    {"HalfPoints", 13822, 2},
    {"MultiStrategyNumbers", 13824, 16}, {"MultiSwitchValues", 13840, 16}, {"MultiIndexStrategy", 13856, 2},
    {"MultiParameterTables", 13858, 2}, {"SideCountCards", 13860, 22},   {"GroupIndexes", 13882, 80},
    {"MultiDecisionFactor", 13962, 2}, {"MultiSwitchBankrolls", 13964, 32}, {"CdIndexCards", 13996, 400},
    {"CdIndexHands", 14396, 1200},    {"CdIndexValues", 15596, 400},     {"CdIndexCounts", 15996, 8},
    {"PlaySpare33", 16004, 2},        {"DoubleExposure", 16006, 2},      {"EarlySurrender", 16008, 2},
    {"PlaySpare36", 16010, 2},        {"MultiStartCards", 16012, 20},    {"InsuranceTweak", 16032, 2},
    {"TenthsIndexes", 16034, 2},      {"CdIndexFlags", 16036, 100},      {"PlayReserved", 16136, 872},
};

// The cells are 8 x 7 x 11 x 13 two-byte values, 16016 bytes; the reserved tail brings the record
// to the same length as the first one.
const FieldCase kExtensionFields[] = {{"ExtensionCells", 0, 16016}, {"ExtensionReserved", 16016, 992}};

// N is deduced from the table, so a row added or dropped on either side fails the size check,
// which also returns before got is indexed past its end.
template <std::size_t N>
void expectLayout(const std::vector<zb::RecordField>& got, const FieldCase (&want)[N], std::size_t total) {
    ASSERT_EQ(got.size(), N);
    // Running end of the fields seen so far. It goes 0, 30, 13582, and so on; a field starting
    // anywhere else leaves a gap or overlaps its neighbour.
    std::size_t next = 0;
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_STREQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].offset, want[i].offset) << want[i].name;
        EXPECT_EQ(got[i].size, want[i].size) << want[i].name;
        EXPECT_EQ(got[i].offset, next) << want[i].name << " leaves a gap or overlaps";
        next = got[i].offset + got[i].size;
    }
    // Without this check, a table that stops short of the record's end would pass.
    EXPECT_EQ(next, total);
}

TEST(PlayStrategyLayout, EveryFieldAtItsOffset) {
    expectLayout(PlayStrategyRecord::layout(), kRecordFields, kRec);
    expectLayout(PlayStrategyExtension::layout(), kExtensionFields, kRec);
}

TEST(PlayStrategyLayout, EachFieldTravelsThroughItsMember) {
    zb::testing::expectEachFieldTravelsThroughItsMember<PlayStrategyRecord>(
        {std::begin(kRecordFields), std::end(kRecordFields)});
    zb::testing::expectEachFieldTravelsThroughItsMember<PlayStrategyExtension>(
        {std::begin(kExtensionFields), std::end(kExtensionFields)});
}

// An element written through its documented indexes lands at the documented
// byte offset (first index varying fastest).
struct ElementCase {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. Each one receives
    // both records and changes one element of one of them.
    void (*set)(PlayStrategyRecord&, PlayStrategyExtension&);
    bool inExtension;
    // Counted from the start of the record the element belongs to, not from the start of the file.
    std::size_t offset;
};

// A cell (a,b,c,d) is element a + 8b + 56c + 616d, two bytes each. For (3,5,9,9) that is 3 + 40 +
// 504 + 5544 = 6091, hence byte 30 + 12182 = 12212. The extension subtracts 10 from the last index
// first, so 22 counts as 12. Insurance is indexed by decks from 1, so deck 1 is the first stored
// value and deck 8 the last.
const ElementCase kElements[] = {
    {"cell (0,0,0,0)", [](PlayStrategyRecord& r, PlayStrategyExtension&) { r.indexCell(0, 0, 0, 0) = 0x1234; }, false,
     30},
    {"cell (1,0,0,0)", [](PlayStrategyRecord& r, PlayStrategyExtension&) { r.indexCell(1, 0, 0, 0) = 0x1234; }, false,
     32},
    {"cell (0,1,0,0)", [](PlayStrategyRecord& r, PlayStrategyExtension&) { r.indexCell(0, 1, 0, 0) = 0x1234; }, false,
     30 + 2 * 8},
    {"cell (0,0,1,0)", [](PlayStrategyRecord& r, PlayStrategyExtension&) { r.indexCell(0, 0, 1, 0) = 0x1234; }, false,
     30 + 2 * 56},
    {"cell (3,5,9,9)", [](PlayStrategyRecord& r, PlayStrategyExtension&) { r.indexCell(3, 5, 9, 9) = 0x1234; }, false,
     30 + 2 * (3 + 40 + 504 + 5544)},
    {"cell (7,6,10,10)", [](PlayStrategyRecord& r, PlayStrategyExtension&) { r.indexCell(7, 6, 10, 10) = 0x1234; },
     false, 13582 - 2},
    {"extension (0,0,0,10)",
     [](PlayStrategyRecord&, PlayStrategyExtension& x) { x.extensionCell(0, 0, 0, 10) = 0x1234; }, true, 0},
    {"extension (2,3,4,22)",
     [](PlayStrategyRecord&, PlayStrategyExtension& x) { x.extensionCell(2, 3, 4, 22) = 0x1234; }, true,
     2 * (2 + 24 + 224 + 616 * 12)},
    {"extension (7,6,10,22)",
     [](PlayStrategyRecord&, PlayStrategyExtension& x) { x.extensionCell(7, 6, 10, 22) = 0x1234; }, true, 16016 - 2},
    {"insurance for 1 deck", [](PlayStrategyRecord& r, PlayStrategyExtension&) { r.InsuranceByDecks[1] = 0x1234; },
     false, 13740},
    {"insurance for 8 decks", [](PlayStrategyRecord& r, PlayStrategyExtension&) { r.InsuranceByDecks[8] = 0x1234; },
     false, 13754},
    {"table-set mode (2,3)", [](PlayStrategyRecord& r, PlayStrategyExtension&) { r.tableSetMode(2, 3) = 0x1234; },
     false, 13608 + 2 * 26},
    {"group index (1,2)", [](PlayStrategyRecord& r, PlayStrategyExtension&) { r.groupIndex(1, 2) = 0x1234; }, false,
     13882 + 2 * 17},
};

TEST(PlayStrategyLayout, ArrayElementsInStoredOrder) {
    for (const auto& c : kElements) {
        // Fresh records for each case: the count of nonzero bytes below relies on a default record
        // encoding to zeros throughout, its name included.
        PlayStrategyRecord r;
        PlayStrategyExtension x;
        c.set(r, x);
        Bytes b = c.inExtension ? x.toBytes() : r.toBytes();
        EXPECT_EQ(i16At(b, c.offset), 0x1234) << c.what;
        // Nothing else changed.
        int nonZero = 0;
        // Both bytes of 0x1234 are nonzero, so exactly two nonzero bytes means that one element
        // was written and no other byte was touched.
        for (auto v : b) nonZero += v != 0;
        EXPECT_EQ(nonZero, 2) << c.what;
    }
}

TEST(PlayStrategyLayout, ByteAndLongArraysInStoredOrder) {
    PlayStrategyRecord r;
    // The set number varies fastest, over 4 sets, then the entry over 100, then the card of the
    // hand. Hand (2,5,2) is 2 + 4 * 5 + 400 * 2 = 822.
    r.cdIndexCard(3, 1) = 7;         // element 3 + 4
    r.cdIndexHand(2, 5, 2) = 9;      // element 2 + 20 + 800
    r.cdIndexValue(1, 99) = 120;     // element 1 + 396
    // This value does not fit in 16 bits, so it proves that the array holds four-byte numbers;
    // element 7 starts at 13964 + 28.
    r.MultiSwitchBankrolls[7] = 999999999;
    Bytes b = r.toBytes();
    EXPECT_EQ(b[13996 + 7], 7);
    EXPECT_EQ(b[14396 + 822], 9);
    EXPECT_EQ(b[15596 + 397], 120);
    // The bytes are promoted to int before shifting. The highest one is cast to unsigned first,
    // because a shift by 24 could otherwise reach the sign bit.
    std::uint32_t v = b[13964 + 28] | (b[13964 + 29] << 8) | (b[13964 + 30] << 16) |
                      (static_cast<std::uint32_t>(b[13964 + 31]) << 24);
    EXPECT_EQ(v, 999999999u);
}

TEST(PlayStrategyLayout, AccessorsRefuseIndexesOutsideTheirRange) {
    PlayStrategyRecord r;
    PlayStrategyExtension x;
    // Every index is checked by itself, not just the resulting element: 8 in the first place would
    // otherwise land on the valid element of (0,1,0,0).
    EXPECT_THROW(r.indexCell(8, 0, 0, 0), std::out_of_range);
    EXPECT_THROW(r.indexCell(0, 7, 0, 0), std::out_of_range);
    EXPECT_THROW(r.indexCell(0, 0, 11, 0), std::out_of_range);
    EXPECT_THROW(r.indexCell(0, 0, 0, 11), std::out_of_range);
    EXPECT_THROW(r.indexCell(0, 0, 0, -1), std::out_of_range);
    // The extension's last index runs from 10 to 22, so 9 and 23 are the nearest values outside
    // it.
    EXPECT_THROW(x.extensionCell(0, 0, 0, 9), std::out_of_range);
    EXPECT_THROW(x.extensionCell(0, 0, 0, 23), std::out_of_range);
    // Sets run from 0 to 3 and entries from 0 to 99. Card (4,0) would alias entry 1 of set 0 if
    // only the flat position were checked.
    EXPECT_THROW(r.cdIndexCard(4, 0), std::out_of_range);
    EXPECT_THROW(r.cdIndexHand(0, 100, 0), std::out_of_range);
    EXPECT_THROW(r.cdIndexHand(0, 0, 3), std::out_of_range);
    EXPECT_THROW(r.groupIndex(8, 0), std::out_of_range);
}

TEST(PlayStrategyLayout, CellLookupTakesColumnsTenOnFromTheExtension) {
    PlayStrategyRecord r;
    PlayStrategyExtension x;
    // Column 10 exists in both records with different values, so the lookup shows which one it
    // reads: 9 comes from the strategy record, 10 and 22 from the extension.
    r.indexCell(1, 2, 3, 9) = 11;
    r.indexCell(1, 2, 3, 10) = 22;  // column 10 of record 1 is never used
    x.extensionCell(1, 2, 3, 10) = 33;
    x.extensionCell(1, 2, 3, 22) = 44;
    EXPECT_EQ(zb::lookupIndexCell(r, x, 1, 2, 3, 9), 11);
    EXPECT_EQ(zb::lookupIndexCell(r, x, 1, 2, 3, 10), 33);
    EXPECT_EQ(zb::lookupIndexCell(r, x, 1, 2, 3, 22), 44);
}

// ------------------------------------------------------------ round trip

TEST(PlayStrategyRecord, VariedImageRoundTripsByteForByte) {
    for (unsigned seed : {1u, 2u, 3u}) {
        // Random bytes fill the reserved and spare fields too, so a field that is dropped, trimmed
        // or normalised on the way shows up as a difference.
        Bytes img = randomBytes(kRec, seed);
        EXPECT_EQ(PlayStrategyRecord::fromBytes(img).toBytes(), img);
        EXPECT_EQ(PlayStrategyExtension::fromBytes(img).toBytes(), img);
    }
}

TEST(PlayStrategyRecord, DecodesFieldsFromTheirOffsets) {
    Bytes img = randomBytes(kRec, 7);
    auto r = PlayStrategyRecord::fromBytes(img);
    // The name is decoded at its full 30 bytes, without trimming; that is what lets an arbitrary
    // image return unchanged.
    EXPECT_EQ(r.StrategyName, std::string(img.begin(), img.begin() + 30));
    EXPECT_EQ(r.DoubleExposure, i16At(img, 16006));
    EXPECT_EQ(r.CardValues[10], i16At(img, 13582 + 20));
    // Three decks is the third stored value, at 2 * (3 - 1) = 4 bytes into the field.
    EXPECT_EQ(r.InsuranceByDecks[3], i16At(img, 13740 + 4));
    // Cell (4,3,2,1) is element 4 + 24 + 112 + 616 = 756, at byte 30 + 1512 = 1542.
    EXPECT_EQ(r.indexCell(4, 3, 2, 1), i16At(img, 30 + 2 * (4 + 24 + 112 + 616)));
    EXPECT_EQ(r.CdIndexCounts[3], i16At(img, 15996 + 6));
    EXPECT_EQ(r.PlayReserved, std::string(img.begin() + 16136, img.end()));
}

TEST(PlayStrategyRecord, ChangedFieldsAreWrittenAndTheRestKept) {
    Bytes img = randomBytes(kRec, 9);
    auto r = PlayStrategyRecord::fromBytes(img);
    // A short name is padded with blanks, 5 + 25 = 30, so nothing of the former random name
    // remains behind it.
    r.StrategyName = "Hi-Lo";
    r.DoubleExposure = -1;
    Bytes out = r.toBytes();
    EXPECT_EQ(std::string(out.begin(), out.begin() + 30), "Hi-Lo" + std::string(25, ' '));
    EXPECT_EQ(i16At(out, 16006), -1);
    // Bytes 16006 and 16007 are the changed flag. Everything else after the name must still equal
    // the image the record was read from.
    for (std::size_t i = 30; i < kRec; ++i)
        if (i != 16006 && i != 16007) {
            ASSERT_EQ(out[i], img[i]) << "byte " << i;
        }
}

TEST(PlayStrategyRecord, OverlongNameIsCutToItsField) {
    PlayStrategyRecord r;
    r.StrategyName = std::string(40, 'x');
    Bytes out = r.toBytes();
    EXPECT_EQ(std::string(out.begin(), out.begin() + 30), std::string(30, 'x'));
    // Byte 30 is the first index cell; a name copied without a limit would spill into it.
    EXPECT_EQ(out[30], 0);
}

TEST(PlayStrategyRecord, ImageOfWrongSizeIsRefused) {
    // The length must match exactly: one byte less and one byte more are both refused.
    EXPECT_THROW(PlayStrategyRecord::fromBytes(Bytes(kRec - 1)), std::invalid_argument);
    EXPECT_THROW(PlayStrategyExtension::fromBytes(Bytes(kRec + 1)), std::invalid_argument);
}

// ------------------------------------------------------------ file numbers

struct NumberCase {
    int slot;
    const char* text;
};

class FileNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FileNumber, SlotsEightToSeventeenMapToOneHundredOn) {
    // Slots 8 to 17 become slot + 92, so 8 gives 100, 12 gives 104 and 17 gives 109. Any other
    // number tested stands for itself, with 7 and 18 as the neighbours of the range.
    EXPECT_EQ(zb::PlayerFileNumber(GetParam().slot), GetParam().text);
    // The numeric form has to agree with the text form for the same slot.
    EXPECT_EQ(std::to_string(zb::playerFileNumberOf(GetParam().slot)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileNumber,
                         ::testing::Values(NumberCase{0, "0"}, NumberCase{7, "7"}, NumberCase{8, "100"},
                                           NumberCase{12, "104"}, NumberCase{17, "109"}, NumberCase{18, "18"},
                                           NumberCase{105, "105"}, NumberCase{30112, "30112"}));

// ------------------------------------------------------------ files

class StrategyFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = zb::testing::testFolderPath("zb_usp_");
        // Files left by an interrupted run would upset the file counts and the tests that expect a
        // missing strategy.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void put(const std::string& name, const Bytes& b) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the code under test opens it. Opening also truncates, which lets a loop put a shorter
        // file over a longer one.
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    }
    Bytes get(const std::string& name) { return zb::readWholeFile(dir / name); }
    // Counts the directory's entries, which shows whether a call created a file under a second
    // name.
    int fileCount() { return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }

    // The same seed each time gives the same record, so tests can call this again for the expected
    // bytes. The flag is set explicitly because it decides whether record 2 is read or written.
    static PlayStrategyRecord sample(bool doubleExposure) {
        auto r = PlayStrategyRecord::fromBytes(randomBytes(kRec, 21));
        r.DoubleExposure = doubleExposure ? -1 : 0;
        return r;
    }
    fs::path dir;
};

TEST_F(StrategyFolder, SaveWithoutDoubleExposureWritesRecordOneOnly) {
    auto r = sample(false);
    // The extension passed here holds random data, yet the file must end after record 1 because
    // the flag is off.
    zb::SavePlayerRecord(dir, 104, r, PlayStrategyExtension::fromBytes(randomBytes(kRec, 22)));
    EXPECT_EQ(get("USP104.dat"), r.toBytes());
    EXPECT_EQ(fileCount(), 1);
}

TEST_F(StrategyFolder, SaveWithoutDoubleExposureKeepsAnOldRecordTwo) {
    Bytes old = randomBytes(2 * kRec, 23);
    put("USP104.dat", old);
    auto r = sample(false);
    zb::SavePlayerRecord(dir, 104, r, PlayStrategyExtension());
    Bytes now = get("USP104.dat");
    ASSERT_EQ(now.size(), 2 * kRec);
    EXPECT_EQ(Bytes(now.begin(), now.begin() + kRec), r.toBytes());
    // The second half still equals the old file: the empty extension passed above must not replace
    // it.
    EXPECT_EQ(Bytes(now.begin() + kRec, now.end()), Bytes(old.begin() + kRec, old.end()));
}

TEST_F(StrategyFolder, SaveKeepsEveryByteBeyondTheRecordsItWrites) {
    // A save overwrites the records it writes and never shortens the file, so the new size is the
    // larger of the old size and the bytes written. With 17013 old bytes and the flag on, record 2
    // covers the 5 stray bytes and the file grows to 34016. With 100 old bytes and the flag off,
    // it grows to 17008.
    struct Case {
        std::size_t oldSize;
        bool doubleExposure;
        std::size_t newSize;
    };
    const Case cases[] = {
        {100, false, kRec},          {kRec + 5, false, kRec + 5}, {2 * kRec - 1, false, 2 * kRec - 1},
        {3 * kRec, false, 3 * kRec}, {kRec + 5, true, 2 * kRec},  {3 * kRec + 7, true, 3 * kRec + 7}};
    for (Case c : cases) {
        Bytes old = randomBytes(c.oldSize, 32);
        put("USP104.dat", old);
        auto r = sample(c.doubleExposure);
        auto x = PlayStrategyExtension::fromBytes(randomBytes(kRec, 33));
        zb::SavePlayerRecord(dir, 104, r, x);
        Bytes now = get("USP104.dat");
        ASSERT_EQ(now.size(), c.newSize) << c.oldSize;
        EXPECT_EQ(Bytes(now.begin(), now.begin() + kRec), r.toBytes()) << c.oldSize;
        // End of the part the save replaces; whatever lay beyond it in the old file must be
        // unchanged.
        const std::size_t written = c.doubleExposure ? 2 * kRec : kRec;
        if (c.doubleExposure) {
            EXPECT_EQ(Bytes(now.begin() + kRec, now.begin() + 2 * kRec), x.toBytes()) << c.oldSize;
        }
        if (c.newSize > written) {
            EXPECT_EQ(Bytes(now.begin() + written, now.end()), Bytes(old.begin() + written, old.end()))
                << c.oldSize;
        }
        // A tail that is not a whole record does not stop record 1 from being loaded.
        EXPECT_NO_THROW(zb::LoadPlayerRecord(dir, 104)) << c.oldSize;
    }
}

TEST_F(StrategyFolder, SaveWithDoubleExposureWritesBothRecords) {
    // The file starts with one record only, so the save has to lengthen it.
    put("USP104.dat", randomBytes(kRec, 24));
    auto r = sample(true);
    auto x = PlayStrategyExtension::fromBytes(randomBytes(kRec, 25));
    zb::SavePlayerRecord(dir, 104, r, x);
    Bytes now = get("USP104.dat");
    ASSERT_EQ(now.size(), 2 * kRec);
    EXPECT_EQ(Bytes(now.begin(), now.begin() + kRec), r.toBytes());
    EXPECT_EQ(Bytes(now.begin() + kRec, now.end()), x.toBytes());
}

TEST_F(StrategyFolder, SaveKeepsTheFileNameAsItIsSpelled) {
    put("usp104.DAT", randomBytes(kRec, 26));
    zb::SavePlayerRecord(dir, 104, sample(false), PlayStrategyExtension());
    // One file proves that the differently spelled name was found and reused, rather than a second
    // USP104.dat being written beside it.
    EXPECT_EQ(fileCount(), 1);
    EXPECT_EQ(get("usp104.DAT"), sample(false).toBytes());
}

TEST_F(StrategyFolder, LoadReadsRecordOneWhateverTheCase) {
    auto r = sample(true);
    auto x = PlayStrategyExtension::fromBytes(randomBytes(kRec, 27));
    Bytes both = r.toBytes();
    Bytes second = x.toBytes();
    both.insert(both.end(), second.begin(), second.end());
    put("usp7.DAT", both);
    // Record 1 comes back alone even though its flag is on and a second record follows.
    EXPECT_EQ(zb::LoadPlayerRecord(dir, 7).toBytes(), r.toBytes());
}

TEST_F(StrategyFolder, FullReadTakesRecordTwoOnlyForDoubleExposure) {
    const Bytes extImage = randomBytes(kRec, 28);
    const Bytes keptImage = randomBytes(kRec, 29);
    for (bool de : {false, true}) {
        auto r = sample(de);
        Bytes both = r.toBytes();
        both.insert(both.end(), extImage.begin(), extImage.end());
        put("USP200.dat", both);
        PlayStrategyRecord got;
        // The extension is preloaded with a third image, so the test can tell "left as it was"
        // from "read" and from "cleared".
        auto ext = PlayStrategyExtension::fromBytes(keptImage);
        zb::readPlayStrategy(dir, 200, got, ext);
        EXPECT_EQ(got.toBytes(), r.toBytes());
        EXPECT_EQ(ext.toBytes(), de ? extImage : keptImage) << "double exposure " << de;
    }
}

TEST_F(StrategyFolder, MissingStrategyIsReportedOrReadAsZerosAndNeverCreated) {
    try {
        zb::LoadPlayerRecord(dir, 150);
        FAIL();
    } catch (const zb::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("USP150.dat"), std::string::npos) << e.what();
    }
    // Zeros stand in for a missing file only when the caller asks; the default above is an error
    // naming the file.
    EXPECT_EQ(zb::LoadPlayerRecord(dir, 150, zb::IfMissing::ReadZeros).toBytes(), Bytes(kRec, 0));
    PlayStrategyRecord r = sample(true);
    auto x = PlayStrategyExtension::fromBytes(randomBytes(kRec, 30));
    const Bytes xBefore = x.toBytes();
    // The strategy record is overwritten with zeros, so its flag is off and the extension keeps
    // its former content.
    zb::readPlayStrategy(dir, 150, r, x, zb::IfMissing::ReadZeros);
    EXPECT_EQ(r.toBytes(), Bytes(kRec, 0));
    EXPECT_EQ(x.toBytes(), xBefore);
    EXPECT_EQ(fileCount(), 0);
}

struct DamagedCase {
    const char* what;
    std::size_t size;
    bool doubleExposure;
    bool loadFails;   // reading record 1 alone
    bool fullFails;   // reading record 1 and, when flagged, record 2
};

// The folder fixture takes no parameter itself, so the parameter interface is added beside it.
class DamagedStrategy : public StrategyFolder, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStrategy, IsReportedNamingTheFileAndLeftAlone) {
    const auto& c = GetParam();
    Bytes content = randomBytes(c.size, 31);
    // Shorter content does not have to contain the flag's bytes, so they are set only when a whole
    // record is there. Random bytes would otherwise switch the flag on or off by chance; FF FF is
    // -1.
    if (c.size >= kRec) {
        content[16006] = c.doubleExposure ? 0xFF : 0;
        content[16007] = c.doubleExposure ? 0xFF : 0;
    }
    put("USP120.dat", content);
    // Runs the call and, when it should fail, requires a FileError that names the file. The return
    // leaves only this lambda, so the checks after it still run.
    auto expectError = [&](auto&& call, bool fails) {
        if (!fails) {
            EXPECT_NO_THROW(call()) << c.what;
            return;
        }
        try {
            call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const zb::FileError& e) {
            EXPECT_NE(std::string(e.what()).find("USP120.dat"), std::string::npos) << e.what();
        }
    };
    // ReadZeros covers a missing file only; one that exists but is too short is still an error.
    expectError([&] { zb::LoadPlayerRecord(dir, 120, zb::IfMissing::ReadZeros); }, c.loadFails);
    PlayStrategyRecord r;
    // A marker to recognise an untouched record. When record 2 is cut off, record 1 is readable,
    // so it may be handed out only after record 2 has been read too.
    r.StrategyName = "unchanged";
    PlayStrategyExtension x;
    expectError([&] { zb::readPlayStrategy(dir, 120, r, x, zb::IfMissing::ReadZeros); }, c.fullFails);
    if (c.fullFails) {
        EXPECT_EQ(r.StrategyName, "unchanged");
    }
    EXPECT_EQ(get("USP120.dat"), content);
}

// Loading needs at least 17008 bytes; the full read needs 34016 when the flag is on. Hence a lone
// record with the flag on loads but fails the full read, while extra bytes past the needed records
// are accepted.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedStrategy,
                         ::testing::Values(DamagedCase{"empty", 0, false, true, true},
                                           DamagedCase{"a few bytes", 100, false, true, true},
                                           DamagedCase{"one byte short", kRec - 1, false, true, true},
                                           DamagedCase{"one byte long", kRec + 1, false, false, false},
                                           DamagedCase{"record two cut", 2 * kRec - 1, true, false, true},
                                           DamagedCase{"three records", 3 * kRec, true, false, false},
                                           DamagedCase{"double exposure without record two", kRec, true,
                                                       false, true},
                                           DamagedCase{"one record", kRec, false, false, false},
                                           DamagedCase{"two records", 2 * kRec, true, false, false}));

// ------------------------------------------------------------ editing

TEST(PlayStrategyEditing, StartingCountsAreFilledOnce) {
    PlayStrategyRecord r;
    r.StartingCountBase = -4;
    r.StartingCountStep = -3;
    zb::fillStartingCounts(r);
    EXPECT_EQ(r.StartingCountsSet, 1);
    // Each count is base + j * step, so the last one is -4 - 7 * 3 = -25.
    const std::int16_t want[8] = {-4, -7, -10, -13, -16, -19, -22, -25};
    for (int j = 0; j < 8; ++j) EXPECT_EQ(r.StartingCounts[j], want[j]) << j;
    // StartingCountsSet is already 1, so the second call must leave the counts alone despite the
    // new base.
    r.StartingCountBase = 10;
    zb::fillStartingCounts(r);
    EXPECT_EQ(r.StartingCounts[0], -4);
}

TEST(PlayStrategyEditing, StartingCountsStayWithinTheirField) {
    PlayStrategyRecord r;
    r.StartingCountBase = 32000;
    r.StartingCountStep = 1000;
    zb::fillStartingCounts(r);
    // 32000 + 1000 = 33000 exceeds the 16-bit maximum and is held at 32767 instead of wrapping to
    // a negative count.
    EXPECT_EQ(r.StartingCounts[1], 32767);
    EXPECT_EQ(r.StartingCounts[7], 32767);
}

// ------------------------------------------------------------ checks

struct CdEntry {
    int set;
    int up;
    int a, b, c;
};

struct CheckCase {
    const char* what;
    std::vector<CdEntry> entries;
    std::vector<int> counts;  // CdIndexCounts, when not the number of entries per set
    int problems;
};

class StrategyCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(StrategyCheck, ReportsValuesThatWouldIndexOutsideTheTables) {
    const auto& c = GetParam();
    PlayStrategyRecord r;
    // Next free entry of each set; after the loop it also serves as the number of entries per set.
    int used[4] = {0, 0, 0, 0};
    for (const auto& e : c.entries) {
        int i = used[e.set]++;
        r.cdIndexCard(e.set, i) = static_cast<std::uint8_t>(e.up);
        r.cdIndexHand(e.set, i, 0) = static_cast<std::uint8_t>(e.a);
        r.cdIndexHand(e.set, i, 1) = static_cast<std::uint8_t>(e.b);
        r.cdIndexHand(e.set, i, 2) = static_cast<std::uint8_t>(e.c);
    }
    for (int j = 0; j < 4; ++j)
        r.CdIndexCounts[j] = static_cast<std::int16_t>(c.counts.empty() ? used[j] : c.counts[j]);
    auto problems = zb::checkPlayStrategy(r);
    EXPECT_EQ(static_cast<int>(problems.size()), c.problems) << c.what;
    for (const auto& p : problems) EXPECT_FALSE(p.empty());
}

TEST(StrategyCheckCount, MoreEntriesThanTheListHoldsAreReported) {
    PlayStrategyRecord r;
    // A dealer card of 100 makes the check skip the entry. Left at 0, the cards of all 100 entries
    // would be reported and hide the one problem wanted here, the count of 101.
    for (int e = 0; e < 100; ++e) r.cdIndexCard(2, e) = 100;  // switched off
    r.CdIndexCounts[2] = 101;
    auto problems = zb::checkPlayStrategy(r);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("101"), std::string::npos) << problems[0];
}

// Problems are counted per entry: a split entry with both cards 0 gives one, not two. Dealer cards
// run from 1 to 10, 100 and 255 switch an entry off, and set 3 needs none. The third card is read
// in set 0 only, where 0 means there is none; there, three valid tens are still refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrategyCheck,
    ::testing::Values(
        CheckCase{"empty strategy", {}, {}, 0},
        CheckCase{"valid entries of every set",
                  {{0, 10, 10, 6, 0}, {0, 1, 4, 4, 8}, {1, 6, 3, 5, 0}, {2, 10, 9, 7, 0}, {3, 0, 8, 8, 0}},
                  {},
                  0},
        CheckCase{"negative count reads no entries", {}, {-5, 0, 0, 0}, 0},
        CheckCase{"dealer card 0", {{0, 0, 10, 2, 0}}, {}, 1},
        CheckCase{"dealer card 11", {{2, 11, 10, 6, 0}}, {}, 1},
        CheckCase{"switched-off entry is not read", {{1, 100, 0, 0, 0}, {2, 255, 99, 99, 0}}, {}, 0},
        CheckCase{"player card 0", {{1, 5, 0, 6, 0}}, {}, 1},
        CheckCase{"player card 11", {{2, 5, 6, 11, 0}}, {}, 1},
        CheckCase{"split entry needs no dealer card but real cards", {{3, 0, 0, 0, 0}}, {}, 1},
        CheckCase{"third card above ten", {{0, 5, 4, 4, 12}}, {}, 1},
        CheckCase{"third card of other sets is not read", {{1, 5, 4, 4, 200}}, {}, 0},
        CheckCase{"three tens leave the hand row", {{0, 5, 10, 10, 10}}, {}, 1},
        CheckCase{"entries beyond the count are not read", {{0, 5, 10, 2, 0}, {0, 0, 0, 0, 0}}, {1, 0, 0, 0}, 0},
        CheckCase{"each bad entry reported", {{0, 0, 1, 1, 0}, {1, 2, 0, 0, 0}, {3, 0, 11, 1, 0}}, {}, 3}));

// A run reads a multi-strategy's members in its stead: every number above
// 20000 names one, but the three included strategies numbered among them.
TEST(PlayStrategyNumbers, MultiStrategiesAreTheNumbersAbove20000ButTheIncludedOnes) {
    // The pairs straddle each limit: 20000 and 20001 around the threshold, then the three excepted
    // numbers 30112 to 30114, and 30120 to show that the exception does not extend to higher
    // numbers.
    for (const auto& [number, multi] : std::vector<std::pair<int, bool>>{
             {20000, false}, {20001, true}, {30112, false}, {30113, false}, {30114, false}, {30120, true}})
        EXPECT_EQ(zb::isPlayMultiStrategyNumber(number), multi) << number;
}

}  // namespace

}  // namespace play_strategy_record_cases

