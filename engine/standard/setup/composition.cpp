// The composition-dependent tables of the Standard build: a strategy's
// entries for given player cards against a given up-card, spread into byte
// tables addressed by the cards (index + 100, and 30 more for a
// running-count strategy), every other hand of the same total holding the
// plane's ordinary index; the compiled cells of totals with entries are
// marked so that the round looks the cards up only there.
#include <algorithm>
#include <cstdint>

#include "engine/standard/setup/setup_steps.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

namespace {

bool isCard(int32_t c) { return c >= 1 && c <= 10; }

// A compiled cell less the stored-count offset, kept to an index of -99..99,
// as a byte: index + 100.
uint8_t defaultByte(int32_t cell, int32_t offset) {
    return static_cast<uint8_t>(std::clamp(cell - offset, -99, 99) + 100);
}

// A byte 30 higher (running-count form), kept within the byte.
uint8_t raised(uint8_t v) { return static_cast<uint8_t>(std::min(v + 30, 255)); }

}  // namespace

uint8_t halfPointCompositionByte(uint8_t v) {
    if (v == 0 || v == 100) return v;
    return static_cast<uint8_t>(std::clamp(2 * (v - 100), -99, 99) + 100);
}

void convertCompositionToHalfPoints(zb::PlayStrategyRecord& r) {
    for (auto& v : r.CdIndexValues) v = halfPointCompositionByte(v);
}

void buildCompositionTables(ZbG& g, int32_t plane) {
    auto& run = g.run;
    const auto& s = g.setup.StrategyRecord;
    const int32_t base = g.standard.PlaneWidth * plane;
    const bool runningCount = g.setup.RunningCountOnly[0] != 0;
    const int32_t offset = runningCount ? 70 : 40;
    auto& stand2 = run.CdHardStand2[0][plane];
    auto& stand3 = run.CdHardStand3[0][plane];
    auto& surrender = run.CdSurrender2[0][plane];
    auto& doubles = run.CdHardDouble2[0][plane];
    auto& insurance = run.CdSplit[0][plane];
    // The plane's compiled cell of hand slot t against up-card u (1 ace .. 10).
    auto cell = [&](const int16_t* table, int32_t t, int32_t u) { return table[base + 30 * (u - 1) + t]; };
    auto entries = [&](int kind) { return std::clamp<int32_t>(s.CdIndexCounts[static_cast<std::size_t>(kind)], 0, 100); };

    // 1, 2. Two- and three-card hard 12..17 take the total's index.
    for (int32_t u = 1; u <= 10; ++u)
        for (int32_t a = 1; a <= 10; ++a)
            for (int32_t b = 1; b <= 10; ++b) {
                if (a + b >= 12 && a + b <= 17) stand2[u][b][a] = defaultByte(cell(run.HardStandCells, a + b, u), offset);
                for (int32_t c = 1; c <= 10; ++c)
                    if (a + b + c >= 12 && a + b + c <= 17)
                        stand3[u][c][b][a] = defaultByte(cell(run.HardStandCells, a + b + c, u), offset);
            }

    // 3. The hard hit/stand entries (an up-card byte of 100 or more switches
    //    an entry off; an entry whose cards are not card values is skipped).
    for (int32_t e = 0; e < entries(0); ++e) {
        const int32_t u = s.cdIndexCard(0, e);
        const int32_t p1 = s.cdIndexHand(0, e, 0), p2 = s.cdIndexHand(0, e, 1), p3 = s.cdIndexHand(0, e, 2);
        if (!isCard(u) || !isCard(p1) || !isCard(p2) || !(p3 == 0 || isCard(p3))) continue;
        const uint8_t v = s.cdIndexValue(0, e);
        if (p3 != 0) {
            run.CdPresent3 = -1;
            const int32_t cards[3] = {p1, p2, p3};
            static constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
            for (const auto& o : kOrders) stand3[u][cards[o[0]]][cards[o[1]]][cards[o[2]]] = v;
            if (p1 + p2 + p3 < 30) run.HardStandCells[base + 30 * (u - 1) + p1 + p2 + p3] = 9876;
        } else {
            run.CdPresent2 = -1;
            stand2[u][p1][p2] = v;
            stand2[u][p2][p1] = v;
            run.HardStandCells[base + 30 * (u - 1) + p1 + p2] = 9876;
        }
    }

    // 4. A running-count strategy's stand bytes are 30 higher.
    if (runningCount)
        for (int32_t u = 1; u <= 10; ++u)
            for (int32_t a = 1; a <= 10; ++a)
                for (int32_t b = 1; b <= 10; ++b) {
                    stand2[u][a][b] = raised(stand2[u][a][b]);
                    for (int32_t c = 1; c <= 10; ++c) stand3[u][a][b][c] = raised(stand3[u][a][b][c]);
                }

    // 5. Two-card surrender: totals 5..7 and 12..17 take their own index (10
    //    too when the strategy surrenders it); other totals keep "never".
    const bool surrendersTen = s.EarlySurrender != 0;
    for (int32_t u = 1; u <= 10; ++u)
        for (int32_t a = 1; a <= 10; ++a)
            for (int32_t b = 1; b <= 10; ++b) {
                const int32_t t = a + b;
                if ((t >= 5 && t <= 7) || (t >= 12 && t <= 17) || (t == 10 && surrendersTen))
                    surrender[u][b][a] = defaultByte(cell(run.SurrenderCells, t, u), offset);
            }

    // 6. The surrender entries.
    for (int32_t e = 0; e < entries(2); ++e) {
        const int32_t u = s.cdIndexCard(2, e);
        const int32_t p1 = s.cdIndexHand(2, e, 0), p2 = s.cdIndexHand(2, e, 1);
        if (!isCard(u) || !isCard(p1) || !isCard(p2)) continue;
        run.CdSurrenderPresent = -1;
        surrender[u][p1][p2] = s.cdIndexValue(2, e);
        surrender[u][p2][p1] = s.cdIndexValue(2, e);
        run.SurrenderCells[base + 30 * (u - 1) + p1 + p2] = -9876;
    }

    // 7. A running-count strategy's surrender bytes are 30 higher.
    if (runningCount)
        for (int32_t u = 1; u <= 10; ++u)
            for (int32_t a = 1; a <= 10; ++a)
                for (int32_t b = 1; b <= 10; ++b) surrender[u][a][b] = raised(surrender[u][a][b]);

    // 8. Two-card hard doubles: totals 5..11.
    for (int32_t u = 1; u <= 10; ++u)
        for (int32_t a = 1; a <= 10; ++a)
            for (int32_t b = 1; b <= 10; ++b)
                if (a + b >= 5 && a + b <= 11) doubles[u][b][a] = defaultByte(cell(run.HardDoubleCells, a + b, u), offset);

    // 9. The doubling entries.
    for (int32_t e = 0; e < entries(1); ++e) {
        const int32_t u = s.cdIndexCard(1, e);
        const int32_t p1 = s.cdIndexHand(1, e, 0), p2 = s.cdIndexHand(1, e, 1);
        if (!isCard(u) || !isCard(p1) || !isCard(p2)) continue;
        run.CdDoublePresent = -1;
        doubles[u][p1][p2] = s.cdIndexValue(1, e);
        doubles[u][p2][p1] = s.cdIndexValue(1, e);
        run.HardDoubleCells[base + 30 * (u - 1) + p1 + p2] = -9876;
    }

    // 10. A running-count strategy's double bytes are 30 higher.
    if (runningCount)
        for (int32_t u = 1; u <= 10; ++u)
            for (int32_t a = 1; a <= 10; ++a)
                for (int32_t b = 1; b <= 10; ++b) doubles[u][a][b] = raised(doubles[u][a][b]);

    // 11. The insurance entries, by the player's two cards (any up-card).
    for (int32_t e = 0; e < entries(3); ++e) {
        const int32_t p1 = s.cdIndexHand(3, e, 0), p2 = s.cdIndexHand(3, e, 1);
        if (!isCard(p1) || !isCard(p2)) continue;
        run.CdSplitPresent = -1;
        const uint8_t v = runningCount ? raised(s.cdIndexValue(3, e)) : s.cdIndexValue(3, e);
        insurance[p1][p2] = v;
        insurance[p2][p1] = v;
    }
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
