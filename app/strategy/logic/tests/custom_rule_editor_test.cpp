// Tests of custom_rule_editor.h: what the custom rule editor decides.
#include "app/strategy/logic/custom_rule_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/records/field_text.h"

namespace custom_rule_editor_cases {
namespace {

namespace fs = std::filesystem;
using namespace zb::strategy::custom_rules;
using zb::CustomBonusRecord;
using zb::SimSetupRecord;

// A stored text as shown: up to its first NUL, without the blanks around it.
std::string shownText(const std::string& stored) {
    // Rule names are stored at a fixed width filled with NULs, so a plain comparison with a short
    // literal would fail without this.
    return zb::trimBlanks(zb::textBeforeNul(stored));
}

// The first side bet number counts tabs from 1 while tab indexes start at 0: with 11, tab 10 is
// the first side bet. Side bets are numbered afresh from there, and from the tenth on the caption
// shortens to "SB". Bonus captions stay long, as "Bonus10" shows.
TEST(CustomRuleTabs, CaptionsFollowTheFirstSideBetTab) {
    struct Case {
        int n;
        std::vector<std::pair<int, const char*>> tabs;
    };
    const Case cases[] = {
        {2, {{0, "Bonus1"}, {1, "SideBet1"}, {9, "SideBet9"}, {10, "SB10"}, {19, "SB19"}}},
        {11, {{0, "Bonus1"}, {9, "Bonus10"}, {10, "SideBet1"}, {18, "SideBet9"}, {19, "SB10"}}},
        {18, {{16, "Bonus17"}, {17, "SideBet1"}, {19, "SideBet3"}}},
    };
    for (const auto& c : cases) {
        const auto captions = tabCaptions(c.n);
        ASSERT_EQ(captions.size(), 20u);
        for (const auto& [tab, caption] : c.tabs)
            EXPECT_EQ(captions[static_cast<std::size_t>(tab)], caption) << c.n;
    }
}

// Betting can be defined only on side bet tabs, those with an index of at least n - 1. When the
// side bets are merged, just the first of them offers it.
TEST(CustomRuleTabs, DefineBettingByTabFirstSideBetAndMerging) {
    struct Case {
        int tab, n;
        bool merged, visible;
    };
    // With n = 11 the first side bet is tab 10, visible either way; tab 11 is visible only
    // unmerged. With n = 14, tab 12 is still a bonus and stays hidden.
    const Case cases[] = {
        {10, 11, true, true},  {10, 11, false, true}, {11, 11, false, true}, {19, 11, false, true},
        {11, 11, true, false}, {9, 11, false, false}, {0, 11, false, false}, {12, 14, false, false},
        {13, 14, true, true},  {7, 8, true, true},    {8, 8, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(defineBettingVisible(c.tab, c.n, c.merged), c.visible)
            << c.tab << " n=" << c.n << " " << c.merged;
}

TEST(CustomRuleEditorOpen, ZeroFirstSideBetOpensAsElevenOnRuleZero) {
    SimSetupRecord sim;
    sim.CustomRuleFileName = "Ladies";
    // The editor works on the given setup itself: a first side bet number of 0 is replaced by 11
    // in the record as soon as the editor is built.
    CustomRuleEditor editor(sim, false);
    EXPECT_EQ(sim.CustomRuleBonusCount, 11);
    EXPECT_EQ(editor.currentTab(), 0);
    EXPECT_EQ(editor.page().firstSideBet, 11);
    EXPECT_EQ(editor.caption(), "Custom Rules: Ladies");
    EXPECT_EQ(editor.enableCaption(), "Enable Bonus1");
}

TEST(CustomRuleEditorTabs, SwitchStoresThePageAndIndexGeneratorRefusesSideBets) {
    SimSetupRecord sim;
    // The second argument puts the editor in its index generator mode, where side bet tabs cannot
    // be opened and the merging choice is hidden.
    CustomRuleEditor editor(sim, true);
    editor.page().variable = "2.5";
    editor.page().name = "First";
    // Tab 10 is the first side bet for the default of 11. The page is stored before the switch is
    // refused, so "2.5" reaches the record as 25 tenths although the tab does not change.
    EXPECT_EQ(editor.switchTab(10), std::optional<std::string>(kIndexGeneratorMessage));
    EXPECT_EQ(editor.currentTab(), 0) << "stays on the old tab";
    EXPECT_EQ(sim.CustomRulePayoffs[0][0], 25) << "the old tab was stored";
    EXPECT_FALSE(editor.sideBetsMergedVisible());
    // No value means that the switch took place; bonus tabs remain open in this mode.
    EXPECT_EQ(editor.switchTab(4), std::nullopt);
    EXPECT_EQ(editor.currentTab(), 4);
    EXPECT_EQ(editor.enableCaption(), "Enable Bonus5");
}

TEST(CustomRuleEditorTabs, EnableBoxWritesAtOnceAndColoursTheTab) {
    SimSetupRecord sim;
    CustomRuleEditor editor(sim, false);
    editor.switchTab(3);
    // Unlike the text boxes, which wait for a tab switch or another storing step, this writes its
    // -1 to the record straight away, and enabledTabs follows at once.
    editor.setEnabled(true);
    EXPECT_EQ(sim.CustomRuleFlags[3][0], -1);
    EXPECT_TRUE(editor.enabledTabs()[3]);
    EXPECT_FALSE(editor.enabledTabs()[2]);
    EXPECT_TRUE(editor.currentRuleEnabled());
}

TEST(CustomRuleEditorTabs, MergingMovesDefineBettingByTheFirstSideBetTab) {
    SimSetupRecord sim;
    sim.CustomRuleBonusCount = 14;
    CustomRuleEditor editor(sim, false);
    // With 14 the first side bet is tab 13, so 12 is the last bonus. Tab 15 is a later side bet
    // and can show the betting button only while the bets are not merged.
    editor.switchTab(12);  // a bonus tab
    editor.setSideBetsMerged(false);
    EXPECT_FALSE(editor.defineBettingVisible());
    editor.switchTab(15);
    EXPECT_TRUE(editor.defineBettingVisible());
    editor.setSideBetsMerged(true);
    EXPECT_FALSE(editor.defineBettingVisible());
}

TEST(CustomRuleEditorTabs, FirstSideBetSpinRelabelsAndKeepsWhatWasTyped) {
    SimSetupRecord sim;
    CustomRuleEditor editor(sim, false);
    editor.switchTab(5);
    editor.page().fixed = "4";
    // Changing the number stores the page and then shows it again. The typed "4" becomes 40 tenths
    // and comes back as "4.0", which proves the round trip. Tab 5 stays open although it is now a
    // side bet.
    editor.setFirstSideBet(3);
    EXPECT_EQ(sim.CustomRuleBonusCount, 3);
    EXPECT_EQ(editor.tabCaptions()[2], "SideBet1");
    EXPECT_EQ(editor.currentTab(), 5);
    EXPECT_EQ(editor.page().fixed, "4.0");
    EXPECT_EQ(sim.CustomRulePayoffs[5][1], 40);
}

// Tab 0 has no rule before it, so copying there must leave the page as it is. On other tabs the
// source is the rule one index lower.
TEST(CustomRuleEditorCopy, TabZeroDoesNothingTabFiveTakesRuleFour) {
    SimSetupRecord sim;
    sim.CustomRuleNames[0] = "Zero";
    CustomRuleEditor editor(sim, false);
    editor.copyPrevious();
    EXPECT_EQ(editor.page().name, "Zero");

    editor.switchTab(4);
    editor.page().name = "Four";
    editor.page().playerHand = {1, 20, 1};
    editor.page().exactCards[13] = 11;
    editor.page().variable = "3.5";
    editor.setEnabled(true);
    // The switch is what stores tab 4's page in the record. Without it, the hand, the cards and
    // the payoff typed above would not be there to copy.
    editor.switchTab(5);
    // Both fields are set after the switch and have no box on the page, so they must survive the
    // copy. This also shows that the copy takes selected fields and not the whole rule.
    sim.CustomRulePayoffs[5][3] = 50;  // side-bet stake: not on the page
    sim.CustomRuleFlag52[5] = 7;       // no control
    editor.copyPrevious();
    EXPECT_EQ(editor.currentTab(), 5);
    EXPECT_EQ(shownText(sim.CustomRuleNames[5]), "Four");
    EXPECT_EQ(sim.CustomRuleFlags[5][0], -1);
    EXPECT_EQ(sim.CustomRulePlayerHand[5], sim.CustomRulePlayerHand[4]);
    EXPECT_EQ(sim.CustomRuleExactCards[5][13], 11);
    EXPECT_EQ(sim.CustomRulePayoffs[5][0], 35);
    EXPECT_EQ(sim.CustomRulePayoffs[5][3], 50);
    EXPECT_EQ(sim.CustomRuleFlag52[5], 7);
    // The page is loaded again after the copy, so what is shown matches the record.
    EXPECT_EQ(editor.page().name, "Four");
}

// Clearing one rule is narrower than clearing all. The name, the split hands setting in flag 1 and
// the last three payoffs stay. The first two payoffs return to 10 and 0, which is 1.0 and 0 in
// tenths.
TEST(CustomRuleEditorResets, ClearRuleKeepsNameSplitsAndEnvy) {
    SimSetupRecord sim;
    sim.CustomRuleNames[2] = "Kept";
    sim.CustomRuleFlags[2] = {-1, 3, -1, 0, -1};
    sim.CustomRulePayoffs[2] = {40, 20, 5, 10, 15};
    sim.CustomRuleExactCards[2][0] = 13;
    sim.CustomRuleAutoWin[2] = -1;
    CustomRuleEditor editor(sim, false);
    editor.switchTab(2);
    editor.clearRule();
    // Flag 3 goes back to -1 while the others that are cleared go to 0, so the defaults are not
    // simply all zeros.
    EXPECT_EQ(sim.CustomRuleFlags[2], (std::array<std::int16_t, 5>{0, 3, 0, -1, 0}));
    EXPECT_EQ(sim.CustomRulePayoffs[2], (std::array<std::int32_t, 5>{10, 0, 5, 10, 15}));
    EXPECT_EQ(sim.CustomRuleExactCards[2][0], 0);
    EXPECT_EQ(sim.CustomRuleAutoWin[2], 0);
    EXPECT_EQ(editor.page().name, "Kept");
}

TEST(CustomRuleEditorResets, ClearAllDefaults) {
    SimSetupRecord sim;
    sim.CustomRuleBonusCount = 5;
    sim.CustomRuleFlags[7][0] = -1;
    sim.CustomRuleNames[7] = "Gone";
    sim.CustomRuleFlag52[7] = -1;
    sim.CustomRuleFileName = "Set";
    sim.SideBetUseSideCount[7] = -1;
    CustomRuleEditor editor(sim, false);
    editor.switchTab(7);
    editor.clearAll();
    for (std::size_t r = 0; r < 20; ++r) {
        // Here the split hands flag and all five payoffs are reset too, the opposite of clearRule,
        // and it happens for each of the 20 rules, not just the open tab.
        EXPECT_EQ(sim.CustomRuleFlags[r], (std::array<std::int16_t, 5>{0, 4, 0, -1, 0})) << r;
        EXPECT_EQ(sim.CustomRulePayoffs[r], (std::array<std::int32_t, 5>{10, 0, -99, 10, 0})) << r;
        // A cleared name is 30 NULs rather than an empty string, which keeps the fixed width of
        // the stored field.
        EXPECT_EQ(sim.CustomRuleNames[r], std::string(30, '\0'));
    }
    EXPECT_EQ(sim.SideBetUseSideCount[7], 0);
    EXPECT_EQ(sim.CustomRuleFlag52[7], -1) << "the spare flag stays";
    EXPECT_EQ(shownText(sim.CustomRuleFileName), "Set");
    EXPECT_EQ(sim.BonusFirstTwoCards, -1);
    EXPECT_EQ(sim.SideBetsMerged, -1);
    EXPECT_EQ(sim.CustomRulesAdditive, 0);
    // The first side bet returns from 5 to 11, so tab 7, a side bet until now, becomes a bonus and
    // loses the betting button.
    EXPECT_EQ(sim.CustomRuleBonusCount, 11);
    for (bool on : editor.enabledTabs())
        EXPECT_FALSE(on);
    EXPECT_EQ(editor.page().name, "");
    EXPECT_FALSE(editor.defineBettingVisible()) << "tab 7 is a bonus";
    // Clearing also turned merging on, so of the side bets only tab 10 offers betting and tab 11
    // does not.
    editor.switchTab(10);
    EXPECT_TRUE(editor.defineBettingVisible());
    editor.switchTab(11);
    EXPECT_FALSE(editor.defineBettingVisible());
}

TEST(CustomRuleEditorPage, AutomaticWinHidesPayoffsAndHandAndCardsTurnsCyan) {
    SimSetupRecord sim;
    CustomRuleEditor editor(sim, false);
    EXPECT_TRUE(editor.payoffBoxesVisible());
    // These answers come from the page as it stands, so the change shows without storing or
    // switching tabs.
    editor.page().automaticWin = true;
    EXPECT_FALSE(editor.payoffBoxesVisible());
    EXPECT_FALSE(editor.handAndCards());
    editor.page().mix[2] = kHandAndCardsPosition;
    EXPECT_TRUE(editor.handAndCards());
}

TEST(CustomRuleFileNames, CleanedNamesAndRuleSetNames) {
    // Characters that do not belong in a file name become blanks and the ends are trimmed, which
    // is why the closing ">" leaves nothing behind.
    EXPECT_EQ(cleanedRuleName("a/b<c>"), "a b c");
    EXPECT_EQ(cleanedRuleName(" x:y&z\\ "), "x y z");
    const fs::path data = fs::temp_directory_path();
    // Only the last extension is removed, so the dot inside "my.bonus" survives. The folder is
    // dropped just for files in the data folder; others keep their whole path.
    EXPECT_EQ(ruleSetName(data / "my.bonus.bon", data), "my.bonus");
    EXPECT_EQ(ruleSetName(fs::path("/nowhere/x/rules.bon"), data), "/nowhere/x/rules");
}

// A set of rules saved by the editor: rule 4 the bonus "Four", rule 12 the
// side bet "Twelve"; options as given.
CustomBonusRecord savedFile(std::int16_t scope, int tab, int firstSideBet = 11) {
    SimSetupRecord sim;
    // The setup is filled before the editor is built on it, since the editor reads its page from
    // the setup at that moment.
    sim.CustomRuleBonusCount = static_cast<std::int16_t>(firstSideBet);
    sim.CustomRuleNames[4] = "Four";
    sim.CustomRulePayoffs[4][0] = 44;
    sim.CustomRuleStreak[4] = 3;
    sim.CustomRuleNames[12] = "Twelve";
    sim.CustomRulePayoffs[12][3] = 120;
    sim.SideBetUseSideCount[12] = -1;
    sim.CustomRuleNames[15] = "Fifteen";
    CustomRuleEditor editor(sim, false);
    editor.switchTab(tab);
    // The option is set on the page only, so a saved file that carries it proves that prepareSave
    // takes the controls into account first.
    editor.page().additive = true;
    return editor.prepareSave(scope);
}

TEST(CustomRuleFileLoad, OneRuleGoesOntoTheShownTab) {
    // A scope from 0 up names the single rule in the file, here rule 4. The sets of all rules and
    // of side bets use the named constants.
    const CustomBonusRecord file = savedFile(4, 4);
    EXPECT_EQ(file.Scope, 4);
    EXPECT_EQ(file.RulesAdditive, -1) << "options from the controls";
    EXPECT_EQ(file.RuleWinStreak[4], 3);
    SimSetupRecord sim;
    sim.CustomRuleNames[11] = "Other";
    CustomRuleEditor editor(sim, false);
    editor.switchTab(12);
    // The last argument is the question asked before rules are replaced. The file holds rule 4 but
    // tab 12 is open, so the rule must land in slot 12 and leave its neighbours alone.
    editor.load(file, fs::path("/elsewhere/four.bon"), fs::temp_directory_path(), [] { return true; });
    EXPECT_EQ(shownText(sim.CustomRuleNames[12]), "Four");
    EXPECT_EQ(sim.CustomRulePayoffs[12][0], 44);
    EXPECT_EQ(sim.CustomRuleStreak[12], 3);
    EXPECT_EQ(shownText(sim.CustomRuleNames[11]), "Other");
    EXPECT_EQ(sim.CustomRulesAdditive, -1) << "a one-rule file switches options on";
    EXPECT_EQ(editor.page().name, "Four");
    EXPECT_EQ(editor.caption(), "Custom Rules: /elsewhere/four");
}

TEST(CustomRuleFileLoad, OneRuleFileWithOptionsOffLeavesThemOn) {
    CustomBonusRecord file;
    file.Scope = 0;
    file.RuleFlags[0][1] = -1;  // an older file's "all split hands"
    SimSetupRecord sim;
    sim.BonusFirstTwoCards = -1;
    sim.SideBetsMerged = -1;
    sim.CustomRulesAdditive = -1;
    sim.CustomRuleBonusCount = 5;
    CustomRuleEditor editor(sim, false);
    // The options in this file are off while the setup has them on. A one-rule file can switch
    // them on but must not switch them off. The first side bet is different: it moves from 5 to
    // 11.
    editor.load(file, fs::path("/x/zero.bon"), fs::path("/x"), [] { return true; });
    EXPECT_EQ(sim.BonusFirstTwoCards, -1);
    EXPECT_EQ(sim.SideBetsMerged, -1);
    EXPECT_EQ(sim.CustomRulesAdditive, -1);
    EXPECT_EQ(sim.CustomRuleBonusCount, 11);
    // The old split hands value -1 is translated to 4 while loading, so the record and the page
    // hold only the newer form.
    EXPECT_EQ(sim.CustomRuleFlags[0][1], 4);
    EXPECT_EQ(editor.page().splitHands, 4);
}

TEST(CustomRuleFileLoad, AllRulesAnsweredNoChangesOnlyTheName) {
    const CustomBonusRecord file = savedFile(CustomBonusRecord::kScopeAll, 0);
    SimSetupRecord sim;
    CustomRuleEditor editor(sim, false);
    bool asked = false;
    // The callback records that it was called and answers no. The rules must then stay as they
    // were, although the set's name is already taken over.
    editor.load(file, fs::path("/x/all.bon"), fs::path("/x"), [&] {
        asked = true;
        return false;
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(shownText(sim.CustomRuleFileName), "all");
    EXPECT_EQ(shownText(sim.CustomRuleNames[4]), "");
    // The same file answered with yes brings in its rules, including the side count choice of side
    // bet 12.
    editor.load(file, fs::path("/x/all.bon"), fs::path("/x"), [] { return true; });
    EXPECT_EQ(shownText(sim.CustomRuleNames[4]), "Four");
    EXPECT_EQ(sim.SideBetUseSideCount[12], -1);
}

TEST(CustomRuleFileLoad, SidesFileReplacesFromItsOwnFirstSideBetTab) {
    // The file was saved with 14 as its first side bet, so only rules from tab 13 on count as its
    // side bets. Rule 12, "Twelve", is therefore not copied, though this setup's own default of 11
    // would make it a side bet.
    const CustomBonusRecord file = savedFile(CustomBonusRecord::kScopeSides, 0, 14);
    SimSetupRecord sim;
    sim.CustomRuleNames[12] = "Mine";
    sim.CustomRuleNames[4] = "Mine too";
    CustomRuleEditor editor(sim, false);
    editor.load(file, fs::path("/x/sides.bon"), fs::path("/x"), [] { return true; });
    EXPECT_EQ(shownText(sim.CustomRuleNames[12]), "Mine")
        << "a bonus of the file (tab 13 is its first side bet)";
    EXPECT_EQ(shownText(sim.CustomRuleNames[15]), "Fifteen");
    EXPECT_EQ(shownText(sim.CustomRuleNames[4]), "Mine too");
    // The file's number is taken over as well, so the copied rules stay on tabs that are side
    // bets.
    EXPECT_EQ(sim.CustomRuleBonusCount, 14);
    EXPECT_EQ(sim.CustomRulesAdditive, -1);
}

TEST(CustomRuleFileSave, SaveCleansTheShownNameAndStoresThePage) {
    SimSetupRecord sim;
    CustomRuleEditor editor(sim, false);
    editor.switchTab(2);
    editor.page().name = "a/b<c>";
    editor.page().variable = "1.5";
    // Preparing a save also acts on the editor: the cleaned name goes back to the page, and the
    // page is stored before the record is built, which is how 1.5 arrives as 15 tenths.
    const CustomBonusRecord file = editor.prepareSave(2);
    EXPECT_EQ(editor.page().name, "a b c");
    EXPECT_EQ(shownText(file.RuleNames[2]), "a b c");
    EXPECT_EQ(file.RulePayoffs[2][0], 15);
    EXPECT_EQ(shownText(sim.CustomRuleFileName), "") << "named only after a good write";
    // A separate step, to be called once the file has been written, because only then may the set
    // take the new name. The caption shows the bare name here, although /x is not the folder
    // passed in.
    editor.savedAs(fs::path("/x/rules.bon"), fs::path("/y"));
    EXPECT_EQ(editor.caption(), "Custom Rules: rules");
}

}  // namespace
}  // namespace custom_rule_editor_cases
