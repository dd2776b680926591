// Exact expectations of a blackjack round dealt from a full shoe, and the
// best total-dependent tables for a set of house rules.
//
// Every figure is exact for the shoe: the dealer's outcome probabilities are
// worked out for the very cards left after the player's hand, and splits are
// valued exactly for a fixed way of playing the split hands (see
// Calculator::splitValue). Expectations are in bets per round (one bet
// staked at the start of the round), joint with the round's dealer outcome:
// where the dealer peeks, the values of hands that are played count only
// the rounds without a dealer natural, and the rounds lost to the peeked
// natural are counted once per round.
//
// The tables are what a playing strategy's decision tables can say for one
// up card: hit or stand by hard and soft total, double by two-card total,
// split by pair, surrender by two-card hard total (8,8 and 7,7 also by their
// own cells). The player never insures.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "tools/exact_calc/cards.h"
#include "tools/exact_calc/dealer.h"

namespace zb::calc {

namespace detail {
struct UpCard;
}

// What a dealer natural found only after play (no hole card) takes from a
// round: every bet; the first bet and each busted split hand (doubles come
// back); the first bet only; the busted bets and one more.
enum class NaturalLoss { AllBets = 0, OriginalAndBusted = 1, OriginalOnly = 2, BustedPlusOne = 3 };

struct Rules {
    int decks = 6;  // 1 .. 8
    bool hitsSoft17 = false;
    bool doubleAfterSplit = true;  // doubling is allowed on any first two cards
    bool peek = true;              // false: no hole card; the dealer's second card comes after play
    NaturalLoss noHoleLoss = NaturalLoss::AllBets;
    bool surrender = false;  // surrender of the first two cards, late unless early below
    int maxSplitHands = 4;   // 2 (one split) .. 4
    bool resplitAces = false;
    bool drawToSplitAces = false;  // false: one card to each split ace
    double naturalPays = 1.5;
    // Early surrender against a ten, against an ace (with `surrender`): the
    // hand surrenders before the dealer's natural is known, and gives up
    // half a bet to it.
    bool earlySurrenderTen = false, earlySurrenderAce = false;
};

// The plays against one up card. Totals count an ace as 11 where that does
// not bust the hand (soft totals); arrays are indexed by the total itself.
struct UpCardPlays {
    std::array<bool, 22> hardStand{};   // hard totals 4 .. 21
    std::array<bool, 22> softStand{};   // soft totals 12 .. 21
    std::array<bool, 22> hardDouble{};  // two-card hard totals 5 .. 11
    std::array<bool, 22> softDouble{};  // two-card soft totals 13 .. 20
    std::array<bool, 11> split{};       // pairs of 1 (aces) .. 10
    std::array<bool, 22> surrender{};   // two-card hard totals 12 .. 17
    bool surrenderEights = false;       // 8,8 surrenders only when this and hard 16 say so
    bool surrenderSevens = false;       // 7,7 likewise with hard 14

    bool operator==(const UpCardPlays&) const = default;
};

// The plays against every up card, indexed 1 (ace) .. 10.
struct PlayTables {
    std::array<UpCardPlays, 11> up{};

    UpCardPlays& operator[](int card) { return up.at(static_cast<std::size_t>(card)); }
    const UpCardPlays& operator[](int card) const { return up.at(static_cast<std::size_t>(card)); }
    bool operator==(const PlayTables&) const = default;
};

// For every cell, what taking its action (stand, double, split, surrender)
// gains over the other play, in bets per round over all rounds, with the
// rest of the tables as chosen. Positive where the action is taken.
struct UpCardGains {
    std::array<double, 22> hardStand{}, softStand{}, hardDouble{}, softDouble{}, surrender{};
    std::array<double, 11> split{};
    double surrenderEights = 0, surrenderSevens = 0;
};

struct Choice {
    PlayTables tables;
    std::array<UpCardGains, 11> gains{};
    double expectation = 0;  // of a round played with `tables`
    int passes = 0;          // rounds of choosing until no cell changed
};

// The plays a group of rule sets share: each cell takes its action where
// what the action gains, summed over the group's choices, is positive (so a
// cell every rule set agrees on keeps that play). The cells that choosing
// fixes keep their play.
PlayTables sharedPlays(const std::vector<const Choice*>& group);

class Calculator {
public:
    explicit Calculator(const Rules& rules);
    // A shoe of any make-up, full before the round is dealt.
    Calculator(const Rules& rules, const Shoe& shoe);
    ~Calculator();
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    const Rules& rules() const { return rules_; }

    // Plays on under other player's rules (doubles after splits, peek or no
    // hole card, surrender, splits, the natural's payoff), keeping the
    // dealer's outcomes worked out so far. The decks and the soft-17 rule
    // must stay (std::invalid_argument otherwise).
    void changePlayerRules(const Rules& rules);

    // The dealer's outcome probabilities against the full shoe less the up
    // card (the natural among them).
    DealerProbabilities dealerOutcomes(int up);

    // The expectation of a round when the player plays `tables`.
    double expectation(const PlayTables& tables);

    // The best total-dependent tables. Each hit/stand and double cell is
    // chosen over the hands that reach it when the chosen tables are
    // played, weighted by how often they do; each split cell for its pair;
    // choosing is repeated until no cell changes. Hard totals up to 10 hit,
    // hard 18 and more stand, soft 12 hits and soft 20 and 21 stand. Split
    // hands play the tables. Surrender cells (chosen where the dealer peeks,
    // whatever `surrender` says) are worked out against the tables' other
    // plays and do not change which hands the other cells see.
    Choice choose();

    // The expected result of splitting `pair` against `up` when the player
    // was dealt that pair (shoe less the pair and the up card), summed over
    // every split hand and playing them by `tables`; where the dealer
    // peeks, joint with his having no natural. Exact for resplits: the
    // hands' values are combined by how many pair cards the resplits take
    // out before each hand is played.
    double splitValue(int pair, int up, const PlayTables& tables);

private:
    detail::UpCard& upContext(int up);
    Rules rules_;
    Shoe shoe_;
    std::array<std::unique_ptr<detail::UpCard>, 11> ups_;
};

}  // namespace zb::calc
