// The Quillam table file: every field at its offset, byte-exact round trips,
// the record map, and files too short or missing.
#include "common/records/quillam_table_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/records/file_io.h"
#include "common/testing/byte_patterns.h"
#include "common/testing/record_layout.h"
#include "common/testing/temp_folder.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace quillam_table_record_cases {

namespace {

using zb::Bytes;
using zb::QuillamTableRecordA;
using zb::QuillamTableRecordB;
namespace qf = zb::quillam_file;

constexpr std::size_t kRec = 31200;

const std::vector<zb::testing::DocumentedField> kFieldsA = {
    {"RoundsByCell", 0, 15540},    {"ResultsByCell", 15540, 15540}, {"RuleExcluded", 31080, 20},
    {"PlayersByDecks", 31100, 18}, {"LayoutVersion", 31118, 2},     {"LowestCountPlus41", 31120, 2},
    {"DeckIncluded", 31122, 18},   {"RoundsMillions", 31140, 4},    {"HalfCounts", 31144, 1},
    {"HalfRounding", 31145, 2},    {"HeadsUpSims", 31147, 2},       {"OddDeckSims", 31149, 2},
    {"DepthBetting", 31151, 2},    {"PlayerCount", 31153, 2},       {"TwoHandsCount", 31155, 2},
    {"TwoHandsMode", 31157, 2},    {"SpareTextA", 31159, 41},
};
const std::vector<zb::testing::DocumentedField> kFieldsB = {
    {"SquaresByCell", 0, 15540},
    {"SkipsByDepth", 15540, 1044},
    {"SpareTextB", 16584, 14616},
};

float floatAt(const Bytes& b, std::size_t off) {
    float f;
    std::uint32_t u =
        b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) | (static_cast<std::uint32_t>(b[off + 3]) << 24);
    std::memcpy(&f, &u, 4);
    return f;
}

TEST(QuillamTableLayout, EveryFieldAtItsOffsetWithoutGaps) {
    zb::testing::expectTableMatches<QuillamTableRecordA>(kFieldsA);
    zb::testing::expectEachFieldTravelsThroughItsMember<QuillamTableRecordA>(kFieldsA);
    zb::testing::expectTableMatches<QuillamTableRecordB>(kFieldsB);
    zb::testing::expectEachFieldTravelsThroughItsMember<QuillamTableRecordB>(kFieldsB);
}

TEST(QuillamTableLayout, VariedImagesRoundTripByteForByte) {
    const Bytes a = zb::testing::randomBytes(kRec, 11);
    const Bytes b = zb::testing::randomBytes(kRec, 12);
    EXPECT_EQ(QuillamTableRecordA::fromBytes(a).toBytes(), a);
    EXPECT_EQ(QuillamTableRecordB::fromBytes(b).toBytes(), b);
    EXPECT_THROW(QuillamTableRecordA::fromBytes(Bytes(kRec - 1)), std::invalid_argument);
}

// A cell lies at depth + 105 x slot; the parameters at their offsets, as a
// reader of another program would find them.
TEST(QuillamTableLayout, CellsAndParametersLieWhereTheFileSays) {
    QuillamTableRecordA a;
    a.RoundsByCell[qf::cellIndex(2, 7)] = 12.5f;
    a.ResultsByCell[qf::cellIndex(36, 104)] = -3.0f;
    a.LowestCountPlus41 = 40;
    a.HalfCounts = "Y";
    a.TwoHandsMode = 2;
    a.PlayersByDecks[6] = 5;
    const Bytes ba = a.toBytes();
    EXPECT_EQ(floatAt(ba, 4 * (7 + 105 * 2)), 12.5f);
    EXPECT_EQ(floatAt(ba, 15540 + 4 * 3884), -3.0f);
    EXPECT_EQ(zb::testing::i16At(ba, 31120), 40);
    EXPECT_EQ(ba[31144], 'Y');
    EXPECT_EQ(zb::testing::i16At(ba, 31157), 2);
    EXPECT_EQ(zb::testing::i16At(ba, 31100 + 12), 5);
    EXPECT_EQ(a.rounds(2, 7), 12.5f);

    QuillamTableRecordB b;
    b.SquaresByCell[qf::cellIndex(1, 0)] = 9.0f;
    b.SkipsByDepth[260] = 4.0f;
    const Bytes bb = b.toBytes();
    EXPECT_EQ(floatAt(bb, 4 * 105), 9.0f);
    EXPECT_EQ(floatAt(bb, 15540 + 4 * 260), 4.0f);
    for (std::size_t i = 16584; i < kRec; ++i)
        ASSERT_EQ(bb[i], 0) << i;  // the spare text is zeros

    EXPECT_THROW(qf::cellIndex(37, 0), std::out_of_range);
    EXPECT_THROW(qf::cellIndex(0, 105), std::out_of_range);
}

// The record map: the worked examples of the file's description.
TEST(QuillamTableRecordNumbers, PairsOfDeckIndexAndRuleSet) {
    struct Case {
        int deckIndex, ruleSet, a;
    };
    const Case cases[] = {
        {0, 0, 1},     // eight decks, "S17"
        {0, 1, 3},     // its resplit-aces twin
        {9, 14, 317},  // one deck heads-up, "H17 DAS Sr": choice 7's plain pair
        {9, 15, 319},  // and its resplit-aces pair, the last of the tables
        {5, 0, 161},   // the heads-up block starts 160 records on
        {3, 4, 105},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qf::recordNumberA(c.deckIndex, c.ruleSet), c.a) << c.deckIndex << " " << c.ruleSet;
        EXPECT_EQ(qf::recordNumberB(c.deckIndex, c.ruleSet), c.a + 1);
    }
    EXPECT_THROW(qf::recordNumberA(10, 0), std::out_of_range);
    EXPECT_THROW(qf::recordNumberA(0, 16), std::out_of_range);
    EXPECT_THROW(qf::recordNumberA(-1, 0), std::out_of_range);
    EXPECT_EQ(qf::recordOffset(322), 321u * kRec);
    EXPECT_THROW(qf::recordOffset(0), std::out_of_range);
    EXPECT_THROW(qf::recordOffset(323), std::out_of_range);
}

TEST(QuillamTableFile, RecordsWrittenAtTheirPlacesAndReadBack) {
    zb::testing::TempFolder dir;
    const auto file = dir / "temp.SZZ";
    QuillamTableRecordA a;
    a.RoundsByCell[5] = 100.0f;
    a.LayoutVersion = qf::kLayoutVersion;
    QuillamTableRecordB b;
    b.SkipsByDepth[0] = 7.0f;
    const int n = qf::recordNumberA(1, 3);
    zb::writeQuillamRecords(file, {{n, a.toBytes()}, {n + 1, b.toBytes()}});
    EXPECT_EQ(std::filesystem::file_size(file), static_cast<std::uintmax_t>(n + 1) * kRec);

    const zb::QuillamTablePair pair = zb::readQuillamTablePair(file, n);
    EXPECT_EQ(pair.a.toBytes(), a.toBytes());
    EXPECT_EQ(pair.b.toBytes(), b.toBytes());
    // The records before them were never written: zeros.
    EXPECT_EQ(zb::readQuillamRecord(file, 1), Bytes(kRec, 0));

    // The set-up records hold only their leading parts; the file then ends
    // after the sim set-up's 17,564 bytes, as a batch's file does.
    zb::writeQuillamRecords(
        file, {{qf::kSeatSetupRecord, Bytes(10400, 3)}, {qf::kSimSetupRecord, Bytes(17564, 4)}});
    EXPECT_EQ(std::filesystem::file_size(file), 321u * kRec + 17564u);
    EXPECT_EQ(zb::readQuillamTablePair(file, n).a.RoundsByCell[5], 100.0f);  // earlier records kept
}

TEST(QuillamTableFile, ALongerOldFileKeepsItsTail) {
    zb::testing::TempFolder dir;
    const auto file = dir / "temp.SZZ";
    dir.write("temp.SZZ", std::string(3 * kRec, 'x'));
    zb::writeQuillamRecords(file, {{1, QuillamTableRecordA().toBytes()}});
    EXPECT_EQ(std::filesystem::file_size(file), 3 * kRec);
    const std::string after = dir.read("temp.SZZ");
    EXPECT_EQ(after[kRec - 1], '\0');
    EXPECT_EQ(after[kRec], 'x');
}

TEST(QuillamTableFile, MissingShortAndBadRequestsAreRefused) {
    zb::testing::TempFolder dir;
    EXPECT_THROW(zb::readQuillamTablePair(dir / "temp.SZZ", 1), zb::FileError);
    EXPECT_FALSE(std::filesystem::exists(dir / "temp.SZZ"));  // a read creates nothing
    dir.write("temp.SZZ", std::string(kRec + 100, '\0'));
    try {
        zb::readQuillamTablePair(dir / "temp.SZZ", 1);  // record 2 is cut short
        FAIL() << "a short file was read";
    } catch (const zb::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("temp.SZZ"), std::string::npos) << e.what();
    }
    EXPECT_THROW(zb::writeQuillamRecords(dir / "temp.SZZ", {{323, Bytes(10)}}), std::invalid_argument);
    EXPECT_THROW(zb::writeQuillamRecords(dir / "temp.SZZ", {{1, Bytes(kRec + 1)}}), std::invalid_argument);
    EXPECT_EQ(std::filesystem::file_size(dir / "temp.SZZ"), kRec + 100);  // nothing written
}

}  // namespace

}  // namespace quillam_table_record_cases
