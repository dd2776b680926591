// The test set-ups themselves: the chart as printed, the strategy records
// as the engine's loader turns them into decision tables and index tables,
// the betting tables, and the rules each set-up gives the engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/class/zbg.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

using zbfix::Play;

constexpr int kAce = 1;
constexpr int kTen = 10;

// ---- The chart ----

TEST(Chart, CellsAsPrinted) {
    const struct {
        char kind;  // h hard, s soft, p pair
        int total, up;
        Play play;
    } cases[] = {
        {'h', 4, 6, Play::Hit},          {'h', 8, 5, Play::Hit},          {'h', 9, 2, Play::Hit},
        {'h', 9, 3, Play::DoubleOrHit},  {'h', 9, 7, Play::Hit},          {'h', 10, 9, Play::DoubleOrHit},
        {'h', 10, kTen, Play::Hit},      {'h', 11, kTen, Play::DoubleOrHit}, {'h', 11, kAce, Play::Hit},
        {'h', 12, 3, Play::Hit},         {'h', 12, 4, Play::Stand},       {'h', 12, 7, Play::Hit},
        {'h', 13, 2, Play::Stand},       {'h', 16, 6, Play::Stand},       {'h', 16, 7, Play::Hit},
        {'h', 16, kAce, Play::Hit},      {'h', 17, kAce, Play::Stand},    {'h', 21, kTen, Play::Stand},
        {'s', 12, 5, Play::Hit},         {'s', 13, 5, Play::Hit},         {'s', 13, 6, Play::DoubleOrHit},
        {'s', 14, 5, Play::DoubleOrHit}, {'s', 16, 4, Play::DoubleOrHit}, {'s', 17, 2, Play::Hit},
        {'s', 17, 3, Play::DoubleOrHit}, {'s', 18, 2, Play::Stand},       {'s', 18, 3, Play::DoubleOrStand},
        {'s', 18, 8, Play::Stand},       {'s', 18, 9, Play::Hit},         {'s', 18, kAce, Play::Hit},
        {'s', 19, 6, Play::Stand},       {'s', 21, kAce, Play::Stand},    {'p', kAce, kAce, Play::Split},
        {'p', 10, 6, Play::Stand},       {'p', 9, 7, Play::Stand},        {'p', 9, 8, Play::Split},
        {'p', 9, kTen, Play::Stand},     {'p', 8, kAce, Play::Split},     {'p', 7, 7, Play::Split},
        {'p', 7, 8, Play::Hit},          {'p', 6, 7, Play::Hit},          {'p', 5, 9, Play::DoubleOrHit},
        {'p', 5, kTen, Play::Hit},       {'p', 4, 4, Play::Hit},          {'p', 4, 5, Play::Split},
        {'p', 3, 7, Play::Split},        {'p', 2, 8, Play::Hit},
    };
    for (const auto& c : cases) {
        const Play got = c.kind == 'h'   ? zbfix::chartHard(c.total, c.up)
                         : c.kind == 's' ? zbfix::chartSoft(c.total, c.up)
                                         : zbfix::chartPair(c.total, c.up);
        EXPECT_EQ(got, c.play) << c.kind << c.total << " v " << c.up;
    }
}

TEST(Chart, HandsOutsideTheChartAreRefused) {
    EXPECT_THROW(zbfix::chartHard(3, 5), std::out_of_range);
    EXPECT_THROW(zbfix::chartHard(22, 5), std::out_of_range);
    EXPECT_THROW(zbfix::chartSoft(22, 5), std::out_of_range);
    EXPECT_THROW(zbfix::chartPair(11, 5), std::out_of_range);
    EXPECT_THROW(zbfix::chartHard(12, 0), std::out_of_range);
    EXPECT_THROW(zbfix::chartSoft(12, 11), std::out_of_range);
}

bool stands(Play p) { return p == Play::Stand || p == Play::DoubleOrStand; }
bool doubles(Play p) { return p == Play::DoubleOrHit || p == Play::DoubleOrStand; }

// ---- The strategy through the engine's loader ----

class FixtureRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { folder = new zbfix::FixtureFolder("test"); }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static zbfix::FixtureFolder* folder;
};
zbfix::FixtureFolder* FixtureRun::folder = nullptr;

// The six tables of the loader, cell (row, column) at row + 10 x column, up
// cards 2..10 in columns 0..8 and the ace in column 9. A chart play is
// "always" (-32000) or "never" (32000) in the table of its decision.
TEST_F(FixtureRun, LoaderTablesMatchTheChartCellByCell) {
    auto z = std::make_unique<zbg::ZbG>();
    z->props.Path = folder->enginePath();
    z->setup.LoadSeat = 0;
    z->setup.StrategyDecks = 6;
    z->setup.StrategyH17 = 0;
    z->setup.StrategyDas = -1;
    z->setup.IndexRangeHigh = 99;
    z->setup.IndexRangeLow = -99;
    z->setup.LoadStrategy = zbfix::kChartStrategy;
    z->ccload();
    auto code = [](bool acts) { return acts ? -32000 : 32000; };
    for (int up = 1; up <= 10; ++up) {
        const int c = up == kAce ? 9 : up - 2;
        auto at = [&](const int16_t* table, int row) { return table[row + 10 * c]; };
        for (int total = 8; total <= 17; ++total)
            EXPECT_EQ(at(z->setup.HardStandTable, 17 - total), code(stands(zbfix::chartHard(total, up))))
                << "hard stand " << total << " v " << up;
        for (int total = 5; total <= 11; ++total)
            EXPECT_EQ(at(z->setup.HardDoubleTable, 11 - total), code(doubles(zbfix::chartHard(total, up))))
                << "hard double " << total << " v " << up;
        for (int soft = 12; soft <= 19; ++soft)
            EXPECT_EQ(at(z->setup.SoftStandTable, 20 - soft), code(stands(zbfix::chartSoft(soft, up))))
                << "soft stand " << soft << " v " << up;
        for (int soft = 13; soft <= 20; ++soft)
            EXPECT_EQ(at(z->setup.SoftDoubleTable, 20 - soft), code(doubles(zbfix::chartSoft(soft, up))))
                << "soft double " << soft << " v " << up;
        EXPECT_EQ(at(z->setup.SplitTable, 0), code(zbfix::chartPair(kAce, up) == Play::Split)) << "aces v " << up;
        for (int pair = 2; pair <= 10; ++pair)
            EXPECT_EQ(at(z->setup.SplitTable, 11 - pair), code(zbfix::chartPair(pair, up) == Play::Split))
                << "pair " << pair << " v " << up;
        for (int row = 0; row <= 9; ++row) EXPECT_EQ(at(z->setup.SurrenderTable, row), 32000) << "surrender v " << up;
    }
    EXPECT_EQ(z->setup.StrategyInsurance, 9999);  // never insure
}

// The index tables the round loop reads, slot = the hand's total (aces as
// 1) or the pair card: a decision is made when the stored true count (40 at
// a true count of 0) reaches the cell.
struct SlotReader {
    zbg::ZbG& z;
    int seat;
    int pos(int up, int slot) const { return seat * z.run.SeatStride + (up - 1) * 30 + slot; }
    bool acts(const int16_t* table, int up, int slot, int storedCount = 40) const {
        return storedCount >= table[pos(up, slot)];
    }
};

void expectChartInIndexTables(zbg::ZbG& z, int seat) {
    const SlotReader r{z, seat};
    for (int up = 1; up <= 10; ++up) {
        for (int total = 4; total <= 21; ++total) {
            const Play p = zbfix::chartHard(total, up);
            EXPECT_EQ(r.acts(z.run.HardStandCells, up, total), stands(p)) << "hard " << total << " v " << up;
            EXPECT_EQ(r.acts(z.run.SplitStandCells, up, total), stands(p)) << "split hand " << total << " v " << up;
            EXPECT_EQ(r.acts(z.run.HardDoubleCells, up, total), doubles(p)) << "hard double " << total << " v " << up;
        }
        for (int soft = 12; soft <= 21; ++soft) {
            const Play p = zbfix::chartSoft(soft, up);
            EXPECT_EQ(r.acts(z.run.SoftStandCells, up, soft - 10), stands(p)) << "soft " << soft << " v " << up;
            if (soft <= 20) {
                EXPECT_EQ(r.acts(z.run.SoftDoubleCells, up, soft - 10), doubles(p)) << "soft double " << soft << " v " << up;
            }
        }
        for (int pair = 1; pair <= 10; ++pair)
            EXPECT_EQ(r.acts(z.run.SplitCells, up, pair), zbfix::chartPair(pair, up) == Play::Split)
                << "pair " << pair << " v " << up;
        for (int total = 4; total <= 21; ++total)
            EXPECT_FALSE(r.acts(z.run.SurrenderCells, up, total, 80)) << "surrender " << total << " v " << up;
    }
}

TEST_F(FixtureRun, GameR1IndexTablesPlayTheChart) {
    auto z = folder->startRun(zbfix::kGameR1, 1);
    ASSERT_EQ(z->setup.SeatCount, 1);
    expectChartInIndexTables(*z, 0);
    // Nobody insures.
    for (int total = 2; total <= 21; ++total) EXPECT_GT(z->run.InsuranceCells[total], 80) << total;
}

TEST_F(FixtureRun, CountingGameIndexPlaysEverySeat) {
    auto z = folder->startRun(zbfix::kCountingSevenSeats, 2);
    ASSERT_EQ(z->setup.SeatCount, 7);
    const struct {
        const char* what;
        int table;  // 0 hard stand, 1 hard double, 2 split
        int total, up, trueCount;
    } indexes[] = {
        {"16 v T", 0, 16, kTen, 0}, {"15 v T", 0, 15, kTen, 4}, {"12 v 3", 0, 12, 3, 2},
        {"12 v 2", 0, 12, 2, 3},    {"16 v 9", 0, 16, 9, 5},    {"13 v 2", 0, 13, 2, -1},
        {"12 v 4", 0, 12, 4, 0},    {"12 v 5", 0, 12, 5, -2},   {"12 v 6", 0, 12, 6, -1},
        {"13 v 3", 0, 13, 3, -2},   {"10 v T", 1, 10, kTen, 4}, {"11 v A", 1, 11, kAce, 1},
        {"9 v 2", 1, 9, 2, 1},      {"10 v A", 1, 10, kAce, 4}, {"9 v 7", 1, 9, 7, 3},
        {"T,T v 5", 2, 10, 5, 5},   {"T,T v 6", 2, 10, 6, 4},
    };
    for (int seat = 0; seat < 7; ++seat) {
        const SlotReader r{*z, seat};
        for (const auto& i : indexes) {
            const int16_t* table = i.table == 0 ? z->run.HardStandCells : i.table == 1 ? z->run.HardDoubleCells : z->run.SplitCells;
            // Acts from the index up, not one below it.
            EXPECT_TRUE(r.acts(table, i.up, i.total, 40 + i.trueCount)) << i.what << " seat " << seat;
            EXPECT_FALSE(r.acts(table, i.up, i.total, 39 + i.trueCount)) << i.what << " seat " << seat;
        }
        // Away from the index cells the chart holds at any count.
        EXPECT_FALSE(r.acts(z->run.HardStandCells, 8, 16, 80)) << seat;
        EXPECT_TRUE(r.acts(z->run.HardStandCells, 6, 13, 0)) << seat;
        EXPECT_FALSE(r.acts(z->run.HardDoubleCells, kAce, 9, 80)) << seat;
        EXPECT_FALSE(r.acts(z->run.SplitCells, 4, 10, 80)) << seat;
        EXPECT_TRUE(r.acts(z->run.SplitCells, kTen, 8, 0)) << seat;
        // Insurance from +3 for every two-card total.
        for (int total = 2; total <= 21; ++total)
            EXPECT_EQ(z->run.InsuranceCells[seat * z->run.InsuranceStride + total], 43) << total << " seat " << seat;
    }
}

TEST_F(FixtureRun, BetTables) {
    const int flat[22] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Column c is the true count c - 1; column 0 every count below 0.
    const int ramp[22] = {1, 1, 1, 2, 4, 6, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    const struct {
        const char* setup;
        int seats;
        const int* bets;
    } cases[] = {{zbfix::kGameR1, 1, flat}, {zbfix::kCountingSevenSeats, 7, ramp}};
    for (const auto& c : cases) {
        auto z = folder->startRun(c.setup, 3);
        for (int seat = 0; seat < c.seats; ++seat) {
            EXPECT_EQ(z->setup.CountBase[seat], 0) << c.setup;
            EXPECT_EQ(z->setup.EntryBet[seat], 0) << c.setup;
            for (int previous : {1, 2, 8, 200})
                for (int col = 0; col < 22; ++col) {
                    EXPECT_EQ(z->setup.BetTable1[seat][previous][col], c.bets[col]) << c.setup << " " << previous << " " << col;
                    EXPECT_EQ(z->setup.BetTable2[seat][previous][col], c.bets[col]) << c.setup << " " << previous << " " << col;
                }
        }
    }
    for (int tc = -5; tc <= 7; ++tc) EXPECT_EQ(zbfix::rampBetUnits(tc), ramp[tc < 0 ? 0 : tc + 1]) << tc;
}

// ---- The rules each set-up gives the engine ----

TEST_F(FixtureRun, RulesAsTheEngineReadsThem) {
    const struct {
        const char* setup;
        int seats, h17, surrenderMinimum, cutBase, maxShoeRounds, mass;
    } cases[] = {
        {zbfix::kGameR1, 1, 0, 99, 313, 1, 0},           // every round from a full shoe
        {zbfix::kGameR1Penetrated, 1, 0, 99, 261, 1000, 0},  // 52 cards behind the cut card
        {zbfix::kCountingOneSeat, 1, -1, 11, 261, 1000, -1},
        {zbfix::kCountingSevenSeats, 7, -1, 11, 261, 1000, -1},
        {zbfix::kTensOnly, 1, 0, 99, 313, 1, 0},
    };
    for (const auto& c : cases) {
        auto z = folder->startRun(c.setup, 4);
        EXPECT_EQ(z->setup.SeatCount, c.seats) << c.setup;
        EXPECT_EQ(z->setup.ShoeSize, 312) << c.setup;
        EXPECT_EQ(z->props.Decks, 6) << c.setup;
        EXPECT_EQ(z->setup.NaturalPayout, 15) << c.setup;
        EXPECT_EQ(z->setup.DealerHitsSoft17, c.h17) << c.setup;
        EXPECT_EQ(z->setup.DoubleAfterSplit, -1) << c.setup;
        EXPECT_EQ(z->setup.ResplitLimit, 3) << c.setup;
        EXPECT_EQ(z->run.ResplitAcesOn, 0) << c.setup;
        EXPECT_EQ(z->setup.DrawToSplitAces, 0) << c.setup;
        EXPECT_EQ(z->run.PeekOnAce, -1) << c.setup;
        EXPECT_EQ(z->run.PeekOnTen, -1) << c.setup;
        EXPECT_EQ(z->run.NoHoleCard, 0) << c.setup;
        EXPECT_EQ(z->setup.DoubleCardLimit, 2) << c.setup;
        EXPECT_EQ(z->run.SurrenderMinimum, c.surrenderMinimum) << c.setup;
        EXPECT_EQ(z->setup.CutBase, c.cutBase) << c.setup;
        EXPECT_EQ(z->setup.MaxShoeRounds, c.maxShoeRounds) << c.setup;
        EXPECT_EQ(z->props.Mass, c.mass) << c.setup;
        EXPECT_EQ(z->setup.BurnCards, 0) << c.setup;
    }
}

TEST_F(FixtureRun, ShoesAsTheEngineLaysThemOut) {
    const struct {
        const char* setup;
        int count[11];  // cards of each value 1..10
    } cases[] = {
        {zbfix::kGameR1, {0, 24, 24, 24, 24, 24, 24, 24, 24, 24, 96}},
        {zbfix::kTensOnly, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 312}},
    };
    for (const auto& c : cases) {
        auto z = folder->startRun(c.setup, 5);
        int count[11] = {};
        for (int pos = 1; pos <= z->setup.ShoeSize; ++pos) {
            const int v = z->setup.ShoeValues[pos];
            ASSERT_GE(v, 1) << c.setup << " position " << pos;
            ASSERT_LE(v, 10) << c.setup << " position " << pos;
            ++count[v];
        }
        for (int v = 1; v <= 10; ++v) EXPECT_EQ(count[v], c.count[v]) << c.setup << " value " << v;
    }
}

// Hi-Lo true counts: floored, on half-deck estimates of the decks left.
TEST_F(FixtureRun, CountingGameTrueCounts) {
    auto z = folder->startRun(zbfix::kCountingOneSeat, 6);
    EXPECT_EQ(z->run.CountValues[0][2], 1);
    EXPECT_EQ(z->run.CountValues[0][6], 1);
    EXPECT_EQ(z->run.CountValues[0][7], 0);
    EXPECT_EQ(z->run.CountValues[0][10], -1);
    EXPECT_EQ(z->run.CountValues[0][1], -1);
    EXPECT_EQ(z->run.InitialCount[0], 0);
    const struct {
        int runningCount, cardIndex, trueCount;
    } cases[] = {
        {6, 156, 2},   // 157 cards left: 3 decks
        {-7, 156, -3},  // -2.33 floored
        {5, 0, 0},     // a full shoe: 6 decks
        {12, 0, 2},
        {-1, 0, -1},
        {9, 233, 6},   // 80 cards left: 1.5 decks
        {8, 233, 5},   // 5.33 floored
    };
    for (const auto& c : cases)
        EXPECT_EQ(z->setup.TrueCountTable[0][c.runningCount + 70 - zbg::kTcRunningLow][c.cardIndex], c.trueCount + 40)
            << c.runningCount << " at " << c.cardIndex;
}

TEST(DebugCards, ListIntoTheSetUp) {
    const zb::SetupPair pair = zbfix::withDebugCards(zbfix::gameR1(), "1,9,10,7");
    EXPECT_EQ(pair.sim.DebugOn, -1);
    EXPECT_EQ(pair.sim.DebugCardCount, 4);
    const int16_t expected[4] = {1, 9, 10, 7};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pair.sim.DebugCardValues[static_cast<std::size_t>(i)], expected[i]) << i;
    EXPECT_THROW(zbfix::withDebugCards(zbfix::gameR1(), "1,11"), std::invalid_argument);
    EXPECT_THROW(zbfix::withDebugCards(zbfix::gameR1(), ""), std::invalid_argument);
}

TEST(FixtureFolder, HoldsTheFilesAndRemovesThem) {
    std::filesystem::path where;
    {
        zbfix::FixtureFolder a("one"), b("one");
        EXPECT_NE(a.path(), b.path());
        where = a.path();
        for (const char* name : {"USP40.dat", "USP41.dat", "sambet40.zb", "sambet41.zb", "Game R1.zba", "Game R1.cfa",
                                 "Tens Only.zba", "Counting Seven Seats.cfa"})
            EXPECT_TRUE(std::filesystem::exists(a.path() / name)) << name;
        EXPECT_EQ(a.enginePath().back(), '/');
    }
    EXPECT_FALSE(std::filesystem::exists(where));
}

}  // namespace
