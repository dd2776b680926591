// Tests of fixed_bonuses.h: the fixed bonuses of the house rules as the Quillam batches' "ZbQm - Bonuses"
// window edits them.
#include "app/strategy/logic/fixed_bonuses.h"

#include <gtest/gtest.h>

namespace fixed_bonuses_cases {
namespace {

using namespace zb::strategy::fixed_bonuses;
using zb::SimSetupRecord;

TEST(FixedBonuses, AmountsAreHeldAtTheTopAndRoundedHalvesToEven) {
    struct Case {
        const char* typed;
        int stored;
        const char* shown;
    };
    // Amounts above 32000 are cut to 32000, halves go to the even neighbour, blanks around the
    // number are ignored and negative amounts are kept.
    const Case cases[] = {
        {"40000", 32000, "32000"}, {"2.5", 2, "2"}, {"3.5", 4, "4"}, {" 15 ", 15, "15"}, {"-20", -20, "-20"}};
    for (const auto& c : cases) {
        SimSetupRecord sim;
        FixedBonusView view = loadFixedBonuses(sim);
        view.amounts[6] = c.typed;
        // Closing also writes the stored value back into the view, so the box shows "2" after
        // "2.5" was typed.
        EXPECT_EQ(closeFixedBonuses(view, sim), "") << c.typed;
        EXPECT_EQ(sim.BonusPayoffs[6], c.stored) << c.typed;
        EXPECT_EQ(view.amounts[6], c.shown) << c.typed;
    }
}

TEST(FixedBonuses, NonNumericThirdBoxNamesAJBlackAndStoresOnlyTheFirstTwo) {
    SimSetupRecord sim;
    // The 9 is a marker: it survives only if closing stops before it reaches the fourth amount.
    sim.BonusPayoffs[3] = 9;
    FixedBonusView view = loadFixedBonuses(sim);
    view.amounts[0] = "30";
    view.amounts[1] = "40";
    view.amounts[2] = "lots";
    view.amounts[3] = "50";
    view.boxes[0] = true;
    // Amounts are stored one after another until one fails, so 30 and 40 are already in the record
    // when the third box is refused.
    EXPECT_EQ(closeFixedBonuses(view, sim), "Non-Numeric Bonus amount for AJ Black");
    // The refused box is reset to "0", which lets the next close succeed without further typing.
    EXPECT_EQ(view.amounts[2], "0");
    EXPECT_EQ(sim.BonusPayoffs[0], 30);
    EXPECT_EQ(sim.BonusPayoffs[1], 40);
    EXPECT_EQ(sim.BonusPayoffs[3], 9);
    EXPECT_EQ(sim.BonusFlags[0], 0) << "the boxes are not stored";
    EXPECT_EQ(closeFixedBonuses(view, sim), "") << "the second close stores 0";
    EXPECT_EQ(sim.BonusPayoffs[2], 0);
    // A ticked box is stored as -1, not 1.
    EXPECT_EQ(sim.BonusFlags[0], -1);
}

TEST(FixedBonuses, AmountBelowTheFieldIsRefusedByName) {
    SimSetupRecord sim;
    sim.BonusPayoffs[12] = 7;
    FixedBonusView view = loadFixedBonuses(sim);
    // Too large an amount is cut to the limit, but one below the 16-bit minimum of -32768 is
    // refused and the old 7 stays.
    view.amounts[12] = "-40000";
    EXPECT_NE(closeFixedBonuses(view, sim).find("678"), std::string::npos);
    EXPECT_EQ(sim.BonusPayoffs[12], 7);
}

TEST(FixedBonuses, BoxesEnableTheirAmountsAndTheOptionNone) {
    SimSetupRecord sim;
    sim.BonusFlags[4] = -1;
    sim.BonusFlags[14] = -1;
    const FixedBonusView view = loadFixedBonuses(sim);
    EXPECT_TRUE(amountEnabled(view, 4));
    EXPECT_FALSE(amountEnabled(view, 3));
    // Only flags 4 and 14 were set, so amount 13 stays disabled even though the box after it is
    // ticked.
    EXPECT_FALSE(amountEnabled(view, 13));
    EXPECT_TRUE(view.boxes[14]);
}

}  // namespace
}  // namespace fixed_bonuses_cases
