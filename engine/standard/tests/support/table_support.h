// Engine objects for the tests of the Standard round's table, made by hand:
// the rules of Game R1 (six decks, the dealer stands on soft 17, a natural
// pays 3 to 2, the peek under an ace and a ten, doubling on any two cards and
// after splits, splitting to four hands, one card to each split ace, no
// surrender, no insurance), the fixtures' chart in plane 0 of the index
// tables, the Hi-Lo point values, and a true-count table that reads the same
// index everywhere, so that the playing count K is known; cards stacked from
// position 1 and rounds played through playTable with a round input made by
// hand.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "engine/class/zbg.h"
#include "engine/standard/round/frame.h"
#include "engine/standard/round/variant.h"
#include "engine/standard/table/table.h"

namespace zbtab {

// Entries a cell always and never acts on.
inline constexpr std::int16_t kAlways = -32000;
inline constexpr std::int16_t kNever = 32000;
// The true-count index of a true count of 0.
inline constexpr std::int32_t kZeroCount = 40;

// The cell of plane 0 for up card `up` (1 = ace) and slot `slot` (the total
// counting aces as 1, or the pair card).
inline int cellOf(int up, int slot) { return 30 * (up - 1) + slot; }

// The versions of the round the tests play.
using General = zbg::standard::RoundVersion<true, false, false>;
using GeneralMass = zbg::standard::RoundVersion<true, true, false>;
using Lean = zbg::standard::RoundVersion<false, false, false>;
using LeanSolo = zbg::standard::RoundVersion<false, false, true>;

// A fresh engine at a table of `players` seats with the tracked player in
// `seat`, the rules and chart above, every count index `kZeroCount`.
std::unique_ptr<zbg::ZbG> makeTable(int players = 1, int seat = 1);

// The chart in plane 0 of the index tables (hit/stand for any number of
// cards and after splits, doubling, splitting; no surrender, no rescue),
// insurance never.
void pokeChart(zbg::ZbG& g);

// Every entry of the true-count table and of the insurance table reads
// `index`.
void setTrueCount(zbg::ZbG& g, int index);

// Cards (1 = ace .. 10) from shoe position 1 on, in deal order; the round
// starts at position 1.
void stack(zbg::ZbG& g, std::initializer_list<int> cards);

// The same from shoe position `position` on; the round starts there.
void stackAt(zbg::ZbG& g, int position, std::initializer_list<int> cards);

// The input of a round the tracked player sits in with `bet` units at the
// indexes of a true count of 0.
zbg::standard::RoundInput seatedInput(int bet = 1);

// Cards the tracked player's first hand held at the end of the round (the
// general version records them; 100 once the hand was split).
inline int handCards(const zbg::ZbG& g) { return g.play.FirstHandCards[0]; }

// Every cell of one index table reads `entry`.
void fillCells(std::int16_t (&cells)[zbg::kIndexTableSize], std::int16_t entry);

// Plays one round through playTable in version V, with the call's frame
// `call` (its strategy-switch flag and heat levels); the sums the frame
// holds then go into their tables, as before a yield.
template <class V = General>
zbg::standard::RoundOutcome playRound(zbg::ZbG& g, zbg::standard::RoundInput in = seatedInput(),
                                      zbg::standard::CallFrame call = {}) {
    zbg::standard::TableFrame table;
    zbg::standard::prepareTable(g, table);
    zbg::standard::RoundOutcome out;
    zbg::standard::playTable<V>(g, call, table, in, out);
    zbg::standard::flushTable<V>(g, table);
    return out;
}

}  // namespace zbtab
