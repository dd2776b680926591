// One chunk of the Standard round loop: the call and its blocks, the shoe
// with its cut card and shuffle, the players at the table, and the order of
// the steps of a round. The round's steps are templates and inline functions
// of round/ and table/, all folded into this one translation unit.
#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/class/inlining.h"
#include "engine/class/rounding.h"
#include "engine/class/zbg.h"
#include "engine/play/shoe_mix.h"
#include "engine/quillam/one_player_batch.h"
#include "engine/standard/round/bet.h"
#include "engine/standard/round/count.h"
#include "engine/standard/round/frame.h"
#include "engine/standard/round/sessions.h"
#include "engine/standard/round/variant.h"
#include "engine/standard/standard.h"
#include "engine/standard/table/table.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

namespace {

// Miscellaneous counters (zMiscPots) the frame keeps.
constexpr int kPotOverrun = 10;
constexpr int kPotShoesPlayed = 11;
constexpr int kPotShoesLeftOnExit = 12;
constexpr int kPotShoesLeftOnThreshold = 13;

// Penetration modes.
constexpr int32_t kVariableCutCard = 2;
constexpr int32_t kFixedRounds = 1;

// A shoe position above this one is the run's fresh start (NewSim leaves
// 10,000), not a deal that ran past the shoe.
constexpr int32_t kOverrunBound = 9000;
// The depth statistics keep rounds 0..79.
constexpr int32_t kLastDepth = 79;
constexpr int32_t kDepthCards = 13;
// The bet index keeps bets 1..51 (index 50 for every larger bet).
constexpr int32_t kLastBetIndex = 50;
// Floating-advantage cells: 8 depth classes by 11 count columns.
constexpr int32_t kFloatClasses = 8;
constexpr int32_t kFloatColumns = 11;
// The statistics of a round outside the statistics slice.
constexpr int32_t kOutsideTrue = 80;
constexpr int32_t kOutsideRunning = 140;

}  // namespace

// ---------------------------------------------------------------------------
// The version of the round.

// The lean round: none of the features whose checks the lean version leaves
// out is on in this run.
bool leanRound(const ZbG& g) {
    const auto& sim = g.setup.SimSetup;
    const auto& st = g.standard;
    bool lean =
        g.setup.HeatOn1 == 0 && g.setup.HeatOn2 == 0 && st.HeatOn == 0 && g.run.BankrollSwitching[0] == 0 &&
        g.run.CardSwitching[0] == 0 && g.setup.BetAlternating[0] == 0 && g.setup.BetByBankroll[0] == 0 &&
        g.run.MultiStrategyOn[0] == 0 && g.setup.BetByDepth[0] == 0 && g.setup.NextCardingSwitch == 0 &&
        g.setup.HoleCardingSwitch == 0 && g.setup.PartialHoleCardingSwitch == 0 &&
        g.setup.WongStart[0] == 0 && g.run.WongState[0] == 0 && st.EasyCountOn == 0 &&
        st.StatsFilterOn == 0 && sim.InsuranceCountTables == 0 && g.setup.CardsFaceDown == 0 &&
        g.props.CBI == 0 && st.InferenceData == 0 && g.run.CdPresent2 == 0 && g.run.CdPresent3 == 0 &&
        g.run.CdSurrenderPresent == 0 && g.run.CdDoublePresent == 0 && g.run.CdSplitPresent == 0 &&
        g.run.CdStandOn == 0 && g.run.SideCountPlayOn[0] == 0 && g.run.PerCardValuesOn[0] == 0 &&
        st.UpCardExchange == 0 && g.run.BetErrorEvery[0] <= 0 && g.run.PlayErrorEvery[0] <= 0 &&
        st.PlayErrorsOn == 0 && g.setup.ProgressionOn[0] == 0 && g.setup.LastRoundOn[0] == 0 &&
        sim.SessionDataOn == 0 && g.setup.FixedBonusCount <= 0 && g.setup.RebatePerHand == 0 &&
        g.setup.SessionRebate == 0 && g.setup.RebateAllHands == 0 && st.MultiCardSurrender == 0 &&
        st.DoubleDownRescue == 0 && st.DiscardDouble == 0 && st.DiscardSplit == 0 &&
        g.setup.BurnAfterRound == 0 && g.setup.LogRounds <= 0 && g.setup.EntryBet[0] <= 0 &&
        squaresSumExactly(g);
    for (const int32_t flag : g.run.DealerErrorFlags)
        lean = lean && flag == 0;
    return lean;
}

// ---------------------------------------------------------------------------
// The call and its blocks.

void beginCall(ZbG& g, CallFrame& call) {
    call = CallFrame{};
    // 1. The chunk is counted.
    ++g.play.ChunkCount;
    // 2. The heat timers start again.
    startHeat(g, call);
    // 3. The strategy-switch flag.
    call.switches = g.setup.HeatOn1 != 0 || g.setup.HeatOn2 != 0 || g.run.BankrollSwitching[0] != 0 ||
                    g.setup.BetAlternating[0] != 0 || g.setup.BetByBankroll[0] != 0 ||
                    g.run.MultiStrategyOn[0] != 0 || g.setup.BetByDepth[0] != 0 ||
                    g.setup.NextCardingSwitch != 0 || g.setup.HoleCardingSwitch != 0;
    // 4. Every result table of the chunk starts at zero; the bankroll floor of
    //    the bet guard.
    g.stats.clearStatistics();
    if (g.props.Mass != 0) call.bankrollFloor = 20 * g.setup.BetTable1[0][1][0];
    // 5. The chunk's shuffles are counted afresh, and DoCC, which the host
    //    may read, is set to -1 at every call.
    g.props.xnumshuffle = 0;
    g.props.DoCC = -1;
    // 7. No face-down card is waiting from an earlier call.
    auto& st = g.standard;
    st.PendingCount = st.PendingSide = st.PendingAces = st.PendingTens = st.PendingThird = 0;
    // 8. A flat bet the lean round takes as it is.
    call.flatBet = flatBetOf(g);
    // 9. The batch builds: empty batch tables, and the batch's fixed cut.
    if constexpr (kBuild.batchTables) quillam::beginBatchCall(g);
}

void startBlock(ZbG& g, CallFrame& call, int32_t /*half*/, int32_t block) {
    const auto& sim = g.setup.SimSetup;
    auto& st = g.standard;
    // 1. The variable cut card moves once per block (a batch keeps its fixed
    //    cut).
    if (!kBuild.batchTables && g.setup.PenetrationMode == kVariableCutCard) {
        const double range = sim.PenetrationVariation;
        const int32_t cut = g.setup.ShoeSize - sim.ShufflePointCards + 1;
        g.setup.CutBase = roundToLong(2.0 * range * g.rnd() + cut - range);
        g.setup.CutBase = std::max(std::min(g.setup.CutBase, g.setup.ShoeSize - 1), 5);
    }
    // 2. The players at the table cycle through their range.
    if (st.PlayersMax != st.PlayersMin) {
        if (++st.Players > st.PlayersMax) st.Players = st.PlayersMin;
        st.TrackedSeat = std::clamp<int32_t>(sim.YourSeat, 1, st.Players);
        st.DealOffsetHole = 2 * st.Players + 1;
        st.DealSize = 2 * st.Players + 2;
    }
    // 3. Fixed rounds counted with the players.
    if (g.setup.PenetrationMode == kFixedRounds && g.setup.SeatSetup.PlayersPlusRoundsOn != 0)
        g.setup.MaxShoeRounds = std::max<int32_t>(g.setup.SeatSetup.PlayersPlusRounds - st.Players, 1);
    // 4. The cards of a round the player has not seen when it decides.
    int32_t unseen = 0;
    if (g.setup.SeenBasisCards[0] != 0) {
        unseen = g.setup.CardsFaceDown != 0 ? 2 * st.TrackedSeat - 1 : 1;
        if (g.run.NoHoleCard != 0) --unseen;
    }
    g.play.UnseenCards[0] = std::max(unseen, 0);
    // 5. The random positions, refilled in blocks 1 and 4 of each half.
    if (block == 1 || block == 4) g.InitRNG();
    // 6. The lean round's first shuffle test, for the shoe in play.
    setDealLimit(g, call);
}

// ---------------------------------------------------------------------------
// The shoe.

void shuffle(ZbG& g, CallFrame& call) {
    auto& pots = g.stats.zMiscPots_;
    // 1. The markers of the shoe just ended.
    pots[kPotShoesPlayed] += call.playedInShoe;
    pots[kPotShoesLeftOnExit] += call.leftOnCountExit;
    pots[kPotShoesLeftOnThreshold] += call.leftOnLeave;
    call.playedInShoe = call.leftOnCountExit = call.leftOnLeave = false;
    g.play.ForceShuffle = 0;
    // 2. A back-counter watches the new shoe afresh.
    if (g.setup.WongStart[0] != 0) {
        g.run.WongState[0] = g.setup.WongStart[0];
        call.previousSplitHands = 0;
        call.previousDoubledHands = 0;
        g.standard.LastSurrendered = 0;
    }
    // 3. Every shuffle but the chunk's first is logged.
    g.play.ShoeRound = -1;
    ++g.props.xnumshuffle;
    if (g.props.xnumshuffle > 1) logEvent(g, kLogShuffled);
    call.firstBetOfShoe = true;
    // 4. A deal that ran past the last card.
    const int32_t dealt = g.run.NextCard - 1;
    if (dealt > g.setup.ShoeSize && dealt < kOverrunBound) ++pots[kPotOverrun];
    // 5. The cards are mixed so that every order is equally likely. This
    //    build reads only the cards' values, so only they are mixed.
    mixShoeValuesAtRandom(g);
    // 6. The front of the shoe behind its end, repeated to the end of the
    //    shoe arrays, so that a deal past the last card reads the new shoe.
    const int32_t n = std::max<int32_t>(g.setup.ShoeSize, 1);
    for (int32_t p = n + 1; p <= kShoeArrayLast;) {
        const int32_t len = std::min(n, kShoeArrayLast - p + 1);
        std::memcpy(&g.setup.ShoeValues[p], &g.setup.ShoeValues[1], sizeof(g.setup.ShoeValues[0]) * len);
        p += len;
    }
    // 7. The deal starts behind the burned cards, and the cut card is placed.
    g.run.NextCard = std::clamp<int32_t>(g.setup.BurnCards, 0, n) + 1;
    g.play.CutCard = g.setup.CutBase;
    setDealLimit(g, call);  // the lean round's first shuffle test
    // 8. The counts start again.
    resetAtShuffle(g);
}

// ---------------------------------------------------------------------------
// One round.

namespace {

// The depth index of the round: the round of the shoe, or the quarter decks
// dealt with the "Shoe Depth" option.
inline int32_t depthIndex(const ZbG& g) {
    if (g.setup.SimSetup.DepthByQuarterDecks != 0)
        return clampCount(g.standard.RoundStartPos / kDepthCards, 0, kLastDepth);
    return clampCount(g.play.ShoeRound, 0, kLastDepth);
}

// The statistics slice ("MRI Slice"): the round lies outside when any
// enabled test fails.
inline bool outsideSlice(const ZbG& g, const RoundInput& in) {
    const auto& sim = g.setup.SimSetup;
    const auto& limit = sim.DataLimits;
    const auto& checks = sim.DataLimitChecks;
    auto within = [](int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; };
    const int32_t p = g.standard.RoundStartPos;
    if (checks[1] != 0 && !within(in.ti - kTrueCountZero, limit[0], limit[1])) return true;
    if (checks[2] != 0 && !within(in.ri - kRunningCountZero, limit[2], limit[3])) return true;
    if (checks[3] != 0 && !within(in.di, limit[4] - 1, limit[5] - 1)) return true;
    if (checks[4] != 0 && !within(in.bi, limit[6] - 1, limit[7] - 1)) return true;
    if (checks[5] != 0 && !within(p, limit[8] - 1, limit[9] - 1)) return true;
    // The up card as dealt (before any exchange with the hole card), and the
    // tracked player's first card.
    const int32_t up = g.setup.ShoeValues[clampCount(p + g.standard.Players, 1, kShoeArrayLast)];
    if (checks[6] != 0 && up != sim.DataLimitUpcard) return true;
    const int32_t first = g.setup.ShoeValues[clampCount(p + g.standard.TrackedSeat - 1, 1, kShoeArrayLast)];
    if (checks[7] != 0 && first != sim.DataLimitFirstCard) return true;
    return false;
}

// The statistics indexes of a seated round, after the bet: true count,
// running count, depth, bet, floating advantage, and the slice.
template <class V>
inline void roundIndexes(const ZbG& g, RoundInput& in, int32_t depth) {
    statisticsIndexes<V::plain>(g, in.ti, in.ri);
    in.di = depth;
    // (A bet is at least one unit.)
    assert(in.bet >= 1);
    in.bi = std::min(in.bet - 1, kLastBetIndex);
    if constexpr (V::general) {
        if (g.standard.StatsFilterOn != 0 && outsideSlice(g, in)) {
            in.outsideFilter = true;
            in.ti = kOutsideTrue;
            in.ri = kOutsideRunning;
            in.di = kLastDepth;
            in.bi = kLastBetIndex;
        }
    }
    // The floating-advantage cell, kept only with the extended statistics.
    // Whether the count lies in the cells' columns comes at random: the cell
    // is picked by a mask, not branched to (a choice of two values compiles
    // to a branch here). The lean round starts within the shoe.
    in.fi = -1;
    if constexpr (V::mass) {
        const int32_t column = in.ti - kTrueCountZero - g.setup.StrategyStartCount[0];
        int32_t p = g.standard.RoundStartPos;
        if constexpr (V::general) p = clampCount(p, 0, kLastTablePosition);
        assert(p >= 0 && p <= kLastTablePosition);
        const int32_t cell = g.run.FloatRangeByCard[static_cast<uint32_t>(p)] + kFloatClasses * column;
        const bool outside = static_cast<uint32_t>(column) >= static_cast<uint32_t>(kFloatColumns);
        in.fi = cell | -static_cast<int32_t>(outside);
    }
}

}  // namespace

template <class V>
ZBG_FLATTEN int32_t playRound(ZbG& g, CallFrame& call, TableFrame& table) {
    auto& st = g.standard;
    auto& stats = g.stats;
    // 0. A round of a back-counter's search for a new table: sat out, and
    //    no card dealt.
    if constexpr (V::general) {
        if (call.searchRoundsLeft > 0) [[unlikely]] {
            --call.searchRoundsLeft;
            ++stats.zxhndskptot1_[0];
            if constexpr (kBuild.batchTables) quillam::recordSkipped(g, 1, call.searchPosition);
            return 1;
        }
    }
    // 1. The shuffle test (the lean round asks first whether one may be due).
    //    In a batch a replay under way may play the rest of the shoe again
    //    instead (the lean round draws nothing at random, so its second pass
    //    is played only where a split ace drew an ace).
    if ((V::general || shuffleMayBeDue(g, call)) && shuffleDue(g)) [[unlikely]] {
        if constexpr (kBuild.batchTables)
            quillam::shuffleOrReplay(g, call, !V::general);
        else
            shuffle(g, call);
    }
    // 2. The simple counts' additions and cut-off.
    if constexpr (V::general)
        if (st.EasyCountOn != 0) easyCountBeforeRound(g);
    // 2b. A batch keeps where the round starts, for a replay of the rest of
    //     the shoe with aces resplit (the lean round, which deals every
    //     seat in order, only where the tracked player is dealt two aces).
    if constexpr (kBuild.batchTables)
        if (!quillam::replayUnderWay(g) && (V::general || quillam::acePairComing(g)))
            quillam::saveShoePosition(g, call);
    // 3. The round is counted in its shoe.
    ++g.play.ShoeRound;
    // 4. The heat timers.
    if constexpr (V::general)
        if (st.HeatOn != 0) advanceHeat(g, call, g.rnd());
    st.RoundStartPos = g.run.NextCard;
    // 5. The depth of the round.
    int32_t depth = 0;
    if constexpr (V::mass) {
        depth = depthIndex(g);
        stats.zxstatcrddep_[depth] += g.run.NextCard - 1;
        // (The lean round takes the rounds by depth from the hands played by
        // depth at each flush: see flushRoundCounts.)
        if constexpr (V::general) ++stats.zxstathndocc2_[depth];
    }
    // 6. The betting count.
    bettingIndex<V::plain>(g);
    // 7. Back-counting: the player watches, leaves the shoe or sits.
    RoundInput in;
    in.seated = true;
    if constexpr (V::general) {
        st.DealOffsetHole = 2 * st.Players + 1;
        st.DealSize = 2 * st.Players + 2;
        if (g.setup.WongStart[0] != 0) {
            Seating seating = backCount(g, call);
            if (seating == Seating::SkipsShoe && call.newTable) {
                // A player that found its new table at once does not leave the
                // shoe before it has watched a round of it (so that a player
                // who would leave every fresh shoe cannot hold the block up):
                // it sits this round out.
                call.leftOnLeave = false;
                seating = Seating::SitsOut;
            }
            call.newTable = false;
            if (seating == Seating::SkipsShoe) {
                // The player looks for a new shoe: no round is dealt now, and
                // each round of the search is sat out in the rounds that
                // follow.
                logEvent(g, kLogLeftShoe);
                if constexpr (V::mass) {
                    // (Not a round of the shoe's depths.)
                    stats.zxstatcrddep_[depth] -= g.run.NextCard - 1;
                    --stats.zxstathndocc2_[depth];
                }
                if constexpr (kBuild.batchTables) {
                    // Leaving ends the shoe: a first pass goes back for its
                    // second (the block's count goes back with it), which
                    // leaves again where it left.
                    if (quillam::replayUnderWay(g) && quillam::replayAtEndOfShoe(g, call)) return 0;
                }
                call.searchPosition = g.run.NextCard;
                shuffle(g, call);
                call.searchRoundsLeft = g.setup.TableSearchRounds[0];
                call.newTable = call.searchRoundsLeft == 0;
                return 0;
            }
            in.seated = seating == Seating::Plays;
            if (!in.seated) {
                ++stats.zxhndskptot1_[0];
                if constexpr (kBuild.batchTables) quillam::recordSkipped(g, 1);
            }
        }
    }
    // 8. The bet and the round's statistics indexes.
    if (in.seated) {
        const BetDecision bet = decideBet<V::general, V::plain>(g, call);
        if (V::general && !bet.played) {
            // The bankroll cannot cover the bet: the round is sat out and the
            // session ends bankrupt.
            in.seated = false;
            endSessionBankrupt(g, 0);
        }
        in.bet = bet.bet;
    } else {
        afterBet<V::plain>(g);
    }
    if (g.play.ShoeRound > kLastDepth) g.play.ShoeRound = kLastDepth;
    if (!in.seated) {
        st.DealOffsetHole = 2 * st.Players - 1;
        st.DealSize = 2 * st.Players;
    }
    if (in.seated) {
        roundIndexes<V>(g, in, depth);
        if constexpr (V::mass) {
            if (in.outsideFilter) {
                // The depth occupancy of a round outside the slice moves to the last depth.
                stats.zxstatcrddep_[depth] -= g.run.NextCard - 1;
                --stats.zxstathndocc2_[depth];
                stats.zxstatcrddep_[kLastDepth] += g.run.NextCard - 1;
                ++stats.zxstathndocc2_[kLastDepth];
            }
            stats.zxstatRCdep_[in.di] += g.play.RunCount[0];
            stats.zxstatTCdep_[in.di] += g.play.RoundCount[0];
        }
        // 9. The round is counted in its true-count cell (the lean round, whose
        //    every round is a hand played, takes the rounds from the hands
        //    played at each flush: see flushRoundCounts).
        if constexpr (V::general) ++stats.zxsttccntRounds_[in.ti];
    }
    if constexpr (V::general) {
        if (st.EasyCountOn != 0) {
            if (easySubtractAfterBet(g)) easyCountSubtract(g, call.previousSplitHands);
            if (in.seated) resetCountAfterBet(g);
        }
    }
    // 10 - 13. The deal, insurance, the seats, the dealer, settlement and the
    //          round's statistics; the hole card counted.
    RoundOutcome out;
    playTable<V>(g, call, table, in, out);
    if (!out.played) out.lastK = g.play.RoundCount[0];
    // 13b. A batch records the tracked player's round at a flat stake.
    if constexpr (kBuild.batchTables)
        if (in.seated && out.played) quillam::recordRound(g, in.ti, out.result);
    // 14. The session.
    if constexpr (V::general)
        sessionStep(g, in.seated, out.money, in.bet, out.result, out.lastK, shuffleDue(g));
    call.previousResult = in.seated ? out.result : 0;
    call.previousSplitHands = out.splitHands;
    call.previousDoubledHands = out.doubledHands;
    if (out.surrendered) st.LastSurrendered = -1;
    // 15. A card burned after the round; the subtractions at the end of the
    //     round.
    if constexpr (V::general) {
        if (g.setup.BurnAfterRound != 0) {
            if (g.setup.BurnSeen != 0)
                see<V::plain>(g, g.setup.ShoeValues[clampCount(g.run.NextCard, 1, kShoeArrayLast)]);
            ++g.run.NextCard;
        }
        if (st.EasyCountOn != 0 && !easySubtractAfterBet(g)) easyCountSubtract(g, out.splitHands);
    }
    return 1;
}

template <class V>
ZBG_FLATTEN void playChunk(ZbG& g) {
    // The version the run's switches call for (see doSim): the general round
    // plays any game, a lean one only a game without the features it leaves
    // out.
    assert(V::mass == (g.props.Mass != 0));
    assert(V::general || leanRound(g));
    assert(!V::plain || plainCount(g));
    assert(!V::solo || (g.standard.PlayersMin == 1 && g.standard.PlayersMax == 1));
    assert(V::general || V::holeCard == (g.run.NoHoleCard == 0));
    CallFrame call;
    TableFrame table;
    beginCall(g, call);
    beginTable(g, table);
    // A flat bettor's common rounds counted by outcome.
    if constexpr (!V::general && !V::mass) {
        if (call.flatBet >= 0) {
            const int32_t bet = clampCount(call.flatBet, 1, g.setup.MaxBet);
            countOutcomes(g, table, bet, std::min(bet - 1, kLastBetIndex));
        }
    }
    // A batch plays QLMTop million rounds a call, a chunk one million.
    int32_t halves = kHalves;
    if constexpr (kBuild.batchTables) halves = kHalves * std::max<int32_t>(g.props.QLMTop, 1);
    for (int32_t half = 1; half <= halves; ++half) {
        for (int32_t block = 1; block <= kBlocksPerHalf; ++block) {
            startBlock(g, call, half, block);
            if constexpr (kBuild.batchTables) {
                // A block ends only between replays: a shoe replayed with
                // aces resplit is finished in the block that began it, its
                // second pass counted in place of its first. Within the
                // block the round's own shuffle test ends a replay's shoe;
                // past it, the shoe's end is looked for before the block
                // may end.
                for (call.blockRounds = 1;;) {
                    if (call.blockRounds > kBlockRounds) [[unlikely]] {
                        if (quillam::replayUnderWay(g) && shuffleDue(g))
                            if (!quillam::replayAtEndOfShoe(g, call, !V::general)) shuffle(g, call);
                        if (!quillam::replayUnderWay(g)) break;
                    }
                    call.blockRounds += playRound<V>(g, call, table);
                }
            } else {
                for (call.blockRounds = 1; call.blockRounds <= kBlockRounds;)
                    call.blockRounds += playRound<V>(g, call, table);
            }
            flushTable<V>(g, table);
            g.yieldToHost();
            if (g.props.Abort != 0) {
                g.props.Rounds = (block + kBlocksPerHalf * (half - 1)) * kBlockRounds;
                return;
            }
        }
    }
    g.props.Rounds = halves * kBlocksPerHalf * kBlockRounds;
    g.DoCalcSDs();
}

// Every version of the round.
#define ZBG_STANDARD_VERSION(general, mass, solo, plain, hole)                     \
    template void playChunk<RoundVersion<general, mass, solo, plain, hole>>(ZbG&); \
    template int32_t playRound<RoundVersion<general, mass, solo, plain, hole>>(ZbG&, CallFrame&, TableFrame&);
#define ZBG_STANDARD_LEAN_VERSIONS(hole)                   \
    ZBG_STANDARD_VERSION(false, false, false, false, hole) \
    ZBG_STANDARD_VERSION(false, false, true, false, hole)  \
    ZBG_STANDARD_VERSION(false, true, false, false, hole)  \
    ZBG_STANDARD_VERSION(false, true, true, false, hole)   \
    ZBG_STANDARD_VERSION(false, false, false, true, hole)  \
    ZBG_STANDARD_VERSION(false, false, true, true, hole)   \
    ZBG_STANDARD_VERSION(false, true, false, true, hole)   \
    ZBG_STANDARD_VERSION(false, true, true, true, hole)
ZBG_STANDARD_LEAN_VERSIONS(true)
ZBG_STANDARD_LEAN_VERSIONS(false)
ZBG_STANDARD_VERSION(true, false, false, false, true)
ZBG_STANDARD_VERSION(true, true, false, false, true)
#undef ZBG_STANDARD_LEAN_VERSIONS
#undef ZBG_STANDARD_VERSION

namespace {

// The lean round's versions with or without the plain count, with or
// without the hole card.
template <bool Plain, bool HoleCard>
void leanChunk(ZbG& g, bool mass, bool solo) {
    if (mass) {
        if (solo)
            playChunk<RoundVersion<false, true, true, Plain, HoleCard>>(g);
        else
            playChunk<RoundVersion<false, true, false, Plain, HoleCard>>(g);
    } else {
        if (solo)
            playChunk<RoundVersion<false, false, true, Plain, HoleCard>>(g);
        else
            playChunk<RoundVersion<false, false, false, Plain, HoleCard>>(g);
    }
}

template <bool Plain>
void leanChunk(ZbG& g, bool mass, bool solo) {
    if (g.run.NoHoleCard == 0)
        leanChunk<Plain, true>(g, mass, solo);
    else
        leanChunk<Plain, false>(g, mass, solo);
}

}  // namespace

void doSim(ZbG& g) {
    // A batch keeps no extended statistics and no bankroll of its own.
    if constexpr (kBuild.batchTables) g.props.Mass = g.props.CBI = 0;
    const bool mass = g.props.Mass != 0;
    if (!leanRound(g)) {
        if (mass)
            playChunk<RoundVersion<true, true, false>>(g);
        else
            playChunk<RoundVersion<true, false, false>>(g);
        return;
    }
    const bool solo = g.standard.PlayersMin == 1 && g.standard.PlayersMax == 1;
    if (plainCount(g)) {
        leanChunk<true>(g, mass, solo);
        return;
    }
    leanChunk<false>(g, mass, solo);
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
