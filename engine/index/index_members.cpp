// The interface members of the index-generation build: its searches, the
// next-card swap of the stand tables, and the round loop's members, which
// this build carries empty.
#include "engine/index/index_search.h"

namespace zbg {
inline namespace ZBG_NS {

static_assert(kBuild.indexSearches, "engine/index is the index-generation build's own code");

// No round loop.
void ZbG::DoSim() {}
void ZbG::DoSimMInit() {}
void ZbG::DoSimM() {}

void ZbG::DoIndexHitStand() { index::hardHitStand(*this); }
void ZbG::DoIndexHitStandSoft() { index::softHitStand(*this); }
void ZbG::DoIndexDouble() { index::doubling(*this); }
void ZbG::DoIndexSurr() { index::surrender(*this); }
void ZbG::DoIndexSplitxxx() { index::splitting(*this); }
void ZbG::DoIndexIns() { index::insurance(*this); }
void ZbG::DoIndexInsDecimal() { index::decimalInsurance(*this); }

// Exchanges the two halves of the stand tables (cells 1..300 and 301..600);
// twice restores them.
void ZbG::PreNextcard() {
    for (int16_t* table : {run.HardStandCells, run.SoftStandCells})
        for (int32_t i = 1; i <= kSubStrategyCells; ++i) std::swap(table[i], table[kSubStrategyCells + i]);
}

void ZbG::DoIndexHitStandOld() { index::legacyHitStand(*this); }

// The custom rules on the hand in CustomHand, amounts in thousandths of a
// unit as the searches count them; the split flag is not read.
int32_t ZbG::DoCust(int32_t& pt1, int32_t& WonOn, int32_t& UpCardSuit, int32_t&) {
    return index::customOutcome(*this, pt1, WonOn, UpCardSuit, index::kThousandthsPerUnit);
}

// Members of the interface that no window of this build calls.
void ZbG::ZbIndex() {}
void ZbG::oldDoIndex3() {}
void ZbG::DoIndexSplit() {}
void ZbG::DoPivotBug(int32_t&) {}

}  // namespace ZBG_NS
}  // namespace zbg
