// The index report record: its field table (404 bytes), values at their
// offsets worked out by hand, and its files read whole.
#include "common/records/index_report_record.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/records/file_io.h"
#include "common/testing/record_layout.h"
#include "common/testing/temp_folder.h"

namespace {

using zb::Bytes;
using zb::IndexReportRecord;

// Each entry gives name, offset and size, and each offset is the previous offset plus its size:
// 110 + 42 = 152, up to 320 + 84 = 404. The 42 bytes of counts are 21 two-byte slots, and each
// 84-byte block holds 21 four-byte floats.
const std::vector<zb::testing::DocumentedField> kIndexReportFields = {
    {"Title", 0, 79},         {"EndMark", 79, 1},        {"FirstLabel", 80, 15},     {"SecondLabel", 95, 15},
    {"CountValues", 110, 42}, {"FirstResults", 152, 84}, {"SecondResults", 236, 84}, {"Differences", 320, 84},
};

TEST(IndexReportRecord, FieldTableCoversThe404Bytes) {
    zb::testing::expectTableMatches<IndexReportRecord>(kIndexReportFields);
    zb::testing::expectEachFieldTravelsThroughItsMember<IndexReportRecord>(kIndexReportFields);
}

TEST(IndexReportRecord, ValuesLieAtTheirOffsets) {
    // Blanks fill everything not set below, so the unset number slots hold 0x20 bytes and still
    // have to survive the round trip.
    Bytes image(IndexReportRecord::kSize, ' ');
    std::memcpy(image.data(), "Decimal Hard 16", 15);
    image[79] = '^';
    std::memcpy(image.data() + 80, "Stand", 5);
    std::memcpy(image.data() + 95, "Hit", 3);
    image[110] = 0x0F;  // slot 0: 15
    image[111] = 0x00;
    // Low byte first: 0xFC19 is 64537, and 64537 - 65536 = -999.
    image[112] = 0x19;  // slot 1: -999 = 0xFC19
    image[113] = 0xFC;
    // First result of slot 0: 0.5, 0x3F000000.
    image[152] = 0x00;
    image[153] = 0x00;
    image[154] = 0x00;
    // The exponent sits in the highest byte, which is stored last, at 152 + 3.
    image[155] = 0x3F;
    const IndexReportRecord r = IndexReportRecord::fromBytes(image);
    EXPECT_EQ(r.Title.substr(0, 15), "Decimal Hard 16");
    // The title keeps its trailing blanks up to the full 79 characters, so texts are compared by
    // prefix.
    EXPECT_EQ(r.Title.size(), 79u);
    EXPECT_TRUE(r.fullReport());
    EXPECT_TRUE(r.countsInTenths());
    EXPECT_EQ(r.FirstLabel.substr(0, 5), "Stand");
    EXPECT_EQ(r.CountValues[0], 15);
    EXPECT_EQ(r.CountValues[1], IndexReportRecord::kEmptySlot);
    EXPECT_EQ(r.FirstResults[0], 0.5f);
    EXPECT_EQ(r.toBytes(), image);  // every byte goes back
}

TEST(IndexReportFile, ReadWholeNeverCreatedNamedWhenDamaged) {
    zb::testing::TempFolder folder;
    const auto file = folder / "temp.rep";
    // Reading a missing file is an error and must not leave an empty file behind.
    EXPECT_THROW(zb::readIndexReportFile(file), zb::FileError);
    EXPECT_FALSE(std::filesystem::exists(file));

    IndexReportRecord a;
    a.Title = "Hard 12 vs 3";
    IndexReportRecord b;
    b.Title = "Hard 13 vs 2";
    zb::writeIndexReportFile(file, {a, b});
    const auto records = zb::readIndexReportFile(file);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].Title.substr(0, 12), "Hard 13 vs 2");
    EXPECT_EQ(std::filesystem::file_size(file), 808u);

    // 500 = 404 + 96, so the second record would be incomplete.
    zb::writeFileAtomic(file, Bytes(500, 0));
    try {
        zb::readIndexReportFile(file);
        ADD_FAILURE() << "a file of 500 bytes is not whole records";
    } catch (const zb::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("temp.rep"), std::string::npos);
    }
    // Zero bytes are zero whole records: an empty file is valid, unlike a missing one.
    zb::writeFileAtomic(file, {});
    EXPECT_TRUE(zb::readIndexReportFile(file).empty());
}

TEST(IndexReportFile, AppendKeepsWriteOrderAndRefusesADamagedFile) {
    zb::testing::TempFolder folder;
    const auto file = folder / "temp.rep";
    IndexReportRecord a;
    a.Title = "Hard Double Down - 10,6 vs. 5: DD >= 3";
    a.CountValues.fill(IndexReportRecord::kEmptySlot);
    a.CountValues[0] = 2;
    a.FirstResults[0] = 0.25f;
    IndexReportRecord b;
    b.Title = "Insurance - A,7 vs. A: Insure >= 3";
    zb::appendIndexReportRecords(file, {a});  // a missing file starts empty
    // The repeated record must appear twice, since appending neither merges nor sorts.
    zb::appendIndexReportRecords(file, {b, a});
    const auto records = zb::readIndexReportFile(file);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].toBytes(), a.toBytes());
    EXPECT_EQ(records[1].toBytes(), b.toBytes());
    EXPECT_EQ(records[2].toBytes(), a.toBytes());

    // One byte more than a record. The append has to refuse before it writes, so the size stays
    // 405.
    zb::writeFileAtomic(file, Bytes(405, 0));
    EXPECT_THROW(zb::appendIndexReportRecords(file, {a}), zb::FileError);
    EXPECT_EQ(std::filesystem::file_size(file), 405u);
}

}  // namespace
