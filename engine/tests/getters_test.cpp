// Tests of engine: Getters, Rebate, Statistics.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/class/zbg.h"

namespace {

using zbg::ZbG;

// A new object must read zero without any clearStatistics call first. Index 566 is the last one
// accepted by zxsttccntocc, since 567 is refused further down.
TEST(Getters, FreshObjectReadsZeroedTables) {
    auto z = std::make_unique<ZbG>();
    zb::IZbG& e = *z;
    EXPECT_EQ(e.zxsttccntocc(566), 0);
    EXPECT_EQ(e.zxstrccnttwl(986), 0);
    EXPECT_EQ(e.zxstreakunhr(419, 6), 0);
    EXPECT_EQ(e.zzBonusN(8, 6, 80), 0);
    EXPECT_EQ(e.zSessSD(55), 0.0);
}

// These getters must neither throw nor read a table for a negative or very large index, unlike the
// range-checked getters below.
TEST(Getters, AlwaysZeroGroupForAnyIndex) {
    auto z = std::make_unique<ZbG>();
    zb::IZbG& e = *z;
    for (int32_t i : {-5, 0, 12345}) {
        EXPECT_EQ(e.zxstatskidep(i), 0);
        EXPECT_EQ(e.zQLMwl(i), 0);
        EXPECT_EQ(e.zindexDD(i), 0);
        EXPECT_EQ(e.GetReport1(i), 0.0);
        EXPECT_EQ(e.GetReport4(i), 0.0f);
    }
}

// Values are planted at hand-computed flat offsets and read back by separate indices, which pins
// the layout. The factor on each index is the product of the extents before it: for zzBonusU_, 63
// is 9 * 7, so (4, 5, 70) lands at 4 + 45 + 4410 = 4459.
TEST(Getters, MultiIndexTablesStoreFirstIndexFastest) {
    auto z = std::make_unique<ZbG>();
    z->stats.zxstreakunhr_[3 + 420 * 2] = 11;
    z->stats.zzBonusU_[4 + 9 * 5 + 63 * 70] = 12;
    z->stats.zzxDealerTotals_[7 + 10 * 26] = 13;
    zb::IZbG& e = *z;
    EXPECT_EQ(e.zxstreakunhr(3, 2), 11);
    EXPECT_EQ(e.zzBonusU(4, 5, 70), 12);
    EXPECT_EQ(e.zzxDealerTotals(7, 26), 13);
}

// The ties at 2.5 and -2.5 tell this rule from rounding away from zero, which would give 3 and -3;
// 3.5 gives 4 under both rules.
TEST(Getters, SquaredCountRoundsHalfToEven) {
    auto z = std::make_unique<ZbG>();
    z->stats.zxsttccntsqnf_[0] = 2.5f;
    z->stats.zxsttccntsqnf_[1] = 3.5f;
    z->stats.zxsttccntsqnf_[2] = -2.5f;
    EXPECT_EQ(z->zxsttccntsqnf(0), 2);
    EXPECT_EQ(z->zxsttccntsqnf(1), 4);
    EXPECT_EQ(z->zxsttccntsqnf(2), -2);
}

TEST(Getters, IndexOutsideTableIsRefused) {
    auto z = std::make_unique<ZbG>();
    EXPECT_THROW(z->zxsttccntocc(567), std::out_of_range);
    EXPECT_THROW(z->zxsttccntocc(-1), std::out_of_range);
    EXPECT_THROW(z->zxstreakhnds(42, 0), std::out_of_range);
}

// One row serves both the Tc and the Rc tables, so the two families must give the same results for
// the same inputs.
struct RebateCase {
    const char* what;
    int32_t rebatePerHand;
    int32_t factor;
    int32_t stake, extra;  // A[i], B[i]
    int32_t stored;
    int32_t tub, twl, tubI;  // expected getter results
};

// c = (1000 - factor) / 1000; tub = v - 2c(A+B), twl = v + 10c(A+B), tubI = v - cA.
const RebateCase kRebateCases[] = {
    {"no rebate returns stored", 0, 500, 10, 10, 100, 100, 100, 100},
    {"rebate with empty accumulators", -1, 500, 0, 0, 100, 100, 100, 100},
    {"half rebate", -1, 500, 10, 4, 100, 100 - 14, 100 + 70, 100 - 5},
    {"rounding halves to even", -1, 750, 1, 0, 100, 100, 102, 100},  // 99.5 -> 100, 102.5 -> 102, 99.75 -> 100
    {"factor zero is full rebate", -1, 0, 3, 2, -50, -50 - 10, -50 + 50, -50 - 3},
};

class Rebate : public ::testing::TestWithParam<RebateCase> {};

// In the half rebate row c is 0.5 and A+B is 14, so tub loses 14 and twl gains 70, while tubI
// loses only 0.5 * 10 = 5 because B is left out.
TEST_P(Rebate, AdjustsMoneyAndUnitGetters) {
    const auto& c = GetParam();
    auto z = std::make_unique<ZbG>();
    z->setup.RebatePerHand = c.rebatePerHand;
    z->setup.RebateFactor = c.factor;
    // The offsets are 202 and 493; they differ, so a getter reading the other family's
    // accumulators would find zeros there.
    const int tc = 81 * 2 + 40, rc = 141 * 3 + 70;
    z->stats.RebateStakeTc_[tc] = c.stake;
    z->stats.RebateExtraTc_[tc] = c.extra;
    z->stats.RebateStakeRc_[rc] = c.stake;
    z->stats.RebateExtraRc_[rc] = c.extra;
    z->stats.zxsttccnttub_[tc] = z->stats.zxsttccnttwl_[tc] = z->stats.zxsttccnttubI_[tc] = c.stored;
    z->stats.zxstrccnttub_[rc] = z->stats.zxstrccnttwl_[rc] = z->stats.zxstrccnttubI_[rc] = c.stored;
    EXPECT_EQ(z->zxsttccnttub(tc), c.tub) << c.what;
    EXPECT_EQ(z->zxsttccnttwl(tc), c.twl) << c.what;
    EXPECT_EQ(z->zxsttccnttubI(tc), c.tubI) << c.what;
    EXPECT_EQ(z->zxstrccnttub(rc), c.tub) << c.what;
    EXPECT_EQ(z->zxstrccnttwl(rc), c.twl) << c.what;
    EXPECT_EQ(z->zxstrccnttubI(rc), c.tubI) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, Rebate, ::testing::ValuesIn(kRebateCases));

// The cells are made nonzero first because a fresh object already reads zero, and the checks would
// otherwise pass even if clearStatistics did nothing.
TEST(Statistics, ClearZeroesEveryTable) {
    auto z = std::make_unique<ZbG>();
    z->stats.zxsttccntocc_[5] = 1;
    z->stats.zSessSD_[3] = 2.0;
    z->stats.zxsttccntsqrf_[600] = 3.0f;
    z->stats.RebateExtraRc_[986] = 4;
    z->stats.clearStatistics();
    EXPECT_EQ(z->stats.zxsttccntocc_[5], 0);
    EXPECT_EQ(z->stats.zSessSD_[3], 0.0);
    EXPECT_EQ(z->stats.zxsttccntsqrf_[600], 0.0f);
    EXPECT_EQ(z->stats.RebateExtraRc_[986], 0);
}

}  // namespace
