// Card conditions of the custom rules and the side-bet stake table.
#include "engine/features/bonus_conditions.h"

#include <algorithm>

namespace zbg::bonus {

namespace {

// Largest list the hand-type tests sort: three player and three dealer cards
// at most, with room to spare.
constexpr int kMaxTypeCards = 8;

// The denomination and suit of one card, worked out once per card so that the hand-type tests can
// sort and compare without going back to the ids.
struct Card {
    int denom;
    int suit;
};

// Compares each card with the first. An empty list gives true, because the loop body that reads
// ids[0] never runs.
bool allOneSuit(std::span<const int16_t> ids) {
    for (auto id : ids)
        if (suitOf(id) != suitOf(ids[0])) return false;
    return true;
}

bool allOneColour(std::span<const int16_t> ids) {
    for (auto id : ids)
        if (isBlack(id) != isBlack(ids[0])) return false;
    return true;
}

// An empty list passes this test and allBlack alike.
bool allRed(std::span<const int16_t> ids) {
    return std::none_of(ids.begin(), ids.end(), [](int16_t id) { return isBlack(id); });
}

bool allBlack(std::span<const int16_t> ids) {
    return std::all_of(ids.begin(), ids.end(), [](int16_t id) { return isBlack(id); });
}

// Some `size` cards of one denomination that pass `accept` (given their suits).
template <class Accept>
bool someGroup(const Card* cards, int n, int size, Accept accept) {
    // With i < j < k each combination is tried once, and one that accept turns down does not end
    // the search. Three eights of suits 1, 1 and 2 therefore hold both a suited pair (1, 1) and a
    // mixed pair (1, 2). Any size other than 2 is searched as 3.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (cards[j].denom != cards[i].denom) continue;
            if (size == 2) {
                const int suits[2] = {cards[i].suit, cards[j].suit};
                if (accept(suits, 2)) return true;
                continue;
            }
            for (int k = j + 1; k < n; ++k) {
                if (cards[k].denom != cards[i].denom) continue;
                const int suits[3] = {cards[i].suit, cards[j].suit, cards[k].suit};
                if (accept(suits, 3)) return true;
            }
        }
    return false;
}

bool suitsEqual(const int* suits, int n) {
    for (int i = 1; i < n; ++i)
        if (suits[i] != suits[0]) return false;
    return true;
}

// Suits 1 and 2 count as one colour and higher suits as the other, so suits 1 and 2 agree while 2
// and 3 do not.
bool coloursEqual(const int* suits, int n) {
    for (int i = 1; i < n; ++i)
        if ((suits[i] <= 2) != (suits[0] <= 2)) return false;
    return true;
}

// The list must be exactly four cards; four equal denominations among five cards do not count.
bool quads(const Card* cards, int n) {
    if (n != 4) return false;
    for (int i = 1; i < 4; ++i)
        if (cards[i].denom != cards[0].denom) return false;
    return true;
}

}  // namespace

// Codes 1 to 6 ask for exactly 2 to 7 cards, and codes 7 to 12 for more than 2 to 7. Code 3 needs
// 4 cards; code 7 needs 3 or more. An unknown code is never met.
bool meetsCardCount(int code, int cards) {
    if (code == 0) return true;
    if (code >= 1 && code <= 6) return cards == code + 1;
    if (code >= 7 && code <= 12) return cards > code - 5;
    return false;
}

// Three ranges of codes: exactly 2 to 30, more than 2 to 25, and less than 3 to 25. For example,
// code 20 means a total of 21, code 49 more than 21, and code 72 less than 21.
bool meetsTotal(int code, int total) {
    if (code == 0) return true;
    if (code >= 1 && code <= 29) return total == code + 1;
    if (code >= 30 && code <= 53) return total > code - 28;
    if (code >= 54 && code <= 76) return total < code - 51;
    return false;
}

bool meetsSuits(int code, std::span<const int16_t> ids) {
    switch (code) {
        case 0: return true;
        case 1: return allOneSuit(ids);
        case 2:
        case 3:
        case 4:
        case 5:
            // Codes 2 to 5 ask for suits 1 to 4 in turn.
            return std::all_of(ids.begin(), ids.end(), [code](int16_t id) { return suitOf(id) == code - 1; });
        case 6:
            return std::all_of(ids.begin(), ids.end(), [&](int16_t id) { return id == ids[0]; });
        case 7: return allOneColour(ids);
        // An empty list fails here, since allOneSuit accepts it.
        case 8: return !allOneSuit(ids);
        case 9: return allRed(ids);
        case 10: return allBlack(ids);
        default: return false;
    }
}

bool matchesCard(int code, int id) {
    const int d = denomination(id);
    // Brings ids above 52 back to 1 to 52, so id 63 is tested as card 11.
    const int card = (id - 1) % 52 + 1;
    if (code == 0) return true;
    if (code >= 1 && code <= 13) return d == code;
    switch (code) {
        case 14: return d >= 10;
        case 15: return d >= 11;
        case 16: return card == 11 || card == 37;
        case 17: return card == 52;
        default: return false;
    }
}

// Each nonzero code must claim a card of its own, so the same code given twice needs two matching
// cards. Cards left unclaimed do no harm, and only the first 16 ids are looked at.
bool meetsExactCards(std::span<const int16_t> codes, std::span<const int16_t> ids) {
    bool taken[16] = {};
    const int n = static_cast<int>(std::min<std::size_t>(ids.size(), 16));
    for (auto code : codes) {
        if (code == 0) continue;
        bool found = false;
        // The chained assignment both marks the card as used and ends the search for this code.
        for (int i = 0; i < n && !found; ++i)
            if (!taken[i] && matchesCard(code, ids[static_cast<std::size_t>(i)])) taken[i] = found = true;
        if (!found) return false;
    }
    return true;
}

bool isStraight(std::span<const int16_t> ids) {
    const int n = static_cast<int>(ids.size());
    // The upper bound also keeps the copy below inside d.
    if (n < 2 || n > 13) return false;
    int d[16] = {};
    for (int i = 0; i < n; ++i) d[i] = denomination(ids[static_cast<std::size_t>(i)]);
    std::sort(d, d + n);
    auto consecutive = [&] {
        for (int i = 1; i < n; ++i)
            if (d[i] != d[i - 1] + 1) return false;
        return true;
    };
    if (consecutive()) return true;
    // After sorting, an ace can only be in front. Queen, king, ace sorts to 1, 12, 13 and is
    // retried as 12, 13, 14. King, ace, two becomes 2, 13, 14 and fails, so a straight does not
    // wrap round.
    if (d[0] != 1) return false;
    // The ace as the card above the king.
    for (int i = 0; i + 1 < n; ++i) d[i] = d[i + 1];
    d[n - 1] = 14;
    return consecutive();
}

bool meetsHandType(int type, std::span<const int16_t> ids) {
    if (type == kAny || type == kHandAndCards) return true;
    const int n = static_cast<int>(std::min<std::size_t>(ids.size(), kMaxTypeCards));
    Card cards[kMaxTypeCards];
    for (int i = 0; i < n; ++i) {
        const int id = ids[static_cast<std::size_t>(i)];
        cards[i] = {denomination(id), suitOf(id)};
    }
    // Sorting puts equal denominations side by side, which the two-pair test relies on when it
    // compares neighbours.
    std::sort(cards, cards + n,
              [](const Card& a, const Card& b) { return a.denom != b.denom ? a.denom < b.denom : a.suit < b.suit; });
    const auto all = ids.first(static_cast<std::size_t>(n));
    switch (type) {
        case kPairMixed:
            return someGroup(cards, n, 2, [](const int* s, int k) { return !suitsEqual(s, k); });
        case kTripsMixed:
            return someGroup(cards, n, 3, [](const int* s, int k) { return !suitsEqual(s, k); });
        case kStraightMixed: return isStraight(all) && !allOneSuit(all);
        case kFlush: return allOneSuit(all);
        case kStraightFlush: return isStraight(all) && allOneSuit(all);
        case kPairSuited: return someGroup(cards, n, 2, suitsEqual);
        case kTripsSuited: return someGroup(cards, n, 3, suitsEqual);
        case kTripsColoured:
            // Suits 1, 1, 2 pass; 1, 1, 1 is left to the suited type, and 1, 2, 3 mixes the
            // colours.
            return someGroup(cards, n, 3, [](const int* s, int k) { return coloursEqual(s, k) && !suitsEqual(s, k); });
        // Four cards of one denomination pass as two pair as well.
        case kTwoPair: return n == 4 && cards[0].denom == cards[1].denom && cards[2].denom == cards[3].denom;
        case kQuadsMixed: return quads(cards, n);
        case kSameColour: return allOneColour(all);
        case kQuadsColoured: {
            if (!quads(cards, n)) return false;
            const int suits[4] = {cards[0].suit, cards[1].suit, cards[2].suit, cards[3].suit};
            return coloursEqual(suits, 4);
        }
        case kAllRed: return allRed(all);
        case kAllBlack: return allBlack(all);
        case kQuadsSuited: {
            if (!quads(cards, n)) return false;
            const int suits[4] = {cards[0].suit, cards[1].suit, cards[2].suit, cards[3].suit};
            return suitsEqual(suits, 4);
        }
        default: return false;
    }
}

int cardsTotal(std::span<const int16_t> ids, bool aceAsOne) {
    int total = 0;
    int aces = 0;
    for (auto id : ids) {
        const int v = cardValue(id);
        if (v == 1 && !aceAsOne) {
            total += 11;
            ++aces;
        } else {
            total += v;
        }
    }
    // Turns aces from 11 to 1 only while the total is over 21: ace, ace, nine goes from 31 to 21
    // and keeps one ace at 11. With aceAsOne no ace is counted, so the loop does not run.
    while (total > 21 && aces > 0) {
        total -= 10;
        --aces;
    }
    return total;
}

// Returns the message for the first problem found, or an empty string when there is none. It
// changes nothing, unlike buildSideBetStakeTable, which clamps the same bounds silently.
std::string sideBetStakeTableError(const zb::SimSetupRecord& sim, const zb::SeatSetupRecord& seats) {
    const int bonusCount = sim.CustomRuleBonusCount;
    // CustomRuleBonusCount is one more than the number of bonus rules, so 1 means none. This check
    // must come first, because the count less one becomes the index where the side bets start.
    if (bonusCount < 1 || bonusCount > kRules + 1)
        return "the custom rules hold " + std::to_string(bonusCount - 1) + " bonus rules; 0 to " +
               std::to_string(kRules) + " can be used";
    const int first = bonusCount - 1;
    const bool merged = sim.SideBetsMerged != 0;
    for (int i = first; i < kRules; ++i) {
        if (sim.CustomRuleFlags[static_cast<std::size_t>(i)][0] == 0) continue;
        // Merged side bets all use the entry of the first one.
        const auto t = static_cast<std::size_t>(merged ? first : i);
        if (seats.SideBetType[t] != 2) continue;
        const int from = seats.SideBetFrom[t];
        const int to = seats.SideBetTo[t];
        const std::string which = "the stake table of side bet " + std::to_string(t + 1) + " runs from " +
                                  std::to_string(from) + " to " + std::to_string(to);
        if (from < -30 || from > 30 || to < -30 || to > 30) return which + "; counts -30 to 30 can be used";
        if (from > to) return which + "; its lowest count must not be above its highest";
    }
    return {};
}

// Fills one column per active side bet, with row r standing for count r - kCountBase. It also
// writes to its inputs: the threshold is clamped in sim, and types 0 and 1 set SideBetMultiply in
// seats. When the bets are merged, only the first bet's column is filled.
void buildSideBetStakeTable(zb::SimSetupRecord& sim, zb::SeatSetupRecord& seats,
                            int16_t (&table)[kStakeRows][kRules]) {
    for (auto& row : table)
        for (auto& cell : row) cell = 0;
    const int first = firstSideBet(sim);
    const bool merged = sim.SideBetsMerged != 0;
    const int base = kCountBase;
    auto fillFrom = [&](int t, int fromRow, int16_t value) {
        for (int r = std::max(fromRow, 0); r < kStakeRows; ++r) table[r][t] = value;
    };
    for (int i = first; i < kRules; ++i) {
        if (sim.CustomRuleFlags[static_cast<std::size_t>(i)][0] == 0) continue;
        const int t = merged ? first : i;
        const auto ut = static_cast<std::size_t>(t);
        auto& threshold = sim.CustomRulePayoffs[ut][2];
        // Keeps threshold + base between 0 and 2 * base. Rows below the threshold keep the 0 set
        // above.
        threshold = std::clamp<int32_t>(threshold, -base, base);
        switch (seats.SideBetType[ut]) {
            case 0:
                seats.SideBetMultiply[ut] = 0;
                fillFrom(t, threshold + base, static_cast<int16_t>(sim.CustomRulePayoffs[ut][3] & 0xFFFF));
                break;
            case 1:
                seats.SideBetMultiply[ut] = -1;
                fillFrom(t, threshold + base, 10);
                break;
            case 2: {
                // Counts -30..30 of the seat record's own table.
                const int from = std::clamp<int>(seats.SideBetFrom[ut], -30, 30);
                // The already clamped from is the lower limit, so to cannot fall below it and the
                // copy loop handles at least one row.
                const int to = std::clamp<int>(seats.SideBetTo[ut], from, 30);
                const auto& custom = seats.SideBetTable[ut];
                // Counts outside the range repeat the nearest end. With from -2 and to 3, rows up
                // to base - 3 take custom[28], rows base - 2 to base + 3 take custom[28] to
                // custom[33], and the rows above take custom[33].
                for (int r = 0; r < from + base; ++r) table[r][t] = custom[static_cast<std::size_t>(from + 30)];
                for (int m = 0; m <= to - from; ++m)
                    table[from + base + m][t] = custom[static_cast<std::size_t>(from + 30 + m)];
                for (int r = to + base + 1; r < kStakeRows; ++r) table[r][t] = custom[static_cast<std::size_t>(to + 30)];
                break;
            }
            // Another type leaves its column at 0.
            default: break;
        }
    }
}

}  // namespace zbg::bonus
