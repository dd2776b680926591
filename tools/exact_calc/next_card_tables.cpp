// The best plays when the player knows the next card to be dealt; see next_card_tables.h.
#include "tools/exact_calc/next_card_tables.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "tools/exact_calc/known_cards.h"
#include "tools/exact_calc/up_card.h"

namespace zb::calc {

namespace {

bool isNatural(int a, int b) {
    return (a == kAce && b == kTen) || (a == kTen && b == kAce);
}

struct Total {
    int hard = 0;
    bool ace = false;
    bool soft() const { return ace && hard <= 11; }
    int best() const { return soft() ? hard + 10 : hard; }
};
Total totalOf(CardSet set) {
    Total t;
    for (int v = 1; v <= 10; ++v)
        t.hard += v * countOf(set, v);
    t.ace = countOf(set, kAce) > 0;
    return t;
}

// A player's final total against the dealer's outcomes, `stake` bets on
// it. A natural found after play takes the stake where the dealer has no
// hole card; where he peeks, the outcomes hold none that counts.
double settled(const DealerProbabilities& p, int total, double stake, bool naturalLoses) {
    double v;
    if (total > 21) {
        v = -(p.sum() - (naturalLoses ? 0.0 : p.natural()));
        return stake * v;
    }
    v = p[kDealerBust];
    for (int o = kDealer17; o <= kDealer21; ++o) {
        const int d = 17 + o - kDealer17;
        if (total > d) v += p[o];
        if (total < d) v -= p[o];
    }
    if (naturalLoses) v -= p.natural();
    return stake * v;
}

bool standsBy(const UpCardPlays& plays, const Total& t) {
    return t.soft() ? plays.softStand[static_cast<std::size_t>(t.best())]
                    : plays.hardStand[static_cast<std::size_t>(t.hard)];
}

bool doublesBy(const UpCardPlays& plays, const Total& t) {
    if (t.soft()) {
        const int b = t.best();
        return b >= 13 && b <= 20 && plays.softDouble[static_cast<std::size_t>(b)];
    }
    return t.hard >= 5 && t.hard <= 11 && plays.hardDouble[static_cast<std::size_t>(t.hard)];
}

// The hands of one up card. The shoe holds the cards left after the up
// card; a hand's cards and the known next card are out of it, the hole card
// (where there is one) is among the unknown cards.
class UpEvaluator {
public:
    UpEvaluator(const NextCardRules& rules, const NextCardTables& tables, const PlayTables& unseen, int up)
        : rules_(rules),
          tables_(tables),
          unseen_(unseen[up]),
          up_(up, Shoe::standard(rules.decks), rules.hitsSoft17) {}

    const Shoe& shoe() const { return up_.shoe; }
    int up() const { return up_.up; }

    // The chance that the next unknown card is `v` with `out` out of the shoe.
    double chance(CardSet out, int v) const { return up_.chance(out, v); }

    // Standing on a total when the dealer's cards are all unknown (the next
    // card went elsewhere, or is in the hand itself): `out` is every card
    // the player knows to be out.
    double standUnknown(CardSet out, int total, double stake) {
        return settled(up_.dealer(out), total, stake, !rules_.peek);
    }

    // Standing on `hand` with the next card known.
    double stand(CardSet hand, int next) {
        const int total = totalOf(hand).best();
        if (rules_.seat == NextCardSeat::First) return standUnknown(hand + cardBit(next), total, 1.0);
        return standNextToDealer(hand, next, total);
    }

    // One card, the known one, at a double stake.
    double doubled(CardSet hand, int next) {
        const CardSet after = hand + cardBit(next);
        return standUnknown(after, totalOf(after).best(), 2.0);
    }

    // Taking the known card and playing on.
    double hit(CardSet hand, int next) {
        const CardSet after = hand + cardBit(next);
        const Total t = totalOf(after);
        if (t.hard > 21) return standUnknown(after, t.hard, 1.0);
        if (rules_.seat == NextCardSeat::First) return playOnUnseen(after);
        return seeingNext(after, [this](CardSet h, int w) { return decide(h, w); });
    }

    // The first decision on two cards without doubling or splitting: the
    // stand or hit of the next card's tables.
    double playOn(CardSet hand, int next) {
        return standsBy(plays(next), totalOf(hand)) ? stand(hand, next) : hit(hand, next);
    }

    // The first decision with doubling (where `mayDouble`) by the tables.
    double twoCard(CardSet hand, int next, bool mayDouble) {
        if (mayDouble && doublesBy(plays(next), totalOf(hand))) return doubled(hand, next);
        return playOn(hand, next);
    }

    // Splitting `pair` with the known card the first split hand's second.
    double split(int pair, int next) {
        const CardSet out = cardBit(pair) + cardBit(pair) + cardBit(next);
        if (pair == kAce) {
            // One card to each ace; the dealer's cards are unknown then.
            const CardSet first = cardBit(kAce) + cardBit(next);
            double value = standUnknown(first, totalOf(first).best(), 1.0);
            for (int c = 1; c <= 10; ++c) {
                const double q = chance(out, c);
                const CardSet second = cardBit(kAce) + cardBit(c);
                if (q > 0) value += q * standUnknown(second, totalOf(second).best(), 1.0);
            }
            return value;
        }
        double value = splitHand(cardBit(pair) + cardBit(next));
        for (int c = 1; c <= 10; ++c) {
            const double q = chance(out, c);
            if (q > 0) value += q * splitHand(cardBit(pair) + cardBit(c));
        }
        return value;
    }

    // Surrender, where the rules allow it.
    double surrender(CardSet hand, int next) {
        const bool early = rules_.earlySurrenderTen && up_.up == kTen;
        const double natural = up_.naturalChance(hand + cardBit(next));
        if (!rules_.peek) {
            // Without a hole card the dealer's natural is found after play:
            // early surrender against a ten is taken whatever he holds; a
            // late one is refused by his natural, and the hand then loses
            // what the tables stake on it.
            if (early) return -0.5;
            const bool doubles = doublesBy(plays(next), totalOf(hand));
            return -0.5 * (1.0 - natural) - (doubles ? 2.0 : 1.0) * natural;
        }
        // Early: the rounds of a natural lose half a bet instead of all of
        // it, which a value joint with no natural counts as a gain.
        if (early) return -0.5 + natural;
        return -0.5 * (1.0 - natural);
    }

    const UpCardPlays& plays(int next) const { return tables_[next][up_.up]; }

private:
    // The decision of a hand after a hit, the next card seen (last seat).
    double decide(CardSet hand, int next) {
        const CardSet key = hand | (static_cast<CardSet>(next) << 60);
        const auto found = decided_.find(key);
        if (found != decided_.end()) return found->second;
        const double v = playOn(hand, next);
        decided_.emplace(key, v);
        return v;
    }

    // Averages `value(hand, w)` over the next card w, unknown until then.
    template <class Value>
    double seeingNext(CardSet hand, const Value& value) {
        double sum = 0;
        for (int w = 1; w <= 10; ++w) {
            const double q = chance(hand, w);
            if (q > 0) sum += q * value(hand, w);
        }
        return sum;
    }

    // The hand played on by the unseen tables.
    double playOnUnseen(CardSet hand) {
        const auto found = unseenPlayed_.find(hand);
        if (found != unseenPlayed_.end()) return found->second;
        const Total t = totalOf(hand);
        double v;
        if (t.hard > 21 || standsBy(unseen_, t)) {
            v = standUnknown(hand, t.hard > 21 ? t.hard : t.best(), 1.0);
        } else {
            v = 0;
            for (int c = 1; c <= 10; ++c) {
                const double q = chance(hand, c);
                if (q > 0) v += q * playOnUnseen(hand + cardBit(c));
            }
        }
        unseenPlayed_.emplace(hand, v);
        return v;
    }

    // A split hand of two cards (not aces): doubled (after splits, where
    // allowed) or played on by the unseen tables (first seat) or by the
    // tables of the next card seen (last seat).
    double splitHand(CardSet hand) {
        const Total t = totalOf(hand);
        if (rules_.seat == NextCardSeat::First) {
            if (rules_.doubleAfterSplit && doublesBy(unseen_, t)) {
                double v = 0;
                for (int c = 1; c <= 10; ++c) {
                    const double q = chance(hand, c);
                    const CardSet after = hand + cardBit(c);
                    if (q > 0) v += q * standUnknown(after, totalOf(after).best(), 2.0);
                }
                return v;
            }
            return playOnUnseen(hand);
        }
        return seeingNext(hand, [this](CardSet h, int w) { return twoCard(h, w, rules_.doubleAfterSplit); });
    }

    double standNextToDealer(CardSet hand, int next, int total) {
        const CardSet key = hand | (static_cast<CardSet>(next) << 60);
        const auto found = standing_.find(key);
        if (found != standing_.end()) return settled(found->second, total, 1.0, !rules_.peek);
        Shoe rest = up_.shoe;
        for (int v = 1; v <= 10; ++v)
            for (int i = 0; i < countOf(hand, v); ++i)
                rest.remove(v);
        rest.remove(next);
        // The hole card is unknown (where the dealer does not peek it may
        // make his natural); the known card is his first draw.
        DealerProbabilities p;
        for (int h = 1; h <= 10; ++h) {
            const int n = rest.count[static_cast<std::size_t>(h)];
            if (n == 0) continue;
            const double q = static_cast<double>(n) / rest.total;
            if (isNatural(up_.up, h)) {
                p.p[kDealerNatural] += q;
                continue;
            }
            Shoe behind = rest;
            behind.remove(h);
            const DealerProbabilities d = dealerHolding(behind, up_.up, h, rules_.hitsSoft17, next);
            for (int o = 0; o < kOutcomes; ++o)
                p.p[static_cast<std::size_t>(o)] += q * d[o];
        }
        standing_.emplace(key, p);
        return settled(p, total, 1.0, !rules_.peek);
    }

    const NextCardRules& rules_;
    const NextCardTables& tables_;
    const UpCardPlays& unseen_;
    detail::UpCard up_;
    std::unordered_map<CardSet, double> decided_;
    std::unordered_map<CardSet, double> unseenPlayed_;
    std::unordered_map<CardSet, DealerProbabilities> standing_;
};

// Every hand of `cards` cards (a multiset of values).
template <class Visit>
void eachHand(int cards, int from, CardSet soFar, const Visit& visit) {
    if (cards == 0) {
        visit(soFar);
        return;
    }
    for (int v = from; v <= 10; ++v)
        eachHand(cards - 1, v, soFar + cardBit(v), visit);
}

// The hands that reach a hit/stand cell at a decision that sees the next
// card: two cards (not a natural) and, where every decision sees it, three.
std::vector<CardSet> handsReaching(int total, bool soft, int mostCards) {
    std::vector<CardSet> out;
    for (int cards = 2; cards <= mostCards; ++cards)
        eachHand(cards, 1, 0, [&](CardSet hand) {
            const Total t = totalOf(hand);
            if (t.hard > 21 || t.soft() != soft || t.best() != total) return;
            if (cards == 2 && isNatural(t.ace ? kAce : 0, t.hard - (t.ace ? 1 : 0))) return;
            out.push_back(hand);
        });
    return out;
}

std::vector<CardSet> twoCardHands(const std::function<bool(int, int)>& take) {
    std::vector<CardSet> out;
    for (int a = 1; a <= 10; ++a)
        for (int b = a; b <= 10; ++b)
            if (take(a, b)) out.push_back(cardBit(a) + cardBit(b));
    return out;
}

// The layout's fixed cells: hard 10 and less hits, 18 and more stands,
// soft 12 hits, soft 20 and 21 stand.
void fixedCells(UpCardPlays& p) {
    for (int t = 4; t <= 21; ++t)
        p.hardStand[static_cast<std::size_t>(t)] = t >= 18;
    for (int t = 12; t <= 21; ++t)
        p.softStand[static_cast<std::size_t>(t)] = t >= 20;
}

// What the first decision is worth by the tables: split, doubled or played.
double byTables(UpEvaluator& e, CardSet hand, int next) {
    const UpCardPlays& p = e.plays(next);
    for (int v = 1; v <= 10; ++v)
        if (countOf(hand, v) == 2 && sizeOf(hand) == 2 && p.split[static_cast<std::size_t>(v)])
            return e.split(v, next);
    return e.twoCard(hand, next, true);
}

}  // namespace

NextCardTables chooseNextCardPlays(const NextCardRules& rules, const PlayTables& unseen) {
    NextCardTables tables;
    for (int next = 1; next <= 10; ++next)
        for (int up = 1; up <= 10; ++up)
            fixedCells(tables[next][up]);
    const int mostCards = rules.seat == NextCardSeat::Last ? 3 : 2;
    for (int up = 1; up <= 10; ++up) {
        UpEvaluator e(rules, tables, unseen, up);
        // What taking a play gains over the other, summed over the hands
        // that reach the cell with this next card, by how often they do.
        auto gain = [&](const std::vector<CardSet>& hands, int next, const auto& difference) {
            double sum = 0;
            for (CardSet hand : hands) {
                const double q = dealtProbability(e.shoe(), hand + cardBit(next));
                if (q > 0) sum += q * difference(hand, next);
            }
            return sum;
        };
        auto standGain = [&e](CardSet hand, int next) { return e.stand(hand, next) - e.hit(hand, next); };
        // Hard totals from the highest, for every next card before the
        // next total down: a hard hand hit stays hard and goes up.
        for (int t = 17; t >= 11; --t) {
            const std::vector<CardSet> hands = handsReaching(t, false, mostCards);
            for (int next = 1; next <= 10; ++next)
                tables[next][up].hardStand[static_cast<std::size_t>(t)] = gain(hands, next, standGain) > 0;
        }
        for (int t = 19; t >= 13; --t) {
            const std::vector<CardSet> hands = handsReaching(t, true, mostCards);
            for (int next = 1; next <= 10; ++next)
                tables[next][up].softStand[static_cast<std::size_t>(t)] = gain(hands, next, standGain) > 0;
        }
        auto doubleGain = [&e](CardSet hand, int next) {
            return e.doubled(hand, next) - e.playOn(hand, next);
        };
        for (int next = 1; next <= 10; ++next) {
            UpCardPlays& p = tables[next][up];
            for (int t = 5; t <= 11; ++t)
                p.hardDouble[static_cast<std::size_t>(t)] =
                    gain(twoCardHands([t](int a, int b) { return a != kAce && a + b == t; }), next,
                         doubleGain) > 0;
            for (int t = 13; t <= 20; ++t)
                p.softDouble[static_cast<std::size_t>(t)] =
                    gain({cardBit(kAce) + cardBit(t - 11)}, next, doubleGain) > 0;
        }
        for (int next = 1; next <= 10; ++next)
            for (int pair = 1; pair <= 10; ++pair) {
                const auto splitGain = [&e, pair](CardSet hand, int n) {
                    return e.split(pair, n) - e.twoCard(hand, n, true);
                };
                tables[next][up].split[static_cast<std::size_t>(pair)] =
                    gain({cardBit(pair) + cardBit(pair)}, next, splitGain) > 0;
            }
        if (!rules.surrender && !rules.earlySurrenderTen) continue;
        auto surrenderGain = [&e](CardSet hand, int next) {
            return e.surrender(hand, next) - byTables(e, hand, next);
        };
        for (int next = 1; next <= 10; ++next) {
            UpCardPlays& p = tables[next][up];
            for (int t = 12; t <= 17; ++t)
                p.surrender[static_cast<std::size_t>(t)] =
                    gain(twoCardHands([t](int a, int b) { return a != kAce && a + b == t && a != b; }), next,
                         surrenderGain) > 0;
            p.surrenderEights = gain({2 * cardBit(8)}, next, surrenderGain) > 0;
            p.surrenderSevens = gain({2 * cardBit(7)}, next, surrenderGain) > 0;
        }
    }
    return tables;
}

NextCardValues nextCardValues(const NextCardRules& rules, const NextCardTables& tables,
                              const PlayTables& unseen, const std::vector<int>& hand, int up, int next) {
    if (hand.size() != 2) throw std::invalid_argument("a first decision is made on two cards");
    CardSet set = 0;
    for (int c : hand)
        set += cardBit(c);
    UpEvaluator e(rules, tables, unseen, up);
    if (e.shoe().count[static_cast<std::size_t>(next)] - countOf(set, next) <= 0)
        throw std::invalid_argument("the shoe holds no card " + std::to_string(next) + " to come next");
    // Where the dealer peeks, the values are given that he has no natural.
    const double noNatural = rules.peek
                                 ? 1.0 - detail::UpCard(up, Shoe::standard(rules.decks), rules.hitsSoft17)
                                             .naturalChance(set + cardBit(next))
                                 : 1.0;
    if (noNatural <= 0) throw std::invalid_argument("the dealer always has a natural");
    NextCardValues v;
    v.stand = e.stand(set, next) / noNatural;
    v.hit = e.hit(set, next) / noNatural;
    v.doubled = e.doubled(set, next) / noNatural;
    if (hand[0] == hand[1]) v.split = e.split(hand[0], next) / noNatural;
    if (rules.surrender || rules.earlySurrenderTen) v.surrender = e.surrender(set, next) / noNatural;
    return v;
}

double nextCardRoundValue(const NextCardRules& rules, const NextCardTables& tables, const PlayTables& unseen,
                          double naturalPays) {
    const Shoe full = Shoe::standard(rules.decks);
    const bool surrenders = rules.surrender || rules.earlySurrenderTen;
    double value = 0;
    for (int up = 1; up <= 10; ++up) {
        UpEvaluator e(rules, tables, unseen, up);
        const double upChance = static_cast<double>(full.count[static_cast<std::size_t>(up)]) / full.total;
        double sum = 0;
        for (int a = 1; a <= 10; ++a)
            for (int b = a; b <= 10; ++b) {
                const CardSet hand = cardBit(a) + cardBit(b);
                const double q = dealtProbability(e.shoe(), hand);
                if (q <= 0) continue;
                // The dealer's natural: his hole card (without a hole card
                // the card dealt in its place, seen after play).
                double natural = 0;
                for (int v = 1; v <= 10; ++v)
                    if (isNatural(up, v)) natural = e.chance(hand, v);
                if (isNatural(a, b)) {
                    sum += q * naturalPays * (1.0 - natural);
                    continue;
                }
                // Where the dealer peeks, the values below leave his natural out.
                double hands = rules.peek ? -natural : 0.0;
                for (int next = 1; next <= 10; ++next) {
                    const double p = e.chance(hand, next);
                    if (p <= 0) continue;
                    const UpCardPlays& plays = e.plays(next);
                    const int total = a + b;
                    bool giveUp = surrenders && a != kAce && total >= 12 && total <= 17 &&
                                  plays.surrender[static_cast<std::size_t>(total)];
                    if (giveUp && a == b && a == 8) giveUp = unseen[up].surrenderEights;
                    if (giveUp && a == b && a == 7) giveUp = unseen[up].surrenderSevens;
                    hands += p * (giveUp ? e.surrender(hand, next) : e.twoCard(hand, next, true));
                }
                sum += q * hands;
            }
        value += upChance * sum;
    }
    return value;
}

}  // namespace zb::calc
