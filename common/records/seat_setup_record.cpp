// The seat set-up record, "<name>.cfa"; see seat_setup_record.h.
#include "common/records/seat_setup_record.h"

#include <stdexcept>
#include <utility>

namespace zb {

using record_detail::FieldCodec;
using record_detail::Shape;

// Every field in file order: name, offset, size on disk, member, element
// size and how the elements are stored.
void SeatSetupRecord::visit(FieldCodec& c) {
    // Each call gives the offset, the size of the whole member on disk and the size of one
    // element. Decoding, encoding and layout() share this one list, so a wrong offset can survive
    // a round trip and still misread existing files. Each offset is the previous one plus its
    // size: this field fills bytes 0 to 209, and the name of slot 2 begins at byte 60. The first
    // number of Shape repeats the element size for text and is 0 for numbers and single
    // characters.
    c.field("SeatSideCountName", 0, 210, SeatSideCountName, 30, Shape{30, ' ', {0, 0, 0, 0}});
    c.field("SeatPlayName", 210, 210, SeatPlayName, 30, Shape{30, ' ', {0, 0, 0, 0}});
    // Seven two-byte values make 14 bytes, the pattern of most per-player fields below; slot 6 of
    // this one is at 420 + 2 × 6 = 432.
    c.field("SeatTablesDas", 420, 14, SeatTablesDas, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatTablesMultiDeck", 434, 14, SeatTablesMultiDeck, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatTablesH17", 448, 14, SeatTablesH17, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatTablesNoHoleCard", 462, 14, SeatTablesNoHoleCard, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatAceAdjust", 476, 14, SeatAceAdjust, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatReservedC7", 490, 14, SeatReservedC7, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatIndexRangeTo", 504, 14, SeatIndexRangeTo, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatReservedC9", 518, 14, SeatReservedC9, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatReservedC10", 532, 14, SeatReservedC10, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatTcRounding", 546, 14, SeatTcRounding, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatPlayNumber", 560, 14, SeatPlayNumber, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatBetName2", 574, 210, SeatBetName2, 30, Shape{30, ' ', {0, 0, 0, 0}});
    c.field("SeatBetName", 784, 210, SeatBetName, 30, Shape{30, ' ', {0, 0, 0, 0}});
    c.field("SeatBetNumber", 994, 14, SeatBetNumber, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SetupName", 1008, 50, SetupName, 50, Shape{50, ' ', {0, 0, 0, 0}});
    // Nothing is padded for alignment: this eight-byte double starts at 1058, which is no multiple
    // of 8. A plain struct laid over the bytes would therefore not match the record.
    c.field("RunDate", 1058, 8, RunDate, 8, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("Reserved1066", 1066, 4, Reserved1066, 1, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatHands", 1070, 14, SeatHands, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("PlayerCount", 1084, 2, PlayerCount, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("Reserved1086", 1086, 2, Reserved1086, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatUseSpecifiedTables", 1088, 14, SeatUseSpecifiedTables, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("ExtendRoundsPlayed", 1102, 4, ExtendRoundsPlayed, 4, Shape{0, ' ', {0, 0, 0, 0}});
    // 7 slots × 18 codes × 2 characters give the 252 bytes. Each code is text, so Shape carries
    // the 2 here, unlike the two-byte integers around it.
    c.field("SeatCodes", 1106, 252, SeatCodes, 2, Shape{2, ' ', {0, 0, 0, 0}});
    // This field and the next two hold one character per slot, so they take 7 bytes each and not
    // 14.
    c.field("SeatReservedChars", 1358, 7, SeatReservedChars, 1, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatHalfPointsChar", 1365, 7, SeatHalfPointsChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatHalfTcChar", 1372, 7, SeatHalfTcChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("Reserved1379", 1379, 21, Reserved1379, 21, Shape{21, ' ', {0, 0, 0, 0}});
    c.field("SeatDeckRounding", 1400, 14, SeatDeckRounding, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatReservedC30", 1414, 14, SeatReservedC30, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatReservedC31", 1428, 14, SeatReservedC31, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("Reserved1442", 1442, 2, Reserved1442, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatIndexRangeFrom", 1444, 14, SeatIndexRangeFrom, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatIndexRangeSetChar", 1458, 7, SeatIndexRangeSetChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    // The seven characters before this field leave it on an odd offset, and the two-byte fields
    // stay on odd offsets up to InferenceDataOn at 1641.
    c.field("SeatIndexSet", 1465, 14, SeatIndexSet, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatTcRoundingLocked", 1479, 14, SeatTcRoundingLocked, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatSwitchHidden", 1493, 2, SeatSwitchHidden, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("PlayersPlusRounds", 1495, 2, PlayersPlusRounds, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("PlayersPlusRoundsOn", 1497, 2, PlayersPlusRoundsOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatTcBeforeBet", 1499, 14, SeatTcBeforeBet, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatTcBeforeInsurance", 1513, 14, SeatTcBeforeInsurance, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatTcBeforeFirstDecision", 1527, 14, SeatTcBeforeFirstDecision, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatTcBeforeCloseDecision", 1541, 14, SeatTcBeforeCloseDecision, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatCardsSeenBasis", 1555, 14, SeatCardsSeenBasis, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatDepthRange1", 1569, 14, SeatDepthRange1, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatDepthRange2", 1583, 14, SeatDepthRange2, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatDepthResolution1", 1597, 14, SeatDepthResolution1, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatDepthResolution2", 1611, 14, SeatDepthResolution2, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatDepthResolution3", 1625, 14, SeatDepthResolution3, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("Reserved1639", 1639, 2, Reserved1639, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("InferenceDataOn", 1641, 2, InferenceDataOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // The odd length of 29 is what brings the fields after it back to even offsets: 1643 + 29 =
    // 1672.
    c.field("SetupTitle", 1643, 29, SetupTitle, 29, Shape{29, ' ', {0, 0, 0, 0}});
    c.field("SeatSideCountNumber", 1672, 14, SeatSideCountNumber, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatReservedC54", 1686, 14, SeatReservedC54, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatSideCountBetName", 1700, 210, SeatSideCountBetName, 30, Shape{30, ' ', {0, 0, 0, 0}});
    c.field("SeatInferenceName", 1910, 210, SeatInferenceName, 30, Shape{30, ' ', {0, 0, 0, 0}});
    c.field("SeatInferenceNumber", 2120, 14, SeatInferenceNumber, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatTenSideCount", 2134, 14, SeatTenSideCount, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatPeekRight", 2148, 14, SeatPeekRight, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatPeekLeft", 2162, 14, SeatPeekLeft, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatReservedC61", 2176, 14, SeatReservedC61, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // The slot index runs fastest on disk, the reverse of how the nested member lies in memory, so
    // the array can't be copied as one block. Slot 3, denomination 10 is at 2190 + 2 × (3 + 7 ×
    // 10) = 2336. Denomination 0 has its place in the file too, which makes 7 × 11 × 2 = 154
    // bytes.
    c.field("LegacySeatBetCounts", 2190, 154, LegacySeatBetCounts, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatReservedC63", 2344, 14, SeatReservedC63, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatSideCountIrc", 2358, 14, SeatSideCountIrc, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("ShuffleStackSizes", 2372, 8, ShuffleStackSizes, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("Reserved2380", 2380, 40, Reserved2380, 40, Shape{40, ' ', {0, 0, 0, 0}});
    c.field("Reserved2420", 2420, 256, Reserved2420, 256, Shape{256, ' ', {0, 0, 0, 0}});
    c.field("BetCountsConverted", 2676, 2, BetCountsConverted, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // The 1 in Shape is the first stored index of the second dimension. The member has 53 cells
    // per slot, but cell 0 has no place on disk, so 7 × 52 × 2 = 728 bytes are stored and a value
    // put in cell 0 is not saved. Slot 1, card 14 is at 2678 + 2 × (1 + 7 × 13) = 2862. With a
    // base of 0 every card would shift by one.
    c.field("SeatBetCardValues", 2678, 728, SeatBetCardValues, 2, Shape{0, ' ', {0, 1, 0, 0}});
    c.field("SeatSuitsAndFaces", 3406, 14, SeatSuitsAndFaces, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SeatNextCardOnly", 3420, 14, SeatNextCardOnly, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // The rule index runs fastest, so one rule's row of counts is spread over the table in steps
    // of 40 bytes. Rule 2 at count +5 is row 35, at 3434 + 2 × (2 + 20 × 35) = 4838.
    c.field("SideBetTable", 3434, 2440, SideBetTable, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SideBetFrom", 5874, 40, SideBetFrom, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SideBetTo", 5914, 40, SideBetTo, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SideBetType", 5954, 40, SideBetType, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SideBetSplitIncreases", 5994, 40, SideBetSplitIncreases, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SideBetDoubleIncreases", 6034, 40, SideBetDoubleIncreases, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SideBetMultiply", 6074, 40, SideBetMultiply, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SideBetInIba", 6114, 40, SideBetInIba, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SideBetAfterDeal", 6154, 40, SideBetAfterDeal, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // Column 0 is stored although up-cards start at 1, hence 20 × 11 × 2 = 440 bytes. The factor
    // of rule 0 for up-card 10 is at 6194 + 2 × 200 = 6594.
    c.field("SideBetUpcardTable", 6194, 440, SideBetUpcardTable, 2, Shape{0, ' ', {0, 0, 0, 0}});
    c.field("SideBetNoBetAfterBj", 6634, 40, SideBetNoBetAfterBj, 2, Shape{0, ' ', {0, 0, 0, 0}});
    // This runs to the fixed record length, 6674 + 3726 = 10,400. A field carved out of it must
    // shorten it by the same number of bytes and move its offset.
    c.field("SeatReservedTail", 6674, 3726, SeatReservedTail, 3726, Shape{3726, ' ', {0, 0, 0, 0}});
}

}  // namespace zb
