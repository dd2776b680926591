// Splits valued by the calculator against a full enumeration of every way
// the cards of a small shoe can come out, in the order a round deals them:
// each split hand takes its second card when its turn comes, a pair card
// while resplits are left makes a new hand at the end, each hand is played
// out before the next, then the dealer draws from what is left and the
// round is settled as a run settles it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "tools/exact_calc/calculator.h"
#include "tools/exact_calc/tests/plain_dealer.h"

using namespace zb::calc;
using zb::calc::reference::dealerFinals;

namespace {

struct SplitHand {
    std::vector<int> cards;
    int stake = 1;
};

int hardTotal(const std::vector<int>& cards) {
    int t = 0;
    for (int c : cards)
        t += c;
    return t;
}
bool hasAce(const std::vector<int>& cards) {
    for (int c : cards)
        if (c == 1) return true;
    return false;
}
int bestTotal(const std::vector<int>& cards) {
    const int t = hardTotal(cards);
    return hasAce(cards) && t + 10 <= 21 ? t + 10 : t;
}
bool softHand(const std::vector<int>& cards) {
    return hasAce(cards) && hardTotal(cards) + 10 <= 21;
}

// The split of `pair` against `up`, every card enumerated.
class SplitEnumeration {
public:
    SplitEnumeration(const Rules& rules, const UpCardPlays& plays, std::array<int, 11> shoe, int pair, int up)
        : rules_(rules), plays_(plays), shoe_(shoe), pair_(pair), up_(up) {
        shoe_[static_cast<std::size_t>(pair)] -= 2;
        shoe_[static_cast<std::size_t>(up)] -= 1;
    }

    double value() {
        hands_ = {SplitHand{{pair_}}, SplitHand{{pair_}}};
        splits_ = 1;
        total_ = 0;
        playFrom(0, 1.0);
        return total_;
    }

private:
    using Next = std::function<void(double)>;

    // Draws one card into hand h, then carries on.
    void draw(int h, double p, const Next& then) {
        int left = 0;
        for (int v = 1; v <= 10; ++v)
            left += shoe_[static_cast<std::size_t>(v)];
        for (int v = 1; v <= 10; ++v) {
            int& n = shoe_[static_cast<std::size_t>(v)];
            if (n == 0) continue;
            const double q = p * n / left;
            --n;
            hands_[static_cast<std::size_t>(h)].cards.push_back(v);
            then(q);
            hands_[static_cast<std::size_t>(h)].cards.pop_back();
            ++n;
        }
    }

    bool mayResplit(int h) const {
        const auto& c = hands_[static_cast<std::size_t>(h)].cards;
        if (c.size() != 2 || c[0] != c[1]) return false;
        if (splits_ >= rules_.maxSplitHands - 1) return false;
        if (c[0] == 1 && !rules_.resplitAces) return false;
        return plays_.split[static_cast<std::size_t>(c[0])];
    }

    // Hand h takes its second card (and resplits), is played out, then the
    // next hand; after the last hand the dealer.
    void playFrom(int h, double p) {
        if (h == static_cast<int>(hands_.size())) {
            settle(p);
            return;
        }
        draw(h, p, [&, h](double q) { afterSecondCard(h, q); });
    }

    void afterSecondCard(int h, double p) {
        if (mayResplit(h)) {
            // The second card moves to a new hand; this hand draws again.
            const int moved = hands_[static_cast<std::size_t>(h)].cards[1];
            hands_[static_cast<std::size_t>(h)].cards.pop_back();
            hands_.push_back(SplitHand{{moved}});
            ++splits_;
            draw(h, p, [&, h](double q) { afterSecondCard(h, q); });
            --splits_;
            hands_.pop_back();
            hands_[static_cast<std::size_t>(h)].cards.push_back(moved);
            return;
        }
        const auto& cards = hands_[static_cast<std::size_t>(h)].cards;
        if (cards[0] == 1 && !rules_.drawToSplitAces) {
            playFrom(h + 1, p);
            return;
        }
        const int t = hardTotal(cards);
        const bool soft = softHand(cards);
        const bool doubles = rules_.doubleAfterSplit &&
                             (soft ? (bestTotal(cards) >= 13 && bestTotal(cards) <= 20 &&
                                      plays_.softDouble[static_cast<std::size_t>(bestTotal(cards))])
                                   : (t >= 5 && t <= 11 && plays_.hardDouble[static_cast<std::size_t>(t)]));
        if (doubles) {
            hands_[static_cast<std::size_t>(h)].stake = 2;
            draw(h, p, [&, h](double q) { playFrom(h + 1, q); });
            hands_[static_cast<std::size_t>(h)].stake = 1;
            return;
        }
        hitOrStand(h, p);
    }

    void hitOrStand(int h, double p) {
        const auto& cards = hands_[static_cast<std::size_t>(h)].cards;
        const int t = hardTotal(cards);
        const bool stand =
            t > 21 || (softHand(cards) ? plays_.softStand[static_cast<std::size_t>(bestTotal(cards))]
                                       : plays_.hardStand[static_cast<std::size_t>(t)]);
        if (stand)
            playFrom(h + 1, p);
        else
            draw(h, p, [&, h](double q) { hitOrStand(h, q); });
    }

    void settle(double p) {
        std::array<double, 23> dealer{};
        dealerFinals(shoe_, up_, up_ == 1, 1, rules_.hitsSoft17, up_, 1.0, dealer);
        double result = 0;
        // Without a dealer natural.
        for (int d = 17; d <= 22; ++d) {
            const double pd = dealer[static_cast<std::size_t>(d)];
            if (pd == 0) continue;
            for (const SplitHand& hand : hands_) {
                const int mine = hardTotal(hand.cards) > 21 ? 0 : bestTotal(hand.cards);
                int sign = 0;
                if (mine == 0)
                    sign = -1;
                else if (d == 22 || mine > d)
                    sign = 1;
                else if (mine < d)
                    sign = -1;
                result += pd * sign * hand.stake;
            }
        }
        // A natural found after play; where the dealer peeks the round is
        // not played and not counted here.
        if (!rules_.peek && dealer[0] > 0) {
            int stakes = 0, busted = 0, bustedLater = 0;
            for (std::size_t i = 0; i < hands_.size(); ++i) {
                stakes += hands_[i].stake;
                if (hardTotal(hands_[i].cards) > 21) {
                    busted += hands_[i].stake;
                    if (i > 0) ++bustedLater;
                }
            }
            int loss = 0;
            switch (rules_.noHoleLoss) {
                case NaturalLoss::AllBets:
                    loss = stakes;
                    break;
                case NaturalLoss::OriginalAndBusted:
                    loss = 1 + bustedLater;
                    break;
                case NaturalLoss::OriginalOnly:
                    loss = 1;
                    break;
                case NaturalLoss::BustedPlusOne:
                    loss = std::min(busted + 1, stakes);
                    break;
            }
            result -= dealer[0] * loss;
        }
        total_ += p * result;
    }

    Rules rules_;
    UpCardPlays plays_;
    std::array<int, 11> shoe_;
    int pair_, up_;
    std::vector<SplitHand> hands_;
    int splits_ = 0;
    double total_ = 0;
};

// A plain way of playing: stand on hard 12 and more, soft 18 and more,
// double 9 to 11 and A,6 and A,7, split every pair.
UpCardPlays plainPlays() {
    UpCardPlays p;
    for (int t = 12; t <= 21; ++t)
        p.hardStand[static_cast<std::size_t>(t)] = true;
    for (int t = 18; t <= 21; ++t)
        p.softStand[static_cast<std::size_t>(t)] = true;
    for (int t = 9; t <= 11; ++t)
        p.hardDouble[static_cast<std::size_t>(t)] = true;
    p.softDouble[17] = p.softDouble[18] = true;
    p.split.fill(true);
    return p;
}

// A small shoe heavy in tens, with four of the pair's cards so that a
// round can reach four hands.
std::array<int, 11> smallShoe(int pair, int up) {
    std::array<int, 11> shoe{};
    for (int v = 1; v <= 9; ++v)
        shoe[static_cast<std::size_t>(v)] = 1;
    shoe[10] = 7;
    shoe[static_cast<std::size_t>(pair)] = 4;
    shoe[static_cast<std::size_t>(up)] += 1;
    return shoe;
}

TEST(SplitEnumeration, TheCalculatorsSplitsAreExact) {
    struct Case {
        const char* name;
        int pair, up;
        Rules rules;
    };
    auto rules = [](int hands, bool das, bool peek, NaturalLoss loss, bool resplitAces, bool drawAces,
                    bool h17) {
        Rules r;
        r.maxSplitHands = hands;
        r.doubleAfterSplit = das;
        r.peek = peek;
        r.noHoleLoss = loss;
        r.resplitAces = resplitAces;
        r.drawToSplitAces = drawAces;
        r.hitsSoft17 = h17;
        return r;
    };
    const Case cases[] = {
        {"8s against a 6, four hands, doubles after splits", 8, 6,
         rules(4, true, true, NaturalLoss::AllBets, false, false, false)},
        {"8s against a 6, three hands, no doubles after splits", 8, 6,
         rules(3, false, true, NaturalLoss::AllBets, false, false, false)},
        {"2s against a 7, three hands, dealer hits soft 17", 2, 7,
         rules(3, true, true, NaturalLoss::AllBets, false, false, true)},
        {"aces against a 6, one card each", 1, 6,
         rules(4, true, true, NaturalLoss::AllBets, false, false, false)},
        {"aces against a 6, resplit to three hands and drawn to", 1, 6,
         rules(3, true, true, NaturalLoss::AllBets, true, true, false)},
        {"8s against a ten the dealer peeks under", 8, 10,
         rules(4, true, true, NaturalLoss::AllBets, false, false, false)},
        {"8s against an ace without a hole card, every bet lost", 8, 1,
         rules(4, true, false, NaturalLoss::AllBets, false, false, false)},
        {"8s against a ten without a hole card, first bet and busted splits", 8, 10,
         rules(4, true, false, NaturalLoss::OriginalAndBusted, false, false, false)},
        {"8s against a ten without a hole card, first bet only", 8, 10,
         rules(4, true, false, NaturalLoss::OriginalOnly, false, false, false)},
    };
    const UpCardPlays plays = plainPlays();
    for (const Case& c : cases) {
        const std::array<int, 11> counts = smallShoe(c.pair, c.up);
        Shoe shoe;
        shoe.count = counts;
        for (int v = 1; v <= 10; ++v)
            shoe.total += counts[static_cast<std::size_t>(v)];
        Calculator calc(c.rules, shoe);
        PlayTables tables;
        tables[c.up] = plays;
        const double exact = SplitEnumeration(c.rules, plays, counts, c.pair, c.up).value();
        EXPECT_NEAR(calc.splitValue(c.pair, c.up, tables), exact, 1e-12) << c.name;
    }
}

TEST(SplitEnumeration, BustedPlusOneCountsARoundOfBustedSplitsOneBetDear) {
    // Busted bets plus one, never more than was staked: the calculator
    // charges the one more bet also when every split hand busted, so it is
    // below the enumeration by at most the chance of that round.
    Rules r;
    r.peek = false;
    r.noHoleLoss = NaturalLoss::BustedPlusOne;
    const std::array<int, 11> counts = smallShoe(8, 10);
    Shoe shoe;
    shoe.count = counts;
    for (int v = 1; v <= 10; ++v)
        shoe.total += counts[static_cast<std::size_t>(v)];
    UpCardPlays plays = plainPlays();
    Calculator calc(r, shoe);
    PlayTables tables;
    tables[10] = plays;
    const double exact = SplitEnumeration(r, plays, counts, 8, 10).value();
    const double calculated = calc.splitValue(8, 10, tables);
    EXPECT_LE(calculated, exact + 1e-12);
    EXPECT_GT(calculated, exact - 0.01);
}

}  // namespace
