// The frame of a Standard chunk: what one DoSim call keeps from round to
// round, what the frame hands the table for a round and what it gets back,
// and the frame's steps (declared here, defined in chunk.cpp, which is the
// one translation unit of the round).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

namespace standard {

// What one DoSim call keeps from round to round and starts afresh.
struct CallFrame {
    bool switches = false;  // a strategy-switching option is on (the plane and column offsets apply)
    int32_t heat1Counter = 0, heat2Counter = 0;
    bool heat1Active = false, heat2Active = false;
    int32_t heatLevel() const { return heat1Active ? 1 : (heat2Active ? 2 : 0); }  // level 1 wins
    int32_t betErrorCounter = 0;
    // Markers of the shoe: the player's first bet of the shoe is still to
    // come; it bet in the shoe; it left by a count exit; it left by the entry
    // rule's leave threshold (the last three counted into zMiscPots at the
    // next shuffle).
    bool firstBetOfShoe = false, playedInShoe = false, leftOnCountExit = false, leftOnLeave = false;
    int32_t previousResult = 0;  // tenths of the bet; 0 after a round sat out
    int32_t previousSplitHands = 0, previousDoubledHands = 0;
    int32_t bankrollFloor = 0;  // with Mass: two minimum bets (20 x the table's row 1, column 0), tenths
    int32_t blockRounds = 0;    // the block's round counter
    // A back-counter who left the shoe: the rounds of its search for a new
    // table still to sit out (each one round of the block), and whether it
    // found the new table at once and has not yet watched a round there (it
    // does not leave that shoe before it has).
    int32_t searchRoundsLeft = 0;
    int32_t searchPosition = 0;  // where it left the shoe, for the batch's depth of the search
    bool newTable = false;
    // The bet of a player whose betting tables hold one bet in every cell
    // the lean round can read (-1: the bet is looked up); see flatBetOf.
    int32_t flatBet = -1;
    // The first card position at which the cut card or the shoe's end calls
    // for a shuffle, worked out at each shuffle and block (-1: every round
    // asks shuffleDue); see shuffleMayBeDue.
    int32_t dealLimit = -1;
    // The shoe round from which the rounds limit calls for a shuffle (the
    // limit less one); see setDealLimit.
    int32_t roundLimit = 0;
};

// What the frame hands the table for one round, after the bet.
struct RoundInput {
    bool seated = false;  // the tracked player plays this round
    int32_t bet = 0;      // units (0 when not seated)
    // Statistics indexes: true count, running count, depth, bet, floating
    // advantage (-1: none).
    int32_t ti = 40, ri = 70, di = 0, bi = 0, fi = -1;
    bool outsideFilter = false;  // the round falls outside the statistics slice
};

// What the table hands back.
struct RoundOutcome {
    bool played = false;  // the tracked hand was dealt
    int32_t result = 0;   // tenths of the bet: hands, insurance, bonuses
    int32_t money = 0;    // tenths of a unit
    int32_t splitHands = 0, doubledHands = 0;
    bool surrendered = false;
    int32_t lastK = 0;  // the tracked hand's last playing count
};

// Rounds of a chunk: two halves of eight blocks of 62,500 rounds.
inline constexpr int32_t kHalves = 2;
inline constexpr int32_t kBlocksPerHalf = 8;
inline constexpr int32_t kBlockRounds = 62500;
inline constexpr int32_t kChunkRounds = kHalves * kBlocksPerHalf * kBlockRounds;

struct TableFrame;

// One DoSim call played with round version V (a RoundVersion): every
// version is instantiated in chunk.cpp.
template <class V>
void playChunk(ZbG& g);
// One round with version V; returns the rounds it counts in the block (1, or
// the rounds a skipped shoe costs).
template <class V>
int32_t playRound(ZbG& g, CallFrame& call, TableFrame& table);

// The run plays the lean round: none of the features it leaves out is on.
bool leanRound(const ZbG& g);

// The start of a call: the chunk count, the heat timers, the strategy-switch
// flag, the result tables cleared, the shuffle count, the pending counts.
void beginCall(ZbG& g, CallFrame& call);
// The start of block `block` (1..8) of half `half` (1..2): the variable cut
// card, the players at the table, the rounds of a shoe, the unseen cards, the
// random positions.
void startBlock(ZbG& g, CallFrame& call, int32_t half, int32_t block);
// The penetration mode "Cut Card and Rounds".
inline constexpr int32_t kCutCardAndRounds = 3;

// The shoe is shuffled before the next round: in "Cut Card and Rounds" mode
// when both the cut card and the round limit are reached, in every other
// mode when either is; in every mode when a session end asked for it or the
// shoe was dealt past its last card.
inline bool shuffleDue(const ZbG& g) {
    const bool rounds = g.play.ShoeRound + 1 >= g.setup.MaxShoeRounds;
    const bool cut = g.run.NextCard >= g.play.CutCard;
    const bool end = g.run.NextCard > g.setup.ShoeSize;
    if (g.setup.PenetrationMode == kCutCardAndRounds)
        return g.play.ForceShuffle != 0 || (rounds && cut) || end;
    return rounds || cut || g.play.ForceShuffle != 0 || end;
}
// The lean round's first shuffle test: false only when shuffleDue is false
// too (the cut card, the shoe's end and a shuffle asked for are folded into
// call.dealLimit, the round limit into call.roundLimit).
inline bool shuffleMayBeDue(const ZbG& g, const CallFrame& call) {
    return (g.run.NextCard >= call.dealLimit) | (g.play.ShoeRound >= call.roundLimit);
}
// The cut card or the shoe's end as one position: call.dealLimit, kept
// whenever the cut card moves (at the shuffle and at each block); "Cut Card
// and Rounds" mode needs both tests and leaves it at -1, and so does a
// shuffle asked for (only a session end asks, which the lean round never
// plays: one asked for before the call is taken at its first round). The
// round limit as the last shoe round that asks no shuffle, call.roundLimit.
inline void setDealLimit(const ZbG& g, CallFrame& call) {
    const bool everyRound = g.setup.PenetrationMode == kCutCardAndRounds || g.play.ForceShuffle != 0;
    call.dealLimit = everyRound ? -1 : std::min(g.play.CutCard, g.setup.ShoeSize + 1);
    call.roundLimit = static_cast<int32_t>(
        std::max<int64_t>(int64_t{g.setup.MaxShoeRounds} - 1, std::numeric_limits<int32_t>::min()));
}
// A new shoe: the markers of the old one counted, the cards mixed, the front
// copied behind the end, the counts started again.
void shuffle(ZbG& g, CallFrame& call);

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
