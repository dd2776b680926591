// The other seats of a Standard round and the dealer: the dealer's draws by
// the house rules, the dealer left idle when every hand is finished, the
// other seats' splits, doubles and busts seen face up or face down, a round
// the tracked player sits out, counting by inference, the long-hand dealer
// error and the dealer playing after a tracked natural. Figures worked out by
// hand from the cards.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/standard/tests/support/table_support.h"

namespace {

using zbtab::cellOf;
using zbtab::kAlways;
using zbtab::kNever;

// The other seats hit hard totals to 16 and soft totals to soft 17.
void othersHitToSeventeen(zbg::ZbG& g) {
    auto& st = g.standard;
    for (int up = 1; up <= 10; ++up) {
        for (int t = 2; t <= 16; ++t) st.OtherHardHit[30 * (up - 1) + t] = 1;
        for (int t = 2; t <= 7; ++t) st.OtherSoftHit[30 * (up - 1) + t] = 1;
    }
}

// The dealer's total as the extended statistics book it.
int dealerTotalCell(int up, int total) { return up + 10 * total - 1; }

TEST(StandardDealer, DrawsByTheHouseRules) {
    struct Case {
        const char* name;
        bool hitsSoft17;
        std::initializer_list<int> cards;  // the player's 20 and the dealer's cards
        int up, total;
    };
    const Case cases[] = {
        {"A,6 stands on soft 17", false, {10, 1, 10, 6}, 1, 17},
        {"A,6 hits soft 17, draws a 10: hard 17 stands", true, {10, 1, 10, 6, 10}, 1, 17},
        {"A,6 hits soft 17, draws a 4: 21", true, {10, 1, 10, 6, 4}, 1, 21},
        {"10,6 draws a 5: 21", false, {10, 10, 10, 6, 5}, 10, 21},
        {"10,2 draws a 10: 22", false, {10, 10, 10, 2, 10}, 10, 22},
        {"5,6 draws 3 and 3: 17", false, {10, 5, 10, 6, 3, 3}, 5, 17},
        {"A,2 draws A, 2: soft 16 draws 3: soft 19", false, {10, 1, 10, 2, 1, 2, 3}, 1, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        if (c.hitsSoft17) z->setup.DealerSoftStand = 8;
        zbtab::stack(*z, c.cards);
        zbtab::playRound<zbtab::GeneralMass>(*z);
        EXPECT_EQ(z->stats.zzxDealerTotals_[dealerTotalCell(c.up, c.total)], 1);
        EXPECT_EQ(z->run.NextCard, 1 + static_cast<int>(c.cards.size()));
    }
}

// Five seats, the tracked player in seat 3: seats 1, 4 and 5 bust, seat 2
// holds a natural, the tracked 10,6 v 7 draws a 10 and busts. The dealer's
// 16 then draws nothing, unless the dealer must complete the hand.
TEST(StandardDealer, IdleWhenEveryHandIsFinished) {
    for (const bool mustComplete : {false, true}) {
        SCOPED_TRACE(mustComplete);
        auto z = zbtab::makeTable(5, 3);
        othersHitToSeventeen(*z);
        if (mustComplete) z->setup.DealerCompletes = -1;
        // First cards 10,A,10,10,10; up 7; second cards 6,10,6,5,4; hole 9;
        // seat 1 draws 10, the tracked seat 10, seat 4 10, seat 5 10; then 5.
        zbtab::stack(*z, {10, 1, 10, 10, 10, 7, 6, 10, 6, 5, 4, 9, 10, 10, 10, 10, 5});
        const auto out = zbtab::playRound(*z);
        EXPECT_EQ(out.result, -10);
        EXPECT_EQ(z->run.NextCard, mustComplete ? 18 : 17);
    }
}

// M10: a tracked natural does not stop the dealer while another hand stands.
TEST(StandardDealer, PlaysAfterATrackedNaturalWithOtherHandsLive) {
    auto z = zbtab::makeTable(2, 1);
    othersHitToSeventeen(*z);
    // Tracked A,10; seat 2 10,8 stands; dealer 10,6 draws a 5.
    zbtab::stack(*z, {1, 10, 10, 10, 8, 6, 5});
    const auto out = zbtab::playRound(*z);
    EXPECT_EQ(out.result, 15);
    EXPECT_EQ(z->run.NextCard, 8);
}

TEST(StandardDealer, BustOnALongTwentyOne) {
    struct Case {
        const char* name;
        std::initializer_list<int> cards;
        int result;
        int errors;
    };
    const Case cases[] = {
        // 2,2 draws 2, 2, 3, 10: 21 of four drawn cards, called a bust.
        {"four cards drawn", {10, 2, 10, 2, 2, 2, 3, 10}, 10, 1},
        // 2,3 draws 3, 3, 10: three drawn cards, the 21 stands.
        {"three cards drawn", {10, 2, 10, 3, 3, 3, 10}, -10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        z->run.DealerErrorFlags[3] = -1;
        z->run.DealerErrorKeep[3] = 0.0f;  // a rate of 1,000 per 1,000
        zbtab::stack(*z, c.cards);
        const auto out = zbtab::playRound(*z);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(z->stats.zMiscPots_[3], c.errors);
    }
}

// ---------------------------------------------------------------------------
// Other seats.

TEST(StandardSeats, SplitsTakeThreeCardsOrTwoForAces) {
    struct Case {
        int pair, cardsTaken;
    };
    for (const Case c : {Case{8, 3}, Case{1, 2}}) {
        SCOPED_TRACE(c.pair);
        auto z = zbtab::makeTable(2, 2);
        z->standard.OtherSplit[c.pair + 30 * 9] = 1;
        // Seat 1 c.pair,c.pair; tracked 10,10; up 10, hole 8; seat 1's cards.
        zbtab::stack(*z, {c.pair, 10, 10, c.pair, 10, 8, 9, 9, 9});
        zbtab::playRound(*z);
        EXPECT_EQ(z->run.NextCard, 7 + c.cardsTaken);
    }
}

// A face-down game with a running-count player: the playing count is the
// running count, so the tracked hand's 16 v T (stand cell 286) stands only
// when the count the seat before it showed reaches the cell.
struct FaceDownCase {
    const char* name;
    std::initializer_list<int> cards;
    void (*seatRules)(zbg::ZbG&);
    int countAtTurn;  // stored running count at the tracked seat's turn
};

void splitsTwos(zbg::ZbG& g) { g.standard.OtherSplit[2 + 30 * 9] = 1; }
void hitsToSeventeen(zbg::ZbG& g) { othersHitToSeventeen(g); }
void doublesSeventeen(zbg::ZbG& g) { g.standard.OtherHardDouble[17 + 30 * 9] = 1; }

const FaceDownCase kFaceDown[] = {
    // Seat 1 2,2 splits and takes 3, 4, 5 face up (+3); its 2,2 stay
    // pending. Up T -1, tracked 10,6 0: 70 - 1 + 3.
    {"split cards are seen", {2, 10, 10, 2, 6, 7, 3, 4, 5, 10}, splitsTwos, 72},
    // Seat 1 5,6 draws 5 (16) and 10 (26): its hits are seen (+1 - 1), its
    // dealt cards at the bust (+2): 70 - 1 + 2.
    {"a bust shows the dealt cards", {5, 10, 10, 6, 6, 7, 5, 10, 10}, hitsToSeventeen, 71},
    // Seat 1 10,7 doubles: its points show at once (-1), the doubled 2
    // stays pending: 70 - 1 - 1.
    {"a double shows the dealt cards' points", {10, 10, 10, 7, 6, 7, 2, 10}, doublesSeventeen, 68},
    // Seat 1 10,8 stands: nothing shows: 70 - 1.
    {"a standing hand shows nothing", {10, 10, 10, 8, 6, 7, 10}, hitsToSeventeen, 69},
};

TEST(StandardSeats, FaceDownCardsReachTheCountAtTheirTime) {
    for (const auto& c : kFaceDown)
        for (const int delta : {0, 1}) {
            SCOPED_TRACE(c.name);
            auto z = zbtab::makeTable(2, 2);
            auto& g = *z;
            g.setup.CardsFaceDown = -1;
            g.setup.RunningCountOnly[0] = -1;
            c.seatRules(g);
            zbtab::fillCells(g.run.HardStandCells, kNever);
            // The tracked hand stands when K reaches the cell: at the count it
            // must see, not at one more.
            g.run.HardStandCells[cellOf(10, 16)] = static_cast<int16_t>(c.countAtTurn + delta);
            zbtab::stack(g, c.cards);
            // If it hits, it draws the last 10 and busts.
            zbtab::playRound(g);
            EXPECT_EQ(zbtab::handCards(g), delta == 0 ? 2 : 3);
        }
}

// Face-down double and bust, step by step: what moves into the counts at
// once and what waits for the hole card.
TEST(StandardSeats, FaceDownDoubleAndBustAtTheSeat) {
    using zbg::standard::playOtherSeat;
    {
        auto z = zbtab::makeTable(2, 2);
        auto& g = *z;
        g.setup.CardsFaceDown = -1;
        g.run.SideCountOn[0] = -1;
        g.run.TenSideCountOn[0] = -1;
        g.standard.OtherHardDouble[17 + 30 * 9] = 1;
        zbtab::stackAt(g, 20, {2});
        zbg::standard::CallFrame call;
        zbg::standard::TableFrame table;
        auto in = zbtab::seatedInput();
        zbg::standard::TableContext tc(g, call, table, in, 3);
        tc.r.up = 10;
        playOtherSeat<zbtab::General>(tc, 10, 7, false);
        // The 10 and 7's points (-1) at once; their ten and the doubled 2
        // pending; two cards fewer unseen.
        EXPECT_EQ(g.play.RunCount[0], 69);
        EXPECT_EQ(g.play.TensSeen[0], 0);
        EXPECT_EQ(g.standard.PendingTens, 1);
        EXPECT_EQ(g.standard.PendingCount, 1);
        EXPECT_EQ(tc.unseen, 1);
        zbg::standard::seeHoleCard(g, 9, 0);
        EXPECT_EQ(g.play.RunCount[0], 70);
        EXPECT_EQ(g.play.TensSeen[0], 1);
    }
    {
        // A bust under decision mode 1: the round's start moves on by 3.
        auto z = zbtab::makeTable(2, 2);
        auto& g = *z;
        g.setup.CardsFaceDown = -1;
        g.setup.SeenBasisTray[0] = -1;
        othersHitToSeventeen(g);
        zbtab::stackAt(g, 20, {10});
        g.standard.RoundStartPos = 14;
        zbg::standard::CallFrame call;
        zbg::standard::TableFrame table;
        auto in = zbtab::seatedInput();
        zbg::standard::TableContext tc(g, call, table, in, 3);
        tc.r.up = 10;
        playOtherSeat<zbtab::General>(tc, 10, 6, false);
        // 10, 6 and the 10 drawn: -1 + 1 - 1.
        EXPECT_EQ(g.play.RunCount[0], 69);
        EXPECT_EQ(g.standard.PendingCount, 0);
        EXPECT_EQ(g.standard.RoundStartPos, 17);
        EXPECT_EQ(tc.unseen, 3);
    }
}

// Three seats, the tracked player (seat 2) sitting out: seats 1 and 3 are
// dealt as a table of two, the up card third and the hole card sixth.
TEST(StandardSeats, ARoundTheTrackedPlayerSitsOut) {
    auto deal = [](zbg::ZbG& g) {
        g.standard.DealOffsetHole = 5;
        g.standard.DealSize = 6;
    };
    auto sittingOut = zbtab::seatedInput();
    sittingOut.seated = false;
    sittingOut.bet = 0;
    {
        // Seat 3's 10,2 draws a 5; the dealer's 10,7 stands.
        auto z = zbtab::makeTable(3, 2);
        othersHitToSeventeen(*z);
        deal(*z);
        zbtab::stack(*z, {10, 10, 10, 10, 2, 7, 5});
        const auto out = zbtab::playRound(*z, sittingOut);
        EXPECT_FALSE(out.played);
        EXPECT_EQ(z->run.NextCard, 8);
        // Every card seen: 10 x 4 (-4), 2 and 5 (+2), 7 (0).
        EXPECT_EQ(z->play.RunCount[0], 68);
        EXPECT_EQ(z->stats.zxsttccntocc_[40], 0);
    }
    {
        // The peek finds A under the ten: nobody plays, the deal is seen.
        auto z = zbtab::makeTable(3, 2);
        othersHitToSeventeen(*z);
        deal(*z);
        zbtab::stack(*z, {10, 10, 10, 2, 3, 1, 5});
        zbtab::playRound(*z, sittingOut);
        EXPECT_EQ(z->run.NextCard, 7);
        // 10, 10, 10 (-3), 2, 3 (+2), A (-1).
        EXPECT_EQ(z->play.RunCount[0], 68);
    }
}

// Counting by inference: the seat before the tracked one stands, or hits once
// with a 5, against a ten; the tracked bet is 2.
TEST(StandardSeats, InferenceStatistics) {
    struct Case {
        const char* name;
        std::initializer_list<int> cards;
        int actionCell;
        int cardCell;  // -1: none
    };
    const Case cases[] = {
        {"stands", {10, 10, 10, 8, 10, 7}, 63, -1},
        {"hits once with a 5", {10, 10, 10, 2, 10, 7, 5}, 64, 5 + 200 - 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable(2, 2);
        auto& g = *z;
        g.setup.CardsFaceDown = -1;
        g.standard.InferenceData = -1;
        othersHitToSeventeen(g);
        zbtab::stack(g, c.cards);
        zbtab::playRound(g, zbtab::seatedInput(2));
        EXPECT_EQ(g.stats.zxinfn_[c.actionCell], 1);
        EXPECT_EQ(g.stats.zxinfu_[c.actionCell], 2);
        // The seat's two cards: 10 (-1) and 8 (0) or 2 (+1).
        EXPECT_EQ(g.stats.zxinf_[c.actionCell], c.cardCell < 0 ? -1 : 0);
        if (c.cardCell >= 0) {
            EXPECT_EQ(g.stats.zxinfnb_[c.cardCell], 1);
            EXPECT_EQ(g.stats.zxinfub_[c.cardCell], 2);
        }
    }
}

// With counting by inference, the correction of the seats before is added
// for the tracked seat's decisions (in whole points, rounded half to even)
// and taken out again when the hole card is seen.
TEST(StandardSeats, InferenceCorrectionForTheTrackedDecisions) {
    for (const int delta : {0, 1}) {
        auto z = zbtab::makeTable(2, 2);
        auto& g = *z;
        g.setup.CardsFaceDown = -1;
        g.setup.RunningCountOnly[0] = -1;
        g.props.CBI = -1;
        g.standard.InferenceData = -1;
        othersHitToSeventeen(g);
        // A stand against a ten tells 2.5 points: 2 after rounding to even.
        g.standard.InferenceByAction[63] = 25;
        zbtab::fillCells(g.run.HardStandCells, kNever);
        // Up T (-1), tracked 10,6: 70 - 1 + 2.
        g.run.HardStandCells[cellOf(10, 16)] = static_cast<int16_t>(71 + delta);
        zbtab::stack(g, {10, 10, 10, 8, 6, 7, 10});
        zbtab::playRound(g);
        EXPECT_EQ(zbtab::handCards(g), delta == 0 ? 2 : 3);
        if (delta == 0) {
            // Every card seen, the correction out again: 10 x 3, 8, 6, 7.
            EXPECT_EQ(g.play.RunCount[0], 70 - 3 + 1);
        }
    }
}

}  // namespace
