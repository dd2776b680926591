// True-count tables: every division of the running count by the decks
// remaining is done here, once per run and seat, so that the round loop only
// looks the true count up.
#include <cmath>
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"
#include "engine/setup/tc_math.h"

namespace zbg {
inline namespace ZBG_NS {

namespace {

void checkSlot(const char* member, int32_t value, const char* what) {
    if (value < 0 || value >= kMaxSeats)
        throw zb::EngineError(std::string(member) + ": " + what + " " + std::to_string(value) + " is outside 0..6");
}

void checkShoe(const ZbG& z, const char* member) {
    if (z.setup.ShoeSize < 0 || z.setup.ShoeSize > kMaxShoeCards)
        throw zb::EngineError(std::string(member) + ": a shoe of " + std::to_string(z.setup.ShoeSize) +
                              " cards is outside 0.." + std::to_string(kMaxShoeCards));
}

// The deck estimation of the seat being set up (its player's depth row).
DeckEstimate deckEstimateFor(ZbG& z) {
    checkSlot("decks_left", z.setup.LoadSeat, "seat");
    const int player = z.setup.SeatPlayer[z.setup.LoadSeat];
    checkSlot("decks_left", player, "player");
    auto& seat = z.setup.SeatSetup;
    // Negative levels count as whole decks.
    for (auto* levels : {&seat.SeatDepthResolution1, &seat.SeatDepthResolution2, &seat.SeatDepthResolution3})
        if ((*levels)[player] < 0) (*levels)[player] = 0;
    DeckEstimate p;
    p.shoeSize = z.setup.ShoeSize;
    p.decks = z.props.Decks;
    p.trackStart = z.setup.TrackStart;
    p.trackEnd = z.setup.TrackEnd;
    p.trackCards = z.setup.TrackCards;
    p.range1 = seat.SeatDepthRange1[player];
    p.range2 = seat.SeatDepthRange2[player];
    p.level[0] = seat.SeatDepthResolution1[player];
    p.level[1] = seat.SeatDepthResolution2[player];
    p.level[2] = seat.SeatDepthResolution3[player];
    p.countKind = z.setup.CountKind;
    p.exactDecks = z.setup.ExactDecks != 0;
    p.deckRounding = z.setup.DeckRounding;
    p.csm = z.setup.CsmOn != 0;
    p.remainingExtra = kBuild.standardEngine ? 0 : 1;
    return p;
}

// The sum of the point values of cards 1..9, the red and black values
// averaged when the strategy values them apart.
int32_t pointSum(const ZbG& z) {
    int32_t s = 0;
    for (int v = 1; v <= 9; ++v) s += z.setup.PointValues[v];
    if (z.setup.StrategyRecord.SeparateRedBlack != 0) {
        int32_t s2 = 0;
        for (int v = 1; v <= 9; ++v) s2 += z.setup.PointValues2[v];
        s = roundToLong((s + s2) / 2.0);
    }
    return s;
}

uint8_t tcEntry(double x, int32_t mode) {
    return static_cast<uint8_t>(clampTo(roundTrueCount(x, mode) + 40, 0, 80));
}

}  // namespace

double ZbG::decks_left(int32_t& Cards) {
    return decksRemaining(deckEstimateFor(*this), Cards);
}

void ZbG::TCTable(int32_t& ppk, int32_t& ppkz) {
    checkSlot("TCTable", ppk, "table slot");
    checkSlot("TCTable", ppkz, "player");
    checkShoe(*this, "TCTable");
    const int32_t n = setup.ShoeSize;
    auto& slot = setup.TrueCountTable[ppk];
    const int32_t mode = props.namtcd;
    // A player who keeps the running count in half points but bets by whole
    // true counts divides by twice the decks.
    const bool doubled = setup.SeatSetup.SeatHalfPointsChar[ppkz] == 'Y' && setup.SeatSetup.SeatHalfTcChar[ppkz] != 'Y';
    const int customRows = setup.SimSetup.CustomTcRows[ppkz];
    const bool custom = setup.SimSetup.SeatCustomTcOn[ppkz] != 0;

    if (setup.RunningCountOnly[ppk] != 0 && setup.PerCardValuesActive[ppk] == 0) {
        // The stored running count itself.
        for (int r = kTcRunningLow; r <= kTcRunningHigh; ++r)
            for (int c = 0; c < n; ++c) slot[r - kTcRunningLow][c] = static_cast<uint8_t>(clampTo(r, 0, 80));
    } else if (setup.RcTableHalf[ppk] != 0) {
        // Running-count indexes in half steps.
        for (int r = kTcRunningLow; r <= kTcRunningHigh; ++r) {
            const int32_t rc = r - 70;
            const int32_t half = (rc >= 0 ? rc / 2 : -((-rc + 1) / 2));  // Int: toward minus infinity
            for (int c = 0; c < n; ++c) slot[r - kTcRunningLow][c] = static_cast<uint8_t>(clampTo(half + 40, 0, 80));
        }
    } else if (custom && customRows > 0) {
        if (customRows > 24)
            throw zb::EngineError("Set-up file " + setup.SetupFilePath + ": custom true-count table of player " +
                                  std::to_string(ppkz + 1) + " has " + std::to_string(customRows) +
                                  " rows (at most 24)");
        const double m = doubled ? 2.0 : 1.0;
        const bool divide = setup.SimSetup.CustomTcEstimate[ppkz] == 1;
        double factor[25] = {};
        int32_t b[26] = {};
        for (int t = 1; t <= customRows; ++t) {
            const double e = setup.SimSetup.CustomTcDepth[ppkz][t - 1];
            factor[t] = setup.SimSetup.CustomTcDivisor[ppkz][t - 1];
            if (!std::isfinite(e) || !std::isfinite(factor[t]) || (divide && factor[t] == 0.0))
                throw zb::EngineError("Set-up file " + setup.SetupFilePath + ": custom true-count table of player " +
                                      std::to_string(ppkz + 1) + ", row " + std::to_string(t) +
                                      ": decks " + std::to_string(e) + ", divisor " + std::to_string(factor[t]) +
                                      " cannot be used");
            // Remaining cards where the row ends, kept within the shoe.
            double bt = std::trunc(e * 52.0 - 1.0);
            if (bt > n + 1) bt = n + 1;
            if (bt < -1) bt = -1;
            b[t] = static_cast<int32_t>(bt);
        }
        b[customRows + 1] = 0;
        b[1] += 1;
        auto fill = [&](int t, int32_t d) {
            const int32_t c = n - d;
            for (int r = kTcRunningLow; r <= kTcRunningHigh; ++r) {
                const double rc = r - 70;
                const double x = divide ? rc / (factor[t] * m) : rc * factor[t] / m;
                slot[r - kTcRunningLow][c] = tcEntry(x, mode);
            }
        };
        // Depths before the first row ends use the first row, so that no
        // entry is left from an earlier seat or run.
        for (int32_t d = 1; d <= n; ++d) fill(1, d);
        for (int t = 1; t <= customRows; ++t) {
            const int32_t lo = std::max(b[t + 1] + 1, 1);
            const int32_t hi = std::min(b[t], n);
            for (int32_t d = lo; d <= hi; ++d) fill(t, d);
        }
    } else {
        // The ordinary table.
        double m = setup.CountKind == 0 ? 2.0 : ((setup.CountKind == 1 || setup.CountKind == 4) ? 1.0 : 4.0);
        if (doubled) m *= 2.0;
        double pivot = 0.0;
        if (setup.CountKind == 4) pivot = roundToLong(4.0 * (pointSum(*this) + 4.0 * setup.PointValues[10]) / 10.0);
        DeckEstimate p = deckEstimateFor(*this);
        for (int c = 0; c < n; ++c) {
            const double d = decksRemaining(p, c);
            for (int r = kTcRunningLow; r <= kTcRunningHigh; ++r) {
                const double rc = r - 70;
                double x = rc / (m * d);
                if (setup.CountKind == 4) x = (rc - (props.Decks - d) * m * pivot) / (m * d);
                slot[r - kTcRunningLow][c] = tcEntry(x, mode);
            }
        }
    }
    // A pointer that runs past the end of the shoe reads the top-of-shoe
    // values.
    if (n > 0)
        for (int r = 0; r < kTcRunningIndexes; ++r)
            for (int c = 0; c <= 51; ++c) slot[r][n + c] = slot[r][c % n];
}

void ZbG::TCTableIns(int32_t& ppk, int32_t& ppkz) {
    checkSlot("TCTableIns", ppk, "table slot");
    checkSlot("TCTableIns", ppkz, "player");
    checkShoe(*this, "TCTableIns");
    const int32_t n = setup.ShoeSize;
    const double m = setup.CountKind == 0 ? 2.0 : (setup.CountKind == 1 ? 1.0 : 4.0);
    const int32_t offset = setup.CountKind == 4 ? 40 : 0;
    setup.ExactDecks = -1;
    DeckEstimate p = deckEstimateFor(*this);
    setup.ExactDecks = 0;
    auto& slot = setup.InsuranceTcTable[ppk];
    std::memset(slot, 0, sizeof(slot));
    for (int c = 0; c < n; ++c) {
        const double d = decksRemaining(p, c);
        for (int i = 0; i < kInsCountIndexes; ++i)
            slot[i][c] = clampTo(roundTrueCount(i / (m * d), props.namtcd) + offset, 0, 160);
    }
}

}  // namespace ZBG_NS
}  // namespace zbg
