#include "common/records/seat_setup_record.h"

#include <stdexcept>
#include <utility>

namespace zb {

using setup_detail::Shape;

namespace {

// Calls f(name, offset, size, member, elementSize, shape) for every field in
// file order.
template <class R, class F>
void visitFields(R& r, F&& f) {
    f("SeatSideCountName", 0, 210, r.SeatSideCountName, 30, Shape{30, ' ', {0, 0, 0, 0}});
    f("SeatPlayName", 210, 210, r.SeatPlayName, 30, Shape{30, ' ', {0, 0, 0, 0}});
    f("SeatTablesDas", 420, 14, r.SeatTablesDas, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatTablesMultiDeck", 434, 14, r.SeatTablesMultiDeck, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatTablesH17", 448, 14, r.SeatTablesH17, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatTablesNoHoleCard", 462, 14, r.SeatTablesNoHoleCard, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatAceAdjust", 476, 14, r.SeatAceAdjust, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatReservedC7", 490, 14, r.SeatReservedC7, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatIndexRangeTo", 504, 14, r.SeatIndexRangeTo, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatReservedC9", 518, 14, r.SeatReservedC9, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatReservedC10", 532, 14, r.SeatReservedC10, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatTcRounding", 546, 14, r.SeatTcRounding, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatPlayNumber", 560, 14, r.SeatPlayNumber, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatBetName2", 574, 210, r.SeatBetName2, 30, Shape{30, ' ', {0, 0, 0, 0}});
    f("SeatBetName", 784, 210, r.SeatBetName, 30, Shape{30, ' ', {0, 0, 0, 0}});
    f("SeatBetNumber", 994, 14, r.SeatBetNumber, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SetupName", 1008, 50, r.SetupName, 50, Shape{50, ' ', {0, 0, 0, 0}});
    f("RunDate", 1058, 8, r.RunDate, 8, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1066", 1066, 4, r.Reserved1066, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatHands", 1070, 14, r.SeatHands, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("PlayerCount", 1084, 2, r.PlayerCount, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1086", 1086, 2, r.Reserved1086, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatUseSpecifiedTables", 1088, 14, r.SeatUseSpecifiedTables, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("ExtendRoundsPlayed", 1102, 4, r.ExtendRoundsPlayed, 4, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatCodes", 1106, 252, r.SeatCodes, 2, Shape{2, ' ', {0, 0, 0, 0}});
    f("SeatReservedChars", 1358, 7, r.SeatReservedChars, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatHalfPointsChar", 1365, 7, r.SeatHalfPointsChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatHalfTcChar", 1372, 7, r.SeatHalfTcChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1379", 1379, 21, r.Reserved1379, 21, Shape{21, ' ', {0, 0, 0, 0}});
    f("SeatDeckRounding", 1400, 14, r.SeatDeckRounding, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatReservedC30", 1414, 14, r.SeatReservedC30, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatReservedC31", 1428, 14, r.SeatReservedC31, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1442", 1442, 2, r.Reserved1442, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatIndexRangeFrom", 1444, 14, r.SeatIndexRangeFrom, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatIndexRangeSetChar", 1458, 7, r.SeatIndexRangeSetChar, 1, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatIndexSet", 1465, 14, r.SeatIndexSet, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatTcRoundingLocked", 1479, 14, r.SeatTcRoundingLocked, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatSwitchHidden", 1493, 2, r.SeatSwitchHidden, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("PlayersPlusRounds", 1495, 2, r.PlayersPlusRounds, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("PlayersPlusRoundsOn", 1497, 2, r.PlayersPlusRoundsOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatTcBeforeBet", 1499, 14, r.SeatTcBeforeBet, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatTcBeforeInsurance", 1513, 14, r.SeatTcBeforeInsurance, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatTcBeforeFirstDecision", 1527, 14, r.SeatTcBeforeFirstDecision, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatTcBeforeCloseDecision", 1541, 14, r.SeatTcBeforeCloseDecision, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatCardsSeenBasis", 1555, 14, r.SeatCardsSeenBasis, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatDepthRange1", 1569, 14, r.SeatDepthRange1, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatDepthRange2", 1583, 14, r.SeatDepthRange2, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatDepthResolution1", 1597, 14, r.SeatDepthResolution1, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatDepthResolution2", 1611, 14, r.SeatDepthResolution2, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatDepthResolution3", 1625, 14, r.SeatDepthResolution3, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved1639", 1639, 2, r.Reserved1639, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("InferenceDataOn", 1641, 2, r.InferenceDataOn, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SetupTitle", 1643, 29, r.SetupTitle, 29, Shape{29, ' ', {0, 0, 0, 0}});
    f("SeatSideCountNumber", 1672, 14, r.SeatSideCountNumber, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatReservedC54", 1686, 14, r.SeatReservedC54, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatSideCountBetName", 1700, 210, r.SeatSideCountBetName, 30, Shape{30, ' ', {0, 0, 0, 0}});
    f("SeatInferenceName", 1910, 210, r.SeatInferenceName, 30, Shape{30, ' ', {0, 0, 0, 0}});
    f("SeatInferenceNumber", 2120, 14, r.SeatInferenceNumber, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatTenSideCount", 2134, 14, r.SeatTenSideCount, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatPeekRight", 2148, 14, r.SeatPeekRight, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatPeekLeft", 2162, 14, r.SeatPeekLeft, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatReservedC61", 2176, 14, r.SeatReservedC61, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("LegacySeatBetCounts", 2190, 154, r.LegacySeatBetCounts, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatReservedC63", 2344, 14, r.SeatReservedC63, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatSideCountIrc", 2358, 14, r.SeatSideCountIrc, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("ShuffleStackSizes", 2372, 8, r.ShuffleStackSizes, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("Reserved2380", 2380, 40, r.Reserved2380, 40, Shape{40, ' ', {0, 0, 0, 0}});
    f("Reserved2420", 2420, 256, r.Reserved2420, 256, Shape{256, ' ', {0, 0, 0, 0}});
    f("BetCountsConverted", 2676, 2, r.BetCountsConverted, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatBetCardValues", 2678, 728, r.SeatBetCardValues, 2, Shape{0, ' ', {0, 1, 0, 0}});
    f("SeatSuitsAndFaces", 3406, 14, r.SeatSuitsAndFaces, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatNextCardOnly", 3420, 14, r.SeatNextCardOnly, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SideBetTable", 3434, 2440, r.SideBetTable, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SideBetFrom", 5874, 40, r.SideBetFrom, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SideBetTo", 5914, 40, r.SideBetTo, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SideBetType", 5954, 40, r.SideBetType, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SideBetSplitIncreases", 5994, 40, r.SideBetSplitIncreases, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SideBetDoubleIncreases", 6034, 40, r.SideBetDoubleIncreases, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SideBetMultiply", 6074, 40, r.SideBetMultiply, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SideBetInIba", 6114, 40, r.SideBetInIba, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SideBetAfterDeal", 6154, 40, r.SideBetAfterDeal, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SideBetUpcardTable", 6194, 440, r.SideBetUpcardTable, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SideBetNoBetAfterBj", 6634, 40, r.SideBetNoBetAfterBj, 2, Shape{0, ' ', {0, 0, 0, 0}});
    f("SeatReservedTail", 6674, 3726, r.SeatReservedTail, 3726, Shape{3726, ' ', {0, 0, 0, 0}});
}

void decode(SeatSetupRecord& r) {
    visitFields(r, [&](const char*, std::size_t off, std::size_t, auto& member, std::size_t es, const Shape& s) {
        setup_detail::readField(r.image, off, member, es, s);
    });
}

}  // namespace

SeatSetupRecord::SeatSetupRecord() { decode(*this); }

SeatSetupRecord SeatSetupRecord::fromBytes(Bytes bytes) {
    if (bytes.size() != kSize)
        throw std::invalid_argument("a seat set-up record holds " + std::to_string(kSize) + " bytes, not " +
                                    std::to_string(bytes.size()));
    SeatSetupRecord r;
    r.image = ByteImage(std::move(bytes));
    decode(r);
    return r;
}

Bytes SeatSetupRecord::toBytes() const {
    ByteImage out = image;
    visitFields(*this, [&](const char*, std::size_t off, std::size_t, const auto& member, std::size_t es,
                           const Shape& s) { setup_detail::writeField(out, off, member, es, s); });
    return std::move(out.bytes());
}

const std::vector<SetupFieldInfo>& SeatSetupRecord::fieldTable() {
    static const std::vector<SetupFieldInfo> table = [] {
        std::vector<SetupFieldInfo> t;
        SeatSetupRecord r;
        visitFields(r, [&](const char* name, std::size_t off, std::size_t size, auto&, std::size_t, const Shape&) {
            t.push_back({name, off, size});
        });
        return t;
    }();
    return table;
}

}  // namespace zb
