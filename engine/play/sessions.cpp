// Sessions: the step after each seat's settlement, the end of a session and
// the bankroll levels of the multi-strategies by bankroll.
#include "engine/play/sessions.h"

#include <cstring>
#include <limits>

#include "engine/class/rounding.h"

namespace zbg {
inline namespace ZBG_NS {

namespace {

// Session value kinds (see session_state.h).
enum SessionKind : int32_t {
    kWonResult = 0,
    kLostResult = 1,
    kTargetRounds = 6,
    kBankruptRounds = 7,
    kWonRounds = 3,
    kLostRounds = 4,
};

// Hand-log kinds of the session records.
enum SessionLogKind : int32_t {
    kLogWin = 20,
    kLogLose = 21,
    kLogBankrupt = 22,
    kLogTarget = 23,
    kLogPushed = 24,
};

// The count that stands for "the shoe is shuffled before the next round".
inline constexpr int32_t kShuffleCount = -999;

// The first box of the seat's player: the player's back-counting state is
// kept there (a further box never back-counts on its own).
int32_t firstBox(const ZbG& g, int32_t seat) {
    while (seat > 0 && g.SecondBox[seat] != 0) --seat;
    return seat;
}

// Starting bankroll less the bankroll now, tenths: positive for a loss.
int32_t sessionResult(const ZbG& g, int32_t p) {
    return saturate32(int64_t{g.SessionBankroll} - g.Bankroll[p]);
}

void logSession(ZbG& g, int32_t kind, int32_t result) {
    if (g.LogRounds <= 0) return;
    int32_t t = kind;
    double v = result;
    g.DoKLog(t, v);
}

void book(ZbG& g, int32_t p, int32_t kind, int32_t value) {
    int32_t player = p;
    int32_t k = kind;
    int32_t v = value;
    g.DoSD(player, k, v);
}

// A new session starts at the starting bankroll.
void restart(ZbG& g, int32_t p) {
    g.Bankroll[p] = g.SessionBankroll;
    g.SessionRounds[p] = 0;
    ++g.zSessNum_[p];
}

void forceShuffleIf(ZbG& g, int option) {
    if (g.SimSetup.SessionOptions[static_cast<std::size_t>(option)] != 0) g.ForceShuffle = -1;
}

// A bankrupt session, from its count on (the rebate is the caller's).
void endBankrupt(ZbG& g, int32_t p) {
    const int32_t result = sessionResult(g, p);
    ++g.zSessBankrupt_[p];
    logSession(g, kLogBankrupt, result);
    book(g, p, kBankruptRounds, g.SessionRounds[p]);
    book(g, p, kLostResult, result);
    forceShuffleIf(g, 3);
    restart(g, p);
}

// The rebate of a session's loss, paid when the session ends bankrupt.
void payBankruptRebate(ZbG& g, int32_t seat, int32_t p) {
    if (g.SessionRebate != -1) return;
    const double loss = static_cast<double>(int64_t{g.SessionBankroll} - g.Bankroll[p]);
    const int32_t rebate = roundToLong(loss * g.SessionRebatePercent / 100.0);
    if (rebate == 0) return;
    const int32_t stake = g.SeatBet[seat];
    int32_t bet = stake;
    if (bet < 1) bet = 1;
    if (bet > 51) bet = 51;
    // The round result is in tenths of the seat's bet, the rebate in tenths
    // of a unit.
    if (stake > 0)
        g.RoundResult[seat] =
            addSaturated(g.RoundResult[seat], roundToLong(static_cast<double>(rebate) / stake));
    int32_t& bySize = g.zxply1tableu6_[bet - 1 + 56 * seat];
    bySize = addSaturated(bySize, rebate);
    // The seat's own true-count-0 cell (true counts are stored + 40).
    int32_t& byCount = g.zxsttccnttwl_[40 + 81 * seat];
    byCount = addSaturated(byCount, rebate);
    g.zMiscPots_[14] = addSaturated(g.zMiscPots_[14], rebate);
}

void setBankrollLevels(ZbG& g, int32_t seat, int32_t p) {
    const int32_t bankroll = g.Bankroll[p];
    if (g.BankrollSwitching[seat] != 0) {
        const int32_t k = bankrollLevel(bankroll, g.SubStrategyBankroll[seat]);
        g.BankrollPlane[p] = kSubStrategyCells * k;
        g.BankrollInsuranceShift[p] = kInsuranceSlots * k;
        g.BankrollSubStrategy[p] = k;
    }
    if (g.BetByBankroll[seat] != 0) {
        const int32_t k = bankrollLevel(bankroll, g.SubBetBankroll[seat]);
        g.BankrollBetShift[p] = 22 * k;
        g.BankrollBetLevel[p] = k;
        g.BankrollWongShift[p] = kWongRowStride * k;
    }
}

}  // namespace

int32_t bankrollLevel(int32_t bankroll, const int32_t* thresholds) {
    int32_t level = 0;
    for (int32_t k = 1; k <= 5; ++k)
        if (bankroll >= thresholds[k]) level = k;
    return level;
}

void sessionAfterSettlement(ZbG& g, int32_t seat, int32_t money, bool shuffleNext) {
    if constexpr (!kBuild.roundLoop) return;
    const auto& sim = g.SimSetup;
    if (sim.SessionDataOn == 0) return;
    if (seat < 0 || seat >= g.SeatCount || seat >= kMaxSeats) return;
    const int32_t p = g.SeatPlayer[seat];
    if (p < 0 || p >= kMaxSeats) return;

    // 1. The player's count for the session rules, in plain units.
    int32_t count = g.RunningCountOnly[seat] != 0 ? g.RoundCount[seat] - 70 : g.RoundCount[seat] - 40;
    if (shuffleNext) count = kShuffleCount;

    // 2. A playing seat adds its result; a round counts once for the player,
    // at its first box, however many boxes it plays.
    const bool playing = g.WongState[firstBox(g, seat)] == 0;
    if (playing) {
        g.Bankroll[p] = saturate32(int64_t{g.Bankroll[p]} + money);
        // A session without a round limit may run for the whole run.
        if (g.SecondBox[seat] == 0) g.SessionRounds[p] = addSaturated(g.SessionRounds[p], 1);
    }

    // 3. The player's last box with a bet decides.
    const int32_t next = seat + 1;
    if (next < g.SeatCount && g.SecondBox[next] != 0 && g.SeatPlayer[next] == p && g.SeatBet[next] > 0) return;
    const bool longEnough = g.SessionRounds[p] >= sim.SessionMinLength;
    bool ended = false;

    // 4. Bankrupt: a session never goes on below zero, however short it is.
    if (playing && g.Bankroll[p] <= 0) {
        payBankruptRebate(g, seat, p);
        endBankrupt(g, p);
        ended = true;
    }

    if (longEnough) {
        const bool open = count < sim.SessionExtendCount;
        // 5. The target is a bankroll level.
        if (playing && sim.SessionOptions[0] != -1 && open && g.Bankroll[p] >= g.SessionTarget) {
            const int32_t result = sessionResult(g, p);
            ++g.zSessTarget_[p];
            logSession(g, kLogTarget, result);
            book(g, p, kTargetRounds, g.SessionRounds[p]);
            book(g, p, kWonResult, result);
            forceShuffleIf(g, 5);
            restart(g, p);
        }
        // 6. The round limit, also for a player sitting out.
        if (sim.SessionOptions[1] != -1 && open && g.SessionRounds[p] >= sim.SessionMaxLength) {
            const int32_t result = sessionResult(g, p);
            logSession(g, kLogPushed, result);
            if (g.Bankroll[p] < g.SessionBankroll) {
                ++g.zSessLost_[p];
                logSession(g, kLogLose, result);
                book(g, p, kLostRounds, g.SessionRounds[p]);
                book(g, p, kLostResult, result);
            } else if (g.Bankroll[p] > g.SessionBankroll) {
                ++g.zSessWon_[p];
                logSession(g, kLogWin, result);
                book(g, p, kWonRounds, g.SessionRounds[p]);
                book(g, p, kWonResult, result);
            }
            restart(g, p);
            forceShuffleIf(g, 4);
        }
    }

    // 7. Bankroll levels follow the bankroll.
    if (longEnough || ended) setBankrollLevels(g, seat, p);
}

bool sessionEndsBeforeBigBet(ZbG& g, int32_t seat, int32_t chips) {
    if constexpr (!kBuild.roundLoop) return false;
    const auto& sim = g.SimSetup;
    if (sim.SessionDataOn == 0 || sim.SessionOptions[6] == 0 || g.Mass == 0) return false;
    if (seat < 0 || seat >= g.SeatCount || seat >= kMaxSeats) return false;
    const int32_t p = g.SeatPlayer[seat];
    if (p < 0 || p >= kMaxSeats) return false;
    if (int64_t{g.Bankroll[p]} >= int64_t{10} * chips) return false;
    endBankrupt(g, p);
    return true;
}

void clearFirstChunkValues(ZbG& g) {
    std::memset(g.FirstChunkValues, 0, sizeof(g.FirstChunkValues));
    std::memset(g.FirstChunkSums, 0, sizeof(g.FirstChunkSums));
    std::memset(g.FirstChunkSquares, 0, sizeof(g.FirstChunkSquares));
}

void resetSessionRun(ZbG& g) {
    std::memset(g.SessionTotals, 0, sizeof(g.SessionTotals));
    std::memset(g.SessionCounts, 0, sizeof(g.SessionCounts));
    std::memset(g.SessionMeans, 0, sizeof(g.SessionMeans));
    std::memset(g.BankrollSubStrategy, 0, sizeof(g.BankrollSubStrategy));
    std::memset(g.BankrollPlane, 0, sizeof(g.BankrollPlane));
    std::memset(g.BankrollInsuranceShift, 0, sizeof(g.BankrollInsuranceShift));
    std::memset(g.BankrollBetShift, 0, sizeof(g.BankrollBetShift));
    std::memset(g.BankrollWongShift, 0, sizeof(g.BankrollWongShift));
    std::memset(g.BankrollBetLevel, 0, sizeof(g.BankrollBetLevel));
    clearFirstChunkValues(g);
    // The chunk's session tables and the chunk count that tells the first
    // chunk of a run (which only seeds the running means).
    std::memset(g.zSessBankrupt_, 0, sizeof(g.zSessBankrupt_));
    std::memset(g.zSessTarget_, 0, sizeof(g.zSessTarget_));
    std::memset(g.zSessWon_, 0, sizeof(g.zSessWon_));
    std::memset(g.zSessLost_, 0, sizeof(g.zSessLost_));
    std::memset(g.zSessNum_, 0, sizeof(g.zSessNum_));
    std::memset(g.zSessMean_, 0, sizeof(g.zSessMean_));
    std::memset(g.zSessSD_, 0, sizeof(g.zSessSD_));
    g.ChunkCount = 0;
    g.SessFull = 0;
    // A session record of the last run is never written into this one.
    g.LogPending = 0;
}

}  // namespace ZBG_NS
}  // namespace zbg
