// What the custom rule editor decides: twenty rules on twenty tabs, the
// first tabs bonuses and the rest side bets, shown one at a time on the rule
// page (custom_rules.h), with the options for all rules, Copy, the two
// resets and the rule files (".bon", common/records/custom_bonus_record.h).
//
// The editor writes straight into the set-up record it is given: there is
// no private copy and no cancel. The page is stored into the rule it shows
// before another rule is shown (a tab switch, a reset, a save, the close);
// the enable box writes its rule at once.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/strategy/logic/custom_rules.h"
#include "common/records/custom_bonus_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::strategy::custom_rules {

inline constexpr const char* kIndexGeneratorMessage = "Side Bets not available in index generator";
inline constexpr const char* kClearRuleQuestion = "Are you sure you want to reset this rule?";
inline constexpr const char* kClearAllQuestion = "Are you sure you want to reset all rules?";
inline constexpr const char* kClearTitle = "Delete Clear";
inline constexpr const char* kReplaceAllQuestion = "This file will replace all rules. Is this acceptable?";
inline constexpr const char* kReplaceTitle = "Verify Replace";
inline constexpr const char* kCaptionPrefix = "Custom Rules: ";
inline constexpr const char* kHelpText =
    "Define up to 20 bonuses and side bets. The Enable Rule option of each bonus must be checked to activate "
    "the bonus. Click on a tab to change or add new bonuses and side bets.";

// Tab captions for the first side-bet tab n (1-based): "Bonus<i+1>" for
// the bonuses, then "SideBet<k>" up to 9 and "SB<k>" from 10 on.
std::vector<std::string> tabCaptions(int firstSideBet);

// Whether "Define Betting" shows on tab `tab`: on the first side-bet tab,
// and on a later one while the side bets are not merged.
bool defineBettingVisible(int tab, int firstSideBet, bool sideBetsMerged);

// The name a rule file gives the rule set: the file's name without its
// extension, with its folder when it lies outside the data folder.
std::string ruleSetName(const std::filesystem::path& file, const std::filesystem::path& dataFolder);

// A rule name cleaned for a save: "/", "\", ":", "&", ">" and "<" become
// blanks, the blanks around the name are trimmed.
std::string cleanedRuleName(const std::string& name);

class CustomRuleEditor {
public:
    // Opens the editor on `sim`: a first side-bet tab of 0 becomes 11, rule 0
    // is shown. `indexGenerator` is whether the set-up's simulator is the
    // index generator (side-bet tabs are refused then).
    CustomRuleEditor(SimSetupRecord& sim, bool indexGenerator);

    // The page of the current rule; the window edits it and calls the
    // methods below for the actions that do more than change a control.
    RulePage& page() { return page_; }
    const RulePage& page() const { return page_; }
    int currentTab() const { return tab_; }

    std::string caption() const;
    std::vector<std::string> tabCaptions() const;
    // Caption of the enable box: "Enable " and the current tab's caption.
    std::string enableCaption() const;
    bool defineBettingVisible() const { return defineBettingVisible_; }
    bool sideBetsMergedVisible() const { return !indexGenerator_; }
    // The payoff boxes show while "Automatic Win" is not ticked.
    bool payoffBoxesVisible() const { return !page_.automaticWin; }
    // The player panels show the mix-and-match cards ("M&M Hand", cyan).
    bool handAndCards() const { return page_.mix[2] == kHandAndCardsPosition; }
    // Tabs whose rule is enabled (coloured orange); the current rule's
    // enable box and panels are orange while it is enabled.
    std::array<bool, kRules> enabledTabs() const;
    bool currentRuleEnabled() const;

    // Tab switch: stores the page, refuses a side-bet tab for the index
    // generator (returns the message), else shows the new tab's rule.
    std::optional<std::string> switchTab(int tab);
    // The enable box: writes the current rule's flag at once.
    void setEnabled(bool on);
    // "Side Bets are Merged" clicked.
    void setSideBetsMerged(bool on);
    // The "1st SideBet" spin: stores n (2..18), relabels, shows the rule again.
    void setFirstSideBet(int tab);
    // Copy: the previous rule's page into the current rule (tab 0: nothing).
    void copyPrevious();
    // The resets, after the user answered Yes.
    void clearRule();
    void clearAll();
    // The close: stores the page into the current rule.
    void close();

    // Save (scope: a rule index, CustomBonusRecord::kScopeAll or kScopeSides):
    // cleans the shown name and stores the page, then gives the file record.
    CustomBonusRecord prepareSave(std::int16_t scope);
    // After a good write of the file: the rule set takes the file's name.
    void savedAs(const std::filesystem::path& file, const std::filesystem::path& dataFolder);

    // Load: what the file's scope asks; for kScopeAll the window asks
    // `confirmReplaceAll` first (No changes only the name). Copies the part
    // the scope names, sets the options and shows the current rule again.
    void load(const CustomBonusRecord& file, const std::filesystem::path& path,
              const std::filesystem::path& dataFolder, const std::function<bool()>& confirmReplaceAll);

private:
    void show(int tab);
    void store(int tab);
    void copyFromFile(const CustomBonusRecord& file, int from, int to);

    SimSetupRecord& sim_;
    bool indexGenerator_;
    RulePage page_;
    int tab_ = 0;
    bool defineBettingVisible_ = false;
};

}  // namespace zb::strategy::custom_rules
