// The several-seat batch build's steps in the Multi-Tracking round: the
// call's tables and fixed cut, the early stop after a half, the position a
// shoe may be replayed from with every seat's counts, the end of a shoe that
// starts or ends the replay with aces resplit, the player's second hand, and
// the recording of the player's round and of the rounds the player sits out.
//
// Folded into the Multi-Tracking round's translation unit, which calls them
// under `if constexpr (kBuild.batchTables)`; nothing here deals, plays or
// settles. Inline, no allocation, no division. The steps are templates on
// the engine object so that only the batch builds, whose object holds the
// batch part, compile them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/class/zbg.h"
#include "engine/quillam/batch_tables.h"
#include "engine/quillam/half_counts.h"

namespace zbg {
inline namespace ZBG_NS {
namespace quillam {

// Rounds of a half of a call (eight blocks of 62,500), and the bet code of
// one extra hand.
inline constexpr int32_t kHalfRounds = 500000;
inline constexpr int32_t kExtraHandCode = 1000;
// The second-hand threshold that never spreads, and the one that always does.
inline constexpr int32_t kNeverSpread = 99;
inline constexpr int32_t kAlwaysSpread = -99;

// The run set-up's part (NewSim): no replay under way, empty tables, the
// count slots from the lowest count tracked (as the half-count decision left
// it), moved half way towards count index 39 for a running-count strategy
// kept in half points ("Z").
template <class Engine>
inline void setUpSeatsBatch(Engine& g, int32_t lowestCountCode) {
    auto& b = g.batch;
    b.tables.clear();
    b.replay = Replay::None;
    b.resplitAcesAsSet = 0;
    b.seats = SeatsPosition{};
    b.geometry = ShoeGeometry{};
    b.roundDepth = 0;
    b.startDepthWin.fill(0);
    b.setLowestSlot(g.props.HalfCounts == "Z" ? lowestSlotForZ(lowestCountCode) : lowestCountCode);
}

// The two-hands settings of the batch's betting strategy (the record just
// read): the last seat that uses it decides.
template <class Engine, class BetRecord>
inline void takeSecondHand(Engine& g, const BetRecord& r) {
    auto& h = g.batch.secondHand;
    h.mode = r.BetTwoHandsMode;
    if (h.mode == 0) h.threshold = kNeverSpread;
    if (h.mode == 1) h.threshold = kAlwaysSpread;
    if (h.mode == 2) h.threshold = r.BetTwoHandsCount;
    h.count = r.BetTwoHandsCount;
}

// The start of a call: empty tables, the shoe geometry of the shoe size and
// the number of hands at the table with its cut in place of the set-up's,
// no replay under way, no extended statistics.
template <class Engine>
inline void beginSeatsCall(Engine& g) {
    auto& b = g.batch;
    b.tables.clear();
    b.firstPassCount = 0;
    b.geometry = shoeGeometry(g.setup.ShoeSize, g.setup.SeatCount);
    g.setup.CutBase = b.geometry.cut;
    g.play.CutCard = b.geometry.cut;
    if (b.replay != Replay::None) g.run.ResplitAcesOn = b.resplitAcesAsSet;
    b.replay = Replay::None;
    g.props.Mass = g.props.CBI = 0;
    // In half counts the count at which the player spreads is doubled (the
    // modes that always or never spread keep their thresholds).
    auto& h = b.secondHand;
    if (g.setup.SeatSetup.SeatHalfTcChar[0] == 'Y' && h.mode == 2) h.threshold = 2 * h.count;
}

// Whether the call stops after this half: the rounds of this call that
// began within the start depth (depth index 0, every count slot) are more
// than half the rounds the call was asked for.
template <class Engine>
inline bool stopsEarly(const Engine& g) {
    float startRounds = 0;
    for (int32_t slot = 0; slot < kSlots; ++slot)
        startRounds += static_cast<float>(g.batch.tables.QLMocc()[kDepths * slot]);
    return startRounds > static_cast<float>(std::max<int32_t>(g.props.QLMTop, 1)) * kHalfRounds;
}

// The first card of the round about to be played, before the continuous
// shuffler moves the shoe: its depth row under depth betting.
template <class Engine>
inline void noteSeatsRoundStart(Engine& g) {
    g.batch.roundStart = g.run.NextCard;
}

// The depth index of the round about to be played.
template <class Engine>
inline void beginSeatsRound(Engine& g) {
    g.batch.roundDepth = depthIndex(g.run.NextCard, g.batch.geometry.startDepth);
}

template <class Engine>
inline bool replayUnderWay(const Engine& g) {
    return g.batch.replay != Replay::None;
}

template <class Engine>
inline bool firstPassUnderWay(const Engine& g) {
    return g.batch.replay == Replay::FirstPass;
}

// A first pass whose rounds stand for both games at its shoe's end (see
// seatsReplayAtEndOfShoe).
template <class Engine>
inline bool firstPassStandsAlone(const Engine& g, bool sameCardsSamePlay) {
    return g.batch.replay == Replay::FirstPass && sameCardsSamePlay && !g.batch.secondPassNeeded;
}

// Any seat splits aces: the first time in a shoe, the rest of the shoe will
// be played a second time with aces resplit.
template <class Engine>
inline void noteAceSplit(Engine& g) {
    g.batch.noteAceSplit();
}

// One row of seven seats' values into another.
template <class To, class From>
inline void copySeats(To& to, const From& from) {
    static_assert(sizeof(to) == sizeof(int32_t) * SeatsPosition::kSeats && sizeof(from) == sizeof(to));
    std::memcpy(&to, &from, sizeof(to));
}

// Before a round outside a replay: where the second pass would start again,
// with the block's round count and the rounds of a search for a new table
// that wait until the round is played (the round at the table found).
template <class Engine>
inline void saveSeatsPosition(Engine& g, int32_t blockRounds, int32_t searchRoundsLeft) {
    auto& s = g.batch.seats;
    const auto& p = g.play;
    s.nextCard = g.run.NextCard;
    s.shoeRound = p.ShoeRound;
    s.countedFrom = p.CountedFrom;
    s.blockRounds = blockRounds;
    s.searchRoundsLeft = searchRoundsLeft;
    s.bigPlayer = p.BpCountDown;
    // Whole fixed-size rows: the copies need no loop over the seats in use.
    copySeats(s.runCount, p.RunCount);
    copySeats(s.roundStartCount, p.RoundStartCount);
    copySeats(s.sideCount, p.SideCount);
    copySeats(s.roundStartSide, p.RoundStartSide);
    copySeats(s.aces, p.AcesSeen);
    copySeats(s.roundStartAces, p.RoundStartAces);
    copySeats(s.tens, p.TensSeen);
    copySeats(s.roundStartTens, p.RoundStartTens);
    copySeats(s.cardCount, p.CardCount);
    copySeats(s.roundStartCardCount, p.RoundStartCardCount);
    copySeats(s.wongState, g.run.WongState);
    copySeats(s.lastResult, p.LastResult);
}

// The end of a shoe (the caller has found it). After a first pass: back to
// the round in which aces were first split, every seat's counts and state as
// then, the block's round count and the search for a new table still to be
// sat out after it as then (the second pass sits it out again, as it plays
// the rounds again: the first pass's skips alone are booked), aces now
// resplit; true is returned (no shuffle). After a second
// pass: the rules as set again, and false (the shoe is shuffled), as when no
// replay was under way.
//
// A second pass that would play as the first did is not played: when the
// round draws nothing at random (`sameCardsSamePlay`) and no split ace drew
// an ace it could not resplit, every replayed round would repeat its first
// pass, so the first pass's rounds stand for both games and the shoe is
// shuffled at once. Otherwise the first pass's rounds leave the game with
// aces resplit and the second pass is played.
template <class Engine>
inline bool seatsReplayAtEndOfShoe(Engine& g, int32_t& blockRounds, int32_t& searchRoundsLeft,
                                   bool sameCardsSamePlay) {
    auto& b = g.batch;
    if (b.replay == Replay::SecondPass) {
        b.replay = Replay::None;
        g.run.ResplitAcesOn = b.resplitAcesAsSet;
        return false;
    }
    if (b.replay != Replay::FirstPass) return false;
    if (firstPassStandsAlone(g, sameCardsSamePlay)) {
        b.replay = Replay::None;
        b.firstPassCount = 0;
        return false;
    }
    b.takeFirstPassOut();
    const auto& s = b.seats;
    auto& p = g.play;
    g.run.NextCard = s.nextCard;
    p.ShoeRound = s.shoeRound;
    p.CountedFrom = s.countedFrom;
    blockRounds = s.blockRounds;
    searchRoundsLeft = s.searchRoundsLeft;
    p.BpCountDown = s.bigPlayer;
    copySeats(p.RunCount, s.runCount);
    copySeats(p.RoundStartCount, s.roundStartCount);
    copySeats(p.SideCount, s.sideCount);
    copySeats(p.RoundStartSide, s.roundStartSide);
    copySeats(p.AcesSeen, s.aces);
    copySeats(p.RoundStartAces, s.roundStartAces);
    copySeats(p.TensSeen, s.tens);
    copySeats(p.RoundStartTens, s.roundStartTens);
    copySeats(p.CardCount, s.cardCount);
    copySeats(p.RoundStartCardCount, s.roundStartCardCount);
    copySeats(g.run.WongState, s.wongState);
    copySeats(p.LastResult, s.lastResult);
    b.replay = Replay::SecondPass;
    b.resplitAcesAsSet = g.run.ResplitAcesOn;
    g.run.ResplitAcesOn = -1;
    return true;
}

// The player's bet code at seat 0 by its count index (0..80): one hand
// below the second-hand threshold, else `hands` hands.
template <class Engine>
inline int32_t playerBetCode(const Engine& g, int32_t countIndex, int32_t hands) {
    if (countIndex < g.batch.secondHand.threshold + 40 || hands < 2) return 1;
    return (hands - 1) * kExtraHandCode + 1;
}

// One cell of the player's round (see BatchState::recordCell).
inline void recordSeatsCell(BatchState& b, int32_t cell, int32_t result) { b.recordCell(cell, result); }

// A split ace draws an ace: under rules that do not resplit aces, the second
// pass may play otherwise.
template <class Engine>
inline void noteAceOnSplitAce(Engine& g) {
    if (g.batch.replay == Replay::FirstPass && g.run.ResplitAcesOn == 0) g.batch.secondPassNeeded = true;
}

// The player's round: its result (tenths of a one-unit stake, one or both
// hands) at seat 0's count index (0..80), or under depth betting at the slot
// the table gives for it and the round's first card, and at the round's
// depth; a single deck also records it by its round of the shoe.
template <class Engine>
inline void recordSeatsRound(Engine& g, int32_t countIndex, int32_t result) {
    auto& b = g.batch;
    const int32_t row = b.rowOf(countIndex, b.roundStart);
    recordSeatsCell(b, row + b.roundDepth, result);
    if (g.setup.ShoeSize == 52) recordSeatsCell(b, row + roundDepthIndex(g.play.ShoeRound), result);
}

// Rounds the player (the first seat) sits out, or the rounds a move to a new
// shoe costs, at the depth of the round: once each, whatever the other seats
// do. The skips belong to the game as set, as the rounds of a first pass do:
// a second pass, which replays the same rounds, adds none.
template <class Engine>
inline void recordSeatsSkipped(Engine& g, int32_t rounds) {
    auto& b = g.batch;
    if (b.replay == Replay::SecondPass) return;
    b.tables.QLMSkip[b.roundDepth] = BatchTables::wrapAdd(b.tables.QLMSkip[b.roundDepth], rounds);
}

// The search for the lowest count worth playing (asked for by a non-zero
// FindBot): each seat's result of a round that began within the start depth
// (one deck: within the shoe's first three rounds), at its statistics cell
// (count index + 81 x seat).
inline constexpr int32_t kFindBotFirstRounds = 3;

template <class Engine>
inline void noteStartDepthResult(Engine& g, int32_t statsCell, int32_t result) {
    if (g.props.FindBot == 0) return;
    auto& b = g.batch;
    const bool early = g.setup.ShoeSize == 52 ? g.play.ShoeRound < kFindBotFirstRounds : b.roundDepth == 0;
    if (early) b.startDepthWin[static_cast<std::size_t>(statsCell)] += result;
}

// After an early stop: from count index 60 down to 20, the first count
// below a count that was played often (more than 400,000 rounds) and won,
// that is itself played often and loses, as does the count below it. FindBot
// becomes that count index - 42, or -23 when there is none.
inline constexpr int32_t kFindBotTop = 60;
inline constexpr int32_t kFindBotBottom = 20;
inline constexpr int32_t kFindBotOften = 400000;
inline constexpr int32_t kFindBotBase = 42;
inline constexpr int32_t kFindBotNone = -23;

template <class Engine>
inline void findLowestCount(Engine& g) {
    if (g.props.FindBot == 0) return;
    const auto& win = g.batch.startDepthWin;
    const auto often = [&](int32_t i) { return g.stats.zxsttccntRounds_[i] > kFindBotOften; };
    bool wonAbove = false;
    for (int32_t i = kFindBotTop; i >= kFindBotBottom; --i) {
        const auto k = static_cast<std::size_t>(i);
        if (wonAbove && often(i) && win[k] < 0 && win[k - 1] < 0) {
            g.props.FindBot = i - kFindBotBase;
            return;
        }
        if (often(i) && win[k] > 0) wonAbove = true;
    }
    g.props.FindBot = kFindBotNone;
}

}  // namespace quillam
}  // namespace ZBG_NS
}  // namespace zbg
