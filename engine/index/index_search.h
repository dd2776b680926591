// The index searches of the index-generation build and the search frame
// they share, for their sources and their tests.
//
// A search finds, for one cell of a playing strategy, the count bucket at
// which one decision becomes better than another: it draws player hands the
// strategy really brings to the cell, plays both decisions against the same
// dealer hand at every position of many shuffled shoes, sums the results by
// count bucket (bucket = count + 40), and narrows the search pass by pass
// until the bucket where the decisions cross is stable.
#pragma once

#include <cstdint>
#include <string>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {
namespace index {

// ---- Set-up (index_setup.cpp).
void preSim(ZbG& g, std::string& name);
void newSim(ZbG& g, std::string& name);

// ---- Run length of a search.
struct RunLength {
    int32_t passes = 0;  // MaxPasses
    double factor = 0;   // RunFactor: about factor x 18.13 million positions a pass
    bool operator==(const RunLength&) const = default;
};
// A count of passes or shoes rounded from a run length's arithmetic, half to
// even.
inline int32_t roundedPasses(double x) { return static_cast<int32_t>(roundHalfEven(x)); }
// The frame's table by the set-up's speed option.
RunLength frameRunLength(int32_t option);
// What the hard hit/stand search runs: the frame's table with its factors.
struct RunLengthModes {
    bool dealerTwoCard = false;
    bool nextCardKnown = false;
    bool holeCardSet = false;
    int32_t tensValue = -1;  // count value of the ten-valued cards
};
RunLength hardHitStandRunLength(int32_t option, const RunLengthModes& modes, int32_t player, int32_t up);
RunLength softHitStandRunLength(int32_t option, const RunLengthModes& modes);
RunLength legacyHitStandRunLength(int32_t option, const RunLengthModes& modes);

// The insurance searches' run lengths (whole counts and tenths); the
// doubling and surrender searches' (which share the table by speed option
// and differ in their multipliers) and the pair-splitting search's.
struct InsuranceModes {
    int32_t tensValue = -1;
    bool compositionCell = false;
    int32_t shoeCards = 312;
};
RunLength insuranceRunLength(int32_t option, const InsuranceModes& modes);
RunLength decimalInsuranceRunLength(int32_t option, const InsuranceModes& modes);
RunLength doublingRunLength(int32_t option, const RunLengthModes& modes);
RunLength surrenderRunLength(int32_t option, const RunLengthModes& modes);

// The two-card hands the surrender search plays for a total (iPlayer 11
// stands for the pair of eights), in order; none when a hand would need a
// card that is not one.
inline constexpr int32_t kMaxSurrenderHands = 18;
struct SurrenderHands {
    int32_t count = 0;
    int32_t total = 0;
    int32_t first[kMaxSurrenderHands] = {};
    int32_t second[kMaxSurrenderHands] = {};
};
SurrenderHands surrenderHands(int32_t player, bool on88, bool on77);

// The pair-splitting search's run length, and its reversed cells (where
// splitting wins at low counts).
struct SplitRunModes {
    int32_t tensValue = -1;
    bool holeCardSet = false;
    bool nextCardKnown = false;
    bool riskAverse = false;
    int32_t pair = 0, up = 0;
};
RunLength splittingRunLength(int32_t option, const SplitRunModes& modes);
bool reversedSplitCell(int32_t pair, int32_t up, bool das);

// ---- Table cells, read through asserting accessors.
// Cell of a player total against an up card (1 ace .. 10) in the first
// plane: (up - 1) x 30 + total.
inline int32_t cellOf(int32_t up, int32_t total) { return (up - 1) * kUpCardCells + total; }

// ---- The dealer's cards when his hole card is known.
// In the two-card mode a cell names the dealer's two-card hand: totals 4 to
// 20 without an ace, 21 to 26 an ace with a 1 to 6. Hands of one total take
// their up card in turn by the variant v (a 12 is 2-10, 3-9, 4-8, 5-7, 6-6);
// the up card is the lower card, the ace the up card.
struct DealerCards {
    int32_t up = 0;
    int32_t hole = 0;
};
DealerCards twoCardDealer(int32_t hand, int32_t v);
// Whether `hand` names a two-card hand of the dealer.
inline bool isTwoCardDealerHand(int32_t hand) { return hand >= 4 && hand <= 26; }
// The dealer's cards of a cell at a search's start: its up card, or with
// his two cards known the first variant of its two-card hand.
inline DealerCards cellDealerCards(bool twoCard, int32_t cellDealer) {
    if (!twoCard) return {cellDealer, 0};
    return isTwoCardDealerHand(cellDealer) ? twoCardDealer(cellDealer, 0) : DealerCards{};
}
// What a search says when the hole card is known but no rank is ticked.
inline constexpr const char* kNoHoleRankTicked =
    "Index searches with the dealer's hole card known take its rank from the ranks ticked for "
    "hole-carding; none is ticked, so the search did not start.";
// Cell of player total t against the dealer's up card u and hole card h in
// the two-card geometry of planes of 690 cells (the second plane, loaded
// from the hole-card strategy: 23 columns of 30, two-card totals 4 to 20,
// then ace-ace to ace-six; an ace with a 7 to 10 plays as its hard total,
// ten columns on).
inline int32_t twoCardCellOf(int32_t u, int32_t h, int32_t t) {
    if (u == 1 && h < 7) return h * kUpCardCells + t + 1170;
    if (h == 1 && u < 7) return u * kUpCardCells + t + 1170;
    return (u + h) * kUpCardCells + t + 570 + ((u == 1 || h == 1) ? 300 : 0);
}
inline constexpr int32_t kTwoCardPlaneCells = 690;
inline constexpr int32_t kTwoCardColumns = 23;
// The next hole-card rank after `previous` (0 at a call's start) among the
// ranks 1..13 ticked, wrapping to the first ticked; `previous` when none is.
int32_t nextHoleRank(const int32_t* flags, int32_t previous);
// The rank a hole-card rank plays as (jack to king as ten).
inline int32_t holeCardValue(int32_t rank) { return rank > 10 ? 10 : rank; }
// The cells of player totals 0 .. 31 (read as 1 .. 21) against the
// dealer's up card and, with his two cards known, his hole card; `base` is
// the first cell of the plane read by up card.
inline void setTotalCells(int32_t (&cells)[32], int32_t up, int32_t hole, bool twoCard, int32_t base = 0) {
    for (int32_t t = 0; t < 32; ++t) {
        const int32_t total = t < 1 ? 1 : (t > 21 ? 21 : t);
        cells[t] = twoCard && hole != 0 ? twoCardCellOf(up, hole, total) : base + cellOf(up, total);
    }
}
// The dealer's cards of variant v of a search: with his two cards known,
// the v-th hand of the cell's two-card total; with his hole card taken from
// the ranks ticked, the next of them (`holeRank` carries the rank from one
// variant to the next).
inline void dealVariant(DealerCards& dealer, bool twoCard, bool holeSet, int32_t cellDealer, int32_t v,
                        const int32_t* holeFlags, int32_t& holeRank) {
    if (twoCard) dealer = twoCardDealer(cellDealer, v);
    if (holeSet) {
        holeRank = nextHoleRank(holeFlags, holeRank);
        dealer.hole = holeCardValue(holeRank);
    }
}

// ---- The dealer's play, as every search plays it. From shoe position
// `pos` on, the dealer holding up card u and hole card h draws by the
// rules; returns his final total (soft hands counted high) and leaves `pos`
// after his last card, or returns 0 when his draws would pass the last card
// `lastPos` (the position is then not counted).
struct DealerRules {
    int32_t softHitLimit = 7;      // 8 when he hits soft 17
    int32_t standTotal = 17;
};
inline int32_t playDealer(const int16_t* shoe, int32_t& pos, int32_t lastPos, int32_t up, int32_t hole,
                          const DealerRules& rules) {
    int32_t d = up + hole;
    bool ace = up == 1 || hole == 1;
    for (;;) {
        const bool soft = ace && d <= 11;
        if (d >= (soft ? rules.softHitLimit : rules.standTotal)) break;
        if (pos > lastPos) return 0;
        const int32_t card = shoe[pos++];
        d += card;
        ace = ace || card == 1;
    }
    return (ace && d <= 11) ? d + 10 : d;
}
// The same with `first` as the card at `pos` (the known next card, which
// goes to the dealer when the player stands).
int32_t playDealerKnownFirst(const int16_t* shoe, int32_t& pos, int32_t lastPos, int32_t up, int32_t hole,
                             int32_t first, const DealerRules& rules);

// ---- Hand drawing of a hard hit/stand variant (exposed for its tests):
// draws random hands from the laid-out shoe until one that the strategy
// brings to hard total `target` against `up` is accepted, at most
// `attempts` tries. Fills the hand slots of the search's work data and
// returns its weight (0.02, 0.04 for a split hand), or 0 when no hand was
// accepted.
double drawHardHand(ZbG& g, int32_t up, int32_t target, int32_t attempts);
// The legacy search's hard hands (weight 1, 2 for a split hand).
double drawLegacyHand(ZbG& g, int32_t up, int32_t target, int32_t attempts);
// Both, against the dealer's up card and known hole card.
double drawHardHand(ZbG& g, const DealerCards& dealer, int32_t target, int32_t attempts);
double drawLegacyHand(ZbG& g, const DealerCards& dealer, int32_t target, int32_t attempts);
// Soft hands of a soft total `target` (the ace counted 11).
double drawSoftHand(ZbG& g, int32_t up, int32_t target, int32_t attempts);

// The bound on the tries at drawing one variant's hand: a cell no hand can
// reach ends its search after this many.
inline constexpr int32_t kHandAttempts = 2'000'000;

// ---- Custom rules (custom_rules.cpp).
// Takes the set-up's custom rules into the run: the rules, CustomRulesOn,
// CustomSuitsOn and Player21Wins (the first rule's replaced win).
void takeCustomRules(ZbG& g);
// What the custom rules pay on the finished hand of CustomHand (cards 1 ..
// CustomCardPos): `total` is the player's total, `wonOn` the hand's result
// and the return the amount the rules add to it, both in the caller's
// amounts, of which `unitAmount` make one unit (1000 in the searches that
// count in thousandths, 10 in the legacy one that counts in tenths).
int32_t customOutcome(ZbG& g, int32_t total, int32_t wonOn, int32_t up, int32_t unitAmount);
inline constexpr int32_t kThousandthsPerUnit = 1000;
inline constexpr int32_t kTenthsPerUnit = 10;

// ---- The searches.
void hardHitStand(ZbG& g);
void legacyHitStand(ZbG& g);
void softHitStand(ZbG& g);
void insurance(ZbG& g);
void decimalInsurance(ZbG& g);
void doubling(ZbG& g);
void surrender(ZbG& g);
void splitting(ZbG& g);

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
