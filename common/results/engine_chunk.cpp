/*
 * Copies an engine's counters into a fresh results block and folds that block into the run's
 * totals. Tables that pair step numbers with getter pointers drive most of the reading, and the
 * remaining steps are filled one by one. The derived steps of a chunk stay zero, since
 * recomputeDerivedSteps works them out from the accumulated sums. The order is therefore read,
 * add, recompute, and a getter that throws does so before the run's block is touched. Apart from
 * the bonus tables, which go through bonusCell, elements are stored with the first index running
 * fastest.
 */
#include "common/results/engine_chunk.h"

#include <array>
#include <initializer_list>
#include <span>
#include <utility>

namespace zb {
namespace {

using LongGetter = std::int32_t (IZbG::*)(std::int32_t);
using DoubleGetter = double (IZbG::*)(std::int32_t);
using FloatGetter = float (IZbG::*)(std::int32_t);
using LongGetter2 = std::int32_t (IZbG::*)(std::int32_t, std::int32_t);
using LongGetter3 = std::int32_t (IZbG::*)(std::int32_t, std::int32_t, std::int32_t);

// Pairs a step with the getter that fills it. The step's element type is not repeated here,
// because put looks it up, and the number of calls comes from the step's count.
struct Flat {
    int step;
    LongGetter get;
};

// Steps filled from a one-index getter that returns a Long: element e of the
// step is the getter's value at index e.
constexpr Flat kFlat[] = {
    {9, &IZbG::zxhndskptot1},
    {49, &IZbG::zxply1tablup},     {50, &IZbG::zxply1tabdpu},     {51, &IZbG::zxhtvdocctab},
    {52, &IZbG::zxspvdocctab},     {53, &IZbG::zxtotunbethd},     {54, &IZbG::zxtotunbetsp},
    {58, &IZbG::zxstatcrddep},     {59, &IZbG::zxstathndocc},     {60, &IZbG::zxstatuwlhnd},
    {61, &IZbG::zxstatbethnd},     {62, &IZbG::zxstatwindep},     {64, &IZbG::zxstattiedep},
    {65, &IZbG::zxstatspldep},     {66, &IZbG::zxstatskidep},
    {69, &IZbG::zxstrccntocc},     {70, &IZbG::zxstrccnthdw},     {72, &IZbG::zxstrccnthdt},
    {73, &IZbG::zxstrccntpbj},     {74, &IZbG::zxstrccnttub},     {75, &IZbG::zxstrccnttwl},
    {76, &IZbG::zxstrccntspl},
    {77, &IZbG::zxsttccntocc},     {78, &IZbG::zxsttccnthdw},     {80, &IZbG::zxsttccnthdt},
    {81, &IZbG::zxsttccntpbj},     {82, &IZbG::zxsttccnttub},     {83, &IZbG::zxsttccnttwl},
    {84, &IZbG::zxsttccntspl},     {87, &IZbG::zxsttccntsqh},
    {89, &IZbG::zxsttccnttubI},    {90, &IZbG::zxsttccntINS},     {91, &IZbG::zxsttccntDD},
    {92, &IZbG::zxsttccntINSub},   {93, &IZbG::zxsttccntDDub},    {94, &IZbG::zxsttccntsplub},
    {95, &IZbG::zxsttccntINSwl},   {96, &IZbG::zxsttccntDDwl},    {97, &IZbG::zxsttccntSPLwl},
    {98, &IZbG::zxsttccntpbjub},
    {99, &IZbG::zxsttccntoccf},    {100, &IZbG::zxsttccnthdwf},   {102, &IZbG::zxsttccnthdtf},
    {103, &IZbG::zxsttccntpbjf},   {104, &IZbG::zxsttccnttubf},   {105, &IZbG::zxsttccnttwlf},
    {106, &IZbG::zxsttccntsplf},   {108, &IZbG::zxsttccntsqnf},   {109, &IZbG::zxsttccntsqhf},
    {110, &IZbG::zxinf},           {111, &IZbG::zxinfn},          {112, &IZbG::zxinfu},
    {113, &IZbG::zxinfb},          {114, &IZbG::zxinfnb},         {115, &IZbG::zxinfub},
    {116, &IZbG::zxBonusN1},       {117, &IZbG::zxBonusN2},       {118, &IZbG::zxBonusN3},
    {119, &IZbG::zxBonusU1},       {120, &IZbG::zxBonusU2},       {121, &IZbG::zxBonusU3},
    {124, &IZbG::zxstrccnttubI},   {125, &IZbG::zxstrccntINS},    {126, &IZbG::zxstrccntDD},
    {127, &IZbG::zxstrccntINSub},  {128, &IZbG::zxstrccntDDub},   {129, &IZbG::zxstrccntsplub},
    {130, &IZbG::zxstrccntINSwl},  {131, &IZbG::zxstrccntDDwl},   {132, &IZbG::zxstrccntSPLwl},
    {133, &IZbG::zxstrccntpbjub},
    {136, &IZbG::zxstathndocc2},
    {137, &IZbG::zxpsbyhandtp},    {138, &IZbG::zxpsbyhandsp},    {139, &IZbG::zxwnbyhandtp},
    {140, &IZbG::zxwnbyhandsp},
    {146, &IZbG::zSessNum},        {147, &IZbG::zSessWon},        {148, &IZbG::zSessLost},
    {149, &IZbG::zSessTarget},     {150, &IZbG::zSessBankrupt},   {151, &IZbG::zMiscPots},
    {152, &IZbG::zxstatTCdep},     {153, &IZbG::zxstatRCdep},     {158, &IZbG::zxsttccntRounds},
    {159, &IZbG::zxply1tablupI},   {160, &IZbG::zxply1tabdpuI},   {161, &IZbG::zSessMean},
    {164, &IZbG::zxxBonusTotBet},  {165, &IZbG::zxxBonusNumBet},
};

// The reading loop uses the first two dimensions of the step and no third, so a step listed here
// must have a third dimension of 1.
struct Table2 {
    int step;
    LongGetter2 get;
};

// Steps filled from a two-index getter: element (i, j) of the step is the
// getter's value at (i, j), over the step's own index ranges.
constexpr Table2 kTable2[] = {
    {47, &IZbG::zxplymdeutab},  {55, &IZbG::zxstreakhnds}, {56, &IZbG::zxstreakhurs},
    {57, &IZbG::zxstreakunhr},  {141, &IZbG::zyBonusN},    {142, &IZbG::zyBonusU},
    {157, &IZbG::zzxDealerTotals}, {163, &IZbG::zxxBonusNumWon},
};

// Bonus tables T(0..8, 0..6, 0..80), each held by a pair of steps.
struct Table3 {
    // The first step of the pair, whose span covers the storage of both: 143 also fills 154, 144
    // fills 155 and 145 fills 156.
    int step;
    LongGetter3 get;
};
constexpr Table3 kTable3[] = {{143, &IZbG::zzBonusN}, {144, &IZbG::zzBonusU}, {145, &IZbG::zzBonusN2}};

// Step 67: planes 0, 1, 3, 4, 5 of a (6, 56, 7) table; plane 2 is derived.
constexpr std::array<std::pair<int, LongGetter>, 5> kBetPlanes = {{
    {0, &IZbG::zxply1tableu1},
    {1, &IZbG::zxply1tableu2},
    {3, &IZbG::zxply1tableu4},
    {4, &IZbG::zxply1tableu5},
    {5, &IZbG::zxply1tableu6},
}};

// Stores one value into element e of a Single, Double or Long step.
void put(ResultsBlock& b, int step, std::size_t e, double v) {
    // The value travels as a double, which holds each 32-bit integer exactly, and is narrowed here
    // to the step's own type. Step 57 is the one step in the tables above that takes the Long
    // branch.
    switch (resultsStep(step).element) {
        case ResultsElement::Single: b.singles(step)[e] = static_cast<float>(v); break;
        case ResultsElement::Double: b.doubles(step)[e] = v; break;
        case ResultsElement::Long: b.longs(step)[e] = static_cast<std::int32_t>(v); break;
        case ResultsElement::Integer: b.integers(step)[e] = static_cast<std::int16_t>(v); break;
    }
}

// These two must agree with the dimensions in the step table, as the index sums below are built
// from them and not from dims.
constexpr int kSeats = 7;
constexpr int kTcSlots = 81;

// Per-seat sum over the 81 true-count slots of a (81, 7) step.
template <typename T>
double seatSum(std::span<const T> v, int seat) {
    double sum = 0;
    // The slots of one seat lie side by side, so seat 2 covers elements 162 to 242.
    for (int t = 0; t < kTcSlots; ++t) sum += v[static_cast<std::size_t>(t + kTcSlots * seat)];
    return sum;
}

// dst = a + b - c - d (- e): the occurrence-minus-outcome tables.
void combine(ResultsBlock& b, int dst, int plusA, int plusB, std::initializer_list<int> minus) {
    // The spans refer to the block itself, so dst must not be among the steps read. With 10 and 2
    // added and 4, 1 and 0 taken off, an element becomes 7.
    auto out = b.singles(dst);
    auto a = b.singles(plusA);
    auto c = b.singles(plusB);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double v = static_cast<double>(a[i]) + static_cast<double>(c[i]);
        for (int m : minus) v -= static_cast<double>(b.singles(m)[i]);
        out[i] = static_cast<float>(v);
    }
}

}  // namespace

ResultsBlock readEngineChunk(IZbG& engine, std::int16_t roundsPerHour) {
    ResultsBlock chunk;
    chunk.clear();

    for (const Flat& f : kFlat) {
        const auto n = static_cast<std::size_t>(resultsStep(f.step).count());
        // The element number is passed on as the getter's index, so both sides must flatten a
        // table the same way. Step 49, at 10 x 20 x 7, takes 1400 calls.
        for (std::size_t e = 0; e < n; ++e) put(chunk, f.step, e, (engine.*f.get)(static_cast<std::int32_t>(e)));
    }
    // These getters return a double and do not fit the Long tables. Their values go into the block
    // without passing through float.
    const std::pair<int, DoubleGetter> doubles[] = {
        {85, &IZbG::zxsttccntsqr}, {86, &IZbG::zxsttccntsqn}, {162, &IZbG::zSessSD}};
    for (const auto& [step, get] : doubles) {
        auto v = chunk.doubles(step);
        for (std::size_t e = 0; e < v.size(); ++e) v[e] = (engine.*get)(static_cast<std::int32_t>(e));
    }
    {
        // A getter that returns float for a step of doubles; the widening changes no value.
        const FloatGetter get = &IZbG::zxsttccntsqrf;
        auto v = chunk.doubles(107);
        for (std::size_t e = 0; e < v.size(); ++e) v[e] = static_cast<double>((engine.*get)(static_cast<std::int32_t>(e)));
    }
    for (const Table2& t : kTable2) {
        const auto& d = resultsStep(t.step).dims;
        // The inner loop runs over the first index, the one stored closest together. In step 47,
        // with 9 x 7 elements, (2, 3) lands at 2 + 9 * 3 = 29.
        for (int j = 0; j < d[1]; ++j)
            for (int i = 0; i < d[0]; ++i)
                put(chunk, t.step, static_cast<std::size_t>(i + d[0] * j), (engine.*t.get)(i, j));
    }
    for (const Table3& t : kTable3) {
        auto v = chunk.singles(t.step);  // the whole 9 x 7 x 81 table
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < kSeats; ++j)
                for (int k = 0; k < kTcSlots; ++k)
                    v[static_cast<std::size_t>(bonusCell(i, j, k))] = static_cast<float>((engine.*t.get)(i, j, k));
    }
    {
        auto v = chunk.singles(67);
        // The getter takes the bet and seat flattened together, and the block puts the plane in
        // front of them. Plane 3, bet 10, seat 2 is read at 10 + 56 * 2 = 122 and stored at 3 + 6
        // * 122 = 735.
        for (const auto& [plane, get] : kBetPlanes)
            for (int s = 0; s < kSeats; ++s)
                for (int bet = 0; bet < 56; ++bet)
                    v[static_cast<std::size_t>(plane + 6 * (bet + 56 * s))] =
                        static_cast<float>((engine.*get)(bet + 56 * s));
    }

    const std::int32_t rounds = engine.get_Rounds();
    // Goes into two steps because they accumulate differently: addChunk overwrites step 2 with the
    // latest count, while step 122 is left to add up.
    const std::int32_t shuffles = engine.get_xnumshuffle();
    chunk.single(2) = static_cast<float>(shuffles);
    chunk.dbl(122) = static_cast<double>(shuffles);
    chunk.single(4) = static_cast<float>(rounds);
    // Each chunk brings its own difference, so adding chunks gives the run's figure without a
    // recomputation: 1000 rounds with 40 skipped add 960.
    for (int s = 0; s < kSeats; ++s)
        chunk.singles(134)[static_cast<std::size_t>(s)] =
            static_cast<float>(static_cast<double>(rounds) - static_cast<double>(engine.zxhndskptot1(s)));
    // With no positive rate step 123 keeps the zero it was cleared to. Indexes 0 to 80 of the
    // getter are the first seat's slots; counts totalling 250 at 100 rounds an hour give 2.5
    // hours.
    if (roundsPerHour > 0) {
        double hours = 0;
        for (int t = 0; t < kTcSlots; ++t) hours += static_cast<double>(engine.zxsttccntsqh(t)) / roundsPerHour;
        chunk.dbl(123) = hours;
    }
    return chunk;
}

void addChunk(ResultsBlock& block, const ResultsBlock& chunk, std::int16_t roundsPerHour) {
    // Must come before the two lines below: it also sums step 2, which is then overwritten, and it
    // brings in the raw values that the derived steps are built from.
    block.add(chunk);
    block.single(2) = chunk.single(2);
    recomputeDerivedSteps(block, roundsPerHour);
}

// Each derived step is assigned afresh from accumulated steps and not added to, so calling this
// twice in a row gives the same block.
void recomputeDerivedSteps(ResultsBlock& b, std::int16_t roundsPerHour) {
    combine(b, 63, 59, 65, {62, 64, 66});
    combine(b, 71, 69, 76, {70, 72});
    // Step 79 has to be ready before the per-seat sums further down, because step 7 is the sum of
    // it.
    combine(b, 79, 77, 84, {78, 80});
    combine(b, 101, 99, 106, {100, 102});
    {
        auto v = b.singles(67);
        for (int s = 0; s < kSeats; ++s)
            for (int bet = 0; bet < 56; ++bet) {
                // Element of plane 0 for this bet and seat; the six planes of one cell are
                // neighbours, so base + 2 is the derived plane.
                const auto base = static_cast<std::size_t>(6 * (bet + 56 * s));
                v[base + 2] = static_cast<float>(static_cast<double>(v[base]) - static_cast<double>(v[base + 1]) -
                                                 static_cast<double>(v[base + 3]));
            }
    }
    // The destination comes first in each pair: {5, 84} puts the seat sums of step 84 into step 5.
    const std::pair<int, int> sums[] = {{5, 84}, {6, 78}, {7, 79}, {8, 80}, {11, 83}, {24, 82}, {135, 89}};
    for (const auto& [dst, src] : sums) {
        std::span<const float> from = std::as_const(b).singles(src);
        auto to = b.singles(dst);
        for (int s = 0; s < kSeats; ++s) to[static_cast<std::size_t>(s)] = static_cast<float>(seatSum(from, s));
    }
    {
        // Kept apart from the list above because both steps hold doubles, and the sum is stored
        // without a cast to float.
        std::span<const double> from = std::as_const(b).doubles(85);
        auto to = b.doubles(88);
        for (int s = 0; s < kSeats; ++s) to[static_cast<std::size_t>(s)] = seatSum(from, s);
    }
    // Worked out from the total rounds and not from the hours of each chunk, so a changed rate
    // applies to the whole run: 1000 rounds at 100 an hour give 10.
    b.single(3) = roundsPerHour > 0 ? static_cast<float>(static_cast<double>(b.single(4)) / roundsPerHour) : 0.0f;
}

void addEngineChunk(ResultsBlock& block, IZbG& engine, std::int16_t roundsPerHour) {
    // The chunk is complete before the block is passed on, which is what keeps the block unchanged
    // when a getter throws.
    ResultsBlock chunk = readEngineChunk(engine, roundsPerHour);
    addChunk(block, chunk, roundsPerHour);
}

}  // namespace zb
