// The tracked player's decision before the deal: whether it sits in this
// round (back-counting), how many units it bets (the bet tables by the
// previous bet and the count, with the progression codes, the strategy
// switches, the fixed first bet of a shoe, the end-of-shoe row, forced
// betting errors and the cap), the two heat timers and the bankroll levels
// of the strategies switched by bankroll.
//
// Inline, no allocation, no division (the heat periods' fifth is a
// multiplication).
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"
#include "engine/standard/round/count.h"
#include "engine/standard/round/frame.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

// ---------------------------------------------------------------------------
// Constants.

// Back-counting states (run.WongState[0]).
inline constexpr int32_t kSeated = 0;
inline constexpr int32_t kWatching = -1;
inline constexpr int32_t kOutUntilShuffle = 1;

// Entry kinds of a rule set.
enum EntryKind : int32_t {
    kEnterNow = 1,
    kEnterAfterRounds = 2,
    kEnterRunningAtLeast = 3,  // leaves the shoe at or below the leave value
    kEnterTrueAtLeast = 4,     // the same with the true count
    kEnterRunningAtMost = 5,
    kEnterTrueAtMost = 6,
};
// Exit kinds of a rule set.
enum ExitKind : int32_t {
    kExitAfterRounds = 2,
    kExitRunningAtMost = 3,
    kExitTrueAtMost = 4,
    kExitRunningAtLeast = 5,
    kExitTrueAtLeast = 6,
};
// The betting strategy's limits on leaving after a round's result.
enum ExitCondition : int32_t {
    kExitAnytime = 0,
    kExitOnlyAfterLoss = 1,
    kExitOnlyAfterWin = 2,
    kExitNotAfterPush = 3,
};

// Hand-log events of the frame.
inline constexpr int32_t kLogEntered = 40;
inline constexpr int32_t kLogExited = 41;
inline constexpr int32_t kLogLeftShoe = 42;
inline constexpr int32_t kLogShuffled = 43;

// Bet tables: the row of the end of a shoe, the columns of one strategy, the
// count columns of a ramp.
inline constexpr int32_t kEndShoeRow = 199;
inline constexpr int32_t kStrategyColumns = 22;
inline constexpr int32_t kTopColumn = 21;
// Progression codes (setup.ProgressionRules[0][0..7]: split below/above,
// double below/above, surrender below/above, push below/above).
inline constexpr int32_t kRepeatBet = 2;
inline constexpr int32_t kKeepResult = 3;
enum ProgressionRule : int {
    kSplitRule = 0,
    kDoubleRule = 2,
    kSurrenderRule = 4,
    kPushRule = 6,
};
// Session options of the set-up (SimSetup.SessionOptions).
enum SessionOption : int {
    kNoSessionTarget = 0,
    kNoMaximumLength = 1,
    kShuffleAfterBankruptcy = 3,
    kShuffleAtMaximumLength = 4,
    kShuffleAfterTarget = 5,
    kDisallowBigBet = 6,
};
// The bankroll levels of the strategies switched by bankroll: 1..5.
inline constexpr int32_t kBankrollLevels = 5;
// Planes and insurance columns of one sub-strategy.
inline constexpr int32_t kPlaneCells = 300;
inline constexpr int32_t kInsuranceColumns = 22;

inline void logEvent(ZbG& g, int32_t kind) {
    if (g.setup.LogRounds <= 0) return;
    int32_t seat = 0;
    g.DoKLogW(seat, kind);
}

// ---------------------------------------------------------------------------
// Heat.

// The timers at the start of a call: each counter at its "Every x Hands".
inline void startHeat(const ZbG& g, CallFrame& call) {
    call.heat1Counter = g.setup.HeatPeriods[0];
    call.heat2Counter = g.setup.HeatPeriods[2];
    call.heat1Active = call.heat2Active = false;
}

// A period of `length` rounds varied by `spread` of it with the uniform u:
// round((u - 0.5) x spread x length + length).
inline int32_t heatPeriod(double u, int32_t length, double spread) {
    return roundToLong((u - 0.5) * spread * length + length);
}
// The "Every x Hands" gaps vary by a fifth of their length, the "For y
// Hands" lengths by all of it.
inline constexpr double kGapSpread = 0.2;
inline constexpr double kLengthSpread = 1.0;

// The timers of one round (after the round count moved on), u a fresh
// uniform draw. Level 2 starts when its counter runs out and holds until its
// own counter does; meanwhile level 1 starts and ends by its counter. A level
// whose option is off never starts.
inline void advanceHeat(const ZbG& g, CallFrame& call, double u) {
    const bool on1 = g.setup.HeatOn1 != 0, on2 = g.setup.HeatOn2 != 0;
    if (on1) --call.heat1Counter;
    if (on2) --call.heat2Counter;
    if (!call.heat2Active) {
        if (call.heat2Counter > 0 || !on2) {
            if (on1 && call.heat1Counter <= 0) {
                if (call.heat1Active) {
                    call.heat1Active = false;
                    call.heat1Counter = heatPeriod(u, g.setup.HeatPeriods[0], kGapSpread);
                } else {
                    call.heat1Active = true;
                    call.heat1Counter = heatPeriod(u, g.setup.HeatPeriods[1], kLengthSpread);
                }
            }
        } else {
            call.heat2Active = true;
            call.heat2Counter = heatPeriod(u, g.setup.HeatPeriods[3], kLengthSpread);
        }
    }
    if (call.heat2Active && call.heat2Counter < 1) {
        call.heat2Active = false;
        call.heat2Counter = heatPeriod(u, g.setup.HeatPeriods[2], kGapSpread);
    }
}

// ---------------------------------------------------------------------------
// Back-counting.

// The rule set in force: under heat the active level's (1 or 2), under
// betting by bankroll the bankroll level's, else the set of the shoe's depth
// (whole decks dealt, or the depth strategy); 0 when no heat level is active
// at bankroll level 0.
inline int32_t ruleSet(const ZbG& g, const CallFrame& call) {
    int32_t s;
    if (g.standard.HeatOn != 0 || g.setup.BetByBankroll[0] != 0) {
        s = call.heatLevel();
        if (s == 0 && g.setup.BetByBankroll[0] != 0) s = g.play.BankrollBetLevel[0];
    } else {
        s = g.standard.DepthStrategy[clampCount(g.run.NextCard, 0, kLastTablePosition)];
    }
    return clampCount(s, 0, kBackCountRuleSets - 1);
}

// What back-counting makes of the tracked player's round.
enum class Seating { Plays, SitsOut, SkipsShoe };

// Whether the previous round's result lets the player leave.
inline bool exitAllowed(int32_t condition, int32_t previousResult) {
    switch (condition) {
        case kExitOnlyAfterLoss:
            return previousResult < 0;
        case kExitOnlyAfterWin:
            return previousResult > 0;
        case kExitNotAfterPush:
            return previousResult != 0;
        default:
            return true;
    }
}

// The back-counting step of a round: a waiting player counts down, a
// watching player may enter (or leave the shoe at the entry rule's leave
// threshold), a seated one may leave; a watching player whose rule set has
// no entry rule enters at once. Returns how the player takes part; for a
// skipped shoe the caller books the skipped rounds and shuffles.
inline Seating backCount(ZbG& g, CallFrame& call) {
    auto& st = g.standard;
    int32_t& state = g.run.WongState[0];
    const int32_t s = ruleSet(g, call);
    const int32_t running = g.play.BetCount[0];
    const int32_t index = g.play.RoundCount[0];
    // 3. Waiting after an exit.
    if (state < kWatching) ++state;
    // 4. Entry.
    if (state == kWatching && g.run.NextCard < g.setup.LastEntryPosition[0]) {
        const int32_t value = st.EntryValue[s];
        bool enter = false;
        switch (st.EntryKind[s]) {
            case kEnterNow:
                enter = true;
                break;
            case kEnterAfterRounds:
                enter = g.play.ShoeRound + 1 >= value;
                break;
            case kEnterRunningAtLeast:
                if (running <= st.LeaveValue[s] + kRunningCountZero) {
                    call.leftOnLeave = true;
                    return Seating::SkipsShoe;
                }
                enter = running >= value + kRunningCountZero;
                break;
            case kEnterTrueAtLeast:
                if (index <= st.LeaveValue[s] + kTrueCountZero) {
                    call.leftOnLeave = true;
                    return Seating::SkipsShoe;
                }
                enter = index >= value + kTrueCountZero;
                break;
            case kEnterRunningAtMost:
                enter = running <= value + kRunningCountZero;
                break;
            case kEnterTrueAtMost:
                enter = index <= value + kTrueCountZero;
                break;
            default:
                enter = st.EntryKind[s] <= 0;
                break;
        }
        if (enter) {
            state = kSeated;
            if (st.EntryKind[s] >= kEnterAfterRounds && st.EntryKind[s] <= kEnterTrueAtMost)
                g.play.LastBet[0] = 1;
            logEvent(g, kLogEntered);
            // A seat plays the round it enters: its exit is tested from the
            // next round on, after a round it played.
            return Seating::Plays;
        }
    }
    // 5. Exit, as far as the last result allows.
    if (state == kSeated && exitAllowed(g.setup.WongExitLimit[0], call.previousResult)) {
        const int32_t value = st.ExitValue[s];
        bool exitNow = false;
        switch (st.ExitKind[s]) {
            case kExitAfterRounds:
                if (g.play.ShoeRound + 1 >= value) {
                    state = kOutUntilShuffle;
                    exitNow = true;
                }
                break;
            case kExitRunningAtMost:
                exitNow = running <= value + kRunningCountZero;
                break;
            case kExitTrueAtMost:
                exitNow = index <= value + kTrueCountZero;
                break;
            case kExitRunningAtLeast:
                exitNow = running >= value + kRunningCountZero;
                break;
            case kExitTrueAtLeast:
                exitNow = index >= value + kTrueCountZero;
                break;
            default:
                break;
        }
        if (exitNow) {
            if (st.ExitKind[s] != kExitAfterRounds) {
                state = g.setup.AfterExitState[0];
                call.leftOnCountExit = true;
            }
            logEvent(g, kLogExited);
            if (g.setup.LeaveTableOnExit[0] != 0) return Seating::SkipsShoe;
        }
    }
    return state == kSeated ? Seating::Plays : Seating::SitsOut;
}

// ---------------------------------------------------------------------------
// The bet.

// The count column of the ramp: column j (1..21) for the count base + j - 1,
// 0 below the base, 21 from base + 20 on; by the betting running count or by
// the true-count index.
// (The count comes at random: held within the columns without branches.)
template <bool Plain = false>
inline int32_t rampColumn(const ZbG& g, int32_t base) {
    if (!Plain && g.setup.BetsByRunningCount[0] != 0)
        return std::clamp(g.play.BetCount[0] - base - (kRunningCountZero - 1), 0, kTopColumn);
    return std::clamp(g.play.RoundCount[0] - base - (kTrueCountZero - 1), 0, kTopColumn);
}

// The shoe will end within `cards` cards or at its last round: the
// end-of-shoe row is due (both conditions in "Cut Card and Rounds" mode).
inline bool shoeEndsWithin(const ZbG& g, int32_t cards) {
    const bool cut = g.run.NextCard + cards >= g.play.CutCard;
    const bool rounds = g.play.ShoeRound + 1 >= g.setup.MaxShoeRounds;
    return g.setup.PenetrationMode == kCutCardAndRounds ? (cut && rounds) : (cut || rounds);
}

// The bet the table gives this round (step 3 onward of the bet), or the
// pending bet again when a progression code repeats it; `repeated` tells.
template <bool General, bool Plain = false>
inline int32_t tableBet(ZbG& g, CallFrame& call, int32_t pending, bool& repeated) {
    const int32_t p = clampCount(g.run.NextCard, 0, kLastTablePosition);
    int32_t r = call.previousResult;
    // 3, 4. The progression codes after a split, double or surrender hand,
    //       and after a push.
    const int32_t* rules = g.setup.ProgressionRules[0];
    const bool byRunningCount = !Plain && g.setup.BetsByRunningCount[0] != 0;
    const bool below = byRunningCount ? g.play.BetCount[0] < g.run.DeckTotalRc[0]
                                      : g.play.RoundCount[0] < g.run.DeckTotalTc[0];
    const int32_t side = below ? 0 : 1;
    if (General && g.setup.ProgressionOn[0] != 0) {
        int32_t code = 0;
        bool coded = true;
        if (call.previousSplitHands > 0)
            code = rules[kSplitRule + side];
        else if (call.previousDoubledHands > 0)
            code = rules[kDoubleRule + side];
        else if (g.standard.LastSurrendered != 0)
            code = rules[kSurrenderRule + side];
        else
            coded = false;
        if (coded && code == kRepeatBet) {
            repeated = true;
            return pending;
        }
        if (coded && code != kKeepResult) r = code;
    }
    // After a push (which comes at random) the push code, without a branch
    // on the result.
    const int32_t pushCode = rules[kPushRule + side];
    const bool pushed = r == 0;
    if (pushed & (pushCode == kRepeatBet)) {
        repeated = true;
        return pending;
    }
    r = (pushed & (pushCode != kKeepResult)) ? pushCode : r;
    // 5, 6. The ramp's column.
    int32_t base = g.setup.CountBase[0];
    if (General && g.setup.BetByDepth[0] != 0)
        base = g.setup.CountBaseByBlock[0][clampCount(g.setup.BetColumnOffset[0][p], 0, 154)];
    int32_t column = rampColumn<Plain>(g, base);
    // 7. The last round of the shoe.
    if (General && g.setup.LastRoundOn[0] != 0 && shoeEndsWithin(g, g.setup.LastRoundCards[0]))
        g.run.BetRow[0] = kEndShoeRow;
    // 8. The strategy in force.
    if (General && call.switches) {
        if (g.setup.BetByDepth[0] != 0) column += g.setup.BetColumnOffset[0][p];
        if (g.setup.BetByBankroll[0] != 0) column += g.play.BankrollBetShift[0];
        if (g.setup.BetAlternating[0] != 0) {
            int32_t& phase = g.play.AlternateColumn[0];
            phase = phase == 0 ? kStrategyColumns : 0;
            column += phase;
        }
        column += kStrategyColumns * call.heatLevel();
    }
    int32_t row = g.run.BetRow[0];
    if constexpr (General) {
        column = clampCount(column, 0, kBetColumns - 1);
        row = clampCount(row, 0, kBetRows - 1);
    } else {
        // The lean round reads the ramp's columns 0..21 at the last bet's
        // row, 1..the cap (200).
        assert(column >= 0 && column <= kTopColumn);
        assert(row >= 0 && row < kBetRows);
    }
    // The table follows the last result, which comes at random: both cells
    // read, one kept (no branch).
    const int32_t afterWin = g.setup.BetTable1[0][row][column];
    const int32_t otherwise = g.setup.BetTable2[0][row][column];
    return r >= 1 ? afterWin : otherwise;
}

// What the bet step decides: the units played (capped), or that the round
// is not played (the bankroll cannot cover the bet: the session ends
// bankrupt, the caller ends it).
struct BetDecision {
    int32_t bet = 0;
    bool played = true;
};

// The bankroll guard ("Disallow big bet with low bankroll", with the
// extended statistics and the sessions): below two minimum bets a
// true-count player bets the minimum; below one bet the round is not played.
inline bool bankrollGuardOn(const ZbG& g) {
    const auto& sim = g.setup.SimSetup;
    return g.props.Mass != 0 && sim.SessionDataOn != 0 && sim.SessionOptions[kDisallowBigBet] != 0;
}

// The bet of a seated player.
template <bool General, bool Plain = false>
inline BetDecision decideBet(ZbG& g, CallFrame& call) {
    BetDecision d;
    // 1. The pending bet (at least one unit); the shoe has been played, and
    //    the first bet of the shoe is this one.
    const int32_t pending = g.play.LastBet[0] < 1 ? 1 : g.play.LastBet[0];
    int32_t bet = pending;
    call.playedInShoe = true;
    const bool first = call.firstBetOfShoe;
    call.firstBetOfShoe = false;
    // 2. The fixed first bet of a shoe.
    if (General && first && g.setup.EntryBet[0] > 0) {
        bet = g.setup.EntryBet[0];
    } else if (!General && call.flatBet >= 0) {
        // Every cell the lean round can read holds this bet.
        bet = call.flatBet;
    } else {
        bool repeated = false;
        bet = tableBet<General, Plain>(g, call, pending, repeated);
        // 9. The bankroll guard.
        if (General && !repeated && bankrollGuardOn(g)) {
            const int32_t bank = g.run.Bankroll[0];
            const int32_t minimum = g.setup.BetTable1[0][1][0];
            if (g.setup.BetsByRunningCount[0] == 0 && bank < call.bankrollFloor) bet = minimum;
            if (int64_t{bank} < int64_t{10} * bet) d.played = false;
        }
    }
    g.standard.LastSurrendered = 0;
    // 10. A player betting by the running count but playing by the true count
    //     looks its true count up for playing.
    afterBet<Plain>(g);
    if (!d.played) return d;
    // 11. A forced betting error.
    if (General && g.run.BetErrorEvery[0] > 0 && ++call.betErrorCounter >= g.run.BetErrorEvery[0]) {
        call.betErrorCounter = 0;
        bet = bet == 1 ? 2 : 1;
    }
    // 12. The pending bet keeps the table's figure; the bet played and the
    //     next row are kept within 1..the cap.
    g.play.LastBet[0] = bet;
    bet = clampCount(bet, 1, g.setup.MaxBet);
    g.run.BetRow[0] = bet;
    d.bet = bet;
    return d;
}

// The bet of a player whose betting tables hold one bet in every cell the
// lean round can read, or -1. The lean round reads the ramp's columns at the
// row of the last bet played (the row in force now, then the bet itself,
// kept within 1..the cap) in either table, and no entry bet; after a push
// the rule may repeat the pending bet instead, which it must not.
inline int32_t flatBetOf(const ZbG& g) {
    const int32_t v = g.setup.BetTable1[0][1][0];
    if (v < 1) return -1;
    const int32_t* rules = g.setup.ProgressionRules[0];
    if (rules[kPushRule] == kRepeatBet || rules[kPushRule + 1] == kRepeatBet) return -1;
    const int32_t rows[] = {g.run.BetRow[0], clampCount(v, 1, g.setup.MaxBet)};
    for (const int32_t r : rows) {
        if (r < 0 || r >= kBetRows) return -1;
        for (int32_t c = 0; c <= kTopColumn; ++c)
            if (g.setup.BetTable1[0][r][c] != v || g.setup.BetTable2[0][r][c] != v) return -1;
    }
    return v;
}

// ---------------------------------------------------------------------------
// Bankroll levels.

// The first level k of 1..5 whose threshold (tenths) lies below bankroll b
// (a zero threshold never matches); 0 when none does.
inline int32_t bankrollLevelOf(int32_t bankroll, const int32_t* thresholds) {
    for (int32_t k = 1; k <= kBankrollLevels; ++k)
        if (thresholds[k] != 0 && thresholds[k] < bankroll) return k;
    return 0;
}

// The levels of the betting and playing strategies switched by bankroll,
// from the session bankroll.
inline void updateBankrollLevels(ZbG& g) {
    const int32_t bankroll = g.run.Bankroll[0];
    if (g.setup.BetByBankroll[0] != 0) {
        const int32_t k = bankrollLevelOf(bankroll, g.setup.SubBetBankroll[0]);
        g.play.BankrollBetLevel[0] = k;
        g.play.BankrollBetShift[0] = kStrategyColumns * k;
    }
    if (g.run.BankrollSwitching[0] != 0) {
        const int32_t k = bankrollLevelOf(bankroll, g.run.SubStrategyBankroll[0]);
        g.play.BankrollPlane[0] = kPlaneCells * k;
        g.play.BankrollInsuranceShift[0] = kInsuranceColumns * k;
        g.sessions.BankrollSubStrategy[0] = k;
    }
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
