// What the custom rule editor decides; see custom_rule_editor.h.
#include "app/strategy/logic/custom_rule_editor.h"

#include <algorithm>

#include "common/records/field_text.h"

namespace zb::strategy::custom_rules {

namespace {

// Ten tenths make one unit, so this payoff shows on the page as "1.0".
constexpr std::int32_t kOneUnit = 10;      // tenths
constexpr std::int32_t kEveryCount = -99;  // side-bet threshold: bet at every count
constexpr std::size_t kRuleSetNameLength = 40;
// CustomRuleStreak holds each streak in an unsigned byte; a larger value from a file would wrap.
constexpr int kHighestStreakByte = 255;

std::string trimmed(const std::string& text) {
    return trimBlanks(text);
}

}  // namespace

// The loop index counts from 0 while firstSideBet counts from 1, hence the "- 1". With
// firstSideBet 11, indexes 0 to 9 become Bonus1 to Bonus10 and index 10 becomes SideBet1.
std::vector<std::string> tabCaptions(int firstSideBet) {
    std::vector<std::string> captions;
    for (int i = 0; i < kRules; ++i) {
        if (i < firstSideBet - 1) {
            captions.push_back("Bonus" + std::to_string(i + 1));
        } else {
            // Side bets are numbered from 1 again: with firstSideBet 11, index 19 gives k = 10 and
            // the shorter caption "SB10".
            const int k = i - (firstSideBet - 1) + 1;
            captions.push_back((k <= 9 ? "SideBet" : "SB") + std::to_string(k));
        }
    }
    return captions;
}

bool defineBettingVisible(int tab, int firstSideBet, bool sideBetsMerged) {
    const int first = firstSideBet - 1;
    return tab == first || (tab > first && !sideBetsMerged);
}

// A file given without a folder yields just its stem, the same as one in the data folder.
std::string ruleSetName(const std::filesystem::path& file, const std::filesystem::path& dataFolder) {
    const std::filesystem::path stem = file.stem();
    std::error_code ec;
    auto folderOf = [](const std::filesystem::path& folder) {
        // A folder written with a trailing separator normalises to a path with an empty last part.
        // Taking its parent makes "data/" and "data" compare equal.
        std::filesystem::path normal = folder.lexically_normal();
        return normal.has_filename() ? normal : normal.parent_path();
    };
    // The comparison by text comes first; the file system is asked only when the texts differ,
    // which catches two spellings of one folder. The overload with an error code returns false
    // instead of throwing when a path does not exist.
    const bool inDataFolder = file.has_parent_path() && !dataFolder.empty() &&
                              (folderOf(file.parent_path()) == folderOf(dataFolder) ||
                               std::filesystem::equivalent(file.parent_path(), dataFolder, ec));
    if (inDataFolder || !file.has_parent_path()) return stem.string();
    return (file.parent_path() / stem).string();
}

// Trimming again after each replacement removes blanks that the replacement leaves at either end:
// " 7/7: " becomes "7/7:", then "7 7:", then "7 7". Blanks inside the name stay.
std::string cleanedRuleName(const std::string& name) {
    std::string cleaned = trimmed(name);
    for (char bad : {'/', '\\', ':', '&', '>', '<'}) {
        std::replace(cleaned.begin(), cleaned.end(), bad, ' ');
        cleaned = trimmed(cleaned);
    }
    return cleaned;
}

// Opening the editor may already change the set-up, because a stored 0 is replaced by the default.
// The page must be filled by show before anything calls store, or its initial values would
// overwrite rule 0.
CustomRuleEditor::CustomRuleEditor(SimSetupRecord& sim, bool indexGenerator)
    : sim_(sim), indexGenerator_(indexGenerator) {
    if (sim_.CustomRuleBonusCount == 0) sim_.CustomRuleBonusCount = kDefaultFirstSideBet;
    show(0);
}

std::string CustomRuleEditor::caption() const {
    return kCaptionPrefix + trimBlanks(textBeforeNul(sim_.CustomRuleFileName));
}

std::vector<std::string> CustomRuleEditor::tabCaptions() const {
    return custom_rules::tabCaptions(firstSideBetTab(sim_));
}

std::string CustomRuleEditor::enableCaption() const {
    return "Enable " + tabCaptions()[static_cast<std::size_t>(tab_)];
}

// Reads the record rather than the page. That is current for the shown rule too, because
// setEnabled writes both.
std::array<bool, kRules> CustomRuleEditor::enabledTabs() const {
    std::array<bool, kRules> on{};
    for (std::size_t r = 0; r < on.size(); ++r)
        on[r] = sim_.CustomRuleFlags[r][0] != 0;
    return on;
}

bool CustomRuleEditor::currentRuleEnabled() const {
    return sim_.CustomRuleFlags[static_cast<std::size_t>(tab_)][0] != 0;
}

// Replaces the whole page, so a caller that wants to keep typed changes must call store first. The
// visibility is worked out after loadUp because it uses the merged option just read into the page.
void CustomRuleEditor::show(int tab) {
    tab_ = tab;
    loadUp(sim_, tab, page_);
    defineBettingVisible_ =
        custom_rules::defineBettingVisible(tab, firstSideBetTab(sim_), page_.sideBetsMerged);
}

// Besides the rule, this writes the options shared by all rules, but not the first side-bet tab;
// setFirstSideBet writes that itself.
void CustomRuleEditor::store(int tab) {
    saveUp(page_, tab, sim_);
}

// The page is stored before the refusal is decided, so edits are kept even when the index
// generator turns the tab down and the current rule stays shown. With first side-bet tab 11,
// indexes from 10 on are refused. An index out of range does nothing and returns no message.
std::optional<std::string> CustomRuleEditor::switchTab(int tab) {
    if (tab < 0 || tab >= kRules) return std::nullopt;
    store(tab_);
    if (tab >= firstSideBetTab(sim_) - 1 && indexGenerator_) return std::string(kIndexGeneratorMessage);
    show(tab);
    return std::nullopt;
}

// Both copies must change together: if the page kept the old value, the next store would undo the
// flag written here.
void CustomRuleEditor::setEnabled(bool on) {
    page_.enabled = on;
    sim_.CustomRuleFlags[static_cast<std::size_t>(tab_)][0] = on ? kTrue : 0;
}

// Only the page and the visibility change now; the record receives the option with the next store.
void CustomRuleEditor::setSideBetsMerged(bool on) {
    page_.sideBetsMerged = on;
    defineBettingVisible_ = custom_rules::defineBettingVisible(tab_, firstSideBetTab(sim_), on);
}

void CustomRuleEditor::setFirstSideBet(int tab) {
    // The limits 2 and 18 leave at least one bonus tab and at least three side-bet tabs.
    const int n = std::clamp(tab, kLowestFirstSideBet, kHighestFirstSideBet);
    // The page is stored before the rule is shown again, so that what was
    // typed on it survives the relabelling.
    store(tab_);
    sim_.CustomRuleBonusCount = static_cast<std::int16_t>(n);
    show(tab_);
}

// The page is used as the carrier: the previous rule is loaded into it and stored under the
// current index, name and enable flag included. Fields that saveUp does not write, such as payoff
// columns 2 and 3, keep the current rule's values.
void CustomRuleEditor::copyPrevious() {
    if (tab_ == 0) return;
    const int target = tab_;
    loadUp(sim_, target - 1, page_);
    store(target);
    show(target);
}

// The reset goes through the page, so the same conversions apply as for typed values: "1.0" is
// stored as 10 tenths and a streak spin of 1 as 0. Showing the rule again puts the texts into
// their usual form, "0" becoming "0.0".
void CustomRuleEditor::clearRule() {
    page_.mix = {};
    page_.playerHand = {};
    page_.dealerHand = {};
    page_.exactCards = {};
    page_.enabled = false;
    page_.handsWin = false;
    page_.aceCountsOne = false;
    page_.automaticWin = false;
    page_.doubledHandsCount = true;
    page_.variable = "1.0";
    page_.fixed = "0";
    page_.streakSpin = 1;
    store(tab_);
    show(tab_);
}

// Works on the record directly, for all twenty rules. The arrays are zeroed first, since the loop
// then sets those defaults that are not zero.
void CustomRuleEditor::clearAll() {
    sim_.CustomRuleStreak = {};
    sim_.SideBetUseSideCount = {};
    sim_.CustomRuleAutoWin = {};
    sim_.CustomRuleMix = {};
    sim_.CustomRuleExactCards = {};
    sim_.CustomRuleDealerHand = {};
    sim_.CustomRuleFlags = {};
    sim_.CustomRulePayoffs = {};
    sim_.CustomRulePlayerHand = {};
    for (std::size_t r = 0; r < kRules; ++r) {
        sim_.CustomRuleFlags[r][1] = kAllSplitHands;
        sim_.CustomRuleFlags[r][3] = kTrue;
        sim_.CustomRulePayoffs[r][0] = kOneUnit;
        sim_.CustomRulePayoffs[r][3] = kOneUnit;
        sim_.CustomRulePayoffs[r][4] = 0;
        sim_.CustomRulePayoffs[r][2] = kEveryCount;
        sim_.CustomRuleNames[r] = std::string(kNameLength, '\0');
    }
    sim_.BonusFirstTwoCards = kTrue;
    sim_.SideBetsMerged = kTrue;
    sim_.CustomRulesAdditive = 0;
    sim_.CustomRuleBonusCount = kDefaultFirstSideBet;
    // The page still holds the old rule here; without this call the next store would write it
    // back.
    show(tab_);
}

void CustomRuleEditor::close() {
    store(tab_);
}

// The name is cleaned before the store so that the set-up and the file carry the same one. The
// file is then filled from the record with all twenty rules whatever the scope; the scope only
// tells load which of them to take.
CustomBonusRecord CustomRuleEditor::prepareSave(std::int16_t scope) {
    page_.name = cleanedRuleName(page_.name);
    store(tab_);
    CustomBonusRecord file;
    file.RuleMixMatch = sim_.CustomRuleMix;
    file.RulePlayerHand = sim_.CustomRulePlayerHand;
    file.RuleFlags = sim_.CustomRuleFlags;
    file.RulePayoffs = sim_.CustomRulePayoffs;
    file.RuleSpareFlag = sim_.CustomRuleFlag52;
    file.RuleDealerHand = sim_.CustomRuleDealerHand;
    file.RuleExactCards = sim_.CustomRuleExactCards;
    file.RuleAutoWin = sim_.CustomRuleAutoWin;
    file.Scope = scope;
    file.RuleNames = sim_.CustomRuleNames;
    // The options as the controls show them.
    file.FirstTwoCardsOnly = page_.firstTwoCards ? kTrue : 0;
    file.SideBetsMerged = page_.sideBetsMerged ? kTrue : 0;
    file.RulesAdditive = page_.additive ? kTrue : 0;
    file.FirstSideBetRule = static_cast<std::int16_t>(page_.firstSideBet);
    for (std::size_t r = 0; r < kRules; ++r)
        file.RuleWinStreak[r] = sim_.CustomRuleStreak[r];
    file.RuleSideBetUseSideCount = sim_.SideBetUseSideCount;
    return file;
}

void CustomRuleEditor::savedAs(const std::filesystem::path& file, const std::filesystem::path&) {
    sim_.CustomRuleFileName = fieldText(file.stem().string(), kRuleSetNameLength);
}

// Source and target differ when a single rule is loaded into another tab. Both indexes must lie in
// 0 to 19, as nothing is checked here.
void CustomRuleEditor::copyFromFile(const CustomBonusRecord& file, int from, int to) {
    const auto f = static_cast<std::size_t>(from);
    const auto t = static_cast<std::size_t>(to);
    sim_.CustomRuleMix[t] = file.RuleMixMatch[f];
    sim_.CustomRulePlayerHand[t] = file.RulePlayerHand[f];
    sim_.CustomRuleFlags[t] = file.RuleFlags[f];
    sim_.CustomRulePayoffs[t] = file.RulePayoffs[f];
    sim_.CustomRuleFlag52[t] = file.RuleSpareFlag[f];
    sim_.CustomRuleDealerHand[t] = file.RuleDealerHand[f];
    sim_.CustomRuleExactCards[t] = file.RuleExactCards[f];
    sim_.CustomRuleAutoWin[t] = file.RuleAutoWin[f];
    sim_.CustomRuleNames[t] = file.RuleNames[f];
    const int streak = file.RuleWinStreak[f];
    // A streak that does not fit the byte leaves the target's own streak; a plain cast would turn
    // 300 into 44.
    if (streak >= 0 && streak <= kHighestStreakByte)
        sim_.CustomRuleStreak[t] = static_cast<std::uint8_t>(streak);
    sim_.SideBetUseSideCount[t] = file.RuleSideBetUseSideCount[f];
}

void CustomRuleEditor::load(const CustomBonusRecord& file, const std::filesystem::path& path,
                            const std::filesystem::path& dataFolder,
                            const std::function<bool()>& confirmReplaceAll) {
    // What was typed on the page is kept before the file's rules arrive.
    store(tab_);
    // The name is set before the question is asked, so it changes even when the user answers No.
    sim_.CustomRuleFileName = fieldText(ruleSetName(path, dataFolder), kRuleSetNameLength);
    const int scope = file.Scope;
    // A 0 in the file reads as 11, and other values are held to 2 to 18, so 25 becomes 18.
    const int fileFirstSideBet =
        file.FirstSideBetRule == 0
            ? kDefaultFirstSideBet
            : std::clamp<int>(file.FirstSideBetRule, kLowestFirstSideBet, kHighestFirstSideBet);
    // A single rule lands in the tab now shown, not at its old index: a file of scope 4 loaded on
    // tab 7 copies rule 4 into rule 7.
    if (scope >= 0 && scope < kRules) {
        copyFromFile(file, scope, tab_);
    } else if (scope == CustomBonusRecord::kScopeAll) {
        if (!confirmReplaceAll()) return;
        sim_.BonusFirstTwoCards = file.FirstTwoCardsOnly;
        sim_.CustomRulesAdditive = file.RulesAdditive;
        for (int r = 0; r < kRules; ++r)
            copyFromFile(file, r, r);
    } else if (scope == CustomBonusRecord::kScopeSides) {
        sim_.BonusFirstTwoCards = file.FirstTwoCardsOnly;
        sim_.CustomRulesAdditive = file.RulesAdditive;
        // The side bets of the file: from its own first side-bet tab on.
        for (int r = std::clamp(fileFirstSideBet - 1, 0, kRules); r < kRules; ++r)
            copyFromFile(file, r, r);
    } else {
        return;  // refused by the file reader; never copied
    }
    // Must follow the copies, since the file's rules may still hold -1 for all split hands.
    normaliseSplitHands(sim_);
    // For a single-rule file these lines can only switch options on; a 0 in the file leaves the
    // set-up's option alone. With a negative scope the merged option is taken as it is, 0
    // included.
    if (file.RulesAdditive != 0) sim_.CustomRulesAdditive = file.RulesAdditive;
    if (file.FirstTwoCardsOnly != 0) sim_.BonusFirstTwoCards = file.FirstTwoCardsOnly;
    if (file.SideBetsMerged != 0 || scope < 0) sim_.SideBetsMerged = file.SideBetsMerged;
    sim_.CustomRuleBonusCount = static_cast<std::int16_t>(fileFirstSideBet);
    // Brings the page in line with the loaded rules, so that a later store does not put the old
    // ones back.
    show(tab_);
}

}  // namespace zb::strategy::custom_rules
