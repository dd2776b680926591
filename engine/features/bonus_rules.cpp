// The twenty custom bonus and side-bet rules of the set-up, judged and paid
// for one seat at the end of its round.
#include <algorithm>
#include <span>
#include <string_view>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"
#include "engine/features/bonus_conditions.h"

namespace zbg {
inline namespace ZBG_NS {

static_assert(kBuild.customRules, "only the builds with custom rules carry them");

namespace {

using namespace zbg::bonus;

constexpr int kDealerRow = 7;
constexpr int kHands = 4;
constexpr int kMaxHandCards = 14;
// Side-bet count-cell statistics hold table indexes 0..8 per seat.
constexpr int kSideBetStatSlots = 9;
constexpr int kSideBetStatCell = 63;
// Per-seat slots of the bonus statistics.
constexpr int kBonusRuleStats = 11;
constexpr int kBonusRuleStride = 16;

// A short list of card identities, kept on the stack.
struct CardList {
    int16_t ids[kMaxHandCards + 2] = {};
    int n = 0;
    void add(int16_t id) {
        if (id > 0 && n < static_cast<int>(std::size(ids))) ids[n++] = id;
    }
    std::span<const int16_t> cards() const { return {ids, static_cast<std::size_t>(n)}; }
};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
    return s;
}

// One call of DoBonus: the seat, its round and the working values of the call.
struct SeatRules {
    ZbG& z;
    const zb::SimSetupRecord& sim;
    const zb::SeatSetupRecord& seats;
    int s;
    int first;  // S, the first side-bet rule
    bool merged;
    bool firstTwo;
    bool split;
    bool logging;
    int32_t unit;  // the player's unit in dollars
    int32_t t0;    // total of hand 0
    int32_t dealerTotal;
    int32_t upValue;
    int32_t holeValue;
    int32_t betsM;
    int32_t& winloss;
    int32_t dealerBj;
    bool named[kHands] = {};

    int handCount(int e) const { return std::clamp<int32_t>(z.play.HandCardCounts[e][s], 0, kMaxHandCards); }
    int dealerCount() const { return std::clamp<int32_t>(z.play.HandCardCounts[0][kDealerRow], 0, kMaxHandCards); }

    // The player cards that mix-and-match code `code` chooses from hand e.
    void addPlayerMix(CardList& list, int code, int e) const {
        const int16_t* ids = z.play.HandCardIds[e][s];
        const int n = handCount(e);
        const int16_t firstCard = n >= 1 ? ids[1] : 0;
        int16_t second = n >= 2 ? ids[2] : 0;
        if (firstTwo && split) second = z.play.HandCardIds[1][s][1];
        switch (code) {
            case 1: list.add(firstCard); break;
            case 2: list.add(second); break;
            case 3:
                list.add(firstCard);
                list.add(second);
                break;
            case 4:
                list.add(firstCard);
                list.add(second);
                if (n >= 3) list.add(ids[3]);
                break;
            default: break;
        }
    }

    void addDealerMix(CardList& list, int code) const {
        switch (code) {
            case 1: list.add(z.play.DealerUpId); break;
            case 2: list.add(z.play.DealerHoleId); break;
            case 3:
                list.add(z.play.DealerUpId);
                list.add(z.play.DealerHoleId);
                break;
            case 4:
                list.add(z.play.DealerUpId);
                list.add(z.play.DealerHoleId);
                if (dealerCount() >= 3) list.add(z.play.HandCardIds[0][kDealerRow][3]);
                break;
            default: break;
        }
    }

    // Whether hand e meets every card condition of rule k.
    bool judge(int k, int e) const {
        const auto uk = static_cast<std::size_t>(k);
        const auto& mix = sim.CustomRuleMix[uk];
        const auto& player = sim.CustomRulePlayerHand[uk];
        const auto& dealer = sim.CustomRuleDealerHand[uk];
        const auto& exact = sim.CustomRuleExactCards[uk];
        const bool aceAsOne = sim.CustomRuleFlags[uk][4] != 0;
        const int type = mix[2];

        if (type != kAny && type != kHandAndCards) {
            CardList chosen;
            addPlayerMix(chosen, mix[0], e);
            addDealerMix(chosen, mix[1]);
            if (!meetsHandType(type, chosen.cards())) return false;
        }

        CardList hand;
        int32_t total = 0;
        if (type == kHandAndCards) {
            addPlayerMix(hand, mix[0], 0);
            addDealerMix(hand, mix[1]);
            total = cardsTotal(hand.cards(), aceAsOne);
        } else if (firstTwo) {
            hand.add(z.play.HandCardIds[0][s][1]);
            hand.add(split ? z.play.HandCardIds[1][s][1] : z.play.HandCardIds[0][s][2]);
            total = cardsTotal(hand.cards(), aceAsOne);
        } else {
            for (int i = 1; i <= handCount(e); ++i) hand.add(z.play.HandCardIds[e][s][i]);
            total = e == 0 ? t0 : z.play.HandTotals[s][e];
        }
        if (!meetsCardCount(player[0], hand.n) || !meetsTotal(player[1], total)) return false;
        if (z.run.RuleSuitsUsed != 0 && !meetsSuits(player[2], hand.cards())) return false;
        if (!meetsExactCards(std::span(exact).first(6), hand.cards())) return false;

        int32_t d = dealerTotal;
        if (d < 12 && (upValue == 1 || holeValue == 1)) d += 10;
        if (!meetsTotal(dealer[1], d)) return false;
        const int dn = dealerCount();
        if (!meetsCardCount(dealer[0], dn)) return false;
        CardList dealerCards;
        for (int i = 1; i <= dn; ++i) dealerCards.add(z.play.HandCardIds[0][kDealerRow][i]);
        if (z.run.RuleSuitsUsed != 0 && !meetsSuits(dealer[2], dealerCards.cards())) return false;
        if (!meetsExactCards(std::span(exact).subspan(6, 6), dealerCards.cards())) return false;
        if (!matchesCard(exact[12], z.play.DealerUpId)) return false;
        if (!matchesCard(exact[13], z.play.DealerHoleId)) return false;
        if (!matchesCard(exact[14], dn >= 1 ? z.play.HandCardIds[0][kDealerRow][dn] : 0)) return false;
        return true;
    }

    // ---- hand-log fields
    // Amounts come from the set-up's payoffs: they are added wide and kept
    // within the fields' range.
    void logAmount(int e, int64_t tenthsOfUnit) {
        if (logging)
            z.log.BonusLog.Hands[e].BonusWon = addSaturated(z.log.BonusLog.Hands[e].BonusWon, tenthsOfUnit * unit);
    }
    void logStake(int e, int32_t stake) {
        if (!logging) return;
        z.log.BonusLog.Hands[e].BonusWon = addSaturated(z.log.BonusLog.Hands[e].BonusWon, -int64_t{stake} * unit);
        z.log.BonusLog.Hands[e].SideBetAmount -= stake;
    }
    void logName(int e, int k) {
        if (!logging) return;
        auto& names = z.log.BonusLog.Hands[e].BonusNames;
        constexpr std::size_t kLen = BonusLogHand::kNameLength;
        const std::string_view name = trimmed(sim.CustomRuleNames[static_cast<std::size_t>(k)]);
        std::size_t at = 0;
        if (named[e]) {
            at = trimmed(std::string_view(names, kLen)).size();
            for (char ch : std::string_view(", "))
                if (at < kLen) names[at++] = ch;
        } else {
            std::fill(names, names + kLen, ' ');
            named[e] = true;
        }
        for (char ch : name)
            if (at < kLen) names[at++] = ch;
    }

    // ---- statistics of the side bets by count cell
    void bookSideBetCell(int j, int cell, int32_t won, int32_t staked, int64_t result) {
        if (j < 0 || j >= kSideBetStatSlots) return;
        const int i = j + kSideBetStatSlots * s + kSideBetStatCell * cell;
        z.stats.zzBonusN_[i] += won;
        z.stats.zzBonusN2_[i] = addSaturated(z.stats.zzBonusN2_[i], staked);
        z.stats.zzBonusU_[i] = addSaturated(z.stats.zzBonusU_[i], result);
    }

    // Charges a side-bet stake x: money, stake statistics and log of hand e.
    void charge(int t, int j, int cell, int32_t x, int e) {
        z.play.RoundBonusResult[s] = addSaturated(z.play.RoundBonusResult[s], -int64_t{x});
        z.play.SideBetStake[s] = addSaturated(z.play.SideBetStake[s], x);
        if (seats.SideBetInIba[static_cast<std::size_t>(t)] != 0) z.play.SideBetIbaStake[s] += x;
        bookSideBetCell(j, cell, 0, x, -x);
        logStake(e, x);
    }

    // Pays rule k on hand e; x is the rule's stake, y the stake still to return.
    void pay(int k, int e, int32_t x, int cell, int32_t& y) {
        const auto uk = static_cast<std::size_t>(k);
        const int32_t variable = sim.CustomRulePayoffs[uk][0];
        const int32_t fixed = sim.CustomRulePayoffs[uk][1];
        if (k < first) {
            if (sim.CustomRuleAutoWin[uk] != 0) {
                payAutomaticWin(k, e);
                return;
            }
            const int32_t amount = saturate32(int64_t{variable} * betsM + fixed);
            z.play.RoundBonusResult[s] = addSaturated(z.play.RoundBonusResult[s], amount);
            if (k < kBonusRuleStats) {
                auto& won = z.stats.zyBonusU_[k + kBonusRuleStride * s];
                won = addSaturated(won, amount);
                ++z.stats.zyBonusN_[k + kBonusRuleStride * s];
            }
            logAmount(e, amount);
            logName(e, k);
            return;
        }
        const int t = merged ? first : k;
        const int j = t - first;
        ++z.stats.zxxBonusNumWon_[k + kRules * s];
        const int32_t v = roundToLong(static_cast<double>(fixed) / unit + static_cast<double>(x) * variable / 10.0);
        const int64_t paid = int64_t{v} + y;
        z.play.RoundBonusResult[s] = addSaturated(z.play.RoundBonusResult[s], paid);
        const int32_t streakExtra = sim.CustomRuleStreak[uk] > 0 ? 10 : 0;
        bookSideBetCell(j, cell, 1, 0, paid + streakExtra);
        logAmount(e, paid);
        logName(e, k);
        if (seats.SideBetSplitIncreases[static_cast<std::size_t>(t)] == 0) y = 0;
    }

    void payAutomaticWin(int k, int e) {
        const int32_t w = winloss;
        const int32_t doubled = z.play.HandDoubled[s][e];
        if (!split || dealerBj != 0) {
            if (w < 10) winloss = 10;
            if (doubled != 0) winloss = -20 * doubled;
        } else {
            const int32_t h = e == 0 ? t0 : z.play.HandTotals[s][e];
            int32_t g = h < dealerTotal ? 20 : (h == dealerTotal ? 10 : 0);
            if (dealerTotal > 21) g = 0;
            winloss = doubled != 0 ? w - g * doubled : w + g;
        }
        if (winloss > w && k < kBonusRuleStats) {
            z.stats.zyBonusU_[k + kBonusRuleStride * s] += (winloss - w) * betsM;
            ++z.stats.zyBonusN_[k + kBonusRuleStride * s];
        }
        if (winloss != w) {
            logAmount(e, (winloss - w) * betsM);
            logName(e, k);
        }
    }
};

}  // namespace

void ZbG::DoBonus(int16_t& seat, int32_t& Winloss, int32_t& BetsM, int32_t& ptc, int32_t& /*PTCf*/,
                  int32_t& /*prc*/, int32_t& /*phd*/, int32_t& /*pb*/, int32_t& WinLossX, int32_t& DealerBJ,
                  int32_t& pt1x, int32_t& DealerTotalz, int32_t& upcard, int32_t& downcard) {
    const int s = seat;
    const auto& sim = setup.SimSetup;
    const auto& seats = setup.SeatSetup;

    // 1. Total of hand 0, a soft two-card hand counted high.
    int32_t t0 = pt1x;
    if (pt1x < 12 && play.HandCardCounts[0][s] == 2 && (play.HandCardValues[0][s][1] == 1 || play.HandCardValues[0][s][2] == 1))
        t0 = pt1x + 10;

    // 2. A seat that bets only on a counted next card sat this round out.
    const int16_t firstId = play.HandCardIds[0][s][1];
    if (seats.SeatNextCardOnly[static_cast<std::size_t>(s)] != 0 && firstId >= 0 && firstId <= 53 &&
        run.CardCountValues[firstId][s] == 0)
        return;

    // 3, 4. Dealer total and the count cell of the side bets: the seat's
    // true-count statistics cell (count + 40), or its side-count cell in the
    // same form.
    const int32_t dealerTotal = DealerBJ != 0 ? 21 : DealerTotalz;
    int32_t c = ptc - 81 * s;
    if (run.SideBetSideCount != 0 && run.PerCardValuesOn[s] != 0) c = bonus.SideCountCell[s] - 81 * s;
    c = std::clamp<int32_t>(c, 0, kHighestCountCell);

    const bool logging = setup.LogRounds > 0;
    if (logging) {
        log.BonusLog.CountCell = static_cast<int16_t>(run.PerCardValuesOn[s] != 0 ? c : -999);
        log.BonusLog.Hands[0].clearNames();
        log.BonusLog.Hands[0].SideBetAmount = 0;
    }

    // 6. The dealer's up card and hole card where the rules read a hand's
    //    cards, and what every rule of the seat reads.
    play.HandCardIds[0][7][1] = play.DealerUpId;
    play.HandCardIds[0][7][2] = play.DealerHoleId;
    const int first = firstSideBet(sim);
    const bool merged = sim.SideBetsMerged != 0;
    const bool additive = sim.CustomRulesAdditive != 0;
    const bool firstTwo = sim.BonusFirstTwoCards != 0;
    const bool split = play.HandCardCounts[1][s] > 0;
    const int32_t unit = std::max<int32_t>(sim.SeatUnitSize[static_cast<std::size_t>(setup.SeatPlayer[s] + 1) % 8], 1);
    SeatRules rules{*this,       sim,          seats,  s,       first, merged,  firstTwo, split, logging, unit,
                    t0,          dealerTotal,  upcard, downcard, BetsM, Winloss, DealerBJ};
    bool paid[kHands] = {};
    int32_t x = 0;  // the side-bet stake of this call
    int32_t y = 0;  // the part of it still to be returned with a win
    const int up = std::clamp<int32_t>(upcard, 0, 10);

    // 7. Each rule in turn: a side bet placed and charged, then the rule
    //    tested against the seat's hands and paid.
    for (int k = 0; k < kRules; ++k) {
        const auto uk = static_cast<std::size_t>(k);
        if (k == first) std::fill(paid, paid + kHands, false);
        const auto& flags = sim.CustomRuleFlags[uk];
        if (flags[0] == 0) continue;
        const bool sideBet = k >= first;
        const int t = sideBet && merged ? first : k;
        const auto ut = static_cast<std::size_t>(t);
        const int j = t - first;
        // The rule that places (and charges) the stake of its table.
        const bool stakes = sideBet && (k == first || !merged);
        auto& pending = run.RulePending[s][k];

        // Placement.
        if (sideBet && pending == 0) {
            const int32_t q = run.SideBetStakeTable[c][t];
            bool placed = q != 0;
            if (placed && seats.SideBetAfterDeal[ut] != 0) {
                if (c < seats.SideBetUpcardTable[ut][static_cast<std::size_t>(up)] + kCountBase) placed = false;
                if (seats.SideBetNoBetAfterBj[ut] != 0 && DealerBJ != 0) placed = false;
            }
            if (!placed) continue;
            if (stakes) {
                const bool multiply = seats.SideBetMultiply[ut] != 0;
                ++stats.zxxBonusNumBet_[s];
                stats.zxxBonusTotBet_[s] = roundToLong(stats.zxxBonusTotBet_[s] + (multiply ? q / 2.0 * BetsM : q / 2.0));
                x = multiply ? q * BetsM : q;
                y = x;
                rules.charge(t, j, c, x, 0);
            }
        }

        // A streak in progress.
        const int streak = sim.CustomRuleStreak[uk];
        if (pending > 0) {
            if (WinLossX < 0) {
                pending = 0;
            } else if (WinLossX > 0 && --pending == 0) {
                int32_t returned = 0;
                rules.pay(k, 0, sim.CustomRulePayoffs[uk][3], bonus.RuleStreakCell[s][k], returned);
            }
            continue;
        }

        // "Hands Win": a streak starts on a round that was not lost (a won
        // one counts as its first round); a plain rule needs a won round.
        if (flags[2] != 0) {
            if (streak > 0) {
                if (WinLossX >= 0) {
                    pending = streak + 1 - (WinLossX > 0 ? 1 : 0);
                    bonus.RuleStreakCell[s][k] = c;
                }
                continue;
            }
            if (WinLossX <= 0) continue;
        }

        // The hands judged.
        const int splitHands = flags[1];
        if (split && splitHands == 0 && !firstTwo) continue;
        int last = kHands - 1;
        if (split && splitHands >= 1 && splitHands <= 3) last = splitHands - 1;
        if (firstTwo || DealerBJ != 0) last = 0;
        for (int e = 0; e <= last; ++e) {
            if (paid[e] || play.HandCardCounts[e][s] == 0) continue;
            // Each further hand of a split carries its own stake.
            if (stakes && e > 0 && seats.SideBetSplitIncreases[ut] != 0 && x != 0) rules.charge(t, j, c, x, e);
            if (play.HandDoubled[s][e] != 0 && flags[3] == 0) continue;
            if (!rules.judge(k, e)) continue;
            rules.pay(k, e, sideBet ? x : 0, c, y);
            if (!additive) paid[e] = true;
            if (streak > 0) break;
        }
    }
}

}  // namespace ZBG_NS
}  // namespace zbg
