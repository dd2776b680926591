// The tracked player's sessions in the Standard round: after each round
// (only with "Session Data") the session bankroll takes the round's money, a
// session ends bankrupt (never before its minimum length), at its target or
// at its maximum length, each end counted in the session tables and booked
// through DoSD, and the bankroll levels of the strategies switched by
// bankroll follow the bankroll. A bankrupt session pays the rebate "at
// bankroll loss". The chunk's end is the shared DoCalcSDs.
//
// Inline, no allocation, no division by a variable: the rebate's share of
// the bet is a quotient by a bet of at most 200 units, worked out by
// multiplication.
#pragma once

#include <cstdint>

#include "engine/class/zbg.h"
#include "engine/standard/round/bet.h"
#include "engine/standard/round/count.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

// Session value kinds of DoSD (see engine/play/session_state.h).
enum SessionKind : int32_t {
    kWonSessionResult = 0,
    kLostSessionResult = 1,
    kWonSessionRounds = 3,
    kLostSessionRounds = 4,
    kTargetSessionRounds = 6,
    kBankruptSessionRounds = 7,
};
// The session count when the shoe is shuffled before the next round.
inline constexpr int32_t kShuffleSessionCount = -999;
// The pot of the rebates paid at bankroll loss.
inline constexpr int kRebatePot = 14;
// The cell of zxsttccnttwl the rebate is booked in: the tracked player's true
// count 0.
inline constexpr int kRebateCell = 40;

// x / d rounded to the nearest integer, halves to the even one, for d in
// 1..200, without dividing: the quotient from the reciprocal, then put right
// by the remainder.
inline int32_t quotientOfBet(int64_t x, int32_t d) {
    static constexpr auto kReciprocals = [] {
        struct Table {
            double r[201] = {};
        } t;
        for (int i = 1; i <= 200; ++i)
            t.r[i] = 1.0 / i;
        return t;
    }();
    if (d < 1 || d > 200) return 0;
    auto q = static_cast<int64_t>(static_cast<double>(x) * kReciprocals.r[d]);
    int64_t rest = x - q * d;
    // Bring the remainder into 0..d - 1 (the reciprocal may be one off).
    while (rest < 0) {
        --q;
        rest += d;
    }
    while (rest >= d) {
        ++q;
        rest -= d;
    }
    if (2 * rest > d || (2 * rest == d && (q & 1) != 0)) ++q;
    return saturate32(q);
}

// The rebate paid at bankroll loss: the rate (percent) of the session's loss,
// rounded halves to even, in tenths of a unit.
inline int32_t bankruptRebate(const ZbG& g) {
    if (g.setup.SessionRebate == 0 || g.setup.SessionRebatePercent == 0) return 0;
    const int64_t loss = int64_t{g.run.SessionBankroll} - g.run.Bankroll[0];
    const int64_t x = loss * g.setup.SessionRebatePercent;
    int64_t q = x / 100, rest = x % 100;
    if (rest < 0) {
        rest += 100;
        --q;
    }
    if (2 * rest > 100 || (2 * rest == 100 && (q & 1) != 0)) ++q;
    return saturate32(q);
}

inline void bookSession(ZbG& g, int32_t kind, int32_t value) {
    int32_t seat = 0, k = kind, v = value;
    g.DoSD(seat, k, v);
}

inline bool sessionOption(const ZbG& g, int option) {
    return g.setup.SimSetup.SessionOptions[static_cast<std::size_t>(option)] != 0;
}

// A new session from the start bankroll.
inline void restartSession(ZbG& g) {
    g.run.Bankroll[0] = g.run.SessionBankroll;
    g.run.SessionRounds[0] = 0;
    ++g.stats.zSessNum_[0];
}

// The session ends bankrupt; `rebate` (tenths of a unit) is what it pays.
inline void endSessionBankrupt(ZbG& g, int32_t rebate) {
    g.stats.zMiscPots_[kRebatePot] = addSaturated(g.stats.zMiscPots_[kRebatePot], rebate);
    ++g.stats.zSessBankrupt_[0];
    bookSession(g, kBankruptSessionRounds, g.run.SessionRounds[0]);
    bookSession(g, kLostSessionResult, saturate32(int64_t{g.run.SessionBankroll} - g.run.Bankroll[0]));
    if (sessionOption(g, kShuffleAfterBankruptcy)) g.play.ForceShuffle = -1;
    restartSession(g);
}

// The session step of a round. `seated`: the tracked player played the
// round; `money` its money result (tenths of a unit); `bet` its bet (units);
// `result` the round's result (tenths of the bet), which takes the rebate's
// share; `count` the round's last count index (the hand's last playing count,
// or g); `shuffleNext` the shoe is shuffled before the next round.
inline void sessionStep(ZbG& g, bool seated, int32_t money, int32_t bet, int32_t& result, int32_t count,
                        bool shuffleNext) {
    const auto& sim = g.setup.SimSetup;
    if (sim.SessionDataOn == 0) return;
    // 1. The session count.
    int32_t x = count - (g.setup.RunningCountOnly[0] != 0 ? kRunningCountZero : kTrueCountZero);
    if (shuffleNext) x = kShuffleSessionCount;
    const bool open = x < sim.SessionExtendCount;
    // 2. The round's money; a bankroll at or below zero ends the session
    //    once it is long enough.
    bool targetDue = false;
    if (seated) {
        g.run.Bankroll[0] = addSaturated(g.run.Bankroll[0], money);
        g.run.SessionRounds[0] = addSaturated(g.run.SessionRounds[0], 1);
        if (g.run.SessionRounds[0] >= sim.SessionMinLength) {
            targetDue = true;
            if (g.run.Bankroll[0] <= 0) {
                // 3. Bankrupt, with the rebate of the session's loss.
                const int32_t rebate = bankruptRebate(g);
                if (rebate != 0) {
                    result = addSaturated(result, quotientOfBet(rebate, bet));
                    g.stats.zxsttccnttwl_[kRebateCell] =
                        addSaturated(g.stats.zxsttccnttwl_[kRebateCell], rebate);
                }
                endSessionBankrupt(g, rebate);
            }
        }
    }
    // 4. The target.
    if (targetDue && open && !sessionOption(g, kNoSessionTarget) &&
        g.run.Bankroll[0] >= g.run.SessionTarget) {
        ++g.stats.zSessTarget_[0];
        bookSession(g, kTargetSessionRounds, g.run.SessionRounds[0]);
        bookSession(g, kWonSessionResult, saturate32(int64_t{g.run.SessionBankroll} - g.run.Bankroll[0]));
        if (sessionOption(g, kShuffleAfterTarget)) g.play.ForceShuffle = -1;
        restartSession(g);
    }
    // 5. The maximum length.
    const int32_t rounds = g.run.SessionRounds[0];
    if (rounds >= sim.SessionMaxLength && open && !sessionOption(g, kNoMaximumLength) &&
        rounds >= sim.SessionMinLength) {
        const int32_t lost = saturate32(int64_t{g.run.SessionBankroll} - g.run.Bankroll[0]);
        if (g.run.Bankroll[0] < g.run.SessionBankroll) {
            ++g.stats.zSessLost_[0];
            bookSession(g, kLostSessionRounds, rounds);
            bookSession(g, kLostSessionResult, lost);
        } else if (g.run.Bankroll[0] > g.run.SessionBankroll) {
            ++g.stats.zSessWon_[0];
            bookSession(g, kWonSessionRounds, rounds);
            bookSession(g, kWonSessionResult, lost);
        }
        restartSession(g);
        if (sessionOption(g, kShuffleAtMaximumLength)) g.play.ForceShuffle = -1;
    }
    // 6. The strategies switched by bankroll follow the session bankroll.
    updateBankrollLevels(g);
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
