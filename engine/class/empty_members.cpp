// Members that belong to the index-generation build; the other builds carry
// them empty so that every build answers the whole interface.
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

#if !ZBG_INDEX_BUILD

void ZbG::ZbIndex() {}
void ZbG::oldDoIndex3() {}
void ZbG::DoIndexDouble() {}
void ZbG::DoIndexSurr() {}
void ZbG::DoIndexSplitxxx() {}
void ZbG::DoIndexHitStandSoft() {}
void ZbG::DoIndexIns() {}
void ZbG::DoIndexSplit() {}
int32_t ZbG::DoCust(int32_t&, int32_t&, int32_t&, int32_t&) { return 0; }
void ZbG::DoPivotBug(int32_t&) {}
void ZbG::PreNextcard() {}
void ZbG::DoIndexHitStand() {}
void ZbG::DoIndexHitStandOld() {}
void ZbG::DoIndexInsDecimal() {}
#endif

}  // namespace ZBG_NS
}  // namespace zbg
