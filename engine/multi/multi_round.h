// The round loop of the Multi-Tracking engine: up to seven seats, each with
// its own playing strategy, count and betting strategy, every seat's results
// tracked. One MultiRound lives for one DoSimM call: the values the rules
// say start afresh at every call (the last results, the streaks, the hour,
// the bankroll swings, the Big Player's call) start with it, while the shoe,
// the counts, the bets carried from round to round and the sessions live in
// the engine object and continue from call to call.
//
// The loop reads the tables the run set-up built (decision thresholds by
// seat, true-count tables, bet tables, back-counting rows) and only looks
// up: nothing is allocated and nothing divided per round. It comes in two
// versions, chosen once per call: the plain version for a table without any
// of the special features (back-counting, Big Player, several hands per
// player, composition-dependent plays, side counts, multi-strategies,
// errors, sessions, logs, face-down cards, the continuous shuffler, ...),
// whose feature tests compile away, and the general version that plays
// everything. Both play a plain game card for card alike. Each comes with
// the extended statistics or without them, chosen once per block; the
// round's steps are templates on the version (engine/play/round_version.h).
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/class/zbg.h"
#include "engine/play/round_math.h"
#include "engine/play/round_version.h"
#include "engine/quillam/several_seat_batch.h"

namespace zbg {
inline namespace ZBG_NS {
namespace multi {

// Hands a seat can hold: the bound of the split tables (the set-up's
// "Split to how many hands" is kept within it).
inline constexpr int kMaxHands = kBuild.handsPerSeat;
// Cards a round can show to the seats that play after: every card of the
// shoe at most.
inline constexpr int kMaxSeenCards = kMaxShoeCards + 1;
// Blocks of a chunk: two halves of eight blocks of 62,500 rounds.
inline constexpr int kHalves = 2;
inline constexpr int kBlocksPerHalf = 8;
inline constexpr int kBlockRounds = 62500;
inline constexpr int kChunkRounds = kHalves * kBlocksPerHalf * kBlockRounds;
// The highest round number within a shoe that the depth tables hold.
inline constexpr int kLastShoeRound = 79;
// Bets a seat can place, in units: 1 to the set-up's largest bet (200).
inline constexpr int kMostSeatBet = 200;

// The cell, within a player's 420, of an hour won or lost by `halfUnits`:
// 0 flat, 1 one half unit won, 1 + u for u = halfUnits / 2 units won (held
// at 208), 211 one half unit lost, 211 + u for u units lost.
inline int32_t hourCell(int32_t halfUnits) {
    if (halfUnits == 0) return 0;
    if (halfUnits == 1) return 1;
    if (halfUnits == -1) return 211;
    const int32_t units = halfUnits / 2;
    if (halfUnits > 0) return 1 + (units < 208 ? units : 208);
    return 211 + (-units < 208 ? -units : 208);
}

// The bucket of a drawdown of `tenths` of a unit: up to 500, 1,000, 2,000,
// 3,000, 4,000, 5,000, 7,500, 10,000, and above.
inline int32_t drawdownBucket(int64_t tenths) {
    constexpr int64_t kLimits[8] = {500, 1000, 2000, 3000, 4000, 5000, 7500, 10000};
    for (int32_t k = 0; k < 8; ++k)
        if (tenths <= kLimits[k]) return k;
    return 8;
}

// One hand of a seat.
struct Hand {
    int32_t total = 0;  // aces counted one
    bool soft = false;  // holds an ace
    int32_t cards = 0;
    int32_t firstCard = 0;  // the hand's first two cards (values 1..10)
    int32_t secondCard = 0;
    int32_t multiplier = 0;  // 0 not doubled; -1 doubled; -2, -4, -8 redoubled
    bool softDoubled = false;
    int32_t finalTotal = 16;  // the total settled; 30 for a rescued double
    bool busted = false;
    bool shown = false;  // its first two cards are among the cards seen
};

// What a seat does in one round.
struct SeatRound {
    int32_t hands = 1;  // split count + 1 once it split
    int32_t splitCount = 0;
    int32_t doubleCount = 0;  // bets added by doubling and redoubling
    int32_t bustCount = 0;
    int32_t cardsInHand = 2;  // cards of hand 1; 100 once the seat split
    bool blackjack = false;
    int32_t blackjackPaid = 0;  // tenths of the bet
    bool surrendered = false;
    bool rescued = false;  // hand 1's double was given up
    int32_t insuredAmount = 0;
    int32_t insuranceResult = 0;
    bool insurancePending = false;  // insured before the dealer's second card is dealt
    int32_t noHoleLoss = -10;
    int32_t firstHandTotal = 0;
    // The running count the seat sees while it plays (stored, +70), and its
    // decision count (true count + 40, or the stored running count).
    int32_t runningCount = 0;
    int32_t decisionCount = 0;
    // The seat's share of the loss rebate of the round (units).
    int32_t rebateBase = 0;
    // Statistics cells of the round (see DoSimM's statistics).
    int32_t tcIdx = 0, rcIdx = 0, depthIdx = 0, fIdx = -1, betSizeIdx = 0, handTypeBase = 0;
    int32_t startHandIdx = 0;
    bool startHandSoft = false;
    bool indexed = false;  // the seat's cells of the round are worked out
    Hand hand[kMaxHands];
};

// The version of the loop a call plays.
enum class MultiPath { General, Plain };

// Whether the engine's present set-up can be played by the plain version.
bool plainGame(const ZbG& g);

// The versions of the round: the general round and the plain round (the
// lean round of RoundVersion: general false), each with the extended
// statistics or without them (mass).
template <bool Mass>
using GeneralRound = RoundVersion<true, Mass, false>;
template <bool Mass>
using PlainRound = RoundVersion<false, Mass, false>;

class MultiRound {
public:
    explicit MultiRound(ZbG& g);

    // Plays the chunk: 16 blocks of 62,500 rounds (one round with the debug
    // cards), yielding after every block and stopping when Abort is set.
    void playChunk();

    // The version chosen; a test may ask for the general version of a plain
    // game, which must play it alike.
    MultiPath path() const { return path_; }
    void forcePath(MultiPath path) { path_ = path; }

private:
    ZbG& g;
    MultiPath path_;

    // ---- Values of the call worked out once, so that a round divides
    //      nothing.
    // The share of a rebated loss that counts in the deviation sums:
    // (1000 - RebateFactor) / 1000.
    double rebateFraction_ = 0;
    // The per-hand rebate of a surrendered bet of 0 to kMostSeatBet units:
    // -bet x (RebateFactor - 500) / 100, rounded.
    int32_t surrenderRebate_[kMostSeatBet + 1] = {};

    // The bet of a seat whose betting tables hold one bet in every cell the
    // plain version can read (0: the bet is looked up): the plain version
    // takes it as it is, without working out the cell.
    int32_t flatBet_[kMaxSeats] = {};
    int32_t flatBetOf(int32_t s) const;

    // ---- Values of the call.
    bool shuffleLogged_ = false;
    int32_t enteredSeat_ = 0, exitedSeat_ = 0, leftShoeSeat_ = 0;  // seat + 1, 0 for none
    int32_t swingBank_[kMaxSeats] = {}, swingLow_[kMaxSeats] = {}, swingHigh_[kMaxSeats] = {};
    int32_t roundsThisHour_ = 0;
    // The round count of the current block.
    int32_t blockRound_ = 0;
    // A seat that left the shoe: the rounds of the table's search for a new
    // one still to sit out (each one round of the block), and whether the
    // round is being played at a shoe found at once, which no seat leaves
    // before it has watched a round of it.
    int32_t searchRoundsLeft_ = 0;
    bool newTable_ = false;

    // ---- Values of the round.
    SeatRound seat_[kMaxSeats];
    int32_t up_ = 0;
    int32_t hole_ = 0;  // 0 until the dealer's second card is dealt
    bool dealerBlackjackKnown_ = false;
    bool dealerPlayed_ = false;
    int32_t dealerTotal_ = 0;
    int32_t bustedHands_ = 0;
    int32_t blackjacks_ = 0;
    bool firstRoundOfShoe_ = false;
    // Cards the seats that play later can see, as point sums of each group
    // of seats that count alike (the cards themselves for the side counts).
    int32_t seenCards_[kMaxSeenCards] = {};
    int32_t seenCount_ = 0;
    int32_t seenPoints_[kMaxSeats] = {};
    // The first seat counting every card as this seat does, and the seats
    // that lead a group counting any card (the others add nothing).
    int32_t countLeader_[kMaxSeats] = {};
    int32_t leaders_[kMaxSeats] = {};
    int32_t leaderCount_ = 0;
    // The cards themselves are kept only for seats with side counts.
    bool keepSeenCards_ = false;
    // The last position the round may deal from (the shoe's end, the
    // continuous shuffler's cards in front of the dealer, or the discards).
    int32_t dealEnd_ = 0;
    // The result in tenths of one bet of a hand's total (0..31) against the
    // dealer's (0..31), by whether the up card lets a busted hand survive a
    // dealer's high total (Zombie).
    static constexpr int kOutcomeTotals = 32;
    int8_t outcome_[2][kOutcomeTotals][kOutcomeTotals] = {};
    // The position of the round's first card (moved with the continuous
    // shuffler's cards).
    int32_t roundFirstCard_ = 0;
    // The shoe was used up in this round and its discards are dealt, up to
    // discardEnd_; every card of the shoe is on the table.
    bool shoeUsedUp_ = false;
    int32_t discardEnd_ = 0;
    bool outOfCards_ = false;

    // ---- The chunk and the shoe.
    // One round in version V (a GeneralRound or a PlainRound).
    template <class V>
    int32_t playRound();
    void blockSetUp();
    bool shuffleDue(int32_t extraCards) const;
    template <class V>
    void newShoe();
    void physicalShuffle();
    // The next card of the shoe (its value); a shoe used up in a round deals
    // its discards, shuffled, and never a card on the table.
    int32_t deal() {
        const int32_t p = g.run.NextCard;
        if (p > dealEnd_) [[unlikely]]
            return dealBeyondShoe();
        g.run.NextCard = p + 1;
        return g.setup.ShoeValues[p];
    }
    int32_t dealBeyondShoe();
    void setDealEnd() { dealEnd_ = shoeUsedUp_ ? discardEnd_ : (g.setup.CsmOn != 0 ? g.csm.CsmFill - 1 : g.setup.ShoeSize); }
    // The position the seat's true count is read at when it recounts.
    int32_t decisionPosition(int32_t s) const;
    int32_t trueCountAt(int32_t s, int32_t runningCount, int32_t position) const {
        // The column of the cards dealt before the position, within the
        // part of the table the set-up filled (a round dealt on from its
        // discards reads the end of the shoe).
        const int32_t last = g.setup.ShoeSize > 0 ? g.setup.ShoeSize - 1 : 0;
        const int32_t dealt = shoeUsedUp_ ? last : clampInt(position - 1, 0, last);
        return g
            .setup.TrueCountTable[s][clampInt(runningCount, kTcRunningLow, kTcRunningHigh) - kTcRunningLow][dealt];
    }

    // ---- The batch build: a shoe's replay with aces resplit is pending or
    //      under way; a seat's count index (0..80) as the batch records it.
    bool replayPending() const {
        if constexpr (kBuild.batchTables) return quillam::replayUnderWay(g);
        return false;
    }
    // At a block's end: a first pass goes on to its shoe's end and its second
    // pass; a second pass goes on to its shoe's end, where the replay ends
    // (the next round shuffles) and with it the block.
    // A first pass whose second pass is not needed ends at its shoe's end as
    // a second pass does.
    bool replayGoesOn() {
        if constexpr (kBuild.batchTables) {
            if (!quillam::replayUnderWay(g)) return false;
            if (!shuffleDue(0)) return true;
            const bool samePlay = samePlayTwice();
            if (quillam::firstPassUnderWay(g) && !quillam::firstPassStandsAlone(g, samePlay)) return true;
            int32_t unusedRounds = 0, unusedSearch = 0;
            quillam::seatsReplayAtEndOfShoe(g, unusedRounds, unusedSearch, samePlay);
            return false;
        }
        return false;
    }
    // The round draws nothing at random and the shoe's cards last: a second
    // pass over the same cards plays as the first did unless aces are resplit.
    bool samePlayTwice() const { return path_ == MultiPath::Plain && !shoeUsedUp_; }
    int32_t batchCountIndex(int32_t s) const {
        const int32_t count = g.play.RoundCount[s];
        return g.setup.RunningCountOnly[s] != 0 ? clampInt(count - 30, 0, 80) : clampInt(count, 0, 80);
    }
    template <class V>
    void recordBatchRound();

    // ---- Counts, bets and back-counting.
    template <class V>
    void countLastRound();
    template <class V>
    void bettingCounts();
    // Returns false when a seat left the shoe and the round starts again at
    // a new shoe.
    template <class V>
    bool placeBets();
    template <class V>
    void seatsAtPlainRoundStart();
    void bigPlayerAtBet(int32_t s, int32_t row);
    void bigPlayerSignal();
    // Returns false when the seat left the shoe.
    bool backCount(int32_t s, int32_t row);
    bool leaveShoe(int32_t s);
    void searchRound();
    // Returns true when the seat sits the round out (the caller books it).
    template <class V>
    bool betOf(int32_t s);
    template <class V>
    void statisticsCells(int32_t s);
    void restartCountsEveryRound();
    void logEvent(int32_t seat, int32_t code);

    // ---- The deal, insurance and the peek.
    template <class V>
    void dealRound();
    void clearSeatRound(int32_t s);
    template <class V>
    void insuranceAndPeek();
    bool insuresByTens(int32_t s) const;
    bool insuresByIndex(int32_t s);
    int32_t visiblePoints(int32_t s, bool withoutAces) const;
    void settleInsuranceOnHole(int32_t s, bool mass);
    void revealDealerBlackjack(int32_t s);
    void drawHoleCard();

    // ---- The seats' hands.
    void show(int32_t v) {
        if (keepSeenCards_ && seenCount_ < kMaxSeenCards) seenCards_[seenCount_++] = v;
        for (int32_t i = 0; i < leaderCount_; ++i) {
            const int32_t leader = leaders_[i];
            seenPoints_[leader] += g.run.CountValues[leader][v];
        }
    }
    int32_t pointsSeen(int32_t s);
    template <class V>
    void playSeat(int32_t s);
    int32_t cellBase(int32_t s, int32_t up) const;
    int32_t slotOf(int32_t s) const;
    template <class V>
    void adjustBySideCount(int32_t s, const int16_t* weights, int32_t cell);
    template <class V>
    bool playingError(int32_t s, int32_t counterSeat);
    template <class V>
    void refreshAfterHardHit(int32_t s, int32_t cell);
    template <class V>
    bool surrenders(int32_t s, int32_t cell);
    template <class V>
    bool splits(int32_t s, int32_t pair, bool resplit, int32_t splitCell);
    template <class V>
    void playFirstHand(int32_t s, int32_t cell);
    template <class V>
    void playSplitHands(int32_t s, int32_t cell);
    template <class V>
    int32_t hit(int32_t s, Hand& h);
    template <class V>
    void doubleDown(int32_t s, int32_t handIndex, int32_t& cell, bool splitHand);
    template <class V>
    bool rescues(int32_t s, int32_t handIndex, bool splitHand, int32_t total, int32_t column);
    void bust(int32_t s, Hand& h);
    void lossStreakOf(int32_t s);

    // ---- The dealer.
    template <class V>
    void dealerHand();
    void dealerBlackjackAfterPlay();

    // ---- Settlement and statistics.
    int32_t handAgainstDealer(int32_t total) const {
        if (static_cast<uint32_t>(total) < kOutcomeTotals &&
            static_cast<uint32_t>(dealerTotal_) < kOutcomeTotals) [[likely]]
            return outcome_[up_ >= 7 || up_ == 1][total][dealerTotal_];
        return outcomeByRules(total, dealerTotal_, up_);
    }
    int32_t outcomeByRules(int32_t total, int32_t dealer, int32_t up) const;
    template <class V>
    void settle(int32_t s);
    // `judged` decides won, tied or lost (hand 1 with its insurance);
    // `result` is the hand's own result.
    template <class V>
    void tallyHand(int32_t s, const Hand& h, int32_t judged, int32_t result, bool firstHand);
    void handStreak(int32_t player, int32_t result);
    void drawdown(int32_t s, int32_t money, int32_t result);
    void hour(int32_t s, int32_t money);
    void closeHours();
    template <class V>
    void deviationSums();
};

}  // namespace multi
}  // namespace ZBG_NS
}  // namespace zbg
