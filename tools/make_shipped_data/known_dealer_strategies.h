// The included strategies of the games in which the player knows something
// of the dealer's hole card. "Hole Carding" (the hole card seen) and
// "Double Exposure" (both cards dealt face up; the dealer wins the ties, a
// Blackjack pays even money) are the exact calculator's best play against
// every two-card dealer hand (known_dealer_tables.h) in the 23 dealer
// columns of a strategy of that layout. The three Down Under strategies
// are the best play by up card when the hole card is known only to be one
// of their group's cards, the dealer's 22 pushing. All are for their
// decks and soft-17 rule with doubling after splits.
#pragma once

#include <optional>
#include <vector>

#include "tools/exact_calc/known_dealer_tables.h"
#include "tools/make_shipped_data/catalogue_strategies.h"
#include "tools/make_shipped_data/shipped_strategies.h"

namespace zb::shipped {

inline constexpr int kHoleCardingStrategy = 99;
inline constexpr int kDoubleExposureStrategy = 92;
inline constexpr int kDownUnderBlueStrategy = 30224, kDownUnderRedStrategy = 30223,
                     kDownUnderGoldStrategy = 30225;

inline constexpr const char* kHoleCardingDescription =
    "Best play against the dealer's two cards when his hole card is seen, for six decks, the dealer standing "
    "on soft 17 and doubling after splits, by the exact calculator; attached to both hole-carding slots.";
inline constexpr const char* kDoubleExposureDescription =
    "Best play against the dealer's two cards dealt face up, the dealer winning ties and a Blackjack paying "
    "even money, for six decks, the dealer standing on soft 17 and doubling after splits, by the exact "
    "calculator; attached to both hole-carding slots.";
inline constexpr const char* kDownUnderDescription =
    "Best play by up card in the Down Under game (the dealer's 22 pushes all but a 21 and a pair of tens) "
    "when the hole card is known to be one of this group's cards, for six decks, the dealer standing on soft "
    "17 and doubling after splits, by the exact calculator.";

// The rules of the game a catalogue strategy of this kind is made for;
// nothing for any other strategy.
std::optional<calc::KnownDealerRules> knownDealerRulesFor(const CatalogueStrategy& s);

// The hole cards (values) a Down Under strategy is for; empty for any other.
std::vector<int> downUnderGroupOf(int number);

// The strategy's file as shipped: the starting strategy's name and count
// fields with the tables of its game. `rules` from knownDealerRulesFor.
ShippedPlayStrategy knownDealerStrategy(const CatalogueStrategy& s, const calc::KnownDealerRules& rules,
                                        const PlayStrategyRecord& complete);

}  // namespace zb::shipped
