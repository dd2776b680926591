// The interlocks of the set-up pages: the rule check boxes and their cascade,
// the penetration methods and displays, the cut and the shoe grid, sessions
// and heat, hole- and next-carding, the option groups and the data options.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/setup/logic/tests/setup_fixture.h"

namespace zb::setup {
namespace {

using testing::consistentSetup;
using ::testing::ElementsAre;
using testing::FormFixture;

// Drives the set-up form through its controls and checks what one change does to other ticks, to
// visibility, greying, captions and tab colours, and to the stored set-up. SetUp opens a
// consistent set-up before each test; the tests then change controls through controls() and read
// the results back there or in current, the set-up that the form and the tests share. A test that
// writes to current itself changes no control, so it follows the write with a form call or a
// control change that makes the form look at it again. Three table-driven suites and the Carding
// fixture build on this class and inherit its opening step.
class Interlocks : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        open(consistentSetup());
    }
    bool ticked(int box) { return controls().ticked({Ctl::optx, box}); }
    // Runs the form's own handling of the box as well, so one call can change other boxes and the
    // order of calls matters.
    void set(int box, bool state) { controls().setChecked({Ctl::optx, box}, state); }
    bool visible(ControlId id) { return controls().state(id).visible; }
    bool enabled(ControlId id) { return controls().state(id).enabled; }
};

// --- The rule check boxes ---------------------------------------------------

struct Cascade {
    // Serves as the gtest parameter name too, so it must be unique in the table and made of
    // letters and digits only.
    const char* name;
    std::vector<std::pair<int, bool>> before;  // set in this order, with their own handling
    std::pair<int, bool> click;
    // Only the boxes listed here are checked; a change to an unlisted box goes unnoticed by the
    // row.
    std::vector<std::pair<int, bool>> after;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Cascade.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Cascade& c, std::ostream* os) {
    *os << c.name;
}

// Interlocks::SetUp runs anew for each row, so no row sees the ticks of the one before.
class RuleBoxes : public Interlocks, public ::testing::WithParamInterface<Cascade> {};

TEST_P(RuleBoxes, Cascade) {
    // These steps cascade as well, and rows rely on it: setting 125 in the row
    // NoAceSplitsUnticksResplitDrawsAndAceEleven also ticks 13, which the click on 4 must then
    // untick though the row never sets it.
    for (const auto& [box, state] : GetParam().before)
        set(box, state);
    set(GetParam().click.first, GetParam().click.second);
    // EXPECT rather than ASSERT, so one run reports each box that is wrong, with its number.
    for (const auto& [box, state] : GetParam().after)
        EXPECT_EQ(ticked(box), state) << "box " << box;
}

// The links are not symmetrical, so a direction needs a row of its own. Ticking 9 ticks 3 and 35,
// and unticking it unticks both, yet unticking 3 alone leaves 9 and 35 ticked. Ticking 17 also
// ticks 18, and unticking 18 unticks 17, but 34 removes 17 and leaves 18.
INSTANTIATE_TEST_SUITE_P(
    Table, RuleBoxes,
    ::testing::Values(
        Cascade{"ZombieTicksPush22AndTheDealerCompletes",
                {{11, false}, {9, false}, {3, false}, {35, false}},
                {9, true},
                {{3, true}, {35, true}, {11, false}}},
        Cascade{"ZombieUnticksDownUnderThroughPush22",
                {{9, false}, {11, true}},
                {9, true},
                {{3, true}, {35, true}, {11, false}}},
        Cascade{"UntickingZombieUnticksBoth", {{9, true}}, {9, false}, {{3, false}, {35, false}}},
        Cascade{
            "UntickingPush22AloneKeepsTheDealerCompleting", {{9, true}}, {3, false}, {{35, true}, {9, true}}},
        Cascade{"DownUnderUnticksZombiePush22DealerAndFaceDown",
                {{9, true}, {7, true}},
                {11, true},
                {{9, false}, {3, false}, {35, false}, {7, false}}},
        Cascade{"PeekOnTenTicksPeekOnAceAndUnticksNoHoleAndEarlySurrender",
                {{23, true}, {34, true}},
                {17, true},
                {{17, true}, {18, true}, {23, false}, {34, false}}},
        Cascade{"UntickingPeekOnAceUnticksPeekOnTen", {{17, true}}, {18, false}, {{17, false}}},
        Cascade{"NoHoleCardUnticksBothPeeks", {{17, true}}, {23, true}, {{17, false}, {18, false}}},
        Cascade{"EarlySurrenderUnticksLateAndPeekOnTenOnly",
                {{2, true}, {17, true}},
                {34, true},
                {{2, false}, {17, false}, {18, true}}},
        Cascade{
            "BothEarlySurrendersMayStand", {{2, false}, {34, true}}, {202, true}, {{34, true}, {202, true}}},
        Cascade{"LateSurrenderUnticksBothEarlyOnes",
                {{34, true}, {202, true}},
                {2, true},
                {{34, false}, {202, false}}},
        Cascade{"AceElevenTicksMultipleDrawsWhichUnticksNoAceSplits",
                {{125, false}, {13, false}, {4, true}},
                {125, true},
                {{13, true}, {4, false}}},
        Cascade{"NoAceSplitsUnticksResplitDrawsAndAceEleven",
                {{5, true}, {125, true}},
                {4, true},
                {{5, false}, {13, false}, {125, false}}},
        Cascade{"ResplitAcesUnticksNoAceSplits", {{4, true}}, {5, true}, {{4, false}}},
        Cascade{"TiedBlackjackWinsUnticksLoses", {{97, true}}, {96, true}, {{97, false}}},
        Cascade{"TiedBlackjackLosesUnticksWins", {{96, true}}, {97, true}, {{96, false}}},
        Cascade{"NoInsuranceNoInsuranceOfBlackjacks", {{203, true}}, {20, false}, {{203, false}}},
        Cascade{"InsuringBlackjacksNeedsInsurance", {{20, false}}, {203, true}, {{20, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Interlocks, DownUnderHidesTheHoleCardSeenPercentageUntilItIsUnticked) {
    set(11, true);
    EXPECT_FALSE(visible({Ctl::HCHands}));
    EXPECT_FALSE(visible({Ctl::Panel3D6, 23}));
    set(9, true);  // Zombie unticks Down Under through Push 22
    // Box 11 is never clicked off here; it falls through the cascade from 9. The cascade must
    // therefore refresh the display just as a direct click does.
    EXPECT_TRUE(visible({Ctl::HCHands}));
    EXPECT_TRUE(visible({Ctl::Panel3D6, 23}));
}

TEST_F(Interlocks, TheChooserLabelNamesTheLastTickedDiscardOrRescueRule) {
    struct Case {
        bool rescue, discardSplit, discardDouble;
        const char* label;
    };
    // A later column wins over an earlier one: with 200 and 204 ticked the label is the split one,
    // and with 205 added it is the double one. The fourth row drops 200 from under 204, and the
    // label must not change.
    const Case cases[] = {
        {false, false, false, "Side Count Strategy:"}, {true, false, false, "DD Rescue Strategy:"},
        {true, true, false, "Discard Split Strat:"},   {false, true, false, "Discard Split Strat:"},
        {true, true, true, "Discard Double Strat:"},   {false, false, true, "Discard Double Strat:"}};
    // The rows share one form, so each sets all three boxes, the unticked ones included; otherwise
    // a tick from the previous row would carry over.
    for (const Case& c : cases) {
        set(200, c.rescue);
        set(204, c.discardSplit);
        set(205, c.discardDouble);
        EXPECT_EQ(controls().caption({Ctl::Label1, 0}), c.label);
    }
}

TEST_F(Interlocks, UntickingTheModifiedShoeRestoresAStandardShoeForTheDecks) {
    // A standard deck has four cards of each rank and sixteen worth ten, so six decks give 24 and
    // 96, and one deck gives 4 and 16.
    for (const auto& [decks, small, tens] : {std::tuple{6, "24", "96"}, std::tuple{1, "4", "16"}}) {
        set(103, true);
        // The decks change while 103 is still ticked, so it is the unticking that has to fill the
        // grid for the new number.
        controls().setValue({Ctl::sp, 0}, decks);
        set(103, false);
        for (int col = 0; col <= 8; ++col)
            EXPECT_EQ(controls().cell({Ctl::GShoe}, 2, col), small) << decks;
        // Column 9 holds the ten-valued cards together, hence four times the count of the other
        // columns.
        EXPECT_EQ(controls().cell({Ctl::GShoe}, 2, 9), tens) << decks;
    }
}

TEST_F(Interlocks, TheTieRulesGoTogetherOnlyUnderTheIndexGenerator) {
    for (int tie = 98; tie <= 102; ++tie)
        set(tie, false);
    set(100, true);
    // This half depends on the opened set-up having a simulator other than kZbIndex selected.
    EXPECT_FALSE(ticked(98)) << "Multi-Tracking";
    set(100, false);
    // 100 is unticked again first, so that ticking it under the new simulator is a real change and
    // can set off the group.
    controls().setValue({Ctl::cmbSim}, kZbIndex);
    set(100, true);
    for (int tie = 98; tie <= 102; ++tie)
        EXPECT_TRUE(ticked(tie)) << tie;
    set(99, false);
    // The group was ticked through 100 and is unticked through 99, so the link does not hang on
    // one leading box.
    for (int tie = 98; tie <= 102; ++tie)
        EXPECT_FALSE(ticked(tie)) << tie;
}

TEST_F(Interlocks, APayoutCanBeTypedWhileItsRuleIsTicked) {
    set(80, true);
    EXPECT_TRUE(enabled({Ctl::BonusP, 0}));
    EXPECT_TRUE(enabled({Ctl::SSHalf, 0}));
    set(95, false);
    EXPECT_FALSE(enabled({Ctl::BonusP, 15}));
    // The two control arrays are numbered differently: box 95 belongs to BonusP 15 but to SSHalf
    // 14, while box 80 has index 0 in both.
    EXPECT_FALSE(enabled({Ctl::SSHalf, 14}));
    EXPECT_EQ(controls().text({Ctl::BonusP, 15}), "15") << "the box keeps its text";
    set(95, true);
    EXPECT_TRUE(enabled({Ctl::BonusP, 15}));
}

TEST_F(Interlocks, TheUnitCapAndTheNoHoleCardLossesFollowTheirRules) {
    set(206, true);
    EXPECT_TRUE(visible({Ctl::sp, 22}));
    set(206, false);
    // The unit cap is hidden when its rule is off, whereas the no-hole-card loss below stays on
    // the page and is only greyed.
    EXPECT_FALSE(visible({Ctl::sp, 22}));
    EXPECT_FALSE(visible({Ctl::Label3}));
    set(23, true);
    EXPECT_TRUE(enabled({Ctl::OptNH, 3}));
    set(23, false);
    EXPECT_FALSE(enabled({Ctl::OptNH, 3}));
}

// --- Shoe, penetration and cut card ------------------------------------------

struct Displays {
    int decks;
    // Cards per rank, with the ten-valued cards together in the last place.
    std::array<std::int16_t, 10> shoe;
    // Counted in cards from the end of the shoe, so it is what stays undealt.
    int shufflePoint;
    const char* dealt;
    const char* decksDealt;
};

class PenetrationDisplays : public Interlocks, public ::testing::WithParamInterface<Displays> {};

TEST_P(PenetrationDisplays, ShowTheShareAndTheDecksDealt) {
    const Displays& d = GetParam();
    set(103, true);
    // The shoe goes straight into current instead of through the grid, with 103 already ticked so
    // that it counts as a modified shoe.
    current.sim.ShoeContents = d.shoe;
    controls().setValue({Ctl::sp, 0}, d.decks);
    controls().setValue({Ctl::sp, 10}, d.shufflePoint);
    // Called last, when shoe, decks and shuffle point are all in place, because the figures depend
    // on all three.
    form->DoPanels();
    // First row: 312 - 78 = 234 cards dealt, and 234 / 312 is 75.0%. In the third row the total
    // must be the rounded 312 as well, since 232 of 310 would show 74.8%.
    EXPECT_EQ(controls().caption({Ctl::Panel3D8}), d.dealt);
    // Decks are measured by the cards per deck of this shoe, not by 52. Second row: 216 / 48 =
    // 4.50 dealt and 72 / 48 = 1.50 left. Third row: 234 / 78 = 3.00 and 78 / 78 = 1.00.
    EXPECT_EQ(controls().caption({Ctl::Panel3D9}), d.decksDealt);
}

INSTANTIATE_TEST_SUITE_P(
    Shoes, PenetrationDisplays,
    ::testing::Values(
        // A standard six-deck shoe cut 78 cards from the end.
        Displays{6, {24, 24, 24, 24, 24, 24, 24, 24, 24, 96}, 78, "75.0% (25.0%)", "4.50/6 (1.50)"},
        // 288 cards in six decks are 48 per deck: 72 cards are a quarter.
        Displays{6, {16, 16, 16, 16, 16, 16, 16, 16, 16, 144}, 72, "75.0% (25.0%)", "4.50/6 (1.50)"},
        // 310 cards in four decks: 77.5 per deck is taken as 78, a shoe of 312.
        Displays{4, {24, 24, 24, 24, 24, 24, 24, 24, 24, 94}, 78, "75.0% (25.0%)", "3.00/4 (1.00)"}));

// A set-up loaded after another of the same decks and shuffle point (as New
// or an archive's Extend load one) shows the figures of its own shoe: 78 of
// 312 cards, after 78 of a Spanish shoe's 288.
TEST_F(Interlocks, TheDisplaysFollowTheShoeOfTheSetUpLoaded) {
    SetupPair spanish = consistentSetup();
    // Nine ranks of 24 and 72 tens make 288 cards, so a cut of 78 leaves 27.1% undealt.
    spanish.sim.ShoeContents = {24, 24, 24, 24, 24, 24, 24, 24, 24, 72};
    spanish.sim.BonusFlags[23] = -1;  // "Use modified shoe"
    spanish.sim.DecksChar = 6;
    spanish.sim.ShufflePointCards = 78;
    open(spanish);
    // These two values are the point of the test: the next set-up has the same ones, so neither
    // spinner changes and no spinner handling can be what refreshes the displays.
    ASSERT_EQ(controls().value({Ctl::sp, 0}), 6);
    ASSERT_EQ(controls().value({Ctl::sp, 10}), 78);
    EXPECT_EQ(controls().caption({Ctl::Panel3D8}), "72.9% (27.1%)");
    SetupPair standard = spanish;
    standard.sim.ShoeContents = {24, 24, 24, 24, 24, 24, 24, 24, 24, 96};
    // Assigned directly and read with getcfg, not opened, so the same form carries on with the
    // figures of the previous shoe still on display.
    current = standard;
    ASSERT_TRUE(form->getcfg());
    EXPECT_EQ(controls().caption({Ctl::Panel3D8}), "75.0% (25.0%)");
    EXPECT_EQ(controls().caption({Ctl::Panel3D9}), "4.50/6 (1.50)");
}

TEST_F(Interlocks, AShoeOfNoCardsLeavesTheDisplaysAndSetsTheErrorFlag) {
    set(103, true);
    controls().setValue({Ctl::sp, 10}, 78);
    // Kept for comparison: with no cards there is no share to work out, and the old caption has to
    // stay as it was.
    const std::string before = controls().caption({Ctl::Panel3D8});
    // Empty braces set all ten counts to zero, which makes the total that the share is divided by
    // zero.
    current.sim.ShoeContents = {};
    form->DoPanels();
    EXPECT_TRUE(form->SetupError);
    EXPECT_EQ(controls().caption({Ctl::Panel3D8}), before);
    // While the flag stands the card ranges are not kept in order.
    controls().setValue({Ctl::sp, 4}, 200);
    controls().setValue({Ctl::sp, 8}, 300);
    // Raising sp 8 to 300 leaves sp 4 at 200, so neither value was moved to fit the other.
    EXPECT_EQ(controls().value({Ctl::sp, 4}), 200);
}

struct Method {
    int method;
    // Applied before the method is chosen, so a row can show that a method disregards the tick, as
    // method 4 does.
    bool ruleOfX;
    // Shown: shuffle point, its displays, Rule of X, rounds per shoe, rounds+players, spread.
    std::array<bool, 6> shown;
};

class PenetrationMethods : public Interlocks, public ::testing::WithParamInterface<Method> {};

TEST_P(PenetrationMethods, ShowTheirControls) {
    const Method& m = GetParam();
    // Each row starts from method 0, so the controls shown come from the switch to its own method
    // and not from the opened set-up.
    controls().setValue({Ctl::cmbPen}, 0);
    controls().setChecked({Ctl::optrox}, m.ruleOfX);
    controls().setValue({Ctl::cmbPen}, m.method);
    // The order must match Method::shown, since the loop pairs the two by index.
    const ControlId ids[] = {{Ctl::sp, 10}, {Ctl::Panel3D8}, {Ctl::optrox},
                             {Ctl::sp, 13}, {Ctl::sp, 16},   {Ctl::sp, 21}};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(visible(ids[i]), m.shown[i]) << controlName(ids[i]);
    // Panels 5 and 8 come and go with sp 13 and sp 16, so they reuse those two entries.
    EXPECT_EQ(visible({Ctl::Panel3D6, 5}), m.shown[3]);
    EXPECT_EQ(visible({Ctl::Panel3D6, 8}), m.shown[4]);
}

// Method 1 has two rows because the tick matters there: it replaces sp 13 with sp 16. Under method
// 4 the tick is set too, yet sp 13 is shown and sp 16 is not.
INSTANTIATE_TEST_SUITE_P(Methods, PenetrationMethods,
                         ::testing::Values(Method{0, false, {true, true, false, false, false, false}},
                                           Method{1, false, {false, false, true, true, false, false}},
                                           Method{1, true, {false, false, true, false, true, false}},
                                           Method{2, false, {true, true, false, false, false, true}},
                                           Method{3, false, {true, true, false, true, false, false}},
                                           Method{4, true, {true, true, false, true, false, false}}));

TEST_F(Interlocks, CutCardAndRoundsUnticksTheRuleOfX) {
    controls().setValue({Ctl::cmbPen}, 1);
    controls().setChecked({Ctl::optrox}, true);
    // Confirms that the rule is in force under method 1, so that the switch to method 3 has
    // something to undo.
    EXPECT_TRUE(visible({Ctl::sp, 16}));
    controls().setValue({Ctl::cmbPen}, 3);
    EXPECT_FALSE(controls().ticked({Ctl::optrox}));
    EXPECT_TRUE(visible({Ctl::sp, 10}));
    EXPECT_TRUE(visible({Ctl::sp, 13}));
    // The spinner cannot go down to zero rounds under this method.
    EXPECT_EQ(controls().state({Ctl::sp, 13}).minimum, 1);
}

TEST_F(Interlocks, OnlyARandomCutShowsTheShufflingMachineAndTheCutIsStoredAtOnce) {
    controls().setValue({Ctl::cmbSim}, kRodoZozired);
    controls().select({Ctl::optCut, 1});
    EXPECT_FALSE(visible({Ctl::SSPanel2, 41}));
    // Read from current without calling readSetup, so the click itself must have stored it.
    EXPECT_EQ(current.sim.CutKind, 1);
    controls().select({Ctl::optCut, 0});
    EXPECT_TRUE(visible({Ctl::SSPanel2, 41}));
    // Hiding the panel for the other cut must not reset what was entered in it.
    EXPECT_EQ(controls().value({Ctl::spCSM, 1}), 40) << "the machine's settings are kept";
}

TEST_F(Interlocks, ClickingTheShoeGridTicksTheModifiedShoe) {
    set(103, false);
    // 103 is unticked just before, so only the click on the cell can tick it.
    controls().clickCell({Ctl::GShoe}, 2, 4);
    EXPECT_TRUE(ticked(103));
}

// --- Sessions and heat -------------------------------------------------------

TEST_F(Interlocks, SessionOptionsGreyTheirBoxesAndKeepTheirNumbers) {
    controls().setChecked({Ctl::SessOpt1, 0}, true);
    // The numbering is shifted by one: option 0 greys text box 1, and option 1 greys text box 2.
    EXPECT_FALSE(enabled({Ctl::SessText, 1}));
    EXPECT_EQ(controls().text({Ctl::SessText, 1}), "1500");
    controls().setChecked({Ctl::SessOpt1, 1}, true);
    EXPECT_FALSE(enabled({Ctl::SessText, 2}));
    controls().setChecked({Ctl::SessOpt1, 0}, false);
    // Option 1 is still ticked here, so each box must follow its own option and not the group.
    EXPECT_TRUE(enabled({Ctl::SessText, 1}));
}

TEST_F(Interlocks, CountSkippedRoundsLeavesTheSessionsTabBlack) {
    // All eight options are cleared first, because another one left ticked could colour the tab
    // and hide the effect of option 2.
    for (int i = 0; i <= 7; ++i)
        controls().setChecked({Ctl::SessOpt1, i}, false);
    controls().setChecked({Ctl::SessOpt1, 2}, true);
    EXPECT_EQ(controls().state({Ctl::VTABD}).itemColours[kTabSessions], kBlack);
    controls().setChecked({Ctl::SessOpt1, 6}, true);
    EXPECT_EQ(controls().state({Ctl::VTABD}).itemColours[kTabSessions], kOrange);
}

TEST_F(Interlocks, EnablingAHeatLevelStoresThePagesAtOnce) {
    controls().setChecked({Ctl::HeatOn, 1}, true);
    EXPECT_EQ(current.sim.HeatOn[1], -1);
    // Reading the pages back must agree with the stored value; a flag is stored as -1, not 1.
    EXPECT_EQ(readSetup().sim.HeatOn[1], -1);
}

// --- Hole-carding and next-carding -------------------------------------------

class Carding : public Interlocks {
protected:
    void SetUp() override {
        Interlocks::SetUp();
        // A tick left over from the opened set-up would set off the mutual exclusions, so each
        // test starts with all five off. The type is spelled out for each element because a
        // range-for cannot deduce it from nested braces.
        for (ControlId id : {ControlId{Ctl::OptPartialNC}, ControlId{Ctl::optPartial},
                             ControlId{Ctl::HeatOn, 2}, ControlId{Ctl::HeatOn, 3}, ControlId{Ctl::HeatOn, 4}})
            controls().setChecked(id, false);
    }
    bool on(ControlId id) { return controls().ticked(id); }
};

TEST_F(Carding, HoleCardingUnticksNextCardingAndPartialNextCarding) {
    controls().setChecked({Ctl::OptPartialNC}, true);
    // An ASSERT, because the expectation that HeatOn 3 gets unticked would prove nothing if it had
    // never been ticked.
    ASSERT_TRUE(on({Ctl::HeatOn, 3}));
    controls().setChecked({Ctl::HeatOn, 2}, true);
    EXPECT_FALSE(on({Ctl::HeatOn, 3}));
    EXPECT_FALSE(on({Ctl::OptPartialNC}));
    // HeatOn 2 is stored in a field of its own, HoleCardingOn, unlike HeatOn 1, which goes to the
    // array element of the same index.
    EXPECT_EQ(current.sim.HoleCardingOn, -1) << "stored at once";
}

TEST_F(Carding, NextCardingUnticksHoleCardingAndPartialHoleCarding) {
    controls().setChecked({Ctl::optPartial}, true);
    controls().setChecked({Ctl::HeatOn, 3}, true);
    EXPECT_FALSE(on({Ctl::HeatOn, 2}));
    EXPECT_FALSE(on({Ctl::optPartial}));
}

TEST_F(Carding, PartialNextCardingTicksNextCardingAndHidesWhatItDoesNotUse) {
    controls().setChecked({Ctl::OptPartialNC}, true);
    EXPECT_TRUE(on({Ctl::HeatOn, 3}));
    EXPECT_TRUE(visible({Ctl::Section, 42}));
    for (ControlId id :
         {ControlId{Ctl::Panel3D6, 25}, ControlId{Ctl::Panel3D6, 26}, ControlId{Ctl::NCHands},
          ControlId{Ctl::NCNextCard}, ControlId{Ctl::Panel3D6, 23}, ControlId{Ctl::Panel3D6, 24}})
        EXPECT_FALSE(visible(id)) << controlName(id);
    // Under Down Under the spinner and Panel3D6 23 are hidden together; here only the panel goes.
    EXPECT_TRUE(visible({Ctl::HCHands})) << "the hole-card tab's spinners stay";
    EXPECT_TRUE(visible({Ctl::HCInsure}));
}

TEST_F(Carding, PartialHoleCardingShowsThePanelOfTheSimulator) {
    struct Case {
        int simulator;
        bool simulationRows, generationRow, percentages;
    };
    for (const Case& c : {Case{kStandard, true, false, true}, Case{kZbIndex, false, true, false}}) {
        controls().setValue({Ctl::cmbSim}, c.simulator);
        // Ticked first, so that the checks below can show partial hole-carding both unticking and
        // hiding it.
        controls().setChecked({Ctl::HeatOn, 2}, true);
        controls().setChecked({Ctl::optPartial}, true);
        EXPECT_EQ(visible({Ctl::SSPanel2, 12}), c.simulationRows) << c.simulator;
        EXPECT_EQ(visible({Ctl::SSPanel2, 32}), c.generationRow) << c.simulator;
        EXPECT_EQ(visible({Ctl::HCHands}), c.percentages) << c.simulator;
        EXPECT_EQ(visible({Ctl::OptHCPeak, 1}), c.percentages) << c.simulator;
        EXPECT_FALSE(visible({Ctl::HeatOn, 2})) << c.simulator;
        // The opposite of next-carding, where the partial box ticks its main box instead of
        // unticking it.
        EXPECT_FALSE(on({Ctl::HeatOn, 2})) << c.simulator;
        // Reset so that the second simulator also sees the box go from off to on.
        controls().setChecked({Ctl::optPartial}, false);
    }
}

TEST_F(Carding, DownUnderKeepsTheHoleCardSeenPercentageHidden) {
    // Written to current and not ticked through box 11, so no cascade hides anything; the handling
    // of the partial box has to consult the stored rule itself.
    current.sim.DownUnderChar = 1;
    // Unticking comes second, because it is the step that could bring the percentage back.
    for (bool partial : {true, false}) {
        controls().setChecked({Ctl::optPartial}, partial);
        EXPECT_FALSE(visible({Ctl::HCHands})) << partial;
        EXPECT_FALSE(visible({Ctl::Panel3D6, 23})) << partial;
    }
}

TEST_F(Carding, EveryCardIsInOneSimulationRowAtMost) {
    struct Case {
        int box;
        std::vector<int> unticked;
    };
    // The "5" of the second row, the "T" of the first row, the "K" of the third.
    for (const Case& c : {Case{43, {30, 56}}, Case{35, {48, 61}}, Case{64, {51, 38}}}) {
        for (int other : c.unticked)
            controls().setChecked({Ctl::optParts, other}, true);
        controls().setChecked({Ctl::optParts, c.box}, true);
        for (int other : c.unticked)
            EXPECT_FALSE(on({Ctl::optParts, other})) << c.box << " / " << other;
        controls().setChecked({Ctl::optParts, c.box}, false);
    }
    controls().setChecked({Ctl::optParts, 30}, true);
    controls().setChecked({Ctl::optParts, 43}, false);
    EXPECT_TRUE(on({Ctl::optParts, 30})) << "unticking touches nothing else";
    controls().setChecked({Ctl::optParts, 3}, true);
    // 3 and 16 are also 13 apart, the same spacing as in the simulation rows, yet both may stay
    // ticked.
    controls().setChecked({Ctl::optParts, 16}, true);
    EXPECT_TRUE(on({Ctl::optParts, 3})) << "the generation rows have no rule";
}

// --- Option groups and data options ------------------------------------------

TEST_F(Interlocks, ThreeGroupsStoreTheirChoiceAtOnce) {
    // Ticked first because OptNH can be chosen only while the no-hole-card rule is on.
    controls().setChecked({Ctl::optx, 23}, true);
    controls().select({Ctl::OptNH, 3});
    EXPECT_EQ(current.sim.NoHoleCardLoss, 3);
    controls().select({Ctl::optP, 2});
    EXPECT_EQ(current.sim.ShufflePrecision, 2) << "Exact, although shown first";
    controls().select({Ctl::optSpeed, 5});
    EXPECT_EQ(current.sim.IndexSpeed, 5);
}

TEST_F(Interlocks, BeforeBettingIsAlwaysSet) {
    controls().setChecked({Ctl::optCalc, 0}, false);
    EXPECT_TRUE(controls().ticked({Ctl::optCalc, 0}));
    // ElementsAre demands exactly one message, so this is checked before the next box is touched.
    EXPECT_THAT(host.messages, ElementsAre("This option is always set."));
    controls().setChecked({Ctl::optCalc, 3}, false);
    EXPECT_FALSE(controls().ticked({Ctl::optCalc, 3}));
}

TEST_F(Interlocks, ACustomTrueCountTableReplacesTheDeckEstimate) {
    controls().setChecked({Ctl::optCustTCOn}, true);
    EXPECT_FALSE(visible({Ctl::Section, 13}));
    EXPECT_FALSE(visible({Ctl::Section, 14}));
    controls().setChecked({Ctl::optCustTCOn}, false);
    EXPECT_TRUE(visible({Ctl::Section, 13}));
    // Hiding the sections must leave their values alone, so that they are still there when the
    // table is switched off.
    EXPECT_EQ(controls().value({Ctl::sp, 8}), 100) << "the settings are kept";
}

TEST_F(Interlocks, UntickingCreateHidesTheNameAndStopsWhatNeedsANewStrategy) {
    controls().setChecked({Ctl::optCreate}, true);
    EXPECT_TRUE(visible({Ctl::Text3}));
    controls().setChecked({Ctl::optCreate}, false);
    EXPECT_FALSE(visible({Ctl::Text3}));
    EXPECT_FALSE(controls().ticked({Ctl::optIndOpt, 7}));
    EXPECT_FALSE(controls().ticked({Ctl::optIndOpt, 6}));
    controls().setChecked({Ctl::optCreate}, true);
    // The link works one way only: unticking clears the dependent options, and they have to be
    // chosen again by hand.
    EXPECT_FALSE(controls().ticked({Ctl::optIndOpt, 7})) << "ticking it again ticks nothing back";
}

TEST_F(Interlocks, DataKeptWithMassiveData) {
    for (int option : {188, 5}) {
        // Cleared in each round, so that the tick expected below comes from the option under test
        // and not from the round before.
        controls().setChecked({Ctl::opte, 1}, false);
        controls().setChecked({Ctl::opte, option}, true);
        EXPECT_TRUE(controls().ticked({Ctl::opte, 1})) << option;
    }
    controls().setChecked({Ctl::opte, 0}, true);
    // The link seen from the other end: 188 and 5 cannot stand without 1, while 0 does not depend
    // on it.
    controls().setChecked({Ctl::opte, 1}, false);
    EXPECT_FALSE(controls().ticked({Ctl::opte, 188}));
    EXPECT_FALSE(controls().ticked({Ctl::opte, 5}));
    EXPECT_TRUE(controls().ticked({Ctl::opte, 0})) << "inference data stays";
}

TEST_F(Interlocks, TheIndexTablesAreTabbedInTheirOwnOrder) {
    for (int k = 1; k <= 6; ++k)
        controls().setChecked({Ctl::optType, k}, false);
    EXPECT_EQ(form->controls().tabCount({Ctl::VTabI}), 0);
    controls().setChecked({Ctl::optType, 3}, true);
    controls().setChecked({Ctl::optType, 1}, true);
    // ElementsAre compares the order too. Type 3 was ticked before type 1, so the tabs must not
    // simply follow the clicks.
    EXPECT_THAT(controls().state({Ctl::VTabI}).items, ElementsAre("Hard DD", "Split"));
}

TEST_F(Interlocks, TheMriBoxesSetTheKind) {
    for (int i = 1; i <= 7; ++i)
        controls().setChecked({Ctl::OptMRI, i}, false);
    EXPECT_EQ(controls().caption({Ctl::Label6}), "MRI Off");
    controls().setChecked({Ctl::OptMRI, 4}, true);
    controls().setChecked({Ctl::OptMRI, 6}, true);
    // The kind holds one number while each box keeps its own flag: ticking 4 and then 6 leaves
    // kind 6 with both flags set.
    EXPECT_EQ(current.sim.DataLimitKind, 6);
    EXPECT_EQ(current.sim.DataLimitChecks[4], -1);
    EXPECT_EQ(current.sim.DataLimitChecks[6], -1);
    EXPECT_EQ(controls().caption({Ctl::Label6}), "MRI On");
    EXPECT_EQ(controls().state({Ctl::Label6}).colour, kRed);
}

TEST_F(Interlocks, TheMriBoundsStayInOrder) {
    controls().setValue({Ctl::spMRI, 1}, 3);
    controls().setValue({Ctl::spMRI, 0}, 5);
    // The value just entered stands and its partner gives way: 5 in the lower bound pushes the
    // upper one from 3 to 5, and below, 2 in the upper bound pulls the lower one from 10 to 2.
    EXPECT_EQ(controls().value({Ctl::spMRI, 1}), 5);
    controls().setValue({Ctl::spMRI, 8}, 10);
    controls().setValue({Ctl::spMRI, 9}, 2);
    EXPECT_EQ(controls().value({Ctl::spMRI, 8}), 2);
}

// --- The highlighted tabs ----------------------------------------------------

TEST_F(Interlocks, OrangeTabsMarkWhatChangesTheResultsAndTheToolBlinksMeanwhile) {
    // A default set-up with just players, decks and a shuffle point filled in serves as the
    // baseline in which no tab is coloured.
    SetupPair plain;
    plain.seat.PlayerCount = 1;
    plain.sim.DecksChar = 6;
    plain.sim.ShufflePointCards = 78;
    current.sim = plain.sim;
    current.seat = plain.seat;
    // current was replaced behind the form's back, so it is loaded into the controls before the
    // colours are worked out.
    ASSERT_TRUE(form->getcfg());
    form->OrangeTabs();
    for (std::uint32_t colour : controls().state({Ctl::VTABD}).itemColours)
        EXPECT_EQ(colour, kBlack);
    EXPECT_FALSE(form->complexToolBlinks());
    EXPECT_EQ(form->tools().at(kToolComplex).caption, "Nuances");

    controls().setChecked({Ctl::optTeam}, true);
    EXPECT_EQ(controls().state({Ctl::VTABD}).itemColours[kTabTeams], kOrange);
    EXPECT_TRUE(form->complexToolBlinks());
    controls().setChecked({Ctl::optTeam}, false);
    EXPECT_FALSE(form->complexToolBlinks());

    controls().setValue({Ctl::cmbSim}, kRodoZozired);
    EXPECT_EQ(controls().state({Ctl::VTABD}).itemColours[kTabShuffling], kOrange);
    controls().setValue({Ctl::cmbSim}, kStandard);
    // Back to black before OptCSM is tried, so that the next orange can only come from that box.
    EXPECT_EQ(controls().state({Ctl::VTABD}).itemColours[kTabShuffling], kBlack);
    controls().setChecked({Ctl::OptCSM, 0}, true);
    EXPECT_EQ(controls().state({Ctl::VTABD}).itemColours[kTabShuffling], kOrange);

    controls().setChecked({Ctl::RSessOpt1, 1}, true);
    EXPECT_EQ(controls().caption({Ctl::optRType, 2}), "Bonus non-negotiable chips");
    EXPECT_EQ(controls().caption({Ctl::optRType, 3}), "Bonus action chips");
    controls().setChecked({Ctl::RSessOpt1, 1}, false);
    EXPECT_EQ(controls().caption({Ctl::optRType, 2}), "Discounted non-negotiable chips");
}

TEST_F(Interlocks, TheCustomBonusButtonShowsAnyOfTheTwentyCustomRules) {
    struct Case {
        int rule;
        int style;
    };
    // -1 stands for no rule set. The others are both ends of the twenty, 0 and 19, and the
    // neighbours 15 and 16 in between.
    for (const Case& c : {Case{-1, 0}, Case{16, 3}, Case{19, 3}, Case{0, 3}, Case{15, 3}}) {
        // Every rule is cleared in each round, so a button still styled can only be due to the one
        // set next.
        for (auto& rule : current.sim.CustomRuleFlags)
            rule[0] = 0;
        // The test for a negative rule must come before the cast, which would turn -1 into a huge
        // index.
        if (c.rule >= 0) current.sim.CustomRuleFlags[static_cast<std::size_t>(c.rule)][0] = -1;
        // The flags were written straight to current, so the button's style has to be refreshed by
        // hand.
        form->DoBlink1();
        EXPECT_EQ(controls().state({Ctl::SSBonus}).style, c.style) << c.rule;
    }
}

}  // namespace
}  // namespace zb::setup
