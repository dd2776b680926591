// Statistics of the Multi-Tracking engine: the cells of streaks, hours and
// drawdowns, and what rounds of given cards add to the tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/class/zbg.h"
#include "engine/multi/multi_round.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

using zbg::multi::drawdownBucket;
using zbg::multi::hourCell;
using zbg::streakCell;

TEST(MultiStatisticsCells, Streaks) {
    const struct {
        int streak, cell;
    } cases[] = {{1, 0}, {5, 4}, {21, 20}, {25, 20}, {-1, 21}, {-3, 23}, {-21, 41}, {-40, 41}};
    for (const auto& c : cases)
        EXPECT_EQ(streakCell(c.streak), c.cell) << c.streak;
}

TEST(MultiStatisticsCells, Hours) {
    const struct {
        int halfUnits, cell;
    } cases[] = {{0, 0},      {1, 1},    {2, 2},    {3, 2},     {35, 18},    {416, 209},
                 {1000, 209}, {-1, 211}, {-2, 212}, {-35, 228}, {-416, 419}, {-1000, 419}};
    for (const auto& c : cases)
        EXPECT_EQ(hourCell(c.halfUnits), c.cell) << c.halfUnits;
}

TEST(MultiStatisticsCells, Drawdowns) {
    const struct {
        int64_t tenths;
        int bucket;
    } cases[] = {{1, 0},    {500, 0},  {501, 1},  {1000, 1},  {2000, 2},
                 {2001, 3}, {5000, 5}, {7500, 6}, {10000, 7}, {10001, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(drawdownBucket(c.tenths), c.bucket) << c.tenths;
}

using Rules = std::function<void(zb::SetupPair&)>;
using Pokes = std::function<void(zbg::ZbG&)>;

class MultiStatistics : public ::testing::Test {
protected:
    zbfix::FixtureFolder folder{"multi_statistics"};

    std::unique_ptr<zbg::ZbG> play(const std::string& cards, const Rules& rules = {},
                                   const Pokes& pokes = {}) {
        zb::SetupPair pair = zbfix::gameR1Seats(1);
        pair.sim.MassiveData = -1;
        if (rules) rules(pair);
        pair = zbfix::withDebugCards(std::move(pair), cards);
        folder.writeSetup("statistics", pair);
        auto z = folder.startRun("statistics", 7);
        if (pokes) pokes(*z);
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, 1);
        return z;
    }
};

// A natural pushed by the dealer's natural, with the insurance won, is a
// won hand.
TEST_F(MultiStatistics, AHandPushedWithTheInsuranceWonIsWon) {
    auto z = play(
        "1,1,10,10", [](zb::SetupPair& p) { p.sim.InsuranceChar = 1; },
        [](zbg::ZbG& g) {
            for (int i = 0; i < 132; ++i)
                g.run.InsuranceCells[i] = -9999;
        });
    EXPECT_EQ(z->zxsttccnthdw(40), 1);
    EXPECT_EQ(z->zxsttccnthdt(40), 0);
    EXPECT_EQ(z->zxsttccnttwl(40), 10);
    // The insurance costs half a bet: three half units in all.
    EXPECT_EQ(z->zxsttccnttub(40), 3);
    EXPECT_EQ(z->zxsttccntpbj(40), 1);
}

// A push adds one round to the squares' count and nothing to the squares.
TEST_F(MultiStatistics, APushAddsNoSquare) {
    auto z = play("10,10,7,7");
    EXPECT_EQ(z->zxsttccntsqh(40), 1);
    EXPECT_EQ(z->zxsttccntsqn(40), 0.0);
    z = play("10,10,7,6,10");
    EXPECT_EQ(z->zxsttccntsqn(40), 100.0);
    EXPECT_EQ(z->zxsttccntsqr(40), 100.0);
}

// The dealer's totals by up card: a natural in its own cell, a dealer who
// did not play at his soft total.
TEST_F(MultiStatistics, DealerTotals) {
    auto z = play("10,1,10,10");
    EXPECT_EQ(z->zzxDealerTotals(0, 27), 1) << "a natural under an ace: cell 270";
    // 16 against an ace busts on a ten; the dealer's A,6 is not played and
    // stands as a soft 17.
    z = play("10,1,6,6,10");
    EXPECT_EQ(z->zzxDealerTotals(0, 17), 1);
    // Starting hands: 10,6 is hard row 14, 10,10 a pair of tens (row 19).
    EXPECT_EQ(z->zxhtvdocctab(14 * 10 + 0), 1);
    z = play("10,6,10,10,10");
    EXPECT_EQ(z->zxspvdocctab(19 * 10 + 5), 1);
    EXPECT_EQ(z->zxwnbyhandsp(19 * 10 + 5), 1);
}

}  // namespace
