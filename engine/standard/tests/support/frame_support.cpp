// Hand-made engine objects for the tests of the Standard round's frame.
#include "engine/standard/tests/support/frame_support.h"

#include <cmath>

namespace zbstd {

namespace {

// Hi-Lo: 2..6 +1, 7..9 0, tens and aces -1.
constexpr int16_t kHiLo[11] = {0, -1, 1, 1, 1, 1, 1, 0, 0, 0, -1};

}  // namespace

// Neighbouring rows differ by 7 and neighbouring columns by 1, so a lookup that slips by one row
// or column reads another value. The remainder stays below 251, which lets makeEngine store it in
// a uint8_t cell: row 70, column 156 gives (120 * 7 + 156) % 251 = 243.
int32_t patternTrueCount(int32_t row, int32_t column) {
    return ((row + 50) * 7 + column) % 251;
}

// Columns stop at 416, below the factor of 1000, so no two cells share a value: count 60 at column
// 156 holds 60156.
int32_t patternInsurance(int32_t tenths, int32_t column) {
    return tenths * 1000 + column;
}

std::unique_ptr<zbg::ZbG> makeEngine(std::uint64_t seed) {
    auto z = std::make_unique<zbg::ZbG>();
    zbg::ZbG& g = *z;
    g.seedForTest(seed);
    g.rng.runtimeGenerator.seed(seed);
    // The remainders keep both RANMAR seeds below 30000, inside the ranges that generator accepts;
    // seed 1 gives 1 and 18.
    g.seedRanmar(static_cast<int32_t>(seed % 30000), static_cast<int32_t>((seed * 7 + 11) % 30000));
    g.setup.ShoeSize = kSixDecks;
    g.setup.ShuffleSize = kSixDecks;
    g.setup.ShoeSizeF = static_cast<float>(kSixDecks);
    g.props.Decks = 6;
    int32_t p = 1;
    // Nine values of 24 cards and 96 tens fill positions 1 to 312, with the tens from 217 on.
    for (int v = 1; v <= 10; ++v)
        for (int i = 0; i < (v == 10 ? 96 : 24); ++i, ++p) {
            g.setup.ShoeValues[p] = static_cast<int16_t>(v);
            g.setup.ShoeCards[p] = static_cast<int16_t>(v);
        }
    // Position 313 repeats position 1, and so on to 470, so reads past the end see the shoe's
    // front again.
    for (int32_t q = kSixDecks + 1; q <= 470; ++q) {
        g.setup.ShoeValues[q] = g.setup.ShoeValues[q - kSixDecks];
        g.setup.ShoeCards[q] = g.setup.ShoeCards[q - kSixDecks];
    }
    for (int v = 0; v <= 10; ++v) {
        g.run.CountValues[0][v] = kHiLo[v];
        g.standard.SavedCardValues[v] = kHiLo[v];
    }
    // No n lies exactly halfway between two multiples of 13, so the rounding has no ties: 6 gives
    // 0, 7 gives 1.
    for (int32_t n = 0; n < zbg::kStandardPositions; ++n) {
        const auto expected = static_cast<int16_t>(std::nearbyint(n / 13.0));
        g.setup.ExpectedAces[n] = expected;
        g.run.QuarterDecksDealt[0][n] = expected;
    }
    for (int32_t r = zbg::kTcRunningLow; r <= zbg::kTcRunningHigh; ++r)
        for (int32_t c = 0; c < zbg::kTcCardIndexes; ++c)
            g.setup.TrueCountTable[0][r - zbg::kTcRunningLow][c] =
                static_cast<uint8_t>(patternTrueCount(r, c));
    for (int32_t q = 0; q < zbg::kInsCountIndexes; ++q)
        for (int32_t c = 0; c < zbg::kInsCardIndexes; ++c)
            g.setup.InsuranceTcTable[0][q][c] = patternInsurance(q, c);
    g.setup.SeatCount = 1;
    g.setup.SeatPlayer[0] = 0;
    seatPlayers(g, 1, 1);
    g.play.RunCount[0] = 70;
    g.run.NextCard = 10000;
    g.run.BetRow[0] = 1;
    return z;
}

// Writes both card arrays, which must agree. The copy behind position 312 is not refreshed, so a
// test that reads there has to stack those positions too.
void stackShoe(zbg::ZbG& g, int32_t from, std::initializer_list<int> values) {
    int32_t p = from;
    for (int v : values) {
        g.setup.ShoeValues[p] = static_cast<int16_t>(v);
        g.setup.ShoeCards[p] = static_cast<int16_t>(v);
        ++p;
    }
}

// Equal minimum and maximum keep the player count fixed. The layout allows two cards a player and
// two for the dealer: three players give offset 7 and size 8.
void seatPlayers(zbg::ZbG& g, int32_t players, int32_t seat) {
    auto& st = g.standard;
    st.Players = st.PlayersMin = st.PlayersMax = players;
    st.TrackedSeat = seat;
    st.DealOffsetHole = 2 * players + 1;
    st.DealSize = 2 * players + 2;
    g.setup.SeatCount = players;
}

}  // namespace zbstd
