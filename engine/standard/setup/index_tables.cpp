// The compiled index tables of the Standard build: each strategy the tracked
// player may use is copied into a plane of W cells (W = 300, or 690 with
// hole-carding), cell W x plane + 30 x column + slot; the table-wide double
// and split restrictions are then written over every plane in use.
#include <cstdint>

#include "engine/setup/compile_tables.h"
#include "engine/setup/newsim_steps.h"
#include "engine/standard/setup/setup_steps.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

void compilePlane(ZbG& g, int32_t plane, bool holeCardPlane, int32_t lastHoleCardRow) {
    const int32_t base = g.standard.PlaneWidth * plane;
    // Hole-card rows 10..22 exist only in a strategy that has them; an
    // ordinary plane holds the ten up-card rows alone.
    const int32_t lastRow =
        holeCardPlane && g.setup.StrategyRecord.DoubleExposure != 0 ? std::min<int32_t>(lastHoleCardRow, 22) : 9;
    auto cellOf = [&](int32_t row, int32_t slot) {
        const int32_t column = holeCardPlane ? row : (row <= 8 ? row + 1 : 0);
        return base + kUpCardCells * column + slot;
    };
    compileDecisionTables(g, holeCardPlane, lastRow, cellOf);
}

void applyPlaneRuleBlanks(ZbG& g, int32_t planes) {
    const int32_t width = g.standard.PlaneWidth;
    // Every column of the plane: the up-card columns, and with hole-carding
    // the hole-card rows as well, follow the table's rules alike.
    const int32_t columns = width / kUpCardCells;
    for (int32_t plane = 0; plane < planes; ++plane) applyRuleBlanks(g, width * plane, columns);
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
