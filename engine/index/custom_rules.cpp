// The custom bonus rules settled on one finished hand of an index search.
// The searches deal ranks only, so the hand's cards are given suits here: the
// first card's suit (class 1) or another one (class 2), drawn by how many
// cards of the first card's suit are left of each rank. A card is then coded
// rank + 13 x (class - 1), from which its suit (1..4) and rank (1..13) are
// read as everywhere else.
#include <algorithm>
#include <cmath>

#include "engine/class/rounding.h"
#include "engine/index/index_search.h"

namespace zbg {
inline namespace ZBG_NS {
namespace index {

namespace {

// The chosen cards of a rule: at most the first three and the up card, or
// the whole hand.
struct Cards {
    int32_t code[kCustomHandCards + 2] = {};
    int32_t n = 0;
    void add(int32_t c) {
        if (c > 0 && n < static_cast<int32_t>(std::size(code))) code[n++] = c;
    }
};

int32_t suitOfCode(int32_t code) {
    if (code <= 13) return 1;
    if (code <= 26) return 2;
    if (code <= 39) return 3;
    return 4;
}
int32_t rankOfCode(int32_t code) { return (code - 1) % 13 + 1; }
int32_t valueOfCode(int32_t code) { return std::min(rankOfCode(code), 10); }

bool oneSuit(const int32_t* suits, int32_t n) {
    for (int32_t i = 1; i < n; ++i)
        if (suits[i] != suits[0]) return false;
    return true;
}
bool oneColour(const int32_t* suits, int32_t n) {
    auto colour = [](int32_t s) { return s <= 2 ? 0 : 1; };
    for (int32_t i = 1; i < n; ++i)
        if (colour(suits[i]) != colour(suits[0])) return false;
    return true;
}
bool oneRank(const Cards& c) {
    for (int32_t i = 1; i < c.n; ++i)
        if (rankOfCode(c.code[i]) != rankOfCode(c.code[0])) return false;
    return true;
}

// Cards each pattern needs: one asking for more than were chosen never
// matches (it would compare places that hold no card).
int32_t cardsNeeded(int32_t pattern) {
    switch (pattern) {
        case 2: case 7: case 9: return 3;
        case 11: case 13: case 14: return 4;
        default: return 0;
    }
}

// Whether the chosen cards show the pattern. Two or three cards are sorted
// by rank first, each keeping its suit; four keep their order.
bool showsPattern(int32_t pattern, const Cards& chosen) {
    const int32_t n = chosen.n;
    if (n < cardsNeeded(pattern)) return false;
    int32_t r[kCustomHandCards + 2] = {}, s[kCustomHandCards + 2] = {};
    for (int32_t i = 0; i < n; ++i) {
        r[i] = rankOfCode(chosen.code[i]);
        s[i] = suitOfCode(chosen.code[i]);
    }
    if (n == 2 || n == 3)
        for (int32_t i = 1; i < n; ++i)
            for (int32_t j = i; j > 0 && r[j] < r[j - 1]; --j) {
                std::swap(r[j], r[j - 1]);
                std::swap(s[j], s[j - 1]);
            }
    const bool suited = n > 0 && oneSuit(s, n);
    auto straight = [&] {
        if (n == 2) return r[1] == r[0] + 1 || (r[0] == 1 && r[1] == 13);
        if (n == 3) return (r[1] == r[0] + 1 && r[2] == r[1] + 1) || (r[0] == 1 && r[1] == 12 && r[2] == 13);
        return false;
    };
    auto pairWith = [&](bool sameSuit) {
        if (n == 2) return r[0] == r[1] && (s[0] == s[1]) == sameSuit;
        if (n == 3)
            return (r[1] == r[0] && (s[1] == s[0]) == sameSuit) || (r[1] == r[2] && (s[1] == s[2]) == sameSuit);
        return true;
    };
    auto trips = [&] { return r[0] == r[1] && r[1] == r[2]; };
    auto quads = [&] { return r[0] == r[1] && r[1] == r[2] && r[2] == r[3]; };
    switch (pattern) {
        case 1: return pairWith(false);
        case 2: return trips() && !(s[0] == s[1] && s[1] == s[2]);
        case 3: return (n == 2 || n == 3) ? straight() && !suited : true;
        case 4: return suited;
        case 5:
            if (n == 2 || n == 3) return suited && straight();
            if (n == 4) {
                bool up = true;
                for (int32_t i = 1; i < 4; ++i) up = up && r[i] == r[i - 1] + 1;
                const bool royal = r[0] == 1 && r[1] == 13 && r[2] == 12 && r[3] == 11;
                return suited && (up || royal);
            }
            return true;
        case 6: return pairWith(true);
        case 7: return trips() && s[0] == s[1] && s[1] == s[2];
        case 9: return trips() && oneColour(s, 3);
        case 11: return quads() && !oneSuit(s, 4);
        case 13: return quads() && oneColour(s, 4);
        case 14: return quads() && oneSuit(s, 4);
        default: return true;
    }
}

// Number-of-cards code: 0 any, 1..6 exactly code + 1, 7 and more at least
// code - 4.
bool meetsCount(int32_t code, int32_t n) {
    if (code == 0) return true;
    if (code <= 6) return n == code + 1;
    return n >= code - 4;
}
// Total code: 0 any, 1..29 exactly code + 1, 30..53 above code - 28, 54 and
// more below code - 51.
bool meetsTotalCode(int32_t code, int32_t total) {
    if (code == 0) return true;
    if (code <= 29) return total == code + 1;
    if (code <= 53) return total > code - 28;
    return total < code - 51;
}
bool meetsSuit(int32_t code, const Cards& c) {
    int32_t s[kCustomHandCards + 2] = {};
    for (int32_t i = 0; i < c.n; ++i) s[i] = suitOfCode(c.code[i]);
    switch (code) {
        case 1: case 6: return oneSuit(s, c.n);
        case 2: case 3: case 4: case 5:
            for (int32_t i = 0; i < c.n; ++i)
                if (s[i] != code - 1) return false;
            return true;
        case 7: return oneColour(s, c.n);
        case 8: return !oneSuit(s, c.n);
        default: return true;
    }
}
bool meetsRanks(const int32_t (&ranks)[6], const Cards& c) {
    bool used[kCustomHandCards + 2] = {};
    for (int32_t want : ranks) {
        if (want == 0) continue;
        bool found = false;
        for (int32_t i = 0; i < c.n && !found; ++i) {
            if (used[i]) continue;
            const bool match = want == 14 ? valueOfCode(c.code[i]) == 10 : rankOfCode(c.code[i]) == want;
            if (match) used[i] = found = true;
        }
        if (!found) return false;
    }
    return true;
}
bool meetsUpCard(int32_t code, int32_t up) {
    if (code == 0) return true;
    if (code <= 13) return up % 13 == code;
    return up >= 10 && up <= 13;
}

}  // namespace

void takeCustomRules(ZbG& g) {
    auto& ix = g.index;
    const auto& sim = g.setup.SimSetup;
    ix.CustomRulesOn = 0;
    ix.CustomSuitsOn = 0;
    ix.CustomRuleCount = std::clamp<int32_t>(sim.CustomRuleBonusCount, 0, kIndexCustomRules + 1);
    ix.CustomTwoCardMode = sim.BonusFirstTwoCards != 0 ? -1 : 0;
    for (int32_t k = 0; k < kIndexCustomRules; ++k) {
        const auto uk = static_cast<std::size_t>(k);
        IndexCustomRule& rule = ix.CustomRules[k];
        rule = IndexCustomRule{};
        rule.enabled = sim.CustomRuleFlags[uk][0] != 0 ? -1 : 0;
        rule.winOnly = sim.CustomRuleFlags[uk][2] != 0 ? -1 : 0;
        rule.aceAsOne = sim.CustomRuleFlags[uk][4] != 0 ? -1 : 0;
        rule.cards = sim.CustomRuleMix[uk][0];
        rule.upCardJoins = sim.CustomRuleMix[uk][1];
        rule.pattern = sim.CustomRuleMix[uk][2];
        rule.cardCount = sim.CustomRulePlayerHand[uk][0];
        rule.total = sim.CustomRulePlayerHand[uk][1];
        rule.suit = sim.CustomRulePlayerHand[uk][2];
        for (std::size_t i = 0; i < 6; ++i) rule.ranks[i] = sim.CustomRuleExactCards[uk][i];
        rule.upCard = sim.CustomRuleExactCards[uk][12];
        rule.replacesWin = sim.CustomRuleAutoWin[uk] != 0 ? -1 : 0;
        // The payout of a one-unit bet: the part that grows with the bet and
        // the fixed part, both in tenths of a unit.
        rule.payout = static_cast<int32_t>(std::clamp<int64_t>(
            int64_t{sim.CustomRulePayoffs[uk][0]} + sim.CustomRulePayoffs[uk][1], INT32_MIN, INT32_MAX));
        if (rule.enabled == 0) continue;
        ix.CustomRulesOn = -1;
        if (sim.CustomRulePlayerHand[uk][2] != 0 || sim.CustomRuleDealerHand[uk][2] != 0) ix.CustomSuitsOn = -1;
    }
    ix.Player21Wins = ix.CustomRules[0].replacesWin;
}

int32_t customOutcome(ZbG& g, int32_t pt1, int32_t wonOn, int32_t up, int32_t unitAmount) {
    auto& ix = g.index;
    // 1. Bookkeeping, and a yield now and then.
    const int32_t cardsHeld = std::clamp(ix.CustomCardPos, 0, kCustomHandCards);
    ix.CustomHandCount = cardsHeld;
    if (++ix.CustomCallCount > 50'000) {
        ix.CustomCallCount = 0;
        g.yieldToHost();
    }

    // 2. Suits: class 1 is the first card's suit, class 2 another one.
    int32_t cls[kCustomHandCards + 1] = {};
    for (int32_t i = 1; i <= cardsHeld; ++i) cls[i] = 1;
    if (ix.CustomSuitsOn != 0 && cardsHeld >= 1) {
        int32_t remaining[11] = {};
        float suited[11] = {};
        for (int32_t r = 1; r <= 10; ++r) {
            remaining[r] = ix.ShoeComposition[r];
            suited[r] = ix.RankCountsPerSuit[r];
        }
        auto rankAt = [&](int32_t i) { return std::clamp(ix.CustomHand[i], 1, 10); };
        --remaining[rankAt(1)];
        suited[rankAt(1)] -= 1;
        if (up >= 1 && up <= 10) --remaining[up];
        const int32_t given = std::clamp(ix.CustomGivenCards, 1, cardsHeld);
        for (int32_t i = 2; i <= given; ++i) {
            const int32_t r = rankAt(i);
            --remaining[r];
            if (g.props.SuitedCDOn != 0) {
                cls[i] = 1;
                suited[r] -= 1;
            } else {
                cls[i] = 2;
            }
        }
        for (int32_t i = given + 1; i <= cardsHeld; ++i) {
            const int32_t r = rankAt(i);
            cls[i] = 2;
            if (remaining[r] > 0 && suited[r] > 0 && g.rnd() < suited[r] / static_cast<float>(remaining[r])) {
                cls[i] = 1;
                suited[r] -= 1;
            }
            --remaining[r];
        }
    }
    auto codeOf = [&](int32_t i) { return ix.CustomHand[i] + 13 * (cls[i] - 1); };
    // The split hand's first card: a card of the pair, of another suit.
    const bool splitHeld = ix.CustomSplitCount > 0;
    const int32_t splitCode = ix.CustomSplitFirst > 0 ? ix.CustomSplitFirst + 13 : 0;

    // 3. The dealer's first card.
    ix.CustomDealerFirst = up;

    // 4. The rules.
    float paid = 0;
    for (int32_t k = 0; k <= ix.CustomRuleCount - 2 && k < kIndexCustomRules; ++k) {
        const IndexCustomRule& rule = ix.CustomRules[k];
        if (rule.enabled == 0) continue;
        if (rule.winOnly != 0 && wonOn <= 0) continue;
        if (cardsHeld == 0) continue;

        // The cards a pattern looks at.
        auto choose = [&](Cards& chosen, bool twoCardSecond) {
            const int32_t first = codeOf(1);
            const int32_t second = (twoCardSecond && ix.CustomTwoCardMode != 0 && splitHeld) ? splitCode
                                   : cardsHeld >= 2                                           ? codeOf(2)
                                                                                              : 0;
            switch (rule.cards) {
                case 1: chosen.add(first); break;
                case 2: chosen.add(second); break;
                case 3: chosen.add(first); chosen.add(second); break;
                case 4:
                    chosen.add(first);
                    chosen.add(second);
                    if (cardsHeld >= 3) chosen.add(codeOf(3));
                    break;
                default: break;
            }
            if (rule.upCardJoins == 1) chosen.add(up);
        };

        Cards cards;
        int32_t total = pt1;
        if (rule.pattern == 8) {
            // 4.2 The chosen cards' own total.
            choose(cards, rule.cards == 3);
            total = 0;
            int32_t aces = 0;
            for (int32_t i = 0; i < cards.n; ++i) {
                const int32_t v = valueOfCode(cards.code[i]);
                if (v == 1 && rule.aceAsOne != -1) {
                    total += 11;
                    ++aces;
                } else {
                    total += v;
                }
            }
            while (aces-- > 0 && total > 21) total -= 10;
        } else {
            if (rule.pattern != 0) {
                // 4.1 The pattern.
                Cards chosen;
                choose(chosen, true);
                if (!showsPattern(rule.pattern, chosen)) continue;
            }
            // 4.3 The whole hand, or its first two cards.
            if (ix.CustomTwoCardMode != 0) {
                cards.add(codeOf(1));
                cards.add(splitHeld ? splitCode : (cardsHeld >= 2 ? codeOf(2) : 0));
                auto valueOf = [&](int32_t code) {
                    const int32_t v = valueOfCode(code);
                    return (v == 1 && rule.aceAsOne != -1) ? 11 : v;
                };
                total = valueOf(codeOf(1)) + (splitHeld ? valueOf(codeOf(1)) : (cardsHeld >= 2 ? valueOf(codeOf(2)) : 0));
                if (total > 21) total -= 10;
            } else {
                for (int32_t i = 1; i <= cardsHeld; ++i) cards.add(codeOf(i));
            }
        }

        // 4.4 The conditions, in order.
        if (!meetsCount(rule.cardCount, cards.n)) continue;
        if (!meetsTotalCode(rule.total, total)) continue;
        if (ix.CustomSuitsOn != 0 && !meetsSuit(rule.suit, cards)) continue;
        if (rule.suit == 6 && !oneRank(cards)) continue;
        if (!meetsRanks(rule.ranks, cards)) continue;
        if (!meetsUpCard(rule.upCard, up)) continue;

        // 4.5 The payout, in the caller's amounts.
        float pay = static_cast<float>(static_cast<double>(rule.payout) * unitAmount / 10.0);
        if (rule.replacesWin != 0) pay -= static_cast<float>(wonOn);
        paid += pay;
    }
    // 5. The sum, rounded to the nearest amount (halves to even).
    return static_cast<int32_t>(roundHalfEven(static_cast<double>(paid)));
}

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
