// The composition-dependent tables of the Standard build: the defaults
// every hand of a total takes from the plane's compiled cells, the
// strategy's entries and the marks they leave, the running-count and
// half-point forms, and the release of empty tables.
#include <gtest/gtest.h>

#include <memory>

#include "engine/standard/setup/setup_steps.h"
#include "engine/standard/tests/support/setup_support.h"

namespace {

using zbg::ZbG;

// Kinds of the strategy's composition entries.
enum Kind { kStand = 0, kDouble = 1, kSurrender = 2, kInsurance = 3 };

class CompositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        g = std::make_unique<ZbG>();
        g->seedForTest(3);
        g->Init();
        g->standard.PlaneWidth = 300;
        // Plane 1's compiled cells: hard t against up-card u at 40 + the
        // index u - t / 4 (any recognisable value).
        for (int u = 1; u <= 10; ++u)
            for (int t = 2; t <= 21; ++t) {
                const auto v = static_cast<int16_t>(40 + index(u, t));
                g->run.HardStandCells[cell(u, t)] = v;
                g->run.HardDoubleCells[cell(u, t)] = v;
                g->run.SurrenderCells[cell(u, t)] = v;
            }
        std::memset(g->run.CdSurrender2[0], 220, sizeof g->run.CdSurrender2[0]);
    }
    static int index(int u, int t) { return u - t / 4; }
    static int cell(int u, int t) { return 300 + 30 * (u - 1) + t; }
    // Adds an entry of `kind` to the loaded strategy.
    void entry(Kind kind, int up, int a, int b, int c, int value) {
        auto& r = g->setup.StrategyRecord;
        const int e = r.CdIndexCounts[kind]++;
        r.cdIndexCard(kind, e) = static_cast<uint8_t>(up);
        r.cdIndexHand(kind, e, 0) = static_cast<uint8_t>(a);
        r.cdIndexHand(kind, e, 1) = static_cast<uint8_t>(b);
        r.cdIndexHand(kind, e, 2) = static_cast<uint8_t>(c);
        r.cdIndexValue(kind, e) = static_cast<uint8_t>(value);
    }
    void build() { zbg::standard::buildCompositionTables(*g, 1); }
    uint8_t stand2(int u, int a, int b) const { return g->run.CdHardStand2[0][1][u][a][b]; }
    uint8_t stand3(int u, int a, int b, int c) const { return g->run.CdHardStand3[0][1][u][a][b][c]; }
    uint8_t surrender(int u, int a, int b) const { return g->run.CdSurrender2[0][1][u][a][b]; }
    uint8_t doubles(int u, int a, int b) const { return g->run.CdHardDouble2[0][1][u][a][b]; }

    std::unique_ptr<ZbG> g;
};

TEST_F(CompositionTest, AHardStandEntryAndTheDefaultsOfItsTotal) {
    entry(kStand, 10, 10, 2, 0, 101);
    build();
    EXPECT_EQ(g->run.CdPresent2, -1);
    EXPECT_EQ(g->run.CdPresent3, 0);
    EXPECT_EQ(stand2(10, 10, 2), 101);
    EXPECT_EQ(stand2(10, 2, 10), 101);
    // Every other 12 against a ten keeps the total's index + 100.
    EXPECT_EQ(stand2(10, 9, 3), 100 + index(10, 12));
    EXPECT_EQ(stand2(4, 8, 8), 100 + index(4, 16));
    EXPECT_EQ(stand3(10, 5, 4, 3), 100 + index(10, 12));
    EXPECT_EQ(g->run.HardStandCells[cell(10, 12)], 9876);
    EXPECT_EQ(g->run.HardStandCells[cell(10, 13)], 40 + index(10, 13));
    // Totals outside 12..17 take nothing.
    EXPECT_EQ(stand2(10, 9, 9), 0);
}

TEST_F(CompositionTest, AThreeCardEntryFillsEveryOrder) {
    entry(kStand, 10, 4, 3, 5, 99);
    entry(kStand, 10, 4, 4, 4, 97);
    build();
    EXPECT_EQ(g->run.CdPresent3, -1);
    for (auto [a, b, c] : {std::tuple{4, 3, 5}, {4, 5, 3}, {3, 4, 5}, {3, 5, 4}, {5, 4, 3}, {5, 3, 4}})
        EXPECT_EQ(stand3(10, a, b, c), 99) << a << b << c;
    EXPECT_EQ(stand3(10, 4, 4, 4), 97);
    EXPECT_EQ(g->run.HardStandCells[cell(10, 12)], 9876);
}

TEST_F(CompositionTest, EntriesSwitchedOffOrNotOfCardsAreSkipped) {
    entry(kStand, 100, 10, 2, 0, 101);   // switched off
    entry(kStand, 10, 11, 2, 0, 101);    // no such card
    entry(kDouble, 0, 6, 5, 0, 95);      // no such up-card
    entry(kSurrender, 11, 10, 6, 0, 95);
    entry(kInsurance, 1, 10, 12, 0, 60);
    build();
    EXPECT_EQ(g->run.CdPresent2, 0);
    EXPECT_EQ(g->run.CdDoublePresent, 0);
    EXPECT_EQ(g->run.CdSurrenderPresent, 0);
    EXPECT_EQ(g->run.CdSplitPresent, 0);
    EXPECT_EQ(g->run.HardStandCells[cell(10, 12)], 40 + index(10, 12));
}

TEST_F(CompositionTest, DoublingAndSurrenderEntriesAndTheirDefaults) {
    entry(kDouble, 6, 6, 5, 0, 95);
    entry(kSurrender, 10, 9, 7, 0, 102);
    build();
    EXPECT_EQ(doubles(6, 6, 5), 95);
    EXPECT_EQ(doubles(6, 5, 6), 95);
    EXPECT_EQ(g->run.HardDoubleCells[cell(6, 11)], -9876);
    // Every hard 5..11 has its default, 11 and 5 included.
    EXPECT_EQ(doubles(6, 9, 2), 100 + index(6, 11));
    EXPECT_EQ(doubles(6, 3, 2), 100 + index(6, 5));
    EXPECT_EQ(doubles(6, 6, 6), 0);
    EXPECT_EQ(surrender(10, 9, 7), 102);
    EXPECT_EQ(g->run.SurrenderCells[cell(10, 16)], -9876);
    EXPECT_EQ(surrender(10, 10, 6), 100 + index(10, 16));
    // Surrender totals 5..7 read their own cells; 10 and 18 stay "never"
    // without the strategy's extra surrender rows.
    EXPECT_EQ(surrender(10, 3, 2), 100 + index(10, 5));
    EXPECT_EQ(surrender(10, 4, 3), 100 + index(10, 7));
    EXPECT_EQ(surrender(10, 6, 4), 220);
    EXPECT_EQ(surrender(10, 9, 9), 220);
    // With them, 10 too.
    g->setup.StrategyRecord.EarlySurrender = -1;
    build();
    EXPECT_EQ(surrender(10, 6, 4), 100 + index(10, 10));
}

TEST_F(CompositionTest, DefaultsKeepWithinTheIndexRange) {
    g->run.HardStandCells[cell(10, 12)] = 32040;  // never
    g->run.HardStandCells[cell(10, 13)] = -31960; // always
    build();
    EXPECT_EQ(stand2(10, 10, 2), 199);
    EXPECT_EQ(stand2(10, 10, 3), 1);
}

TEST_F(CompositionTest, RunningCountBytesAreThirtyHigherAndStayWithinTheByte) {
    g->setup.RunningCountOnly[0] = -1;
    // The cells of a running-count strategy carry 70.
    g->run.HardStandCells[cell(10, 16)] = 70 + 5;
    entry(kStand, 10, 10, 2, 0, 240);
    entry(kInsurance, 0, 10, 10, 0, 150);
    build();
    EXPECT_EQ(stand2(10, 10, 2), 255);  // 240 + 30 kept to the byte
    EXPECT_EQ(stand2(10, 10, 6), 135);  // index 5: 105 + 30
    EXPECT_EQ(surrender(10, 9, 9), 250);  // an untouched surrender element
    EXPECT_EQ(g->run.CdSplit[0][1][10][10], 180);
    EXPECT_EQ(g->run.CdSplitPresent, -1);
}

TEST(HalfPointCompositionTest, IndexesDoubledAroundOneHundredWithinTheByte) {
    struct Case {
        uint8_t before, after;
    };
    for (const Case c : {Case{60, 20}, {30, 1}, {0, 0}, {100, 100}, {130, 160}, {180, 199}, {99, 98}, {1, 1}})
        EXPECT_EQ(zbg::standard::halfPointCompositionByte(c.before), c.after) << int(c.before);
}

class CompositionSetUpTest : public standard_test::StandardSetupTest {};

TEST_F(CompositionSetUpTest, AStrategyWithoutEntriesLeavesNoTableAndNoMark) {
    pair = zbfix::countingGame(1);
    run();
    const auto& run = z->run;
    EXPECT_EQ(run.CdPresent2 | run.CdPresent3 | run.CdSurrenderPresent | run.CdDoublePresent | run.CdSplitPresent, 0);
    EXPECT_EQ(run.CdStandOn, 0);
    for (int i = 0; i <= run.IndexTableLast; ++i) {
        ASSERT_NE(run.HardStandCells[i], 9876) << i;
        ASSERT_NE(run.HardDoubleCells[i], -9876) << i;
        ASSERT_NE(run.SurrenderCells[i], -9876) << i;
    }
    EXPECT_EQ(run.CdSurrender2[0][0][10][9][7], 0);  // released
}

TEST_F(CompositionSetUpTest, HalfPointEntriesAreDoubledLikeTheCells) {
    auto r = standard_test::hiLo("Composition");
    r.CdIndexCounts[0] = 1;
    r.cdIndexCard(0, 0) = 10;
    r.cdIndexHand(0, 0, 0) = 10;
    r.cdIndexHand(0, 0, 1) = 2;
    r.cdIndexValue(0, 0) = 103;  // +3
    folder.writePlay(42, r);
    pair = zbfix::countingGame(1);
    pair.seat.SeatPlayNumber[0] = 42;
    pair.seat.SeatHalfTcChar[0] = 'Y';
    run();
    EXPECT_EQ(z->run.CdStandOn, -1);
    EXPECT_EQ(z->run.CdHardStand2[0][0][10][10][2], 106);
    // 16 v T at 0 is 40 doubled: 40; the default of 16 v T stays 100.
    EXPECT_EQ(z->run.CdHardStand2[0][0][10][10][6], 100);
    EXPECT_EQ(z->run.HardStandCells[270 + 12], 9876);
}

}  // namespace
