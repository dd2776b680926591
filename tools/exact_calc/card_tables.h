// Tables chosen by the number of cards in the hand, for a game that pays
// bonuses on a 21 by its cards and lets a player 21 beat the dealer's 21.
//
// A hand of n cards decides hit or stand by the table of n cards (six and
// more share one); doubles, splits and surrender are decided on the first
// two cards only, so only the two-card table's cells of those kinds are
// chosen. Expectations are in bets per round, joint with the round's
// dealer outcome as in calculator.h; the dealer always peeks.
//
// Splits are valued as in the plain calculator, resplits up to the rules'
// hands included (aces only with resplit aces), each split hand played by
// the tables without the card bonuses (a split round pays none).
#pragma once

#include <array>
#include <vector>

#include "tools/exact_calc/calculator.h"
#include "tools/exact_calc/cards.h"

namespace zb::calc {

// What the game pays beyond the plain settlement.
struct CardBonuses {
    // Bets added to the round whose only hand (never split) makes 21, by
    // its cards: exactly five, exactly six, the first three 7,7,7 or 6,7,8
    // in any order. Paid once, whatever the hand's stake.
    double fiveCard21 = 0;
    double sixCard21 = 0;
    double sevens = 0;
    double sixSevenEight = 0;
    // A 21 of three or more cards wins against the dealer's 21: an unsplit
    // hand wins its whole stake, a split hand one bet.
    bool player21Wins = false;
    // After a double's card a hand of hard 11 or less (a hand holding an
    // ace: aces as one below 9) doubles its stake again and takes another
    // card, up to three times.
    bool redouble = false;
    // A doubled hand whose total (aces as one) is 12 to 17 is given up for
    // one bet where the tables' rescue cells say so.
    bool rescue = false;
};

inline constexpr int kCardTables = 5;  // hands of 2, 3, 4, 5, and 6 or more cards

// The table a hand of `cards` cards decides by (0 for two cards).
int cardTable(int cards);

struct CardTables {
    std::array<PlayTables, kCardTables> byCards{};
    // Giving up a doubled hand, by up card (1 ace .. 10) and total 12 .. 17.
    std::array<std::array<bool, 22>, 11> rescue{};

    PlayTables& forCards(int cards) { return byCards.at(static_cast<std::size_t>(cardTable(cards))); }
    const PlayTables& forCards(int cards) const { return byCards.at(static_cast<std::size_t>(cardTable(cards))); }
    bool operator==(const CardTables&) const = default;
};

struct CardChoice {
    CardTables tables;
    double expectation = 0;
    int passes = 0;
};

class CardCountCalculator {
public:
    // `rules`: the soft-17 rule, doubling after splits, late surrender,
    // split aces drawing or not, the natural's payoff (the decks come from
    // `shoe`). Throws std::invalid_argument without a peek.
    CardCountCalculator(const Rules& rules, const Shoe& shoe, const CardBonuses& bonuses);
    ~CardCountCalculator();
    CardCountCalculator(const CardCountCalculator&) = delete;
    CardCountCalculator& operator=(const CardCountCalculator&) = delete;

    // The expectation of a round played by `tables`.
    double expectation(const CardTables& tables);

    // The best tables: each hit/stand cell of each card table over the
    // hands that reach it, weighted by how often they do, from the tables
    // of more cards down to two; then doubles, splits and surrender on two
    // cards; repeated until no cell changes. Hard 10 and less hit, hard 18
    // and more stand, soft 12 hits, soft 20 and 21 stand. With the rescue,
    // each rescue cell over the doubled hands that reach it.
    CardChoice choose();

    // Standing on `hand` (the round's only hand, one bet) against `up`,
    // joint with the dealer having no natural.
    double standValue(const std::vector<int>& hand, int up);
    // Doubling `hand` (the round's only hand) against `up`: in bets of the
    // first stake, joint with the dealer having no natural.
    double doubledValue(const std::vector<int>& hand, int up);

private:
    struct Up;
    Up& upContext(int up);
    Rules rules_;
    Shoe shoe_;
    CardBonuses bonuses_;
    std::array<std::unique_ptr<Up>, 11> ups_;
};

}  // namespace zb::calc
