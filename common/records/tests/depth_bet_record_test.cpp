// Tests of depth_bet_record.h: depth-betting tables ("Temp.df" in the data folder and the ".dbb" files).
#include "common/records/depth_bet_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/records/file_io.h"
#include "common/testing/byte_patterns.h"
#include "common/testing/record_layout.h"
#include "common/testing/temp_folder.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace depth_bet_record_cases {

using zb::Bytes;
using zb::DepthBetRecord;

namespace {

// Checks that a depth-betting record of 5220 bytes keeps its one-byte bets and its two ranges at
// fixed offsets, and that a file carries it without loss. One test pins the fields, the next
// compares betOffset with offsets worked out by hand and confirms that bet() stores at the same
// byte, and the last covers the bytes in front of the bets and the refusal of short or missing
// files.
TEST(DepthBetRecordLayout, BetsAndRangesAtTheirOffsets) {
    const auto& table = DepthBetRecord::layout();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].offset, 4u);
    // 5184 is 8 decks x 8 bands x 81 counts, from -40 to 40, at one byte for each bet.
    EXPECT_EQ(table[0].size, 5184u);
    EXPECT_EQ(table[1].offset, 5188u);
    EXPECT_EQ(table[2].offset, 5204u);
    EXPECT_EQ(table[2].offset + table[2].size, DepthBetRecord::kSize);
    EXPECT_EQ(DepthBetRecord::kSize, 5220u);
    zb::testing::expectEachFieldTravelsThroughItsMember<DepthBetRecord>(
        {{"Bets", 4, 5184}, {"RangeFrom", 5188, 16}, {"RangeTo", 5204, 16}});
}

TEST(DepthBetRecordLayout, EachBetAtTheOffsetWorkedOutByHand) {
    struct Cell {
        int decks, band, count;
        std::size_t offset;
    };
    // 4 + (d - 1) + 8 (u - 1) + 64 (t + 40)
    const Cell cells[] = {
        {1, 1, -40, 4},   {2, 1, -40, 5}, {1, 2, -40, 12}, {1, 1, -39, 68}, {6, 3, 2, 4 + 5 + 16 + 64 * 42},
        {8, 8, 40, 5187},
    };
    // For (6, 3, 2) the offset is 4 + 5 + 16 + 64 * 42 = 2713. The last cell, (8, 8, 40), gives 4
    // + 7 + 56 + 5120 = 5187, the byte just before RangeFrom.
    for (const auto& c : cells) {
        EXPECT_EQ(DepthBetRecord::betOffset(c.decks, c.band, c.count), c.offset);
        DepthBetRecord r;
        r.bet(c.decks, c.band, c.count) = 30;
        const Bytes b = r.toBytes();
        EXPECT_EQ(b[c.offset], 30) << c.decks << "/" << c.band << "/" << c.count;
    }
    // Without a range check, deck 9 of band 1 would silently share a byte with deck 1 of band 2.
    EXPECT_THROW(DepthBetRecord::betOffset(9, 1, 0), std::out_of_range);
    // Count 41 would give 4 + 64 * 81 = 5188, the first byte of RangeFrom.
    EXPECT_THROW(DepthBetRecord::betOffset(1, 1, 41), std::out_of_range);
}

TEST(DepthBetRecordFile, ReservedBytesKeptAndShortFileRefused) {
    zb::testing::TempFolder dir;
    Bytes image(5220, 0);
    // Bytes 0 to 3 belong to no field in the layout table, yet they must survive decoding, saving
    // and reading.
    image[0] = 0x11;
    image[3] = 0x44;
    image[5188] = 0xFE;  // RangeFrom[0] = -2
    image[5189] = 0xFF;
    DepthBetRecord r = DepthBetRecord::fromBytes(image);
    EXPECT_EQ(r.RangeFrom[0], -2);
    zb::writeDepthBetFile(dir / "t.dbb", r);
    EXPECT_EQ(zb::readDepthBetFile(dir / "t.dbb").toBytes(), image);

    dir.write("short.dbb", std::string(100, '\0'));
    EXPECT_THROW(zb::readDepthBetFile(dir / "short.dbb"), zb::FileError);
    EXPECT_THROW(zb::readDepthBetFile(dir / "none.dbb"), zb::FileError);
    EXPECT_FALSE(std::filesystem::exists(dir / "none.dbb"));
}

}  // namespace
}  // namespace depth_bet_record_cases
