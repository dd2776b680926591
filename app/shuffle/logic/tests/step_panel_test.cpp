// Tests of step_panel.h: the step panel of the fine-tuning window.
#include "app/shuffle/logic/step_panel.h"

#include <gtest/gtest.h>

#include "app/shuffle/logic/step_text.h"

namespace step_panel_cases {
namespace {

using namespace zb;
using namespace zb::shuffle;

// Checks the step panel as an edit cycle: showStep copies a step of the script into a panel, the
// edit calls change the panel alone, and saveShownStep writes it back to the script. The last test
// covers the step texts instead. Steps under test sit in slot 2 or later because slot 1 of a blank
// shuffle is its START step, and this helper fills slot 2 with the values a case needs.
ShuffleScriptRecord scriptWith(char code, int unit, int size, int size2, int spread) {
    ShuffleScriptRecord r = blankShuffle("t");
    r.StepCode[2] = code;
    r.SizeUnit[2] = static_cast<std::int16_t>(unit);
    r.Size[2] = static_cast<std::int16_t>(size);
    r.Size2[2] = static_cast<std::int16_t>(size2);
    r.Spread[2] = static_cast<std::int16_t>(spread);
    r.FromPile[2] = 2;
    r.ToPile[2] = 3;
    return r;
}

TEST(StepPanel, RangesByKindWidenedByStoredValues) {
    struct Case {
        char code;
        int unit, size, size2, spread;
        int field;
        const char* label;
        int minimum, maximum;
    };
    // A stored value above the usual maximum raises that maximum, so showing a step does not cut
    // it down: 600 cards widen a range that otherwise ends at 500, and a spread of 130 widens its
    // own. Percentages stop at 98 for a grab and at 99 for a plug.
    const Case cases[] = {
        {'G', 1, 600, 0, 3, 0, "Number of cards", 1, 600},
        {'G', 0, 50, 0, 3, 0, "Percentage of pile", 1, 98},
        {'G', 0, 50, 0, 3, 2, "Plus or Minus", 0, 20},
        {'P', 0, 50, 0, 3, 0, "Percentage of pile", 1, 99},
        {'P', 1, 5, 0, 130, 2, "Plus or Minus", 0, 130},
        {'S', 0, 10, 0, 2, 1, "Cards per bottom strip", 0, 26},
        {'Z', 0, 6, 70, 13, 1, "Avg. Penetration %", 1, 90},
        {'&', 0, 0, 3, 0, 0, "Plus or Minus Split", 0, 20},
    };
    for (const auto& c : cases) {
        ShuffleScriptRecord r = scriptWith(c.code, c.unit, c.size, c.size2, c.spread);
        const StepPanel p = showStep(r, 2);
        const PanelField& f = p.fields[static_cast<std::size_t>(c.field)];
        EXPECT_TRUE(f.shown) << c.code << c.field;
        EXPECT_EQ(f.label, c.label) << c.code << c.field;
        EXPECT_EQ(f.minimum, c.minimum) << c.code << c.field;
        EXPECT_EQ(f.maximum, c.maximum) << c.code << c.field;
    }
}

TEST(StepPanel, SwitchingTheUnitKeepsTheAmountAndTheShownMaxima) {
    ShuffleScriptRecord r = scriptWith('G', 1, 40, 0, 3);
    StepPanel p = showStep(r, 2);
    // Switching the unit converts nothing: 40 cards become 40 percent. Only the label and the
    // range change.
    chooseUnit(p, 0);
    EXPECT_EQ(p.fields[0].label, "Percentage of pile");
    EXPECT_EQ(p.fields[0].maximum, 98);
    EXPECT_EQ(p.fields[0].value, 40);
    chooseUnit(p, 1);
    EXPECT_EQ(p.fields[0].maximum, 500);
    chooseUnit(p, 0);
    saveShownStep(r, p);
    EXPECT_EQ(r.SizeUnit[2], 0);
    EXPECT_EQ(r.Size[2], 40);
    // A strip keeps its labels and saves the option.
    ShuffleScriptRecord strip = scriptWith('S', 0, 10, 8, 2);
    StepPanel sp = showStep(strip, 2);
    // A strip has no second set of labels, yet the chosen unit must still reach SizeUnit when
    // saved.
    chooseUnit(sp, 1);
    EXPECT_EQ(sp.fields[0].label, "Cards per top strip");
    saveShownStep(strip, sp);
    EXPECT_EQ(strip.SizeUnit[2], 1);
}

TEST(StepPanel, StepladderPairsAndTopFirst) {
    ShuffleScriptRecord r = scriptWith('L', 0, 7, 4, 9);
    // The sign carries "Top First" and the amount carries the number of grabs: -5 shows as 5 with
    // the box ticked, and after the edit to 6 it is saved as -6.
    r.PlaceYOrGrabs[2] = -5;
    StepPanel p = showStep(r, 2);
    EXPECT_EQ(p.fields[4].value, 5);
    EXPECT_TRUE(p.topFirst);
    EXPECT_TRUE(p.topFirstShown);
    setFieldValue(p, 4, 6);
    saveShownStep(r, p);
    EXPECT_EQ(r.PlaceYOrGrabs[2], -6);
    EXPECT_EQ(r.Size[2], 7);  // not a field of the kind
    EXPECT_EQ(r.Spread[2], 9);
    // A riffle and restack of 1 pair (below the panel's 2) is shown and
    // kept as it is; its sign too, "Top First" being hidden.
    ShuffleScriptRecord one = scriptWith('&', 0, 0, 4, 0);
    one.PlaceYOrGrabs[2] = -1;
    StepPanel q = showStep(one, 2);
    EXPECT_FALSE(q.topFirstShown);
    EXPECT_EQ(q.fields[4].minimum, 1);
    saveShownStep(one, q);
    EXPECT_EQ(one.PlaceYOrGrabs[2], -1);
}

TEST(StepPanel, RiffleWithoutChancesShowsTheDefaultAndGridEditsAreChecked) {
    // All four chances are 0, which the panel takes as not set and replaces by 80, 17, 3, 0.
    // Saving then writes them into the script.
    ShuffleScriptRecord r = scriptWith('R', 0, 0, 0, 0);
    StepPanel p = showStep(r, 2);
    EXPECT_EQ(p.drops, (std::array<std::int16_t, 4>{80, 17, 3, 0}));
    // Blanks around the number are ignored and 2.5 rounds to the even 2, as the saved value below
    // shows.
    EXPECT_TRUE(setDropCell(p, 4, " 2.5 "));
    EXPECT_FALSE(setDropCell(p, 1, "abc"));
    // 40000 does not fit the 16-bit field, whose largest value is 32767. A refused entry leaves
    // the cell as it was, so column 1 is still 80 after saving.
    EXPECT_FALSE(setDropCell(p, 1, "40000"));
    saveShownStep(r, p);
    EXPECT_EQ(r.RiffleDrop[2][1], 80);
    EXPECT_EQ(r.RiffleDrop[2][4], 2);
}

TEST(StepText, EachKindAndItsHeldForm) {
    ShuffleScriptRecord r = blankShuffle("t");
    struct Case {
        int step;
        char code;
        int from, to, unit, size, hold, grabs;
        const char* text;
    };
    // Step 2 holds its grab with -1, so its own text leaves out "to 3" and step 3 reads "TOP grab"
    // instead of "TOP pile 5". The other steps have hold 0 and name their piles. The count of -4
    // loses its sign in the stepladder text but keeps it for RIFFLE & RESTACK.
    const Case cases[] = {
        {2, 'G', 2, 3, 0, 50, -1, 0, "GRAB 50% from pile 2"},
        {3, 'T', 5, 3, 0, 0, 0, 0, "TOP grab on pile 3"},
        {4, 'G', 1, 4, 1, 26, 0, 0, "GRAB 26 cards from pile 1 to 4"},
        {5, 'R', 4, 3, 0, 0, 0, 0, "RIFFLE pile 4 and pile 3"},
        {6, 'L', 3, 10, 0, 0, 0, -4, "STEPLADDER 4 Grabs "},
        {7, '&', 3, 10, 0, 0, 0, -4, "RIFFLE & RESTACK -4 Grabs "},
        {8, 'P', 3, 10, 1, 12, 0, 0, "PLUG pile 3 12 cards into 10"},
        {9, 'S', 10, 0, 0, 0, 0, 0, "STRIP  pile 10"},
        {10, 'B', 10, 2, 0, 0, 0, 0, "BOTTOM pile 10 under pile 2"},
        {11, 'M', 2, 0, 0, 0, 0, 0, "MOVE pile 2"},
        {12, ' ', 2, 0, 0, 0, 0, 0, ""},
    };
    // All steps are stored before the first one is described, because a text may depend on the
    // step before it.
    for (const auto& c : cases) {
        const auto s = static_cast<std::size_t>(c.step);
        r.StepCode[s] = c.code;
        r.FromPile[s] = static_cast<std::int16_t>(c.from);
        r.ToPile[s] = static_cast<std::int16_t>(c.to);
        r.SizeUnit[s] = static_cast<std::int16_t>(c.unit);
        r.Size[s] = static_cast<std::int16_t>(c.size);
        r.HoldGrab[s] = static_cast<std::int16_t>(c.hold);
        r.PlaceYOrGrabs[s] = static_cast<std::int16_t>(c.grabs);
    }
    for (const auto& c : cases)
        EXPECT_EQ(describeShuffleStep(r, c.step), c.text) << c.step;
    EXPECT_EQ(describeShuffleStep(r, 1), "START ");
}

}  // namespace
}  // namespace step_panel_cases
