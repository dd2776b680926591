// The round loop of the fullest build (zbgo5a): the working values of one
// round and the steps that play it, chosen once per block as a version of the
// round (engine/play/round_version.h). Nothing here allocates.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/class/zbg.h"
#include "engine/full/player_draws.h"
#include "engine/play/outcome_counts.h"
#include "engine/play/round_math.h"
#include "engine/play/round_statistics.h"
#include "engine/play/round_version.h"

namespace zbg {
inline namespace ZBG_NS {
namespace full {

inline constexpr int kHands = 4;
inline constexpr int kHandCards = 14;   // cards kept per hand in the hand arrays
inline constexpr int kDealerRow = 7;
inline constexpr int kShoeEnd = 470;    // last position of the shoe arrays
inline constexpr int kPositionLast = 500;  // last position of the per-position tables
inline constexpr int kBlockRounds = 62500;
inline constexpr int kBlocksPerPass = 8;
inline constexpr int kPasses = 2;

struct Hand {
    int32_t total = 0;  // aces counted 1
    bool ace = false;
    int32_t cards = 0;
    int32_t doubling = 0;  // 0, -1, -2, -4, -8
    bool softDouble = false;
    bool rescued = false;  // a double surrendered after the double
    bool busted = false;
    int32_t final = 0;
    int32_t result = 0;  // tenths, doubling included
    int32_t extraStake = 0;  // bets added by doubling
};

// The stakes a hand's result is paid on: 1, or 2, 4, 8, 16 when doubled
// (doubling 0, -1, -2, -4, -8), without a branch.
inline int32_t stakeFactor(const Hand& hd) { return (hd.doubling == 0) - 2 * hd.doubling; }

struct SeatRound {
    // Set afresh by the steps of each round that use them (for a seat that
    // bets), before anything of the round reads them.
    int32_t prc = 0;  // play running count
    int32_t pc = 0;   // play count
    int32_t plane = 0;
    int32_t splitPlane = 0;
    // statistics indexes
    int32_t tcI = 0, rcI = 0, depI = 0, betI = 0, cbdI = -1, handI = 0;
    // The floating-advantage cell to add to, and 1 to add, or cell 0 and 0
    // to add while the count lies outside the tables (which comes at random:
    // added to without a branch).
    int32_t cbdCell = 0, cbdOn = 0;
    bool softHandType = false;
    // For the hand log: the round count as first worked out at the round
    // start and the side count then.
    int32_t logCount = 0;
    int32_t logSide = 0;
    // For the hand log: the betting block in use at the seat's bet.
    int32_t logBet = 0;
    // Counted up or set only as the round goes: cleared at each round start,
    // with the first hand, as one block.
    int32_t hands = 0;
    int32_t splits = 0;
    int32_t doubles = 0;  // bets added by doubling (feeds the units bet)
    int32_t doubleCount = 0;  // doubled hands
    bool insured = false;
    int32_t insurance = 0;  // tenths
    bool natural = false;
    bool surrendered = false;
    // Last, so that the fields above and the first hand are cleared as one.
    Hand hand[kHands];

    // Back to the state of a fresh SeatRound{}: every field and the hands
    // the last round used (every hand from `hands` on is still fresh).
    void clearRound();
    // The fields above and the first hand only: for a round that starts
    // every further hand afresh when it splits.
    void clearHeadAndFirstHand();
    // The fields counted up or set as the round goes and the first hand
    // only: for a round whose steps set every other field afresh.
    void clearPlayAndFirstHand();
};

inline void SeatRound::clearRound() {
    const int32_t used = hands > kHands ? kHands : hands;
    for (int32_t h = 1; h < used; ++h) hand[h] = Hand{};
    clearHeadAndFirstHand();
}

inline void SeatRound::clearHeadAndFirstHand() {
    static const SeatRound fresh{};
    constexpr std::size_t head = offsetof(SeatRound, hand) + sizeof(Hand);
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&fresh), head);
}

inline void SeatRound::clearPlayAndFirstHand() {
    static const SeatRound fresh{};
    constexpr std::size_t from = offsetof(SeatRound, hands);
    constexpr std::size_t to = offsetof(SeatRound, hand) + sizeof(Hand);
    std::memcpy(reinterpret_cast<char*>(this) + from, reinterpret_cast<const char*>(&fresh) + from, to - from);
}

// The version of the round a run plays, chosen once from the run's switches.
// The lean versions are for a run with none of the special features on (no
// tracking, Big Player, back-counting, composition-dependent plays, side
// counts, bonuses or side bets, logs, sessions, dealer, playing or betting
// errors, progressions, multi-hand boxes, per-hand rebate, face-down cards):
// their feature checks compile away. The general version plays everything.
enum class RoundPath : int32_t {
    General = 0,
    Lean = 1,      // extended statistics off
    LeanMass = 2,  // extended statistics on
};

// The version the engine's present switches call for.
RoundPath chooseRoundPath(const ZbG& g);

// The versions of the round (engine/play/round_version.h): the general round,
// built once, reads the extended statistics' switch (mass false); the lean
// rounds come with the extended statistics or without (mass), for one seat
// or any number (solo), and with the dealer's cards kept in the hand arrays
// for the discard tray or not (keepDealer; a lean run that keeps them plays
// the version for any number of seats).
using GeneralRound = RoundVersion<true, false, false>;
template <bool Mass, bool Solo, bool KeepDealer>
using LeanRound = RoundVersion<false, Mass, Solo, false, true, KeepDealer>;

// The shuffle-tracking statistics mode of the run: with the Rodo Zozired
// simulator, the set-up's StMode 1 (rounds dealt from a poor slug), 2 (from
// a rich slug), 3 (from any slug) or 4 (outside every slug); 0 otherwise.
int32_t trackingStatisticsMode(const ZbG& g);

// Whether a round belongs to tracking statistics mode `mode` (1..4), from
// the round loop's slug state (SlugInPlay: 0 outside the slug) and the slug
// the last cut placed (ZoneState: 1 poor, 2 rich). The depth statistics of
// a round that does not belong are gathered in the last depth cell, 79.
inline bool roundInTrackingMode(int32_t mode, int32_t slugInPlay, int32_t zoneState) {
    const bool slug = slugInPlay > 0;
    switch (mode) {
        case 1:
            return slug && zoneState == 1;
        case 2:
            return slug && zoneState == 2;
        case 3:
            return slug;
        case 4:
            return !slug;
        default:
            return true;
    }
}

// One round at a time over the engine object.
class RoundLoop {
public:
    explicit RoundLoop(ZbG& g);
    // Plays rounds until `target` rounds (with those of a back-counter's
    // search for a new table) have gone by; returns that count. The
    // version of the round is chosen once, not for every round.
    int32_t playRounds(int32_t target) {
        setDealLimit();
        switch (path_) {
            case RoundPath::Lean:
                if (keepDealer_) return roundsAs<LeanRound<false, false, true>>(target);
                return solo_ ? roundsAs<LeanRound<false, true, false>>(target)
                             : roundsAs<LeanRound<false, false, false>>(target);
            case RoundPath::LeanMass:
                if (keepDealer_) return roundsAs<LeanRound<true, false, true>>(target);
                return solo_ ? roundsAs<LeanRound<true, true, false>>(target)
                             : roundsAs<LeanRound<true, false, false>>(target);
            default: return roundsAs<GeneralRound>(target);
        }
    }
    RoundPath path() const { return path_; }
    // Whether the lean one-seat versions read the seat's draws from a table.
    bool drawsByTable() const { return playerByTable_; }
    void shuffle();
    bool shuffleDue(int32_t extraCards) const {
        const bool cut = g.run.NextCard + extraCards >= g.play.CutCard;
        const bool rounds = g.play.ShoeRound + 1 >= g.setup.MaxShoeRounds;
        // A shoe dealt to its end is shuffled in every mode.
        const bool end = g.run.NextCard + extraCards > g.setup.ShoeSize;
        if (g.setup.PenetrationMode == 3) return g.play.ForceShuffle != 0 || (cut && rounds) || end;
        return cut || rounds || g.play.ForceShuffle != 0 || end;
    }

private:
    // The lean versions' first shuffle test: the first card position that
    // calls for a shuffle by the cut card or the shoe's end, and the last
    // round of the shoe (the round within it from which the next is the
    // last allowed), worked out at each shuffle and block; every other mode
    // of penetration, and a new shoe asked for (which only a session end
    // asks, between the lean versions' blocks), leave the test to shuffleDue.
    int32_t dealLimit_ = -1;
    int32_t shoeRoundLimit_ = -1;
    void setDealLimit() {
        const bool everyRound = g.setup.PenetrationMode == 3 || g.play.ForceShuffle != 0;
        dealLimit_ = everyRound ? INT32_MIN : std::min(g.play.CutCard, g.setup.ShoeSize + 1);
        shoeRoundLimit_ = g.setup.MaxShoeRounds - 1;
    }
    bool shuffleMayBeDue() const {
        return (g.run.NextCard >= dealLimit_) | (g.play.ShoeRound >= shoeRoundLimit_);
    }
    ZbG& g;
    RoundPath path_ = RoundPath::General;
    // One seat at the table: the lean versions are built for that case too,
    // with every loop over the seats known to run once.
    bool solo_ = false;
    // The number of seats: 1 in a version built for one seat, else the run's.
    template <class V>
    int32_t seatCount() const {
        if constexpr (V::solo) return 1;
        else return g.setup.SeatCount;
    }
    SeatRound seat_[kMaxSeats];
    int32_t up_ = 0, upId_ = 0, hole_ = 0, holeId_ = 0;
    bool holeOut_ = false;   // the hole card has been dealt
    bool dealerNatural_ = false;
    bool naturalSettled_ = false;  // a peeked natural ended the round
    int32_t dealerTotal_ = 0;
    int32_t dealerHits_ = 0;  // cards the dealer drew (for the general version's dealer errors)
    int32_t roundStart_ = 0;
    // The depth cell the round start was booked in (extended statistics).
    int32_t roundDepth_ = 0;
    // The shuffle-tracking statistics mode (0: every round keeps its depth).
    int32_t trackingMode_ = 0;
    // Last column of the true-count tables the set-up filled (shoe size - 1).
    int32_t tcLastColumn_ = 0;
    // Seats whose count gives a card any points (a seat playing without a
    // count adds nothing card by card), and whether any seat does.
    bool counts_[kMaxSeats] = {};
    bool anyCounts_ = false;
    // Seats whose count gives red and black cards different points.
    bool colours_[kMaxSeats] = {};
    // A seat whose running count never moves (no card gives it points and it
    // adjusts for no aces) and whose true count at that running count is the
    // same at every depth: that running count and its true count, so that
    // the lean versions skip the table (INT32_MIN: the table is read).
    int32_t steadyRunning_[kMaxSeats] = {};
    int32_t steadyTrue_[kMaxSeats] = {};
    // How the lean versions work out a seat's round count: a seat that bets
    // by the true count with no adjustment for aces looks it up at once, by
    // its steady running count (the count a steady seat's running count
    // keeps) or from the table; the others go through every step.
    enum class RoundCountKind : uint8_t { Table, Steady, Other };
    RoundCountKind roundCountKinds_[kMaxSeats] = {};
    // The round count (true count + 40, or running count + 70 for a seat
    // counting by the running count only) less this is the seat's cell of the
    // per-count tables, 0..80.
    int32_t countCellShift_[kMaxSeats] = {};
    // The last card a round's start counts lies this far behind the next
    // card: 1, or 2 when a card burned unseen after each round follows it.
    int32_t lastCountedBack_ = 1;
    // The row of the hand-type tables and the softness of two first cards;
    // `cell`, the row's cell before an up card of 1 (10 x row - 1).
    struct HandType {
        int32_t row = 0;
        bool soft = false;
        int32_t cell = 0;
    };
    HandType handTypes_[kCardValueSlots][kCardValueSlots] = {};
    // The extended statistics' tables by hand type, hard and soft: the cell
    // of a soft hand type lies a fixed number of bytes behind the hard
    // one's, so that a round picks the table by a mask on that distance
    // (whether a hand type is soft comes at random). `cells` is the address
    // of the statistics plus 4 x the cell: every table's cell is then one
    // fixed step from it.
    template <std::size_t SoftTable, std::size_t HardTable>
    static int32_t& handTypeCell(uintptr_t cells, uintptr_t softMask) {
        constexpr uintptr_t behind = SoftTable - HardTable;
        return *reinterpret_cast<int32_t*>(cells + HardTable + (behind & softMask));
    }
    // The result (tenths) of a player's total against the dealer's, by
    // whether the up card lets a busted hand survive a dealer's high total.
    static constexpr int32_t kOutcomeTotals = 32;
    int8_t outcome_[2][kOutcomeTotals][kOutcomeTotals] = {};
    bool zombieUp_[kCardValueSlots] = {};
    // Up card and hole card: a natural, and a natural the dealer peeks for.
    bool naturals_[kCardValueSlots][kCardValueSlots] = {};
    // By up card: a ten or an ace, and the dealer plays out his hand
    // whatever the players hold (he completes every hand, or a natural
    // without a hole card takes every bet).
    bool upTenOrAce_[kCardValueSlots] = {};
    bool dealerPlaysAlways_[kCardValueSlots] = {};
    // Whether the dealer stands on a hard total (ace counted as one) with or
    // without an ace, for the totals a drawing dealer reaches.
    static constexpr int32_t kDealerTotals = 32;
    bool dealerStandsOn_[2][kDealerTotals] = {};
    bool dealerStands(int32_t total, bool ace) const {
        if (static_cast<uint32_t>(total) < static_cast<uint32_t>(kDealerTotals)) [[likely]]
            return dealerStandsOn_[ace][total];
        return (total >= g.setup.DealerSoftStand) & ((total >= g.setup.DealerStandTotal) | (ace & (total <= 11)));
    }
    bool peekedNatural_[kCardValueSlots][kCardValueSlots] = {};
    // The dealer's first two draws by his hand and the next two cards, for
    // the lean versions that keep none of the dealer's cards.
    DealerDrawTable dealerDraws_;
    // The dealer's up card and hole card: the row of the table above for his
    // hand (hard total and ace flag), his total as he stands on them, and
    // whether they are a natural.
    struct DealerStart {
        uint8_t key = 0;
        uint8_t shown = 0;
        bool natural = false;
        uint8_t unused = 0;
    };
    DealerStart dealerStarts_[kCardValueSlots][kCardValueSlots] = {};
    // The dealer-totals cell of his final total (0..31; with a natural, or
    // without) less the up card's place (up card 1..10 adds up - 1):
    // totals held at 26, a natural in row 27.
    int16_t dealerTotalRows_[2][32] = {};
    // The lean versions read the dealer's draws from the table: it is usable
    // and none of his cards is kept.
    bool dealerByTable_ = false;
    // The lean versions, whose shoe changes only when it is shuffled, sum
    // the cards of a round from running sums over the shoe, worked out as
    // far as the rounds have dealt: for each group counting alike the points
    // of positions 1..p, and the aces (low half) and tens (high half) of
    // positions 1..p, these only while a seat needs them.
    bool runningSums_ = false;
    bool needAceTen_ = false;
    // Some seat counts or needs the aces and tens.
    bool countsMove_ = false;
    int32_t pointsTo_[kMaxSeats][kShoeEnd + 1] = {};
    int32_t aceTenTo_[kShoeEnd + 1] = {};
    int32_t summedTo_ = 0;  // the last position the sums cover
    // A seat's points by card value as bytes, when every one fits (and the
    // processor can sum them eight cards a step).
    bool bytePoints_[kMaxSeats] = {};
    int8_t pointBytes_[kMaxSeats][16] = {};
    void sumShoeTo(int32_t last);
    int32_t flatBetOf(int32_t s) const;
    // The cell of the bet tables that seat s's bet is counted in.
    static int32_t betCellOf(int32_t s, int32_t bet) { return clampInt(bet - 1, 0, 50) + 56 * s; }
    // The first seat whose count gives every card the same points as this
    // seat's: seats counting alike share one pass over the cards.
    int32_t countLeader_[kMaxSeats] = {};
    // The running sums over the shoe of seat s's group (the first seat leads
    // its own).
    const int32_t* pointsOf(int32_t s) const { return pointsTo_[s == 0 ? 0 : countLeader_[s]]; }
    // Points of the seen cards summed so far for each such group, and how
    // many of the seen cards that sum covers.
    int32_t seenPoints_[kMaxSeats] = {};
    int32_t seenSummed_[kMaxSeats] = {};
    // Cards of this round the seats can see (values and identities).
    int16_t seenV_[256] = {};
    int16_t seenId_[256] = {};
    int32_t seen_ = 0;
    bool keepSeen_ = true;
    // The dealer's cards are kept in the hand arrays for the bonuses, the
    // hand log and the discard tray; the lean versions without a discard
    // tray need none of them. The versions of the round are built for
    // either case (V::keepDealer); this is the run's.
    bool keepDealer_ = true;
    // The lean versions deal the identities of the round's first cards: the
    // dealer's cards are kept, or a seat's count tells the colours apart, or
    // only exact pairs of tens split.
    bool dealIds_ = true;
    bool firstShown_[kMaxSeats] = {};
    // The bet of a seat whose betting tables hold one bet in every cell and
    // whose entry bet is none or that bet (-1: the bet is looked up): the
    // lean versions take it as it is, without working out the cell.
    int32_t flatBet_[kMaxSeats] = {};
    // And the cell of the bet tables such a bet is counted in.
    int32_t flatBetCell_[kMaxSeats] = {};
    // A seat of the lean versions that bets by the true count from the
    // columns of the first block, with no entry bet and a rule after a push
    // that keeps to the table: the bet is looked up without the steps for
    // the other ways of betting.
    bool rampBet_[kMaxSeats] = {};
    // Such a seat's column of the bet tables by its round count (a true
    // count, 0..255), worked out once for the run.
    uint8_t rampColumns_[kMaxSeats][256] = {};
    // Whether every row of such a seat's tables that its rounds can reach
    // holds the same bets (0..1000) in both tables: the bet then goes by the
    // round count alone, and is read by it (0..255) at once.
    bool rampByCount_[kMaxSeats] = {};
    int16_t rampBets_[kMaxSeats][256] = {};
    bool rampGoesByCount(int32_t s) const;
    // A lean seat's cells by its round count (0..255), worked out once for
    // the run: its true-count cell; its bet-table cell when its bet goes by
    // the count alone (a flat bet or a ramp by the count; -1: worked out from
    // the bet); the count's part of its floating-advantage cell (the shoe
    // position's range added) and whether the count lies in those tables.
    struct CountCells {
        int16_t tcCell = 0;
        int16_t betCell = -1;
        int16_t floatPart = 0;
        uint8_t floatOn = 0;
        uint8_t unused = 0;
    };
    CountCells countCells_[kMaxSeats][256] = {};
    CountCells countCellsOf(int32_t s, int32_t count) const;
    // A seat of the lean versions with the extended statistics whose bet
    // goes by its true-count cell alone (a flat bet, or a ramp by the count
    // whose counts of one cell all bet the same; held at the largest bet):
    // its bet and bet-table cell by true-count cell. Its bet-size tables
    // (hands, won, pushed, staked, money) follow from its true-count
    // tables, and its stakes of doubles, of bets and of naturals and its
    // squared results by the stake follow from their counts: they are
    // booked from those after the rounds, as booking them round by round
    // gives (32-bit sums wrap alike), not round by round.
    bool betsByTcCell_[kMaxSeats] = {};
    int16_t tcCellBets_[kMaxSeats][81] = {};
    int16_t tcCellBetCells_[kMaxSeats][81] = {};
    bool betGoesByTcCell(int32_t s);
    // The true-count tables those follow from, at the mark.
    struct TcCountsAtMark {
        int32_t splits[kMaxSeats * 81];
        int32_t won[kMaxSeats * 81];
        int32_t pushed[kMaxSeats * 81];
        int32_t staked[kMaxSeats * 81];
        int32_t money[kMaxSeats * 81];
        int32_t doubles[kMaxSeats * 81];
        int32_t naturals[kMaxSeats * 81];
    };
    TcCountsAtMark tcAtMark_ = {};
    template <class V>
    void bookBetsByTcCell();
    int32_t rampColumn(int32_t s, int32_t count) const {
        if (static_cast<uint32_t>(count) <= 255u) [[likely]]
            return rampColumns_[s][count];
        return clampInt(count - g.setup.CountBase[s] - 39, 0, 21);
    }
    // A back-counter that left the table: the rounds of the search for a
    // new one still to sit out (each one round of the block), and whether
    // the round is being played at a table found at once, which no seat
    // leaves before it has watched a round there.
    int32_t searchRoundsLeft_ = 0;
    bool newTable_ = false;
    bool leaveTable_ = false;
    int32_t leaver_ = -1;  // the seat that left the table, for the hand log

    // cards (inline: every dealt card goes through them)
    int32_t position(int32_t p) const {
        // Positions behind the copied spare cards repeat the shoe from its
        // front, as the copy does; a round never reads outside the shoe arrays.
        if (static_cast<uint32_t>(p - 1) < static_cast<uint32_t>(kShoeEnd)) [[likely]]
            return p;
        return wrapPosition(p);
    }
    int32_t wrapPosition(int32_t p) const;
    int16_t deal(int16_t& id) {
        const int32_t p = position(g.run.NextCard);
        ++g.run.NextCard;
        id = g.setup.ShoeCards[p];
        return g.setup.ShoeValues[p];
    }
    int16_t peekNext() const { return g.setup.ShoeValues[position(g.run.NextCard)]; }
    // The dealer's second card as the bonuses and the hand log see it.
    template <class V>
    void recordHoleCard() {
        if constexpr (!V::keepDealer) return;
        g.play.DealerHoleId = static_cast<int16_t>(holeId_);
        g.play.HandCardValues[0][kDealerRow][2] = static_cast<int16_t>(hole_);
        g.play.HandCardIds[0][kDealerRow][2] = static_cast<int16_t>(holeId_);
        g.play.HandCardCounts[0][kDealerRow] = 2;
    }
    static bool natural(int32_t a, int32_t b) { return (a + b == 11) & ((a == 1) | (b == 1)); }
    // Without a branch on the card's colour: red and black come at random.
    // A seat whose count gives both colours the same points reads no colour.
    int32_t cardPoints(int32_t s, int32_t v, int32_t id) const {
        if (!colours_[s]) return g.run.CountValues[s][v];
        return g.run.CountValues[s][v] + (g.run.ColourValues[s][v] & -static_cast<int32_t>(id > 26));
    }
    // Points of every card seen so far in the round, by seat s's count (none
    // in a version for one seat).
    template <class V>
    int32_t seenPoints(int32_t s) {
        // Nobody else's cards are kept: none seen.
        if (V::solo || !keepSeen_) return 0;
        const int32_t leader = countLeader_[s];
        int32_t sum = seenPoints_[leader];
        for (int32_t i = seenSummed_[leader]; i < seen_; ++i) sum += cardPoints(s, seenV_[i], seenId_[i]);
        seenPoints_[leader] = sum;
        seenSummed_[leader] = seen_;
        return sum;
    }
    template <class V>
    void show(int32_t v, int32_t id) {
        // The seen cards are read by the counting seats that play later in
        // the round: with one seat, or none counting, nobody reads them.
        if (V::solo || !keepSeen_) return;
        if (seen_ < static_cast<int32_t>(std::size(seenV_))) [[likely]] {
            seenV_[seen_] = static_cast<int16_t>(v);
            seenId_[seen_] = static_cast<int16_t>(id);
            ++seen_;
        }
    }
    // The round in one version V (see GeneralRound and LeanRound): general,
    // the general path, else the lean path; mass, the extended statistics of
    // the lean path (the general path reads the switch); solo, one seat;
    // keepDealer, the dealer's cards kept in the hand arrays (always by the
    // general path).
    template <class V>
    void playRoundAs();
    // The rounds of one version, each folded into the loop.
    template <class V>
    int32_t roundsAs(int32_t target);
    // The lean versions' counts that follow from the hands played: rounds
    // and squared results by true count, and (one seat, extended
    // statistics) rounds by depth. A round counts only the seats that sat
    // it out (bet 0); the hands played since the start of the rounds are
    // added after them (see takeRoundCounts).
    template <class V>
    void markRoundCounts();
    template <class V>
    void takeRoundCounts();
    int32_t handsAtMark_[kMaxSeats * 81] = {};
    int32_t depthHandsAtMark_[80] = {};
    // The lean versions' squared results since the mark, summed as whole
    // numbers (and by the stake's square), when every partial sum of their
    // tables stays below 2^53: a double then holds each exactly, so adding
    // the sums after the rounds gives what adding round by round gives.
    bool exactSquares_ = false;
    int64_t squares_[kMaxSeats * 81] = {};
    int64_t squaresByStake_[kMaxSeats * 81] = {};
    template <class V>
    bool squaresSumExactly(int32_t rounds) const;
    // The lean version for one seat without the extended statistics counts
    // a flat bettor's common rounds (no split, no insurance) by true-count
    // cell and outcome, and books them into their tables from the counts
    // after the rounds (before the hands played are taken from them): an
    // outcome is the kind of the round (plain, doubled hard, doubled soft,
    // natural, surrendered) and its result, tenths of the bet within
    // -64..63. Rounds of other outcomes are booked as they are settled.
    OutcomeCounts outcomes_;
    // The slots of the run's outcomes, the most common first.
    void prepareOutcomes();
    // Counting by outcome on (a flat bettor at seat 0) or off, for the
    // rounds about to be played.
    template <class V>
    void startOutcomes();
    template <class V>
    void bookOutcomes();
    template <class V>
    bool massOn() const {
        if constexpr (!V::general) return V::mass;
        else return g.props.Mass != 0;
    }
    // steps
    template <class V>
    void clearRoundLean();
    template <class V>
    void countRoundStart();
    template <class V>
    void countRoundStartLean();
    void trackSlugCount();
    template <class V>
    void moveToLastDepth();
    template <class V>
    void roundCounts();
    void bigPlayerCall();
    void bigPlayerAtBet();
    void backCount(int32_t s);
    void leaveTable(int32_t s);
    void searchRound();
    template <class V>
    void betSeat(int32_t s);
    template <class V>
    void fixIndexes(int32_t s);
    int32_t cbdIndex(int32_t s) const;
    template <class V>
    void dealCards();
    template <class V>
    void insurance();
    template <class V>
    int32_t insuranceCount(int32_t s);
    bool visibleTo(int32_t s, int32_t other) const;
    // (With one seat nobody else sees a card.)
    template <class V>
    void playSeat(int32_t s);
    // firstCells: the strategy cells of the seat's first plane and the up card.
    template <class V>
    void playHand(int32_t s, int32_t h, bool first, int32_t firstCells);
    // The lean versions' hands of a seat: its first hand on two cards,
    // unsplit, with the cells of its first plane (the common case), or every
    // hand of a seat whose first hand is split (out of the round's body).
    template <class V>
    void playUnsplitHand(int32_t s, int32_t cells);
    static void finishUnsplitHand(Hand& hd);
    template <class V>
    void playSplitHands(int32_t s, int32_t firstCells);
    // Deals the next card to hand h of seat s; countIt: the seat counts it now.
    // A lean version for one seat keeps none of the dealer's cards (see
    // playRounds) and so no discard tray: it reads a hand's cards only up to
    // the second (a pair's test), and no card count, and keeps no more
    // (keepAll false). The deal of the first two cards keeps them all.
    template <class V, bool KeepAll = V::general || !V::solo>
    void addCard(int32_t s, int32_t h, bool countIt) {
        int16_t id = 0;
        const int16_t v = deal(id);
        Hand& hd = seat_[s].hand[h];
        const int32_t cards = hd.cards + 1;
        hd.cards = cards;
        hd.total += v;
        hd.ace |= v == 1;
        const int32_t c = cards < kHandCards ? cards : kHandCards;
        if (KeepAll || c <= 2) {
            g.play.HandCardValues[h][s][c] = v;
            g.play.HandCardIds[h][s][c] = id;
            g.play.HandCardCounts[h][s] = c;
        }
        // The first hand's card count, until the seat splits (for the bonuses
        // and the hand log).
        if constexpr (V::general)
            if (h == 0 && g.play.FirstHandCards[s] != 100) g.play.FirstHandCards[s] = cards;
        if (countIt && counts_[s]) {
            const int32_t pts = cardPoints(s, v, id);
            seat_[s].prc += pts;
            g.play.RunCount[s] += pts;
        }
    }
    // The lean versions' first (Card 1) or second (Card 2) card of seat s's
    // fresh first hand, from shoe position p (within the shoe arrays), its
    // value only (its identity is dealt in a pass of its own); the seat
    // counts neither yet.
    template <int Card, class V>
    void openHandCard(int32_t s, int32_t p) {
        static_assert(Card == 1 || Card == 2);
        const int16_t v = g.setup.ShoeValues[p];
        Hand& hd = seat_[s].hand[0];
        hd.cards = Card;
        if constexpr (Card == 1) {
            hd.total = v;
            hd.ace = v == 1;
        } else {
            hd.total += v;
            hd.ace |= v == 1;
        }
        g.play.HandCardValues[0][s][Card] = v;
        if constexpr (!V::solo) g.play.HandCardCounts[0][s] = Card;
    }
    void recountPlay(int32_t s);
    int32_t depthPosition(int32_t s) const {
        if (g.setup.SeenBasisCards[s] != 0) return g.run.NextCard - g.play.UnseenCards[s];
        if (g.setup.SeenBasisTray[s] != 0) return g.play.CountedFrom;
        return g.run.NextCard;
    }
    int32_t tcAt(int32_t s, int32_t rc, int32_t depth) const {
        const int32_t r = clampInt(rc, kTcRunningLow, kTcRunningHigh) - kTcRunningLow;
        // The entry at the count of cards dealt, within the part of the table
        // the set-up filled.
        const int32_t c = clampInt(depth - 1, 0, tcLastColumn_);
        return g.setup.TrueCountTable[s][r][c];
    }
    // tcAt for the usual running counts and depths, which lie in the table
    // as they are; the others held at its edges.
    int32_t tcAtUsual(int32_t s, int32_t rc, int32_t depth) const {
        const auto r = static_cast<uint32_t>(rc - kTcRunningLow);
        const auto c = static_cast<uint32_t>(depth - 1);
        if ((r <= static_cast<uint32_t>(kTcRunningHigh - kTcRunningLow)) & (c <= static_cast<uint32_t>(tcLastColumn_)))
            [[likely]]
            return g.setup.TrueCountTable[s][r][c];
        return tcAt(s, rc, depth);
    }
    template <class V>
    int32_t decisionCount(int32_t s, int32_t table, int32_t idx) const;
    template <class V>
    bool playError(int32_t s);
    template <class V>
    bool surrenderTest(int32_t s, int32_t idx, int32_t total);
    template <class V>
    bool splitTest(int32_t s, int32_t h, bool first);
    template <class V>
    bool doubleTest(int32_t s, int32_t h, int32_t idx);
    template <class V>
    bool standTest(int32_t s, int32_t h, int32_t idx, bool first);
    // A double, out of the round's body (it comes at random, and mostly
    // not): of hand h, or of the first hand unsplit, a step of its own with
    // the hand known (each version has its own copy of these steps, too few
    // calls for the compiler to make that copy by itself).
    template <class V>
    void doubleHand(int32_t s, int32_t h, int32_t idx);
    template <class V>
    void doubleFirstHand(int32_t s, int32_t idx);
    template <class V>
    void doubleHandAs(int32_t s, int32_t h, int32_t idx);
    template <class V>
    void dealerPlay();
    void noHoleNaturalLoss();
    bool dealerError(int32_t k) const { return g.run.DealerErrorFlags[k] != 0 && g.rnd() > g.run.DealerErrorKeep[k]; }
    // (The one-seat lean version with the extended statistics takes its
    // rounds by depth from the seat's hands by depth; the one without counts
    // a flat bettor's rounds by outcome, see OutcomeCounts.)
    template <class V>
    void settle(int32_t s);
    int32_t compare(int32_t s, int32_t total) const;
    void buildOutcomes();
    // (byBetCell: the bet-size tables are booked round by round; see
    // betsByTcCell_.)
    template <class V>
    void countWinPush(int32_t s, int32_t result, bool byBetCell);
    template <class V>
    int32_t settleSplitHands(int32_t s);
    int32_t firstResultOutOfTurn(int32_t s, bool& whole);
    template <class V>
    void hourly();
    // The lean versions' hour: the rounds left in it, counted down over the
    // rounds (with the hours off, more than any run plays) and given back
    // to the hour's count after them; and, when every result is whole
    // fifths of a unit (a natural's payoff in fifths), each seat's money of
    // the hour summed as it is, its fifth (the hour's half units) added to
    // the hour's result when the hour is classed and after the rounds.
    // The lean versions' hand streaks: each player's streak (-21..21) as
    // its row of kLeanStreakSteps (3 x (streak + 21)), stepped over the
    // rounds and given back after them.
    int32_t streakRows_[kMaxSeats] = {};
    void bookLeanHandStreak(int32_t player, int32_t result);
    int32_t hourRoundsLeft_ = 0;
    bool hourInFifths_ = false;
    int64_t hourMoney_[kMaxSeats] = {};
    template <class V>
    void addHourMoney();
    template <class V>
    void variance();
    void discardTray();
    // Hand log (only while it is on).
    void logEvent(int32_t s, int32_t kind);
    void logRoundStart();
    void logSeat(int32_t s, int32_t winloss);
    int32_t logBetChoice(int32_t s) const;
    int32_t base(int32_t s, int32_t plane, int32_t up) const {
        const int32_t b = s * g.run.SeatStride + plane + (up - 1) * kUpCardCells;
        return clampInt(b, 0, kIndexTableSize - kUpCardCells);
    }
    // The standing tables hold neither running-count cells nor "less than"
    // cells, and the doubling tables no "less than" cells: the lean versions
    // test a play count against such a table's cell as it is.
    bool plainStandCells_ = false;
    bool plainDoubleCells_ = false;
    // The cells of a seat's plane 0 by up card, worked out once for the run.
    int32_t planeZeroCells_[kMaxSeats][kCardValueSlots] = {};
    // The lean one-seat versions read the seat's draws on an unsplit hand from
    // a table, made for a seat whose standing cells of plane 0 answer alike at
    // every count it can play by; it holds while the play count lies in
    // [playerPcLow_, playerPcHigh_).
    PlayerDrawTable playerDraws_;
    bool playerByTable_ = false;
    int32_t playerPcLow_ = 0;
    int32_t playerPcHigh_ = 0;
    void preparePlayerDraws();
    // The cells of seat s's plane `plane` and the up card: those of plane 0
    // (the plane of every hand without a switch of strategy) from the table.
    template <class V>
    int32_t cellsOf(int32_t s, int32_t plane) const {
        if (!V::general && plane == 0) return planeZeroCells_[s][up_];
        return base(s, plane, up_);
    }
    int32_t subStrategy(int32_t plane) const { return clampInt(plane / kSubStrategyCells, 0, kMaxSubStrategies - 1); }
    int32_t pos() const { return clampInt(g.run.NextCard, 0, kPositionLast); }
};

}  // namespace full
}  // namespace ZBG_NS
}  // namespace zbg
