// The table of a Standard round: the deal read in place, insurance and the
// peek, the seats in order with the tracked player at its turn, the dealer,
// settlement, bonuses and the round's statistics, and the hole card seen at
// the end of the round.
//
// The frame hands over a round whose bet is made (standard.RoundStartPos is
// the round's first card; DealOffsetHole and DealSize lay out the deal, two
// cards less when the tracked seat sits out; play.RoundCount[0] is the
// round's count index g) and gets back what the tracked player's round came
// to. The table books every result table of the round except the round count
// by true count, the skipped rounds, the cards, counts and rounds by depth,
// the shoe markers and the sessions.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/class/zbg.h"
#include "engine/play/round_math.h"
#include "engine/standard/round/count.h"
#include "engine/standard/round/frame.h"
#include "engine/standard/round/variant.h"
#include "engine/standard/table/hand.h"
#include "engine/standard/table/seats.h"
#include "engine/standard/table/settle.h"
#include "engine/standard/table/table_state.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

// The call's frame from the rules and the engine: the outcome table, and
// the hour's rounds left from the rounds the engine's hour has played.
inline void prepareTable(ZbG& g, TableFrame& table) {
    buildOutcomes(g, table);
    setUpMassCounts(g, table);
    table.hourRoundsLeft = g.run.HourRounds > 0 ? std::max(g.run.HourRounds - g.play.HourRoundCount, 1)
                                                : std::numeric_limits<int32_t>::max();
    table.hourInFifths = g.setup.NaturalPayout % 5 == 0;
    table.hourMoney = 0;
}

// At every DoSim call: the drawdowns and the hours start again; the call's
// frame.
inline void beginTable(ZbG& g, TableFrame& table) {
    g.play.DrawCumulative[0] = g.play.DrawLow[0] = g.play.DrawHigh[0] = 0;
    g.play.HourResult[0] = 0;
    g.play.HourRoundCount = 0;
    prepareTable(g, table);
}

// One round from the deal at standard.RoundStartPos; leaves run.NextCard
// after the round's last card.
template <class V>
void playTable(ZbG& g, CallFrame& call, TableFrame& table, RoundInput& in, RoundOutcome& out) {
    TableContext tc(g, call, table, in, g.play.UnseenCards[0]);
    TableRound& r = tc.r;
    TrackedRound& t = r.tracked;
    const auto& st = g.standard;
    out = RoundOutcome{};

    // 10. The deal as it lies: seats' first cards, the up card, the seats'
    // second cards, the hole card. A seat the tracked player leaves empty is
    // not dealt to: the seats after it take their cards one place earlier.
    // Only the general round lets the tracked player sit a round out.
    assert(V::general || in.seated);
    const bool seated = !V::general || in.seated;
    t.seated = seated;
    t.bet = seated ? in.bet : 0;
    r.start = st.RoundStartPos;
    r.seatsDealt = seated ? st.Players : st.Players - 1;
    r.up = dealtCard(g, r.start + r.seatsDealt);
    r.holePosition = r.start + st.DealOffsetHole;
    r.hole = dealtCard(g, r.holePosition);
    if (V::general && st.UpCardExchange != 0 && r.up == st.UpCardExchange) std::swap(r.up, r.hole);
    r.holeNatural = isNatural(r.up, r.hole);
    r.upCells = 30 * (r.up - 1);
    r.holeTaken = takesHoleCard<V>(g);
    if (seated) readHoleCard<V>(tc);
    const int32_t tracked = st.TrackedSeat;
    auto firstCard = [&](int32_t k) { return dealtCard(g, r.start + k - 1); };
    auto secondCard = [&](int32_t k) { return dealtCard(g, r.start + r.seatsDealt + k); };

    // 11. Insurance, up card an ace. (The lean round with the plain count
    // passes by a game without insurance: its insurance count changes
    // nothing the round reads.)
    if (seated && (V::plain ? table.insuresUnder(r.up) : r.up == 1))
        insureTracked<V>(tc, firstCard(tracked), secondCard(tracked));

    // (Nothing is pending here: the counting of the last round's hole card
    // used every pending amount up.)
    // The peek: a dealer natural under an ace or a ten ends the round after
    // the deal, whose cards are seen as a block.
    if (table.peeksUnder(r.up) & r.holeNatural) [[unlikely]] {
        r.peeked = true;
        r.dealerNatural = true;
        r.dealerTotal = 21;
        for (int32_t p = r.start; p < r.holePosition; ++p)
            seeStrict<V::plain>(g, dealtCard(g, p));
        g.run.NextCard = r.start + st.DealSize;
        if (seated) {
            const int32_t a = firstCard(tracked), b = secondCard(tracked);
            t.first = a;
            t.second = b;
            t.K = g.play.RoundCount[0];
            TrackedHand& h0 = t.hand[0];
            startHand(h0, a, b);
            h0.final = h0.total + (h0.ace && h0.total <= 11 ? 10 : 0);
            if constexpr (V::general) {
                g.play.FirstHandCards[0] = 2;
                g.play.HandCardValues[0][0][1] = static_cast<int16_t>(a);
                g.play.HandCardValues[0][0][2] = static_cast<int16_t>(b);
            }
            if (isNatural(a, b)) {
                t.natural = true;
                h0.result = g.setup.TiedNaturalLoses != 0 ? -10 : (g.setup.TiedNaturalWins != 0 ? g.setup.NaturalPayout : 0);
            }
        }
    } else {
        // 12. The up card is seen, the deal moves past, and the seats play in
        // order, the tracked seat at its turn.
        // Alone at the table the player sees the deal as one; the ace and ten
        // tallies then follow only the cards they are kept for.
        const bool alone = V::solo || st.Players == 1;
        if (alone) seeStrict<V::plain>(g, r.up);
        else see<V::plain>(g, r.up);
        g.run.NextCard = r.start + st.DealSize;
        r.tableBusts = seated ? 0 : 1;
        if constexpr (V::solo) {
            // The tracked player alone: its two cards, then its turn.
            const int32_t a = firstCard(1), b = secondCard(1);
            seeStrict<V::plain>(g, a);
            seeStrict<V::plain>(g, b);
            TrackedTurn<V>(tc).play(a, b);
        } else {
            int32_t k = 0;  // the seat's place in the deal
            for (int32_t s = 1; s <= st.Players; ++s) {
                if (s == tracked) {
                    if (!seated) continue;
                    ++k;
                    const int32_t a = firstCard(k), b = secondCard(k);
                    if (alone) {
                        seeStrict<V::plain>(g, a);
                        seeStrict<V::plain>(g, b);
                    } else {
                        see<V::plain>(g, a);
                        see<V::plain>(g, b);
                    }
                    // What the seats before told by inference, in whole points.
                    if (V::general && r.inferenceTenths != 0) {
                        r.inferenceWhole = roundDiv(r.inferenceTenths, 10);
                        g.play.RunCount[0] += r.inferenceWhole;
                    }
                    TrackedTurn<V>(tc).play(a, b);
                    continue;
                }
                ++k;
                playOtherSeat<V>(tc, firstCard(k), secondCard(k), s < tracked);
            }
        }
        // 13. The dealer.
        const bool holeBack = playDealer<V>(tc);
        if (holeBack) r.holeTaken = false;
    }

    // 13. Settlement and the round's statistics.
    int32_t result = 0, doubled = 0;
    if (seated) result = settleTracked<V>(g, table, r, in, doubled);

    // The hole card is seen with every face-down card still pending; a hole
    // card that went back to the shoe is not seen yet.
    if (r.holeTaken) {
        // Alone at the table nothing is ever pending.
        if constexpr (V::solo) see<V::plain>(g, r.hole);
        else seeHoleCard<V::plain>(g, r.hole, r.inferenceWhole);
    } else {
        auto& s = g.standard;
        g.play.RunCount[0] += s.PendingCount - r.inferenceWhole;
        g.play.SideCount[0] += s.PendingSide;
        g.play.CardCount[0] += s.PendingThird;
        g.play.AcesSeen[0] += s.PendingAces;
        g.play.TensSeen[0] += s.PendingTens;
        s.PendingCount = s.PendingSide = s.PendingThird = s.PendingAces = s.PendingTens = 0;
    }
    if (V::mass) countHour<V>(g, table);

    out.played = seated;
    out.result = result;
    out.money = result * t.bet;
    out.splitHands = t.splits;
    out.doubledHands = doubled;
    out.surrendered = t.surrendered;
    out.lastK = seated ? t.K : g.play.RoundCount[0];
}

// Before every yield: the sums the round holds in the frame go into their
// tables (the hand types' with the extended statistics, and the lean round's
// squared results and hour), and the lean round's counts of rounds are taken
// from its hands played.
template <class V>
void flushTable(ZbG& g, TableFrame& table) {
    if constexpr (V::mass) flushHandTypes(g, table);
    if constexpr (!V::general) {
        if constexpr (V::mass) flushMassCounts(g, table);
        if constexpr (!V::mass) flushOutcomes(g, table);
        flushRoundCounts(g, V::mass);
        flushSquares(g, table);
        if constexpr (V::mass) flushHour(g, table);
    }
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
