// Exact expectations of a blackjack round dealt from a full shoe; see calculator.h.
#include "tools/exact_calc/calculator.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tools/exact_calc/table_hand.h"
#include "tools/exact_calc/up_card.h"

namespace zb::calc {

namespace {

// Which hand of a round a settlement is for: the dealer's late natural takes
// different amounts from the first hand and from the later split hands.
enum class Role { Single, FirstSplit, LaterSplit };

// Which part of a settlement to count: all of it, only the rounds without a
// dealer natural, or only the rounds with one.
enum class Part { Whole, WithoutNatural, NaturalOnly };

using detail::Hand;
using detail::dealChance;
using detail::doublesBy;
using detail::naturalHand;
using detail::splitSum;
using detail::standsBy;
using detail::surrendersBy;

}  // namespace

// ---------------------------------------------------------------------------
// One up card: the shoe less the up card, the dealer's draws and the
// dealer's outcomes by the cards the player's side took out.

using detail::UpCard;

namespace {

// What the dealer's late natural takes from a hand (no hole card).
double lossToNatural(NaturalLoss rule, Role role, bool busted, int stake) {
    switch (rule) {
        case NaturalLoss::AllBets:
            return stake;
        case NaturalLoss::OriginalAndBusted:
            return role == Role::LaterSplit ? (busted ? 1 : 0) : 1;
        case NaturalLoss::OriginalOnly:
            return role == Role::LaterSplit ? 0 : 1;
        case NaturalLoss::BustedPlusOne:
            // The round's one more bet goes with the first hand; a round whose
            // every split hand busted is counted one bet too dear.
            if (role == Role::Single) return busted ? stake : 1;
            return (busted ? stake : 0) + (role == Role::FirstSplit ? 1 : 0);
    }
    return stake;
}

// Hands played by fixed tables in one situation: the cards out besides the
// hand's own (`others`), the hand's role and the part of the settlement
// counted. Values are memoised by the hand's cards.
class HandPlay {
public:
    HandPlay(UpCard& up, const Rules& rules, const UpCardPlays& plays, CardSet others, Role role, Part part)
        : up_(up), rules_(rules), plays_(plays), others_(others), role_(role), part_(part) {}

    double chance(const Hand& h, int v) const { return up_.chance(others_ + h.cards, v); }

    double bust(const Hand& h, int stake) const {
        const double natural = up_.naturalChance(others_ + h.cards);
        double value = 0;
        if (part_ != Part::NaturalOnly) value -= stake * (1 - natural);
        if (!rules_.peek && part_ != Part::WithoutNatural)
            value -= natural * lossToNatural(rules_.noHoleLoss, role_, true, stake);
        return value;
    }

    double stand(const Hand& h, int stake) {
        if (h.busted()) return bust(h, stake);
        const DealerProbabilities& d = up_.dealer(others_ + h.cards);
        double value = 0;
        if (part_ != Part::NaturalOnly) {
            const int mine = h.best();
            double result = d[kDealerBust];
            for (int o = kDealer17; o <= kDealer21; ++o) {
                const int theirs = 17 + o;
                if (mine > theirs)
                    result += d[o];
                else if (mine < theirs)
                    result -= d[o];
            }
            value += stake * result;
        }
        if (!rules_.peek && part_ != Part::WithoutNatural)
            value -= d.natural() * lossToNatural(rules_.noHoleLoss, role_, false, stake);
        return value;
    }

    // Hits and stands by the tables.
    double play(const Hand& h) {
        if (h.busted()) return bust(h, 1);
        if (standsBy(plays_, h)) return stand(h, 1);
        auto it = memo_.find(h.cards);
        if (it != memo_.end()) return it->second;
        double value = 0;
        for (int v = 1; v <= 10; ++v) {
            const double p = chance(h, v);
            if (p > 0) value += p * play(h.with(v));
        }
        memo_.emplace(h.cards, value);
        return value;
    }

    // One more card on two bets.
    double doubled(const Hand& h) {
        double value = 0;
        for (int v = 1; v <= 10; ++v) {
            const double p = chance(h, v);
            if (p > 0) value += p * stand(h.with(v), 2);
        }
        return value;
    }

private:
    UpCard& up_;
    const Rules& rules_;
    const UpCardPlays& plays_;
    CardSet others_;
    Role role_;
    Part part_;
    std::unordered_map<CardSet, double> memo_;
};

// The split of one pair against one up card by fixed tables (see splitSum).
class SplitPlay {
public:
    SplitPlay(UpCard& up, const Rules& rules, const UpCardPlays& plays, int pair, Part part)
        : up_(up), rules_(rules), plays_(plays), pair_(pair), part_(part), counts_(detail::splitCounts(up.shoe, rules, pair)) {}

    double value() {
        return splitSum(counts_.left, counts_.cards, counts_.resplits,
                        [&](int out, int j) { return values(out, j == 1 ? Role::FirstSplit : Role::LaterSplit); });
    }

private:
    // A hand's value from its second card on with `out` more pair cards
    // out: the second card not a pair card (first), and any second card
    // (second; a pair then stays a pair).
    std::pair<double, double> values(int out, Role role) {
        const Role key = (rules_.peek || part_ == Part::WithoutNatural) ? Role::Single : role;
        auto found = values_.find({out, key});
        if (found != values_.end()) return found->second;
        const CardSet others = static_cast<CardSet>(1 + out) * cardBit(pair_);
        HandPlay play(up_, rules_, plays_, others, role, part_);
        return values_[{out, key}] =
                   detail::secondCardValues(play, pair_, [&](const Hand& h) { return fromSecondCard(play, h); });
    }

    double fromSecondCard(HandPlay& play, const Hand& h) {
        if (pair_ == kAce && !rules_.drawToSplitAces) return play.stand(h, 1);
        if (rules_.doubleAfterSplit && doublesBy(plays_, h)) return play.doubled(h);
        return play.play(h);
    }

    UpCard& up_;
    const Rules& rules_;
    const UpCardPlays& plays_;
    int pair_;
    Part part_;
    detail::SplitCounts counts_;
    std::map<std::pair<int, Role>, std::pair<double, double>> values_;
};

// The first decision of a round's two-card hand by fixed tables (not a
// natural): split, double or play on.
double playFirstHand(UpCard& up, const Rules& rules, const UpCardPlays& plays, HandPlay& play, const Hand& h,
                     Part part) {
    if (h.isPair() && plays.split[static_cast<std::size_t>(h.pairCard())])
        return SplitPlay(up, rules, plays, h.pairCard(), part).value();
    if (doublesBy(plays, h)) return play.doubled(h);
    return play.play(h);
}


}  // namespace

// ---------------------------------------------------------------------------

Calculator::Calculator(const Rules& rules) : Calculator(rules, Shoe::standard(rules.decks)) {}

Calculator::Calculator(const Rules& rules, const Shoe& shoe) : rules_(rules), shoe_(shoe) {
    if (rules.maxSplitHands < 2 || rules.maxSplitHands > 4)
        throw std::invalid_argument("a pair splits into 2 to 4 hands, not " +
                                    std::to_string(rules.maxSplitHands));
}

Calculator::~Calculator() = default;

void Calculator::changePlayerRules(const Rules& rules) {
    if (rules.decks != rules_.decks || rules.hitsSoft17 != rules_.hitsSoft17)
        throw std::invalid_argument("the decks and the soft-17 rule are the dealer's and cannot change");
    if (rules.maxSplitHands < 2 || rules.maxSplitHands > 4)
        throw std::invalid_argument("a pair splits into 2 to 4 hands, not " +
                                    std::to_string(rules.maxSplitHands));
    rules_ = rules;
}

detail::UpCard& Calculator::upContext(int up) {
    if (up < 1 || up > 10)
        throw std::invalid_argument("up card " + std::to_string(up) + " is not a card value");
    auto& slot = ups_[static_cast<std::size_t>(up)];
    if (!slot) slot = std::make_unique<UpCard>(up, shoe_, rules_.hitsSoft17);
    return *slot;
}

DealerProbabilities Calculator::dealerOutcomes(int up) {
    return upContext(up).dealer(0);
}

double Calculator::splitValue(int pair, int up, const PlayTables& tables) {
    UpCard& u = upContext(up);
    return SplitPlay(u, rules_, tables[up], pair, Part::Whole).value();
}

double Calculator::expectation(const PlayTables& tables) {
    double total = 0;
    for (int up = 1; up <= 10; ++up) {
        if (shoe_.count[static_cast<std::size_t>(up)] == 0) continue;
        UpCard& u = upContext(up);
        const UpCardPlays& plays = tables[up];
        HandPlay play(u, rules_, plays, 0, Role::Single, Part::Whole);
        double round = 0;
        for (int a = 1; a <= 10; ++a)
            for (int b = a; b <= 10; ++b) {
                const double p = dealChance(u.shoe, a, b) * (a == b ? 1 : 2);
                if (p == 0) continue;
                const Hand h = Hand{}.with(a).with(b);
                const double natural = u.naturalChance(h.cards);
                double value;
                if (naturalHand(a, b)) {
                    value = rules_.naturalPays * (1 - natural);
                } else {
                    // The rounds the peeked natural ends at once.
                    value = rules_.peek ? -natural : 0.0;
                    const bool early = (up == 10 && rules_.earlySurrenderTen) || (up == 1 && rules_.earlySurrenderAce);
                    if (rules_.surrender && surrendersBy(plays, h) && early) {
                        // Half a bet, the dealer's natural or not.
                        value = -0.5;
                    } else if (rules_.surrender && surrendersBy(plays, h)) {
                        value -= 0.5 * (1 - natural);
                        // Without a hole card a natural refuses the surrender
                        // and the hand is played into it.
                        if (!rules_.peek) {
                            HandPlay naturalPart(u, rules_, plays, 0, Role::Single, Part::NaturalOnly);
                            value += playFirstHand(u, rules_, plays, naturalPart, h, Part::NaturalOnly);
                        }
                    } else {
                        value += playFirstHand(u, rules_, plays, play, h, Part::Whole);
                    }
                }
                round += p * value;
            }
        total += round * shoe_.count[static_cast<std::size_t>(up)] / shoe_.total;
    }
    return total;
}

// ---------------------------------------------------------------------------
// Choosing the tables.

namespace {

// Every hand of two or more cards the player can hold against one up card
// (hard total up to 21), with its neighbours and values.
struct Composition {
    Hand hand;
    // Per card value v: the index of the hand with v added, -1 when v busts
    // it, -2 when the shoe holds no more v.
    std::array<std::int32_t, 11> next{};
    std::array<double, 11> chance{};    // of drawing v next
    std::array<double, 11> bustNext{};  // value of busting with v
    double dealt = 0;          // chance of being dealt these two cards (0 for more cards and for naturals)
    double stand = 0;          // standing, one bet
    double doubled = 0;        // doubling (two cards only)
    double hit = 0;            // hitting, in the current round of choosing
    double play = 0;           // the play the current tables make
    double reach = 0;          // how often the hand is played by the hit/stand tables
    double reachIfPlayed = 0;  // the same as if no first two cards were doubled or split
};

struct Compositions {
    std::vector<Composition> hands;
    std::vector<std::vector<int>> hardCells;  // [total 4..21] indexes
    std::vector<std::vector<int>> softCells;  // [soft total 12..21]
    std::vector<int> pairs;                   // [pair card] index of the two-card pair, -1 none
};

Compositions buildCompositions(UpCard& up, const Rules& rules) {
    Compositions c;
    std::unordered_map<CardSet, int> index;
    auto add = [&](const Hand& h) {
        auto [it, added] = index.try_emplace(h.cards, static_cast<int>(c.hands.size()));
        if (added) c.hands.push_back(Composition{h});
        return it->second;
    };
    c.pairs.assign(11, -1);
    for (int a = 1; a <= 10; ++a)
        for (int b = a; b <= 10; ++b) {
            const double p = dealChance(up.shoe, a, b) * (a == b ? 1 : 2);
            if (p == 0) continue;
            const int i = add(Hand{}.with(a).with(b));
            c.hands[static_cast<std::size_t>(i)].dealt = naturalHand(a, b) ? 0.0 : p;
            if (a == b) c.pairs[static_cast<std::size_t>(a)] = i;
        }
    for (std::size_t i = 0; i < c.hands.size(); ++i) {
        const Hand h = c.hands[i].hand;
        for (int v = 1; v <= 10; ++v) {
            const double p = up.chance(h.cards, v);
            std::int32_t next = -2;
            if (p > 0) next = h.total + v > 21 ? -1 : add(h.with(v));
            c.hands[i].next[static_cast<std::size_t>(v)] = next;
            c.hands[i].chance[static_cast<std::size_t>(v)] = p;
        }
    }
    c.hardCells.assign(22, {});
    c.softCells.assign(22, {});
    const UpCardPlays noPlays{};
    HandPlay settle(up, rules, noPlays, 0, Role::Single, Part::Whole);
    for (std::size_t i = 0; i < c.hands.size(); ++i) {
        Composition& k = c.hands[i];
        const Hand& h = k.hand;
        (h.soft() ? c.softCells : c.hardCells)[static_cast<std::size_t>(h.best())].push_back(
            static_cast<int>(i));
        k.stand = settle.stand(h, 1);
        for (int v = 1; v <= 10; ++v)
            if (k.next[static_cast<std::size_t>(v)] == -1)
                k.bustNext[static_cast<std::size_t>(v)] = settle.bust(h.with(v), 1);
        if (h.count == 2) k.doubled = settle.doubled(h);
    }
    return c;
}

// Surrender cells from their gains. 8,8 surrenders only when both its own
// cell and hard 16's say so: it takes its own cell where that gains, and
// then hard 16 surrenders where the other 16s and 8,8 together gain; 7,7
// and hard 14 likewise.
void surrenderByGains(const UpCardGains& gains, UpCardPlays& plays) {
    plays.surrenderEights = gains.surrenderEights > 0;
    plays.surrenderSevens = gains.surrenderSevens > 0;
    for (int t = 12; t <= 17; ++t) {
        double g = gains.surrender[static_cast<std::size_t>(t)];
        if (t == 16 && plays.surrenderEights) g += gains.surrenderEights;
        if (t == 14 && plays.surrenderSevens) g += gains.surrenderSevens;
        plays.surrender[static_cast<std::size_t>(t)] = g > 0;
    }
}

}  // namespace

Choice Calculator::choose() {
    Choice choice;
    for (int up = 1; up <= 10; ++up) {
        if (shoe_.count[static_cast<std::size_t>(up)] == 0) continue;
        UpCard& u = upContext(up);
        Compositions c = buildCompositions(u, rules_);
        UpCardPlays& plays = choice.tables[up];
        UpCardGains& gains = choice.gains[static_cast<std::size_t>(up)];
        const double upChance = static_cast<double>(shoe_.count[static_cast<std::size_t>(up)]) / shoe_.total;

        // A start: stand on 17 and more, on 12 and more against 2 to 6,
        // on soft 18 and more; no doubles, no splits.
        for (int t = 4; t <= 21; ++t)
            plays.hardStand[static_cast<std::size_t>(t)] = t >= 17 || (t >= 12 && up >= 2 && up <= 6);
        for (int t = 12; t <= 21; ++t)
            plays.softStand[static_cast<std::size_t>(t)] = t >= 18;

        auto isFixedHard = [](int t) { return t <= 10 || t >= 18; };
        auto isFixedSoft = [](int t) { return t == 12 || t >= 20; };

        int passes = 0;
        for (;;) {
            ++passes;
            const UpCardPlays before = plays;

            // 1. How often each hand is held under the current plays.
            for (Composition& k : c.hands) {
                k.reach = 0;
                k.reachIfPlayed = k.dealt;
                const Hand& h = k.hand;
                const bool split = h.isPair() && plays.split[static_cast<std::size_t>(h.pairCard())];
                if (k.dealt > 0 && !split && !doublesBy(plays, h)) k.reach = k.dealt;
            }
            for (Composition& k : c.hands) {
                if (standsBy(plays, k.hand)) continue;
                for (int v = 1; v <= 10; ++v) {
                    const std::int32_t n = k.next[static_cast<std::size_t>(v)];
                    if (n < 0) continue;
                    Composition& to = c.hands[static_cast<std::size_t>(n)];
                    to.reach += k.reach * k.chance[static_cast<std::size_t>(v)];
                    to.reachIfPlayed += k.reachIfPlayed * k.chance[static_cast<std::size_t>(v)];
                }
            }

            // 2. Hit or stand, from the totals that can only go up: hard 21
            //    down to 12, soft 21 down to 12 (which can turn hard 12 and
            //    more), hard 11 down to 4.
            auto decide = [&](const std::vector<int>& cell, bool fixed, bool fixedStand, bool& stand,
                              double& gain) {
                double weighted = 0, weightedIfPlayed = 0, reach = 0;
                for (int i : cell) {
                    Composition& k = c.hands[static_cast<std::size_t>(i)];
                    k.hit = 0;
                    for (int v = 1; v <= 10; ++v) {
                        const std::int32_t n = k.next[static_cast<std::size_t>(v)];
                        if (n == -2) continue;
                        k.hit += k.chance[static_cast<std::size_t>(v)] *
                                 (n == -1 ? k.bustNext[static_cast<std::size_t>(v)]
                                          : c.hands[static_cast<std::size_t>(n)].play);
                    }
                    weighted += k.reach * (k.stand - k.hit);
                    weightedIfPlayed += k.reachIfPlayed * (k.stand - k.hit);
                    reach += k.reach;
                }
                gain = upChance * (reach > 0 ? weighted : weightedIfPlayed);
                stand = fixed ? fixedStand : gain > 0;
                for (int i : cell) {
                    Composition& k = c.hands[static_cast<std::size_t>(i)];
                    k.play = stand ? k.stand : k.hit;
                }
            };
            for (int t = 21; t >= 12; --t) {
                bool stand = plays.hardStand[static_cast<std::size_t>(t)];
                decide(c.hardCells[static_cast<std::size_t>(t)], isFixedHard(t), true, stand,
                       gains.hardStand[static_cast<std::size_t>(t)]);
                plays.hardStand[static_cast<std::size_t>(t)] = stand;
            }
            for (int t = 21; t >= 12; --t) {
                bool stand = plays.softStand[static_cast<std::size_t>(t)];
                decide(c.softCells[static_cast<std::size_t>(t)], isFixedSoft(t), t >= 20, stand,
                       gains.softStand[static_cast<std::size_t>(t)]);
                plays.softStand[static_cast<std::size_t>(t)] = stand;
            }
            for (int t = 11; t >= 4; --t) {
                bool stand = plays.hardStand[static_cast<std::size_t>(t)];
                decide(c.hardCells[static_cast<std::size_t>(t)], isFixedHard(t), false, stand,
                       gains.hardStand[static_cast<std::size_t>(t)]);
                plays.hardStand[static_cast<std::size_t>(t)] = stand;
            }

            // 3. Doubles, over the two-card hands that are not split.
            gains.hardDouble.fill(0);
            gains.softDouble.fill(0);
            for (const Composition& k : c.hands) {
                const Hand& h = k.hand;
                if (k.dealt == 0 || (h.isPair() && plays.split[static_cast<std::size_t>(h.pairCard())]))
                    continue;
                const double g = upChance * k.dealt * (k.doubled - k.play);
                if (h.soft())
                    gains.softDouble[static_cast<std::size_t>(h.best())] += g;
                else
                    gains.hardDouble[static_cast<std::size_t>(h.total)] += g;
            }
            for (int t = 0; t <= 21; ++t) {
                plays.hardDouble[static_cast<std::size_t>(t)] =
                    t >= 5 && t <= 11 && gains.hardDouble[static_cast<std::size_t>(t)] > 0;
                plays.softDouble[static_cast<std::size_t>(t)] =
                    t >= 13 && t <= 20 && gains.softDouble[static_cast<std::size_t>(t)] > 0;
            }

            // 4. Splits, each pair for itself, the split hands playing the
            //    current tables.
            for (int p = 1; p <= 10; ++p) {
                const int i = c.pairs[static_cast<std::size_t>(p)];
                if (i < 0) continue;
                const Composition& k = c.hands[static_cast<std::size_t>(i)];
                const double unsplit = doublesBy(plays, k.hand) ? k.doubled : k.play;
                const double split = SplitPlay(u, rules_, plays, p, Part::Whole).value();
                gains.split[static_cast<std::size_t>(p)] = upChance * k.dealt * (split - unsplit);
                plays.split[static_cast<std::size_t>(p)] = split > unsplit;
            }

            if (plays == before || passes >= 30) break;
        }
        choice.passes = std::max(choice.passes, passes);

        // 5. Surrender, against the plays chosen (where the dealer peeks).
        if (rules_.peek) {
            gains.surrender.fill(0);
            for (const Composition& k : c.hands) {
                const Hand& h = k.hand;
                if (k.dealt == 0 || h.soft() || h.total < 12 || h.total > 17) continue;
                double first;
                if (h.isPair() && plays.split[static_cast<std::size_t>(h.pairCard())])
                    first = SplitPlay(u, rules_, plays, h.pairCard(), Part::Whole).value();
                else
                    first = doublesBy(plays, h) ? k.doubled : k.play;
                const double g = upChance * k.dealt * (-0.5 * (1 - u.naturalChance(h.cards)) - first);
                if (countOf(h.cards, 8) == 2)
                    gains.surrenderEights = g;
                else if (countOf(h.cards, 7) == 2)
                    gains.surrenderSevens = g;
                else
                    gains.surrender[static_cast<std::size_t>(h.total)] += g;
            }
            surrenderByGains(gains, plays);
        }
    }
    choice.expectation = expectation(choice.tables);
    return choice;
}

PlayTables sharedPlays(const std::vector<const Choice*>& group) {
    if (group.empty()) throw std::invalid_argument("no rule sets to share plays between");
    PlayTables shared = group.front()->tables;
    for (int up = 1; up <= 10; ++up) {
        UpCardGains sum;
        for (const Choice* c : group) {
            const UpCardGains& g = c->gains[static_cast<std::size_t>(up)];
            for (std::size_t t = 0; t < 22; ++t) {
                sum.hardStand[t] += g.hardStand[t];
                sum.softStand[t] += g.softStand[t];
                sum.hardDouble[t] += g.hardDouble[t];
                sum.softDouble[t] += g.softDouble[t];
                sum.surrender[t] += g.surrender[t];
            }
            for (std::size_t v = 0; v < 11; ++v)
                sum.split[v] += g.split[v];
            sum.surrenderEights += g.surrenderEights;
            sum.surrenderSevens += g.surrenderSevens;
        }
        UpCardPlays& p = shared[up];
        for (int t = 11; t <= 17; ++t)
            p.hardStand[static_cast<std::size_t>(t)] = sum.hardStand[static_cast<std::size_t>(t)] > 0;
        for (int t = 13; t <= 19; ++t)
            p.softStand[static_cast<std::size_t>(t)] = sum.softStand[static_cast<std::size_t>(t)] > 0;
        for (int t = 5; t <= 11; ++t)
            p.hardDouble[static_cast<std::size_t>(t)] = sum.hardDouble[static_cast<std::size_t>(t)] > 0;
        for (int t = 13; t <= 20; ++t)
            p.softDouble[static_cast<std::size_t>(t)] = sum.softDouble[static_cast<std::size_t>(t)] > 0;
        for (int v = 1; v <= 10; ++v)
            p.split[static_cast<std::size_t>(v)] = sum.split[static_cast<std::size_t>(v)] > 0;
        surrenderByGains(sum, p);
    }
    return shared;
}

}  // namespace zb::calc
