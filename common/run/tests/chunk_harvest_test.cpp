// The statistics harvest, checked against a stand-in engine whose getters
// answer with an encoding of (getter, index): every cell of the results
// block must hold the getter and index the harvest rules name for it, so a
// reversed or shifted index family, a wrong player column or a missing
// scale shows at once.
#include "common/run/chunk_harvest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/run/tests/fake_engine.h"
#include "common/records/byte_io.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"

namespace {

using namespace zb::step;
using zb::EngineBuild;
using zb::HarvestSetUp;
using zb::PlayerSquareTotals;
using zb::ResultsBlock;
using zb::SpotLayout;

// Getter ids; the getters that the harvest multiplies get the small ones so
// that every product stays exact in single precision.
const std::vector<std::string> kGetterIds = {
    "",
    "zxply1tableu5",
    "zxply1tableu6",
    "zxsttccntsqnf",
    "zxsttccntsqrf",
    "zxsttccnttub",
    "zxsttccnttubI",
    "zxstrccnttub",
    "zxstrccnttubI",
    "zxsttccnttubf",
    "zxstatbethnd",
    "zxtotunbethd",
    "zxtotunbetsp",
    "zxsttccntocc",
    "zxsttccnthdw",
    "zxsttccnthdt",
    "zxsttccntpbj",
    "zxsttccnttwl",
    "zxsttccntspl",
    "zxsttccntINS",
    "zxsttccntDD",
    "zxsttccntINSub",
    "zxsttccntDDub",
    "zxsttccntpbjub",
    "zxsttccntsplub",
    "zxsttccntRounds",
    "zxsttccntINSwl",
    "zxsttccntDDwl",
    "zxsttccntSPLwl",
    "zxsttccntsqr",
    "zxsttccntsqn",
    "zxsttccntsqh",
    "zxsttccntoccf",
    "zxsttccnthdwf",
    "zxsttccnthdtf",
    "zxsttccntpbjf",
    "zxsttccnttwlf",
    "zxsttccntsplf",
    "zxsttccntsqhf",
    "zxstrccntocc",
    "zxstrccnthdw",
    "zxstrccnthdt",
    "zxstrccntpbj",
    "zxstrccnttwl",
    "zxstrccntspl",
    "zxstrccntINS",
    "zxstrccntDD",
    "zxstrccntINSub",
    "zxstrccntDDub",
    "zxstrccntsplub",
    "zxstrccntINSwl",
    "zxstrccntDDwl",
    "zxstrccntSPLwl",
    "zxstrccntpbjub",
    "zxstatcrddep",
    "zxstathndocc2",
    "zxstatuwlhnd",
    "zxstatwindep",
    "zxstattiedep",
    "zxstatTCdep",
    "zxstatRCdep",
    "zxstatspldep",
    "zxstatskidep",
    "zxstathndocc",
    "zxply1tablup",
    "zxply1tabdpu",
    "zxply1tablupI",
    "zxply1tabdpuI",
    "zxhtvdocctab",
    "zxspvdocctab",
    "zxwnbyhandtp",
    "zxwnbyhandsp",
    "zxpsbyhandtp",
    "zxpsbyhandsp",
    "zxply1tableu1",
    "zxply1tableu2",
    "zxply1tableu4",
    "zxxBonusNumBet",
    "zxxBonusTotBet",
    "zxxBonusNumWon",
    "zzxDealerTotals",
    "zxstreakunhr",
    "zxstreakhurs",
    "zxstreakhnds",
    "zxplymdeutab",
    "zxinf",
    "zxinfn",
    "zxinfu",
    "zxinfb",
    "zxinfnb",
    "zxinfub",
    "zxBonusN1",
    "zxBonusN2",
    "zxBonusN3",
    "zxBonusU1",
    "zxBonusU2",
    "zxBonusU3",
    "zSessWon",
    "zSessLost",
    "zSessTarget",
    "zSessNum",
    "zSessBankrupt",
    "zSessSD",
    "zSessMean",
    "zyBonusN",
    "zyBonusU",
    "zzBonusN2",
    "zzBonusN",
    "zzBonusU",
    "zMiscPots",
    "zxhndskptot1",
};

// Each getter owns a block of 8,192 codes, so two (getter, index) pairs share a code only if an
// index reaches 8,192. The widest family, 9 x 7 x 81, ends at 8 + 9 x (6 + 7 x 80) = 5,102. The
// last id is 110, so the largest code stays under 910,000, well below 2^24, and is exact in single
// precision.
constexpr double kIdStride = 8192;

// The id is the name's position in kGetterIds, so the order of that list decides every expected
// value. Position 0 is the empty name, which keeps id 0 free for the failure path below.
int getterId(const std::string& name) {
    for (std::size_t i = 0; i < kGetterIds.size(); ++i)
        if (kGetterIds[i] == name) return static_cast<int>(i);
    // A non-fatal failure: the test is marked failed but the harvest runs on, so a single run can
    // show several unexpected names. The caller then gets codes of id 0, which belong to no listed
    // getter.
    ADD_FAILURE() << "the harvest read an unexpected getter " << name;
    return 0;
}

// The value getter `name` gives for its flat index.
double code(const std::string& name, int index) {
    // zxsttccntocc has id 13, so index 161 gives 13 x 8,192 + 161 = 106,657. Dividing a wrong
    // cell's value by 8,192 gives back the getter as quotient and the index as remainder, provided
    // the value was not scaled or summed.
    return getterId(name) * kIdStride + index;
}

// The flat index of a getter's arguments: i + n_i (j + n_j k).
int flat(const std::string& name, int arity, int i, int j, int k) {
    // One-argument getters already take a flat index, so j and k are ignored and the name needs no
    // entry in the table below.
    if (arity == 1) return i;
    // The three-argument getters run over 9 rows and 7 players before the third argument moves.
    // They must be caught here because they have no entry in kFirstCount.
    if (name == "zzBonusN" || name == "zzBonusN2" || name == "zzBonusU") return i + 9 * (j + 7 * k);
    // The extent of the first argument for each two-argument getter. With zxxBonusNumWon, rule 3
    // of spot 2 becomes 3 + 20 x 2 = 43.
    static const std::map<std::string, int> kFirstCount = {
        {"zxxBonusNumWon", 20}, {"zzxDealerTotals", 10}, {"zxstreakunhr", 420}, {"zxstreakhurs", 42},
        {"zxstreakhnds", 42},   {"zxplymdeutab", 9},     {"zyBonusN", 11},      {"zyBonusU", 11}};
    // at() throws std::out_of_range for a name without an entry, so a new two-argument getter must
    // be added to the table before a coded engine can answer it.
    return i + kFirstCount.at(name) * j;
}

// An engine whose every getter answers with its code.
zbtest::FakeEngine codedEngine(std::int32_t rounds = 1000000, std::int32_t shuffles = 25) {
    // The defaults matter to the tests: the expected rounds, hours and shuffles are written out as
    // 1,000,000 and 25 or derived from them.
    zbtest::FakeEngine e;
    e.rounds = rounds;
    e.shuffles = shuffles;
    // The lambda captures nothing, so the engine can be returned by value and its answers depend
    // on the arguments alone. Repeated harvests therefore read the same figures.
    e.stat = [](const std::string& name, int arity, int i, int j, int k) {
        return code(name, flat(name, arity, i, j, k));
    };
    return e;
}

// With one hand each, engine spot p is player p, which lets the expected indexes below use p for
// both. All seven counts are filled, but the layout reads just the first `players` of them.
SpotLayout oneHandEach(int players) {
    std::array<std::int16_t, zb::kMaxSpots> hands{};
    hands.fill(1);
    return zb::layOutSpots(players, hands);
}

// Cell (i, j, k) of a Single step, first index fastest.
double singleCell(const ResultsBlock& b, int step, int i, int j = 0, int k = 0) {
    // The default arguments let the same formula serve tables of one or two dimensions: with j and
    // k at 0 their strides drop out. The result is a double so that this helper does not narrow a
    // count above 2^24 before it is compared.
    const auto& d = zb::resultsStep(step).dims;
    return b.singles(step)[static_cast<std::size_t>(i + d[0] * (j + d[1] * k))];
}
double doubleCell(const ResultsBlock& b, int step, int i, int j = 0) {
    // Two coordinates are enough for the Double steps read this way; the wider Double tables are
    // walked by flat position instead.
    const auto& d = zb::resultsStep(step).dims;
    return b.doubles(step)[static_cast<std::size_t>(i + d[0] * j)];
}

// "" when the blocks are equal, else the first cell where they differ.
std::string firstDifference(const ResultsBlock& a, const ResultsBlock& b) {
    // Steps are visited in the order resultsSteps() lists them, and the first mismatch ends the
    // search. The loops take their length from `a`, so both blocks must have the same table sizes.
    for (const zb::ResultsStep& info : zb::resultsSteps()) {
        const int s = info.number;
        // The element number reported is the flat storage position, first index fastest, and not a
        // set of coordinates. std::to_string prints six decimals, so two values that differ by
        // less can look equal in the message.
        auto report = [&](std::size_t i, double x, double y) {
            return "step " + std::to_string(s) + " element " + std::to_string(i) + ": " + std::to_string(x) +
                   " against " + std::to_string(y);
        };
        // The four element types have separate accessors, hence the four nearly equal loops. The
        // comparison is exact, with no tolerance, so callers must choose figures whose sums do not
        // depend on the order of addition.
        switch (info.element) {
            case zb::ResultsElement::Single:
                for (std::size_t i = 0; i < a.singles(s).size(); ++i)
                    if (a.singles(s)[i] != b.singles(s)[i])
                        return report(i, a.singles(s)[i], b.singles(s)[i]);
                break;
            case zb::ResultsElement::Double:
                for (std::size_t i = 0; i < a.doubles(s).size(); ++i)
                    if (a.doubles(s)[i] != b.doubles(s)[i])
                        return report(i, a.doubles(s)[i], b.doubles(s)[i]);
                break;
            case zb::ResultsElement::Integer:
                for (std::size_t i = 0; i < a.integers(s).size(); ++i)
                    if (a.integers(s)[i] != b.integers(s)[i])
                        return report(i, a.integers(s)[i], b.integers(s)[i]);
                break;
            case zb::ResultsElement::Long:
                for (std::size_t i = 0; i < a.longs(s).size(); ++i)
                    if (a.longs(s)[i] != b.longs(s)[i]) return report(i, a.longs(s)[i], b.longs(s)[i]);
                break;
        }
    }
    return "";
}

void expectNear(double actual, double expected, const std::string& where) {
    // The relative part allows for single-precision rounding, for instance after a factor of 0.2;
    // the 1e-9 keeps an expected 0 usable. The margin is still smaller than one index step: for id
    // 51 scaled by 0.2 a value near 83,600 is allowed about 0.084, while a neighbouring index
    // differs by 0.2.
    EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-6 + 1e-9) << where;
}

// One family read by engine index into (coordinates, player) cells.
struct FamilyRead {
    int step;
    const char* getter;
    // The factor the harvest must apply to the getter's value before storing it; 1 means the value
    // is stored as read.
    double scale;
};

// The bet and initial bet are stored as five times the getter, the double and split money as a
// fifth of it. The insurance, double, natural and split bets are taken unscaled, so the factor
// cannot be inferred from a step being a bet or a money table.
const FamilyRead kTrueCountReads[] = {
    {HandsByTrueCount, "zxsttccntocc", 1},
    {HandsWonByTrueCount, "zxsttccnthdw", 1},
    {HandsPushedByTrueCount, "zxsttccnthdt", 1},
    {NaturalsByTrueCount, "zxsttccntpbj", 1},
    {BetByTrueCount, "zxsttccnttub", 5},
    {MoneyByTrueCount, "zxsttccnttwl", 1},
    {SplitsByTrueCount, "zxsttccntspl", 1},
    {InitialBetByTrueCount, "zxsttccnttubI", 5},
    {InsurancesByTrueCount, "zxsttccntINS", 1},
    {DoublesByTrueCount, "zxsttccntDD", 1},
    {InsuranceBetByTrueCount, "zxsttccntINSub", 1},
    {DoubleBetByTrueCount, "zxsttccntDDub", 1},
    {NaturalBetByTrueCount, "zxsttccntpbjub", 1},
    {SplitBetByTrueCount, "zxsttccntsplub", 1},
    {RoundsByTrueCount, "zxsttccntRounds", 1},
    {InsuranceMoneyByTrueCount, "zxsttccntINSwl", 1},
    {DoubleMoneyByTrueCount, "zxsttccntDDwl", 0.2},
    {SplitMoneyByTrueCount, "zxsttccntSPLwl", 0.2},
};
// The same factors as in the true-count list, read from the running-count getters. The order of
// rows has no effect, since each row is checked by itself.
const FamilyRead kRunningCountReads[] = {
    {HandsByRunningCount, "zxstrccntocc", 1},
    {HandsWonByRunningCount, "zxstrccnthdw", 1},
    {HandsPushedByRunningCount, "zxstrccnthdt", 1},
    {NaturalsByRunningCount, "zxstrccntpbj", 1},
    {BetByRunningCount, "zxstrccnttub", 5},
    {MoneyByRunningCount, "zxstrccnttwl", 1},
    {SplitsByRunningCount, "zxstrccntspl", 1},
    {InitialBetByRunningCount, "zxstrccnttubI", 5},
    {InsurancesByRunningCount, "zxstrccntINS", 1},
    {DoublesByRunningCount, "zxstrccntDD", 1},
    {InsuranceBetByRunningCount, "zxstrccntINSub", 1},
    {DoubleBetByRunningCount, "zxstrccntDDub", 1},
    {SplitBetByRunningCount, "zxstrccntsplub", 1},
    {InsuranceMoneyByRunningCount, "zxstrccntINSwl", 1},
    {DoubleMoneyByRunningCount, "zxstrccntDDwl", 0.2},
    {SplitMoneyByRunningCount, "zxstrccntSPLwl", 0.2},
    {NaturalBetByRunningCount, "zxstrccntpbjub", 1},
};
// The sums of squares and seat rounds by section are left out here because they are stored under
// other rules; the floating test checks them on their own.
const FamilyRead kFloatingReads[] = {
    {FloatingHands, "zxsttccntoccf", 1},       {FloatingHandsWon, "zxsttccnthdwf", 1},
    {FloatingHandsPushed, "zxsttccnthdtf", 1}, {FloatingNaturals, "zxsttccntpbjf", 1},
    {FloatingBet, "zxsttccnttubf", 5},         {FloatingMoney, "zxsttccnttwlf", 1},
    {FloatingSplits, "zxsttccntsplf", 1},
};
// Just the bet is scaled in this family. The two depth tables without a player column are not
// listed, because the loop over this list adds 80 x player to the index.
const FamilyRead kDepthReads[] = {
    {MoneyByDepth, "zxstatuwlhnd", 1},    {BetByDepth, "zxstatbethnd", 5},
    {HandsWonByDepth, "zxstatwindep", 1}, {HandsPushedByDepth, "zxstattiedep", 1},
    {TrueCountByDepth, "zxstatTCdep", 1}, {RunningCountByDepth, "zxstatRCdep", 1},
    {SplitsByDepth, "zxstatspldep", 1},   {SkippedByDepth, "zxstatskidep", 1},
    {HandsByDepth, "zxstathndocc", 1},
};
// Here the initial bets are unscaled, unlike the initial bets by true or running count, which
// carry a factor of 5. The total bets by hand do take the 5.
const FamilyRead kHandReads[] = {
    {MoneyByHardHand, "zxply1tablup", 1},       {MoneyBySoftHand, "zxply1tabdpu", 1},
    {InitialBetByHardHand, "zxply1tablupI", 1}, {InitialBetBySoftHand, "zxply1tabdpuI", 1},
    {HardHandsDealt, "zxhtvdocctab", 1},        {SoftHandsDealt, "zxspvdocctab", 1},
    {BetByHardHand, "zxtotunbethd", 5},         {BetBySoftHand, "zxtotunbetsp", 5},
    {HardHandsWon, "zxwnbyhandtp", 1},          {SoftHandsWon, "zxwnbyhandsp", 1},
    {HardHandsPushed, "zxpsbyhandtp", 1},       {SoftHandsPushed, "zxpsbyhandsp", 1},
};

// ---- The golden harvest: three players of one hand each on the full engine ----

class GoldenHarvest : public ::testing::Test {
protected:
    // The layout and set-up must be ready before the harvest, which takes both. The set-up asks
    // for the full engine, 100 rounds an hour, the massive-data tables and three players, the same
    // number as in the layout.
    void SetUp() override {
        engine = codedEngine();
        layout = oneHandEach(3);
        setUp = {EngineBuild::Full, 100, true, 3};
        // One harvest into a fresh block, so each cell holds a single chunk's figure and can be
        // compared with a code directly. The tests of this fixture then just read.
        zb::HarvestChunkStatistics(engine, block, totals, layout, setUp);
    }
    zbtest::FakeEngine engine;
    SpotLayout layout;
    HarvestSetUp setUp;
    ResultsBlock block;
    // The braces zero the totals; without them the comparison with one chunk's sums would start
    // from indeterminate values.
    PlayerSquareTotals totals{};
};

TEST_F(GoldenHarvest, TrueCountFamilyCountsUpWhereTheEngineCountsDown) {
    // Cell j of player p must come from index 81p + 80 - j. For player 1, cell 5 reads 81 + 75 =
    // 156; a harvest that forgot the reversal would read 86 and differ by 70.
    for (const FamilyRead& r : kTrueCountReads)
        for (int p = 0; p < 3; ++p)
            for (int j = 0; j < 81; ++j)
                expectNear(
                    singleCell(block, r.step, j, p), r.scale * code(r.getter, 81 * p + 80 - j),
                    std::string(r.getter) + " cell " + std::to_string(j) + " player " + std::to_string(p));
    // The end cells, as the rule's examples name them.
    EXPECT_EQ(singleCell(block, HandsByTrueCount, 0, 1), code("zxsttccntocc", 81 + 80));
    EXPECT_EQ(singleCell(block, HandsByTrueCount, 80, 1), code("zxsttccntocc", 81));
}

// The running counts are reversed as the true counts are, but with 141 cells to a player. Player
// 2's cell 0 reads 282 + 140 = 422 and the last cell, 140, reads 282.
TEST_F(GoldenHarvest, RunningCountFamily) {
    for (const FamilyRead& r : kRunningCountReads)
        for (int p = 0; p < 3; ++p)
            for (int j = 0; j < 141; ++j)
                expectNear(singleCell(block, r.step, j, p), r.scale * code(r.getter, 141 * p + 140 - j),
                           std::string(r.getter) + " cell " + std::to_string(j));
    EXPECT_EQ(singleCell(block, HandsByRunningCount, 0, 2), code("zxstrccntocc", 2 * 141 + 140));
    EXPECT_EQ(singleCell(block, HandsByRunningCount, 140, 2), code("zxstrccntocc", 2 * 141));
}

// This family is not reversed. Section is the fastest index, then column, then player: section 3,
// column 2, player 1 is 88 + 16 + 3 = 107.
TEST_F(GoldenHarvest, FloatingFamilyBySectionAndColumn) {
    for (const FamilyRead& r : kFloatingReads)
        for (int p = 0; p < 3; ++p)
            for (int u = 0; u < 11; ++u)
                for (int s = 0; s < 8; ++s)
                    expectNear(singleCell(block, r.step, s, u, p),
                               r.scale * code(r.getter, 88 * p + 8 * u + s),
                               std::string(r.getter) + " section " + std::to_string(s) + " column " +
                                   std::to_string(u));
    // The squares, 25 times, where the count of squares is positive (the
    // codes always are).
    for (int p = 0; p < 3; ++p)
        for (int u = 0; u < 11; ++u)
            for (int s = 0; s < 8; ++s) {
                // The engine index and the block position `at` are the same number, since 8 x 11 =
                // 88; they are written apart because one follows the getter's order and the other
                // the table's dimensions.
                const int i = 88 * p + 8 * u + s;
                const std::size_t at = static_cast<std::size_t>(s + 8 * (u + 11 * p));
                // The expected squared bet passes through a float before the multiplication, while
                // the squared result below does not. With these codes, about 33,000, the
                // conversion is exact and both give the full product.
                EXPECT_DOUBLE_EQ(block.doubles(FloatingBetSquares)[at],
                                 25.0 * static_cast<float>(code("zxsttccntsqrf", i)));
                EXPECT_DOUBLE_EQ(block.doubles(FloatingResultSquares)[at], 25.0 * code("zxsttccntsqnf", i));
                // The seat rounds are a count, so they take no factor of 25.
                EXPECT_EQ(block.singles(FloatingSeatRounds)[at], code("zxsttccntsqhf", i));
            }
}

// Depth cells run in the engine's own direction, 80 to a player, so player 2's cell 7 reads index
// 167. Reversing them like the count families would fail here.
TEST_F(GoldenHarvest, DepthFamilyAndTheUnsplitDepthTables) {
    for (const FamilyRead& r : kDepthReads)
        for (int p = 0; p < 3; ++p)
            for (int j = 0; j < 80; ++j)
                expectNear(singleCell(block, r.step, j, p), r.scale * code(r.getter, 80 * p + j),
                           std::string(r.getter) + " cell " + std::to_string(j));
    for (int j = 0; j < 80; ++j) {
        // These two tables have no player dimension: cell j takes index j, and nothing is added
        // per spot.
        EXPECT_EQ(singleCell(block, CardsDealtByDepth, j), code("zxstatcrddep", j));
        EXPECT_EQ(singleCell(block, RoundsByDepth, j), code("zxstathndocc2", j));
    }
}

TEST_F(GoldenHarvest, HandFamilyPutsTheAceColumnLast) {
    for (const FamilyRead& r : kHandReads)
        for (int p = 0; p < 3; ++p)
            for (int a = 0; a < 20; ++a)
                for (int b = 0; b < 10; ++b) {
                    // Engine column 0 goes to cell 9 and each other column moves down by one: 1 to
                    // 0, 2 to 1, 9 to 8. The mapping uses every cell once, so all ten columns of a
                    // row are checked.
                    const int column = b == 0 ? 9 : b - 1;
                    // The engine counts the column fastest within rows of 10 and players of 200.
                    // Row 4, engine column 0 of player 1 is index 240 and must land in column 9 of
                    // that row.
                    expectNear(singleCell(block, r.step, column, a, p),
                               r.scale * code(r.getter, 200 * p + 10 * a + b),
                               std::string(r.getter) + " row " + std::to_string(a) + " engine column " +
                                   std::to_string(b));
                }
}

TEST_F(GoldenHarvest, UnitTablesScaleByRow) {
    for (int p = 0; p < 3; ++p)
        for (int a = 0; a < 56; ++a) {
            const int i = 56 * p + a;
            // Rows 0 to 52 take 5, row 53 takes 10, rows 54 and 55 take 20.
            const double betScale = a <= 52 ? 5 : (a == 53 ? 10 : 20);
            // The money column has its own rule: rows 51 and 52 take 5 and the remaining rows 1.
            // Rows 51 and 52 are thus scaled in both columns, rows 53 to 55 just in the bet
            // column.
            const double moneyScale = (a == 51 || a == 52) ? 5 : 1;
            const std::string where = "row " + std::to_string(a) + " player " + std::to_string(p);
            EXPECT_EQ(singleCell(block, BetSizeTable, 0, a, p), code("zxply1tableu1", i)) << where;
            EXPECT_EQ(singleCell(block, BetSizeTable, 1, a, p), code("zxply1tableu2", i)) << where;
            EXPECT_EQ(singleCell(block, BetSizeTable, 3, a, p), code("zxply1tableu4", i)) << where;
            EXPECT_EQ(singleCell(block, BetSizeTable, 4, a, p), betScale * code("zxply1tableu5", i)) << where;
            EXPECT_EQ(singleCell(block, BetSizeTable, 5, a, p), moneyScale * code("zxply1tableu6", i))
                << where;
            // Column 2 is not read from a getter but derived as the first count less the other
            // two. The codes make it negative: (74 - 75 - 76) x 8,192 - i = -630,784 - i, which
            // shows that the difference is not clamped at zero.
            EXPECT_EQ(singleCell(block, BetSizeTable, 2, a, p),
                      code("zxply1tableu1", i) - code("zxply1tableu2", i) - code("zxply1tableu4", i))
                << where;
        }
}

TEST_F(GoldenHarvest, DerivedHandsLost) {
    for (int p = 0; p < 3; ++p) {
        for (int j = 0; j < 81; ++j) {
            const int i = 81 * p + 80 - j;
            // Lost hands are splits plus hands less won and pushed, because a split adds a hand
            // that has its own result. With these getter ids the sum is (18 + 13 - 14 - 15) x
            // 8,192 = 16,384.
            expectNear(singleCell(block, HandsLostByTrueCount, j, p),
                       code("zxsttccntspl", i) + code("zxsttccntocc", i) - code("zxsttccnthdw", i) -
                           code("zxsttccnthdt", i),
                       "true count " + std::to_string(j));
        }
        for (int j = 0; j < 141; ++j) {
            const int i = 141 * p + 140 - j;
            expectNear(singleCell(block, HandsLostByRunningCount, j, p),
                       code("zxstrccntspl", i) + code("zxstrccntocc", i) - code("zxstrccnthdw", i) -
                           code("zxstrccnthdt", i),
                       "running count " + std::to_string(j));
        }
        for (int j = 0; j < 80; ++j) {
            const int i = 80 * p + j;
            // The depth table also subtracts the skipped hands, a term the other three derivations
            // do not have. Its cells are read in engine order, so i is not reversed here.
            expectNear(singleCell(block, HandsLostByDepth, j, p),
                       code("zxstathndocc", i) + code("zxstatspldep", i) - code("zxstatwindep", i) -
                           code("zxstattiedep", i) - code("zxstatskidep", i),
                       "depth " + std::to_string(j));
        }
        for (int u = 0; u < 11; ++u)
            for (int s = 0; s < 8; ++s) {
                const int i = 88 * p + 8 * u + s;
                // The floating cells follow the true-count formula, splits plus hands less won and
                // pushed, using the getters of the floating family at the same index.
                expectNear(singleCell(block, FloatingHandsLost, s, u, p),
                           code("zxsttccntsplf", i) + code("zxsttccntoccf", i) - code("zxsttccnthdwf", i) -
                               code("zxsttccnthdtf", i),
                           "floating " + std::to_string(s) + "," + std::to_string(u));
            }
    }
}

TEST_F(GoldenHarvest, SquaresByTrueCountAndTheirTotals) {
    // This must match the 100 rounds an hour given in the fixture's SetUp; changing one without
    // the other breaks the hours expected below.
    const double hoursPerRound = 1.0 / 100;
    double firstSeatHours = 0;
    for (int p = 0; p < 3; ++p) {
        double total = 0;
        for (int j = 0; j < 81; ++j) {
            const int i = 81 * p + 80 - j;
            EXPECT_DOUBLE_EQ(doubleCell(block, BetSquaresByTrueCount, j, p), code("zxsttccntsqr", i));
            EXPECT_DOUBLE_EQ(doubleCell(block, ResultSquaresByTrueCount, j, p), code("zxsttccntsqn", i));
            EXPECT_EQ(singleCell(block, SeatRoundsByTrueCount, j, p), code("zxsttccntsqh", i));
            // The total is collected from the engine's codes and not from the block, so it checks
            // the harvest's own summing. For player 0 it is 81 x 237,568 + 3,240 = 19,246,248,
            // already above 2^24, which is why it is kept in double precision.
            total += code("zxsttccntsqr", i);
            // The hours come from the first player's seat rounds alone: 20,573,352 rounds at 100
            // an hour make 205,733.52 hours.
            if (p == 0) firstSeatHours += code("zxsttccntsqh", i) * hoursPerRound;
        }
        EXPECT_DOUBLE_EQ(doubleCell(block, BetSquaresByPlayer, p), total);
        // The chunk's sum goes to two places, the block's step and the caller's totals, and the
        // two must agree.
        EXPECT_DOUBLE_EQ(totals[static_cast<std::size_t>(p)], total);
    }
    // A small absolute margin is allowed because a hundredth has no exact binary form, so adding
    // 81 quotients may round differently from the harvest's own calculation.
    EXPECT_NEAR(block.dbl(FirstSeatHours), firstSeatHours, 1e-6);
    // On the full engine the columns past the third player stay at zero; the standard build,
    // tested further down, fills all seven seats for some tables.
    for (int p = 3; p < 7; ++p)
        EXPECT_EQ(doubleCell(block, BetSquaresByPlayer, p), 0);
}

TEST_F(GoldenHarvest, PerSpotTables) {
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(singleCell(block, HandsSkippedByPlayer, p), code("zxhndskptot1", p));
        // Rounds played are the chunk's rounds less the spot's skipped hands. For spot 0 that is
        // 1,000,000 - 901,120 = 98,880, so the large code still leaves a positive count.
        EXPECT_EQ(singleCell(block, RoundsPlayedByPlayer, p), 1000000 - code("zxhndskptot1", p));
        EXPECT_DOUBLE_EQ(doubleCell(block, BonusCount1, p), code("zxBonusN1", p));
        EXPECT_DOUBLE_EQ(doubleCell(block, BonusCount3, p), code("zxBonusN3", p));
        // Bonus units are stored as a fifth of the getter's value, whereas the bonus counts above
        // are stored as read.
        EXPECT_DOUBLE_EQ(doubleCell(block, BonusUnits2, p), code("zxBonusU2", p) / 5);
        EXPECT_DOUBLE_EQ(doubleCell(block, SessionsPlayed, p), code("zSessNum", p));
        EXPECT_DOUBLE_EQ(doubleCell(block, SessionsWon, p), code("zSessWon", p));
        EXPECT_DOUBLE_EQ(doubleCell(block, SessionsLost, p), code("zSessLost", p));
        EXPECT_DOUBLE_EQ(doubleCell(block, SessionsAtTarget, p), code("zSessTarget", p));
        EXPECT_DOUBLE_EQ(doubleCell(block, SessionsBankrupt, p), code("zSessBankrupt", p));
        for (int j = 0; j < 9; ++j)
            EXPECT_EQ(singleCell(block, DrawdownsBySize, j, p), code("zxplymdeutab", j + 9 * p));
    }
    // Spots out of play report nothing of their own, except the custom rule
    // bets, which count all seven engine spots (the idle ones as player 0).
    for (int p = 3; p < 7; ++p) {
        EXPECT_EQ(doubleCell(block, SessionsPlayed, p), 0);
        EXPECT_EQ(doubleCell(block, BonusCount1, p), 0);
    }
    // layOutSpots leaves spotPlayer at 0 from spotCount on, so playerOf gives player 0 for the
    // idle engine spots 3 to 6. Their bets therefore add to player 0's column.
    double idleBets = 0, idleTotal = 0;
    for (int k = 3; k < 7; ++k) {
        idleBets += code("zxxBonusNumBet", k);
        idleTotal += code("zxxBonusTotBet", k);
    }
    // The five codes added are 77 x 8,192 for spots 0, 3, 4, 5 and 6 plus their indexes: 3,153,920
    // + 18 = 3,153,938. Player 2, checked below, receives just the one spot.
    EXPECT_DOUBLE_EQ(doubleCell(block, CustomRuleBets, 0), code("zxxBonusNumBet", 0) + idleBets);
    EXPECT_DOUBLE_EQ(doubleCell(block, CustomRuleTotalBet, 0), code("zxxBonusTotBet", 0) + idleTotal);
    EXPECT_DOUBLE_EQ(doubleCell(block, CustomRuleBets, 2), code("zxxBonusNumBet", 2));
    // The wins follow the same rule as the bets, for each of the 20 rules separately: rule 4 of
    // idle spot 5 is index 4 + 20 x 5 = 104 and adds to player 0.
    for (int rule = 0; rule < 20; ++rule) {
        double idleWins = 0;
        for (int k = 3; k < 7; ++k)
            idleWins += code("zxxBonusNumWon", rule + 20 * k);
        EXPECT_DOUBLE_EQ(doubleCell(block, CustomRuleWins, rule, 0), code("zxxBonusNumWon", rule) + idleWins);
        EXPECT_DOUBLE_EQ(doubleCell(block, CustomRuleWins, rule, 1), code("zxxBonusNumWon", rule + 20));
    }
}

TEST_F(GoldenHarvest, TablesNotSplitBySpot) {
    for (int a = 0; a < 10; ++a)
        for (int t = 0; t < 28; ++t)
            EXPECT_EQ(singleCell(block, DealerTotals, a, t), code("zzxDealerTotals", a + 10 * t));
    // Three columns, each taken from the engine's column of the same number. No seat has moved in
    // this fixture; after a move the columns follow the player, as
    // MovedPlayersAreCreditedTheirOwnColumn shows.
    for (int q = 0; q < 3; ++q) {
        for (int j = 0; j < 420; ++j)
            EXPECT_EQ(block.longs(HourResults)[static_cast<std::size_t>(j + 420 * q)],
                      code("zxstreakunhr", j + 420 * q));
        for (int j = 0; j < 42; ++j) {
            EXPECT_EQ(singleCell(block, HourStreaks, j, q), code("zxstreakhurs", j + 42 * q));
            EXPECT_EQ(singleCell(block, HandStreaks, j, q), code("zxstreakhnds", j + 42 * q));
        }
    }
    // The inference tables are copied in flat order, and the loop takes its length from the block,
    // so a table that is filled only in part would fail at its first missing cell.
    const std::pair<int, const char*> inference[] = {
        {InferenceByHandLength, "zxinf"},   {InferenceByHandLengthN, "zxinfn"},
        {InferenceByHandLengthU, "zxinfu"}, {InferenceByDraw, "zxinfb"},
        {InferenceByDrawN, "zxinfnb"},      {InferenceByDrawU, "zxinfub"}};
    for (const auto& [s, getter] : inference) {
        const auto cells = block.doubles(s);
        for (std::size_t j = 0; j < cells.size(); ++j)
            EXPECT_EQ(cells[j], code(getter, static_cast<int>(j))) << getter;
    }
    // The session means and deviations are 56 flat cells each, with no conversion between spots
    // and players.
    for (int j = 0; j < 56; ++j) {
        EXPECT_DOUBLE_EQ(doubleCell(block, SessionMeans, j), code("zSessMean", j));
        EXPECT_DOUBLE_EQ(doubleCell(block, SessionDeviations, j), code("zSessSD", j));
    }
    // Cells 0 to 14 of the miscellaneous pots only.
    for (int j = 0; j < 29; ++j)
        EXPECT_EQ(doubleCell(block, MiscPots, j), j < 15 ? code("zMiscPots", j) : 0) << j;
}

TEST_F(GoldenHarvest, BonusTablesByCount) {
    for (int p = 0; p < 3; ++p) {
        for (int u = 0; u < 16; ++u) {
            // The table has 16 count columns but the getter is read for 11, so columns 11 to 15
            // must stay zero. Reading on would run into the next player's values, since index 11
            // is already player 1's first.
            const double wins = u < 11 ? code("zyBonusN", u + 11 * p) : 0;
            const double units = u < 11 ? code("zyBonusU", u + 11 * p) / 5 : 0;
            EXPECT_EQ(singleCell(block, BonusWinsByCount, u, p), wins) << u;
            expectNear(singleCell(block, BonusUnitsByCount, u, p), units,
                       "count column " + std::to_string(u));
        }
        // Getter argument 80 - t lands in cell t.
        for (int a = 0; a < 9; ++a)
            for (int t = 0; t < 81; ++t) {
                const auto at = static_cast<std::size_t>(zb::bonusCell(a, p, t));
                // The third argument counts down while the table counts up. For row 2, player 1,
                // cell 0 the engine index is 2 + 9 x (1 + 7 x 80) = 5,051. bonusCell gives the
                // position inside the block, so this test does not repeat that layout.
                const int engine = a + 9 * (p + 7 * (80 - t));
                EXPECT_EQ(block.singles(CustomBonusWinsLow)[at], code("zzBonusN", engine));
                EXPECT_EQ(block.singles(CustomBonusUnitsLow)[at], code("zzBonusU", engine));
                EXPECT_EQ(block.singles(CustomBonusWins2Low)[at], code("zzBonusN2", engine));
            }
    }
}

TEST_F(GoldenHarvest, RoundsHoursShufflesAndPlayerSums) {
    EXPECT_EQ(block.single(RoundsPlayed), 1000000);
    // 1,000,000 rounds at 100 an hour.
    EXPECT_EQ(block.single(HoursPlayed), 10000);
    // Both shuffle figures are 25 after a single chunk. They part once a second chunk is
    // harvested: this one is replaced, the total grows.
    EXPECT_EQ(block.single(ShufflesLastChunk), 25);
    EXPECT_EQ(block.dbl(ShufflesTotal), 25);
    // Each pair names a per-player sum and the true-count table it must equal when added over its
    // 81 cells.
    const std::pair<int, int> sums[] = {
        {SplitsByPlayer, SplitsByTrueCount},       {HandsWonByPlayer, HandsWonByTrueCount},
        {HandsLostByPlayer, HandsLostByTrueCount}, {HandsPushedByPlayer, HandsPushedByTrueCount},
        {MoneyByPlayer, MoneyByTrueCount},         {BetByPlayer, BetByTrueCount}};
    // All seven columns are checked, so the players out of play must have a zero sum as well as
    // zero cells.
    for (int p = 0; p < 7; ++p) {
        for (const auto& [sum, table] : sums) {
            // The expected sum is formed from the block's own cells, which already carry the
            // factors and the derived lost hands; no factor may be applied again to the per-player
            // figure.
            double expected = 0;
            for (int j = 0; j < 81; ++j)
                expected += singleCell(block, table, j, p);
            expectNear(singleCell(block, sum, p), expected, "player sum of step " + std::to_string(table));
        }
        // The initial bet is kept out of the list above because its per-player figure is twice the
        // sum of its cells.
        double initial = 0;
        for (int j = 0; j < 81; ++j)
            initial += singleCell(block, InitialBetByTrueCount, j, p);
        expectNear(singleCell(block, InitialBetByPlayer, p), 2 * initial, "twice the initial bets");
    }
}

TEST_F(GoldenHarvest, StepsTheHarvestDoesNotWriteStayZero) {
    // The step numbers that a full harvest leaves as the block's constructor made them. A step
    // that the harvest starts to fill has to be removed from this list.
    const int untouched[] = {1,  10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29,
                             30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 48, 68};
    for (int s : untouched) {
        const auto& info = zb::resultsStep(s);
        // The cells are folded into one flag so that a step written by mistake gives one failure
        // with its number, and not one for each cell.
        bool zero = true;
        switch (info.element) {
            case zb::ResultsElement::Single:
                // Step 1 is the exception: its cells must hold 1207 after the harvest, not zero.
                for (float v : block.singles(s))
                    zero = zero && (s == 1 ? v == 1207.0f : v == 0);
                break;
            case zb::ResultsElement::Double:
                for (double v : block.doubles(s))
                    zero = zero && v == 0;
                break;
            case zb::ResultsElement::Integer:
                for (auto v : block.integers(s))
                    zero = zero && v == 0;
                break;
            case zb::ResultsElement::Long:
                for (auto v : block.longs(s))
                    zero = zero && v == 0;
                break;
        }
        EXPECT_TRUE(zero) << "step " << s;
    }
}

// ---- Players on several spots, and players moved round the table ----

TEST(HarvestSpots, APlayersHandsAddIntoOneColumn) {
    // Players of 2 and 1 hands: engine spots 0 and 1 are player 0's.
    auto engine = codedEngine(1000000);
    // This gives three spots in play with spotPlayer 0, 0, 1, the second marked -1 in
    // extraHandSpot. The counts after the second belong to no player and are not read.
    const SpotLayout layout = zb::layOutSpots(2, {2, 1, 1, 1, 1, 1, 1});
    ResultsBlock block;
    PlayerSquareTotals totals{};
    zb::HarvestChunkStatistics(engine, block, totals, layout, {EngineBuild::Full, 100, true, 2});

    EXPECT_EQ(singleCell(block, HandsByTrueCount, 5, 0),
              code("zxsttccntocc", 75) + code("zxsttccntocc", 81 + 75));
    // Player 1's single hand is on engine spot 2, so the index is 162 + 75 = 237 while the column
    // is 1. Column 2 stays empty although engine spot 2 is in play.
    EXPECT_EQ(singleCell(block, HandsByTrueCount, 5, 1), code("zxsttccntocc", 2 * 81 + 75));
    EXPECT_EQ(singleCell(block, HandsByTrueCount, 5, 2), 0);
    // Skipped hands of both spots; the rounds of the first spot only.
    EXPECT_EQ(singleCell(block, HandsSkippedByPlayer, 0), code("zxhndskptot1", 0) + code("zxhndskptot1", 1));
    // A round is counted once for a player however many hands they play, so the second spot's
    // skipped hands do not enter here although they are in the sum above.
    EXPECT_EQ(singleCell(block, RoundsPlayedByPlayer, 0), 1000000 - code("zxhndskptot1", 0));
    EXPECT_EQ(singleCell(block, RoundsPlayedByPlayer, 1), 1000000 - code("zxhndskptot1", 2));
    // Sessions stay by home spot.
    EXPECT_EQ(doubleCell(block, SessionsPlayed, 1), code("zSessNum", 1));
    // Cell 2 belongs to home spot 2, which is player 1's. Spot 1, player 0's second hand, keeps
    // its own session cell, so session columns are not player columns.
    EXPECT_EQ(doubleCell(block, SessionsPlayed, 2), code("zSessNum", 2));
}

TEST(HarvestSpots, MovedPlayersAreCreditedTheirOwnColumn) {
    auto engine = codedEngine();
    SpotLayout layout = oneHandEach(3);
    const std::array<std::int16_t, zb::kMaxSpots> hands{1, 1, 1, 1, 1, 1, 1};
    // Player 0 leaves the first place with one hand, so the shift becomes (0 + 1) mod 3 = 1 and
    // rotationPlayer becomes 1. The harvest must see the layout after this call, since it maps
    // spots through spotHome.
    zb::RotateSeats(layout, hands);  // SpotHome 1, 2, 0
    ResultsBlock block;
    PlayerSquareTotals totals{};
    zb::HarvestChunkStatistics(engine, block, totals, layout, {EngineBuild::Full, 100, true, 3});

    // Engine spot 0 is player 1, engine spot 2 is player 0.
    EXPECT_EQ(singleCell(block, HandsByTrueCount, 0, 1), code("zxsttccntocc", 80));
    // Engine spot 2 has home (1 + 2) mod 3 = 0, so its figures return to player 0's column.
    EXPECT_EQ(singleCell(block, HandsByTrueCount, 0, 0), code("zxsttccntocc", 2 * 81 + 80));
    // Sessions go by home spot, and engine spot 0 now has home spot 1.
    EXPECT_EQ(doubleCell(block, SessionsPlayed, 1), code("zSessNum", 0));
    // Engine player 0 sits where player 1 sat.
    EXPECT_EQ(singleCell(block, HourStreaks, 0, 1), code("zxstreakhurs", 0));
    // The streak and hour tables go by place and not by spot: playerAtPlace(0) is (1 + 0) mod 3 =
    // 1, so the engine's first column fills the second column of 420 cells.
    EXPECT_EQ(block.longs(HourResults)[420 * 1], code("zxstreakunhr", 0));
}

TEST(HarvestSpots, UnequalHandsAfterAMove) {
    // Players of 2 and 1 hands after one move: player 1 (one hand) sits in
    // the first place, player 0 (two hands) on engine spots 1 and 2.
    auto engine = codedEngine();
    const std::array<std::int16_t, zb::kMaxSpots> hands{2, 1, 1, 1, 1, 1, 1};
    SpotLayout layout = zb::layOutSpots(2, hands);
    // The player who leaves has two hands, so the shift is 2 of 3 spots and spotHome becomes 2, 0,
    // 1. With spotPlayer 0, 0, 1 the engine spots belong to players 1, 0, 0.
    zb::RotateSeats(layout, hands);
    ResultsBlock block;
    PlayerSquareTotals totals{};
    zb::HarvestChunkStatistics(engine, block, totals, layout, {EngineBuild::Full, 100, true, 2});

    EXPECT_EQ(singleCell(block, HandsByTrueCount, 0, 1), code("zxsttccntocc", 80));
    // Engine spots 1 and 2 now hold player 0's hands, at indexes 161 and 242. Shifting by one spot
    // instead of two would have mixed one of them with player 1.
    EXPECT_EQ(singleCell(block, HandsByTrueCount, 0, 0),
              code("zxsttccntocc", 81 + 80) + code("zxsttccntocc", 2 * 81 + 80));
    // Engine spot 1 has home spot 0, player 0's first hand, so it supplies the rounds. Engine spot
    // 2 has home spot 1, marked -1, and is passed over.
    EXPECT_EQ(singleCell(block, RoundsPlayedByPlayer, 0), 1000000 - code("zxhndskptot1", 1));
    EXPECT_EQ(singleCell(block, RoundsPlayedByPlayer, 1), 1000000 - code("zxhndskptot1", 0));
}

// ---- What differs between the builds ----

TEST(HarvestBuilds, MassiveDataOffLeavesItsTablesAtZero) {
    auto engine = codedEngine();
    ResultsBlock block;
    PlayerSquareTotals totals{};
    // The third member of the set-up is the switch under test; the rest equals the fixture's,
    // where these tables are filled.
    zb::HarvestChunkStatistics(engine, block, totals, oneHandEach(3), {EngineBuild::Full, 100, false, 3});
    // These are step numbers from the results layout, completed by the ranges pushed below. A
    // table moved into or out of the massive data has to be changed here too.
    std::vector<int> massive = {47, 57, 58, 110, 111, 112, 113, 114, 115, 136, 152, 153, 157};
    for (int s = 49; s <= 56; ++s)
        massive.push_back(s);
    for (int s = 59; s <= 66; ++s)
        massive.push_back(s);
    for (int s = 69; s <= 76; ++s)
        massive.push_back(s);
    for (int s = 99; s <= 109; ++s)
        massive.push_back(s);
    for (int s = 124; s <= 133; ++s)
        massive.push_back(s);
    for (int s = 137; s <= 140; ++s)
        massive.push_back(s);
    massive.push_back(159);
    massive.push_back(160);
    for (int s : massive) {
        const auto& info = zb::resultsStep(s);
        // Absolute values are added so that a positive and a negative cell cannot cancel to zero.
        // The last branch reads the step as Long, so an Integer step could not be added to the
        // list without a branch of its own.
        double sum = 0;
        if (info.element == zb::ResultsElement::Single)
            for (float v : block.singles(s))
                sum += std::abs(v);
        else if (info.element == zb::ResultsElement::Double)
            for (double v : block.doubles(s))
                sum += std::abs(v);
        else
            for (auto v : block.longs(s))
                sum += std::abs(v);
        EXPECT_EQ(sum, 0) << "step " << s;
    }
    // The tables kept always are there.
    EXPECT_NE(singleCell(block, HandsByTrueCount, 0, 0), 0);
    EXPECT_NE(singleCell(block, BetSizeTable, 0, 0, 0), 0);
}

TEST(HarvestBuilds, StandardEngineReadsSpotZeroIntoPlayerZero) {
    auto engine = codedEngine();
    ResultsBlock block;
    PlayerSquareTotals totals{};
    // The layout has three players on purpose: on the standard build the tables by player must
    // take spot 0 alone, whatever the layout says.
    zb::HarvestChunkStatistics(engine, block, totals, oneHandEach(3), {EngineBuild::Standard, 100, true, 3});

    EXPECT_EQ(singleCell(block, HandsByTrueCount, 0, 0), code("zxsttccntocc", 80));
    // A harvest that looped over the layout's spots would put codes in columns 1 and 2 here.
    for (int p = 1; p < 7; ++p) {
        EXPECT_EQ(singleCell(block, HandsByTrueCount, 0, p), 0);
        EXPECT_EQ(singleCell(block, HandsWonByPlayer, p), 0);
        EXPECT_EQ(singleCell(block, HourStreaks, 0, p), 0);
    }
    // Bonus counts, sessions and squared totals fill all seven seat cells as
    // the engine reports them.
    for (int k = 0; k < 7; ++k) {
        // Seats 3 to 6 are filled too, although the layout has three players. The full engine
        // leaves those cells at zero, as PerSpotTables checks.
        EXPECT_EQ(doubleCell(block, BonusCount2, k), code("zxBonusN2", k));
        EXPECT_EQ(doubleCell(block, SessionsWon, k), code("zSessWon", k));
    }
    // No custom bonus tables.
    for (double v : block.doubles(CustomRuleBets))
        EXPECT_EQ(v, 0);
    // This table and the custom ones were asked for through the massive-data switch, yet the
    // standard build must leave them empty: the build decides as well as the switch.
    for (float v : block.singles(BonusWinsByCount))
        EXPECT_EQ(v, 0);
    for (float v : block.singles(CustomBonusWinsLow))
        EXPECT_EQ(v, 0);
}

TEST(HarvestBuilds, MultiTrackingHasNoCustomTablesAndReportsAllSessions) {
    auto engine = codedEngine();
    ResultsBlock block;
    PlayerSquareTotals totals{};
    // Two players, so that the tables by player stop at the second column while the sessions still
    // cover seven seats. This build thus follows the layout as the full engine does, and reports
    // sessions as the standard one does.
    zb::HarvestChunkStatistics(engine, block, totals, oneHandEach(2),
                               {EngineBuild::MultiTracking, 100, true, 2});
    for (double v : block.doubles(CustomRuleWins))
        EXPECT_EQ(v, 0);
    for (float v : block.singles(CustomBonusUnitsLow))
        EXPECT_EQ(v, 0);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(doubleCell(block, SessionsLost, k), code("zSessLost", k)) << k;
    // Cell 0 of spot 1 is index 161, the same reading as on the full engine; column 2 below has no
    // player.
    EXPECT_EQ(singleCell(block, HandsByTrueCount, 0, 1), code("zxsttccntocc", 81 + 80));
    EXPECT_EQ(singleCell(block, HandsByTrueCount, 0, 2), 0);
}

// Which cells count in the sums of squares: a positive count of squares, and
// with the full engine a positive sum of squared bets as well.
TEST(HarvestBuilds, SquaresNeedAPositiveCount) {
    // `squares` is the answer of zxsttccntsqn and `betSquares` that of zxsttccntsqr; `counted`
    // says whether the cell may enter any of the sums.
    struct Case {
        EngineBuild build;
        double squares;
        double betSquares;
        bool counted;
    };
    // Zero and -1 are both rejected, so the test on the squares is strictly greater than zero. The
    // pair (4, 0) separates the builds: the full engine drops the cell, the other two keep it even
    // though it adds nothing to the bet total.
    const Case cases[] = {
        {EngineBuild::Full, 4, 9, true},           {EngineBuild::Full, 4, 0, false},
        {EngineBuild::Full, 0, 9, false},          {EngineBuild::MultiTracking, 4, 0, true},
        {EngineBuild::MultiTracking, 0, 9, false}, {EngineBuild::Standard, 4, 0, true},
        {EngineBuild::Standard, -1, 9, false},
    };
    for (const Case& c : cases) {
        zbtest::FakeEngine engine;
        engine.rounds = 10;
        // The engine answers just at index 80, which the reversal puts in cell 0 of player 0. The
        // case is captured by reference, which holds because the engine lives no longer than the
        // loop's turn.
        engine.stat = [&](const std::string& name, int, int i, int, int) -> double {
            if (i != 80) return 0;
            if (name == "zxsttccntsqn") return c.squares;
            if (name == "zxsttccntsqr") return c.betSquares;
            if (name == "zxsttccntsqh") return 3;
            return 0;
        };
        ResultsBlock block;
        PlayerSquareTotals totals{};
        // One round an hour makes the hours equal to the 3 seat rounds, so one number serves for
        // both checks below.
        zb::HarvestChunkStatistics(engine, block, totals, oneHandEach(1), {c.build, 1, false, 1});
        SCOPED_TRACE(zb::engineBuildName(c.build) + " squares " + std::to_string(c.squares));
        EXPECT_EQ(doubleCell(block, ResultSquaresByTrueCount, 0, 0), c.counted ? c.squares : 0);
        // A rejected cell must lose its seat rounds and hours as well as its squares; otherwise
        // the sums would cover different sets of cells.
        EXPECT_EQ(singleCell(block, SeatRoundsByTrueCount, 0, 0), c.counted ? 3 : 0);
        EXPECT_EQ(block.dbl(FirstSeatHours), c.counted ? 3 : 0);
        EXPECT_EQ(totals[0], c.counted ? c.betSquares : 0);
    }
}

// ---- Chunks, runs and processes ----

// An engine whose figures change from chunk to chunk: small multiples of 5,
// so that every sum (fifths included) is exact and the order of additions
// cannot matter.
zbtest::FakeEngine chunkEngine(int& chunk) {
    zbtest::FakeEngine e;
    // The chunk number is captured by reference, so the caller's variable must outlive the engine,
    // and changing it changes the next answers without building a new engine.
    e.stat = [&chunk](const std::string& name, int arity, int i, int j, int k) {
        // The values lie between 0 and 480. For zxsttccntocc (id 13), index 80, chunk 1: 560 + 39
        // + 11 = 610, the remainder by 97 is 28, and the answer is 140.
        return 5.0 * ((flat(name, arity, i, j, k) * 7 + getterId(name) * 3 + chunk * 11) % 97);
    };
    return e;
}

void harvestChunks(ResultsBlock& block, int first, int last, const SpotLayout& layout,
                   const HarvestSetUp& setUp) {
    // Declared before the engine that refers to it. The 0 is never harvested, because the loop
    // sets the first chunk number before the first call.
    int chunk = 0;
    auto engine = chunkEngine(chunk);
    PlayerSquareTotals totals{};
    // The loop must run on the outer variable: a new one declared here would leave the engine's
    // reference at 0 and make all chunks alike.
    for (chunk = first; chunk <= last; ++chunk) {
        engine.rounds = 1000000;
        // Chunk 1 has 11 shuffles, chunk 5 has 15, so the last chunk's figure and the total can be
        // told apart.
        engine.shuffles = 10 + chunk;
        zb::HarvestChunkStatistics(engine, block, totals, layout, setUp);
    }
}

TEST(HarvestRuns, TwoGroupsAddedEqualOneRun) {
    const SpotLayout layout = zb::layOutSpots(3, {2, 1, 1, 1, 1, 1, 1});
    // Five rounds an hour keep the hours exact too.
    const HarvestSetUp setUp{EngineBuild::Full, 5, true, 3};
    // All three blocks start fresh, as harvestChunks adds to what a block already holds.
    ResultsBlock firstGroup, secondGroup, whole;
    harvestChunks(firstGroup, 1, 2, layout, setUp);
    // The chunk numbers go on from the first group, so the two groups together play exactly the
    // five chunks of the whole run.
    harvestChunks(secondGroup, 3, 5, layout, setUp);
    harvestChunks(whole, 1, 5, layout, setUp);

    // As the main program sums its workers: the first file read, the others
    // added.
    ResultsBlock sum;
    zb::Bytes first = zb::encodeResultsBlock(firstGroup);
    zb::Bytes second = zb::encodeResultsBlock(secondGroup);
    // Read replaces what `sum` held, Add then adds cell by cell. Both go through encoded bytes, so
    // the test covers the file form and not just the blocks in memory.
    zb::SerializeResultsBlock(sum, zb::SerializeMode::Read, first, true);
    zb::SerializeResultsBlock(sum, zb::SerializeMode::Add, second, true);

    // Step 2 holds the sum of the last chunks' shuffles; every other cell is
    // the whole run's.
    EXPECT_EQ(sum.single(ShufflesLastChunk), (10 + 2) + (10 + 5));
    // The one cell known to differ is made equal, so that the exact comparison that follows can
    // demand equality everywhere else.
    sum.single(ShufflesLastChunk) = whole.single(ShufflesLastChunk);
    EXPECT_EQ(firstDifference(sum, whole), "");
}

TEST(HarvestRuns, RunningSumsAndChunkFigures) {
    ResultsBlock block;
    harvestChunks(block, 1, 3, oneHandEach(1), {EngineBuild::Full, 100, false, 1});
    EXPECT_EQ(block.single(RoundsPlayed), 3000000);
    // Hours add up over the chunks: 3 x 1,000,000 / 100.
    EXPECT_EQ(block.single(HoursPlayed), 30000);
    // Chunk 3 alone, 10 + 3, while the total below adds all three chunks to 36.
    EXPECT_EQ(block.single(ShufflesLastChunk), 13);
    EXPECT_EQ(block.dbl(ShufflesTotal), 11 + 12 + 13);
}

TEST(HarvestRuns, NoRoundsPerHourGivesNoHours) {
    auto engine = codedEngine();
    ResultsBlock block;
    PlayerSquareTotals totals{};
    // A rate of 0 must not be used as a divisor: the rounds are still counted but both hour
    // figures stay at zero.
    zb::HarvestChunkStatistics(engine, block, totals, oneHandEach(1), {EngineBuild::Full, 0, false, 1});
    EXPECT_EQ(block.single(RoundsPlayed), 1000000);
    EXPECT_EQ(block.single(HoursPlayed), 0);
    EXPECT_EQ(block.dbl(FirstSeatHours), 0);
}

TEST(HarvestRuns, FailingGetterAddsNothing) {
    for (EngineBuild build : {EngineBuild::Full, EngineBuild::Standard}) {
        auto engine = codedEngine();
        ResultsBlock block;
        PlayerSquareTotals totals{};
        // A first harvest that succeeds puts real figures into the block, so the check afterwards
        // also shows that earlier chunks survive a failure.
        zb::HarvestChunkStatistics(engine, block, totals, oneHandEach(1), {build, 100, true, 1});
        const ResultsBlock before = block;
        const PlayerSquareTotals totalsBefore = totals;
        // Every getter but one still answers, so figures read before the failure were available to
        // be added. A harvest that wrote as it read would leave part of the chunk in the block.
        engine.stat = [](const std::string& name, int arity, int i, int j, int k) -> double {
            if (name == "zSessMean") throw std::out_of_range("zSessMean");
            return code(name, flat(name, arity, i, j, k));
        };
        EXPECT_THROW(zb::HarvestChunkStatistics(engine, block, totals, oneHandEach(1), {build, 100, true, 1}),
                     std::out_of_range);
        // Block and totals must both be untouched, so that they never stand for different numbers
        // of chunks.
        EXPECT_EQ(block, before);
        EXPECT_EQ(totals, totalsBefore);
    }
}

TEST(HarvestRuns, FullEngineSkipsASquareItCannotGive) {
    auto engine = codedEngine();
    engine.stat = [](const std::string& name, int arity, int i, int j, int k) -> double {
        // Just index 80 fails, which is cell 0 of player 0; the neighbouring index 79 still
        // answers.
        if (name == "zxsttccntsqr" && i == 80) throw std::out_of_range("zxsttccntsqr");
        return code(name, flat(name, arity, i, j, k));
    };
    ResultsBlock block;
    PlayerSquareTotals totals{};
    zb::HarvestChunkStatistics(engine, block, totals, oneHandEach(1), {EngineBuild::Full, 100, false, 1});
    // The cell whose squared bet cannot be read is left out as a whole: its squared result stays
    // zero too, although that getter did answer.
    EXPECT_EQ(doubleCell(block, ResultSquaresByTrueCount, 0, 0), 0);
    // The harvest goes on after the skipped cell.
    EXPECT_EQ(doubleCell(block, ResultSquaresByTrueCount, 1, 0), code("zxsttccntsqn", 79));
    // The other builds stop at the failure.
    EXPECT_THROW(zb::HarvestChunkStatistics(engine, block, totals, oneHandEach(1),
                                            {EngineBuild::MultiTracking, 100, false, 1}),
                 std::out_of_range);
}

TEST(HarvestRuns, LargeProductsDoNotWrap) {
    // 5 x 500,000,000 does not fit 32 bits; the harvest forms it in double
    // precision.
    zbtest::FakeEngine engine;
    engine.rounds = 1;
    engine.stat = [](const std::string& name, int, int i, int, int) -> double {
        // The bet is stored five times over, giving 2,500,000,000 against a signed 32-bit limit of
        // 2,147,483,647. A product formed in such integers would not come out as this positive
        // figure.
        return name == "zxsttccnttub" && i == 80 ? 500000000 : 0;
    };
    ResultsBlock block;
    PlayerSquareTotals totals{};
    zb::HarvestChunkStatistics(engine, block, totals, oneHandEach(1), {EngineBuild::Full, 100, false, 1});
    // 2.5e9 is 9,765,625 x 256, so a float holds it exactly and the comparison needs no margin.
    EXPECT_EQ(singleCell(block, BetByTrueCount, 0, 0), 2.5e9f);
}

TEST(HarvestRuns, HourResultsThatOverflowTheirCellStopTheHarvest) {
    zbtest::FakeEngine engine;
    engine.rounds = 1;
    engine.stat = [](const std::string& name, int, int i, int j, int) -> double {
        // The figure fits a signed 32-bit cell once but not twice: the second harvest would need
        // 4,000,000,000.
        return name == "zxstreakunhr" && i == 3 && j == 0 ? 2000000000 : 0;
    };
    ResultsBlock block;
    PlayerSquareTotals totals{};
    const HarvestSetUp setUp{EngineBuild::Full, 100, true, 1};
    zb::HarvestChunkStatistics(engine, block, totals, oneHandEach(1), setUp);
    // The first chunk is accepted, which shows that it is the running sum and not the single
    // figure that is refused.
    EXPECT_EQ(block.longs(HourResults)[3], 2000000000);
    const ResultsBlock before = block;
    EXPECT_THROW(zb::HarvestChunkStatistics(engine, block, totals, oneHandEach(1), setUp),
                 zb::HarvestOverflow);
    // The overflow is reported before anything is stored, as with a failing getter: the block
    // still holds the first chunk and nothing of the second.
    EXPECT_EQ(block, before);
}

}  // namespace

// This test stands outside the unnamed namespace but can still use its helpers and the step names,
// because the members of an unnamed namespace are visible in the scope around it.
TEST(HarvestRuns, CountsPastAFloatStayExactAndAddUp) {
    // Three chunks of 8,388,609 hands at true count 0, of which 4,194,305
    // won, 1,000,001 tied and 3 split: 25,165,827 hands, 12,582,915 won,
    // 3,000,003 tied, 9 splits and so 9,582,918 lost, none of which a
    // float holds (above 2^24 it keeps even numbers only).
    zbtest::FakeEngine engine;
    engine.stat = [](const std::string& name, int, int i, int, int) -> double {
        if (i != 40) return 0;  // the engine's true count 0 of spot 0 (it counts down from +40)
        if (name == "zxsttccntocc") return 8'388'609;
        if (name == "zxsttccnthdw") return 4'194'305;
        if (name == "zxsttccnthdt") return 1'000'001;
        if (name == "zxsttccntspl") return 3;
        return 0;
    };
    ResultsBlock block;
    PlayerSquareTotals totals{};
    for (int chunk = 0; chunk < 3; ++chunk) {
        // The rounds equal the hands of one chunk, so the rounds played must reach the same odd
        // total, 25,165,827, as the hands.
        engine.rounds = 8'388'609;
        zb::HarvestChunkStatistics(engine, block, totals, oneHandEach(1), {EngineBuild::Full, 100, false, 1});
    }
    EXPECT_EQ(block.single(RoundsPlayed), 25'165'827.0);
    EXPECT_EQ(singleCell(block, HandsByTrueCount, 40, 0), 25'165'827.0);
    EXPECT_EQ(singleCell(block, HandsWonByTrueCount, 40, 0), 12'582'915.0);
    // Each chunk loses 3 + 8,388,609 - 4,194,305 - 1,000,001 = 3,194,306 hands, and three chunks
    // make 9,582,918.
    EXPECT_EQ(singleCell(block, HandsLostByTrueCount, 40, 0), 9'582'918.0);
    EXPECT_EQ(singleCell(block, HandsPushedByTrueCount, 40, 0), 3'000'003.0);
    // The player's sums are the sums of the rows, and the hands played are
    // the hands won, lost and tied.
    EXPECT_EQ(singleCell(block, HandsWonByPlayer, 0), 12'582'915.0);
    EXPECT_EQ(singleCell(block, HandsLostByPlayer, 0), 9'582'918.0);
    EXPECT_EQ(singleCell(block, HandsPushedByPlayer, 0), 3'000'003.0);
    // The results outnumber the hands dealt by the 9 splits, because both halves of a split pair
    // are won, lost or tied: 25,165,836 in all.
    EXPECT_EQ(singleCell(block, HandsWonByPlayer, 0) + singleCell(block, HandsLostByPlayer, 0) +
                  singleCell(block, HandsPushedByPlayer, 0),
              25'165'827.0 + 9);
}
