// Card conditions of the custom bonus and side-bet rules, and the side-bet
// stake table. Pure functions on card identities: identity 1..52 is
// denomination (1 ace .. 13 king) + 13 x (suit - 1), suits 1 spades,
// 2 clubs, 3 hearts, 4 diamonds; spades and clubs are black.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"

namespace zbg::bonus {

inline constexpr int kRules = 20;
inline constexpr int kStakeRows = 141;
// Count cells of the side bets are the seat's count + 40 (0..80), for
// true-count and running-count seats alike; the stake table's rows use the
// same base.
inline constexpr int kCountBase = 40;
inline constexpr int kHighestCountCell = 80;

// Hand types of the mix-and-match cards.
enum HandType : int {
    kAny = 0,
    kPairMixed = 1,
    kTripsMixed = 2,
    kStraightMixed = 3,
    kFlush = 4,
    kStraightFlush = 5,
    kPairSuited = 6,
    kTripsSuited = 7,
    kHandAndCards = 8,
    kTripsColoured = 9,
    kTwoPair = 10,
    kQuadsMixed = 11,
    kSameColour = 12,
    kQuadsColoured = 13,
    kAllRed = 14,
    kAllBlack = 15,
    kQuadsSuited = 16,
};

inline int denomination(int id) { return (id - 1) % 13 + 1; }
inline int suitOf(int id) { return ((id - 1) / 13) % 4 + 1; }
inline bool isBlack(int id) { return suitOf(id) <= 2; }
inline int cardValue(int id) { return denomination(id) > 10 ? 10 : denomination(id); }

// Number-of-cards code: 0 any, 1..6 exactly code + 1, 7..12 more than code - 5.
bool meetsCardCount(int code, int cards);
// Total code: 0 any, 1..29 exactly code + 1, 30..53 above code - 28,
// 54..76 below code - 51.
bool meetsTotal(int code, int total);
// Suits code: 0 any, 1 one suit, 2..5 all of suit code - 1, 6 one suit and
// identical cards, 7 one colour, 8 not one suit, 9 all red, 10 all black.
bool meetsSuits(int code, std::span<const int16_t> ids);
// One exact-card code against one card: 0 any, 1..13 denomination, 14 a
// ten-valued card, 15 a face card, 16 a one-eyed jack, 17 the one-eyed king.
bool matchesCard(int code, int id);
// Six exact-card slots in order: each slot with a code takes the first card
// not yet taken that matches it; a slot without a match fails.
bool meetsExactCards(std::span<const int16_t> codes, std::span<const int16_t> ids);
// Consecutive denominations, each once, the ace low or high; at least two cards.
bool isStraight(std::span<const int16_t> ids);
// The mix-and-match hand type on the chosen cards. Types 0 and 8 always hold.
// Pairs, trips and straights need cards that can show them: one card is
// never a pair or a straight.
bool meetsHandType(int type, std::span<const int16_t> ids);
// Total of the cards with aces as 11 (1 with aceAsOne), less 10 for each
// ace while the total exceeds 21.
int cardsTotal(std::span<const int16_t> ids, bool aceAsOne);

// Index of the first side-bet rule: rules below it are bonuses.
inline int firstSideBet(const zb::SimSetupRecord& sim) {
    const int s = sim.CustomRuleBonusCount - 1;
    return s < 0 ? 0 : (s > kRules ? kRules : s);
}

// What keeps the side-bet stake table from being built from the set-up's
// enabled side bets, or an empty text when nothing does: a count of bonus
// rules outside 0..20, or a custom stake table (kind 2) whose lowest and
// highest counts are outside -30..30 or the wrong way round.
std::string sideBetStakeTableError(const zb::SimSetupRecord& sim, const zb::SeatSetupRecord& seats);

// Builds the side-bet stake table (stake x 10 by count cell and table index)
// from the enabled side-bet rules; the run set-up builds it once the custom
// rules are on. Rows are count cells in the form DoBonus books them: the
// seat's count + kCountBase, for running-count and true-count seats alike.
// Clamps each rule's "Bet >=" threshold into the count range (kept in `sim`)
// and sets or clears the seat record's multiply flag for the fixed-units and
// main-bet kinds. Counts that sideBetStakeTableError reports are clamped
// into range here.
void buildSideBetStakeTable(zb::SimSetupRecord& sim, zb::SeatSetupRecord& seats,
                            int16_t (&table)[kStakeRows][kRules]);

}  // namespace zbg::bonus
