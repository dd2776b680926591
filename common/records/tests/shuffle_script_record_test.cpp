// Tests of shuffle_script_record.h: a hand shuffle described as a script.
#include "common/records/shuffle_script_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/records/file_io.h"
#include "common/testing/record_layout.h"
#include "common/testing/temp_folder.h"

namespace shuffle_script_record_cases {
namespace {

using zb::Bytes;
using zb::ShuffleScriptRecord;

// Offsets and sizes are in bytes and the rows join up: 5930 + 150 = 6080, the file length. A
// 400-byte field holds 200 two-byte values, one per step; StepCode has one byte per step, and
// RiffleDrop holds 200 steps by 4 values.
const std::vector<zb::testing::DocumentedField> kFields = {
    {"Title", 0, 80},
    {"FromPile", 80, 400},
    {"ToPile", 480, 400},
    {"SizeUnit", 880, 400},
    {"Size", 1280, 400},
    {"PlaceXOrGrabSpread", 1680, 400},
    {"PlaceYOrGrabs", 2080, 400},
    {"StepCode", 2480, 200},
    {"Spread", 2680, 400},
    {"Size2", 3080, 400},
    {"HoldGrab", 3480, 400},
    {"ShuffleName", 3880, 50},
    {"SpareSteps", 3930, 400},
    {"RiffleDrop", 4330, 1600},
    {"SpareText", 5930, 150},
};

TEST(ShuffleScriptLayout, EveryFieldAtItsOffsetWithoutGaps) {
    zb::testing::expectTableMatches<ShuffleScriptRecord>(kFields);
    zb::testing::expectEachFieldTravelsThroughItsMember<ShuffleScriptRecord>(kFields);
}

// Stores the low byte first and a negative value in two's complement: -3 becomes FD FF.
void putI16(Bytes& b, std::size_t off, int v) {
    b[off] = static_cast<std::uint8_t>(v & 0xFF);
    b[off + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// Values written by hand at the documented offsets, among them a riffle
// drop of step 7 for three cards and the work step a restack leaves.
TEST(ShuffleScriptFile, ReadsAndWritesTheDocumentedBytes) {
    // Built with plain offset arithmetic, independent of the record class, so a wrong offset
    // shared by its reader and writer cannot cancel out.
    Bytes expected(6080, 0);
    expected[2480] = 'Z';
    putI16(expected, 1280, 6);                                     // Size(1)
    putI16(expected, 3080, 70);                                    // Size2(1)
    putI16(expected, 2680, 13);                                    // Spread(1)
    expected[2480 + 1] = 'L';                                      // StepCode(2)
    putI16(expected, 2080 + 2, -3);                                // PlaceYOrGrabs(2): top first
    // The step index runs fastest: 4330 + 2 * (6 + 400) = 5142. The last element, (200, 4), lands
    // at 5928, directly before SpareText at 5930.
    putI16(expected, 4330 + 2 * ((7 - 1) + 200 * (3 - 1)), 9);     // RiffleDrop(7, 3)
    putI16(expected, 4330 + 2 * ((200 - 1) + 200 * (4 - 1)), -2);  // the last element
    expected[2480 + 197] = 'X';                                    // StepCode(198)
    putI16(expected, 480 + 2 * 197, 12);                           // ToPile(198)
    const std::string name = "Riffle & Strip";
    // The 14 characters of the name are followed by 36 blanks, not zeros.
    for (std::size_t i = 0; i < 50; ++i)
        expected[3880 + i] = i < name.size() ? name[i] : ' ';

    // blankShuffle must supply step 1 itself: its code 'Z', Size 6, Size2 70 and Spread 13 are in
    // the expected bytes but are not set below. Member indexes start at 1, so StepCode[2] is the
    // byte at 2481.
    ShuffleScriptRecord r = zb::blankShuffle(name);
    r.StepCode[2] = 'L';
    r.PlaceYOrGrabs[2] = -3;
    r.RiffleDrop[7][3] = 9;
    r.RiffleDrop[200][4] = -2;
    r.StepCode[198] = 'X';
    r.ToPile[198] = 12;
    EXPECT_EQ(r.toBytes(), expected);

    zb::testing::TempFolder dir;
    zb::saveShuffle(dir.path(), 2001, r);
    EXPECT_EQ(dir.read("USH2001.dat"), std::string(expected.begin(), expected.end()));
    const ShuffleScriptRecord back = zb::loadShuffle(dir.path(), 2001);
    EXPECT_EQ(back.toBytes(), expected);
    EXPECT_EQ(back.name(), name);
    EXPECT_EQ(back.RiffleDrop[7][3], 9);
    EXPECT_EQ(back.StepCode[198], 'X');
    // Step 2 carries the code 'L'. Step 3 has a zero code and does not count as a step, although
    // step 198 further on is in use.
    EXPECT_TRUE(back.hasStep(2));
    EXPECT_FALSE(back.hasStep(3));
}

TEST(ShuffleScriptFile, ShortOrMissingFilesAreNamedAndNothingIsCreated) {
    zb::testing::TempFolder dir;
    // One byte less than a full record; "USH6.dat" is left out on purpose as the missing file.
    dir.write("USH5.dat", std::string(6079, '\0'));
    for (const char* name : {"USH5.dat", "USH6.dat"}) {
        try {
            zb::readShuffleFile(dir / name);
            ADD_FAILURE() << name << " was read";
        } catch (const zb::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    // The one file is the short one written above; reading "USH6.dat" must not have created it.
    EXPECT_EQ(dir.fileCount(), 1);
}

TEST(ShuffleScriptFile, NamesAreFoundWhateverTheirCase) {
    zb::testing::TempFolder dir;
    dir.write("ush12.dat", std::string(6080, '\0'));
    // A file that exists is returned under its own spelling. Without one, as for 13, the path gets
    // the standard spelling.
    EXPECT_EQ(zb::shuffleFilePath(dir.path(), 12), dir / "ush12.dat");
    EXPECT_EQ(zb::shuffleFilePath(dir.path(), 13), dir / "USH13.dat");
}

TEST(ShuffleScriptFiles, ListsOnlyNamesWithANumberBetweenPrefixAndExtension) {
    zb::testing::TempFolder dir;
    // Leading zeros, as in "USH007.dat", and the ten-digit number disqualify a name too, though
    // 1234567890 would fit in 32 bits.
    for (const char* name : {"USH0.dat", "ush2001.DAT", "USh5.dat", "USHx.dat", "USH.dat", "USH12a.dat",
                             "USH007.dat", "USH1234567890.dat", "USH3.dat.bak", "defush.dat"})
        dir.write(name, "x");
    std::vector<std::pair<int, std::string>> got;
    for (const auto& e : zb::listShuffleFiles(dir.path()))
        got.emplace_back(e.number, e.fileName);
    // The result is ordered by number, not by creation: 2001 was written before 5. The one-byte
    // content shows that listing does not depend on a valid record.
    EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{
                       {0, "USH0.dat"}, {5, "USh5.dat"}, {2001, "ush2001.DAT"}}));
}

// User numbers start at 2001 and go on from the last one given out. With last = 2005 and files
// 2006 and 2007 present, the answer is 2008.
TEST(ShuffleScriptFiles, NextUserNumberSkipsTakenNumbers) {
    struct Case {
        std::int32_t last;
        std::vector<std::string> files;
        std::int32_t next;
    };
    const Case cases[] = {
        {0, {}, 2001},
        {1999, {"USH2001.dat"}, 2002},
        {2005, {"ush2006.dat", "USH2007.dat"}, 2008},
        {2010, {"USH2003.dat"}, 2011},  // freed numbers below the last are not reused
    };
    for (const auto& c : cases) {
        zb::testing::TempFolder dir;
        for (const auto& f : c.files)
            dir.write(f, "x");
        // The call takes the last number by reference and moves it on to the number it returns, so
        // it needs a copy that is not const.
        std::int32_t last = c.last;
        EXPECT_EQ(zb::nextUserShuffleNumber(dir.path(), last), c.next) << c.last;
        EXPECT_EQ(last, c.next);
    }
}

}  // namespace
}  // namespace shuffle_script_record_cases
