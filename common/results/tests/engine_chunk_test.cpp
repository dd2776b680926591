/*
 * Checks how one chunk of engine results is turned into a results block, by giving readEngineChunk
 * and addEngineChunk fake engines whose getters answer known values. CodedEngine answers a number
 * that identifies the getter and its indexes, so a value in a block tells where it was read from.
 * SmallEngine answers small constants from which the derived steps can be worked out by hand. Both
 * plug a function into the stat member of FakeEngine. The later tests add chunks to one block to
 * check the sums, the hours and that a failing getter leaves the block as it was.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "common/results/engine_chunk.h"
#include "common/results/results_block.h"
#include "common/results/tests/fake_engine.h"

namespace {

using zb::ResultsBlock;
using zbtest::FakeEngine;

// The engine's tables behind the getters: index counts per getter (one
// index: the table size; two or three: the size of each index).
const std::map<std::string, std::array<int, 3>> kGetterDims = [] {
    // Getters of one shape share a list, and an index a getter does not have gets size 1, so that
    // 0 is its one legal value. For single-index tables the size is that of the whole flattened
    // table: 567 is 7 seats of 81 true-count slots, as SmallEngine divides it.
    std::map<std::string, std::array<int, 3>> m;
    for (const char* n : {"zxsttccntocc", "zxsttccnthdw", "zxsttccnthdt", "zxsttccntRounds", "zxsttccntpbj",
                          "zxsttccnttub", "zxsttccnttwl", "zxsttccntspl", "zxsttccntsqr", "zxsttccntsqh",
                          "zxsttccntsqn", "zxsttccnttubI", "zxsttccntINS", "zxsttccntDD", "zxsttccntINSub",
                          "zxsttccntDDub", "zxsttccntsplub", "zxsttccntpbjub", "zxsttccntDDwl", "zxsttccntINSwl",
                          "zxsttccntSPLwl"})
        m[n] = {567, 1, 1};
    for (const char* n : {"zxstrccntocc", "zxstrccnthdw", "zxstrccnthdt", "zxstrccntpbj", "zxstrccnttub",
                          "zxstrccnttwl", "zxstrccntspl", "zxstrccnttubI", "zxstrccntINS", "zxstrccntDD",
                          "zxstrccntINSub", "zxstrccntDDub", "zxstrccntsplub", "zxstrccntpbjub", "zxstrccntDDwl",
                          "zxstrccntINSwl", "zxstrccntSPLwl"})
        m[n] = {987, 1, 1};
    for (const char* n : {"zxply1tablup", "zxply1tablupI", "zxply1tabdpu", "zxply1tabdpuI", "zxhtvdocctab",
                          "zxspvdocctab", "zxtotunbethd", "zxtotunbetsp", "zxwnbyhandtp", "zxpsbyhandtp",
                          "zxwnbyhandsp", "zxpsbyhandsp"})
        m[n] = {1400, 1, 1};
    for (const char* n : {"zxstatuwlhnd", "zxstatbethnd", "zxstatwindep", "zxstattiedep", "zxstatTCdep",
                          "zxstatRCdep", "zxstatspldep", "zxstatskidep", "zxstathndocc"})
        m[n] = {560, 1, 1};
    for (const char* n : {"zxply1tableu1", "zxply1tableu2", "zxply1tableu4", "zxply1tableu5", "zxply1tableu6"})
        m[n] = {392, 1, 1};
    for (const char* n : {"zxsttccntoccf", "zxsttccnthdwf", "zxsttccnthdtf", "zxsttccntpbjf", "zxsttccnttubf",
                          "zxsttccnttwlf", "zxsttccntsplf", "zxsttccntsqrf", "zxsttccntsqhf", "zxsttccntsqnf"})
        m[n] = {616, 1, 1};
    for (const char* n : {"zxinf", "zxinfn", "zxinfu"}) m[n] = {70, 1, 1};
    for (const char* n : {"zxinfb", "zxinfnb", "zxinfub"}) m[n] = {200, 1, 1};
    for (const char* n : {"zxxBonusTotBet", "zxxBonusNumBet", "zxhndskptot1", "zxBonusN1", "zxBonusN2", "zxBonusN3",
                          "zxBonusU1", "zxBonusU2", "zxBonusU3", "zSessBankrupt", "zSessNum", "zSessTarget",
                          "zSessLost", "zSessWon"})
        m[n] = {7, 1, 1};
    m["zxstatcrddep"] = m["zxstathndocc2"] = {80, 1, 1};
    m["zSessMean"] = m["zSessSD"] = {56, 1, 1};
    m["zMiscPots"] = {29, 1, 1};
    m["zxxBonusNumWon"] = {20, 7, 1};
    m["zxstreakunhr"] = {420, 7, 1};
    m["zxstreakhurs"] = m["zxstreakhnds"] = {42, 7, 1};
    m["zxplymdeutab"] = {10, 7, 1};
    m["zyBonusN"] = m["zyBonusU"] = {16, 7, 1};
    m["zzBonusN"] = m["zzBonusN2"] = m["zzBonusU"] = {9, 7, 81};
    m["zzxDealerTotals"] = {10, 28, 1};
    return m;
}();

// A value that names the getter and its indexes, exact as a Single.
double code(const std::string& name, int i, int j, int k) {
    // The id is the getter's place in the map's sorted order, from 1: zMiscPots sorts first, so
    // its index 28 answers 100,028. The index part stays below 100,000 (at most 9 + 1000 x 27 =
    // 27,009) and so does not run into the next id. With three indexes the first is under 10,
    // which keeps it apart from 10 x k. The largest answers, about 11 million, are below 2^24, up
    // to which a float holds every whole number.
    int id = 1;
    for (const auto& [n, d] : kGetterDims) {
        if (n == name) break;
        ++id;
    }
    return id * 100000.0 + i + 1000.0 * j + 10.0 * k;
}

// An engine whose getters answer code(); it notes every getter it was asked
// for and refuses indexes outside the engine's tables, as the engine does.
struct CodedEngine : FakeEngine {
    std::set<std::string> asked;
    CodedEngine() {
        // The function captures this, so the notes go to the object it was built in; a copy of the
        // engine would still write to the first one's set.
        stat = [this](const std::string& name, int arity, int i, int j, int k) {
            // Noted before the checks, so a refused getter is in the set as well.
            asked.insert(name);
            auto it = kGetterDims.find(name);
            if (it == kGetterDims.end()) throw std::logic_error("unexpected getter " + name);
            const auto& d = it->second;
            const int idx[3] = {i, j, k};
            // An index beyond the getter's arity must be 0, and one within it must lie inside its
            // table: index 70 of zxinf, for one, throws.
            for (int a = 0; a < 3; ++a)
                if (idx[a] < 0 || idx[a] >= d[static_cast<std::size_t>(a)] || (a >= arity && idx[a] != 0))
                    throw std::out_of_range(name + " index " + std::to_string(idx[a]));
            return code(name, i, j, k);
        };
    }
};

// A row says that memory element `element` of `step` must hold code(getter, i, j, k). Two-index
// tables are flattened with the first index fastest, while bonusCell places the three-index ones.
// Step 67 interleaves six values per cell: its element 1 + 6 x 115 = 691 comes from index 115 of
// zxply1tableu2.
struct MapCase {
    int step;
    std::size_t element;  // index into the step's span
    const char* getter;
    int i, j, k;
};

// Where a getter's value lands in the block (element = memory index).
const MapCase kMap[] = {
    {9, 6, "zxhndskptot1", 6, 0, 0},
    {47, 8 + 9 * 6, "zxplymdeutab", 8, 6, 0},
    {49, 3 + 10 * (5 + 20 * 2), "zxply1tablup", 3 + 10 * (5 + 20 * 2), 0, 0},
    {50, 1399, "zxply1tabdpu", 1399, 0, 0},
    {51, 0, "zxhtvdocctab", 0, 0, 0},
    {54, 700, "zxtotunbetsp", 700, 0, 0},
    {55, 41 + 42 * 6, "zxstreakhnds", 41, 6, 0},
    {56, 20 + 42 * 3, "zxstreakhurs", 20, 3, 0},
    {57, 419 + 420 * 6, "zxstreakunhr", 419, 6, 0},
    {58, 79, "zxstatcrddep", 79, 0, 0},
    {60, 559, "zxstatuwlhnd", 559, 0, 0},
    {66, 123, "zxstatskidep", 123, 0, 0},
    {67, 0 + 6 * (55 + 56 * 6), "zxply1tableu1", 55 + 56 * 6, 0, 0},
    {67, 1 + 6 * (3 + 56 * 2), "zxply1tableu2", 3 + 56 * 2, 0, 0},
    {67, 3 + 6 * (10 + 56 * 0), "zxply1tableu4", 10, 0, 0},
    {67, 4 + 6 * (0 + 56 * 5), "zxply1tableu5", 280, 0, 0},
    {67, 5 + 6 * (55 + 56 * 6), "zxply1tableu6", 391, 0, 0},
    {72, 986, "zxstrccnthdt", 986, 0, 0},
    {76, 5, "zxstrccntspl", 5, 0, 0},
    {82, 566, "zxsttccnttub", 566, 0, 0},
    {87, 81, "zxsttccntsqh", 81, 0, 0},
    {89, 10, "zxsttccnttubI", 10, 0, 0},
    {98, 400, "zxsttccntpbjub", 400, 0, 0},
    {99, 615, "zxsttccntoccf", 615, 0, 0},
    {106, 77, "zxsttccntsplf", 77, 0, 0},
    {109, 300, "zxsttccntsqhf", 300, 0, 0},
    {115, 199, "zxinfub", 199, 0, 0},
    {116, 0, "zxBonusN1", 0, 0, 0},
    {121, 6, "zxBonusU3", 6, 0, 0},
    {124, 986, "zxstrccnttubI", 986, 0, 0},
    {133, 1, "zxstrccntpbjub", 1, 0, 0},
    {136, 79, "zxstathndocc2", 79, 0, 0},
    {137, 9, "zxpsbyhandtp", 9, 0, 0},
    {138, 9, "zxpsbyhandsp", 9, 0, 0},
    {139, 9, "zxwnbyhandtp", 9, 0, 0},
    {140, 9, "zxwnbyhandsp", 9, 0, 0},
    {141, 15 + 16 * 6, "zyBonusN", 15, 6, 0},
    {142, 2 + 16 * 1, "zyBonusU", 2, 1, 0},
    {143, zb::bonusCell(2, 6, 80), "zzBonusN", 2, 6, 80},
    {144, zb::bonusCell(0, 1, 2), "zzBonusU", 0, 1, 2},
    {145, zb::bonusCell(1, 0, 40), "zzBonusN2", 1, 0, 40},
    {154, zb::bonusCell(8, 6, 80), "zzBonusN", 8, 6, 80},
    {155, zb::bonusCell(3, 0, 0), "zzBonusU", 3, 0, 0},
    {156, zb::bonusCell(5, 4, 3), "zzBonusN2", 5, 4, 3},
    {147, 3, "zSessWon", 3, 0, 0},
    {150, 6, "zSessBankrupt", 6, 0, 0},
    {151, 28, "zMiscPots", 28, 0, 0},
    {152, 500, "zxstatTCdep", 500, 0, 0},
    {153, 2, "zxstatRCdep", 2, 0, 0},
    {157, 9 + 10 * 27, "zzxDealerTotals", 9, 27, 0},
    {158, 566, "zxsttccntRounds", 566, 0, 0},
    {159, 1000, "zxply1tablupI", 1000, 0, 0},
    {160, 1, "zxply1tabdpuI", 1, 0, 0},
    {164, 6, "zxxBonusTotBet", 6, 0, 0},
    {165, 0, "zxxBonusNumBet", 0, 0, 0},
    // Steps of Double elements.
    {85, 566, "zxsttccntsqr", 566, 0, 0},
    {86, 100, "zxsttccntsqn", 100, 0, 0},
    {107, 615, "zxsttccntsqrf", 615, 0, 0},
    {108, 8, "zxsttccntsqnf", 8, 0, 0},
    {110, 69, "zxinf", 69, 0, 0},
    {113, 0, "zxinfb", 0, 0, 0},
    {146, 0, "zSessNum", 0, 0, 0},
    {161, 55, "zSessMean", 55, 0, 0},
    {162, 55, "zSessSD", 55, 0, 0},
    {163, 19 + 20 * 6, "zxxBonusNumWon", 19, 6, 0},
};

// The block refuses a span of the wrong element type, so the step's own type picks the accessor.
// All four types widen to double without loss.
double elementOf(const ResultsBlock& b, int step, std::size_t e) {
    switch (zb::resultsStep(step).element) {
        case zb::ResultsElement::Single: return b.singles(step)[e];
        case zb::ResultsElement::Double: return b.doubles(step)[e];
        case zb::ResultsElement::Long: return b.longs(step)[e];
        case zb::ResultsElement::Integer: return b.integers(step)[e];
    }
    return 0;
}

TEST(EngineChunk, GettersLandInTheirSteps) {
    CodedEngine engine;
    ResultsBlock chunk = zb::readEngineChunk(engine, 100);
    // Spot checks of single cells. Rows at the last index of a table, such as 1399 of
    // zxply1tabdpu, would show a stride or a size that is off.
    for (const auto& c : kMap) {
        SCOPED_TRACE(std::string("step ") + std::to_string(c.step) + " " + c.getter);
        EXPECT_EQ(elementOf(chunk, c.step, c.element), code(c.getter, c.i, c.j, c.k));
    }
    // Every statistics table behind a step is read (the fake refuses any
    // other getter, such as the always-zero and Quillam ones).
    for (const auto& [name, dims] : kGetterDims) EXPECT_EQ(engine.asked.count(name), 1u) << name;
}

// CodedEngine's getter answers are all 100,000 or more, so a getter value stored in one of these
// steps would show at once.
TEST(EngineChunk, UnfilledStepsStayZero) {
    CodedEngine engine;
    ResultsBlock block;
    zb::addEngineChunk(block, engine, 100);
    // The steps are grouped by element type, since asking for the wrong span throws: Single and
    // Double here, then Integer, then Long.
    for (int step : {10, 12, 15, 16, 19, 22, 23, 29, 34, 39, 41, 42, 44, 46, 48, 68}) {
        SCOPED_TRACE(step);
        if (zb::resultsStep(step).element == zb::ResultsElement::Double)
            for (double v : block.doubles(step)) EXPECT_EQ(v, 0.0);
        else
            for (float v : block.singles(step)) EXPECT_EQ(v, 0.0f);
    }
    for (int step : {25, 26, 27, 28, 30, 31, 32, 33, 43})
        for (auto v : block.integers(step)) EXPECT_EQ(v, 0);
    for (auto v : block.longs(40)) EXPECT_EQ(v, 0);
}

// An engine with small hand-worked tables for the derived steps.
struct SmallEngine : FakeEngine {
    SmallEngine() {
        rounds = 1'000'000;
        stat = [](const std::string& n, int, int i, int j, int) -> double {
            // Indexes 0 to 80 give seat 0, and 486 to 566 give seat 6.
            const int seat81 = i / 81;  // seat of a true-count index
            if (n == "zxsttccntocc") return 10 + seat81;
            if (n == "zxsttccntspl") return seat81 + 1;
            if (n == "zxsttccnthdw") return 4;
            if (n == "zxsttccnthdt") return 2;
            if (n == "zxsttccnttwl") return 3;
            if (n == "zxsttccnttub") return -1;
            if (n == "zxsttccnttubI") return 2;
            if (n == "zxsttccntsqr") return 0.5;
            // The other seats answer 1000 so that counting one of them would be plain: seat 0
            // gives 81 hands a chunk, where another seat would add 81,000.
            if (n == "zxsttccntsqh") return i < 81 ? 1 : 1000;  // only seat 0 counts for hours
            if (n == "zxstathndocc") return 10;
            if (n == "zxstatspldep") return 3;
            if (n == "zxstatwindep") return 4;
            if (n == "zxstattiedep") return 2;
            if (n == "zxstatskidep") return 1;
            if (n == "zxstrccntocc") return 7;
            if (n == "zxstrccntspl") return 1;
            if (n == "zxstrccnthdw") return 3;
            if (n == "zxstrccnthdt") return 2;
            if (n == "zxsttccntoccf") return 5;
            if (n == "zxsttccntsplf") return 1;
            if (n == "zxsttccnthdwf") return 2;
            if (n == "zxsttccnthdtf") return 1;
            if (n == "zxply1tableu1") return 9;
            if (n == "zxply1tableu2") return 4;
            if (n == "zxply1tableu4") return 2;
            // Indexed by seat and not by slot: seat 6 sat out 60 rounds a chunk.
            if (n == "zxhndskptot1") return 10 * i;
            (void)j;
            return 0;
        };
    }
};

// The two chunks carry the same tables, so a summed step must hold twice the hand-worked value of
// one chunk. The shuffles differ, 7 then 5, so that the latest value (5) cannot be taken for the
// total (12) or for the first chunk's.
TEST(EngineChunk, DerivedStepsAfterTwoChunks) {
    SmallEngine engine;
    ResultsBlock block;
    engine.shuffles = 7;
    zb::addEngineChunk(block, engine, 100);
    engine.shuffles = 5;
    zb::addEngineChunk(block, engine, 100);

    EXPECT_EQ(block.single(2), 5.0f);    // the latest chunk's shuffles
    EXPECT_EQ(block.dbl(122), 12.0);     // their running total
    EXPECT_EQ(block.single(4), 2e6f);    // rounds
    EXPECT_EQ(block.single(3), 20000.0f);  // 2,000,000 rounds at 100 an hour
    EXPECT_NEAR(block.dbl(123), 2 * 81 / 100.0, 1e-12);  // seat 0's 81 counted hands per chunk
    for (int s = 0; s < 7; ++s) {
        SCOPED_TRACE(s);
        const auto u = static_cast<std::size_t>(s);
        // The seat's 81 slots add up: seat 6 has 7 splits a slot, so 81 x 7 = 567 a chunk and
        // 1,134 after two.
        EXPECT_EQ(block.singles(5)[u], 2 * 81.0f * (s + 1));   // sum of splits
        EXPECT_EQ(block.singles(6)[u], 2 * 81.0f * 4);         // sum of hands won
        // occurrences + splits - won - tied = 10 + s + s + 1 - 4 - 2 per slot
        EXPECT_EQ(block.singles(79)[u * 81 + 80], 2.0f * (5 + 2 * s));
        // Step 7 is the seat's sum of step 79, which is itself worked out from four getters: for
        // seat 0 that is 5 a slot, 405 a chunk and 810 in all.
        EXPECT_EQ(block.singles(7)[u], 2 * 81.0f * (5 + 2 * s));
        EXPECT_EQ(block.singles(8)[u], 2 * 81.0f * 2);
        EXPECT_EQ(block.singles(11)[u], 2 * 81.0f * 3);
        EXPECT_EQ(block.singles(24)[u], -2 * 81.0f);
        EXPECT_EQ(block.singles(135)[u], 2 * 81.0f * 2);
        EXPECT_EQ(block.doubles(88)[u], 2 * 81 * 0.5);
        EXPECT_EQ(block.singles(9)[u], 2 * 10.0f * s);
        // Rounds less the rounds sat out: for seat 6, 2 x (1,000,000 - 60) = 1,999,880.
        EXPECT_EQ(block.singles(134)[u], 2 * (1e6f - 10.0f * s));
        // First index 2 of step 67 is what is left of its neighbours, u1 - u2 - u4 = 9 - 4 - 2 = 3
        // a chunk. ASSERT stops at the first bad cell instead of reporting hundreds.
        for (int bet = 0; bet < 56; ++bet)
            ASSERT_EQ(block.single(67, 2, bet, s), 2 * (9.0f - 4 - 2)) << bet;
    }
    // The same balance for three more tables. Step 63 also takes off the 1 of zxstatskidep, so it
    // comes to 6 a chunk and 12 in all, while steps 71 and 101 come to 3 and 6.
    for (float v : block.singles(63)) ASSERT_EQ(v, 2 * (10.0f + 3 - 4 - 2 - 1));
    for (float v : block.singles(71)) ASSERT_EQ(v, 2 * (7.0f + 1 - 3 - 2));
    for (float v : block.singles(101)) ASSERT_EQ(v, 2 * (5.0f + 1 - 2 - 1));
}

// A rate of 0 would divide by zero and a negative one would give negative hours, so both must add
// none. The rounds are counted all the same: two passes of a million on one block.
TEST(EngineChunk, NoRoundsPerHourGivesNoHours) {
    SmallEngine engine;
    ResultsBlock block;
    for (std::int16_t rph : {std::int16_t{0}, std::int16_t{-5}}) {
        zb::addEngineChunk(block, engine, rph);
        EXPECT_EQ(block.single(3), 0.0f);
        EXPECT_EQ(block.dbl(123), 0.0);
    }
    EXPECT_EQ(block.single(4), 2e6f);
}

// The block must take a chunk whole or not at all. One good chunk goes in first, so a failed add
// that cleared the block would show as well as one that left part of itself behind.
TEST(EngineChunk, FailingGetterAddsNothing) {
    SmallEngine engine;
    ResultsBlock block;
    zb::addEngineChunk(block, engine, 100);
    const ResultsBlock before = block;
    // A copy, because the new function replaces engine.stat and calls the old one for the getters
    // it lets through. Calling engine.stat from inside it would call itself without end.
    auto inner = engine.stat;
    engine.stat = [inner](const std::string& n, int a, int i, int j, int k) -> double {
        if (n == "zSessSD") throw zb::EngineError("getter failed");
        return inner(n, a, i, j, k);
    };
    EXPECT_THROW(zb::addEngineChunk(block, engine, 100), zb::EngineError);
    EXPECT_EQ(block, before);
}

}  // namespace
