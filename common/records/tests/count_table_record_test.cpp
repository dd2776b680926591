// Tests of count_table_record.h: a count table by decks remaining kept apart from any set-up.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/records/count_table_record.h"
#include "common/records/file_io.h"
#include "common/testing/byte_patterns.h"
#include "common/testing/record_layout.h"
#include "common/testing/temp_folder.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace count_table_record_cases {


namespace {

using zb::Bytes;
using zb::CountTableRecord;

// Checks that a count table record of 1698 bytes keeps its fields at fixed offsets, survives
// conversion to bytes and back, and is read from disk only at exactly that length. The expected
// field table drives the shared layout checks, while the slot test works out cell offsets by hand
// and so checks the order of the cells separately. The file tests write into a temporary folder
// and measure the result against the same length.
constexpr std::size_t kRec = 1698;

// The sizes add up to the whole record, 672 + 672 + 14 + 14 + 96 + 230 = 1698, and each offset is
// the end of the field before it.
const std::vector<zb::testing::DocumentedField> kFields = {
    {"TableDecks", 0, 672},   {"TableValues", 672, 672}, {"TableMode", 1344, 14},
    {"TableRows", 1358, 14},  {"TableCount2", 1372, 96}, {"TableSpare", 1468, 230},
};

float floatAt(const Bytes& b, std::size_t off) {
    float f;
    // The top byte is widened to unsigned before its shift; as a plain int, a byte of 128 or more
    // shifted by 24 would run into the sign bit.
    std::uint32_t u = b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) | (static_cast<std::uint32_t>(b[off + 3]) << 24);
    std::memcpy(&f, &u, 4);
    return f;
}

TEST(CountTableLayout, EveryFieldAtItsOffsetWithoutGaps) {
    zb::testing::expectTableMatches<CountTableRecord>(kFields);
    zb::testing::expectEachFieldTravelsThroughItsMember<CountTableRecord>(kFields);
}

TEST(CountTableLayout, SlotsOfOneRowLieSideBySide) {
    CountTableRecord r;
    r.decks(2, 0) = 6.0f;
    r.value(0, 1) = 3.0f;
    r.value(6, 23) = 0.5f;
    r.TableRows[2] = 10;
    r.TableCount2[5] = 4.0f;
    Bytes b = r.toBytes();
    EXPECT_EQ(floatAt(b, 4 * 2), 6.0f);
    EXPECT_EQ(floatAt(b, 672 + 4 * 7), 3.0f);
    // The first index runs fastest, seven cells to each step of the second: (6, 23) is cell 6 + 7
    // * 23 = 167, the last of 168, at byte 672 + 668 = 1340.
    EXPECT_EQ(floatAt(b, 672 + 4 * (6 + 7 * 23)), 0.5f);
    EXPECT_EQ(zb::testing::i16At(b, 1358 + 4), 10);
    EXPECT_EQ(floatAt(b, 1372 + 20), 4.0f);
    for (std::size_t i = 1468; i < kRec; ++i) EXPECT_EQ(b[i], 0) << i;  // the spare text is zeros
    EXPECT_THROW(r.decks(7, 0), std::out_of_range);
    EXPECT_THROW(r.value(0, 24), std::out_of_range);
}

TEST(CountTableRecord, VariedImageRoundTripsByteForByte) {
    Bytes img = zb::testing::randomBytes(kRec, 3);
    EXPECT_EQ(CountTableRecord::fromBytes(img).toBytes(), img);
}

TEST(CountTableFile, OnlyAFileOfExactlyOneRecordIsRead) {
    zb::testing::TempFolder dir;
    CountTableRecord r;
    r.TableRows[0] = 6;
    zb::writeCountTableFile(dir / "team.cbp", r);
    EXPECT_EQ(std::filesystem::file_size(dir / "team.cbp"), kRec);
    EXPECT_EQ(zb::readCountTableFile(dir / "team.cbp").TableRows[0], 6);
    dir.write("short.cbp", std::string(kRec - 1, '\0'));
    dir.write("long.cbp", std::string(kRec + 1, '\0'));
    EXPECT_THROW(zb::readCountTableFile(dir / "short.cbp"), zb::FileError);
    EXPECT_THROW(zb::readCountTableFile(dir / "long.cbp"), zb::FileError);
    EXPECT_THROW(zb::readCountTableFile(dir / "missing.cbp"), zb::FileError);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.cbp"));
}

TEST(CountTableFile, SavingOverALongerFileLeavesExactlyTheRecord) {
    zb::testing::TempFolder dir;
    dir.write("old.ctc", std::string(3000, 'x'));
    // Overwriting in place without cutting the file would leave 3000 - 1698 = 1302 old bytes
    // behind the record, and the exact-length read would then refuse it.
    zb::writeCountTableFile(dir / "old.ctc", CountTableRecord());
    EXPECT_EQ(std::filesystem::file_size(dir / "old.ctc"), kRec);
}

}  // namespace

}  // namespace count_table_record_cases
