// Half counts in a batch: the decision by the player's first strategy and
// seat options, the lowest count tracked it transforms, the slots of a
// running-count strategy in half points, and on the one-player build the
// back-counting thresholds doubled and moved by half a point as the true
// counts are rounded.
#include <gtest/gtest.h>

#include <string>

#include "common/records/bet_strategy_record.h"
#include "engine/quillam/half_counts.h"
#include "engine/quillam/tests/batch_support.h"
#include "engine/tests/fixtures/fixtures.h"

namespace half_count_cases {

namespace q = zbg::quillam;

struct DecisionCase {
    const char* what;
    q::HalfCountInput in;
    const char* halfCounts;
    char seatFlag;
    int32_t lowestCode;
};

q::HalfCountInput plainCount(int32_t rounding, char flag) {
    q::HalfCountInput in;
    in.countType = 1;
    in.fiveTenths = 10;
    in.tcRounding = rounding;
    in.seatFlag = flag;
    in.lowestCode = 37;
    return in;
}

template <class F>
q::HalfCountInput with(q::HalfCountInput in, F change) {
    change(in);
    return in;
}

TEST(HalfCountDecision, ByStrategyAndSeatOptions) {
    const DecisionCase cases[] = {
        {"truncated, flag Y", plainCount(1, 'Y'), "Y", 'Y', 33},
        {"truncated, flag N", plainCount(1, 'N'), "Y", 'Y', 33},
        {"floored", plainCount(2, 'N'), "Y", 'Y', 33},
        {"rounded halves to even", plainCount(3, 'Y'), "N", 'N', 37},
        {"rounded", plainCount(0, 'Y'), "N", 'N', 37},
        {"the seat refuses half counts", plainCount(1, 'X'), "N", 'N', 37},
        {"the five worth three points", with(plainCount(1, 'N'), [](auto& i) { i.fiveTenths = 30; }), "N", 'N', 37},
        {"a starting count", with(plainCount(1, 'N'), [](auto& i) { i.startingCount = -4; }), "N", 'N', 37},
        {"a custom true-count table", with(plainCount(1, 'Y'), [](auto& i) { i.customTc = true; }), "N", 'N', 37},
        {"count type 4", with(plainCount(1, 'N'), [](auto& i) { i.countType = 4; }), "N", 'N', 37},
        {"by running count", with(plainCount(1, 'N'), [](auto& i) { i.countType = 2; }), "N", 'N', 37},
        {"by running count in half points",
         with(plainCount(1, 'N'), [](auto& i) { i.countType = 2, i.halvesFlag = true; }), "Z", 'N', 37},
        {"in half points, the flag as set", with(plainCount(3, 'X'), [](auto& i) { i.halvesFlag = true; }), "X",
         'X', 37},
    };
    for (const DecisionCase& c : cases) {
        const q::HalfCountDecision d = q::decideHalfCounts(c.in);
        EXPECT_EQ(d.halfCounts, c.halfCounts) << c.what;
        EXPECT_EQ(d.seatFlag, c.seatFlag) << c.what;
        EXPECT_EQ(d.lowestCode, c.lowestCode) << c.what;
        EXPECT_EQ(d.halfRounding, c.in.tcRounding) << c.what;
    }
    // The slots of "Z": half way towards count index 39, halves to even.
    EXPECT_EQ(q::lowestSlotForZ(35), 38);
    EXPECT_EQ(q::lowestSlotForZ(36), 38);
    EXPECT_EQ(q::lowestSlotForZ(37), 39);
}

// The one-player build: Hi-Lo (the five worth one point, starting at 0), a
// back-counter entering at +2 and leaving at -1 or 0, true counts floored or
// truncated.
struct ThresholdCase {
    int16_t rounding;
    int16_t exitValue;
    const char* halfCounts;
    int32_t entry, exit, leave;
};

class HalfCountRun : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(HalfCountRun, ThresholdsDoubledAndMovedOnce) {
    const ThresholdCase& c = GetParam();
    zbfix::FixtureFolder folder("batch_half_counts");
    zb::SetupPair pair = zbfix::countingGame(1);
    pair.seat.SeatTcRounding[0] = c.rounding;
    pair.seat.SeatBetNumber[0] = 29998;
    pair.sim.QmLowestCountCode = batch_support::kLowestCountCode;
    pair.seat.SetupName = pair.seat.SetupTitle = "Halves";
    ASSERT_EQ(zb::prepareSetupForSave(pair), "");
    folder.writeSetup("Halves", pair);
    zb::BetStrategyRecord bet = zbfix::backCountingRamp(0);
    bet.WongOutValue = c.exitValue;
    zb::writeBetStrategy(folder.path(), 29998, bet);
    auto z = folder.startRun("Halves", 31);
    EXPECT_EQ(z->props.HalfCounts, c.halfCounts);
    EXPECT_EQ(z->props.HalfRounding, c.rounding);
    const bool halves = std::string(c.halfCounts) == "Y";
    EXPECT_EQ(z->batch.QLMLow, halves ? 33 : 37);
    EXPECT_EQ(z->batch.QLMHigh, halves ? 68 : 72);
    EXPECT_EQ(z->setup.SeatSetup.SeatHalfTcChar[0], halves ? 'Y' : 'N');
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(z->standard.EntryValue[i], c.entry) << i;
        EXPECT_EQ(z->standard.ExitValue[i], c.exit) << i;
        EXPECT_EQ(z->standard.LeaveValue[i], c.leave) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(BatchSetUp, HalfCountRun,
                         ::testing::Values(ThresholdCase{2, -1, "Y", 4, -1, -197},  // floor: up half a point
                                           ThresholdCase{1, -1, "Y", 4, -2, -198},  // truncation: negatives stay
                                           ThresholdCase{1, 0, "Y", 4, 1, -198},    // and 0 moves up
                                           ThresholdCase{3, -1, "N", 2, -1, -99})); // whole counts

}  // namespace half_count_cases
