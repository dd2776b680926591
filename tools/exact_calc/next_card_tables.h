// The best plays when the player knows the next card to be dealt: one set
// of ordinary tables (by up card) for each value of that card, as a
// next-carding multi-strategy lists them (its strategy for a next card of
// value v is read whenever the player sees that card before a decision).
//
// Two seats tell the games apart:
// - the first seat sees the next card before the hand's first decision
//   only; when he stands, the card goes to the players after him, and the
//   decisions after a hit (and those of split hands) are made without it,
//   by the tables given as `unseen`;
// - the last seat sees the next card before every decision; when he stands
//   (or a doubled or split hand is done) the next card is the dealer's first
//   draw.
//
// Where the dealer peeks, a value is joint with his having no natural (the
// sign of a difference of two plays is what choosing needs). Without a hole
// card the dealer's second card is dealt in its place with the deal and
// seen after play: his natural then takes every bet, and refuses a late
// surrender (the hand then loses what the tables stake on it) but not an
// early one against a ten. The layout's limits are
// kept: hard 11 to 17 and soft 13 to 19 are chosen, more stands, hard 10
// and less hits; two-card doubles, pairs and the surrender of hard 12 to 17
// (8,8 and 7,7 by their own cells) are chosen for every up card.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "tools/exact_calc/calculator.h"
#include "tools/exact_calc/cards.h"

namespace zb::calc {

enum class NextCardSeat { First, Last };

struct NextCardRules {
    int decks = 6;
    bool hitsSoft17 = false;
    bool doubleAfterSplit = true;
    bool peek = true;        // false: no hole card
    bool surrender = false;  // late surrender: a dealer natural refuses it
    // Surrender against a ten is taken even when the dealer has a natural.
    bool earlySurrenderTen = false;
    NextCardSeat seat = NextCardSeat::Last;
};

// The tables for each next card, indexed 1 (ace) .. 10.
struct NextCardTables {
    std::array<PlayTables, 11> byCard{};
    PlayTables& operator[](int card) { return byCard.at(static_cast<std::size_t>(card)); }
    const PlayTables& operator[](int card) const { return byCard.at(static_cast<std::size_t>(card)); }
};

// The best tables for each next card, from a full shoe of `rules.decks`
// decks. Each cell is chosen over the player's hands that reach it with
// that next card (two cards, and three for the last seat's hit/stand
// cells), weighted by how often they are dealt with it; standing totals
// from the highest down, so that hitting plays on by the cells already
// chosen. Split hands are valued as two hands of the pair card and one more
// card each (the first one the known card), without resplitting, one card
// to each ace.
NextCardTables chooseNextCardPlays(const NextCardRules& rules, const PlayTables& unseen);

// What the plays of a hand's first decision are worth with next card
// `next` known, in bets; where the dealer peeks, given he has no natural.
// `hand` holds two cards; split is 0 for a hand that is not a pair and
// surrender 0 where the rules allow none.
struct NextCardValues {
    double stand = 0, hit = 0, doubled = 0, split = 0, surrender = 0;
};
NextCardValues nextCardValues(const NextCardRules& rules, const NextCardTables& tables,
                              const PlayTables& unseen, const std::vector<int>& hand, int up, int next);

// The expectation of a round (in bets) at the seat, dealt from a full shoe,
// in a game without splits: a player's natural paid `naturalPays` (pushing
// against the dealer's), the dealer's natural peeked (without a hole card
// found after play), every other hand
// surrendered, doubled or played by the tables of the card to come. A pair
// of 8s or 7s surrenders only where the `unseen` tables' cell of the pair
// says so too, as a run reads the cell of the pair in the seat's own plane.
double nextCardRoundValue(const NextCardRules& rules, const NextCardTables& tables, const PlayTables& unseen,
                          double naturalPays);

}  // namespace zb::calc
