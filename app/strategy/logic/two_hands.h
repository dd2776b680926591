// The two-hand option of the Quillam batches ("Two Hands" window): the fixed
// betting strategy 29998 plays one hand, two hands, or one hand until a count
// and two from then on. "E&xit" writes the choice into the strategy with its
// hands-per-bet tables (a cell holds (hands - 1) x 1000 + units) and copies
// it into the set-up.
#pragma once

#include <filesystem>

#include "common/records/bet_strategy_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::strategy::two_hands {

inline constexpr int kStrategyNumber = 29998;
inline constexpr int kOneHand = 0;
inline constexpr int kTwoHands = 1;
inline constexpr int kSwitchAtCount = 2;
inline constexpr int kLowestSwitchCount = -10;
inline constexpr int kHighestSwitchCount = 36;
inline constexpr const char* kExplanation =
    "You can always play one hand, always play two hands, or play one hand until a set count, then switching "
    "to two hands.";

struct TwoHandsChoice {
    int mode = kOneHand;
    int switchCount = 0;
};

// The choice the strategy holds; a mode outside 0..2 shows as one hand, a
// switch count outside -10..36 is held at its nearest end.
TwoHandsChoice choiceOf(const BetStrategyRecord& strategy);

// "E&xit": the mode and switch count, `MaxHands` and both bet tables of the
// strategy, and the set-up's copies.
void applyChoice(const TwoHandsChoice& choice, BetStrategyRecord& strategy, SimSetupRecord& sim);

// Strategy 29998 as the program ships it (and as the batch window writes it
// where it is missing): one unit and one hand at every count (the choice
// "Always play one hand"), no back-counting, kept as an advanced strategy so
// that the tables the Two Hands window writes stay as it wrote them.
BetStrategyRecord shippedStrategy();

// Reads strategy 29998 from the data folder; a missing file reads as an
// all-zero strategy (one hand), which "E&xit" then writes. A short or
// damaged file throws FileError naming it.
BetStrategyRecord readStrategy(const std::filesystem::path& dataFolder);
// Writes strategy 29998 atomically; throws FileError on failure.
void writeStrategy(const std::filesystem::path& dataFolder, const BetStrategyRecord& strategy);

}  // namespace zb::strategy::two_hands
