// The one-player batch build's steps in the Standard round: the call's
// tables and fixed cut, the shoe position each round may be replayed from,
// the end of a shoe that starts or ends the replay with aces resplit, and
// the recording of the tracked player's round and of the rounds it sits out.
//
// Folded into the Standard round's one translation unit, which calls them
// under `if constexpr (kBuild.batchTables)`; nothing here deals, plays or
// settles. Inline, no allocation, no division. The steps are templates on
// the engine object so that only the batch builds, whose object holds the
// batch part, compile them.
#pragma once

#include <cstdint>

#include "engine/class/zbg.h"
#include "engine/quillam/batch_tables.h"
#include "engine/quillam/half_counts.h"
#include "engine/standard/round/count.h"
#include "engine/standard/round/frame.h"

namespace zbg {
inline namespace ZBG_NS {
namespace quillam {

// The run set-up's part (NewSim): no replay under way, empty tables, the
// count slots from the lowest count tracked. A running-count strategy kept
// in half points ("Z") leaves the slots where they are in this build.
template <class Engine>
inline void setUpBatch(Engine& g, int32_t lowestCountCode) {
    auto& b = g.batch;
    b.tables.clear();
    b.replay = Replay::None;
    b.resplitAcesAsSet = 0;
    b.saved = SavedShoePosition{};
    b.geometry = ShoeGeometry{};
    // (The lowest count tracked is the one the half-count decision left.)
    b.setLowestSlot(lowestCountCode);
}

// The start of a call: empty tables, the shoe geometry of the shoe size with
// its cut in place of the set-up's, no replay under way.
template <class Engine>
inline void beginBatchCall(Engine& g) {
    auto& b = g.batch;
    b.tables.clear();
    b.geometry = shoeGeometry(g.setup.ShoeSize, g.standard.PlayersMax);
    g.setup.CutBase = b.geometry.cut;
    g.play.CutCard = b.geometry.cut;
    if (b.replay != Replay::None) g.run.ResplitAcesOn = b.resplitAcesAsSet;
    b.replay = Replay::None;
}

// Before a round outside a replay: where the second pass would start again.
template <class Engine>
inline void saveShoePosition(Engine& g, const standard::CallFrame& call) {
    auto& s = g.batch.saved;
    const auto& st = g.standard;
    s.nextCard = g.run.NextCard;
    s.shoeRound = g.play.ShoeRound;
    s.runCount = g.play.RunCount[0];
    s.sideCount = g.play.SideCount[0];
    s.cardCount = g.play.CardCount[0];
    s.acesSeen = g.play.AcesSeen[0];
    s.tensSeen = g.play.TensSeen[0];
    s.easyAddDone = {st.EasyAddDone[0], st.EasyAddDone[1]};
    s.countingStopped = st.CountingStopped;
    s.wongState = g.run.WongState[0];
    s.blockRounds = call.blockRounds;
}

// Whether the tracked player's two cards in the round about to be dealt are
// both aces, read where the deal will put them (every seat dealt in seat
// order, as the lean round deals): only such a round can split aces and so
// start a replay, and only its position needs saving.
template <class Engine>
inline bool acePairComing(const Engine& g) {
    const auto& st = g.standard;
    const int32_t first = g.run.NextCard + st.TrackedSeat - 1;
    const int32_t second = g.run.NextCard + st.Players + st.TrackedSeat;
    return (g.setup.ShoeValues[first] == 1) & (g.setup.ShoeValues[second] == 1);
}

// A shoe is being replayed (first or second pass).
template <class Engine>
inline bool replayUnderWay(const Engine& g) {
    return g.batch.replay != Replay::None;
}

// The tracked player splits aces.
template <class Engine>
inline void noteAceSplit(Engine& g) {
    g.batch.noteAceSplit();
}

// A split ace of the tracked player draws an ace: under rules that do not
// resplit aces, the second pass may play otherwise.
template <class Engine>
inline void noteAceOnSplitAce(Engine& g) {
    if (g.batch.replay == Replay::FirstPass && g.run.ResplitAcesOn == 0) g.batch.secondPassNeeded = true;
}

// The end of a shoe while a replay is under way (the caller has found the
// shoe at its end). After the first pass: back to where the first ace split
// was dealt, aces now resplit, and true is returned (no shuffle). After the
// second pass: the rules as set again, and false (the shoe is shuffled).
//
// A second pass that would play as the first did is not played: when the
// round draws nothing at random (`sameCardsSamePlay`) and no split ace drew
// an ace it could not resplit, every replayed round would repeat its first
// pass, so the first pass's rounds stand for both games and false is
// returned at once (the shoe is shuffled). Otherwise the first pass's rounds
// leave the game with aces resplit and the second pass is played.
template <class Engine>
inline bool replayAtEndOfShoe(Engine& g, standard::CallFrame& call, bool sameCardsSamePlay = false) {
    auto& b = g.batch;
    if (b.replay == Replay::SecondPass) {
        b.replay = Replay::None;
        g.run.ResplitAcesOn = b.resplitAcesAsSet;
        return false;
    }
    if (sameCardsSamePlay && !b.secondPassNeeded) {
        b.replay = Replay::None;
        b.firstPassCount = 0;
        return false;
    }
    b.takeFirstPassOut();
    const auto& s = b.saved;
    auto& st = g.standard;
    g.run.NextCard = s.nextCard;
    g.play.ShoeRound = s.shoeRound;
    g.play.RunCount[0] = s.runCount;
    g.play.SideCount[0] = s.sideCount;
    g.play.CardCount[0] = s.cardCount;
    g.play.AcesSeen[0] = s.acesSeen;
    g.play.TensSeen[0] = s.tensSeen;
    st.EasyAddDone[0] = s.easyAddDone[0];
    st.EasyAddDone[1] = s.easyAddDone[1];
    // Counting that stopped after the saved position goes on again.
    if (s.countingStopped == 0) standard::restoreCardValues(g);
    g.run.WongState[0] = s.wongState;
    call.blockRounds = s.blockRounds;
    b.replay = Replay::SecondPass;
    b.resplitAcesAsSet = g.run.ResplitAcesOn;
    g.run.ResplitAcesOn = -1;
    return true;
}

// The shoe is due for a shuffle before a round: a replay under way decides
// at its shoe's end whether the rest of the shoe is played again (see
// replayAtEndOfShoe); otherwise, and when it is not, the shoe is shuffled.
template <class Engine>
inline void shuffleOrReplay(Engine& g, standard::CallFrame& call, bool sameCardsSamePlay) {
    if (!replayUnderWay(g) || !replayAtEndOfShoe(g, call, sameCardsSamePlay)) standard::shuffle(g, call);
}

// The tracked player's round: its result (tenths of a one-unit stake) at
// its count index (0..80), or under depth betting at the slot the table gives
// for it and the round's first card, and at the depth where it started; a
// single deck also records it by its round of the shoe.
template <class Engine>
inline void recordRound(Engine& g, int32_t countIndex, int32_t result) {
    auto& b = g.batch;
    const int32_t start = g.standard.RoundStartPos;
    const int32_t row = b.rowOf(countIndex, start);
    b.recordCell(row + depthIndex(start, b.geometry.startDepth), result);
    if (g.setup.ShoeSize == 52) b.recordCell(row + roundDepthIndex(g.play.ShoeRound), result);
}

// Rounds the tracked player does not play, at the depth of the round (or of
// the card `position`: a search for a new table at the depth where the
// player left). The skips belong to the game as set, as the rounds of a
// first pass do: a second pass, which replays the same rounds, adds none.
template <class Engine>
inline void recordSkipped(Engine& g, int32_t rounds, int32_t position = 0) {
    auto& b = g.batch;
    if (b.replay == Replay::SecondPass) return;
    const int32_t depth = depthIndex(position > 0 ? position : g.run.NextCard, b.geometry.startDepth);
    b.tables.QLMSkip[depth] = BatchTables::wrapAdd(b.tables.QLMSkip[depth], rounds);
}

}  // namespace quillam
}  // namespace ZBG_NS
}  // namespace zbg
