// Seat strategies: sub-strategies and their switching, the card-position
// tables, the copy of the decision tables into the index tables, the index
// range, the restrictions and the next-carding layout.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "engine/setup/newsim_steps.h"
#include "newsim_test_support.h"

namespace {

using namespace newsim_test;

enum Kind { kSplit = 0, kHardStand = 1, kSoftDouble = 2, kHardDouble = 3, kSoftStand = 4, kSurrender = 5 };

class SeatStrategies : public DataFolder {
protected:
    // Player 0 plays the multi-strategy 20001 with members 1 and 2.
    zb::PlayStrategyRecord multi(int16_t kind) {
        auto r = countingStrategy("Multi");
        r.MultiDecisionFactor = kind;
        r.MultiStrategyNumbers[0] = 1;
        for (std::size_t i = 1; i < 6; ++i) r.MultiStrategyNumbers[i] = 2;
        return r;
    }
};

struct SwitchCase {
    const char* name;
    int16_t kind;
    std::array<int16_t, 6> switchValues;
    std::array<int32_t, 6> bankrolls;
    int subStrategies;
    int32_t multiOn, bankrollOn, cardOn;
    std::array<int32_t, 6> storedStart;
    std::array<int32_t, 6> storedBankroll;
};

const int32_t kNever = 999999999;

const SwitchCase kSwitchCases[] = {
    {"ShoeDepth", 0, {0, 100, 9999, 9999, 9999, 9999}, {0, 0, 0, 0, 0, 0}, 2, -1, 0, 0,
     {0, 100, 415, 415, 415, 415}, {kNever, kNever, kNever, kNever, kNever, kNever}},
    {"Bankroll", 1, {0, 0, 0, 0, 0, 0}, {50, 200, kNever, 0, 0, 0}, 2, 0, -1, 0,
     {0, 0, 0, 0, 0, 0}, {500, 2000, kNever, kNever, kNever, kNever}},
    {"CardsOfTheHand", 2, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 5, 0, 0, -1,
     {0, 0, 0, 0, 0, 0}, {kNever, kNever, kNever, kNever, kNever, kNever}},
    {"ShoeDepthWithoutEnd", 0, {1, 60, 120, 180, 240, 300}, {0, 0, 0, 0, 0, 0}, 6, -1, 0, 0,
     {1, 60, 120, 180, 240, 300}, {kNever, kNever, kNever, kNever, kNever, kNever}},
    // A list that ends at its first entry still plays the seat's own
    // strategy, its first member, and switches nothing.
    {"ShoeDepthEndingAtOnce", 0, {9999, 9999, 9999, 9999, 9999, 9999}, {0, 0, 0, 0, 0, 0}, 1, 0, 0, 0,
     {415, 415, 415, 415, 415, 415}, {kNever, kNever, kNever, kNever, kNever, kNever}},
    {"BankrollEndingAtOnce", 1, {0, 0, 0, 0, 0, 0}, {kNever, kNever, kNever, kNever, kNever, kNever}, 1, 0, 0, 0,
     {0, 0, 0, 0, 0, 0}, {kNever, kNever, kNever, kNever, kNever, kNever}},
};

class SwitchValues : public SeatStrategies, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchValues, GiveSubStrategyCountsThresholdsAndFlags) {
    const auto& c = GetParam();
    auto r = multi(c.kind);
    for (std::size_t i = 0; i < 6; ++i) {
        r.MultiSwitchValues[i] = c.switchValues[i];
        r.MultiSwitchBankrolls[i] = c.bankrolls[i];
    }
    savePlay(20001, r);
    savePlay(2, countingStrategy("Second"));
    pair.seat.SeatPlayNumber[0] = 20001;
    run();
    ASSERT_EQ(z->props.Abort, 0);
    EXPECT_EQ(z->run.SubStrategyCount[0], c.subStrategies);
    EXPECT_EQ(z->run.MultiStrategyOn[0], c.multiOn);
    EXPECT_EQ(z->run.BankrollSwitching[0], c.bankrollOn);
    EXPECT_EQ(z->run.CardSwitching[0], c.cardOn);
    EXPECT_EQ(z->run.CardSwitchingOn[0], c.cardOn);
    EXPECT_EQ(z->log.PlayFactor[0], c.kind);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(z->run.SubStrategyStartCard[0][i], c.storedStart[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(z->run.SubStrategyBankroll[0][i], c.storedBankroll[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(z->run.SubStrategyNumber[0][1], 2);
    // Every loaded sub-strategy has its name in the hand-log header.
    for (int k = 0; k < c.subStrategies; ++k)
        EXPECT_EQ(std::string(z->log.PlayNames[k][0], 5), k == 0 ? "Plain" : "Secon") << k;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SwitchValues, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeatStrategies, CardPositionsMapOnlyToLoadedSubStrategies) {
    auto r = multi(0);
    const int16_t values[6] = {0, 100, 9999, 9999, 9999, 9999};
    for (std::size_t i = 0; i < 6; ++i) r.MultiSwitchValues[i] = values[i];
    savePlay(20001, r);
    pair.seat.SeatPlayNumber[0] = 20001;
    run();
    for (int p = 1; p <= 99; ++p) {
        EXPECT_EQ(z->run.CardStrategy[0][p], 0) << p;
        EXPECT_EQ(z->run.CardStrategyBase[0][p], 0) << p;
        EXPECT_EQ(z->run.CardInsuranceBase[0][p], 0) << p;
    }
    // Position 415 stays with sub-strategy 1: the list's end marker claims
    // no position for a block that was never loaded.
    for (int p = 100; p <= 415; ++p) {
        EXPECT_EQ(z->run.CardStrategy[0][p], 1) << p;
        EXPECT_EQ(z->run.CardStrategyBase[0][p], 300) << p;
        EXPECT_EQ(z->run.CardInsuranceBase[0][p], 22) << p;
    }
    EXPECT_EQ(z->run.CardStrategy[0][416], 0);
}

TEST_F(SeatStrategies, LaterSwitchPositionOverwritesEarlierOne) {
    auto r = multi(0);
    const int16_t values[6] = {0, 100, 60, 0, 0, 0};
    for (std::size_t i = 0; i < 6; ++i) r.MultiSwitchValues[i] = values[i];
    savePlay(20001, r);
    pair.seat.SeatPlayNumber[0] = 20001;
    run();
    ASSERT_EQ(z->run.SubStrategyCount[0], 6);
    EXPECT_EQ(z->run.CardStrategy[0][59], 0);
    EXPECT_EQ(z->run.CardStrategy[0][60], 2);
    EXPECT_EQ(z->run.CardStrategy[0][100], 2);
    EXPECT_EQ(z->run.CardStrategy[0][415], 2);
}

TEST_F(SeatStrategies, BuiltInStrategiesGiveOneSubStrategyAndNoMultiFile) {
    pair.seat.PlayerCount = 3;
    pair.seat.SeatPlayNumber[1] = 20000;
    pair.seat.SeatPlayNumber[2] = 30113;
    // A multi-strategy file under those numbers must not be read.
    savePlay(20000, multi(0));
    savePlay(30113, multi(0));
    run();
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(z->run.SubStrategyCount[s], 1) << s;
        EXPECT_EQ(z->run.MultiStrategyOn[s], 0) << s;
    }
    EXPECT_EQ(z->run.SubStrategyNumber[1][0], 20000);
    EXPECT_EQ(z->run.SubStrategyNumber[2][0], 30113);
}

TEST_F(SeatStrategies, DecisionCellsLandAtTheirSlots) {
    auto r = countingStrategy("Cells");
    // Hard 14 (row 3) against a ten (column 8): stand from +5.
    setCell(r, kHardStand, 3, 8, 5);
    // Hard 17 (row 0) against an ace (column 9): stand from -7.
    setCell(r, kHardStand, 0, 9, -7);
    // Hard 10 (row 1) double against a 2 (column 0) from -3.
    setCell(r, kHardDouble, 1, 0, -3);
    // Pair of aces (row 0) against a 6 (column 4): always (-32000).
    setCell(r, kSplit, 0, 4, -32000);
    // A-7 (soft 8 with the ace as 1, row 2) double against a 3 from +1.
    setCell(r, kSoftDouble, 2, 1, 1);
    // Soft 18 (row 1 of the soft stand table, slot 9) against a 9 from +2.
    setCell(r, kSoftStand, 1, 7, 2);
    // Surrender 16 (row 1) against a ten from 0.
    setCell(r, kSurrender, 1, 8, 0);
    // Hard 10 (row 7) against a 4: stand from +2.
    setCell(r, kHardStand, 7, 2, 2);
    // One composition entry keeps the two-card table: 7-9 against a ten at +3.
    r.CdIndexCounts[0] = 1;
    r.cdIndexCard(0, 0) = 10;
    r.cdIndexHand(0, 0, 0) = 7;
    r.cdIndexHand(0, 0, 1) = 9;
    r.cdIndexValue(0, 0) = 103;
    savePlay(1, r);
    run();
    EXPECT_EQ(z->run.HardStandCells[pos(0, 0, 10, 14)], 45);
    EXPECT_EQ(z->run.SplitStandCells[pos(0, 0, 10, 14)], 45);
    EXPECT_EQ(z->run.HardStandCells[pos(0, 0, 1, 17)], 33);
    EXPECT_EQ(z->run.HardDoubleCells[pos(0, 0, 2, 10)], 37);
    EXPECT_EQ(z->run.SplitCells[pos(0, 0, 6, 1)], -31960);
    EXPECT_EQ(z->run.SoftDoubleCells[pos(0, 0, 3, 8)], 41);
    EXPECT_EQ(z->run.SoftStandCells[pos(0, 0, 9, 9)], 42);
    EXPECT_EQ(z->run.SurrenderCells[pos(0, 0, 10, 16)], 40);
    // Hard totals 2..10 use the cell of hard 10 (row 7); soft 2 (A-A) never stands.
    for (int t = 2; t <= 10; ++t) EXPECT_EQ(z->run.HardStandCells[pos(0, 0, 4, t)], 42) << t;
    EXPECT_EQ(z->run.SoftStandCells[pos(0, 0, 4, 2)], 9999);
    EXPECT_EQ(z->run.SurrenderMinimum, 11);
    // The composition table of hard 14 (6, 8) against a ten, from the total;
    // the entry's own hand sends the hard-stand cell of 16 there.
    EXPECT_EQ(z->run.CdHardStand2[0][0][10][6][8], 105);
    EXPECT_EQ(z->run.CdHardStand2[0][0][10][7][9], 103);
    EXPECT_EQ(z->run.CdHardStand2[0][0][10][9][7], 103);
    EXPECT_EQ(z->run.HardStandCells[pos(0, 0, 10, 16)], 9876);
    EXPECT_EQ(z->run.CdPresent2, -1);
    EXPECT_EQ(z->run.CdStandOn, -1);
}

TEST_F(SeatStrategies, WithoutSurrenderTheSurrenderTableKeepsNever) {
    auto r = countingStrategy("NoSurrender");
    setCell(r, kSurrender, 1, 8, 0);
    savePlay(1, r);
    pair.sim.SurrenderChar = 0;
    run();
    EXPECT_EQ(z->run.SurrenderCells[pos(0, 0, 10, 16)], 9999);
    EXPECT_EQ(z->run.SurrenderMinimum, 99);
}

struct RangeCase {
    const char* name;
    char setChar;
    int16_t from, to;
    int16_t cell;
    int16_t stored;
};

const RangeCase kRangeCases[] = {
    {"NotSetUsesFullRange", 'N', -5, 5, 50, 90},
    {"NotSetNegative", 'N', -5, 5, -50, -10},
    {"SetAboveRangeNeverActs", 'Y', -5, 5, 7, 32040},
    {"SetBelowRangeAlwaysActs", 'Y', -5, 5, -6, -31960},
    {"SetInsideRange", 'Y', -5, 5, 4, 44},
};

class IndexRange : public DataFolder, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(IndexRange, DecidesHowIndexesAreClamped) {
    const auto& c = GetParam();
    auto r = countingStrategy("Range");
    setCell(r, kHardDouble, 1, 5, c.cell);  // hard 10 against a 7
    savePlay(1, r);
    pair.seat.SeatIndexRangeSetChar[0] = c.setChar;
    pair.seat.SeatIndexRangeFrom[0] = c.from;
    pair.seat.SeatIndexRangeTo[0] = c.to;
    run();
    EXPECT_EQ(z->run.HardDoubleCells[pos(0, 0, 7, 10)], c.stored);
}

INSTANTIATE_TEST_SUITE_P(Ranges, IndexRange, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RestrictionCase {
    int16_t hardKind;
    int lastHardNever;  // hard totals 2..this never double (1: none)
    int16_t softKind;
    int lastSoftNever;
};

const RestrictionCase kRestrictions[] = {
    {0, 11, 0, 11}, {1, 10, 1, 8}, {2, 9, 2, 1}, {3, 8, 2, 1}, {4, 7, 2, 1}, {5, 1, 2, 1},
};

class Restrictions : public SeatStrategies, public ::testing::WithParamInterface<RestrictionCase> {};

TEST_P(Restrictions, BlockDoublesInEveryColumnOfEverySubStrategy) {
    const auto& c = GetParam();
    auto r = countingStrategy("Doubles");
    for (int col = 0; col <= 9; ++col) {
        for (int row = 0; row <= 6; ++row) setCell(r, kHardDouble, row, col, 0);  // hard 11..5
        for (int row = 0; row <= 7; ++row) setCell(r, kSoftDouble, row, col, 0);  // soft 10..3
    }
    savePlay(1, r);
    savePlay(2, r);
    auto m = multi(0);
    const int16_t values[6] = {1, 100, 9999, 0, 0, 0};
    for (std::size_t i = 0; i < 6; ++i) m.MultiSwitchValues[i] = values[i];
    savePlay(20001, m);
    pair.seat.SeatPlayNumber[0] = 20001;
    pair.sim.HardDoubleKind = c.hardKind;
    pair.sim.SoftDoubleKind = c.softKind;
    run();
    ASSERT_EQ(z->run.SubStrategyCount[0], 2);
    for (int k = 0; k < 2; ++k)
        for (int v = 1; v <= 10; ++v) {
            for (int t = 5; t <= 11; ++t)
                EXPECT_EQ(z->run.HardDoubleCells[pos(0, k, v, t)], t <= c.lastHardNever ? 9999 : 40)
                    << "hard " << t << " up " << v << " sub " << k;
            for (int t = 3; t <= 10; ++t)
                EXPECT_EQ(z->run.SoftDoubleCells[pos(0, k, v, t)], t <= c.lastSoftNever ? 9999 : 40)
                    << "soft " << t << " up " << v << " sub " << k;
        }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Restrictions, ::testing::ValuesIn(kRestrictions));

TEST_F(SeatStrategies, NoSplitAcesNeverSplitsAces) {
    pair.sim.NoSplitAcesChar = 1;
    run();
    for (int v = 1; v <= 10; ++v) EXPECT_EQ(z->run.SplitCells[pos(0, 0, v, 1)], 9999) << v;
    EXPECT_EQ(z->run.SplitCells[pos(0, 0, 5, 8)], 40);
}

// Seat 0's fourth sub-strategy: hard 18 against a 2 and a 3, hard 19
// against a 3, soft 19 (A,8) against a 3.
constexpr int kPatchedHard[] = {948, 978, 979};
constexpr int kPatchedSoft = 969;

// Outside the Down Under game a four-strategy seat keeps its own plays there:
// the same cells as its first sub-strategy when every member is one strategy.
TEST_F(SeatStrategies, TheFirstSeatsFourthSubStrategyKeepsItsOwnPlays) {
    auto r = multi(0);
    const int16_t values[6] = {1, 50, 100, 150, 9999, 9999};
    for (std::size_t i = 0; i < 6; ++i) {
        r.MultiSwitchValues[i] = values[i];
        r.MultiStrategyNumbers[i] = 1;
    }
    savePlay(20001, r);
    pair.seat.SeatPlayNumber[0] = 20001;
    auto plain = countingStrategy("Plain");
    setCell(plain, kSoftStand, 1, 1, -32000);  // A,8 against a 3: always stand
    savePlay(1, plain);
    run();
    ASSERT_EQ(z->run.SubStrategyCount[0], 4);
    for (int cell : kPatchedHard) {
        EXPECT_NE(z->run.HardStandCells[cell], 32000) << cell;
        EXPECT_EQ(z->run.HardStandCells[cell], z->run.HardStandCells[cell - 900]) << cell;
    }
    EXPECT_NE(z->run.SoftStandCells[kPatchedSoft], 32000);
    EXPECT_EQ(z->run.SoftStandCells[kPatchedSoft], z->run.SoftStandCells[kPatchedSoft - 900]);
    EXPECT_LT(z->run.SoftStandCells[kPatchedSoft], -31000) << "the strategy's always-stand";
}

TEST_F(SeatStrategies, FixedPatchAppliesToTheDownUnderGameOnly) {
    for (const int32_t downUnderTotal : {1001, 22}) {
        const bool downUnder = downUnderTotal != 1001;
        z->setup.DownUnderTotal = downUnderTotal;
        for (int cell : kPatchedHard)
            z->run.HardStandCells[cell] = -9999;
        z->run.SoftStandCells[kPatchedSoft] = 45;
        zbg::applyFixedPatch(*z);
        for (int cell : kPatchedHard)
            EXPECT_EQ(z->run.HardStandCells[cell], downUnder ? 32000 : -9999) << cell;
        EXPECT_EQ(z->run.SoftStandCells[kPatchedSoft], downUnder ? 32000 : 45);
    }
}

TEST_F(SeatStrategies, StartingValuesCoverExactlyTheSeatsInPlay) {
    pair.seat.PlayerCount = 2;
    run();
    const int last = 2 * 1800;
    EXPECT_EQ(z->run.IndexTableLast, last - 1);
    EXPECT_EQ(z->run.HardStandCells[0], 0);
    // A block no strategy was copied into: always stand, never the rest.
    EXPECT_EQ(z->run.HardStandCells[pos(1, 5, 3, 12)], -9999);
    EXPECT_EQ(z->run.HardDoubleCells[pos(1, 5, 3, 10)], 9999);
    EXPECT_EQ(z->run.SurrenderCells[last], 9999);
    EXPECT_EQ(z->run.SurrenderCells[last + 1], 0);
    EXPECT_EQ(z->run.HardStandCells[last + 1], 0);
}

// Seven seats, every one playing by the next card: eleven sub-strategies
// per seat stay inside each seat's own blocks (the set-up that the libraries
// which play by the next card share).
TEST_F(SeatStrategies, NextCardingKeepsElevenSubStrategiesInsideEachSeat) {
    players(7);
    auto nc = countingStrategy("NextCard");
    for (std::size_t i = 0; i < 10; ++i) nc.MultiStartCards[i] = static_cast<int16_t>(100 + i);
    savePlay(20005, nc);
    for (int i = 0; i < 10; ++i) {
        auto r = countingStrategy("NC" + std::to_string(i));
        // Hard 16 (row 1) against a ten: stand from the card's number.
        setCell(r, kHardStand, 1, 8, static_cast<int16_t>(i));
        savePlay(100 + i, r);
    }
    pair.sim.NextCardingOn = -1;
    pair.sim.NcStrategyNumber = 20005;
    // This engine library does not play by the next card: it sets the seats
    // up and then refuses the run.
    std::string shown;
    z->setMessageFunction([](void* ctx, const char* text) { *static_cast<std::string*>(ctx) = text; },
                          &shown);
    EXPECT_THROW(run(), zb::EngineError);
    EXPECT_EQ(z->props.Abort, -1);
    EXPECT_EQ(shown.rfind("Next-carding cannot be simulated", 0), 0u) << shown;
    EXPECT_EQ(z->run.SeatStride, 11 * 300);
    EXPECT_EQ(z->run.InsuranceStride, 11 * 22);
    // The table-wide steps that a library playing by the next card goes on
    // with.
    zbg::buildTableWideState(*z);
    EXPECT_EQ(z->run.IndexTableLast, 7 * 3300 - 1);
    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(z->run.SubStrategyCount[s], 11);
        EXPECT_EQ(z->run.HardStandCells[pos(s, 0, 10, 16)], 40) << s;
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(z->run.HardStandCells[pos(s, k, 10, 16)], 40 + k - 1) << s << " " << k;
        // Insurance of every sub-strategy at its own place.
        for (int k = 0; k <= 10; ++k) EXPECT_EQ(z->run.InsuranceCells[s * 242 + k * 22 + 21], 43) << s << " " << k;
    }
    // Names of sub-strategies 0..9 go to the header; the eleventh has no place.
    EXPECT_EQ(std::string(z->log.PlayNames[9][6], 3), "NC8");
}

TEST_F(SeatStrategies, NextCardingWithABuiltInStrategyStopsWithItsMessage) {
    pair.sim.NextCardingOn = -1;
    pair.sim.NcStrategyNumber = 30112;
    pair.sim.HandLogOn = -1;
    pair.sim.HandLogLength = 1;
    std::string shown;
    z->setMessageFunction([](void* ctx, const char* text) { *static_cast<std::string*>(ctx) = text; }, &shown);
    run("nc");
    EXPECT_EQ(shown, "Next-Carding multi-strategy not supplied");
    EXPECT_EQ(z->props.Abort, -1);
    EXPECT_EQ(z->setup.HandLog2File, nullptr);
    EXPECT_EQ(z->setup.HandLogFile, nullptr);
    // No header was written.
    EXPECT_EQ(fs::file_size(dir / "KLog2.ZB"), 0u);
}

TEST_F(SeatStrategies, HandLogHeaderIsWrittenOnceWithNamesAndFlags) {
    pair.sim.HandLogOn = -1;
    pair.sim.HandLogLength = 1;
    pair.seat.SeatHalfTcChar[0] = 'Y';
    run("logged");
    ASSERT_TRUE(fs::exists(dir / "KLog2.ZB"));
    std::ifstream in(dir / "KLog2.ZB", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 4242u);
    EXPECT_EQ(std::string(bytes.data() + 28, 5), "Plain");
    EXPECT_EQ(static_cast<uint8_t>(bytes[4228]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(bytes[4229]), 0xFF);
    EXPECT_EQ(z->setup.HandLog2File, nullptr);
}

TEST_F(SeatStrategies, TempRunsWriteNoHeader) {
    pair.sim.HandLogOn = -1;
    pair.sim.HandLogLength = 1;
    run("Temp1");
    EXPECT_FALSE(fs::exists(dir / "KLog2.ZB"));
    EXPECT_EQ(std::string(z->log.PlayNames[0][0], 5), "Plain");
}

}  // namespace
