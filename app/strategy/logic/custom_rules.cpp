// The custom bonus and side-bet rules of a set-up as the rule editor shows them; see custom_rules.h.
#include "app/strategy/logic/custom_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/strategy/logic/numeric_text.h"

namespace zb::strategy::custom_rules {

namespace {

// Both ends are included, so numbered(">", 2, 7) gives the six items ">2" to ">7".
std::vector<std::string> numbered(const char* prefix, int from, int to) {
    std::vector<std::string> items;
    for (int v = from; v <= to; ++v)
        items.push_back(prefix + std::to_string(v));
    return items;
}

// The parts are joined in the order given. Set-ups store positions in these lists, so reordering
// or inserting items would change the meaning of stored rules.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> items;
    for (const auto& part : parts)
        items.insert(items.end(), part.begin(), part.end());
    return items;
}

std::int16_t flag(bool on) {
    return on ? kTrue : 0;
}

// A list shows a stored position only when it has that item.
void showPosition(int stored, std::size_t items, int& shown) {
    if (stored >= 0 && static_cast<std::size_t>(stored) < items) shown = stored;
}

}  // namespace

// Position 0 is "Any", 1 to 6 are "2" to "7", and 7 to 12 are ">2" to ">7"; a stored 8 therefore
// means ">3".
const std::vector<std::string>& cardCountItems() {
    static const std::vector<std::string> items = joined({{"Any"}, numbered("", 2, 7), numbered(">", 2, 7)});
    return items;
}

// Positions 1 to 29 are the totals 2 to 30, 30 to 53 are ">2" to ">25", and 54 to 76 are "<3" to
// "<25". A stored 40 means ">12".
const std::vector<std::string>& totalItems() {
    static const std::vector<std::string> items =
        joined({{"Any"}, numbered("", 2, 30), numbered(">", 2, 25), numbered("<", 3, 25)});
    return items;
}

const std::vector<std::string>& suitItems() {
    static const std::vector<std::string> items = {"Any",   "Suited", "Spade", "Club",    "Heart",
                                                   "Diam.", "Ident.", "Color", "UnSuited"};
    return items;
}

// "A" stands at position 1 so that the cards 2 to 9 sit at their own numbers, followed by "T" at
// 10 up to "K" at 13.
const std::vector<std::string>& cardItems() {
    static const std::vector<std::string> items =
        joined({{"Any", "A"}, numbered("", 2, 9), {"T", "J", "Q", "K", "X", "F", "J-O", "K-O"}});
    return items;
}

const std::vector<std::string>& mixPlayerItems() {
    static const std::vector<std::string> items = {"None", "First", "Second", "1st Two", "1st Three"};
    return items;
}

const std::vector<std::string>& mixDealerItems() {
    static const std::vector<std::string> items = {"None", "Upcard", "Downcard", "1st Two", "1st Three"};
    return items;
}

// The order can differ from the stored codes because HandTypePositions translates between them.
// "Hand & Cards" must stay at position 16, which kHandAndCardsPosition names.
const std::vector<std::string>& handTypeItems() {
    static const std::vector<std::string> items = {
        "Any",         "Pair Mixed",    "Pair Suited",  "Trips Mixed", "Trips Suited", "Trips Colored",
        "Quads Mixed", "Quads Colored", "Quads Suited", "Two Pair",    "Straight Mxd", "Str. Flush",
        "Flush",       "Same color",    "All red",      "All black",   "Hand & Cards"};
    return items;
}

// Indexed by code. Codes 0 to 16 cover each list position exactly once, so they can be turned back
// without loss: code 2 shows position 3, "Trips Mixed", and code 8 shows position 16, "Hand &
// Cards". A change to the list's order needs the matching change here.
const std::array<int, 21> HandTypePositions = {0, 1,  3, 10, 12, 11, 2, 4, 16, 5, 9,
                                               6, 13, 7, 14, 15, 8,  0, 0, 0,  0};

std::optional<int> handTypePosition(int code) {
    if (code < 0 || code > 20) return std::nullopt;
    return HandTypePositions[static_cast<std::size_t>(code)];
}

// The search stops at 16 because the codes above it also map to position 0. A stored 18 is thus
// shown as "Any" and becomes 0 once the page is saved.
std::optional<int> handTypeCode(int position) {
    for (int code = 0; code <= 16; ++code)
        if (HandTypePositions[static_cast<std::size_t>(code)] == position) return code;
    return std::nullopt;
}

// Only 0 is replaced; other stored values pass through without a range check.
int firstSideBetTab(const SimSetupRecord& sim) {
    return sim.CustomRuleBonusCount == 0 ? kDefaultFirstSideBet : sim.CustomRuleBonusCount;
}

// For example, 15 gives "1.5" and -5 gives "-0.5". The longest 32-bit value needs far fewer than
// 32 characters.
std::string payoffText(std::int32_t tenths) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(tenths) / 10.0);
    return buf;
}

// Rounding happens after scaling to tenths: "1.25" becomes 12.5 and then 12, while "0.75" becomes
// 7.5 and then 8.
std::optional<std::int32_t> payoffTenths(const std::string& text) {
    const std::optional<double> value = parseNumber(text);
    if (!value) return std::nullopt;
    const double tenths = roundHalfEven(*value * 10.0);
    // The range is tested while the value is still a double, because converting one that does not
    // fit into the integer is undefined.
    if (tenths < std::numeric_limits<std::int32_t>::min() ||
        tenths > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(tenths);
}

std::string storedName(const std::string& name) {
    return fieldText(name, kNameLength);
}

// The index is not checked, so callers must pass 0 to 19. Because unusable positions leave the
// page's entry alone, the result can depend on what the page held before.
void loadUp(const SimSetupRecord& sim, int rule, RulePage& page) {
    const auto r = static_cast<std::size_t>(rule);
    page.firstSideBet = firstSideBetTab(sim);
    // Lists.
    showPosition(sim.CustomRuleMix[r][0], mixPlayerItems().size(), page.mix[0]);
    showPosition(sim.CustomRuleMix[r][1], mixDealerItems().size(), page.mix[1]);
    if (const auto position = handTypePosition(sim.CustomRuleMix[r][2])) page.mix[2] = *position;
    // The three columns have lists of different lengths, so each stored position is checked
    // against its own list.
    const std::vector<std::string>* handLists[3] = {&cardCountItems(), &totalItems(), &suitItems()};
    for (std::size_t k = 0; k < 3; ++k) {
        showPosition(sim.CustomRulePlayerHand[r][k], handLists[k]->size(), page.playerHand[k]);
        showPosition(sim.CustomRuleDealerHand[r][k], handLists[k]->size(), page.dealerHand[k]);
    }
    for (std::size_t k = 0; k < 15; ++k)
        showPosition(sim.CustomRuleExactCards[r][k], cardItems().size(), page.exactCards[k]);
    // Flags.
    page.enabled = sim.CustomRuleFlags[r][0] != 0;
    // -1 (older set-ups and rule files) means all split hands.
    page.splitHands = sim.CustomRuleFlags[r][1] == -1 ? kAllSplitHands : sim.CustomRuleFlags[r][1];
    page.handsWin = sim.CustomRuleFlags[r][2] != 0;
    page.aceCountsOne = sim.CustomRuleFlags[r][4] != 0;
    page.automaticWin = sim.CustomRuleAutoWin[r] != 0;
    // Payoffs.
    page.variable = payoffText(sim.CustomRulePayoffs[r][0]);
    page.fixed = payoffText(sim.CustomRulePayoffs[r][1]);
    // The envy payoff is in column 4. Columns 2 and 3 have no box on this page, and saveUp leaves
    // them alone as well.
    page.envy = payoffText(sim.CustomRulePayoffs[r][4]);
    page.doubledHandsCount = sim.CustomRuleFlags[r][3] != 0;
    // Name, shown without the blanks around it.
    page.name = trimBlanks(sim.CustomRuleNames[r]);
    // Options and the streak spin.
    page.firstTwoCards = sim.BonusFirstTwoCards != 0;
    page.sideBetsMerged = sim.SideBetsMerged != 0;
    page.additive = sim.CustomRulesAdditive != 0;
    // The record counts from 0 and the spin from 1, so a stored 0 shows as 1.
    page.streakSpin = sim.CustomRuleStreak[r] + 1;
}

// The reverse of loadUp for the fields that have controls; the others keep their stored values.
// The options belong to the whole set-up, so storing one rule's page changes them for all rules.
void saveUp(const RulePage& page, int rule, SimSetupRecord& sim) {
    const auto r = static_cast<std::size_t>(rule);
    // Lists; a list with nothing chosen keeps the stored value.
    for (std::size_t k = 0; k < 2; ++k)
        if (page.mix[k] >= 0) sim.CustomRuleMix[r][k] = static_cast<std::uint8_t>(page.mix[k]);
    // Turned back from list position to code, so position 16 is stored as 8. A position without a
    // code keeps the stored one.
    if (const auto code = handTypeCode(page.mix[2]))
        sim.CustomRuleMix[r][2] = static_cast<std::uint8_t>(*code);
    for (std::size_t k = 0; k < 3; ++k) {
        if (page.playerHand[k] >= 0)
            sim.CustomRulePlayerHand[r][k] = static_cast<std::int16_t>(page.playerHand[k]);
        if (page.dealerHand[k] >= 0)
            sim.CustomRuleDealerHand[r][k] = static_cast<std::int16_t>(page.dealerHand[k]);
    }
    for (std::size_t k = 0; k < 15; ++k)
        if (page.exactCards[k] >= 0)
            sim.CustomRuleExactCards[r][k] = static_cast<std::int16_t>(page.exactCards[k]);
    // Flags.
    sim.CustomRuleFlags[r][0] = flag(page.enabled);
    sim.CustomRuleFlags[r][1] = static_cast<std::int16_t>(page.splitHands);
    sim.CustomRuleFlags[r][2] = flag(page.handsWin);
    sim.CustomRuleFlags[r][4] = flag(page.aceCountsOne);
    sim.CustomRuleAutoWin[r] = flag(page.automaticWin);
    // Payoffs in tenths; a box that is not a number keeps the stored payoff.
    if (const auto v = payoffTenths(page.variable)) sim.CustomRulePayoffs[r][0] = *v;
    if (const auto v = payoffTenths(page.fixed)) sim.CustomRulePayoffs[r][1] = *v;
    if (const auto v = payoffTenths(page.envy)) sim.CustomRulePayoffs[r][4] = *v;
    sim.CustomRuleFlags[r][3] = flag(page.doubledHandsCount);
    // Name.
    sim.CustomRuleNames[r] = storedName(page.name);
    // Options and the streak.
    sim.BonusFirstTwoCards = flag(page.firstTwoCards);
    sim.SideBetsMerged = flag(page.sideBetsMerged);
    sim.CustomRulesAdditive = flag(page.additive);
    // The clamp comes before the subtraction and the cast, so the stored value is always 0 to 9: a
    // spin of 12 is held to 10 and stored as 9.
    sim.CustomRuleStreak[r] =
        static_cast<std::uint8_t>(std::clamp(page.streakSpin, 1, kHighestStreakSpin) - 1);
}

// loadUp already reads -1 as 4 for the page; this changes the record itself, so that code reading
// the flags directly finds the same value. Running it again has no further effect.
void normaliseSplitHands(SimSetupRecord& sim) {
    for (auto& rule : sim.CustomRuleFlags)
        if (rule[1] == -1) rule[1] = kAllSplitHands;
}

// Tests for non-zero rather than for kTrue, so a flag stored as 1 also counts as enabled.
bool anyRuleEnabled(const SimSetupRecord& sim) {
    for (const auto& rule : sim.CustomRuleFlags)
        if (rule[0] != 0) return true;
    return false;
}

}  // namespace zb::strategy::custom_rules
