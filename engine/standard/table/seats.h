// The other seats of a Standard round and the dealer. The other seats play
// one fixed strategy (four flag tables by total and up card), take their
// cards from the shoe and show them to the tracked player's count (face down:
// only when they bust, double, or at the end of the round); seats before the
// tracked one may be read by counting by inference. The dealer then completes
// the hand by the house rules, with the dealer errors on long hands.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/class/zbg.h"
#include "engine/play/round_math.h"
#include "engine/standard/round/count.h"
#include "engine/standard/round/variant.h"
#include "engine/standard/table/hand.h"
#include "engine/standard/table/settle.h"
#include "engine/standard/table/table_state.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

// Action classes of counting by inference: stood, one card, two, three or more.
inline constexpr int32_t kInferenceClasses[4] = {0, 1, 3, 5};

// The cell of the other seats' tables: total (or pair card) t against up card u.
inline int32_t otherSeatCell(int32_t t, int32_t up) { return clampInt(t + 30 * (up - 1), 0, kOtherSeatCells - 1); }

// 12. Another seat's hand: dealt `first` and `second`; `beforeTracked`: it
// plays before the tracked seat (counting by inference reads it).
template <class V>
inline void playOtherSeat(TableContext& tc, int32_t first, int32_t second, bool beforeTracked) {
    ZbG& g = tc.g;
    TableRound& r = tc.r;
    const auto& st = g.standard;
    const bool faceDown = V::general && g.setup.CardsFaceDown != 0;
    // a. The two cards: seen face up, pending face down.
    if (faceDown) {
        seePending<V::plain>(g, first);
        seePending<V::plain>(g, second);
    } else {
        seeStrict<V::plain>(g, first);
        seeStrict<V::plain>(g, second);
    }
    // c. A natural does nothing else.
    if (isNatural(first, second)) {
        ++r.tableBlackjacks;
        return;
    }
    const int32_t up = r.up;
    // d. A pair it splits: two cards (one to each split ace), or three, seen
    // face up in any game; the turn ends there.
    if (first == second && st.OtherSplit[otherSeatCell(first, up)] != 0) {
        const int32_t cards = first == 1 ? 2 : 3;
        for (int32_t i = 0; i < cards; ++i) seeStrict<V::plain>(g, dealCard(g));
        return;
    }
    int32_t total = first + second;
    bool ace = first == 1 || second == 1;
    // e. A hard hand it doubles: one card face down; face down, its two
    // cards' points are shown now (their tallies wait for the hole card).
    if (!ace && st.OtherHardDouble[otherSeatCell(total, up)] != 0) {
        seePending<V::plain>(g, dealCard(g));
        if (faceDown) {
            revealPendingPoints(g, first);
            revealPendingPoints(g, second);
            if (!decidesOnRoundStart(g)) tc.unseen -= 2;
        }
        return;
    }
    // f. Draws by its hit tables; a drawn ace with 11 or less makes it soft.
    int32_t drawn = 0, lastCard = 0;
    for (;;) {
        const bool soft = ace && total <= 11;
        const int16_t* hits = soft ? st.OtherSoftHit : st.OtherHardHit;
        if (hits[otherSeatCell(total, up)] == 0) break;
        lastCard = dealCard(g);
        seeStrict<V::plain>(g, lastCard);
        ++drawn;
        total += lastCard;
        ace = ace || lastCard == 1;
        if (total > 21) break;
    }
    // g. A bust shows the seat's cards.
    if (total > 21) {
        ++r.tableBusts;
        if (faceDown) {
            revealPending<V::plain>(g, first);
            revealPending<V::plain>(g, second);
            if (decidesOnRoundStart(g)) g.standard.RoundStartPos += 3;
            else tc.unseen -= 2;
        }
        return;
    }
    // h. Counting by inference: what the seat did tells of its cards.
    if constexpr (V::general) {
        if (st.InferenceData != 0 && beforeTracked) {
            const int32_t k = kInferenceClasses[std::min(drawn, 3)];
            const int32_t i = (up - 1) * 7 + k;
            const int32_t bet = tc.in.seated ? tc.in.bet : 0;
            const int32_t points = g.run.CountValues[0][first] + g.run.CountValues[0][second];
            ++g.stats.zxinfn_[i];
            g.stats.zxinfu_[i] += bet;
            g.stats.zxinf_[i] += points;
            int32_t j = -1;
            if (drawn == 1) {
                j = clampInt(lastCard + 20 * up - 21, 0, kInferenceCardCells - 1);
                ++g.stats.zxinfnb_[j];
                g.stats.zxinfub_[j] += bet;
                g.stats.zxinfb_[j] += points;
            }
            if (g.props.CBI != 0) {
                const int32_t mode = st.InferenceMode;
                if (mode == 0) r.inferenceTenths += st.InferenceByAction[i];
                else if (mode == 1) r.inferenceTenths += j >= 0 ? st.InferenceByCard[j] : 0;
                else r.inferenceTenths += j >= 0 ? st.InferenceByCard[j] : st.InferenceByAction[i];
            }
        }
    }
}

// The dealer's hand after the last seat. Returns whether the hole card went
// back to the shoe (a no-hole-card game whose dealer never took it).
template <class V>
inline bool playDealer(TableContext& tc) {
    ZbG& g = tc.g;
    TableRound& r = tc.r;
    const int32_t up = r.up;
    const bool noHole = !takesHoleCard<V>(g);
    // 2. No card is drawn when every hand is finished without the dealer:
    // the naturals and busts cover the table (with the tracked player's
    // split hands), unless the dealer must complete. In the no-hole-card game
    // against an ace or a ten the limited-loss rules make the dealer play,
    // and otherwise only busts count.
    const int32_t hands = g.standard.Players + r.tracked.splits;
    int32_t finished = r.tableBlackjacks + r.tableBusts;
    bool mayStop = g.setup.DealerCompletes == 0;
    if (noHole && (up == 1 || up == 10)) {
        if (g.run.NoHoleLossOn != 0) mayStop = false;
        finished = r.tableBusts;
    }
    if (mayStop && finished >= hands) {
        if (!r.holeTaken) {
            // The undealt hole card goes back: it is the next card.
            const int32_t last = g.run.NextCard - 1;
            if (last >= 1 && last <= 470 && r.holePosition >= 1 && r.holePosition <= 470) {
                std::swap(g.setup.ShoeValues[last], g.setup.ShoeValues[r.holePosition]);
            }
            g.run.NextCard = last;
            r.dealerTotal = up == 1 ? 11 : up;
            return true;
        }
        r.dealerNatural = r.holeNatural;
        const int32_t d = up + r.hole;
        r.dealerTotal = (up == 1 || r.hole == 1) && d <= 11 ? d + 10 : d;
        return false;
    }
    // 3. The hole card; a two-card 21 is the dealer's natural.
    takeHole(r);
    if (r.holeNatural) {
        r.dealerNatural = true;
        r.dealerTotal = 21;
        return false;
    }
    int32_t d = up + r.hole;
    bool soft = (up == 1) | (r.hole == 1);
    const bool low = d < 12;
    int32_t drawn = 0;
    // 4. The dealer draws by the house rules; every card is seen. The lean
    // round reads his first two draws from the call's table by the next two
    // cards (how many he takes comes at random: no branch on it), and draws
    // on only when he must.
    if constexpr (!V::general) {
        const int32_t p = g.run.NextCard;
        // (Positions p and p + 1 within 1..kShoeArrayLast: one unsigned test.)
        const bool inShoe = static_cast<uint32_t>(p - 1) < static_cast<uint32_t>(kShoeArrayLast - 1);
        if (tc.table.dealerDraws.usable & inShoe) [[likely]] {
            const int32_t first = dealtCard(g, p), second = dealtCard(g, p + 1);
            const DealerDraws draws = tc.table.dealerDraws.of(d, soft, first, second);
            const int32_t taken = draws.taken();
            seeIf<V::plain>(g, first, taken >= 1);
            seeIf<V::plain>(g, second, taken >= 2);
            g.run.NextCard = p + taken;
            if (!draws.more()) [[likely]] {
                r.dealerTotal = draws.total();
                return false;
            }
            d = draws.handTotal();
            soft = draws.ace();
        }
    }
    if (low) {
        while (!dealerStandsOn(g, d, soft, true)) {
            const int32_t v = dealCard(g);
            see<V::plain>(g, v);
            ++drawn;
            dealerTakes(d, soft, v, true);
        }
        d = dealerFinal(d, soft, true);
        // 5. Dealer errors on a long hand.
        if constexpr (V::general) {
            if (drawn > 3) {
                if (d == 21 && dealerErrs(g, kBustOnLong21)) {
                    d = 22;
                    ++g.stats.zMiscPots_[kBustOnLong21];
                }
                if (d == 22 && dealerErrs(g, kNoBustOn22)) {
                    d = 21;
                    ++g.stats.zMiscPots_[kNoBustOn22];
                }
            }
        }
    } else {
        while (!dealerStandsOn(g, d, soft, false)) {
            const int32_t v = dealCard(g);
            see<V::plain>(g, v);
            d += v;
        }
    }
    r.dealerTotal = d;
    return false;
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
