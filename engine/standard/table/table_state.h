// The working values of one Standard round at the table: the deal as it lies
// in the shoe, what the tracked player knows of the hole card, the table's
// busts and naturals, the tracked player's hands as they are played and
// settled, and the dealer's hand. A round starts from a fresh TableRound;
// nothing here outlives the round or allocates.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <limits>

#include "engine/class/zbg.h"
#include "engine/play/outcome_counts.h"
#include "engine/play/round_math.h"
#include "engine/standard/round/count.h"
#include "engine/standard/round/frame.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

// Hands the tracked player can hold: split to four at most.
inline constexpr int32_t kTrackedHands = 4;
// The total recorded for a doubled split hand given up by the rescue: it
// loses one bet at settlement.
inline constexpr int32_t kGivenUpTotal = 30;

// One hand of the tracked player. A hand starts with startHand (below); the
// type stays trivial so that a round need not clear the hands it never
// deals.
struct TrackedHand {
    int32_t total;  // aces counted as 1
    bool ace;
    int32_t cards;
    int32_t firstCards[3];  // the hand's first three cards (the composition tables)
    bool doubled;
    bool softDouble;  // doubled as a soft hand
    bool busted;
    bool givenUp;  // a doubled split hand given up by the rescue: one bet lost
    int32_t final;  // the total settlement reads (an ace counted 11 where it helps)
    // Filled at settlement: tenths of the bet, doubling included.
    int32_t result;
};

// Starts hand h as dealt `first` and `second` (0 for a hand of one card):
// every other field at 0.
inline void startHand(TrackedHand& h, int32_t first, int32_t second) {
    h.total = first + second;
    h.ace = (first == 1) | (second == 1);
    h.cards = second != 0 ? 2 : 1;
    h.firstCards[0] = first;
    h.firstCards[1] = second;
    h.firstCards[2] = 0;
    h.doubled = h.softDouble = h.busted = h.givenUp = false;
    h.final = 0;
    h.result = 0;
}

// The tracked player's round.
struct TrackedRound {
    bool seated = false;
    int32_t bet = 0;
    int32_t first = 0, second = 0;  // the two cards the first hand was dealt
    int32_t hands = 1;              // 1 + splits
    int32_t splits = 0;
    TrackedHand hand[kTrackedHands];  // hands 0 .. hands - 1 are dealt
    bool natural = false;
    bool surrendered = false;  // given up for half the bet, before or after hits
    bool rescued = false;      // the unsplit doubled hand given up for one bet
    bool insured = false;
    int32_t insurance = 0;  // the insurance result, tenths of the bet
    int32_t K = 0;          // the playing count
    // The hole card the cells of the hand in play are built with (the misread
    // value, when the hole card was misread).
    int32_t cellHole = 0;
};

struct TableRound {
    // ---- The deal.
    int32_t start = 0;       // position of the round's first card
    int32_t seatsDealt = 0;  // Players, one less when the tracked seat sits out
    int32_t up = 0;          // the dealer's up card and hole card, after any exchange
    int32_t hole = 0;
    int32_t holePosition = 0;
    // The up card and the hole card make a natural (known to the player only
    // when the game shows it).
    bool holeNatural = false;
    // The up card's first cell in a plane of decision cells: 30 x (up - 1).
    int32_t upCells = 0;
    // No hole card game: the hole card is dealt face down and taken only when
    // the game needs it; one never taken goes back to the shoe.
    bool holeTaken = true;

    // ---- What the tracked player knows: the hole-card plane H (690 or
    // 1,380; 0 when the hole card was not seen) and the tell plane of
    // partial hole-carding. Both start at 0 every round.
    int32_t holePlane = 0;
    int32_t tellPlane = 0;

    // ---- The table.
    int32_t tableBusts = 0;
    int32_t tableBlackjacks = 0;
    int32_t inferenceTenths = 0;  // counting by inference: the correction so far
    int32_t inferenceWhole = 0;   // in whole points, as added at the tracked seat's turn
    bool peeked = false;          // the peek found the dealer's natural

    // ---- The dealer.
    bool dealerNatural = false;
    int32_t dealerTotal = 0;

    TrackedRound tracked;
};

// Working values of the table kept for one DoSim call: the result of a
// total against the dealer's (tenths of one stake) by whether the up card
// lets a busted hand survive the dealer's high total ("Zombie": an ace or 7
// and more), for totals 0..31, worked out from the rules when the call
// starts; and by up card 1..10 whether the dealer peeks for a natural under
// it.
//
// And the dealer's first two draws by his hand before drawing and the next
// two cards of the shoe (the ace flag: an ace that counts 11).
inline constexpr int32_t kOutcomeTotals = 32;
// By up card, its half of the outcome table (1: "Zombie" applies).
inline constexpr auto kOutcomeHalf = [] {
    std::array<uint8_t, kStandardCardSlots> half{};
    for (int32_t up = 0; up < kStandardCardSlots; ++up)
        half[static_cast<std::size_t>(up)] = (up == 1) | (up >= 7);
    return half;
}();

// The extended statistics' hand-type cells of a round's start, summed in the
// call's frame: the cells of the hard starts by total (element 0 of a cell's
// table), then those of the soft starts and pairs (element 1), so that a
// round finds its sums by one index and without a branch (see kStartCells).
inline constexpr int32_t kHandTypeCells = 200;  // by table: the cells 0..199 the starts reach
struct HandTypeSums {
    int32_t occurrences = 0;
    int32_t wins = 0;
    int32_t pushes = 0;
    int32_t staked = 0;
    int32_t won = 0;
    int32_t bets = 0;
};

static_assert(kTrueIndexes == kOutcomeCountCells, "a flat bettor's outcomes are counted by true-count index");

// The lean round's common rounds with the extended statistics (no split, no
// insurance, an outcome with a slot), counted by outcome at each of the
// round's statistics indexes instead of booked table by table: what every
// such table gets from a round follows from its outcome and its bet, so a
// cell's rounds and the sum of their bets give, at the flush, what booking
// them one by one gives. The cells: the true-count index, the running-count
// index, the depth, the bet index and the floating-advantage cell (one more
// for a round outside the cells), in that order.
inline constexpr int32_t kMassDepths = 80;
inline constexpr int32_t kMassBets = 51;
inline constexpr int32_t kMassFloatCells = 88;
inline constexpr int32_t kMassTrueBase = 0;
inline constexpr int32_t kMassRunningBase = kMassTrueBase + kTrueIndexes;
inline constexpr int32_t kMassDepthBase = kMassRunningBase + kRunningIndexHigh + 1;
inline constexpr int32_t kMassBetBase = kMassDepthBase + kMassDepths;
inline constexpr int32_t kMassFloatBase = kMassBetBase + kMassBets;
inline constexpr int32_t kMassFloatOutside = kMassFloatBase + kMassFloatCells;
inline constexpr int32_t kMassCells = kMassFloatOutside + 1;
// A cell holds its rounds in the high half and their bets' sum in the low
// half; a flush comes at least every kBlockRounds rounds, so the sum fits
// while every bet does not pass this.
inline constexpr int32_t kMassBetMost = 65536;
static_assert(int64_t{kBlockRounds} * kMassBetMost < (int64_t{1} << 32),
              "a block's bets fit a cell's low half");
struct MassCounts {
    bool on = false;
    OutcomeSlots slots;
    uint64_t cells[kMassCells][kOutcomeSlots] = {};

    // A round at slot `slot` of cell `cell`: `one` is oneRound of its bet.
    void count(int32_t cell, int32_t slot, uint64_t one) {
        assert(cell >= 0 && cell < kMassCells && slot >= 0 && slot < kOutcomeSlots);
        cells[static_cast<uint32_t>(cell)][static_cast<uint32_t>(slot)] += one;
    }
    // What count adds for a round of `bet` units.
    static uint64_t oneRound(int32_t bet) { return (uint64_t{1} << 32) | static_cast<uint32_t>(bet); }
};

struct TableFrame {
    int8_t outcome[2][kOutcomeTotals][kOutcomeTotals] = {};
    bool peeks[kStandardCardSlots] = {};
    // By up card whether the game offers insurance against it (an ace).
    bool insures[kStandardCardSlots] = {};
    DealerDrawTable dealerDraws;
    HandTypeSums handTypeSums[2 * kHandTypeCells] = {};  // since the last flush
    // The lean round's squared results (tenths squared) and squared results
    // times the bet squared by true-count index, since the last flush.
    int64_t squares[kTrueIndexes] = {};
    int64_t squaresByStake[kTrueIndexes] = {};
    // A flat bettor's common rounds by outcome (lean round without the
    // extended statistics), since the last flush.
    OutcomeCounts outcomes;
    // The lean round's common rounds with the extended statistics, by
    // outcome, since the last flush.
    MassCounts mass;
    // The lean round's hour (extended statistics): the rounds left in it
    // (out of reach without "Rounds per Hour"), and, when every round's money
    // is a whole number of fifths (the natural's payoff is), that money
    // summed since the hour's result was last brought up to date.
    int32_t hourRoundsLeft = std::numeric_limits<int32_t>::max();
    bool hourInFifths = false;
    int64_t hourMoney = 0;

    bool peeksUnder(int32_t up) const {
        assert(up >= 1 && up <= 10);
        return peeks[up];
    }
    bool insuresUnder(int32_t up) const {
        assert(up >= 1 && up <= 10);
        return insures[up];
    }
};

// What the steps of one round work on: the engine, the call's frame, what
// the frame handed over, the round's working values, and the round's own
// count of the cards the tracked player has not seen when deciding (starting
// from play.UnseenCards[0]; other seats' busts and doubles lower it).
struct TableContext {
    TableContext(ZbG& engine, const CallFrame& frame, const TableFrame& tableFrame, RoundInput& input,
                 int32_t unseenCards)
        : g(engine), call(frame), table(tableFrame), in(input), unseen(unseenCards) {}
    ZbG& g;
    const CallFrame& call;
    const TableFrame& table;
    RoundInput& in;
    TableRound r;  // fresh: every field at its start value, no hand dealt
    int32_t unseen = 0;
};

// The card at shoe position p. Positions past the shoe arrays repeat the
// shoe from its front, as the copy behind its end does; no round reads
// outside the arrays.
inline int32_t cardAt(const ZbG& g, int32_t p) {
    constexpr int32_t kLast = 470;
    if (static_cast<uint32_t>(p - 1) < static_cast<uint32_t>(kLast)) [[likely]]
        return g.setup.ShoeValues[static_cast<uint32_t>(p)];
    const int32_t n = g.setup.ShoeSize > 0 ? g.setup.ShoeSize : kLast;
    while (p > kLast) p -= n;
    return g.setup.ShoeValues[p < 1 ? 1 : p];
}

// The card at shoe position p of the round's deal. The deal starts at most
// one card past the shoe (the shuffle test sees to it), so its cards lie
// inside the shoe arrays.
inline int32_t dealtCard(const ZbG& g, int32_t p) {
    assert(p >= 1 && p <= kShoeArrayLast);
    return g.setup.ShoeValues[static_cast<uint32_t>(p)];
}

// The next card of the shoe, dealt.
inline int32_t dealCard(ZbG& g) { return cardAt(g, g.run.NextCard++); }

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
