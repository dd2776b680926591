// Tests of count_inference_record.h: counting-by-inference strategy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/records/count_inference_record.h"
#include "common/records/file_io.h"
#include "common/testing/byte_patterns.h"
#include "common/testing/record_layout.h"
#include "common/testing/temp_folder.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace count_inference_record_cases {


namespace fs = std::filesystem;
using zb::Bytes;
using zb::CountInferenceRecord;
using zb::testing::i16At;
using zb::testing::randomBytes;

namespace {

// The spare field starts at 602 and is 400 bytes long, which gives 1002.
constexpr std::size_t kRec = 1002;

// The tables are larger than the cells in use. HandSizeValues has 80 two-byte entries, of which
// the accessor reaches 0 to 69. DrawnCardValues has 200, with 20 for each up card and only the
// first ten of them reachable.
const std::vector<zb::testing::DocumentedField> kFields = {
    {"HandSizeValues", 0, 160}, {"DrawnCardValues", 160, 400}, {"InferenceMethod", 560, 2},
    {"Name", 562, 40},          {"Spare", 602, 400},
};

TEST(CountInferenceLayout, EveryFieldAtItsOffsetWithoutGaps) {
    zb::testing::expectTableMatches<CountInferenceRecord>(kFields);
    zb::testing::expectEachFieldTravelsThroughItsMember<CountInferenceRecord>(kFields);
}

// A cell set through its accessor, and the byte offset where its value must be stored.
struct CellCase {
    const char* what;
    void (*set)(CountInferenceRecord&);
    std::size_t offset;
};

// Entry 7(u-1)+c of the hand-size table and 20(u-1)+d of the drawn-card table.
const CellCase kCells[] = {
    {"hand size, ace, pat hand", [](CountInferenceRecord& r) { r.handSizeValue(1, 0) = 0x1234; }, 0},
    {"hand size, ace, column 6", [](CountInferenceRecord& r) { r.handSizeValue(1, 6) = 0x1234; }, 12},
    {"hand size, 2, pat hand", [](CountInferenceRecord& r) { r.handSizeValue(2, 0) = 0x1234; }, 14},
    {"hand size, ten, column 6", [](CountInferenceRecord& r) { r.handSizeValue(10, 6) = 0x1234; }, 2 * 69},
    {"drawn card, ace up, ace", [](CountInferenceRecord& r) { r.drawnCardValue(1, 0) = 0x1234; }, 160},
    {"drawn card, 2 up, 3", [](CountInferenceRecord& r) { r.drawnCardValue(2, 3) = 0x1234; }, 160 + 2 * 23},
    {"drawn card, ten up, ten", [](CountInferenceRecord& r) { r.drawnCardValue(10, 9) = 0x1234; }, 160 + 2 * 189},
};

// The column runs fastest here, unlike in the tables of the betting strategy. Hand size (10,6) is
// entry 7 x 9 + 6 = 69, at byte 138. Drawn card (2,3) is entry 20 + 3 = 23, at byte 160 + 46 =
// 206.
TEST(CountInferenceLayout, TableCellsInStoredOrder) {
    for (const auto& c : kCells) {
        CountInferenceRecord r;
        c.set(r);
        Bytes b = r.toBytes();
        EXPECT_EQ(i16At(b, c.offset), 0x1234) << c.what;
    }
}

TEST(CountInferenceLayout, AccessorsRefuseCellsOutsideTheTables) {
    CountInferenceRecord r;
    // The up card counts from 1 and the column from 0. Unchecked, (1,7) would be entry 7, which
    // belongs to cell (2,0), so a wrong column would silently change another card's value.
    EXPECT_THROW(r.handSizeValue(0, 0), std::out_of_range);
    EXPECT_THROW(r.handSizeValue(11, 0), std::out_of_range);
    EXPECT_THROW(r.handSizeValue(1, 7), std::out_of_range);
    EXPECT_THROW(r.drawnCardValue(1, 10), std::out_of_range);
    EXPECT_NO_THROW(r.drawnCardValue(10, 9));
}

TEST(CountInferenceRecord, VariedImageRoundTripsByteForByte) {
    for (unsigned seed : {1u, 2u}) {
        Bytes img = randomBytes(kRec, seed);
        // The image also fills the entries that no accessor reaches and the spare field, and these
        // must come back unchanged too.
        EXPECT_EQ(CountInferenceRecord::fromBytes(img).toBytes(), img);
    }
}

TEST(CountInferenceRecord, NameIsPaddedOrCutToFortyCharacters) {
    CountInferenceRecord r;
    r.Name = "Mine";
    Bytes b = r.toBytes();
    EXPECT_EQ(std::string(b.begin() + 562, b.begin() + 602), "Mine" + std::string(36, ' '));
    // Uncut, the last five characters would run into the spare field at byte 602.
    r.Name = std::string(45, 'x');
    b = r.toBytes();
    EXPECT_EQ(std::string(b.begin() + 562, b.begin() + 602), std::string(40, 'x'));
    EXPECT_EQ(b[602], 0);  // the spare field is untouched
}

TEST(CountInferenceRecord, RefusesImagesOfTheWrongSize) {
    EXPECT_THROW(CountInferenceRecord::fromBytes(Bytes(kRec - 1)), std::invalid_argument);
    EXPECT_THROW(CountInferenceRecord::fromBytes(Bytes(kRec + 1)), std::invalid_argument);
}

// ------------------------------------------------------------ files

TEST(CountInferenceFile, WriteThenReadGivesTheRecordBack) {
    zb::testing::TempFolder dir;
    CountInferenceRecord r = CountInferenceRecord::fromBytes(randomBytes(kRec, 7));
    r.Name = "Method B sample";
    r.InferenceMethod = CountInferenceRecord::kMethodB;
    zb::writeCountInference(dir.path(), 107, r);
    EXPECT_EQ(fs::file_size(dir / "USC107.dat"), kRec);
    // Whole images are compared because the name in r is still unpadded, while the one read back
    // carries its spaces.
    EXPECT_EQ(zb::readCountInference(dir.path(), 107).toBytes(), r.toBytes());
}

TEST(CountInferenceFile, FoundInAnyLetterCase) {
    zb::testing::TempFolder dir;
    CountInferenceRecord r;
    r.Name = "Lower case file";
    Bytes b = r.toBytes();
    // Prefix and extension both differ in case from "USC121.dat", the name that the reader and the
    // writer build.
    std::ofstream(dir / "usc121.DAT", std::ios::binary).write(reinterpret_cast<const char*>(b.data()), kRec);
    // The name comes back with its padding to 40 characters, so it is trimmed before the
    // comparison.
    EXPECT_EQ(zb::trimRight(zb::readCountInference(dir.path(), 121).Name), "Lower case file");
    zb::writeCountInference(dir.path(), 121, r);
    EXPECT_EQ(dir.fileCount(), 1);  // the existing file was replaced, not a second one made
}

TEST(CountInferenceFile, MissingOrShortFilesAreReportedAndNothingIsCreated) {
    zb::testing::TempFolder dir;
    EXPECT_THROW(zb::readCountInference(dir.path(), 130), zb::FileError);
    EXPECT_EQ(dir.fileCount(), 0);
    // Two bytes short: the file is found, but it cannot fill a record and must not be read in
    // part.
    dir.write("USC131.dat", std::string(kRec - 2, 'a'));
    try {
        zb::readCountInference(dir.path(), 131);
        FAIL() << "a short file was read";
    } catch (const zb::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("USC131.dat"), std::string::npos);
    }
    // An empty file is an error too, not a record of zeros.
    dir.write("USC132.dat", "");
    EXPECT_THROW(zb::readCountInference(dir.path(), 132), zb::FileError);
}

TEST(CountInferenceFile, BytesAfterRecordOneAreKeptWhenWritten) {
    zb::testing::TempFolder dir;
    // Here a file longer than the record is accepted, while the betting strategy refuses even one
    // extra byte.
    dir.write("USC140.dat", std::string(kRec, '\0') + "tail");
    CountInferenceRecord r = zb::readCountInference(dir.path(), 140);
    r.InferenceMethod = CountInferenceRecord::kMethodAB;
    // The writer must replace the first 1002 bytes in place. Starting the file afresh would lose
    // the tail.
    zb::writeCountInference(dir.path(), 140, r);
    std::string all = dir.read("USC140.dat");
    ASSERT_EQ(all.size(), kRec + 4);
    EXPECT_EQ(all.substr(kRec), "tail");
    // kMethodAB is stored as 2 at byte 560, which shows that the change was written while the tail
    // was kept.
    EXPECT_EQ(i16At(Bytes(all.begin(), all.end()), 560), 2);
}

}  // namespace

}  // namespace count_inference_record_cases
