// The tracking calculator against figures worked out independently in
// double precision.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/shuffle/logic/tracking_calculator.h"

namespace {

using zb::shuffle::NrsInputs;
using zb::shuffle::NrsSituation;

// One row of the table below: the sizes in the order d, k, q, b, the situation chosen, and the
// three results as text. Comparing the text from nrsShown checks the word "undefined" and the
// three decimals together with the arithmetic.
struct Case {
    const char* what;
    NrsInputs in;
    NrsSituation situation;
    const char* n;
    const char* r;
    const char* f;
};

TEST(TrackingCalculator, GivesThePublishedFigures) {
    // The cut to the top with b 26 has to give the same figures as the cut to the middle with b 0
    // (260.000, -1.000, 0.667), which shows that b is left out there. With q 0 only r is
    // undefined; n and f still have values.
    const Case cases[] = {
        {"rich slug to middle, no slug outside", {312, 52, 156, 0}, NrsSituation::CutRichSlugToMiddle, "260.000",
         "-1.000", "0.667"},
        {"rich slug to middle, 26 outside", {312, 52, 156, 26}, NrsSituation::CutRichSlugToMiddle, "247.765", "-0.882",
         "0.800"},
        {"rich slug to top: b counts as 0", {312, 52, 156, 26}, NrsSituation::CutRichSlugToTop, "260.000", "-1.000",
         "0.667"},
        {"poor slug out: k counts as 0", {312, 52, 156, 52}, NrsSituation::CutPoorSlugOut, "260.000", "-0.667",
         "1.500"},
        {"no situation", {312, 78, 156, 52}, NrsSituation::None, "218.400", "-0.800", "0.750"},
        {"no play zone", {312, 52, 0, 0}, NrsSituation::CutRichSlugToMiddle, "0.000", "undefined", "-0.167"},
        {"all empty", {0, 0, 0, 0}, NrsSituation::None, "undefined", "undefined", "undefined"},
    };
    for (const Case& c : cases) {
        const auto res = zb::shuffle::nrsCalculate(c.in, c.situation);
        EXPECT_EQ(zb::shuffle::nrsShown(res.n), c.n) << c.what;
        EXPECT_EQ(zb::shuffle::nrsShown(res.r), c.r) << c.what;
        EXPECT_EQ(zb::shuffle::nrsShown(res.f), c.f) << c.what;
    }
}

// Calculate names the boxes shown that hold no number, in the order they
// stand, instead of showing "undefined" three times; hidden boxes are not
// asked for.
TEST(TrackingCalculator, SaysWhichBoxesAreMissing) {
    using zb::shuffle::nrsLayout;
    using zb::shuffle::nrsMissing;
    // The texts go in as k, q, d, b, while the message names the boxes as d, k, q, b. A default
    // layout shows all four boxes. The last two rows also leave b or k empty, but their situations
    // hide that box, so it is not named.
    const struct {
        zb::shuffle::NrsLayout shown;
        std::array<std::string, 4> texts;  // k, q, d, b
        const char* message;
    } cases[] = {
        {{}, {"", "", "", ""},
         "Fill in Shoe size (d), Track Zone size (k), Play Zone size (q), Slug outside the PZ (b): they are empty or "
         "not a number."},
        {{}, {"52", "156", "312", "0"}, ""},
        {nrsLayout(NrsSituation::CutRichSlugToTop), {"52", "abc", "312", ""},
         "Fill in Play Zone size (q): it is empty or not a number."},
        {nrsLayout(NrsSituation::CutPoorSlugOut), {"", "156", "312", "x"},
         "Fill in Slug outside the PZ (b): it is empty or not a number."},
    };
    for (const auto& c : cases) EXPECT_EQ(nrsMissing(c.shown, c.texts), c.message);
}

TEST(TrackingCalculator, ReadsUnreadableInputsAsZero) {
    EXPECT_EQ(zb::shuffle::nrsInput("312"), 312.0f);
    EXPECT_EQ(zb::shuffle::nrsInput(" 1.5 "), 1.5f);
    // 1e999 is too large for a float and 12% has a character after its number. Both read as 0, not
    // as infinity or 12.
    for (const char* text : {"", "abc", "1e999", "12%"}) EXPECT_EQ(zb::shuffle::nrsInput(text), 0.0f) << text;
}

TEST(TrackingCalculator, SituationsShowTheirBoxesAndKeepTheRest) {
    using zb::shuffle::nrsLayout;
    const auto poor = nrsLayout(NrsSituation::CutPoorSlugOut);
    EXPECT_TRUE(poor.slugOutside);
    EXPECT_FALSE(poor.trackZone);
    EXPECT_FALSE(poor.adjustment);
    // Starting from the layout of the poor slug, both the slug and the track zone flags have to
    // flip here.
    const auto top = nrsLayout(NrsSituation::CutRichSlugToTop, poor);
    EXPECT_FALSE(top.slugOutside);
    EXPECT_TRUE(top.trackZone);
    EXPECT_FALSE(top.adjustment);
    const auto middle = nrsLayout(NrsSituation::CutRichSlugToMiddle, top);
    EXPECT_TRUE(middle.slugOutside && middle.trackZone && middle.adjustment);
    // None keeps the layout passed in, so the flags of top come back: slug hidden, track zone
    // shown.
    const auto none = nrsLayout(NrsSituation::None, top);
    EXPECT_FALSE(none.slugOutside);
    EXPECT_TRUE(none.trackZone);
}

}  // namespace
