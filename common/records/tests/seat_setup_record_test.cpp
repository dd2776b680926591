// Tests of seat_setup_record.h: the seat set-up record, "<name>.cfa".
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/testing/record_layout.h"
#include "common/records/byte_io.h"
#include "common/records/seat_setup_record.h"

namespace {

using zb::SeatSetupRecord;

using Documented = zb::testing::DocumentedField;
using zb::testing::expectEachFieldTravelsThroughItsMember;
using zb::testing::expectTableMatches;

// The record's documented field list: name, offset, bytes.
const std::vector<Documented> kDocumented = {
    {"SeatSideCountName", 0, 210},
    {"SeatPlayName", 210, 210},
    {"SeatTablesDas", 420, 14},
    {"SeatTablesMultiDeck", 434, 14},
    {"SeatTablesH17", 448, 14},
    {"SeatTablesNoHoleCard", 462, 14},
    {"SeatAceAdjust", 476, 14},
    {"SeatReservedC7", 490, 14},
    {"SeatIndexRangeTo", 504, 14},
    {"SeatReservedC9", 518, 14},
    {"SeatReservedC10", 532, 14},
    {"SeatTcRounding", 546, 14},
    {"SeatPlayNumber", 560, 14},
    {"SeatBetName2", 574, 210},
    {"SeatBetName", 784, 210},
    {"SeatBetNumber", 994, 14},
    {"SetupName", 1008, 50},
    {"RunDate", 1058, 8},
    {"Reserved1066", 1066, 4},
    {"SeatHands", 1070, 14},
    {"PlayerCount", 1084, 2},
    {"Reserved1086", 1086, 2},
    {"SeatUseSpecifiedTables", 1088, 14},
    {"ExtendRoundsPlayed", 1102, 4},
    {"SeatCodes", 1106, 252},
    {"SeatReservedChars", 1358, 7},
    {"SeatHalfPointsChar", 1365, 7},
    {"SeatHalfTcChar", 1372, 7},
    {"Reserved1379", 1379, 21},
    {"SeatDeckRounding", 1400, 14},
    {"SeatReservedC30", 1414, 14},
    {"SeatReservedC31", 1428, 14},
    {"Reserved1442", 1442, 2},
    {"SeatIndexRangeFrom", 1444, 14},
    {"SeatIndexRangeSetChar", 1458, 7},
    {"SeatIndexSet", 1465, 14},
    {"SeatTcRoundingLocked", 1479, 14},
    {"SeatSwitchHidden", 1493, 2},
    {"PlayersPlusRounds", 1495, 2},
    {"PlayersPlusRoundsOn", 1497, 2},
    {"SeatTcBeforeBet", 1499, 14},
    {"SeatTcBeforeInsurance", 1513, 14},
    {"SeatTcBeforeFirstDecision", 1527, 14},
    {"SeatTcBeforeCloseDecision", 1541, 14},
    {"SeatCardsSeenBasis", 1555, 14},
    {"SeatDepthRange1", 1569, 14},
    {"SeatDepthRange2", 1583, 14},
    {"SeatDepthResolution1", 1597, 14},
    {"SeatDepthResolution2", 1611, 14},
    {"SeatDepthResolution3", 1625, 14},
    {"Reserved1639", 1639, 2},
    {"InferenceDataOn", 1641, 2},
    {"SetupTitle", 1643, 29},
    {"SeatSideCountNumber", 1672, 14},
    {"SeatReservedC54", 1686, 14},
    {"SeatSideCountBetName", 1700, 210},
    {"SeatInferenceName", 1910, 210},
    {"SeatInferenceNumber", 2120, 14},
    {"SeatTenSideCount", 2134, 14},
    {"SeatPeekRight", 2148, 14},
    {"SeatPeekLeft", 2162, 14},
    {"SeatReservedC61", 2176, 14},
    {"LegacySeatBetCounts", 2190, 154},
    {"SeatReservedC63", 2344, 14},
    {"SeatSideCountIrc", 2358, 14},
    {"ShuffleStackSizes", 2372, 8},
    {"Reserved2380", 2380, 40},
    {"Reserved2420", 2420, 256},
    {"BetCountsConverted", 2676, 2},
    {"SeatBetCardValues", 2678, 728},
    {"SeatSuitsAndFaces", 3406, 14},
    {"SeatNextCardOnly", 3420, 14},
    {"SideBetTable", 3434, 2440},
    {"SideBetFrom", 5874, 40},
    {"SideBetTo", 5914, 40},
    {"SideBetType", 5954, 40},
    {"SideBetSplitIncreases", 5994, 40},
    {"SideBetDoubleIncreases", 6034, 40},
    {"SideBetMultiply", 6074, 40},
    {"SideBetInIba", 6114, 40},
    {"SideBetAfterDeal", 6154, 40},
    {"SideBetUpcardTable", 6194, 440},
    {"SideBetNoBetAfterBj", 6634, 40},
    {"SeatReservedTail", 6674, 3726},
};

// The rows of kDocumented abut: each offset plus its byte count is the next row's offset, up to
// 6674 + 3726 = 10400. A field that is added or resized therefore moves every row after it.
TEST(SeatSetupRecordLayout, FieldTableMatchesDocumentedOffsetsAndSizes) {
    expectTableMatches<SeatSetupRecord>(kDocumented);
}

// This catches what a table check alone can't: two fields of equal size, such as SeatTablesDas and
// SeatTablesH17, bound to each other's members.
TEST(SeatSetupRecordLayout, EveryFieldTravelsThroughItsOwnMember) {
    expectEachFieldTravelsThroughItsMember<SeatSetupRecord>(kDocumented);
}

// Pairs one 16-bit element with the byte where it must lie. The offsets are worked out by hand in
// the table below, so a wrong index formula in the record can't confirm itself.
struct I16Case {
    const char* what;
    // Counted from the start of the record, not of the field: SeatHands[3] is 1070 + 2 * 3 = 1076.
    std::size_t offset;
    // Returns a reference so that one lambda serves both for reading and for assigning. Each
    // lambda has to spell out its reference return type, as a deduced one would give a copy.
    std::function<std::int16_t&(SeatSetupRecord&)> ref;
};

// In the two-dimensional tables the first index runs fastest, the reverse of a C++ array. The
// second index starts at 0 in SideBetTable but at 1 in SeatBetCardValues, hence the 51 for card
// 52: 2678 + 2 * (6 + 7 * 51) = 3404, the last two bytes before SeatSuitsAndFaces at 3406.
const I16Case kI16Cases[] = {
    {"SeatIndexRangeTo[6]", 516, [](SeatSetupRecord& r) -> std::int16_t& { return r.SeatIndexRangeTo[6]; }},
    {"SeatPlayNumber[0]", 560, [](SeatSetupRecord& r) -> std::int16_t& { return r.SeatPlayNumber[0]; }},
    {"SeatBetNumber[6]", 1006, [](SeatSetupRecord& r) -> std::int16_t& { return r.SeatBetNumber[6]; }},
    {"SeatHands[3]", 1076, [](SeatSetupRecord& r) -> std::int16_t& { return r.SeatHands[3]; }},
    {"PlayerCount", 1084, [](SeatSetupRecord& r) -> std::int16_t& { return r.PlayerCount; }},
    {"SeatDepthResolution3[6]", 1637,
     [](SeatSetupRecord& r) -> std::int16_t& { return r.SeatDepthResolution3[6]; }},
    {"LegacySeatBetCounts(6,10)", 2190 + 2 * (6 + 7 * 10),
     [](SeatSetupRecord& r) -> std::int16_t& { return r.LegacySeatBetCounts[6][10]; }},
    {"ShuffleStackSizes[3]", 2378, [](SeatSetupRecord& r) -> std::int16_t& { return r.ShuffleStackSizes[3]; }},
    {"BetCountsConverted", 2676, [](SeatSetupRecord& r) -> std::int16_t& { return r.BetCountsConverted; }},
    {"SeatBetCardValues(0,1)", 2678,
     [](SeatSetupRecord& r) -> std::int16_t& { return r.SeatBetCardValues[0][1]; }},
    {"SeatBetCardValues(6,52)", 2678 + 2 * (6 + 7 * 51),
     [](SeatSetupRecord& r) -> std::int16_t& { return r.SeatBetCardValues[6][52]; }},
    {"SeatBetCardValues(2,14)", 2678 + 2 * (2 + 7 * 13),
     [](SeatSetupRecord& r) -> std::int16_t& { return r.SeatBetCardValues[2][14]; }},
    {"SideBetTable(19,60)", 3434 + 2 * (19 + 20 * 60),
     [](SeatSetupRecord& r) -> std::int16_t& { return r.SideBetTable[19][60]; }},
    {"SideBetTable(1,0)", 3436, [](SeatSetupRecord& r) -> std::int16_t& { return r.SideBetTable[1][0]; }},
    {"SideBetUpcardTable(19,10)", 6194 + 2 * (19 + 20 * 10),
     [](SeatSetupRecord& r) -> std::int16_t& { return r.SideBetUpcardTable[19][10]; }},
    {"SideBetNoBetAfterBj[19]", 6672,
     [](SeatSetupRecord& r) -> std::int16_t& { return r.SideBetNoBetAfterBj[19]; }},
};

// Reading and writing are checked apart from each other. A round trip would still succeed if both
// used the same wrong offset.
TEST(SeatSetupRecordLayout, Int16ElementsByName) {
    for (const auto& c : kI16Cases) {
        zb::ByteImage img(SeatSetupRecord::kSize);
        // The value is negative and its two bytes differ (0xF752), so a lost sign or a swapped
        // byte order shows up as well as a wrong place.
        img.setI16(c.offset, -2222);
        SeatSetupRecord r = SeatSetupRecord::fromBytes(img.bytes());
        EXPECT_EQ(c.ref(r), -2222) << c.what;

        // A second, fresh record is used for writing, so nothing read from the image above can
        // help the check.
        SeatSetupRecord w;
        c.ref(w) = 999;
        EXPECT_EQ(zb::ByteImage(w.toBytes()).i16(c.offset), 999) << c.what;
    }
}

// Covers the element types that the 16-bit table leaves out, mostly in the last slot of a field,
// where a wrong stride gives the largest error.
TEST(SeatSetupRecordLayout, OtherElementTypesByName) {
    zb::ByteImage img(SeatSetupRecord::kSize);
    // Slot 6 is the last of seven names of 30 bytes: 210 + 180 = 390, ending at 420 where
    // SeatTablesDas begins.
    img.setText(210 + 30 * 6, 30, "Hi-Lo");         // SeatPlayName slot 6
    img.setText(1008, 50, "My Set Up");             // SetupName
    // An eight-byte double at 1058, which is not a multiple of eight. The stored record is packed,
    // with no alignment padding.
    img.setF64(1058, 45000.5);                      // RunDate
    img.setF32(1102, 1.5e9f);                       // ExtendRoundsPlayed
    // 1106 + 2 * (6 + 7 * 17) = 1356, the last two bytes of SeatCodes.
    img.setText(1106 + 2 * (6 + 7 * 17), 2, "ab");  // SeatCodes(6, 17)
    img.setU8(1378, 'Y');                           // SeatHalfTcChar slot 6
    img.setText(1643, 29, "Title");                 // SetupTitle
    SeatSetupRecord r = SeatSetupRecord::fromBytes(img.bytes());
    // Names are trimmed before comparing because the stored field has a fixed width. SeatCodes
    // below needs no trimming, as two characters fill its cell.
    EXPECT_EQ(zb::trimRight(r.SeatPlayName[6]), "Hi-Lo");
    EXPECT_EQ(zb::trimRight(r.SetupName), "My Set Up");
    EXPECT_DOUBLE_EQ(r.RunDate, 45000.5);
    EXPECT_FLOAT_EQ(r.ExtendRoundsPlayed, 1.5e9f);
    EXPECT_EQ(r.SeatCodes[6][17], "ab");
    EXPECT_EQ(r.SeatHalfTcChar[6], 'Y');
    EXPECT_EQ(zb::trimRight(r.SetupTitle), "Title");
    // Saving what was read must give the same image, including the bytes that no line above has
    // set.
    EXPECT_EQ(r.toBytes(), img.bytes());
}

TEST(SeatSetupRecordRoundTrip, VariedBytesComeBackExactly) {
    // The seed is fixed, so a failure repeats with the same bytes. The generator lives outside the
    // loop, which gives each pass different content.
    std::mt19937 rng(99);
    for (int pass = 0; pass < 3; ++pass) {
        zb::Bytes in(SeatSetupRecord::kSize);
        // Arbitrary bytes put odd bit patterns into the floating-point fields and unprintable
        // characters into the text, so no field may normalise its value on the way through.
        for (auto& b : in) b = static_cast<std::uint8_t>(rng());
        EXPECT_EQ(SeatSetupRecord::fromBytes(in).toBytes(), in);
    }
}

TEST(SeatSetupRecordRoundTrip, NamesArePaddedWithBlanks) {
    SeatSetupRecord r;
    r.SeatPlayName[0] = "Basic Strategy";
    zb::Bytes out = r.toBytes();
    // Fourteen letters and sixteen blanks fill the 30-byte slot. Blanks appear only where a name
    // was assigned; an untouched slot stays zero.
    EXPECT_EQ(std::string(out.begin() + 210, out.begin() + 240), "Basic Strategy" + std::string(16, ' '));
    EXPECT_EQ(out[240], 0);  // slot 1 untouched
}

TEST(SeatSetupRecordBasics, DefaultIsAllZeroAndWrongLengthIsRefused) {
    EXPECT_EQ(SeatSetupRecord().toBytes(), zb::Bytes(SeatSetupRecord::kSize, 0));
    // 2676 is where BetCountsConverted starts, so data ending just before that field is refused
    // rather than filled up with zeros.
    EXPECT_THROW(SeatSetupRecord::fromBytes(zb::Bytes(2676)), std::invalid_argument);
    // One byte too many is refused too: the length must match exactly.
    EXPECT_THROW(SeatSetupRecord::fromBytes(zb::Bytes(SeatSetupRecord::kSize + 1)), std::invalid_argument);
}

}  // namespace
