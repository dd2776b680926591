// The plays with the next card known, against figures found apart from
// them: plays any player reasons out from the card to come, the figures of
// the calculator that knows nothing of it (which the known-card values give
// when averaged over every card that can come), and a plain simulation of
// the hands.
#include "tools/exact_calc/next_card_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tools/exact_calc/hand_values.h"

using namespace zb::calc;

namespace next_card_cases {

NextCardRules gameOf(int decks, NextCardSeat seat, bool peek = true) {
    NextCardRules r;
    r.decks = decks;
    r.seat = seat;
    r.peek = peek;
    return r;
}

// Stands on hard 17 and soft 18; doubles hard 10 and 11 against 2 .. 9.
PlayTables plainTables() {
    PlayTables t;
    for (int up = 1; up <= 10; ++up) {
        for (int total = 17; total <= 21; ++total)
            t[up].hardStand[static_cast<std::size_t>(total)] = true;
        for (int total = 18; total <= 21; ++total)
            t[up].softStand[static_cast<std::size_t>(total)] = true;
        t[up].hardDouble[10] = t[up].hardDouble[11] = up >= 2 && up <= 9;
    }
    return t;
}

TEST(NextCardTables, PlaysReasonedFromTheCardToComeAreChosen) {
    struct Case {
        int decks;
        NextCardSeat seat;
        int next;
        int hardTotal;
        bool stands;
    };
    // A ten to come busts every hard 12 .. 17; an ace or a card that makes
    // 21 improves a hand without risk; a card that busts 17 leaves it.
    const Case cases[] = {
        {6, NextCardSeat::First, 10, 12, true}, {6, NextCardSeat::First, 10, 17, true},
        {1, NextCardSeat::Last, 10, 13, true},  {1, NextCardSeat::Last, 10, 16, true},
        {6, NextCardSeat::First, 1, 16, false}, {1, NextCardSeat::Last, 6, 15, false},
        {6, NextCardSeat::First, 1, 17, false}, {1, NextCardSeat::Last, 5, 16, false},
        {1, NextCardSeat::Last, 4, 17, false},  {6, NextCardSeat::First, 5, 17, true},
    };
    const PlayTables plain = plainTables();
    const std::pair<int, NextCardSeat> games[] = {{6, NextCardSeat::First}, {1, NextCardSeat::Last}};
    for (const auto& [decks, seat] : games) {
        const NextCardTables chosen = chooseNextCardPlays(gameOf(decks, seat), plain);
        for (const Case& c : cases) {
            if (c.decks != decks || c.seat != seat) continue;
            for (int up = 1; up <= 10; ++up)
                EXPECT_EQ(chosen[c.next][up].hardStand[static_cast<std::size_t>(c.hardTotal)], c.stands)
                    << decks << " decks, seat " << static_cast<int>(seat) << ", next " << c.next << ", hard "
                    << c.hardTotal << " against " << up;
        }
        for (int up = 1; up <= 10; ++up) {
            // Eleven with a ten to come, and ten with an ace, make 21 for
            // two bets; nine with a two to come never doubles.
            EXPECT_TRUE(chosen[10][up].hardDouble[11]) << up;
            EXPECT_TRUE(chosen[1][up].hardDouble[10]) << up;
            EXPECT_FALSE(chosen[2][up].hardDouble[9]) << up;
        }
    }
}

// The chance that the hole card makes a natural against `up` from `rest`.
double naturalChance(const Shoe& rest, int up) {
    if (up == kAce) return static_cast<double>(rest.count[kTen]) / rest.total;
    if (up == kTen) return static_cast<double>(rest.count[kAce]) / rest.total;
    return 0.0;
}

// Standing and doubling, and the first seat's hitting (played on without
// the next card by the plain tables), averaged over every card that can
// come next (given the dealer has no natural) are what they are when the
// next card is unknown.
TEST(NextCardTables, AveragedOverTheNextCardTheyGiveTheFiguresWithoutIt) {
    struct Case {
        std::vector<int> hand;
        int up;
        int decks;
        bool h17;
    };
    const Case cases[] = {{{10, 6}, 10, 1, false},
                          {{10, 2}, 4, 6, true},
                          {{9, 7}, 1, 1, true},
                          {{6, 4}, 6, 1, false},
                          {{7, 5}, 9, 2, false}};
    const PlayTables plain = plainTables();
    for (const Case& c : cases)
        for (NextCardSeat seat : {NextCardSeat::First, NextCardSeat::Last}) {
            NextCardRules rules = gameOf(c.decks, seat);
            rules.hitsSoft17 = c.h17;
            // Any tables will do: only the first seat's decisions after a hit
            // are played, by the plain tables.
            NextCardTables tables;
            for (int v = 1; v <= 10; ++v)
                tables[v] = plain;
            Shoe rest = Shoe::standard(c.decks);
            rest.remove(c.up);
            for (int card : c.hand)
                rest.remove(card);
            const double noNatural = 1.0 - naturalChance(rest, c.up);
            double stand = 0, doubled = 0, hit = 0;
            for (int next = 1; next <= 10; ++next) {
                const int n = rest.count[static_cast<std::size_t>(next)];
                if (n == 0) continue;
                Shoe after = rest;
                after.remove(next);
                const double weight =
                    static_cast<double>(n) / rest.total * (1.0 - naturalChance(after, c.up)) / noNatural;
                const NextCardValues v = nextCardValues(rules, tables, plain, c.hand, c.up, next);
                stand += weight * v.stand;
                doubled += weight * v.doubled;
                hit += weight * v.hit;
            }
            const Shoe full = Shoe::standard(c.decks);
            const StandRule plainRule = [&](int total, bool soft) {
                return soft ? plain[c.up].softStand[static_cast<std::size_t>(total)]
                            : plain[c.up].hardStand[static_cast<std::size_t>(total)];
            };
            const StandOrHit unknown = standOrHit(full, c.hand, c.up, c.h17, plainRule);
            EXPECT_NEAR(stand, unknown.stand, 1e-12) << c.hand[0] << "," << c.hand[1] << " v " << c.up;
            EXPECT_NEAR(doubled, doubledHand(full, c.hand, c.up, c.h17), 1e-12)
                << c.hand[0] << "," << c.hand[1];
            if (seat == NextCardSeat::First && c.hand[0] + c.hand[1] >= 12) {
                EXPECT_NEAR(hit, unknown.hit, 1e-12) << c.hand[0] << "," << c.hand[1] << " v " << c.up;
            }
        }
}

// ---- A plain simulation of the last seat's hands ----

// Hits while the card seen to come does not bust the hand and the hand is
// below 18 (soft: below soft 19).
NextCardTables seeingTables() {
    NextCardTables t;
    for (int next = 1; next <= 10; ++next)
        for (int up = 1; up <= 10; ++up) {
            UpCardPlays& p = t[next][up];
            for (int total = 4; total <= 21; ++total)
                p.hardStand[static_cast<std::size_t>(total)] = total >= 18 || total + next > 21;
            for (int total = 12; total <= 21; ++total)
                p.softStand[static_cast<std::size_t>(total)] = total >= 19;
        }
    return t;
}

struct SimHand {
    int total = 0;
    bool ace = false;
    void add(int c) {
        total += c;
        ace = ace || c == kAce;
    }
    bool soft() const { return ace && total <= 11; }
    int best() const { return soft() ? total + 10 : total; }
};

// Deals the round from a shoe of `decks` decks less the up card, the hand
// and the next card, which comes first; the hole card is any other card,
// redealt while it makes a natural where the dealer peeks. The player
// stands or hits the next card, then sees each card to come and plays
// `tables`; the card seen when he stands is the dealer's first draw. A
// natural found after play takes the bet. Returns the mean result and its
// standard error.
std::pair<double, double> simulate(const NextCardRules& rules, const NextCardTables& tables,
                                   const std::vector<int>& hand, int up, int next, bool hit, int rounds) {
    std::mt19937_64 random(12345);
    std::vector<int> base;
    Shoe rest = Shoe::standard(rules.decks);
    rest.remove(up);
    rest.remove(next);
    for (int c : hand)
        rest.remove(c);
    for (int v = 1; v <= 10; ++v)
        for (int i = 0; i < rest.count[static_cast<std::size_t>(v)]; ++i)
            base.push_back(v);
    auto natural = [](int a, int b) { return (a == kAce && b == kTen) || (a == kTen && b == kAce); };
    double sum = 0, squares = 0;
    for (int round = 0; round < rounds; ++round) {
        std::vector<int> cards = base;
        std::size_t left = cards.size();
        auto draw = [&]() {
            std::uniform_int_distribution<std::size_t> pick(0, left - 1);
            const std::size_t i = pick(random);
            std::swap(cards[i], cards[left - 1]);
            return cards[--left];
        };
        int hole = 0;
        do {
            hole = draw();
            if (rules.peek && natural(up, hole)) {
                // Redealt: the card goes back.
                ++left;
                hole = 0;
            }
        } while (hole == 0);
        SimHand player;
        for (int c : hand)
            player.add(c);
        int seen = next;
        if (hit) {
            for (;;) {
                player.add(seen);
                seen = draw();
                if (player.total > 21) break;
                const UpCardPlays& p = tables[seen][up];
                const bool stands = player.soft() ? p.softStand[static_cast<std::size_t>(player.best())]
                                                  : p.hardStand[static_cast<std::size_t>(player.total)];
                if (stands) break;
            }
        }
        double result;
        if (player.total > 21) {
            result = -1;
        } else {
            SimHand dealer;
            dealer.add(up);
            dealer.add(hole);
            bool pending = true;
            if (natural(up, hole)) {
                result = -1;
            } else {
                while (dealer.best() < 17 || (rules.hitsSoft17 && dealer.soft() && dealer.best() == 17)) {
                    dealer.add(pending ? seen : draw());
                    pending = false;
                }
                const int d = dealer.best() > 21 ? 0 : dealer.best();
                result = player.best() > d ? 1 : player.best() < d ? -1 : 0;
            }
        }
        sum += result;
        squares += result * result;
    }
    const double mean = sum / rounds;
    return {mean, std::sqrt((squares / rounds - mean * mean) / rounds)};
}

TEST(NextCardTables, TheLastSeatsHandsMeetAPlainSimulation) {
    struct Case {
        bool peek;
        std::vector<int> hand;
        int up, next;
        bool hit;
    };
    const Case cases[] = {
        // The next card to the dealer: a seven under a ten up, a ten to a six.
        {true, {10, 6}, 10, 7, false},
        {true, {10, 3}, 6, 10, false},
        // Hitting, every later card seen.
        {true, {10, 2}, 6, 4, true},
        {true, {9, 3}, 10, 2, true},
        {true, {2, 3}, 1, 6, true},
        // Without a hole card: the natural comes after play.
        {false, {10, 8}, 10, 3, false},
        {false, {10, 2}, 1, 4, true},
    };
    constexpr int kRounds = 100000;
    const NextCardTables tables = seeingTables();
    const PlayTables plain = plainTables();
    for (const Case& c : cases) {
        const NextCardRules rules = gameOf(1, NextCardSeat::Last, c.peek);
        const NextCardValues v = nextCardValues(rules, tables, plain, c.hand, c.up, c.next);
        const auto [mean, error] = simulate(rules, tables, c.hand, c.up, c.next, c.hit, kRounds);
        const double exact = c.hit ? v.hit : v.stand;
        EXPECT_NEAR(exact, mean, 3.5 * error)
            << c.hand[0] << "," << c.hand[1] << " v " << c.up << ", next " << c.next
            << (c.hit ? " hit" : " stand") << (c.peek ? "" : ", no hole card");
    }
}

// Without a hole card the dealer's natural is found after play: early
// surrender against a ten takes half a bet whatever he holds; a late one
// against an ace is refused by his natural, and the hand then loses its bet.
TEST(NextCardTables, WithoutAHoleCardSurrenderMeetsTheNaturalAfterPlay) {
    NextCardRules rules = gameOf(1, NextCardSeat::Last, false);
    rules.surrender = rules.earlySurrenderTen = true;
    const PlayTables plain = plainTables();
    NextCardTables tables;
    for (int v = 1; v <= 10; ++v)
        tables[v] = plain;
    EXPECT_DOUBLE_EQ(nextCardValues(rules, tables, plain, {10, 6}, 10, 1).surrender, -0.5);
    // One deck less 10, 6, the ace up and a 9 to come: 48 cards, 15 tens.
    EXPECT_DOUBLE_EQ(nextCardValues(rules, tables, plain, {10, 6}, 1, 9).surrender,
                     -0.5 * 33.0 / 48.0 - 15.0 / 48.0);
}

}  // namespace next_card_cases
