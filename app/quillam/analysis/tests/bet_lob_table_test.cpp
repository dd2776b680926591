// The two-hands weights "BetLob.dat": each weight at its place in the file,
// inputs held to the table's ranges, and files that cannot be read.
#include "app/quillam/analysis/bet_lob_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

namespace bet_lob_table_cases {

namespace {

using zb::quillam::BetLobWeights;

float floatAt(const zb::Bytes& b, std::size_t off) {
    float f;
    std::memcpy(&f, b.data() + off, 4);
    return f;
}

TEST(BetLobWeights, TheFirstIndexRunsFastest) {
    BetLobWeights table;
    EXPECT_EQ(table.weight(1, -4, 1), 1.0f);  // every weight 1, as shipped
    table.at(2, -3, 4) = 5;                   // element 1 + 6 x (1 + 27 x 3) = 493
    table.at(6, 22, 8) = 7;                   // the last, 1,295
    const zb::Bytes bytes = table.toBytes();
    ASSERT_EQ(bytes.size(), 5184u);
    EXPECT_EQ(floatAt(bytes, 4 * 493), 5.0f);
    EXPECT_EQ(floatAt(bytes, 4 * 1295), 7.0f);
    EXPECT_EQ(floatAt(bytes, 0), 1.0f);
    EXPECT_EQ(BetLobWeights::fromBytes(bytes).toBytes(), bytes);
    // Inputs beyond the ranges are held to them.
    EXPECT_EQ(table.weight(9, 30, 12), 7.0f);
    EXPECT_EQ(table.weight(0, -4, 0), table.weight(1, -4, 1));
}

TEST(BetLobWeights, FilesThatCannotBeRead) {
    zb::testing::TempFolder dir;
    EXPECT_THROW(zb::quillam::readBetLobFile(dir / "BetLob.dat"), zb::FileError);
    dir.write("BetLob.dat", std::string(5183, '\0'));
    EXPECT_THROW(zb::quillam::readBetLobFile(dir / "BetLob.dat"), zb::FileError);
    BetLobWeights table;
    table.at(3, 0, 2) = 0.5f;
    zb::quillam::writeBetLobFile(dir / "BetLob.dat", table);
    EXPECT_EQ(zb::quillam::readBetLobFile(dir / "BetLob.dat").weight(3, 0, 2), 0.5f);
}

}  // namespace

}  // namespace bet_lob_table_cases
