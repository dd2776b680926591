// Tests of custom_bonus_record.h: custom rule files (".bon").
#include "common/records/custom_bonus_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/file_io.h"
#include "common/testing/byte_patterns.h"
#include "common/testing/record_layout.h"
#include "common/testing/temp_folder.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace custom_bonus_record_cases {

namespace fs = std::filesystem;
using zb::Bytes;
using zb::CustomBonusRecord;
using zb::testing::i16At;

namespace {

// Checks the 7150-byte custom rule record in three ways: its field table against expected offsets,
// a hand-built image against the decoded members, and files on disk against the rules for length
// and scope. The image sets the first and last element of each table, so a wrong offset or element
// width shows at one end or the other. Decoding and encoding are also checked apart, because the
// same mistake in both would cancel out in a round trip. The helper here reads a signed 32-bit
// value back from written bytes, lowest byte first.
int i32At(const Bytes& b, std::size_t off) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[off]) | (static_cast<std::uint32_t>(b[off + 1]) << 8) |
        (static_cast<std::uint32_t>(b[off + 2]) << 16) | (static_cast<std::uint32_t>(b[off + 3]) << 24));
}

// The tables hold twenty rules, so a size gives the element width: RulePlayerHand is 20 x 9 x 2 =
// 360 bytes, RulePayoffs 20 x 5 x 4 = 400, RuleNames 20 x 30 = 600, and RuleMixMatch has single
// bytes, 20 x 3 = 60.
const std::vector<zb::testing::DocumentedField> kFields = {
    {"RuleMixMatch", 0, 60},
    {"RulePlayerHand", 60, 360},
    {"RuleFlags", 420, 200},
    {"RulePayoffs", 620, 400},
    {"RuleSpareFlag", 1020, 40},
    {"RuleDealerHand", 1060, 160},
    {"RuleExactCards", 1220, 600},
    {"RuleAutoWin", 1820, 40},
    {"Scope", 1860, 2},
    {"RuleNames", 1862, 600},
    {"FirstTwoCardsOnly", 2462, 2},
    {"SideBetsMerged", 2464, 2},
    {"RulesAdditive", 2466, 2},
    {"FirstSideBetRule", 2468, 2},
    {"RuleWinStreak", 2470, 40},
    {"RuleSideBetUseSideCount", 2510, 40},
};

TEST(CustomBonusRecordLayout, FieldsAtTheirOffsetsThenReservedBytes) {
    const auto& table = CustomBonusRecord::layout();
    // Stops the test on a mismatch, since the loop below indexes both tables by the same counter
    // and would run past the end of a shorter kFields.
    ASSERT_EQ(table.size(), kFields.size());
    std::size_t pos = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(table[i].name, kFields[i].name);
        EXPECT_EQ(table[i].offset, kFields[i].offset) << kFields[i].name;
        EXPECT_EQ(table[i].size, kFields[i].size) << kFields[i].name;
        // pos is the end of the previous field, starting at 0, so this proves that the fields
        // follow on without gap or overlap from the record's own table alone.
        EXPECT_EQ(table[i].offset, pos) << "gap before " << kFields[i].name;
        pos = table[i].offset + table[i].size;
    }
    EXPECT_EQ(pos, 2550u);  // 4,600 reserved bytes follow
    EXPECT_EQ(CustomBonusRecord::kSize, 7150u);
    zb::testing::expectEachFieldTravelsThroughItsMember<CustomBonusRecord>(kFields);
}

// A file image written by hand from the layout: the first and the last
// element of every table, rule index fastest.
Bytes handWrittenImage() {
    // Elements not set below stay 0, and the round trip must give those zeros back as well.
    Bytes b(7150, 0);
    // Stores the low byte first. Masking makes negative values come out in two's complement: -1
    // becomes FF FF and -2 becomes FE FF.
    auto put16 = [&](std::size_t off, int v) {
        b[off] = static_cast<std::uint8_t>(v & 0xFF);
        b[off + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    };
    // Payoffs are the only elements here that take four bytes; -15 is stored as F1 FF FF FF.
    auto put32 = [&](std::size_t off, std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            b[off + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 4;                   // mix (rule 0, column 0)
    b[59] = 16;                 // mix (rule 19, column 2) = 0 + (2 x 20 + 19)
    put16(60, 12);              // player hand (0, 0)
    // Element 179 is 8 x 20 + 19. It starts at byte 60 + 358 = 418 and so fills the last two bytes
    // before the flags at 420.
    put16(60 + 2 * 179, 3);     // player hand (19, 8)
    put16(420, -1);             // flags (0, 0)
    put16(420 + 2 * 99, -1);    // flags (19, 4)
    put32(620, 25);             // payoffs (0, 0)
    // Element 99 is 4 x 20 + 19, at byte 620 + 396 = 1016; its four bytes end exactly where the
    // spare flags begin, at 1020.
    put32(620 + 4 * 99, -15);   // payoffs (19, 4)
    put16(1020, -1);            // spare flag 0
    put16(1020 + 2 * 19, 7);    // spare flag 19
    put16(1060, 6);             // dealer hand (0, 0)
    put16(1060 + 2 * 79, 2);    // dealer hand (19, 3)
    put16(1220, 17);            // exact cards (0, 0)
    // Element 299 is 14 x 20 + 19, at byte 1220 + 598 = 1818, right before the automatic wins at
    // 1820.
    put16(1220 + 2 * 299, 14);  // exact cards (19, 14)
    put16(1820, -1);            // automatic win 0
    put16(1820 + 2 * 19, -1);   // automatic win 19
    put16(1860, -2);            // scope: the side bets
    const std::string first = "Lucky Ladies";
    std::copy(first.begin(), first.end(), b.begin() + 1862);
    // A name fills its 30 bytes with trailing blanks, here 12 letters and 18 blanks. The names of
    // rules 1 to 18 stay zero bytes, so the round trip also shows that an unset name is not turned
    // into blanks.
    for (std::size_t i = first.size(); i < 30; ++i)
        b[1862 + i] = ' ';
    const std::string last = "Over 13";
    // The last name starts at 1862 + 570 = 2432 and ends at 2462, where the first single setting
    // follows.
    std::copy(last.begin(), last.end(), b.begin() + 1862 + 19 * 30);
    for (std::size_t i = last.size(); i < 30; ++i)
        b[1862 + 19 * 30 + i] = ' ';
    put16(2462, -1);
    put16(2464, -1);
    put16(2466, 0);
    put16(2468, 14);
    put16(2470, 9);            // win streak 0
    put16(2470 + 2 * 19, 2);   // win streak 19
    put16(2510, -1);           // side count 0
    put16(2510 + 2 * 19, -1);  // side count 19
    // The first and the last reserved byte are set, so losing either end of the reserved area
    // would break the comparison after writing back.
    b[2550] = 0xAB;            // reserved bytes
    b[7149] = 0xCD;
    return b;
}

TEST(CustomBonusRecordLayout, HandWrittenImageDecodesAndWritesBack) {
    const Bytes image = handWrittenImage();
    const CustomBonusRecord r = CustomBonusRecord::fromBytes(image);
    EXPECT_EQ(r.RuleMixMatch[0][0], 4);
    EXPECT_EQ(r.RuleMixMatch[19][2], 16);
    EXPECT_EQ(r.RulePlayerHand[0][0], 12);
    EXPECT_EQ(r.RulePlayerHand[19][8], 3);
    EXPECT_EQ(r.RuleFlags[0][0], -1);
    EXPECT_EQ(r.RuleFlags[19][4], -1);
    EXPECT_EQ(r.RulePayoffs[0][0], 25);
    EXPECT_EQ(r.RulePayoffs[19][4], -15);
    EXPECT_EQ(r.RuleSpareFlag[0], -1);
    EXPECT_EQ(r.RuleSpareFlag[19], 7);
    EXPECT_EQ(r.RuleDealerHand[0][0], 6);
    EXPECT_EQ(r.RuleDealerHand[19][3], 2);
    EXPECT_EQ(r.RuleExactCards[0][0], 17);
    EXPECT_EQ(r.RuleExactCards[19][14], 14);
    EXPECT_EQ(r.RuleAutoWin[0], -1);
    EXPECT_EQ(r.RuleAutoWin[19], -1);
    EXPECT_EQ(r.Scope, -2);
    // Names are decoded at their full width of 30, trailing blanks included; callers that want the
    // bare name have to trim it.
    EXPECT_EQ(r.RuleNames[0], "Lucky Ladies                  ");
    EXPECT_EQ(r.RuleNames[19], "Over 13                       ");
    EXPECT_EQ(r.FirstTwoCardsOnly, -1);
    EXPECT_EQ(r.SideBetsMerged, -1);
    EXPECT_EQ(r.RulesAdditive, 0);
    EXPECT_EQ(r.FirstSideBetRule, 14);
    EXPECT_EQ(r.RuleWinStreak[0], 9);
    EXPECT_EQ(r.RuleWinStreak[19], 2);
    EXPECT_EQ(r.RuleSideBetUseSideCount[0], -1);
    EXPECT_EQ(r.RuleSideBetUseSideCount[19], -1);
    EXPECT_EQ(r.toBytes(), image);  // reserved bytes kept

    // Written from fields set on a new record, the same elements land on the
    // same bytes.
    CustomBonusRecord w;
    // Only the encoder is at work here. The three elements are the last of their tables and must
    // land on bytes 59, 1016 and 1818.
    w.RuleMixMatch[19][2] = 16;
    w.RulePayoffs[19][4] = -15;
    w.RuleExactCards[19][14] = 14;
    const Bytes out = w.toBytes();
    EXPECT_EQ(out[59], 16);
    EXPECT_EQ(i32At(out, 620 + 4 * 99), -15);
    EXPECT_EQ(i16At(out, 1220 + 2 * 299), 14);
}

TEST(CustomBonusRecordFile, ShortMissingAndBadScopeFilesAreRefusedByName) {
    zb::testing::TempFolder dir;
    const fs::path missing = dir.path() / "none.bon";
    EXPECT_THROW(zb::readCustomBonusFile(missing), zb::FileError);
    EXPECT_FALSE(fs::exists(missing));  // a read creates nothing

    // One byte less than a whole record, the closest length that must still be refused.
    dir.write("short.bon", std::string(7149, '\0'));
    try {
        zb::readCustomBonusFile(dir.path() / "short.bon");
        // FAIL records the failure and returns from the test; it throws no FileError, so the
        // handler below cannot swallow it.
        FAIL() << "a short file was read";
    } catch (const zb::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("short.bon"), std::string::npos);
    }

    struct ScopeCase {
        int scope;
        bool accepted;
    };
    // The accepted range is -2 to 19, and both ends are tested together with their neighbours
    // outside, -3 and 20. The upper end, 19, is the index of the last of the twenty rules.
    const ScopeCase cases[] = {{-3, false}, {-2, true}, {-1, true}, {0, true}, {19, true}, {20, false}};
    for (const auto& c : cases) {
        CustomBonusRecord r;
        r.Scope = static_cast<std::int16_t>(c.scope);
        const fs::path file = dir.path() / "scope.bon";
        // Writing has to succeed even for a scope out of range, since an exception here would fail
        // the test. The refusal is expected from the read, after the full 7150 bytes have reached
        // the disk.
        zb::writeCustomBonusFile(file, r);
        EXPECT_EQ(fs::file_size(file), 7150u);
        if (c.accepted)
            EXPECT_EQ(zb::readCustomBonusFile(file).Scope, c.scope);
        else
            EXPECT_THROW(zb::readCustomBonusFile(file), zb::FileError) << c.scope;
    }
}

}  // namespace
}  // namespace custom_bonus_record_cases
