// The round loop of the Multi-Tracking engine: the chunk and its blocks, the
// shoe and its shuffles, the counts each seat carries from round to round,
// the bets, back-counting and the Big Player. The hands, the dealer and the
// settlement are in hands.h and settle.h, whose out-of-line steps are defined
// here: every step of a round lies in this unit, so that the compiler may
// fold the steps into the round.
#include "engine/multi/multi_round.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/class/inlining.h"
#include "engine/class/rounding.h"
#include "engine/features/real_shuffle.h"
#include "engine/multi/hands.h"
#include "engine/multi/settle.h"
#include "engine/play/shoe_mix.h"
#include "engine/play/sessions.h"
#include "engine/quillam/several_seat_batch.h"

namespace zbg {
inline namespace ZBG_NS {
namespace multi {

namespace {

// Hand-log events of the round loop.
constexpr int32_t kLogEntered = 40;
constexpr int32_t kLogExited = 41;
constexpr int32_t kLogLeftShoe = 42;
constexpr int32_t kLogShuffle = 43;

// Miscellaneous counters (zMiscPots) the frame keeps.
constexpr int kPotShuffles = 7;
constexpr int kPotShoesUsedUp = 10;
constexpr int kPotShoesEntered = 11;
constexpr int kPotShoesExited = 12;
constexpr int kPotShoesLeft = 13;

// The points a count's values give the shoe's cards at positions from..last.
ZBG_ALWAYS_INLINE int32_t cardPoints(const int16_t* values, const int16_t* shoe, int32_t from, int32_t last) {
    int32_t sum = 0;
    for (int32_t p = from; p <= last; ++p)
        sum += values[shoe[p]];
    return sum;
}

// Back-counting states (OutState).
constexpr int32_t kPlaying = 0;
constexpr int32_t kWaiting = -1;
constexpr int32_t kOutUntilShuffle = 1;

// The Big Player's states between his call and his arrival.
constexpr int32_t kBigPlayerAway = -1000;
constexpr int32_t kBigPlayerSignalled = -999;
constexpr int32_t kBigPlayerNotComing = 1000;
// An entry rule that no count meets.
constexpr int32_t kNoEntry = 1000;

// The last round's play kept for the last-hand rules: a split.
constexpr int32_t kLastPlaySplit = 1;

// The bet-table column of the last round before a shuffle.
constexpr int32_t kLastRoundColumn = 199;
// A bet code above this carries extra hands.
constexpr int32_t kMultiHandCode = 1000;
constexpr int32_t kMaxExtraHands = 6;

}  // namespace

bool plainGame(const ZbG& g) {
    const auto& sim = g.setup.SimSetup;
    bool plain = sim.DebugOn == 0 && g.setup.LogRounds <= 0 && g.run.BigPlayerOn == 0 && sim.SessionDataOn == 0 &&
                 g.setup.FixedBonusCount <= 0 && g.setup.RebatePerHand == 0 && g.setup.CardsFaceDown == 0 && g.setup.CsmOn == 0 &&
                 g.run.NoHoleCard == 0 && g.setup.ExactPairs == 0 && sim.Redouble == 0 && sim.DoubleDownRescue == 0 &&
                 g.run.CdStandOn == 0 && g.run.CdDoublePresent == 0 && g.run.CdSurrenderPresent == 0 &&
                 g.run.CdSplitPresent == 0;
    for (const int32_t flag : g.run.DealerErrorFlags)
        plain = plain && flag == 0;
    for (int32_t s = 0; s < g.setup.SeatCount; ++s)
        plain = plain && g.setup.WongStart[s] == 0 && g.run.WongState[s] == 0 && g.setup.SecondBox[s] == 0 &&
                g.run.SideCountOn[s] == 0 && g.run.SideCountPlayOn[s] == 0 && g.run.TenSideCountOn[s] == 0 &&
                g.run.AceAdjustOn[s] == 0 && g.run.PerCardValuesOn[s] == 0 && g.setup.CountByRound[s] == 0 &&
                g.setup.ProgressionOn[s] == 0 && g.run.BetErrorEvery[s] <= 0 && g.run.PlayErrorEvery[s] <= 0 &&
                g.setup.BetByDepth[s] == 0 && g.setup.BetByBankroll[s] == 0 && g.setup.BetAlternating[s] == 0 &&
                g.run.MultiStrategyOn[s] == 0 && g.run.BankrollSwitching[s] == 0 && g.run.CardSwitching[s] == 0 &&
                g.setup.LastRoundOn[s] == 0 && g.setup.EntryBet[s] <= 0 && g.setup.TcBeforeInsurance[s] == 0 &&
                g.setup.TcBeforeFirstDecision[s] == 0 && g.setup.TcBeforeCloseDecision[s] == 0;
    return plain;
}

MultiRound::MultiRound(ZbG& engine)
    : g(engine), path_(plainGame(engine) ? MultiPath::Plain : MultiPath::General) {
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        countLeader_[s] = s;
        for (int32_t t = 0; t < s; ++t)
            if (std::equal(std::begin(g.run.CountValues[s]), std::end(g.run.CountValues[s]),
                           std::begin(g.run.CountValues[t]))) {
                countLeader_[s] = t;
                break;
            }
        const bool counts = std::any_of(std::begin(g.run.CountValues[s]), std::end(g.run.CountValues[s]),
                                        [](int16_t v) { return v != 0; });
        if (s < g.setup.SeatCount && countLeader_[s] == s && counts) leaders_[leaderCount_++] = s;
        if (s < g.setup.SeatCount && g.run.SideCountOn[s] != 0) keepSeenCards_ = true;
    }
    for (int32_t zombie = 0; zombie <= 1; ++zombie)
        for (int32_t total = 0; total < kOutcomeTotals; ++total)
            for (int32_t dealer = 0; dealer < kOutcomeTotals; ++dealer)
                outcome_[zombie][total][dealer] =
                    static_cast<int8_t>(outcomeByRules(total, dealer, zombie ? 7 : 2));
    if (path_ == MultiPath::Plain)
        for (int32_t s = 0; s < g.setup.SeatCount; ++s)
            flatBet_[s] = flatBetOf(s);
    setDealEnd();
    // The values that start afresh at every call.
    g.play.ForceShuffle = 0;
    g.play.BpCountDown = kBigPlayerAway;
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        g.play.LastResult[s] = 0;
        g.play.SeatBet[s] = 0;
        g.play.BetErrorCount[s] = 0;
        g.play.ExtraHandBet[s] = 0;
        g.play.HandStreak[s] = 0;
        g.play.HourResult[s] = 0;
        g.play.HourStreak[s] = 0;
    }
    g.play.ExactPairP = g.setup.ExactPairFactor != 0 ? 1.0 / g.setup.ExactPairFactor : 0.0;
    // The rebate's factors, for every round of the call.
    assert(g.setup.MaxBet <= kMostSeatBet);
    rebateFraction_ = (1000.0 - g.setup.RebateFactor) / 1000.0;
    for (int32_t bet = 0; bet <= kMostSeatBet; ++bet)
        surrenderRebate_[bet] = roundToLong(-bet * (g.setup.RebateFactor - 500.0) / 100.0);
}

// A seat of the plain version bets from the first block of its tables by
// the count's column 0..21, in the row of its last bet, after a win from
// the first table and else from the second; a tie may keep the last bet
// instead. Its bet is flat when no rule keeps the last bet and every cell
// it can read holds the same bet (1..1000, one hand): in the row in force
// now and in the row of that bet, which every later round reads.
int32_t MultiRound::flatBetOf(int32_t s) const {
    const int32_t v = g.setup.BetTable1[s][1][0];
    if (v < 1 || v > kMultiHandCode) return 0;
    if (g.setup.ProgressionRules[s][6] == 2 || g.setup.ProgressionRules[s][7] == 2) return 0;
    const int32_t rows[] = {g.run.BetRow[s], std::min(v, g.setup.MaxBet)};
    for (const int32_t r : rows) {
        const int32_t row = clampInt(r, 0, kBetRows - 1);
        for (int32_t c = 0; c < 22; ++c)
            if (g.setup.BetTable1[s][row][c] != v || g.setup.BetTable2[s][row][c] != v) return 0;
    }
    return v;
}

// ---------------------------------------------------------------------------
// The chunk.

void MultiRound::playChunk() {
    // A batch plays QLMTop million rounds a call, a chunk one million.
    int32_t halves = kHalves;
    if constexpr (kBuild.batchTables) halves = kHalves * std::max<int32_t>(g.props.QLMTop, 1);
    for (int32_t half = 1; half <= halves; ++half) {
        for (int32_t block = 1; block <= kBlocksPerHalf; ++block) {
            blockSetUp();
            // One round with the debug cards, and the call ends there.
            if (g.setup.SimSetup.DebugOn != 0) {
                if (g.props.Mass != 0)
                    playRound<GeneralRound<true>>();
                else
                    playRound<GeneralRound<false>>();
                g.props.Abort = -1;
                g.props.Rounds = 1;
                return;
            }
            const bool mass = g.props.Mass != 0;
            // A batch's block ends only between replays: a shoe replayed
            // with aces resplit is finished in the block that began it.
            for (blockRound_ = 1; blockRound_ <= kBlockRounds || replayGoesOn(); ++blockRound_) {
                if (path_ == MultiPath::Plain) {
                    if (mass)
                        playRound<PlainRound<true>>();
                    else
                        playRound<PlainRound<false>>();
                } else {
                    if (mass)
                        playRound<GeneralRound<true>>();
                    else
                        playRound<GeneralRound<false>>();
                }
            }
            g.yieldToHost();
            if (g.props.Abort != 0) {
                g.props.Rounds = (half - 1) * (kChunkRounds / kHalves) + block * kBlockRounds;
                return;
            }
        }
        // A batch stops early once more than half the rounds asked for began
        // within the start depth.
        if constexpr (kBuild.batchTables) {
            if (half < halves && quillam::stopsEarly(g)) {
                g.props.Rounds = half * (kChunkRounds / kHalves);
                quillam::findLowestCount(g);
                return;
            }
        }
    }
    if constexpr (kBuild.batchTables) {
        g.props.Rounds = halves * (kChunkRounds / kHalves);
        return;
    }
    g.DoCalcSDs();
    g.props.Rounds = kChunkRounds;
}

void MultiRound::blockSetUp() {
    const auto& sim = g.setup.SimSetup;
    const auto& seats = g.setup.SeatSetup;
    // 1. A variable cut card is placed afresh once per block (a batch keeps
    //    its fixed cut).
    if (!kBuild.batchTables && g.setup.PenetrationMode == 2) {
        const double range = sim.PenetrationVariation;
        int32_t cut = g.setup.ShoeSize - sim.ShufflePointCards + 1;
        cut = roundToLong(cut + 2.0 * range * g.rnd() - range);
        g.setup.CutBase = std::max(std::min(cut, g.setup.ShoeSize - 1), 5);
    }
    // 2. Fixed rounds less the players.
    if (g.setup.PenetrationMode == 1 && seats.PlayersPlusRoundsOn != 0)
        g.setup.MaxShoeRounds = std::max<int32_t>(seats.PlayersPlusRounds - g.setup.SeatCount, 1);
    // 3. The cards each seat does not see of what was dealt, for a seat that
    //    takes its true count from the cards it has seen.
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        g.play.UnseenCards[s] = 0;
        if (s >= g.setup.SeatCount || g.setup.SeenBasisCards[s] == 0) continue;
        int32_t unseen = g.setup.CardsFaceDown != 0 ? 2 * s - 1 : 1;
        if (g.run.NoHoleCard != 0) unseen -= 1;
        g.play.UnseenCards[s] = std::max(unseen, 0);
    }
    // 4. The random card positions are refilled for the block.
    g.InitRNG();
}

// ---------------------------------------------------------------------------
// The shoe.

// Worked out without branches: where the shoe stands comes at random.
bool MultiRound::shuffleDue(int32_t extraCards) const {
    const bool cut = g.run.NextCard + extraCards >= g.play.CutCard;
    const bool rounds = g.play.ShoeRound + 1 >= g.setup.MaxShoeRounds;
    // A shoe whose cards cannot even give every seat and the dealer their
    // first two cards is shuffled in every mode.
    const bool empty = (g.setup.CsmOn == 0) &
                       (g.run.NextCard + extraCards + 2 * g.setup.SeatCount + 2 > g.setup.ShoeSize + 1);
    const bool byPenetration = g.setup.PenetrationMode == 3 ? cut & rounds : cut | rounds;
    return (g.run.NextCard == 10000) | (g.play.ForceShuffle != 0) | byPenetration | empty;
}

void MultiRound::logEvent(int32_t seat, int32_t code) {
    if (g.setup.LogRounds <= 0) return;
    int32_t s = seat, t = code;
    g.DoKLogW(s, t);
}

template <class V>
void MultiRound::newShoe() {
    // 1. The back-counting events of the shoe that ends.
    if (enteredSeat_ > 0) ++g.stats.zMiscPots_[kPotShoesEntered];
    if (exitedSeat_ > 0) ++g.stats.zMiscPots_[kPotShoesExited];
    if (leftShoeSeat_ > 0) {
        ++g.stats.zMiscPots_[kPotShoesLeft];
        logEvent(leftShoeSeat_ - 1, kLogLeftShoe);
    }
    if (shuffleLogged_) logEvent(0, kLogShuffle);
    shuffleLogged_ = true;
    enteredSeat_ = exitedSeat_ = leftShoeSeat_ = 0;
    // 1b. A batch's shoe whose first pass ends is played again from the
    //     round in which aces were first split, with aces resplit.
    if constexpr (kBuild.batchTables) {
        // A seat that left ends the first pass, and its search waits: the
        // second pass takes the search as it stood at the round it starts
        // from, and a seat leaves it where it leaves it, and searches then.
        if (quillam::seatsReplayAtEndOfShoe(g, blockRound_, searchRoundsLeft_, samePlayTwice())) {
            ++g.props.xnumshuffle;
            firstRoundOfShoe_ = g.play.ShoeRound < 0;
            g.play.ForceShuffle = 0;
            shoeUsedUp_ = false;
            setDealEnd();
            return;
        }
    }
    // 2. Back-counters wait outside the game; the last-hand rules start
    //    afresh with the shoe. The plain version has no back-counters.
    if constexpr (V::general) {
        bool anyBackCounter = false;
        for (int32_t s = 0; s < g.setup.SeatCount; ++s)
            if (g.setup.WongStart[s] != 0) {
                g.run.WongState[s] = kWaiting;
                anyBackCounter = true;
            }
        if (anyBackCounter)
            for (int32_t s = 0; s < g.setup.SeatCount; ++s)
                if (g.play.LastPlayKind[s] != kLastPlaySplit) g.play.LastPlayKind[s] = 0;
    }
    // 3. The shuffle is counted and the shoe starts again: its rounds, the
    //    first round's entry bets, a new shoe asked for, the continuous
    //    shuffler's load and the cards it may deal; the Big Player is away.
    ++g.props.xnumshuffle;
    if (g.run.BigPlayerOn != 0) g.play.BpCountDown = kBigPlayerAway;
    g.play.ShoeRound = -1;
    firstRoundOfShoe_ = true;
    g.play.ForceShuffle = 0;
    g.csm.CsmLoad = -1;
    shoeUsedUp_ = false;
    setDealEnd();
    // 4. The physical shuffle (the continuous shuffler keeps its own cards).
    if (g.setup.CsmOn == 0) physicalShuffle();
}

void MultiRound::physicalShuffle() {
    ++g.stats.zMiscPots_[kPotShuffles];
    // The set-up's cards in a new order, every order equally likely.
    layOutAndMixFreshShoe(g);
    const int32_t burn = clampInt(g.setup.BurnCards, 0, std::max(g.setup.ShoeSize - 1, 0));
    g.run.NextCard = burn + 1;
    g.play.CutCard = g.setup.CutBase;
    restartCountsAtShuffle(g);
}

// A round that needs more cards than the shoe has left is dealt on from the
// discards of the earlier rounds, shuffled (the cards of this round stay on
// the table), and the next round starts a new shoe. With the continuous
// shuffler the machine is asked for more cards first.
int32_t MultiRound::dealBeyondShoe() {
    if (g.setup.CsmOn != 0 && !shoeUsedUp_) {
        csmEjectUntil(g, g.run.NextCard);
        setDealEnd();
        if (g.run.NextCard <= dealEnd_) {
            const int32_t p = g.run.NextCard++;
            return g.setup.ShoeValues[p];
        }
    }
    if (!shoeUsedUp_) {
        shoeUsedUp_ = true;
        ++g.stats.zMiscPots_[kPotShoesUsedUp];
        g.play.ForceShuffle = -1;
        discardEnd_ = roundFirstCard_ - 1;
        // The discards, positions 1 .. the round's first card - 1, shuffled
        // in place (Fisher-Yates from the engine's card generator).
        for (int32_t i = discardEnd_; i > 1; --i) {
            const int32_t j = 1 + std::min(static_cast<int32_t>(g.ranmarNext() * i), i - 1);
            std::swap(g.setup.ShoeValues[i], g.setup.ShoeValues[j]);
            std::swap(g.setup.ShoeCards[i], g.setup.ShoeCards[j]);
        }
        g.run.NextCard = 1;
        setDealEnd();
    }
    if (g.run.NextCard <= discardEnd_) {
        const int32_t p = g.run.NextCard++;
        return g.setup.ShoeValues[p];
    }
    // Every card of the shoe is on the table: nothing more can be dealt.
    outOfCards_ = true;
    return 0;
}

int32_t MultiRound::decisionPosition(int32_t s) const {
    if (g.setup.SeenBasisTray[s] != 0) return g.play.CountedFrom;
    return g.run.NextCard - g.play.UnseenCards[s];
}

// ---------------------------------------------------------------------------
// Counts carried from round to round.

template <class V>
ZBG_ALWAYS_INLINE void MultiRound::countLastRound() {
    // 1. Every round but the first of a shoe: the saved counts plus every card
    //    of the last round, seen during it or not (a burned card stays unseen
    //    unless the dealer shows it).
    if (g.play.ShoeRound > 0) {
        const int32_t from = std::max(g.play.CountedFrom, 1);
        int32_t last = g.run.NextCard - 1;
        if (g.setup.BurnAfterRound != 0 && g.setup.BurnSeen == 0) last = g.run.NextCard - 2;
        last = std::min(last, g.setup.CsmOn != 0 ? g.csm.CsmFill - 1 : g.setup.ShoeSize);
        int32_t points[kMaxSeats] = {};
        for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
            const int32_t leader = countLeader_[s];
            if (leader == s) points[s] = cardPoints(g.run.CountValues[s], g.setup.ShoeValues, from, last);
            g.play.RunCount[s] = g.play.RoundStartCount[s] + points[leader];
            if constexpr (V::general) {
                if (g.run.SideCountOn[s] == 0) continue;
                int32_t side = g.play.RoundStartSide[s], aces = g.play.RoundStartAces[s], tens = g.play.RoundStartTens[s];
                int32_t perCard = g.play.RoundStartCardCount[s];
                for (int32_t p = from; p <= last; ++p) {
                    const int32_t v = g.setup.ShoeValues[p];
                    if (g.run.SideCountPlayOn[s] != 0) side += g.setup.SideCountValues[s][v];
                    if (g.run.PerCardValuesOn[s] != 0)
                        perCard += g.run.CardCountValues[clampInt(g.setup.ShoeCards[p], 1, 52)][s];
                    aces += v == 1;
                    tens += v == 10;
                }
                g.play.SideCount[s] = side;
                g.play.AcesSeen[s] = aces;
                g.play.TensSeen[s] = tens;
                g.play.CardCount[s] = perCard;
            }
        }
    }
    // 2. The counts the next round starts from.
    for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
        g.play.RoundStartCount[s] = g.play.RunCount[s];
        if constexpr (V::general) {
            g.play.RoundStartSide[s] = g.play.SideCount[s];
            g.play.RoundStartAces[s] = g.play.AcesSeen[s];
            g.play.RoundStartTens[s] = g.play.TensSeen[s];
            g.play.RoundStartCardCount[s] = g.play.CardCount[s];
        }
    }
}

template <class V>
ZBG_ALWAYS_INLINE void MultiRound::bettingCounts() {
    // 3. The count each seat bets by (RoundCount: true count + 40, or the
    //    running count for a seat betting by it) and its running count as
    //    the back-counting rules read it (BetCount).
    const int32_t position = std::min(g.run.NextCard, kShoePositions - 1);
    for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
        const bool perCard = V::general && g.run.PerCardValuesOn[s] != 0;
        if (g.setup.BetsByRunningCount[s] != 0) {
            if (perCard) {
                g.play.RoundCount[s] = clampInt(g.play.RunCount[s] + g.play.CardCount[s], kTcRunningLow, kTcRunningHigh);
            } else {
                g.play.RunCount[s] = clampInt(g.play.RunCount[s], kTcRunningLow, kTcRunningHigh);
                g.play.RoundCount[s] = g.play.RunCount[s];
            }
            g.play.BetCount[s] = g.play.RoundCount[s];
        } else {
            int32_t v = g.play.RunCount[s];
            if (V::general && g.run.AceAdjust[s] != 0)
                v += (g.setup.ExpectedAces[position] - g.play.AcesSeen[s]) * g.run.AceAdjust[s];
            else if (perCard)
                v += g.play.CardCount[s];
            g.play.RoundCount[s] = trueCountAt(s, v, g.run.NextCard);
            g.play.BetCount[s] = g.play.RunCount[s];
        }
    }
    // 4. The round starts here.
    g.play.CountedFrom = g.run.NextCard;
    roundFirstCard_ = g.run.NextCard;
}

// ---------------------------------------------------------------------------
// Big Player and back-counting.

void MultiRound::bigPlayerSignal() {
    if (g.run.BigPlayerOn == 0 || g.play.BpCountDown != kBigPlayerAway) return;
    const int32_t bp = g.setup.LastPlayerFirstSeat;
    if (bp < 0 || bp >= g.setup.SeatCount) return;
    if (g.play.RoundCount[bp] >= g.run.BpCountByPosition[std::min(g.run.NextCard, kShoePositions - 1)])
        g.play.BpCountDown = kBigPlayerSignalled;
}

void MultiRound::bigPlayerAtBet(int32_t bp, int32_t row) {
    const int32_t position = std::min(g.run.NextCard, kShoePositions - 1);
    bigPlayerSignal();
    if (g.play.BpCountDown == kBigPlayerAway) {
        g.setup.WongEntryRule[row] = kNoEntry;
    } else {
        // A signal just given draws his arrival.
        if (g.play.BpCountDown == kBigPlayerSignalled) {
            const auto r = static_cast<int32_t>(g.rnd() * 100.0f);
            const int32_t* arrival = g.run.BpEntryCumulative;
            int32_t state = 1;
            if (r >= arrival[0]) state = 2;
            if (r >= arrival[1]) state = 3;
            if (r >= arrival[2]) state = 4;
            if (r >= arrival[3]) state = kBigPlayerNotComing;
            g.play.BpCountDown = state;
        }
        // The count-down stops at 0 once he sits at the table.
        if (g.play.BpCountDown > 0 && g.play.BpCountDown-- == 1) {
            if (g.play.RoundCount[bp] < g.run.BpCodeByPosition[position]) {
                g.play.BpCountDown = kBigPlayerAway;
            } else {
                g.setup.AfterExitState[bp] = kOutUntilShuffle;
                g.setup.WongEntryRule[row] = 4;
                g.setup.WongEntryLevel[row] = g.run.BpCodeByPosition[position] - 40;
            }
        }
    }
    // His further seats follow his first.
    for (int32_t s = bp + 1; s < g.setup.SeatCount && g.setup.SecondBox[s] != 0; ++s) {
        g.setup.AfterExitState[s] = g.setup.AfterExitState[s - 1];
        const int32_t to = s, from = s - 1;  // the rows of sub-strategy 0
        g.setup.WongEntryRule[to] = g.setup.WongEntryRule[from];
        g.setup.WongEntryLevel[to] = g.setup.WongEntryLevel[from];
    }
}

// Returns false when the seat stays: at a shoe found at once (no round to
// search), a seat that would leave at once sits the round out instead, so
// that a seat that leaves every fresh shoe cannot hold the block up.
bool MultiRound::leaveShoe(int32_t s) {
    if (newTable_) return false;
    leftShoeSeat_ = s + 1;
    searchRoundsLeft_ += g.setup.TableSearchRounds[s];
    return true;
}

// One round of the search for a new table: every seat sits it out, and no
// card is dealt. The batch's player misses it as one round, however many
// seats sit at the table.
void MultiRound::searchRound() {
    --searchRoundsLeft_;
    for (int32_t s = 0; s < g.setup.SeatCount; ++s)
        ++g.stats.zxhndskptot1_[s];
    if constexpr (kBuild.batchTables) quillam::recordSeatsSkipped(g, 1);
}

// Returns false when the seat leaves the shoe.
bool MultiRound::backCount(int32_t s, int32_t row) {
    int32_t& state = g.run.WongState[s];
    const int32_t seatRc = g.play.BetCount[s];  // running count as the rules read it
    const int32_t betCount = g.play.RoundCount[s];
    if (state < kWaiting) ++state;
    if (state == kWaiting) {
        if (g.run.NextCard >= g.setup.LastEntryPosition[s]) return true;
        const int32_t level = g.setup.WongEntryLevel[row];
        const int32_t leave = g.setup.WongLeaveLevel[row];
        bool enter = false;
        switch (g.setup.WongEntryRule[row]) {
            case 1:
                enter = true;
                break;
            case 2:
                enter = g.play.ShoeRound + 1 >= level;
                break;
            case 3:
                // (A seat that may not leave yet sits the round out.)
                if (leave + 70 >= seatRc) return !leaveShoe(s);
                enter = seatRc >= level + 70;
                break;
            case 4:
                if (leave + 40 >= betCount) return !leaveShoe(s);
                enter = betCount >= level + 40;
                break;
            case 5:
                enter = level + 70 >= seatRc;
                break;
            case 6:
                enter = level + 40 >= betCount;
                break;
            default:
                break;
        }
        if (enter) {
            state = kPlaying;
            enteredSeat_ = s + 1;
            logEvent(s, kLogEntered);
        }
        return true;
    }
    if (state != kPlaying) return true;
    // The seat's own last round decides whether it may leave.
    const int32_t last = g.play.LastResult[s];
    switch (g.setup.WongExitLimit[s]) {
        case 1:
            if (!(last < 0)) return true;
            break;
        case 2:
            if (!(last > 0)) return true;
            break;
        case 3:
            if (last == 0) return true;
            break;
        default:
            break;
    }
    const int32_t level = g.setup.WongExitLevel[row];
    bool exits = false;
    switch (g.setup.WongExitRule[row]) {
        case 2:
            if (g.play.ShoeRound + 1 >= level) {
                state = kOutUntilShuffle;
                exits = true;
            }
            break;
        case 3:
            exits = seatRc <= level + 70;
            break;
        case 4:
            exits = betCount <= level + 40;
            break;
        case 5:
            exits = seatRc >= level + 70;
            break;
        case 6:
            exits = betCount >= level + 40;
            break;
        default:
            break;
    }
    if (!exits) return true;
    if (g.setup.WongExitRule[row] != 2) {
        exitedSeat_ = s + 1;
        state = g.setup.AfterExitState[s];
    }
    logEvent(s, kLogExited);
    return g.setup.LeaveTableOnExit[s] == 0 || !leaveShoe(s);
}

// ---------------------------------------------------------------------------
// Bets.

template <class V>
ZBG_ALWAYS_INLINE bool MultiRound::betOf(int32_t s) {
    const int32_t position = std::min(g.run.NextCard, kShoePositions - 1);
    // Out or waiting: no hand this round (booked by the caller once the
    // round is sure to be played here).
    if (V::general && g.run.WongState[s] != kPlaying) {
        g.play.SeatBet[s] = 0;
        g.play.LastBet[s] = g.setup.EntryBet[s];
        g.run.BetRow[s] = 0;
        return true;
    }
    int32_t bet = std::max<int32_t>(g.play.LastBet[s], 1);
    // A further seat of a player plays the extra hand its first seat gave it.
    if (V::general && g.setup.SecondBox[s] != 0) {
        bet = g.play.ExtraHandBet[s];
        g.play.ExtraHandBet[s] = 0;
        if (bet <= 0) {
            g.play.SeatBet[s] = 0;
            return false;
        }
    } else if (V::general && firstRoundOfShoe_ && g.setup.EntryBet[s] > 0) {
        bet = g.setup.EntryBet[s];
    } else if (!V::general && flatBet_[s] > 0) {
        // Every cell the seat can read holds this bet.
        bet = flatBet_[s];
    } else {
        // (a) The last-hand status and the activity rules of the last round.
        int32_t status = g.play.LastResult[s];
        bool fromTable = true;
        const bool atOrAbove = g.setup.BetsByRunningCount[s] != 0 ? g.play.RoundCount[s] >= g.run.DeckTotalRc[s]
                                                            : g.play.RoundCount[s] >= g.run.DeckTotalTc[s];
        const int32_t side = atOrAbove ? 1 : 0;
        if (V::general && g.setup.ProgressionOn[s] != 0 && g.play.LastPlayKind[s] != 0) {
            const int32_t rule = g.setup.ProgressionRules[s][2 * (g.play.LastPlayKind[s] - 1) + side];
            if (rule == 2)
                fromTable = false;
            else if (rule != 3)
                status = rule;
        }
        // (b) After a tie, the tie rule of the same side ("off" keeps the tie).
        if (fromTable && status == 0) {
            const int32_t rule = g.setup.ProgressionRules[s][6 + side];
            if (rule == 2)
                fromTable = false;
            else if (rule != 3)
                status = rule;
        }
        if (fromTable) {
            // (c) The pivot of the sub-strategy in force by cards dealt.
            int32_t rowOffset = 0;
            int32_t pivot = g.setup.CountBase[s];
            if (V::general && g.setup.BetByDepth[s] != 0) {
                rowOffset = g.setup.BetColumnOffset[s][position];
                pivot = g.setup.CountBaseByBlock[s][clampInt(rowOffset, 0, 154)];
            }
            // (d) The count row: 0 below the pivot, 1 at it, 21 from 20 above.
            int32_t row;
            if (g.setup.BetsByRunningCount[s] != 0) {
                const int32_t c = std::max<int32_t>(g.play.BetCount[s], 0);
                row = std::clamp(c - pivot - 69, 0, 21);
            } else {
                const int32_t c = g.play.RoundCount[s];
                row = std::clamp(c - pivot - 39, 0, 21);
            }
            // (e) The sub-strategy in force.
            if constexpr (V::general) {
                if (g.setup.BetByBankroll[s] != 0) rowOffset += g.play.BankrollBetShift[g.setup.SeatPlayer[s]];
                if (g.setup.BetAlternating[s] != 0) {
                    int32_t& alternate = g.play.AlternateColumn[g.setup.SeatPlayer[s]];
                    alternate += 22;
                    if (alternate >= 44) alternate = 0;
                    rowOffset += alternate;
                }
            }
            row = clampInt(row + rowOffset, 0, kBetColumns - 1);
            // (f) The last round before the shuffle.
            if (V::general && g.setup.LastRoundOn[s] != 0 && shuffleDue(g.setup.LastRoundCards[s]))
                g.run.BetRow[s] = kLastRoundColumn;
            const int32_t lastBet = clampInt(g.run.BetRow[s], 0, kBetRows - 1);
            // (g) After a win, or after a loss or a tie. The last result comes
            //     at random: the table is picked by address, without a branch.
            const int16_t* const tables[2] = {&g.setup.BetTable2[s][lastBet][row],
                                              &g.setup.BetTable1[s][lastBet][row]};
            bet = *tables[status >= 1];
            // The rule against a big bet on a low bankroll: the player's
            // session ends bankrupt, and the round is played on with the new
            // bankroll.
            if constexpr (V::general)
                if (bet > 0) {
                    int32_t hands = 1, units = bet;
                    while (units > kMultiHandCode && hands <= kMaxExtraHands) {
                        units -= kMultiHandCode;
                        ++hands;
                    }
                    (void)sessionEndsBeforeBigBet(g, s, hands * std::min(units, g.setup.MaxBet));
                }
        }
    }
    // A seat betting by its running count and playing by its true count
    // plays by its true count.
    if (g.setup.BetsByRunningCount[s] != 0 && g.setup.RunningCountOnly[s] == 0) {
        int32_t v = g.play.RunCount[s];
        if (V::general && g.run.AceAdjust[s] != 0)
            v += (g.setup.ExpectedAces[position] - g.play.AcesSeen[s]) * g.run.AceAdjust[s];
        g.play.RoundCount[s] = trueCountAt(s, v, g.run.NextCard);
    }
    // Betting errors: every n-th round one unit becomes two, anything else one.
    if (V::general && g.run.BetErrorEvery[s] > 0 && ++g.play.BetErrorCount[s] >= g.run.BetErrorEvery[s]) {
        g.play.BetErrorCount[s] = 0;
        bet = bet == 1 ? 2 : 1;
    }
    if (bet < 1) bet = 1;
    // A batch bets flat: the player one hand, or its hands from the
    // second-hand count on.
    if constexpr (kBuild.batchTables)
        if (s == 0) bet = quillam::playerBetCode(g, batchCountIndex(0), g.setup.SeatSetup.SeatHands[0]);
    g.play.LastBet[s] = bet;
    if (bet <= kMultiHandCode) [[likely]] {
        bet = std::min(bet, g.setup.MaxBet);
        g.run.BetRow[s] = bet;
    } else {
        int32_t extra = 0;
        while (bet > kMultiHandCode && extra < kMaxExtraHands) {
            bet -= kMultiHandCode;
            ++extra;
        }
        bet = std::min(bet, g.setup.MaxBet);
        g.run.BetRow[s] = std::min((extra + 1) * bet, kBetRows - 1);
        // The extra hands go to the player's own further seats.
        const int32_t block =
            clampInt(g.setup.BetByDepth[s] != 0 ? g.setup.BetColumnOffset[s][position] / 22 : 0, 0, kBetBlocks - 1);
        const int32_t step = g.setup.MultiHandIncrement[s][block];
        for (int32_t k = 1; k <= extra && s + k < g.setup.SeatCount && g.setup.SecondBox[s + k] != 0; ++k)
            g.play.ExtraHandBet[s + k] = clampInt(bet + k * step, 1, g.setup.MaxBet);
    }
    g.play.SeatBet[s] = bet;
    return false;
}

template <class V>
ZBG_ALWAYS_INLINE void MultiRound::statisticsCells(int32_t s) {
    SeatRound& r = seat_[s];
    const int32_t count = g.play.RoundCount[s];
    const int32_t tc = g.setup.RunningCountOnly[s] != 0 ? clampInt(count - 30, 0, 80) : clampInt(count, 0, 80);
    r.tcIdx = tc + 81 * s;
    // The bet-size cells are the seat's, as the hand-type cells beside them:
    // the results are gathered seat by seat and summed by player there.
    const int32_t bet = g.play.SeatBet[s];
    r.betSizeIdx = 56 * s + (bet < 51 ? std::max(bet - 1, 0) : 50);
    r.handTypeBase = 56 * s;
    r.indexed = true;
    if (!V::mass) return;
    const int32_t rc =
        g.play.RunCount[s] + (V::general && g.run.PerCardValuesOn[s] != 0 ? g.play.CardCount[s] : 0);
    r.rcIdx = clampInt(rc, 0, 140) + 141 * s;
    const int32_t depth =
        g.setup.SimSetup.DepthByQuarterDecks != 0 ? clampInt(g.play.CountedFrom / 13, 0, kLastShoeRound) : g.play.ShoeRound;
    r.depthIdx = depth + 80 * s;
    const int32_t over = count - 40 - g.setup.StrategyStartCount[s];
    r.fIdx =
        static_cast<uint32_t>(over) <= 10u
            ? g.run.FloatRangeByCard[clampInt(g.play.CountedFrom, 0, kShoePositions - 1)] + 8 * over + 88 * s
            : -1;
}

// Every seat's bet in play order, with the Big Player and the back-counting
// rules before it. Returns false when a seat left the shoe.
template <class V>
ZBG_ALWAYS_INLINE bool MultiRound::placeBets() {
    const int32_t position = std::min(g.run.NextCard, kShoePositions - 1);
    [[maybe_unused]] uint32_t satOut = 0;  // one bit a seat
    for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
        seat_[s].indexed = false;
        if constexpr (V::general) {
            // 2. The back-counting row of the seat's sub-strategy.
            int32_t row = s + g.setup.WongRowOffset[s][position];
            if (g.setup.BetByBankroll[s] != 0) row = s + g.play.BankrollWongShift[g.setup.SeatPlayer[s]];
            row = clampInt(row, 0, kWongRows - 1);
            // 3. The Big Player.
            if (g.run.BigPlayerOn != 0 && s == g.setup.LastPlayerFirstSeat) bigPlayerAtBet(s, row);
            // 4. Back-counting, for a player's first seat.
            if (g.setup.WongStart[s] != 0 && g.setup.SecondBox[s] == 0 && !backCount(s, row)) return false;
        }
        // 6. The bet.
        if (betOf<V>(s)) satOut |= 1u << s;
        // 9. A further seat bets as its player's first seat counts.
        if (V::general && g.setup.SecondBox[s] != 0 && s > 0) {
            if (g.play.SeatBet[s] <= 0) continue;
            g.play.RoundCount[s] = g.play.RoundCount[s - 1];
        }
        statisticsCells<V>(s);
    }
    // 10. The rounds sat out, booked once the pass has gone through every
    //     seat: a seat that leaves the shoe starts the round again at a new
    //     shoe, where the seats before it are passed again. The batch's
    //     player (the first seat) misses the round once, whoever else sits
    //     it out.
    if constexpr (V::general) {
        for (int32_t s = 0; s < g.setup.SeatCount; ++s)
            if ((satOut >> s) & 1u) ++g.stats.zxhndskptot1_[s];
        if constexpr (kBuild.batchTables)
            if (satOut & 1u) quillam::recordSeatsSkipped(g, 1);
    }
    return true;
}

// The steps 6 and 7 of a plain round (no side counts, per-card values, ace
// adjustment, back-counting, Big Player, further seats, ...), seat by seat
// in one pass: the counts carried from the last round, the betting count,
// the bet, the statistics cells and the round counted, and the seat's hands
// of the last round cleared for the deal. No seat reads another's values of
// these steps but the points of the group it counts with, whose first seat
// comes first.
template <class V>
ZBG_ALWAYS_INLINE void MultiRound::seatsAtPlainRoundStart() {
    static_assert(!V::general, "the general round goes through each step of its own");
    // The cards of the last round, for every round but the first of a shoe.
    const bool countCards = g.play.ShoeRound > 0;
    const int32_t from = std::max(g.play.CountedFrom, 1);
    int32_t last = g.run.NextCard - 1;
    if (g.setup.BurnAfterRound != 0 && g.setup.BurnSeen == 0) last = g.run.NextCard - 2;
    last = std::min(last, g.setup.ShoeSize);
    // The round starts here.
    g.play.CountedFrom = g.run.NextCard;
    roundFirstCard_ = g.run.NextCard;
    int32_t points[kMaxSeats] = {};
    if constexpr (kBuild.batchTables) {
        // A batch's player at seat 0 bets by the batch's own rule: its seat
        // is started apart, so that whose seat it is is known as the round is
        // compiled instead of tested at every seat (and seat 0's bet table
        // is not read).
        auto startSeat = [&](int32_t s) ZBG_INLINE_LAMBDA {
            // 6. The saved counts plus every card of the last round, and the
            //    count the seat bets by.
            if (countCards) {
                const int32_t leader = countLeader_[s];
                if (leader == s) points[s] = cardPoints(g.run.CountValues[s], g.setup.ShoeValues, from, last);
                g.play.RunCount[s] = g.play.RoundStartCount[s] + points[leader];
            }
            g.play.RoundStartCount[s] = g.play.RunCount[s];
            if (g.setup.BetsByRunningCount[s] != 0) {
                g.play.RunCount[s] = clampInt(g.play.RunCount[s], kTcRunningLow, kTcRunningHigh);
                g.play.RoundCount[s] = g.play.RunCount[s];
                g.play.BetCount[s] = g.play.RoundCount[s];
            } else {
                g.play.RoundCount[s] = trueCountAt(s, g.play.RunCount[s], g.run.NextCard);
                g.play.BetCount[s] = g.play.RunCount[s];
            }
            // 7. The bet and the statistics cells; the round is counted.
            seat_[s].indexed = false;
            betOf<V>(s);
            statisticsCells<V>(s);
            ++g.stats.zxsttccntRounds_[seat_[s].tcIdx];
            clearSeatRound(s);
        };
        if (g.setup.SeatCount > 0) startSeat(0);
        for (int32_t s = 1; s < g.setup.SeatCount; ++s)
            startSeat(s);
        return;
    }
    for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
        // 6. The saved counts plus every card of the last round, and the
        //    count the seat bets by.
        if (countCards) {
            const int32_t leader = countLeader_[s];
            if (leader == s) points[s] = cardPoints(g.run.CountValues[s], g.setup.ShoeValues, from, last);
            g.play.RunCount[s] = g.play.RoundStartCount[s] + points[leader];
        }
        g.play.RoundStartCount[s] = g.play.RunCount[s];
        if (g.setup.BetsByRunningCount[s] != 0) {
            g.play.RunCount[s] = clampInt(g.play.RunCount[s], kTcRunningLow, kTcRunningHigh);
            g.play.RoundCount[s] = g.play.RunCount[s];
            g.play.BetCount[s] = g.play.RoundCount[s];
        } else {
            g.play.RoundCount[s] = trueCountAt(s, g.play.RunCount[s], g.run.NextCard);
            g.play.BetCount[s] = g.play.RunCount[s];
        }
        // 7. The bet and the statistics cells; the round is counted.
        seat_[s].indexed = false;
        betOf<V>(s);
        statisticsCells<V>(s);
        ++g.stats.zxsttccntRounds_[seat_[s].tcIdx];
        clearSeatRound(s);
    }
}

void MultiRound::restartCountsEveryRound() {
    for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
        if (g.setup.CountByRound[s] == 0) continue;
        g.play.RunCount[s] = g.play.RoundStartCount[s] = g.run.InitialCount[s] + 70;
        g.play.SideCount[s] = g.play.AcesSeen[s] = g.play.TensSeen[s] = 0;
        g.play.RoundStartSide[s] = g.play.RoundStartAces[s] = g.play.RoundStartTens[s] = 0;
        g.play.CardCount[s] = g.play.RoundStartCardCount[s] = g.run.CardCountValues[53][s];
        // The seat plays the round by its restarted count, in the scale of
        // its decisions.
        g.play.RoundCount[s] =
            g.setup.RunningCountOnly[s] != 0 ? g.play.RunCount[s] : trueCountAt(s, g.play.RunCount[s], g.run.NextCard);
    }
}

// ---------------------------------------------------------------------------
// One round.

template <class V>
ZBG_FLATTEN int32_t MultiRound::playRound() {
    // The version the call's switches call for (see playChunk; the debug
    // cards are dealt by the general version).
    assert(V::general || path_ == MultiPath::Plain);
    assert(V::mass == (g.props.Mass != 0));
    // 0. A round of the search for a new table after a seat left the shoe.
    if constexpr (V::general) {
        if (searchRoundsLeft_ > 0) [[unlikely]] {
            searchRound();
            return 0;
        }
    }
    // 1. Shuffle test.
    bool fresh = shuffleDue(0);
    for (int32_t attempt = 0;; ++attempt) {
        // 2. A new shoe.
        if (fresh) newShoe<V>();
        // 2b. A batch keeps the round's first card for its depth row.
        if constexpr (kBuild.batchTables) quillam::noteSeatsRoundStart(g);
        // 3. The continuous shuffler keeps the cards in front of the dealer.
        if (V::general && g.setup.CsmOn != 0) {
            g.DoCSM();
            setDealEnd();
        }
        // 4. Debug cards.
        if (V::general && g.setup.SimSetup.DebugOn != 0) placeDebugCards(g, g.setup.ShoeSize);
        // 4b. A batch keeps where the round starts, for a replay of the rest
        //     of the shoe with aces resplit, and the round's depth.
        if constexpr (kBuild.batchTables) {
            if (!replayPending()) quillam::saveSeatsPosition(g, blockRound_, searchRoundsLeft_);
            quillam::beginSeatsRound(g);
        }
        // 5. The round within the shoe, held within the depth tables.
        if (++g.play.ShoeRound > kLastShoeRound) g.play.ShoeRound = kLastShoeRound;
        if (V::mass) {
            if (g.setup.SimSetup.DepthByQuarterDecks != 0) {
                ++g.stats.zxstathndocc2_[clampInt(g.run.NextCard / 13, 0, kLastShoeRound)];
            } else {
                g.stats.zxstatcrddep_[g.play.ShoeRound] += g.run.NextCard - 1;
                ++g.stats.zxstathndocc2_[g.play.ShoeRound];
            }
        }
        // 6, 7. The plain round: each seat's counts, bet and cells in one
        //       pass over the seats.
        if constexpr (!V::general) {
            seatsAtPlainRoundStart<V>();
            break;
        }
        // 6. Counts and true counts.
        countLastRound<V>();
        bettingCounts<V>();
        // 7. Bets, the Big Player and the back-counters.
        if (placeBets<V>()) break;
        // A seat left the shoe: the round starts again at a new shoe, and the
        // rounds of the search for it are sat out after it.
        for (int32_t s = 0; s < g.setup.SeatCount; ++s)
            g.play.SeatBet[s] = 0;
        if (V::mass) {
            // (Not a round of the old shoe's depths.)
            if (g.setup.SimSetup.DepthByQuarterDecks != 0) {
                --g.stats.zxstathndocc2_[clampInt(g.run.NextCard / 13, 0, kLastShoeRound)];
            } else {
                g.stats.zxstatcrddep_[g.play.ShoeRound] -= g.run.NextCard - 1;
                --g.stats.zxstathndocc2_[g.play.ShoeRound];
            }
        }
        // A seat that leaves the new shoe at once as well looks further: this
        // round is the first of that search, and the next starts at a new
        // shoe. (A shoe found at once is not left before its first round:
        // see leaveShoe.)
        if (attempt > 0) {
            g.play.ForceShuffle = -1;
            searchRound();
            return 0;
        }
        fresh = true;
        newTable_ = searchRoundsLeft_ == 0;
    }
    newTable_ = false;
    firstRoundOfShoe_ = false;
    if constexpr (V::general) {
        for (int32_t s = 0; s < g.setup.SeatCount; ++s)
            if (g.setup.SecondBox[s] == 0) ++g.stats.zxsttccntRounds_[seat_[s].tcIdx];
        restartCountsEveryRound();
    }
    // 8. The deal.
    dealRound<V>();
    // 9. Insurance and the peek, the seats' hands, the dealer.
    insuranceAndPeek<V>();
    for (int32_t s = 0; s < g.setup.SeatCount; ++s)
        playSeat<V>(s);
    dealerHand<V>();
    // 10. Settlement, statistics, sessions.
    for (int32_t s = 0; s < g.setup.SeatCount; ++s)
        settle<V>(s);
    if constexpr (kBuild.batchTables) recordBatchRound<V>();
    if (V::mass) closeHours();
    // 11. End of the round.
    if (g.props.SDOn != 0) deviationSums<V>();
    if (g.setup.BurnAfterRound != 0) ++g.run.NextCard;
    return 0;
}

// ---------------------------------------------------------------------------
// The out-of-line steps of the hands (hands.h).

int32_t MultiRound::pointsSeen(int32_t s) {
    return seenPoints_[countLeader_[s]];
}

void MultiRound::drawHoleCard() {
    if (hole_ != 0) return;
    hole_ = deal();
    // The insurance of a game without a hole card is settled on the dealer's
    // real second card.
    for (int32_t s = 0; s < g.setup.SeatCount; ++s)
        if (seat_[s].insurancePending) settleInsuranceOnHole(s, g.props.Mass != 0);
}

// The points of the first two cards the seat sees of the seats with a bet
// (its own, and in a face-down game those of the neighbours it looks at).
int32_t MultiRound::visiblePoints(int32_t s, bool withoutAces) const {
    int32_t sum = 0;
    const bool ownOnly = withoutAces && (g.setup.CardsFaceDown != 0 || g.setup.SeatCount == 1);
    for (int32_t o = 0; o < g.setup.SeatCount; ++o) {
        if (g.play.SeatBet[o] <= 0) continue;
        bool visible = true;
        if (withoutAces)
            visible = !ownOnly || o == s;
        else if (g.setup.CardsFaceDown != 0)
            visible = o == s || (o == s - 1 && g.setup.PeekRight[s] != 0) || (o == s + 1 && g.setup.PeekLeft[s] != 0);
        if (!visible) continue;
        const Hand& h = seat_[o].hand[0];
        for (const int32_t v : {h.firstCard, h.secondCard})
            if (!withoutAces || v != 1) sum += g.run.CountValues[s][v];
    }
    return sum;
}

bool MultiRound::insuresByTens(int32_t s) const {
    int32_t tens = 0;
    if (g.setup.TcBeforeInsurance[s] != 0)
        for (int32_t o = 0; o < g.setup.SeatCount; ++o) {
            if (g.play.SeatBet[o] <= 0) continue;
            const bool visible = g.setup.CardsFaceDown == 0 || o == s || (o == s - 1 && g.setup.PeekRight[s] != 0) ||
                                 (o == s + 1 && g.setup.PeekLeft[s] != 0);
            if (!visible) continue;
            const Hand& h = seat_[o].hand[0];
            tens += 3 * ((h.firstCard == 10) + (h.secondCard == 10));
        }
    const int32_t unseen = g.setup.SeenBasisTray[s] != 0 ? g.setup.ShoeSize - g.play.CountedFrom + 1
                                                   : g.setup.ShoeSize - g.run.NextCard + 1 + g.play.UnseenCards[s];
    return unseen < g.setup.NonAceCards - 3 * g.play.TensSeen[s] - tens;
}

bool MultiRound::insuresByIndex(int32_t s) {
    const int32_t r = g.play.RunCount[s];
    int32_t x = 0;
    if (r >= 191) {
        g.play.RoundCount[s] = 190;
    } else if (r < -50) {
        g.play.RoundCount[s] = -50;
    } else if (g.setup.TcBeforeInsurance[s] != 0) {
        x = g.run.InsuranceTweakOn[s] != 0 ? visiblePoints(s, true)
                                       : g.run.CountValues[s][1] + visiblePoints(s, false);
        if (g.setup.RunningCountOnly[s] != 0) {
            g.play.RoundCount[s] = r + x;
        } else {
            if (r + x > 140 || r + x < 0) x = 0;
            g.play.RoundCount[s] = trueCountAt(s, r + x, decisionPosition(s));
        }
    }
    int32_t count = g.play.RoundCount[s];
    if (g.run.SideCountPlayOn[s] != 0)
        x += g.play.SideCount[s] -
             g.run.QuarterDecksDealt[s][clampInt(g.run.NextCard - g.play.UnseenCards[s], 0, kShoePositions - 1)];
    if (g.run.InsuranceTenths[s] != 0) {
        const int32_t q = clampInt((r + x - 70) * 10, 0, kInsCountIndexes - 1);
        count = g.setup.InsuranceTcTable[s][q][clampInt(g.run.NextCard, 0, kInsCardIndexes - 1)];
    }
    // The strategy slot and the hand's entry.
    const Hand& h = seat_[s].hand[0];
    int32_t key = h.firstCard + h.secondCard + (h.soft ? 10 : 0);
    int32_t slot = 0;
    const int32_t player = g.setup.SeatPlayer[s];
    if (g.run.MultiStrategyOn[s] != 0) {
        key += g.run.CardInsuranceBase[s][clampInt(g.play.CountedFrom, 0, kShoePositions - 1)];
        slot = g.run.CardStrategy[s][clampInt(g.run.NextCard - 1, 0, kShoePositions - 1)];
    }
    if (g.run.BankrollSwitching[s] != 0) {
        key += g.play.BankrollInsuranceShift[player];
        slot = g.sessions.BankrollSubStrategy[player];
    }
    if (g.setup.BetByBankroll[s] != 0) slot = g.play.BankrollBetLevel[player];
    slot = clampInt(slot, 0, kSubStrategyBlocks - 1);
    // A composition entry for the two cards decides alone.
    if (g.run.CdSplitPresent != 0) {
        const int32_t entry = g.run.CdSplit[s][slot][h.firstCard][h.secondCard];
        if (entry != 0) {
            const int32_t scaled = g.run.InsuranceTenths[s] != 0 ? count + 100 : 10 * g.play.RoundCount[s] - 300;
            return scaled >= entry;
        }
    }
    const int32_t cell = clampInt(s * g.run.InsuranceStride + key, 0, kInsuranceCellsSize - 1);
    return count >= g.run.InsuranceCells[cell];
}

void MultiRound::settleInsuranceOnHole(int32_t s, bool mass) {
    SeatRound& r = seat_[s];
    r.insurancePending = false;
    const int32_t bet = g.play.SeatBet[s];
    const int32_t column = 56 * s + kColumnInsurance;
    const bool won = hole_ == 10;
    r.insuranceResult = won ? 10 : -5;
    g.stats.zxply1tableu6_[column] += won ? 2 * bet : -bet;
    if (won) ++g.stats.zxply1tableu2_[column];
    g.stats.zxsttccntINSwl_[r.tcIdx] += won ? 2 * bet : -bet;
    if (mass) g.stats.zxstrccntINSwl_[r.rcIdx] += bet * r.insuranceResult;
}

void MultiRound::revealDealerBlackjack(int32_t s) {
    dealerBlackjackKnown_ = true;
    const Hand& h = seat_[s].hand[0];
    seat_[s].firstHandTotal = h.firstCard + h.secondCard;
    seat_[s].hand[0].finalTotal = seat_[s].firstHandTotal;
}

// The strategy slot the composition tables of the seat's play are read in.
int32_t MultiRound::slotOf(int32_t s) const {
    int32_t slot = 0;
    if (g.run.MultiStrategyOn[s] != 0) slot = g.run.CardStrategy[s][clampInt(g.run.NextCard - 1, 0, kShoePositions - 1)];
    if (g.run.BankrollSwitching[s] != 0) slot = g.sessions.BankrollSubStrategy[g.setup.SeatPlayer[s]];
    return clampInt(slot, 0, kSubStrategyBlocks - 1);
}

void MultiRound::bust(int32_t s, Hand& h) {
    h.busted = true;
    ++bustedHands_;
    ++seat_[s].bustCount;
    // A busted hand is turned over.
    if (g.setup.CardsFaceDown != 0 && !h.shown) {
        show(h.firstCard);
        show(h.secondCard);
        h.shown = true;
    }
}

void MultiRound::lossStreakOf(int32_t s) {
    handStreak(g.setup.SeatPlayer[s], -1);
}

void MultiRound::dealerBlackjackAfterPlay() {
    for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
        if (g.play.SeatBet[s] <= 0) continue;
        SeatRound& r = seat_[s];
        const int32_t bet = g.play.SeatBet[s];
        const int32_t hard = 56 * s + kColumnHardDouble;
        r.firstHandTotal = r.hand[0].finalTotal;
        r.noHoleLoss = -10;
        auto refundDoubles = [&] {
            g.stats.zxply1tableu1_[hard] -= r.doubleCount;
            g.stats.zxply1tableu5_[hard] -= r.doubleCount * bet;
        };
        const int32_t rule = g.setup.SimSetup.NoHoleCardLoss;
        if (g.run.NoHoleCard != 0 && rule != 2) {
            if (rule == 0) {
                r.noHoleLoss = -10 * (r.splitCount + r.doubleCount + 1);
            } else if (rule == 1) {
                r.noHoleLoss = r.hand[0].finalTotal < 22 ? -10 * r.bustCount - 10 : -10 * r.bustCount;
                refundDoubles();
                r.splitCount = 0;
            } else if (rule == 3) {
                // The busted bets (a busted double holds two or more) and one
                // bet more while any hand stands.
                int32_t bustedBets = 0;
                for (int32_t h = 0; h < std::min(r.hands, kMaxHands); ++h)
                    if (r.hand[h].busted) bustedBets += r.hand[h].multiplier != 0 ? -2 * r.hand[h].multiplier : 1;
                const bool everyBetBusted = bustedBets == r.splitCount + r.doubleCount + 1;
                r.noHoleLoss = everyBetBusted ? -10 * bustedBets : -10 * bustedBets - 10;
                refundDoubles();
            }
        } else {
            refundDoubles();
        }
    }
    for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
        SeatRound& r = seat_[s];
        for (int32_t h = 0; h < std::min(r.hands, kMaxHands); ++h) {
            r.hand[h].multiplier = 0;
            r.hand[h].softDoubled = false;
        }
        r.doubleCount = 0;
        r.splitCount = 0;
        r.hands = 1;
    }
    dealerBlackjackKnown_ = true;
}

// ---------------------------------------------------------------------------
// The out-of-line steps of settlement (settle.h).

// The result in tenths of one bet of a hand that stood on `total` against
// the dealer's total `d`, before doubling.
int32_t MultiRound::outcomeByRules(int32_t total, int32_t d, int32_t up) const {
    if (total > 21) {
        // Zombie: a busted hand wins against a dealer high total under a
        // high up card.
        if (d >= g.setup.ZombieTotal && (up >= 7 || up == 1)) return 10;
        return -10;
    }
    if (d < total) return 10;
    if (d > total) {
        if (d > 21) return d == g.setup.DealerPushTotal ? 0 : 10;
        return -10;
    }
    const int32_t tieLoses[5] = {g.setup.TieLoses17, g.setup.TieLoses18, g.setup.TieLoses19, g.setup.TieLoses20, g.setup.TieLoses21};
    if (total >= 17 && tieLoses[total - 17] != 0) return -10;
    return 0;
}

void MultiRound::hour(int32_t s, int32_t money) {
    // The round's result in half units, rounded to the nearest (a fifth of
    // a tenth is never a half): worked out without a division at run time.
    int32_t half = money / 5;
    const int32_t rest = money - 5 * half;
    half += (rest > 2) - (rest < -2);
    int32_t& h = g.play.HourResult[g.setup.SeatPlayer[s]];
    h = addSaturated(h, half);
}

// An hour is the set-up's rounds per hour of the table; when it is over,
// every player's hour is counted, won, lost or flat.
void MultiRound::closeHours() {
    if (g.run.HourRounds <= 0 || ++roundsThisHour_ < g.run.HourRounds) return;
    roundsThisHour_ = 0;
    for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
        if (g.setup.SecondBox[s] != 0) continue;
        const int32_t p = g.setup.SeatPlayer[s];
        const int32_t h = g.play.HourResult[p];
        int32_t& streak = g.play.HourStreak[p];
        if ((h >= 1 && streak < 0) || (h <= -1 && streak > 0)) {
            ++g.stats.zxstreakhurs_[42 * p + streakCell(streak)];
            streak = 0;
        }
        streak += (h >= 1) - (h <= -1);
        ++g.stats.zxstreakunhr_[420 * p + hourCell(h)];
        g.play.HourResult[p] = 0;
    }
}

template int32_t MultiRound::playRound<PlainRound<false>>();
template int32_t MultiRound::playRound<PlainRound<true>>();
template int32_t MultiRound::playRound<GeneralRound<false>>();
template int32_t MultiRound::playRound<GeneralRound<true>>();

}  // namespace multi
}  // namespace ZBG_NS
}  // namespace zbg
