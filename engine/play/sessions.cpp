// Sessions: the step after each seat's settlement, the end of a session and
// the bankroll levels of the multi-strategies by bankroll.
#include "engine/play/sessions.h"

#include <algorithm>
#include <cstring>
#include <iterator>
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
    while (seat > 0 && g.setup.SecondBox[seat] != 0) --seat;
    return seat;
}

// Starting bankroll less the bankroll now, tenths: positive for a loss.
int32_t sessionResult(const ZbG& g, int32_t p) {
    return saturate32(int64_t{g.run.SessionBankroll} - g.run.Bankroll[p]);
}

void logSession(ZbG& g, int32_t kind, int32_t result) {
    if (g.setup.LogRounds <= 0) return;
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
    g.run.Bankroll[p] = g.run.SessionBankroll;
    g.run.SessionRounds[p] = 0;
    ++g.stats.zSessNum_[p];
}

void forceShuffleIf(ZbG& g, int option) {
    if (g.setup.SimSetup.SessionOptions[static_cast<std::size_t>(option)] != 0) g.play.ForceShuffle = -1;
}

// A bankrupt session, from its count on (the rebate is the caller's).
void endBankrupt(ZbG& g, int32_t p) {
    const int32_t result = sessionResult(g, p);
    ++g.stats.zSessBankrupt_[p];
    logSession(g, kLogBankrupt, result);
    book(g, p, kBankruptRounds, g.run.SessionRounds[p]);
    book(g, p, kLostResult, result);
    forceShuffleIf(g, 3);
    restart(g, p);
}

// The rebate of a session's loss, paid when the session ends bankrupt.
void payBankruptRebate(ZbG& g, int32_t seat, int32_t p) {
    if (g.setup.SessionRebate != -1) return;
    const double loss = static_cast<double>(int64_t{g.run.SessionBankroll} - g.run.Bankroll[p]);
    const int32_t rebate = roundToLong(loss * g.setup.SessionRebatePercent / 100.0);
    if (rebate == 0) return;
    const int32_t stake = g.play.SeatBet[seat];
    int32_t bet = stake;
    if (bet < 1) bet = 1;
    if (bet > 51) bet = 51;
    // The round result is in tenths of the seat's bet, the rebate in tenths
    // of a unit.
    if (stake > 0)
        g.play.RoundResult[seat] =
            addSaturated(g.play.RoundResult[seat], roundToLong(static_cast<double>(rebate) / stake));
    int32_t& bySize = g.stats.zxply1tableu6_[bet - 1 + 56 * seat];
    bySize = addSaturated(bySize, rebate);
    // The seat's own true-count-0 cell (true counts are stored + 40).
    int32_t& byCount = g.stats.zxsttccnttwl_[40 + 81 * seat];
    byCount = addSaturated(byCount, rebate);
    g.stats.zMiscPots_[14] = addSaturated(g.stats.zMiscPots_[14], rebate);
}

void setBankrollLevels(ZbG& g, int32_t seat, int32_t p) {
    const int32_t bankroll = g.run.Bankroll[p];
    if (g.run.BankrollSwitching[seat] != 0) {
        const int32_t k = bankrollLevel(bankroll, g.run.SubStrategyBankroll[seat]);
        g.play.BankrollPlane[p] = kSubStrategyCells * k;
        g.play.BankrollInsuranceShift[p] = kInsuranceSlots * k;
        g.sessions.BankrollSubStrategy[p] = k;
    }
    if (g.setup.BetByBankroll[seat] != 0) {
        const int32_t k = bankrollLevel(bankroll, g.setup.SubBetBankroll[seat]);
        g.play.BankrollBetShift[p] = 22 * k;
        g.play.BankrollBetLevel[p] = k;
        g.play.BankrollWongShift[p] = kWongRowStride * k;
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
    const auto& sim = g.setup.SimSetup;
    if (sim.SessionDataOn == 0) return;
    if (seat < 0 || seat >= g.setup.SeatCount || seat >= kMaxSeats) return;
    const int32_t p = g.setup.SeatPlayer[seat];
    if (p < 0 || p >= kMaxSeats) return;

    // 1. The player's count for the session rules, in plain units.
    int32_t count = g.setup.RunningCountOnly[seat] != 0 ? g.play.RoundCount[seat] - 70 : g.play.RoundCount[seat] - 40;
    if (shuffleNext) count = kShuffleCount;

    // 2. A playing seat adds its result; a round counts once for the player,
    // at its first box, however many boxes it plays.
    const bool playing = g.run.WongState[firstBox(g, seat)] == 0;
    if (playing) {
        g.run.Bankroll[p] = saturate32(int64_t{g.run.Bankroll[p]} + money);
        // A session without a round limit may run for the whole run.
        if (g.setup.SecondBox[seat] == 0) g.run.SessionRounds[p] = addSaturated(g.run.SessionRounds[p], 1);
    }

    // 3. The player's last box with a bet decides.
    const int32_t next = seat + 1;
    if (next < g.setup.SeatCount && g.setup.SecondBox[next] != 0 && g.setup.SeatPlayer[next] == p && g.play.SeatBet[next] > 0) return;
    const bool longEnough = g.run.SessionRounds[p] >= sim.SessionMinLength;
    bool ended = false;

    // 4. Bankrupt: a session never goes on below zero, however short it is.
    if (playing && g.run.Bankroll[p] <= 0) {
        payBankruptRebate(g, seat, p);
        endBankrupt(g, p);
        ended = true;
    }

    if (longEnough) {
        const bool open = count < sim.SessionExtendCount;
        // 5. The target is a bankroll level.
        if (playing && sim.SessionOptions[0] != -1 && open && g.run.Bankroll[p] >= g.run.SessionTarget) {
            const int32_t result = sessionResult(g, p);
            ++g.stats.zSessTarget_[p];
            logSession(g, kLogTarget, result);
            book(g, p, kTargetRounds, g.run.SessionRounds[p]);
            book(g, p, kWonResult, result);
            forceShuffleIf(g, 5);
            restart(g, p);
        }
        // 6. The round limit, also for a player sitting out.
        if (sim.SessionOptions[1] != -1 && open && g.run.SessionRounds[p] >= sim.SessionMaxLength) {
            const int32_t result = sessionResult(g, p);
            logSession(g, kLogPushed, result);
            if (g.run.Bankroll[p] < g.run.SessionBankroll) {
                ++g.stats.zSessLost_[p];
                logSession(g, kLogLose, result);
                book(g, p, kLostRounds, g.run.SessionRounds[p]);
                book(g, p, kLostResult, result);
            } else if (g.run.Bankroll[p] > g.run.SessionBankroll) {
                ++g.stats.zSessWon_[p];
                logSession(g, kLogWin, result);
                book(g, p, kWonRounds, g.run.SessionRounds[p]);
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
    const auto& sim = g.setup.SimSetup;
    if (sim.SessionDataOn == 0 || sim.SessionOptions[6] == 0 || g.props.Mass == 0) return false;
    if (seat < 0 || seat >= g.setup.SeatCount || seat >= kMaxSeats) return false;
    const int32_t p = g.setup.SeatPlayer[seat];
    if (p < 0 || p >= kMaxSeats) return false;
    if (int64_t{g.run.Bankroll[p]} >= int64_t{10} * chips) return false;
    endBankrupt(g, p);
    return true;
}

void clearFirstChunkValues(ZbG& g) {
    std::memset(g.sessions.FirstChunkValues, 0, sizeof(g.sessions.FirstChunkValues));
    std::memset(g.sessions.FirstChunkSums, 0, sizeof(g.sessions.FirstChunkSums));
    std::memset(g.sessions.FirstChunkSquares, 0, sizeof(g.sessions.FirstChunkSquares));
}

void resetSessionRun(ZbG& g) {
    // The sessions as a whole.
    g.sessions = SessionState{};
    // What the round loop carries from chunk to chunk of one run: the
    // bankroll levels, the drawdowns, the hour's result and the streaks.
    // A run never inherits them from the run before.
    auto& p = g.play;
    for (auto* table : {p.BankrollPlane, p.BankrollInsuranceShift, p.BankrollBetShift, p.BankrollWongShift,
                        p.BankrollBetLevel, p.HourResult, p.HourStreak, p.HandStreak})
        std::fill_n(table, kMaxSeats, 0);
    for (auto* table : {p.DrawCumulative, p.DrawLow, p.DrawHigh}) std::fill_n(table, kMaxSeats, 0);
    p.HourRoundCount = 0;
    // The chunk's session tables and the chunk count that tells the first
    // chunk of a run (which only seeds the running means).
    for (auto* table : {g.stats.zSessBankrupt_, g.stats.zSessTarget_, g.stats.zSessWon_, g.stats.zSessLost_,
                        g.stats.zSessNum_})
        std::fill_n(table, kMaxSeats, 0);
    std::fill(std::begin(g.stats.zSessMean_), std::end(g.stats.zSessMean_), 0);
    std::fill(std::begin(g.stats.zSessSD_), std::end(g.stats.zSessSD_), 0.0);
    g.play.ChunkCount = 0;
    g.props.SessFull = 0;
    // A session record of the last run is never written into this one.
    g.log.LogPending = 0;
}

}  // namespace ZBG_NS
}  // namespace zbg
