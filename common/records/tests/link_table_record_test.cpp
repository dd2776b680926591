// Tests of link_table_record.h: the live-link table of a workbook, kept beside it as "<workbook>.lt".
#include "common/records/link_table_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/records/file_io.h"
#include "common/testing/byte_patterns.h"
#include "common/testing/record_layout.h"
#include "common/testing/temp_folder.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace link_table_record_cases {
namespace {

using zb::Bytes;
using zb::LinkTableRecord;

const std::vector<zb::testing::DocumentedField> kFields = {
    {"LinkCount", 0, 2},       {"GridColumn", 2, 1001},      {"SheetColumn", 1003, 1001},
    {"GridRow", 2004, 1001},   {"SheetRow", 3005, 1001},     {"TableNumber", 4006, 2002},
    {"SeatIndex", 6008, 1001}, {"GridSelector", 7009, 1001},
};

TEST(LinkTableLayout, EveryFieldAtItsOffsetWithoutGaps) {
    zb::testing::expectTableMatches<LinkTableRecord>(kFields);
    zb::testing::expectEachFieldTravelsThroughItsMember<LinkTableRecord>(kFields);
}

// Two links written by hand at the documented offsets: slot 1 from the
// progress grid of table 0, slot 2 a deleted link of table 12 (a negative
// table number shows the byte order of the 16-bit field).
TEST(LinkTableFile, ReadsAndWritesTheDocumentedBytes) {
    Bytes expected(8010, 0);
    expected[0] = 2;                    // link count 2
    expected[2 + 1] = 3;                // grid column of slot 1
    expected[1003 + 1] = 2;             // sheet column B
    expected[2004 + 1] = 7;             // grid row
    expected[3005 + 1] = 4;             // sheet row 4
    expected[4006 + 2 * 1] = 0;         // table 0
    expected[6008 + 1] = 1;             // seat index 1
    expected[7009 + 1] = 2;             // G4
    expected[3005 + 2] = 255;           // slot 2 deleted
    expected[4006 + 2 * 2] = 0xF4;      // table -12, low byte
    expected[4006 + 2 * 2 + 1] = 0xFF;  //           high byte
    expected[4006 + 2 * 1000] = 9;      // slot 1000 of the last 16-bit array
    expected[7009 + 1000] = 1;          // the last byte of the record

    LinkTableRecord r;
    r.LinkCount = 2;
    r.GridColumn[1] = 3;
    r.SheetColumn[1] = 2;
    r.GridRow[1] = 7;
    r.SheetRow[1] = 4;
    r.SeatIndex[1] = 1;
    r.GridSelector[1] = 2;
    r.SheetRow[2] = LinkTableRecord::kDeletedRow;
    r.TableNumber[2] = -12;
    r.TableNumber[1000] = 9;
    r.GridSelector[1000] = 1;
    EXPECT_EQ(r.toBytes(), expected);

    zb::testing::TempFolder dir;
    zb::writeLinkTableFile(dir / "book.lt", r);
    EXPECT_EQ(dir.read("book.lt"), std::string(expected.begin(), expected.end()));
    const LinkTableRecord back = zb::readLinkTableFile(dir / "book.lt");
    EXPECT_EQ(back.toBytes(), expected);
    EXPECT_EQ(back.TableNumber[2], -12);
}

TEST(LinkTableFile, RefusesShortFilesAndCountsOutsideTheTable) {
    zb::testing::TempFolder dir;
    struct Case {
        const char* name;
        Bytes bytes;
        bool readable;
    };
    auto withCount = [](int lo, int hi) {
        Bytes b(8010, 0);
        b[0] = static_cast<std::uint8_t>(lo);
        b[1] = static_cast<std::uint8_t>(hi);
        return b;
    };
    Bytes longer = withCount(0xE8, 0x03);  // 1000 links, and bytes after the record
    longer.resize(9000, 7);
    const Case cases[] = {
        {"count 1000", withCount(0xE8, 0x03), true},
        {"count 1001", withCount(0xE9, 0x03), false},
        {"count -1", withCount(0xFF, 0xFF), false},
        {"short", Bytes(8009, 0), false},
        {"empty", Bytes{}, false},
        {"longer", longer, true},
    };
    for (const Case& c : cases) {
        dir.write("t.lt", std::string(c.bytes.begin(), c.bytes.end()));
        if (c.readable) {
            EXPECT_EQ(zb::readLinkTableFile(dir / "t.lt").LinkCount, 1000) << c.name;
        } else {
            try {
                zb::readLinkTableFile(dir / "t.lt");
                ADD_FAILURE() << c.name << " was read";
            } catch (const zb::FileError& e) {
                EXPECT_NE(std::string(e.what()).find("t.lt"), std::string::npos) << c.name;
            }
        }
    }
    EXPECT_THROW(zb::readLinkTableFile(dir / "missing.lt"), zb::FileError);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.lt"));
}

TEST(LinkTableRecord, VariedImageRoundTripsByteForByte) {
    const Bytes image = zb::testing::randomBytes(8010, 11);
    EXPECT_EQ(LinkTableRecord::fromBytes(image).toBytes(), image);
}

}  // namespace
}  // namespace link_table_record_cases
