// The round loop of the Multi-Tracking engine: the chunk and its blocks, the
// shoe and its shuffles, the counts each seat carries from round to round,
// the bets, back-counting and the Big Player. The hands, the dealer and the
// settlement are in multi_play.inc and multi_settle.inc, included at the end
// so that the compiler may fold every step into the round.
#include "engine/multi/multi_round.h"

#include <algorithm>
#include <cstring>

#include "engine/class/rounding.h"
#include "engine/features/real_shuffle.h"
#include "engine/play/sessions.h"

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
    const auto& sim = g.SimSetup;
    bool plain = sim.DebugOn == 0 && g.LogRounds <= 0 && g.BigPlayerOn == 0 && sim.SessionDataOn == 0 &&
                 g.FixedBonusCount <= 0 && g.RebatePerHand == 0 && g.CardsFaceDown == 0 && g.CsmOn == 0 &&
                 g.NoHoleCard == 0 && g.ExactPairs == 0 && sim.Redouble == 0 && sim.DoubleDownRescue == 0 &&
                 g.CdStandOn == 0 && g.CdDoublePresent == 0 && g.CdSurrenderPresent == 0 &&
                 g.CdSplitPresent == 0;
    for (const int32_t flag : g.DealerErrorFlags)
        plain = plain && flag == 0;
    for (int32_t s = 0; s < g.SeatCount; ++s)
        plain = plain && g.WongStart[s] == 0 && g.WongState[s] == 0 && g.SecondBox[s] == 0 &&
                g.SideCountOn[s] == 0 && g.SideCountPlayOn[s] == 0 && g.TenSideCountOn[s] == 0 &&
                g.AceAdjustOn[s] == 0 && g.PerCardValuesOn[s] == 0 && g.CountByRound[s] == 0 &&
                g.ProgressionOn[s] == 0 && g.BetErrorEvery[s] <= 0 && g.PlayErrorEvery[s] <= 0 &&
                g.BetByDepth[s] == 0 && g.BetByBankroll[s] == 0 && g.BetAlternating[s] == 0 &&
                g.MultiStrategyOn[s] == 0 && g.BankrollSwitching[s] == 0 && g.CardSwitching[s] == 0 &&
                g.LastRoundOn[s] == 0 && g.EntryBet[s] <= 0 && g.TcBeforeInsurance[s] == 0 &&
                g.TcBeforeFirstDecision[s] == 0 && g.TcBeforeCloseDecision[s] == 0;
    return plain;
}

MultiRound::MultiRound(ZbG& engine)
    : g(engine), path_(plainGame(engine) ? MultiPath::Plain : MultiPath::General) {
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        countLeader_[s] = s;
        for (int32_t t = 0; t < s; ++t)
            if (std::equal(std::begin(g.CountValues[s]), std::end(g.CountValues[s]),
                           std::begin(g.CountValues[t]))) {
                countLeader_[s] = t;
                break;
            }
        const bool counts = std::any_of(std::begin(g.CountValues[s]), std::end(g.CountValues[s]),
                                        [](int16_t v) { return v != 0; });
        if (s < g.SeatCount && countLeader_[s] == s && counts) leaders_[leaderCount_++] = s;
        if (s < g.SeatCount && g.SideCountOn[s] != 0) keepSeenCards_ = true;
    }
    for (int32_t zombie = 0; zombie <= 1; ++zombie)
        for (int32_t total = 0; total < kOutcomeTotals; ++total)
            for (int32_t dealer = 0; dealer < kOutcomeTotals; ++dealer)
                outcome_[zombie][total][dealer] =
                    static_cast<int8_t>(outcomeByRules(total, dealer, zombie ? 7 : 2));
    setDealEnd();
    // The values that start afresh at every call.
    g.ForceShuffle = 0;
    g.BpCountDown = kBigPlayerAway;
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        g.LastResult[s] = 0;
        g.SeatBet[s] = 0;
        g.BetErrorCount[s] = 0;
        g.ExtraHandBet[s] = 0;
        g.HandStreak[s] = 0;
        g.HourResult[s] = 0;
        g.HourStreak[s] = 0;
    }
    g.ExactPairP = g.ExactPairFactor != 0 ? 1.0 / g.ExactPairFactor : 0.0;
}

// ---------------------------------------------------------------------------
// The chunk.

void MultiRound::playChunk() {
    for (int32_t half = 1; half <= kHalves; ++half) {
        for (int32_t block = 1; block <= kBlocksPerHalf; ++block) {
            blockSetUp();
            // One round with the debug cards, and the call ends there.
            if (g.SimSetup.DebugOn != 0) {
                if (g.Mass != 0)
                    playRound<false, true>();
                else
                    playRound<false, false>();
                g.Abort = -1;
                g.Rounds = 1;
                return;
            }
            const bool mass = g.Mass != 0;
            for (blockRound_ = 1; blockRound_ <= kBlockRounds; ++blockRound_) {
                if (path_ == MultiPath::Plain) {
                    if (mass)
                        playRound<true, true>();
                    else
                        playRound<true, false>();
                } else {
                    if (mass)
                        playRound<false, true>();
                    else
                        playRound<false, false>();
                }
            }
            g.yieldToHost();
            if (g.Abort != 0) {
                g.Rounds = (half - 1) * (kChunkRounds / kHalves) + block * kBlockRounds;
                return;
            }
        }
    }
    g.DoCalcSDs();
    g.Rounds = kChunkRounds;
}

void MultiRound::blockSetUp() {
    const auto& sim = g.SimSetup;
    const auto& seats = g.SeatSetup;
    // 1. A variable cut card is placed afresh once per block.
    if (g.PenetrationMode == 2) {
        const double range = sim.PenetrationVariation;
        int32_t cut = g.ShoeSize - sim.ShufflePointCards + 1;
        cut = roundToLong(cut + 2.0 * range * g.rnd() - range);
        g.CutBase = std::max(std::min(cut, g.ShoeSize - 1), 5);
    }
    // 2. Fixed rounds less the players.
    if (g.PenetrationMode == 1 && seats.PlayersPlusRoundsOn != 0)
        g.MaxShoeRounds = std::max<int32_t>(seats.PlayersPlusRounds - g.SeatCount, 1);
    // 3. The cards each seat does not see of what was dealt, for a seat that
    //    takes its true count from the cards it has seen.
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        g.UnseenCards[s] = 0;
        if (s >= g.SeatCount || g.SeenBasisCards[s] == 0) continue;
        int32_t unseen = g.CardsFaceDown != 0 ? 2 * s - 1 : 1;
        if (g.NoHoleCard != 0) unseen -= 1;
        g.UnseenCards[s] = std::max(unseen, 0);
    }
    // 4.
    g.InitRNG();
}

// ---------------------------------------------------------------------------
// The shoe.

bool MultiRound::shuffleDue(int32_t extraCards) const {
    if (g.NextCard == 10000) return true;
    const bool cut = g.NextCard + extraCards >= g.CutCard;
    const bool rounds = g.ShoeRound + 1 >= g.MaxShoeRounds;
    // A shoe whose cards cannot even give every seat and the dealer their
    // first two cards is shuffled in every mode.
    const bool empty = g.CsmOn == 0 && g.NextCard + extraCards + 2 * g.SeatCount + 2 > g.ShoeSize + 1;
    if (g.PenetrationMode == 3) return g.ForceShuffle != 0 || (cut && rounds) || empty;
    return g.ForceShuffle != 0 || cut || rounds || empty;
}

void MultiRound::logEvent(int32_t seat, int32_t code) {
    if (g.LogRounds <= 0) return;
    int32_t s = seat, t = code;
    g.DoKLogW(s, t);
}

void MultiRound::newShoe() {
    // 1. The back-counting events of the shoe that ends.
    if (enteredSeat_ > 0) ++g.zMiscPots_[kPotShoesEntered];
    if (exitedSeat_ > 0) ++g.zMiscPots_[kPotShoesExited];
    if (leftShoeSeat_ > 0) {
        ++g.zMiscPots_[kPotShoesLeft];
        logEvent(leftShoeSeat_ - 1, kLogLeftShoe);
    }
    if (shuffleLogged_) logEvent(0, kLogShuffle);
    shuffleLogged_ = true;
    enteredSeat_ = exitedSeat_ = leftShoeSeat_ = 0;
    // 2. Back-counters wait outside the game; the last-hand rules start
    //    afresh with the shoe.
    bool anyBackCounter = false;
    for (int32_t s = 0; s < g.SeatCount; ++s)
        if (g.WongStart[s] != 0) {
            g.WongState[s] = kWaiting;
            anyBackCounter = true;
        }
    if (anyBackCounter)
        for (int32_t s = 0; s < g.SeatCount; ++s)
            if (g.LastPlayKind[s] != kLastPlaySplit) g.LastPlayKind[s] = 0;
    // 3.
    ++g.xnumshuffle;
    if (g.BigPlayerOn != 0) g.BpCountDown = kBigPlayerAway;
    g.ShoeRound = -1;
    firstRoundOfShoe_ = true;
    g.ForceShuffle = 0;
    g.CsmLoad = -1;
    shoeUsedUp_ = false;
    setDealEnd();
    // 4. The physical shuffle (the continuous shuffler keeps its own cards).
    if (g.CsmOn == 0) physicalShuffle();
}

void MultiRound::physicalShuffle() {
    ++g.zMiscPots_[kPotShuffles];
    // The set-up's cards in a new order, every order equally likely.
    layOutAndMixFreshShoe(g);
    const int32_t burn = clampInt(g.BurnCards, 0, std::max(g.ShoeSize - 1, 0));
    g.NextCard = burn + 1;
    g.CutCard = g.CutBase;
    restartCounts();
}

void MultiRound::restartCounts() {
    const int32_t burn = clampInt(g.BurnCards, 0, std::max(g.ShoeSize - 1, 0));
    for (int32_t s = 0; s < g.SeatCount; ++s) {
        int32_t rc = g.InitialCount[s] + 70;
        int32_t side = 0, aces = 0, tens = 0;
        if (g.BurnSeen != 0)
            for (int32_t p = 1; p <= burn; ++p) {
                const int32_t v = g.ShoeValues[p];
                rc += g.CountValues[s][v];
                if (g.SideCountOn[s] != 0) {
                    if (g.SideCountPlayOn[s] != 0) side += g.SideCountValues[s][v];
                    aces += v == 1;
                    tens += v == 10;
                }
            }
        g.RunCount[s] = g.RoundStartCount[s] = rc;
        g.SideCount[s] = g.RoundStartSide[s] = side;
        g.AcesSeen[s] = g.RoundStartAces[s] = aces;
        g.TensSeen[s] = g.RoundStartTens[s] = tens;
        g.CardCount[s] = g.RoundStartCardCount[s] = g.CardCountValues[53][s];
    }
}

void MultiRound::placeDebugCards() {
    const auto& sim = g.SimSetup;
    const int32_t count = clampInt(sim.DebugCardCount, 0, static_cast<int32_t>(sim.DebugCardValues.size()));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t p = g.NextCard + i;
        if (p > g.ShoeSize) break;
        const int32_t code = clampInt(sim.DebugCardValues[static_cast<std::size_t>(i)], 1, 52);
        int32_t v = code;
        for (int32_t k = 0; k < 3 && v > 13; ++k)
            v -= 13;
        g.ShoeCards[p] = static_cast<int16_t>(code);
        g.ShoeValues[p] = static_cast<int16_t>(std::min(v, 10));
    }
    if (g.SeatCount > 0) g.RunCount[0] = g.RoundStartCount[0] = sim.DebugStartCount + 70;
}

// A round that needs more cards than the shoe has left is dealt on from the
// discards of the earlier rounds, shuffled (the cards of this round stay on
// the table), and the next round starts a new shoe. With the continuous
// shuffler the machine is asked for more cards first.
int32_t MultiRound::dealBeyondShoe() {
    if (g.CsmOn != 0 && !shoeUsedUp_) {
        csmEjectUntil(g, g.NextCard);
        setDealEnd();
        if (g.NextCard <= dealEnd_) {
            const int32_t p = g.NextCard++;
            return g.ShoeValues[p];
        }
    }
    if (!shoeUsedUp_) {
        shoeUsedUp_ = true;
        ++g.zMiscPots_[kPotShoesUsedUp];
        g.ForceShuffle = -1;
        discardEnd_ = roundFirstCard_ - 1;
        // The discards, positions 1 .. the round's first card - 1, shuffled
        // in place (Fisher-Yates from the engine's card generator).
        for (int32_t i = discardEnd_; i > 1; --i) {
            const int32_t j = 1 + std::min(static_cast<int32_t>(g.ranmarNext() * i), i - 1);
            std::swap(g.ShoeValues[i], g.ShoeValues[j]);
            std::swap(g.ShoeCards[i], g.ShoeCards[j]);
        }
        g.NextCard = 1;
        setDealEnd();
    }
    if (g.NextCard <= discardEnd_) {
        const int32_t p = g.NextCard++;
        return g.ShoeValues[p];
    }
    // Every card of the shoe is on the table: nothing more can be dealt.
    outOfCards_ = true;
    return 0;
}

int32_t MultiRound::decisionPosition(int32_t s) const {
    if (g.SeenBasisTray[s] != 0) return g.CountedFrom;
    return g.NextCard - g.UnseenCards[s];
}

// ---------------------------------------------------------------------------
// Counts carried from round to round.

template <bool Plain>
__attribute__((always_inline)) inline void MultiRound::countLastRound() {
    // 1. Every round but the first of a shoe: the saved counts plus every card
    //    of the last round, seen during it or not (a burned card stays unseen
    //    unless the dealer shows it).
    if (g.ShoeRound > 0) {
        const int32_t from = std::max(g.CountedFrom, 1);
        int32_t last = g.NextCard - 1;
        if (g.BurnAfterRound != 0 && g.BurnSeen == 0) last = g.NextCard - 2;
        last = std::min(last, g.CsmOn != 0 ? g.CsmFill - 1 : g.ShoeSize);
        int32_t points[kMaxSeats] = {};
        for (int32_t s = 0; s < g.SeatCount; ++s) {
            const int32_t leader = countLeader_[s];
            if (leader == s) {
                int32_t sum = 0;
                const int16_t* values = g.CountValues[s];
                for (int32_t p = from; p <= last; ++p)
                    sum += values[g.ShoeValues[p]];
                points[s] = sum;
            }
            g.RunCount[s] = g.RoundStartCount[s] + points[leader];
            if constexpr (!Plain) {
                if (g.SideCountOn[s] == 0) continue;
                int32_t side = g.RoundStartSide[s], aces = g.RoundStartAces[s], tens = g.RoundStartTens[s];
                int32_t perCard = g.RoundStartCardCount[s];
                for (int32_t p = from; p <= last; ++p) {
                    const int32_t v = g.ShoeValues[p];
                    if (g.SideCountPlayOn[s] != 0) side += g.SideCountValues[s][v];
                    if (g.PerCardValuesOn[s] != 0)
                        perCard += g.CardCountValues[clampInt(g.ShoeCards[p], 1, 52)][s];
                    aces += v == 1;
                    tens += v == 10;
                }
                g.SideCount[s] = side;
                g.AcesSeen[s] = aces;
                g.TensSeen[s] = tens;
                g.CardCount[s] = perCard;
            }
        }
    }
    // 2. The counts the next round starts from.
    for (int32_t s = 0; s < g.SeatCount; ++s) {
        g.RoundStartCount[s] = g.RunCount[s];
        if constexpr (!Plain) {
            g.RoundStartSide[s] = g.SideCount[s];
            g.RoundStartAces[s] = g.AcesSeen[s];
            g.RoundStartTens[s] = g.TensSeen[s];
            g.RoundStartCardCount[s] = g.CardCount[s];
        }
    }
}

template <bool Plain>
__attribute__((always_inline)) inline void MultiRound::bettingCounts() {
    // 3. The count each seat bets by (RoundCount: true count + 40, or the
    //    running count for a seat betting by it) and its running count as
    //    the back-counting rules read it (BetCount).
    const int32_t position = std::min(g.NextCard, kShoePositions - 1);
    for (int32_t s = 0; s < g.SeatCount; ++s) {
        const bool perCard = !Plain && g.PerCardValuesOn[s] != 0;
        if (g.BetsByRunningCount[s] != 0) {
            if (perCard) {
                g.RoundCount[s] = clampInt(g.RunCount[s] + g.CardCount[s], kTcRunningLow, kTcRunningHigh);
            } else {
                g.RunCount[s] = clampInt(g.RunCount[s], kTcRunningLow, kTcRunningHigh);
                g.RoundCount[s] = g.RunCount[s];
            }
            g.BetCount[s] = g.RoundCount[s];
        } else {
            int32_t v = g.RunCount[s];
            if (!Plain && g.AceAdjust[s] != 0)
                v += (g.ExpectedAces[position] - g.AcesSeen[s]) * g.AceAdjust[s];
            else if (perCard)
                v += g.CardCount[s];
            g.RoundCount[s] = trueCountAt(s, v, g.NextCard);
            g.BetCount[s] = g.RunCount[s];
        }
    }
    // 4. The round starts here.
    g.CountedFrom = g.NextCard;
    roundFirstCard_ = g.NextCard;
}

// ---------------------------------------------------------------------------
// Big Player and back-counting.

void MultiRound::bigPlayerSignal() {
    if (g.BigPlayerOn == 0 || g.BpCountDown != kBigPlayerAway) return;
    const int32_t bp = g.LastPlayerFirstSeat;
    if (bp < 0 || bp >= g.SeatCount) return;
    if (g.RoundCount[bp] >= g.BpCountByPosition[std::min(g.NextCard, kShoePositions - 1)])
        g.BpCountDown = kBigPlayerSignalled;
}

void MultiRound::bigPlayerAtBet(int32_t bp, int32_t row) {
    const int32_t position = std::min(g.NextCard, kShoePositions - 1);
    bigPlayerSignal();
    if (g.BpCountDown == kBigPlayerAway) {
        g.WongEntryRule[row] = kNoEntry;
    } else {
        // A signal just given draws his arrival.
        if (g.BpCountDown == kBigPlayerSignalled) {
            const auto r = static_cast<int32_t>(g.rnd() * 100.0f);
            const int32_t* arrival = g.BpEntryCumulative;
            int32_t state = 1;
            if (r >= arrival[0]) state = 2;
            if (r >= arrival[1]) state = 3;
            if (r >= arrival[2]) state = 4;
            if (r >= arrival[3]) state = kBigPlayerNotComing;
            g.BpCountDown = state;
        }
        // The count-down stops at 0 once he sits at the table.
        if (g.BpCountDown > 0 && g.BpCountDown-- == 1) {
            if (g.RoundCount[bp] < g.BpCodeByPosition[position]) {
                g.BpCountDown = kBigPlayerAway;
            } else {
                g.AfterExitState[bp] = kOutUntilShuffle;
                g.WongEntryRule[row] = 4;
                g.WongEntryLevel[row] = g.BpCodeByPosition[position] - 40;
            }
        }
    }
    // His further seats follow his first.
    for (int32_t s = bp + 1; s < g.SeatCount && g.SecondBox[s] != 0; ++s) {
        g.AfterExitState[s] = g.AfterExitState[s - 1];
        const int32_t to = s, from = s - 1;  // the rows of sub-strategy 0
        g.WongEntryRule[to] = g.WongEntryRule[from];
        g.WongEntryLevel[to] = g.WongEntryLevel[from];
    }
}

void MultiRound::leaveShoe(int32_t s) {
    leftShoeSeat_ = s + 1;
    g.zxhndskptot1_[s] += g.TableSearchRounds[s];
    blockRound_ += g.TableSearchRounds[s];
}

// Returns false when the seat leaves the shoe.
bool MultiRound::backCount(int32_t s, int32_t row) {
    int32_t& state = g.WongState[s];
    const int32_t seatRc = g.BetCount[s];  // running count as the rules read it
    const int32_t betCount = g.RoundCount[s];
    if (state < kWaiting) ++state;
    if (state == kWaiting) {
        if (g.NextCard >= g.LastEntryPosition[s]) return true;
        const int32_t level = g.WongEntryLevel[row];
        const int32_t leave = g.WongLeaveLevel[row];
        bool enter = false;
        switch (g.WongEntryRule[row]) {
            case 1:
                enter = true;
                break;
            case 2:
                enter = g.ShoeRound + 1 >= level;
                break;
            case 3:
                if (leave + 70 >= seatRc) {
                    leaveShoe(s);
                    return false;
                }
                enter = seatRc >= level + 70;
                break;
            case 4:
                if (leave + 40 >= betCount) {
                    leaveShoe(s);
                    return false;
                }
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
    const int32_t last = g.LastResult[s];
    switch (g.WongExitLimit[s]) {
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
    const int32_t level = g.WongExitLevel[row];
    bool exits = false;
    switch (g.WongExitRule[row]) {
        case 2:
            if (g.ShoeRound + 1 >= level) {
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
    if (g.WongExitRule[row] != 2) {
        exitedSeat_ = s + 1;
        state = g.AfterExitState[s];
    }
    logEvent(s, kLogExited);
    if (g.LeaveTableOnExit[s] != 0) {
        leaveShoe(s);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Bets.

template <bool Plain>
__attribute__((always_inline)) inline void MultiRound::betOf(int32_t s) {
    const int32_t position = std::min(g.NextCard, kShoePositions - 1);
    // Out or waiting: no hand this round.
    if (!Plain && g.WongState[s] != kPlaying) {
        g.SeatBet[s] = 0;
        ++g.zxhndskptot1_[s];
        g.LastBet[s] = g.EntryBet[s];
        g.BetRow[s] = 0;
        return;
    }
    int32_t bet = std::max<int32_t>(g.LastBet[s], 1);
    // A further seat of a player plays the extra hand its first seat gave it.
    if (!Plain && g.SecondBox[s] != 0) {
        bet = g.ExtraHandBet[s];
        g.ExtraHandBet[s] = 0;
        if (bet <= 0) {
            g.SeatBet[s] = 0;
            return;
        }
    } else if (!Plain && firstRoundOfShoe_ && g.EntryBet[s] > 0) {
        bet = g.EntryBet[s];
    } else {
        // (a) The last-hand status and the activity rules of the last round.
        int32_t status = g.LastResult[s];
        bool fromTable = true;
        const bool atOrAbove = g.BetsByRunningCount[s] != 0 ? g.RoundCount[s] >= g.DeckTotalRc[s]
                                                            : g.RoundCount[s] >= g.DeckTotalTc[s];
        const int32_t side = atOrAbove ? 1 : 0;
        if (!Plain && g.ProgressionOn[s] != 0 && g.LastPlayKind[s] != 0) {
            const int32_t rule = g.ProgressionRules[s][2 * (g.LastPlayKind[s] - 1) + side];
            if (rule == 2)
                fromTable = false;
            else if (rule != 3)
                status = rule;
        }
        // (b) After a tie, the tie rule of the same side ("off" keeps the tie).
        if (fromTable && status == 0) {
            const int32_t rule = g.ProgressionRules[s][6 + side];
            if (rule == 2)
                fromTable = false;
            else if (rule != 3)
                status = rule;
        }
        if (fromTable) {
            // (c) The pivot of the sub-strategy in force by cards dealt.
            int32_t rowOffset = 0;
            int32_t pivot = g.CountBase[s];
            if (!Plain && g.BetByDepth[s] != 0) {
                rowOffset = g.BetColumnOffset[s][position];
                pivot = g.CountBaseByBlock[s][clampInt(rowOffset, 0, 154)];
            }
            // (d) The count row: 0 below the pivot, 1 at it, 21 from 20 above.
            int32_t row;
            if (g.BetsByRunningCount[s] != 0) {
                const int32_t c = std::max<int32_t>(g.BetCount[s], 0);
                row = c > pivot + 90 ? 21 : (c < pivot + 70 ? 0 : c - pivot - 69);
            } else {
                const int32_t c = g.RoundCount[s];
                row = c > pivot + 60 ? 21 : (c < pivot + 40 ? 0 : c - pivot - 39);
            }
            // (e) The sub-strategy in force.
            if constexpr (!Plain) {
                if (g.BetByBankroll[s] != 0) rowOffset += g.BankrollBetShift[g.SeatPlayer[s]];
                if (g.BetAlternating[s] != 0) {
                    int32_t& alternate = g.AlternateColumn[g.SeatPlayer[s]];
                    alternate += 22;
                    if (alternate >= 44) alternate = 0;
                    rowOffset += alternate;
                }
            }
            row = clampInt(row + rowOffset, 0, kBetColumns - 1);
            // (f) The last round before the shuffle.
            if (!Plain && g.LastRoundOn[s] != 0 && shuffleDue(g.LastRoundCards[s]))
                g.BetRow[s] = kLastRoundColumn;
            const int32_t lastBet = clampInt(g.BetRow[s], 0, kBetRows - 1);
            // (g) After a win, or after a loss or a tie.
            bet = status >= 1 ? g.BetTable1[s][lastBet][row] : g.BetTable2[s][lastBet][row];
            // The rule against a big bet on a low bankroll: the player's
            // session ends bankrupt, and the round is played on with the new
            // bankroll.
            if constexpr (!Plain)
                if (bet > 0) {
                    int32_t hands = 1, units = bet;
                    while (units > kMultiHandCode && hands <= kMaxExtraHands) {
                        units -= kMultiHandCode;
                        ++hands;
                    }
                    (void)sessionEndsBeforeBigBet(g, s, hands * std::min(units, g.MaxBet));
                }
        }
    }
    // A seat betting by its running count and playing by its true count
    // plays by its true count.
    if (g.BetsByRunningCount[s] != 0 && g.RunningCountOnly[s] == 0) {
        int32_t v = g.RunCount[s];
        if (!Plain && g.AceAdjust[s] != 0) v += (g.ExpectedAces[position] - g.AcesSeen[s]) * g.AceAdjust[s];
        g.RoundCount[s] = trueCountAt(s, v, g.NextCard);
    }
    // Betting errors: every n-th round one unit becomes two, anything else one.
    if (!Plain && g.BetErrorEvery[s] > 0 && ++g.BetErrorCount[s] >= g.BetErrorEvery[s]) {
        g.BetErrorCount[s] = 0;
        bet = bet == 1 ? 2 : 1;
    }
    if (bet < 1) bet = 1;
    g.LastBet[s] = bet;
    if (bet <= kMultiHandCode) [[likely]] {
        bet = std::min(bet, g.MaxBet);
        g.BetRow[s] = bet;
    } else {
        int32_t extra = 0;
        while (bet > kMultiHandCode && extra < kMaxExtraHands) {
            bet -= kMultiHandCode;
            ++extra;
        }
        bet = std::min(bet, g.MaxBet);
        g.BetRow[s] = std::min((extra + 1) * bet, kBetRows - 1);
        // The extra hands go to the player's own further seats.
        const int32_t block =
            clampInt(g.BetByDepth[s] != 0 ? g.BetColumnOffset[s][position] / 22 : 0, 0, kBetBlocks - 1);
        const int32_t step = g.MultiHandIncrement[s][block];
        for (int32_t k = 1; k <= extra && s + k < g.SeatCount && g.SecondBox[s + k] != 0; ++k)
            g.ExtraHandBet[s + k] = clampInt(bet + k * step, 1, g.MaxBet);
    }
    g.SeatBet[s] = bet;
}

template <bool Plain, bool Mass>
__attribute__((always_inline)) inline void MultiRound::statisticsCells(int32_t s) {
    SeatRound& r = seat_[s];
    const int32_t count = g.RoundCount[s];
    const int32_t tc = g.RunningCountOnly[s] != 0 ? clampInt(count - 30, 0, 80) : clampInt(count, 0, 80);
    r.tcIdx = tc + 81 * s;
    // The bet-size cells are the seat's, as the hand-type cells beside them:
    // the results are gathered seat by seat and summed by player there.
    const int32_t bet = g.SeatBet[s];
    r.betSizeIdx = 56 * s + (bet < 51 ? std::max(bet - 1, 0) : 50);
    r.handTypeBase = 56 * s;
    r.indexed = true;
    if (!Mass) return;
    const int32_t rc = g.RunCount[s] + (!Plain && g.PerCardValuesOn[s] != 0 ? g.CardCount[s] : 0);
    r.rcIdx = clampInt(rc, 0, 140) + 141 * s;
    const int32_t depth =
        g.SimSetup.DepthByQuarterDecks != 0 ? clampInt(g.CountedFrom / 13, 0, kLastShoeRound) : g.ShoeRound;
    r.depthIdx = depth + 80 * s;
    const int32_t over = count - 40 - g.StrategyStartCount[s];
    r.fIdx = (over >= 0 && over <= 10)
                 ? g.FloatRangeByCard[clampInt(g.CountedFrom, 0, kShoePositions - 1)] + 8 * over + 88 * s
                 : -1;
}

// Every seat's bet in play order, with the Big Player and the back-counting
// rules before it. Returns false when a seat left the shoe.
template <bool Plain, bool Mass>
__attribute__((always_inline)) inline bool MultiRound::placeBets() {
    const int32_t position = std::min(g.NextCard, kShoePositions - 1);
    for (int32_t s = 0; s < g.SeatCount; ++s) {
        seat_[s].indexed = false;
        if constexpr (!Plain) {
            // 2. The back-counting row of the seat's sub-strategy.
            int32_t row = s + g.WongRowOffset[s][position];
            if (g.BetByBankroll[s] != 0) row = s + g.BankrollWongShift[g.SeatPlayer[s]];
            row = clampInt(row, 0, kWongRows - 1);
            // 3. The Big Player.
            if (g.BigPlayerOn != 0 && s == g.LastPlayerFirstSeat) bigPlayerAtBet(s, row);
            // 4. Back-counting, for a player's first seat.
            if (g.WongStart[s] != 0 && g.SecondBox[s] == 0 && !backCount(s, row)) return false;
        }
        // 6. The bet.
        betOf<Plain>(s);
        // 9. A further seat bets as its player's first seat counts.
        if (!Plain && g.SecondBox[s] != 0 && s > 0) {
            if (g.SeatBet[s] <= 0) continue;
            g.RoundCount[s] = g.RoundCount[s - 1];
        }
        statisticsCells<Plain, Mass>(s);
    }
    return true;
}

void MultiRound::restartCountsEveryRound() {
    for (int32_t s = 0; s < g.SeatCount; ++s) {
        if (g.CountByRound[s] == 0) continue;
        g.RunCount[s] = g.RoundStartCount[s] = g.InitialCount[s] + 70;
        g.SideCount[s] = g.AcesSeen[s] = g.TensSeen[s] = 0;
        g.RoundStartSide[s] = g.RoundStartAces[s] = g.RoundStartTens[s] = 0;
        g.CardCount[s] = g.RoundStartCardCount[s] = g.CardCountValues[53][s];
        // The seat plays the round by its restarted count, in the scale of
        // its decisions.
        g.RoundCount[s] =
            g.RunningCountOnly[s] != 0 ? g.RunCount[s] : trueCountAt(s, g.RunCount[s], g.NextCard);
    }
}

// ---------------------------------------------------------------------------
// One round.

template <bool Plain, bool Mass>
__attribute__((flatten)) int32_t MultiRound::playRound() {
    // 1. Shuffle test.
    bool fresh = shuffleDue(0);
    for (int32_t attempt = 0;; ++attempt) {
        // 2. A new shoe.
        if (fresh) newShoe();
        // 3. The continuous shuffler keeps the cards in front of the dealer.
        if (!Plain && g.CsmOn != 0) {
            g.DoCSM();
            setDealEnd();
        }
        // 4. Debug cards.
        if (!Plain && g.SimSetup.DebugOn != 0) placeDebugCards();
        // 5. The round within the shoe, held within the depth tables.
        if (++g.ShoeRound > kLastShoeRound) g.ShoeRound = kLastShoeRound;
        if (Mass) {
            if (g.SimSetup.DepthByQuarterDecks != 0) {
                ++g.zxstathndocc2_[clampInt(g.NextCard / 13, 0, kLastShoeRound)];
            } else {
                g.zxstatcrddep_[g.ShoeRound] += g.NextCard - 1;
                ++g.zxstathndocc2_[g.ShoeRound];
            }
        }
        // 6. Counts and true counts.
        countLastRound<Plain>();
        bettingCounts<Plain>();
        // 7. Bets, the Big Player and the back-counters.
        if (placeBets<Plain, Mass>()) break;
        // A seat left the shoe: the round starts again at a new shoe, and
        // its rounds away count as played. A seat that leaves a fresh shoe at
        // once again ends the round there, so that the block moves on.
        for (int32_t s = 0; s < g.SeatCount; ++s)
            g.SeatBet[s] = 0;
        if (attempt > 0) {
            ++blockRound_;
            g.ForceShuffle = -1;
            return 0;
        }
        fresh = true;
    }
    firstRoundOfShoe_ = false;
    for (int32_t s = 0; s < g.SeatCount; ++s)
        if (Plain || g.SecondBox[s] == 0) ++g.zxsttccntRounds_[seat_[s].tcIdx];
    if constexpr (!Plain) restartCountsEveryRound();
    // 8. The deal.
    dealRound<Plain>();
    // 9. Insurance and the peek, the seats' hands, the dealer.
    insuranceAndPeek<Plain, Mass>();
    for (int32_t s = 0; s < g.SeatCount; ++s)
        playSeat<Plain, Mass>(s);
    dealerHand<Plain, Mass>();
    // 10. Settlement, statistics, sessions.
    for (int32_t s = 0; s < g.SeatCount; ++s)
        settle<Plain, Mass>(s);
    if (Mass) closeHours();
    // 11. End of the round.
    if (g.SDOn != 0) deviationSums<Plain>();
    if (g.BurnAfterRound != 0) ++g.NextCard;
    return 0;
}

}  // namespace multi
}  // namespace ZBG_NS
}  // namespace zbg

#include "engine/multi/multi_play.inc"
#include "engine/multi/multi_settle.inc"

namespace zbg {
inline namespace ZBG_NS {
namespace multi {

template int32_t MultiRound::playRound<true, false>();
template int32_t MultiRound::playRound<true, true>();
template int32_t MultiRound::playRound<false, false>();
template int32_t MultiRound::playRound<false, true>();

}  // namespace multi
}  // namespace ZBG_NS
}  // namespace zbg
