// Tables chosen by the number of cards in the hand; see card_tables.h.
#include "tools/exact_calc/card_tables.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "tools/exact_calc/table_hand.h"
#include "tools/exact_calc/up_card.h"

namespace zb::calc {

namespace {

using detail::Hand;
using detail::dealChance;
using detail::doublesBy;
using detail::naturalHand;
using detail::standsBy;
using detail::surrendersBy;

// Builds a hand by adding the cards one at a time to an empty one, aces given as 1. A value
// outside 1 to 10 throws before it can reach the packed card set; an empty list gives the empty
// hand.
Hand handOf(const std::vector<int>& cards) {
    Hand h;
    for (int v : cards) {
        if (v < 1 || v > 10) throw std::invalid_argument("card " + std::to_string(v) + " is not a card value");
        h = h.with(v);
    }
    return h;
}

}  // namespace

// Two cards read table 0, three cards table 1 and so on; kCardTables + 1 cards or more share the
// last table. Fewer than two cards also give table 0, so the result is always a valid index.
int cardTable(int cards) {
    return std::clamp(cards, 2, kCardTables + 1) - 2;
}

// One up card: the shoe less the up card and the dealer's outcomes by the
// cards the player's side took out.
struct CardCountCalculator::Up : detail::UpCard {
    using UpCard::UpCard;
};

namespace {

// Hands played by fixed tables against one up card: the round's only hand
// (`split` false) or one hand of a split, with `others` out besides the
// hand's own cards. Values are memoised by the hand's cards.
template <class UpT>
class HandPlay {
public:
    // Keeps references and a pointer, so the up card, rules, bonuses and tables must outlive the
    // object. `tables` may be null where only `settle` and `doubled` are called; `play` needs
    // them.
    HandPlay(UpT& up, const Rules& rules, const CardBonuses& bonuses, const CardTables* tables, CardSet others,
             bool split)
        : up_(up), rules_(rules), bonuses_(bonuses), tables_(tables), others_(others), split_(split) {}

    // Card sets add up, so the hand's own cards and `others_` are taken out of the shoe together
    // before the draw.
    double chance(const Hand& h, int v) const { return up_.chance(others_ + h.cards, v); }

    // No null check here: every path through `play` reads the tables, which is why the callers
    // without tables never call it.
    const UpCardPlays& plays(int cards) const { return tables_->forCards(cards)[up_.up]; }

    // Asked only for a total of 21, so matching three sevens or 6-7-8 needs no check of the total.
    // At most one bonus applies, and seven or more cards earn none.
    double bonus(const Hand& h) const {
        if (h.count == 5) return bonuses_.fiveCard21;
        if (h.count == 6) return bonuses_.sixCard21;
        if (h.count == 3) {
            if (countOf(h.cards, 7) == 3) return bonuses_.sevens;
            if (countOf(h.cards, 6) == 1 && countOf(h.cards, 7) == 1 && countOf(h.cards, 8) == 1)
                return bonuses_.sixSevenEight;
        }
        return 0;
    }

    // A hand that stops with `stake` bets on it.
    double settle(const Hand& h, int stake) {
        // Dealer outcomes depend on every card the player's side took, so they are looked up for
        // this exact set. All results here are joint with the dealer having no natural: a bust
        // loses the stake only in those rounds, and the caller accounts for the natural itself.
        const DealerProbabilities& d = up_.dealer(others_ + h.cards);
        const double noNatural = 1 - d.natural();
        if (h.busted()) return -stake * noNatural;
        const int mine = h.best();
        double value = stake * d[kDealerBust];
        // The dealer's total is read off the outcome index, so outcomes 17 to 21 must be numbered
        // in order from 0. With 20 and a stake of 2, the sum is 2 x (bust + 17 + 18 + 19) - 2 x
        // 21; the equal total adds nothing. Under `player21Wins` a 21 of three or more cards beats
        // a dealer 21, winning the full stake, or one bet on a split hand.
        for (int o = kDealer17; o <= kDealer21; ++o) {
            const int theirs = 17 + o;
            if (mine > theirs)
                value += stake * d[o];
            else if (mine < theirs)
                value -= stake * d[o];
            else if (mine == 21 && bonuses_.player21Wins && h.count >= 3)
                value += (split_ ? 1 : stake) * d[o];
        }
        // The bonus is added in bets whatever the stake, and also when the dealer makes 21, but
        // not in rounds with a dealer natural and not on split hands.
        if (!split_ && mine == 21) value += bonus(h) * noNatural;
        return value;
    }

    // Expected value of playing on from this hand with one bet: settle if it is bust or the table
    // for its card count stands, otherwise average over the next card. The memo is keyed by the
    // cards alone, which holds only while the tables, the up card and `others_` stay the same.
    // After a table changes, a new HandPlay is needed.
    double play(const Hand& h) {
        if (h.busted() || standsBy(plays(h.count), h)) return settle(h, 1);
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

    // The double puts 2 bets on the hand, and up to three redoubles can follow, so the stake can
    // run 2, 4, 8, 16.
    double doubled(const Hand& h) { return drawDoubled(h, 2, 3); }

    // Looks at the total with aces as 1, so soft hands, at most 11 that way, are never rescued.
    // The null test lets doubles be valued without tables, in which case nothing is rescued.
    bool rescues(const Hand& h) const {
        return bonuses_.rescue && tables_ && h.total >= 12 && h.total <= 17 &&
               tables_->rescue[static_cast<std::size_t>(up_.up)][static_cast<std::size_t>(h.total)];
    }

private:
    // Draws one card, then redoubles, rescues or settles. Redoubling is tried first and is not
    // weighed against stopping: where allowed, it is taken on any hand of 11 or less without an
    // ace, and with an ace on soft 18 or less (total below 9, the ace as 1). `redoublesLeft` falls
    // by one each time, which ends the recursion.
    double drawDoubled(const Hand& h, int stake, int redoublesLeft) {
        double value = 0;
        for (int v = 1; v <= 10; ++v) {
            const double p = chance(h, v);
            if (p == 0) continue;
            const Hand next = h.with(v);
            const bool small = next.ace ? next.total < 9 : next.total <= 11;
            if (bonuses_.redouble && redoublesLeft > 0 && small)
                value += p * drawDoubled(next, 2 * stake, redoublesLeft - 1);
            else if (rescues(next))
                value -= p * (1 - up_.naturalChance(others_ + next.cards));
            else
                value += p * settle(next, stake);
        }
        return value;
    }

    UpT& up_;
    const Rules& rules_;
    const CardBonuses& bonuses_;
    const CardTables* tables_;
    CardSet others_;
    bool split_;
    std::unordered_map<CardSet, double> memo_;
};

}  // namespace

namespace {

// Splitting `pair`: two hands, each from the shoe less both pair cards.
template <class UpT>
double splitValue(UpT& up, const Rules& rules, const CardBonuses& bonuses, const CardTables& tables, int pair) {
    // The other pair card goes in as `others`, and `first` holds its own, so both are out of the
    // shoe for every draw and dealer outcome.
    HandPlay<UpT> play(up, rules, bonuses, &tables, cardBit(pair), true);
    const Hand first = Hand{}.with(pair);
    double one = 0;
    for (int x = 1; x <= 10; ++x) {
        const double p = play.chance(first, x);
        if (p == 0) continue;
        const Hand h = first.with(x);
        double value;
        // Split aces limited to one card settle at once, before the doubling test, so they cannot
        // double even where doubling after a split is allowed.
        if (pair == kAce && !rules.drawToSplitAces)
            value = play.settle(h, 1);
        else if (rules.doubleAfterSplit && doublesBy(play.plays(2), h))
            value = play.doubled(h);
        else
            value = play.play(h);
        one += p * value;
    }
    // Both hands start from the same card and the same shoe, so their expectations are equal, and
    // expectations add even though the two hands' results are not independent.
    return 2 * one;
}

}  // namespace

CardCountCalculator::CardCountCalculator(const Rules& rules, const Shoe& shoe, const CardBonuses& bonuses)
    : rules_(rules), shoe_(shoe), bonuses_(bonuses) {
    // `settle` leaves out the rounds with a dealer natural, and `expectation` charges them a
    // single bet. That sum is right only if no doubled or split bets can be on the table when the
    // natural shows.
    if (!rules.peek) throw std::invalid_argument("tables by cards are worked out only where the dealer peeks");
}

// Defined here, where Up is a complete type, because destroying the owned contexts needs its
// definition.
CardCountCalculator::~CardCountCalculator() = default;

CardCountCalculator::Up& CardCountCalculator::upContext(int up) {
    // The check must come before the value is used as an index. The context is built on first use
    // and then kept, so dealer outcomes it has worked out serve later calls too.
    if (up < 1 || up > 10) throw std::invalid_argument("up card " + std::to_string(up) + " is not a card value");
    auto& slot = ups_[static_cast<std::size_t>(up)];
    if (!slot) slot = std::make_unique<Up>(up, shoe_, rules_.hitsSoft17);
    return *slot;
}

// Settling reads no tables, hence the null pointer. The result covers only rounds without a dealer
// natural, so it is not the full expectation of the round.
double CardCountCalculator::standValue(const std::vector<int>& hand, int up) {
    HandPlay<Up> play(upContext(up), rules_, bonuses_, nullptr, 0, false);
    return play.settle(handOf(hand), 1);
}

// Without tables no doubled hand is rescued, though redoubles still apply if the bonuses allow
// them.
double CardCountCalculator::doubledValue(const std::vector<int>& hand, int up) {
    HandPlay<Up> play(upContext(up), rules_, bonuses_, nullptr, 0, false);
    return play.doubled(handOf(hand));
}

double CardCountCalculator::expectation(const CardTables& tables) {
    double total = 0;
    for (int up = 1; up <= 10; ++up) {
        // An up card the shoe does not hold cannot be dealt, and has no context worth building.
        if (shoe_.count[static_cast<std::size_t>(up)] == 0) continue;
        Up& u = upContext(up);
        HandPlay<Up> play(u, rules_, bonuses_, &tables, 0, false);
        const UpCardPlays& two = tables.forCards(2)[up];
        double round = 0;
        for (int a = 1; a <= 10; ++a)
            for (int b = a; b <= 10; ++b) {
                // The loops visit each unordered pair once, so two different cards count twice,
                // for the two orders in which they can come.
                const double p = dealChance(u.shoe, a, b) * (a == b ? 1 : 2);
                if (p == 0) continue;
                const Hand h = Hand{}.with(a).with(b);
                const double natural = u.naturalChance(h.cards);
                double value;
                if (naturalHand(a, b)) {
                    // A natural against a dealer natural is a push, so it is paid only in the
                    // remaining rounds.
                    value = rules_.naturalPays * (1 - natural);
                } else {
                    // One bet is lost to the dealer's natural whatever the player would have done;
                    // everything added below is joint with there being none. With a natural chance
                    // of 0.1, surrender comes to -0.1 - 0.5 x 0.9 = -0.55. Surrender is tested
                    // before splitting, splitting before doubling, and `choose` values the plays
                    // in the same order.
                    value = -natural;
                    if (rules_.surrender && surrendersBy(two, h))
                        value -= 0.5 * (1 - natural);
                    else if (h.pairCard() != 0 && two.split[static_cast<std::size_t>(h.pairCard())])
                        value += splitValue(u, rules_, bonuses_, tables, h.pairCard());
                    else if (doublesBy(two, h))
                        value += play.doubled(h);
                    else
                        value += play.play(h);
                }
                round += p * value;
            }
        total += round * shoe_.count[static_cast<std::size_t>(up)] / shoe_.total;
    }
    return total;
}

namespace {

// Every hand of two or more cards the player can hold against one up card.
struct Node {
    // Keyed by its cards without their order, so one node can be reached by several sequences of
    // draws.
    Hand hand;
    std::array<std::int32_t, 11> next{};  // the hand with v added; -1 busts; -2 none left
    std::array<double, 11> chance{};
    // Result of busting with v. It is not simply -1, because the cards drawn change the chance of
    // a dealer natural.
    std::array<double, 11> bustNext{};
    double dealt = 0;  // chance of these two cards as the first two (0 for naturals and more cards)
    double stand = 0;
    double doubled = 0;
    // Value when hit or stood by the current tables, set by `decide` on every pass.
    double play = 0;
    // Chance of holding the hand when the tables' splits and doubles are followed; the hands they
    // take away never arrive here.
    double reach = 0;
    // The same chance if no first hand were split or doubled. It weighs cells that `reach` leaves
    // empty.
    double reachIfPlayed = 0;
};

}  // namespace

// Works on each up card separately. It lists every hand that can be held, then repeats passes over
// hit/stand, rescue, double and split until a pass changes nothing, and fits surrender to the
// result. The returned expectation is worked out afresh from the finished tables.
CardChoice CardCountCalculator::choose() {
    CardChoice choice;
    for (int up = 1; up <= 10; ++up) {
        if (shoe_.count[static_cast<std::size_t>(up)] == 0) continue;
        Up& u = upContext(up);
        const double upChance = static_cast<double>(shoe_.count[static_cast<std::size_t>(up)]) / shoe_.total;

        // The hands, their neighbours and the values that do not depend on
        // the tables.
        std::vector<Node> nodes;
        // Finds a hand's node by its cards. Nodes refer to each other by position, not by pointer,
        // because the vector moves them as it grows.
        std::unordered_map<CardSet, int> index;
        auto add = [&](const Hand& h) {
            auto [it, added] = index.try_emplace(h.cards, static_cast<int>(nodes.size()));
            if (added) nodes.push_back(Node{h});
            return it->second;
        };
        std::array<int, 11> pairs;
        pairs.fill(-1);
        for (int a = 1; a <= 10; ++a)
            for (int b = a; b <= 10; ++b) {
                const double p = dealChance(u.shoe, a, b) * (a == b ? 1 : 2);
                if (p == 0) continue;
                const int i = add(Hand{}.with(a).with(b));
                // Naturals are paid at once and make no decision, so a zero here keeps them out of
                // every weight and gain below.
                nodes[static_cast<std::size_t>(i)].dealt = naturalHand(a, b) ? 0.0 : p;
                if (a == b) pairs[static_cast<std::size_t>(a)] = i;
            }
        // Has no tables, so its doubles are never rescued and its results hold for all passes.
        HandPlay<Up> settle(u, rules_, bonuses_, nullptr, 0, false);
        std::vector<std::vector<int>> byCount(2);
        // [table][soft][total]
        std::array<std::array<std::array<std::vector<int>, 22>, 2>, kCardTables> cells;
        // `nodes` grows while it is walked: each hand appends those one card longer, until every
        // draw busts or is not to be had. The hand is copied because `add` can move the nodes.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const Hand h = nodes[i].hand;
            for (int v = 1; v <= 10; ++v) {
                const double p = u.chance(h.cards, v);
                std::int32_t next = -2;
                if (p > 0) next = h.total + v > 21 ? -1 : add(h.with(v));
                Node& k = nodes[i];  // `add` may have moved the nodes
                k.next[static_cast<std::size_t>(v)] = next;
                k.chance[static_cast<std::size_t>(v)] = p;
                if (next == -1) k.bustNext[static_cast<std::size_t>(v)] = settle.settle(h.with(v), 1);
            }
            Node& k = nodes[i];
            k.stand = settle.settle(h, 1);
            if (h.count == 2) k.doubled = settle.doubled(h);
            if (static_cast<std::size_t>(h.count) >= byCount.size()) byCount.resize(static_cast<std::size_t>(h.count) + 1);
            byCount[static_cast<std::size_t>(h.count)].push_back(static_cast<int>(i));
            cells[static_cast<std::size_t>(cardTable(h.count))][h.soft() ? 1 : 0][static_cast<std::size_t>(h.best())]
                .push_back(static_cast<int>(i));
        }

        auto plays = [&](int table) -> UpCardPlays& { return choice.tables.byCards[static_cast<std::size_t>(table)][up]; };
        // A starting point for the passes: stand on hard 17 and soft 18 or more, and on hard 12 to
        // 16 against 2 to 6. Doubles, splits and rescues start out empty.
        for (int table = 0; table < kCardTables; ++table) {
            UpCardPlays& p = plays(table);
            for (int t = 4; t <= 21; ++t)
                p.hardStand[static_cast<std::size_t>(t)] = t >= 17 || (t >= 12 && up >= 2 && up <= 6);
            for (int t = 12; t <= 21; ++t)
                p.softStand[static_cast<std::size_t>(t)] = t >= 18;
        }
        auto stands = [&](const Hand& h) { return standsBy(plays(cardTable(h.count)), h); };
        auto isFixedHard = [](int t) { return t <= 10 || t >= 18; };
        auto isFixedSoft = [](int t) { return t == 12 || t >= 20; };

        int passes = 0;
        for (;;) {
            ++passes;
            // The pass changes the tables in place, so they are copied first to tell at the end
            // whether anything moved.
            std::array<UpCardPlays, kCardTables> before;
            for (int table = 0; table < kCardTables; ++table) before[static_cast<std::size_t>(table)] = plays(table);
            const std::array<bool, 22> rescueBefore = choice.tables.rescue[static_cast<std::size_t>(up)];
            UpCardPlays& two = plays(0);

            // 1. How often each hand is held under the current tables.
            for (Node& k : nodes) {
                k.reach = 0;
                k.reachIfPlayed = k.dealt;
                const int pair = k.hand.pairCard();
                const bool split = pair != 0 && two.split[static_cast<std::size_t>(pair)];
                if (k.dealt > 0 && !split && !doublesBy(two, k.hand)) k.reach = k.dealt;
            }
            // Hands go by rising card count. A draw always leads to a hand one card longer, so a
            // hand's chance is complete before it is passed on.
            for (const auto& group : byCount)
                for (int i : group) {
                    const Node& k = nodes[static_cast<std::size_t>(i)];
                    if (stands(k.hand)) continue;
                    for (int v = 1; v <= 10; ++v) {
                        const std::int32_t n = k.next[static_cast<std::size_t>(v)];
                        if (n < 0) continue;
                        Node& to = nodes[static_cast<std::size_t>(n)];
                        to.reach += k.reach * k.chance[static_cast<std::size_t>(v)];
                        to.reachIfPlayed += k.reachIfPlayed * k.chance[static_cast<std::size_t>(v)];
                    }
                }

            // 2. Hit or stand, from the tables of most cards down, each from
            //    the totals that can only go up.
            auto decide = [&](const std::vector<int>& cell, bool fixed, bool fixedStand, bool& stand) {
                // Makes one choice for the whole cell from the weighted sum of stand minus hit. If
                // no hand reaches the cell under the current splits and doubles, the weights
                // without them decide. A tie hits, and so does an empty cell that is not fixed.
                // Each hand's `play` is then set to the chosen action, even where that hand alone
                // would do better otherwise.
                double weighted = 0, weightedIfPlayed = 0, reach = 0;
                std::vector<double> hits(cell.size());
                for (std::size_t j = 0; j < cell.size(); ++j) {
                    const Node& k = nodes[static_cast<std::size_t>(cell[j])];
                    double hit = 0;
                    for (int v = 1; v <= 10; ++v) {
                        const std::int32_t n = k.next[static_cast<std::size_t>(v)];
                        if (n == -2) continue;
                        hit += k.chance[static_cast<std::size_t>(v)] *
                               (n == -1 ? k.bustNext[static_cast<std::size_t>(v)] : nodes[static_cast<std::size_t>(n)].play);
                    }
                    hits[j] = hit;
                    weighted += k.reach * (k.stand - hit);
                    weightedIfPlayed += k.reachIfPlayed * (k.stand - hit);
                    reach += k.reach;
                }
                const double gain = reach > 0 ? weighted : weightedIfPlayed;
                stand = fixed ? fixedStand : gain > 0;
                for (std::size_t j = 0; j < cell.size(); ++j) {
                    Node& k = nodes[static_cast<std::size_t>(cell[j])];
                    k.play = stand ? k.stand : hits[j];
                }
            };
            // Hitting needs the values of the hands it leads to. These lie in the next table or,
            // for the last table, in the same one, so the order inside a table matters too: hard
            // 12 and up only rise or bust; soft hands rise or fall back to hard 12 and up, as A,A
            // with a ten makes hard 12; hard 11 and less can become either kind.
            for (int table = kCardTables - 1; table >= 0; --table) {
                UpCardPlays& p = plays(table);
                auto& hard = cells[static_cast<std::size_t>(table)][0];
                auto& soft = cells[static_cast<std::size_t>(table)][1];
                for (int t = 21; t >= 12; --t) {
                    bool s = p.hardStand[static_cast<std::size_t>(t)];
                    decide(hard[static_cast<std::size_t>(t)], isFixedHard(t), true, s);
                    p.hardStand[static_cast<std::size_t>(t)] = s;
                }
                for (int t = 21; t >= 12; --t) {
                    bool s = p.softStand[static_cast<std::size_t>(t)];
                    decide(soft[static_cast<std::size_t>(t)], isFixedSoft(t), t >= 20, s);
                    p.softStand[static_cast<std::size_t>(t)] = s;
                }
                for (int t = 11; t >= 4; --t) {
                    bool s = p.hardStand[static_cast<std::size_t>(t)];
                    decide(hard[static_cast<std::size_t>(t)], isFixedHard(t), false, s);
                    p.hardStand[static_cast<std::size_t>(t)] = s;
                }
            }

            // 3. The rescue of a doubled hand, over the hands that double
            //    (over every two-card hand while none does); then the
            //    doubles' values with it.
            if (bonuses_.rescue) {
                auto& rescue = choice.tables.rescue[static_cast<std::size_t>(up)];
                std::array<double, 22> gain{}, gainIfDoubled{};
                for (const Node& k : nodes) {
                    if (k.dealt == 0) continue;
                    const bool doubles = doublesBy(two, k.hand);
                    for (int v = 1; v <= 10; ++v) {
                        const double p = k.chance[static_cast<std::size_t>(v)];
                        const Hand next = k.hand.with(v);
                        if (p == 0 || next.total < 12 || next.total > 17) continue;
                        // Rescue gives up one bet in rounds without a dealer natural; settling
                        // plays out both. If the natural chance is 0 and settling is worth -1.1,
                        // the rescue gains 0.1.
                        const double g = k.dealt * p *
                                         (-(1 - u.naturalChance(next.cards)) - settle.settle(next, 2));
                        gainIfDoubled[static_cast<std::size_t>(next.total)] += g;
                        if (doubles) gain[static_cast<std::size_t>(next.total)] += g;
                    }
                }
                bool anyDoubles = false;
                for (int t = 5; t <= 20; ++t)
                    anyDoubles = anyDoubles || two.hardDouble[static_cast<std::size_t>(t)] ||
                                 two.softDouble[static_cast<std::size_t>(t)];
                for (int t = 12; t <= 17; ++t)
                    rescue[static_cast<std::size_t>(t)] =
                        (anyDoubles ? gain : gainIfDoubled)[static_cast<std::size_t>(t)] > 0;
                // The rescue cells have just changed, so the doubles are valued again with the
                // tables in hand. The double and split steps below then compare against these
                // values.
                HandPlay<Up> doubling(u, rules_, bonuses_, &choice.tables, 0, false);
                for (Node& k : nodes)
                    if (k.hand.count == 2) k.doubled = doubling.doubled(k.hand);
            }

            // 4. Doubles, over the two-card hands that are not split.
            std::array<double, 22> hardGain{}, softGain{};
            for (const Node& k : nodes) {
                const Hand& h = k.hand;
                const int pair = h.pairCard();
                if (k.dealt == 0 || (pair != 0 && two.split[static_cast<std::size_t>(pair)])) continue;
                // Hands sharing a total are judged together, so the cell doubles if the weighted
                // sum gains, even when some of its hands would lose by it.
                const double g = k.dealt * (k.doubled - k.play);
                (h.soft() ? softGain[static_cast<std::size_t>(h.best())] : hardGain[static_cast<std::size_t>(h.total)]) += g;
            }
            // Totals outside hard 5 to 11 and soft 13 to 20 are cleared whatever their sums say,
            // and a tie does not double.
            for (int t = 0; t <= 21; ++t) {
                two.hardDouble[static_cast<std::size_t>(t)] = t >= 5 && t <= 11 && hardGain[static_cast<std::size_t>(t)] > 0;
                two.softDouble[static_cast<std::size_t>(t)] = t >= 13 && t <= 20 && softGain[static_cast<std::size_t>(t)] > 0;
            }

            // 5. Splits, each pair for itself.
            for (int pair = 1; pair <= 10; ++pair) {
                const int i = pairs[static_cast<std::size_t>(pair)];
                if (i < 0) continue;
                const Node& k = nodes[static_cast<std::size_t>(i)];
                // The split must beat what the pair would do otherwise, using the doubles chosen a
                // moment ago in this pass.
                const double unsplit = doublesBy(two, k.hand) ? k.doubled : k.play;
                two.split[static_cast<std::size_t>(pair)] =
                    splitValue(u, rules_, bonuses_, choice.tables, pair) > unsplit;
            }

            bool same = rescueBefore == choice.tables.rescue[static_cast<std::size_t>(up)];
            for (int table = 0; table < kCardTables; ++table)
                same = same && before[static_cast<std::size_t>(table)] == plays(table);
            // A change in doubles or splits shifts the weights of the hit/stand cells, which can
            // in turn change the doubles. The cap ends the loop should the tables keep
            // alternating.
            if (same || passes >= 30) break;
        }
        choice.passes = std::max(choice.passes, passes);

        // 6. Surrender, against the plays chosen.
        UpCardPlays& two = plays(0);
        std::array<double, 22> gain{};
        double eights = 0, sevens = 0;
        for (const Node& k : nodes) {
            const Hand& h = k.hand;
            if (k.dealt == 0 || h.soft() || h.total < 12 || h.total > 17) continue;
            const int pair = h.pairCard();
            double first;
            if (pair != 0 && two.split[static_cast<std::size_t>(pair)])
                first = splitValue(u, rules_, bonuses_, choice.tables, pair);
            else
                first = doublesBy(two, h) ? k.doubled : k.play;
            // Both sides leave out the dealer's natural, which costs one bet either way and
            // cancels. With no natural possible and a best play worth -0.54, surrender gains 0.04.
            const double g = upChance * k.dealt * (-0.5 * (1 - u.naturalChance(h.cards)) - first);
            if (pair == 8)
                eights = g;
            else if (pair == 7)
                sevens = g;
            else
                gain[static_cast<std::size_t>(h.total)] += g;
        }
        two.surrenderEights = eights > 0;
        two.surrenderSevens = sevens > 0;
        // 8,8 surrenders only if the hard 16 cell does too, so its gain counts towards that cell,
        // but only when positive: -0.001 for the other sixteens and 0.003 for the eights make
        // 0.002, and 16 surrenders. 7,7 and hard 14 work the same way.
        for (int t = 12; t <= 17; ++t) {
            double g = gain[static_cast<std::size_t>(t)];
            if (t == 16 && two.surrenderEights) g += eights;
            if (t == 14 && two.surrenderSevens) g += sevens;
            two.surrender[static_cast<std::size_t>(t)] = g > 0;
        }
        // Only the two-card table doubles, splits and surrenders; the other
        // tables carry its plays of those kinds, so that each is a whole
        // strategy of its own.
        for (int table = 1; table < kCardTables; ++table) {
            UpCardPlays& p = plays(table);
            p.hardDouble = two.hardDouble;
            p.softDouble = two.softDouble;
            p.split = two.split;
            p.surrender = two.surrender;
            p.surrenderEights = two.surrenderEights;
            p.surrenderSevens = two.surrenderSevens;
        }
    }
    // The cells were worked out regardless of the rule; where surrender is not offered they are
    // wiped, so the returned tables never call for it.
    if (!rules_.surrender)
        for (auto& table : choice.tables.byCards)
            for (int up = 1; up <= 10; ++up) {
                table[up].surrender.fill(false);
                table[up].surrenderEights = table[up].surrenderSevens = false;
            }
    choice.expectation = expectation(choice.tables);
    return choice;
}

}  // namespace zb::calc
