// The card counts the included count strategies keep, each as its published definition gives it; see
// count_systems.h.
#include "tools/make_shipped_data/count_systems.h"

#include <stdexcept>

namespace zb::shipped {

namespace {

constexpr std::int16_t kOn = -1;
constexpr std::int16_t kFullDecksRemaining = 1;
constexpr std::int16_t kRunningCount = 2;  // "No true count"

// Values in whole points, ace first, then 2 .. 9 and the ten-valued cards,
// as tenths.
std::array<int, 11> points(std::array<double, 10> aceToTen) {
    std::array<int, 11> v{};
    for (std::size_t i = 0; i < 10; ++i)
        v[i + 1] = static_cast<int>(aceToTen[i] * 10 + (aceToTen[i] < 0 ? -0.5 : 0.5));
    return v;
}

CountSystem same(Count c, const char* name, std::array<double, 10> values, const char* source) {
    CountSystem s{c, name, points(values), points(values), true, 0, 0, 0, source};
    return s;
}

CountSystem unbalanced(CountSystem s, int startOneDeck, int step, int pivot) {
    s.balanced = false;
    s.startOneDeck = startOneDeck;
    s.startStep = step;
    s.pivot = pivot;
    return s;
}

}  // namespace

const std::vector<CountSystem>& countSystems() {
    static const std::vector<CountSystem> counts = [] {
        std::vector<CountSystem> v;
        //                                  A    2    3    4    5    6    7    8    9    T
        v.push_back(same(Count::HiLo, "Hi-Lo", {-1, 1, 1, 1, 1, 1, 0, 0, 0, -1},
                         "lifesagambol.com/card-counting-systems.html; tablesharp.com card-counting-systems-compared"));
        v.push_back(same(Count::Halves, "Halves", {-1, 0.5, 1, 1, 1.5, 1, 0.5, 0, -0.5, -1},
                         "lifesagambol.com/card-counting-systems.html (Wong Halves)"));
        // Knock-Out: Hi-Lo with the seven counted; starting count 4 - 4 x decks,
        // so that the pivot is +4.
        v.push_back(unbalanced(same(Count::KnockOut, "KO", {-1, 1, 1, 1, 1, 1, 1, 0, 0, -1},
                                    "21sharp.online/articles/counting-systems; lifesagambol.com (KO); "
                                    "starting count from the book's table of contents and the pivot"),
                               0, -4, 4));
        v.push_back(same(Count::Zen, "Zen", {-1, 1, 1, 2, 2, 2, 1, 0, 0, -2},
                         "21sharp.online/articles/counting-systems; lifesagambol.com (Zen Count)"));
        v.push_back(same(Count::HiOptI, "Hi-Opt I", {0, 0, 1, 1, 1, 1, 0, 0, 0, -1},
                         "21sharp.online/articles/counting-systems; lifesagambol.com (Hi-Opt I)"));
        v.push_back(same(Count::HiOptII, "Hi-Opt II", {0, 1, 1, 2, 2, 1, 1, 0, 0, -2},
                         "lifesagambol.com/card-counting-systems.html (Hi-Opt II)"));
        v.push_back(same(Count::OmegaII, "Omega II", {0, 1, 1, 2, 2, 2, 1, 0, -1, -2},
                         "21sharp.online/articles/counting-systems; lifesagambol.com (Omega II)"));
        // Red Seven: Hi-Lo with the red sevens counted; starting count -2 x decks,
        // pivot 0.
        CountSystem red7 = same(Count::RedSeven, "Red Seven", {-1, 1, 1, 1, 1, 1, 0, 0, 0, -1},
                                "averagejoeblackjack.com/level1unbalanced.html (Snyder's Red Seven)");
        red7.red[7] = 10;
        v.push_back(unbalanced(red7, -2, -2, 0));
        v.push_back(same(Count::SilverFox, "Silver Fox", {-1, 1, 1, 1, 1, 1, 1, 0, -1, -1},
                         "myblackjacksuccess.com (Stricker's Silver Fox, balanced)"));
        // Unbalanced Zen II: a deck counts to +4; starting count -4 x decks,
        // pivot 0 (the definition found gives no starting count).
        v.push_back(unbalanced(same(Count::UnbalancedZenII, "Unbalanced Zen II", {-1, 1, 2, 2, 2, 2, 1, 0, 0, -2},
                                    "gamesblackjack.org/strategy/card-counting/unbalanced-zen-2.php"),
                               -4, -4, 0));
        // KISS II and III: the black deuces count, the red ones do not; a deck
        // counts to +2; starting count 20 - 2 x decks, pivot 20.
        CountSystem kiss2 = same(Count::KissII, "KISS II", {0, 1, 1, 1, 1, 1, 0, 0, 0, -1},
                                 "lolblackjack.com/blackjack/card-counting/systems/kiss-ii; "
                                 "pokeronlineguru.com (Renzey's starting count 18 for one deck)");
        kiss2.red[2] = 0;
        v.push_back(unbalanced(kiss2, 18, -2, 20));
        CountSystem kiss3 = same(Count::KissIII, "KISS III", {-1, 1, 1, 1, 1, 1, 1, 0, 0, -1},
                                 "gamblingsites.org/casino/blackjack/card-counting/kiss; "
                                 "pokeronlineguru.com (Stage III keeps Stage II's starting counts)");
        kiss3.red[2] = 0;
        v.push_back(unbalanced(kiss3, 18, -2, 20));
        v.push_back(same(Count::Mentor, "Mentor", {-1, 1, 2, 2, 2, 2, 1, 0, -1, -2},
                         "clickcasino.com/blackjack-mentor-blackjack-counting-system-lesson.html (Renzey's Mentor)"));
        return v;
    }();
    return counts;
}

const CountSystem& countSystem(Count count) {
    for (const CountSystem& c : countSystems())
        if (c.count == count) return c;
    throw std::logic_error("a count without a definition");
}

int deckSum(const CountSystem& c) {
    int sum = 0;
    for (int v = 1; v <= 10; ++v) {
        const int each = v == 10 ? 8 : 2;  // of each colour
        sum += each * (c.red[static_cast<std::size_t>(v)] + c.black[static_cast<std::size_t>(v)]);
    }
    return sum;
}

void applyCount(PlayStrategyRecord& r, const CountSystem& c) {
    bool half = false, colours = false;
    for (std::size_t v = 1; v <= 10; ++v) {
        r.CardValues[v] = static_cast<std::int16_t>(c.red[v]);
        r.BlackCardValues[v] = static_cast<std::int16_t>(c.black[v]);
        half = half || c.red[v] % 10 != 0 || c.black[v] % 10 != 0;
        colours = colours || c.red[v] != c.black[v];
    }
    r.SeparateRedBlack = colours ? kOn : 0;
    r.HalfPoints = half ? kOn : 0;
    r.TrueCountDivisor = c.balanced ? kFullDecksRemaining : kRunningCount;
    r.StartingCountBase = static_cast<std::int16_t>(c.startOneDeck);
    r.StartingCountStep = static_cast<std::int16_t>(c.startStep);
    r.StartingCountsSet = 0;
    fillStartingCounts(r);
}

}  // namespace zb::shipped
