// The engine's random mix of the shoe, its fresh-deck layout and the counts
// a shuffled shoe starts from, which every build with a round loop shuffles
// with.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/class/zbg.h"
#include "engine/play/shoe_mix.h"

namespace zbg {
inline namespace ZBG_NS {

namespace {

// The most cards one mix draws for (the shoe arrays' length).
constexpr int32_t kMixMost = 470;

// A shoe position packed as value (high half) and identity (low half), so
// that a swap moves both at once.
inline uint32_t packCard(int16_t value, int16_t id) {
    return (static_cast<uint32_t>(static_cast<uint16_t>(value)) << 16) | static_cast<uint16_t>(id);
}

// Fisher-Yates over cards[1..n]: position j is drawn for i = n down to 2 as
// floor(u * i) + 1, u the next RANMAR value, in bulk (ZbG::ranmarMixPositions).
// The n - 1 positions to[0..n-2] one pass over n cards swaps with (2 <= n <= kMixMost).
__attribute__((always_inline)) inline void drawPositions(ZbG& g, int32_t* to, int32_t n) { g.ranmarMixPositions(to, n); }

__attribute__((target_clones("avx2", "default"))) void mixPacked(ZbG& g, uint32_t* cards, int32_t n) {
    n = std::min(n, kMixMost);
    if (n < 2) return;
    const int32_t draws = n - 1;
    int32_t to[kMixMost];
    drawPositions(g, to, n);
    // (Eight swaps to a turn of the loop: the loop's own count and test cost
    // as much as a swap.)
#pragma GCC unroll 8
    for (int32_t k = 0; k < draws; ++k) std::swap(cards[n - k], cards[to[k]]);
}

void unpack(ZbG& g, const uint32_t* cards, int32_t n) {
    for (int32_t i = 1; i <= n; ++i) {
        g.setup.ShoeValues[i] = static_cast<int16_t>(cards[i] >> 16);
        g.setup.ShoeCards[i] = static_cast<int16_t>(cards[i] & 0xffffu);
    }
}

// The fresh-deck layout of the given card counts into cards[1..], packed;
// returns the number of cards, or 0 for counts outside 1..416 cards.
int32_t layOutPacked(const int32_t (&contents)[10], uint32_t* cards) {
    int32_t count[11] = {};
    int32_t n = 0;
    for (int v = 1; v <= 10; ++v) {
        count[v] = contents[v - 1];
        if (count[v] < 0) return 0;
        n += count[v];
    }
    if (n < 1 || n > kMaxShoeCards) return 0;
    // Six or eight decks without the tens: the ten-value cards are faces.
    const bool noTens = (count[9] == 24 && count[10] == 72) || (count[9] == 32 && count[10] == 96);
    int pos = 1;
    int suit = 0;
    for (int v = 1; v <= 9; ++v)
        for (int i = 0; i < count[v]; ++i, ++pos) {
            cards[pos] = packCard(static_cast<int16_t>(v), static_cast<int16_t>(v + 13 * suit));
            suit = (suit + 1) % 4;
        }
    suit = 0;
    int face = 0;
    for (int i = 0; i < count[10]; ++i, ++pos) {
        const int j = (noTens && face == 0) ? 1 : face;
        cards[pos] = packCard(10, static_cast<int16_t>(10 + 13 * suit + j));
        if (++suit == 4) {
            suit = 0;
            face = (face + 1) % 4;
        }
    }
    return n;
}

static_assert(FreshShoeLayout::kMostCards == kMaxShoeCards);

void shoeContents(const ZbG& g, int32_t (&contents)[10]) {
    for (int v = 0; v < 10; ++v) contents[v] = g.setup.SimSetup.ShoeContents[static_cast<std::size_t>(v)];
}

}  // namespace

// (Packing and unpacking the shoe, here and below, are plain loops over the
// cards that the wider vectors take eight at a time.)
__attribute__((target_clones("avx2", "default"))) void mixShoeAtRandom(ZbG& g) {
    const int32_t n = std::min<int32_t>(g.setup.ShoeSize, 470);
    if (n < 2) return;
    uint32_t cards[471];
    for (int32_t i = 1; i <= n; ++i) cards[i] = packCard(g.setup.ShoeValues[i], g.setup.ShoeCards[i]);
    mixPacked(g, cards, n);
    unpack(g, cards, n);
}

__attribute__((target_clones("avx2", "default"))) void mixShoeValuesAtRandom(ZbG& g) {
    const int32_t n = std::min<int32_t>(g.setup.ShoeSize, kMixMost);
    if (n < 2) return;
    int32_t to[kMixMost];
    drawPositions(g, to, n);
    int16_t* const values = g.setup.ShoeValues;
#pragma GCC unroll 4
    for (int32_t k = 0; k < n - 1; ++k) std::swap(values[n - k], values[to[k]]);
}

void layOutFreshShoe(ZbG& g) {
    int32_t contents[10];
    shoeContents(g, contents);
    uint32_t cards[kMaxShoeCards + 1];
    const int32_t n = layOutPacked(contents, cards);
    unpack(g, cards, n);
}

__attribute__((target_clones("avx2", "default"))) void layOutAndMixFreshShoe(ZbG& g) {
    FreshShoeLayout& fresh = g.rng.FreshLayout;
    int32_t contents[10];
    shoeContents(g, contents);
    if (!std::equal(std::begin(contents), std::end(contents), std::begin(fresh.contents))) {
        fresh.n = layOutPacked(contents, fresh.cards);
        std::copy(std::begin(contents), std::end(contents), std::begin(fresh.contents));
    }
    // A shoe whose size is not the layout's: the two steps as they stand.
    if (fresh.n == 0 || fresh.n != g.setup.ShoeSize) {
        layOutFreshShoe(g);
        mixShoeAtRandom(g);
        return;
    }
    uint32_t cards[kMaxShoeCards + 1];
    std::copy(fresh.cards + 1, fresh.cards + fresh.n + 1, cards + 1);
    mixPacked(g, cards, fresh.n);
    unpack(g, cards, fresh.n);
}

void restartCountsAtShuffle(ZbG& g) {
    const int32_t burn =
        std::clamp<int32_t>(g.setup.BurnCards, 0, std::max<int32_t>(g.setup.ShoeSize - 1, 0));
    const int32_t seen = g.setup.BurnSeen != 0 ? burn : 0;
    for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
        int32_t rc = g.run.InitialCount[s] + 70;
        int32_t side = 0, aces = 0, tens = 0;
        for (int32_t p = 1; p <= seen; ++p) {
            const int32_t v = g.setup.ShoeValues[p];
            rc += g.run.CountValues[s][v];
            if (g.setup.ShoeCards[p] > 26) rc += g.run.ColourValues[s][v];
            if (g.run.SideCountPlayOn[s] != 0) side += g.setup.SideCountValues[s][v];
            aces += v == 1;
            tens += v == 10;
        }
        g.play.RunCount[s] = g.play.RoundStartCount[s] = rc;
        g.play.SideCount[s] = g.play.RoundStartSide[s] = side;
        g.play.AcesSeen[s] = g.play.RoundStartAces[s] = aces;
        g.play.TensSeen[s] = g.play.RoundStartTens[s] = tens;
        g.play.CardCount[s] = g.play.RoundStartCardCount[s] = g.run.CardCountValues[53][s];
    }
}

void placeDebugCards(ZbG& g, int32_t last) {
    const auto& sim = g.setup.SimSetup;
    const int32_t count =
        std::clamp<int32_t>(sim.DebugCardCount, 0, static_cast<int32_t>(sim.DebugCardValues.size()));
    for (int32_t k = 0; k < count; ++k) {
        const int32_t p = g.run.NextCard + k;
        if (p > last) break;
        const int32_t code = std::clamp<int32_t>(sim.DebugCardValues[static_cast<std::size_t>(k)], 1, 52);
        const int32_t v = (code - 1) % 13 + 1;
        g.setup.ShoeCards[p] = static_cast<int16_t>(code);
        g.setup.ShoeValues[p] = static_cast<int16_t>(std::min(v, 10));
    }
    if (g.setup.SeatCount > 0) g.play.RunCount[0] = g.play.RoundStartCount[0] = sim.DebugStartCount + 70;
}

}  // namespace ZBG_NS
}  // namespace zbg
