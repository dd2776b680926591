// The Spanish 21 game of the included templates, and its strategies made by
// the number of cards in the hand.
//
// The game: six decks less the four tens of each (the face cards stay),
// late surrender, doubling after splits, split aces drawn to; a 21 of five
// cards pays half a bet more, of six cards one bet more, 7-7-7 and 6-7-8
// half a bet more (paid on the round's only hand, never after a split); a
// 21 of three or more cards beats the dealer's 21.
//
// The strategies are the exact calculator's tables by cards for that game
// (calc::CardCountCalculator), each with both soft-17 rules: the table of
// the dealer standing on soft 17 in the first two planes, of the dealer
// hitting it in the next two, and the soft-17 switch on, so that a run
// plays the one its game asks for. The two-card strategies named for one
// soft-17 rule hold that rule's table in all four planes. The
// multi-strategies switch by the cards of the hand between their members.
// "Double Down Rescue" is a second strategy whose surrender table says
// which doubled hands to give up.
#pragma once

#include <array>
#include <optional>

#include "common/records/play_strategy_record.h"
#include "common/records/setup_pair.h"
#include "tools/exact_calc/card_tables.h"

namespace zb::shipped {

// The bonuses in tenths of a bet, as the set-up stores them.
inline constexpr std::int16_t kFiveCard21Tenths = 5;
inline constexpr std::int16_t kSixCard21Tenths = 10;
inline constexpr std::int16_t kSevensTenths = 5;
inline constexpr std::int16_t kSixSevenEightTenths = 5;
// Played by the templates only (the calculator's game leaves them out).
inline constexpr std::int16_t kSuitedSevensTenths = 5;
inline constexpr std::int16_t kSuitedSixSevenEightTenths = 5;
inline constexpr std::int16_t kSevenCard21Tenths = 20;

// The game's bonuses and the player-21 rule (a custom rule that wins the
// hand), laid on a set-up that already deals the Spanish shoe; besides the
// calculator's bonuses the suited 7-7-7 and 6-7-8 (each half a bet more)
// and the 21 of seven or more cards (two bets more, a custom rule).
void setSpanishBonuses(SetupPair& pair);

calc::CardBonuses spanishBonuses(bool redouble, bool rescue = false);
calc::Rules spanishRules(bool hitsSoft17);
calc::Shoe spanishSixDeckShoe();

// The calculator's choice for the game, computed once per rule set.
const calc::CardChoice& spanishChoice(bool hitsSoft17, bool redouble, bool rescue = false);

// A catalogue strategy made by cards: a member table (`cards` 2 to 6) or a
// multi-strategy (`cards` 0) with its members for 2, 3, 4, 5 and 6 cards.
struct SpanishByCards {
    int number;
    int cards;
    bool redouble;
    std::optional<bool> hitsSoft17;  // a two-card strategy for one rule only
    std::array<int, 5> members;      // a multi-strategy's members
    // The strategy a seat names as its second strategy under "Double Down
    // Rescue": its surrender table holds the rescue of a doubled hand
    // (doubled hand totals 12 to 17), its other tables the two-card ones
    // chosen knowing the rescue.
    bool rescue = false;
};

const SpanishByCards* findSpanishByCards(int number);

// Writes the strategy's tables, soft-17 switch and multi-strategy fields
// into `record` (its name, count and insurance are left as they are).
// Nothing for a number that is not made by cards.
void laySpanishTables(int number, PlayStrategyRecord& record);

// Descriptions of the catalogue rows.
extern const char* const kSpanishTwoCardsDescription;
extern const char* const kSpanishMoreCardsDescription;
extern const char* const kSpanishMultiDescription;
extern const char* const kSpanishRedoubleCardsDescription;
extern const char* const kSpanishRedoubleMultiDescription;
extern const char* const kSpanishRescueDescription;

}  // namespace zb::shipped
