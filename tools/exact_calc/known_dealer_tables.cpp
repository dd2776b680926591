// The best plays when the dealer's two cards are both known to the player (his hole card seen, or both dealt
// face up); see known_dealer_tables.h.
#include "tools/exact_calc/known_dealer_tables.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "tools/exact_calc/strategy_cells.h"

namespace zb::calc {

namespace {

constexpr int kPairOfAcesColumn = 17;
constexpr int kAceSmallColumn = 16;  // + the small card: A2 in 18 .. A6 in 22

bool isNatural(int a, int b) {
    return (a == kAce && b == kTen) || (a == kTen && b == kAce);
}

// The hard total of a card set (aces as one) and whether an ace in it can
// count 11.
struct Total {
    int hard = 0;
    bool soft = false;
    int best() const { return soft ? hard + 10 : hard; }
};
Total totalOf(CardSet set) {
    Total t;
    for (int v = 1; v <= 10; ++v)
        t.hard += v * countOf(set, v);
    t.soft = countOf(set, kAce) > 0 && t.hard <= 11;
    return t;
}

// The dealer's final totals 17 .. 21, 22, and more than 22.
using DealerFinals = std::array<double, 7>;
constexpr std::size_t kFinal22 = 5, kFinalOver22 = 6;

void drawTo(const Shoe& shoe, int total, bool ace, bool hitsSoft17, double p, DealerFinals& out) {
    const bool soft = ace && total <= 11;
    if (total >= (soft ? (hitsSoft17 ? 8 : 7) : 17)) {
        const int final = soft ? total + 10 : total;
        out[final > 22 ? kFinalOver22 : static_cast<std::size_t>(final - 17)] += p;
        return;
    }
    for (int c = 1; c <= 10; ++c) {
        const int n = shoe.count[static_cast<std::size_t>(c)];
        if (n == 0) continue;
        Shoe rest = shoe;
        rest.remove(c);
        drawTo(rest, total + c, ace || c == kAce, hitsSoft17, p * n / shoe.total, out);
    }
}

// Every multiset of `cards` cards (values 1 .. 10).
void eachHand(int cards, int from, CardSet soFar, const auto& visit) {
    if (cards == 0) {
        visit(soFar);
        return;
    }
    for (int v = from; v <= 10; ++v)
        eachHand(cards - 1, v, soFar + cardBit(v), visit);
}

// The values of hands against one known dealer hand, from the shoe less
// the dealer's cards and `outside` (cards known to be out of the shoe, the
// other card of a split pair).
class Evaluator {
public:
    // `splitHands`: the hands valued are split hands (a pair of tens
    // escapes no Down Under 22 there).
    Evaluator(const KnownDealerRules& rules, const KnownDealerPlays& plays, DealerPair dealer,
              CardSet outside, bool splitHands = false)
        : rules_(rules), plays_(plays), dealer_(dealer), splitHands_(splitHands) {
        shoe_ = Shoe::standard(rules.decks);
        shoe_.remove(dealer.a);
        shoe_.remove(dealer.b);
        for (int v = 1; v <= 10; ++v)
            for (int i = 0; i < countOf(outside, v); ++i)
                shoe_.remove(v);
    }

    const Shoe& shoe() const { return shoe_; }

    double stand(CardSet hand) {
        const bool escapes22 = !splitHands_ && hand == 2 * cardBit(kTen);
        return settled(totalOf(hand).best(), escapes22, dealerOutcomes(hand));
    }

    // One card at a double stake.
    double doubled(CardSet hand) {
        double sum = 0;
        forEachDraw(hand, [&](CardSet next, double p) { sum += p * 2.0 * stand(next); });
        return sum;
    }

    double hit(CardSet hand) {
        double sum = 0;
        forEachDraw(hand, [&](CardSet next, double p) { sum += p * playOn(next); });
        return sum;
    }

    // The hand played on by the tables' stand cells (no double).
    double playOn(CardSet hand) {
        const auto found = played_.find(hand);
        if (found != played_.end()) return found->second;
        const Total t = totalOf(hand);
        const KnownDealerPlays& plays = plays_;
        double v;
        if (t.hard > 21)
            v = -1.0;
        else if (t.soft ? plays.softStand[static_cast<std::size_t>(t.best())]
                        : plays.hardStand[static_cast<std::size_t>(t.hard)])
            v = stand(hand);
        else
            v = hit(hand);
        played_.emplace(hand, v);
        return v;
    }

    // A two-card hand by the tables: doubled where its double cell says so
    // (and `mayDouble`), else played on.
    double twoCard(CardSet hand, bool mayDouble) {
        const Total t = totalOf(hand);
        const KnownDealerPlays& plays = plays_;
        const bool doubles = t.soft ? plays.softDouble[static_cast<std::size_t>(t.best())]
                                    : plays.hardDouble[static_cast<std::size_t>(t.hard)];
        return mayDouble && doubles ? doubled(hand) : playOn(hand);
    }

private:
    template <class Visit>
    void forEachDraw(CardSet hand, const Visit& visit) {
        int left = shoe_.total - sizeOf(hand);
        for (int c = 1; c <= 10; ++c) {
            const int n = shoe_.count[static_cast<std::size_t>(c)] - countOf(hand, c);
            if (n > 0) visit(hand + cardBit(c), static_cast<double>(n) / left);
        }
    }

    const DealerFinals& dealerOutcomes(CardSet hand) {
        const auto found = dealerOutcomesSeen_.find(hand);
        if (found != dealerOutcomesSeen_.end()) return found->second;
        Shoe rest = shoe_;
        for (int v = 1; v <= 10; ++v)
            for (int i = 0; i < countOf(hand, v); ++i)
                rest.remove(v);
        DealerFinals finals{};
        drawTo(rest, dealer_.a + dealer_.b, dealer_.a == kAce || dealer_.b == kAce, rules_.hitsSoft17, 1.0,
               finals);
        return dealerOutcomesSeen_.emplace(hand, finals).first->second;
    }

    // A player's total against the dealer's finals; `escapes22`: the hand
    // wins against a Down Under 22 as a 21 does.
    double settled(int total, bool escapes22, const DealerFinals& p) const {
        if (total > 21) return -1.0;
        double v = p[kFinalOver22];
        if (!rules_.dealer22Pushes || total == 21 || escapes22) v += p[kFinal22];
        for (int d = 17; d <= 21; ++d) {
            const double q = p[static_cast<std::size_t>(d - 17)];
            if (total > d) v += q;
            if (total < d || (total == d && rules_.dealerWinsTies)) v -= q;
        }
        return v;
    }

    const KnownDealerRules& rules_;
    const KnownDealerPlays& plays_;
    DealerPair dealer_;
    bool splitHands_;
    Shoe shoe_;
    std::unordered_map<CardSet, DealerFinals> dealerOutcomesSeen_;
    std::unordered_map<CardSet, double> played_;
};

// The dealer's hands of a column with how often each is dealt.
struct WeightedDealer {
    DealerPair pair;
    double weight;
};
std::vector<WeightedDealer> weightedDealers(int column, const Shoe& full) {
    std::vector<WeightedDealer> out;
    for (const DealerPair& d : dealerPairsOf(column))
        out.push_back({d, dealtProbability(full, cardBit(d.a) + cardBit(d.b))});
    return out;
}

// The player's hands of two and three cards that reach a standing cell.
std::vector<CardSet> handsReaching(int total, bool soft) {
    std::vector<CardSet> out;
    for (int cards = 2; cards <= 3; ++cards)
        eachHand(cards, 1, 0, [&](CardSet hand) {
            const Total t = totalOf(hand);
            if (t.soft == soft && t.best() == total && !(cards == 2 && t.soft && t.hard == 11))
                out.push_back(hand);
        });
    return out;
}

}  // namespace

int knownDealerColumn(int a, int b) {
    if (a < 1 || a > 10 || b < 1 || b > 10)
        throw std::invalid_argument("dealer cards " + std::to_string(a) + ", " + std::to_string(b) +
                                    " are not card values");
    if (isNatural(a, b)) return -1;
    const int low = std::min(a, b), high = std::max(a, b);
    if (low == kAce && high == kAce) return kPairOfAcesColumn;
    if (low == kAce && high <= 6) return kAceSmallColumn + high;
    if (low == kAce) return high + 11 - 4;  // soft 18 .. 20 beside hard 18 .. 20
    return low + high - 4;
}

std::vector<DealerPair> dealerPairsOf(int column) {
    if (column < 0 || column >= kKnownDealerColumns)
        throw std::invalid_argument("dealer column " + std::to_string(column) + " is outside 0..22");
    std::vector<DealerPair> out;
    for (int a = 1; a <= 10; ++a)
        for (int b = a; b <= 10; ++b)
            if (knownDealerColumn(a, b) == column) out.push_back({a, b});
    return out;
}

namespace {

// The cells a layout leaves to choose: hard and soft hit/stand totals from
// `firstHard` and 13 up to the last ones given; below them a hand hits,
// above them it stands.
struct FreeCells {
    int firstHard, lastHard, lastSoft;
};
constexpr FreeCells kKnownDealerLayout{12, 20, 20};
constexpr FreeCells kUpCardLayout{11, 17, 19};

// Splitting `pair` against the dealer's hand: two hands of the pair card
// and one more card each, played by `plays` (doubled where the game allows
// it after a split; one card to each ace), without resplitting.
double splitValue(const KnownDealerRules& rules, const KnownDealerPlays& plays, DealerPair dealer, int pair) {
    Evaluator splitHands(rules, plays, dealer, cardBit(pair), true);
    double split = 0;
    for (int c = 1; c <= 10; ++c) {
        const int n = splitHands.shoe().count[static_cast<std::size_t>(c)] - (c == pair ? 1 : 0);
        if (n <= 0) continue;
        const CardSet hand = cardBit(pair) + cardBit(c);
        const double v =
            pair == kAce ? splitHands.stand(hand) : splitHands.twoCard(hand, rules.doubleAfterSplit);
        split += static_cast<double>(n) / (splitHands.shoe().total - 1) * 2.0 * v;
    }
    return split;
}

// Chooses the plays of one column against its weighted dealer hands.
void choosePlays(const KnownDealerRules& rules, const std::vector<WeightedDealer>& dealers,
                 const FreeCells& free, KnownDealerPlays& plays) {
    for (int t = 4; t <= 21; ++t)
        plays.hardStand[static_cast<std::size_t>(t)] = t > free.lastHard;
    for (int t = 12; t <= 21; ++t)
        plays.softStand[static_cast<std::size_t>(t)] = t > free.lastSoft;
    std::vector<Evaluator> evaluators;
    evaluators.reserve(dealers.size());
    for (const WeightedDealer& d : dealers)
        evaluators.emplace_back(rules, plays, d.pair, 0);

    // What taking a play gains over the other, summed over the dealer's
    // hands and the player's hands that reach the cell.
    auto gain = [&](const std::vector<CardSet>& hands, const auto& difference) {
        double sum = 0;
        for (std::size_t i = 0; i < dealers.size(); ++i)
            for (CardSet hand : hands) {
                const double q = dealtProbability(evaluators[i].shoe(), hand);
                if (q > 0) sum += dealers[i].weight * q * difference(evaluators[i], hand);
            }
        return sum;
    };
    auto standGain = [](Evaluator& e, CardSet hand) { return e.stand(hand) - e.hit(hand); };
    // Hard totals first, from the highest: a hard hand hit stays hard.
    for (int t = free.lastHard; t >= free.firstHard; --t)
        plays.hardStand[static_cast<std::size_t>(t)] = gain(handsReaching(t, false), standGain) > 0;
    for (int t = free.lastSoft; t >= 13; --t)
        plays.softStand[static_cast<std::size_t>(t)] = gain(handsReaching(t, true), standGain) > 0;

    auto doubleGain = [](Evaluator& e, CardSet hand) { return e.doubled(hand) - e.playOn(hand); };
    for (int t = 5; t <= 11; ++t) {
        std::vector<CardSet> hands;
        for (int a = 2; a <= 10; ++a)
            for (int b = a; b <= 10; ++b)
                if (a + b == t) hands.push_back(cardBit(a) + cardBit(b));
        plays.hardDouble[static_cast<std::size_t>(t)] = gain(hands, doubleGain) > 0;
    }
    for (int t = 13; t <= 20; ++t)
        plays.softDouble[static_cast<std::size_t>(t)] =
            gain({cardBit(kAce) + cardBit(t - 11)}, doubleGain) > 0;

    for (int pair = 1; pair <= 10; ++pair) {
        double sum = 0;
        const CardSet both = 2 * cardBit(pair);
        for (std::size_t i = 0; i < dealers.size(); ++i) {
            const double q = dealtProbability(evaluators[i].shoe(), both);
            if (q <= 0) continue;
            const double split = splitValue(rules, plays, dealers[i].pair, pair);
            sum += dealers[i].weight * q * (split - evaluators[i].twoCard(both, true));
        }
        plays.split[static_cast<std::size_t>(pair)] = sum > 0;
    }
}

}  // namespace

KnownDealerTables chooseKnownDealerPlays(const KnownDealerRules& rules) {
    KnownDealerTables tables;
    const Shoe full = Shoe::standard(rules.decks);
    for (int column = 0; column < kKnownDealerColumns; ++column)
        choosePlays(rules, weightedDealers(column, full), kKnownDealerLayout, tables[column]);
    return tables;
}

PlayTables chooseHoleGroupPlays(const KnownDealerRules& rules, const std::vector<int>& group) {
    PlayTables tables;
    const Shoe full = Shoe::standard(rules.decks);
    for (int up = 1; up <= 10; ++up) {
        // The hole cards of the group the dealer can hold without a natural,
        // by how often each lies under this up card.
        std::vector<WeightedDealer> dealers;
        for (int hole : group)
            if (!isNatural(up, hole))
                dealers.push_back(
                    {{std::min(up, hole), std::max(up, hole)},
                     dealtProbability(full, cardBit(up) + cardBit(hole)) * (up == hole ? 2.0 : 1.0)});
        KnownDealerPlays plays;
        if (!dealers.empty()) choosePlays(rules, dealers, kUpCardLayout, plays);
        UpCardPlays& p = tables[up];
        p.hardStand = plays.hardStand;
        p.softStand = plays.softStand;
        p.hardDouble = plays.hardDouble;
        p.softDouble = plays.softDouble;
        p.split = plays.split;
    }
    return tables;
}

KnownDealerValues knownDealerValues(const KnownDealerRules& rules, const KnownDealerTables& tables,
                                    const std::vector<int>& hand, DealerPair dealer) {
    if (knownDealerColumn(dealer.a, dealer.b) < 0)
        throw std::invalid_argument("the dealer's cards are a natural");
    CardSet set = 0;
    for (int c : hand)
        set += cardBit(c);
    Evaluator e(rules, tables[knownDealerColumn(dealer.a, dealer.b)], dealer, 0);
    return {e.stand(set), e.hit(set)};
}

double knownDealerRoundValue(const KnownDealerRules& rules, const KnownDealerTables& tables,
                             double naturalPays) {
    const Shoe full = Shoe::standard(rules.decks);
    const CardSet natural = cardBit(kAce) + cardBit(kTen);
    double value = 0;
    for (int up = 1; up <= 10; ++up)
        for (int hole = 1; hole <= 10; ++hole) {
            Shoe rest = full;
            const double nUp = rest.count[static_cast<std::size_t>(up)];
            rest.remove(up);
            const double p = nUp / full.total * rest.count[static_cast<std::size_t>(hole)] / rest.total;
            rest.remove(hole);
            const int column = knownDealerColumn(up, hole);
            if (column < 0) {
                // Peeked: every hand but a natural loses; a ten under an ace
                // is insured where insurance is offered (half a bet paid 2 to 1).
                const double playerNatural = dealtProbability(rest, natural);
                const double insured = up == kAce && rules.insuranceOffered ? 1.0 : 0.0;
                value += p * (-(1.0 - playerNatural) + insured);
                continue;
            }
            const DealerPair dealer{std::min(up, hole), std::max(up, hole)};
            const KnownDealerPlays& plays = tables[column];
            Evaluator e(rules, plays, dealer, 0);
            for (int a = 1; a <= 10; ++a)
                for (int b = a; b <= 10; ++b) {
                    const CardSet hand = cardBit(a) + cardBit(b);
                    const double q = dealtProbability(e.shoe(), hand);
                    if (q <= 0) continue;
                    double v;
                    if (hand == natural)
                        v = naturalPays;
                    else if (a == b && plays.split[static_cast<std::size_t>(a)])
                        v = splitValue(rules, plays, dealer, a);
                    else
                        v = e.twoCard(hand, true);
                    value += p * q * v;
                }
        }
    return value;
}

KnownDealerCells knownDealerCells(const KnownDealerTables& tables) {
    KnownDealerCells cells;
    for (auto& kind : cells)
        for (auto& row : kind)
            row.fill(kNever);
    auto code = [](bool act) { return act ? kAlways : kNever; };
    for (int c = 0; c < kKnownDealerColumns; ++c) {
        const KnownDealerPlays& p = tables[c];
        const auto col = static_cast<std::size_t>(c);
        auto at = [&](int kind, int row) -> std::int16_t& {
            return cells[static_cast<std::size_t>(kind)][static_cast<std::size_t>(row)][col];
        };
        at(kSplitCells, 0) = code(p.split[kAce]);
        for (int v = 2; v <= 10; ++v)
            at(kSplitCells, 11 - v) = code(p.split[static_cast<std::size_t>(v)]);
        for (int t = 12; t <= 21; ++t)
            at(kHardStandCells, 21 - t) = code(p.hardStand[static_cast<std::size_t>(t)]);
        for (int t = 13; t <= 21; ++t)
            at(kSoftStandCells, 21 - t) = code(p.softStand[static_cast<std::size_t>(t)]);
        for (int t = 13; t <= 20; ++t)
            at(kSoftDoubleCells, 21 - t) = code(p.softDouble[static_cast<std::size_t>(t)]);
        for (int t = 5; t <= 11; ++t)
            at(kHardDoubleCells, 11 - t) = code(p.hardDouble[static_cast<std::size_t>(t)]);
    }
    return cells;
}

void writeKnownDealerStrategy(PlayStrategyRecord& record, PlayStrategyExtension& extension,
                              const KnownDealerCells& cells) {
    for (int plane = kPlaneSingleDeck; plane <= kPlaneNoHoleCard; ++plane)
        for (int kind = 0; kind < kCellKinds; ++kind)
            for (int row = 0; row < 10; ++row)
                for (int c = 0; c < kKnownDealerColumns; ++c) {
                    const std::int16_t v =
                        plane <= kPlaneMultiDeckH17
                            ? cells[static_cast<std::size_t>(kind)][static_cast<std::size_t>(row)]
                                   [static_cast<std::size_t>(c)]
                            : kNoChange;
                    if (c < PlayStrategyExtension::kFirstColumn)
                        record.indexCell(plane, kind, row, c) = v;
                    else
                        extension.extensionCell(plane, kind, row, c) = v;
                }
    record.AffectingOptions = {0, 0, 0, 0, 0};
    record.DoubleExposure = -1;
}

}  // namespace zb::calc
