// The custom bonus and side-bet rules of a set-up as the rule editor shows
// them: the condition lists with the value each item stores, the rule page
// as a plain value, and the two copies between the page and the set-up
// (`LoadUp` shows rule r on the page, `SaveUp` stores the page into rule r).
//
// Every list stores its item's position, except the mix-and-match "Hand"
// list, which stores a hand-type code through `HandTypePositions`. Payoffs
// are typed with one decimal and stored in tenths, halves to the even
// neighbour; a payoff box that is not a number leaves the stored payoff.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/records/sim_setup_record.h"

namespace zb::strategy::custom_rules {

inline constexpr std::int16_t kTrue = -1;  // a ticked box
inline constexpr int kRules = 20;
inline constexpr int kNameLength = 30;
inline constexpr int kDefaultFirstSideBet = 11;  // a stored 0 reads as this
inline constexpr int kLowestFirstSideBet = 2;
inline constexpr int kHighestFirstSideBet = 18;
inline constexpr int kHandAndCardsPosition = 16;  // last item of the "Hand" list
inline constexpr int kAllSplitHands = 4;
inline constexpr int kIndexGeneratorSimulator = 3;  // `SimulatorType` of the index generator
inline constexpr int kHighestStreakSpin = 10;

// The lists of the rule page, in their order.
const std::vector<std::string>& cardCountItems();  // "# of Cards": 13 items
const std::vector<std::string>& totalItems();      // "Hand Total" / "Dealer Total": 77 items
const std::vector<std::string>& suitItems();       // "Suits": 9 items
const std::vector<std::string>& cardItems();       // exact cards: 18 items
const std::vector<std::string>& mixPlayerItems();  // "Player": 5 items
const std::vector<std::string>& mixDealerItems();  // "Dealer": 5 items
const std::vector<std::string>& handTypeItems();   // "Hand": 17 items

// Position in the "Hand" list of each hand-type code 0..20 (17..20 show "Any").
extern const std::array<int, 21> HandTypePositions;
// The list position of a stored code; nothing for a code outside 0..20.
std::optional<int> handTypePosition(int code);
// The first code 0..16 whose position is `position`; nothing when none is.
std::optional<int> handTypeCode(int position);

// The first side-bet tab number n of the set-up (1-based): a stored 0 is 11.
int firstSideBetTab(const SimSetupRecord& sim);

// The rule page's controls as values. Lists hold positions; the payoff boxes
// and the name hold their texts; spins their numbers.
struct RulePage {
    std::array<int, 3> mix{};         // "Player", "Dealer", "Hand" (a position, not the code)
    std::array<int, 3> playerHand{};  // "# of Cards", "Hand Total", "Suits"
    std::array<int, 3> dealerHand{};
    std::array<int, 15> exactCards{};  // player 0..5, dealer 6..11, up, down, last card
    bool enabled = false;
    int splitHands = 0;  // spin 0..4
    bool handsWin = false;
    bool doubledHandsCount = false;
    bool aceCountsOne = false;
    bool automaticWin = false;
    std::string variable = "0.0";
    std::string fixed = "0.0";
    std::string envy = "0.0";
    std::string name;
    int streakSpin = 1;  // 1..10
    // Options for all rules.
    bool firstTwoCards = false;
    bool sideBetsMerged = false;
    bool additive = false;
    int firstSideBet = kDefaultFirstSideBet;
};

// Shows rule `rule` (0..19) on `page`, with the options. A stored position
// the list does not have leaves the list as it was; a hand-type code above
// 20 leaves "Hand" as it was.
void loadUp(const SimSetupRecord& sim, int rule, RulePage& page);
// Stores `page` into rule `rule` with the options (not the first side-bet
// tab, the side-bet betting columns or the fields without controls).
void saveUp(const RulePage& page, int rule, SimSetupRecord& sim);

// A payoff as the page shows it: tenths / 10 with one decimal.
std::string payoffText(std::int32_t tenths);
// A typed payoff in tenths, halves to even; nothing when it is not a number
// or too large for the field.
std::optional<std::int32_t> payoffTenths(const std::string& text);

// The name cut to 30 characters or padded with blanks.
std::string storedName(const std::string& name);

// The set-up loader's reading of older rule sets: a "Split Hands" of -1
// (all split hands) becomes 4 in every rule.
void normaliseSplitHands(SimSetupRecord& sim);

// Whether any of the twenty rules is enabled (the set-up page marks its
// bonus button then).
bool anyRuleEnabled(const SimSetupRecord& sim);

}  // namespace zb::strategy::custom_rules
