// Small engine members and the cell helpers of the decision tables.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/class/zbg.h"

namespace {

using zbg::ZbG;

struct RoundCase {
    float x;
    int16_t expected;
};

// The expected values follow floor(x + 0.5): -2.5 becomes floor(-2.0) = -2 and -0.6 becomes
// floor(-0.1) = -1, so a negative half moves toward zero.
TEST(BiasedRound, HalvesGoUpAndOthersToTheNearest) {
    auto z = std::make_unique<ZbG>();
    const RoundCase cases[] = {{2.5f, 3}, {-2.5f, -2}, {-0.6f, -1}, {3.4f, 3}, {0.0f, 0}, {-0.5f, 0}, {7.49f, 7}};
    for (const auto& c : cases) {
        float x = c.x;
        EXPECT_EQ(z->BiasedRound(x), c.expected) << c.x;
    }
}

TEST(BiasedRound, ValueOutsideSixteenBitsIsAnError) {
    auto z = std::make_unique<ZbG>();
    // 40000 is above 32767, the largest int16_t, so the call has to throw instead of returning a
    // wrapped value.
    float x = 40000.0f;
    EXPECT_THROW(z->BiasedRound(x), zb::EngineError);
}

// Up to 52 the value is ((id - 1) mod 13) + 1, capped at 10: 22 gives 21 mod 13 + 1 = 9, and 24
// gives 11, capped to 10. Identity 60 shows that the cycle does not continue past 52: it would
// give 8, but 10 is expected.
TEST(CardIt, IdentityToCardValue) {
    auto z = std::make_unique<ZbG>();
    const struct {
        int16_t id;
        int32_t value;
    } cases[] = {{1, 1}, {14, 1}, {40, 1}, {24, 10}, {52, 10}, {10, 10}, {11, 10}, {13, 10}, {22, 9}, {35, 9}, {60, 10}};
    for (const auto& c : cases) {
        int16_t id = c.id;
        EXPECT_EQ(z->CardIt(id), c.value) << c.id;
    }
}

// A bet packs hands and units as 1000 x hands + units, and the result is their product: 3005 gives
// 3 x 5 = 15. Below 1000 there are no extra hands, so 150 gives 0.
TEST(TChips, UnitsOnTheExtraHands) {
    auto z = std::make_unique<ZbG>();
    const struct {
        int32_t bet;
        int16_t chips;
    } cases[] = {{3005, 15}, {1200, 200}, {150, 0}, {4, 0}, {1001, 1}, {2010, 20}};
    for (const auto& c : cases) {
        int32_t bet = c.bet;
        EXPECT_EQ(z->TChips(bet), c.chips) << c.bet;
    }
    // Values no bet takes are worked out without overflowing.
    for (int32_t bet : {INT32_MAX, INT32_MIN, 2147483000, -2147483000})
        EXPECT_NO_THROW(z->TChips(bet)) << bet;
}

// Slots 8 to 17 print as slot + 92, so 12 gives 104. The neighbours 7 and 18 pin both ends of that
// range; outside it the number is printed unchanged.
TEST(StrategyCodeText, SlotsEightToSeventeenAreFiles100To109) {
    EXPECT_EQ(zbg::SetupState::StrategyCodeText(12), "104");
    EXPECT_EQ(zbg::SetupState::StrategyCodeText(8), "100");
    EXPECT_EQ(zbg::SetupState::StrategyCodeText(17), "109");
    EXPECT_EQ(zbg::SetupState::StrategyCodeText(7), "7");
    EXPECT_EQ(zbg::SetupState::StrategyCodeText(18), "18");
    EXPECT_EQ(zbg::SetupState::StrategyCodeText(20005), "20005");
}

struct CellCase {
    int16_t cell;
    int32_t expected;
};

// Plain cells above the high end become 32000 and those below the low end -32000. Cells near 31500
// are judged by their distance from it: 31507 is +7 and 31494 is -6, and both become -32000, while
// +4 and -5 stay. 1010 and 32000 pass through although they exceed 5.
TEST(ClampStrategyCell, IndexesOutsideTheRangeBecomeNeverOrAlways) {
    auto z = std::make_unique<ZbG>();
    z->setup.IndexRangeHigh = 5;
    z->setup.IndexRangeLow = -5;
    const CellCase cases[] = {{7, 32000}, {-6, -32000}, {31507, -32000}, {31504, 31504}, {31495, 31495},
                              {31494, -32000}, {5, 5}, {-5, -5}, {1010, 1010}, {32000, 32000}};
    for (const auto& c : cases) {
        // No case expects 0, so a call that left out unwritten would fail.
        int32_t out = 0;
        z->setup.ClampStrategyCell(c.cell, out);
        EXPECT_EQ(out, c.expected) << c.cell;
    }
}

TEST(DecodeStrategyCell, StoredValuesForTheIndexTables) {
    auto z = std::make_unique<ZbG>();
    z->setup.IndexRangeHigh = 10;
    z->setup.IndexRangeLow = -10;
    z->setup.LoadSeat = 2;
    const struct {
        int16_t cell;
        int16_t rewritten;
        int32_t result;
    } cases[] = {
        {3, 3, 43},             // an index is stored plus 40
        {1003, 10, 50},         // symbolic 13, clamped in place to the high end
        {1006, 10, 50},         {1008, 2, 42},
        {1009, 10, 50},         {10017, -10, 30},  // -99 clamped to the low end
        {1100, 1100, 31000},    // other symbolic codes
        {-1049, -1049, -1049},  // a marker
        {-5000, -5000, -5000},  // -9999 .. -2902 kept as it is
        {-25000, -25000, -24960},
        {-31400, -31400, -31360},
        {25000, 25000, 25040},  // running-count cells are not clamped
        {32000, 32000, 32040},
        {-32000, -32000, -31960},
    };
    for (const auto& c : cases) {
        // The call may rewrite its argument, so the cell and the result are checked separately:
        // 1003 leaves 10 in cell and 50 in out.
        int16_t cell = c.cell;
        int32_t out = 0;
        z->setup.DecodeStrategyCell(cell, out);
        EXPECT_EQ(cell, c.rewritten) << c.cell;
        EXPECT_EQ(out, c.result) << c.cell;
    }
}

TEST(DecodeStrategyCell, HalfTrueCountAndRunningCountSeats) {
    auto z = std::make_unique<ZbG>();
    z->setup.LoadSeat = 1;
    z->setup.HalfCountSeat[1] = -1;
    int16_t cell = 3;
    int32_t out = 0;
    z->setup.DecodeStrategyCell(cell, out);
    EXPECT_EQ(out, 46);  // 2 x 3 + 40
    cell = 500;          // beyond the half-count range: plain
    // The raised limit keeps 500 inside the range, so 540 shows the offset of 40 without doubling
    // or clamping.
    z->setup.IndexRangeHigh = 999;
    z->setup.DecodeStrategyCell(cell, out);
    EXPECT_EQ(out, 540);
    z->setup.HalfCountSeat[1] = 0;
    z->setup.RunningCountOnly[1] = -1;
    cell = -4;
    z->setup.IndexRangeHigh = 99;
    z->setup.DecodeStrategyCell(cell, out);
    EXPECT_EQ(out, 66);  // -4 + 70
    // Another seat's flags do not apply.
    z->setup.LoadSeat = 0;
    // Set again because the previous call could have rewritten cell.
    cell = -4;
    z->setup.DecodeStrategyCell(cell, out);
    EXPECT_EQ(out, 36);
}

TEST(XTables, StandTablesReadRunningCountCellsPlus50000) {
    auto z = std::make_unique<ZbG>();
    // Flat index with v running fastest: 8 values of v, 7 of k (8 x 7 = 56) and 11 of h (56 x 11 =
    // 616). For example, at(2, 1, 3, 4) is 2 + 8 + 168 + 2464 = 2642.
    auto at = [](int v, int k, int h, int d) { return static_cast<std::size_t>(v + 8 * k + 56 * h + 616 * d); };
    z->setup.StrategyRecord.IndexCells[at(2, 1, 3, 4)] = -25000;  // hard stand
    z->setup.StrategyRecord.IndexCells[at(2, 4, 3, 4)] = -25099;  // soft stand
    z->setup.StrategyRecord.IndexCells[at(2, 3, 3, 4)] = -25000;  // hard double: stays
    // -25100 and -24900 lie just outside the shifted range, so both are read back unchanged even
    // from a stand table.
    z->setup.StrategyRecord.IndexCells[at(2, 1, 5, 4)] = -25100;
    z->setup.StrategyRecord.IndexCells[at(2, 1, 6, 4)] = -24900;
    z->setup.StrategyExtension.ExtensionCells[at(1, 0, 2, 15 - 10)] = 77;
    auto read = [&](int v, int k, int h, int d) {
        int16_t a = v, b = k, c = h, e = d;
        return z->XTables(a, b, c, e);
    };
    EXPECT_EQ(read(2, 1, 3, 4), 25000);
    // -25099 + 50000 = 24901, the last cell before the lower bound.
    EXPECT_EQ(read(2, 4, 3, 4), 24901);
    EXPECT_EQ(read(2, 3, 3, 4), -25000);
    EXPECT_EQ(read(2, 1, 5, 4), -25100);
    EXPECT_EQ(read(2, 1, 6, 4), -24900);
    EXPECT_EQ(read(1, 0, 2, 15), 77);  // dealer columns from 10 come from record 2
    // Flattened, v = 8 would land on the cell of v = 0, k = 1, so each coordinate needs its own
    // range check.
    EXPECT_THROW(read(8, 0, 0, 0), zb::EngineError);
    EXPECT_THROW(read(0, 0, 0, 23), zb::EngineError);
}

}  // namespace
