// Cut-card placement after a real shuffle: a random cut, no cut, a cut at a
// fixed depth, a cut that steers an ace to the first player, or the shuffle
// tracker's cut, which cuts a rich or poor slug into or out of play, marks
// where it will lie and switches the true-count table the round loop uses.
#include <algorithm>
#include <cstdlib>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"
#include "engine/features/real_shuffle.h"

namespace zbg {
inline namespace ZBG_NS {

static_assert(kBuild.cutCardPlacement, "only the builds with cut-card placement carry it");

namespace {

int16_t valueOfIdentity(int32_t id) { return static_cast<int16_t>(std::min((id - 1) % 13 + 1, 10)); }

// The tracker's point value of a card: the count values are kept by seat x
// 10 + card value, which the set-up's seat offset addresses directly.
int32_t trackerPoints(const ZbG& g, int32_t id) {
    const int32_t i = g.setup.SimSetup.StSeatOffset + valueOfIdentity(id);
    if (i < 1 || i > kMaxSeats * 10) return 0;
    const int32_t seat = (i - 1) / 10;
    const int32_t value = (i - 1) % 10 + 1;
    int32_t points = g.run.CountValues[seat][value];
    if (id > 26) points += g.run.ColourValues[seat][value];
    return points;
}

// A random cut of at most 90 % of the shoe.
int32_t randomCut(ZbG& g) { return roundToLong(g.rnd() * static_cast<double>(g.setup.ShoeSize) * 0.9); }

// Whether a qualifying slug is cut in, for a count x beyond the trigger.
bool slugChance(ZbG& g, int32_t x) {
    const auto& pct = g.setup.SimSetup.StPercent;
    if (pct[0] == 100) return true;
    const float r = g.rnd();
    const int32_t p = x >= pct[2] ? pct[1] : pct[0];
    return 100.0f * r <= static_cast<float>(p);
}

// Rows of the slug tables are limited to the rows the set-up holds.
std::size_t row(int32_t r, int32_t last) { return static_cast<std::size_t>(std::clamp(r, 0, last)); }

}  // namespace

void installTrackingTcTable(ZbG& g, int32_t set) {
    if (g.run.TcTableSet == set) return;
    const uint8_t* source;
    const int32_t s = set / 10;
    if (set == 1)
        source = g.run.TcTableBase;
    else if ((s == 0 || s == 1) && set % 10 == 2)
        source = g.run.TcTablePoorSlug + s * kTrackTableSize;
    else if ((s == 0 || s == 1) && set % 10 == 3)
        source = g.run.TcTableRichSlug + s * kTrackTableSize;
    else
        return;
    g.run.TcTableSet = set;
    const int32_t seats = std::clamp(g.setup.SeatCount, 0, kMaxSeats);
    const int32_t last = std::min(g.setup.ShoeSize, kTrackPositions - 1);
    for (int32_t k = 0; k < seats; ++k)
        for (int32_t m = 30; m <= 140; ++m)
            for (int32_t p = 1; p <= last; ++p) g.setup.TrueCountTable[k][m - kTcRunningLow][p] = source[m * kTrackPositions + p];
}

void computeZoneCounts(ZbG& g) {
    const auto& st = g.setup.SimSetup;
    const int32_t c = std::min(g.play.DiscardTrayCount, kDiscardTraySize);
    for (std::size_t s = 0; s < 2; ++s) {
        int32_t total = 0;
        const auto zone = [&](const std::array<std::array<int16_t, 2>, 3>& edges) {
            const int32_t first = std::max({edges[0][s] + st.StZoneC[0][s], 1, g.setup.BurnCards + 1});
            // Entries beyond the cards picked up hold nothing of this shoe.
            const int32_t last = std::min(edges[0][s] + st.StZoneC[1][s] + edges[1][s] - 1, c);
            for (int32_t i = first; i <= last; ++i) total += trackerPoints(g, g.play.DiscardTray[i]);
        };
        zone(st.StZoneA);
        zone(st.StZoneB);
        g.cut.ZoneCounts[s] = total;
    }
}

void clearTrackingSlug(ZbG& g) {
    g.setup.TrackStart = g.setup.TrackEnd = 9999;
    g.cut.ZoneState = 0;
    g.cut.ZoneCutPlaced = 0;
    g.cut.ZoneFixedBet = 0;
    g.cut.ZoneBetA = g.cut.ZoneBetB = 0;
    installTrackingTcTable(g, 1);
}

int16_t ZbG::DoCut() {
    const int32_t n = setup.ShoeSize;
    const auto& st = setup.SimSetup;
    switch (st.CutKind) {
        case 0: return static_cast<int16_t>(randomCut(*this));
        case 1: return 0;
        case 2: return setup.CutCards;
        case 3: {
            // Steer the first ace from slot 3 on to the first card after the
            // burn cards.
            int32_t i = n + 1;
            if (realShuffle.ResultPile >= kLowestPile && realShuffle.ResultPile <= kHighestPile) {
                const int32_t* pile = realShuffle.ShufflePiles[realShuffle.ResultPile + 1];
                const int32_t held = std::min(realShuffle.PileSizes[realShuffle.ResultPile + 1], n);
                for (int32_t slot = 3; slot <= held; ++slot) {
                    const int32_t card = pile[slot];
                    if (card >= 1 && card <= kPileSlots && valueOfIdentity(realShuffle.ShuffleDeck[card]) == 1) {
                        i = slot;
                        break;
                    }
                }
            }
            int32_t m = setup.BurnCards + n - i + 1;
            if (m < 0) m = n;
            return static_cast<int16_t>(m);
        }
        case 4: break;
        default: return 0;
    }

    // Shuffle tracking.
    const int32_t neutral = st.StNeutral;
    // 1. The set whose zones are further from neutral.
    const std::size_t s =
        std::abs(st.StSkip[0][0] + cut.ZoneCounts[0] - neutral) > std::abs(cut.ZoneCounts[1]) ? 0 : 1;
    cut.TrackSet = static_cast<int32_t>(s);
    const int32_t w = cut.ZoneCounts[s];
    cut.ZoneCutPlaced = 0;
    cut.ZoneFixedBet = 0;
    cut.ZoneState = 0;
    cut.ZoneCount = w;
    int32_t m = 0;
    const auto placeSlug = [&](std::size_t z) {
        const auto a = [&](int32_t r) { return static_cast<int32_t>(st.StZoneTableA[static_cast<std::size_t>(r)][z][s]); };
        const auto b = [&](int32_t r) { return static_cast<int32_t>(st.StZoneTableB[static_cast<std::size_t>(r)][z][s]); };
        m = b(0) + a(0);
        setup.TrackStart = b(1) - a(1) + n + 1;
        setup.TrackEnd = setup.TrackStart + b(2) + a(2) - 1;
        cut.ZoneState = z == 0 ? 1 : 2;
        cut.ZoneCutPlaced = -1;
    };
    const int32_t set = static_cast<int32_t>(s) * 10;
    const bool poor = w >= neutral + st.StSkip[0][s];
    const bool rich = w < neutral - st.StSkip[1][s];
    // 2. Poor slug, counting.
    if (st.StEnable[0][s] == 1 && poor && slugChance(*this, w - neutral)) {
        cut.ZoneBetA = cut.ZoneBetB = 0;
        placeSlug(0);
        installTrackingTcTable(*this, 2 + set);
    }
    // 3. Rich slug, counting.
    if (st.StEnable[1][s] == 1 && rich && cut.ZoneCutPlaced == 0) {
        int32_t x = neutral - w;
        if (slugChance(*this, x)) {
            x = std::min<int32_t>(x, st.StCountStart[1][s]);
            const std::size_t r = row(x - 1, 10);
            cut.ZoneBetA = st.StCountTable[r][1][0][s];
            cut.ZoneBetB = st.StCountTable[r][1][1][s];
            cut.ZoneFactor = static_cast<float>((st.StZoneTableB[4][1][s] + st.StZoneTableA[4][1][s]) / 100.0);
            placeSlug(1);
            installTrackingTcTable(*this, 3 + set);
        }
    }
    // 4. No counted slug: a random cut and the base table.
    if (cut.ZoneCutPlaced == 0) {
        m = randomCut(*this);
        setup.TrackStart = setup.TrackEnd = 9999;
        installTrackingTcTable(*this, 1);
    }
    // 5. Poor slug, fixed bets (whatever the steps above did).
    if (st.StEnable[0][s] == 2 && poor) {
        int32_t x = w - neutral;
        if (slugChance(*this, x)) {
            // Row r stands for the count neutral + r; the last row of the
            // table (rows - 1) for every count beyond it.
            x = std::min<int32_t>(x, st.StCountStart[0][s] - 1);
            cut.ZoneFixedBet = st.StBetTable[row(x, 20)][0][s];
            placeSlug(0);
        }
    }
    // 6. Rich slug, fixed bets.
    if (st.StEnable[1][s] == 2 && rich && cut.ZoneCutPlaced == 0) {
        int32_t x = neutral - w;
        if (slugChance(*this, x)) {
            x = std::min<int32_t>(x, st.StCountStart[1][s]);
            cut.ZoneFixedBet = st.StBetTable[row(x - 1, 20)][1][s];
            placeSlug(1);
        }
    }
    // 7. Still no slug.
    if (cut.ZoneCutPlaced == 0) {
        m = randomCut(*this);
        setup.TrackStart = setup.TrackEnd = 9999;
    }
    // 8. Fixed bets start the tracker from the first row of its bet table.
    if ((st.StEnable[0][s] == 2 || st.StEnable[1][s] == 2) && run.TrackerSeat >= 0 && run.TrackerSeat < kMaxSeats)
        run.BetRow[run.TrackerSeat] = setup.BetTable1[run.TrackerSeat][1][0];
    return static_cast<int16_t>(m);
}

}  // namespace ZBG_NS
}  // namespace zbg
