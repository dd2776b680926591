// Tests of results_block.h: the results block.
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/results/results_block.h"

namespace {

using zb::ResultsElement;

// count is what the step moves in the stream, which can differ from the bytes it takes there and
// from the table in memory. Step 25 counts 7 Integers but takes 28 bytes, as the seven are stored
// twice, and step 154 counts 3402 cells of a table of 5103.
struct OffsetCase {
    int step;
    std::size_t offset;
    ResultsElement element;
    int count;
};

// Byte offsets of steps in a current-version stream, with their element
// type and the number of elements they move.
const OffsetCase kOffsets[] = {
    {1, 0, ResultsElement::Single, 1},         {2, 4, ResultsElement::Single, 1},
    {4, 12, ResultsElement::Single, 1},        {5, 16, ResultsElement::Single, 7},
    {16, 324, ResultsElement::Double, 7},      {19, 492, ResultsElement::Single, 7},
    {22, 576, ResultsElement::Double, 7},      {25, 688, ResultsElement::Integer, 7},
    {29, 800, ResultsElement::Single, 7},      {30, 828, ResultsElement::Integer, 7},
    {34, 940, ResultsElement::Single, 7},      {40, 1108, ResultsElement::Long, 7},
    {41, 1136, ResultsElement::Single, 1},     {43, 1144, ResultsElement::Integer, 7},
    {44, 1172, ResultsElement::Single, 7},     {47, 1256, ResultsElement::Single, 63},
    {48, 1508, ResultsElement::Single, 1},     {49, 1512, ResultsElement::Single, 1400},
    {55, 35112, ResultsElement::Single, 294},  {57, 37464, ResultsElement::Long, 2940},
    {58, 49224, ResultsElement::Single, 80},   {59, 49544, ResultsElement::Single, 560},
    {67, 67464, ResultsElement::Single, 2352}, {68, 76872, ResultsElement::Single, 1},
    {69, 76876, ResultsElement::Single, 987},  {77, 108460, ResultsElement::Single, 567},
    {85, 126604, ResultsElement::Double, 567}, {87, 135676, ResultsElement::Single, 567},
    {88, 137944, ResultsElement::Double, 7},   {89, 138000, ResultsElement::Single, 567},
    {99, 160680, ResultsElement::Single, 616}, {107, 180392, ResultsElement::Double, 616},
    {109, 190248, ResultsElement::Single, 616}, {110, 192712, ResultsElement::Double, 70},
    {113, 194392, ResultsElement::Double, 200}, {116, 199192, ResultsElement::Double, 7},
    {122, 199528, ResultsElement::Double, 1},  {123, 199536, ResultsElement::Double, 1},
    {124, 199544, ResultsElement::Single, 987}, {134, 239024, ResultsElement::Single, 7},
    {136, 239080, ResultsElement::Single, 80}, {141, 261800, ResultsElement::Single, 112},
    {143, 262696, ResultsElement::Single, 1701}, {146, 283108, ResultsElement::Double, 7},
    {151, 283388, ResultsElement::Double, 29}, {152, 283620, ResultsElement::Single, 560},
    {154, 288100, ResultsElement::Single, 3402}, {156, 315316, ResultsElement::Single, 3402},
    {157, 328924, ResultsElement::Single, 280}, {158, 330044, ResultsElement::Single, 567},
    {161, 343512, ResultsElement::Double, 56}, {163, 344408, ResultsElement::Double, 140},
    {165, 345584, ResultsElement::Double, 7},
};

TEST(ResultsSteps, OffsetsTypesAndCounts) {
    for (const auto& c : kOffsets) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        EXPECT_EQ(zb::stepStreamOffset(c.step), c.offset);
        EXPECT_EQ(zb::resultsStep(c.step).element, c.element);
        EXPECT_EQ(zb::resultsStep(c.step).count(), c.count);
    }
    // The last step starts at 345,584 and holds 7 Doubles of 8 bytes, which ends the stream at
    // 345,640; the saved file is 29,427 bytes longer.
    EXPECT_EQ(zb::resultsStreamBytes(), 345'640u);
    EXPECT_EQ(zb::kSavedResultsFileBytes, 375'067u);
}

// Of the eleven shortened steps nine hold Singles and two, 107 and 108, hold Doubles: 77 x (9 x 4
// + 2 x 8) = 4,004 bytes, by which everything from step 110 on moves up.
TEST(ResultsSteps, OlderVersionStreamIsShorterAfterStep98) {
    // Steps 99 to 109 carry 7 rows instead of 8: 77 elements fewer each.
    EXPECT_EQ(zb::stepStreamOffset(99, 7), 160'680u);
    EXPECT_EQ(zb::stepStreamOffset(100, 7), 160'680u + 539 * 4);
    EXPECT_EQ(zb::stepStreamOffset(110, 7), 192'712u - 4'004);
    EXPECT_EQ(zb::stepStreamOffset(165, 7), 345'584u - 4'004);
    EXPECT_EQ(zb::resultsStreamBytes(7), 341'636u);
}

// Steps run from 1 to 165, so these are the nearest numbers on either side.
TEST(ResultsSteps, UnknownStepIsRefused) {
    EXPECT_THROW(zb::resultsStep(0), std::out_of_range);
    EXPECT_THROW(zb::resultsStep(166), std::out_of_range);
}

TEST(ResultsBlock, StepsAreSeparateAndTypeChecked) {
    zb::ResultsBlock b;
    EXPECT_EQ(b.version(), 1207.0f);
    EXPECT_EQ(b.singles(99).size(), 616u);  // always 8 rows in memory
    // The last element of step 5 is written, so that an overrun would land in step 6, the next one
    // in the stream; step 4 is the neighbour before.
    b.single(5, 6, 0) = 1.0f;
    EXPECT_EQ(b.singles(5)[6], 1.0f);
    EXPECT_EQ(b.singles(6)[0], 0.0f);
    EXPECT_EQ(b.singles(4)[0], 0.0f);
    // 9 + 10 x (19 + 20 x 6) = 1399, the last of the step's 1400 elements.
    b.single(49, 9, 19, 6) = 2.0f;  // first index fastest
    EXPECT_EQ(b.singles(49)[9 + 10 * (19 + 20 * 6)], 2.0f);
    // A wrong element type and a bad index fail with different exceptions; the 10 below is one
    // past the range of the first index.
    EXPECT_THROW(b.doubles(49), std::invalid_argument);
    EXPECT_THROW(b.singles(57), std::invalid_argument);
    EXPECT_THROW(b.single(49, 10, 0, 0), std::out_of_range);
}

TEST(ResultsBlock, BonusTableIsSharedByItsTwoSteps) {
    zb::ResultsBlock b;
    for (auto [first, second] : {std::pair{143, 154}, {144, 155}, {145, 156}}) {
        ASSERT_EQ(b.singles(first).size(), 5103u);
        // Written through the second step and read through the first: cell (8, 6, 80) is 8 x 567 +
        // 6 x 81 + 80 = 5102, the end of the shared table. In the stream the first step moves the
        // 1701 cells with first index 0 to 2, and the second the other 3402.
        b.singles(second)[zb::bonusCell(8, 6, 80)] = static_cast<float>(first);
        EXPECT_EQ(b.singles(first)[5102], static_cast<float>(first));
    }
    EXPECT_EQ(b.singles(143)[5102], 143.0f);  // the three tables stay apart
    EXPECT_EQ(zb::bonusCell(3, 0, 0), 1701);
}

TEST(ResultsBlock, AddSumsEveryElementAndKeepsVersion) {
    zb::ResultsBlock a, b;
    // Differs from the 1207 of b, so that a version summed to 2307 or copied from b would show.
    a.setVersion(1100.0f);
    a.singles(4)[0] = 1.5f;
    b.singles(4)[0] = 2.0f;
    a.longs(57)[2939] = 2'000'000'000;
    b.longs(57)[2939] = 2'000'000'000;  // wraps, does not trap
    // Set in b alone, so the result shows that an element still zero in a takes b's value.
    b.integers(25)[6] = -3;
    b.doubles(165)[6] = 0.25;
    a.add(b);
    EXPECT_EQ(a.version(), 1100.0f);
    EXPECT_EQ(a.singles(4)[0], 3.5f);
    EXPECT_EQ(a.integers(25)[6], -3);
    EXPECT_EQ(a.doubles(165)[6], 0.25);
    // 4,000,000,000 less 2^32 is -294,967,296.
    EXPECT_EQ(a.longs(57)[2939], static_cast<std::int32_t>(4'000'000'000u));
}

}  // namespace
