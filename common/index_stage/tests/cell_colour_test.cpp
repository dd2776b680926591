// The insurance cell of a search that ran off the top of its data: the
// highest count its data reached with no crossing up to it, read from small
// report tables worked by hand, and the cell value and text that say it.
#include "common/index_stage/cell_colour.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace cell_colour_cases {

using namespace zb::indexcell;

// Report tables by the engine's count (bucket - 40): the evaluations and
// the mean insurance result at each count with any. The player's count is
// the engine's less the IRC adjustment.
struct Counts {
    std::map<int, std::pair<double, double>> byCount;  // count: evaluations, mean result
    long ircAdjust = 0;

    long highest() const {
        auto at = [this](int bucket) {
            const auto it = byCount.find(bucket - 40);
            return it == byCount.end() ? std::pair<double, double>{0, 0} : it->second;
        };
        return highestCountWithoutACrossing([at](int b) { return at(b).first * at(b).second; },
                                            [at](int b) { return at(b).first; }, ircAdjust);
    }
};

// Counts +10 to +18 weighed and losing, +19 and +20 too thin to weigh.
Counts thinAboveEighteen() {
    Counts c;
    for (int count = 10; count <= 18; ++count)
        c.byCount[count] = {50'000, -0.05};
    c.byCount[19] = {15'000, 0.02};
    c.byCount[20] = {5'000, 0.05};
    return c;
}

TEST(InsuranceAboveItsData, TheHighestCountWeighedWithNoCrossingUpToIt) {
    struct Case {
        const char* what;
        Counts counts;
        long expected;
    };
    Counts adjusted = thinAboveEighteen();
    adjusted.ircAdjust = 2;  // the engine's count 18 is the player's 16
    Counts crossedBelow = thinAboveEighteen();
    crossedBelow.byCount[17] = {50'000, 0.01};  // insurance wins at +17: no claim at or above it
    Counts atTheFloor = thinAboveEighteen();
    atTheFloor.byCount[18] = {50'000, 0.0005};  // not a win by the search's own floor of 0.001
    Counts justWeighed = thinAboveEighteen();
    justWeighed.byCount[19] = {20'001, -0.01};
    Counts toTheTop;
    for (int count = -5; count <= 38; ++count)
        toTheTop.byCount[count] = {30'000, -0.02};
    const Case cases[] = {
        {"thin counts above +18", thinAboveEighteen(), 18},
        {"the IRC adjustment taken off", adjusted, 16},
        {"a count that crossed below", crossedBelow, 16},
        {"a mean at the floor", atTheFloor, 18},
        {"just over 20,000 evaluations", justWeighed, 19},
        {"data to the top of the range", toTheTop, 37},
        {"no data", Counts{}, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.counts.highest(), c.expected);
    }
}

TEST(InsuranceAboveItsData, ValuesAndTexts) {
    struct Case {
        long highest;
        long value;
        const char* text;
    };
    const Case cases[] = {
        {37, 32000, "above +37"}, {18, 31981, "above +18"},  {1, 31964, "above +1"},
        {0, 31963, "above 0"},    {-3, 31960, "above -3"},   {-37, 31926, "above -37"},
        {38, 32000, "above +37"}, {-40, 31926, "above -37"},  // kept within the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        EXPECT_EQ(aboveTheDataValue(c.highest), c.value);
        EXPECT_TRUE(insuranceAboveTheRange(kInsuranceKind, c.value));
        EXPECT_EQ(aboveTheRangeText(c.value), c.text);
        EXPECT_EQ(shadeOf(kInsuranceKind, c.value).colour, Colour::Red) << "not insured";
        long low = 0, high = 0;
        widenForFullReport(c.value, low, high);
        EXPECT_EQ(std::make_pair(low, high), std::make_pair(-10L, 10L)) << "a full report as of the top edge";
    }
    EXPECT_FALSE(insuranceAboveTheRange(kInsuranceKind, 31925));
    EXPECT_FALSE(insuranceAboveTheRange(kInsuranceKind, 19)) << "an ordinary index";
    EXPECT_FALSE(insuranceAboveTheRange(6, 31981)) << "the insurance table only";
}

}  // namespace cell_colour_cases
